// The Insert Microphone window opened and closed again and again from the
// main window's Insert menu: each cycle edits the position so that the
// preview follows, cancels, opens again and inserts; then the project is
// closed and the window serves the project that follows. Built for
// AddressSanitizer with leak checking as well (tests/Sanitizers): the
// preview's record, scene object and actors, the borrowed view and the
// inserted microphones must each be freed once, never touched afterwards,
// and nothing may be left unfreed at exit. Every box is answered through
// the message hook.
#include "Dialogs/QelMicrophoneInsert.h"
#include "Dialogs/QelProjectProperties.h"
#include "Dialogs/QelWelcomePage.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelHomePage.h"
#include "MainWindow/QelMessageBox.h"
#include "MainWindow/QelNetworkCheck.h"
#include "MainWindow/QelUrlOpener.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Systems/QelMicrophone.h"
#include "Systems/QelSystemObject.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>

namespace {

// Cycles of cancel and insert: enough to reuse the window, its preview
// view and the project's counter several times, few enough to stay cheap
// under the sanitizers.
constexpr int kMicCyclesRounds = 3;

QelProject *MicCyclesProject()
{
    return QelProjectManager::GetCurrentInstance()->GetActiveProject();
}

} // namespace

class TestMicrophoneInsertCycles : public QObject
{
    Q_OBJECT

    std::unique_ptr<QelHomePage> window;
    QStringList shown;

    QelMicrophoneInsert *insertWindow() const { return window->MicrophoneInsertWindow(); }
    template <typename T>
    T *part(const char *name) const
    {
        T *found = insertWindow()->findChild<T *>(QLatin1String(name));
        if (!found)
            qWarning("no widget %s", name);
        return found;
    }
    QAction *action(const char *name) const { return window->findChild<QAction *>(QLatin1String(name)); }

    bool openFromMenu()
    {
        QAction *microphone = action("actionMicrophone");
        if (!microphone)
            return false;
        microphone->trigger();
        QApplication::processEvents();
        if (!insertWindow() || !insertWindow()->isVisible() || !QTest::qWaitForWindowExposed(insertWindow()))
            return false;
        // The keyboard goes to the window, as it does for a user's.
        insertWindow()->activateWindow();
        return QTest::qWaitFor([this]() { return QApplication::activeWindow() == insertWindow(); });
    }
    // The hidden window gives the keyboard back to the main window, as a
    // desktop does. Without a window manager the X focus would stay on the
    // hidden window, and showing it again would then change no focus and
    // never make it the active window.
    bool backToMainWindow()
    {
        window->activateWindow();
        return QTest::qWaitFor([this]() { return QApplication::activeWindow() == window.get(); });
    }
    void answerStartPages()
    {
        QelWelcomePage *page = window->welcomePage;
        if (page && page->isVisible()) {
            QVERIFY(QTest::qWaitForWindowExposed(page));
            QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("createNewBtn")), Qt::LeftButton);
            QVERIFY(!page->isVisible());
        }
        QelProjectProperties *form = window->projectProperties;
        if (form && form->isVisible()) {
            QVERIFY(QTest::qWaitForWindowExposed(form));
            QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("okBtn")), Qt::LeftButton);
            QVERIFY(!form->isVisible());
        }
        QApplication::processEvents();
    }
    // Types the value over X and leaves the field, as a user does; the
    // preview's record must follow.
    void typeX(const QString &text)
    {
        auto *x = part<QDoubleSpinBox>("xValue");
        QVERIFY(x);
        x->setFocus(Qt::MouseFocusReason);
        x->selectAll();
        QTest::keyClicks(x, text);
        part<QLineEdit>("microphoneLbl")->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        QelSystemObject *preview = MicCyclesProject()->GetMicObjectPreview();
        QVERIFY(preview);
        QelMicrophone *record = preview->getMicrophone();
        QVERIFY(record);
        QCOMPARE(record->x, text.toFloat());
    }
    void checkNoPreview()
    {
        QelProject *project = MicCyclesProject();
        const QString name = QelMicrophoneInsert::PreviewName();
        QVERIFY(!project->GetMicObjectPreview());
        QVERIFY(!project->microphones.contains(name));
        QVERIFY(!project->microphoneNames.contains(name));
        QVERIFY(!project->microphoneObjects.contains(name));
    }
    void cancelOnce(const QString &x)
    {
        QVERIFY(openFromMenu());
        typeX(x);
        QTest::mouseClick(part<QPushButton>("cancelButton"), Qt::LeftButton);
        QVERIFY(!insertWindow()->isVisible());
        checkNoPreview();
        QVERIFY(backToMainWindow());
    }

private slots:
    void initTestCase()
    {
        QelNetworkCheck::SetHook([] { return false; });
        QelUrlOpener::SetHook([](const QUrl &) { return true; });
        // Questions are declined: a modified project closes without saving.
        QelMessageBox::SetHook([this](const QelShownMessage &message) {
            shown << message.text;
            return message.kind == QEL_MESSAGE_QUESTION ? QMessageBox::No : QMessageBox::Ok;
        });
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            QCursor::setPos(screen->geometry().bottomRight());
        window.reset(new QelHomePage(nullptr));
        window->resize(1400, 900);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanupTestCase()
    {
        window.reset();
        QelProjectManager::DeleteInstance();
        QelMessageBox::SetHook({});
        QelUrlOpener::SetHook({});
    }

    // Cancel and insert in turn, then the project closes and the next one
    // gets the window, its preview and an insert of its own.
    void openCloseCyclesAndProjectClose()
    {
        QelProject *first = MicCyclesProject();
        QVERIFY(first);
        for (int round = 1; round <= kMicCyclesRounds; ++round) {
            cancelOnce(QString::number(round + 0.5));
            QVERIFY(!QTest::currentTestFailed());
            QVERIFY(openFromMenu());
            const QString name = part<QLineEdit>("microphoneLbl")->text();
            QCOMPARE(name, QStringLiteral("Microphone %1").arg(round));
            typeX(QString::number(round));
            QVERIFY(!QTest::currentTestFailed());
            QTest::mouseClick(part<QPushButton>("insertButton"), Qt::LeftButton);
            QApplication::processEvents();
            QVERIFY2(!insertWindow()->isVisible(), qPrintable(shown.join(QLatin1String("; "))));
            checkNoPreview();
            QVERIFY(backToMainWindow());
            QelMicrophone *record = first->microphones.value(name, nullptr);
            QVERIFY(record);
            QCOMPARE(record->x, float(round));
            QVERIFY(first->microphoneObjects.contains(name));
        }
        const int opened = QelProjectManager::GetCurrentInstance()->GetNumberOfOpenedProjects();
        action("actionClose_Project")->trigger();
        QApplication::processEvents();
        // Closing the only project brings the start pages up again, as at
        // launch: a new empty project, its properties accepted as they come.
        answerStartPages();
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(backToMainWindow());
        // The project that follows may take the closed one's memory: it is
        // known by holding none of the inserted microphones.
        QelProject *next = MicCyclesProject();
        QVERIFY(next);
        QCOMPARE(window->currentProject, next);
        QVERIFY(QelProjectManager::GetCurrentInstance()->GetNumberOfOpenedProjects() <= opened);
        QVERIFY(next->microphones.isEmpty());
        QVERIFY(next->microphoneObjects.isEmpty());
        QCOMPARE(next->microphoneCount, 0);

        // The window serves the project that follows.
        cancelOnce(QStringLiteral("2.5"));
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(openFromMenu());
        QCOMPARE(part<QLineEdit>("microphoneLbl")->text(), QStringLiteral("Microphone 1"));
        QTest::mouseClick(part<QPushButton>("insertButton"), Qt::LeftButton);
        QApplication::processEvents();
        QVERIFY(!insertWindow()->isVisible());
        QVERIFY(next->microphoneObjects.contains(QStringLiteral("Microphone 1")));
        checkNoPreview();
    }

    // A position typed and left open in its field, then the window destroyed
    // while shown (its owner gone): the edit goes, and nothing reaches the
    // half-destroyed window (the preview's update read the freed form and
    // moved the preview's record).
    void openPositionEditAtTheEnd()
    {
        QVERIFY(backToMainWindow());
        QVERIFY(openFromMenu());
        QelSystemObject *preview = MicCyclesProject()->GetMicObjectPreview();
        QVERIFY(preview && preview->getMicrophone());
        const float x = preview->getMicrophone()->x;
        QVERIFY(x != 9.5f);
        auto *field = part<QDoubleSpinBox>("xValue");
        QVERIFY(field);
        field->setFocus(Qt::MouseFocusReason);
        QVERIFY(field->hasFocus());
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("9.5"));
        QCOMPARE(preview->getMicrophone()->x, x);
        delete window->microphoneInsert;
        window->microphoneInsert = nullptr;
        // The preview stays the project's until the project goes.
        QCOMPARE(MicCyclesProject()->GetMicObjectPreview(), preview);
        QCOMPARE(preview->getMicrophone()->x, x);
    }
};

QTEST_MAIN(TestMicrophoneInsertCycles)
#include "tst_microphone_insert_cycles.moc"
