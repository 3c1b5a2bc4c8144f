// The state of one layer (tag) of an imported SketchUp model, as the model
// keeps it in its layer list and the layer manager shows it as a sublayer row.
// A plain value record; the model owns the list it lives in.
#pragma once

#include <map>
#include <string>

struct QelSKPLayerAttributes {
    bool visible = false;
    bool locked = false;
    // The layer's colour in the model, 0 to 255 each.
    int red = 0;
    int green = 0;
    int blue = 0;
};

// SketchUp layer name (UTF-8) to its state, in byte-wise name order.
using QelSKPLayerList = std::map<std::string, QelSKPLayerAttributes>;
