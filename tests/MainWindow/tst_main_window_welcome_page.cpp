#include "tests/MainWindow/InventoryWindow.h"

#include "Application/QelUISettings.h"
#include "Dialogs/QelProjectProperties.h"
#include "Dialogs/QelWelcomePage.h"
#include "Project/QelProjectManager.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>

#include <memory>

// The welcome page in the main window: made once without parent, its
// show-on-launch box set from the setting at construction without writing
// it back, the box and the Help menu's entry keeping each other and the
// setting in step, the launch with the setting on and off, the page reset
// when another project is shown, and the user leaving from the page
// closing the window without a question.
class TestMainWindowWelcomePage : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;

    QelHomePage *window() const { return f->window.get(); }
    QelWelcomePage *page() const { return window()->welcomePage; }
    QCheckBox *box() const { return page()->findChild<QCheckBox *>(QStringLiteral("doNotShowWelcomePage")); }
    QAction *menuEntry() const { return window()->findChild<QAction *>(QStringLiteral("action_Show_welcome_page")); }
    QPushButton *button(const char *name) const { return page()->findChild<QPushButton *>(QString::fromLatin1(name)); }

    // A window built with the setting as given; the setting is then set
    // the other way behind the window's back, to see what writes it.
    void buildWith(bool showWelcomePage)
    {
        f.reset();
        QelUISettings::GetInstance()->SetShowWelcomePage(showWelcomePage);
        f.reset(new InventoryWindow);
    }

private slots:
    void cleanup()
    {
        if (f && page()) {
            page()->setIsCloseTriggered(true);
            page()->close();
        }
        f.reset();
    }

    // At launch: the box and the menu entry show the setting; nothing is
    // written back; the page comes up modal on its recent list, or with the
    // setting off the new project's properties do.
    void launch_data()
    {
        QTest::addColumn<bool>("showWelcomePage");
        QTest::newRow("welcome page on") << true;
        QTest::newRow("welcome page off") << false;
    }

    void launch()
    {
        QFETCH(bool, showWelcomePage);
        QelUISettings *settings = QelUISettings::GetInstance();
        settings->RemoveAllfromRecentList();
        settings->AddToRecentList(QStringLiteral("/srv/shows/Arena.final.keld"));
        buildWith(showWelcomePage);
        QVERIFY(page());
        QVERIFY(!page()->parent());
        QVERIFY(!page()->isVisible());
        QCOMPARE(box()->isChecked(), showWelcomePage);
        QCOMPARE(menuEntry()->isChecked(), showWelcomePage);
        QCOMPARE(settings->GetShowWelcomePage(), showWelcomePage);

        QSignalSpy leaving(page(), &QelWelcomePage::closeApp);
        window()->ShowWelcomeOnLaunch();
        QCOMPARE(page()->isVisible(), showWelcomePage);
        QCOMPARE(window()->ProjectPropertiesDialog()->isVisible(), !showWelcomePage);
        if (showWelcomePage) {
            QVERIFY(QTest::qWaitForWindowExposed(page()));
            QCOMPARE(page()->windowModality(), Qt::ApplicationModal);
            QVERIFY(button("recentBtn")->isChecked());
            const QTableWidget *table = page()->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
            QCOMPARE(table->rowCount(), 1);
            QCOMPARE(table->cellWidget(0, 0)->findChild<QLabel *>(QStringLiteral("projectName"))->text(),
                     QStringLiteral("Arena"));
            const QString shots = qEnvironmentVariable("KELD_SCREENSHOT_DIR");
            if (!shots.isEmpty())
                QVERIFY(page()->grab().save(QDir(shots).filePath(QStringLiteral("welcome_page_launch.png"))));
        } else {
            QVERIFY(window()->ProjectPropertiesDialog()->GetNewProjectFlag());
            QVERIFY(!window()->ProjectPropertiesDialog()->GetFileCreateNew());
            window()->ProjectPropertiesDialog()->hide();
        }
        QVERIFY(leaving.isEmpty());
    }

    // The box on the page and the Help menu's entry: each stores the setting
    // and sets the other without its signals.
    void boxAndMenuInStep()
    {
        buildWith(true);
        QelUISettings *settings = QelUISettings::GetInstance();
        QSignalSpy boxToggles(box(), &QCheckBox::toggled);
        QSignalSpy menuToggles(menuEntry(), &QAction::toggled);
        page()->show();
        QVERIFY(QTest::qWaitForWindowExposed(page()));
        QTest::mouseClick(box(), Qt::LeftButton, Qt::NoModifier, QPoint(6, box()->height() / 2));
        QVERIFY(!box()->isChecked());
        QVERIFY(!settings->GetShowWelcomePage());
        QVERIFY(!menuEntry()->isChecked());
        QCOMPARE(boxToggles.size(), 1);
        QCOMPARE(menuToggles.size(), 0);
        page()->hide();

        menuEntry()->trigger();
        QVERIFY(menuEntry()->isChecked());
        QVERIFY(settings->GetShowWelcomePage());
        QVERIFY(box()->isChecked());
        QCOMPARE(boxToggles.size(), 1);
        QCOMPARE(menuToggles.size(), 1);
    }

    // Showing another project resets the page's choices and hides its lists.
    void projectSwitchResetsThePage()
    {
        buildWith(false);
        window()->CreateNewProject();
        QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
        QCOMPARE(manager->GetNumberOfOpenedProjects(), 2);
        page()->OnRecentBtnClicked();
        button("openBtn")->setChecked(true);
        QTableWidget *table = page()->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
        QVERIFY(!table->isHidden());
        window()->SwitchToNextProject(1);
        QCOMPARE(manager->GetActiveProjectNumber(), 1);
        QVERIFY(!button("openBtn")->isChecked());
        QVERIFY(!button("recentBtn")->isChecked());
        QVERIFY(table->isHidden());
    }

    // Quit on the page ends the program through the window's close, which
    // asks nothing even about unsaved changes.
    void quitFromThePageClosesTheWindow()
    {
        buildWith(true);
        window()->currentProject->isModified = true;
        window()->OpenWelcomeWindow();
        QVERIFY(QTest::qWaitForWindowExposed(page()));
        QSignalSpy leaving(page(), &QelWelcomePage::closeApp);
        f->shown.clear();
        QTest::mouseClick(button("cancelBtn"), Qt::LeftButton);
        QCOMPARE(leaving.size(), 1);
        QVERIFY(!page()->isVisible());
        QVERIFY(!window()->confirmOnClose);
        QVERIFY(!window()->isVisible());
        QVERIFY(f->shown.isEmpty());
    }
};

QTEST_MAIN(TestMainWindowWelcomePage)
#include "tst_main_window_welcome_page.moc"
