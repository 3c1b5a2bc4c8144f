// One side of a QelPlot: its value range on a linear or base-10 logarithmic
// scale, the tick values and label texts, the title, fonts, colours and the
// four margins that frame the plot area. It maps values to the plot's pixels
// and back, and draws itself on screen. Owned by its plot, which sets itself
// as the axis's parent and tells the axis its position before every use.
// GUI thread only.
#pragma once

#include "Plots/PlotAxes.h"
#include "Plots/PlotPixel.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QVector>

#include <cmath>
#include <iosfwd>

class QPainter;
class QelPlot;

class QelPlotAxis
{
public:
    enum PlotAxisScaleType {
        Linear = 0,
        Logarithmic = 1
    };

    QelPlotAxis();

    void SetAxisRange(float lower, float upper);
    // Stores the type; a logarithmic axis orders its bounds and moves a zero
    // bound, or the bound on the smaller side of zero, just off zero.
    void SetScaleType(PlotAxisScaleType type);
    void SetAutoTickLabels(bool on);
    void GenerateAutoTickLabel();
    void setTickValue(const QVector<float> &values) { tickValues = values; }
    // Ignored while automatic ticks are on.
    void SetTickLabels(const QVector<QString> &labels);

    float GetPixelsToDraw(float value) const;
    // GetPixelsToDraw's mapping taken once for the many values of a curve:
    // Map(v) is exactly GetPixelsToDraw(v) while the range, scale, margins,
    // position and the parent's viewport stay as they were when it was taken.
    struct PixelMap
    {
        enum Kind { OffPlot, LinearHorizontal, LinearVertical, LogHorizontal, LogVertical };
        Kind kind = OffPlot;
        float base = 0.0f;      // the pixel of the lower bound
        float span = 0.0f;      // pixels from the lower to the upper bound
        float lo = 0.0f;
        float width = 1.0f;     // upper minus lower bound, or the log of their ratio
        float offPlot = 0.0f;   // where values off the scale go
        float offAbove = 0.0f;  // a logarithmic vertical axis's other side
        bool negativeUpper = false;

        inline float Map(float value) const;
        // Map over n values, out[i] = Map(in[i]), in a loop without branches
        // on a linear scale.
        void MapAll(const float *in, float *out, int n) const;
    };
    PixelMap GetPixelMap() const;
    // A null rect stands for the plot's viewport.
    float GetCoordinatesFromPixel(float pixel, QRect rect = QRect()) const;
    // Whether values can be placed on this axis at all: a finite range of
    // non-zero width, and on a logarithmic scale two bounds of one sign, none
    // zero. Any other range puts every value at the axis's off-plot position.
    bool IsRangeMappable() const;

    void DrawAxis(QPainter *painter);
    // side: "xBottom", "yLeft" or "yRight"; any other draws nothing.
    void DrawSubTicks(QPainter *painter, QRect viewport, const QString &side);

    // The axis on a PDF page in the caller's pen and font (the plot's PDF
    // export sets parent and position first); the parts placed by margins
    // alone are moved by pageOffset.
    void DrawPlotForPDFExport(QPainter *painter, const int *pageOffset);
    // A horizontal axis of its own style at the origin of an EPS body;
    // whether the stream is still good.
    bool ExportEPSData(std::ostream &stream, QRect rect);

    // The ticks a drawing shows, with their index in the tick list and their
    // pixels: those within the range, walked over the labels, which index the
    // values (never past either).
    struct TickPlace {
        float pixel;
        QString label;
        int index;
    };
    QVector<TickPlace> TicksInRange() const;

    static float LogBase(float x);
    static Qt::Orientation GetAxisOrientation(PlotAxes position);

    void SetParent(QelPlot *plot) { parentPlot = plot; }
    void SetAxis(PlotAxes position) { axisPosition = position; }
    void SetMargins(int left, int top, int right, int bottom);
    void SetTicksVisibility(bool) {}
    void SetTickPosition(const QVector<float> &) {}
    void SetOffset(int) {}

    float GetAxisLowerRange() const { return axisLowerRange; }
    float GetAxisUpperRange() const { return axisUpperRange; }
    PlotAxisScaleType GetScaleType() const { return scaleType; }
    QVector<float> getTickValue() const { return tickValues; }
    QVector<QString> GetTickLabel() const { return tickLabels; }
    QVector<float> GetSubTickValues() const { return subTickValues; }
    void SetTitle(const QString &text) { title = text; }
    QString GetTitle() const { return title; }
    QFont getTitleFont() const { return titleFont; }
    void setTitleFont(const QFont &font) { titleFont = font; }
    QFont getTickLabelFont() const { return tickLabelFont; }
    void setTickLabelFont(const QFont &font) { tickLabelFont = font; }
    QColor getTickColor() const { return tickColor; }
    void setTickColor(const QColor &colour) { tickColor = colour; }
    QColor getSubTickColor() const { return subTickColor; }
    void setSubTickColor(const QColor &colour) { subTickColor = colour; }
    void SetAxisColor(const QColor &colour) { axisColor = colour; }
    QColor GetAxisColor() const { return axisColor; }
    void SetTickLabelColor(const QColor &colour) { tickLabelColor = colour; }
    QColor GetTickLabelColor() const { return tickLabelColor; }
    void SetTitleColor(const QColor &colour) { titleColor = colour; }
    QColor GetTitleColor() const { return titleColor; }
    bool getIsAxisVisible() const { return isAxisVisible; }
    void setIsAxisVisible(bool on) { isAxisVisible = on; }
    bool getIsTicksVisible() const { return isTicksVisible; }
    void setIsTicksVisible(bool on) { isTicksVisible = on; }
    bool getIsSubTicksVisible() const { return isSubTicksVisible; }
    void setIsSubTicksVisible(bool on) { isSubTicksVisible = on; }
    bool getIsMainAxisVisible() const { return isMainAxisVisible; }
    void setIsMainAxisVisible(bool on) { isMainAxisVisible = on; }
    bool getRightAxisScale() const { return rightAxisScale; }
    void setRightAxisScale(bool on) { rightAxisScale = on; }
    int getRightLabelOffset() const { return rightLabelOffset; }
    void setRightLabelOffset(int offset) { rightLabelOffset = offset; }
    int GetLeftMargin() const { return leftMargin; }
    int GetRightMargin() const { return rightMargin; }
    int GetTopMargin() const { return topMargin; }
    int GetBottomMargin() const { return bottomMargin; }
    int GetTickLength() const { return tickLength; }
    int GetSubTickLength() const { return subTickLength; }
    bool GetAutoTickLabels() const { return autoTickLabels; }
    void SetIsTickLabelLenght(bool on) { isTickLabelLength = on; }
    bool GetIsTickLabelLength() const { return isTickLabelLength; }
    void SetIfftTimeOneMiliSec(bool on) { ifftTimeOneMiliSec = on; }
    bool GetIfftTimeOneMiliSec() const { return ifftTimeOneMiliSec; }
    void SetVerticalAxisResolution(int value) { verticalAxisResolution = value; }
    int GetVerticalAxisResolution() const { return verticalAxisResolution; }
    void SetVerticalAxisRange(int value) { verticalAxisRange = value; }
    int GetVerticalAxisRange() const { return verticalAxisRange; }
    PlotAxes GetAxisPosition() const { return axisPosition; }
    QelPlot *GetParent() const { return parentPlot; }
    int GetTickLabelLength() const { return tickLabelLength; }
    void SetTickLabelLength(int length) { tickLabelLength = length; }

private:
    // The parent's viewport, or an empty rectangle without a parent.
    QRect ParentViewport() const;
    void DrawXAxisGrid(QPainter *painter, const QRect &viewport);
    void DrawTopXAxisGrid(QPainter *painter, const QRect &viewport);
    void DrawYAxisGrid(QPainter *painter, const QRect &viewport);
    void DrawRightYAxis(QPainter *painter, const QRect &viewport);

    int tickLabelLength = 0;
    bool isTickLabelLength = true;
    bool ifftTimeOneMiliSec = true;
    int verticalAxisResolution = 30;
    int verticalAxisRange = 90;
    QVector<QString> tickLabels;
    QVector<float> tickValues;
    QVector<float> subTickValues;
    QColor axisColor = Qt::white;
    PlotAxisScaleType scaleType = Linear;
    float axisLowerRange = 0.0f;
    float axisUpperRange = 1.0f;
    QColor tickLabelColor = Qt::black;
    QColor titleColor = QColor(222, 222, 222);
    QColor tickColor = QColor(85, 85, 85);
    QColor subTickColor = Qt::white;
    QFont titleFont;
    QFont tickLabelFont;
    bool rightAxisScale = false;
    QString title;
    bool isAxisVisible = true;
    bool autoTickLabels = true;
    PlotAxes axisPosition = BottomXAxis;
    QelPlot *parentPlot = nullptr;
    bool isTicksVisible = true;
    bool isSubTicksVisible = true;
    bool isMainAxisVisible = true;
    int leftMargin = 50;
    int rightMargin = 50;
    int topMargin = 25;
    int bottomMargin = 45;
    int tickLength = 4;
    int subTickLength = 2;
    int rightLabelOffset = 30;
};

inline float QelPlotAxis::PixelMap::Map(float value) const
{
    if (kind == OffPlot || !std::isfinite(value))
        return offPlot;
    float pixel = 0.0f;
    switch (kind) {
    case LinearHorizontal:
        pixel = base + span * ((value - lo) / width);
        break;
    case LinearVertical:
        pixel = base - span * ((value - lo) / width);
        break;
    case LogHorizontal:
        if (value <= 0.0f)
            return offPlot;
        pixel = base + span * (std::log10(value / lo) / width);
        break;
    case LogVertical:
        if (value >= 0.0f && negativeUpper)
            return offAbove;
        if (value <= 0.0f && !negativeUpper)
            return offPlot;
        pixel = base - span * (std::log10(value / lo) / width);
        break;
    case OffPlot:
        break;
    }
    return float(PlotPixel::Clamp(pixel));
}
