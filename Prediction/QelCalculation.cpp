/*
 * Keeps the single calculation object with its frequency axes, filter defaults, data folders and
 * air-absorption table. The constructor fills all of these, so whoever obtains the instance finds
 * them ready. The table is static and shared, and is read from the program's resources; lookups
 * reduce the air conditions to one cell and append the two filter sections stored there. The
 * destructor frees the owned vectors and drops the references held on the transforms.
 */
#include "Prediction/QelCalculation.h"

#include "Application/QelMathUtils.h"
#include "Application/QelUISettings.h"
#include "Prediction/QelTeskLib.h"

#include <QFile>

#include <vtkTransform.h>

#include <algorithm>
#include <cmath>
#include <cstring>

QelCalculation *QelCalculation::qelCalculationInstance = nullptr;
// Starts zeroed and stays so if loading fails. Zero bytes decode to 1000 Hz, 0.3 octaves and 0 dB,
// so lookups then still return two sections, but without any boost.
unsigned char QelCalculation::airAttenTable[QelAirAtten::tableBytes] = {};

namespace {

// The delay-integration sections step in half octaves from 256 Hz; 2806 Hz
// (not 2896) and the closing 400 Hz are what the processor itself carries.
const float delayIntegrationDefaults[14] = {32, 64, 128, 256, 362, 512, 724, 1024, 1448, 2048, 2806, 4096, 5793, 400};
const float outputAllPassDefaults[3] = {32, 64, 128};

// With a missing sub-folder the result is therefore the application data folder itself, not an
// invalid handle.
QDir applicationSubfolder(const QString &appData, const QString &name)
{
    QDir dir(appData);
    dir.cd(name); // leaves the handle where it is when the sub-folder is missing
    return dir;
}

} // namespace

QelCalculation *QelCalculation::GetInstance()
{
    if (!qelCalculationInstance)
        qelCalculationInstance = new QelCalculation();
    return qelCalculationInstance;
}

// Pointers obtained earlier dangle after this call, and the next GetInstance() builds a new
// object. Calling it without an instance does nothing.
void QelCalculation::DeleteCalculationInstance()
{
    delete qelCalculationInstance;
    qelCalculationInstance = nullptr;
}

// Index 256 is the anchor at 500 Hz and 48 steps make an octave, so index 304 gives 1000 Hz and
// index 208 gives 250 Hz.
double QelCalculation::ExactAxisFrequency(int i)
{
    return 500.0 * std::pow(2.0, (i - 256) / 48.0);
}

void QelCalculation::FrequencyVectorRange(int count)
{
    frequencyVector.clear();
    for (int i = 0; i < count; ++i)
        frequencyVector.append(QelMathUtils::RoundOffDecimals(float(ExactAxisFrequency(i))));
}

QelCalculation::QelCalculation()
    : parametricFrequencies(new QVector<float>),
      parametricBandwidths(new QVector<float>),
      parametricGains(new QVector<float>),
      speakerPositions(new QVector<double>),
      mapSpeakerPositions(new QVector<double>),
      virtualSpeakerPositions(new QVector<double>),
      micPositions(new QVector<double>)
{
    FrequencyVectorRange(axisPointCount);

    for (int i = 0; i < 14; ++i)
        delayIntegrationAllPassQs.insert(i, 1.0f);
    for (int i = 0; i < 14; ++i)
        delayIntegrationAllPassFrequencies.insert(i, delayIntegrationDefaults[i]);
    for (int i = 0; i < 3; ++i)
        outputAllPassQs.insert(i, 1.0f);
    for (int i = 0; i < 3; ++i)
        outputAllPassFrequencies.insert(i, outputAllPassDefaults[i]);

    // The result is not checked: a failed load leaves the table's contents as they were and
    // construction goes on.
    loadAirAttenTable();

    const QString appData = QelUISettings::GetInstance()->getAppDataLocalDir();
    speakerDataDir = applicationSubfolder(appData, "Speaker Data");
    developmentSpeakerDataDir = applicationSubfolder(appData, "Development Speaker Data");
    audioDataDir = applicationSubfolder(appData, "Audio Data");

    teskLib = new QelTeskLib();
    // The folder must be resolved before this point, since the library object receives it here and
    // not through its constructor.
    teskLib->speakerDataDir = speakerDataDir;

    // The same points as frequencyVector, index for index, but in double precision and without the
    // rounding.
    exactFrequencyVector.clear();
    exactFrequencyVector.reserve(axisPointCount);
    for (int i = 0; i < axisPointCount; ++i)
        exactFrequencyVector.append(ExactAxisFrequency(i));
}

QelCalculation::~QelCalculation()
{
    delete teskLib;
    delete parametricFrequencies;
    delete parametricBandwidths;
    delete parametricGains;
    delete speakerPositions;
    delete mapSpeakerPositions;
    delete virtualSpeakerPositions;
    delete micPositions;
    // The prediction state hands one reference of each transform over.
    for (vtkTransform *transform : speakerTransforms)
        if (transform)
            transform->Delete();
    // Delete() gives up one reference, so a transform still held elsewhere lives on. Null entries
    // are skipped.
    for (vtkTransform *transform : reflectionTransforms)
        if (transform)
            transform->Delete();
}

bool QelCalculation::loadAirAttenTable()
{
    QFile resource(QStringLiteral(":/FilterData/atmos.bin"));
    if (!resource.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = resource.readAll();
    resource.close();
    // The size must match exactly, because the copy below always takes the full table length; a
    // shorter resource would be read past its end.
    if (std::size_t(bytes.size()) != QelAirAtten::tableBytes)
        return false;
    std::memcpy(airAttenTable, bytes.constData(), QelAirAtten::tableBytes);
    return true;
}

// Appends two entries to each output vector and does not clear them, so repeated calls collect
// sections in order. Humidity is a fraction from 0 to 1, matched against the percent axis through
// the scale of 100.
void QelCalculation::findParametricCoefficients(int &pressureIndex, float &humidity, float &temperature,
                                                float &distance, float &gainFactor, QVector<float> &frequencies,
                                                QVector<float> &bandwidths, QVector<float> &gains)
{
    using namespace QelAirAtten;
    // Out of range would read outside the table: take the nearest row.
    const int p = std::clamp(pressureIndex, 0, pressureCount - 1);
    const int d = nearestIndex(airAtten_distanceArray, distanceCount, distance);
    const int h = nearestIndex(airAtten_humidityArray, humidityCount, humidity, 100.0f);
    const int t = nearestIndex(airAtten_temperatureArray, temperatureCount, temperature);
    // Pressure class 0, 32 m, humidity 0.5 and 20.4 degrees select rows 0, 15, 25 and 20, which is
    // cell 26010 at byte offset 156060.
    const unsigned char *cell = airAttenTable + cellOffset(p, d, h, t);
    // Bytes 0 to 2 describe the first section and 3 to 5 the second, each as centre, bandwidth and
    // gain. The factor scales only the decibel gain: byte 34 with a factor of 0.5 gives 1 dB.
    for (int section = 0; section < 2; ++section) {
        frequencies.append(airAtten_FcVector()[cell[3 * section]]);
        bandwidths.append(airAtten_Octave3dBVector()[cell[3 * section + 1]]);
        gains.append(gainFactor * airAtten_GaindBVector()[cell[3 * section + 2]]);
    }
}
