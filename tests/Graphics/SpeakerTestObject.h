// A loudspeaker-system scene object for the speaker tests: kind 20 of the
// given loudspeaker kind, named "Array 1", with no data of its own. Tests
// derive from it to reach the protected switches and actor lists.
#pragma once

#include "Graphics/QelObject.h"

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
};
