// The date pop-up clicked as a user clicks it: its form, one signal per
// click on a day with the pop-up closing, month navigation and a click
// outside choosing nothing.
#include "MainWindow/QelCalendar.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>

// Qt Test runs the private slots as tests, with init() before and cleanup() after each one and
// each data row, so no test sees a pop-up that another has clicked.
class TestCalendar : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void form();
    void oneSignalPerClickedDay_data();
    void oneSignalPerClickedDay();
    void navigationAndOutsideChooseNothing();

private:
    // The cell of day in the month shown.
    QPoint CellOf(int day) const;

    // Owns the whole widget tree; calendar and days point into it, so they are valid only until
    // the pop-up is reset.
    std::unique_ptr<QelCalendar> popup;
    QCalendarWidget *calendar = nullptr;
    QTableView *days = nullptr;
};

void TestCalendar::init()
{
    popup.reset(new QelCalendar);
    calendar = popup->findChild<QCalendarWidget *>(QStringLiteral("calendarWidget"));
    QVERIFY(calendar);
    // A fixed month makes the expected dates constant, and the 1st is none of the days clicked
    // later.
    calendar->setSelectedDate(QDate(2026, 12, 1));
    calendar->setCurrentPage(2026, 12);
    days = calendar->findChild<QTableView *>();
    QVERIFY(days);
    popup->move(100, 100);
    popup->show();
    QVERIFY(QTest::qWaitForWindowExposed(popup.get()));
}

void TestCalendar::cleanup()
{
    popup.reset();
}

// Searches the grid by displayed text and returns the first match, in viewport coordinates, so
// clicks must go to days->viewport(). Keep day within 8 to 21: 30 could match November's 30th
// ahead of December's.
QPoint TestCalendar::CellOf(int day) const
{
    const QAbstractItemModel *model = days->model();
    // Days of the neighbouring months share the grid; the 8th to the 21st
    // appear once.
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            if (model->data(index, Qt::DisplayRole).toString() == QString::number(day))
                return days->visualRect(index).center();
        }
    }
    // Marks a day that was not found; a real cell has x of 0 or more.
    return QPoint(-1, -1);
}

void TestCalendar::form()
{
    QCOMPARE(popup->objectName(), QStringLiteral("QelCalendar"));
    QCOMPARE(popup->size(), QSize(296, 183));
    QCOMPARE(popup->minimumSize(), QSize(296, 183));
    QCOMPARE(popup->maximumSize(), QSize(296, 183));
    QCOMPARE(popup->windowTitle(), QStringLiteral("Form"));
    QVERIFY(popup->windowFlags() & Qt::Popup);
    auto *grid = popup->findChild<QGridLayout *>(QStringLiteral("gridLayout"));
    QVERIFY(grid);
    QCOMPARE(grid->spacing(), 0);
    QCOMPARE(grid->contentsMargins(), QMargins(0, 0, 0, 0));
    QCOMPARE(grid->itemAtPosition(0, 0)->widget(), static_cast<QWidget *>(calendar));
    QVERIFY(calendar->styleSheet().contains(QStringLiteral(":/Images/drop_down_arrow.png")));
    // The style sheet check compares text only; loading the image proves that the resource is
    // built in and readable.
    QVERIFY(!QImage(QStringLiteral(":/Images/drop_down_arrow.png")).isNull());
    if (!qgetenv("KELD_SCREENSHOT_DIR").isEmpty())
        popup->grab().save(QString::fromLocal8Bit(qgetenv("KELD_SCREENSHOT_DIR")) + QStringLiteral("/calendar.png"));
}

// Both ends of the unambiguous range and a day between them.
void TestCalendar::oneSignalPerClickedDay_data()
{
    QTest::addColumn<int>("day");
    QTest::newRow("8th") << 8;
    QTest::newRow("17th") << 17;
    QTest::newRow("21st") << 21;
}

void TestCalendar::oneSignalPerClickedDay()
{
    QFETCH(int, day);
    QSignalSpy picked(popup.get(), &QelCalendar::dateChanged);
    const QPoint cell = CellOf(day);
    QVERIFY(cell.x() >= 0);
    QTest::mouseClick(days->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.at(0).at(0).toDate(), QDate(2026, 12, day));
    // Polls while events are processed, so the pop-up need not have closed by the time the click
    // returns.
    QTRY_VERIFY(!popup->isVisible());
    // Shown again for the next pick, it still works.
    popup->show();
    QVERIFY(QTest::qWaitForWindowExposed(popup.get()));
    QTest::mouseClick(days->viewport(), Qt::LeftButton, Qt::NoModifier, CellOf(10));
    // The spy keeps the first signal, so the second pick brings the total to 2 and sits at index
    // 1.
    QCOMPARE(picked.count(), 2);
    QCOMPARE(picked.at(1).at(0).toDate(), QDate(2026, 12, 10));
}

void TestCalendar::navigationAndOutsideChooseNothing()
{
    QSignalSpy picked(popup.get(), &QelCalendar::dateChanged);
    auto *next = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_nextmonth"));
    QVERIFY(next);
    QTest::mouseClick(next, Qt::LeftButton);
    // December 2026 plus one month is January 2027, so the year has to roll over too.
    QCOMPARE(calendar->monthShown(), 1);
    QCOMPARE(calendar->yearShown(), 2027);
    QCOMPARE(picked.count(), 0);
    QVERIFY(popup->isVisible());

    // With a width of 296 the click lands at x = 316, beyond the right edge.
    QTest::mouseClick(popup.get(), Qt::LeftButton, Qt::NoModifier, QPoint(popup->width() + 20, 10));
    QTRY_VERIFY(!popup->isVisible());
    // Counted after the pop-up has hidden, so a signal sent while closing would show up.
    QCOMPARE(picked.count(), 0);
}

// The moc include below is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestCalendar)
#include "tst_calendar.moc"
