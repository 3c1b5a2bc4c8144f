// The plot drawn onto PDF pages made with QPdfWriter as the response viewer
// prepares them (a page of 2 x 2 plot cells, dark-grey pen, no brush), the
// pages rasterised by pdftoppm and checked by pixels at positions worked out
// from the plot's ranges and margins: every plot inside its own cell, the
// traces clipped to their plot area, spectrum bars to the last band, the
// tick-label shift of a plot without a left axis, and an inactive painter.
#include "PlotExportFixture.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace PlotExportFixture;

namespace {

using PagePainter = std::function<void(QPainter &)>;

// A page of twice the plot's size at 96 dots an inch, so one device pixel is
// one pixel of the rasterised page, with the response viewer's painter.
bool WritePdf(const QString &path, const PagePainter &paint)
{
    QPdfWriter writer(path);
    writer.setResolution(96);
    writer.setPageSize(QPageSize(QSizeF(2.0 * Width / 96.0, 2.0 * Height / 96.0), QPageSize::Inch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    painter.setPen(Qt::darkGray);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    QFont font("Helvetica Neue");
    font.setPixelSize(11);
    painter.setFont(font);
    paint(painter);
    return painter.end();
}

ColourTest Grey()
{
    return [](const QColor &c) {
        return qAbs(c.red() - 128) < 40 && qAbs(c.green() - 128) < 40 && qAbs(c.blue() - 128) < 40;
    };
}

} // namespace

class TestPlotPdfExport : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void twoByTwoPage();
    void placedPlotStaysInItsCell();
    void spectrumBars_data();
    void spectrumBars();
    void leftAxisAndTickLabelShift_data();
    void leftAxisAndTickLabelShift();
    void inactivePainterDrawsNothing();
    void pointSizeFontsAreConverted();

private:
    // The page rasterised at 96 dots an inch; a null image on failure.
    QImage Rasterise(const PagePainter &paint);
    std::unique_ptr<QelPlot> MakePlot();
    // Draws plot into the cell at corner, as the response viewer does.
    static void Export(QelPlot &plot, QPainter &painter, QPoint corner, const QString &title,
                       bool barMode);

    std::unique_ptr<QTemporaryDir> dir;
};

void TestPlotPdfExport::init()
{
    dir.reset(new QTemporaryDir);
    QVERIFY(dir->isValid());
    QVERIFY2(!Tool("pdftoppm").isEmpty(), "pdftoppm is missing: scripts/setup installs poppler-utils");
}

void TestPlotPdfExport::cleanup()
{
    dir.reset();
}

QImage TestPlotPdfExport::Rasterise(const PagePainter &paint)
{
    const QString pdf = dir->filePath("page.pdf");
    if (!WritePdf(pdf, paint))
        return QImage();
    const QString prefix = dir->filePath("page");
    const ToolRun run = Run(Tool("pdftoppm"), {"-r", "96", "-aa", "no", "-aaVector", "no", "-png",
                                               "-singlefile", pdf, prefix});
    if (!run.ok) {
        qWarning("%s", qPrintable(run.output));
        return QImage();
    }
    QImage image(prefix + ".png");
    if (!qEnvironmentVariableIsEmpty("KELD_PLOT_SCREENSHOTS"))
        image.save(QDir(qEnvironmentVariable("KELD_PLOT_SCREENSHOTS"))
                       .filePath(QStringLiteral("pdf-%1%2.png")
                                     .arg(QTest::currentTestFunction(),
                                          QString(QTest::currentDataTag()).replace(' ', '-'))));
    return image.convertToFormat(QImage::Format_RGB32);
}

std::unique_ptr<QelPlot> TestPlotPdfExport::MakePlot()
{
    std::unique_ptr<QelPlot> plot(new QelPlot);
    plot->resize(Width, Height);
    SetUpAxes(*plot);
    return plot;
}

void TestPlotPdfExport::Export(QelPlot &plot, QPainter &painter, QPoint corner,
                               const QString &title, bool barMode)
{
    const QRect saved = plot.GetViewPort();
    const QRect cell(corner, QSize(Width, Height));
    const int offset[2] = {corner.x(), corner.y()};
    plot.ExportPDFData(cell, &painter, offset, title, barMode);
    QCOMPARE(plot.GetViewPort(), cell);
    plot.SetViewport(saved);
}

void TestPlotPdfExport::twoByTwoPage()
{
    const QColor colours[4] = {QColor(255, 0, 0), QColor(0, 160, 0), QColor(0, 0, 255),
                               QColor(255, 0, 255)};
    const ColourTest tests[4] = {Reddish(), Greenish(), Bluish(), Magentaish()};
    const QPoint corners[4] = {QPoint(0, 0), QPoint(Width, 0), QPoint(0, Height),
                               QPoint(Width, Height)};
    std::vector<std::unique_ptr<QelPlot>> plots;
    for (int i = 0; i < 4; ++i) {
        plots.push_back(MakePlot());
        // No tick on the range's ends, so no grid line lies on an axis line.
        SetTicks(plots.back()->GetAxis(BottomXAxis), {25, 50, 75}, {"25", "50", "75"});
        SetTicks(plots.back()->GetAxis(LeftYAxis), {-10, 0, 10}, {"-10", "0", "10"});
        // Rises from (50, 204) to (200, -36), above the range, and back.
        AddTrace(*plots.back(), "curve", QString(), {0, 50, 100}, {-10, 30, -10}, colours[i]);
    }
    const QImage page = Rasterise([&](QPainter &painter) {
        for (int i = 0; i < 4; ++i)
            Export(*plots[i], painter, corners[i], QStringLiteral("Plot %1").arg(i + 1), false);
    });
    QCOMPARE(page.size(), QSize(2 * Width, 2 * Height));

    for (int i = 0; i < 4; ++i) {
        const QPoint o = corners[i];
        const QString which = QString::number(i + 1);
        // The clip: the plot area, one pixel more on each side for the
        // rasteriser.
        const QRect area = QRect(o + QPoint(50, 25), o + QPoint(350, 265)).adjusted(-1, -1, 1, 1);
        QVERIFY2(CountOutside(page, area, tests[i]) == 0, qPrintable(which));
        // At column 100 the curve is on row 124; it leaves through the top.
        QVERIFY2(CountIn(page, Around(o + QPoint(100, 124), 2), tests[i]) > 0, qPrintable(which));
        QVERIFY2(CountIn(page, QRect(o + QPoint(150, 25), o + QPoint(250, 27)), tests[i]) > 0,
                 qPrintable(which));
        // Axis lines and grid in the caller's dark grey: bottom, top, left
        // and right lines and the +10 dB grid line (row 84).
        for (QPoint at : {QPoint(300, 265), QPoint(300, 25), QPoint(50, 240), QPoint(350, 240),
                          QPoint(300, 84)})
            QVERIFY2(CountIn(page, Around(o + at, 1), Grey()) > 0,
                     qPrintable(which + QStringLiteral(" at %1,%2").arg(at.x()).arg(at.y())));
        // Inside the plot area, between grid lines, the page stays white.
        QCOMPARE(page.pixelColor(o + QPoint(300, 100)), QColor(Qt::white));
    }
}

void TestPlotPdfExport::placedPlotStaysInItsCell()
{
    std::unique_ptr<QelPlot> plot = MakePlot();
    plot->GetAxis(RightYAxis)->setRightAxisScale(true);
    // No right ticks, so that only its title marks the right edge.
    SetTicks(plot->GetAxis(RightYAxis), {}, {});
    AddTwoTraces(*plot);
    const QImage page = Rasterise(
        [&](QPainter &painter) { Export(*plot, painter, QPoint(Width, 0), "Levels", false); });
    QCOMPARE(page.size(), QSize(2 * Width, 2 * Height));

    const QRect cell(QPoint(Width, 0), QSize(Width, Height));
    QCOMPARE(CountOutside(page, cell, NotWhite()), 0);
    // Left title (rotated, 15 pixels in, left of the tick labels at 30),
    // right title (against the right edge), plot title and axis lines, each
    // inside the cell.
    QVERIFY(CountIn(page, QRect(Width + 13, 90, 12, 100), Dark()) > 0);
    QVERIFY(CountIn(page, QRect(2 * Width - 22, 90, 22, 100), Dark()) > 0);
    QVERIFY(CountIn(page, QRect(Width + 100, 5, 200, 20), Dark()) > 0);
    QVERIFY(CountIn(page, Around(QPoint(Width + 350, 150), 1), Grey()) > 0);
    QVERIFY(CountIn(page, Around(QPoint(Width + 50, 150), 1), Grey()) > 0);
    // The named trace on the right axis: from (50, 204) to (350, 84).
    QVERIFY(CountIn(page, Around(QPoint(Width + 200, 144), 2), Bluish()) > 0);
}

void TestPlotPdfExport::spectrumBars_data()
{
    QTest::addColumn<int>("bands");
    QTest::addColumn<float>("upper");

    QTest::newRow("10 bands") << 10 << 100.0f;
    QTest::newRow("33 bands") << 33 << 110.0f;
    QTest::newRow("2 bands") << 2 << 30.0f;
}

void TestPlotPdfExport::spectrumBars()
{
    QFETCH(int, bands);
    QFETCH(float, upper);

    // Bands 3 units apart from 1.5 on a bottom axis 0..upper; the first bar
    // reaches half a band to each side, the last half a band to its left and
    // 10 pixels to its right.
    std::unique_ptr<QelPlot> plot = MakePlot();
    plot->GetAxis(BottomXAxis)->SetAxisRange(0, upper);
    auto px = [upper](float x) { return 50.0f + 300.0f * x / upper; };
    QVector<float> x;
    QVector<float> rms;
    QVector<float> peak;
    for (int k = 0; k < bands; ++k) {
        x.append(1.5f + 3.0f * k);
        rms.append(0.0f);
        peak.append(k % 2 ? 12.0f : 10.0f);
    }
    AddTrace(*plot, "rms", "RMSSpectrum", x, rms, QColor(0, 160, 0));
    AddTrace(*plot, "peak", "PeakSpectrum", x, peak, QColor(0, 0, 255));
    AddTrace(*plot, "rmsMax", "RMSSpectrum_Max", x, peak, QColor(255, 0, 255));
    AddTrace(*plot, "curve", "Curve", x, peak, QColor(255, 0, 0));
    const QImage page = Rasterise([&](QPainter &painter) {
        const int offset[2] = {0, 0};
        plot->ExportPDFData(QRect(0, 0, Width, Height), &painter, offset, QString(), true);
    });
    QVERIFY(!page.isNull());

    const float half = (px(4.5f) - px(1.5f)) / 2.0f;
    const int first = int(px(x.first()));
    const int last = int(px(x.last()));
    const int lastEnd = int(px(x.last()) + 10.0f);
    // RMS bars from the 0 dB row (144) to the floor (264).
    for (int column : {int(first - half + 2), first, last, lastEnd - 2})
        QVERIFY2(Greenish()(page.pixelColor(column, 200)), qPrintable(QString::number(column)));
    QCOMPARE(CountIn(page, QRect(lastEnd + 3, 100, 20, 160), Greenish()), 0);
    QVERIFY(CountIn(page, QRect(first, 146, 3, 2), Greenish()) > 0);
    QCOMPARE(CountIn(page, QRect(first, 138, 3, 3), Greenish()), 0);
    QCOMPARE(CountIn(page, QRect(60, 266, 200, 40), Greenish()), 0);
    // Peak steps on the left axis whatever their name: +10 dB on row 84,
    // +12 dB on row 72; the last step ends at its own height.
    const int lastRow = bands % 2 ? 84 : 72;
    QVERIFY(CountIn(page, Around(QPoint(lastEnd - 2, lastRow), 1), Bluish()) > 0);
    QCOMPARE(CountIn(page, QRect(lastEnd - 1, 25, 3, 240), Bluish()),
             CountIn(page, QRect(lastEnd - 1, lastRow - 1, 3, 3), Bluish()));
    QCOMPARE(CountIn(page, QRect(lastEnd + 3, 25, 20, 240), Bluish()), 0);
    QVERIFY(CountIn(page, Around(QPoint(first, 84), 1), Bluish()) > 0);
    QCOMPARE(CountIn(page, page.rect(), Magentaish()), 0);
    QCOMPARE(CountIn(page, page.rect(), Reddish()), 0);
}

void TestPlotPdfExport::leftAxisAndTickLabelShift_data()
{
    QTest::addColumn<bool>("leftVisible");
    QTest::addColumn<int>("shift");

    QTest::newRow("left axis shown: no shift") << true << 0;
    QTest::newRow("left axis hidden: shifted") << false << 20;
}

void TestPlotPdfExport::leftAxisAndTickLabelShift()
{
    QFETCH(bool, leftVisible);
    QFETCH(int, shift);

    std::unique_ptr<QelPlot> plot = MakePlot();
    plot->GetAxis(LeftYAxis)->setIsAxisVisible(leftVisible);
    plot->SetTickLabelLength(20);
    // A level line at 0 dB (row 144) from 0 to 50 (columns 50 to 200).
    AddTrace(*plot, "curve", QString(), {0, 50}, {0, 0}, QColor(255, 0, 0));
    const QImage page = Rasterise([&](QPainter &painter) {
        const int offset[2] = {0, 0};
        plot->ExportPDFData(QRect(0, 0, Width, Height), &painter, offset, QString(), false);
    });
    QVERIFY(!page.isNull());
    QCOMPARE(plot->GetTickLabelLength(), shift);

    QVERIFY(CountIn(page, Around(QPoint(195 + shift, 144), 1), Reddish()) > 0);
    QCOMPARE(CountIn(page, QRect(205 + shift, 140, 40, 9), Reddish()), 0);
    // The left title and tick labels, left of the plot area.
    const int leftMarks = CountIn(page, QRect(0, 20, 45, 230), Dark());
    QCOMPARE(leftMarks > 0, leftVisible);
}

void TestPlotPdfExport::inactivePainterDrawsNothing()
{
    std::unique_ptr<QelPlot> plot = MakePlot();
    AddTwoTraces(*plot);
    plot->SetTickLabelLength(20);
    const QRect cell(Width, Height, Width, Height);
    const int offset[2] = {Width, Height};
    QPainter idle;
    plot->ExportPDFData(cell, &idle, offset, "Levels", false);
    QCOMPARE(plot->GetViewPort(), cell);
    // The left axis never ran: the shift is still the plot's.
    QCOMPARE(plot->GetTickLabelLength(), 20);
    plot->ExportPDFData(QRect(1, 2, 3, 4), nullptr, offset, "Levels", false);
    QCOMPARE(plot->GetViewPort(), QRect(1, 2, 3, 4));
}

namespace {

QStringList warnings;

void RecordWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        warnings.append(message);
}

} // namespace

void TestPlotPdfExport::pointSizeFontsAreConverted()
{
    // The axes' fonts as they come (point sizes) and one too small to lose
    // 4 pixels: the labels get a size of at least 1 pixel, and Qt is never
    // handed a size below it.
    std::unique_ptr<QelPlot> plot = MakePlot();
    QFont tiny;
    tiny.setPointSize(2);
    for (int position : {BottomXAxis, LeftYAxis, RightYAxis}) {
        plot->GetAxis(position)->setTitleFont(QFont());
        plot->GetAxis(position)->setTickLabelFont(position == LeftYAxis ? tiny : QFont());
    }
    plot->GetAxis(RightYAxis)->setRightAxisScale(true);
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(RecordWarning);
    const bool written = WritePdf(dir->filePath("fonts.pdf"), [&](QPainter &painter) {
        const int offset[2] = {0, 0};
        plot->ExportPDFData(QRect(0, 0, Width, Height), &painter, offset, "Levels", false);
    });
    qInstallMessageHandler(previous);
    QVERIFY(written);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
}

QTEST_MAIN(TestPlotPdfExport)
#include "tst_plot_pdf_export.moc"
