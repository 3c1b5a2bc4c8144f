#include "Layers/QelLayer.h"

#include "Application/QelLogWriter.h"
#include "Application/QelNotice.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectVisibility.h"
#include "Layers/QelLayerManager.h"
#include "Systems/QelSystemObject.h"

#include <QColor>
#include <QIcon>
#include <QTreeWidgetItem>
#include <QUuid>

#include <vtkActor.h>
#include <vtkProperty.h>

#include <cmath>

namespace {

void Log(QEL_LOG_LEVELS level, const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(level, text);
}

bool IsDrawing(const QelObject *object)
{
    const QEL_OBJECT_TYPE kind = object->GetPrimitiveType();
    return kind == QEL_DXF_MODEL || kind == QEL_SKP_MODEL;
}

const char *const lockedIcon = ":/Images/Lock.png";
const char *const unlockedIcon = ":/Images/unlock.png";
const char *const shownIcon = ":/Images/show.png";
const char *const hiddenIcon = ":/Images/hide.png";

void SetRowFlag(QTreeWidgetItem *row, int column, bool value, const char *onIcon, const char *offIcon)
{
    row->setIcon(column, QIcon(QString::fromLatin1(value ? onIcon : offIcon)));
    row->setData(column, Qt::UserRole, value);
}

} // namespace

namespace {

// The kinds of object that make a layer a drawing layer.
bool IsLayerDrawingKind(int kind)
{
    return kind == QEL_DXF_MODEL || kind == QEL_SKP_MODEL;
}

} // namespace

QelLayer::QelLayer(const std::string &layerName, const std::string &layerGuid)
    : name(layerName)
{
    guid = QString::fromStdString(layerGuid);
    if (guid.isEmpty())
        guid = QUuid::createUuid().toString();
}

QelLayer::~QelLayer()
{
    for (QelObject *object : qAsConst(objects))
        delete object;
    objects.clear();
    drawingObjects = 0;
    delete treeRow;
    treeRow = nullptr;
}

void QelLayer::SetLayerName(const std::string &newName)
{
    name = newName;
    if (treeRow)
        treeRow->setText(0, QString::fromStdString(name));
}

// ---------------------------------------------------------------- objects

void QelLayer::InsertObject(QelObject *object)
{
    if (!object)
        return;
    try {
        const QString id = object->GetObjectGUID();
        if (objects.contains(id))
            return;
        objects.insert(id, object);
        if (IsLayerDrawingKind(object->GetPrimitiveType()))
            ++drawingObjects;
        if (layerManager)
            layerManager->AddObjectToInsertionList(object);
    } catch (...) {
        Log(QEL_LOG_ERROR, QStringLiteral("Exception occured in QelLayer::InsertObject"));
    }
}

void QelLayer::EraseObjectEntry(ObjectMap::iterator it)
{
    const bool objectCursorHere = objectCursor.StandsOn(it);
    const bool centreLineCursorHere = centreLineCursor.StandsOn(it);
    if (it.value() && IsLayerDrawingKind(it.value()->GetPrimitiveType()))
        --drawingObjects;
    ObjectMap::iterator next = objects.erase(it);
    if (objectCursorHere)
        objectCursor.OnErase(next);
    if (centreLineCursorHere)
        centreLineCursor.OnErase(next);
}

bool QelLayer::DeleteObjectWithID(const QString &id)
{
    auto it = objects.find(id);
    if (it == objects.end())
        return false;
    QelObject *object = it.value();
    if (layerManager)
        layerManager->RemoveObjectFromInsertionList(object);
    EraseObjectEntry(it);
    delete object;
    return true;
}

bool QelLayer::RemoveObjectWithID(const QString &id)
{
    auto it = objects.find(id);
    if (it == objects.end())
        return false;
    if (layerManager)
        layerManager->RemoveObjectFromInsertionList(it.value());
    EraseObjectEntry(it);
    return true;
}

QelObject *QelLayer::GetObjectWithId(const QString &id) const
{
    return objects.value(id, nullptr);
}

std::vector<QString> QelLayer::GetObjectIDList() const
{
    std::vector<QString> ids;
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        if (it.value())
            ids.push_back(it.key());
    }
    return ids;
}

std::vector<QelObject *> QelLayer::GetObjectList() const
{
    std::vector<QelObject *> list;
    list.reserve(static_cast<size_t>(objects.size()));
    for (QelObject *object : objects)
        list.push_back(object);
    return list;
}

std::vector<QString> QelLayer::GetInsertionObjectIDList() const
{
    Log(QEL_LOG_DEBUG, QStringLiteral("Begin -> QelLayer::GetInsertionObjectIDList"));
    std::vector<QString> ids;
    if (layerManager) {
        const QList<QelObject *> inserted = layerManager->GetInsertionList();
        for (QelObject *object : inserted) {
            QelLayer *owner = object ? object->GetLayer() : nullptr;
            if (owner && owner->GetLayerName() == name)
                ids.push_back(object->GetObjectGUID());
        }
    }
    Log(QEL_LOG_DEBUG, QStringLiteral("End -> QelLayer::GetInsertionObjectIDList"));
    return ids;
}

QelObject *QelLayer::LastObjectOfKind(int kind) const
{
    // Every insertion asks whether the layer holds a drawing: without one the
    // answer needs no walk over the layer's objects.
    if (IsLayerDrawingKind(kind) && drawingObjects <= 0)
        return nullptr;
    QelObject *found = nullptr;
    for (QelObject *object : objects) {
        if (object && object->GetPrimitiveType() == kind)
            found = object;
    }
    return found;
}

bool QelLayer::HasDXFModel() const
{
    return LastObjectOfKind(QEL_DXF_MODEL) != nullptr;
}

bool QelLayer::HasSKPModel() const
{
    return LastObjectOfKind(QEL_SKP_MODEL) != nullptr;
}

QelObject *QelLayer::GetDXFObject() const
{
    return LastObjectOfKind(QEL_DXF_MODEL);
}

QelObject *QelLayer::GetSKPObject() const
{
    return LastObjectOfKind(QEL_SKP_MODEL);
}

void QelLayer::GetObjectDetailsFromLayer(bool &hasLoudspeaker, QStringList &ids) const
{
    if (objects.isEmpty() || HasDXFModel() || HasSKPModel()) {
        hasLoudspeaker = false;
        return;
    }
    for (QelObject *object : objects) {
        if (object && object->GetPrimitiveType() == QEL_SYSTEM_OBJECT && object->IsLoudspeakerObject()) {
            hasLoudspeaker = true;
            break;
        }
    }
    for (QelObject *object : objects) {
        if (!object)
            continue;
        const QEL_OBJECT_TYPE kind = object->GetPrimitiveType();
        if (kind != QEL_SYSTEM_OBJECT && kind != QEL_GROUPED_OBJECT && object->ContainsPrediction())
            ids.append(object->GetObjectGUID());
    }
}

void QelLayer::CalculateAABB(double *bounds) const
{
    for (QelObject *object : objects) {
        if (object)
            object->CalculateBoundingBox(bounds);
    }
}

void QelLayer::ValidateNamePosition(double *position)
{
    if (layerManager)
        layerManager->UpdateWithValidPosition(position);
}

// ---------------------------------------------------------------- stored walks

QelObject *QelLayer::GetFirstObject()
{
    return ObjectAt(objectCursor.Start());
}

QelObject *QelLayer::GetNextObject()
{
    return ObjectAt(objectCursor.Step());
}

QelObject *QelLayer::GetFirstObjectForCenterLineUpdate()
{
    return ObjectAt(centreLineCursor.Start());
}

QelObject *QelLayer::GetNextObjectForCenterLineUpdate()
{
    return ObjectAt(centreLineCursor.Step());
}

// ---------------------------------------------------------------- lock and visibility

void QelLayer::MarkLock(QTreeWidgetItem *row, bool isLocked)
{
    SetRowFlag(row, 1, isLocked, lockedIcon, unlockedIcon);
}

void QelLayer::MarkVisibility(QTreeWidgetItem *row, bool isVisible)
{
    SetRowFlag(row, 2, isVisible, shownIcon, hiddenIcon);
}

void QelLayer::ShowLockOnRow(bool isLocked)
{
    if (treeRow)
        MarkLock(treeRow, isLocked);
}

void QelLayer::ShowVisibilityOnRow(bool isVisible)
{
    if (treeRow)
        MarkVisibility(treeRow, isVisible);
}

QTreeWidgetItem *QelLayer::FindSublayerRow(const std::string &sublayer) const
{
    if (!treeRow)
        return nullptr;
    const QString wanted = QString::fromStdString(sublayer);
    for (int i = 0; i < treeRow->childCount(); ++i) {
        QTreeWidgetItem *child = treeRow->child(i);
        if (child->text(0).trimmed() == wanted)
            return child;
    }
    return nullptr;
}

void QelLayer::ShowFlagsOnRow()
{
    ShowLockOnRow(locked);
    ShowVisibilityOnRow(visible);
}

void QelLayer::SetLockLayer(bool isLocked)
{
    locked = isLocked;
    ShowLockOnRow(locked);
}

void QelLayer::Lock(bool isLocked)
{
    for (QelObject *object : qAsConst(objects)) {
        if (object)
            object->Lock(isLocked);
    }
}

bool QelLayer::ToggleLock(const bool &dxf, const bool &skp, const std::string &sublayer)
{
    Q_UNUSED(sublayer);
    Log(QEL_LOG_DEBUG, QStringLiteral("Toggle lock in layer tab...Method QelLayer::ToggleLock Start"));
    if (dxf || skp) {
        // Sublayers are not locked through the layer; their rows need the tree.
        if (!treeRow)
            Log(QEL_LOG_ERROR, QStringLiteral("Inappropriate handle for visibility widget"));
        return false;
    }
    // The layer's flag is its state; the row only mirrors it, so a layer
    // without a row toggles the same way.
    locked = !locked;
    ShowLockOnRow(locked);
    try {
        for (QelObject *object : qAsConst(objects)) {
            if (object)
                object->Lock(locked);
        }
    } catch (...) {
        Log(QEL_LOG_ERROR, QStringLiteral("Exception occured in QelLayer::ToggleLock"));
        return true;
    }
    Log(QEL_LOG_DEBUG, QStringLiteral("Method QelLayer::ToggleLock End"));
    return true;
}

void QelLayer::SetLayerVisibility(const bool &isVisible, const bool &dxf, const bool &skp,
                                  const std::string &sublayer)
{
    visible = isVisible;
    const bool onSublayer = dxf || skp;
    try {
        if (onSublayer) {
            ShowSublayerOnDrawings(sublayer, isVisible);
        } else {
            for (QelObject *object : qAsConst(objects)) {
                if (object)
                    object->SetVisible(isVisible);
            }
        }
        ShowVisibilityOnRow(isVisible);
    } catch (...) {
        Log(QEL_LOG_ERROR, QStringLiteral("Exception occured in QelLayer::SetLayerVisibility"));
    }
}

bool QelLayer::ToggleSublayerVisibility(QTreeWidgetItem *child, bool &stop)
{
    if (!child)
        return false;
    if (child->data(1, Qt::UserRole).toBool()) {
        QelNotice::Show(QEL_MESSAGE_WARNING, QStringLiteral("Layer is locked"), QString());
        stop = true;
        return false;
    }
    const bool shown = !child->data(2, Qt::UserRole).toBool();
    MarkVisibility(child, shown);
    return shown;
}

bool QelLayer::ToggleVisibility(bool &throughSurface, const bool &dxf, const bool &skp, const std::string &sublayer)
{
    Log(QEL_LOG_DEBUG, QStringLiteral("Toggle the layer visibility...Method QelLayer::ToggleVisibility Start"));
    const bool onSublayer = dxf || skp;
    if (onSublayer && !treeRow) {
        // Sublayer states live in the child rows.
        Log(QEL_LOG_ERROR, QStringLiteral("Inappropriate handle for visibility widget"));
        return false;
    }
    if (!onSublayer) {
        visible = !visible;
        ShowVisibilityOnRow(visible);
    }
    try {
        if (onSublayer) {
            // One row serves every drawing of the layer: it flips once, only when
            // the layer holds a drawing, and each drawing is told the same new state.
            if (!HasDXFModel() && !HasSKPModel())
                return false;
            // Without its row the drawings are still told (to hide), but no
            // state flipped that a second toggle would flip back.
            QTreeWidgetItem *row = FindSublayerRow(sublayer);
            bool stop = false;
            const bool shown = ToggleSublayerVisibility(row, stop);
            if (stop)
                return false;
            ShowSublayerOnDrawings(sublayer, shown);
            Log(QEL_LOG_DEBUG, QStringLiteral("Method QelLayer::ToggleVisibility End"));
            return row != nullptr;
        }
        for (QelObject *object : qAsConst(objects)) {
            if (!object)
                continue;
            if (!IsDrawing(object)) {
                vtkActor *actor = object->GetActor();
                if (!actor)
                    continue;
                // An object outside the venue limits keeps its state; the
                // others still follow the layer, so the flag and the objects agree.
                if (!QelVenueLimiter::GetLimiterInstance()->IsValidBounds(actor->GetBounds())) {
                    Log(QEL_LOG_GENERAL, QStringLiteral("Object outside the venue limits left as it is by the layer "
                                                        "visibility toggle: ")
                                             + object->GetName());
                    continue;
                }
                if (!throughSurface && object->ContainsThroughSurface())
                    throughSurface = true;
            }
            SetVisibleWithMarkers(*object, visible);
            auto *system = dynamic_cast<QelSystemObject *>(object);
            if (system && system->getSpeakerType() == QEL_SPEAKER_SINGLE && system->getIsKOL())
                system->ToggleBeamLines(visible);
        }
    } catch (...) {
        Log(QEL_LOG_ERROR, QStringLiteral("Exception occured in QelLayer::ToggleVisibility"));
        return true;
    }
    Log(QEL_LOG_DEBUG, QStringLiteral("Method QelLayer::ToggleVisibility End"));
    return true;
}

void QelLayer::RestoreSublayerVisibility(const std::string &sublayer, bool shown)
{
    if (QTreeWidgetItem *child = FindSublayerRow(sublayer))
        MarkVisibility(child, shown);
    ShowSublayerOnDrawings(sublayer, shown);
}

void QelLayer::ShowSublayerOnDrawings(const std::string &sublayer, bool shown)
{
    for (QelObject *object : qAsConst(objects)) {
        if (!object)
            continue;
        if (object->GetPrimitiveType() == QEL_DXF_MODEL)
            object->ToggleDXFLayer(shown, visible, sublayer, false);
        else if (object->GetPrimitiveType() == QEL_SKP_MODEL)
            object->ToggleSKPLayer(shown, visible, sublayer, false);
    }
}

void QelLayer::SetObjectVisibility()
{
    for (QelObject *object : qAsConst(objects)) {
        if (object && object->IsVisible())
            object->SetVisible(visible);
    }
}

// ---------------------------------------------------------------- colour

void QelLayer::SetLayerColor(double red, double green, double blue, double alpha)
{
    colour[0] = red;
    colour[1] = green;
    colour[2] = blue;
    colour[3] = alpha;
    if (treeRow && !HasDXFModel() && !HasSKPModel())
        treeRow->setData(3, Qt::BackgroundRole, EightBitColour(colour));
}

QColor QelLayer::EightBitColour(const double *rgba)
{
    const auto grid = [rgba](int i) { return static_cast<int>(ColourFraction(rgba[i]) * 255); };
    return QColor(grid(0), grid(1), grid(2), grid(3));
}

double QelLayer::ColourFraction(double value)
{
    return std::isnan(value) ? 0.0 : std::fmin(1.0, std::fmax(0.0, value));
}

void QelLayer::SetLayerInactiveColor(double red, double green, double blue, double alpha)
{
    inactiveColour[0] = red;
    inactiveColour[1] = green;
    inactiveColour[2] = blue;
    inactiveColour[3] = alpha;
}

void QelLayer::SetColourIndex(int index)
{
    colourIndex = index;
    double rgb[3];
    GetPaletteColour(index, rgb);
    SetLayerColor(rgb[0], rgb[1], rgb[2], 1.0);
}

void QelLayer::SetLayerColorToObjects()
{
    if (HasSKPModel())
        return;
    for (QelObject *object : qAsConst(objects)) {
        if (!object)
            continue;
        for (vtkActor *actor : object->GetViewPort1ActorList()) {
            if (!actor)
                continue;
            // The line actors keep their own colours (centre lines follow
            // the project's centre-line setting).
            QelActor *renderActor = QelActor::SafeDownCast(actor);
            if (renderActor && renderActor->IsLineActor())
                continue;
            actor->GetProperty()->SetColor(colour[0], colour[1], colour[2]);
        }
    }
}

void QelLayer::SetDefaultColorToObjects()
{
    if (HasSKPModel())
        return;
    for (QelObject *object : qAsConst(objects)) {
        if (!object)
            continue;
        for (vtkActor *actor : object->GetViewPort1ActorList()) {
            QelActor *renderActor = QelActor::SafeDownCast(actor);
            if (!renderActor)
                continue;
            if (renderActor->GetPicked() == 1)
                renderActor->GetProperty()->SetColor(colour[0], colour[1], colour[2]);
            else
                renderActor->GetProperty()->SetColor(1.0, 1.0, 1.0);
        }
    }
}

void QelLayer::GetPaletteColour(int index, double *rgb)
{
    static const double basic[10][3] = {
        {0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {1.0, 1.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 1.0, 1.0},
        {0.0, 0.0, 1.0}, {1.0, 0.0, 1.0}, {1.0, 1.0, 1.0}, {0.5, 0.5, 0.5}, {0.75, 0.75, 0.75}};
    static const double greys[6] = {0.33, 0.464, 0.598, 0.732, 0.866, 1.0};
    if (index == 256 || index < 0 || index > 256) {
        rgb[0] = 0.7617;
        rgb[1] = 0.6875;
        rgb[2] = 0.5664;
        return;
    }
    if (index < 10) {
        for (int i = 0; i < 3; ++i)
            rgb[i] = basic[index][i];
        return;
    }
    if (index >= 250) {
        rgb[0] = rgb[1] = rgb[2] = greys[index - 250];
        return;
    }
    // Drawing colour indices 10 to 249: 24 hues in 15-degree steps, each in
    // five shades, full and half saturated.
    static const double values[5] = {1.0, 0.8, 0.6, 0.5, 0.3};
    const int hue = ((index / 10) - 1) * 15;
    const int shade = index % 10;
    const double value = values[shade / 2];
    const double saturation = (shade % 2) ? 0.5 : 1.0;
    const QColor c = QColor::fromHsvF(hue / 360.0, saturation, value);
    rgb[0] = c.redF();
    rgb[1] = c.greenF();
    rgb[2] = c.blueF();
}
