// The model view's keyboard, wheel, enter and leave, driven with key and
// wheel events on the widget: every shortcut of the key table raises its
// one signal or makes its one change and nothing else; Shift and Space put
// all four views into temporary pan and orbit while held, P and Z hold
// proportional scaling and switch gravity off in the view that has them;
// the wheel makes at most one step per event and carries at most 60; a
// preview ignores keys but still reports the Control release; entering a
// model view, not a preview, tells the main window.
#include "tests/Interfaces/ModelViewTestAccess.h"
#include "tests/Interfaces/ViewMenuScene.h"
#include "tests/Project/InsertionFixture.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelCameraObject.h"
#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelObject.h"
#include "Interfaces/QelInteractorStyle.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Interfaces/QelRenderer.h"
#include "MainWindow/QelCanvasManager.h"
#include "Prediction/QelListeningSurfaceActor.h"
#include "Prediction/QelPrediction.h"
#include "Project/QelClipboard.h"
#include "Project/QelProjectSettings.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkCamera.h>
#include <vtkCommand.h>
#include <vtkOrientationMarkerWidget.h>
#include <vtkProperty.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>

#include <cmath>
#include <map>
#include <memory>

namespace {

// The view signals a key may raise, besides the Control notifications.
const QStringList kTracked{
    "deletePress", "escKeyPress", "ZoomToExtentsSignal", "startPrediction", "clearPrediction",
    "clearAllInventorySelections", "clearAdvancedPropsModelView", "RefreshAdvancedProperties", "onGroupSignal",
    "onUnGroupSignal", "OrbitSignal", "RefreshCanvas", "CuboidInsertSignal", "CylinderInsertSignal",
    "TrapezoidInsertSignal", "HalfOctagonInsertSignal", "RectangleInsertSignal", "EllipseInsertSignal",
    "FreeDrawInsertSignal", "selectTool", "EnableToolsAndMenus", "HighlightInsertedObject", "enableToolsForOS",
    "RenderObject"};

// One spy per signal of the list, by name.
struct Spies
{
    std::map<QString, std::unique_ptr<QSignalSpy>> byName;

    Spies(QObject *sender, const QStringList &names)
    {
        const QMetaObject *meta = sender->metaObject();
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            const QString name = QString::fromLatin1(method.name());
            if (method.methodType() != QMetaMethod::Signal || !names.contains(name))
                continue;
            const QByteArray signature = "2" + method.methodSignature();
            byName[name] = std::make_unique<QSignalSpy>(sender, signature.constData());
        }
    }
    int Count(const QString &name) const { return byName.count(name) ? byName.at(name)->count() : -1; }
    // "name" for each emission, in name order.
    QStringList Emitted() const
    {
        QStringList out;
        for (const auto &entry : byName)
            for (int i = 0; i < entry.second->count(); ++i)
                out << entry.first;
        return out;
    }
};

// The zoom of a camera: its parallel scale, or its distance in perspective.
double ZoomMeasure(QelModelSpaceView *view)
{
    vtkCamera *camera = view->GetCurrentRenderer()->GetActiveCamera();
    return camera->GetParallelProjection() ? camera->GetParallelScale() : camera->GetDistance();
}

bool IsImageCursor(const QWidget *widget)
{
    return widget->cursor().shape() == Qt::BitmapCursor && !widget->cursor().pixmap().isNull();
}

} // namespace

// The canvas manager's four model views in a two-by-two window. With
// firstOnly the other three start hidden, until a project's views show them.
// Made for one case, or made once and lent to the rows of a table one after
// another (KeysScene), each row with a project of its own.
struct KeysViews
{
    QWidget window;
    QelCanvasManager *canvas = nullptr;
    QList<QelModelSpaceView *> views;
    // What the first case to borrow the views saw at its start.
    QStringList asFirstLent;

    explicit KeysViews(bool firstOnly)
    {
        canvas = QelCanvasManager::GetCanvasManager(&window);
        auto *layout = new QGridLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < 4; ++i) {
            QelModelSpaceView *view = canvas->GetCanvas(static_cast<QEL_CANVAS_POSITION>(i));
            views << view;
            layout->addWidget(view, i / 2, i % 2);
            view->setVisible(!firstOnly || i == 0);
        }
        window.setFixedSize(320, 240);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("the window of the four views was not exposed");
    }
    ~KeysViews()
    {
        window.hide();
        QelRenderer::DeleteRendererInstance();
        QelCanvasManager::DeleteCanvasManager();
    }
    KeysViews(const KeysViews &) = delete;
    KeysViews &operator=(const KeysViews &) = delete;

    QList<QelModelSpaceView *> AllViews() const
    {
        return views + QList<QelModelSpaceView *>{canvas->previewForObjectSettings, canvas->previewForBeamControl,
                                                  canvas->previewForFlownInsert};
    }

    // The holds a key leaves behind once its case is over: a free drawing
    // announced by Alt+7 blocks the Alt shortcuts until Escape.
    void LetGoOfTheKeys()
    {
        for (QelModelSpaceView *view : AllViews()) {
            if (!view)
                continue;
            ModelViewTestAccess::SetFreeDrawActive(*view, false);
            QelInteractorStyle *style = view->GetInteractorStyle();
            style->temporaryPanMode = false;
            style->temporaryOrbitMode = false;
            style->proportionalScalingRequested = false;
            style->setGravityEnabled(true);
        }
    }

    // One line per view of all a key case can see of it.
    QStringList Describe() const
    {
        const auto number = [](double value) { return QString::number(value, 'g', 9); };
        const auto triple = [&number](const double *v) {
            return number(v[0]) + QLatin1Char(',') + number(v[1]) + QLatin1Char(',') + number(v[2]);
        };
        QStringList lines;
        for (QelModelSpaceView *view : AllViews()) {
            if (!view) {
                lines << QStringLiteral("no view");
                continue;
            }
            const QelInteractorStyle *style = view->GetInteractorStyle();
            vtkRenderer *renderer = view->GetCurrentRenderer();
            vtkCamera *camera = renderer->GetActiveCamera();
            const float *mouseUp = ModelViewTestAccess::MouseUpPosition(*view);
            lines << QStringLiteral("%1 shown=%2 size=%3x%4 tool=%5 cursor=%6 viewCursor=%7 crossLine=%8 freeDraw=%9")
                         .arg(view->getModelspaceViewName())
                         .arg(view->isVisible())
                         .arg(view->width())
                         .arg(view->height())
                         .arg(int(view->GetCurrentTool()))
                         .arg(int(view->cursor().shape()))
                         .arg(int(ModelViewTestAccess::ViewCursorShape(*view)))
                         .arg(view->GetCrossLineWidget() ? view->GetCrossLineWidget()->GetEnabled() : -1)
                         .arg(ModelViewTestAccess::FreeDrawActive(*view))
                         + QStringLiteral(" panActive=%1 wheel=%2 keys=%3 zoomAll=%4 vertex=%5 actor=%6 mouseUp=%7,%8,%9")
                               .arg(ModelViewTestAccess::TemporaryPanActive(*view))
                               .arg(ModelViewTestAccess::WheelDelta(*view))
                               .arg(ModelViewTestAccess::AcceptKeyPress(*view))
                               .arg(ModelViewTestAccess::ZoomAll(*view))
                               .arg(ModelViewTestAccess::VertexHighlighted(*view))
                               .arg(ModelViewTestAccess::CurrentActor(*view) != nullptr)
                               .arg(number(mouseUp[0]), number(mouseUp[1]), number(mouseUp[2]))
                         + QStringLiteral(" style pan=%1 orbit=%2 proportional=%3 gravity=%4 scale=%5 tool=%6")
                               .arg(style->temporaryPanMode)
                               .arg(style->temporaryOrbitMode)
                               .arg(style->proportionalScalingRequested)
                               .arg(style->isGravityEnabled())
                               .arg(number(style->GetDynamicScaleFactor()))
                               .arg(int(style->GetCurrentTool()))
                         + QStringLiteral(" props=%1 camera %2 -> %3 up %4 parallel=%5 scale=%6")
                               .arg(renderer->GetViewProps()->GetNumberOfItems())
                               .arg(triple(camera->GetPosition()), triple(camera->GetFocalPoint()),
                                    triple(camera->GetViewUp()))
                               .arg(camera->GetParallelProjection())
                               .arg(number(camera->GetParallelScale()));
        }
        return lines;
    }
};

// An active project with one picked cuboid in the four model views, every
// message answered by the hook: the views made for the case alone, or lent
// by a table's rows.
struct KeysScene
{
    // Declared first: lent views are made, and given their first project,
    // before the case's fixture makes its own.
    KeysViews *lent = nullptr;
    InsertionFixture f;
    std::unique_ptr<KeysViews> own;
    QelCanvasManager *canvas = nullptr;
    QList<QelModelSpaceView *> views;
    QelObject *cuboid = nullptr;
    QStringList canvasCalls;
    // Where the lent views differ from what the first row saw, the first line that does.
    QString notAsFirstLent;

    explicit KeysScene(bool firstOnly = false) : own(new KeysViews(firstOnly)) { Attach(*own); }
    // The views of the table, made by its first row.
    KeysScene(std::unique_ptr<KeysViews> &shared, bool firstOnly) : lent(Lend(shared, firstOnly))
    {
        lent->LetGoOfTheKeys();
        Attach(*lent);
        const QStringList now = lent->Describe();
        if (lent->asFirstLent.isEmpty())
            lent->asFirstLent = now;
        for (int i = 0; i < qMax(now.size(), lent->asFirstLent.size()); ++i) {
            if (now.value(i) != lent->asFirstLent.value(i)) {
                notAsFirstLent = QStringLiteral("now: %1\nfirst: %2").arg(now.value(i), lent->asFirstLent.value(i));
                break;
            }
        }
    }
    ~KeysScene()
    {
        QelCanvasManager::SetCallRecorder(QelCanvasManager::CallRecorder());
        if (lent) {
            // The project goes with the case: its actors out of the views first.
            canvas->ClearViews(false, true);
            canvas->SetCurrentProject(nullptr);
        }
    }
    KeysScene(const KeysScene &) = delete;
    KeysScene &operator=(const KeysScene &) = delete;

    // A view makes its grid and frames its camera from the first project it
    // is given, and keeps them for the next: the views of a table get a
    // first project of their own, so that every row finds them as the row
    // before found them.
    static KeysViews *Lend(std::unique_ptr<KeysViews> &shared, bool firstOnly)
    {
        if (!shared) {
            InsertionFixture first;
            shared.reset(new KeysViews(firstOnly));
            QelCanvasManager *canvas = shared->canvas;
            canvas->SetCurrentProject(first.project);
            canvas->SetGridViewShown(true);
            first.project->AddPrimitive(0.0, 0.0, 0.0, QEL_CUBOID, std::string());
            canvas->Render(true, false, false);
            canvas->ClearViews(false, true);
            canvas->SetCurrentProject(nullptr);
        }
        return shared.get();
    }

    void Attach(KeysViews &made)
    {
        canvas = made.canvas;
        views = made.views;
        // As in the program's window, the views are shown before they are
        // given a project (and with it their grid and cameras).
        canvas->SetCurrentProject(f.project);
        canvas->SetGridViewShown(true);
        if (f.project->AddPrimitive(0.0, 0.0, 0.0, QEL_CUBOID, std::string()))
            cuboid = Objects().empty() ? nullptr : Objects().front();
        canvas->Render(true, false, false);
        if (cuboid) {
            f.project->AddToPickedList(cuboid->GetObjectGUID(), true);
            f.project->HighLightActors(true);
        }
        QelCanvasManager::SetCallRecorder([this](const QString &request, const QVariantList &arguments) {
            if (request == QLatin1String("SetZoomToAll"))
                canvasCalls << request + QLatin1Char(' ') + arguments.value(0).toString();
            else if (request == QLatin1String("Refresh"))
                canvasCalls << request;
        });
    }

    std::vector<QelObject *> Objects() const
    {
        QelLayer *layer = f.project->layerManager->GetCurrentLayer();
        return layer ? layer->GetObjectList() : std::vector<QelObject *>();
    }
    int ObjectCount() const { return int(Objects().size()); }
    int HeldCount() const { return f.project->clipboard->GetClipboardObjects().size(); }
    QelInteractorStyle *Style(int view) const { return views.at(view)->GetInteractorStyle(); }
    bool AllPanning(bool on) const
    {
        for (int i = 0; i < 4; ++i)
            if (Style(i)->temporaryPanMode != on)
                return false;
        return true;
    }
    bool AllOrbiting(bool on) const
    {
        for (int i = 0; i < 4; ++i)
            if (Style(i)->temporaryOrbitMode != on)
                return false;
        return true;
    }
    // One wheel event of the delta, in eighths of a degree, over the view's middle.
    static void Wheel(QelModelSpaceView *view, int delta)
    {
        const QPointF middle(view->width() / 2.0, view->height() / 2.0);
        QWheelEvent event(middle, view->mapToGlobal(middle.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
    }
};

class TestViewKeys : public QObject
{
    Q_OBJECT
    // The product line, for the microphone.
    SystemModels models;
    // The model views of the key table's rows, made by its first row: a
    // failed row or another test ends them. (The wheel's rows make their own:
    // the interactor style counts the wheel events it has let pass.)
    std::unique_ptr<KeysViews> sharedKeys;
    QByteArray sharedKeysFor;

private slots:
    void initTestCase() { QVERIFY(models.Load()); }
    void init()
    {
        if (sharedKeysFor != QTest::currentTestFunction())
            sharedKeys.reset();
        sharedKeysFor = QTest::currentTestFunction();
    }
    void cleanup()
    {
        if (QTest::currentTestFailed())
            sharedKeys.reset();
    }
    void cleanupTestCase()
    {
        sharedKeys.reset();
        ReleaseChainRegistry();
    }
    void keyTable_data();
    void keyTable();
    void controlIsReportedOnPressAndRelease();
    void undoRefreshesAdvancedPropertiesAroundIt();
    void cursorMarkerFollowsTheFirstCanvas_data();
    void cursorMarkerFollowsTheFirstCanvas();
    void shiftHoldPansInAllFourViews();
    void controlEndsThePanAtOnce();
    void spaceHoldOrbitsInAllFourViews();
    void pAndZHoldInTheViewThatHasThem();
    void mainWindowSwitchesOneViewAtATime();
    void freeDrawBlocksAltUntilEscape();
    void keysEndAFreeDrawing_data();
    void keysEndAFreeDrawing();
    void deletionLetsGoOfThePickedActor_data();
    void deletionLetsGoOfThePickedActor();
    void shiftCTakesTheVertexMarkerAway();
    void shiftCLeavesAMicrophoneAsItIs();
    void dTakesTheSelectedCamera();
    void developmentModeShowsPressureMapLabels();
    void previewsIgnoreKeysButReportControlRelease();
    void wheel_data();
    void wheel();
    void enterTellsTheMainWindowOutsidePreviews();
};

void TestViewKeys::keyTable_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("signalsRaised");
    // What else changes: copy, paste, cut, undo, redo, in, out,
    // representation, proportional, gravity, orbit, pan; none otherwise.
    QTest::addColumn<QString>("effect");
    const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, alt = Qt::AltModifier;
    const int none = Qt::NoModifier;
    auto row = [](const char *name, int key, int modifiers, QStringList raised, const char *effect) {
        QTest::newRow(name) << key << modifiers << raised << QString::fromLatin1(effect);
    };
    // Tested before any modifier.
    row("backspace", Qt::Key_Backspace, none, {"deletePress"}, "none");
    row("ctrl+backspace", Qt::Key_Backspace, ctrl, {"deletePress"}, "none");
    row("delete", Qt::Key_Delete, none, {"deletePress"}, "none");
    row("escape", Qt::Key_Escape, none, {"escKeyPress"}, "none");
    row("shift+escape", Qt::Key_Escape, shift, {"escKeyPress"}, "pan");
    row("ctrl+escape", Qt::Key_Escape, ctrl, {"escKeyPress"}, "none");
    // Control.
    row("ctrl+0", Qt::Key_0, ctrl, {"ZoomToExtentsSignal"}, "none");
    row("ctrl+c", Qt::Key_C, ctrl, {}, "copy");
    row("ctrl+shift+c", Qt::Key_C, ctrl | shift, {}, "copy");
    row("ctrl+r", Qt::Key_R, ctrl, {"startPrediction"}, "none");
    row("ctrl+shift+r", Qt::Key_R, ctrl | shift, {"clearPrediction"}, "none");
    row("ctrl+v", Qt::Key_V, ctrl, {"clearAllInventorySelections"}, "paste");
    row("ctrl+x", Qt::Key_X, ctrl, {"clearAdvancedPropsModelView"}, "cut");
    row("ctrl+y", Qt::Key_Y, ctrl, {}, "redo");
    row("ctrl+z", Qt::Key_Z, ctrl, {"RefreshAdvancedProperties", "RefreshAdvancedProperties"}, "undo");
    row("ctrl+shift+z", Qt::Key_Z, ctrl | shift, {"RefreshAdvancedProperties", "RefreshAdvancedProperties"}, "undo");
    row("ctrl++", Qt::Key_Plus, ctrl, {}, "in");
    row("ctrl+shift++", Qt::Key_Plus, ctrl | shift, {}, "in");
    row("ctrl+=", Qt::Key_Equal, ctrl, {}, "in");
    row("ctrl+shift+=", Qt::Key_Equal, ctrl | shift, {}, "none");
    row("ctrl+-", Qt::Key_Minus, ctrl, {}, "out");
    row("ctrl+shift+-", Qt::Key_Minus, ctrl | shift, {}, "none");
    row("ctrl+g", Qt::Key_G, ctrl, {"onGroupSignal"}, "none");
    row("ctrl+shift+g", Qt::Key_G, ctrl | shift, {}, "none");
    row("ctrl+u", Qt::Key_U, ctrl, {"onUnGroupSignal"}, "none");
    row("ctrl+shift+u", Qt::Key_U, ctrl | shift, {}, "none");
    row("ctrl+s", Qt::Key_S, ctrl, {}, "none");
    row("ctrl+alt+1", Qt::Key_1, ctrl | alt, {}, "none");
    // Shift (the pan holds while the key is down).
    row("shift+space", Qt::Key_Space, shift, {"OrbitSignal"}, "pan");
    row("shift+i", Qt::Key_I, shift, {}, "pan");
    row("shift+n", Qt::Key_N, shift, {}, "pan");
    row("shift+s", Qt::Key_S, shift, {}, "pan");
    row("shift+alt+1", Qt::Key_1, shift | alt, {}, "pan");
    // Alt.
    row("alt+1", Qt::Key_1, alt, {"CuboidInsertSignal"}, "none");
    row("alt+2", Qt::Key_2, alt, {"CylinderInsertSignal"}, "none");
    row("alt+3", Qt::Key_3, alt, {"TrapezoidInsertSignal"}, "none");
    row("alt+4", Qt::Key_4, alt, {"HalfOctagonInsertSignal"}, "none");
    row("alt+5", Qt::Key_5, alt, {"RectangleInsertSignal"}, "none");
    row("alt+6", Qt::Key_6, alt, {"EllipseInsertSignal"}, "none");
    row("alt+7", Qt::Key_7, alt, {"FreeDrawInsertSignal"}, "none");
    row("alt+8", Qt::Key_8, alt, {}, "none");
    row("alt+s", Qt::Key_S, alt, {}, "none");
    // None of the three.
    row("space", Qt::Key_Space, none, {}, "orbit");
    row("keypad space", Qt::Key_Space, Qt::KeypadModifier, {}, "orbit");
    row("s", Qt::Key_S, none, {}, "representation");
    row("meta+s", Qt::Key_S, Qt::MetaModifier, {}, "none");
    row("p", Qt::Key_P, none, {}, "proportional");
    row("z", Qt::Key_Z, none, {}, "gravity");
    row("keypad z", Qt::Key_Z, Qt::KeypadModifier, {}, "none");
    row("c without trim or drawing", Qt::Key_C, none, {}, "none");
    row("return without trim or drawing", Qt::Key_Return, none, {}, "none");
    row("keypad enter", Qt::Key_Enter, Qt::KeypadModifier, {}, "none");
    row("d without camera", Qt::Key_D, none, {}, "none");
    row("0", Qt::Key_0, none, {}, "none");
    row("g", Qt::Key_G, none, {}, "none");
}

void TestViewKeys::keyTable()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QStringList, signalsRaised);
    QFETCH(QString, effect);
    KeysScene s(sharedKeys, true);
    QVERIFY2(s.notAsFirstLent.isEmpty(), qPrintable(s.notAsFirstLent));
    QVERIFY(s.cuboid);
    if (effect == QLatin1String("paste"))
        s.f.project->CopySelectedObjects();
    if (effect == QLatin1String("redo"))
        QVERIFY(s.f.project->Undo());
    QelModelSpaceView *view = s.views.at(0);
    const int objects = s.ObjectCount();
    const int held = s.HeldCount();
    const double zoom = ZoomMeasure(view);
    const QEL_ACTOR_REPRESENTATION representation = s.f.project->projectSettings->geometryRepresentation;
    const QEL_ACTOR_REPRESENTATION systems = s.f.project->projectSettings->objectRepresentation;
    Spies spies(view, kTracked);

    QTest::keyPress(view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QStringList expected = signalsRaised;
    expected.sort();
    QCOMPARE(spies.Emitted(), expected);
    const int objectChange = effect == QLatin1String("paste") || effect == QLatin1String("redo")  ? 1
                             : effect == QLatin1String("cut") || effect == QLatin1String("undo") ? -1
                                                                                                  : 0;
    QCOMPARE(s.ObjectCount(), objects + objectChange);
    const bool fills = effect == QLatin1String("copy") || effect == QLatin1String("cut");
    QCOMPARE(s.HeldCount(), fills ? 1 : held);
    if (effect == QLatin1String("in"))
        QVERIFY2(ZoomMeasure(view) < zoom * 0.9, qPrintable(QString::number(ZoomMeasure(view) / zoom)));
    else if (effect == QLatin1String("out"))
        QVERIFY2(ZoomMeasure(view) > zoom * 1.1, qPrintable(QString::number(ZoomMeasure(view) / zoom)));
    else
        QCOMPARE(ZoomMeasure(view), zoom);
    const bool switched = effect == QLatin1String("representation");
    const QEL_ACTOR_REPRESENTATION now =
        switched ? (representation == QEL_WIREFRAME ? QEL_SURFACE : QEL_WIREFRAME) : representation;
    QCOMPARE(s.f.project->projectSettings->geometryRepresentation, now);
    QCOMPARE(s.f.project->projectSettings->objectRepresentation, systems);
    if (switched)
        QCOMPARE(s.cuboid->GetRepresentation(), now);
    QCOMPARE(s.Style(0)->proportionalScalingRequested, effect == QLatin1String("proportional"));
    QCOMPARE(s.Style(0)->isGravityEnabled(), effect != QLatin1String("gravity"));
    QVERIFY(s.AllOrbiting(effect == QLatin1String("orbit")));
    // Control after Shift takes the pan of this view back at once.
    const bool panning = effect == QLatin1String("pan");
    for (int i = 1; i < 4; ++i)
        QCOMPARE(s.Style(i)->temporaryPanMode, panning || (modifiers & Qt::ShiftModifier));
    QCOMPARE(s.Style(0)->temporaryPanMode, panning);
    QVERIFY(s.f.shown.isEmpty());

    // Letting go ends every hold.
    QTest::keyRelease(view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(!s.Style(0)->proportionalScalingRequested);
    QVERIFY(s.Style(0)->isGravityEnabled());
    QVERIFY(s.AllOrbiting(false));
    QVERIFY(s.AllPanning(false));
}

void TestViewKeys::controlIsReportedOnPressAndRelease()
{
    KeysScene s(true);
    QelModelSpaceView *view = s.views.at(2);
    QSignalSpy pressed(view, &QelModelSpaceView::controlKeyPress);
    QSignalSpy released(view, &QelModelSpaceView::controlKeyRelease);
    Spies others(view, kTracked);
    QTest::keyPress(view, Qt::Key_Control);
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(released.count(), 0);
    // Where the keymap repeats Control, the hold is still one press and one release.
    for (int i = 0; i < 3; ++i) {
        QKeyEvent repeatedRelease(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier, QString(), true);
        QApplication::sendEvent(view, &repeatedRelease);
        QKeyEvent repeatedPress(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, QString(), true);
        QApplication::sendEvent(view, &repeatedPress);
    }
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(released.count(), 0);
    QTest::keyRelease(view, Qt::Key_Control);
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(released.count(), 1);
    QVERIFY(others.Emitted().isEmpty());
}

void TestViewKeys::undoRefreshesAdvancedPropertiesAroundIt()
{
    KeysScene s(true);
    QVERIFY(s.cuboid);
    QelModelSpaceView *view = s.views.at(1);
    QSignalSpy refresh(view, &QelModelSpaceView::RefreshAdvancedProperties);
    // The panel is told before the undo (false) and after the views are refreshed (true).
    int objectsAtFirstSignal = -1;
    connect(view, &QelModelSpaceView::RefreshAdvancedProperties, this, [&](const bool &on) {
        if (!on)
            objectsAtFirstSignal = s.ObjectCount();
    });
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(refresh.count(), 2);
    QCOMPARE(refresh.at(0).first().toBool(), false);
    QCOMPARE(refresh.at(1).first().toBool(), true);
    QCOMPARE(objectsAtFirstSignal, 1);
    QCOMPARE(s.ObjectCount(), 0);
    // The views are refreshed after the undo, and after the redo.
    QVERIFY(!s.canvasCalls.isEmpty());
    QCOMPARE(s.canvasCalls.last(), QStringLiteral("Refresh"));
    s.canvasCalls.clear();
    QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(s.ObjectCount(), 1);
    QVERIFY(!s.canvasCalls.isEmpty());
    QCOMPARE(s.canvasCalls.last(), QStringLiteral("Refresh"));
    QCOMPARE(refresh.count(), 2);
}

void TestViewKeys::cursorMarkerFollowsTheFirstCanvas_data()
{
    QTest::addColumn<int>("firstTool");
    QTest::addColumn<int>("ownTool");
    QTest::addColumn<bool>("marker");
    QTest::newRow("first pans") << int(QEL_TOOLS_PAN) << int(QEL_TOOLS_SELECT) << true;
    QTest::newRow("first orbits") << int(QEL_TOOLS_ORBIT) << int(QEL_TOOLS_SELECT) << true;
    QTest::newRow("first selects, this one pans") << int(QEL_TOOLS_SELECT) << int(QEL_TOOLS_PAN) << false;
    QTest::newRow("both select") << int(QEL_TOOLS_SELECT) << int(QEL_TOOLS_SELECT) << false;
}

// A new cursor shows the cross-line marker while the first canvas, not the
// view itself, pans or orbits.
void TestViewKeys::cursorMarkerFollowsTheFirstCanvas()
{
    QFETCH(int, firstTool);
    QFETCH(int, ownTool);
    QFETCH(bool, marker);
    KeysScene s;
    QelModelSpaceView *view = s.views.at(2);
    s.views.at(0)->SetCurrentTool(QelTools(firstTool));
    view->SetCurrentTool(QelTools(ownTool));
    view->GetCrossLineWidget()->SetEnabled(marker ? 0 : 1);
    QCursor cursor(Qt::CrossCursor);
    view->SetCursor(cursor);
    QCOMPARE(view->cursor().shape(), Qt::CrossCursor);
    QCOMPARE(bool(view->GetCrossLineWidget()->GetEnabled()), marker);
}

void TestViewKeys::shiftHoldPansInAllFourViews()
{
    KeysScene s;
    QelModelSpaceView *view = s.views.at(1);
    const QCursor normal(Qt::CrossCursor);
    QCursor kept = normal;
    view->SetCursor(kept);
    s.canvasCalls.clear();
    QTest::keyPress(view, Qt::Key_Shift);
    QVERIFY(s.AllPanning(true));
    for (QelModelSpaceView *v : s.views)
        QVERIFY(IsImageCursor(v));
    // The marker shows in the view that has the key only.
    QVERIFY(view->GetCrossLineWidget()->GetEnabled());
    for (int i : {0, 2, 3})
        QVERIFY(!s.views.at(i)->GetCrossLineWidget()->GetEnabled());
    QCOMPARE(s.canvasCalls, QStringList{"SetZoomToAll true"});

    // A left drag in another view pans its camera while Shift is held.
    QelModelSpaceView *other = s.views.at(3);
    vtkCamera *camera = other->GetCurrentRenderer()->GetActiveCamera();
    double before[3];
    camera->GetFocalPoint(before);
    vtkRenderWindowInteractor *interactor = other->interactor();
    auto send = [&](unsigned long event, int x, int y) {
        interactor->SetEventInformation(x, y, 0, 0);
        interactor->InvokeEvent(event);
    };
    send(vtkCommand::LeftButtonPressEvent, 100, 100);
    for (int step = 1; step <= 5; ++step)
        send(vtkCommand::MouseMoveEvent, 100 + 10 * step, 100);
    send(vtkCommand::LeftButtonReleaseEvent, 150, 100);
    double after[3];
    camera->GetFocalPoint(after);
    QVERIFY(std::abs(after[0] - before[0]) + std::abs(after[1] - before[1]) + std::abs(after[2] - before[2]) > 1e-3);

    // QTest reports the release without the modifier it ends.
    QTest::keyRelease(view, Qt::Key_Shift);
    QVERIFY(s.AllPanning(false));
    for (QelModelSpaceView *v : s.views)
        QCOMPARE(v->cursor().shape(), Qt::CrossCursor);
    QVERIFY(!view->GetCrossLineWidget()->GetEnabled());
    QCOMPARE(s.canvasCalls, (QStringList{"SetZoomToAll true", "SetZoomToAll false"}));

}

void TestViewKeys::controlEndsThePanAtOnce()
{
    KeysScene s(true);
    QelModelSpaceView *view = s.views.at(2);
    QTest::keyPress(view, Qt::Key_Shift);
    QVERIFY(s.AllPanning(true));
    QTest::keyPress(view, Qt::Key_Control, Qt::ShiftModifier);
    QVERIFY(!s.Style(2)->temporaryPanMode);
    QCOMPARE(view->cursor().shape(), Qt::ArrowCursor);
    // The other views wait for the release of Shift.
    QVERIFY(s.Style(0)->temporaryPanMode);
    // Control goes up first, then Shift.
    QTest::keyRelease(view, Qt::Key_Control, Qt::ShiftModifier);
    QVERIFY(s.AllPanning(false));
}

void TestViewKeys::spaceHoldOrbitsInAllFourViews()
{
    KeysScene s;
    QelModelSpaceView *view = s.views.at(3);
    QTest::keyPress(view, Qt::Key_Space);
    QVERIFY(s.AllOrbiting(true));
    QVERIFY(s.AllPanning(false));
    for (QelModelSpaceView *v : s.views)
        QVERIFY(IsImageCursor(v));
    QVERIFY(view->GetCrossLineWidget()->GetEnabled());
    // A held key repeats as releases and presses: the orbit goes on.
    QKeyEvent repeatedRelease(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(view, &repeatedRelease);
    QVERIFY(s.AllOrbiting(true));
    QTest::keyRelease(view, Qt::Key_Space);
    QVERIFY(s.AllOrbiting(false));
    for (QelModelSpaceView *v : s.views)
        QCOMPARE(v->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!view->GetCrossLineWidget()->GetEnabled());
}

void TestViewKeys::pAndZHoldInTheViewThatHasThem()
{
    KeysScene s(true);
    for (int i = 0; i < 4; ++i) {
        QelModelSpaceView *view = s.views.at(i);
        QTest::keyPress(view, Qt::Key_P);
        QTest::keyPress(view, Qt::Key_Z);
        for (int j = 0; j < 4; ++j) {
            QCOMPARE(s.Style(j)->proportionalScalingRequested, i == j);
            QCOMPARE(s.Style(j)->isGravityEnabled(), i != j);
        }
        // Z released with Shift held keeps gravity off; P goes with any release.
        QTest::keyRelease(view, Qt::Key_Z, Qt::ShiftModifier);
        QTest::keyRelease(view, Qt::Key_P, Qt::ShiftModifier);
        QVERIFY(!s.Style(i)->isGravityEnabled());
        QVERIFY(!s.Style(i)->proportionalScalingRequested);
        QTest::keyRelease(view, Qt::Key_Z);
        QVERIFY(s.Style(i)->isGravityEnabled());
    }
}

// The main window handles some keys itself and then switches the views
// one by one.
void TestViewKeys::mainWindowSwitchesOneViewAtATime()
{
    KeysScene s(true);
    s.views.at(2)->SetTemporaryPanning(true);
    s.views.at(3)->SetTemporaryOrbit(true);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(s.Style(i)->temporaryPanMode, i == 2);
        QCOMPARE(s.Style(i)->temporaryOrbitMode, i == 3);
    }
    s.views.at(2)->SetTemporaryPanning(false);
    s.views.at(3)->SetTemporaryOrbit(false);
    QVERIFY(s.AllPanning(false));
    QVERIFY(s.AllOrbiting(false));
}

void TestViewKeys::freeDrawBlocksAltUntilEscape()
{
    KeysScene s(true);
    QelModelSpaceView *view = s.views.at(0);
    QSignalSpy freeDraw(view, &QelModelSpaceView::FreeDrawInsertSignal);
    QSignalSpy cuboid(view, &QelModelSpaceView::CuboidInsertSignal);
    QSignalSpy escape(view, &QelModelSpaceView::escKeyPress);
    QTest::keyClick(view, Qt::Key_7, Qt::AltModifier);
    QCOMPARE(freeDraw.count(), 1);
    for (Qt::Key key : {Qt::Key_1, Qt::Key_7})
        QTest::keyClick(view, key, Qt::AltModifier);
    QCOMPARE(freeDraw.count(), 1);
    QCOMPARE(cuboid.count(), 0);
    QTest::keyClick(view, Qt::Key_Escape);
    QCOMPARE(escape.count(), 1);
    QTest::keyClick(view, Qt::Key_1, Qt::AltModifier);
    QCOMPARE(cuboid.count(), 1);
}

void TestViewKeys::keysEndAFreeDrawing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("escapes");
    QTest::newRow("c closes") << int(Qt::Key_C) << true << 0;
    QTest::newRow("return ends open") << int(Qt::Key_Return) << false << 0;
    QTest::newRow("escape ends open") << int(Qt::Key_Escape) << false << 1;
}

void TestViewKeys::keysEndAFreeDrawing()
{
    QFETCH(int, key);
    QFETCH(bool, closed);
    QFETCH(int, escapes);
    ViewPickingScene s;
    QelModelSpaceView *view = s.view.get();
    view->SetCurrentTool(QEL_TOOLS_SELECT);
    QTest::keyClick(view, Qt::Key_7, Qt::AltModifier);
    // What the main window's free-draw command does, then three clicks.
    view->OnFreeDrawClick(false);
    view->AddPointToFreeDraw(4.0, 0.0, 0.0, QEL_FREE_DRAW_OPERATIONS_ADD_POINT);
    view->AddPointToFreeDraw(4.0, 4.0, 0.0, QEL_FREE_DRAW_OPERATIONS_ADD_POINT);
    view->AddPointToFreeDraw(1.0, 4.0, 0.0, QEL_FREE_DRAW_OPERATIONS_MOVE);
    QelFreeDraw *drawing = s.f.project->getCurFreeDrawObject();
    QVERIFY(drawing);
    QVERIFY(drawing->IsDrawingInProgress());
    QCOMPARE(view->GetCurrentTool(), QEL_TOOLS_FREE_DRAW_ACTIVE);
    QSignalSpy enable(view, &QelModelSpaceView::EnableToolsAndMenus);
    QSignalSpy escape(view, &QelModelSpaceView::escKeyPress);
    QSignalSpy cuboid(view, &QelModelSpaceView::CuboidInsertSignal);
    QTest::keyClick(view, Qt::Key(key));
    QVERIFY(!drawing->IsDrawingInProgress());
    QCOMPARE(drawing->IsClosedSurface(), closed);
    QCOMPARE(view->GetCurrentTool(), QEL_TOOLS_SELECT);
    QCOMPARE(enable.count(), 1);
    QCOMPARE(enable.first().first().toBool(), true);
    QCOMPARE(escape.count(), escapes);
    // The drawing is over: the Alt shortcuts work again.
    QTest::keyClick(view, Qt::Key_1, Qt::AltModifier);
    QCOMPARE(cuboid.count(), 1);
}

void TestViewKeys::deletionLetsGoOfThePickedActor_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("ctrl+x") << QStringLiteral("ctrl+x");
    QTest::newRow("cut from the menu") << QStringLiteral("menu cut");
    QTest::newRow("delete key") << QStringLiteral("delete");
    QTest::newRow("ctrl+z undoing the insert") << QStringLiteral("undo");
}

// The object goes with its actors: no view may still hold the one it had
// picked, or the next click, tool switch, Shift+C or align reads freed memory.
void TestViewKeys::deletionLetsGoOfThePickedActor()
{
    QFETCH(QString, how);
    KeysScene s;
    QVERIFY(s.cuboid);
    qint64 now = 0;
    QelInteractorStyle::SetClock([&now] { return now += 1000; });
    struct ClockBack
    {
        ~ClockBack() { QelInteractorStyle::SetClock(QelInteractorStyle::Clock()); }
    } clockBack;
    QelModelSpaceView *view = s.views.at(0);
    vtkRenderer *renderer = view->GetCurrentRenderer();
    vtkCamera *camera = renderer->GetActiveCamera();
    camera->ParallelProjectionOn();
    camera->SetFocalPoint(0, 0, 0);
    camera->SetPosition(0, 0, 50);
    camera->SetViewUp(0, 1, 0);
    camera->SetParallelScale(view->height() / 2.0 / 10.0);
    renderer->ResetCameraClippingRange(-100, 100, -100, 100, -100, 100);
    view->renderWindow()->Render();
    auto toDisplay = [renderer](double x, double y, double z, int *out) {
        renderer->SetWorldPoint(x, y, z, 1.0);
        renderer->WorldToDisplay();
        out[0] = int(std::lround(renderer->GetDisplayPoint()[0]));
        out[1] = int(std::lround(renderer->GetDisplayPoint()[1]));
    };
    auto click = [view](const int *at) {
        for (unsigned long event : {vtkCommand::LeftButtonPressEvent, vtkCommand::LeftButtonReleaseEvent}) {
            view->interactor()->SetEventInformation(at[0], at[1], 0, 0);
            view->interactor()->InvokeEvent(event);
        }
    };

    // A click on the right edge of the cuboid's outline picks it.
    s.f.project->setPickedIdList({});
    s.f.project->HighLightActors(false);
    view->SetCurrentTool(QEL_TOOLS_SELECT);
    auto *actor = QelActor::SafeDownCast(s.cuboid->GetViewPort1ActorList().front());
    QVERIFY(actor);
    double b[6];
    actor->GetBounds(b);
    int edge[2];
    toDisplay(b[1], (b[2] + b[3]) / 2.0, b[5], edge);
    click(edge);
    QCOMPARE(s.f.project->GetSelectedObjects(), QList<QelObject *>{s.cuboid});
    QCOMPARE(ModelViewTestAccess::CurrentActor(*view), actor);
    // The other views hold their own actors of it, and view 0 a vertex marker.
    const std::vector<vtkActor *> others[] = {s.cuboid->GetViewPort2ActorList(), s.cuboid->GetViewPort3ActorList(),
                                              s.cuboid->GetViewPort4ActorList()};
    for (int i = 1; i < 4; ++i) {
        QVERIFY(!others[i - 1].empty());
        ModelViewTestAccess::SetCurrentActor(*s.views.at(i), QelActor::SafeDownCast(others[i - 1].front()));
    }
    QelActor *marker = QelActor::New();
    ModelViewTestAccess::SetVertexHighlight(*view, marker);
    // What the main window does on the delete key.
    connect(view, &QelModelSpaceView::deletePress, this, [&s] {
        s.canvas->ClearViews(true, false);
        bool predictionAffected = false;
        s.f.project->DeleteSelectedObjects(predictionAffected, true);
    });

    if (how == QLatin1String("ctrl+x"))
        QTest::keyClick(view, Qt::Key_X, Qt::ControlModifier);
    else if (how == QLatin1String("menu cut"))
        view->CutOperation();
    else if (how == QLatin1String("delete"))
        QTest::keyClick(view, Qt::Key_Delete);
    else
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);

    QCOMPARE(s.ObjectCount(), 0);
    for (int i = 0; i < 4; ++i)
        QVERIFY2(!ModelViewTestAccess::CurrentActor(*s.views.at(i)), qPrintable(QStringLiteral("view %1").arg(i)));
    // The marker stood on a vertex of the object that went.
    QVERIFY(!ModelViewTestAccess::VertexHighlight(*view));
    QVERIFY(!ModelViewTestAccess::VertexHighlighted(*view));
    QVERIFY(!renderer->HasViewProp(marker));

    // What reads the picked actor next finds none.
    int away[2];
    toDisplay(-4.0, -4.0, 0.0, away);
    click(away);
    QTest::keyClick(view, Qt::Key_C, Qt::ShiftModifier);
    view->AlignOnXAxis();
    for (QelModelSpaceView *v : s.views)
        v->SetCurrentTool(QEL_TOOLS_CUBOID);
    QVERIFY(s.f.project->GetSelectedObjects().isEmpty());
    QCOMPARE(s.ObjectCount(), 0);
}

void TestViewKeys::shiftCTakesTheVertexMarkerAway()
{
    KeysScene s(true);
    QVERIFY(s.cuboid);
    QelModelSpaceView *view = s.views.at(0);
    QVERIFY(!s.cuboid->GetViewPort1ActorList().empty());
    auto *actor = QelActor::SafeDownCast(s.cuboid->GetViewPort1ActorList().front());
    QVERIFY(actor);
    ModelViewTestAccess::SetCurrentActor(*view, actor);
    // A marker of the object's first vertex, as a vertex pick leaves it.
    QelActor *marker = QelActor::New();
    ModelViewTestAccess::SetVertexHighlight(*view, marker);
    // The handle pivots on that vertex.
    QVERIFY(actor->GetAxisIndicator());
    actor->SetRefPointId(3);
    QTest::keyClick(view, Qt::Key_C);
    QVERIFY(ModelViewTestAccess::VertexHighlighted(*view));
    QCOMPARE(actor->GetRefPointId(), 3LL);
    QTest::keyClick(view, Qt::Key_C, Qt::ShiftModifier);
    QVERIFY(actor->GetRefPointId() < 0);
    QVERIFY(!ModelViewTestAccess::VertexHighlighted(*view));
    QVERIFY(!ModelViewTestAccess::VertexHighlight(*view));
    QVERIFY(!view->GetCurrentRenderer()->HasViewProp(marker));
}

void TestViewKeys::shiftCLeavesAMicrophoneAsItIs()
{
    ViewMenuScene s;
    QelSystemObject *mic = s.Microphone(QStringLiteral("Microphone 1"));
    QVERIFY(mic);
    auto *actor = QelActor::SafeDownCast(s.Show(mic));
    QVERIFY(actor);
    QCOMPARE(actor->GetOwner(), static_cast<QelObject *>(mic));
    ModelViewTestAccess::SetCurrentActor(*s.view, actor);
    QelActor *marker = QelActor::New();
    ModelViewTestAccess::SetVertexHighlight(*s.view, marker);
    QTest::keyClick(s.view.get(), Qt::Key_C, Qt::ShiftModifier);
    QVERIFY(ModelViewTestAccess::VertexHighlighted(*s.view));
    QCOMPARE(ModelViewTestAccess::VertexHighlight(*s.view), marker);
}

void TestViewKeys::dTakesTheSelectedCamera()
{
    KeysScene s(true);
    QelModelSpaceView *view = s.views.at(1);
    QelCameraObject marker(QStringLiteral("Camera 7"));
    marker.SetupGeometry(QVector3D(12.0f, -8.0f, 5.0f), QVector3D(1.0f, 2.0f, 0.5f), 45.0f, 1.0f, 100.0f);
    s.f.project->SelectCamera(&marker);
    vtkCamera *camera = view->GetCurrentRenderer()->GetActiveCamera();
    QTest::keyClick(view, Qt::Key_D);
    const double *position = camera->GetPosition();
    const double *focal = camera->GetFocalPoint();
    QCOMPARE(QVector3D(float(position[0]), float(position[1]), float(position[2])), marker.GetCameraPosition());
    QCOMPARE(QVector3D(float(focal[0]), float(focal[1]), float(focal[2])), marker.GetFocalPoint());
    const double *up = camera->GetViewUp();
    QVERIFY(QVector3D::dotProduct(QVector3D(float(up[0]), float(up[1]), float(up[2])), marker.GetUpVector()) > 0.999f);
    s.f.project->SelectCamera(nullptr);
}

void TestViewKeys::developmentModeShowsPressureMapLabels()
{
    KeysScene s(true);
    QelModelSpaceView *view = s.views.at(0);
    QVERIFY(s.f.project->prediction);
    // One face of a pressure map in each view, filled, its value label hidden.
    std::vector<QelListeningSurfaceActor *> faces;
    for (int i = 0; i < 4; ++i) {
        auto *face = new QelListeningSurfaceActor;
        face->actor = vtkActor::New();
        face->labelActor = vtkActor2D::New();
        face->labelActor->SetVisibility(false);
        faces.push_back(face);
    }
    s.f.project->prediction->AddListeningSurfaceActor(faces);
    s.f.project->projectSettings->showSPLValues = true;
    vtkProperty *viewOne = faces.front()->actor->GetProperty();
    auto labelsShown = [&faces] {
        int shown = 0;
        for (const QelListeningSurfaceActor *face : faces)
            shown += face->labelActor->GetVisibility() ? 1 : 0;
        return shown;
    };
    QSignalSpy refresh(view, &QelModelSpaceView::RefreshCanvas);
    for (Qt::Key key : {Qt::Key_I, Qt::Key_N})
        QTest::keyClick(view, key, Qt::ShiftModifier);
    QCOMPARE(refresh.count(), 0);
    QCOMPARE(viewOne->GetRepresentation(), VTK_SURFACE);
    QCOMPARE(labelsShown(), 0);

    s.f.project->projectSettings->applicationMode = 0;
    // I: the map of the first view as a wireframe, no values.
    QTest::keyClick(view, Qt::Key_I, Qt::ShiftModifier);
    QCOMPARE(refresh.count(), 1);
    QCOMPARE(viewOne->GetRepresentation(), VTK_WIREFRAME);
    QCOMPARE(labelsShown(), 0);
    // Escape always fills it again.
    QTest::keyClick(view, Qt::Key_Escape);
    QCOMPARE(viewOne->GetRepresentation(), VTK_SURFACE);
    // N: the wireframe with the values of all four views.
    QTest::keyClick(view, Qt::Key_N, Qt::ShiftModifier);
    QCOMPARE(refresh.count(), 2);
    QCOMPARE(viewOne->GetRepresentation(), VTK_WIREFRAME);
    QCOMPARE(labelsShown(), 4);
    QTest::keyClick(view, Qt::Key_Escape);
    QCOMPARE(viewOne->GetRepresentation(), VTK_SURFACE);
    QCOMPARE(labelsShown(), 0);
    QCOMPARE(refresh.count(), 2);
}

void TestViewKeys::previewsIgnoreKeysButReportControlRelease()
{
    KeysScene s(true);
    QelModelSpaceView *preview = s.canvas->previewForObjectSettings;
    QVERIFY(preview);
    preview->SetAcceptKeyPress(false);
    QSignalSpy pressed(preview, &QelModelSpaceView::controlKeyPress);
    QSignalSpy released(preview, &QelModelSpaceView::controlKeyRelease);
    Spies others(preview, kTracked);
    const int objects = s.ObjectCount();
    s.canvasCalls.clear();
    QTest::keyClick(preview, Qt::Key_Backspace);
    QTest::keyClick(preview, Qt::Key_Escape);
    QTest::keyClick(preview, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(preview, Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(preview, Qt::Key_1, Qt::AltModifier);
    QTest::keyPress(preview, Qt::Key_Shift);
    QVERIFY(s.AllPanning(false));
    QTest::keyRelease(preview, Qt::Key_Shift);
    QTest::keyPress(preview, Qt::Key_Space);
    QVERIFY(s.AllOrbiting(false));
    QTest::keyRelease(preview, Qt::Key_Space);
    QTest::keyPress(preview, Qt::Key_Z);
    QVERIFY(preview->GetInteractorStyle()->isGravityEnabled());
    QTest::keyRelease(preview, Qt::Key_Z);
    QVERIFY(others.Emitted().isEmpty());
    QCOMPARE(s.ObjectCount(), objects);
    QVERIFY(s.canvasCalls.isEmpty());
    QCOMPARE(pressed.count(), 0);
    // Ctrl+X and Ctrl+R each released Control once.
    QCOMPARE(released.count(), 2);
    // A repeated release of a held Control is no release.
    QKeyEvent repeatedRelease(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier, QString(), true);
    QApplication::sendEvent(preview, &repeatedRelease);
    QCOMPARE(released.count(), 2);

    // Taken back by its panel, the preview acts on keys again.
    preview->SetAcceptKeyPress(true);
    QTest::keyClick(preview, Qt::Key_1, Qt::AltModifier);
    QCOMPARE(others.Count("CuboidInsertSignal"), 1);
}

void TestViewKeys::wheel_data()
{
    QTest::addColumn<QList<int>>("deltas");
    // Per event: 1 a step in, -1 a step out, 0 none.
    QTest::addColumn<QList<int>>("steps");
    QTest::newRow("240: one step, 60 carried") << QList<int>{240, 0, 60} << QList<int>{1, 0, 1};
    QTest::newRow("60 then 60: nothing carried") << QList<int>{60, 60, 0, 60} << QList<int>{0, 1, 0, 0};
    QTest::newRow("-119: nothing") << QList<int>{-119} << QList<int>{0};
    QTest::newRow("-119 carried") << QList<int>{-119, -1} << QList<int>{0, -1};
    QTest::newRow("-240: one step out, -60 carried") << QList<int>{-240, 0, -60} << QList<int>{-1, 0, -1};
    QTest::newRow("180: 60 carried") << QList<int>{180, 0, 60} << QList<int>{1, 0, 1};
    QTest::newRow("121: 1 carried") << QList<int>{121, 118, 1} << QList<int>{1, 0, 1};
    QTest::newRow("a fast wheel queues nothing") << QList<int>{1200, 0, 59} << QList<int>{1, 0, 0};
    QTest::newRow("in then out") << QList<int>{120, -120} << QList<int>{1, -1};
}

void TestViewKeys::wheel()
{
    QFETCH(QList<int>, deltas);
    QFETCH(QList<int>, steps);
    KeysScene s(true);
    QelModelSpaceView *view = s.views.at(0);
    QSignalSpy modified(view->GetInteractorStyle(), &QelInteractorStyle::viewPointModified);
    int made = 0;
    for (int i = 0; i < deltas.size(); ++i) {
        const double before = ZoomMeasure(view);
        KeysScene::Wheel(view, deltas.at(i));
        const double ratio = ZoomMeasure(view) / before;
        // A step zooms by the square root of 1.1.
        const double expected = steps.at(i) > 0 ? 1.0 / 1.0488088481701516 : steps.at(i) < 0 ? 1.0 / 0.9534625892455922 : 1.0;
        QVERIFY2(qAbs(ratio - expected) < 1e-9,
                 qPrintable(QStringLiteral("event %1: ratio %2").arg(i).arg(ratio, 0, 'g', 12)));
        made += steps.at(i) != 0;
        QCOMPARE(modified.count(), made);
        if (steps.at(i) != 0)
            QCOMPARE(modified.last().first().toBool(), false);
    }
}

void TestViewKeys::enterTellsTheMainWindowOutsidePreviews()
{
    KeysScene s(true);
    QList<QelModelSpaceView *> previews{s.canvas->previewForObjectSettings, s.canvas->previewForBeamControl,
                                        s.canvas->previewForFlownInsert};
    const QStringList names{"PreviewForObjectSettings", "PreviewForBeamControl", "PreviewForFlownInsert"};
    for (int i = 0; i < previews.size(); ++i) {
        QVERIFY(previews.at(i));
        QCOMPARE(previews.at(i)->getModelspaceViewName(), names.at(i));
        QSignalSpy tools(previews.at(i), &QelModelSpaceView::enableToolsForOS);
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(previews.at(i), &enter);
        QCOMPARE(tools.count(), 0);
    }
    for (QelModelSpaceView *view : s.views) {
        // The handles' scale factor follows the zoom on the way in.
        vtkCamera *camera = view->GetCurrentRenderer()->GetActiveCamera();
        camera->ParallelProjectionOn();
        camera->SetParallelScale(8.0);
        view->GetInteractorStyle()->SetDynamicScaleFactor(99.0f);
        QSignalSpy tools(view, &QelModelSpaceView::enableToolsForOS);
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(view, &enter);
        QCOMPARE(tools.count(), 1);
        QCOMPARE(tools.first().first().toBool(), false);
        QCOMPARE(view->GetInteractorStyle()->GetDynamicScaleFactor(), 1.2f);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(view, &leave);
        QCOMPARE(tools.count(), 1);
    }
}

KELD_VTK_WIDGET_TEST_MAIN(TestViewKeys)
#include "tst_view_keys.moc"
