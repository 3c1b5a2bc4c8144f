// Test helper for the copying commands (Duplicate, copy, cut, paste): the
// frame of a test case (a fresh project bound to the canvas manager, so that
// every render step runs, with the layer "Open" current and a second layer),
// objects inserted as the insert pages insert them and the selection set as
// the user picks.
#pragma once

#include "tests/Layers/LayerTestObjects.h"
#include "tests/Project/InsertionFixture.h"
#include "tests/Project/SystemBuilds.h"

#include "MainWindow/QelCanvasManager.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// Base of a test class (after QObject): Load from initTestCase, Start from
// init, Finish from cleanup, ReleaseChainRegistry from cleanupTestCase.
class CopyCommandCase
{
protected:
    std::unique_ptr<InsertionFixture> f;
    SystemModels models;

    bool Load() { return models.Load(); }
    void Start(const std::string &secondLayer)
    {
        f.reset(new InsertionFixture);
        NewNamedLayer(P()->layerManager, "Open");
        NewNamedLayer(P()->layerManager, secondLayer);
        P()->layerManager->SetCurrentLayer(Open());
        QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(P());
    }
    void Finish()
    {
        QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(nullptr);
        f.reset();
    }

    QelProject *P() const { return f->project; }
    QelLayer *Open() const { return P()->layerManager->GetLayerWithName("Open"); }

    // A venue primitive inserted on the layer at (x, y, z); null when refused.
    QelObject *AddVenue(QEL_OBJECT_TYPE kind, double x, double y, double z, const std::string &layer = "Open")
    {
        QelLayer *target = P()->layerManager->GetLayerWithName(layer);
        const std::vector<QelObject *> before = target->GetObjectList();
        if (!P()->AddPrimitive(x, y, z, kind, layer))
            return nullptr;
        for (QelObject *o : target->GetObjectList())
            if (std::find(before.begin(), before.end(), o) == before.end())
                return o;
        return nullptr;
    }
    // The selection becomes exactly these objects, in this order.
    void Pick(const QList<QelObject *> &objects)
    {
        P()->setPickedIdList({});
        for (QelObject *o : objects)
            P()->AddToPickedList(o->GetObjectGUID(), false);
    }
    // The first group of the kind on the layer, or null.
    static QelObject *GroupOn(QelLayer *layer)
    {
        for (QelObject *o : layer->GetObjectList())
            if (o->GetPrimitiveType() == QEL_GROUPED_OBJECT)
                return o;
        return nullptr;
    }
};
