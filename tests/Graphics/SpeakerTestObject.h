// A loudspeaker-system scene object for the speaker tests: kind 20 of the
// given loudspeaker kind, named "Array 1", with no data of its own. Tests
// derive from it to reach the protected switches and actor lists.
#pragma once

#include "Graphics/QelObject.h"
#include "Systems/QelSpeakerMathModel.h"
#include "Systems/QelSpeakerSystemMathModel.h"

#include <QStringList>

class SpeakerTestObject : public QelObject
{
public:
    explicit SpeakerTestObject(QEL_SPEAKER_TYPE kind = QEL_SPEAKER_FLOWN)
    {
        objectType = QEL_SYSTEM_OBJECT;
        speakerType = kind;
        SetName(QStringLiteral("Array 1"));
    }
    vtkDataSet *GetData(const bool &) override { return nullptr; }
    bool Initialize() override { return true; }
    void Update(std::vector<vtkRenderWindowInteractor *>, bool) override {}

    // A cabinet model of the named models at the origin, world transforms made.
    void SetCabinetModels(const QStringList &models)
    {
        auto *cabinets = new QelSpeakerSystemMathModel;
        for (const QString &name : models) {
            auto *speaker = new QelSpeakerMathModel;
            speaker->modelName = name;
            cabinets->AddSpeaker(speaker);
        }
        cabinets->CalculateWorldTransform();
        SetMathModel(cabinets);
    }
};
