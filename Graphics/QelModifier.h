// The modelling operations of the model views. Here: the trim geometry, which
// cuts planar outlines (rectangles, ellipses, free drawings) into pieces where
// they cross other planar outlines. The trim operations are static and keep
// no state; they work in the XY plane (z ignored on input, 0 on output) and
// compute in single precision.
#pragma once

#include <QList>

#include <vector>

class QelTrimEntity;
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
};
