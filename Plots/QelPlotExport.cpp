// The plot written out as a raster image file, and drawn onto a PDF page
// with the caller's painter.
#include "Plots/QelPlot.h"

#include "Application/QelOutputFile.h"
#include "Plots/PlotExport.h"
#include "Plots/QelPlotAxis.h"
#include "Plots/QelPlotTrace.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

// Larger images are refused rather than left to fail inside the painter.
constexpr double MaxRasterSide = 32767.0;

// The right half-width of a spectrum's last band, which has no neighbour to
// share an edge with.
constexpr double LastBandHalfWidth = 10.0;

const int TitleFlags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip;

// Side length of the image for a drawing side at a scale; 0 when the
// product is not a usable size, which makes a null image.
int ScaledSide(int side, float scale)
{
    const double scaled = std::round(double(side) * double(scale));
    return (scaled >= 1.0 && scaled <= MaxRasterSide) ? int(scaled) : 0;
}

// Spectrum bars of the headroom view: a filled bar per band for the RMS
// spectrum, a step per band for the peak spectrum, nothing for any other.
// Each band reaches halfway to its neighbours; the first is as wide on its
// left as on its right.
void DrawSpectrumBars(QPainter *painter, const QString &name, const QColor &colour,
                      const QVector<float> &px, const QVector<float> &py)
{
    const bool rms = name == QLatin1String("RMSSpectrum");
    const bool peak = name == QLatin1String("PeakSpectrum");
    if (!rms && !peak)
        return;
    const int count = std::min(px.size(), py.size());
    for (int k = 0; k < count; ++k) {
        const bool last = k == count - 1;
        const double right = last ? LastBandHalfWidth : (double(px[k + 1]) - px[k]) / 2.0;
        const double left = k == 0 ? right : (double(px[k]) - px[k - 1]) / 2.0;
        const double x = px[k];
        const double y = py[k];
        if (rms) {
            // The bar reaches far below the plot area; the clip ends it there.
            painter->setBrush(colour);
            painter->drawRect(QRectF(x - left, y, left + right, y + 200.0));
            painter->setBrush(Qt::white);
            painter->drawRect(QRectF(x - left, y, 0.0, y + 200.0));
            painter->drawRect(QRectF(x + right, y, 0.0, y + 200.0));
        } else {
            const double next = last ? y : double(py[k + 1]);
            painter->drawPolyline(
                QPolygonF({QPointF(x - left, y), QPointF(x + right, y), QPointF(x + right, next)}));
        }
    }
}

} // namespace

bool QelPlot::SavePlotToRaster(const QString &path, const char *format, int width, int height,
                               float scale, int quality, bool keepDrawn, QString *error)
{
    // The export starts from the state the screen drawing left.
    MakeWaitingDraw();
    if (width == 0 || height == 0) {
        width = this->width();
        height = this->height();
    }
    const int imageWidth = ScaledSide(width, scale);
    const int imageHeight = ScaledSide(height, scale);
    QPixmap image;
    if (imageWidth > 0 && imageHeight > 0) {
        image = QPixmap(imageWidth, imageHeight);
        image.fill(Qt::white);
    }

    // The drawing is laid out at the unscaled size and enlarged by the
    // painter's scale.
    const QRect savedViewport = viewport;
    viewport = QRect(0, 0, width, height);
    if (!keepDrawn)
        isDrawn = false;
    DrawPlot(QPoint(0, 0), QString(), false, &image, scale);
    viewport = savedViewport;
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("the plot could not be drawn");
        return false;
    }

    // Written beside the target and renamed over it: a failed write leaves an
    // earlier file as it was.
    const QByteArray formatName = format ? QByteArray(format)
                                         : QFileInfo(path).suffix().toLatin1();
    QelOutputFile file(path);
    if (file.open()) {
        QImageWriter writer(&file, formatName);
        writer.setQuality(quality);
        if (!writer.write(image.toImage()))
            file.Fail(writer.errorString());
        if (file.Commit())
            return true;
    }
    if (error)
        *error = file.Reason();
    return false;
}

void QelPlot::ExportPDFData(QRect rect, QPainter *pdfPainter, const int *pageOffset,
                            const QString &title, bool barMode)
{
    // The ticks and shifts exported are those the screen drawing left.
    MakeWaitingDraw();
    viewport = rect;
    if (!pdfPainter || !pdfPainter->isActive())
        return;
    const QPoint offset = PlotExport::Offset(pageOffset);
    const int L = bottomAxis->GetLeftMargin();
    const int T = bottomAxis->GetTopMargin();
    const int R = bottomAxis->GetRightMargin();
    const int B = bottomAxis->GetBottomMargin();

    pdfPainter->save();
    pdfPainter->translate(offset);
    pdfPainter->setPen(QPen(Qt::black));
    const int len = title.size();
    const int titleHeight = pdfPainter->boundingRect(QRect(), Qt::TextDontClip, title).height();
    pdfPainter->drawText(QRect((rect.width() - R - L - len) / 2, 10, 10 * len, titleHeight),
                         TitleFlags, title);
    pdfPainter->restore();

    // The left axis runs first: it clears the tick-label shift that the axes
    // after it and the traces use.
    const auto sides = AxisSides();
    for (const AxisSide &side : sides) {
        QelPlotAxis *axis = side.axis;
        if (!axis || !axis->getIsAxisVisible())
            continue;
        if (side.position == LeftYAxis)
            axis->SetTickLabelLength(tickLabelLength);
        else if ((side.position == TopXAxis || side.position == BottomXAxis) && rightAxis)
            axis->SetTickLabelLength(rightAxis->GetTickLabelLength());
        axis->SetParent(this);
        axis->SetAxis(side.position);
        axis->DrawPlotForPDFExport(pdfPainter, pageOffset);
    }

    const int t = tickLabelLength;
    for (const QString &key : qAsConst(traceOrder)) {
        QelPlotTrace *trace = traces.value(key, nullptr);
        if (!trace)
            continue;
        const QVector<float> x = trace->GetxValue();
        QVector<float> px;
        QVector<float> py;
        // Bars are placed on the left axis whatever their name.
        GetPixelPointsToPlot(barMode ? QString() : trace->GetTraceName(), x, trace->GetyValue(),
                             px, py);
        pdfPainter->save();
        pdfPainter->setPen(QPen(trace->GetTracePenColor()));
        if (bottomAxis->getIsAxisVisible())
            pdfPainter->setClipRect(QRect(QPoint(rect.left() + L + t, rect.top() + T),
                                          QPoint(rect.right() - R - t, rect.bottom() - B)),
                                    Qt::ReplaceClip);
        // A trace with fewer y than x values is left out.
        if (x.size() == px.size()) {
            if (barMode) {
                DrawSpectrumBars(pdfPainter, trace->GetTraceName(), trace->GetTracePenColor(), px,
                                 py);
            } else {
                for (int j = 1; j < px.size(); ++j)
                    pdfPainter->drawLine(QLineF(double(px[j - 1]) + t, py[j - 1],
                                                double(px[j]) + t, py[j]));
            }
        }
        pdfPainter->restore();
    }
}
