// The geometry of a ground-stacked array: the elements stacked from the bottom
// up, each standing on the one below at the points the joining rules choose,
// with every outline point and centre of gravity taken relative to the bottom
// element's reference point.
#include "Rigging/QelRiggingCalculation.h"

#include "Application/QelUnitManager.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Rigging/QelRigBounds.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigMatrix.h"
#include "Rigging/QelRigModelLookup.h"
#include "Rigging/QelStackRigRoles.h"
#include "SpeakerData/LoudSpeakerData.h"

namespace {

using Matrix = QelRigMatrix;
using RolesRiggingCalculationGroundStack = QelStackRigRoles;

constexpr auto dataOfRiggingCalculationGroundStack = &QelRigModelLookup::Data;
constexpr auto rigOfRiggingCalculationGroundStack = &QelRigModelLookup::Constraints;
constexpr auto joinableRiggingCalculationGroundStack = &QelRigModelLookup::Joinable;
constexpr auto splayOfRiggingCalculationGroundStack = &QelRigModelLookup::Splay;
constexpr auto takeRiggingCalculationGroundStack = &QelRigModelLookup::Take;

QVector2D sideViewRiggingCalculationGroundStack(const QVector3D &p)
{
    return QVector2D(p.x(), p.z());
}

} // namespace

void QelRiggingCalculation::CalculateGSLoudspeakerSWD(double *position, double *angles, QStringList models,
                                                      QList<double> splays, double &span, double &depth,
                                                      double &width, QList<QVector3D> &centres,
                                                      QList<QVector2D> &cog, QList<QVector2D> &rearUpper,
                                                      QList<QVector2D> &frontUpper, QList<QVector2D> &rearLower,
                                                      QList<QVector2D> &frontLower, QList<bool> &facingFlags,
                                                      QList<double> &overallAngles)
{
    const int n = models.size();
    if (n == 0)
        return;
    double theta = 0.0, axis[3] = {0.0, 0.0, 0.0};
    AnchorRotation(angles ? angles[0] : 0.0, angles ? angles[1] : 0.0, angles ? angles[2] : 0.0, theta, axis);

    // The half turn between cabinets of opposite facing needs an open project
    // to say which are rear-facing; the splay sign does not.
    QList<bool> rearFlags;
    bool rearAny = false;
    if (QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject())
        rearAny = project->GetRearModelList(models, rearFlags);
    rearAny = rearAny && rearFlags.size() >= n;

    const LoudSpeakerData *head = dataOfRiggingCalculationGroundStack(models, 0);
    const QelRigConstraints *headRig = head ? rigOfRiggingCalculationGroundStack(models, 0) : nullptr;
    overallAngles.append(splayOfRiggingCalculationGroundStack(splays, 0) + theta);
    bool frontPivot = false;
    double attachment[3] = {0.0, 0.0, 0.0};
    GetGSGridAttachmentPoint(attachment, models, splays, frontPivot);
    const double k = QelUnitManager::GetUnitFactor(0, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE),
                                                   QEL_UNIT_DISTANCE);

    const Matrix anchorTurn =
        Matrix::Rotation(-splayOfRiggingCalculationGroundStack(splays, 0), 0, 1, 0) * Matrix::Rotation(theta, axis);
    const double zero[3] = {0.0, 0.0, 0.0};
    Matrix modelT = (position ? Matrix::Translation(position) : Matrix()) * anchorTurn * Matrix::Scaling(k);
    if (head && headRig) {
        // The stack stands on the bottom model's front centre bottom point; a
        // frame on half its front height below its origin.
        double base[3];
        head->GetAnchorPoint(5, base);
        if (headRig->isGridModel())
            base[2] = -0.5 * head->frontHeight;
        modelT = modelT * Matrix::Translation(base, -0.001);
    }
    QelRigBounds bounds;
    bounds.Add(models.at(0), modelT);

    Matrix pointT = anchorTurn;
    const double *headCog = head ? head->cog : zero;
    const QVector3D rc = pointT.Map(headCog);
    double reference[3] = {0.0, 0.0, 0.0};
    if (head && headRig) {
        const bool grid = headRig->isGridModel();
        takeRiggingCalculationGroundStack(reference, grid ? head->grpFlm : head->lrpFct);
        // The bottom element's outline is its corners shifted as its centre
        // of gravity was turned, relative to its reference point.
        const QVector3D offset = rc - QVector3D(float(headCog[0]), float(headCog[1]), float(headCog[2]));
        const auto relative = [&](const double *p) {
            return sideViewRiggingCalculationGroundStack(offset + QVector3D(float(p[0] - reference[0]), float(p[1] - reference[1]),
                                               float(p[2] - reference[2])));
        };
        frontUpper.append(relative(reference));
        rearUpper.append(relative(grid ? head->grpRlm : head->lrpRct));
        frontLower.append(relative(grid ? head->grpFrm : head->lrpFcb));
        rearLower.append(relative(grid ? head->grpRrm : head->lrpRcb));
        cog.append(relative(head->cog));
    } else {
        for (QList<QVector2D> *list : {&frontUpper, &rearUpper, &frontLower, &rearLower, &cog})
            list->append(QVector2D(0, 0));
    }
    const QVector3D shift(float(reference[0]), 0.0f, float(reference[2]));
    centres.append(rc - shift);
    modelT = modelT * Matrix::Translation(attachment);
    pointT = pointT * Matrix::Translation(attachment);

    for (int i = 1; i < n; ++i) {
        const QString &model = models.at(i);
        const double s = splayOfRiggingCalculationGroundStack(splays, i);
        overallAngles.append(overallAngles.at(i - 1) + s);
        const LoudSpeakerData *d = dataOfRiggingCalculationGroundStack(models, i);
        const QelRigConstraints *rig = d ? rigOfRiggingCalculationGroundStack(models, i) : nullptr;
        double rotationPoint[3] = {0.0, 0.0, 0.0}, rearMiddle[3] = {0.0, 0.0, 0.0};
        GetGSSpeakerRotationPoint(rotationPoint, models, splays, i, rearMiddle, frontPivot);
        const double sign = RolesRiggingCalculationGroundStack::IsRearFacing(model) ? -1.0 : 1.0;
        Matrix step;
        if (rearAny && rearFlags.at(i - 1) != rearFlags.at(i))
            step = step * Matrix::Rotation(180.0, 0, 0, 1);
        step = step * Matrix::Rotation(-sign * s, 0, 1, 0) * Matrix::Translation(rotationPoint, -1.0);

        pointT = pointT * step;
        const QVector3D centre = pointT.Map(d ? d->cog : zero) - shift;
        centres.append(centre);
        cog.append(sideViewRiggingCalculationGroundStack(centre));
        if (d && rig) {
            const bool grid = rig->isGridModel();
            const auto at = [&](const double *p) { return sideViewRiggingCalculationGroundStack(pointT.Map(p) - shift); };
            const bool turned = sign < 0;
            (turned ? frontUpper : rearUpper).append(at(grid ? d->grpRlm : d->lrpRct));
            (turned ? rearUpper : frontUpper).append(at(grid ? d->grpFlm : d->lrpFct));
            (turned ? rearLower : frontLower).append(at(grid ? d->grpFrm : d->lrpFcb));
            (turned ? frontLower : rearLower).append(at(grid ? d->grpRrm : d->lrpRcb));
        } else {
            // Without its points the element is drawn where it stands: every
            // corner at its placed origin.
            const QVector2D at = sideViewRiggingCalculationGroundStack(pointT.Map(zero) - shift);
            for (QList<QVector2D> *list : {&rearUpper, &frontUpper, &frontLower, &rearLower})
                list->append(at);
        }
        modelT = modelT * step;
        bounds.Add(model, modelT);

        double next[3] = {0.0, 0.0, 0.0};
        GetGSNextSpeakerAttachmentPoint(next, models, splays, i, frontPivot);
        modelT = modelT * Matrix::Translation(next);
        pointT = pointT * Matrix::Translation(next);
    }

    span = bounds.Extent(2);
    depth = bounds.Extent(1);
    width = bounds.Extent(0);
    for (int i = 0; i < n; ++i)
        facingFlags.append(true);
}

void QelRiggingCalculation::GetGSGridAttachmentPoint(double *out, QStringList models, QList<double> splays,
                                                     bool &frontPivot)
{
    const LoudSpeakerData *m = nullptr;
    const QelRigConstraints *d = nullptr;
    if (!joinableRiggingCalculationGroundStack(models, 0, m, d))
        return;
    const QString &bottom = models.at(0);
    const QString above = models.value(1);
    if (d->isGridModel()) {
        takeRiggingCalculationGroundStack(out, m->grpTAp1);
        if (RolesRiggingCalculationGroundStack::IsGroundFrameA(bottom) && models.size() >= 2 && RolesRiggingCalculationGroundStack::IsCabinetA(above)
            && splayOfRiggingCalculationGroundStack(splays, 1) == 8.0)
            takeRiggingCalculationGroundStack(out, m->grpTAp2);
        return;
    }
    if (d->getIsRearBottomRigPoint()) {
        const QelRigConstraints *upper = rigOfRiggingCalculationGroundStack(models, 1);
        if (!upper || upper->isGridModel())
            return;
        if (upper->getIsRearBottomRigPoint()) {
            takeRiggingCalculationGroundStack(out, m->lrpRcRp1);
            return;
        }
        takeRiggingCalculationGroundStack(out, m->lrpFct);
        if (RolesRiggingCalculationGroundStack::IsCabinetA(above) || RolesRiggingCalculationGroundStack::IsCabinetB(above))
            frontPivot = true;
        if (RolesRiggingCalculationGroundStack::IsCabinetA(above))
            takeRiggingCalculationGroundStack(out, m->lrpFcRp1);
        return;
    }
    takeRiggingCalculationGroundStack(out, m->lrpFct);
    if (RolesRiggingCalculationGroundStack::IsSubwooferD(bottom))
        takeRiggingCalculationGroundStack(out, RolesRiggingCalculationGroundStack::IsCabinetC(above) ? m->lrpFct : m->lrpRct);
}

void QelRiggingCalculation::GetGSSpeakerRotationPoint(double *out, QStringList models, QList<double> splays, int i,
                                                      double *rearMiddle, bool &frontPivot)
{
    const LoudSpeakerData *m = nullptr;
    const QelRigConstraints *d = nullptr;
    if (!joinableRiggingCalculationGroundStack(models, i, m, d))
        return;
    if (d->isGridModel()) {
        takeRiggingCalculationGroundStack(out, m->grpBAp1);
        return;
    }
    const QString &model = models.at(i);
    const double s = splayOfRiggingCalculationGroundStack(splays, i);
    if (rearMiddle) {
        for (int a = 0; a < 3; ++a)
            rearMiddle[a] = (m->lrpRct[a] + m->lrpRcb[a]) / 2.0;
    }
    if (frontPivot) {
        takeRiggingCalculationGroundStack(out, RolesRiggingCalculationGroundStack::IsCabinetB(model) ? m->lrpDdfRp1 : m->lrpFcb);
    } else if (d->getDiffRotPoint()) {
        takeRiggingCalculationGroundStack(out, s > 6 ? m->lrpDdfRp1 : m->lrpDdfRp2);
    } else if (d->getIsRearBottomRigPoint()) {
        const bool frontFoot = RolesRiggingCalculationGroundStack::IsSubwooferERearFacing(model) || RolesRiggingCalculationGroundStack::IsSubwooferFGRearFacing(model);
        takeRiggingCalculationGroundStack(out, frontFoot ? m->lrpFcb : m->lrpRcb);
    } else {
        takeRiggingCalculationGroundStack(out, m->lrpFcb);
        if (RolesRiggingCalculationGroundStack::IsCabinetA(model) && i == 1 && s == 8.0)
            takeRiggingCalculationGroundStack(out, m->lrpRcb);
        if (RolesRiggingCalculationGroundStack::IsCabinetB(model) || RolesRiggingCalculationGroundStack::IsCabinetC(model))
            takeRiggingCalculationGroundStack(out, m->lrpDdfRp1);
        if (RolesRiggingCalculationGroundStack::IsSubwooferD(model) || RolesRiggingCalculationGroundStack::IsSubwooferDRearFacing(model))
            takeRiggingCalculationGroundStack(out, m->lrpDdfRp3);
    }
    frontPivot = false;
}

void QelRiggingCalculation::GetGSNextSpeakerAttachmentPoint(double *out, QStringList models, QList<double> splays,
                                                            int i, bool &frontPivot)
{
    const LoudSpeakerData *m = nullptr;
    const QelRigConstraints *d = nullptr;
    if (!joinableRiggingCalculationGroundStack(models, i, m, d))
        return;
    if (d->isGridModel()) {
        takeRiggingCalculationGroundStack(out, m->grpTAp1);
        return;
    }
    const QString &model = models.at(i);
    takeRiggingCalculationGroundStack(out, d->getIsRearBottomRigPoint() ? m->lrpRct : m->lrpFct);
    const QelRigConstraints *upper = rigOfRiggingCalculationGroundStack(models, i + 1);
    if (!upper || upper->isGridModel())
        return;
    const QString &above = models.at(i + 1);
    if (upper->getIsRearBottomRigPoint()) {
        takeRiggingCalculationGroundStack(out, m->lrpRct);
        if (RolesRiggingCalculationGroundStack::IsCabinetA(above) || RolesRiggingCalculationGroundStack::IsCabinetB(above))
            frontPivot = true;
        if (RolesRiggingCalculationGroundStack::IsCabinetA(above) || RolesRiggingCalculationGroundStack::IsSubwooferERearFacing(model))
            takeRiggingCalculationGroundStack(out, m->lrpFcRp1);
        if (RolesRiggingCalculationGroundStack::IsSubwooferFGRearFacing(model)) {
            if (m->version == 2) {
                takeRiggingCalculationGroundStack(out, m->lrpFcRp1);
            } else {
                takeRiggingCalculationGroundStack(out, m->lrpRcRp1);
                out[0] = -m->depth - m->lrpRcRp1[0];
            }
        }
        return;
    }
    takeRiggingCalculationGroundStack(out, m->lrpFct);
    if (RolesRiggingCalculationGroundStack::IsSubwooferD(model) || RolesRiggingCalculationGroundStack::IsSubwooferDRearFacing(model))
        takeRiggingCalculationGroundStack(out, RolesRiggingCalculationGroundStack::IsCabinetC(above) ? m->lrpFct : m->lrpRct);
    if (RolesRiggingCalculationGroundStack::IsCabinetA(above))
        takeRiggingCalculationGroundStack(out, splayOfRiggingCalculationGroundStack(splays, i + 1) > 10 ? m->lrpFcRp2 : m->lrpFcRp1);
}
