// The project's display switches applied over every layer's objects.
#include "Project/QelProject.h"

#include "Graphics/QelObject.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelProjectSettings.h"

void QelProject::UpdateCenterLinesOnPrimitiveThroughChanges()
{
    if (!projectSettings || !projectSettings->centreLinesVisible || !layerManager)
        return;
    for (QelLayer *layer = layerManager->GetFirstLayerForCenterLineUpdate(); layer;
         layer = layerManager->GetNextLayeForCenterLineUpdate()) {
        for (QelObject *object = layer->GetFirstObjectForCenterLineUpdate(); object;
             object = layer->GetNextObjectForCenterLineUpdate()) {
            if (object->GetPrimitiveType() == QEL_SYSTEM_OBJECT)
                object->UpdateCenteralLines();
        }
    }
}
