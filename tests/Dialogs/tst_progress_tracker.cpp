// The download progress relay: cumulative reports become increments, whatever
// the total says.
#include "SpeakerData/QelProgressTracker.h"

#include <QSignalSpy>
#include <QTest>

class TestProgressTracker : public QObject
{
    Q_OBJECT
private slots:
    void increments_data()
    {
        QTest::addColumn<QList<qint64>>("reports");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QList<qint64>>("increments");
        QTest::newRow("growing") << QList<qint64>{100, 250, 250, 1000} << qint64(1000)
                                 << QList<qint64>{100, 150, 0, 750};
        QTest::newRow("first report of zero") << QList<qint64>{0} << qint64(10) << QList<qint64>{0};
        QTest::newRow("count going back") << QList<qint64>{1000, 500} << qint64(1000) << QList<qint64>{1000, -500};
        QTest::newRow("unknown total") << QList<qint64>{100, 250, 250, 1000} << qint64(-1)
                                       << QList<qint64>{100, 150, 0, 750};
        QTest::newRow("zero total") << QList<qint64>{7, 9} << qint64(0) << QList<qint64>{7, 2};
    }

    void increments()
    {
        QFETCH(QList<qint64>, reports);
        QFETCH(qint64, total);
        QFETCH(QList<qint64>, increments);
        QelProgressTracker tracker;
        QSignalSpy spy(&tracker, &QelProgressTracker::bytesSent);
        for (qint64 received : reports)
            tracker.onDownloadProgress(received, total);
        QList<qint64> got;
        for (const QList<QVariant> &args : spy)
            got << args.at(0).toLongLong();
        QCOMPARE(got, increments);
    }

    // Two relays keep their own counts, so parallel replies add up.
    void relaysAreIndependent()
    {
        QelProgressTracker a;
        QelProgressTracker b;
        qint64 sum = 0;
        for (QelProgressTracker *t : {&a, &b})
            connect(t, &QelProgressTracker::bytesSent, this, [&sum](qint64 n) { sum += n; });
        a.onDownloadProgress(100, 300);
        b.onDownloadProgress(50, 60);
        a.onDownloadProgress(300, 300);
        b.onDownloadProgress(60, 60);
        QCOMPARE(sum, qint64(360));
    }
};

QTEST_GUILESS_MAIN(TestProgressTracker)
#include "tst_progress_tracker.moc"
