// The response viewer's cursor markers on a 500 x 400 plot, checked by the
// pixels of the plot's image: where the yellow circles sit for each view
// (offsets, inversion, the right axis of the processor curve), the value
// lines and cursor lines, the first crossing only, which traces are marked,
// the impulse view's time label, and every case that draws nothing.
#include "Plots/PlotHandleNode.h"
#include "Plots/QelPlot.h"
#include "Plots/QelPlotAxis.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Viewer/QelFrequencyResponse.h"
#include "Viewer/QelFrequencyResponseTrace.h"
#include "Viewer/QelMeasurementViewerSettings.h"
#include "Viewer/QelTraceItem.h"

#include "PlotImageChecks.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

using TracePtr = QSharedPointer<QelFrequencyResponseTrace>;

const QColor BlackPlotMarkers(0, 0, 0);
const QColor Yellow(255, 255, 0);
// The plot area spans rows 25 (top) to 355 (floor) and columns 50 to 450.
constexpr int Top = 25;
constexpr int Floor = 355;

// Rows of the yellow circles drawn about column x: one centre per run of
// rows holding yellow pixels.
QVector<int> CircleRows(const QImage &image, int x)
{
    QVector<int> rows;
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        bool yellow = false;
        for (int dx = -5; dx <= 5; ++dx)
            yellow = yellow || Near(image.pixelColor(x + dx, y), Yellow);
        if (yellow) {
            if (first < 0)
                first = y;
            last = y;
        } else if (first >= 0 && y - last > 2) {
            rows.append((first + last) / 2);
            first = -1;
        }
    }
    if (first >= 0)
        rows.append((first + last) / 2);
    return rows;
}

// The row the crossing rule gives for a flat curve on pixel row curveRow
// crossed by the cursor column.
int CrossingRow(int curveRow, int column)
{
    QPoint crossing;
    float t = 0.0f;
    if (!QelPlot::CheckIntersect(QPoint(40, curveRow), QPoint(460, curveRow), QPoint(column, Top),
                                 QPoint(column, Floor), crossing, &t))
        return -1;
    return int(Top + double(t) * (Floor - Top));
}

QVector<int> Sorted(QVector<int> rows)
{
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool RowsMatch(const QVector<int> &found, const QVector<int> &expected)
{
    if (found.size() != expected.size())
        return false;
    const QVector<int> a = Sorted(found);
    const QVector<int> b = Sorted(expected);
    for (int i = 0; i < a.size(); ++i)
        if (qAbs(a[i] - b[i]) > 1)
            return false;
    return true;
}

QString RowsText(const QVector<int> &rows)
{
    QStringList parts;
    for (int row : rows)
        parts << QString::number(row);
    return parts.join(',');
}

// Which curve of a trace a row of the table fills.
enum Curve { ResultAmplitude, ResultPhase, RoomAmplitude, RoomPhase, ProcessorAmplitude, ProcessorPhase, Impulse };

QelTraceItem *CurveOf(QelFrequencyResponseTrace *trace, Curve curve)
{
    switch (curve) {
    case ResultAmplitude:
        return trace->getResultAmplitude();
    case ResultPhase:
        return trace->getResultPhase();
    case RoomAmplitude:
        return trace->getRoomAmplitude();
    case RoomPhase:
        return trace->getRoomPhase();
    case ProcessorAmplitude:
        return trace->getProcessorAmplitude();
    case ProcessorPhase:
        return trace->getProcessorPhase();
    case Impulse:
        return trace->getIFFT();
    }
    return nullptr;
}

struct CurveValue {
    Curve curve;
    float value;
};

} // namespace

Q_DECLARE_METATYPE(QVector<CurveValue>)

class TestPlotMarkers : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void views_data();
    void views();
    void valueAndCursorLines();
    void firstCrossingOnly();
    void tracesMarked();
    void nothingDrawn_data();
    void nothingDrawn();
    void fewerValuesThanAbscissae();
    void impulseLabelCarriesTheSampleTime();
    void mouseDrawsMarkers();

private:
    QelFrequencyResponse *Response() const;
    // A visible trace whose curves are flat at the given values over the
    // whole frequency range (or 0 to 10 ms for the impulse).
    TracePtr FlatTrace(const QString &name, const QVector<CurveValue> &values);
    void SetRows(const QMap<int, TracePtr> &rows, const QVector<QString> &shown);
    QImage DrawAt(int column, const QString &kind = QStringLiteral("MeasurementViewer"));
    // The left axis's (or right axis's) row of a value, truncated.
    int Row(float value, bool right = false) const;
    void UseTimeAxis();
    void SaveScreenshot(const QString &name);

    std::unique_ptr<QelPlot> plot;
};

void TestPlotMarkers::init()
{
    QelProjectManager::DeleteInstance();
    QelProjectManager::GetCurrentInstance()->CreateProject(QString());
    QVERIFY(QelProjectManager::GetCurrentInstance()->GetActiveProject());
    plot.reset(new QelPlot);
    plot->setObjectName("Result Amplitude");
    plot->resize(500, 400);
    plot->show();
    QVERIFY(QTest::qWaitForWindowExposed(plot.get()));
    plot->SetBackgroundColor(BlackPlotMarkers);
    plot->SetForegroundColor(Qt::white);
    QelPlotAxis *bottom = plot->GetAxis(BottomXAxis);
    bottom->SetAxisRange(20, 20000);
    bottom->SetScaleType(QelPlotAxis::Logarithmic);
    bottom->SetAutoTickLabels(false);
    bottom->setTickValue({});
    bottom->SetTickLabels({});
    plot->GetAxis(LeftYAxis)->SetAxisRange(-18, 18);
    plot->GetAxis(RightYAxis)->SetAxisRange(0, 36);
}

void TestPlotMarkers::cleanup()
{
    plot.reset();
    QelProjectManager::DeleteInstance();
}

QelFrequencyResponse *TestPlotMarkers::Response() const
{
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    return project->GetMeasurementViewerSettings()->getfreqResponseObj();
}

TracePtr TestPlotMarkers::FlatTrace(const QString &name, const QVector<CurveValue> &values)
{
    auto trace = TracePtr::create();
    trace->SetTraceName(name);
    trace->SetVisible(true);
    trace->getResultAmplitude()->setXList({20.0f, 200.0f, 2000.0f, 20000.0f});
    trace->getIFFT()->setXList({0.0f, 2.5f, 5.0f, 7.5f, 10.0f});
    for (const CurveValue &value : values) {
        QelTraceItem *curve = CurveOf(trace.data(), value.curve);
        curve->setYList(QVector<float>(value.curve == Impulse ? 5 : 4, value.value));
    }
    return trace;
}

void TestPlotMarkers::SetRows(const QMap<int, TracePtr> &rows, const QVector<QString> &shown)
{
    Response()->setFreqResponseTraceList(rows);
    Response()->setCurrentTraceList(shown);
}

QImage TestPlotMarkers::DrawAt(int column, const QString &kind)
{
    plot->DrawPlot(QPoint(column, 200), kind, true);
    return plot->plotPixmap.toImage();
}

int TestPlotMarkers::Row(float value, bool right) const
{
    return int(plot->GetAxis(right ? RightYAxis : LeftYAxis)->GetPixelsToDraw(value));
}

void TestPlotMarkers::UseTimeAxis()
{
    QelPlotAxis *bottom = plot->GetAxis(BottomXAxis);
    bottom->SetScaleType(QelPlotAxis::Linear);
    bottom->SetAxisRange(0, 10);
}

void TestPlotMarkers::SaveScreenshot(const QString &name)
{
    const QString folder = qEnvironmentVariable("KELD_PLOT_SCREENSHOTS");
    if (!folder.isEmpty())
        plot->grab().save(QDir(folder).filePath(name + ".png"));
}

void TestPlotMarkers::views_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QVector<CurveValue>>("curves");
    QTest::addColumn<QVector<int>>("offsets"); // result, room, processor
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<QVector<float>>("leftValues");
    QTest::addColumn<QVector<float>>("rightValues");

    const QVector<CurveValue> all = {{ResultAmplitude, 2},  {ResultPhase, -4},      {RoomAmplitude, 5},
                                     {RoomPhase, -8},       {ProcessorAmplitude, 4}, {ProcessorPhase, 9},
                                     {Impulse, 7}};
    const QVector<int> offsets = {6, -3, 10};
    QTest::newRow("result amplitude + result offset")
        << "Result Amplitude" << all << offsets << false << QVector<float>{8} << QVector<float>{};
    QTest::newRow("result phase without offset")
        << "Result Phase" << all << offsets << false << QVector<float>{-4} << QVector<float>{};
    QTest::newRow("room amplitude + room offset")
        << "Room Amplitude" << all << offsets << false << QVector<float>{2} << QVector<float>{};
    QTest::newRow("room phase") << "Room Phase" << all << offsets << false << QVector<float>{-8}
                                << QVector<float>{};
    QTest::newRow("processor amplitude inverted: offset - y")
        << "Processor Amplitude" << all << offsets << true << QVector<float>{6} << QVector<float>{};
    QTest::newRow("processor amplitude normal: y + offset")
        << "Processor Amplitude" << all << QVector<int>{6, -3, 1} << false << QVector<float>{5}
        << QVector<float>{};
    QTest::newRow("processor phase") << "Processor Phase" << all << offsets << true << QVector<float>{9}
                                     << QVector<float>{};
    QTest::newRow("room + processor amplitude: processor on the right axis")
        << "Room + Processor Amplitude" << all << offsets << false << QVector<float>{2}
        << QVector<float>{14};
    QTest::newRow("room + processor amplitude inverted")
        << "Room + Processor Amplitude" << all << offsets << true << QVector<float>{2}
        << QVector<float>{6};
    QTest::newRow("room + processor phase: both on the left axis")
        << "Room + Processor Phase" << all << offsets << false << QVector<float>{-8, 9}
        << QVector<float>{};
    QTest::newRow("impulse") << "IFFT" << all << offsets << false << QVector<float>{7} << QVector<float>{};
    QTest::newRow("any other view name") << "Result amplitude" << all << offsets << false
                                         << QVector<float>{} << QVector<float>{};
    QTest::newRow("phase with no processor curve")
        << "Room + Processor Phase" << QVector<CurveValue>{{RoomPhase, -8}} << offsets << false
        << QVector<float>{-8} << QVector<float>{};
}

void TestPlotMarkers::views()
{
    QFETCH(QString, view);
    QFETCH(QVector<CurveValue>, curves);
    QFETCH(QVector<int>, offsets);
    QFETCH(bool, inverted);
    QFETCH(QVector<float>, leftValues);
    QFETCH(QVector<float>, rightValues);

    plot->setObjectName(view);
    if (view == QLatin1String("IFFT"))
        UseTimeAxis();
    TracePtr live = FlatTrace("Live Trace", curves);
    live->SetResultOffset(offsets[0]);
    live->SetRoomOffset(offsets[1]);
    live->SetProcessorOffset(offsets[2]);
    SetRows({{0, live}}, {});
    Response()->SetProcessorInverted(inverted);

    const int column = 250;
    const QImage image = DrawAt(column);
    QVector<int> expected;
    for (float value : leftValues)
        expected << Row(value);
    for (float value : rightValues)
        expected << Row(value, true);
    const QVector<int> found = CircleRows(image, column);
    QVERIFY2(RowsMatch(found, expected),
             qPrintable(QString("circles at %1, expected %2").arg(RowsText(found), RowsText(expected))));
    // Each value line runs along its circle's row: a left-axis value towards
    // the left margin, the right-axis one towards the 20 kHz column.
    for (float value : leftValues)
    {
        const int row = CrossingRow(Row(value), column);
        QVERIFY(CountIn(image, QRect(QPoint(52, row), QPoint(column - 6, row)),
                        NearTo(PlotHandleNode::GainLineColour))
                > 40);
    }
    for (float value : rightValues) {
        const int row = CrossingRow(Row(value, true), column);
        QVERIFY(CountIn(image, QRect(QPoint(column + 6, row), QPoint(440, row)), NearTo(Qt::white)) > 40);
        QCOMPARE(CountIn(image, QRect(QPoint(52, row), QPoint(column - 6, row)),
                         NearTo(PlotHandleNode::GainLineColour)),
                 0);
    }
    if (!expected.isEmpty())
        SaveScreenshot("markers " + view);
}

void TestPlotMarkers::valueAndCursorLines()
{
    TracePtr live = FlatTrace("Live Trace", {{ResultAmplitude, 0}});
    live->SetResultOffset(6);
    SetRows({{0, live}}, {});
    const int column = 300;
    const QImage image = DrawAt(column);
    // The red cursor line runs the plot's height at the mouse column.
    QVERIFY(CountIn(image, QRect(QPoint(column, Top), QPoint(column, Floor - 12)), NearTo(Qt::red)) > 100);
    QCOMPARE(CountIn(image, QRect(QPoint(column - 20, Top), QPoint(column - 20, Floor - 12)), NearTo(Qt::red)),
             0);
    // The value label, left of the line at the left margin, reads the left
    // axis at the circle's row: compared with that label drawn alone.
    // The crossing row by the crossing rule, on the flat curve at 6 dB.
    const int row = CrossingRow(Row(6), column);
    QVERIFY(qAbs(row - Row(6)) <= 1);
    QImage reference = image;
    reference.fill(BlackPlotMarkers);
    QPainter painter(&reference);
    PlotHandleNode().DrawHorizontalLineFreqGain(&painter, QPoint(column, row),
                                                plot->GetAxis(LeftYAxis)->GetCoordinatesFromPixel(row),
                                                50.0f);
    painter.end();
    const QRect label(52, row - 12, 30, 11);
    int differing = 0;
    int lit = 0;
    for (int y = label.top(); y <= label.bottom(); ++y)
        for (int x = label.left(); x <= label.right(); ++x) {
            const QColor want = reference.pixelColor(x, y);
            if (want != BlackPlotMarkers) {
                ++lit;
                differing += want != image.pixelColor(x, y) ? 1 : 0;
            }
        }
    QVERIFY(lit > 10);
    QCOMPARE(differing, 0);
    SaveScreenshot("markers value line");
}

void TestPlotMarkers::firstCrossingOnly()
{
    // A curve that runs back and forth crosses the 1 kHz column three times,
    // climbing: only its first segment's crossing is marked.
    TracePtr live = FlatTrace("Live Trace", {});
    live->getResultAmplitude()->setXList({500.0f, 2000.0f, 800.0f, 3000.0f});
    live->getResultAmplitude()->setYList({-12.0f, 0.0f, 6.0f, 12.0f});
    SetRows({{0, live}}, {});
    QelPlotAxis *bottom = plot->GetAxis(BottomXAxis);
    const int column = int(bottom->GetPixelsToDraw(1000.0f));
    const QImage image = DrawAt(column);
    const QVector<int> found = CircleRows(image, column);
    // Half way up the first segment, between -12 and 0 dB.
    QVERIFY2(RowsMatch(found, {Row(-6)}) || RowsMatch(found, {Row(-6) + 1}), qPrintable(RowsText(found)));
    // The three rows about the circle's centre.
    QCOMPARE(CountIn(image, QRect(QPoint(52, found.value(0) - 1), QPoint(column - 6, found.value(0) + 1)),
                     NearTo(PlotHandleNode::GainLineColour))
                 > 40,
             true);
    // None of the later crossings gets a line.
    for (float value : {3.0f, 9.0f})
        QCOMPARE(CountIn(image, QRect(QPoint(52, Row(value)), QPoint(column - 6, Row(value))),
                         NearTo(PlotHandleNode::GainLineColour)),
                 0);
    SaveScreenshot("markers first crossing");
}

void TestPlotMarkers::tracesMarked()
{
    TracePtr live = FlatTrace("Live Trace", {{ResultAmplitude, -10}});
    TracePtr recalled = FlatTrace("Hall A", {{ResultAmplitude, 0}});
    TracePtr notShown = FlatTrace("Hall B", {{ResultAmplitude, 10}});
    TracePtr hidden = FlatTrace("Hall C", {{ResultAmplitude, 14}});
    hidden->SetVisible(false);
    // Row 1 holds no trace; row 3 is shown but hidden; row 4 is visible but
    // not in the recall menus.
    SetRows({{0, live}, {1, TracePtr()}, {2, recalled}, {3, hidden}, {4, notShown}},
            {"Hall A", "Hall C", "Nobody"});
    const int column = 200;
    QVector<int> found = CircleRows(DrawAt(column), column);
    QVERIFY2(RowsMatch(found, {Row(-10), Row(0)}), qPrintable(RowsText(found)));
    SaveScreenshot("markers live and recalled");

    // No live row: the stored traces alone.
    SetRows({{2, recalled}}, {"Hall A"});
    found = CircleRows(DrawAt(column), column);
    QVERIFY2(RowsMatch(found, {Row(0)}), qPrintable(RowsText(found)));
    // The live trace named in the list is marked on both passes, at one place.
    SetRows({{0, live}}, {"Live Trace"});
    found = CircleRows(DrawAt(column), column);
    QVERIFY2(RowsMatch(found, {Row(-10)}), qPrintable(RowsText(found)));
}

void TestPlotMarkers::nothingDrawn_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("panning on") << "pan";
    QTest::newRow("live trace hidden") << "hidden";
    QTest::newRow("no active project") << "no project";
    QTest::newRow("another plot kind") << "kind";
    QTest::newRow("cursor read-out off") << "no cursor";
    QTest::newRow("cursor column outside the curve") << "outside";
}

void TestPlotMarkers::nothingDrawn()
{
    QFETCH(QString, what);
    TracePtr live = FlatTrace("Live Trace", {{ResultAmplitude, 3}});
    live->getResultAmplitude()->setXList({200.0f, 2000.0f, 20000.0f, 20000.0f});
    SetRows({{0, live}}, {"Live Trace"});
    const int column = 250;
    // The same set-up with nothing taken away is marked.
    QCOMPARE(CircleRows(DrawAt(column), column).size(), 1);

    QString kind = QStringLiteral("MeasurementViewer");
    int at = column;
    bool cursor = true;
    if (what == QLatin1String("pan"))
        QelProjectManager::GetCurrentInstance()->GetActiveProject()->GetMeasurementViewerSettings()->setPan(true);
    else if (what == QLatin1String("hidden"))
        live->SetVisible(false);
    else if (what == QLatin1String("no project"))
        QelProjectManager::GetCurrentInstance()->CloseAllProjects();
    else if (what == QLatin1String("kind"))
        kind = QStringLiteral("PARAMETRIC");
    else if (what == QLatin1String("no cursor"))
        cursor = false;
    else if (what == QLatin1String("outside"))
        at = int(plot->GetAxis(BottomXAxis)->GetPixelsToDraw(100.0f));
    plot->DrawPlot(QPoint(at, 200), kind, cursor);
    const QImage image = plot->plotPixmap.toImage();
    QCOMPARE(CountIn(image, image.rect(), NearTo(Yellow)), 0);
    QCOMPARE(CountIn(image, image.rect(), NearTo(PlotHandleNode::GainLineColour)), 0);
}

void TestPlotMarkers::fewerValuesThanAbscissae()
{
    TracePtr live = FlatTrace("Live Trace", {});
    live->getResultAmplitude()->setXList({20.0f, 200.0f, 2000.0f, 20000.0f});
    live->getResultAmplitude()->setYList({4.0f, 4.0f});
    SetRows({{0, live}}, {});
    const auto column = [this](float f) { return int(plot->GetAxis(BottomXAxis)->GetPixelsToDraw(f)); };
    QCOMPARE(CircleRows(DrawAt(column(100.0f)), column(100.0f)).size(), 1);
    // Past the last pair there is no segment to cross.
    QCOMPARE(CircleRows(DrawAt(column(1000.0f)), column(1000.0f)).size(), 0);
    // No y values at all: nothing, and no x values: nothing either.
    live->getResultAmplitude()->setYList({});
    QCOMPARE(CircleRows(DrawAt(column(100.0f)), column(100.0f)).size(), 0);
    live->getResultAmplitude()->setXList({});
    live->getResultAmplitude()->setYList({4.0f, 4.0f});
    QCOMPARE(CircleRows(DrawAt(column(100.0f)), column(100.0f)).size(), 0);
}

void TestPlotMarkers::impulseLabelCarriesTheSampleTime()
{
    plot->setObjectName("IFFT");
    UseTimeAxis();
    TracePtr live = FlatTrace("Live Trace", {});
    // A ramp so that the crossing row differs from every sample's row.
    live->getIFFT()->setXList({0.0f, 2.5f, 5.0f, 7.5f, 10.0f});
    live->getIFFT()->setYList({-15.0f, -5.0f, 5.0f, 15.0f, 15.0f});
    SetRows({{0, live}}, {});
    // 6.2 ms: inside the segment that starts at the 5 ms sample.
    const int column = int(plot->GetAxis(BottomXAxis)->GetPixelsToDraw(6.2f));
    const QImage image = DrawAt(column);
    QCOMPARE(CircleRows(image, column).size(), 1);
    SaveScreenshot("markers impulse");

    // Only the cursor line from top to floor labelled with the sample time:
    // the label right of the line at the floor matches that text, not the
    // cursor's own time.
    const auto labelled = [&](float value) {
        QPixmap base(plot->size());
        plot->DrawPlot(QPoint(column, 200), QString(), false, &base);
        QPainter painter(&base);
        PlotHandleNode().DrawVerticalLine(&painter, QPoint(column, 200), value, Top, Floor);
        painter.end();
        return base.toImage();
    };
    const QRect label(column + 2, Floor - 12, 40, 12);
    const auto sameIn = [&label](const QImage &a, const QImage &b) {
        for (int y = label.top(); y <= label.bottom(); ++y)
            for (int x = label.left(); x <= label.right(); ++x)
                if (a.pixelColor(x, y) != b.pixelColor(x, y))
                    return false;
        return true;
    };
    QVERIFY(sameIn(image, labelled(5.0f)));
    QVERIFY(!sameIn(image, labelled(plot->GetCursorFrequency(column))));
    // The region does tell the two labels apart.
    QVERIFY(!sameIn(labelled(5.0f), labelled(6.2f)));
}

void TestPlotMarkers::mouseDrawsMarkers()
{
    TracePtr live = FlatTrace("Live Trace", {{ResultAmplitude, 3}});
    SetRows({{0, live}}, {});
    const auto send = [this](QEvent::Type type, QPoint at, Qt::MouseButton button) {
        QMouseEvent event(type, at, plot->mapToGlobal(at), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button),
                          Qt::NoModifier);
        QApplication::sendEvent(plot.get(), &event);
    };
    const auto circles = [this](int column) { return CircleRows(plot->plotPixmap.toImage(), column); };
    // The viewer's plots follow the pointer with no button held.
    plot->setMouseTracking(true);
    // Moving over the plot marks the curve under the pointer's column.
    send(QEvent::MouseMove, QPoint(250, 300), Qt::NoButton);
    QVERIFY(RowsMatch(circles(250), {CrossingRow(Row(3), 250)}));
    send(QEvent::MouseMove, QPoint(320, 100), Qt::NoButton);
    QVERIFY(RowsMatch(circles(320), {CrossingRow(Row(3), 320)}));
    QCOMPARE(circles(250).size(), 0);
    // A left press marks it too; the release redraws without the cursor.
    send(QEvent::MouseButtonPress, QPoint(200, 100), Qt::LeftButton);
    QCOMPARE(circles(200).size(), 1);
    send(QEvent::MouseButtonRelease, QPoint(200, 100), Qt::LeftButton);
    QCOMPARE(CountIn(plot->plotPixmap.toImage(), plot->plotPixmap.rect(), NearTo(Yellow)), 0);
    // Outside the plot area the picture stays as it was.
    send(QEvent::MouseMove, QPoint(470, 100), Qt::NoButton);
    QCOMPARE(CountIn(plot->plotPixmap.toImage(), plot->plotPixmap.rect(), NearTo(Yellow)), 0);
    // On a plot with handles, a move drags handles instead.
    plot->channelSettingsNodeMap = {{1, {100, 189}}, {2, {300, 189}}};
    send(QEvent::MouseMove, QPoint(250, 300), Qt::NoButton);
    QCOMPARE(circles(250).size(), 0);
}

QTEST_MAIN(TestPlotMarkers)
#include "tst_plot_markers.moc"
