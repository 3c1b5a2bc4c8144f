// The per-project settings that the scene objects and views read: label
// contrast, listening-surface display, object representations, layer colours
// and the loudspeaker line switches. Owned by its project. Plain record.
#pragma once

#include "Graphics/QelObjectTypes.h"

class QelProjectSettings
{
public:
    QEL_ACTOR_REPRESENTATION geometryRepresentation = QEL_WIREFRAME;
    QEL_ACTOR_REPRESENTATION objectRepresentation = QEL_SURFACE;
    // 0 none, 1 upward, 2 downward, 3 both.
    int cogExtentionSetting = 1;
    bool centreLinesVisible = false;
    // Marker switches of the loudspeaker systems: front- and rear-of-line,
    // base marker and the centre-of-gravity line.
    bool frontRPmarkerVisible = false;
    bool rearRPmarkerVisible = false;
    bool baseRPmarkerVisible = false;
    bool cogLineVisible = false;
    // Beam lines of the column arrays.
    bool beamLinesVisible = true;
    bool showLayerColour = true;
    bool showCentreLineColour = true;
    bool showListeningSurface = true;
    bool showAnnotations = false;
    // Dark background: name labels are drawn white.
    bool backgroundMode = true;
    // Workspace mode of the project: 0 DEVELOPMENT, 1 IN_HOUSE, 2 PUBLIC.
    int applicationMode = 2;
    // Whether the plotted processor curves include the atmospheric correction.
    bool atmosCorrResponse = false;
};
