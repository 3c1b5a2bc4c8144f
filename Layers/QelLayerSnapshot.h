// The state of one layer inside one layer memory: on or off, locked or not,
// its colour and the on/off and lock flags of the sublayers of an imported
// drawing. A plain value record; a memory owns its records, keyed by the
// layer's GUID (so at most one per layer).
#pragma once

#include "Import/QelDXFLayerAttributes.h"
#include "Import/QelSKPLayerAttributes.h"

#include <QString>

#include <map>
#include <memory>

class QelLayerSnapshot
{
public:
    QString name;
    // The layer's GUID: the record's key in its memory.
    QString identity;
    bool visible = true;
    bool locked = false;
    // Red, green, blue and alpha, each from 0 to 1.
    double colour[4] = {0.4, 0.4, 0.4, 1.0};
    // Of the attributes only the on/off and lock flags are used.
    QelDXFLayerList dxfSublayers;
    QelSKPLayerList skpSublayers;
};

// One layer memory: layer GUID to its owned record.
using QelLayerMemory = std::map<QString, std::unique_ptr<QelLayerSnapshot>>;
