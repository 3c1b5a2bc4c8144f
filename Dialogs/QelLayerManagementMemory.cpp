// The layer-memory controls of the window: the memory list and its buttons,
// the copies between rows and memories, and the header's modified mark.
#include "Dialogs/QelLayerManagement.h"

#include "Layers/QelLayer.h"
#include "Layers/QelLayerSnapshotManager.h"
#include "MainWindow/QelColourWidget.h"
#include "ui_QelLayerManagement.h"

#include <QPushButton>
#include <QTreeWidget>

#include <memory>

namespace {

const QString noMemory = QStringLiteral("Select Layer Memory");

} // namespace

void QelLayerManagement::ClearSnapshotCombo()
{
    const QSignalBlocker blocker(ui->comboBox);
    ui->comboBox->clear();
    ui->comboBox->addItem(noMemory);
    ui->comboBox->setCurrentIndex(0);
}

void QelLayerManagement::LayerMemoryButtonsEnabled(bool enabled)
{
    const QString style =
        enabled ? QStringLiteral("QPushButton{background-color:#6a6a6a;        border:1px solid #404040;color:#dedede;"
                                 "border-radius:3px;font-size:10px;}")
                : QStringLiteral("QPushButton{background-color: #404040;font-size: 10px;color: #dedede;border: 1px solid "
                                 "#222222;border-radius: 3px;}");
    for (QPushButton *button : {ui->updateSnapshotButton, ui->recallButton, ui->deleteSnapshotButton, ui->renameMemoryBtn}) {
        button->setEnabled(enabled);
        button->setStyleSheet(style);
    }
    memoryButtonsEnabled = enabled;
}

void QelLayerManagement::AddSnapShot(const QString &name)
{
    ui->comboBox->addItem(name);
}

void QelLayerManagement::SetAsCurrent(const QString &name)
{
    ui->comboBox->setCurrentText(name);
    ui->lineEdit->setText(QStringLiteral("Name[") + name + QLatin1Char(']'));
}

void QelLayerManagement::onSnapshotSelection(const QString &text)
{
    const bool selected = text != noMemory;
    if (!selected)
        ui->lineEdit->setText(QStringLiteral("Name"));
    if (selected != memoryButtonsEnabled)
        LayerMemoryButtonsEnabled(selected);
    if (layerSnapshotManager)
        layerSnapshotManager->SetCurrentSnapshot(text);
}

// ---------------------------------------------------------------- rows and records

void QelLayerManagement::MarkMemoryModified()
{
    if (!ui->lineEdit->text().contains(QLatin1Char('*')))
        ui->lineEdit->setText(ui->lineEdit->text() + QLatin1Char('*'));
}

namespace {

// The child rows' names with their on/off and lock flags; a name met twice
// keeps its first flags.
template <class List>
void SublayersFromRows(const QelLayerManagement *window, QTreeWidgetItem *row, List &into)
{
    into.clear();
    for (int k = 0; k < row->childCount(); ++k) {
        QTreeWidgetItem *child = row->child(k);
        QPushButton *lock = window->LockButtonOf(child);
        QPushButton *visibility = window->VisibilityButtonOf(child);
        typename List::mapped_type attributes;
        attributes.visible = visibility && visibility->property("Visibility").toInt() != 0;
        attributes.locked = lock && lock->property("Lock").toInt() != 0;
        into.emplace(child->text(1).toStdString(), attributes);
    }
}

} // namespace

void QelLayerManagement::CopyItemToSnapshot(QelLayerSnapshot *record, QTreeWidgetItem *row)
{
    if (!record || !row)
        return;
    if (QelColourWidget *picker = ColourWidgetOf(row)) {
        const QColor colour = picker->GetCurrentColour();
        record->colour[0] = colour.red() / 255.0;
        record->colour[1] = colour.green() / 255.0;
        record->colour[2] = colour.blue() / 255.0;
        record->colour[3] = colour.alpha() / 255.0;
    }
    QPushButton *lock = LockButtonOf(row);
    QPushButton *visibility = VisibilityButtonOf(row);
    if (visibility)
        record->identity = visibility->property("ID").toString();
    record->name = row->text(1);
    if (lock)
        record->locked = lock->property("Lock").toInt() != 0;
    if (visibility)
        record->visible = visibility->property("Visibility").toInt() != 0;
    if (row->childCount() == 0)
        return;
    if (record->name.contains(QLatin1String("DXF")))
        SublayersFromRows(this, row, record->dxfSublayers);
    if (record->name.contains(QLatin1String("SKP")))
        SublayersFromRows(this, row, record->skpSublayers);
}

template <class List>
void QelLayerManagement::SublayersIntoRows(QTreeWidgetItem *row, const List &sublayers)
{
    int k = 0;
    for (const auto &entry : sublayers) {
        if (k >= row->childCount())
            break;
        QTreeWidgetItem *child = row->child(k++);
        if (QPushButton *visibility = VisibilityButtonOf(child))
            ShowVisibility(visibility, entry.second.visible);
        if (QPushButton *lock = LockButtonOf(child))
            ShowLock(lock, entry.second.locked);
    }
}

void QelLayerManagement::CopySnapshotToItem(QTreeWidgetItem *row, QelLayerSnapshot *record)
{
    if (!record || !row)
        return;
    if (QelColourWidget *picker = ColourWidgetOf(row)) {
        picker->SetPreviousColour(picker->GetCurrentColour());
        picker->SetCurrentColour(QelLayer::EightBitColour(record->colour));
        picker->repaint();
    }
    row->setText(1, record->name);
    if (QPushButton *visibility = VisibilityButtonOf(row))
        ShowVisibility(visibility, record->visible);
    if (QPushButton *lock = LockButtonOf(row))
        ShowLock(lock, record->locked);
    if (row->childCount() == 0)
        return;
    if (!record->dxfSublayers.empty() && record->name.contains(QLatin1String("DXF")))
        SublayersIntoRows(row, record->dxfSublayers);
    if (!record->skpSublayers.empty() && record->name.contains(QLatin1String("SKP")))
        SublayersIntoRows(row, record->skpSublayers);
}

template <class Memory, class Visit>
void QelLayerManagement::ForEachRecordRow(Memory *memory, Visit visit)
{
    if (!memory)
        return;
    for (int i = 0; i < layerTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = layerTree->topLevelItem(i);
        QPushButton *lock = LockButtonOf(row);
        if (!lock)
            continue;
        const auto found = memory->find(lock->property("ID").toString());
        if (found != memory->end())
            visit(found->second.get(), row);
    }
}

void QelLayerManagement::SetHeaderButtonsFromRows()
{
    bool allLocked = true;
    bool allShown = true;
    for (int i = 0; i < layerTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = layerTree->topLevelItem(i);
        QPushButton *lock = LockButtonOf(row);
        QPushButton *visibility = VisibilityButtonOf(row);
        if (lock && lock->property("Lock").toInt() == 0)
            allLocked = false;
        if (visibility && visibility->property("Visibility").toInt() == 0)
            allShown = false;
    }
    ShowLock(ui->lockButton, allLocked);
    ShowVisibility(ui->visibilityButton, allShown);
}

void QelLayerManagement::IndicateSnapShotMemoryUpdate()
{
    const QString selected = ui->comboBox->currentText();
    QelLayerMemory *memory =
        selected != noMemory && layerSnapshotManager ? layerSnapshotManager->GetLayerSnapshotByName(selected) : nullptr;
    bool differs = false;
    ForEachRecordRow(memory, [this, &differs](QelLayerSnapshot *record, QTreeWidgetItem *row) {
        QPushButton *lock = LockButtonOf(row);
        QPushButton *visibility = VisibilityButtonOf(row);
        if (record->locked != (lock->property("Lock").toInt() != 0))
            differs = true;
        else if (visibility && record->visible != (visibility->property("Visibility").toInt() != 0))
            differs = true;
    });
    if (differs)
        MarkMemoryModified();
    SetHeaderButtonsFromRows();
}

// ---------------------------------------------------------------- memory buttons

void QelLayerManagement::on_newSnapshotButton_clicked()
{
    if (!layerSnapshotManager || layerSnapshotManager->GetNumberOfSnapshotsPresent() >= 100)
        return;
    layerSnapshotManager->IncrementSnapShotCount();
    const QString name = layerSnapshotManager->GetDefaultNameForSnapShot().trimmed();
    ui->lineEdit->setText(QStringLiteral("Name[") + name + QLatin1Char(']'));
    shownMemory = name;
    QelLayerMemory *memory = layerSnapshotManager->CreatNewEmptySnapshotMap(name);
    if (!memory)
        return;
    for (int i = 0; i < layerTree->topLevelItemCount(); ++i) {
        auto record = std::make_unique<QelLayerSnapshot>();
        CopyItemToSnapshot(record.get(), layerTree->topLevelItem(i));
        const QString identity = record->identity;
        memory->emplace(identity, std::move(record));
    }
    ui->comboBox->setCurrentText(name);
}

QString QelLayerManagement::ConfirmedMemory(const QString &question, const QString &title)
{
    if (!Asked(question, title))
        return QString();
    const QString selected = ui->comboBox->currentText();
    if (selected == noMemory)
        return QString();
    ui->lineEdit->setText(QStringLiteral("Name[") + selected + QLatin1Char(']'));
    return selected;
}

void QelLayerManagement::on_updateSnapshotButton_clicked()
{
    const QString selected = ConfirmedMemory(
        QStringLiteral("Are you sure you want to update the selected layer memory with the current layer settings?"),
        QStringLiteral("Update LayerMemory"));
    if (selected.isEmpty())
        return;
    shownMemory = selected;
    QelLayerMemory *memory = layerSnapshotManager ? layerSnapshotManager->GetLayerSnapshotByName(selected) : nullptr;
    ForEachRecordRow(memory, [this](QelLayerSnapshot *record, QTreeWidgetItem *row) { CopyItemToSnapshot(record, row); });
}

void QelLayerManagement::on_recallButton_clicked()
{
    const QString selected =
        ConfirmedMemory(QStringLiteral("Are you sure want to recall the selected layer memory?"), QString());
    if (selected.isEmpty())
        return;
    QelLayerMemory *memory = layerSnapshotManager ? layerSnapshotManager->GetLayerSnapshotByName(selected) : nullptr;
    if (memory) {
        shownMemory = selected;
        ForEachRecordRow(memory,
                         [this](QelLayerSnapshot *record, QTreeWidgetItem *row) { CopySnapshotToItem(row, record); });
        SetHeaderButtonsFromRows();
    }
    repaint();
}

void QelLayerManagement::on_deleteSnapshotButton_clicked()
{
    if (!Asked(QStringLiteral("Are you sure want to delete the selected layer memory?"), QString()))
        return;
    QComboBox *combo = ui->comboBox;
    if (combo->count() < 2 || combo->currentText() == noMemory)
        return;
    const int index = combo->currentIndex();
    const int count = combo->count();
    const QString name = combo->currentText();
    combo->setCurrentIndex((index + 1) % count);
    combo->removeItem(index);
    if (layerSnapshotManager)
        layerSnapshotManager->RemoveSnapshotByName(name);
    if (combo->count() > 1)
        combo->setCurrentIndex(0);
    ui->lineEdit->setText(QStringLiteral("Name (*)"));
}

void QelLayerManagement::on_renameMemoryBtn_clicked()
{
    if (ui->comboBox->currentIndex() <= 0)
        return;
    if (!renamePopup) {
        renamePopup = QelRename::GetRenameInstance();
        connect(renamePopup.data(), &QelRename::renameOpSuccess, this, &QelLayerManagement::OnRenameMemorySuccess);
    }
    renamePopup->Show(QEL_RENAME_POP_UP_LAYER_MEMORY, ui->comboBox->currentText());
}

void QelLayerManagement::OnRenameMemorySuccess(const QString &newName, QEL_CUSTOM_RENAME_POP_UP kind)
{
    // The pop-up is shared: other windows' requests come here too.
    if (kind != QEL_RENAME_POP_UP_LAYER_MEMORY)
        return;
    QComboBox *combo = ui->comboBox;
    const int index = combo->currentIndex();
    if (index <= 0 || !layerSnapshotManager)
        return;
    const QString oldName = combo->currentText().trimmed();
    if (newName != oldName) {
        if (newName.isEmpty())
            return;
        if (layerSnapshotManager->RenameSnapshot(oldName, newName)) {
            combo->setItemText(index, newName);
            combo->setCurrentIndex(index);
            if (shownMemory == oldName) {
                shownMemory = newName;
                ui->lineEdit->setText(QStringLiteral("Name[") + newName + QLatin1Char(']'));
            }
        }
    }
    if (renamePopup)
        renamePopup->OnCloseRenamePopupClicked();
}
