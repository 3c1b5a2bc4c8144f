// Bookkeeping of loudspeaker and microphone scene objects that paste, array
// placement and layer-change undo need: an object's current layer recorded in
// its inventory record.
#include "Project/QelProject.h"

#include "Layers/QelLayer.h"
#include "Systems/QelMicrophone.h"
#include "Systems/QelSystemObject.h"

void QelProject::UpdateSystemObjectLayerGUID(QelSystemObject *object)
{
    if (!object)
        return;
    QelLayer *layer = object->GetLayer();
    if (!layer)
        return;
    const QString guid = layer->GetGUID();
    if (QelSystemLoudSpeakerArray *record = object->GetLsArray()) {
        const QEL_SPEAKER_TYPE type = object->getSpeakerType();
        if (type >= QEL_SPEAKER_FLOWN && type <= QEL_SPEAKER_GRADIENT)
            QelSystemObject::StoreAnchorLayerGUID(record, guid);
        return;
    }
    if (object->IsLoudspeaker())
        return;
    if (QelMicrophone *microphone = microphones.value(object->GetName(), nullptr))
        microphone->layerGuid = guid;
}
