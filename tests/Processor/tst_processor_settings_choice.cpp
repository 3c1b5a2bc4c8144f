// Choosing a processor in the window's device combo: for each of the eleven
// types and each workspace mode the device pages and their order, the page
// buttons, the outputs offered, the equaliser sub-tabs and the filter lists;
// the steep slopes dropped and restored across family changes; the output
// fallback of the eight-output processors; a name that is no processor.
#include "ProcessorSettingsFixture.h"

#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelMessageBox.h"
#include "Plots/QelPlot.h"

#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Stops at the shorter of count and the tabs present, so a missing page gives a shorter list that
// fails the comparison instead of an index out of range. Tabs beyond count go unnoticed.
QStringList ProcessorChoiceTitles(const QTabWidget *tabs, int count)
{
    QStringList titles;
    for (int i = 0; i < count && i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    return titles;
}

QStringList ProcessorChoiceItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// The page buttons shown, in the bar's order.
QStringList ProcessorChoiceShownButtons(const Ui_QelProcessorSettings &ui)
{
    // The order comes from the array below, not from the layout, so expected lists must name the
    // buttons in that same order. isHidden reads the widget's own flag and therefore works
    // although most tests never show the window; isVisible would be false for every button.
    QStringList shown;
    const QPushButton *const buttons[] = {ui.deviceOverviewButton, ui.delayIntegrationButton, ui.varskButton,
                                          ui.vrskEnabledBtn,       ui.opProcessingButton,     ui.SnapshotButton,
                                          ui.beamControlButton,    ui.beamProcessingButton};
    for (const QPushButton *button : buttons)
        if (!button->isHidden())
            shown << button->objectName();
    return shown;
}

} // namespace

// Each test makes the project first, then the fixture with its window, then fills the device
// combo, and only then picks an entry. The fixture is local to the slot, so no window state passes
// from one test or data row to the next.
class TestProcessorSettingsChoice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Answers Ok whatever the message says, so no box handled by the hook waits for a click.
        // The messages themselves are not checked.
        QelMessageBox::SetHook([](const QelShownMessage &) { return QMessageBox::Ok; });
    }
    void cleanupTestCase()
    {
        // The project instance outlives the test that made it, so the last one is removed here,
        // while the hook is still in place.
        QelProjectManager::DeleteInstance();
        QelMessageBox::SetHook(nullptr);
    }

    // Builds 33 rows, eleven types times three modes. The mode changes two things only:
    // development adds the APF sub-tabs for the CIRROX and Zephan types, and public takes
    // vrskEnabledBtn from the Zephan types.
    void familyPages_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QStringList>("subTabs");
        QTest::addColumn<QStringList>("buttons");
        // The number of outputs offered, or -1 for the types whose output widgets are not
        // compared.
        QTest::addColumn<int>("outputs");
        const QStringList networkedPages = {"Device Overview", "Varsk Control", "Output Processing", "Snapshot Library"};
        const QStringList zephanPages = {"Device Overview", "Delay Integration", "Varsk Control", "Output Processing",
                                         "Snapshot Library"};
        const QStringList orbelPages = {"Device Overview", "Array Correction", "Output Processing", "Snapshot Library"};
        const QStringList columnPages = {"Beam Control", "Beam 1 Processing"};
        const QStringList four = {"Channel Settings", "Parametric", "Ystrel", "All Pass"};
        const QStringList six = four + QStringList{"Delay Int (APF)", "Low-Mid (APF)"};
        // Spelled out rather than built from six, because the Zephan types have no All Pass
        // sub-tab: three plus the two APF entries gives five.
        const QStringList zephanDevelopment = {"Channel Settings", "Parametric", "Ystrel", "Delay Int (APF)",
                                               "Low-Mid (APF)"};
        const QStringList three = {"Channel Settings", "Parametric", "Ystrel"};
        const QStringList orbelTabs = {"Channel Settings", "Parametric", "Quorvel", "All Pass"};
        // Buttons and pages do not match one to one: five buttons stand here against four pages,
        // as vrskEnabledBtn has no page title of its own.
        const QStringList networkedButtons = {"deviceOverviewButton", "varskButton", "vrskEnabledBtn",
                                              "opProcessingButton", "SnapshotButton"};
        const QStringList zephanButtons = {"deviceOverviewButton", "delayIntegrationButton", "varskButton",
                                           "vrskEnabledBtn", "opProcessingButton", "SnapshotButton"};
        const QStringList zephanPublicButtons = {"deviceOverviewButton", "delayIntegrationButton", "varskButton",
                                                 "opProcessingButton", "SnapshotButton"};
        const QStringList orbelButtons = {"deviceOverviewButton", "varskButton", "opProcessingButton", "SnapshotButton"};
        const QStringList columnButtons = {"beamControlButton", "beamProcessingButton"};
        for (int mode = 0; mode < 3; ++mode) {
            const bool dev = mode == 0;
            const char *m = mode == 0 ? "development" : mode == 1 ? "in-house" : "public";
            // The types stay plain C strings because addRow formats the row name in printf style;
            // streaming one into the row turns it into the QString the column expects.
            for (const char *type : {"CIRROX 408", "CIRROX 816", "CIRROX 816 AES"})
                QTest::addRow("%s %s", type, m) << type << mode << networkedPages << (dev ? six : four) << networkedButtons << 16;
            for (const char *type : {"Zephan 616", "Zephan 616 AES"})
                QTest::addRow("%s %s", type, m) << type << mode << zephanPages << (dev ? zephanDevelopment : three)
                                                << (mode == 2 ? zephanPublicButtons : zephanButtons) << 16;
            // The QByteArray makes the test for Orbel 408 compare characters; two bare const char
            // pointers would be compared by address.
            for (const char *type : {"Orbel 616", "Orbel 616 AES", "Orbel 408"})
                QTest::addRow("%s %s", type, m) << type << mode << orbelPages << orbelTabs << orbelButtons
                                                << (QByteArray(type) == "Orbel 408" ? 8 : 16);
            for (const char *type : {"KOL 32", "KOL 64", "KOL 96"})
                QTest::addRow("%s %s", type, m) << type << mode << columnPages << four << columnButtons << -1;
        }
    }
    void familyPages()
    {
        QFETCH(QString, type);
        QFETCH(int, mode);
        QFETCH(QStringList, pages);
        QFETCH(QStringList, subTabs);
        QFETCH(QStringList, buttons);
        QFETCH(int, outputs);
        QVERIFY(ProcessorSettingsFixture::ProjectWithEveryType(mode));
        ProcessorSettingsFixture fixture;
        fixture.ListEveryType();
        QelProcessorSettings &window = *fixture.window;
        // Attached after the combo is filled and before the choice, so the count of one below
        // belongs to this choice alone.
        QSignalSpy inView(&window, &QelProcessorSettings::processorInView);
        // The position in Types() doubles as the combo row, so ListEveryType has to add the
        // entries in that order. setCurrentIndex does nothing when the index stays the same, so
        // the combo must not already stand on the chosen type.
        const int index = ProcessorSettingsFixture::Types().indexOf(type);
        window.ui->deviceNameComboBox->setCurrentIndex(index);

        // A failed QVERIFY leaves the slot, which keeps the next line from dereferencing null.
        QVERIFY(window.deviceSettings);
        QCOMPARE(window.deviceSettings->getDeviceType(), type);
        QVERIFY(window.isProcessorLoaded);
        QCOMPARE(inView.count(), 1);
        QCOMPARE(inView.first().at(0).toString(), ProcessorSettingsFixture::NameFor(type));
        QCOMPARE(inView.first().at(1).toInt(), index);
        // Only the first pages.size() tabs are read, so this proves the leading pages and their
        // order, not that no further tab follows.
        QCOMPARE(ProcessorChoiceTitles(window.ui->deviceConfigTabWidget, pages.size()), pages);
        // Six is the longest expected list. Reading up to six for every type means a leftover
        // sub-tab shows: a type that expects four would return five titles and fail.
        QCOMPARE(ProcessorChoiceTitles(window.ui->secondwidgetTabs_2, 6), subTabs);
        QCOMPARE(ProcessorChoiceShownButtons(*window.ui), buttons);
        // Only the current page of each tab widget stands shown: a sub-page
        // shown behind the current one showed its controls through it.
        for (QTabWidget *tabs : {window.ui->deviceConfigTabWidget, window.ui->secondwidgetTabs_2})
            for (int i = 0; i < tabs->count(); ++i)
                QVERIFY2(tabs->widget(i)->isHidden() == (i != tabs->currentIndex()),
                         qPrintable(tabs->widget(i)->objectName()));
        QVERIFY(window.outputSelectButtons[17]->isHidden());
        QVERIFY(window.outputSelectButtons[18]->isHidden());
        if (outputs > 0) {
            QCOMPARE(window.ui->deviceConfigTabWidget->currentIndex(), 0);
            QCOMPARE(window.currentPageName, QStringLiteral("Device Overview"));
            // Button, table row and preview plot share the output index and must agree. With 8
            // outputs, indices 0 to 7 are shown and 8 to 15 hidden; CIRROX 408 still expects all
            // sixteen.
            for (int output = 0; output < 16; ++output) {
                const bool shown = output < outputs;
                QCOMPARE(!window.outputSelectButtons[output]->isHidden(), shown);
                QCOMPARE(!window.ui->deviceTable->isRowHidden(output), shown);
                QCOMPARE(!window.previewPlots[output]->isHidden(), shown);
            }
        }
        const bool networked = type.startsWith("CIRROX");
        const bool zephan = type.startsWith("Zephan");
        if (networked || zephan) {
            QCOMPARE(ProcessorChoiceItems(window.ui->zeph_CS_HighPass).contains("Butterworth 48 dB/oct"), networked);
            QCOMPARE(ProcessorChoiceItems(window.ui->zeph_CS_LowPass).contains("Butterworth 48 dB/oct"), networked);
            QCOMPARE(window.ui->zeph_CS_LowPass->itemText(0), QStringLiteral("Low Pass"));
            QCOMPARE(window.ui->zeph_CS_HighPass->itemText(0), QStringLiteral("2nd Order"));
            QCOMPARE(window.ui->zeph_CS_LowPassFrequency->maximum(), 20000.0f);
            QVERIFY(!window.ui->zeph_CS_HighPass->isHidden());
            // Columns 3 and 4 swap between the families: Zephan hides 3 and shows 4, CIRROX shows
            // 3 and hides 4.
            QCOMPARE(window.ui->deviceTable->isColumnHidden(3), zephan);
            QCOMPARE(window.ui->deviceTable->isColumnHidden(4), networked);
        }
        if (type.startsWith("Orbel")) {
            // For Orbel the low pass combo carries the high pass choices too, which is why the
            // high pass combo is hidden. The whole list is compared, so an entry left from another
            // family fails.
            QCOMPARE(ProcessorChoiceItems(window.ui->zeph_CS_LowPass),
                     QStringList({"Low Pass", "2nd Order High Pass", "Elliptical High Pass"}));
            QVERIFY(window.ui->zeph_CS_HighPass->isHidden());
            QCOMPARE(window.ui->zeph_CS_LowPassFrequency->minimum(), 40.0f);
            QCOMPARE(window.ui->zeph_CS_LowPassFrequency->maximum(), 2000.0f);
            for (QelCustomComboBox *slope : window.shapingSlopeCombos)
                QVERIFY(slope->isHidden());
            // Orbel reuses the Varsk button under another caption, so the list of object names
            // above cannot tell the two apart.
            QCOMPARE(window.ui->varskButton->text(), QStringLiteral("Array Correction"));
            QVERIFY(window.ui->deviceTable->isColumnHidden(3));
        }
        if (type.startsWith("KOL")) {
            // The split buttons grow with the type: KOL 32 shows neither, KOL 64 the top one, KOL
            // 96 both.
            QCOMPARE(window.ui->topSplitBtn->isHidden(), type == "KOL 32");
            QCOMPARE(window.ui->bottomSplitBtn->isHidden(), type != "KOL 96");
            QVERIFY(window.ui->dualBeamPlotPreview->isHidden());
            QCOMPARE(window.ui->outputProcessingChannel1_2->text(), QStringLiteral("Single Beam"));
        }
        QCOMPARE(window.ui->processorNameLabel->text(), QStringLiteral("Processor Type: ") + type);
        // The fewer parametric bands of the AES Zephan.
        QCOMPARE(window.parametricGainBoxes[7]->isHidden(), type == "Zephan 616 AES");
    }

    // Runs one window through a chain of choices; each step starts from the lists the previous one
    // left, so the order of the steps is part of the test.
    void slopesAcrossFamilies()
    {
        // Development mode, on which the count of six sub-tabs at the end depends.
        QVERIFY(ProcessorSettingsFixture::ProjectWithEveryType(0));
        ProcessorSettingsFixture fixture;
        fixture.ListEveryType();
        QelProcessorSettings &window = *fixture.window;
        const QStringList types = ProcessorSettingsFixture::Types();
        const QStringList all = {"6 dB/oct", "12 dB/oct", "18 dB/oct", "24 dB/oct", "30 dB/oct", "36 dB/oct"};
        QCOMPARE(ProcessorChoiceItems(window.ui->shapeSlope3), all);
        window.ui->deviceNameComboBox->setCurrentIndex(types.indexOf("Zephan 616"));
        // mid(0, 4) keeps 6 to 24 dB/oct, so the 30 and 36 dB/oct entries must be gone.
        QCOMPARE(ProcessorChoiceItems(window.ui->shapeSlope3), all.mid(0, 4));
        QCOMPARE(ProcessorChoiceItems(window.ui->shapeSlope4), all.mid(0, 4));
        // A second type with short lists in a row: dropping the last two entries again would leave
        // only 6 and 12 dB/oct.
        window.ui->deviceNameComboBox->setCurrentIndex(types.indexOf("Zephan 616 AES"));
        QCOMPARE(ProcessorChoiceItems(window.ui->shapeSlope3), all.mid(0, 4));
        window.ui->deviceNameComboBox->setCurrentIndex(types.indexOf("Orbel 616"));
        QCOMPARE(ProcessorChoiceItems(window.ui->shapeSlope4), all.mid(0, 4));
        window.ui->deviceNameComboBox->setCurrentIndex(types.indexOf("CIRROX 816"));
        QCOMPARE(ProcessorChoiceItems(window.ui->shapeSlope3), all);
        QCOMPARE(ProcessorChoiceItems(window.ui->shapeSlope4), all);
        // The type before this was an Orbel, for which the slope combos are hidden, so refilling
        // the list is not enough; it must be shown again.
        QVERIFY(!window.ui->shapeSlope3->isHidden());
        // Restoring twice must not append the steep slopes again, which would give eight entries
        // instead of six.
        window.ui->deviceNameComboBox->setCurrentIndex(types.indexOf("CIRROX 408"));
        QCOMPARE(ProcessorChoiceItems(window.ui->shapeSlope3), all);
        // Orbel then networked: the pages and sub-tabs follow the new family.
        window.ui->deviceNameComboBox->setCurrentIndex(types.indexOf("Orbel 408"));
        window.ui->deviceNameComboBox->setCurrentIndex(types.indexOf("CIRROX 816 AES"));
        QCOMPARE(window.ui->secondwidgetTabs_2->count(), 6);
        // The third sub-tab reads Quorvel for Orbel, so this title proves the sub-tabs were
        // rebuilt. Output index 15, checked next, was hidden by Orbel 408.
        QCOMPARE(window.ui->secondwidgetTabs_2->tabText(2), QStringLiteral("Ystrel"));
        QVERIFY(!window.outputSelectButtons[15]->isHidden());
    }

    // The channels are indices from zero while the row names count from one, so the ninth is 8.
    // Index 7 is the last an eight-output type keeps; 8 and above fall back to 0.
    void eightOutputFallback_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("edited");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("sixteen");
        QTest::newRow("Orbel 408 after the ninth") << "Orbel 408" << 8 << 0 << false;
        // Falls back although all sixteen rows stay shown, so the fallback cannot be derived from
        // which rows are hidden.
        QTest::newRow("CIRROX 408 after the sixteenth") << "CIRROX 408" << 15 << 0 << true;
        QTest::newRow("Orbel 408 after the eighth") << "Orbel 408" << 7 << 7 << false;
        QTest::newRow("Orbel 616 after the ninth") << "Orbel 616" << 8 << 8 << true;
    }
    void eightOutputFallback()
    {
        QFETCH(QString, type);
        QFETCH(int, edited);
        QFETCH(int, shown);
        QFETCH(bool, sixteen);
        QVERIFY(ProcessorSettingsFixture::ProjectWithEveryType(1));
        ProcessorSettingsFixture fixture;
        fixture.ListEveryType();
        QelProcessorSettings &window = *fixture.window;
        // Has to be set before the choice, since the choice decides from it which channel to open.
        window.lastModifiedChannel = edited;
        window.ui->deviceNameComboBox->setCurrentIndex(ProcessorSettingsFixture::Types().indexOf(type));
        QCOMPARE(window.activeChannel, shown);
        QCOMPARE(window.lastModifiedChannel, shown);
        // Row 12 stands for the upper eight: hidden for Orbel 408, shown for the others.
        QCOMPARE(!window.ui->deviceTable->isRowHidden(12), sixteen);
    }

    void screenshotOfEachFamily_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("zephan") << "Zephan 616";
        QTest::newRow("orbel 408") << "Orbel 408";
    }
    void screenshotOfEachFamily()
    {
        QFETCH(QString, type);
        QVERIFY(ProcessorSettingsFixture::ProjectWithEveryType(0));
        ProcessorSettingsFixture fixture;
        fixture.ListEveryType();
        QelProcessorSettings &window = *fixture.window;
        // Showing a window does not show a child that was hidden explicitly, so the central widget
        // is shown by itself.
        window.ui->centralwidget->show();
        window.resize(1400, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.ui->deviceNameComboBox->setCurrentIndex(ProcessorSettingsFixture::Types().indexOf(type));
        // Lets the event loop handle pending layout and paint events of the switch before the
        // picture is taken.
        QTest::qWait(20);
        QDir().mkpath(QDir::tempPath() + "/keld-processor-settings");
        // The row's tag becomes the file name, so a tag must be valid in a path and a later run
        // overwrites the picture. The image is not compared with anything; only saving it is
        // checked.
        const QString path = QDir::tempPath() + "/keld-processor-settings/" + QString(QTest::currentDataTag()) + ".png";
        QVERIFY(window.grab().save(path));
        // Only the family's page buttons are on screen.
        QCOMPARE(window.ui->delayIntegrationButton->isVisible(), type.startsWith("Zephan"));
        // isVisible can be used here because the window really is on screen.
        QVERIFY(!window.ui->beamControlButton->isVisible());
    }

    void nameOfNoProcessor()
    {
        QVERIFY(ProcessorSettingsFixture::ProjectWithEveryType(2));
        ProcessorSettingsFixture fixture;
        fixture.ListEveryType();
        QelProcessorSettings &window = *fixture.window;
        window.ui->deviceNameComboBox->setCurrentIndex(0);
        // Starts from a loaded processor, so the null expected later shows that the settings were
        // dropped and not merely never set.
        QVERIFY(window.deviceSettings);
        // Created after the valid choice, whose own signal would otherwise spoil the expected
        // count of zero.
        QSignalSpy inView(&window, &QelProcessorSettings::processorInView);
        window.ui->deviceNameComboBox->addItem("Nothing by this name");
        // Adding an item to a filled combo leaves the current index alone, so the new last entry
        // has to be selected explicitly.
        window.ui->deviceNameComboBox->setCurrentIndex(window.ui->deviceNameComboBox->count() - 1);
        QVERIFY(!window.deviceSettings);
        QVERIFY(!window.isProcessorLoaded);
        QCOMPARE(inView.count(), 0);
        // Clearing moves the combo to index -1 with no text, the other way to reach a name that
        // matches nothing.
        window.ui->deviceNameComboBox->clear();
        QVERIFY(!window.deviceSettings);
        // Without an active project nothing is looked up.
        QelProjectManager::DeleteInstance();
        // Makes a fresh manager in which no project has been opened. The combo is then filled with
        // valid names, so only the lack of a project can keep the settings null.
        QelProjectManager::GetCurrentInstance();
        fixture.ListEveryType();
        window.ui->deviceNameComboBox->setCurrentIndex(1);
        QVERIFY(!window.deviceSettings);
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the definition.
QTEST_MAIN(TestProcessorSettingsChoice)
#include "tst_processor_settings_choice.moc"
