// The layer manager with the layer tree: rows built and placed, the current
// row, colour swatches on the 8-bit grid, managers exchanged, toggles mirrored
// on the rows and drawing sublayer rows.
#include "Application/QelVenueLimiter.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Layers/QelTreeWidget.h"
#include "LayerTestObjects.h"
#include "LayerTreeSetup.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelProject.h"

#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// The result starts as a failure code, so a manager that never writes it gives null here. The
// layer is handed back only together with QEL_LAYER_DONE; with another code a returned pointer is
// dropped.
QelLayer *CreateLayerTree(QelLayerManager *manager, bool dxf = false)
{
    QelReturnValue result = QEL_LAYER_CREATION_FAILED;
    QelLayer *layer = manager->CreateNewLayer(result, dxf, false, std::string(), std::string(), false);
    return result == QEL_LAYER_DONE ? layer : nullptr;
}

// Walks top-level rows only, so sublayer rows hanging under a drawing layer do not appear in the
// list.
QStringList RowNames(QTreeWidget *tree)
{
    QStringList names;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        names << tree->topLevelItem(i)->text(0);
    return names;
}

// Follows the manager's own list. Compared with RowNames it shows that the tree and the manager
// keep the layers in the same order.
QStringList OrderNames(QelLayerManager *manager)
{
    QStringList names;
    for (QelLayer *layer : manager->GetLayerList())
        names << QString::fromStdString(layer->GetLayerName());
    return names;
}

// Builds a sublayer row by hand, without a drawing that has such a sublayer. Passing the layer's
// row as parent appends the new row and gives the parent ownership, so the layer must already have
// a row. Column 0 carries true and column 1 the text "Y" as marks of a sublayer; lock and
// visibility sit under Qt::UserRole in columns 1 and 2, the places layer rows use too.
QTreeWidgetItem *AddSublayerRow(QelLayer *layer, const QString &name, bool locked, bool visible)
{
    auto *row = new QTreeWidgetItem(layer->GetTreeWidgetItem());
    row->setText(0, name);
    row->setData(0, Qt::UserRole, true);
    row->setText(1, QStringLiteral("Y"));
    row->setData(1, Qt::UserRole, locked);
    row->setData(2, Qt::UserRole, visible);
    return row;
}

} // namespace

// Qt Test runs init before and cleanup after each test slot, so a test starts from a new project
// and a new tree and may destroy either one itself.
class TestLayerTree : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rowsOfNewLayers();
    void newLayerGoesBelowCurrentRow();
    void currentRowNamingNoLayerPutsItAtTheEnd();
    void drawingLayerRow();
    void coloursComeToTheEightBitGrid();
    void managersExchanged();
    void togglesMirroredOnRows();
    void sublayerVisibility();
    void addedAndRemovedRows();
    void treeAndManagerOutliveEachOther();

private:
    std::unique_ptr<QelProject> project;
    // Borrowed from the project and gone with it; it must not be used after project.reset().
    QelLayerManager *manager = nullptr;
    std::unique_ptr<QelTreeWidget> tree;
    // The message hook writes into this list through its address, so cleanup replaces the hook
    // while the list still exists.
    QStringList shown;
};

void TestLayerTree::init()
{
    double limits[6] = {-100, 100, -100, 100, -100, 100};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
    RecordMessages(&shown);
    project.reset(new QelProject);
    manager = project->layerManager;
    tree.reset(new QelTreeWidget);
    tree->resize(150, 300);
    // No layer exists after this call: the first one a test creates becomes Layer 0 with order
    // number 0.
    AttachTree(manager, tree.get(), false);
}

// The project goes before the tree, so the manager is destroyed while the tree still refers to it;
// the reverse order has its own test. Resetting a pointer that a test has already emptied does
// nothing.
void TestLayerTree::cleanup()
{
    project.reset();
    tree.reset();
    QelMessageBox::SetHook(QelMessageBox::Hook());
    QelCanvasManager::DeleteCanvasManager();
}

// Compares the first layer's row with the second's, since the first is special: its name cannot be
// edited. It then follows the two ways a colour reaches a row, the swatch's style sheet and the
// background role of column 3.
void TestLayerTree::rowsOfNewLayers()
{
    QCOMPARE(tree->columnCount(), 4);
    QVERIFY(tree->isHeaderHidden());
    QelLayer *zero = CreateLayerTree(manager);
    QTreeWidgetItem *row = zero->GetTreeWidgetItem();
    QVERIFY(row);
    QCOMPARE(tree->indexOfTopLevelItem(row), 0);
    QCOMPARE(tree->currentItem(), row);
    QVERIFY(row->isSelected());
    QCOMPARE(row->text(0), QStringLiteral("Layer 0"));
    QVERIFY(!(row->flags() & Qt::ItemIsEditable));
    // The roles hold plain state, locked in column 1 and visible in column 2, so a new layer reads
    // false and true.
    QCOMPARE(row->data(1, Qt::UserRole).toBool(), false);
    QCOMPARE(row->data(2, Qt::UserRole).toBool(), true);
    QVERIFY(!row->icon(1).isNull() && !row->icon(2).isNull());
    QCOMPARE(row->sizeHint(1), QSize(20, 20));
    auto *swatch = qobject_cast<QPushButton *>(tree->itemWidget(row, 3));
    QVERIFY(swatch);
    QCOMPARE(swatch->size(), QSize(30, 20));
    // 0.7617, 0.6875, 0.5664 times 255, truncated.
    QCOMPARE(swatch->styleSheet(), QStringLiteral("background-color: #c2af90; border-radius: 0px;"));

    QelLayer *one = CreateLayerTree(manager);
    QTreeWidgetItem *second = one->GetTreeWidgetItem();
    QCOMPARE(tree->indexOfTopLevelItem(second), 1);
    QVERIFY(second->flags() & Qt::ItemIsEditable);
    QCOMPARE(tree->currentItem(), second);
    QVERIFY(!row->isSelected());

    // A recolour swatch takes the colour's name; the layer's colour is not changed.
    manager->SetLayerColor(one, QColor(10, 20, 30));
    // The style sheet spells the colour in hexadecimal: 10, 20, 30 become 0a, 14, 1e.
    QCOMPARE(qobject_cast<QPushButton *>(tree->itemWidget(second, 3))->styleSheet(),
             QStringLiteral("background-color: #0a141e; border-radius: 0px;"));
    // The layer still holds 0.7617 and not 194/255, so making a layer with a tree attached rounds
    // the swatch but not the layer's own value.
    QCOMPARE(one->GetLayerColor()[0], 0.7617);
    one->SetLayerColor(1.0, 0.5, 0.0, 1.0);
    // Setting the layer's colour writes the background role, truncated like the swatch: 0.5 times
    // 255 is 127.5 and gives 127.
    QCOMPARE(second->data(3, Qt::BackgroundRole).value<QColor>(), QColor(255, 127, 0, 255));

    // The widths the main window gives the columns.
    SetSideBarColumnWidths(tree.get());
    // A hidden third layer and a locked first one put both states of both icons into the picture.
    CreateLayerTree(manager)->SetLayerVisibility(false, false, false, "");
    manager->ToggleLock("Layer 0", false, false, "");
    tree->show();
    QVERIFY(QTest::qWaitForWindowExposed(tree.get()));
    SavePicture(tree.get(), QStringLiteral("layer_tree.png"));
}

void TestLayerTree::newLayerGoesBelowCurrentRow()
{
    QelLayer *a = CreateLayerTree(manager);
    QelLayer *b = CreateLayerTree(manager);
    QelLayer *c = CreateLayerTree(manager);
    // Making the first row current moves the insertion point: the new layer takes number 1, and
    // the layers that held 1 and 2 move up to 2 and 3.
    tree->setCurrentItem(a->GetTreeWidgetItem());
    QelLayer *added = CreateLayerTree(manager);
    QCOMPARE(added->GetOrderNumber(), 1);
    QCOMPARE(b->GetOrderNumber(), 2);
    QCOMPARE(c->GetOrderNumber(), 3);
    QCOMPARE(manager->GetHighestOrderNumber(), 3);
    QCOMPARE(tree->indexOfTopLevelItem(added->GetTreeWidgetItem()), 1);
    QCOMPARE(RowNames(tree.get()), OrderNames(manager));
    QCOMPARE(manager->GetCurrentLayer(), added);
    QCOMPARE(tree->currentItem(), added->GetTreeWidgetItem());
}

void TestLayerTree::currentRowNamingNoLayerPutsItAtTheEnd()
{
    QelLayer *a = CreateLayerTree(manager);
    CreateLayerTree(manager);
    CreateLayerTree(manager);
    // The current row is a sublayer row: its name names no layer.
    QTreeWidgetItem *sub = AddSublayerRow(a, QStringLiteral("Walls"), false, true);
    tree->expandItem(a->GetTreeWidgetItem());
    tree->setCurrentItem(sub);
    // Three layers hold the numbers 0 to 2, so falling back to the end gives 3. The sublayer's
    // parent row is not used as the insertion point, which would have given 1.
    QelLayer *added = CreateLayerTree(manager);
    QCOMPARE(added->GetOrderNumber(), 3);
    QCOMPARE(manager->GetLayerWithLayerNumber(3), added);
    QCOMPARE(tree->indexOfTopLevelItem(added->GetTreeWidgetItem()), 3);
    QCOMPARE(RowNames(tree.get()), OrderNames(manager));
    // No current row at all: the end as well.
    tree->setCurrentItem(nullptr);
    QelLayer *last = CreateLayerTree(manager);
    QCOMPARE(last->GetOrderNumber(), 4);
    QCOMPARE(RowNames(tree.get()), OrderNames(manager));
}

// A drawing layer gets a row like the others but is kept apart in four ways: its name carries
// "(DXF)", it cannot be renamed in place, it does not take over the current row, and its colour
// cell holds a plain widget where others have a swatch button.
void TestLayerTree::drawingLayerRow()
{
    QelLayer *zero = CreateLayerTree(manager);
    QelLayer *dxf = CreateLayerTree(manager, true);
    dxf->InsertObject(new TestObject(QEL_DXF_MODEL));
    QTreeWidgetItem *row = dxf->GetTreeWidgetItem();
    QCOMPARE(row->text(0), QStringLiteral("Layer 1 (DXF)"));
    QVERIFY(!(row->flags() & Qt::ItemIsEditable));
    // Its row is not made current; the layer is current but not active.
    QCOMPARE(tree->currentItem(), zero->GetTreeWidgetItem());
    QCOMPARE(manager->GetCurrentLayer(), dxf);
    QCOMPARE(manager->GetNonDXFActiveLayer(), zero);
    QWidget *blank = tree->itemWidget(row, 3);
    // The cast gives null for a widget that is not a button, so this asks for a widget in the cell
    // that is no swatch.
    QVERIFY(blank && !qobject_cast<QPushButton *>(blank));
    QCOMPARE(blank->styleSheet(), QStringLiteral("background:transparent;"));
    // No swatch and no colour column for a drawing layer.
    manager->SetLayerColor(dxf, QColor(Qt::red));
    // The same pointer as before shows that the widget was neither replaced nor removed.
    QCOMPARE(tree->itemWidget(row, 3), blank);
    dxf->SetLayerColor(0.0, 0.0, 1.0, 1.0);
    QCOMPARE(dxf->GetLayerColor()[2], 1.0);
    // An invalid QVariant means that the role was never written, although the layer itself took
    // the new colour.
    QVERIFY(!row->data(3, Qt::BackgroundRole).isValid());
}

void TestLayerTree::coloursComeToTheEightBitGrid()
{
    // The link has two ends and both are cleared. Attaching again further down also sets both, the
    // manager's end first.
    tree->SetLayerManager(nullptr);
    manager->SetTreeWidget(nullptr);
    // Layers made without a tree (a project being read) keep their colour as given.
    QelLayer *zero = CreateLayerTree(manager);
    QelLayer *one = CreateLayerTree(manager);
    QVERIFY(!zero->GetTreeWidgetItem());
    one->SetLayerColor(0.123456, 0.5, 0.999, 0.7);
    QCOMPARE(one->GetLayerColor()[0], 0.123456);
    manager->SetTreeWidget(tree.get());
    tree->SetLayerManager(manager);
    // Attached: rows for every layer, colours truncated to 8 bits.
    QCOMPARE(RowNames(tree.get()), (QStringList{"Layer 0", "Layer 1"}));
    // Truncation, not rounding: 0.123456 times 255 is 31.48 and gives 31, 0.999 gives 254.7 and so
    // 254, 0.7 gives 178.5 and so 178. Here the layer's own values change, unlike when a layer is
    // created with the tree attached.
    QCOMPARE(one->GetLayerColor()[0], 31 / 255.0);
    QCOMPARE(one->GetLayerColor()[1], 127 / 255.0);
    QCOMPARE(one->GetLayerColor()[2], 254 / 255.0);
    QCOMPARE(one->GetLayerColor()[3], 178 / 255.0);
    QCOMPARE(zero->GetLayerColor()[0], 194 / 255.0);
    // 31, 127 and 254 are 1f, 7f and fe; the alpha value is not part of the style sheet.
    QCOMPARE(qobject_cast<QPushButton *>(tree->itemWidget(one->GetTreeWidgetItem(), 3))->styleSheet(),
             QStringLiteral("background-color: #1f7ffe; border-radius: 0px;"));
    QVERIFY(one->GetTreeWidgetItem()->flags() & Qt::ItemIsEditable);
    QVERIFY(!(zero->GetTreeWidgetItem()->flags() & Qt::ItemIsEditable));
}

// One tree serves two managers in turn. Rows are taken out of the tree and not deleted, so the
// same row objects come back when their manager returns. The swatches do not survive this, because
// Qt drops a cell's widget when its row leaves the tree.
void TestLayerTree::managersExchanged()
{
    QelLayer *zero = CreateLayerTree(manager);
    CreateLayerTree(manager);
    QelProject other;
    QelLayerManager *second = other.layerManager;
    second->SetTreeWidget(tree.get());
    tree->SetLayerManager(second);
    // The first manager's rows left the tree but stay with their layers.
    QCOMPARE(tree->topLevelItemCount(), 0);
    QVERIFY(zero->GetTreeWidgetItem());
    QVERIFY(!zero->GetTreeWidgetItem()->treeWidget());
    QelLayer *foreign = CreateLayerTree(second);
    QCOMPARE(RowNames(tree.get()), (QStringList{"Layer 0"}));
    // Both managers call their first layer "Layer 0", so the names cannot tell the rows apart and
    // the pointers are compared.
    QCOMPARE(tree->topLevelItem(0), foreign->GetTreeWidgetItem());
    manager->SetTreeWidget(tree.get());
    tree->SetLayerManager(manager);
    QCOMPARE(RowNames(tree.get()), (QStringList{"Layer 0", "Layer 1"}));
    QCOMPARE(tree->topLevelItem(0), zero->GetTreeWidgetItem());
    QVERIFY(!foreign->GetTreeWidgetItem()->treeWidget());
    // The swatches are made again.
    QVERIFY(qobject_cast<QPushButton *>(tree->itemWidget(zero->GetTreeWidgetItem(), 3)));
    QCOMPARE(tree->GetLayerManager(), manager);
}

void TestLayerTree::togglesMirroredOnRows()
{
    QelLayer *zero = CreateLayerTree(manager);
    auto *cuboid = new TestCuboid;
    zero->InsertObject(cuboid);
    QTreeWidgetItem *row = zero->GetTreeWidgetItem();
    QCOMPARE(manager->ToggleLock("Layer 0", false, false, ""), QEL_LAYER_DONE);
    QVERIFY(zero->IsLocked());
    QCOMPARE(row->data(1, Qt::UserRole).toBool(), true);
    // The lock reaches through the layer to the actor of an object inside it.
    QVERIFY(QelActor::SafeDownCast(cuboid->GetActor())->IsLocked());
    // A sublayer lock changes neither the row nor the layer nor the objects.
    QCOMPARE(manager->ToggleLock("Layer 0", true, false, "Walls"), QEL_LAYER_DONE);
    QVERIFY(zero->IsLocked());
    QCOMPARE(row->data(1, Qt::UserRole).toBool(), true);
    // The layer is still locked at this point, and it is hidden all the same. A locked sublayer
    // row, by contrast, refuses to be hidden.
    QCOMPARE(manager->ToggleDisplay("Layer 0", false, false, ""), QEL_LAYER_DONE);
    QCOMPARE(row->data(2, Qt::UserRole).toBool(), false);
    QVERIFY(!zero->GetLayerVisibility());
    QVERIFY(!cuboid->IsVisible());
    // The setters of the layer update the row as well, so the mirroring does not depend on going
    // through the manager's toggles.
    zero->SetLockLayer(false);
    QCOMPARE(row->data(1, Qt::UserRole).toBool(), false);
    zero->SetLayerVisibility(true, false, false, "");
    QCOMPARE(row->data(2, Qt::UserRole).toBool(), true);
    QVERIFY(cuboid->IsVisible());
}

void TestLayerTree::sublayerVisibility()
{
    CreateLayerTree(manager);
    QelLayer *dxf = CreateLayerTree(manager, true);
    auto *drawing = new TestObject(QEL_DXF_MODEL);
    dxf->InsertObject(drawing);
    // The row text has blanks around it while the toggles below ask for "Walls": the row is found
    // by its trimmed text.
    QTreeWidgetItem *walls = AddSublayerRow(dxf, QStringLiteral(" Walls "), false, true);
    QTreeWidgetItem *doors = AddSublayerRow(dxf, QStringLiteral("Doors"), true, true);
    const std::string name = dxf->GetLayerName();

    QCOMPARE(manager->ToggleDisplay(name, true, false, "Walls"), QEL_LAYER_DONE);
    QCOMPARE(walls->data(2, Qt::UserRole).toBool(), false);
    QVERIFY(dxf->GetLayerVisibility());
    QCOMPARE(drawing->calls.size(), size_t(1));
    // The new sublayer state is false, while the layer itself is reported as visible and the lock
    // flag is off.
    QVERIFY(!drawing->calls[0].value && drawing->calls[0].layerVisible && !drawing->calls[0].lock);
    QCOMPARE(drawing->calls[0].sublayer, std::string("Walls"));
    QVERIFY(shown.isEmpty());

    // A locked sublayer is not hidden: a warning and nothing else.
    QCOMPARE(manager->ToggleDisplay(name, true, false, "Doors"), QEL_LAYER_DONE);
    QCOMPARE(shown, QStringList{"Layer is locked"});
    QCOMPARE(doors->data(2, Qt::UserRole).toBool(), true);
    QCOMPARE(drawing->calls.size(), size_t(1));

    // No such sublayer row: the drawing is told false.
    QCOMPARE(manager->ToggleDisplay(name, true, false, "Roof"), QEL_LAYER_DONE);
    // The code is QEL_LAYER_DONE for a missing row and for a locked one too, so only the number of
    // recorded calls tells the cases apart.
    QCOMPARE(drawing->calls.size(), size_t(2));
    QVERIFY(!drawing->calls[1].value);

    // Sublayer locks are not toggled through the layer.
    manager->ToggleLock(name, true, false, "Walls");
    QCOMPARE(walls->data(1, Qt::UserRole).toBool(), false);
    QVERIFY(!dxf->IsLocked());
    QCOMPARE(drawing->calls.size(), size_t(2));
}

void TestLayerTree::addedAndRemovedRows()
{
    QelLayer *zero = CreateLayerTree(manager);
    CreateLayerTree(manager);
    // This layer is built outside the manager and locked before it has a row, so the row made by
    // AddLayer has to read the state that is already there.
    auto *added = new QelLayer("Stage", "");
    added->SetLockLayer(true);
    added->SetLayerManager(manager);
    // The first argument names the layer to follow: after "Layer 0" the new row lands at index 1
    // and Layer 1 moves down.
    QVERIFY(manager->AddLayer("Layer 0", added));
    QTreeWidgetItem *row = added->GetTreeWidgetItem();
    QCOMPARE(tree->indexOfTopLevelItem(row), 1);
    QCOMPARE(tree->currentItem(), row);
    QVERIFY(row->flags() & Qt::ItemIsEditable);
    QCOMPARE(row->data(1, Qt::UserRole).toBool(), true);
    QCOMPARE(row->data(2, Qt::UserRole).toBool(), true);
    QCOMPARE(row->data(3, Qt::BackgroundRole).value<QColor>(), QColor(194, 175, 144, 255));
    // Unlike CreateNewLayer, this path sets only the background role and puts no swatch button
    // into the cell.
    QVERIFY(!tree->itemWidget(row, 3));
    QCOMPARE(RowNames(tree.get()), OrderNames(manager));

    // The lock refuses the removal, so all three rows stay until the lock is taken off.
    QCOMPARE(manager->RemoveLayer("Stage"), QEL_LAYER_LOCKED);
    QCOMPARE(tree->topLevelItemCount(), 3);
    added->SetLockLayer(false);
    QCOMPARE(manager->RemoveLayer("Stage"), QEL_LAYER_REMOVED);
    QCOMPARE(RowNames(tree.get()), (QStringList{"Layer 0", "Layer 1"}));
    QCOMPARE(manager->RemoveLayer("Layer 1"), QEL_LAYER_REMOVED);
    QCOMPARE(RowNames(tree.get()), (QStringList{"Layer 0"}));
    QCOMPARE(tree->topLevelItem(0), zero->GetTreeWidgetItem());
}

void TestLayerTree::treeAndManagerOutliveEachOther()
{
    QelLayer *zero = CreateLayerTree(manager);
    CreateLayerTree(manager);
    // The tree goes first: the rows go back to their layers.
    tree.reset();
    QVERIFY(zero->GetTreeWidgetItem());
    QVERIFY(!zero->GetTreeWidgetItem()->treeWidget());
    QVERIFY(!manager->GetTreeWidget());
    // The manager goes on without a tree. This third layer has no row yet and gets one when the
    // next tree is attached, which is why three rows are counted there.
    QVERIFY(CreateLayerTree(manager));
    // The manager goes first: the tree forgets it.
    tree.reset(new QelTreeWidget);
    manager->SetTreeWidget(tree.get());
    tree->SetLayerManager(manager);
    QCOMPARE(tree->topLevelItemCount(), 3);
    project.reset();
    QVERIFY(!tree->GetLayerManager());
    QCOMPARE(tree->topLevelItemCount(), 0);
}

// The tests use widgets, so the macro's main sets up a QApplication. The class is declared in a
// source file, so its moc output must be included after it.
QTEST_MAIN(TestLayerTree)
#include "tst_layer_tree.moc"
