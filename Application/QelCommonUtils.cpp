#include "Application/QelCommonUtils.h"

#include "Application/QelOutputFile.h"
#include "Application/QelUISettings.h"

#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>

#include <vtkPoints.h>

#include <cmath>

bool QelCommonUtils::GetFontFileName(const QString &fontFile, QString &fullPath)
{
    const QelUISettings *settings = QelUISettings::GetInstance();
    const QString folders[] = {settings->GetSystemFontDirectory(), settings->GetAllUserFontDirectory(),
                               settings->GetCurrentUserFontDirectory()};
    for (const QString &folder : folders) {
        fullPath = folder + QLatin1Char('/') + fontFile;
        if (QFileInfo::exists(fullPath))
            return true;
    }
    return false;
}

QString QelCommonUtils::GetNextFileName(const QString &path)
{
    QFileInfo info(path);
    if (!info.exists())
        return path;
    const QString folder = info.path();
    const QString base = info.baseName();             // up to the first dot
    const QString suffix = info.suffix();             // after the last dot
    for (qint64 counter = 1;; ++counter) {
        const QString candidate =
            folder + QLatin1Char('/') + base + QStringLiteral(" %1.").arg(counter) + suffix;
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

bool QelCommonUtils::IsEqual(const double &a, const double &b)
{
    return std::fabs(a - b) < EqualTolerance;
}

bool QelCommonUtils::ArePointsEqual(double *a, double *b)
{
    return IsEqual(a[0], b[0]) && IsEqual(a[1], b[1]);
}

void QelCommonUtils::CheckZero(double *v)
{
    for (int i = 0; i < 3; ++i)
        CheckZero(v[i]);
}

void QelCommonUtils::CheckZero(double &v)
{
    if (std::fabs(v) < ZeroTolerance)
        v = 0.0;
}

void QelCommonUtils::RemoveDuplicates(std::vector<float> &coordinates, const bool &dropLastPoint)
{
    if (dropLastPoint) {
        // Guarded: a vector shorter than one point loses what it has.
        const size_t drop = std::min<size_t>(3, coordinates.size());
        coordinates.resize(coordinates.size() - drop);
    }
    if (coordinates.size() < 4)
        return;
    size_t current = 0;
    while (current + 5 < coordinates.size()) {
        const size_t next = current + 3;
        const double dx = double(coordinates[next]) - double(coordinates[current]);
        const double dy = double(coordinates[next + 1]) - double(coordinates[current + 1]);
        if (std::fabs(dx) < EqualTolerance && std::fabs(dy) < EqualTolerance)
            coordinates.erase(coordinates.begin() + long(next), coordinates.begin() + long(next) + 3);
        else
            current = next;
    }
}

int QelCommonUtils::OrientationOfPolygon(vtkPoints *points)
{
    if (!points)
        return 0;
    const vtkIdType n = points->GetNumberOfPoints();
    if (n < 3)
        return 0;
    double p[3];
    points->GetPoint(0, p);
    vtkIdType chosen = 0;
    long long cx = static_cast<long long>(p[0]);
    long long cy = static_cast<long long>(p[1]);
    for (vtkIdType i = 1; i < n; ++i) {
        points->GetPoint(i, p);
        const long long x = static_cast<long long>(p[0]);
        const long long y = static_cast<long long>(p[1]);
        bool choose = false;
        if (p[1] > double(cy))
            choose = false;
        else if (p[1] < double(cy))
            choose = true;
        else
            choose = !(double(cx) > p[0]);
        if (choose) {
            chosen = i;
            cx = x;
            cy = y;
        }
    }
    double a[3], b[3], c[3];
    points->GetPoint(chosen == 0 ? n - 1 : chosen - 1, a);
    points->GetPoint(chosen, b);
    points->GetPoint(chosen == n - 1 ? 0 : chosen + 1, c);
    const double cross = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
    return static_cast<int>(cross);
}

int QelCommonUtils::DotsPerMetre(int resolution)
{
    switch (resolution) {
    case QEL_RESOLUTION_72_DPI:
    case QEL_RESOLUTION_NONE:
        return 2834;
    case QEL_RESOLUTION_150_DPI:
        return 5905;
    case QEL_RESOLUTION_300_DPI:
        return 11811;
    case QEL_RESOLUTION_600_DPI:
        return 23622;
    default:
        return 0;
    }
}

void QelCommonUtils::UpdateImageDPI(const QString &path, QelExportResolution resolution)
{
    QImage image;
    if (!image.load(path))
        return;
    const int dpm = DotsPerMetre(resolution);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    // Written beside the picture and renamed over it: a failed write keeps it.
    QelOutputFile file(path);
    if (!file.open())
        return;
    QImageWriter writer(&file, QFileInfo(path).suffix().toLatin1());
    if (!writer.write(image))
        file.Fail(writer.errorString());
    file.Commit();
}

double QelCommonUtils::MillimeterToPixel(int millimetres, int dotsPerInch)
{
    return double(millimetres * dotsPerInch) / 25.4;
}

QImage QelCommonUtils::TintedImageFromSVG(QString svgPath, QSize size, QColor tint)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return QImage();
    image.fill(Qt::transparent);
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid())
        return image;
    QSizeF drawn = renderer.defaultSize();
    drawn.scale(QSizeF(size), Qt::KeepAspectRatio);
    const QRectF target((size.width() - drawn.width()) * 0.5, (size.height() - drawn.height()) * 0.5,
                        drawn.width(), drawn.height());
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    renderer.render(&painter, target);
    if (tint.isValid()) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), tint);
    }
    painter.end();
    return image;
}
