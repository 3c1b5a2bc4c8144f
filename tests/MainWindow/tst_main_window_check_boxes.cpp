// The geometry rows' Prediction and Through boxes, clicked as a user clicks
// them in the inventory, and the prediction toolbar's Predict and Clear
// buttons. One main window for the whole program; each case places its own
// objects and takes them away again.
#include "tests/MainWindow/CanvasCallLog.h"
#include "tests/MainWindow/FacePattern.h"
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/Prediction/PredictableFlown.h"

#include "Panels/QelAdvancedProperties.h"
#include "Prediction/QelPrediction.h"
#include "Prediction/QelPredictionWorkerThread.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"

#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// The selection model promises no order, so the rows are sorted to be comparable with lists such
// as {0, 1}. A row counts only when all its cells are selected.
QList<int> SelectedRows(const QTableWidget *table)
{
    QList<int> rows;
    for (const QModelIndex &index : table->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The map clears of a call log, and the ids they name.
QStringList MapClears(const QStringList &calls)
{
    // Anchored at the start and left open at the end, so it takes both ClearPressureMap(...) and
    // ClearPressureMapForObject(...).
    return calls.filter(QRegularExpression(QStringLiteral("^ClearPressureMap")));
}

} // namespace

// A case makes its objects with Cuboid, finds a box with BoxOf and works it with Click, then
// compares the box, the faces, the selection and the undo list. The window's state is shared, so
// whatever a case changes in it has to be undone by cleanup or by the case itself.
class TestMainWindowCheckBoxes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void boxOfAnUnselectedObject_data();
    void boxOfAnUnselectedObject();
    void partialClick_data();
    void partialClick();
    void uncheckingDropsMeshesAndQueue();
    void checkingOnlyMarksNotMeshed();
    void severalSelectedRowsStaySelected();
    void throughRefreshesWithoutClearing();
    void spaceWorksTheClickedBoxAgain();
    void groupHoldingNoSystemClearsItsMembers();
    void noObjectOfThatIdentity();
    void windowShowingAnotherObjectTakesNoClick();
    void predictButton_data();
    void predictButton();
    void clearHiddenUntilAPredictionFinishes();
    void refreshInventoryTables();
    void boxesOfRowsScrolledIntoView();

private:
    QelObject *Cuboid(const QString &name);
    QTableWidgetItem *BoxOf(QelObject *object, Column column) const;
    void Click(const QTableWidgetItem *box);
    // Rows of plain names in the loudspeaker and microphone tables.
    void AddSystemRows();
    void SelectQuietly(QTableWidget *table, const QList<int> &rows);
    // Read before and after a click: a click that takes effect must add exactly one record, one
    // that is refused none.
    int UndoCount() const { return f->project->getActionExe()->GetActionHistory()->UndoList().size(); }
    QTableWidget *Geometry() const { return f->ui()->GeometryTable; }
    QelAdvancedProperties *Advanced() const { return f->window->advancedProperties; }

    std::unique_ptr<InventoryWindow> f;
    // Receives the mesh files the cases write and is removed with the test object, by which time
    // cleanupTestCase has released the window.
    QTemporaryDir work;
    // What cleanup has to delete. It works from back to front, so an object put at the front goes
    // last; a case that groups objects has to enter the group in place of its members.
    QList<QelObject *> placed;
};

void TestMainWindowCheckBoxes::initTestCase()
{
    QVERIFY(work.isValid());
    f.reset(new InventoryWindow);
    QVERIFY(f->project);
    QVERIFY(Advanced());
    // Objects made from now on keep their meshes in the temporary folder.
    f->project->workingFolder = work.path();
    // The folder must exist before a case writes a mesh file, since QFile creates the file but not
    // its folders.
    QVERIFY(QDir().mkpath(QelProject::MeshFolderFor(work.path())));
}

void TestMainWindowCheckBoxes::cleanupTestCase()
{
    f.reset();
}

void TestMainWindowCheckBoxes::cleanup()
{
    // The worker's queue holds bare pointers to the placed objects, so it goes before they do. In
    // cases that made no worker this deletes null, which does nothing.
    delete f->window->meshWorker;
    f->window->meshWorker = nullptr;
    f->window->predictionRunning = false;
    f->project->isPressureMapCleared = false;
    // Selections are cleared with the tables' signals blocked, so the window does not react to the
    // tidying. Single selection is restored because two cases switch the geometry table to
    // multi-selection.
    for (QTableWidget *table : {Geometry(), f->ui()->LoudSpeakerTable, f->ui()->microPhonesTableWidget}) {
        const QSignalBlocker blocker(table);
        table->clearSelection();
        table->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    // These calls come before the deletions, while the objects that the window and the picked list
    // may refer to still exist.
    Advanced()->Synch();
    Advanced()->AddToModelSpace(nullptr);
    f->project->setPickedIdList({});
    // Last placed, first deleted.
    for (auto it = placed.rbegin(); it != placed.rend(); ++it)
        f->Delete(*it);
    placed.clear();
    // These rows are bare names with no object behind them, so deleting the objects does not take
    // them away.
    for (QTableWidget *table : {f->ui()->LoudSpeakerTable, f->ui()->microPhonesTableWidget}) {
        const QSignalBlocker blocker(table);
        table->setRowCount(0);
    }
    // Geometry rows must have gone with their objects; one left over fails the case that left it
    // instead of disturbing the next.
    QCOMPARE(Geometry()->rowCount(), 0);
}

// The object is entered in placed at once, so that cleanup removes it even if the case ends at its
// next check.
QelObject *TestMainWindowCheckBoxes::Cuboid(const QString &name)
{
    QelObject *cuboid = f->Venue(QEL_CUBOID, name);
    placed << cuboid;
    return cuboid;
}

// Looks the row up by name on each call, so names must differ within a case. Without such a row
// the result is null, which Click reports as a failure.
QTableWidgetItem *TestMainWindowCheckBoxes::BoxOf(QelObject *object, Column column) const
{
    const int row = InventoryWindow::RowOf(Geometry(), object->GetName());
    return row >= 0 ? QelInventoryBoxes::At(Geometry(), row, column) : nullptr;
}

// A failed QVERIFY here leaves only this helper: the failure is recorded, but the calling case
// runs on to its own next check.
void TestMainWindowCheckBoxes::Click(const QTableWidgetItem *box)
{
    QVERIFY(box);
    QVERIFY(QelInventoryBoxes::IsShown(box));
    InventoryWindow::ClickBox(Geometry(), box);
}

void TestMainWindowCheckBoxes::AddSystemRows()
{
    InventoryWindow::AddRow(f->ui()->LoudSpeakerTable, QStringLiteral("Flown A"), QStringLiteral("Flown"));
    InventoryWindow::AddRow(f->ui()->LoudSpeakerTable, QStringLiteral("Flown B"), QStringLiteral("Flown"));
    InventoryWindow::AddRow(f->ui()->microPhonesTableWidget, QStringLiteral("Mic A"));
    InventoryWindow::AddRow(f->ui()->microPhonesTableWidget, QStringLiteral("Mic B"));
}

// Sets a selection without the window hearing of it. The rows are added in multi-selection, since
// in single selection each selectRow would replace the one before and {0, 1} would end as {1}; the
// table's own mode is then put back. An empty list just clears the selection.
void TestMainWindowCheckBoxes::SelectQuietly(QTableWidget *table, const QList<int> &rows)
{
    const QSignalBlocker blocker(table);
    const QAbstractItemView::SelectionMode mode = table->selectionMode();
    table->setSelectionMode(QAbstractItemView::MultiSelection);
    table->clearSelection();
    for (int row : rows)
        table->selectRow(row);
    table->setSelectionMode(mode);
}

// The clicked object is not selected: its row is selected for the time of
// the click, so that the advanced properties window applies the state to
// its faces; only its own map goes; the three tables end as they were.
void TestMainWindowCheckBoxes::boxOfAnUnselectedObject_data()
{
    QTest::addColumn<int>("selectedBefore");
    QTest::newRow("another row selected") << 1;
    QTest::newRow("no row selected") << 0;
}

void TestMainWindowCheckBoxes::boxOfAnUnselectedObject()
{
    QFETCH(int, selectedBefore);
    QelObject *shown = Cuboid(QStringLiteral("Stage"));
    QelObject *clicked = Cuboid(QStringLiteral("Floor"));
    AddSystemRows();
    if (selectedBefore) {
        // A user's click on the row: the window then shows the stage.
        Geometry()->selectRow(InventoryWindow::RowOf(Geometry(), shown->GetName()));
        QVERIFY(Advanced()->IsValidObject(shown->GetObjectGUID()));
    }
    SelectQuietly(f->ui()->LoudSpeakerTable, {1});
    SelectQuietly(f->ui()->microPhonesTableWidget, {0});
    const QList<int> geometryBefore = SelectedRows(Geometry());

    CanvasCallLog calls;
    const int records = UndoCount();
    QTableWidgetItem *box = BoxOf(clicked, Prediction);
    QCOMPARE(box->checkState(), Qt::Unchecked);
    auto *clear = f->window->findChild<QPushButton *>(QStringLiteral("clear"));
    // Disabled on purpose: if the button is enabled after the click, the click itself must have
    // caused it.
    f->window->EnablePredictButton(false);
    QVERIFY(!clear->isEnabled());
    Click(box);
    // The prediction toolbar looks at its controls again.
    QVERIFY(clear->isEnabled());

    // Tristate click to partial over uniform faces: every face listens.
    QCOMPARE(Pattern(clicked, Prediction), QStringLiteral("111111"));
    QCOMPARE(Pattern(shown, Prediction), QStringLiteral("000000"));
    QCOMPARE(box->checkState(), Qt::Checked);
    QCOMPARE(QelInventoryBoxes::PreviousState(box), int(Qt::Checked));
    QCOMPARE(UndoCount(), records + 1);
    // The clicked object's own clear must be among the calls, spelled with its identity; other
    // clears are allowed within the limits checked next.
    const QStringList clears = MapClears(calls.take());
    QVERIFY2(clears.contains(QStringLiteral("ClearPressureMapForObject(") + clicked->GetObjectGUID() + ')'),
             qPrintable(clears.join('\n')));
    // No clear may name the other object or be the general one. The opening parenthesis in the
    // prefix matters: without it ClearPressureMapForObject(...) would match as well. The loop's
    // clear hides the button of that name.
    for (const QString &clear : clears)
        QVERIFY2(!clear.contains(shown->GetObjectGUID()) && !clear.startsWith(QStringLiteral("ClearPressureMap(")),
                 qPrintable(clear));

    QCOMPARE(SelectedRows(f->ui()->LoudSpeakerTable), QList<int>{1});
    QCOMPARE(SelectedRows(f->ui()->microPhonesTableWidget), QList<int>{0});
    if (selectedBefore) {
        QCOMPARE(SelectedRows(Geometry()), geometryBefore);
        QVERIFY(Advanced()->IsValidObject(shown->GetObjectGUID()));
    } else {
        // Nothing to go back to: the clicked row stays chosen, in the window too.
        QCOMPARE(SelectedRows(Geometry()), QList<int>{InventoryWindow::RowOf(Geometry(), clicked->GetName())});
        QVERIFY(Advanced()->IsValidObject(clicked->GetObjectGUID()));
    }
    // Mode, header highlighting and style sheet must read as usual again, whatever the click
    // needed in between.
    QCOMPARE(Geometry()->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(Geometry()->horizontalHeader()->highlightSections());
    QCOMPARE(Geometry()->styleSheet(), QStringLiteral("QTableWidget::item:selected { background-color:#5a85d6 }"));
}

// A click into the partial state keeps it only for faces whose remembered
// pattern is mixed, and then the faces take that pattern back.
void TestMainWindowCheckBoxes::partialClick_data()
{
    // Enum values travel as int, because a QtTest data column needs a registered meta type; they
    // are cast back in the case.
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<int>("expectedBox");
    QTest::addColumn<QString>("expectedFaces");
    QTest::newRow("prediction, uniform") << int(Prediction) << "000000" << int(Qt::Checked) << "111111";
    QTest::newRow("prediction, mixed") << int(Prediction) << "101001" << int(Qt::PartiallyChecked) << "101001";
    QTest::newRow("through, uniform") << int(Through) << "000000" << int(Qt::Checked) << "111111";
    QTest::newRow("through, mixed") << int(Through) << "011000" << int(Qt::PartiallyChecked) << "011000";
}

void TestMainWindowCheckBoxes::partialClick()
{
    QFETCH(int, column);
    QFETCH(QString, remembered);
    QFETCH(int, expectedBox);
    QFETCH(QString, expectedFaces);
    const Column c = Column(column);
    QelObject *cuboid = Cuboid(QStringLiteral("Balcony"));
    QTableWidgetItem *box = BoxOf(cuboid, c);
    // The remembered pattern has one character for each face, read by face index. It is stored
    // beside the current state, not as the current state.
    for (int face = 0; face < cuboid->GetNumberOfFaces(); ++face) {
        const int value = remembered[face] == QLatin1Char('1') ? 1 : 0;
        if (c == Prediction) {
            cuboid->SetPredictionPartialValues(face, value);
        } else {
            // A new cuboid lets sound through on all its faces, so they are switched off first;
            // prediction starts off and needs no such step. Both columns then begin at 000000.
            cuboid->SetAsThrough(face, 0, true, false);
            cuboid->SetThroughPartialValues(face, value);
        }
    }
    // The box shows the faces, as the advanced properties window leaves it.
    {
        QelInventoryBoxes::SetState(box, Qt::Unchecked);
        QelInventoryBoxes::SetPreviousState(box, 0);
    }
    QCOMPARE(Pattern(cuboid, c), QStringLiteral("000000"));
    // From unchecked a click leads to partial first. With 101001 remembered the box stays there
    // and the faces become 101001; with 000000 there is no mixture to return to, so the box goes
    // on to checked and the faces become 111111.
    Click(box);
    QCOMPARE(int(box->checkState()), expectedBox);
    QCOMPARE(QelInventoryBoxes::PreviousState(box), expectedBox);
    QCOMPARE(Pattern(cuboid, c), expectedFaces);
}

void TestMainWindowCheckBoxes::uncheckingDropsMeshesAndQueue()
{
    QelObject *cuboid = Cuboid(QStringLiteral("Seats"));
    QelObject *other = Cuboid(QStringLiteral("Aisle"));
    // The faces are set on the objects directly, so the box has to be brought to the matching
    // state by hand below.
    for (QelObject *object : {cuboid, other})
        for (int face = 0; face < object->GetNumberOfFaces(); ++face)
            object->SetFaceAsListeningSurface(face, QEL_LISTENING_SURFACE, 0.0, true, false);
    QTableWidgetItem *box = BoxOf(cuboid, Prediction);
    {
        QelInventoryBoxes::SetState(box, Qt::Checked);
        // 2 is Qt::Checked. State and remembered state must agree, so that the click is taken as a
        // step from checked to unchecked.
        QelInventoryBoxes::SetPreviousState(box, 2);
    }
    QStringList files;
    for (QelObject *object : {cuboid, other}) {
        QVERIFY(!object->GetMeshPath().isEmpty());
        for (int face = 0; face < object->GetNumberOfFaces(); ++face) {
            // One file for each face, with the object's identity in its path. The files can stay
            // empty, since only their existence is checked, and each is closed as its QFile goes
            // out of scope.
            const QString path = QelProject::MeshFilePath(object->GetMeshPath(), object->GetObjectGUID(), face);
            QFile file(path);
            QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
            files << path;
        }
        object->SetIsMeshed(true);
    }
    // A background worker that has not started yet still holds its queue.
    f->window->meshWorker = new QelPredictionWorkerThread;
    f->window->meshWorker->AddtoMeshObjectList(cuboid);
    f->window->meshWorker->AddtoMeshObjectList(other);

    Click(box);
    QCOMPARE(box->checkState(), Qt::Unchecked);
    QCOMPARE(Pattern(cuboid, Prediction), QStringLiteral("000000"));
    QVERIFY(!cuboid->GetIsMeshed());
    // Only the clicked object leaves the queue; the other one keeps its place.
    QCOMPARE(f->window->meshWorker->GetQueuedMeshObjectList(), QList<QelObject *>{other});
    // A file must exist exactly when its path carries the other object's identity: the other's
    // files stay and the clicked object's are gone.
    for (const QString &path : files)
        QCOMPARE(QFile::exists(path), path.contains(other->GetObjectGUID()));
    QVERIFY(other->GetIsMeshed());
}

// The counterpart of the case above: checking also takes the meshed mark away, but leaves the mesh
// file on disk and the object in the queue.
void TestMainWindowCheckBoxes::checkingOnlyMarksNotMeshed()
{
    QelObject *cuboid = Cuboid(QStringLiteral("Seats"));
    cuboid->SetIsMeshed(true);
    const QString path = QelProject::MeshFilePath(cuboid->GetMeshPath(), cuboid->GetObjectGUID(), 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // This QFile lives until the case ends, so it is closed by hand. Windows does not delete a
    // file held open this way, and the check for its existence would then prove nothing.
    file.close();
    f->window->meshWorker = new QelPredictionWorkerThread;
    f->window->meshWorker->AddtoMeshObjectList(cuboid);
    Click(BoxOf(cuboid, Prediction));
    QCOMPARE(Pattern(cuboid, Prediction), QStringLiteral("111111"));
    QVERIFY(!cuboid->GetIsMeshed());
    QVERIFY(QFile::exists(path));
    QCOMPARE(f->window->meshWorker->GetQueuedMeshObjectList(), QList<QelObject *>{cuboid});
}

void TestMainWindowCheckBoxes::severalSelectedRowsStaySelected()
{
    QelObject *a = Cuboid(QStringLiteral("A"));
    QelObject *b = Cuboid(QStringLiteral("B"));
    QelObject *c = Cuboid(QStringLiteral("C"));
    AddSystemRows();
    // In this mode selectRow adds to the selection, so the rows of A and C are both selected
    // afterwards.
    Geometry()->setSelectionMode(QAbstractItemView::MultiSelection);
    Geometry()->selectRow(InventoryWindow::RowOf(Geometry(), a->GetName()));
    Geometry()->selectRow(InventoryWindow::RowOf(Geometry(), c->GetName()));
    SelectQuietly(f->ui()->LoudSpeakerTable, {0, 1});
    const QList<int> before = SelectedRows(Geometry());
    QCOMPARE(before.size(), 2);

    // B lies outside the selection and A inside it; clicking either box must leave the rows of A
    // and C selected, and the mode unchanged.
    for (QelObject *clicked : {b, a}) {
        Click(BoxOf(clicked, Prediction));
        QCOMPARE(Pattern(clicked, Prediction), QStringLiteral("111111"));
        QCOMPARE(SelectedRows(Geometry()), before);
        QCOMPARE(Geometry()->selectionMode(), QAbstractItemView::MultiSelection);
        QCOMPARE(SelectedRows(f->ui()->LoudSpeakerTable), (QList<int>{0, 1}));
        QVERIFY(SelectedRows(f->ui()->microPhonesTableWidget).isEmpty());
    }
    // C was selected throughout but never clicked: a click works on the object of its own row, not
    // on the selection.
    QCOMPARE(Pattern(c, Prediction), QStringLiteral("000000"));
}

void TestMainWindowCheckBoxes::throughRefreshesWithoutClearing()
{
    QelObject *cuboid = Cuboid(QStringLiteral("Wall"));
    QTableWidgetItem *box = BoxOf(cuboid, Through);
    // A new cuboid has Through checked, so one click takes it straight to unchecked, without the
    // partial state in between.
    QCOMPARE(box->checkState(), Qt::Checked);
    CanvasCallLog calls;
    const int records = UndoCount();
    auto *clear = f->window->findChild<QPushButton *>(QStringLiteral("clear"));
    // The same set-up as in boxOfAnUnselectedObject, with the opposite outcome: there the button
    // is enabled again, here it must stay disabled.
    f->window->EnablePredictButton(false);
    Click(box);
    QCOMPARE(box->checkState(), Qt::Unchecked);
    QCOMPARE(Pattern(cuboid, Through), QStringLiteral("000000"));
    // A through change leaves the prediction toolbar alone.
    QVERIFY(!clear->isEnabled());
    QCOMPARE(UndoCount(), records + 1);
    // Taken once and kept, because the same calls are searched twice: for the refresh, and for
    // clears that must not be there.
    const QStringList seen = calls.take();
    QVERIFY2(seen.contains(QStringLiteral("Refresh()")), qPrintable(seen.join('\n')));
    QVERIFY2(MapClears(seen).isEmpty(), qPrintable(seen.join('\n')));
    QCOMPARE(Pattern(cuboid, Prediction), QStringLiteral("000000"));
}

// The box clicked has the focus: Space takes it to its next state as a
// second click would, with its own undo record; a disabled box (an open
// drawing's) takes neither.
void TestMainWindowCheckBoxes::spaceWorksTheClickedBoxAgain()
{
    QelObject *cuboid = Cuboid(QStringLiteral("Wall"));
    QTableWidgetItem *box = BoxOf(cuboid, Prediction);
    const int records = UndoCount();
    Click(box);
    QCOMPARE(box->checkState(), Qt::Checked);
    QCOMPARE(Pattern(cuboid, Prediction), QStringLiteral("111111"));
    // The key is meant for the table, so the click must have left the focus there.
    QVERIFY(Geometry()->hasFocus());
    QTest::keyClick(Geometry(), Qt::Key_Space);
    // Anything the key press has queued must be handled before the state is read.
    QApplication::processEvents();
    QCOMPARE(box->checkState(), Qt::Unchecked);
    QCOMPARE(QelInventoryBoxes::PreviousState(box), int(Qt::Unchecked));
    QCOMPARE(Pattern(cuboid, Prediction), QStringLiteral("000000"));
    // One record for the click and one for the key.
    QCOMPARE(UndoCount(), records + 2);

    QelInventoryBoxes::SetEnabled(box, false);
    // The click is sent to the centre of the box by hand, so it lands where an enabled box would
    // have taken it.
    const QRect place = QelInventoryBoxes::Rect(Geometry(), box->row(), box->column());
    QTest::mouseClick(Geometry()->viewport(), Qt::LeftButton, {}, place.center());
    QTest::keyClick(Geometry(), Qt::Key_Space);
    QApplication::processEvents();
    QCOMPARE(box->checkState(), Qt::Unchecked);
    QCOMPARE(Pattern(cuboid, Prediction), QStringLiteral("000000"));
    QCOMPARE(UndoCount(), records + 2);
    // The click on a disabled box is a click on its row, as it always was.
    QCOMPARE(SelectedRows(Geometry()), QList<int>{box->row()});
}

// A group of venue objects: the group's map and each member's go.
void TestMainWindowCheckBoxes::groupHoldingNoSystemClearsItsMembers()
{
    QelObject *a = Cuboid(QStringLiteral("Left"));
    QelObject *b = Cuboid(QStringLiteral("Right"));
    QelObject *group = f->Group({a, b}, QStringLiteral("Both"));
    QVERIFY(group);
    // Done only after the group is known to exist: had the grouping failed, the members would
    // still be listed for cleanup. From here on the group stands for both of them.
    placed.removeAll(a);
    placed.removeAll(b);
    placed << group;
    CanvasCallLog calls;
    Click(BoxOf(group, Prediction));
    QVERIFY(group->ContainsPrediction());
    const QStringList clears = MapClears(calls.take());
    QVERIFY(!clears.isEmpty());
    // The members and the group have to be named together in the last clear; earlier clears are
    // not looked at.
    const QString last = clears.last();
    for (QelObject *object : {a, b, group})
        QVERIFY2(last.contains(object->GetObjectGUID()), qPrintable(last));
}

void TestMainWindowCheckBoxes::noObjectOfThatIdentity()
{
    QelObject *cuboid = Cuboid(QStringLiteral("Ghost"));
    AddSystemRows();
    SelectQuietly(f->ui()->microPhonesTableWidget, {1});
    QTableWidgetItem *box = BoxOf(cuboid, Prediction);
    {
        // Changing an item's data makes the table signal a change. With signals blocked the window
        // does not take the new identity for a user's action.
        const QSignalBlocker blocker(Geometry());
        box->setData(QelInventoryBoxes::ObjectIdRole, QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
    }
    CanvasCallLog calls;
    const int records = UndoCount();
    Click(box);
    // The box keeps the user's state and remembers it; nothing else changes.
    QCOMPARE(box->checkState(), Qt::PartiallyChecked);
    QCOMPARE(QelInventoryBoxes::PreviousState(box), int(Qt::PartiallyChecked));
    QCOMPARE(Pattern(cuboid, Prediction), QStringLiteral("000000"));
    QCOMPARE(UndoCount(), records);
    QVERIFY(MapClears(calls.take()).isEmpty());
    QVERIFY(SelectedRows(Geometry()).isEmpty());
    QCOMPARE(SelectedRows(f->ui()->microPhonesTableWidget), QList<int>{1});
}

// A row whose selection leaves the advanced window on another object (a
// Control-click in multi-selection adds it): the box goes back.
void TestMainWindowCheckBoxes::windowShowingAnotherObjectTakesNoClick()
{
    QelObject *shown = Cuboid(QStringLiteral("Shown"));
    QelObject *clicked = Cuboid(QStringLiteral("Clicked"));
    // Selected while the table is still in single selection, so the window turns to this object.
    // The mode changes only afterwards, so that the click on the other row's box meets a selection
    // already there.
    Geometry()->selectRow(InventoryWindow::RowOf(Geometry(), shown->GetName()));
    QVERIFY(Advanced()->IsValidObject(shown->GetObjectGUID()));
    Geometry()->setSelectionMode(QAbstractItemView::MultiSelection);
    const int records = UndoCount();
    QTableWidgetItem *box = BoxOf(clicked, Prediction);
    Click(box);
    QCOMPARE(box->checkState(), Qt::Unchecked);
    // The remembered state must go back with the visible one, or the next click would start from a
    // state the faces never had.
    QCOMPARE(QelInventoryBoxes::PreviousState(box), int(Qt::Unchecked));
    QCOMPARE(Pattern(clicked, Prediction), QStringLiteral("000000"));
    QCOMPARE(UndoCount(), records);
    // The clicked row must not remain in the selection either.
    QCOMPARE(SelectedRows(Geometry()), QList<int>{InventoryWindow::RowOf(Geometry(), shown->GetName())});
}

void TestMainWindowCheckBoxes::predictButton_data()
{
    QTest::addColumn<bool>("enable");
    QTest::addColumn<bool>("predictable");
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("ready");
    // The button is ready only when it is enabled, there is something to predict and no prediction
    // runs; each further row breaks exactly one of these.
    QTest::newRow("predictable") << true << true << false << true;
    QTest::newRow("prediction running") << true << true << true << false;
    QTest::newRow("not enabled") << false << true << false << false;
    QTest::newRow("nothing to predict") << true << false << false << false;
}

void TestMainWindowCheckBoxes::predictButton()
{
    QFETCH(bool, enable);
    QFETCH(bool, predictable);
    QFETCH(bool, running);
    QFETCH(bool, ready);
    QelObject *floor = Cuboid(QStringLiteral("Floor"));
    // The listening face is there in all rows, so "nothing to predict" lacks only the loudspeaker
    // system.
    floor->SetFaceAsListeningSurface(5, QEL_LISTENING_SURFACE, 0.0, true, false);
    if (predictable) {
        AddPredictableFlown(f->project, f->FirstLayer(), QStringLiteral("Model"), 4.0);
        auto *system = QelSystemObject::FromObject(f->project->loudspeakerObjects.value(QStringLiteral("Flown 1")));
        QVERIFY(system);
        QelSystemLoudSpeakerArray *record = f->project->flownArrays.value(QStringLiteral("Flown 1"));
        // System and record are linked in both directions before the button is evaluated.
        system->ConnectToLsArray(record);
        record->ConnectToModel(system);
        // Put at the front, so that cleanup, which works from the back, deletes the system after
        // the floor.
        placed.prepend(system);
    }
    auto *predict = f->window->findChild<QPushButton *>(QStringLiteral("predict"));
    auto *clear = f->window->findChild<QPushButton *>(QStringLiteral("clear"));
    QVERIFY(predict && clear);
    f->window->predictionRunning = running;
    f->window->EnablePredictButton(enable);
    // Whether the button is ready is read from its style sheet: the ready look has a pressed rule
    // and one border colour, the other look a different border.
    const QString style = predict->styleSheet();
    QCOMPARE(style.contains(QStringLiteral("QPushButton:pressed{background-color: rgba(0,0,0,25);}")), ready);
    QCOMPARE(style.contains(QStringLiteral("border:1px solid #404040;")), ready);
    QCOMPARE(style.contains(QStringLiteral("border: 1px solid #222222;")), !ready);
    // The clear button follows the enable argument alone. While a prediction runs it is enabled
    // although predict is not ready.
    QCOMPARE(clear->isEnabled(), enable);
    if (predictable) {
        // The entries are taken out of the project by name, so the next row starts without them;
        // the system object itself is left to cleanup.
        f->project->processors.remove(QStringLiteral("Amp 1"));
        f->project->processorNames.removeAll(QStringLiteral("Amp 1"));
        f->project->flownArrays.remove(QStringLiteral("Flown 1"));
        f->project->loudspeakerObjects.remove(QStringLiteral("Flown 1"));
    }
}

void TestMainWindowCheckBoxes::clearHiddenUntilAPredictionFinishes()
{
    auto *clear = f->window->findChild<QPushButton *>(QStringLiteral("clear"));
    QVERIFY(clear);
    // A finished prediction shows the button.
    f->window->ProgressFinished();
    // isHidden() reads the button's own state and does not depend on whether the widgets around it
    // are visible.
    QVERIFY(!clear->isHidden());
    f->window->EnablePredictButton(true);
    QVERIFY(!clear->isHidden());
    // The flag is acted upon at the next EnablePredictButton, even when that call enables the
    // buttons.
    f->project->isPressureMapCleared = true;
    f->window->EnablePredictButton(true);
    QVERIFY(clear->isHidden());
    // Every later re-evaluation keeps it hidden, enabled or not.
    f->window->EnablePredictButton(false);
    QVERIFY(clear->isHidden());
    // A finished prediction shows the button again after it was hidden and also ends the running
    // state, which is set here so that its reset can be seen.
    f->window->predictionRunning = true;
    f->window->ProgressFinished();
    QVERIFY(!clear->isHidden());
    QVERIFY(!f->window->predictionRunning);
}

void TestMainWindowCheckBoxes::refreshInventoryTables()
{
    auto *predict = f->window->findChild<QPushButton *>(QStringLiteral("predict"));
    auto *clear = f->window->findChild<QPushButton *>(QStringLiteral("clear"));
    // Disabled first, so that only the refresh can have enabled it again.
    f->window->EnablePredictButton(false);
    QVERIFY(!clear->isEnabled());
    f->window->RefreshInventoryTables();
    QVERIFY(clear->isEnabled());
    // No object is placed in this case, so the refresh enables clear but leaves predict in its
    // not-ready look.
    QVERIFY(predict->styleSheet().contains(QStringLiteral("border: 1px solid #222222;")));
}

// Many more rows than the table shows: the rows scrolled into view show
// their boxes centred in the cells, and a box takes a click where it shows;
// a click beside a box selects the row and leaves the box.
void TestMainWindowCheckBoxes::boxesOfRowsScrolledIntoView()
{
    const int count = 40;
    // Numbers are padded to two digits, "Block 00" to "Block 39", so the names are equally long
    // and sort in the order of placing.
    for (int i = 0; i < count; ++i)
        Cuboid(QStringLiteral("Block %1").arg(i, 2, 10, QLatin1Char('0')));
    QTableWidget *table = Geometry();
    QCOMPARE(table->rowCount(), count);
    // The layout has to settle before positions are read from the table.
    QApplication::processEvents();
    // Makes sure the last row really starts below the visible part; otherwise the case would not
    // test scrolling at all.
    QVERIFY(table->visualRect(table->model()->index(count - 1, 0)).top() > table->viewport()->height());
    // The checks return only from this lambda when they fail, so the loop below has to ask whether
    // one did.
    const auto checkRow = [this, table](int row) {
        for (int column : {int(Prediction), int(Through)}) {
            const QRect cell = table->visualRect(table->model()->index(row, column));
            const QRect box = QelInventoryBoxes::Rect(table, row, column);
            QVERIFY2(table->viewport()->rect().contains(box), qPrintable(QStringLiteral("row %1").arg(row)));
            QVERIFY(cell.contains(box) && box.width() < cell.width() && box.height() < cell.height());
            // One pixel is allowed, since the centre of an even width is rounded to a whole pixel.
            QVERIFY(qAbs(box.center().x() - cell.center().x()) <= 1);
            QVERIFY(qAbs(box.center().y() - cell.center().y()) <= 1);
            QTableWidgetItem *item = QelInventoryBoxes::At(table, row, column);
            QVERIFY(item);
            const Qt::CheckState before = item->checkState();
            // Two pixels from the cell's left edge at half height: inside the cell, but beside the
            // centred box.
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 2, cell.center().y()));
            QApplication::processEvents();
            QCOMPARE(item->checkState(), before);
            QCOMPARE(SelectedRows(table), QList<int>{row});
        }
        // The row's Through box, clicked where it shows, changes.
        SelectQuietly(table, {});
        // The row was deselected just before, so this click also starts from an unselected row.
        QTableWidgetItem *through = QelInventoryBoxes::At(table, row, int(Through));
        const Qt::CheckState before = through->checkState();
        Click(through);
        QVERIFY(through->checkState() != before);
    };
    // First, middle and last row: 0, 20 and 39. The outer two cannot be scrolled to the centre,
    // but they still come fully into view.
    for (int row : {0, count / 2, count - 1}) {
        table->scrollToItem(table->item(row, 0), QAbstractItemView::PositionAtCenter);
        QApplication::processEvents();
        checkRow(row);
        // Stops at the first row that fails, so the remaining rows do not add failures of their
        // own.
        if (QTest::currentTestFailed())
            return;
    }
}

QTEST_MAIN(TestMainWindowCheckBoxes)
#include "tst_main_window_check_boxes.moc"
