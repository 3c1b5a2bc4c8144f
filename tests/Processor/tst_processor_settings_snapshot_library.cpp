// The snapshot library page as a user works it: names and comments typed into
// the cells (blanks trimmed from names and kept in comments, another row's
// name refused with the warning, case counted), recall (the question, the
// live settings replaced, the row marked current, one full send to a
// connected processor, the factory row's cells renewed whatever the answer),
// update (never the factory row, the update flag cleared), the button looks
// of single, Control-held multiple and factory selections, and the factory
// snapshot of a processor just inserted.
#include "ProcessorSettingsFixture.h"
#include "SimulatedProcessorLink.h"

#include "../Network/SimulatedProcessor.h"
#include "Application/QelConstants.h"
#include "MainWindow/QelMessageBox.h"
#include "Network/QelCirroxNode.h"
#include "Network/QelDiscoveredCirroxDevice.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Processor/QelProcessorSnapShot.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

const char kLibraryType[] = "CIRROX 816";
// Looks() compares these two strings with the whole style sheet of a button, so a change of a
// single blank in the window's style turns the result into "other". Keep them identical to what
// the window sets.
const QString kLibraryActive = QStringLiteral(
    "QPushButton{background-color: #6a6a6a;font-size: 11px;color: #dedede;border: 1px solid #404040;border-radius: 3px;}");
const QString kLibraryInactive = QStringLiteral(
    "QPushButton{background-color: #404040;font-size: 11px;color: #dedede;border: 1px solid #222222;border-radius: 3px;}");

// Works on the live settings and on a snapshot's getDcSettings() alike, so a test can follow one
// gain, that of output 1, through taking, recalling and updating a snapshot.
QelChannelSettingsItem *LibraryFirstOutput(QelDeviceConfigurationSettings *settings)
{
    return settings->getOutputProcessing()->GetChannelAt(0)->getChannelSettings();
}

} // namespace

class TestProcessorSettingsSnapshotLibrary : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimulatedProcessor> peer;
    // The node is given a raw pointer to this object, so it is a member rather than a local of
    // init() and stays until the next init() replaces it.
    std::unique_ptr<QelDiscoveredCirroxDevice> device;
    std::unique_ptr<ProcessorSettingsFixture> f;
    QelProject *project = nullptr;
    // Handed to the project's cirroxNodes in init(); cleanup() just clears this pointer and does
    // not delete the node itself.
    QelCirroxNode *node = nullptr;
    QList<QelShownMessage> shown;
    // init() sets this back to Yes, so a test that answers No does not affect the next one.
    QMessageBox::StandardButton answer = QMessageBox::Yes;

    // This and the two accessors below dereference the fixture unchecked, so they may be used only
    // between its creation in init() and its reset in cleanup().
    QelProcessorSettings &window() const { return *f->window; }
    QTableWidget *table() const { return f->window->ui->snapShotTable; }
    QelDeviceConfigurationSettings *live() const { return f->window->deviceSettings; }

    // Column 0 holds a widget with a label instead of item text, so the label is looked up inside
    // the cell. A missing label gives a text that fails the comparison readably instead of a null
    // access.
    QString IdText(int row) const
    {
        QWidget *cell = table()->cellWidget(row, 0);
        QLabel *label = cell ? cell->findChild<QLabel *>() : nullptr;
        return label ? label->text().trimmed() : QStringLiteral("<no label>");
    }
    // Gives the looks in the order recall, update, delete; "active inactive active" means that
    // Update alone is greyed.
    QString Looks() const
    {
        const auto look = [](const QPushButton *b) {
            return b->styleSheet() == kLibraryActive ? QStringLiteral("active")
                   : b->styleSheet() == kLibraryInactive ? QStringLiteral("inactive")
                                                         : QStringLiteral("other");
        };
        return look(window().ui->recallBtn) + QLatin1Char(' ') + look(window().ui->updateBtn) + QLatin1Char(' ') +
               look(window().ui->deleteBtn);
    }
    // Clicks the middle of the name cell. The rectangle is in viewport coordinates, so the click
    // goes to the viewport and not to the table, and the selection changes by the same path as for
    // a user.
    void ClickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QRect rect = table()->visualItemRect(table()->item(row, 1));
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, modifiers, rect.center());
    }
    // A double-click on a cell, then the text its editor commits (the typed
    // text as the cell's data).
    void TypeInto(int row, int column, const QString &text)
    {
        QVERIFY(table()->isVisible());
        const QModelIndex index = table()->model()->index(row, column);
        const QRect rect = table()->visualRect(index);
        // An empty rectangle means the cell is not laid out on screen. A failing QVERIFY leaves
        // just this helper: the test is marked failed, but its remaining lines still run.
        QVERIFY(!rect.isEmpty());
        // The view takes a double-click on the cell it was pressed on.
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        QTest::mouseDClick(table()->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        // Setting the data through the model makes the table widget emit its change signals, so
        // the window can trim or refuse the text as it would after real typing.
        table()->model()->setData(index, text);
    }
    // Factory, "Snapshot 1" and "Snapshot 2", the live gain of output 1 at
    // -7 dB when Snapshot 1 was taken.
    void ThreeRows()
    {
        // In an empty library the first press yields the factory row, here with a gain of 0 dB.
        // The next two store -7 and -2, so afterwards the live gain is -2 and a recall of row 1 is
        // visible as a change to -7.
        QTest::mouseClick(window().ui->createNew, Qt::LeftButton);
        LibraryFirstOutput(live())->setGain(-7.0f);
        QTest::mouseClick(window().ui->createNew, Qt::LeftButton);
        LibraryFirstOutput(live())->setGain(-2.0f);
        QTest::mouseClick(window().ui->createNew, Qt::LeftButton);
        QCOMPARE(table()->rowCount(), 3);
    }
    QStringList LinesBeforeMarker()
    {
        return SimulatedLinesBeforeMarker(node, *peer);
    }

private slots:
    void initTestCase()
    {
        QelMessageBox::SetHook([this](const QelShownMessage &message) {
            shown << message;
            return answer;
        });
    }
    void cleanupTestCase()
    {
        QelProjectManager::DeleteInstance();
        QelMessageBox::SetHook(nullptr);
    }
    void init()
    {
        shown.clear();
        answer = QMessageBox::Yes;
        // Created before the node because the device entry below takes its port from the listening
        // peer.
        peer = std::make_unique<SimulatedProcessor>();
        QVERIFY(peer->IsListening());
        project = ProcessorSettingsFixture::ProjectWithEveryType(1);
        QVERIFY(project);
        // The processor's link to the simulated processor, connected.
        const QString name = ProcessorSettingsFixture::NameFor(QString::fromLatin1(kLibraryType));
        node = new QelCirroxNode;
        node->SetCirroxDeviceConfigurationSettings(project->GetProcessorByName(name));
        device = std::make_unique<QelDiscoveredCirroxDevice>();
        device->upk = QStringLiteral("upk-library");
        device->deviceName = QStringLiteral("Front of house");
        device->deviceType = QelConst::PROCESSOR_CIRROX_816;
        device->contactIp = SimulatedProcessor::Host();
        device->port = QString::number(peer->Port());
        // The device carries the address and port, so the node needs it before ConnectToDevice().
        node->SetDiscoveredCirrox(device.get());
        node->ConnectToDevice();
        // The node is registered under the processor's name before AddSignalProcessor() is called
        // with that name, so that the window can pick up the connected node when it loads the
        // processor.
        project->cirroxNodes.insert(name, node);
        QVERIFY(node->IsConnected() && peer->WaitForConnections(1));

        f = std::make_unique<ProcessorSettingsFixture>();
        window().resize(1400, 900);
        window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
        QApplication::setActiveWindow(&window());
        window().AddSignalProcessor(name);
        window().on_SnapshotButton_clicked();
        // ThreeRows() and factorySnapshotOfANewProcessor() count rows from an empty library.
        QCOMPARE(table()->rowCount(), 0);
        // The result is dropped on purpose. Tests such as recallAnsweredNo() expect an empty list
        // later, so lines caused by connecting and loading must be out of the way by then.
        LinesBeforeMarker();
    }
    void cleanup()
    {
        // The window goes first because it points at settings and a node that belong to the
        // project; the simulated processor goes last, after its client side.
        f.reset();
        QelProjectManager::DeleteInstance();
        node = nullptr;
        peer.reset();
    }

    void nameTyped_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("warning");
        // Trimmed, this equals the row's own name, which must not count as a clash with itself.
        QTest::newRow("own name with blanks") << 1 << "  Snapshot 1  " << "Snapshot 1" << "";
        QTest::newRow("new name") << 1 << " Main mix" << "Main mix" << "";
        QTest::newRow("another row's name in other case") << 1 << "snapshot 2" << "snapshot 2" << "";
        QTest::newRow("another row's name") << 1 << "Snapshot 2" << "Snapshot 1"
                                            << "Processor with name 'Snapshot 2' is already exists";
        // The blanks go before the names are compared: "  Snapshot 1 " becomes "Snapshot 1", which
        // row 1 already has, so the warning quotes the trimmed name.
        QTest::newRow("another row's name with blanks")
            << 2 << "  Snapshot 1 " << "Snapshot 2" << "Processor with name 'Snapshot 1' is already exists";
        // Nothing is left after trimming, so the old name comes back, and without a warning.
        QTest::newRow("blank") << 2 << "   " << "Snapshot 2" << "";
    }
    void nameTyped()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, warning);
        ThreeRows();
        shown.clear();
        TypeInto(row, 1, typed);
        // The cell and the stored snapshot are checked separately: a refused name must be put back
        // in the table as well as kept out of the library.
        QCOMPARE(table()->item(row, 1)->text(), stored);
        QCOMPARE(live()->GetSnapShotAtRow(row)->getName(), stored);
        if (warning.isEmpty()) {
            QCOMPARE(shown.size(), 0);
        } else {
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.at(0).kind, QEL_MESSAGE_WARNING);
            QCOMPARE(shown.at(0).text, warning);
        }
        // The other rows keep theirs.
        QCOMPARE(live()->GetSnapShotAtRow(0)->getName(), QStringLiteral("Factory Defaults"));
    }

    void commentKeepsItsBlanks()
    {
        ThreeRows();
        // Column 2 is stored as the snapshot's description. Running names and comments through one
        // shared trim would break this test.
        TypeInto(2, 2, QStringLiteral("  before the show  "));
        QCOMPARE(live()->GetSnapShotAtRow(2)->getDescription(), QStringLiteral("  before the show  "));
    }

    void recall()
    {
        ThreeRows();
        ClickRow(1);
        // Update looks active only once the live settings differ.
        QCOMPARE(Looks(), QStringLiteral("active inactive active"));
        shown.clear();
        QTest::mouseClick(window().ui->recallBtn, Qt::LeftButton);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0).title, QStringLiteral("Recall Snapshot"));
        QCOMPARE(shown.at(0).text, QStringLiteral("Are you sure you want to overwrite the current device settings "
                                                  "with the snapshot 'Snapshot 1'?"));
        // The live gain was -2 after ThreeRows(); -7 can only have come from Snapshot 1.
        QCOMPARE(LibraryFirstOutput(live())->getGain(), -7.0f);
        // The number shown is the row index plus one. Row 2 shows a bare "3", so the marker sits
        // on the recalled row and not on the newest one.
        QCOMPARE(IdText(1), QStringLiteral("2 Current"));
        QCOMPARE(IdText(2), QStringLiteral("3"));
        // The page shows the recalled settings.
        QCOMPARE(table()->rowCount(), 3);
        // One full send: each output's gain once.
        const QStringList lines = LinesBeforeMarker();
        // The slash after the number keeps output 1 from matching output 16. A size of 2 would
        // mean that the settings were sent twice, 0 that the output was left out.
        QCOMPARE(lines.filter(QStringLiteral("/processing/output/1/gain=")).size(), 1);
        QCOMPARE(lines.filter(QStringLiteral("/processing/output/16/gain=")).size(), 1);
        // The factory row's cells are fixed again.
        QVERIFY(!(table()->item(0, 1)->flags() & Qt::ItemIsEditable));
        QVERIFY(!(table()->item(0, 2)->flags() & Qt::ItemIsEditable));
        // An edit after the recall marks the recalled row.
        window().IndicateSnapshotModified();
        QCOMPARE(IdText(1), QStringLiteral("2 Current *"));
    }

    void recallAnsweredNo()
    {
        ThreeRows();
        // Changed directly in the library, past the table, so the checks at the end show that a
        // recall answered with No still restores the factory row's stored texts as well as its
        // cells.
        live()->GetSnapShotAtRow(0)->setName(QStringLiteral("renamed"));
        live()->GetSnapShotAtRow(0)->setDescription(QStringLiteral("changed"));
        ClickRow(1);
        answer = QMessageBox::No;
        QTest::mouseClick(window().ui->recallBtn, Qt::LeftButton);
        // Still the value set last in ThreeRows(); an overwrite in spite of the No would give -7.
        QCOMPARE(LibraryFirstOutput(live())->getGain(), -2.0f);
        QCOMPARE(LinesBeforeMarker(), QStringList());
        QCOMPARE(table()->item(0, 1)->text(), QStringLiteral("Factory Defaults"));
        QCOMPARE(table()->item(0, 2)->text(), QStringLiteral("All settings are set to default values"));
        QCOMPARE(live()->GetSnapShotAtRow(0)->getName(), QStringLiteral("Factory Defaults"));
        QCOMPARE(live()->GetSnapShotAtRow(0)->getDescription(), QStringLiteral("All settings are set to default values"));
    }

    void recallOfTheFactoryRow()
    {
        ThreeRows();
        ClickRow(0);
        QCOMPARE(Looks(), QStringLiteral("active inactive inactive"));
        QTest::mouseClick(window().ui->recallBtn, Qt::LeftButton);
        // The factory row was taken before ThreeRows() touched the gain, so recalling it brings
        // output 1 from -2 back to 0.
        QCOMPARE(LibraryFirstOutput(live())->getGain(), 0.0f);
        QVERIFY(!(table()->item(0, 1)->flags() & Qt::ItemIsEditable));
    }

    void update()
    {
        ThreeRows();
        // The factory row: no question, nothing copied.
        ClickRow(0);
        shown.clear();
        QTest::mouseClick(window().ui->updateBtn, Qt::LeftButton);
        QCOMPARE(shown.size(), 0);
        // The live gain is -2 at this point, so a copy into the factory row would show here as -2
        // instead of 0.
        QCOMPARE(LibraryFirstOutput(live()->GetSnapShotAtRow(0)->getDcSettings())->getGain(), 0.0f);

        // setGain() changes the settings object behind the window's back.
        // IndicateSnapshotModified() then does what an edit in the window would do: it raises the
        // update flag, without which Update would stay disabled for row 1.
        LibraryFirstOutput(live())->setGain(-11.0f);
        window().IndicateSnapshotModified();
        QVERIFY(live()->getUpdateBtnStatus());
        ClickRow(1);
        QVERIFY(window().ui->updateBtn->isEnabled());
        QTest::mouseClick(window().ui->updateBtn, Qt::LeftButton);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0).title, QStringLiteral("Update Snapshot"));
        QCOMPARE(shown.at(0).text,
                 QStringLiteral("Are you sure you want to update the selected snapshot with the current device settings?"));
        // Snapshot 1 held -7 from ThreeRows(); the live -11 has replaced it.
        QCOMPARE(LibraryFirstOutput(live()->GetSnapShotAtRow(1)->getDcSettings())->getGain(), -11.0f);
        QVERIFY(!live()->getUpdateBtnStatus());
        // The updated row becomes the current one and carries no asterisk, since snapshot and live
        // settings are equal again. The flag is down and the button disabled for the same reason.
        QCOMPARE(IdText(1), QStringLiteral("2 Current"));
        QVERIFY(!window().ui->updateBtn->isEnabled());
        // Nothing goes to the processor.
        QCOMPARE(LinesBeforeMarker(), QStringList());
    }

    void controlHeldSelections()
    {
        ThreeRows();
        ClickRow(1);
        // The key event goes to the table itself, which is what switches the selection mode; the
        // modifier on the click alone would not stand for a held key. The mode is read before the
        // release.
        QTest::keyPress(table(), Qt::Key_Control);
        ClickRow(2, Qt::ControlModifier);
        QCOMPARE(table()->selectionMode(), QAbstractItemView::MultiSelection);
        QTest::keyRelease(table(), Qt::Key_Control);
        // With several rows selected, Delete is the one action that still makes sense, so it alone
        // looks active.
        QCOMPARE(Looks(), QStringLiteral("inactive inactive active"));
        // Recall and Update do nothing for two rows.
        shown.clear();
        QTest::mouseClick(window().ui->recallBtn, Qt::LeftButton);
        QTest::mouseClick(window().ui->updateBtn, Qt::LeftButton);
        QCOMPARE(shown.size(), 0);
        // A recall of row 1 would have left -7 here.
        QCOMPARE(LibraryFirstOutput(live())->getGain(), -2.0f);
        // The factory row among them: all inactive.
        QTest::keyPress(table(), Qt::Key_Control);
        // Rows 1 and 2 are still selected, so this adds the factory row as a third. It cannot be
        // deleted, which turns Delete inactive for the whole selection.
        ClickRow(0, Qt::ControlModifier);
        QTest::keyRelease(table(), Qt::Key_Control);
        QCOMPARE(Looks(), QStringLiteral("inactive inactive inactive"));
        // Without Control one row at a time again.
        ClickRow(2);
        // The plain click is what brings the mode back; releasing Control is not checked for that.
        QCOMPARE(table()->selectionMode(), QAbstractItemView::SingleSelection);
    }

    void factorySnapshotOfANewProcessor()
    {
        // Called directly, without a press of the create button. The library is empty after
        // init(), so the single row in the table and the single library entry both come from this
        // call.
        window().SnapshotDefault();
        QCOMPARE(table()->rowCount(), 1);
        QCOMPARE(table()->item(0, 1)->text(), QStringLiteral("Factory Defaults"));
        QCOMPARE(live()->getSnapShotLibrarySize(), size_t(1));
        QCOMPARE(live()->GetSnapShotAtRow(0)->getDescription(), QStringLiteral("All settings are set to default values"));
    }
};

QTEST_MAIN(TestProcessorSettingsSnapshotLibrary)
#include "tst_processor_settings_snapshot_library.moc"
