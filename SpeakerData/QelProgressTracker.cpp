#include "SpeakerData/QelProgressTracker.h"

void QelProgressTracker::onDownloadProgress(qint64 received, qint64 total)
{
    Q_UNUSED(total)
    const qint64 increment = received - previous;
    previous = received;
    emit bytesSent(increment);
}
