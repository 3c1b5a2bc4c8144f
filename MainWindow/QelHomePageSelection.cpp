// One selection shown in several places: the project's picked list is the
// selection; the model views draw it highlighted, and the inventory tables,
// the express-settings selector and a column array's built-in processor
// follow it. A table click reaches the views through HighlightSystemObject
// (with pick); a pick in the views comes back through OnObjectsHighlighted,
// which drives the tables with their signals blocked and passes pick false,
// so the two directions never feed each other. The guard highlightGuard
// stops the way back in through the selector's and processor's handlers.
#include "MainWindow/QelHomePage.h"

#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Layers/QelLayer.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelInventoryRows.h"
#include "Project/QelProject.h"
#include "Systems/QelInventoryRecorder.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelHomePage.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Clears the flag however the call ends.
class FlagHolder
{
public:
    explicit FlagHolder(bool &flag) : held(flag) { held = true; }
    ~FlagHolder() { held = false; }
    FlagHolder(const FlagHolder &) = delete;
    FlagHolder &operator=(const FlagHolder &) = delete;

private:
    bool &held;
};

bool onLockedLayerHomePageSelection(const QelObject *object)
{
    return object->GetLayer() && object->GetLayer()->IsLocked();
}

// A group counts as microphones when its first member is a microphone;
// an empty group, and every other, as loudspeakers.
bool groupOfMicrophones(QelObject *group)
{
    QelObjectAssembly *assembly = QelObjectAssembly::FromObject(group);
    if (!assembly || assembly->GetIndependentObjects().isEmpty())
        return false;
    QelObject *first = assembly->GetIndependentObjects().first();
    if (!first || first->GetPrimitiveType() != QEL_SYSTEM_OBJECT)
        return false;
    auto *system = dynamic_cast<QelSystemObject *>(first);
    return system && !system->IsLoudspeaker();
}

void renderViewsHomePageSelection()
{
    if (QelCanvasManager::Exists())
        QelCanvasManager::GetCanvasManager(nullptr)->Render(false, false, false);
}

void setSelectorPosition(QComboBox *selector, int position)
{
    if (selector->currentIndex() != position)
        selector->setCurrentIndex(position);
}

} // namespace

void QelHomePage::HighlightSystemObject(const QString &name, bool loudspeaker, bool microphone, bool addToSelection,
                                        bool pick, bool geometry)
{
    if (!currentProject || !ui || highlightGuard)
        return;
    const FlagHolder guard(highlightGuard);
    QelInventoryRecorder *recorder = currentProject->getInventoryRecorder();

    QelObject *object = nullptr;
    if (loudspeaker) {
        object = currentProject->loudspeakerObjects.value(name, nullptr);
        if (!object)
            return;
        const QString shown = object->GetName();
        QelInventoryRows::SelectRowNamed(ui->LoudSpeakerTable, shown);
        // A column array's built-in processor is listed under the array's
        // name with its model as type; it comes forward for a lone pick only.
        const QList<QTableWidgetItem *> processors = QelInventoryRows::ItemsNamed(ui->SignalProcessorTable, shown);
        if (processors.size() == 1
            && QelInventoryRows::IsColumnArrayProcessorRow(ui->SignalProcessorTable, processors.first()->row())
            && currentProject->GetSelectedObjects().size() <= 1) {
            ChangeSelectedProcessor(shown, 0);
            LoadIntoProcessorSettings(shown);
        }
        if (recorder)
            setSelectorPosition(ui->comboBoxSwitch,
                                recorder->GetComboBoxIndexOfInventory(name, recorder->GetTypeOfLoudspeaker(name)));
    } else if (microphone) {
        micIndexChangePending = true;
        object = currentProject->microphoneObjects.value(name, nullptr);
        if (!object)
            return;
        QelInventoryRows::SelectRowNamed(ui->microPhonesTableWidget, object->GetName());
        const QEL_INVENTORY_TYPE kind = object->GetPrimitiveType() == QEL_GROUPED_SYSTEM_OBJECT
                                            ? QEL_INVENTORY_TYPE_GROUPED_MICROPHONES
                                            : QEL_INVENTORY_TYPE_MICROPHONE;
        if (recorder)
            setSelectorPosition(ui->comboBoxSwitch, recorder->GetComboBoxIndexOfInventory(name, kind));
    } else if (geometry) {
        object = currentProject->geometryObjects.value(name, nullptr);
        if (!object)
            return;
        QelInventoryRows::SelectRowNamed(ui->GeometryTable, object->GetName());
    } else {
        return;
    }
    if (!pick)
        return;

    const QString id = object->GetObjectGUID();
    if (addToSelection) {
        if (currentProject->GetSelectedObjects().contains(object))
            return;
        currentProject->AddToPickedList(id, false);
    } else {
        currentProject->AddToPickedList(id, true);
    }
    currentProject->HighLightActors(true);
    renderViewsHomePageSelection();
    EnablePredictButton(true);
}

void QelHomePage::OnObjectsHighlighted()
{
    if (!currentProject || !ui)
        return;
    ui->actionConvert_to_individual_Loudspeakers->setEnabled(false);
    ui->actionConvert_to_Flown_LoudSpeaker_System->setEnabled(false);
    const QList<QelObject *> selected = currentProject->GetSelectedObjects();

    QTableWidget *const tables[3] = {ui->LoudSpeakerTable, ui->microPhonesTableWidget, ui->GeometryTable};
    bool wasBlocked[3];
    for (int i = 0; i < 3; ++i) {
        wasBlocked[i] = tables[i]->blockSignals(true);
        tables[i]->clearSelection();
        tables[i]->setSelectionMode(QAbstractItemView::SingleSelection);
    }

    // With pick false the project's selection is only read: the views keep
    // what the user picked.
    const auto follow = [this](QTableWidget *table, const QString &name, bool asLoudspeaker) {
        const bool add = !table->selectedItems().isEmpty();
        if (add)
            table->setSelectionMode(QAbstractItemView::MultiSelection);
        HighlightSystemObject(name, asLoudspeaker, !asLoudspeaker, add, false, false);
    };
    for (QelObject *object : selected) {
        if (!object || onLockedLayerHomePageSelection(object))
            continue;
        const QString name = object->GetName();
        const QEL_OBJECT_TYPE kind = object->GetPrimitiveType();
        if (kind == QEL_SYSTEM_OBJECT) {
            auto *system = dynamic_cast<QelSystemObject *>(object);
            if (!system)
                continue;
            const bool asLoudspeaker = system->IsLoudspeaker();
            follow(asLoudspeaker ? ui->LoudSpeakerTable : ui->microPhonesTableWidget, name, asLoudspeaker);
        } else if (kind == QEL_GROUPED_SYSTEM_OBJECT) {
            const bool asLoudspeaker = !groupOfMicrophones(object);
            follow(asLoudspeaker ? ui->LoudSpeakerTable : ui->microPhonesTableWidget, name, asLoudspeaker);
        } else {
            QTableWidget *geometry = ui->GeometryTable;
            for (QTableWidgetItem *item : QelInventoryRows::ItemsNamed(geometry, name)) {
                if (!geometry->selectedItems().isEmpty())
                    geometry->setSelectionMode(QAbstractItemView::MultiSelection);
                geometry->selectRow(item->row());
            }
        }
    }
    if (selected.size() > 1) {
        for (QTableWidget *table : tables)
            table->setSelectionMode(QAbstractItemView::MultiSelection);
    }

    OnLoudspeakerTableItemActivated();
    OnMicrophoneTableItemActivated();
    OnGeometryTableItemActivated();

    for (int i = 0; i < 3; ++i) {
        tables[i]->setSelectionMode(QAbstractItemView::SingleSelection);
        tables[i]->blockSignals(wasBlocked[i]);
    }
}

void QelHomePage::ConnectSelection()
{
    QelCanvasManager *canvases = QelCanvasManager::GetCanvasManager(this);
    for (int position = QEL_CANVAS_POSITION_FIRST; position <= QEL_CANVAS_POSITION_FOURTH; ++position) {
        if (QelModelSpaceView *view = canvases->GetCanvas(QEL_CANVAS_POSITION(position)))
            connect(view, &QelModelSpaceView::objectsHighlighted, this, &QelHomePage::OnObjectsHighlighted);
    }
    QTableWidget *loudspeakers = ui->LoudSpeakerTable;
    connect(loudspeakers, &QTableWidget::itemSelectionChanged, this, &QelHomePage::OnLoudspeakerTableItemActivated);
    connect(loudspeakers, &QTableWidget::clicked, this, &QelHomePage::onLoudSpeakerTableClicked);
    QComboBox *selector = ui->comboBoxSwitch;
    connect(selector, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QelHomePage::onComboBoxSwitchCurrentIndexChanged);
    connect(selector, QOverload<int>::of(&QComboBox::activated), this, &QelHomePage::onComboBoxSwitchActivated);
    connect(ui->expressSettingsRename, &QPushButton::clicked, this, &QelHomePage::onExpressSettingsRenameClicked);
}
