#include "PredictionLibrary/TeskLibSort.h"

#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibNonFinite.h"

#include <algorithm>
#include <utility>
#include <vector>

// A stable sort's result is unique (equal values keep input order), so the standard
// library's merge sort gives exactly the order of the classic four-element network and
// pairwise run merging.
void sort(emxArray_real_T *x, emxArray_int32_T *idx)
{
  const int32_T n = x->size[0];
  const int32_T oldNumel = emxNumel(idx->size, idx->dimensionCount);
  idx->size[0] = n;
  for (int32_T i = 1; i < idx->dimensionCount; ++i)
    idx->size[i] = 1;
  emxEnsureCapacity_int32_T(idx, oldNumel);

  std::vector<std::pair<double, int32_T>> values;
  std::vector<int32_T> nanPositions;
  values.reserve(static_cast<std::size_t>(n));
  for (int32_T k = 0; k < n; ++k) {
    if (rtIsNaN(x->data[k]))
      nanPositions.push_back(k + 1);
    else
      values.emplace_back(x->data[k], k + 1);
  }
  std::stable_sort(values.begin(), values.end(),
                   [](const std::pair<double, int32_T> &a, const std::pair<double, int32_T> &b) {
                     return a.first < b.first;
                   });
  int32_T out = 0;
  for (const auto &v : values) {
    x->data[out] = v.first;
    idx->data[out] = v.second;
    ++out;
  }
  for (int32_T pos : nanPositions) {
    x->data[out] = rtNaN;
    idx->data[out] = pos;
    ++out;
  }
}

bool sortLE(const emxArray_char_T *v, const int32_T cols_data[], const int32_T cols_size[2],
            int32_T i1, int32_T i2)
{
  const int32_T rows = v->size[0];
  const int32_T columns = v->dimensionCount > 1 ? v->size[1] : 1;
  const int32_T n = cols_size[1];
  for (int32_T k = 0; k < n; ++k) {
    const int32_T c = cols_data[k] - 1;
    if (c < 0 || c >= columns)
      continue;
    const signed char a = static_cast<signed char>(v->data[(i1 - 1) + rows * c]);
    const signed char b = static_cast<signed char>(v->data[(i2 - 1) + rows * c]);
    if (a != b)
      return a <= b;
  }
  return true;
}
