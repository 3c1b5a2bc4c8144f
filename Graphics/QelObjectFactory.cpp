#include "Graphics/QelObjectFactory.h"

#include "Graphics/QelCuboid.h"
#include "Graphics/QelCylinder.h"
#include "Graphics/QelEllipse.h"
#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelHalfOctagon.h"
#include "Graphics/QelModifiedObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelRectangle.h"
#include "Graphics/QelTrapezoid.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Systems/QelSystemObject.h"

QelObject *QelObjectFactory::CreateObject(const QEL_OBJECT_TYPE &kind, bool name)
{
    QelObject *object = nullptr;
    switch (kind) {
    case QEL_CUBOID: object = new QelCuboid(); break;
    case QEL_CYLINDER: object = new QelCylinder(); break;
    case QEL_RECTANGLE: object = new QelRectangle(); break;
    case QEL_HALF_OCTAGON: object = new QelHalfOctagon(); break;
    case QEL_TRAPEZOID: object = new QelTrapezoid(); break;
    case QEL_ELLIPSE: object = new QelEllipse(); break;
    case QEL_MODIFIED_OBJECT: object = new QelModifiedObject(); break;
    case QEL_FREE_DRAW: object = new QelFreeDraw(); break;
    case QEL_SYSTEM_OBJECT: object = new QelSystemObject(); break;
    case QEL_GROUPED_OBJECT:
    case QEL_GROUPED_SYSTEM_OBJECT: object = new QelObjectAssembly(kind); break;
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
