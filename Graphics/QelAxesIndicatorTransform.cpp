// The handle's turn and transform: the rotation arithmetic (axis and angle,
// quaternions, Euler angles), the handle's transform, scale and pivot as the
// picked object's change, and a turn about one axis. Its parts, colours and
// renderers are QelAxesIndicator.cpp's; its events QelAxesIndicatorEvents.cpp's.
#include "Graphics/QelAxesIndicator.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelPrimitiveProperties.h"

#include <vtkActor.h>
#include <vtkCommand.h>
#include <vtkDataSet.h>
#include <vtkLinearTransform.h>
#include <vtkMapper.h>
#include <vtkMath.h>
#include <vtkNew.h>
#include <vtkProp3D.h>
#include <vtkTransform.h>

#include <cmath>

namespace {

void QuaternionFromAxisAngle(const double *axis, double angleDeg, double *q)
{
    const double n = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    if (n == 0.0) {
        q[0] = 1.0;
        q[1] = q[2] = q[3] = 0.0;
        return;
    }
    const double half = vtkMath::RadiansFromDegrees(angleDeg) * 0.5;
    const double s = std::sin(half) / n;
    q[0] = std::cos(half);
    q[1] = axis[0] * s;
    q[2] = axis[1] * s;
    q[3] = axis[2] * s;
}

void AxisAngleFromQuaternion(const double *q, double &angleDeg, double *axis)
{
    const double len = std::sqrt(q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    if (len == 0.0) {
        axis[0] = axis[1] = axis[2] = 0.0;
        angleDeg = 0.0;
        return;
    }
    for (int i = 0; i < 3; ++i)
        axis[i] = q[i + 1] / len;
    angleDeg = vtkMath::DegreesFromRadians(2.0 * std::atan2(len, q[0]));
}

} // namespace

void ConvertAxisAngleToEuler(double *axis, double angle, double *euler)
{
    double q[4];
    QuaternionFromAxisAngle(axis, angle, q);
    const double w = q[0], qx = q[1], qy = q[2], qz = q[3];
    euler[0] = vtkMath::DegreesFromRadians(std::atan2(2.0 * (w * qx + qy * qz), 1.0 - 2.0 * (qx * qx + qy * qy)));
    const double sinPitch = 2.0 * (w * qy - qz * qx);
    if (std::fabs(sinPitch) >= 1.0)
        euler[1] = std::copysign(90.0, sinPitch);
    else
        euler[1] = vtkMath::DegreesFromRadians(std::asin(sinPitch));
    euler[2] = vtkMath::DegreesFromRadians(std::atan2(2.0 * (w * qz + qx * qy), 1.0 - 2.0 * (qy * qy + qz * qz)));
}

void TransformToEuler(vtkTransform *t, double euler[3])
{
    double wxyz[4];
    t->GetOrientationWXYZ(wxyz);
    double axis[3] = {wxyz[1], wxyz[2], wxyz[3]};
    if (vtkMath::Norm(axis) != 0.0)
        vtkMath::Normalize(axis);
    ConvertAxisAngleToEuler(axis, wxyz[0], euler);
}

void ConvertEulerToQuaternion(double *euler, double *quaternion)
{
    const double hx = vtkMath::RadiansFromDegrees(euler[0]) * 0.5;
    const double hy = vtkMath::RadiansFromDegrees(euler[1]) * 0.5;
    const double hz = vtkMath::RadiansFromDegrees(euler[2]) * 0.5;
    const double cx = std::cos(hx), sx = std::sin(hx);
    const double cy = std::cos(hy), sy = std::sin(hy);
    const double cz = std::cos(hz), sz = std::sin(hz);
    quaternion[0] = cx * cy * cz + sx * sy * sz;
    quaternion[1] = sx * cy * cz - cx * sy * sz;
    quaternion[2] = cx * sy * cz + sx * cy * sz;
    quaternion[3] = cx * cy * sz - sx * sy * cz;
}

void QelAxesIndicator::ApplyTransform()
{
    if (!geometryInitialised)
        return;
    ComputeObjectSize();
    PlaceParts(scale, true);
    CalculateRelativeTransform();
}

void QelAxesIndicator::ScaleObject(double *s)
{
    if (!geometryInitialised || !s)
        return;
    BuildParts();
    ComputeObjectSize();
    PlaceParts(s, false);
    vtkActor *parts[4] = {xShaftActor, yShaftActor, zShaftActor, centreActor};
    for (vtkActor *a : parts)
        a->SetScale(s);
}

void QelAxesIndicator::CalculateRelativeTransform()
{
    transform->Identity();
    transform->Translate(position);
    transform->RotateWXYZ(rotationAngle, rotationAxis);
    transform->Scale(scaleFactors);
    transform->Translate(-(pivot[0] - objectCentre[0]), -(pivot[1] - objectCentre[1]), -(pivot[2] - objectCentre[2]));
    transform->Translate(-objectCentre[0], -objectCentre[1], -objectCentre[2]);
}

void QelAxesIndicator::SetTransform(vtkTransform *t)
{
    if (!t)
        return;
    t->TransformPoint(pivot, position);
    t->GetScale(scaleFactors);
    for (int i = 0; i < 3; ++i)
        previousScaleFactors[i] = scaleFactors[i];
    double wxyz[4];
    t->GetOrientationWXYZ(wxyz);
    rotationAngle = wxyz[0];
    for (int i = 0; i < 3; ++i)
        rotationAxis[i] = wxyz[i + 1];

    vtkNew<vtkTransform> rotation;
    rotation->RotateWXYZ(rotationAngle, rotationAxis);
    const double units[3][3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
    for (int i = 0; i < 3; ++i) {
        rotation->TransformVector(units[i], axisDirections[i]);
        axisDirections[i][3] = 1.0;
    }

    QuaternionFromAxisAngle(rotationAxis, rotationAngle, orientation);
    AxisAngleFromQuaternion(orientation, rotationAngle, rotationAxis);
    ApplyTransform();
    Refresh();
}

void QelAxesIndicator::SetPivot(double *newPosition, double *newPivot)
{
    if (!newPosition || !newPivot)
        return;
    for (int i = 0; i < 3; ++i) {
        position[i] = newPosition[i];
        pivot[i] = newPivot[i];
    }
    auto *actor = QelActor::SafeDownCast(Prop3D);
    QelObject *owner = actor ? actor->GetOwner() : nullptr;
    if (owner) {
        double *ref = owner->GetReferencePoint(false);
        for (int i = 0; i < 3; ++i)
            ref[i] = newPivot[i];
    }
    ApplyTransform();
    if (owner && owner->GetPrimitiveType() == QEL_SYSTEM_OBJECT) {
        dataChanged = true;
        actor->SetUserTransform(transform);
        if (auto *main = QelActor::SafeDownCast(owner->GetActor())) {
            if (main->GetAxisIndicator())
                main->GetAxisIndicator()->SetTransform(transform);
            main->SetTransform(transform);
        }
        owner->UpdatePropertiesWithTransform();
    } else {
        InvokeEvent(vtkCommand::InteractionEvent, nullptr);
    }
    dataChanged = false;
}

void QelAxesIndicator::SetPivotDefaultValue()
{
    pivot[0] = pivot[1] = pivot[2] = 0.0;
}

void QelAxesIndicator::ResetReferencePoint()
{
    if (Prop3D) {
        const double *c = Prop3D->GetCenter();
        for (int i = 0; i < 3; ++i)
            position[i] = c[i];
    }
    auto *actor = QelActor::SafeDownCast(Prop3D);
    if (actor && actor->GetMapper() && actor->GetMapper()->GetInput()) {
        double c[3];
        actor->GetMapper()->GetInput()->GetCenter(c);
        if (QelObject *owner = actor->GetOwner()) {
            double *ref = owner->GetReferencePoint(false);
            for (int i = 0; i < 3; ++i)
                ref[i] = c[i];
        }
        for (int i = 0; i < 3; ++i) {
            objectCentre[i] = c[i];
            pivot[i] = c[i];
        }
        actor->ResetRefPointId();
    }
    ApplyTransform();
    InvokeEvent(vtkCommand::InteractionEvent, nullptr);
}

void QelAxesIndicator::RotateAboutAxis(double angle, double *axis)
{
    if (!axis)
        return;
    vtkNew<vtkTransform> turn;
    turn->RotateWXYZ(angle, axis);
    for (auto &direction : axisDirections) {
        double v[3] = {direction[0], direction[1], direction[2]};
        turn->TransformVector(v, v);
        direction[0] = v[0];
        direction[1] = v[1];
        direction[2] = v[2];
    }
    double r[4];
    QuaternionFromAxisAngle(axis, angle, r);
    // r (x) q: the new turn on the left.
    const double *q = orientation;
    const double product[4] = {r[0] * q[0] - r[1] * q[1] - r[2] * q[2] - r[3] * q[3],
                               r[0] * q[1] + r[1] * q[0] + r[2] * q[3] - r[3] * q[2],
                               r[0] * q[2] - r[1] * q[3] + r[2] * q[0] + r[3] * q[1],
                               r[0] * q[3] + r[1] * q[2] - r[2] * q[1] + r[3] * q[0]};
    for (int i = 0; i < 4; ++i)
        orientation[i] = product[i];
    AxisAngleFromQuaternion(orientation, rotationAngle, rotationAxis);
    auto *actor = QelActor::SafeDownCast(Prop3D);
    QelObject *owner = actor ? actor->GetOwner() : nullptr;
    if (owner && owner->GetPrimitiveProperties() && selectedAxis >= 0 && selectedAxis <= 2) {
        QelPrimitiveProperties *properties = owner->GetPrimitiveProperties();
        const float value = static_cast<float>(eulerRotation[selectedAxis]);
        if (selectedAxis == 0)
            properties->setRotX(value);
        else if (selectedAxis == 1)
            properties->setRotY(value);
        else
            properties->setRotZ(value);
    }
    ApplyTransform();
    ScaleByView();
    Refresh();
}
