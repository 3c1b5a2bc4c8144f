// The extrusion of QelModifier: one planar object swept along a line or
// revolved about a vertical axis into a modified object that replaces it.
#include "Graphics/QelModifier.h"

#include "Application/QelLogWriter.h"
#include "Application/QelUISettings.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelAxesIndicator.h"
#include "Graphics/QelExtrudeModifierProperties.h"
#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelShapeConversionUtil.h"
#include "Project/QelProject.h"

#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <GC_MakeSegment.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax1.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <cmath>
#include <exception>

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;

void LogModifierExtrude(QEL_LOG_LEVELS level, const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(level, text);
}

// A rotation as a unit quaternion (w, x, y, z).
struct Quaternion {
    double w = 1.0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// The right-handed rotation by degrees about axis; a zero axis turns nothing.
Quaternion Rotation(const double *axis, double degrees)
{
    Quaternion q;
    const double length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    if (!(length > 0.0))
        return q;
    const double half = degrees * kDegreesToRadians / 2.0;
    const double s = std::sin(half) / length;
    q.w = std::cos(half);
    q.x = axis[0] * s;
    q.y = axis[1] * s;
    q.z = axis[2] * s;
    return q;
}

// p q: q acts first.
Quaternion Product(const Quaternion &p, const Quaternion &q)
{
    return {p.w * q.w - p.x * q.x - p.y * q.y - p.z * q.z, p.w * q.x + p.x * q.w + p.y * q.z - p.z * q.y,
            p.w * q.y - p.x * q.z + p.y * q.w + p.z * q.x, p.w * q.z + p.x * q.y - p.y * q.x + p.z * q.w};
}

// v turned by q (q v q*).
void Rotate(const Quaternion &q, const double *v, double *out)
{
    const Quaternion pure{0.0, v[0], v[1], v[2]};
    const Quaternion conjugate{q.w, -q.x, -q.y, -q.z};
    const Quaternion turned = Product(Product(q, pure), conjugate);
    out[0] = turned.x;
    out[1] = turned.y;
    out[2] = turned.z;
}

gp_Pnt PointAt(vtkPoints *points, vtkIdType i)
{
    double p[3];
    points->GetPoint(i, p);
    return gp_Pnt(p[0], p[1], p[2]);
}

// The planar geometry a drawing is swept as: an open drawing as the wire
// through its points (so a wall, not a solid), a closed one as the face
// inside them. 0, or why not: 2 for a closed outline that bounds no face, 40
// for an open one without a single edge.
int DrawingShape(QelFreeDraw *drawing, TopoDS_Shape &base)
{
    vtkPoints *points = drawing->GetVTKPoints();
    const vtkIdType n = points ? points->GetNumberOfPoints() : 0;
    if (!drawing->IsClosedSurface()) {
        BRepBuilderAPI_MakeWire wire;
        int edges = 0;
        for (vtkIdType i = 0; i + 1 < n; ++i) {
            const gp_Pnt from = PointAt(points, i);
            const gp_Pnt to = PointAt(points, i + 1);
            // A repeated point makes no edge; the wire stays connected.
            if (from.Distance(to) <= Precision::Confusion())
                continue;
            GC_MakeSegment segment(from, to);
            if (!segment.IsDone())
                return QelModifier::EXTRUSION_FAILED;
            wire.Add(BRepBuilderAPI_MakeEdge(segment.Value()).Edge());
            ++edges;
        }
        if (edges == 0 || !wire.IsDone())
            return QelModifier::EXTRUSION_FAILED;
        base = wire.Wire();
        return QelModifier::MODIFIER_DONE;
    }
    BRepBuilderAPI_MakePolygon polygon;
    for (vtkIdType i = 0; i < n; ++i)
        polygon.Add(PointAt(points, i));
    polygon.Close();
    if (!polygon.IsDone())
        return QelModifier::NON_PLANAR_DRAWING;
    BRepBuilderAPI_MakeFace face(polygon.Wire(), Standard_False);
    if (!face.IsDone())
        return QelModifier::NON_PLANAR_DRAWING;
    base = face.Face();
    return QelModifier::MODIFIER_DONE;
}

// The geometry to be swept: a copy of the object's own shape, else a
// drawing's outline, else the shape the object builds on request.
int BaseShape(QelObject *source, TopoDS_Shape &base)
{
    if (const TopoDS_Shape *own = source->GetShape(); own && !own->IsNull()) {
        BRepBuilderAPI_Copy copier(*own, Standard_True, Standard_False);
        base = copier.Shape();
        return base.IsNull() ? QelModifier::EXTRUSION_FAILED : QelModifier::MODIFIER_DONE;
    }
    if (source->GetPrimitiveType() == QEL_FREE_DRAW) {
        auto *drawing = dynamic_cast<QelFreeDraw *>(source);
        return drawing ? DrawingShape(drawing, base) : QelModifier::EXTRUSION_FAILED;
    }
    return source->BuildOCCShape(base) && !base.IsNull() ? QelModifier::MODIFIER_DONE
                                                         : QelModifier::EXTRUSION_FAILED;
}

} // namespace

void QelModifier::LinearExtrusionDirection(const double *a, const double *b, const double *c, int axis,
                                           double zenith, double azimuth, double *out)
{
    const double *along = c;
    Quaternion outer, inner;
    switch (axis) {
    case X_Axis:
        along = a;
        outer = Rotation(a, azimuth);
        inner = Rotation(c, zenith);
        break;
    case Y_Axis:
        along = b;
        outer = Rotation(b, -azimuth);
        inner = Rotation(c, zenith);
        break;
    default:
        outer = Rotation(c, -azimuth);
        inner = Rotation(b, zenith);
        break;
    }
    Rotate(Product(outer, inner), along, out);
    const double length = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]);
    if (length > 0.0) {
        for (int i = 0; i < 3; ++i)
            out[i] /= length;
    }
}

int QelModifier::PerformExtrudeOperation(QelProject *project)
{
    LogModifierExtrude(QEL_LOG_DEBUG, QStringLiteral("Perform extrude operation... Method QelModifier::PerformExtrudeOperation Start"));
    QelObject *source = nullptr;
    const int selected = SingleSelection(project, EXTRUDE_MANY_SELECTED, source);
    if (selected != MODIFIER_DONE)
        return selected;
    if (source->GetPrimitiveType() == QEL_GROUPED_OBJECT)
        return GROUPED_OBJECT;
    if (source->GetPrimitiveType() == QEL_SYSTEM_OBJECT)
        return SYSTEM_OBJECT;
    if (!source->getIs2D())
        return EXTRUDE_NOT_PLANAR;
    {
        vtkSmartPointer<vtkDataSet> data;
        data.TakeReference(source->GetData(false));
        if (!data)
            return NO_DATA_SET;
    }

    const QelExtrudeModifierProperties *settings = project->getExtrudeModifierProps();
    const QelPrimitiveProperties *properties = source->GetPrimitiveProperties();
    const float depth = properties ? properties->getDepth() : 0.0f;
    const float width = properties ? properties->getWidth() : 0.0f;
    const double factor = QelUISettings::GetInstance()->decimationValue;

    TopoDS_Shape swept;
    vtkNew<vtkPolyData> mesh;
    try {
        TopoDS_Shape base;
        const int based = BaseShape(source, base);
        if (based != MODIFIER_DONE) {
            LogModifierExtrude(QEL_LOG_DEBUG, QStringLiteral("Method QelModifier::PerformExtrudeOperation End"));
            return based;
        }
        double deflection = 0.0;
        if (settings->getExtrusionType() == QEL_ANGULAR_EXTRUSION) {
            double centre[3];
            settings->GetCenterForAngularExtrusion(centre);
            const gp_Ax1 axis(gp_Pnt(centre[0], centre[1], centre[2]), gp_Dir(0.0, 0.0, 1.0));
            BRepPrimAPI_MakeRevol revol(base, axis, settings->getSweepAngle() * kDegreesToRadians, Standard_False);
            if (!revol.IsDone())
                throw Standard_Failure("the revolution was not built");
            swept = revol.Shape();
            const double dx = (properties ? properties->getX() : 0.0) - centre[0];
            const double dy = (properties ? properties->getY() : 0.0) - centre[1];
            deflection = std::sqrt(dx * dx + dy * dy) / 50.0 * factor + 0.01;
        } else {
            double direction[3] = {0.0, 0.0, 1.0};
            QelActor *actor = QelActor::SafeDownCast(source->GetActor());
            if (QelAxesIndicator *gizmo = actor ? actor->GetAxisIndicator() : nullptr)
                LinearExtrusionDirection(gizmo->axisDirections[0], gizmo->axisDirections[1],
                                         gizmo->axisDirections[2], settings->getExtrusionAxis(), settings->getXRot(),
                                         settings->getYRot(), direction);
            const double length = settings->getLengthInZ();
            const gp_Vec sweep(length * direction[0], length * direction[1], length * direction[2]);
            BRepPrimAPI_MakePrism prism(base, sweep, Standard_False, Standard_True);
            if (!prism.IsDone())
                throw Standard_Failure("the sweep was not built");
            swept = prism.Shape();
            deflection = (double(depth) + double(width)) * factor / 100.0;
        }
        QelShapeConversionUtil::ConvertOCCTToVTK(swept, mesh, deflection);
    } catch (const Standard_Failure &failure) {
        LogModifierExtrude(QEL_LOG_ERROR, QStringLiteral("Error on Performing Extrude Operation ")
                               + QString::fromUtf8(failure.GetMessageString()));
        swept.Nullify();
    } catch (const std::exception &e) {
        LogModifierExtrude(QEL_LOG_ERROR, QStringLiteral("Error on Performing Extrude Operation ") + QString::fromUtf8(e.what()));
        swept.Nullify();
    }
    if (swept.IsNull() || mesh->GetNumberOfPoints() == 0) {
        LogModifierExtrude(QEL_LOG_DEBUG, QStringLiteral("Method QelModifier::PerformExtrudeOperation End"));
        return EXTRUSION_FAILED;
    }

    // Tested before the result exists, so a refusal leaves no trace (not
    // even a default name handed out).
    double bounds[6];
    mesh->GetBounds(bounds);
    if (!QelVenueLimiter::GetLimiterInstance()->IsValidBounds(bounds))
        return EXTRUDE_OUTSIDE_LIMITS;

    QelObject *result = MakeModifiedObject(project, swept, mesh, source->GetLayer());
    if (!result)
        return EXTRUSION_FAILED;
    RecordResult(project, result);
    DeleteSelection(project, {source->GetObjectGUID()});
    SelectResult(project, result);
    LogModifierExtrude(QEL_LOG_DEBUG, QStringLiteral("Method QelModifier::PerformExtrudeOperation End"));
    return MODIFIER_DONE;
}
