// The layer manager's questions and moves that span all layers.
#include "Layers/QelLayerManager.h"

#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Layers/QelLayer.h"
#include "Systems/QelSystemObject.h"

#include <algorithm>
#include <cfloat>

void QelLayerManager::AddObjectToLayer(QelLayer *layer, QelObject *object)
{
    if (layer)
        layer->InsertObject(object);
}

void QelLayerManager::MoveObjectBetweenLayers(QelObject *object, QelLayer *source, QelLayer *target)
{
    if (!object || !source)
        return;
    if (source->RemoveObjectWithID(object->GetObjectGUID()) && target) {
        // The system's record names its layer too (the project file keeps it there).
        if (auto *system = dynamic_cast<QelSystemObject *>(object))
            system->SetRecordLayerGUID(target->GetGUID());
        target->InsertObject(object);
        object->SetLayer(target);
        target->SetLayerColorToObjects();
        target->SetObjectVisibility();
    }
    if (!target)
        return;
    // A group takes its members along, in its order; nested groups take theirs.
    QelObjectAssembly *group = QelObjectAssembly::FromObject(object);
    if (!group)
        return;
    for (QelObject *member : group->GetIndependentObjects()) {
        if (!member)
            continue;
        if (auto *system = dynamic_cast<QelSystemObject *>(member))
            system->SetRecordLayerGUID(target->GetGUID());
        MoveObjectBetweenLayers(member, source, target);
    }
}

QelObject *QelLayerManager::GetObjectWithId(const QString &id, QelLayer **holder) const
{
    for (const auto &entry : layersByOrder) {
        QelLayer *layer = entry.second;
        if (QelObject *object = layer ? layer->GetObjectWithId(id) : nullptr) {
            if (holder)
                *holder = layer;
            return object;
        }
    }
    return nullptr;
}

void QelLayerManager::ForEachObject(const std::function<void(QelLayer *, QelObject *)> &visit) const
{
    for (QelLayer *layer : GetLayerList()) {
        if (!layer)
            continue;
        for (QelObject *object : layer->GetObjectList()) {
            if (object)
                visit(layer, object);
        }
    }
}

bool QelLayerManager::NameExists(const QString &name) const
{
    // Cursor-free, so that it may run inside any other walk of the layers.
    for (const auto &entry : layersByName) {
        for (QelObject *object : entry.second->GetObjectList()) {
            if (object && object->GetName() == name)
                return true;
        }
    }
    return false;
}

void QelLayerManager::CalculateOveralAABB(double *bounds) const
{
    if (steadyBoundsHolds == 0) {
        for (const auto &entry : layersByOrder)
            entry.second->CalculateAABB(bounds);
        return;
    }
    // Widening by the kept bounds is widening by every object's: a minimum
    // and maximum taken in another order are the same.
    if (!steadyBoundsKnown) {
        steadyBounds = {DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX};
        for (const auto &entry : layersByOrder)
            entry.second->CalculateAABB(steadyBounds.data());
        steadyBoundsKnown = true;
    }
    for (int i = 0; i < 3; ++i) {
        bounds[2 * i] = std::min(bounds[2 * i], steadyBounds[2 * i]);
        bounds[2 * i + 1] = std::max(bounds[2 * i + 1], steadyBounds[2 * i + 1]);
    }
}

QelLayerManager::SteadyBounds::SteadyBounds(const QelLayerManager *manager) : manager(manager)
{
    if (manager)
        ++manager->steadyBoundsHolds;
}

QelLayerManager::SteadyBounds::~SteadyBounds()
{
    if (manager && --manager->steadyBoundsHolds == 0)
        manager->steadyBoundsKnown = false;
}
