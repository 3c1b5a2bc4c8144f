// The state of one layer of an imported DXF drawing, as the drawing keeps it
// in its layer list and the layer manager shows it as a sublayer row. A plain
// value record; the drawing owns the list it lives in.
#pragma once

#include <map>
#include <string>

struct QelDXFLayerAttributes {
    bool visible = false;
    bool locked = false;
    // The drawing's colour index of the layer; saved with the project, never applied.
    int colourCode = 0;
};

// Drawing layer name (UTF-8) to its state, in byte-wise name order.
using QelDXFLayerList = std::map<std::string, QelDXFLayerAttributes>;
