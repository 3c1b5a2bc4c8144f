#include "Graphics/QelCrossLineMarker.h"

#include "Graphics/QelActor.h"

#include <vtkAppendPolyData.h>
#include <vtkCellArray.h>
#include <vtkDataSetMapper.h>
#include <vtkGeometryFilter.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkRegularPolygonSource.h>
#include <vtkTransform.h>

#include <map>
#include <mutex>
#include <utility>

QelCrossLineMarker::QelCrossLineMarker() : markerTransform(vtkSmartPointer<vtkTransform>::New()) {}

QelCrossLineMarker::~QelCrossLineMarker()
{
    // Each entry of the list holds a reference of its own.
    for (vtkActor *follower : followerActors) {
        if (follower)
            follower->Delete();
    }
    followerActors.clear();
}

namespace {

// The marker's outline (a circle and three crossing lines) for one pair of
// lengths. Every system object carries four markers, and making the outline
// runs a small pipeline: it is made once per pair of lengths and copied.
vtkSmartPointer<vtkPolyData> CrossLineMarkerOutline(double lineLength, double innerLength)
{
    static std::mutex guard;
    static std::map<std::pair<double, double>, vtkSmartPointer<vtkPolyData>> made;
    const std::lock_guard<std::mutex> lock(guard);
    vtkSmartPointer<vtkPolyData> &outline = made[{lineLength, innerLength}];
    if (outline)
        return outline;

    vtkNew<vtkRegularPolygonSource> circle;
    circle->SetCenter(0.0, 0.0, 0.0);
    circle->SetNormal(0.0, 1.0, 0.0);
    circle->SetRadius((lineLength - innerLength) * 0.5);
    circle->SetNumberOfSides(30);
    circle->Update();

    const double a = lineLength * 0.5;
    vtkNew<vtkPoints> points;
    points->InsertNextPoint(0.0, 0.0, -a);
    points->InsertNextPoint(0.0, 0.0, a);
    points->InsertNextPoint(0.0, -a, 0.0);
    points->InsertNextPoint(0.0, a, 0.0);
    points->InsertNextPoint(-a, 0.0, 0.0);
    points->InsertNextPoint(a, 0.0, 0.0);
    vtkNew<vtkCellArray> cells;
    for (vtkIdType i = 0; i < 6; i += 2) {
        const vtkIdType line[2] = {i, i + 1};
        cells->InsertNextCell(2, line);
    }
    vtkNew<vtkPolyData> lines;
    lines->SetPoints(points);
    lines->SetLines(cells);

    vtkNew<vtkAppendPolyData> append;
    append->AddInputData(circle->GetOutput());
    append->AddInputData(lines);
    vtkNew<vtkGeometryFilter> geometry;
    geometry->SetInputConnection(append->GetOutputPort());
    geometry->Update();
    outline = vtkSmartPointer<vtkPolyData>::New();
    outline->DeepCopy(geometry->GetOutput());
    return outline;
}

} // namespace

void QelCrossLineMarker::Initialize()
{
    // A copy of its own: the marker's data is the marker's to change.
    markerData = vtkSmartPointer<vtkPolyData>::New();
    markerData->DeepCopy(CrossLineMarkerOutline(lineLength, innerLength));

    markerMapper = vtkSmartPointer<vtkDataSetMapper>::New();
    markerMapper->SetInputData(markerData);
    markerActor = vtkSmartPointer<QelActor>::Take(QelActor::New());
    markerActor->SetName(QStringLiteral("CrossLines"));
    markerActor->SetMapper(markerMapper);
    markerActor->GetProperty()->SetRepresentationToWireframe();
    ApplyAppearance();
    markerActor->SetUserTransform(markerTransform);
    markerActor->SetIsHightlightable(false);
    markerActor->VisibilityOff();
}

void QelCrossLineMarker::ApplyAppearance()
{
    markerActor->GetProperty()->LightingOff();
    markerActor->GetProperty()->SetColor(0.0, 0.8, 0.9);
    markerActor->GetProperty()->SetLineWidth(3.0f);
}

void QelCrossLineMarker::Reset()
{
    if (markerData)
        markerData->Modified();
    if (markerMapper)
        markerMapper->Modified();
    if (markerActor) {
        ApplyAppearance();
        markerActor->Modified();
    }
}

void QelCrossLineMarker::SetTransform(vtkTransform *t)
{
    if (!t)
        return;
    markerTransform->DeepCopy(t);
    for (vtkActor *follower : followerActors) {
        if (QelActor *actor = QelActor::SafeDownCast(follower)) {
            actor->SetUserTransform(t);
            actor->Modified();
        }
    }
}

void QelCrossLineMarker::SetMarkerVisibility(const bool &visible)
{
    for (vtkActor *follower : followerActors) {
        if (QelActor *actor = QelActor::SafeDownCast(follower))
            actor->SetVisibility(visible);
    }
}
