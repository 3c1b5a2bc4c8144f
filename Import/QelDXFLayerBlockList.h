// The layers and block-insert actors of one imported DXF drawing. The drawing's
// model object owns the list; its renderer fills both maps while the file is
// read and releases everything in them when it is destroyed (or when a read
// fails), so the model only reads them.
#pragma once

#include <map>
#include <string>
#include <vector>

class QelActor;
class vtkPolyData;

// One layer declared by a LAYER table entry.
struct QelDXFLayerRecord {
    // False for a negative colour number: the layer is switched off.
    bool on = true;
    // The entry's colour number as handed on; 256 when it has none.
    int colourNumber = 256;
    // Entry name ("POINT", "MID_POINT", "LINE", "ARCS", "POLYGON", "TRIANGLE",
    // "QUAD", and "INSERT" for block inserts drawn placed into the layer) to
    // its geometry, made on first use; owned by the renderer.
    std::map<std::string, vtkPolyData *> entries;
};

struct QelDXFLayerBlockList {
    std::map<std::string, QelDXFLayerRecord> layers;
    // Layer name to the actors of the block inserts on that layer; owned by the renderer.
    std::map<std::string, std::vector<QelActor *>> insertActors;
};
