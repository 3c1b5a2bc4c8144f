// The wrapper's input side: the column-major layouts of the library's arrays
// and the SPL-map inputs a run keeps from its preparation to its last surface.
#include "Prediction/QelTeskLib.h"

#include "Application/QelLogWriter.h"
#include "PredictionLibrary/TeskLibArrays.h"

#include <QByteArray>

#include <algorithm>
#include <new>

namespace {

// Element (row, column) of an N-row column-major array.
inline std::ptrdiff_t at(int N, int row, int column)
{
    // The product is formed in ptrdiff_t, so a large N does not overflow int. With N = 4, row 1 of
    // column 2 lies at 1 + 4 * 2 = 9.
    return row + static_cast<std::ptrdiff_t>(N) * column;
}

} // namespace

void QelTeskLib::trace(const char *text)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, QString::fromLatin1(text));
}

// Always returns false, so a caller can log, report and leave with a single return statement. The
// text reaches the log even when no error string was passed.
bool QelTeskLib::fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, text);
    return false;
}

// Turns the point-by-point list into three columns: for N = 2 the list x0 y0 z0 x1 y1 z1 is stored
// as x0 x1 y0 y1 z0 z1. A negative N is taken as 0 and gives an array without rows.
emxArray_real_T *QelTeskLib::initialiseSpeakerPosition(int N, const QVector<double> &positions)
{
    const int32_T size[2] = {std::max(N, 0), 3};
    emxArray_real_T *a = emxCreateND_real_T(2, size);
    for (int i = 0; i < size[0]; ++i)
        for (int c = 0; c < 3; ++c)
            a->data[at(size[0], i, c)] = positions.value(3 * i + c, 0.0);
    return a;
}

emxArray_real_T *QelTeskLib::initialiseSpeakerRotationMatrix(int N, const QVector<QVector<QVector<double>>> &rotations)
{
    const int32_T size[3] = {std::max(N, 0), 3, 3};
    emxArray_real_T *a = emxCreateND_real_T(3, size);
    for (int i = 0; i < size[0]; ++i) {
        const QVector<QVector<double>> matrix = rotations.value(i);
        // Source varies fastest, then matrix row j, then matrix column k. With two sources,
        // element (j = 2, k = 1) of source 1 lies at 1 + 2 * (2 + 3 * 1) = 11. Swapping j and k
        // here would hand over the transposed rotation.
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                a->data[i + static_cast<std::ptrdiff_t>(size[0]) * (j + 3 * k)] = matrix.value(j).value(k, 0.0);
    }
    return a;
}

emxArray_char_T *QelTeskLib::initialisePolFilesPaths(int N, const QVector<QString> &paths)
{
    const int n = std::max(N, 0);
    // The whole UTF-8 text of every path: a folder with characters outside
    // ASCII needs more bytes than characters.
    QVector<QByteArray> bytes(n);
    // The width must be known before the array is created, so a first pass encodes every path and
    // a second one copies the bytes. Paths of 3 and 5 bytes give a 2 x 5 array whose first row
    // ends in two NULs; the longest row has no terminator.
    int longest = 0;
    for (int i = 0; i < n; ++i) {
        bytes[i] = paths.value(i).toUtf8();
        longest = std::max(longest, bytes[i].size());
    }
    const int32_T size[2] = {n, longest};
    emxArray_char_T *a = emxCreateND_char_T(2, size);
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < longest; ++c)
            a->data[at(n, i, c)] = c < bytes[i].size() ? bytes[i][c] : '\0';
    return a;
}

emxArray_creal_T *QelTeskLib::initialiseProcessorData(int N, int B, const QVector<QVector<std::complex<double>>> &values)
{
    const int32_T size[2] = {std::max(N, 0), std::max(B, 0)};
    emxArray_creal_T *a = emxCreateND_creal_T(2, size);
    for (int i = 0; i < size[0]; ++i) {
        // Both branches yield a value, so row is a temporary that the const reference keeps alive
        // for this pass. A source without a row gets an empty one, and value() below then supplies
        // zeros.
        const QVector<std::complex<double>> &row = i < values.size() ? values[i] : QVector<std::complex<double>>();
        for (int b = 0; b < size[1]; ++b) {
            const std::complex<double> v = row.value(b);
            a->data[at(size[0], i, b)] = creal_T{v.real(), v.imag()};
        }
    }
    return a;
}

emxArray_real_T *QelTeskLib::initialiseDoubleArray(int N, const QVector<double> &values)
{
    const int32_T size[1] = {std::max(N, 0)};
    emxArray_real_T *a = emxCreateND_real_T(1, size);
    for (int i = 0; i < size[0]; ++i)
        a->data[i] = values.value(i, 0.0);
    return a;
}

// Does not reject a negative N itself, as every size test would then pass; both callers refuse
// that first. The positions pointer must be non-null even for N = 0.
bool QelTeskLib::sourceListsComplete(int N, int B, const QVector<double> *positions,
                                     const QVector<QVector<QVector<double>>> &rotations, const QVector<QString> &paths,
                                     const QVector<double> &levelTerm1, const QVector<double> &levelTerm2,
                                     const QVector<double> &gains,
                                     const QVector<QVector<std::complex<double>>> &processor,
                                     const QVector<double> &delays)
{
    bool complete = positions && positions->size() >= 3 * N && rotations.size() >= N && paths.size() >= N
                    && levelTerm1.size() >= N && levelTerm2.size() >= N && gains.size() >= N
                    && processor.size() >= N && delays.size() >= N;
    // The outer list sizes are established before any element is indexed, and complete in each
    // loop condition stops at the first short list, so operator[] stays within range.
    for (int i = 0; complete && i < N; ++i) {
        complete = processor[i].size() >= B && rotations[i].size() >= 3;
        for (int j = 0; complete && j < 3; ++j)
            complete = rotations[i][j].size() >= 3;
    }
    return complete;
}

bool QelTeskLib::initialisationOfPreRequisites(int N, int B, const QVector<double> *positions,
                                               const QVector<QVector<QVector<double>>> &rotations,
                                               const QVector<QString> &paths, const QVector<double> &levelTerm1,
                                               const QVector<double> &levelTerm2, const QVector<double> &gains,
                                               const QVector<QVector<std::complex<double>>> &processor,
                                               const QVector<double> &delays, const double *bandFrequencies,
                                               double /*soundSpeed*/, QString *error)
{
    trace("Begin -> initialisationOfPreRequisites");
    // The old inputs go before anything is checked. A refused call therefore leaves
    // hasPreRequisites() false, and the map prediction declines to run instead of using the
    // sources of an earlier run.
    freePreRequisites();
    bandFrequencyCount = 0;
    // The upper limit is the length of the bandFrequencies member, which the copy at the end fills
    // without a further check.
    if (N < 0 || B < 0 || B > 49)
        return fail(error, QStringLiteral("Prediction inputs: %1 sources and %2 band bins cannot be predicted "
                                          "(at most 49 bins).").arg(N).arg(B));
    if (!sourceListsComplete(N, B, positions, rotations, paths, levelTerm1, levelTerm2, gains, processor, delays)
        || (B > 0 && !bandFrequencies))
        return fail(error, QStringLiteral("Prediction inputs: a source list holds fewer than %1 entries.").arg(N));

    try {
        // Each array is stored in its member as soon as it exists, so when a later allocation
        // throws, the handler can release those already made through freePreRequisites().
        splPositions = initialiseSpeakerPosition(N, *positions);
        splRotations = initialiseSpeakerRotationMatrix(N, rotations);
        splPaths = initialisePolFilesPaths(N, paths);
        splProcessor = initialiseProcessorData(N, B, processor);
        splDelays = initialiseDoubleArray(N, delays);
        splLevelTerm1 = initialiseDoubleArray(N, levelTerm1);
        splLevelTerm2 = initialiseDoubleArray(N, levelTerm2);
        splGains = initialiseDoubleArray(N, gains);
    } catch (const std::bad_alloc &) {
        freePreRequisites();
        return fail(error, QStringLiteral("Prediction inputs: not enough memory for %1 sources.").arg(N));
    }
    // The parameter hides the member of the same name, hence this->. The count is set only once
    // all arrays are held; until then it stays at the 0 assigned above. For B = 0 nothing is
    // copied and the pointer may be null.
    std::copy(bandFrequencies, bandFrequencies + B, this->bandFrequencies);
    bandFrequencyCount = B;
    trace("End <- initialisationOfPreRequisites");
    return true;
}

void QelTeskLib::freePreRequisites()
{
    // Every pointer is set to null after its array is destroyed, which makes a repeated call
    // harmless and lets hasPreRequisites(), which looks only at splPositions, report that nothing
    // is held. The band frequencies and their count are left alone here.
    for (emxArray_real_T **a : {&splPositions, &splRotations, &splDelays, &splLevelTerm1, &splLevelTerm2, &splGains}) {
        if (*a)
            emxDestroyArray_real_T(*a);
        *a = nullptr;
    }
    if (splPaths)
        emxDestroyArray_char_T(splPaths);
    splPaths = nullptr;
    if (splProcessor)
        emxDestroyArray_creal_T(splProcessor);
    splProcessor = nullptr;
}
