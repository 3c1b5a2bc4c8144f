// The model view's right-click menu: its entries, in order and to the
// character, for each tool, selection and state (read from the menu as
// built); the checkable entries' states; the snapping entry offered once and
// only over a drawing the user can work on; the free-draw endings by point
// count; the alignment entries refused on a locked layer, and those and the
// editing entries reaching their commands; and the menu as
// the user meets it: popped up by a right click (also when empty), entries
// chosen by mouse and keyboard, released once it hides.
#include "ViewMenuScene.h"

#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelViewport.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kSubMenus = QStringLiteral("      Insert Primitives|      Tools|      Modifiers");

// QString::split turns an empty string into a list holding one empty string, so the guard is
// needed for an empty cell in a data table to mean no labels at all. "a|b" gives two labels, ""
// gives none.
QStringList Split(const QString &labels)
{
    return labels.isEmpty() ? QStringList() : labels.split(QLatin1Char('|'));
}

// The entries below the selection and snapping entries with at most one
// object selected, in order.
QStringList InsertEntries()
{
    return {QStringLiteral("      Insert Loudspeaker System"), QStringLiteral("      Insert Microphone")};
}
// The leading spaces belong to the labels and are compared with them: six in the menu itself, four
// in the sub-menus, none on the alignment entries. This block stays together whenever it appears,
// after the insert entries and any view point or centre line entry.
QStringList SubMenuBlock()
{
    return {QStringLiteral("      Insert Primitives"), QStringLiteral("      Insert Free Draw Geometry"),
            QStringLiteral("      Insert Multilevel Visual Aid"), QStringLiteral("      Tools"),
            QStringLiteral("      Modifiers")};
}
// These two entries also end the menu for two selected objects, where the insert entries and the
// sub-menus are gone. Only the report entries can follow them.
QStringList Tail()
{
    return {QStringLiteral("      Hide Layer Color"), QStringLiteral("      Set Max SPL")};
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot named before that suffix, which then runs once per row. Each test builds its own
// ViewMenuScene, so tools, selections and layers do not carry over through the scene; only the
// models are shared.
class TestViewContextMenu : public QObject
{
    Q_OBJECT
    SystemModels models;

private slots:
    // Runs once before the first test. If loading fails here, Qt Test skips the test functions, so
    // the tests that build systems never start on models that did not load.
    void initTestCase() { QVERIFY(models.Load()); }
    void cleanupTestCase() { ReleaseChainRegistry(); }

    // The first edge case of the menu as a whole: the order of every
    // group, the sub-menus' entries and an object name on every action.
    void selectToolOverDrawingsAndGeometry()
    {
        ViewMenuScene s;
        s.view->SetCurrentTool(QEL_TOOLS_SELECT);
        // The cuboid is there to be selectable but is not picked, so Select Object is expected
        // without Select Vertex. Of the two drawings, the first is hidden and the second shown,
        // neither locked, which is enough for one snapping entry.
        QVERIFY(s.Geometry(QEL_CUBOID, 0, 0));
        QVERIFY(s.DrawingLayer(false, false));
        QVERIFY(s.DrawingLayer(true, false));
        QelViewport saved(QEL_VIEW_TYPES_TOP_1, QStringLiteral("Saved"));
        // A saved view must not bring the Create View Point entry, which an unsaved one does in
        // entriesBySelection.
        saved.isUnsavedView = false;
        ModelViewTestAccess::SetViewport(*s.view, &saved);
        std::unique_ptr<QelCustomMenu> menu = s.Build();
        QVERIFY(menu);
        QCOMPARE(ViewMenuScene::Labels(menu.get()),
                 QStringList({QStringLiteral("      Select Object"), QStringLiteral("      Select Snapping Tool")})
                     + InsertEntries() + SubMenuBlock() + Tail());
        QCOMPARE(ViewMenuScene::Labels(ViewMenuScene::SubMenu(menu.get(), QStringLiteral("      Insert Primitives"))),
                 QStringList({"    Cuboid", "    Cylinder", "    Trapezoid", "    HalfOctagon", "    Rectangle",
                              "    Ellipse", "    FreeDraw"}));
        QCOMPARE(ViewMenuScene::Labels(ViewMenuScene::SubMenu(menu.get(), QStringLiteral("      Tools"))),
                 QStringList({"    Select", "    Scale", "    Rotate", "    Array", "    Pan", "    Align", "    Orbit",
                              "    Zoom In", "    Zoom Out", "    Zoom to Extents", "    Distance Tape Measure"}));
        QCOMPARE(ViewMenuScene::Labels(ViewMenuScene::SubMenu(menu.get(), QStringLiteral("      Modifiers"))),
                 QStringList({"    Extrude", "    Trim", "    Offset", "    Union", "    Intersect", "    Subtract"}));
        // Entries with text are gathered from the menu and its sub-menus alike; those without
        // text, such as separators, need no name.
        QSet<QString> names;
        const QList<QAction *> actions = menu->findChildren<QAction *>();
        for (const QAction *action : actions) {
            if (action->text().isEmpty())
                continue;
            QVERIFY2(!action->objectName().isEmpty(), qPrintable(action->text()));
            names.insert(action->objectName());
        }
        // A set keeps a repeated name once, so this proves the names unique as well as present: 11
        // entries in the menu, the three sub-menu titles among them, then 7 primitives, 11 tools
        // and 6 modifiers, 35 in all. Two entries sharing a name would give 34.
        QCOMPARE(names.size(), 11 + 7 + 11 + 6);
        QVERIFY(!menu->objectName().isEmpty());
        // The view was given the address of a local viewport. That local is destroyed before the
        // scene, which is declared earlier, so the pointer is taken back first.
        ModelViewTestAccess::SetViewport(*s.view, nullptr);
    }

    // What is selected decides the edit entry, Cut and Copy, the insert
    // entries and the report entries.
    void entriesBySelection_data()
    {
        QTest::addColumn<QString>("selection");
        // The value goes into applicationMode as it is: 2 is the public mode and 0 the development
        // mode in the rows below.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("expected");
        const QStringList objectTools = {QStringLiteral("      Select Object"), QStringLiteral("      Select Vertex")};
        // With two objects the menu shrinks to five entries: vertex selection, the insert entries
        // and the sub-menus all go, while Cut and Copy, which a single object does not get, come
        // in at the top.
        QTest::newRow("two objects: Cut and Copy, nothing inserted")
            << "two cuboids" << 2
            << QStringList({"      Cut", "      Copy", "      Select Object", "      Hide Layer Color",
                            "      Set Max SPL"});
        QTest::newRow("two objects with something copied: Paste too")
            << "two cuboids, copied" << 2
            << QStringList({"      Cut", "      Copy", "      Paste", "      Select Object", "      Hide Layer Color",
                            "      Set Max SPL"});
        QTest::newRow("a cuboid") << "cuboid" << 2
                                  << QStringList({"      Edit Geometry Properties"}) + objectTools + InsertEntries()
                                         + SubMenuBlock() + Tail();
        QTest::newRow("a microphone: no selection tools, no reports")
            << "microphone" << 0
            << QStringList({"      Edit Microphone Properties"}) + InsertEntries() + SubMenuBlock() + Tail();
        // The development mode is the one that offers the most reports, so their absence here
        // comes from the kind of array and not from the mode.
        QTest::newRow("a column array: no system report")
            << "column" << 0
            << QStringList({"      Edit Loudspeaker Properties"}) + InsertEntries()
                   + QStringList({"      Show Center Lines"}) + SubMenuBlock() + Tail();
        QTest::newRow("a flown array in the public mode: the report only")
            << "flown" << 2
            << QStringList({"      Edit Loudspeaker Properties"}) + InsertEntries()
                   + QStringList({"      Show Center Lines"}) + SubMenuBlock() + Tail()
                   + QStringList({"      Loudspeaker System Report"});
        QTest::newRow("a flown array in the development mode: both reports")
            << "flown" << 0
            << QStringList({"      Edit Loudspeaker Properties"}) + InsertEntries()
                   + QStringList({"      Show Center Lines"}) + SubMenuBlock() + Tail()
                   + QStringList({"      Loudspeaker System Report", "      Loudspeaker Rigging Report"});
        // Same mode as the flown row above, so the ground stacking alone accounts for the missing
        // rigging report.
        QTest::newRow("a ground stack in the development mode: no rigging report")
            << "ground" << 0
            << QStringList({"      Edit Loudspeaker Properties"}) + InsertEntries()
                   + QStringList({"      Show Center Lines"}) + SubMenuBlock() + Tail()
                   + QStringList({"      Loudspeaker System Report"});
        // The only row that gives the view a viewport. Create View Point comes from the unsaved
        // view, and the centre line entry reads Hide because the lines are already visible; the
        // system rows expect Show in the same place.
        QTest::newRow("nothing selected, centre lines shown, an unsaved view")
            << "nothing, lines shown, unsaved" << 2
            << QStringList({"      Select Object"}) + InsertEntries()
                   + QStringList({"      Create View Point", "      Hide Center Lines"}) + SubMenuBlock() + Tail();
    }
    void entriesBySelection()
    {
        QFETCH(QString, selection);
        QFETCH(int, mode);
        QFETCH(QStringList, expected);
        ViewMenuScene s;
        s.view->SetCurrentTool(QEL_TOOLS_SELECT);
        s.P()->projectSettings->applicationMode = mode;
        // Declared outside the branch that uses it because the view keeps its address until the
        // end of the test.
        QelViewport unsaved(QEL_VIEW_TYPES_TOP_1, QStringLiteral("Unsaved View 1"));
        unsaved.isUnsavedView = true;
        // Two rows share this prefix and differ only in the "copied" ending, which decides whether
        // the clipboard is filled before the menu is built.
        if (selection.startsWith(QLatin1String("two cuboids"))) {
            QelObject *a = s.Geometry(QEL_CUBOID, 0, 0);
            QelObject *b = s.Geometry(QEL_CUBOID, 4, 0);
            QVERIFY(a && b);
            s.Pick({a, b});
            if (selection.endsWith(QLatin1String("copied"))) {
                s.P()->CopySelectedObjects();
                QVERIFY(!s.P()->IsCopiedItemsEmpty());
            }
        } else if (selection == QLatin1String("cuboid")) {
            QelObject *a = s.Geometry(QEL_CUBOID, 0, 0);
            QVERIFY(a);
            s.Pick({a});
        } else if (selection == QLatin1String("microphone")) {
            // With a geometry object in the scene, the missing selection entries must come from
            // the microphone being selected and not from having nothing to select.
            QVERIFY(s.Geometry(QEL_CUBOID, 5, 5));
            QelSystemObject *mic = s.Microphone(QStringLiteral("Microphone 1"));
            QVERIFY(mic);
            s.Pick({mic});
        } else if (selection.startsWith(QLatin1String("nothing"))) {
            QVERIFY(s.Geometry(QEL_CUBOID, 0, 0));
            // A system has to be in the scene here although none is selected, as this row expects
            // a centre line entry.
            QVERIFY(s.System(models, SystemKind::Single, QStringLiteral("Main")));
            s.P()->projectSettings->centreLinesVisible = true;
            ModelViewTestAccess::SetViewport(*s.view, &unsaved);
        } else {
            // The remaining rows name a system kind. Flown is the fallback, so a new selection
            // word that no branch above knows would silently be tested as a flown array.
            const SystemKind kind = selection == QLatin1String("column") ? SystemKind::Column
                                    : selection == QLatin1String("ground") ? SystemKind::GroundStacked
                                                                           : SystemKind::Flown;
            QelSystemObject *system = s.System(models, kind, QStringLiteral("Main"));
            QVERIFY(system);
            s.Pick({system});
        }
        std::unique_ptr<QelCustomMenu> menu = s.Build();
        QVERIFY(menu);
        // The whole list is compared, so an extra, missing or misplaced entry fails the row, not
        // just a wrong label.
        QCOMPARE(ViewMenuScene::Labels(menu.get()), expected);
        ModelViewTestAccess::SetViewport(*s.view, nullptr);
    }

    // The selection entries need something to select (a geometry object)
    // and a selection context; a lone system or microphone has no vertices.
    void selectionEntries_data()
    {
        // Tools travel through the table as int because an enum would first have to be registered
        // with Qt's meta-type system. The label columns hold lists joined with "|", which Split
        // takes apart.
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("selectionTool");
        QTest::addColumn<bool>("geometry");
        QTest::addColumn<bool>("pickCuboid");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("checked");
        QTest::newRow("vertex tool, the cuboid picked, vertex selection on")
            << int(QEL_TOOLS_SELECT_VERTEX) << int(QEL_TOOLS_SELECT_VERTEX) << true << true
            << "      Select Object|      Select Vertex"
            << "      Select Vertex";
        QTest::newRow("select tool, nothing picked")
            << int(QEL_TOOLS_SELECT) << int(QEL_TOOLS_SELECT) << true << false << "      Select Object"
            << "      Select Object";
        // The current tool is vertex selection, yet neither entry is expected: without a geometry
        // object the tool alone does not bring them.
        QTest::newRow("no geometry object: no selection entries")
            << int(QEL_TOOLS_SELECT_VERTEX) << int(QEL_TOOLS_SELECT) << false << false << "" << "";
    }
    void selectionEntries()
    {
        QFETCH(int, tool);
        QFETCH(int, selectionTool);
        QFETCH(bool, geometry);
        QFETCH(bool, pickCuboid);
        QFETCH(QString, expected);
        QFETCH(QString, checked);
        ViewMenuScene s;
        // Picking needs the geometry, so a row with pickCuboid set must have geometry set too;
        // otherwise a null object would be picked.
        QelObject *cuboid = geometry ? s.Geometry(QEL_CUBOID, 0, 0) : nullptr;
        if (pickCuboid)
            s.Pick({cuboid});
        // Both values are set on the style itself, so a row can hold a current tool that differs
        // from the selection tool, as the last one does.
        s.Style()->SetCurrentSelectionTool(QelTools(selectionTool));
        s.Style()->currentTool = QelTools(tool);
        std::unique_ptr<QelCustomMenu> menu = s.Build();
        QVERIFY(menu);
        QStringList selectionLabels;
        QStringList checkedLabels;
        for (const QAction *action : menu->actions()) {
            // The prefixes stop after one letter so that they match Select Object and Select
            // Vertex but leave out Select Snapping Tool, which starts the same way and is
            // checkable too.
            if (!action->text().startsWith(QLatin1String("      Select O"))
                && !action->text().startsWith(QLatin1String("      Select V")))
                continue;
            QVERIFY(action->isCheckable());
            selectionLabels << action->text();
            if (action->isChecked())
                checkedLabels << action->text();
        }
        QCOMPARE(selectionLabels, Split(expected));
        // Comparing the list of checked labels shows that the expected entry is checked and also
        // that the other one is not.
        QCOMPARE(checkedLabels, Split(checked));
    }

    // Choosing a selection entry switches the style and the view; the
    // entry's state was the one at building and does not follow.
    void selectionEntriesSwitchTheTool()
    {
        ViewMenuScene s;
        QelObject *cuboid = s.Geometry(QEL_CUBOID, 0, 0);
        s.Pick({cuboid});
        s.view->SetCurrentTool(QEL_TOOLS_SELECT);
        std::unique_ptr<QelCustomMenu> menu = s.Build();
        // Entries are looked up by object name, which stays the same if the visible label is
        // reworded.
        QAction *vertex = ViewMenuScene::Entry(menu.get(), QStringLiteral("UpdateSetSelectVertex"));
        QAction *object = ViewMenuScene::Entry(menu.get(), QStringLiteral("UpdateSelectTool"));
        QVERIFY(vertex && object);
        QVERIFY(object->isChecked());
        QVERIFY(!vertex->isChecked());
        vertex->trigger();
        QCOMPARE(s.Style()->currentSelectionTool, QEL_TOOLS_SELECT_VERTEX);
        QCOMPARE(s.view->GetCurrentTool(), QEL_TOOLS_SELECT_VERTEX);
        // Still checked after the switch to vertex selection, so the two entries do not exclude
        // each other. A menu kept open or reused would show an outdated state; a new one has to be
        // built to see the current tool.
        QVERIFY(object->isChecked());
        // The entry is still checked, so triggering it unchecks it, and the tool must become
        // Select all the same. The command therefore cannot depend on the check state it is
        // handed.
        object->trigger();
        QCOMPARE(s.Style()->currentSelectionTool, QEL_TOOLS_SELECT);
        QCOMPARE(s.view->GetCurrentTool(), QEL_TOOLS_SELECT);
    }

    // Snapping is offered once, and only over a drawing that is shown and
    // not locked, whatever its kind; the entry carries the style's flag.
    void snappingEntry_data()
    {
        // Each word stands for one drawing layer, created in order: "hidden", "locked" and "skp"
        // have their meaning in the test below, and another word gives a shown, unlocked DXF
        // drawing.
        QTest::addColumn<QString>("layers");
        QTest::addColumn<bool>("snapping");
        QTest::addColumn<int>("entries");
        QTest::newRow("two shown drawings: one entry") << "shown,shown" << false << 1;
        QTest::newRow("a hidden drawing only") << "hidden" << false << 0;
        QTest::newRow("a locked drawing only") << "locked" << false << 0;
        // The locked layer comes first, so the search for a usable drawing must go on past one
        // that does not qualify.
        QTest::newRow("a locked, then a shown SketchUp model, snapping on") << "locked,skp" << true << 1;
        QTest::newRow("no drawing") << "" << false << 0;
    }
    void snappingEntry()
    {
        QFETCH(QString, layers);
        QFETCH(bool, snapping);
        QFETCH(int, entries);
        ViewMenuScene s;
        // The commas become "|" in the fetched local copy, so that Split can be used. For the row
        // without drawings it yields no words and the loop does not run; a plain split would yield
        // one empty word, which would create a shown drawing and with it a snapping entry.
        for (const QString &layer : Split(layers.replace(QLatin1Char(','), QLatin1Char('|'))))
            QVERIFY(s.DrawingLayer(layer != QLatin1String("hidden"), layer == QLatin1String("locked"),
                                   layer == QLatin1String("skp") ? QEL_SKP_MODEL : QEL_DXF_MODEL));
        s.view->SetCurrentTool(QEL_TOOLS_SELECT);
        s.Style()->snappingEnabled = snapping;
        std::unique_ptr<QelCustomMenu> menu = s.Build();
        QVERIFY(menu);
        // Counted rather than looked up, because two shown drawings must not bring the entry
        // twice.
        QCOMPARE(ViewMenuScene::Labels(menu.get()).count(QStringLiteral("      Select Snapping Tool")), entries);
        if (!entries)
            return;
        QAction *entry = ViewMenuScene::Entry(menu.get(), QStringLiteral("OnSnappingToolClick"));
        QVERIFY(entry && entry->isCheckable());
        QCOMPARE(entry->isChecked(), snapping);
        entry->trigger();
        // Triggering flips the flag from where it started: off becomes on in the first row, on
        // becomes off in the SketchUp row.
        QCOMPARE(s.Style()->snappingEnabled, !snapping);
    }

    // A free drawing in progress offers its endings by the number of its
    // points, the vertex under the pointer included; on a drawing layer none.
    void freeDrawEntries_data()
    {
        // Counts the starting point but not the floating vertex. With 2 the drawing has three
        // points and can only be ended; with 3 it has four, and Close Geometry comes first.
        QTest::addColumn<int>("placed");
        QTest::addColumn<bool>("onDrawingLayer");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two placed and the floating vertex: three points") << 2 << false << "      End Drawing";
        QTest::newRow("three placed and the floating vertex: four points")
            << 3 << false << "      Close Geometry|      End Drawing";
        QTest::newRow("on a drawing layer") << 3 << true << "";
    }
    void freeDrawEntries()
    {
        QFETCH(int, placed);
        QFETCH(bool, onDrawingLayer);
        QFETCH(QString, expected);
        ViewMenuScene s;
        double x = 0.0, y = 0.0, z = 0.0;
        s.view->AddPrimitive(x, y, z, QEL_FREE_DRAW, false);
        s.view->AddPointToFreeDraw(0.0, 0.0, 0.0, QEL_FREE_DRAW_OPERATIONS_START);
        // The start operation has already placed the first point, so the loop begins at 1. For
        // three placed points they are (0, 0), (2, 1) and (4, 1), and the move below adds the
        // floating vertex at (1, 5).
        for (int i = 1; i < placed; ++i)
            s.view->AddPointToFreeDraw(2.0 * i, 1.0, 0.0, QEL_FREE_DRAW_OPERATIONS_ADD_POINT);
        s.view->AddPointToFreeDraw(1.0, 5.0, 0.0, QEL_FREE_DRAW_OPERATIONS_MOVE);
        QelFreeDraw *drawing = s.P()->getCurFreeDrawObject();
        QVERIFY(drawing);
        // Guards the premise of the rows: if the move did not add a vertex, the menu would be
        // tested for the wrong number of points.
        QCOMPARE(int(drawing->GetVTKPoints()->GetNumberOfPoints()), placed + 1);
        // The layer changes only after the drawing was made, so the points are the same as in the
        // row before and the current layer alone removes the endings.
        if (onDrawingLayer)
            s.P()->layerManager->SetCurrentLayer(s.DrawingLayer(true, false));
        s.Style()->currentTool = QEL_TOOLS_FREE_DRAW_ACTIVE;
        bool atOnce = false;
        std::unique_ptr<QelCustomMenu> menu = s.Build(true, &atOnce);
        QVERIFY(menu);
        // The request to show at once is reported back even when the menu has no entries, as on a
        // drawing layer.
        QVERIFY(atOnce);
        QCOMPARE(ViewMenuScene::Labels(menu.get()), Split(expected));
    }

    // The alignment entries answer a pick of an object on a layer that is
    // not locked; a right click (a request that shows) builds none.
    void alignmentEntries_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("showNow");
        QTest::addColumn<bool>("offered");
        QTest::newRow("a pick") << false << false << true;
        QTest::newRow("a pick on a locked layer") << true << false << false;
        QTest::newRow("a right click") << false << true << false;
    }
    void alignmentEntries()
    {
        QFETCH(bool, locked);
        QFETCH(bool, showNow);
        QFETCH(bool, offered);
        ViewMenuScene s;
        QelObject *cuboid = s.Geometry(QEL_CUBOID, 0, 0);
        QelActor *actor = s.Show(cuboid);
        // Stands in for a pick: the menu is built from the view's current actor, so no mouse event
        // is needed here. pickPopsUpTheAlignmentMenu goes the whole way with a click.
        ModelViewTestAccess::SetCurrentActor(*s.view, actor);
        s.Current()->SetLockLayer(locked);
        s.view->SetCurrentTool(QEL_TOOLS_ALIGN);
        bool atOnce = false;
        std::unique_ptr<QelCustomMenu> menu = s.Build(showNow, &atOnce);
        QVERIFY(menu);
        QCOMPARE(ViewMenuScene::Labels(menu.get()),
                 offered ? QStringList({"Align on X", "Align on Y", "Align on Z"}) : QStringList());
        // Here the flag follows the entries: a pick that offers them asks for the menu at once,
        // while the empty menu of the align tool does not, not even for a right click.
        QCOMPARE(atOnce, offered);
        ModelViewTestAccess::SetCurrentActor(*s.view, nullptr);
    }

    // Tools without a menu, and no project, build nothing.
    void noMenu_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<bool>("project");
        QTest::newRow("move tool") << int(QEL_TOOLS_MOVE) << true;
        QTest::newRow("pan tool") << int(QEL_TOOLS_PAN) << true;
        QTest::newRow("cuboid tool") << int(QEL_TOOLS_CUBOID) << true;
        QTest::newRow("no active project") << int(QEL_TOOLS_SELECT) << false;
    }
    void noMenu()
    {
        QFETCH(int, tool);
        QFETCH(bool, project);
        ViewMenuScene s;
        s.Style()->currentTool = QelTools(tool);
        // Done after the scene is complete, so that only the active project is missing when the
        // menu is requested.
        if (!project)
            QelProjectManager::DeleteInstance();
        QVERIFY(!s.Build());
        // The same state is tried through the mouse path as well, which must cope with getting no
        // menu to show.
        s.view->MouseEvent(true);
        QVERIFY(!ViewMenuScene::Shown());
    }

    // A right click pops the menu up at once (even an empty one, with the
    // mirror and align tools); it goes when it hides.
    void rightClickShowsTheMenu_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("entries");
        // Two insert entries, the five of SubMenuBlock and the two of Tail. The scene has no
        // geometry, drawing or system, so no selection, snapping or centre line entry is added.
        QTest::newRow("select tool") << int(QEL_TOOLS_SELECT) << 2 + 5 + 2;
        QTest::newRow("mirror tool: empty") << int(QEL_TOOLS_MIRROR) << 0;
        QTest::newRow("align tool: empty") << int(QEL_TOOLS_ALIGN) << 0;
    }
    void rightClickShowsTheMenu()
    {
        QFETCH(int, tool);
        QFETCH(int, entries);
        ViewMenuScene s;
        s.view->SetCurrentTool(QelTools(tool));
        // The menu is deleted once it hides, and a QPointer then becomes null by itself, which is
        // what the last check waits for. A plain pointer would dangle.
        QPointer<QelCustomMenu> menu = s.RightClickAt(1, 1);
        QVERIFY(menu);
        QVERIFY(menu->isVisible());
        QCOMPARE(menu->actions().size(), entries);
        QCOMPARE(menu->parentWidget(), s.view.get());
        int p[2];
        s.ToDisplay(1, 1, 0, p);
        // The menu opens on the press, so the release of that same click arrives while it is up
        // and must neither choose an entry nor close it.
        s.Send(vtkCommand::RightButtonReleaseEvent, p[0], p[1]);
        QVERIFY(menu->isVisible());
        if (tool == QEL_TOOLS_SELECT) {
            // Someone has to look at it once.
            const QString folder = qEnvironmentVariable("KELD_SCREENSHOT_DIR");
            // The picture is written only when the environment variable names a folder, so an
            // ordinary run leaves no file behind.
            if (!folder.isEmpty())
                menu->grab().save(folder + QStringLiteral("/view_context_menu.png"));
        }
        QTest::keyClick(menu.data(), Qt::Key_Escape);
        // The deletion may come only when events are processed, so the check is repeated while the
        // event loop runs instead of being made once.
        QTRY_VERIFY(!menu);
    }

    // Entries chosen as a user chooses them: a click on one, the keyboard
    // for another; the menu goes afterwards.
    void chosenEntryRunsItsCommand()
    {
        ViewMenuScene s;
        QelObject *cuboid = s.Geometry(QEL_CUBOID, 0, 0);
        s.Pick({cuboid});
        s.view->SetCurrentTool(QEL_TOOLS_SELECT);
        QSignalSpy edit(s.view.get(), &QelModelSpaceView::EditPrimitiveSignal);
        QSignalSpy maxSpl(s.view.get(), &QelModelSpaceView::ShowMaxSPLSignal);
        s.view->MouseEvent(true);
        QPointer<QelCustomMenu> menu = ViewMenuScene::Shown();
        QVERIFY(menu);
        // The right button neither chooses nor closes.
        QVERIFY(ViewMenuScene::Choose(menu, QStringLiteral("OnShowMaxSPLContextMenuClick"), Qt::RightButton));
        // The pointer is tested before it is used, as it would be null if the right button had
        // closed the menu.
        QVERIFY(menu && menu->isVisible());
        QCOMPARE(maxSpl.count(), 0);
        QVERIFY(ViewMenuScene::Choose(menu, QStringLiteral("OnShowMaxSPLContextMenuClick")));
        QCOMPARE(maxSpl.count(), 1);
        // The first menu has to be gone before the second is requested, or Shown might still find
        // the old one.
        QTRY_VERIFY(!menu);
        QCOMPARE(edit.count(), 0);

        s.view->MouseEvent(true);
        menu = ViewMenuScene::Shown();
        QVERIFY(menu);
        // The first entry is the edit entry.
        QTest::keyClick(menu.data(), Qt::Key_Down);
        // With nothing highlighted at first, Down moves to the first entry and Return chooses it.
        // The signal is counted without waiting, so the command has to run during the key press.
        QTest::keyClick(menu.data(), Qt::Key_Return);
        QCOMPARE(edit.count(), 1);
        QTRY_VERIFY(!menu);
    }

    // The editing entries run the view's editing commands: a copy fills
    // the clipboard and brings Paste, which places copies around the
    // right-click point; a cut takes the selection away.
    void editingEntriesReachTheirCommands()
    {
        ViewMenuScene s;
        QelObject *a = s.Geometry(QEL_CUBOID, 0, 0);
        QelObject *b = s.Geometry(QEL_CUBOID, 4, 0);
        s.Pick({a, b});
        s.view->SetCurrentTool(QEL_TOOLS_SELECT);
        std::unique_ptr<QelCustomMenu> menu = s.Build();
        // Nothing has been copied yet, so Paste must be absent; after the copy it is found in the
        // next menu, since entries are settled when a menu is built.
        QVERIFY(!ViewMenuScene::Entry(menu.get(), QStringLiteral("PasteOperation")));
        ViewMenuScene::Entry(menu.get(), QStringLiteral("CopyOperation"))->trigger();
        QVERIFY(!s.P()->IsCopiedItemsEmpty());
        const size_t count = s.Objects().size();
        QPointer<QelCustomMenu> shown = s.RightClickAt(20, 20);
        QVERIFY(ViewMenuScene::Choose(shown, QStringLiteral("PasteOperation")));
        QTRY_VERIFY(!shown);
        // Both copied objects are placed, not only the first, and the originals stay.
        QCOMPARE(s.Objects().size(), count + 2);
        // The originals are picked again so that the cut works on a known pair, whatever the paste
        // left selected. Removing two brings the number back to what it was before the paste.
        // Neither pointer is used after that.
        s.Pick({a, b});
        menu = s.Build();
        ViewMenuScene::Entry(menu.get(), QStringLiteral("CutOperation"))->trigger();
        QCOMPARE(s.Objects().size(), count);
    }

    // Choosing an axis lines the selection up with the picked object on
    // that axis only.
    void alignmentEntryAligns()
    {
        ViewMenuScene s;
        QelObject *reference = s.Geometry(QEL_CUBOID, 0, 0);
        QelObject *other = s.Geometry(QEL_CUBOID, 6, 4);
        QelActor *actor = s.Show(reference);
        s.Show(other);
        // Both have to be selected: the clicked object as well, because a pick outside the
        // selection pops up no menu.
        s.Pick({reference, other});
        s.view->SetCurrentTool(QEL_TOOLS_ALIGN);
        QSignalSpy escape(s.view.get(), &QelModelSpaceView::escKeyPress);
        s.ClickOn(actor);
        QPointer<QelCustomMenu> menu = ViewMenuScene::Shown();
        QVERIFY(menu);
        QVERIFY(ViewMenuScene::Choose(menu, QStringLiteral("AlignOnYAxis")));
        QTRY_VERIFY(!menu);
        // Carrying out the alignment emits escKeyPress exactly once.
        QCOMPARE(escape.count(), 1);
        QCOMPARE(other->GetPrimitiveProperties()->getY(), reference->GetPrimitiveProperties()->getY());
        // The object started at (6, 4) and the reference at (0, 0). After Align on Y its y is that
        // of the reference and its x is still 6; aligning on the wrong axis would fail both
        // comparisons.
        QCOMPARE(other->GetPrimitiveProperties()->getX(), 6.0f);
        ModelViewTestAccess::SetCurrentActor(*s.view, nullptr);
    }

    // A pick with the align tool of a selected object pops the alignment
    // menu up by itself; one with the mirror tool shows nothing.
    void pickPopsUpTheAlignmentMenu_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<bool>("selected");
        // A negative number means that no menu may appear at all. It differs from the 0 in
        // rightClickShowsTheMenu_data, where an empty menu does show.
        QTest::addColumn<int>("entries");
        QTest::newRow("align, the object selected") << int(QEL_TOOLS_ALIGN) << true << 3;
        QTest::newRow("align, the object not selected") << int(QEL_TOOLS_ALIGN) << false << -1;
        QTest::newRow("mirror") << int(QEL_TOOLS_MIRROR) << true << -1;
    }
    void pickPopsUpTheAlignmentMenu()
    {
        QFETCH(int, tool);
        QFETCH(bool, selected);
        QFETCH(int, entries);
        ViewMenuScene s;
        QelObject *cuboid = s.Geometry(QEL_CUBOID, 0, 0);
        QelActor *actor = s.Show(cuboid);
        if (selected)
            s.Pick({cuboid});
        s.view->SetCurrentTool(QelTools(tool));
        s.ClickOn(actor);
        // Checked in every row, so that a missing menu cannot be put down to a click that missed
        // the object.
        QCOMPARE(ModelViewTestAccess::CurrentActor(*s.view), actor);
        QPointer<QelCustomMenu> menu = ViewMenuScene::Shown();
        if (entries < 0) {
            QVERIFY(!menu);
            return;
        }
        QVERIFY(menu);
        QCOMPARE(ViewMenuScene::Labels(menu), QStringList({"Align on X", "Align on Y", "Align on Z"}));
        menu->close();
        QTRY_VERIFY(!menu);
        ModelViewTestAccess::SetCurrentActor(*s.view, nullptr);
    }
};

KELD_VTK_WIDGET_TEST_MAIN(TestViewContextMenu)
#include "tst_view_context_menu.moc"
