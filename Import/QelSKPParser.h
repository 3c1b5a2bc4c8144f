// Reads a SketchUp model through the SketchUp interface and hands it to the
// SketchUp renderer: first every layer with its visibility and colour, then
// every edge of the model, walked through nested component instances and
// groups and placed by their accumulated placements (outer first), each edge
// on the layer of the face or free edge it comes from. Faces are not filled:
// a face gives the segments of its edges, so an edge of two faces comes twice.
// GUI thread only.
#pragma once

#include "Import/QelSKPInterface.h"

#include <QString>

#include <string>

class QelSKPVTKRenderer;

class QelSKPParser
{
public:
    // The receiver; must be set before ReadFile. Not owned.
    void SetVTKRendererForSKPModel(QelSKPVTKRenderer *target) { renderer = target; }
    // The library binding; the platform's by default. Not owned.
    void SetInterface(QelSKPInterface *binding) { sketchUp = binding; }
    QelSKPInterface *GetInterface() const { return sketchUp; }

    // The whole model; false when there is no library or it cannot open the
    // file as a model (nothing then reaches the renderer).
    bool ReadFile(const QString &path);
    void GetLayersFromModel(QelSKPInterface::Ref model);
    void GetGeometriesFromModel(QelSKPInterface::Ref model);
    void GetGeometriesFromEntities(QelSKPInterface::Ref entities, const QelSKPTransform &placement);
    std::string GetLayerName(QelSKPInterface::Ref layer);
    void GetVerticesFromEdges(QelSKPInterface::Ref edge, const QelSKPTransform &placement);
    void AddLine(const QelSKPPoint &start, const QelSKPPoint &end);

private:
    QelSKPVTKRenderer *renderer = nullptr;
    QelSKPInterface *sketchUp = QelSKPInterface::Platform();
    int nesting = 0;
    bool nestingReported = false;
};
