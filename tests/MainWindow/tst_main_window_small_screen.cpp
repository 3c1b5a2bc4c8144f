#include "tests/MainWindow/InventoryWindow.h"

#include "MainWindow/QelStatusBar.h"
#include "ui_QelHomePageSideBarWidget.h"

#include <QDir>
#include <QLayout>
#include <QStatusBar>

#include <memory>

namespace {

// The widgets whose own minimum (size or layout hint) reaches the given
// extent, deepest first: the ones that hold a window larger than a screen.
QStringList widgetsAtLeast(QWidget *top, int width, int height)
{
    QStringList found;
    for (QWidget *child : top->findChildren<QWidget *>()) {
        if (!child->isVisibleTo(top))
            continue;
        const QSize least = child->minimumSize().expandedTo(child->minimumSizeHint());
        if ((width > 0 && least.width() >= width) || (height > 0 && least.height() >= height))
            found << QStringLiteral("%1 %2 %3x%4")
                         .arg(QString::fromLatin1(child->metaObject()->className()), child->objectName())
                         .arg(least.width())
                         .arg(least.height());
    }
    return found;
}

} // namespace

// A laptop's 1366 x 768 screen with a task bar: the main window's least size
// leaves room for the bar, and at that size the status bar and the viewport
// buttons are inside the window.
class TestMainWindowSmallScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;

private slots:
    void initTestCase() { f.reset(new InventoryWindow); }
    void cleanupTestCase() { f.reset(); }

    void leastSizeFitsALaptopScreen()
    {
        QelHomePage *w = f->window.get();
        // A task bar of up to 48 pixels and the window's title bar of up to 32.
        const QSize screen(1366, 768 - 48 - 32);
        const QSize least = w->minimumSize().expandedTo(w->minimumSizeHint());
        QVERIFY2(least.width() <= screen.width(),
                 qPrintable(QString::number(least.width()) + QLatin1Char(' ')
                            + widgetsAtLeast(w, screen.width() - 300, 0).join(QStringLiteral(" | "))));
        QVERIFY2(least.height() <= screen.height(),
                 qPrintable(QString::number(least.height()) + QLatin1Char(' ')
                            + widgetsAtLeast(w, 0, screen.height() - 250).join(QStringLiteral(" | "))));
        w->resize(screen);
        QTRY_COMPARE(w->size(), screen);
        QTest::qWait(200);
        const QRect inside = w->rect();
        QWidget *status = QelStatusBar::GetStatusBar(nullptr);
        QVERIFY(status->isVisible());
        QVERIFY2(inside.contains(QRect(status->mapTo(w, QPoint(0, 0)), status->size())),
                 qPrintable(QStringLiteral("status bar at %1,%2").arg(status->mapTo(w, QPoint(0, 0)).y()).arg(status->height())));
        for (QWidget *button : {static_cast<QWidget *>(w->sideBarUi->isoBtn), static_cast<QWidget *>(w->sideBarUi->gridViewBtn)}) {
            QVERIFY2(button->isVisible(), qPrintable(button->objectName()));
            const QRect at(button->mapTo(w, QPoint(0, 0)), button->size());
            QVERIFY2(inside.contains(at), qPrintable(QStringLiteral("%1 at %2,%3").arg(button->objectName()).arg(at.x()).arg(at.y())));
        }
        const QString shots = qEnvironmentVariable("KELD_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            QVERIFY(w->grab().save(QDir(shots).filePath(QStringLiteral("main_window_1366x768.png"))));
    }
};

QTEST_MAIN(TestMainWindowSmallScreen)
#include "tst_main_window_small_screen.moc"
