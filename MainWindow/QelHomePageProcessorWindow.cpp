// The processor settings window in the main window: made with the other owned
// windows, wired to the main window's slots, shown as the "Processor
// Settings" page of the central tabs; the express settings' processor button.
#include "MainWindow/QelHomePage.h"

#include "MainWindow/QelDetachableTabWidget.h"
#include "Processor/QelProcessorSettings.h"
#include "ui_QelExpressSettings.h"
#include "ui_QelHomePage.h"

#include <QComboBox>
#include <QPushButton>

void QelHomePage::CreateProcessorSettingsWindow()
{
    processorSettings = new QelProcessorSettings;
    processorSettings->setObjectName(QStringLiteral("processorSettings"));
    ConnectProcessorSettingsWindow();
}

void QelHomePage::ConnectProcessorSettingsWindow()
{
    QelProcessorSettings *window = processorSettings;
    connect(window, &QelProcessorSettings::processorRenameRequested, this, &QelHomePage::RequestProcessorRename);
    connect(window, &QelProcessorSettings::processorInView, this, &QelHomePage::ChangeSelectedProcessor);
    connect(window, &QelProcessorSettings::deleteTriggered, this, &QelHomePage::DeleteSignalProcessor);
    connect(window, &QelProcessorSettings::updateKOLBeamLines, this, &QelHomePage::UpdateKOLBeamLines);
    connect(window, &QelProcessorSettings::RefreshInventoryTables, this, &QelHomePage::RefreshInventoryTables);
    connect(window, &QelProcessorSettings::InsertProcessorMenu, this, &QelHomePage::InsertProcessorMenu);
    connect(window, &QelProcessorSettings::ClearModelViewPressureMap, this, &QelHomePage::ClearModelViewPressureMap);
    connect(window, &QelProcessorSettings::autoPredict, this, &QelHomePage::autoPredictOnGain);
    // Rows 91 and 92: renamed or changed outputs reach the loudspeaker records and the panels.
    connect(window, &QelProcessorSettings::UpdateOutputChannelsInLS, this, &QelHomePage::UpdateProcessorListInLS);
    connect(window, &QelProcessorSettings::UpdateOutputChannels, this, &QelHomePage::UpdateProcessorListInObjSet);
    connect(expressSettingsUi->processorAdvancedSettingsButton, &QPushButton::clicked, this,
            &QelHomePage::on_processorAdvancedSettingsButton_clicked);
}

void QelHomePage::ShowProcessorSettingsWindow()
{
    if (!processorSettings || !processorSettings->isHidden() || !centralTabs)
        return;
    // A docked page shows only as the current one of its tabs.
    const bool current =
        centralTabs->dockedWidgets().value(centralTabs->tabBar()->currentIndex(), nullptr) == processorSettings;
    if (current || centralTabs->isFloating(processorSettings))
        processorSettings->show();
}

void QelHomePage::on_processorAdvancedSettingsButton_clicked(bool checked)
{
    if (!processorSettings || !ui)
        return;
    if (!checked) {
        if (centralTabs)
            centralTabs->raiseTab(modelViewPage);
        processorSettings->centralWidget()->hide();
        return;
    }
    processorSettings->LoadViewOf(ui->comboBoxSwitch->currentText());
    QTableWidget *table = ui->SignalProcessorTable;
    const int selectedRows = table->columnCount() > 0 ? table->selectedItems().size() / table->columnCount() : 0;
    if (selectedRows < 2) {
        if (centralTabs)
            centralTabs->raiseTab(processorSettings);
        processorSettings->show();
        processorSettings->centralWidget()->show();
    } else {
        if (centralTabs)
            centralTabs->raiseTab(modelViewPage);
        processorSettings->centralWidget()->hide();
    }
}

void QelHomePage::ResetProcessorSettingsView()
{
    if (!processorSettings)
        return;
    processorSettings->SetCurrentTabName(QStringLiteral("Device Overview"));
    processorSettings->SetLastModChannel(0);
}

void QelHomePage::UpdateProcessorSettingsWindow()
{
    if (processorSettings)
        processorSettings->UpdateProcessorSettings();
}

void QelHomePage::ApplyModeToProcessorSettings(bool withPageButtons)
{
    if (!processorSettings)
        return;
    processorSettings->ModeChanged();
    if (withPageButtons)
        processorSettings->OnSwitchModes();
}

void QelHomePage::HideProcessorSettingsWindow()
{
    if (processorSettings)
        processorSettings->hide();
}

void QelHomePage::ClearProcessorSettingsList()
{
    if (!processorSettings)
        return;
    processorSettings->centralWidget()->hide();
    processorSettings->ClearComboBox();
}

void QelHomePage::AddToProcessorSettingsList(const QString &name)
{
    if (processorSettings)
        processorSettings->AddSignalProcessor(name);
}

void QelHomePage::RemoveFromProcessorSettingsList(const QString &name)
{
    if (processorSettings)
        processorSettings->RemoveProcessor(name);
}

void QelHomePage::RenameInProcessorSettingsList(const QString &newName, const QString &oldName)
{
    if (processorSettings)
        processorSettings->RenameProcessor(newName, oldName);
}

void QelHomePage::LoadIntoProcessorSettings(const QString &name)
{
    if (!processorSettings)
        return;
    processorSettings->LoadViewOf(name);
    ShowProcessorSettingsWindow();
}
