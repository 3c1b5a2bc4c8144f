/*
 * Builds and combines row-major 4 x 4 transforms, the element of row i and column j being m[i * 4
 * + j]. The factories start from the identity and fill in only their own part; Apply and Map then
 * carry a point through the finished product.
 */
#include "Rigging/QelRigMatrix.h"

#include <cmath>

namespace {

constexpr double DegToRad = 0.017453292519943295;

} // namespace

QelRigMatrix QelRigMatrix::operator*(const QelRigMatrix &o) const
{
    // The result is collected in a fresh matrix, so M = M * A reads the old M throughout.
    QelRigMatrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k)
                s += m[i * 4 + k] * o.m[k * 4 + j];
            r.m[i * 4 + j] = s;
        }
    return r;
}

// The two arrays must not overlap: out[0] is written before in[0] is read for the next row.
void QelRigMatrix::Apply(const double in[3], double out[3]) const
{
    for (int i = 0; i < 3; ++i)
        out[i] = m[i * 4] * in[0] + m[i * 4 + 1] * in[1] + m[i * 4 + 2] * in[2] + m[i * 4 + 3];
}

QVector3D QelRigMatrix::Map(const double p[3]) const
{
    double out[3];
    Apply(p, out);
    return QVector3D(float(out[0]), float(out[1]), float(out[2]));
}

QelRigMatrix QelRigMatrix::Translation(double x, double y, double z)
{
    QelRigMatrix t;
    t.m[3] = x;
    t.m[7] = y;
    t.m[11] = z;
    return t;
}

QelRigMatrix QelRigMatrix::Translation(const double p[3], double sign)
{
    return Translation(sign * p[0], sign * p[1], sign * p[2]);
}

QelRigMatrix QelRigMatrix::Scaling(double k)
{
    QelRigMatrix s;
    s.m[0] = s.m[5] = s.m[10] = k;
    return s;
}

QelRigMatrix QelRigMatrix::Rotation(double degrees, double x, double y, double z)
{
    QelRigMatrix r;
    const double length = std::sqrt(x * x + y * y + z * z);
    if (length == 0.0 || degrees == 0.0)
        return r;
    x /= length, y /= length, z /= length;
    const double a = degrees * DegToRad, c = std::cos(a), s = std::sin(a), t = 1.0 - c;
    // For 90 degrees about z, c = 0, s = 1 and t = 1, which sends (1, 0, 0) to (0, 1, 0).
    const double v[9] = {t * x * x + c,     t * x * y - s * z, t * x * z + s * y,
                         t * x * y + s * z, t * y * y + c,     t * y * z - s * x,
                         t * x * z - s * y, t * y * z + s * x, t * z * z + c};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i * 4 + j] = v[i * 3 + j];
    return r;
}

QelRigMatrix QelRigMatrix::Rotation(double degrees, const double axis[3])
{
    return Rotation(degrees, axis[0], axis[1], axis[2]);
}
