// Results of the last rigging calculation of a loudspeaker system, kept by
// value in the system's anchor. Every list holds one entry per cabinet, in
// the order of the system's cabinet list. The outline points and centres are
// millimetres in the side view (x along the depth, z up); span, depth and
// width are in the distance unit current at the calculation. A plain value
// record.
#pragma once

#include <QList>
#include <QVector2D>

class QelRiggingData
{
public:
    double totalWeight = 0.0;
    double arraySpan = 0.0;                         // current distance unit
    double arrayDepth = 0.0;
    double arrayWidth = 0.0;
    QList<double> individualModelWeight;            // kilograms
    QList<double> elementFrontTensionCapacity;      // newtons
    QList<double> elementFrontCompressionCapacity;  // newtons
    QList<double> elementRearTensionCapacity;       // newtons
    QList<double> elementRearCompressionCapacity;   // newtons
    QList<double> elementTotalShearCapacity;        // newtons
    QList<QVector2D> elementCoG;                    // (x, z), millimetres
    QList<QVector2D> topFrontConnection;
    QList<QVector2D> topRearConnection;
    QList<QVector2D> bottomFrontConnection;
    QList<QVector2D> bottomRearConnection;
    QList<bool> elementIsFacingLeft;
    QList<double> elementAngleOverall;              // degrees
    QList<bool> spareFlags;
    QList<QVector2D> sparePoints;
    QList<bool> elementLinksExtendFromTop;
    QList<QVector2D> elementFOS;                    // flown systems only
    QList<QVector2D> elementFOSOverall;             // flown systems only

    bool operator==(const QelRiggingData &other) const;
    bool operator!=(const QelRiggingData &other) const { return !(*this == other); }
};
