// The sources of a prediction run, gathered on the GUI thread before the
// worker starts: for every radiating, linked cabinet one position (its
// accessory point, the model's acoustic centre), one orientation transform and
// one processor-channel record in the driver, paired by source index. A cabinet
// fed by two beams is entered twice, right after each other.
#include "Prediction/QelPredictionWorkerThread.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Prediction/QelCalculation.h"
#include "Prediction/QelPrediction.h"
#include "Processor/QelBeamControlSettings.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelOutputChannel.h"
#include "Project/QelProcessorLinks.h"
#include "Project/QelProject.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelProductNames.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkTransform.h>

#include <complex>

namespace {

// An element with this processor name is looked up under its system's name instead.
const QString kDirect = QStringLiteral("Direct");
// As an output name this marks an element fed by its processor's beams rather than by one output.
const QString kBeamOutputs = QStringLiteral("N/A");
const QString kSingleBeam = QStringLiteral("Single Beam");
const QString kUpperBeam = QStringLiteral("Upper Beam");
const QString kLowerBeam = QStringLiteral("Lower Beam");
// Between the parts of a key that also names the column's own processor beam.
const QChar kKeySeparator(0x1F);

using Response = QVector<std::complex<double>>;

Response unityResponse()
{
    // Ones at every point are neutral in multiply, so a flat response leaves another unchanged.
    return Response(QelOutputChannel::RESPONSE_POINTS, std::complex<double>(1.0, 0.0));
}

// The processing response of an output, 512 values; a response that was never
// worked out is taken as flat and said so.
Response processingResponse(const QelOutputChannel *channel, const QString &processor, const QString &name)
{
    // Only a response of full length counts as worked out, so the result always has
    // RESPONSE_POINTS values and can be multiplied point by point.
    if (channel->processorResponse.size() == QelOutputChannel::RESPONSE_POINTS)
        return channel->processorResponse;
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, QStringLiteral("Prediction: output \"%1\" of %2 has no "
                                                                      "processing response yet; taken as flat")
                                                           .arg(name, processor));
    return unityResponse();
}

int beamType(const QelDeviceConfigurationSettings *processor)
{
    const QelBeamControlSettings *beams = processor ? processor->getBeamControlSettings() : nullptr;
    return beams ? int(beams->getBeamType()) : int(QEL_BEAM_TYPE_SINGLE);
}

bool isSplit(int type)
{
    return type == QEL_BEAM_TYPE_TOP_SPLIT || type == QEL_BEAM_TYPE_BOTTOM_SPLIT;
}

// What one record hands the driver besides names and model.
struct ChannelValues {
    // An index of -1 with isNew false means that no response is stored and none is referred to; a
    // cabinet whose output is not found is recorded that way.
    int index = -1;
    bool isNew = false;
    Response response = unityResponse();
    bool muted = false;
    bool polarityNormal = false;
    double delayMs = 0.0;
    double gainDb = 0.0;
    bool diPolarityNormal = false;
};

void takeSettings(const QelOutputChannel *channel, const QString &processor, const QString &name,
                  ChannelValues &values)
{
    // The response is taken even from an output without channel settings; the other values then
    // keep their defaults.
    values.response = processingResponse(channel, processor, name);
    if (const QelChannelSettingsItem *s = channel->getChannelSettings()) {
        values.muted = s->getIsMuted();
        values.polarityNormal = s->getIsPolarityNormal();
        values.diPolarityNormal = s->getIsDIPolarityNormal();
        values.delayMs = double(QelCalculation::ChannelDelayMilliseconds(s));
        values.gainDb = double(s->getGain());
    }
}

void multiply(Response &response, const Response &by)
{
    // Multiplying point by point puts two stages in series: 0.5 and 0.5 make 0.25. Points beyond
    // the shorter response are left as they are.
    const int n = qMin(response.size(), by.size());
    for (int i = 0; i < n; ++i)
        response[i] *= by[i];
}

} // namespace

int QelPredictionWorkerThread::ListContainsChannel(const QStringList &keys, const QString &key)
{
    if (keys.isEmpty())
        return -1;
    return keys.indexOf(key);
}

int QelPredictionWorkerThread::ChannelIndex(const QString &key, bool *isNew)
{
    // The key's place in linkedChannelKeys is the response index, so the first key gets 0 and a
    // repeated key its old number. isNew travels to the driver as storeResponse: each new key must
    // be followed by exactly one stored response, or the two lists drift apart.
    const int existing = ListContainsChannel(linkedChannelKeys, key);
    *isNew = existing == -1;
    if (existing != -1)
        return existing;
    linkedChannelKeys.append(key);
    return linkedChannelKeys.size() - 1;
}

QelSystemLoudSpeakerArray *QelPredictionWorkerThread::SystemRecord(const QString &name, QEL_SPEAKER_TYPE kind,
                                                                  bool isColumn) const
{
    if (!currentProject)
        return nullptr;
    // Each kind keeps its systems in a map of its own, and isColumn matters only for single
    // systems. Null means no project, no map for the kind or no system of that name.
    const QMap<QString, QelSystemLoudSpeakerArray *> *map = nullptr;
    switch (kind) {
    case QEL_SPEAKER_FLOWN: map = &currentProject->flownArrays; break;
    case QEL_SPEAKER_GROUND_STACKED: map = &currentProject->groundStackedArrays; break;
    case QEL_SPEAKER_POINT_SOURCE: map = &currentProject->pointSourceArrays; break;
    case QEL_SPEAKER_N_POINT_SOURCE: map = &currentProject->nPointSourceArrays; break;
    case QEL_SPEAKER_SINGLE: map = isColumn ? &currentProject->kolArrays : &currentProject->singleArrays; break;
    case QEL_SPEAKER_GRADIENT: map = &currentProject->gradientArrays; break;
    default: return nullptr;
    }
    return map->value(name, nullptr);
}

// ---------------------------------------------------------------- channel records

int QelPredictionWorkerThread::LinkElement(const QString &systemName, const QelSystemLoudSpeakerElement *element)
{
    // The result is the number of records appended, which is also the number of sources the
    // cabinet needs: 0 for one that does not take part, 2 for one on split beams, otherwise 1.
    if (!element || !element->IsLinked())
        return 0;
    const QString model = element->getModel();
    // A frame is part of the system but does not radiate, so it gets neither record nor source.
    if (QelProcessorLinks::IsRiggingFrame(model))
        return 0;
    // Only models the rig registry knows follow the beam and column rules.
    const QelRigConstraints *rig = QelRigConstraintsHash::getRigConstraints(model);
    const QString elementProcessor = element->getProcessorName();
    const QString processorName = elementProcessor == kDirect ? systemName : elementProcessor;
    const QString outputChannel = element->getOutputChannel();
    const QelDeviceConfigurationSettings *processor = currentProject->GetProcessorByName(processorName);

    auto record = [&](const QString &channelName, const ChannelValues &v) {
        prediction->LinkProcessorChannelsToSpeaker(channelName, processorName, model, v.index, v.response, v.isNew,
                                                   v.muted, v.polarityNormal, v.delayMs, v.gainDb,
                                                   v.diPolarityNormal, systemName);
    };
    // The values of the named output of the processor under the given key;
    // the neutral values when the processor lacks it.
    auto valuesOf = [&](const QString &channelName, const QString &key) {
        ChannelValues v;
        // ChannelIndex is asked only once the output is found, so a missing output does not
        // reserve a key without a response behind it.
        if (const QelOutputChannel *channel = QelProcessorLinks::OutputOf(processor, channelName)) {
            v.index = ChannelIndex(key, &v.isNew);
            takeSettings(channel, processorName, channelName, v);
        }
        return v;
    };

    if (!processor) {
        // A processor that is not found still yields a neutral record, so the cabinet keeps
        // counting as a radiating one.
        record(outputChannel, ChannelValues());
        return 1;
    }
    // A column on a beam-steering processor: its beams are the outputs, each
    // keyed by its own name, so that elements on the same beams share them.
    if (rig && outputChannel == kBeamOutputs) {
        // The beam type decides how many records there are. A split type gives the upper beam,
        // then the lower, and GatherObjectSources answers with two equal sources in a row.
        const int type = beamType(processor);
        if (type == QEL_BEAM_TYPE_SINGLE) {
            record(kSingleBeam, valuesOf(kSingleBeam, processorName + kSingleBeam));
            return 1;
        }
        if (isSplit(type)) {
            record(kUpperBeam, valuesOf(kUpperBeam, processorName + kUpperBeam));
            record(kLowerBeam, valuesOf(kLowerBeam, processorName + kLowerBeam));
            return 2;
        }
        record(outputChannel, ChannelValues());
        return 1;
    }

    const QString key = processorName + outputChannel;
    // A column of the column family driven through an output of another
    // processor also passes the beams of the processor named as its system.
    const bool columnThroughOutput = rig && QelProductNames::GetKolLoudspeakerDefault().contains(model) &&
                                     elementProcessor != kDirect;
    const QelDeviceConfigurationSettings *columnProcessor =
        columnThroughOutput ? currentProject->GetProcessorByName(systemName) : nullptr;
    const QelOutputChannel *channel = QelProcessorLinks::OutputOf(processor, outputChannel);
    // Without a column processor or an output there is nothing to multiply, so the output alone
    // feeds the cabinet and its plain key can be shared by others on it.
    if (!columnProcessor || !channel) {
        record(outputChannel, valuesOf(outputChannel, key));
        return 1;
    }
    const int type = beamType(columnProcessor);
    QStringList beams;
    if (type == QEL_BEAM_TYPE_SINGLE)
        beams << kSingleBeam;
    else if (isSplit(type))
        beams << kUpperBeam << kLowerBeam;
    if (beams.isEmpty()) {
        record(outputChannel, valuesOf(outputChannel, key));
        return 1;
    }
    // The response is the output's times the beam's, so it differs per column
    // processor and beam: keyed by the output alone, a second column system on
    // the same output, or a plain cabinet on it, would share the first
    // column's response. Each product gets its own key; elements of one
    // column system on one output still share it.
    for (const QString &beam : beams) {
        // The output's response and settings are read first and the beam's response is multiplied
        // in next; mute, polarity, delay and gain stay the output's. With systems "K1" and "K2" on
        // one output the keys differ in their middle part, so each gets its own index and product.
        ChannelValues v = valuesOf(outputChannel, key + kKeySeparator + systemName + kKeySeparator + beam);
        // A beam that is not found leaves the output's response as it is. For a key already known
        // the product is worked out again but not stored, as isNew is false.
        if (const QelOutputChannel *beamChannel = QelProcessorLinks::OutputOf(columnProcessor, beam))
            multiply(v.response, processingResponse(beamChannel, systemName, beam));
        record(outputChannel, v);
    }
    return beams.size();
}

void QelPredictionWorkerThread::UpdateProecessorChannelsDetails(const QString &systemName, QEL_SPEAKER_TYPE kind,
                                                               bool isColumn)
{
    // The counts are emptied before the early return, so the caller does not read those of the
    // previous object.
    elementRecordCounts.clear();
    const QelSystemLoudSpeakerArray *system = SystemRecord(systemName, kind, isColumn);
    if (!system || !prediction)
        return;
    const QList<QelSystemLoudSpeakerElement *> elements = system->getLsSystemelement();
    // One entry per element, zeros included, keeps the index equal to the cabinet's, which
    // GatherObjectSources uses to fetch its transform.
    elementRecordCounts.fill(0, elements.size());
    for (int i = 0; i < elements.size(); ++i)
        elementRecordCounts[i] = LinkElement(systemName, elements.at(i));
}

// ---------------------------------------------------------------- sources of one object

bool QelPredictionWorkerThread::GetSpeakerData(QelObject *object)
{
    return GatherObjectSources(object, nullptr);
}

// False means cancelled and stops the whole walk. An object that is left out returns true, so that
// the others are still gathered.
bool QelPredictionWorkerThread::GatherObjectSources(QelObject *object, QelObjectAssembly *group)
{
    if (!object || object->IsInClipboard())
        return true;
    const QString name = object->GetName();
    const QEL_SPEAKER_TYPE kind = object->getSpeakerType();
    const bool isColumn = object->getIsKOL();
    QelSystemLoudSpeakerArray *system = SystemRecord(name, kind, isColumn);
    if (!system)
        return true;

    // The marks hold the list lengths before linking, because records are appended before it is
    // known whether the positions match.
    const int detailsMark = prediction->processorChannelDetails.size();
    const int responsesMark = prediction->processorChannelResponses.size();
    const int keysMark = linkedChannelKeys.size();
    UpdateProecessorChannelsDetails(name, kind, isColumn);

    QList<QVector3D> positions;
    // An individual cabinet takes its transform from accessory point 0, whatever its index among
    // the elements.
    const bool individual = kind == QEL_SPEAKER_SINGLE || object->IsIndividual();
    switch (kind) {
    case QEL_SPEAKER_FLOWN: positions = object->GetSpeakerPosition(); break;
    case QEL_SPEAKER_GROUND_STACKED: positions = object->GetGSSpeakerPosition(); break;
    case QEL_SPEAKER_POINT_SOURCE: positions = object->GetPSSpeakerPosition(); break;
    case QEL_SPEAKER_N_POINT_SOURCE: positions = object->GetNPSSpeakerPosition(); break;
    case QEL_SPEAKER_GRADIENT: positions = object->GetGradientSpeakerPosition(); break;
    default:
        positions = isColumn ? object->GetKolSpeakerPosition() : object->GetIndividualSpeakerPosition();
        break;
    }
    if (isCancelled)
        return false;
    int radiating = 0;
    // Cabinets are counted here, not records: counts of 1, 0 and 2 make three records but two
    // radiating cabinets, so two positions are expected.
    for (int count : elementRecordCounts)
        radiating += count > 0 ? 1 : 0;
    if (positions.size() != radiating) {
        // Sources must stay paired with their records: the object is left out whole.
        QelLogWriter::GetWriter()->WriteLog(
            QEL_LOG_ERROR, QStringLiteral("Prediction: %1 has %2 linked cabinets but %3 cabinet positions; left out")
                               .arg(name)
                               .arg(radiating)
                               .arg(positions.size()));
        // All three lists go back together. A key left behind would make a later cabinet reuse an
        // index whose response was removed. No position or transform of this object has been added
        // yet.
        prediction->processorChannelDetails.resize(detailsMark);
        prediction->processorChannelResponses.resize(responsesMark);
        while (linkedChannelKeys.size() > keysMark)
            linkedChannelKeys.removeLast();
        return true;
    }

    // A group member is placed by its group as well, as its positions are.
    vtkNew<vtkTransform> placement;
    // Cabinet transforms that are already in world coordinates must not be placed by the group a
    // second time.
    const bool placedByGroup = group && !object->getCabinetTransformsInWorld();
    if (placedByGroup)
        group->GroupPlacement(placement);
    const bool pointSource = kind == QEL_SPEAKER_POINT_SOURCE || kind == QEL_SPEAKER_N_POINT_SOURCE;
    // Positions exist only for radiating cabinets, so they need their own counter: with counts 1,
    // 0 and 2, the cabinet at index 2 takes position 1 but transform 2.
    int next = 0;
    for (int i = 0; i < elementRecordCounts.size(); ++i) {
        if (isCancelled)
            return false;
        const int count = elementRecordCounts.at(i);
        if (count == 0)
            continue;
        vtkNew<vtkTransform> cabinet;
        if (individual)
            object->GetAccessoryPointTransform(0, cabinet);
        else if (pointSource)
            object->GetPSAccessoryPointTransform(i, cabinet);
        else
            object->GetAccessoryPointTransform(i, cabinet);
        vtkNew<vtkMatrix4x4> world;
        // The group's matrix stands on the left, so a point goes through the cabinet's transform
        // first and the group's second.
        if (placedByGroup)
            vtkMatrix4x4::Multiply4x4(placement->GetMatrix(), cabinet->GetMatrix(), world);
        else
            world->DeepCopy(cabinet->GetMatrix());
        const QVector3D &p = positions.at(next++);
        // One source per record keeps the indexes of positions, transforms and records equal.
        for (int k = 0; k < count; ++k) {
            speakerPositions << double(p.x()) << double(p.y()) << double(p.z());
            // The transform must outlive this loop, so it is made with New; vtkNew would release
            // it at the end of the pass. SetMatrix copies the values, so both sources of a pair
            // can be filled from the same matrix.
            vtkTransform *source = vtkTransform::New();
            source->SetMatrix(world);
            source->Update();
            speakerTransforms.push_back(source);
        }
    }
    return true;
}

// ---------------------------------------------------------------- the walks

bool QelPredictionWorkerThread::FetchGroupMembers(QelObjectAssembly *group)
{
    group->UpdateIndependentObjects();
    for (QelObject *member : group->GetIndependentObjects()) {
        if (!member || member->GetPrimitiveType() != QEL_SYSTEM_OBJECT || !member->IsLoudspeakerObject())
            continue;
        if (!GatherObjectSources(member, group))
            return false;
    }
    return true;
}

bool QelPredictionWorkerThread::FetchSelectedSpeakerData()
{
    // Resetting comes before the checks, so that a fetch refused here does not keep the sources of
    // the previous one.
    ResetSources();
    if (!currentProject || !currentProject->layerManager || !prediction)
        return false;
    for (const QString &id : currentProject->getPickedIdList()) {
        if (isCancelled)
            return false;
        QelObject *object = currentProject->layerManager->GetObjectWithId(id);
        if (!object)
            continue;
        // A grouped cabinet is skipped on its own, since its group brings it in through
        // FetchGroupMembers; taking both ways would enter it twice.
        if (object->GetPrimitiveType() == QEL_SYSTEM_OBJECT && object->IsLoudspeakerObject() &&
            !object->IsGrouped()) {
            if (isCancelled || !GetSpeakerData(object))
                return false;
        } else if (QelObjectAssembly *group = QelObjectAssembly::FromObject(object)) {
            if (group->HasSystemObject() && !FetchGroupMembers(group))
                return false;
        }
    }
    // An empty selection gives false just as a cancel does, so the result alone does not tell them
    // apart.
    return !speakerPositions.isEmpty();
}

bool QelPredictionWorkerThread::FetchSpeakerData()
{
    ResetSources();
    if (!currentProject || !currentProject->layerManager || !prediction)
        return false;
    // The ordered, cursor-free lists: the stored cursors stay the GUI's own.
    for (QelLayer *layer : currentProject->layerManager->GetLayerList()) {
        if (isCancelled)
            return false;
        // Hiding a layer takes its loudspeakers out of the prediction here, while the walk over
        // the picked objects does not look at layers.
        if (!layer || layer->HasDXFModel() || layer->HasSKPModel() || !layer->GetLayerVisibility())
            continue;
        for (QelObject *object : layer->GetObjectList()) {
            if (isCancelled)
                return false;
            if (!object)
                continue;
            // A group is entered through its members, and the other branch leaves out grouped
            // cabinets, so none comes in by both.
            if (QelObjectAssembly *group = QelObjectAssembly::FromObject(object)) {
                if (group->HasSystemObject() && !FetchGroupMembers(group))
                    return false;
            } else if (object->GetPrimitiveType() == QEL_SYSTEM_OBJECT && object->IsLoudspeakerObject() &&
                       !object->IsGrouped()) {
                if (!GetSpeakerData(object))
                    return false;
            }
        }
    }
    // A cancel returns false earlier even when positions are present, because the sources gathered
    // by then may be incomplete.
    return !speakerPositions.isEmpty();
}
