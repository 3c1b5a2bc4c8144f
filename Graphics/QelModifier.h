// The modelling operations: booleans of two solids (union, intersection and
// the two-step subtraction), the extrusion of one planar object and the
// offset copy of one object, each of which makes its result, records it as
// one undo action and settles the selection; and the trim geometry, which
// cuts planar outlines (rectangles, ellipses, free drawings) into pieces where
// they cross other planar outlines. A modifier borrows the objects it works
// on and owns none of them; whoever creates one deletes it. Between the two
// steps of a subtraction it holds the operands the check found. The trim
// operations are static and keep no state; they work in the XY plane (z
// ignored on input, 0 on output) and compute in single precision. GUI thread
// only.
#pragma once

#include <QList>
#include <QString>

#include <vector>

class QelLayer;
class QelObject;
class QelProject;
class QelTrimEntity;
class TopoDS_Shape;
class vtkDataSet;

// The kind of a modifier command.
enum QEL_MODIFIERS {
    QEL_MODIFIERS_UNION = 0,
    QEL_MODIFIERS_INTERSECTION = 1,
    QEL_MODIFIERS_SUBTRACTION = 2,
    QEL_MODIFIERS_EXTRUSION = 3,
    QEL_MODIFIERS_OFFSET = 4
};

// A point of the XY plane in single precision.
struct Vector {
    float x = 0.0f;
    float y = 0.0f;
};

class QelModifier
{
public:
    // Status codes of the modelling commands (the main window turns them
    // into messages).
    enum ModifierStatus {
        MODIFIER_DONE = 0,
        SUBTRACT_READY = 1,              // subtraction checked: waiting for the pick
        NON_PLANAR_DRAWING = 2,          // no face can be built on a closed drawing
        NO_PROJECT = 17,
        NOTHING_SELECTED = 22,
        NOT_TWO_SELECTED = 23,
        OBJECT_MISSING = 24,
        PLANAR_OPERAND = 25,
        NO_DATA_SET = 26,
        GROUPED_OBJECT = 27,
        EXTRUDE_MANY_SELECTED = 28,
        EXTRUDE_NOT_PLANAR = 29,
        OFFSET_MANY_SELECTED = 30,
        SYSTEM_OBJECT = 31,
        OFFSET_OUTSIDE_LIMITS = 34,
        EXTRUDE_OUTSIDE_LIMITS = 36,
        NOT_INTERSECTING = 37,
        DIFFERENT_LAYERS = 38,
        BOOLEAN_FAILED = 39,             // the geometry kernel gave no result
        EXTRUSION_FAILED = 40            // no base shape, or the sweep failed
    };

    // Union (0) or intersection (1) of the two selected solids, or the check
    // of a subtraction (2), which stores the operands and answers 1. The
    // result is a new modified object on the first operand's layer, recorded
    // as one undo action while the operands are still selected; then the
    // operands go and the result is the selection. Every refusal changes
    // nothing.
    int PerformBooleanOperation(QelProject *project, const QEL_MODIFIERS &kind);
    // The second step of a subtraction: picked (one of the two operands the
    // check stored, by identity) is removed from the other, whose layer takes
    // the result. selectionHoldsOperands tells that both operands are still
    // the selection (one undo action); otherwise each operand gets an action
    // of its own after the result's (three). A refusal changes nothing.
    int PerformSubtract(QelProject *project, QelObject *picked, bool selectionHoldsOperands);
    // Sweeps the one selected planar object along a line or about a vertical
    // axis, as the project's extrusion settings say, into a new modified
    // object that takes its place on its layer (one undo action).
    int PerformExtrudeOperation(QelProject *project);
    // A copy of the one selected object, moved by the project's offset
    // settings (world axes, or the object's own), with its faces' states;
    // recorded as one undo action. The source stays as it was and stays the
    // selection.
    int PerformOffsetOperation(QelProject *project);

    // What the main window shows for a command's status: the text, empty for
    // none (done, subtraction ready, or 23, which the modifier panel's own
    // checks stand for), and in error whether it is an error (otherwise a
    // warning). A subtraction's refusals for planar, grouped, system or
    // apart objects (in its pick step for planar or apart ones) all read
    // "Subtract can only be performed on 2 intersecting 3D objects".
    static QString StatusMessage(int code, const QEL_MODIFIERS &kind, bool pickStep, bool *error = nullptr);

    // The direction of a linear extrusion from the object's local axes
    // (a, b, c: its handle's x, y and z directions) and the sweep's zenithal
    // and azimuth angles in degrees: for axis 0 R(a, azimuth) R(c, zenith) a,
    // for 1 R(b, -azimuth) R(c, zenith) b, for 2 R(c, -azimuth) R(b, zenith) c,
    // the right-hand factor first; out is a unit vector.
    static void LinearExtrusionDirection(const double *a, const double *b, const double *c, int axis,
                                         double zenith, double azimuth, double *out);

    // The operands the check of a subtraction stored (null before).
    QelObject *GetFirstOperand() const { return firstOperand; }
    QelObject *GetSecondOperand() const { return secondOperand; }

    // Status codes of the two splitting operations.
    enum TrimStatus {
        TRIM_DONE = 0,
        TRIM_DATA_MISSING = 26,
        TRIM_DATA_EMPTY = 32,
        TRIM_NO_CROSSING = 41
    };

    // Splits the target's segments where the cutter's edges cross them and
    // appends one entity per segment piece, in outline order (pieces of a
    // split segment trimmable). 0 when anything crossed, 41 when nothing did;
    // 26 or 32 (entities untouched) for missing or empty outlines.
    static int GetIntersectedGeometry(vtkDataSet *cutter, vtkDataSet *target, std::vector<QelTrimEntity *> &entities,
                                      const bool &cutterClosed, const bool &targetClosed);

    // Splits a closed outline (an ellipse's) into arcs at its crossings with
    // the cutter and appends one trimmable entity per arc. Never 41.
    static int GetIntersectionWithCircle(vtkDataSet *cutter, vtkDataSet *target,
                                         std::vector<QelTrimEntity *> &entities, const bool &cutterClosed,
                                         const bool &targetClosed);

    // Whether segment p1-p2 crosses segment p3-p4, both ends included; on a
    // crossing, point (x, y) receives it.
    static bool DoLineSegmentIntersection(const Vector &p1, const Vector &p2, const Vector &p3, const Vector &p4,
                                          double *point);

    // Whether both ends of the segment lie inside the polygon (x, y, z triples)
    // with the given six bounds.
    static bool LineSegmentInPolygon(Vector start, Vector end, const std::vector<double> &polygon, double *bounds);

    // Appends x and y of every crossing of the second outline's segments with
    // the first outline's edges (no closing segments); 0 when there was one, 1
    // when not.
    static int GetIntersectedDXFPoint(vtkDataSet *first, vtkDataSet *second, QList<double> &points);

private:
    // The one selected object of a command on one object: 0 with source
    // set; 17 without a project, 22 with nothing selected, manyCode with more
    // than one object selected, 24 when no layer holds the selected one.
    static int SingleSelection(QelProject *project, int manyCode, QelObject *&source);
    // The checks both boolean steps make of their two operands, in order:
    // groups, systems, planar objects, layers, then the overlap.
    static int CheckOperands(QelObject *first, QelObject *second);
    // The result of a boolean or extrusion as a new modified object made of
    // shape and its outline mesh, on layer, placed at the mesh's centre and
    // drawn; null when no object could be made or there is no layer.
    static QelObject *MakeModifiedObject(QelProject *project, const TopoDS_Shape &shape, vtkDataSet *mesh,
                                         QelLayer *layer);
    // The result's undo action, with whatever is selected as its inputs.
    static void RecordResult(QelProject *project, QelObject *result);
    // Deletes the selection without an undo action of its own and drops the
    // pressure maps of ids when a deleted object carried a prediction.
    static void DeleteSelection(QelProject *project, const QList<QString> &ids);
    // Selects result alone, highlighted, and refreshes the views.
    static void SelectResult(QelProject *project, QelObject *result);
    // Whether the object the stored operand pointer names is still in the
    // project under the identity it had at the check.
    static bool StillPresent(QelProject *project, QelObject *object, const QString &id);

    // Borrowed; set by the check of a boolean.
    QelObject *firstOperand = nullptr;
    QelObject *secondOperand = nullptr;
    QString firstOperandName;
    QString firstOperandId;
    QString secondOperandId;
};
