#include "Prediction/QelMeshFileReader.h"

#include <QFileInfo>

#include <vtkCellArray.h>
#include <vtkCellData.h>
#include <vtkCellType.h>
#include <vtkFieldData.h>
#include <vtkGenericDataObjectReader.h>
#include <vtkGeometryFilter.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>
#include <vtkUnsignedCharArray.h>
#include <vtkUnstructuredGrid.h>

#include <vector>

namespace {

// The kind of poly data cell a grid cell becomes: 0 vertices, 1 lines, 2
// polygons, -1 none the direct turn handles.
int KindOf(int type, vtkIdType size)
{
    if (type == VTK_VERTEX && size == 1)
        return 0;
    if (type == VTK_LINE && size == 2)
        return 1;
    if (type == VTK_TRIANGLE && size == 3)
        return 2;
    return -1;
}

vtkPolyData *ThroughGeometryFilter(vtkDataObject *grid)
{
    vtkNew<vtkGeometryFilter> geometry;
    geometry->SetInputData(grid);
    geometry->Update();
    vtkPolyData *mesh = vtkPolyData::New();
    mesh->DeepCopy(geometry->GetOutput());
    return mesh;
}

} // namespace

vtkPolyData *QelMeshFileReader::PolyDataOfGrid(vtkUnstructuredGrid *grid, bool *invalid)
{
    if (invalid)
        *invalid = false;
    if (!grid || !grid->GetPoints() || !grid->GetCells())
        return nullptr;
    vtkCellArray *cells = grid->GetCells();
    vtkUnsignedCharArray *types = grid->GetCellTypesArray();
    const vtkIdType count = cells->GetNumberOfCells();
    const vtkIdType points = grid->GetNumberOfPoints();
    if (!types || types->GetNumberOfValues() != count)
        return nullptr;

    // Each cell's kind first, and whether every point is used: the filter
    // drops unused points, which the direct turn leaves to it.
    std::vector<signed char> kinds(static_cast<size_t>(count));
    vtkIdType perKind[3] = {0, 0, 0}, idsPerKind[3] = {0, 0, 0};
    std::vector<bool> used(static_cast<size_t>(points), false);
    vtkIdType size = 0;
    const vtkIdType *ids = nullptr;
    for (vtkIdType c = 0; c < count; ++c) {
        cells->GetCellAtId(c, size, ids);
        const int kind = KindOf(types->GetValue(c), size);
        if (kind < 0)
            return nullptr;
        for (vtkIdType k = 0; k < size; ++k) {
            const vtkIdType id = ids[k];
            if (id < 0 || id >= points) {
                if (invalid)
                    *invalid = true;
                return nullptr;
            }
            used[static_cast<size_t>(id)] = true;
        }
        kinds[static_cast<size_t>(c)] = static_cast<signed char>(kind);
        ++perKind[kind];
        idsPerKind[kind] += size;
    }
    for (bool u : used)
        if (!u)
            return nullptr;

    vtkSmartPointer<vtkCellArray> out[3];
    for (int kind = 0; kind < 3; ++kind) {
        out[kind] = vtkSmartPointer<vtkCellArray>::New();
        out[kind]->AllocateExact(perKind[kind], idsPerKind[kind]);
    }
    // The poly data's cells count vertices first, then lines, then polygons:
    // each grid cell's data goes to the place its cell takes there.
    const vtkIdType firstOf[3] = {0, perKind[0], perKind[0] + perKind[1]};
    vtkIdType nextOf[3] = {firstOf[0], firstOf[1], firstOf[2]};
    std::vector<vtkIdType> placeOf(static_cast<size_t>(count));
    for (vtkIdType c = 0; c < count; ++c) {
        const int kind = kinds[static_cast<size_t>(c)];
        cells->GetCellAtId(c, size, ids);
        out[kind]->InsertNextCell(size, ids);
        placeOf[static_cast<size_t>(c)] = nextOf[kind]++;
    }

    vtkPolyData *mesh = vtkPolyData::New();
    mesh->SetPoints(grid->GetPoints());
    mesh->SetVerts(out[0]);
    mesh->SetLines(out[1]);
    mesh->SetPolys(out[2]);
    mesh->GetPointData()->PassData(grid->GetPointData());
    mesh->GetFieldData()->PassData(grid->GetFieldData());
    vtkCellData *from = grid->GetCellData();
    if (from->GetNumberOfArrays() > 0) {
        vtkCellData *to = mesh->GetCellData();
        to->CopyAllocate(from, count);
        for (vtkIdType c = 0; c < count; ++c)
            to->CopyData(from, c, placeOf[static_cast<size_t>(c)]);
    }
    return mesh;
}

vtkPolyData *QelMeshFileReader::ReadThroughVtk(const QString &path)
{
    vtkNew<vtkGenericDataObjectReader> reader;
    reader->SetFileName(path.toUtf8().constData());
    reader->Update();
    vtkPolyData *mesh = nullptr;
    if (reader->GetOutput() && reader->GetOutput()->GetDataObjectType() == VTK_UNSTRUCTURED_GRID) {
        mesh = ThroughGeometryFilter(reader->GetOutput());
    } else if (reader->GetOutput() && reader->GetOutput()->GetDataObjectType() == VTK_POLY_DATA) {
        mesh = vtkPolyData::New();
        mesh->DeepCopy(reader->GetPolyDataOutput());
    }
    return mesh;
}

vtkPolyData *QelMeshFileReader::Read(const QString &path)
{
    if (!QFileInfo::exists(path))
        return nullptr;
    vtkNew<vtkGenericDataObjectReader> reader;
    reader->SetFileName(path.toUtf8().constData());
    reader->Update();
    vtkDataObject *read = reader->GetOutput();
    if (!read)
        return nullptr;
    if (read->GetDataObjectType() == VTK_UNSTRUCTURED_GRID) {
        bool invalid = false;
        if (vtkPolyData *mesh = PolyDataOfGrid(reader->GetUnstructuredGridOutput(), &invalid))
            return mesh;
        // A cell naming a point the grid lacks is refused rather than handed to the filter.
        return invalid ? nullptr : ThroughGeometryFilter(read);
    }
    if (read->GetDataObjectType() == VTK_POLY_DATA) {
        vtkPolyData *mesh = vtkPolyData::New();
        mesh->DeepCopy(reader->GetPolyDataOutput());
        return mesh;
    }
    return nullptr;
}
