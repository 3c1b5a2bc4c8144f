// OK: the table applied to the layer manager in one pass.
#include "Dialogs/QelLayerManagement.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelObject.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Layers/QelTreeWidget.h"
#include "MainWindow/QelColourWidget.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"

#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>

namespace {

void TraceLayerManagementApply(const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, text);
}

} // namespace

// Pairs the k-th entry of the manager's sublayer list with the k-th child
// row; what a child shows is stored, toggling the drawing where it differs.
// The toggles record undo steps; the layer-level changes do not.
template <class List>
void QelLayerManagement::ApplySublayers(QTreeWidgetItem *row, List *sublayers, bool dxf)
{
    if (!sublayers)
        return;
    const std::string rowName = row->text(1).toStdString();
    int k = 0;
    for (auto &entry : *sublayers) {
        if (k >= row->childCount())
            break;
        QTreeWidgetItem *child = row->child(k++);
        const QString childName = dxf ? child->text(1) : child->text(0).trimmed();
        const std::string sublayer = childName.toStdString();
        QPushButton *lock = LockButtonOf(child);
        QPushButton *visibility = VisibilityButtonOf(child);
        if (!lock || !visibility)
            continue;
        const bool shown = visibility->property("Visibility").toInt() != 0;
        const bool locked = lock->property("Lock").toInt() != 0;
        if (shown != entry.second.visible) {
            layerManager->ToggleDisplay(rowName, dxf, !dxf, sublayer);
            entry.second.visible = shown;
        }
        if (locked != entry.second.locked) {
            layerManager->ToggleLock(rowName, dxf, !dxf, sublayer);
            entry.second.locked = locked;
        }
    }
}

void QelLayerManagement::SynchExistingLayers()
{
    TraceLayerManagementApply(QStringLiteral("Syncing existing layers... Method QelLayerManagement::SynchExistingLayers Start"));
    QString currentName;
    bool centreLines = false;

    for (int i = 0; i < layerTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = layerTree->topLevelItem(i);
        const QString name = row->text(1);
        QPushButton *lock = LockButtonOf(row);
        QPushButton *visibility = VisibilityButtonOf(row);
        if (!lock || !visibility)
            continue;
        const bool locked = lock->property("Lock").toInt() != 0;
        const QString guid = lock->property("ID").toString();
        const bool shown = visibility->property("Visibility").toInt() != 0;
        const QStringList objectIds = visibility->property("ObjectList").toStringList();
        QelColourWidget *picker = ColourWidgetOf(row);
        if (!layerManager)
            continue;

        QelLayer *layer = layerManager->GetLayerWithGUID(guid.toStdString());
        if (!layer) {
            // A row added in the window: its layer goes after the row above's.
            layer = new QelLayer(name.toStdString(), guid.toStdString());
            layer->SetLayerManager(layerManager);
            const std::string previous = i > 0 ? layerTree->topLevelItem(i - 1)->text(1).toStdString() : std::string();
            if (!layerManager->AddLayer(previous, layer)) {
                delete layer;
                continue;
            }
        }
        if (QString::fromStdString(layer->GetLayerName()) != name)
            layerManager->ChangeLayerName(layer, name.toStdString());
        for (const QString &id : objectIds) {
            QelObject *object = layerManager->GetObjectWithId(id);
            if (object && object->GetLayer() && object->GetLayer() != layer)
                layerManager->MoveObjectBetweenLayers(object, object->GetLayer(), layer);
        }
        if (picker) {
            const QColor colour = picker->GetCurrentColour();
            layerManager->SetLayerColor(layer, colour);
            layer->SetLayerColor(colour.red() / 255.0, colour.green() / 255.0, colour.blue() / 255.0,
                                 colour.alpha() / 255.0);
        }
        if (layer->IsLocked() != locked) {
            layer->ToggleLock(false, false, std::string());
            emit ClearPredictionOnLayerChange(layer->GetLayerName());
        }
        if (layer->GetLayerVisibility() != shown) {
            layer->ToggleVisibility(centreLines, false, false, std::string());
            emit ClearPredictionOnLayerChange(layer->GetLayerName());
        }
        if (row == layerTree->currentItem())
            currentName = name;
        if (layer->HasDXFModel())
            ApplySublayers(row, layerManager->getDXFSublayerList(), true);
        else if (layer->HasSKPModel())
            ApplySublayers(row, layerManager->getSKPSublayerList(), false);
    }

    // Rows first: objects merged onto a surviving layer have left the removed
    // ones before those are deleted with whatever they still hold.
    const std::set<QString> removed = removedLayers;
    applying = true;
    for (const QString &name : removed) {
        emit ClearPredictionOnLayerChange(name.toStdString());
        if (!layerManager)
            continue;
        if (QelLayer *layer = layerManager->GetLayerWithName(name.toStdString())) {
            layer->SetLockLayer(false);
            layerManager->RemoveLayer(name.toStdString());
        }
    }
    applying = false;

    if (layerManager) {
        bool showLayerColours = true;
        if (QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject()) {
            project->isModified = true;
            if (project->projectSettings) {
                showLayerColours = project->projectSettings->showLayerColour;
                if (centreLines && project->projectSettings->centreLinesVisible)
                    project->UpdateCenterLinesOnPrimitiveThroughChanges();
            }
        }
        layerManager->SetCurrentLayer(currentName.toStdString(), showLayerColours);
        if (QelTreeWidget *tree = layerManager->GetTreeWidget())
            tree->NotifyInternalChange();
        for (QTreeWidgetItem *row : qAsConst(recolouredItems))
            layerManager->UpdateLayerColor(row->text(1).toStdString());
        layerManager->SetLayerCounter(layerCounter);
        recolouredItems.clear();
    }
    TraceLayerManagementApply(QStringLiteral("Method QelLayerManagement::SynchExistingLayers End"));
}
