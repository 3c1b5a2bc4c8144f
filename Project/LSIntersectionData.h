// One cut of a prediction plane with the vertical plane of a flown system,
// with the user's auto-splay choices for it. The project builds the records
// (choices at their defaults), the auto-splay dialog fills in the choices and
// the system's scene object computes from them. A plain value.
#pragma once

#include <QString>

struct LSIntersectionData
{
    // World ends of the cut: first the one higher in the system's plane.
    double firstPoint[3] = {0.0, 0.0, 0.0};
    double secondPoint[3] = {0.0, 0.0, 0.0};
    // The same ends in the system's plane (QelSpeakerSystemMathModel::ProjectPointOnSpeakerPlane).
    double firstPlanePoint[2] = {0.0, 0.0};
    double secondPlanePoint[2] = {0.0, 0.0};
    // Number of elements assigned to this plane.
    int autoSplayIndex = 0;
    // Smallest and largest splay the assigned elements may take, in degrees
    // as the user sees them (downward positive).
    double autoSplayFactor1 = -0.5;
    double autoSplayFactor2 = -0.5;
    // Aiming factor: how many elements, possibly a fraction, aim at the far end.
    double autoSplayValue = 0.0;
    // The plane's owner object name, " - " and the plane's name.
    QString name;
};

// Sorts the higher cut first: true when a's first point lies higher in the
// system's plane than b's.
bool LSIntersectionDataCompare(const LSIntersectionData &a, const LSIntersectionData &b);
