// Mirroring a scene object. The project's mirror copy: a duplicate made by
// the one copying routine whose property record is mirrored across a plane
// through the origin; half-octagons and trapezoids use it as it is, the system
// object adds its model rebuild (QelSystemObjectMirror.cpp). Below it the
// record's mirror transform and the data-based mirror image the other kinds use.
#include "Graphics/QelObject.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelObjectFactory.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelViewRequests.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"

#include <vtkDataSet.h>
#include <vtkGeometryFilter.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkReflectionFilter.h>

#include <BRepBuilderAPI_Transform.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax2.hxx>
#include <gp_Trsf.hxx>

#include <iostream>

QelObject *QelObject::GetMirrorObject(QEL_Mirror_Axis axis, bool mirrorRotations,
                                      const QEL_ACTOR_REPRESENTATION &representation)
{
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    if (!project)
        return nullptr;
    QelObject *copy = project->GetObjectDuplicate(this, true, false, false);
    if (!copy)
        return nullptr;
    if (copy->GetPrimitiveType() != QEL_SYSTEM_OBJECT) {
        copy->SetName(project->GetNameForObjectType(copy->GetPrimitiveType()));
        copy->RefreshNameActor(false, false);
    }
    copy->SetRepresentation(representation);
    ApplyMirrorTransform(copy, axis, mirrorRotations);
    if (copy->GetPrimitiveType() == QEL_SYSTEM_OBJECT && !copy->IsLoudspeakerObject()) {
        // A microphone is placed by its centre, which follows the mirrored record.
        if (const QelPrimitiveProperties *p = copy->GetPrimitiveProperties())
            copy->SetCenterPosition(QVector3D(p->getX(), p->getY(), p->getZ()));
    }
    return copy;
}

// The record of a mirrored copy, and the mirror image of an object as its
// own new object: mirrored render data, shape and placement.
void QelObject::ApplyMirrorTransform(QelObject *target, QEL_Mirror_Axis axis, bool mirrorRotations)
{
    if (!target || !target->primitiveProperties || !primitiveProperties)
        return;
    QelPrimitiveProperties *s = primitiveProperties;
    QelPrimitiveProperties *d = target->primitiveProperties;
    if (axis == QEL_MIRROR_Z) {
        d->setZ(-s->getZ());
        if (mirrorRotations) {
            d->setRotX(180.0f - s->getRotX());
            d->setRotY(-s->getRotY());
        }
    } else if (axis == QEL_MIRROR_Y) {
        d->setY(-s->getY());
        if (mirrorRotations) {
            d->setRotX(-s->getRotX());
            d->setRotZ(-s->getRotZ());
        }
    } else {
        d->setX(-s->getX());
        if (mirrorRotations) {
            d->setRotX(-s->getRotX());
            d->setRotZ(180.0f - s->getRotZ());
        }
    }
    if (!target->GetActor() && target->GetPrimitiveType() != QEL_SYSTEM_OBJECT && !target->isBeingDuplicated)
        QelViewRequests::Views()->Render(false, false, false);
    target->ApplyPrimitiveProperties(true, false);
}

QelObject *QelObject::GetMirrorObject(QEL_Mirror_Axis axis, bool reflect)
{
    vtkPolyData *d = vtkPolyData::SafeDownCast(GetDataAsItIs());
    if (!d) {
        std::cout << "NULL data found" << std::endl;
        return nullptr;
    }
    double c[3];
    d->GetCenter(c);
    if (vtkDataSet *world = GetData(false)) {
        if (vtkPolyData::SafeDownCast(world))
            world->GetCenter(c);
        world->Delete();
    }
    double rx = primitiveProperties ? primitiveProperties->getRotX() : 0.0;
    double ry = primitiveProperties ? primitiveProperties->getRotY() : 0.0;
    double rz = primitiveProperties ? primitiveProperties->getRotZ() : 0.0;

    vtkPolyData *m = vtkPolyData::New();
    if (reflect) {
        const double k = (objectType == QEL_FREE_DRAW) ? 0.0 : 180.0;
        vtkNew<vtkReflectionFilter> reflection;
        reflection->SetInputData(d);
        reflection->CopyInputOff();
        reflection->SetPlane(axis == QEL_MIRROR_X ? vtkReflectionFilter::USE_X
                             : axis == QEL_MIRROR_Y ? vtkReflectionFilter::USE_Y
                                                    : vtkReflectionFilter::USE_Z);
        vtkNew<vtkGeometryFilter> geometry;
        geometry->SetInputConnection(reflection->GetOutputPort());
        geometry->Update();
        m->DeepCopy(geometry->GetOutput());
        if (axis == QEL_MIRROR_X) {
            c[0] = -c[0];
            ry = -ry;
            rz = k - rz;
        } else if (axis == QEL_MIRROR_Y) {
            c[1] = -c[1];
            rx = -rx;
            rz = -rz;
        } else {
            c[2] = -c[2];
            rx = k - rx;
            ry = -ry;
        }
    } else {
        m->DeepCopy(d);
        c[axis == QEL_MIRROR_X ? 0 : axis == QEL_MIRROR_Y ? 1 : 2] *= -1.0;
    }

    QelObject *copy = QelObjectFactory::CreateObject(objectType, true);
    if (!copy) {
        m->Delete();
        return nullptr;
    }
    if (objectType == QEL_MODIFIED_OBJECT) {
        gp_Trsf mirror;
        if (reflect) {
            const gp_Dir normal = axis == QEL_MIRROR_X ? gp::DX() : axis == QEL_MIRROR_Y ? gp::DY() : gp::DZ();
            mirror.SetMirror(gp_Ax2(gp::Origin(), normal));
        }
        copy->SetInput(m);
        try {
            if (shape && !shape->IsNull()) {
                BRepBuilderAPI_Transform transformer(*shape, mirror, Standard_True);
                if (transformer.IsDone()) {
                    const TopoDS_Shape mirrored = transformer.Shape();
                    copy->SetShape(&mirrored);
                }
            }
        } catch (const Standard_Failure &failure) {
            QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, QStringLiteral("Mirroring the shape of ") + GetName()
                                                                   + QStringLiteral(" failed: ")
                                                                   + QString::fromUtf8(failure.GetMessageString()));
        }
    } else {
        copy->SetInput(m);
    }

    if (objectType == QEL_SYSTEM_OBJECT)
        copy->speakerType = speakerType;
    copy->centerPosition = QVector3D(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]));
    copy->representation = representation;
    if (copy->primitiveProperties && primitiveProperties) {
        copy->primitiveProperties->DeepCopy(primitiveProperties);
        copy->primitiveProperties->setX(static_cast<float>(c[0]));
        copy->primitiveProperties->setY(static_cast<float>(c[1]));
        copy->primitiveProperties->setZ(static_cast<float>(c[2]));
        copy->primitiveProperties->setRotX(static_cast<float>(rx));
        copy->primitiveProperties->setRotY(static_cast<float>(ry));
        copy->primitiveProperties->setRotZ(static_cast<float>(rz));
    }
    copy->isMirrored = !isMirrored;
    copy->CalculateFaces();
    if (copy->GetPrimitiveType() != QEL_SYSTEM_OBJECT)
        copy->ComputeFaceNormals();
    m->Delete();
    return copy;
}
