#include "Graphics/QelCuboid.h"

#include "Application/QelCommonUtils.h"
#include "Graphics/QelPrimitiveProperties.h"

#include <vtkCubeSource.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax2.hxx>
#include <gp_Trsf.hxx>

QelCuboid::QelCuboid()
    : QelPrimitiveObject(QEL_CUBOID, QEL_SCALE_FREE, false)
{
    depth = primitiveProperties->getDepth();
    width = primitiveProperties->getWidth();
    height = primitiveProperties->getHeight();
}

bool QelCuboid::Initialize()
{
    if (!dataSet) {
        vtkNew<vtkCubeSource> cube;
        // Corners in double: stored as float they would stand up to half a
        // float step off the typed place, and the shape is built around the
        // centre of these corners.
        cube->SetOutputPointsPrecision(vtkAlgorithm::DOUBLE_PRECISION);
        cube->SetCenter(centerPosition.x(), centerPosition.y(), centerPosition.z());
        cube->SetXLength(depth * conversionFactor);
        cube->SetYLength(width * conversionFactor);
        cube->SetZLength(height * conversionFactor);
        cube->Update();
        vtkPolyData *mesh = vtkPolyData::New();
        mesh->DeepCopy(cube->GetOutput());
        dataSet = mesh;
    }
    CalculateCenterAndSideReferencePoints();
    UpdateOCCShape();
    UpdateMappers();
    return true;
}

void QelCuboid::CalculateCenterAndSideReferencePoints()
{
    AppendReferencePoints(QStringLiteral("CuboidCalculateCenterAndSideReferencePoints"),
                          QStringLiteral("Error while updating reference point for cuboid"), true);
}

void QelCuboid::GetScaleInTransform(vtkTransform *t)
{
    QelObject::GetScaleInTransform(t);
}

void QelCuboid::GetScaleFromTransform()
{
    QelObject::GetScaleFromTransform();
}

void QelCuboid::UpdateOCCShape()
{
    if (!primitiveProperties || ShapeHeld())
        return;
    double c[3];
    CentreFromData(c);
    const double d = primitiveProperties->getDepth();
    const double w = primitiveProperties->getWidth();
    const double h = primitiveProperties->getHeight();
    double lo[3] = {c[0] - d / 2.0, c[1] - w / 2.0, c[2] - h / 2.0};
    const double hi[3] = {c[0] + d / 2.0, c[1] + w / 2.0, c[2] + h / 2.0};
    const double dims[3] = {d, w, h};
    for (int i = 0; i < 3; ++i) {
        if (QelCommonUtils::IsEqual(lo[i], hi[i]))
            lo[i] = c[i] - dims[i] / 2.0 - 5e-05;
    }
    if (!GetTransform())
        return;
    try {
        TopoDS_Shape box = BRepPrimAPI_MakeBox(gp_Pnt(lo[0], lo[1], lo[2]), gp_Pnt(hi[0], hi[1], hi[2])).Shape();
        if (isMirrored && mirrorAxis >= 0 && mirrorAxis <= 2) {
            const gp_Dir normal = mirrorAxis == 0 ? gp::DX() : mirrorAxis == 1 ? gp::DY() : gp::DZ();
            gp_Trsf mirror;
            mirror.SetMirror(gp_Ax2(gp_Pnt(c[0], c[1], c[2]), normal));
            BRepBuilderAPI_Transform mirrored(box, mirror, Standard_False);
            box = mirrored.Shape();
        }
        PlaceShape(box, c);
    } catch (const Standard_Failure &failure) {
        LogShapeFailure("UpdateOCCShape", failure.GetMessageString());
    }
}
