#include "Project/QelOutputRelink.h"

#include "Project/QelProcessorLinks.h"
#include "Systems/QelGradientLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

int QelOutputRelink::RelabelOutput(QelProject &project, const QString &processorName, const QString &oldLabel,
                                   const QString &newLabel)
{
    if (processorName.isEmpty() || oldLabel.isEmpty() || oldLabel == newLabel)
        return 0;
    int moved = 0;
    for (const QelProcessorLinks::SystemMap &systems : QelProcessorLinks::SearchOrder(project)) {
        for (QelSystemLoudSpeakerArray *array : *systems.map) {
            if (!array)
                continue;
            // Every cabinet, a flown array's frame included: a frame that
            // carries a link keeps it pointing at an output that exists.
            for (QelSystemLoudSpeakerElement *cabinet : array->getLsSystemelement()) {
                if (cabinet && cabinet->getProcessorName() == processorName
                    && cabinet->getOutputChannel() == oldLabel) {
                    cabinet->setOutputChannel(newLabel);
                    ++moved;
                }
            }
            if (systems.kind != QelProcessorLinks::GRADIENT)
                continue;
            auto *gradient = dynamic_cast<QelGradientLoudSpeakerArray *>(array);
            if (gradient && gradient->getRearProcessorName() == processorName
                && gradient->getRearOutputChannel() == oldLabel) {
                gradient->setRearOutputChannel(newLabel);
                ++moved;
            }
        }
    }
    return moved;
}
