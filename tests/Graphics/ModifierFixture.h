// Test helper for the modelling commands: an active project with the layer
// "Open", objects inserted as the primitives panel inserts them, the
// selection set as a user would set it, and what a command left behind
// (world bounds, the modifier actions recorded, what changed).
#pragma once

#include "tests/Graphics/SpeakerTestObject.h"
#include "tests/Layers/LayerTestObjects.h"
#include "tests/Project/InsertionFixture.h"

#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelModifier.h"
#include "Graphics/QelObject.h"
#include "MainWindow/QelCanvasManager.h"
#include "Undo/QelAction.h"
#include "Undo/QelObjectProperties.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vtkDataSet.h>
#include <vtkNew.h>
#include <vtkPointSet.h>
#include <vtkTransform.h>
#include <vtkTransformFilter.h>
#include <vtkSmartPointer.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

struct ModifierFixture
{
    std::unique_ptr<InsertionFixture> f{new InsertionFixture};
    QelLayer *open = NewNamedLayer(f->project->layerManager, "Open");

    QelProject *P() const { return f->project; }

    // An object of kind at (x, y, z) on the named layer; with dimensions
    // (depth, width, height, radius, width2, as the panels give them) and
    // rotations (degrees) in place of the defaults.
    QelObject *Insert(QEL_OBJECT_TYPE kind, double x, double y, double z, const std::string &layer = "Open",
                      std::vector<double> dimensions = {}, std::vector<double> rotation = {})
    {
        QelLayer *target = P()->layerManager->GetLayerWithName(layer);
        if (!target)
            return nullptr;
        const std::vector<QString> before = target->GetObjectIDList();
        const bool given = !dimensions.empty() || !rotation.empty();
        dimensions.resize(7, 0.0);
        rotation.resize(3, 0.0);
        if (!P()->AddPrimitive(x, y, z, kind, layer, nullptr, false, nullptr, QString(), true, 0, 0, 0, nullptr, {},
                               false, 0, QEL_SPEAKER_FLOWN, false, true, false, false, rotation.data(),
                               dimensions.data(), given))
            return nullptr;
        for (const QString &id : target->GetObjectIDList()) {
            if (std::find(before.begin(), before.end(), id) == before.end())
                return target->GetObjectWithId(id);
        }
        return nullptr;
    }

    // A finished free drawing of those world points (x, y, z each) on "Open".
    QelFreeDraw *Drawing(const std::vector<float> &xyz, bool closed)
    {
        if (!P()->AddPrimitive(0, 0, 0, QEL_FREE_DRAW, "Open", nullptr, true))
            return nullptr;
        QelFreeDraw *drawing = P()->getCurFreeDrawObject();
        if (!drawing)
            return nullptr;
        drawing->AddPoints(xyz, closed);
        P()->setCurFreeDrawObject(nullptr);
        return drawing;
    }

    void Select(std::initializer_list<QelObject *> objects)
    {
        QList<QString> ids;
        for (QelObject *o : objects)
            ids << o->GetObjectGUID();
        P()->setPickedIdList(ids);
    }

    // The selection of a refusal case of a command on one object, from a
    // and b on "Open": "two" both, "missing" an id no layer holds, "group"
    // their group, "system" a loudspeaker; anything else nothing. False for
    // a case it does not know, which the caller then sets up.
    bool SelectForRefusal(const QString &setup, QelObject *a, QelObject *b)
    {
        if (setup == QLatin1String("two")) {
            Select({a, b});
        } else if (setup == QLatin1String("missing")) {
            P()->setPickedIdList({QStringLiteral("{00000000-0000-0000-0000-000000000001}")});
        } else if (setup == QLatin1String("group")) {
            Select({a, b});
            return P()->GroupPickedObjects() == 0;
        } else if (setup == QLatin1String("system")) {
            auto *system = new SpeakerTestObject;
            system->SetLayer(open);
            open->InsertObject(system);
            Select({system});
        } else if (setup == QLatin1String("none")) {
            P()->setPickedIdList({});
        } else {
            return false;
        }
        return true;
    }

    QList<QelObject *> Selected() const
    {
        QList<QelObject *> objects;
        for (const QString &id : P()->getPickedIdList())
            objects << P()->GetObjectById(id);
        return objects;
    }

    // Every object of the project, by layer.
    QList<QelObject *> Objects() const
    {
        QList<QelObject *> all;
        for (QelLayer *layer : P()->layerManager->GetLayerList()) {
            for (QelObject *o : layer->GetObjectList())
                all << o;
        }
        return all;
    }

    QelObject *OnlyObjectOfKind(QEL_OBJECT_TYPE kind) const
    {
        QelObject *found = nullptr;
        for (QelObject *o : Objects()) {
            if (o->GetPrimitiveType() != kind)
                continue;
            if (found)
                return nullptr;
            found = o;
        }
        return found;
    }

    // Draws the object in the model views, as the views draw what the
    // project holds, so that it gets its actors and move handle.
    static void Draw(QelObject *object)
    {
        if (object && !object->IsRendered())
            object->Update(QelProject::ModelViewInteractors(), false);
    }

    // The world bounds of the object's data: placed by its actor once drawn,
    // else by its own transform.
    static std::vector<double> Bounds(QelObject *object)
    {
        std::vector<double> b(6, 0.0);
        vtkSmartPointer<vtkDataSet> data;
        data.TakeReference(object->GetData(false));
        if (!data)
            return b;
        if (object->GetActor()) {
            data->GetBounds(b.data());
            return b;
        }
        vtkNew<vtkTransformFilter> placed;
        placed->SetTransform(object->GetTransform());
        placed->SetInputData(data);
        placed->Update();
        placed->GetOutput()->GetBounds(b.data());
        return b;
    }

    // The undo actions, newest first.
    QList<QelAction *> Actions() const { return f->History()->UndoList(); }

    // The ids of an action's records, in order.
    static QStringList RecordIds(const QelAction *action)
    {
        QStringList ids;
        for (const QelObjectProperties *record : action->GetObjectOperands())
            ids << record->objectGUID;
        return ids;
    }

    // What a refused command must leave as it was: the fixture's state, the
    // selection and every object's world bounds.
    QString State() const
    {
        QStringList parts{f->State(), QStringList(P()->getPickedIdList()).join(QLatin1Char(','))};
        for (QelObject *o : Objects()) {
            QStringList bounds;
            for (double v : Bounds(o))
                bounds << QString::number(v, 'f', 4);
            parts << o->GetObjectGUID() + QLatin1Char('=') + bounds.join(QLatin1Char(','));
        }
        return parts.join(QLatin1Char('|'));
    }
};

// The same on objects drawn in the four model views of a window of its
// own, so that each carries its move handle: the views exist before the
// project and go after it.
struct DrawnModifierFixture
{
    std::unique_ptr<QWidget> window{new QWidget};
    QelCanvasManager *canvas = QelCanvasManager::GetCanvasManager(window.get());
    std::unique_ptr<ModifierFixture> m{new ModifierFixture};

    DrawnModifierFixture() { canvas->SetCurrentProject(m->P()); }
    ~DrawnModifierFixture()
    {
        canvas->SetCurrentProject(nullptr);
        m.reset();
        QelCanvasManager::DeleteCanvasManager();
    }
    DrawnModifierFixture(const DrawnModifierFixture &) = delete;
    DrawnModifierFixture &operator=(const DrawnModifierFixture &) = delete;
};

inline bool Near(const std::vector<double> &actual, const std::vector<double> &expected, double tolerance = 1e-4)
{
    if (actual.size() != expected.size())
        return false;
    for (size_t i = 0; i < actual.size(); ++i) {
        if (std::abs(actual[i] - expected[i]) > tolerance)
            return false;
    }
    return true;
}

inline QString Text(const std::vector<double> &values)
{
    QStringList parts;
    for (double v : values)
        parts << QString::number(v, 'f', 4);
    return parts.join(QStringLiteral(", "));
}
