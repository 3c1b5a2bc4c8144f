// The layer tree driven as a user drives it: renaming in place, adding and
// removing layers with the row chosen afterwards, presses in the lock,
// visibility and colour columns, and the codes of ToggleBoolItem. The main
// window's part (opening the name editor on a double-click, deciding on
// column presses) is played by a small stand-in wired to the tree's signals.
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Layers/QelTreeWidget.h"
#include "LayerTestObjects.h"
#include "LayerTreeSetup.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// QSignalSpy keeps signal arguments as QVariant, and reading a row pointer back with value() needs
// the type declared to the metatype system.
Q_DECLARE_METATYPE(QTreeWidgetItem *)
#ifndef KELD_TEST_METATYPE_QMOUSEEVENT
#define KELD_TEST_METATYPE_QMOUSEEVENT
Q_DECLARE_METATYPE(QMouseEvent *)
#endif

namespace {

using Notification = std::tuple<QString, QString, int>;

} // namespace

// Unlike hand-built trees, this fixture has its project created by the project manager, so that it
// is the active project, and begins with Layer 0 in place. The helpers turn rows and columns into
// real mouse and key events on the tree's viewport, and the tests then compare three views of the
// result: the rows, the manager's layers and the signals sent out.
class TestLayerTreeWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void renameInPlace_data();
    void renameInPlace();
    void renameWithTheEditKeyRenamesTheEditedRow();
    void leftClickIntoTheEditorCommitsAndActivates();
    void addNewLayer();
    void removalSelectsTheRowBelow();
    void removalOfTheLastRowSelectsTheRowAbove();
    void removalOfAnExpandedDrawingLayerSkipsItsOwnSublayers();
    void removalNextToADrawingLayerSelectsIt();
    void removalChoosingASublayerRowMakesItsDrawingLayerCurrent();
    void refusedRemovalsChangeNothing_data();
    void refusedRemovalsChangeNothing();
    void columnPresses();
    void sublayerColumnPresses();
    void secondPressAfterDoubleClickActivatesTheLayer();
    void sublayerRowNamesNoLayer();
    void toggleBoolItemCodes_data();
    void toggleBoolItemCodes();
    void notifyInternalChange();

private:
    QelLayer *NewLayer();
    QelLayer *NewDrawingLayer(const std::vector<std::string> &sublayers);
    QPoint At(QTreeWidgetItem *row, int column) const;
    void Press(QTreeWidgetItem *row, int column, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void DoubleClick(QTreeWidgetItem *row);
    QLineEdit *OpenEditor() const;
    void Type(QLineEdit *editor, const QString &text);
    QTreeWidgetItem *Row(const std::string &layerName) const;
    QStringList RowNames() const;
    QList<Notification> Notifications() const;

    // Project and manager are borrowed; both belong to the project manager's instance, which
    // cleanup deletes.
    QelProject *project = nullptr;
    QelLayerManager *manager = nullptr;
    std::unique_ptr<QelTreeWidget> tree;
    // Records the tree's notices from the end of init onwards. Notifications() turns them into
    // comparable tuples.
    std::unique_ptr<QSignalSpy> notifications;
    QStringList shown;
};

void TestLayerTreeWidget::init()
{
    // The declarations above serve QVariant at compile time; this registers the pointer types at
    // run time too, so that the spies can store them.
    qRegisterMetaType<QTreeWidgetItem *>();
    qRegisterMetaType<QMouseEvent *>();
    RecordMessages(&shown);
    QelProjectManager::GetCurrentInstance()->CreateProject(QString());
    project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    QVERIFY(project);
    manager = project->layerManager;

    // Configured as the main window's side-bar form and constructor do.
    tree.reset(new QelTreeWidget);
    tree->setObjectName(QStringLiteral("treeWidget"));
    tree->setFixedWidth(150);
    tree->resize(150, 400);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tree->setAutoScroll(false);
    // Only the edit key opens an editor by itself. A double-click does so solely through the
    // handler connected below.
    tree->setEditTriggers(QAbstractItemView::EditKeyPressed);
    // With no selection in use, the tests look at the current row and not at selected rows.
    tree->setSelectionMode(QAbstractItemView::NoSelection);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setRootIsDecorated(false);
    // Because expansion is animated, a press sent right after a drawing row is expanded can be
    // ignored; one test therefore repeats its press until it takes effect.
    tree->setAnimated(true);
    tree->header()->setCascadingSectionResizes(true);
    tree->header()->setMinimumSectionSize(22);
    SetSideBarColumnWidths(tree.get());
    tree->setStyleSheet(QStringLiteral(
        "gridline-color: rgb(21, 255, 165);\nselection-color: rgb(90, 133, 214);\nborder:none;"));

    // The main window's part: a double-click opens the name editor on a
    // layer row other than the first layer and not a drawing layer; a press
    // in the lock or visibility column toggles the layer or sublayer.
    connect(tree.get(), &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *row, int) {
        // "Y" in column 1 marks a sublayer row. It is left out before the lookup by name, since a
        // sublayer may carry the same name as a layer.
        if (row->text(1) == QLatin1String("Y"))
            return;
        QelLayer *layer = manager->GetLayerWithName(row->text(0).toStdString());
        // The lookup gives null when the text names no layer, so this is tested before the order
        // number and the models. Order number 0 is the first layer, whatever it is called.
        if (!layer || layer->GetOrderNumber() == 0 || layer->HasDXFModel() || layer->HasSKPModel())
            return;
        // The edited row is made current first, so the current row and the open editor belong
        // together.
        tree->setCurrentItem(row);
        tree->editItem(row, 0);
    });
    ToggleColumnsAsTheWindowDoes(tree.get(), this);

    QVERIFY(AttachTree(manager, tree.get(), true));
    // The spy starts after the attachment, so nothing sent while attaching ends up in a test's
    // list.
    notifications.reset(new QSignalSpy(tree.get(), &QelTreeWidget::LayerManagerNotification));
    tree->show();
    QVERIFY(QTest::qWaitForWindowExposed(tree.get()));
}

// The spy goes first, then the project manager's instance while the tree is still alive, then the
// tree. The hook and the canvas manager are global, so they are put back as well and do not carry
// over into the next test.
void TestLayerTreeWidget::cleanup()
{
    notifications.reset();
    QelProjectManager::DeleteInstance();
    tree.reset();
    QelMessageBox::SetHook(QelMessageBox::Hook());
    QelCanvasManager::DeleteCanvasManager();
}

// Goes to the manager directly and not through the tree's AddNewLayer, so it sends no
// notification; the tests rely on this when they compare the whole list.
QelLayer *TestLayerTreeWidget::NewLayer()
{
    QelReturnValue result = QEL_LAYER_CREATION_FAILED;
    return manager->CreateNewLayer(result, false, false, std::string(), std::string(), false);
}

// The sublayers are filled in before the drawing is placed, because their rows are made from the
// map handed over here. The sublayer rows end up as children of the new layer's row.
QelLayer *TestLayerTreeWidget::NewDrawingLayer(const std::vector<std::string> &sublayers)
{
    auto *drawing = new TestDrawing(QEL_DXF_MODEL);
    drawing->AddLayers(sublayers);
    return manager->PlaceDrawingOnNewLayer(drawing, &drawing->dxfLayers, false, QString(), QString());
}

// Gives the middle of the cell in viewport coordinates, which is what the mouse helpers need. The
// null case takes a point 5 pixels above the viewport's lower edge, so the list must be short
// enough to leave that space empty.
QPoint TestLayerTreeWidget::At(QTreeWidgetItem *row, int column) const
{
    const int x = tree->columnViewportPosition(column) + tree->columnWidth(column) / 2;
    // Below the last row when there is none.
    const int y = row ? tree->visualItemRect(row).center().y() : tree->viewport()->height() - 5;
    return QPoint(x, y);
}

// The events go to the viewport, not to the tree widget, because an item view receives its mouse
// input there. A click is a press followed by a release.
void TestLayerTreeWidget::Press(QTreeWidgetItem *row, int column, Qt::MouseButton button,
                                Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(tree->viewport(), button, modifiers, At(row, column));
}

// The leading click matters: the tree handles that ordinary press before it sees the double-click,
// so its effect on the current row is part of what is tested.
void TestLayerTreeWidget::DoubleClick(QTreeWidgetItem *row)
{
    // As the window system delivers one: a click, then the double-click.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, At(row, 0));
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, At(row, 0));
}

// A closed editor is deleted later, through the event loop. The pending deletions are carried out
// first, and hidden editors are passed over, so an editor that has just been closed is not taken
// for an open one.
QLineEdit *TestLayerTreeWidget::OpenEditor() const
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QLineEdit *editor : tree->viewport()->findChildren<QLineEdit *>()) {
        if (editor->isVisible())
            return editor;
    }
    return nullptr;
}

// Selecting the whole text and pressing Backspace clears the old name, so an empty text really
// leaves the editor empty and does not keep what was there.
void TestLayerTreeWidget::Type(QLineEdit *editor, const QString &text)
{
    editor->setFocus();
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
}

// Null when no layer has the name, and also when the layer has no row.
QTreeWidgetItem *TestLayerTreeWidget::Row(const std::string &layerName) const
{
    QelLayer *layer = manager->GetLayerWithName(layerName);
    return layer ? layer->GetTreeWidgetItem() : nullptr;
}

QStringList TestLayerTreeWidget::RowNames() const
{
    QStringList names;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        names << tree->topLevelItem(i)->text(0);
    return names;
}

// The signal carries a name, a second name and a kind. As the tests show, 0 is a removal, 1 an
// addition and 2 a renaming; only a renaming fills the second name.
QList<Notification> TestLayerTreeWidget::Notifications() const
{
    QList<Notification> list;
    for (const QList<QVariant> &arguments : *notifications)
        list << Notification(arguments[0].toString(), arguments[1].toString(), arguments[2].toInt());
    return list;
}

// ---------------------------------------------------------------- renaming

void TestLayerTreeWidget::renameInPlace_data()
{
    // The table is about Layer 1, with Layer 0 and Layer 2 as its neighbours whose names are
    // taken.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("rowText");
    QTest::addColumn<bool>("renamed");
    QTest::addColumn<QStringList>("messages");
    const QStringList taken{QStringLiteral("Layer with the new name already exists")};
    // After trimming this is the layer's own name, which does not count as taken: no message and
    // no notification.
    QTest::newRow("own name with blanks") << "  Layer 1  " << "Layer 1" << false << QStringList();
    QTest::newRow("empty") << "" << "Layer 1" << false << QStringList();
    QTest::newRow("blanks only") << "   " << "Layer 1" << false << QStringList();
    QTest::newRow("new name") << "Stage" << "Stage" << true << QStringList();
    QTest::newRow("new name with blanks") << "  Stage " << "Stage" << true << QStringList();
    QTest::newRow("taken") << "Layer 2" << "Layer 1" << false << taken;
    // Blanks are removed before the comparison, so they cannot be used to get a second "Layer 2".
    QTest::newRow("taken after trimming") << " Layer 2 " << "Layer 1" << false << taken;
    QTest::newRow("the first layer's name") << "Layer 0" << "Layer 1" << false << taken;
}

void TestLayerTreeWidget::renameInPlace()
{
    QFETCH(QString, typed);
    QFETCH(QString, rowText);
    QFETCH(bool, renamed);
    QFETCH(QStringList, messages);
    QelLayer *one = NewLayer();
    NewLayer();
    QTreeWidgetItem *row = one->GetTreeWidgetItem();

    // The double-click opens the editor by way of the handler in init, which lets Layer 1 through
    // because its order number is not 0.
    DoubleClick(row);
    QLineEdit *editor = OpenEditor();
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("Layer 1"));
    Type(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor closes on Return even if the name is refused; the row then shows the old name
    // again.
    QVERIFY(!OpenEditor());

    QCOMPARE(row->text(0), rowText);
    QCOMPARE(shown, messages);
    // Row text, layer name and lookup by name must agree in both outcomes, otherwise later actions
    // that find the layer through the row's text would miss it.
    QCOMPARE(QString::fromStdString(one->GetLayerName()), rowText);
    QCOMPARE(manager->GetLayerWithName(rowText.toStdString()), one);
    QCOMPARE(manager->GetNumberOfLayers(), 3);
    if (renamed) {
        QVERIFY(!manager->GetLayerWithName("Layer 1"));
        // Both renaming rows of the table end in "Stage" after trimming, so the expected notice
        // can be written out.
        QCOMPARE(Notifications(), (QList<Notification>{{"Layer 1", "Stage", 2}}));
    } else {
        QVERIFY(Notifications().isEmpty());
    }
}

void TestLayerTreeWidget::renameWithTheEditKeyRenamesTheEditedRow()
{
    QelLayer *zero = manager->GetLayerWithName("Layer 0");
    QelLayer *one = NewLayer();
    // A double-click on the first layer opens no editor but leaves its name behind.
    DoubleClick(zero->GetTreeWidgetItem());
    QVERIFY(!OpenEditor());
    // This press moves the current row to Layer 1, and F2 edits the current row. If the name left
    // from the double-click were used as the old name, Layer 0 would be renamed instead.
    Press(one->GetTreeWidgetItem(), 0);
    QCOMPARE(tree->currentItem(), one->GetTreeWidgetItem());
    tree->setFocus();
    QTest::keyClick(tree.get(), Qt::Key_F2);
    QLineEdit *editor = OpenEditor();
    QVERIFY(editor);
    Type(editor, QStringLiteral("Stage"));
    QTest::keyClick(editor, Qt::Key_Enter);

    QCOMPARE(QString::fromStdString(one->GetLayerName()), QStringLiteral("Stage"));
    QCOMPARE(QString::fromStdString(zero->GetLayerName()), QStringLiteral("Layer 0"));
    QCOMPARE(RowNames(), (QStringList{"Layer 0", "Stage"}));
    // The old name in the notice comes from the edited row as well, not from the row
    // double-clicked earlier.
    QCOMPARE(Notifications(), (QList<Notification>{{"Layer 1", "Stage", 2}}));
}

void TestLayerTreeWidget::leftClickIntoTheEditorCommitsAndActivates()
{
    QelLayer *one = NewLayer();
    QelLayer *two = NewLayer();
    QCOMPARE(manager->GetCurrentLayer(), two);
    DoubleClick(one->GetTreeWidgetItem());
    QLineEdit *editor = OpenEditor();
    QVERIFY(editor);
    Type(editor, QStringLiteral("Balcony"));
    // The click lands inside the editor itself. It does not just place the cursor: it ends the
    // editing and keeps the typed name.
    QTest::mouseClick(editor, Qt::LeftButton, Qt::NoModifier, QPoint(5, editor->height() / 2));
    QVERIFY(!OpenEditor());
    QCOMPARE(QString::fromStdString(one->GetLayerName()), QStringLiteral("Balcony"));
    // The click also made the renamed layer the current one.
    QCOMPARE(manager->GetCurrentLayer(), one);
}

// ---------------------------------------------------------------- adding and removing

void TestLayerTreeWidget::addNewLayer()
{
    QelLayer *one = NewLayer();
    NewLayer();
    // The new row goes below the current one, so Layer 3 stands between Layer 1 and Layer 2; its
    // number in the name is not its position.
    tree->setCurrentItem(one->GetTreeWidgetItem());
    QCOMPARE(tree->AddNewLayer(), QEL_LAYER_DONE);
    QCOMPARE(RowNames(), (QStringList{"Layer 0", "Layer 1", "Layer 3", "Layer 2"}));
    QCOMPARE(tree->currentItem(), Row("Layer 3"));
    QCOMPARE(manager->GetCurrentLayer(), manager->GetLayerWithName("Layer 3"));
    // One entry only: the two layers made earlier through the manager sent none, while the tree's
    // own AddNewLayer announces its layer.
    QCOMPARE(Notifications(), (QList<Notification>{{"Layer 3", "", 1}}));

    // A tree without a manager answers each request with a failure code of its own and sends no
    // notification.
    QelTreeWidget bare;
    QSignalSpy bareNotifications(&bare, &QelTreeWidget::LayerManagerNotification);
    QCOMPARE(bare.AddNewLayer(), QEL_LAYER_CREATION_FAILED);
    QCOMPARE(bare.RemoveLayer(QStringLiteral("Layer 1")), QEL_LAYER_NOT_FOUND);
    QCOMPARE(bare.ToggleBoolItem(QStringLiteral("Layer 1"), 1, false, false, QString()), QEL_LAYER_TREE_REFUSED);
    QCOMPARE(bareNotifications.count(), 0);
}

void TestLayerTreeWidget::removalSelectsTheRowBelow()
{
    QelLayer *one = NewLayer();
    QelLayer *two = NewLayer();
    Press(one->GetTreeWidgetItem(), 0);
    // The removal is announced while the layer still exists.
    bool existedWhenAnnounced = false;
    connect(tree.get(), &QelTreeWidget::LayerManagerNotification, this,
            [&](const QString &name, const QString &, int kind) {
                // Only the removal notice is of interest. At that moment the layer must still be
                // found by name, so a receiver can look at it before it goes.
                if (kind == 0)
                    existedWhenAnnounced = manager->GetLayerWithName(name.toStdString()) != nullptr;
            });
    QCOMPARE(tree->RemoveLayer(QStringLiteral("Layer 1")), QEL_LAYER_REMOVED);
    QVERIFY(existedWhenAnnounced);
    QCOMPARE(Notifications(), (QList<Notification>{{"Layer 1", "", 0}}));
    QCOMPARE(RowNames(), (QStringList{"Layer 0", "Layer 2"}));
    // Layer 2 moves up into the place of the removed row and becomes current in the tree and in
    // the manager alike.
    QCOMPARE(tree->currentItem(), two->GetTreeWidgetItem());
    QCOMPARE(manager->GetCurrentLayer(), two);
}

void TestLayerTreeWidget::removalOfTheLastRowSelectsTheRowAbove()
{
    QelLayer *one = NewLayer();
    NewLayer();
    // There is no row below Layer 2, so the choice falls on the row above it.
    QCOMPARE(tree->RemoveLayer(QStringLiteral("Layer 2")), QEL_LAYER_REMOVED);
    QCOMPARE(tree->currentItem(), one->GetTreeWidgetItem());
    QCOMPARE(manager->GetCurrentLayer(), one);
}

void TestLayerTreeWidget::removalOfAnExpandedDrawingLayerSkipsItsOwnSublayers()
{
    QelLayer *one = NewLayer();
    NewLayer();
    tree->setCurrentItem(one->GetTreeWidgetItem());
    QelLayer *drawing = NewDrawingLayer({"doors", "walls"});
    QCOMPARE(RowNames(), (QStringList{"Layer 0", "Layer 1", "Layer 3 (DXF)", "Layer 2"}));
    // Being expanded matters here: the next visible row is then "doors", which disappears together
    // with the layer and so cannot be chosen.
    QVERIFY(drawing->GetTreeWidgetItem()->isExpanded());
    // The tree ignores presses while it animates the drawing row's expansion.
    QTRY_VERIFY((Press(drawing->GetTreeWidgetItem(), 0), tree->currentItem() == drawing->GetTreeWidgetItem()));
    // The row below is the drawing's own first sublayer: the row above is taken.
    QCOMPARE(tree->RemoveLayer(QStringLiteral("Layer 3 (DXF)")), QEL_LAYER_REMOVED);
    QCOMPARE(RowNames(), (QStringList{"Layer 0", "Layer 1", "Layer 2"}));
    QCOMPARE(tree->currentItem(), one->GetTreeWidgetItem());
    QCOMPARE(manager->GetCurrentLayer(), one);
}

void TestLayerTreeWidget::removalNextToADrawingLayerSelectsIt()
{
    QelLayer *one = NewLayer();
    QelLayer *drawing = NewDrawingLayer({"doors", "walls"});
    QCOMPARE(RowNames(), (QStringList{"Layer 0", "Layer 1", "Layer 2 (DXF)"}));
    // Placing the drawing did not move the current row, so the removal below starts from Layer 1
    // and finds the drawing layer's row right under it.
    QCOMPARE(tree->currentItem(), one->GetTreeWidgetItem());
    QCOMPARE(tree->RemoveLayer(QStringLiteral("Layer 1")), QEL_LAYER_REMOVED);
    QCOMPARE(tree->currentItem(), drawing->GetTreeWidgetItem());
    QCOMPARE(manager->GetCurrentLayer(), drawing);
}

void TestLayerTreeWidget::removalChoosingASublayerRowMakesItsDrawingLayerCurrent()
{
    QelLayer *drawing = NewDrawingLayer({"doors", "walls"});
    // Made after the drawing layer's row, so that the drawing's last
    // sublayer row lies right above it.
    tree->setCurrentItem(drawing->GetTreeWidgetItem());
    QelLayer *last = NewLayer();
    QCOMPARE(RowNames(), (QStringList{"Layer 0", "Layer 1 (DXF)", "Layer 2"}));
    QCOMPARE(tree->currentItem(), last->GetTreeWidgetItem());
    // itemAbove goes by visible rows, so below an expanded drawing it gives the last sublayer and
    // not the drawing layer's own row.
    QCOMPARE(tree->itemAbove(last->GetTreeWidgetItem())->text(0), QStringLiteral("walls"));
    QCOMPARE(tree->RemoveLayer(QStringLiteral("Layer 2")), QEL_LAYER_REMOVED);
    // A sublayer row cannot stand for a current layer, so the choice passes on to its parent, both
    // in the manager and in the tree.
    QCOMPARE(manager->GetCurrentLayer(), drawing);
    QCOMPARE(tree->currentItem(), drawing->GetTreeWidgetItem());
}

void TestLayerTreeWidget::refusedRemovalsChangeNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("onlyRow");
    QTest::addColumn<bool>("lockFirst");
    // The return code travels through the table as an int, and both sides are cast for the
    // comparison, so the enum needs no metatype declaration.
    QTest::addColumn<int>("code");
    // Renaming does not lift the protection: the only layer is refused as the default one even
    // when it is no longer called "Layer 0".
    QTest::newRow("the only row, renamed") << "Stage" << true << false << int(QEL_LAYER_DEFAULT);
    QTest::newRow("the only row, Layer 0") << "Layer 0" << true << false << int(QEL_LAYER_DEFAULT);
    QTest::newRow("Layer 0 among others") << "Layer 0" << false << false << int(QEL_LAYER_DEFAULT);
    QTest::newRow("locked") << "Layer 1" << false << true << int(QEL_LAYER_LOCKED);
    QTest::newRow("unknown") << "Roof" << false << false << int(QEL_LAYER_NOT_FOUND);
}

void TestLayerTreeWidget::refusedRemovalsChangeNothing()
{
    QFETCH(QString, name);
    QFETCH(bool, onlyRow);
    QFETCH(bool, lockFirst);
    QFETCH(int, code);
    // The project starts with a layer called "Layer 0", so a case for the only row under another
    // name has to rename it first.
    if (onlyRow && name != QLatin1String("Layer 0"))
        QCOMPARE(manager->ChangeLayerName("Layer 0", name.toStdString()), QEL_LAYER_DONE);
    if (!onlyRow) {
        NewLayer();
        NewLayer();
    }
    // Column 1 is the lock. Neither this toggle nor the renaming above sends a notification, so
    // the empty list checked later still speaks for the removal alone.
    if (lockFirst)
        QCOMPARE(tree->ToggleBoolItem(name, 1, false, false, QString()), QEL_LAYER_DONE);
    const QStringList rowsBefore = RowNames();
    QTreeWidgetItem *currentBefore = tree->currentItem();
    QCOMPARE(int(tree->RemoveLayer(name)), code);
    QCOMPARE(RowNames(), rowsBefore);
    QCOMPARE(tree->currentItem(), currentBefore);
    QVERIFY(Notifications().isEmpty());
    // The unknown name is left out, since there was no such layer to keep.
    if (code != QEL_LAYER_NOT_FOUND)
        QVERIFY(manager->GetLayerWithName(name.toStdString()));
}

// ---------------------------------------------------------------- mouse

void TestLayerTreeWidget::columnPresses()
{
    QelLayer *zero = manager->GetLayerWithName("Layer 0");
    QelLayer *one = NewLayer();
    QelLayer *two = NewLayer();
    QSignalSpy toggles(tree.get(), &QelTreeWidget::toggleColumnTriggered);
    QSignalSpy help(tree.get(), &QelTreeWidget::layerHelpClicked);
    QTreeWidgetItem *current = two->GetTreeWidgetItem();
    QCOMPARE(tree->currentItem(), current);

    // Lock and visibility presses toggle without moving the current row.
    Press(zero->GetTreeWidgetItem(), 1);
    QVERIFY(zero->IsLocked());
    Press(one->GetTreeWidgetItem(), 2);
    QVERIFY(!one->GetLayerVisibility());
    QCOMPARE(one->GetTreeWidgetItem()->data(2, Qt::UserRole).toBool(), false);
    QCOMPARE(tree->currentItem(), current);
    // One signal for each press, carrying the row and the column: Layer 0 with 1, then Layer 1
    // with 2.
    QCOMPARE(toggles.count(), 2);
    QCOMPARE(toggles[0][0].value<QTreeWidgetItem *>(), zero->GetTreeWidgetItem());
    QCOMPARE(toggles[0][1].toInt(), 1);
    QCOMPARE(toggles[1][1].toInt(), 2);

    // The colour column and a modified press in the name column are swallowed.
    Press(zero->GetTreeWidgetItem(), 3);
    Press(zero->GetTreeWidgetItem(), 0, Qt::LeftButton, Qt::ControlModifier);
    QCOMPARE(tree->currentItem(), current);
    QCOMPARE(toggles.count(), 2);

    // Below the rows the signal carries no row.
    Press(nullptr, 2);
    QCOMPARE(toggles.count(), 3);
    // The signal is sent even without a row, so a receiver has to test the pointer before using
    // it.
    QCOMPARE(toggles[2][0].value<QTreeWidgetItem *>(), static_cast<QTreeWidgetItem *>(nullptr));
    QCOMPARE(tree->currentItem(), current);

    // A plain press in the name column moves the current row.
    Press(zero->GetTreeWidgetItem(), 0);
    QCOMPARE(tree->currentItem(), zero->GetTreeWidgetItem());
    QCOMPARE(help.count(), 0);

    // Every right press asks for help, whatever the column.
    Press(one->GetTreeWidgetItem(), 0, Qt::RightButton);
    Press(one->GetTreeWidgetItem(), 2, Qt::RightButton);
    Press(one->GetTreeWidgetItem(), 3, Qt::RightButton);
    QCOMPARE(help.count(), 3);
    // Layer 1 was hidden by the left press in column 2 above. It is visible again because the
    // right press in that column toggles too, in addition to asking for help.
    QVERIFY(one->GetLayerVisibility());
}

void TestLayerTreeWidget::sublayerColumnPresses()
{
    QelLayer *layer = NewDrawingLayer({"doors", "walls"});
    // The cast holds because NewDrawingLayer puts a TestDrawing on the layer.
    auto *drawing = static_cast<TestDrawing *>(layer->GetDXFObject());
    QTreeWidgetItem *walls = layer->GetTreeWidgetItem()->child(1);
    QTreeWidgetItem *current = tree->currentItem();

    Press(walls, 2);
    QCOMPARE(walls->data(2, Qt::UserRole).toBool(), false);
    // The press has to reach three places: the row's role, the drawing's own record of the
    // sublayer, and one recorded call to the drawing.
    QCOMPARE(drawing->dxfLayers.at("walls").visible, false);
    QCOMPARE(drawing->calls.size(), size_t(1));
    // A sublayer lock is shown, not toggled.
    Press(walls, 1);
    QCOMPARE(walls->data(1, Qt::UserRole).toBool(), false);
    QCOMPARE(drawing->dxfLayers.at("walls").locked, false);
    QCOMPARE(tree->currentItem(), current);
    // Hiding a sublayer leaves the drawing layer itself visible.
    QVERIFY(layer->GetLayerVisibility());

    // Hide a plain layer and lock another for the picture (KELD_SCREENSHOT_DIR).
    tree->setCurrentItem(manager->GetLayerWithName("Layer 0")->GetTreeWidgetItem());
    QelLayer *stage = NewLayer();
    Press(stage->GetTreeWidgetItem(), 2);
    Press(manager->GetLayerWithName("Layer 0")->GetTreeWidgetItem(), 1);
    // After the drawing row's expansion has played.
    if (qEnvironmentVariableIsSet("KELD_SCREENSHOT_DIR"))
        QTest::qWait(600);
    SavePicture(tree.get(), QStringLiteral("layer_tree_widget.png"));
}

void TestLayerTreeWidget::secondPressAfterDoubleClickActivatesTheLayer()
{
    QelLayer *zero = manager->GetLayerWithName("Layer 0");
    QelLayer *one = NewLayer();
    QCOMPARE(manager->GetCurrentLayer(), one);
    // No editor for the first layer, but the double-click arms the next press.
    DoubleClick(zero->GetTreeWidgetItem());
    // The double-click moves the current row only; the manager's current layer stays Layer 1 until
    // the next press.
    QCOMPARE(tree->currentItem(), zero->GetTreeWidgetItem());
    QCOMPARE(manager->GetCurrentLayer(), one);
    Press(zero->GetTreeWidgetItem(), 0);
    QCOMPARE(manager->GetCurrentLayer(), zero);
    // Armed once only.
    manager->SetCurrentLayer(one);
    // The row is set back by hand so that the press below falls on a row that is already current,
    // as the earlier one did. The only difference is that no double-click came before it, and so
    // the layer is not activated.
    tree->setCurrentItem(zero->GetTreeWidgetItem());
    Press(zero->GetTreeWidgetItem(), 0);
    QCOMPARE(manager->GetCurrentLayer(), one);
}

// The sublayer deliberately has the name of a real layer. Looking up the row's text alone would
// make Layer 0 current; the sublayer row must instead leave the current layer as it is.
void TestLayerTreeWidget::sublayerRowNamesNoLayer()
{
    QelLayer *layer = NewDrawingLayer({"Layer 0"});
    QelLayer *one = NewLayer();
    QCOMPARE(manager->GetCurrentLayer(), one);
    tree->setCurrentItem(layer->GetTreeWidgetItem()->child(0));
    tree->activateLayer();
    QCOMPARE(manager->GetCurrentLayer(), one);
    tree->setCurrentItem(layer->GetTreeWidgetItem());
    tree->activateLayer();
    QCOMPARE(manager->GetCurrentLayer(), layer);
}

void TestLayerTreeWidget::toggleBoolItemCodes_data()
{
    // The last two columns of the table give the state of Layer 1 after the call, also for the
    // cases where nothing may change.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("visible");
    QTest::newRow("name column") << "Layer 1" << 0 << int(QEL_LAYER_TREE_REFUSED) << false << true;
    QTest::newRow("colour column") << "Layer 1" << 3 << int(QEL_LAYER_TREE_REFUSED) << false << true;
    // A column of -1 is refused like the name and colour columns, so only 1 and 2 reach the
    // manager's toggles.
    QTest::newRow("no column") << "Layer 1" << -1 << int(QEL_LAYER_TREE_REFUSED) << false << true;
    QTest::newRow("lock") << "Layer 1" << 1 << int(QEL_LAYER_DONE) << true << true;
    QTest::newRow("visibility") << "Layer 1" << 2 << int(QEL_LAYER_DONE) << false << false;
    // The column is valid here and the name is not, which gives the manager's code for a missing
    // layer and not the tree's refusal.
    QTest::newRow("lock of no layer") << "Roof" << 1 << int(QEL_LAYER_NOT_FOUND) << false << true;
    QTest::newRow("visibility of no layer") << "Roof" << 2 << int(QEL_LAYER_NOT_FOUND) << false << true;
}

void TestLayerTreeWidget::toggleBoolItemCodes()
{
    QFETCH(QString, name);
    QFETCH(int, column);
    QFETCH(int, code);
    QFETCH(bool, locked);
    QFETCH(bool, visible);
    QelLayer *one = NewLayer();
    QCOMPARE(int(tree->ToggleBoolItem(name, column, false, false, QString())), code);
    // Layer and row are checked separately, because a toggle that changed only one of them would
    // leave the icons out of step with the layer.
    QCOMPARE(one->IsLocked(), locked);
    QCOMPARE(one->GetLayerVisibility(), visible);
    QCOMPARE(one->GetTreeWidgetItem()->data(1, Qt::UserRole).toBool(), locked);
    QCOMPARE(one->GetTreeWidgetItem()->data(2, Qt::UserRole).toBool(), visible);
}

// The notice is sent as a toggle signal for the current row with column 0, so receivers learn of a
// change through the signal they already listen to, and nothing is switched.
void TestLayerTreeWidget::notifyInternalChange()
{
    QelLayer *one = NewLayer();
    QSignalSpy toggles(tree.get(), &QelTreeWidget::toggleColumnTriggered);
    tree->NotifyInternalChange();
    QCOMPARE(toggles.count(), 1);
    // The layer just made is the current row, so its row is the one carried by the signal.
    QCOMPARE(toggles[0][0].value<QTreeWidgetItem *>(), one->GetTreeWidgetItem());
    QCOMPARE(toggles[0][1].toInt(), 0);
    // Column 0 asks the main window for no toggle.
    QVERIFY(one->GetLayerVisibility() && !one->IsLocked());
}

// As in the other layer tree test, the widgets need the QApplication this macro sets up, and the
// moc output has to follow the class.
QTEST_MAIN(TestLayerTreeWidget)
#include "tst_layer_tree_widget.moc"
