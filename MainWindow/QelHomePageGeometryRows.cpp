// The main window's geometry rows: the rows that follow the actors of model
// view 0 (with the project's name maps), the rows a project read only notes,
// and the geometry table's click, selection and in-place rename. The tables
// are views of the project: a row is found by the whole text of its name,
// and the kind of a row is that of its object.
#include "MainWindow/QelHomePage.h"
#include "Project/QelSystemMapEntries.h"

#include "MainWindow/QelHomePageModifiers.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelObjectVisibility.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelDetachableTabWidget.h"
#include "MainWindow/QelExpressSwitchBatch.h"
#include "MainWindow/QelInventoryBoxes.h"
#include "MainWindow/QelInventoryRows.h"
#include "MainWindow/QelMessageBox.h"
#include "MainWindow/QelTableNameIndex.h"
#include "Panels/QelAdvancedProperties.h"
#include "Panels/QelPropertiesTab.h"
#include "Panels/QelToolBar.h"
#include "Project/QelProject.h"
#include "Systems/QelInventoryRecorder.h"
#include "Systems/QelMicrophone.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelInventoryKinds.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelHomePage.h"
#include "ui_QelHomePageSideBarWidget.h"

#include <QComboBox>
#include <QHeaderView>
#include <QIcon>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

const char unidentifiedName[] = "Unidentified object";

// Removes a row with the signals of the table (geometry) or of its selection
// model (the others) blocked, then clears the selection.
void removeRow(QTableWidget *table, int row, bool blockTable, bool deleteCellsNow = false)
{
    QObject *blocked = blockTable ? static_cast<QObject *>(table) : table->selectionModel();
    const bool wasBlocked = blocked->blockSignals(true);
    QelInventoryRows::RemoveRow(table, row, deleteCellsNow);
    blocked->blockSignals(wasBlocked);
    table->selectionModel()->clearSelection();
}

// A system row gone: the object settings stay only while its table still
// has exactly one item selected.
void removeSystemRow(QelHomePage *window, QTableWidget *table, int row)
{
    removeRow(table, row, false);
    if (table->selectedItems().size() != 1)
        window->HideObjectSettings();
}

bool isOpenFreeDrawing(QelObject *object)
{
    return object->GetPrimitiveType() == QEL_FREE_DRAW && !object->IsClosedSurface();
}

// Whether a geometry row's boxes are hidden, and else enabled, by the kind.
void boxStateForKind(QelObject *object, bool &hidden, bool &enabled)
{
    hidden = false;
    enabled = true;
    if (object->GetPrimitiveType() == QEL_FREE_DRAW) {
        enabled = object->IsClosedSurface();
    } else if (object->GetPrimitiveType() == QEL_GROUPED_OBJECT) {
        QelObjectAssembly *group = QelObjectAssembly::FromObject(object);
        if (!group)
            return;
        if (!group->ContainsSystemObject()) {
            hidden = true;
        } else if (!group->HasSystemObject()) {
            const QList<QelObject *> members = group->GetIndependentObjects();
            enabled = members.isEmpty()
                      || std::any_of(members.begin(), members.end(),
                                     [](QelObject *member) { return member && !isOpenFreeDrawing(member); });
        }
    }
}

// The record map of a loudspeaker record's inventory kind (column arrays
// in their own map); null for kinds without one.
QMap<QString, QelSystemLoudSpeakerArray *> *recordMapFor(QelProject *project, QEL_INVENTORY_TYPE kind, bool column)
{
    switch (kind) {
    case QEL_INVENTORY_TYPE_FLOWN:
        return &project->flownArrays;
    case QEL_INVENTORY_TYPE_SINGLE:
        return column ? &project->kolArrays : &project->singleArrays;
    case QEL_INVENTORY_TYPE_GRADIENT:
        return &project->gradientArrays;
    case QEL_INVENTORY_TYPE_GROUND_STACKED:
        return &project->groundStackedArrays;
    case QEL_INVENTORY_TYPE_POINT_SOURCE:
        return &project->pointSourceArrays;
    case QEL_INVENTORY_TYPE_N_POINT_SOURCE:
        return &project->nPointSourceArrays;
    default:
        return nullptr;
    }
}

bool onVisibleLayer(QelObject *object)
{
    return object->GetLayer() && object->GetLayer()->GetLayerVisibility();
}

// The inventory follows an object's own actors; the listening and through
// surfaces that view 0 draws for it come and go with the faces' states.
bool isSurfaceActorOf(QelObject *owner, QelActor *actor)
{
    for (int face = 0; face < owner->GetNumberOfFaces(); ++face) {
        for (bool through : {false, true}) {
            if (owner->GetListeningSurfaceInView(face, through, 0) == actor)
                return true;
        }
    }
    return false;
}

void dropCount(QHash<QString, int> &counts, const QString &key)
{
    if (--counts[key] <= 0)
        counts.remove(key);
}

void refreshViews()
{
    if (QelCanvasManager::Exists())
        QelCanvasManager::GetCanvasManager(nullptr)->Refresh();
}

QelTools firstViewTool()
{
    if (!QelCanvasManager::Exists())
        return QEL_TOOLS_NONE;
    QelModelSpaceView *view = QelCanvasManager::GetCanvasManager(nullptr)->GetCanvas(QEL_CANVAS_POSITION_FIRST);
    return view ? view->GetCurrentTool() : QEL_TOOLS_NONE;
}

} // namespace

// ---------------------------------------------------------------- actors

void QelHomePage::OnGeometryAdded(QelActor *actor)
{
    if (!currentProject)
        return;
    selectedGeometryName.clear();
    QelObject *owner = actor ? actor->GetOwner() : nullptr;
    if (!owner || owner->GetPrimitiveType() == QEL_DXF_MODEL || owner->GetPrimitiveType() == QEL_SKP_MODEL
        || isSurfaceActorOf(owner, actor))
        return;
    QTableWidget *geometry = ui->GeometryTable;
    // A whole-text search, answered without walking the rows.
    const QString listedName = owner->GetName().trimmed();
    if (QelTableNameIndex::For(geometry, 0)->Contains(listedName) || HasNotedGeometryRow(listedName))
        return;

    const QEL_OBJECT_TYPE kind = owner->GetPrimitiveType();
    if (kind == QEL_SYSTEM_OBJECT) {
        auto *system = dynamic_cast<QelSystemObject *>(owner);
        const QString key = owner->GetName().trimmed();
        // The rows come from the loudspeaker and microphone table operations.
        if (system && system->IsLoudspeaker()) {
            if (!currentProject->loudspeakerObjects.contains(key) && onVisibleLayer(owner)) {
                currentProject->loudspeakerObjects.insert(key, system);
                // A system whose record stayed filed under its kind while its
                // object left the list and its row went is one drawn again on
                // its own: its group was broken (Explode, or the grouping
                // undone). It is listed again, in the table and the selector.
                // (A load or a switch refills the inventory itself.)
                bool backFromGroup = false;
                if (QelSystemLoudSpeakerArray *record = system->GetLsArray()) {
                    if (auto *map = recordMapFor(currentProject, record->GetInventoryType(), system->getIsKOL())) {
                        backFromGroup = map->value(key, nullptr) == record;
                        map->insert(key, record);
                    }
                }
                // The row comes quietly: the command that broke the group
                // says what is selected.
                if (backFromGroup && !projectChanging && QelInventoryRows::RowNamed(ui->LoudSpeakerTable, key) < 0) {
                    const QSignalBlocker quiet(ui->LoudSpeakerTable);
                    currentProject->UpdateLoudSpekaerTable(system, owner->GetLayer());
                }
            }
        } else if (system) {
            if (!currentProject->microphoneObjects.contains(key) && onVisibleLayer(owner) && !owner->IsHidden()) {
                if (QelMicrophone *record = system->getMicrophone()) {
                    currentProject->microphoneObjects.insert(key, system);
                    currentProject->microphones.insert(key, record);
                    currentProject->microphoneNames << key;
                    UpdateMicrophoneTable(key, true, QEL_INVENTORY_TYPE_MICROPHONE);
                }
            }
        }
    } else if (kind == QEL_GROUPED_SYSTEM_OBJECT) {
        // The key stays untrimmed here, as the group's rows have it. The
        // rows come from the loudspeaker or microphone table operation.
        const QString key = owner->GetName();
        if (onVisibleLayer(owner)) {
            const bool microphones = QelInventoryKinds::IsMicrophoneGroup(owner);
            QMap<QString, QelObject *> &map =
                microphones ? currentProject->microphoneObjects : currentProject->loudspeakerObjects;
            if (!map.contains(key)) {
                map.insert(key, owner);
                if (microphones)
                    UpdateMicrophoneTable(key, true, QEL_INVENTORY_TYPE_GROUPED_MICROPHONES);
            }
            // A group of loudspeaker systems made (or made again by Redo)
            // takes the rows of its members: its own row, in the table and
            // the selector, comes at once.
            // (Quietly: the grouping picks the group itself.)
            if (!microphones && !projectChanging && QelInventoryRows::RowNamed(ui->LoudSpeakerTable, key) < 0) {
                const QSignalBlocker quiet(ui->LoudSpeakerTable);
                UpdateLoudspeaker(key, QStringLiteral("Grouped Loudspeakers"), true,
                                  QEL_INVENTORY_TYPE_GROUPED_LOUDSPEAKERS);
            }
        }
    } else if (owner->GetLayer() && geometryRowsNoted) {
        const QString text = owner->GetName().isEmpty() ? QLatin1String(unidentifiedName) : owner->GetName();
        const QString id = owner->GetObjectGUID();
        notedGeometryRows.append({text, id});
        ++notedGeometryTexts[text];
        ++notedGeometryIds[id];
        currentProject->geometryObjects.insert(text, owner);
    } else if (owner->GetLayer()) {
        const int row = geometry->rowCount();
        const QString text = owner->GetName().isEmpty() ? QLatin1String(unidentifiedName) : owner->GetName();
        const bool wasBlocked = geometry->blockSignals(true);
        geometry->insertRow(row);
        geometry->setItem(row, 0, new QTableWidgetItem(text));
        const int prediction = owner->GetMainSwitchFromFaces(false);
        const int through = owner->GetMainSwitchFromFaces(true);
        const QString id = owner->GetObjectGUID();
        geometryRowHints.insert(id, row);
        bool hidden = false;
        bool enabled = true;
        boxStateForKind(owner, hidden, enabled);
        for (int column : {1, 2}) {
            QTableWidgetItem *box = QelInventoryBoxes::Make(id, column == 1 ? prediction : through);
            QelInventoryBoxes::SetShown(box, !hidden);
            geometry->setItem(row, column, box);
            QelInventoryBoxes::SetEnabled(box, enabled);
        }
        geometry->setRowHidden(row, !owner->GetLayer()->GetLayerVisibility());
        geometry->blockSignals(wasBlocked);
        currentProject->geometryObjects.insert(text, owner);
    }

    geometry->viewport()->update();
    sideBarUi->primitivesWidget->update();
    for (QAction *action : {ui->actionUndo, ui->actionDelete, ui->actionDuplicate, ui->actionGroup,
                            ui->actionExplode, ui->action_Copy, ui->action_Cut})
        action->setEnabled(true);
    geometryTableResize();
}

void QelHomePage::HoldGeometryRemovals()
{
    if (geometryRemovalsHeld || !currentProject || !ui)
        return;
    geometryRemovalsHeld = true;
    geometryResizeDue = false;
    heldGeometryRows.clear();
    doomedGeometryRows.clear();
    // The geometry rows of many objects deleted at once go in one pass at
    // the end, each found through the rows by text: one by one, each removal
    // looked through the table and moved every row below it.
    if (projectChanging)
        HoldRemovalSwitches();
    IndexGeometryRows();
}

void QelHomePage::HoldRemovalSwitches()
{
    // Each system's entry leaves the express-settings selector, which then
    // switches to the entry before and fills its page and splay table. The
    // switches to systems and processors wait until the removals end, the
    // last of each kind is made then: they are written from the entry and
    // the project's records alone, which stay while the project is replaced.
    // A microphone's switch reads the microphone table, which the removals
    // change: it is made as it comes, after the switches held before it.
    heldRemovalSwitches = std::make_shared<QelExpressSwitchBatch>(
        ui->comboBoxSwitch, [this](int index) { onComboBoxSwitchCurrentIndexChanged(index); },
        ExpressEntryKinds(currentProject),
        [this](int kind, const QString &name) { SwitchExpressSettingsTo(kind, name); },
        [](int kind) {
            return kind != QEL_INVENTORY_TYPE_MICROPHONE && kind != QEL_INVENTORY_TYPE_GROUPED_MICROPHONES;
        });
}

void QelHomePage::IndexGeometryRows()
{
    // The items by text in the order the look-up by name walks them.
    const QTableWidget *table = ui->GeometryTable;
    for (int column = 0; column < table->columnCount(); ++column) {
        for (int row = 0; row < table->rowCount(); ++row) {
            if (const QTableWidgetItem *item = table->item(row, column))
                heldGeometryRows[item->text()] << row;
        }
    }
}

int QelHomePage::TakeHeldGeometryRow(const QString &name)
{
    // The first row of that text not yet taken; rows taken out above it
    // would not have changed which one the look-up finds.
    auto found = heldGeometryRows.find(name);
    if (found == heldGeometryRows.end())
        return -1;
    QList<int> &rows = found.value();
    while (!rows.isEmpty()) {
        const int row = rows.takeFirst();
        if (!doomedGeometryRows.contains(row))
            return row;
    }
    return -1;
}

void QelHomePage::ReleaseGeometryRemovals()
{
    if (!geometryRemovalsHeld)
        return;
    geometryRemovalsHeld = false;
    heldGeometryRows.clear();
    // The selector's switches held are made now.
    heldRemovalSwitches.reset();
    const QList<int> doomed = std::exchange(doomedGeometryRows, {}).values();
    if (ui && !doomed.isEmpty()) {
        QTableWidget *table = ui->GeometryTable;
        {
            const QSignalBlocker blocked(table);
            QelInventoryRows::RemoveRows(table, doomed, true);
        }
        table->selectionModel()->clearSelection();
    }
    if (std::exchange(geometryResizeDue, false) && ui)
        geometryTableResize();
}

void QelHomePage::OnGeometryRemoved(QelActor *actor)
{
    if (!currentProject)
        return;
    selectedGeometryName.clear();
    QelObject *owner = actor ? actor->GetOwner() : nullptr;
    if (!owner || owner->GetPrimitiveType() == QEL_DXF_MODEL || owner->GetPrimitiveType() == QEL_SKP_MODEL
        || isSurfaceActorOf(owner, actor))
        return;
    if (advancedProperties)
        advancedProperties->hide();
    const QString key = owner->GetName().isEmpty() ? QLatin1String(unidentifiedName) : owner->GetName();
    // While a project is replaced its maps go with it.
    const bool keepMaps = projectChanging;
    const bool keepKindMaps = projectChanging || owner->IsGrouped();
    QelProject *project = currentProject;

    const QEL_OBJECT_TYPE kind = owner->GetPrimitiveType();
    auto *system = kind == QEL_SYSTEM_OBJECT ? dynamic_cast<QelSystemObject *>(owner) : nullptr;
    if (system && system->IsLoudspeaker()) {
        const int row = QelInventoryRows::RowNamed(ui->LoudSpeakerTable, key);
        if (row >= 0) {
            QelSystemLoudSpeakerArray *record = system->GetLsArray();
            // Without its record the maps stay, and so do the widths.
            if (!record)
                return;
            removeSystemRow(this, ui->LoudSpeakerTable, row);
            const QEL_INVENTORY_TYPE inventoryKind = record->GetInventoryType();
            if (!keepKindMaps) {
                if (auto *map = recordMapFor(project, inventoryKind, system->getIsKOL()))
                    map->remove(key);
            }
            DeleteInventoryInExpressSettings(key, inventoryKind);
            // A column array's built-in processor goes with the array.
            if (!keepKindMaps && system->getIsKOL())
                DeleteKOLSignalProcessorSelected(key);
            if (!keepMaps)
                project->loudspeakerObjects.remove(key);
            if (auto *voltage = qobject_cast<QComboBox *>(PredictionToolBarPart(QStringLiteral("electricalConsumption"))))
                predictionToolBar->DisplayEcValues(voltage->currentText());
        }
    } else if (system) {
        const int row = QelInventoryRows::RowNamed(ui->microPhonesTableWidget, key);
        if (row >= 0) {
            removeSystemRow(this, ui->microPhonesTableWidget, row);
            if (!keepKindMaps) {
                project->microphones.remove(key);
                project->microphoneNames.removeOne(key);
            }
            RemoveLinkWithKMicrophone(key);
            DeleteInventoryInExpressSettings(key, QEL_INVENTORY_TYPE_MICROPHONE);
            if (!keepMaps)
                project->microphoneObjects.remove(key);
        }
    } else if (kind == QEL_GROUPED_SYSTEM_OBJECT) {
        const auto dropFrom = [&](QTableWidget *table, QMap<QString, QelObject *> &map, QEL_INVENTORY_TYPE kind) {
            const int row = QelInventoryRows::RowNamed(table, key);
            if (row < 0)
                return;
            removeSystemRow(this, table, row);
            if (!keepMaps)
                map.remove(key);
            DeleteInventoryInExpressSettings(key, kind);
        };
        dropFrom(ui->LoudSpeakerTable, project->loudspeakerObjects, QEL_INVENTORY_TYPE_GROUPED_LOUDSPEAKERS);
        dropFrom(ui->microPhonesTableWidget, project->microphoneObjects, QEL_INVENTORY_TYPE_GROUPED_MICROPHONES);
        // A group enters its map when it is added, whether or not a row
        // follows, and may be renamed since: the entries that are this very
        // group go with it, so a deleted group never stays behind in a map.
        if (!keepMaps)
            ForgetSystemMapEntriesOf(*project, owner);
    } else {
        geometryRowHints.remove(owner->GetObjectGUID());
        const int row =
            geometryRemovalsHeld ? TakeHeldGeometryRow(key) : QelInventoryRows::RowNamed(ui->GeometryTable, key);
        // The rows noted follow those in the table, as they would stand.
        bool noted = false;
        for (int index = 0; row < 0 && index < notedGeometryRows.size(); ++index) {
            if (notedGeometryRows[index].first != key)
                continue;
            const QString id = notedGeometryRows.takeAt(index).second;
            dropCount(notedGeometryTexts, key);
            dropCount(notedGeometryIds, id);
            noted = true;
            break;
        }
        if (row >= 0 || noted) {
            if (advancedProperties) {
                advancedProperties->Synch();
                advancedProperties->AddToModelSpace(nullptr);
            }
            if (row >= 0 && geometryRemovalsHeld)
                doomedGeometryRows.insert(row);
            else if (row >= 0)
                removeRow(ui->GeometryTable, row, true, true);
            if (!keepMaps)
                project->geometryObjects.remove(key);
        }
    }
    if (geometryRemovalsHeld)
        geometryResizeDue = true;
    else
        geometryTableResize();
    microphoneTableResize();
    loudspeakerTableResize();
}

// ---------------------------------------------------------------- noted rows

// A project read into the window rebuilds its objects one by one, each
// reported by model view 0 as it is drawn; the window empties the inventory
// right after the read and fills it again from the project. The rows made
// for the read's reports were thrown away unseen, and each cost a table row
// with two cell widgets in a shown table (a tenth of the open). While noting,
// a venue object's report updates the project's name map as before and only
// notes the row; what finds such a row and does more than change it (the
// duplicate-name check of reports, the removal of an object, the face
// states' meshing and result steps) finds a noted row as it would the row.
void QelHomePage::NoteGeometryRows(bool on)
{
    geometryRowsNoted = on;
    if (!on) {
        notedGeometryRows.clear();
        notedGeometryTexts.clear();
        notedGeometryIds.clear();
    }
}

bool QelHomePage::HasNotedGeometryRow(const QString &text) const
{
    // A noted text is never empty (a nameless object's row is named).
    return !text.isEmpty() && notedGeometryTexts.contains(text);
}

// ---------------------------------------------------------------- geometry table

void QelHomePage::onGeometryTableClicked(const QModelIndex &index)
{
    if (!ui)
        return;
    EscapeTrimOperation();
    if (!currentProject)
        return;
    QTableWidget *geometry = ui->GeometryTable;
    SetClickSelectionModes(geometry);
    const QTableWidgetItem *nameItem = geometry->item(index.row(), 0);
    selectedGeometryName = nameItem ? nameItem->text() : QString();
    QelObject *object = currentProject->geometryObjects.value(selectedGeometryName, nullptr);
    if (object) {
        const bool locked = object->GetLayer() && object->GetLayer()->IsLocked();
        if (!locked) {
            // A transform or subtraction in progress goes on with the picked
            // object; any other tool gives way to selecting.
            const QelTools tool = firstViewTool();
            if (tool != QEL_TOOLS_SUBTRACT && tool != QEL_TOOLS_ROTATE && tool != QEL_TOOLS_MOVE)
                SelectTools(QEL_TOOLS_SELECT);
            const bool rowSelected = geometry->selectionModel()->isRowSelected(index.row(), QModelIndex());
            if (rowSelected) {
                if (QPushButton *apply = qobject_cast<QPushButton *>(QelHomePageModifiers::TabWidget(propertiesTab, sideBarUi, "applyPrimitive")))
                    apply->hide();
                HighlightSystemObject(selectedGeometryName, false, false,
                                      geometry->selectionMode() == QAbstractItemView::MultiSelection, true, true);
            } else {
                // A multi-selection click took the row out: so does the pick.
                currentProject->AddToPickedList(object->GetObjectGUID(), false);
                currentProject->HighLightActors(true);
                refreshViews();
                EnablePredictButton(true);
                if (geometry->selectionModel()->selectedRows().size() == 1 && ui->comboBoxSwitch->currentIndex() != -1)
                    ui->comboBoxSwitch->setCurrentIndex(-1);
            }
            if (currentProject->GetNumberOfHighlightedItems() < 2) {
                if (centralTabs)
                    centralTabs->showWidget();
            } else {
                HideObjectSettings();
            }
        } else {
            HideObjectSettings();
        }
        microphoneTableResize();
    }
    if (firstViewTool() == QEL_TOOLS_SUBTRACT)
        emit selectdObjectFromInventory(object);
}

void QelHomePage::SelectAllGeometryRows()
{
    if (!ui || !currentProject)
        return;
    EscapeTrimOperation();
    QTableWidget *geometry = ui->GeometryTable;
    QList<int> rows;
    QStringList ids;
    for (int row = 0; row < geometry->rowCount(); ++row) {
        if (geometry->isRowHidden(row))
            continue;
        const QTableWidgetItem *nameItem = geometry->item(row, 0);
        QelObject *object = nameItem ? currentProject->geometryObjects.value(nameItem->text(), nullptr) : nullptr;
        if (!object || (object->GetLayer() && object->GetLayer()->IsLocked()))
            continue;
        rows << row;
        ids << object->GetObjectGUID();
    }
    // The picks first: the rows' selection below tells the panels.
    for (int i = 0; i < ids.size(); ++i)
        currentProject->AddToPickedList(ids[i], i == 0);
    if (ids.isEmpty())
        currentProject->HighLightActors(false);
    else
        currentProject->HighLightActors(true);
    for (QTableWidget *table : {ui->LoudSpeakerTable, ui->microPhonesTableWidget})
        table->clearSelection();
    {
        const QSignalBlocker quiet(geometry);
        geometry->clearSelection();
        const QAbstractItemView::SelectionMode mode = geometry->selectionMode();
        geometry->setSelectionMode(QAbstractItemView::MultiSelection);
        for (int row : qAsConst(rows))
            geometry->selectRow(row);
        geometry->setSelectionMode(mode);
    }
    OnGeometryTableItemActivated();
    if (currentProject->GetNumberOfHighlightedItems() >= 2)
        HideObjectSettings();
    if (!ids.isEmpty())
        SelectTools(QEL_TOOLS_SELECT);
    EnablePredictButton(true);
    refreshViews();
}

void QelHomePage::OnGeometryTableDoubleClicked(QTableWidgetItem *item)
{
    if (!currentProject || !item || item->column() != 0)
        return;
    selectedGeometryName = item->text().trimmed();
    item->setText(selectedGeometryName);
}

void QelHomePage::OnGeometryTableItemActivated()
{
    if (!ui)
        return;
    QTableWidget *geometry = ui->GeometryTable;
    if (!currentProject) {
        geometry->viewport()->update();
        return;
    }
    const QList<QTableWidgetItem *> selected = geometry->selectedItems();
    if (geometry->selectionMode() == QAbstractItemView::SingleSelection && !selected.isEmpty()) {
        for (QTableWidget *table : {ui->LoudSpeakerTable, ui->microPhonesTableWidget}) {
            table->clearSelection();
            table->setSelectionMode(QAbstractItemView::SingleSelection);
        }
        const int row = selected.first()->row();
        const QTableWidgetItem *nameItem = geometry->item(row, 0);
        QelObject *object =
            nameItem ? currentProject->geometryObjects.value(nameItem->text(), nullptr) : nullptr;
        if (object) {
            if (!geometryTableGuard) {
                propertiesTab->EnableFieldsForPrimitive(object->GetPrimitiveType());
                propertiesTab->UpdateUnits();
            }
            if (object->GetPrimitiveType() == QEL_FREE_DRAW) {
                for (int column : {1, 2}) {
                    QelInventoryBoxes::SetEnabled(QelInventoryBoxes::At(geometry, row, column),
                                                  object->IsClosedSurface());
                }
            }
            if (selected.size() == 1 && object->GetPrimitiveType() != QEL_SYSTEM_OBJECT && advancedProperties) {
                advancedProperties->Synch();
                objectSettingsLayout->addWidget(advancedProperties);
                showPrimitive();
                if (geometryTableGuard)
                    advancedProperties->setIsGeometryCheckBoxStatusChanged(true);
                advancedProperties->AddToModelSpace(object);
                if (geometryTableGuard)
                    advancedProperties->setIsGeometryCheckBoxStatusChanged(false);
            }
        }
    } else if (selected.size() != 1) {
        for (const char *name : {"freeDrawWidget", "widthWidget", "heightWidget", "rearWidthWidget", "depthWidget",
                                 "imageWidget", "xyzWidget", "propertiesWidget", "propertyImage",
                                 "positionNrotation"}) {
            if (QWidget *widget = QelHomePageModifiers::TabWidget(propertiesTab, sideBarUi, name))
                widget->hide();
        }
        if (advancedProperties) {
            advancedProperties->Synch();
            advancedProperties->AddToModelSpace(nullptr);
            advancedProperties->HideAllElements();
        }
    }
    geometryTableResize();
    geometry->viewport()->update();
}

void QelHomePage::OnGeometryTableItemChanged(QTableWidgetItem *item)
{
    if (item && ui && item->column() != 0) {
        if (QelInventoryBoxes::At(ui->GeometryTable, item->row(), item->column()))
            OnInventoryBoxStateChanged(item);
        return;
    }
    // An editor open while the window goes commits into a window without forms.
    if (geometryTableGuard || !item || !ui)
        return;
    QTableWidget *geometry = ui->GeometryTable;
    const bool wasBlocked = geometry->blockSignals(true);
    item->setText(item->text().trimmed());
    geometry->blockSignals(wasBlocked);
    const QString newName = item->text();
    // Putting the remembered name back raises this handler once more; that
    // pass finds the name unchanged and ends here, forgetting it.
    if (newName == selectedGeometryName || newName.isEmpty()) {
        item->setText(selectedGeometryName);
        selectedGeometryName.clear();
        refreshViews();
        return;
    }
    if (!currentProject) {
        refreshViews();
        return;
    }
    QMap<QString, QelObject *> &names = currentProject->geometryObjects;
    if (names.contains(newName)) {
        QelMessageBox::ShowMessage(QEL_MESSAGE_ERROR,
                                   QStringLiteral("Geometry name ") + newName + QStringLiteral(" is already exists"),
                                   QString());
        item->setText(selectedGeometryName);
        refreshViews();
        return;
    }
    const QString oldName = selectedGeometryName;
    QelObject *object = names.value(oldName, nullptr);
    if (!object) {
        refreshViews();
        return;
    }
    if (object->GetLayer() && object->GetLayer()->IsLocked()) {
        item->setText(oldName);
        return;
    }
    names.remove(oldName);
    names.insert(newName, object);
    currentProject->RenameObject(object, newName);
    object->SetName(newName);
    if (advancedProperties)
        advancedProperties->RenamedExternally(oldName, newName);
    refreshViews();
}

void QelHomePage::OnGeometryNameUpdated(const QString &newName, const QString &shownName)
{
    if (!currentProject)
        return;
    QTableWidget *geometry = ui->GeometryTable;
    QTableWidgetItem *shown = nullptr;
    int matches = 0;
    for (int row = 0; row < geometry->rowCount(); ++row) {
        QTableWidgetItem *item = geometry->item(row, 0);
        if (item && item->text() == shownName) {
            shown = item;
            ++matches;
        }
    }
    if (matches != 1)
        return;
    selectedGeometryName = shownName;
    // The table's own rename handler carries it out, refusals included.
    shown->setText(newName);
}
