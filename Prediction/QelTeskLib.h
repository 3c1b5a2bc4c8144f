// The one wrapper of the acoustic prediction library: every call into the
// library goes through it. Owned by the calculation singleton (QelCalculation).
// It keeps the atmosphere and signal settings that every prediction call
// takes, the SPL-map inputs of a run, the band centres and the results the
// response viewer shows. Every input array is handed over column-major, as
// the library reads it. A library call that fails (a non-zero status) gives
// false and the library's own text for the status; it never leaves anything
// behind as if it were a result.
#pragma once

#include <QDir>
#include <QString>
#include <QVector>

#include <complex>
#include <vector>

class vtkLookupTable;
class vtkTransform;
struct creal_T;
struct emxArray_boolean_T;
struct emxArray_char_T;
struct emxArray_creal_T;
struct emxArray_real_T;

class QelTeskLib
{
public:
    QelTeskLib();
    ~QelTeskLib();

    QelTeskLib(const QelTeskLib &) = delete;
    QelTeskLib &operator=(const QelTeskLib &) = delete;

    // Writes the n jet colours of the library into entries 0 .. n-1 of the
    // table (opacity 1); the table must already hold n entries.
    void getColorMap(unsigned int n, vtkLookupTable *table);

    // The SPL-map inputs of a run: N sources (positions holds 3N values, x, y,
    // z per source; rotations N matrices of rows; paths N absolute file
    // paths; the three level terms in dB, passed as given; processor N rows of
    // B band values; delays N values in seconds) and the B band frequencies.
    // Replaces any inputs still held. Refuses, keeping nothing, a band of more
    // than 49 bins, a negative count or a list shorter than the counts say.
    // soundSpeed is not used: the library takes it from the atmosphere.
    bool initialisationOfPreRequisites(int N, int B, const QVector<double> *positions,
                                       const QVector<QVector<QVector<double>>> &rotations,
                                       const QVector<QString> &paths, const QVector<double> &levelTerm1,
                                       const QVector<double> &levelTerm2, const QVector<double> &gains,
                                       const QVector<QVector<std::complex<double>>> &processor,
                                       const QVector<double> &delays, const double *bandFrequencies,
                                       double soundSpeed, QString *error = nullptr);
    // Releases the inputs of initialisationOfPreRequisites (and the last
    // listening points); safe to call when none are held.
    void freePreRequisites();
    bool hasPreRequisites() const { return splPositions != nullptr; }

    // Layouts of the input arrays (the caller owns the result). Missing values
    // (a list shorter than the count) are zeros; a path enters as the whole of
    // its UTF-8 text, rows padded with NUL to the longest.
    static emxArray_real_T *initialiseSpeakerPosition(int N, const QVector<double> &positions);
    static emxArray_real_T *initialiseSpeakerRotationMatrix(int N, const QVector<QVector<QVector<double>>> &rotations);
    static emxArray_char_T *initialisePolFilesPaths(int N, const QVector<QString> &paths);
    static emxArray_creal_T *initialiseProcessorData(int N, int B,
                                                     const QVector<QVector<std::complex<double>>> &values);
    static emxArray_real_T *initialiseDoubleArray(int N, const QVector<double> &values);

    // The band level at each of the points (x, y, z per point; a trailing
    // partial point is ignored) from the inputs held, into spl (made to hold
    // at least one value per point). A point at exactly the origin is computed
    // a micrometre off it, where the direction is defined.
    bool computeSplMapPrediction(std::vector<double> &points, std::vector<double> &spl, QString *error = nullptr);

    // The response of one microphone (micPosition: x, y, z) to N sources
    // given as for initialisationOfPreRequisites with 512 processor values
    // each. Fills response (512 values), the per-source excess levels and
    // overload flags (N each) and the result members below; the signal file
    // is only read (and its digest checked) for signal type 2. A source within
    // 1 m of the microphone is no failure: the outputs are the library's
    // zeros and tooCloseSource names that source's row (-1 otherwise). On a
    // failure every result member below is cleared.
    bool computePelmPrediction(int N, const QVector<double> *positions,
                               const QVector<QVector<QVector<double>>> &rotations, const QVector<QString> &paths,
                               const QVector<double> &levelTerm1, const QVector<double> &levelTerm2,
                               const QVector<double> &gains,
                               const QVector<QVector<std::complex<double>>> &processor,
                               const QVector<double> &delays, const double *micPosition, double soundSpeed,
                               QVector<std::complex<double>> &response, std::vector<double> &excessLevels,
                               std::vector<bool> &overloads, const QString &signalFilePath,
                               QString *error = nullptr);
    // Whether the file is the program's own test noise (by its MD5 digest).
    static bool isTestNoiseFile(const QString &path);
    // The digest of the built-in test noise, 32 lower-case hexadecimal digits.
    static QString testNoiseDigest();

    // impulseResponse = rawImpulseResponse shifted earlier by delayMs
    // (circularly); nothing happens before a microphone prediction.
    void applyPelmDelayToImpulseResponse(double delayMs);
    // 1/fraction-octave smoothing of 512 values into output (resized to 512);
    // false, output untouched, when input holds fewer.
    bool calculateSmoothfreqResponse(const QVector<std::complex<double>> &input,
                                     QVector<std::complex<double>> &output, int fraction);

    // Whether the library reads the file as a directivity file with the band
    // starting at firstFrequency; reason gets the library's text otherwise.
    static bool checkDirectivityFile(const QString &path, double firstFrequency, int bandCount,
                                     QString *reason = nullptr);

    // Atmosphere: degrees Celsius, percent, pascals; on applies air absorption
    // and the sound speed of that atmosphere.
    void SetNaturalEnvironmentParameters(double temperature, double humidity, double pressure, bool on);
    void SetDitheringParameters(double value, bool on);
    void SetInputSignalType(int type);
    void SetCompensateGainAtMaxEq(bool on);

    // a - trunc(a / b) * b.
    static double getRemainder(double a, double b);
    // Rounds to n decimals, halves away from zero for either sign.
    static double roundDecimal(double x, int n);
    static int getFftSize() { return 131072; }
    static creal_T argInit_creal_T(double re, double im);
    // Replaces the three vectors by their images under the transform without
    // its translation, each scaled to unit length (a zero one stays zero).
    // Without a transform they stay as they are.
    static void transformBaseVector(vtkTransform *transform, double u[3], double v[3], double w[3]);

    double temperature = 20.0;
    double pressure = 101325.0;
    double humidity = 50.0;
    bool isEnvironmentOn = true;
    bool isDitheringOn = true;
    double dithering = 8.0;
    // Grouping parameter of the SPL-map call (sources per chunk), taken from
    // the application settings before every map call.
    double sourceGroupParameter = 5.0;
    // 2 is the branded test noise, whose data file is checked before use.
    int inputSignalType = 0;
    bool isCompensateGainAtMaxEq = false;

    QVector<float> timeAxis;
    QVector<float> impulseResponse;
    QVector<float> rawImpulseResponse;
    QVector<float> rmsSpectrum;
    QVector<float> peakSpectrum;
    QVector<float> rmsSpectrumMax;
    QVector<float> peakSpectrumMax;

    double impulseDelay = 0.0;
    double peakImpulse = 0.0;
    double avgSplA = 0.0;
    double avgSplC = 0.0;
    double avgSplZ = 0.0;
    double linearPeakSpl = 0.0;
    // Returned by the microphone prediction; nothing reads them yet.
    double furtherFigures[3] = {};
    double maxLinearPeakSpl = 0.0;
    // The source row the last microphone prediction found within 1 m of the
    // microphone (its response, impulse and levels are then zero); -1 when none.
    int tooCloseSource = -1;

    // ISO 266 third-octave centres, 12.5 Hz to 20 kHz, as the library names them.
    double thirdOctaveCentres[33] = {};
    // "Speaker Data" of the application-data folder, or that folder itself
    // when the sub-folder is missing; the owning calculation sets it.
    QDir speakerDataDir;

    // The SPL-map band: at most 49 consecutive axis frequencies (a one-octave
    // band of 48 points per octave, both ends included).
    double bandFrequencies[49] = {};
    int bandFrequencyCount = 0;

private:
    // A trace line of the log (level 2).
    static void trace(const char *text);
    // Logs text at level 0, hands it to error when given; false.
    static bool fail(QString *error, const QString &text);
    // Empties the microphone prediction's result members.
    void clearPelmResults();
    // Whether every list holds what N sources of B band values need.
    static bool sourceListsComplete(int N, int B, const QVector<double> *positions,
                                    const QVector<QVector<QVector<double>>> &rotations, const QVector<QString> &paths,
                                    const QVector<double> &levelTerm1, const QVector<double> &levelTerm2,
                                    const QVector<double> &gains,
                                    const QVector<QVector<std::complex<double>>> &processor,
                                    const QVector<double> &delays);

    // The SPL-map inputs between initialisationOfPreRequisites and
    // freePreRequisites.
    emxArray_real_T *splPositions = nullptr;
    emxArray_real_T *splRotations = nullptr;
    emxArray_char_T *splPaths = nullptr;
    emxArray_creal_T *splProcessor = nullptr;
    emxArray_real_T *splDelays = nullptr;
    emxArray_real_T *splLevelTerm1 = nullptr;
    emxArray_real_T *splLevelTerm2 = nullptr;
    emxArray_real_T *splGains = nullptr;
};
