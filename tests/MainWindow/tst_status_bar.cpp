// The status strip: texts posted on either side reach the labels only with
// the refresh timer's tick, the last post of a tick winning; the one instance
// and its parent; the right press on the left label that asks for help.
#include "MainWindow/QelStatusBar.h"

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

class TestStatusBar : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void layout();
    void postsReachTheLabelsOnTheTick_data();
    void postsReachTheLabelsOnTheTick();
    void oneInstanceWhateverTheParent();
    void helpOnlyForARightPressOnTheLeft_data();
    void helpOnlyForARightPressOnTheLeft();

private:
    // Waits for the next tick of the bar's own timer.
    bool NextTick();

    std::unique_ptr<QMainWindow> window;
    QelStatusBar *bar = nullptr;
};

void TestStatusBar::init()
{
    window.reset(new QMainWindow);
    window->resize(600, 120);
    bar = QelStatusBar::GetStatusBar(window.get());
    window->setStatusBar(bar);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestStatusBar::cleanup()
{
    QelStatusBar::DeleteStatusBar();
    window.reset();
}

bool TestStatusBar::NextTick()
{
    QSignalSpy tick(bar->GetRefreshTimer(), &QTimer::timeout);
    return tick.wait(2000);
}

void TestStatusBar::layout()
{
    QCOMPARE(bar->parentWidget(), window.get());
    QCOMPARE(bar->height(), 25);
    QCOMPARE(bar->minimumHeight(), 25);
    QCOMPARE(bar->maximumHeight(), 25);
    QCOMPARE(bar->GetRefreshTimer()->interval(), 10);
    QVERIFY(bar->GetRefreshTimer()->isActive());
    QCOMPARE(bar->GetRightLabel()->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(bar->GetRightLabel()->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    // Left of the right label, and the wider of the two (stretch 1 against 0).
    QVERIFY(bar->GetLeftLabel()->geometry().right() < bar->GetRightLabel()->geometry().left());
    QVERIFY(bar->GetLeftLabel()->width() > bar->GetRightLabel()->width());
    bar->SetStatusMessage(QStringLiteral("Hold Shift to pan, Space to orbit"), false);
    bar->SetStatusMessage(QStringLiteral("Project 1 - /home/user/Project 1"), true);
    QVERIFY(NextTick());
    // The labels' new sizes are laid out; the right text is not cut.
    QCoreApplication::sendPostedEvents();
    QVERIFY(bar->GetRightLabel()->width() >= bar->GetRightLabel()->minimumSizeHint().width());
    if (!qgetenv("KELD_SCREENSHOT_DIR").isEmpty())
        window->grab().save(QString::fromLocal8Bit(qgetenv("KELD_SCREENSHOT_DIR")) + QStringLiteral("/status_bar.png"));
    // The strip's own dark background.
    const QImage image = bar->grab().toImage();
    QCOMPARE(QColor(image.pixel(image.width() / 2, image.height() / 2)).name(), QStringLiteral("#404040"));
}

void TestStatusBar::postsReachTheLabelsOnTheTick_data()
{
    QTest::addColumn<bool>("rightSide");
    QTest::addColumn<QStringList>("posts");
    QTest::addColumn<QString>("shown");
    QTest::newRow("left, unchanged") << false << QStringList{QStringLiteral("WARNING: Failed to create default project.")}
                                     << QStringLiteral("WARNING: Failed to create default project.");
    QTest::newRow("right, five blanks after it") << true << QStringList{QStringLiteral("Saved")}
                                                 << QStringLiteral("Saved     ");
    QTest::newRow("left, last post of the tick") << false << QStringList{QStringLiteral("first"), QStringLiteral("second")}
                                                 << QStringLiteral("second");
    QTest::newRow("right, last post of the tick") << true << QStringList{QStringLiteral("first"), QStringLiteral("second")}
                                                  << QStringLiteral("second     ");
    QTest::newRow("left, empty clears") << false << QStringList{QStringLiteral("hint"), QString()} << QString();
    QTest::newRow("right, empty leaves the blanks") << true << QStringList{QStringLiteral("name"), QString()}
                                                    << QStringLiteral("     ");
}

void TestStatusBar::postsReachTheLabelsOnTheTick()
{
    QFETCH(bool, rightSide);
    QFETCH(QStringList, posts);
    QFETCH(QString, shown);
    QLabel *target = rightSide ? bar->GetRightLabel() : bar->GetLeftLabel();
    QLabel *other = rightSide ? bar->GetLeftLabel() : bar->GetRightLabel();
    target->setText(QStringLiteral("before"));
    // Nothing posted there: the right side shows its five blanks alone.
    const QString otherShown = rightSide ? QString() : QStringLiteral("     ");
    // Posting touches no label; only the tick copies the last text posted.
    for (const QString &post : posts) {
        bar->SetStatusMessage(post, rightSide);
        QCOMPARE(target->text(), QStringLiteral("before"));
    }
    QVERIFY(NextTick());
    QCOMPARE(target->text(), shown);
    QCOMPARE(other->text(), otherShown);
    // The next tick writes the same texts again.
    QVERIFY(NextTick());
    QCOMPARE(target->text(), shown);
}

void TestStatusBar::oneInstanceWhateverTheParent()
{
    QWidget elsewhere;
    QCOMPARE(QelStatusBar::GetStatusBar(&elsewhere), bar);
    QCOMPARE(bar->parentWidget(), window.get());

    QPointer<QelStatusBar> gone(bar);
    QelStatusBar::DeleteStatusBar();
    QVERIFY(gone.isNull());
    QelStatusBar::DeleteStatusBar();
    // A later call builds a new bar under the parent it is given.
    bar = QelStatusBar::GetStatusBar(&elsewhere);
    QVERIFY(bar);
    QCOMPARE(bar->parentWidget(), &elsewhere);
    QelStatusBar::DeleteStatusBar();
    bar = nullptr;
}

void TestStatusBar::helpOnlyForARightPressOnTheLeft_data()
{
    QTest::addColumn<bool>("onLeft");
    QTest::addColumn<int>("buttonCode");
    QTest::addColumn<int>("emitted");
    QTest::newRow("right press, left label") << true << int(Qt::RightButton) << 1;
    QTest::newRow("left press, left label") << true << int(Qt::LeftButton) << 0;
    QTest::newRow("right press, right label") << false << int(Qt::RightButton) << 0;
    QTest::newRow("left press, right label") << false << int(Qt::LeftButton) << 0;
}

void TestStatusBar::helpOnlyForARightPressOnTheLeft()
{
    QFETCH(bool, onLeft);
    QFETCH(int, buttonCode);
    const auto button = Qt::MouseButton(buttonCode);
    QFETCH(int, emitted);
    QLabel *label = onLeft ? bar->GetLeftLabel() : bar->GetRightLabel();
    QPoint pressedAt;
    Qt::MouseButton pressedWith = Qt::NoButton;
    int count = 0;
    connect(bar, &QelStatusBar::StatusHelp, this, [&](QMouseEvent *mouseEvent) {
        ++count;
        pressedAt = mouseEvent->pos();
        pressedWith = mouseEvent->button();
    });
    // The label still sees the press: the bar never consumes it.
    bool labelSawIt = false;
    struct Watch : QObject {
        bool *seen;
        explicit Watch(bool *s) : seen(s) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::MouseButtonPress)
                *seen = true;
            return false;
        }
    } watch(&labelSawIt);
    // Installed first, so it runs after the bar's filter.
    label->installEventFilter(&watch);
    label->removeEventFilter(bar);
    label->installEventFilter(bar);
    QTest::mousePress(label, button, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(label, button, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(count, emitted);
    if (emitted) {
        QCOMPARE(pressedAt, QPoint(5, 5));
        QCOMPARE(pressedWith, Qt::RightButton);
    }
    QVERIFY(labelSawIt);
    label->removeEventFilter(&watch);
}

QTEST_MAIN(TestStatusBar)
#include "tst_status_bar.moc"
