// The response viewer's records: a trace's curves and display fields, what
// its clears keep, the view states' defaults and name rules, and who frees a
// trace that name maps and row maps share (each trace once, by its last
// holder), down to the destruction of the viewer settings.
#include "ViewerStateFields.h"

#include "Viewer/QelFrequencyResponse.h"
#include "Viewer/QelFrequencyResponseTrace.h"
#include "Viewer/QelHeadRoom.h"
#include "Viewer/QelHeadRoomTrace.h"
#include "Viewer/QelMeasurementViewerSettings.h"
#include "Viewer/QelTraceItem.h"

#include <QTest>

#include <functional>

class TestViewerRecords : public QObject
{
    Q_OBJECT
private slots:
    void newTrace();
    void curvesAreCopiedOut();
    void rowMapSharesItsTraces();
    void newSettings();
    void newTraceIdentity();
    void curveSetterHandsBackTheHeldCurve();
    void clearsKeepWhatIdentifiesATrace_data();
    void clearsKeepWhatIdentifiesATrace();
    void newHeadRoomTrace();
    void newResponseViewState();
    void newHeadRoomViewState();
    void everyFieldKeepsItsValue();
    void nameMapRules_data();
    void nameMapRules();
    void refusedTraceStaysWithItsHolder();
    void tracesAreFreedOnceByTheirLastHolder();
    void headRoomTracesAreFreedOnceByTheirLastHolder();
    void settingsHoldTwoViewStates();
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

namespace {

QVector<QelTraceItem *> allCurves(const QelFrequencyResponseTrace &trace)
{
    return {trace.getResultAmplitude(),   trace.getResultPhase(),
            trace.getRoomAmplitude(),     trace.getRoomPhase(),
            trace.getProcessorAmplitude(), trace.getProcessorPhase(),
            trace.getIFFT(),              trace.getInvertedProcessorMagnitude(),
            trace.getInvertedProcessorPhase()};
}

// The frequency-response trace's curves by name, for the clear tables.
const QStringList &curveNames()
{
    static const QStringList names = {"resultAmplitude",   "resultPhase",    "roomAmplitude",
                                      "roomPhase",         "processorAmplitude", "processorPhase",
                                      "ifft",              "invertedProcessorMagnitude", "invertedProcessorPhase"};
    return names;
}

void fillCurve(QelTraceItem *curve, float seed)
{
    curve->setXList({seed, seed + 1.0f});
    curve->setYList({-seed});
}

} // namespace

void TestViewerRecords::newTraceIdentity()
{
    QelFrequencyResponseTrace trace;
    const QVector<QelTraceItem *> curves = allCurves(trace);
    QCOMPARE(curves.size(), 9);
    for (int i = 0; i < curves.size(); ++i) {
        QVERIFY(curves[i]);
        QVERIFY(curves[i]->getXList().isEmpty() && curves[i]->getYList().isEmpty());
        for (int j = 0; j < i; ++j)
            QVERIFY(curves[i] != curves[j]);
    }
    QVERIFY(!trace.GetTraceColor().isValid());
    QVERIFY(trace.GetChannelName().isEmpty());
    QVERIFY(trace.GetMicrophoneName().isEmpty());
    QVERIFY(trace.GetProcessorName().isEmpty());
    QCOMPARE(trace.GetResultValue(), 0.0);
    QVERIFY(trace.GetResultfreqResponse().isEmpty());
    QVERIFY(trace.GetProcessorChannelResponse().isEmpty());

    // Complex responses are copied out, real part first.
    trace.SetResultfreqResponse({{1.0, -2.0}});
    QVector<std::complex<double>> out = trace.GetResultfreqResponse();
    out[0] = {5.0, 5.0};
    QCOMPARE(trace.GetResultfreqResponse().at(0).real(), 1.0);
    QCOMPARE(trace.GetResultfreqResponse().at(0).imag(), -2.0);
}

void TestViewerRecords::curveSetterHandsBackTheHeldCurve()
{
    QelFrequencyResponseTrace trace;
    QelTraceItem *before = trace.getIFFT();
    fillCurve(before, 3.0f);
    auto replacement = std::make_unique<QelTraceItem>();
    QelTraceItem *given = replacement.get();
    std::unique_ptr<QelTraceItem> previous = trace.setIFFT(std::move(replacement));
    QCOMPARE(trace.getIFFT(), given);
    QCOMPARE(previous.get(), before);
    QCOMPARE(previous->getXList(), (QVector<float>{3.0f, 4.0f}));
    // A null curve is refused: the trace never lacks one.
    QVERIFY(!trace.setIFFT(nullptr));
    QCOMPARE(trace.getIFFT(), given);

    QelHeadRoomTrace headRoom;
    QelTraceItem *spectrum = headRoom.GetPeakSpectrum_Max();
    std::unique_ptr<QelTraceItem> back = headRoom.SetPeakSpectrum_Max(std::make_unique<QelTraceItem>());
    QCOMPARE(back.get(), spectrum);
    QVERIFY(headRoom.GetPeakSpectrum_Max() && headRoom.GetPeakSpectrum_Max() != spectrum);
    QVERIFY(!headRoom.SetRMSSpectrum(nullptr));
    QVERIFY(headRoom.GetRMSSpectrum());
}

void TestViewerRecords::clearsKeepWhatIdentifiesATrace_data()
{
    QTest::addColumn<bool>("processorClear");
    QTest::addColumn<QStringList>("emptied");
    QTest::newRow("ClearTrace") << false
                                << QStringList{"resultAmplitude", "resultPhase", "roomAmplitude", "roomPhase",
                                               "ifft"};
    QTest::newRow("ClearProcessorTrace") << true
                                         << QStringList{"processorAmplitude", "processorPhase",
                                                        "invertedProcessorMagnitude", "invertedProcessorPhase"};
}

void TestViewerRecords::clearsKeepWhatIdentifiesATrace()
{
    QFETCH(bool, processorClear);
    QFETCH(QStringList, emptied);
    QelFrequencyResponseTrace trace;
    const QVector<QelTraceItem *> curves = allCurves(trace);
    for (int i = 0; i < curves.size(); ++i)
        fillCurve(curves[i], float(i + 1));
    trace.SetResultfreqResponse({{1.0, 2.0}});
    trace.SetProcessorChannelResponse({{3.0, 4.0}});
    trace.SetVisible(true);
    trace.SetTraceName("Hall A");
    trace.SetTraceColor(QColor(4, 97, 251, 255));
    trace.SetRoomOffset(-3);
    trace.SetResultOffset(2);
    trace.SetProcessorOffset(7);
    trace.SetChannelName("Out 1");
    trace.SetMicrophoneName("Mic 2");
    trace.SetProcessorName("Rack 3");
    trace.SetResultValue(12.5);

    if (processorClear)
        trace.ClearProcessorTrace();
    else
        trace.ClearTrace();

    for (int i = 0; i < curves.size(); ++i) {
        const bool gone = emptied.contains(curveNames().at(i));
        QVERIFY2(curves[i]->getXList().isEmpty() == gone, qPrintable(curveNames().at(i)));
        QVERIFY2(curves[i]->getYList().isEmpty() == gone, qPrintable(curveNames().at(i)));
        if (!gone)
            QCOMPARE(curves[i]->getXList().first(), float(i + 1));
    }
    QCOMPARE(trace.GetResultfreqResponse().size(), 1);
    QCOMPARE(trace.GetProcessorChannelResponse().size(), 1);
    QVERIFY(trace.GetVisible());
    QCOMPARE(trace.GetTraceName(), QString("Hall A"));
    QCOMPARE(trace.GetTraceColor(), QColor(4, 97, 251, 255));
    QCOMPARE(trace.GetRoomOffset(), -3);
    QCOMPARE(trace.GetResultOffset(), 2);
    QCOMPARE(trace.GetProcessorOffset(), 7);
    QCOMPARE(trace.GetChannelName(), QString("Out 1"));
    QCOMPARE(trace.GetMicrophoneName(), QString("Mic 2"));
    QCOMPARE(trace.GetProcessorName(), QString("Rack 3"));
    QCOMPARE(trace.GetResultValue(), 12.5);
}

void TestViewerRecords::newHeadRoomTrace()
{
    QelHeadRoomTrace trace;
    const QVector<QelTraceItem *> spectra = {trace.GetRMSSpectrum(), trace.GetRMSSpectrum_Max(),
                                             trace.GetPeakSpectrum(), trace.GetPeakSpectrum_Max()};
    for (int i = 0; i < spectra.size(); ++i) {
        QVERIFY(spectra[i]);
        QVERIFY(spectra[i]->getXList().isEmpty() && spectra[i]->getYList().isEmpty());
        for (int j = 0; j < i; ++j)
            QVERIFY(spectra[i] != spectra[j]);
    }
    QVERIFY(!trace.GetVisible());
    QVERIFY(trace.GetTraceName().isEmpty() && trace.GetMicrophoneName().isEmpty());
    QCOMPARE(trace.GetAvgSPL_A(), 0.0);
    QCOMPARE(trace.GetAvgSPL_C(), 0.0);
    QCOMPARE(trace.GetAvgSPL_Z(), 0.0);
    QCOMPARE(trace.GetLinearPeakSPL(), 0.0);
    QCOMPARE(trace.GetMaxLinearPeakSPL(), 0.0);

    // Clearing the spectra keeps levels, names and visibility.
    for (int i = 0; i < spectra.size(); ++i)
        fillCurve(spectra[i], float(i));
    trace.SetVisible(true);
    trace.SetTraceName("Hall A");
    trace.SetMicrophoneName("Mic 1");
    trace.SetAvgSPL_A(101.5);
    trace.SetAvgSPL_C(102.5);
    trace.SetAvgSPL_Z(103.5);
    trace.SetLinearPeakSPL(110.25);
    trace.SetMaxLinearPeakSPL(120.75);
    trace.ClearAllTraces();
    for (QelTraceItem *spectrum : spectra)
        QVERIFY(spectrum->getXList().isEmpty() && spectrum->getYList().isEmpty());
    QVERIFY(trace.GetVisible());
    QCOMPARE(trace.GetTraceName(), QString("Hall A"));
    QCOMPARE(trace.GetMicrophoneName(), QString("Mic 1"));
    QCOMPARE(trace.GetAvgSPL_A(), 101.5);
    QCOMPARE(trace.GetAvgSPL_C(), 102.5);
    QCOMPARE(trace.GetAvgSPL_Z(), 103.5);
    QCOMPARE(trace.GetLinearPeakSPL(), 110.25);
    QCOMPARE(trace.GetMaxLinearPeakSPL(), 120.75);
}

void TestViewerRecords::newResponseViewState()
{
    QelFrequencyResponse response;
    for (const auto &field : ResponseTextFields()) {
        const QString value = (response.*field.get)();
        if (QByteArray(field.name) == "getSmoothing")
            QCOMPARE(value, QString("No Smoothing"));
        else
            QVERIFY2(value.isEmpty(), field.name);
    }
    // The scale values start as a fitted 90 dB scale: 90, 90, 0; the live
    // row's offsets at 0.
    for (const auto &field : ResponseIntegerFields()) {
        const QByteArray name(field.name);
        const int expected = name.startsWith("GetWidget") && !name.endsWith("MinVal") ? 90 : 0;
        QCOMPARE((response.*field.get)(), expected);
    }
    QCOMPARE(ResponseIntegerFields().size(), 27);
    for (const auto &field : ResponseFlagFields())
        QCOMPARE((response.*field.get)(), QByteArray(field.name) == "getProcessorInverted");
    QCOMPARE(ResponseFlagFields().size(), 10);
    for (const auto &field : ResponseLabelFields())
        QVERIFY2((response.*field.get)().isEmpty(), field.name);
    QCOMPARE(response.getAutoDelayDuration(), 0.0f);
    QCOMPARE(response.getDelayValue(), 0.0);
    QCOMPARE(response.getPeakImpulse(), 0.0);
    QVERIFY(response.GetMicrophoneDelayList().isEmpty());
    QVERIFY(response.GetView().isEmpty());
    QVERIFY(response.getCurrentTraceList().isEmpty());
    QVERIFY(response.getTraceList().isEmpty());
    QCOMPARE(response.GetNumberOfTraces(), 0);
    QCOMPARE(response.GetTraceByName("Live Trace"), nullptr);
}

void TestViewerRecords::newHeadRoomViewState()
{
    QelHeadRoom headRoom;
    QCOMPARE(headRoom.GetSelectedNoise(), QString("Pink Noise - dB(V)"));
    for (const auto &field : HeadRoomTextFields())
        if (QByteArray(field.name) != "GetSelectedNoise")
            QVERIFY2((headRoom.*field.get)().isEmpty(), field.name);
    QCOMPARE(headRoom.GetSignalLevel(), 0.0);
    QVERIFY(!headRoom.GetCompensateGain());
    QVERIFY(headRoom.GetShowRMSSpectrum());
    QVERIFY(!headRoom.GetShowRMSSpectrum_Max());
    QVERIFY(headRoom.GetShowPeakSpectrum());
    QVERIFY(!headRoom.GetShowPeakSpectrum_Max());
    QVERIFY(!headRoom.GetHeadRoomXAxisZoom());
    QCOMPARE(headRoom.GetWidgetHeadRoomMaxAmplitude(), 90);
    QCOMPARE(headRoom.GetWidgetHeadRoomMaxVal(), 90);
    QCOMPARE(headRoom.GetWidgetHeadRoomMinVal(), 0);
    QVERIFY(headRoom.GetTraceList().isEmpty());
    QVERIFY(headRoom.GetHeadRoomTraceList().isEmpty());
    QVERIFY(headRoom.GetListOfSpeakerExcessGainDetails().isEmpty());
    QVERIFY(headRoom.GetHeadRoomYAxisLabelList().isEmpty());
    QCOMPARE(headRoom.GetNumberOfTraces(), 0);
    QVERIFY(!headRoom.ContainsTrace("Live Trace"));
}

void TestViewerRecords::everyFieldKeepsItsValue()
{
    // Each setter writes its own field: distinct values in, the same out.
    QelFrequencyResponse response;
    int n = 0;
    for (const auto &field : ResponseTextFields())
        (response.*field.set)(QString("text %1").arg(n++));
    for (const auto &field : ResponseIntegerFields())
        (response.*field.set)(1000 + n++);
    for (const auto &field : ResponseLabelFields())
        (response.*field.set)({float(n++)});
    n = 0;
    for (const auto &field : ResponseTextFields())
        QCOMPARE((response.*field.get)(), QString("text %1").arg(n++));
    for (const auto &field : ResponseIntegerFields())
        QCOMPARE((response.*field.get)(), 1000 + n++);
    for (const auto &field : ResponseLabelFields())
        QCOMPARE((response.*field.get)(), QVector<float>{float(n++)});
    for (int i = 0; i < ResponseFlagFields().size(); ++i) {
        for (const auto &field : ResponseFlagFields())
            (response.*field.set)(false);
        (response.*ResponseFlagFields().at(i).set)(true);
        for (int j = 0; j < ResponseFlagFields().size(); ++j)
            QCOMPARE((response.*ResponseFlagFields().at(j).get)(), i == j);
    }

    QelHeadRoom headRoom;
    n = 0;
    for (const auto &field : HeadRoomTextFields())
        (headRoom.*field.set)(QString("text %1").arg(n++));
    for (const auto &field : HeadRoomIntegerFields())
        (headRoom.*field.set)(-n++);
    n = 0;
    for (const auto &field : HeadRoomTextFields())
        QCOMPARE((headRoom.*field.get)(), QString("text %1").arg(n++));
    for (const auto &field : HeadRoomIntegerFields())
        QCOMPARE((headRoom.*field.get)(), -n++);
    for (int i = 0; i < HeadRoomFlagFields().size(); ++i) {
        for (const auto &field : HeadRoomFlagFields())
            (headRoom.*field.set)(false);
        (headRoom.*HeadRoomFlagFields().at(i).set)(true);
        for (int j = 0; j < HeadRoomFlagFields().size(); ++j)
            QCOMPARE((headRoom.*HeadRoomFlagFields().at(j).get)(), i == j);
    }
    // The processor offset's setter keeps its three s.
    response.SetProcesssorOffset(-4);
    QCOMPARE(response.GetProcessorOffset(), -4);
}

void TestViewerRecords::nameMapRules_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("DeleteTrace") << "DeleteTrace";
    QTest::newRow("DeleteStoredTrace") << "DeleteStoredTrace";
    QTest::newRow("ClearTrace") << "ClearTrace";
}

void TestViewerRecords::nameMapRules()
{
    QFETCH(QString, operation);
    QelFrequencyResponse response;
    auto hallA = QSharedPointer<QelFrequencyResponseTrace>::create();
    auto hallB = QSharedPointer<QelFrequencyResponseTrace>::create();
    response.AddNewTrace("Hall A", hallA);
    response.AddNewTrace("hall a", hallB);
    // Names are exact: a different letter case is another name.
    QCOMPARE(response.GetNumberOfTraces(), 2);
    QCOMPARE(response.GetTraceByName("Hall A"), hallA.data());
    QCOMPARE(response.GetTraceByName("hall a"), hallB.data());
    QVERIFY(!response.ContainsTrace("HALL A"));
    QCOMPARE(response.GetTraceByName("Hall"), nullptr);
    QCOMPARE(response.getTraceList().keys(), (QList<QString>{"Hall A", "hall a"}));

    response.setFreqResponseTraceList({{0, hallA}, {1, {}}, {2, {}}, {3, {}}, {4, {}}});
    response.setCurrentTraceList({"Hall A", "Recall Trace", "Recall Trace", "Recall Trace"});
    response.SetView({true, false, false, false, true});
    QWeakPointer<QelFrequencyResponseTrace> watchA = hallA, watchB = hallB;
    hallA.reset();
    hallB.reset();

    if (operation == "DeleteTrace")
        response.DeleteTrace("Hall A");
    else if (operation == "DeleteStoredTrace")
        response.DeleteStoredTrace("Hall A");
    else
        response.ClearTrace();
    QVERIFY(!response.ContainsTrace("Hall A"));
    QCOMPARE(response.ContainsTrace("hall a"), operation != "ClearTrace");
    // Removing an absent name changes nothing.
    response.DeleteTrace("Nowhere");
    response.DeleteStoredTrace("Nowhere");
    QCOMPARE(response.GetNumberOfTraces(), operation == "ClearTrace" ? 0 : 1);

    // The row that shows the trace keeps it; the rest of the state stays.
    QVERIFY(!watchA.isNull());
    QCOMPARE(response.getFreqResponseTraceList().value(0), watchA.toStrongRef().data());
    QCOMPARE(response.getFreqResponseTraceList().keys(), (QList<int>{0, 1, 2, 3, 4}));
    QCOMPARE(response.getCurrentTraceList().first(), QString("Hall A"));
    QCOMPARE(response.GetView(), (QVector<bool>{true, false, false, false, true}));
    QCOMPARE(watchB.isNull(), operation == "ClearTrace");
    // Once the row lets go too, the trace is freed.
    response.setFreqResponseTraceList({});
    QVERIFY(watchA.isNull());
}

void TestViewerRecords::refusedTraceStaysWithItsHolder()
{
    QelFrequencyResponse response;
    auto first = QSharedPointer<QelFrequencyResponseTrace>::create();
    first->SetTraceName("first");
    response.AddNewTrace("Hall A", first);
    QWeakPointer<QelFrequencyResponseTrace> refused;
    {
        auto second = QSharedPointer<QelFrequencyResponseTrace>::create();
        refused = second;
        response.AddNewTrace("Hall A", second);
        QCOMPARE(response.GetNumberOfTraces(), 1);
        QCOMPARE(response.GetTraceByName("Hall A"), first.data());
        QCOMPARE(response.GetTraceByName("Hall A")->GetTraceName(), QString("first"));
    }
    // The refused trace was its caller's alone: gone with the caller's hold.
    QVERIFY(refused.isNull());

    QelHeadRoom headRoom;
    auto held = QSharedPointer<QelHeadRoomTrace>::create();
    headRoom.AddNewTrace("Hall A", held);
    QWeakPointer<QelHeadRoomTrace> refusedHeadRoom;
    {
        auto other = QSharedPointer<QelHeadRoomTrace>::create();
        refusedHeadRoom = other;
        headRoom.AddNewTrace("Hall A", other);
        QCOMPARE(headRoom.GetNumberOfTraces(), 1);
        QCOMPARE(headRoom.GetTraceByName("Hall A"), held.data());
    }
    QVERIFY(refusedHeadRoom.isNull());
    QCOMPARE(headRoom.GetSharedTraceByName("Hall A"), held);
    QVERIFY(headRoom.GetSharedTraceByName("hall a").isNull());
}

void TestViewerRecords::tracesAreFreedOnceByTheirLastHolder()
{
    QWeakPointer<QelFrequencyResponseTrace> named, shown, both, live;
    QelFrequencyResponse::TraceRows viewerRows;
    {
        QelFrequencyResponse response;
        auto namedTrace = QSharedPointer<QelFrequencyResponseTrace>::create();
        auto shownTrace = QSharedPointer<QelFrequencyResponseTrace>::create();
        auto bothTrace = QSharedPointer<QelFrequencyResponseTrace>::create();
        auto liveTrace = QSharedPointer<QelFrequencyResponseTrace>::create();
        named = namedTrace;
        shown = shownTrace;
        both = bothTrace;
        live = liveTrace;
        response.AddNewTrace("Named", namedTrace);
        response.AddNewTrace("Both", bothTrace);
        // The trace file's copy of the live trace, read back under its name.
        response.AddNewTrace("Live Trace", QSharedPointer<QelFrequencyResponseTrace>::create());
        response.setFreqResponseTraceList({{0, liveTrace}, {1, bothTrace}, {2, shownTrace}});
        // The viewer's own table shares the live trace and a recalled one.
        viewerRows = {{0, liveTrace}, {1, bothTrace}};
        // setTraceList replaces the map; the replaced entries are let go.
        QelFrequencyResponse::TraceNames names = response.getSharedTraceList();
        QCOMPARE(names.size(), 3);
        response.setTraceList(names);
    }
    // The view state is gone: what only it held is freed; what the viewer
    // still shows lives on.
    QVERIFY(named.isNull());
    QVERIFY(shown.isNull());
    QVERIFY(!both.isNull());
    QVERIFY(!live.isNull());
    viewerRows.clear();
    QVERIFY(both.isNull());
    QVERIFY(live.isNull());
}

void TestViewerRecords::headRoomTracesAreFreedOnceByTheirLastHolder()
{
    QWeakPointer<QelHeadRoomTrace> named, rowOnly;
    QWeakPointer<QelFrequencyResponseTrace> responseHalf;
    QSharedPointer<QelHeadRoomTrace> kept = QSharedPointer<QelHeadRoomTrace>::create();
    {
        QelMeasurementViewerSettings settings;
        // The other half of the pair, in the frequency-response view state's
        // name map and its row map at once.
        auto pairTrace = QSharedPointer<QelFrequencyResponseTrace>::create();
        responseHalf = pairTrace;
        settings.getfreqResponseObj()->AddNewTrace("Named", pairTrace);
        settings.getfreqResponseObj()->setFreqResponseTraceList({{1, pairTrace}});
        QelHeadRoom *headRoom = settings.getHeadRoomObj();
        auto namedTrace = QSharedPointer<QelHeadRoomTrace>::create();
        auto rowTrace = QSharedPointer<QelHeadRoomTrace>::create();
        named = namedTrace;
        rowOnly = rowTrace;
        headRoom->AddNewTrace("Named", namedTrace);
        headRoom->AddNewTrace("Kept", kept);
        headRoom->SetHeadRoomTraceList({{0, rowTrace}, {1, namedTrace}, {2, {}}});
        QCOMPARE(headRoom->GetHeadRoomTraceList().value(1), namedTrace.data());
        QCOMPARE(headRoom->GetHeadRoomTraceList().value(2), nullptr);
        headRoom->DeleteStoredTrace("Named");
        QVERIFY(!headRoom->ContainsTrace("Named"));
        QCOMPARE(headRoom->GetHeadRoomTraceList().value(1), namedTrace.data());
        headRoom->ClearTrace();
        QCOMPARE(headRoom->GetNumberOfTraces(), 0);
        QCOMPARE(headRoom->GetHeadRoomTraceList().size(), 3);
        headRoom->AddNewTrace("Kept", kept);
    }
    QVERIFY(named.isNull());
    QVERIFY(rowOnly.isNull());
    QVERIFY(responseHalf.isNull());
    // A trace held elsewhere outlives the settings, which no longer hold it.
    QVERIFY(kept->GetRMSSpectrum());
    QWeakPointer<QelHeadRoomTrace> watchKept = kept;
    kept.reset();
    QVERIFY(watchKept.isNull());
}

void TestViewerRecords::settingsHoldTwoViewStates()
{
    QelMeasurementViewerSettings settings;
    QVERIFY(settings.getfreqResponseObj());
    QVERIFY(settings.getHeadRoomObj());
    QVERIFY(!settings.getLinkAll());
    QVERIFY(!settings.getZoom());
    QVERIFY(!settings.getPan());
    settings.setLinkAll(true);
    settings.setZoom(true);
    QVERIFY(settings.getLinkAll() && settings.getZoom() && !settings.getPan());

    QelFrequencyResponse *response = settings.getfreqResponseObj();
    auto replacement = std::make_unique<QelFrequencyResponse>();
    QelFrequencyResponse *given = replacement.get();
    std::unique_ptr<QelFrequencyResponse> previous = settings.setfreqResponseObj(std::move(replacement));
    QCOMPARE(previous.get(), response);
    QCOMPARE(settings.getfreqResponseObj(), given);
    QVERIFY(!settings.setfreqResponseObj(nullptr));
    QCOMPARE(settings.getfreqResponseObj(), given);

    QelHeadRoom *headRoom = settings.getHeadRoomObj();
    std::unique_ptr<QelHeadRoom> previousHeadRoom = settings.setHeadRoomObj(std::make_unique<QelHeadRoom>());
    QCOMPARE(previousHeadRoom.get(), headRoom);
    QVERIFY(!settings.setHeadRoomObj(nullptr));
    QVERIFY(settings.getHeadRoomObj() && settings.getHeadRoomObj() != headRoom);
}

QTEST_GUILESS_MAIN(TestViewerRecords)
#include "tst_viewer_records.moc"
