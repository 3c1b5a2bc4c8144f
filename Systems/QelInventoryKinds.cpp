#include "Systems/QelInventoryKinds.h"

#include "Graphics/QelObjectAssembly.h"
#include "Systems/QelSystemObject.h"

namespace QelInventoryKinds {

QEL_INVENTORY_TYPE OfSpeaker(QEL_SPEAKER_TYPE type)
{
    switch (type) {
    case QEL_SPEAKER_FLOWN: return QEL_INVENTORY_TYPE_FLOWN;
    case QEL_SPEAKER_GROUND_STACKED: return QEL_INVENTORY_TYPE_GROUND_STACKED;
    case QEL_SPEAKER_POINT_SOURCE: return QEL_INVENTORY_TYPE_POINT_SOURCE;
    case QEL_SPEAKER_N_POINT_SOURCE: return QEL_INVENTORY_TYPE_N_POINT_SOURCE;
    case QEL_SPEAKER_SINGLE: return QEL_INVENTORY_TYPE_SINGLE;
    case QEL_SPEAKER_GRADIENT: return QEL_INVENTORY_TYPE_GRADIENT;
    default: return QEL_INVENTORY_TYPE_NONE;
    }
}

bool IsMicrophoneGroup(QelObject *object)
{
    QelObjectAssembly *group = QelObjectAssembly::FromObject(object);
    if (!group || group->GetIndependentObjects().isEmpty())
        return false;
    auto *first = dynamic_cast<QelSystemObject *>(group->GetIndependentObjects().first());
    return first && !first->IsLoudspeaker();
}

} // namespace QelInventoryKinds
