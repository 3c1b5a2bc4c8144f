// Screenshots of model views in fixed-size windows, checked by what the files
// are (format, pixel size, resolution tag, page size, where they land) rather
// than by what they show: the page table and frame, raster captures at every
// resolution, page-fitted captures, PDF and vector files, the logo watermark,
// the two-by-two composition, and failures that leave an existing file alone.
#include "ModelViewTestAccess.h"

#include "Application/QelCommonUtils.h"
#include "Application/QelTempFolder.h"
#include "Interfaces/QelBorderWidget.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Interfaces/QelScalarBarActor.h"
#include "Interfaces/QelScreenShotTypes.h"
#include "MainWindow/QelCanvasManager.h"
#include "Prediction/QelPrediction.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QGridLayout>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantList>
#include <QWidget>

#include <vtkActor.h>
#include <vtkBorderRepresentation.h>
#include <vtkCubeSource.h>
#include <vtkLookupTable.h>
#include <vtkNew.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkProperty2D.h>
#include <vtkCamera.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>
#include <vtkTextProperty.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <memory>

// Sets up a project, shows a view or a grid of canvases, asks it for a file in a temporary folder,
// and reads that file back from disk to check it. Most tests end by checking what the capture must
// leave behind: the window size, the legend, the frame or the folder's contents. The project
// manager and the canvas manager are singletons shared by the tests, so cleanup() deletes both
// after each data row and a test has to make its project before a capture can succeed. The
// metatype declarations let the enums travel through the test data columns.
Q_DECLARE_METATYPE(QEL_IMAGE_TYPES)
Q_DECLARE_METATYPE(QelScreenShotSize)
Q_DECLARE_METATYPE(QelExportResolution)

namespace {

// The expected PDF size of 86.4 x 57.6 points is worked out from these two numbers, so they cannot
// be changed alone.
constexpr int kWidthViewCapture = 240;
constexpr int kHeightViewCapture = 160;

// Makes a fresh project and sets it up through the manager's active project. The overlay flag
// matters beyond the frame on the screen: while it is off, a capture ignores the page size it is
// given.
void MakeProjectViewCapture(bool dark, bool overlay)
{
    QelProjectManager::GetCurrentInstance()->CreateProject(QString());
    QelProjectSettings *settings = QelProjectManager::GetCurrentInstance()->GetActiveProject()->projectSettings;
    settings->backgroundMode = dark;
    settings->exportOverlayVisible = overlay;
}

// Gives null when the window is not exposed in time, so callers check the result before using it.
// The view has no parent; the returned pointer is its owner.
std::unique_ptr<QelModelSpaceView> ShownView(int width = kWidthViewCapture, int height = kHeightViewCapture)
{
    auto view = std::make_unique<QelModelSpaceView>(nullptr, QEL_VIEW_TYPES_ISOMETRIC_1);
    view->setFixedSize(width, height);
    view->show();
    if (!QTest::qWaitForWindowExposed(view.get()))
        return nullptr;
    // Draws once before the test begins, so that it starts from a window that has already
    // rendered.
    view->renderWindow()->Render();
    return view;
}

// A file that cannot be opened and an empty one both give an empty array; the callers compare with
// content that is not empty, so either case fails there.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden files and subfolders count too, so a temporary file left beside the export shows up.
// Sorting by name keeps two listings of the same content equal.
QStringList FilesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Cuts off the fraction: 210 mm at 72 dpi is 595.27 and gives 595, 297 mm is 841.89 and gives 841.
int PageSide(int millimetres, int dpi)
{
    return int(millimetres * dpi / 25.4);
}

// The PDF's first page box, in points.
QSizeF MediaBox(const QByteArray &pdf)
{
    // Searches the raw bytes, where the box stands as plain text. The marker is 11 characters
    // long, hence the offsets below: "/MediaBox [0 0 595 842]" yields "0 0 595 842" and a size of
    // 595 x 842.
    const int start = pdf.indexOf("/MediaBox [");
    const int end = pdf.indexOf(']', start);
    // Without a box the size is invalid (-1 x -1), which is more than a point away from the sizes
    // pdfCapture() expects, so the test fails there.
    if (start < 0 || end < 0)
        return QSizeF();
    // The third and fourth numbers are the upper right corner; they equal the size as long as the
    // box starts at 0 0.
    const QList<QByteArray> numbers = pdf.mid(start + 11, end - start - 11).simplified().split(' ');
    return numbers.size() == 4 ? QSizeF(numbers.at(2).toDouble(), numbers.at(3).toDouble()) : QSizeF();
}

// A folder nobody may write into for as long as this lives. Root writes
// anywhere, so the test thread also gives up its override of file
// permissions for the time (and takes it back afterwards).
class ReadOnlyFolder
{
public:
    // The folder keeps its execute bit, because without it the files inside could not be reached
    // at all, and the test wants creation to fail, not lookup. For an ordinary user the
    // permissions are enough and the capabilities are not touched.
    explicit ReadOnlyFolder(const QString &folder)
        : path(folder)
    {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
        if (geteuid() == 0)
            dropped = SetOverride(false);
    }
    // Raises the override again only if the constructor managed to drop it. The write permission
    // must come back as well, or the temporary folder could not be emptied and deleted.
    ~ReadOnlyFolder()
    {
        if (dropped)
            SetOverride(true);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Tries to create a file, the one proof that counts whatever the user or file system. It
    // leaves nothing behind when the folder holds; when it does not, the test stops at this check.
    bool Holds() const
    {
        QFile probe(QDir(path).filePath(QStringLiteral("probe")));
        return !probe.open(QIODevice::WriteOnly);
    }

private:
    // Changes the calling thread's effective capabilities and leaves the permitted ones alone,
    // which is what allows them to be raised again later. Reads the present sets first, so that
    // the other capabilities keep their state.
    static bool SetOverride(bool on)
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        // Version 3 of the interface passes 64 capability bits as two 32-bit halves, so the kernel
        // expects two elements. Both bits changed here are in the first.
        __user_cap_data_struct data[2] = {};
        if (syscall(SYS_capget, &header, data) != 0)
            return false;
        const unsigned bits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
        // The kernel refuses an effective bit that is not permitted, so the mask keeps the whole
        // call from failing on it.
        if (on)
            data[0].effective |= bits & data[0].permitted;
        else
            data[0].effective &= ~bits;
        return syscall(SYS_capset, &header, data) == 0;
    }

    QString path;
    bool dropped = false;
};

// Pixels that differ between two pictures of the same size by at least
// threshold in some channel.
int DifferingPixels(const QImage &a, const QImage &b, int threshold)
{
    // The loops run over the size of a, so b has to be at least as large. A pixel counts once,
    // however many of its channels differ.
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (qAbs(p.red() - q.red()) >= threshold || qAbs(p.green() - q.green()) >= threshold
                || qAbs(p.blue() - q.blue()) >= threshold)
                ++count;
        }
    }
    return count;
}

// Something to see in the middle of a view: a red box, the view's camera
// fitted to it.
void AddBox(QelModelSpaceView &view)
{
    vtkNew<vtkCubeSource> box;
    vtkNew<vtkPolyDataMapper> mapper;
    mapper->SetInputConnection(box->GetOutputPort());
    vtkNew<vtkActor> actor;
    actor->SetMapper(mapper);
    actor->GetProperty()->SetColor(0.8, 0.1, 0.1);
    // Turned about two axes, the box shows several faces instead of a single square.
    actor->RotateX(30.0);
    actor->RotateY(40.0);
    view.GetCurrentRenderer()->AddActor(actor);
    view.GetCurrentRenderer()->ResetCamera();
    // Comes after ResetCamera(), which would fit the box to the view again and undo it. The factor
    // below 1 shrinks the box, leaving background at the corners where composition() looks for
    // light pixels.
    view.GetCurrentRenderer()->GetActiveCamera()->Zoom(0.6);
}

// A copy of a written file for a person to look at, only when asked for.
void KeepForReview(const QString &path, const QString &name)
{
    const QString review = qEnvironmentVariable("KELD_SCREENSHOT_DIR");
    if (!review.isEmpty()) {
        // QFile::copy() does not overwrite, so a copy from an earlier run has to go first. The
        // results are ignored: a failed copy must not fail a test.
        QFile::remove(QDir(review).filePath(name));
        QFile::copy(path, QDir(review).filePath(name));
    }
}

// 0x55 is 85, so 83 to 87 pass in each channel. The margin is for JPEG, which does not keep
// colours exactly.
bool IsGrey555555(const QColor &c)
{
    return qAbs(c.red() - 0x55) <= 2 && qAbs(c.green() - 0x55) <= 2 && qAbs(c.blue() - 0x55) <= 2;
}

// Strongly coloured pixels in the right-hand fifth, where the legend sits.
int LegendPixels(const QImage &image)
{
    // Saturation runs from 0 to 255 and is 0 for white, grey and black, so the background and grey
    // or white text do not count. In a 400-pixel-wide picture the columns are 320 to 399.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = image.width() * 4 / 5; x < image.width(); ++x)
            count += image.pixelColor(x, y).saturation() > 150 ? 1 : 0;
    return count;
}

bool IsLight(const QColor &c)
{
    return c.red() > 200 && c.green() > 200 && c.blue() > 200;
}

} // namespace

class TestViewCapture : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pageTable_data();
    void pageTable();
    void frameSize_data();
    void frameSize();
    void overlayFrameInView_data();
    void overlayFrameInView();
    void rasterCapture_data();
    void rasterCapture();
    void pageFittedCapture_data();
    void pageFittedCapture();
    void frameNotCaptured();
    void pdfCapture_data();
    void pdfCapture();
    void vectorCapture_data();
    void vectorCapture();
    void watermark();
    void legendAroundCapture_data();
    void legendAroundCapture();
    void mapDrawnForPalette_data();
    void mapDrawnForPalette();
    void failedCaptureKeepsTarget_data();
    void failedCaptureKeepsTarget();
    void refusedCaptures();
    void composition_data();
    void composition();

private:
    // Made anew by init() for each data row and null in between. Tests can therefore compare the
    // folder's whole listing with the one file they expect.
    QTemporaryDir *folder = nullptr;
};

void TestViewCapture::init()
{
    folder = new QTemporaryDir;
    QVERIFY(folder->isValid());
}

// Qt Test also runs this after a failed test, so a row that stops early does not hand its managers
// to the next one. The canvases go before the projects, since a canvas manager may have been given
// a project.
void TestViewCapture::cleanup()
{
    delete folder;
    folder = nullptr;
    QelCanvasManager::DeleteCanvasManager();
    QelProjectManager::DeleteInstance();
}

void TestViewCapture::pageTable_data()
{
    QTest::addColumn<QelScreenShotSize>("size");
    QTest::addColumn<int>("widthMm");
    QTest::addColumn<int>("heightMm");
    QTest::addColumn<QSize>("portraitPixels");
    QTest::newRow("view") << QEL_SCREENSHOT_SIZE_VIEW << 0 << 0 << QSize(0, 0);
    // Page sides at 72 dpi with the fraction cut off: 216 mm is 612.28 and 279 mm is 790.87, so
    // 612 x 790.
    QTest::newRow("US Letter") << QEL_SCREENSHOT_SIZE_US_LETTER << 216 << 279 << QSize(612, 790);
    QTest::newRow("DIN A4") << QEL_SCREENSHOT_SIZE_DIN_A4 << 210 << 297 << QSize(595, 841);
    // The value 7 stands for no known page and has to behave like the view row: no millimetres and
    // no pixels.
    QTest::newRow("no page") << QelScreenShotSize(7) << 0 << 0 << QSize(0, 0);
}

void TestViewCapture::pageTable()
{
    QFETCH(QelScreenShotSize, size);
    QFETCH(int, widthMm);
    QFETCH(int, heightMm);
    QFETCH(QSize, portraitPixels);
    QCOMPARE(QelScreenShotPageMillimetres(size).width, widthMm);
    QCOMPARE(QelScreenShotPageMillimetres(size).height, heightMm);

    MakeProjectViewCapture(false, true);
    auto view = ShownView();
    QVERIFY(view);
    // The expected pixel sizes are reckoned at 72 dpi, so this has to hold before they mean
    // anything.
    QCOMPARE(view->renderWindow()->GetDPI(), 72);
    // The window takes the page at 72 dpi, upright or turned, and tells the
    // size it had.
    for (const bool portrait : {true, false}) {
        // Starts from impossible sizes, so the checks below prove that the call filled both in.
        int old[2] = {-1, -1};
        view->ResizeRenderWindow(size, old, portrait);
        QCOMPARE(old[0], kWidthViewCapture);
        QCOMPARE(old[1], kHeightViewCapture);
        const QSize expected = portrait ? portraitPixels : portraitPixels.transposed();
        QCOMPARE(view->renderWindow()->GetSize()[0], expected.width());
        QCOMPARE(view->renderWindow()->GetSize()[1], expected.height());
        // Puts the old size back; otherwise the second pass would be told the page size of the
        // first instead of 240 x 160.
        view->renderWindow()->SetSize(old[0], old[1]);
    }
}

void TestViewCapture::frameSize_data()
{
    QTest::addColumn<QelScreenShotSize>("size");
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<QSize>("frame");
    // 1000 pixels high: the frame is 990 high with the page's aspect ratio.
    QTest::newRow("DIN A4 portrait") << QEL_SCREENSHOT_SIZE_DIN_A4 << true << QSize(700, 990);
    // The height rules and the width follows: 990 * 297 / 210 is 1400.1, cut to 1400. That is
    // wider than the 600-pixel window, so the width is not limited to it.
    QTest::newRow("DIN A4 landscape") << QEL_SCREENSHOT_SIZE_DIN_A4 << false << QSize(1400, 990);
    // 990 * 216 / 279 is 766.45, cut to 766; turned, 990 * 279 / 216 is 1278.75, cut to 1278.
    QTest::newRow("US Letter portrait") << QEL_SCREENSHOT_SIZE_US_LETTER << true << QSize(766, 990);
    QTest::newRow("US Letter landscape") << QEL_SCREENSHOT_SIZE_US_LETTER << false << QSize(1278, 990);
    QTest::newRow("view leaves out alone") << QEL_SCREENSHOT_SIZE_VIEW << true << QSize(-1, -1);
}

void TestViewCapture::frameSize()
{
    QFETCH(QelScreenShotSize, size);
    QFETCH(bool, portrait);
    QFETCH(QSize, frame);
    MakeProjectViewCapture(false, true);
    auto view = ShownView(600, 1000);
    QVERIFY(view);
    // The view row expects these values back unchanged, which shows that the call did not write to
    // them.
    int out[2] = {-1, -1};
    view->CalculateExportPixel(out, size, portrait);
    QCOMPARE(QSize(out[0], out[1]), frame);
}

void TestViewCapture::overlayFrameInView_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light scheme: black frame") << false;
    QTest::newRow("dark scheme: white frame") << true;
}

void TestViewCapture::overlayFrameInView()
{
    QFETCH(bool, dark);
    MakeProjectViewCapture(dark, true);
    auto view = ShownView(600, 400);
    QVERIFY(view);
    QVERIFY(!view->GetBorderWidget());
    // Hiding a frame that was never shown must not create the widget.
    view->ToggleExportOverlayLines(false, true, QEL_SCREENSHOT_SIZE_DIN_A4);
    QVERIFY(!view->GetBorderWidget());

    view->ToggleExportOverlayLines(true, true, QEL_SCREENSHOT_SIZE_DIN_A4);
    QelBorderWidget *frame = view->GetBorderWidget();
    QVERIFY(frame);
    QVERIFY(frame->GetEnabled());
    // 390 high, (int)(390 * 210 / 297) = 275 wide, centred in whole pixels.
    vtkBorderRepresentation *rep = frame->GetBorderRep();
    // Half of what is left over, cut to whole pixels: (600 - 275) / 2 is 162.5 and gives 162, (400
    // - 390) / 2 gives 5.
    QCOMPARE(rep->GetPosition()[0], 162.0);
    QCOMPARE(rep->GetPosition()[1], 5.0);
    QCOMPARE(rep->GetPosition2()[0], 275.0);
    QCOMPARE(rep->GetPosition2()[1], 390.0);
    const double shade = dark ? 1.0 : 0.0;
    QCOMPARE(rep->GetBorderColor()[0], shade);
    QCOMPARE(rep->GetBorderColor()[2], shade);

    // The left edge shows as a line across the background.
    auto edgePixels = [&]() {
        const QImage image = ModelViewTestAccess::Grab(*view, dark ? QStringLiteral("capture_overlay_dark") : QStringLiteral("capture_overlay_light"));
        int count = 0;
        // The left edge is expected at x = 162; four pixels to each side allow for the line's
        // width and smoothing. Row 200 is the middle of the view, well away from the frame's
        // corners.
        for (int x = 158; x <= 166; ++x) {
            const QColor c = image.pixelColor(x, 200);
            // The limits depend on the scheme: a white line on a dark background has to be lighter
            // than 80, a black one on a light background darker than 220.
            if (dark ? c.lightness() > 80 : c.lightness() < 220)
                ++count;
        }
        return count;
    };
    QVERIFY(edgePixels() > 0);
    // Checked after the picture was taken, so that it covers the property the line is drawn with
    // and not just the colour asked for.
    QCOMPARE(rep->GetBorderProperty()->GetColor()[1], shade);

    // Landscape moves it; hiding keeps the widget but disables it.
    view->ToggleExportOverlayLines(true, false, QEL_SCREENSHOT_SIZE_US_LETTER);
    // The same widget is moved, not replaced, which is why rep can be used again without fetching
    // it. The new left edge is (600 - 503) / 2 = 48.5, cut to 48.
    QCOMPARE(view->GetBorderWidget(), frame);
    QCOMPARE(rep->GetPosition2()[0], 503.0); // (int)(390 * 279 / 216)
    QCOMPARE(rep->GetPosition()[0], 48.0);
    view->ToggleExportOverlayLines(false, true, QEL_SCREENSHOT_SIZE_DIN_A4);
    QCOMPARE(view->GetBorderWidget(), frame);
    QVERIFY(!frame->GetEnabled());
    QCOMPARE(edgePixels(), 0);
}

void TestViewCapture::rasterCapture_data()
{
    QTest::addColumn<QEL_IMAGE_TYPES>("type");
    QTest::addColumn<QelExportResolution>("resolution");
    QTest::addColumn<bool>("forPreview");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("dpi");
    // The scale is the whole part of dpi / 72: 150 / 72 is 2.08 and gives 2, 600 / 72 is 8.33 and
    // gives 8. The file still carries the full resolution as its tag. No resolution counts as 72
    // dpi.
    const struct {
        QelExportResolution resolution;
        int scale;
        int dpi;
    } rows[] = {{QEL_RESOLUTION_72_DPI, 1, 72},
                {QEL_RESOLUTION_150_DPI, 2, 150},
                {QEL_RESOLUTION_300_DPI, 4, 300},
                {QEL_RESOLUTION_600_DPI, 8, 600},
                {QEL_RESOLUTION_NONE, 1, 72}};
    for (const auto &row : rows) {
        for (const QEL_IMAGE_TYPES type : {QEL_IMAGE_TYPES_PNG, QEL_IMAGE_TYPES_JPG}) {
            const char *name = type == QEL_IMAGE_TYPES_PNG ? "PNG" : "JPG";
            QTest::addRow("%s %d dpi", name, row.dpi) << type << row.resolution << false << row.scale << row.dpi;
        }
    }
    // A preview is scaled like any other capture but carries no resolution tag, so the dpi column
    // is 0 and is not looked at.
    QTest::newRow("PNG preview, 150 dpi") << QEL_IMAGE_TYPES_PNG << QEL_RESOLUTION_150_DPI << true << 2 << 0;
    QTest::newRow("PNG preview, none") << QEL_IMAGE_TYPES_PNG << QEL_RESOLUTION_NONE << true << 1 << 0;
}

void TestViewCapture::rasterCapture()
{
    QFETCH(QEL_IMAGE_TYPES, type);
    QFETCH(QelExportResolution, resolution);
    QFETCH(bool, forPreview);
    QFETCH(int, scale);
    QFETCH(int, dpi);
    MakeProjectViewCapture(false, false);
    auto view = ShownView();
    QVERIFY(view);
    const QString path = folder->filePath(type == QEL_IMAGE_TYPES_PNG ? "shot.png" : "shot.jpg");
    QString error;
    // The page is ignored while the project hides the export overlay.
    QVERIFY2(view->SaveScreenshot(path, type, forPreview, true, QString(), false, QEL_SCREENSHOT_SIZE_DIN_A4,
                                  resolution, true, &error),
             qPrintable(error));
    // Exactly one entry means that the capture left no temporary file beside its target.
    QCOMPARE(FilesIn(folder->path()), QStringList{QFileInfo(path).fileName()});

    QImageReader reader(path);
    QCOMPARE(reader.format(), type == QEL_IMAGE_TYPES_PNG ? QByteArray("png") : QByteArray("jpeg"));
    const QImage image = reader.read();
    // At 150 dpi, for example, the 240 x 160 window becomes 480 x 320 pixels.
    QCOMPARE(image.size(), QSize(kWidthViewCapture * scale, kHeightViewCapture * scale));
    // pHYs is the PNG chunk that holds the pixel density. The raw bytes are searched, because a
    // loaded QImage reports some density even when the file has none.
    if (forPreview) {
        // No resolution chunk at all.
        QVERIFY(!ReadAll(path).contains("pHYs"));
    } else if (type == QEL_IMAGE_TYPES_PNG) {
        QCOMPARE(image.dotsPerMeterX(), QelCommonUtils::DotsPerMetre(resolution));
        QCOMPARE(image.dotsPerMeterY(), QelCommonUtils::DotsPerMetre(resolution));
    } else {
        // JPEG keeps whole dots per inch.
        QCOMPARE(qRound(image.dotsPerMeterX() * 0.0254), dpi);
        QCOMPARE(qRound(image.dotsPerMeterY() * 0.0254), dpi);
    }
    // The window is as it was and the picture is the view (white in the
    // light scheme away from the axes in the lower-left corner).
    QCOMPARE(view->renderWindow()->GetSize()[0], kWidthViewCapture);
    QCOMPARE(view->renderWindow()->GetSize()[1], kHeightViewCapture);
    QVERIFY(IsLight(image.pixelColor(image.width() * 3 / 4, image.height() / 4)));
}

void TestViewCapture::pageFittedCapture_data()
{
    QTest::addColumn<QelScreenShotSize>("size");
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<QelExportResolution>("resolution");
    QTest::addColumn<bool>("forPreview");
    QTest::addColumn<int>("dpi");
    QTest::newRow("DIN A4 portrait, 72 dpi") << QEL_SCREENSHOT_SIZE_DIN_A4 << true << QEL_RESOLUTION_72_DPI << false
                                             << 72;
    QTest::newRow("DIN A4 landscape, 72 dpi") << QEL_SCREENSHOT_SIZE_DIN_A4 << false << QEL_RESOLUTION_72_DPI << false
                                              << 72;
    QTest::newRow("US Letter portrait, 300 dpi")
        << QEL_SCREENSHOT_SIZE_US_LETTER << true << QEL_RESOLUTION_300_DPI << false << 300;
    // A preview without a resolution is fitted to the page at 72 dpi.
    QTest::newRow("US Letter landscape, preview")
        << QEL_SCREENSHOT_SIZE_US_LETTER << false << QEL_RESOLUTION_NONE << true << 72;
}

void TestViewCapture::pageFittedCapture()
{
    QFETCH(QelScreenShotSize, size);
    QFETCH(bool, portrait);
    QFETCH(QelExportResolution, resolution);
    QFETCH(bool, forPreview);
    QFETCH(int, dpi);
    // The overlay has to be on, or the page size would be ignored and the picture would have the
    // window's shape.
    MakeProjectViewCapture(false, true);
    auto view = ShownView(400, 300);
    QVERIFY(view);
    const QString path = folder->filePath("page.png");
    QString error;
    QVERIFY2(view->SaveScreenshot(path, QEL_IMAGE_TYPES_PNG, forPreview, true, QString(), false, size, resolution,
                                  portrait, &error),
             qPrintable(error));
    const QImage image(path);
    KeepForReview(path, QStringLiteral("capture_page_%1.png").arg(QTest::currentDataTag()).replace(' ', '_'));
    // The page at the chosen resolution, the frame's aspect ratio kept: one
    // side exactly the page's, the other within a pixel of it.
    const QelPageMillimetres mm = QelScreenShotPageMillimetres(size);
    // The table holds upright pages, so a landscape row swaps the sides: DIN A4 at 72 dpi is 595 x
    // 841 and becomes 841 x 595.
    QSize page(PageSide(mm.width, dpi), PageSide(mm.height, dpi));
    if (!portrait)
        page.transpose();
    QVERIFY2(image.width() <= page.width() && image.height() <= page.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(image.width()).arg(image.height())));
    // The picture fills the page in one direction and may fall short in the other. The slack
    // allowed below is a hundredth of the side plus one pixel: for 595 x 841 that is 6 and 9
    // pixels.
    QVERIFY(image.width() == page.width() || image.height() == page.height());
    // (The frame is whole pixels of a small window, so its shape is the
    // page's to within a percent.)
    QVERIFY(page.width() - image.width() <= page.width() / 100 + 1
            && page.height() - image.height() <= page.height() / 100 + 1);
    if (!forPreview)
        QCOMPARE(image.dotsPerMeterX(), QelCommonUtils::DotsPerMetre(resolution));
    // The capture may resize the window while it works, but has to give it back at its old size.
    QCOMPARE(view->renderWindow()->GetSize()[0], 400);
    QCOMPARE(view->renderWindow()->GetSize()[1], 300);
}

void TestViewCapture::frameNotCaptured()
{
    MakeProjectViewCapture(false, true);
    auto view = ShownView(400, 300);
    QVERIFY(view);
    // The light scheme draws the frame in black, so a frame that got into the file would be
    // counted among the dark pixels below.
    view->ToggleExportOverlayLines(true, false, QEL_SCREENSHOT_SIZE_DIN_A4);
    QVERIFY(view->GetBorderWidget()->GetEnabled());
    const QString path = folder->filePath("framed.png");
    QVERIFY(view->SaveScreenshot(path, QEL_IMAGE_TYPES_PNG, false, true, QString(), false,
                                 QEL_SCREENSHOT_SIZE_DIN_A4, QEL_RESOLUTION_72_DPI, false));
    const QImage image(path);
    QVERIFY(!image.isNull());
    // Above the axes in the lower-left corner the picture is background only.
    int dark = 0;
    // Looks at the upper half alone, because the axes in the lower-left corner may be dark
    // themselves.
    for (int y = 0; y < image.height() / 2; ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += image.pixelColor(x, y).lightness() < 128 ? 1 : 0;
    QCOMPARE(dark, 0);
    // The capture must leave the frame showing in the view as it was before.
    QVERIFY(view->GetBorderWidget()->GetEnabled());
}

void TestViewCapture::pdfCapture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("overlay");
    QTest::addColumn<QelScreenShotSize>("size");
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<QSizeF>("points");
    // The picture at six times the window, one printer pixel (1/1200 inch)
    // each: 240 x 160 becomes 86.4 x 57.6 points.
    QTest::newRow("view") << "shot.pdf" << false << QEL_SCREENSHOT_SIZE_DIN_A4 << true << QSizeF(86.4, 57.6);
    QTest::newRow("upper-case suffix") << "X.PDF" << false << QEL_SCREENSHOT_SIZE_VIEW << true << QSizeF(86.4, 57.6);
    // With the overlay on, the sheet itself is expected, in points: 210 / 25.4 * 72 is 595.28 and
    // 297 mm gives 841.89. The landscape row below has its sides swapped in the same way.
    QTest::newRow("DIN A4 portrait") << "a4.pdf" << true << QEL_SCREENSHOT_SIZE_DIN_A4 << true
                                     << QSizeF(595.28, 841.89);
    QTest::newRow("US Letter landscape") << "letter.pdf" << true << QEL_SCREENSHOT_SIZE_US_LETTER << false
                                         << QSizeF(790.87, 612.28);
}

void TestViewCapture::pdfCapture()
{
    QFETCH(QString, name);
    QFETCH(bool, overlay);
    QFETCH(QelScreenShotSize, size);
    QFETCH(bool, portrait);
    QFETCH(QSizeF, points);
    MakeProjectViewCapture(false, overlay);
    auto view = ShownView();
    QVERIFY(view);
    // Taken before the capture, as the private folder may already hold entries of its own; what
    // matters is that the capture adds none.
    const QStringList privateBefore = FilesIn(QelTempFolder::GetPrivateTempRoot());
    const QString path = folder->filePath(name);
    QString error;
    QVERIFY2(view->SaveScreenshot(path, QEL_IMAGE_TYPES_PDF, false, true, QString(), false, size,
                                  QEL_RESOLUTION_NONE, portrait, &error),
             qPrintable(error));
    // The PDF alone, beside it and in the private folder alike.
    QCOMPARE(FilesIn(folder->path()), QStringList{name});
    QCOMPARE(FilesIn(QelTempFolder::GetPrivateTempRoot()), privateBefore);
    const QByteArray pdf = ReadAll(path);
    QVERIFY(pdf.startsWith("%PDF-"));
    const QSizeF box = MediaBox(pdf);
    // Qt writes the box in whole points.
    QVERIFY2(qAbs(box.width() - points.width()) <= 1.0 && qAbs(box.height() - points.height()) <= 1.0,
             qPrintable(QStringLiteral("%1 x %2").arg(box.width()).arg(box.height())));
}

void TestViewCapture::vectorCapture_data()
{
    QTest::addColumn<QEL_IMAGE_TYPES>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("overlay");
    QTest::newRow("EPS") << QEL_IMAGE_TYPES_EPS << "plan.eps" << "plan.eps" << false;
    QTest::newRow("SVG") << QEL_IMAGE_TYPES_SVG << "plan.svg" << "plan.svg" << false;
    QTest::newRow("upper-case EPS suffix kept") << QEL_IMAGE_TYPES_EPS << "X.EPS" << "X.EPS" << false;
    // A suffix that names another format gives way to the right one, a missing one is added, and a
    // fitting one stays as typed, upper case included. The written column holds the name to look
    // for on disk.
    QTest::newRow("longer suffix replaced") << QEL_IMAGE_TYPES_EPS << "plan.jpeg" << "plan.eps" << false;
    QTest::newRow("no suffix") << QEL_IMAGE_TYPES_SVG << "plan" << "plan.svg" << false;
    QTest::newRow("SVG on a DIN A4 page") << QEL_IMAGE_TYPES_SVG << "page.svg" << "page.svg" << true;
}

void TestViewCapture::vectorCapture()
{
    QFETCH(QEL_IMAGE_TYPES, type);
    QFETCH(QString, name);
    QFETCH(QString, written);
    QFETCH(bool, overlay);
    MakeProjectViewCapture(false, overlay);
    auto view = ShownView();
    QVERIFY(view);
    // Without the box there would be nothing red to find in the SVG's embedded picture.
    AddBox(*view);
    const QStringList privateBefore = FilesIn(QelTempFolder::GetPrivateTempRoot());
    QString error;
    QVERIFY2(view->SaveScreenshot(folder->filePath(name), type, false, true, QString(), false,
                                  QEL_SCREENSHOT_SIZE_DIN_A4, QEL_RESOLUTION_NONE, true, &error),
             qPrintable(error));
    QCOMPARE(FilesIn(folder->path()), QStringList{written});
    QCOMPARE(FilesIn(QelTempFolder::GetPrivateTempRoot()), privateBefore);
    const QByteArray data = ReadAll(folder->filePath(written));
    KeepForReview(folder->filePath(written), QStringLiteral("capture_vector_") + written);
    // VTK draws the 3D scene as a picture beneath the vector texts: in EPS
    // by itself, in SVG embedded as PNG (which holds the red box).
    if (type == QEL_IMAGE_TYPES_EPS) {
        QVERIFY(data.startsWith("%!PS-Adobe"));
        QVERIFY(data.contains("EPSF"));
        QVERIFY(data.contains("colorimage"));
    } else {
        QVERIFY(data.contains("<svg"));
        const QByteArray marker("xlink:href=\"data:image/png;base64,");
        // The picture is the base64 text between the marker and the next double quote. A marker
        // that is not there gives -1, which the check on the next line turns into a failure before
        // the position is used.
        const int start = data.indexOf(marker);
        QVERIFY(start > data.indexOf("<svg"));
        const int end = data.indexOf('"', start + marker.size());
        const QImage scene = QImage::fromData(QByteArray::fromBase64(data.mid(start + marker.size(),
                                                                               end - start - marker.size())),
                                              "png");
        // On a page the scene is drawn at the page's 72 dpi size, 595 x 841, otherwise at the size
        // of the window.
        QCOMPARE(scene.size(), overlay ? QSize(595, 841) : QSize(kWidthViewCapture, kHeightViewCapture));
        int red = 0;
        // Shading changes the box's red from face to face, so the test asks for clearly more red
        // than green instead of one exact colour.
        for (int y = 0; y < scene.height(); ++y)
            for (int x = 0; x < scene.width(); ++x)
                red += scene.pixelColor(x, y).red() > 120 && scene.pixelColor(x, y).green() < 60 ? 1 : 0;
        QVERIFY2(red > 100, qPrintable(QString::number(red)));
        // The page in points: 595 x 841 while the overlay shows, else the window.
        const QRegularExpression width(QStringLiteral("<svg[^>]*width=\"(\\d+)"));
        const QRegularExpressionMatch match = width.match(QString::fromLatin1(data));
        QVERIFY(match.hasMatch());
        QCOMPARE(match.captured(1).toInt(), overlay ? 595 : kWidthViewCapture);
    }
    QCOMPARE(view->renderWindow()->GetSize()[0], kWidthViewCapture);
    QCOMPARE(view->renderWindow()->GetSize()[1], kHeightViewCapture);
    // The background and the legend's look below must be the ones for the screen again, whatever
    // the capture changed for the file.
    QVERIFY(view->GetCurrentRenderer()->GetGradientBackground());

    // Afterwards the legend has its screen look: white text on grey, no frame.
    QelScalarBarActor *legend = view->GetColourBarActor();
    QVERIFY(legend->GetDrawBackground());
    QCOMPARE(legend->GetBackgroundProperty()->GetColor()[0], 0.35);
    QCOMPARE(legend->GetBackgroundProperty()->GetOpacity(), 0.7);
    QVERIFY(!legend->GetDrawFrame());
    QCOMPARE(legend->GetTitleTextProperty()->GetColor()[0], 1.0);
    QCOMPARE(legend->GetLabelTextProperty()->GetColor()[2], 1.0);
}

void TestViewCapture::watermark()
{
    MakeProjectViewCapture(false, false);
    auto view = ShownView(300, 300);
    QVERIFY(view);
    const QString plain = folder->filePath("plain.png");
    const QString marked = folder->filePath("marked.png");
    const QString again = folder->filePath("again.png");
    QVERIFY(!view->HasImageActor());
    QVERIFY(view->SaveScreenshot(plain, QEL_IMAGE_TYPES_PNG, true, true, QString(), false, QEL_SCREENSHOT_SIZE_VIEW,
                                 QEL_RESOLUTION_NONE, true));
    // A capture that asks for the watermark brings it and takes it away again.
    QVERIFY(view->SaveScreenshot(marked, QEL_IMAGE_TYPES_PNG, true, true, QString(), true, QEL_SCREENSHOT_SIZE_VIEW,
                                 QEL_RESOLUTION_NONE, true));
    QVERIFY(!view->HasImageActor());
    const QImage a(plain);
    const QImage b(marked);
    QCOMPARE(a.size(), b.size());
    // Faint: the logo darkens the white background by a few levels only.
    QVERIFY2(DifferingPixels(a, b, 3) > 500, qPrintable(QString::number(DifferingPixels(a, b, 3))));
    QCOMPARE(DifferingPixels(a, b, 12), 0);

    // Put in by hand, it sits on a second, non-interactive layer; a capture
    // without it takes it out for good.
    view->AddImageActor(false);
    QVERIFY(view->HasImageActor());
    // The logo's layer is added above, so the view's own renderer has to stay on layer 0.
    QCOMPARE(view->renderWindow()->GetNumberOfLayers(), 2);
    QCOMPARE(view->GetCurrentRenderer()->GetLayer(), 0);
    ModelViewTestAccess::Grab(*view, QStringLiteral("capture_watermark"));
    QVERIFY(view->SaveScreenshot(again, QEL_IMAGE_TYPES_PNG, true, true, QString(), false, QEL_SCREENSHOT_SIZE_VIEW,
                                 QEL_RESOLUTION_NONE, true));
    QVERIFY(!view->HasImageActor());
    // A threshold of 1 demands identical pixels: with the logo gone, the picture has to equal the
    // first plain one.
    QCOMPARE(DifferingPixels(a, QImage(again), 1), 0);
    // Removing a logo that is no longer there has to be harmless.
    view->RemoveImageActor();
    QVERIFY(!view->HasImageActor());
}

void TestViewCapture::legendAroundCapture_data()
{
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("shownBefore");
    QTest::addColumn<bool>("includePalette");
    QTest::addColumn<bool>("captured");
    QTest::addColumn<bool>("shownAfter");
    // Without a result the palette choice has no effect: the legend is in the picture although the
    // row asks for none.
    QTest::newRow("no result: legend left alone") << false << true << false << true << true;
    QTest::newRow("no result, hidden: stays hidden") << false << false << true << false << false;
    QTest::newRow("result, palette: shown") << true << false << true << true << true;
    // The picture leaves the legend out, but the view must show it again afterwards; captured and
    // shownAfter differ in this row.
    QTest::newRow("result, no palette: out of the picture only") << true << true << false << false << true;
    QTest::newRow("result, no palette, hidden: stays hidden") << true << false << false << false << false;
}

void TestViewCapture::legendAroundCapture()
{
    QFETCH(bool, result);
    QFETCH(bool, shownBefore);
    QFETCH(bool, includePalette);
    QFETCH(bool, captured);
    QFETCH(bool, shownAfter);
    MakeProjectViewCapture(false, false);
    // The flag alone makes the project look as if it had a result; nothing is calculated.
    QelProjectManager::GetCurrentInstance()->GetActiveProject()->prediction->isPressureMapCalculated = result;
    auto view = ShownView(400, 300);
    QVERIFY(view);
    QelScalarBarActor *legend = view->GetColourBarActor();
    // A default table runs through strongly saturated hues, which is what LegendPixels() counts.
    vtkNew<vtkLookupTable> colours;
    colours->Build();
    legend->SetLookupTable(colours);
    legend->SetVisibility(shownBefore);
    const QString path = folder->filePath("legend.png");
    QVERIFY(view->SaveScreenshot(path, QEL_IMAGE_TYPES_PNG, true, includePalette, QString(), false,
                                 QEL_SCREENSHOT_SIZE_VIEW, QEL_RESOLUTION_NONE, true));
    const QImage image(path);
    KeepForReview(path, QStringLiteral("capture_legend_%1.png").arg(QTest::currentDataTag()).replace(' ', '_'));
    // More than 200 coloured pixels count as a legend, so a few stray ones do not decide the
    // answer.
    QCOMPARE(LegendPixels(image) > 200, captured);
    QCOMPARE(bool(legend->GetVisibility()), shownAfter);
}

void TestViewCapture::mapDrawnForPalette_data()
{
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("includePalette");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("result with palette") << true << true << true;
    // A result alone is not enough, nor is the palette alone; the map is drawn when both are
    // there.
    QTest::newRow("result without palette") << true << false << false;
    QTest::newRow("no result") << false << true << false;
}

void TestViewCapture::mapDrawnForPalette()
{
    QFETCH(bool, result);
    QFETCH(bool, includePalette);
    QFETCH(bool, drawn);
    MakeProjectViewCapture(false, false);
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    project->prediction->isPressureMapCalculated = result;
    QWidget host;
    // The canvas manager is needed here because the request to draw the map goes through it, where
    // the recorder can see it.
    QelCanvasManager *canvases = QelCanvasManager::GetCanvasManager(&host);
    canvases->SetCurrentProject(project);
    QelModelSpaceView *view = canvases->GetCanvas(QEL_CANVAS_POSITION_FIRST);
    view->setFixedSize(kWidthViewCapture, kHeightViewCapture);
    auto *layout = new QGridLayout(&host);
    layout->addWidget(canvases->GetParentView(QEL_CANVAS_POSITION_FIRST), 0, 0);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // Held here, so that a new legend cannot take the old one's address.
    vtkSmartPointer<QelScalarBarActor> before = view->GetColourBarActor();
    QList<QVariantList> requests;
    // Other requests may pass through the manager as well, so the recorder keeps just the one this
    // test counts.
    QelCanvasManager::SetCallRecorder([&](const QString &request, const QVariantList &arguments) {
        if (request == QLatin1String("DisplayPressureMap"))
            requests << arguments;
    });
    const bool written = view->SaveScreenshot(folder->filePath("map.png"), QEL_IMAGE_TYPES_PNG, true, includePalette,
                                              QString(), false, QEL_SCREENSHOT_SIZE_VIEW, QEL_RESOLUTION_NONE, true);
    // Cleared before the first check: the recorder refers to the local list, and a check that
    // fails leaves the function, after which a later request would write to a list that no longer
    // exists.
    QelCanvasManager::SetCallRecorder({});
    QVERIFY(written);
    // Drawn once for the picture, with canvas 1's legend built anew.
    QCOMPARE(requests.size(), drawn ? 1 : 0);
    if (drawn) {
        QCOMPARE(requests.first(), QVariantList{true});
        // A different address proves a new legend; in the other rows the old one has to stay in
        // place.
        QVERIFY(view->GetColourBarActor() != before.Get());
    } else {
        QCOMPARE(view->GetColourBarActor(), before.Get());
    }
}

void TestViewCapture::failedCaptureKeepsTarget_data()
{
    QTest::addColumn<QEL_IMAGE_TYPES>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("composed");
    QTest::newRow("PNG") << QEL_IMAGE_TYPES_PNG << "old.png" << false;
    QTest::newRow("JPG") << QEL_IMAGE_TYPES_JPG << "old.jpg" << false;
    QTest::newRow("PDF") << QEL_IMAGE_TYPES_PDF << "old.pdf" << false;
    QTest::newRow("EPS") << QEL_IMAGE_TYPES_EPS << "old.eps" << false;
    QTest::newRow("SVG") << QEL_IMAGE_TYPES_SVG << "old.svg" << false;
    // A composition is written by another call than a single view, so it needs a row of its own.
    QTest::newRow("composed views") << QEL_IMAGE_TYPES_PNG << "old.png" << true;
}

void TestViewCapture::failedCaptureKeepsTarget()
{
    QFETCH(QEL_IMAGE_TYPES, type);
    QFETCH(QString, name);
    QFETCH(bool, composed);
    MakeProjectViewCapture(false, false);
    QWidget host;
    std::unique_ptr<QelModelSpaceView> single;
    QelModelSpaceView *view = nullptr;
    // A composition takes its views from the canvas manager, so the view must be one of its
    // canvases; otherwise a view standing alone is enough. Both ways end in the same pointer, and
    // single keeps the lone view alive.
    if (composed) {
        QelCanvasManager *canvases = QelCanvasManager::GetCanvasManager(&host);
        view = canvases->GetCanvas(QEL_CANVAS_POSITION_FIRST);
        view->setFixedSize(kWidthViewCapture, kHeightViewCapture);
        auto *layout = new QGridLayout(&host);
        layout->addWidget(canvases->GetParentView(QEL_CANVAS_POSITION_FIRST), 0, 0);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
    } else {
        single = ShownView();
        view = single.get();
    }
    QVERIFY(view);
    const QString path = folder->filePath(name);
    {
        // The inner block closes the file, so its text is on disk before the folder is locked.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the earlier export");
    }
    // Starts as true, so that the check for failure below cannot pass without the call having
    // answered.
    bool written = true;
    QString error;
    {
        // The lock lasts for this block alone and ends even if the check below leaves the
        // function, so cleanup() can delete the folder.
        ReadOnlyFolder locked(folder->path());
        // If writing were still possible, the capture would succeed and the test would say nothing
        // about failures.
        QVERIFY2(locked.Holds(), "the folder could not be made read-only");
        if (composed)
            written = view->SaveMultipleScreenShots(path, {1}, type, 0, 0, true, false, QEL_RESOLUTION_72_DPI,
                                                    QEL_SCREENSHOT_SIZE_VIEW, true, &error);
        else
            written = view->SaveScreenshot(path, type, false, true, QString(), false, QEL_SCREENSHOT_SIZE_VIEW,
                                           QEL_RESOLUTION_72_DPI, true, &error);
    }
    QVERIFY(!written);
    // The message has to name the target, so that the user can tell which file was not written.
    QVERIFY(error.contains(path));
    QCOMPARE(ReadAll(path), QByteArray("the earlier export"));
    // Nothing but the old file may remain, so a half-written temporary file would fail here.
    QCOMPARE(FilesIn(folder->path()), QStringList{name});
}

void TestViewCapture::refusedCaptures()
{
    // Without a project nothing is captured.
    auto early = std::make_unique<QelModelSpaceView>(nullptr, QEL_VIEW_TYPES_ISOMETRIC_1);
    QString error;
    QVERIFY(!early->SaveScreenshot(folder->filePath("a.png"), QEL_IMAGE_TYPES_PNG, false, true, QString(), false,
                                   QEL_SCREENSHOT_SIZE_VIEW, QEL_RESOLUTION_72_DPI, true, &error));
    QVERIFY(!error.isEmpty());

    // Now a project exists, but the view made before it has still not been shown, so the same call
    // must fail for another reason.
    MakeProjectViewCapture(false, false);
    // A view never shown has no picture to give.
    error.clear();
    QVERIFY(!early->SaveScreenshot(folder->filePath("a.png"), QEL_IMAGE_TYPES_PNG, false, true, QString(), false,
                                   QEL_SCREENSHOT_SIZE_VIEW, QEL_RESOLUTION_72_DPI, true, &error));
    QVERIFY(!error.isEmpty());

    // With a project and a shown view in place, the refusals below can come from the arguments
    // alone.
    auto view = ShownView();
    QVERIFY(view);
    // Image type 3 names no format.
    QVERIFY(!view->SaveScreenshot(folder->filePath("a.png"), QEL_IMAGE_TYPES(3), false, true, QString(), false,
                                  QEL_SCREENSHOT_SIZE_VIEW, QEL_RESOLUTION_72_DPI, true));
    // An empty path writes nothing and is no failure.
    QVERIFY(view->SaveScreenshot(QString(), QEL_IMAGE_TYPES_PNG, false, true, QString(), false,
                                 QEL_SCREENSHOT_SIZE_VIEW, QEL_RESOLUTION_72_DPI, true));
    // Compositions take one to four views.
    QVERIFY(!view->SaveMultipleScreenShots(folder->filePath("b.png"), {}, QEL_IMAGE_TYPES_PNG, 0, 0, true, false,
                                           QEL_RESOLUTION_72_DPI, QEL_SCREENSHOT_SIZE_VIEW, true));
    // Each number is valid by itself; it is the fifth entry that is too many.
    QVERIFY(!view->SaveMultipleScreenShots(folder->filePath("b.png"), {1, 2, 3, 4, 1}, QEL_IMAGE_TYPES_PNG, 0, 0, true,
                                           false, QEL_RESOLUTION_72_DPI, QEL_SCREENSHOT_SIZE_VIEW, true));
    // Covers the calls above together: neither a refusal nor the empty path may leave a file.
    QVERIFY(FilesIn(folder->path()).isEmpty());
}

void TestViewCapture::composition_data()
{
    QTest::addColumn<QList<int>>("views");
    QTest::addColumn<QEL_IMAGE_TYPES>("type");
    QTest::addColumn<QString>("name");
    // Points inside a slot that show a view, and points that stay grey.
    QTest::addColumn<QList<QPoint>>("viewPoints");
    QTest::addColumn<QList<QPoint>>("greyPoints");
    QTest::addColumn<bool>("overlay");
    // The slot starts at (10, 10) and is 1169 x 654, so it ends before x = 1179 and y = 664:
    // (1170, 655) is still inside and (1185, 670) lies in the grey margin.
    QTest::newRow("one view fills its slot")
        << QList<int>{1} << QEL_IMAGE_TYPES_PNG << "one.png" << QList<QPoint>{{15, 15}, {1170, 655}}
        << QList<QPoint>{{5, 5}, {1185, 670}} << false;
    // 400 x 300 views in 1169 x 317 slots keep their shape: 422 wide.
    QTest::newRow("two views, second at (10, 347)")
        << QList<int>{2, 3} << QEL_IMAGE_TYPES_PNG << "two.png" << QList<QPoint>{{15, 15}, {15, 352}, {425, 650}}
        << QList<QPoint>{{15, 335}, {600, 100}, {600, 500}} << false;
    // Three slots are each 204 high with 20 between them, so they start at y = 10, 234 and 458.
    // The point (15, 224) falls into the first gap, and (700, 300) lies to the right of the second
    // view.
    QTest::newRow("three views")
        << QList<int>{1, 2, 3} << QEL_IMAGE_TYPES_JPG << "three.jpg"
        << QList<QPoint>{{15, 15}, {15, 240}, {15, 463}} << QList<QPoint>{{15, 224}, {700, 300}} << false;
    // The slots are 574 x 317. The gaps run from x = 584 to 604 and from y = 327 to 347, where the
    // two grey points lie; (1175, 660) shows that the last view fills its slot to the far corner.
    QTest::newRow("four views, last at (604, 347)")
        << QList<int>{1, 2, 3, 4} << QEL_IMAGE_TYPES_PNG << "four.png"
        << QList<QPoint>{{15, 15}, {609, 15}, {15, 352}, {609, 352}, {1175, 660}}
        << QList<QPoint>{{595, 100}, {300, 338}} << false;
    // View 9 does not exist, yet the call succeeds. The first view stays in the upper slot, as
    // with two views, and the place of the second shows the bare grey.
    QTest::newRow("a view number out of range keeps its slot empty")
        << QList<int>{1, 9} << QEL_IMAGE_TYPES_PNG << "skip.png" << QList<QPoint>{{15, 15}}
        << QList<QPoint>{{15, 352}, {200, 500}} << false;
    // With the overlay every view keeps its shape: a DIN A4 page upright in
    // a 574 x 317 slot is 224 wide.
    QTest::newRow("four pages keep their shape")
        << QList<int>{1, 2, 3, 4} << QEL_IMAGE_TYPES_PNG << "pages.png"
        << QList<QPoint>{{15, 15}, {609, 15}, {225, 320}} << QList<QPoint>{{400, 100}, {1000, 500}} << true;
}

void TestViewCapture::composition()
{
    QFETCH(QList<int>, views);
    QFETCH(QEL_IMAGE_TYPES, type);
    QFETCH(QString, name);
    QFETCH(QList<QPoint>, viewPoints);
    QFETCH(QList<QPoint>, greyPoints);
    QFETCH(bool, overlay);
    MakeProjectViewCapture(false, overlay);
    QWidget host;
    QelCanvasManager *canvases = QelCanvasManager::GetCanvasManager(&host);
    auto *layout = new QGridLayout(&host);
    // Two rows of two: canvas 2, counted from 0, goes to row 1, column 0. Each canvas gets its own
    // box, as each has its own renderer and camera.
    for (int i = 0; i < 4; ++i) {
        QelModelSpaceView *view = canvases->GetCanvas(QEL_CANVAS_POSITION(i));
        view->setFixedSize(400, 300);
        view->show();
        layout->addWidget(canvases->GetParentView(QEL_CANVAS_POSITION(i)), i / 2, i % 2);
        AddBox(*view);
    }
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const QStringList privateBefore = FilesIn(QelTempFolder::GetPrivateTempRoot());

    const QString path = folder->filePath(name);
    QString error;
    // One canvas is asked for the whole composition; the view numbers in the list count from 1,
    // unlike the canvas positions above.
    QVERIFY2(canvases->GetCanvas(QEL_CANVAS_POSITION_FIRST)
                 ->SaveMultipleScreenShots(path, views, type, 1200, 800, true, false, QEL_RESOLUTION_300_DPI,
                                           QEL_SCREENSHOT_SIZE_DIN_A4, true, &error),
             qPrintable(error));
    QCOMPARE(FilesIn(folder->path()), QStringList{name});
    QCOMPARE(FilesIn(QelTempFolder::GetPrivateTempRoot()), privateBefore);
    KeepForReview(path, QStringLiteral("capture_composed_") + name);
    QImageReader reader(path);
    QCOMPARE(reader.format(), type == QEL_IMAGE_TYPES_JPG ? QByteArray("jpeg") : QByteArray("png"));
    const QImage image = reader.read();
    // The sheet comes out smaller than the 1200 x 800 asked for and has the same size whatever the
    // number of views. The points in the table are positions on this sheet.
    QCOMPARE(image.size(), QSize(1189, 674));
    QCOMPARE(qRound(image.dotsPerMeterX() * 0.0254), 300);
    // The boxes are red, so the points have to hit a view's background near its edges, not its
    // middle.
    for (const QPoint &p : viewPoints)
        QVERIFY2(IsLight(image.pixelColor(p)), qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
    for (const QPoint &p : greyPoints)
        QVERIFY2(IsGrey555555(image.pixelColor(p)), qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
}

KELD_VTK_WIDGET_TEST_MAIN(TestViewCapture)
#include "tst_view_capture.moc"
