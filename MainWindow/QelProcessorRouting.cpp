#include "MainWindow/QelProcessorRouting.h"

#include "Application/QelConstants.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Processor/QelProcessorOutputs.h"
#include "Project/QelProject.h"

namespace QelProcessorRouting {

const QString SELECT_PROCESSOR = QStringLiteral("Select Processor");
const QString SELECT_CHANNEL = QStringLiteral("Select Channel");

int OutputCount(const QString &processorType, int otherTypeOutputs)
{
    return QelProcessorOutputs::Count(processorType, otherTypeOutputs);
}

bool IsColumnArrayType(const QString &processorType)
{
    return processorType == QelConst::PROCESSOR_KOL_32 || processorType == QelConst::PROCESSOR_KOL_64
           || processorType == QelConst::PROCESSOR_KOL_96;
}

QStringList ProcessorChoices(const QelProject *project, bool columnArrays)
{
    if (!project)
        return {};
    QStringList choices{SELECT_PROCESSOR};
    for (const QString &name : project->processorNames) {
        if (!columnArrays) {
            const QelDeviceConfigurationSettings *processor = project->GetProcessorByName(name);
            if (processor && IsColumnArrayType(processor->getDeviceType()))
                continue;
        }
        choices << name;
    }
    return choices;
}

QStringList OutputLabels(const QelProject *project, const QString &processorName, int otherTypeOutputs)
{
    QStringList labels;
    const QelDeviceConfigurationSettings *processor = project ? project->GetProcessorByName(processorName) : nullptr;
    if (!processor || !processor->getOutputProcessing())
        return labels;
    const int count = OutputCount(processor->getDeviceType(), otherTypeOutputs);
    for (int i = 0; i < count; ++i) {
        const QelOutputChannel *output = processor->getOutputProcessing()->GetChannelAt(i);
        if (output && output->getChannelSettings())
            labels << output->getChannelSettings()->getLabel();
    }
    return labels;
}

QStringList OutputChoices(const QelProject *project, const QString &processorName, int otherTypeOutputs)
{
    if (!project)
        return {};
    return QStringList{SELECT_CHANNEL} + OutputLabels(project, processorName, otherTypeOutputs);
}

QString FirstProcessorName(const QelProject *project)
{
    return project && !project->processorNames.isEmpty() ? project->processorNames.first() : QString();
}

} // namespace QelProcessorRouting
