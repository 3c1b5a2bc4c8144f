#include "Prediction/QelMeshJob.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelObject.h"
#include "Prediction/QelGmshFaceMesher.h"
#include "Project/QelProject.h"

#include <QDir>

#include <BRepBuilderAPI_Copy.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Shape.hxx>

#include <vtkDataSet.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkTriangleFilter.h>

QelMeshJob::Kind QelMeshJob::KindOf(QelObject *object)
{
    if (!object || object->GetPrimitiveType() != QEL_FREE_DRAW)
        return SurfaceObject;
    return object->ContainsPrediction() && object->IsPlanarSurface() ? SurfaceObject : DrawnSurface;
}

QelMeshJob QelMeshJob::Take(QelObject *object)
{
    QelMeshJob job;
    if (!object)
        return job;
    job.object = object;
    job.name = object->GetName();
    job.objectId = object->GetObjectGUID();
    job.meshFolder = object->GetMeshPath();
    job.kind = KindOf(object);
    job.isGroupMember = object->IsGrouped();
    job.numberOfFaces = object->GetNumberOfFaces();
    for (QelListeningSurfaceSnapshot &face : object->TakeListeningSurfaceSnapshot())
        if (face.predictionState == 1 && face.surface)
            job.faces.push_back(std::move(face));
    // Only a listening face is ever meshed from the shape (MovedFace): the
    // shapes of the other objects, most of a venue, are not copied.
    try {
        auto shape = std::make_shared<TopoDS_Shape>();
        if (job.faces.empty())
            shape->Nullify();
        else if (object->GetShape() && !object->GetShape()->IsNull())
            *shape = BRepBuilderAPI_Copy(*object->GetShape(), true, false).Shape();
        else if (object->GetPrimitiveType() == QEL_FREE_DRAW && !object->BuildOCCShape(*shape))
            shape->Nullify();
        if (!shape->IsNull())
            job.shape = shape;
    } catch (const Standard_Failure &failure) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, QStringLiteral("Meshing: no shape of %1: %2")
                                                               .arg(job.name, QString::fromLocal8Bit(
                                                                                  failure.GetMessageString())));
    }
    if (job.kind == DrawnSurface) {
        if (vtkDataSet *data = object->GetData(false)) {
            vtkNew<vtkTriangleFilter> filter;
            filter->SetInputData(data);
            filter->Update();
            job.triangles = vtkSmartPointer<vtkPolyData>::New();
            job.triangles->DeepCopy(filter->GetOutput());
        }
        object->SetNoOfTriangles(job.NumberOfTriangles());
    }
    return job;
}

const QelListeningSurfaceSnapshot *QelMeshJob::Face(int face) const
{
    for (const QelListeningSurfaceSnapshot &f : faces)
        if (f.face == face)
            return &f;
    return nullptr;
}

int QelMeshJob::NumberOfTriangles() const
{
    return triangles ? int(triangles->GetNumberOfCells()) : 0;
}

bool QelMeshJob::FileFor(int index, QString &path) const
{
    path.clear();
    if (meshFolder.isEmpty())
        return true;
    path = QelProject::MeshFilePath(meshFolder, objectId, index);
    if (path.isEmpty())
        return false;
    // Nothing else makes a project's mesh folder: without it gmsh writes
    // nothing, and the run then finds no surface to map.
    if (!QDir().mkpath(meshFolder)) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR,
                                            QStringLiteral("Meshing: the mesh folder %1 cannot be made; %2 skipped")
                                                .arg(meshFolder, name));
        path.clear();
        return false;
    }
    return true;
}

QString QelMeshJob::QuietFileFor(int index) const
{
    if (meshFolder.isEmpty() || index < 0 || !QelProject::IsBracedUuid(objectId))
        return QString();
    return QelProject::MeshFilePath(meshFolder, objectId, index);
}

bool QelMeshJob::MovedFace(int face, TopoDS_Shape &moved, bool quiet) const
{
    const QelListeningSurfaceSnapshot *surface = Face(face);
    if (!surface || !shape)
        return false;
    TopoDS_Shape shapeFace;
    if (!QelGmshFaceMesher::NthFace(*shape, face, shapeFace)) {
        if (!quiet)
            QelLogWriter::GetWriter()->WriteLog(
                QEL_LOG_ERROR,
                QStringLiteral("Meshing: %1 has no face %2 in its shape; not meshed").arg(name).arg(face));
        return false;
    }
    return QelGmshFaceMesher::TranslatedFace(shapeFace, surface->offset, surface->normal, moved, quiet);
}
