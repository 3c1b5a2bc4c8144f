#include "Project/QelProcessorLinks.h"

#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Project/QelProject.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

QVector<QelProcessorLinks::SystemMap> QelProcessorLinks::SearchOrder(const QelProject &project)
{
    return {{FLOWN, &project.flownArrays},
            {SINGLE, &project.singleArrays},
            {KOL, &project.kolArrays},
            {GROUND_STACKED, &project.groundStackedArrays},
            {POINT_SOURCE, &project.pointSourceArrays},
            {N_POINT_SOURCE, &project.nPointSourceArrays},
            {GRADIENT, &project.gradientArrays}};
}

bool QelProcessorLinks::IsRiggingFrame(const QString &model)
{
    const QelRigConstraints *constraints = QelRigConstraintsHash::getRigConstraints(model);
    return constraints && constraints->isGridModel();
}

QelOutputChannel *QelProcessorLinks::OutputOf(const QelDeviceConfigurationSettings *processor, const QString &label)
{
    const QelOutputProcessingItem *outputs = processor ? processor->getOutputProcessing() : nullptr;
    return outputs ? outputs->GetChannelByName(label) : nullptr;
}

QList<QelSystemLoudSpeakerElement *> QelProcessorLinks::LinkCabinets(const QelSystemLoudSpeakerArray *array,
                                                                     MapKind kind)
{
    QList<QelSystemLoudSpeakerElement *> cabinets;
    if (!array)
        return cabinets;
    const QList<QelSystemLoudSpeakerElement *> all = array->getLsSystemelement();
    for (int i = 0; i < all.size(); ++i) {
        QelSystemLoudSpeakerElement *cabinet = all[i];
        if (!cabinet)
            continue;
        // Only the frame a flown array hangs from is passed over: an array
        // hung without one keeps the link of its top cabinet.
        if (i == 0 && kind == FLOWN && IsRiggingFrame(cabinet->getModel()))
            continue;
        cabinets << cabinet;
    }
    return cabinets;
}

QString QelProcessorLinks::FeedingProcessor(const QelSystemLoudSpeakerElement *cabinet, const QString &arrayName,
                                            MapKind kind)
{
    if (!cabinet)
        return QString();
    const QString name = cabinet->getProcessorName();
    if (kind == KOL && name == QLatin1String("Direct"))
        return arrayName;
    return name;
}

bool QelProcessorLinks::IsFedBy(const QelSystemLoudSpeakerElement *cabinet, const QString &arrayName, MapKind kind,
                                const QString &processorName)
{
    return cabinet && cabinet->IsLinked() && FeedingProcessor(cabinet, arrayName, kind) == processorName;
}

bool QelProcessorLinks::ArrayIsFedBy(const QelSystemLoudSpeakerArray *array, const QString &arrayName,
                                     MapKind kind, const QString &processorName)
{
    for (const QelSystemLoudSpeakerElement *cabinet : LinkCabinets(array, kind)) {
        if (IsFedBy(cabinet, arrayName, kind, processorName))
            return true;
    }
    return false;
}

bool QelProcessorLinks::AnySystemFedBy(const QelProject &project, const QString &processorName)
{
    for (const SystemMap &systems : SearchOrder(project)) {
        for (auto it = systems.map->constBegin(); it != systems.map->constEnd(); ++it) {
            if (ArrayIsFedBy(it.value(), it.key(), systems.kind, processorName))
                return true;
        }
    }
    return false;
}
