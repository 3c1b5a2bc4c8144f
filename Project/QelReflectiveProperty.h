// The face chosen as reflective for the ground-plane prediction: its object's
// identity and the face index. Owned by the project while one is chosen.
#pragma once

#include <QString>

struct QelReflectiveProperty {
    QString objectId;
    int faceIndex = 0;
};
