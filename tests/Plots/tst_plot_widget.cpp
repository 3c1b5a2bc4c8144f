// The plot widget shown at a fixed 500 x 400, checked by the pixels of its
// cached image at coordinates worked out here from the axis ranges and
// margins (never on glyphs): grid greys and axis lines, traces along their
// path and cut at the plot area, spectrum bars, every handle layout, the
// cursor read-out, drawing into a scaled target, degenerate ranges, the
// trace collection, and a hidden plot's redraw kept for its next paint.
#include "Plots/QelPlot.h"
#include "Plots/QelPlotAxis.h"
#include "Plots/QelPlotTrace.h"

#include "PlotImageChecks.h"

#include <QDir>
#include <QImage>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

const QColor BlackPlotWidget(0, 0, 0);
const QColor GridPlotWidget(64, 64, 64);
const QColor AxisLine(85, 85, 85);

// Margins 50, 50, 25, 45 on a 500 x 400 viewport: the plot area spans
// x 50 to 450 and y 25 (top) to 355 (floor); a vertical value v in -18..18
// sits at 354 - 330 (v + 18) / 36.
float Py(float v)
{
    return 354.0f - 330.0f * (v + 18.0f) / 36.0f;
}

// Bottom axis 20 Hz to 20 kHz, logarithmic.
float PxLog(float f)
{
    return 50.0f + 400.0f * std::log10(f / 20.0f) / 3.0f;
}

QColor Over(const QColor &src, const QColor &dst = BlackPlotWidget)
{
    const double a = src.alphaF();
    return QColor(qRound(src.red() * a + dst.red() * (1 - a)),
                  qRound(src.green() * a + dst.green() * (1 - a)),
                  qRound(src.blue() * a + dst.blue() * (1 - a)));
}

// Antialiased curves blend into their neighbours: a colour "leads" when its
// channel clearly dominates the others.
ColourTest ReddishPlotWidget()
{
    return [](const QColor &c) { return c.red() > 100 && c.green() < 60 && c.blue() < 60; };
}
ColourTest GreenishPlotWidget()
{
    return [](const QColor &c) { return c.green() > 60 && c.red() < 40 && c.blue() < 40; };
}
ColourTest BluishPlotWidget()
{
    return [](const QColor &c) { return c.blue() > 60 && c.blue() > c.red() + 40 && c.blue() > c.green() + 20; };
}

QRect AroundPlotWidget(QPoint p, int radius = 1)
{
    return QRect(p.x() - radius, p.y() - radius, 2 * radius + 1, 2 * radius + 1);
}

struct Probe {
    QPoint at;
    QColor colour;
};

} // namespace

Q_DECLARE_METATYPE(QVector<Probe>)

class TestPlotWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newPlot();
    void traceCollection();
    void pixelPointsChooseTheAxisByName();
    void gridAndAxisLines_data();
    void gridAndAxisLines();
    void rightAxisScale();
    void userTicksWithMoreLabelsThanValues();
    void tickLabelShift();
    void traces_data();
    void traces();
    void spectrumBarEdges();
    void spectrumBars_data();
    void spectrumBars();
    void handles_data();
    void handles();
    void bandwidthEdges_data();
    void bandwidthEdges();
    void bandwidthTextWithHiddenUpperEdge();
    void qHandle_data();
    void qHandle();
    void checkIntersect_data();
    void checkIntersect();
    void cursorReadOutMarksEveryCrossing();
    void cursorReadOutWhileDraggingABand();
    void cursorReadOutNeedsMapsAndTraces();
    void cursorFrequencyAtTicks_data();
    void cursorFrequencyAtTicks();
    void scaledTargetLeavesThePlotAlone();
    void degenerateRangesDraw_data();
    void degenerateRangesDraw();
    void processorSettingDrawsItsTwoTraces();
    void tracesDrawInCreationOrder();
    void drawingGuardAndNullPixmap();
    void resizeRedrawsChannelSettings();
    void paintEventShowsThePixmap();
    void hiddenRedrawWaitsForThePaint();
    void heldDrawsAreMadeOnceAtTheRelease();
    void shownRedrawWaitsForItsPaint();

private:
    // Linear bottom axis 0..100 with automatic ticks, left -18..18.
    void SetUpAxes();
    // Logarithmic bottom axis 20 Hz..20 kHz without ticks, left -18..18.
    void SetUpFrequencyPlot();
    QImage Draw(const QString &kind = QString(), bool cursor = false, QPoint at = QPoint());
    void AddTrace(const QString &key, const QString &name, const QVector<float> &x,
                  const QVector<float> &y, const QColor &colour);
    void SaveScreenshot(const QString &name);

    std::unique_ptr<QelPlot> plot;
};

void TestPlotWidget::init()
{
    plot.reset(new QelPlot);
    plot->setObjectName("plot");
    plot->resize(500, 400);
    plot->show();
    QVERIFY(QTest::qWaitForWindowExposed(plot.get()));
    QCOMPARE(plot->plotPixmap.size(), QSize(500, 400));
    QCOMPARE(plot->GetViewPort(), QRect(0, 0, 500, 400));
    plot->SetBackgroundColor(BlackPlotWidget);
    plot->SetForegroundColor(Qt::white);
}

void TestPlotWidget::cleanup()
{
    plot.reset();
}

void TestPlotWidget::SetUpAxes()
{
    QelPlotAxis *bottom = plot->GetAxis(BottomXAxis);
    bottom->SetAxisRange(0, 100);
    bottom->SetScaleType(QelPlotAxis::Linear);
    bottom->SetTitle("Time (ms)");
    QelPlotAxis *left = plot->GetAxis(LeftYAxis);
    left->SetAxisRange(-18, 18);
    left->SetTitle("Gain (dB)");
    plot->GetAxis(RightYAxis)->SetAxisRange(0, 36);
}

void TestPlotWidget::SetUpFrequencyPlot()
{
    SetUpAxes();
    QelPlotAxis *bottom = plot->GetAxis(BottomXAxis);
    bottom->SetAxisRange(20, 20000);
    bottom->SetScaleType(QelPlotAxis::Logarithmic);
    bottom->SetAutoTickLabels(false);
    bottom->setTickValue({});
    bottom->SetTickLabels({});
    bottom->SetTitle(QString());
    plot->GetAxis(LeftYAxis)->SetTitle(QString());
    plot->GetAxis(RightYAxis)->SetAxisRange(-180, 180);
}

QImage TestPlotWidget::Draw(const QString &kind, bool cursor, QPoint at)
{
    plot->DrawPlot(at, kind, cursor, nullptr, 1.0f);
    return plot->plotPixmap.toImage();
}

void TestPlotWidget::AddTrace(const QString &key, const QString &name, const QVector<float> &x,
                              const QVector<float> &y, const QColor &colour)
{
    plot->CreatePlotTrace(key, name);
    QelPlotTrace *trace = plot->GetPlotTrace(key);
    trace->SetData(x, y);
    trace->SetTracePen(QPen(colour, 1));
}

void TestPlotWidget::SaveScreenshot(const QString &name)
{
    // Only when asked, for a person to look at.
    const QString folder = qEnvironmentVariable("KELD_PLOT_SCREENSHOTS");
    if (!folder.isEmpty())
        plot->grab().save(QDir(folder).filePath(name + ".png"));
}

void TestPlotWidget::newPlot()
{
    QelPlot fresh;
    for (int position = 0; position < 4; ++position)
        QVERIFY(fresh.GetAxis(position)->getIsAxisVisible());
    QCOMPARE(int(fresh.GetAxis(LeftYAxis)->GetScaleType()), int(QelPlotAxis::Linear));
    QCOMPARE(int(fresh.GetAxis(RightYAxis)->GetScaleType()), int(QelPlotAxis::Linear));
    QCOMPARE(fresh.GetAxis(7), fresh.GetAxis(LeftYAxis));
    QCOMPARE(fresh.GetAxis(-1), fresh.GetAxis(LeftYAxis));
    QCOMPARE(fresh.GetAxis(BottomXAxis), fresh.bottomAxis);
    QCOMPARE(fresh.GetAxis(TopXAxis), fresh.topAxis);
    QCOMPARE(fresh.GetAxis(RightYAxis), fresh.rightAxis);
    QCOMPARE(fresh.GetNumberOfTraces(), 0);
    QCOMPARE(fresh.GetMaxResultAmplitude(), 90.0f);
    QCOMPARE(fresh.GetMinResultAmplitude(), 0.0f);
    QCOMPARE(fresh.GetMaxRoomAmplitude(), 90.0f);
    QCOMPARE(fresh.GetMinRoomAmplitude(), 0.0f);
    QCOMPARE(fresh.GetVAxisMinResultVal(), 0);
    QCOMPARE(fresh.GetVAxisMaxResultVal(), 90);
    QCOMPARE(fresh.GetVAxisMaxRoomVal(), 90);
    QCOMPARE(fresh.GetMaxHeadRoomAmplitude(), 90.0f);
    QCOMPARE(fresh.GetVAxisMaxHeadRoomVal(), 90);
    QCOMPARE(fresh.getLowerIFFTRange(), -1);
    QCOMPARE(fresh.getUpperIFFTRange(), 1);
    QCOMPARE(fresh.getXAxisRange(), QStringLiteral("Full Range"));
    QVERIFY(!fresh.IsZoomEnabled());
    QVERIFY(!fresh.IsPanEnabled());
    QVERIFY(fresh.GetIsAmplitudePanning() && fresh.GetIsFreqPanning() && fresh.GetIsIfftPanning()
            && fresh.GetIsPhasePanning());
    QVERIFY(fresh.GetIsMagnitudeZoomOnedB() && fresh.GetIsPhaseZoomOneDegree());
    QCOMPARE(fresh.wheelZoomFactor, 0.85f);
    QCOMPARE(fresh.activeNode, 0);
    QCOMPARE(fresh.lastParametricNode, 0);
    QVERIFY(fresh.isDrawn);
    QVERIFY(!fresh.isDrawing);
    QVERIFY(fresh.plotArea.isNull());
    QVERIFY(!fresh.GetBackgroundColor().isValid());
    QCOMPARE(fresh.GetViewPort(), QRect(0, 0, fresh.width(), fresh.height()));
    QCOMPARE(fresh.plotPixmap.size(), fresh.size());
    fresh.setIfftRangeValue(-5, 20, 3);
    QCOMPARE(fresh.getLowerIFFTRange(), -5);
    QCOMPARE(fresh.getUpperIFFTRange(), 20);
    QCOMPARE(fresh.getCheckedValue(), 3);
}

void TestPlotWidget::traceCollection()
{
    plot->CreatePlotTrace("curve", "first");
    plot->CreatePlotTrace("curve", "second");
    QCOMPARE(plot->GetNumberOfTraces(), 1);
    QCOMPARE(plot->GetPlotTrace("curve")->GetTraceName(), QStringLiteral("second"));
    QCOMPARE(plot->GetTraceKeys(), QStringList{"curve"});
    QCOMPARE(plot->GetPlotTrace("missing"), nullptr);

    plot->CreatePlotTrace("other", QString());
    QCOMPARE(plot->GetTraceKeys(), QStringList({"curve", "other"}));
    plot->RemovePlotTrace("curve");
    plot->RemovePlotTrace("never there");
    QCOMPARE(plot->GetNumberOfTraces(), 1);
    QCOMPARE(plot->GetPlotTrace("curve"), nullptr);

    plot->CreatePlotTrace("curve", QString());
    plot->GetPlotTrace("curve")->SetData({1, 2}, {3, 4});
    plot->ClearPlotTraces();
    QCOMPARE(plot->GetNumberOfTraces(), 0);
    QCOMPARE(plot->GetPlotTrace("curve"), nullptr);
    QCOMPARE(plot->GetPlotTrace("other"), nullptr);
    QVERIFY(plot->GetTraceKeys().isEmpty());

    QelPlotTrace trace;
    QVERIFY(trace.GetxValue().isEmpty() && trace.GetTraceName().isEmpty());
    QCOMPARE(trace.GetParent(), nullptr);
    trace.SetData({1, 2, 3}, {4, 5});
    QCOMPARE(trace.GetxValue().size(), 3);
    QCOMPARE(trace.GetyValue().size(), 2);
    trace.GetTracePen().setColor(Qt::cyan);
    QCOMPARE(trace.GetTracePenColor(), QColor(Qt::cyan));
    trace.ClearTraceData();
    QVERIFY(trace.GetxValue().isEmpty() && trace.GetyValue().isEmpty());
}

void TestPlotWidget::pixelPointsChooseTheAxisByName()
{
    SetUpAxes();
    QVector<float> x(10), y(8);
    for (int i = 0; i < 10; ++i)
        x[i] = 10.0f * i;
    for (int i = 0; i < 8; ++i)
        y[i] = 2.0f * i;
    for (const QString &name : {QString(), QStringLiteral("ProcessorPhase")}) {
        QVector<float> px, py;
        plot->GetPixelPointsToPlot(name, x, y, px, py);
        QCOMPARE(px.size(), 8);
        QCOMPARE(py.size(), 8);
        QelPlotAxis *yAxis = plot->GetAxis(name.isEmpty() ? LeftYAxis : RightYAxis);
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(px[i], 50.0f + 4.0f * x[i]);
            QCOMPARE(py[i], yAxis->GetPixelsToDraw(y[i]));
        }
        // The two y axes differ, so the name really chose one.
        QVERIFY(py[3] != plot->GetAxis(name.isEmpty() ? RightYAxis : LeftYAxis)->GetPixelsToDraw(y[3]));
    }
    QCOMPARE(plot->GetPixelValueFreq(25.0f), 150.0f);
    QCOMPARE(plot->GetPixelValueGain(0.0f), 189.0f);
}

void TestPlotWidget::gridAndAxisLines_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("colour");

    // Left ticks every 6 dB on rows 354, 299, 244, 189, 134, 79, 24; bottom
    // ticks every 15 on columns 50, 110, ..., 410.
    QTest::newRow("left grid line") << QPoint(320, 299) << GridPlotWidget;
    QTest::newRow("left grid line of the label 0") << QPoint(320, 189) << AxisLine;
    QTest::newRow("left grid line at the top value") << QPoint(320, 24) << GridPlotWidget;
    QTest::newRow("bottom grid line") << QPoint(110, 100) << GridPlotWidget;
    QTest::newRow("bottom grid line, last in range") << QPoint(410, 300) << GridPlotWidget;
    QTest::newRow("left axis line") << QPoint(50, 100) << AxisLine;
    QTest::newRow("bottom axis line") << QPoint(320, 355) << AxisLine;
    QTest::newRow("top axis line") << QPoint(320, 25) << AxisLine;
    QTest::newRow("right axis line") << QPoint(450, 100) << AxisLine;
    QTest::newRow("background") << QPoint(320, 100) << BlackPlotWidget;
    QTest::newRow("no grid line beyond the range") << QPoint(470, 100) << BlackPlotWidget;
    QTest::newRow("grid lines stop at the right margin") << QPoint(455, 299) << BlackPlotWidget;
}

void TestPlotWidget::gridAndAxisLines()
{
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);
    SetUpAxes();
    const QImage image = Draw();
    QCOMPARE(image.pixelColor(at), colour);
    SaveScreenshot("plot_axes");
}

void TestPlotWidget::rightAxisScale()
{
    SetUpAxes();
    QelPlotAxis *right = plot->GetAxis(RightYAxis);
    right->SetAxisRange(0, 100);
    right->SetAutoTickLabels(true); // generated once here; the right axis never generates
    right->setTickColor(QColor(200, 0, 200));
    // Right tick 15 sits on row 304 (354 - 49.5, truncated): a mark from 446 to 450.
    const QPoint mark(447, 304);
    QCOMPARE(Draw().pixelColor(mark), BlackPlotWidget);
    right->setRightAxisScale(true);
    const QImage image = Draw();
    QCOMPARE(image.pixelColor(mark), QColor(200, 0, 200));
    QCOMPARE(image.pixelColor(450, 100), AxisLine);
    // No grid lines of its own: left of the mark the row stays dark.
    QCOMPARE(image.pixelColor(420, 304), BlackPlotWidget);
}

void TestPlotWidget::userTicksWithMoreLabelsThanValues()
{
    SetUpAxes();
    QelPlotAxis *left = plot->GetAxis(LeftYAxis);
    left->SetAutoTickLabels(false);
    left->setTickValue({-12, 6});
    left->SetTickLabels({"-12", "6", "extra", "more"});
    const QImage image = Draw();
    // Only the ticks that have values are drawn: rows 299 and 134.
    QCOMPARE(image.pixelColor(320, 299), GridPlotWidget);
    QCOMPARE(image.pixelColor(320, 134), GridPlotWidget);
    QCOMPARE(image.pixelColor(320, 244), BlackPlotWidget);
    QCOMPARE(image.pixelColor(320, 189), BlackPlotWidget);
}

void TestPlotWidget::tickLabelShift()
{
    SetUpAxes();
    plot->SetTickLabelLength(20);
    plot->GetAxis(LeftYAxis)->setIsAxisVisible(false);
    QImage image = Draw();
    // Without the left axis the shift stays, and the bottom grid moves by it.
    QCOMPARE(plot->GetTickLabelLength(), 20);
    QCOMPARE(image.pixelColor(130, 100), GridPlotWidget);
    QCOMPARE(image.pixelColor(110, 100), BlackPlotWidget);
    QCOMPARE(image.pixelColor(470, 100), AxisLine); // right axis line shifted too

    plot->GetAxis(LeftYAxis)->setIsAxisVisible(true);
    image = Draw();
    QCOMPARE(plot->GetTickLabelLength(), 0);
    QCOMPARE(plot->GetAxis(LeftYAxis)->GetTickLabelLength(), 0);
    QCOMPARE(image.pixelColor(110, 100), GridPlotWidget);
    QCOMPARE(image.pixelColor(450, 100), AxisLine);
}

void TestPlotWidget::traces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVector<float>>("x");
    QTest::addColumn<QVector<float>>("y");
    QTest::addColumn<QVector<QPoint>>("inked");
    QTest::addColumn<QVector<QPoint>>("clear");

    // y = 3 on the left axis lies on row 161.5: a one-pixel line fills row 161.
    const int row = 161;
    QTest::newRow("5 x, 7 y: four segments, the last one included")
        << QString() << QVector<float>{0, 25, 50, 75, 100} << QVector<float>{3, 3, 3, 3, 3, 9, 9}
        << QVector<QPoint>{{60, row}, {300, row}, {440, row}}
        << QVector<QPoint>{{300, int(Py(9))}};
    QTest::newRow("7 x, 5 y: nothing")
        << QString() << QVector<float>{0, 16, 33, 50, 66, 83, 100} << QVector<float>{3, 3, 3, 3, 3}
        << QVector<QPoint>{} << QVector<QPoint>{{60, row}, {300, row}, {440, row}};
    QTest::newRow("cut at the left and right margins")
        << QString() << QVector<float>{-50, 150} << QVector<float>{3, 3}
        << QVector<QPoint>{{51, row}, {300, row}, {448, row}}
        << QVector<QPoint>{{30, row}, {47, row}, {453, row}, {480, row}};
    QTest::newRow("cut at the top")
        << QString() << QVector<float>{50, 50.001f} << QVector<float>{0, 40}
        << QVector<QPoint>{} << QVector<QPoint>{{250, 20}, {250, 10}, {250, 2}};
    QTest::newRow("a named trace is placed on the right axis")
        << QStringLiteral("ProcessorPhase") << QVector<float>{0, 100} << QVector<float>{21, 21}
        << QVector<QPoint>{{300, row}} << QVector<QPoint>{};
    QTest::newRow("an unnamed trace on the left axis")
        << QString() << QVector<float>{0, 100} << QVector<float>{21, 21}
        << QVector<QPoint>{} << QVector<QPoint>{{300, row}};
    QTest::newRow("one point draws nothing")
        << QString() << QVector<float>{50} << QVector<float>{3}
        << QVector<QPoint>{} << QVector<QPoint>{{250, row}};
}

void TestPlotWidget::traces()
{
    QFETCH(QString, name);
    QFETCH(QVector<float>, x);
    QFETCH(QVector<float>, y);
    QFETCH(QVector<QPoint>, inked);
    QFETCH(QVector<QPoint>, clear);
    SetUpAxes();
    AddTrace("t", name, x, y, Qt::red);
    const QImage image = Draw();
    for (const QPoint &p : inked)
        QVERIFY2(ReddishPlotWidget()(image.pixelColor(p)), qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
    for (const QPoint &p : clear)
        QVERIFY2(CountIn(image, AroundPlotWidget(p), ReddishPlotWidget()) == 0,
                 qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
    // Nothing of the curve ever reaches outside the plot area.
    QCOMPARE(CountIn(image, QRect(0, 0, 500, 24), ReddishPlotWidget()), 0);
    QCOMPARE(CountIn(image, QRect(0, 0, 49, 400), ReddishPlotWidget()), 0);
    QCOMPARE(CountIn(image, QRect(451, 0, 49, 400), ReddishPlotWidget()), 0);
}

void TestPlotWidget::spectrumBarEdges()
{
    SetUpFrequencyPlot();
    plot->CreatePlotTrace("bars", "RMSSpectrum");
    QelPlotTrace *trace = plot->GetPlotTrace("bars");
    trace->SetParent(plot.get());
    trace->SetData({100, 200, 400}, {0, 6, 12});
    auto edges = trace->BarEdges(50, 50);
    QCOMPARE(edges.size(), 3);
    QCOMPARE(edges[0].first, 50.0f);
    QVERIFY(qAbs(edges[0].second - PxLog(std::sqrt(20000.0f))) < 1e-3f);
    QVERIFY(qAbs(edges[1].first - PxLog(std::sqrt(20000.0f))) < 1e-3f);
    QVERIFY(qAbs(edges[1].second - PxLog(std::sqrt(80000.0f))) < 1e-3f);
    QVERIFY(qAbs(edges[2].first - PxLog(std::sqrt(80000.0f))) < 1e-3f);
    QCOMPARE(edges[2].second, 450.0f);
    // Only the first min(x, y) points are bars.
    trace->SetData({100, 200, 400, 800}, {0, 6});
    edges = trace->BarEdges(50, 50);
    QCOMPARE(edges.size(), 2);
    QCOMPARE(edges[1].second, 450.0f);
    trace->SetData({100}, {0});
    edges = trace->BarEdges(30, 70);
    QCOMPARE(edges.size(), 1);
    QCOMPARE(edges[0], qMakePair(30.0f, 430.0f));
}

void TestPlotWidget::spectrumBars_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<bool>("risers");

    QTest::newRow("RMS bars") << "RMSSpectrum" << true << false;
    QTest::newRow("peak staircase") << "PeakSpectrum" << false << true;
    QTest::newRow("peak maxima") << "PeakSpectrum_Max" << false << false;
    QTest::newRow("RMS maxima") << "RMSSpectrum_Max" << false << false;
}

void TestPlotWidget::spectrumBars()
{
    QFETCH(QString, name);
    QFETCH(bool, filled);
    QFETCH(bool, risers);
    SetUpFrequencyPlot();
    // Bars on the left axis at 0, 6 and 12 dB: tops on rows 189, 134 and 79.
    AddTrace("bars", name, {100, 200, 400}, {0, 6, 12}, Qt::blue);
    const QImage image = Draw();
    const int edge01 = int(PxLog(std::sqrt(20000.0f)));
    const int edge12 = int(PxLog(std::sqrt(80000.0f)));

    // Inside each bar below its top, and above its top.
    const QPoint inside[] = {{100, 250}, {185, 150}, {300, 100}};
    const QPoint above[] = {{100, 170}, {185, 120}, {300, 60}};
    for (const QPoint &p : inside)
        QCOMPARE(BluishPlotWidget()(image.pixelColor(p)), filled);
    for (const QPoint &p : above)
        QVERIFY(!BluishPlotWidget()(image.pixelColor(p)));
    // Every kind draws the bar tops, each between its own edges.
    const QPoint tops[] = {{(50 + edge01) / 2, 189}, {(edge01 + edge12) / 2, 134}, {320, 79}};
    for (const QPoint &p : tops)
        QVERIFY(CountIn(image, AroundPlotWidget(p), BluishPlotWidget()) > 0);
    // The riser between the first two bars.
    QCOMPARE(CountIn(image, QRect(edge01 - 1, 150, 3, 20), BluishPlotWidget()) > 0, risers || filled);
    // Nothing beyond the last bar's right margin.
    QCOMPARE(CountIn(image, QRect(452, 0, 48, 400), BluishPlotWidget()), 0);
}

void TestPlotWidget::handles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVector<Probe>>("present");
    QTest::addColumn<QVector<Probe>>("absent");

    // Full-height bars reach from row 27.5 to 350.5 about a node on row 189.
    const QColor shaping = Over(QColor(244, 17, 17, 100));
    const QColor square = Over(QColor(254, 139, 139, 150));
    const QColor handle = Over(QColor(245, 173, 32, 100));
    QVector<Probe> ystrel, ystrelAbsent, quorvel, quorvelAbsent;
    for (int k = 1; k <= 4; ++k)
        (k <= 3 ? quorvel : quorvelAbsent) << Probe{{40 + 60 * k, 100}, shaping};
    for (int k = 5; k <= 12; ++k)
        (k <= 10 ? quorvel : quorvelAbsent) << Probe{{110 + 30 * (k - 5), 265}, square};
    for (int k = 13; k <= 17; ++k)
        (k <= 16 ? quorvel : quorvelAbsent) << Probe{{307 + 30 * (k - 13), 60}, handle};
    ystrel = quorvel + quorvelAbsent;
    for (Probe &p : quorvelAbsent)
        p.colour = BlackPlotWidget;
    // Nothing beyond the counts, though the maps hold more.
    ystrelAbsent << Probe{{340, 100}, BlackPlotWidget} << Probe{{350, 265}, BlackPlotWidget}
                 << Probe{{457, 60}, BlackPlotWidget};

    QTest::newRow("Ystrel") << "Ystrel" << ystrel << ystrelAbsent;
    QTest::newRow("Quorvel") << "Quorvel" << quorvel << quorvelAbsent;

    QTest::newRow("CHANNEL_SETTINGS")
        << "CHANNEL_SETTINGS"
        << QVector<Probe>{{{120, 100}, Over(QColor(72, 203, 89, 100))},
                          {{380, 100}, Over(QColor(255, 239, 14, 100))},
                          {{120, 340}, Over(QColor(72, 203, 89, 100))}}
        << QVector<Probe>{{{120, 20}, BlackPlotWidget}};

    // All-pass bars span -6 dB to +6 dB less 7 pixels: rows 137.5 to 240.5.
    const auto apf = [](const QColor &c) { return Over(QColor(c.red(), c.green(), c.blue(), 100)); };
    QTest::newRow("AllPass")
        << "AllPass"
        << QVector<Probe>{{{120, 160}, apf(QColor(139, 72, 2))},
                          {{200, 230}, apf(QColor(139, 72, 2))},
                          {{300, 160}, apf(QColor(139, 72, 2))}}
        << QVector<Probe>{{{120, 130}, BlackPlotWidget}, {{120, 250}, BlackPlotWidget}, {{400, 160}, BlackPlotWidget}};
    QTest::newRow("LowMid")
        << "LowMid" << QVector<Probe>{{{250, 160}, apf(QColor(104, 52, 104))}}
        << QVector<Probe>{{{330, 160}, BlackPlotWidget}, {{250, 130}, BlackPlotWidget}};
    QVector<Probe> delayInt;
    for (int k = 1; k <= 14; ++k)
        delayInt << Probe{{60 + 25 * k, 160}, apf(QColor(16, 119, 2))};
    QTest::newRow("DelayInt") << "DelayInt" << delayInt
                              << QVector<Probe>{{{435, 160}, BlackPlotWidget}};

    // Parametric squares: 15 x 15, filled white at alpha 48, outlined white.
    QVector<Probe> parametric;
    for (int k = 1; k <= 10; ++k) {
        parametric << Probe{{30 * k + 90 - 7, 280}, QColor(Qt::white)};
        // Clear of the one-digit labels.
        if (k < 10)
            parametric << Probe{{30 * k + 90 - 6, 274}, Over(QColor(255, 255, 255, 48))};
    }
    QTest::newRow("PARAMETRIC, no band active")
        << "PARAMETRIC" << parametric
        << QVector<Probe>{{{150, 190}, BlackPlotWidget}, {{250, 190}, BlackPlotWidget}, {{30 * 11 + 84, 274}, BlackPlotWidget}};

    QTest::newRow("any other kind draws no handles")
        << "MeasurementViewer" << QVector<Probe>{}
        << QVector<Probe>{{{100, 100}, BlackPlotWidget}, {{110, 265}, BlackPlotWidget}, {{120, 160}, BlackPlotWidget},
                          {{30 + 84, 274}, BlackPlotWidget}, {{307, 60}, BlackPlotWidget}};
    QTest::newRow("the empty kind draws no handles")
        << "" << QVector<Probe>{} << QVector<Probe>{{{100, 100}, BlackPlotWidget}, {{30 + 84, 274}, BlackPlotWidget}};
}

void TestPlotWidget::handles()
{
    QFETCH(QString, kind);
    QFETCH(QVector<Probe>, present);
    QFETCH(QVector<Probe>, absent);
    SetUpFrequencyPlot();
    // Every map is filled, with more keys than any kind draws: the kind alone
    // chooses what is drawn.
    for (int k = 1; k <= 5; ++k)
        plot->ystrelFreqNodeMap[k] = QPoint(40 + 60 * k, 189);
    for (int k = 5; k <= 13; ++k)
        plot->ystrelGainNodeMap[k] = QPoint(110 + 30 * (k - 5) + 5, 270);
    for (int k = 13; k <= 18; ++k) {
        plot->ystrelGainHandleStartMap[k] = QPoint(300 + 30 * (k - 13), 60);
        plot->ystrelGainHandleEndMap[k] = QPoint(315 + 30 * (k - 13), 60);
    }
    plot->channelSettingsNodeMap = {{1, QPoint(120, 189)}, {2, QPoint(380, 189)}};
    plot->allPassNodeMap = {{1, QPoint(120, 189)}, {2, QPoint(200, 189)}, {3, QPoint(300, 189)},
                            {4, QPoint(400, 189)}};
    plot->lowMidNodeMap = {{1, QPoint(250, 189)}, {2, QPoint(330, 189)}};
    for (int k = 1; k <= 15; ++k)
        plot->delayIntNodeMap[k] = QPoint(60 + 25 * k, 189);
    for (int k = 1; k <= 11; ++k)
        plot->parametricNodeMap[k] = QPoint(30 * k + 90, 280);
    plot->bandwidthNodeMap = {{11, QPoint(150, 200)}, {12, QPoint(250, 200)}};
    plot->bandwidthList = QVector<float>(10, 1.0f);
    plot->channelSettingsNodeMap[3] = QPoint(40, 189);

    const QImage image = Draw(kind);
    for (const Probe &p : present)
        QVERIFY2(Near(image.pixelColor(p.at), p.colour),
                 qPrintable(QString("%1,%2: %3 not %4").arg(p.at.x()).arg(p.at.y())
                                .arg(image.pixelColor(p.at).name(), p.colour.name())));
    for (const Probe &p : absent)
        QVERIFY2(Near(image.pixelColor(p.at), p.colour),
                 qPrintable(QString("%1,%2: %3").arg(p.at.x()).arg(p.at.y())
                                .arg(image.pixelColor(p.at).name())));
    SaveScreenshot("plot_handles_" + (kind.isEmpty() ? QStringLiteral("none") : kind));
}

void TestPlotWidget::bandwidthEdges_data()
{
    QTest::addColumn<int>("activeNode");
    QTest::addColumn<int>("bandwidthBand");
    QTest::addColumn<int>("listSize");
    QTest::addColumn<bool>("drawn");

    QTest::newRow("no band active") << 0 << 0 << 10 << false;
    QTest::newRow("band 3") << 3 << 0 << 10 << true;
    QTest::newRow("band 10, the last") << 10 << 0 << 10 << true;
    QTest::newRow("lower edge dragged for band 3") << 11 << 3 << 10 << true;
    QTest::newRow("upper edge dragged for band 3") << 12 << 3 << 10 << true;
    // Mended: no bandwidth for the band, or no such band, draws no edges.
    QTest::newRow("band 3 without a bandwidth") << 3 << 0 << 2 << false;
    QTest::newRow("edge dragged for a band without a bandwidth") << 11 << 5 << 4 << false;
    QTest::newRow("edge dragged for band 0") << 12 << 0 << 10 << false;
    QTest::newRow("beyond the edges") << 13 << 3 << 20 << false;
}

void TestPlotWidget::bandwidthEdges()
{
    QFETCH(int, activeNode);
    QFETCH(int, bandwidthBand);
    QFETCH(int, listSize);
    QFETCH(bool, drawn);
    SetUpFrequencyPlot();
    plot->parametricNodeMap[3] = QPoint(200, 280);
    plot->bandwidthNodeMap = {{11, QPoint(150, 200)}, {12, QPoint(250, 200)}};
    plot->bandwidthList = QVector<float>(listSize, 1.5f);
    plot->activeNode = activeNode;
    plot->bandwidthBand = bandwidthBand;
    const QImage image = Draw("PARAMETRIC");
    // 10 x 50 boxes centred on each edge, and the dash-dot-dot line from the
    // top of the plot area to its floor.
    const QColor box = Over(QColor(92, 135, 211, 200));
    for (int x : {150, 250}) {
        QCOMPARE(Near(image.pixelColor(x - 3, 180), box), drawn);
        QCOMPARE(Near(image.pixelColor(x + 3, 222), box), drawn);
        QCOMPARE(CountIn(image, QRect(x, 30, 1, 140), NearTo(box)) > 20, drawn);
    }
    QCOMPARE(image.pixelColor(147, 228), BlackPlotWidget);
}

void TestPlotWidget::bandwidthTextWithHiddenUpperEdge()
{
    SetUpFrequencyPlot();
    plot->parametricNodeMap[2] = QPoint(200, 280);
    plot->bandwidthNodeMap = {{11, QPoint(150, 200)}, {12, QPoint(-10, -10)}};
    plot->bandwidthList = {1.0f, 2.0f};
    plot->activeNode = 2;
    const QImage image = Draw("PARAMETRIC");
    // The text starts midway between the lower edge and the 19000 Hz column,
    // just above the plot area.
    const int middle = int((150.0f + PxLog(19000.0f)) / 2.0f);
    const ColourTest text = [](const QColor &c) { return c.blue() > 60 && c.blue() > c.red() + 30; };
    QVERIFY(CountIn(image, QRect(middle, 5, 40, 19), text) > 0);
    QCOMPARE(CountIn(image, QRect(0, 5, middle - 2, 19), text), 0);
    QCOMPARE(CountIn(image, QRect(middle + 60, 5, 500 - middle - 60, 19), text), 0);
}

void TestPlotWidget::qHandle_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("nodesInMap");
    QTest::addColumn<int>("activeNode");
    QTest::addColumn<int>("handleX");

    QTest::newRow("all-pass node 2") << "AllPass" << true << 2 << 200;
    QTest::newRow("all-pass, empty map: at column 0") << "AllPass" << false << 1 << 0;
    QTest::newRow("low-mid") << "LowMid" << true << 1 << 200;
    QTest::newRow("delay integration") << "DelayInt" << true << 2 << 200;
    QTest::newRow("no node active: no handle") << "AllPass" << true << 0 << -1;
    QTest::newRow("parametric plots have none") << "PARAMETRIC" << true << 2 << -1;
}

void TestPlotWidget::qHandle()
{
    QFETCH(QString, kind);
    QFETCH(bool, nodesInMap);
    QFETCH(int, activeNode);
    QFETCH(int, handleX);
    SetUpFrequencyPlot();
    const QMap<int, QPoint> nodes{{1, QPoint(120, 189)}, {2, QPoint(200, 189)}};
    if (nodesInMap) {
        plot->allPassNodeMap = nodes;
        plot->lowMidNodeMap = nodes;
        plot->delayIntNodeMap = nodes;
    }
    plot->activeNode = activeNode;
    plot->activeQNode = 2;
    const float q = 2.0f;
    plot->qNodeGain = 5.0f - q;
    const QImage image = Draw(kind);
    // 50 x 10 about the node's column and the row of 5 - Q dB (161.5, truncated).
    const int row = int(Py(3.0f));
    QCOMPARE(row, 161);
    const QColor fill = Over(QColor(97, 229, 219, 100));
    const QPoint inFill(handleX + 20, row + 2);
    const QPoint onTop(handleX + 20, row - 5);
    if (handleX < 0) {
        QCOMPARE(CountIn(image, QRect(0, row - 6, 500, 13), NearTo(fill)), 0);
        return;
    }
    QVERIFY2(Near(image.pixelColor(inFill), fill), qPrintable(image.pixelColor(inFill).name()));
    QCOMPARE(image.pixelColor(onTop), QColor(0, 255, 0));
    QCOMPARE(image.pixelColor(handleX + 20, row - 7), BlackPlotWidget);
}

void TestPlotWidget::checkIntersect_data()
{
    QTest::addColumn<QPoint>("a1");
    QTest::addColumn<QPoint>("a2");
    QTest::addColumn<QPoint>("b1");
    QTest::addColumn<QPoint>("b2");
    QTest::addColumn<bool>("crosses");
    QTest::addColumn<QPoint>("crossing");
    QTest::addColumn<float>("t");

    QTest::newRow("X") << QPoint(0, 0) << QPoint(10, 10) << QPoint(5, 0) << QPoint(5, 20) << true
                       << QPoint(5, 5) << 0.25f;
    QTest::newRow("truncated crossing") << QPoint(0, 0) << QPoint(3, 10) << QPoint(1, 0)
                                        << QPoint(1, 10) << true << QPoint(1, 3) << 1.0f / 3.0f;
    QTest::newRow("touching at the cursor's end") << QPoint(0, 20) << QPoint(10, 20) << QPoint(5, 0)
                                                  << QPoint(5, 20) << true << QPoint(5, 20) << 1.0f;
    QTest::newRow("touching at the curve's end") << QPoint(5, 8) << QPoint(10, 8) << QPoint(5, 0)
                                                 << QPoint(5, 20) << true << QPoint(5, 8) << 0.4f;
    QTest::newRow("short of the cursor") << QPoint(0, 0) << QPoint(4, 4) << QPoint(5, 0)
                                         << QPoint(5, 20) << false << QPoint() << 0.0f;
    QTest::newRow("beyond the cursor's end") << QPoint(0, 30) << QPoint(10, 30) << QPoint(5, 0)
                                             << QPoint(5, 20) << false << QPoint() << 0.0f;
    QTest::newRow("parallel") << QPoint(0, 0) << QPoint(0, 10) << QPoint(5, 0) << QPoint(5, 20)
                              << false << QPoint() << 0.0f;
    QTest::newRow("vertical segment on the cursor column")
        << QPoint(5, 2) << QPoint(5, 12) << QPoint(5, 0) << QPoint(5, 20) << false << QPoint() << 0.0f;
    QTest::newRow("a point") << QPoint(5, 5) << QPoint(5, 5) << QPoint(5, 0) << QPoint(5, 20)
                             << false << QPoint() << 0.0f;
    QTest::newRow("far off the plot, no overflow")
        << QPoint(-10000000, -10000000) << QPoint(10000000, 10000000) << QPoint(0, -10000000)
        << QPoint(0, 10000000) << true << QPoint(0, 0) << 0.5f;
}

void TestPlotWidget::checkIntersect()
{
    QFETCH(QPoint, a1);
    QFETCH(QPoint, a2);
    QFETCH(QPoint, b1);
    QFETCH(QPoint, b2);
    QFETCH(bool, crosses);
    QFETCH(QPoint, crossing);
    QFETCH(float, t);
    QPoint got(-99, -99);
    float along = -1.0f;
    QCOMPARE(QelPlot::CheckIntersect(a1, a2, b1, b2, got, &along), crosses);
    if (crosses) {
        QCOMPARE(got, crossing);
        QVERIFY(qAbs(along - t) < 1e-6f);
    } else {
        QCOMPARE(got, QPoint(-99, -99));
    }
}

void TestPlotWidget::cursorReadOutMarksEveryCrossing()
{
    SetUpFrequencyPlot();
    plot->channelSettingsNodeMap = {{1, QPoint(-10, -10)}, {2, QPoint(-10, -10)}};
    // The amplitude runs out and back: the cursor column crosses it twice.
    AddTrace("ProcessorAmplitude", QString(), {50, 5000, 50}, {-12, 0, 12}, QColor(0, 128, 0));
    AddTrace("ProcessorPhase", "ProcessorPhase", {50, 5000}, {-90, 90}, QColor(0, 0, 160));
    const int mx = 236;
    const QImage image = Draw(QString(), true, QPoint(mx, 300));
    SaveScreenshot("plot_cursor_read_out");

    // The rows where the column meets each segment, from the segments'
    // truncated ends.
    const auto rowAt = [mx](float f1, float y1, float f2, float y2) {
        const int x1 = int(PxLog(f1)), x2 = int(PxLog(f2));
        return float(y1) + float(mx - x1) * (y2 - y1) / float(x2 - x1);
    };
    const float amplitudeRows[] = {rowAt(50, int(Py(-12)), 5000, int(Py(0))),
                                   rowAt(5000, int(Py(0)), 50, int(Py(12)))};
    const float phaseRow = rowAt(50, int(354 - 330 * 0.25f), 5000, int(354 - 330 * 0.75f));
    const QColor yellow(255, 255, 0);
    const QColor orange(202, 116, 0);
    // A line on one of the rows next to c (the crossing's row is truncated).
    const auto bestRow = [&image](int x, int width, int c, const QColor &colour) {
        int best = 0;
        for (int r = c - 1; r <= c + 1; ++r)
            best = std::max(best, CountIn(image, QRect(x, r, width, 1), NearTo(colour)));
        return best;
    };
    for (float row : amplitudeRows) {
        const int c = int(row);
        // The circle's left-most point, within a pixel.
        QVERIFY2(CountIn(image, QRect(mx - 5, c - 1, 3, 3), NearTo(yellow)) > 0, qPrintable(QString::number(c)));
        // The dash-dot-dot value line back to the left margin.
        const int dashes = bestRow(100, mx - 110, c, orange);
        QVERIFY2(dashes > (mx - 110) / 3, qPrintable(QString::number(dashes)));
        QCOMPARE(CountIn(image, QRect(mx + 10, c - 1, 200, 3), NearTo(orange)), 0);
    }
    // The phase crossing: a white circle and a white line to the phase's
    // upper x bound (the right edge of the plot area).
    const int c = int(phaseRow);
    QVERIFY(CountIn(image, QRect(mx - 5, c - 1, 3, 3), NearTo(Qt::white)) > 0);
    QVERIFY(bestRow(mx + 10, 150, c, Qt::white) > 150 / 3);
    QCOMPARE(CountIn(image, QRect(60, c - 1, mx - 70, 3), NearTo(Qt::white)), 0);
    // No other circle on the column.
    QCOMPARE(CountIn(image, QRect(mx - 6, 280, 13, 70), NearTo(yellow)), 0);
    // The red cursor line along the column, from the top of the plot area.
    QVERIFY(CountIn(image, QRect(mx, 30, 1, 90), NearTo(Qt::red)) > 30);
    QCOMPARE(CountIn(image, QRect(mx + 2, 30, 1, 90), NearTo(Qt::red)), 0);
}

void TestPlotWidget::cursorReadOutWhileDraggingABand()
{
    SetUpFrequencyPlot();
    AddTrace("ProcessorAmplitude", QString(), {50, 5000}, {-12, 0}, QColor(0, 128, 0));
    AddTrace("ProcessorPhase", "ProcessorPhase", {50, 5000}, {-90, 90}, QColor(0, 0, 160));
    plot->parametricNodeMap = {{1, QPoint(100, 250)}, {2, QPoint(300, 140)}};
    plot->activeNode = 2;
    const int mx = 236;
    const QImage image = Draw("PARAMETRIC", true, QPoint(mx, 300));
    const QColor orange(202, 116, 0);
    // The gain line runs from the dragged node back to the left margin.
    QVERIFY(CountIn(image, QRect(100, 140, 190, 1), NearTo(orange)) > 190 / 3);
    QCOMPARE(CountIn(image, QRect(310, 139, 140, 3), NearTo(orange)), 0);
    QVERIFY(CountIn(image, QRect(mx, 30, 1, 90), NearTo(Qt::red)) > 30);
    // No crossings are marked while a band is dragged.
    QCOMPARE(CountIn(image, QRect(mx - 6, 25, 13, 330), NearTo(QColor(255, 255, 0))), 0);

    // A bandwidth edge dragged: no read-out at all.
    plot->activeNode = 11;
    plot->bandwidthBand = 2;
    const QImage edge = Draw("PARAMETRIC", true, QPoint(mx, 300));
    QCOMPARE(CountIn(edge, QRect(mx, 30, 1, 90), NearTo(Qt::red)), 0);
}

void TestPlotWidget::cursorReadOutNeedsMapsAndTraces()
{
    SetUpFrequencyPlot();
    AddTrace("ProcessorAmplitude", QString(), {50, 5000}, {-12, 0}, QColor(0, 128, 0));
    const int mx = 236;
    // No node maps: the plot is no processor plot.
    QCOMPARE(CountIn(Draw(QString(), true, QPoint(mx, 300)), QRect(mx, 30, 1, 90), NearTo(Qt::red)), 0);
    // Maps but no phase trace: nothing either.
    plot->lowMidNodeMap = {{1, QPoint(-10, -10)}};
    QCOMPARE(CountIn(Draw(QString(), true, QPoint(mx, 300)), QRect(mx, 30, 1, 90), NearTo(Qt::red)), 0);
    AddTrace("ProcessorPhase", "ProcessorPhase", {50, 5000}, {-90, 90}, QColor(0, 0, 160));
    QVERIFY(CountIn(Draw(QString(), true, QPoint(mx, 300)), QRect(mx, 30, 1, 90), NearTo(Qt::red)) > 30);
    // Without the cursor flag nothing is read out.
    QCOMPARE(CountIn(Draw(QString(), false, QPoint(mx, 300)), QRect(mx, 30, 1, 90), NearTo(Qt::red)), 0);
}

void TestPlotWidget::cursorFrequencyAtTicks_data()
{
    QTest::addColumn<bool>("logarithmic");
    QTest::addColumn<float>("tick");

    for (float tick : {20.0f, 100.0f, 1000.0f, 10000.0f, 20000.0f})
        QTest::newRow(qPrintable(QString("log %1 Hz").arg(tick))) << true << tick;
    for (float tick : {0.0f, 50.0f, 100.0f})
        QTest::newRow(qPrintable(QString("linear %1").arg(tick))) << false << tick;
}

void TestPlotWidget::cursorFrequencyAtTicks()
{
    QFETCH(bool, logarithmic);
    QFETCH(float, tick);
    if (logarithmic)
        SetUpFrequencyPlot();
    else
        SetUpAxes();
    Draw();
    QCOMPARE(plot->plotArea, QRect(QPoint(50, 25), QPoint(449, 354)));
    // The mouse column at the tick, truncated as pointer positions are.
    const int column = int(plot->GetAxis(BottomXAxis)->GetPixelsToDraw(tick));
    const float value = plot->GetCursorFrequency(column);
    // Within one pixel of the tick.
    const float onePixel = qAbs(plot->GetCursorFrequency(column + 1) - value);
    QVERIFY(onePixel > 0.0f);
    QVERIFY2(qAbs(value - tick) <= onePixel,
             qPrintable(QString("%1 at column %2 reads %3").arg(tick).arg(column).arg(value)));
}

void TestPlotWidget::scaledTargetLeavesThePlotAlone()
{
    SetUpAxes();
    AddTrace("t", QString(), {0, 100}, {3, 3}, Qt::red);
    const QImage before = Draw();
    QPixmap target(1000, 800);
    plot->isDrawn = false;
    plot->DrawPlot(QPoint(), QString(), false, &target, 2.0f);
    QVERIFY(plot->isDrawn);
    QCOMPARE(plot->plotPixmap.toImage(), before);
    const QImage scaled = target.toImage();
    QCOMPARE(scaled.size(), QSize(1000, 800));
    // Twice the size: the grid line of -12 dB on device row 598, the left
    // axis line on column 100, the curve's row 161 on rows 322 and 323.
    QVERIFY(CountIn(scaled, QRect(640, 597, 1, 3), NearTo(GridPlotWidget)) > 0);
    QVERIFY(CountIn(scaled, QRect(99, 200, 3, 1), NearTo(AxisLine)) > 0);
    QVERIFY(ReddishPlotWidget()(scaled.pixelColor(600, 322)) && ReddishPlotWidget()(scaled.pixelColor(600, 323)));
    QCOMPARE(scaled.pixelColor(640, 200), BlackPlotWidget);
}

void TestPlotWidget::degenerateRangesDraw_data()
{
    QTest::addColumn<int>("xScale");
    QTest::addColumn<float>("xLo");
    QTest::addColumn<float>("xHi");
    QTest::addColumn<float>("yLo");
    QTest::addColumn<float>("yHi");

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    QTest::newRow("zero-width x") << 0 << 50.0f << 50.0f << -18.0f << 18.0f;
    QTest::newRow("zero-width y") << 0 << 0.0f << 100.0f << 3.0f << 3.0f;
    QTest::newRow("both zero-width") << 0 << 0.0f << 0.0f << 0.0f << 0.0f;
    QTest::newRow("x not a number") << 0 << nan << 100.0f << -18.0f << 18.0f;
    QTest::newRow("y infinite") << 0 << 0.0f << 100.0f << -inf << inf;
    QTest::newRow("log x from zero") << 1 << 0.0f << 20000.0f << -18.0f << 18.0f;
    QTest::newRow("log x over zero") << 1 << -20.0f << 20000.0f << -18.0f << 18.0f;
}

void TestPlotWidget::degenerateRangesDraw()
{
    QFETCH(int, xScale);
    QFETCH(float, xLo);
    QFETCH(float, xHi);
    QFETCH(float, yLo);
    QFETCH(float, yHi);
    QelPlotAxis *bottom = plot->GetAxis(BottomXAxis);
    bottom->SetScaleType(QelPlotAxis::PlotAxisScaleType(xScale));
    bottom->SetAxisRange(xLo, xHi);
    plot->GetAxis(LeftYAxis)->SetAxisRange(yLo, yHi);
    plot->GetAxis(RightYAxis)->SetAxisRange(yLo, yHi);
    plot->GetAxis(RightYAxis)->setRightAxisScale(true);
    AddTrace("ProcessorAmplitude", QString(), {0, 50, 5000, 20000}, {-12, 0, 6, 12}, Qt::red);
    AddTrace("ProcessorPhase", "ProcessorPhase", {0, 50, 5000}, {-90, 0, 90}, Qt::red);
    AddTrace("bars", "RMSSpectrum", {0, 100, 1000}, {-6, 0, 6}, Qt::red);
    AddTrace("peaks", "PeakSpectrum", {100, 1000}, {-6, 6}, Qt::red);
    plot->parametricNodeMap[1] = QPoint(100, 100);
    plot->bandwidthNodeMap = {{11, QPoint(80, 100)}, {12, QPoint(-10, -10)}};
    plot->bandwidthList = {1.0f};
    plot->allPassNodeMap[1] = QPoint(200, 189);
    plot->activeQNode = 1;
    plot->qNodeGain = 3.0f;
    for (const char *kind : {"PARAMETRIC", "AllPass", "DelayInt", "Ystrel", ""}) {
        for (int active : {0, 1}) {
            plot->activeNode = active;
            plot->isDrawn = false;
            const QImage image = Draw(kind, true, QPoint(200, 200));
            QVERIFY(plot->isDrawn);
            QVERIFY(!plot->isDrawing);
            QCOMPARE(image.size(), QSize(500, 400));
        }
    }
    // The curves sit at their axis's off-plot position, so none of their red
    // reaches the middle of the plot area. (A spectrum's outer bars still
    // reach the margins, so they are left out here.)
    plot->RemovePlotTrace("bars");
    plot->RemovePlotTrace("peaks");
    plot->activeNode = 0;
    const QImage image = Draw();
    QCOMPARE(CountIn(image, QRect(60, 35, 380, 310), ReddishPlotWidget()), 0);
}

void TestPlotWidget::processorSettingDrawsItsTwoTraces()
{
    SetUpAxes();
    plot->GetAxis(RightYAxis)->SetAxisRange(-18, 18);
    AddTrace("ProcessorAmplitude", QString(), {0, 100}, {3, 3}, Qt::red);
    AddTrace("ProcessorPhase", "ProcessorPhase", {0, 100}, {3, 3}, Qt::green);
    AddTrace("Other", QString(), {0, 100}, {9, 9}, Qt::blue);
    // Drawn in creation order, the phase lies on top; a processor plot draws
    // the amplitude over the phase and nothing else.
    QImage image = Draw();
    QVERIFY(GreenishPlotWidget()(image.pixelColor(300, 161)));
    QVERIFY(BluishPlotWidget()(image.pixelColor(300, 106)));
    plot->SetPlotName("ProcessorSetting");
    image = Draw();
    QVERIFY(ReddishPlotWidget()(image.pixelColor(300, 161)));
    QVERIFY(!BluishPlotWidget()(image.pixelColor(300, 106)));
    // Without its amplitude the plot still draws the phase.
    plot->RemovePlotTrace("ProcessorAmplitude");
    image = Draw();
    QVERIFY(GreenishPlotWidget()(image.pixelColor(300, 161)));
}

void TestPlotWidget::tracesDrawInCreationOrder()
{
    SetUpAxes();
    AddTrace("a", QString(), {0, 100}, {3, 3}, Qt::red);
    AddTrace("b", QString(), {0, 100}, {3, 3}, Qt::blue);
    QVERIFY(BluishPlotWidget()(Draw().pixelColor(300, 161)));
    // Created again, "a" is now the newest and lies on top.
    AddTrace("a", QString(), {0, 100}, {3, 3}, Qt::red);
    QVERIFY(ReddishPlotWidget()(Draw().pixelColor(300, 161)));
    QCOMPARE(plot->GetTraceKeys(), QStringList({"b", "a"}));
}

void TestPlotWidget::drawingGuardAndNullPixmap()
{
    SetUpAxes();
    const QImage before = Draw();
    plot->SetBackgroundColor(Qt::darkBlue);
    plot->isDrawing = true;
    plot->DrawPlot(QPoint(), QString(), false);
    QCOMPARE(plot->plotPixmap.toImage(), before);
    plot->isDrawing = false;
    QCOMPARE(Draw().pixelColor(320, 100), QColor(Qt::darkBlue));

    // A pixmap the painter cannot open: nothing drawn, nothing broken.
    plot->plotPixmap = QPixmap();
    plot->channelSettingsNodeMap = {{1, QPoint(10, 10)}};
    AddTrace("ProcessorAmplitude", QString(), {0, 100}, {3, 3}, Qt::red);
    AddTrace("ProcessorPhase", "ProcessorPhase", {0, 100}, {3, 3}, Qt::red);
    plot->isDrawn = false;
    plot->DrawPlot(QPoint(200, 200), "CHANNEL_SETTINGS", true);
    QVERIFY(plot->isDrawn);
    QVERIFY(!plot->isDrawing);
    QVERIFY(!plot->painter.isActive());
}

void TestPlotWidget::resizeRedrawsChannelSettings()
{
    SetUpFrequencyPlot();
    plot->channelSettingsNodeMap = {{1, QPoint(120, 189)}, {2, QPoint(380, 189)}};
    plot->resize(520, 420);
    QTRY_COMPARE(plot->plotPixmap.size(), QSize(520, 420));
    QCOMPARE(plot->GetViewPort(), QRect(0, 0, 520, 420));
    QImage image = plot->plotPixmap.toImage();
    QVERIFY(Near(image.pixelColor(120, 100), Over(QColor(72, 203, 89, 100))));
    QVERIFY(Near(image.pixelColor(380, 100), Over(QColor(255, 239, 14, 100))));

    plot->channelSettingsNodeMap.clear();
    plot->parametricNodeMap[1] = QPoint(120, 189);
    plot->resize(500, 400);
    QTRY_COMPARE(plot->plotPixmap.size(), QSize(500, 400));
    image = plot->plotPixmap.toImage();
    QCOMPARE(image.pixelColor(120, 100), BlackPlotWidget);
    QCOMPARE(image.pixelColor(120 - 6, 189 - 6), BlackPlotWidget); // no parametric square either
}

void TestPlotWidget::paintEventShowsThePixmap()
{
    SetUpFrequencyPlot();
    plot->GetAxis(BottomXAxis)->setTickValue({31.5f, 63, 125, 250, 500, 1000, 2000, 4000, 8000, 16000});
    plot->GetAxis(BottomXAxis)->SetTickLabels(
        {"31.5", "63", "125", "250", "500", "1k", "2k", "4k", "8k", "16k"});
    plot->GetAxis(BottomXAxis)->SetTitle("Frequency (Hz)");
    plot->GetAxis(LeftYAxis)->SetTitle("Gain (dB)");
    plot->GetAxis(RightYAxis)->setRightAxisScale(true);
    plot->GetAxis(RightYAxis)->SetTitle("Phase (deg)");
    plot->GetAxis(RightYAxis)->SetAutoTickLabels(true);
    AddTrace("ProcessorAmplitude", QString(), {20, 100, 1000, 5000, 20000}, {-12, 3, 6, 0, -9},
             QColor(255, 160, 0));
    AddTrace("ProcessorPhase", "ProcessorPhase", {20, 1000, 20000}, {120, 0, -150}, QColor(90, 160, 255));
    for (int k = 1; k <= 5; ++k)
        plot->parametricNodeMap[k] = QPoint(int(PxLog(60.0f * std::pow(3.0f, k - 1))), int(Py(k - 3.0f)));
    plot->bandwidthNodeMap = {{11, QPoint(int(PxLog(400)), int(Py(0)))}, {12, QPoint(int(PxLog(1200)), int(Py(0)))}};
    plot->bandwidthList = QVector<float>(10, 1.58f);
    plot->activeNode = 3;
    Draw("PARAMETRIC", true, QPoint(int(PxLog(700)), 200));
    plot->repaint();
    const QImage shown = plot->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, plot->plotPixmap.toImage().convertToFormat(QImage::Format_RGB32));
    SaveScreenshot("plot_processor");
}

// A plot that draws only when shown keeps a redraw asked for while hidden
// (the last one asked for) and makes it before the paint that shows it or a
// grab: the picture is the one an immediate draw makes. A target draw is
// made at once; a plot without the setting draws at once while hidden.
void TestPlotWidget::hiddenRedrawWaitsForThePaint()
{
    SetUpAxes();
    AddTrace("t", QString(), {0, 100}, {3, 3}, Qt::red);
    QVERIFY(!plot->DrawsOnlyWhenShown());
    plot->hide();
    const QImage first = Draw();
    QVERIFY(ReddishPlotWidget()(first.pixelColor(300, 161)));
    QVERIFY(!plot->IsDrawPending());

    plot->SetDrawsOnlyWhenShown(true);
    AddTrace("t", QString(), {0, 100}, {9, 9}, Qt::blue);
    QCOMPARE(Draw(), first);
    QVERIFY(plot->IsDrawPending());
    // The last request is the one kept: here with the channel-settings handles.
    plot->channelSettingsNodeMap = {{1, QPoint(120, 189)}, {2, QPoint(380, 189)}};
    QCOMPARE(Draw("CHANNEL_SETTINGS"), first);
    // An export draws at once and leaves the screen redraw waiting.
    QPixmap target(500, 400);
    plot->DrawPlot(QPoint(), "CHANNEL_SETTINGS", false, &target, 1.0f);
    QVERIFY(BluishPlotWidget()(target.toImage().pixelColor(300, 106)));
    QCOMPARE(plot->plotPixmap.toImage(), first);
    QVERIFY(plot->IsDrawPending());

    // Shown, it is drawn before it is painted: the picture an immediate
    // draw of the same request makes.
    plot->show();
    QVERIFY(QTest::qWaitForWindowExposed(plot.get()));
    QTRY_VERIFY(!plot->IsDrawPending());
    const QImage expected = plot->plotPixmap.toImage();
    QVERIFY(expected != first);
    QVERIFY(BluishPlotWidget()(expected.pixelColor(300, 106)));
    QVERIFY(Near(expected.pixelColor(120, 100), Over(QColor(72, 203, 89, 100))));
    const QImage shown = plot->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, expected.convertToFormat(QImage::Format_RGB32));
    // Visible, it draws at once.
    QCOMPARE(Draw("CHANNEL_SETTINGS"), expected);
    const QVector<QPoint> handles = {QPoint(120, 189), QPoint(380, 189)};
    plot->channelSettingsNodeMap.clear();
    QVERIFY(Draw() != expected);
    QVERIFY(!plot->IsDrawPending());

    // A grab of the hidden plot makes the waiting redraw too.
    plot->hide();
    plot->channelSettingsNodeMap = {{1, handles[0]}, {2, handles[1]}};
    Draw("CHANNEL_SETTINGS");
    QVERIFY(plot->IsDrawPending());
    QCOMPARE(plot->grab().toImage().convertToFormat(QImage::Format_RGB32),
             expected.convertToFormat(QImage::Format_RGB32));
    QVERIFY(!plot->IsDrawPending());
}

// Draws asked for while held are noted, the last one standing for all, and
// made once at the outermost release: the picture an immediate draw of the
// final traces and axes makes. A paint meanwhile shows the pixmap as it was;
// a draw into a target is made at once; a hidden plot that draws only when
// shown still waits for its paint after the release.
void TestPlotWidget::heldDrawsAreMadeOnceAtTheRelease()
{
    SetUpAxes();
    AddTrace("t", QString(), {0, 100}, {3, 3}, Qt::red);
    const QImage first = Draw();
    const long long before = QelPlot::PixmapDrawsMade();
    plot->HoldDraws();
    plot->HoldDraws();
    QVERIFY(plot->DrawsHeld());
    AddTrace("t", QString(), {0, 100}, {9, 9}, Qt::blue);
    plot->channelSettingsNodeMap = {{1, QPoint(120, 189)}, {2, QPoint(380, 189)}};
    QCOMPARE(Draw("CHANNEL_SETTINGS"), first);
    plot->GetAxis(LeftYAxis)->SetAxisRange(-12, 12);
    QCOMPARE(Draw(), first);
    QVERIFY(plot->IsDrawPending());
    plot->repaint();
    QCOMPARE(plot->grab().toImage().convertToFormat(QImage::Format_RGB32), first.convertToFormat(QImage::Format_RGB32));
    QPixmap target(500, 400);
    plot->DrawPlot(QPoint(), QString(), false, &target, 1.0f);
    QVERIFY(target.toImage() != first);
    // The inner release draws nothing; the outer one draws once.
    plot->ReleaseDraws();
    QVERIFY(plot->DrawsHeld() && plot->IsDrawPending());
    QCOMPARE(plot->plotPixmap.toImage(), first);
    QCOMPARE(QelPlot::PixmapDrawsMade(), before);
    plot->ReleaseDraws();
    QVERIFY(!plot->DrawsHeld() && !plot->IsDrawPending());
    QCOMPARE(QelPlot::PixmapDrawsMade(), before + 1);
    const QImage held = plot->plotPixmap.toImage();
    QVERIFY(held != first);
    QCOMPARE(target.toImage().convertToFormat(QImage::Format_RGB32), held.convertToFormat(QImage::Format_RGB32));
    QCOMPARE(Draw(), held);
    // The last request counts: drawn without the handles of the first.
    QVERIFY(Draw("CHANNEL_SETTINGS") != held);

    // A hold without a request draws nothing; a release too many is harmless.
    const long long drawn = QelPlot::PixmapDrawsMade();
    plot->HoldDraws();
    plot->ReleaseDraws();
    plot->ReleaseDraws();
    QVERIFY(!plot->DrawsHeld());
    QCOMPARE(QelPlot::PixmapDrawsMade(), drawn);

    // Hidden and drawing only when shown, the released draw waits for the paint.
    plot->hide();
    plot->SetDrawsOnlyWhenShown(true);
    plot->HoldDraws();
    plot->channelSettingsNodeMap.clear();
    Draw();
    plot->ReleaseDraws();
    QVERIFY(plot->IsDrawPending());
    plot->show();
    QVERIFY(QTest::qWaitForWindowExposed(plot.get()));
    QTRY_VERIFY(!plot->IsDrawPending());
    QCOMPARE(plot->plotPixmap.toImage(), held);
}

// A shown plot that draws at its paint keeps the last redraw asked for and
// makes it once, at the paint, at a grab or when its pixmap is read: each
// time the picture an immediate draw of the last request makes, never one of
// an earlier request. A mouse event makes the kept redraw first and its own
// at once. Hidden, the kept redraw is made at once, or waits for the showing
// when the plot draws only when shown; switched off, it is made at once.
void TestPlotWidget::shownRedrawWaitsForItsPaint()
{
    SetUpAxes();
    const auto immediate = [this](const QString &kind) {
        QPixmap target(plot->size());
        plot->DrawPlot(QPoint(), kind, false, &target, 1.0f);
        return target.toImage();
    };
    const auto grabbed = [this] { return plot->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    AddTrace("t", QString(), {0, 100}, {3, 3}, Qt::red);
    const QImage red = Draw();
    plot->SetDrawsAtPaint(true);
    QVERIFY(plot->DrawsAtPaint() && !plot->IsDrawPending());

    // Two requests between paints: nothing drawn until the read, then the
    // last request's picture, once.
    long long drawn = QelPlot::PixmapDrawsMade();
    AddTrace("t", QString(), {0, 100}, {9, 9}, Qt::blue);
    plot->DrawPlot(QPoint(), QString(), false, nullptr, 1.0f);
    plot->channelSettingsNodeMap = {{1, QPoint(120, 189)}, {2, QPoint(380, 189)}};
    const QImage blueHandles = immediate("CHANNEL_SETTINGS");
    QVERIFY(blueHandles != immediate(QString()));
    plot->DrawPlot(QPoint(), "CHANNEL_SETTINGS", false, nullptr, 1.0f);
    QVERIFY(plot->IsDrawPending());
    QCOMPARE(QelPlot::PixmapDrawsMade(), drawn);
    const QImage read = plot->plotPixmap.toImage();
    QVERIFY(!plot->IsDrawPending());
    QCOMPARE(QelPlot::PixmapDrawsMade(), drawn + 1);
    QCOMPARE(read, blueHandles);
    QVERIFY(read != red);
    QVERIFY(BluishPlotWidget()(read.pixelColor(300, 106)));

    // A grab makes the kept redraw, as the paint the event loop sends does.
    AddTrace("t", QString(), {0, 100}, {-6, -6}, Qt::green);
    plot->DrawPlot(QPoint(), "CHANNEL_SETTINGS", false, nullptr, 1.0f);
    QVERIFY(plot->IsDrawPending());
    const QImage green = grabbed();
    QVERIFY(!plot->IsDrawPending());
    QCOMPARE(green, immediate("CHANNEL_SETTINGS").convertToFormat(QImage::Format_RGB32));
    QVERIFY(GreenishPlotWidget()(green.pixelColor(300, 244)));
    AddTrace("t", QString(), {0, 100}, {3, 3}, Qt::red);
    drawn = QelPlot::PixmapDrawsMade();
    plot->DrawPlot(QPoint(), QString(), false, nullptr, 1.0f);
    plot->DrawPlot(QPoint(), QString(), false, nullptr, 1.0f);
    QTRY_VERIFY(!plot->IsDrawPending());
    QCOMPARE(QelPlot::PixmapDrawsMade(), drawn + 1);
    QCOMPARE(plot->plotPixmap.toImage(), immediate(QString()));

    // A press makes the kept redraw before it is handled and its own at once.
    AddTrace("t", QString(), {0, 100}, {9, 9}, Qt::blue);
    plot->DrawPlot(QPoint(), "CHANNEL_SETTINGS", false, nullptr, 1.0f);
    drawn = QelPlot::PixmapDrawsMade();
    QTest::mousePress(plot.get(), Qt::LeftButton, Qt::NoModifier, QPoint(250, 300));
    QVERIFY(!plot->IsDrawPending());
    QVERIFY(QelPlot::PixmapDrawsMade() >= drawn + 2);
    QTest::mouseRelease(plot.get(), Qt::LeftButton, Qt::NoModifier, QPoint(250, 300));
    QVERIFY(!plot->IsDrawPending());
    plot->DrawPlot(QPoint(), "CHANNEL_SETTINGS", false, nullptr, 1.0f);
    QCOMPARE(plot->plotPixmap.toImage(), blueHandles);

    // Hidden, the kept redraw is made at once.
    AddTrace("t", QString(), {0, 100}, {-6, -6}, Qt::green);
    plot->DrawPlot(QPoint(), QString(), false, nullptr, 1.0f);
    QVERIFY(plot->IsDrawPending());
    plot->hide();
    QVERIFY(!plot->IsDrawPending());
    const QImage greenPlain = immediate(QString());
    QCOMPARE(plot->plotPixmap.toImage(), greenPlain);
    AddTrace("t", QString(), {0, 100}, {3, 3}, Qt::red);
    QCOMPARE(Draw(), immediate(QString()));
    QVERIFY(!plot->IsDrawPending());

    // Drawing only when shown, it waits for the paint that shows the plot:
    // a read of the hidden plot's pixmap leaves it waiting.
    plot->show();
    QVERIFY(QTest::qWaitForWindowExposed(plot.get()));
    plot->SetDrawsOnlyWhenShown(true);
    AddTrace("t", QString(), {0, 100}, {9, 9}, Qt::blue);
    plot->DrawPlot(QPoint(), "CHANNEL_SETTINGS", false, nullptr, 1.0f);
    plot->hide();
    QVERIFY(plot->IsDrawPending());
    const QImage before = plot->plotPixmap.toImage();
    QVERIFY(before != blueHandles);
    QVERIFY(plot->IsDrawPending());
    plot->show();
    QVERIFY(QTest::qWaitForWindowExposed(plot.get()));
    QTRY_VERIFY(!plot->IsDrawPending());
    QCOMPARE(plot->plotPixmap.toImage(), blueHandles);

    // Switched off, the kept redraw is made at once, and so are later ones.
    AddTrace("t", QString(), {0, 100}, {-6, -6}, Qt::green);
    plot->DrawPlot(QPoint(), QString(), false, nullptr, 1.0f);
    QVERIFY(plot->IsDrawPending());
    plot->SetDrawsAtPaint(false);
    QVERIFY(!plot->IsDrawPending());
    QCOMPARE(plot->plotPixmap.toImage(), greenPlain);
    AddTrace("t", QString(), {0, 100}, {9, 9}, Qt::blue);
    plot->DrawPlot(QPoint(), "CHANNEL_SETTINGS", false, nullptr, 1.0f);
    QVERIFY(!plot->IsDrawPending());
}

QTEST_MAIN(TestPlotWidget)
#include "tst_plot_widget.moc"
