// The per-face record of a listening or through surface: the direction in
// which the surface is lifted, its offset from the face (metres) and the
// transform handed to the prediction's mesher. One per face and kind, owned
// by the scene object.
#pragma once

class vtkTransform;

class QelLSFaceRecord
{
public:
    QelLSFaceRecord();
    ~QelLSFaceRecord();

    QelLSFaceRecord(const QelLSFaceRecord &) = delete;
    QelLSFaceRecord &operator=(const QelLSFaceRecord &) = delete;

    double direction[3] = {0.0, 0.0, 1.0};
    double offset = 0.0;
    vtkTransform *transform = nullptr;
};
