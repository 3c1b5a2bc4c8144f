#include "Systems/QelSpeakerSystemMathModel.h"

#include "Application/QelUnitManager.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelSystemObjectManager.h"

#include <vtkMatrix4x4.h>
#include <vtkPlane.h>
#include <vtkNew.h>
#include <vtkTransform.h>

#include <cmath>

namespace {

// Hamilton product of two quaternions in (w, x, y, z) order.
void quaternionProduct(const double *a, const double *b, double *out)
{
    out[0] = a[0] * b[0] - a[1] * b[1] - a[2] * b[2] - a[3] * b[3];
    out[1] = a[0] * b[1] + a[1] * b[0] + a[2] * b[3] - a[3] * b[2];
    out[2] = a[0] * b[2] - a[1] * b[3] + a[2] * b[0] + a[3] * b[1];
    out[3] = a[0] * b[3] + a[1] * b[2] - a[2] * b[1] + a[3] * b[0];
}

double dot(const double *a, const double *b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

} // namespace

QelSpeakerSystemMathModel::QelSpeakerSystemMathModel()
    : sysTransform(vtkTransform::New())
{
}

QelSpeakerSystemMathModel::~QelSpeakerSystemMathModel()
{
    qDeleteAll(speakers);
    speakers.clear();
    sysTransform->Delete();
}

void QelSpeakerSystemMathModel::SetPosition(double x, double y, double z)
{
    position[0] = x;
    position[1] = y;
    position[2] = z;
}

void QelSpeakerSystemMathModel::SetRotation(double rx, double ry, double rz)
{
    rotation[0] = rx;
    rotation[1] = ry;
    rotation[2] = rz;
}

void QelSpeakerSystemMathModel::AppendXYZRotation(vtkTransform *t, const double *degrees)
{
    // One rotation about one axis, from the quaternion of X first, then Y, then Z.
    const double halfRadians = 0.017453292519943295 * 0.5;
    const double a = degrees[0] * halfRadians;
    const double b = degrees[1] * halfRadians;
    const double c = degrees[2] * halfRadians;
    const double qx[4] = {std::cos(a), std::sin(a), 0.0, 0.0};
    const double qy[4] = {std::cos(b), 0.0, std::sin(b), 0.0};
    const double qz[4] = {std::cos(c), 0.0, 0.0, std::sin(c)};
    double zy[4], q[4];
    quaternionProduct(qz, qy, zy);
    quaternionProduct(zy, qx, q);
    const double n = std::sqrt(q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    if (n != 0.0) {
        const double angle = 2.0 * std::atan2(n, q[0]) * 57.29577951308232;
        t->RotateWXYZ(angle, q[1] / n, q[2] / n, q[3] / n);
    }
}

void QelSpeakerSystemMathModel::CalculateWorldTransform()
{
    sysTransform->Identity();
    sysTransform->Translate(position);
    AppendXYZRotation(sysTransform, rotation);
    sysTransform->Update();
}

void QelSpeakerSystemMathModel::AddSpeaker(QelSpeakerMathModel *speaker)
{
    speakers.append(speaker);
}

void QelSpeakerSystemMathModel::RemoveSpeakerAt(int index)
{
    speakers.removeAt(index);
}

QelSpeakerMathModel *QelSpeakerSystemMathModel::GetSpeakerMathModel(unsigned long index) const
{
    return index < GetNumberOfSpeakers() ? speakers.at(static_cast<int>(index)) : nullptr;
}

void QelSpeakerSystemMathModel::ApplySplayAngle(unsigned long index, double angle)
{
    if (QelSpeakerMathModel *speaker = GetSpeakerMathModel(index))
        speaker->SetSplayAngle(angle);
}

bool QelSpeakerSystemMathModel::HasRole(const QString &model, const char *role)
{
    return QelProductDefinition::BuiltIn().HasRole(model, QLatin1String(role));
}

void QelSpeakerSystemMathModel::AppendMove(vtkTransform *t, const double *p, double sign)
{
    t->Translate(sign * p[0], sign * p[1], sign * p[2]);
}

double QelSpeakerSystemMathModel::UnitScale() const
{
    // Model millimetres to scene metres.
    return QelUnitManager::GetUnitFactor(0, 2, QEL_UNIT_DISTANCE);
}

void QelSpeakerSystemMathModel::AppendFlownLink(vtkTransform *t, unsigned long i, bool &belowTransition) const
{
    const QelSpeakerMathModel *s = speakers.at(static_cast<int>(i));
    AppendHang(t, i, belowTransition);
    belowTransition = false;
    if (HasRole(s->modelName, "dataJointedModel")) {
        const LoudSpeakerData *data = QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(s->modelName);
        if (data) {
            const double nextSplay = speakers.at(static_cast<int>(i) + 1)->splayAngle;
            AppendMove(t, nextSplay < -6.0 ? data->lrpDdfRp2 : data->lrpDdfRp1, 1.0);
        }
    } else {
        AppendMove(t, s->refPoint, 1.0);
    }
    if (HasRole(s->modelName, "transitionFrame"))
        belowTransition = true;
}

void QelSpeakerSystemMathModel::AppendHang(vtkTransform *t, unsigned long j, bool belowTransition) const
{
    const QelSpeakerMathModel *s = speakers.at(static_cast<int>(j));
    t->RotateY(-s->splayAngle);
    // Below a transition frame the cabinet hinges on its second point earlier.
    const double threshold = belowTransition ? -5.0 : -10.0;
    AppendMove(t, s->splayAngle < threshold ? s->rotPoint2 : s->rotPoint1, -1.0);
}

void QelSpeakerSystemMathModel::AppendFlownSystemChain(vtkTransform *t, unsigned long j) const
{
    const double f = UnitScale();
    t->Scale(f, f, f);
    bool belowTransition = false;
    for (unsigned long i = 0; i < j; ++i)
        AppendFlownLink(t, i, belowTransition);
    AppendHang(t, j, belowTransition);
}

void QelSpeakerSystemMathModel::StartWorld(vtkTransform *t) const
{
    t->PreMultiply();
    t->Identity();
    t->Concatenate(sysTransform->GetMatrix());
    const double f = UnitScale();
    t->Scale(f, f, f);
}

bool QelSpeakerSystemMathModel::RearFacingFlags(const QStringList &models, QList<bool> &flags)
{
    const QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    if (!project)
        return false;
    return project->GetRearModelList(models, flags);
}

bool QelSpeakerSystemMathModel::RearFacingFlags(QList<bool> &flags) const
{
    QStringList models;
    for (const QelSpeakerMathModel *s : speakers)
        models.append(s->modelName);
    return RearFacingFlags(models, flags);
}

void QelSpeakerSystemMathModel::AppendFacingTurn(vtkTransform *t, bool rear, const QList<bool> &flags,
                                                 unsigned long i)
{
    const int k = static_cast<int>(i);
    if (!rear || k < 1 || k >= flags.size() || flags.at(k - 1) == flags.at(k))
        return;
    vtkNew<vtkTransform> turn;
    turn->RotateZ(180.0);
    t->Concatenate(turn->GetMatrix());
}

void QelSpeakerSystemMathModel::GetTransform(vtkTransform *t, CoordinateSystem cs, unsigned long index) const
{
    if (index >= GetNumberOfSpeakers())
        return;
    t->PreMultiply();
    t->Identity();
    switch (cs) {
    case CS_MODEL:
        break;
    case CS_CABINET:
        AppendHang(t, index);
        break;
    case CS_SYSTEM:
        AppendFlownSystemChain(t, index);
        break;
    case CS_WORLD: {
        StartWorld(t);
        QList<bool> flags;
        const bool rear = RearFacingFlags(flags);
        bool belowTransition = false;
        for (unsigned long i = 0; i < index; ++i) {
            AppendFacingTurn(t, rear, flags, i);
            AppendFlownLink(t, i, belowTransition);
        }
        AppendFacingTurn(t, rear, flags, index);
        AppendHang(t, index, belowTransition);
        break;
    }
    default:
        break;
    }
    t->Update();
}

void QelSpeakerSystemMathModel::TransformPoint(TransformFunction transform, unsigned long index, const double *point,
                                               double *out, CoordinateSystem cs) const
{
    if (index >= GetNumberOfSpeakers())
        return;
    vtkNew<vtkTransform> t;
    (this->*transform)(t.Get(), cs, index);
    // Homogeneous image without division: the transforms are affine.
    const double in[4] = {point[0], point[1], point[2], 1.0};
    double image[4];
    t->GetMatrix()->MultiplyPoint(in, image);
    out[0] = image[0];
    out[1] = image[1];
    out[2] = image[2];
}

void QelSpeakerSystemMathModel::TransformField(TransformFunction transform, unsigned long index, PointField field,
                                               double *out, CoordinateSystem cs) const
{
    if (const QelSpeakerMathModel *s = GetSpeakerMathModel(index))
        TransformPoint(transform, index, s->*field, out, cs);
}

void QelSpeakerSystemMathModel::GetSpeakerRP1(unsigned long index, double *out, CoordinateSystem cs) const
{
    TransformField(&QelSpeakerSystemMathModel::GetTransform, index, &QelSpeakerMathModel::rotPoint1, out, cs);
}

void QelSpeakerSystemMathModel::GetSpeakerRP2(unsigned long index, double *out, CoordinateSystem cs) const
{
    TransformField(&QelSpeakerSystemMathModel::GetTransform, index, &QelSpeakerMathModel::rotPoint2, out, cs);
}

void QelSpeakerSystemMathModel::GetSpeakerFOL(unsigned long index, double *out, CoordinateSystem cs) const
{
    TransformField(&QelSpeakerSystemMathModel::GetTransform, index, &QelSpeakerMathModel::fol, out, cs);
}

void QelSpeakerSystemMathModel::GetSpeakerROL(unsigned long index, double *out, CoordinateSystem cs) const
{
    TransformField(&QelSpeakerSystemMathModel::GetTransform, index, &QelSpeakerMathModel::rol, out, cs);
}

void QelSpeakerSystemMathModel::GetSpeakerRefPoint(unsigned long index, double *out, CoordinateSystem cs) const
{
    TransformField(&QelSpeakerSystemMathModel::GetTransform, index, &QelSpeakerMathModel::refPoint, out, cs);
}

void QelSpeakerSystemMathModel::GetSpeakerGC(unsigned long index, double *out, CoordinateSystem cs) const
{
    const QelSpeakerMathModel *s = GetSpeakerMathModel(index);
    if (!s)
        return;
    const double centre[3] = {(s->fol[0] + s->rol[0]) * 0.5, (s->fol[1] + s->rol[1]) * 0.5,
                              (s->fol[2] + s->rol[2]) * 0.5};
    TransformPoint(&QelSpeakerSystemMathModel::GetTransform, index, centre, out, cs);
}

void QelSpeakerSystemMathModel::GetTransformedPoint(double *in, double *out, CoordinateSystem cs,
                                                    unsigned long index) const
{
    TransformPoint(&QelSpeakerSystemMathModel::GetTransform, index, in, out, cs);
}

double QelSpeakerSystemMathModel::GetTotalAngleRotated(int n) const
{
    const unsigned long last = static_cast<unsigned int>(n);
    if (last >= GetNumberOfSpeakers())
        return 0.0;
    double total = 0.0;
    for (unsigned long i = 0; i <= last; ++i)
        total += speakers.at(static_cast<int>(i))->splayAngle;
    return total;
}

int QelSpeakerSystemMathModel::GetNumberOfIntermediateGrids() const
{
    int count = 0;
    for (const QelSpeakerMathModel *s : speakers)
        count += HasRole(s->modelName, "transitionFrame") ? 1 : 0;
    return count;
}

void QelSpeakerSystemMathModel::SystemAxes(double *origin, double *x, double *y, double *z) const
{
    vtkMatrix4x4 *m = sysTransform->GetMatrix();
    const double o[4] = {0.0, 0.0, 0.0, 1.0};
    double image[4];
    m->MultiplyPoint(o, image);
    for (int i = 0; i < 3; ++i)
        origin[i] = image[i];
    double *axes[3] = {x, y, z};
    for (int a = 0; a < 3; ++a) {
        double unit[4] = {0.0, 0.0, 0.0, 1.0};
        unit[a] = 1.0;
        m->MultiplyPoint(unit, image);
        for (int i = 0; i < 3; ++i)
            axes[a][i] = image[i] - origin[i];
        const double length = std::sqrt(dot(axes[a], axes[a]));
        if (length != 0.0)
            for (int i = 0; i < 3; ++i)
                axes[a][i] /= length;
    }
}

void QelSpeakerSystemMathModel::GetSpeakerPlaneOfInterest(vtkPlane *plane) const
{
    double o[3], x[3], y[3], z[3];
    SystemAxes(o, x, y, z);
    plane->SetOrigin(o);
    plane->SetNormal(y);
}

void QelSpeakerSystemMathModel::GetPerpendicularPlaneOfSpeakerInRightX(vtkPlane *plane) const
{
    double o[3], x[3], y[3], z[3];
    SystemAxes(o, x, y, z);
    plane->SetOrigin(o);
    plane->SetNormal(x);
}

void QelSpeakerSystemMathModel::ProjectPointOnSpeakerPlane(double *p, double *out) const
{
    double o[3], x[3], y[3], z[3];
    SystemAxes(o, x, y, z);
    const double d[3] = {p[0] - o[0], p[1] - o[1], p[2] - o[2]};
    const double along = dot(d, y);
    const double projected[3] = {p[0] - along * y[0], p[1] - along * y[1], p[2] - along * y[2]};
    // Dot products with the projected point itself, not with its offset from
    // the plane origin: callers compare these values between points of one system.
    out[0] = dot(projected, x);
    out[1] = dot(projected, z);
}
