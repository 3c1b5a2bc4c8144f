// The window's rows: building the row of a layer (with its drawing's
// sublayer rows) and taking rows out.
#include "Layers/QelLayerManagement.h"

#include "Application/QelLogWriter.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelColourWidget.h"
#include "ui_QelLayerManagement.h"

#include <QCheckBox>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>

namespace {

void Trace(const QString &text)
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

} // namespace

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
    Trace(QStringLiteral("Add layer 0...Method QelLayerManagement::AddLayer Start"));
    if (!layer || !layerManager)
        return;
    recolouredItems.clear();

    QTreeWidgetItem *row = NewLayerRow(layer);
    auto *checkBox = new QCheckBox;
    checkBox->setObjectName(QStringLiteral("rowCheckBox"));
    checkBox->setFocusPolicy(Qt::NoFocus);
    checkBox->setStyleSheet(QStringLiteral("Padding-left:12px;border-right:1px solid #222222;"));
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
        auto *picker = new QelColourWidget(nullptr, QEL_COLOUR_SWATCH);
        picker->setObjectName(QStringLiteral("rowColourWidget"));
        picker->setFixedSize(45, 30);
        picker->setAccessibleName(QStringLiteral("colorDialogAdd"));
        picker->SetPreviousColour(picker->GetCurrentColour());
        picker->SetCurrentColour(colour);
        picker->repaint();
        picker->setProperty("ID", guid);
        layerTree->setItemWidget(row, 4, picker);
    }

    visibility->setProperty("ObjectList", objectIds);
    visibility->setProperty("HasDxfModel", hasDxf);
    visibility->setProperty("HasSkpModel", hasSkp);
    ShowVisibility(visibility, layer->GetLayerVisibility());
    ShowLock(lock, layer->IsLocked());
    lock->setProperty("ID", guid);
    visibility->setProperty("ID", guid);
    visibility->setProperty("Sublayer", 0);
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
    Trace(QStringLiteral("Method QelLayerManagement::AddLayer End"));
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
    Trace(QStringLiteral("Remove layer... Method QelLayerManagement::RemoveLayer Start"));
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
    Trace(QStringLiteral("Method QelLayerManagement::RemoveLayer End"));
}
