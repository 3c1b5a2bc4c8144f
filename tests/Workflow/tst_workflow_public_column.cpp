// A design with a column array made in the development workspace and opened
// again in the public one, through the real main window: a row the
// Loudspeaker System table shows, clicked, selects its own system or the
// command on it is refused with a word; Delete never removes another system.
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/Workflow/WorkflowWindow.h"

#include "Application/QelConstants.h"
#include "Application/QelUISettings.h"
#include "Dialogs/QelProjectProperties.h"
#include "Insert/QelFlownLSInsert.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "tests/MainWindow/SwitchSettled.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QFileInfo>
#include <QTemporaryDir>

class TestWorkflowPublicColumn : public QObject
{
    Q_OBJECT

    WorkflowWindow w;
    QTemporaryDir files;
    QelProject *P() const { return w.Project(); }

    // Insert > Loudspeaker System, the page picked, its name typed, OK with
    // the page's defaults: true once the table lists it.
    bool InsertSystem(const QString &page, const QString &name)
    {
        QelFlownLSInsert *insert = w.window->loudspeakerInsert;
        if (!w.Open("actionLoudspeaker_System", insert))
            return false;
        if (!WorkflowWindow::Pick(WorkflowWindow::In<QComboBox>(insert, "pageSwitch"), page)
            || !QTest::qWaitFor([insert, page] { return insert->CurrentPageTitle() == page; }, 2000))
            return false;
        if (!WorkflowWindow::TypeInto(WorkflowWindow::In(insert, "insertObjectName"), name)
            || !WorkflowWindow::ClickIn(insert, "okBtn"))
            return false;
        return QTest::qWaitFor([insert] { return !insert->isVisible(); }, 10000)
               && InventoryWindow::RowOf(w.ui()->LoudSpeakerTable, name) >= 0;
    }

    // Every row of the table that a user can click (shown), clicked alone:
    // it selects its own system and nothing else. Empty, else what differs.
    QString ShownRowsSelectTheirOwn(QTableWidget *table)
    {
        QStringList wrong;
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->isRowHidden(row) || !table->item(row, 0))
                continue;
            const QString name = table->item(row, 0)->text();
            if (!WorkflowWindow::ClickRow(table, name)) {
                wrong << name + QStringLiteral(": not clickable");
                continue;
            }
            QStringList selected;
            for (QelObject *object : P()->GetSelectedObjects())
                selected << object->GetName();
            if (selected != QStringList{name})
                wrong << name + QStringLiteral(" selects ") + selected.join(QLatin1Char(','));
        }
        return wrong.join(QLatin1Char('\n'));
    }

    // The saved file's systems, by their names in loudspeaker.xml.
    static bool FileNames(const QString &path, const QString &name)
    {
        QuaZip zip(path);
        if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(QStringLiteral("loudspeaker.xml")))
            return false;
        QuaZipFile file(&zip);
        return file.open(QIODevice::ReadOnly)
               && QString::fromUtf8(file.readAll()).contains(QStringLiteral("<Name>%1</Name>").arg(name));
    }

    // A design with a flown array and a column, made and saved in the
    // development workspace: its file.
    QString DevelopmentDesign(const QString &file)
    {
        QelUISettings::GetInstance()->setApplicationMode(QStringLiteral("DEVELOPMENT"));
        if (!w.Trigger("actionNew_Project"))
            return QString();
        if (QelProjectProperties *form = w.window->projectProperties) {
            if (!QTest::qWaitForWindowExposed(form))
                return QString();
            QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("okBtn")), Qt::LeftButton);
        }
        if (!w.Trigger("actionModeDevelopment") || P()->projectSettings->applicationMode != 0)
            return QString();
        if (!InsertSystem(QelConst::INSERT_PAGE_FLOWN, QStringLiteral("Main"))
            || !InsertSystem(QelConst::INSERT_PAGE_KOL, QStringLiteral("Column")))
            return QString();
        const QString path = files.filePath(file);
        w.nextFile = path;
        if (!w.Trigger("actionSave_Project") || !FileNames(path, QStringLiteral("Column")))
            return QString();
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(files.isValid());
        const QString installed = WorkflowWindow::InstallDefaultLoudspeakerData();
        QVERIFY2(installed.isEmpty(), qPrintable(installed));
        QelUISettings::GetInstance()->setApplicationMode(QStringLiteral("DEVELOPMENT"));
        QVERIFY(w.Start());
        w.TakeShown();
    }

    void cleanup()
    {
        w.questionAnswer = QMessageBox::No;
        for (int left = 8; left > 0 && QelProjectManager::GetCurrentInstance()->GetNumberOfOpenedProjects() > 1; --left)
            w.Trigger("actionClose_Project");
        w.questionAnswer = QMessageBox::Yes;
        w.TakeShown();
    }

    // Opened again by a program in the public workspace: the column is left
    // out, and told; every row left selects its own system, and Delete on
    // the flown array's row removes that array and no other.
    void reopenedInThePublicWorkspace()
    {
        const QString path = DevelopmentDesign(QStringLiteral("reopened.keld"));
        QVERIFY(!path.isEmpty());
        QVERIFY(w.Trigger("actionClose_Project"));
        QVERIFY(SwitchSettled(w.window.get(), 30000));
        w.TakeShown();
        QelUISettings::GetInstance()->setApplicationMode(QStringLiteral("PUBLIC"));
        w.nextFile = path;
        QVERIFY(w.Trigger("actionOpen_Project"));
        QVERIFY(SwitchSettled(w.window.get(), 30000));
        QCOMPARE(P()->projectSettings->applicationMode, 2);
        const QStringList boxes = w.TakeShown();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first().contains(QStringLiteral("Column (its model KOL")), qPrintable(boxes.first()));
        QTableWidget *systems = w.ui()->LoudSpeakerTable;
        QCOMPARE(InventoryWindow::Names(systems), QStringList{"Main"});
        QCOMPARE(ShownRowsSelectTheirOwn(systems), QString());
        QVERIFY(WorkflowWindow::ClickRow(systems, QStringLiteral("Main")));
        QVERIFY(w.Trigger("actionDelete"));
        QCOMPARE(InventoryWindow::Names(systems), QStringList{});
        QelUISettings::GetInstance()->setApplicationMode(QStringLiteral("DEVELOPMENT"));
    }

    // Mode > Public in the development program: the column's row is hidden
    // (a user cannot click it), every row shown selects its own system, and
    // Delete on the flown array's row removes that array alone; the column
    // stays in the saved file.
    void switchedToThePublicWorkspace()
    {
        const QString path = DevelopmentDesign(QStringLiteral("switched.keld"));
        QVERIFY(!path.isEmpty());
        QVERIFY(w.Trigger("actionModePublic"));
        QCOMPARE(P()->projectSettings->applicationMode, 2);
        QTableWidget *systems = w.ui()->LoudSpeakerTable;
        const int column = InventoryWindow::RowOf(systems, QStringLiteral("Column"));
        QVERIFY(column >= 0);
        QVERIFY(systems->isRowHidden(column));
        QVERIFY(w.ui()->comboBoxSwitch->findText(QStringLiteral("Column")) < 0);
        QCOMPARE(ShownRowsSelectTheirOwn(systems), QString());
        // Nor is the column's own processor offered.
        const int processor = InventoryWindow::RowOf(w.ui()->SignalProcessorTable, QStringLiteral("Column"));
        QVERIFY(processor < 0 || w.ui()->SignalProcessorTable->isRowHidden(processor));
        QVERIFY(WorkflowWindow::ClickRow(systems, QStringLiteral("Main")));
        QVERIFY(w.Trigger("actionDelete"));
        QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
        QVERIFY(InventoryWindow::RowOf(systems, QStringLiteral("Main")) < 0);
        QVERIFY(P()->loudspeakerObjects.contains(QStringLiteral("Column")));
        QVERIFY(w.Trigger("actionSave_Project"));
        QVERIFY(FileNames(path, QStringLiteral("Column")));
        QVERIFY(!FileNames(path, QStringLiteral("Main")));
    }
};

KELD_WORKFLOW_TEST_MAIN(TestWorkflowPublicColumn)
#include "tst_workflow_public_column.moc"
