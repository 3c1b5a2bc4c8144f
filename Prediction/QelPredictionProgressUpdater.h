// Relays the progress reports of a prediction run to the running worker: its
// static ProgressCallback is the progress function handed to the driver, and
// turns each (percent, text) into the worker's Progress signal, which reaches
// the GUI thread queued. One instance at a time, made on demand by the run and
// deleted at its end; only one prediction runs at a time.
#pragma once

#include <QObject>
#include <QString>

#include <atomic>

class QelPredictionWorkerThread;

class QelPredictionProgressUpdater : public QObject
{
public:
    // Emits Progress on predictorThread (when set) and returns true.
    static bool ProgressCallback(const int &percent, const QString &text);

    static QelPredictionProgressUpdater *instance;
    static std::atomic<QelPredictionWorkerThread *> predictorThread;
};
