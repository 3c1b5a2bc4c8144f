// The cabinet chain of a loudspeaker system: from the system's cabinets (model
// names, splay texts, centre-line flags) and its anchor it builds, in the
// system object's own frame, the combined mesh of all cabinets, one face-data
// record and one accessory point per cabinet, and the cabinet geometry model
// (QelSpeakerSystemMathModel) with one entry per cabinet. Meshes come from the
// speaker-data manager, physical data from the same manager, rigging flags from
// the rig registry, and the per-model rigging rules from the role table of the
// product definition.
//
// One entry point per kind of array (flown, single, ground stack; the fanned
// and gradient walks are further entry points of the same class). Every entry
// point leaves exactly one record, one accessory point and one cabinet entry
// per cabinet it places, whatever data is missing. Usable without a scene
// object: the scene object's rebuilds and the insert pages call it alike.
//
// Not a singleton; one chain per build. GUI thread only (it reads the
// speaker-data manager and the registry).
#pragma once

#include <QList>
#include <QString>
#include <QVector3D>

#include <memory>

class QelFrontRearCenter;
class QelSpeakerSystemMathModel;
class QelSystemLoudSpeakerAnchor;
class QelSystemLoudSpeakerElement;
class vtkPolyData;

// What one build made. Owns all of it until the parts are taken.
class QelCabinetChainResult
{
public:
    QelCabinetChainResult();
    ~QelCabinetChainResult();
    QelCabinetChainResult(QelCabinetChainResult &&other) noexcept;
    QelCabinetChainResult &operator=(QelCabinetChainResult &&other) = delete;
    QelCabinetChainResult(const QelCabinetChainResult &) = delete;
    QelCabinetChainResult &operator=(const QelCabinetChainResult &) = delete;

    // The caller owns what these hand out; the result keeps nothing of it.
    QelSpeakerSystemMathModel *TakeModel() { return model.release(); }
    QList<QelFrontRearCenter *> TakeRecords();
    vtkPolyData *TakeMesh();

    std::unique_ptr<QelSpeakerSystemMathModel> model;
    // One per cabinet, in element order (fanned arrays: in walk order, each
    // with its element index): transform into the system frame.
    QList<QelFrontRearCenter *> records;
    // One per cabinet, millimetres in the cabinet's own frame.
    QList<QVector3D> accessoryPoints;
    // All cabinets in the system frame (metres), in element order.
    vtkPolyData *mesh = nullptr;
    // Cabinets placed without a mesh (an empty one took their place): the
    // rebuilds draw what there is, insertion refuses the system.
    int missingMeshes = 0;
};

class QelCabinetChain
{
public:
    // The elements and the anchor stay the caller's; the anchor may be null.
    QelCabinetChain(const QList<QelSystemLoudSpeakerElement *> &elements, const QelSystemLoudSpeakerAnchor *anchor);

    // Rear-facing turns between neighbours: rear says whether any element is
    // rear-facing, flags holds one flag per element. None unless set.
    void SetRearFacing(bool rear, const QList<bool> &flags);
    // Whether the chain belongs to a loudspeaker (not a preview of a
    // microphone): the rearward head turn and the ground stack's base offset
    // are only made for one. True unless set.
    void SetLoudspeaker(bool loudspeaker) { isLoudspeaker = loudspeaker; }

    // A hung array: element 0 at the top, each further element hung from the
    // one above, its rotation point on the attachment point above.
    QelCabinetChainResult BuildFlown() const;
    // Element 0 alone, turned by its splay; further elements are ignored.
    QelCabinetChainResult BuildSingle() const;
    // A stack: element 0 at the bottom on its base offset, each further
    // element set with its foot point on the top point below.
    QelCabinetChainResult BuildGroundStack() const;
    // A point-source fan about the vertical around reference element r: the
    // reference first, then the elements after it, then those before it
    // counted back (records and cabinet entries in that order; accessory
    // points in element order). Nothing is built for r outside the elements.
    QelCabinetChainResult BuildPointSource(int r) const;
    // A fan of cabinets joined by half-splay plates, maybe under a top frame,
    // around reference r (counting the frame, else the cabinets, from 0): as
    // the point source, but a plate is visited twice (two entries, two
    // meshes, one record).
    QelCabinetChainResult BuildNPointSource(int r) const;
    // A gradient column generated from element 1's model (the other elements
    // are not read): its flying grid at position 0, then quantity subwoofers
    // hung one below the other, facing by
    // QelSpeakerSystemMathModel::GradientFacesRear. Front-facing
    // subwoofers take element 1's centre-line flag, rear-facing ones
    // rearCenterLine. One record, entry and accessory point per position, in
    // order. Nothing is built with fewer than two elements.
    QelCabinetChainResult BuildGradient(int quantity, bool rearCenterLine) const;

    // The splay text without its trailing degree sign, in single precision;
    // 0 when it does not read as a number.
    static float SplayValue(const QelSystemLoudSpeakerElement *element);

    // Rear-of-line point of a single loudspeaker's record: fixed, whatever the depth.
    static constexpr double SINGLE_REAR_OF_LINE_MM = -850.9;

    // One build's state; defined in QelCabinetChainWalk.h for the chain's own sources.
    class Walk;

private:
    // The anchor marks a reference midway between two cabinets.
    bool MidwayReference() const;

    QList<QelSystemLoudSpeakerElement *> elements;
    const QelSystemLoudSpeakerAnchor *anchor = nullptr;
    QList<bool> rearFlags;
    bool rear = false;
    bool isLoudspeaker = true;
};
