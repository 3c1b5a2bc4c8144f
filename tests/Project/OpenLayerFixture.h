// Test helper: a project set up as InsertionFixture sets one up, with a
// layer "Open" made current (and any further layers named), the venue
// objects drawn on its layers, the picked objects, the objects a command
// added to "Open", and the column-array processors a command asked for.
#pragma once

#include "tests/Layers/LayerTestObjects.h"
#include "tests/Project/DrawnObjects.h"
#include "tests/Project/InsertionFixture.h"

#include "Project/QelObjectPropertiesMapper.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <string>
#include <vector>

struct OpenLayerFixture : InsertionFixture
{
    explicit OpenLayerFixture(std::initializer_list<std::string> others = {})
    {
        NewNamedLayer(project->layerManager, "Open");
        for (const std::string &name : others)
            NewNamedLayer(project->layerManager, name);
        project->layerManager->SetCurrentLayer(Open());
    }

    QelLayer *Layer(const std::string &name) const { return project->layerManager->GetLayerWithName(name); }
    QelLayer *Open() const { return Layer("Open"); }

    // A venue object of the kind at (x, y, z) on the layer, drawn; null when
    // the project refuses it.
    QelObject *Add(QEL_OBJECT_TYPE kind, double x, double y, double z, const std::string &layer = "Open")
    {
        return AddDrawn(project, kind, x, y, z, layer);
    }

    // The objects of "Open" that are not in before.
    QList<QelObject *> AddedToOpen(const std::vector<QelObject *> &before) const { return AddedSince(Open(), before); }

    void Pick(const QList<QelObject *> &objects)
    {
        QList<QString> ids;
        for (QelObject *o : objects)
            ids << o->GetObjectGUID();
        project->setPickedIdList(ids);
    }
};

// While it lives, the column-array processors asked for, in order, as
// "model|name".
class ProcessorRequests
{
public:
    ProcessorRequests()
        : heard(QObject::connect(QelObjectPropertiesMapper::GetSharedInstance(),
                                 &QelObjectPropertiesMapper::insertKOLProcessor,
                                 [this](QString model, QString name) { asked << model + QLatin1Char('|') + name; }))
    {
    }
    ~ProcessorRequests() { QObject::disconnect(heard); }
    ProcessorRequests(const ProcessorRequests &) = delete;
    ProcessorRequests &operator=(const ProcessorRequests &) = delete;

    QStringList asked;

private:
    QMetaObject::Connection heard;
};
