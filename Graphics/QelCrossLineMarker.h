// A small 3D marker: three axis lines crossing at the origin with a circle
// around the crossing, drawn in millimetres. Model views show one at their
// middle while panning or orbiting; loudspeaker systems own several as their
// rigging markers, place them with SetTransform and refresh them with Reset.
// Owners add markerActor to their renderers themselves. GUI thread only.
#pragma once

#include <vtkSmartPointer.h>

#include <vector>

class QelActor;
class vtkActor;
class vtkDataSetMapper;
class vtkPolyData;
class vtkTransform;

class QelCrossLineMarker
{
public:
    QelCrossLineMarker();
    ~QelCrossLineMarker();

    QelCrossLineMarker(const QelCrossLineMarker &) = delete;
    QelCrossLineMarker &operator=(const QelCrossLineMarker &) = delete;

    // Builds the geometry and the (hidden) actor; once, after construction.
    void Initialize();
    // Marks the data modified and restores the marker's appearance.
    void Reset();
    // Copies t (it is not kept) into the marker's placement; followers get t itself.
    void SetTransform(vtkTransform *t);
    // Shows or hides the followers; the marker actor is left as it is.
    void SetMarkerVisibility(const bool &visible);

    double lineLength = 150.0;
    // The marker's actor and its copies in the other views; each entry holds
    // one reference, released with the marker.
    double innerLength = 90.0;
    std::vector<vtkActor *> followerActors;
    vtkSmartPointer<QelActor> markerActor;
    vtkSmartPointer<vtkTransform> markerTransform;
    vtkSmartPointer<vtkPolyData> markerData;
    vtkSmartPointer<vtkDataSetMapper> markerMapper;

private:
    void ApplyAppearance();
};
