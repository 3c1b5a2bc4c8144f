// What a new user meets in the first minutes, through the real main window
// started as the program starts it: File > New Project and OK leaves a
// project that closes without asking to save; a microphone inserted from its
// window shows its settings on the Object Settings page; the single page of
// the Insert Loudspeaker window opens on the product line's default model in
// one new project after another; message boxes open over the window that
// asks; the licence window closes with Escape; the side bar's zoom-extents
// button fits the view; and the microphone-data workbook of a long impulse
// says that its sheet was cut and where the whole response can be had.
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/Workflow/WorkflowWindow.h"

#include "Application/QelConstants.h"
#include "Application/QelInstallation.h"
#include "Application/QelUISettings.h"
#include "Dialogs/QelLicenseAgreement.h"
#include "Dialogs/QelMicrophoneInsert.h"
#include "Insert/QelFlownLSInsert.h"
#include "Insert/QelSinglePageSupport.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelCustomComboBox.h"
#include "Panels/QelMicrophoneObjectSettings.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelSpeakerDataGenerator.h"
#include "Viewer/QelFrequencyResponse.h"
#include "Viewer/QelFrequencyResponseTrace.h"
#include "Viewer/QelMeasurementViewerSettings.h"
#include "Viewer/QelTraceItem.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>

#include <vtkCamera.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkRenderer.h>

#include <cmath>

class TestWorkflowNewUser : public QObject
{
    Q_OBJECT

    WorkflowWindow w;
    // The single page's model list at its last opening.
    QStringList listed;
    QelProject *P() const { return w.Project(); }

    // File > New Project, its properties accepted as they come.
    bool NewProject()
    {
        const int before = QelProjectManager::GetCurrentInstance()->GetNumberOfOpenedProjects();
        if (!w.Trigger("actionNew_Project"))
            return false;
        QelProjectProperties *form = w.window->projectProperties;
        if (!form || !QTest::qWaitForWindowExposed(form))
            return false;
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("okBtn")), Qt::LeftButton);
        QApplication::processEvents();
        return !form->isVisible() && QelProjectManager::GetCurrentInstance()->GetNumberOfOpenedProjects() == before + 1;
    }

    // The model the single page of Insert > Loudspeaker System opens on; the
    // page's system is inserted with OK, or the window closed.
    QString SinglePageModel(bool insert)
    {
        QelFlownLSInsert *window = w.window->loudspeakerInsert;
        if (!w.Open("actionLoudspeaker_System", window))
            return QStringLiteral("(no insert window)");
        auto *pages = WorkflowWindow::In<QComboBox>(window, "pageSwitch");
        if (!WorkflowWindow::Pick(pages, QelConst::INSERT_PAGE_INDIVIDUAL))
            return QStringLiteral("(no single page)");
        QApplication::processEvents();
        const QComboBox *combo =
            QelSinglePageSupport::RowModelCombo(WorkflowWindow::In<QTableWidget>(window, "systemElements_tableWidget"));
        const QString model = combo ? combo->currentText() : QStringLiteral("(no model list)");
        listed.clear();
        for (int i = 0; combo && i < combo->count(); ++i)
            listed << combo->itemText(i);
        if (insert) {
            if (!WorkflowWindow::ClickIn(w.window->loudspeakerInsert, "okBtn"))
                return QStringLiteral("(no OK)");
        } else {
            w.window->loudspeakerInsert->close();
        }
        QApplication::processEvents();
        return model;
    }

    // Insert > Microphone, placed 1.2 m up with the window's Insert; true
    // once the window closed without a box and the table lists one more.
    bool InsertMicrophone()
    {
        const int before = w.ui()->microPhonesTableWidget->rowCount();
        QelMicrophoneInsert *insert = w.window->MicrophoneInsertWindow();
        if (!w.Open("actionMicrophone", insert)
            || !WorkflowWindow::TypeInto(WorkflowWindow::In(insert, "zValue"), QStringLiteral("1.2"))
            || !WorkflowWindow::ClickIn(insert, "insertButton"))
            return false;
        return QTest::qWaitFor([insert] { return !insert->isVisible(); }, 5000) && w.shown.isEmpty()
               && w.ui()->microPhonesTableWidget->rowCount() == before + 1;
    }

    // Message boxes recorded and answered again, as the run's own hook does.
    void RecordBoxes()
    {
        QelMessageBox::SetHook([this](const QelShownMessage &message) {
            w.shown << message;
            return message.kind == QEL_MESSAGE_QUESTION ? w.questionAnswer : QMessageBox::Ok;
        });
    }

private slots:
    void initTestCase()
    {
        // The default install of loudspeaker data into this fresh home, as
        // scripts/run makes it, before the program starts and reads it.
        QelSpeakerDataGenerator generator(QelProductDefinition::BuiltIn(), QelInstallation::FilePassword());
        QelSpeakerDataGenerator::Report report;
        QString error;
        QVERIFY2(generator.Install(QelUISettings::GetInstance()->getAppSpeakerDataDir(),
                                   QelSpeakerDataGenerator::Directivity::Defaults, false, &report, &error),
                 qPrintable(error));
        QVERIFY(w.Start());
    }
    void cleanup() { RecordBoxes(); }

    void init()
    {
        w.TakeShown();
        w.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    }

    // What the program adds to a new project by itself (its processor) does
    // not make it modified: closing it asks nothing.
    void newProjectIsNotModified()
    {
        QVERIFY(NewProject());
        QelProject *made = P();
        QCOMPARE(InventoryWindow::Names(w.ui()->SignalProcessorTable),
                 QStringList{QelConst::PROCESSOR_CIRROX_816 + QStringLiteral(" 1")});
        QVERIFY(!made->isModified);
        const int open = QelProjectManager::GetCurrentInstance()->GetNumberOfOpenedProjects();
        QVERIFY(w.Trigger("actionClose_Project"));
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
        QCOMPARE(QelProjectManager::GetCurrentInstance()->GetNumberOfOpenedProjects(), open - 1);
        // A change the user makes still counts.
        QVERIFY(NewProject());
        QVERIFY(!P()->isModified);
        QVERIFY(w.Click("cuboidPrimitiveBtn"));
        QVERIFY(w.Click("applyPrimitive"));
        QVERIFY(P()->isModified);
    }

    // As after inserting a system, the Object Settings page shows the new
    // microphone.
    void insertedMicrophoneShowsItsSettings()
    {
        QVERIFY(InsertMicrophone());
        const QStringList microphones = InventoryWindow::Names(w.ui()->microPhonesTableWidget);
        QCOMPARE(microphones.size(), 1);
        QelMicrophoneObjectSettings *panel = w.window->microphoneSettings;
        QVERIFY(panel);
        QTRY_VERIFY(panel->isVisible());
        QVERIFY(w.window->objectSettingsPage->isVisible());
        auto *name = panel->findChild<QLineEdit *>(QStringLiteral("microphoneLbl"));
        QVERIFY(name);
        QCOMPARE(name->text(), microphones.first());
    }

    // The single page opens on the product line's default model, and in the
    // next new project on the same one.
    void singlePageDefaultModelIsStable()
    {
        const QString defaultModel =
            QelProductDefinition::BuiltIn().ModelsWithRole(QStringLiteral("individualDefaultModel")).value(0);
        QVERIFY(!defaultModel.isEmpty());
        QVERIFY(NewProject());
        QCOMPARE(SinglePageModel(true), defaultModel);
        QVERIFY(NewProject());
        QCOMPARE(SinglePageModel(true), defaultModel);
        // The installed data changes between two projects, as an update that
        // removes a model changes it: the list is shorter above the default.
        const int at = listed.indexOf(defaultModel);
        QVERIFY(at > 0);
        const QelProductModel *removed = QelProductDefinition::BuiltIn().Model(listed.first());
        QVERIFY(removed && !removed->FilePrefix().isEmpty());
        QDir data(QelUISettings::GetInstance()->getAppSpeakerDataDir());
        int files = 0;
        for (const QString &file : data.entryList({removed->FilePrefix() + QStringLiteral(".*")}, QDir::Files))
            files += data.remove(file) ? 1 : 0;
        QVERIFY(files > 0);
        QVERIFY(NewProject());
        QCOMPARE(SinglePageModel(false), defaultModel);
        QVERIFY(!listed.contains(removed->name));
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    }

    // A box opens over the window that asks: the hook is told which, and a
    // real box stands centred over it.
    void messageBoxesOpenOverTheAskingWindow()
    {
        // Help > Release Notes off the network answers with a box.
        QVERIFY(w.Trigger("actionRelease_notes"));
        QCOMPARE(w.shown.size(), 1);
        QCOMPARE(w.shown.first().over, static_cast<QWidget *>(w.window.get()));
        w.TakeShown();

        // The same with no hook: the box itself, found while it is up.
        QelMessageBox::SetHook({});
        QRect boxFrame;
        bool seen = false;
        QTimer::singleShot(300, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                seen = true;
                boxFrame = box->frameGeometry();
                box->done(QMessageBox::Ok);
            }
        });
        w.Trigger("actionRelease_notes");
        RecordBoxes();
        QVERIFY(seen);
        const QRect over = w.window->frameGeometry();
        QVERIFY2((boxFrame.center() - over.center()).manhattanLength() < 40,
                 qPrintable(QStringLiteral("box at %1,%2 %3x%4, window centre %5,%6")
                                .arg(boxFrame.x())
                                .arg(boxFrame.y())
                                .arg(boxFrame.width())
                                .arg(boxFrame.height())
                                .arg(over.center().x())
                                .arg(over.center().y())));
    }

    // Help > End User License Agreement: a modal window without buttons of
    // its own, closed with Escape.
    void licenceWindowClosesWithEscape()
    {
        QVERIFY(w.Trigger("actionEULA"));
        QelLicenseAgreement *licence = w.window->licenceAgreement;
        QVERIFY(licence);
        QVERIFY(QTest::qWaitForWindowExposed(licence));
        licence->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(licence));
        QVERIFY(licence->windowFlags() & Qt::WindowCloseButtonHint);
        QTest::keyClick(licence, Qt::Key_Escape);
        QTRY_VERIFY(!licence->isVisible());
        // It opens again.
        QVERIFY(w.Trigger("actionEULA"));
        QVERIFY(QTest::qWaitForWindowExposed(licence));
        licence->close();
        QTRY_VERIFY(!licence->isVisible());
    }

    // The side bar's zoom-extents button brings a stage the camera was
    // moved away from back into view.
    void zoomExtentsButtonFitsTheView()
    {
        QVERIFY(w.Click("cuboidPrimitiveBtn"));
        QVERIFY(w.Click("applyPrimitive"));
        QVERIFY(w.ShowCentralTab(QStringLiteral("Model View")));
        QelModelSpaceView *view = InventoryWindow::Canvases()->GetCanvas(QEL_CANVAS_POSITION_FIRST);
        QVERIFY(view && view->isVisible());
        vtkCamera *camera = view->GetCurrentRenderer()->GetActiveCamera();
        camera->SetFocalPoint(40.0, -25.0, 0.0);
        camera->SetPosition(40.0, -25.0, 90.0);
        camera->SetParallelScale(200.0);
        view->renderWindow()->Render();
        double focus[3];
        camera->GetFocalPoint(focus);
        QVERIFY(w.Click("zoomToExtentBtn"));
        camera = view->GetCurrentRenderer()->GetActiveCamera();
        double fitted[3];
        camera->GetFocalPoint(fitted);
        QVERIFY2(std::hypot(fitted[0] - focus[0], fitted[1] - focus[1]) > 1.0,
                 "the button left the camera where it was");
        QVERIFY(camera->GetParallelScale() < 200.0);
    }

    // A live impulse longer than a sheet holds: the workbook is written
    // around its largest value, and the box says that the sheet was cut and
    // where the whole response can be had.
    void micDataWorkbookSaysItsImpulseSheetWasCut()
    {
        QVERIFY(InsertMicrophone());
        QelFrequencyResponse *response = P()->GetMeasurementViewerSettings()->getfreqResponseObj();
        // The live trace as a prediction at the microphone leaves it, with a
        // long impulse.
        QelFrequencyResponse::TraceRows rows = response->getSharedFreqResponseTraceList();
        if (!rows.value(0))
            rows.insert(0, QSharedPointer<QelFrequencyResponseTrace>::create());
        response->setFreqResponseTraceList(rows);
        QelFrequencyResponseTrace *live = rows.value(0).data();
        const int samples = 100000;
        QVector<float> times(samples), amplitudes(samples, 0.0f);
        for (int i = 0; i < samples; ++i)
            times[i] = float(i) / 48000.0f;
        amplitudes[50000] = 1.0f;
        live->getIFFT()->setXList(times);
        live->getIFFT()->setYList(amplitudes);
        QTemporaryDir folder;
        const QString book = folder.filePath(QStringLiteral("mic data.xls"));
        w.nextFile = book;
        QVERIFY(w.Trigger("actionMic_Data_to_Excel"));
        QCOMPARE(w.shown.size(), 1);
        QCOMPARE(w.shown.first().kind, QEL_MESSAGE_WARNING);
        const QString cut = QStringLiteral("The \"IFFT\" sheet of %1 holds 65532 of the live impulse response's "
                                           "100000 samples, around its largest value: a workbook sheet holds at "
                                           "most 65,536 rows. The whole response can be exported as a plot with "
                                           "File > Export > Measurement View Screenshot.")
                                .arg(book);
        QVERIFY2(w.shown.first().text.endsWith(cut), qPrintable(w.shown.first().text));
        QVERIFY(QFileInfo(book).size() > 0);
    }
};

KELD_WORKFLOW_TEST_MAIN(TestWorkflowNewUser)
#include "tst_workflow_new_user.moc"
