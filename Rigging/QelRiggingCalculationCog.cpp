// The centre of gravity of a loudspeaker system placed in the active project:
// the stacking chain of its elements rebuilt with the joining rules of its
// kind (hung for flown and gradient arrays, stacked for ground-stacked ones),
// every element's centre weighted by its weight, and the loads on the first
// element's front and rear support points by the lever rule.
#include "Rigging/QelRiggingCalculation.h"

#include "Application/QelUnitManager.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Rigging/QelFoSLib.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "Rigging/QelRigMatrix.h"
#include "Rigging/QelStackRigRoles.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"

#include <cmath>
#include <limits>

namespace {

using Matrix = QelRigMatrix;

// CalculateCog tests the result for null: an element without physical data is left out of the sum,
// and a first element without it leaves the support spacing at 0.
const LoudSpeakerData *physicalRiggingCalculationCog(const QString &model)
{
    return QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(model);
}

// Read back from five decimals, as the reference points are kept.
double fiveDecimals(double value)
{
    // The round trip through text rounds rather than cuts: 0.1234567 becomes 0.12346.
    return QString::number(value, 'f', 5).toDouble();
}

// Gives null when there is no preview object, no map for the kind or no entry of that name; a
// preview ignores the name. In the preview branch anything but flown or ground-stacked counts as
// gradient, so the caller has to filter the kinds first.
QelSystemLoudSpeakerArray *findSystem(QelProject *project, const QString &name, QEL_SPEAKER_TYPE kind, bool preview)
{
    if (preview) {
        QelSystemObject *object = kind == QEL_SPEAKER_FLOWN            ? project->GetFlownObjecrForPreview()
                                  : kind == QEL_SPEAKER_GROUND_STACKED ? project->GetGroundObjecrForPreview()
                                                                       : project->GetGradientObjectForPreview();
        return object ? object->GetLsArray() : nullptr;
    }
    const QMap<QString, QelSystemLoudSpeakerArray *> *map = project->SystemRecordMap(kind, false);
    return map ? map->value(name, nullptr) : nullptr;
}

} // namespace

// The point serves as both the translation and, by its x, the vector being turned, so x is counted
// twice and is subtracted once at the end. With x = 100 and a half turn about z, the transform
// gives 100 - 100 = 0, and taking off 100 leaves -100. A y or z passed in would be added unturned;
// CalculateCog passes zeros.
void QelRiggingCalculation::GetRefPointTrasformation(double *point, double angle, double *axis)
{
    const double x = fiveDecimals(point[0]);
    const Matrix t = Matrix::Translation(point) * Matrix::Rotation(angle, axis);
    const double in[3] = {x, 0.0, 0.0};
    double o[3];
    t.Apply(in, o);
    o[0] = fiveDecimals(o[0]);
    point[0] = o[0] - x;
    point[1] = o[1];
    point[2] = o[2];
}

// Walks the chain once, carrying a frame from joint to joint and summing weights and moments about
// the turned front support point, then divides for the centre and splits the weight between the
// two supports.
void QelRiggingCalculation::CalculateCog(QString name, QEL_SPEAKER_TYPE kind, double &xCog, double &yCog,
                                         double &zCog, QelRelativeCenterOfGravity &relativeCog,
                                         double &rearRiggingLoad, double &frontRiggingLoad, bool preview,
                                         bool noTilt)
{
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    if (!project)
        return;
    if (kind != QEL_SPEAKER_FLOWN && kind != QEL_SPEAKER_GROUND_STACKED && kind != QEL_SPEAKER_GRADIENT)
        return;
    QelSystemLoudSpeakerArray *array = findSystem(project, name, kind, preview);
    if (!array)
        return;
    const bool stacked = kind == QEL_SPEAKER_GROUND_STACKED;
    const QList<QelSystemLoudSpeakerElement *> elements = array->getLsSystemelement();

    // The plain stacked subwoofer is weighed as its front-facing mounting.
    const QString frontFacing = QelStackRigRoles::SubwooferDFrontFacing();
    QStringList models;
    QList<double> splays;
    // A null element still gets an empty model and a splay of 0, so both lists keep the indices of
    // the element list.
    for (const QelSystemLoudSpeakerElement *element : elements) {
        QString model = element ? element->getModel() : QString();
        if (kind != QEL_SPEAKER_FLOWN && QelStackRigRoles::IsSubwooferD(model) && !frontFacing.isEmpty())
            model = frontFacing;
        models.append(model);
        splays.append(element ? -element->GetSplayAngleValue() : 0.0);
    }
    QList<bool> rearFlags;
    // The size test keeps the indexed reads of the flags in the loop within range.
    const bool rearAny = project->GetRearModelList(models, rearFlags) && rearFlags.size() >= models.size();

    // Accumulated frame: once an element is done, it stands at the point where the next one joins.
    Matrix t;
    double weight = 0.0;
    double moment[3] = {0.0, 0.0, 0.0};
    double front[3] = {0.0, 0.0, 0.0}, rear[3] = {0.0, 0.0, 0.0};
    bool frontPivot = false, hungFromFrame = false;
    for (int i = 0; i < models.size(); ++i) {
        const QString &model = models.at(i);
        const LoudSpeakerData *d = physicalRiggingCalculationCog(model);
        // A skipped element adds no weight and leaves the frame where it was, so the next one
        // joins at the last known attachment point.
        if (!d)
            continue;
        weight += d->weight;
        if (i == 0) {
            const QelRigConstraints *rig = QelRigConstraintsHash::getRigConstraints(model);
            double theta = 0.0, axis[3] = {0.0, 0.0, 0.0};
            const QelSystemLoudSpeakerAnchor *anchor = array->getAnchor();
            if (!noTilt && anchor)
                AnchorRotation(anchor->getRollAngle(), anchor->getTiltAngle(), theta, axis);
            // The list holds negated splays, so the minus restores the element's own value: a
            // splay of 3 is stored as -3 and turned by 3.
            t = Matrix::Rotation(-splays.at(0), 0, 1, 0) * Matrix::Rotation(theta, axis);
            // Without constraints both support points stay at 0, which ends in the zero-spacing
            // case below.
            if (rig) {
                if (rig->isGridModel()) {
                    front[0] = d->grpFlm[0];
                    rear[0] = d->grpRlm[0];
                } else {
                    double p[3];
                    d->GetAnchorPoint(5, p);
                    front[0] = p[0];
                    // Brings the height of point 5 to zero in the element's frame. It must come
                    // before the next read, which overwrites p.
                    t = t * Matrix::Translation(0.0, 0.0, -p[2]);
                    d->GetAnchorPoint(11, p);
                    rear[0] = p[0];
                }
            }
            GetRefPointTrasformation(front, theta, axis);
            GetRefPointTrasformation(rear, theta, axis);
        } else {
            double rotationPoint[3] = {0.0, 0.0, 0.0}, rearMiddle[3];
            if (stacked)
                GetGSSpeakerRotationPoint(rotationPoint, models, splays, i, rearMiddle, frontPivot);
            else
                GetSpeakerRotationPoint(rotationPoint, models, splays, hungFromFrame, i);
            // A rear-facing model splays the opposite way: a splay of 5, stored as -5, turns by 5
            // when front-facing and by -5 when rear-facing.
            const double sign = QelStackRigRoles::IsRearFacing(model) ? -1.0 : 1.0;
            Matrix step;
            // The frame already carries earlier half turns, so one is added where the facing
            // changes: flags no, yes, yes, no turn at the second and fourth elements.
            if (rearAny && rearFlags.at(i - 1) != rearFlags.at(i))
                step = step * Matrix::Rotation(-180.0, 0, 0, 1);
            // Read from the right: the rotation point moves to the origin, the splay turns about
            // it, then any half turn follows. The joint thus stays fixed while the element swings.
            step = step * Matrix::Rotation(-sign * splays.at(i), 0, 1, 0)
                   * Matrix::Translation(rotationPoint, -1.0);
            t = t * step;
        }
        double c[3];
        t.Apply(d->cog, c);
        for (int a = 0; a < 3; ++a)
            moment[a] += d->weight * QelFoSLib::Gravity * (c[a] - front[a]);

        double attachment[3] = {0.0, 0.0, 0.0};
        if (i == 0) {
            if (stacked)
                GetGSGridAttachmentPoint(attachment, models, splays, frontPivot);
            else
                GetGridAttachmentPoint(attachment, models, splays);
        } else if (stacked) {
            GetGSNextSpeakerAttachmentPoint(attachment, models, splays, i, frontPivot);
        } else {
            GetNextSpeakerAttachmentPoint(attachment, models, splays, i, hungFromFrame);
        }
        // Must follow the moment sum, because the element's centre is given in its own frame, not
        // in that of the next joint.
        t = t * Matrix::Translation(attachment);
    }

    const double f = QelUnitManager::GetUnitFactor(0, 2, QEL_UNIT_DISTANCE);
    const double weightForce = weight * QelFoSLib::Gravity;
    // Guards the division; for a system without weight the three outputs keep the caller's values.
    if (std::fabs(weightForce) >= 1.01e-05) {
        // Gravity cancels, leaving the weighted mean: 50 kg at 100 mm and 30 kg at 300 mm give
        // 14000 / 80 = 175 mm, or 0.175 m.
        xCog = moment[0] / weightForce * f;
        yCog = moment[1] / weightForce * f;
        zCog = moment[2] / weightForce * f;
    }

    // The centre of gravity is already measured from the front support, so
    // its x is the lever arm itself.
    const QString firstModel = elements.isEmpty() || !elements.first() ? QString() : elements.first()->getModel();
    double spacing = 0.0, lever = 0.0;
    if (physicalRiggingCalculationCog(firstModel)) {
        spacing = (rear[0] - front[0]) * f;
        lever = xCog;
    }
    if (spacing == 0.0) {
        // Without two supports apart there is nothing to share the weight
        // between: no load, and no class, rather than an infinite load.
        rearRiggingLoad = std::numeric_limits<double>::quiet_NaN();
        frontRiggingLoad = std::numeric_limits<double>::quiet_NaN();
        relativeCog = QEL_COG_NOT_SUPPORTED;
        return;
    }
    // The two loads add up to the weight: 80 kg with a lever of 0.175 m and a spacing of 0.5 m
    // gives 28 kg rear and 52 kg front. A negative spacing works too, as the lever is measured
    // along the same axis.
    const double rearLoad = weight * lever / spacing;
    const double frontLoad = -(lever - spacing) * weight / spacing;
    rearRiggingLoad = rearLoad;
    frontRiggingLoad = frontLoad;
    // A negative load means the centre lies beyond the opposite support: with a lever of 0.6 m on
    // the same 0.5 m spacing the rear takes 96 kg and the front -16 kg, so the centre is behind. A
    // load of exactly 0 still counts as supported.
    if (rearLoad >= 0 && frontLoad >= 0)
        relativeCog = stacked ? QEL_COG_ABOVE_RIGGING : QEL_COG_UNDER_RIGGING;
    else if (frontLoad < 0)
        relativeCog = QEL_COG_BEHIND_RIGGING;
    else if (rearLoad < 0)
        relativeCog = QEL_COG_IN_FRONT_OF_RIGGING;
}
