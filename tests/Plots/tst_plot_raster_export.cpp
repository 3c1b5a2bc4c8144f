// The plot saved as a raster image and read back: the image's size for the
// requested sizes and scales, the drawing laid out at the unscaled size
// (grid lines and traces where the ranges put them), the screen drawing
// without handles, the viewport and the plot's own pixmap left alone, and
// failed writes that keep an earlier file.
#include "PlotExportFixture.h"
#include "PlotImageChecks.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace PlotExportFixture;

namespace {

const QColor BlackPlotRasterExport(0, 0, 0);
const QColor GridPlotRasterExport(64, 64, 64);

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestPlotRasterExport : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void imageSize_data();
    void imageSize();
    void drawingAtTheRequestedSize_data();
    void drawingAtTheRequestedSize();
    void sameAsTheScreenWithoutHandles();
    void whiteWhileTheDrawingIsUnderWay_data();
    void whiteWhileTheDrawingIsUnderWay();
    void failedWritesKeepTheEarlierFile_data();
    void failedWritesKeepTheEarlierFile();
    void qualityReachesTheWriter();
    void formatFromTheSuffixWithoutAName();

private:
    QString Path(const QString &name) const { return dir->filePath(name); }

    std::unique_ptr<QelPlot> plot;
    std::unique_ptr<QTemporaryDir> dir;
};

void TestPlotRasterExport::init()
{
    dir.reset(new QTemporaryDir);
    QVERIFY(dir->isValid());
    plot.reset(new QelPlot);
    plot->setObjectName("plot");
    plot->resize(Width, Height);
    plot->show();
    QVERIFY(QTest::qWaitForWindowExposed(plot.get()));
    plot->SetBackgroundColor(BlackPlotRasterExport);
    plot->SetForegroundColor(Qt::white);
    SetUpAxes(*plot);
    AddTwoTraces(*plot);
    plot->DrawPlot(QPoint(), QString(), false);
}

void TestPlotRasterExport::cleanup()
{
    plot.reset();
    dir.reset();
}

void TestPlotRasterExport::imageSize_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<float>("scale");
    QTest::addColumn<QSize>("expected");

    QTest::newRow("widget size") << 0 << 0 << 1.0f << QSize(Width, Height);
    QTest::newRow("widget size, twice") << 0 << 0 << 2.0f << QSize(2 * Width, 2 * Height);
    QTest::newRow("one side 0 takes both") << 0 << 150 << 1.0f << QSize(Width, Height);
    QTest::newRow("preview") << 270 << 150 << 1.0f << QSize(270, 150);
    QTest::newRow("headroom preview") << 560 << 290 << 1.0f << QSize(560, 290);
    QTest::newRow("rounded to nearest") << 101 << 51 << 1.5f << QSize(152, 77);
    QTest::newRow("rounded down") << 99 << 33 << 1.3f << QSize(129, 43);
}

void TestPlotRasterExport::imageSize()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(float, scale);
    QFETCH(QSize, expected);

    const QRect unusual(7, 9, 333, 222);
    plot->SetViewport(unusual);
    const QString path = Path("plot.png");
    QVERIFY(plot->SavePlotToRaster(path, "PNG", width, height, scale, -1, false));
    QCOMPARE(plot->GetViewPort(), unusual);
    QVERIFY(plot->isDrawn);
    const QImage image(path);
    QCOMPARE(image.size(), expected);
}

void TestPlotRasterExport::drawingAtTheRequestedSize_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<float>("scale");
    QTest::addColumn<QPoint>("gridPoint");
    QTest::addColumn<QPoint>("redPoint");
    QTest::addColumn<QPoint>("bluePoint");

    // On the widget's own layout the +10 dB grid line is row 84; the red
    // curve runs from (87.5, 84) to (350, 144), so it crosses column 200 at
    // row 109.7; the blue one from (50, 204) to (350, 84) crosses it at 144.
    QTest::newRow("scale 1") << 0 << 0 << 1.0f << QPoint(300, 84) << QPoint(200, 110)
                             << QPoint(200, 144);
    QTest::newRow("scale 2") << 0 << 0 << 2.0f << QPoint(600, 168) << QPoint(400, 219)
                             << QPoint(400, 288);
    // Laid out at 270 x 150: columns 50 to 220 for 0..100 and rows
    // 104 - 2 (v + 20) for the left axis (64 + ... for the right): the +10 dB
    // grid line is row 44, the red curve runs from (71.25, 44) to (220, 64)
    // and meets column 150 at row 54.6; the blue one, from (50, 84) to
    // (220, 44), meets it at row 60.5.
    QTest::newRow("preview size") << 270 << 150 << 1.0f << QPoint(200, 44) << QPoint(150, 55)
                                  << QPoint(150, 60);
}

void TestPlotRasterExport::drawingAtTheRequestedSize()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(float, scale);
    QFETCH(QPoint, gridPoint);
    QFETCH(QPoint, redPoint);
    QFETCH(QPoint, bluePoint);

    const QString path = Path("plot.png");
    QVERIFY(plot->SavePlotToRaster(path, "PNG", width, height, scale, -1, false));
    const QImage image(path);
    QVERIFY(!image.isNull());
    QVERIFY2(Near(image.pixelColor(gridPoint), GridPlotRasterExport),
             qPrintable(image.pixelColor(gridPoint).name()));
    QVERIFY(CountIn(image, Around(redPoint, 2), Reddish()) > 0);
    QVERIFY(CountIn(image, Around(bluePoint, 2), Bluish()) > 0);
    // Above the plot area nothing but the background.
    QCOMPARE(image.pixelColor(int(gridPoint.x()), int(10 * scale)), BlackPlotRasterExport);

    if (!qEnvironmentVariableIsEmpty("KELD_PLOT_SCREENSHOTS"))
        image.save(QDir(qEnvironmentVariable("KELD_PLOT_SCREENSHOTS"))
                       .filePath(QStringLiteral("raster-%1.png").arg(QTest::currentDataTag())));
}

void TestPlotRasterExport::sameAsTheScreenWithoutHandles()
{
    // The screen drawing with the equaliser handles and the cursor read-out
    // stays in the plot's pixmap; the image is the drawing without them.
    plot->parametricNodeMap.insert(1, QPoint(200, 144));
    plot->parametricNodeMap.insert(2, QPoint(275, 84));
    plot->DrawPlot(QPoint(), QString(), false);
    const QImage plain = plot->plotPixmap.toImage();
    plot->DrawPlot(QPoint(200, 144), "PARAMETRIC", true);
    const QImage withHandles = plot->plotPixmap.toImage();
    QVERIFY(withHandles != plain);

    const QString path = Path("plot.png");
    QVERIFY(plot->SavePlotToRaster(path, "PNG", 0, 0, 1.0f, -1, false));
    QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32),
             plain.convertToFormat(QImage::Format_RGB32));
    QCOMPARE(plot->plotPixmap.toImage(), withHandles);
}

void TestPlotRasterExport::whiteWhileTheDrawingIsUnderWay_data()
{
    QTest::addColumn<bool>("keepDrawn");
    QTest::newRow("drawn cleared") << false;
    QTest::newRow("drawn kept") << true;
}

void TestPlotRasterExport::whiteWhileTheDrawingIsUnderWay()
{
    QFETCH(bool, keepDrawn);
    // A drawing under way turns the export's drawing away: the image keeps
    // its white fill, and the drawn flag shows whether it was cleared.
    plot->isDrawing = true;
    plot->isDrawn = true;
    const QString path = Path("plot.png");
    QVERIFY(plot->SavePlotToRaster(path, "PNG", 60, 40, 1.0f, -1, keepDrawn));
    plot->isDrawing = false;
    QCOMPARE(plot->isDrawn, keepDrawn);
    const QImage image(path);
    QCOMPARE(image.size(), QSize(60, 40));
    QCOMPARE(CountIn(image, image.rect(), [](const QColor &c) { return c == QColor(Qt::white); }),
             60 * 40);
}

void TestPlotRasterExport::failedWritesKeepTheEarlierFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<int>("width");
    QTest::addColumn<float>("scale");

    QTest::newRow("no writer for the format") << "plot.png" << QByteArray("NOPE") << 0 << 1.0f;
    QTest::newRow("scaled to nothing") << "plot.png" << QByteArray("PNG") << 0 << 0.001f;
    QTest::newRow("negative size") << "plot.png" << QByteArray("PNG") << -20 << 1.0f;
    QTest::newRow("scaled past any image") << "plot.png" << QByteArray("PNG") << 0 << 1.0e6f;
    QTest::newRow("folder missing") << "missing/plot.png" << QByteArray("PNG") << 0 << 1.0f;
}

void TestPlotRasterExport::failedWritesKeepTheEarlierFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QFETCH(int, width);
    QFETCH(float, scale);

    const QString path = Path(name);
    const QByteArray earlier("an earlier export");
    if (QFileInfo(path).dir().exists()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }
    const QRect viewport = plot->GetViewPort();
    QVERIFY(!plot->SavePlotToRaster(path, format.constData(), width, 30, scale, -1, false));
    QCOMPARE(plot->GetViewPort(), viewport);
    if (QFileInfo(path).dir().exists())
        QCOMPARE(ReadAll(path), earlier);
    else
        QVERIFY(!QFileInfo::exists(path));
    // Nothing is left behind beside the target.
    const QStringList expected = name.contains('/') ? QStringList() : QStringList{name};
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), expected);
}

void TestPlotRasterExport::qualityReachesTheWriter()
{
    if (!QImageReader::supportedImageFormats().contains("jpeg"))
        QFAIL("Qt's JPEG image plugin is missing");
    const QString low = Path("low.jpg");
    const QString high = Path("high.jpg");
    QVERIFY(plot->SavePlotToRaster(low, "JPEG", 0, 0, 1.0f, 5, false));
    QVERIFY(plot->SavePlotToRaster(high, "JPEG", 0, 0, 1.0f, 95, false));
    QCOMPARE(QImage(low).size(), QSize(Width, Height));
    QVERIFY(QFileInfo(low).size() < QFileInfo(high).size());
}

void TestPlotRasterExport::formatFromTheSuffixWithoutAName()
{
    const QString path = Path("plot.bmp");
    QVERIFY(plot->SavePlotToRaster(path, nullptr, 0, 0, 1.0f, -1, false));
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("bmp"));
}

QTEST_MAIN(TestPlotRasterExport)
#include "tst_plot_raster_export.moc"
