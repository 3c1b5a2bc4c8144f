// Lines objects up with a reference object along one axis: each object is
// moved so that its property-record coordinate on the axis becomes the
// reference's, the other coordinates untouched. Made for one alignment and
// used once; it borrows the objects, the reference and the axis mask (owned by
// the caller) and owns none of them.
#pragma once

#include <QList>

class QelObject;

class QelAlignObjects
{
public:
    QelAlignObjects() = default;

    void SetRefObject(QelObject *object) { refObject = object; }
    // Three doubles: (1, 0, 0), (0, 1, 0) or (0, 0, 1).
    void SetRefAlignAxis(const double *axis) { refAlignAxis = axis; }
    void SetObjectsToAlign(const QList<QelObject *> &objects) { objectsToAlign = objects; }

    // Nothing happens without a reference, an axis or objects; objects
    // without a property record (like a reference without one) stay put.
    void AlignObjects();

private:
    QelObject *refObject = nullptr;
    const double *refAlignAxis = nullptr;
    QList<QelObject *> objectsToAlign;
};
