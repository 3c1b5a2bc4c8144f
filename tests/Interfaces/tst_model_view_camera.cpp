// The model view's camera in a fixed-size window: the default camera of each
// view type, a viewport's camera under the project's projection, the view
// combo box driven by its keys, the orbit rule, captured views, zoom to
// extents with its venue fall-back, the fit of a box judged on the rendered
// image, the tool switch, highlights, handle sizes, added actors and the
// preview canvases' reset.
#include "ModelViewTestAccess.h"

#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelAxesIndicator.h"
#include "Graphics/QelGrid.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelViewManager.h"
#include "Graphics/QelViewport.h"
#include "Interfaces/QelInteractorStyle.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

#include <vtkActorCollection.h>
#include <vtkCamera.h>
#include <vtkCubeSource.h>
#include <vtkNew.h>
#include <vtkPlane.h>
#include <vtkPolyDataMapper.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <utility>

#ifndef KELD_TEST_METATYPE_CONSTQELVIEWPORT
#define KELD_TEST_METATYPE_CONSTQELVIEWPORT
Q_DECLARE_METATYPE(const QelViewport *)
#endif
#ifndef KELD_TEST_METATYPE_QEL_CANVAS_POSITION
#define KELD_TEST_METATYPE_QEL_CANVAS_POSITION
Q_DECLARE_METATYPE(QEL_CANVAS_POSITION)
#endif
#ifndef KELD_TEST_METATYPE_QELACTOR
#define KELD_TEST_METATYPE_QELACTOR
Q_DECLARE_METATYPE(QelActor *)
#endif

namespace {

constexpr int kWidthModelViewCamera = 600;
constexpr int kHeightModelViewCamera = 400;

using Triple = QVector<double>;

QelProject *ActiveProject()
{
    return QelProjectManager::GetCurrentInstance()->GetActiveProject();
}

QelProject *MakeProjectModelViewCamera()
{
    QelProjectManager::GetCurrentInstance()->CreateProject(QString());
    return ActiveProject();
}

void SetVenue(double xmin, double xmax, double ymin, double ymax, double zmin, double zmax)
{
    double limits[6] = {xmin, xmax, ymin, ymax, zmin, zmax};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
}

std::unique_ptr<QelModelSpaceView> MakeViewModelViewCamera(QEL_VIEW_TYPES type)
{
    auto view = std::make_unique<QelModelSpaceView>(nullptr, type);
    view->setFixedSize(kWidthModelViewCamera, kHeightModelViewCamera);
    return view;
}

vtkCamera *CameraOf(const QelModelSpaceView &view)
{
    return view.GetCurrentRenderer()->GetActiveCamera();
}

Triple Of(const double *v)
{
    return {v[0], v[1], v[2]};
}

// Empty when a and b agree within tolerance, else both, for the message.
QString Differs(const Triple &a, const Triple &b, double tolerance = 1e-5)
{
    for (int i = 0; i < 3; ++i) {
        if (std::abs(a[i] - b[i]) > tolerance)
            return QStringLiteral("(%1, %2, %3) != (%4, %5, %6)")
                .arg(a[0]).arg(a[1]).arg(a[2]).arg(b[0]).arg(b[1]).arg(b[2]);
    }
    return QString();
}

#define COMPARE_TRIPLE(actual, expected, tolerance)                                                                    \
    do {                                                                                                               \
        const QString diff = Differs(actual, expected, tolerance);                                                     \
        QVERIFY2(diff.isEmpty(), qPrintable(diff));                                                                    \
    } while (false)

// A box of one flat colour, unlit, so that its pixels are found exactly.
vtkSmartPointer<vtkActor> BoxActor(const double *bounds, double r, double g, double b)
{
    vtkNew<vtkCubeSource> cube;
    cube->SetBounds(bounds[0], bounds[1], bounds[2], bounds[3], bounds[4], bounds[5]);
    vtkNew<vtkPolyDataMapper> mapper;
    mapper->SetInputConnection(cube->GetOutputPort());
    auto actor = vtkSmartPointer<vtkActor>::New();
    actor->SetMapper(mapper);
    actor->GetProperty()->SetColor(r, g, b);
    actor->GetProperty()->SetAmbient(1.0);
    actor->GetProperty()->SetDiffuse(0.0);
    actor->GetProperty()->SetSpecular(0.0);
    return actor;
}

// The rectangle of the yellow pixels (right and bottom inclusive); null
// when there are none.
QRect YellowArea(const QImage &image)
{
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 200 && c.blue() < 60) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// A cuboid of the project on its current layer (made with the first object).
QelObject *InsertCuboid(QelProject *project, double x, double y, double z)
{
    if (!project->AddPrimitive(x, y, z, QEL_CUBOID, std::string()))
        return nullptr;
    QelLayer *layer = project->layerManager->GetCurrentLayer();
    const std::vector<QString> ids = layer ? layer->GetObjectIDList() : std::vector<QString>();
    return ids.empty() ? nullptr : layer->GetObjectWithId(ids.back());
}

// A project with one cuboid drawn in a shown view, picked.
struct PickedCuboidModelViewCamera {
    QelProject *project = nullptr;
    std::unique_ptr<QelModelSpaceView> view;
    QelObject *object = nullptr;
    QelActor *actor = nullptr;

    // False when the cuboid cannot be made.
    bool Make()
    {
        project = MakeProjectModelViewCamera();
        SetVenue(-50, 50, -50, 50, -10, 20);
        object = InsertCuboid(project, 1, 1, 0);
        if (!object)
            return false;
        view = MakeViewModelViewCamera(QEL_VIEW_TYPES_TOP_1);
        ModelViewTestAccess::Grab(*view);
        object->Update({view->interactor()}, false);
        actor = QelActor::SafeDownCast(object->GetActor());
        project->AddToPickedList(object->GetObjectGUID(), true);
        return actor != nullptr;
    }
};

// The canvas manager with empty view lists: each test lists its own views.
QelCanvasManager *CanvasManagerWithoutViews()
{
    QelCanvasManager *canvases = QelCanvasManager::GetCanvasManager(nullptr);
    canvases->viewIds.clear();
    canvases->viewNames.clear();
    return canvases;
}

} // namespace

class TestModelViewCamera : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void defaultCamera_data();
    void defaultCamera();
    void viewportCamera_data();
    void viewportCamera();
    void projectionFollowsProject();
    void comboBoxSwitch_data();
    void comboBoxSwitch();
    void comboBoxEdges();
    void defaultIsometricViewsFramed_data();
    void defaultIsometricViewsFramed();
    void orbitRule_data();
    void orbitRule();
    void cameraCopiedWithoutOrbitRule();
    void capturedView();
    void applyZoomLimitsOnImage_data();
    void applyZoomLimitsOnImage();
    void applyZoomLimitsPerspectiveOnlyMoves();
    void applyZoomLimitsPointBox();
    void zoomToExtents_data();
    void zoomToExtents();
    void toolSwitchHighlights_data();
    void toolSwitchHighlights();
    void toolReachesHandles();
    void highlightsOnLayer();
    void vertexHighlightCleared();
    void handleSize_data();
    void handleSize();
    void addActor();
    void axisShownOrHidden();
    void previewReset();
    void previewResetWithoutViewOrProject();

private:
    QStringList shownMessages;
};

void TestModelViewCamera::initTestCase()
{
    qRegisterMetaType<const QelViewport *>();
    qRegisterMetaType<QEL_CANVAS_POSITION>();
    qRegisterMetaType<QelActor *>();
    // No box waits for a person; what was shown is named in a failure.
    QelMessageBox::SetHook([this](const QelShownMessage &message) {
        shownMessages << message.text;
        return message.kind == QEL_MESSAGE_QUESTION ? QMessageBox::Yes : QMessageBox::Ok;
    });
}

void TestModelViewCamera::cleanup()
{
    const QStringList shown = std::exchange(shownMessages, QStringList());
    QelCanvasManager::DeleteCanvasManager();
    QelProjectManager::DeleteInstance();
    QelVenueLimiter::DeleteLimiterInstance();
    QelObjectPropertiesMapper::DeleteSharedInstance();
    QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QLatin1Char('|'))));
}

void TestModelViewCamera::defaultCamera_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<Triple>("position");
    QTest::addColumn<Triple>("viewUp");
    QTest::addColumn<Triple>("focalPoint");
    QTest::addColumn<Triple>("planeNormal");
    QTest::addColumn<double>("elevationStep");
    // Isometric views: (50, 50, 50) turned about z through the origin, the
    // view-up made square to the line of sight.
    const double r = 1.0 / std::sqrt(6.0);
    // The style's values before the camera is applied: a view type that does
    // not set them keeps them.
    const Triple unchangedNormal{0.6, 0.8, 0.0};
    const double unchangedStep = 0.5;
    QTest::newRow("0 isometric 1, turned 180") << 0 << Triple{-50, -50, 50} << Triple{r, r, 2 * r} << Triple{0, 0, 0}
                                               << Triple{0, 0, 1} << unchangedStep;
    QTest::newRow("1 top") << 1 << Triple{10, 0, 40} << Triple{0, 1, 0} << Triple{10, 0, 0} << Triple{0, 0, 1} << 0.1;
    QTest::newRow("2 bottom") << 2 << Triple{10, 0, -40} << Triple{0, -1, 0} << Triple{10, 0, 0} << Triple{0, 0, 1}
                              << -0.1;
    QTest::newRow("3 front") << 3 << Triple{40, 0, 0} << Triple{0, 0, 1} << Triple{0, 0, 0} << Triple{-1, 0, 0}
                             << unchangedStep;
    QTest::newRow("4 back") << 4 << Triple{-40, 0, 0} << Triple{0, 0, 1} << Triple{0, 0, 0} << Triple{-1, 0, 0}
                            << unchangedStep;
    QTest::newRow("5 left") << 5 << Triple{10, -40, 0} << Triple{0, 0, 1} << Triple{10, 0, 0} << Triple{0, 1, 0}
                            << unchangedStep;
    QTest::newRow("6 right") << 6 << Triple{10, 40, 0} << Triple{0, 0, 1} << Triple{10, 0, 0} << Triple{0, 1, 0}
                             << unchangedStep;
    QTest::newRow("7 top turned") << 7 << Triple{5, 0, 40} << Triple{-1, 0, 0} << Triple{5, 0, 0} << Triple{0, 0, 1}
                                  << 0.1;
    QTest::newRow("8 isometric 2, turned 90") << 8 << Triple{-50, 50, 50} << Triple{r, -r, 2 * r} << Triple{0, 0, 0}
                                              << Triple{0, 0, 1} << unchangedStep;
    QTest::newRow("9 isometric 3, not turned") << 9 << Triple{50, 50, 50} << Triple{-r, -r, 2 * r} << Triple{0, 0, 0}
                                               << Triple{0, 0, 1} << unchangedStep;
    QTest::newRow("10 isometric 4, turned -90") << 10 << Triple{50, -50, 50} << Triple{-r, r, 2 * r}
                                                << Triple{0, 0, 0} << Triple{0, 0, 1} << unchangedStep;
    QTest::newRow("11 no such type") << 11 << Triple{0, 50, 0} << Triple{0, 0, 1} << Triple{0, 0, 0} << unchangedNormal
                                     << unchangedStep;
}

void TestModelViewCamera::defaultCamera()
{
    QFETCH(int, type);
    QFETCH(Triple, position);
    QFETCH(Triple, viewUp);
    QFETCH(Triple, focalPoint);
    QFETCH(Triple, planeNormal);
    QFETCH(double, elevationStep);
    QelProject *project = MakeProjectModelViewCamera();
    // The projection setting is for viewports only.
    project->projectSettings->viewProjection = 0;
    auto view = MakeViewModelViewCamera(static_cast<QEL_VIEW_TYPES>(type));
    QelInteractorStyle *style = view->GetInteractorStyle();
    const double origin[3] = {1, 2, 3};
    const double normal[3] = {0.6, 0.8, 0.0};
    style->SetReferencePlaneParameter(origin, normal);
    style->lastElevationStep = 0.5;
    style->SetEnableViewRotation(false);
    ModelViewTestAccess::Grab(*view);

    // The canvas comes up with the camera of its view type.
    QVERIFY(view->InitializeCanvas(QEL_CANVAS_POSITION_SECOND));
    vtkCamera *camera = CameraOf(*view);
    COMPARE_TRIPLE(Of(camera->GetPosition()), position, 1e-9);
    COMPARE_TRIPLE(Of(camera->GetViewUp()), viewUp, 1e-9);
    COMPARE_TRIPLE(Of(camera->GetFocalPoint()), focalPoint, 1e-9);
    QVERIFY(camera->GetParallelProjection());
    QCOMPARE(camera->GetParallelScale(), 10.0);
    COMPARE_TRIPLE(Of(style->GetReferencePlane()->GetNormal()), planeNormal, 1e-9);
    if (type <= 10)
        COMPARE_TRIPLE(Of(style->GetReferencePlane()->GetOrigin()), (Triple{0, 0, 0}), 0.0);
    QCOMPARE(style->lastElevationStep, elevationStep);
    QVERIFY(style->IsViewRotationEnabled());

    // Applying it again lands on the same camera, whatever the user did.
    camera->SetPosition(3, 4, 5);
    camera->Zoom(3.0);
    view->UpdateViewPort(view->GetCurrentRenderer());
    COMPARE_TRIPLE(Of(camera->GetPosition()), position, 1e-9);
    QCOMPARE(camera->GetParallelScale(), 10.0);
}

void TestModelViewCamera::viewportCamera_data()
{
    QTest::addColumn<bool>("perspectiveView");
    QTest::addColumn<int>("projection");
    QTest::addColumn<double>("azimuth");
    QTest::addColumn<Triple>("position");
    QTest::addColumn<Triple>("focalPoint");
    QTest::addColumn<bool>("parallel");
    QTest::addColumn<Triple>("planeOrigin");
    QTest::addColumn<Triple>("planeNormal");
    // The viewport: camera (12, -3, 4) looking at (2, -3, 4), distance 5;
    // the camera's distance is kept by moving the focal point.
    const Triple storedOrigin{1, 2, 3};
    const Triple storedNormal{-1, 0, 0};
    QTest::newRow("saved view, parallel project: stored distance")
        << false << 1 << 0.0 << Triple{12, -3, 4} << Triple{7, -3, 4} << true << storedOrigin << storedNormal;
    QTest::newRow("saved view, perspective project")
        << false << 0 << 0.0 << Triple{12, -3, 4} << Triple{7, -3, 4} << false << storedOrigin << storedNormal;
    QTest::newRow("saved view turned by its azimuth")
        << false << 1 << 90.0 << Triple{2, 7, 4} << Triple{2, 2, 4} << true << storedOrigin << storedNormal;
    QTest::newRow("perspective view keeps its distance and the ground plane")
        << true << 1 << 90.0 << Triple{2, 7, 4} << Triple{2, -3, 4} << true << Triple{0, 0, 0} << Triple{0, 0, 1};
}

void TestModelViewCamera::viewportCamera()
{
    QFETCH(bool, perspectiveView);
    QFETCH(int, projection);
    QFETCH(double, azimuth);
    QFETCH(Triple, position);
    QFETCH(Triple, focalPoint);
    QFETCH(bool, parallel);
    QFETCH(Triple, planeOrigin);
    QFETCH(Triple, planeNormal);
    QelProject *project = MakeProjectModelViewCamera();
    project->projectSettings->viewProjection = projection;
    auto view = MakeViewModelViewCamera(QEL_VIEW_TYPES_TOP_1);
    ModelViewTestAccess::Grab(*view);
    QVERIFY(view->InitializeCanvas(QEL_CANVAS_POSITION_FIRST));

    QelViewport record(QEL_VIEW_TYPES_FRONT, QStringLiteral("Camera 6"));
    record.isStandardView = false;
    record.isPerspectiveView = perspectiveView;
    record.cameraX = 12;
    record.cameraY = -3;
    record.cameraZ = 4;
    record.cameraFocalPointX = 2;
    record.cameraFocalPointY = -3;
    record.cameraFocalPointZ = 4;
    record.viewCameraViewUpVectorX = 0;
    record.viewCameraViewUpVectorY = 0;
    record.viewCameraViewUpVectorZ = 1;
    record.cameraViewAzimuth = azimuth;
    record.cameraParallelScale = 7.0;
    record.zoomRatio = 5.0;
    record.viewReferencePlaneOriginX = 1;
    record.viewReferencePlaneOriginY = 2;
    record.viewReferencePlaneOriginZ = 3;
    record.viewReferencePlaneNormalX = -1;
    record.viewReferencePlaneNormalY = 0;
    record.viewReferencePlaneNormalZ = 0;
    view->SetViewportSettings(&record);

    QCOMPARE(view->GetCurrentViewSettings(), &record);
    QCOMPARE(view->GetViewportType(), QEL_VIEW_TYPES_FRONT);
    vtkCamera *camera = CameraOf(*view);
    COMPARE_TRIPLE(Of(camera->GetPosition()), position, 1e-5);
    COMPARE_TRIPLE(Of(camera->GetFocalPoint()), focalPoint, 1e-5);
    COMPARE_TRIPLE(Of(camera->GetViewUp()), (Triple{0, 0, 1}), 1e-9);
    QCOMPARE(camera->GetParallelScale(), 7.0);
    QCOMPARE(bool(camera->GetParallelProjection()), parallel);
    vtkPlane *plane = view->GetInteractorStyle()->GetReferencePlane();
    COMPARE_TRIPLE(Of(plane->GetOrigin()), planeOrigin, 1e-9);
    COMPARE_TRIPLE(Of(plane->GetNormal()), planeNormal, 1e-9);
}

void TestModelViewCamera::projectionFollowsProject()
{
    QelProject *project = MakeProjectModelViewCamera();
    auto view = MakeViewModelViewCamera(QEL_VIEW_TYPES_ISOMETRIC_1);
    ModelViewTestAccess::Grab(*view);
    QVERIFY(view->InitializeCanvas(QEL_CANVAS_POSITION_FIRST));
    QelViewport record(QEL_VIEW_TYPES_ISOMETRIC_1, QStringLiteral("Camera 8"));
    view->SetViewportSettings(&record);
    QVERIFY(CameraOf(*view)->GetParallelProjection());
    // The perspective action stores 0, then every view takes it over.
    project->projectSettings->viewProjection = 0;
    view->UpdateProjection(true);
    QVERIFY(!CameraOf(*view)->GetParallelProjection());
    project->projectSettings->viewProjection = 1;
    view->UpdateProjection(false);
    QVERIFY(CameraOf(*view)->GetParallelProjection());
}

void TestModelViewCamera::comboBoxSwitch_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("unsavedDeleted");
    QTest::addColumn<bool>("zoomed");
    QTest::newRow("unsaved to saved: deleted first") << "Unsaved View 1" << "My Camera" << true << false;
    QTest::newRow("unsaved to standard: deleted, zoomed")
        << "Unsaved View 1" << "Top View 1" << true << true;
    QTest::newRow("unsaved to unsaved: kept") << "Unsaved View 1" << "Unsaved View 2" << false << false;
    QTest::newRow("saved to standard: zoomed") << "My Camera" << "Top View 1" << false << true;
    QTest::newRow("standard to saved: stored zoom") << "Top View 1" << "My Camera" << false << false;
}

void TestModelViewCamera::comboBoxSwitch()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, unsavedDeleted);
    QFETCH(bool, zoomed);
    QelProject *project = MakeProjectModelViewCamera();
    SetVenue(-10, 30, -5, 5, 0, 8);
    QelCanvasManager *canvases = QelCanvasManager::GetCanvasManager(nullptr);
    QelViewManager *views = project->viewManager;
    views->LoadViews();
    // Each view of its own with a focal point and zoom of its own.
    auto make = [&](QEL_VIEW_TYPES type, const QString &name, bool unsaved, float x, double scale) {
        QelViewport *viewport = views->CreateViewport(type, name, unsaved);
        viewport->isStandardView = false;
        viewport->isUnsavedView = unsaved;
        viewport->cameraFocalPointX = x;
        viewport->cameraX = x;
        viewport->cameraParallelScale = scale;
    };
    make(QEL_VIEW_TYPES_FRONT, QStringLiteral("My Camera"), false, 1, 3.25);
    make(QEL_VIEW_TYPES_TOP_1, QStringLiteral("Unsaved View 1"), true, 2, 4.5);
    make(QEL_VIEW_TYPES_LEFT, QStringLiteral("Unsaved View 2"), true, 3, 5.5);
    canvases->SetCurrentProject(project);
    auto byName = [&](const QString &name) {
        return views->GetViewportSettings(canvases->viewIds.value(canvases->viewNames.indexOf(name)));
    };
    QelViewport *target = byName(to);
    QVERIFY(byName(from) && target);

    QelModelSpaceView *view = canvases->GetCanvas(QEL_CANVAS_POSITION_FIRST);
    QWidget *canvas = canvases->GetParentView(QEL_CANVAS_POSITION_FIRST);
    view->setFixedSize(kWidthModelViewCamera, kHeightModelViewCamera);
    canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(canvas));
    canvases->SetViewportToCanvas(byName(from)->cameraViewId, QEL_CANVAS_POSITION_FIRST);
    QCOMPARE(view->GetCurrentViewSettings(), byName(from));
    QComboBox *combo = view->GetViewComboBox();
    QVERIFY(combo);
    QCOMPARE(combo->currentText(), from);

    QStringList events;
    QelViewport *shownWhenDeleted = byName(from);
    connect(view, &QelModelSpaceView::deleteUnsavedView, this, [&](QEL_CANVAS_POSITION position) {
        events << QStringLiteral("delete %1").arg(position);
        shownWhenDeleted = view->GetCurrentViewSettings();
    });
    connect(view, &QelModelSpaceView::viewPointChangedInCombo, this,
            [&](const QelViewport *viewport, QEL_CANVAS_POSITION position) {
                events << QStringLiteral("shown %1 %2").arg(viewport->cameraViewName).arg(position);
            });

    const int index = combo->findText(to);
    if (target->isUnsavedView) {
        // Unsaved views are greyed out in the list: only the canvas manager
        // puts one in place, through the same slot.
        view->onViewportComboChanged(index);
    } else {
        // Picked from the open list, as a user does.
        combo->showPopup();
        QAbstractItemView *list = combo->view();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        const QRect entry = list->visualRect(list->model()->index(index, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, entry.center());
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(combo->currentText(), to);
    }

    QStringList expected;
    if (unsavedDeleted)
        expected << QStringLiteral("delete 0");
    expected << QStringLiteral("shown %1 0").arg(to);
    QCOMPARE(events, expected);
    // The left unsaved view is no longer shown when its deletion is asked.
    if (unsavedDeleted)
        QVERIFY(!shownWhenDeleted);
    QCOMPARE(view->GetCurrentViewSettings(), target);
    QCOMPARE(view->GetViewportType(), target->cameraViewType);
    QCOMPARE(view->GetInteractorStyle()->GetZoomControlValue(), 2);
    vtkCamera *camera = CameraOf(*view);
    if (zoomed) {
        // The empty project's venue (-10..30, -5..5) fills the view.
        QVERIFY(std::abs(camera->GetFocalPoint()[0] - 10.0) < 1e-6);
        QVERIFY(std::abs(camera->GetFocalPoint()[1]) < 1e-6);
        int width = 0, height = 0;
        double venue[6] = {-10, 30, -5, 5, 0, 8};
        view->GetWidthAndHeightOfBoundingBox(venue, &width, &height);
        QVERIFY2(width > 0.9 * kWidthModelViewCamera && width <= kWidthModelViewCamera && height < kHeightModelViewCamera,
                 qPrintable(QStringLiteral("%1 x %2").arg(width).arg(height)));
        ModelViewTestAccess::Grab(*view, QStringLiteral("combo-standard-view"));
    } else {
        QCOMPARE(camera->GetParallelScale(), target->cameraParallelScale);
        QCOMPARE(camera->GetFocalPoint()[0], double(target->cameraFocalPointX));
    }
}

void TestModelViewCamera::defaultIsometricViewsFramed_data()
{
    QTest::addColumn<int>("standardIndex");
    QTest::addColumn<bool>("framed");
    QTest::newRow("Isometric View 1") << 0 << true;
    QTest::newRow("Isometric View 4") << 3 << true;
    QTest::newRow("Top View 1 keeps its zoom") << 4 << false;
}

void TestModelViewCamera::defaultIsometricViewsFramed()
{
    QFETCH(int, standardIndex);
    QFETCH(bool, framed);
    QelProject *project = MakeProjectModelViewCamera();
    project->viewManager->LoadViews();
    auto view = MakeViewModelViewCamera(QEL_VIEW_TYPES_TOP_1);
    ModelViewTestAccess::Grab(*view);
    const double bounds[6] = {-200, 200, -100, 100, 0, 30};
    view->GetCurrentRenderer()->AddActor(BoxActor(bounds, 1, 1, 0));
    QelViewport *standard = project->viewManager->GetStandardView(standardIndex);
    QVERIFY(standard);
    view->SetViewportSettings(standard);
    // The camera takes in every prop (the big box) instead of the stored zoom.
    const double scale = CameraOf(*view)->GetParallelScale();
    QCOMPARE(scale != standard->cameraParallelScale, framed);
    if (framed)
        QVERIFY(scale > 100.0);
    // A captured copy of the same camera is no standard view: it keeps it.
    std::unique_ptr<QelViewport> captured(view->GetCapturedViewSettings());
    CameraOf(*view)->SetParallelScale(1.0);
    view->SetViewportSettings(captured.get());
    QCOMPARE(CameraOf(*view)->GetParallelScale(), captured->cameraParallelScale);
    view->GetCurrentRenderer()->RemoveAllViewProps();
}

void TestModelViewCamera::comboBoxEdges()
{
    auto view = MakeViewModelViewCamera(QEL_VIEW_TYPES_TOP_1);
    // Without a project or a canvas manager nothing happens.
    view->onViewportComboChanged(0);
    QVERIFY(!view->GetCurrentViewSettings());

    QelProject *project = MakeProjectModelViewCamera();
    QelCanvasManager *canvases = CanvasManagerWithoutViews();
    view->onViewportComboChanged(0);
    QVERIFY(!view->GetCurrentViewSettings());
    QelViewport *first = project->viewManager->CreateViewport(QEL_VIEW_TYPES_FRONT, QStringLiteral("A"), false);
    first->isStandardView = false;
    QelViewport *second = project->viewManager->CreateViewport(QEL_VIEW_TYPES_BACK, QStringLiteral("B"), false);
    second->isStandardView = false;
    QCOMPARE(canvases->viewIds, (QStringList{first->cameraViewId, second->cameraViewId}));
    QSignalSpy shown(view.get(), &QelModelSpaceView::viewPointChangedInCombo);
    // Below 0 counts as the first entry.
    view->onViewportComboChanged(-1);
    QCOMPARE(view->GetCurrentViewSettings(), first);
    // Past the list, or an id without a view: nothing.
    view->onViewportComboChanged(2);
    QCOMPARE(view->GetCurrentViewSettings(), first);
    canvases->viewIds[1] = QStringLiteral("Camera 99");
    view->onViewportComboChanged(1);
    QCOMPARE(view->GetCurrentViewSettings(), first);
    QCOMPARE(shown.count(), 1);
}

void TestModelViewCamera::orbitRule_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("axis"); // -1: nothing moves
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("side");
    QTest::newRow("top: z") << 1 << 2 << 1000.0 << 1.0;
    QTest::newRow("bottom: -z") << 2 << 2 << 1000.0 << -1.0;
    QTest::newRow("front: x, 1243") << 3 << 0 << 1243.0 << 1.0;
    QTest::newRow("back: -x, 1243") << 4 << 0 << 1243.0 << -1.0;
    QTest::newRow("left: -y, 1443") << 5 << 1 << 1443.0 << -1.0;
    QTest::newRow("right: y, 1443") << 6 << 1 << 1443.0 << 1.0;
    QTest::newRow("turned top: nothing moves") << 7 << -1 << 0.0 << 0.0;
    QTest::newRow("isometric: nothing moves") << 0 << -1 << 0.0 << 0.0;
}

void TestModelViewCamera::orbitRule()
{
    QFETCH(int, type);
    QFETCH(int, axis);
    QFETCH(double, distance);
    QFETCH(double, side);
    MakeProjectModelViewCamera();
    const auto viewType = static_cast<QEL_VIEW_TYPES>(type);
    auto view = MakeViewModelViewCamera(viewType);
    ModelViewTestAccess::Grab(*view);
    QVERIFY(view->InitializeCanvas(QEL_CANVAS_POSITION_FIRST));
    QelViewport record(viewType, QStringLiteral("Unsaved View 1"));
    record.isStandardView = false;
    record.isUnsavedView = true;
    record.cameraParallelScale = 6.0;
    view->SetViewportSettings(&record);
    vtkCamera *camera = CameraOf(*view);

    // Orbited off every axis.
    camera->Elevation(25.0);
    camera->Azimuth(35.0);
    camera->Roll(10.0);
    camera->OrthogonalizeViewUp();
    const double *angles = camera->GetOrientation();
    const QString orientation = QStringLiteral("%1 %2 %3").arg(angles[0]).arg(angles[1]).arg(angles[2]);
    for (int i = 0; i < 3; ++i)
        QVERIFY2(std::fmod(float(angles[i]), 90.0f) != 0.0f, qPrintable(orientation));
    const double h = camera->GetParallelScale();
    Triple expected = Of(camera->GetPosition());
    if (axis >= 0)
        expected[axis] = side * (distance + h);
    view->ReflectCameraSettingsInViewObj(&record, true);
    QVERIFY(record.isPerspectiveView);
    QCOMPARE(record.cameraViewAzimuth, 0.0);
    COMPARE_TRIPLE(Of(camera->GetPosition()), expected, 1e-3);
    COMPARE_TRIPLE((Triple{record.cameraX, record.cameraY, record.cameraZ}), expected, 1e-3);

    // The camera moves once: a second report finds the mark already set.
    view->ReflectCameraSettingsInViewObj(&record, true);
    QVERIFY(record.isPerspectiveView);
    COMPARE_TRIPLE(Of(camera->GetPosition()), expected, 1e-3);

    // Back on an axis the mark goes and the stored distance applies again.
    camera->SetFocalPoint(0, 0, 0);
    camera->SetPosition(0, 0, 30);
    camera->SetViewUp(0, 1, 0);
    record.zoomRatio = 12.0;
    view->ReflectCameraSettingsInViewObj(&record, true);
    QVERIFY(!record.isPerspectiveView);
    COMPARE_TRIPLE(Of(camera->GetPosition()), (Triple{0, 0, 30}), 1e-5);
    COMPARE_TRIPLE(Of(camera->GetFocalPoint()), (Triple{0, 0, 18}), 1e-5);
}

void TestModelViewCamera::cameraCopiedWithoutOrbitRule()
{
    MakeProjectModelViewCamera();
    auto view = MakeViewModelViewCamera(QEL_VIEW_TYPES_TOP_1);
    ModelViewTestAccess::Grab(*view);
    QelViewport shown(QEL_VIEW_TYPES_TOP_1, QStringLiteral("Camera 9"));
    view->SetViewportSettings(&shown);
    vtkCamera *camera = CameraOf(*view);
    camera->SetFocalPoint(1, 2, 3);
    camera->SetPosition(4, -5, 9);
    camera->SetViewUp(0, 0, 1);
    camera->OrthogonalizeViewUp();
    const Triple up = Of(camera->GetViewUp());

    // Null is ignored.
    view->ReflectCameraSettingsInViewObj(nullptr, true);
    QelViewport unsaved(QEL_VIEW_TYPES_TOP_1, QStringLiteral("Unsaved View 1"));
    unsaved.cameraViewAzimuth = 45.0;
    view->ReflectCameraSettingsInViewObj(&unsaved, false);
    COMPARE_TRIPLE((Triple{unsaved.cameraX, unsaved.cameraY, unsaved.cameraZ}), (Triple{4, -5, 9}), 1e-6);
    COMPARE_TRIPLE((Triple{unsaved.cameraFocalPointX, unsaved.cameraFocalPointY, unsaved.cameraFocalPointZ}),
                   (Triple{1, 2, 3}), 1e-6);
    COMPARE_TRIPLE((Triple{unsaved.viewCameraViewUpVectorX, unsaved.viewCameraViewUpVectorY,
                           unsaved.viewCameraViewUpVectorZ}),
                   up, 1e-6);
    QCOMPARE(unsaved.cameraViewAzimuth, 0.0);
    QVERIFY(!unsaved.isPerspectiveView);
    COMPARE_TRIPLE(Of(camera->GetPosition()), (Triple{4, -5, 9}), 1e-9);
}

void TestModelViewCamera::capturedView()
{
    MakeProjectModelViewCamera();
    auto view = MakeViewModelViewCamera(QEL_VIEW_TYPES_FRONT);
    ModelViewTestAccess::Grab(*view);
    // Nothing to capture without a shown viewport.
    QVERIFY(!view->GetCapturedViewSettings());

    QelViewport shown(QEL_VIEW_TYPES_FRONT, QStringLiteral("Camera 11"));
    shown.gridDefaultColor = QColor(1, 2, 3);
    shown.cameraViewAzimuth = 30.0;
    shown.isStandardView = false;
    view->SetViewportSettings(&shown);
    vtkCamera *camera = CameraOf(*view);
    camera->SetFocalPoint(1, 1, 1);
    camera->SetPosition(21, 1, 1);
    camera->SetViewUp(0, 0, 1);
    camera->SetParallelScale(2.5);
    std::unique_ptr<QelViewport> captured(view->GetCapturedViewSettings());
    QVERIFY(captured);
    QCOMPARE(captured->cameraViewType, QEL_VIEW_TYPES_FRONT);
    QCOMPARE(captured->cameraViewName, QString());
    QCOMPARE(captured->cameraViewId, QString());
    QCOMPARE(captured->gridDefaultColor, QColor(1, 2, 3));
    COMPARE_TRIPLE((Triple{captured->cameraX, captured->cameraY, captured->cameraZ}), (Triple{21, 1, 1}), 0.0);
    COMPARE_TRIPLE((Triple{captured->cameraFocalPointX, captured->cameraFocalPointY, captured->cameraFocalPointZ}),
                   (Triple{1, 1, 1}), 0.0);
    QCOMPARE(captured->cameraParallelScale, 2.5);
    QCOMPARE(captured->zoomRatio, 20.0);
    QCOMPARE(captured->cameraViewAzimuth, 0.0);
    // The shown viewport is left alone.
    QCOMPARE(shown.cameraViewAzimuth, 30.0);
    QCOMPARE(view->GetCurrentViewSettings(), &shown);
}

void TestModelViewCamera::applyZoomLimitsOnImage_data()
{
    QTest::addColumn<Triple>("lower");
    QTest::addColumn<Triple>("upper");
    QTest::newRow("wide box: the width is tight") << Triple{2, -3, 0} << Triple{14, 1, 1};
    QTest::newRow("tall box: the height is tight") << Triple{-4, 0, 0} << Triple{-2, 6, 0.5};
    QTest::newRow("small box far from the other prop") << Triple{20, 20, 0} << Triple{21, 20.5, 0.2};
}

void TestModelViewCamera::applyZoomLimitsOnImage()
{
    QFETCH(Triple, lower);
    QFETCH(Triple, upper);
    // No project: no grid lines in the picture.
    auto view = MakeViewModelViewCamera(QEL_VIEW_TYPES_TOP_1);
    ModelViewTestAccess::Grab(*view);
    vtkRenderer *renderer = view->GetCurrentRenderer();
    double bounds[6] = {lower[0], upper[0], lower[1], upper[1], lower[2], upper[2]};
    renderer->AddActor(BoxActor(bounds, 1, 1, 0));
    // Another prop, so that resetting the camera alone would not centre the box.
    const double other[6] = {-30, -29, 15, 16, 0, 1};
    renderer->AddActor(BoxActor(other, 0, 0, 1));
    view->UpdateViewPort(renderer);
    vtkCamera *camera = CameraOf(*view);
    QVERIFY(camera->GetParallelProjection());

    // The box's extent in pixels as the fit sees it after its own reset:
    // the parallel scale is half the view's height in model units.
    renderer->ResetCamera();
    const double pixelsPerUnit = kHeightModelViewCamera / (2.0 * camera->GetParallelScale());
    const double width0 = (upper[0] - lower[0]) * pixelsPerUnit;
    const double height0 = (upper[1] - lower[1]) * pixelsPerUnit;
    const double factor = std::min(double(kHeightModelViewCamera) / (int(height0) + 2), double(kWidthModelViewCamera) / (int(width0) + 2));
    const double width = width0 * factor, height = height0 * factor;

    view->ApplyZoomLimits(bounds);
    renderer->ResetCameraClippingRange();
    const QImage image = ModelViewTestAccess::Grab(*view, QStringLiteral("fit-%1").arg(QTest::currentDataTag()));
    const QRect found = YellowArea(image);
    QVERIFY(!found.isNull());
    // Edges as pixel boundaries: the box covers [left, right) of the image.
    const double left = (kWidthModelViewCamera - width) / 2.0, right = (kWidthModelViewCamera + width) / 2.0;
    const double top = (kHeightModelViewCamera - height) / 2.0, bottom = (kHeightModelViewCamera + height) / 2.0;
    const QString message = QStringLiteral("found %1,%2 - %3,%4, expected %5,%6 - %7,%8")
                                .arg(found.left()).arg(found.top()).arg(found.right() + 1).arg(found.bottom() + 1)
                                .arg(left).arg(top).arg(right).arg(bottom);
    QVERIFY2(std::abs(found.left() - left) <= 2 && std::abs(found.right() + 1 - right) <= 2, qPrintable(message));
    QVERIFY2(std::abs(found.top() - top) <= 2 && std::abs(found.bottom() + 1 - bottom) <= 2, qPrintable(message));
    // Zoomed in: the box fills the tighter direction but for the margin.
    QVERIFY(std::max(double(found.width()) / kWidthModelViewCamera, double(found.height()) / kHeightModelViewCamera) > 0.8);
}

void TestModelViewCamera::applyZoomLimitsPerspectiveOnlyMoves()
{
    auto view = MakeViewModelViewCamera(QEL_VIEW_TYPES_TOP_1);
    ModelViewTestAccess::Grab(*view);
    vtkRenderer *renderer = view->GetCurrentRenderer();
    double bounds[6] = {4, 6, 1, 2, 0, 0.5};
    renderer->AddActor(BoxActor(bounds, 1, 1, 0));
    const double other[6] = {-10, -9, -8, -7, 0, 0.5};
    renderer->AddActor(BoxActor(other, 0, 0, 1));
    view->UpdateViewPort(renderer);
    vtkCamera *camera = CameraOf(*view);
    camera->ParallelProjectionOff();
    renderer->ResetCamera();
    const double distance = camera->GetDistance();
    const double angle = camera->GetViewAngle();
    const QRect before = YellowArea(ModelViewTestAccess::Grab(*view));
    const QPointF middle(kWidthModelViewCamera / 2.0, kHeightModelViewCamera / 2.0);
    const QPointF offsetBefore = QRectF(before).center() - middle;

    view->ApplyZoomLimits(bounds);
    renderer->ResetCameraClippingRange();
    QCOMPARE(camera->GetDistance(), distance);
    QCOMPARE(camera->GetViewAngle(), angle);
    const QRect after = YellowArea(ModelViewTestAccess::Grab(*view, QStringLiteral("fit-perspective")));
    QVERIFY(!after.isNull());
    // Not enlarged, only moved to the middle.
    QVERIFY2(std::abs(after.width() - before.width()) <= 2, qPrintable(QStringLiteral("%1 %2").arg(before.width()).arg(after.width())));
    // Moved towards the middle: the move is measured in the near plane, so
    // under perspective the box lands near the middle, not on it.
    const QPointF offsetAfter = QRectF(after).center() - middle;
    QVERIFY2(offsetAfter.manhattanLength() < offsetBefore.manhattanLength() / 4,
             qPrintable(QStringLiteral("%1, %2 from %3, %4")
                            .arg(offsetAfter.x()).arg(offsetAfter.y()).arg(offsetBefore.x()).arg(offsetBefore.y())));
}

void TestModelViewCamera::applyZoomLimitsPointBox()
{
    // A box that shows as one pixel (a project without venue limits has a
    // box of zeros) is centred but not blown up.
    auto view = MakeViewModelViewCamera(QEL_VIEW_TYPES_TOP_1);
    ModelViewTestAccess::Grab(*view);
    vtkRenderer *renderer = view->GetCurrentRenderer();
    const double other[6] = {-30, -10, -10, 10, 0, 1};
    renderer->AddActor(BoxActor(other, 0, 0, 1));
    view->UpdateViewPort(renderer);
    renderer->ResetCamera();
    vtkCamera *camera = CameraOf(*view);
    const double scale = camera->GetParallelScale();
    double point[6] = {5, 5, 2, 2, 0, 0};
    view->ApplyZoomLimits(point);
    QCOMPARE(camera->GetParallelScale(), scale);
    QVERIFY(std::abs(camera->GetFocalPoint()[0] - 5.0) < 1e-6);
    QVERIFY(std::abs(camera->GetFocalPoint()[1] - 2.0) < 1e-6);
}

void TestModelViewCamera::zoomToExtents_data()
{
    QTest::addColumn<bool>("withObject");
    QTest::addColumn<bool>("all");
    QTest::newRow("empty project: venue limits") << false << false;
    QTest::newRow("objects: their box") << true << false;
    QTest::newRow("zoom all: venue limits once") << true << true;
}

void TestModelViewCamera::zoomToExtents()
{
    QFETCH(bool, withObject);
    QFETCH(bool, all);
    QelProject *project = MakeProjectModelViewCamera();
    SetVenue(-40, 60, -20, 20, -10, 10);
    auto view = MakeViewModelViewCamera(QEL_VIEW_TYPES_TOP_1);
    ModelViewTestAccess::Grab(*view);
    double objects[6] = {DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX};
    if (withObject) {
        QelObject *object = InsertCuboid(project, 20, 10, 0);
        QVERIFY(object);
        object->Update({view->interactor()}, false);
        view->AddActor(object->GetActor(), false, true);
        project->layerManager->CalculateOveralAABB(objects);
        QVERIFY(objects[1] > objects[0]);
    }
    QVERIFY(view->InitializeCanvas(QEL_CANVAS_POSITION_FIRST));
    view->setZoomAll(all);
    double venue[6] = {-40, 60, -20, 20, -10, 10};

    // The box fills the view in its tighter direction, centred.
    auto checkFitted = [&](double *box) {
        int width = 0, height = 0;
        view->GetWidthAndHeightOfBoundingBox(box, &width, &height);
        const double fill = std::max(double(width) / kWidthModelViewCamera, double(height) / kHeightModelViewCamera);
        QVERIFY2(fill > 0.95 && fill <= 1.0, qPrintable(QString::number(fill)));
        const double *extent = ModelViewTestAccess::DisplayExtent(*view);
        QVERIFY(std::abs((extent[0] + extent[2]) / 2 - kWidthModelViewCamera / 2.0) < 1.0);
        QVERIFY(std::abs((extent[1] + extent[3]) / 2 - kHeightModelViewCamera / 2.0) < 1.0);
    };
    view->ZoomToExtents();
    QVERIFY(!ModelViewTestAccess::ZoomAll(*view));
    checkFitted(withObject && !all ? objects : venue);
    ModelViewTestAccess::Grab(*view, QStringLiteral("zoom-extents-%1%2").arg(withObject).arg(all));
    if (all) {
        // One shot: the next zoom fits the objects again.
        view->ZoomToExtents();
        checkFitted(objects);
    }
}

void TestModelViewCamera::toolSwitchHighlights_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<bool>("cleared");
    for (QelTools kept : {QEL_TOOLS_PAN, QEL_TOOLS_ORBIT, QEL_TOOLS_ZOOM_IN, QEL_TOOLS_ZOOM_OUT, QEL_TOOLS_MOVE,
                          QEL_TOOLS_ROTATE, QEL_TOOLS_MIRROR, QEL_TOOLS_ALIGN, QEL_TOOLS_SELECT, QEL_TOOLS_SUBTRACT})
        QTest::addRow("tool %d keeps", int(kept)) << int(kept) << false;
    for (QelTools clearing : {QEL_TOOLS_NONE, QEL_TOOLS_TRIM, QEL_TOOLS_SELECT_VERTEX, QEL_TOOLS_CUBOID,
                              QEL_TOOLS_ELLIPSE, QEL_TOOLS_FREE_DRAW, QEL_TOOLS_DISTANCE_TAPE})
        QTest::addRow("tool %d clears", int(clearing)) << int(clearing) << true;
}

void TestModelViewCamera::toolSwitchHighlights()
{
    QFETCH(int, tool);
    QFETCH(bool, cleared);
    PickedCuboidModelViewCamera scene;
    QVERIFY(scene.Make());
    QSignalSpy highlighted(scene.view.get(), &QelModelSpaceView::objectsHighlighted);
    scene.view->SetCurrentTool(static_cast<QelTools>(tool));
    QCOMPARE(highlighted.count(), cleared ? 1 : 0);
    QCOMPARE(scene.view->GetCurrentTool(), static_cast<QelTools>(tool));
    // Clearing the highlights empties the selection.
    QCOMPARE(scene.project->getPickedIdList().isEmpty(), cleared);
}

void TestModelViewCamera::toolReachesHandles()
{
    PickedCuboidModelViewCamera scene;
    QVERIFY(scene.Make());
    QelModelSpaceView *view = scene.view.get();
    view->AddActor(scene.actor, false, false);
    if (!scene.actor->GetAxisIndicator())
        scene.actor->Update(view->interactor(), false);
    QelAxesIndicator *handle = scene.actor->GetAxisIndicator();
    QVERIFY(handle);
    handle->SetInteractor(view->interactor());
    handle->SetCurrentRenderer(view->GetCurrentRenderer());
    handle->SetEnabled(1);
    QVERIFY(handle->GetEnabled());

    // Tools that work on the selection leave the handle on.
    view->SetCurrentTool(QEL_TOOLS_ROTATE);
    QCOMPARE(handle->GetTool(), QEL_TOOLS_ROTATE);
    QVERIFY(handle->GetEnabled());
    view->SetCurrentTool(QEL_TOOLS_MIRROR);
    QCOMPARE(handle->GetTool(), QEL_TOOLS_MIRROR);
    QVERIFY(!handle->GetEnabled());
    // The object-settings preview hands no tool on.
    view->setModelspaceViewName(QStringLiteral("PreviewForObjectSettings"));
    view->SetCurrentTool(QEL_TOOLS_PAN);
    QCOMPARE(handle->GetTool(), QEL_TOOLS_MIRROR);
}

void TestModelViewCamera::highlightsOnLayer()
{
    PickedCuboidModelViewCamera scene;
    QVERIFY(scene.Make());
    QelModelSpaceView *view = scene.view.get();
    QelActor *actor = scene.actor;
    scene.project->HighLightActors(true);
    // Lit: thicker lines (wireframe) or see-through (surface).
    auto look = [actor] {
        vtkProperty *p = actor->GetProperty();
        return QStringLiteral("%1 %2 %3 %4 %5")
            .arg(p->GetColor()[0]).arg(p->GetColor()[1]).arg(p->GetColor()[2]).arg(p->GetOpacity()).arg(p->GetLineWidth());
    };
    const QString lit = look();
    actor->SetGripper(1);
    ModelViewTestAccess::SetCurrentActor(*view, actor);
    QelActor *marker = QelActor::New();
    ModelViewTestAccess::SetVertexHighlight(*view, marker);
    QSignalSpy highlighted(view, &QelModelSpaceView::objectsHighlighted);

    // Another layer's name leaves the object lit, but the view's own marks go.
    view->ClearHighlighetedObjectsOnLayer(QStringLiteral("No Such Layer"));
    QCOMPARE(highlighted.count(), 1);
    QCOMPARE(look(), lit);
    QCOMPARE(actor->GetPicked(), 0);
    QVERIFY(!ModelViewTestAccess::CurrentActor(*view));
    QVERIFY(!ModelViewTestAccess::VertexHighlight(*view));
    QVERIFY(!ModelViewTestAccess::VertexHighlighted(*view));

    view->ClearHighlighetedObjectsOnLayer(
        QString::fromStdString(scene.project->layerManager->GetCurrentLayer()->GetLayerName()));
    QCOMPARE(highlighted.count(), 2);
    QVERIFY2(look() != lit, qPrintable(lit));
}

void TestModelViewCamera::vertexHighlightCleared()
{
    auto view = MakeViewModelViewCamera(QEL_VIEW_TYPES_TOP_1);
    ModelViewTestAccess::Grab(*view);
    vtkRenderer *renderer = view->GetCurrentRenderer();
    const int actors = renderer->GetActors()->GetNumberOfItems();
    // Without a marker it only renders.
    view->ClearFaceAndVertexActor();
    QCOMPARE(renderer->GetActors()->GetNumberOfItems(), actors);
    QelActor *marker = QelActor::New();
    ModelViewTestAccess::SetVertexHighlight(*view, marker);
    QCOMPARE(renderer->GetActors()->GetNumberOfItems(), actors + 1);
    view->ClearFaceAndVertexActor();
    QCOMPARE(renderer->GetActors()->GetNumberOfItems(), actors);
    QVERIFY(!ModelViewTestAccess::VertexHighlight(*view));
    QVERIFY(!ModelViewTestAccess::VertexHighlighted(*view));
}

void TestModelViewCamera::handleSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("resized");
    QTest::newRow("model view") << "Viewport 1" << true;
    QTest::newRow("flown insert preview") << "PreviewForFlownInsert" << true;
    QTest::newRow("object settings preview") << "PreviewForObjectSettings" << false;
    QTest::newRow("beam control preview") << "PreviewForBeamControl" << false;
}

void TestModelViewCamera::handleSize()
{
    QFETCH(QString, name);
    QFETCH(bool, resized);
    auto view = MakeViewModelViewCamera(QEL_VIEW_TYPES_TOP_1);
    view->setModelspaceViewName(name);
    ModelViewTestAccess::Grab(*view);
    QelInteractorStyle *style = view->GetInteractorStyle();
    CameraOf(*view)->ParallelProjectionOn();
    CameraOf(*view)->SetParallelScale(20.0);
    style->SetDynamicScaleFactor(123.0f);
    // Without a project nothing is sized.
    view->UpdateSelectedObjects();
    QCOMPARE(style->GetDynamicScaleFactor(), 123.0f);
    MakeProjectModelViewCamera();
    view->UpdateSelectedObjects();
    QCOMPARE(style->GetDynamicScaleFactor(), resized ? 3.0f : 123.0f);
}

void TestModelViewCamera::addActor()
{
    MakeProjectModelViewCamera();
    auto first = MakeViewModelViewCamera(QEL_VIEW_TYPES_TOP_1);
    auto third = MakeViewModelViewCamera(QEL_VIEW_TYPES_TOP_1);
    ModelViewTestAccess::Grab(*first);
    first->InitializeCanvas(QEL_CANVAS_POSITION_FIRST);
    third->InitializeCanvas(QEL_CANVAS_POSITION_THIRD);
    QSignalSpy firstAdded(first.get(), &QelModelSpaceView::actorAdded);
    QSignalSpy thirdAdded(third.get(), &QelModelSpaceView::actorAdded);
    vtkRenderer *renderer = first->GetCurrentRenderer();
    const int actors = renderer->GetActors()->GetNumberOfItems();

    vtkSmartPointer<QelActor> sceneActor = vtkSmartPointer<QelActor>::Take(QelActor::New());
    const double bounds[6] = {100, 140, 100, 120, 0, 1};
    vtkSmartPointer<vtkActor> plain = BoxActor(bounds, 1, 0, 0);
    sceneActor->SetMapper(plain->GetMapper());

    first->AddActor(sceneActor, false, false);
    QCOMPARE(firstAdded.count(), 1);
    QCOMPARE(firstAdded.first().at(0).value<QelActor *>(), sceneActor.Get());
    QVERIFY(ModelViewTestAccess::PickList(*first)->IsItemPresent(sceneActor));
    QCOMPARE(renderer->GetActors()->GetNumberOfItems(), actors + 1);
    // Once only; with resetCamera the camera takes the new actor in.
    const double scale = CameraOf(*first)->GetParallelScale();
    first->AddActor(sceneActor, true, false);
    QCOMPARE(firstAdded.count(), 1);
    QCOMPARE(renderer->GetActors()->GetNumberOfItems(), actors + 1);
    QCOMPARE(ModelViewTestAccess::PickList(*first)->GetNumberOfItems(), 1);
    QVERIFY(CameraOf(*first)->GetParallelScale() != scale);
    // A plain VTK actor is not a scene object's.
    first->AddActor(plain, false, true);
    QCOMPARE(firstAdded.count(), 1);
    QCOMPARE(renderer->GetActors()->GetNumberOfItems(), actors + 2);
    // Other canvases report nothing.
    third->AddActor(sceneActor, false, true);
    QCOMPARE(thirdAdded.count(), 0);
    QVERIFY(ModelViewTestAccess::PickList(*third)->IsItemPresent(sceneActor));

    // Taken out of both lists, it can come back.
    QSignalSpy firstRemoved(first.get(), &QelModelSpaceView::actorRemoved);
    QSignalSpy thirdRemoved(third.get(), &QelModelSpaceView::actorRemoved);
    first->RemoveActor(sceneActor);
    first->RemoveActor(plain);
    QCOMPARE(firstRemoved.count(), 1);
    QVERIFY(!ModelViewTestAccess::PickList(*first)->IsItemPresent(sceneActor));
    QCOMPARE(renderer->GetActors()->GetNumberOfItems(), actors);
    // Taken out again, an actor no longer there changes neither list.
    first->RemoveActor(plain);
    QCOMPARE(ModelViewTestAccess::PickList(*first)->GetNumberOfItems(), 0);
    QCOMPARE(renderer->GetActors()->GetNumberOfItems(), actors);
    // One the renderer got from elsewhere is not put in a second time.
    renderer->AddActor(plain);
    first->AddActor(plain, false, true);
    QCOMPARE(renderer->GetActors()->GetNumberOfItems(), actors + 1);
    QCOMPARE(ModelViewTestAccess::PickList(*first)->GetNumberOfItems(), 1);
    first->RemoveActor(plain);
    QCOMPARE(renderer->GetActors()->GetNumberOfItems(), actors);
    first->AddActor(sceneActor, false, true);
    QCOMPARE(firstAdded.count(), 2);
    QCOMPARE(renderer->GetActors()->GetNumberOfItems(), actors + 1);
    third->RemoveActor(sceneActor);
    QCOMPARE(thirdRemoved.count(), 0);
    QVERIFY(!ModelViewTestAccess::PickList(*third)->IsItemPresent(sceneActor));
    first->GetCurrentRenderer()->RemoveAllViewProps();
    third->GetCurrentRenderer()->RemoveAllViewProps();
}

void TestModelViewCamera::axisShownOrHidden()
{
    MakeProjectModelViewCamera();
    auto view = MakeViewModelViewCamera(QEL_VIEW_TYPES_TOP_1);
    ModelViewTestAccess::Grab(*view);
    QVERIFY(view->InitializeCanvas(QEL_CANVAS_POSITION_FIRST));
    // The grid's red x axis, away from the triad in the lower-left fifth.
    auto redAxisPixels = [&](const QString &name) {
        const QImage image = ModelViewTestAccess::Grab(*view, name);
        int count = 0;
        for (int y = 0; y < kHeightModelViewCamera * 4 / 5; ++y) {
            for (int x = 0; x < kWidthModelViewCamera; ++x) {
                const QColor c = image.pixelColor(x, y);
                count += c.red() > 120 && c.green() < 60 && c.blue() < 60;
            }
        }
        return count;
    };
    QVERIFY(redAxisPixels(QStringLiteral("axis-shown")) > 100);
    view->UpdateAxis(false);
    QVERIFY(!view->GetGrid()->getAxisVisibility());
    QCOMPARE(redAxisPixels(QStringLiteral("axis-hidden")), 0);
    view->UpdateAxis(true);
    QVERIFY(redAxisPixels(QString()) > 100);
}

void TestModelViewCamera::previewReset()
{
    QelProject *project = MakeProjectModelViewCamera();
    // The project and the view are perspective: the preview stays parallel.
    project->projectSettings->viewProjection = 0;
    QelCanvasManager *canvases = CanvasManagerWithoutViews();
    QelViewport *iso = project->viewManager->CreateViewport(QEL_VIEW_TYPES_ISOMETRIC_1, QStringLiteral("Isometric View 1"), false);
    iso->isPerspectiveView = true;
    for (const QString &name : {QStringLiteral("Top View 1"), QStringLiteral("Top View 2")})
        project->viewManager->CreateViewport(QEL_VIEW_TYPES_TOP_1, name, false);
    QelViewport *front = project->viewManager->CreateViewport(QEL_VIEW_TYPES_FRONT, QStringLiteral("Front View"), false);
    QCOMPARE(canvases->viewIds.size(), 4);

    QelModelSpaceView *preview = canvases->previewForObjectSettings;
    preview->setFixedSize(kWidthModelViewCamera, kHeightModelViewCamera);
    ModelViewTestAccess::Grab(*preview);
    vtkRenderer *renderer = preview->GetCurrentRenderer();
    double bounds[6] = {-0.5, 0.5, -0.5, 0.5, 0, 1.5};
    renderer->AddActor(BoxActor(bounds, 1, 1, 0));
    vtkCamera *camera = renderer->GetActiveCamera();
    camera->ParallelProjectionOff();

    // A loudspeaker preview.
    preview->ResetPreviewCanvas(renderer, bounds, false, false);
    QCOMPARE(preview->GetCurrentViewSettings(), iso);
    QCOMPARE(preview->GetViewportType(), QEL_VIEW_TYPES_ISOMETRIC_1);
    QCOMPARE(preview->GetInteractorStyle()->GetZoomControlValue(), 2);
    QVERIFY(camera->GetParallelProjection());
    // It looks along the stored view's line of sight, turned by its azimuth.
    double direction[3];
    camera->GetDirectionOfProjection(direction);
    const double s = 1.0 / std::sqrt(3.0);
    COMPARE_TRIPLE(Of(direction), (Triple{s, s, -s}), 1e-6);
    const double loudspeakerScale = camera->GetParallelScale();
    const QImage loudspeaker = ModelViewTestAccess::Grab(*preview, QStringLiteral("preview-loudspeaker"));
    // Fitted: the whole box shows, in the middle.
    const QRect fitted = YellowArea(loudspeaker);
    QVERIFY(!fitted.isNull());
    QVERIFY(fitted.left() > 0 && fitted.top() > 0 && fitted.right() < kWidthModelViewCamera - 1 && fitted.bottom() < kHeightModelViewCamera - 1);
    const QPointF offset = QRectF(fitted).center() - QPointF(kWidthModelViewCamera / 2.0, kHeightModelViewCamera / 2.0);
    QVERIFY2(offset.manhattanLength() <= 2.0, qPrintable(QStringLiteral("%1, %2").arg(offset.x()).arg(offset.y())));

    // A prop far larger than the object (a grid the view draws) changes
    // nothing: the camera is fitted to the object's box.
    double venue[6] = {-50, 50, -50, 50, 0, 0};
    vtkSmartPointer<vtkActor> grid = BoxActor(venue, 0.5, 0.5, 0.5);
    renderer->AddActor(grid);
    preview->ResetPreviewCanvas(renderer, bounds, false, false);
    QVERIFY(qFuzzyCompare(camera->GetParallelScale(), loudspeakerScale));
    renderer->RemoveActor(grid);

    // A microphone preview of the same bounds: four times closer.
    preview->GetInteractorStyle()->SetZoomControlValue(0);
    preview->ResetPreviewCanvas(renderer, bounds, false, true);
    QVERIFY(camera->GetParallelProjection());
    QCOMPARE(camera->GetParallelScale(), loudspeakerScale / 4.0);
    QCOMPARE(preview->GetInteractorStyle()->GetZoomControlValue(), 2);

    // The fourth view on request.
    preview->ResetPreviewCanvas(renderer, bounds, true, false);
    QCOMPARE(preview->GetCurrentViewSettings(), front);
    QCOMPARE(preview->GetViewportType(), QEL_VIEW_TYPES_FRONT);
    camera->GetDirectionOfProjection(direction);
    COMPARE_TRIPLE(Of(direction), (Triple{-1, 0, 0}), 1e-6);
    renderer->RemoveAllViewProps();
}

void TestModelViewCamera::previewResetWithoutViewOrProject()
{
    auto preview = MakeViewModelViewCamera(QEL_VIEW_TYPES_ISOMETRIC_1);
    preview->setModelspaceViewName(QStringLiteral("PreviewForFlownInsert"));
    ModelViewTestAccess::Grab(*preview);
    vtkCamera *camera = CameraOf(*preview);
    camera->SetPosition(1, 2, 3);
    camera->ParallelProjectionOff();
    double bounds[6] = {0, 1, 0, 1, 0, 1};
    // No project.
    preview->ResetPreviewCanvas(preview->GetCurrentRenderer(), bounds, false, false);
    COMPARE_TRIPLE(Of(camera->GetPosition()), (Triple{1, 2, 3}), 0.0);
    QVERIFY(!camera->GetParallelProjection());
    // A project whose views are not listed yet.
    QelProject *project = MakeProjectModelViewCamera();
    QelCanvasManager *canvases = CanvasManagerWithoutViews();
    preview->ResetPreviewCanvas(preview->GetCurrentRenderer(), bounds, false, false);
    COMPARE_TRIPLE(Of(camera->GetPosition()), (Triple{1, 2, 3}), 0.0);
    // One view listed: the fourth is not there, and neither is an unknown id.
    project->viewManager->CreateViewport(QEL_VIEW_TYPES_TOP_1, QStringLiteral("Top View 1"), false);
    preview->ResetPreviewCanvas(preview->GetCurrentRenderer(), bounds, true, false);
    COMPARE_TRIPLE(Of(camera->GetPosition()), (Triple{1, 2, 3}), 0.0);
    canvases->viewIds[0] = QStringLiteral("Camera 42");
    preview->ResetPreviewCanvas(preview->GetCurrentRenderer(), bounds, false, false);
    COMPARE_TRIPLE(Of(camera->GetPosition()), (Triple{1, 2, 3}), 0.0);
    QVERIFY(!preview->GetCurrentViewSettings());
}

KELD_VTK_WIDGET_TEST_MAIN(TestModelViewCamera)
#include "tst_model_view_camera.moc"
