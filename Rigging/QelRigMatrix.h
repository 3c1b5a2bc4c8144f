// A 4 x 4 transform of the rigging geometry. Transforms grow on the right
// (M := M * A), so the operation added last acts first on a point; rotations
// are right-handed, in degrees. Plain arithmetic: the rigging walks need no
// VTK pipeline for points they place themselves. A value type.
#pragma once

#include <QVector3D>

class QelRigMatrix
{
public:
    double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    QelRigMatrix operator*(const QelRigMatrix &o) const;
    void Apply(const double in[3], double out[3]) const;
    QVector3D Map(const double p[3]) const;

    static QelRigMatrix Translation(double x, double y, double z);
    // The translation by sign * p.
    static QelRigMatrix Translation(const double p[3], double sign = 1.0);
    static QelRigMatrix Scaling(double k);
    // Rotation by `degrees` about the axis through the origin; none about a
    // zero axis or by 0 degrees.
    static QelRigMatrix Rotation(double degrees, double x, double y, double z);
    static QelRigMatrix Rotation(double degrees, const double axis[3]);
};
