// The inventory tables' name editor rules: which keys and focus changes
// commit the typed name, Escape dropping it, a left click doing nothing, the
// right-click exception that keeps the editor open while its context menu is
// in use, and the extra filter that every editor gets.
#include "MainWindow/QelTableWidgetItemDelegate.h"

#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include "ItemEditorHelpers.h"

#include <memory>

#ifndef KELD_TEST_METATYPE_QABSTRACTITEMDELEGATE_ENDEDITHINT
#define KELD_TEST_METATYPE_QABSTRACTITEMDELEGATE_ENDEDITHINT
Q_DECLARE_METATYPE(QAbstractItemDelegate::EndEditHint)
#endif

namespace {
// Stands for the main window: notes the key presses it sees on editors.
class KeyWatcher : public QObject
{
public:
    QList<int> keys;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            keys << static_cast<QKeyEvent *>(event)->key();
        return false;
    }
};
} // namespace

class TestTableItemDelegate : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void endsOfAnEdit_data();
    void endsOfAnEdit();
    void rightPressKeepsTheEditorOpenUntilTheMouseLeaves();
    void extraFilterSeesEveryEditor();

private:
    QLineEdit *Edit();

    KeyWatcher watcher;
    std::unique_ptr<QTableWidget> table;
    std::unique_ptr<QelTableWidgetItemDelegate> delegate;
    QTableWidgetItem *cell = nullptr;
    std::unique_ptr<QSignalSpy> closed;
};

void TestTableItemDelegate::init()
{
    qRegisterMetaType<QAbstractItemDelegate::EndEditHint>();
    watcher.keys.clear();
    delegate.reset(new QelTableWidgetItemDelegate(&watcher));
    QVERIFY(!delegate->parent());
    table.reset(new QTableWidget(1, 2));
    table->setObjectName(QStringLiteral("LoudSpeakerTable"));
    table->setItemDelegate(delegate.get());
    cell = new QTableWidgetItem(QStringLiteral("Array 1"));
    table->setItem(0, 0, cell);
    closed.reset(new QSignalSpy(delegate.get(), &QAbstractItemDelegate::closeEditor));
    table->show();
    QVERIFY(QTest::qWaitForWindowExposed(table.get()));
}

void TestTableItemDelegate::cleanup()
{
    closed.reset();
    table.reset();
    delegate.reset();
}

QLineEdit *TestTableItemDelegate::Edit()
{
    // The last edit's editor goes first, so the new one is found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    table->setCurrentItem(cell);
    table->editItem(cell);
    return ItemEditor::TypeInto(table->viewport(), QStringLiteral("Stage"));
}

void TestTableItemDelegate::endsOfAnEdit_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("open");
    QTest::newRow("Tab commits") << "Tab" << "Stage" << false;
    QTest::newRow("Return commits") << "Return" << "Stage" << false;
    QTest::newRow("Enter commits") << "Enter" << "Stage" << false;
    QTest::newRow("loss of focus commits") << "focus" << "Stage" << false;
    QTest::newRow("Escape drops the name") << "Escape" << "Array 1" << false;
    QTest::newRow("left press leaves it open") << "left" << "Array 1" << true;
    QTest::newRow("middle press leaves it open") << "middle" << "Array 1" << true;
    QTest::newRow("a letter is typed") << "letter" << "Array 1" << true;
}

void TestTableItemDelegate::endsOfAnEdit()
{
    QFETCH(QString, how);
    QFETCH(QString, name);
    QFETCH(bool, open);
    QPointer<QLineEdit> editor = Edit();
    QVERIFY(editor);
    const QPoint inside(4, editor->height() / 2);
    if (how == QLatin1String("Tab"))
        QTest::keyClick(editor, Qt::Key_Tab);
    else if (how == QLatin1String("Return"))
        QTest::keyClick(editor, Qt::Key_Return);
    else if (how == QLatin1String("Enter"))
        QTest::keyClick(editor, Qt::Key_Enter);
    else if (how == QLatin1String("Escape"))
        QTest::keyClick(editor, Qt::Key_Escape);
    else if (how == QLatin1String("left"))
        QTest::mouseClick(editor, Qt::LeftButton, Qt::NoModifier, inside);
    else if (how == QLatin1String("middle"))
        QTest::mousePress(editor, Qt::MiddleButton, Qt::NoModifier, inside);
    else if (how == QLatin1String("letter"))
        QTest::keyClick(editor, Qt::Key_A);
    else
        ItemEditor::LoseFocus(editor);
    QCOMPARE(cell->text(), name);
    QCOMPARE(ItemEditor::Open(table->viewport()), open);
    QCOMPARE(closed->count(), open ? 0 : 1);
    if (open) {
        QVERIFY(editor);
        QCOMPARE(editor->text(), how == QLatin1String("letter") ? QStringLiteral("Stagea") : QStringLiteral("Stage"));
    } else if (editor) {
        // The closing editor's own later loss of focus closes nothing again.
        ItemEditor::LoseFocus(editor);
        QCOMPARE(closed->count(), 1);
        QCOMPARE(cell->text(), name);
    }
}

void TestTableItemDelegate::rightPressKeepsTheEditorOpenUntilTheMouseLeaves()
{
    QPointer<QLineEdit> editor = Edit();
    QVERIFY(editor);
    QTest::mouseClick(editor, Qt::RightButton, Qt::NoModifier, QPoint(4, editor->height() / 2));
    ItemEditor::LoseFocus(editor);
    QCOMPARE(closed->count(), 0);
    QCOMPARE(cell->text(), QStringLiteral("Array 1"));
    QVERIFY(ItemEditor::Open(table->viewport()));

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(editor, &leave);
    ItemEditor::LoseFocus(editor);
    QCOMPARE(closed->count(), 1);
    QCOMPARE(cell->text(), QStringLiteral("Stage"));
}

void TestTableItemDelegate::extraFilterSeesEveryEditor()
{
    for (int round = 0; round < 2; ++round) {
        QLineEdit *editor = Edit();
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // "Stage" typed into each of two editors; the view's own filter, the
    // delegate, runs first and consumes Return before the extra filter.
    const QList<int> typed{Qt::Key_S, Qt::Key_T, Qt::Key_A, Qt::Key_G, Qt::Key_E};
    QCOMPARE(watcher.keys, typed + typed);
}

QTEST_MAIN(TestTableItemDelegate)
#include "tst_table_item_delegate.moc"
