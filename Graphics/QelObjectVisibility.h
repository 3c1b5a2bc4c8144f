// Showing or hiding a scene object together with the markers a loudspeaker
// system draws (centre line, base marker, centre-of-gravity line and marker,
// front and rear rig points), as a layer's visibility and the workspace mode
// do. Other objects have no markers: their marker setters do nothing.
#pragma once

#include "Graphics/QelObject.h"

inline void SetVisibleWithMarkers(QelObject &object, bool visible)
{
    object.SetVisible(visible);
    object.SetLayerCenterlineVisibility(visible);
    object.SetLayerBaseMarkerVisibility(visible);
    object.SetLayerCOGLineVisibility(visible);
    object.SetLayerCOGMarkerVisibility(visible);
    object.SetLayerFOLMarkerVisibility(visible);
    object.SetLayerROLMarkerVisibility(visible);
}
