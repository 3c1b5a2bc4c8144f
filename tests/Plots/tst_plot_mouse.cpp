// The plot driven by the mouse and the wheel, at a fixed 500 x 400 with a
// logarithmic 20 Hz to 20 kHz bottom axis and a linear -20 to 20 dB left
// axis: what a press grabs, the press state, the release signals, each
// handle family's drag with its limits, wheel zoom and drag pan. Results are
// read from signal spies and the plot's public node maps; expected values
// are worked out here from the axis ranges and margins.
#include "Plots/QelPlot.h"
#include "Plots/QelPlotAxis.h"

#include "PlotImageChecks.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

using NodeMap = QMap<int, QPoint>;

// Margins 50, 50, 25, 45 on 500 x 400: the mouse acts on columns 50 to 450
// and rows 25 to 355, both ends included.
constexpr int AreaLeft = 50;
// Counting both ends, the area is 401 columns wide and 331 rows high. The helpers below depend on
// the difference: FreqAt divides by 401, while ColumnOf spreads the axis over 400 and the gain
// helpers use 330 rows.
constexpr int AreaRight = 450;
constexpr int AreaTop = 25;
constexpr int AreaFloor = 355;

// The left axis's value at a row, read against the viewport: rows 354 down
// to 24 span -20 to 20 dB.
double GainAt(int row)
{
    // One row is worth 40 / 330, about 0.12 dB. Row 189 gives exactly 0 dB and row 40 gives -20 +
    // 40 * 314 / 330 = 18.06 dB, which is how the limit rows in the drag tests were picked.
    return -20.0 + 40.0 * (354.0 - row) / 330.0;
}

// The frequency of a column within the plot area (401 columns wide).
double FreqAt(int column)
{
    // Column 50 reads 20 Hz, but the last column, 450, reads 20 * 1000^(400/401), about 19.66 kHz:
    // the full 20 kHz would lie one column beyond the area.
    return 20.0 * std::pow(1000.0, (column - AreaLeft) / 401.0);
}

// The bottom axis's pixel column of a frequency, truncated.
int ColumnOf(double f)
{
    // This is not the exact inverse of FreqAt, since it divides by 400 and truncates.
    // ColumnOf(1000) is int(276.5) = 276, and FreqAt(276) is about 981 Hz. Tests that go from
    // pixel to frequency and back therefore allow one column of difference.
    return int(50.0 + 400.0 * std::log10(f / 20.0) / 3.0);
}

// The left axis's pixel row of a gain, truncated.
int RowOf(double gain)
{
    // RowOf(0) is 189, the row on which the bar handles sit. Truncation moves other gains by part
    // of a row: RowOf(5) is int(147.75) = 147, and GainAt(147) is 5.09 dB rather than 5.
    return int(354.0 - 330.0 * (gain + 20.0) / 40.0);
}

// Where the plot parks a handle that must not be seen, compared exactly in the tests. It is far
// enough off the widget that no hit box tested here reaches a visible pixel: 7 px from -10 is
// still -3.
const QPoint Hidden(-10, -10);

// Bounds of one axis. In the wheel table a NaN lower bound is a marker instead of a value; see the
// first lines of wheel_data().
struct Range {
    float lower;
    float upper;
};

} // namespace

// Needed to pass node maps through QTest columns. The alias has to be used here, because the comma
// in QMap<int, QPoint> would split the macro's argument in two.
Q_DECLARE_METATYPE(NodeMap)
#ifndef KELD_TEST_METATYPE_QMOUSEEVENT
#define KELD_TEST_METATYPE_QMOUSEEVENT
Q_DECLARE_METATYPE(QMouseEvent *)
#endif
Q_DECLARE_METATYPE(Range)
Q_DECLARE_METATYPE(QVector<Range>)

class TestPlotMouse : public QObject
{
    Q_OBJECT
private slots:
    // QSignalSpy stores signal arguments as QVariants, so a pointer type carried by a signal must
    // be registered before a spy is built on it. Qt Test calls this once, ahead of the first test.
    void initTestCase() { qRegisterMetaType<QMouseEvent *>(); }
    void init();
    void cleanup();
    // Press and release.
    void plotArea_data();
    void plotArea();
    void pressStateForEveryButton_data();
    void pressStateForEveryButton();
    void hitOrder_data();
    void hitOrder();
    void bandwidthEdgesAtPress_data();
    void bandwidthEdgesAtPress();
    void edgesStayAfterARelease();
    void edgesShownAfterARelease();
    void qHandleAtPress_data();
    void qHandleAtPress();
    void gainHandleGrabbedByTheOwner();
    void objectNames_data();
    void objectNames();
    // Dragging.
    void parametricDrag_data();
    void parametricDrag();
    void bandwidthEdgeDrag_data();
    void bandwidthEdgeDrag();
    void channelSettingsDrag_data();
    void channelSettingsDrag();
    void qHandleDrag_data();
    void qHandleDrag();
    void frequencyHandleCarriesItsQHandle_data();
    void frequencyHandleCarriesItsQHandle();
    void shapingPairs_data();
    void shapingPairs();
    void moveOutsideChangesNothing();
    void linearFrequencyAxisReadsUnderThePointer();
    void strayShapingKeyMovesNothing();
    // Zoom and pan.
    void wheel_data();
    void wheel();
    void wheelOffOrOutside();
    void pan_data();
    void pan();
    void panIsRelativeToThePress();
    void logarithmicPanMovesThePlotArea();
    void noPanBeforeAPressInside();
    void signalsCarryFiniteValues();

private:
    void SendMouse(QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton);
    void Press(QPointF at, Qt::MouseButton button = Qt::LeftButton)
    {
        SendMouse(QEvent::MouseButtonPress, at, button);
    }
    // A move names no button of its own. The buttons that are down come from held, so a Move after
    // a Press is a drag and a Move without one is a hover.
    void Move(QPointF at) { SendMouse(QEvent::MouseMove, at, Qt::NoButton); }
    void Release(QPointF at, Qt::MouseButton button = Qt::LeftButton)
    {
        SendMouse(QEvent::MouseButtonRelease, at, button);
    }
    bool Wheel(QPointF at, int delta);
    void SetLinearBottom(float lower, float upper);
    // Ten parametric bands at 1 kHz-spaced columns, each one octave wide.
    void FillParametric(int band, QPoint at, float octaves = 1.0f);

    // Owns the window and, through the parent relation, the plot inside it. The plot pointer below
    // is just a view of that child and must not be deleted separately.
    std::unique_ptr<QWidget> window;
    QelPlot *plot = nullptr;
    // Buttons currently down, kept by SendMouse so that each event reports the state a real mouse
    // would have.
    Qt::MouseButtons held;
};

// Qt Test runs this before each test function and again before each data row, so a row starts from
// a new plot and no node map or press state carries over.
void TestPlotMouse::init()
{
    window.reset(new QWidget);
    window->resize(500, 400);
    plot = new QelPlot(window.get());
    plot->setObjectName("plot");
    plot->setGeometry(0, 0, 500, 400);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The expected pixels in this file are worked out for a 500 x 400 viewport. If the window
    // system gave another size, the test stops here instead of failing later with puzzling
    // numbers.
    QCOMPARE(plot->GetViewPort(), QRect(0, 0, 500, 400));
    QelPlotAxis *bottom = plot->GetAxis(BottomXAxis);
    bottom->SetAxisRange(20, 20000);
    bottom->SetScaleType(QelPlotAxis::Logarithmic);
    plot->GetAxis(LeftYAxis)->SetAxisRange(-20, 20);
    // The right axis gets a range of its own, yet the zoom and pan tests count signals for the
    // left and bottom axes alone, so a signal for this one would show up as a wrong count.
    plot->GetAxis(RightYAxis)->SetAxisRange(-180, 180);
    // Several tests end while a button is still down, parametricDrag for one, so the state has to
    // be cleared for the next row.
    held = Qt::NoButton;
}

// Deleting the window deletes the plot and with it the connections made by the test. Some of those
// lambdas hold references to locals of the test function that has just returned, so the plot must
// not live on into the next test.
void TestPlotMouse::cleanup()
{
    window.reset();
    plot = nullptr;
}

// Delivers one event synchronously, so a test can read the plot's state on the next line. The
// event lives on the stack, which is allowed because sendEvent does not take ownership.
void TestPlotMouse::SendMouse(QEvent::Type type, QPointF at, Qt::MouseButton button)
{
    // held is updated before the event is built, to follow Qt's convention: buttons() includes the
    // button being pressed but no longer the one being released. With left down, releasing right
    // still reports left, and releasing left then reports none.
    if (type == QEvent::MouseButtonPress)
        held |= button;
    if (type == QEvent::MouseButtonRelease)
        held &= ~Qt::MouseButtons(button);
    QMouseEvent event(type, at, plot->mapToGlobal(at.toPoint()), button,
                      type == QEvent::MouseButtonRelease ? held : (held | button), Qt::NoModifier);
    QApplication::sendEvent(plot, &event);
}

// Sends an angle delta alone, where 120 is one notch, and returns whether the event was accepted.
// A wheel event starts out accepted, and one the plot ignores goes on to the parent, a plain
// QWidget that ignores it too, so false means the plot let it go.
bool TestPlotMouse::Wheel(QPointF at, int delta)
{
    QWheelEvent event(at, plot->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(plot, &event);
    return event.isAccepted();
}

// The scale is switched before the range is set, so a range starting at 0 is not handed to an axis
// that is still logarithmic.
void TestPlotMouse::SetLinearBottom(float lower, float upper)
{
    QelPlotAxis *bottom = plot->GetAxis(BottomXAxis);
    bottom->SetScaleType(QelPlotAxis::Linear);
    bottom->SetAxisRange(lower, upper);
}

// Puts one band at a point and parks the other nine at Hidden, so a press near that point can meet
// no other band. Node keys run from 1 to 10 but the bandwidth list is indexed from 0: band 3 has
// its width at index 2.
void TestPlotMouse::FillParametric(int band, QPoint at, float octaves)
{
    for (int k = 1; k <= 10; ++k)
        plot->parametricNodeMap.insert(k, Hidden);
    plot->parametricNodeMap[band] = at;
    plot->bandwidthList = QVector<float>(10, 1.0f);
    plot->bandwidthList[band - 1] = octaves;
}

// ---------------------------------------------------------------- press --

void TestPlotMouse::plotArea_data()
{
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<bool>("inside");
    QTest::newRow("top-left corner") << QPointF(AreaLeft, AreaTop) << true;
    QTest::newRow("bottom-right corner") << QPointF(AreaRight, AreaFloor) << true;
    QTest::newRow("left of the area") << QPointF(AreaLeft - 1, 200) << false;
    QTest::newRow("right of the area") << QPointF(AreaRight + 1, 200) << false;
    QTest::newRow("above the area") << QPointF(200, AreaTop - 1) << false;
    QTest::newRow("below the area") << QPointF(200, AreaFloor + 1) << false;
    // Positions are rounded to whole pixels before the area is tested. 49.5 becomes 50 and is
    // inside, 450.49 becomes 450 and is inside, while 450.5 becomes 451 and is out.
    QTest::newRow("half a pixel left rounds in") << QPointF(AreaLeft - 0.5, 200) << true;
    QTest::newRow("just under half past the right") << QPointF(AreaRight + 0.49, 200) << true;
    QTest::newRow("half past the right rounds out") << QPointF(AreaRight + 0.5, 200) << false;
    QTest::newRow("half past the floor rounds out") << QPointF(200, AreaFloor + 0.5) << false;
}

// Presses, moves, turns the wheel and releases at one point, and checks that the first three act
// inside the area alone while the release answers everywhere.
void TestPlotMouse::plotArea()
{
    QFETCH(QPointF, at);
    QFETCH(bool, inside);
    QSignalSpy press(plot, &QelPlot::mousePress);
    QSignalSpy clicked(plot, &QelPlot::ClickedOnChannelView);
    QSignalSpy range(plot, &QelPlot::rangeChanged);
    // Zoom and pan are both switched on so that a move or wheel the plot acts on shows up as
    // rangeChanged. With them off, the check for an outside point would pass without proving
    // anything.
    plot->SetEnableZoom(true);
    plot->SetEnablePan(true);
    // A marker no press in the area can produce. If it is still there after the press, the plot
    // recorded nothing.
    plot->pressPos = QPoint(-1, -1);
    Press(at);
    QCOMPARE(press.count(), inside ? 1 : 0);
    QCOMPARE(plot->pressPos, inside ? at.toPoint() : QPoint(-1, -1));
    // A QRect built from two corner points contains both of them, so this is the 401 x 331 area
    // and not 400 x 330.
    QCOMPARE(plot->plotArea, QRect(QPoint(AreaLeft, AreaTop), QPoint(AreaRight, AreaFloor)));
    // Moves and wheels act only inside too.
    Move(at);
    Wheel(at, 120);
    QCOMPARE(range.isEmpty(), !inside);
    // A release answers wherever it happens.
    Release(at);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().first().toString(), QString("plot"));
}

void TestPlotMouse::pressStateForEveryButton_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("left");
    QTest::newRow("left") << int(Qt::LeftButton) << true;
    QTest::newRow("right") << int(Qt::RightButton) << false;
    QTest::newRow("middle") << int(Qt::MiddleButton) << false;
}

// A button other than the left one grabs no handle and sends no mousePress, but the press position
// and both axis ranges are recorded for it all the same. Panning starts from those records, which
// is why pan() can use the right and middle buttons.
void TestPlotMouse::pressStateForEveryButton()
{
    QFETCH(int, button);
    QFETCH(bool, left);
    FillParametric(4, QPoint(200, 150));
    // A range unlike the one from init(), so the values found in pressXRange below must have been
    // read from the axis at the press.
    plot->GetAxis(BottomXAxis)->SetAxisRange(30, 15000);
    QSignalSpy press(plot, &QelPlot::mousePress);
    QSignalSpy clicked(plot, &QelPlot::ClickedOnChannelView);
    // One column and two rows off the node: within its hit box, yet different from the node's
    // position, so pressPos is seen to hold the pointer and not the handle.
    Press(QPoint(201, 152), Qt::MouseButton(button));
    QCOMPARE(plot->activeNode, left ? 4 : 0);
    QCOMPARE(press.count(), left ? 1 : 0);
    QCOMPARE(plot->pressPos, QPoint(201, 152));
    QCOMPARE(plot->pressXRange[0], 30.0f);
    QCOMPARE(plot->pressXRange[1], 15000.0f);
    QCOMPARE(plot->pressYRange[0], -20.0f);
    QCOMPARE(plot->pressYRange[1], 20.0f);
    Release(QPoint(201, 152), Qt::MouseButton(button));
    QCOMPARE(plot->activeNode, 0);
    QCOMPARE(clicked.count(), 1);
    // A release far outside the plot still tells which plot was clicked.
    Release(QPoint(2, 2), Qt::MouseButton(button));
    QCOMPARE(clicked.count(), 2);
}

// "nodes" fills the main map of a handle family and "second" the map of the smaller handles that
// lie over it: bandwidth edges, gain squares or Q handles. An expected 0 means that nothing is
// grabbed.
void TestPlotMouse::hitOrder_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<NodeMap>("nodes");
    QTest::addColumn<NodeMap>("second");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("expected");

    const NodeMap bands = {{3, {200, 100}}, {4, {205, 100}}, {5, {300, 100}}};
    // Column 202 is 2 px from band 3 and 3 px from band 4, so both boxes contain it and the higher
    // key decides.
    QTest::newRow("overlapping bands: the higher wins") << "parametric" << bands << NodeMap() << QPoint(202, 100) << 4;
    QTest::newRow("band hit box is 7 px each way") << "parametric" << bands << NodeMap() << QPoint(307, 107) << 5;
    QTest::newRow("8 px off misses") << "parametric" << bands << NodeMap() << QPoint(308, 100) << 0;
    // The point is within 7 px of bands 3 and 4 and also 3 columns and 20 rows from edge 11. Edges
    // have to be tested first, or an edge close to its band could not be taken.
    QTest::newRow("an edge beats the band under it")
        << "parametric" << bands << NodeMap{{11, {195, 120}}, {12, {240, 120}}} << QPoint(198, 100) << 11;
    // The press is exactly 5 columns and 25 rows from edge 12, the far corner of its box, so both
    // limits count as hits. The next row goes one pixel further down and misses.
    QTest::newRow("edge hit box is 5 x 25")
        << "parametric" << NodeMap{{3, {100, 100}}} << NodeMap{{11, {60, 200}}, {12, {245, 200}}}
        << QPoint(250, 225) << 12;
    QTest::newRow("edge 26 px below misses")
        << "parametric" << NodeMap{{3, {100, 100}}} << NodeMap{{12, {245, 200}}} << QPoint(245, 226) << 0;
    const NodeMap shapingFreq = {{1, {100, 189}}, {2, {200, 189}}, {3, {300, 189}}, {4, {400, 189}}};
    // Box sizes are distances from the handle's centre to each side: 4 columns right and 161 rows
    // down is still on the bar.
    QTest::newRow("shaping bar is 4 x 200") << "shaping" << shapingFreq << NodeMap() << QPoint(204, 350) << 2;
    QTest::newRow("shaping bar 5 px off misses") << "shaping" << shapingFreq << NodeMap() << QPoint(205, 189) << 0;
    QTest::newRow("a gain square beats its bar")
        << "shaping" << shapingFreq << NodeMap{{7, {203, 150}}, {8, {197, 230}}} << QPoint(202, 150) << 7;
    // The bars at columns 100 and 103 both contain the pointer. As with the bands, the higher key
    // wins, so two corners on nearly the same frequency give the second one.
    QTest::newRow("corner bars") << "channel" << NodeMap{{1, {100, 189}}, {2, {103, 189}}} << NodeMap()
                                 << QPoint(100, 40) << 2;
    QTest::newRow("corner bar 4 px off") << "channel" << NodeMap{{1, {100, 189}}, {2, {300, 189}}} << NodeMap()
                                         << QPoint(304, 189) << 2;
    QTest::newRow("delay-integration bar is 7 x 60")
        << "delayInt" << NodeMap{{1, {100, 189}}, {9, {300, 189}}} << NodeMap() << QPoint(307, 249) << 9;
    QTest::newRow("delay-integration bar 61 px above misses")
        << "delayInt" << NodeMap{{9, {300, 189}}} << NodeMap() << QPoint(300, 128) << 0;
    // Q handles have the key of their filter plus a family offset: 14 + 9 = 23 for
    // delay-integration filter 9. The press is 20 columns and 5 rows off, inside the wide, flat
    // box.
    QTest::newRow("a Q handle beats its bar (25 x 5)")
        << "delayInt" << NodeMap{{9, {300, 189}}} << NodeMap{{23, {300, 170}}} << QPoint(320, 175) << 23;
    QTest::newRow("low-mid Q handle") << "lowMid" << NodeMap{{1, {300, 189}}} << NodeMap{{2, {300, 160}}}
                                      << QPoint(275, 160) << 2;
    QTest::newRow("all-pass bar") << "allPass" << NodeMap{{1, {100, 189}}, {3, {300, 189}}} << NodeMap()
                                  << QPoint(293, 189) << 3;
}

// Fills the maps directly, as an owner would, and presses once. The map that holds entries also
// tells the plot which kind it is, so a row fills the maps of a single family.
void TestPlotMouse::hitOrder()
{
    QFETCH(QString, family);
    QFETCH(NodeMap, nodes);
    QFETCH(NodeMap, second);
    QFETCH(QPoint, at);
    QFETCH(int, expected);
    // One width for each of the ten possible bands, so that a press that grabs a band finds the
    // width it needs to place the edges.
    plot->bandwidthList = QVector<float>(10, 1.0f);
    if (family == QLatin1String("parametric")) {
        plot->parametricNodeMap = nodes;
        plot->bandwidthNodeMap = second;
    } else if (family == QLatin1String("shaping")) {
        plot->ystrelFreqNodeMap = nodes;
        plot->ystrelGainNodeMap = second;
    } else if (family == QLatin1String("channel")) {
        plot->channelSettingsNodeMap = nodes;
    } else {
        // The three filter families share this one map for their Q handles; the offsets in the
        // keys tell the filters within a family apart from their handles.
        plot->qNodePositionMap = second;
        if (family == QLatin1String("delayInt"))
            plot->delayIntNodeMap = nodes;
        else if (family == QLatin1String("lowMid"))
            plot->lowMidNodeMap = nodes;
        else
            plot->allPassNodeMap = nodes;
    }
    Press(at);
    QCOMPARE(plot->activeNode, expected);
    Release(at);
    QCOMPARE(plot->activeNode, 0);
}

// An edge is parked when its frequency is too far outside the axis. At 20 Hz one octave puts the
// lower edge at 20 / 1.414 = 14.1 Hz, about column 29: left of the plot area, but still kept. Two
// octaves give 10 Hz, and that edge is hidden.
void TestPlotMouse::bandwidthEdgesAtPress_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<float>("octaves");
    QTest::addColumn<bool>("lowerShown");
    QTest::addColumn<bool>("upperShown");
    QTest::newRow("1 kHz, one octave") << ColumnOf(1000) << 1.0f << true << true;
    QTest::newRow("lowest column, one octave: 14.1 Hz") << AreaLeft << 1.0f << true << true;
    QTest::newRow("lowest column, two octaves: 10 Hz") << AreaLeft << 2.0f << false << true;
    QTest::newRow("15 kHz, one octave: 21.2 kHz") << ColumnOf(15000) << 1.0f << true << false;
    QTest::newRow("12 kHz, 0.1 octave") << ColumnOf(12000) << 0.1f << true << true;
}

// Half the width lies on each side of the band on the octave scale. For column 276, about 981 Hz,
// one octave puts the edges near 694 and 1388 Hz, which is about columns 255 and 295.
void TestPlotMouse::bandwidthEdgesAtPress()
{
    QFETCH(int, column);
    QFETCH(float, octaves);
    QFETCH(bool, lowerShown);
    QFETCH(bool, upperShown);
    const QPoint at(column, 150);
    FillParametric(3, at, octaves);
    Press(at);
    QCOMPARE(plot->activeNode, 3);
    QCOMPARE(plot->bandwidthBand, 3);
    QCOMPARE(plot->lastParametricNode, 3);
    // The frequency is taken from the column and not from the nominal value in the row's name,
    // because the plot too has only the node's pixel to go by.
    const double f = FreqAt(column);
    const double factor = std::pow(2.0, octaves / 2.0);
    const QPoint lower = plot->bandwidthNodeMap.value(11);
    const QPoint upper = plot->bandwidthNodeMap.value(12);
    if (lowerShown) {
        QVERIFY2(qAbs(lower.x() - ColumnOf(f / factor)) <= 1, qPrintable(QString::number(lower.x())));
        QCOMPARE(lower.y(), 150);
    } else {
        QCOMPARE(lower, Hidden);
    }
    if (upperShown) {
        QVERIFY2(qAbs(upper.x() - ColumnOf(f * factor)) <= 1, qPrintable(QString::number(upper.x())));
        QCOMPARE(upper.y(), 150);
    } else {
        QCOMPARE(upper, Hidden);
    }
}

// Follows the edge map through a series of presses: a band press fills it, a release, an edge
// press and a press on nothing leave it unchanged, and a band without a known width empties it.
void TestPlotMouse::edgesStayAfterARelease()
{
    const QPoint band(ColumnOf(1000), 150);
    FillParametric(3, band);
    Press(band);
    Release(band);
    QCOMPARE(plot->activeNode, 0);
    const NodeMap edges = plot->bandwidthNodeMap;
    QCOMPARE(edges.size(), 2);
    // The upper edge is grabbed where it was left; the band's edges are
    // not moved by grabbing one of them.
    Press(edges.value(12) + QPoint(0, 20));
    QCOMPARE(plot->activeNode, 12);
    QCOMPARE(plot->bandwidthNodeMap, edges);
    Release(edges.value(12));
    // A press on empty space grabs nothing and keeps the edges for later.
    Press(QPoint(420, 330));
    QCOMPARE(plot->activeNode, 0);
    QCOMPARE(plot->bandwidthNodeMap, edges);
    Release(QPoint(420, 330));
    Press(edges.value(11));
    QCOMPARE(plot->activeNode, 11);

    // A band the owner holds no bandwidth for gets no edges to grab.
    Release(edges.value(11));
    // Two entries cover bands 1 and 2, so band 3 has no width any more. The press must still grab
    // the band, but drop the old edges instead of leaving ones that could be taken for this
    // band's.
    plot->bandwidthList.resize(2);
    Press(band);
    QCOMPARE(plot->activeNode, 3);
    QVERIFY(plot->bandwidthNodeMap.isEmpty());
    Release(band);
}

void TestPlotMouse::edgesShownAfterARelease()
{
    // On the processor's plot the release that ends a grab does not redraw:
    // the band's edges stay on screen until a press on empty space.
    plot->setObjectName("output1_2");
    const QPoint band(ColumnOf(1000), 150);
    FillParametric(3, band);
    // Counts the clearly blue pixels in the upper edge's column, over the height of the plot area.
    // The column is looked up on each call because the map is filled by the press. More than 50 of
    // the 331 rows is taken as a visible line.
    const auto edgePixels = [this] {
        const int column = plot->bandwidthNodeMap.value(12).x();
        return CountIn(plot->plotPixmap.toImage(), QRect(QPoint(column, AreaTop), QPoint(column, AreaFloor)),
                       [](const QColor &c) { return c.blue() > 120 && c.blue() > c.red() + 40; });
    };
    QCOMPARE(edgePixels(), 0);
    Press(band);
    QVERIFY(edgePixels() > 50);
    Release(band);
    QVERIFY(edgePixels() > 50);
    // This press redraws without the edges but does not remove them from the map, which is why the
    // press further down can still grab one and bring it back on screen.
    Press(QPoint(420, 330));
    Release(QPoint(420, 330));
    QCOMPARE(edgePixels(), 0);
    // The upper edge is still where it was and a press there shows it again.
    Press(plot->bandwidthNodeMap.value(12));
    QCOMPARE(plot->activeNode, 12);
    QVERIFY(edgePixels() > 50);
}

// A filter's Q is drawn as a handle at a gain of 5 - Q: Q 5 lies on 0 dB, Q 10 at -5 dB, and a
// missing Q counts as 0 and lies at 5 dB. The keys are the filter number plus 14 for
// delay-integration, 1 for low-mid and 3 for all-pass.
void TestPlotMouse::qHandleAtPress_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("node");
    QTest::addColumn<float>("q");
    QTest::addColumn<bool>("withQ");
    QTest::addColumn<int>("qKey");
    QTest::newRow("delay-integration 2, Q 5: on the zero line") << "delayInt" << 2 << 5.0f << true << 16;
    QTest::newRow("delay-integration 14, Q 10") << "delayInt" << 14 << 10.0f << true << 28;
    QTest::newRow("delay-integration without a Q: Q 0") << "delayInt" << 3 << 0.0f << false << 17;
    QTest::newRow("low-mid") << "lowMid" << 1 << 2.0f << true << 2;
    QTest::newRow("all-pass 3") << "allPass" << 3 << 7.5f << true << 6;
}

// Pressing a filter's bar creates its Q handle, and releasing keeps the handle while clearing the
// gain held for the drag. Without that, the second press would have no Q handle to take.
void TestPlotMouse::qHandleAtPress()
{
    QFETCH(QString, family);
    QFETCH(int, node);
    QFETCH(float, q);
    QFETCH(bool, withQ);
    QFETCH(int, qKey);
    NodeMap *nodes = family == QLatin1String("delayInt") ? &plot->delayIntNodeMap
                     : family == QLatin1String("lowMid") ? &plot->lowMidNodeMap
                                                         : &plot->allPassNodeMap;
    // The filters are 25 columns apart, well over the 7 px reach of a bar, so the press can hit
    // just the intended one. Filter 14 lands on column 410, still inside the area.
    for (int k = 1; k <= node; ++k)
        nodes->insert(k, QPoint(60 + 25 * k, RowOf(0)));
    if (withQ)
        plot->qValueMap.insert(qKey, q);
    const QPoint at = nodes->value(node);
    Press(at);
    QCOMPARE(plot->activeNode, node);
    QCOMPARE(plot->activeQNode, family == QLatin1String("lowMid") ? 1 : node);
    QCOMPARE(plot->qNodeGain, 5.0f - q);
    QCOMPARE(plot->qNodePositionMap.size(), 1);
    const QPoint handle = plot->qNodePositionMap.value(qKey);
    QCOMPARE(handle.x(), at.x());
    QVERIFY2(qAbs(handle.y() - RowOf(5.0 - q)) <= 1, qPrintable(QString::number(handle.y())));
    Release(at);
    QCOMPARE(plot->qNodeGain, 0.0f);
    QCOMPARE(plot->qNodePositionMap.size(), 1);

    // The Q handle itself is grabbed by the next press, and a press on
    // nothing leaves the filter and its handle as they were.
    Press(handle + QPoint(20, 3));
    QCOMPARE(plot->activeNode, qKey);
    Release(handle);
    // Set by hand, so that the check after the next press shows that a miss leaves the active
    // filter alone rather than clearing it or choosing it again.
    plot->activeQNode = 1;
    const NodeMap before = plot->qNodePositionMap;
    Press(QPoint(440, 60));
    QCOMPARE(plot->activeNode, 0);
    QCOMPARE(plot->activeQNode, 1);
    QCOMPARE(plot->qNodePositionMap, before);
}

// During a press the plot emits GetGainHandlesActiveNode, and a connected owner may overwrite
// activeNode with a handle of its own. The signal has to come after the plot's own hit tests, or
// they would undo the owner's choice.
void TestPlotMouse::gainHandleGrabbedByTheOwner()
{
    plot->ystrelFreqNodeMap = {{1, {100, 189}}, {2, {200, 189}}, {3, {300, 189}}, {4, {400, 189}}};
    plot->ystrelGainNodeMap = {{7, {203, 150}}};
    int seen = -1;
    bool grab = true;
    // The handler refers to seen and grab in this function, so changing grab further down alters
    // its behaviour without a new connection.
    connect(plot, &QelPlot::GetGainHandlesActiveNode, this, [&](QMouseEvent *event) {
        seen = plot->activeNode;
        if (grab && event->pos().y() == 150)
            plot->activeNode = 15;
    });
    QSignalSpy freq(plot, &QelPlot::FreqChangedYstrel);
    QSignalSpy gain(plot, &QelPlot::GainChangedYstrel);
    Press(QPoint(202, 150));
    // The owner is asked after the plot's own tests and its grab wins.
    QCOMPARE(seen, 7);
    QCOMPARE(plot->activeNode, 15);
    Move(QPoint(210, RowOf(0)));
    // Key 15 is reported as band 3 with a gain and no frequency, and the plot's own gain squares
    // stay in place: moving the owner's handle is left to the owner.
    QCOMPARE(freq.count(), 0);
    QCOMPARE(gain.count(), 1);
    QCOMPARE(gain.first().at(0).toInt(), 3);
    // The pointer is on row 189, which is 0 dB. The tolerance is a little over half a row, 0.06
    // dB.
    QVERIFY(qAbs(gain.first().at(1).toFloat()) < 0.07f);
    QCOMPARE(plot->ystrelGainNodeMap.value(7), QPoint(203, 150));
    Release(QPoint(210, RowOf(0)));

    // An owner that finds nothing leaves the plot's own grab.
    grab = false;
    Press(QPoint(202, 150));
    QCOMPARE(plot->activeNode, 7);
}

// The plot's object name decides how it reacts: whether handles can be grabbed, what is redrawn at
// a press, and whether a left release sends a tab signal. Renaming a widget in a form therefore
// changes its behaviour.
void TestPlotMouse::objectNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("grabs");
    QTest::addColumn<bool>("keepsHandles");
    QTest::addColumn<int>("beamClicks");
    QTest::addColumn<int>("deviceClicks");
    QTest::newRow("any plot") << "plot" << true << false << 0 << 0;
    QTest::newRow("processor output plot") << "output1_2" << true << true << 0 << 0;
    QTest::newRow("first beam output") << "beamOutput_1" << true << true << 0 << 0;
    QTest::newRow("second beam output") << "beamOutput_2" << true << true << 0 << 0;
    QTest::newRow("headroom") << "widgetHeadRoom" << false << false << 0 << 0;
    QTest::newRow("single beam preview") << "singleBeamPlotPreview" << false << false << 1 << 0;
    QTest::newRow("dual beam preview") << "dualBeamPlotPreview" << false << false << 1 << 0;
    QTest::newRow("device overview") << "DeviceOverview" << false << false << 0 << 1;
    QTest::newRow("names are case-sensitive") << "deviceOverview" << true << false << 0 << 0;
}

void TestPlotMouse::objectNames()
{
    QFETCH(QString, name);
    QFETCH(bool, grabs);
    QFETCH(bool, keepsHandles);
    QFETCH(int, beamClicks);
    QFETCH(int, deviceClicks);
    plot->setObjectName(name);
    const QPoint band(ColumnOf(1000), 150);
    FillParametric(3, band);
    QSignalSpy changed(plot, &QelPlot::FreqGainChangedParametric);
    QSignalSpy beam(plot, &QelPlot::beamProcessingTabClicked);
    QSignalSpy device(plot, &QelPlot::deviceOverviewPlotClicked);
    QSignalSpy clicked(plot, &QelPlot::ClickedOnChannelView);

    const QImage beforePress = plot->plotPixmap.toImage();
    Press(band);
    QCOMPARE(plot->activeNode, grabs ? 3 : 0);
    // What the press leaves on screen: the band's handles and edges on the
    // processor's plots, the response-viewer picture on other plots, and no
    // redraw at all on the previews.
    const QImage afterPress = plot->plotPixmap.toImage();
    if (grabs) {
        // The expected picture comes from the plot's own DrawPlot with the kind the press should
        // have chosen, so this checks which drawing is on screen and not how it looks.
        QPixmap expected(plot->size());
        plot->DrawPlot(band, keepsHandles ? QString("PARAMETRIC") : QString("MeasurementViewer"), true,
                       &expected);
        QCOMPARE(afterPress, expected.toImage());
    } else {
        QCOMPARE(afterPress, beforePress);
    }

    Move(band + QPoint(10, 10));
    QCOMPARE(changed.count(), grabs ? 1 : 0);
    // Right releases never switch tabs; left ones on the previews do.
    Release(band, Qt::RightButton);
    QCOMPARE(beam.count(), 0);
    QCOMPARE(device.count(), 0);
    Release(band);
    QCOMPARE(beam.count(), beamClicks);
    QCOMPARE(device.count(), deviceClicks);
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(clicked.last().first().toString(), name);
}

// ----------------------------------------------------------------- drag --

void TestPlotMouse::parametricDrag_data()
{
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("middle") << QPoint(300, 200) << true;
    QTest::newRow("18.06 dB") << QPoint(300, 40) << true;
    QTest::newRow("18.18 dB is past 18.1") << QPoint(300, 39) << false;
    QTest::newRow("-18.06 dB") << QPoint(300, 338) << true;
    QTest::newRow("-18.18 dB is past -18.1") << QPoint(300, 339) << false;
    QTest::newRow("the axis's lower bound") << QPoint(AreaLeft, 200) << true;
    QTest::newRow("the last column") << QPoint(AreaRight, 200) << true;
}

// The band jumps to the pointer in one move. A position beyond the limit is refused as a whole:
// the node keeps its old column too, and no signal is sent.
void TestPlotMouse::parametricDrag()
{
    QFETCH(QPoint, to);
    QFETCH(bool, accepted);
    const QPoint band(ColumnOf(1000), 150);
    FillParametric(3, band);
    Press(band);
    QSignalSpy changed(plot, &QelPlot::FreqGainChangedParametric);
    Move(to);
    QCOMPARE(changed.count(), accepted ? 1 : 0);
    QCOMPARE(plot->parametricNodeMap.value(3), accepted ? to : band);
    if (accepted) {
        QCOMPARE(changed.first().at(0).toInt(), 3);
        QVERIFY(qAbs(changed.first().at(1).toFloat() / FreqAt(to.x()) - 1.0) < 1e-4);
        QVERIFY(qAbs(changed.first().at(2).toFloat() - GainAt(to.y())) < 1e-4);
    }
    // The edges follow the pointer's column on every move of the band.
    QVERIFY(qAbs(plot->bandwidthNodeMap.value(12).x() - ColumnOf(FreqAt(to.x()) * std::sqrt(2.0))) <= 1
            || plot->bandwidthNodeMap.value(12) == Hidden);
    // This holds for all rows because the lower edge is never parked here: even on the first
    // column it is at 14.1 Hz, which is still kept.
    QCOMPARE(plot->bandwidthNodeMap.value(11).y(), to.y());
}

void TestPlotMouse::bandwidthEdgeDrag_data()
{
    QTest::addColumn<int>("edge");
    QTest::addColumn<int>("centreColumn");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<bool>("lowerHidden");
    QTest::addColumn<bool>("upperHidden");
    // An edge that is d columns from the centre means a width of 2 * d / 40.2 octaves, as the
    // other edge mirrors it. 40 columns give 1.99 octaves and pass, 41 give 2.04 and are refused;
    // 3 columns give 0.15 and pass, 1 gives 0.05 and is refused.
    const int c = ColumnOf(1000);
    // 401 columns span 3 decades: one octave is about 40.2 columns.
    QTest::newRow("upper edge to 1.5 octaves") << 12 << c << c + 30 << true << false << false;
    QTest::newRow("upper edge to 0.1 octave") << 12 << c << c + 3 << true << false << false;
    QTest::newRow("upper edge under 0.1 octave") << 12 << c << c + 1 << false << false << false;
    QTest::newRow("upper edge at 2 octaves") << 12 << c << c + 40 << true << false << false;
    QTest::newRow("upper edge over 2 octaves") << 12 << c << c + 41 << false << false << false;
    QTest::newRow("upper edge left of the centre") << 12 << c << c - 10 << false << false << false;
    QTest::newRow("lower edge to 1.5 octaves") << 11 << c << c - 30 << true << false << false;
    QTest::newRow("lower edge over 2 octaves") << 11 << c << c - 41 << false << false << false;
    // The centre is column 433, so dragging the lower edge to 413 puts the upper one on 453, about
    // 20.7 kHz, and it is parked.
    QTest::newRow("lower edge mirror past 20 kHz") << 11 << ColumnOf(15000) << ColumnOf(15000) - 20 << true
                                                   << false << true;
    // The mirror of column 100 about 60 is column 20, which reads about 11.9 Hz. The width of 1.99
    // octaves is allowed, so the move counts and just the lower edge is parked.
    QTest::newRow("upper edge mirror under 12 Hz") << 12 << 60 << 100 << true << true << false;
}

// Drags one edge and checks both. The width signal goes out on every move, refused ones included,
// because the owner is the one to judge it; the plot moves its own edges only when the width is
// within the limits.
void TestPlotMouse::bandwidthEdgeDrag()
{
    QFETCH(int, edge);
    QFETCH(int, centreColumn);
    QFETCH(int, to);
    QFETCH(bool, moved);
    QFETCH(bool, lowerHidden);
    QFETCH(bool, upperHidden);
    const QPoint band(centreColumn, 150);
    // Half an octave puts the edges about 10 columns from the centre: clear of the band's 7 px box
    // and far enough apart that their own 5 px boxes do not overlap.
    FillParametric(3, band, 0.5f);
    Press(band);
    Release(band);
    const NodeMap edges = plot->bandwidthNodeMap;
    const QPoint grip = edges.value(edge) + QPoint(0, 10);
    Press(grip);
    QCOMPARE(plot->activeNode, edge);
    QSignalSpy bw(plot, &QelPlot::ChangeBWParm);
    QSignalSpy changed(plot, &QelPlot::FreqGainChangedParametric);
    Move(QPoint(to, 300));
    // Reflects the pointer about the centre column: centre 276 with the pointer on 306 gives 246.
    // The signal carries the upper edge's frequency even when the lower one is dragged, so this is
    // the column it must match in that case.
    const int mirror = 2 * centreColumn - to;
    const int upperColumn = edge == 12 ? to : mirror;
    const int lowerColumn = edge == 12 ? mirror : to;
    // Sent on every edge move, with the upper edge's frequency.
    QCOMPARE(bw.count(), 1);
    QCOMPARE(bw.first().at(0).toInt(), 3);
    QVERIFY2(qAbs(bw.first().at(1).toFloat() / FreqAt(upperColumn) - 1.0) < 1e-4,
             qPrintable(QString::number(bw.first().at(1).toFloat())));
    QCOMPARE(changed.count(), 0);
    if (!moved) {
        QCOMPARE(plot->bandwidthNodeMap, edges);
        return;
    }
    // The edges keep their own row and are placed symmetrically.
    const int row = edges.value(edge).y();
    QCOMPARE(plot->bandwidthNodeMap.value(12), upperHidden ? Hidden : QPoint(upperColumn, row));
    QCOMPARE(plot->bandwidthNodeMap.value(11), lowerHidden ? Hidden : QPoint(lowerColumn, row));
}

void TestPlotMouse::channelSettingsDrag_data()
{
    QTest::addColumn<int>("corner");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("high-pass to the lowest column") << 1 << AreaLeft << true;
    QTest::newRow("high-pass to 5 kHz") << 1 << ColumnOf(5000) << true;
    QTest::newRow("low-pass to 32.4 Hz") << 2 << 78 << true;
    QTest::newRow("low-pass to 31.8 Hz") << 2 << 77 << false;
    QTest::newRow("low-pass to 10 kHz") << 2 << ColumnOf(10000) << true;
}

// Each corner moves alone and may pass the other: the high-pass goes to column 369 although the
// low-pass stands on 350, and the low-pass to 78 although the high-pass stands on 150.
void TestPlotMouse::channelSettingsDrag()
{
    QFETCH(int, corner);
    QFETCH(int, to);
    QFETCH(bool, accepted);
    const int y0 = RowOf(0);
    plot->channelSettingsNodeMap = {{1, {150, y0}}, {2, {350, y0}}};
    const NodeMap before = plot->channelSettingsNodeMap;
    // Grabs the bar 100 rows below the 0 dB line, so that a corner that followed the pointer's row
    // would be noticed.
    Press(before.value(corner) + QPoint(2, 100));
    QCOMPARE(plot->activeNode, corner);
    QSignalSpy high(plot, &QelPlot::HighFreqChangedChannelSettings);
    QSignalSpy low(plot, &QelPlot::LowFreqChangedChannelSettings);
    Move(QPoint(to, 60));
    QSignalSpy &spy = corner == 1 ? high : low;
    QCOMPARE(spy.count(), accepted ? 1 : 0);
    QCOMPARE((corner == 1 ? low : high).count(), 0);
    // The corner stays on the 0 dB row wherever the pointer is.
    QCOMPARE(plot->channelSettingsNodeMap.value(corner), accepted ? QPoint(to, y0) : before.value(corner));
    if (accepted)
        QVERIFY(qAbs(spy.first().first().toFloat() / FreqAt(to) - 1.0) < 1e-4);
}

void TestPlotMouse::qHandleDrag_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("accepted");
    for (const char *family : {"allPass", "delayInt", "lowMid"}) {
        QTest::addRow("%s at 0 dB: Q 5", family) << family << RowOf(0) << true;
        QTest::addRow("%s at 4.97 dB", family) << family << 148 << true;
        QTest::addRow("%s at 5.09 dB", family) << family << 147 << false;
        QTest::addRow("%s at -5.21 dB", family) << family << 232 << true;
        QTest::addRow("%s at -5.33 dB", family) << family << 233 << false;
    }
}

// The Q handle is taken with a second press, since it exists only after its filter's bar has been
// pressed once. Filter and offset differ by family, but the checks afterwards are the same.
void TestPlotMouse::qHandleDrag()
{
    QFETCH(QString, family);
    QFETCH(int, row);
    QFETCH(bool, accepted);
    const int y0 = RowOf(0);
    int offset = 3;
    int filter = 2;
    if (family == QLatin1String("delayInt")) {
        offset = 14;
        filter = 9;
        for (int k = 1; k <= 14; ++k)
            plot->delayIntNodeMap.insert(k, QPoint(60 + 25 * k, y0));
    } else if (family == QLatin1String("lowMid")) {
        offset = 1;
        filter = 1;
        plot->lowMidNodeMap.insert(1, QPoint(285, y0));
    } else {
        for (int k = 1; k <= 3; ++k)
            plot->allPassNodeMap.insert(k, QPoint(60 + 25 * k + 200, y0));
    }
    NodeMap &nodes = family == QLatin1String("delayInt") ? plot->delayIntNodeMap
                     : family == QLatin1String("lowMid") ? plot->lowMidNodeMap
                                                         : plot->allPassNodeMap;
    // Q 8 puts the handle at -3 dB, row 213. That is just 24 rows below the bar's centre and so
    // within the bar's reach, which means the second press also shows that the handle is
    // preferred.
    plot->qValueMap.insert(offset + filter, 8.0f);
    Press(nodes.value(filter));
    Release(nodes.value(filter));
    const QPoint handle = plot->qNodePositionMap.value(offset + filter);
    Press(handle);
    QCOMPARE(plot->activeNode, offset + filter);

    QSignalSpy allPass(plot, &QelPlot::ChangeQnodeAllPass);
    QSignalSpy delayInt(plot, &QelPlot::ChangeQnodeDelayInt);
    QSignalSpy lowMid(plot, &QelPlot::ChangeQnodeLowMid);
    QSignalSpy freq(plot, &QelPlot::FreqChangedAllPass);
    // The 30 columns sideways must have no effect: a Q handle changes Q and never the frequency.
    Move(QPoint(handle.x() + 30, row));
    QSignalSpy &spy = family == QLatin1String("delayInt") ? delayInt
                      : family == QLatin1String("lowMid") ? lowMid
                                                          : allPass;
    QCOMPARE(allPass.count() + delayInt.count() + lowMid.count(), accepted ? 1 : 0);
    QCOMPARE(freq.count(), 0);
    if (!accepted) {
        QCOMPARE(plot->qNodePositionMap.value(offset + filter), handle);
        return;
    }
    QCOMPARE(spy.count(), 1);
    const double q = 5.0 - GainAt(row);
    QVERIFY(q > 0.0 && q < 10.25);
    QVERIFY(qAbs(spy.first().at(0).toFloat() - q) < 1e-4);
    // The low-mid signal has no filter number to check, as that family has a single filter here.
    if (family != QLatin1String("lowMid"))
        QCOMPARE(spy.first().at(1).toInt(), filter);
    QCOMPARE(plot->activeQNode, filter);
    // The handle stays on its filter's column and moves to the pointer's row.
    QCOMPARE(plot->qNodePositionMap.size(), 1);
    const QPoint moved = plot->qNodePositionMap.value(offset + filter);
    QCOMPARE(moved.x(), nodes.value(filter).x());
    QVERIFY(qAbs(moved.y() - row) <= 1);
}

void TestPlotMouse::frequencyHandleCarriesItsQHandle_data()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("all-pass") << "allPass";
    QTest::newRow("delay-integration") << "delayInt";
    QTest::newRow("low-mid") << "lowMid";
}

// Dragging a filter along the frequency axis must take its Q handle with it, in the new column but
// on the old row, because the Q has not changed. Otherwise the handle would be left behind on the
// screen and in the hit tests.
void TestPlotMouse::frequencyHandleCarriesItsQHandle()
{
    QFETCH(QString, family);
    const int y0 = RowOf(0);
    NodeMap &nodes = family == QLatin1String("delayInt") ? plot->delayIntNodeMap
                     : family == QLatin1String("lowMid") ? plot->lowMidNodeMap
                                                         : plot->allPassNodeMap;
    const int offset = family == QLatin1String("delayInt") ? 14 : family == QLatin1String("lowMid") ? 1 : 3;
    nodes.insert(1, QPoint(200, y0));
    plot->qValueMap.insert(offset + 1, 2.0f);
    QSignalSpy allPass(plot, &QelPlot::FreqChangedAllPass);
    QSignalSpy delayInt(plot, &QelPlot::FreqChangedDelayInt);
    QSignalSpy lowMid(plot, &QelPlot::FreqChangedLowMid);
    Press(QPoint(203, y0 + 40));
    QCOMPARE(plot->activeNode, 1);
    const int qRow = plot->qNodePositionMap.value(offset + 1).y();
    // No frequency limit: the handle follows to the first column, on 0 dB.
    Move(QPoint(AreaLeft, 300));
    QCOMPARE(allPass.count() + delayInt.count() + lowMid.count(), 1);
    QSignalSpy &spy = family == QLatin1String("delayInt") ? delayInt
                      : family == QLatin1String("lowMid") ? lowMid
                                                          : allPass;
    QCOMPARE(spy.count(), 1);
    QVERIFY(qAbs(spy.first().at(0).toFloat() - 20.0f) < 1e-3f);
    QCOMPARE(nodes.value(1), QPoint(AreaLeft, y0));
    QCOMPARE(plot->qNodePositionMap.value(offset + 1), QPoint(AreaLeft, qRow));
}

void TestPlotMouse::shapingPairs_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("frequencyNode");
    QTest::addColumn<int>("band");
    // Each row holds a gain node, its frequency node and the band its gain belongs to. Frequency
    // node k separates bands k and k + 1 and has a gain node for each; which of the two comes
    // first alternates, so node 7 is band 3 and node 8 is band 2.
    const int pairs[][3] = {{5, 1, 1}, {6, 1, 2}, {7, 2, 3}, {8, 2, 2}, {9, 3, 3}, {10, 3, 4}, {11, 4, 5}, {12, 4, 4}};
    for (const auto &pair : pairs)
        QTest::addRow("gain node %d", pair[0]) << pair[0] << pair[1] << pair[2];
    // Band 0 stands for a frequency node, whose drag must send no gain.
    for (int k = 1; k <= 4; ++k)
        QTest::addRow("frequency node %d", k) << k << k << 0;
}

void TestPlotMouse::shapingPairs()
{
    QFETCH(int, node);
    QFETCH(int, frequencyNode);
    QFETCH(int, band);
    const int y0 = RowOf(0);
    for (int k = 1; k <= 4; ++k)
        plot->ystrelFreqNodeMap.insert(k, QPoint(80 * k, y0));
    // (k - 3) / 2 in whole numbers gives the frequency node: 5 and 6 give 1, 11 and 12 give 4.
    // Both squares of a pair share the bar's column, with odd keys on row 100 and even ones on row
    // 280.
    for (int k = 5; k <= 12; ++k)
        plot->ystrelGainNodeMap.insert(k, QPoint(80 * ((k - 3) / 2), k % 2 ? 100 : 280));
    const NodeMap gains = plot->ystrelGainNodeMap;
    // A gain square lies on its bar and would win the press, so a frequency node is grabbed 120
    // rows down, at row 309, past the square on row 280.
    const QPoint start = node >= 5 ? gains.value(node) : plot->ystrelFreqNodeMap.value(node) + QPoint(0, 120);
    Press(start);
    QCOMPARE(plot->activeNode, node);
    QSignalSpy freq(plot, &QelPlot::FreqChangedYstrel);
    QSignalSpy gain(plot, &QelPlot::GainChangedYstrel);
    // Two separate spies cannot show which signal came first, so this list notes it: 1 for
    // frequency and 2 for gain. The frequency must be sent before the gain.
    QVector<int> order;
    connect(plot, &QelPlot::FreqChangedYstrel, this, [&order] { order << 1; });
    connect(plot, &QelPlot::GainChangedYstrel, this, [&order] { order << 2; });
    const QPoint to(start.x() + 17, 60);
    Move(to);
    // No limits in the plot: the owner limits the values.
    QCOMPARE(freq.count(), 1);
    QCOMPARE(freq.first().at(0).toInt(), frequencyNode);
    QVERIFY(qAbs(freq.first().at(1).toFloat() / FreqAt(to.x()) - 1.0) < 1e-4);
    QCOMPARE(plot->ystrelFreqNodeMap.value(frequencyNode), QPoint(to.x(), y0));
    if (band == 0) {
        QCOMPARE(gain.count(), 0);
        // Dragging the bar alone leaves the gain squares in their old column; the plot does not
        // carry them along.
        QCOMPARE(plot->ystrelGainNodeMap, gains);
        return;
    }
    QCOMPARE(gain.count(), 1);
    QCOMPARE(order, (QVector<int>{1, 2}));
    QCOMPARE(gain.first().at(0).toInt(), band);
    QVERIFY(qAbs(gain.first().at(1).toFloat() - GainAt(to.y())) < 1e-4);
    QCOMPARE(plot->ystrelGainNodeMap.value(node), to);
}

// The drag is suspended and not ended: the grab is still active after the moves outside. Pan is
// switched on as well, so that a range change would also be caught.
void TestPlotMouse::moveOutsideChangesNothing()
{
    const QPoint band(ColumnOf(1000), 150);
    FillParametric(3, band);
    plot->SetEnablePan(true);
    Press(band);
    const NodeMap nodes = plot->parametricNodeMap;
    const NodeMap edges = plot->bandwidthNodeMap;
    QSignalSpy changed(plot, &QelPlot::FreqGainChangedParametric);
    QSignalSpy range(plot, &QelPlot::rangeChanged);
    for (const QPoint &at : {QPoint(AreaRight + 1, 150), QPoint(200, AreaTop - 1), QPoint(200, 399)})
        Move(at);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(range.count(), 0);
    QCOMPARE(plot->parametricNodeMap, nodes);
    QCOMPARE(plot->bandwidthNodeMap, edges);
    QCOMPARE(plot->activeNode, 3);
}

// On a linear scale the pointer is read over 400 columns from column 50, the same span used for
// drawing, so (250 - 50) / 400 of 100 gives 50, and drawing 50 leads back to column 250 exactly.
void TestPlotMouse::linearFrequencyAxisReadsUnderThePointer()
{
    // The value drawn at the pointer's column is the one sent: column 250
    // is the middle of a 0..100 axis.
    SetLinearBottom(0, 100);
    const int y0 = RowOf(0);
    plot->channelSettingsNodeMap = {{1, {150, y0}}, {2, {350, y0}}};
    Press(QPoint(150, 100));
    QSignalSpy high(plot, &QelPlot::HighFreqChangedChannelSettings);
    Move(QPoint(250, 100));
    QCOMPARE(high.count(), 1);
    QVERIFY2(qAbs(high.first().first().toFloat() - 50.0f) < 1e-3f,
             qPrintable(QString::number(high.first().first().toFloat())));
    QCOMPARE(plot->GetAxis(BottomXAxis)->GetPixelsToDraw(high.first().first().toFloat()), 250.0f);
}

// Comparing the whole map also catches an entry added by accident: looking up a missing key with
// QMap's operator[] inserts it.
void TestPlotMouse::strayShapingKeyMovesNothing()
{
    // An owner that grabs a key outside the shaping handles' keys gets no
    // signal, and the maps keep their entries (and with them the plot kind).
    plot->ystrelFreqNodeMap = {{1, {100, 189}}, {2, {200, 189}}, {3, {300, 189}}, {4, {400, 189}}};
    const NodeMap before = plot->ystrelFreqNodeMap;
    connect(plot, &QelPlot::GetGainHandlesActiveNode, this, [this] { plot->activeNode = 20; });
    QSignalSpy freq(plot, &QelPlot::FreqChangedYstrel);
    QSignalSpy gain(plot, &QelPlot::GainChangedYstrel);
    Press(QPoint(250, 100));
    QCOMPARE(plot->activeNode, 20);
    Move(QPoint(260, 120));
    QCOMPARE(freq.count() + gain.count(), 0);
    QCOMPARE(plot->ystrelFreqNodeMap, before);
}

// ------------------------------------------------------------ zoom, pan --

void TestPlotMouse::wheel_data()
{
    QTest::addColumn<bool>("leftLog");
    QTest::addColumn<Range>("left");
    QTest::addColumn<bool>("bottomLog");
    QTest::addColumn<Range>("bottom");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("delta");
    QTest::addColumn<QVector<Range>>("expected"); // left then bottom; NaN lower = not emitted

    // A NaN lower bound sends wheel() down another path for the left axis, chosen by the upper
    // bound: 0 means the bounds are worked out there, 1 means that no left signal is expected.
    const float none = std::numeric_limits<float>::quiet_NaN();
    // Column 283 of the viewport reads 20 x 1000^(283/500) Hz.
    const float v = float(20.0 * std::pow(1000.0, 283.0 / 500.0));
    // Scales the distance to the pointer's value on the logarithmic scale, so that value itself
    // stays put. One notch, factor 0.85, turns 20 Hz to 20 kHz into roughly 36 Hz to 12.8 kHz.
    const auto logZoom = [](double bound, double value, double factor) {
        return float(std::pow(bound / value, factor) * value);
    };
    // Row 189 is the middle of a linear left axis, 45 dB. The lower bound becomes 45 - 45 * 0.85 =
    // 6.75 and the upper one 83.25, both rounded to one decimal before they are sent.
    QTest::newRow("one notch, linear 0..90 at 45 dB")
        << false << Range{0, 90} << true << Range{20, 20000} << QPoint(283, 189) << 120
        << QVector<Range>{{6.8f, 83.3f}, {logZoom(20, v, 0.85), logZoom(20000, v, 0.85)}};
    QTest::newRow("two notches")
        << false << Range{0, 90} << true << Range{20, 20000} << QPoint(283, 189) << 240
        << QVector<Range>{{12.5f, 77.5f}, {logZoom(20, v, 0.7225), logZoom(20000, v, 0.7225)}};
    QTest::newRow("one notch back")
        << false << Range{0, 90} << true << Range{20, 20000} << QPoint(283, 189) << -120
        << QVector<Range>{{-7.9f, 97.9f}, {logZoom(20, v, 1 / 0.85), logZoom(20000, v, 1 / 0.85)}};
    // Notches are counted in whole steps, and 60 / 120 is 0, so the factor is 1. The left axis is
    // still sent, rounded: 0.04 becomes 0.0 and 90.06 becomes 90.1.
    QTest::newRow("half a notch: factor 1, left bounds rounded")
        << false << Range{0.04f, 90.06f} << true << Range{20, 20000} << QPoint(283, 189) << 60
        << QVector<Range>{{0.0f, 90.1f}, {20, 20000}};
    // A linear bottom axis ignores the pointer and divides both bounds by 1.1, which shifts the
    // range towards 0 as well as narrowing it: 100 to 200 becomes 90.9 to 181.8. The sign of the
    // delta alone decides between dividing and multiplying.
    QTest::newRow("linear bottom zooms about 0 by 1.1")
        << false << Range{0, 90} << false << Range{100, 200} << QPoint(400, 189) << 120
        << QVector<Range>{{6.8f, 83.3f}, {100 / 1.1f, 200 / 1.1f}};
    QTest::newRow("linear bottom, whatever the notches")
        << false << Range{0, 90} << false << Range{100, 200} << QPoint(60, 189) << 360
        << QVector<Range>{{17.4f, 72.6f}, {100 / 1.1f, 200 / 1.1f}};
    QTest::newRow("linear bottom, half a notch still zooms in")
        << false << Range{0, 90} << false << Range{100, 200} << QPoint(60, 189) << 60
        << QVector<Range>{{0, 90}, {100 / 1.1f, 200 / 1.1f}};
    QTest::newRow("linear bottom backwards")
        << false << Range{0, 90} << false << Range{100, 200} << QPoint(60, 189) << -60
        << QVector<Range>{{0, 90}, {110, 220}};
    QTest::newRow("logarithmic left axis")
        << true << Range{1, 100} << false << Range{100, 200} << QPoint(60, 189) << 120
        << QVector<Range>{{none, 0}, {100 / 1.1f, 200 / 1.1f}};
    QTest::newRow("logarithmic left axis of negative values")
        << true << Range{-100, -1} << false << Range{100, 200} << QPoint(60, 189) << 120
        << QVector<Range>{{none, 0}, {100 / 1.1f, 200 / 1.1f}};
    // A range with bounds of opposite sign has no logarithm ratio to scale, so the left axis sends
    // nothing and the bottom axis is still zoomed.
    QTest::newRow("logarithmic left axis over zero: not zoomed")
        << true << Range{-10, 100} << false << Range{100, 200} << QPoint(60, 189) << 120
        << QVector<Range>{{none, 1}, {100 / 1.1f, 200 / 1.1f}};
}

void TestPlotMouse::wheel()
{
    QFETCH(bool, leftLog);
    QFETCH(Range, left);
    QFETCH(bool, bottomLog);
    QFETCH(Range, bottom);
    QFETCH(QPoint, at);
    QFETCH(int, delta);
    QFETCH(QVector<Range>, expected);
    QelPlotAxis *leftAxis = plot->GetAxis(LeftYAxis);
    // Set before the scale so that the axis becomes logarithmic with this range, and once more
    // afterwards for the ranges that straddle zero.
    leftAxis->SetAxisRange(left.lower, left.upper);
    leftAxis->SetScaleType(leftLog ? QelPlotAxis::Logarithmic : QelPlotAxis::Linear);
    // A range set after the scale may straddle zero on a logarithmic axis.
    leftAxis->SetAxisRange(left.lower, left.upper);
    QelPlotAxis *bottomAxis = plot->GetAxis(BottomXAxis);
    bottomAxis->SetScaleType(bottomLog ? QelPlotAxis::Logarithmic : QelPlotAxis::Linear);
    bottomAxis->SetAxisRange(bottom.lower, bottom.upper);
    plot->SetEnableZoom(true);
    QSignalSpy range(plot, &QelPlot::rangeChanged);
    Wheel(at, delta);

    QVector<Range> want;
    QVector<int> axes;
    if (std::isnan(expected[0].lower)) {
        if (expected[0].upper == 0) {
            // Worked out here for the logarithmic left axis: the value at
            // the pointer's row of the viewport, zoomed by the notches.
            const double lo = left.lower;
            const double hi = left.upper;
            // For 1 to 100 and row 189 the exponent is 210 / 400 = 0.525 and the value about 11.2.
            // One notch then gives 1.4 to 72.0. With two negative bounds hi / lo is still
            // positive, so the same formula serves.
            const double value = lo * std::pow(hi / lo, (399.0 - at.y()) / 400.0);
            const double factor = std::pow(0.85, delta / 120);
            const auto round = [](double x) { return float(std::floor(x * 10.0 + 0.5) / 10.0); };
            want << Range{round(std::pow(lo / value, factor) * value), round(std::pow(hi / value, factor) * value)};
            axes << LeftYAxis;
        }
    } else {
        want << expected[0];
        axes << LeftYAxis;
    }
    want << expected[1];
    axes << BottomXAxis;
    // The count is checked before the loop, which indexes the spy by the expected list; it also
    // proves that an axis marked as not zoomed stayed silent.
    QCOMPARE(range.count(), want.size());
    for (int i = 0; i < want.size(); ++i) {
        const QList<QVariant> &args = range.at(i);
        QCOMPARE(args.at(0).value<PlotAxes>(), PlotAxes(axes[i]));
        QCOMPARE(args.at(3).value<MouseEvent>(), MouseWheelZoom);
        const float lower = args.at(1).toFloat();
        const float upper = args.at(2).toFloat();
        // The left bounds are rounded to one decimal, so they may be off by half a step, 0.05. The
        // bottom bounds are not rounded and are compared relative to the upper bound.
        const float tolerance = axes[i] == LeftYAxis ? 0.051f : 1e-4f * qAbs(want[i].upper);
        QVERIFY2(qAbs(lower - want[i].lower) <= tolerance && qAbs(upper - want[i].upper) <= tolerance,
                 qPrintable(QString("axis %1: %2..%3, expected %4..%5")
                                .arg(axes[i]).arg(lower).arg(upper).arg(want[i].lower).arg(want[i].upper)));
    }
}

// The signal count is cumulative. It goes from 0 to 2 when both axes are zoomed, to 3 with the
// left axis hidden, and stays there once both are.
void TestPlotMouse::wheelOffOrOutside()
{
    // The base class ignores what it is handed; outside the plot area the
    // plot keeps the event to itself.
    QSignalSpy range(plot, &QelPlot::rangeChanged);
    QVERIFY(!Wheel(QPoint(200, 200), 120));
    QCOMPARE(range.count(), 0);

    plot->SetEnableZoom(true);
    QVERIFY(Wheel(QPoint(20, 200), 120));
    QCOMPARE(range.count(), 0);

    Wheel(QPoint(200, 200), 120);
    QCOMPARE(range.count(), 2);
    // An axis that is hidden is not zoomed.
    plot->GetAxis(LeftYAxis)->setIsAxisVisible(false);
    Wheel(QPoint(200, 200), 120);
    QCOMPARE(range.count(), 3);
    QCOMPARE(range.last().at(0).value<PlotAxes>(), BottomXAxis);
    plot->GetAxis(BottomXAxis)->setIsAxisVisible(false);
    Wheel(QPoint(200, 200), 120);
    QCOMPARE(range.count(), 3);
}

void TestPlotMouse::pan_data()
{
    QTest::addColumn<bool>("leftLog");
    QTest::addColumn<bool>("bottomLog");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("button");
    QTest::addColumn<Range>("left");
    QTest::addColumn<Range>("bottom");
    // Linear bottom 0..100 over 400 columns; left -20..20 over 330 rows.
    QTest::newRow("linear: right by 40 px, down by 33 px")
        << false << false << QPoint(200, 100) << QPoint(240, 133) << int(Qt::LeftButton) << Range{-16, 24}
        << Range{-10, 90};
    QTest::newRow("linear: left and up, right button")
        << false << false << QPoint(200, 100) << QPoint(160, 67) << int(Qt::RightButton) << Range{-24, 16}
        << Range{10, 110};
    // As with the wheel, a logarithmic axis is read over the 500 columns of the viewport. 100
    // columns are a ratio of 1000^-0.2, about 0.25, and both bounds are multiplied by it.
    const float ratio = float(std::pow(1000.0, -100.0 / 500.0));
    QTest::newRow("logarithmic bottom: right by 100 px")
        << false << true << QPoint(150, 200) << QPoint(250, 200) << int(Qt::MiddleButton) << Range{-20, 20}
        << Range{20 * ratio, 20000 * ratio};
    // A logarithmic left axis 1..100 over the viewport's 400 rows: 40 rows
    // down is a ratio of 100^0.1.
    const float up = float(std::pow(100.0, 0.1));
    QTest::newRow("logarithmic left: down by 40 px")
        << true << false << QPoint(200, 100) << QPoint(200, 140) << int(Qt::LeftButton) << Range{up, 100 * up}
        << Range{0, 100};
}

// One drag step sends two signals, left first and then bottom, even when the pointer moved along
// one direction only; the bounds of the other axis are then sent unchanged.
void TestPlotMouse::pan()
{
    QFETCH(bool, leftLog);
    QFETCH(bool, bottomLog);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, button);
    QFETCH(Range, left);
    QFETCH(Range, bottom);
    if (!bottomLog)
        SetLinearBottom(0, 100);
    if (leftLog) {
        // The range is made positive first, because the -20 to 20 set by init() straddles zero and
        // does not suit a logarithmic scale.
        plot->GetAxis(LeftYAxis)->SetAxisRange(1, 100);
        plot->GetAxis(LeftYAxis)->SetScaleType(QelPlotAxis::Logarithmic);
    }
    plot->SetEnablePan(true);
    Press(from, Qt::MouseButton(button));
    QSignalSpy range(plot, &QelPlot::rangeChanged);
    Move(to);
    QCOMPARE(range.count(), 2);
    QCOMPARE(range.at(0).at(0).value<PlotAxes>(), LeftYAxis);
    QCOMPARE(range.at(1).at(0).value<PlotAxes>(), BottomXAxis);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(range.at(i).at(3).value<MouseEvent>(), MouseDragPan);
        const Range want = i == 0 ? left : bottom;
        const float lower = range.at(i).at(1).toFloat();
        const float upper = range.at(i).at(2).toFloat();
        const float tolerance = 1e-4f * std::max(1.0f, qAbs(want.upper));
        QVERIFY2(qAbs(lower - want.lower) <= tolerance && qAbs(upper - want.upper) <= tolerance,
                 qPrintable(QString("%1..%2, expected %3..%4").arg(lower).arg(upper).arg(want.lower).arg(want.upper)));
    }
    QCOMPARE(plot->dragPos, to);
    // The last step: a value difference on a linear axis, a ratio on a
    // logarithmic one.
    QVERIFY(qAbs(plot->panShiftY - (leftLog ? left.lower : left.lower + 20.0f)) < 1e-4f);
    // Without pan the same drag emits nothing.
    plot->SetEnablePan(false);
    Move(from);
    QCOMPARE(range.count(), 2);
}

void TestPlotMouse::panIsRelativeToThePress()
{
    SetLinearBottom(0, 100);
    plot->SetEnablePan(true);
    Press(QPoint(200, 200));
    QSignalSpy range(plot, &QelPlot::rangeChanged);
    // The owner never applies the ranges: each step still starts from the
    // bounds recorded at the press.
    Move(QPoint(220, 200));
    Move(QPoint(240, 200));
    QCOMPARE(range.count(), 4);
    // Signals come in pairs, so index 3 is the bottom axis of the second move. 40 columns from the
    // press are 10 units, giving a lower bound of -10; adding the steps up would give -15.
    QVERIFY(qAbs(range.at(3).at(1).toFloat() + 10.0f) < 1e-4f);
    // Applying them changes nothing either: the difference between two
    // pixels does not depend on where the range lies.
    plot->GetAxis(BottomXAxis)->SetAxisRange(range.at(3).at(1).toFloat(), range.at(3).at(2).toFloat());
    Move(QPoint(280, 200));
    // 80 columns from the press are 20 units off the recorded 0 to 100. Had the plot started from
    // the range just applied, -10 to 90, the result would be -30.
    QVERIFY(qAbs(range.last().at(1).toFloat() + 20.0f) < 1e-4f);
    QVERIFY(qAbs(range.last().at(2).toFloat() - 80.0f) < 1e-4f);
}

// A 100 px drag on the logarithmic axis is read as 100 / 500 of its three decades, 0.6 of a
// decade, while a decade is drawn 400 / 3 columns wide. The content therefore moves 80 px.
void TestPlotMouse::logarithmicPanMovesThePlotArea()
{
    // Content under the pressed column moves by 400 / 500 of the pointer's
    // movement on a logarithmic axis, and follows it on a linear one.
    for (bool logarithmic : {true, false}) {
        if (!logarithmic)
            SetLinearBottom(0, 100);
        QelPlotAxis *bottom = plot->GetAxis(BottomXAxis);
        plot->SetEnablePan(true);
        const float lower = bottom->GetAxisLowerRange();
        const float upper = bottom->GetAxisUpperRange();
        // Every value moves alike; one in the middle of the range stands for all.
        const float value = logarithmic ? 1000.0f : 50.0f;
        const float before = bottom->GetPixelsToDraw(value);
        QSignalSpy range(plot, &QelPlot::rangeChanged);
        Press(QPoint(150, 200));
        Move(QPoint(250, 200));
        QCOMPARE(range.count(), 2);
        // Applies the range as an owner would, so that the movement is measured on the axis as it
        // would be drawn.
        bottom->SetAxisRange(range.at(1).at(1).toFloat(), range.at(1).at(2).toFloat());
        const float moved = bottom->GetPixelsToDraw(value) - before;
        QVERIFY2(qAbs(moved - (logarithmic ? 80.0f : 100.0f)) < 0.5f, qPrintable(QString::number(moved)));
        Release(QPoint(250, 200));
        bottom->SetAxisRange(lower, upper);
    }
}

// A pan needs a press inside the area, because that is what records the starting point and ranges.
// A press in the margin records nothing, so a later move inside must stay silent.
void TestPlotMouse::noPanBeforeAPressInside()
{
    plot->SetEnablePan(true);
    QSignalSpy range(plot, &QelPlot::rangeChanged);
    Move(QPoint(200, 200));
    Press(QPoint(10, 10));
    Move(QPoint(220, 210));
    QCOMPARE(range.count(), 0);
    Press(QPoint(200, 200));
    Move(QPoint(220, 210));
    QCOMPARE(range.count(), 2);
}

// Feeds 400 random rounds of handles, drags and wheel turns through the plot and records all
// values sent. They are tested together at the end.
void TestPlotMouse::signalsCarryFiniteValues()
{
    // Handles, zoom and pan driven at random over axes that are degenerate,
    // span zero on a logarithmic scale or hold extreme bounds: whatever the
    // plot sends is a finite number.
    QVector<QList<QVariant>> sent;
    const auto record = [&sent](const QList<QVariant> &args) { sent << args; };
    // The slots take their values as float, and the final check looks at QMetaType::Float entries
    // alone. A value recorded as another type, like the axis number here, would be passed over.
    connect(plot, &QelPlot::rangeChanged, this, [record](PlotAxes a, float l, float u, MouseEvent) {
        record({int(a), l, u});
    });
    connect(plot, &QelPlot::FreqGainChangedParametric, this, [record](int, float f, float g) { record({f, g}); });
    connect(plot, &QelPlot::ChangeBWParm, this, [record](int, float f) { record({f}); });
    connect(plot, &QelPlot::HighFreqChangedChannelSettings, this, [record](float f) { record({f}); });
    connect(plot, &QelPlot::LowFreqChangedChannelSettings, this, [record](float f) { record({f}); });
    connect(plot, &QelPlot::FreqChangedYstrel, this, [record](int, float f) { record({f}); });
    connect(plot, &QelPlot::GainChangedYstrel, this, [record](int, float g) { record({g}); });
    connect(plot, &QelPlot::FreqChangedAllPass, this, [record](float f, int) { record({f}); });
    connect(plot, &QelPlot::ChangeQnodeAllPass, this, [record](float q, int) { record({q}); });
    connect(plot, &QelPlot::FreqChangedDelayInt, this, [record](float f, int) { record({f}); });
    connect(plot, &QelPlot::ChangeQnodeDelayInt, this, [record](float q, int) { record({q}); });
    connect(plot, &QelPlot::FreqChangedLowMid, this, [record](float f) { record({f}); });
    connect(plot, &QelPlot::ChangeQnodeLowMid, this, [record](float q) { record({q}); });

    const float inf = std::numeric_limits<float>::infinity();
    // Besides a normal range: an empty one, one across zero, one below zero, one of 60 decades,
    // one without an upper end, and one whose width overflows a float, since 3e38 + 3e38 exceeds
    // its maximum.
    const Range ranges[] = {{20, 20000}, {0, 0}, {-10, 100}, {-100, -1}, {1e-30f, 1e30f}, {5, inf}, {-3e38f, 3e38f}};
    // The fixed seed makes every run repeat the same sequence, so a failure can be reproduced.
    QRandomGenerator random(111);
    plot->SetEnableZoom(true);
    plot->SetEnablePan(true);
    plot->bandwidthList = QVector<float>(10, 1.5f);
    // The keys are offset plus filter and belong to the nodes placed below: 4 is all-pass 1, 2 is
    // low-mid 1 and 16 is delay-integration 2.
    plot->qValueMap = {{4, 3.0f}, {2, 1.0f}, {16, 9.0f}};
    int emitted = 0;
    for (int round = 0; round < 400; ++round) {
        for (int position : {BottomXAxis, LeftYAxis}) {
            QelPlotAxis *axis = plot->GetAxis(position);
            const Range r = ranges[random.bounded(int(std::size(ranges)))];
            // The scale comes before the range, so that any range, also one that does not suit it,
            // can end up on a logarithmic axis.
            axis->SetScaleType(random.bounded(2) ? QelPlotAxis::Logarithmic : QelPlotAxis::Linear);
            axis->SetAxisRange(r.lower, r.upper);
        }
        // All main maps are emptied, so a round has one kind of handle. The Q handles and
        // bandwidth edges are left as they are, so a round may also press one that an earlier
        // round produced.
        plot->parametricNodeMap.clear();
        plot->channelSettingsNodeMap.clear();
        plot->allPassNodeMap.clear();
        plot->delayIntNodeMap.clear();
        plot->lowMidNodeMap.clear();
        plot->ystrelFreqNodeMap.clear();
        plot->ystrelGainNodeMap.clear();
        // The upper limit of bounded() is excluded, and the + 1 lets the last column and row of
        // the area be drawn as well.
        const QPoint node(random.bounded(AreaLeft, AreaRight + 1), random.bounded(AreaTop, AreaFloor + 1));
        switch (random.bounded(6)) {
        case 0:
            plot->parametricNodeMap = {{2, node}};
            break;
        case 1:
            plot->channelSettingsNodeMap = {{1, node}, {2, node + QPoint(3, 0)}};
            break;
        case 2:
            plot->allPassNodeMap = {{1, node}};
            break;
        case 3:
            plot->delayIntNodeMap = {{2, node}};
            break;
        case 4:
            plot->lowMidNodeMap = {{1, node}};
            break;
        default:
            plot->ystrelFreqNodeMap = {{1, node}, {2, node + QPoint(30, 0)}, {3, node + QPoint(60, 0)}};
            plot->ystrelGainNodeMap = {{6, node + QPoint(0, 20)}};
            break;
        }
        const auto somewhere = [&random] {
            return QPoint(random.bounded(AreaLeft, AreaRight + 1), random.bounded(AreaTop, AreaFloor + 1));
        };
        const int before = sent.size();
        // Press the node, its edges or its Q handle, then drag and wheel.
        QPoint grip = node;
        if (!plot->qNodePositionMap.isEmpty() && random.bounded(2))
            grip = plot->qNodePositionMap.first();
        // Where both maps hold entries, an edge picked here replaces a Q handle picked just
        // before.
        if (!plot->bandwidthNodeMap.isEmpty() && random.bounded(2))
            grip = plot->bandwidthNodeMap.last();
        Press(grip);
        Move(somewhere());
        Move(somewhere());
        // Up to four notches either way, including 0 and parts of a notch.
        Wheel(somewhere(), int(random.bounded(-480, 481)));
        Release(somewhere());
        emitted += sent.size() - before;
    }
    // Guards against an empty success: if the handles were missed and nothing was sent, the loop
    // below would have nothing to check. The limit asks for more than one signal per round on
    // average.
    QVERIFY(emitted > 400);
    for (const QList<QVariant> &args : qAsConst(sent))
        for (const QVariant &value : args)
            if (value.userType() == QMetaType::Float)
                QVERIFY2(std::isfinite(value.toFloat()), "a signal carried a value that is not finite");
}

// Supplies main() with a QApplication, which the widgets need. The moc file has to be included at
// the end because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestPlotMouse)
#include "tst_plot_mouse.moc"
