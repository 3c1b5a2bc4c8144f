// The Edit menu's Duplicate, Cut, Copy and Paste. The clipboard and the
// copying belong to the project, which also tells the user what it refuses
// (a locked or missing layer, the venue limits); the window adds the
// advanced properties window's surfaces around a cut, the paste point and
// the inventory and read-out after a paste.
#include "MainWindow/QelHomePage.h"

#include "Panels/QelAdvancedProperties.h"
#include "Project/QelProject.h"
#include "ui_QelHomePage.h"

#include <QAction>
#include <QVector3D>

void QelHomePage::ConnectClipboardCommands()
{
    connect(ui->actionDuplicate, &QAction::triggered, this, &QelHomePage::onActionDuplicateTriggered);
    connect(ui->action_Cut, &QAction::triggered, this, &QelHomePage::onActionCutTriggered);
    connect(ui->action_Copy, &QAction::triggered, this, &QelHomePage::onActionCopyTriggered);
    connect(ui->action_Paste, &QAction::triggered, this, &QelHomePage::onActionPasteTriggered);
}

void QelHomePage::onActionDuplicateTriggered()
{
    if (currentProject)
        currentProject->DuplicateSelectedObjects();
}

void QelHomePage::onActionCutTriggered()
{
    if (currentProject) {
        // The window's copy of a cut object must not outlive it.
        if (advancedProperties)
            advancedProperties->RemoveAllListeningSurface(true);
        currentProject->CutSelectedObjects();
    }
    ui->action_Paste->setEnabled(true);
}

void QelHomePage::onActionCopyTriggered()
{
    if (currentProject)
        currentProject->CopySelectedObjects();
    ui->action_Paste->setEnabled(true);
}

void QelHomePage::onActionPasteTriggered()
{
    if (!currentProject)
        return;
    // Zero until the mouse button is first released in a model view.
    currentProject->PasteSelectedObjects(QVector3D(pastePositionX, pastePositionY, pastePositionZ));
    on_clearAllInventorySelection();
    RefreshElectricalReadOut();
}
