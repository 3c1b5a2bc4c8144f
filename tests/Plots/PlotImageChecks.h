// Pixel checks shared by the plot tests that read rendered images: colours
// within a tolerance and counts of pixels in a region passing a test.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QtGlobal>

#include <functional>

inline bool Near(const QColor &a, const QColor &b, int tolerance = 3)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

using ColourTest = std::function<bool(const QColor &)>;

inline int CountIn(const QImage &image, const QRect &region, const ColourTest &test)
{
    int count = 0;
    const QRect r = region.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            count += test(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

inline ColourTest NearTo(const QColor &colour, int tolerance = 3)
{
    return [colour, tolerance](const QColor &c) { return Near(c, colour, tolerance); };
}
