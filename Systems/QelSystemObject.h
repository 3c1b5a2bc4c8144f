// The scene object (kind 20) that shows one loudspeaker system or one
// microphone in the model views. It holds the system's own copy of its
// geometry, places it from the anchor record (position, roll, tilt, toe),
// writes placements made in the views back into that record, applies the
// cabinets' splays to the cabinet geometry model and builds the actors of the
// four views with the centre, beam and centre-of-gravity lines and markers.
// The loudspeaker flag decides which branch an operation takes.
//
// Ownership: owned by its layer. It owns its input geometry, its main actor
// (through view list 1), the classified edges and, once resolved, its
// inventory record and its microphone record; the project's name maps only
// refer to those records. GUI thread only.
#pragma once

#include "Graphics/QelObject.h"

#include <QString>

#include <functional>
#include <map>

class QelCabinetChain;
class QelCabinetChainResult;
class QelMicrophone;
class QelSystemLoudSpeakerArray;

// Named reference points of a cabinet's faces (0 is the geometry's centre).
enum QEL_SPEAKER_REFERENCE_POINT {
    QEL_SPEAKER_REFERENCE_POINT_CENTER = 0,
    QEL_SPEAKER_REFERENCE_POINT_TOP_Y_POS = 1,
    QEL_SPEAKER_REFERENCE_POINT_TOP_Y_NEG = 2,
    QEL_SPEAKER_REFERENCE_POINT_TOP_X_POS = 3,
    QEL_SPEAKER_REFERENCE_POINT_TOP_X_NEG = 4,
    QEL_SPEAKER_REFERENCE_POINT_BOTTOM_Y_POS = 5,
    QEL_SPEAKER_REFERENCE_POINT_BOTTOM_Y_NEG = 6,
    QEL_SPEAKER_REFERENCE_POINT_BOTTOM_X_POS = 7,
    QEL_SPEAKER_REFERENCE_POINT_BOTTOM_X_NEG = 8,
    QEL_SPEAKER_REFERENCE_POINT_FRONT_Z_POS = 9,
    QEL_SPEAKER_REFERENCE_POINT_FRONT_Z_NEG = 10,
    QEL_SPEAKER_REFERENCE_POINT_FRONT_Y_POS = 11,
    QEL_SPEAKER_REFERENCE_POINT_FRONT_Y_NEG = 12,
    QEL_SPEAKER_REFERENCE_POINT_BACK_Z_POS = 13,
    QEL_SPEAKER_REFERENCE_POINT_BACK_Z_NEG = 14,
    QEL_SPEAKER_REFERENCE_POINT_BACK_Y_POS = 15,
    QEL_SPEAKER_REFERENCE_POINT_BACK_Y_NEG = 16
};

class QelSystemObject : public QelObject
{
public:
    QelSystemObject();
    ~QelSystemObject() override;

    // The system behind a scene object of kind 20, else null (groups of
    // systems share the project's system maps with the systems themselves).
    static QelSystemObject *FromObject(QelObject *object);

    // ---- Slots of the scene object.
    // A new poly data (the caller's) of the geometry under the main actor's
    // user transform; null without geometry.
    vtkDataSet *GetData(const bool &flag) override;
    vtkDataSet *GetDataAsItIs() override { return inputData; }
    // Sizes both property records from the geometry's bounds; true always.
    bool Initialize() override;
    // Builds the actors of the views once (QelSystemObjectViews.cpp).
    void Update(std::vector<vtkRenderWindowInteractor *> interactors, bool preview) override;
    // The first poly data or unstructured grid given is deep-copied; later
    // inputs and other kinds of data are ignored.
    void SetInput(vtkDataSet *input) override;
    vtkActor *GetActor() override;
    // A new object of the same kind and transform with its own copy of the
    // geometry; with keepNewIdentity false it also takes this object's
    // identity. This object is marked as cloned.
    QelObject *GetClone(bool keepNewIdentity) override;
    vtkDataSet *GetCloneData() override;
    void ShowCenterLine(const bool &visible) override;
    void ShowBaseMarker(const bool &visible) override;
    void ShowFOLMarker(const bool &visible) override;
    void ShowROLMarker(const bool &visible) override;
    void ShowCOGMarker(const bool &visible) override;
    void ShowCOGLine(const bool &visible) override;
    void SetLayerCenterlineVisibility(const bool &visible) override;
    void SetLayerBaseMarkerVisibility(const bool &visible) override;
    void SetLayerFOLMarkerVisibility(const bool &visible) override;
    void SetLayerROLMarkerVisibility(const bool &visible) override;
    void SetLayerCOGMarkerVisibility(const bool &visible) override;
    void SetLayerCOGLineVisibility(const bool &visible) override;
    // The project's mirror copy, whose system (or microphone) then takes the
    // mirrored record and rebuilds its model.
    using QelObject::GetMirrorObject;
    QelObject *GetMirrorObject(QEL_Mirror_Axis axis, bool mirrorRotations,
                               const QEL_ACTOR_REPRESENTATION &representation) override;
    // Property record (position, rotations) into the anchor record.
    void UpdateSystemArrayWithProperties() override;
    void UpdateSystemArrayWithPlacement(const double *world) override;
    // Property record position into the microphone record.
    void UpdateMicWithProperties() override;
    // A loudspeaker or microphone always scales by 1.
    void GetScaleInTransform(vtkTransform *t) override;
    void GetScaleFromTransform() override;
    void UpdateMappers() override;

    // ---- Identity and flags.
    bool IsLoudspeaker() const { return isLoudspeaker; }
    // Set by whoever makes the object: false for a microphone.
    void SetIsLoudspeaker(bool loudspeaker) { isLoudspeaker = loudspeaker; }
    void setIsKOL(bool kol) { isKOL = kol; }

    // ---- Records. A failed lookup is not remembered; the next call searches again.
    QelSystemLoudSpeakerArray *GetLsArray();
    // Links the record (null changes nothing); the record's back link is not set.
    void ConnectToLsArray(QelSystemLoudSpeakerArray *array);
    QelMicrophone *getMicrophone();
    // Lets go of the linked inventory and microphone records, the cabinet
    // geometry model and the face records without deleting them: an object
    // refused at insertion leaves them to whoever made them.
    void ReleaseRecords();
    // Gives the record found under the object's name in the active project's
    // map of its speaker kind (columns by the column flag, microphones in the
    // microphone map) the layer identity guid; nothing without one.
    void SetRecordLayerGUID(const QString &guid);
    // Stores guid as the current layer of the record's typed anchor, told by
    // the record's class; false for a record without a typed anchor class.
    static bool StoreAnchorLayerGUID(QelSystemLoudSpeakerArray *record, const QString &guid);

    // ---- Settings to model and back.
    // Orientation from roll, tilt and toe, position from the anchor; the
    // handle's pivot lands on the anchor once an actor exists.
    void UpdateLSModelFromSettings();
    // The cabinets' splays (negated) into the cabinet model, then the drawn
    // system follows the model.
    void UpdateLSModelSplayFromSettings();
    void UpdateMicModelFromSettings();
    void UpdateCenterLinesToggle();

    // ---- Geometry rebuilds from the inventory record (QelSystemObjectRebuilds.cpp).
    // Each replaces the cabinet model, the face-data records, the accessory
    // points and the mesh, then rebinds the mappers, places the object from
    // its anchor and refreshes centre lines and cabinet positions. Callers
    // write their values into the record first; nothing happens without one.
    // A flown array (clears the cabinet-transforms-in-world flag).
    void UpdateDataWithChangeInModel();
    // A single loudspeaker or column: element 0 only; the first build resets
    // the handle's pivot.
    void UpdateDataWithChangeInModelIndividualLs();
    // A ground-stacked array.
    void UpdateDataWithChangeInModelForGS();
    // A point-source array around reference element r (the anchor's speaker
    // index on a refresh); nothing for r outside the elements.
    void UpdateDataWithChangeInModelForPS(int r);
    // An N-point-source array around reference r (the top frame as 0 when
    // there is one, else the cabinets from 0).
    void UpdateDataWithChangeInModelForNPS(int r);
    // A gradient column of element 1's subwoofer model. Given: the quantity
    // and the rear cabinets' centre-line flag as passed; otherwise read from
    // the active project's gradient array filed under the anchor's name
    // (none: the grid alone). A record with fewer than two elements changes
    // nothing (logged).
    void UpdateDataWithChangeInModelForGradient(bool given, int quantity, bool rearCenterLine);

    // ---- Reference offsets (QelSystemObjectRebuilds.cpp).
    // The stored reference point's depth vector turned by the anchor's roll,
    // tilt and toe, plus its y and z; nothing written without a record.
    void GetRearRefOffset(double *out);
    // Half the front-of-line point (anchor points 0, 15) or the rear-of-line
    // point (14, 16) of element k's record in the array's frame, z = 0;
    // (0, 0, 0) for other anchor points and for a k no record has. Nothing
    // written before the record is linked (it is not looked up here).
    void GetPsMidRefPoint(double k, double *out) const;

    // ---- Preview copies; the caller owns what these return.
    // Position, rotation and each cabinet's name, splay, grid flag and joint
    // points; null without a cabinet model.
    QelSpeakerSystemMathModel *GetMathModelForPreview() const;
    // Every face-data record with its own copy of the transform.
    QList<QelFrontRearCenter *> GetFaceDataListForPreview() const;
    // Makes this new object a preview of source (null: nothing): the display
    // switches, representation, scale constraint, creation numbers, flags,
    // property-record rotation and speaker type copied. A loudspeaker preview
    // gets a record of its own (owned, with its own anchor "Preview" at the
    // source anchor's place) that lists the source's cabinets without owning
    // them, and its speaker anchor point from the first cabinet's physical
    // data by the kind's rules. A microphone preview gets its own microphone
    // record "Preview", linked directly and kept out of the project.
    void UpdatePreviewData(QelSystemObject *source);

    // The integer that ends text (its longest tail that reads as one); 0 when none does.
    static int GetSpeakerval(const QString &text);

    // ---- Views (QelSystemObjectViews.cpp).
    // Distributes actor over the views: view 1 and target, and unless
    // preview three copies into views 2 to 4 and target.
    void AddActorToViewportList(QelActor *actor, bool preview, std::vector<vtkActor *> &target);
    // A copy of the body actor bound to interactor (when given); the caller owns it.
    QelActor *GetDuplicateActor(vtkRenderWindowInteractor *interactor);
    void UpdateAllMapperAndActors(std::vector<vtkActor *> &list);
    void SetCenterLineVisibility(const bool &visible);
    void ToggleBeamLines(const bool &visible);
    void SetCogLineVisibility(const bool &visible);

    bool GetLayerBaseMarkerVisibility() const { return layerBaseMarkerVisible; }
    bool GetLayerFOLMarkerVisibility() const { return layerFOLMarkerVisible; }
    bool GetLayerROLMarkerVisibility() const { return layerROLMarkerVisible; }
    bool GetLayerCOGMarkerVisibility() const { return layerCOGMarkerVisible; }
    bool GetLayerCOGLineVisibility() const { return layerCOGLineVisible; }
    bool GetLayerCenterLineVisibility() const { return layerCenterLineVisible; }
    bool GetShowCenterLine() const { return showCenterLine; }
    bool GetShowFOLMarker() const { return showFOLMarker; }
    bool GetShowROLMarker() const { return showROLMarker; }
    bool GetShowBaseMarker() const { return showBaseMarker; }
    bool GetShowCOGMarker() const { return showCOGMarker; }
    bool GetShowCOGLine() const { return showCOGLine; }
    std::vector<vtkActor *> GetCenterLineActorList() const { return centerLineActors; }
    std::vector<vtkActor *> GetCogLineActorList() const { return cogLineActors; }

    // ---- Reference points of the faces (QelSystemObjectEdges.cpp).
    // Files, per face direction (0 +z, 1 -z, 2 +y, 3 -y, 4 +x, 5 -x), the
    // outline of the first polygon facing it.
    void ClassifyEdges(vtkPolyData *data);
    // The end points of the named edge; false when none matched (outputs
    // untouched) and for point 0 (both outputs the geometry's centre).
    bool GetReferencePoints(QEL_SPEAKER_REFERENCE_POINT point, double *first, double *second);
    // Poly data filed for a direction (empty list when none).
    std::vector<vtkPolyData *> GetClassifiedEdges(int direction) const;

protected:
    // Builds every actor of Update into local lists and hands them to the
    // views only when all were made (QelSystemObjectViews.cpp).
    virtual void BuildActors(std::vector<vtkRenderWindowInteractor *> &interactors, bool preview);
    // Whether the speaker type hides an item at the layer-level switch.
    bool ForcedHiddenByType(bool baseMarker) const;
    // The six beam actors of a column, each handed to distribute with its list.
    void BuildBeamActors(const std::function<void(QelActor *, std::vector<vtkActor *> &)> &distribute);
    // Whether the column's processor (same name) runs two beams.
    bool HasSecondBeam() const;
    void SetBeamAxesVisibility(bool visible);
    // Rebuild steps shared by the kinds: the reset of the outputs (false
    // without a record) and taking over a chain's result with the finishing calls.
    bool ResetForRebuild();
    void TakeChainResult(QelCabinetChainResult &result);
    // An array kind's build with the project's rear-facing flags.
    void RebuildArray(QelCabinetChainResult (QelCabinetChain::*build)() const);
    // Parts of UpdatePreviewData (QelSystemObjectPreview.cpp).
    void CopyPreviewSettings(const QelSystemObject &source);
    void MakeLoudspeakerPreview(QelSystemObject *source);
    void MakeMicrophonePreview(const QelSystemObject &source);
    // A build without the project's rear-facing flags (fanned and gradient kinds).
    void RebuildFan(const std::function<QelCabinetChainResult(const QelCabinetChain &)> &build);

    QelActor *mainActor = nullptr;
    vtkDataSet *inputData = nullptr;
    bool layerBaseMarkerVisible = true;
    bool layerFOLMarkerVisible = true;
    bool layerROLMarkerVisible = true;
    bool layerCOGMarkerVisible = true;
    bool layerCOGLineVisible = true;
    std::map<int, std::vector<vtkPolyData *>> classifiedEdges;
    QelSystemLoudSpeakerArray *lsArray = nullptr;
    QelMicrophone *microphone = nullptr;
};
