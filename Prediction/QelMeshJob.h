// What meshing one scene object needs, copied on the GUI thread (when the
// object is queued for the background mesher, or when a prediction run is
// gathered), so that the meshing thread reads no face list, actor or shape
// that the GUI thread may change meanwhile. Only the object's atomic meshing
// flags are touched through `object` off the GUI thread. Value type.
#pragma once

#include "Graphics/QelListeningSurfaceSnapshot.h"
#include "Project/QelProjectSettings.h"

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
    // The mesh settings the background mesher uses for this job, taken with it.
    double sizeOfTriangle = 0.4;
    QEL_MESH_TYPE meshType = QEL_TRADITIONAL_MESH;
    // The faces that are listening surfaces (prediction state 1 with a
    // surface), in face order.
    std::vector<QelListeningSurfaceSnapshot> faces;
    // A deep copy of the object's shape (the GUI thread triangulates the
    // object's own faces in place) (built for a free drawing without one);
    // null when there is none or when the object has no listening face
    // (nothing reads it then).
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
    // The file of face or triangle `index` into path: empty without mesh
    // folder (meshed, nothing written). The folder is made when missing.
    // False when the path builder refuses the identity or the folder cannot
    // be made (both logged): the face is skipped.
    bool FileFor(int index, QString &path) const;
    // Face `face` of the shape moved onto its listening surface; false (the
    // face passed over) without shape or listening surface, when the shape
    // has no such face (logged) or the move fails (logged).
    // Quiet: nothing logged.
    bool MovedFace(int face, TopoDS_Shape &moved, bool quiet = false) const;
    // The file of face or triangle `index` as FileFor gives it, but without
    // making the folder or logging: empty where FileFor would give no file.
    QString QuietFileFor(int index) const;
};
