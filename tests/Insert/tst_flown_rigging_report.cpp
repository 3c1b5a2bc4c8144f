// The flown page's "Rigging Report" button in the main window (development
// workspace, where the button is offered): the file asked for through the
// file-dialog hook, workbook and outline written beside each other under the
// names D52 gives, nothing without a name, nothing on cancel, a folder that
// cannot be written reported through the message hook and never confirmed;
// the rig calculation's factor-of-safety evaluation writes nothing and asks
// for nothing; the temporary array counts the rows afresh on every call,
// leaves the top row's splay empty and carries the rig result's points in
// their left-facing form. The cases share one main window, each starting
// from the window put back and checked against its description as built.
#include "tests/Insert/InsertWindowFocus.h"
#include "tests/Insert/LoudspeakerInsertState.h"
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/PermissionsBind.h"

#include "Application/QelUnitManager.h"
#include "Insert/QelFlownLSInsert.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelFileDialog.h"
#include "Project/QelProjectSettings.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <unistd.h>

namespace {


} // namespace

class TestFlownRiggingReport : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;
    // What a case could see of the insert window as built.
    LoudspeakerInsertState::AsBuilt insertAsBuilt;
    QList<QelFileDialogRequest> asked;
    QString answer;

    QelFlownLSInsert *insertWindow() const { return f->window->loudspeakerInsert; }
    template <typename T>
    T *part(const char *name) const
    {
        return insertWindow()->findChild<T *>(QLatin1String(name));
    }
    bool openFromMenu() { return InsertWindowFocus::OpenFromMenu(f->window.get()); }
    void clickReport() { QTest::mouseClick(part<QPushButton>("riggingReport"), Qt::LeftButton); }
    int saved() const
    {
        int count = 0;
        for (const QelShownMessage &m : f->shown)
            // The confirmation; for a top frame the solver does not rate, it
            // goes on to say that the factor of safety is not available.
            count += m.text == QStringLiteral("Rigging Report Saved")
                     || m.text.startsWith(QStringLiteral("Rigging Report Saved\nThe factor of safety is not available for the top frame "));
        return count;
    }
    QList<QelShownMessage> errors() const
    {
        QList<QelShownMessage> found;
        for (const QelShownMessage &m : f->shown) {
            if (m.kind == QEL_MESSAGE_ERROR)
                found << m;
        }
        return found;
    }

    // The development workspace, where the page offers its report.
    static void DevelopmentMode(QelProject *project) { project->projectSettings->applicationMode = 0; }

private slots:
    // The window shared by the cases, its project in the development
    // workspace, its insert window described so.
    void initTestCase()
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
        f.reset(new InventoryWindow);
        DevelopmentMode(f->project);
        LoudspeakerInsertState::TakeAsBuilt(*f, insertAsBuilt);
    }

    void cleanupTestCase()
    {
        if (f && insertWindow()->isVisible())
            insertWindow()->close();
        f.reset();
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
    }

    void init()
    {
        // Each new project in the development workspace; the cases show the
        // flown page alone.
        LoudspeakerInsertState::StartNextCase(*f, insertAsBuilt, DevelopmentMode, {}, {QelConst::INSERT_PAGE_FLOWN});
        asked.clear();
        answer.clear();
        QelFileDialog::SetHook([this](const QelFileDialogRequest &request) {
            asked << request;
            return answer;
        });
    }

    void cleanup()
    {
        if (insertWindow()->isVisible())
            insertWindow()->close();
        QelFileDialog::SetHook({});
    }

    void reportFiles_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("outline");
        QTest::newRow("report.xls") << QStringLiteral("report.xls") << QStringLiteral("report.scr");
        QTest::newRow("several dots") << QStringLiteral("main.left.v2.xls") << QStringLiteral("main.left.v2.scr");
        QTest::newRow("no dot") << QStringLiteral("hang") << QStringLiteral("hang.scr");
    }

    // The dialog as the page asks for it; the workbook under the chosen
    // name, the outline beside it; confirmed once.
    void reportFiles()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, outline);
        QTemporaryDir folder;
        answer = folder.filePath(chosen);
        QVERIFY(openFromMenu());
        QVERIFY(part<QPushButton>("riggingReport")->isVisible());
        clickReport();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.at(0).kind, QelFileDialogRequest::Save);
        QCOMPARE(asked.at(0).caption, QStringLiteral("Export Options"));
        QCOMPARE(asked.at(0).filter, QStringLiteral("Excel files (*.xls)"));
        QVERIFY(QFileInfo(answer).size() > 0);
        QFile script(folder.filePath(outline));
        QVERIFY(script.open(QIODevice::ReadOnly));
        QVERIFY(script.readAll().startsWith("-OSNAP\noff\n"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 2);
        QCOMPARE(saved(), 1);
        QVERIFY(errors().isEmpty());
    }

    // An existing outline is replaced only after Yes; on No both files stay
    // as they were and nothing is confirmed.
    void existingOutlineKeptOnNo()
    {
        QTemporaryDir folder;
        answer = folder.filePath(QStringLiteral("r.xls"));
        QFile old(folder.filePath(QStringLiteral("r.scr")));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("mine");
        old.close();
        QList<QString> questions;
        QelMessageBox::SetHook([&](const QelShownMessage &message) {
            f->shown << message;
            if (message.kind == QEL_MESSAGE_QUESTION) {
                questions << message.text;
                return QMessageBox::No;
            }
            return QMessageBox::Ok;
        });
        QVERIFY(openFromMenu());
        clickReport();
        QCOMPARE(questions.size(), 1);
        QVERIFY(questions.at(0).contains(QStringLiteral("r.scr")));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("mine"));
        old.close();
        QVERIFY(!QFileInfo::exists(answer));
        QCOMPARE(saved(), 0);
        // Yes (the window's usual answer) replaces it.
        f->SetHooks();
        clickReport();
        QVERIFY(old.open(QIODevice::ReadOnly));
        QVERIFY(old.readAll().startsWith("-OSNAP"));
        QCOMPARE(saved(), 1);
    }

    // A folder that cannot be written: the failure shown through the hook,
    // nothing confirmed, nothing left in the folder.
    void readOnlyFolder()
    {
        QTemporaryDir folder;
        const QString locked = folder.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(locked));
        answer = locked + QStringLiteral("/report.xls");
        QVERIFY(openFromMenu());
        QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        {
            KeldPermissionsBind bind;
            if (!bind.Bound()) {
                QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
                QSKIP("folder permissions cannot be made to bind the superuser here");
            }
            clickReport();
        }
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(errors().size(), 1);
        QVERIFY2(errors().at(0).text.contains(QStringLiteral("report.xls")), qPrintable(errors().at(0).text));
        QCOMPARE(saved(), 0);
        QVERIFY(QDir(locked).entryList(QDir::Files).isEmpty());
    }

    // No name: no dialog, nothing written. Cancelled dialog: nothing written.
    void nothingWithoutNameOrFile()
    {
        QVERIFY(openFromMenu());
        auto *name = part<QLineEdit>("insertObjectName");
        QVERIFY(InsertWindowFocus::TakeKeyboardFocus(name));
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Backspace);
        clickReport();
        QVERIFY(asked.isEmpty());
        QTest::keyClicks(name, QStringLiteral("Hang"));
        clickReport();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(saved(), 0);
        QVERIFY(errors().isEmpty());
    }

    // The rig calculation's evaluation: no dialog, no file, no message, the
    // load status written from its result.
    void evaluationWritesNothing()
    {
        QTemporaryDir home;
        const QString before = QDir::currentPath();
        QDir::setCurrent(home.path());
        QVERIFY(openFromMenu());
        for (int run = 0; run < 3; ++run)
            insertWindow()->RigCalculator();
        QDir::setCurrent(before);
        QVERIFY(asked.isEmpty());
        QVERIFY(QDir(home.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
        QCOMPARE(saved(), 0);
        QVERIFY(part<QLabel>("label_2")->text().startsWith(QStringLiteral("Load Status:")));
    }

    // The temporary array: the rows counted afresh on every call, the top
    // row's splay empty, the last rig result's points left-facing.
    void temporaryArray()
    {
        QVERIFY(openFromMenu());
        auto *table = part<QTableWidget>("systemElements_tableWidget");
        QMap<QString, int> counts;
        for (int row = 0; row < table->rowCount(); ++row)
            counts[QelCellFrame::ChildAt<QComboBox>(table, row, 1)->currentText()] += 1;
        for (int call = 0; call < 3; ++call) {
            insertWindow()->RigCalculator();
            std::unique_ptr<QelFlownLoudSpeakerArray> array = insertWindow()->RiggingReportArray();
            QVERIFY(array);
            QCOMPARE(array->getCountModel(), counts);
            QCOMPARE(array->getLsSystemelement().size(), table->rowCount());
            QVERIFY(array->getLsSystemelement().first()->getSplayAngle().isEmpty());
            const QelRigCalculatorResult &r = insertWindow()->RigResult();
            const QelRiggingData data = array->getAnchor()->getRigData();
            QCOMPARE(data.elementCoG.size(), r.elementCoG.size());
            for (int i = 0; i < r.element_Is_Facing_Left.size() && i < r.elementCoG.size(); ++i) {
                QCOMPARE(data.elementCoG.at(i), QVector2D(-r.elementCoG.at(i).x(), r.elementCoG.at(i).y()));
                QCOMPARE(data.topFrontConnection.at(i),
                         QVector2D(-r.topRightConnection.at(i).x(), r.topRightConnection.at(i).y()));
                QCOMPARE(data.topRearConnection.at(i),
                         QVector2D(-r.topLeftConnection.at(i).x(), r.topLeftConnection.at(i).y()));
                QVERIFY(!data.elementIsFacingLeft.at(i));
            }
        }
        QVERIFY(insertWindow()->RigResult().elementCoG.size() > 0);
    }
};

QTEST_MAIN(TestFlownRiggingReport)
#include "tst_flown_rigging_report.moc"
