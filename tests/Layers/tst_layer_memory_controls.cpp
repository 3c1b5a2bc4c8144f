// The layer-memory controls of the Layer Management window as a user drives
// them: New Layer Memory and its numbering, Update, Recall and Delete with
// their questions answered both ways, the copies between rows and records,
// the header's marks, and renaming through the shared rename pop-up.
#include "LayerWindowFixture.h"
#include "MainWindow/QelColourWidget.h"
#include "Project/QelProjectSettings.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

// Each test opens the window through the fixture, drives it by object name as a user would, and
// then compares four views of the same state: the header text, the combo box, the store and the
// collected messages. Two notions must be kept apart. The selected memory is the combo box entry
// and the store's current one, while the shown memory is the one the header names, set by New. An
// asterisk after the header's name means that the rows differ from that memory in visibility or
// lock.
class TestLayerMemoryControls : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test runs init and cleanup around each test function and around each row of a _data
    // function, so no state may pass from one row to the next.
    void init();
    void cleanup();
    void numberingAcrossNewAndDelete();
    void newCopiesTheRows();
    void newStopsAtOneHundred();
    void updateAnswered_data();
    void updateAnswered();
    void recallAnswered_data();
    void recallAnswered();
    void recallThenCancelOrOk();
    void recallOfLockedLayersLocksTheHeader();
    void recordColoursAndSublayers();
    void deleteAnsweredNoAndWithThePlaceholder();
    void headerMarkedAtOpening_data();
    void headerMarkedAtOpening();
    void renameThroughThePopUp();
    void renameRefused();
    void renameEmptyAndUnchanged();
    void popUpAnswerOfAnotherKindIgnored();

private:
    QComboBox *Combo() const { return f.Child<QComboBox>("comboBox"); }
    QStringList Entries() const;
    // Fetched anew at each use and never kept, because the shared instance can be deleted and made
    // again in the middle of a test.
    QelRename *Popup() const { return QelRename::GetRenameInstance(); }
    // Types the name into the shared pop-up and presses Save.
    void SaveInPopup(const QString &name);

    LayerWindowFixture f;
};

void TestLayerMemoryControls::initTestCase()
{
    // Registers the enum with Qt's meta-type system, through which queued connections and signal
    // spies handle argument types.
    qRegisterMetaType<QEL_CUSTOM_RENAME_POP_UP>();
}

void TestLayerMemoryControls::init()
{
    f.Start(this);
    // Has to follow Start, since the line reaches through the fixture's project.
    f.project->projectSettings->applicationMode = 0;
}

void TestLayerMemoryControls::cleanup()
{
    // The pop-up is one shared instance that outlives the window's use of it. Deleting it here
    // keeps its text, kind and visibility from reaching the next test.
    QelRename::DeleteRenameInstance();
    f.Finish();
}

QStringList TestLayerMemoryControls::Entries() const
{
    // The placeholder is entry 0, so the list is one longer than the number of memories and memory
    // n of the list sits at index n + 1.
    QStringList entries;
    for (int i = 0; i < Combo()->count(); ++i)
        entries << Combo()->itemText(i);
    return entries;
}

void TestLayerMemoryControls::SaveInPopup(const QString &name)
{
    auto *field = Popup()->findChild<QLineEdit *>(QStringLiteral("renameTextEdit"));
    // The pop-up opens with the old name in the field and keyClicks types into whatever is there,
    // so without the clear the new name would be joined to the old one.
    field->clear();
    QTest::keyClicks(field, name);
    QTest::mouseClick(Popup()->findChild<QPushButton *>(QStringLiteral("renameBtn")), Qt::LeftButton);
}

// ---------------------------------------------------------------- New and Delete

void TestLayerMemoryControls::numberingAcrossNewAndDelete()
{
    QVERIFY(f.Open());
    QVERIFY(!f.window->AreMemoryButtonsEnabled());
    f.Press("newSnapshotButton");
    QCOMPARE(f.Header(), QStringLiteral("Name[Layer Memory 0]"));
    QCOMPARE(Combo()->currentText(), QStringLiteral("Layer Memory 0"));
    QCOMPARE(f.store->GetCurrentSnapshotName(), QStringLiteral("Layer Memory 0"));
    QVERIFY(f.window->AreMemoryButtonsEnabled());
    f.Press("newSnapshotButton");
    QCOMPARE(f.Header(), QStringLiteral("Name[Layer Memory 1]"));
    QCOMPARE(f.window->GetShownMemory(), QStringLiteral("Layer Memory 1"));
    QVERIFY(f.messages.isEmpty());

    // No answer is set in this test, so the deletion below relies on the fixture's default answer
    // accepting the question.
    f.Press("deleteSnapshotButton");
    QCOMPARE(f.messages, QStringList{QStringLiteral("|Are you sure want to delete the selected layer memory?")});
    QCOMPARE(Entries(), (QStringList{QStringLiteral("Select Layer Memory"), QStringLiteral("Layer Memory 0")}));
    QCOMPARE(Combo()->currentText(), QStringLiteral("Select Layer Memory"));
    // After a deletion the header reads "Name (*)", which differs from the plain "Name" shown when
    // the placeholder is picked by hand.
    QCOMPARE(f.Header(), QStringLiteral("Name (*)"));
    QVERIFY(!f.store->GetLayerSnapshotByName(QStringLiteral("Layer Memory 1")));
    QVERIFY(f.store->GetCurrentSnapshotName().isEmpty());
    QVERIFY(!f.window->AreMemoryButtonsEnabled());
    // A disabled button swallows mouse clicks, so the slot is called directly below to reach the
    // check inside it.
    QVERIFY(!f.Child<QPushButton>("renameMemoryBtn")->isEnabled());
    // Rename has nothing to act on now.
    f.window->on_renameMemoryBtn_clicked();
    QVERIFY(!Popup()->isVisible());

    // The deleted number 1 is not handed out again: the counter stood at 1 and moves on to 2,
    // although only memory 0 is left.
    f.Press("newSnapshotButton");
    QCOMPARE(Combo()->currentText(), QStringLiteral("Layer Memory 2"));
    QCOMPARE(Entries().size(), 3);

    // Deleting the first of two memories leaves the placeholder selected too.
    Combo()->setCurrentIndex(1);
    // Index 1 is Layer Memory 0, because index 0 is the placeholder. Layer Memory 2 has to
    // survive, which shows that deletion goes by the selected name and not by the newest memory.
    f.Press("deleteSnapshotButton");
    QCOMPARE(Entries(), (QStringList{QStringLiteral("Select Layer Memory"), QStringLiteral("Layer Memory 2")}));
    QCOMPARE(Combo()->currentIndex(), 0);
    QVERIFY(f.store->GetLayerSnapshotByName(QStringLiteral("Layer Memory 2")));
    QCOMPARE(f.store->GetNumberOfSnapshotsPresent(), 1);
}

void TestLayerMemoryControls::newCopiesTheRows()
{
    QelLayer *stage = f.NewLayer("Stage");
    stage->SetLayerColor(0.2, 0.4, 0.6, 1.0);
    QelLayer *back = f.NewLayer("Back");
    back->SetLockLayer(true);
    back->visible = false;
    QVERIFY(f.Open());
    f.Press("newSnapshotButton");
    QelLayerMemory *memory = f.store->GetLayerSnapshotByName(QStringLiteral("Layer Memory 0"));
    QVERIFY(memory);
    // Three records: the project's own Layer 0, then Stage and Back. The size_t is needed because
    // QCOMPARE takes two values of the same type.
    QCOMPARE(memory->size(), size_t(3));
    // Records are keyed by the layer's GUID and not by its name, so they can still be found after
    // the layer is renamed.
    const QelLayerSnapshot &stageRecord = *memory->at(stage->GetGUID());
    QCOMPARE(stageRecord.name, QStringLiteral("Stage"));
    QCOMPARE(stageRecord.identity, stage->GetGUID());
    QVERIFY(stageRecord.visible);
    QVERIFY(!stageRecord.locked);
    // The colour 0.2, 0.4, 0.6 falls on whole 8-bit steps: 0.2 * 255 = 51 and 0.6 * 255 = 153. A
    // trip through an 8-bit colour therefore loses nothing here.
    QCOMPARE(stageRecord.colour[0], 51 / 255.0);
    QCOMPARE(stageRecord.colour[2], 153 / 255.0);
    QCOMPARE(stageRecord.colour[3], 1.0);
    const QelLayerSnapshot &backRecord = *memory->at(back->GetGUID());
    QVERIFY(backRecord.locked);
    QVERIFY(!backRecord.visible);
}

void TestLayerMemoryControls::newStopsAtOneHundred()
{
    // The store is filled directly, which is quicker than a hundred presses and leaves no memory
    // current, so the header is still a plain "Name" further down.
    for (int i = 0; i < 100; ++i)
        QVERIFY(f.store->CreatNewEmptySnapshotMap(QStringLiteral("M%1").arg(i)));
    QVERIFY(f.Open());
    const int entries = Combo()->count();
    // At one hundred memories New does nothing and says nothing: no entry, no header change and no
    // message.
    f.Press("newSnapshotButton");
    QCOMPARE(f.store->GetNumberOfSnapshotsPresent(), 100);
    QCOMPARE(Combo()->count(), entries);
    QCOMPARE(f.Header(), QStringLiteral("Name"));
    QVERIFY(f.messages.isEmpty());
    // The limit counts the memories present, not the numbers given out: with M0 gone there are 99,
    // and the next press brings the store back to 100.
    f.store->RemoveSnapshotByName(QStringLiteral("M0"));
    f.Press("newSnapshotButton");
    QCOMPARE(f.store->GetNumberOfSnapshotsPresent(), 100);
}

// ---------------------------------------------------------------- Update and Recall

void TestLayerMemoryControls::updateAnswered_data()
{
    // The column name and type must match the QFETCH in the test of the same name, which runs once
    // per row.
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void TestLayerMemoryControls::updateAnswered()
{
    QFETCH(bool, yes);
    QelLayer *stage = f.NewLayer("Stage");
    f.manager->SetCurrentLayer(f.manager->GetLayerWithName("Layer 0"));
    QVERIFY(f.Open());
    f.Press("newSnapshotButton");
    // A layer made after the memory.
    f.window->close();
    QelLayer *later = f.NewLayer("Later");
    f.manager->SetCurrentLayer(f.manager->GetLayerWithName("Layer 0"));
    // Opening again gives the new layer a row. The header still carries no asterisk, because a
    // layer without a record in the memory does not count as a difference.
    QVERIFY(f.Open());
    QCOMPARE(f.Header(), QStringLiteral("Name[Layer Memory 0]"));
    // The click changes the row's lock to on while the record still says unlocked, which brings
    // the asterisk.
    QTest::mouseClick(f.window->LockButtonOf(f.Row(QStringLiteral("Stage"))), Qt::LeftButton);
    QCOMPARE(f.Header(), QStringLiteral("Name[Layer Memory 0]*"));
    f.messages.clear();
    f.answer = yes ? QMessageBox::Yes : QMessageBox::No;

    f.Press("updateSnapshotButton");
    QCOMPARE(f.messages, QStringList{QStringLiteral("Update LayerMemory|Are you sure you want to update the selected "
                                                    "layer memory with the current layer settings?")});
    // With Yes the record takes the row's lock and the asterisk goes. With No both stay as they
    // were, so the record remains unlocked and the header keeps its mark.
    QelLayerMemory *memory = f.store->GetLayerSnapshotByName(QStringLiteral("Layer Memory 0"));
    QCOMPARE(memory->at(stage->GetGUID())->locked, yes);
    QCOMPARE(f.Header(), yes ? QStringLiteral("Name[Layer Memory 0]") : QStringLiteral("Name[Layer Memory 0]*"));
    // The later layer is not added.
    QCOMPARE(memory->count(later->GetGUID()), size_t(0));
    // Layer 0 and Stage. Update rewrites the records that exist and leaves the set of layers
    // alone.
    QCOMPARE(memory->size(), size_t(2));
}

void TestLayerMemoryControls::recallAnswered_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void TestLayerMemoryControls::recallAnswered()
{
    QFETCH(bool, yes);
    f.NewLayer("Stage");
    f.manager->SetCurrentLayer(f.manager->GetLayerWithName("Layer 0"));
    QVERIFY(f.Open());
    f.Press("newSnapshotButton");
    f.window->close();
    f.NewLayer("Later");
    f.manager->SetCurrentLayer(f.manager->GetLayerWithName("Layer 0"));
    QVERIFY(f.Open());
    // Both items are still used after the recall, so recall has to change the rows in place;
    // rebuilding the tree would leave these pointers dangling.
    QTreeWidgetItem *stage = f.Row(QStringLiteral("Stage"));
    QTreeWidgetItem *later = f.Row(QStringLiteral("Later"));
    // Both rows are hidden, but only Stage has a record, and that record says visible. After Yes,
    // Stage goes back to 1 while Later stays 0, and the header still loses its asterisk.
    QTest::mouseClick(f.window->VisibilityButtonOf(stage), Qt::LeftButton);
    QTest::mouseClick(f.window->VisibilityButtonOf(later), Qt::LeftButton);
    f.messages.clear();
    f.answer = yes ? QMessageBox::Yes : QMessageBox::No;

    f.Press("recallButton");
    QCOMPARE(f.messages, QStringList{QStringLiteral("|Are you sure want to recall the selected layer memory?")});
    QCOMPARE(f.Shown(stage), yes ? 1 : 0);
    // A row the memory has no record for keeps what it shows.
    QCOMPARE(f.Shown(later), 0);
    QCOMPARE(f.Header(), yes ? QStringLiteral("Name[Layer Memory 0]") : QStringLiteral("Name[Layer Memory 0]*"));
    QCOMPARE(f.window->GetShownMemory(), QStringLiteral("Layer Memory 0"));
}

void TestLayerMemoryControls::recallThenCancelOrOk()
{
    QelLayer *stage = f.NewLayer("Stage");
    f.manager->SetCurrentLayer(f.manager->GetLayerWithName("Layer 0"));
    // The record is taken while the layer is hidden, and the layer is then shown again behind the
    // closed window. Record and layer now disagree, so it can be seen which of them Cancel and OK
    // leave in force.
    stage->visible = false;
    QVERIFY(f.Open());
    f.Press("newSnapshotButton");
    f.window->close();
    stage->visible = true;
    QVERIFY(f.Open());
    f.Press("recallButton");
    QCOMPARE(f.Shown(f.Row(QStringLiteral("Stage"))), 0);
    // Only the rows changed.
    QVERIFY(stage->GetLayerVisibility());
    // Recall writes to the rows alone. Cancel drops them and the layer stays visible; only OK
    // carries the recalled 0 into the layer.
    f.Press("cancelButton");
    QVERIFY(stage->GetLayerVisibility());

    QVERIFY(f.Open());
    f.Press("recallButton");
    f.Press("okButton");
    QVERIFY(!stage->GetLayerVisibility());
}

void TestLayerMemoryControls::recallOfLockedLayersLocksTheHeader()
{
    QelLayer *layer0 = f.manager->GetLayerWithName("Layer 0");
    QelLayer *stage = f.NewLayer("Stage");
    layer0->SetLockLayer(true);
    stage->SetLockLayer(true);
    QVERIFY(f.Open());
    // This pointer is used again after the window is closed and reopened, so both openings must
    // work on the same button.
    auto *header = f.Child<QPushButton>("lockButton");
    QCOMPARE(header->property("Lock").toInt(), 1);
    f.Press("newSnapshotButton");
    f.window->close();
    stage->SetLockLayer(false);
    QVERIFY(f.Open());
    // The header's lock is on only when all rows are locked: unlocking Stage alone turns it from 1
    // to 0.
    QCOMPARE(header->property("Lock").toInt(), 0);
    QCOMPARE(f.Header(), QStringLiteral("Name[Layer Memory 0]*"));
    f.Press("recallButton");
    QTreeWidgetItem *row = f.Row(QStringLiteral("Stage"));
    QCOMPARE(f.Lock(row), 1);
    // QIcon has no equality operator, so both icons are drawn at the same size and their images
    // compared.
    QVERIFY(f.window->LockButtonOf(row)->icon().pixmap(16, 16).toImage()
            == QIcon(QStringLiteral(":/Images/Lock.png")).pixmap(16, 16).toImage());
    // Recall has to refresh the header's property and icon as well as the rows, since no click on
    // a row does it here.
    QCOMPARE(header->property("Lock").toInt(), 1);
    QVERIFY(header->icon().pixmap(16, 16).toImage() == QIcon(QStringLiteral(":/Images/Lock.png")).pixmap(16, 16).toImage());
    QCOMPARE(f.Header(), QStringLiteral("Name[Layer Memory 0]"));
}

void TestLayerMemoryControls::recordColoursAndSublayers()
{
    auto *drawing = new TestDrawing(QEL_DXF_MODEL);
    // The second list names the sublayers that start hidden, here "seats".
    drawing->AddLayers({"doors", "seats", "walls"}, {"seats"});
    QelLayer *drawingLayer = PlaceTestDrawing(f.manager, drawing);
    QelLayer *stage = f.NewLayer("Stage");
    f.manager->SetCurrentLayer(f.manager->GetLayerWithName("Layer 0"));
    QVERIFY(f.Open());
    f.Press("newSnapshotButton");
    QelLayerMemory *memory = f.store->GetLayerSnapshotByName(QStringLiteral("Layer Memory 0"));
    // The drawing's sublayers by name with their flags.
    const QelLayerSnapshot &drawingRecord = *memory->at(drawingLayer->GetGUID());
    QCOMPARE(drawingRecord.dxfSublayers.size(), size_t(3));
    QCOMPARE(drawingRecord.dxfSublayers.at("seats").visible, false);
    QCOMPARE(drawingRecord.dxfSublayers.at("doors").visible, true);
    // Only the list that fits the drawing's kind is filled; a DXF drawing leaves the SketchUp list
    // empty.
    QVERIFY(drawingRecord.skpSublayers.empty());

    // Records written as a project file would restore them: colour halves
    // are truncated, sublayers go to the child rows by position in name order.
    QelLayerSnapshot &stageRecord = *memory->at(stage->GetGUID());
    // Chosen to tell truncation from rounding: 0.5 * 255 = 127.5 gives 127 and 0.999 * 255 =
    // 254.745 gives 254, where rounding would give 128 and 255.
    stageRecord.colour[0] = 0.5;
    stageRecord.colour[1] = 0.999;
    stageRecord.colour[2] = 0.0;
    QelLayerSnapshot &record = *memory->at(drawingLayer->GetGUID());
    record.dxfSublayers.clear();
    // The first flag is visible, the second locked. None of the names match the drawing's, so "a"
    // lands on "doors", "b" on "seats" and "c" on "walls"; "d" has no row left and must be passed
    // over.
    record.dxfSublayers["a"] = {false, true, 0};
    record.dxfSublayers["b"] = {true, false, 0};
    record.dxfSublayers["c"] = {false, false, 0};
    record.dxfSublayers["d"] = {false, true, 0};
    QTreeWidgetItem *stageRow = f.Row(QStringLiteral("Stage"));
    QelColourWidget *picker = f.window->ColourWidgetOf(stageRow);
    const QColor before = picker->GetCurrentColour();
    // Recall sets the picker from code and must not look like a user's choice, so the spy has to
    // stay at zero. The colour shown before the recall becomes the previous colour.
    QSignalSpy picked(picker, &QelColourWidget::colorSelected);
    f.Press("recallButton");
    QCOMPARE(picker->GetCurrentColour(), QColor(127, 254, 0, 255));
    QCOMPARE(picker->GetPreviousColour(), before);
    QCOMPARE(picked.count(), 0);
    QTreeWidgetItem *drawingRow = f.Row(QString::fromStdString(drawingLayer->GetLayerName()));
    QCOMPARE(f.Shown(drawingRow->child(0)), 0);
    QCOMPARE(f.Lock(drawingRow->child(0)), 1);
    QCOMPARE(f.Shown(drawingRow->child(1)), 1);
    QCOMPARE(f.Shown(drawingRow->child(2)), 0);
    // The rows keep their names and their sublayers' names.
    QCOMPARE(drawingRow->child(0)->text(1), QStringLiteral("doors"));
    // The button still carries the layer's GUID, which ties the row to its layer whatever the
    // record holds.
    QCOMPARE(f.window->VisibilityButtonOf(stageRow)->property("ID").toString(), stage->GetGUID());
}

void TestLayerMemoryControls::deleteAnsweredNoAndWithThePlaceholder()
{
    QVERIFY(f.Open());
    f.Press("newSnapshotButton");
    f.answer = QMessageBox::No;
    f.Press("deleteSnapshotButton");
    QCOMPARE(f.store->GetNumberOfSnapshotsPresent(), 1);
    QCOMPARE(Combo()->currentText(), QStringLiteral("Layer Memory 0"));
    QCOMPARE(f.Header(), QStringLiteral("Name[Layer Memory 0]"));
    // With the placeholder chosen the buttons are off; called anyway, nothing happens.
    f.answer = QMessageBox::Yes;
    // The answer is set to Yes first, so that a slot which got as far as acting would really
    // delete, and the count below would show it.
    Combo()->setCurrentIndex(0);
    // The slots are called through member pointers because the disabled buttons take no clicks.
    // The written-out pointer type lets the braced list convert to one common type.
    for (void (QelLayerManagement::*slot)() : {&QelLayerManagement::on_deleteSnapshotButton_clicked,
                                                &QelLayerManagement::on_updateSnapshotButton_clicked,
                                                &QelLayerManagement::on_recallButton_clicked})
        (f.window.get()->*slot)();
    QCOMPARE(f.store->GetNumberOfSnapshotsPresent(), 1);
    QCOMPARE(f.Header(), QStringLiteral("Name"));
}

void TestLayerMemoryControls::headerMarkedAtOpening_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("header");
    // The number picks the change made while the window is closed. Lock and visibility are
    // compared with the record at opening, colour is not, so row 3 expects no asterisk.
    QTest::newRow("nothing changed") << 0 << QStringLiteral("Name[Layer Memory 0]");
    QTest::newRow("a layer locked since") << 1 << QStringLiteral("Name[Layer Memory 0]*");
    QTest::newRow("a layer hidden since") << 2 << QStringLiteral("Name[Layer Memory 0]*");
    QTest::newRow("a layer recoloured since") << 3 << QStringLiteral("Name[Layer Memory 0]");
}

void TestLayerMemoryControls::headerMarkedAtOpening()
{
    QFETCH(int, change);
    QFETCH(QString, header);
    QelLayer *stage = f.NewLayer("Stage");
    QVERIFY(f.Open());
    f.Press("newSnapshotButton");
    f.Press("okButton");
    // Made on the layer itself, not on a row, so the difference can only be found when the window
    // opens.
    if (change == 1)
        stage->SetLockLayer(true);
    if (change == 2)
        stage->visible = false;
    if (change == 3)
        stage->SetLayerColor(0.9, 0.1, 0.1, 1.0);
    QVERIFY(f.Open());
    QCOMPARE(Combo()->currentText(), QStringLiteral("Layer Memory 0"));
    QCOMPARE(f.Header(), header);
}

// ---------------------------------------------------------------- Rename

void TestLayerMemoryControls::renameThroughThePopUp()
{
    QVERIFY(f.Open());
    f.Press("newSnapshotButton");
    f.Press("newSnapshotButton");
    // Selects Layer Memory 0 while the header goes on showing Layer Memory 1. Rename acts on the
    // selected one, so this is the case where the two notions come apart.
    Combo()->setCurrentIndex(1);
    f.Press("renameMemoryBtn");
    QVERIFY(Popup()->isVisible());
    QCOMPARE(Popup()->GetKind(), QEL_RENAME_POP_UP_LAYER_MEMORY);
    QVERIFY(Popup()->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(Popup()->findChild<QLabel *>(QStringLiteral("label"))->text(), QStringLiteral("New Layer Memory \n Name"));
    QCOMPARE(Popup()->findChild<QLineEdit *>(QStringLiteral("renameTextEdit"))->text(), QStringLiteral("Layer Memory 0"));

    // The blanks at both ends are trimmed, so the name stored is "Show A".
    SaveInPopup(QStringLiteral(" Show A "));
    QVERIFY(!Popup()->isVisible());
    // The entry is renamed where it stands. In name order "Show A" would come after "Layer Memory
    // 1", so the list is not sorted again.
    QCOMPARE(Entries(), (QStringList{QStringLiteral("Select Layer Memory"), QStringLiteral("Show A"),
                                     QStringLiteral("Layer Memory 1")}));
    QCOMPARE(Combo()->currentText(), QStringLiteral("Show A"));
    QCOMPARE(f.store->GetCurrentSnapshotName(), QStringLiteral("Show A"));
    QVERIFY(!f.store->GetLayerSnapshotByName(QStringLiteral("Layer Memory 0")));
    // The header names the shown memory (Layer Memory 1), which was not renamed.
    QCOMPARE(f.Header(), QStringLiteral("Name[Layer Memory 1]"));

    // Renaming the shown memory renames the header too.
    Combo()->setCurrentIndex(2);
    f.Press("renameMemoryBtn");
    SaveInPopup(QStringLiteral("Show B"));
    QCOMPARE(f.Header(), QStringLiteral("Name[Show B]"));
    QCOMPARE(f.window->GetShownMemory(), QStringLiteral("Show B"));
    QVERIFY(f.messages.isEmpty());
}

void TestLayerMemoryControls::renameRefused()
{
    QVERIFY(f.Open());
    f.Press("newSnapshotButton");
    f.Press("newSnapshotButton");
    Combo()->setCurrentIndex(1);
    f.Press("renameMemoryBtn");
    SaveInPopup(QStringLiteral("Layer Memory 1"));
    QCOMPARE(f.messages, QStringList{QStringLiteral("WARNING|Layer with name Layer Memory 1 is already exists")});
    // A refusal still closes the pop-up; the user has to press Rename again to try another name.
    QVERIFY(!Popup()->isVisible());
    QCOMPARE(Entries(), (QStringList{QStringLiteral("Select Layer Memory"), QStringLiteral("Layer Memory 0"),
                                     QStringLiteral("Layer Memory 1")}));
    QCOMPARE(f.Header(), QStringLiteral("Name[Layer Memory 1]"));
    QCOMPARE(f.store->GetNumberOfSnapshotsPresent(), 2);
}

void TestLayerMemoryControls::renameEmptyAndUnchanged()
{
    QVERIFY(f.Open());
    f.Press("newSnapshotButton");
    f.Press("renameMemoryBtn");
    // Only blanks trim down to an empty name. That is not taken as an answer: the pop-up stays
    // open and the memory keeps its name.
    SaveInPopup(QStringLiteral("   "));
    QVERIFY(Popup()->isVisible());
    QCOMPARE(Combo()->currentText(), QStringLiteral("Layer Memory 0"));
    // The store warns when a memory is renamed to its own name, so the window has to catch an
    // unchanged name before it gets there. The pop-up closes and no message appears.
    SaveInPopup(QStringLiteral("Layer Memory 0"));
    QVERIFY(!Popup()->isVisible());
    QCOMPARE(Combo()->currentText(), QStringLiteral("Layer Memory 0"));
    QVERIFY(f.messages.isEmpty());
    // After the pop-up's owner made a new one, the window fetches it again.
    QelRename::DeleteRenameInstance();
    // The window must also listen to the new instance: had it stayed connected to the deleted one,
    // Save would reach nobody and the name would not change.
    f.Press("renameMemoryBtn");
    QVERIFY(Popup()->isVisible());
    SaveInPopup(QStringLiteral("Renamed"));
    QCOMPARE(Combo()->currentText(), QStringLiteral("Renamed"));
}

void TestLayerMemoryControls::popUpAnswerOfAnotherKindIgnored()
{
    QVERIFY(f.Open());
    f.Press("newSnapshotButton");
    // The window has made its first request, so it hears every later answer.
    f.Press("renameMemoryBtn");
    Popup()->findChild<QPushButton *>(QStringLiteral("cancelBtn"))->click();
    QVERIFY(!Popup()->isVisible());
    for (QEL_CUSTOM_RENAME_POP_UP kind : {QEL_RENAME_POP_UP_NAME, QEL_RENAME_POP_UP_TRACE, QEL_RENAME_POP_UP_SIGNAL_PROCESSOR}) {
        // Shown with the selected memory's own name, so a window that did not look at the kind
        // would rename Layer Memory 0 to "Speaker 1".
        Popup()->Show(kind, QStringLiteral("Layer Memory 0"));
        SaveInPopup(QStringLiteral("Speaker 1"));
        // Only the other window would close it.
        QVERIFY(Popup()->isVisible());
        // Nothing has taken the answer, so the pop-up has to be closed by hand before the next
        // kind is shown.
        Popup()->OnCloseRenamePopupClicked();
    }
    QCOMPARE(Combo()->currentText(), QStringLiteral("Layer Memory 0"));
    QVERIFY(f.store->GetLayerSnapshotByName(QStringLiteral("Layer Memory 0")));
    QCOMPARE(f.Header(), QStringLiteral("Name[Layer Memory 0]"));
}

// The moc file is included below because the Q_OBJECT class is declared in a .cpp file, where no
// header brings its meta-object code in.
QTEST_MAIN(TestLayerMemoryControls)
#include "tst_layer_memory_controls.moc"
