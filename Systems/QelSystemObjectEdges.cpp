// Reference points of a cabinet's faces: the faces of the geometry filed by
// the axis direction they face, and the end points of a named edge of the
// top, bottom, front or back face.
#include "Systems/QelSystemObject.h"

#include <vtkCellArray.h>
#include <vtkDataSet.h>
#include <vtkFloatArray.h>
#include <vtkIdList.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataNormals.h>

namespace {
const double kDirections[6][3] = {{0, 0, 1}, {0, 0, -1}, {0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}};
// A face within 10 degrees of a direction faces it.
const double kCos10 = 0.984807753012208;

struct EdgeRule {
    int face;  // direction index, -1 for none
    int axis;  // coordinate both end points are tested on
    bool positive;
};
// By reference point 0 to 16.
const EdgeRule kRules[17] = {{-1, 0, true}, {0, 1, true},  {0, 1, false}, {0, 0, true},  {0, 0, false}, {1, 1, true},
                             {1, 1, false}, {1, 0, true},  {1, 0, false}, {4, 2, true},  {4, 2, false}, {4, 1, true},
                             {4, 1, false}, {5, 2, true},  {5, 2, false}, {5, 1, true},  {5, 1, false}};

vtkPolyData *Outline(vtkPolyData *source, vtkIdList *ids)
{
    vtkPolyData *outline = vtkPolyData::New();
    vtkNew<vtkPoints> points;
    vtkNew<vtkCellArray> lines;
    const vtkIdType n = ids->GetNumberOfIds();
    for (vtkIdType i = 0; i < n; ++i)
        points->InsertNextPoint(source->GetPoint(ids->GetId(i)));
    for (vtkIdType i = 0; i < n; ++i) {
        const vtkIdType line[2] = {i, (i + 1) % n};
        lines->InsertNextCell(2, line);
    }
    outline->SetPoints(points);
    outline->SetLines(lines);
    return outline;
}
} // namespace

void QelSystemObject::ClassifyEdges(vtkPolyData *data)
{
    if (!data)
        return;
    vtkNew<vtkPolyData> copy;
    copy->DeepCopy(data);
    vtkNew<vtkPolyDataNormals> normals;
    normals->SetInputData(copy);
    normals->ComputePointNormalsOn();
    normals->ComputeCellNormalsOn();
    normals->Update();
    copy->GetPointData()->SetNormals(normals->GetOutput()->GetPointData()->GetNormals());
    vtkFloatArray *pointNormals = vtkFloatArray::SafeDownCast(copy->GetPointData()->GetNormals());
    if (!pointNormals || pointNormals->GetNumberOfTuples() < copy->GetNumberOfPoints())
        return;

    vtkNew<vtkIdList> ids;
    for (vtkIdType cell = 0; cell < copy->GetNumberOfCells(); ++cell) {
        copy->GetCellPoints(cell, ids);
        const vtkIdType n = ids->GetNumberOfIds();
        if (n == 0)
            continue;
        double mean[3] = {0.0, 0.0, 0.0};
        for (vtkIdType i = 0; i < n; ++i) {
            const float *normal = pointNormals->GetPointer(3 * ids->GetId(i));
            for (int k = 0; k < 3; ++k)
                mean[k] += normal[k];
        }
        for (double &component : mean)
            component /= static_cast<double>(n);
        for (int direction = 0; direction < 6; ++direction) {
            const double *axis = kDirections[direction];
            const double d = mean[0] * axis[0] + mean[1] * axis[1] + mean[2] * axis[2];
            // Within 10 degrees of the axis; the first cell found for a direction stays.
            auto filed = classifiedEdges.find(direction);
            if (d <= kCos10 || (filed != classifiedEdges.end() && !filed->second.empty()))
                continue;
            classifiedEdges[direction].push_back(Outline(copy, ids));
        }
    }
}

std::vector<vtkPolyData *> QelSystemObject::GetClassifiedEdges(int direction) const
{
    auto found = classifiedEdges.find(direction);
    return found == classifiedEdges.end() ? std::vector<vtkPolyData *>() : found->second;
}

bool QelSystemObject::GetReferencePoints(QEL_SPEAKER_REFERENCE_POINT point, double *first, double *second)
{
    const int index = static_cast<int>(point);
    if (!inputData || index < 0 || index > 16 || !first || !second)
        return false;
    if (index == 0) {
        double centre[3];
        inputData->GetCenter(centre);
        for (int k = 0; k < 3; ++k)
            first[k] = second[k] = centre[k];
        return false;
    }
    const EdgeRule &rule = kRules[index];
    // Looked up without filing an empty entry, which would keep a later
    // classification from filing that direction.
    auto filed = classifiedEdges.find(rule.face);
    if (filed == classifiedEdges.end() || filed->second.empty() || !filed->second.front())
        return false;
    vtkPolyData *outline = filed->second.front();
    auto onSide = [&rule](const double *p) { return rule.positive ? p[rule.axis] > 0.0 : p[rule.axis] < 0.0; };
    bool found = false;
    vtkNew<vtkIdList> ids;
    for (vtkIdType cell = 0; cell < outline->GetNumberOfCells(); ++cell) {
        outline->GetCellPoints(cell, ids);
        if (ids->GetNumberOfIds() < 2)
            continue;
        double a[3], b[3];
        outline->GetPoint(ids->GetId(0), a);
        outline->GetPoint(ids->GetId(1), b);
        if (!onSide(a) || !onSide(b))
            continue;
        // The last matching edge wins.
        for (int k = 0; k < 3; ++k) {
            first[k] = a[k];
            second[k] = b[k];
        }
        found = true;
    }
    return found;
}
