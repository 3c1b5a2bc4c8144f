// The project's mirror copy of a scene object: a duplicate made by the one
// copying routine whose property record is mirrored across a plane through the
// origin. Half-octagons and trapezoids use it as it is; the system object
// adds its model rebuild (QelSystemObjectMirror.cpp).
#include "Graphics/QelObject.h"

#include "Graphics/QelPrimitiveProperties.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"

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
