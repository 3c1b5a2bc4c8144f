#include "Systems/QelInventoriesBase.h"

QEL_INVENTORY_TYPE QelInventoriesBase::GetInventoryType() const
{
    return inventoryType;
}

void QelInventoriesBase::SetInventoryType(QEL_INVENTORY_TYPE type)
{
    inventoryType = type;
}
