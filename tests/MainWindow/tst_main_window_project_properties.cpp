#include "tests/MainWindow/InventoryWindow.h"

#include "Application/QelUISettings.h"
#include "Dialogs/QelProjectProperties.h"
#include "Dialogs/QelWelcomePage.h"
#include "MainWindow/QelStatusBar.h"
#include "Project/QelProjectInfo.h"
#include "Project/QelProjectManager.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTextEdit>

#include <memory>

// The project-properties form in the main window: made once without
// parent, reached by "New Project..." and at launch with the welcome page
// off, OK making and naming the project, Cancel making none, and the close
// at the start of work asking for the welcome page again with one project
// open.
class TestMainWindowProjectProperties : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;

    QelProjectProperties *Form() const { return f->window->projectProperties; }
    QTextEdit *Title() const { return Form()->findChild<QTextEdit *>(QStringLiteral("title_textEdit")); }
    QPushButton *Button(const char *name) const { return Form()->findChild<QPushButton *>(QString::fromLatin1(name)); }
    static int OpenProjects() { return QelProjectManager::GetCurrentInstance()->GetNumberOfOpenedProjects(); }
    QString StatusText() const
    {
        return QelStatusBar::GetStatusBar(f->window.get())->GetRightLabel()->text().trimmed();
    }

private slots:
    void init() { f.reset(new InventoryWindow); }
    void cleanup() { f.reset(); }

    void madeOnceWithoutParent()
    {
        QVERIFY(Form());
        QVERIFY(!Form()->parent());
        QVERIFY(!Form()->isVisible());
        // The welcome page beside it, also without parent and hidden.
        QVERIFY(f->window->welcomePage);
        QVERIFY(!f->window->welcomePage->parent());
        QVERIFY(!f->window->welcomePage->isVisible());
    }

    void newProjectCommand_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }

    void newProjectCommand()
    {
        QFETCH(bool, accept);
        QelProject *previous = f->window->currentProject;
        previous->projectInfo->projectTitle = QStringLiteral("First show");
        f->window->findChild<QAction *>(QStringLiteral("actionNew_Project"))->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(Form()));
        QVERIFY(Form()->GetNewProjectFlag());
        QVERIFY(Form()->GetFileCreateNew());
        QCOMPARE(Title()->toPlainText(), QStringLiteral("Unnamed"));
        // Nothing is made before the form is accepted.
        QCOMPARE(OpenProjects(), 1);
        Title()->selectAll();
        QTest::keyClicks(Title(), QStringLiteral("Second show"));
        QTest::mouseClick(Button(accept ? "okBtn" : "cancelBtn"), Qt::LeftButton);
        QVERIFY(!Form()->isVisible());
        QVERIFY(!Form()->GetFileCreateNew());
        QCOMPARE(OpenProjects(), accept ? 2 : 1);
        QCOMPARE(previous->projectInfo->projectTitle, QStringLiteral("First show"));
        if (accept) {
            QVERIFY(f->window->currentProject != previous);
            QCOMPARE(f->window->currentProject->projectInfo->projectTitle, QStringLiteral("Second show"));
            QTRY_VERIFY(StatusText().endsWith(QStringLiteral(":: Second show")));
        } else {
            QCOMPARE(f->window->currentProject, previous);
        }
    }

    void launchWithTheWelcomePageOff()
    {
        QelUISettings *settings = QelUISettings::GetInstance();
        const bool before = settings->GetShowWelcomePage();
        settings->SetShowWelcomePage(false);
        f->window->ShowWelcomeOnLaunch();
        settings->SetShowWelcomePage(before);
        QVERIFY(QTest::qWaitForWindowExposed(Form()));
        QVERIFY(Form()->GetNewProjectFlag());
        QVERIFY(!Form()->GetFileCreateNew());
        Title()->selectAll();
        QTest::keyClicks(Title(), QStringLiteral("Opening night"));
        QTest::mouseClick(Button("okBtn"), Qt::LeftButton);
        QCOMPARE(OpenProjects(), 1);
        QCOMPARE(f->window->currentProject->projectInfo->projectTitle, QStringLiteral("Opening night"));
        QTRY_VERIFY(StatusText().endsWith(QStringLiteral(":: Opening night")));
    }

    // The title-bar close at the start of work: the record goes back to
    // "Unnamed" and, with one project open, the welcome page comes back.
    void closeAtTheStartOfWork_data()
    {
        QTest::addColumn<int>("projects");
        QTest::newRow("one project") << 1;
        QTest::newRow("two projects") << 2;
    }

    void closeAtTheStartOfWork()
    {
        QFETCH(int, projects);
        if (projects == 2)
            f->window->CreateNewProject();
        QCOMPARE(OpenProjects(), projects);
        QelWelcomePage *page = f->window->welcomePage;
        QSignalSpy leaving(page, &QelWelcomePage::closeApp);
        QelUISettings::GetInstance()->AddToRecentList(QStringLiteral("/srv/shows/Arena.final.keld"));
        // A choice the user left on the page before.
        page->findChild<QPushButton *>(QStringLiteral("openBtn"))->setChecked(true);
        f->window->currentProject->projectInfo->projectTitle = QStringLiteral("Typed before");
        Form()->SetNewProjectFlag(true);
        Form()->setFileCreateNew(false);
        Form()->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form()));
        QVERIFY(!Form()->close());
        QVERIFY(!Form()->isVisible());
        QCOMPARE(f->window->currentProject->projectInfo->projectTitle, QStringLiteral("Unnamed"));
        QCOMPARE(page->isVisible(), projects == 1);
        QCOMPARE(page->findChild<QPushButton *>(QStringLiteral("openBtn"))->isChecked(), projects != 1);
        if (projects == 1) {
            // Again on its recent list, modal, built from the settings.
            QCOMPARE(page->windowModality(), Qt::ApplicationModal);
            QVERIFY(page->IsRecentMode());
            QVERIFY(page->findChild<QPushButton *>(QStringLiteral("recentBtn"))->isChecked());
            const QTableWidget *table = page->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
            QVERIFY(table->isVisible());
            QVERIFY(table->rowCount() >= 1);
        }
        QVERIFY(leaving.isEmpty());
        page->hide();
    }
};

QTEST_MAIN(TestMainWindowProjectProperties)
#include "tst_main_window_project_properties.moc"
