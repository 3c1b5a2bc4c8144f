// Test helper: venue objects inserted through the project and given the
// actors a view would give them (no view is open in these tests), the
// objects a command added to a layer, and views that draw what a command
// puts on a layer when it asks for a render.
#pragma once

#include "Graphics/QelObject.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "Project/QelProject.h"

#include <QList>

class vtkRenderWindowInteractor;

#include <algorithm>
#include <string>
#include <vector>

inline QelObject *Drawn(QelObject *o)
{
    o->Update({nullptr, nullptr, nullptr, nullptr}, false);
    o->ApplyPrimitiveProperties(true, false);
    return o;
}

// The objects of the layer that are not in before, in the layer's order.
inline QList<QelObject *> AddedSince(const QelLayer *layer, const std::vector<QelObject *> &before)
{
    QList<QelObject *> out;
    for (QelObject *o : layer->GetObjectList())
        if (std::find(before.begin(), before.end(), o) == before.end())
            out << o;
    return out;
}

// A venue object of the kind at (x, y, z) on the named layer, drawn; null
// when the project refuses it.
inline QelObject *AddDrawn(QelProject *project, QEL_OBJECT_TYPE kind, double x, double y, double z,
                           const std::string &layerName)
{
    QelLayer *layer = project->layerManager->GetLayerWithName(layerName);
    const std::vector<QelObject *> before = layer->GetObjectList();
    if (!project->AddPrimitive(x, y, z, kind, layerName))
        return nullptr;
    const QList<QelObject *> added = AddedSince(layer, before);
    return added.isEmpty() ? nullptr : Drawn(added.first());
}

// While it lives, every render the project asks for draws the venue objects
// new on a layer that no view has drawn yet, as the model views draw them: a
// command then meets the actors it would meet with the views open (systems
// build their own).
class ViewsDrawNewObjects
{
public:
    // With an interactor the first view gives each drawn object its handle.
    explicit ViewsDrawNewObjects(QelProject *project, vtkRenderWindowInteractor *interactor = nullptr)
    {
        // The commands render only through a canvas manager that exists.
        QelCanvasManager::GetCanvasManager(nullptr);
        QelLayerManager *manager = project->layerManager;
        QelCanvasManager::SetCallRecorder([manager, interactor](const QString &request, const QVariantList &) {
            if (request != QLatin1String("Render"))
                return;
            for (QelObject *object : manager->GetInsertionList())
                if (object && !object->IsRendered() && object->GetPrimitiveType() != QEL_SYSTEM_OBJECT)
                    object->Update({interactor, nullptr, nullptr, nullptr}, false);
        });
    }
    ~ViewsDrawNewObjects() { QelCanvasManager::SetCallRecorder(QelCanvasManager::CallRecorder()); }
    ViewsDrawNewObjects(const ViewsDrawNewObjects &) = delete;
    ViewsDrawNewObjects &operator=(const ViewsDrawNewObjects &) = delete;
};
