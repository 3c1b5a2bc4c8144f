// The interactor style's reference plane, zoom-control value and the wheel
// rule it sets: every seventh forward event zooms in, every sixth backward one
// zooms out, each direction only while the value allows it; the point under
// the cursor stays put. VTK's character keys do nothing. The scene (grid,
// ruler, handles) finds the style of an interactor through QelViewStyle: a
// model view's style, never another style.
#include "Interfaces/QelInteractorStyle.h"

#include "Graphics/QelViewStyle.h"
#include "tests/Graphics/GridTestView.h"

#include <QSignalSpy>
#include <QTest>

#include <vtkCallbackCommand.h>
#include <vtkCommand.h>
#include <vtkInteractorStyleTrackballCamera.h>
#include <vtkNew.h>
#include <vtkPlane.h>

class TestInteractorStyle : public QObject
{
    Q_OBJECT
private slots:
    void referencePlane();
    void wheelRule_data();
    void wheelRule();
    void wheelZoomsTowardsCursor();
    void perspectiveWheel();
    void keysDoNothing();
    void sceneFindsTheStyle();

private:
    static void Wheel(GridTestView &view, bool forward, int count, int x = 200, int y = 150)
    {
        for (int i = 0; i < count; ++i) {
            view.interactor->SetEventInformation(x, y);
            view.interactor->InvokeEvent(forward ? vtkCommand::MouseWheelForwardEvent
                                                 : vtkCommand::MouseWheelBackwardEvent);
        }
    }
};

void TestInteractorStyle::referencePlane()
{
    vtkSmartPointer<QelInteractorStyle> style = vtkSmartPointer<QelInteractorStyle>::Take(QelInteractorStyle::New());
    double origin[3], normal[3];
    style->GetReferencePlane()->GetOrigin(origin);
    style->GetReferencePlane()->GetNormal(normal);
    QCOMPARE(QVector<double>({origin[0], origin[1], origin[2]}), QVector<double>({0, 0, 0}));
    QCOMPARE(QVector<double>({normal[0], normal[1], normal[2]}), QVector<double>({0, 0, 1}));
    const double o[3] = {1, 2, 3};
    const double n[3] = {0, -1, 0};
    style->SetReferencePlaneParameter(o, n);
    style->GetReferencePlane()->GetOrigin(origin);
    style->GetReferencePlane()->GetNormal(normal);
    QCOMPARE(origin[2], 3.0);
    QCOMPARE(normal[1], -1.0);
    QCOMPARE(style->GetZoomControlValue(), 2);
    QCOMPARE(style->GetMotionFactor(), 10.0);
    QVERIFY(style->IsA("vtkInteractorStyle"));
}

void TestInteractorStyle::wheelRule_data()
{
    QTest::addColumn<int>("zoomControl");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<bool>("zooms");
    QTest::newRow("both, forward") << 2 << true << true;
    QTest::newRow("both, backward") << 2 << false << true;
    QTest::newRow("only forward: forward") << 0 << true << true;
    QTest::newRow("only forward: backward") << 0 << false << false;
    QTest::newRow("only backward: forward") << 1 << true << false;
    QTest::newRow("only backward: backward") << 1 << false << true;
}

void TestInteractorStyle::wheelRule()
{
    QFETCH(int, zoomControl);
    QFETCH(bool, forward);
    QFETCH(bool, zooms);
    GridTestView view;
    view.SetView(1, 100.0);
    view.style->SetZoomControlValue(zoomControl);
    QSignalSpy modified(view.style.Get(), &QelInteractorStyle::viewPointModified);
    QSignalSpy grid(view.style.Get(), &QelInteractorStyle::updateGrid);
    vtkCamera *camera = view.renderer->GetActiveCamera();
    const double scale = camera->GetParallelScale();
    const int quiet = forward ? 6 : 5;
    Wheel(view, forward, quiet);
    QCOMPARE(camera->GetParallelScale(), scale);
    QCOMPARE(modified.count(), 0);
    Wheel(view, forward, 1);
    const double step = forward ? scale / 1.1 : scale * 1.1;
    QCOMPARE(camera->GetParallelScale(), zooms ? step : scale);
    QCOMPARE(modified.count(), zooms ? 1 : 0);
    QCOMPARE(grid.count(), zooms ? 1 : 0);
    // The count starts again either way.
    Wheel(view, forward, quiet);
    QCOMPARE(camera->GetParallelScale(), zooms ? step : scale);
    Wheel(view, forward, 1);
    QCOMPARE(camera->GetParallelScale(), zooms ? (forward ? step / 1.1 : step * 1.1) : scale);
}

void TestInteractorStyle::wheelZoomsTowardsCursor()
{
    GridTestView view;
    view.SetView(1, 100.0);
    // The cursor 100 pixels right of and 50 above the middle: model point (1, 0.5).
    auto modelPointAt = [&](int x, int y) {
        view.renderer->SetDisplayPoint(x, y, 0.5);
        view.renderer->DisplayToWorld();
        double w[4];
        view.renderer->GetWorldPoint(w);
        return QPointF(w[0] / w[3], w[1] / w[3]);
    };
    const QPointF before = modelPointAt(300, 200);
    QVERIFY(qAbs(before.x() - 1.0) < 1e-6 && qAbs(before.y() - 0.5) < 1e-6);
    QSignalSpy levels(view.style.Get(), &QelInteractorStyle::saveZoomLevels);
    Wheel(view, true, 7, 300, 200);
    const QPointF after = modelPointAt(300, 200);
    QVERIFY2(qAbs(after.x() - before.x()) < 1e-6 && qAbs(after.y() - before.y()) < 1e-6,
             qPrintable(QStringLiteral("%1 %2").arg(after.x()).arg(after.y())));
    QCOMPARE(levels.count(), 1);
    QCOMPARE(levels.first().at(1).toDouble(), view.renderer->GetActiveCamera()->GetParallelScale());
    // The handles' size follows the parallel scale.
    QVERIFY(qAbs(view.style->GetDynamicScaleFactor() - 0.17 * 1.5 / 1.1) < 1e-6);
}

void TestInteractorStyle::perspectiveWheel()
{
    GridTestView view;
    view.SetView(1, 100.0);
    vtkCamera *camera = view.renderer->GetActiveCamera();
    camera->ParallelProjectionOff();
    const double distance = camera->GetDistance();
    Wheel(view, true, 7);
    QVERIFY(qAbs(camera->GetDistance() - distance / 1.1) < 1e-9);
    QVERIFY(qAbs(view.style->GetDynamicScaleFactor() - distance / 1.1 / 20.0) < 1e-5);
    Wheel(view, false, 6);
    QVERIFY(qAbs(camera->GetDistance() - distance) < 1e-9);
}

void TestInteractorStyle::keysDoNothing()
{
    GridTestView view;
    view.SetView(3, 100.0);
    vtkCamera *camera = view.renderer->GetActiveCamera();
    double before[3];
    camera->GetPosition(before);
    const double scale = camera->GetParallelScale();
    for (char key : {'r', 'w', 'f', 'q', 'e'}) {
        view.interactor->SetKeyCode(key);
        view.interactor->InvokeEvent(vtkCommand::CharEvent);
    }
    double after[3];
    camera->GetPosition(after);
    QCOMPARE(QVector<double>({after[0], after[1], after[2]}), QVector<double>({before[0], before[1], before[2]}));
    QCOMPARE(camera->GetParallelScale(), scale);
}

void TestInteractorStyle::sceneFindsTheStyle()
{
    GridTestView view;
    QelViewStyle *found = QelViewStyle::Of(view.interactor);
    QCOMPARE(found, static_cast<QelViewStyle *>(view.style.Get()));
    QCOMPARE(found->GetReferencePlane(), view.style->GetReferencePlane());
    view.style->SetDynamicScaleFactor(2.5f);
    QCOMPARE(found->GetDynamicScaleFactor(), 2.5f);
    QVERIFY(!found->IsProportionalScalingRequested());
    view.style->proportionalScalingRequested = true;
    QVERIFY(found->IsProportionalScalingRequested());
    found->SetZoomControlValue(1);
    QCOMPARE(view.style->GetZoomControlValue(), 1);

    // VTK's own style is no model view's; no interactor, no style.
    vtkNew<vtkInteractorStyleTrackballCamera> other;
    view.interactor->SetInteractorStyle(other);
    QVERIFY(!QelViewStyle::Of(view.interactor));
    QVERIFY(!QelViewStyle::Of(nullptr));
}

QTEST_MAIN(TestInteractorStyle)
#include "tst_interactor_style.moc"
