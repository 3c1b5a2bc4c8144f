#include "Project/QelCopySteps.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelObjectAssembly.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProject.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"

long long ReferencePointIdOf(QelObject *object)
{
    QelActor *actor = object ? QelActor::SafeDownCast(object->GetActor()) : nullptr;
    return actor ? actor->GetRefPointId() : -1;
}

void RequestColumnArrayProcessor(QelSystemObject *copy)
{
    if (!copy || !copy->getIsKOL())
        return;
    QelSystemLoudSpeakerArray *record = copy->GetLsArray();
    const QList<QelSystemLoudSpeakerElement *> cabinets =
        record ? record->getLsSystemelement() : QList<QelSystemLoudSpeakerElement *>();
    if (record && record->getAnchor() && !cabinets.isEmpty() && cabinets.first())
        QelObjectPropertiesMapper::GetSharedInstance()->InsertKOLProcessor(cabinets.first()->getModel(),
                                                                           record->getAnchor()->getName());
}

bool RegroupKeepsGroup(QelProject &project, QelObjectAssembly *group)
{
    if (!group || !project.layerManager)
        return false;
    const QString id = group->GetObjectGUID();
    QelObject *const object = group;
    project.TempUngroupObject(group);
    project.GroupTempUngroupedObj(false);
    return project.layerManager->GetObjectWithId(id) == object;
}
