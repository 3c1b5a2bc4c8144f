// The project's signal-processor object, read by the processor window from the
// active project. Owned by its project, created and deleted with it; it owns
// the project's remembered channel-panel state.
#pragma once

class QelChannelPanelState;

class QelSignalProcessor
{
public:
    QelSignalProcessor();
    ~QelSignalProcessor();
    QelSignalProcessor(const QelSignalProcessor &) = delete;
    QelSignalProcessor &operator=(const QelSignalProcessor &) = delete;

    QelChannelPanelState *channelPanelState;
};
