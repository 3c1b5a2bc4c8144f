// Reads back what the DXF renderer made: a layer's geometry entry, its points
// and colour scalars, and its cells, for the import tests.
#pragma once

#include "Import/QelDXFLayerBlockList.h"

#include <QVector3D>

#include <vtkCellArray.h>
#include <vtkDataArray.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>

#include <string>
#include <vector>

namespace DxfProbe {

inline vtkPolyData *Entry(const QelDXFLayerBlockList &list, const std::string &layer, const std::string &name)
{
    auto found = list.layers.find(layer);
    if (found == list.layers.end())
        return nullptr;
    auto entry = found->second.entries.find(name);
    return entry == found->second.entries.end() ? nullptr : entry->second;
}

inline std::vector<QVector3D> Points(vtkPolyData *data)
{
    std::vector<QVector3D> points;
    if (!data)
        return points;
    for (vtkIdType i = 0; i < data->GetNumberOfPoints(); ++i) {
        double p[3];
        data->GetPoint(i, p);
        points.emplace_back(float(p[0]), float(p[1]), float(p[2]));
    }
    return points;
}

inline std::vector<float> Colours(vtkPolyData *data)
{
    std::vector<float> colours;
    vtkDataArray *scalars = data ? data->GetPointData()->GetScalars() : nullptr;
    for (vtkIdType i = 0; scalars && i < scalars->GetNumberOfTuples(); ++i)
        colours.push_back(float(scalars->GetTuple1(i)));
    return colours;
}

inline vtkIdType Count(vtkPolyData *data, vtkCellArray *(vtkPolyData::*cells)())
{
    return data ? (data->*cells)()->GetNumberOfCells() : 0;
}

inline vtkIdType Lines(vtkPolyData *data) { return Count(data, &vtkPolyData::GetLines); }
inline vtkIdType Vertices(vtkPolyData *data) { return Count(data, &vtkPolyData::GetVerts); }
inline vtkIdType Polygons(vtkPolyData *data) { return Count(data, &vtkPolyData::GetPolys); }

inline bool Near(const QVector3D &a, const QVector3D &b, float tolerance = 1e-3f)
{
    return (a - b).length() <= tolerance;
}

// Every cell's point ids, in order: points are never shared between cells.
inline bool CellsOwnTheirPoints(vtkPolyData *data)
{
    std::vector<int> uses(size_t(data->GetNumberOfPoints()), 0);
    for (vtkCellArray *cells : {data->GetVerts(), data->GetLines(), data->GetPolys()}) {
        if (!cells)
            continue;
        cells->InitTraversal();
        vtkIdType count = 0;
        const vtkIdType *ids = nullptr;
        while (cells->GetNextCell(count, ids)) {
            for (vtkIdType i = 0; i < count; ++i)
                ++uses[size_t(ids[i])];
        }
    }
    for (int use : uses) {
        if (use != 1)
            return false;
    }
    return true;
}

} // namespace DxfProbe
