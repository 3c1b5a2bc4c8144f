// Result code of the layer operations and of the layer tree. Some values carry
// two meanings, told apart by the operation that returns them.
#pragma once

enum QelReturnValue : int {
    QEL_LAYER_DONE = 0,
    // Layer tree: no layer manager, or a column other than lock and visibility.
    QEL_LAYER_TREE_REFUSED = 3,
    // ChangeLayerName: a layer of the new name exists.
    QEL_LAYER_NAME_EXISTS = 6,
    // RemoveLayer: the layer was removed.
    QEL_LAYER_REMOVED = 6,
    // No layer of the given name; RemoveLayer failed.
    QEL_LAYER_NOT_FOUND = 7,
    QEL_LAYER_LOCKED = 8,
    // The default layer "Layer 0"; layer tree: the layer is the only row.
    QEL_LAYER_DEFAULT = 9,
    // ChangeLayerName: the layer's own name is not registered.
    QEL_LAYER_NOT_REGISTERED = 10,
    // Creating the layer failed; layer tree: no layer manager.
    QEL_LAYER_CREATION_FAILED = 11,
    QEL_LAYER_NO_PROJECT = 17
};
