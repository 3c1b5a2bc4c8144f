// The dimensions, weight and current draw of a point-source array: a
// horizontal cluster splayed to both sides of its anchor element, each cabinet
// hinged to its neighbour at the front or rear attachment points of the facing
// sides, whichever way the splay opens the gap.
#include "Rigging/QelRiggingCalculation.h"

#include "Application/QelUnitManager.h"
#include "Rigging/QelRigBounds.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigMatrix.h"
#include "Rigging/QelRigModelLookup.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <algorithm>

namespace {

using Matrix = QelRigMatrix;

constexpr auto splayOfRiggingCalculationPointSource = &QelRigModelLookup::Splay;

// Sides of a cabinet: the right chain joins an element's right side to the
// next one's left side, the left chain the other way round.
enum Side { LeftSide, RightSide };

// The joint point of element j on the given side: a frame's top attachment
// point (towards a neighbour) or bottom attachment point (its own hinge), a
// cabinet's front attachment point of that side when the splay opens the gap
// at the rear (front ones meet), else its rear one; the origin without data or
// constraints.
void jointPoint(const QStringList &models, int j, Side side, bool hinge, bool frontMeets, double out[3])
{
    out[0] = out[1] = out[2] = 0.0;
    const LoudSpeakerData *d = nullptr;
    const QelRigConstraints *rig = nullptr;
    if (!QelRigModelLookup::Joinable(models, j, d, rig))
        return;
    if (rig->isGridModel()) {
        QelRigModelLookup::Take(out, hinge ? d->grpBAp1 : d->grpTAp1);
        return;
    }
    if (side == RightSide)
        QelRigModelLookup::Take(out, frontMeets ? d->lapFrt : d->lapRrt);
    else
        QelRigModelLookup::Take(out, frontMeets ? d->lapFlt : d->lapRlt);
}

} // namespace

void QelRiggingCalculation::CalculatePSAProperties(QelSystemLoudSpeakerAnchor *anchor,
                                                   QList<QelSystemLoudSpeakerElement *> elements, int k,
                                                   double &weight, double &span, double &depth, double &width,
                                                   double &current100, double &current115, double &current230)
{
    QStringList models;
    QList<double> splays;
    for (const QelSystemLoudSpeakerElement *element : elements) {
        const QString model = element->getModel();
        if (const LoudSpeakerData *data = QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(model)) {
            weight += data->weight;
            elementCurrents100.append(data->ecMc100);
            elementCurrents115.append(data->ecMc115);
            elementCurrents230.append(data->ecMc230);
        }
        models.append(model);
        splays.append(element->GetSplayAngleValue());
    }
    TotalCurrents(current100, current115, current230);

    double angles[3] = {anchor ? anchor->getRollAngle() : 0.0, anchor ? anchor->getTiltAngle() : 0.0,
                        anchor ? anchor->getToeAngle() : 0.0};
    double position[3] = {anchor ? anchor->getX() : 0.0, anchor ? anchor->getY() : 0.0,
                          anchor ? anchor->getZ() : 0.0};
    // The anchor element and the right chain turn the other way.
    for (int j = std::max(k, 0); j < splays.size(); ++j)
        splays[j] = -splays.at(j);
    double s = 0.0, d = 0.0, w = 0.0;
    CalculatePSASWD(position, angles, models, splays, s, d, w, k);
    span = s;
    depth = d;
    width = w;
}

void QelRiggingCalculation::CalculatePSASWD(double *position, double *angles, QStringList models,
                                            QList<double> splays, double &span, double &depth, double &width, int k)
{
    const int n = models.size();
    if (n == 0)
        return;
    // An anchor element outside the list would leave nothing to hang the
    // cluster from: the cluster then hangs from its nearest end.
    k = std::min(std::max(k, 0), n - 1);
    double theta = 0.0, axis[3] = {0.0, 0.0, 0.0};
    AnchorRotation(angles ? angles[0] : 0.0, angles ? angles[1] : 0.0, angles ? angles[2] : 0.0, theta, axis);
    const double u = QelUnitManager::GetUnitFactor(0, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE),
                                                   QEL_UNIT_DISTANCE);
    const Matrix placement = (position ? Matrix::Translation(position) : Matrix())
                             * Matrix::Rotation(-splayOfRiggingCalculationPointSource(splays, k), 0, 0, 1) * Matrix::Rotation(theta, axis)
                             * Matrix::Scaling(u);
    QelRigBounds bounds;
    bounds.Add(models.at(k), placement);

    double p[3];
    jointPoint(models, k, RightSide, false, k + 1 < n && splayOfRiggingCalculationPointSource(splays, k + 1) < 0, p);
    Matrix right = placement * Matrix::Translation(p);
    for (int j = k + 1; j < n; ++j) {
        jointPoint(models, j, LeftSide, true, splayOfRiggingCalculationPointSource(splays, j) < 0, p);
        right = right * Matrix::Rotation(-splayOfRiggingCalculationPointSource(splays, j), 0, 0, 1) * Matrix::Translation(p, -1.0);
        bounds.Add(models.at(j), right);
        jointPoint(models, j, RightSide, false, j + 1 < n && splayOfRiggingCalculationPointSource(splays, j + 1) < 0, p);
        right = right * Matrix::Translation(p);
    }

    if (k > 0) {
        jointPoint(models, k, LeftSide, false, splayOfRiggingCalculationPointSource(splays, k - 1) < 0, p);
        Matrix left = placement * Matrix::Translation(p);
        for (int j = k - 1; j >= 0; --j) {
            jointPoint(models, j, RightSide, true, splayOfRiggingCalculationPointSource(splays, j) < 0, p);
            left = left * Matrix::Rotation(splayOfRiggingCalculationPointSource(splays, j), 0, 0, 1) * Matrix::Translation(p, -1.0);
            bounds.Add(models.at(j), left);
            jointPoint(models, j, LeftSide, false, j >= 1 && splayOfRiggingCalculationPointSource(splays, j - 1) < 0, p);
            left = left * Matrix::Translation(p);
        }
    }

    span = bounds.Extent(2);
    depth = bounds.Extent(1);
    width = bounds.Extent(0);
}
