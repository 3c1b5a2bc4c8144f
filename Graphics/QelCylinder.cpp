#include "Graphics/QelCylinder.h"

#include "Application/QelCommonUtils.h"
#include "Application/QelLogWriter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelShapeConversionUtil.h"

#include <vtkAppendPolyData.h>
#include <vtkCellArray.h>
#include <vtkDataSetMapper.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkTransform.h>

#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Tool.hxx>
#include <Poly_Triangulation.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax2.hxx>

QelCylinder::QelCylinder()
    : QelPrimitiveObject(QEL_CYLINDER, QEL_SCALE_XY_TOGETHER, false)
{
}

bool QelCylinder::Initialize()
{
    UpdateOCCShape();
    UpdateMappers();
    return true;
}

vtkDataSet *QelCylinder::GetData(const bool &flag)
{
    if (!dataSet)
        return nullptr;
    if (!flag)
        return QelPrimitiveObject::GetData(flag);
    FreshenSurface();
    vtkPolyData *copy = vtkPolyData::New();
    if (surfaceMapper && surfaceMapper->GetInput())
        copy->DeepCopy(surfaceMapper->GetInput());
    return copy;
}

void QelCylinder::GetScaleInTransform(vtkTransform *t)
{
    if (!primitiveProperties || !referenceProperties || !t)
        return;
    const double r = ScaleRatio(primitiveProperties->getRadius(), referenceProperties->getRadius());
    const double h = ScaleRatio(primitiveProperties->getHeight(), referenceProperties->getHeight());
    t->Scale(r, r, h);
}

void QelCylinder::GetScaleFromTransform()
{
    double s[3];
    if (!ScaleOfTransform(s))
        return;
    primitiveProperties->setRadius(static_cast<float>(referenceProperties->getRadius() * s[0]));
    primitiveProperties->setHeight(static_cast<float>(referenceProperties->getHeight() * s[2]));
}

void QelCylinder::ToggleAppearance(const QEL_ACTOR_REPRESENTATION &r)
{
    // A wireframe shows the render mesh: a held surface can wait.
    if (r != QEL_WIREFRAME)
        FreshenSurface();
    ShowWithSurfaceOrDataMapper(Primary(), r);
}

void QelCylinder::UpdateOCCShape()
{
    if (!primitiveProperties || ShapeHeld())
        return;
    double c[3];
    CentreFromData(c);
    double r = primitiveProperties->getRadius();
    double h = primitiveProperties->getHeight();
    if (QelCommonUtils::IsEqual(h, 0.0))
        h = 5e-05;
    if (QelCommonUtils::IsEqual(r, 0.0))
        r = 5e-05;
    if (r < 0.0 || h < 0.0) {
        LogShapeFailure("UpdateOCCShape", "negative radius or height");
        return;
    }
    try {
        const gp_Ax2 axis(gp_Pnt(c[0], c[1], c[2] - h / 2.0), gp::DZ());
        PlaceShape(BRepPrimAPI_MakeCylinder(axis, r, h).Shape(), c);
    } catch (const Standard_Failure &failure) {
        LogShapeFailure("UpdateOCCShape", failure.GetMessageString());
    }
    if (!dataSet && !shape->IsNull()) {
        vtkNew<vtkPolyData> converted;
        QelShapeConversionUtil::ConvertOCCTToVTK(*shape, converted, 0.5);
        vtkPolyData *mesh = vtkPolyData::New();
        mesh->DeepCopy(converted);
        dataSet = mesh;
    }
}

void QelCylinder::UpdateMappers()
{
    if (!dataSet || !shape || shape->IsNull())
        return;
    if (!dataMapper)
        dataMapper = vtkDataSetMapper::New();
    dataMapper->SetInputData(dataSet);
    if (DeferSurfaceMesh())
        return;
    RemeshSurface();
    // Views already drawing the object take the new meshes.
    if (isRendered)
        ShowWithSurfaceOrDataMapper(Primary(), representation);
}

void QelCylinder::MeshSurface()
{
    vtkPolyData *surface = BuildSurfaceMesh();
    if (!surface)
        return;
    InstallSurfaceMesh(surface);
    surface->Delete();
}

vtkPolyData *QelCylinder::BuildSurfaceMesh()
{
    if (!shape || shape->IsNull())
        return nullptr;
    vtkNew<vtkAppendPolyData> append;
    int added = 0;
    for (TopoDS_Iterator parts(*shape, Standard_True, Standard_True); parts.More(); parts.Next()) {
        for (TopExp_Explorer faces(parts.Value(), TopAbs_FACE); faces.More(); faces.Next()) {
            try {
                vtkNew<vtkPolyData> piece;
                if (!QelShapeConversionUtil::MeshFace(TopoDS::Face(faces.Current()), piece)) {
                    // A face the mesher could not fill adds nothing to the surface.
                    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, QStringLiteral("QelCylinder::UpdateMappers: face without triangulation skipped"));
                    continue;
                }
                append->AddInputData(piece);
                ++added;
            } catch (const Standard_Failure &failure) {
                LogShapeFailure("UpdateMappers", failure.GetMessageString());
            }
        }
    }
    if (added == 0) {
        vtkNew<vtkPolyData> empty;
        append->AddInputData(empty);
    }
    append->Update();
    vtkPolyData *surface = vtkPolyData::New();
    surface->DeepCopy(append->GetOutput());
    return surface;
}

void QelCylinder::InstallSurfaceMesh(vtkPolyData *mesh)
{
    if (!mesh)
        return;
    if (!surfaceMapper)
        surfaceMapper = vtkDataSetMapper::New();
    surfaceMapper->SetInputData(mesh);
}
