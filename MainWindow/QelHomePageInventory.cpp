// The main window's inventory: the four collapsible sections and their
// filter buttons, the column-width rule, and the rows following their
// layers' visibility and lock (the geometry rows and the geometry table are
// in QelHomePageGeometryRows.cpp). The tables are views of the project: a
// row is found by the whole text of its name, and the kind of a row is that
// of its object.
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

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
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

const char chosenFilterStyle[] = "background:#262626;padding:none;";
const char plainFilterStyle[] = "background:none;padding:none;";

void setColumnWidths(QTableWidget *table, const QList<int> &widths)
{
    for (int column = 0; column < widths.size(); ++column)
        table->setColumnWidth(column, widths[column]);
}

// Whether the rows need more height than the table has: header plus one
// row height per counted row, heights as the widgets' geometry gives them.
bool rowsOverflow(const QTableWidget *table, int rowHeight, int rows)
{
    const int needed = table->horizontalHeader()->geometry().height() + rowHeight * rows;
    return table->geometry().height() < needed;
}

int visibleRows(const QTableWidget *table)
{
    return table->rowCount() - table->verticalHeader()->hiddenSectionCount();
}

// One section collapsed or expanded; then the spacer below the sections.
void applyCollapse(QelHomePage *window, QPushButton *header, QWidget *body, bool collapsed)
{
    header->setIcon(QIcon(collapsed ? QStringLiteral(":/Images/Collapsed_Triangle.png")
                                    : QStringLiteral(":/Images/Expanded_Triangle.png")));
    body->setHidden(collapsed);
    window->SizeInventorySpacer();
}

void setHeaderChecked(QPushButton *header, bool checked)
{
    const bool wasBlocked = header->blockSignals(true);
    header->setChecked(checked);
    header->blockSignals(wasBlocked);
}

bool hasSceneActor(QelObject *object)
{
    return QelActor::SafeDownCast(object->GetActor()) != nullptr;
}

// Locked: the name can be neither edited nor chosen; unlocked: both again.
void setItemLocked(QTableWidget *table, QTableWidgetItem *item, bool locked)
{
    const bool wasBlocked = table->blockSignals(true);
    const Qt::ItemFlags both = Qt::ItemIsEditable | Qt::ItemIsEnabled;
    item->setFlags(locked ? item->flags() & ~both : item->flags() | both);
    table->blockSignals(wasBlocked);
}

// The express-settings selector entry of the item (name and kind together:
// a column array and its built-in processor share a name, and only the array
// has a layer) follows the lock: selectable and enabled (33), or neither.
void setSelectorEntryLocked(QComboBox *selector, const QelInventoryRecorder *recorder, const QString &name,
                            QEL_INVENTORY_TYPE kind, bool locked)
{
    const int index = recorder ? recorder->GetComboBoxIndexOfInventory(name, kind) : -1;
    if (index < 0 || index >= selector->count() || selector->itemText(index) != name)
        return;
    const bool wasBlocked = selector->blockSignals(true);
    selector->setItemData(index, locked ? 0 : int(Qt::ItemIsSelectable | Qt::ItemIsEnabled), Qt::UserRole - 1);
    selector->blockSignals(wasBlocked);
}

// The project's layer of that name; null without a project, layers or such a layer.
QelLayer *namedLayer(QelProject *project, const QString &name)
{
    if (!project || !project->layerManager)
        return nullptr;
    return project->layerManager->GetLayerWithName(name.toStdString());
}

} // namespace

// ---------------------------------------------------------------- sections

void QelHomePage::onGeoPBToggled(bool collapsed)
{
    applyCollapse(this, ui->geoPB, ui->geo_widget, collapsed);
}

void QelHomePage::onSignalPBToggled(bool collapsed)
{
    applyCollapse(this, ui->signalPB, ui->signal_widget, collapsed);
}

void QelHomePage::onLoudspeakerPBToggled(bool collapsed)
{
    applyCollapse(this, ui->loudspeakerPB, ui->loud_widget, collapsed);
}

void QelHomePage::onMicrophonePBToggled(bool collapsed)
{
    applyCollapse(this, ui->microphonePB, ui->mic_widget, collapsed);
}

void QelHomePage::onViewAllBtnToggled(bool checked)
{
    // The header buttons keep showing what their sections do.
    for (QPushButton *header : {ui->geoPB, ui->signalPB, ui->loudspeakerPB, ui->microphonePB})
        setHeaderChecked(header, !checked);
    onGeoPBToggled(!checked);
    onSignalPBToggled(!checked);
    onLoudspeakerPBToggled(!checked);
    onMicrophonePBToggled(!checked);
    if (checked) {
        for (QPushButton *filter : {ui->geometryBtn, ui->signalBtn, ui->loudspeakerBtn, ui->micBtn})
            filter->setStyleSheet(QLatin1String(plainFilterStyle));
    }
}

namespace {

enum InventorySection { GeometrySection, SignalSection, LoudspeakerSection, MicrophoneSection };

} // namespace

// One section shown alone: the others collapse, its filter button is marked.
static void showSectionAlone(QelHomePage *window, Ui_QelHomePage *ui, int chosen)
{
    ui->viewAllBtn->setChecked(false);
    QPushButton *const headers[4] = {ui->geoPB, ui->signalPB, ui->loudspeakerPB, ui->microphonePB};
    QPushButton *const filters[4] = {ui->geometryBtn, ui->signalBtn, ui->loudspeakerBtn, ui->micBtn};
    void (QelHomePage::*const toggles[4])(bool) = {&QelHomePage::onGeoPBToggled, &QelHomePage::onSignalPBToggled,
                                                   &QelHomePage::onLoudspeakerPBToggled,
                                                   &QelHomePage::onMicrophonePBToggled};
    for (int section = 0; section < 4; ++section) {
        const bool collapsed = section != chosen;
        setHeaderChecked(headers[section], collapsed);
        (window->*toggles[section])(collapsed);
        filters[section]->setStyleSheet(QLatin1String(collapsed ? plainFilterStyle : chosenFilterStyle));
    }
}

void QelHomePage::onGeometryBtnClicked()
{
    showSectionAlone(this, ui, GeometrySection);
}

void QelHomePage::onSignalBtnClicked()
{
    showSectionAlone(this, ui, SignalSection);
}

void QelHomePage::onLoudspeakerBtnClicked()
{
    showSectionAlone(this, ui, LoudspeakerSection);
}

void QelHomePage::onMicBtnClicked()
{
    showSectionAlone(this, ui, MicrophoneSection);
}

// ---------------------------------------------------------------- widths

void QelHomePage::geometryTableResize()
{
    QTableWidget *table = ui->GeometryTable;
    const bool narrow = rowsOverflow(table, table->verticalHeader()->defaultSectionSize(), visibleRows(table));
    setColumnWidths(table, narrow ? QList<int>{67, 66, 71} : QList<int>{70, 70, 71});
}

void QelHomePage::processorTableResize()
{
    // Hidden processor rows count too: the table's rule since its first release.
    QTableWidget *table = ui->SignalProcessorTable;
    const int rowHeight = table->rowCount() > 0 ? table->rowHeight(0) : 0;
    const bool narrow = rowsOverflow(table, rowHeight, table->rowCount());
    setColumnWidths(table, narrow ? QList<int>{102, 102} : QList<int>{106, 105});
}

void QelHomePage::loudspeakerTableResize()
{
    QTableWidget *table = ui->LoudSpeakerTable;
    const bool narrow = rowsOverflow(table, table->verticalHeader()->defaultSectionSize(), visibleRows(table));
    setColumnWidths(table, narrow ? QList<int>{102, 102} : QList<int>{106, 105});
}

void QelHomePage::microphoneTableResize()
{
    QTableWidget *table = ui->microPhonesTableWidget;
    const bool narrow = rowsOverflow(table, table->verticalHeader()->defaultSectionSize(), visibleRows(table));
    setColumnWidths(table, narrow ? QList<int>{204} : QList<int>{211});
}

// ---------------------------------------------------------------- layers

void QelHomePage::ToggleItemVisibiltyInInventory(const QString &layerName)
{
    QelLayer *layer = namedLayer(currentProject, layerName);
    if (!layer)
        return;
    const bool visible = layer->GetLayerVisibility();
    // Each table walked once for the whole layer, not once per object.
    QelInventoryRows::FirstItems geometryRows(ui->GeometryTable);
    QelInventoryRows::FirstItems loudspeakerRows(ui->LoudSpeakerTable);
    QelInventoryRows::FirstItems microphoneRows(ui->microPhonesTableWidget);
    QelInventoryRows::FirstItems processorRows(ui->SignalProcessorTable);
    // The layer's own list, never its stored cursor: other walks may be under way.
    for (QelObject *object : layer->GetObjectList()) {
        const QString name = object->GetName();
        const QEL_OBJECT_TYPE kind = object->GetPrimitiveType();
        if (kind == QEL_GROUPED_SYSTEM_OBJECT) {
            const bool microphones = QelInventoryKinds::IsMicrophoneGroup(object);
            QTableWidget *table = microphones ? ui->microPhonesTableWidget : ui->LoudSpeakerTable;
            const QEL_INVENTORY_TYPE entryKind =
                microphones ? QEL_INVENTORY_TYPE_GROUPED_MICROPHONES : QEL_INVENTORY_TYPE_GROUPED_LOUDSPEAKERS;
            const int row = (microphones ? microphoneRows : loudspeakerRows).RowNamed(name);
            if (row >= 0 && (!visible || hasSceneActor(object))) {
                table->setRowHidden(row, !visible);
                if (visible)
                    AddInventorytoExpressSettings(name, entryKind);
                else
                    DeleteInventoryInExpressSettings(name, entryKind);
            }
        } else if (kind == QEL_SYSTEM_OBJECT) {
            auto *system = dynamic_cast<QelSystemObject *>(object);
            if (!system)
                continue;
            const bool loudspeaker = system->IsLoudspeaker();
            if (loudspeaker && !system->GetLsArray())
                continue;
            // A system the workspace mode withholds stays hidden, with its
            // row, entry and processor, when its layer is shown again.
            const bool withheld = loudspeaker && WithheldByWorkspaceMode(*object);
            if (withheld && visible)
                SetVisibleWithMarkers(*object, false);
            const bool shown = visible && !withheld;
            QTableWidget *table = loudspeaker ? ui->LoudSpeakerTable : ui->microPhonesTableWidget;
            const int row = (loudspeaker ? loudspeakerRows : microphoneRows).RowNamed(name);
            if (row < 0 || (shown && !hasSceneActor(object)))
                continue;
            table->setRowHidden(row, !shown);
            const QEL_INVENTORY_TYPE entryKind =
                loudspeaker ? system->GetLsArray()->GetInventoryType() : QEL_INVENTORY_TYPE_MICROPHONE;
            if (shown)
                AddInventorytoExpressSettings(name, entryKind);
            else
                DeleteInventoryInExpressSettings(name, entryKind);
            // A column array's built-in processor carries the array's name.
            const int processorRow = loudspeaker ? processorRows.RowNamed(name) : -1;
            if (processorRow >= 0)
                ui->SignalProcessorTable->setRowHidden(processorRow, !shown);
        } else {
            const int row = geometryRows.RowNamed(name);
            if (row >= 0)
                ui->GeometryTable->setRowHidden(row, !visible);
        }
    }
    geometryTableResize();
    processorTableResize();
    loudspeakerTableResize();
    microphoneTableResize();
}

void QelHomePage::ToggleItemSelectionInInventory(const QString &layerName)
{
    QelLayer *layer = namedLayer(currentProject, layerName);
    if (!layer)
        return;
    const bool locked = layer->IsLocked();
    // Each table walked once for the whole layer, not once per object.
    QelInventoryRows::FirstItems geometryRows(ui->GeometryTable);
    QelInventoryRows::FirstItems loudspeakerRows(ui->LoudSpeakerTable);
    QelInventoryRows::FirstItems microphoneRows(ui->microPhonesTableWidget);
    for (QelObject *object : layer->GetObjectList()) {
        const QString name = object->GetName();
        const QEL_OBJECT_TYPE kind = object->GetPrimitiveType();
        QTableWidget *table = ui->GeometryTable;
        QEL_INVENTORY_TYPE entryKind = QEL_INVENTORY_TYPE_NONE;
        if (kind == QEL_SYSTEM_OBJECT) {
            auto *system = dynamic_cast<QelSystemObject *>(object);
            const bool loudspeaker = system && system->IsLoudspeaker();
            table = loudspeaker ? ui->LoudSpeakerTable : ui->microPhonesTableWidget;
            if (!loudspeaker)
                entryKind = QEL_INVENTORY_TYPE_MICROPHONE;
            else if (system->GetLsArray())
                entryKind = system->GetLsArray()->GetInventoryType();
        } else if (kind == QEL_GROUPED_SYSTEM_OBJECT) {
            // Grouped rows follow the lock too: a locked group cannot be
            // renamed in its table nor chosen in the selector.
            const bool microphones = QelInventoryKinds::IsMicrophoneGroup(object);
            table = microphones ? ui->microPhonesTableWidget : ui->LoudSpeakerTable;
            entryKind = microphones ? QEL_INVENTORY_TYPE_GROUPED_MICROPHONES : QEL_INVENTORY_TYPE_GROUPED_LOUDSPEAKERS;
        }
        QelInventoryRows::FirstItems &rows = table == ui->GeometryTable     ? geometryRows
                                             : table == ui->LoudSpeakerTable ? loudspeakerRows
                                                                             : microphoneRows;
        if (QTableWidgetItem *item = rows.Named(name))
            setItemLocked(table, item, locked);
        if (entryKind != QEL_INVENTORY_TYPE_NONE)
            setSelectorEntryLocked(ui->comboBoxSwitch, currentProject->getInventoryRecorder(), name, entryKind,
                                   locked);
    }
}
