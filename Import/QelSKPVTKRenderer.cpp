/*
 * Stores lines and their middles as poly data in a layer map it borrows from its owner. AddLayer
 * must create a record before SetCurrentLayer and AddLine can put anything on it, and the poly
 * data is made when first needed. Scaling happens on insertion, so stored points keep the factor
 * they were added with.
 */
#include "Import/QelSKPVTKRenderer.h"

#include "Application/QelUnitManager.h"

#include <vtkCellArray.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

namespace {

const double INCH = 0.0254;

} // namespace

QelSKPVTKRenderer::QelSKPVTKRenderer(QelSKPLayerMap &layers)
    : layerMap(layers)
{
}

// Frees the poly data and also empties the owner's map, which therefore must outlive the renderer.
QelSKPVTKRenderer::~QelSKPVTKRenderer()
{
    for (auto &layer : layerMap) {
        for (auto &entry : layer.second.entries) {
            if (entry.second)
                entry.second->Delete();
        }
        layer.second.entries.clear();
    }
    layerMap.clear();
}

void QelSKPVTKRenderer::AddLayer(const std::string &name, bool visible, const int *rgb)
{
    // The first record of a name wins, so a repeated name cannot reset its state or geometry.
    if (layerMap.count(name) != 0)
        return;
    QelSKPLayer &layer = layerMap[name];
    layer.visible = visible;
    for (int i = 0; i < 3; ++i)
        layer.colour[i] = rgb ? rgb[i] : 0;
}

vtkPolyData *QelSKPVTKRenderer::Entry(const char *name)
{
    auto layer = layerMap.find(currentLayer);
    if (layer == layerMap.end())
        return nullptr;
    // A reference to the map's slot: a new name starts as null, and the assignment below stores
    // the new data in the map.
    vtkPolyData *&data = layer->second.entries[name];
    if (!data) {
        data = vtkPolyData::New();
        vtkPoints *points = vtkPoints::New();
        data->SetPoints(points);
        // Drops only this function's reference; the poly data holds its own.
        points->Delete();
        vtkCellArray *cells = vtkCellArray::New();
        if (std::string(name) == "LINE")
            data->SetLines(cells);
        else
            data->SetVerts(cells);
        cells->Delete();
    }
    return data;
}

void QelSKPVTKRenderer::AddLine(const double *start, const double *end)
{
    vtkPolyData *line = Entry("LINE");
    if (!line)
        return;
    vtkPoints *points = line->GetPoints();
    // Ends are not shared between edges: the first line uses points 0 and 1, the second 2 and 3.
    const vtkIdType ids[2] = {points->InsertNextPoint(start[0] * factor, start[1] * factor, start[2] * factor),
                              points->InsertNextPoint(end[0] * factor, end[1] * factor, end[2] * factor)};
    line->GetLines()->InsertNextCell(2, ids);
    line->Modified();
    // Takes the unscaled ends, because AddMidPoint applies the factor itself. For x from 0 to 10
    // the middle 5 is stored as 0.127 at factor 0.0254.
    CalculateMidPointOfLine(start, end);
}

void QelSKPVTKRenderer::CalculateMidPointOfLine(const double *start, const double *end)
{
    AddMidPoint(QVector3D(static_cast<float>((start[0] + end[0]) / 2), static_cast<float>((start[1] + end[1]) / 2),
                          static_cast<float>((start[2] + end[2]) / 2)));
}

void QelSKPVTKRenderer::AddMidPoint(QVector3D point)
{
    vtkPolyData *mid = Entry("MID_POINT");
    if (!mid)
        return;
    const vtkIdType id = mid->GetPoints()->InsertNextPoint(point.x() * factor, point.y() * factor, point.z() * factor);
    mid->GetVerts()->InsertNextCell(1, &id);
    mid->Modified();
}

void QelSKPVTKRenderer::UpdateConversionFactor()
{
    factor = INCH * QelUnitManager::GetUnitFactor(QelUnitManager::GetCurrentUnit(QEL_UNIT_SKP),
                                                  QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), QEL_UNIT_DISTANCE);
}
