// Whether a design can be predicted, and which processor mutes concern the
// response viewer. A system counts only when it is both linked to a processor
// output and not fully muted: links and mutes of different systems never add
// up to a predictable design.
#include "Project/QelProject.h"

#include "Graphics/QelObject.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Processor/QelBeamControlSettings.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelOutputChannel.h"
#include "Project/QelProcessorLinks.h"
#include "Systems/QelGradientLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"

#include <QSet>

namespace {

bool IsUnmuted(const QelOutputChannel *output)
{
    const QelChannelSettingsItem *settings = output ? output->getChannelSettings() : nullptr;
    return settings && !settings->getIsMuted();
}

// A column array's "Direct" cabinets are driven by the beams of the processor
// named like the array: heard when that processor exists, its beam control is
// not muted and one beam output the prediction feeds them from is not: the
// single beam, or with a split beam the upper or the lower one.
bool DirectBeamHeard(const QelDeviceConfigurationSettings *processor)
{
    if (!processor)
        return false;
    const QelBeamControlSettings *beam = processor->getBeamControlSettings();
    if (beam && beam->getIsMuted())
        return false;
    if (beam && beam->getBeamType() != QEL_BEAM_TYPE_SINGLE)
        return IsUnmuted(QelProcessorLinks::OutputOf(processor, QStringLiteral("Upper Beam")))
               || IsUnmuted(QelProcessorLinks::OutputOf(processor, QStringLiteral("Lower Beam")));
    return IsUnmuted(QelProcessorLinks::OutputOf(processor, QStringLiteral("Single Beam")));
}

// Whether there is a prediction plane: a face to predict at on a venue object
// of a shown layer that holds no imported drawing. The first one answers: the
// question is asked for every row the inventory shows or drops.
bool HasPredictionFace(const QelLayerManager &layers)
{
    for (QelLayer *layer : layers.GetLayerList()) {
        if (!layer || !layer->GetLayerVisibility() || layer->HasDXFModel() || layer->HasSKPModel())
            continue;
        for (QelObject *object : layer->GetObjectList()) {
            if (!object || object->GetPrimitiveType() == QEL_SYSTEM_OBJECT)
                continue;
            for (int face = 0; face < object->GetNumberOfFaces(); ++face) {
                if (object->GetFacePredictionState(face) == 1)
                    return true;
            }
        }
    }
    return false;
}

} // namespace

bool QelProject::ChannelMute(const QList<QelSystemLoudSpeakerElement *> &cabinets, const QString &channelName,
                             bool channelChanged) const
{
    // The viewer's channel choice does not change which outputs feed the
    // cabinets.
    Q_UNUSED(channelName);
    Q_UNUSED(channelChanged);
    for (const QelSystemLoudSpeakerElement *cabinet : cabinets) {
        if (!cabinet || !cabinet->IsLinked() || QelProcessorLinks::IsRiggingFrame(cabinet->getModel()))
            continue;
        const QelDeviceConfigurationSettings *processor = GetProcessorByName(cabinet->getProcessorName());
        if (IsUnmuted(QelProcessorLinks::OutputOf(processor, cabinet->getOutputChannel())))
            return false;
    }
    return true;
}

bool QelProject::IsConfigurationPredictable(const QString &channelName, bool channelChanged)
{
    predictStatus = QEL_PREDICT_OK;
    if (GetNumberOfVisibleLoudSpeakerSystems() == 0) {
        predictStatus = QEL_PREDICT_NO_LOUDSPEAKER;
        return false;
    }
    if (!layerManager)
        return false;
    if (!HasVisibleMicrophone() && !HasPredictionFace(*layerManager)) {
        predictStatus = QEL_PREDICT_NO_PLANE;
        return false;
    }
    if (processors.isEmpty()) {
        predictStatus = QEL_PREDICT_NOT_LINKED;
        return false;
    }

    QSet<QString> picked;
    for (const QString &id : pickedIdList) {
        auto *object = dynamic_cast<QelSystemObject *>(layerManager->GetObjectWithId(id));
        if (object && object->GetPrimitiveType() == QEL_SYSTEM_OBJECT && object->IsLoudspeaker())
            picked.insert(object->GetName());
    }

    for (const QelProcessorLinks::SystemMap &systems : QelProcessorLinks::SearchOrder(*this)) {
        for (auto it = systems.map->constBegin(); it != systems.map->constEnd(); ++it) {
            const QelSystemLoudSpeakerArray *array = it.value();
            const QelSystemObject *object = array ? array->GetModelObject() : nullptr;
            if (!object || !object->IsVisible() || (!picked.isEmpty() && !picked.contains(it.key())))
                continue;
            bool linked = false;
            bool heard = false;
            QList<QelSystemLoudSpeakerElement *> routed;
            for (QelSystemLoudSpeakerElement *cabinet : QelProcessorLinks::LinkCabinets(array, systems.kind)) {
                if (!cabinet->IsLinked())
                    continue;
                linked = true;
                if (systems.kind == QelProcessorLinks::KOL && cabinet->getProcessorName() == QLatin1String("Direct"))
                    heard = heard || DirectBeamHeard(GetProcessorByName(it.key()));
                else
                    routed << cabinet;
            }
            if (linked && (heard || !ChannelMute(routed, channelName, channelChanged)))
                return true;
        }
    }
    predictStatus = QEL_PREDICT_NOT_LINKED;
    return false;
}

bool QelProject::IsMVConfigurationPredictable(const QString &processorName) const
{
    if (GetNumberOfVisibleLoudSpeakerSystems() == 0 || !layerManager)
        return false;
    if (!HasVisibleMicrophone() && !HasPredictionFace(*layerManager))
        return false;
    if (processors.isEmpty())
        return false;
    return QelProcessorLinks::AnySystemFedBy(*this, processorName);
}

bool QelProject::ClearTraceOnChannelMute(const QString &processorName) const
{
    if (processors.isEmpty())
        return false;
    if (QelProcessorLinks::AnySystemFedBy(*this, processorName))
        return true;
    // The rear-facing cabinets of a gradient array have a link of their own.
    for (const QelSystemLoudSpeakerArray *array : gradientArrays) {
        const auto *gradient = dynamic_cast<const QelGradientLoudSpeakerArray *>(array);
        if (gradient && gradient->getRearProcessorName() == processorName
            && QelSystemLoudSpeakerElement::IsLinked(gradient->getRearProcessorName(),
                                                     gradient->getRearOutputChannel()))
            return true;
    }
    return false;
}
