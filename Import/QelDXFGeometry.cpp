#include "Import/QelDXFGeometry.h"

#include "Application/QelLogWriter.h"

#include <vtkCellArray.h>
#include <vtkFloatArray.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <cstring>

namespace QelDXFGeometry {

namespace {

vtkPolyData *NewEmptyData()
{
    vtkPolyData *data = vtkPolyData::New();
    vtkPoints *points = vtkPoints::New();
    data->SetPoints(points);
    points->Delete();
    vtkFloatArray *scalars = vtkFloatArray::New();
    data->GetPointData()->SetScalars(scalars);
    scalars->Delete();
    return data;
}

void SetCells(vtkPolyData *data, CellKind kind)
{
    vtkCellArray *cells = vtkCellArray::New();
    switch (kind) {
    case VERTICES:
        data->SetVerts(cells);
        break;
    case LINES:
        data->SetLines(cells);
        break;
    case POLYGONS:
        data->SetPolys(cells);
        break;
    }
    cells->Delete();
}

vtkIdType InsertPoint(vtkPolyData *data, const double point[3], float colour)
{
    static_cast<vtkFloatArray *>(data->GetPointData()->GetScalars())->InsertNextValue(colour);
    return data->GetPoints()->InsertNextPoint(point);
}

} // namespace

vtkPolyData *NewData(CellKind kind)
{
    vtkPolyData *data = NewEmptyData();
    SetCells(data, kind);
    return data;
}

vtkPolyData *NewBlockData()
{
    vtkPolyData *data = NewEmptyData();
    SetCells(data, VERTICES);
    SetCells(data, LINES);
    SetCells(data, POLYGONS);
    return data;
}

CellKind KindOfEntry(const char *name)
{
    if (std::strcmp(name, "POINT") == 0 || std::strcmp(name, "MID_POINT") == 0)
        return VERTICES;
    if (std::strcmp(name, "QUAD") == 0)
        return POLYGONS;
    return LINES;
}

void AddVertex(vtkPolyData *data, const double point[3], float colour)
{
    vtkIdType id = InsertPoint(data, point, colour);
    data->GetVerts()->InsertNextCell(1, &id);
}

void AddSegment(vtkPolyData *data, const double start[3], const double end[3], float startColour, float endColour)
{
    vtkIdType ids[2];
    ids[0] = InsertPoint(data, start, startColour);
    ids[1] = InsertPoint(data, end, endColour);
    data->GetLines()->InsertNextCell(2, ids);
}

void AddQuad(vtkPolyData *data, const double corners[4][3], float colour)
{
    vtkIdType ids[4];
    for (int i = 0; i < 4; ++i)
        ids[i] = InsertPoint(data, corners[i], colour);
    data->GetPolys()->InsertNextCell(4, ids);
}

vtkPolyData *NewSegments(const double (*points)[3], size_t count, float colour)
{
    const vtkIdType pointCount = vtkIdType(count - count % 2);
    vtkPolyData *data = vtkPolyData::New();
    vtkPoints *coordinates = vtkPoints::New();
    coordinates->SetNumberOfPoints(pointCount);
    for (vtkIdType i = 0; i < pointCount; ++i)
        coordinates->SetPoint(i, points[i]);
    data->SetPoints(coordinates);
    coordinates->Delete();
    vtkFloatArray *scalars = vtkFloatArray::New();
    scalars->SetNumberOfValues(pointCount);
    scalars->FillValue(colour);
    data->GetPointData()->SetScalars(scalars);
    scalars->Delete();
    // The cell array's own storage, sized once.
    vtkCellArray *cells = vtkCellArray::New();
    cells->AllocateExact(pointCount / 2, pointCount);
    for (vtkIdType i = 0; i < pointCount; i += 2) {
        const vtkIdType ids[2] = {i, i + 1};
        cells->InsertNextCell(2, ids);
    }
    data->SetLines(cells);
    cells->Delete();
    return data;
}

void Trace(const QString &line)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, line);
}

} // namespace QelDXFGeometry
