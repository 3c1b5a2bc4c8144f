// The plot's EPS body compared line by line with bodies written by hand from
// the plot's ranges, margins and offsets; PostScript strings and number
// formats; failed streams reported; and whole files rendered by Ghostscript,
// checked for errors and for the traces' colours where they belong.
#include "PlotExportFixture.h"

#include "Plots/PlotExport.h"

#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <locale>
#include <memory>
#include <sstream>

using namespace PlotExportFixture;

namespace {

using Setup = std::function<void(QelPlot &)>;

// Positions are the plain numbers that GetAxis takes. The rows that leave a single axis visible
// show the numbering: 0 is the bottom axis, 1 the top, 2 the left and 3 the right.
void HideAxes(QelPlot &plot, std::initializer_list<int> positions)
{
    for (int position : positions)
        plot.GetAxis(position)->setIsAxisVisible(false);
}

QStringList Lines(const std::string &text)
{
    // Empty text splits into one empty entry, which is dropped below, so a body that writes
    // nothing becomes an empty list. Only one entry is dropped: a stray blank line at the end
    // still shows up as a difference.
    QStringList lines = QString::fromStdString(text).split('\n');
    // Every command ends its line, so the text ends with a line end.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Goldens are written one command a line; a trailing blank is written as
// "~" so that it stays visible.
QStringList Golden(const char *text)
{
    // The raw strings open and close with a line break to keep the goldens readable, which gives
    // one empty entry at each end. Just those two go; a blank line inside a golden, as in the
    // traces, is part of the expected text.
    QStringList lines = QString::fromUtf8(text).split('\n');
    if (!lines.isEmpty() && lines.first().isEmpty())
        lines.removeFirst();
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // Each tilde in a line turns into a blank, not just a trailing one, so a golden cannot contain
    // a real tilde.
    for (QString &line : lines)
        line.replace('~', ' ');
    return lines;
}

// The common part is compared first, so a failure names the first line that differs and not merely
// two unequal counts. A failed QVERIFY2 returns from this helper only and the calling test runs
// on, which is why callers use it as their last step.
void CompareLines(const QStringList &actual, const QStringList &expected)
{
    for (int i = 0; i < std::min(actual.size(), expected.size()); ++i)
        QVERIFY2(actual[i] == expected[i],
                 qPrintable(QStringLiteral("line %1: \"%2\", expected \"%3\"")
                                .arg(i + 1)
                                .arg(actual[i], expected[i])));
    QCOMPARE(actual.size(), expected.size());
}

// A comma as decimal point and grouped thousands: what a stream would write
// in a locale other than the classic one.
struct CommaNumbers : std::numpunct<char> {
    // With these three overrides 0.333333 would be written as "0,333333" and 12345 as "12.345";
    // the grouping string "\3" means groups of three digits.
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

} // namespace

// QTest data columns hold their values as QVariant, so the function type has to be known to Qt's
// meta-type system. The macro specialises a Qt template and therefore stands outside the anonymous
// namespace.
Q_DECLARE_METATYPE(Setup)

class TestPlotEpsExport : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls init and cleanup around every data row, not once per test function, so a row may
    // hide axes or change ranges without affecting the next one.
    void init();
    void cleanup();
    void body_data();
    void body();
    void leftTitleShift_data();
    void leftTitleShift();
    void leftGridLines_data();
    void leftGridLines();
    void subTicks_data();
    void subTicks();
    void axisOfItsOwn();
    void postScriptStrings_data();
    void postScriptStrings();
    void numbersInTheClassicLocale();
    void tickLabelSizeNeverBelowOne();
    void failedStreamsAreReported_data();
    void failedStreamsAreReported();
    void rendersWithGhostscript_data();
    void rendersWithGhostscript();

private:
    std::string Body(const QPoint &offset, const QString &title);

    // Owned here and replaced in init; tests that need several plots, such as the Ghostscript one,
    // create their own besides it.
    std::unique_ptr<QelPlot> plot;
};

void TestPlotEpsExport::init()
{
    plot.reset(new QelPlot);
    plot->resize(Width, Height);
    SetUpAxes(*plot);
}

void TestPlotEpsExport::cleanup()
{
    plot.reset();
}

// Exports the member plot at a page offset and returns the text. A failed export returns words
// that are no PostScript command, so the comparison fails on them, even for a row that expects an
// empty body: one line against none.
std::string TestPlotEpsExport::Body(const QPoint &offset, const QString &title)
{
    std::ostringstream out;
    // The offset is in page units from the lower left corner of the file, y upwards, so (400, 310)
    // places a 400 x 310 plot at the upper right of a 2 x 2 file.
    const int pageOffset[2] = {offset.x(), offset.y()};
    if (!plot->ExportEPSData(out, QRect(0, 0, Width, Height), pageOffset, title))
        return "stream failed";
    return out.str();
}

// Each row pairs a setup, applied to a fresh plot, with the exact body expected. Most rows hide
// all axes but one, so that a golden holds the output of one part and a difference points at that
// part.
void TestPlotEpsExport::body_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("expected");

    // A title is passed and still nothing is expected: with every axis hidden, the plot title is
    // not written either.
    QTest::newRow("nothing visible, no traces")
        << Setup([](QelPlot &p) { HideAxes(p, {0, 1, 2, 3}); }) << QPoint(0, 0) << "Levels"
        << QStringList();

    // Bottom axis 0..300: a tick at 100 sits on pixel 150; the ticks out of
    // the range write nothing. Title of 6 characters, axis title of 14.
    QTest::newRow("bottom axis") << Setup([](QelPlot &p) {
        // Titles are placed by their character count, not by measured text width: x is 150 -
        // length / 2, which gives 147 for the 6 characters of "Levels" and 143 for the 14 of the
        // axis title.
        HideAxes(p, {1, 2, 3});
        QelPlotAxis *bottom = p.GetAxis(BottomXAxis);
        bottom->SetAxisRange(0, 300);
        bottom->SetTitle("Frequency (Hz)");
        SetTicks(bottom, {-10, 100, 400}, {"-10", "100", "400"});
    }) << QPoint(0, 0) << "Levels"
                                 << Golden(R"(
/Helvetica findfont
14 scalefont
setfont
newpath
0 0 0 setrgbcolor
147 290 moveto
(Levels) show
50 45 moveto
300 0 rlineto
0 0 0 setrgbcolor
stroke
/Helvetica findfont
14 scalefont
setfont
newpath
0 0 0 setrgbcolor
143 20 moveto
(Frequency (Hz)) show
[] 0 setdash
150 45 moveto
0 4 rlineto
stroke
/Helvetica findfont
8 scalefont
setfont
148 37 translate
newpath
0 0 moveto
0 0 0 setrgbcolor
(100) show
-148 -37 translate
[] 0 setdash
150 45 moveto
0 240 rlineto
stroke
)");

    // The same tick on the upper right plot of a 2 x 2 file.
    QTest::newRow("bottom axis, placed") << Setup([](QelPlot &p) {
        // The offset is added to absolute positions only: the tick moves from (150, 45) to (550,
        // 355), while rlineto distances stay as they were. The label's translate is undone by its
        // exact negative, since otherwise everything written after it would be shifted.
        HideAxes(p, {1, 2, 3});
        QelPlotAxis *bottom = p.GetAxis(BottomXAxis);
        bottom->SetAxisRange(0, 300);
        bottom->SetTitle("Frequency (Hz)");
        SetTicks(bottom, {100}, {"100"});
    }) << QPoint(400, 310) << "Levels"
                                         << Golden(R"(
/Helvetica findfont
14 scalefont
setfont
newpath
0 0 0 setrgbcolor
547 600 moveto
(Levels) show
450 355 moveto
300 0 rlineto
0 0 0 setrgbcolor
stroke
/Helvetica findfont
14 scalefont
setfont
newpath
0 0 0 setrgbcolor
543 330 moveto
(Frequency (Hz)) show
[] 0 setdash
550 355 moveto
0 4 rlineto
stroke
/Helvetica findfont
8 scalefont
setfont
548 347 translate
newpath
0 0 moveto
0 0 0 setrgbcolor
(100) show
-548 -347 translate
[] 0 setdash
550 355 moveto
0 240 rlineto
stroke
)");

    // Left axis -20..20 on the lower right plot: ticks at rows 264, 144 and
    // 24, the first without a grid line; a title of 9 characters.
    QTest::newRow("left axis") << Setup([](QelPlot &p) {
        // Range and title come from the fixture's axis setup. A label starts at 450 - 12 - length,
        // so "-20" begins at 435, "20" at 436 and "0" at 437, and 3 units below its tick.
        HideAxes(p, {0, 1, 3});
        SetTicks(p.GetAxis(LeftYAxis), {-20, 0, 20}, {"-20", "0", "20"});
    }) << QPoint(400, 0) << QString()
                               << Golden(R"(
% Left Axis
[] 0 setdash
450 285 moveto
0 -240 rlineto
stroke
% Left Axis
/Helvetica findfont
14 scalefont
setfont
430 144 translate
90 rotate
newpath
0 0 moveto
0 0 0 setrgbcolor
(Gain (dB)) show
-90 rotate
-430 -144 translate
[] 0 setdash
450 45 moveto
4 0 rlineto
stroke
/Helvetica findfont
8 scalefont
setfont
435 42 translate
newpath
0 0 moveto
0 0 0 setrgbcolor
(-20) show
-435 -42 translate
[] 0 setdash
450 165 moveto
4 0 rlineto
stroke
/Helvetica findfont
8 scalefont
setfont
437 162 translate
newpath
0 0 moveto
0 0 0 setrgbcolor
(0) show
-437 -162 translate
[] 0 setdash
450 165 moveto
300 0 rlineto
stroke
[] 0 setdash
450 285 moveto
4 0 rlineto
stroke
/Helvetica findfont
8 scalefont
setfont
436 282 translate
newpath
0 0 moveto
0 0 0 setrgbcolor
(20) show
-436 -282 translate
[] 0 setdash
450 285 moveto
300 0 rlineto
stroke
)");

    // Right axis 0..40 on the upper left plot; its empty label sits 3 units
    // further left. Written whether or not its scale is shown.
    QTest::newRow("right axis") << Setup([](QelPlot &p) {
        // Right ticks start at 346 and run 4 units to the margin at 350, so they point into the
        // plot. Unlike the left and bottom ticks they come without grid lines.
        HideAxes(p, {0, 1, 2});
        SetTicks(p.GetAxis(RightYAxis), {0, 20, 40}, {"", "20", "40"});
    }) << QPoint(0, 310) << QString()
                                << Golden(R"(
% Right axis start~
[] 0 setdash
350 595 moveto
0 -240 rlineto
stroke
% Right axis end~
% Right axis Main ticks~
[] 0 setdash
346 355 moveto
4 0 rlineto
stroke
/Helvetica findfont
8 scalefont
setfont
355 352 translate
newpath
0 0 moveto
0 0 0 setrgbcolor
() show
-355 -352 translate
[] 0 setdash
346 475 moveto
4 0 rlineto
stroke
/Helvetica findfont
8 scalefont
setfont
358 472 translate
newpath
0 0 moveto
0 0 0 setrgbcolor
(20) show
-358 -472 translate
[] 0 setdash
346 595 moveto
4 0 rlineto
stroke
/Helvetica findfont
8 scalefont
setfont
358 592 translate
newpath
0 0 moveto
0 0 0 setrgbcolor
(40) show
-358 -592 translate
)");

    // The top axis is a bare line: no ticks, labels or title are expected for it.
    QTest::newRow("top axis") << Setup([](QelPlot &p) { HideAxes(p, {0, 2, 3}); })
                              << QPoint(0, 0) << QString() << Golden(R"(
% Top axis start~
[] 0 setdash
50 285 moveto
300 0 rlineto
0 0 0 setrgbcolor
stroke
% Top axis end~
)");

    // Traces in creation order: a red curve of 3 points on the left axis
    // (pixels (50, 204), (87.5, 84), (350, 144)) and a named one of a single
    // point on the right axis at (200, 144). Rows turn upwards as 310 - row.
    QTest::newRow("traces") << Setup([](QelPlot &p) {
        // Traces are written although every axis is hidden. Each colour channel is divided by 256,
        // so 255 becomes 0.996094 and 64 becomes 0.25. The names run against the alphabet, so
        // output sorted by name would fail. The single-point trace has a moveto and no rlineto,
        // but still its blank line and stroke.
        HideAxes(p, {0, 1, 2, 3});
        AddTrace(p, "zeta", QString(), {0, 12.5f, 100}, {-10, 10, 0}, QColor(255, 0, 0));
        AddTrace(p, "alpha", "Room Phase", {50}, {20}, QColor(0, 64, 255));
    }) << QPoint(400, 310) << QString()
                            << Golden(R"(
% start Trace~
clipsave
450 595 300 -240 rectclip
450 416 moveto
[] 0 setdash
37.5 120 rlineto~
262.5 -60 rlineto~

0.996094 0 0 setrgbcolor
stroke
cliprestore
% end Trace~
% start Trace~
clipsave
450 595 300 -240 rectclip
600 476 moveto
[] 0 setdash

0 0.25 0.996094 setrgbcolor
stroke
cliprestore
% end Trace~
)");

    // A trace with fewer y than x values writes the pairs it has; an empty
    // trace writes nothing.
    QTest::newRow("short and empty traces") << Setup([](QelPlot &p) {
        // Three x values and two y values make two points: one moveto to (50, 310 - 204 = 106) and
        // one rlineto of 37.5 and 120.
        HideAxes(p, {0, 1, 2, 3});
        AddTrace(p, "short", QString(), {0, 12.5f, 100}, {-10, 10}, QColor(0, 128, 0));
        AddTrace(p, "empty", QString(), {}, {}, QColor(0, 0, 255));
    }) << QPoint(0, 0) << QString()
                                            << Golden(R"(
% start Trace~
clipsave
50 285 300 -240 rectclip
50 106 moveto
[] 0 setdash
37.5 120 rlineto~

0 0.5 0 setrgbcolor
stroke
cliprestore
% end Trace~
)");
}

void TestPlotEpsExport::body()
{
    QFETCH(Setup, setup);
    QFETCH(QPoint, offset);
    QFETCH(QString, title);
    QFETCH(QStringList, expected);

    // The setup runs on top of the axes that init prepared, so it only states what differs from
    // them.
    setup(*plot);
    CompareLines(Lines(Body(offset, title)), expected);
}

// The shift depends on the title's length in steps: 5 up to 10 characters, half the length from 11
// to 19, 5 again at 20, and twice the length from 21 on. The rows sit on both sides of each step.
// For 21 characters the title starts at 145 + 10 - 42 = 113.
void TestPlotEpsExport::leftTitleShift_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("shift");

    QTest::newRow("9") << 9 << 5;
    QTest::newRow("10") << 10 << 5;
    QTest::newRow("11") << 11 << 5;
    QTest::newRow("14") << 14 << 7;
    QTest::newRow("19") << 19 << 9;
    QTest::newRow("20") << 20 << 5;
    QTest::newRow("21") << 21 << 42;
    QTest::newRow("25") << 25 << 50;
}

void TestPlotEpsExport::leftTitleShift()
{
    QFETCH(int, length);
    QFETCH(int, shift);

    HideAxes(*plot, {0, 1, 3});
    // Without ticks there are no labels, so the title is the only thing that writes a translate.
    SetTicks(plot->GetAxis(LeftYAxis), {}, {});
    plot->GetAxis(LeftYAxis)->SetTitle(QString(length, 'x'));
    // The title starts at (25 + 310 - 45) / 2 + length / 2 - shift.
    const int d = 145 + length / 2 - shift;
    const QStringList lines = Lines(Body(QPoint(0, 0), QString()));
    QVERIFY(lines.contains(QStringLiteral("30 %1 translate").arg(d)));
    // The way back is checked too, as a missing or different one would move everything drawn after
    // the title.
    QVERIFY(lines.contains(QStringLiteral("-30 %1 translate").arg(-d)));
}

void TestPlotEpsExport::leftGridLines_data()
{
    QTest::addColumn<QVector<float>>("ticks");
    QTest::addColumn<int>("gridLines");

    QTest::newRow("first tick in range") << QVector<float>{-20, 0, 20} << 2;
    // The first tick of the axis is out of the range: every tick shown gets
    // its grid line.
    QTest::newRow("first tick out of range") << QVector<float>{-30, 0, 20} << 2;
    // Being first in the axis's list decides, not the value: 0 lies in the middle of the range and
    // still gets no grid line.
    QTest::newRow("only the first tick") << QVector<float>{0} << 0;
}

void TestPlotEpsExport::leftGridLines()
{
    QFETCH(QVector<float>, ticks);
    QFETCH(int, gridLines);

    // The bottom and top axis lines are also written as "300 0 rlineto" and the right ticks as "4
    // 0 rlineto", so those axes must be hidden for the counts below to belong to the left axis
    // alone.
    HideAxes(*plot, {0, 1, 3});
    QVector<QString> labels;
    for (float value : ticks)
        labels.append(QString::number(value));
    SetTicks(plot->GetAxis(LeftYAxis), ticks, labels);
    const QStringList lines = Lines(Body(QPoint(0, 0), QString()));
    QCOMPARE(lines.count(QStringLiteral("300 0 rlineto")), gridLines);
    int inRange = 0;
    for (float value : ticks)
        inRange += value >= -20 && value <= 20 ? 1 : 0;
    // Every tick within -20 to 20, both ends included, has its mark, whether or not it has a grid
    // line.
    QCOMPARE(lines.count(QStringLiteral("4 0 rlineto")), inRange);
}

// The gap between two neighbouring ticks is cut into five parts, giving four sub-ticks. At the
// bottom a step of 10 is 60 columns, so the first is at 50 + 60 = 110. On the left -12 falls on
// row 216 and is written at 310 - 216 = 94.
void TestPlotEpsExport::subTicks_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("expected");

    // Bottom ticks 0 and 50 on 0..50: sub-ticks at 10, 20, 30, 40, that is
    // columns 110, 170, 230, 290.
    QTest::newRow("bottom") << int(BottomXAxis) << Golden(R"(
[] 0 setdash
110 45 moveto
0 2 rlineto
stroke
[] 0 setdash
170 45 moveto
0 2 rlineto
stroke
[] 0 setdash
230 45 moveto
0 2 rlineto
stroke
[] 0 setdash
290 45 moveto
0 2 rlineto
stroke
)");
    // Left ticks -20 and 20: sub-ticks at -12, -4, 4, 12 on rows 216, 168,
    // 120, 72, written upwards from the plot's height.
    QTest::newRow("left") << int(LeftYAxis) << Golden(R"(
% Left Axis subticks
[] 0 setdash
50 94 moveto
2 0 rlineto
stroke
[] 0 setdash
50 142 moveto
2 0 rlineto
stroke
[] 0 setdash
50 190 moveto
2 0 rlineto
stroke
[] 0 setdash
50 238 moveto
2 0 rlineto
stroke
% Left Axis subticks
)");
    // Right ticks 0 and 40 on 0..40: sub-ticks at 8, 16, 24, 32 on the same
    // rows, 2 units inside the right margin.
    QTest::newRow("right") << int(RightYAxis) << Golden(R"(
% Right Axis subticks
[] 0 setdash
348 94 moveto
2 0 rlineto
stroke
[] 0 setdash
348 142 moveto
2 0 rlineto
stroke
[] 0 setdash
348 190 moveto
2 0 rlineto
stroke
[] 0 setdash
348 238 moveto
2 0 rlineto
stroke
% Right Axis subticks
)");
    QTest::newRow("top") << int(TopXAxis) << QStringList();
}

void TestPlotEpsExport::subTicks()
{
    QFETCH(int, position);
    QFETCH(QStringList, expected);

    // All four axes get two ticks in every row, so the empty result expected for the top axis does
    // not come from a lack of ticks.
    QelPlotAxis *bottom = plot->GetAxis(BottomXAxis);
    bottom->SetAxisRange(0, 50);
    SetTicks(bottom, {0, 50}, {"0", "50"});
    SetTicks(plot->GetAxis(LeftYAxis), {-20, 20}, {"-20", "20"});
    SetTicks(plot->GetAxis(RightYAxis), {0, 40}, {"0", "40"});
    SetTicks(plot->GetAxis(TopXAxis), {0, 1}, {"0", "1"});

    std::ostringstream out;
    const int offset[2] = {0, 0};
    // Writing nothing for the top axis still counts as success; false is for a failed stream.
    QVERIFY(plot->ExportSubTicksToEPS(out, plot->GetAxis(position), offset));
    CompareLines(Lines(out.str()), expected);
}

// An axis exported by itself takes no page offset and writes a different text from the plot's
// body: the title at height 30 instead of 20, dashed grid lines, no tick labels, and a vertical
// line at the left margin. The tick at 60 is beyond the range of 0 to 50 and leaves no trace.
void TestPlotEpsExport::axisOfItsOwn()
{
    QelPlotAxis *bottom = plot->GetAxis(BottomXAxis);
    bottom->SetAxisRange(0, 50);
    bottom->SetTitle("Time");
    SetTicks(bottom, {0, 50, 60}, {"0", "50", "60"});
    std::ostringstream out;
    QVERIFY(bottom->ExportEPSData(out, QRect(0, 0, Width, Height)));
    CompareLines(Lines(out.str()), Golden(R"(
50 45 moveto
300 0 rlineto
stroke
/Helvetica findfont
14 scalefont
setfont
newpath
0 0 0 setrgbcolor
148 30 moveto
(Time) show
[] 0 setdash
50 45 moveto
0 4 rlineto
stroke
[1 1] 0 setdash
50 45 moveto
0 240 rlineto
stroke
[] 0 setdash
350 45 moveto
0 4 rlineto
stroke
[1 1] 0 setdash
350 45 moveto
0 240 rlineto
stroke
[] 0 setdash
50 285 moveto
0 -240 rlineto
stroke
)"));
}

// PostScript accepts balanced parentheses inside a string as they are, so only unmatched ones get
// a backslash. A backslash of the text is doubled, and control characters become three-digit octal
// codes.
void TestPlotEpsExport::postScriptStrings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("plain") << "Levels" << QByteArray("(Levels)");
    QTest::newRow("empty") << "" << QByteArray("()");
    QTest::newRow("balanced stays") << "Frequency (Hz)" << QByteArray("(Frequency (Hz))");
    QTest::newRow("nested balanced") << "a (b (c))" << QByteArray("(a (b (c)))");
    QTest::newRow("lone open") << "(" << QByteArray("(\\()");
    QTest::newRow("lone close") << ")" << QByteArray("(\\))");
    // One of each kind, but in the wrong order: pairing follows the order of the characters, so
    // counting alone would wrongly leave both unescaped.
    QTest::newRow("close before open") << ")(" << QByteArray("(\\)\\()");
    // The closing parenthesis pairs with the nearest open one, which leaves the first as the one
    // to escape.
    QTest::newRow("one open too many") << "((a)" << QByteArray("(\\((a))");
    QTest::newRow("backslash") << "a\\b" << QByteArray("(a\\\\b)");
    // The text's own backslash does not escape the parenthesis after it: it is doubled, and the
    // lone parenthesis gets a backslash of its own, three in all.
    QTest::newRow("escaped-looking close") << "\\)" << QByteArray("(\\\\\\))");
    QTest::newRow("control characters") << "a\tb\nc\x7f" << QByteArray("(a\\011b\\012c\\177)");
    QTest::newRow("UTF-8 bytes") << QString::fromUtf8("25 \xc2\xb5s")
                                 << QByteArray("(25 \xc2\xb5s)");
}

void TestPlotEpsExport::postScriptStrings()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(QByteArray::fromStdString(PlotExport::PostScriptString(text)), expected);
}

void TestPlotEpsExport::numbersInTheClassicLocale()
{
    // A stream takes the global locale when it is constructed, so the locale has to be in place
    // before EpsLines is created. The locale object owns the facet and deletes it.
    const std::locale saved = std::locale::global(std::locale(std::locale::classic(),
                                                              new CommaNumbers));
    PlotExport::EpsLines eps;
    eps.Line(1.0f / 3.0f, 1234567.0f, -0.0f, 0.00001f, 250.0f, 12345, "moveto");
    // Restored before the comparison, because a failing QCOMPARE returns at once and would leave
    // the comma locale set for the tests that follow.
    std::locale::global(saved);
    QCOMPARE(QString::fromStdString(eps.str()),
             QStringLiteral("0.333333 1.23457e+06 -0 1e-05 250 12345 moveto\n"));
}

void TestPlotEpsExport::tickLabelSizeNeverBelowOne()
{
    HideAxes(*plot, {1, 2, 3});
    QelPlotAxis *bottom = plot->GetAxis(BottomXAxis);
    QFont tiny;
    // The size written for tick labels is smaller than large fonts would suggest but may not fall
    // below 1, so a font of 2 points must come out as "1 scalefont".
    tiny.setPointSize(2);
    bottom->setTickLabelFont(tiny);
    SetTicks(bottom, {50}, {"50"});
    const QStringList lines = Lines(Body(QPoint(0, 0), QString()));
    QVERIFY(lines.contains("1 scalefont"));
    for (const QString &line : lines)
        QVERIFY2(!line.endsWith("scalefont") || !line.startsWith('-'), qPrintable(line));
}

void TestPlotEpsExport::failedStreamsAreReported_data()
{
    QTest::addColumn<int>("operation");
    QTest::newRow("plot body") << 0;
    QTest::newRow("trace") << 1;
    QTest::newRow("sub-ticks") << 2;
    QTest::newRow("axis of its own") << 3;
}

void TestPlotEpsExport::failedStreamsAreReported()
{
    QFETCH(int, operation);
    // The trace export below looks up "curve" by name, so the traces must exist before any
    // operation runs.
    AddTwoTraces(*plot);
    const int offset[2] = {0, 0};
    auto run = [&](std::ostream &out) {
        switch (operation) {
        case 0:
            return plot->ExportEPSData(out, QRect(0, 0, Width, Height), offset, "Levels");
        case 1:
            return plot->ExportTraceToEPS(out, plot->GetPlotTrace("curve"), offset);
        case 2:
            return plot->ExportSubTicksToEPS(out, plot->GetAxis(BottomXAxis), offset);
        default:
            return plot->GetAxis(BottomXAxis)->ExportEPSData(out, QRect(0, 0, Width, Height));
        }
    };

    // The same operation must first succeed and write something; otherwise an export that always
    // returned false would pass the checks on failed streams.
    std::ostringstream good;
    QVERIFY(run(good));
    QVERIFY(!good.str().empty());

    std::ostringstream failed;
    failed.setstate(std::ios::badbit);
    QVERIFY(!run(failed));

    // A file that could not be opened, as a caller's stream would be.
    std::fstream closed("/nonexistent-folder/plot.eps", std::ios::out);
    // Opening for output creates no folders, so this fails and leaves the stream in a failed
    // state. The check makes sure the case really tests an unopened file.
    QVERIFY(!closed.is_open());
    QVERIFY(!run(closed));
}

// Titles that would break the whole file if written raw: a lone "(" would leave the string open,
// and a backslash at the end would escape the parenthesis meant to close it.
void TestPlotEpsExport::rendersWithGhostscript_data()
{
    QTest::addColumn<QString>("title");
    QTest::newRow("plain title") << "Levels";
    QTest::newRow("lone open parenthesis") << "(";
    QTest::newRow("unbalanced and backslash") << "Level (dB\\";
}

void TestPlotEpsExport::rendersWithGhostscript()
{
    QFETCH(QString, title);
    const QString gs = Tool("gs");
    QVERIFY2(!gs.isEmpty(), "gs is missing: scripts/setup installs ghostscript");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString eps = dir.filePath("plots.eps");
    const QString png = dir.filePath("plots.png");

    // Four plots in a 2 x 2 file, each with its curve in its own colour; the
    // curve's middle point lies above the range, where the clip ends it.
    const QColor colours[4] = {QColor(255, 0, 0), QColor(0, 160, 0), QColor(0, 0, 255),
                               QColor(255, 0, 255)};
    // Page offsets with y upwards, so the plots run upper left, upper right, lower left, lower
    // right.
    const QPoint corners[4] = {QPoint(0, Height), QPoint(Width, Height), QPoint(0, 0),
                               QPoint(Width, 0)};
    std::vector<std::unique_ptr<QelPlot>> plots;
    {
        // The stream lives in its own block so that it is flushed and closed before Ghostscript
        // reads the file.
        std::fstream out(eps.toStdString(), std::ios::out | std::ios::trunc);
        QVERIFY(out.is_open());
        // The caller's header.
        out << "%!PS-Adobe-3.0 EPSF-3.0\n"
            << "%%BoundingBox: 0 0 " << 2 * Width << ' ' << 2 * Height << '\n'
            << "0.3 setlinewidth\n";
        for (int i = 0; i < 4; ++i) {
            plots.emplace_back(new QelPlot);
            QelPlot &p = *plots.back();
            p.resize(Width, Height);
            SetUpAxes(p);
            p.GetAxis(RightYAxis)->setRightAxisScale(true);
            AddTrace(p, "curve", QString(), {0, 50, 100}, {-10, 30, -10}, colours[i]);
            const int offset[2] = {corners[i].x(), corners[i].y()};
            QVERIFY(p.ExportEPSData(out, QRect(0, 0, Width, Height), offset, title));
        }
    }

    // At 72 dots per inch one PostScript unit is one pixel, so an 800 x 620 image lets the checks
    // below use plot coordinates directly.
    const ToolRun run = Run(gs, {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m",
                                 "-r72", QStringLiteral("-g%1x%2").arg(2 * Width).arg(2 * Height),
                                 "-sOutputFile=" + png, eps});
    QVERIFY2(run.ok, qPrintable(run.output));
    QVERIFY2(!run.output.contains("Error"), qPrintable(run.output));
    const QImage image(png);
    // An image that failed to load has no size, so this also catches a missing or unreadable
    // picture.
    QCOMPARE(image.size(), QSize(2 * Width, 2 * Height));
    // Saved before the pixel checks, so the picture is there to look at when one of them fails.
    if (!qEnvironmentVariableIsEmpty("KELD_PLOT_SCREENSHOTS"))
        image.save(QDir(qEnvironmentVariable("KELD_PLOT_SCREENSHOTS"))
                       .filePath(QStringLiteral("eps-%1.png").arg(QTest::currentDataTag())));

    // In the same order as the colours above; each test must recognise its own plot's curve and
    // none of the other three.
    const ColourTest tests[4] = {Reddish(), Greenish(), Bluish(), Magentaish()};
    for (int i = 0; i < 4; ++i) {
        // Image rows run down from the top of the file: the plot's screen
        // rows land on 2 H - oy - H + row.
        const QPoint origin(corners[i].x(), 2 * Height - corners[i].y() - Height);
        // The plot area, one pixel more on each side for the rasteriser.
        const QRect area = QRect(origin + QPoint(50, 25), origin + QPoint(350, 265))
                               .adjusted(-1, -1, 1, 1);
        // The whole image is searched, so a curve that passed its clip, into the margin or the
        // plot above, would be found here.
        QVERIFY2(CountOutside(image, area, tests[i]) == 0, qPrintable(QString::number(i)));
        // The curve rises from (50, 204) towards (200, -36): at column 100 it
        // is on row 124, and it is cut at the top of the plot area.
        QVERIFY2(CountIn(image, Around(origin + QPoint(100, 124), 2), tests[i]) > 0,
                 qPrintable(QString::number(i)));
        // The curve climbs 240 rows over 150 columns and so reaches the top edge near column 162,
        // and again near 238 on its way down. Colour in this strip shows that it is cut at the
        // edge and not dropped as a whole.
        QVERIFY(CountIn(image, QRect(origin + QPoint(60, 25), origin + QPoint(340, 27)), tests[i])
                > 0);
        // The plot's axis lines and grid are black.
        QVERIFY(CountIn(image, Around(origin + QPoint(200, 265), 1), Dark()) > 0);
        QVERIFY(CountIn(image, Around(origin + QPoint(50, 150), 1), Dark()) > 0);
        QVERIFY(CountIn(image, Around(origin + QPoint(350, 150), 1), Dark()) > 0);
    }
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
QTEST_MAIN(TestPlotEpsExport)
#include "tst_plot_eps_export.moc"
