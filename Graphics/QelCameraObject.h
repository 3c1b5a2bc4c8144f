// The marker of a saved camera in the model views: a grey, half-transparent
// square pyramid at the camera position, opening towards the point the camera
// looks at, one actor per model view (all sharing one property and transform,
// so a highlight shows in every view). Made by the view manager, owned by its
// viewport; the renderer must have taken the actors out of the views before
// it is deleted. GUI thread only.
#pragma once

#include <QList>
#include <QQuaternion>
#include <QString>
#include <QVector3D>

class QelActor;
class vtkActor;

class QelCameraObject
{
public:
    explicit QelCameraObject(const QString &cameraId);
    // Deletes every actor of the list.
    ~QelCameraObject();
    QelCameraObject(const QelCameraObject &) = delete;
    QelCameraObject &operator=(const QelCameraObject &) = delete;

    // Builds the marker (first call) or rebuilds the same four actors.
    void SetupGeometry(const QVector3D &position, const QVector3D &focalPoint, float fieldOfVision,
                       float nearPlane, float farPlane);
    // Red and more opaque while on.
    void Highlight(bool on);
    void ShowCamera(const bool &visible);

    QList<vtkActor *> GetCameraActorList() const { return cameraActors; }
    QString GetCameraId() const { return cameraId; }
    QVector3D GetCameraPosition() const { return cameraPosition; }
    QVector3D GetFocalPoint() const { return focalPoint; }
    QVector3D GetUpVector() const { return upVector; }
    float GetFieldOfVision() const { return fieldOfVision; }
    float GetNearPlane() const { return nearPlane; }
    float GetFarPlane() const { return farPlane; }
    // Store the value only; the marker is not rebuilt.
    void SetCameraPosition(const QVector3D &value) { cameraPosition = value; }
    void SetFocalPoint(const QVector3D &value) { focalPoint = value; }
    void SetUpVector(const QVector3D &value) { upVector = value; }
    void SetFieldOfVision(float value) { fieldOfVision = value; }
    void SetNearPlane(float value) { nearPlane = value; }
    void SetFarPlane(float value) { farPlane = value; }

private:
    QList<vtkActor *> cameraActors;
    float fieldOfVision = 45.0f;
    float nearPlane = 1.0f;
    float farPlane = 1000.0f;
    QVector3D upVector;
    QVector3D cameraPosition;
    QVector3D focalPoint;
    QQuaternion orientation;
    QelActor *markerActor = nullptr;
    QString cameraId;
};
