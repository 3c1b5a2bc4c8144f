// Scene objects for the layer tests: a rendered cuboid (real actors, no
// window), a bare object of any kind whose actors, name, mesh path and
// drawing-sublayer calls a test controls, and a drawing with a layer list.
#pragma once

#include "Graphics/QelActor.h"
#include "Graphics/QelCuboid.h"
#include "Import/QelDXFLayerAttributes.h"
#include "Import/QelSKPLayerAttributes.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "tests/Graphics/CubeActor.h"

#include <QString>
#include <QVector3D>

#include <algorithm>
#include <string>
#include <vector>

// Locks the layer (lock) or hides it; called again, frees it. False when
// the layer refused.
inline bool ToggleLockOrVisibility(QelLayer *layer, bool lock)
{
    bool throughSurface = false;
    return lock ? layer->ToggleLock(false, false, std::string())
                : layer->ToggleVisibility(throughSurface, false, false, std::string());
}

// A cuboid drawn into its actor lists (no interactor) with a name.
class TestCuboid : public QelCuboid
{
public:
    explicit TestCuboid(const QVector3D &centre = QVector3D(0, 0, 0), const QString &objectName = QString())
    {
        SetCenterPosition(centre);
        SetConversionFactor(1.0);
        Initialize();
        Update({nullptr, nullptr, nullptr, nullptr}, false);
        if (!objectName.isEmpty())
            SetName(objectName);
    }
    void SetMeshPathForTest(const QString &path) { meshPath = path; }
};

// One sublayer call a drawing received.
struct SublayerCall {
    bool value;
    bool layerVisible;
    std::string sublayer;
    bool lock;
};

class TestObject : public QelObject
{
public:
    explicit TestObject(QEL_OBJECT_TYPE kind = QEL_UNSPECIFIED_OBJECT, const QString &objectName = QString())
    {
        objectType = kind;
        if (!objectName.isEmpty())
            SetName(objectName);
    }
    vtkDataSet *GetData(const bool &) override { return nullptr; }
    bool Initialize() override { return true; }
    void Update(std::vector<vtkRenderWindowInteractor *>, bool) override {}
    vtkActor *GetActor() override { return viewPort1Actors.empty() ? nullptr : viewPort1Actors.front(); }
    void ToggleDXFLayer(const bool &value, const bool &layerVisible, const std::string &sublayer,
                        const bool &lock) override
    {
        calls.push_back({value, layerVisible, sublayer, lock});
    }
    void ToggleSKPLayer(const bool &value, const bool &layerVisible, const std::string &sublayer,
                        const bool &lock) override
    {
        calls.push_back({value, layerVisible, sublayer, lock});
    }
    // A view-1 actor: a cube of the given size at x; named actors are line actors.
    QelActor *AddCubeActor(double size, double x, const QString &actorName = QString())
    {
        QelActor *actor = CubeActor(this, size, x);
        if (!actorName.isEmpty())
            actor->SetName(actorName);
        viewPort1Actors.push_back(actor);
        return actor;
    }
    // A view-1 actor that is a plain VTK actor, not a render actor.
    vtkActor *AddPlainActor()
    {
        vtkActor *actor = vtkActor::New();
        viewPort1Actors.push_back(actor);
        return actor;
    }
    std::vector<SublayerCall> calls;
};

// A drawing of kind 0 (DXF) or 24 (SketchUp) with its own layer list. The
// sublayer toggles write the list as the real drawings do (the value becomes
// the named layer's visible or locked flag; "ALL" addresses every layer) and
// are recorded as well.
class TestDrawing : public TestObject
{
public:
    explicit TestDrawing(QEL_OBJECT_TYPE kind = QEL_DXF_MODEL)
        : TestObject(kind)
    {
    }
    // Layers named by the given names, shown and unlocked unless listed.
    void AddLayers(const std::vector<std::string> &names, const std::vector<std::string> &hidden = {},
                   const std::vector<std::string> &locked = {})
    {
        for (const std::string &name : names) {
            const bool visible = std::find(hidden.begin(), hidden.end(), name) == hidden.end();
            const bool isLocked = std::find(locked.begin(), locked.end(), name) != locked.end();
            dxfLayers[name] = {visible, isLocked, 7};
            skpLayers[name] = {visible, isLocked, 200, 180, 160};
        }
    }
    void ToggleDXFLayer(const bool &value, const bool &layerVisible, const std::string &sublayer,
                        const bool &lock) override
    {
        TestObject::ToggleDXFLayer(value, layerVisible, sublayer, lock);
        Apply(dxfLayers, value, sublayer, lock);
    }
    void ToggleSKPLayer(const bool &value, const bool &layerVisible, const std::string &sublayer,
                        const bool &lock) override
    {
        TestObject::ToggleSKPLayer(value, layerVisible, sublayer, lock);
        Apply(skpLayers, value, sublayer, lock);
    }
    QelDXFLayerList dxfLayers;
    QelSKPLayerList skpLayers;

private:
    template <class List>
    static void Apply(List &list, bool value, const std::string &sublayer, bool lock)
    {
        for (auto &entry : list) {
            if (sublayer != "ALL" && entry.first != sublayer)
                continue;
            (lock ? entry.second.locked : entry.second.visible) = value;
        }
    }
};

// A new ordinary layer of the manager, renamed when a name is given.
inline QelLayer *NewNamedLayer(QelLayerManager *manager, const std::string &name = std::string())
{
    QelReturnValue result = QEL_LAYER_CREATION_FAILED;
    QelLayer *layer = manager->CreateNewLayer(result, false, false, std::string(), std::string(), false);
    if (layer && !name.empty())
        manager->ChangeLayerName(layer, name);
    return layer;
}

// The drawing imported onto a new drawing layer of its kind.
inline QelLayer *PlaceTestDrawing(QelLayerManager *manager, TestDrawing *drawing)
{
    if (drawing->GetPrimitiveType() == QEL_SKP_MODEL)
        return manager->PlaceDrawingOnNewLayer(drawing, &drawing->skpLayers, false, QString(), QString());
    return manager->PlaceDrawingOnNewLayer(drawing, &drawing->dxfLayers, false, QString(), QString());
}
