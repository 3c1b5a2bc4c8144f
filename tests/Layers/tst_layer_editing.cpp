// Editing layers in the Layer Management window as a user does it: new rows
// and their names, deleting with its question and refusals, merging with its
// exclusions, renaming in the table, picking colours, and locking or hiding
// one row or every ticked row. Every edit stays in the rows until OK; the
// questions are answered both ways through the message-box hook.
#include "LayerWindowFixture.h"
#include "MainWindow/QelColorPallete.h"
#include "MainWindow/QelColourWidget.h"
#include "tests/Systems/SystemObjectFixture.h"

#include <QTest>

#include <vtkActor.h>
#include <vtkProperty.h>

// Drives the window through simulated mouse clicks and key presses on its real widgets, then
// compares three things: the rows and buttons right after an edit, the layer manager while the
// edit is pending, and the manager again once okButton is pressed. Layers, objects and drawings go
// into the manager before f.Open(), and the rows the tests look up by name come from them. A
// question's answer has to be in f.answer before the click that raises it, and the texts shown are
// collected in f.messages as title, bar, text. Layers that vanish at OK are looked up afterwards
// by a GUID copied earlier, not through their old pointers.
class TestLayerEditing : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls init() before and cleanup() after every test function, and for a data-driven
    // test around each data row, so no row sees the edits of the row before it.
    void init();
    void cleanup();
    // QTest pairs a slot with its table by name: newNames() runs once for each row that
    // newNames_data() adds. Renaming one without the other leaves the test without its columns,
    // and QFETCH then fails.
    void newNames_data();
    void newNames();
    void addLayerBelowTheCurrentRow();
    void addLayerWithoutACurrentRow();
    void addLayerWithoutALayerManager();
    void newRowRenamedBeforeOk();
    void deleteWithoutTickedRows();
    void deleteRefusalsAndTheQuestion_data();
    void deleteRefusalsAndTheQuestion();
    void deleteAnsweredNo();
    void renamedLayerDeletedAtOk();
    void deletedNewRowTakesNoLayerAlong();
    void mergeExclusions_data();
    void mergeExclusions();
    void mergeIntoAThird();
    void mergeAnsweredNo();
    void mergeTargetOnASublayerRow();
    void renameInTheTable_data();
    void renameInTheTable();
    void colourPickedOnALockedRow();
    void colourPickedAndAppliedAtOk();
    void lockWithoutTickedRows();
    void lockWithTickedRows();
    void lockOfAnUntickedRowWhileRowsAreTicked();
    void activeLayerQuestions_data();
    void activeLayerQuestions();
    void activeLayerTickedWithAnotherRow();
    void sublayerVisibilityButton();
    void drawingLayerStaysUnlockedAmongTickedRows();

private:
    // The window's editor on the row's name, typed into and committed.
    void RenameInTable(QTreeWidgetItem *row, const QString &text);
    // Picks the palette cell in the row's picker; returns the colour picked.
    QColor PickColour(QTreeWidgetItem *row, int cell);
    // Both helpers return the scene object and hand the project's record back through the last
    // argument, so a test can check the two sides separately after OK.
    QelSystemObject *AddLoudspeaker(QelLayer *layer, const QString &name, QelSystemLoudSpeakerArray **record);
    QelSystemObject *AddMicrophone(QelLayer *layer, const QString &name, QelMicrophone **record);
    void DropRecords();

    // QTest uses one TestLayerEditing object for the whole run, so this fixture outlives each
    // test; init() and cleanup() start and finish it around every one.
    LayerWindowFixture f;
};

void TestLayerEditing::init()
{
    f.Start(this);
}

// The order matters: DropRecords() works on f.project, so it has to run before the fixture is
// finished.
void TestLayerEditing::cleanup()
{
    DropRecords();
    f.Finish();
}

// A failing check in here returns only from this helper, not from the test that called it. The
// caller goes on and its own comparisons then fail as well, so the first failure in the log is the
// one to read.
void TestLayerEditing::RenameInTable(QTreeWidgetItem *row, const QString &text)
{
    QTreeWidget *table = f.Table();
    const QRect cell = table->visualItemRect(row);
    // The x position comes from column 1, the name column, and the y position from the row's own
    // rectangle. Five pixels in from the column's edge lands inside the name cell whatever the
    // width of column 0.
    const QPoint at(table->columnViewportPosition(1) + 5, cell.center().y());
    // The single click makes the row current, and the double click then opens the editor on it.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // The view deletes its editor some time after the commit, so a plain pointer would dangle in
    // the wait at the end. QPointer turns null instead, which that wait accepts as closed.
    QPointer<QLineEdit> editor = table->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    // The old text is removed explicitly because keyClicks() sends nothing for an empty string.
    // Without the Backspace, the "empty restores" case would commit the unchanged name and prove
    // nothing.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits on its next turn of the event loop.
    QTRY_VERIFY(!editor || !editor->isVisible());
}

// Returns an invalid QColor when the row has no picker or its palette does not come up, so a
// caller can tell a failed pick with isValid(). The cell must be an index into the palette's
// colours, as at() does no recovery for one out of range.
QColor TestLayerEditing::PickColour(QTreeWidgetItem *row, int cell)
{
    QelColourWidget *picker = f.window->ColourWidgetOf(row);
    if (!picker)
        return QColor();
    QTest::mouseClick(picker, Qt::LeftButton);
    // The palette is asked for only after the click on the picker, and the wait makes sure it is
    // on screen before it receives a click of its own.
    QelColorPallete *palette = picker->GetPalette();
    if (!palette || !QTest::qWaitForWindowExposed(palette))
        return QColor();
    // The colour is read before the cell is clicked, so the result does not depend on what the
    // palette does once a choice has been made.
    const QColor colour = palette->GetColours().at(cell);
    QTest::mouseClick(palette, Qt::LeftButton, Qt::NoModifier, QelColorPallete::CellRect(cell).center().toPoint());
    return colour;
}

// Sets up a loudspeaker in its two halves: the scene object in the layer, and the project's
// record. The name is the key in both project maps, so it has to be the same for the two and
// unique within a test; a second insert under one name would replace the first entry and lose the
// record's pointer.
QelSystemObject *TestLayerEditing::AddLoudspeaker(QelLayer *layer, const QString &name,
                                                  QelSystemLoudSpeakerArray **record)
{
    auto *object = new QelSystemObject();
    object->SetName(name);
    object->setSpeakerType(QEL_SPEAKER_SINGLE);
    f.manager->AddObjectToLayer(layer, object);
    object->SetLayer(layer);
    *record = NewRecord(SystemKind::Single, name);
    f.project->singleArrays.insert(name, *record);
    f.project->loudspeakerObjects.insert(name, object);
    return object;
}

// Works like AddLoudspeaker(), but the object is marked as no loudspeaker and the project also
// keeps a list of microphone names, which has to match the keys of the two maps.
QelSystemObject *TestLayerEditing::AddMicrophone(QelLayer *layer, const QString &name, QelMicrophone **record)
{
    auto *object = new QelSystemObject();
    object->SetName(name);
    object->SetIsLoudspeaker(false);
    object->setSpeakerType(QEL_SPEAKER_MICROPHONE);
    f.manager->AddObjectToLayer(layer, object);
    object->SetLayer(layer);
    *record = new QelMicrophone(name, 2, layer->GetGUID(), 0, 0, 0);
    f.project->microphones.insert(name, *record);
    f.project->microphoneNames << name;
    f.project->microphoneObjects.insert(name, object);
    return object;
}

// Records that no scene object took over are the test's to delete.
void TestLayerEditing::DropRecords()
{
    // cleanup() runs even when a test stopped at a failed check, so a missing project has to be
    // tolerated here.
    if (!f.project)
        return;
    // qAsConst keeps the loop from detaching the shared container, which would copy it just to
    // read it.
    for (QelSystemLoudSpeakerArray *record : qAsConst(f.project->singleArrays)) {
        // A record tied to a model object is left alone, since deleting it here as well could free
        // it twice.
        if (!record->GetModelObject())
            delete record;
    }
    // Emptied straight after the loop, because some of the pointers it held now refer to deleted
    // records.
    f.project->singleArrays.clear();
    for (QelMicrophone *record : qAsConst(f.project->microphones)) {
        if (!record->systemObject)
            delete record;
    }
    f.project->microphones.clear();
    // The object maps are only emptied: their objects were handed to layers by AddObjectToLayer()
    // and are not deleted here.
    f.project->loudspeakerObjects.clear();
    f.project->microphoneObjects.clear();
}

// ---------------------------------------------------------------- Add Layer

void TestLayerEditing::newNames_data()
{
    QTest::addColumn<int>("counter");
    QTest::addColumn<QStringList>("layers");
    QTest::addColumn<bool>("drawingWithSublayerLayer2");
    QTest::addColumn<QString>("expected");
    // Counting starts at counter + 1 = 1. Layer 1 is taken, so 2 is the first free number.
    QTest::newRow("counter 0 over Layer 0 and Layer 1") << 0 << QStringList{QStringLiteral("Layer 1")} << false
                                                         << QStringLiteral("Layer 2");
    QTest::newRow("counter 1, Layer 2 taken") << 1 << QStringList{QStringLiteral("Layer 2")} << false
                                              << QStringLiteral("Layer 3");
    // The counter is not pulled back to fill a gap: with 5 it gives 6, although the numbers from 1
    // to 5 are all free.
    QTest::newRow("counter ahead of the rows") << 5 << QStringList{} << false << QStringLiteral("Layer 6");
    QTest::newRow("other names do not count") << 5 << QStringList{QStringLiteral("Stage")} << false
                                                 << QStringLiteral("Layer 6");
    // Starting at 6, both 6 and 7 are taken, so the search goes on to 8 instead of stopping after
    // one step.
    QTest::newRow("runs past taken numbers") << 5
                                             << QStringList{QStringLiteral("Layer 6"), QStringLiteral("Layer 7")}
                                             << false << QStringLiteral("Layer 8");
    // The drawing has a sublayer called Layer 2, yet counter 1 still gives Layer 2, as only
    // top-level rows count as taken.
    QTest::newRow("sublayer rows are not compared") << 1 << QStringList{} << true << QStringLiteral("Layer 2");
}

void TestLayerEditing::newNames()
{
    QFETCH(int, counter);
    QFETCH(QStringList, layers);
    QFETCH(bool, drawingWithSublayerLayer2);
    QFETCH(QString, expected);
    for (const QString &name : layers)
        f.NewLayer(name.toStdString());
    if (drawingWithSublayerLayer2) {
        auto *drawing = new TestDrawing(QEL_DXF_MODEL);
        drawing->AddLayers({"Layer 2"});
        QVERIFY(PlaceTestDrawing(f.manager, drawing));
    }
    QVERIFY(f.Open());
    // Set after Open(), so that the number under test is the table's own and not whatever the
    // window took over when it opened.
    f.window->SetLayerCounter(counter);
    QCOMPARE(QString::fromStdString(f.window->GetNextLayerName("Layer")), expected);
    // The name alone moves nothing.
    QCOMPARE(f.window->GetLayerCounter(), counter);
}

// Follows one new row from the button to the layer made from it: its place, its name, the
// properties on its buttons, and then the order, colour and counter found in the manager after OK.
void TestLayerEditing::addLayerBelowTheCurrentRow()
{
    QelLayer *stage = f.NewLayer("Stage");
    f.NewLayer("Back");
    f.NewLayer("Layer 1");
    QVERIFY(f.Open());
    // With the counter at 0 the first candidate is Layer 1, which already exists, so the new row
    // must be called Layer 2.
    f.window->SetLayerCounter(0);
    f.ClickCell(f.Row(QStringLiteral("Stage")), 1);
    // Ticked only so that there is a tick for Add Layer to clear; the row goes below Stage, the
    // current row, and not below the ticked one.
    f.Tick(f.Row(QStringLiteral("Back")));

    f.Press("addLayerButton");
    QCOMPARE(f.RowNames(), (QStringList{QStringLiteral("Layer 0"), QStringLiteral("Stage"), QStringLiteral("Layer 2"),
                                        QStringLiteral("Back"), QStringLiteral("Layer 1")}));
    QTreeWidgetItem *row = f.Row(QStringLiteral("Layer 2"));
    QCOMPARE(f.Table()->currentItem(), row);
    // The counter goes up by one for each added row and does not jump to the number used: the row
    // is Layer 2, the counter is 1.
    QCOMPARE(f.window->GetLayerCounter(), 1);
    // Ticks are gone after Add Layer.
    QVERIFY(f.window->GetCheckedItems().isEmpty());
    QVERIFY(row->flags() & Qt::ItemIsEditable);
    QPushButton *lock = f.window->LockButtonOf(row);
    QPushButton *visibility = f.window->VisibilityButtonOf(row);
    // The GUID is created with the row, before any layer exists. The lock button, the visibility
    // button and the picker all have to carry the same one, because the layer made at OK is found
    // under it.
    const QString guid = lock->property("ID").toString();
    QVERIFY(!QUuid(guid).isNull());
    QVERIFY(guid.startsWith(QLatin1Char('{')));
    QCOMPARE(visibility->property("ID").toString(), guid);
    QCOMPARE(f.Lock(row), 0);
    QCOMPARE(f.Shown(row), 1);
    QCOMPARE(visibility->property("Sublayer").toInt(), 0);
    QCOMPARE(visibility->property("HasDxfModel").toBool(), false);
    QVERIFY(visibility->property("ObjectList").toStringList().isEmpty());
    QCOMPARE(lock->height(), 29);
    QelColourWidget *picker = f.window->ColourWidgetOf(row);
    QCOMPARE(picker->accessibleName(), QStringLiteral("colorDialog"));
    // New rows start out opaque yellow, and the same colour is checked on the finished layer
    // below.
    QCOMPARE(picker->GetCurrentColour(), QColor(255, 255, 0, 255));
    QCOMPARE(picker->property("ID").toString(), guid);
    // The new row's buttons work like any other.
    QTest::mouseClick(lock, Qt::LeftButton);
    QCOMPARE(f.Lock(row), 1);
    // Clicked back, so that the row reaches OK unlocked, as it was added.
    QTest::mouseClick(lock, Qt::LeftButton);

    // The next one goes below the new current row.
    f.Press("addLayerButton");
    // Here the search starts at 1 + 1 = 2, finds the pending row Layer 2 and moves on to 3. Rows
    // not yet confirmed therefore count as taken names. Index 3 is the place right after Layer 2.
    QCOMPARE(f.RowNames().at(3), QStringLiteral("Layer 3"));
    QCOMPARE(f.window->GetLayerCounter(), 2);
    QFile sheet(QStringLiteral(":/QSS/MacStylesheet.qss"));
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    // The style sheet applies to the whole application, so it is reset after the picture;
    // otherwise it would change the look and sizes of the widgets in the tests that follow.
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    SavePicture(f.window.get(), QStringLiteral("layer_management_added_rows.png"));
    qApp->setStyleSheet(QString());

    // Nothing exists before OK.
    QVERIFY(!f.manager->GetLayerWithGUID(guid.toStdString()));
    // Layer 0, Stage, Back and Layer 1; the two pending rows bring this to 6 after OK.
    QCOMPARE(f.manager->GetNumberOfLayers(), 4);
    f.Press("okButton");
    QelLayer *added = f.manager->GetLayerWithGUID(guid.toStdString());
    QVERIFY(added);
    QCOMPARE(added->GetLayerName(), std::string("Layer 2"));
    // The row's place in the table has to become the layer's place in the manager's order,
    // directly after Stage.
    QCOMPARE(f.manager->GetLayerNextToGivenLayer(stage->GetOrderNumber()), added);
    // The picker's 0 to 255 channels become 0 to 1 on the layer: red 255 gives 1.0 and blue 0
    // gives 0.0.
    QCOMPARE(added->GetLayerColor()[0], 1.0);
    QCOMPARE(added->GetLayerColor()[2], 0.0);
    QCOMPARE(f.manager->GetNumberOfLayers(), 6);
    // The window's counter goes back to the layer manager; the last new row is current.
    QCOMPARE(f.manager->GetLayerCounter(), 2);
    QCOMPARE(f.manager->GetCurrentLayer(), f.manager->GetLayerWithName("Layer 3"));
}

// With no current row there is nothing to insert below, so the new row goes to the top, even above
// Layer 0.
void TestLayerEditing::addLayerWithoutACurrentRow()
{
    f.NewLayer("Stage");
    QVERIFY(f.Open());
    f.Table()->setCurrentItem(nullptr);
    f.Press("addLayerButton");
    QCOMPARE(f.Table()->topLevelItemCount(), 3);
    // The name is read from the row because this test does not set the counter and so cannot know
    // the number in advance.
    const QString name = f.Table()->topLevelItem(0)->text(1);
    QCOMPARE(f.RowNames().mid(1), (QStringList{QStringLiteral("Layer 0"), QStringLiteral("Stage")}));
    f.Press("okButton");
    QelLayer *added = f.manager->GetLayerWithName(name.toStdString());
    QVERIFY(added);
    QCOMPARE(f.manager->GetNumberOfLayers(), 3);
}

// Without a manager the button adds no row, yet it still clears the ticks, so the unticking does
// not depend on a row being added.
void TestLayerEditing::addLayerWithoutALayerManager()
{
    f.NewLayer("Stage");
    QVERIFY(f.Open());
    f.Tick(f.Row(QStringLiteral("Stage")));
    f.window->SetLayerManager(nullptr);
    f.Press("addLayerButton");
    QCOMPARE(f.Table()->topLevelItemCount(), 2);
    QVERIFY(f.window->GetCheckedItems().isEmpty());
    // Put back so that the window has its manager again by the time cleanup() finishes the
    // fixture.
    f.window->SetLayerManager(f.manager);
}

// A pending row is known by its GUID and not by its generated name, so renaming it must still give
// one layer, with that GUID and in that position.
void TestLayerEditing::newRowRenamedBeforeOk()
{
    QelLayer *stage = f.NewLayer("Stage");
    f.NewLayer("Back");
    QVERIFY(f.Open());
    f.ClickCell(f.Row(QStringLiteral("Stage")), 1);
    f.Press("addLayerButton");
    QTreeWidgetItem *row = f.Table()->currentItem();
    const QString guid = f.window->LockButtonOf(row)->property("ID").toString();
    RenameInTable(row, QStringLiteral("  Balcony "));
    QCOMPARE(row->text(1), QStringLiteral("Balcony"));
    QVERIFY(!f.manager->GetLayerWithName("Balcony"));
    f.Press("okButton");
    QelLayer *added = f.manager->GetLayerWithName("Balcony");
    QVERIFY(added);
    QCOMPARE(added->GetGUID(), guid);
    QCOMPARE(f.manager->GetLayerNextToGivenLayer(stage->GetOrderNumber()), added);
    QVERIFY(f.messages.isEmpty());
}

// ---------------------------------------------------------------- Delete Layer

void TestLayerEditing::deleteWithoutTickedRows()
{
    f.NewLayer("Stage");
    QVERIFY(f.Open());
    f.Press("deleteButton");
    QVERIFY(f.messages.isEmpty());
    QCOMPARE(f.Table()->topLevelItemCount(), 2);
    QVERIFY(f.window->GetRemovedLayers().empty());
}

// The messages are listed in the order they must appear: the question first, then one warning for
// each refused row. The longer question is expected as soon as one ticked layer holds objects.
void TestLayerEditing::deleteRefusalsAndTheQuestion_data()
{
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("rowsLeft");
    const QString plain = QStringLiteral("Delete layer|Are you sure you want to delete the selected layers?");
    const QString withObjects = QStringLiteral(
        "Delete layer|Object(s) which are lying on the selected layers will also be deleted.\n"
        "Are you sure you want to delete the selected layers?");
    const QString zero = QStringLiteral("WARNING|Layer 0 cannot be deleted");
    const QString locked = QStringLiteral("WARNING|Locked is Locked. Locked layer can't be deleted");
    const QString alsoLocked = QStringLiteral("WARNING|Fixed is Locked. Locked layer can't be deleted");
    // Layer 0 is refused only after the question has been answered, and the refusal does not stop
    // Empty from being deleted.
    QTest::newRow("Layer 0 and an empty layer") << QStringList{QStringLiteral("Layer 0"), QStringLiteral("Empty")}
                                                << QStringList{plain, zero}
                                                << QStringList{QStringLiteral("Layer 0"), QStringLiteral("Full"),
                                                               QStringLiteral("Locked"), QStringLiteral("Fixed")};
    QTest::newRow("a layer with objects") << QStringList{QStringLiteral("Empty"), QStringLiteral("Full")}
                                          << QStringList{withObjects}
                                          << QStringList{QStringLiteral("Layer 0"), QStringLiteral("Locked"),
                                                         QStringLiteral("Fixed")};
    // The rows are ticked as Fixed, Empty, Locked, but the warnings name Locked before Fixed,
    // following the table and not the order of the ticks.
    QTest::newRow("locked rows warn in table order, the others go")
        << QStringList{QStringLiteral("Fixed"), QStringLiteral("Empty"), QStringLiteral("Locked")}
        << QStringList{plain, locked, alsoLocked}
        << QStringList{QStringLiteral("Layer 0"), QStringLiteral("Full"), QStringLiteral("Locked"),
                       QStringLiteral("Fixed")};
}

void TestLayerEditing::deleteRefusalsAndTheQuestion()
{
    QFETCH(QStringList, ticked);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, rowsLeft);
    f.NewLayer("Empty");
    QelLayer *full = f.NewLayer("Full");
    TestObject *object = f.PutObject(full, QStringLiteral("Seat block"));
    // Copied now, because the object may be deleted together with its layer at OK, and the pointer
    // must not be used after that.
    const QString objectId = object->GetObjectGUID();
    f.NewLayer("Locked")->SetLockLayer(true);
    f.NewLayer("Fixed")->SetLockLayer(true);
    QVERIFY(f.Open());
    for (const QString &name : ticked)
        f.Tick(f.Row(name));

    f.Press("deleteButton");
    QCOMPARE(f.messages, messages);
    QCOMPARE(f.RowNames(), rowsLeft);
    // Refused rows lose their ticks too. The window's list and the check boxes themselves are both
    // checked, as the two could disagree.
    QVERIFY(f.window->GetCheckedItems().isEmpty());
    for (const QString &name : rowsLeft)
        QVERIFY(!qobject_cast<QCheckBox *>(f.Table()->itemWidget(f.Row(name), 0))->isChecked());
    // Only the rows went: the layers wait for OK.
    QCOMPARE(f.manager->GetNumberOfLayers(), 5);
    f.Press("okButton");
    QCOMPARE(f.manager->GetNumberOfLayers(), rowsLeft.size());
    for (const QString &name : rowsLeft)
        QVERIFY(f.manager->GetLayerWithName(name.toStdString()));
    // The object shares the fate of its layer: it can still be found exactly when Full is among
    // the rows left.
    QCOMPARE(f.manager->GetObjectWithId(objectId) != nullptr, rowsLeft.contains(QStringLiteral("Full")));
}

// Answering No leaves everything in place, the tick included. A refused merge behaves differently
// and unticks its rows.
void TestLayerEditing::deleteAnsweredNo()
{
    QelLayer *full = f.NewLayer("Full");
    f.PutObject(full, QStringLiteral("Seat block"));
    QVERIFY(f.Open());
    f.Tick(f.Row(QStringLiteral("Full")));
    f.answer = QMessageBox::No;
    f.Press("deleteButton");
    QCOMPARE(f.messages.size(), 1);
    QVERIFY(f.Row(QStringLiteral("Full")));
    QCOMPARE(f.window->GetCheckedItems().size(), 1);
    QVERIFY(f.window->GetRemovedLayers().empty());
}

// Deletes a row whose pending name differs from its layer's name. The layer must still be found at
// OK, and its objects must go with it.
void TestLayerEditing::renamedLayerDeletedAtOk()
{
    QelLayer *stage = f.NewLayer("Stage");
    TestObject *object = f.PutObject(stage, QStringLiteral("Riser"));
    const QString objectId = object->GetObjectGUID();
    const std::string guid = stage->GetGUID().toStdString();
    QVERIFY(f.Open());
    RenameInTable(f.Row(QStringLiteral("Stage")), QStringLiteral("Main Stage"));
    f.Tick(f.Row(QStringLiteral("Main Stage")));
    f.Press("deleteButton");
    QVERIFY(f.messages.first().contains(QStringLiteral("Object(s) which are lying")));
    // The removal list holds the name the layer still has in the manager, Stage. The row's new
    // text, Main Stage, would match no layer at OK.
    QCOMPARE(f.window->GetRemovedLayers(), (std::set<QString>{QStringLiteral("Stage")}));
    f.Press("okButton");
    QVERIFY(!f.manager->GetLayerWithGUID(guid));
    QVERIFY(!f.manager->GetObjectWithId(objectId));
    QVERIFY(f.events.contains(QStringLiteral("Clear:Stage")));
}

// A row that was added and deleted before OK never had a layer, so it must leave nothing on the
// removal list.
void TestLayerEditing::deletedNewRowTakesNoLayerAlong()
{
    QelLayer *stage = f.NewLayer("Stage");
    TestObject *object = f.PutObject(stage, QStringLiteral("Riser"));
    QVERIFY(f.Open());
    f.Press("addLayerButton");
    const QString added = f.Table()->currentItem()->text(1);
    f.Tick(f.Table()->currentItem());
    f.Press("deleteButton");
    QVERIFY(!f.Row(added));
    QVERIFY(f.window->GetRemovedLayers().empty());
    // The free name goes to an existing layer before OK.
    RenameInTable(f.Row(QStringLiteral("Stage")), added);
    f.Press("okButton");
    QCOMPARE(f.manager->GetLayerWithName(added.toStdString()), stage);
    QCOMPARE(stage->GetObjectWithId(object->GetObjectGUID()), object);
    QCOMPARE(f.manager->GetNumberOfLayers(), 2);
}

// ---------------------------------------------------------------- Merge Layer

void TestLayerEditing::mergeExclusions_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<bool>("asked");
    QTest::newRow("only Layer 0 and a drawing layer ticked")
        << QStringLiteral("A") << QStringList{QStringLiteral("Layer 0"), QStringLiteral("drawing")} << false;
    QTest::newRow("into Layer 0") << QStringLiteral("Layer 0") << QStringList{QStringLiteral("A"), QStringLiteral("B")}
                                  << true;
    QTest::newRow("into a drawing layer") << QStringLiteral("drawing")
                                          << QStringList{QStringLiteral("A"), QStringLiteral("B")} << true;
    // A is a valid source, so the question comes, but as its own target it has to stay and keep
    // its object.
    QTest::newRow("into itself") << QStringLiteral("A") << QStringList{QStringLiteral("A")} << true;
}

// In every case the merge must change nothing but the ticks: the same rows in the same order,
// nothing noted for removal, and one object in each layer after OK.
void TestLayerEditing::mergeExclusions()
{
    QFETCH(QString, current);
    QFETCH(QStringList, ticked);
    QFETCH(bool, asked);
    QelLayer *a = f.NewLayer("A");
    QelLayer *b = f.NewLayer("B");
    f.PutObject(a, QStringLiteral("one"));
    f.PutObject(b, QStringLiteral("two"));
    auto *drawing = new TestDrawing(QEL_DXF_MODEL);
    drawing->AddLayers({"walls"});
    const QString drawingName = QString::fromStdString(PlaceTestDrawing(f.manager, drawing)->GetLayerName());
    QVERIFY(f.Open());
    // The data rows say "drawing" because the layer's real name is known only once the drawing has
    // been placed; this swaps it in.
    const auto rowName = [&](const QString &name) { return name == QLatin1String("drawing") ? drawingName : name; };
    f.ClickCell(f.Row(rowName(current)), 1);
    for (const QString &name : ticked)
        f.Tick(f.Row(rowName(name)));
    const QStringList before = f.RowNames();

    f.Press("mergeLayerButton");
    QCOMPARE(f.messages, asked ? QStringList{QStringLiteral(
                                     "Merge layers|Merge all selected layers?\n"
                                     "NOTE: Layer 0 , DXF and SKP layers will not considered for merging.")}
                               : QStringList{});
    QCOMPARE(f.RowNames(), before);
    QVERIFY(f.window->GetRemovedLayers().empty());
    QVERIFY(f.window->GetCheckedItems().isEmpty());
    // The header's check box has to be cleared along with the rows, or it would show everything
    // ticked above unticked rows.
    QVERIFY(!f.Child<QCheckBox>("checkButton")->isChecked());
    f.Press("okButton");
    QCOMPARE(a->GetObjectList().size(), size_t(1));
    QCOMPARE(b->GetObjectList().size(), size_t(1));
}

// The full path of a merge: the rows go and the target's object list grows at once, while the
// objects, their layers and the project's records change only at OK.
void TestLayerEditing::mergeIntoAThird()
{
    QelLayer *a = f.NewLayer("A");
    QelLayer *b = f.NewLayer("B");
    QelLayer *target = f.NewLayer("Target");
    TestObject *cube = f.PutObject(a, QStringLiteral("cube"));
    QelSystemLoudSpeakerArray *speakerRecord = nullptr;
    QelSystemObject *speaker = AddLoudspeaker(a, QStringLiteral("Front fill"), &speakerRecord);
    QelMicrophone *micRecord = nullptr;
    QelSystemObject *mic = AddMicrophone(b, QStringLiteral("FOH"), &micRecord);
    TestObject *own = f.PutObject(target, QStringLiteral("own"));
    // A and B are gone after OK, so their GUIDs are copied while the layers still exist.
    const std::string aGuid = a->GetGUID().toStdString();
    const std::string bGuid = b->GetGUID().toStdString();
    QVERIFY(f.Open());
    // Every row ticked, the target among them: it keeps its own objects and takes the others'.
    f.ClickCell(f.Row(QStringLiteral("Target")), 1);
    // The header's check box ticks all four rows, Layer 0 included; that row is passed over as a
    // source and stays in the table.
    LayerWindowFixture::ClickBox(f.Child<QCheckBox>("checkButton"));
    QCOMPARE(f.window->GetCheckedItems().size(), 4);

    f.Press("mergeLayerButton");
    QCOMPARE(f.messages.size(), 1);
    QCOMPARE(f.RowNames(), (QStringList{QStringLiteral("Layer 0"), QStringLiteral("Target")}));
    QCOMPARE(f.window->GetRemovedLayers(), (std::set<QString>{QStringLiteral("A"), QStringLiteral("B")}));
    // The target's own object plus the cube and the loudspeaker from A and the microphone from B
    // make 4.
    QCOMPARE(f.window->VisibilityButtonOf(f.Row(QStringLiteral("Target")))->property("ObjectList").toStringList().size(),
             4);
    QVERIFY(f.window->GetCheckedItems().isEmpty());
    // The layers are as they were until OK.
    QCOMPARE(cube->GetLayer(), a);
    QCOMPARE(f.manager->GetNumberOfLayers(), 4);

    f.Press("okButton");
    QVERIFY(!f.manager->GetLayerWithGUID(aGuid));
    QVERIFY(!f.manager->GetLayerWithGUID(bGuid));
    // Both directions are checked, since the object's layer pointer and the layer's object list
    // are separate and a move has to update the two together.
    for (QelObject *object : std::initializer_list<QelObject *>{cube, speaker, mic, own}) {
        QCOMPARE(object->GetLayer(), target);
        QCOMPARE(target->GetObjectWithId(object->GetObjectGUID()), object);
    }
    // The loudspeaker's and the microphone's records name their new layer.
    QCOMPARE(RecordLayerGUID(speakerRecord), target->GetGUID());
    QCOMPARE(micRecord->layerGuid, target->GetGUID());
    // One Clear for each removed layer comes first, then a single render and a single inventory
    // update for the whole OK, not one for every object moved.
    QCOMPARE(f.events, (QStringList{QStringLiteral("Clear:A"), QStringLiteral("Clear:B"),
                                    QStringLiteral("RenderObject(false)"), QStringLiteral("SynchInventory")}));
}

void TestLayerEditing::mergeAnsweredNo()
{
    f.NewLayer("A");
    f.NewLayer("B");
    QVERIFY(f.Open());
    f.ClickCell(f.Row(QStringLiteral("B")), 1);
    f.Tick(f.Row(QStringLiteral("A")));
    f.answer = QMessageBox::No;
    f.Press("mergeLayerButton");
    QCOMPARE(f.messages.size(), 1);
    QVERIFY(f.Row(QStringLiteral("A")));
    QVERIFY(f.window->GetRemovedLayers().empty());
    // A refused merge still unticks the rows.
    QVERIFY(f.window->GetCheckedItems().isEmpty());
}

// A can be merged, so the question is asked and answered, but the merge then finds no usable
// target and A keeps its row, its layer and its object.
void TestLayerEditing::mergeTargetOnASublayerRow()
{
    QelLayer *a = f.NewLayer("A");
    TestObject *object = f.PutObject(a, QStringLiteral("one"));
    auto *drawing = new TestDrawing(QEL_DXF_MODEL);
    drawing->AddLayers({"walls"});
    QelLayer *drawingLayer = PlaceTestDrawing(f.manager, drawing);
    QVERIFY(f.Open());
    // The sublayer row stands for its drawing layer, which takes no objects.
    f.ClickCell(f.Row(QString::fromStdString(drawingLayer->GetLayerName()))->child(0), 1);
    f.Tick(f.Row(QStringLiteral("A")));
    f.Press("mergeLayerButton");
    QCOMPARE(f.messages.size(), 1);
    QVERIFY(f.Row(QStringLiteral("A")));
    f.Press("okButton");
    QCOMPARE(f.manager->GetLayerWithName("A"), a);
    QCOMPARE(object->GetLayer(), a);
}

// ---------------------------------------------------------------- renaming

void TestLayerEditing::renameInTheTable_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("surrounding blanks trimmed") << QStringLiteral("  Main Stage  ") << QStringLiteral("Main Stage")
                                                << QStringList{};
    QTest::newRow("empty restores") << QString() << QStringLiteral("Stage") << QStringList{};
    QTest::newRow("all blank restores") << QStringLiteral("   ") << QStringLiteral("Stage") << QStringList{};
    QTest::newRow("another row's name restores with a warning")
        << QStringLiteral("Back") << QStringLiteral("Stage")
        << QStringList{QStringLiteral("WARNING|Layer name already exists")};
    // The blanks are trimmed before names are compared; otherwise " Back " would slip past the
    // check and end up as a second Back.
    QTest::newRow("another row's name with blanks") << QStringLiteral(" Back ") << QStringLiteral("Stage")
                                                    << QStringList{QStringLiteral("WARNING|Layer name already exists")};
    // Names are compared with case, so "back" is allowed next to "Back".
    QTest::newRow("names differ by case") << QStringLiteral("back") << QStringLiteral("back") << QStringList{};
}

void TestLayerEditing::renameInTheTable()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QStringList, messages);
    QelLayer *stage = f.NewLayer("Stage");
    f.NewLayer("Back");
    QVERIFY(f.Open());
    RenameInTable(f.Row(QStringLiteral("Stage")), typed);
    QCOMPARE(f.RowNames(), (QStringList{QStringLiteral("Layer 0"), shown, QStringLiteral("Back")}));
    QCOMPARE(f.messages, messages);
    // The layer keeps its old name while the rename is pending, and takes over whatever the row
    // shows at OK.
    QCOMPARE(stage->GetLayerName(), std::string("Stage"));
    f.Press("okButton");
    QCOMPARE(QString::fromStdString(stage->GetLayerName()), shown);
}

// ---------------------------------------------------------------- colour

void TestLayerEditing::colourPickedOnALockedRow()
{
    QelLayer *stage = f.NewLayer("Stage");
    stage->SetLayerColor(0.2, 0.4, 0.6, 1.0);
    stage->SetLockLayer(true);
    QVERIFY(f.Open());
    QTreeWidgetItem *row = f.Row(QStringLiteral("Stage"));
    const QColor picked = PickColour(row, 0);
    QVERIFY(picked.isValid());
    QelColourWidget *picker = f.window->ColourWidgetOf(row);
    // The layer's 0.2, 0.4 and 0.6 times 255 give 51, 102 and 153, so the current colour is still
    // the layer's. The picked one is found only as the previous colour.
    QCOMPARE(picker->GetCurrentColour(), QColor(51, 102, 153));
    QCOMPARE(picker->GetPreviousColour(), picked);
    // A star after Name marks pending changes; its absence shows that the refused pick did not
    // count as one.
    QCOMPARE(f.Header(), QStringLiteral("Name"));
    f.Press("okButton");
    QCOMPARE(stage->GetLayerColor()[0], 0.2);
}

// Follows a pick from the picker, through the list of recoloured rows, to the layer and the actors
// of its objects at OK.
void TestLayerEditing::colourPickedAndAppliedAtOk()
{
    QelLayer *stage = f.NewLayer("Stage");
    QelLayer *back = f.NewLayer("Back");
    TestObject *onStage = f.PutObject(stage, QStringLiteral("riser"));
    TestObject *atBack = f.PutObject(back, QStringLiteral("wall"));
    // The current layer's objects take its colour at OK whatever was picked.
    f.manager->SetCurrentLayer(f.manager->GetLayerWithName("Layer 0"));
    onStage->AddCubeActor(1.0, 0.0);
    atBack->AddCubeActor(1.0, 5.0);
    // Both actors start with the same grey, unlike their layers' colours, so that any recolouring
    // shows up and the untouched one can be recognised.
    onStage->GetActor()->GetProperty()->SetColor(0.5, 0.5, 0.5);
    atBack->GetActor()->GetProperty()->SetColor(0.5, 0.5, 0.5);
    QVERIFY(f.Open());
    QTreeWidgetItem *row = f.Row(QStringLiteral("Stage"));
    const QColor picked = PickColour(row, 44);
    QCOMPARE(f.window->ColourWidgetOf(row)->GetCurrentColour(), picked);
    QCOMPARE(f.window->GetRecolouredItems(), (QList<QTreeWidgetItem *>{row}));
    QCOMPARE(f.Header(), QStringLiteral("Name*"));
    // Nothing reaches the objects before OK.
    QCOMPARE(onStage->GetActor()->GetProperty()->GetColor()[0], 0.5);

    f.Press("okButton");
    QCOMPARE(stage->GetLayerColor()[0], picked.red() / 255.0);
    const double *shown = onStage->GetActor()->GetProperty()->GetColor();
    QCOMPARE(shown[0], picked.red() / 255.0);
    QCOMPARE(shown[1], picked.green() / 255.0);
    QCOMPARE(shown[2], picked.blue() / 255.0);
    // Only the recoloured layers' objects are recoloured.
    QCOMPARE(atBack->GetActor()->GetProperty()->GetColor()[0], 0.5);
    // The list is emptied once it has been applied, so the same rows are not recoloured again by a
    // later OK.
    QVERIFY(f.window->GetRecolouredItems().isEmpty());
}

// ---------------------------------------------------------------- lock and visibility

void TestLayerEditing::lockWithoutTickedRows()
{
    QelLayer *stage = f.NewLayer("Stage");
    // Stage must not be the active layer here, because locking or hiding the active one raises a
    // question that this test does not expect.
    f.manager->SetCurrentLayer(f.manager->GetLayerWithName("Layer 0"));
    QVERIFY(f.Open());
    QTreeWidgetItem *row = f.Row(QStringLiteral("Stage"));
    auto *header = f.Child<QPushButton>("lockButton");
    QTest::mouseClick(f.window->LockButtonOf(row), Qt::LeftButton);
    QCOMPARE(f.Lock(row), 1);
    QCOMPARE(f.Header(), QStringLiteral("Name*"));
    // Layer 0 still unlocked: the header shows unlocked and keeps its state.
    QCOMPARE(header->property("Lock").toInt(), 0);
    QTest::mouseClick(f.window->VisibilityButtonOf(row), Qt::LeftButton);
    QCOMPARE(f.Shown(row), 0);
    QCOMPARE(f.Header(), QStringLiteral("Name*"));
    QVERIFY(f.messages.isEmpty());
    QVERIFY(!stage->IsLocked());
    f.Press("okButton");
    QVERIFY(stage->IsLocked());
    QVERIFY(!stage->GetLayerVisibility());
}

// The clicked row decides for the group: every ticked row gets the opposite of that row's old
// state, instead of each flipping its own. The ticks survive these clicks, so the same group can
// be changed again.
void TestLayerEditing::lockWithTickedRows()
{
    f.NewLayer("A");
    f.NewLayer("B")->SetLockLayer(true);
    f.NewLayer("C");
    f.manager->SetCurrentLayer(f.manager->GetLayerWithName("Layer 0"));
    QVERIFY(f.Open());
    QTreeWidgetItem *a = f.Row(QStringLiteral("A"));
    QTreeWidgetItem *b = f.Row(QStringLiteral("B"));
    QTreeWidgetItem *c = f.Row(QStringLiteral("C"));
    f.Tick(a);
    f.Tick(b);
    // B was locked: every ticked row takes the opposite, unlocked.
    QTest::mouseClick(f.window->LockButtonOf(b), Qt::LeftButton);
    QCOMPARE(f.Lock(a), 0);
    QCOMPARE(f.Lock(b), 0);
    QCOMPARE(f.Lock(c), 0);
    // Every row unlocked now: the header follows.
    QCOMPARE(f.Child<QPushButton>("lockButton")->property("Lock").toInt(), 0);
    // A was unlocked: both ticked rows lock; C is not ticked.
    QTest::mouseClick(f.window->LockButtonOf(a), Qt::LeftButton);
    QCOMPARE(f.Lock(a), 1);
    QCOMPARE(f.Lock(b), 1);
    QCOMPARE(f.Lock(c), 0);
    // Visibility alike.
    QTest::mouseClick(f.window->VisibilityButtonOf(a), Qt::LeftButton);
    QCOMPARE(f.Shown(a), 0);
    QCOMPARE(f.Shown(b), 0);
    QCOMPARE(f.Shown(c), 1);
    QCOMPARE(f.Child<QPushButton>("visibilityButton")->property("Visibility").toInt(), 1);
    // Every row locked: the header shows locked.
    f.Tick(c);
    f.Tick(f.Row(QStringLiteral("Layer 0")));
    QTest::mouseClick(f.window->LockButtonOf(c), Qt::LeftButton);
    QCOMPARE(f.Child<QPushButton>("lockButton")->property("Lock").toInt(), 1);
    QVERIFY(f.messages.isEmpty());
}

// While other rows are ticked, the buttons of an unticked row change neither that row nor the
// ticked ones.
void TestLayerEditing::lockOfAnUntickedRowWhileRowsAreTicked()
{
    f.NewLayer("A");
    f.NewLayer("B");
    f.manager->SetCurrentLayer(f.manager->GetLayerWithName("Layer 0"));
    QVERIFY(f.Open());
    f.Tick(f.Row(QStringLiteral("A")));
    QTreeWidgetItem *b = f.Row(QStringLiteral("B"));
    QTest::mouseClick(f.window->LockButtonOf(b), Qt::LeftButton);
    QTest::mouseClick(f.window->VisibilityButtonOf(b), Qt::LeftButton);
    QCOMPARE(f.Lock(b), 0);
    QCOMPARE(f.Shown(b), 1);
    QCOMPARE(f.Lock(f.Row(QStringLiteral("A"))), 0);
    // Only the mark changed.
    QCOMPARE(f.Header(), QStringLiteral("Name*"));
}

// Covers both buttons with both answers; the active layer is the one case in which a single row's
// button asks first.
void TestLayerEditing::activeLayerQuestions_data()
{
    QTest::addColumn<bool>("lock");
    QTest::addColumn<bool>("yes");
    QTest::newRow("lock, Yes") << true << true;
    QTest::newRow("lock, No") << true << false;
    QTest::newRow("hide, Yes") << false << true;
    QTest::newRow("hide, No") << false << false;
}

void TestLayerEditing::activeLayerQuestions()
{
    QFETCH(bool, lock);
    QFETCH(bool, yes);
    QelLayer *stage = f.NewLayer("Stage");
    f.manager->SetCurrentLayer(stage);
    QVERIFY(f.Open());
    QTreeWidgetItem *row = f.Row(QStringLiteral("Stage"));
    f.answer = yes ? QMessageBox::Yes : QMessageBox::No;
    QTest::mouseClick(lock ? f.window->LockButtonOf(row) : f.window->VisibilityButtonOf(row), Qt::LeftButton);
    QCOMPARE(f.messages, QStringList{lock ? QStringLiteral("|Are you sure you want to lock the active layer?")
                                          : QStringLiteral("|Are you sure you want to hide the active layer?")});
    // Subtracting from 1 turns "shown" into "hidden", so that one expectation fits both buttons: 1
    // after Yes, 0 after No.
    QCOMPARE(lock ? f.Lock(row) : 1 - f.Shown(row), yes ? 1 : 0);
    // A refused question must not leave the mark of a pending change.
    QCOMPARE(f.Header(), yes ? QStringLiteral("Name*") : QStringLiteral("Name"));
    // The other way round asks nothing.
    if (yes) {
        QTest::mouseClick(lock ? f.window->LockButtonOf(row) : f.window->VisibilityButtonOf(row), Qt::LeftButton);
        QCOMPARE(f.messages.size(), 1);
        QCOMPARE(lock ? f.Lock(row) : f.Shown(row), lock ? 0 : 1);
    }
}

// The question belongs to a single row's change. When the active layer is hidden as one of several
// ticked rows, it goes along unasked.
void TestLayerEditing::activeLayerTickedWithAnotherRow()
{
    QelLayer *stage = f.NewLayer("Stage");
    f.NewLayer("Back");
    f.manager->SetCurrentLayer(stage);
    QVERIFY(f.Open());
    f.Tick(f.Row(QStringLiteral("Stage")));
    f.Tick(f.Row(QStringLiteral("Back")));
    QTest::mouseClick(f.window->VisibilityButtonOf(f.Row(QStringLiteral("Back"))), Qt::LeftButton);
    QVERIFY(f.messages.isEmpty());
    QCOMPARE(f.Shown(f.Row(QStringLiteral("Stage"))), 0);
    QCOMPARE(f.Shown(f.Row(QStringLiteral("Back"))), 0);
    // Layer 0 is still shown: the header shows hidden and keeps its state.
    auto *header = f.Child<QPushButton>("visibilityButton");
    QCOMPARE(header->property("Visibility").toInt(), 1);
    // QIcon has no equality operator, so both icons are rendered at the same size and compared as
    // images. The icon shows hidden while the property above is still 1, which is why the two are
    // checked separately.
    QVERIFY(header->icon().pixmap(16, 16).toImage() == QIcon(QStringLiteral(":/Images/hide.png")).pixmap(16, 16).toImage());
}

// A sublayer's button acts on that sublayer alone, and the drawing's own visibility flag changes
// only at OK.
void TestLayerEditing::sublayerVisibilityButton()
{
    TestDrawing *drawing = new TestDrawing(QEL_DXF_MODEL);
    drawing->AddLayers({"doors", "walls"});
    QelLayer *drawingLayer = PlaceTestDrawing(f.manager, drawing);
    f.NewLayer("Stage");
    f.manager->SetCurrentLayer(f.manager->GetLayerWithName("Layer 0"));
    QVERIFY(f.Open());
    // Child 0 is the row of "doors", as the flags checked after OK confirm.
    QTreeWidgetItem *sublayer = f.Row(QString::fromStdString(drawingLayer->GetLayerName()))->child(0);
    auto *header = f.Child<QPushButton>("visibilityButton");

    // Rows ticked: nothing but the mark.
    f.Tick(f.Row(QStringLiteral("Stage")));
    QTest::mouseClick(f.window->VisibilityButtonOf(sublayer), Qt::LeftButton);
    QCOMPARE(f.Shown(sublayer), 1);
    QCOMPARE(f.Shown(f.Row(QStringLiteral("Stage"))), 1);
    // Tick() clicks the check box, so a second call on the same row takes the tick away again.
    f.Tick(f.Row(QStringLiteral("Stage")));

    // None ticked: it flips itself; the header is left alone.
    QTest::mouseClick(f.window->VisibilityButtonOf(sublayer), Qt::LeftButton);
    QCOMPARE(f.Shown(sublayer), 0);
    QCOMPARE(header->property("Visibility").toInt(), 1);
    QVERIFY(header->icon().pixmap(16, 16).toImage() == QIcon(QStringLiteral(":/Images/show.png")).pixmap(16, 16).toImage());
    QVERIFY(f.messages.isEmpty());
    QCOMPARE(drawing->dxfLayers.at("doors").visible, true);
    f.Press("okButton");
    QCOMPARE(drawing->dxfLayers.at("doors").visible, false);
    // The sublayer that was not clicked has to keep its flag when the drawing's rows are written
    // back.
    QCOMPARE(drawing->dxfLayers.at("walls").visible, true);
}

// A drawing's row cannot be locked. Its button is disabled, and a lock applied to the ticked rows
// has to pass it over too, both in the table and at OK.
void TestLayerEditing::drawingLayerStaysUnlockedAmongTickedRows()
{
    TestDrawing *drawing = new TestDrawing(QEL_SKP_MODEL);
    drawing->AddLayers({"walls"});
    QelLayer *drawingLayer = PlaceTestDrawing(f.manager, drawing);
    QelLayer *stage = f.NewLayer("Stage");
    f.manager->SetCurrentLayer(f.manager->GetLayerWithName("Layer 0"));
    QVERIFY(f.Open());
    QTreeWidgetItem *drawingRow = f.Row(QString::fromStdString(drawingLayer->GetLayerName()));
    f.Tick(drawingRow);
    f.Tick(f.Row(QStringLiteral("Stage")));
    QTest::mouseClick(f.window->LockButtonOf(f.Row(QStringLiteral("Stage"))), Qt::LeftButton);
    QCOMPARE(f.Lock(f.Row(QStringLiteral("Stage"))), 1);
    QCOMPARE(f.Lock(drawingRow), 0);
    QVERIFY(!f.window->LockButtonOf(drawingRow)->isEnabled());
    f.Press("okButton");
    QVERIFY(stage->IsLocked());
    QVERIFY(!drawingLayer->IsLocked());
}

// The tests need a QApplication because they click on real widgets, and this macro creates it. As
// the Q_OBJECT class is defined in a source file, its moc file has to be included after it.
QTEST_MAIN(TestLayerEditing)
#include "tst_layer_editing.moc"
