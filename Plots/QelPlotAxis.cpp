#include "Plots/QelPlotAxis.h"

#include "Application/QelMathUtils.h"
#include "Plots/PlotPixel.h"
#include "Plots/QelPlot.h"

#include <algorithm>
#include <cmath>

namespace {

// Far enough outside the plot area that a line towards it leaves the plot.
constexpr float OffPlotDistance = 200.0f;

// More ticks than this only come from a range the tick rule cannot serve.
constexpr double MaxAutoTicks = 1000.0;

bool Finite(float value)
{
    return std::isfinite(value);
}

// The linear mapping of PixelMap::MapAll, compiled for the widest vectors
// the machine has: a plot of long curves maps every sample of every trace at
// each redraw. Each lane does the same IEEE operations in the same order
// (a division, not a multiplication by the reciprocal, and no fused
// multiply-add), so every version gives the same bits.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__)
#define KELD_PLOT_MAP_CLONES                                                                                  \
    __attribute__((target_clones("avx512f", "avx2", "default"), optimize("fp-contract=off")))
#else
#define KELD_PLOT_MAP_CLONES
#endif
KELD_PLOT_MAP_CLONES void MapLinear(const float *in, float *out, int n, float b, float signedSpan, float l,
                                    float w, float off, float limit)
{
    for (int i = 0; i < n; ++i) {
        const float value = in[i];
        const float pixel = b + signedSpan * ((value - l) / w);
        const float held = pixel != pixel ? 0.0f : std::min(std::max(pixel, -limit), limit);
        out[i] = std::isfinite(value) ? held : off;
    }
}

} // namespace

QelPlotAxis::QelPlotAxis() = default;

void QelPlotAxis::SetAxisRange(float lower, float upper)
{
    if (lower != axisLowerRange || upper != axisUpperRange) {
        axisLowerRange = lower;
        axisUpperRange = upper;
    }
}

void QelPlotAxis::SetScaleType(PlotAxisScaleType type)
{
    scaleType = type;
    if (type != Logarithmic)
        return;
    if (axisLowerRange > axisUpperRange)
        std::swap(axisLowerRange, axisUpperRange);
    const double lo = axisLowerRange;
    const double hi = axisUpperRange;
    if (lo == 0.0 && hi != 0.0)
        axisLowerRange = float(std::min(hi * 0.001, 0.001));
    else if (lo != 0.0 && hi == 0.0)
        axisUpperRange = float(std::max(lo * 0.001, -0.001));
    else if (lo < 0.0 && hi > 0.0) {
        if (-lo > hi)
            axisUpperRange = float(std::max(lo * 0.001, -0.001));
        else
            axisLowerRange = float(std::min(hi * 0.001, 0.001));
    }
}

void QelPlotAxis::SetAutoTickLabels(bool on)
{
    autoTickLabels = on;
    if (on)
        GenerateAutoTickLabel();
}

void QelPlotAxis::SetTickLabels(const QVector<QString> &labels)
{
    if (!autoTickLabels)
        tickLabels = labels;
}

void QelPlotAxis::GenerateAutoTickLabel()
{
    if (!autoTickLabels)
        return;
    const float lo = axisLowerRange;
    const float hi = axisUpperRange;
    // The step rule is worked in single precision: it decides which ticks
    // land on a half when rounded to one decimal.
    const float raw = (hi - lo) / 6.0f;
    bool single = !(Finite(lo) && Finite(hi) && Finite(raw) && raw > 0.0f);
    float step = 0.0f;
    double first = 0.0;
    double last = 0.0;
    if (!single) {
        const int exponent = int(std::floor(std::log(double(raw)) / 2.302585092994046));
        const float mag = std::pow(10.0f, float(exponent));
        const float n = raw / mag;
        if (n < 5.0f)
            step = mag * (float(int(2.0f * n)) * 0.5f);
        else
            step = mag * (float(int(n * 0.5f)) * 2.0f);
        first = std::floor(double(lo / step));
        last = std::ceil(double(hi / step));
        single = !(step > 0.0f && Finite(step) && std::isfinite(first) && std::isfinite(last)
                   && last - first + 1.0 <= MaxAutoTicks);
    }
    if (single) {
        tickValues = QVector<float>{0.0f};
        tickLabels = QVector<QString>{QStringLiteral("0")};
        return;
    }
    const int count = last < first ? 0 : int(last - first) + 1;
    const int firstIndex = int(first);
    tickValues.resize(count);
    tickLabels.resize(count);
    for (int k = 0; k < count; ++k) {
        const float value = QelMathUtils::RoundOffDecimals(float(firstIndex + k) * step);
        tickValues[k] = value;
        tickLabels[k] = QString::number(value, 'g', 6);
    }
}

bool QelPlotAxis::IsRangeMappable() const
{
    const float lo = axisLowerRange;
    const float hi = axisUpperRange;
    if (!Finite(lo) || !Finite(hi) || lo == hi)
        return false;
    if (scaleType == Logarithmic)
        return lo != 0.0f && hi != 0.0f && ((lo > 0.0f) == (hi > 0.0f));
    return true;
}

QRect QelPlotAxis::ParentViewport() const
{
    return parentPlot ? parentPlot->GetViewPort() : QRect();
}

float QelPlotAxis::GetPixelsToDraw(float value) const
{
    return GetPixelMap().Map(value);
}

QelPlotAxis::PixelMap QelPlotAxis::GetPixelMap() const
{
    const QRect vp = ParentViewport();
    const float x0 = float(vp.left());
    const float y0 = float(vp.top());
    const float y1 = float(vp.bottom());
    const float lo = axisLowerRange;
    const float hi = axisUpperRange;
    const float left = float(leftMargin);
    const float right = float(rightMargin);
    const float top = float(topMargin);
    const float bottom = float(bottomMargin);
    const bool horizontal = GetAxisOrientation(axisPosition) == Qt::Horizontal;

    PixelMap map;
    map.offPlot = horizontal ? x0 + left - OffPlotDistance : y1 - top + OffPlotDistance;
    if (!IsRangeMappable())
        return map;
    const bool logarithmic = scaleType == Logarithmic;
    map.lo = lo;
    map.width = logarithmic ? std::log10(hi / lo) : hi - lo;
    if (horizontal) {
        map.kind = logarithmic ? PixelMap::LogHorizontal : PixelMap::LinearHorizontal;
        map.base = x0 + left;
        map.span = float(vp.width()) - left - right;
    } else {
        map.kind = logarithmic ? PixelMap::LogVertical : PixelMap::LinearVertical;
        map.base = y1 - bottom;
        map.span = float(vp.height()) - bottom - top;
        map.offAbove = y0 + top - OffPlotDistance;
        map.negativeUpper = hi < 0.0f;
    }
    return map;
}

void QelPlotAxis::PixelMap::MapAll(const float *in, float *out, int n) const
{
    if (kind != LinearHorizontal && kind != LinearVertical) {
        for (int i = 0; i < n; ++i)
            out[i] = Map(in[i]);
        return;
    }
    // Map's arithmetic, in the same order (so the same bits), with the
    // vertical sign folded into the span and the clamp in float: the limit is
    // a float exactly. A value far enough off a range of no pixels comes to
    // NaN (infinity times zero), which the clamp puts at 0 as Map does.
    MapLinear(in, out, n, base, kind == LinearHorizontal ? span : -span, lo, width, offPlot,
              float(PlotPixel::Limit));
}

int PlotPixel::OnAxis(const QelPlotAxis *axis, float value)
{
    return Truncate(axis->GetPixelsToDraw(value));
}

float QelPlotAxis::GetCoordinatesFromPixel(float pixel, QRect rect) const
{
    if (rect.isNull())
        rect = ParentViewport();
    // A range that maps nothing reads back as its lower bound, or 0 when even
    // that is not a number.
    const float lo = Finite(axisLowerRange) ? axisLowerRange : 0.0f;
    const float hi = axisUpperRange;
    if (!IsRangeMappable() || !Finite(pixel))
        return lo;
    const float rx0 = float(rect.left());
    const float ry0 = float(rect.top());
    const float rx1 = float(rect.right());
    const float ry1 = float(rect.bottom());
    const bool horizontal = GetAxisOrientation(axisPosition) == Qt::Horizontal;
    float result = lo;
    if (horizontal) {
        if (scaleType == Logarithmic) {
            const float width = rx1 - rx0 + 1.0f;
            if (width == 0.0f)
                return lo;
            result = lo * std::pow(hi / lo, (pixel - rx0) / width);
        } else {
            const float span = rx1 - rx0 + 1.0f - float(leftMargin) - float(rightMargin);
            if (span == 0.0f)
                return lo;
            result = lo + (hi - lo) * (pixel - (rx0 + float(leftMargin))) / span;
        }
    } else {
        if (scaleType == Logarithmic) {
            const float height = ry1 - ry0 + 1.0f;
            if (height == 0.0f)
                return lo;
            result = lo * std::pow(hi / lo, (ry1 - pixel) / height);
        } else {
            const float span = ry1 - ry0 + 1.0f - float(bottomMargin) - float(topMargin);
            if (span == 0.0f)
                return lo;
            result = lo + (hi - lo) * ((ry1 - float(bottomMargin)) - pixel) / span;
        }
    }
    return Finite(result) ? result : lo;
}

float QelPlotAxis::LogBase(float x)
{
    return std::log10(x);
}

Qt::Orientation QelPlotAxis::GetAxisOrientation(PlotAxes position)
{
    return (position == LeftYAxis || position == RightYAxis) ? Qt::Vertical : Qt::Horizontal;
}

void QelPlotAxis::SetMargins(int left, int top, int right, int bottom)
{
    leftMargin = left;
    topMargin = top;
    rightMargin = right;
    bottomMargin = bottom;
}

QVector<QelPlotAxis::TickPlace> QelPlotAxis::TicksInRange() const
{
    QVector<TickPlace> places;
    const int count = std::min(tickLabels.size(), tickValues.size());
    for (int i = 0; i < count; ++i) {
        const float value = tickValues[i];
        if (axisLowerRange <= value && value <= axisUpperRange)
            places.append({GetPixelsToDraw(value), tickLabels[i], i});
    }
    return places;
}
