// The Layer Management window driven as a user drives it, with the layer
// memories filling it as the main window's opening command has them do: the
// rows of ordinary and drawing layers, ticking, the header buttons, the
// "Color" label, the workspace-mode rule, OK, Cancel, the title-bar close,
// keys, moving by the background, and what OK applies to the layers in what
// order. The main window's receiving side is played by recording the three
// signals. Questions are answered through the message-box hook.
#include "LayerWindowFixture.h"
#include "Layers/QelLayer.h"
#include "Dialogs/QelLayerManagement.h"
#include "Layers/QelLayerManager.h"
#include "Layers/QelLayerSnapshotManager.h"
#include "Layers/QelTreeWidget.h"
#include "LayerTestObjects.h"
#include "LayerTreeSetup.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelColourWidget.h"
#include "MainWindow/QelComboBoxDelegate.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "Undo/QelAction.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"
#include "Undo/QelLayerProperties.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

bool ShowsIcon(const QPushButton *button, const char *path)
{
    const QImage shown = button->icon().pixmap(16, 16).toImage();
    return !shown.isNull() && shown == QIcon(QString::fromLatin1(path)).pixmap(16, 16).toImage();
}

const char *const lockedIcon = ":/Images/Lock.png";
const char *const unlockedIcon = ":/Images/unlock.png";
const char *const shownIcon = ":/Images/show.png";
const char *const hiddenIcon = ":/Images/hide.png";

} // namespace

class TestLayerManagement : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rowsOfOrdinaryLayers();
    void openingWithoutAProject();
    void okWithoutEdits();
    void drawingLayersShownAndAppliedUnlocked_data();
    void drawingLayersShownAndAppliedUnlocked();
    void sublayerVisibilityAppliedToTheDrawing();
    void titleBarCloseLosesTheEdits();
    void cancelThrowsTheTableAway();
    void colourLabelWidth();
    void tickingAgainstTheHeaderBox();
    void headerLockWithADrawingLayer();
    void headerVisibility();
    void memoryControlsByWorkspaceMode_data();
    void memoryControlsByWorkspaceMode();
    void memoriesListedByTheStore();
    void keys_data();
    void keys();
    void okAppliesTheRowsInOrder();
    void removedLayerTakesNoRenamedRowAlong();
    void rowWithoutALayerBecomesOne();
    void layerRemovedByTheManagerLeavesTheTable();
    void movingByTheBackground();

private:
    QelLayer *NewLayer(const std::string &name) { return f.NewLayer(name); }
    QelLayer *NewDrawingLayer(bool skp, TestDrawing **drawing = nullptr);
    TestObject *PutObject(QelLayer *layer, const QString &name) { return f.PutObject(layer, name); }
    // The main window's Layer Management command.
    void Open() { QVERIFY(f.Open()); }
    QTreeWidgetItem *Row(const QString &name) const { return f.Row(name); }
    QTreeWidget *Table() const { return f.Table(); }
    template <class T>
    T *Child(const char *name) const
    {
        return f.Child<T>(name);
    }
    QStringList RowNames() const { return f.RowNames(); }
    // The window under the application's style sheet (saved to look at when asked).
    QImage StyledPicture(const QString &fileName);

    QStringList shown;
    LayerWindowFixture f;
    QStringList &events = f.events;
    QelProject *&project = f.project;
    QelLayerManager *&manager = f.manager;
    QelLayerSnapshotManager *&store = f.store;
    std::unique_ptr<QelTreeWidget> &tree = f.tree;
    std::unique_ptr<QelLayerManagement> &window = f.window;
};

void TestLayerManagement::initTestCase()
{
    qApp->setStyleSheet(QString());
}

void TestLayerManagement::init()
{
    f.Start(this);
    RecordMessages(&shown);
}

void TestLayerManagement::cleanup()
{
    f.Finish();
}

QelLayer *TestLayerManagement::NewDrawingLayer(bool skp, TestDrawing **made)
{
    auto *drawing = new TestDrawing(skp ? QEL_SKP_MODEL : QEL_DXF_MODEL);
    drawing->AddLayers({"doors", "seats", "walls"}, {"seats"}, {"walls"});
    if (made)
        *made = drawing;
    return PlaceTestDrawing(manager, drawing);
}

QImage TestLayerManagement::StyledPicture(const QString &fileName)
{
    QFile sheet(QStringLiteral(":/QSS/MacStylesheet.qss"));
    if (!sheet.open(QIODevice::ReadOnly))
        return QImage();
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    SavePicture(window.get(), fileName);
    const QImage picture = window->grab().toImage();
    qApp->setStyleSheet(QString());
    return picture;
}

// ---------------------------------------------------------------- rows

void TestLayerManagement::rowsOfOrdinaryLayers()
{
    QelLayer *stage = NewLayer("Stage");
    stage->SetLayerColor(0.2, 0.4, 0.6, 1.0);
    stage->SetLockLayer(true);
    TestObject *first = PutObject(stage, QStringLiteral("A"));
    TestObject *second = PutObject(stage, QStringLiteral("B"));
    QelLayer *hidden = NewLayer("Hidden");
    hidden->visible = false;
    manager->SetCurrentLayer(stage);
    Open();

    QCOMPARE(window->windowTitle(), QStringLiteral("Layer Management"));
    QCOMPARE(window->windowModality(), Qt::ApplicationModal);
    QCOMPARE(RowNames(), (QStringList{QStringLiteral("Layer 0"), QStringLiteral("Stage"), QStringLiteral("Hidden")}));
    QTreeWidgetItem *row = Row(QStringLiteral("Stage"));
    QCOMPARE(Table()->currentItem(), row);
    QVERIFY(row->flags() & Qt::ItemIsEditable);
    QVERIFY(!(Row(QStringLiteral("Layer 0"))->flags() & Qt::ItemIsEditable));

    auto *box = qobject_cast<QCheckBox *>(Table()->itemWidget(row, 0));
    QVERIFY(box);
    QVERIFY(!box->isChecked());
    QCOMPARE(box->focusPolicy(), Qt::NoFocus);
    QPushButton *lock = window->LockButtonOf(row);
    QPushButton *visibility = window->VisibilityButtonOf(row);
    QCOMPARE(lock->accessibleName(), QStringLiteral("LockButton"));
    QCOMPARE(visibility->accessibleName(), QStringLiteral("onOffButton"));
    QCOMPARE(lock->property("Lock").toInt(), 1);
    QVERIFY(ShowsIcon(lock, lockedIcon));
    QCOMPARE(lock->property("ID").toString(), stage->GetGUID());
    QCOMPARE(visibility->property("ID").toString(), stage->GetGUID());
    QCOMPARE(visibility->property("Visibility").toInt(), 1);
    QVERIFY(ShowsIcon(visibility, shownIcon));
    QCOMPARE(visibility->property("Sublayer").toInt(), 0);
    QCOMPARE(visibility->property("HasDxfModel").toBool(), false);
    QStringList ids = visibility->property("ObjectList").toStringList();
    ids.sort();
    QStringList expected{first->GetObjectGUID(), second->GetObjectGUID()};
    expected.sort();
    QCOMPARE(ids, expected);

    QPushButton *hiddenButton = window->VisibilityButtonOf(Row(QStringLiteral("Hidden")));
    QCOMPARE(hiddenButton->property("Visibility").toInt(), 0);
    QVERIFY(ShowsIcon(hiddenButton, hiddenIcon));

    QelColourWidget *picker = window->ColourWidgetOf(row);
    QVERIFY(picker);
    QCOMPARE(picker->accessibleName(), QStringLiteral("colorDialogAdd"));
    QCOMPARE(picker->size(), QSize(45, 30));
    QCOMPARE(picker->GetCurrentColour(), QColor(51, 102, 153));
    QCOMPARE(picker->GetPreviousColour(), QColor(Qt::black));
    QCOMPARE(picker->property("ID").toString(), stage->GetGUID());

    // The memory list draws its entries through the 25-pixel delegate.
    auto *combo = Child<QelCustomComboBox>("comboBox");
    QVERIFY(combo);
    QVERIFY(qobject_cast<QelComboBoxDelegate *>(combo->itemDelegate()));
    QCOMPARE(combo->currentText(), QStringLiteral("Select Layer Memory"));
    QCOMPARE(Child<QLineEdit>("lineEdit")->text(), QStringLiteral("Name"));
    QVERIFY(!Child<QLineEdit>("lineEdit")->isEnabled());
    // The window gives OK the focus whenever it is active.
    QCOMPARE(window->focusWidget(), Child<QWidget>("okButton"));

    // The application style sheet reaches the window through its accessible names.
    const QImage picture = StyledPicture(QStringLiteral("layer_management.png"));
    QCOMPARE(QColor(picture.pixel(5, window->height() - 5)), QColor(0x55, 0x55, 0x55));
}

void TestLayerManagement::openingWithoutAProject()
{
    NewLayer("Stage");
    project->projectSettings->applicationMode = 2;
    Open();
    QVERIFY(Child<QWidget>("comboBox")->isHidden());
    window->close();
    const QStringList before = RowNames();

    // The project goes; the window keeps its rows and its controls as they were.
    window->SetLayerManager(nullptr);
    window->SetLayerSnapshotManager(nullptr);
    QelProjectManager::DeleteInstance();
    project = nullptr;
    manager = nullptr;
    Open();
    QVERIFY(window->isVisible());
    QCOMPARE(RowNames(), before);
    QVERIFY(Child<QWidget>("comboBox")->isHidden());
    // Keys need a project.
    QTest::keyClick(Child<QPushButton>("okButton"), Qt::Key_Return);
    QVERIFY(window->isVisible());
    QVERIFY(events.isEmpty());
}

void TestLayerManagement::okWithoutEdits()
{
    QelLayer *layer0 = manager->GetLayerWithName("Layer 0");
    QelLayer *stage = NewLayer("Stage");
    QelLayer *back = NewLayer("Back");
    // Colours off the 8-bit grid show whether OK writes them.
    stage->SetLayerColor(0.1234, 0.5678, 0.9, 1.0);
    back->SetLayerColor(0.3333, 0.3333, 0.3333, 1.0);
    manager->SetCurrentLayer(layer0);
    project->isModified = false;
    Open();

    // The user picks a row: its layer becomes the current one at OK.
    QTreeWidgetItem *row = Row(QStringLiteral("Stage"));
    const QRect cell = Table()->visualItemRect(row);
    QTest::mouseClick(Table()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(Table()->columnViewportPosition(1) + 5, cell.center().y()));
    QCOMPARE(Table()->currentItem(), row);
    QTest::mouseClick(Child<QPushButton>("okButton"), Qt::LeftButton);

    QCOMPARE(events, (QStringList{QStringLiteral("RenderObject(false)"), QStringLiteral("SynchInventory")}));
    QVERIFY(project->isModified);
    QCOMPARE(manager->GetCurrentLayer(), stage);
    QVERIFY(!window->isVisible());
    QCOMPARE(stage->GetLayerColor()[0], 31 / 255.0);
    QCOMPARE(stage->GetLayerColor()[1], 144 / 255.0);
    QCOMPARE(stage->GetLayerColor()[2], 229 / 255.0);
    QCOMPARE(back->GetLayerColor()[0], 84 / 255.0);
    QCOMPARE(manager->GetNumberOfLayers(), 3);
    QVERIFY(!stage->IsLocked());
    QVERIFY(stage->GetLayerVisibility());
    // The side-bar tree was told: its current row is the new current layer.
    QCOMPARE(tree->currentItem(), stage->GetTreeWidgetItem());
}

void TestLayerManagement::drawingLayersShownAndAppliedUnlocked_data()
{
    QTest::addColumn<bool>("skp");
    QTest::newRow("DXF drawing") << false;
    QTest::newRow("SketchUp model") << true;
}

void TestLayerManagement::drawingLayersShownAndAppliedUnlocked()
{
    QFETCH(bool, skp);
    TestDrawing *drawing = nullptr;
    QelLayer *layer = NewDrawingLayer(skp, &drawing);
    QVERIFY(layer);
    layer->SetLockLayer(true);
    Open();

    QTreeWidgetItem *row = Row(QString::fromStdString(layer->GetLayerName()));
    QVERIFY(row);
    QVERIFY(!(row->flags() & Qt::ItemIsEditable));
    QPushButton *lock = window->LockButtonOf(row);
    QVERIFY(!lock->isEnabled());
    QCOMPARE(lock->property("Lock").toInt(), 0);
    QVERIFY(ShowsIcon(lock, unlockedIcon));
    QCOMPARE(window->VisibilityButtonOf(row)->property(skp ? "HasSkpModel" : "HasDxfModel").toBool(), true);
    QVERIFY(!window->ColourWidgetOf(row));
    QVERIFY(Table()->itemWidget(row, 4));

    // One child row per sublayer, in the list's order, expanded.
    QCOMPARE(row->childCount(), 3);
    QVERIFY(row->isExpanded());
    const QStringList names{QStringLiteral("doors"), QStringLiteral("seats"), QStringLiteral("walls")};
    for (int k = 0; k < 3; ++k) {
        QTreeWidgetItem *child = row->child(k);
        QCOMPARE(child->text(0), names.at(k));
        QCOMPARE(child->text(1), names.at(k));
        QPushButton *childLock = window->LockButtonOf(child);
        QPushButton *childVisibility = window->VisibilityButtonOf(child);
        QVERIFY(!childLock->isEnabled());
        QCOMPARE(childLock->property("Lock").toInt(), 0);
        QVERIFY(ShowsIcon(childLock, unlockedIcon));
        QCOMPARE(childVisibility->property("Sublayer").toInt(), 1);
        QCOMPARE(childVisibility->property("Visibility").toInt(), names.at(k) == QLatin1String("seats") ? 0 : 1);
        QVERIFY(!childLock->property("ID").isValid());
        QVERIFY(!window->ColourWidgetOf(child));
    }

    if (!skp) {
        project->projectSettings->applicationMode = 0;
        NewLayer("Stage");
        Open();
        StyledPicture(QStringLiteral("layer_management_drawing.png"));
        row = Row(QString::fromStdString(layer->GetLayerName()));
    }
    QTest::mouseClick(Child<QPushButton>("okButton"), Qt::LeftButton);
    // Unlocked as shown: the layer and the locked sublayer, which only the list held.
    QVERIFY(!layer->IsLocked());
    const bool wallsLocked = skp ? drawing->skpLayers.at("walls").locked : drawing->dxfLayers.at("walls").locked;
    QCOMPARE(wallsLocked, false);
    const bool seatsShown = skp ? drawing->skpLayers.at("seats").visible : drawing->dxfLayers.at("seats").visible;
    QCOMPARE(seatsShown, false);
    QCOMPARE(events, (QStringList{QStringLiteral("Clear:") + QString::fromStdString(layer->GetLayerName()),
                                  QStringLiteral("RenderObject(false)"), QStringLiteral("SynchInventory")}));
    // A lock reaches the sublayer through the list only; the drawing saw no
    // visibility change, and nothing was recorded for undo.
    QVERIFY(drawing->calls.empty());
    QVERIFY(project->getActionExe()->GetActionHistory()->UndoList().isEmpty());
}

void TestLayerManagement::sublayerVisibilityAppliedToTheDrawing()
{
    TestDrawing *drawing = nullptr;
    QelLayer *layer = NewDrawingLayer(false, &drawing);
    Open();
    QTreeWidgetItem *row = Row(QString::fromStdString(layer->GetLayerName()));
    // What the window's own editing does to a sublayer row: "doors" hidden, "seats" shown.
    window->VisibilityButtonOf(row->child(0))->setProperty("Visibility", 0);
    window->VisibilityButtonOf(row->child(1))->setProperty("Visibility", 1);
    QTest::mouseClick(Child<QPushButton>("okButton"), Qt::LeftButton);

    QCOMPARE(drawing->dxfLayers.at("doors").visible, false);
    QCOMPARE(drawing->dxfLayers.at("seats").visible, true);
    QCOMPARE(drawing->dxfLayers.at("walls").visible, true);
    QCOMPARE(drawing->calls.size(), size_t(2));
    QCOMPARE(drawing->calls.at(0).sublayer, std::string("doors"));
    QCOMPARE(drawing->calls.at(0).value, false);
    QCOMPARE(drawing->calls.at(1).sublayer, std::string("seats"));
    QCOMPARE(drawing->calls.at(1).value, true);
    // The side-bar rows follow; no prediction notice for a sublayer.
    QCOMPARE(layer->GetTreeWidgetItem()->child(0)->data(2, Qt::UserRole).toBool(), false);
    QVERIFY(!events.contains(QStringLiteral("Clear:") + QString::fromStdString(layer->GetLayerName())));

    // Each sublayer change is an undo step of its own, newest first.
    const QList<QelAction *> &undo = project->getActionExe()->GetActionHistory()->UndoList();
    QCOMPARE(undo.size(), 2);
    QStringList recorded;
    for (QelAction *action : undo) {
        QCOMPARE(action->GetKind(), QEL_MODEL_SPACE_OPERATOR_LAYER_HIDE);
        QCOMPARE(action->GetLayerOperands().size(), 1);
        QVERIFY(action->GetLayerOperands().front()->isDxfSubLayer);
        recorded << QString::fromStdString(action->GetLayerOperands().front()->subLayerName);
    }
    QCOMPARE(recorded, (QStringList{QStringLiteral("seats"), QStringLiteral("doors")}));
    QVERIFY(project->getActionExe()->PerfromLastOperation(QEL_ACTION_STATE(0)));
    QCOMPARE(drawing->dxfLayers.at("seats").visible, false);
    QCOMPARE(drawing->dxfLayers.at("doors").visible, false);
}

void TestLayerManagement::titleBarCloseLosesTheEdits()
{
    QelLayer *stage = NewLayer("Stage");
    Open();
    QTest::mouseClick(Child<QPushButton>("visibilityButton"), Qt::LeftButton);
    QCOMPARE(window->VisibilityButtonOf(Row(QStringLiteral("Stage")))->property("Visibility").toInt(), 0);
    // The title bar's close button.
    QVERIFY(!window->close());
    QVERIFY(!window->isVisible());
    QVERIFY(stage->GetLayerVisibility());
    QVERIFY(events.isEmpty());
    // Nothing was cleared: the rows stay until the next opening rebuilds them.
    QCOMPARE(window->VisibilityButtonOf(Row(QStringLiteral("Stage")))->property("Visibility").toInt(), 0);
    Open();
    QCOMPARE(window->VisibilityButtonOf(Row(QStringLiteral("Stage")))->property("Visibility").toInt(), 1);
}

void TestLayerManagement::cancelThrowsTheTableAway()
{
    QelLayer *stage = NewLayer("Stage");
    Open();
    QTest::mouseClick(Child<QPushButton>("lockButton"), Qt::LeftButton);
    window->RemoveLayer(QStringLiteral("Stage"));
    QTest::mouseClick(Child<QPushButton>("cancelButton"), Qt::LeftButton);
    QVERIFY(!window->isVisible());
    QCOMPARE(Table()->topLevelItemCount(), 0);
    QVERIFY(window->GetRemovedLayers().empty());
    QCOMPARE(manager->GetLayerWithName("Stage"), stage);
    QVERIFY(!stage->IsLocked());
    QVERIFY(events.isEmpty());
}

void TestLayerManagement::colourLabelWidth()
{
    auto *label = Child<QLabel>("label_4");
    QCOMPARE(label->text(), QStringLiteral("Color"));
    // "Layer 0" and a drawing layer with three sublayer rows shown: five rows.
    QelLayer *drawingLayer = NewDrawingLayer(false);
    Open();
    QCOMPARE(QelLayerManagement::TreeItemVisibleCount(Table(), nullptr), 5);
    QTRY_COMPARE(label->width(), 45);
    NewLayer("Stage");
    Open();
    QCOMPARE(QelLayerManagement::TreeItemVisibleCount(Table(), nullptr), 6);
    QTRY_COMPARE(label->width(), 52);
    // Collapsing and expanding the drawing layer's row.
    QTreeWidgetItem *drawingRow = Row(QString::fromStdString(drawingLayer->GetLayerName()));
    Table()->collapseItem(drawingRow);
    QCOMPARE(QelLayerManagement::TreeItemVisibleCount(Table(), nullptr), 3);
    QTRY_COMPARE(label->width(), 45);
    Table()->expandItem(drawingRow);
    QTRY_COMPARE(label->width(), 52);
    QCOMPARE(QelLayerManagement::TreeItemVisibleCount(Table(), drawingRow), 3);
    // A removed row counts too.
    window->RemoveLayer(QStringLiteral("Stage"));
    QTRY_COMPARE(label->width(), 45);
}

void TestLayerManagement::tickingAgainstTheHeaderBox()
{
    NewLayer("Stage");
    NewLayer("Back");
    Open();
    auto *header = Child<QCheckBox>("checkButton");
    QList<QCheckBox *> boxes;
    for (int i = 0; i < Table()->topLevelItemCount(); ++i)
        boxes << qobject_cast<QCheckBox *>(Table()->itemWidget(Table()->topLevelItem(i), 0));
    QCOMPARE(boxes.size(), 3);

    for (int i = 0; i < boxes.size(); ++i) {
        QVERIFY(!header->isChecked());
        LayerWindowFixture::ClickBox(boxes.at(i));
        QVERIFY(boxes.at(i)->isChecked());
        QCOMPARE(window->GetCheckedItems().size(), i + 1);
    }
    QVERIFY(header->isChecked());
    LayerWindowFixture::ClickBox(boxes.at(1));
    QVERIFY(!header->isChecked());
    QCOMPARE(window->GetCheckedItems().size(), 2);
    QVERIFY(!window->GetCheckedItems().contains(Table()->topLevelItem(1)));

    LayerWindowFixture::ClickBox(header);
    QVERIFY(header->isChecked());
    for (QCheckBox *box : boxes)
        QVERIFY(box->isChecked());
    QCOMPARE(window->GetCheckedItems().size(), 3);
    LayerWindowFixture::ClickBox(header);
    for (QCheckBox *box : boxes)
        QVERIFY(!box->isChecked());
    QVERIFY(window->GetCheckedItems().isEmpty());

    // OK unticks every row.
    LayerWindowFixture::ClickBox(header);
    QTest::mouseClick(Child<QPushButton>("okButton"), Qt::LeftButton);
    QVERIFY(window->GetCheckedItems().isEmpty());
    QVERIFY(!header->isChecked());
}

void TestLayerManagement::headerLockWithADrawingLayer()
{
    QelLayer *stage = NewLayer("Stage");
    QelLayer *drawingLayer = NewDrawingLayer(false);
    Open();
    auto *header = Child<QPushButton>("lockButton");
    QCOMPARE(header->property("Lock").toInt(), 0);
    QVERIFY(ShowsIcon(header, unlockedIcon));

    QTest::mouseClick(header, Qt::LeftButton);
    QTreeWidgetItem *drawingRow = Row(QString::fromStdString(drawingLayer->GetLayerName()));
    for (const QString &name : {QStringLiteral("Layer 0"), QStringLiteral("Stage")}) {
        QPushButton *lock = window->LockButtonOf(Row(name));
        QCOMPARE(lock->property("Lock").toInt(), 1);
        QVERIFY(ShowsIcon(lock, lockedIcon));
    }
    QPushButton *drawingLock = window->LockButtonOf(drawingRow);
    QCOMPARE(drawingLock->property("Lock").toInt(), 0);
    QVERIFY(ShowsIcon(drawingLock, unlockedIcon));
    QVERIFY(!drawingLock->isEnabled());
    // The drawing layer came last: the header shows unlocked but holds the new state.
    QVERIFY(ShowsIcon(header, unlockedIcon));
    QCOMPARE(header->property("Lock").toInt(), 1);
    // Sublayer rows are not touched.
    QCOMPARE(window->LockButtonOf(drawingRow->child(0))->property("Lock").toInt(), 0);

    // Nothing reaches the layers before OK; at OK, one notice per locked layer.
    QVERIFY(!stage->IsLocked());
    QTest::mouseClick(Child<QPushButton>("okButton"), Qt::LeftButton);
    QVERIFY(stage->IsLocked());
    QVERIFY(manager->GetLayerWithName("Layer 0")->IsLocked());
    QVERIFY(!drawingLayer->IsLocked());
    QCOMPARE(events, (QStringList{QStringLiteral("Clear:Layer 0"), QStringLiteral("Clear:Stage"),
                                  QStringLiteral("RenderObject(false)"), QStringLiteral("SynchInventory")}));

    // Opening again sets the header from the rows: the drawing layer is
    // unlocked, so the header is too, and the next press locks every row.
    Open();
    for (const QString &name : {QStringLiteral("Layer 0"), QStringLiteral("Stage")})
        QCOMPARE(window->LockButtonOf(Row(name))->property("Lock").toInt(), 1);
    QCOMPARE(header->property("Lock").toInt(), 0);
    QVERIFY(ShowsIcon(header, unlockedIcon));
    QTest::mouseClick(header, Qt::LeftButton);
    QCOMPARE(header->property("Lock").toInt(), 1);
    // Then a press unlocks every row.
    QTest::mouseClick(header, Qt::LeftButton);
    for (const QString &name : {QStringLiteral("Layer 0"), QStringLiteral("Stage")}) {
        QCOMPARE(window->LockButtonOf(Row(name))->property("Lock").toInt(), 0);
        QVERIFY(ShowsIcon(window->LockButtonOf(Row(name)), unlockedIcon));
    }
    QCOMPARE(header->property("Lock").toInt(), 0);
}

void TestLayerManagement::headerVisibility()
{
    NewLayer("Stage");
    TestDrawing *drawing = nullptr;
    QelLayer *drawingLayer = NewDrawingLayer(false, &drawing);
    Open();
    auto *header = Child<QPushButton>("visibilityButton");
    QCOMPARE(header->property("Visibility").toInt(), 1);
    QTest::mouseClick(header, Qt::LeftButton);
    QCOMPARE(header->property("Visibility").toInt(), 0);
    QVERIFY(ShowsIcon(header, hiddenIcon));
    for (int i = 0; i < Table()->topLevelItemCount(); ++i) {
        QPushButton *visibility = window->VisibilityButtonOf(Table()->topLevelItem(i));
        QCOMPARE(visibility->property("Visibility").toInt(), 0);
        QVERIFY(ShowsIcon(visibility, hiddenIcon));
    }
    QTreeWidgetItem *drawingRow = Row(QString::fromStdString(drawingLayer->GetLayerName()));
    QCOMPARE(window->VisibilityButtonOf(drawingRow->child(0))->property("Visibility").toInt(), 1);
    QTest::mouseClick(header, Qt::LeftButton);
    QCOMPARE(header->property("Visibility").toInt(), 1);
    QVERIFY(ShowsIcon(header, shownIcon));
    QCOMPARE(window->VisibilityButtonOf(Row(QStringLiteral("Stage")))->property("Visibility").toInt(), 1);
    // Neither header button asks anything.
    QVERIFY(shown.isEmpty());
}

void TestLayerManagement::memoryControlsByWorkspaceMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("shownControls");
    QTest::newRow("DEVELOPMENT") << 0 << true;
    QTest::newRow("IN_HOUSE") << 1 << true;
    QTest::newRow("PUBLIC") << 2 << false;
}

void TestLayerManagement::memoryControlsByWorkspaceMode()
{
    QFETCH(int, mode);
    QFETCH(bool, shownControls);
    const char *const controls[] = {"newSnapshotButton", "updateSnapshotButton", "recallButton",
                                    "deleteSnapshotButton", "renameMemoryBtn", "comboBox"};
    // From the opposite state, so that the rule is seen to act both ways.
    project->projectSettings->applicationMode = shownControls ? 2 : 0;
    Open();
    for (const char *name : controls)
        QCOMPARE(Child<QWidget>(name)->isVisible(), !shownControls);
    window->close();
    project->projectSettings->applicationMode = mode;
    Open();
    for (const char *name : controls)
        QCOMPARE(Child<QWidget>(name)->isVisible(), shownControls);
    // The layer buttons and the closing buttons are always there.
    for (const char *name : {"addLayerButton", "deleteButton", "mergeLayerButton", "okButton", "cancelButton"})
        QVERIFY(Child<QWidget>(name)->isVisible());
}

void TestLayerManagement::memoriesListedByTheStore()
{
    project->projectSettings->applicationMode = 0;
    for (const QString &name : {QStringLiteral("Stage"), QStringLiteral("Front")})
        QVERIFY(store->CreatNewEmptySnapshotMap(name));
    store->SetCurrentSnapshot(QStringLiteral("Stage"));
    Open();
    auto *combo = Child<QComboBox>("comboBox");
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    QCOMPARE(entries, (QStringList{QStringLiteral("Select Layer Memory"), QStringLiteral("Front"),
                                   QStringLiteral("Stage")}));
    QCOMPARE(combo->currentText(), QStringLiteral("Stage"));
    QCOMPARE(Child<QLineEdit>("lineEdit")->text(), QStringLiteral("Name[Stage]"));
    QVERIFY(window->AreMemoryButtonsEnabled());
    for (const char *name : {"updateSnapshotButton", "recallButton", "deleteSnapshotButton", "renameMemoryBtn"})
        QVERIFY(Child<QPushButton>(name)->isEnabled());
    QVERIFY(Child<QPushButton>("newSnapshotButton")->isEnabled());

    // Choosing the placeholder: no memory current, buttons off, header "Name".
    combo->setCurrentIndex(0);
    QVERIFY(store->GetCurrentSnapshotName().isEmpty());
    QVERIFY(!window->AreMemoryButtonsEnabled());
    QVERIFY(!Child<QPushButton>("recallButton")->isEnabled());
    QCOMPARE(Child<QLineEdit>("lineEdit")->text(), QStringLiteral("Name"));
    combo->setCurrentIndex(1);
    QCOMPARE(store->GetCurrentSnapshotName(), QStringLiteral("Front"));
    QVERIFY(window->AreMemoryButtonsEnabled());
    // Choosing a memory does not rename the header.
    QCOMPARE(Child<QLineEdit>("lineEdit")->text(), QStringLiteral("Name"));

    // A new memory is listed at the end at once.
    QVERIFY(store->CreatNewEmptySnapshotMap(QStringLiteral("Back")));
    QCOMPARE(combo->itemText(combo->count() - 1), QStringLiteral("Back"));
    // The list's entries are 25 pixels high.
    QCOMPARE(combo->view()->sizeHintForRow(1), 25);
}

void TestLayerManagement::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("applies");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false;
    QTest::newRow("Shift+Enter") << int(Qt::Key_Enter) << int(Qt::ShiftModifier | Qt::KeypadModifier) << true;
    QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
}

void TestLayerManagement::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, applies);
    QelLayer *stage = NewLayer("Stage");
    Open();
    QTest::mouseClick(Child<QPushButton>("lockButton"), Qt::LeftButton);
    QTest::keyClick(Child<QPushButton>("okButton"), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(window->isVisible(), !applies);
    QCOMPARE(stage->IsLocked(), applies);
    QCOMPARE(events.contains(QStringLiteral("SynchInventory")), applies);
}

void TestLayerManagement::okAppliesTheRowsInOrder()
{
    QelLayer *layer0 = manager->GetLayerWithName("Layer 0");
    QelLayer *stage = NewLayer("Stage");
    QelLayer *front = NewLayer("Front");
    QelLayer *gone = NewLayer("Gone");
    TestObject *kept = PutObject(gone, QStringLiteral("Kept"));
    TestObject *lost = PutObject(gone, QStringLiteral("Lost"));
    const QString lostId = lost->GetObjectGUID();
    PutObject(front, QStringLiteral("Speaker"));
    Open();

    // What the window's editing leaves in the rows.
    QTreeWidgetItem *stageRow = Row(QStringLiteral("Stage"));
    stageRow->setText(1, QStringLiteral("Main Stage"));
    window->LockButtonOf(stageRow)->setProperty("Lock", 1);
    window->VisibilityButtonOf(stageRow)->setProperty("Visibility", 0);
    QStringList objects = window->VisibilityButtonOf(stageRow)->property("ObjectList").toStringList();
    objects << kept->GetObjectGUID();
    window->VisibilityButtonOf(stageRow)->setProperty("ObjectList", objects);
    window->ColourWidgetOf(stageRow)->SetCurrentColour(QColor(255, 0, 0));
    window->VisibilityButtonOf(Row(QStringLiteral("Front")))->setProperty("Visibility", 0);
    window->RemoveLayer(QStringLiteral("Gone"));
    QCOMPARE(window->GetRemovedLayers(), (std::set<QString>{QStringLiteral("Gone")}));
    QVERIFY(!Row(QStringLiteral("Gone")));
    // Still nothing reached the layers.
    QCOMPARE(stage->GetLayerName(), std::string("Stage"));
    QCOMPARE(manager->GetLayerWithName("Gone"), gone);
    Table()->setCurrentItem(Row(QStringLiteral("Front")));

    QTest::mouseClick(Child<QPushButton>("okButton"), Qt::LeftButton);
    QCOMPARE(stage->GetLayerName(), std::string("Main Stage"));
    QCOMPARE(manager->GetLayerWithName("Main Stage"), stage);
    QVERIFY(stage->IsLocked());
    QVERIFY(!stage->GetLayerVisibility());
    QVERIFY(!front->GetLayerVisibility());
    QCOMPARE(stage->GetLayerColor()[0], 1.0);
    QCOMPARE(stage->GetLayerColor()[1], 0.0);
    // The object listed on the surviving row moved before its old layer went.
    QCOMPARE(stage->GetObjectWithId(kept->GetObjectGUID()), kept);
    QCOMPARE(kept->GetLayer(), stage);
    QVERIFY(!manager->GetLayerWithName("Gone"));
    QVERIFY(!manager->GetObjectWithId(lostId));
    QCOMPARE(manager->GetCurrentLayer(), front);
    QCOMPARE(manager->GetNumberOfLayers(), 3);
    QVERIFY(layer0->GetLayerVisibility());
    // One notice per changed flag in row order, then one per removed layer.
    QCOMPARE(events, (QStringList{QStringLiteral("Clear:Main Stage"), QStringLiteral("Clear:Main Stage"),
                                  QStringLiteral("Clear:Front"), QStringLiteral("Clear:Gone"),
                                  QStringLiteral("RenderObject(false)"), QStringLiteral("SynchInventory")}));
    QVERIFY(project->isModified);
}

void TestLayerManagement::removedLayerTakesNoRenamedRowAlong()
{
    QelLayer *a = NewLayer("A");
    QelLayer *b = NewLayer("B");
    // A memory that holds A is current: removing A reports back to the window.
    QVERIFY(store->CreatNewEmptySnapshotMap(QStringLiteral("Layer Memory 0")));
    store->SetCurrentSnapshot(QStringLiteral("Layer Memory 0"));
    QelLayerSnapshot record;
    record.name = QStringLiteral("A");
    record.identity = a->GetGUID();
    QVERIFY(store->CreateSnapshotFromData(record));
    // A goes with the window's OK: its identity is kept for the checks after.
    const QString aIdentity = a->GetGUID();
    Open();
    window->RemoveLayer(QStringLiteral("A"));
    // B's row takes the name A while layer A still exists.
    Row(QStringLiteral("B"))->setText(1, QStringLiteral("A"));
    QTest::mouseClick(Child<QPushButton>("okButton"), Qt::LeftButton);

    QVERIFY(!manager->GetLayerWithGUID(aIdentity.toStdString()));
    QCOMPARE(manager->GetLayerWithGUID(b->GetGUID().toStdString()), b);
    QCOMPARE(events.count(QStringLiteral("Clear:A")), 1);
    QVERIFY(!events.contains(QStringLiteral("Clear:B")));
}

void TestLayerManagement::rowWithoutALayerBecomesOne()
{
    NewLayer("Stage");
    QelLayer *back = NewLayer("Back");
    Open();
    // A row whose GUID the layer manager does not know, as rows added in the window are.
    QelLayer lone("Added", std::string());
    lone.SetLockLayer(true);
    window->AddLayer(&lone);
    QTreeWidgetItem *row = Row(QStringLiteral("Added"));
    QVERIFY(row);
    row->setText(1, QStringLiteral("Extra"));
    window->ColourWidgetOf(row)->SetCurrentColour(QColor(0, 255, 0));
    const QString guid = lone.GetGUID();
    QTest::mouseClick(Child<QPushButton>("okButton"), Qt::LeftButton);

    QelLayer *added = manager->GetLayerWithGUID(guid.toStdString());
    QVERIFY(added);
    QCOMPARE(added->GetLayerName(), std::string("Extra"));
    QCOMPARE(manager->GetLayerWithName("Extra"), added);
    QCOMPARE(manager->GetLayerNextToGivenLayer(back->GetOrderNumber()), added);
    QVERIFY(added->IsLocked());
    QCOMPARE(added->GetLayerColor()[1], 1.0);
    QCOMPARE(added->GetLayerColor()[0], 0.0);
    QCOMPARE(added->GetLayerManager(), manager);
    // A new layer starts unlocked: the row's lock is a change.
    QCOMPARE(events.first(), QStringLiteral("Clear:Extra"));
}

void TestLayerManagement::layerRemovedByTheManagerLeavesTheTable()
{
    QelLayer *stage = NewLayer("Stage");
    NewLayer("Back");
    QVERIFY(store->CreatNewEmptySnapshotMap(QStringLiteral("Layer Memory 0")));
    store->SetCurrentSnapshot(QStringLiteral("Layer Memory 0"));
    QelLayerSnapshot record;
    record.name = QStringLiteral("Stage");
    record.identity = stage->GetGUID();
    QVERIFY(store->CreateSnapshotFromData(record));
    store->Synch();
    QVERIFY(Row(QStringLiteral("Stage")));

    QCOMPARE(manager->RemoveLayer("Stage"), QEL_LAYER_REMOVED);
    QVERIFY(!Row(QStringLiteral("Stage")));
    QVERIFY(Row(QStringLiteral("Back")));
    QCOMPARE(window->GetRemovedLayers(), (std::set<QString>{QStringLiteral("Stage")}));
    // The next opening starts from the layers again.
    Open();
    QVERIFY(window->GetRemovedLayers().empty());
    QCOMPARE(RowNames(), (QStringList{QStringLiteral("Layer 0"), QStringLiteral("Back")}));
}

void TestLayerManagement::movingByTheBackground()
{
    Open();
    const QPoint start = window->pos();
    // The strip left of the OK and Cancel buttons is the window's own background.
    const QPoint press(200, window->height() - 20);
    QVERIFY(!window->childAt(press) || !window->childAt(press)->inherits("QAbstractButton"));
    QTest::mousePress(window.get(), Qt::LeftButton, Qt::NoModifier, press);
    QMouseEvent move(QEvent::MouseMove, press + QPoint(30, 12), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &move);
    QCOMPARE(window->pos(), start + QPoint(30, 12));
    QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, press + QPoint(30, 12));
    const QPoint afterRelease = window->pos();
    QMouseEvent later(QEvent::MouseMove, press + QPoint(80, 80), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &later);
    QCOMPARE(window->pos(), afterRelease);
}

QTEST_MAIN(TestLayerManagement)
#include "tst_layer_management.moc"
