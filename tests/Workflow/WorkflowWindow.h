// Test driver for whole-workflow tests: the real main window started as the
// program starts it (QelStartup), then driven only as a user drives it: menu
// actions found by object name and triggered, side-bar buttons clicked,
// values typed into the panels' fields and committed with Return, inventory
// rows clicked (Control held for a second pick). Every message box is
// answered through the hook and recorded, every file dialog is answered with
// the path the step chose and recorded, opened pages are recorded and the
// network is never reached, so that a step can say which boxes it expects
// and fail on any other.
#pragma once

#include "tests/MainWindow/InventoryWindow.h"

#include "Dialogs/QelProjectProperties.h"
#include "Dialogs/QelWelcomePage.h"
#include "MainWindow/QelDetachableTabWidget.h"
#include "MainWindow/QelFileDialog.h"
#include "MainWindow/QelStartup.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTabBar>
#include <QTableWidget>

#include <memory>

class WorkflowWindow
{
public:
    std::unique_ptr<QelHomePage> window;
    QList<QelShownMessage> shown;
    QList<QelFileDialogRequest> fileRequests;
    QList<QUrl> opened;
    // The answer of the next file dialog (empty: cancelled); used once.
    QString nextFile;

    WorkflowWindow() = default;
    WorkflowWindow(const WorkflowWindow &) = delete;
    WorkflowWindow &operator=(const WorkflowWindow &) = delete;

    ~WorkflowWindow()
    {
        window.reset();
        QelProjectManager::DeleteInstance();
        QelMessageBox::SetHook({});
        QelFileDialog::SetHook({});
        QelUrlOpener::SetHook({});
        QelNetworkCheck::SetHook([] { return false; });
    }

    // The hooks, then the application's preparation and the main window as
    // main makes them; true once the window is on screen and active.
    bool Start()
    {
        QelNetworkCheck::SetHook([] { return false; });
        QelMessageBox::SetHook([this](const QelShownMessage &message) {
            shown << message;
            return message.kind == QEL_MESSAGE_QUESTION ? QMessageBox::Yes : QMessageBox::Ok;
        });
        QelFileDialog::SetHook([this](const QelFileDialogRequest &request) {
            fileRequests << request;
            const QString answer = nextFile;
            nextFile.clear();
            return answer;
        });
        QelUrlOpener::SetHook([this](const QUrl &url) {
            opened << url;
            return true;
        });
        QelStartup::PrepareApplication(*qApp, QStringList());
        window.reset(QelStartup::StartMainWindow());
        // The pointer rests outside the window, as a user's does before
        // reaching for it (a page under a resting pointer is entered).
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            QCursor::setPos(screen->geometry().bottomRight());
        if (!QTest::qWaitForWindowExposed(window.get()))
            return false;
        if (!AnswerStartPages())
            return false;
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }

    // What a new user meets at launch: the welcome page, where "Create Empty
    // Project" leads to the new project's properties, accepted as they come.
    bool AnswerStartPages()
    {
        QelWelcomePage *page = window->welcomePage;
        if (page && page->isVisible()) {
            if (!QTest::qWaitForWindowExposed(page))
                return false;
            QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("createNewBtn")), Qt::LeftButton);
            if (page->isVisible())
                return false;
        }
        QelProjectProperties *form = window->projectProperties;
        if (form && form->isVisible()) {
            if (!QTest::qWaitForWindowExposed(form))
                return false;
            QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("okBtn")), Qt::LeftButton);
            if (form->isVisible())
                return false;
        }
        QApplication::processEvents();
        return true;
    }

    Ui_QelHomePage *ui() const { return window->ui; }
    QelProject *Project() const { return window->currentProject; }

    // The texts of the boxes shown since the last call, which forgets them.
    QStringList TakeShown()
    {
        QStringList texts;
        for (const QelShownMessage &message : qAsConst(shown))
            texts << message.title + QStringLiteral(": ") + message.text;
        shown.clear();
        return texts;
    }

    // The menu action of that object name, triggered as its menu entry is.
    bool Trigger(const char *name)
    {
        auto *action = window->findChild<QAction *>(QLatin1String(name));
        if (!action || !action->isEnabled()) {
            qWarning("action %s %s", name, action ? "disabled" : "missing");
            return false;
        }
        action->trigger();
        QApplication::processEvents();
        return true;
    }

    template <typename T = QWidget>
    T *Find(const char *name) const
    {
        T *widget = window->findChild<T *>(QLatin1String(name));
        if (!widget)
            qWarning("no widget %s", name);
        return widget;
    }

    // A click on the shown button of that name (other windows may have one
    // of the same name), which must be enabled.
    bool Click(const char *name)
    {
        QPushButton *button = nullptr;
        for (QPushButton *candidate : window->findChildren<QPushButton *>(QLatin1String(name)))
            if (!button || (candidate->isVisible() && !button->isVisible()))
                button = candidate;
        if (!button || !button->isVisible() || !button->isEnabled()) {
            qWarning("button %s %s", name, button ? "not clickable" : "missing");
            return false;
        }
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        return true;
    }

    // The shown widget of that name, else the first one.
    QWidget *Shown(const char *name) const
    {
        QWidget *found = nullptr;
        for (QWidget *candidate : window->findChildren<QWidget *>(QLatin1String(name)))
            if (!found || (candidate->isVisible() && !found->isVisible()))
                found = candidate;
        return found;
    }

    // Types the text over the shown field's value and commits it with Return.
    bool Type(const char *name, const QString &text)
    {
        QWidget *field = Shown(name);
        if (!field || !field->isVisible())
            return false;
        field->setFocus(Qt::OtherFocusReason);
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(field))
            spin->selectAll();
        else if (auto *line = qobject_cast<QLineEdit *>(field))
            line->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        QApplication::processEvents();
        return true;
    }

    // A click on the central page's tab of that title ("Model View").
    bool ShowCentralTab(const QString &title)
    {
        QTabBar *bar = window->centralTabs ? window->centralTabs->tabBar() : nullptr;
        for (int i = 0; bar && i < bar->count(); ++i) {
            if (bar->tabText(i) != title)
                continue;
            if (bar->currentIndex() != i)
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
            QApplication::processEvents();
            return bar->currentIndex() == i;
        }
        qWarning("no tab %s", qPrintable(title));
        return false;
    }

    // A click on the row of that name (with Control: added to the picks).
    static bool ClickRow(QTableWidget *table, const QString &name, bool control = false)
    {
        const int row = InventoryWindow::RowOf(table, name);
        if (row < 0) {
            qWarning("no row %s", qPrintable(name));
            return false;
        }
        QTableWidgetItem *cell = table->item(row, 0);
        table->scrollToItem(cell);
        const QRect rect = table->visualItemRect(cell);
        if (control)
            QTest::keyPress(table, Qt::Key_Control);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, control ? Qt::ControlModifier : Qt::NoModifier,
                          rect.center());
        if (control)
            QTest::keyRelease(table, Qt::Key_Control);
        QApplication::processEvents();
        return true;
    }

    // The whole window as a user sees it, into folder (made when missing).
    void Screenshot(const QString &folder, const QString &file) const
    {
        QDir().mkpath(folder);
        window->grab().save(QDir(folder).filePath(file));
    }
};

// A workflow test's process starts as the program's does, up to its event loop.
#define KELD_WORKFLOW_TEST_MAIN(TestObject)                                                                            \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        QelStartup::BeforeApplication();                                                                               \
        QApplication app(argc, argv);                                                                                  \
        QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);                                                          \
        TestObject test;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
