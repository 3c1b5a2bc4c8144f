// The processor window's output-processing, snapshot-library and
// beam-control page buttons (page per family, looks, the remembered output
// selected again), the pages reopened after a processor change, the equaliser
// sub-tab change (the channel panel remembered for sub-tabs 1 and 2 only, the
// other sub-tabs' handle maps emptied), the workspace mode's sub-tabs from
// each mode to each mode, the mode's buttons, the Quorvel ZR9 switch and the
// bypass-button setters.
#include "ProcessorSettingsFixture.h"

#include "MainWindow/QelMessageBox.h"
#include "Plots/QelPlot.h"
#include "Processor/QelChannelPanelState.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Processor/QelSignalProcessor.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

namespace {

// Shared by the message handler, which appends, and by init() and cleanup(), which empty and check
// it. It is global because a Qt message handler is a plain function with no object to hold the
// list.
QStringList modesTestWarnings;
QtMessageHandler modesTestPrevious = nullptr;

// Collects the warnings that suggest a broken signal-slot connection, so that cleanup() can fail
// the test in which they appeared.
void ModesTestMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Debug and info texts are left out even when they mention connections. A warning such as
    // "QObject::connect: No such slot" matches both words but is stored once, because the two
    // searches are joined by "or".
    if (type != QtDebugMsg && type != QtInfoMsg &&
        (text.contains(QLatin1String("connect")) || text.contains(QLatin1String("No such"))))
        modesTestWarnings << text;
    // Collected or not, the message goes on to the handler that was installed before, so the
    // normal test output loses nothing. The pointer is still null until qInstallMessageHandler has
    // returned.
    if (modesTestPrevious)
        modesTestPrevious(type, context, text);
}

// Gives the style sheet expected of a page button. The first button of a row draws its own left
// border; the others drop it, which avoids a double line where two buttons touch. Selected or not
// changes only the background colour.
QString ModesTestLook(bool first, bool selected)
{
    // The doubled semicolon after the background belongs to the expected text: the tests compare
    // style sheets as whole strings, so even a change that draws the same has to be made here too.
    if (first)
        return selected ? QStringLiteral("border:1px solid black;border-radius:0px;background:#5A85D6;;color:#dedede;")
                        : QStringLiteral("border:1px solid black;border-radius:0px;background:#404040;;color:#dedede;");
    return selected
               ? QStringLiteral("border:1px solid black;border-left:none;border-radius:0px;background:#5A85D6;color:#dedede;")
               : QStringLiteral("border:1px solid black;border-left:none;border-radius:0px;background:#404040;color:#dedede;");
}

// The two looks that switchModes() expects of the creating buttons, enabled first and disabled
// second. They are compared character by character with styleSheet().
const QString kModesTestActive = QStringLiteral(
    "QPushButton{background-color: #6a6a6a;font-size: 11px;color: #dedede;border: 1px solid #404040;border-radius: 3px;}");
const QString kModesTestInactive = QStringLiteral(
    "QPushButton{background-color: #404040;font-size: 11px;color: #dedede;border: 1px solid #222222;border-radius: 3px;}");

// Titles in tab order, so that a comparison checks the set and the order at once, and the position
// of a title in the list is also its tab index.
QStringList ModesTestTitles(const QTabWidget *tabs)
{
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    return titles;
}

// One point in every handle map of the plot.
void ModesTestFillMaps(QelPlot *plot)
{
    // The maps are taken by address, so the insert lands in the plot itself and not in a copy. A
    // map that is empty after a later step must therefore have been cleared by that step.
    for (QMap<int, QPoint> *map : {&plot->parametricNodeMap, &plot->ystrelFreqNodeMap, &plot->channelSettingsNodeMap,
                                   &plot->delayIntNodeMap, &plot->lowMidNodeMap, &plot->allPassNodeMap})
        map->insert(1, QPoint(5, 5));
    // The Q values are floats and not points, so this map can't join the loop above.
    plot->qValueMap.insert(4, 2.0f);
}

} // namespace

// Each private slot is a test, run in the order of declaration, and a slot ending in _data
// supplies its rows. init() and cleanup() run around every row, so a row starts with no window and
// an empty warning list; most tests then call Show() to build their own project and window.
class TestProcessorSettingsModes : public QObject
{
    Q_OBJECT

    QelProject *project = nullptr;
    // Owns the window under test. It is empty between tests, as cleanup() resets it, so window()
    // may be called only after Show() or an assignment to this pointer.
    std::unique_ptr<ProcessorSettingsFixture> f;

    QelProcessorSettings &window() const { return *f->window; }
    static QString Name(const QString &type) { return ProcessorSettingsFixture::NameFor(type); }
    // Builds the state most tests start from: a project in the given mode (0 DEVELOPMENT, 1
    // IN_HOUSE, 2 PUBLIC) and a visible window with one processor of the given type loaded.
    void Show(const QString &type, int mode)
    {
        // The project is made before the fixture, so it already exists when the window is
        // constructed.
        project = ProcessorSettingsFixture::ProjectWithEveryType(mode);
        QVERIFY(project);
        f = std::make_unique<ProcessorSettingsFixture>();
        window().AddSignalProcessor(Name(type));
        // Processors are added by name but the tests think in types; this confirms that the name
        // led to the intended type before anything else is checked.
        QCOMPARE(window().deviceSettings->getDeviceType(), type);
        window().resize(1500, 950);
        window().show();
        // Showing a window is asynchronous. Without the wait, the visibility checks and simulated
        // mouse clicks that follow could run before the window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
    }

private slots:
    void initTestCase()
    {
        // Answers message boxes with Ok in place of a user, so that a test run does not stop at
        // one.
        QelMessageBox::SetHook([](const QelShownMessage &) { return QMessageBox::Ok; });
        modesTestPrevious = qInstallMessageHandler(ModesTestMessages);
    }
    void cleanupTestCase()
    {
        // The previous handler goes back first, then the project manager is deleted, and the hook
        // is removed last, so a message box raised during that deletion would still be answered.
        qInstallMessageHandler(modesTestPrevious);
        QelProjectManager::DeleteInstance();
        QelMessageBox::SetHook(nullptr);
    }
    void init() { modesTestWarnings.clear(); }
    void cleanup()
    {
        // The window is destroyed before the list is checked, so warnings raised while it is torn
        // down count against the same test.
        f.reset();
        QVERIFY2(modesTestWarnings.isEmpty(), qPrintable(modesTestWarnings.join('\n')));
    }

    void pageButtons_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("pageName");
        QTest::addColumn<QString>("name");
        // On these types output processing is page 2 and the snapshot library page 3.
        for (const char *type : {"CIRROX 408", "CIRROX 816", "Orbel 616", "Orbel 408"}) {
            QTest::addRow("output processing %s", type) << type << "opProcessingButton" << 2 << "outputProcessingTab_2"
                                                        << "Output Processing";
            QTest::addRow("snapshots %s", type) << type << "SnapshotButton" << 3 << "snapshotLibraryTab_2"
                                                << "Snapshot Library";
        }
        // The same two pages sit one index later here, 3 and 4. That is why the rows give the
        // object name beside the index: the index alone does not identify a page across families.
        for (const char *type : {"Zephan 616", "Zephan 616 AES"}) {
            QTest::addRow("output processing %s", type) << type << "opProcessingButton" << 3 << "outputProcessingTab_2"
                                                        << "Output Processing";
            QTest::addRow("snapshots %s", type) << type << "SnapshotButton" << 4 << "snapshotLibraryTab_2"
                                                << "Snapshot Library";
        }
        // On the column types beam control is the page at index 0, the index where the other
        // families have their overview.
        for (const char *type : {"KOL 32", "KOL 96"})
            QTest::addRow("beam control %s", type) << type << "beamControlButton" << 0 << "beamControlTab"
                                                   << "Beam Control";
        // This row expects the page object that the snapshot row of the same type expects, also at
        // index 3. Only the remembered page name tells the two apart.
        QTest::addRow("beam control Orbel 616") << "Orbel 616" << "beamControlButton" << 3 << "snapshotLibraryTab_2"
                                                << "Beam Control";
    }
    void pageButtons()
    {
        QFETCH(QString, type);
        QFETCH(QString, button);
        QFETCH(int, page);
        QFETCH(QString, pageName);
        QFETCH(QString, name);
        Show(type, 1);
        QelProcessorSettings &w = window();
        // Starts from the overview, so the page, the name and the looks checked below have to come
        // from the button under test and not from the page that loading the processor opened.
        w.on_deviceOverviewButton_clicked();
        QPushButton *pressed = w.FormChild<QPushButton>(button);
        // Not every family shows every button, and a simulated click needs a visible widget. For a
        // hidden button the slot is called by name instead; invokeMethod returns false if no such
        // slot exists, so a renamed slot fails the test.
        if (pressed->isVisible())
            QTest::mouseClick(pressed, Qt::LeftButton);
        else
            QVERIFY(QMetaObject::invokeMethod(&w, qPrintable("on_" + button + "_clicked")));
        QCOMPARE(w.ui->deviceConfigTabWidget->currentIndex(), page);
        QCOMPARE(w.ui->deviceConfigTabWidget->currentWidget()->objectName(), pageName);
        QCOMPARE(w.currentPageName, name);
        const QStringList row = {"deviceOverviewButton", "delayIntegrationButton", "varskButton", "opProcessingButton",
                                 "SnapshotButton"};
        // Checks the whole row, so a button left highlighted from the page before also fails. With
        // opProcessingButton pressed, that one must have the selected look and the other four the
        // plain one, deviceOverviewButton in its first-button form.
        for (const QString &other : row)
            QCOMPARE(w.FormChild<QPushButton>(other)->styleSheet(),
                     ModesTestLook(other == row.first(), other == button));
        // The beam control button is not in the row above, so in these cases all five buttons
        // there must look unselected, and the highlight is checked on the beam pair, where
        // beamControlButton is the first.
        if (button == QLatin1String("beamControlButton")) {
            QCOMPARE(w.ui->beamControlButton->styleSheet(), ModesTestLook(true, true));
            QCOMPARE(w.ui->beamProcessingButton->styleSheet(), ModesTestLook(false, false));
        }
    }

    // The output-processing button selects the remembered output again only
    // when another is in view or the overview's delay-integration button
    // asked for it.
    void remembersTheOutput_data()
    {
        QTest::addColumn<int>("remembered");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<int>("selections");
        // Output 0 is the one in view after loading, so remembering 0 needs no new selection,
        // while remembering 6 needs one.
        QTest::newRow("same output") << 0 << false << 0;
        QTest::newRow("same output, asked again") << 0 << true << 1;
        QTest::newRow("another output") << 6 << false << 1;
    }
    void remembersTheOutput()
    {
        QFETCH(int, remembered);
        QFETCH(bool, pending);
        QFETCH(int, selections);
        Show(QStringLiteral("CIRROX 816"), 1);
        QelProcessorSettings &w = window();
        w.SetLastModChannel(remembered);
        w.outputReselectPending = pending;
        // The spy is created after the remembered output is set, so it counts only the signals
        // caused by the click.
        QSignalSpy inView(&w, &QelProcessorSettings::ChannelInView);
        QTest::mouseClick(w.ui->opProcessingButton, Qt::LeftButton);
        QCOMPARE(inView.count(), selections);
        QCOMPARE(w.GetActiveChannel(), remembered);
        // The request is used up by the click: the flag has to be down in every row, or the next
        // click would select the output once more.
        QVERIFY(!w.outputReselectPending);
        QVERIFY(w.outputSelectButtons[remembered]->isChecked());
    }

    // After a processor change the page named last opens again.
    void pageAfterProcessorChange_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("name");
        // The page is found again by its name and not by its index: output processing is at 2 on
        // the CIRROX but has to reopen at 3 on the Zephan.
        QTest::newRow("output processing on Zephan") << "CIRROX 816" << "opProcessingButton" << "Zephan 616" << 3
                                                     << "Output Processing";
        QTest::newRow("output processing on Orbel") << "Zephan 616" << "opProcessingButton" << "Orbel 616" << 2
                                                    << "Output Processing";
        QTest::newRow("snapshots on Zephan") << "Orbel 616" << "SnapshotButton" << "Zephan 616 AES" << 4
                                             << "Snapshot Library";
        // The last two rows cover a name the new processor has no page for. A column type falls
        // back to beam control, and leaving a column type falls back to the overview; both are
        // index 0, so the name is what separates them.
        QTest::newRow("column array") << "CIRROX 816" << "opProcessingButton" << "KOL 64" << 0 << "Beam Control";
        QTest::newRow("beam control elsewhere") << "KOL 64" << "beamControlButton" << "CIRROX 408" << 0
                                                << "Device Overview";
    }
    void pageAfterProcessorChange()
    {
        QFETCH(QString, from);
        QFETCH(QString, button);
        QFETCH(QString, to);
        QFETCH(int, page);
        QFETCH(QString, name);
        Show(from, 1);
        QelProcessorSettings &w = window();
        QVERIFY(QMetaObject::invokeMethod(&w, qPrintable("on_" + button + "_clicked")));
        w.AddSignalProcessor(Name(to));
        QCOMPARE(w.deviceSettings->getDeviceType(), to);
        QCOMPARE(w.ui->deviceConfigTabWidget->currentIndex(), page);
        QCOMPARE(w.currentPageName, name);
        QVERIFY(w.isProcessorLoaded);
    }

    void subTabChange_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("stored");
        // Names the maps that must still hold something after the change; those not listed must be
        // empty. "channel" appears in no row, since each row leaves the channel settings.
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("Parametric") << "Parametric" << true << QStringList{"parametric", "q"};
        QTest::newRow("Ystrel") << "Ystrel" << true << QStringList{"shaping", "q"};
        QTest::newRow("All Pass") << "All Pass" << false << QStringList{"allPass"};
        QTest::newRow("Delay Int (APF)") << "Delay Int (APF)" << false << QStringList{"delayInt"};
        QTest::newRow("Low-Mid (APF)") << "Low-Mid (APF)" << false << QStringList{"lowMid"};
    }
    void subTabChange()
    {
        QFETCH(QString, title);
        QFETCH(bool, stored);
        QFETCH(QStringList, kept);
        // Mode 0 is needed because the two APF sub-tabs exist on this type only in DEVELOPMENT.
        Show(QStringLiteral("CIRROX 816"), 0);
        QelProcessorSettings &w = window();
        QTabWidget *tabs = w.ui->secondwidgetTabs_2;
        QCOMPARE(ModesTestTitles(tabs), (QStringList{"Channel Settings", "Parametric", "Ystrel", "All Pass",
                                                     "Delay Int (APF)", "Low-Mid (APF)"}));
        QelChannelPanelState *state = project->signalProcessor->channelPanelState;
        // A marker value: if it is still there after the change, the panel was not stored. The
        // panel itself gets a different name and a gain of -4, so a store can be recognised by
        // both.
        state->outputLabel = QStringLiteral("before");
        w.ui->channelName_LineEdit->setText(QStringLiteral("From the panel"));
        w.ui->zeph_CS_Gain->setValue(-4.0f);
        QelPlot *plot = w.ui->output1_2;
        ModesTestFillMaps(plot);
        // The new sub-tab's own map is placed afresh from its page; with its
        // stages switched on its handles are there to see.
        w.ui->eqEnableAllPass->setText(QStringLiteral("Equalization\n Enabled"));
        w.ui->eqEnableAllPass_2->setText(QStringLiteral("Equalization\n Enabled"));
        w.ui->allPassEnabledButton->setText(QStringLiteral("All Pass\n Enabled"));
        w.ui->APFEnabledButton->setText(QStringLiteral("APF\n Enabled"));
        // The whole test turns on this one change. In the Parametric row it moves from index 0 to
        // 1, the label goes from "before" to "From the panel", and of the seven filled maps only
        // the parametric and Q ones keep entries.
        tabs->setCurrentIndex(ModesTestTitles(tabs).indexOf(title));
        QCOMPARE(state->outputLabel, stored ? QStringLiteral("From the panel") : QStringLiteral("before"));
        if (stored)
            QCOMPARE(state->gain, -4.0f);
        const QMap<QString, bool> filled = {{"parametric", !plot->parametricNodeMap.isEmpty()},
                                            {"shaping", !plot->ystrelFreqNodeMap.isEmpty()},
                                            {"channel", !plot->channelSettingsNodeMap.isEmpty()},
                                            {"delayInt", !plot->delayIntNodeMap.isEmpty()},
                                            {"lowMid", !plot->lowMidNodeMap.isEmpty()},
                                            {"allPass", !plot->allPassNodeMap.isEmpty()},
                                            {"q", !plot->qValueMap.isEmpty()}};
        // Compares in both directions: a map that should have been emptied fails just as one that
        // should have been kept, and the message names the map.
        for (auto it = filled.begin(); it != filled.end(); ++it)
            QVERIFY2(it.value() == kept.contains(it.key()), qPrintable(it.key()));

        // Back to the channel settings: its own map stays, the others go.
        ModesTestFillMaps(plot);
        state->outputLabel = QStringLiteral("before");
        tabs->setCurrentIndex(0);
        // Returning to sub-tab 0 must not store the panel, although the panel still holds the
        // other name.
        QCOMPARE(state->outputLabel, QStringLiteral("before"));
        QVERIFY(!plot->channelSettingsNodeMap.isEmpty());
        QVERIFY(plot->parametricNodeMap.isEmpty());
        QVERIFY(plot->allPassNodeMap.isEmpty());
        // The Q values outlive the return to the channel settings, unlike the change to All Pass
        // or to an APF sub-tab, which empties them.
        QVERIFY(!plot->qValueMap.isEmpty());
    }

    // Changing processors rebuilds the sub-tabs without storing the panel.
    void processorChangeStoresNothing()
    {
        Show(QStringLiteral("CIRROX 816"), 0);
        QelProcessorSettings &w = window();
        // A sub-tab other than the first is opened so that the final check for index 0 means
        // something. It happens before the marker is set, so this change can't affect the marker.
        w.ui->secondwidgetTabs_2->setCurrentIndex(3);
        QelChannelPanelState *state = project->signalProcessor->channelPanelState;
        state->outputLabel = QStringLiteral("kept");
        // Two changes in a row, across three families with different sets of sub-tabs, so the
        // sub-tabs are rebuilt from a Zephan set as well as from a CIRROX one.
        w.AddSignalProcessor(Name(QStringLiteral("Zephan 616")));
        w.AddSignalProcessor(Name(QStringLiteral("Orbel 616")));
        QCOMPARE(state->outputLabel, QStringLiteral("kept"));
        QCOMPARE(w.ui->secondwidgetTabs_2->currentIndex(), 0);
    }

    // The sub-tabs of the mode, from each mode to each mode.
    void modeChanged_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("titles");
        const QStringList networkedDevelopment = {"Channel Settings", "Parametric",      "Ystrel",
                                                  "All Pass",         "Delay Int (APF)", "Low-Mid (APF)"};
        // Outside DEVELOPMENT the two APF sub-tabs are gone: six titles become four here, and on
        // the Zephan five become three. The Orbel set is the same in all modes.
        const QStringList networkedOther = {"Channel Settings", "Parametric", "Ystrel", "All Pass"};
        const QStringList zephanDevelopment = {"Channel Settings", "Parametric", "Ystrel", "Delay Int (APF)",
                                               "Low-Mid (APF)"};
        const QStringList zephanOther = {"Channel Settings", "Parametric", "Ystrel"};
        const QStringList orbel = {"Channel Settings", "Parametric", "Quorvel", "All Pass"};
        const char *const modes[3] = {"DEVELOPMENT", "IN_HOUSE", "PUBLIC"};
        // Nine pairs of modes for three types give 27 rows. The expected titles depend on the
        // target mode alone, so anything left over from the starting mode shows up as a
        // difference.
        for (int from = 0; from < 3; ++from)
            for (int to = 0; to < 3; ++to) {
                QTest::addRow("CIRROX 816 %s to %s", modes[from], modes[to])
                    << "CIRROX 816" << from << to << (to == 0 ? networkedDevelopment : networkedOther);
                QTest::addRow("Zephan 616 %s to %s", modes[from], modes[to])
                    << "Zephan 616" << from << to << (to == 0 ? zephanDevelopment : zephanOther);
                QTest::addRow("Orbel 616 %s to %s", modes[from], modes[to]) << "Orbel 616" << from << to << orbel;
            }
    }
    void modeChanged()
    {
        QFETCH(QString, type);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, titles);
        Show(type, from);
        // With equal modes ModeChanged() is not called, and the row checks the sub-tabs as loading
        // the processor built them. Otherwise the setting is written first, because ModeChanged()
        // takes no mode as an argument.
        if (from != to) {
            project->projectSettings->applicationMode = to;
            window().ModeChanged();
        }
        QTabWidget *tabs = window().ui->secondwidgetTabs_2;
        QCOMPARE(ModesTestTitles(tabs), titles);
        // A page out of the set is never drawn over the one in view.
        for (const char *name : {"channelSettingsTab_2", "parametricTab_2", "tab_8", "allpass", "allPassTab",
                                 "allPassVRSK"}) {
            QWidget *page = window().FormChild<QWidget>(QLatin1String(name));
            QVERIFY(page);
            // A page taken out of a QTabWidget is not deleted, so it can still be found by name,
            // and indexOf gives -1 for it. It has to be hidden explicitly, or it could be painted
            // over the current page.
            if (tabs->indexOf(page) < 0)
                QVERIFY2(page->isHidden(), name);
        }
    }

    void switchModes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("mode");
        // "creating" says whether the two buttons for new and saved channels are enabled, which
        // holds in every mode but PUBLIC. "overview" says whether the switch sends the user back
        // to the overview, expected only for the Zephan in PUBLIC.
        QTest::addColumn<bool>("creating");
        QTest::addColumn<bool>("overview");
        QTest::newRow("Zephan PUBLIC") << "Zephan 616" << 2 << false << true;
        QTest::newRow("Zephan IN_HOUSE") << "Zephan 616" << 1 << true << false;
        QTest::newRow("Zephan DEVELOPMENT") << "Zephan 616 AES" << 0 << true << false;
        QTest::newRow("CIRROX PUBLIC") << "CIRROX 816" << 2 << false << false;
        QTest::newRow("CIRROX IN_HOUSE") << "CIRROX 408" << 1 << true << false;
        QTest::newRow("KOL PUBLIC") << "KOL 32" << 2 << false << false;
    }
    void switchModes()
    {
        QFETCH(QString, type);
        QFETCH(int, mode);
        QFETCH(bool, creating);
        QFETCH(bool, overview);
        // Starts from a mode with the opposite "creating" value: PUBLIC is entered from IN_HOUSE,
        // and the other two from PUBLIC. A switch that did nothing could then not pass by luck.
        Show(type, mode == 2 ? 1 : 2);
        QelProcessorSettings &w = window();
        // Leaves the overview, and the next step leaves sub-tab 0, so that a return to either is a
        // visible effect of the switch. The column type skips this step and stays on the page that
        // loading opened.
        if (type != QLatin1String("KOL 32"))
            w.on_opProcessingButton_clicked();
        w.ui->secondwidgetTabs_2->setCurrentIndex(1);
        project->projectSettings->applicationMode = mode;
        w.OnSwitchModes();
        for (QPushButton *button : {w.ui->createNew, w.ui->saveOutputChannels}) {
            QCOMPARE(button->isEnabled(), creating);
            QCOMPARE(button->styleSheet(), creating ? kModesTestActive : kModesTestInactive);
        }
        QCOMPARE(w.ui->secondwidgetTabs_2->currentIndex(), 0);
        QCOMPARE(w.currentPageName == QLatin1String("Device Overview"), overview);
        if (type.startsWith(QLatin1String("Zephan"))) {
            // isHidden() is used and not isVisible(), as it tells whether the button itself was
            // hidden; a button on a page that isn't in view is not visible either way.
            QVERIFY(!w.ui->varskButton->isHidden());
            QCOMPARE(w.ui->vrskEnabledBtn->isHidden(), mode == 2);
        }
        // The snapshot page keeps the mode's state.
        if (type != QLatin1String("KOL 32")) {
            w.on_SnapshotButton_clicked();
            QCOMPARE(w.ui->createNew->isEnabled(), creating);
        }
    }

    void switchModesLeavesOrbel()
    {
        Show(QStringLiteral("Orbel 616"), 1);
        QelProcessorSettings &w = window();
        // Disabled buttons and sub-tab 1 are the opposite of what the same call gives a CIRROX in
        // IN_HOUSE, where it enables creating and returns to sub-tab 0. Both must survive here.
        w.ui->createNew->setEnabled(false);
        w.ui->secondwidgetTabs_2->setCurrentIndex(1);
        w.OnSwitchModes();
        QVERIFY(!w.ui->createNew->isEnabled());
        QCOMPARE(w.ui->secondwidgetTabs_2->currentIndex(), 1);
    }

    void firstSnapshotRowReadOnly()
    {
        Show(QStringLiteral("CIRROX 816"), 1);
        QelProcessorSettings &w = window();
        QTableWidget *table = w.ui->snapShotTable;
        table->setRowCount(2);
        // Cells without an item return null from item(), so each cell read below gets one. New
        // items are editable by default, which means a missing flag in row 0 was removed by
        // opening the page. The table takes ownership of the items.
        for (int row = 0; row < 2; ++row)
            for (int column = 1; column < 3; ++column)
                table->setItem(row, column, new QTableWidgetItem(QStringLiteral("cell")));
        QTest::mouseClick(w.ui->SnapshotButton, Qt::LeftButton);
        for (int column = 1; column < 3; ++column) {
            QVERIFY(!(table->item(0, column)->flags() & Qt::ItemIsEditable));
            QVERIFY(table->item(1, column)->flags() & Qt::ItemIsEditable);
        }
    }

    void quorvelZR9Switch()
    {
        Show(QStringLiteral("Orbel 616"), 1);
        QelProcessorSettings &w = window();
        QelOutputProcessingItem *processing = w.deviceSettings->getOutputProcessing();
        QVERIFY(!processing->getIsQuorvelZR9ModeEnabled());
        // Goes from off to on and back to off, so the switch is shown to follow the click in both
        // directions and not merely to set the mode.
        w.ui->quorvelZR9Mode->click();
        QVERIFY(processing->getIsQuorvelZR9ModeEnabled());
        w.ui->quorvelZR9Mode->click();
        QVERIFY(!processing->getIsQuorvelZR9ModeEnabled());
        // Using the switch changes the processing item but must not mark the project as modified.
        QVERIFY(!project->isModified);
    }

    void allPassSetter_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("Zephan enabled") << "Zephan 616" << true;
        QTest::newRow("Zephan bypassed") << "Zephan 616 AES" << false;
        QTest::newRow("CIRROX enabled") << "CIRROX 816" << true;
        QTest::newRow("Orbel bypassed") << "Orbel 616" << false;
    }
    void allPassSetter()
    {
        QFETCH(QString, type);
        QFETCH(bool, enabled);
        Show(type, 1);
        QelProcessorSettings &w = window();
        // Disabled beforehand so that the check at the end proves the setter enables it again on
        // types other than the Zephan.
        w.ui->zeph_CS_allPassEnabled->setEnabled(false);
        w.SettingAllPassUIBtns(enabled);
        const QString text = enabled ? QStringLiteral("All Pass\n Enabled") : QStringLiteral("All Pass\n Bypassed");
        // Both buttons get the state and the text, even on the Zephan, where the second one is
        // hidden. Unlike the setters in bypassSetters(), this one also sets the checked state.
        for (QPushButton *button : {w.ui->allPassEnabledButton, w.ui->zeph_CS_allPassEnabled}) {
            QCOMPARE(button->isChecked(), enabled);
            QCOMPARE(button->text(), text);
        }
        const bool zephan = type.startsWith(QLatin1String("Zephan"));
        QCOMPARE(w.ui->zeph_CS_allPassEnabled->isHidden(), zephan);
        // On the Zephan the button is hidden but keeps its place in the layout, so its neighbours
        // do not move when it goes.
        if (zephan)
            QVERIFY(w.ui->zeph_CS_allPassEnabled->sizePolicy().retainSizeWhenHidden());
        else
            QVERIFY(w.ui->zeph_CS_allPassEnabled->isEnabled());
    }

    void bypassSetters_data()
    {
        QTest::addColumn<QString>("setter");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("on");
        QTest::addColumn<QString>("off");
        QTest::newRow("parametric") << "SettingParametricUIBtns"
                                    << QStringList{"parametricParametricEnabledButton", "zeph_CS_ParametricEnabled"}
                                    << "Parametric\n Enabled" << "Parametric\n Bypassed";
        QTest::newRow("beam parametric") << "SettingBeamParametricUIBtns"
                                         << QStringList{"beamParametricParametricEnabledButton_2"}
                                         << "Parametric\n Enabled" << "Parametric\n Bypassed";
        QTest::newRow("high pass") << "SettingCsHighPassUIBtn" << QStringList{"zeph_CS_HighPassBypassed"} << "Enabled"
                                   << "Bypassed";
        QTest::newRow("low pass") << "SettingCsLowPassUIBtn" << QStringList{"zeph_CS_LowPassBypassed"} << "Enabled"
                                  << "Bypassed";
        QTest::newRow("atmospheric") << "SettingCsAtmosCorrectionBypassedUIBtn"
                                     << QStringList{"zeph_CS_AtmosCorrectionBypassed"} << "Enabled" << "Bypassed";
    }
    void bypassSetters()
    {
        QFETCH(QString, setter);
        QFETCH(QStringList, buttons);
        QFETCH(QString, on);
        QFETCH(QString, off);
        // Show() is not used: these setters are tested on a window that is not shown and to which
        // the test has added no processor.
        project = ProcessorSettingsFixture::ProjectWithEveryType(1);
        f = std::make_unique<ProcessorSettingsFixture>();
        QelProcessorSettings &w = window();
        // Enabled, bypassed, enabled again, so that each text is also reached from the other one.
        for (bool enabled : {true, false, true}) {
            // The checked state is set to the opposite of the value passed on, so a setter that
            // touched it would be caught below.
            for (const QString &name : buttons)
                w.FormChild<QPushButton>(name)->setChecked(!enabled);
            using Setter = void (QelProcessorSettings::*)(bool);
            const QMap<QString, Setter> setters = {
                {"SettingParametricUIBtns", &QelProcessorSettings::SettingParametricUIBtns},
                {"SettingBeamParametricUIBtns", &QelProcessorSettings::SettingBeamParametricUIBtns},
                {"SettingCsHighPassUIBtn", &QelProcessorSettings::SettingCsHighPassUIBtn},
                {"SettingCsLowPassUIBtn", &QelProcessorSettings::SettingCsLowPassUIBtn},
                {"SettingCsAtmosCorrectionBypassedUIBtn", &QelProcessorSettings::SettingCsAtmosCorrectionBypassedUIBtn}};
            // value() returns a null member pointer for an unknown key, and calling through that
            // is undefined, so a misspelt setter name has to stop here.
            QVERIFY(setters.contains(setter));
            (w.*setters.value(setter))(enabled);
            for (const QString &name : buttons) {
                QPushButton *button = w.FormChild<QPushButton>(name);
                QCOMPARE(button->text(), enabled ? on : off);
                // Texts only: the checked state is the caller's.
                QCOMPARE(button->isChecked(), !enabled);
            }
        }
    }

    void settingButtonOpensDelayIntegration()
    {
        Show(QStringLiteral("Zephan 616"), 1);
        QelProcessorSettings &w = window();
        w.on_settingBtn_clicked();
        // Both the remembered name and the page in view are checked, as the two are separate and
        // later page restoring goes by the name.
        QCOMPARE(w.currentPageName, QString::fromLatin1(QelProcessorSettings::kDelayIntegrationPageName));
        QCOMPARE(w.ui->deviceConfigTabWidget->currentWidget()->objectName(), QStringLiteral("varskControlTab"));
        // Nothing is compared after this call; it has to complete, and a connection warning from
        // it would still fail the test in cleanup().
        w.on_refresh_clicked();
    }
};

// Supplies main() with the application object that widgets require. The .moc include is needed as
// well, because a Q_OBJECT class declared in a .cpp gets its meta-object code, and with it the
// test slots, from there.
QTEST_MAIN(TestProcessorSettingsModes)
#include "tst_processor_settings_modes.moc"
