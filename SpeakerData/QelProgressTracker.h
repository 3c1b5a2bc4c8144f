// Turns the running byte count of one network reply into increments, so that
// a batch of parallel downloads can add the increments of all its replies into
// one total. One tracker per reply, created without parent and kept by the
// batch that owns the reply for as long as the reply reports. GUI thread only.
#pragma once

#include <QObject>

class QelProgressTracker : public QObject
{
    Q_OBJECT
public:
    explicit QelProgressTracker(QObject *parent = nullptr) : QObject(parent) {}

public slots:
    // Connected to the reply's downloadProgress(qint64,qint64); the total is
    // not used. The increment is passed on unbounded: a count below the
    // previous one gives a negative increment, which the receiver must bound.
    void onDownloadProgress(qint64 received, qint64 total);

signals:
    void bytesSent(qint64 increment);

private:
    qint64 previous = 0;
};
