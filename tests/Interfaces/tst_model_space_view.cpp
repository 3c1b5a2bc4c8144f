// The model view as built and as drawn in a fixed-size window: its members
// after construction, the background taken from the project, the axes triad
// in the lower-left fifth, the cross-line marker shown only for pan and
// orbit, the pan cursors, the viewport's zoom bookkeeping and the grid's view
// type, and the style's camera signals re-emitted for the current viewport.
#include "InteractorEvents.h"
#include "ModelViewTestAccess.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelCrossLineMarker.h"
#include "Graphics/QelGrid.h"
#include "Graphics/QelViewport.h"
#include "Interfaces/QelCrossLineWidget.h"
#include "Interfaces/QelInteractorStyle.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Interfaces/QelScalarBarActor.h"
#include "MainWindow/QelCanvasManager.h"
#include "Project/QelGridLimits.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"

#include <QApplication>
#include <QScreen>
#include <QBitmap>
#include <QSignalSpy>
#include <QTest>

#include <vtkActor.h>
#include <vtkActor2DCollection.h>
#include <vtkAxesActor.h>
#include <vtkPropCollection.h>
#include <vtkRendererCollection.h>
#include <vtkCamera.h>
#include <vtkOrientationMarkerWidget.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkTextProperty.h>

#include <memory>

#ifndef KELD_TEST_METATYPE_CONSTQELVIEWPORT
#define KELD_TEST_METATYPE_CONSTQELVIEWPORT
Q_DECLARE_METATYPE(const QelViewport *)
#endif
#ifndef KELD_TEST_METATYPE_QEL_CANVAS_POSITION
#define KELD_TEST_METATYPE_QEL_CANVAS_POSITION
Q_DECLARE_METATYPE(QEL_CANVAS_POSITION)
#endif

namespace {

// A window with one renderer and an orientation marker widget over it, set
// up as the view sets up its cross-line widget; each prop added is told by
// its number, the widget's outline by -1.
struct MarkerWindow {
    vtkNew<vtkRenderWindow> window;
    vtkNew<vtkRenderer> renderer;
    vtkNew<vtkRenderWindowInteractor> interactor;
    vtkNew<vtkAxesActor> marker;
    vtkSmartPointer<vtkOrientationMarkerWidget> widget;
    std::vector<vtkSmartPointer<vtkActor>> added;

    explicit MarkerWindow(vtkOrientationMarkerWidget *w) : widget(w)
    {
        window->SetSize(200, 100);
        window->AddRenderer(renderer);
        interactor->SetRenderWindow(window);
        widget->SetOrientationMarker(marker);
        widget->SetInteractor(interactor);
        widget->SetViewport(0.3, 0.3, 0.7, 0.7);
        widget->SetEnabled(1);
        widget->InteractiveOff();
    }
    void Add()
    {
        added.push_back(vtkSmartPointer<vtkActor>::New());
        renderer->AddActor(added.back());
    }
    // Props by number, renderers by layer with the widget's last as 1.
    QString State() const
    {
        QStringList parts;
        vtkPropCollection *props = renderer->GetViewProps();
        props->InitTraversal();
        while (vtkProp *prop = props->GetNextProp()) {
            int number = -1;
            for (size_t i = 0; i < added.size(); ++i) {
                if (added[i] == prop)
                    number = int(i);
            }
            parts << QString::number(number);
        }
        parts << QStringLiteral("|");
        vtkRendererCollection *renderers = window->GetRenderers();
        renderers->InitTraversal();
        while (vtkRenderer *r = renderers->GetNextItem()) {
            parts << QStringLiteral("layer %1 props %2 parallel %3 viewport %4 %5")
                         .arg(r->GetLayer())
                         .arg(r->GetViewProps()->GetNumberOfItems())
                         .arg(r->GetActiveCamera()->GetParallelProjection())
                         .arg(r->GetViewport()[0])
                         .arg(r->GetViewport()[2]);
        }
        parts << QStringLiteral("enabled %1 marker %2").arg(widget->GetEnabled()).arg(marker->GetVisibility());
        return parts.join(QLatin1Char(' '));
    }
};

constexpr int kWidthModelSpaceView = 500;
constexpr int kHeightModelSpaceView = 400;

std::unique_ptr<QelModelSpaceView> MakeViewModelSpaceView(QEL_VIEW_TYPES type = QEL_VIEW_TYPES_ISOMETRIC_1)
{
    auto view = std::make_unique<QelModelSpaceView>(nullptr, type);
    view->setFixedSize(kWidthModelSpaceView, kHeightModelSpaceView);
    return view;
}

void MakeProjectModelSpaceView(bool dark)
{
    QelProjectManager::GetCurrentInstance()->CreateProject(QString());
    QelProjectManager::GetCurrentInstance()->GetActiveProject()->projectSettings->backgroundMode = dark;
}

bool Close(const QColor &a, const QColor &b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

QColor FromVtk(const double *rgb)
{
    return QColor::fromRgbF(rgb[0], rgb[1], rgb[2]);
}

// Pixels in which the marker's faint magenta shows over a grey background.
int MagentaPixels(const QImage &image, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() - c.green() > 10 && c.blue() - c.green() > 10)
                ++count;
        }
    }
    return count;
}

} // namespace

class TestModelSpaceView : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void constructionWithoutProject();
    void background_data();
    void background();
    void axesTriadInLowerLeftFifth();
    void crossLineMarkerOnlyForPanAndOrbit_data();
    void crossLineMarkerOnlyForPanAndOrbit();
    void crossLineRestartAsTakeDownAndSetUp();
    void objectSettingsPreviewOnlyNavigates();
    void panCursor();
    void zoomLevel_data();
    void zoomLevel();
    void viewPointModified();
    void releasedPointKept();
    void gridFollowsViewport_data();
    void gridFollowsViewport();
    void bandShowsInView();
};

void TestModelSpaceView::cleanup()
{
    QelCanvasManager::DeleteCanvasManager();
    QelProjectManager::DeleteInstance();
}

void TestModelSpaceView::constructionWithoutProject()
{
    auto view = MakeViewModelSpaceView(QEL_VIEW_TYPES_FRONT);
    QCOMPARE(view->GetViewportType(), QEL_VIEW_TYPES_FRONT);
    QCOMPARE(view->getCanvasPosition(), QEL_CANVAS_POSITION_FIRST);
    QVERIFY(!view->GetCurrentViewSettings());
    QVERIFY(!view->GetGrid());
    QCOMPARE(view->contentsMargins(), QMargins(0, 0, 0, 0));

    // The style drives this view's renderer.
    QelInteractorStyle *style = view->GetInteractorStyle();
    QCOMPARE(view->interactor()->GetInteractorStyle(), static_cast<vtkInteractorObserver *>(style));
    QCOMPARE(style->GetCurrentRenderer(), view->GetCurrentRenderer());
    QCOMPARE(style->GetDefaultRenderer(), view->GetCurrentRenderer());
    QCOMPARE(style->GetCurrentTool(), QEL_TOOLS_NONE);
    QVERIFY(view->GetCurrentRenderer()->GetGradientBackground());
    view->setModelspaceViewName(QStringLiteral("Viewport 3"));
    QCOMPARE(style->getInteractorStyleName(), QStringLiteral("Viewport 3"));

    // The legend: hidden until a pressure map is drawn; VTK's font and "Arial"
    // where the font file is missing.
    QelScalarBarActor *legend = view->GetColourBarActor();
    QVERIFY(legend);
    QCOMPARE(QString(legend->GetClassName()), QStringLiteral("QelScalarBarActor"));
    QVERIFY(!legend->GetVisibility());
    QVERIFY(view->GetCurrentRenderer()->GetActors2D()->IsItemPresent(legend));
    QCOMPARE(legend->GetMaximumNumberOfColors(), 256);
    QCOMPARE(legend->GetBarRatio(), 0.45);
    QVERIFY(legend->GetDrawFrame() && legend->GetDrawBackground());
    for (vtkTextProperty *text : {legend->GetTitleTextProperty(), legend->GetLabelTextProperty()}) {
        QCOMPARE(QString(text->GetFontFamilyAsString()), QStringLiteral("Arial"));
        QCOMPARE(text->GetJustification(), VTK_TEXT_LEFT);
    }
    // Rebuilding replaces the legend in the renderer.
    const int props2D = view->GetCurrentRenderer()->GetActors2D()->GetNumberOfItems();
    view->createColourBarActor();
    QVERIFY(view->GetColourBarActor());
    QVERIFY(view->GetCurrentRenderer()->GetActors2D()->IsItemPresent(view->GetColourBarActor()));
    QCOMPARE(view->GetCurrentRenderer()->GetActors2D()->GetNumberOfItems(), props2D);

    vtkOrientationMarkerWidget *axes = view->GetAxesWidget();
    QVERIFY(axes->GetEnabled());
    QVERIFY(!axes->GetInteractive());
    QCOMPARE(QVector<double>(axes->GetViewport(), axes->GetViewport() + 4), (QVector<double>{0, 0, 0.2, 0.2}));

    vtkOrientationMarkerWidget *cross = view->GetCrossLineWidget();
    QVERIFY(!cross->GetEnabled());
    QCOMPARE(QVector<double>(cross->GetViewport(), cross->GetViewport() + 4),
             (QVector<double>{0.3, 0.3, 0.7, 0.7}));
    QelActor *marker = view->GetCrossLineMarker()->markerActor;
    QCOMPARE(cross->GetOrientationMarker(), static_cast<vtkProp *>(marker));
    QCOMPARE(marker->GetProperty()->GetOpacity(), 0.1);
    QCOMPARE(QVector<double>(marker->GetProperty()->GetColor(), marker->GetProperty()->GetColor() + 3),
             (QVector<double>{128, 0, 128}));
    // The widget shows the marker while it is enabled.
    view->SetCurrentTool(QEL_TOOLS_PAN);
    QVERIFY(marker->GetVisibility());
}

void TestModelSpaceView::background_data()
{
    QTest::addColumn<int>("project"); // -1 none, 0 light, 1 dark
    QTest::addColumn<QColor>("bottom");
    QTest::addColumn<QColor>("top");
    QTest::newRow("no project: VTK's colours") << -1 << QColor() << QColor();
    QTest::newRow("light project") << 0 << QColor(255, 255, 255) << QColor(255, 255, 255);
    QTest::newRow("dark project") << 1 << QColor::fromRgbF(0.136, 0.136, 0.136) << QColor(0, 0, 0);
}

void TestModelSpaceView::background()
{
    QFETCH(int, project);
    QFETCH(QColor, bottom);
    QFETCH(QColor, top);
    if (project >= 0)
        MakeProjectModelSpaceView(project == 1);
    auto view = MakeViewModelSpaceView();
    if (project < 0) {
        // VTK's defaults, untouched.
        vtkNew<vtkRenderer> plain;
        QCOMPARE(QVector<double>(view->GetCurrentRenderer()->GetBackground(),
                                 view->GetCurrentRenderer()->GetBackground() + 3),
                 QVector<double>(plain->GetBackground(), plain->GetBackground() + 3));
        bottom = FromVtk(plain->GetBackground());
        top = FromVtk(plain->GetBackground2());
    }
    const QImage image = ModelViewTestAccess::Grab(*view, QStringLiteral("background-%1").arg(project));
    QCOMPARE(image.size(), QSize(kWidthModelSpaceView, kHeightModelSpaceView));
    // Right-hand corners: the triad sits at the left.
    const QColor lowerRight = image.pixelColor(kWidthModelSpaceView - 1, kHeightModelSpaceView - 1);
    const QColor upperRight = image.pixelColor(kWidthModelSpaceView - 1, 0);
    QVERIFY2(Close(lowerRight, bottom, 3), qPrintable(lowerRight.name() + QLatin1Char(' ') + bottom.name()));
    QVERIFY2(Close(upperRight, top, 3), qPrintable(upperRight.name() + QLatin1Char(' ') + top.name()));
}

void TestModelSpaceView::axesTriadInLowerLeftFifth()
{
    MakeProjectModelSpaceView(true);
    auto view = MakeViewModelSpaceView();
    // An isometric look at the triad's three shafts.
    vtkCamera *camera = view->GetCurrentRenderer()->GetActiveCamera();
    camera->SetPosition(10, -10, 10);
    camera->SetFocalPoint(0, 0, 0);
    camera->SetViewUp(0, 0, 1);
    const QImage image = ModelViewTestAccess::Grab(*view, QStringLiteral("axes-triad"));
    const QRect fifth(0, kHeightModelSpaceView - kHeightModelSpaceView / 5, kWidthModelSpaceView / 5, kHeightModelSpaceView / 5);
    int red = 0, green = 0, blue = 0, outside = 0;
    for (int y = 0; y < kHeightModelSpaceView; ++y) {
        for (int x = 0; x < kWidthModelSpaceView; ++x) {
            const QColor c = image.pixelColor(x, y);
            const bool isRed = c.red() > 120 && c.green() < 60 && c.blue() < 60;
            const bool isGreen = c.green() > 120 && c.red() < 60 && c.blue() < 60;
            const bool isBlue = c.blue() > 120 && c.red() < 60 && c.green() < 60;
            if (!(isRed || isGreen || isBlue))
                continue;
            if (!fifth.contains(x, y))
                ++outside;
            red += isRed;
            green += isGreen;
            blue += isBlue;
        }
    }
    QCOMPARE(outside, 0);
    QVERIFY2(red > 20 && green > 20 && blue > 20,
             qPrintable(QStringLiteral("%1 %2 %3").arg(red).arg(green).arg(blue)));
}

void TestModelSpaceView::crossLineMarkerOnlyForPanAndOrbit_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<bool>("shown");
    QTest::newRow("none") << int(QEL_TOOLS_NONE) << false;
    QTest::newRow("pan") << int(QEL_TOOLS_PAN) << true;
    QTest::newRow("orbit") << int(QEL_TOOLS_ORBIT) << true;
    QTest::newRow("zoom in") << int(QEL_TOOLS_ZOOM_IN) << false;
    QTest::newRow("select") << int(QEL_TOOLS_SELECT) << false;
    QTest::newRow("cuboid") << int(QEL_TOOLS_CUBOID) << false;
}

void TestModelSpaceView::crossLineMarkerOnlyForPanAndOrbit()
{
    QFETCH(int, tool);
    QFETCH(bool, shown);
    MakeProjectModelSpaceView(true);
    auto view = MakeViewModelSpaceView();
    ModelViewTestAccess::Grab(*view);
    view->SetCurrentTool(static_cast<QelTools>(tool));
    QCOMPARE(view->GetCurrentTool(), static_cast<QelTools>(tool));
    QCOMPARE(bool(view->GetCrossLineWidget()->GetEnabled()), shown);
    const QImage image = ModelViewTestAccess::Grab(*view, QStringLiteral("cross-line-%1").arg(tool));
    // The marker fills the middle of the view and nothing of it shows elsewhere.
    const QRect middle(int(kWidthModelSpaceView * 0.3), int(kHeightModelSpaceView * 0.3), int(kWidthModelSpaceView * 0.4), int(kHeightModelSpaceView * 0.4));
    const int inMiddle = MagentaPixels(image, middle);
    const int everywhere = MagentaPixels(image, image.rect());
    QCOMPARE(everywhere, inMiddle);
    if (shown)
        QVERIFY2(inMiddle > 200, qPrintable(QString::number(inMiddle)));
    else
        QCOMPARE(inMiddle, 0);
    // Switching away hides it again.
    view->SetCurrentTool(QEL_TOOLS_SELECT);
    QVERIFY(!view->GetCrossLineWidget()->GetEnabled());
}

void TestModelSpaceView::crossLineRestartAsTakeDownAndSetUp()
{
    // The cross-line widget's restart leaves the window as the widget's
    // take-down and set-up leave it: the props of the view's renderer in
    // their order, the renderers in theirs, the projection, the viewport and
    // the marker; steps in between change the props and the projection.
    MarkerWindow plain(vtkOrientationMarkerWidget::New());
    MarkerWindow restarted(QelCrossLineWidget::New());
    plain.widget->Delete();
    restarted.widget->Delete();
    auto *cross = static_cast<QelCrossLineWidget *>(restarted.widget.Get());
    QCOMPARE(restarted.State(), plain.State());
    const QStringList steps{"on", "on", "add", "on", "on", "parallel", "on", "add", "add", "off", "on",
                            "add", "off", "off", "on", "clear", "on", "on", "viewport", "on"};
    for (const QString &step : steps) {
        for (MarkerWindow *w : {&plain, &restarted}) {
            if (step == QLatin1String("add")) {
                w->Add();
            } else if (step == QLatin1String("parallel")) {
                w->renderer->GetActiveCamera()->SetParallelProjection(1);
            } else if (step == QLatin1String("clear")) {
                w->renderer->RemoveAllViewProps();
                w->added.clear();
            } else if (step == QLatin1String("viewport")) {
                w->renderer->SetViewport(0.0, 0.0, 0.5, 1.0);
            } else if (w == &restarted) {
                cross->Restart(step == QLatin1String("on"));
            } else {
                w->widget->SetEnabled(0);
                if (step == QLatin1String("on"))
                    w->widget->SetEnabled(1);
            }
        }
        QCOMPARE(restarted.State(), plain.State());
    }
    QVERIFY(restarted.State().contains(QStringLiteral("parallel 1")));
}

void TestModelSpaceView::objectSettingsPreviewOnlyNavigates()
{
    auto view = MakeViewModelSpaceView();
    view->setModelspaceViewName(QStringLiteral("PreviewForObjectSettings"));
    view->SetCurrentTool(QEL_TOOLS_ORBIT);
    QCOMPARE(view->GetCurrentTool(), QEL_TOOLS_ORBIT);
    for (QelTools ignored : {QEL_TOOLS_SELECT, QEL_TOOLS_MOVE, QEL_TOOLS_CUBOID, QEL_TOOLS_DISTANCE_TAPE}) {
        view->SetCurrentTool(ignored);
        QCOMPARE(view->GetCurrentTool(), QEL_TOOLS_ORBIT);
        QVERIFY(!view->GetCrossLineWidget()->GetEnabled());
    }
    view->SetCurrentTool(QEL_TOOLS_ZOOM_OUT);
    QCOMPARE(view->GetCurrentTool(), QEL_TOOLS_ZOOM_OUT);
}

void TestModelSpaceView::panCursor()
{
    auto view = MakeViewModelSpaceView();
    view->ChangePanIcon(1);
    const QCursor pressed = view->cursor();
    view->ChangePanIcon(0);
    const QCursor plain = view->cursor();
    for (const QCursor &c : {pressed, plain}) {
        QCOMPARE(c.shape(), Qt::BitmapCursor);
        QCOMPARE(c.hotSpot(), QPoint(16, 16));
    }
    QVERIFY(pressed.pixmap().toImage() != plain.pixmap().toImage());
    view->ChangePanIcon(7);
    QCOMPARE(view->cursor().pixmap().toImage(), plain.pixmap().toImage());
    // The image is what the view's style asks for.
    emit view->GetInteractorStyle()->ChangePanIcon(1);
    QCOMPARE(view->cursor().pixmap().toImage(), pressed.pixmap().toImage());
}

void TestModelSpaceView::zoomLevel_data()
{
    QTest::addColumn<int>("viewport"); // -1 none, 0 standard, 1 saved
    QTest::addColumn<bool>("stored");
    QTest::newRow("no viewport") << -1 << false;
    QTest::newRow("standard view") << 0 << false;
    QTest::newRow("saved view") << 1 << true;
}

void TestModelSpaceView::zoomLevel()
{
    QFETCH(int, viewport);
    QFETCH(bool, stored);
    auto view = MakeViewModelSpaceView(QEL_VIEW_TYPES_TOP_1);
    QelViewport record(QEL_VIEW_TYPES_TOP_1, QStringLiteral("Top View 1"));
    record.isStandardView = viewport == 0;
    if (viewport >= 0)
        ModelViewTestAccess::SetViewport(*view, &record);
    view->UpdateZoomLevel(3.5, 0.75);
    QCOMPARE(record.zoomRatio, stored ? 3.5 : 10.0);
    QCOMPARE(record.cameraParallelScale, stored ? 0.75 : 10.0);
    // Every zoom step of the style lands here.
    view->GetInteractorStyle()->ZoomIn();
    vtkCamera *camera = view->GetCurrentRenderer()->GetActiveCamera();
    QCOMPARE(record.zoomRatio, stored ? camera->GetDistance() : 10.0);
}

void TestModelSpaceView::viewPointModified()
{
    MakeProjectModelSpaceView(true);
    auto view = MakeViewModelSpaceView();
    ModelViewTestAccess::Grab(*view);
    view->InitializeCanvas(QEL_CANVAS_POSITION_THIRD);
    qRegisterMetaType<const QelViewport *>();
    qRegisterMetaType<QEL_CANVAS_POSITION>();
    QSignalSpy spy(view.get(), &QelModelSpaceView::viewPointModified);
    view->SetCurrentTool(QEL_TOOLS_ORBIT);
    QelInteractorStyle::isOrbitEnabled = true;
    auto orbitDrag = [&] {
        auto send = [&](unsigned long event, int x, int y) { SendEvent(view->interactor(), event, x, y); };
        send(vtkCommand::MouseMoveEvent, 250, 200);
        send(vtkCommand::LeftButtonPressEvent, 250, 200);
        send(vtkCommand::MouseMoveEvent, 280, 210);
        send(vtkCommand::LeftButtonReleaseEvent, 280, 210);
    };
    // Without a viewport the style's report goes no further.
    orbitDrag();
    QCOMPARE(spy.count(), 0);
    QelViewport record(QEL_VIEW_TYPES_ISOMETRIC_1, QStringLiteral("Camera 6"));
    ModelViewTestAccess::SetViewport(*view, &record);
    orbitDrag();
    QVERIFY(spy.count() >= 1);
    const QList<QVariant> last = spy.last();
    QCOMPARE(last.at(0).value<const QelViewport *>(), static_cast<const QelViewport *>(&record));
    QCOMPARE(last.at(1).toBool(), true);
    QCOMPARE(last.at(2).value<QEL_CANVAS_POSITION>(), QEL_CANVAS_POSITION_THIRD);
    view->onViewPointModified(false);
    QCOMPARE(spy.last().at(1).toBool(), false);
}

void TestModelSpaceView::releasedPointKept()
{
    auto view = MakeViewModelSpaceView(QEL_VIEW_TYPES_TOP_1);
    ModelViewTestAccess::Grab(*view);
    vtkCamera *camera = view->GetCurrentRenderer()->GetActiveCamera();
    camera->SetPosition(0, 0, 40);
    camera->SetFocalPoint(0, 0, 0);
    camera->SetViewUp(0, 1, 0);
    camera->ParallelProjectionOn();
    camera->SetParallelScale(kHeightModelSpaceView / 200.0); // 100 pixels per metre
    view->GetInteractorStyle()->SetCurrentTool(QEL_TOOLS_SELECT);
    SendEvent(view->interactor(), vtkCommand::LeftButtonPressEvent, 350, 300);
    SendEvent(view->interactor(), vtkCommand::LeftButtonReleaseEvent, 350, 300);
    const float *kept = ModelViewTestAccess::MouseUpPosition(*view);
    QCOMPARE(QVector<float>(kept, kept + 3), (QVector<float>{1.0f, 1.0f, 0.0f}));
}

void TestModelSpaceView::gridFollowsViewport_data()
{
    QTest::addColumn<bool>("perspective");
    QTest::addColumn<int>("gridViewType");
    QTest::newRow("top view") << false << 1;
    QTest::newRow("turned top view counts as isometric") << true << 0;
}

void TestModelSpaceView::gridFollowsViewport()
{
    QFETCH(bool, perspective);
    QFETCH(int, gridViewType);
    auto view = MakeViewModelSpaceView(QEL_VIEW_TYPES_TOP_1);
    // Without a project there is no grid to update.
    QVERIFY(!view->InitializeCanvas(QEL_CANVAS_POSITION_SECOND));
    QCOMPARE(view->getCanvasPosition(), QEL_CANVAS_POSITION_SECOND);
    view->UpdateGrid();
    QVERIFY(!view->GetGrid());

    MakeProjectModelSpaceView(true);
    QVERIFY(view->InitializeCanvas(QEL_CANVAS_POSITION_SECOND));
    QVERIFY(view->GetGrid());
    QCOMPARE(view->GetGrid()->GetProperty()->viewType, int(QEL_VIEW_TYPES_TOP_1));
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    project->gridLimits->gridOpacity = 0.25f;
    project->gridLimits->showGridScale = false;
    QelViewport record(QEL_VIEW_TYPES_TOP_1, QStringLiteral("Camera 9"));
    record.isPerspectiveView = perspective;
    ModelViewTestAccess::SetViewport(*view, &record);
    ModelViewTestAccess::Grab(*view);
    view->UpdateGrid();
    const QelGridLimits *property = view->GetGrid()->GetProperty();
    QCOMPARE(property->viewType, gridViewType);
    QCOMPARE(property->gridOpacity, 0.25f);
    const int *size = view->renderWindow()->GetSize();
    QCOMPARE(property->viewportWidth, double(size[0]));
    QCOMPARE(property->viewportHeight, double(size[1]));
}

void TestModelSpaceView::bandShowsInView()
{
    // The band is drawn over the saved frame of the native widget: an inverted
    // outline, read back from the screen.
    MakeProjectModelSpaceView(true);
    auto view = MakeViewModelSpaceView();
    ModelViewTestAccess::Grab(*view);
    view->SetCurrentTool(QEL_TOOLS_SELECT);
    const QImage before = view->screen()->grabWindow(view->winId()).toImage();
    auto send = [&](unsigned long event, int x, int y) { SendEvent(view->interactor(), event, x, y); };
    send(vtkCommand::MouseMoveEvent, 100, 100);
    send(vtkCommand::LeftButtonPressEvent, 100, 100);
    send(vtkCommand::MouseMoveEvent, 300, 250);
    QApplication::processEvents();
    const QImage during = view->screen()->grabWindow(view->winId()).toImage();
    const QString folder = qEnvironmentVariable("KELD_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        during.save(QDir(folder).filePath(QStringLiteral("band.png")));
    send(vtkCommand::LeftButtonReleaseEvent, 300, 250);
    QCOMPARE(during.size(), QSize(kWidthModelSpaceView, kHeightModelSpaceView));
    // Display y runs upwards: rows 149 and 299 of the image.
    auto inverted = [&](int x, int y) {
        const QColor a = before.pixelColor(x, y);
        return Close(during.pixelColor(x, y), QColor(255 - a.red(), 255 - a.green(), 255 - a.blue()), 2);
    };
    for (const QPoint &onOutline : {QPoint(100, 200), QPoint(300, 200), QPoint(200, 149), QPoint(200, 299)})
        QVERIFY2(inverted(onOutline.x(), onOutline.y()), qPrintable(during.pixelColor(onOutline).name()));
    for (const QPoint &off : {QPoint(200, 200), QPoint(99, 200), QPoint(200, 148), QPoint(400, 50)})
        QVERIFY(Close(during.pixelColor(off), before.pixelColor(off), 2));
}

KELD_VTK_WIDGET_TEST_MAIN(TestModelSpaceView)
#include "tst_model_space_view.moc"
