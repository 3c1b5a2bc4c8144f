#include "Prediction/QelGmshFaceMesher.h"

#include "Application/QelLogWriter.h"
#include "Prediction/QelGmshCalls.h"
#include "Prediction/QelGmshModule.h"
#include "Prediction/QelGmshSequence.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include <vtkCell.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <exception>
#include <vector>

namespace {

void logGmshFaceMesher(const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, text);
}

QString what(const std::exception &e)
{
    return QString::fromLocal8Bit(e.what());
}

} // namespace

bool QelGmshFaceMesher::TranslatedFace(const TopoDS_Shape &face, double offset, const std::vector<float> &normal,
                                       TopoDS_Shape &moved, bool quiet)
{
    const auto logGmshFaceMesher = [quiet](const QString &text) {
        if (!quiet)
            QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, text);
    };
    if (normal.size() < 3 || face.IsNull()) {
        logGmshFaceMesher(QStringLiteral("Meshing: a face without a normal or a shape; not meshed"));
        return false;
    }
    try {
        gp_Trsf translation;
        translation.SetTranslation(
            gp_Vec(offset * double(normal[0]), offset * double(normal[1]), offset * double(normal[2])));
        BRepBuilderAPI_Transform transform(face, translation, true);
        if (!transform.IsDone())
            return false;
        moved = transform.Shape();
        return !moved.IsNull();
    } catch (const Standard_Failure &failure) {
        logGmshFaceMesher(QStringLiteral("Meshing: the face could not be moved to its listening surface: ") +
            QString::fromLocal8Bit(failure.GetMessageString()));
    } catch (const std::exception &e) {
        logGmshFaceMesher(QStringLiteral("Meshing: the face could not be moved to its listening surface: ") + what(e));
    }
    return false;
}

bool QelGmshFaceMesher::NthFace(const TopoDS_Shape &shape, int index, TopoDS_Shape &face)
{
    if (shape.IsNull() || index < 0)
        return false;
    int i = 0;
    for (TopExp_Explorer explorer(shape, TopAbs_FACE); explorer.More(); explorer.Next(), ++i) {
        if (i == index) {
            face = explorer.Current();
            return true;
        }
    }
    return false;
}

bool QelGmshFaceMesher::TriangleFace(vtkPolyData *triangles, int cell, TopoDS_Shape &face)
{
    if (!triangles || cell < 0 || cell >= triangles->GetNumberOfCells())
        return false;
    try {
        vtkCell *triangle = triangles->GetCell(cell);
        if (triangle->GetNumberOfPoints() < 3) {
            logGmshFaceMesher(QStringLiteral("Meshing: triangle %1 has fewer than three corners; no face").arg(cell));
            return false;
        }
        BRepBuilderAPI_MakePolygon polygon;
        std::vector<gp_Pnt> corners;
        for (vtkIdType k = 0; k < triangle->GetNumberOfPoints(); ++k) {
            double p[3];
            triangles->GetPoint(triangle->GetPointId(k), p);
            corners.emplace_back(p[0], p[1], p[2]);
            polygon.Add(corners.back());
        }
        // A triangle without area still gives OpenCASCADE a face, on which
        // gmsh fails where its error cannot be caught: it gives no face.
        const gp_Vec u(corners[0], corners[1]), v(corners[0], corners[2]);
        const double scale = std::max(u.SquareMagnitude(), v.SquareMagnitude());
        if (scale == 0.0 || u.Crossed(v).Magnitude() <= 1e-9 * scale) {
            logGmshFaceMesher(QStringLiteral("Meshing: triangle %1 has no area; no face").arg(cell));
            return false;
        }
        polygon.Close();
        if (!polygon.IsDone()) {
            logGmshFaceMesher(QStringLiteral("Meshing: triangle %1 gives no polygon").arg(cell));
            return false;
        }
        BRepBuilderAPI_MakeFace maker(polygon.Wire(), false);
        if (!maker.IsDone()) {
            logGmshFaceMesher(QStringLiteral("Meshing: triangle %1 gives no face").arg(cell));
            return false;
        }
        face = maker.Face();
        return true;
    } catch (const Standard_Failure &failure) {
        logGmshFaceMesher(QStringLiteral("Meshing: triangle %1 gives no face: ").arg(cell) +
            QString::fromLocal8Bit(failure.GetMessageString()));
    }
    return false;
}

int QelGmshFaceMesher::RefineCount(double sizeOfTriangle)
{
    return QelGmshSequence::RefineCount(sizeOfTriangle);
}

int QelGmshFaceMesher::FaceProgress(int layers, int objects, int layerOrdinal, int objectOrdinal, int faces,
                                    int face)
{
    if (layers <= 0 || objects <= 0 || faces <= 0)
        return 0;
    const int a = 100 / layers;
    const int b = a / objects;
    const int base = a * (layerOrdinal - 1) + b * (objectOrdinal - 1);
    const int step = b / faces;
    return base + (face + 1) * step;
}

QelGmshFaceMesher::Result QelGmshFaceMesher::MeshFace(const TopoDS_Shape &face, double sizeOfTriangle,
                                                      QEL_MESH_TYPE meshType, const QString &filePath,
                                                      const std::function<bool(Stage)> &check,
                                                      const std::function<void()> &afterGeneration,
                                                      QString *failure)
{
    if (face.IsNull()) {
        if (failure)
            *failure = QStringLiteral("the face is empty");
        return Failed;
    }
    QString notLoaded;
    const QelGmshCalls *calls = QelGmshModule::Calls(&notLoaded);
    if (!calls) {
        logGmshFaceMesher(notLoaded);
        if (failure)
            *failure = notLoaded;
        return Failed;
    }
    QString lastLine;
    const QelGmshSequence::Result result = QelGmshSequence::Mesh(
        *calls, face, sizeOfTriangle, meshType == QEL_RECURSIVE_MESH, filePath,
        check ? std::function<bool(QelGmshSequence::Stage)>(
                    [&check](QelGmshSequence::Stage stage) { return check(static_cast<Stage>(stage)); })
              : std::function<bool(QelGmshSequence::Stage)>(),
        afterGeneration, [&lastLine](const QString &line) {
            lastLine = line;
            logGmshFaceMesher(line);
        });
    if (failure && result == QelGmshSequence::Failed)
        *failure = lastLine;
    return static_cast<Result>(result);
}

int QelGmshFaceMesher::PeakConcurrentSequences()
{
    return QelGmshSequence::PeakConcurrentSequences();
}

void QelGmshFaceMesher::ResetPeakConcurrentSequences()
{
    QelGmshSequence::ResetPeakConcurrentSequences();
}
