// The window's editing of its rows: new rows, deleting and merging, renaming
// in the table, recolouring, and locking or hiding one row or every ticked
// row. Only the rows change; OK applies them to the layers.
#include "Dialogs/QelLayerManagement.h"

#include "Application/QelLogWriter.h"
#include "Application/QelNotice.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelColourWidget.h"
#include "ui_QelLayerManagement.h"

#include <QCheckBox>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>

#include <vector>

namespace {

void TraceLayerManagementEditing(const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, text);
}

const QString defaultLayerNameLayerManagementEditing = QStringLiteral("Layer 0");

void Warn(const QString &text)
{
    QelNotice::Show(QEL_MESSAGE_WARNING, text, QString());
}

bool IsDrawingRow(QPushButton *visibility)
{
    return visibility
           && (visibility->property("HasDxfModel").toBool() || visibility->property("HasSkpModel").toBool());
}

} // namespace

bool QelLayerManagement::Asked(const QString &text, const QString &title)
{
    QelNotice::Show(QEL_MESSAGE_QUESTION, text, title);
    return QelNotice::Reply() == QelNotice::Yes;
}

QList<QTreeWidgetItem *> QelLayerManagement::CheckedRowsInOrder() const
{
    QList<QTreeWidgetItem *> rows;
    for (int i = 0; i < layerTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = layerTree->topLevelItem(i);
        if (checkedItems.contains(row))
            rows << row;
    }
    return rows;
}

QTreeWidgetItem *QelLayerManagement::CurrentLayerRow() const
{
    QTreeWidgetItem *row = layerTree->currentItem();
    while (row && row->parent())
        row = row->parent();
    return row;
}

// ---------------------------------------------------------------- Add Layer

void QelLayerManagement::on_addLayerButton_clicked()
{
    AddDummyLayers();
    UncheckAll();
}

std::string QelLayerManagement::GetNextLayerName(const std::string &base) const
{
    QSet<QString> taken;
    for (int i = 0; i < layerTree->topLevelItemCount(); ++i)
        taken.insert(layerTree->topLevelItem(i)->text(1));
    std::string candidate = base + " 0";
    int n = layerCounter;
    while (taken.contains(QString::fromStdString(candidate))) {
        ++n;
        candidate = base + " " + std::to_string(n);
    }
    return candidate;
}

// ---------------------------------------------------------------- Delete Layer

void QelLayerManagement::on_deleteButton_clicked()
{
    TraceLayerManagementEditing(QStringLiteral("On delete button clciked ... Method QelLayerManagement::on_deleteButton_clicked Start"));
    const QList<QTreeWidgetItem *> ticked = CheckedRowsInOrder();
    if (ticked.isEmpty())
        return;

    // Objects go with the layers: the layer's own, and those a merge put on
    // the row (they would be deleted with their old layers).
    bool holdsObjects = false;
    for (QTreeWidgetItem *row : ticked) {
        QPushButton *visibility = VisibilityButtonOf(row);
        if (visibility && !visibility->property("ObjectList").toStringList().isEmpty())
            holdsObjects = true;
        QPushButton *lock = LockButtonOf(row);
        QelLayer *layer = lock && layerManager
                              ? layerManager->GetLayerWithGUID(lock->property("ID").toString().toStdString())
                              : nullptr;
        if (layer && !layer->GetObjectList().empty())
            holdsObjects = true;
    }
    const QString question =
        holdsObjects ? QStringLiteral("Object(s) which are lying on the selected layers will also be deleted.\n"
                                      "Are you sure you want to delete the selected layers?")
                     : QStringLiteral("Are you sure you want to delete the selected layers?");
    if (!Asked(question, QStringLiteral("Delete layer")))
        return;

    // Names and locks first: each removal deletes rows.
    std::vector<std::pair<QString, bool>> rows;
    for (QTreeWidgetItem *row : ticked) {
        QPushButton *lock = LockButtonOf(row);
        rows.emplace_back(row->text(1), lock && lock->property("Lock").toInt() != 0);
    }
    for (const auto &row : rows) {
        if (row.second)
            Warn(row.first + QStringLiteral(" is Locked. Locked layer can't be deleted"));
        else if (row.first == defaultLayerNameLayerManagementEditing)
            Warn(QStringLiteral("Layer 0 cannot be deleted"));
        else
            RemoveLayer(row.first);
    }
    checkedItems.clear();
    UncheckAll();
    TraceLayerManagementEditing(QStringLiteral("Method QelLayerManagement::on_deleteButton_clicked End"));
}

// ---------------------------------------------------------------- Merge Layer

void QelLayerManagement::on_mergeLayerButton_clicked()
{
    TraceLayerManagementEditing(QStringLiteral("On merging layer... Method QelLayerManagement::on_mergeLayerButton_clicked Start"));
    const QList<QTreeWidgetItem *> ticked = CheckedRowsInOrder();
    int mergeable = 0;
    for (QTreeWidgetItem *row : ticked) {
        const QString name = row->text(1);
        if (!name.contains(QLatin1String("DXF")) && !name.contains(QLatin1String("SKP")) && name != defaultLayerNameLayerManagementEditing)
            ++mergeable;
    }
    if (mergeable > 0
        && Asked(QStringLiteral("Merge all selected layers?\n"
                                "NOTE: Layer 0 , DXF and SKP layers will not considered for merging."),
                 QStringLiteral("Merge layers"))) {
        // The current row receives the objects; a sublayer row stands for its
        // drawing layer (which takes none). A sublayer row's list is never
        // applied, so objects merged into it would be lost with their layers.
        QTreeWidgetItem *target = CurrentLayerRow();
        QPushButton *targetVisibility = VisibilityButtonOf(target);
        if (target && targetVisibility) {
            const QString targetName = target->text(1);
            const bool targetIsDrawing = IsDrawingRow(targetVisibility);
            QStringList objects = targetVisibility->property("ObjectList").toStringList();
            std::vector<std::pair<QString, QStringList>> merged;
            for (QTreeWidgetItem *row : ticked) {
                const QString name = row->text(1);
                QPushButton *visibility = VisibilityButtonOf(row);
                if (name == defaultLayerNameLayerManagementEditing || targetName == defaultLayerNameLayerManagementEditing || name == targetName
                    || IsDrawingRow(visibility) || targetIsDrawing)
                    continue;
                merged.emplace_back(name, visibility ? visibility->property("ObjectList").toStringList()
                                                     : QStringList());
            }
            for (const auto &row : merged) {
                RemoveLayer(row.first);
                objects << row.second;
            }
            targetVisibility->setProperty("ObjectList", objects);
        }
    }
    UncheckAll();
    ui->checkButton->setChecked(false);
    checkedItems.clear();
    TraceLayerManagementEditing(QStringLiteral("Method QelLayerManagement::on_mergeLayerButton_clicked End"));
}

// ---------------------------------------------------------------- renaming

void QelLayerManagement::on_treeWidget_doubleClicked(const QModelIndex &index)
{
    if (QTreeWidgetItem *row = layerTree->topLevelItem(index.row()))
        nameBeforeEditing = row->text(1);
}

void QelLayerManagement::on_treeWidget_itemChanged(QTreeWidgetItem *item, int column)
{
    // Sublayer names are never edited.
    if (!item || column != 1 || item->parent())
        return;
    const QString name = item->text(1).trimmed();
    if (name.isEmpty()) {
        item->setText(1, nameBeforeEditing.trimmed());
        return;
    }
    int carriers = 0;
    for (int i = 0; i < layerTree->topLevelItemCount(); ++i) {
        if (layerTree->topLevelItem(i)->text(1) == name)
            ++carriers;
    }
    if (carriers >= 2) {
        Warn(QStringLiteral("Layer name already exists"));
        item->setText(1, nameBeforeEditing.trimmed());
        return;
    }
    item->setText(1, name);
}

// ---------------------------------------------------------------- colour

void QelLayerManagement::ColorSelected(const QColor &)
{
    auto *picker = qobject_cast<QelColourWidget *>(sender());
    if (!picker || layerTree->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem *row = nullptr;
    for (int i = 0; i < layerTree->topLevelItemCount() && !row; ++i) {
        if (ColourWidgetOf(layerTree->topLevelItem(i)) == picker)
            row = layerTree->topLevelItem(i);
    }
    if (!row)
        return;
    if (picker->GetCurrentColour() != picker->GetPreviousColour() && !recolouredItems.contains(row))
        recolouredItems << row;
    QPushButton *lock = LockButtonOf(row);
    if (lock && lock->property("Lock").toInt() != 0) {
        // A locked layer keeps its colour: the pick is undone.
        const QColor picked = picker->GetCurrentColour();
        picker->SetCurrentColour(picker->GetPreviousColour());
        picker->SetPreviousColour(picked);
        picker->repaint();
        return;
    }
    MarkMemoryModified();
}

// ---------------------------------------------------------------- lock and visibility

bool QelLayerManagement::UpdateSelectedItems(int &state, int column, const QString &id)
{
    const QList<QTreeWidgetItem *> ticked = CheckedRowsInOrder();
    bool carried = false;
    for (QTreeWidgetItem *row : ticked) {
        QWidget *widget = layerTree->itemWidget(row, column);
        if (widget && widget->property("ID").toString() == id)
            carried = true;
    }
    if (ticked.isEmpty() || !carried)
        return false;
    for (QTreeWidgetItem *row : ticked) {
        if (column == 3) {
            if (QPushButton *visibility = VisibilityButtonOf(row))
                ShowVisibility(visibility, state != 1);
        } else if (column == 2) {
            QPushButton *lock = LockButtonOf(row);
            // A drawing layer is never locked as a whole here (its lock
            // button is disabled, and OK would only unlock it again).
            if (lock && lock->isEnabled())
                ShowLock(lock, state != 1);
        }
    }
    state = state == 1 ? 0 : 1;
    return true;
}

void QelLayerManagement::UpdateHeaderAfterToggle(bool lockColumn, int state)
{
    bool allAgree = true;
    for (int i = 0; i < layerTree->topLevelItemCount() && allAgree; ++i) {
        QTreeWidgetItem *row = layerTree->topLevelItem(i);
        QPushButton *button = lockColumn ? LockButtonOf(row) : VisibilityButtonOf(row);
        if (button && button->property(lockColumn ? "Lock" : "Visibility").toInt() != state)
            allAgree = false;
    }
    QPushButton *header = lockColumn ? ui->lockButton : ui->visibilityButton;
    if (allAgree) {
        if (lockColumn)
            ShowLock(header, state == 1);
        else
            ShowVisibility(header, state == 1);
    } else if (lockColumn) {
        ShowLockIcon(header, false);
    } else {
        ShowVisibilityIcon(header, false);
    }
}

void QelLayerManagement::toggleLock()
{
    TraceLayerManagementEditing(QStringLiteral("On toggle lock...Method QelLayerManagement::toggleLock Start"));
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button || !layerManager || !layerManager->GetCurrentLayer())
        return;
    const QString id = button->property("ID").toString();
    int state = button->property("Lock").toInt();
    if (state != 1 && id == layerManager->GetCurrentLayer()->GetGUID()
        && !Asked(QStringLiteral("Are you sure you want to lock the active layer?"), QString()))
        return;
    MarkMemoryModified();
    if (!checkedItems.isEmpty()) {
        if (!UpdateSelectedItems(state, 2, id))
            return;
    } else {
        state = state == 1 ? 0 : 1;
        ShowLock(button, state == 1);
    }
    UpdateHeaderAfterToggle(true, state);
    TraceLayerManagementEditing(QStringLiteral("Method QelLayerManagement::toggleLock End"));
}

void QelLayerManagement::toggleVisibility()
{
    TraceLayerManagementEditing(QStringLiteral("On toggle visibility... Method QelLayerManagement::toggleVisibility Start"));
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button || !layerManager || !layerManager->GetCurrentLayer())
        return;
    const QString id = button->property("ID").toString();
    int state = button->property("Visibility").toInt();
    const bool sublayer = button->property("Sublayer").toInt() == 1;
    if (!sublayer && state == 1 && id == layerManager->GetCurrentLayer()->GetGUID()
        && !Asked(QStringLiteral("Are you sure you want to hide the active layer?"), QString()))
        return;
    MarkMemoryModified();
    if (!checkedItems.isEmpty()) {
        // A sublayer carries no ID, so no ticked row is its own.
        if (sublayer || !UpdateSelectedItems(state, 3, id))
            return;
    } else {
        state = state == 1 ? 0 : 1;
        ShowVisibility(button, state == 1);
        if (sublayer)
            return;
    }
    UpdateHeaderAfterToggle(false, state);
    TraceLayerManagementEditing(QStringLiteral("Method QelLayerManagement::toggleVisibility End"));
}
