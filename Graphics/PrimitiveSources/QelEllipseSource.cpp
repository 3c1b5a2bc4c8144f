#include "Graphics/PrimitiveSources/QelEllipseSource.h"

#include "Application/QelUISettings.h"

#include <vtkCellArray.h>
#include <vtkFloatArray.h>
#include <vtkInformation.h>
#include <vtkInformationVector.h>
#include <vtkMath.h>
#include <vtkObjectFactory.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataNormals.h>
#include <vtkPolygon.h>

#include <cmath>
#include <vector>

vtkStandardNewMacro(QelEllipseSource);

QelEllipseSource::QelEllipseSource()
{
    SetNumberOfInputPorts(0);
    // One step per decimation angle; a decimation value that would give
    // fewer than two steps (or none at all) still gives a closed outline.
    const double decimation = QelUISettings::GetInstance()->decimationValue;
    double steps = decimation > 0.0 ? std::trunc(360.0 / decimation) : 1024.0;
    if (!(steps >= 2.0))
        steps = 2.0;
    if (steps > 1024.0)
        steps = 1024.0;
    NumberOfSteps = static_cast<int>(steps);
}

int QelEllipseSource::RequestData(vtkInformation *, vtkInformationVector **, vtkInformationVector *outputVector)
{
    vtkInformation *info = outputVector->GetInformationObject(0);
    vtkPolyData *output = info ? vtkPolyData::SafeDownCast(info->Get(vtkDataObject::DATA_OBJECT())) : nullptr;
    if (!output)
        return 0;
    const int n = NumberOfSteps;
    vtkNew<vtkPoints> points;
    // In double, so that the outline stands where it was typed.
    points->SetDataTypeToDouble();
    points->Allocate(n);
    vtkNew<vtkCellArray> lines;
    lines->AllocateEstimate(n, 2);
    vtkNew<vtkCellArray> polygon;
    polygon->AllocateEstimate(1, n);
    polygon->InsertNextCell(n);
    const double step = 2.0 * M_PI / n;
    for (int i = 0; i < n; ++i) {
        const double theta = i * step;
        points->InsertNextPoint(Center[0] + SemiMajorAxisLength * std::cos(theta),
                                Center[1] + SemiMinorAxisLength * std::sin(theta), Center[2]);
        if (i >= 1) {
            const vtkIdType segment[2] = {i - 1, i};
            lines->InsertNextCell(2, segment);
        }
        polygon->InsertCellPoint(i);
    }
    const vtkIdType closing[2] = {n - 1, 0};
    lines->InsertNextCell(2, closing);
    output->SetPoints(points);
    output->SetLines(lines);
    output->SetPolys(polygon);

    if (n < 3) {
        // Two points make no area for the normals filter to orient: the
        // outline lies in a plane of constant z, so its normal is +z.
        vtkNew<vtkFloatArray> up;
        up->SetName("Normals");
        up->SetNumberOfComponents(3);
        for (int i = 0; i < n; ++i)
            up->InsertNextTuple3(0.0, 0.0, 1.0);
        output->GetPointData()->SetNormals(up);
        return 1;
    }
    // The outline is flat: its normals need no filter (which would search
    // every point for a polygon facing along x, each search computing the
    // polygon's normal anew).
    if (FlatOutlineNormals(output))
        return 1;
    vtkNew<vtkPolyDataNormals> normals;
    vtkNew<vtkPolyData> input;
    input->ShallowCopy(output);
    normals->SetInputData(input);
    normals->ComputePointNormalsOn();
    normals->ComputeCellNormalsOff();
    normals->ConsistencyOn();
    normals->AutoOrientNormalsOn();
    normals->SplittingOff();
    normals->Update();
    if (vtkDataArray *computed = normals->GetOutput()->GetPointData()->GetNormals()) {
        if (computed->GetNumberOfTuples() == n)
            output->GetPointData()->SetNormals(computed);
    }
    return 1;
}

bool QelEllipseSource::FlatOutlineNormals(vtkPolyData *mesh)
{
    vtkPoints *points = mesh ? mesh->GetPoints() : nullptr;
    vtkCellArray *polys = mesh ? mesh->GetPolys() : nullptr;
    if (!points || !polys || polys->GetNumberOfCells() != 1 || mesh->GetNumberOfStrips() != 0)
        return false;
    const vtkIdType count = points->GetNumberOfPoints();
    vtkIdType size = 0;
    const vtkIdType *ids = nullptr;
    polys->InitTraversal();
    if (!polys->GetNextCell(size, ids) || size != count || count < 3)
        return false;
    // Every point a corner exactly once, and all of them at one z.
    std::vector<char> seen(size_t(count), 0);
    const double z = points->GetPoint(ids[0])[2];
    for (vtkIdType i = 0; i < size; ++i) {
        if (ids[i] < 0 || ids[i] >= count || seen[size_t(ids[i])] || points->GetPoint(ids[i])[2] != z)
            return false;
        seen[size_t(ids[i])] = 1;
    }
    double n[3];
    vtkPolygon::ComputeNormal(points, int(size), ids, n);
    // At one z the normal has no x or y part (each cross product's x and y
    // terms multiply differences in z, all zero); anything else (a point
    // that is not a number) goes through the filter.
    if (n[0] != 0.0 || n[1] != 0.0 || !std::isfinite(n[2]))
        return false;
    // As the filter stores it: the polygon's normal in single precision,
    // summed at each corner (once) and scaled to unit length.
    float corner[3] = {float(n[0]), float(n[1]), float(n[2])};
    const double length = vtkMath::Norm(corner);
    if (length != 0.0)
        vtkMath::MultiplyScalar(corner, 1.0 / length);
    vtkNew<vtkFloatArray> normals;
    normals->SetName("Normals");
    normals->SetNumberOfComponents(3);
    normals->SetNumberOfTuples(count);
    for (vtkIdType i = 0; i < count; ++i)
        normals->SetTypedTuple(i, corner);
    mesh->GetPointData()->SetNormals(normals);
    return true;
}
