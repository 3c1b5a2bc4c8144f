#pragma once
// A small rig for the prediction-run tests: two directivity fixtures of the
// product line (pattern words over a third of an octave at 1 kHz in every
// direction, and a flat 0 dB word straight ahead over every bin, so that a
// microphone on the axis hears the travel alone), elements with their
// transforms, and the literal map formula fed with the same sources.

#include "Application/QelUISettings.h"
#include "Prediction/QelCalculation.h"
#include "Prediction/QelPrediction.h"
#include "SpeakerData/QelProductNames.h"
#include "SparseDirectivityFile.h"
#include "tests/PredictionLibrary/SplMapReference.h"

#include <vtkTransform.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVector>

#include <array>
#include <cmath>
#include <complex>
#include <vector>

namespace rig {

// Straight ahead: azimuth 0, polar angle 90.
constexpr int kAhead = 90;
constexpr int kBandStart = 296; // a third of an octave at 1 kHz
constexpr int kBandCount = 17;
const double kDistances[2] = {1.0, 2.0};

inline quint16 word(int model, int bin, int direction, bool phase)
{
    if (direction == kAhead)
        return phase ? 32768 : 0; // 0 dB, 0 degrees
    return sparsepol::patternWord(bin, model == 0 ? direction : (direction * 7) % sparsepol::kDirections, phase);
}

// Writes model m's file; the band in every direction, then straight ahead on every bin.
inline bool writeModel(const QString &path, int m)
{
    if (!sparsepol::write(path, kDistances[m], sparsepol::binRange(kBandStart, kBandCount), {},
                          [m](int b, int d, bool phase) { return word(m, b, d, phase); }))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    for (int b = 0; b < 512; ++b)
        for (int phase = 0; phase < 2; ++phase) {
            const quint16 w = word(m, b, kAhead, phase != 0);
            const qint64 at = sparsepol::kDataOffset + (phase ? sparsepol::kPhaseBlock : 0) + b * sparsepol::kBinBlock +
                              2 * kAhead;
            if (!file.seek(at) || file.write(reinterpret_cast<const char *>(&w), 2) != 2)
                return false;
        }
    return true;
}

// The first two file prefixes of the product line and their display names.
struct Models {
    QString prefix[2];
    QString name[2];
};

inline Models productModels()
{
    const QelProductNames names;
    Models m;
    int i = 0;
    for (auto it = names.filePrefixMap.constBegin(); it != names.filePrefixMap.constEnd() && i < 2; ++it) {
        if (it.key().isEmpty())
            continue;
        m.prefix[i] = it.key();
        m.name[i] = it.value();
        ++i;
    }
    return m;
}

// Both fixtures into the development data folder; the folder's path.
inline QString installModels(const Models &models)
{
    const QString folder = QelUISettings::GetInstance()->getAppDataLocalDir() + "/Development Speaker Data";
    if (!QDir().mkpath(folder))
        return QString();
    for (int m = 0; m < 2; ++m)
        if (!writeModel(folder + "/" + models.prefix[m] + ".pol3d", m))
            return QString();
    return folder;
}

struct Element {
    int model = 0;
    std::array<double, 3> position{};
    double turn = 0.0; // about z, degrees
    double tilt = 0.0; // about y, degrees
    int responseIndex = 0;
    bool muted = false;
    double delayMs = 0.0;
    double gainDb = 0.0;
    QString system;
};

using Matrix = std::array<std::array<double, 3>, 3>;

inline Matrix elementMatrix(const Element &e)
{
    const double a = e.turn * M_PI / 180.0;
    const double b = e.tilt * M_PI / 180.0;
    const Matrix z{{{std::cos(a), -std::sin(a), 0.0}, {std::sin(a), std::cos(a), 0.0}, {0.0, 0.0, 1.0}}};
    const Matrix y{{{std::cos(b), 0.0, std::sin(b)}, {0.0, 1.0, 0.0}, {-std::sin(b), 0.0, std::cos(b)}}};
    Matrix m{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                m[i][j] += z[i][k] * y[k][j];
    return m;
}

// A new transform (one reference, for the caller to hand over).
inline vtkTransform *elementTransform(const Element &e)
{
    vtkTransform *t = vtkTransform::New();
    t->Translate(e.position[0], e.position[1], e.position[2]);
    t->RotateZ(e.turn);
    t->RotateY(e.tilt);
    return t;
}

inline std::complex<double> responseValue(int output, int bin)
{
    return output == 0 ? std::polar(0.6 + 0.001 * bin, 0.013 * bin) : std::polar(1.3 - 0.0007 * bin, -0.021 * bin + 0.4);
}

inline QVector<std::complex<double>> response(int output)
{
    QVector<std::complex<double>> values;
    for (int b = 0; b < 512; ++b)
        values.append(responseValue(output, b));
    return values;
}

// The cabinets linked as the worker links them (each output's response
// stored once, at its first cabinet) and their sources handed over; no
// mirror sources.
inline void linkElements(QelPrediction &prediction, const QVector<Element> &elements, const Models &models)
{
    prediction.processorChannelDetails.clear();
    prediction.processorChannelResponses.clear();
    QVector<double> positions;
    std::vector<vtkTransform *> transforms;
    QSet<int> stored;
    for (const Element &e : elements) {
        const bool store = e.responseIndex >= 0 && !stored.contains(e.responseIndex);
        stored.insert(e.responseIndex);
        prediction.LinkProcessorChannelsToSpeaker(QString("Out %1").arg(e.responseIndex + 1), "P1",
                                                  models.name[e.model], e.responseIndex,
                                                  response(std::max(0, e.responseIndex)), store, e.muted, true,
                                                  e.delayMs, e.gainDb, true, e.system);
        positions << e.position[0] << e.position[1] << e.position[2];
        transforms.push_back(elementTransform(e));
    }
    prediction.SetSpeakerPositions(positions);
    prediction.SetSpeakerTransforms(transforms);
    prediction.SetVirtualSpeakerPositions({});
    prediction.SetReflectionTransforms({});
    prediction.SetEnvironmentVariables(20.0, 50.0, 101325.0, false);
    prediction.SetDitheringVariables(8.0, false);
}

// The map's levels by the literal formula (air absorption off), sources in
// element order, unlinked elements left out.
inline std::vector<double> expectedLevels(const QVector<Element> &elements, const Models &models,
                                          const std::vector<std::array<double, 3>> &points)
{
    static splref::Model balloons[2];
    static bool built = false;
    if (!built) {
        for (int m = 0; m < 2; ++m) {
            balloons[m].delay = sparsepol::binMajorDelay();
            balloons[m].distance = kDistances[m];
            balloons[m].limits[0] = 55.0;
            balloons[m].limits[1] = 65.0;
            balloons[m].limits[2] = 75.0;
            balloons[m].balloon.assign(std::size_t(sparsepol::kDirections) * kBandCount, {});
            for (int k = 0; k < kBandCount; ++k)
                for (int d = 0; d < sparsepol::kDirections; ++d)
                    balloons[m].balloon[std::size_t(d) + std::size_t(sparsepol::kDirections) * std::size_t(k)] =
                        splref::decodeWord(word(m, kBandStart + k, d, false), word(m, kBandStart + k, d, true));
        }
        built = true;
    }
    splref::Settings s;
    for (int k = 0; k < kBandCount; ++k)
        s.freqs.push_back(500.0 * std::pow(2.0, (kBandStart + k - 256) / 48.0));
    s.signalType = 0;
    s.environment = false;
    std::vector<splref::Source> sources;
    for (const Element &e : elements) {
        if (e.responseIndex < 0)
            continue;
        splref::Source src;
        src.path = (models.prefix[e.model] + ".pol3d").toStdString();
        src.model = &balloons[e.model];
        for (int c = 0; c < 3; ++c)
            src.position[c] = e.position[std::size_t(c)];
        const Matrix m = elementMatrix(e);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                src.rows[r][c] = m[std::size_t(c)][std::size_t(r)];
        for (int k = 0; k < kBandCount; ++k)
            src.band.push_back(e.muted ? std::complex<double>() : responseValue(e.responseIndex, kBandStart + k));
        src.processorDelay = e.delayMs / 1000.0;
        src.terms[2] = e.gainDb;
        sources.push_back(src);
    }
    return splref::compute(sources, points, s).levels;
}

} // namespace rig
