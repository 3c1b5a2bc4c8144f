#include "Processor/QelChannelPanelState.h"

#include "SpeakerData/QelProductDefinition.h"

QelChannelPanelState::QelChannelPanelState()
    : outputLabel(QStringLiteral("Output Channel 1")),
      delayUnit(QStringLiteral("Milliseconds")),
      highPassType(QStringLiteral("2nd Order")),
      lowPassType(QStringLiteral("Low pass (Legacy)")),
      atmosGainFactor(QStringLiteral("10%")),
      arrayCorrectionText(QStringLiteral("Edit"))
{
    // The delay-integration text names a catalogue model: the first one the
    // delay-integration list offers.
    const QelProductDefinition &definition = QelProductDefinition::BuiltIn();
    if (!definition.delayIntegrationRows.isEmpty())
        delayIntegrationText = definition.delayIntegrationRows.first().model;
}
