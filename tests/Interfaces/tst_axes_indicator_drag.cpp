// The move handle under the mouse: a drag on the sphere keeps the handle's
// centre under the cursor in the plane through the handle, arrows and the
// scaling and rotating states move nothing but still report, a motionless
// click reports no end and records nothing, one drag is one undo step; the
// press that misses goes on to the interactor style; the rotate tool's
// refusals; imported drawings have no handle and a drag on one moves
// nothing; colours, the quaternion product of a turn, and the angle
// conversions against rotations composed in the test.
#include "ViewPickingScene.h"

#include "Graphics/QelAxesIndicator.h"
#include "Graphics/QelPrimitiveProperties.h"

#include <QColor>
#include <QTemporaryDir>
#include <QTest>

#include <vtkActor.h>
#include <vtkCallbackCommand.h>
#include <vtkMath.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkProperty.h>
#include <vtkTransform.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Counts the handle's start, step and end reports.
struct Reports
{
    int start = 0, steps = 0, end = 0;
    vtkNew<vtkCallbackCommand> command;
    explicit Reports(QelAxesIndicator *handle)
    {
        command->SetClientData(this);
        command->SetCallback([](vtkObject *, unsigned long event, void *data, void *) {
            auto *self = static_cast<Reports *>(data);
            if (event == vtkCommand::StartInteractionEvent)
                ++self->start;
            else if (event == vtkCommand::InteractionEvent)
                ++self->steps;
            else if (event == vtkCommand::EndInteractionEvent)
                ++self->end;
        });
        for (unsigned long e : {vtkCommand::StartInteractionEvent, vtkCommand::InteractionEvent,
                                vtkCommand::EndInteractionEvent})
            handle->AddObserver(e, command);
    }
};

// A cuboid at the origin, picked with the select tool: its handle shown.
struct PickedCuboidAxesIndicatorDrag
{
    ViewPickingScene s;
    QelObject *cuboid = nullptr;
    QelActor *actor = nullptr;
    QelAxesIndicator *handle = nullptr;

    PickedCuboidAxesIndicatorDrag(QelTools tool = QEL_TOOLS_SELECT)
    {
        cuboid = s.Insert(QEL_CUBOID, 0, 0);
        actor = s.Show(cuboid);
        handle = actor->GetAxisIndicator();
        s.view->SetCurrentTool(QEL_TOOLS_SELECT);
        s.ClickOn(actor);
        if (tool != QEL_TOOLS_SELECT)
            s.view->SetCurrentTool(tool);
    }
    void Centre(int *out) const
    {
        double p[3];
        handle->GetPosition(p);
        s.ToDisplay(p[0], p[1], p[2], out);
    }
    // A pixel of the sphere beside the arrows: seen from above, the z arrow
    // covers the sphere's middle.
    void OnSphere(int *out) const
    {
        Centre(out);
        out[0] -= 4;
        out[1] -= 4;
    }
    // A pixel on the x arrow's shaft, half way along.
    void OnXArrow(int *out) const
    {
        double p[3];
        handle->GetPosition(p);
        const double length = 0.8 * s.view->GetInteractorStyle()->GetDynamicScaleFactor();
        s.ToDisplay(p[0] + 0.5 * length, p[1], p[2], out);
    }
    int UndoCount() const { return s.f.UndoCount(); }
};

bool SameMatrix(vtkMatrix4x4 *a, vtkMatrix4x4 *b, double tolerance)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (std::fabs(a->GetElement(i, j) - b->GetElement(i, j)) > tolerance)
                return false;
    return true;
}

} // namespace

class TestAxesIndicatorDrag : public QObject
{
    Q_OBJECT
private slots:
    void sphereFollowsCursor();
    void arrowMovesNothing();
    void motionlessClick();
    void releaseOnePixelAway();
    void missGoesToStyle();
    void rotateToolRefusals();
    void scalingDragMovesNothing();
    void drawingHasNoHandle();
    void sphereColourForLaterHandles();
    void turnComposesOnTheLeft();
    void axisAngleToEuler_data();
    void axisAngleToEuler();
    void eulerToQuaternion_data();
    void eulerToQuaternion();
};

void TestAxesIndicatorDrag::sphereFollowsCursor()
{
    PickedCuboidAxesIndicatorDrag c;
    QVERIFY(c.handle->GetEnabled());
    Reports reports(c.handle);
    const int undoBefore = c.UndoCount();
    double before[3];
    c.handle->GetPosition(before);
    int p[2];
    c.OnSphere(p);
    c.s.Send(vtkCommand::LeftButtonPressEvent, p[0], p[1]);
    QCOMPARE(c.handle->GetState(), 1);
    QCOMPARE(c.handle->GetSelectedAxis(), 3);
    for (int i = 1; i <= 8; ++i) {
        const int x = p[0] + 7 * i, y = p[1] + 4 * i;
        c.s.Send(vtkCommand::MouseMoveEvent, x, y);
        int now[2];
        c.Centre(now);
        QVERIFY2(std::abs(now[0] - x) <= 1 && std::abs(now[1] - y) <= 1,
                 qPrintable(QStringLiteral("step %1: centre at %2,%3, cursor at %4,%5")
                                .arg(i).arg(now[0]).arg(now[1]).arg(x).arg(y)));
        double position[3];
        c.handle->GetPosition(position);
        // In the plane through the handle parallel to the reference plane.
        QVERIFY(std::fabs(position[2] - before[2]) < 1e-9);
    }
    c.s.Send(vtkCommand::LeftButtonReleaseEvent, p[0] + 56, p[1] + 32);
    QCOMPARE(reports.start, 1);
    QCOMPARE(reports.steps, 8);
    QCOMPARE(reports.end, 1);
    QCOMPARE(c.handle->GetState(), 0);
    QVERIFY(!c.handle->GetDataChanged());
    // One undo step for the drag, and the object went with the handle.
    QCOMPARE(c.UndoCount(), undoBefore + 1);
    double moved[3];
    c.handle->GetPosition(moved);
    QVERIFY(std::fabs(moved[0] - before[0] - 52 / 20.0) < 0.06);
    QVERIFY(std::fabs(moved[1] - before[1] - 28 / 20.0) < 0.06);
    const double *centre = c.actor->GetCenter();
    QVERIFY(std::fabs(centre[0] - moved[0]) < 1e-6 && std::fabs(centre[1] - moved[1]) < 1e-6);
    QVERIFY(std::fabs(c.cuboid->GetPrimitiveProperties()->getX() - moved[0]) < 1e-3);
}

void TestAxesIndicatorDrag::arrowMovesNothing()
{
    PickedCuboidAxesIndicatorDrag c;
    Reports reports(c.handle);
    const int undoBefore = c.UndoCount();
    double before[3];
    c.handle->GetPosition(before);
    int p[2];
    c.OnXArrow(p);
    c.s.Drag(p[0], p[1], p[0] + 40, p[1] + 30, 5);
    double after[3];
    c.handle->GetPosition(after);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(after[i], before[i]);
    QCOMPARE(reports.start, 1);
    QCOMPARE(reports.steps, 5);
    QCOMPARE(reports.end, 1);
    QCOMPARE(c.UndoCount(), undoBefore);
    // The press never reached the style: the selection stands.
    QCOMPARE(c.s.f.project->GetSelectedObjects(), QList<QelObject *>{c.cuboid});
}

void TestAxesIndicatorDrag::motionlessClick()
{
    PickedCuboidAxesIndicatorDrag c;
    Reports reports(c.handle);
    const int undoBefore = c.UndoCount();
    int p[2];
    c.OnSphere(p);
    c.s.Click(p[0], p[1]);
    QCOMPARE(reports.start, 1);
    QCOMPARE(reports.end, 0);
    QCOMPARE(c.UndoCount(), undoBefore);
    QCOMPARE(c.handle->GetState(), 0);
    // Neither press nor release reached the style.
    QCOMPARE(c.s.f.project->GetSelectedObjects(), QList<QelObject *>{c.cuboid});
}

void TestAxesIndicatorDrag::releaseOnePixelAway()
{
    PickedCuboidAxesIndicatorDrag c;
    Reports reports(c.handle);
    int p[2];
    c.OnSphere(p);
    c.s.Send(vtkCommand::LeftButtonPressEvent, p[0], p[1]);
    c.s.Send(vtkCommand::LeftButtonReleaseEvent, p[0] + 1, p[1]);
    QCOMPARE(reports.end, 1);
    QVERIFY(!c.handle->GetDataChanged());
}

void TestAxesIndicatorDrag::missGoesToStyle()
{
    PickedCuboidAxesIndicatorDrag c;
    Reports reports(c.handle);
    int away[2];
    c.s.ToDisplay(-8, 8, 0, away);
    c.s.Send(vtkCommand::LeftButtonPressEvent, away[0], away[1]);
    QCOMPARE(c.handle->GetState(), 4);
    QCOMPARE(c.handle->GetSelectedAxis(), -1);
    c.s.Send(vtkCommand::LeftButtonReleaseEvent, away[0], away[1]);
    QCOMPARE(reports.start, 0);
    QCOMPARE(reports.end, 0);
    // The style saw the click on empty space: the selection went.
    QVERIFY(c.s.f.project->GetSelectedObjects().isEmpty());
}

void TestAxesIndicatorDrag::rotateToolRefusals()
{
    PickedCuboidAxesIndicatorDrag c(QEL_TOOLS_ROTATE);
    c.handle->SetEnableRotation(false);
    Reports reports(c.handle);
    int p[2];
    c.OnXArrow(p);
    // The right button turns whatever the handle allows.
    c.s.Send(vtkCommand::RightButtonPressEvent, p[0], p[1]);
    QCOMPARE(c.handle->GetState(), 3);
    QCOMPARE(reports.start, 1);
    c.s.Send(vtkCommand::RightButtonReleaseEvent, p[0], p[1]);
    QCOMPARE(c.handle->GetState(), 0);
    // The left press on a part is taken as a miss and goes to the style.
    c.s.Send(vtkCommand::LeftButtonPressEvent, p[0], p[1]);
    QCOMPARE(c.handle->GetState(), 4);
    QCOMPARE(c.handle->GetSelectedAxis(), -1);
    QCOMPARE(reports.start, 1);
    c.s.Send(vtkCommand::LeftButtonReleaseEvent, p[0], p[1]);
    QCOMPARE(c.handle->GetState(), 0);
}

void TestAxesIndicatorDrag::scalingDragMovesNothing()
{
    PickedCuboidAxesIndicatorDrag c(QEL_TOOLS_MOVE);
    Reports reports(c.handle);
    vtkNew<vtkMatrix4x4> before;
    before->DeepCopy(c.handle->GetTransform()->GetMatrix());
    int p[2];
    c.OnXArrow(p);
    c.s.Send(vtkCommand::LeftButtonPressEvent, p[0], p[1]);
    QCOMPARE(c.handle->GetState(), 2);
    for (int i = 1; i <= 4; ++i)
        c.s.Send(vtkCommand::MouseMoveEvent, p[0] + 10 * i, p[1]);
    c.s.Send(vtkCommand::LeftButtonReleaseEvent, p[0] + 40, p[1]);
    QCOMPARE(reports.steps, 4);
    QCOMPARE(reports.end, 1);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            QCOMPARE(c.handle->GetTransform()->GetMatrix()->GetElement(i, j), before->GetElement(i, j));
}

void TestAxesIndicatorDrag::drawingHasNoHandle()
{
    // Imported drawings are never given a handle: a press on one of their
    // lines starts a band, which leaves drawings out, and nothing moves.
    ViewPickingScene s;
    QTemporaryDir dir;
    std::unique_ptr<QelDXFModel> drawing = s.LoadDrawing(dir.path());
    QVERIFY(drawing);
    const std::vector<vtkActor *> actors = drawing->GetViewPort1ActorList();
    QVERIFY(!actors.empty());
    std::vector<std::array<double, 6>> bounds;
    for (vtkActor *actor : actors) {
        auto *sceneActor = QelActor::SafeDownCast(actor);
        QVERIFY(sceneActor);
        QCOMPARE(sceneActor->GetOwner(), static_cast<QelObject *>(drawing.get()));
        QVERIFY(!sceneActor->GetAxisIndicator());
        std::array<double, 6> b;
        actor->GetBounds(b.data());
        bounds.push_back(b);
    }
    const int undoBefore = s.f.UndoCount();
    s.view->SetCurrentTool(QEL_TOOLS_SELECT);
    // On the drawing's line from (-5, -3) to (5, -3).
    int p[2];
    s.ToDisplay(0, -3, 0, p);
    s.Drag(p[0], p[1], p[0] + 40, p[1] + 30, 5);
    for (size_t i = 0; i < actors.size(); ++i) {
        std::array<double, 6> b;
        actors[i]->GetBounds(b.data());
        for (int k = 0; k < 6; ++k)
            QCOMPARE(b[k], bounds[i][k]);
    }
    QCOMPARE(s.f.UndoCount(), undoBefore);
    QVERIFY(s.f.project->getPickedIdList().isEmpty());
    s.HideDrawing(drawing.get());
}

void TestAxesIndicatorDrag::sphereColourForLaterHandles()
{
    PickedCuboidAxesIndicatorDrag c;
    c.handle->SetColor(3, 0.0, 1.0, 1.0);
    auto colourOf = [](QelAxesIndicator *handle) {
        const double *rgb = handle->GetPartActor(6)->GetProperty()->GetColor();
        return QColor::fromRgbF(rgb[0], rgb[1], rgb[2]);
    };
    QCOMPARE(colourOf(c.handle), QColor(Qt::cyan));
    // A handle built afterwards takes the colour.
    QelActor *later = c.s.Show(c.s.Insert(QEL_CUBOID, 6, -6));
    QCOMPARE(colourOf(later->GetAxisIndicator()), QColor(Qt::cyan));
    // Darkened while pressed, the new colour again when the highlight goes.
    int p[2];
    c.OnSphere(p);
    c.s.Send(vtkCommand::LeftButtonPressEvent, p[0], p[1]);
    QCOMPARE(colourOf(c.handle), QColor::fromRgbF(0.0, 0.6, 0.6));
    c.s.Send(vtkCommand::LeftButtonReleaseEvent, p[0], p[1]);
    QCOMPARE(colourOf(c.handle), QColor(Qt::cyan));
    c.handle->SetColor(3, 1.0, 1.0, 0.0);
}

void TestAxesIndicatorDrag::turnComposesOnTheLeft()
{
    vtkSmartPointer<QelAxesIndicator> handle = vtkSmartPointer<QelAxesIndicator>::New();
    double z[3] = {0, 0, 1};
    double x[3] = {1, 0, 0};
    handle->RotateAboutAxis(90.0, z);
    handle->RotateAboutAxis(90.0, x);
    const double *q = handle->GetCurrentOrientation();
    vtkNew<vtkTransform> expected;
    expected->PostMultiply();
    expected->RotateZ(90.0);
    expected->RotateX(90.0);
    double wxyz[4];
    expected->GetOrientationWXYZ(wxyz);
    vtkNew<vtkTransform> fromHandle;
    const double angle = vtkMath::DegreesFromRadians(2.0 * std::acos(std::min(1.0, std::fabs(q[0]))));
    double axis[3] = {q[1], q[2], q[3]};
    if (q[0] < 0)
        for (double &a : axis)
            a = -a;
    fromHandle->RotateWXYZ(angle, axis);
    QVERIFY(SameMatrix(fromHandle->GetMatrix(), expected->GetMatrix(), 1e-9));
    // The handle's x direction turned with it: x goes to y under z, then to z under x.
    QVERIFY(std::fabs(handle->axisDirections[0][2] - 1.0) < 1e-9);
}

void TestAxesIndicatorDrag::axisAngleToEuler_data()
{
    QTest::addColumn<double>("ax");
    QTest::addColumn<double>("ay");
    QTest::addColumn<double>("az");
    QTest::addColumn<double>("angle");
    QTest::newRow("z 90") << 0.0 << 0.0 << 1.0 << 90.0;
    QTest::newRow("y 90") << 0.0 << 1.0 << 0.0 << 90.0;
    QTest::newRow("y -90") << 0.0 << 1.0 << 0.0 << -90.0;
    QTest::newRow("x 30") << 1.0 << 0.0 << 0.0 << 30.0;
    QTest::newRow("oblique 47") << 0.48 << -0.6 << 0.64 << 47.0;
    QTest::newRow("oblique 160") << -0.36 << 0.48 << 0.8 << 160.0;
    QTest::newRow("zero axis") << 0.0 << 0.0 << 0.0 << 35.0;
}

void TestAxesIndicatorDrag::axisAngleToEuler()
{
    QFETCH(double, ax);
    QFETCH(double, ay);
    QFETCH(double, az);
    QFETCH(double, angle);
    double axis[3] = {ax, ay, az};
    double euler[3] = {-1, -1, -1};
    ConvertAxisAngleToEuler(axis, angle, euler);
    for (double e : euler)
        QVERIFY(std::isfinite(e));
    if (ax == 0 && ay == 0 && az == 0) {
        QCOMPARE(euler[0], 0.0);
        QCOMPARE(euler[1], 0.0);
        QCOMPARE(euler[2], 0.0);
        return;
    }
    if (std::fabs(std::fabs(angle) - 90.0) < 1e-12 && ay == 1.0)
        QCOMPARE(std::fabs(euler[1]), 90.0);
    // z, then the new y, then the new x is the same turn as the axis and angle.
    vtkNew<vtkTransform> composed;
    composed->RotateZ(euler[2]);
    composed->RotateY(euler[1]);
    composed->RotateX(euler[0]);
    vtkNew<vtkTransform> direct;
    direct->RotateWXYZ(angle, axis);
    QVERIFY(SameMatrix(composed->GetMatrix(), direct->GetMatrix(), 1e-9));
}

void TestAxesIndicatorDrag::eulerToQuaternion_data()
{
    QTest::addColumn<double>("ex");
    QTest::addColumn<double>("ey");
    QTest::addColumn<double>("ez");
    QTest::newRow("z 90") << 0.0 << 0.0 << 90.0;
    QTest::newRow("mixed") << 20.0 << -35.0 << 110.0;
    QTest::newRow("pitch near 90") << 5.0 << 89.0 << -40.0;
}

void TestAxesIndicatorDrag::eulerToQuaternion()
{
    QFETCH(double, ex);
    QFETCH(double, ey);
    QFETCH(double, ez);
    double euler[3] = {ex, ey, ez};
    double q[4];
    ConvertEulerToQuaternion(euler, q);
    if (ex == 0 && ey == 0 && ez == 90.0) {
        QVERIFY(std::fabs(q[0] - std::sqrt(0.5)) < 1e-12);
        QVERIFY(std::fabs(q[1]) < 1e-12 && std::fabs(q[2]) < 1e-12);
        QVERIFY(std::fabs(q[3] - std::sqrt(0.5)) < 1e-12);
    }
    vtkNew<vtkTransform> composed;
    composed->RotateZ(ez);
    composed->RotateY(ey);
    composed->RotateX(ex);
    double m[3][3];
    vtkMath::QuaternionToMatrix3x3(q, m);
    vtkNew<vtkMatrix4x4> fromQuaternion;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            fromQuaternion->SetElement(i, j, m[i][j]);
    QVERIFY(SameMatrix(fromQuaternion, composed->GetMatrix(), 1e-9));
}

KELD_VTK_WIDGET_TEST_MAIN(TestAxesIndicatorDrag)
#include "tst_axes_indicator_drag.moc"
