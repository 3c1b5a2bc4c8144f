// Plain 4x4 matrices for the expected cabinet transforms: each factor is
// written out and multiplied on the right, so that the factor appended last
// acts first on a point. Independent of VTK on purpose, so that a transform
// built in the wrong order or with the wrong sign cannot agree by construction.
#pragma once

#include <QString>

#include <vtkMatrix4x4.h>
#include <vtkTransform.h>

#include <cmath>

// Builds 4x4 transforms from plain arithmetic and compares them with what VTK holds. A default M4
// is the identity, so Scale, Move and the three rotations write just the entries that differ from
// it, and operator* chains them. FromVtk copies a VTK transform into the same form, after which
// COMPARE_M4 and Apply treat expected and actual values alike. Elements are stored as
// m[row][column] and points are columns, which puts a translation in the last column.
struct M4
{
    double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

// Move(1, 0, 0) * Scale(2) takes x = 3 to 7, while Scale(2) * Move(1, 0, 0) takes it to 8, so the
// operands cannot be swapped.
inline M4 operator*(const M4 &a, const M4 &b)
{
    M4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k)
                s += a.m[i][k] * b.m[k][j];
            r.m[i][j] = s;
        }
    return r;
}

inline M4 Scale(double f)
{
    M4 r;
    r.m[0][0] = r.m[1][1] = r.m[2][2] = f;
    return r;
}

inline M4 Move(double x, double y, double z)
{
    M4 r;
    r.m[0][3] = x;
    r.m[1][3] = y;
    r.m[2][3] = z;
    return r;
}

// A sign of -1 gives the inverse of the move by p, which takes the point p itself to the origin.
inline M4 Move(const double *p, double sign = 1.0)
{
    return Move(sign * p[0], sign * p[1], sign * p[2]);
}

inline double Rad(double degrees)
{
    return degrees * 3.14159265358979323846 / 180.0;
}

inline M4 RotX(double degrees)
{
    const double c = std::cos(Rad(degrees)), s = std::sin(Rad(degrees));
    M4 r;
    r.m[1][1] = c;
    r.m[1][2] = -s;
    r.m[2][1] = s;
    r.m[2][2] = c;
    return r;
}

// At 90 degrees +X goes to -Z, so a positive angle tips the front of a cabinet that faces +X
// downwards.
inline M4 RotY(double degrees)
{
    const double c = std::cos(Rad(degrees)), s = std::sin(Rad(degrees));
    M4 r;
    r.m[0][0] = c;
    r.m[0][2] = s;
    r.m[2][0] = -s;
    r.m[2][2] = c;
    return r;
}

inline M4 RotZ(double degrees)
{
    const double c = std::cos(Rad(degrees)), s = std::sin(Rad(degrees));
    M4 r;
    r.m[0][0] = c;
    r.m[0][1] = -s;
    r.m[1][0] = s;
    r.m[1][1] = c;
    return r;
}

inline M4 FromVtk(vtkTransform *t)
{
    M4 r;
    vtkMatrix4x4 *m = t->GetMatrix();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m->GetElement(i, j);
    return r;
}

// The image of (x, y, z, 1), without division.
inline void Apply(const M4 &a, const double *p, double *out)
{
    // out must not be the same array as p: out[0] is written before p[0] is read for the second
    // and third rows.
    for (int i = 0; i < 3; ++i)
        out[i] = a.m[i][0] * p[0] + a.m[i][1] * p[1] + a.m[i][2] * p[2] + a.m[i][3];
}

inline double MaxDifference(const M4 &a, const M4 &b)
{
    double d = 0.0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            d = std::fmax(d, std::fabs(a.m[i][j] - b.m[i][j]));
    return d;
}

inline QString Describe(const M4 &a)
{
    QString s;
    for (int i = 0; i < 4; ++i)
        s += QString::asprintf("[%.9g %.9g %.9g %.9g]", a.m[i][0], a.m[i][1], a.m[i][2], a.m[i][3]);
    return s;
}

// The arguments appear more than once in the expansion, so pass expressions without side effects.
#define COMPARE_M4(actual, expected)                                                                         \
    QVERIFY2(MaxDifference((actual), (expected)) < 1e-9,                                                     \
             qPrintable(QStringLiteral("got ") + Describe(actual) + QStringLiteral("\nexpected ") + Describe(expected)))

#define COMPARE_POINT(actual, expected)                                                                      \
    do {                                                                                                     \
        for (int axis_ = 0; axis_ < 3; ++axis_)                                                              \
            QVERIFY2(std::fabs((actual)[axis_] - (expected)[axis_]) < 1e-9,                                  \
                     qPrintable(QString::asprintf("axis %d: got %.12g expected %.12g", axis_, (actual)[axis_], \
                                                  (expected)[axis_])));                                      \
    } while (false)
