// Reads back what the DXF renderer made: a layer's geometry entry, its points
// and colour scalars, and its cells, for the import tests.
#pragma once

#include "Import/QelDXFLayerBlockList.h"

#include <QVector3D>

#include <QString>

#include <vtkActor.h>
#include <vtkCellArray.h>
#include <vtkDataArray.h>
#include <vtkMapper.h>
#include <vtkMatrix4x4.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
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

using Point = std::array<double, 3>;
// x min, x max, y min, y max, z min, z max.
using Box = std::array<double, 6>;

// The points in double precision, as stored.
inline std::vector<Point> Exact(vtkPolyData *data)
{
    std::vector<Point> points;
    for (vtkIdType i = 0; data && i < data->GetNumberOfPoints(); ++i) {
        Point p;
        data->GetPoint(i, p.data());
        points.push_back(p);
    }
    return points;
}

// The points an actor shows, moved by its matrix.
inline std::vector<Point> Placed(vtkActor *actor)
{
    std::vector<Point> points;
    vtkPolyData *data = actor ? vtkPolyData::SafeDownCast(actor->GetMapper()->GetInput()) : nullptr;
    for (const Point &p : Exact(data)) {
        const double in[4] = {p[0], p[1], p[2], 1.0};
        double out[4];
        actor->GetMatrix()->MultiplyPoint(in, out);
        points.push_back({out[0], out[1], out[2]});
    }
    return points;
}

inline Box BoxOf(const std::vector<Point> &points)
{
    Box box = {std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
               std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
               std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
    for (const Point &p : points) {
        for (int k = 0; k < 3; ++k) {
            box[size_t(2 * k)] = std::min(box[size_t(2 * k)], p[size_t(k)]);
            box[size_t(2 * k + 1)] = std::max(box[size_t(2 * k + 1)], p[size_t(k)]);
        }
    }
    return box;
}

inline Box BoxOf(vtkPolyData *data) { return BoxOf(Exact(data)); }

// Empty when the boxes agree to the tolerance; else both, for the message.
inline QString BoxDiffers(const Box &found, const Box &expected, double tolerance = 1e-9)
{
    for (size_t i = 0; i < 6; ++i) {
        if (!(std::fabs(found[i] - expected[i]) <= tolerance)) {
            QString text = QStringLiteral("bounds");
            for (double v : found)
                text += QLatin1Char(' ') + QString::number(v, 'g', 17);
            text += QStringLiteral(" expected");
            for (double v : expected)
                text += QLatin1Char(' ') + QString::number(v, 'g', 17);
            return text;
        }
    }
    return QString();
}

inline bool NearPoint(const Point &a, const Point &b, double tolerance = 1e-9)
{
    return std::fabs(a[0] - b[0]) <= tolerance && std::fabs(a[1] - b[1]) <= tolerance &&
           std::fabs(a[2] - b[2]) <= tolerance;
}

} // namespace DxfProbe

// The bounds of the points, checked to 1e-9 with a message that shows both boxes.
#define DXF_COMPARE_BOX(found, ...)                                                                                   \
    do {                                                                                                               \
        const QString differs = DxfProbe::BoxDiffers(found, DxfProbe::Box{__VA_ARGS__});                               \
        QVERIFY2(differs.isEmpty(), qPrintable(differs));                                                              \
    } while (false)
