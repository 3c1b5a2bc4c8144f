// Test helper for the object-settings panels of groups and microphones: the
// insertion fixture's project (venue of +/-500 m, messages answered by the
// hook), loudspeaker and microphone scene objects and groups of them on a
// layer, the main window's transform bracket stood in for by the project's
// own, and the keys and screenshots a user's session gives.
#pragma once

#include "tests/Panels/PanelDriving.h"
#include "tests/Project/InsertionFixture.h"
#include "tests/Systems/SystemObjectFixture.h"

#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelViewManager.h"
#include "Graphics/QelViewTypes.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Layers/QelReturnValue.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Systems/QelMicrophone.h"
#include "Systems/QelSystemObject.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <memory>

struct ObjectSettingsFixture : InsertionFixture
{
    QelLayer *layer = nullptr;

    ObjectSettingsFixture()
    {
        QelReturnValue result;
        layer = project->layerManager->CreateNewLayer(result, false, false, std::string(), std::string(), false);
    }

    // The canvas manager with its shared preview view, as at start-up, and
    // the project's first view, from which a preview takes its camera.
    void CanvasesWithFirstView()
    {
        QelCanvasManager::GetCanvasManager(nullptr);
        project->viewManager->CreateViewport(QEL_VIEW_TYPES_ISOMETRIC_1, QStringLiteral("Isometric View 1"), false);
    }

    QelLayer *NewLayer()
    {
        QelReturnValue result;
        return project->layerManager->CreateNewLayer(result, false, false, std::string(), std::string(), false);
    }

    // A loudspeaker or microphone object on the layer: a flat 1 m square from
    // x (flat, so that a group of them can sit exactly on a venue limit in z).
    QelSystemObject *Member(bool loudspeaker, double x, const QString &name)
    {
        auto *object = new QelSystemObject();
        object->SetName(name);
        object->SetIsLoudspeaker(loudspeaker);
        if (!loudspeaker)
            object->setSpeakerType(QEL_SPEAKER_MICROPHONE);
        object->SetInput(Box(x, x + 1.0, 0.0, 1.0, 0.0, 0.0));
        object->SetLayer(layer);
        layer->InsertObject(object);
        return object;
    }

    // Two members grouped by the project's own command and named.
    QelObject *Group(bool loudspeakers, const QString &name, double x = 0.0)
    {
        const QList<QelObject *> members{Member(loudspeakers, x, name + QStringLiteral(" A")),
                                         Member(loudspeakers, x + 1.0, name + QStringLiteral(" B"))};
        const std::vector<QelObject *> before = layer->GetObjectList();
        for (QelObject *member : members)
            project->AddToPickedList(member->GetObjectGUID(), member == members.first());
        if (project->GroupPickedObjects() != 0)
            return nullptr;
        for (QelObject *object : layer->GetObjectList()) {
            if (object->GetPrimitiveType() == QEL_GROUPED_SYSTEM_OBJECT
                && std::find(before.begin(), before.end(), object) == before.end()) {
                object->SetName(name);
                return object;
            }
        }
        return nullptr;
    }

    // A microphone as the insertion files it: a 20 cm cube at (x, y, z) on
    // the layer, its record in the project's map and name list, the scene
    // object in the microphone objects and linked to (and owning) the record.
    QelSystemObject *Microphone(const QString &name, float x, float y, float z, QelLayer *on = nullptr)
    {
        QelLayer *holder = on ? on : layer;
        auto *object = new QelSystemObject();
        object->SetName(name);
        object->SetIsLoudspeaker(false);
        object->setSpeakerType(QEL_SPEAKER_MICROPHONE);
        object->SetInput(Box(-0.1, 0.1, -0.1, 0.1, -0.1, 0.1));
        object->SetLayer(holder);
        holder->InsertObject(object);
        auto *record = new QelMicrophone(name, 2, holder->GetGUID(), x, y, z);
        project->microphones.insert(name, record);
        project->microphoneNames << name;
        project->microphoneObjects.insert(name, object);
        object->getMicrophone();
        object->UpdateMicModelFromSettings();
        return object;
    }

    // What the main window makes of a panel's begin and end signals.
    void RecordTransform(const QString &id, bool begin)
    {
        ++transformSignals;
        if (begin)
            project->RecordObjectTransformBegin(id, false);
        else
            project->RecordObjectTransformEnd(id, false, true, true, false, false);
    }
    int transformSignals = 0;

    QStringList Messages() const
    {
        QStringList texts;
        for (const QelShownMessage &m : shown)
            texts << QString::number(m.kind) + QLatin1Char(' ') + m.text;
        return texts;
    }
};

// Types text into the line edit and commits it with Return, as a user does.
inline void Retype(QLineEdit *edit, const QString &text)
{
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}
