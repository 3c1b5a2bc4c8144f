// The ground-plane window's preview in the four model views, under Xvfb: a
// plane rotated 90 degrees about x, entered in the window, shows as a faint
// white vertical square at its position in every view (its mesh's bounds, and
// the views' pictures lighter where the square is), goes again when it is
// cleared or hidden, and Apply after Apply reuses the same four actors; the
// prediction started from the window reflects in the plane the preview
// shows. The
// window and the views are saved as pictures when KELD_SCREENSHOT_DIR is set.
#include "tests/Interfaces/ModelViewTestAccess.h"
#include "tests/Prediction/GroundPlaneWindowDriver.h"

#include "Graphics/QelActor.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelGroundPlanePrediction.h"
#include "Prediction/QelPrediction.h"
#include "Prediction/QelPredictionWorkerThread.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <vtkActorCollection.h>
#include <vtkCamera.h>
#include <vtkDataSet.h>
#include <vtkMapper.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace GroundPlaneWindowDriver;

QelModelSpaceView *View(int k)
{
    return QelCanvasManager::GetCanvasManager(nullptr)->GetCanvas(static_cast<QEL_CANVAS_POSITION>(k));
}

bool Holds(QelModelSpaceView *view, vtkActor *actor)
{
    return view->GetCurrentRenderer()->GetActors()->IsItemPresent(actor) != 0;
}

// The display pixel of a world point in a view's picture (rows from the top).
QPoint Pixel(QelModelSpaceView *view, const double *world, const QImage &image)
{
    vtkRenderer *renderer = view->GetCurrentRenderer();
    renderer->SetWorldPoint(world[0], world[1], world[2], 1.0);
    renderer->WorldToDisplay();
    const double *display = renderer->GetDisplayPoint();
    const double scale = double(image.width()) / view->width();
    return QPoint(int(display[0] * scale), image.height() - 1 - int(display[1] * scale));
}

int Brightness(const QImage &image, const QPoint &p)
{
    const QColor c = image.pixelColor(p);
    return std::max({c.red(), c.green(), c.blue()});
}

// The plane's centre and a point far from it.
const double kCentre[3] = {2.0, 3.0, 1.0};
const double kAway[3] = {2.0, 3.0, 10.0};

} // namespace

class TestGroundPlanePreview : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void verticalSquareInAllFourViews();
    void predictionReflectsInThePreviewedPlane();
    void windowPicture();

private:
    QelGroundPlanePrediction *window = nullptr;
    QelProject *project = nullptr;
};

void TestGroundPlanePreview::init()
{
    QelProjectManager::DeleteInstance();
    QelProjectManager::GetCurrentInstance()->CreateProject(QString());
    project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    QVERIFY(project);
    // The four model views as the main window holds them, each in its own
    // window here, looking at the plane's centre from four sides that all see
    // its face.
    const double directions[4][3] = {{-1, -1, 1}, {0.3, -1, 0.4}, {0, -1, 0}, {1, -0.6, 0}};
    for (int k = 0; k < 4; ++k) {
        QelModelSpaceView *view = View(k);
        QVERIFY(view);
        view->setFixedSize(320, 240);
        QWidget *canvas = QelCanvasManager::GetCanvasManager(nullptr)->GetParentView(static_cast<QEL_CANVAS_POSITION>(k));
        canvas->show();
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(canvas));
        vtkCamera *camera = view->GetCurrentRenderer()->GetActiveCamera();
        camera->SetFocalPoint(kCentre[0], kCentre[1], kCentre[2]);
        camera->SetPosition(kCentre[0] + 30 * directions[k][0], kCentre[1] + 30 * directions[k][1],
                            kCentre[2] + 30 * directions[k][2]);
        camera->SetViewUp(0, 0, 1);
        camera->ParallelProjectionOn();
        camera->SetParallelScale(12.0);
        view->GetCurrentRenderer()->ResetCameraClippingRange(-50, 50, -50, 50, -50, 50);
    }
    window = new QelGroundPlanePrediction();
}

void TestGroundPlanePreview::cleanup()
{
    delete window;
    window = nullptr;
    QelCanvasManager::DeleteCanvasManager();
    QelProjectManager::DeleteInstance();
}

void TestGroundPlanePreview::verticalSquareInAllFourViews()
{
    QelGroundPlanePrediction &w = *window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.Synch();

    QImage before[4];
    int actorsBefore[4];
    for (int k = 0; k < 4; ++k) {
        before[k] = ModelViewTestAccess::Grab(*View(k));
        actorsBefore[k] = View(k)->GetCurrentRenderer()->GetActors()->GetNumberOfItems();
    }

    // Plane 2 at (2, 3, 1) m, turned 90 degrees about x, enabled and shown.
    Type(Cell<QelCustomDoubleSpinBox>(w, 1, 2), QStringLiteral("2"));
    Type(Cell<QelCustomDoubleSpinBox>(w, 1, 3), QStringLiteral("3"));
    Type(Cell<QelCustomDoubleSpinBox>(w, 1, 4), QStringLiteral("1"));
    Type(Cell<QelCustomDoubleSpinBox>(w, 1, 5), QStringLiteral("90"));
    Click(Cell<QCheckBox>(w, 1, 0));
    Click(Cell<QCheckBox>(w, 1, 8));
    Click(Button(w, "applyBtn"));

    QelActor *actors[4];
    for (int k = 0; k < 4; ++k) {
        actors[k] = w.GetPreviewActor(k);
        QVERIFY(actors[k]);
        QVERIFY(Holds(View(k), actors[k]));
        QCOMPARE(View(k)->GetCurrentRenderer()->GetActors()->GetNumberOfItems(), actorsBefore[k] + 1);
        double colour[3];
        actors[k]->GetProperty()->GetColor(colour);
        QCOMPARE(colour[0] + colour[1] + colour[2], 3.0);
        QCOMPARE(actors[k]->GetProperty()->GetOpacity(), 0.1);
        // A 10 m square standing in the x-z plane through its position.
        double bounds[6];
        actors[k]->GetMapper()->GetInput()->GetBounds(bounds);
        const double expected[6] = {-3, 7, 3, 3, -4, 6};
        for (int i = 0; i < 6; ++i)
            QVERIFY2(qAbs(bounds[i] - expected[i]) < 1e-9,
                     qPrintable(QStringLiteral("view %1 bound %2: %3").arg(k + 1).arg(i).arg(bounds[i])));
        QCOMPARE(actors[k]->GetMapper()->GetInput()->GetNumberOfPoints(), vtkIdType(4));
    }
    for (int k = 1; k < 4; ++k)
        QVERIFY(actors[k] != actors[0]);

    // Each view's picture is lighter where the square is, and only there.
    for (int k = 0; k < 4; ++k) {
        const QImage shown = ModelViewTestAccess::Grab(*View(k), QStringLiteral("ground-plane-view-%1").arg(k + 1));
        const QPoint centre = Pixel(View(k), kCentre, shown);
        const QPoint away = Pixel(View(k), kAway, shown);
        QVERIFY2(shown.rect().contains(centre) && shown.rect().contains(away),
                 qPrintable(QStringLiteral("view %1: centre %2, %3, away %4, %5 in %6 x %7")
                                .arg(k + 1)
                                .arg(centre.x())
                                .arg(centre.y())
                                .arg(away.x())
                                .arg(away.y())
                                .arg(shown.width())
                                .arg(shown.height())));
        const int lift = Brightness(shown, centre) - Brightness(before[k], centre);
        QVERIFY2(lift >= 8, qPrintable(QStringLiteral("view %1: %2").arg(k + 1).arg(lift)));
        QVERIFY2(qAbs(Brightness(shown, away) - Brightness(before[k], away)) <= 2,
                 qPrintable(QStringLiteral("view %1 away").arg(k + 1)));
    }

    // Apply, OK and Predict rebuild the preview on the same four actors.
    Click(Button(w, "groundPlanePredict"));
    Type(Cell<QelCustomDoubleSpinBox>(w, 1, 2), QStringLiteral("2.5"));
    Click(Button(w, "applyBtn"));
    Type(Cell<QelCustomDoubleSpinBox>(w, 1, 2), QStringLiteral("2"));
    Click(Button(w, "applyBtn"));
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(w.GetPreviewActor(k), actors[k]);
        QVERIFY(Holds(View(k), actors[k]));
        QCOMPARE(View(k)->GetCurrentRenderer()->GetActors()->GetNumberOfItems(), actorsBefore[k] + 1);
    }

    // Cleared, the square leaves every view and its picture.
    w.ClearGroundPlane();
    for (int k = 0; k < 4; ++k) {
        QVERIFY(!Holds(View(k), actors[k]));
        QCOMPARE(View(k)->GetCurrentRenderer()->GetActors()->GetNumberOfItems(), actorsBefore[k]);
        const QImage cleared = ModelViewTestAccess::Grab(*View(k));
        const QPoint centre = Pixel(View(k), kCentre, cleared);
        QVERIFY2(qAbs(Brightness(cleared, centre) - Brightness(before[k], centre)) <= 2,
                 qPrintable(QStringLiteral("view %1").arg(k + 1)));
    }
    // Drawn again by the main window's call, then hidden by the user.
    w.RenderGroundPlane();
    for (int k = 0; k < 4; ++k)
        QVERIFY(Holds(View(k), actors[k]));
    Click(Cell<QCheckBox>(w, 1, 8));
    Click(Button(w, "OkBtn"));
    QVERIFY(!w.isVisible());
    for (int k = 0; k < 4; ++k) {
        QVERIFY(!Holds(View(k), actors[k]));
        QCOMPARE(w.GetPreviewActor(k), actors[k]);
    }
    QVERIFY(project->projectSettings->enableReflectiveProperty);
}

void TestGroundPlanePreview::predictionReflectsInThePreviewedPlane()
{
    QelGroundPlanePrediction &w = *window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.Synch();
    // Plane 3 at (-4, 6, 2.5) m, turned 30 degrees about x and 45 about z.
    const QStringList values{"-4", "6", "2.5", "30", "0", "45"};
    for (int c = 0; c < 6; ++c)
        Type(Cell<QelCustomDoubleSpinBox>(w, 2, 2 + c), values.at(c));
    Click(Cell<QCheckBox>(w, 2, 0));
    Click(Cell<QCheckBox>(w, 2, 8));

    // The main window starts the prediction when asked; the worker gathers
    // its inputs from the project then.
    QelPredictionWorkerThread worker;
    worker.SetCurrentProject(project);
    int asked = 0;
    connect(&w, &QelGroundPlanePrediction::GroundPlanePredictBtnClicked, this, [&] {
        ++asked;
        worker.GatherRunInputs();
    });
    Click(Button(w, "groundPlanePredict"));
    QCOMPARE(asked, 1);
    QVERIFY(w.isVisible());
    double normal[3], point[3];
    QCOMPARE(worker.GroundMirrorPlane(normal, point), QelPredictionWorkerThread::MirrorPlaneFound);

    // The previewed square: 10 m sides, centred on the plane's position, in
    // the plane the prediction mirrors its sources in. Both squares keep
    // their points in single precision: within 10 micrometres.
    const double kWithin = 1e-5;
    vtkDataSet *square = w.GetPreviewActor(0)->GetMapper()->GetInput();
    QCOMPARE(square->GetNumberOfPoints(), vtkIdType(4));
    double corners[4][3];
    double centre[3] = {0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        square->GetPoint(i, corners[i]);
        for (int a = 0; a < 3; ++a)
            centre[a] += corners[i][a] / 4.0;
    }
    const double expectedCentre[3] = {-4, 6, 2.5};
    for (int a = 0; a < 3; ++a) {
        QVERIFY2(qAbs(centre[a] - expectedCentre[a]) < kWithin, qPrintable(QString::number(centre[a], 'g', 17)));
        QVERIFY2(qAbs(point[a] - expectedCentre[a]) < kWithin, qPrintable(QString::number(point[a], 'g', 17)));
    }
    for (int i = 0; i < 4; ++i) {
        const double *next = corners[(i + 1) % 4];
        const double side = std::sqrt((next[0] - corners[i][0]) * (next[0] - corners[i][0])
                                      + (next[1] - corners[i][1]) * (next[1] - corners[i][1])
                                      + (next[2] - corners[i][2]) * (next[2] - corners[i][2]));
        QVERIFY2(qAbs(side - 10.0) < kWithin, qPrintable(QString::number(side)));
        double offPlane = 0.0;
        for (int a = 0; a < 3; ++a)
            offPlane += normal[a] * (corners[i][a] - point[a]);
        QVERIFY2(qAbs(offPlane) < kWithin, qPrintable(QString::number(offPlane)));
    }
    // Tilted by the rotations: neither horizontal nor vertical.
    QVERIFY(qAbs(normal[2]) > 0.1 && qAbs(normal[2]) < 0.99);
}

void TestGroundPlanePreview::windowPicture()
{
    QFile sheet(QStringLiteral(":/QSS/MacStylesheet.qss"));
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    QelGroundPlanePrediction &w = *window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.Synch();
    Type(Cell<QelCustomDoubleSpinBox>(w, 0, 2), QStringLiteral("12.345"));
    Click(Cell<QCheckBox>(w, 0, 0));
    const QImage picture = w.grab().toImage();
    const QString folder = qEnvironmentVariable("KELD_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        QVERIFY(picture.save(QDir(folder).filePath(QStringLiteral("ground-plane-window.png"))));
    qApp->setStyleSheet(QString());
    QCOMPARE(picture.size(), QSize(760, 317) * w.devicePixelRatioF());
    // The number boxes' dark face with its light text inside the grey cells.
    QelCustomDoubleSpinBox *box = Cell<QelCustomDoubleSpinBox>(w, 2, 4);
    const QPoint inBox = box->mapTo(&w, QPoint(3, box->height() / 2));
    QCOMPARE(QColor(picture.pixel(inBox)), QColor(0x22, 0x22, 0x22));
}

KELD_VTK_WIDGET_TEST_MAIN(TestGroundPlanePreview)
#include "tst_ground_plane_preview.moc"
