/*
 * Builds a marker of three crossed axis-parallel lines and a circle, and passes a transform and a
 * visibility on to the actors in followerActors. Initialize has to run before ApplyAppearance,
 * which needs the marker actor; Reset checks for the actor and may come earlier. The marker actor
 * is tied to markerTransform from Initialize on, so SetTransform moves it by changing that object.
 */
#include "Interfaces/QelCrossLineMarker.h"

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

void QelCrossLineMarker::Initialize()
{
    vtkNew<vtkRegularPolygonSource> circle;
    circle->SetCenter(0.0, 0.0, 0.0);
    circle->SetNormal(0.0, 1.0, 0.0);
    // With lineLength 10 and innerLength 4 the radius is 3, while the lines reach 5 from the
    // centre. The normal along Y lays the circle in the XZ plane.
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
    // Points 0 and 1 make the Z line, 2 and 3 the Y line, 4 and 5 the X line.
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
    markerData = vtkSmartPointer<vtkPolyData>::New();
    markerData->DeepCopy(geometry->GetOutput());

    markerMapper = vtkSmartPointer<vtkDataSetMapper>::New();
    markerMapper->SetInputData(markerData);
    // Take adopts the reference that New returns; a plain assignment would add a second one and
    // leak the actor.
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
    // The marker gets a copy of the values, but the followers keep t itself, so later changes to t
    // reach them and not the marker.
    markerTransform->DeepCopy(t);
    for (vtkActor *follower : followerActors) {
        if (QelActor *actor = QelActor::SafeDownCast(follower)) {
            actor->SetUserTransform(t);
            actor->Modified();
        }
    }
}

// Reaches the followers only; the marker actor's own visibility is not touched.
void QelCrossLineMarker::SetMarkerVisibility(const bool &visible)
{
    for (vtkActor *follower : followerActors) {
        if (QelActor *actor = QelActor::SafeDownCast(follower))
            actor->SetVisibility(visible);
    }
}
