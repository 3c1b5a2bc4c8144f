#include "Graphics/QelRectangle.h"

#include "Graphics/PrimitiveSources/QelEllipseSource.h"
#include "Graphics/QelPrimitiveProperties.h"

#include <vtkCellArray.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataNormals.h>
#include <vtkTransform.h>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

QelRectangle::QelRectangle()
    : QelPrimitiveObject(QEL_RECTANGLE, QEL_SCALE_FREE, true),
      cornerPoints(vtkPoints::New())
{
    width = primitiveProperties->getWidth();
    depth = primitiveProperties->getDepth();
}

QelRectangle::~QelRectangle()
{
    cornerPoints->Delete();
}

bool QelRectangle::Initialize()
{
    const double d = depth;
    const double w = width;
    const double c[3] = {centerPosition.x(), centerPosition.y(), centerPosition.z()};
    // Corners in double, so that the outline stands where it was typed.
    cornerPoints->SetDataTypeToDouble();
    cornerPoints->InsertPoint(0, c[0] - d / 2.0, c[1] - w / 2.0, c[2]);
    cornerPoints->InsertPoint(1, c[0] - d / 2.0, c[1] + w / 2.0, c[2]);
    cornerPoints->InsertPoint(2, c[0] + d / 2.0, c[1] + w / 2.0, c[2]);
    cornerPoints->InsertPoint(3, c[0] + d / 2.0, c[1] - w / 2.0, c[2]);
    cornerPoints->Modified();
    vtkNew<vtkCellArray> polygon;
    const vtkIdType ids[4] = {0, 3, 2, 1};
    polygon->InsertNextCell(4, ids);
    vtkPolyData *mesh = vtkPolyData::New();
    mesh->SetPoints(cornerPoints);
    mesh->SetPolys(polygon);

    // The outline is flat: the normals filter would give each corner the
    // polygon's normal (with auto-orientation the flip asked for is never
    // made: no polygon faces along x).
    if (!QelEllipseSource::FlatOutlineNormals(mesh)) {
        vtkNew<vtkPolyDataNormals> normals;
        vtkNew<vtkPolyData> input;
        input->DeepCopy(mesh);
        normals->SetInputData(input);
        normals->ComputePointNormalsOn();
        normals->ComputeCellNormalsOff();
        normals->ConsistencyOn();
        normals->AutoOrientNormalsOn();
        normals->FlipNormalsOn();
        normals->SplittingOff();
        normals->Update();
        vtkDataArray *computed = normals->GetOutput()->GetPointData()->GetNormals();
        if (computed && computed->GetNumberOfTuples() == mesh->GetNumberOfPoints())
            mesh->GetPointData()->SetNormals(computed);
    }

    if (dataSet)
        dataSet->Delete();
    dataSet = mesh;
    CalculateCenterAndSideReferencePoints();
    UpdateOCCShape();
    UpdateMappers();
    return true;
}

void QelRectangle::CalculateCenterAndSideReferencePoints()
{
    AppendReferencePoints(QStringLiteral("RectangleCalculateCenterAndSideReferencePoints"),
                          QStringLiteral("Error while updating reference point for rectangle"), false);
}

void QelRectangle::GetScaleInTransform(vtkTransform *t)
{
    if (!primitiveProperties || !referenceProperties || !t)
        return;
    const double sx = ScaleRatio(primitiveProperties->getDepth(), referenceProperties->getDepth());
    const double sy = ScaleRatio(primitiveProperties->getWidth(), referenceProperties->getWidth());
    t->Scale(sx, sy, 1.0);
}

void QelRectangle::GetScaleFromTransform()
{
    double s[3];
    if (!ScaleOfTransform(s))
        return;
    primitiveProperties->setWidth(static_cast<float>(referenceProperties->getWidth() * s[1]));
    primitiveProperties->setDepth(static_cast<float>(referenceProperties->getDepth() * s[0]));
}

void QelRectangle::UpdateOCCShape()
{
    if (!primitiveProperties || ShapeHeld())
        return;
    double c[3];
    CentreFromData(c);
    const double d = primitiveProperties->getDepth();
    const double w = primitiveProperties->getWidth();
    try {
        BRepBuilderAPI_MakePolygon polygon(gp_Pnt(c[0] - d / 2.0, c[1] - w / 2.0, c[2]),
                                           gp_Pnt(c[0] + d / 2.0, c[1] - w / 2.0, c[2]),
                                           gp_Pnt(c[0] + d / 2.0, c[1] + w / 2.0, c[2]),
                                           gp_Pnt(c[0] - d / 2.0, c[1] + w / 2.0, c[2]), Standard_True);
        if (!polygon.IsDone()) {
            LogShapeFailure("UpdateOCCShape", "degenerate outline");
            return;
        }
        BRepBuilderAPI_MakeFace face(polygon.Wire(), Standard_True);
        if (!face.IsDone()) {
            LogShapeFailure("UpdateOCCShape", "degenerate face");
            return;
        }
        PlaceShape(face.Face(), c);
    } catch (const Standard_Failure &failure) {
        LogShapeFailure("UpdateOCCShape", failure.GetMessageString());
    }
}
