#include "Graphics/QelCameraObject.h"

#include "Graphics/QelActor.h"

#include <vtkCellArray.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkTransform.h>

#include <cmath>

namespace {
// Below this length a cross product gives no usable direction.
constexpr float kParallelTolerance = 1.01e-5f;
constexpr int kViewCount = 4;
}

QelCameraObject::QelCameraObject(const QString &id)
    : cameraId(id)
{
}

QelCameraObject::~QelCameraObject()
{
    for (vtkActor *actor : qAsConst(cameraActors))
        actor->Delete();
    cameraActors.clear();
}

void QelCameraObject::SetupGeometry(const QVector3D &position, const QVector3D &focal, float vision, float nearP,
                                    float farP)
{
    cameraPosition = position;
    focalPoint = focal;
    fieldOfVision = vision;
    nearPlane = nearP;
    farPlane = farP;
    upVector = QVector3D(0.0f, 0.0f, 1.0f);

    // A square across the axis (+y), half-diagonal 20, apex 40 behind it;
    // the corner values are those of the float rotation that first made them.
    vtkNew<vtkPoints> points;
    points->InsertNextPoint(14.142135620117188, 0.0, 14.142135620117188);
    points->InsertNextPoint(-14.142135620117188, 0.0, 14.142135620117188);
    points->InsertNextPoint(-14.142136573791504, 0.0, -14.142133712768555);
    points->InsertNextPoint(14.142132759094238, 0.0, -14.14213752746582);
    points->InsertNextPoint(0.0, -40.0, 0.0);
    vtkNew<vtkCellArray> sides;
    for (vtkIdType i = 0; i < 4; ++i) {
        const vtkIdType triangle[3] = {i, 4, (i + 1) % 4};
        sides->InsertNextCell(3, triangle);
    }
    vtkNew<vtkPolyData> shape;
    shape->SetPoints(points);
    shape->SetPolys(sides);
    vtkNew<vtkPolyDataMapper> mapper;
    mapper->SetInputData(shape);
    if (!markerActor)
        markerActor = QelActor::New();
    markerActor->SetMapper(mapper);

    const QVector3D axis(0.0f, 1.0f, 0.0f);
    const QVector3D direction = (focalPoint - cameraPosition).normalized();
    if (QVector3D::crossProduct(upVector, direction).length() < kParallelTolerance)
        upVector = QVector3D(0.0f, 1.0f, 0.0f);
    const float dot = qBound(-1.0f, QVector3D::dotProduct(axis, direction), 1.0f);
    const double angle = std::acos(dot) * 180.0 / M_PI;
    const QVector3D cross = QVector3D::crossProduct(axis, direction);
    const bool rotates = cross.length() > kParallelTolerance;
    const QVector3D rotationAxis = cross.normalized();
    if (rotates)
        orientation = QQuaternion::fromAxisAndAngle(rotationAxis, static_cast<float>(angle));
    upVector = orientation.rotatedVector(upVector);

    vtkNew<vtkTransform> transform;
    transform->Translate(cameraPosition.x(), cameraPosition.y(), cameraPosition.z());
    if (rotates)
        transform->RotateWXYZ(angle, rotationAxis.x(), rotationAxis.y(), rotationAxis.z());
    markerActor->SetUserTransform(transform);

    vtkProperty *look = markerActor->GetProperty();
    look->EdgeVisibilityOn();
    look->SetEdgeColor(0.9, 0.9, 0.0);
    look->SetLineWidth(1.0f);
    look->SetColor(0.4, 0.4, 0.4);
    look->SetOpacity(0.5);
    markerActor->SetUserData(this);

    if (cameraActors.isEmpty()) {
        cameraActors.append(markerActor);
        for (int view = 1; view < kViewCount; ++view) {
            QelActor *copy = markerActor->GetDuplicate();
            copy->SetUserData(this);
            cameraActors.append(copy);
        }
        return;
    }
    // A rebuild keeps one actor per view: the copies take the new shape.
    for (int view = 1; view < cameraActors.size(); ++view) {
        auto *copy = static_cast<QelActor *>(cameraActors.at(view));
        vtkNew<vtkPolyDataMapper> copyMapper;
        copyMapper->SetInputData(shape);
        copy->SetMapper(copyMapper);
        copy->SetUserTransform(transform);
        copy->SetProperty(look);
    }
}

void QelCameraObject::Highlight(bool on)
{
    if (!markerActor)
        return;
    vtkProperty *look = markerActor->GetProperty();
    if (on) {
        look->SetColor(0.9, 0.2, 0.2);
        look->SetOpacity(0.8);
    } else {
        look->SetColor(0.4, 0.4, 0.4);
        look->SetOpacity(0.5);
    }
}

void QelCameraObject::ShowCamera(const bool &visible)
{
    for (vtkActor *actor : qAsConst(cameraActors))
        actor->SetVisibility(visible);
}
