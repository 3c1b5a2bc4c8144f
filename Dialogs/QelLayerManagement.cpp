// The window itself: its form, the header strip, ticking, OK and Cancel,
// keys, moving by the background and the workspace-mode rule.
#include "Dialogs/QelLayerManagement.h"

#include "Layers/QelLayerManager.h"
#include "MainWindow/QelComboBoxDelegate.h"
#include "MainWindow/QelOkKeys.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "ui_QelLayerManagement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidget>

namespace {

const char *const lockIcon = ":/Images/Lock.png";
const char *const unlockIcon = ":/Images/unlock.png";
const char *const showIcon = ":/Images/show.png";
const char *const hideIcon = ":/Images/hide.png";

QelProject *ActiveProject()
{
    return QelProjectManager::GetCurrentInstance()->GetActiveProject();
}

} // namespace

QelLayerManagement::QelLayerManagement(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::QelLayerManagement)
{
    ui->setupUi(this);
    layerTree = ui->treeWidget;

    ui->lockButton->setIcon(QIcon(QString::fromLatin1(unlockIcon)));
    ui->visibilityButton->setIcon(QIcon(QString::fromLatin1(showIcon)));
    ui->visibilityButton->setProperty("Visibility", 1);
    ui->lockButton->setProperty("Lock", 0);
    ui->lineEdit->setText(QStringLiteral("Name"));
    ui->lineEdit->setEnabled(false);

    layerTree->setColumnCount(5);
    layerTree->header()->setMinimumSectionSize(32);
    layerTree->header()->setStretchLastSection(false);
    layerTree->setColumnWidth(0, 40);
    layerTree->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    layerTree->setColumnWidth(2, 66);
    layerTree->setColumnWidth(3, 66);
    layerTree->setColumnWidth(4, 44);
    layerTree->header()->setSectionResizeMode(4, QHeaderView::Fixed);

    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    ui->okButton->setFocus();
    ui->okButton->installEventFilter(this);

    // The delegate belongs to the combo box's view.
    ui->comboBox->setItemDelegate(new QelComboBoxDelegate(ui->comboBox));
    connect(ui->comboBox, &QComboBox::currentTextChanged, this, &QelLayerManagement::onSnapshotSelection);
    ClearSnapshotCombo();
    LayerMemoryButtonsEnabled(false);
}

QelLayerManagement::~QelLayerManagement()
{
    delete ui;
}

void QelLayerManagement::ApplicationModesVisibility()
{
    QelProject *project = ActiveProject();
    if (!project || !project->projectSettings)
        return;
    const bool shown = project->projectSettings->applicationMode != 2;
    for (QWidget *control : {static_cast<QWidget *>(ui->newSnapshotButton), static_cast<QWidget *>(ui->updateSnapshotButton),
                             static_cast<QWidget *>(ui->recallButton), static_cast<QWidget *>(ui->deleteSnapshotButton),
                             static_cast<QWidget *>(ui->renameMemoryBtn), static_cast<QWidget *>(ui->comboBox)})
        control->setVisible(shown);
}

void QelLayerManagement::Clear()
{
    ui->checkButton->setChecked(false);
    layerTree->clear();
    ClearSnapshotCombo();
    checkedItems.clear();
    removedLayers.clear();
    // The rows are gone; OK must not reach them through this list.
    recolouredItems.clear();
    ui->lineEdit->setText(QStringLiteral("Name"));
    ResetLayerHeaderWidth();
}

// ---------------------------------------------------------------- row widgets

void QelLayerManagement::ShowLockIcon(QPushButton *button, bool locked)
{
    button->setIcon(QIcon(QString::fromLatin1(locked ? lockIcon : unlockIcon)));
}

void QelLayerManagement::ShowVisibilityIcon(QPushButton *button, bool visible)
{
    button->setIcon(QIcon(QString::fromLatin1(visible ? showIcon : hideIcon)));
}

void QelLayerManagement::ShowLock(QPushButton *button, bool locked)
{
    ShowLockIcon(button, locked);
    button->setProperty("Lock", locked ? 1 : 0);
}

void QelLayerManagement::ShowVisibility(QPushButton *button, bool visible)
{
    ShowVisibilityIcon(button, visible);
    button->setProperty("Visibility", visible ? 1 : 0);
}

QPushButton *QelLayerManagement::LockButtonOf(QTreeWidgetItem *row) const
{
    return row ? qobject_cast<QPushButton *>(layerTree->itemWidget(row, 2)) : nullptr;
}

QPushButton *QelLayerManagement::VisibilityButtonOf(QTreeWidgetItem *row) const
{
    return row ? qobject_cast<QPushButton *>(layerTree->itemWidget(row, 3)) : nullptr;
}

// ---------------------------------------------------------------- visible rows and the "Color" label

int QelLayerManagement::TreeItemVisibleCount(QTreeWidget *tree, QTreeWidgetItem *item)
{
    int count = 0;
    if (!item) {
        if (!tree)
            return 0;
        count = tree->topLevelItemCount();
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem *row = tree->topLevelItem(i);
            if (row->isExpanded())
                count += TreeItemVisibleCount(tree, row);
        }
        return count;
    }
    count = item->childCount();
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem *child = item->child(i);
        if (child->isExpanded())
            count += TreeItemVisibleCount(tree, child);
    }
    return count;
}

void QelLayerManagement::ResetLayerHeaderWidth()
{
    const int width = TreeItemVisibleCount(layerTree, nullptr) < 6 ? 45 : 52;
    ui->label_4->setFixedWidth(width);
}

void QelLayerManagement::on_treeWidget_itemExpanded(QTreeWidgetItem *)
{
    ResetLayerHeaderWidth();
}

void QelLayerManagement::on_treeWidget_itemCollapsed(QTreeWidgetItem *)
{
    ResetLayerHeaderWidth();
}

void QelLayerManagement::on_treeWidget_itemClicked(QTreeWidgetItem *item, int)
{
    if (item)
        layerTree->setCurrentItem(item);
}

// ---------------------------------------------------------------- ticking

void QelLayerManagement::onCheckBoxStateChanged(int)
{
    for (int i = 0; i < layerTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = layerTree->topLevelItem(i);
        auto *box = qobject_cast<QCheckBox *>(layerTree->itemWidget(row, 0));
        if (box && box->isChecked())
            checkedItems.insert(row);
        else
            checkedItems.remove(row);
    }
    ui->checkButton->setChecked(checkedItems.size() == layerTree->topLevelItemCount());
}

void QelLayerManagement::on_checkButton_clicked()
{
    checkedItems.clear();
    const bool tick = ui->checkButton->isChecked();
    for (int i = 0; i < layerTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = layerTree->topLevelItem(i);
        auto *box = qobject_cast<QCheckBox *>(layerTree->itemWidget(row, 0));
        if (!box)
            continue;
        // The rows' own reports would rebuild the set and reset the header box
        // half-way through; the set is built here.
        const QSignalBlocker blocker(box);
        box->setChecked(tick);
        if (tick)
            checkedItems.insert(row);
    }
}

void QelLayerManagement::UncheckAll()
{
    for (int i = 0; i < layerTree->topLevelItemCount(); ++i) {
        auto *box = qobject_cast<QCheckBox *>(layerTree->itemWidget(layerTree->topLevelItem(i), 0));
        if (box)
            box->setChecked(false);
    }
}

// ---------------------------------------------------------------- header buttons

void QelLayerManagement::on_lockButton_clicked()
{
    const bool wasLocked = ui->lockButton->property("Lock").toInt() != 0;
    for (int i = 0; i < layerTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = layerTree->topLevelItem(i);
        QPushButton *lock = LockButtonOf(row);
        if (!lock)
            continue;
        ShowLock(lock, !wasLocked);
        ShowLockIcon(ui->lockButton, !wasLocked);
        QPushButton *visibility = VisibilityButtonOf(row);
        // A drawing layer is never locked from here.
        if (visibility
            && (visibility->property("HasDxfModel").toBool() || visibility->property("HasSkpModel").toBool())) {
            ShowLock(lock, false);
            lock->setEnabled(false);
            ShowLockIcon(ui->lockButton, false);
        }
    }
    ui->lockButton->setProperty("Lock", wasLocked ? 0 : 1);
}

void QelLayerManagement::on_visibilityButton_clicked()
{
    const bool wasVisible = ui->visibilityButton->property("Visibility").toInt() != 0;
    for (int i = 0; i < layerTree->topLevelItemCount(); ++i) {
        QPushButton *visibility = VisibilityButtonOf(layerTree->topLevelItem(i));
        if (!visibility)
            continue;
        ShowVisibility(visibility, !wasVisible);
        ShowVisibilityIcon(ui->visibilityButton, !wasVisible);
    }
    ui->visibilityButton->setProperty("Visibility", wasVisible ? 0 : 1);
}

// ---------------------------------------------------------------- OK, Cancel, closing

void QelLayerManagement::on_okButton_clicked()
{
    SynchExistingLayers();
    emit RenderObject(false);
    emit SynchInventory();
    UncheckAll();
    close();
}

void QelLayerManagement::on_cancelButton_clicked()
{
    UncheckAll();
    Clear();
    close();
}

void QelLayerManagement::closeEvent(QCloseEvent *event)
{
    hide();
    event->ignore();
}

void QelLayerManagement::keyPressEvent(QKeyEvent *event)
{
    if (!ActiveProject())
        return;
    if (QelOkKeys::IsOk(event))
        on_okButton_clicked();
}

bool QelLayerManagement::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->okButton && QelOkKeys::IsReturnOrEnterPress(event)) {
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- moving by the background

void QelLayerManagement::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragging = true;
    pressPosition = QPoint(qRound(event->localPos().x()), qRound(event->localPos().y()));
}

void QelLayerManagement::mouseMoveEvent(QMouseEvent *event)
{
    if (dragging)
        move(pos() + event->pos() - pressPosition);
}

void QelLayerManagement::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragging = false;
    pressPosition = QPoint(0, 0);
}

void QelLayerManagement::on_comboBox_highlighted(const QString &)
{
    dragging = false;
}
