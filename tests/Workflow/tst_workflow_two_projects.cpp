// Two projects open in one window, driven as a designer drives them: A, the
// project named at launch, with a flown array, a microphone, its processor's
// first output 6 dB down with a parametric band on (the channel panel
// remembered by the Parametric tab), its own map scale and two stored
// traces, saved; B made with Ctrl+N and OK. B shows nothing of A; the
// Project menu's switches bring each back with its own processors, systems,
// traces, channel panel, map scale, title, status bar and menu tick; saving A
// after the switches and opening it again gives both traces byte for byte as
// first written; a trace stored in an opened project survives Ctrl+N, a
// switch back and Ctrl+S; a gain edit in A asks for no prediction in B once
// the window shows B; a trace stored before an undo and redo of a microphone
// insertion is in the first save, and so is one stored after it; both come
// back when that file is opened into the project from the recent list, which
// then is the project a close closes; the close and a new project drop a
// pending gain prediction too. The live traces are synthetic results shown as
// a prediction shows them; every box and file dialog is answered through the
// hooks; File > New Project, File > Save and the "Measurement View" tab stand
// for Ctrl+N, Ctrl+S and Ctrl+4.
#include "tests/Project/SystemBuilds.h"
#include "tests/MainWindow/SwitchSettled.h"
#include "tests/Workflow/WorkflowWindow.h"

#include "Application/QelConstants.h"
#include "Dialogs/QelMicrophoneInsert.h"
#include "Dialogs/QelProjectPreferences.h"
#include "Dialogs/QelRename.h"
#include "MainWindow/QelDoubleSpinBox.h"
#include "MainWindow/QelStatusBar.h"
#include "Prediction/QelCalculation.h"
#include "Prediction/QelTeskLib.h"
#include "Processor/QelChannelPanelState.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelProcessorParametricSettings.h"
#include "Processor/Window/QelProcessorSettings.h"
#include "Processor/QelSignalProcessor.h"
#include "Project/QelProject.h"
#include "Project/QelProjectInfo.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Viewer/Window/QelMeasurementViewer.h"
#include "Viewer/QelTraceFileIndex.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QDoubleSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <complex>

namespace {

const QString shotsTwoProjects = QStringLiteral(KELD_WORKFLOW_SCREENSHOTS);

// The trace records of a trace file, by trace name: the bytes between the
// record's start and end tags (the live trace left out).
QMap<QString, QByteArray> TraceRecordsTwoProjects(const QString &path)
{
    QMap<QString, QByteArray> records;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return records;
    const QByteArray bytes = file.readAll();
    QelTraceFileIndex index;
    if (!index.Parse(bytes, nullptr, false))
        return records;
    for (auto it = index.Entries().cbegin(); it != index.Entries().cend(); ++it) {
        if (it.value() == QLatin1String("Live Trace"))
            continue;
        const QByteArray tag = QelTraceFileIndex::ElementName(it.key()).toUtf8();
        const QByteArray open = '<' + tag + '>';
        const QByteArray close = "</" + tag + '>';
        const int from = bytes.indexOf(open);
        const int to = from < 0 ? -1 : bytes.indexOf(close, from);
        if (to > from)
            records.insert(it.value(), bytes.mid(from + open.size(), to - from - open.size()));
    }
    return records;
}

} // namespace

class TestWorkflowTwoProjects : public QObject
{
    Q_OBJECT

    WorkflowWindow w;
    SystemModels models;
    QTemporaryDir files;
    QString fileA;
    QelProject *projectA = nullptr;
    QelProject *projectB = nullptr;
    // A's two stored traces as its first save wrote them.
    QMap<QString, QByteArray> recordsA;

    QelProject *P() const { return w.Project(); }
    static QelProjectManager *Manager() { return QelProjectManager::GetCurrentInstance(); }
    QelMeasurementViewer *Viewer() const { return w.window->measurementViewer; }
    QelProcessorSettings *Processors() const { return w.window->ProcessorSettingsWindow(); }
    QTableWidget *TraceRows() const { return WorkflowWindow::In<QTableWidget>(Viewer(), "tableWidgetStoreTrace"); }
    QComboBox *RecallSlot(int slot) const { return qobject_cast<QComboBox *>(TraceRows()->cellWidget(slot, 2)); }
    // The entries of the first recall slot after its placeholder.
    QStringList Recallable() const
    {
        QStringList names;
        for (int i = 1; i < RecallSlot(1)->count(); ++i)
            names << RecallSlot(1)->itemText(i);
        return names;
    }
    static int NumberOf(const QelProject *project)
    {
        for (int index = 0; index < Manager()->GetNumberOfOpenedProjects(); ++index)
            if (Manager()->GetProjectAt(index) == project)
                return index + 1;
        return 0;
    }
    QAction *Entry(int number) const
    {
        return w.window->findChild<QAction *>(QStringLiteral("actionProject_%1").arg(number));
    }
    QList<int> TickedEntries() const
    {
        QList<int> ticked;
        for (int number = 1; number <= 5; ++number)
            if (Entry(number)->isChecked())
                ticked << number;
        return ticked;
    }
    static QString StatusText()
    {
        QelStatusBar *bar = QelStatusBar::GetStatusBar(nullptr);
        bar->StatusBarUpdateTask();
        return bar->GetRightLabel()->text().trimmed();
    }
    // File > Project Settings, on its SPL tab.
    QelProjectPreferences *OpenSplSettings()
    {
        QelProjectPreferences *dialog = w.window->ProjectPreferencesDialog();
        if (!w.Open("actionPreferences", dialog)) {
            QTest::qFail("no project settings", __FILE__, __LINE__);
            return dialog;
        }
        auto *tabs = WorkflowWindow::In<QTabWidget>(dialog, "EC_cancel");
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(3).center());
        if (tabs->currentIndex() != 3)
            QTest::qFail("no SPL tab", __FILE__, __LINE__);
        return dialog;
    }
    // The map's maximum the project settings show, the dialog cancelled.
    double ShownSplMaximum()
    {
        QelProjectPreferences *dialog = OpenSplSettings();
        const double shown = WorkflowWindow::In<QDoubleSpinBox>(dialog, "SPL_MaxValue")->value();
        WorkflowWindow::ClickIn(dialog, "SPL_cancel");
        if (!QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 2000))
            QTest::qFail("the project settings stayed open after Cancel", __FILE__, __LINE__);
        return shown;
    }
    QelDoubleSpinBox *PanelGain() const { return WorkflowWindow::In<QelDoubleSpinBox>(Processors(), "zeph_CS_Gain"); }
    QComboBox *ProcessorList() const { return WorkflowWindow::In<QComboBox>(Processors(), "deviceNameComboBox"); }
    static QStringList Items(const QComboBox *box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }

    // The Project menu's entry of the project, as the user picks it.
    void SwitchTo(const QelProject *project)
    {
        const int number = NumberOf(project);
        QVERIFY(number > 0);
        QVERIFY(w.Trigger(qPrintable(QStringLiteral("actionProject_%1").arg(number))));
        QVERIFY(SwitchSettled(w.window.get()));
        QCOMPARE(P(), project);
        VerifyStatusNames(project);
    }
    // The status bar names the project the window now shows.
    static void VerifyStatusNames(const QelProject *project)
    {
        QCOMPARE(StatusText(), project->projectName + QStringLiteral(" :: ") + project->projectInfo->projectTitle);
    }
    // File > Save (Ctrl+S).
    void PressSave() { QVERIFY(w.Trigger("actionSave_Project")); }
    // File > New Project (Ctrl+N) and OK in the new project's properties form.
    void PressNewAndAccept()
    {
        QVERIFY(w.Trigger("actionNew_Project"));
        QelProjectProperties *form = w.window->projectProperties;
        QVERIFY(form && QTest::qWaitForWindowExposed(form));
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("okBtn")), Qt::LeftButton);
        QVERIFY(!form->isVisible());
        QApplication::processEvents();
    }
    // The "Measurement View" page, by a click on its tab.
    void ShowViewer()
    {
        QVERIFY(w.ShowCentralTab(QStringLiteral("Measurement View")));
        QVERIFY(QTest::qWaitFor([this] { return Viewer()->isVisible(); }, 2000));
    }
    // Results of a prediction at the viewer's microphone, shown as the live
    // trace as a prediction shows them.
    void Predicted(float level)
    {
        QelCalculation *calc = QelCalculation::GetInstance();
        calc->resultAmplitude = QVector<float>(512, level);
        calc->resultPhase = QVector<float>(512, 10.0f);
        calc->roomAmplitude = QVector<float>(512, level - 10.0f);
        calc->roomPhase = QVector<float>(512, 5.0f);
        calc->resultResponse = QVector<std::complex<double>>(512, std::complex<double>(1.0, 0.0));
        QelTeskLib *tesk = calc->teskLib;
        tesk->timeAxis = {0.0f, 1.0f};
        tesk->impulseResponse = {1.0f, 0.5f};
        tesk->rmsSpectrum = QVector<float>(33, level + 10.0f);
        tesk->avgSplA = double(level) + 21.0;
        tesk->peakImpulse = double(level) / 100.0;
        Viewer()->DisplayDefaultGraphs(true);
        Viewer()->DisplayHeadRoomGraphs();
    }
    // "Store Live Trace", the name typed into the pop-up, Save.
    void Store(const QString &name)
    {
        QVERIFY(WorkflowWindow::ClickIn(Viewer(), "storeTraceButton"));
        QelRename *popUp = QelRename::GetRenameInstance();
        QVERIFY(QTest::qWaitFor([popUp] { return popUp->isVisible(); }, 2000));
        QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(popUp, "renameTextEdit"), name));
        QVERIFY(WorkflowWindow::ClickIn(popUp, "renameBtn"));
        QTRY_VERIFY_WITH_TIMEOUT(!Viewer()->IsStoringTrace(), 10000);
        QVERIFY2(Recallable().contains(name), qPrintable(Recallable().join(QLatin1Char(','))));
    }
    // "Store Live Trace", then only keys: the pop-up, titled for the request,
    // has its name field in focus with the proposal chosen; the typed name
    // replaces it and Return stores it.
    void StoreByKeys(const QString &name)
    {
        QVERIFY(WorkflowWindow::ClickIn(Viewer(), "storeTraceButton"));
        QelRename *popUp = QelRename::GetRenameInstance();
        QVERIFY(QTest::qWaitFor([popUp] { return popUp->isVisible(); }, 2000));
        QCOMPARE(popUp->windowTitle(), QStringLiteral("Store Live Trace"));
        QVERIFY(QTest::qWaitForWindowActive(popUp, 5000));
        auto *field = qobject_cast<QLineEdit *>(WorkflowWindow::In(popUp, "renameTextEdit"));
        QVERIFY(field);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field));
        QVERIFY(field->hasSelectedText());
        QTest::keyClicks(QApplication::focusWidget(), name);
        QCOMPARE(field->text(), name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!Viewer()->IsStoringTrace(), 10000);
        QVERIFY(!popUp->isVisible());
        QVERIFY2(Recallable().contains(name), qPrintable(Recallable().join(QLatin1Char(','))));
    }
    // A microphone through its insert window, at (x, 0, 1.2).
    void InsertMicrophone(double x)
    {
        QelMicrophoneInsert *insert = w.window->MicrophoneInsertWindow();
        QVERIFY(w.Open("actionMicrophone", insert));
        QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(insert, "xValue"), QString::number(x)));
        QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(insert, "yValue"), QStringLiteral("0")));
        QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(insert, "zValue"), QStringLiteral("1.2")));
        QVERIFY(WorkflowWindow::ClickIn(insert, "insertButton"));
        QTRY_VERIFY(!insert->isVisible());
    }
    // The file dialog answered with the path, the file opened, the load let end.
    void Open(const QString &path)
    {
        w.nextFile = path;
        QVERIFY(w.Trigger("actionOpen_Project"));
        QTRY_VERIFY_WITH_TIMEOUT(!w.window->progressThread, 30000);
        QVERIFY(SwitchSettled(w.window.get()));
    }
    // Output 1 of the processor shown on the processor page, its gain typed.
    void TypeGainOfFirstOutput(const QString &processor, const QString &gain)
    {
        QVERIFY(w.ShowCentralTab(QStringLiteral("Processor Settings")));
        QelProcessorSettings *settings = Processors();
        QVERIFY(settings && settings->isVisible());
        QVERIFY(WorkflowWindow::Pick(ProcessorList(), processor));
        QVERIFY(WorkflowWindow::ClickIn(settings, "opProcessingButton"));
        QVERIFY(WorkflowWindow::ClickIn(settings, "outputProcessingChannel1"));
        QVERIFY(WorkflowWindow::TypeInto(PanelGain(), gain, Qt::Key_Return));
    }
    QelChannelSettingsItem *FirstOutputOf(QelProject *project, const QString &processor) const
    {
        QelDeviceConfigurationSettings *device = project->processors.value(processor);
        return device ? device->getOutputProcessing()->GetChannelAt(0)->getChannelSettings() : nullptr;
    }
    // What the window shows of the project it shows.
    void VerifyShows(QelProject *project, const QStringList &systems, const QStringList &microphones,
                     const QStringList &traces, double splMaximum, float gain)
    {
        QCOMPARE(P(), project);
        const QString processor = QelConst::PROCESSOR_CIRROX_816 + QStringLiteral(" 1");
        QCOMPARE(InventoryWindow::Names(w.ui()->SignalProcessorTable), QStringList{processor});
        QCOMPARE(InventoryWindow::Names(w.ui()->LoudSpeakerTable), systems);
        QCOMPARE(InventoryWindow::Names(w.ui()->microPhonesTableWidget), microphones);
        QCOMPARE(project->projectSettings->splMaxValue, float(splMaximum));
        QCOMPARE(ShownSplMaximum(), splMaximum);
        if (QTest::currentTestFailed())
            return;
        // The title, the status bar and the menu's tick name this project;
        // every entry names its own project.
        const QString shown = project->projectName + QStringLiteral(" - ") + project->projectInfo->projectTitle;
        QVERIFY2(w.window->windowTitle().startsWith(shown + QStringLiteral(" - ")),
                 qPrintable(w.window->windowTitle()));
        QCOMPARE(TickedEntries(), QList<int>{NumberOf(project)});
        for (int number = 1; number <= Manager()->GetNumberOfOpenedProjects(); ++number) {
            const QelProject *open = Manager()->GetProjectAt(number - 1);
            QCOMPARE(Entry(number)->text(), open->projectName + QStringLiteral(" - ") + open->projectInfo->projectTitle);
        }
        // The processor page lists the project's own processor and shows its
        // first output's gain.
        QVERIFY(w.ShowCentralTab(QStringLiteral("Processor Settings")));
        QCOMPARE(Items(ProcessorList()), QStringList{processor});
        QVERIFY(WorkflowWindow::ClickIn(Processors(), "opProcessingButton"));
        QVERIFY(WorkflowWindow::ClickIn(Processors(), "outputProcessingChannel1"));
        QCOMPARE(PanelGain()->value(), gain);
        QCOMPARE(FirstOutputOf(project, processor)->getGain(), gain);
        // The viewer recalls the project's own stored traces.
        ShowViewer();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Recallable(), traces);
        QVERIFY(w.ShowCentralTab(QStringLiteral("Model View")));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(files.isValid());
        QVERIFY(w.Start());
        // The models the array is built of, as the catalogue's download
        // installs and reloads them.
        QVERIFY(models.Load());
        for (const QString &model : {models.plain, models.column, models.sub, models.frame, QStringLiteral("Microphone")})
            QelSystemObjectManager::GetCurrentInstance()->missingModelList.removeOne(model);
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    }

    void cleanupTestCase()
    {
        for (int index = 0; index < Manager()->GetNumberOfOpenedProjects(); ++index)
            Manager()->GetProjectAt(index)->isModified = false;
    }

    // A: the launch project, furnished and saved.
    void projectAFurnishedAndSaved()
    {
        projectA = P();
        QVERIFY(projectA);
        // A flown array of three cabinets, filed and listed as its insert
        // page files and lists it.
        QelSystemObject *array = InsertSystem(projectA, models, SystemKind::Flown, QStringLiteral("Main"), "Layer 0");
        QVERIFY(array);
        QelCanvasManager::GetCanvasManager(nullptr)->Render(false, false, false);
        w.window->UpdateLoudspeaker(array->GetName(), KindTypeText(SystemKind::Flown), true,
                                    InventoryTypeOf(SystemKind::Flown));
        InsertMicrophone(2.0);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(InventoryWindow::Names(w.ui()->microPhonesTableWidget), QStringList{"Microphone 1"});
        // The processor's first output 6 dB down, and its first parametric
        // band on, 6 dB up at 1 kHz: the Parametric tab keeps the channel
        // panel as the project's.
        const QString processor = QelConst::PROCESSOR_CIRROX_816 + QStringLiteral(" 1");
        TypeGainOfFirstOutput(processor, QStringLiteral("-6"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(FirstOutputOf(projectA, processor)->getGain(), -6.0f);
        auto *subTabs = WorkflowWindow::In<QTabWidget>(Processors(), "secondwidgetTabs_2");
        int parametric = -1;
        for (int i = 0; i < subTabs->count(); ++i)
            if (subTabs->tabText(i) == QStringLiteral("Parametric"))
                parametric = i;
        QVERIFY(parametric >= 0);
        QTest::mouseClick(subTabs->tabBar(), Qt::LeftButton, {}, subTabs->tabBar()->tabRect(parametric).center());
        QCOMPARE(subTabs->currentIndex(), parametric);
        QelProcessorParametricSettings *bands =
            projectA->processors.value(processor)->getOutputProcessing()->GetChannelAt(0)->getParametricSettings();
        QVERIFY(bands && bands->getEnableListSize() > 0);
        if (!bands->getEnableList().value(0))
            QVERIFY(WorkflowWindow::ClickIn(Processors(), "parameter1EnabledButton"));
        QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(Processors(), "G_sliderDoubleSpinBox_1"),
                                         QStringLiteral("1000"), Qt::Key_Return));
        QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(Processors(), "gainValue1"), QStringLiteral("6"),
                                         Qt::Key_Return));
        QVERIFY(bands->getEnableList().value(0));
        QCOMPARE(bands->getGainList().value(0), 6.0f);
        QCOMPARE(projectA->signalProcessor->channelPanelState->gain, -6.0f);
        // The map's scale in the project settings: 72 dB maximum over 72 dB.
        QelProjectPreferences *dialog = OpenSplSettings();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(WorkflowWindow::ClickIn(dialog, "SPL_MaxManualBtn"));
        QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(dialog, "SPL_MaxValue"), QStringLiteral("72")));
        QVERIFY(WorkflowWindow::ClickIn(dialog, "SPL_rangeManualBtn"));
        QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(dialog, "SPL_Range"), QStringLiteral("72")));
        QVERIFY(WorkflowWindow::ClickIn(dialog, "SPL_ok"));
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(projectA->projectSettings->splMaxValue, 72.0f);
        // Two traces stored from the viewer.
        ShowViewer();
        if (QTest::currentTestFailed())
            return;
        auto *microphones = WorkflowWindow::In<QComboBox>(Viewer(), "ifftMicrophoneCMB");
        QVERIFY(WorkflowWindow::Pick(microphones, QStringLiteral("Microphone 1")));
        Predicted(70.0f);
        Store(QStringLiteral("T1"));
        if (QTest::currentTestFailed())
            return;
        Predicted(76.0f);
        StoreByKeys(QStringLiteral("T2"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Recallable(), (QStringList{"T1", "T2"}));
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
        // Saved with Ctrl+S as "a.keld".
        fileA = files.filePath(QStringLiteral("a.keld"));
        w.nextFile = fileA;
        PressSave();
        QVERIFY(QFileInfo(fileA).size() > 0);
        QVERIFY(!projectA->isModified);
        recordsA = TraceRecordsTwoProjects(projectA->traceManagementXmlPath);
        QCOMPARE(recordsA.keys(), (QStringList{"T1", "T2"}));
        VerifyShows(projectA, {"Main"}, {"Microphone 1"}, {"T1", "T2"}, 72.0, -6.0f);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    }

    // Ctrl+N and OK: B shows its own default processor only, no system,
    // microphone, trace or setting of A.
    void newProjectShowsNothingOfTheOther()
    {
        PressNewAndAccept();
        if (QTest::currentTestFailed())
            return;
        projectB = P();
        QVERIFY(projectB && projectB != projectA);
        VerifyStatusNames(projectB);
        QCOMPARE(Manager()->GetNumberOfOpenedProjects(), 2);
        VerifyShows(projectB, {}, {}, {}, 110.0, 0.0f);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(projectB->signalProcessor->channelPanelState->gain, 0.0f);
        QVERIFY(w.ShowCentralTab(QStringLiteral("Processor Settings")));
        w.Screenshot(shotsTwoProjects, QStringLiteral("two-projects-new-b.png"));
        // A keeps what it had.
        const QString processor = QelConst::PROCESSOR_CIRROX_816 + QStringLiteral(" 1");
        QCOMPARE(FirstOutputOf(projectA, processor)->getGain(), -6.0f);
        QCOMPARE(projectA->signalProcessor->channelPanelState->gain, -6.0f);
        QCOMPARE(projectA->projectSettings->splMaxValue, 72.0f);
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    }

    // The Project menu back to A and on to B, twice: each as it was left.
    void switchingShowsEachItsOwn()
    {
        for (int round = 0; round < 2; ++round) {
            SwitchTo(projectA);
            if (QTest::currentTestFailed())
                return;
            VerifyShows(projectA, {"Main"}, {"Microphone 1"}, {"T1", "T2"}, 72.0, -6.0f);
            if (QTest::currentTestFailed())
                return;
            // The channel panel A's Parametric tab kept is A's still.
            QCOMPARE(projectA->signalProcessor->channelPanelState->gain, -6.0f);
            if (round == 0) {
                QVERIFY(w.ShowCentralTab(QStringLiteral("Processor Settings")));
                w.Screenshot(shotsTwoProjects, QStringLiteral("two-projects-back-to-a.png"));
            }
            SwitchTo(projectB);
            if (QTest::currentTestFailed())
                return;
            VerifyShows(projectB, {}, {}, {}, 110.0, 0.0f);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(projectB->signalProcessor->channelPanelState->gain, 0.0f);
        }
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    }

    // A saved after the switches and opened again: both traces, each
    // record byte for byte as the first save wrote it. A's own file, open
    // already, shows A; a copy of it opens as a project of its own.
    void savingAfterSwitchesKeepsTheTraces()
    {
        SwitchTo(projectA);
        if (QTest::currentTestFailed())
            return;
        w.fileRequests.clear();
        PressSave();
        QVERIFY(w.fileRequests.isEmpty());
        QVERIFY(!projectA->isModified);
        QCOMPARE(TraceRecordsTwoProjects(projectA->traceManagementXmlPath), recordsA);
        SwitchTo(projectB);
        if (QTest::currentTestFailed())
            return;
        const int count = Manager()->GetNumberOfOpenedProjects();
        Open(fileA);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(P(), projectA);
        QCOMPARE(Manager()->GetNumberOfOpenedProjects(), count);
        const QString copyOfA = files.filePath(QStringLiteral("a again.keld"));
        QVERIFY(QFile::copy(fileA, copyOfA));
        Open(copyOfA);
        if (QTest::currentTestFailed())
            return;
        QelProject *opened = P();
        QVERIFY(opened != projectA && opened != projectB);
        QCOMPARE(TraceRecordsTwoProjects(opened->traceManagementXmlPath), recordsA);
        ShowViewer();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Recallable(), (QStringList{"T1", "T2"}));
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    }

    // In the opened project: a trace stored, Ctrl+S, Ctrl+N and OK, the
    // Project menu back: the trace is listed, and the next save holds it.
    void aTraceStoredInAnOpenedProjectSurvivesANewProject()
    {
        QelProject *opened = P();
        ShowViewer();
        if (QTest::currentTestFailed())
            return;
        Predicted(82.0f);
        Store(QStringLiteral("T3"));
        if (QTest::currentTestFailed())
            return;
        const QMap<QString, QByteArray> before = TraceRecordsTwoProjects(opened->traceManagementXmlPath);
        QCOMPARE(before.keys(), (QStringList{"T1", "T2", "T3"}));
        w.fileRequests.clear();
        PressSave();
        QVERIFY(w.fileRequests.isEmpty());
        PressNewAndAccept();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(P() != opened);
        SwitchTo(opened);
        if (QTest::currentTestFailed())
            return;
        ShowViewer();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Recallable(), (QStringList{"T1", "T2", "T3"}));
        PressSave();
        QCOMPARE(TraceRecordsTwoProjects(opened->traceManagementXmlPath), before);
        opened->isModified = false;
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    }

    // A gain typed in A asks for an automatic prediction; a switch to B
    // drops the request, so nothing is predicted in B.
    void aGainEditInOneProjectPredictsNothingInTheOther()
    {
        SwitchTo(projectA);
        if (QTest::currentTestFailed())
            return;
        const QString processor = QelConst::PROCESSOR_CIRROX_816 + QStringLiteral(" 1");
        TypeGainOfFirstOutput(processor, QStringLiteral("-3"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(FirstOutputOf(projectA, processor)->getGain(), -3.0f);
        QVERIFY(w.window->autoPredictTimer);
        QPointer<QTimer> pending = w.window->autoPredictTimer;
        SwitchTo(projectB);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(w.window->autoPredictTimer, nullptr);
        QTRY_VERIFY(!pending);
        QCOMPARE(FirstOutputOf(projectB, processor)->getGain(), 0.0f);
        // Back in A the edit stands; no request waits there either.
        SwitchTo(projectA);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(w.window->autoPredictTimer, nullptr);
        QCOMPARE(FirstOutputOf(projectA, processor)->getGain(), -3.0f);
        projectA->isModified = false;
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    }

    // In B, never saved: a microphone inserted, a trace stored, the
    // insertion undone and redone, then the first save: the file holds the
    // trace, as it was stored.
    void undoAndRedoBeforeTheFirstSaveKeepTheTrace()
    {
        SwitchTo(projectB);
        if (QTest::currentTestFailed())
            return;
        InsertMicrophone(3.0);
        if (QTest::currentTestFailed())
            return;
        ShowViewer();
        if (QTest::currentTestFailed())
            return;
        auto *microphones = WorkflowWindow::In<QComboBox>(Viewer(), "ifftMicrophoneCMB");
        QVERIFY(WorkflowWindow::Pick(microphones, QStringLiteral("Microphone 1")));
        Predicted(64.0f);
        Store(QStringLiteral("B1"));
        if (QTest::currentTestFailed())
            return;
        QMap<QString, QByteArray> stored = TraceRecordsTwoProjects(projectB->traceManagementXmlPath);
        QCOMPARE(stored.keys(), QStringList{"B1"});
        QVERIFY(w.ShowCentralTab(QStringLiteral("Model View")));
        QVERIFY(w.Trigger("actionUndo"));
        QCOMPARE(InventoryWindow::Names(w.ui()->microPhonesTableWidget), QStringList{});
        QVERIFY(w.Trigger("actionRedo"));
        QCOMPARE(InventoryWindow::Names(w.ui()->microPhonesTableWidget), QStringList{"Microphone 1"});
        const QString fileB = files.filePath(QStringLiteral("b.keld"));
        w.nextFile = fileB;
        PressSave();
        QVERIFY(QFileInfo(fileB).size() > 0);
        QCOMPARE(TraceRecordsTwoProjects(projectB->traceManagementXmlPath), stored);
        // A trace stored after the first save, which named the project after
        // its file, goes into the project's file beside the first.
        ShowViewer();
        if (QTest::currentTestFailed())
            return;
        Predicted(66.0f);
        Store(QStringLiteral("B2"));
        if (QTest::currentTestFailed())
            return;
        PressSave();
        const QMap<QString, QByteArray> both = TraceRecordsTwoProjects(projectB->traceManagementXmlPath);
        QCOMPARE(both.keys(), (QStringList{"B1", "B2"}));
        QCOMPARE(both.value(QStringLiteral("B1")), stored.value(QStringLiteral("B1")));
        stored = both;
        // Opened again into the project shown, from the welcome page's list
        // of recent projects: the trace is read back as stored.
        QVERIFY(w.window->welcomePage);
        emit w.window->welcomePage->recentProjectClicked(fileB);
        QTRY_VERIFY_WITH_TIMEOUT(!w.window->progressThread, 30000);
        QVERIFY(SwitchSettled(w.window.get()));
        QCOMPARE(P(), projectB);
        // The project read into is the active one, the one a close closes.
        QCOMPARE(Manager()->GetActiveProject(), projectB);
        QCOMPARE(TraceRecordsTwoProjects(projectB->traceManagementXmlPath), stored);
        ShowViewer();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Recallable(), (QStringList{"B1", "B2"}));
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    }

    // B closed while shown: the window shows the first project of the
    // menu, A, with its own processors, systems, traces, panel, scale and
    // names.
    void closingShowsTheProjectThatTakesTheWindow()
    {
        QCOMPARE(P(), projectB);
        const int open = Manager()->GetNumberOfOpenedProjects();
        QList<QelProject *> staying;
        for (int index = 0; index < open; ++index)
            if (Manager()->GetProjectAt(index) != projectB)
                staying << Manager()->GetProjectAt(index);
        projectB->isModified = false;
        // A gain edit's automatic prediction pending in B goes with it.
        w.window->autoPredictOnGain();
        QPointer<QTimer> pending = w.window->autoPredictTimer;
        QVERIFY(pending);
        QVERIFY(w.Trigger("actionClose_Project"));
        QCOMPARE(w.window->autoPredictTimer, nullptr);
        QTRY_VERIFY(!pending);
        // B went, and only B.
        QCOMPARE(Manager()->GetNumberOfOpenedProjects(), open - 1);
        for (int index = 0; index < open - 1; ++index)
            QCOMPARE(Manager()->GetProjectAt(index), staying.value(index));
        QCOMPARE(P(), Manager()->GetProjectAt(0));
        QCOMPARE(P(), projectA);
        projectB = nullptr;
        VerifyStatusNames(projectA);
        VerifyShows(projectA, {"Main"}, {"Microphone 1"}, {"T1", "T2"}, 72.0, -3.0f);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(projectA->signalProcessor->channelPanelState->gain, -6.0f);
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    }

    // A gain edit's automatic prediction pending in A does not survive
    // Ctrl+N: the new project is never predicted by it.
    void aNewProjectDropsAPendingGainPrediction()
    {
        QCOMPARE(P(), projectA);
        w.window->autoPredictOnGain();
        QPointer<QTimer> pending = w.window->autoPredictTimer;
        QVERIFY(pending);
        PressNewAndAccept();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(P() != projectA);
        QCOMPARE(w.window->autoPredictTimer, nullptr);
        QTRY_VERIFY(!pending);
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    }
};

KELD_WORKFLOW_TEST_MAIN(TestWorkflowTwoProjects)
#include "tst_workflow_two_projects.moc"
