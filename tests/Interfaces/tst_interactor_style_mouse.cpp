// The interactor style's mouse handling, driven through the interactor of a
// fixed-size window as a user's clicks and drags would: double clicks, the
// band threshold, primitives and free drawing against the venue limits,
// released points rounded and clamped by the first view's type, the orbit
// refused below the horizon, and pan and zoom steps that keep the model point
// under the cursor.
#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelViewManager.h"
#include "Graphics/QelViewport.h"
#include "Interfaces/QelInteractorStyle.h"
#include "MainWindow/QelCanvasManager.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"

#include "tests/Graphics/GridTestView.h"
#include "tests/Interfaces/InteractorEvents.h"

#include <QSignalSpy>
#include <QTest>

#include <vtkCallbackCommand.h>
#include <vtkCubeSource.h>
#include <vtkMath.h>
#include <vtkNew.h>
#include <vtkPolyDataMapper.h>
#include <vtkProp3DCollection.h>
#include <vtkUnsignedCharArray.h>

namespace {

// One drawObject emission (its reference arguments keep QSignalSpy out).
struct DrawRequest {
    double x, y, z;
    QEL_OBJECT_TYPE kind;
    bool limitsChecked;
};

// A top view with 100 pixels per metre: pixel (200 + 100 x, 150 + 100 y) is model point (x, y, 0).
struct MouseView : GridTestView {
    QList<DrawRequest> draws;
    qint64 now = 10000;

    explicit MouseView(int viewType = 1, double pixelsPerMetre = 100.0)
    {
        SetView(viewType, pixelsPerMetre);
        window->Render();
        QObject::connect(style.Get(), &QelInteractorStyle::drawObject,
                         [this](double &x, double &y, double &z, const QEL_OBJECT_TYPE &kind, bool checked) {
                             draws.append({x, y, z, kind, checked});
                         });
        QelInteractorStyle::SetClock([this] { return now; });
    }
    ~MouseView() { QelInteractorStyle::SetClock({}); }

    void Send(unsigned long event, int x, int y) { SendEvent(interactor, event, x, y); }
    void Click(int x, int y)
    {
        Send(vtkCommand::MouseMoveEvent, x, y);
        Send(vtkCommand::LeftButtonPressEvent, x, y);
        Send(vtkCommand::LeftButtonReleaseEvent, x, y);
    }
    // The display position of a model point.
    QPointF Display(const double *point)
    {
        renderer->SetWorldPoint(point[0], point[1], point[2], 1.0);
        renderer->WorldToDisplay();
        double d[3];
        renderer->GetDisplayPoint(d);
        return QPointF(d[0], d[1]);
    }
};

bool NearInteractorStyleMouse(const QPointF &a, const QPointF &b, double tolerance)
{
    return qAbs(a.x() - b.x()) <= tolerance && qAbs(a.y() - b.y()) <= tolerance;
}

} // namespace

class TestInteractorStyleMouse : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void toolSwitching();
    void doubleClick_data();
    void doubleClick();
    void thirdClickIsSingle();
    void bandThreshold_data();
    void bandThreshold();
    void bandDrawsInvertedOutline();
    void primitiveClicks_data();
    void primitiveClicks();
    void freeDrawSequence();
    void releasedPointClamped_data();
    void releasedPointClamped();
    void cursorPointsInUnits();
    void rightButton();
    void clickZoomKeepsCursorPoint_data();
    void clickZoomKeepsCursorPoint();
    void zoomSlotsWithoutMove();
    void zoomLeavesMouseToOthers_data();
    void zoomLeavesMouseToOthers();
    void panFollowsCursor();
    void orbitRefusedBelowHorizon();
    void orbitKeepsWorldZUp();
};

void TestInteractorStyleMouse::init()
{
    QelUnitManager::ResetToDefaults();
    QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
    double limits[6] = {-50, 50, -50, 50, -50, 50};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
    QelInteractorStyle::isOrbitEnabled = true;
}

void TestInteractorStyleMouse::cleanup()
{
    QelProjectManager::DeleteInstance();
    QelCanvasManager::DeleteCanvasManager();
    QelVenueLimiter::DeleteLimiterInstance();
}

void TestInteractorStyleMouse::toolSwitching()
{
    MouseView view;
    vtkNew<QelActor> actor;
    view.renderer->AddActor(actor);
    QelInteractorStyle *style = view.style;
    auto flags = [&] {
        return QVector<bool>{actor->IsTranslatable(), actor->IsRotatable(), actor->IsScalable()};
    };
    QCOMPARE(style->GetCurrentTool(), QEL_TOOLS_NONE);
    style->SetCurrentTool(QEL_TOOLS_MOVE);
    QCOMPARE(flags(), (QVector<bool>{true, false, true}));
    style->SetCurrentTool(QEL_TOOLS_ROTATE);
    QCOMPARE(flags(), (QVector<bool>{false, true, true}));
    style->SetCurrentTool(QEL_TOOLS_MIRROR);
    QCOMPARE(flags(), (QVector<bool>{false, false, false}));
    // Setting the same tool again leaves the actors alone.
    actor->SetTranslatable(true);
    style->SetCurrentTool(QEL_TOOLS_MIRROR);
    QVERIFY(actor->IsTranslatable());
    // Other tools leave the flags.
    style->SetCurrentTool(QEL_TOOLS_PAN);
    QCOMPARE(flags(), (QVector<bool>{true, false, false}));

    // The select tool stands for the current selection tool.
    style->SetCurrentSelectionTool(QEL_TOOLS_SELECT_VERTEX);
    style->SetCurrentTool(QEL_TOOLS_SELECT);
    QCOMPARE(style->GetCurrentTool(), QEL_TOOLS_SELECT_VERTEX);
    QCOMPARE(style->previousSelectionTool, QEL_TOOLS_SELECT);
    // Only 11 and 12 are selection tools.
    style->SetCurrentSelectionTool(QEL_TOOLS_PAN);
    QCOMPARE(style->currentSelectionTool, QEL_TOOLS_SELECT_VERTEX);
    style->SetCurrentSelectionTool(QEL_TOOLS_SELECT);
    QCOMPARE(style->previousSelectionTool, QEL_TOOLS_SELECT_VERTEX);
    QCOMPARE(style->currentSelectionTool, QEL_TOOLS_SELECT);
}

void TestInteractorStyleMouse::doubleClick_data()
{
    QTest::addColumn<int>("milliseconds");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<bool>("isDouble");
    QTest::newRow("150 ms, same pixel") << 150 << 0 << 0 << true;
    QTest::newRow("150 ms, 1 pixel") << 150 << 1 << 0 << true;
    QTest::newRow("200 ms") << 200 << 0 << 0 << true;
    QTest::newRow("250 ms") << 250 << 0 << 0 << false;
    QTest::newRow("150 ms, 2 pixels") << 150 << 0 << 2 << false;
    QTest::newRow("150 ms, 1 pixel diagonal") << 150 << 1 << 1 << false;
}

void TestInteractorStyleMouse::doubleClick()
{
    QFETCH(int, milliseconds);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(bool, isDouble);
    MouseView view;
    view.style->SetCurrentTool(QEL_TOOLS_SELECT);
    QSignalSpy picks(view.style.Get(), &QelInteractorStyle::pickObject);
    view.Click(120, 80);
    view.now += milliseconds;
    view.Click(120 + dx, 80 + dy);
    QCOMPARE(picks.count(), 2);
    QCOMPARE(picks.at(0).at(3).toBool(), false);
    QCOMPARE(picks.at(1).at(0).toInt(), 120 + dx);
    QCOMPARE(picks.at(1).at(1).toInt(), 80 + dy);
    QCOMPARE(picks.at(1).at(2).value<QelTools>(), QEL_TOOLS_SELECT);
    QCOMPARE(picks.at(1).at(3).toBool(), isDouble);
    QCOMPARE(picks.at(1).at(4).toBool(), false);
}

void TestInteractorStyleMouse::thirdClickIsSingle()
{
    MouseView view;
    view.style->SetCurrentTool(QEL_TOOLS_DISTANCE_TAPE);
    QSignalSpy picks(view.style.Get(), &QelInteractorStyle::pickObject);
    for (int i = 0; i < 4; ++i) {
        view.Click(50, 60);
        view.now += 100;
    }
    QCOMPARE(picks.count(), 4);
    QCOMPARE(picks.at(1).at(3).toBool(), true);
    QCOMPARE(picks.at(2).at(3).toBool(), false);
    QCOMPARE(picks.at(3).at(3).toBool(), true);
    QCOMPARE(picks.at(3).at(2).value<QelTools>(), QEL_TOOLS_DISTANCE_TAPE);
}

void TestInteractorStyleMouse::bandThreshold_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<QPoint>("dragTo");
    QTest::addColumn<bool>("band");
    // Dragged from (140, 90); a cube of 1 m at the middle spans pixels 150..250 x 100..200.
    QTest::newRow("select, 30 px straight") << int(QEL_TOOLS_SELECT) << QPoint(170, 90) << false;
    QTest::newRow("select, 21 x 21 px (29.7)") << int(QEL_TOOLS_SELECT) << QPoint(161, 111) << false;
    QTest::newRow("select, 22 x 22 px (31.1)") << int(QEL_TOOLS_SELECT) << QPoint(162, 112) << true;
    QTest::newRow("select, far corner") << int(QEL_TOOLS_SELECT) << QPoint(300, 250) << true;
    QTest::newRow("select, beyond the window") << int(QEL_TOOLS_SELECT) << QPoint(900, 900) << true;
    QTest::newRow("move") << int(QEL_TOOLS_MOVE) << QPoint(300, 250) << true;
    QTest::newRow("rotate") << int(QEL_TOOLS_ROTATE) << QPoint(300, 250) << true;
    QTest::newRow("subtract") << int(QEL_TOOLS_SUBTRACT) << QPoint(300, 250) << true;
    QTest::newRow("trim: picked, not reported") << int(QEL_TOOLS_TRIM) << QPoint(300, 250) << true;
}

void TestInteractorStyleMouse::bandThreshold()
{
    QFETCH(int, tool);
    QFETCH(QPoint, dragTo);
    QFETCH(bool, band);
    MouseView view;
    vtkNew<vtkCubeSource> cube;
    vtkNew<vtkPolyDataMapper> mapper;
    mapper->SetInputConnection(cube->GetOutputPort());
    vtkNew<QelActor> actor;
    actor->SetMapper(mapper);
    view.renderer->AddActor(actor);
    view.window->Render();
    view.style->SetCurrentTool(static_cast<QelTools>(tool));
    QSignalSpy picks(view.style.Get(), &QelInteractorStyle::pickObject);
    int areas = 0;
    int pickedCount = -1;
    connect(view.style.Get(), &QelInteractorStyle::pickedActor, [&](vtkProp3DCollection *props) {
        ++areas;
        pickedCount = props->GetNumberOfItems();
    });
    view.Send(vtkCommand::MouseMoveEvent, 140, 90);
    view.Send(vtkCommand::LeftButtonPressEvent, 140, 90);
    view.Send(vtkCommand::MouseMoveEvent, dragTo.x(), dragTo.y());
    view.Send(vtkCommand::LeftButtonReleaseEvent, dragTo.x(), dragTo.y());
    if (!band) {
        // No band: the release picks at its own pixel.
        QCOMPARE(picks.count(), 1);
        QCOMPARE(picks.first().at(0).toInt(), dragTo.x());
        QCOMPARE(picks.first().at(1).toInt(), dragTo.y());
        QCOMPARE(areas, 0);
    } else {
        QCOMPARE(picks.count(), 0);
        // The trim tool's area pick is made and dropped.
        QCOMPARE(areas, tool == QEL_TOOLS_TRIM ? 0 : 1);
        if (tool != QEL_TOOLS_TRIM)
            QCOMPARE(pickedCount, 1);
    }
    // The band is over either way: the next click picks.
    view.now += 1000;
    view.Click(10, 10);
    QCOMPARE(picks.count(), band ? 1 : 2);
}

void TestInteractorStyleMouse::bandDrawsInvertedOutline()
{
    MouseView view;
    view.renderer->SetBackground(0.2, 0.4, 0.6);
    view.window->Render();
    view.style->SetCurrentTool(QEL_TOOLS_SELECT);
    view.Send(vtkCommand::MouseMoveEvent, 100, 50);
    view.Send(vtkCommand::LeftButtonPressEvent, 100, 50);
    view.Send(vtkCommand::MouseMoveEvent, 300, 250);
    vtkNew<vtkUnsignedCharArray> pixels;
    view.window->GetRGBACharPixelData(0, 0, GridTestView::kWidth - 1, GridTestView::kHeight - 1, 1, pixels);
    auto pixel = [&](int x, int y) {
        const unsigned char *p = pixels->GetPointer(4 * (y * GridTestView::kWidth + x));
        return QColor(p[0], p[1], p[2]);
    };
    const QColor background(51, 102, 153);
    const QColor inverted(255 - 51, 255 - 102, 255 - 153);
    for (const QPoint &onOutline : {QPoint(100, 50), QPoint(200, 50), QPoint(300, 150), QPoint(150, 250)})
        QCOMPARE(pixel(onOutline.x(), onOutline.y()), inverted);
    for (const QPoint &off : {QPoint(200, 150), QPoint(99, 50), QPoint(301, 150), QPoint(50, 20)})
        QCOMPARE(pixel(off.x(), off.y()), background);
    // A smaller band starts again from the saved frame: nothing left to erase.
    view.Send(vtkCommand::MouseMoveEvent, 200, 150);
    view.window->GetRGBACharPixelData(0, 0, GridTestView::kWidth - 1, GridTestView::kHeight - 1, 1, pixels);
    QCOMPARE(pixel(300, 150), background);
    QCOMPARE(pixel(150, 150), inverted);
    view.Send(vtkCommand::LeftButtonReleaseEvent, 200, 150);
}

void TestInteractorStyleMouse::primitiveClicks_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<bool>("inside");
    const QPoint in(250, 100);   // (0.5, -0.5, 0)
    const QPoint out(350, 100);  // (1.5, -0.5, 0): outside x 0..1
    const QList<QPair<int, int>> tools = {{QEL_TOOLS_CYLINDER, QEL_CYLINDER}, {QEL_TOOLS_CUBOID, QEL_CUBOID},
                                          {QEL_TOOLS_TRAPEZOID, QEL_TRAPEZOID},
                                          {QEL_TOOLS_HALF_OCTAGON, QEL_HALF_OCTAGON},
                                          {QEL_TOOLS_RECTANGLE, QEL_RECTANGLE}, {QEL_TOOLS_ELLIPSE, QEL_ELLIPSE}};
    for (const auto &tool : tools) {
        QTest::addRow("tool %d inside", tool.first) << tool.first << tool.second << in << true;
        QTest::addRow("tool %d outside", tool.first) << tool.first << tool.second << out << false;
    }
}

void TestInteractorStyleMouse::primitiveClicks()
{
    QFETCH(int, tool);
    QFETCH(int, kind);
    QFETCH(QPoint, pixel);
    QFETCH(bool, inside);
    double limits[6] = {0, 1, -1, 0, 0, 3};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
    MouseView view;
    view.style->SetCurrentTool(static_cast<QelTools>(tool));
    QSignalSpy error(view.style.Get(), &QelInteractorStyle::ShowPositionError);
    QSignalSpy highlight(view.style.Get(), &QelInteractorStyle::highlightObj);
    QSignalSpy picks(view.style.Get(), &QelInteractorStyle::pickObject);
    view.Click(pixel.x(), pixel.y());
    QCOMPARE(picks.count(), 0);
    QCOMPARE(error.count(), inside ? 0 : 1);
    QCOMPARE(highlight.count(), inside ? 1 : 0);
    QCOMPARE(view.draws.size(), inside ? 1 : 0);
    if (inside) {
        QCOMPARE(view.draws.first().kind, static_cast<QEL_OBJECT_TYPE>(kind));
        QVERIFY(view.draws.first().limitsChecked);
        QCOMPARE(view.draws.first().x, 0.5);
        QCOMPARE(view.draws.first().y, -0.5);
    }
    QCOMPARE(view.style->GetCurrentTool(), static_cast<QelTools>(tool));
}

void TestInteractorStyleMouse::freeDrawSequence()
{
    MouseView view;
    view.style->SetCurrentTool(QEL_TOOLS_FREE_DRAW);
    QSignalSpy points(view.style.Get(), &QelInteractorStyle::AddPoint);
    QSignalSpy moves(view.style.Get(), &QelInteractorStyle::mousePosChanged);
    QSignalSpy highlight(view.style.Get(), &QelInteractorStyle::highlightObj);
    QSignalSpy menu(view.style.Get(), &QelInteractorStyle::popupMenu);
    auto step = [&](int i) {
        const QList<QVariant> &args = points.at(i);
        return QVector<double>{args.at(0).toDouble(), args.at(1).toDouble(),
                               double(args.at(3).value<QEL_FREE_DRAW_OPERATIONS>())};
    };

    view.Click(300, 150); // (1, 0): the mouse move before it is not yet drawing
    QCOMPARE(view.draws.size(), 1);
    QCOMPARE(view.draws.first().kind, QEL_FREE_DRAW);
    QCOMPARE(view.draws.first().limitsChecked, false);
    QCOMPARE(points.count(), 1);
    QCOMPARE(step(0), (QVector<double>{1, 0, QEL_FREE_DRAW_OPERATIONS_START}));
    QCOMPARE(view.style->GetCurrentTool(), QEL_TOOLS_FREE_DRAW_ACTIVE);
    QCOMPARE(highlight.count(), 0);
    QCOMPARE(moves.count(), 1);

    view.Send(vtkCommand::MouseMoveEvent, 300, 250); // (1, 1)
    QCOMPARE(points.count(), 2);
    QCOMPARE(step(1), (QVector<double>{1, 1, QEL_FREE_DRAW_OPERATIONS_MOVE}));
    QCOMPARE(moves.count(), 2);
    QCOMPARE(moves.last().at(1).toFloat(), 1.0f);

    view.Send(vtkCommand::LeftButtonPressEvent, 300, 250);
    view.Send(vtkCommand::LeftButtonReleaseEvent, 300, 250);
    QCOMPARE(step(points.count() - 1), (QVector<double>{1, 1, QEL_FREE_DRAW_OPERATIONS_ADD_POINT}));
    QCOMPARE(view.draws.size(), 1);
    QCOMPARE(highlight.count(), 0);

    // The right button opens the menu on press, and once more on release while drawing.
    view.Send(vtkCommand::RightButtonPressEvent, 250, 200);
    view.Send(vtkCommand::RightButtonReleaseEvent, 250, 200);
    QCOMPARE(menu.count(), 2);
}

void TestInteractorStyleMouse::releasedPointClamped_data()
{
    QTest::addColumn<int>("firstViewType");
    QTest::addColumn<QVector<double>>("limits");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<double>("pixelsPerMetre");
    QTest::addColumn<QVector<float>>("released");
    const QPoint at(304, 159); // (1.04, 0.09, 0) at 100 pixels per metre
    const QVector<double> wide = {-20, 20, -20, 20, -20, 20};
    QTest::newRow("top, z 2..10") << 1 << QVector<double>{-20, 20, -20, 20, 2, 10} << at << 100.0
                                  << QVector<float>{1.04f, 0.09f, 2.0f};
    QTest::newRow("top, z -10..-2") << 1 << QVector<double>{-20, 20, -20, 20, -10, -2} << at << 100.0
                                    << QVector<float>{1.04f, 0.09f, -2.0f};
    QTest::newRow("top, z -1..5") << 1 << QVector<double>{-20, 20, -20, 20, -1, 5} << at << 100.0
                                  << QVector<float>{1.04f, 0.09f, 0.0f};
    QTest::newRow("top, z 0.7..10 truncated to 0") << 1 << QVector<double>{-20, 20, -20, 20, 0.7, 10} << at << 100.0
                                                   << QVector<float>{1.04f, 0.09f, 0.0f};
    QTest::newRow("isometric 3, z 2.9..10") << 9 << QVector<double>{-20, 20, -20, 20, 2.9, 10} << at << 100.0
                                            << QVector<float>{1.04f, 0.09f, 2.0f};
    QTest::newRow("bottom, z -10..-2") << 2 << QVector<double>{-20, 20, -20, 20, -10, -2} << at << 100.0
                                       << QVector<float>{1.04f, 0.09f, -2.0f};
    QTest::newRow("front, x 2..10") << 3 << QVector<double>{2, 10, -20, 20, -20, 20} << at << 100.0
                                    << QVector<float>{10.0f, 0.09f, 0.0f};
    QTest::newRow("back, x -10..-2") << 4 << QVector<double>{-10, -2, -20, 20, -20, 20} << at << 100.0
                                     << QVector<float>{-10.0f, 0.09f, 0.0f};
    QTest::newRow("left, y 2..10") << 5 << QVector<double>{-20, 20, 2, 10, -20, 20} << at << 100.0
                                   << QVector<float>{1.04f, 2.0f, 0.0f};
    QTest::newRow("right, y -10..-2") << 6 << QVector<double>{-20, 20, -10, -2, -20, 20} << at << 100.0
                                      << QVector<float>{1.04f, -2.0f, 0.0f};
    QTest::newRow("top, wide limits: rounded only") << 1 << wide << QPoint(203, 147) << 700.0
                                                    << QVector<float>{0.004f, -0.004f, 0.0f};
    QTest::newRow("no first view") << -1 << QVector<double>{-20, 20, -20, 20, 2, 10} << at << 100.0
                                   << QVector<float>{1.04f, 0.09f, 0.0f};
}

void TestInteractorStyleMouse::releasedPointClamped()
{
    QFETCH(int, firstViewType);
    QFETCH(QVector<double>, limits);
    QFETCH(QPoint, pixel);
    QFETCH(double, pixelsPerMetre);
    QFETCH(QVector<float>, released);
    QelProjectManager::GetCurrentInstance()->CreateProject(QString());
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits.data());
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    QVERIFY(project && project->viewManager);
    if (firstViewType >= 0) {
        QelViewport *first = project->viewManager->CreateViewport(static_cast<QEL_VIEW_TYPES>(firstViewType),
                                                                  QString(), false);
        project->viewManager->setIdOfView1(first->cameraViewId);
    }
    // Clicks are made in a top view whatever the first view is.
    MouseView view(1, pixelsPerMetre);
    view.style->SetCurrentTool(QEL_TOOLS_SELECT);
    QSignalSpy up(view.style.Get(), &QelInteractorStyle::leftUpMousePos);
    view.Click(pixel.x(), pixel.y());
    QCOMPARE(up.count(), 1);
    const QVector<float> got = {up.first().at(0).toFloat(), up.first().at(1).toFloat(), up.first().at(2).toFloat()};
    QVERIFY2(got == released, qPrintable(QStringLiteral("%1 %2 %3").arg(got[0]).arg(got[1]).arg(got[2])));
}

void TestInteractorStyleMouse::cursorPointsInUnits()
{
    QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 0); // millimetres
    MouseView view(1, 100.0);
    QSignalSpy moves(view.style.Get(), &QelInteractorStyle::mousePosChanged);
    // Each request: x, y, the point and the tool.
    QList<QVector<double>> dxf, tape;
    connect(view.style.Get(), &QelInteractorStyle::snapDXFObject,
            [&](const int &x, const int &y, double *p, const QelTools &tool) {
                dxf.append({double(x), double(y), p[0], p[1], p[2], double(tool)});
            });
    connect(view.style.Get(), &QelInteractorStyle::snapDistanceTape,
            [&](const int &x, const int &y, double *p, const QelTools &tool) {
                tape.append({double(x), double(y), p[0], p[1], p[2], double(tool)});
            });

    view.Send(vtkCommand::MouseMoveEvent, 250, 100);
    QCOMPARE(dxf.size() + tape.size() + moves.count(), 0);

    view.style->snappingEnabled = true;
    view.style->SetCurrentTool(QEL_TOOLS_DISTANCE_TAPE);
    view.Send(vtkCommand::MouseMoveEvent, 250, 100); // (0.5, -0.5) m
    QCOMPARE(dxf.count(), 1);
    QCOMPARE(dxf.first().at(5), double(QEL_TOOLS_SNAP));
    QCOMPARE(tape.count(), 1);
    QCOMPARE(tape.first().at(5), double(QEL_TOOLS_DISTANCE_TAPE));
    for (const QVector<double> &p : {dxf.first(), tape.first()}) {
        QCOMPARE(p.mid(0, 2), (QVector<double>{250, 100}));
        QVERIFY(qAbs(p.at(2) - 500.0) < 1e-6 && qAbs(p.at(3) + 500.0) < 1e-6);
    }

    view.style->snappingEnabled = false;
    view.style->SetCurrentTool(QEL_TOOLS_RECTANGLE);
    view.Send(vtkCommand::MouseMoveEvent, 350, 150);
    QCOMPARE(moves.count(), 1);
    QCOMPARE(moves.first().at(0).toFloat(), 1500.0f);
    QCOMPARE(dxf.count(), 1);
}

void TestInteractorStyleMouse::rightButton()
{
    MouseView view(1, 100.0);
    view.style->SetCurrentTool(QEL_TOOLS_SELECT);
    QSignalSpy menu(view.style.Get(), &QelInteractorStyle::popupMenu);
    view.Send(vtkCommand::RightButtonPressEvent, 150, 250);
    view.Send(vtkCommand::RightButtonReleaseEvent, 150, 250);
    QCOMPARE(menu.count(), 1);
    QCOMPARE(menu.first().at(0).toBool(), true);
    double x = 0, y = 0, point[3];
    view.style->GetRightMouseDownPosition(&x, &y);
    QCOMPARE(QPointF(x, y), QPointF(150, 250));
    view.style->GetRightClickPosition(point);
    QVERIFY(qAbs(point[0] + 0.5) < 1e-9 && qAbs(point[1] - 1.0) < 1e-9 && qAbs(point[2]) < 1e-9);
    // The left press position is what GetMouseUpPosition reports.
    view.Send(vtkCommand::LeftButtonPressEvent, 20, 30);
    view.Send(vtkCommand::LeftButtonReleaseEvent, 25, 35);
    view.style->GetMouseUpPosition(&x, &y);
    QCOMPARE(QPointF(x, y), QPointF(20, 30));
}

void TestInteractorStyleMouse::clickZoomKeepsCursorPoint_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<bool>("parallel");
    QTest::newRow("zoom in, parallel") << int(QEL_TOOLS_ZOOM_IN) << true;
    QTest::newRow("zoom out, parallel") << int(QEL_TOOLS_ZOOM_OUT) << true;
    QTest::newRow("zoom in, perspective") << int(QEL_TOOLS_ZOOM_IN) << false;
    QTest::newRow("zoom out, perspective") << int(QEL_TOOLS_ZOOM_OUT) << false;
}

void TestInteractorStyleMouse::clickZoomKeepsCursorPoint()
{
    QFETCH(int, tool);
    QFETCH(bool, parallel);
    MouseView view(1, 100.0);
    vtkCamera *camera = view.renderer->GetActiveCamera();
    camera->SetParallelProjection(parallel);
    view.renderer->ResetCameraClippingRange();
    view.style->SetCurrentTool(static_cast<QelTools>(tool));
    const QPoint cursor(330, 90);
    double model[3];
    QVERIFY(view.style->ModelPointAt(cursor.x(), cursor.y(), model));
    const double scale = camera->GetParallelScale();
    const double distance = camera->GetDistance();
    QSignalSpy levels(view.style.Get(), &QelInteractorStyle::saveZoomLevels);
    view.Click(cursor.x(), cursor.y());
    const double factor = tool == QEL_TOOLS_ZOOM_IN ? 1.21 : 1.0 / 1.21;
    if (parallel)
        QVERIFY(qAbs(camera->GetParallelScale() - scale / factor) < 1e-9);
    else
        QVERIFY(qAbs(camera->GetDistance() - distance / factor) < 1e-9);
    QCOMPARE(levels.count(), 1);
    const QPointF after = view.Display(model);
    QVERIFY2(NearInteractorStyleMouse(after, cursor, 1.0), qPrintable(QStringLiteral("%1 %2").arg(after.x()).arg(after.y())));
}

void TestInteractorStyleMouse::zoomSlotsWithoutMove()
{
    // The keys' zoom slots run with no mouse move before them: the camera is
    // taken as it is, never collapsed onto the origin.
    MouseView view(1, 100.0);
    vtkCamera *camera = view.renderer->GetActiveCamera();
    const double distance = camera->GetDistance();
    const double scale = camera->GetParallelScale();
    view.interactor->SetEventInformation(330, 90);
    double model[3];
    QVERIFY(view.style->ModelPointAt(330, 90, model));
    view.style->ZoomIn();
    QVERIFY(qAbs(camera->GetParallelScale() - scale / 1.21) < 1e-9);
    QVERIFY(qAbs(camera->GetDistance() - distance) < 1e-9);
    QVERIFY(NearInteractorStyleMouse(view.Display(model), QPointF(330, 90), 1.0));
    view.style->ZoomOut();
    QVERIFY(qAbs(camera->GetParallelScale() - scale) < 1e-9);
}

void TestInteractorStyleMouse::zoomLeavesMouseToOthers_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("zoom-in tool click") << QStringLiteral("in tool");
    QTest::newRow("zoom-out tool click") << QStringLiteral("out tool");
    QTest::newRow("zoom-in slot") << QStringLiteral("in slot");
    QTest::newRow("zoom-out slot") << QStringLiteral("out slot");
    QTest::newRow("wheel") << QStringLiteral("wheel");
}

void TestInteractorStyleMouse::zoomLeavesMouseToOthers()
{
    // After a zoom step the style no longer holds the interactor's mouse
    // focus: the other observers of the view (widgets, markers) get the
    // next mouse events again.
    QFETCH(QString, how);
    MouseView view(1, 100.0);
    vtkCamera *camera = view.renderer->GetActiveCamera();
    const double scale = camera->GetParallelScale();
    if (how == QLatin1String("in tool") || how == QLatin1String("out tool")) {
        view.style->SetCurrentTool(how.startsWith(QLatin1String("in")) ? QEL_TOOLS_ZOOM_IN : QEL_TOOLS_ZOOM_OUT);
        view.Click(330, 90);
    } else if (how == QLatin1String("in slot")) {
        view.interactor->SetEventInformation(330, 90);
        view.style->ZoomIn();
    } else if (how == QLatin1String("out slot")) {
        view.interactor->SetEventInformation(330, 90);
        view.style->ZoomOut();
    } else {
        for (int i = 0; i < 7; ++i)
            view.Send(vtkCommand::MouseWheelForwardEvent, 330, 90);
    }
    // The step was taken.
    QVERIFY(qAbs(camera->GetParallelScale() - scale) > 1e-6);

    int seen = 0;
    vtkNew<vtkCallbackCommand> other;
    other->SetClientData(&seen);
    other->SetCallback([](vtkObject *, unsigned long, void *count, void *) { ++*static_cast<int *>(count); });
    view.interactor->AddObserver(vtkCommand::MouseMoveEvent, other);
    view.interactor->AddObserver(vtkCommand::LeftButtonPressEvent, other);
    view.Send(vtkCommand::MouseMoveEvent, 200, 150);
    view.Send(vtkCommand::LeftButtonPressEvent, 200, 150);
    QCOMPARE(seen, 2);
    view.interactor->RemoveObserver(other);
}

void TestInteractorStyleMouse::panFollowsCursor()
{
    MouseView view(3, 80.0);
    view.style->SetCurrentTool(QEL_TOOLS_PAN);
    QSignalSpy modified(view.style.Get(), &QelInteractorStyle::viewPointModified);
    QSignalSpy grid(view.style.Get(), &QelInteractorStyle::updateGrid);
    const QPoint from(120, 100);
    double model[3];
    QVERIFY(view.style->ModelPointAt(from.x(), from.y(), model));
    view.Send(vtkCommand::MouseMoveEvent, from.x(), from.y());
    view.Send(vtkCommand::LeftButtonPressEvent, from.x(), from.y());
    const QList<QPoint> path = {{140, 110}, {170, 90}, {231, 177}};
    for (const QPoint &p : path) {
        view.Send(vtkCommand::MouseMoveEvent, p.x(), p.y());
        const QPointF at = view.Display(model);
        QVERIFY2(NearInteractorStyleMouse(at, p, 1.0), qPrintable(QStringLiteral("%1 %2").arg(at.x()).arg(at.y())));
    }
    QCOMPARE(modified.count(), path.size());
    QCOMPARE(modified.first().first().toBool(), false);
    QCOMPARE(grid.count(), path.size());
    view.Send(vtkCommand::LeftButtonReleaseEvent, 231, 177);
    // Released: moves no longer pan.
    view.Send(vtkCommand::MouseMoveEvent, 10, 10);
    QCOMPARE(modified.count(), path.size());
}

void TestInteractorStyleMouse::orbitRefusedBelowHorizon()
{
    MouseView view(0, 40.0);
    vtkCamera *camera = view.renderer->GetActiveCamera();
    view.style->SetCurrentTool(QEL_TOOLS_ORBIT);
    // A move with the orbit tool puts the guard on the camera.
    view.Send(vtkCommand::MouseMoveEvent, 200, 150);
    camera->SetViewUp(0.3, 0.0, -0.5);
    QCOMPARE(QelInteractorStyle::isOrbitEnabled, false);
    double up[3];
    camera->GetViewUp(up);
    QCOMPARE(up[2], 0.0);
    view.Send(vtkCommand::LeftButtonPressEvent, 200, 150);
    QCOMPARE(view.style->GetState(), int(VTKIS_NONE));
    double before[3];
    camera->GetPosition(before);
    view.Send(vtkCommand::MouseMoveEvent, 260, 170);
    double after[3];
    camera->GetPosition(after);
    QCOMPARE(QVector<double>(after, after + 3), QVector<double>(before, before + 3));
    view.Send(vtkCommand::LeftButtonReleaseEvent, 260, 170);

    // A later change that leaves the view-up level or above lets the orbit start again.
    camera->SetViewUp(0.0, 0.0, 1.0);
    QCOMPARE(QelInteractorStyle::isOrbitEnabled, true);
    QSignalSpy modified(view.style.Get(), &QelInteractorStyle::viewPointModified);
    view.Send(vtkCommand::LeftButtonPressEvent, 200, 150);
    QCOMPARE(view.style->GetState(), int(VTKIS_ROTATE));
    view.Send(vtkCommand::MouseMoveEvent, 230, 150);
    QCOMPARE(modified.count(), 1);
    QCOMPARE(modified.first().first().toBool(), true);
    view.Send(vtkCommand::LeftButtonReleaseEvent, 230, 150);
    QCOMPARE(view.style->GetState(), int(VTKIS_NONE));
}

void TestInteractorStyleMouse::orbitKeepsWorldZUp()
{
    MouseView view(0, 40.0);
    vtkCamera *camera = view.renderer->GetActiveCamera();
    view.style->SetCurrentTool(QEL_TOOLS_ORBIT);
    view.Send(vtkCommand::MouseMoveEvent, 200, 150);
    view.Send(vtkCommand::LeftButtonPressEvent, 200, 150);
    // The press turned the camera about the model point in the middle.
    double focal[3];
    camera->GetFocalPoint(focal);
    QVERIFY(qAbs(focal[2]) < 1e-9);
    // A long drag upwards tilts towards the vertical but never past it.
    for (int y = 150; y <= 1500; y += 30) {
        view.Send(vtkCommand::MouseMoveEvent, 200, y);
        double up[3];
        camera->GetViewUp(up);
        QVERIFY2(up[2] >= -1e-12, qPrintable(QString::number(up[2])));
    }
    view.Send(vtkCommand::LeftButtonReleaseEvent, 200, 1500);
    QCOMPARE(QelInteractorStyle::isOrbitEnabled, false);
    // One horizontal step turns by -20 / width x MotionFactor degrees per pixel
    // once a camera is level again.
    MouseView level(0, 40.0);
    vtkCamera *c = level.renderer->GetActiveCamera();
    level.style->SetCurrentTool(QEL_TOOLS_ORBIT);
    level.Send(vtkCommand::MouseMoveEvent, 200, 150);
    level.renderer->GetActiveCamera()->SetViewUp(-0.4, -0.4, 0.8);
    level.Send(vtkCommand::LeftButtonPressEvent, 200, 150);
    double p0[3];
    c->GetPosition(p0);
    c->GetFocalPoint(focal);
    level.Send(vtkCommand::MouseMoveEvent, 220, 150);
    double p1[3];
    c->GetPosition(p1);
    const double a0 = std::atan2(p0[1] - focal[1], p0[0] - focal[0]);
    const double a1 = std::atan2(p1[1] - focal[1], p1[0] - focal[0]);
    double turned = vtkMath::DegreesFromRadians(a1 - a0);
    QVERIFY2(qAbs(turned - 20 * (-20.0 / GridTestView::kWidth) * 10.0) < 1e-6, qPrintable(QString::number(turned)));
    level.Send(vtkCommand::LeftButtonReleaseEvent, 220, 150);
}

QTEST_MAIN(TestInteractorStyleMouse)
#include "tst_interactor_style_mouse.moc"
