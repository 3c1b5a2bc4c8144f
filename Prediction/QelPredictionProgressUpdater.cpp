/*
 * Loads the worker pointer once per report, so the test and the emit use the same worker; with
 * none set the report is dropped.
 */
#include "Prediction/QelPredictionProgressUpdater.h"

#include "Prediction/QelPredictionWorkerThread.h"

QelPredictionProgressUpdater *QelPredictionProgressUpdater::instance = nullptr;
std::atomic<QelPredictionWorkerThread *> QelPredictionProgressUpdater::predictorThread{nullptr};

bool QelPredictionProgressUpdater::ProgressCallback(const int &percent, const QString &text)
{
    if (QelPredictionWorkerThread *worker = predictorThread.load())
        emit worker->Progress(double(percent), text);
    return true;
}
