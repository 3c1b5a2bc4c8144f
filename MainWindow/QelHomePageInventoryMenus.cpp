// The main window's event filter over its inventory tables, side-bar areas
// and central pages: Control turns the focused inventory table (and its
// neighbours) to multi-selection while it is held, and a right press over an
// area opens that area's small menu, which ends with a Help entry for the
// area's help page. The filter never consumes an event. Also the connections
// that end in the inventory's slots.
#include "MainWindow/QelHomePage.h"

#include "Graphics/QelActor.h"
#include "MainWindow/QelCanvasManager.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Panels/QelAdvancedProperties.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Viewer/Window/QelMeasurementViewer.h"
#include "ui_QelHomePage.h"
#include "ui_QelHomePageSideBarWidget.h"

#include <QAction>
#include <QActionGroup>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPair>
#include <QPointer>

#include <algorithm>

namespace {

struct AreaMenu
{
    QString helpPage;
    // Insert entries, in order, before Help ("Insert Primitives" comes first
    // in the geometry menu as a submenu).
    QStringList entries;
    bool primitives = false;
};

const QStringList &primitiveEntries()
{
    static const QStringList names{QStringLiteral("Cuboid"),    QStringLiteral("Cylinder"),
                                   QStringLiteral("Trapezoid"), QStringLiteral("HalfOctagon"),
                                   QStringLiteral("Rectangle"), QStringLiteral("Ellipse"),
                                   QStringLiteral("FreeDraw")};
    return names;
}

// A model view opens its own context menu on the right press, which then
// travels on to the page or panel holding the view: that area's menu stays
// shut, so that one right-click shows one menu.
bool PressLandedInModelView(QObject *watched, const QPoint &position)
{
    auto *area = qobject_cast<QWidget *>(watched);
    if (!area)
        return false;
    for (QWidget *hit = area->childAt(position); hit && hit != area; hit = hit->parentWidget()) {
        if (qobject_cast<QelModelSpaceView *>(hit))
            return true;
    }
    return false;
}

} // namespace

bool QelHomePage::eventFilter(QObject *watched, QEvent *event)
{
    // The watched widgets outlive the forms' pointers while the window goes.
    if (!ui)
        return false;
    const QEvent::Type type = event->type();
    // Select All in the geometry table picks what it highlights.
    if (type == QEvent::KeyPress && watched == ui->GeometryTable
        && static_cast<QKeyEvent *>(event)->matches(QKeySequence::SelectAll)) {
        SelectAllGeometryRows();
        return true;
    }
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease)
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Control) {
        const bool pressed = type == QEvent::KeyPress;
        QList<QTableWidget *> tables;
        if (watched == ui->GeometryTable)
            tables = {ui->LoudSpeakerTable, ui->microPhonesTableWidget, ui->GeometryTable};
        else if (watched == ui->LoudSpeakerTable)
            tables = {ui->LoudSpeakerTable, ui->microPhonesTableWidget};
        else if (watched == ui->microPhonesTableWidget)
            tables = {ui->microPhonesTableWidget, ui->LoudSpeakerTable};
        else if (watched != ui->SignalProcessorTable)
            return false;
        controlKeyDown = pressed;
        for (QTableWidget *table : tables)
            table->setSelectionMode(pressed ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
        return false;
    }
    if (type == QEvent::MouseButtonPress) {
        auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() == Qt::RightButton && !PressLandedInModelView(watched, press->pos()))
            ShowAreaMenu(watched, QPoint(qRound(press->screenPos().x()), qRound(press->screenPos().y())));
    }
    return false;
}

void QelHomePage::ShowAreaMenu(QObject *area, const QPoint &globalPosition)
{
    const QString loudspeakerEntry = QStringLiteral("Insert Loudspeaker System");
    const QString microphoneEntry = QStringLiteral("Insert Microphone");
    const QString inventoryPage = QStringLiteral("inventory.html");
    const QList<QPair<QObject *, AreaMenu>> areas{
        {modelViewPage, {QStringLiteral("model_view.html"), {}}},
        {objectSettingsPage, {QStringLiteral("object_settings.html"), {loudspeakerEntry, microphoneEntry}}},
        {measurementViewer, {QStringLiteral("measurement_view.html"), {}}},
        {PredictionToolBarPart(QStringLiteral("toolBarWidget_2")), {QStringLiteral("toolbar.html"), {}}},
        {sideBarUi->primitivesWidget, {QStringLiteral("primitives.html"), {}}},
        {sideBarUi->modifiersWidget, {QStringLiteral("modifiers.html"), {}}},
        {sideBarUi->propertiesWidget, {QStringLiteral("properties.html"), {}}},
        {sideBarUi->treeWidget, {QStringLiteral("layers.html"), {}}},
        {sideBarUi->viewportWidget, {QStringLiteral("viewports.html"), {}}},
        {sideBarUi->toolsWidget, {QStringLiteral("tools.html"), {}}},
        {ui->GeometryGroup,
         {inventoryPage,
          {QStringLiteral("Insert Free Draw Geometry"), QStringLiteral("Insert Multilevel Visual Aid")},
          true}},
        {ui->LoudspeakerGroup, {inventoryPage, {loudspeakerEntry}}},
        {ui->SignalProcessorGroup, {inventoryPage, {QStringLiteral("Insert Processor")}}},
        {ui->MicrophoneGroup, {inventoryPage, {microphoneEntry}}},
        {ui->tab_2, {QStringLiteral("express_settings.html"), {}}}};
    const auto found = std::find_if(areas.begin(), areas.end(), [area](const auto &entry) {
        return entry.first && entry.first == area;
    });
    if (found == areas.end())
        return;
    const AreaMenu &chosen = found->second;

    auto *menu = new QMenu;
    menu->setObjectName(QStringLiteral("areaContextMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (chosen.primitives) {
        // The primitives' entries belong to no group.
        QMenu *primitives = menu->addMenu(QStringLiteral("Insert Primitives"));
        primitives->setObjectName(QStringLiteral("insertPrimitivesMenu"));
        for (const QString &name : primitiveEntries())
            primitives->addAction(name);
    }
    if (!chosen.entries.isEmpty()) {
        // The group lives as long as its menu.
        auto *group = new QActionGroup(this);
        group->setObjectName(QStringLiteral("areaMenuActions"));
        group->setExclusive(true);
        for (const QString &entry : chosen.entries) {
            auto *action = new QAction(entry, group);
            if (entry == microphoneEntry && area == ui->MicrophoneGroup)
                action->setProperty("MicrophoneAction", QStringLiteral("Microphone"));
            ConnectInsertEntry(action);
            menu->addAction(action);
        }
        connect(menu, &QObject::destroyed, group, &QObject::deleteLater);
    }
    menu->popup(globalPosition);
    helpPage = chosen.helpPage;
    helpAction = menu->addAction(QStringLiteral("Help"));
    connect(helpAction, &QAction::triggered, this, &QelHomePage::HomePageHelp);
    if (chosen.primitives)
        menu->popup(menu->pos());
}

void QelHomePage::ConnectInventory()
{
    // The model views report the actors they draw (view 0 only); the
    // previews, which share view 0's place and the window as parent, stay out.
    QelCanvasManager *canvases = QelCanvasManager::GetCanvasManager(this);
    for (int position = QEL_CANVAS_POSITION_FIRST; position <= QEL_CANVAS_POSITION_FOURTH; ++position) {
        if (QelModelSpaceView *view = canvases->GetCanvas(QEL_CANVAS_POSITION(position))) {
            connect(view, &QelModelSpaceView::actorAdded, this, &QelHomePage::OnGeometryAdded);
            connect(view, &QelModelSpaceView::actorRemoved, this, &QelHomePage::OnGeometryRemoved);
            connect(view, &QelModelSpaceView::actorRemovalsBegun, this, &QelHomePage::HoldGeometryRemovals);
            connect(view, &QelModelSpaceView::actorRemovalsEnded, this, &QelHomePage::ReleaseGeometryRemovals);
        }
    }
    connect(QelObjectPropertiesMapper::GetSharedInstance(), &QelObjectPropertiesMapper::toggleObjectsInInventory,
            this, &QelHomePage::ToggleItemVisibiltyInInventory);
    QTableWidget *geometry = ui->GeometryTable;
    connect(geometry, &QTableWidget::itemDoubleClicked, this, &QelHomePage::OnGeometryTableDoubleClicked);
    connect(geometry, &QTableWidget::itemChanged, this, &QelHomePage::OnGeometryTableItemChanged);
    connect(geometry, &QTableWidget::itemSelectionChanged, this, &QelHomePage::OnGeometryTableItemActivated);
    connect(geometry, &QTableWidget::clicked, this, &QelHomePage::onGeometryTableClicked);
    // The window names the old name first; the slot takes the new one first.
    connect(advancedProperties, &QelAdvancedProperties::nameChanged, this,
            [this](const QString &oldName, const QString &newName) { OnGeometryNameUpdated(newName, oldName); });
    connect(ui->viewAllBtn, &QPushButton::toggled, this, &QelHomePage::onViewAllBtnToggled);
    connect(ui->loudspeakerPB, &QPushButton::toggled, this, &QelHomePage::onLoudspeakerPBToggled);
    connect(ui->microphonePB, &QPushButton::toggled, this, &QelHomePage::onMicrophonePBToggled);
    connect(ui->signalPB, &QPushButton::toggled, this, &QelHomePage::onSignalPBToggled);
    connect(ui->geoPB, &QPushButton::toggled, this, &QelHomePage::onGeoPBToggled);
    connect(ui->loudspeakerBtn, &QPushButton::clicked, this, &QelHomePage::onLoudspeakerBtnClicked);
    connect(ui->micBtn, &QPushButton::clicked, this, &QelHomePage::onMicBtnClicked);
    connect(ui->signalBtn, &QPushButton::clicked, this, &QelHomePage::onSignalBtnClicked);
    connect(ui->geometryBtn, &QPushButton::clicked, this, &QelHomePage::onGeometryBtnClicked);
}
