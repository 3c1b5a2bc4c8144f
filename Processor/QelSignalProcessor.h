// The project's signal-processor object, read by the processor window from the
// active project. Owned by its project, created and deleted with it. Its
// remembered channel-panel state arrives with the processor window.
#pragma once

class QelSignalProcessor
{
public:
    QelSignalProcessor() = default;
    QelSignalProcessor(const QelSignalProcessor &) = delete;
    QelSignalProcessor &operator=(const QelSignalProcessor &) = delete;
};
