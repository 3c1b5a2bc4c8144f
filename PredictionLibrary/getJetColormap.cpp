#include "PredictionLibrary/getJetColormap.h"

#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibElementwise.h"
#include "PredictionLibrary/TeskLibNonFinite.h"
#include "PredictionLibrary/TeskLibScalar.h"

#include <algorithm>
#include <cmath>
#include <vector>

void getJetColormap(uint32_t n, emxArray_real_T *J)
{
    // Sizes are signed 32-bit: larger maps are clamped to the largest n whose
    // n x 3 elements still fit.
    const int64_t rows = std::min<int64_t>(n, 715827882);
    const int64_t q = static_cast<int64_t>(std::ceil(0.25 * static_cast<double>(rows)));

    // The ramp: up over q steps, flat for q - 1, down over q steps.
    std::vector<double> u;
    if (q > 0) {
        u.reserve(static_cast<size_t>(3 * q - 1));
        for (int64_t k = 1; k <= q; ++k)
            u.push_back(static_cast<double>(k) / static_cast<double>(q));
        for (int64_t k = 1; k < q; ++k)
            u.push_back(1.0);
        for (int64_t k = q; k >= 1; --k)
            u.push_back(static_cast<double>(k) / static_cast<double>(q));
    }
    int64_t g0 = static_cast<int64_t>(std::ceil(0.5 * static_cast<double>(q)));
    if (rows != 0 && rows % 4 == 1)
        g0 -= 1;

    const int oldCount = emxNumel(J->size, J->dimensionCount);
    if (J->dimensionCount >= 2) {
        J->size[0] = static_cast<int>(rows);
        J->size[1] = 3;
        for (int d = 2; d < J->dimensionCount; ++d)
            J->size[d] = 1;
    } else {
        // A column record gets the same column-major elements.
        J->size[0] = static_cast<int>(rows * 3);
    }
    emxEnsureCapacity_real_T(J, oldCount);
    const int64_t count = rows * 3;
    for (int64_t i = 0; i < count; ++i)
        J->data[i] = 0.0;

    const int64_t len = static_cast<int64_t>(u.size());
    int64_t keptRed = 0;
    int64_t keptGreen = 0;
    std::vector<int64_t> blueRows;
    for (int64_t j = 1; j <= len; ++j) {
        const int64_t g = g0 + j;
        const int64_t r = g + q;
        const int64_t b = g - q;
        if (r <= rows) {
            J->data[r - 1] = u[static_cast<size_t>(keptRed)];
            ++keptRed;
        }
        if (g <= rows) {
            J->data[rows + g - 1] = u[static_cast<size_t>(keptGreen)];
            ++keptGreen;
        }
        if (b >= 1)
            blueRows.push_back(b);
    }
    // The blue column takes the last B values of the ramp.
    const int64_t blueCount = static_cast<int64_t>(blueRows.size());
    for (int64_t i = 0; i < blueCount; ++i)
        J->data[2 * rows + blueRows[static_cast<size_t>(i)] - 1] =
            u[static_cast<size_t>(len - blueCount + i)];
}
