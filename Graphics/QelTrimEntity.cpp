#include "Graphics/QelTrimEntity.h"

#include <vtkPolyData.h>

void QelTrimEntity::DeleteEntities(std::vector<QelTrimEntity *> &entities)
{
    for (QelTrimEntity *entity : entities) {
        if (!entity)
            continue;
        if (entity->polyData)
            entity->polyData->Delete();
        delete entity;
    }
    entities.clear();
}
