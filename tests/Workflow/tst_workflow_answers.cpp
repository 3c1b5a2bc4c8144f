// Every command answers, once: in the started program with the default
// install of loudspeaker data, File > Export > Loudspeaker System Report
// picked from the menus with no system selected says what to select (the
// entry is disabled until one is), and with one selected opens the report;
// a size the side bar's primitive fields or the object's window cannot take,
// typed and committed with Return, is refused with one box, the box a
// window of its own that takes the focus from the field while it is up.
#include "tests/Panels/PanelWindowDriving.h"
#include "tests/Workflow/WorkflowWindow.h"

#include "Application/QelConstants.h"
#include "DataManager/Window/QelLoudspeakerSystemReport.h"
#include "MainWindow/QelMessageBox.h"
#include "ui_QelHomePage.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

class TestWorkflowAnswers : public QObject
{
    Q_OBJECT

    WorkflowWindow w;

    // File > Export > Loudspeaker System Report, clicked in the menus.
    void PickReportEntry()
    {
        QMenuBar *bar = w.window->menuBar();
        QMenu *file = w.ui()->menuFile;
        QMenu *exports = w.ui()->menu_Export;
        QAction *entry = w.ui()->actionLoudSpeaker_Report;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
        QTRY_VERIFY(file->isVisible());
        // The pointer on Export opens its submenu (a click where it is open
        // already would close it).
        const QPoint at = file->actionGeometry(exports->menuAction()).center();
        QTest::mouseMove(file, at);
        if (!QTest::qWaitFor([exports] { return exports->isVisible(); }, 1500))
            QTest::mouseClick(file, Qt::LeftButton, {}, at);
        QTRY_VERIFY(exports->isVisible());
        QTest::mouseClick(exports, Qt::LeftButton, {}, exports->actionGeometry(entry).center());
        QTRY_VERIFY(!exports->isVisible() && !file->isVisible());
        QApplication::processEvents();
    }

    // Each box recorded, then shown as a window of its own that takes the
    // focus, its OK clicked.
    void ShowBoxesAsWindows()
    {
        QelMessageBox::SetHook([this](const QelShownMessage &message) {
            w.shown << message;
            QMessageBox box(QMessageBox::Warning, message.title, message.text, QMessageBox::Ok, w.window.get());
            QTimer::singleShot(0, &box, [&box] {
                if (!QTest::qWaitForWindowActive(&box))
                    qWarning("the box did not take the focus");
                QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
            });
            box.exec();
            return QMessageBox::Ok;
        });
    }

    void AnswerBoxesAtOnce()
    {
        QelMessageBox::SetHook([this](const QelShownMessage &message) {
            w.shown << message;
            return message.kind == QEL_MESSAGE_QUESTION ? w.questionAnswer : QMessageBox::Ok;
        });
    }

private slots:
    void initTestCase()
    {
        const QString installed = WorkflowWindow::InstallDefaultLoudspeakerData();
        QVERIFY2(installed.isEmpty(), qPrintable(installed));
        QVERIFY(w.Start());
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    }

    void cleanup() { AnswerBoxesAtOnce(); }

    void reportWithNothingSelectedSaysWhatToSelect()
    {
        QelHomePage *window = w.window.get();
        const QString name = PanelWindowDriving::InsertDefault(window, QelConst::INSERT_PAGE_FLOWN);
        QVERIFY(!name.isEmpty());
        // Nothing picked: the entry is disabled, and picked it says why.
        QTest::keyClick(window, Qt::Key_Escape);
        QApplication::processEvents();
        QVERIFY(!w.ui()->actionLoudSpeaker_Report->isEnabled());
        QelLoudspeakerSystemReport *report = window->systemReport;
        QVERIFY(report && !report->isVisible());
        w.TakeShown();
        PickReportEntry();
        QTRY_VERIFY(!w.shown.isEmpty());
        QCOMPARE(w.TakeShown(), QStringList{QStringLiteral(
                                        "KELD 3D: Select one loudspeaker system in the inventory, other than a KOL "
                                        "loudspeaker system, to see its Loudspeaker System Report.")});
        QVERIFY(!report->isVisible());
        // The system picked: the entry opens its report, and says nothing.
        QVERIFY(WorkflowWindow::ClickRow(w.ui()->LoudSpeakerTable, name));
        QVERIFY(w.ui()->actionLoudSpeaker_Report->isEnabled());
        PickReportEntry();
        QTRY_VERIFY(report->isVisible());
        QCOMPARE(w.TakeShown(), QStringList());
        report->close();
    }

    void refusedSizeShowsOneBox_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        const QString range = QStringLiteral("WARNING: Entered value %1 is out of range. Valid range is between 0.1 and 1e+07");
        for (const char *field : {"WidthSpinBox", "depthSpinBox", "heightSpinBox"}) {
            QTest::addRow("%s below the least", field) << field << "0.01" << range.arg(QStringLiteral("0.01"));
            QTest::addRow("%s past the most", field) << field << "20000000" << range.arg(QStringLiteral("2e+07"));
        }
    }
    // The side bar's cuboid, one of its sizes typed out of range and
    // committed with Return: one box, and the field keeps its value.
    void refusedSizeShowsOneBox()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QVERIFY(w.ShowCentralTab(QStringLiteral("Model View")));
        QTest::keyClick(w.window.get(), Qt::Key_Escape);
        QVERIFY(w.Click("cuboidPrimitiveBtn"));
        auto *box = qobject_cast<QAbstractSpinBox *>(w.Shown(qPrintable(field)));
        QVERIFY(box && box->isVisible());
        const QString before = box->text();
        w.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
        w.TakeShown();
        ShowBoxesAsWindows();
        QVERIFY(w.Type(qPrintable(field), typed));
        QApplication::processEvents();
        QCOMPARE(w.TakeShown(), QStringList{text});
        QCOMPARE(box->text(), before);
        // Leaving the field afterwards refuses nothing more.
        box->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
        QCOMPARE(w.TakeShown(), QStringList());
    }
};

KELD_WORKFLOW_TEST_MAIN(TestWorkflowAnswers)
#include "tst_workflow_answers.moc"
