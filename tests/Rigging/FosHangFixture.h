// What the factor-of-safety tests share: comparisons at double and float
// precision, and a rigging frame with a cabinet hung from it, as rigging data
// and as an array on its anchor.
#pragma once

#include "SpeakerData/QelProductDefinition.h"
#include "Systems/QelRiggingData.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <QList>
#include <QString>
#include <QVector2D>

#include <cmath>
#include <limits>

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double g = 9.807;

// An infinite or zero expectation is met only exactly.
inline bool near(double actual, double expected)
{
    if (std::isinf(expected) || expected == 0.0)
        return actual == expected;
    return std::fabs(actual - expected) <= 1e-9 * std::fabs(expected);
}

// Factors handed back are floats: compare at float precision.
inline bool nearFloat(float actual, double expected)
{
    if (std::isinf(expected))
        return std::isinf(actual);
    return std::fabs(double(actual) - expected) <= 1e-6 * std::fabs(expected);
}

inline QString frame()
{
    return QelProductDefinition::BuiltIn().factorOfSafetyFrames.frames.first();
}

inline QString cabinet()
{
    return QelProductDefinition::BuiltIn().factorOfSafetyFrames.bgvc1ReferenceCabinet;
}

// A frame and a cabinet hung from it, its links from the frame's lower link.
// Millimetres: the first corner lists (solver's front) hold the array's rear
// corners, so the physical rear link lies at x 0 and the front link at 400.
//   frame:   top (0, 0)-(400, 0), bottom (50, -100)-(350, -100), 20 kg at (200, -50)
//   cabinet: top (0, -100)-(600, -100), bottom (50, -800)-(350, -800), 80 kg at (cabinetX, -450)
// The compression ratings apply to both elements.
inline QelRiggingData hangData(double frameFront, double frameRear, double cabinetFront, double cabinetRear,
                               double frontCompression = 1e11, double rearCompression = 1e11,
                               float cabinetX = 250)
{
    QelRiggingData d;
    d.individualModelWeight = {20, 80};
    d.elementFrontTensionCapacity = {frameFront, cabinetFront};
    d.elementRearTensionCapacity = {frameRear, cabinetRear};
    d.elementFrontCompressionCapacity = {frontCompression, frontCompression};
    d.elementRearCompressionCapacity = {rearCompression, rearCompression};
    d.elementTotalShearCapacity = {5000, 5000};
    d.elementCoG = {QVector2D(200, -50), QVector2D(cabinetX, -450)};
    d.topFrontConnection = {QVector2D(0, 0), QVector2D(0, -100)};
    d.topRearConnection = {QVector2D(400, 0), QVector2D(600, -100)};
    d.bottomFrontConnection = {QVector2D(50, -100), QVector2D(50, -800)};
    d.bottomRearConnection = {QVector2D(350, -100), QVector2D(350, -800)};
    d.elementAngleOverall = {0, 0};
    d.elementLinksExtendFromTop = {false, true};
    return d;
}

// The `top` model over the reference cabinet, on an anchor that carries
// `data`; the array owns the anchor and the elements.
struct Hang
{
    QelSystemLoudSpeakerArray *array;
    explicit Hang(const QelRiggingData &data, const QString &top = frame(),
                  QelFactorofSafetyStandard standard = QEL_FOS_STANDARD_7_1)
    {
        auto *anchor = new QelSystemLoudSpeakerAnchor("Hang", "Flown Loudspeaker System", 0, 0, 0, 0, 0, 0, false,
                                                      false, standard, QEL_PICKUP_POINTS_0);
        anchor->setRigData(data);
        QList<QelSystemLoudSpeakerElement *> elements = {
            new QelSystemLoudSpeakerElement(top, "0", false, "", ""),
            new QelSystemLoudSpeakerElement(cabinet(), "0", false, "", "")};
        array = new QelSystemLoudSpeakerArray(anchor, elements, {});
    }
    ~Hang() { delete array; }
};
