// The snapshot table of the processor window: creation with the "Factory
// Defaults" first row, the naming loop around taken names and the " Current"
// marker after it; an edit marking the current row once; deletion of the
// current row, of another and of several, "Factory Defaults" never, No
// leaving all as it was, a row without its snapshot deselected so that the
// deletion ends; the ID cells, the Update button and the button looks.
#include "ProcessorSettingsFixture.h"

#include "MainWindow/QelMessageBox.h"
#include "Processor/QelProcessorSnapShot.h"

#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <initializer_list>

namespace {

// Filled by the handler below, cleared in init() and required to be empty in cleanup(), so a bad
// signal connection fails the test that caused it and not a later one.
QStringList snapshotTestWarnings;
QtMessageHandler snapshotTestPrevious = nullptr;

// qInstallMessageHandler takes a plain function pointer, so this cannot be a capturing lambda and
// keeps its state in the two variables above.
void SnapshotTestMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Debug and info output is skipped because it may mention "connect" harmlessly. At the other
    // levels Qt reports a failed connection with texts such as "QObject::connect: No such slot".
    // Both searches are case-sensitive.
    if (type != QtDebugMsg && type != QtInfoMsg &&
        (text.contains(QLatin1String("connect")) || text.contains(QLatin1String("No such"))))
        snapshotTestWarnings << text;
    // Recorded or not, a message is passed on, so the test log still shows it.
    if (snapshotTestPrevious)
        snapshotTestPrevious(type, context, text);
}

// The hook set in initTestCase() appends each message box here and answers with the value below.
// It reads that value when the box comes up, so a test can change the answer just before it
// triggers the deletion.
QList<QelShownMessage> snapshotTestShown;
QMessageBox::StandardButton snapshotTestAnswer = QMessageBox::Yes;

// Compared as whole strings with the buttons' style sheets, so a changed space in the window's
// text is enough to fail a test.
const QString kSnapshotTestActive = QStringLiteral(
    "QPushButton{background-color: #6a6a6a;font-size: 11px;color: #dedede;border: 1px solid #404040;border-radius: 3px;}");
const QString kSnapshotTestInactive = QStringLiteral(
    "QPushButton{background-color: #404040;font-size: 11px;color: #dedede;border: 1px solid #222222;border-radius: 3px;}");

// Builds the exact text of an ID cell: 18 spaces, the number, then the mark, which brings its own
// leading space. SnapshotTestId(2, " Current *") is 18 spaces followed by "2 Current *".
QString SnapshotTestId(int id, const char *mark = "")
{
    return QString(18, QLatin1Char(' ')) + QString::number(id) + QLatin1String(mark);
}

} // namespace

class TestProcessorSettingsSnapshots : public QObject
{
    Q_OBJECT

    QelProject *project = nullptr;
    std::unique_ptr<ProcessorSettingsFixture> f;

    QelProcessorSettings &window() const { return *f->window; }
    QTableWidget *table() const { return f->window->ui->snapShotTable; }
    QelDeviceConfigurationSettings *shown() const { return f->window->deviceSettings; }

    // The text sits in a label inside the cell's frame, not in a table item. A missing widget or
    // label gives a text that no expected ID equals, so the comparison fails readably instead of
    // crashing.
    QString IdText(int row) const
    {
        QWidget *cell = table()->cellWidget(row, 0);
        QLabel *label = cell ? cell->findChild<QLabel *>() : nullptr;
        return label ? label->text() : QStringLiteral("<no label>");
    }
    // A row without a name item adds a null string, which keeps the list as long as the table and
    // the positions aligned with the rows.
    QStringList Names() const
    {
        QStringList names;
        for (int row = 0; row < table()->rowCount(); ++row)
            names << (table()->item(row, 1) ? table()->item(row, 1)->text() : QString());
        return names;
    }
    // Names in library order. Comparing them with Names() shows that table and library hold the
    // same snapshots in the same order.
    QStringList LibraryNames() const
    {
        QStringList names;
        for (const QelProcessorSnapShot *snapshot : shown()->getSnapShotLibrary())
            names << snapshot->getName();
        return names;
    }
    // Selects exactly these rows and leaves the last one current. The table's signals are not
    // blocked, so the window reacts as it does to a user's selection.
    void Select(std::initializer_list<int> rows)
    {
        table()->clearSelection();
        QItemSelectionModel *model = table()->selectionModel();
        for (int row : rows) {
            // NoUpdate moves the current cell without touching the selection. A plain
            // setCurrentCell() would replace the rows already selected, and Select({1, 3}) would
            // end with row 3 alone.
            table()->setCurrentCell(row, 1, QItemSelectionModel::NoUpdate);
            model->select(table()->model()->index(row, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // The first click on an empty table makes "Factory Defaults", so CreateRows(3) leaves rows 0
    // to 2 as "Factory Defaults", "Snapshot 1" and "Snapshot 2", with the last one current.
    void CreateRows(int count)
    {
        for (int i = 0; i < count; ++i)
            QTest::mouseClick(window().ui->createNew, Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        // The hook stands in for the real box; a modal dialog would block the run waiting for a
        // click.
        QelMessageBox::SetHook([](const QelShownMessage &shown) {
            snapshotTestShown << shown;
            return snapshotTestAnswer;
        });
        snapshotTestPrevious = qInstallMessageHandler(SnapshotTestMessages);
    }
    void cleanupTestCase()
    {
        // The handler goes back before the project manager is deleted, so messages from that
        // teardown are no longer collected.
        qInstallMessageHandler(snapshotTestPrevious);
        QelProjectManager::DeleteInstance();
        QelMessageBox::SetHook(nullptr);
    }
    void init()
    {
        snapshotTestWarnings.clear();
        snapshotTestShown.clear();
        snapshotTestAnswer = QMessageBox::Yes;
        project = ProcessorSettingsFixture::ProjectWithEveryType(1);
        QVERIFY(project);
        f = std::make_unique<ProcessorSettingsFixture>();
        window().AddSignalProcessor(ProcessorSettingsFixture::NameFor(QStringLiteral("CIRROX 816")));
        window().on_SnapshotButton_clicked();
        window().resize(1400, 900);
        window().show();
        // The tests click real buttons, so the window has to be on screen first. The two checks
        // after this fix the starting point: no rows, and the create button in view.
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
        QCOMPARE(table()->rowCount(), 0);
        QVERIFY(window().ui->createNew->isVisible());
    }
    void cleanup()
    {
        // The window is destroyed before the list is checked, so warnings raised by its
        // destruction count against this test as well.
        f.reset();
        QVERIFY2(snapshotTestWarnings.isEmpty(), qPrintable(snapshotTestWarnings.join('\n')));
    }

    void creationAndTheMarker()
    {
        CreateRows(1);
        QCOMPARE(Names(), QStringList{"Factory Defaults"});
        QCOMPARE(table()->item(0, 2)->text(), QStringLiteral("All settings are set to default values"));
        QVERIFY(!(table()->item(0, 1)->flags() & Qt::ItemIsEditable));
        QVERIFY(!(table()->item(0, 2)->flags() & Qt::ItemIsEditable));
        QCOMPARE(IdText(0), SnapshotTestId(1, " Current"));
        const QelProcessorSnapShot *factory = shown()->getSnapShotLibrary().at(0);
        // Ids start at 1 while rows start at 0, so the snapshot in row 0 has id 1.
        QCOMPARE(factory->getId(), 1);
        QCOMPARE(factory->getName(), QStringLiteral("Factory Defaults"));
        QCOMPARE(factory->getDescription(), QStringLiteral("All settings are set to default values"));
        // A deep copy of the processor, not the processor itself.
        QVERIFY(factory->getDcSettings() != shown());
        QCOMPARE(factory->getDcSettings()->getDeviceType(), shown()->getDeviceType());

        CreateRows(1);
        QCOMPARE(Names(), (QStringList{"Factory Defaults", "Snapshot 1"}));
        QCOMPARE(IdText(0), SnapshotTestId(1));
        QCOMPARE(IdText(1), SnapshotTestId(2, " Current"));
        QCOMPARE(shown()->getSnapShotLibrary().at(1)->getId(), 2);
        CreateRows(1);
        QCOMPARE(Names(), (QStringList{"Factory Defaults", "Snapshot 1", "Snapshot 2"}));
        QCOMPARE(IdText(1), SnapshotTestId(2));
        QCOMPARE(IdText(2), SnapshotTestId(3, " Current"));
        // The cursor is the zero-based row of the marker: 2 here, where the cell reads 3.
        QCOMPARE(window().snapshotIdCursor, 2);
        QCOMPARE(LibraryNames(), Names());
        QVERIFY(!shown()->getUpdateBtnStatus());
        // The ID cell's frame.
        QFrame *cell = qobject_cast<QFrame *>(table()->cellWidget(2, 0));
        QVERIFY(cell);
        QCOMPARE(cell->minimumHeight(), 31);
        QCOMPARE(cell->maximumHeight(), 31);
        QCOMPARE(cell->minimumWidth(), 64);
        QCOMPARE(cell->maximumWidth(), 170);
        QCOMPARE(cell->styleSheet(), QStringLiteral("border:none;"));
    }

    // After a deletion leaves "Factory Defaults" and "Snapshot 2", the name
    // first formed is "Snapshot 2": taken, so "Snapshot 3".
    void namesAroundTakenOnes()
    {
        // Rows are "Factory Defaults", "Snapshot 1", "Snapshot 2" with stored ids 1, 2 and 3.
        // Removing row 1 leaves ids 1 and 3.
        CreateRows(3);
        Select({1});
        QTest::mouseClick(window().ui->deleteBtn, Qt::LeftButton);
        QCOMPARE(Names(), (QStringList{"Factory Defaults", "Snapshot 2"}));
        CreateRows(1);
        QCOMPARE(Names(), (QStringList{"Factory Defaults", "Snapshot 2", "Snapshot 3"}));
        // The new snapshot is the third row and gets id 3, which "Snapshot 2" already has. A
        // stored id is therefore not unique and cannot serve as a key to a snapshot.
        QCOMPARE(shown()->getSnapShotLibrary().at(2)->getId(), 3);
        QCOMPARE(LibraryNames(), Names());
        // Stored ids are kept, the ID cells renumbered.
        QCOMPARE(shown()->getSnapShotLibrary().at(1)->getId(), 3);
        QCOMPARE(IdText(1), SnapshotTestId(2));
    }

    void editMarksOnce()
    {
        CreateRows(3);
        Select({1});
        // With RECALL and -1 the marker goes to the selected row. It was on row 2, the last one
        // created, and moves to row 1.
        window().GenerateSnapShotIDs(QStringLiteral("RECALL"), -1);
        QCOMPARE(IdText(1), SnapshotTestId(2, " Current"));
        QCOMPARE(IdText(2), SnapshotTestId(3));
        // Cleared so that the check further down can only pass through IndicateSnapshotModified().
        project->isModified = false;
        QSignalSpy traces(&window(), &QelProcessorSettings::ClearMeasurementLiveTrace);
        QSignalSpy maps(&window(), &QelProcessorSettings::ClearModelViewPressureMap);
        window().IndicateSnapshotModified();
        QCOMPARE(IdText(1), SnapshotTestId(2, " Current *"));
        QVERIFY(project->isModified);
        QVERIFY(shown()->getUpdateBtnStatus());
        QCOMPARE(traces.count(), 1);
        QCOMPARE(traces.first().first().toString(), shown()->getDeviceName());
        QCOMPARE(maps.count(), 1);
        // One row selected, not the first: Update is offered.
        QVERIFY(window().ui->updateBtn->isEnabled());
        QCOMPARE(window().ui->updateBtn->styleSheet(), kSnapshotTestActive);
        // A second edit must find the star already there and not append another, which would give
        // "2 Current * *".
        window().IndicateSnapshotModified();
        QCOMPARE(IdText(1), SnapshotTestId(2, " Current *"));
        QCOMPARE(IdText(0), SnapshotTestId(1));
    }

    void updatePlacesTheMarker()
    {
        CreateRows(3);
        // Nothing is selected by the test here. The marker moves from row 2 to the row passed as
        // the second argument, and the cursor follows it to 1.
        window().GenerateSnapShotIDs(QStringLiteral("UPDATE"), 1);
        QCOMPARE(IdText(1), SnapshotTestId(2, " Current"));
        QCOMPARE(IdText(2), SnapshotTestId(3));
        QCOMPARE(window().snapshotIdCursor, 1);
    }

    // "changed" tells whether the toggle touches the button at all. One unmodified row is changed
    // but not enabled, so the inactive look is written; the first row, or two rows, must leave the
    // style sheet as it was.
    void updateButton_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("one row, modified") << QList<int>{2} << true << true << true;
        QTest::newRow("one row, not modified") << QList<int>{2} << false << true << false;
        QTest::newRow("the first row") << QList<int>{0} << true << false << false;
        QTest::newRow("two rows") << QList<int>{1, 2} << true << false << false;
    }
    void updateButton()
    {
        QFETCH(QList<int>, rows);
        QFETCH(bool, modified);
        QFETCH(bool, changed);
        QFETCH(bool, enabled);
        CreateRows(3);
        const QString before = QStringLiteral("untouched");
        // A text that neither look uses. If it is still there after the toggle, the button was not
        // restyled. Disabling the button first likewise means that an enabled one was enabled by
        // the toggle.
        window().ui->updateBtn->setStyleSheet(before);
        window().ui->updateBtn->setEnabled(false);
        // The toggle alone: the selection's own looks stay out of it.
        const QSignalBlocker quiet(table());
        table()->clearSelection();
        for (int row : rows) {
            table()->setCurrentCell(row, 1, QItemSelectionModel::NoUpdate);
            table()->selectionModel()->select(table()->model()->index(row, 1),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        shown()->setUpdateBtnstatus(modified);
        window().snapShotTable_update_btn_toggle();
        QCOMPARE(window().ui->updateBtn->isEnabled(), enabled);
        QCOMPARE(window().ui->updateBtn->styleSheet(),
                 changed ? (enabled ? kSnapshotTestActive : kSnapshotTestInactive) : before);
    }

    void deleteTheCurrentRow()
    {
        CreateRows(3);
        Select({2});
        QTest::mouseClick(window().ui->deleteBtn, Qt::LeftButton);
        QCOMPARE(snapshotTestShown.size(), 1);
        QCOMPARE(snapshotTestShown.first().title, QStringLiteral("Delete Snapshot"));
        QCOMPARE(snapshotTestShown.first().text, QStringLiteral("Are you sure you want to delete the selected snapshot?"));
        QCOMPARE(Names(), (QStringList{"Factory Defaults", "Snapshot 1"}));
        QCOMPARE(LibraryNames(), Names());
        QCOMPARE(IdText(0), SnapshotTestId(1));
        QCOMPARE(IdText(1), SnapshotTestId(2));
        // With its row gone the marker is on no row: the cursor is -1 and neither remaining ID
        // cell carries " Current".
        QCOMPARE(window().snapshotIdCursor, -1);
    }

    void deleteAnotherRow()
    {
        CreateRows(4);
        // The marker is on row 3, "Snapshot 3". Removing row 1 shifts it to row 2, and the marker
        // has to move along with its snapshot.
        Select({1});
        QTest::mouseClick(window().ui->deleteBtn, Qt::LeftButton);
        QCOMPARE(Names(), (QStringList{"Factory Defaults", "Snapshot 2", "Snapshot 3"}));
        QCOMPARE(LibraryNames(), Names());
        QCOMPARE(IdText(2), SnapshotTestId(3, " Current"));
        QCOMPARE(IdText(1), SnapshotTestId(2));
    }

    void deleteSeveralRows()
    {
        CreateRows(5);
        // Removing row 1 moves old row 3 up to row 2 and old row 4 to row 3. Deleting by the old
        // number 3 would then take "Snapshot 4" instead of "Snapshot 3", which the names below
        // rule out.
        Select({1, 3});
        QTest::mouseClick(window().ui->deleteBtn, Qt::LeftButton);
        QCOMPARE(snapshotTestShown.size(), 1);
        QCOMPARE(snapshotTestShown.first().text,
                 QStringLiteral("Are you sure you want to delete the selected snapshots?"));
        QCOMPARE(Names(), (QStringList{"Factory Defaults", "Snapshot 2", "Snapshot 4"}));
        QCOMPARE(LibraryNames(), Names());
        // Only the rows asked about went, whatever the table selected after
        // a removal.
        QCOMPARE(IdText(2), SnapshotTestId(3, " Current"));
    }

    void factoryDefaultsNeverDeleted_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("alone") << QList<int>{0};
        QTest::newRow("with others") << QList<int>{0, 2};
    }
    void factoryDefaultsNeverDeleted()
    {
        QFETCH(QList<int>, rows);
        CreateRows(3);
        table()->clearSelection();
        for (int row : rows)
            table()->selectionModel()->select(table()->model()->index(row, 1),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // For {0, 2} the current row is 2, so a check of the current row alone would miss that
        // "Factory Defaults" is also selected. The whole request is then refused: row 2 stays too,
        // and no question is asked.
        table()->setCurrentCell(rows.last(), 1, QItemSelectionModel::NoUpdate);
        // The slot is called directly so that the result does not depend on whether the button is
        // enabled for this selection.
        window().on_deleteBtn_clicked();
        QVERIFY(snapshotTestShown.isEmpty());
        QCOMPARE(Names(), (QStringList{"Factory Defaults", "Snapshot 1", "Snapshot 2"}));
        QCOMPARE(LibraryNames(), Names());
    }

    void noKeepsEverything()
    {
        CreateRows(3);
        Select({2});
        // Lasts for this test only; init() sets the answer back to Yes.
        snapshotTestAnswer = QMessageBox::No;
        window().on_deleteBtn_clicked();
        QCOMPARE(snapshotTestShown.size(), 1);
        QCOMPARE(Names(), (QStringList{"Factory Defaults", "Snapshot 1", "Snapshot 2"}));
        QCOMPARE(IdText(2), SnapshotTestId(3, " Current"));
    }

    // A row whose snapshot is gone from the library is deselected, not
    // retried: the deletion ends and the rows that could go are gone.
    void rowWithoutItsSnapshot()
    {
        CreateRows(4);
        // The getter's result is copied, shortened and set again. The table is not told, so row 3,
        // "Snapshot 3", stays without a library entry: four rows against three snapshots.
        std::vector<QelProcessorSnapShot *> library = shown()->getSnapShotLibrary();
        library.pop_back();
        shown()->setSnapShotLibrary(library);
        QCOMPARE(int(shown()->getSnapShotLibrarySize()), 3);
        // Row 2 has its snapshot and goes. Row 3 has none, stays, and becomes row 2, which is the
        // one selected alone further down.
        Select({2, 3});
        window().on_deleteBtn_clicked();
        QCOMPARE(Names(), (QStringList{"Factory Defaults", "Snapshot 1", "Snapshot 3"}));
        QCOMPARE(LibraryNames(), (QStringList{"Factory Defaults", "Snapshot 1"}));
        // One row alone: the same.
        Select({2});
        window().on_deleteBtn_clicked();
        QCOMPARE(table()->rowCount(), 3);
        QCOMPARE(int(shown()->getSnapShotLibrarySize()), 2);
    }

    // Rows made elsewhere, none of them the factory row: emptying the table
    // starts the names at 1 again.
    void emptiedTableStartsAgain()
    {
        std::vector<QelProcessorSnapShot *> library;
        for (const char *name : {"Stage", "Rehearsal"}) {
            auto *copy = new QelDeviceConfigurationSettings;
            copy->copyFrom(shown());
            auto *snapshot = new QelProcessorSnapShot(copy);
            snapshot->setName(QLatin1String(name));
            library.push_back(snapshot);
        }
        shown()->setSnapShotLibrary(library);
        // Any value other than 1 would do: the last check can then tell a reset number from one
        // never changed.
        shown()->setSnapShotNumber(7);
        window().PopulateUIValues();
        QCOMPARE(Names(), (QStringList{"Stage", "Rehearsal"}));
        // Row 0 can be deleted here, since it is not named "Factory Defaults". The refusal to
        // delete does not go by position alone.
        Select({0, 1});
        window().on_deleteBtn_clicked();
        QCOMPARE(table()->rowCount(), 0);
        QCOMPARE(shown()->getSnapShotLibrarySize(), size_t(0));
        QCOMPARE(shown()->getSnapShotNumber(), 1);
    }

    void withoutProcessor()
    {
        // With no processor shown, creating must do nothing and an edit must still mark the
        // project without touching a snapshot.
        window().deviceSettings = nullptr;
        window().on_createNew_clicked();
        QCOMPARE(table()->rowCount(), 0);
        window().IndicateSnapshotModified();
        QVERIFY(project->isModified);
    }

    void resetLooks()
    {
        // Emptied first, so the inactive look found afterwards was written by
        // ResetSnapshotButtons() and not left from earlier.
        for (QPushButton *button : {window().ui->recallBtn, window().ui->updateBtn, window().ui->deleteBtn})
            button->setStyleSheet(QString());
        window().ResetSnapshotButtons();
        for (QPushButton *button : {window().ui->recallBtn, window().ui->updateBtn, window().ui->deleteBtn})
            QCOMPARE(button->styleSheet(), kSnapshotTestInactive);
    }
};

// Provides main() with a QApplication, which widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestProcessorSettingsSnapshots)
#include "tst_processor_settings_snapshots.moc"
