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

#include "Application/QelInstallation.h"
#include "Application/QelUISettings.h"
#include "Dialogs/QelProjectProperties.h"
#include "Dialogs/QelWelcomePage.h"
#include "MainWindow/QelDetachableTabWidget.h"
#include "MainWindow/QelFileDialog.h"
#include "MainWindow/QelStartup.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelSpeakerDataGenerator.h"
#include "tests/SharedSpeakerData.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QList>
#include <QPair>
#include <QLineEdit>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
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
    // The answer to every question.
    QMessageBox::StandardButton questionAnswer = QMessageBox::Yes;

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
    // main makes them; true once the window is on screen and active. With
    // answerStartPages false the launch's welcome page is left to the test.
    bool Start(bool answerStartPages = true)
    {
        QelNetworkCheck::SetHook([] { return false; });
        QelMessageBox::SetHook([this](const QelShownMessage &message) {
            shown << message;
            return message.kind == QEL_MESSAGE_QUESTION ? questionAnswer : QMessageBox::Ok;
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
        if (!answerStartPages)
            return true;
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

    // The shown child of that name in a window of its own (an insert window,
    // a dialog), else the first one.
    template <typename T = QWidget>
    static T *In(QWidget *root, const char *name)
    {
        T *found = nullptr;
        for (T *candidate : root ? root->findChildren<T *>(QLatin1String(name)) : QList<T *>())
            if (!found || (candidate->isVisible() && !found->isVisible()))
                found = candidate;
        if (!found)
            qWarning("no widget %s in %s", name, root ? qPrintable(root->objectName()) : "nothing");
        return found;
    }

    // The window a menu action opens, shown and active; false when it did not come.
    bool Open(const char *action, QWidget *opened)
    {
        if (!Trigger(action) || !opened)
            return false;
        if (!QTest::qWaitFor([opened] { return opened->isVisible(); }, 5000) || !QTest::qWaitForWindowExposed(opened))
            return false;
        opened->activateWindow();
        return QTest::qWaitForWindowActive(opened);
    }

    // The entry of that text picked from the list's popup by a click.
    static bool Pick(QComboBox *box, const QString &text)
    {
        const int index = box ? box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) : -1;
        if (index < 0) {
            qWarning("no entry %s", qPrintable(text));
            return false;
        }
        if (index == box->currentIndex())
            return true;
        box->showPopup();
        QAbstractItemView *view = box->view();
        if (!QTest::qWaitFor([view] { return view->isVisible(); }, 2000))
            return false;
        const QModelIndex item = view->model()->index(index, box->modelColumn(), view->rootIndex());
        view->scrollTo(item);
        // The entry's part inside the list: an entry wider than a narrow
        // list (a table cell's chooser) is clicked where it shows.
        const QRect shown = view->visualRect(item).intersected(view->viewport()->rect());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, shown.center());
        if (!QTest::qWaitFor([view] { return !view->isVisible(); }, 2000))
            box->hidePopup();
        QApplication::processEvents();
        // A popup that lies partly off the screen misses the click: the
        // arrow keys on the closed list step to the entry instead.
        box->setFocus(Qt::MouseFocusReason);
        for (int steps = 0; box->currentIndex() != index && steps < box->count(); ++steps)
            QTest::keyClick(box, box->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        QApplication::processEvents();
        return box->currentIndex() == index;
    }

    // Types the text over the field's value and leaves it with Tab (fields
    // that commit on leaving) or Return.
    static bool TypeInto(QWidget *field, const QString &text, Qt::Key leave = Qt::Key_Tab)
    {
        if (!field || !field->isVisible() || !field->isEnabled())
            return false;
        // Typing goes to the active window, as the user's would.
        if (QWidget *window = field->window(); !window->isActiveWindow()) {
            window->activateWindow();
            if (!QTest::qWaitForWindowActive(window, 2000))
                qWarning("TypeInto: %s is not the active window yet", qPrintable(window->objectName()));
        }
        field->setFocus(Qt::MouseFocusReason);
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(field))
            spin->selectAll();
        else if (auto *line = qobject_cast<QLineEdit *>(field))
            line->selectAll();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        // A spin box that does not track the keyboard takes the typed text as
        // its value when the focus leaves it, and the focus leaves only a
        // window that is active. On a loaded X server a window just shown may
        // not be yet (waited for above); should it still not be, the Tab
        // below moves nothing, and the text is taken as leaving would take it.
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(field)) {
            if (!spin->window()->isActiveWindow())
                spin->interpretText();
        }
        QTest::keyClick(field, leave);
        QApplication::processEvents();
        return true;
    }

    // A click on a button of a window of its own, which must be shown and enabled.
    static bool ClickIn(QWidget *root, const char *name)
    {
        auto *button = In<QAbstractButton>(root, name);
        if (!button || !button->isVisible() || !button->isEnabled()) {
            qWarning("button %s %s", name, button ? "not clickable" : "missing");
            return false;
        }
        QTest::mouseClick(button, Qt::LeftButton, {},
                          qobject_cast<QRadioButton *>(button) || qobject_cast<QCheckBox *>(button)
                              ? QPoint(8, button->height() / 2)
                              : button->rect().center());
        QApplication::processEvents();
        return true;
    }

    // The default install of loudspeaker data into this home's data folder,
    // as a first start writes it, before the program starts and reads it:
    // empty, else why it failed.
    static QString InstallDefaultLoudspeakerData()
    {
        QelSpeakerDataGenerator generator(QelProductDefinition::BuiltIn(), QelInstallation::FilePassword());
        QelSpeakerDataGenerator::Report report;
        QString error;
        if (!KeldSharedSpeakerData::Install(generator, QelUISettings::GetInstance()->getAppSpeakerDataDir(), QelSpeakerDataGenerator::Directivity::Defaults, &report, &error))
            return error.isEmpty() ? QStringLiteral("the install failed") : error;
        return QString();
    }

    // The project's object of that name on any layer.
    QelObject *Object(const QString &name) const
    {
        for (QelLayer *layer : Project()->layerManager->GetLayerList())
            for (QelObject *object : layer->GetObjectList())
                if (object->GetName() == name)
                    return object;
        return nullptr;
    }

    // The side bar's primitive of that button, its fields typed and applied:
    // the new object's name (the one geometry row that was not there).
    QString InsertPrimitive(const char *button, const QList<QPair<const char *, QString>> &fields)
    {
        QTableWidget *geometry = ui()->GeometryTable;
        const QStringList before = InventoryWindow::Names(geometry);
        if (!Click(button))
            return QString();
        for (const auto &field : fields) {
            if (!Type(field.first, field.second))
                return QString();
        }
        if (!Click("applyPrimitive"))
            return QString();
        QStringList added;
        for (const QString &name : InventoryWindow::Names(geometry))
            if (!before.contains(name))
                added << name;
        return added.size() == 1 ? added.first() : QString();
    }

    // The object's face of that number made a listening surface: its row
    // clicked, then the face's Prediction box in the object's settings.
    bool MakeListeningSurface(const QString &name, int face)
    {
        QelObject *object = Object(name);
        if (!object || !ClickRow(ui()->GeometryTable, name))
            return false;
        auto *faces = Find<QTableWidget>("objectFaceTable");
        if (face < 0 || !faces || !faces->isVisible() || face >= faces->rowCount()) {
            qWarning("face %d of %s not listed", face, qPrintable(name));
            return false;
        }
        QWidget *cell = faces->cellWidget(face, 1);
        auto *box = cell ? cell->findChild<QCheckBox *>() : nullptr;
        if (!box)
            return false;
        faces->scrollTo(faces->model()->index(face, 1));
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        QApplication::processEvents();
        return object->GetFacePredictionState(face) == 1;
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
