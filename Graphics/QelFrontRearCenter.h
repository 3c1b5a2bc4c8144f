// The placement of one cabinet of a loudspeaker system as the system's scene
// object draws it: the cabinet's front and rear points in its own frame
// (millimetres, like the model's physical data), the transform that places the
// cabinet, the two centre-line switches and the cabinet's index in the
// system's element list. A plain record; the scene object that is handed a
// list of them owns them.
#pragma once

#include <vtkSmartPointer.h>

class vtkTransform;

struct QelFrontRearCenter
{
    QelFrontRearCenter();
    ~QelFrontRearCenter();

    double front[3] = {0.0, 0.0, 0.0};
    double rear[3] = {0.0, 0.0, 0.0};
    // Maps the cabinet's own frame into the system object's frame, or straight
    // into the world while the object's cabinetTransformsInWorld is set.
    vtkSmartPointer<vtkTransform> transform;
    bool systemCenterLine = false;
    bool cabinetCenterLine = false;
    // Point-source kinds hand their records over in another order than the
    // element list; this says which element the record belongs to.
    int elementIndex = 0;
};
