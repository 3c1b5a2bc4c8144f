// The array mechanics of the rigging check of one loudspeaker system, hung,
// stacked on the ground or splayed as a point source: total weight, overall
// dimensions, the side-view outline and centre of gravity of every element,
// the support loads, the link capacities and the factor of safety, the
// current draw at three mains voltages, the outline as a CAD command script,
// and the centre of gravity of a system placed in the active project. Callers make one calculator per calculation (its
// current lists add up over every entry call) and delete it afterwards; it
// owns its factor-of-safety library wrapper. GUI thread.
#pragma once

#include "Graphics/QelObjectTypes.h"
#include "Rigging/QelFactorOfSafetyResult.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector2D>
#include <QVector3D>

class QelFoSLib;
class QelSystemLoudSpeakerArray;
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

    // The ground-stacked array: elements bottom to top. Outputs as for the
    // flown array; the loads are those on the front and rear support points.
    void CalculateLSPropertiesGroundStacked(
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
        QelFactorOfSafetyResult &result);

    // Stacks the elements of a ground-stacked array from the bottom up:
    // position {x, y, z} of the anchor, angles {roll, tilt, toe} in degrees,
    // the negated splay values. Every point is relative to the bottom
    // element's reference point; span, depth and width are overwritten (left
    // alone for an empty list); every list gets one entry per element.
    void CalculateGSLoudspeakerSWD(double *position, double *angles, QStringList models, QList<double> splays,
                                   double &span, double &depth, double &width, QList<QVector3D> &centres,
                                   QList<QVector2D> &cog, QList<QVector2D> &rearUpper,
                                   QList<QVector2D> &frontUpper, QList<QVector2D> &rearLower,
                                   QList<QVector2D> &frontLower, QList<bool> &facingFlags,
                                   QList<double> &overallAngles);

    // Where a stacked element stands on the one below, in the model frame of
    // the element concerned (millimetres). The front-pivot flag passes from an
    // attachment point to the next element's rotation point. Without physical
    // data or constraints for the model the output is left as the caller set
    // it. `rearMiddle` (may be null) receives the middle of a cabinet's rear
    // edge.
    static void GetGSGridAttachmentPoint(double *out, QStringList models, QList<double> splays, bool &frontPivot);
    static void GetGSSpeakerRotationPoint(double *out, QStringList models, QList<double> splays, int i,
                                          double *rearMiddle, bool &frontPivot);
    static void GetGSNextSpeakerAttachmentPoint(double *out, QStringList models, QList<double> splays, int i,
                                                bool &frontPivot);

    // The centre of gravity (metres, from the first element's front support
    // point), the rear and front support loads (kilograms) and their class
    // for the flown (0), ground-stacked (1) or gradient (5) system of the
    // active project of that name, or for that kind's preview system. With
    // noTilt the anchor's roll and tilt are left out. Nothing is written when
    // the system cannot be found; a support spacing of 0 gives NaN loads and
    // QEL_COG_NOT_SUPPORTED.
    void CalculateCog(QString name, QEL_SPEAKER_TYPE kind, double &xCog, double &yCog, double &zCog,
                      QelRelativeCenterOfGravity &relativeCog, double &rearRiggingLoad, double &frontRiggingLoad,
                      bool preview, bool noTilt);
    // Turns the reference point (x, 0, 0) by `angle` degrees about `axis`,
    // its x read to five decimals.
    static void GetRefPointTrasformation(double *point, double angle, double *axis);
    // The solver's factor of safety of a hung system, through this
    // calculation's library wrapper.
    double CalculateFoS(QelSystemLoudSpeakerArray *array, QList<QVector2D> &elementFOS,
                        QList<QVector2D> &element_FOS_Overall, QelFactorOfSafetyResult &result,
                        double &rearRiggingLoad, double &frontRiggingLoad, QelFactorofSafetyStandard standard);

    // The point-source array splayed left and right of its anchor element k:
    // weight (added to), span, depth, width and the three current totals
    // (overwritten).
    void CalculatePSAProperties(QelSystemLoudSpeakerAnchor *anchor, QList<QelSystemLoudSpeakerElement *> elements,
                                int k, double &weight, double &span, double &depth, double &width,
                                double &current100, double &current115, double &current230);
    // Assembles the cluster's meshes for its dimensions: position {x, y, z},
    // angles {roll, tilt, toe}; splays negated from k on. Nothing happens for
    // an empty model list.
    void CalculatePSASWD(double *position, double *angles, QStringList models, QList<double> splays, double &span,
                         double &depth, double &width, int k);

    // The anchor's roll-then-tilt rotation as an angle (degrees, never
    // negative) about a unit axis; a zero axis when there is no rotation.
    static void AnchorRotation(double roll, double tilt, double &theta, double axis[3]);
    // The same with the toe turned last.
    static void AnchorRotation(double roll, double tilt, double toe, double &theta, double axis[3]);

private:
    // The three totals, in the order 100 V, 115 V, 230 V.
    void TotalCurrents(double &current100, double &current115, double &current230);
    // Per element: the working model and negated splay lists, the weight and
    // the five link capacities (newtons; 0 without references); the weight
    // and currents of every model with physical data are added up.
    void GatherElements(const QList<QelSystemLoudSpeakerElement *> &elements, double &totalWeight,
                        QStringList &models, QList<double> &splays, QList<double> &weights,
                        QList<double> &frontTension, QList<double> &frontCompression, QList<double> &rearTension,
                        QList<double> &rearCompression, QList<double> &totalShear);
    // The factor of safety of a hung or stacked array from its side-view
    // outline (millimetres) and element centres.
    static void JudgeLinks(const QList<QelSystemLoudSpeakerElement *> &elements, QelPickupPoints pickup,
                           QelFactorofSafetyStandard standard, double rearLoad, double frontLoad,
                           QelFactorOfSafetyResult &result, const QList<double> &frontTension,
                           const QList<double> &frontCompression, const QList<double> &rearTension,
                           const QList<double> &rearCompression, const QList<double> &totalShear,
                           const QList<QVector3D> &centres, const QList<QVector2D> &rearUpper,
                           const QList<QVector2D> &frontUpper, const QList<QVector2D> &rearLower,
                           const QList<QVector2D> &frontLower, QList<QVector2D> &elementFOS,
                           QList<QVector2D> &element_FOS_Overall);

    QList<double> elementCurrents100;
    QList<double> elementCurrents115;
    QList<double> elementCurrents230;
    double totalCurrent100 = 0.0;
    double totalCurrent115 = 0.0;
    double totalCurrent230 = 0.0;
    QelFoSLib *fosLib = nullptr;
};
