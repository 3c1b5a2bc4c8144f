#include "Rigging/QelFactorOfSafetyCalc.h"

#include "Application/QelUnitManager.h"
#include "Rigging/QelFoSLib.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <cmath>
#include <limits>

QStringList QelFactorOfSafetyCalc::factorOfdsafetyRules;
int QelFactorOfSafetyCalc::construct = 0;

namespace {

const LoudSpeakerData *physical(const QString &model)
{
    return QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(model);
}

double weightOf(const QString &model)
{
    const LoudSpeakerData *d = physical(model);
    return d ? d->weight : 0.0;
}

const QelProductFosFrames &frames()
{
    return QelProductDefinition::BuiltIn().factorOfSafetyFrames;
}

bool isBgvc1Grid(const QString &model)
{
    const QelProductFosFrames &f = frames();
    return (!f.bgvc1GridForward.isEmpty() && model.contains(f.bgvc1GridForward))
           || (!f.bgvc1GridRearward.isEmpty() && model.contains(f.bgvc1GridRearward));
}

QelRelativeCenterOfGravity classOf(double rearLoad, double frontLoad)
{
    QelRelativeCenterOfGravity c = QEL_COG_NOT_SUPPORTED;
    QelFactorOfSafetyCalc::GetRelativeCenterOfGravity(rearLoad, frontLoad, c);
    return c;
}

} // namespace

void QelFactorOfSafetyCalc::UpdatefactorOfSafetyRules()
{
    if (construct != 0)
        return;
    factorOfdsafetyRules.append(frames().frames);
    ++construct;
}

bool QelFactorOfSafetyCalc::HasFactorOfSafetyRules(QString name)
{
    return factorOfdsafetyRules.contains(name, Qt::CaseSensitive);
}

void QelFactorOfSafetyCalc::CalculateCog(const QList<QelSystemLoudSpeakerElement *> &elements, double totalWeight,
                                         QList<QVector3D> &cogs, double &x, double &y, double &z, double &rearLoad,
                                         double &frontLoad)
{
    const double f = QelUnitManager::GetUnitFactor(0, 2, QEL_UNIT_DISTANCE);
    double sx = 0.0, sy = 0.0, sz = 0.0;
    // Never read past the centres given: an element without one adds nothing.
    const int n = std::min(elements.size(), cogs.size());
    for (int i = 0; i < n; ++i) {
        const LoudSpeakerData *d = physical(elements.at(i)->getModel());
        if (!d)
            continue;
        const QVector3D &c = cogs.at(i);
        sx += QelFoSLib::Gravity * d->weight * c.x();
        sy += QelFoSLib::Gravity * d->weight * c.y();
        sz += QelFoSLib::Gravity * d->weight * c.z();
    }
    const double wt = QelFoSLib::Gravity * totalWeight;
    if (std::fabs(wt) >= 1.01e-05) {
        x = sx / wt * f;
        y = sy / wt * f;
        z = sz / wt * f;
    }
    const QString model = elements.isEmpty() ? QString() : elements.first()->getModel();
    double d = 0.0;
    if (const LoudSpeakerData *p = physical(model)) {
        const QelRigConstraints *rig = QelRigConstraintsHash::getRigConstraints(model);
        if (rig && !rig->isGridModel())
            d = (p->lrpRct[0] - p->lrpFct[0]) * f;
        else
            d = (p->grpRlm[0] - p->grpFlm[0]) * f;
    }
    rearLoad = totalWeight * x / d;
    frontLoad = -((x - d) * totalWeight) / d;
}

void QelFactorOfSafetyCalc::GetRelativeCenterOfGravity(const double &rearLoad, const double &frontLoad,
                                                       QelRelativeCenterOfGravity &out)
{
    if (rearLoad >= 0 && frontLoad >= 0)
        out = QEL_COG_UNDER_RIGGING;
    else if (frontLoad < 0)
        out = QEL_COG_BEHIND_RIGGING;
    else if (rearLoad < 0)
        out = QEL_COG_IN_FRONT_OF_RIGGING;
}

void QelFactorOfSafetyCalc::AnalyzeRiggingLoads(const double &rearLoad, const double &frontLoad,
                                                const double &frontLimit, const double &rearLimit,
                                                QelFactorOfSafetyResult &result)
{
    AnalyzeRiggingLoads(rearLoad, frontLoad, classOf(rearLoad, frontLoad), frontLimit, rearLimit, result);
}

void QelFactorOfSafetyCalc::AnalyzeRiggingLoads(const double &rearLoad, const double &frontLoad,
                                                QelRelativeCenterOfGravity cogClass, const double &frontLimit,
                                                const double &rearLimit, QelFactorOfSafetyResult &result)
{
    if (rearLoad > rearLimit || frontLoad > frontLimit) {
        result.setFactorOfSafetyStatus(QEL_FOS_EXCEEDS_CAPACITY);
        return;
    }
    result.setFactorOfSafetyStatus(cogClass == QEL_COG_UNDER_RIGGING ? QEL_FOS_NOT_AVAILABLE
                                                                     : QEL_FOS_COG_OUTSIDE_PICKUPS);
    if (cogClass == QEL_COG_UNDER_RIGGING && frontLoad <= frontLimit && rearLoad <= rearLimit)
        result.setFactorOfSafetyStatus(QEL_FOS_WITHIN_CAPACITY);
}

void QelFactorOfSafetyCalc::AnalyzeRiggingLoadsForBgvc1(QString model, const double &rearLoad,
                                                        const double &frontLoad, QelPickupPoints pickup,
                                                        QelFactorofSafetyStandard, QelFactorOfSafetyResult &result)
{
    if (!isBgvc1Grid(model))
        return;
    const double frame = weightOf(frames().bgvc1GridForward);
    const double cabinet = weightOf(frames().bgvc1ReferenceCabinet);
    double frontLimit = 0.0;
    double rearLimit = 0.0;
    switch (pickup) {
    case QEL_PICKUP_POINTS_0: frontLimit = frame + 12 * cabinet, rearLimit = frame + 20 * cabinet; break;
    case QEL_PICKUP_POINTS_1: frontLimit = frame + 20 * cabinet, rearLimit = frame + 12 * cabinet; break;
    case QEL_PICKUP_POINTS_2: frontLimit = frame + 20 * cabinet, rearLimit = frame + 20 * cabinet; break;
    case QEL_PICKUP_POINTS_3: frontLimit = frame + 12 * cabinet, rearLimit = frame + 12 * cabinet; break;
    default: break;
    }
    AnalyzeRiggingLoads(rearLoad, frontLoad, classOf(rearLoad, frontLoad), frontLimit, rearLimit, result);
}

void QelFactorOfSafetyCalc::ComputeFactorOfSafety(
    const QList<QelSystemLoudSpeakerElement *> &elements, QelPickupPoints pickup, QelFactorofSafetyStandard standard,
    const double &rearLoad, const double &frontLoad, QelFactorOfSafetyResult &result, const QList<double> &frontTension,
    const QList<double> &frontCompression, const QList<double> &rearTension, const QList<double> &rearCompression,
    const QList<double> &totalShear, const QList<QVector3D> &cogs, const QList<double> &linkX,
    const QList<double> &linkZ, const QList<double> &angles, const QList<double> &linkDistances,
    QList<QVector2D> &linkFactors, QList<QVector2D> &combinedFactors)
{
    Q_UNUSED(linkZ);
    if (elements.isEmpty())
        return;
    const QString model = elements.first()->getModel();
    if (!factorOfdsafetyRules.contains(model)) {
        result.setFactorOfSafetyStatus(QEL_FOS_NOT_AVAILABLE);
        return;
    }
    QelFactorOfSafetyResult scratch;
    result.setFactorOfSafetyStatus(QEL_FOS_NOT_AVAILABLE);
    const int n = elements.size();
    if (n < 2)
        return;
    // Lists that do not describe every element cannot be judged.
    for (int size : {frontTension.size(), frontCompression.size(), rearTension.size(), rearCompression.size(),
                     totalShear.size(), cogs.size(), angles.size(), linkDistances.size(), linkX.size() - 1}) {
        if (size < n)
            return;
    }
    if (standard == QEL_FOS_STANDARD_BGV_C1)
        AnalyzeRiggingLoadsForBgvc1(model, rearLoad, frontLoad, pickup, standard, result);
    const double required = QelFoSLib::RequiredFactorOfSafety(standard);
    QelFactorOfSafetyResult computed;
    ComputeFactorsOfSafety(elements, required, rearLoad, frontLoad, frontTension, frontCompression, rearTension,
                           rearCompression, totalShear, cogs, computed, linkX, angles, linkDistances, linkFactors,
                           combinedFactors);
    if (standard != QEL_FOS_STANDARD_BGV_C1)
        result.SetFactorOfSafetyResult(computed);
    else
        AnalyzeEndFramesForBgvc1(model, computed, result, scratch);
}

void QelFactorOfSafetyCalc::ComputeFactorsOfSafety(
    const QList<QelSystemLoudSpeakerElement *> &elements, double required, const double &rearLoad,
    const double &frontLoad, const QList<double> &frontTension, const QList<double> &frontCompression,
    const QList<double> &rearTension, const QList<double> &rearCompression, const QList<double> &totalShear,
    const QList<QVector3D> &cogs, QelFactorOfSafetyResult &result, const QList<double> &linkX,
    const QList<double> &angles, const QList<double> &linkDistances, QList<QVector2D> &linkFactors,
    QList<QVector2D> &combinedFactors)
{
    const int n = elements.size();
    // What hangs from each element's top link: load and moment about it.
    QVector<double> load(n + 1, 0.0);
    QVector<double> moment(n + 1, 0.0);
    for (int i = n - 1; i >= 0; --i) {
        const LoudSpeakerData *d = physical(elements.at(i)->getModel());
        if (!d) {
            // A model without physical data cuts off what hangs below it.
            load[i] = 0.0;
            moment[i] = 0.0;
            continue;
        }
        const double weight = QelFoSLib::Gravity * d->weight;
        load[i] = weight + load[i + 1];
        moment[i] = weight * (linkX.at(i) - cogs.at(i).x()) + (linkX.at(i) - linkX.at(i + 1)) * load[i + 1]
                    + moment[i + 1];
    }
    double minimum = std::numeric_limits<double>::quiet_NaN();
    for (int i = 0; i < n; ++i) {
        const double axial = std::cos(angles.at(i)) * load[i];
        const double shear = std::sin(angles.at(i)) * load[i];
        const double front = axial * 0.5 - moment[i] / linkDistances.at(i);
        const double rear = axial * 0.5 + moment[i] / linkDistances.at(i);
        const double q = totalShear.at(i) / shear;
        const double a = std::fabs(front >= 0 ? frontTension.at(i) / front : frontCompression.at(i) / front);
        const double b = std::fabs(rear >= 0 ? rearTension.at(i) / rear : rearCompression.at(i) / rear);
        const double k = b <= a ? b : a;
        linkFactors.append(QVector2D(float(a), float(b)));
        const double c = 1.0 / std::sqrt((1.0 / k) * (1.0 / k) + (1.0 / q) * (1.0 / q));
        combinedFactors.append(QVector2D(float(c), float(std::fabs(q))));
        // std::fmin passes over a NaN factor: one that cannot be worked out
        // never governs.
        minimum = std::fmin(minimum, c);
    }
    result.SetFactorOfSafetyResult(result, rearLoad, frontLoad, minimum, int(required));
    if (!QelFoSLib::CapacitiesAvailable(frontTension, frontCompression, rearTension, rearCompression, totalShear, n))
        result.setFactorOfSafetyStatus(QEL_FOS_NOT_AVAILABLE);
}

void QelFactorOfSafetyCalc::AnalyzeEndFramesForBgvc1(QString model, QelFactorOfSafetyResult &computed,
                                                     QelFactorOfSafetyResult &result,
                                                     QelFactorOfSafetyResult &scratch)
{
    scratch.SetFactorOfSafetyResult(computed);
    // Elements that could not be judged are never passed by the grid limits.
    const QelFactorOfSafetyStatus elements = scratch.getFactorOfSafetyStatus();
    if (!isBgvc1Grid(model) || elements == QEL_FOS_EXCEEDS_CAPACITY || elements == QEL_FOS_NOT_AVAILABLE)
        result.SetFactorOfSafetyResult(computed);
}

void QelFactorOfSafetyCalc::CalculateVectorInRoomCoordinatesFromObjectCoordinates(QVector3D &v)
{
    const double x = v.x(), y = v.y(), z = v.z();
    v = QVector3D(float(x - 0 * z), float(0 * x + z), float(y));
}
