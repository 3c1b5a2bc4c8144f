// One meshed listening surface of a pressure map: the mesh in world metres
// (after a map run its point data holds the levels, "labels" and "sizes"), the
// layer and object it was meshed from, and for a merged layer surface the
// layers merged into it. Plain record owned by the prediction state
// (QelPrediction); the mesh is owned through one reference.
#pragma once

#include <QString>
#include <QStringList>

class vtkPolyData;

struct QelListeningSurefaceData
{
    vtkPolyData *polyData = nullptr;
    QString layerName;
    // The layer's visibility when the surface was meshed; the actors start so.
    bool isLayerVisible = true;
    // The scene object's identity, or the layer's for a merged layer surface.
    QString objectId;
    // The object's face; 0 for a merged layer surface.
    int faceId = 0;
    QStringList mergedLayers;
};
