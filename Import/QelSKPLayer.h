// One layer of an imported SketchUp model as its renderer fills it: the
// layer's visibility and colour as the reader found them, and its line
// geometry by entry name ("LINE", "MID_POINT"). The renderer owns the poly
// data.
#pragma once

#include <map>
#include <string>

class vtkPolyData;

struct QelSKPLayer {
    bool visible = true;
    // Red, green, blue, 0 to 255.
    int colour[3] = {0, 0, 0};
    std::map<std::string, vtkPolyData *> entries;
};

using QelSKPLayerMap = std::map<std::string, QelSKPLayer>;
