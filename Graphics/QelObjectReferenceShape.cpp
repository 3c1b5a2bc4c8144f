// Shapes kept in their own frame and placed anew from the object's transform:
// the part of QelObject shared by the modified object and the group.
#include "Graphics/QelObject.h"

#include "Application/QelLogWriter.h"

#include <vtkTransform.h>

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax1.hxx>
#include <gp_Trsf.hxx>

#include <cmath>

namespace {
void LogFailure(const QString &className, const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, QStringLiteral("Exception occured in ") + className
                                                           + QStringLiteral("::UpdateOCCShape ") + text);
}
} // namespace

bool QelObject::CopyShape(const TopoDS_Shape &source, TopoDS_Shape &out) const
{
    try {
        BRepBuilderAPI_Copy copier(source, Standard_True, Standard_False);
        out = copier.Shape();
        return true;
    } catch (const Standard_Failure &failure) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, QStringLiteral("Copying the reference shape of ") + GetName()
                                                               + QStringLiteral(" failed: ")
                                                               + QString::fromUtf8(failure.GetMessageString()));
        return false;
    }
}

bool QelObject::PlaceReferenceShape(const TopoDS_Shape &reference, vtkTransform *t, const QString &className)
{
    if (!t || reference.IsNull())
        return false;
    double wxyz[4];
    double position[3];
    double scale[3];
    t->GetOrientationWXYZ(wxyz);
    t->GetPosition(position);
    t->GetScale(scale);
    for (double v : {wxyz[0], wxyz[1], wxyz[2], wxyz[3], scale[0]}) {
        if (!std::isfinite(v)) {
            LogFailure(className, QStringLiteral("transform without a defined rotation"));
            return false;
        }
    }
    if (std::fabs(scale[0]) < 1e-12) {
        LogFailure(className, QStringLiteral("zero scale"));
        return false;
    }
    try {
        const gp_Pnt origin(position[0], position[1], position[2]);
        gp_Trsf move;
        move.SetTranslation(gp_Vec(position[0], position[1], position[2]));
        TopoDS_Shape placed = BRepBuilderAPI_Transform(reference, move, Standard_True).Shape();
        const double n = std::sqrt(wxyz[1] * wxyz[1] + wxyz[2] * wxyz[2] + wxyz[3] * wxyz[3]);
        if (std::fabs(wxyz[0]) > 1e-12 && n > 0.0) {
            gp_Trsf rotation;
            rotation.SetRotation(gp_Ax1(origin, gp_Dir(wxyz[1] / n, wxyz[2] / n, wxyz[3] / n)),
                                 wxyz[0] * 0.017453292519943295);
            placed = BRepBuilderAPI_Transform(placed, rotation, Standard_False).Shape();
        }
        if (std::fabs(scale[0] - 1.0) > 1e-12) {
            gp_Trsf scaling;
            scaling.SetScale(origin, scale[0]);
            placed = BRepBuilderAPI_Transform(placed, scaling, Standard_False).Shape();
        }
        *shape = placed;
        return true;
    } catch (const Standard_Failure &failure) {
        LogFailure(className, QString::fromUtf8(failure.GetMessageString()));
        return false;
    }
}
