// The layer tree's name editor rules: which keys, clicks and focus changes
// commit the typed name and close the editor, and the right-click exception
// that keeps the editor open while its context menu is in use.
#include "Layers/QelEditorDelegate.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include "ItemEditorHelpers.h"

#include <memory>

#ifndef KELD_TEST_METATYPE_QABSTRACTITEMDELEGATE_ENDEDITHINT
#define KELD_TEST_METATYPE_QABSTRACTITEMDELEGATE_ENDEDITHINT
Q_DECLARE_METATYPE(QAbstractItemDelegate::EndEditHint)
#endif

class TestEditorDelegate : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void commitsAndCloses_data();
    void commitsAndCloses();
    void escapeCancels();
    void rightPressKeepsTheEditorOpenUntilTheMouseLeaves();
    void otherButtonsAndKeysLeaveTheEditorOpen();

private:
    QLineEdit *Edit();

    std::unique_ptr<QTreeWidget> tree;
    QelEditorDelegate *delegate = nullptr;
    QTreeWidgetItem *row = nullptr;
    std::unique_ptr<QSignalSpy> closed;
    std::unique_ptr<QSignalSpy> activated;
};

void TestEditorDelegate::init()
{
    qRegisterMetaType<QAbstractItemDelegate::EndEditHint>();
    tree.reset(new QTreeWidget);
    tree->setColumnCount(1);
    delegate = new QelEditorDelegate(tree.get());
    tree->setItemDelegate(delegate);
    row = new QTreeWidgetItem(tree.get(), QStringList{QStringLiteral("Layer 1")});
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    closed.reset(new QSignalSpy(delegate, &QAbstractItemDelegate::closeEditor));
    activated.reset(new QSignalSpy(delegate, &QelEditorDelegate::activateLayer));
    tree->show();
    QVERIFY(QTest::qWaitForWindowExposed(tree.get()));
}

void TestEditorDelegate::cleanup()
{
    closed.reset();
    activated.reset();
    tree.reset();
}

QLineEdit *TestEditorDelegate::Edit()
{
    tree->setCurrentItem(row);
    tree->editItem(row, 0);
    return ItemEditor::TypeInto(tree->viewport(), QStringLiteral("Stage"));
}

void TestEditorDelegate::commitsAndCloses_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("activations");
    QTest::newRow("Tab") << "Tab" << 0;
    QTest::newRow("Return") << "Return" << 0;
    QTest::newRow("Enter") << "Enter" << 0;
    QTest::newRow("left press") << "left" << 1;
    QTest::newRow("loss of focus") << "focus" << 0;
}

void TestEditorDelegate::commitsAndCloses()
{
    QFETCH(QString, how);
    QFETCH(int, activations);
    QPointer<QLineEdit> editor = Edit();
    QVERIFY(editor);
    if (how == QLatin1String("Tab"))
        QTest::keyClick(editor, Qt::Key_Tab);
    else if (how == QLatin1String("Return"))
        QTest::keyClick(editor, Qt::Key_Return);
    else if (how == QLatin1String("Enter"))
        QTest::keyClick(editor, Qt::Key_Enter);
    else if (how == QLatin1String("left"))
        QTest::mouseClick(editor, Qt::LeftButton, Qt::NoModifier, QPoint(4, editor->height() / 2));
    else
        ItemEditor::LoseFocus(editor);
    QCOMPARE(row->text(0), QStringLiteral("Stage"));
    QCOMPARE(closed->count(), 1);
    QCOMPARE(closed->at(0).at(1).value<QAbstractItemDelegate::EndEditHint>(), QAbstractItemDelegate::NoHint);
    QCOMPARE(activated->count(), activations);
    // The closing editor's own later loss of focus closes nothing again.
    QVERIFY(editor);
    ItemEditor::LoseFocus(editor);
    QCOMPARE(closed->count(), 1);
    QVERIFY(!ItemEditor::Open(tree->viewport()));
}

void TestEditorDelegate::escapeCancels()
{
    QLineEdit *editor = Edit();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Escape);
    QCOMPARE(row->text(0), QStringLiteral("Layer 1"));
    QVERIFY(!ItemEditor::Open(tree->viewport()));
    QCOMPARE(activated->count(), 0);
}

void TestEditorDelegate::rightPressKeepsTheEditorOpenUntilTheMouseLeaves()
{
    QPointer<QLineEdit> editor = Edit();
    QVERIFY(editor);
    QTest::mouseClick(editor, Qt::RightButton, Qt::NoModifier, QPoint(4, editor->height() / 2));
    ItemEditor::LoseFocus(editor);
    QCOMPARE(closed->count(), 0);
    QCOMPARE(row->text(0), QStringLiteral("Layer 1"));
    QVERIFY(ItemEditor::Open(tree->viewport()));
    QVERIFY(editor);

    // Once the mouse has left the editor, losing the focus commits again.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(editor, &leave);
    ItemEditor::LoseFocus(editor);
    QCOMPARE(closed->count(), 1);
    QCOMPARE(row->text(0), QStringLiteral("Stage"));
    QCOMPARE(activated->count(), 0);
}

void TestEditorDelegate::otherButtonsAndKeysLeaveTheEditorOpen()
{
    QLineEdit *editor = Edit();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_A);
    QCOMPARE(editor->text(), QStringLiteral("Stagea"));
    QTest::mousePress(editor, Qt::MiddleButton, Qt::NoModifier, QPoint(4, editor->height() / 2));
    QCOMPARE(closed->count(), 0);
    QVERIFY(ItemEditor::Open(tree->viewport()));
    QCOMPARE(activated->count(), 0);
}

QTEST_MAIN(TestEditorDelegate)
#include "tst_editor_delegate.moc"
