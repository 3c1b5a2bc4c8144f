#include "Graphics/PrimitiveSources/QelPolygonSource.h"

#include <vtkCellArray.h>
#include <vtkFloatArray.h>
#include <vtkInformation.h>
#include <vtkInformationVector.h>
#include <vtkObjectFactory.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <cmath>
#include <array>
#include <vector>

vtkStandardNewMacro(QelPolygonSource);

QelPolygonSource::QelPolygonSource()
{
    SetNumberOfInputPorts(0);
}

int QelPolygonSource::RequestData(vtkInformation *, vtkInformationVector **, vtkInformationVector *outputVector)
{
    if (NumOfSides > NumOfSidesInActualPoly)
        NumOfSides = NumOfSidesInActualPoly;
    const int n = NumOfSides;
    const int m = NumOfSidesInActualPoly;
    vtkInformation *info = outputVector->GetInformationObject(0);
    vtkPolyData *output = info ? vtkPolyData::SafeDownCast(info->Get(vtkDataObject::DATA_OBJECT())) : nullptr;
    if (!output)
        return 0;
    // Fewer than three sides make no prism.
    if (n < 3 || m < 3)
        return 1;
    const bool partial = n < m;
    const float r = Radius;
    const float h = HeightOfPoly;

    vtkNew<vtkPoints> points;
    points->SetDataType(OutputPointsPrecision == 1 ? VTK_DOUBLE : VTK_FLOAT);
    vtkNew<vtkFloatArray> normals;
    normals->SetName("Normals");
    normals->SetNumberOfComponents(3);
    vtkNew<vtkCellArray> cells;

    auto vertex = [&](float angleRad, float *out) {
        out[0] = static_cast<float>(Center[0] + r * std::cos(angleRad));
        out[1] = static_cast<float>(Center[1] - h / 2.0f);
        out[2] = static_cast<float>(Center[2] + r * std::sin(angleRad));
    };
    auto toRadians = [](float degrees) { return static_cast<float>(degrees * 0.017453292519943295); };

    const float step = 360.0f / static_cast<float>(m);
    float shift[3] = {0.0f, 0.0f, 0.0f};
    if (partial) {
        float first[3], next[3];
        vertex(0.0f, first);
        vertex(toRadians(step), next);
        shift[0] = (next[0] - first[0]) / 2.0f;
        shift[2] = (next[2] - first[2]) / 2.0f;
    }
    const float closingNormal[3] = {-4.371139e-08f, 0.0f, -1.0f};

    float current[3];
    vertex(0.0f, current);
    float normal[3] = {1.0f, 0.0f, 0.0f};
    float accumulator = 0.0f;
    std::vector<std::array<float, 3>> bottoms, tops;
    for (int i = 0; i < n; ++i) {
        const bool lastPartial = partial && i == n - 1;
        const float top[3] = {current[0], current[1] + h, current[2]};
        points->InsertNextPoint(current[0], current[1], current[2]);
        points->InsertNextPoint(top[0], top[1], top[2]);
        bottoms.push_back({current[0], current[1], current[2]});
        tops.push_back({top[0], top[1], top[2]});
        const float *n1 = lastPartial ? closingNormal : normal;
        normals->InsertNextTuple3(n1[0], n1[1], n1[2]);
        normals->InsertNextTuple3(n1[0], n1[1], n1[2]);

        accumulator += step;
        const float nextAngle = (i == n - 1) ? 0.0f : toRadians(accumulator);
        normal[0] = std::cos(nextAngle);
        normal[1] = 0.0f;
        normal[2] = std::sin(nextAngle);
        float next[3];
        vertex(nextAngle, next);
        if (partial && i < n - 2) {
            next[0] -= shift[0];
            next[2] -= shift[2];
        }
        points->InsertNextPoint(next[0], next[1], next[2]);
        points->InsertNextPoint(next[0], next[1] + h, next[2]);
        const float *n2 = lastPartial ? closingNormal : normal;
        normals->InsertNextTuple3(n2[0], n2[1], n2[2]);
        normals->InsertNextTuple3(n2[0], n2[1], n2[2]);
        current[0] = next[0];
        current[1] = (next[1] + h) - h;
        current[2] = next[2];
    }
    for (const auto &p : bottoms) {
        points->InsertNextPoint(p[0], p[1], p[2]);
        normals->InsertNextTuple3(0.0f, -1.0f, 0.0f);
    }
    for (const auto &p : tops) {
        points->InsertNextPoint(p[0], p[1], p[2]);
        normals->InsertNextTuple3(0.0f, 1.0f, 0.0f);
    }
    for (int k = 0; k < n; ++k) {
        const vtkIdType quad[4] = {4 * k, 4 * k + 1, 4 * k + 3, 4 * k + 2};
        cells->InsertNextCell(4, quad);
    }
    cells->InsertNextCell(n);
    for (int k = 0; k < n; ++k)
        cells->InsertCellPoint(4 * n + k);
    cells->InsertNextCell(n);
    for (int k = 0; k < n; ++k)
        cells->InsertCellPoint(6 * n - 1 - k);
    output->SetPoints(points);
    output->SetPolys(cells);
    output->GetPointData()->SetNormals(normals);
    return 1;
}
