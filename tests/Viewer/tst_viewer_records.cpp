// The response viewer's records as far as the plots read them: a trace's
// curves and display fields, the frequency-response row map that shares its
// traces and hands out plain pointers, and the viewer settings' defaults.
#include "Viewer/QelFrequencyResponse.h"
#include "Viewer/QelFrequencyResponseTrace.h"
#include "Viewer/QelMeasurementViewerSettings.h"
#include "Viewer/QelTraceItem.h"

#include <QTest>

class TestViewerRecords : public QObject
{
    Q_OBJECT
private slots:
    void newTrace();
    void curvesAreCopiedOut();
    void rowMapSharesItsTraces();
    void newSettings();
};

void TestViewerRecords::newTrace()
{
    QelFrequencyResponseTrace trace;
    QVERIFY(!trace.GetVisible());
    QVERIFY(trace.GetTraceName().isEmpty());
    QCOMPARE(trace.GetResultOffset(), 0);
    QCOMPARE(trace.GetRoomOffset(), 0);
    QCOMPARE(trace.GetProcessorOffset(), 0);
    const QVector<QelTraceItem *> curves = {trace.getResultAmplitude(), trace.getResultPhase(),
                                             trace.getRoomAmplitude(),   trace.getRoomPhase(),
                                             trace.getProcessorAmplitude(), trace.getProcessorPhase(),
                                             trace.getIFFT()};
    for (int i = 0; i < curves.size(); ++i) {
        QVERIFY(curves[i]);
        QVERIFY(curves[i]->getXList().isEmpty() && curves[i]->getYList().isEmpty());
        // Seven curves of their own.
        for (int j = 0; j < i; ++j)
            QVERIFY(curves[i] != curves[j]);
    }
}

void TestViewerRecords::curvesAreCopiedOut()
{
    QelTraceItem curve;
    curve.setXList({1.0f, 2.0f});
    curve.setYList({3.0f});
    QVector<float> x = curve.getXList();
    x[0] = 9.0f;
    QCOMPARE(curve.getXList(), (QVector<float>{1.0f, 2.0f}));
    // An empty y list leaves the x values alone.
    curve.setYList({});
    QCOMPARE(curve.getXList().size(), 2);
    curve.Clear();
    QVERIFY(curve.getXList().isEmpty() && curve.getYList().isEmpty());
}

void TestViewerRecords::rowMapSharesItsTraces()
{
    QelFrequencyResponse response;
    QVERIFY(response.getProcessorInverted());
    QVERIFY(response.getFreqResponseTraceList().isEmpty());
    QWeakPointer<QelFrequencyResponseTrace> watch;
    {
        auto live = QSharedPointer<QelFrequencyResponseTrace>::create();
        watch = live;
        // Row 1 is an empty recall slot.
        response.setFreqResponseTraceList({{0, live}, {1, {}}, {3, live}});
    }
    const QMap<int, QelFrequencyResponseTrace *> rows = response.getFreqResponseTraceList();
    QCOMPARE(rows.keys(), (QList<int>{0, 1, 3}));
    QVERIFY(rows.value(0));
    QCOMPARE(rows.value(1), nullptr);
    QCOMPARE(rows.value(3), rows.value(0));
    // The row map keeps the trace alive; replacing it lets the trace go once.
    QVERIFY(!watch.isNull());
    response.setFreqResponseTraceList({});
    QVERIFY(watch.isNull());

    response.setCurrentTraceList({"Hall A", "Hall B"});
    QCOMPARE(response.getCurrentTraceList(), (QVector<QString>{"Hall A", "Hall B"}));
    response.SetProcessorInverted(false);
    QVERIFY(!response.getProcessorInverted());
}

void TestViewerRecords::newSettings()
{
    QelMeasurementViewerSettings settings;
    QVERIFY(settings.getfreqResponseObj());
    QCOMPARE(settings.getfreqResponseObj(), settings.getfreqResponseObj());
    QVERIFY(!settings.getPan());
    settings.setPan(true);
    QVERIFY(settings.getPan());
}

QTEST_GUILESS_MAIN(TestViewerRecords)
#include "tst_viewer_records.moc"
