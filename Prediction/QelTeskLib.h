// The one wrapper of the acoustic prediction library: every call into the
// library goes through it. Owned by the calculation singleton (QelCalculation).
// It keeps the atmosphere and signal settings that every prediction call
// takes, the band centres and the results the response viewer shows; the
// prediction calls themselves arrive with the prediction.
#pragma once

#include <QDir>
#include <QVector>

class vtkLookupTable;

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

    // Atmosphere: degrees Celsius, percent, pascals; on applies air absorption
    // and the sound speed of that atmosphere.
    void SetNaturalEnvironmentParameters(double temperature, double humidity, double pressure, bool on);
    void SetDitheringParameters(double value, bool on);
    void SetInputSignalType(int type);
    void SetCompensateGainAtMaxEq(bool on);

    // a - trunc(a / b) * b.
    static double getRemainder(double a, double b);
    // Rounds half up to n decimals; negative values are cut towards zero,
    // which is how the processor rounds its delays.
    static double roundDecimal(double x, int n);
    static int getFftSize() { return 131072; }

    double temperature = 20.0;
    double pressure = 101325.0;
    double humidity = 50.0;
    bool isEnvironmentOn = true;
    bool isDitheringOn = true;
    double dithering = 8.0;
    // Grouping parameter of the SPL-map call (sources per chunk).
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

    // ISO 266 third-octave centres, 12.5 Hz to 20 kHz, as the library names them.
    double thirdOctaveCentres[33] = {};
    // "Speaker Data" of the application-data folder, or that folder itself
    // when the sub-folder is missing; the owning calculation sets it.
    QDir speakerDataDir;

    // The SPL-map band: at most 49 consecutive axis frequencies (a one-octave
    // band of 48 points per octave, both ends included).
    double bandFrequencies[49] = {};
    int bandFrequencyCount = 0;
};
