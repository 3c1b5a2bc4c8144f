/*
 * Creates the channel-panel state with the object and deletes it with it.
 */
#include "Processor/QelSignalProcessor.h"

#include "Processor/QelChannelPanelState.h"

QelSignalProcessor::QelSignalProcessor() : channelPanelState(new QelChannelPanelState)
{
}

QelSignalProcessor::~QelSignalProcessor()
{
    delete channelPanelState;
}
