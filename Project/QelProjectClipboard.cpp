// Copy, cut and paste within one project. The clipboard holds private
// copies that belong to no layer; a paste makes fresh copies of them around
// the paste point on the active layer and records them as one paste, so the
// same content can be pasted again and again.
#include "Project/QelProject.h"

#include "Application/QelNotice.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelAxesIndicator.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelViewDepthAxis.h"
#include "Graphics/QelViewManager.h"
#include "Graphics/QelViewRequests.h"
#include "Graphics/QelViewport.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelClipboard.h"
#include "Project/QelCopySteps.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProjectSettings.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelObjectProperties.h"

#include <QHash>

#include <memory>

namespace {

QelViewRequests *CanvasProjectClipboard()
{
    return QelViewRequests::Exist() ? QelViewRequests::Views() : nullptr;
}

void RenderProjectClipboard(bool refreshDrawn)
{
    if (QelViewRequests *canvas = CanvasProjectClipboard())
        canvas->Render(refreshDrawn, false, false);
}

QelObjectPropertiesMapper *HubProjectClipboard()
{
    return QelObjectPropertiesMapper::GetSharedInstance();
}

const QString kOutsideLimits = QStringLiteral("Object(s) cannot be placed outside Model View Axis Limits");

// Takes a fresh copy out of every layer (a group's members too) and hides it:
// clipboard copies take no part in the scene, the prediction or the views.
void MakeClipboardCopy(QelObject *copy)
{
    if (QelObjectAssembly *group = QelObjectAssembly::FromObject(copy)) {
        for (QelObject *member : group->GetIndependentObjects()) {
            if (!member)
                continue;
            if (QelLayer *layer = member->GetLayer())
                layer->RemoveObjectWithID(member->GetObjectGUID());
            member->SetIsHidden(true);
            member->SetInClipboard(true);
            member->SetVisible(false);
        }
    }
    if (QelLayer *layer = copy->GetLayer())
        layer->RemoveObjectWithID(copy->GetObjectGUID());
    copy->SetIsHidden(true);
    copy->SetInClipboard(true);
    copy->SetVisible(false);
}

// The view type of the first model view; the full move for none.
int FirstViewType(QelViewManager *views)
{
    if (!views)
        return -1;
    const QelViewport *view = views->GetViewportSettings(views->getIdOfView1());
    return view ? int(view->cameraViewType) : -1;
}

} // namespace

bool QelProject::IsCopiedItemsEmpty() const
{
    return !clipboard || clipboard->IsClipboardEmpty();
}

void QelProject::CopySelectedObjects()
{
    if (pickedIdList.isEmpty() || !layerManager || !clipboard)
        return;
    QList<QelObject *> copies;
    QList<long long> referencePoints;
    // A clipboard copy is no new system of the project: the builder's count
    // of it is taken back.
    const int systemCountBefore = systemObjectCount;
    for (const QString &id : QList<QString>(pickedIdList)) {
        for (QelLayer *layer : layerManager->GetLayerList()) {
            if (!layer || layer->IsLocked())
                continue;
            QelObject *object = layer->GetObjectWithId(id);
            if (!object)
                continue;
            if (QelObject *copy = GetObjectDuplicate(object, false, true, false)) {
                MakeClipboardCopy(copy);
                copies << copy;
                referencePoints << ReferencePointIdOf(object);
            }
            break;
        }
    }
    systemObjectCount = systemCountBefore;
    // A picked selection replaces what the clipboard held, even when every
    // picked object sits on a locked layer and nothing was copied.
    if (!clipboard->IsClipboardEmpty())
        DiscardClipboardObjects();
    if (copies.isEmpty())
        return;
    clipboard->AddObjects(copies, QEL_COPY_OPERATION, referencePoints);
    RenderProjectClipboard(false);
}

void QelProject::CutSelectedObjects()
{
    if (!layerManager || !clipboard)
        return;
    const QList<QelObject *> selected = GetSelectedObjects();
    QList<QelObject *> copies;
    QList<long long> referencePoints;
    const int systemCountBefore = systemObjectCount;
    for (QelObject *object : selected) {
        QelLayer *layer = object->GetLayer();
        if (!layer || layer->IsLocked())
            continue;
        if (QelObject *copy = GetObjectDuplicate(object, false, false, false)) {
            MakeClipboardCopy(copy);
            copies << copy;
            referencePoints << ReferencePointIdOf(object);
        }
    }
    systemObjectCount = systemCountBefore;
    // A cut that copies nothing deletes nothing, and the clipboard keeps what it held.
    if (copies.isEmpty())
        return;
    if (QelViewRequests *canvas = CanvasProjectClipboard())
        canvas->ClearViews(true, false);
    bool clearAll = false;
    QList<QString> ids;
    GetDeletedObjectInfo(clearAll, ids);
    // A deleted system's registrations go first: the deletion leaves them
    // to its caller, and no map may point at an object that is gone.
    for (QelObject *object : selected) {
        QelLayer *layer = object->GetLayer();
        auto *system = dynamic_cast<QelSystemObject *>(object);
        if (!system || object->GetPrimitiveType() != QEL_SYSTEM_OBJECT || !layer || layer->IsLocked())
            continue;
        ClearSystemObjectData(system->GetName(),
                              system->IsLoudspeaker() ? system->getSpeakerType() : QEL_SPEAKER_MICROPHONE,
                              system->getIsKOL());
    }
    bool predictionAffected = false;
    DeleteSelectedObjects(predictionAffected, true);
    if (clearAll) {
        if (QelViewRequests *canvas = CanvasProjectClipboard())
            canvas->ClearPressureMap(true);
        HubProjectClipboard()->ClearMeasurementViewTrace();
    } else if (!ids.isEmpty()) {
        if (QelViewRequests *canvas = CanvasProjectClipboard())
            canvas->ClearPressureMapForObject(ids);
    }
    if (!clipboard->IsClipboardEmpty())
        DiscardClipboardObjects();
    clipboard->AddObjects(copies, QEL_CUT_OPERATION, referencePoints);
    pickedIdList.clear();
    HubProjectClipboard()->HidePropertiesWidgetUI();
    RenderProjectClipboard(true);
}

void QelProject::DiscardClipboardObjects()
{
    if (!clipboard)
        return;
    const QList<QelObject *> held = clipboard->GetClipboardObjects();
    for (int i = held.size() - 1; i >= 0; --i)
        DiscardDuplicate(held[i]);
    clipboard->ClearClipboard();
}

void QelProject::GetDeletedObjectInfo(bool &clearAll, QList<QString> &ids)
{
    const QList<QelObject *> selected = GetSelectedObjects();
    for (QelObject *object : selected) {
        const QEL_OBJECT_TYPE kind = object->GetPrimitiveType();
        auto *system = dynamic_cast<QelSystemObject *>(object);
        QelObjectAssembly *group = QelObjectAssembly::FromObject(object);
        if ((kind == QEL_SYSTEM_OBJECT && system && system->IsLoudspeaker()) || (group && group->HasLoudSpeaker())) {
            clearAll = true;
            break;
        }
    }
    for (QelObject *object : selected) {
        const QEL_OBJECT_TYPE kind = object->GetPrimitiveType();
        if (kind != QEL_SYSTEM_OBJECT && kind != QEL_GROUPED_OBJECT && object->ContainsPrediction())
            ids << object->GetObjectGUID();
        if (QelObjectAssembly *group = QelObjectAssembly::FromObject(object)) {
            group->ClearIndependetObjectsID();
            if (group->ContainsPrediction()) {
                ids << group->GetIndependetObjectsID();
                ids << group->GetObjectGUID();
            }
        }
    }
}

bool QelProject::ValidatePasteOperation(const QList<QelObject *> &objects, const QVector3D &point, double cx,
                                        double cy, double cz)
{
    int failed = 0;
    int tested = 0;
    for (QelObject *object : objects) {
        QelPrimitiveProperties *properties = object ? object->GetPrimitiveProperties() : nullptr;
        if (!properties)
            continue;
        ++tested;
        QelPrimitiveProperties kept;
        kept.SetType(properties->GetType());
        kept.DeepCopy(properties);
        properties->setX(float(double(properties->getX()) - cx + double(point.x())));
        properties->setY(float(double(properties->getY()) - cy + double(point.y())));
        properties->setZ(float(double(properties->getZ()) - cz + double(point.z())));
        const QEL_OBJECT_TYPE kind = object->GetPrimitiveType();
        if (kind == QEL_MODIFIED_OBJECT || kind == QEL_FREE_DRAW)
            RenderProjectClipboard(false);
        if (!object->ArePropertiesValid())
            ++failed;
        properties->DeepCopy(&kept);
    }
    if (tested > 0 && failed == tested) {
        QelNotice::Show(QEL_MESSAGE_WARNING, kOutsideLimits, QString());
        return false;
    }
    if (failed > 0) {
        QelNotice::Show(
            QEL_MESSAGE_QUESTION,
            QStringLiteral("Some of the copied objects falls beyond the grid limits and will not be pasted.\nDo you want to continue?"),
            QString());
        if (QelNotice::Reply() != QelNotice::Yes)
            return false;
    }
    return true;
}

void QelProject::PasteSelectedObjects(const QVector3D &point)
{
    if (!clipboard || clipboard->IsClipboardEmpty() || !layerManager)
        return;
    QelLayer *active = layerManager->GetNonDXFActiveLayer();
    if (!active) {
        QelNotice::Show(QEL_MESSAGE_WARNING, QStringLiteral("Paste Operation cannot be completed. Layer is Invalid"),
                                   QString());
        return;
    }
    if (active->IsLocked()) {
        QelNotice::Show(QEL_MESSAGE_ERROR, QStringLiteral("This operation is not allowed as the layer is locked"),
                                   QString());
        return;
    }
    if (!active->GetLayerVisibility()) {
        QelNotice::Show(
            QEL_MESSAGE_QUESTION,
            QStringLiteral("You are trying to paste an object(s) in the hidden layer.\n Do you want to proceed?"),
            QString());
        if (QelNotice::Reply() != QelNotice::Yes)
            return;
    }
    if (!QelVenueLimiter::GetLimiterInstance()->IsValidPosition(point.x(), point.y(), point.z())) {
        QelNotice::Show(QEL_MESSAGE_WARNING, kOutsideLimits, QString());
        return;
    }

    QList<QelObject *> copies;
    // Each kept copy is counted once below, as it is placed: the builder's
    // count of a system copy is taken back here.
    const int systemCountBefore = systemObjectCount;
    // Which copies came from system objects or groups holding one: they are
    // drawn as systems are.
    // The reference point each copy's handle is to show, as its original's did.
    QHash<const QelObject *, long long> referencePointOf;
    const QList<QelObject *> heldObjects = clipboard->GetClipboardObjects();
    for (int index = 0; index < heldObjects.size(); ++index) {
        QelObject *held = heldObjects[index];
        if (!held)
            continue;
        if (QelPrimitiveProperties *properties = held->GetPrimitiveProperties()) {
            pasteReferenceX = properties->getX();
            pasteReferenceY = properties->getY();
            pasteReferenceZ = properties->getZ();
        }
        QelObject *copy = GetObjectDuplicate(held, false, false, true);
        if (!copy)
            continue;
        if (projectSettings) {
            const QelObjectAssembly *heldGroup = QelObjectAssembly::FromObject(held);
            const bool systemLike = held->GetPrimitiveType() == QEL_SYSTEM_OBJECT || (heldGroup && heldGroup->HasSystemObject());
            copy->SetRepresentation(systemLike ? projectSettings->objectRepresentation
                                               : projectSettings->geometryRepresentation);
        }
        copy->SetIsHidden(true);
        if (QelObjectAssembly *group = QelObjectAssembly::FromObject(copy)) {
            RenderProjectClipboard(false);
            if (!RegroupKeepsGroup(*this, group))
                continue;
        }
        copies << copy;
        referencePointOf.insert(copy, clipboard->GetReferencePointId(index));
    }
    systemObjectCount = systemCountBefore;
    HighLightActors(false);
    if (QelViewRequests *canvas = CanvasProjectClipboard())
        canvas->Refresh();

    double sum[3] = {0.0, 0.0, 0.0};
    int counted = 0;
    for (QelObject *copy : qAsConst(copies)) {
        if (const QelPrimitiveProperties *properties = copy->GetPrimitiveProperties()) {
            sum[0] += properties->getX();
            sum[1] += properties->getY();
            sum[2] += properties->getZ();
            ++counted;
        }
    }
    const double centre[3] = {counted ? sum[0] / counted : 0.0, counted ? sum[1] / counted : 0.0,
                              counted ? sum[2] / counted : 0.0};

    if (!ValidatePasteOperation(copies, point, centre[0], centre[1], centre[2])) {
        for (int i = copies.size() - 1; i >= 0; --i)
            DiscardDuplicate(copies[i]);
        return;
    }

    const int viewType = FirstViewType(viewManager);
    QelObjectOperands records;
    QList<QelSystemObject *> placedSystems;
    bool throughSurfaces = false;
    bool loudspeakers = false;
    for (QelObject *copy : qAsConst(copies)) {
        const QEL_OBJECT_TYPE kind = copy->GetPrimitiveType();
        const bool system = kind == QEL_SYSTEM_OBJECT;
        auto *systemCopy = system ? dynamic_cast<QelSystemObject *>(copy) : nullptr;
        QelLayer *from = copy->GetLayer();
        if (from != active)
            layerManager->MoveObjectBetweenLayers(copy, from, active);
        if (!system)
            copy->SetName(GetNameForObjectType(kind));
        if (int *counter = CounterForKind(kind))
            ++*counter;

        if (QelPrimitiveProperties *properties = copy->GetPrimitiveProperties()) {
            const double r[3] = {properties->getX() - centre[0], properties->getY() - centre[1],
                                 properties->getZ() - centre[2]};
            double x = r[0] + point.x(), y = r[1] + point.y(), z = r[2] + point.z();
            switch (QelViewDepthAxis(viewType)) {
            case 0:
                x = pasteReferenceX;
                break;
            case 1:
                y = pasteReferenceY;
                break;
            case 2:
                z = pasteReferenceZ;
                break;
            default:
                break;
            }
            properties->setX(float(x));
            properties->setY(float(y));
            properties->setZ(float(z));
        }
        if (!copy->ApplyPrimitiveProperties(true, false)) {
            // Outside what is allowed once placed: dropped, the others go on.
            if (int *counter = CounterForKind(kind))
                --*counter;
            DiscardDuplicate(copy);
            continue;
        }
        copy->SetIsHidden(false);
        if (kind == QEL_MODIFIED_OBJECT) {
            copy->UpdateMappers();
            copy->UpdateOCCShape();
        } else {
            copy->UpdateOCCShape();
            copy->UpdateMappers();
        }
        if (systemCopy && !systemCopy->IsLoudspeaker()) {
            if (const QelPrimitiveProperties *properties = copy->GetPrimitiveProperties())
                copy->SetCenterPosition(QVector3D(properties->getX(), properties->getY(), properties->getZ()));
            copy->UpdateMicWithProperties();
            systemCopy->UpdateMicModelFromSettings();
        } else if (systemCopy) {
            copy->UpdateSystemArrayWithProperties();
            systemCopy->UpdateLSModelFromSettings();
            loudspeakers = true;
            RequestColumnArrayProcessor(systemCopy);
        }
        RenderProjectClipboard(false);
        if (!system) {
            QelActor *actor = QelActor::SafeDownCast(copy->GetActor());
            if (actor && actor->GetAxisIndicator()) {
                // The copy's actor is new: the reference its original showed
                // came through the clipboard, and is set where the copy now is.
                const long long reference = referencePointOf.value(copy, -1);
                if (reference < 0)
                    actor->GetAxisIndicator()->ResetReferencePoint();
                else
                    actor->SetRefPointId(reference);
            }
        }
        // A pasted system is a system of the project like an inserted one.
        if (system || kind == QEL_GROUPED_SYSTEM_OBJECT)
            UpdateLoudSpekaerTable(copy, active);
        if (actionExecution)
            actionExecution->UpdateInHistory(copy, records, false);
        if (!system && kind != QEL_GROUPED_OBJECT) {
            copy->CalculateFaces();
            for (int face = 0; face < copy->GetNumberOfFaces(); ++face) {
                copy->SetReflectiveProperty(face, copy->GetReflectiveProperty(face));
                copy->SetAsThrough(face, copy->GetFaceThroughState(face), true, true);
                copy->SetFaceAsListeningSurface(face, copy->GetFacePredictionState(face),
                                                copy->GetLSOffsetForFace(face), true, true);
            }
        }
        if (!system) {
            if (copy->ContainsPrediction())
                HubProjectClipboard()->AddObjectToMeshList(copy);
            if (copy->ContainsThroughSurface())
                throughSurfaces = true;
        }
        if (systemCopy)
            placedSystems << systemCopy;
    }
    RenderProjectClipboard(true);
    for (QelSystemObject *system : qAsConst(placedSystems))
        UpdateSystemObjectLayerGUID(system);
    if (loudspeakers)
        UpdateSpeakerMarkers();
    if (throughSurfaces)
        UpdateCenterLinesOnPrimitiveThroughChanges();
    if (actionExecution && !records.isEmpty())
        actionExecution->AddToHistory(QEL_MODEL_SPACE_OPERATOR_UNDO_PASTE, records);
    else
        qDeleteAll(records);
}
