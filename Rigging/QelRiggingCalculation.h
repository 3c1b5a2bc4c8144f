// The array mechanics of the rigging check of one hung loudspeaker system:
// total weight, overall dimensions, the side-view outline and centre of
// gravity of every element, the pick-up loads, the link capacities and the
// factor of safety, the current draw at three mains voltages, and the outline
// as a CAD command script. Callers make one calculator per calculation (its
// current lists add up over every entry call) and delete it afterwards; it
// owns its factor-of-safety library wrapper. GUI thread.
#pragma once

#include "Rigging/QelFactorOfSafetyResult.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector2D>
#include <QVector3D>

class QelFoSLib;
class QelSystemLoudSpeakerElement;

class QelRiggingCalculation
{
public:
    // Pound-force to newtons, for the rated link capacities of the catalogue.
    static constexpr double NewtonsPerPoundForce = 4.4482216152605;

    QelRiggingCalculation();
    ~QelRiggingCalculation();
    QelRiggingCalculation(const QelRiggingCalculation &) = delete;
    QelRiggingCalculation &operator=(const QelRiggingCalculation &) = delete;

    // Each adds its current list to its total once and logs the total.
    double ElectricalConsumptionCalcAt100V();
    double ElectricalConsumptionCalcAt115V();
    double ElectricalConsumptionCalcAt230V();

    // The flown array: elements top to bottom, element 0 normally the frame.
    // `totalWeight` and every list are added to; the other outputs are
    // overwritten. Lengths of the outline lists in millimetres in the side
    // view (x along the depth, z up); span, depth and width in the current
    // distance unit; centre of gravity in metres; loads in kilograms;
    // capacities in newtons.
    void CalculateLoudspeakerProperties(
        QelSystemLoudSpeakerAnchor *anchor, QList<QelSystemLoudSpeakerElement *> elements, double &totalWeight,
        double &arraySpan, double &arrayDepth, double &arrayWidth, double &xCog, double &yCog, double &zCog,
        double &rearRiggingLoad, double &frontRiggingLoad, double &ecTotalVal_100, double &ecTotalVal_115,
        double &ecTotalVal_230, QList<double> &individualModelWeight,
        QList<double> &element_Front_Tension_Capacity, QList<double> &element_Front_Compression_Capacity,
        QList<double> &element_Rear_Tension_Capacity, QList<double> &element_Rear_Compression_Capacity,
        QList<double> &element_Total_Shear_Capacity, QList<QVector2D> &elementCoG,
        QList<QVector2D> &topLeftConnection, QList<QVector2D> &topRightConnection,
        QList<QVector2D> &bottomLeftConnection, QList<QVector2D> &bottomRightConnection,
        QList<bool> &element_Is_Facing_Left, QList<double> &element_Angel_Overall, QelPickupPoints pickup,
        QelFactorofSafetyStandard standard, QelRelativeCenterOfGravity &relativeCog,
        QelFactorOfSafetyResult &result, QList<QVector2D> &elementFOS, QList<QVector2D> &element_FOS_Overall,
        QList<bool> &element_Links_Extend_from_Top);

    // Places every element of a hung array in the model frame: the splays are
    // the negated splay values, angles {roll, tilt, toe} in degrees (toe and
    // position unused). Span, depth and width are overwritten (left alone for
    // an empty list); every list gets one entry per element.
    void CalculateLoudspeakerSWD(double *position, double *angles, QStringList models, QList<double> splays,
                                 double &span, double &depth, double &width, QList<QVector3D> &centres,
                                 QList<QVector2D> &cog, QList<QVector2D> &rearTop, QList<QVector2D> &frontTop,
                                 QList<QVector2D> &rearBottom, QList<QVector2D> &frontBottom,
                                 QList<bool> &facingFlags, QList<double> &overallAngles);

    // Where two neighbours join, in the model frame of the element concerned
    // (millimetres). Without physical data or constraints for the model the
    // output is left as the caller set it.
    void GetGridAttachmentPoint(double *out, QStringList models, QList<double> splays);
    void GetSpeakerRotationPoint(double *out, QStringList models, QList<double> splays, bool &hungFromFrame, int i);
    void GetNextSpeakerAttachmentPoint(double *out, QStringList models, QList<double> splays, int i,
                                       bool &hungFromFrame);

    // Writes the side view as a CAD command script "<path>.scr" in metres, in
    // one piece: a script that cannot be written is logged, leaves any earlier
    // script as it was and gives false.
    bool CreateSrcFile(QList<QVector2D> cog, QList<QVector2D> topLeft, QList<QVector2D> topRight,
                       QList<QVector2D> bottomLeft, QList<QVector2D> bottomRight, const QString &path);

    // The anchor's roll-then-tilt rotation as an angle (degrees, never
    // negative) about a unit axis; a zero axis when there is no rotation.
    static void AnchorRotation(double roll, double tilt, double &theta, double axis[3]);

private:
    QList<double> elementCurrents100;
    QList<double> elementCurrents115;
    QList<double> elementCurrents230;
    double totalCurrent100 = 0.0;
    double totalCurrent115 = 0.0;
    double totalCurrent230 = 0.0;
    QelFoSLib *fosLib = nullptr;
};
