// A group of scene objects moved, rotated and scaled as one: kind 19 for venue
// objects (one OpenCASCADE compound of the members' shapes and its outline
// mesh), kind 25 for loudspeaker systems and microphones (the members' meshes
// appended). While grouped, the group carries its members' listening-surface
// settings as its own faces and hands them back, with its placement baked
// into each member, when it is broken up for good; a temporary break opens
// the group for editing in place and a later MakeAssembly gathers the
// members again.
//
// Ownership: the members belong to their layers and are never deleted here;
// the group owns its mesh, its append filter, its reference shape and (through
// view list 1) its actor. GUI thread only: UpdateIndependentObjects writes the
// members' world positions, so the prediction calls it before its worker starts.
#pragma once

#include "Graphics/QelObject.h"

#include <QList>
#include <QStringList>

#include <vector>

class vtkAppendFilter;
class vtkTransform;

class QelObjectAssembly : public QelObject
{
public:
    // kind is QEL_GROUPED_OBJECT or QEL_GROUPED_SYSTEM_OBJECT.
    explicit QelObjectAssembly(QEL_OBJECT_TYPE kind);
    // Sets the outside slot given to SetReference to null.
    ~QelObjectAssembly() override;

    // ---- Slots of the scene object (QelObjectAssemblyViews.cpp).
    // A new poly data (the caller's) of the group mesh under the actor's
    // placement; null without a mesh. The flag is not used.
    vtkDataSet *GetData(const bool &flag) override;
    vtkDataSet *GetDataAsItIs() override;
    bool Initialize() override { return true; }
    // Builds the actor of view 1 and, unless preview, its duplicates for
    // views 2 to 4, once; nothing is listed unless all were made.
    void Update(std::vector<vtkRenderWindowInteractor *> interactors, bool preview) override;
    // Fills a group that has no mesh yet with a copy of a poly data or an
    // unstructured grid; anything else is ignored.
    void SetInput(vtkDataSet *input) override;
    vtkActor *GetActor() override;
    vtkDataSet *GetCloneData() override;
    void ToggleAppearance(const QEL_ACTOR_REPRESENTATION &r) override;
    // The data mapper on the group mesh; the surface mapper on the faces of
    // the group's shape meshed (only when it has one).
    void UpdateMappers() override;
    // The shape from the reference shape (taken the first time) under the
    // transform: translated, turned about the axis through the position and
    // scaled about it by the x factor alone. Failures change nothing.
    void UpdateOCCShape() override;
    // A duplicate of the group's actor (the caller's), bound to interactor and
    // given t for its handle when both are given; null before Update.
    QelActor *GetDuplicateActor(vtkRenderWindowInteractor *interactor, vtkTransform *t);

    // ---- Members.
    // Replaces the members and builds the group.
    void AddObjects(const QList<QelObject *> &objects);
    // Replaces the members only.
    void AssignObjects(const QList<QelObject *> &objects) { members = objects; }
    // Rebuilds mesh, shape, face settings and centre from the members;
    // members invisible at this moment leave the group for good.
    void MakeAssembly();
    // Makes the group's listening surfaces from the gathered face settings.
    void UpdateListeningSurfaceForGroupedObject();
    // Hands the group's face settings back to the members and shows them;
    // unless temporary, also the group's placement, and the group is emptied.
    void BreakAssembly(bool temporary);
    // Gives each member's loudspeakers their grouped world positions.
    void UpdateIndependentObjects();
    // Whether objects of the kind are groups (19 or 25).
    static bool IsGroupKind(QEL_OBJECT_TYPE kind);
    // The group behind an object of a group kind, else null.
    static QelObjectAssembly *FromObject(QelObject *object);
    QList<QelObject *> GetIndependentObjects() const { return members; }
    // Ids of the venue members, nested groups flattened; systems give none.
    QStringList GetIndependetObjectsID();
    void ClearIndependetObjectsID() { independentObjectIds.clear(); }
    int GetNumberOfActorsGrouped() const { return members.size(); }
    // Whether the last member that decides it (a system object, or a venue
    // group) holds a system object; kind-25 members are not asked.
    bool HasSystemObject() const;
    // As HasSystemObject, but a microphone does not count.
    bool HasLoudSpeaker() const;
    // True while no member is a system object: callers compute faces only
    // for such groups.
    bool ContainsSystemObject() const { return holdsNoSystemObject; }
    void SetContainsSystemObject(const bool &noSystemObject) { holdsNoSystemObject = noSystemObject; }
    void SetReference(QelObjectAssembly **slot) { reference = slot; }

    // The eight per-face lists, in the order they are gathered and handed on.
    const std::vector<int> &GetFacePredictionStates() const { return facePredictionStates; }
    const std::vector<int> &GetFaceThroughStates() const { return faceThroughStates; }
    const std::vector<int> &GetFaceReflectiveProperties() const { return faceReflectiveProperties; }
    const std::vector<double> &GetFaceListeningSurfaceOffsets() const { return faceListeningSurfaceOffsets; }
    const std::vector<int> &GetFacePredictionPartialValues() const { return facePredictionPartialValues; }
    const std::vector<int> &GetFaceThroughPartialValues() const { return faceThroughPartialValues; }
    const std::vector<int> &GetFaceReflectivePartialValues() const { return faceReflectivePartialValues; }
    const std::vector<double> &GetFaceOpacityValues() const { return faceOpacityValues; }
    // The group's shape before its placement; null until UpdateOCCShape ran.
    const TopoDS_Shape *GetReferenceShape() const { return referenceShape; }
    // The group's placement into out: the actor's user transform, else (a
    // group never rendered) the object's own transform. The prediction places
    // the members' cabinets with it, as UpdateIndependentObjects places their
    // positions.
    void GroupPlacement(vtkTransform *out);

private:
    // The walk of HasSystemObject; loudspeakersOnly leaves microphones out.
    bool LastDecidingMember(bool loudspeakersOnly) const;
    QelActor *Primary() const;
    void ClearFaceLists();
    // Appends the eight values of every face of object to the lists.
    void AppendFaceSettings(QelObject *object);
    // The group's placement followed by the member's own, into out.
    void MemberPlacement(QelObject *member, vtkTransform *out);
    // Bakes the group's placement into member and writes its rotations into
    // its property record and, for a loudspeaker system, its anchor.
    void BakePlacement(QelObject *member);
    // The data mapper and the first actor of each view on the group mesh.
    void RebindMesh();

    QList<QelObject *> members;
    vtkDataSet *groupMesh = nullptr;
    QelActor *groupActor = nullptr;
    vtkAppendFilter *appendFilter = nullptr;
    QelObjectAssembly **reference = nullptr;
    bool holdsNoSystemObject = true;
    std::vector<int> facePredictionStates;
    std::vector<int> faceThroughStates;
    std::vector<int> faceReflectiveProperties;
    std::vector<double> faceListeningSurfaceOffsets;
    std::vector<int> facePredictionPartialValues;
    std::vector<int> faceThroughPartialValues;
    std::vector<int> faceReflectivePartialValues;
    std::vector<double> faceOpacityValues;
    TopoDS_Shape *referenceShape = nullptr;
    QStringList independentObjectIds;
};
