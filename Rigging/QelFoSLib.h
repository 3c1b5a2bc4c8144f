// The one door between the program and the factor-of-safety solver: keeps the
// list of rigging frames the solver can evaluate, turns a hung system's
// rigging data into the solver's records, runs it and judges its result
// against the chosen safety standard. Each rigging calculation owns one; the
// rule list is shared by all of them.
#pragma once

#include "Rigging/FoSLibrary/fosLibTypes.h"
#include "Rigging/QelFactorOfSafetyResult.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"

#include <QList>
#include <QStringList>
#include <QVector2D>

class QelSystemLoudSpeakerArray;

namespace fos {
class fosLibInterface;
}

class QelFoSLib
{
public:
    QelFoSLib();
    ~QelFoSLib();
    QelFoSLib(const QelFoSLib &) = delete;
    QelFoSLib &operator=(const QelFoSLib &) = delete;

    // Standard gravity in m/s^2: turns kilograms into newtons for both the
    // solver and the calculator, so their factors agree.
    static constexpr double Gravity = 9.807;

    // Fills the rule list with the product line's rigging frames, once.
    static void UpdatefactorOfSafetyRules();
    static bool HasFactorOfSafetyRules(const QString &name);

    // Evaluates the array hung from its first element. Appends three copies
    // of the per-element (front, rear) link factors to `elementFOS` and of
    // the (combined, shear) factors to `element_FOS_Overall`, judges the
    // smallest combined factor into `result` and returns the solver's
    // governing factor. An array without elements, a first model that is no
    // listed frame, or rigging data that does not describe every element
    // gives 0.0 (status 0 for the latter two) and appends nothing.
    double ComputeFactorOfSafety(QelSystemLoudSpeakerArray *array, QList<QVector2D> &elementFOS,
                                 QList<QVector2D> &element_FOS_Overall, QelFactorOfSafetyResult &result,
                                 double &rearRiggingLoad, double &frontRiggingLoad,
                                 QelFactorofSafetyStandard standard);

    // A negative load puts the centre of gravity outside the pick-ups;
    // otherwise the minimum must reach the standard's required factor.
    static void SetFactorOfSafetyResult(QelFactorOfSafetyResult &result, const double &rearRiggingLoad,
                                        const double &frontRiggingLoad, double minimumFos,
                                        QelFactorofSafetyStandard standard);
    // Whether the first n entries of the five capacity lists can all be
    // judged (QelFactorOfSafetyReferences::IsCapacityAvailable): a missing or
    // zero rating means "not available", never a pass.
    static bool CapacitiesAvailable(const QList<double> &frontTension, const QList<double> &frontCompression,
                                    const QList<double> &rearTension, const QList<double> &rearCompression,
                                    const QList<double> &totalShear, int n);
    // Required minimum of a standard: 7 (BGV-C1), 5 (5:1), 7 (7:1), else 0.
    static double RequiredFactorOfSafety(QelFactorofSafetyStandard standard);

    static fos::RealArray initialiseRealArray(int count);
    static fos::RealArray initialiseDoubleArray(const QList<double> &values);
    static fos::RealArray initialiseWeightArray(const QList<double> &kilograms);
    static fos::RealArray initialiseAngleArray(const QList<double> &degrees);
    static fos::BoolArray initialiseBooleanArray(const QList<bool> &values);
    static fos::CharMatrix initialiseModelNames(const QStringList &names);
    static fos::struct2_T initialise_coordinates(const QList<double> &flat);
    static void initialise_struct0_T(fos::struct0_T *settings);

    static QStringList factorOfSafetyRules;

private:
    fos::fosLibInterface *solver;
};
