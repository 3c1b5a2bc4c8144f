#include "Graphics/QelEllipse.h"

#include "Graphics/PrimitiveSources/QelEllipseSource.h"
#include "Graphics/QelPrimitiveProperties.h"

#include <vtkPolyData.h>
#include <vtkTransform.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <GC_MakeEllipse.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax1.hxx>
#include <gp_Ax2.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <cmath>

QelEllipse::QelEllipse()
    : QelPrimitiveObject(QEL_ELLIPSE, QEL_SCALE_FREE, true)
{
    width = primitiveProperties->getWidth();
    depth = primitiveProperties->getDepth();
}

bool QelEllipse::Initialize()
{
    vtkNew<QelEllipseSource> source;
    source->SetCenter(centerPosition.x(), centerPosition.y(), centerPosition.z());
    source->SetSemiMajorAxisLength(width * 0.5 * conversionFactor);
    source->SetSemiMinorAxisLength(depth * 0.5 * conversionFactor);
    source->Update();
    vtkPolyData *mesh = vtkPolyData::New();
    mesh->DeepCopy(source->GetOutput());
    if (dataSet)
        dataSet->Delete();
    dataSet = mesh;
    UpdateOCCShape();
    UpdateMappers();
    return true;
}

void QelEllipse::GetScaleInTransform(vtkTransform *t)
{
    if (!primitiveProperties || !referenceProperties || !t)
        return;
    const double sx = ScaleRatio(primitiveProperties->getWidth(), referenceProperties->getWidth());
    const double sy = ScaleRatio(primitiveProperties->getDepth(), referenceProperties->getDepth());
    t->Scale(sx, sy, 1.0);
}

void QelEllipse::GetScaleFromTransform()
{
    double s[3];
    if (!ScaleOfTransform(s))
        return;
    primitiveProperties->setDepth(static_cast<float>(referenceProperties->getDepth() * s[1]));
    primitiveProperties->setWidth(static_cast<float>(referenceProperties->getWidth() * s[0]));
}

void QelEllipse::UpdateOCCShape()
{
    if (!dataSet || !primitiveProperties || ShapeHeld())
        return;
    double c[3];
    CentreFromData(c);
    const double a = primitiveProperties->getWidth() / 2.0;
    const double b = primitiveProperties->getDepth() / 2.0;
    try {
        const gp_Ax2 placement(gp_Pnt(c[0], c[1], c[2]), gp::DZ(), gp::DX());
        GC_MakeEllipse ellipse(placement, std::max(a, b), std::min(a, b));
        if (!ellipse.IsDone()) {
            LogShapeFailure("UpdateOCCShape", "degenerate ellipse");
            return;
        }
        BRepBuilderAPI_MakeEdge edge(ellipse.Value());
        BRepBuilderAPI_MakeWire wire(edge.Edge());
        if (!wire.IsDone()) {
            LogShapeFailure("UpdateOCCShape", "ellipse wire not built");
            return;
        }
        BRepBuilderAPI_MakeFace face(wire.Wire(), Standard_True);
        if (!face.IsDone()) {
            LogShapeFailure("UpdateOCCShape", "ellipse face not built");
            return;
        }

        // Record rotations about the fixed axes, x first: q = qz * qy * qx.
        const double hx = primitiveProperties->getRotX() * 0.017453292519943295 * 0.5;
        const double hy = primitiveProperties->getRotY() * 0.017453292519943295 * 0.5;
        const double hz = primitiveProperties->getRotZ() * 0.017453292519943295 * 0.5;
        const double qx[4] = {std::cos(hx), std::sin(hx), 0.0, 0.0};
        const double qy[4] = {std::cos(hy), 0.0, std::sin(hy), 0.0};
        const double qz[4] = {std::cos(hz), 0.0, 0.0, std::sin(hz)};
        auto mul = [](const double *p, const double *q, double *o) {
            o[0] = p[0] * q[0] - p[1] * q[1] - p[2] * q[2] - p[3] * q[3];
            o[1] = p[0] * q[1] + p[1] * q[0] + p[2] * q[3] - p[3] * q[2];
            o[2] = p[0] * q[2] - p[1] * q[3] + p[2] * q[0] + p[3] * q[1];
            o[3] = p[0] * q[3] + p[1] * q[2] - p[2] * q[1] + p[3] * q[0];
        };
        double qzy[4], q[4];
        mul(qz, qy, qzy);
        mul(qzy, qx, q);
        const double len = std::sqrt(q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
        double angle = 0.0;
        double axis[3] = {0.0, 0.0, 1.0};
        if (len > 0.0) {
            angle = 2.0 * std::atan2(len, q[0]);
            axis[0] = q[1] / len;
            axis[1] = q[2] / len;
            axis[2] = q[3] / len;
        }

        TopoDS_Shape result = face.Face();
        const gp_Pnt centre(c[0], c[1], c[2]);
        if (b > a) {
            gp_Trsf quarter;
            quarter.SetRotation(gp_Ax1(centre, gp::DZ()), 1.5707963267948966);
            result = BRepBuilderAPI_Transform(result, quarter, Standard_False).Shape();
        }
        if (angle != 0.0) {
            gp_Trsf rotation;
            rotation.SetRotation(gp_Ax1(centre, gp_Dir(axis[0], axis[1], axis[2])), angle);
            result = BRepBuilderAPI_Transform(result, rotation, Standard_False).Shape();
        }
        *shape = result;
        UpdateLSTransform(GetTransform());
    } catch (const Standard_Failure &failure) {
        LogShapeFailure("UpdateOCCShape", failure.GetMessageString());
    }
}
