// The layer-memory list of the window and its four memory buttons' state.
#include "Layers/QelLayerManagement.h"

#include "Layers/QelLayerSnapshotManager.h"
#include "ui_QelLayerManagement.h"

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
