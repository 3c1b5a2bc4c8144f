// Geometry of one cabinet of a loudspeaker system: its model name, the points
// of its rigging in its own model coordinates (millimetres, homogeneous with
// w = 1) and its splay angle. A plain record that the geometry rebuilds fill
// field by field; the system model (QelSpeakerSystemMathModel) owns it once
// added and places it.
#pragma once

#include <QString>

// The frame a cabinet transform or point is given in.
enum CoordinateSystem {
    CS_MODEL = 0,    // the cabinet's own model coordinates
    CS_CABINET = 1,  // the cabinet alone, turned by its splay about its rotation point
    CS_SYSTEM = 2,   // the system frame in metres, chained from the first cabinet
    CS_WORLD = 3     // the scene: system position and rotation applied
};

class QelSpeakerMathModel
{
public:
    void SetFol(const double *p) { Set(fol, p); }
    void SetRol(const double *p) { Set(rol, p); }
    void SetRotPoint1(const double *p) { Set(rotPoint1, p); }
    void SetRotPoint2(const double *p) { Set(rotPoint2, p); }
    void SetRefPoint(const double *p) { Set(refPoint, p); }
    void SetFrontRightTop(const double *p) { Set(frontRightTop, p); }
    void SetFrontLeftTop(const double *p) { Set(frontLeftTop, p); }
    void SetRearRightTop(const double *p) { Set(rearRightTop, p); }
    void SetRearLeftTop(const double *p) { Set(rearLeftTop, p); }
    void SetSplayAngle(double angle) { splayAngle = angle; }

    QString modelName;
    double rotPoint1[4] = {0.0, 0.0, 0.0, 1.0};
    // In a flown chain the hinge at splays below -10 degrees.
    double rotPoint2[4] = {0.0, 0.0, 0.0, 1.0};
    double fol[4] = {0.0, 0.0, 0.0, 1.0};
    double rol[4] = {0.0, 0.0, 0.0, 1.0};
    // In a flown chain the joint where the next cabinet hangs.
    double refPoint[4] = {0.0, 0.0, 0.0, 1.0};
    bool isGridElement = true;
    double splayAngle = 0.0;
    // Bounds the auto-splay computation keeps this cabinet's angle within.
    double autoSplayMinAngle = -15.0;
    double autoSplayMaxAngle = -0.5;
    // Top corners: the pivots of point-source arrays, which splay about the vertical.
    double frontRightTop[4] = {0.0, 0.0, 0.0, 1.0};
    double frontLeftTop[4] = {0.0, 0.0, 0.0, 1.0};
    double rearRightTop[4] = {0.0, 0.0, 0.0, 1.0};
    double rearLeftTop[4] = {0.0, 0.0, 0.0, 1.0};

private:
    static void Set(double *point, const double *p)
    {
        point[0] = p[0];
        point[1] = p[1];
        point[2] = p[2];
        point[3] = 1.0;
    }
};
