// Saved state of one layer, the operand of the layer lock and visibility
// actions. A plain record on the heap, owned by the action that holds it.
#pragma once

#include <QString>

#include <cstdint>
#include <string>

class QelLayerProperties
{
public:
    QString layerGUID;
    std::string layerName;
    bool visible = false;
    bool locked = false;
    int32_t orderNumber = 0;
    // Set, they name a DXF or SketchUp sublayer instead of the whole layer,
    // as the layer's own toggles read them.
    bool isDxfSubLayer = false;
    bool isSkpSubLayer = false;
    std::string subLayerName;
};
