// The VTK actor through which a scene object is shown in one model view. It
// knows its owner object, carries the object's identity, owns the
// move/rotate/scale handle with its three observers and the object's name
// label. The owner object keeps one per view in its actor lists.
#pragma once

#include <QString>

#include <vtkOpenGLActor.h>

class QelObject;
class QelAxesIndicator;
class QelActorCallback;
class QelActorStartInteractionCallback;
class QelActorEndInteractionCallback;
class vtkActor2D;
class vtkPointSetToLabelHierarchy;
class vtkPoints;
class vtkRenderWindowInteractor;
class vtkStringArray;
class vtkTransform;

class QelActor : public vtkOpenGLActor
{
public:
    static QelActor *New();
    vtkTypeMacro(QelActor, vtkOpenGLActor);

    // Tears the handle and its observers down, then releases this reference.
    void Delete() override;

    // Creates handle, observers and name label once.
    virtual void Update(vtkRenderWindowInteractor *interactor, bool preview);
    virtual QelActorCallback *GetmyCallback() { return myCallback; }
    virtual void SetmyCallback(QelActorCallback *callback);
    virtual void SetTransform(vtkTransform *t);
    virtual vtkTransform *GetTransform() { return Transform; }
    virtual void SetPicked(int picked);
    virtual int GetPicked() { return gripper; }

    // A new actor (the caller's) on a new mapper that shares this actor's
    // data or pipeline, colour mode, scalar range, lookup table and property.
    QelActor *GetDuplicate();

    void SetInteractor(vtkRenderWindowInteractor *interactor);
    void SetGripper(const int &g);
    void SetLocked(const bool &locked) { isLocked = locked; }
    bool IsLocked() const { return isLocked; }
    void SetRotatable(const bool &v) { isRotatable = v; }
    bool IsRotatable() const { return isRotatable; }
    void SetTranslatable(const bool &v) { isTranslatable = v; }
    bool IsTranslatable() const { return isTranslatable; }
    void SetScalable(const bool &v) { isScalable = v; }
    bool IsScalable() const { return isScalable; }
    void SetIsHightlightable(const bool &v) { isHighlightable = v; }
    bool IsHighlightable() const { return isHighlightable; }

    void SetActorID(const QString &id) { actorId = id; }
    QString GetActorID() const { return actorId; }
    void SetName(const QString &name) { actorName = name; }
    QString GetName() const { return actorName; }
    // Centre, beam, centre-of-gravity and cross lines: drawn in their own
    // colours and left out of the owner's extent.
    bool IsLineActor() const;
    void SetOwner(QelObject *owner) { ownerObject = owner; }
    QelObject *GetOwner() const { return ownerObject; }
    void SetUserData(void *data) { userData = data; }
    void *GetUserData() const { return userData; }

    vtkActor2D *GetNameActor() const { return nameActor; }
    QelAxesIndicator *GetAxisIndicator() const { return axisIndicator; }

    void ToggleVisibility(const bool &visible);
    // Makes data point id (the data's centre for a negative id) the owner's reference point.
    void SetRefPointId(long long id);
    void ResetRefPointId() { refPointId = -1; }
    long long GetRefPointId() const { return refPointId; }
    void SetTransformToAxisIndicator(vtkTransform *t);
    void UpdateNamePosition(vtkTransform *t);
    void UpdateNameActor(bool setColour, bool darkLabel);

protected:
    QelActor();
    ~QelActor() override;

private:
    QelActor(const QelActor &) = delete;
    void operator=(const QelActor &) = delete;

    void BuildNameLabel();
    void ReleaseHandle();
    // The height the owner's label is raised by above the venue point world
    // so that it shares no spot with another label; asked of the layer once
    // per owner (by whichever of its views' labels is placed first) and kept.
    double NameRaiseAt(const double *world);

    bool isRotatable = true;
    bool isTranslatable = true;
    bool isScalable = true;
    bool isLocked = false;
    bool isHighlightable = true;
    int gripper = 0;
    // The label's base in the owner's own frame, carried into the venue by
    // the owner's transform.
    double nameLabelBase[3] = {0.0, 0.0, 0.0};
    // A preview's label takes no spot; the others take one when first placed.
    bool nameSpotWanted = false;
    bool nameSpotTaken = false;
    double nameRaise = 0.0;
    QString actorId;
    QString actorName;
    vtkTransform *Transform = nullptr;
    // The name label: its pipeline is made when it is first drawn.
    vtkActor2D *nameActor = nullptr;
    long long refPointId = -1;
    QelActorCallback *myCallback = nullptr;
    QelActorEndInteractionCallback *endInteractionCallback = nullptr;
    QelActorStartInteractionCallback *startInteractionCallback = nullptr;
    QelAxesIndicator *axisIndicator = nullptr;
    QelObject *ownerObject = nullptr;
    void *userData = nullptr;
};
