/*
 * Runs the window's Group, Explode, K-Microphone and visual aid commands and checks their
 * messages, undo steps, tables and object registers. A case usually names a scenario, Scenario()
 * makes its objects, Pick() selects them, and the case then triggers the action or emits the
 * view's signal. Messages collect in f->shown, and ShownTexts() turns them into strings that are
 * compared as a complete list. Window and layers last for the whole program, with init() locking
 * one layer and cleanup() unlocking it to delete venue objects. Systems and microphones survive
 * from case to case, so counts are compared with values read inside the same case.
 */
#include "tests/MainWindow/InventoryWindow.h"

#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelHomePageModifiers.h"
#include "Panels/QelAdvancedProperties.h"
#include "Undo/QelAction.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"
#include "Undo/QelActionTypes.h"
#include "ui_QelHomePageSideBarWidget.h"

#include <QAction>
#include <QTableWidget>

#include <functional>

namespace {

QelModelSpaceView *FirstViewMainWindowGrouping()
{
    // The cases read the current tool from this view and emit its group and ungroup signals.
    return InventoryWindow::Canvases()->GetCanvas(QEL_CANVAS_POSITION_FIRST);
}

} // namespace

// Group, Explode and Create K-Microphone seen from the main window: each
// status of the project's rules with the message the user reads, what a
// grouping brings forward, the one ungroup step of Explode, the
// K-Microphones' names and rows, and the multilevel visual aid's group
// taking the aid's name through the geometry table's rename.
class TestMainWindowGrouping : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;
    // An unlocked layer beside the first one, for selections that span two layers.
    QelLayer *second = nullptr;
    // Locked from init() to cleanup(), so a case body always finds it locked.
    QelLayer *locked = nullptr;
    // Never reset, because systems and microphones outlive their case and a restarted count would
    // repeat their names.
    int objectCount = 0;

    QelHomePage *window() const { return f->window.get(); }
    QelProject *project() const { return f->project; }
    QelActionHistory *History() const { return project()->getActionExe()->GetActionHistory(); }
    QTableWidget *Geometry() const { return window()->ui->GeometryTable; }

    // One counter serves all stems: on a fresh count, "cuboid and system" gives "Cuboid 1" and
    // "System 2". A number therefore identifies an object, not its place among its kind.
    QString NextName(const QString &stem) { return stem + QString::number(++objectCount); }
    QelObject *Cuboid(QelLayer *layer = nullptr)
    {
        return f->Venue(QEL_CUBOID, NextName(QStringLiteral("Cuboid ")), layer);
    }
    QelObject *System(SystemKind kind, QelLayer *layer = nullptr)
    {
        return f->System(NextName(QStringLiteral("System ")), kind, layer, 2.0 * objectCount);
    }
    QelObject *Microphone(QelLayer *layer = nullptr)
    {
        return f->Microphone(NextName(QStringLiteral("Mic ")), layer, 2.0 * objectCount);
    }
    // The selection becomes exactly these objects, in this order, as a
    // user's Control-clicks leave it.
    void Pick(const QList<QelObject *> &objects)
    {
        // The list is emptied first, or picks of an earlier step would join the new ones. Adding
        // one by one keeps the caller's order, which scenarios such as "group first, other layer"
        // depend on. Highlighting follows once the list is complete.
        project()->setPickedIdList({});
        for (QelObject *object : objects)
            project()->AddToPickedList(object->GetObjectGUID(), false);
        project()->HighLightActors(true);
    }
    QStringList ShownTexts() const
    {
        // Title and text are joined as in "WARNING|Nested grouping is not supported", in the order
        // the messages were shown. Comparing the whole list also catches a second message that
        // should not be there.
        QStringList texts;
        for (const QelShownMessage &message : f->shown)
            texts << message.title + QLatin1Char('|') + message.text;
        return texts;
    }
    // The objects of every layer, groups included.
    QList<QelObject *> AllObjects() const
    {
        // The result is a separate list of pointers, so a caller may delete objects while walking
        // it. It covers just the fixture's three layers; objects on any further layer would escape
        // both the counts and cleanup().
        QList<QelObject *> all;
        for (QelLayer *layer : {f->FirstLayer(), second, locked}) {
            for (QelObject *object : layer->GetObjectList())
                all << object;
        }
        return all;
    }
    // The selection's scenarios by name; the objects are made on demand.
    QList<QelObject *> Scenario(const QString &name)
    {
        // Every call makes new objects, so a case calls this once and keeps the list if it needs
        // the members later. Braced lists are evaluated from left to right, so objects are created
        // and picked in the order written. An unknown name falls through to the empty list at the
        // end.
        if (name == QLatin1String("cuboid and system"))
            return {Cuboid(), System(SystemKind::Flown)};
        if (name == QLatin1String("system and microphone"))
            return {System(SystemKind::Flown), Microphone()};
        if (name == QLatin1String("microphone and system"))
            return {Microphone(), System(SystemKind::Flown)};
        if (name == QLatin1String("group first, other layer")) {
            // The selection breaks two rules at once, a group inside a group and two layers, so
            // the message tells which rule is examined first.
            QelObject *group = f->Group({Cuboid(), Cuboid()}, NextName(QStringLiteral("Group ")));
            return {group, Cuboid(second)};
        }
        if (name == QLatin1String("one on a locked layer"))
            return {Cuboid(), Cuboid(locked)};
        if (name == QLatin1String("column array and cuboid"))
            return {Cuboid(), System(SystemKind::Column)};
        if (name == QLatin1String("two layers"))
            return {Cuboid(), Cuboid(second)};
        if (name == QLatin1String("closed bent drawing")) {
            auto *drawing = static_cast<QelFreeDraw *>(QelObjectFactory::CreateObject(QEL_FREE_DRAW, false));
            // Read as x, y, z triples, these are four points. Three of them lie at z = 0 and (1,
            // 1, 1) does not, so no single plane holds them all.
            drawing->AddPoints({0, 0, 0, 1, 0, 0, 1, 1, 1, 0, 1, 0}, true);
            return {Cuboid(), f->Place(drawing, NextName(QStringLiteral("Free draw ")))};
        }
        if (name == QLatin1String("one cuboid"))
            return {Cuboid()};
        if (name == QLatin1String("two cuboids"))
            return {Cuboid(), Cuboid()};
        // The two systems are of different kinds on purpose: flown and point source must still go
        // into one group.
        if (name == QLatin1String("two systems"))
            return {System(SystemKind::Flown), System(SystemKind::PointSource)};
        if (name == QLatin1String("two microphones"))
            return {Microphone(), Microphone()};
        if (name == QLatin1String("microphones on two layers"))
            return {Microphone(), Microphone(second)};
        if (name == QLatin1String("one microphone"))
            return {Microphone()};
        if (name == QLatin1String("microphone and a locked one"))
            return {Microphone(), Microphone(locked)};
        if (name == QLatin1String("three microphones"))
            return {Microphone(), Microphone(), Microphone()};
        return {};
    }

private slots:
    void initTestCase()
    {
        f.reset(new InventoryWindow);
        // Both layers are made once and shared by all cases; the check below stops the run early
        // if either is missing.
        second = f->NewLayer();
        locked = f->NewLayer();
        QVERIFY(second && locked);
        // The first layer is set current explicitly, whichever layer the two additions left
        // current.
        project()->layerManager->SetCurrentLayer(f->FirstLayer());
    }

    void init()
    {
        // Each case starts in the model views, as a user who picks objects
        // there: a group shown before brought the Object Settings page
        // forward, which locks the side bar's tools while it is in front.
        window()->centralTabs->raiseTab(window()->modelViewPage);
        // Confirms that the model views, tab 0, really are in front; otherwise the tool button
        // clicks in the cases could go unanswered.
        QCOMPARE(window()->centralTabs->getCentralTabInFocus(), 0);
        // Objects of a locked layer cannot be deleted; it is locked per case.
        locked->SetLockLayer(true);
        // Both calls are undone as a pair in cleanup(). The lock is set before the case body runs,
        // so scenario objects for this layer are added while it is already locked.
        locked->Lock(true);
    }

    // Venue objects and their groups go, as the fixture's delete does;
    // loudspeaker systems and microphones stay (their registers are the
    // window's delete command's, not this test's), and every case picks
    // the objects it makes.
    void cleanup()
    {
        // The selection is emptied before anything is deleted, so it holds no ids of objects that
        // are gone.
        project()->setPickedIdList({});
        project()->HighLightActors(false);
        locked->SetLockLayer(false);
        locked->Lock(false);
        // Groups go first, in a pass of their own. The second pass asks for a fresh list, since
        // the first one may name objects that no longer stand in the layers.
        for (QelObject *object : AllObjects()) {
            if (object->GetPrimitiveType() == QEL_GROUPED_OBJECT)
                f->Delete(object);
        }
        for (QelObject *object : AllObjects()) {
            // The two system kinds are passed over, so system groups made by a case stay as well
            // and later cases have to count relative to them.
            if (object->GetPrimitiveType() != QEL_SYSTEM_OBJECT && object->GetPrimitiveType() != QEL_GROUPED_SYSTEM_OBJECT)
                f->Delete(object);
        }
        // Cases compare the complete message list, so a message left here would fail the next one.
        f->shown.clear();
    }

    void cleanupTestCase() { f.reset(); }

    void groupRefusals_data()
    {
        // The message column holds title and text in the form ShownTexts() produces.
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("message");
        QTest::newRow("venue and system")
            << "cuboid and system" << "WARNING|Cannot create Grouped Object. Selected objects must be of same type.";
        QTest::newRow("system and microphone")
            << "system and microphone" << "WARNING|Cannot create Grouped Object. Selected objects must be of same type.";
        // The group is examined first, before the other object's layer.
        QTest::newRow("nested") << "group first, other layer" << "WARNING|Nested grouping is not supported";
        // The complaint is about the number, not the lock: two objects are picked, but the one on
        // the locked layer does not count, which leaves one.
        QTest::newRow("locked member") << "one on a locked layer" << "WARNING|Select at least two objects for grouping";
        // The selection also mixes a venue object with a system, yet the answer is not the
        // same-type message of the first row. The column array rule therefore has to be decided
        // before the type rule.
        QTest::newRow("column array") << "column array and cuboid" << "WARNING|Cannot group KOL loudspeaker system";
        QTest::newRow("two layers")
            << "two layers" << "WARNING|Grouping can only be performed on objects in the same layer";
        QTest::newRow("closed bent drawing")
            << "closed bent drawing" << "WARNING|Non-planar free draw primitive is not fully supported";
        QTest::newRow("one object") << "one cuboid" << "WARNING|Select at least two objects for grouping";
    }

    // A refusal is its message and nothing else: no group, the selection
    // and Explode as they were.
    void groupRefusals()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, message);
        const QList<QelObject *> objects = Scenario(scenario);
        // Catches a misspelled scenario, which yields an empty list, and an object the fixture
        // could not make. Either would otherwise show up as a puzzling wrong message.
        QVERIFY(!objects.isEmpty() && !objects.contains(nullptr));
        Pick(objects);
        // Taken after the scenario's objects exist, so only what the command adds or removes can
        // change the size.
        const QList<QelObject *> before = AllObjects();
        const QList<QString> picked = project()->getPickedIdList();
        // Explode is switched off by hand, so finding it enabled afterwards would mean that the
        // refused command touched it.
        window()->ui->actionExplode->setEnabled(false);
        window()->ui->actionGroup->trigger();
        QCOMPARE(ShownTexts(), QStringList{message});
        QCOMPARE(AllObjects().size(), before.size());
        // The lists are compared element by element, so the order of the picks has to survive too.
        QCOMPARE(project()->getPickedIdList(), picked);
        QVERIFY(!window()->ui->actionExplode->isEnabled());
    }

    void groupingVenueObjectsBringsTheGroupForward()
    {
        // The members are made before the tool is armed and picked after it, so nothing stands
        // between the selection and the command.
        const QList<QelObject *> members = Scenario("two cuboids");
        // Choosing a tool lets the selection go: the tool is armed first.
        QTest::mouseClick(window()->sideBarUi->distanceBtn, Qt::LeftButton);
        QCOMPARE(FirstViewMainWindowGrouping()->GetCurrentTool(), QEL_TOOLS_DISTANCE_TAPE);
        Pick(members);
        window()->ui->actionExplode->setEnabled(false);
        // Read after the members were made, so that grouping accounts for exactly one step and
        // Explode for the second.
        const int steps = History()->UndoList().size();
        window()->ui->actionGroup->trigger();
        QVERIFY2(ShownTexts().isEmpty(), qPrintable(ShownTexts().join(QLatin1String("; "))));
        // The new group replaces its members as the selection, hence one object rather than two or
        // three.
        const QList<QelObject *> selected = project()->GetSelectedObjects();
        QCOMPARE(selected.size(), 1);
        QelObject *group = selected.first();
        QCOMPARE(group->GetPrimitiveType(), QEL_GROUPED_OBJECT);
        QCOMPARE(window()->advancedProperties->GetCurFocusObject(), group);
        // The pointer is checked before the next line follows it; on failure the message lists the
        // table's rows beside the group's name.
        QVERIFY2(Geometry()->currentItem(), qPrintable(group->GetName() + QLatin1String(": ")
                                                       + InventoryWindow::Names(Geometry()).join(QLatin1Char(','))));
        QCOMPARE(Geometry()->currentItem()->text(), group->GetName());
        QVERIFY(window()->ui->actionExplode->isEnabled());
        QCOMPARE(FirstViewMainWindowGrouping()->GetCurrentTool(), QEL_TOOLS_SELECT);
        QCOMPARE(History()->UndoList().size(), steps + 1);
        // Grouping is recorded as an object being added. The check relies on the undo list having
        // its newest step first.
        QCOMPARE(History()->UndoList().first()->GetKind(), QEL_MODEL_SPACE_OPERATOR_OBJECT_ADD);
        f->Screenshot(window(), QStringLiteral("grouped.png"));

        // Explode: one ungroup step, the members back in the inventory, the
        // group's row gone, the arrow tool back.
        QTest::mouseClick(window()->sideBarUi->distanceBtn, Qt::LeftButton);
        // Arming the tool dropped the selection, so the group has to be picked again for Explode
        // to find it.
        Pick({group});
        // The name is copied now, because the group should have left the layers by the time its
        // row is looked up.
        const QString groupName = group->GetName();
        window()->ui->actionExplode->trigger();
        QCOMPARE(History()->UndoList().size(), steps + 2);
        QCOMPARE(History()->UndoList().first()->GetKind(), QEL_MODEL_SPACE_OPERATOR_UNGROUP);
        QCOMPARE(InventoryWindow::RowOf(Geometry(), groupName), -1);
        // The same member pointers are used as before grouping: Explode has to bring back the
        // original objects, not new ones made in their place.
        for (QelObject *member : members)
            QVERIFY(InventoryWindow::RowOf(Geometry(), member->GetName()) >= 0);
        // Only the pointer's value is compared, so this holds even if the group object no longer
        // exists.
        QVERIFY(!AllObjects().contains(group));
        QCOMPARE(FirstViewMainWindowGrouping()->GetCurrentTool(), QEL_TOOLS_SELECT);
        QVERIFY2(ShownTexts().isEmpty(), qPrintable(ShownTexts().join(QLatin1String("; "))));
    }

    void systemsAndMicrophonesGroupIntoSystemGroups_data()
    {
        QTest::addColumn<QString>("scenario");
        // Selects the register to search and whether a row in the microphone table is expected.
        QTest::addColumn<bool>("microphones");
        QTest::newRow("loudspeaker systems") << "two systems" << false;
        QTest::newRow("microphones") << "two microphones" << true;
    }

    // The group is registered with its kind's objects once its actor
    // reaches the views; a group of microphones gets its microphone row.
    void systemsAndMicrophonesGroupIntoSystemGroups()
    {
        QFETCH(QString, scenario);
        QFETCH(bool, microphones);
        Pick(Scenario(scenario));
        // Cleared first, since an earlier case may have left an object there. The check for null
        // at the end then shows that this grouping put nothing in.
        window()->advancedProperties->setCurFocusObject(nullptr);
        window()->ui->actionGroup->trigger();
        QVERIFY2(ShownTexts().isEmpty(), qPrintable(ShownTexts().join(QLatin1String("; "))));
        const QList<QelObject *> selected = project()->GetSelectedObjects();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first()->GetPrimitiveType(), QEL_GROUPED_SYSTEM_OBJECT);
        const QString name = selected.first()->GetName();
        const QMap<QString, QelObject *> &registered =
            microphones ? project()->microphoneObjects : project()->loudspeakerObjects;
        // The register must hold the selected group itself under its name, not just some entry of
        // that name.
        QCOMPARE(registered.value(name), selected.first());
        // Counting rather than finding the row also catches a group that was listed twice.
        if (microphones)
            QCOMPARE(InventoryWindow::Names(window()->ui->microPhonesTableWidget).count(name), 1);
        // Only venue groups are shown in the advanced properties.
        QVERIFY(!window()->advancedProperties->GetCurFocusObject());
        QVERIFY(window()->ui->actionExplode->isEnabled());
    }

    // A view's group and ungroup requests run the same commands.
    void viewRequestsGroupAndUngroup()
    {
        // Counts both group kinds. System groups from earlier cases survive cleanup(), so the
        // checks are relative: with two left over, the count goes 2, 3, 2.
        const auto groups = [this] {
            int count = 0;
            for (QelObject *object : AllObjects())
                count += QelObjectAssembly::IsGroupKind(object->GetPrimitiveType()) ? 1 : 0;
            return count;
        };
        const int before = groups();
        Pick(Scenario("two cuboids"));
        emit FirstViewMainWindowGrouping()->onGroupSignal();
        QCOMPARE(project()->GetSelectedObjects().size(), 1);
        QCOMPARE(project()->GetSelectedObjects().first()->GetPrimitiveType(), QEL_GROUPED_OBJECT);
        QCOMPARE(groups(), before + 1);
        // No new Pick() is needed: grouping left the group as the only selected object, and that
        // is what the view's request ungroups.
        emit FirstViewMainWindowGrouping()->onUnGroupSignal();
        QCOMPARE(groups(), before);
    }

    void commandsNeedAProject()
    {
        // Two microphones on one layer would satisfy both Group and K-Microphone, so unchanged
        // counts are due to the absent project and not to an ordinary refusal.
        Pick(Scenario("two microphones"));
        const int objects = AllObjects().size();
        const int steps = History()->UndoList().size();
        const int composites = project()->kMicrophones.size();
        window()->currentProject = nullptr;
        window()->ui->actionGroup->trigger();
        window()->ui->actionK_Microphone->trigger();
        window()->ui->actionExplode->trigger();
        window()->onMultilevelVisualAidTrigerred(QStringLiteral("Aid"));
        // Restored before the first check, because a failing QCOMPARE returns from the function
        // and would leave later cases without a project. project() still works here since it reads
        // the fixture's pointer, not the window's.
        window()->currentProject = project();
        QCOMPARE(AllObjects().size(), objects);
        QCOMPARE(History()->UndoList().size(), steps);
        QCOMPARE(project()->kMicrophones.size(), composites);
        // With no project the commands have to stay silent too, not only leave the data alone.
        QVERIFY2(ShownTexts().isEmpty(), qPrintable(ShownTexts().join(QLatin1String("; "))));
    }

    void kMicrophoneRefusals_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("message");
        // The only row answered with an ERROR title; the other refusals are warnings.
        QTest::newRow("with a system") << "microphone and system" << "ERROR|Failed to create K-Microphone object";
        QTest::newRow("two layers")
            << "microphones on two layers"
            << "WARNING|K-Microphone can only be created on objects which are in same layer";
        // This row and the next share a message: a microphone on the locked layer is not counted,
        // so two picked microphones amount to one.
        QTest::newRow("one") << "one microphone" << "WARNING|Select at least two microphones";
        QTest::newRow("one on a locked layer")
            << "microphone and a locked one" << "WARNING|Select at least two microphones";
    }

    void kMicrophoneRefusals()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, message);
        Pick(Scenario(scenario));
        // Read after the scenario, whose microphones may have rows of their own, so only a
        // K-Microphone row could change the number.
        const int rows = window()->ui->microPhonesTableWidget->rowCount();
        const int composites = project()->kMicrophones.size();
        window()->ui->actionK_Microphone->trigger();
        QCOMPARE(ShownTexts(), QStringList{message});
        QCOMPARE(project()->kMicrophones.size(), composites);
        QCOMPARE(window()->ui->microPhonesTableWidget->rowCount(), rows);
    }

    // Each K-Microphone is listed under the next number of the project's
    // counter, which a deletion does not give back; one undo step each.
    void kMicrophonesAreNumberedAndListed()
    {
        QTableWidget *microphones = window()->ui->microPhonesTableWidget;
        // The counter is read instead of taken as 0. If it is 0, the first name is "K-Microphone
        // 1" and, although that one is removed, the next is "K-Microphone 2".
        const int counter = project()->kMicrophoneCount;
        const QString first = QStringLiteral("K-Microphone ") + QString::number(counter + 1);
        Pick(Scenario("two microphones"));
        // Taken after the microphones are made and picked, so the single step counted below
        // belongs to the command.
        const int steps = History()->UndoList().size();
        window()->ui->actionK_Microphone->trigger();
        QVERIFY2(ShownTexts().isEmpty(), qPrintable(ShownTexts().join(QLatin1String("; "))));
        QVERIFY(project()->kMicrophones.contains(first));
        QCOMPARE(project()->kMicrophones.value(first)->kMicMembers.size(), 2);
        QVERIFY(InventoryWindow::RowOf(microphones, first) >= 0);
        QCOMPARE(History()->UndoList().size(), steps + 1);
        QCOMPARE(History()->UndoList().first()->GetKind(), QEL_MODEL_SPACE_OPERATOR_K_MIC_ADD);

        QVERIFY(project()->RemoveKMicrophone(first));
        // The second K-Microphone is made from three new microphones, so its member count of 3
        // cannot be mistaken for the first one's 2.
        Pick(Scenario("three microphones"));
        window()->ui->actionK_Microphone->trigger();
        const QString next = QStringLiteral("K-Microphone ") + QString::number(counter + 2);
        QVERIFY(project()->kMicrophones.contains(next));
        QCOMPARE(project()->kMicrophones.value(next)->kMicMembers.size(), 3);
        QVERIFY(InventoryWindow::RowOf(microphones, next) >= 0);
        QVERIFY2(ShownTexts().isEmpty(), qPrintable(ShownTexts().join(QLatin1String("; "))));
    }

    void multilevelVisualAidTakesItsName_data()
    {
        QTest::addColumn<QString>("aidName");
        // The flag says whether the group is expected to end up with the aid's name.
        QTest::addColumn<bool>("renamed");
        QTest::newRow("free name") << "Stage Aid" << true;
        // A name in use is refused by the geometry table's rule.
        QTest::newRow("name in use") << "Taken" << false;
    }

    void multilevelVisualAidTakesItsName()
    {
        QFETCH(QString, aidName);
        QFETCH(bool, renamed);
        // cleanup() deletes venue objects, so "Taken" normally has to be made again. Looking it up
        // first avoids a second object of the same name, which would spoil the row count below.
        QelObject *taken = project()->geometryObjects.value(QStringLiteral("Taken"));
        if (!taken)
            taken = f->Venue(QEL_CUBOID, QStringLiteral("Taken"));
        // The aid window has made its outline objects and selected them.
        Pick(Scenario("two cuboids"));
        window()->onMultilevelVisualAidTrigerred(aidName);
        const QList<QelObject *> selected = project()->GetSelectedObjects();
        QCOMPARE(selected.size(), 1);
        QelObject *group = selected.first();
        QCOMPARE(group->GetPrimitiveType(), QEL_GROUPED_OBJECT);
        // Comparing the two truth values tests both directions: the free name must be taken on,
        // and the used one must not be.
        QCOMPARE(group->GetName() == aidName, renamed);
        // One row in either case, but a different owner: "Stage Aid" is the group's own row, while
        // "Taken" is still the cuboid's. The register check after it tells the two apart.
        QCOMPARE(InventoryWindow::Names(Geometry()).count(aidName), 1);
        QCOMPARE(project()->geometryObjects.value(aidName), renamed ? group : taken);
        if (renamed) {
            QVERIFY2(ShownTexts().isEmpty(), qPrintable(ShownTexts().join(QLatin1String("; "))));
        } else {
            QCOMPARE(ShownTexts(), QStringList{"ERROR|Geometry name Taken is already exists"});
            // The refusal concerns the name alone: the group stays, listed under the name it was
            // given when it was made.
            QVERIFY(InventoryWindow::RowOf(Geometry(), group->GetName()) >= 0);
        }
    }

    // When the aid's objects cannot be grouped, the row selected before
    // keeps its object's name: only a new group takes the aid's.
    void refusedAidGroupingRenamesNothing()
    {
        // An ungrouped bystander whose row is selected, which is what a rename working on the
        // table's selection would hit by mistake.
        QelObject *shown = f->Venue(QEL_CUBOID, QStringLiteral("Balcony"));
        const int row = InventoryWindow::RowOf(Geometry(), QStringLiteral("Balcony"));
        QVERIFY(row >= 0);
        // Exactly one item has to be selected, so older selections are cleared and the result is
        // checked before the command runs.
        Geometry()->clearSelection();
        Geometry()->item(row, 0)->setSelected(true);
        QCOMPARE(Geometry()->selectedItems().size(), 1);
        // One cuboid is too few to group, so the command ends in the refusal and there is no new
        // group to name.
        Pick(Scenario("one cuboid"));
        window()->onMultilevelVisualAidTrigerred(QStringLiteral("Balcony Aid"));
        QCOMPARE(ShownTexts(), QStringList{"WARNING|Select at least two objects for grouping"});
        // The object and its table cell are checked separately, since a rename could reach one
        // without the other.
        QCOMPARE(shown->GetName(), QStringLiteral("Balcony"));
        QCOMPARE(Geometry()->item(row, 0)->text(), QStringLiteral("Balcony"));
        QVERIFY(!InventoryWindow::Names(Geometry()).contains(QStringLiteral("Balcony Aid")));
    }
};

// The cases run in the order they are declared, in one process and on the one window. The moc
// output is included after the class because its Q_OBJECT declaration stands in a source file, not
// a header.
QTEST_MAIN(TestMainWindowGrouping)
#include "tst_main_window_grouping.moc"
