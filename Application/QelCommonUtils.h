// Small stateless helpers shared across the program: the next free file name,
// the tolerances for comparing coordinates, clean-up of drawn outlines, the
// turning sense of a polygon, raster-image resolution stamps, millimetre to
// pixel conversion and tinted icons from SVG files. No instances.
#pragma once

#include "Application/QelExportResolution.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <vector>

class vtkPoints;

class QelCommonUtils
{
public:
    QelCommonUtils() = delete;

    static constexpr double EqualTolerance = 1e-5;
    static constexpr double ZeroTolerance = 1e-8;

    static QString GetNextFileName(const QString &path);
    // Looks for fontFile in the system, all-users and current user's font
    // folders, in that order; fullPath holds the last candidate tried.
    static bool GetFontFileName(const QString &fontFile, QString &fullPath);

    static bool IsEqual(const double &a, const double &b);
    static bool ArePointsEqual(double *a, double *b);
    static void CheckZero(double *v);
    static void CheckZero(double &v);

    // Points as consecutive x, y, z triples; removes neighbours equal in x and y.
    static void RemoveDuplicates(std::vector<float> &coordinates, const bool &dropLastPoint);

    // Positive for a counter-clockwise polygon in the x-y plane, negative for a
    // clockwise one, 0 when undecided; 0 for fewer than three points.
    static int OrientationOfPolygon(vtkPoints *points);

    static int DotsPerMetre(int resolution);
    static void UpdateImageDPI(const QString &path, QelExportResolution resolution);
    static double MillimeterToPixel(int millimetres, int dotsPerInch);
    static QImage TintedImageFromSVG(QString svgPath, QSize size, QColor tint);
};
