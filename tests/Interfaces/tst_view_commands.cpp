// The model view's commands: every menu command raises its one signal (and
// no other) whether called or chosen from the built menu; loudspeakers and
// microphones are asked for at the snap mark or the right-click point;
// primitives are placed at the right-click point and become the selection,
// a refusal answered through the message hook; a free drawing started from
// the menu and ended closed or open; the layer colours toggled; the legend
// hidden with its levels cleared; the cursor with the cross-line marker; the
// prop operations, snapping switched off and the clearing of highlights.
#include "ViewMenuScene.h"

#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelViewport.h"
#include "Interfaces/QelScalarBarActor.h"

#include <QMetaMethod>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <vtkActor2DCollection.h>
#include <vtkActor2D.h>
#include <vtkImageActor.h>
#include <vtkImageMapper.h>
#include <vtkNew.h>
#include <vtkOrientationMarkerWidget.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>
#include <vtkTextActor.h>

#include <map>
#include <vector>

#ifndef KELD_TEST_METATYPE_QELACTOR
#define KELD_TEST_METATYPE_QELACTOR
Q_DECLARE_METATYPE(QelActor *)
#endif

namespace {

// The signals the menu commands raise, each watched.
const char *const kCommandSignals[] = {
    "EditLoudSpeakerSignal()", "EditMicSignal()", "EditPrimitiveSignal()", "ShowCameraSignal(QEL_CANVAS_POSITION)",
    "ShowHideCentreLinesSignal(bool)", "ShowGeometrySignal()", "ShowMultilevelVisualAidSignal()", "SelectSignal()",
    "ScaleSignal()", "RotateSignal()", "ArraySignal()", "PanSignal()", "AlignSignal()", "OrbitSignal()",
    "ZoomInSignal()", "ZoomOutSignal()", "ZoomToExtentsSignal()", "DistanceTapeMeasureSignal()", "ExtrudeSignal()",
    "TrimSignal()", "OffsetSignal()", "UnionSignal()", "IntersectSignal()", "SubtractSignal()", "ShowMaxSPLSignal()",
    "ShowLoudspeakerDataSignal()", "ExportRiggingReportSignal()"};

struct SignalWatch
{
    std::map<QString, std::unique_ptr<QSignalSpy>> spies;

    explicit SignalWatch(QObject *view)
    {
        for (const char *signature : kCommandSignals) {
            const int index = view->metaObject()->indexOfSignal(signature);
            if (index >= 0)
                spies[QLatin1String(signature)] =
                    std::make_unique<QSignalSpy>(view, view->metaObject()->method(index));
        }
    }
    bool Complete() const { return spies.size() == std::size(kCommandSignals); }
    // The signals raised, with how often, as "name*count" texts.
    QStringList Raised() const
    {
        QStringList raised;
        for (const auto &entry : spies)
            if (entry.second->count())
                raised << entry.first + QLatin1Char('*') + QString::number(entry.second->count());
        return raised;
    }
    // The first call's argument as text: "" without one, a canvas by its
    // number.
    QString FirstArgument(const QString &signal) const
    {
        const QSignalSpy &spy = *spies.at(signal);
        if (spy.isEmpty() || spy.first().isEmpty())
            return QString();
        const QVariant argument = spy.first().first();
        if (argument.userType() == qMetaTypeId<QEL_CANVAS_POSITION>())
            return QStringLiteral("canvas %1").arg(int(argument.value<QEL_CANVAS_POSITION>()));
        return argument.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    }
    void Clear()
    {
        for (auto &entry : spies)
            entry.second->clear();
    }
};

// The renderer's 2D layer as the plain collection it is.
vtkCollection *Flat(vtkRenderer *renderer)
{
    return renderer->GetActors2D();
}

} // namespace

class TestViewCommands : public QObject
{
    Q_OBJECT
    SystemModels models;

private slots:
    void initTestCase() { QVERIFY(models.Load()); }
    void cleanupTestCase() { ReleaseChainRegistry(); }

    void eachCommandRaisesItsSignal_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("signal");
        QTest::addColumn<QString>("argument");
        const QString none;
        const struct {
            const char *slot, *signal;
        } plain[] = {{"OnEditLoudSpeakerContextMenuClick", "EditLoudSpeakerSignal()"},
                     {"OnEditMicContextMenuClick", "EditMicSignal()"},
                     {"OnEditPrimitiveContextMenuClick", "EditPrimitiveSignal()"},
                     {"OnGeometryClick", "ShowGeometrySignal()"},
                     {"OnGeometryContextMenuClick", "ShowGeometrySignal()"},
                     {"OnMultilevelVisualAidClick", "ShowMultilevelVisualAidSignal()"},
                     {"OnSelectContextMenuClick", "SelectSignal()"},
                     {"OnScaleContextMenuClick", "ScaleSignal()"},
                     {"OnRotateContextMenuClick", "RotateSignal()"},
                     {"OnPlaceholderContextMenuClick", "ArraySignal()"},
                     {"OnPanContextMenuClick", "PanSignal()"},
                     {"OnAlignContextMenuClick", "AlignSignal()"},
                     {"OnOrbitContextMenuClick", "OrbitSignal()"},
                     {"OnZoomInContextMenuClick", "ZoomInSignal()"},
                     {"OnZoomOutContextMenuClick", "ZoomOutSignal()"},
                     {"OnZoomToExtentsContextMenuClick", "ZoomToExtentsSignal()"},
                     {"OnDistanceTapeMeasureContextMenuClick", "DistanceTapeMeasureSignal()"},
                     {"OnExtrudeContextMenuClick", "ExtrudeSignal()"},
                     {"OnTrimContextMenuClick", "TrimSignal()"},
                     {"OnOffsetContextMenuClick", "OffsetSignal()"},
                     {"OnUnionContextMenuClick", "UnionSignal()"},
                     {"OnIntersectContextMenuClick", "IntersectSignal()"},
                     {"OnSubtractContextMenuClick", "SubtractSignal()"},
                     {"OnShowMaxSPLContextMenuClick", "ShowMaxSPLSignal()"},
                     {"OnExportLoudspeakerDataContextMenuClick", "ShowLoudspeakerDataSignal()"},
                     {"OnExportRiggingReportContextMenuClick", "ExportRiggingReportSignal()"}};
        for (const auto &row : plain)
            QTest::newRow(row.slot) << QString::fromLatin1(row.slot) << QString::fromLatin1(row.signal) << none;
        QTest::newRow("OnHideCentreLinesContextMenuClick")
            << "OnHideCentreLinesContextMenuClick" << "ShowHideCentreLinesSignal(bool)" << "false";
        QTest::newRow("OnShowCentreLinesContextMenuClick")
            << "OnShowCentreLinesContextMenuClick" << "ShowHideCentreLinesSignal(bool)" << "true";
        QTest::newRow("OnCameraContextMenuClick")
            << "OnCameraContextMenuClick" << "ShowCameraSignal(QEL_CANVAS_POSITION)"
            << "canvas 2";
    }
    // Called by name, and chosen from the menu where the menu offers it: a
    // flown array selected in the development mode over an unsaved view of
    // the third canvas offers all but the other edit entries and the hiding
    // of centre lines.
    void eachCommandRaisesItsSignal()
    {
        QFETCH(QString, slot);
        QFETCH(QString, signal);
        QFETCH(QString, argument);
        ViewMenuScene s;
        QVERIFY(s.view->InitializeCanvas(QEL_CANVAS_POSITION(2)));
        QelViewport unsaved(QEL_VIEW_TYPES_TOP_1, QStringLiteral("Unsaved View 1"));
        unsaved.isUnsavedView = true;
        ModelViewTestAccess::SetViewport(*s.view, &unsaved);
        s.P()->projectSettings->applicationMode = 0;
        QelSystemObject *system = s.System(models, SystemKind::Flown, QStringLiteral("Main"));
        QVERIFY(system);
        s.Pick({system});
        s.view->SetCurrentTool(QEL_TOOLS_SELECT);
        SignalWatch watch(s.view.get());
        QVERIFY(watch.Complete());

        const QMetaObject *meta = s.view->metaObject();
        const bool takesState = meta->indexOfSlot(qPrintable(slot + QStringLiteral("(bool)"))) >= 0;
        const bool called = takesState
                                ? QMetaObject::invokeMethod(s.view.get(), qPrintable(slot), Q_ARG(bool, true))
                                : QMetaObject::invokeMethod(s.view.get(), qPrintable(slot));
        QVERIFY(called);
        QCOMPARE(watch.Raised(), QStringList({signal + QStringLiteral("*1")}));
        QCOMPARE(watch.FirstArgument(signal), argument);

        std::unique_ptr<QelCustomMenu> menu = s.Build();
        QAction *entry = ViewMenuScene::Entry(menu.get(), slot);
        const bool offered = slot != QLatin1String("OnEditMicContextMenuClick")
                             && slot != QLatin1String("OnEditPrimitiveContextMenuClick")
                             && slot != QLatin1String("OnHideCentreLinesContextMenuClick")
                             && slot != QLatin1String("OnGeometryContextMenuClick");
        QCOMPARE(bool(entry), offered);
        if (!entry)
            return;
        watch.Clear();
        entry->trigger();
        QCOMPARE(watch.Raised(), QStringList({signal + QStringLiteral("*1")}));
        QCOMPARE(watch.FirstArgument(signal), argument);
        ModelViewTestAccess::SetViewport(*s.view, nullptr);
    }

    // The insert dialogs are asked for at the right-click point, or at the
    // snap mark while one is shown.
    void loudspeakerAndMicrophonePosition_data()
    {
        QTest::addColumn<bool>("microphone");
        QTest::addColumn<bool>("snapped");
        QTest::newRow("loudspeaker at the right click") << false << false;
        QTest::newRow("microphone at the right click") << true << false;
        QTest::newRow("loudspeaker at the snap mark") << false << true;
        QTest::newRow("microphone at the snap mark") << true << true;
    }
    void loudspeakerAndMicrophonePosition()
    {
        QFETCH(bool, microphone);
        QFETCH(bool, snapped);
        ViewMenuScene s;
        QTemporaryDir dir;
        std::unique_ptr<QelDXFModel> drawing = snapped ? s.LoadDrawing(dir.path()) : nullptr;
        // Nothing pops up on the right press with the pan tool.
        s.view->SetCurrentTool(QEL_TOOLS_PAN);
        QVERIFY(!s.RightClickAt(3, 4));
        s.view->SetCurrentTool(QEL_TOOLS_SELECT);
        if (snapped) {
            QVERIFY(drawing);
            s.view->OnSnappingToolClick(true);
            int end[2];
            s.ToDisplay(5, -3, 0, end);
            s.Send(vtkCommand::MouseMoveEvent, end[0], end[1]);
            QVERIFY(ModelViewTestAccess::SnapMarker(*s.view));
        }
        std::vector<double> position;
        bool forMicrophone = !microphone;
        connect(s.view.get(), &QelModelSpaceView::loudSpeakerPosition, this,
                [&](double &x, double &y, double &z, bool mic) {
                    position = {x, y, z};
                    forMicrophone = mic;
                });
        QSignalSpy loudspeakerDialog(s.view.get(), &QelModelSpaceView::ShowInsertLoudspeakerSignal);
        QSignalSpy microphoneDialog(s.view.get(), &QelModelSpaceView::ShowMicrophoneSignal);
        std::unique_ptr<QelCustomMenu> menu = s.Build();
        QAction *entry = ViewMenuScene::Entry(
            menu.get(), microphone ? QStringLiteral("OnMicrophoneContextMenuClick") : QStringLiteral("OnLoudSpeakerContextMenuClick"));
        QVERIFY(entry);
        entry->trigger();
        QCOMPARE(forMicrophone, microphone);
        QCOMPARE(position.size(), size_t(3));
        QCOMPARE(position[0], snapped ? 5.0 : 3.0);
        QCOMPARE(position[1], snapped ? -3.0 : 4.0);
        QCOMPARE(position[2], 0.0);
        QCOMPARE(loudspeakerDialog.count(), microphone ? 0 : 1);
        QCOMPARE(microphoneDialog.count(), microphone ? 1 : 0);
        if (drawing) {
            s.view->OnSnappingToolClick(false);
            s.HideDrawing(drawing.get());
        }
    }

    // Each entry of the primitives' sub-menu places its kind at the
    // right-click point with the project's defaults, and the new object
    // becomes the selection.
    void primitiveAtTheRightClick_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("kind");
        QTest::newRow("cuboid") << "OnCuboidPrimitiveClick" << int(QEL_CUBOID);
        QTest::newRow("cylinder") << "OnCylinderPrimitiveClick" << int(QEL_CYLINDER);
        QTest::newRow("trapezoid") << "OnTrapezoidPrimitiveClick" << int(QEL_TRAPEZOID);
        QTest::newRow("half-octagon") << "OnHalfOctagonPrimitiveClick" << int(QEL_HALF_OCTAGON);
        QTest::newRow("rectangle") << "OnRectanglePrimitiveClick" << int(QEL_RECTANGLE);
        QTest::newRow("ellipse") << "OnEllipsePrimitiveClick" << int(QEL_ELLIPSE);
    }
    void primitiveAtTheRightClick()
    {
        QFETCH(QString, entry);
        QFETCH(int, kind);
        ViewMenuScene s;
        QelObject *other = s.Insert(QEL_CUBOID, -6, -6);
        s.Show(other);
        s.Pick({other});
        s.view->SetCurrentTool(QEL_TOOLS_SELECT);
        QPointer<QelCustomMenu> menu = s.RightClickAt(3, 2);
        QVERIFY(menu);
        QSignalSpy properties(s.view.get(), &QelModelSpaceView::UpdateProperties);
        QSignalSpy tab(s.view.get(), &QelModelSpaceView::showPropertiesTabOnPrimitivesClick);
        QSignalSpy tools(s.view.get(), &QelModelSpaceView::selectTool);
        // The new object's actor joins the view as the canvas manager would
        // add it once the main window renders.
        connect(s.view.get(), &QelModelSpaceView::RenderObject, this, [&s] {
            for (QelObject *o : s.Objects())
                if (o->GetViewPort1ActorList().empty() || !ModelViewTestAccess::PickList(*s.view)->IsItemPresent(
                                                              o->GetViewPort1ActorList().front()))
                    s.Show(o);
        });
        const std::vector<QelObject *> before = s.Objects();
        QAction *action = ViewMenuScene::Entry(menu, entry);
        QVERIFY(action);
        action->trigger();
        menu->close();
        QTRY_VERIFY(!menu);
        QelObject *added = nullptr;
        for (QelObject *o : s.Objects())
            if (std::find(before.begin(), before.end(), o) == before.end())
                added = o;
        QVERIFY(added);
        QCOMPARE(int(added->GetPrimitiveType()), kind);
        QCOMPARE(added->GetPrimitiveProperties()->getX(), 3.0f);
        QCOMPARE(added->GetPrimitiveProperties()->getY(), 2.0f);
        QCOMPARE(properties.count(), 1);
        QCOMPARE(properties.first().first().value<QEL_OBJECT_TYPE>(), QEL_OBJECT_TYPE(kind));
        QCOMPARE(tab.count(), 1);
        QCOMPARE(tools.count(), 1);
        QCOMPARE(tools.first().first().value<QelTools>(), QEL_TOOLS_SELECT);
        QCOMPARE(s.P()->GetSelectedObjects(), QList<QelObject *>({added}));
    }

    // A primitive refused by the project (a locked layer) adds nothing and
    // keeps the selection; the refusal reaches the user through the hook.
    void refusedPrimitiveIsReported()
    {
        ViewMenuScene s;
        s.view->SetCurrentTool(QEL_TOOLS_SELECT);
        s.Current()->SetLockLayer(true);
        const QString state = s.f.State();
        s.view->OnCuboidPrimitiveClick(false);
        QCOMPARE(s.f.State(), state);
        QCOMPARE(s.Messages().size(), 1);
        QVERIFY(s.P()->GetSelectedObjects().isEmpty());
    }

    // A free drawing the project refuses (a locked layer) is not started:
    // the refusal is shown through the hook and the tools go back.
    void refusedFreeDrawSendsToolsBack()
    {
        ViewMenuScene s;
        s.view->SetCurrentTool(QEL_TOOLS_SELECT);
        s.Current()->SetLockLayer(true);
        QSignalSpy escape(s.view.get(), &QelModelSpaceView::escKeyPress);
        QSignalSpy points(s.view.get(), &QelModelSpaceView::AddPointSignal);
        s.view->OnFreeDrawClick(false);
        QCOMPARE(s.Messages().size(), 1);
        QVERIFY(!s.P()->getCurFreeDrawObject());
        QCOMPARE(escape.count(), 1);
        QCOMPARE(points.count(), 0);
    }

    // A free drawing started from the menu: the main window hears of it,
    // the style draws on, the drawing's first point is the right click.
    void freeDrawFromTheMenu()
    {
        ViewMenuScene s;
        s.view->SetCurrentTool(QEL_TOOLS_SELECT);
        QSignalSpy started(s.view.get(), &QelModelSpaceView::FreeDrawInsertSignal);
        QSignalSpy points(s.view.get(), &QelModelSpaceView::AddPointSignal);
        QSignalSpy tab(s.view.get(), &QelModelSpaceView::showPropertiesTabOnPrimitivesClick);
        QPointer<QelCustomMenu> menu = s.RightClickAt(-2, 3);
        QVERIFY(menu);
        ViewMenuScene::Entry(menu, QStringLiteral("OnFreeDrawClick"))->trigger();
        menu->close();
        QTRY_VERIFY(!menu);
        QCOMPARE(started.count(), 1);
        QCOMPARE(s.Style()->currentTool, QEL_TOOLS_FREE_DRAW_ACTIVE);
        QelFreeDraw *drawing = s.P()->getCurFreeDrawObject();
        QVERIFY(drawing);
        QVERIFY(drawing->IsDrawingInProgress());
        QCOMPARE(points.count(), 1);
        QCOMPARE(points.first().at(0).toDouble(), -2.0);
        QCOMPARE(points.first().at(1).toDouble(), 3.0);
        QCOMPARE(points.first().at(3).value<QEL_FREE_DRAW_OPERATIONS>(), QEL_FREE_DRAW_OPERATIONS_START);
        QCOMPARE(tab.count(), 1);
    }

    // The two endings of a drawing: closed or open, every view back at the
    // select tool, the tools enabled again and the new object highlighted.
    void freeDrawEndings_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("closed");
        QTest::newRow("Close Geometry") << "CloseGeometry" << int(QEL_FREE_DRAW_OPERATIONS_CLOSE) << true;
        QTest::newRow("End Drawing") << "StopFreeDraw" << int(QEL_FREE_DRAW_OPERATIONS_STOP) << false;
    }
    void freeDrawEndings()
    {
        QFETCH(QString, entry);
        QFETCH(int, step);
        QFETCH(bool, closed);
        ViewMenuScene s;
        // The views hand the tool on through the manager the main window makes.
        QelCanvasManager::GetCanvasManager(nullptr);
        QStringList managerCalls;
        QelCanvasManager::SetCallRecorder([&](const QString &request, const QVariantList &arguments) {
            managerCalls << request + QLatin1Char(' ') + arguments.value(0).toString();
        });
        s.view->SetCurrentTool(QEL_TOOLS_SELECT);
        s.view->OnFreeDrawClick(false);
        s.view->freeDrawClicked(true);
        s.view->AddPointToFreeDraw(4.0, 0.0, 0.0, QEL_FREE_DRAW_OPERATIONS_ADD_POINT);
        s.view->AddPointToFreeDraw(4.0, 4.0, 0.0, QEL_FREE_DRAW_OPERATIONS_ADD_POINT);
        s.view->AddPointToFreeDraw(1.0, 4.0, 0.0, QEL_FREE_DRAW_OPERATIONS_MOVE);
        QelFreeDraw *drawing = s.P()->getCurFreeDrawObject();
        QVERIFY(drawing);
        QSignalSpy points(s.view.get(), &QelModelSpaceView::AddPointSignal);
        QSignalSpy tools(s.view.get(), &QelModelSpaceView::selectTool);
        QSignalSpy enable(s.view.get(), &QelModelSpaceView::EnableToolsAndMenus);
        QSignalSpy highlight(s.view.get(), &QelModelSpaceView::HighlightInsertedObject);
        managerCalls.clear();
        QPointer<QelCustomMenu> menu = s.RightClickAt(-8, -8);
        QVERIFY(ViewMenuScene::Choose(menu, entry));
        QTRY_VERIFY(!menu);
        QVERIFY(!s.view->IsFreeDrawActive());
        QCOMPARE(points.count(), 1);
        QCOMPARE(points.first().at(0).toDouble(), 0.0);
        QCOMPARE(points.first().at(1).toDouble(), 0.0);
        QCOMPARE(int(points.first().at(3).value<QEL_FREE_DRAW_OPERATIONS>()), step);
        QCOMPARE(drawing->IsClosedSurface(), closed);
        QVERIFY(!drawing->IsDrawingInProgress());
        QCOMPARE(tools.count(), 1);
        QCOMPARE(tools.first().first().value<QelTools>(), QEL_TOOLS_SELECT);
        QVERIFY(managerCalls.contains(QStringLiteral("SetCurrentTool %1").arg(int(QEL_TOOLS_SELECT))));
        QCOMPARE(s.view->GetCurrentTool(), QEL_TOOLS_SELECT);
        QCOMPARE(enable.count(), 1);
        QCOMPARE(enable.first().first().toBool(), true);
        QCOMPARE(highlight.count(), 1);
        QelCanvasManager::SetCallRecorder(QelCanvasManager::CallRecorder());
    }

    // Every call flips the layer colours, whatever its argument.
    void layerColoursToggle()
    {
        ViewMenuScene s;
        QelProjectSettings *settings = s.P()->projectSettings;
        const bool start = settings->showLayerColour;
        QSignalSpy refresh(s.view.get(), &QelModelSpaceView::RefreshCanvas);
        s.view->OnDisplayLayerColors(true);
        QCOMPARE(settings->showLayerColour, !start);
        s.view->SetCurrentTool(QEL_TOOLS_SELECT);
        std::unique_ptr<QelCustomMenu> menu = s.Build();
        QAction *entry = ViewMenuScene::Entry(menu.get(), QStringLiteral("OnDisplayLayerColors"));
        QVERIFY(entry);
        QCOMPARE(entry->text(), start ? QStringLiteral("      Show Layer Color") : QStringLiteral("      Hide Layer Color"));
        s.view->OnDisplayLayerColors(true);
        QCOMPARE(settings->showLayerColour, start);
        QCOMPARE(refresh.count(), 2);
    }

    // Hiding the legend clears the levels; showing it does not.
    void colourLegend_data()
    {
        QTest::addColumn<bool>("show");
        QTest::newRow("shown") << true;
        QTest::newRow("hidden") << false;
    }
    void colourLegend()
    {
        QFETCH(bool, show);
        ViewMenuScene s;
        QSignalSpy cleared(s.view.get(), &QelModelSpaceView::clearSplValues);
        s.view->ShowColorBar(show);
        QCOMPARE(bool(s.view->GetColourBarActor()->GetVisibility()), show);
        QCOMPARE(cleared.count(), show ? 0 : 1);
    }

    // The cursor is kept and shown; the cross-line marker shows only while
    // panning or orbiting.
    void cursorAndCrossLines_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<bool>("marker");
        QTest::newRow("pan") << int(QEL_TOOLS_PAN) << true;
        QTest::newRow("orbit") << int(QEL_TOOLS_ORBIT) << true;
        QTest::newRow("select") << int(QEL_TOOLS_SELECT) << false;
        QTest::newRow("zoom in") << int(QEL_TOOLS_ZOOM_IN) << false;
    }
    void cursorAndCrossLines()
    {
        QFETCH(int, tool);
        QFETCH(bool, marker);
        ViewMenuScene s;
        s.view->SetCurrentTool(QelTools(tool));
        // The other way round first: only the cursor's own handling sets it right.
        s.view->GetCrossLineWidget()->SetEnabled(marker ? 0 : 1);
        QCursor cursor(Qt::CrossCursor);
        s.view->SetCursor(cursor);
        QCOMPARE(s.view->cursor().shape(), Qt::CrossCursor);
        QCOMPARE(bool(s.view->GetCrossLineWidget()->GetEnabled()), marker);
    }

    // Only the first canvas reports a removed scene actor; any actor leaves
    // the renderer and the pick list.
    void removeActor_data()
    {
        QTest::addColumn<int>("canvas");
        QTest::addColumn<bool>("sceneActor");
        QTest::addColumn<bool>("reported");
        QTest::newRow("canvas 1, a scene actor") << 0 << true << true;
        QTest::newRow("canvas 1, a plain actor") << 0 << false << false;
        QTest::newRow("canvas 2, a scene actor") << 1 << true << false;
        QTest::newRow("canvas 4, a scene actor") << 3 << true << false;
    }
    void removeActor()
    {
        QFETCH(int, canvas);
        QFETCH(bool, sceneActor);
        QFETCH(bool, reported);
        ViewMenuScene s;
        qRegisterMetaType<QelActor *>();
        QVERIFY(s.view->InitializeCanvas(QEL_CANVAS_POSITION(canvas)));
        vtkSmartPointer<vtkActor> plain = vtkSmartPointer<vtkActor>::New();
        vtkActor *actor = sceneActor ? static_cast<vtkActor *>(s.Show(s.Insert(QEL_CUBOID, 0, 0))) : plain.Get();
        if (!sceneActor)
            s.view->AddActor(actor, false, true);
        QVERIFY(ModelViewTestAccess::PickList(*s.view)->IsItemPresent(actor));
        QSignalSpy removed(s.view.get(), &QelModelSpaceView::actorRemoved);
        s.view->RemoveActor(actor);
        QVERIFY(!ModelViewTestAccess::PickList(*s.view)->IsItemPresent(actor));
        QVERIFY(!s.view->GetCurrentRenderer()->GetViewProps()->IsItemPresent(actor));
        QCOMPARE(removed.count(), reported ? 1 : 0);
        if (reported)
            QCOMPARE(removed.first().first().value<QelActor *>(), QelActor::SafeDownCast(actor));
    }

    // Many actors and labels out at once leave the view as each taken out
    // alone would: the rest keep their pick order and the renderer its other
    // props in order; an actor named twice or never shown is no harm; each
    // scene actor is reported once, in the order given; the picked actor is
    // let go of; and each can be shown again.
    void removeActorsTogether_data()
    {
        // Actors 0 to 5 are shown, 6 never is; "t" is the label.
        QTest::addColumn<QList<int>>("removed");
        QTest::addColumn<bool>("label");
        QTest::newRow("all, in reverse order") << QList<int>{5, 4, 3, 2, 1, 0} << true;
        QTest::newRow("every other one") << QList<int>{1, 3, 5} << false;
        QTest::newRow("one twice, one never shown") << QList<int>{2, 6, 2} << true;
        QTest::newRow("only the label") << QList<int>{} << true;
        QTest::newRow("nothing") << QList<int>{} << false;
    }
    void removeActorsTogether()
    {
        QFETCH(QList<int>, removed);
        QFETCH(bool, label);
        ViewMenuScene s;
        qRegisterMetaType<QelActor *>();
        QVERIFY(s.view->InitializeCanvas(QEL_CANVAS_POSITION_FIRST));
        vtkRenderer *renderer = s.view->GetCurrentRenderer();
        std::vector<vtkSmartPointer<QelActor>> actors;
        for (int i = 0; i < 7; ++i)
            actors.push_back(vtkSmartPointer<QelActor>::Take(QelActor::New()));
        for (int i = 0; i < 6; ++i)
            s.view->AddActor(actors[size_t(i)], false, true);
        auto text = vtkSmartPointer<vtkTextActor>::New();
        s.view->AddVtkProp(text);
        ModelViewTestAccess::SetCurrentActor(*s.view, actors[1]);
        const auto listOf = [](vtkCollection *collection) {
            QList<vtkObject *> items;
            collection->InitTraversal();
            while (vtkObject *item = collection->GetNextItemAsObject())
                items << item;
            return items;
        };
        std::vector<vtkActor *> gone;
        QList<vtkObject *> goneObjects;
        QList<QelActor *> reported;
        for (int i : removed) {
            gone.push_back(actors[size_t(i)]);
            goneObjects << actors[size_t(i)].Get();
            if (!reported.contains(actors[size_t(i)].Get()))
                reported << actors[size_t(i)].Get();
        }
        if (label)
            goneObjects << text.Get();
        const auto without = [&goneObjects](QList<vtkObject *> items) {
            for (vtkObject *item : goneObjects)
                items.removeAll(item);
            return items;
        };
        const QList<vtkObject *> picksLeft = without(listOf(ModelViewTestAccess::PickList(*s.view)));
        const QList<vtkObject *> propsLeft = without(listOf(renderer->GetViewProps()));
        const QList<vtkObject *> actorsLeft = without(listOf(renderer->GetActors()));
        const QList<vtkObject *> flatLeft = without(listOf(renderer->GetActors2D()));

        QSignalSpy reports(s.view.get(), &QelModelSpaceView::actorRemoved);
        s.view->RemoveActors(gone, label ? std::vector<vtkProp *>{text} : std::vector<vtkProp *>{});
        QCOMPARE(listOf(ModelViewTestAccess::PickList(*s.view)), picksLeft);
        QCOMPARE(listOf(renderer->GetViewProps()), propsLeft);
        QCOMPARE(listOf(renderer->GetActors()), actorsLeft);
        QCOMPARE(listOf(renderer->GetActors2D()), flatLeft);
        QList<QelActor *> told;
        for (const QList<QVariant> &report : reports)
            told << report.first().value<QelActor *>();
        QCOMPARE(told, reported);
        QCOMPARE(ModelViewTestAccess::CurrentActor(*s.view),
                 removed.contains(1) ? nullptr : static_cast<QelActor *>(actors[1]));
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(actors[size_t(i)]->IsConsumer(renderer), removed.contains(i) ? 0 : 1);
            s.view->AddActor(actors[size_t(i)], false, true);
            QVERIFY(ModelViewTestAccess::PickList(*s.view)->IsItemPresent(actors[size_t(i)]));
            QVERIFY(renderer->GetViewProps()->IsItemPresent(actors[size_t(i)]));
        }
        QCOMPARE(ModelViewTestAccess::PickList(*s.view)->GetNumberOfItems(), 6);
        s.view->RemoveActors({actors.begin(), actors.end()}, {text});
        QCOMPARE(ModelViewTestAccess::PickList(*s.view)->GetNumberOfItems(), 0);
        QVERIFY(!renderer->GetViewProps()->IsItemPresent(text));
    }

    // 2D actors (text, images drawn flat, legends) by VTK's type test go to
    // the renderer's 2D layer; others are 3D props.
    void addAndRemoveProps_data()
    {
        QTest::addColumn<QString>("prop");
        QTest::addColumn<bool>("flat");
        QTest::newRow("text actor") << "text" << true;
        QTest::newRow("scalar bar") << "legend" << true;
        QTest::newRow("2D image actor") << "flat image" << true;
        QTest::newRow("image actor, drawn in 3D") << "image" << false;
        QTest::newRow("actor") << "actor" << false;
    }
    void addAndRemoveProps()
    {
        QFETCH(QString, prop);
        QFETCH(bool, flat);
        ViewMenuScene s;
        vtkSmartPointer<vtkProp> item;
        if (prop == QLatin1String("text"))
            item = vtkSmartPointer<vtkTextActor>::New();
        else if (prop == QLatin1String("legend"))
            item.TakeReference(QelScalarBarActor::New());
        else if (prop == QLatin1String("flat image")) {
            auto flatImage = vtkSmartPointer<vtkActor2D>::New();
            flatImage->SetMapper(vtkSmartPointer<vtkImageMapper>::New());
            item = flatImage;
        } else if (prop == QLatin1String("image"))
            item = vtkSmartPointer<vtkImageActor>::New();
        else
            item = vtkSmartPointer<vtkActor>::New();
        vtkRenderer *renderer = s.view->GetCurrentRenderer();
        s.view->AddVtkProp(item);
        QVERIFY(renderer->GetViewProps()->IsItemPresent(item));
        QCOMPARE(bool(Flat(renderer)->IsItemPresent(item)), flat);
        s.view->RemoveVtkProp(item);
        QVERIFY(!renderer->GetViewProps()->IsItemPresent(item));
        QVERIFY(!Flat(renderer)->IsItemPresent(item));
    }

    // Clearing the highlights lets go of the picked actor, its handle and
    // the vertex mark, and of the project's highlight.
    void clearHighlights()
    {
        ViewMenuScene s;
        QelObject *cuboid = s.Insert(QEL_CUBOID, 0, 0);
        QelActor *actor = s.Show(cuboid);
        s.view->SetCurrentTool(QEL_TOOLS_SELECT);
        s.ClickOn(actor);
        QCOMPARE(ModelViewTestAccess::CurrentActor(*s.view), actor);
        QCOMPARE(actor->GetPicked(), 1);
        // A wireframe shows its highlight by its line width.
        QCOMPARE(actor->GetProperty()->GetLineWidth(), 3.0f);
        auto *marker = QelActor::New();
        ModelViewTestAccess::SetVertexHighlight(*s.view, marker);
        QSignalSpy highlighted(s.view.get(), &QelModelSpaceView::objectsHighlighted);
        s.view->ClearHighlighetedPrimitives();
        QVERIFY(!ModelViewTestAccess::CurrentActor(*s.view));
        QCOMPARE(actor->GetPicked(), 0);
        QVERIFY(!ModelViewTestAccess::VertexHighlight(*s.view));
        QVERIFY(!ModelViewTestAccess::VertexHighlighted(*s.view));
        QCOMPARE(actor->GetProperty()->GetLineWidth(), 1.0f);
        QCOMPARE(highlighted.count(), 1);
    }

    // Snapping off changes only the style's flag while no mark is shown,
    // and takes a shown mark and its label away.
    void snappingOff_data()
    {
        QTest::addColumn<bool>("marked");
        QTest::newRow("no mark shown") << false;
        QTest::newRow("a mark shown") << true;
    }
    void snappingOff()
    {
        QFETCH(bool, marked);
        ViewMenuScene s;
        QTemporaryDir dir;
        std::unique_ptr<QelDXFModel> drawing = s.LoadDrawing(dir.path());
        QVERIFY(drawing);
        s.view->OnSnappingToolClick(true);
        QVERIFY(s.Style()->snappingEnabled);
        if (marked) {
            int end[2];
            s.ToDisplay(5, -3, 0, end);
            s.Send(vtkCommand::MouseMoveEvent, end[0], end[1]);
            QVERIFY(ModelViewTestAccess::SnapMarker(*s.view));
            QVERIFY(ModelViewTestAccess::SnapLabel(*s.view));
        }
        const int props = s.view->GetCurrentRenderer()->GetViewProps()->GetNumberOfItems();
        s.view->OnSnappingToolClick(false);
        QVERIFY(!s.Style()->snappingEnabled);
        QVERIFY(!ModelViewTestAccess::SnapMarker(*s.view));
        QVERIFY(!ModelViewTestAccess::SnapLabel(*s.view));
        QCOMPARE(s.view->GetCurrentRenderer()->GetViewProps()->GetNumberOfItems(), props - (marked ? 2 : 0));
        s.HideDrawing(drawing.get());
    }

    // The plain accessors and the name the style shares.
    void accessors()
    {
        ViewMenuScene s;
        QelObject *cuboid = s.Insert(QEL_CUBOID, 0, 0);
        s.view->setSelectedObject(cuboid);
        QCOMPARE(s.view->getSelectedObject(), cuboid);
        QelActor *actor = s.Show(cuboid);
        s.view->setSingleTrimActor(actor);
        QCOMPARE(s.view->getSingleTrimActor(), actor);
        s.view->setModelspaceViewName(QStringLiteral("PreviewForBeamControl"));
        QCOMPARE(s.view->getModelspaceViewName(), QStringLiteral("PreviewForBeamControl"));
        QCOMPARE(s.Style()->getInteractorStyleName(), QStringLiteral("PreviewForBeamControl"));
        s.view->freeDrawClicked(true);
        QVERIFY(s.view->IsFreeDrawActive());
        s.view->freeDrawClicked(false);
        QVERIFY(!s.view->IsFreeDrawActive());
        s.view->SetCurrentTool(QEL_TOOLS_ROTATE);
        QCOMPARE(s.view->GetCurrentTool(), s.Style()->GetCurrentTool());
        QCOMPARE(s.view->GetCurrentTool(), QEL_TOOLS_ROTATE);
    }
};

KELD_VTK_WIDGET_TEST_MAIN(TestViewCommands)
#include "tst_view_commands.moc"
