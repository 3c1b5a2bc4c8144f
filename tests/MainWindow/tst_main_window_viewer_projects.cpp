// The response viewer across projects, driven through the main window as a
// user drives it: two and three projects, each with its own stored traces,
// recall choices, row and headroom views, offsets, smoothing, maximised
// plot, zoom, pan and Link All and a live trace from synthetic prediction
// results. Switching back and forth, creating, closing one, saving and
// reopening give each project its own viewer state and trace file back; a
// project never left keeps the defaults; the microphone lists hold only the
// project shown; a project without a live trace shows none of another's.
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/MainWindow/SwitchSettled.h"

#include "Application/QelConstants.h"
#include "Dialogs/QelRename.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelFileDialog.h"
#include "Plots/QelPlot.h"
#include "Prediction/QelCalculation.h"
#include "Prediction/QelTeskLib.h"
#include "Viewer/QelFrequencyResponse.h"
#include "Viewer/QelFrequencyResponseTrace.h"
#include "Viewer/QelHeadRoomTrace.h"
#include "Viewer/Window/QelMeasurementViewer.h"
#include "Viewer/QelMeasurementViewerSettings.h"
#include "Viewer/QelMeasurementViewerXMLParser.h"
#include "Viewer/QelTraceItem.h"
#include "Viewer/Window/QelTraceManagement.h"
#include "DataManager/QelXlsSheet.h"
#include "DataManager/QelXlsWorkbook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <complex>
#include <memory>

namespace {

// What a project is given, and what the viewer must show of it again.
struct ViewerPlan {
    QString processor;
    QString microphone;
    QStringList traces;
    // Recall slot (1 to 4) to the text chosen there after storing.
    QMap<int, QString> recalls;
    // Rows whose view button is clicked (row 0 starts shown).
    QList<int> toggledRows;
    int headroomRow = 0;
    int processorOffset = 0;
    int roomOffset = 0;
    QString smoothing;
    // 0 result, 1 room/processor, 2 phase, 3 impulse; -1 none.
    int maximised = -1;
    bool zoom = false;
    bool pan = false;
    bool link = false;
    float liveLevel = 0.0f;
    // Another view of the Result plot, when not empty.
    QString resultKind;
};

// The viewer as a user sees it.
struct ViewerLook {
    QStringList recallTexts;
    QStringList recallItems;
    QVector<bool> rowFlags;
    int headroomRow = 0;
    QVector<int> offsetsRow1;
    QString smoothing;
    QVector<bool> normal;
    bool zoom = false;
    bool pan = false;
    bool link = false;
    QStringList microphones;
    QVector<float> liveAmplitude;
    QString liveMicrophoneCell;
    QString liveResultCell;
    QString peakLabel;
    QString resultKind;

    bool operator==(const ViewerLook &o) const
    {
        return recallTexts == o.recallTexts && recallItems == o.recallItems && rowFlags == o.rowFlags
               && headroomRow == o.headroomRow && offsetsRow1 == o.offsetsRow1 && smoothing == o.smoothing
               && normal == o.normal && zoom == o.zoom && pan == o.pan && link == o.link
               && microphones == o.microphones && liveAmplitude == o.liveAmplitude
               && liveMicrophoneCell == o.liveMicrophoneCell && liveResultCell == o.liveResultCell
               && peakLabel == o.peakLabel && resultKind == o.resultKind;
    }
};

char *toString(const ViewerLook &look)
{
    QStringList flags;
    for (bool flag : look.rowFlags)
        flags << (flag ? QStringLiteral("1") : QStringLiteral("0"));
    QStringList normal;
    for (bool flag : look.normal)
        normal << (flag ? QStringLiteral("1") : QStringLiteral("0"));
    QStringList offsets;
    for (int offset : look.offsetsRow1)
        offsets << QString::number(offset);
    const QString text =
        QStringLiteral("recall [%1] of [%2], rows %3, headroom %4, offsets %5, smoothing %6, normal %7, "
                       "zoom %8 pan %9 link %10, mics [%11], live %12 values (first %13), cells %14/%15, peak %16, "
                       "result view %17")
            .arg(look.recallTexts.join(QLatin1Char(',')), look.recallItems.join(QLatin1Char(',')),
                 flags.join(QString()))
            .arg(look.headroomRow)
            .arg(offsets.join(QLatin1Char(',')), look.smoothing, normal.join(QString()))
            .arg(look.zoom)
            .arg(look.pan)
            .arg(look.link)
            .arg(look.microphones.join(QLatin1Char(',')))
            .arg(look.liveAmplitude.size())
            .arg(look.liveAmplitude.isEmpty() ? 0.0 : double(look.liveAmplitude.first()))
            .arg(look.liveMicrophoneCell, look.liveResultCell, look.peakLabel, look.resultKind);
    return qstrdup(qPrintable(text));
}

} // namespace

class TestMainWindowViewerProjects : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;
    std::unique_ptr<QTemporaryDir> saves;
    QStringList saveAnswers;

    QelHomePage *W() const { return f->window.get(); }
    QelMeasurementViewer *V() const { return W()->measurementViewer; }
    static QelProjectManager *manager() { return QelProjectManager::GetCurrentInstance(); }
    // The Project menu entry of an open project.
    static int numberOf(const QelProject *project)
    {
        for (int index = 0; index < manager()->GetNumberOfOpenedProjects(); ++index)
            if (manager()->GetProjectAt(index) == project)
                return index + 1;
        return 0;
    }
    static QelMeasurementViewerXMLParser *parser() { return QelMeasurementViewerXMLParser::GetInstance(); }

    template <typename T> T *child(const char *name) const
    {
        T *found = V()->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no viewer widget %s", name);
        return found;
    }
    QTableWidget *table() const { return child<QTableWidget>("tableWidgetStoreTrace"); }
    QComboBox *recall(int slot) const { return qobject_cast<QComboBox *>(table()->cellWidget(slot, 2)); }
    QPushButton *rowButton(int row, int column) const
    {
        return qobject_cast<QPushButton *>(table()->cellWidget(row, column));
    }
    QelCustomDoubleSpinBox *offsetBox(int row, int column) const
    {
        return table()->cellWidget(row, column)->findChild<QelCustomDoubleSpinBox *>();
    }
    QString cell(int row, int column) const
    {
        const QTableWidgetItem *item = table()->item(row, column);
        return item ? item->text() : QString();
    }
    static QStringList items(const QComboBox *box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }

    // A user's pick in a selector: focused, the entry reached with the keys.
    void pick(QComboBox *box, const QString &text)
    {
        box->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(box->window()));
        const int target = box->findText(text);
        QVERIFY2(target >= 0, qPrintable(text));
        box->setFocus();
        while (box->currentIndex() < target)
            QTest::keyClick(box, Qt::Key_Down);
        while (box->currentIndex() > target)
            QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(box->currentIndex(), target);
    }

    // A click on the box's indicator.
    static void clickBox(QCheckBox *box)
    {
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(7, box->height() / 2));
    }

    void settle() const { QVERIFY(SwitchSettled(W())); }

    void switchTo(int number)
    {
        QAction *const entries[5] = {f->ui()->actionProject_1, f->ui()->actionProject_2, f->ui()->actionProject_3,
                                     f->ui()->actionProject_4, f->ui()->actionProject_5};
        entries[number - 1]->trigger();
        settle();
        QCOMPARE(manager()->GetActiveProjectNumber(), number);
        f->project = W()->currentProject;
    }

    // Synthetic results of a prediction at the chosen microphone, shown as
    // the live trace.
    void predict(float level)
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
        // A prediction shows both halves of the live trace.
        V()->DisplayDefaultGraphs(true);
        V()->DisplayHeadRoomGraphs();
    }

    // The store button, the pop-up's name typed and saved; waits until the
    // store has ended.
    void store(const QString &name)
    {
        QTest::mouseClick(child<QPushButton>("storeTraceButton"), Qt::LeftButton);
        QelRename *popUp = QelRename::GetRenameInstance();
        QTRY_VERIFY(popUp->isVisible());
        auto *edit = popUp->findChild<QLineEdit *>(QStringLiteral("renameTextEdit"));
        QVERIFY(edit);
        edit->selectAll();
        QTest::keyClicks(edit, name);
        QTest::mouseClick(popUp->findChild<QPushButton *>(QStringLiteral("renameBtn")), Qt::LeftButton);
        QTRY_VERIFY(!V()->IsStoringTrace());
    }

    void typeOffset(int row, int column, int value)
    {
        V()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(V()));
        QelCustomDoubleSpinBox *box = offsetBox(row, column);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::number(value));
        QTest::keyClick(box, Qt::Key_Return);
    }

    void addMicrophone(const QString &name)
    {
        QelSystemObject *object = f->Microphone(name);
        f->project->microphoneNames << name;
        f->project->microphoneObjects.insert(name, object);
        W()->UpdateMicrophoneTable(name, true);
    }

    // The project shown, given its processor, microphone, traces and the
    // user's choices of the plan.
    void furnish(const ViewerPlan &plan)
    {
        f->project = W()->currentProject;
        // The project's working folder and viewer files, as its properties
        // form's confirmation makes them.
        W()->OnProjectPreferencesChanged(false);
        QVERIFY(!f->project->traceManagementXmlPath.isEmpty());
        W()->onInsertSignalProcessor(QelConst::PROCESSOR_CIRROX_816, plan.processor);
        addMicrophone(plan.microphone);
        QCOMPARE(child<QComboBox>("ifftMicrophoneCMB")->currentText(), plan.microphone);
        float level = 60.0f;
        for (const QString &name : plan.traces) {
            predict(level);
            level += 3.0f;
            store(name);
        }
        for (auto it = plan.recalls.cbegin(); it != plan.recalls.cend(); ++it)
            pick(recall(it.key()), it.value());
        for (int row : plan.toggledRows)
            QTest::mouseClick(rowButton(row, 0), Qt::LeftButton);
        QTest::mouseClick(rowButton(plan.headroomRow, 1), Qt::LeftButton);
        typeOffset(1, 6, plan.processorOffset);
        typeOffset(1, 7, plan.roomOffset);
        pick(child<QComboBox>("smoothing"), plan.smoothing);
        if (!plan.resultKind.isEmpty())
            pick(child<QComboBox>("comboBoxResult"), plan.resultKind);
        const char *const maximise[4] = {"pushButtonMax", "pushButtonMaxRoomProcessor", "pushButtonMaxPhase",
                                         "pushButtonMaxImpulse"};
        if (plan.maximised >= 0)
            QTest::mouseClick(child<QPushButton>(maximise[plan.maximised]), Qt::LeftButton);
        if (plan.zoom)
            clickBox(child<QCheckBox>("checkBoxDynamicZoom"));
        if (plan.pan)
            clickBox(child<QCheckBox>("checkBoxDynamicScroll"));
        if (plan.link)
            clickBox(child<QCheckBox>("checkBoxLinkScroll"));
        if (plan.liveLevel > 0.0f)
            predict(plan.liveLevel);
        // Nothing of it is a change the close command would ask about.
        f->project->isModified = false;
    }

    ViewerLook look() const
    {
        ViewerLook seen;
        for (int slot = 1; slot <= 4; ++slot)
            seen.recallTexts << recall(slot)->currentText();
        seen.recallItems = items(recall(1));
        for (int row = 0; row < 5; ++row)
            seen.rowFlags << rowButton(row, 0)->property("Visible").toBool();
        for (int row = 0; row < 5; ++row)
            if (rowButton(row, 1)->isChecked())
                seen.headroomRow = row;
        for (int column : {6, 7, 8})
            seen.offsetsRow1 << int(offsetBox(1, column)->value());
        seen.smoothing = child<QComboBox>("smoothing")->currentText();
        for (int plot = 0; plot < 4; ++plot)
            seen.normal << V()->IsPlotNormal(plot);
        seen.zoom = child<QCheckBox>("checkBoxDynamicZoom")->isChecked();
        seen.pan = child<QCheckBox>("checkBoxDynamicScroll")->isChecked();
        seen.link = child<QCheckBox>("checkBoxLinkScroll")->isChecked();
        seen.microphones = items(child<QComboBox>("ifftMicrophoneCMB"));
        seen.liveAmplitude = V()->GetFrequencyResponseTrace(0)->getResultAmplitude()->getYList();
        seen.liveMicrophoneCell = cell(0, 4);
        seen.liveResultCell = cell(0, 5);
        seen.peakLabel = child<QLabel>("labelPeakImpulse")->text();
        seen.resultKind = child<QComboBox>("comboBoxResult")->currentText();
        return seen;
    }

    // The defaults of a project that was never left.
    void verifyDefaults(const QString &microphone)
    {
        const ViewerLook seen = look();
        QCOMPARE(seen.recallTexts, QVector<QString>(4, QStringLiteral("Recall Trace")).toList());
        QCOMPARE(seen.recallItems, QStringList{QStringLiteral("Recall Trace")});
        QCOMPARE(seen.rowFlags, (QVector<bool>{true, false, false, false, false}));
        QCOMPARE(seen.headroomRow, 0);
        QCOMPARE(seen.offsetsRow1, (QVector<int>{0, 0, 0}));
        QCOMPARE(seen.smoothing, QStringLiteral("No Smoothing"));
        QCOMPARE(seen.normal, QVector<bool>(4, true));
        QVERIFY(!seen.zoom && !seen.pan && !seen.link);
        QCOMPARE(seen.microphones, microphone.isEmpty()
                                       ? QStringList{QStringLiteral("Select Microphone")}
                                       : (QStringList{QStringLiteral("Select Microphone"), microphone}));
        QVERIFY(seen.liveAmplitude.isEmpty());
        QVERIFY(seen.liveMicrophoneCell.isEmpty());
        QCOMPARE(seen.peakLabel, QStringLiteral("--"));
        QCOMPARE(child<QComboBox>("comboBoxResult")->currentIndex(), 0);
        QCOMPARE(child<QComboBox>("comboBoxPhase")->currentIndex(), 1);
        QCOMPARE(child<QComboBox>("comboBoxRoomProcessor")->currentIndex(), 2);
        QCOMPARE(child<QComboBox>("comboBoxImpulse")->currentIndex(), 8);
        QVERIFY(child<QCheckBox>("showRMSSpectrum")->isChecked());
        QVERIFY(child<QCheckBox>("showPeakSpectrum")->isChecked());
        QVERIFY(!child<QCheckBox>("showRMSSpectrumMax")->isChecked());
        QVERIFY(!child<QCheckBox>("showPeakSpectrumMax")->isChecked());
        QVERIFY(!child<QCheckBox>("compensateGain")->isChecked());
        QCOMPARE(child<QTableWidget>("loudspeakerGainTable")->rowCount(), 0);
        QVERIFY(QelCalculation::GetInstance()->resultAmplitude.isEmpty());
    }

    static ViewerPlan planA()
    {
        ViewerPlan plan;
        plan.processor = QStringLiteral("Amp A");
        plan.microphone = QStringLiteral("Mic A");
        plan.traces = QStringList{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3"),
                                  QStringLiteral("A4")};
        plan.recalls = {{1, QStringLiteral("A3")}, {3, QStringLiteral("Recall Trace")}};
        plan.toggledRows = {1, 2};
        plan.headroomRow = 2;
        plan.processorOffset = 4;
        plan.roomOffset = -2;
        plan.smoothing = QStringLiteral("1/3 Octave Smoothing");
        plan.maximised = 0;
        plan.zoom = true;
        plan.link = true;
        plan.liveLevel = 81.0f;
        return plan;
    }

    static ViewerPlan planB()
    {
        ViewerPlan plan;
        plan.processor = QStringLiteral("Amp B");
        plan.microphone = QStringLiteral("Mic B");
        plan.traces = QStringList{QStringLiteral("B1"), QStringLiteral("B2")};
        plan.recalls = {{1, QStringLiteral("B2")}, {2, QStringLiteral("B1")}};
        plan.toggledRows = {0, 2};
        plan.headroomRow = 1;
        plan.processorOffset = -3;
        plan.roomOffset = 5;
        plan.smoothing = QStringLiteral("1/6 Octave Smoothing");
        plan.maximised = 2;
        plan.pan = true;
        plan.liveLevel = 72.0f;
        plan.resultKind = QStringLiteral("Room + Processor Amplitude");
        return plan;
    }

    // The names in a project's working trace file, live trace included.
    static QVector<QString> traceFileNames(QelProject *project)
    {
        const QString kept = parser()->GetTraceManagementXmlPath();
        parser()->SetTraceManagementXmlPath(project->traceManagementXmlPath);
        const QVector<QString> names = parser()->GetStoredTraceList(true);
        parser()->SetTraceManagementXmlPath(kept);
        return names;
    }

    // The response plots: result, room/processor, phase, impulse, headroom.
    QList<QelPlot *> plots() const
    {
        return {V()->GetPlot(0), V()->GetPlot(1), V()->GetPlot(2), V()->GetPlot(3), child<QelPlot>("widgetHeadRoom")};
    }

    // Each plot's picture is the one an immediate redraw of its present
    // traces, axes and view makes: none left with the marker colour or with
    // traces that were replaced after it was drawn.
    void verifyPlotsCurrent(const QColor &marker)
    {
        for (QelPlot *plot : plots()) {
            const QImage shown = plot->plotPixmap.toImage();
            QVERIFY2(shown.pixelColor(0, 0) != marker, qPrintable(plot->objectName()));
            plot->DrawPlot(QPoint(), QString(), false, nullptr, 1.0f);
            QVERIFY2(shown == plot->plotPixmap.toImage(), qPrintable(plot->objectName()));
        }
    }

    ViewerLook seenA;
    ViewerLook seenB;
    QelProject *projectA = nullptr;
    QelProject *projectB = nullptr;

private slots:
    void initTestCase()
    {
        saves = std::make_unique<QTemporaryDir>();
        QVERIFY(saves->isValid());
        f.reset(new InventoryWindow);
        QVERIFY(V());
        // The viewer in a window of its own, as its detached page is.
        V()->resize(1300, 850);
        V()->show();
        QVERIFY(QTest::qWaitForWindowExposed(V()));
        QelFileDialog::SetHook([this](const QelFileDialogRequest &) {
            return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
        });
    }

    void cleanupTestCase()
    {
        QelFileDialog::SetHook({});
        f.reset();
        QelRename::DeleteRenameInstance();
    }

    // Project A is furnished; project B, new, shows the defaults and none of
    // A's traces, microphones or live result.
    void aNewProjectShowsTheDefaults()
    {
        projectA = W()->currentProject;
        furnish(planA());
        seenA = look();
        // What the plan asked for is what the viewer shows.
        QCOMPARE(seenA.recallTexts, (QStringList{QStringLiteral("A3"), QStringLiteral("A2"),
                                                 QStringLiteral("Recall Trace"), QStringLiteral("A4")}));
        QCOMPARE(seenA.rowFlags, (QVector<bool>{true, true, true, false, false}));
        QCOMPARE(seenA.headroomRow, 2);
        QCOMPARE(seenA.offsetsRow1, (QVector<int>{4, -2, 2}));
        QCOMPARE(seenA.normal, (QVector<bool>{false, true, true, true}));
        QVERIFY2(seenA.zoom && !seenA.pan && seenA.link, toString(seenA));
        QCOMPARE(seenA.liveAmplitude.size(), 512);
        QCOMPARE(seenA.liveMicrophoneCell, QStringLiteral("Mic A"));

        W()->CreateNewProject();
        projectB = W()->currentProject;
        QVERIFY(projectB != projectA);
        f->project = projectB;
        verifyDefaults(QString());
        // The project left keeps what it showed.
        QCOMPARE(QVector<QString>(projectA->mvSelectedTraces.cbegin(), projectA->mvSelectedTraces.cend()),
                 seenA.recallTexts.toVector());
        QCOMPARE(QVector<bool>(projectA->mvTracesVisibility.cbegin(), projectA->mvTracesVisibility.cend()),
                 seenA.rowFlags);
        QCOMPARE(projectA->GetVisibleHeadRoomRow(), 2);
        // A project never left holds nothing for the viewer.
        QVERIFY(projectB->mvSelectedTraces.empty());
        QVERIFY(projectB->mvTracesVisibility.empty());
        QCOMPARE(projectB->GetVisibleHeadRoomRow(), 0);
        // A's live trace went into its trace file with its stored traces.
        QCOMPARE(traceFileNames(projectA),
                 (QVector<QString>{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3"),
                                   QStringLiteral("A4"), QStringLiteral("Live Trace")}));
    }

    // Each of two projects gets its own viewer state back, again and again;
    // the microphone lists name only the project shown.
    void switchingBackAndForth()
    {
        furnish(planB());
        seenB = look();
        QCOMPARE(seenB.recallTexts, (QStringList{QStringLiteral("B2"), QStringLiteral("B1"),
                                                 QStringLiteral("Recall Trace"), QStringLiteral("Recall Trace")}));
        QCOMPARE(seenB.normal, (QVector<bool>{true, true, false, true}));
        QCOMPARE(seenB.resultKind, QStringLiteral("Room + Processor Amplitude"));
        QCOMPARE(seenB.microphones, (QStringList{QStringLiteral("Select Microphone"), QStringLiteral("Mic B")}));
        const int numberA = numberOf(projectA);
        const int numberB = numberOf(projectB);
        // The live trace read back is copied into the viewer's own.
        const QelFrequencyResponseTrace *ownLive = V()->GetFrequencyResponseTrace(0);
        const QelHeadRoomTrace *ownLiveHeadRoom = V()->GetHeadRoomTrace(0);
        for (int round = 0; round < 2; ++round) {
            switchTo(numberA);
            QCOMPARE(look(), seenA);
            QCOMPARE(child<QComboBox>("comboBoxSelectProcessor")->currentText(), QStringLiteral("Amp A"));
            QCOMPARE(QelCalculation::GetInstance()->resultAmplitude, seenA.liveAmplitude);
            QCOMPARE(V()->GetFrequencyResponseTrace(0), ownLive);
            QCOMPARE(V()->GetHeadRoomTrace(0), ownLiveHeadRoom);
            QCOMPARE(V()->GetHeadRoomTrace(0)->GetAvgSPL_A(), 81.0 + 21.0);
            if (round == 0)
                f->Screenshot(V(), QStringLiteral("viewer-project-a-back.png"));
            switchTo(numberB);
            QCOMPARE(look(), seenB);
            QCOMPARE(child<QComboBox>("comboBoxSelectProcessor")->currentText(), QStringLiteral("Amp B"));
        }
        // The rows show the traces of the recall choices.
        QCOMPARE(V()->GetFrequencyResponseTrace(1)->GetTraceName(), QStringLiteral("B2"));
        QCOMPARE(V()->GetFrequencyResponseTrace(2)->GetTraceName(), QStringLiteral("B1"));
        QVERIFY(V()->GetFrequencyResponseTrace(2)->GetVisible());
        QVERIFY(!V()->GetFrequencyResponseTrace(0)->GetVisible());
        QCOMPARE(V()->GetHeadRoomVisibleRow(), 1);
    }

    // Right at the end of a switch, before any event could redraw a plot,
    // every plot shows its final state: the one project's traces, never the
    // other's, and none is left undrawn.
    void aSwitchEndsWithEveryPlotDrawn()
    {
        const QColor marker(255, 0, 255);
        for (QelProject *project : {projectA, projectB, projectA, projectB}) {
            for (QelPlot *plot : plots()) {
                QVERIFY(!plot->plotPixmap.isNull());
                plot->plotPixmap.fill(marker);
            }
            W()->SwitchToNextProject(numberOf(project));
            QCOMPARE(W()->currentProject, project);
            verifyPlotsCurrent(marker);
            if (QTest::currentTestFailed())
                return;
            settle();
            f->project = project;
            QCOMPARE(look(), project == projectA ? seenA : seenB);
        }
    }

    // A project whose live result was cleared before it was left comes back
    // without one, and never with the live result of the project left.
    void aProjectWithoutLiveResultShowsNone()
    {
        switchTo(numberOf(projectB));
        V()->ClearLiveTrace();
        seenB = look();
        QVERIFY(seenB.liveAmplitude.isEmpty());
        switchTo(numberOf(projectA));
        QCOMPARE(look(), seenA);
        switchTo(numberOf(projectB));
        const ViewerLook back = look();
        QVERIFY(back.liveAmplitude.isEmpty());
        QVERIFY(back.liveMicrophoneCell.isEmpty());
        QCOMPARE(back.peakLabel, QStringLiteral("--"));
        QVERIFY(QelCalculation::GetInstance()->resultAmplitude.isEmpty());
        QCOMPARE(back, seenB);
    }

    // A third project, created and never left, keeps the defaults while the
    // other two keep theirs; closing one leaves the others' states intact.
    void threeProjectsAndClosingOne()
    {
        W()->CreateNewProject();
        QelProject *projectC = W()->currentProject;
        f->project = projectC;
        W()->OnProjectPreferencesChanged(false);
        addMicrophone(QStringLiteral("Mic C"));
        verifyDefaults(QStringLiteral("Mic C"));
        QCOMPARE(manager()->GetNumberOfOpenedProjects(), 3);
        switchTo(numberOf(projectA));
        QCOMPARE(look(), seenA);
        switchTo(numberOf(projectC));
        verifyDefaults(QStringLiteral("Mic C"));

        // B is closed while shown; the first project of the list follows
        // with its own state.
        switchTo(numberOf(projectB));
        const QString traceFileB = projectB->traceManagementXmlPath;
        QVERIFY(QFileInfo::exists(traceFileB));
        f->ui()->actionClose_Project->trigger();
        QApplication::processEvents();
        QCOMPARE(manager()->GetNumberOfOpenedProjects(), 2);
        QVERIFY(!QFileInfo::exists(traceFileB));
        QCOMPARE(W()->currentProject, projectA);
        f->project = projectA;
        QCOMPARE(look(), seenA);
        switchTo(numberOf(projectC));
        verifyDefaults(QStringLiteral("Mic C"));
        switchTo(numberOf(projectA));
        QCOMPARE(look(), seenA);
    }

    // A saved and opened again: the opened project lists A's stored traces
    // and holds A's trace file, with its maximised plot and switches. A's own
    // file, open already, shows A; a copy of it opens as a project of its own.
    void savingAndReopening()
    {
        QCOMPARE(W()->currentProject, projectA);
        const QString path = saves->filePath(QStringLiteral("a.keld"));
        saveAnswers << path;
        QVERIFY(W()->onActionSaveProjectTriggered());
        QVERIFY(QFileInfo::exists(path));
        const QVector<QString> savedNames = traceFileNames(projectA);

        const int open = manager()->GetNumberOfOpenedProjects();
        saveAnswers << path;
        W()->onActionOpenProjectTriggered();
        settle();
        QCOMPARE(W()->currentProject, projectA);
        QCOMPARE(manager()->GetNumberOfOpenedProjects(), open);
        const QString copy = saves->filePath(QStringLiteral("a copy.keld"));
        QVERIFY(QFile::copy(path, copy));
        saveAnswers << copy;
        W()->onActionOpenProjectTriggered();
        settle();
        QelProject *opened = W()->currentProject;
        QVERIFY(opened != projectA);
        f->project = opened;
        QVERIFY(QFileInfo::exists(opened->traceManagementXmlPath));
        QVERIFY(opened->traceManagementXmlPath != projectA->traceManagementXmlPath);
        QCOMPARE(traceFileNames(opened), savedNames);
        const ViewerLook seen = look();
        QCOMPARE(seen.recallItems, (QStringList{QStringLiteral("Recall Trace"), QStringLiteral("A1"),
                                                QStringLiteral("A2"), QStringLiteral("A3"), QStringLiteral("A4")}));
        QCOMPARE(seen.normal, seenA.normal);
        QCOMPARE(seen.microphones, seenA.microphones);
        // The switches and smoothing it was saved with, shown.
        QCOMPARE(seen.smoothing, seenA.smoothing);
        QVERIFY(seen.zoom && !seen.pan && seen.link);
        const QelMeasurementViewerSettings *settings = opened->GetMeasurementViewerSettings();
        QVERIFY(settings->getZoom() && !settings->getPan() && settings->getLinkAll());
        QCOMPARE(settings->getfreqResponseObj()->getSmoothing(), seenA.smoothing);

        // Both keep their own states from here on.
        const ViewerLook seenOpened = look();
        switchTo(numberOf(projectA));
        QCOMPARE(look(), seenA);
        switchTo(numberOf(opened));
        QCOMPARE(look(), seenOpened);
        f->Screenshot(V(), QStringLiteral("viewer-after-reopen.png"));
    }

    // File > Export > "Microphone Data" writes the live trace and the traces
    // the viewer's recall slots show: A3 in slot 1 and A2 in slot 2 (their
    // rows shown) get their "Memory" columns, the slot with nothing chosen
    // none.
    void theMicrophoneWorkbookHoldsTheRecalledTraces()
    {
        switchTo(numberOf(projectA));
        QCOMPARE(look(), seenA);
        const QString path = saves->filePath(QStringLiteral("mics.xls"));
        saveAnswers << path;
        f->shown.clear();
        QAction *command = f->ui()->actionMic_Data_to_Excel;
        command->setEnabled(true);
        command->trigger();
        QVERIFY(saveAnswers.isEmpty());
        QCOMPARE(f->shown.size(), 1);
        QCOMPARE(f->shown[0].text, QStringLiteral("Mic Data exported Successfully"));
        QelXlsWorkbook book;
        QVERIFY(book.Load(path).ok);
        const QelXlsSheet *sheet = book.Sheet(0);
        QCOMPARE(sheet->Name(), QStringLiteral("Frequency Response"));
        // The result magnitude of each group, in its first value row: the
        // live group from column 2, "Memory 1" to "Memory 4" seven columns
        // apart.
        const auto resultOf = [sheet](int group) { return sheet->FindCell(4, 2 + 7 * group + 4); };
        for (int group : {0, 1, 2}) {
            const QelXlsCell *cell = resultOf(group);
            QVERIFY2(cell && cell->kind == QelXlsCell::Double, qPrintable(QString::number(group)));
        }
        QVERIFY(!resultOf(3));
        QCOMPARE(look(), seenA);
    }

    // The inventory's refill lists a project's processors and microphones
    // again without taking the live result the project brought back; a
    // processor the user adds or deletes joins or leaves the viewer's
    // processor choice and takes the live result along.
    void theRefillKeepsTheLiveResultAUsersChangeDoesNot()
    {
        switchTo(numberOf(projectA));
        QCOMPARE(look(), seenA);
        QCOMPARE(seenA.liveAmplitude.size(), 512);
        // The refill as a switch, an open or a close runs it, here after the
        // live result is back.
        W()->ClearInventory();
        W()->LoadInventory();
        QCOMPARE(look().liveAmplitude, seenA.liveAmplitude);
        QCOMPARE(cell(0, 4), QStringLiteral("Mic A"));
        QCOMPARE(QelCalculation::GetInstance()->resultAmplitude, seenA.liveAmplitude);
        QComboBox *processors = child<QComboBox>("comboBoxSelectProcessor");
        QVERIFY(processors->findText(QStringLiteral("Amp A")) > 0);

        W()->onInsertSignalProcessor(QelConst::PROCESSOR_CIRROX_816, QStringLiteral("Amp A2"));
        QVERIFY(processors->findText(QStringLiteral("Amp A2")) > 0);
        QVERIFY(look().liveAmplitude.isEmpty());
        QVERIFY(cell(0, 4).isEmpty());
        QVERIFY(QelCalculation::GetInstance()->resultAmplitude.isEmpty());

        predict(84.0f);
        QCOMPARE(look().liveAmplitude.size(), 512);
        W()->DeleteSignalProcessor(QStringLiteral("Amp A2"));
        QCOMPARE(processors->findText(QStringLiteral("Amp A2")), -1);
        QVERIFY(processors->findText(QStringLiteral("Amp A")) > 0);
        QVERIFY(look().liveAmplitude.isEmpty());
        QVERIFY(QelCalculation::GetInstance()->resultAmplitude.isEmpty());
        f->project->isModified = false;
    }

    // Tools > "Trace Management...": A1 ticked and deleted, A2 renamed to
    // "Front", OK. The viewer's recall lists follow; the slot that showed
    // A2 shows "Front", the project's trace file holds the new names.
    void traceManagementReachesTheViewer()
    {
        switchTo(numberOf(projectA));
        QCOMPARE(recall(2)->currentText(), QStringLiteral("A2"));
        f->ui()->action_Trace_Management->trigger();
        QelTraceManagement *manager = W()->traceManagementWindow;
        QVERIFY(manager);
        QTRY_VERIFY(manager->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(manager));
        auto *traces = manager->findChild<QTableWidget *>(QStringLiteral("TraceTable"));
        QCOMPARE(traces->rowCount(), 4);
        QCOMPARE(traces->item(0, 1)->text(), QStringLiteral("A1"));
        // A1's box ticked, then Delete.
        QStyleOptionViewItem option;
        option.initFrom(traces->viewport());
        option.rect = traces->visualItemRect(traces->item(0, 0));
        option.features = QStyleOptionViewItem::HasCheckIndicator;
        const QRect box = traces->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, traces);
        QTest::mouseClick(traces->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
        QCOMPARE(traces->item(0, 0)->checkState(), Qt::Checked);
        QTest::mouseClick(manager->findChild<QPushButton *>(QStringLiteral("deleteButton")), Qt::LeftButton);
        QCOMPARE(traces->rowCount(), 3);
        QCOMPARE(traces->item(0, 1)->text(), QStringLiteral("A2"));
        // A2's name edited.
        const QRect cell = traces->visualItemRect(traces->item(0, 1));
        QTest::mouseClick(traces->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QTest::mouseDClick(traces->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        auto *editor = traces->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor && editor->isVisible());
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, QStringLiteral("Front"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(traces->viewport()->findChildren<QLineEdit *>().isEmpty());
        QTest::mouseClick(manager->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
        QCOMPARE(W()->traceManagementWindow, nullptr);

        for (int slot = 1; slot <= 4; ++slot) {
            QCOMPARE(recall(slot)->findText(QStringLiteral("A1")), -1);
            QCOMPARE(recall(slot)->findText(QStringLiteral("A2")), -1);
            QVERIFY(recall(slot)->findText(QStringLiteral("Front")) > 0);
        }
        QCOMPARE(recall(1)->currentText(), QStringLiteral("A3"));
        QCOMPARE(recall(2)->currentText(), QStringLiteral("Front"));
        QVector<QString> stored = traceFileNames(projectA);
        stored.removeAll(QStringLiteral("Live Trace"));
        QCOMPARE(stored, (QVector<QString>{QStringLiteral("Front"), QStringLiteral("A3"), QStringLiteral("A4")}));
        f->project->isModified = false;
    }
};

QTEST_MAIN(TestMainWindowViewerProjects)
#include "tst_main_window_viewer_projects.moc"
