// What meshing one scene object needs, copied on the GUI thread (when the
// object is queued for the background mesher, or when a prediction run is
// gathered), so that the meshing thread reads no face list, actor or shape
// that the GUI thread may change meanwhile. Only the object's atomic meshing
// flags are touched through `object` off the GUI thread. Value type.
#pragma once

#include "Graphics/QelListeningSurfaceSnapshot.h"

#include <QString>
#include <QVector>

#include <vtkSmartPointer.h>

#include <memory>
#include <vector>

class QelObject;
class TopoDS_Shape;
class vtkPolyData;

struct QelMeshJob
{
    enum Kind {
        // Meshed face by face from its OpenCASCADE shape.
        SurfaceObject = 0,
        // A free drawing that is no planar prediction surface: meshed triangle by triangle.
        DrawnSurface
    };

    QelObject *object = nullptr;
    QString name;
    QString objectId;
    QString meshFolder;
    Kind kind = SurfaceObject;
    bool isGroupMember = false;
    int numberOfFaces = 0;
    // The faces that are listening surfaces (prediction state 1 with a
    // surface), in face order.
    std::vector<QelListeningSurfaceSnapshot> faces;
    // A copy of the object's shape (built for a free drawing without one);
    // null when there is none.
    std::shared_ptr<const TopoDS_Shape> shape;
    // A drawn surface's triangles; null for other kinds.
    vtkSmartPointer<vtkPolyData> triangles;

    // GUI thread. A null object gives a job without object.
    static QelMeshJob Take(QelObject *object);
    // The kind rule shared by the run and the queue: a free drawing is a
    // drawn surface unless it holds a prediction and is planar.
    static Kind KindOf(QelObject *object);
    // The listening surface of face `face`; null when it is none.
    const QelListeningSurfaceSnapshot *Face(int face) const;
    int NumberOfTriangles() const;
};
