#pragma once
// Scene objects for the meshing tests: a cuboid whose mesh folder a test
// sets, a cuboid that stands in for a curved free drawing (meshed triangle by
// triangle on face 0's listening surface), and readers of the mesh files.

#include "Graphics/QelCuboid.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <vtkCellArray.h>
#include <vtkCellType.h>
#include <vtkGenericDataObjectReader.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkUnstructuredGrid.h>

#include <algorithm>
#include <cmath>
#include <memory>

class MeshCuboid : public QelCuboid
{
public:
    MeshCuboid()
    {
        SetConversionFactor(1.0);
        Initialize();
        Update({nullptr, nullptr, nullptr, nullptr}, false);
        CalculateFaces();
        ComputeFaceNormals();
    }
    void SetMeshFolder(const QString &folder) { meshPath = folder; }
};

// A free drawing that is not a planar prediction surface; its surface is the
// cuboid's, so its 12 triangles are meshed one by one.
class DrawnCuboid : public MeshCuboid
{
public:
    DrawnCuboid() { objectType = QEL_FREE_DRAW; }
    bool IsPlanarSurface() override { return false; }
};

// Two triangles: a sound one, then one whose corners lie on a line.
inline vtkSmartPointer<vtkPolyData> SoundAndFlatTriangles()
{
    vtkNew<vtkPoints> points;
    points->InsertNextPoint(0, 0, 0);
    points->InsertNextPoint(1, 0, 0);
    points->InsertNextPoint(0, 1, 0);
    points->InsertNextPoint(2, 0, 0);
    vtkNew<vtkCellArray> cells;
    const vtkIdType sound[3] = {0, 1, 2}, flat[3] = {0, 1, 3};
    cells->InsertNextCell(3, sound);
    cells->InsertNextCell(3, flat);
    auto triangles = vtkSmartPointer<vtkPolyData>::New();
    triangles->SetPoints(points);
    triangles->SetPolys(cells);
    return triangles;
}

// What a legacy VTK mesh file holds: its points and its triangles, and the
// smallest angle of any triangle in degrees (the shape of the worst one).
struct MeshFile {
    bool read = false;
    vtkSmartPointer<vtkPoints> points;
    int triangles = 0;
    double smallestAngle = 180.0;

    explicit MeshFile(const QString &path)
    {
        if (!QFileInfo::exists(path))
            return;
        vtkNew<vtkGenericDataObjectReader> reader;
        reader->SetFileName(path.toUtf8().constData());
        reader->Update();
        vtkUnstructuredGrid *grid = reader->GetUnstructuredGridOutput();
        if (!grid || !grid->GetPoints())
            return;
        points = grid->GetPoints();
        for (vtkIdType c = 0; c < grid->GetNumberOfCells(); ++c) {
            if (grid->GetCellType(c) != VTK_TRIANGLE)
                continue;
            ++triangles;
            vtkIdType count = 0;
            const vtkIdType *ids = nullptr;
            grid->GetCellPoints(c, count, ids);
            double p[3][3];
            for (int k = 0; k < 3; ++k)
                points->GetPoint(ids[k], p[k]);
            for (int k = 0; k < 3; ++k)
                smallestAngle = std::min(smallestAngle, Angle(p[k], p[(k + 1) % 3], p[(k + 2) % 3]));
        }
        read = true;
    }

private:
    // The angle at a between the sides to b and to c, in degrees.
    static double Angle(const double a[3], const double b[3], const double c[3])
    {
        double u[3], v[3];
        for (int k = 0; k < 3; ++k) {
            u[k] = b[k] - a[k];
            v[k] = c[k] - a[k];
        }
        const double dot = u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
        const double cross[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        const double sine = std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]);
        return std::atan2(sine, dot) * 180.0 / 3.14159265358979323846;
    }
};

// Every file below root, relative to it, sorted.
inline QStringList FilesBelow(const QString &root)
{
    QStringList files;
    QDir dir(root);
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (info.isDir()) {
            for (const QString &f : FilesBelow(info.filePath()))
                files << info.fileName() + QLatin1Char('/') + f;
        } else {
            files << info.fileName();
        }
    }
    files.sort();
    return files;
}
