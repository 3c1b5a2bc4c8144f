#include "Graphics/QelObjectFactory.h"

#include "Graphics/QelCuboid.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"

QelObject *QelObjectFactory::CreateObject(const QEL_OBJECT_TYPE &kind, bool name)
{
    QelObject *object = nullptr;
    switch (kind) {
    case QEL_CUBOID: object = new QelCuboid(); break;
    default: return nullptr;
    }
    if (!name)
        return object;
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    if (!project || kind == QEL_SYSTEM_OBJECT)
        return object;
    object->SetName(project->GetNameForObjectType(kind));
    return object;
}
