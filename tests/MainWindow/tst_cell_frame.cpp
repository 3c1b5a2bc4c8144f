// The cell frame of the widget tables: one widget in a frame's layout with
// the margins and alignment asked, named under its key as an unsigned 64-bit
// address; read back only among the frame's own children, so a stale, zero,
// missing or foreign value finds nothing; the table owns frame and widget.
#include "MainWindow/QelCellFrame.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

class TestCellFrame : public QObject
{
    Q_OBJECT

private slots:
    void wrapsOneWidgetNamedByItsKey()
    {
        auto *combo = new QComboBox;
        std::unique_ptr<QFrame> frame(QelCellFrame::Wrap(combo, "systemElementsModelsFrame",
                                                         QelCellFrame::kComboMargins, Qt::AlignVCenter));
        QVERIFY(!frame->parent());
        auto *layout = qobject_cast<QHBoxLayout *>(frame->layout());
        QVERIFY(layout);
        QCOMPARE(layout->count(), 1);
        QCOMPARE(layout->contentsMargins(), QMargins(4, 0, 4, 0));
        QCOMPARE(layout->itemAt(0)->alignment(), Qt::AlignVCenter);
        QCOMPARE(combo->parentWidget(), frame.get());
        const QVariant stored = frame->property("systemElementsModelsFrame");
        QCOMPARE(stored.userType(), int(QMetaType::ULongLong));
        QCOMPARE(stored.toULongLong(), qulonglong(quintptr(combo)));
        QCOMPARE(QelCellFrame::Named(frame.get(), "systemElementsModelsFrame"), combo);
        QCOMPARE(QelCellFrame::NamedAs<QComboBox>(frame.get(), "systemElementsModelsFrame"), combo);
        // The wrong class or another key finds nothing.
        QVERIFY(!QelCellFrame::NamedAs<QPushButton>(frame.get(), "systemElementsModelsFrame"));
        QVERIFY(!QelCellFrame::Named(frame.get(), "buttonFrame"));
    }

    void withoutKeyNoProperty()
    {
        std::unique_ptr<QFrame> frame(QelCellFrame::Wrap(new QLabel("1"), nullptr, QelCellFrame::kNoMargins,
                                                         Qt::AlignHCenter));
        QVERIFY(frame->dynamicPropertyNames().isEmpty());
        QCOMPARE(frame->layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    }

    // A value that names no child of the frame is never used as a pointer.
    void foreignOrStaleValuesFindNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("zero") << 0;
        QTest::newRow("another frame's widget") << 1;
        QTest::newRow("deleted widget") << 2;
        QTest::newRow("not a number") << 3;
        QTest::newRow("null frame") << 4;
    }

    void foreignOrStaleValuesFindNothing()
    {
        QFETCH(int, kind);
        auto *own = new QComboBox;
        std::unique_ptr<QFrame> frame(QelCellFrame::Wrap(own, "key", QelCellFrame::kComboMargins));
        QComboBox elsewhere;
        switch (kind) {
        case 0: frame->setProperty("key", QVariant::fromValue<qulonglong>(0)); break;
        case 1: frame->setProperty("key", QVariant::fromValue<qulonglong>(quintptr(&elsewhere))); break;
        case 2: {
            auto *gone = new QComboBox(frame.get());
            const qulonglong address = quintptr(gone);
            delete gone;
            frame->setProperty("key", QVariant::fromValue<qulonglong>(address));
            // Only the frame's living children can answer; the address of the
            // deleted one is not among them (unless reused by a child).
            QWidget *found = QelCellFrame::Named(frame.get(), "key");
            QVERIFY(!found || found->parentWidget() == frame.get());
            return;
        }
        case 3: frame->setProperty("key", QStringLiteral("combo")); break;
        case 4: QVERIFY(!QelCellFrame::Named(nullptr, "key")); return;
        }
        QVERIFY(!QelCellFrame::Named(frame.get(), "key"));
    }

    void putIntoHiddenOrShownTable_data()
    {
        QTest::addColumn<bool>("shownFirst");
        QTest::newRow("table not shown yet") << false;
        QTest::newRow("table shown") << true;
    }

    // A table not shown yet takes the empty frame first and the widget
    // after it: the cell ends the same either way, the widget's own style
    // sheet and the window's both apply, and it shows with the table.
    void putIntoHiddenOrShownTable()
    {
        QFETCH(bool, shownFirst);
        QWidget window;
        window.setStyleSheet(QStringLiteral("QPushButton { background-color: rgb(4, 5, 6); }"));
        auto *table = new QTableWidget(3, 3, &window);
        (new QVBoxLayout(&window))->addWidget(table);
        table->horizontalHeader()->setDefaultSectionSize(120);
        table->verticalHeader()->setDefaultSectionSize(40);
        if (shownFirst) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        QPointer<QPushButton> first = new QPushButton(QStringLiteral("first"));
        QPointer<QFrame> firstFrame =
            QelCellFrame::Put(table, 1, 2, first, "buttonFrame", QelCellFrame::kComboMargins);
        auto *button = new QPushButton(QStringLiteral("cell"));
        button->setStyleSheet(QStringLiteral("QPushButton { color: rgb(1, 2, 3); font-size: 17px; }"));
        QFrame *frame = QelCellFrame::Put(table, 1, 2, button, "buttonFrame", QelCellFrame::kComboMargins,
                                          Qt::AlignRight);
        QCOMPARE(QelCellFrame::FrameAt(table, 1, 2), frame);
        QCOMPARE(frame->parentWidget(), table->viewport());
        QCOMPARE(button->parentWidget(), frame);
        QCOMPARE(QelCellFrame::NamedAs<QPushButton>(frame, "buttonFrame"), button);
        auto *layout = qobject_cast<QHBoxLayout *>(frame->layout());
        QVERIFY(layout);
        QCOMPARE(layout->count(), 1);
        QCOMPARE(layout->itemAt(0)->widget(), button);
        QCOMPARE(layout->itemAt(0)->alignment(), Qt::AlignRight);
        QCOMPARE(layout->contentsMargins(), QelCellFrame::kComboMargins);
        // In a shown table the widget is visible at once, not at the next
        // turn of the event loop.
        QCOMPARE(button->isVisible(), shownFirst);
        if (!shownFirst) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        QVERIFY(button->isVisible());
        QCOMPARE(button->font().pixelSize(), 17);
        QCOMPARE(button->palette().color(QPalette::ButtonText), QColor(1, 2, 3));
        QCOMPARE(button->palette().color(QPalette::Button), QColor(4, 5, 6));
        // Laid out at the right of the frame, inside its margin.
        QTRY_COMPARE(button->geometry().right(), frame->width() - 1 - QelCellFrame::kComboMargins.right());
        QVERIFY(table->visualRect(table->model()->index(1, 2)).contains(frame->geometry().center()));
        // The replaced frame and its widget go.
        QTRY_VERIFY(firstFrame.isNull());
        QVERIFY(first.isNull());
    }

    void tableCellsOwnTheirFrames()
    {
        QTableWidget table(2, 3);
        QPointer<QPushButton> button = new QPushButton;
        QFrame *frame = QelCellFrame::Put(&table, 1, 2, button, "buttonFrame", QelCellFrame::kNoMargins);
        QCOMPARE(QelCellFrame::FrameAt(&table, 1, 2), frame);
        QCOMPARE(QelCellFrame::ChildAt<QPushButton>(&table, 1, 2), button.data());
        QVERIFY(!QelCellFrame::ChildAt<QComboBox>(&table, 1, 2));
        // Outside the table or in an empty cell: no frame.
        QVERIFY(!QelCellFrame::FrameAt(&table, 0, 0));
        QVERIFY(!QelCellFrame::FrameAt(&table, 2, 0));
        QVERIFY(!QelCellFrame::FrameAt(&table, -1, 0));
        QVERIFY(!QelCellFrame::ChildAt<QPushButton>(&table, 5, 5));
        // A plain widget in a cell is no frame.
        table.setCellWidget(0, 1, new QLabel("plain"));
        QVERIFY(!QelCellFrame::FrameAt(&table, 0, 1));
        table.removeCellWidget(1, 2);
        QVERIFY(!QelCellFrame::FrameAt(&table, 1, 2));
        QTRY_VERIFY(button.isNull());
    }
};

QTEST_MAIN(TestCellFrame)
#include "tst_cell_frame.moc"
