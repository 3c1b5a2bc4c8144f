#include "Graphics/PrimitiveSources/QelEllipseSource.h"

#include "Application/QelUISettings.h"

#include <vtkCellArray.h>
#include <vtkFloatArray.h>
#include <vtkInformation.h>
#include <vtkInformationVector.h>
#include <vtkObjectFactory.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataNormals.h>

#include <cmath>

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
