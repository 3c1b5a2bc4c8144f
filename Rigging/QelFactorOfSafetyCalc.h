// The system's own rigging-safety arithmetic for a hung loudspeaker system:
// centre of gravity and pick-up loads, where the centre of gravity lies
// relative to the pick-ups, the factor of safety of every element's links
// and the BGV-C1 load limits of one rigging grid. All static; the rule list
// is built once per process and only read afterwards (GUI thread).
#pragma once

#include "Rigging/QelFactorOfSafetyResult.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"

#include <QList>
#include <QStringList>
#include <QVector2D>
#include <QVector3D>

class QelSystemLoudSpeakerElement;

class QelFactorOfSafetyCalc
{
public:
    QelFactorOfSafetyCalc() = default;

    static void UpdatefactorOfSafetyRules();
    static bool HasFactorOfSafetyRules(QString name);

    // Centre of gravity (metres) from the elements' centres (millimetres)
    // weighted by their weights, and the loads (kilograms) on the rear and
    // front pick-up points by the lever rule over the first model's spacing.
    // A total weight force below 1.01e-05 N keeps the caller's x, y and z.
    static void CalculateCog(const QList<QelSystemLoudSpeakerElement *> &elements, double totalWeight,
                             QList<QVector3D> &cogs, double &x, double &y, double &z, double &rearLoad,
                             double &frontLoad);
    static void GetRelativeCenterOfGravity(const double &rearLoad, const double &frontLoad,
                                           QelRelativeCenterOfGravity &out);
    static void AnalyzeRiggingLoads(const double &rearLoad, const double &frontLoad, const double &frontLimit,
                                    const double &rearLimit, QelFactorOfSafetyResult &result);
    static void AnalyzeRiggingLoads(const double &rearLoad, const double &frontLoad,
                                    QelRelativeCenterOfGravity cogClass, const double &frontLimit,
                                    const double &rearLimit, QelFactorOfSafetyResult &result);
    static void AnalyzeRiggingLoadsForBgvc1(QString model, const double &rearLoad, const double &frontLoad,
                                            QelPickupPoints pickup, QelFactorofSafetyStandard standard,
                                            QelFactorOfSafetyResult &result);
    // Per-element factors of a hung system, judged against the standard.
    // Link positions hold n + 1 entries (each element's top link point, then
    // the bottom of the last element); every other list one per element.
    // Appends (front, rear) link factors and (combined, shear) factors.
    static void ComputeFactorOfSafety(const QList<QelSystemLoudSpeakerElement *> &elements, QelPickupPoints pickup,
                                      QelFactorofSafetyStandard standard, const double &rearLoad,
                                      const double &frontLoad, QelFactorOfSafetyResult &result,
                                      const QList<double> &frontTension, const QList<double> &frontCompression,
                                      const QList<double> &rearTension, const QList<double> &rearCompression,
                                      const QList<double> &totalShear, const QList<QVector3D> &cogs,
                                      const QList<double> &linkX, const QList<double> &linkZ,
                                      const QList<double> &angles, const QList<double> &linkDistances,
                                      QList<QVector2D> &linkFactors, QList<QVector2D> &combinedFactors);
    static void AnalyzeEndFramesForBgvc1(QString model, QelFactorOfSafetyResult &computed,
                                         QelFactorOfSafetyResult &result, QelFactorOfSafetyResult &scratch);
    // Room coordinates (x, z, y) of object coordinates (x, y, z).
    static void CalculateVectorInRoomCoordinatesFromObjectCoordinates(QVector3D &v);

    static QStringList factorOfdsafetyRules;
    static int construct;

private:
    static void ComputeFactorsOfSafety(const QList<QelSystemLoudSpeakerElement *> &elements, double required,
                                       const double &rearLoad, const double &frontLoad,
                                       const QList<double> &frontTension, const QList<double> &frontCompression,
                                       const QList<double> &rearTension, const QList<double> &rearCompression,
                                       const QList<double> &totalShear, const QList<QVector3D> &cogs,
                                       QelFactorOfSafetyResult &result, const QList<double> &linkX,
                                       const QList<double> &angles, const QList<double> &linkDistances,
                                       QList<QVector2D> &linkFactors, QList<QVector2D> &combinedFactors);
};
