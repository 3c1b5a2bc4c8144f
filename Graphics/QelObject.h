// The abstract scene object: the base of every venue primitive, modified
// object, group, drawing and loudspeaker system. Holds identity, name, kind,
// layer, placement, the editable property record, the OpenCASCADE shape, the
// render actors of the four model views with their name labels, and the
// visibility, lock, highlight, colour, scale and mirror rules. Owned by its
// layer; lives on the GUI thread. The meshing and prediction workers read the
// atomic flags below while the GUI thread may write them.
#pragma once

#include "Graphics/QelColour.h"
#include "Graphics/QelObjectTypes.h"
#include "Processor/QelBeamControlSettings.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector3D>

#include <vtkSmartPointer.h>

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QelActor;
class QelLayer;
class QelProject;
class QelCrossLineMarker;
class QelLSFaceRecord;
class LoudSpeakerData;
class QelSpeakerSystemMathModel;
class QelSystemLoudSpeakerArray;
struct QelFrontRearCenter;
struct QelListeningSurfaceSnapshot;
class QelPrimitiveProperties;
class TopoDS_Shape;
class vtkActor;
class vtkCellArray;
class vtkDataSet;
class vtkDataSetMapper;
class vtkIdList;
class vtkMatrix4x4;
class vtkPoints;
class vtkPolyData;
class vtkProp;
class vtkRenderWindowInteractor;
class vtkTransform;
struct LSIntersectionData;

// How far a loudspeaker system's centre-of-gravity line reaches
// ("COGExtentionSetting" of the project file).
enum QelCOGExtension : int {
    QEL_COG_EXTENSION_NONE = 0,
    QEL_COG_EXTENSION_UP = 1,   // from the COG to the top of the venue grid
    QEL_COG_EXTENSION_DOWN = 2, // from the COG to the bottom of the venue grid
    QEL_COG_EXTENSION_BOTH = 3  // bottom to top, through the COG
};

// Orthogonal projection of point onto the plane through origin with the
// given unit normal.
void ProjectOnPlane(const double *origin, const double *normal, const double *point, double *out);

class QelObject
{
public:
    QelObject();
    virtual ~QelObject();

    QelObject(const QelObject &) = delete;
    QelObject &operator=(const QelObject &) = delete;

    // Virtual operations, in the order every kind shares.
    virtual vtkDataSet *GetData(const bool &flag) = 0;
    virtual vtkDataSet *GetDataAsItIs() { return nullptr; }
    virtual vtkDataSet *GetUntransformedData() { return nullptr; }
    virtual void CalculateCenterAndSideReferencePoints() {}
    virtual void SetVisible(const bool &visible);
    virtual void Lock(const bool &locked);
    virtual bool Initialize() = 0;
    virtual void Update(std::vector<vtkRenderWindowInteractor *> interactors, bool preview) = 0;
    virtual void SetInput(vtkDataSet *input) {}
    virtual vtkActor *GetActor() { return nullptr; }
    virtual QelObject *GetClone(bool keepNewIdentity) { return nullptr; }
    virtual vtkDataSet *GetCloneData() { return nullptr; }
    // Whether GetData(false) gives poly data and, if so, its polygon count
    // in count (CalculateFaces); a kind that knows both without the copy
    // answers so, with whatever else GetData(false) would have done.
    virtual bool WorldPolygonCount(int &count);
    virtual void ToggleDXFLayer(const bool &, const bool &, const std::string &, const bool &) {}
    virtual void ToggleSKPLayer(const bool &, const bool &, const std::string &, const bool &) {}
    // Auto-splay of a flown system (QelObjectAutoSplay.cpp): each element's
    // splay and the array's tilt from the cuts of the prediction planes,
    // highest first, and the user's choices for them; false only when there
    // is nothing to work on.
    virtual bool CalculateAutosplayAngles(std::vector<LSIntersectionData> &records, QString modelName);
    virtual void ShowCenterLine(const bool &) {}
    virtual void ShowBaseMarker(const bool &) {}
    virtual void ShowFOLMarker(const bool &) {}
    virtual void ShowROLMarker(const bool &) {}
    virtual void ShowCOGMarker(const bool &) {}
    virtual void ShowCOGLine(const bool &) {}
    virtual void SetLayerCenterlineVisibility(const bool &) {}
    virtual void SetLayerBaseMarkerVisibility(const bool &) {}
    virtual void SetLayerFOLMarkerVisibility(const bool &) {}
    virtual void SetLayerROLMarkerVisibility(const bool &) {}
    virtual void SetLayerCOGMarkerVisibility(const bool &) {}
    virtual void SetLayerCOGLineVisibility(const bool &) {}
    virtual void UpdateSystemArrayWithProperties() {}
    // The placement a transform gave the object written to its system
    // record: world is the pivot's position in doubles (the property record
    // holds it only as floats). Objects without a record keep it here.
    virtual void UpdateSystemArrayWithPlacement(const double *world) { (void)world; UpdateSystemArrayWithProperties(); }
    virtual void UpdateMicWithProperties() {}
    virtual void GetScaleInTransform(vtkTransform *t);
    virtual void UpdatePropertiesWithTransform();
    virtual void GetScaleFromTransform();
    virtual bool GetBounds(double *bounds) { return true; }
    virtual bool IsClosedSurface() { return false; }
    virtual void ToggleAppearance(const QEL_ACTOR_REPRESENTATION &) {}
    virtual void UpdateMappers() {}
    virtual void UpdateOCCShape() {}
    virtual bool BuildOCCShape(TopoDS_Shape &) { return false; }
    virtual bool IsPlanarSurface();

    // Identity and name.
    QString GetObjectGUID() const { return objectId; }
    void SetObjectID(const QString &id);
    QString GetName() const;
    void SetName(QString newName);

    // Kind and property records.
    QEL_OBJECT_TYPE GetPrimitiveType() const { return objectType; }
    void SetPrimitiveType(const QEL_OBJECT_TYPE &type) { objectType = type; }
    QelPrimitiveProperties *GetPrimitiveProperties() const { return primitiveProperties; }
    QelPrimitiveProperties *GetReferenceProperties() const { return referenceProperties; }
    void SetPrimitiveProperties(QelPrimitiveProperties *props);
    void SetCenterPosition(const QVector3D &centre);
    QVector3D GetCenterPosition() const { return centerPosition; }
    void SetRotation(double x, double y, double z);
    // Dimensions from the panels in the current distance unit: depth, width,
    // height, radius, width2 (ellipse: width and depth at 5 and 6).
    void SetPrimitives(double *values, QEL_OBJECT_TYPE kind);
    // Places the object as its record says; false (and nothing applied) when
    // the placement leaves the venue limits or there is no record.
    bool ApplyPrimitiveProperties(const bool &updateProperties, bool testOnly);
    bool ArePropertiesValid();
    void TransformOCCShape(QelPrimitiveProperties *props);

    // Placement.
    vtkTransform *GetTransform();
    void SetTransform(vtkTransform *t, const bool &updateProperties);
    void SetReferencePoint(double *point);
    // fromGizmo false: the stored point (callers may write through it);
    // true: a new array of three the caller deletes with delete[].
    double *GetReferencePoint(const bool &fromGizmo);
    static void GetTransformedPoint(vtkMatrix4x4 *matrix, const double *in, double *out);

    // Mirror copies. The data-based copy: a new object of the kind built from
    // the reflected geometry (reflect) or the plain one, not on a layer.
    QelObject *GetMirrorObject(QEL_Mirror_Axis axis, bool reflect);
    // The project copy: a duplicate made by the active project (on the
    // source's layer) with its record mirrored (and, with mirrorRotations,
    // its rotations) and applied; null without a project or a copy.
    virtual QelObject *GetMirrorObject(QEL_Mirror_Axis axis, bool mirrorRotations,
                                       const QEL_ACTOR_REPRESENTATION &representation);
    void ApplyMirrorTransform(QelObject *target, QEL_Mirror_Axis axis, bool mirrorRotations);

    // Geometry.
    void SetShape(const TopoDS_Shape *s);
    TopoDS_Shape *GetShape() const { return shape; }
    void CalculateBoundingBox(double *bounds);
    int GetNoOfTriangles() const { return noOfTriangles; }
    void SetNoOfTriangles(int n) { noOfTriangles = n; }

    // Layer and colour.
    void SetLayer(QelLayer *l);
    QelLayer *GetLayer() const { return layer; }
    void SetLayerColourFlag(const bool &flag);
    bool GetLayerColourFlag() const { return layerColourFlag; }
    QelColour GetColour() const { return colour; }
    void SetColour(const QelColour &c) { colour = c; }

    // Actors.
    void UpdateActorProperty(std::vector<vtkActor *> &list, QEL_ACTOR_PROPERTY property, bool flag, float value);
    void UpdateAllActors(QEL_ACTOR_PROPERTY property, bool flag, float value);
    void Highlight(const bool &highlight, const bool &marked);
    void RescaleAxisIndicator(float value);
    void ClearActorList();
    void SetShowNames(const bool &show);
    bool GetShowNames() const { return showNames; }
    void RefreshNameActor(bool setColour, bool darkLabel);
    void UpdateTextActors();
    void UpdateNameActors(vtkTransform *t);
    void ValidateNamePosition(double *position);
    std::vector<vtkActor *> GetViewPort1ActorList() const { return viewPort1Actors; }
    std::vector<vtkActor *> GetViewPort2ActorList() const { return viewPort2Actors; }
    std::vector<vtkActor *> GetViewPort3ActorList() const { return viewPort3Actors; }
    std::vector<vtkActor *> GetViewPort4ActorList() const { return viewPort4Actors; }
    std::vector<vtkProp *> GetTextActorList() const { return textActors; }

    // Representation.
    void SetRepresentation(const QEL_ACTOR_REPRESENTATION &r) { representation = r; }
    QEL_ACTOR_REPRESENTATION GetRepresentation() const { return representation; }
    void ToggleRepresentation(const QEL_ACTOR_REPRESENTATION &r, const bool &byAppearance);

    // Flags.
    bool IsRendered() const { return isRendered; }
    void SetRendered(bool rendered) { isRendered = rendered; }
    bool IsInteractive() const { return isInteractive; }
    bool IsVisible() const { return isVisible; }
    bool IsClone() const { return isClone; }
    void SetIsClone(bool clone) { isClone = clone; }
    bool getIs2D() const { return is2D; }
    void setIs2D(bool v) { is2D = v; }
    bool getIsOffset() const { return isOffset; }
    void setIsOffset(bool v) { isOffset = v; }
    bool IsGrouped() const { return isGrouped; }
    void SetIsGrouped(bool v) { isGrouped = v; }
    bool IsHidden() const { return isHidden; }
    void SetIsHidden(bool v) { isHidden = v; }
    bool IsMirrored() const { return isMirrored; }
    bool IsBeingDuplicated() const { return isBeingDuplicated; }
    void SetIsBeingDuplicated(bool v) { isBeingDuplicated = v; }
    bool IsInClipboard() const { return inClipboard; }
    void SetInClipboard(bool v) { inClipboard = v; }
    bool IsIndividual() const { return isIndividual; }
    void SetIsIndividual(bool v) { isIndividual = v; }
    bool IsLoudspeakerObject() const { return isLoudspeaker; }
    // A steered column of the KOL family.
    bool getIsKOL() const { return isKOL; }
    bool GetIsMeshed() const { return isMeshed; }
    void SetIsMeshed(bool v) { isMeshed = v; }
    bool getBeingMeshed() const { return beingMeshed; }
    void setBeingMeshed(bool v) { beingMeshed = v; }
    bool getIsDeleted() const { return isDeleted; }
    void setIsDeleted(bool v) { isDeleted = v; }
    bool getIsObjPropChanged() const { return objPropChanged; }
    void setIsObjPropChanged(bool v) { objPropChanged = v; }
    QString GetMeshPath() const { return meshPath; }
    void SetConversionFactor(double f) { conversionFactor = f; }
    double GetConversionFactor() const { return conversionFactor; }
    int GetConstraint() const { return constraint; }
    bool GetRearModelAvailabilty() const { return rearModelAvailable; }
    void SetRearModelAvailabilty(bool v) { rearModelAvailable = v; }

    // Loudspeaker-system switches read by the loudspeaker kinds.
    QEL_SPEAKER_TYPE getSpeakerType() const { return speakerType; }
    void setSpeakerType(QEL_SPEAKER_TYPE t) { speakerType = t; }
    void SetSpeakerAnchorPoint(double *p);
    const double *GetSpeakerAnchorPoint() const { return speakerAnchorPoint; }
    // Whether the speaker anchor point is the model's plain reference point
    // for the anchor's point number, without the kind's corrections.
    bool GetSpeakerAnchorIsPlainReference() const { return speakerAnchorIsPlainReference; }
    void SetSpeakerAnchorIsPlainReference(bool plain) { speakerAnchorIsPlainReference = plain; }
    void setMLVApoints(double x, double y, double z);
    // A drawing placed as a multilevel visual aid, and its number of faces.
    bool getIsMultiLevelVA() const { return isMultiLevelVA; }
    void setIsMultiLevelVA(bool v) { isMultiLevelVA = v; }
    int getMlvaFaceCount() const { return mlvaFaceCount; }
    void setMlvaFaceCount(int count) { mlvaFaceCount = count; }
    QList<double> getMLVAidPoints() const { return mlvAidPoints; }

    // ---- Cabinet positions of a loudspeaker system.
    // The cabinets' points in their own frames; nothing is recomputed.
    void SetSpeakerPosition(QList<QVector3D> &positions);
    // Takes the records over (records of the old list that the new one does
    // not hold are deleted), then recomputes the world positions.
    void SetSpeakerFaceData(const QList<QelFrontRearCenter *> &records);
    // The records stay the object's.
    QList<QelFrontRearCenter *> GetSpeakerFaceData() const { return faceDataList; }
    // Rebuilds the world positions; t (may be null) replaces the object's own
    // transform, as a group does for its members.
    void UpdateSpeakerPositions(vtkTransform *t);
    void UpdatePSSpeakerPositions(vtkTransform *t);
    QList<QVector3D> GetSpeakerWorldPositions() const { return speakerWorldPositions; }
    // World positions of the cabinets fed by a processor output, in element
    // order, one query per kind of system; grids and frames are left out
    // except for single loudspeakers and KOL columns.
    QList<QVector3D> GetSpeakerPosition() const;
    QList<QVector3D> GetGradientSpeakerPosition() const;
    QList<QVector3D> GetGSSpeakerPosition() const;
    QList<QVector3D> GetPSSpeakerPosition() const;
    QList<QVector3D> GetNPSSpeakerPosition() const;
    QList<QVector3D> GetIndividualSpeakerPosition() const;
    QList<QVector3D> GetKolSpeakerPosition() const;
    // World transform of cabinet index (by record order; point-source kinds
    // by element index) into t; nothing happens for a null t or a bad index.
    void GetAccessoryPointTransform(int index, vtkTransform *t);
    void GetPSAccessoryPointTransform(int elementIndex, vtkTransform *t);

    // ---- Centre lines: one dashed line per cabinet whose switch is on, from
    // its front along its axis, 200 m long or cut at the first through surface.
    // One entry per cabinet: object name + " - " + the face hit; empty for a
    // cabinet without a line. Empty when the project hides centre lines.
    QStringList UpdateCenteralLines();
    void UpdateCenterLineColour();
    // The object's colour when set, else grey.
    void SetCenterLineColour(const bool &useObjectColour);
    // World start and end of one cabinet's line from the cabinet model;
    // nothing changes for an index without a record.
    void GetStartEndOfCenterLineInWorld(int index, double *start, double *end);
    // Cabinet index's line in the world, uncut: front point f, unit aim d and
    // far end; false (logged) for an index without a record or no model.
    bool CenterLineInWorld(int index, double *f, double *d, double *far) const;
    // Only the front point of that line: no ray test.
    bool CenterLineFrontInWorld(int index, double *start) const;
    vtkPolyData *GetCenterLinePolyData() const;

    // ---- Rigging markers: front- and rear-of-line at the first cabinet, the
    // base under the lowest cabinet, the centre of gravity and its vertical
    // line to the venue grid's top (zMin + zHeight) and/or bottom (metres).
    void UpdateSpeakerMarkers(double zMin, double zHeight, QelCOGExtension extension, int anchorPoint);
    // Centre of gravity in millimetres relative to the system's position.
    void SetCOGPosition(const double *p);
    const double *GetCOGPosition() const { return cogPosition; }
    QelCrossLineMarker *GetFOLMarker() const { return folMarker; }
    QelCrossLineMarker *GetROLMarker() const { return rolMarker; }
    QelCrossLineMarker *GetCOGMarker() const { return cogMarker; }
    QelCrossLineMarker *GetBaseMarker() const { return baseMarker; }
    vtkPolyData *GetCogLinePolyData() const;

    // ---- Column-array beams: a steered column shows, per beam, a line at the
    // beam's angle and two edge lines at the angle -/+ half its spread, read
    // from the processor that carries the column's name.
    // Fresh beam geometry; the actor lists are emptied, not deleted.
    void InitializeBeamObject();
    // Nothing changes without an active project, without a processor of that
    // name, or for a processor that is not a column-array type.
    void CalculateBeamSpread(QString processorName);
    void UpdateBeamSpreadFor32(std::vector<double> angles, std::vector<double> spreads);
    void UpdateBeamSpreadFor64(std::vector<double> angles, std::vector<double> spreads, QEL_BEAM_TYPE beamType);
    void UpdateBeamSpreadFor96(std::vector<double> angles, std::vector<double> spreads, QEL_BEAM_TYPE beamType);
    // The column's centre line (start, end) and the beams' pivot, in the
    // object's frame, as homogeneous points; the caller zeroes all three.
    void getCenterLineDataForBeam(double *start, double *end, double *centre);
    // object transform . translate(point / 1000) . translate(-centre) .
    // rotate(angle about y) . translate(centre); the caller owns the result.
    vtkTransform *CalculateBeamLineTransformation(double *point, double angle, double *centre);
    // Appends the object's transform to every beam actor's user transform.
    void UpdateBeamSpreadTransformation();

    // The active project's record of this system, from the map of its
    // loudspeaker kind (columns by their flag) under its name; null when
    // there is none. A group asks it of its members.
    QelSystemLoudSpeakerArray *ActiveProjectSystemRecord() const;

    bool getCabinetTransformsInWorld() const { return cabinetTransformsInWorld; }
    void setCabinetTransformsInWorld(bool inWorld) { cabinetTransformsInWorld = inWorld; }
    // The cabinet geometry model; the object owns it (a new one replaces and
    // deletes the old).
    QelSpeakerSystemMathModel *GetMathModel() const { return mathModel; }
    void SetMathModel(QelSpeakerSystemMathModel *model);

    // ---- The drawn system following its cabinet model (QelObjectCabinetModel.cpp).
    // Rebuilds the drawn mesh from each element's mesh in the system frame,
    // writes every element's world transform into its face-data record (the
    // caller sets cabinetTransformsInWorld) and places the handle.
    void ApplyMathModelOnRealSystem();
    // The anchor point placed by the first record's transform (and the
    // object's own when asked); false, out untouched, without records.
    bool GetSpeakerSystemGridOrigin(double *out, bool applyObjectTransform);
    // Whether the active project's record of this system is anchored at the
    // rear reference point of its first element.
    bool IsLSRearReferenced() const;
    // World offset from the anchor to the rear of the first element, and in
    // depthOffset the element's depth in metres, negated; zeros unless the
    // system is rear-referenced and its first model has physical data.
    std::array<double, 3> GetRearPosition(double &depthOffset);

    // ---- Auto-splay (QelObjectAutoSplay.cpp).
    // Per element, the splays its rigging allows, in the cabinet model's sign
    // and flattest first (0, -0.5, -1, ...); the project fills them.
    void SetAllowedSplayLists(const QList<QList<double>> &lists);
    QList<QList<double>> GetAllowedSplayLists() const { return allowedSplayLists; }
    // Splays the aimed elements firstElement to endElement - 1 towards
    // aimPoint (local frame); stores and returns the accumulated angle.
    double CalculateAimingFactor(int firstElement, int endElement, vtkMatrix4x4 *toLocal, double *aimPoint,
                                 QString modelName, LSIntersectionData record, int aimCount, double fraction,
                                 double &accumulated);
    // Splays one element of the evenly covering part of a group; may move
    // aimPoint along the listening line, clear or set checkSegment and, for a
    // frame, extend lastElement.
    void CalculateAutoSplayRotation(int element, float listeningAngle, double *farPoint, double *nearPoint,
                                    double *aimPoint, double *direction, int firstSplayElement, int groupStart,
                                    LSIntersectionData record, int aimCount, bool &checkSegment,
                                    vtkMatrix4x4 *toLocal, int &lastElement, double &accumulated);
    // Moves elements whose centre lines (hits, one per element) end on
    // another plane to the next record; readjust when two or more moved.
    void CheckIfCenterLinesToBeReadjusted(QStringList hits, std::vector<LSIntersectionData> records,
                                          bool &readjust, std::vector<LSIntersectionData> &readjusted);
    // The nearest allowed angle (the flatter one of a tie, the steeper one
    // with preferNext); beyond either end of the list that end; an empty
    // list leaves result as it was.
    static void AssignAngleFromList(const double &angle, const QList<double> &allowed, double &result,
                                    bool preferNext);
    // Where a1 x + b1 y + c1 = 0 meets a2 x + b2 y + c2 = 0, in single
    // precision; parallel lines give infinite or undefined values.
    static bool FindIntersectionOfLines2D(float a1, float b1, float c1, float a2, float b2, float c2,
                                          float *result);
    // How many elements an aiming factor aims (rounded up) and the part of
    // the last one below the next whole number: 2.25 gives 3 and 0.25.
    static void SplitAimingFactor(double factor, int &aimCount, double &fraction);
    // The accumulated angle the aimed elements reach: a1 and a2 are the
    // directions to the aim point from the element after them and from the
    // last of them.
    static double AimingTarget(double a1, double a2, double smallest, int aimCount, double fraction, int endElement);

    // ---- Faces: the polygon cells of the object's data, numbered from 0.
    int GetNumberOfFaces() const { return static_cast<int>(facePredictionStates.size()); }
    void CalculateFaces();
    void ComputeFaceNormals();
    std::vector<float> GetNormalOfFace(int face) const;
    int GetFacePredictionState(int face) const;
    int GetFaceThroughState(int face) const;
    int GetReflectiveProperty(int face) const;
    void SetReflectiveProperty(int face, const int &value);
    int GetPredictionPartialValues(int face) const;
    void SetPredictionPartialValues(int face, int value);
    int GetThroughPartialValues(int face) const;
    void SetThroughPartialValues(int face, int value);
    int GetReflectivePartialValues(int face) const;
    void SetReflectivePartialValues(int face, int value);
    double GetFaceListeningSurfaceOpacityValue(int face) const;
    void SetFaceListeningSurfaceOpacityValue(int face, double value);
    // Qt check state over all faces: 0 unchecked, 1 partially, 2 checked.
    int GetMainSwitchFromFaces(const bool &through) const;
    bool ContainsPrediction() const;
    bool ContainsThroughSurface() const;
    void GetFirstListeningSurfaceName(QString &name, int &face);
    void GetNextListeningSurfaceName(QString &name, int &face, bool &atEnd);
    QString GetListeningSurfaceName(const int &face) const;
    bool ChangeListeningSurfaceName(const QString &oldName, const QString &newName);
    // The filled surface of one face: meshed from the shape when the object
    // has one, else the polygon pointIds of points triangulated.
    void CalculateObjectFaceActorData(int pointCount, vtkPoints *points, int face, vtkIdList *pointIds,
                                      vtkPolyData *output);
    vtkPolyData *CalculateReflectiveListeningSurface(int face);
    bool CheckObjectFaceIsCurvedSurface(int face);

    // ---- Listening and through surfaces.
    void CalculateListeningSurface(double offset, int face, const bool &through, bool refresh, const bool &show);
    void SetFaceAsListeningSurface(int face, int state, double offset, bool apply, const bool &show);
    void SetAsThrough(int face, int state, bool apply, const bool &show);
    void SetFaceAsListeningSurfaceforAllFaces(const std::vector<int> &predictionStates,
                                              const std::vector<int> &throughStates,
                                              const std::vector<int> &reflectiveStates,
                                              const std::vector<int> &predictionPartials,
                                              const std::vector<int> &throughPartials,
                                              const std::vector<int> &reflectivePartials,
                                              const std::vector<double> &opacities, int first, int end,
                                              std::vector<double> offsets, bool create);
    void CreateListeningSurfaceforFaces(std::vector<double> offsets, int first, int end);
    bool SetOffsetForListeningSurface(int face, double offset);
    double GetLSOffsetForFace(int face) const;
    // The offset the face table's master field shows for the whole object (metres): the common
    // offset of the faces, or 0 when they differ. The faces keep their own offsets.
    double GetListeningSurfaceOffset() const { return listeningSurfaceOffset; }
    void SetListeningSurfaceOffset(double offset) { listeningSurfaceOffset = offset; }
    bool isOffsetWithinBounds(const int &face);
    vtkTransform *GetListeningSurfaceTransform(const int &face) const;
    QelActor *GetListeningSurface(int face, const bool &through) const;
    QelActor *GetListeningSurfaceByName(const QString &name) const;
    // The face's actor of that kind in model view 0 to 3, or null.
    QelActor *GetListeningSurfaceInView(int face, const bool &through, int view) const;
    void AddListeningSurface(int face, const bool &through);
    void RemoveListeningSurface(int face, const bool &through);
    void DeleteListeningSurface(int face, const bool &through, bool refresh);
    void ClearListeningSurface();
    void UpdateAllListeningSurfaceActors(bool through, QEL_LS_OPERATION operation, int face, bool release);
    void ToggleListeningAndThroughSurfaceVisibility(const bool &visible);
    void SetMainPredictionSwitch(const bool &on);
    bool GetMainPredictionSwitch() const { return mainPredictionSwitch; }
    void SetMainThroughSwitch(const bool &on);
    bool GetMainThroughSwitch() const { return mainThroughSwitch; }
    void UpdateLSTransform(vtkTransform *t);
    void RemoveListeningAndTroughSurfaceActors();
    void CreateTemporaryHighlightedSurface(int face, QelActor *actor);
    // Copies, on the GUI thread, what a worker needs of every listening
    // surface and reflecting face; the worker then reads only the copies.
    std::vector<QelListeningSurfaceSnapshot> TakeListeningSurfaceSnapshot() const;

protected:
    // The factor that takes a reference dimension to the current one; 1 when
    // the reference is 0, so a flat kind keeps its scale on that axis.
    static double ScaleRatio(float current, float reference);
    // For kinds whose filled surface is a separate triangulation: draws the
    // primary actor (nothing when null) as a lit surface through the surface
    // mapper, or as an unlit wireframe through the data mapper, and makes the
    // first actor of views 2 to 4 draw the same mesh the same way.
    void ShowWithSurfaceOrDataMapper(QelActor *primary, const QEL_ACTOR_REPRESENTATION &r);
    // A group that holds a system object: such groups have no faces.
    bool IsGroupHoldingSystems();
    // A copy of source (geometry copied, no mesh) into out; false, out
    // untouched, when the geometry kernel fails (logged).
    bool CopyShape(const TopoDS_Shape &source, TopoDS_Shape &out) const;
    // The object's shape becomes reference translated by t's position,
    // turned by its orientation about the axis through that position and
    // scaled about it by the x factor alone; false, shape untouched, for a
    // transform without a defined rotation or scale, or a kernel failure
    // (logged under className).
    bool PlaceReferenceShape(const TopoDS_Shape &reference, vtkTransform *t, const QString &className);
    // The scale of the object's transform, for writing dimensions back into
    // the record; false when there is no record, reference or transform.
    bool ScaleOfTransform(double *scale);

    using SurfaceActorMap = std::map<int, QelActor *>;
    // The four per-view maps of one kind of surface.
    SurfaceActorMap *SurfaceMaps(bool through, int view);
    const SurfaceActorMap *SurfaceMaps(bool through, int view) const;
    void AddListeningSurfaceToRenderer(SurfaceActorMap &map, int face, QEL_LS_OPERATION operation, bool release,
                                       int view);
    // The filled surface of a face from the object's clone data; null
    // without poly data with point normals or without that polygon.
    vtkPolyData *BuildFaceSurface(int face);
    // Identity for an object with a shape, else a copy of the object's
    // transform; then lifted by direction x offset in the object's frame.
    void SurfacePlacement(vtkTransform *out, const double *direction, double offset);
    bool HasShape() const;

    // The pivot of an object whose actor has no handle: the centre of its
    // untransformed data (the handle's own choice), else its centre position.
    void DefaultPivot(double *pivot);
    // Gives the object fresh default current and reference records of kind,
    // each typed kind (the records held before are released).
    void UseDefaultRecords(QEL_OBJECT_TYPE kind);
    // Whether points, in order and closed, bound a planar face as the
    // geometry kernel builds it with its default tolerances.
    static bool IsPlanarOutline(vtkPoints *points);
    // Identity, then the given transform (else the object's own) unless the
    // records already hold world placements, then record's own transform.
    void CabinetWorldTransform(const QelFrontRearCenter *record, vtkTransform *given, vtkTransform *out);
    // One pass of auto-splay over the records, from the top element down.
    void RunAutoSplayPass(std::vector<LSIntersectionData> &records, vtkMatrix4x4 *toLocal, const QString &modelName);
    // An element's reference point (GetSpeakerGC) in the local frame.
    void AutoSplayReferencePoint(int element, vtkMatrix4x4 *toLocal, double *local) const;
    // Clamps value into the element's bounds, snaps it to its allowed list,
    // stores it as its splay and returns it.
    double SnapToElement(int element, double value) const;
    void SetAutoSplayBounds(int element, const LSIntersectionData &record);
    // Shared walk of the position queries over one project map.
    QList<QVector3D> LinkedSpeakerPositions(QMap<QString, QelSystemLoudSpeakerArray *> QelProject::*map,
                                            bool leaveOutGrids) const;

    // The column's centre line and pivot as getCenterLineDataForBeam gives them.
    struct BeamLine {
        double start[4] = {0.0, 0.0, 0.0, 0.0};
        double end[4] = {0.0, 0.0, 0.0, 0.0};
        double centre[4] = {0.0, 0.0, 0.0, 0.0};
    };
    // Draws beam n (1 or 2) of a column along line at the model's points
    // centre, lower and upper edge (millimetres) with its angle and spread
    // (degrees); trace logs each step.
    void DrawBeam(int beam, const BeamLine &line, const double *centrePoint, const double *lowerEdge, const double *upperEdge, double angle,
                  double spread, bool trace);
    // A single loudspeaker that is a steered column.
    bool IsKolColumn() const { return speakerType == QEL_SPEAKER_SINGLE && getIsKOL(); }
    // Makes whichever beam poly data does not exist yet (all of it when fresh).
    void MakeBeamGeometry(bool fresh);
    // The beams of a 64- or 96-driver column in the layout; an empty face-data
    // list is logged at emptyLevel.
    void DrawColumnBeams(int columnSize, QEL_BEAM_TYPE beamType, const std::vector<double> &angles,
                         const std::vector<double> &spreads, int emptyLevel);
    // Visibility of the second beam's centre line and edges.
    void ShowSecondBeam(bool visible);

    // Deletes the actors of one list (each from its first element) and empties it.
    static void DeleteActors(std::vector<vtkActor *> &list);
    // Shows or hides every actor of the list.
    static void SetListVisibility(const std::vector<vtkActor *> &list, bool visible);
    // A position marker's own actor (the one its owner adds to the views) and
    // its followers, shown or hidden together; null does nothing.
    static void ShowMarker(QelCrossLineMarker *marker, bool visible);

    // ---- The actors of the four views (QelObjectActors.cpp), shared by the
    // kinds that draw one actor per view.
    // candidate, the kind's own actor, while it heads view list 1 or is being
    // set up by RenderInViews; else null (ClearActorList released it).
    QelActor *PrimaryIfHeading(QelActor *candidate) const;
    // The common part of Update: a new actor in primary, owned by this object,
    // dressed (mapper and appearance) by dress, in the layer colour and with
    // this object's id, attached to the first interactor (previewOnly as its
    // single-view flag) and given handleTransform (when not null) for its
    // handle; unless previewOnly, a duplicate for each of views 2 to 4,
    // attached to that view's interactor when there is one. Only when all are
    // built do they join the view lists and is the object marked rendered;
    // then ApplyPrimitiveProperties(true) places them. Whatever throws undoes
    // it all (no list keeps an actor, the actors are released, primary is
    // null, the object is not rendered) and is thrown on, so that a retry
    // starts clean.
    void RenderInViews(QelActor *&primary, std::vector<vtkRenderWindowInteractor *> interactors, bool previewOnly,
                       vtkTransform *handleTransform, const std::function<void(QelActor *)> &dress);
    // Update of a kind whose clone mark hands the placement to the new
    // handles (the venue primitives, free drawings): RenderInViews with a
    // copy of the object transform when the object is marked as cloned (the
    // mark is consumed), else identity. Does nothing once rendered. Failures
    // are logged as "Exception during update: " and the text, or as
    // "Exception occured in <className>::Update ".
    void RenderWithClonePlacement(QelActor *&primary, const std::vector<vtkRenderWindowInteractor *> &interactors,
                                  bool previewOnly, const char *className,
                                  const std::function<void(QelActor *)> &dress);
    // Lit surface or unlit wireframe drawing of one actor.
    static void SetSurfaceLook(vtkActor *actor, bool surface);
    // Appends the snapping points of mesh after its vertices, which no cell
    // uses: with chainMidpoints and no polygon cell, the midpoint of each
    // consecutive pair of its points; the midpoint of every edge of every
    // polygon cell (closing edge last); the centre of the mesh's bounds as
    // they were before; with faceCentres the centre of every polygon. Point
    // arrays are padded to the new count. Traced at debug level with
    // beginTag and endTag; a failure is logged after errorText.
    static void AppendSnapPoints(vtkPolyData *mesh, const QString &beginTag, const QString &endTag,
                                 const QString &errorText, bool faceCentres, bool chainMidpoints);
    // Gives every point array one tuple per point (after points were
    // appended), so that drawing never reads past their end; the snapping
    // points carry an upward normal.
    static void PadPointArrays(vtkPolyData *mesh);
    // A duplicate of actor (null for null), attached to interactor with its
    // single-view flag false when there is one, and given t for its handle
    // when t is not null. The caller owns it.
    static QelActor *DuplicateForView(QelActor *actor, vtkRenderWindowInteractor *interactor, vtkTransform *t);
    // A new poly data of the data set d under transform t (identity when null).
    static vtkPolyData *TransformedCopy(vtkDataSet *d, vtkTransform *t);
    // The physical data of the model of element index of a cabinet model, or
    // null (no model, index out of range, unknown model).
    static const LoudSpeakerData *ElementData(const QelSpeakerSystemMathModel *model, int index);

    std::vector<double> beamSpreads;
    std::vector<double> beamSpreadAngles;
    QList<double> mlvAidPoints;
    bool isMultiLevelVA = false;
    int mlvaFaceCount = 0;
    QList<QelFrontRearCenter *> faceDataList;
    QList<QVector3D> speakerPositions;
    QList<QVector3D> speakerWorldPositions;
    QelSpeakerSystemMathModel *mathModel = nullptr;
    QList<QList<double>> allowedSplayLists;
    // Readjustments under way, to bound their repetition.
    int autoSplayReadjustments = 0;
    // Owned; made by the loudspeaker-system object.
    QelCrossLineMarker *folMarker = nullptr;
    QelCrossLineMarker *rolMarker = nullptr;
    QelCrossLineMarker *cogMarker = nullptr;
    QelCrossLineMarker *baseMarker = nullptr;
    QelPrimitiveProperties *primitiveProperties = nullptr;
    double cogPosition[3] = {0.0, 0.0, 0.0};
    double speakerAnchorPoint[3] = {0.0, 0.0, 0.0};
    bool speakerAnchorIsPlainReference = false;
    bool isLoudspeaker = true;
    // A steered column of the KOL family (a single loudspeaker, kind 4): its
    // beams replace its centre line. Set by the system object.
    bool isKOL = false;
    std::atomic<bool> isIndividual{false};
    QEL_SPEAKER_TYPE speakerType = QEL_SPEAKER_FLOWN;
    bool cabinetTransformsInWorld = false;
    bool isRendered = false;
    bool isInteractive = false;
    bool isVisible = true;
    bool isBeingDuplicated = false;
    bool layerCenterLineVisible = true;
    bool showCenterLine = false;
    bool showFOLMarker = false;
    bool showROLMarker = false;
    bool showBaseMarker = false;
    bool showCOGMarker = false;
    bool showCOGLine = false;
    bool layerColourFlag = true;
    bool isClone = false;
    bool is2D = false;
    bool isOffset = false;
    bool isGrouped = false;
    bool isHidden = false;
    std::atomic<bool> inClipboard{false};
    bool mainPredictionSwitch = false;
    bool mainThroughSwitch = true;
    double listeningSurfaceOffset = 0.0;
    bool showNames = false;
    bool isMirrored = false;
    QString meshPath;
    std::atomic<bool> isMeshed{false};
    std::atomic<bool> beingMeshed{false};
    std::atomic<bool> isDeleted{false};
    std::atomic<bool> objPropChanged{false};
    double conversionFactor = 1.0;
    double referencePoint[3] = {0.0, 0.0, 0.0};
    QString objectId;
    std::string name;
    QVector3D centerPosition;
    vtkSmartPointer<vtkPolyData> centerLinePolyData;
    vtkSmartPointer<vtkCellArray> centerLineCells;
    vtkSmartPointer<vtkPoints> centerLinePoints;
    // Column-array beams: null until InitializeBeamObject.
    vtkSmartPointer<vtkPolyData> beam1CenterLinePolyData;
    vtkSmartPointer<vtkPoints> beam1CenterLinePoints;
    vtkSmartPointer<vtkCellArray> beam1CenterLineCells;
    vtkSmartPointer<vtkPolyData> beamEdge1PolyData;
    vtkSmartPointer<vtkPolyData> beamEdge2PolyData;
    vtkSmartPointer<vtkPolyData> beam2CenterLinePolyData;
    vtkSmartPointer<vtkPoints> beam2CenterLinePoints;
    vtkSmartPointer<vtkCellArray> beam2CenterLineCells;
    vtkSmartPointer<vtkPolyData> beamEdge3PolyData;
    vtkSmartPointer<vtkPolyData> beamEdge4PolyData;
    vtkTransform *transform = nullptr;
    vtkSmartPointer<vtkPolyData> cogLinePolyData;
    vtkSmartPointer<vtkCellArray> cogLineCells;
    vtkSmartPointer<vtkPoints> cogLinePoints;
    vtkDataSetMapper *dataMapper = nullptr;
    vtkDataSetMapper *surfaceMapper = nullptr;
    vtkPoints *objectPoints = nullptr;
    std::vector<vtkActor *> viewPort1Actors;
    std::vector<vtkActor *> viewPort2Actors;
    std::vector<vtkActor *> viewPort3Actors;
    std::vector<vtkActor *> viewPort4Actors;
    std::vector<vtkProp *> textActors;
    QelColour colour;
    int constraint = QEL_SCALE_FREE;
    QEL_ACTOR_REPRESENTATION representation = QEL_WIREFRAME;
    QEL_OBJECT_TYPE objectType = QEL_UNSPECIFIED_OBJECT;
    QelLayer *layer = nullptr;
    std::vector<vtkActor *> centerLineActors;
    std::vector<vtkActor *> cogLineActors;
    // One actor per view each, owned; made by the system object.
    std::vector<vtkActor *> beamCenterLine1Actor;
    std::vector<vtkActor *> beamCenterLine2Actor;
    std::vector<vtkActor *> beamEdge1Actor;
    std::vector<vtkActor *> beamEdge2Actor;
    std::vector<vtkActor *> beamEdge3Actor;
    std::vector<vtkActor *> beamEdge4Actor;
    QelPrimitiveProperties *referenceProperties = nullptr;
    TopoDS_Shape *shape = nullptr;
    int noOfTriangles = 0;
    bool rearModelAvailable = false;

private:
    // Set while RenderInViews sets up a primary actor not yet in view list 1.
    bool settingUpActors = false;
    std::vector<int> facePredictionStates;
    std::vector<int> faceThroughStates;
    std::vector<int> faceReflectiveProperties;
    std::vector<int> facePredictionPartialValues;
    std::vector<int> faceThroughPartialValues;
    std::vector<int> faceReflectivePartialValues;
    std::vector<double> faceOpacityValues;
    std::map<QString, int> faceNames;
    std::map<QString, int>::iterator faceNameCursor;
    std::map<int, QelLSFaceRecord *> predictionSurfaceRecords;
    std::map<int, QelLSFaceRecord *> throughSurfaceRecords;
    std::map<int, std::vector<float>> faceNormals;
    SurfaceActorMap predictionSurfaceActors1;
    SurfaceActorMap predictionSurfaceActors2;
    SurfaceActorMap predictionSurfaceActors3;
    SurfaceActorMap predictionSurfaceActors4;
    SurfaceActorMap throughSurfaceActors1;
    SurfaceActorMap throughSurfaceActors2;
    SurfaceActorMap throughSurfaceActors3;
    SurfaceActorMap throughSurfaceActors4;
};
