// The window's rows: building the row of a layer (with its drawing's
// sublayer rows) and taking rows out.
#include "Dialogs/QelLayerManagement.h"

#include "Application/QelLogWriter.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelColourWidget.h"
#include "ui_QelLayerManagement.h"

#include <QCheckBox>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>
#include <QUuid>

namespace {

void TraceLayerManagementRows(const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, text);
}

const char *const plainCellStyle = "border-right:1px solid #222222;border-bottom:1px solid #222222;";

// Column 4 of a drawing layer and of every sublayer row.
QWidget *PlainColourCell()
{
    auto *cell = new QWidget;
    cell->setObjectName(QStringLiteral("rowColourCell"));
    cell->setFixedSize(45, 30);
    cell->setStyleSheet(QString::fromLatin1(plainCellStyle));
    return cell;
}

QPushButton *RowButton(const char *objectName, const char *accessibleName)
{
    auto *button = new QPushButton;
    button->setObjectName(QString::fromLatin1(objectName));
    button->setAccessibleName(QString::fromLatin1(accessibleName));
    return button;
}

QCheckBox *NewRowCheckBox()
{
    auto *checkBox = new QCheckBox;
    checkBox->setObjectName(QStringLiteral("rowCheckBox"));
    checkBox->setFocusPolicy(Qt::NoFocus);
    checkBox->setStyleSheet(QStringLiteral("Padding-left:12px;border-right:1px solid #222222;"));
    return checkBox;
}

// The picker keeps the colour it had before, so OK can tell a recoloured row.
QelColourWidget *NewRowPicker(const QColor &colour, const QString &guid, const char *accessibleName)
{
    auto *picker = new QelColourWidget(nullptr, QEL_COLOUR_SWATCH);
    picker->setObjectName(QStringLiteral("rowColourWidget"));
    picker->setFixedSize(45, 30);
    picker->setAccessibleName(QString::fromLatin1(accessibleName));
    picker->SetPreviousColour(picker->GetCurrentColour());
    picker->SetCurrentColour(colour);
    picker->setProperty("ID", guid);
    return picker;
}

} // namespace

void QelLayerManagement::FillRowButtons(QPushButton *visibility, QPushButton *lock, const QString &guid,
                                        const QStringList &objectIds, bool hasDxf, bool hasSkp)
{
    visibility->setProperty("ObjectList", objectIds);
    visibility->setProperty("HasDxfModel", hasDxf);
    visibility->setProperty("HasSkpModel", hasSkp);
    visibility->setProperty("ID", guid);
    visibility->setProperty("Sublayer", 0);
    lock->setProperty("ID", guid);
}

QelColourWidget *QelLayerManagement::ColourWidgetOf(QTreeWidgetItem *row) const
{
    return row ? qobject_cast<QelColourWidget *>(layerTree->itemWidget(row, 4)) : nullptr;
}

void QelLayerManagement::SetTreeStyleSheet()
{
    layerTree->setStyleSheet(QStringLiteral("QTreeWidget::item:selected{background:#5a85d6;}"
                                            "QTreeWidget::item:last{background:black;border-bottom:1px solid black;}"
                                            "QTreeWidget::item:first{padding-left:4px;border-right:1px solid #222222;}"
                                            "QTreeWidget::item{border-bottom:1px solid #222222;}"
                                            "QTreeWidget{gridline-color:none;}"));
}

QTreeWidgetItem *QelLayerManagement::NewLayerRow(QelLayer *layer)
{
    const QString name = QString::fromStdString(layer->GetLayerName());
    const bool drawing = layer->HasDXFModel() || layer->HasSKPModel();
    auto *row = new QTreeWidgetItem;
    row->setText(1, name);
    row->setTextAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    if (name != QLatin1String("Layer 0") && !drawing)
        row->setFlags(row->flags() | Qt::ItemIsEditable);
    return row;
}

void QelLayerManagement::AddLayer(QelLayer *layer)
{
    TraceLayerManagementRows(QStringLiteral("Add layer 0...Method QelLayerManagement::AddLayer Start"));
    if (!layer || !layerManager)
        return;

    QTreeWidgetItem *row = NewLayerRow(layer);
    QCheckBox *checkBox = NewRowCheckBox();
    layerTree->setFocusPolicy(Qt::NoFocus);
    ui->centralwidget->setFocusPolicy(Qt::ClickFocus);

    const QColor colour = QelLayer::EightBitColour(layer->GetLayerColor());
    QStringList objectIds;
    for (const QString &id : layer->GetObjectIDList())
        objectIds << id;
    layerTree->addTopLevelItem(row);

    QPushButton *visibility = RowButton("rowVisibilityButton", "onOffButton");
    QPushButton *lock = RowButton("rowLockButton", "LockButton");
    const bool hasDxf = layer->HasDXFModel();
    const bool hasSkp = layer->HasSKPModel();
    const QString guid = layer->GetGUID();
    if (hasDxf || hasSkp) {
        layerTree->setItemWidget(row, 4, PlainColourCell());
    } else {
        QelColourWidget *picker = NewRowPicker(colour, guid, "colorDialogAdd");
        picker->repaint();
        layerTree->setItemWidget(row, 4, picker);
    }

    FillRowButtons(visibility, lock, guid, objectIds, hasDxf, hasSkp);
    ShowVisibility(visibility, layer->GetLayerVisibility());
    ShowLock(lock, layer->IsLocked());
    layerTree->setItemWidget(row, 2, lock);
    layerTree->setItemWidget(row, 3, visibility);
    layerTree->setItemWidget(row, 0, checkBox);

    // A drawing layer is locked through its sublayers, never as a whole here.
    if (hasDxf) {
        lock->setEnabled(false);
        ShowLock(lock, false);
        AddSublayerRows(row, layerManager->getDXFSublayerList());
    } else if (hasSkp) {
        lock->setEnabled(false);
        ShowLock(lock, false);
        AddSublayerRows(row, layerManager->getSKPSublayerList());
    }

    layerTree->scrollToBottom();
    ConnectRowWidgets(row);
    if (layer == layerManager->GetCurrentLayer())
        layerTree->setCurrentItem(row);

    ResetLayerHeaderWidth();
    SetTreeStyleSheet();
    TraceLayerManagementRows(QStringLiteral("Method QelLayerManagement::AddLayer End"));
}

void QelLayerManagement::AddDummyLayers()
{
    if (!layerManager)
        return;
    TraceLayerManagementRows(QStringLiteral("Add layer...Method QelLayerManagement::AddDummyLayers Start"));
    const QString guid = QUuid::createUuid().toString();

    auto *row = new QTreeWidgetItem;
    QCheckBox *checkBox = NewRowCheckBox();
    row->setText(1, QString::fromStdString(GetNextLayerName("Layer")));
    row->setTextAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    QelColourWidget *picker = NewRowPicker(QColor(255, 255, 0, 255), guid, "colorDialog");

    // Right below the current row; a sublayer row stands for its layer's row.
    QTreeWidgetItem *current = CurrentLayerRow();
    const int position = current ? layerTree->indexOfTopLevelItem(current) + 1 : 0;
    layerTree->insertTopLevelItem(position, row);

    QPushButton *visibility = RowButton("rowVisibilityButton", "onOffButton");
    QPushButton *lock = RowButton("rowLockButton", "LockButton");
    visibility->setFixedHeight(29);
    lock->setFixedHeight(29);
    FillRowButtons(visibility, lock, guid, QStringList(), false, false);
    ShowVisibility(visibility, true);
    ShowLock(lock, false);
    layerTree->setItemWidget(row, 0, checkBox);
    layerTree->setItemWidget(row, 2, lock);
    layerTree->setItemWidget(row, 3, visibility);
    layerTree->setItemWidget(row, 4, picker);
    ConnectRowWidgets(row);

    layerTree->setCurrentItem(row);
    ResetLayerHeaderWidth();
    ++layerCounter;
    SetTreeStyleSheet();
    TraceLayerManagementRows(QStringLiteral("Method QelLayerManagement::AddDummyLayers End"));
}

template <class List>
void QelLayerManagement::AddSublayerRows(QTreeWidgetItem *row, const List *sublayers)
{
    if (!sublayers)
        return;
    for (const auto &entry : *sublayers) {
        const QString name = QString::fromStdString(entry.first);
        QTreeWidgetItem *child = nullptr;
        {
            const QSignalBlocker blocker(layerTree);
            child = new QTreeWidgetItem(row);
            child->setText(0, name);
            child->setText(1, name);
            child->setTextAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);

            QPushButton *visibility = RowButton("rowVisibilityButton", "onOffButton");
            QPushButton *lock = RowButton("rowLockButton", "LockButton");
            auto *grey = new QWidget;
            grey->setObjectName(QStringLiteral("sublayerCell"));
            grey->setStyleSheet(QStringLiteral("background:#555555;border-right:1px solid #222222;"));
            layerTree->setItemWidget(child, 4, PlainColourCell());
            layerTree->setItemWidget(child, 0, grey);

            visibility->setProperty("Sublayer", 1);
            ShowVisibility(visibility, entry.second.visible);
            // Sublayers are shown unlocked whatever their lock; OK stores what is shown.
            lock->setEnabled(false);
            ShowLock(lock, false);
            layerTree->setItemWidget(child, 2, lock);
            layerTree->setItemWidget(child, 3, visibility);
        }
        row->setExpanded(true);
        ConnectRowWidgets(child);
    }
}

void QelLayerManagement::ConnectRowWidgets(QTreeWidgetItem *row)
{
    if (QPushButton *lock = LockButtonOf(row))
        connect(lock, &QPushButton::pressed, this, &QelLayerManagement::toggleLock);
    if (QPushButton *visibility = VisibilityButtonOf(row))
        connect(visibility, &QPushButton::pressed, this, &QelLayerManagement::toggleVisibility);
    if (auto *box = qobject_cast<QCheckBox *>(layerTree->itemWidget(row, 0)))
        connect(box, &QCheckBox::stateChanged, this, &QelLayerManagement::onCheckBoxStateChanged);
    if (QelColourWidget *picker = ColourWidgetOf(row))
        connect(picker, &QelColourWidget::colorSelected, this, &QelLayerManagement::ColorSelected);
}

void QelLayerManagement::RemoveLayer(const QString &name)
{
    TraceLayerManagementRows(QStringLiteral("Remove layer... Method QelLayerManagement::RemoveLayer Start"));
    // OK's own deletions come back here through the layer memories; their
    // rows are gone already, and a row that has since taken the name is not theirs.
    if (applying)
        return;
    for (int i = layerTree->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *row = layerTree->topLevelItem(i);
        if (row->text(1) != name)
            continue;
        QString known = name;
        if (layerManager) {
            QPushButton *lock = LockButtonOf(row);
            const QString guid = lock ? lock->property("ID").toString() : QString();
            known = layerManager->GetLayerNameWithGUID(guid.toStdString());
        }
        // A row added in the window has no layer yet: nothing to delete at OK.
        // Recording its name would delete whichever layer carries that name
        // by then (another row may have been renamed to it).
        if (!known.isEmpty())
            removedLayers.insert(known);
        checkedItems.remove(row);
        recolouredItems.removeAll(row);
        delete layerTree->takeTopLevelItem(i);
    }
    ResetLayerHeaderWidth();
    TraceLayerManagementRows(QStringLiteral("Method QelLayerManagement::RemoveLayer End"));
}
