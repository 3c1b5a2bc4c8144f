// The project's pass over its loudspeaker systems' rigging markers, run when
// the project's settings change.

#include "Project/QelProject.h"

#include "Graphics/QelObject.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelGridLimits.h"
#include "Project/QelProjectSettings.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"

namespace {

// The anchor point of the system record named so. Names are unique over the
// seven system maps, so the first map that holds the name is the system's.
int AnchorPointOf(const QelProject &project, const QString &name)
{
    for (const auto *map : project.SystemRecordMaps()) {
        const QelSystemLoudSpeakerArray *system = map->value(name, nullptr);
        if (!system)
            continue;
        const QelSystemLoudSpeakerAnchor *anchor = system->getAnchor();
        return anchor ? static_cast<int>(anchor->getAnchorPoint()) : 0;
    }
    return 0;
}

} // namespace

void QelProject::UpdateSpeakerMarkers()
{
    if (!layerManager || !gridLimits)
        return;
    const QelCOGExtension extension =
        static_cast<QelCOGExtension>(projectSettings ? projectSettings->cogExtentionSetting : QEL_COG_EXTENSION_UP);
    layerManager->ForEachObject([&](QelLayer *, QelObject *object) {
        if (object->GetPrimitiveType() != QEL_SYSTEM_OBJECT || !object->IsLoudspeakerObject())
            return;
        object->UpdateSpeakerMarkers(gridLimits->zMin, gridLimits->zLength, extension,
                                     AnchorPointOf(*this, object->GetName()));
    });
}
