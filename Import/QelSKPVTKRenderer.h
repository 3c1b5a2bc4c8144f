// Turns the edges of a SketchUp model, as its reader hands them on, into VTK
// line geometry per SketchUp layer, with a snap point at the middle of every
// edge, scaled from inches into the current distance unit. Fills the layer
// map of the model object that owns it. GUI thread only.
#pragma once

#include "Import/QelSKPLayer.h"

#include <QVector3D>

#include <string>

class QelSKPVTKRenderer
{
public:
    explicit QelSKPVTKRenderer(QelSKPLayerMap &layers);
    ~QelSKPVTKRenderer();
    QelSKPVTKRenderer(const QelSKPVTKRenderer &) = delete;
    QelSKPVTKRenderer &operator=(const QelSKPVTKRenderer &) = delete;

    // A record for a layer not known yet; a known one keeps what it has.
    void AddLayer(const std::string &name, bool visible, const int *rgb);
    // The following edges go to that layer (dropped while it has no record).
    void SetCurrentLayer(const std::string &name) { currentLayer = name; }
    // One edge between two points in SketchUp units (inches): two new points
    // and a line on "LINE", and its middle on "MID_POINT".
    void AddLine(const double *start, const double *end);
    // One snap vertex, converted here.
    void AddMidPoint(QVector3D point);
    void CalculateMidPointOfLine(const double *start, const double *end);
    // Inches to the current distance unit, by the current SketchUp unit;
    // later edges take the new factor.
    void UpdateConversionFactor();
    double GetConversionFactor() const { return factor; }

private:
    // The current layer's entry of that name, made on first use; null when
    // the current layer has no record.
    vtkPolyData *Entry(const char *name);

    double factor = 0.0254;
    std::string currentLayer;
    QelSKPLayerMap &layerMap;
};
