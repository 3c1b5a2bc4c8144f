// Every window and dialog of the Insert and Tools menus (and the File menu's
// preferences and project properties), opened from the main window as a user
// opens them, on the screen the test runs on (1920 x 1080, and 1366 x 768 in
// the run of that name): the window lies inside the screen's available area,
// title bar included, is at least as large as its layout asks, and no visible
// control of it is cut off by its edges. Every page of the Insert
// Loudspeaker window is checked. The placement rule itself is checked on
// frames larger than, beside and above the area.
#include "tests/MainWindow/InventoryWindow.h"

#include "Application/QelConstants.h"
#include "Insert/QelFlownLSInsert.h"
#include "MainWindow/QelDetachableTabWidget.h"
#include "MainWindow/QelWindowPlacement.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTabBar>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

bool insideScrollArea(const QWidget *widget, const QWidget *top)
{
    for (const QWidget *up = widget->parentWidget(); up && up != top; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea *>(up))
            return true;
    }
    return false;
}

// The visible controls of a window (or of a page) that its edges cut off.
QStringList clippedControls(QWidget *window)
{
    QStringList clipped;
    const QRect inside = window->rect();
    for (QWidget *child : window->findChildren<QWidget *>()) {
        const bool control = qobject_cast<QAbstractButton *>(child) || qobject_cast<QComboBox *>(child)
                             || qobject_cast<QLineEdit *>(child) || qobject_cast<QAbstractSpinBox *>(child);
        if (!control || !child->isVisible() || child->window() != window->window() || insideScrollArea(child, window))
            continue;
        if (qobject_cast<QLineEdit *>(child) && qobject_cast<QAbstractSpinBox *>(child->parentWidget()))
            continue;
        const QRect at(child->mapTo(window, QPoint(0, 0)), child->size());
        if (!inside.contains(at))
            clipped << QStringLiteral("%1 %2 at %3,%4 %5x%6")
                           .arg(QString::fromLatin1(child->metaObject()->className()), child->objectName())
                           .arg(at.x())
                           .arg(at.y())
                           .arg(at.width())
                           .arg(at.height());
    }
    return clipped;
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestWindowPlacement : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;
    QRect available;

    QelHomePage *window() const { return f->window.get(); }

    QWidgetList shownWindows() const
    {
        QWidgetList shown;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top != window() && !qobject_cast<QMenu *>(top)
                && (top->windowType() == Qt::Window || top->windowType() == Qt::Dialog || top->windowType() == Qt::Tool))
                shown << top;
        }
        return shown;
    }

    // The window, its title bar (the frame the window manager adds, or a
    // usual one where there is none) and its controls against the area.
    void check(QWidget *shown, const QString &what)
    {
        QApplication::processEvents();
        const QMargins margins = QelWindowPlacement::ExpectedFrameMargins(shown);
        const QRect frame = shown->geometry().marginsAdded(margins);
        QVERIFY2(available.contains(frame),
                 qPrintable(what + QStringLiteral(": frame ") + describe(frame) + QStringLiteral(" outside ")
                            + describe(available)));
        const QSize least = shown->minimumSizeHint().expandedTo(shown->minimumSize());
        QVERIFY2(shown->width() >= least.width() && shown->height() >= least.height(),
                 qPrintable(what + QStringLiteral(": %1x%2 below its least %3x%4")
                                       .arg(shown->width())
                                       .arg(shown->height())
                                       .arg(least.width())
                                       .arg(least.height())));
        const QStringList clipped = clippedControls(shown);
        QVERIFY2(clipped.isEmpty(), qPrintable(what + QStringLiteral(": ") + clipped.join(QStringLiteral(" | "))));
        const QString shots = qEnvironmentVariable("KELD_SCREENSHOT_DIR");
        if (!shots.isEmpty()) {
            shown->grab().save(QDir(shots).filePath(QStringLiteral("%1-%2x%3.png")
                                                        .arg(shown->objectName())
                                                        .arg(available.width())
                                                        .arg(available.height())));
            // The whole screen: where the window lies on it.
            if (QScreen *screen = shown->screen())
                screen->grabWindow(0).save(QDir(shots).filePath(
                    QStringLiteral("screen-%1-%2x%3.png").arg(shown->objectName()).arg(available.width()).arg(available.height())));
        }
    }

    // Triggers the entry and checks the window it opens, modal or not, then
    // closes it.
    void openAndCheck(const char *actionName, const std::function<void(QWidget *)> &alsoCheck = {})
    {
        QAction *entry = window()->findChild<QAction *>(QLatin1String(actionName));
        QVERIFY2(entry, actionName);
        entry->setEnabled(true);
        const QWidgetList before = shownWindows();
        QWidget *opened = nullptr;
        bool checked = false;
        QTimer probe;
        probe.setInterval(30);
        connect(&probe, &QTimer::timeout, this, [&] {
            if (checked)
                return;
            for (QWidget *top : shownWindows()) {
                if (before.contains(top) || !top->isVisible())
                    continue;
                opened = top;
                checked = true;
                check(top, QLatin1String(actionName));
                if (alsoCheck)
                    alsoCheck(top);
                // A modal window ends its own loop when closed.
                if (auto *dialog = qobject_cast<QDialog *>(top))
                    dialog->reject();
                top->close();
                return;
            }
        });
        probe.start();
        entry->trigger();
        QTRY_VERIFY2_WITH_TIMEOUT(checked, actionName, 10000);
        probe.stop();
        if (opened && opened->isVisible())
            opened->close();
    }

private slots:
    void initTestCase()
    {
        f.reset(new InventoryWindow);
        available = window()->screen()->availableGeometry();
        // The main window as a user has it: filling the screen.
        window()->setGeometry(available.marginsRemoved(QMargins(0, 32, 0, 0)));
        QApplication::processEvents();
        qInfo("available screen area %s", qPrintable(describe(available)));
    }
    void cleanupTestCase() { f.reset(); }
    void init() { f->StartNextCase(); }

    void fittedFrameStaysInside_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QSize>("least");
        QTest::addColumn<QRect>("fitted");
        QTest::newRow("fits") << QRect(100, 100, 500, 400) << QSize(300, 300) << QRect(100, 100, 500, 400);
        QTest::newRow("title above the top") << QRect(200, -40, 500, 400) << QSize(0, 0) << QRect(200, 0, 500, 400);
        QTest::newRow("taller than the area") << QRect(200, -40, 965, 900) << QSize(900, 600)
                                              << QRect(200, 0, 965, 728);
        QTest::newRow("off to the right") << QRect(1200, 100, 400, 300) << QSize(0, 0) << QRect(966, 100, 400, 300);
        QTest::newRow("grown to its least") << QRect(0, 500, 400, 200) << QSize(600, 400) << QRect(0, 328, 600, 400);
        QTest::newRow("least larger than the area") << QRect(0, 0, 800, 600) << QSize(1500, 900)
                                                    << QRect(0, 0, 1366, 728);
    }
    void fittedFrameStaysInside()
    {
        QFETCH(QRect, frame);
        QFETCH(QSize, least);
        QFETCH(QRect, fitted);
        QCOMPARE(QelWindowPlacement::FittedFrame(frame, least, QRect(0, 0, 1366, 728)), fitted);
    }

    void menuWindowsOpenInsideTheScreen_data()
    {
        QTest::addColumn<QString>("action");
        for (const char *name : {"actionFreeDrawGeometry", "actionMultilevelVisualAid", "actionSignal_Processor",
                                 "actionMicrophone", "actionLayer_Management", "actionView_Management",
                                 "action_Trace_Management", "actionSignalProcessorManagement", "actionPreferences",
                                 "actionProject_Properties"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void menuWindowsOpenInsideTheScreen()
    {
        QFETCH(QString, action);
        openAndCheck(qPrintable(action));
    }

    // The processor window, a page of the main window's central tabs: its
    // channel buttons and every other control lie inside the page.
    void processorWindowControlsInsideItsPage()
    {
        QTabBar *bar = window()->centralTabs->tabBar();
        int tab = -1;
        for (int i = 0; i < bar->count(); ++i) {
            if (bar->tabText(i) == QLatin1String("Processor Settings"))
                tab = i;
        }
        QVERIFY(tab >= 0);
        // A processor listed, as the Insert Signal Processor window lists one.
        window()->onInsertSignalProcessor(QelConst::PROCESSOR_CIRROX_816, QStringLiteral("Amp P"));
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab).center());
        QWidget *page = window()->processorSettingsPage;
        QTRY_VERIFY(page && page->isVisible());
        QApplication::processEvents();
        const QRect inMain(page->mapTo(window(), QPoint(0, 0)), page->size());
        QVERIFY2(window()->rect().contains(inMain), qPrintable(describe(inMain)));
        const QStringList clipped = clippedControls(page);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral(" | "))));
        const QString shots = qEnvironmentVariable("KELD_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            window()->grab().save(QDir(shots).filePath(
                QStringLiteral("processor-window-%1x%2.png").arg(available.width()).arg(available.height())));
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(0).center());
        window()->DeleteKOLSignalProcessorSelected(QStringLiteral("Amp P"));
    }

    // The Insert Loudspeaker window, on every page its switch offers.
    void loudspeakerWindowPagesInsideTheScreen()
    {
        QelFlownLSInsert *insert = window()->loudspeakerInsert;
        QVERIFY(insert);
        openAndCheck("actionLoudspeaker_System", [this, insert](QWidget *top) {
            QCOMPARE(top, static_cast<QWidget *>(insert));
            QComboBox *pages = insert->findChild<QComboBox *>(QStringLiteral("pageSwitch"));
            QVERIFY(pages);
            const QStringList titles = [pages] {
                QStringList all;
                for (int i = 0; i < pages->count(); ++i)
                    all << pages->itemText(i);
                return all;
            }();
            for (const QString &title : titles) {
                insert->on_pageSwitch_currentIndexChanged(title);
                QApplication::processEvents();
                check(insert, QStringLiteral("Insert Loudspeaker, ") + title);
            }
        });
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "tst_window_placement.moc"
