#include "Graphics/QelHalfOctagon.h"

#include "Application/QelCommonUtils.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelShapeConversionUtil.h"

#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <gp.hxx>
#include <gp_Pln.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

QelHalfOctagon::QelHalfOctagon()
    : QelPrimitiveObject(QEL_HALF_OCTAGON, QEL_SCALE_XY_TOGETHER, false),
      endPoints({0, 15, 41, 71, 101, 127, 4, 10, 36, 66, 96, 122})
{
}

bool QelHalfOctagon::Initialize()
{
    UpdateOCCShape();
    if (!dataSet && !shape->IsNull()) {
        vtkNew<vtkPolyData> converted;
        // Held, this shape of the default size only gives the render mesh:
        // the holder builds the one that stays. Its wires, as the prism
        // makes them, run end to end and need no repair.
        QelShapeConversionUtil::ConvertOCCTToVTK(*shape, converted, 0.5, ShapeHoldAsked());
        vtkPolyData *mesh = vtkPolyData::New();
        mesh->DeepCopy(converted);
        dataSet = mesh;
    }
    CalculateCenterAndSideReferencePoints();
    UpdateMappers();
    return true;
}

void QelHalfOctagon::CalculateCenterAndSideReferencePoints()
{
    vtkPolyData *mesh = vtkPolyData::SafeDownCast(dataSet);
    if (!mesh || !mesh->GetPoints())
        return;
    double b[6];
    mesh->GetBounds(b);
    mesh->GetPoints()->InsertNextPoint((b[0] + b[1]) * 0.5, (b[2] + b[3]) * 0.5, (b[4] + b[5]) * 0.5);
    PadPointArrays(mesh);
    mesh->GetPoints()->Modified();
}

void QelHalfOctagon::GetScaleInTransform(vtkTransform *t)
{
    if (!primitiveProperties || !referenceProperties || !t)
        return;
    const double w = ScaleRatio(primitiveProperties->getWidth(), referenceProperties->getWidth());
    const double h = ScaleRatio(primitiveProperties->getHeight(), referenceProperties->getHeight());
    t->Scale(w, w, h);
}

void QelHalfOctagon::GetScaleFromTransform()
{
    double s[3];
    if (!ScaleOfTransform(s))
        return;
    primitiveProperties->setWidth(static_cast<float>(referenceProperties->getWidth() * s[1]));
    primitiveProperties->setHeight(static_cast<float>(referenceProperties->getHeight() * s[2]));
}

void QelHalfOctagon::UpdateOCCShape()
{
    if (!primitiveProperties || ShapeHeld())
        return;
    double c[3];
    CentreFromActor(c);
    double w = primitiveProperties->getWidth();
    double h = primitiveProperties->getHeight();
    if (QelCommonUtils::IsEqual(w, 0.0))
        w = 5e-05;
    if (QelCommonUtils::IsEqual(h, 0.0))
        h = 5e-05;
    const double z0 = c[2] - h / 2.0;
    const double ox = c[0] - w / 4.0;
    const double s = w / 2.414213562373095;
    const double R = s * 0.5 * 2.613125929752753;
    const double outline[6][2] = {
        {6.123233995736766e-17 * w / 2.0, w / 2.0},
        {R * 0.38268343236508984, R * 0.9238795325112867},
        {R * 0.9238795325112867, R * 0.3826834323650898},
        {R * 0.9238795325112867, -R * 0.3826834323650898},
        {R * 0.38268343236508984, -R * 0.9238795325112867},
        {6.123233995736766e-17 * w / 2.0, -w / 2.0},
    };
    try {
        BRepBuilderAPI_MakePolygon polygon;
        for (const auto &p : outline)
            polygon.Add(gp_Pnt(ox + p[0], c[1] + p[1], z0));
        polygon.Close();
        // On its known plane: finding the plane of the outline and fitting its
        // edges to it again cost more than the prism (an undo makes back
        // thousands of them).
        BRepBuilderAPI_MakeFace face(gp_Pln(gp_Pnt(0.0, 0.0, z0), -gp::DZ()), polygon.Wire(), Standard_True);
        if (!face.IsDone()) {
            LogShapeFailure("UpdateOCCShape", "outline face not built");
            return;
        }
        BRepPrimAPI_MakePrism prism(face.Face(), gp_Vec(0.0, 0.0, h), Standard_False, Standard_True);
        PlaceShape(prism.Shape(), c);
    } catch (const Standard_Failure &failure) {
        LogShapeFailure("UpdateOCCShape", failure.GetMessageString());
    }
}
