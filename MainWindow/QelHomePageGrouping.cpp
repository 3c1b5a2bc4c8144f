// The main window's side of grouping: Group, Explode and Create K-Microphone
// leave the work to the project, which answers with a status; the window
// says what a refusal means and, after a grouping, brings the new group
// forward in the advanced properties, the geometry inventory and the views.
// A multilevel visual aid is grouped the same way and renamed through the
// geometry table's own rename.
#include "MainWindow/QelHomePage.h"

#include "Graphics/QelObject.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelInventoryRows.h"
#include "MainWindow/QelMessageBox.h"
#include "Panels/QelAdvancedProperties.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "ui_QelHomePage.h"

#include <QAction>
#include <QSignalBlocker>
#include <QTableWidget>

#include <cstddef>

namespace {

struct StatusMessage
{
    int status;
    QelMessageType kind;
    const char *text;
};

// The project's grouping statuses; 0 is a success and any status not
// listed says nothing.
const StatusMessage groupMessages[] = {
    {1, QEL_MESSAGE_ERROR, "Failed to create grouped object"},
    {2, QEL_MESSAGE_WARNING, "Non-planar free draw primitive is not fully supported"},
    {38, QEL_MESSAGE_WARNING, "Grouping can only be performed on objects in the same layer"},
    {56, QEL_MESSAGE_WARNING, "Cannot create Grouped Object. Selected objects must be of same type."},
    {57, QEL_MESSAGE_WARNING, "Nested grouping is not supported"},
    {58, QEL_MESSAGE_WARNING, "Cannot group KOL loudspeaker system"},
    {59, QEL_MESSAGE_WARNING, "Select at least two objects for grouping"},
};

const StatusMessage kMicrophoneMessages[] = {
    {59, QEL_MESSAGE_WARNING, "Select at least two microphones"},
    {38, QEL_MESSAGE_WARNING, "K-Microphone can only be created on objects which are in same layer"},
    {1, QEL_MESSAGE_ERROR, "Failed to create K-Microphone object"},
};

template <std::size_t N>
void ShowStatusMessage(const StatusMessage (&messages)[N], int status)
{
    for (const StatusMessage &message : messages) {
        if (message.status == status) {
            QelMessageBox::ShowMessage(message.kind, QString::fromLatin1(message.text), QString());
            return;
        }
    }
}

} // namespace

void QelHomePage::onActionGroupTriggered()
{
    GroupSelection();
}

int QelHomePage::GroupSelection()
{
    if (!currentProject)
        return -1;
    const int status = currentProject->GroupPickedObjects();
    if (status != 0) {
        ShowStatusMessage(groupMessages, status);
        return status;
    }
    // The project leaves the new group as the only selected object.
    const QList<QelObject *> selected = currentProject->GetSelectedObjects();
    if (selected.size() != 1)
        return status;
    QelObject *group = selected.first();
    QelCanvasManager *canvases = QelCanvasManager::GetCanvasManager(this);
    // The project drew the group before handing it to the views, which
    // list an object in the geometry inventory when its actor reaches
    // them: shown once more, the group gets its row (and the views
    // already showing it are left as they are).
    canvases->Render(true, false, false);
    if (group->GetPrimitiveType() == QEL_GROUPED_OBJECT && advancedProperties) {
        advancedProperties->Synch();
        advancedProperties->AddToModelSpace(group);
    }
    if (QTableWidgetItem *row = QelInventoryRows::FirstItemNamed(ui->GeometryTable, group->GetName())) {
        const QSignalBlocker blocked(ui->GeometryTable);
        ui->GeometryTable->setCurrentItem(row);
    }
    group->SetShowNames(currentProject->projectSettings && currentProject->projectSettings->showAnnotations);
    canvases->UpdateAxisIndicatorSize();
    canvases->Refresh();
    ui->actionExplode->setEnabled(true);
    SelectTools(QEL_TOOLS_SELECT);
    return status;
}

void QelHomePage::onActionExplodeTriggered()
{
    if (!currentProject)
        return;
    currentProject->ExplodePickedObjects();
    QelCanvasManager::GetCanvasManager(this)->Render(true, false, false);
    OnEscapeKeyPressed();
}

void QelHomePage::onActionK_MicrophoneTriggered()
{
    if (!currentProject)
        return;
    ShowStatusMessage(kMicrophoneMessages, currentProject->CreateK_Microphone());
}

void QelHomePage::onMultilevelVisualAidTrigerred(const QString &name)
{
    // A refused grouping leaves whatever row was selected: that object
    // must not take the aid's name.
    if (GroupSelection() != 0)
        return;
    // The new group's row is the one selected; its rename handler checks
    // the name and moves the group's entries.
    const QList<QTableWidgetItem *> selected = ui->GeometryTable->selectedItems();
    if (selected.size() != 1)
        return;
    QTableWidgetItem *cell = selected.first();
    selectedGeometryName = cell->text();
    cell->setText(name);
}

void QelHomePage::ConnectGrouping()
{
    connect(ui->actionGroup, &QAction::triggered, this, &QelHomePage::onActionGroupTriggered);
    connect(ui->actionExplode, &QAction::triggered, this, &QelHomePage::onActionExplodeTriggered);
    connect(ui->actionK_Microphone, &QAction::triggered, this, &QelHomePage::onActionK_MicrophoneTriggered);
    QelCanvasManager *canvases = QelCanvasManager::GetCanvasManager(this);
    for (int position = QEL_CANVAS_POSITION_FIRST; position <= QEL_CANVAS_POSITION_FOURTH; ++position) {
        if (QelModelSpaceView *view = canvases->GetCanvas(QEL_CANVAS_POSITION(position))) {
            connect(view, &QelModelSpaceView::onGroupSignal, this, &QelHomePage::onActionGroupTriggered);
            connect(view, &QelModelSpaceView::onUnGroupSignal, this, &QelHomePage::onActionExplodeTriggered);
        }
    }
}
