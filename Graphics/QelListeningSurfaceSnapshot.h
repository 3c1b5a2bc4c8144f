// What the prediction and mesh workers need of one face of a scene object,
// copied on the GUI thread before a worker starts, so that the worker never
// reads face lists, records or actors that the GUI thread may change while it
// runs. Value type; the poly data is a private deep copy.
#pragma once

#include <QString>

#include <vtkSmartPointer.h>

#include <array>
#include <vector>

class vtkPolyData;

struct QelListeningSurfaceSnapshot
{
    QString objectId;
    QString faceName;
    int face = -1;
    int predictionState = 0;
    int reflectiveState = 0;
    double offset = 0.0;
    std::vector<float> normal;
    // The record's transform for the mesher and the view-1 actor's placement,
    // row-major 4 x 4.
    std::array<double, 16> meshTransform{};
    std::array<double, 16> actorTransform{};
    // The filled face surface (the view-1 listening-surface actor's input);
    // null for a reflecting face that is not a listening surface.
    vtkSmartPointer<vtkPolyData> surface;
};
