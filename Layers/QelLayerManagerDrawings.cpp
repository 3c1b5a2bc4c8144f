// The layer manager's drawing layers: an imported DXF drawing or SketchUp
// model read from its file and put on a layer of its own, its layers shown as
// sublayer rows, and the sublayer states restored from a project.
#include "Layers/QelLayerManager.h"

#include "Application/QelNotice.h"
#include "Graphics/QelObject.h"
#include "Import/QelDXFModel.h"
#include "Import/QelSKPModel.h"
#include "Layers/QelLayer.h"
#include "Layers/QelTreeWidget.h"

#include <QTreeWidgetItem>

namespace {

// More sublayer rows than this make an import warn (the rows are still made).
const size_t sublayerWarningCount = 100;

// A child row of a drawing layer's row. Two marks tell it from a layer row:
// true in column 0's user role and "Y" in column 1.
void AddSublayerRow(QTreeWidgetItem *layerRow, const std::string &name, bool locked, bool visible)
{
    auto *row = new QTreeWidgetItem;
    const QString text = QString::fromStdString(name);
    row->setText(0, text);
    row->setToolTip(0, text);
    row->setData(0, Qt::UserRole, true);
    row->setText(1, QStringLiteral("Y"));
    QelLayer::MarkLock(row, locked);
    QelLayer::MarkVisibility(row, visible);
    row->setSizeHint(1, QSize(20, 20));
    row->setSizeHint(2, QSize(20, 20));
    layerRow->addChild(row);
}

// The first layer in order for which the question holds gives its name.
bool FirstLayerHolding(const std::vector<QelLayer *> &layers, bool (QelLayer::*holds)() const,
                       std::string &layerName)
{
    for (QelLayer *layer : layers) {
        if ((layer->*holds)()) {
            layerName = layer->GetLayerName();
            return true;
        }
    }
    return false;
}

// Reads the new drawing and places it; a drawing that could not be read or
// placed is deleted, and no layer is made for it. error takes the reader's
// message. beforePlacing runs between a successful read and the placing.
template <class Drawing, class Place>
QelLayer *ReadAndPlace(Drawing *drawing, Place place, QString &error, const std::function<void()> &beforePlacing)
{
    const bool read = drawing->Initialize();
    error = read ? QString() : drawing->GetLastError();
    if (read && beforePlacing)
        beforePlacing();
    QelLayer *layer = read ? place() : nullptr;
    if (!layer)
        delete drawing;
    return layer;
}

} // namespace

QelLayer *QelLayerManager::CreateObjectFromFile(const QString &path, int unitCode, bool extents, bool restoring,
                                                const QString &guid, const QString &name,
                                                const std::function<void()> &beforePlacing)
{
    auto *drawing = new QelDXFModel(path);
    drawing->SetCurrentUnits(unitCode);
    drawing->SetExtentsFlag(extents);
    return ReadAndPlace(drawing, [&]() {
        return PlaceDrawingOnNewLayer(drawing, drawing->GetDXFLayerList(), restoring, guid, name);
    }, drawingError, beforePlacing);
}

QelLayer *QelLayerManager::CreateSKPModelFromFile(const QString &path, bool extents, bool restoring,
                                                  const QString &guid, const QString &name,
                                                  const std::function<void()> &beforePlacing)
{
    QelSKPModel *drawing = QelSKPModel::Make(path);
    drawing->UpdateCurrentUnit();
    drawing->SetExtentsFlag(extents);
    return ReadAndPlace(drawing, [&]() {
        return PlaceDrawingOnNewLayer(drawing, drawing->GetSKPLayerList(), restoring, guid, name);
    }, drawingError, beforePlacing);
}

QelLayer *QelLayerManager::PlaceDrawingOnNewLayer(QelObject *drawing, QelDXFLayerList *sublayers, bool restoring,
                                                  const QString &guid, const QString &name)
{
    return PlaceDrawing(drawing, sublayers, false, restoring, guid, name);
}

QelLayer *QelLayerManager::PlaceDrawingOnNewLayer(QelObject *drawing, QelSKPLayerList *sublayers, bool restoring,
                                                  const QString &guid, const QString &name)
{
    return PlaceDrawing(drawing, sublayers, true, restoring, guid, name);
}

template <class List>
QelLayer *QelLayerManager::PlaceDrawing(QelObject *drawing, List *sublayers, bool skp, bool restoring,
                                        const QString &guid, const QString &name)
{
    if (!drawing)
        return nullptr;
    const bool dxf = !skp;
    QelReturnValue result = QEL_LAYER_CREATION_FAILED;
    QelLayer *layer = nullptr;
    if (restoring && !guid.isEmpty())
        layer = CreateNewLayer(result, dxf, skp, guid.toStdString(), name.toStdString(), true);
    else
        layer = CreateNewLayer(result, dxf, skp, std::string(), std::string(), false);
    if (result != QEL_LAYER_DONE || !layer)
        return nullptr;
    layer->InsertObject(drawing);
    drawing->SetLayer(layer);
    // Taken only once the drawing has its layer: a drawing that found none
    // goes back to its caller, and the manager must not keep its list.
    KeepSublayerList(sublayers, drawing);

    const size_t count = sublayers ? sublayers->size() : 0;
    if (count > sublayerWarningCount && !restoring)
        QelNotice::Show(QEL_MESSAGE_WARNING,
                                   skp ? QStringLiteral("The imported SKP file contains more than 100 layers")
                                       : QStringLiteral("The imported DXF file contains more than 100 layers"),
                                   QString());
    QTreeWidgetItem *row = layer->GetTreeWidgetItem();
    if (treeWidget && row) {
        if (sublayers) {
            for (const auto &entry : *sublayers)
                AddSublayerRow(row, entry.first, entry.second.locked, entry.second.visible);
        }
        treeWidget->expandItem(row);
        treeWidget->scrollToBottom();
    }
    return layer;
}

void QelLayerManager::KeepSublayerList(QelDXFLayerList *list, const QelObject *owner)
{
    dxfSublayers = list;
    dxfSublayerOwner = list ? owner : nullptr;
}

void QelLayerManager::KeepSublayerList(QelSKPLayerList *list, const QelObject *owner)
{
    skpSublayers = list;
    skpSublayerOwner = list ? owner : nullptr;
}

void QelLayerManager::setDXFSublayerList(QelDXFLayerList *list)
{
    KeepSublayerList(list, nullptr);
}

void QelLayerManager::setSKPSublayerList(QelSKPLayerList *list)
{
    KeepSublayerList(list, nullptr);
}

void QelLayerManager::ForgetSublayerListsOf(const QelLayer *layer)
{
    // A list of unknown owner goes with any layer of its kind: a project
    // holds one drawing of each kind, and a list kept past its drawing would
    // be read (project file, layer memories) after the drawing freed it.
    auto holds = [layer](const QelObject *owner) {
        for (QelObject *object : layer->GetObjectList()) {
            if (object == owner)
                return true;
        }
        return false;
    };
    if (dxfSublayers && layer->HasDXFModel() && (!dxfSublayerOwner || holds(dxfSublayerOwner)))
        KeepSublayerList(static_cast<QelDXFLayerList *>(nullptr), nullptr);
    if (skpSublayers && layer->HasSKPModel() && (!skpSublayerOwner || holds(skpSublayerOwner)))
        KeepSublayerList(static_cast<QelSKPLayerList *>(nullptr), nullptr);
}

// ---------------------------------------------------------------- restoring

QelLayer *QelLayerManager::GetDXFSublayerLayer() const
{
    return dxfSublayers && dxfSublayerOwner ? dxfSublayerOwner->GetLayer() : nullptr;
}

QelLayer *QelLayerManager::GetSKPSublayerLayer() const
{
    return skpSublayers && skpSublayerOwner ? skpSublayerOwner->GetLayer() : nullptr;
}

QelLayer *QelLayerManager::SublayerLayer(const QString &layerName, const QelObject *owner) const
{
    return owner ? owner->GetLayer() : GetLayerWithName(layerName.toStdString());
}

void QelLayerManager::UpdateDXFSubLayer(const QString &layerName, QelDXFLayerList saved)
{
    ApplySavedSublayers(SublayerLayer(layerName, dxfSublayerOwner), dxfSublayers, saved);
}

void QelLayerManager::UpdateSKPSubLayer(const QString &layerName, QelSKPLayerList saved)
{
    ApplySavedSublayers(SublayerLayer(layerName, skpSublayerOwner), skpSublayers, saved);
}

template <class List>
void QelLayerManager::ApplySavedSublayers(QelLayer *layer, List *current, List &saved)
{
    if (!layer || !current || current->empty())
        return;
    // The restore goes around the user's toggles: a sublayer locked in the
    // drawing still takes its saved visibility, no "Layer is locked" shows
    // while a project opens, and nothing is recorded for undo. A saved lock
    // lands in the list only, as the toggles leave sublayer locks alone.
    for (auto &entry : *current) {
        // A name the saved map lacks is added to it, hidden and unlocked.
        const auto &state = saved[entry.first];
        entry.second.locked = state.locked;
        if (state.visible != entry.second.visible) {
            layer->RestoreSublayerVisibility(entry.first, state.visible);
            entry.second.visible = state.visible;
        }
    }
}

// ---------------------------------------------------------------- reference drawings

bool QelLayerManager::HasReferenceVenueModel(std::string &layerName) const
{
    return FirstLayerHolding(GetLayerList(), &QelLayer::HasDXFModel, layerName);
}

bool QelLayerManager::HasReferenceSKPModel(std::string &layerName) const
{
    return FirstLayerHolding(GetLayerList(), &QelLayer::HasSKPModel, layerName);
}
