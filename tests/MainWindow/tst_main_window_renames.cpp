/*
 * Builds one InventoryWindow with a filled project in initTestCase, then drives renames through it
 * and compares every place that holds a name. An edit goes in either as typed text through
 * typeName or as a (new, old) pair passed to the window's update methods, and the results are read
 * back from the tables, the project's maps, the selector and its recorder. Qt Test runs the cases
 * in the order of declaration, and they share that one window, so a case that renames something
 * also renames it back. Helpers such as checkSystemNamed, selectorShows and messages do the
 * comparing, and init clears messages and picks between cases.
 */
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/MainWindow/ItemEditorHelpers.h"

#include "MainWindow/QelInventoryRows.h"
#include "Panels/QelMicrophoneObjectSettings.h"
#include "Panels/QelToolBar.h"
#include "Project/QelProjectSettings.h"
#include "Systems/QelInventoryRecorder.h"
#include "Systems/QelMicrophone.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "ui_QelHomePage.h"

#include <QComboBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#ifndef KELD_TEST_METATYPE_SYSTEMKIND
#define KELD_TEST_METATYPE_SYSTEMKIND
// QFETCH and addColumn need SystemKind to be a declared metatype. A second declaration in the same
// translation unit would not compile, hence the guard macro. The declaration has to stay at global
// scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(SystemKind)
#endif

namespace {

// Gives the text a system's row carries in its type column. The refusal cases type some of these
// same texts as names, so a change of wording here has to be made in those data rows too.
QString typeTextOf(SystemKind kind)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when a kind is added.
    switch (kind) {
    case SystemKind::Flown: return QStringLiteral("Flown Loudspeaker System");
    case SystemKind::GroundStacked: return QStringLiteral("Ground Stacked Loudspeaker System");
    case SystemKind::PointSource: return QStringLiteral("Point Source Array System");
    case SystemKind::NPointSource: return QStringLiteral("N-Point Source Array System");
    case SystemKind::Single: return QStringLiteral("Individual Loudspeaker");
    case SystemKind::Column: return QStringLiteral("KOL Loudspeaker System");
    case SystemKind::Gradient: return QStringLiteral("Gradient Flown Subwoofer Array");
    }
    // Reached only for a value outside the listed kinds, which then gets an empty type cell.
    return QString();
}

// A group has no SystemKind, so its type text stands apart from typeTextOf.
const QString groupType = QStringLiteral("Grouped Loudspeakers");

} // namespace

// Renaming in the loudspeaker and microphone tables of the main window, on
// one project holding a system of every kind, a column array with its
// processor, a group of loudspeakers, microphones, a group of microphones
// and a K-Microphone: in-place edits typed by the user, renames handed to
// the tables by other windows, every refusal with its message (through the
// message hook), and the project's records, name lists, scene objects and
// express-settings entries afterwards. The window is built once; each case
// leaves the names as it found them.
class TestMainWindowRenames : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;
    // Holds "Locked Main" and "Locked Mic". It is locked at the end of initTestCase and stays
    // locked for all cases.
    QelLayer *lockedLayer = nullptr;
    // "Mic 1" and "Mic 2", the members of "K-Microphone 1", in the order they were picked. The
    // click case compares the picked list with this order.
    QelSystemObject *kMicMembers[2] = {nullptr, nullptr};

    // This accessor and those below go through f, so they can be used only between initTestCase
    // and cleanupTestCase.
    QelHomePage *window() const { return f->window.get(); }
    Ui_QelHomePage *ui() const { return f->ui(); }
    QelProject *project() const { return f->project; }
    QTableWidget *loudspeakers() const { return ui()->LoudSpeakerTable; }
    QTableWidget *microphones() const { return ui()->microPhonesTableWidget; }
    QComboBox *selector() const { return ui()->comboBoxSwitch; }

    // A row as the loudspeaker-row operation writes it: the type cell disabled.
    void systemRow(const QString &name, const QString &type)
    {
        // The new row is taken to be the last one, which is why the type cell is looked up at
        // rowCount() - 1 straight afterwards.
        InventoryWindow::AddRow(loudspeakers(), name, type);
        QTableWidgetItem *typeItem = loudspeakers()->item(loudspeakers()->rowCount() - 1, 1);
        // Changing an item's flags makes the table emit its change signals. They are blocked so
        // that the window does not take the building of a row for an edit.
        const QSignalBlocker blocked(loudspeakers());
        typeItem->setFlags(typeItem->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsSelectable));
    }

    // Makes all three traces of a system: the scene object with its record, the table row and the
    // selector entry. The last argument to System is taken from the row count before the new row
    // is added, so with three rows present it is 6.0 and successive systems get different values.
    QelSystemObject *system(const QString &name, SystemKind kind, QelLayer *layer = nullptr)
    {
        QelSystemObject *object = f->System(name, kind, layer, 2.0 * loudspeakers()->rowCount());
        systemRow(name, typeTextOf(kind));
        window()->AddInventorytoExpressSettings(name, InventoryTypeOf(kind));
        return object;
    }

    // Unlike system(), this adds neither row nor selector entry itself; doing so would give the
    // microphone two of each.
    QelSystemObject *microphone(const QString &name, QelLayer *layer = nullptr)
    {
        // Drawn on a visible layer, it brings its row and its selector entry.
        return f->Microphone(name, layer, 0.5 * microphones()->rowCount());
    }

    // Returns a reference to the project's own map for the kind, not a snapshot, so a call after a
    // rename sees the new keys.
    static QMap<QString, QelSystemLoudSpeakerArray *> &recordsOf(QelProject *project, SystemKind kind)
    {
        return MapOf(project, kind);
    }

    // True only if the selector and the recorder agree both ways: the name's position in the
    // selector has the given kind in the recorder, and the recorder gives that same position for
    // the name and kind. An entry renamed in one of them but not in the other therefore counts as
    // not shown.
    bool selectorShows(const QString &name, QEL_INVENTORY_TYPE kind) const
    {
        // findText gives the first match, so a name listed twice is judged by its first entry
        // alone.
        const int position = selector()->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        return position >= 0
               && project()->getInventoryRecorder()->GetInventoryTypeAtIndex(position) == kind
               && project()->getInventoryRecorder()->GetComboBoxIndexOfInventory(name, kind) == position;
    }

    // Null when no row shows the name, so the cases use it both to fetch a cell and to test
    // whether a row is present.
    QTableWidgetItem *nameCell(QTableWidget *table, const QString &name) const
    {
        const int row = InventoryWindow::RowOf(table, name);
        return row < 0 ? nullptr : table->item(row, 0);
    }

    // The user renames the row showing oldName in place.
    void typeName(QTableWidget *table, const QString &oldName, const QString &text)
    {
        const int row = InventoryWindow::RowOf(table, oldName);
        // A failing QVERIFY returns from this helper only. The case is marked as failed, but its
        // remaining lines still run.
        QVERIFY(row >= 0);
        InventoryWindow::RenameInPlace(table, row, text);
    }

    // Turns the messages caught since init into "title: text" strings, in the order they were
    // shown. Expected texts in the data rows are written in this form, for example "ERROR:
    // Microphone name is already exists."
    QStringList messages() const
    {
        QStringList texts;
        for (const QelShownMessage &message : f->shown)
            texts << message.title + QStringLiteral(": ") + message.text;
        return texts;
    }

    // Checks that a rename reached all the places that hold a system's name, and that the old name
    // is gone from the maps, the table and the selector. It works for systems only, since a group
    // has no SystemKind and no record to look up.
    void checkSystemNamed(const QString &name, const QString &gone, SystemKind kind, QelSystemObject *object)
    {
        QelSystemLoudSpeakerArray *record = recordsOf(project(), kind).value(name, nullptr);
        QVERIFY(record);
        QVERIFY(!recordsOf(project(), kind).contains(gone));
        QCOMPARE(record->getAnchor()->getName(), name);
        // The object must be the very one from before the rename, so replacing it by a new one
        // with the right name would fail. The cast is there because QCOMPARE wants both sides to
        // have the same type and the map holds QelObject pointers.
        QCOMPARE(project()->loudspeakerObjects.value(name, nullptr), static_cast<QelObject *>(object));
        QVERIFY(!project()->loudspeakerObjects.contains(gone));
        QCOMPARE(object->GetName(), name);
        QVERIFY(nameCell(loudspeakers(), name));
        QVERIFY(!nameCell(loudspeakers(), gone));
        QVERIFY(selectorShows(name, InventoryTypeOf(kind)));
        QVERIFY(!selectorShows(gone, InventoryTypeOf(kind)));
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<SystemKind>();
        f.reset(new InventoryWindow);
        // One system of each kind. The data rows refer to them by these names, and "Fill" and
        // "Main" being of different kinds lets a case show that names are unique across kinds.
        const std::pair<const char *, SystemKind> systems[] = {
            {"Main", SystemKind::Flown},      {"Stack", SystemKind::GroundStacked}, {"Arc", SystemKind::PointSource},
            {"Fan", SystemKind::NPointSource}, {"Sub", SystemKind::Gradient},        {"Fill", SystemKind::Single},
            {"Column", SystemKind::Column}};
        for (const auto &entry : systems)
            system(QLatin1String(entry.first), entry.second);
        // The processor has the same name as the column array, so a rename of the array has to
        // take the processor with it. Its type "KOL 64" is also one of the names refused for the
        // array.
        QVERIFY(project()->CreateProcessor(QStringLiteral("KOL 64"), QStringLiteral("Column")));
        InventoryWindow::AddRow(ui()->SignalProcessorTable, QStringLiteral("Column"), QStringLiteral("KOL 64"));
        // A processor that belongs to none of the arrays here. It gives the case "column:
        // processor name" a name to collide with.
        QVERIFY(project()->CreateProcessor(QStringLiteral("Orbel 408"), QStringLiteral("Orbel 1")));
        InventoryWindow::AddRow(ui()->SignalProcessorTable, QStringLiteral("Orbel 1"), QStringLiteral("Orbel 408"));
        window()->AddInventorytoExpressSettings(QStringLiteral("Orbel 1"), QEL_INVENTORY_TYPE_PROCESSOR);

        // The members are made directly through f->System rather than system(), so no row or
        // selector entry is added for them here. The group gets one row and one entry of its own
        // further down.
        QelObject *speakers = f->Group({f->System(QStringLiteral("Fill A"), SystemKind::Single, nullptr, 30.0),
                                        f->System(QStringLiteral("Fill B"), SystemKind::Single, nullptr, 32.0)},
                                       QStringLiteral("Speaker Group"));
        QVERIFY(speakers);
        systemRow(QStringLiteral("Speaker Group"), groupType);
        window()->AddInventorytoExpressSettings(QStringLiteral("Speaker Group"),
                                                QEL_INVENTORY_TYPE_GROUPED_LOUDSPEAKERS);

        kMicMembers[0] = microphone(QStringLiteral("Mic 1"));
        kMicMembers[1] = microphone(QStringLiteral("Mic 2"));
        // These two go into the group and are separate from "Mic 1" and "Mic 2", which must stay
        // ungrouped for the composite and for the single renames.
        QelObject *mics = f->Group({f->Microphone(QStringLiteral("Mic 3"), nullptr, 5.0),
                                    f->Microphone(QStringLiteral("Mic 4"), nullptr, 6.0)},
                                   QStringLiteral("Mic Group"));
        QVERIFY(mics);
        QVERIFY(selectorShows(QStringLiteral("Mic Group"), QEL_INVENTORY_TYPE_GROUPED_MICROPHONES));
        // Both microphones have to be in the picked list when CreateK_Microphone is called,
        // because the call takes no arguments.
        project()->AddToPickedList(kMicMembers[0]->GetObjectGUID(), true);
        project()->AddToPickedList(kMicMembers[1]->GetObjectGUID(), false);
        // The project's command announces the new composite; its row follows.
        QCOMPARE(project()->CreateK_Microphone(), 0);
        // The composite was made from the picked microphones, so the highlight and the list are
        // emptied before anything else is built.
        project()->HighLightActors(false);
        project()->setPickedIdList({});

        // The system and the microphone are put on the layer first and the lock comes last, so it
        // bears on the later renames and clicks and not on the building of the fixture.
        lockedLayer = f->NewLayer();
        system(QStringLiteral("Locked Main"), SystemKind::Flown, lockedLayer);
        microphone(QStringLiteral("Locked Mic"), lockedLayer);
        lockedLayer->SetLockLayer(true);

        // A visible microphone row is selected when it arrives, so the tables would otherwise
        // enter the first case with a selection.
        loudspeakers()->clearSelection();
        microphones()->clearSelection();
        f->Screenshot(window(), QStringLiteral("renames-fixture.png"));
    }

    void cleanupTestCase() { f.reset(); }

    // Runs before every case and before every data row. It does not reset the names the window
    // remembers or the table selections, so a case that depends on those sets them itself.
    void init()
    {
        f->shown.clear();
        project()->HighLightActors(false);
        project()->setPickedIdList({});
    }

    // ---------------------------------------------------------- loudspeakers

    void typedRenameMovesTheSystemAndComesBackFromAPanel_data()
    {
        // Each row names a system of the fixture and its kind. The kind decides which of the
        // project's maps is searched and which selector type is expected.
        QTest::addColumn<QString>("name");
        QTest::addColumn<SystemKind>("kind");
        QTest::newRow("flown") << "Main" << SystemKind::Flown;
        QTest::newRow("ground-stacked") << "Stack" << SystemKind::GroundStacked;
        QTest::newRow("point source") << "Arc" << SystemKind::PointSource;
        QTest::newRow("N-point source") << "Fan" << SystemKind::NPointSource;
        QTest::newRow("gradient") << "Sub" << SystemKind::Gradient;
        QTest::newRow("single") << "Fill" << SystemKind::Single;
        QTest::newRow("column") << "Column" << SystemKind::Column;
    }

    void typedRenameMovesTheSystemAndComesBackFromAPanel()
    {
        QFETCH(QString, name);
        QFETCH(SystemKind, kind);
        // The map also holds groups, which are plain QelObject here. The downcast holds because
        // every name in the data rows is that of a system.
        auto *object = static_cast<QelSystemObject *>(project()->loudspeakerObjects.value(name));
        // For "Main" the text typed below is "  Main Left " and the name expected everywhere is
        // "Main Left".
        const QString renamed = name + QStringLiteral(" Left");

        // Surrounding blanks go: the row, the record and the entry all read the trimmed name.
        typeName(loudspeakers(), name, QStringLiteral("  ") + renamed + QStringLiteral(" "));
        // The messages are joined into one string so that a failure prints the texts that
        // appeared, not just that there were some.
        QCOMPARE(messages().join(QLatin1Char('|')), QString());
        checkSystemNamed(renamed, name, kind, object);
        // The accepted rename keeps the old name remembered.
        QCOMPARE(window()->selectedLoudspeakerName, name);

        // A panel renames the system and hands (new, old) to the table.
        // A column array's processor bears the array's name.
        if (kind == SystemKind::Column) {
            QVERIFY(project()->processors.contains(renamed));
            QVERIFY(!project()->processors.contains(name));
            QVERIFY(nameCell(ui()->SignalProcessorTable, renamed));
        }

        // The new name comes first and the old one second. Swapped, the call would look for a cell
        // that does not exist and leave everything as it is.
        window()->UpdateLsTableUponLsNameChange(name, renamed);
        QCOMPARE(messages().join(QLatin1Char('|')), QString());
        checkSystemNamed(name, renamed, kind, object);
        if (kind == SystemKind::Column)
            QVERIFY(project()->processors.contains(name) && nameCell(ui()->SignalProcessorTable, name));
    }

    // The microphone panel renames the microphone it shows: it hears of a
    // rename only when that is the one renamed.
    void microphonePanelToldOnlyOfItsOwnMicrophone()
    {
        // Opens the panel on "Mic 1", so that the renames of "Mic 2" that follow concern a
        // microphone the panel does not show.
        window()->onMicrophoneAdvancedSettingsButtonClicked(true, QStringLiteral("Mic 1"));
        QelMicrophone *shown = project()->microphones.value(QStringLiteral("Mic 1"));
        QCOMPARE(window()->microphoneSettings->GetCurrentMicrophone(), shown);
        window()->UpdateTableUponMicDataChanges(QStringLiteral("Mic 2b"), QStringLiteral("Mic 2"));
        // If the panel were told of the other rename, it would be "Mic 1" that took the new name;
        // this comparison would notice it.
        QCOMPARE(shown->name, QStringLiteral("Mic 1"));
        QVERIFY(project()->microphones.contains(QStringLiteral("Mic 2b")));
        window()->UpdateTableUponMicDataChanges(QStringLiteral("Mic 2"), QStringLiteral("Mic 2b"));
        QCOMPARE(shown->name, QStringLiteral("Mic 1"));
        QCOMPARE(project()->microphones.value(QStringLiteral("Mic 2"))->name, QStringLiteral("Mic 2"));
    }

    // Renames the group by typing and back through the table's update method, so both ways in are
    // covered. It compares the object map, the object's own name and the selector directly,
    // because checkSystemNamed needs a kind and a record.
    void groupOfLoudspeakersRenamed()
    {
        const QString name = QStringLiteral("Speaker Group");
        QelObject *group = project()->loudspeakerObjects.value(name);
        QVERIFY(group);
        typeName(loudspeakers(), name, QStringLiteral(" Side Group "));
        QCOMPARE(messages().join(QLatin1Char('|')), QString());
        QCOMPARE(project()->loudspeakerObjects.value(QStringLiteral("Side Group"), nullptr), group);
        QVERIFY(!project()->loudspeakerObjects.contains(name));
        QCOMPARE(group->GetName(), QStringLiteral("Side Group"));
        QVERIFY(selectorShows(QStringLiteral("Side Group"), QEL_INVENTORY_TYPE_GROUPED_LOUDSPEAKERS));
        QVERIFY(nameCell(loudspeakers(), QStringLiteral("Side Group")));

        window()->UpdateLsTableUponLsNameChange(name, QStringLiteral("Side Group"));
        QCOMPARE(project()->loudspeakerObjects.value(name, nullptr), group);
        QCOMPARE(group->GetName(), name);
        QVERIFY(selectorShows(name, QEL_INVENTORY_TYPE_GROUPED_LOUDSPEAKERS));
    }

    void refusedLoudspeakerRenamesChangeNothing_data()
    {
        // The columns are the row to edit, the text typed into it, the one message expected as
        // "title: text" (empty for a silent refusal), and the value selectedLoudspeakerName must
        // have afterwards.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("remembered");

        const QString taken = QStringLiteral("WARNING: Loudspeaker with name %1 already exists");
        // The leading blank and the ending ".!" are part of the text, which is compared whole.
        // With the title in front, the message reads "WARNING:  Loudspeaker name ..." with two
        // blanks.
        const QString typeRefusal = QStringLiteral(" Loudspeaker name cannot be the same as loudspeaker type.!");
        // A name already in use leaves the row's name remembered. The refusals for type texts and
        // processor names, and the silent ones, leave the remembered name empty.
        QTest::newRow("name of another kind") << "Fill" << "Main" << taken.arg("Main") << "Fill";
        QTest::newRow("name of a group") << "Fill" << "Speaker Group" << taken.arg("Speaker Group") << "Fill";
        QTest::newRow("group takes a system's name") << "Speaker Group" << "Sub" << taken.arg("Sub")
                                                      << "Speaker Group";
        QTest::newRow("flown type text") << "Main" << "Flown Loudspeaker System" << "WARNING: " + typeRefusal
                                         << "";
        // Same text as for the flown system, but with the title ERROR instead of WARNING.
        QTest::newRow("single type text") << "Fill" << "Individual Loudspeaker" << "ERROR: " + typeRefusal << "";
        QTest::newRow("column: processor type")
            << "Column" << "KOL 64" << "WARNING: Loudspeaker name cannot be the same as processor type.!" << "";
        QTest::newRow("column: type text")
            << "Column" << "KOL Loudspeaker System"
            << "WARNING:  Loudspeaker name cannot be the same as loudspeaker type. !" << "";
        QTest::newRow("column: processor name")
            << "Column" << "Orbel 1" << "WARNING:  Loudspeaker name cannot be the same as existing processor name"
            << "";
        QTest::newRow("group type text")
            << "Speaker Group" << "Grouped Loudspeakers"
            << "ERROR: Grouped Loudspeakers name cannot be the same as loudspeaker type.!" << "";
        // Trimmed, this is the row's present name, so there is nothing to rename and no message.
        // The next row trims to an empty name and is dropped just as silently.
        QTest::newRow("own name with blanks") << "Main" << "  Main " << "" << "";
        QTest::newRow("only blanks") << "Main" << "   " << "" << "";
    }

    void refusedLoudspeakerRenamesChangeNothing()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, remembered);
        QelObject *object = project()->loudspeakerObjects.value(name);
        // The keys, rows and entries are recorded before the edit and compared as whole lists
        // afterwards, so a stray extra name is noticed as well as a missing one.
        const QList<QString> keys = project()->loudspeakerObjects.keys();
        const QStringList rows = InventoryWindow::Names(loudspeakers());
        const QStringList entries = project()->getInventoryRecorder()->GetInventoryIds();

        typeName(loudspeakers(), name, typed);
        // Comparing the list means exactly one message, or none for an empty text; the same
        // refusal shown twice would fail.
        QCOMPARE(messages(), shown.isEmpty() ? QStringList() : QStringList{shown});
        QCOMPARE(InventoryWindow::Names(loudspeakers()), rows);
        QCOMPARE(project()->loudspeakerObjects.keys(), keys);
        QCOMPARE(object->GetName(), name);
        QCOMPARE(project()->getInventoryRecorder()->GetInventoryIds(), entries);
        QCOMPARE(window()->selectedLoudspeakerName, remembered);
        // The array "Column" shares its name with a processor, so a refused rename must not have
        // moved the processor either.
        QVERIFY(project()->processors.contains(QStringLiteral("Column")));
    }

    void lockedSystemRevertsSilently()
    {
        const QString name = QStringLiteral("Locked Main");
        // "Locked Main" is on the locked layer. The rename is turned down without a message, yet
        // the window ends up remembering the system's name.
        window()->UpdateLsTableUponLsNameChange(QStringLiteral("Unlocked"), name);
        QCOMPARE(messages().join(QLatin1Char('|')), QString());
        QCOMPARE(nameCell(loudspeakers(), name)->text(), name);
        QVERIFY(project()->flownArrays.contains(name));
        QVERIFY(!project()->flownArrays.contains(QStringLiteral("Unlocked")));
        QCOMPARE(window()->selectedLoudspeakerName, name);
    }

    void renameHandedToTheTableNeedsExactlyOneCell_data()
    {
        QTest::addColumn<int>("copies");
        QTest::newRow("no cell") << 0;
        QTest::newRow("two cells") << 2;
    }

    void renameHandedToTheTableNeedsExactlyOneCell()
    {
        QFETCH(int, copies);
        // For 0 copies the old name is one that no row shows. For 2 copies a second "Main" row is
        // added; it is a table row only, with no second system behind it.
        const QString old = copies ? QStringLiteral("Main") : QStringLiteral("Nowhere");
        if (copies == 2)
            systemRow(old, typeTextOf(SystemKind::Flown));
        const QStringList rows = InventoryWindow::Names(loudspeakers());
        // A marker that is no system's name. Finding it unchanged shows that the call gave up
        // before it touched the remembered name.
        window()->selectedLoudspeakerName = QStringLiteral("Before");

        window()->UpdateLsTableUponLsNameChange(QStringLiteral("Main 2"), old);
        QCOMPARE(InventoryWindow::Names(loudspeakers()), rows);
        QVERIFY(project()->flownArrays.contains(QStringLiteral("Main")));
        QVERIFY(!project()->flownArrays.contains(QStringLiteral("Main 2")));
        QCOMPARE(window()->selectedLoudspeakerName, QStringLiteral("Before"));
        // The copy was appended last, so removing the last row leaves the real "Main". Later cases
        // need that name to be in the table once.
        if (copies == 2) {
            const QSignalBlocker blocked(loudspeakers());
            loudspeakers()->removeRow(loudspeakers()->rowCount() - 1);
        }
    }

    void typeCellChangeOnlyRefreshesTheReadOut()
    {
        auto *voltage = predictionToolbarVoltage();
        QVERIFY(voltage);
        // The setting is 0 while the selector is put on 2, so the two differ on purpose. Only a
        // refresh from the project can bring the selector back to 0.
        project()->projectSettings->electricalVoltage = 0;
        {
            // Blocked so that moving the selector is not taken for the user's choice, which could
            // write 2 into the setting and spoil the difference.
            const QSignalBlocker blocked(voltage);
            voltage->setCurrentIndex(2);
        }
        const int row = InventoryWindow::RowOf(loudspeakers(), QStringLiteral("Main"));
        QTableWidgetItem *type = loudspeakers()->item(row, 1);
        // Column 1 holds the type. Its change signal reaches the window like that of a name cell,
        // but the text must not be used as a new name.
        type->setText(QStringLiteral("Renamed Type"));
        QCOMPARE(voltage->currentIndex(), 0);
        QVERIFY(project()->flownArrays.contains(QStringLiteral("Main")));
        QVERIFY(!project()->flownArrays.contains(QStringLiteral("Renamed Type")));
        QCOMPARE(messages().join(QLatin1Char('|')), QString());
        // The type text is put back with signals blocked, since this is tidying up and not part of
        // what is tested.
        const QSignalBlocker blocked(loudspeakers());
        type->setText(typeTextOf(SystemKind::Flown));
        project()->projectSettings->electricalVoltage = 2;
    }

    // The processor table renames a column array's processor: it sets the
    // guard, has this table rename the array, then renames the processor.
    void columnArrayRenamedFromTheProcessorTableLeavesItsProcessor_data()
    {
        // The two rows belong together: "away" leaves the array called "Column 2", and "back"
        // starts from that name. Run alone, "back" finds no object to rename.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("away") << "Column" << " Column 2 ";
        QTest::newRow("back") << "Column 2" << "Column";
    }

    void columnArrayRenamedFromTheProcessorTableLeavesItsProcessor()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        // In the first row the blanks around " Column 2 " are to be trimmed, so the checks use
        // "Column 2".
        const QString name = to.trimmed();
        auto *object = static_cast<QelSystemObject *>(project()->loudspeakerObjects.value(from));
        QVERIFY(object);
        // Stands in for the processor table's first step. The guard has to be up before the array
        // is renamed, and it is expected to be down again after the call, so it covers a single
        // rename.
        window()->processorRenameGuards[1] = true;
        window()->UpdateLsTableUponLsNameChange(to, from);
        QCOMPARE(messages().join(QLatin1Char('|')), QString());
        checkSystemNamed(name, from, SystemKind::Column, object);
        // The processor is the processor table's to rename.
        QVERIFY(project()->processors.contains(from));
        QVERIFY(!project()->processors.contains(name));
        QCOMPARE(window()->processorRenameGuards[1], false);
        // Does the processor table's last step by hand, new name first. Array and processor then
        // share a name again, which the next row and the later cases rely on.
        QVERIFY(project()->RenameProcessor(name, from));
    }

    // ----------------------------------------------------------- microphones

    void microphoneRowsAsTheyArrive_data()
    {
        // These names are given to the table only; no microphones are created for them. The first
        // and last rows differ in nothing but the name, so it is the name "K-Microphone 7" that
        // makes its cell read-only.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("editable");
        QTest::newRow("shown") << "Mic 7" << true << true;
        QTest::newRow("hidden") << "Mic 8" << false << true;
        QTest::newRow("K-Microphone") << "K-Microphone 7" << true << false;
    }

    void microphoneRowsAsTheyArrive()
    {
        QFETCH(QString, name);
        QFETCH(bool, visible);
        QFETCH(bool, editable);
        // The arriving row must end up as the only selected one, so an earlier selection has to go
        // first.
        microphones()->clearSelection();
        const int entries = selector()->count();

        window()->UpdateMicrophoneTable(name, visible, QEL_INVENTORY_TYPE_MICROPHONE);
        const int row = microphones()->rowCount() - 1;
        QCOMPARE(microphones()->item(row, 0)->text(), name);
        if (visible)
            QCOMPARE(microphones()->rowHeight(row), 27);
        // A hidden microphone still gets a row, but the row is hidden, is not selected and has no
        // selector entry.
        QCOMPARE(microphones()->isRowHidden(row), !visible);
        // The conversion to bool makes both sides of the comparison the same type.
        QCOMPARE(bool(microphones()->item(row, 0)->flags() & Qt::ItemIsEditable), editable);
        QCOMPARE(QelInventoryRows::SelectedRows(microphones()), visible ? QList<int>{row} : QList<int>{});
        QCOMPARE(selector()->count(), entries + (visible ? 1 : 0));
        QCOMPARE(selectorShows(name, QEL_INVENTORY_TYPE_MICROPHONE), visible);

        // Only the visible microphone brought a selector entry, so only that one has an entry to
        // take out.
        if (visible)
            window()->DeleteInventoryInExpressSettings(name, QEL_INVENTORY_TYPE_MICROPHONE);
        const QSignalBlocker blocked(microphones());
        microphones()->removeRow(row);
        microphones()->clearSelection();
    }

    void kMicrophoneRowArrivedWithTheComposite()
    {
        QTableWidgetItem *cell = nameCell(microphones(), QStringLiteral("K-Microphone 1"));
        QVERIFY(cell);
        QVERIFY(!(cell->flags() & Qt::ItemIsEditable));
        // The composite is listed under the ordinary microphone type; the selector has no separate
        // kind for it here.
        QVERIFY(selectorShows(QStringLiteral("K-Microphone 1"), QEL_INVENTORY_TYPE_MICROPHONE));
        // A double click opens no editor on it.
        microphones()->scrollToItem(cell);
        // The item's rectangle is in viewport coordinates, so the event is sent to the viewport
        // and not to the table itself.
        QTest::mouseDClick(microphones()->viewport(), Qt::LeftButton, Qt::NoModifier,
                           microphones()->visualItemRect(cell).center());
        // Lets the event loop run, so an editor opened by the double click would be there to be
        // found.
        QTest::qWait(50);
        QVERIFY(!ItemEditor::Open(microphones()->viewport()));
    }

    void clickOnAKMicrophonePicksItsMembersQuietly()
    {
        // The spy is in place before the click. The selector must show the composite afterwards
        // without having emitted currentIndexChanged. QOverload picks the int version, as Qt 5
        // also has one that takes a string.
        QSignalSpy selectorChanges(selector(), QOverload<int>::of(&QComboBox::currentIndexChanged));
        QTableWidgetItem *cell = nameCell(microphones(), QStringLiteral("K-Microphone 1"));
        // A row scrolled out of view has a rectangle outside the viewport, and the click would
        // miss it.
        microphones()->scrollToItem(cell);
        QTest::mouseClick(microphones()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          microphones()->visualItemRect(cell).center());
        // The picked list holds the two members and not the composite itself, in the order in
        // which they were picked when it was made.
        QCOMPARE(project()->getPickedIdList(),
                 (QList<QString>{kMicMembers[0]->GetObjectGUID(), kMicMembers[1]->GetObjectGUID()}));
        QCOMPARE(QelInventoryRows::SelectedRows(microphones()), QList<int>{cell->row()});
        QCOMPARE(selector()->currentText(), QStringLiteral("K-Microphone 1"));
        QCOMPARE(selectorChanges.count(), 0);
        project()->HighLightActors(false);
        project()->setPickedIdList({});
    }

    void clickOnAMicrophonePicksItAndEnablesTheCommands_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("picked");
        QTest::newRow("microphone") << "Mic 1" << true;
        // A click on a microphone of a locked layer picks nothing, but it still becomes the
        // current microphone.
        QTest::newRow("locked layer") << "Locked Mic" << false;
    }

    void clickOnAMicrophonePicksItAndEnablesTheCommands()
    {
        QFETCH(QString, name);
        QFETCH(bool, picked);
        // (The composite command is hidden, hence disabled, in this workspace mode.)
        ui()->actionDuplicate->setEnabled(false);
        // Emptied, with the command switched off above, so that both results can only come from
        // the click.
        window()->selectedMicrophoneName.clear();
        QTableWidgetItem *cell = nameCell(microphones(), name);
        microphones()->scrollToItem(cell);
        QTest::mouseClick(microphones()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          microphones()->visualItemRect(cell).center());
        QelObject *object = project()->microphoneObjects.value(name);
        QCOMPARE(project()->getPickedIdList(), picked ? QList<QString>{object->GetObjectGUID()} : QList<QString>{});
        QCOMPARE(window()->currentMicrophoneName, name);
        if (picked) {
            QCOMPARE(window()->selectedMicrophoneName, name);
            QVERIFY(ui()->actionDuplicate->isEnabled());
        }
        project()->HighLightActors(false);
        project()->setPickedIdList({});
        microphones()->clearSelection();
    }

    // A microphone picked in the views selects its row, and the table's
    // activation remembers the name a rename would start from.
    void microphonePickedInTheViewsIsActivatedInTheTable()
    {
        window()->selectedMicrophoneName.clear();
        ui()->actionDuplicate->setEnabled(false);
        QelObject *mic = project()->microphoneObjects.value(QStringLiteral("Mic 2"));
        // Picking goes through the project here and the window is then told by a direct call,
        // which takes the place of a click in a view.
        project()->AddToPickedList(mic->GetObjectGUID(), true);
        window()->OnObjectsHighlighted();
        QCOMPARE(QelInventoryRows::SelectedRows(microphones()),
                 QList<int>{InventoryWindow::RowOf(microphones(), QStringLiteral("Mic 2"))});
        QCOMPARE(window()->selectedMicrophoneName, QStringLiteral("Mic 2"));
        QVERIFY(ui()->actionDuplicate->isEnabled());
        microphones()->clearSelection();
    }

    // A microphone picked brings its settings forward; letting the selection
    // go again leaves the page in front as it is, so the model views never
    // vanish behind the settings when nothing is highlighted.
    void releasedSelectionKeepsThePageInFront()
    {
        QTabBar *bar = window()->centralTabs->tabBar();
        // Reads the front tab's title anew at each call, so the same lambda serves before and
        // after the page changes.
        const auto page = [bar] { return bar->tabText(bar->currentIndex()); };
        window()->centralTabs->raiseTab(window()->modelViewPage);
        QCOMPARE(page(), QStringLiteral("Model View"));
        QTableWidgetItem *cell = nameCell(microphones(), QStringLiteral("Mic 1"));
        microphones()->scrollToItem(cell);
        QTest::mouseClick(microphones()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          microphones()->visualItemRect(cell).center());
        QCOMPARE(project()->GetNumberOfHighlightedItems(), 1);
        QCOMPARE(page(), QStringLiteral("Object Settings"));

        // Brings the model view back to the front by hand, so that the release of the selection is
        // tested from that page and not from the settings.
        window()->centralTabs->raiseTab(window()->modelViewPage);
        project()->HighLightActors(false);
        project()->setPickedIdList({});
        QCOMPARE(project()->GetNumberOfHighlightedItems(), 0);
        // With nothing highlighted, this update must leave the front page alone.
        window()->OnObjectsHighlighted();
        QCOMPARE(page(), QStringLiteral("Model View"));
        microphones()->clearSelection();
    }

    void typedMicrophoneRenameReachesRecordsAndObjects()
    {
        QelObject *object = project()->microphoneObjects.value(QStringLiteral("Mic 1"));
        QelMicrophone *record = project()->microphones.value(QStringLiteral("Mic 1"));
        // Makes the microphone the project's current one, so the case can also check that the
        // current name follows the rename.
        project()->SetCurrentMicrophoneName(QStringLiteral("Mic 1"));
        typeName(microphones(), QStringLiteral("Mic 1"), QStringLiteral(" Stage Mic  "));
        QCOMPARE(messages().join(QLatin1Char('|')), QString());
        const QString name = QStringLiteral("Stage Mic");
        // A missing row gives an empty string, so the comparison fails with a readable text
        // instead of using a null cell.
        QCOMPARE(nameCell(microphones(), name) ? nameCell(microphones(), name)->text() : QString(), name);
        // The record and the object are the same pointers as before, so the rename moved them to a
        // new key and did not create new ones.
        QCOMPARE(project()->microphones.value(name, nullptr), record);
        QVERIFY(!project()->microphones.contains(QStringLiteral("Mic 1")));
        QCOMPARE(record->name, name);
        QVERIFY(project()->microphoneNames.contains(name));
        QVERIFY(!project()->microphoneNames.contains(QStringLiteral("Mic 1")));
        QCOMPARE(project()->microphoneObjects.value(name, nullptr), object);
        QCOMPARE(object->GetName(), name);
        QVERIFY(selectorShows(name, QEL_INVENTORY_TYPE_MICROPHONE));
        QCOMPARE(project()->GetCurrentMicrophoneName(), name);

        // The microphone panel renames it back through the table.
        window()->UpdateTableUponMicDataChanges(QStringLiteral("Mic 1"), name);
        QCOMPARE(project()->microphones.value(QStringLiteral("Mic 1"), nullptr), record);
        QCOMPARE(project()->microphoneObjects.value(QStringLiteral("Mic 1"), nullptr), object);
        // Counted rather than just looked for, since a rename there and back could leave the name
        // in the list twice.
        QCOMPARE(project()->microphoneNames.count(QStringLiteral("Mic 1")), 1);
        QVERIFY(!project()->microphoneNames.contains(name));
        QVERIFY(selectorShows(QStringLiteral("Mic 1"), QEL_INVENTORY_TYPE_MICROPHONE));
    }

    // A group's name is checked in the object map, on the object and in the selector, where its
    // kind is the grouped one and not that of a single microphone.
    void groupOfMicrophonesRenamed()
    {
        const QString name = QStringLiteral("Mic Group");
        QelObject *group = project()->microphoneObjects.value(name);
        window()->UpdateTableUponMicDataChanges(QStringLiteral("Choir"), name);
        QCOMPARE(messages().join(QLatin1Char('|')), QString());
        QCOMPARE(project()->microphoneObjects.value(QStringLiteral("Choir"), nullptr), group);
        QVERIFY(!project()->microphoneObjects.contains(name));
        QCOMPARE(group->GetName(), QStringLiteral("Choir"));
        QVERIFY(selectorShows(QStringLiteral("Choir"), QEL_INVENTORY_TYPE_GROUPED_MICROPHONES));

        window()->UpdateTableUponMicDataChanges(name, QStringLiteral("Choir"));
        QCOMPARE(project()->microphoneObjects.value(name, nullptr), group);
        QVERIFY(selectorShows(name, QEL_INVENTORY_TYPE_GROUPED_MICROPHONES));
    }

    // The composite's record is kept in both microphones and kMicrophones, so both keys have to
    // move. Its cell cannot be edited, so the rename is handed to the table as a panel would do
    // it.
    void kMicrophoneRenamedThroughTheTable()
    {
        const QString name = QStringLiteral("K-Microphone 1");
        QelMicrophone *record = project()->microphones.value(name);
        window()->UpdateTableUponMicDataChanges(QStringLiteral("Front Pair"), name);
        QCOMPARE(project()->microphones.value(QStringLiteral("Front Pair"), nullptr), record);
        QCOMPARE(project()->kMicrophones.value(QStringLiteral("Front Pair"), nullptr), record);
        QVERIFY(!project()->kMicrophones.contains(name));
        QVERIFY(selectorShows(QStringLiteral("Front Pair"), QEL_INVENTORY_TYPE_MICROPHONE));
        window()->UpdateTableUponMicDataChanges(name, QStringLiteral("Front Pair"));
        QCOMPARE(project()->kMicrophones.value(name, nullptr), record);
    }

    void refusedMicrophoneRenamesChangeNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("remembered");
        // The clash message is the same whether the name belongs to a microphone or to a group,
        // and its wording is compared exactly.
        const QString critical = QStringLiteral("ERROR: Microphone name is already exists.");
        QTest::newRow("another microphone") << "Mic 1" << "Mic 2" << critical << "";
        // The blank makes it an edit; the trimmed name is the microphone's own.
        QTest::newRow("own name and a blank") << "Mic 1" << "Mic 1 " << critical << "";
        QTest::newRow("a group's name") << "Mic 1" << "Mic Group" << critical << "";
        QTest::newRow("group takes a microphone's name") << "Mic Group" << "Mic 2" << critical << "";
        // A group that gets its own name with a blank is refused with a different message, which
        // quotes the trimmed name. In the loudspeaker table the same kind of edit passes without a
        // message.
        QTest::newRow("group: own name and a blank")
            << "Mic Group" << "Mic Group " << "WARNING: Grouped Microphones with name Mic Group already exists" << "";
        QTest::newRow("only blanks") << "Mic 2" << "  " << "" << "";
    }

    // Follows the loudspeaker case: record the lists, type the text, compare. The remembered name
    // is empty in all rows here, even after a clash, where the loudspeaker table keeps it.
    void refusedMicrophoneRenamesChangeNothing()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, remembered);
        const QStringList rows = InventoryWindow::Names(microphones());
        const QList<QString> objects = project()->microphoneObjects.keys();
        const QList<QString> records = project()->microphones.keys();
        const QStringList entries = project()->getInventoryRecorder()->GetInventoryIds();

        typeName(microphones(), name, typed);
        QCOMPARE(messages(), shown.isEmpty() ? QStringList() : QStringList{shown});
        QCOMPARE(InventoryWindow::Names(microphones()), rows);
        QCOMPARE(project()->microphoneObjects.keys(), objects);
        QCOMPARE(project()->microphones.keys(), records);
        QCOMPARE(project()->getInventoryRecorder()->GetInventoryIds(), entries);
        QCOMPARE(window()->selectedMicrophoneName, remembered);
    }

    void lockedMicrophoneRevertsSilently()
    {
        // As with the locked system: no message, the row and the record keep their name, and that
        // name is what the window remembers.
        window()->UpdateTableUponMicDataChanges(QStringLiteral("Free Mic"), QStringLiteral("Locked Mic"));
        QCOMPARE(messages().join(QLatin1Char('|')), QString());
        QVERIFY(nameCell(microphones(), QStringLiteral("Locked Mic")));
        QVERIFY(project()->microphones.contains(QStringLiteral("Locked Mic")));
        QCOMPARE(window()->selectedMicrophoneName, QStringLiteral("Locked Mic"));
    }

private:
    // Finds the selector by its object name, so renaming the widget breaks the lookup. The result
    // is null when there is no such child, which the caller checks first.
    QComboBox *predictionToolbarVoltage() const
    {
        // The toolbar's strip sits in the main window's tool bar.
        return window()->findChild<QComboBox *>(QStringLiteral("electricalConsumption"));
    }
};

// Supplies main() with a QApplication, which the widgets need. The generated moc file is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestMainWindowRenames)
#include "tst_main_window_renames.moc"
