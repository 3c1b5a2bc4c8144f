#pragma once
// A project that can be predicted: a processor "Amp 1" with one flat output
// "Out 1", and the flown system "Flown 1" of one cabinet of a product-line
// model on it at the given height (more such systems with AddLinkedFlown); and the product line's first two
// directivity files installed where the loudspeaker data is read from.

#include "tests/Prediction/PredictionRigFixture.h"
#include "tests/Systems/SystemObjectFixture.h"

#include "Application/QelConstants.h"
#include "Graphics/QelFrontRearCenter.h"
#include "Processor/QelBeamControlSettings.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"

#include <QDir>
#include <QVector3D>

#include <complex>
#include <map>

// A flown system of one cabinet of the model named name, fed by "Amp 1" /
// "Out 1", hung at the height above (x, 0).
inline void AddLinkedFlown(QelProject *project, QelLayer *layer, const QString &model, const QString &name,
                           double height, double x = 0.0)
{
    auto *object = new QelSystemObject();
    object->SetName(name);
    object->setSpeakerType(QEL_SPEAKER_FLOWN);
    object->SetLayer(layer);
    layer->InsertObject(object);
    QelSystemLoudSpeakerArray *record = NewRecord(SystemKind::Flown, name);
    qDeleteAll(record->getLsSystemelement());
    record->setLsSystemelement({new QelSystemLoudSpeakerElement(model, QStringLiteral("0\u00B0"), true,
                                                                QStringLiteral("Amp 1"), QStringLiteral("Out 1"))});
    record->ConnectToModel(object);
    project->flownArrays.insert(name, record);
    project->loudspeakerObjects.insert(name, object);
    project->getInventoryRecorder()->AddAsInventory(name, QEL_INVENTORY_TYPE_FLOWN);
    object->GetTransform()->Translate(x, 0.0, height);
    object->GetTransform()->Update();
    QList<QVector3D> hooks{QVector3D(0.0f, 0.0f, 0.0f)};
    object->SetSpeakerPosition(hooks);
    auto *face = new QelFrontRearCenter;
    face->elementIndex = 0;
    object->SetSpeakerFaceData({face});
}

inline void AddPredictableFlown(QelProject *project, QelLayer *layer, const QString &model, double height)
{
    auto *processor = new QelDeviceConfigurationSettings();
    processor->setDeviceName(QStringLiteral("Amp 1"));
    auto *settings = new QelChannelSettingsItem(QStringLiteral("Out 1"), 0.0f, 0.0f, QelConst::DELAY_MILLISECONDS,
                                                true, QString(), false, QString(), 0.0f, false, 0.0f, false,
                                                0.0f, false, QString(), QString());
    auto *channel = new QelOutputChannel(false, false, false, false, settings, nullptr, nullptr, nullptr, nullptr,
                                         nullptr);
    channel->processorResponse = QVector<std::complex<double>>(QelOutputChannel::RESPONSE_POINTS, {1.0, 0.0});
    auto *outputs = new QelOutputProcessingItem();
    std::map<int, QelOutputChannel *> channels{{0, channel}};
    outputs->setChannelList(channels);
    processor->setOutputProcessing(outputs);
    auto *beams = new QelBeamControlSettings();
    beams->setBeamType(QEL_BEAM_TYPE_SINGLE);
    processor->setBeamControlSettings(beams);
    project->processors.insert(QStringLiteral("Amp 1"), processor);
    project->processorNames << QStringLiteral("Amp 1");
    AddLinkedFlown(project, layer, model, QStringLiteral("Flown 1"), height);
}

namespace predictable {

// The directivity files, for as long as the object lives.
struct InstalledModels {
    rig::Models models = rig::productModels();
    QString folder = rig::installModels(models);
    ~InstalledModels()
    {
        if (!folder.isEmpty())
            QDir(folder).removeRecursively();
    }
};

} // namespace predictable
