// Cabinet geometry of one loudspeaker system: the ordered cabinets
// (QelSpeakerMathModel, owned) with the system's position and rotation. It
// computes, for any cabinet and frame, the transform from the cabinet's model
// coordinates (millimetres) into that frame and the images of the cabinet's
// points. Nothing is cached: every call rebuilds the chain from the fields,
// except for the fanned arrays' world frame, which takes each cabinet where
// the cabinet chain drew it.
// Usable without a scene object; the scene object that shows the system owns
// it. GUI thread only (it asks the active project and the speaker-data manager).
//
// Transforms are VTK transforms in pre-multiply order: each appended operation
// acts on points before those already present.
#pragma once

#include "Systems/QelSpeakerMathModel.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVector>

class vtkMatrix4x4;
class vtkPlane;
class vtkTransform;

class QelSpeakerSystemMathModel
{
public:
    QelSpeakerSystemMathModel();
    ~QelSpeakerSystemMathModel();
    QelSpeakerSystemMathModel(const QelSpeakerSystemMathModel &) = delete;
    QelSpeakerSystemMathModel &operator=(const QelSpeakerSystemMathModel &) = delete;

    // Stored only; CalculateWorldTransform must follow before world transforms.
    void SetPosition(double x, double y, double z);
    void SetRotation(double rx, double ry, double rz);
    double *GetPosition() { return position; }
    double *GetRotation() { return rotation; }
    // Move(position) followed by the rotations about X, then Y, then Z.
    void CalculateWorldTransform();
    // Appends to t the rotation Rz * Ry * Rx of the three angles (degrees),
    // as the one rotation of the quaternion product qz * qy * qx; nothing for
    // a zero rotation.
    static void AppendXYZRotation(vtkTransform *t, const double *degrees);
    // Appends the half turn that makes a gradient subwoofer face the other
    // way: about a vertical axis set by its mesh bounds (millimetres; the
    // origin as centre when null) and the turn row of rowModel, then moved by
    // that row's shift. False, nothing appended, when rowModel has no row.
    static bool AppendGradientHalfTurn(vtkTransform *t, const QString &rowModel, const double *bounds);
    // Subwoofer k (from 1) of a gradient column of quantity: whether it faces
    // rearwards (groups of front, rear, front for 6, 9, 12 and 15, else every
    // second), and whether it is turned against the one above it.
    static bool GradientFacesRear(int k, int quantity);
    static bool GradientTurnsBefore(int k, int quantity);
    vtkTransform *GetSysTransform() const { return sysTransform; }

    // Takes ownership.
    void AddSpeaker(QelSpeakerMathModel *speaker);
    // The cabinet is not deleted: it belongs to the caller afterwards. The
    // index must be valid.
    void RemoveSpeakerAt(int index);
    QelSpeakerMathModel *GetSpeakerMathModel(unsigned long index) const;
    unsigned long GetNumberOfSpeakers() const { return static_cast<unsigned long>(speakers.size()); }
    void ApplySplayAngle(unsigned long index, double angle);

    // Flown chain (also frames 0 to 2 of the other array kinds). An invalid
    // index leaves t untouched; a frame above 3 gives the identity.
    void GetTransform(vtkTransform *t, CoordinateSystem cs, unsigned long index) const;

    // Images of a cabinet's points in the frame; an invalid index leaves out untouched.
    void GetSpeakerRP1(unsigned long index, double *out, CoordinateSystem cs) const;
    void GetSpeakerRP2(unsigned long index, double *out, CoordinateSystem cs) const;
    void GetSpeakerFOL(unsigned long index, double *out, CoordinateSystem cs) const;
    void GetSpeakerROL(unsigned long index, double *out, CoordinateSystem cs) const;
    void GetSpeakerRefPoint(unsigned long index, double *out, CoordinateSystem cs) const;
    // The midpoint of the front- and rear-of-line points.
    void GetSpeakerGC(unsigned long index, double *out, CoordinateSystem cs) const;
    // An arbitrary point in the cabinet's model coordinates.
    void GetTransformedPoint(double *in, double *out, CoordinateSystem cs, unsigned long index) const;

    // Sum of the splays of cabinets 0 to n; 0 when n, taken as unsigned, is
    // not below the count.
    double GetTotalAngleRotated(int n) const;
    // Cabinets that are transition frames between two line-array families.
    int GetNumberOfIntermediateGrids() const;

    // Planes through the system origin: the one the cabinets splay in (normal
    // the system Y axis) and the one across the aim (normal the system X axis).
    void GetSpeakerPlaneOfInterest(vtkPlane *plane) const;
    void GetPerpendicularPlaneOfSpeakerInRightX(vtkPlane *plane) const;
    // p projected onto the splay plane, given as its dot products with the
    // system X and Z axes.
    void ProjectPointOnSpeakerPlane(double *p, double *out) const;

    // Where the cabinet chain drew the cabinet of element j: the transform
    // from its model millimetres into the system frame, the one its face-data
    // record holds. Replaces an earlier one of the same element.
    void SetDrawnPlacement(int element, vtkMatrix4x4 *placement);
    bool HasDrawnPlacement(int element) const { return drawnPlacements.contains(element); }
    // The drawn placements and the reference cabinet of source, for a copy
    // that must place the fanned cabinets as source does.
    void CopyPlacementsFrom(const QelSpeakerSystemMathModel &source)
    {
        drawnPlacements = source.drawnPlacements;
        pointSourceSpeakerIndex = source.pointSourceSpeakerIndex;
    }

    // Point-source and N-point-source arrays (QelSpeakerSystemMathModelArrays.cpp):
    // cabinets fan about the vertical around the reference cabinet k, stored
    // reference first, then the cabinets after it, then those before it in
    // decreasing order (a cluster plate twice). The transforms take an element
    // index; the world frame is the cabinet's drawn placement under the system
    // transform, so that a cabinet split off the array stays where it was
    // drawn: the fan's joints (corners, rotation points, plates and frames,
    // each side of the reference turned its own way) are the chain's alone.
    // Without a drawn placement for j the world frame leaves t untouched. The
    // front-of-line getters transform the fol of list entry j with the
    // transform of element j.
    void SetPointSourceSpeakerIndex(int k) { pointSourceSpeakerIndex = k; }
    int GetPointSourceSpeakerIndex() const { return pointSourceSpeakerIndex; }
    void GetTransformForPointSource(vtkTransform *t, CoordinateSystem cs, unsigned long j) const;
    void GetTransformForNPointSource(vtkTransform *t, CoordinateSystem cs, unsigned long j) const;
    void GetSpeakerFOLForPointSource(unsigned long j, double *out, CoordinateSystem cs) const;
    void GetSpeakerFOLForNPointSource(unsigned long j, double *out, CoordinateSystem cs) const;

    // Ground-stacked and gradient arrays, in element order.
    void GetTransformForGroundStacked(vtkTransform *t, CoordinateSystem cs, unsigned long j) const;
    void GetTransformForGradient(vtkTransform *t, CoordinateSystem cs, unsigned long j) const;
    void GetSpeakerFOLForGroundStacked(unsigned long j, double *out, CoordinateSystem cs) const;
    void GetSpeakerFOLForGradient(unsigned long j, double *out, CoordinateSystem cs) const;

    // The rear-facing flags of the models (one per model) from the active
    // project; false and no flags without one.
    static bool RearFacingFlags(const QStringList &models, QList<bool> &flags);
    // Appends Rot(Z, 180) when rear is set and cabinets i - 1 and i face differently.
    static void AppendFacingTurn(vtkTransform *t, bool rear, const QList<bool> &flags, unsigned long i);

private:
    // Either array-kind transform, by member pointer, for the point getters.
    using TransformFunction = void (QelSpeakerSystemMathModel::*)(vtkTransform *, CoordinateSystem,
                                                                  unsigned long) const;
    void TransformPoint(TransformFunction transform, unsigned long index, const double *point, double *out,
                        CoordinateSystem cs) const;
    // The same for one of the cabinet's own points; nothing for an invalid index.
    using PointField = double (QelSpeakerMathModel::*)[4];
    void TransformField(TransformFunction transform, unsigned long index, PointField field, double *out,
                        CoordinateSystem cs) const;

    static bool HasRole(const QString &model, const char *role);
    // Appends Move(sign * p).
    static void AppendMove(vtkTransform *t, const double *p, double sign);
    // Pieces of the flown chain, shared with the other array kinds.
    double UnitScale() const;
    void AppendFlownLink(vtkTransform *t, unsigned long i, bool &belowTransition) const;
    // Rot(Y, -splay) * Move(-rotation point): the second point below -10
    // degrees, or below -5 under a transition frame.
    void AppendHang(vtkTransform *t, unsigned long j, bool belowTransition = false) const;
    void AppendFlownSystemChain(vtkTransform *t, unsigned long j) const;
    // Resets t to the system transform followed by the scale to metres.
    void StartWorld(vtkTransform *t) const;
    // The same for this system's own cabinets.
    bool RearFacingFlags(QList<bool> &flags) const;
    void AppendGroundStackedWorld(vtkTransform *t, unsigned long j) const;
    void AppendGradientTurn(vtkTransform *t, unsigned long x) const;
    void GetFannedTransform(vtkTransform *t, CoordinateSystem cs, unsigned long j) const;
    // Whether the fanned frame cs has a transform for element j.
    bool PlacesFanned(CoordinateSystem cs, unsigned long j) const;
    // The system's axes: image of the origin and the unit axes under sysTransform.
    void SystemAxes(double *origin, double *x, double *y, double *z) const;

    double rotation[3] = {0.0, 0.0, 0.0};
    double position[3] = {0.0, 0.0, 0.0};
    QList<QelSpeakerMathModel *> speakers;
    vtkTransform *sysTransform = nullptr;
    int pointSourceSpeakerIndex = 0;
    // Element index to the 16 elements of its drawn placement, row by row.
    QHash<int, QVector<double>> drawnPlacements;
};
