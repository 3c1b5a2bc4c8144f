// Filling the processor window is never an edit: with the shown networked
// processor connected to the simulated processor on loopback, showing it,
// switching outputs (with and without store-back), switching sub-tabs, pages
// and modes and re-showing the window after an open send no line to the
// device, mark neither the project nor the current snapshot modified, and
// leave the Update button's state alone.
#include "ProcessorSettingsFixture.h"

#include "../Network/SimulatedProcessor.h"
#include "Application/QelConstants.h"
#include "MainWindow/QelMessageBox.h"
#include "Network/QelCirroxNode.h"
#include "Network/QelDiscoveredCirroxDevice.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

class TestProcessorSettingsQuietFill : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QelMessageBox::SetHook([](const QelShownMessage &) { return QMessageBox::Ok; }); }
    void cleanupTestCase()
    {
        QelProjectManager::DeleteInstance();
        QelMessageBox::SetHook(nullptr);
    }

    void fillSendsAndMarksNothing()
    {
        SimulatedProcessor peer;
        QVERIFY(peer.IsListening());
        QelProject *project = ProcessorSettingsFixture::ProjectWithEveryType(0);
        QVERIFY(project);
        const QString name = ProcessorSettingsFixture::NameFor(QStringLiteral("CIRROX 816"));
        QelDeviceConfigurationSettings *processor = project->GetProcessorByName(name);
        auto *node = new QelCirroxNode;
        node->SetCirroxDeviceConfigurationSettings(processor);
        QelDiscoveredCirroxDevice device;
        device.upk = QStringLiteral("upk-quiet");
        device.deviceName = QStringLiteral("Stage left");
        device.deviceType = QelConst::PROCESSOR_CIRROX_816;
        device.contactIp = SimulatedProcessor::Host();
        device.port = QString::number(peer.Port());
        node->SetDiscoveredCirrox(&device);
        node->ConnectToDevice();
        project->cirroxNodes.insert(name, node);
        QVERIFY(node->IsConnected());
        QVERIFY(peer.WaitForConnections(1));
        QTest::qWait(50);
        peer.Clear();

        ProcessorSettingsFixture fixture;
        QelProcessorSettings &w = *fixture.window;
        w.AddSignalProcessor(ProcessorSettingsFixture::NameFor(QStringLiteral("Zephan 616")));
        w.AddSignalProcessor(name);
        QCOMPARE(w.cirroxNode, node);
        // A snapshot to carry the marker.
        w.on_createNew_clicked();
        project->isModified = false;
        processor->setUpdateBtnstatus(false);
        w.resize(1400, 900);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        // Every fill the window does by itself.
        QTest::mouseClick(w.ui->opProcessingButton, Qt::LeftButton);
        for (int output : {3, 7, 12, 0}) {
            QTest::mouseClick(w.outputSelectButtons[output], Qt::LeftButton);
            w.PopulateOutputProcessingTabValues(output + 1, false);
        }
        for (int tab = 0; tab < w.ui->secondwidgetTabs_2->count(); ++tab)
            w.ui->secondwidgetTabs_2->setCurrentIndex(tab);
        w.ui->secondwidgetTabs_2->setCurrentIndex(0);
        w.PopulateUIValues();
        w.UpdateAllChannelSettings();
        w.ModifyChannelMVChange(5);
        for (int mode : {1, 2, 0}) {
            project->projectSettings->applicationMode = mode;
            w.ModeChanged();
            w.OnSwitchModes();
        }
        QTest::mouseClick(w.ui->SnapshotButton, Qt::LeftButton);
        w.UpdateProcessorSettings();
        QCOMPARE(w.deviceSettings, project->GetProcessorByName(ProcessorSettingsFixture::NameFor("Zephan 616")));
        QVERIFY(w.LoadViewOf(name));
        QCOMPARE(w.deviceSettings, processor);
        QCOMPARE(w.cirroxNode, node);

        QTest::qWait(200);
        QVERIFY2(peer.Lines().isEmpty(), qPrintable(peer.Lines().join('\n')));
        QVERIFY(node->IsConnected());
        QVERIFY(!project->isModified);
        QVERIFY(!processor->getUpdateBtnStatus());
        for (int row = 0; row < w.ui->snapShotTable->rowCount(); ++row) {
            QWidget *cell = w.ui->snapShotTable->cellWidget(row, 0);
            QLabel *label = cell ? cell->findChild<QLabel *>() : nullptr;
            QVERIFY(label);
            QVERIFY(!label->text().contains(QLatin1String("*")));
        }
        QVERIFY(w.isProcessorLoaded);
        // The link itself is live: a real change reaches the device.
        w.onExpressSettingsChanged(0, QEL_CHANNEL_GAIN);
        QVERIFY(peer.WaitForLines(1, 3000));
    }
};

QTEST_MAIN(TestProcessorSettingsQuietFill)
#include "tst_processor_settings_quiet_fill.moc"
