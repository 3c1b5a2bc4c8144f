// Base of every record that the inventory lists (loudspeaker systems,
// microphones, processors): it carries only the inventory kind, which callers
// read before they treat a record as its concrete class.
#pragma once

enum QEL_INVENTORY_TYPE {
    QEL_INVENTORY_TYPE_MICROPHONE = 0,
    QEL_INVENTORY_TYPE_FLOWN = 1,
    QEL_INVENTORY_TYPE_SINGLE = 2,
    QEL_INVENTORY_TYPE_GRADIENT = 3,
    QEL_INVENTORY_TYPE_GROUND_STACKED = 4,
    QEL_INVENTORY_TYPE_POINT_SOURCE = 5,
    QEL_INVENTORY_TYPE_N_POINT_SOURCE = 6,
    QEL_INVENTORY_TYPE_PROCESSOR = 7,
    QEL_INVENTORY_TYPE_VENUE_OBJECT = 8,
    QEL_INVENTORY_TYPE_GROUPED_LOUDSPEAKERS = 9,
    QEL_INVENTORY_TYPE_GROUPED_MICROPHONES = 10,
    QEL_INVENTORY_TYPE_NONE = 11
};

class QelInventoriesBase
{
public:
    QEL_INVENTORY_TYPE GetInventoryType() const;
    void SetInventoryType(QEL_INVENTORY_TYPE type);

private:
    QEL_INVENTORY_TYPE inventoryType = QEL_INVENTORY_TYPE_NONE;
};
