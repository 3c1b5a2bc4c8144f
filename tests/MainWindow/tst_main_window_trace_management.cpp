// Tools, "Trace Management...": each command opens a new window of the
// active project's stored traces, without parent; the window's OK lets the
// main window delete it, and a window left open is replaced by the next.
#include "tests/MainWindow/InventoryWindow.h"

#include "Viewer/QelMeasurementViewerXMLParser.h"
#include "Viewer/QelTraceManagement.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

class TestMainWindowTraceManagement : public QObject
{
    Q_OBJECT
    std::unique_ptr<InventoryWindow> f;

private slots:
    void initTestCase() { f.reset(new InventoryWindow); }
    void cleanupTestCase() { f.reset(); }

    void windowFromTheMenu()
    {
        QelProject *project = f->project;
        QVERIFY(QDir().mkpath(project->workingFolder));
        QFile file(project->traceManagementXmlPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<TraceMangement><TraceList><noOfTraces>3</noOfTraces><StoredTrace1>Live Trace</StoredTrace1>"
                   "<StoredTrace2>Front</StoredTrace2><StoredTrace3>Back</StoredTrace3></TraceList>"
                   "</TraceMangement>");
        file.close();
        // The parser finds the active project's trace file itself.
        QelMeasurementViewerXMLParser::ResetInstance();

        QAction *entry = f->window->findChild<QAction *>(QStringLiteral("action_Trace_Management"));
        QVERIFY(entry);
        entry->trigger();
        QPointer<QelTraceManagement> first = f->window->traceManagementWindow;
        QVERIFY(first);
        QVERIFY(!first->parent());
        QTRY_VERIFY(first->isVisible());
        const QTableWidget *table = first->findChild<QTableWidget *>(QStringLiteral("TraceTable"));
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Front"));
        QCOMPARE(table->item(1, 1)->text(), QStringLiteral("Back"));

        // A window closed by its title bar is replaced by the next command's.
        first->close();
        entry->trigger();
        QPointer<QelTraceManagement> second = f->window->traceManagementWindow;
        QVERIFY(second && second != first);
        QTRY_VERIFY(!first);

        project->isModified = false;
        QTest::mouseClick(second->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
        QCOMPARE(f->window->traceManagementWindow, nullptr);
        QTRY_VERIFY(!second);
        QVERIFY(project->isModified);
        QVERIFY(QFile::remove(project->traceManagementXmlPath));
        project->isModified = false;
        QelMeasurementViewerXMLParser::ResetInstance();
    }
};

QTEST_MAIN(TestMainWindowTraceManagement)
#include "tst_main_window_trace_management.moc"
