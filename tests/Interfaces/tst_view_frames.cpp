// Frames of a model view asked for by commands: however many requests one
// command makes, the view draws once when control is back in the event loop;
// a grab before that shows the scene as it is, a render in between meets the
// request, a hidden view draws when it shows again, a view whose updates are
// off (its window held from painting) draws when they are on again, and a
// request that asks for it fits the clipping range to the scene just before
// the frame. A scene object's handle, which holds only an interactor, asks
// the model view for a frame like a command, and draws at once on an
// interactor of no model view.
#include "Interfaces/QelModelSpaceView.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelAxesIndicator.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QTest>

#include <vtkActor.h>
#include <vtkCallbackCommand.h>
#include <vtkCamera.h>
#include <vtkCommand.h>
#include <vtkCubeSource.h>
#include <vtkGenericRenderWindowInteractor.h>
#include <vtkNew.h>
#include <vtkPolyDataMapper.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>
#include <vtkSphereSource.h>

#include <memory>

namespace {

struct FrameCounterViewFrames
{
    explicit FrameCounterViewFrames(QelModelSpaceView &view)
        : window(view.renderWindow())
    {
        command->SetClientData(&frames);
        command->SetCallback([](vtkObject *, unsigned long, void *count, void *) { ++*static_cast<int *>(count); });
        tag = window->AddObserver(vtkCommand::StartEvent, command);
    }
    ~FrameCounterViewFrames() { window->RemoveObserver(tag); }
    int frames = 0;
    vtkRenderWindow *window;
    vtkNew<vtkCallbackCommand> command;
    unsigned long tag = 0;
};

void PaintBackgroundViewFrames(QelModelSpaceView &view, double r, double g, double b)
{
    view.GetCurrentRenderer()->SetBackground(r, g, b);
    view.GetCurrentRenderer()->SetBackground2(r, g, b);
}

QColor CentreViewFrames(QelModelSpaceView &view)
{
    const QImage image = view.grabFramebuffer();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

class TestViewFrames : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void requestsOfOneCommandDrawOnce();
    void grabShowsThePendingScene();
    void renderInBetweenMeetsTheRequest();
    void hiddenViewDrawsWhenShown();
    void viewWithoutUpdatesDrawsWhenTheyReturn();
    void clippingRangeFittedBeforeTheFrame();
    void handleAsksItsViewForFrames();

private:
    std::unique_ptr<QelModelSpaceView> view;
};

void TestViewFrames::init()
{
    view = std::make_unique<QelModelSpaceView>(nullptr, QEL_VIEW_TYPES_TOP_2);
    view->setFixedSize(240, 180);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    QTest::qWait(20);
    QTRY_VERIFY(!view->IsRenderPending());
}

void TestViewFrames::cleanup()
{
    view.reset();
}

void TestViewFrames::requestsOfOneCommandDrawOnce()
{
    FrameCounterViewFrames counter(*view);
    QCursor cross(Qt::CrossCursor);
    for (int k = 0; k < 5; ++k) {
        view->RequestRender();
        view->SetCursor(cross);
        view->SetCurrentTool(QEL_TOOLS_SELECT);
    }
    QCOMPARE(counter.frames, 0);
    QVERIFY(view->IsRenderPending());
    QTRY_COMPARE(counter.frames, 1);
    QVERIFY(!view->IsRenderPending());
    QTest::qWait(50);
    QCOMPARE(counter.frames, 1);
    // Nothing asked, nothing drawn.
    QApplication::processEvents();
    QCOMPARE(counter.frames, 1);
}

void TestViewFrames::grabShowsThePendingScene()
{
    PaintBackgroundViewFrames(*view, 1.0, 0.0, 0.0);
    view->RequestRender();
    // No turn of the event loop between the change and the grab.
    QCOMPARE(CentreViewFrames(*view), QColor(255, 0, 0));
    QVERIFY(!view->IsRenderPending());
    PaintBackgroundViewFrames(*view, 0.0, 0.0, 1.0);
    view->RequestRender();
    QCOMPARE(CentreViewFrames(*view), QColor(0, 0, 255));
}

void TestViewFrames::renderInBetweenMeetsTheRequest()
{
    FrameCounterViewFrames counter(*view);
    view->RequestRender();
    view->renderWindow()->Render();
    QCOMPARE(counter.frames, 1);
    QVERIFY(!view->IsRenderPending());
    QTest::qWait(50);
    QCOMPARE(counter.frames, 1);
}

void TestViewFrames::hiddenViewDrawsWhenShown()
{
    view->hide();
    FrameCounterViewFrames counter(*view);
    PaintBackgroundViewFrames(*view, 0.0, 1.0, 0.0);
    view->RequestRender();
    QTest::qWait(50);
    QCOMPARE(counter.frames, 0);
    QVERIFY(view->IsRenderPending());
    view->FlushRender();
    QCOMPARE(counter.frames, 0);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    QTRY_VERIFY(counter.frames >= 1);
    QVERIFY(!view->IsRenderPending());
    QCOMPARE(CentreViewFrames(*view), QColor(0, 255, 0));
}

void TestViewFrames::viewWithoutUpdatesDrawsWhenTheyReturn()
{
    FrameCounterViewFrames counter(*view);
    view->setUpdatesEnabled(false);
    PaintBackgroundViewFrames(*view, 0.0, 1.0, 1.0);
    view->RequestRender();
    QTest::qWait(50);
    QCOMPARE(counter.frames, 0);
    QVERIFY(view->IsRenderPending());
    view->FlushRender();
    QCOMPARE(counter.frames, 0);
    view->setUpdatesEnabled(true);
    QTRY_VERIFY(counter.frames >= 1);
    QVERIFY(!view->IsRenderPending());
    QCOMPARE(CentreViewFrames(*view), QColor(0, 255, 255));
}

void TestViewFrames::clippingRangeFittedBeforeTheFrame()
{
    vtkNew<vtkSphereSource> sphere;
    sphere->SetCenter(0.0, 0.0, -500.0);
    sphere->SetRadius(5.0);
    vtkNew<vtkPolyDataMapper> mapper;
    mapper->SetInputConnection(sphere->GetOutputPort());
    vtkNew<vtkActor> actor;
    actor->SetMapper(mapper);
    vtkCamera *camera = view->GetCurrentRenderer()->GetActiveCamera();
    camera->SetPosition(0.0, 0.0, 100.0);
    camera->SetFocalPoint(0.0, 0.0, 0.0);

    // A plain request keeps the range the camera has.
    view->GetCurrentRenderer()->AddActor(actor);
    camera->SetClippingRange(1.0, 2.0);
    view->RequestRender();
    QTRY_VERIFY(!view->IsRenderPending());
    QCOMPARE(camera->GetClippingRange()[1], 2.0);

    // The range is fitted when the frame is drawn, so an actor added after
    // the request is inside it.
    view->RequestRender(true);
    view->RequestRender();
    actor->SetPosition(0.0, 0.0, -300.0);
    QTRY_VERIFY(!view->IsRenderPending());
    QVERIFY2(camera->GetClippingRange()[1] > 900.0, qPrintable(QString::number(camera->GetClippingRange()[1])));
    view->GetCurrentRenderer()->RemoveActor(actor);
}

void TestViewFrames::handleAsksItsViewForFrames()
{
    vtkNew<vtkCubeSource> cube;
    vtkNew<vtkPolyDataMapper> mapper;
    mapper->SetInputConnection(cube->GetOutputPort());
    vtkSmartPointer<QelActor> actor = vtkSmartPointer<QelActor>::New();
    actor->SetMapper(mapper);
    view->GetCurrentRenderer()->AddActor(actor);
    view->RequestRender();
    QTRY_VERIFY(!view->IsRenderPending());

    vtkSmartPointer<QelAxesIndicator> handle = vtkSmartPointer<QelAxesIndicator>::New();
    handle->SetProp3D(actor);
    handle->InitializeGeomtery();
    handle->SetInteractor(view->interactor());
    handle->SetCurrentRenderer(view->GetCurrentRenderer());
    FrameCounterViewFrames counter(*view);
    // Shown, refreshed and put away in one command: one frame, once control
    // is back in the event loop.
    handle->SetEnabled(1);
    handle->Refresh();
    QCOMPARE(counter.frames, 0);
    QVERIFY(view->IsRenderPending());
    QTRY_COMPARE(counter.frames, 1);
    handle->SetEnabled(0);
    QCOMPARE(counter.frames, 1);
    QTRY_COMPARE(counter.frames, 2);
    QTest::qWait(50);
    QCOMPARE(counter.frames, 2);

    // An interactor that draws no model view draws at once.
    vtkNew<vtkRenderWindow> window;
    window->SetOffScreenRendering(1);
    window->SetSize(64, 48);
    vtkNew<vtkRenderer> renderer;
    window->AddRenderer(renderer);
    vtkNew<vtkGenericRenderWindowInteractor> plain;
    plain->SetRenderWindow(window);
    plain->Enable();
    vtkSmartPointer<QelAxesIndicator> other = vtkSmartPointer<QelAxesIndicator>::New();
    other->SetProp3D(actor);
    other->InitializeGeomtery();
    other->SetInteractor(plain);
    other->SetCurrentRenderer(renderer);
    int plainFrames = 0;
    vtkNew<vtkCallbackCommand> command;
    command->SetClientData(&plainFrames);
    command->SetCallback([](vtkObject *, unsigned long, void *count, void *) { ++*static_cast<int *>(count); });
    window->AddObserver(vtkCommand::StartEvent, command);
    other->SetEnabled(1);
    QCOMPARE(plainFrames, 1);
    other->SetEnabled(0);
    QCOMPARE(plainFrames, 2);
    QCOMPARE(counter.frames, 2);
    QVERIFY(!view->IsRenderPending());
    view->GetCurrentRenderer()->RemoveActor(actor);
}

QTEST_MAIN(TestViewFrames)
#include "tst_view_frames.moc"
