// Test helper for undo and redo over a real scene: the frame of a test case
// (a fresh project with the layer "Open", bound to the canvas manager) and
// venue primitives, flown arrays, stand-alone loudspeakers and microphones inserted as the insert
// pages insert them, so that every step records what the user's would.
#pragma once

#include "tests/Layers/LayerTestObjects.h"
#include "tests/Project/InsertionFixture.h"
#include "tests/Systems/CabinetChainFixture.h"
#include "tests/Systems/SystemObjectFixture.h"

#include "MainWindow/QelCanvasManager.h"
#include "Systems/QelMicrophone.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// Base of a test class (after QObject): LoadSceneModels from initTestCase,
// Start from init, Finish from cleanup, ReleaseSceneModels from cleanupTestCase.
class UndoSceneCase
{
protected:
    std::unique_ptr<InsertionFixture> f;
    QList<QelSystemLoudSpeakerArray *> records;
    QelLayer *open = nullptr;
    QString plain;

    void LoadSceneModels()
    {
        LoadChainRegistry();
        plain = ModelBySpec(QStringLiteral("plain"));
        for (const QString &m : {plain, QStringLiteral("Microphone")}) {
            QVERIFY2(!m.isEmpty() && LoadModel(m), qPrintable(m));
            FillPoints(PhysicalData(m));
        }
    }
    void ReleaseSceneModels() { ReleaseChainRegistry(); }
    void Start()
    {
        f.reset(new InsertionFixture);
        open = NewNamedLayer(P()->layerManager, "Open");
        QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(P());
    }
    void Finish()
    {
        QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(nullptr);
        ReleaseFixtureAndRecords(f, records);
    }

    QelProject *P() const { return f->project; }
    QelActionExecution *Exe() const { return P()->getActionExe(); }

    QelObject *Insert(QEL_OBJECT_TYPE kind, double x)
    {
        const std::vector<QString> before = open->GetObjectIDList();
        if (!P()->AddPrimitive(x, 1.0, 0.5, kind, "Open"))
            return nullptr;
        for (const QString &id : open->GetObjectIDList()) {
            if (std::find(before.begin(), before.end(), id) == before.end())
                return open->GetObjectWithId(id);
        }
        return nullptr;
    }

    // A flown array of two cabinets, its record filed first.
    QelSystemObject *InsertFlown(const QString &name, double x)
    {
        QelSystemLoudSpeakerArray *record =
            NewRecord(SystemKind::Flown, name, {QStringLiteral("0\u00B0"), QStringLiteral("3\u00B0")});
        for (QelSystemLoudSpeakerElement *cabinet : record->getLsSystemelement())
            cabinet->setModel(plain);
        record->setCountModel({{plain, 2}});
        record->getAnchor()->setX(x);
        record->getAnchor()->setZ(6.0);
        P()->flownArrays.insert(name, record);
        records << record;
        const double position[3] = {x, 0.0, 6.0}, rotation[3] = {0.0, 0.0, 0.0};
        if (!P()->AddLoudSpeaker(position, rotation, {plain, plain}, {0.0, -3.0}, "Open", true, name, false,
                                 {false, false}, 0, 0, 0, {}, false, 0, QEL_SPEAKER_FLOWN))
            return nullptr;
        // The system owns its record from here on and may take it along
        // when an undo step deletes it.
        records.removeAll(record);
        return QelSystemObject::FromObject(P()->loudspeakerObjects.value(name, nullptr));
    }

    // A stand-alone loudspeaker of one cabinet, its record filed first.
    QelSystemObject *InsertSingle(const QString &name, double x)
    {
        QelSystemLoudSpeakerArray *record = NewRecord(SystemKind::Single, name);
        for (QelSystemLoudSpeakerElement *cabinet : record->getLsSystemelement())
            cabinet->setModel(plain);
        record->setCountModel({{plain, 1}});
        record->getAnchor()->setX(x);
        record->getAnchor()->setZ(2.0);
        record->getAnchor()->setAnchorPoint(QEL_ANCHOR_FRONT_OF_LOUDSPEAKER);
        P()->singleArrays.insert(name, record);
        records << record;
        const double position[3] = {x, 0.0, 2.0}, rotation[3] = {0.0, 0.0, 0.0};
        if (!P()->AddLoudSpeaker(position, rotation, {plain}, {0.0}, "Open", true, name, false, {false}, 0, 0, 0, {},
                                 true, QEL_ANCHOR_FRONT_OF_LOUDSPEAKER, QEL_SPEAKER_SINGLE))
            return nullptr;
        records.removeAll(record);
        return QelSystemObject::FromObject(P()->loudspeakerObjects.value(name, nullptr));
    }

    // A microphone on the named layer, its record filed first.
    QelSystemObject *InsertMicrophone(const QString &name, double x, const std::string &layer = "Open")
    {
        QelLayer *target = P()->layerManager->GetLayerWithName(layer);
        if (!target)
            return nullptr;
        P()->microphones.insert(name, new QelMicrophone(name, 2, target->GetGUID(), float(x), 0.0f, 1.2f));
        P()->microphoneNames << name;
        const double at[3] = {x, 0.0, 1.2}, zero[3] = {0.0, 0.0, 0.0};
        if (!P()->AddLoudSpeaker(at, zero, {QStringLiteral("Microphone")}, {0.0}, layer, false, name, false, {false},
                                 0, 0, 0, {}, false, 0, QEL_SPEAKER_MICROPHONE))
            return nullptr;
        return QelSystemObject::FromObject(P()->microphoneObjects.value(name, nullptr));
    }
};
