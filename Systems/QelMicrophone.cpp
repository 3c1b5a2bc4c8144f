#include "Systems/QelMicrophone.h"

QelMicrophone::QelMicrophone(const QString &name, int layerIndex, const QString &layerGuid, float x, float y,
                             float z)
    : x(x), y(y), z(z), name(name), layerIndex(layerIndex), layerGuid(layerGuid)
{
    SetInventoryType(QEL_INVENTORY_TYPE_MICROPHONE);
}
