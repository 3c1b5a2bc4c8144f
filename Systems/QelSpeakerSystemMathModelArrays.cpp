// World transforms of the array kinds whose cabinets are not simply hung one
// below the other: point sources and N-point sources (fanned about the
// vertical around a reference cabinet), ground stacks (built upwards from a
// base) and gradient arrays (rows of subwoofers, some turned round).
#include "Systems/QelSpeakerSystemMathModel.h"

#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelSystemObjectManager.h"

#include <QJsonObject>

#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkTransform.h>

namespace {

bool isStackPair(const QString &lower, const QString &upper)
{
    const QelProductDefinition &d = QelProductDefinition::BuiltIn();
    return d.HasRolePair(QStringLiteral("stackPair"), lower, upper)
        || d.HasRolePair(QStringLiteral("stackPairGroup"), lower, upper);
}

// The rotation point a ground-stacked cabinet stands on: the second from a
// splay above 6 degrees.
const double *groundPivot(const QelSpeakerMathModel *s)
{
    return s->splayAngle > 6.0 ? s->rotPoint2 : s->rotPoint1;
}

// Separate transform appended whole, as the base offset and the turns are.
void concatenate(vtkTransform *t, vtkTransform *part)
{
    t->Concatenate(part->GetMatrix());
}

} // namespace

void QelSpeakerSystemMathModel::SetDrawnPlacement(int element, vtkMatrix4x4 *placement)
{
    QVector<double> elements(16);
    vtkMatrix4x4::DeepCopy(elements.data(), placement);
    drawnPlacements.insert(element, elements);
}

bool QelSpeakerSystemMathModel::PlacesFanned(CoordinateSystem cs, unsigned long j) const
{
    return j < GetNumberOfSpeakers() && (cs != CS_WORLD || HasDrawnPlacement(static_cast<int>(j)));
}

void QelSpeakerSystemMathModel::GetTransformForPointSource(vtkTransform *t, CoordinateSystem cs,
                                                          unsigned long j) const
{
    GetFannedTransform(t, cs, j);
}

void QelSpeakerSystemMathModel::GetTransformForNPointSource(vtkTransform *t, CoordinateSystem cs,
                                                           unsigned long j) const
{
    GetFannedTransform(t, cs, j);
}

void QelSpeakerSystemMathModel::GetFannedTransform(vtkTransform *t, CoordinateSystem cs, unsigned long j) const
{
    if (!PlacesFanned(cs, j))
        return;
    if (cs != CS_WORLD) {
        GetTransform(t, cs, j);
        return;
    }
    // The drawn placement already scales to metres.
    t->PreMultiply();
    t->Identity();
    t->Concatenate(sysTransform->GetMatrix());
    t->Concatenate(drawnPlacements.value(static_cast<int>(j)).constData());
    t->Update();
}

void QelSpeakerSystemMathModel::GetTransformForGroundStacked(vtkTransform *t, CoordinateSystem cs,
                                                            unsigned long j) const
{
    if (j >= GetNumberOfSpeakers())
        return;
    if (cs != CS_WORLD) {
        GetTransform(t, cs, j);
        return;
    }
    StartWorld(t);
    AppendGroundStackedWorld(t, j);
    t->Update();
}

void QelSpeakerSystemMathModel::AppendGroundStackedWorld(vtkTransform *t, unsigned long j) const
{
    QList<bool> flags;
    const bool rear = RearFacingFlags(flags);

    // The base stands on the floor: the first element is lifted by its front
    // bottom point, a grid by half its front height.
    const QelSpeakerMathModel *first = speakers.at(0);
    double base[3] = {0.0, 0.0, 0.0};
    if (const LoudSpeakerData *data = QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(first->modelName)) {
        data->GetAnchorPoint(5, base);
        if (first->isGridElement)
            base[2] = -0.5 * data->frontHeight;
    }
    vtkNew<vtkTransform> baseOffset;
    AppendMove(baseOffset.Get(), base, -1.0);

    for (unsigned long i = 0; i < j; ++i) {
        const QelSpeakerMathModel *s = speakers.at(static_cast<int>(i));
        const QelSpeakerMathModel *above = speakers.at(static_cast<int>(i) + 1);
        if (i == 0)
            concatenate(t, baseOffset.Get());
        else
            AppendFacingTurn(t, rear, flags, i);
        t->RotateY(-s->splayAngle);
        if (s->isGridElement || isStackPair(s->modelName, above->modelName)) {
            AppendMove(t, groundPivot(s), -1.0);
            AppendMove(t, s->refPoint, 1.0);
        } else {
            AppendMove(t, s->refPoint, -1.0);
            AppendMove(t, above->splayAngle > 10.0 ? s->rotPoint2 : s->rotPoint1, 1.0);
        }
    }

    const QelSpeakerMathModel *s = speakers.at(static_cast<int>(j));
    if (j == 0) {
        t->RotateY(-s->splayAngle);
        concatenate(t, baseOffset.Get());
        if (s->isGridElement)
            AppendMove(t, groundPivot(s), -1.0);
        return;
    }
    AppendFacingTurn(t, rear, flags, j);
    t->RotateY(-s->splayAngle);
    const QelSpeakerMathModel *below = speakers.at(static_cast<int>(j) - 1);
    const QelSpeakerMathModel *next = j + 1 < GetNumberOfSpeakers() ? speakers.at(static_cast<int>(j) + 1) : nullptr;
    const QelProductDefinition &d = QelProductDefinition::BuiltIn();
    if (below->isGridElement) {
        AppendMove(t, HasRole(below->modelName, "stackBaseGrid") ? s->refPoint : groundPivot(s), -1.0);
    } else if (isStackPair(below->modelName, s->modelName)) {
        AppendMove(t, groundPivot(s), -1.0);
    } else if (next && d.HasRolePair(QStringLiteral("stackBasePair"), s->modelName, next->modelName)) {
        AppendMove(t, s->rotPoint1, -1.0);
    } else {
        AppendMove(t, s->refPoint, -1.0);
    }
}

void QelSpeakerSystemMathModel::GetTransformForGradient(vtkTransform *t, CoordinateSystem cs, unsigned long j) const
{
    if (j >= GetNumberOfSpeakers())
        return;
    if (cs == CS_MODEL || cs == CS_CABINET) {
        GetTransform(t, cs, j);
        return;
    }
    t->PreMultiply();
    t->Identity();
    if (cs == CS_SYSTEM || cs == CS_WORLD) {
        if (cs == CS_WORLD)
            t->Concatenate(sysTransform->GetMatrix());
        const double f = UnitScale();
        t->Scale(f, f, f);
        // A plain chain: no transition frames, joints from data or facing turns.
        for (unsigned long i = 0; i < j; ++i) {
            if (cs == CS_WORLD)
                AppendGradientTurn(t, i);
            AppendHang(t, i);
            AppendMove(t, speakers.at(static_cast<int>(i))->refPoint, 1.0);
        }
        if (cs == CS_WORLD)
            AppendGradientTurn(t, j);
        AppendHang(t, j);
    }
    t->Update();
}

void QelSpeakerSystemMathModel::AppendGradientTurn(vtkTransform *t, unsigned long x) const
{
    // Position 0 is the grid, so the subwoofers count from 1.
    const int quantity = static_cast<int>(GetNumberOfSpeakers()) - 1;
    if (!GradientTurnsBefore(static_cast<int>(x), quantity))
        return;
    const QString &model = speakers.at(static_cast<int>(x))->modelName;
    const systemObject *mesh = QelSystemObjectManager::GetCurrentInstance()->Getval(model);
    if (!mesh)
        return;
    AppendGradientHalfTurn(t, model, mesh->bounds);
}

bool QelSpeakerSystemMathModel::GradientFacesRear(int k, int quantity)
{
    const bool groupedInThrees = quantity == 6 || quantity == 9 || quantity == 12 || quantity == 15;
    return groupedInThrees ? k % 3 == 2 : k % 2 == 0;
}

bool QelSpeakerSystemMathModel::GradientTurnsBefore(int k, int quantity)
{
    return k >= 2 && GradientFacesRear(k, quantity) != GradientFacesRear(k - 1, quantity);
}

bool QelSpeakerSystemMathModel::AppendGradientHalfTurn(vtkTransform *t, const QString &rowModel, const double *bounds)
{
    const QelProductRoleRow *row = QelProductDefinition::BuiltIn().RoleRow(QStringLiteral("gradientTurnRow"), rowModel);
    if (!row)
        return false;
    const double d = row->values.value(QStringLiteral("widthOffsetMm")).toDouble();
    const double angle = row->values.value(QStringLiteral("turnDeg")).toDouble();
    const double shift = row->values.value(QStringLiteral("shiftMm")).toDouble();
    double centre[3] = {0.0, 0.0, 0.0};
    if (bounds) {
        for (int k = 0; k < 3; ++k)
            centre[k] = (bounds[2 * k] + bounds[2 * k + 1]) / 2.0;
    }
    const double p[3] = {(centre[0] + d) * 0.5, centre[1] * 0.5, centre[2] * 0.5};
    vtkNew<vtkTransform> turn;
    turn->Translate(-p[0], -p[1], -p[2]);
    turn->RotateZ(angle);
    turn->Translate(p[0] + shift, p[1], p[2]);
    concatenate(t, turn.Get());
    return true;
}

void QelSpeakerSystemMathModel::GetSpeakerFOLForPointSource(unsigned long j, double *out, CoordinateSystem cs) const
{
    if (PlacesFanned(cs, j))
        TransformField(&QelSpeakerSystemMathModel::GetTransformForPointSource, j, &QelSpeakerMathModel::fol, out, cs);
}

void QelSpeakerSystemMathModel::GetSpeakerFOLForNPointSource(unsigned long j, double *out, CoordinateSystem cs) const
{
    if (PlacesFanned(cs, j))
        TransformField(&QelSpeakerSystemMathModel::GetTransformForNPointSource, j, &QelSpeakerMathModel::fol, out, cs);
}

void QelSpeakerSystemMathModel::GetSpeakerFOLForGroundStacked(unsigned long j, double *out, CoordinateSystem cs) const
{
    TransformField(&QelSpeakerSystemMathModel::GetTransformForGroundStacked, j, &QelSpeakerMathModel::fol, out, cs);
}

void QelSpeakerSystemMathModel::GetSpeakerFOLForGradient(unsigned long j, double *out, CoordinateSystem cs) const
{
    TransformField(&QelSpeakerSystemMathModel::GetTransformForGradient, j, &QelSpeakerMathModel::fol, out, cs);
}
