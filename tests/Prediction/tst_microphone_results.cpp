// The microphone step of a run through the prediction state: sources
// straight ahead of the microphones hear their processor response, gain,
// spreading and travel time, which this test works out on its own; an
// unlinked element ahead of the linked ones, a muted one, the composite
// microphone's average over four positions, the smoothings by name, the
// auto-set delay and a stored trace's curves.
#include "Application/QelConstants.h"
#include "Prediction/QelListeningSurefaceData.h"
#include "Prediction/QelPrediction.h"
#include "Prediction/QelTeskLib.h"
#include "PredictionLibrary/TeskLibAir.h"
#include "PredictionRigFixture.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelOutputChannel.h"
#include "Viewer/QelFrequencyResponseTrace.h"

#include "tests/SpeakerData/LogTail.h"

#include <QTest>

#include <vtkDataArray.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <algorithm>

#include <memory>

namespace {

using ComplexMicrophoneResults = std::complex<double>;
using ResponseMicrophoneResults = QVector<ComplexMicrophoneResults>;

// Three elements on the x axis facing +x: an unlinked one first, then two
// linked ones on two outputs.
QVector<rig::Element> line(bool secondMuted = false)
{
    // A linked element has a responseIndex of 0 or more; -1 makes heard() skip this one. Its place
    // at the front, its other model and its 3 dB gain matter: code that counted it among the
    // sources would shift the values of the two behind it.
    rig::Element unlinked;
    unlinked.model = 1;
    unlinked.position = {1.0, 0.0, 0.0};
    unlinked.responseIndex = -1;
    unlinked.gainDb = 3.0;
    unlinked.system = "Spare";
    rig::Element a;
    a.position = {0.0, 0.0, 0.0};
    a.delayMs = 1.5;
    a.system = "Left";
    // For a microphone at x = 10 this element is 12 m away and the one before it 10 m. Position,
    // delay, gain and response index all differ between the two, so an exchange of any of these
    // values shows in the sum.
    rig::Element b;
    b.position = {-2.0, 0.0, 0.0};
    b.responseIndex = 1;
    b.delayMs = 0.5;
    b.gainDb = -6.0;
    b.muted = secondMuted;
    b.system = "Right";
    return {unlinked, a, b};
}

// What a microphone at (x, 0, 0) hears from the linked elements.
ResponseMicrophoneResults heard(const QVector<rig::Element> &elements, double x)
{
    // Temperature, humidity and pressure must be the ones the run uses, as the speed of sound sets
    // the phase of each bin. oneMicrophone() gives the same three numbers to its own library
    // object.
    const double c = getSoundSpeed(20.0, 50.0, 101325.0);
    ResponseMicrophoneResults r(512);
    for (const rig::Element &e : elements) {
        // An unlinked element has no response to look up, and a muted one adds nothing to the sum,
        // so both leave r as it is.
        if (e.responseIndex < 0 || e.muted)
            continue;
        // The plain difference is the distance because elements and microphones share the x axis
        // and x lies in front of them. With a microphone behind an element the value would turn
        // negative and the formula would no longer hold.
        const double distance = x - e.position[0];
        // Travel time counts from 1 m, not from the source: at 10 m the path adds 9 m / c. The
        // element's delay is converted from milliseconds, so 1.5 becomes 0.0015 s, and the fixed
        // delay of the directivity data comes on top.
        const double seconds = sparsepol::binMajorDelay() + (distance - 1.0) / c + e.delayMs / 1000.0;
        for (int i = 0; i < 512; ++i) {
            const double f = QelCalculation::ExactAxisFrequency(i);
            // The gain turns into an amplitude factor and spreading divides by the distance. For
            // the -6 dB element heard at x = 10 that is about 0.501 / 12 = 0.042, against 1 / 10 =
            // 0.1 for the one at the origin. The negative angle makes a later arrival a phase lag.
            r[i] += rig::responseValue(e.responseIndex, i) * std::pow(10.0, e.gainDb / 20.0) / distance *
                    std::polar(1.0, -2.0 * M_PI * f * seconds);
        }
    }
    return r;
}

float decibels(ComplexMicrophoneResults z)
{
    // A zero response gives minus infinity, since log10(0) is infinite.
    return float(20.0 * std::log10(std::abs(z)));
}

float degrees(ComplexMicrophoneResults z)
{
    // Pi is the float value widened to double, so the result differs from an exact conversion by
    // about 0.000005 degrees at 180, far below the tolerances used here.
    return float(std::atan2(z.imag(), z.real()) * (180.0 / double(3.14159274f)));
}

// Compares two angles across the jump at 180 degrees. For 179.9998 and -179.9998 the plain
// difference is 359.9996, but the second test sees 0.0004 and accepts them at a tolerance of
// 0.001.
bool closeAngle(float a, float b, float tolerance)
{
    const float d = std::fabs(a - b);
    return d < tolerance || std::fabs(d - 360.0f) < tolerance;
}

} // namespace

// Each expected curve is worked out from heard() or from a direct library call, then compared with
// what a run leaves in the QelCalculation singleton. The models and their folder serve all tests,
// while the prediction and the singleton live for one test row.
class TestMicrophoneResults : public QObject
{
    Q_OBJECT

    rig::Models models;
    // Created by initTestCase() and shared by all rows, so a test that puts a further file in it
    // has to take that file out again.
    QString folder;
    std::unique_ptr<QelPrediction> prediction;

    // Builds a fresh prediction with the elements linked and the microphones placed on the x axis.
    // It does not reset the QelCalculation singleton, so a test that calls it twice must copy the
    // first run's results before the second run.
    void setUpRun(const QVector<rig::Element> &elements, const QVector<double> &micX, bool composite)
    {
        prediction.reset(new QelPrediction);
        rig::linkElements(*prediction, elements, models);
        QVector<double> mics;
        // Positions go in as one flat list of x, y, z triples: {10, 16} becomes 10, 0, 0, 16, 0,
        // 0.
        for (double x : micX)
            mics << x << 0.0 << 0.0;
        prediction->SetMicPositions(mics);
        prediction->SetIsKMic(composite);
        prediction->isMicPredictionRequired = true;
    }

    // Fetched anew on each use, because cleanup() deletes the instance after each row and a kept
    // pointer would dangle.
    static QelCalculation *calc() { return QelCalculation::GetInstance(); }

    // The size check comes first so that the loop cannot read past the end of want; two empty
    // lists pass. Infinite values cannot be compared here, since infinity minus infinity is not a
    // number and fails the test. A failure returns from this helper alone: the calling test is
    // marked failed but runs on.
    static void checkCurve(const QVector<float> &got, const QVector<float> &want, float tolerance, bool angles)
    {
        QCOMPARE(got.size(), want.size());
        for (int i = 0; i < got.size(); ++i)
            QVERIFY2(angles ? closeAngle(got[i], want[i], tolerance) : std::fabs(got[i] - want[i]) < tolerance,
                     qPrintable(QString("bin %1: %2, expected %3").arg(i).arg(got[i]).arg(want[i])));
    }

private slots:
    void initTestCase()
    {
        models = rig::productModels();
        // Two models are needed: line() gives its unlinked element model 1, the linked ones use
        // the files of model 0.
        QVERIFY(!models.prefix[1].isEmpty());
        folder = rig::installModels(models);
        QVERIFY(!folder.isEmpty());
    }
    void cleanupTestCase() { QDir(folder).removeRecursively(); }
    void cleanup()
    {
        // Deleting the singleton here keeps one row's curves, records and delay setting from
        // reaching the next.
        prediction.reset();
        QelCalculation::DeleteCalculationInstance();
    }

    // The unlinked element is left out as in the map, so each excess-gain
    // record carries its own element's values, and the response is that of
    // the linked elements alone.
    void oneMicrophone_data()
    {
        QTest::addColumn<bool>("secondMuted");
        QTest::newRow("two linked elements after an unlinked one") << false;
        QTest::newRow("the second muted") << true;
    }
    void oneMicrophone()
    {
        QFETCH(bool, secondMuted);
        const QVector<rig::Element> elements = line(secondMuted);
        setUpRun(elements, {10.0}, false);
        QString error;
        // The second argument asks for the pressure map. With false the run does the microphone
        // step alone, which the two flags below confirm.
        QVERIFY2(prediction->Predict(nullptr, false, &error), qPrintable(error));
        QVERIFY(prediction->isFrequencyResponseCalculated);
        QVERIFY(!prediction->isPressureMapCalculated);

        const ResponseMicrophoneResults want = heard(elements, 10.0);
        QCOMPARE(calc()->resultResponse.size(), 512);
        // The bound is absolute for small values and relative for large ones, so bins where the
        // two sources nearly cancel do not fail on rounding.
        for (int i = 0; i < 512; ++i)
            QVERIFY2(std::abs(calc()->resultResponse[i] - want[i]) < 1e-9 * (1.0 + std::abs(want[i])),
                     qPrintable(QString("bin %1").arg(i)));
        // Without an auto-set delay the adjusted response is the plain one.
        QCOMPARE(calc()->adjustedResultResponse, calc()->resultResponse);
        QVector<float> magnitude;
        QVector<float> phase;
        for (const ComplexMicrophoneResults &z : want) {
            magnitude << decibels(z);
            phase << degrees(z);
        }
        checkCurve(calc()->resultAmplitude, magnitude, 1e-4f, false);
        checkCurve(calc()->resultPhase, phase, 1e-3f, true);
        // Three elements went in, but the unlinked one is no source. A muted element still counts,
        // so the number is 2 in both rows.
        QCOMPARE(calc()->numberOfSources, 2);

        // The library's values of the two linked sources, in their order.
        std::unique_ptr<QelTeskLib> lib(new QelTeskLib);
        // A library object of the test's own, so that this call leaves the results held by the
        // singleton's library alone.
        lib->SetDitheringParameters(8.0, false);
        lib->SetNaturalEnvironmentParameters(20.0, 50.0, 101325.0, false);
        const QString path = folder + "/" + models.prefix[0] + ".pol3d";
        const QVector<double> positions{0, 0, 0, -2, 0, 0};
        // The muted source is not dropped but given 512 zeros as its processor response. It thus
        // keeps its place, and the library returns two excess gains in both rows, matching the two
        // records.
        QVector<QVector<ComplexMicrophoneResults>> processor = {rig::response(0), rig::response(1)};
        if (secondMuted)
            processor[1] = QVector<ComplexMicrophoneResults>(512);
        ResponseMicrophoneResults response;
        std::vector<double> excess;
        std::vector<bool> overloads;
        const double mic[3] = {10.0, 0.0, 0.0};
        const QVector<QVector<QVector<double>>> axes(2, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
        // The inputs are those of elements a and b alone: gains of 0 and -6 dB and delays in
        // seconds, so 1.5 ms is passed as 0.0015.
        QVERIFY(lib->computePelmPrediction(2, &positions, axes, {path, path}, {0.0, 0.0}, {0.0, 0.0},
                                           {0.0, -6.0}, processor, {0.0015, 0.0005}, mic, 343.2, response, excess,
                                           overloads, QString()));
        const QVector<SpeakerExcessGainDetails> records = calc()->GetListOfSpeakerExcessGainDetails();
        QCOMPARE(records.size(), 2);
        // If the unlinked element had taken a place in the list, the first name would be Spare, or
        // the names and the gains would be one step apart.
        QCOMPARE(records[0].speakerName, QStringLiteral("Left"));
        QCOMPARE(records[0].outputChannel, QStringLiteral("Out 1"));
        QCOMPARE(records[1].speakerName, QStringLiteral("Right"));
        QCOMPARE(records[1].processorName, QStringLiteral("P1"));
        QCOMPARE(records[1].outputChannel, QStringLiteral("Out 2"));
        for (int r = 0; r < 2; ++r) {
            QVERIFY(std::fabs(records[r].excessGain - excess[std::size_t(r)]) < 1e-9);
            QCOMPARE(records[r].isOverloaded, bool(overloads[std::size_t(r)]));
        }
        // Equal gains would hide an exchange of the two records, so the set-up has to yield
        // different ones.
        QVERIFY(records[0].excessGain != records[1].excessGain);
    }

    void severalMicrophonesOneAfterTheOther()
    {
        const QVector<rig::Element> elements = line();
        setUpRun(elements, {10.0, 16.0}, false);
        QString error;
        QVERIFY2(prediction->Predict(nullptr, false, &error), qPrintable(error));
        // The curves of all microphones lie end to end, 512 bins each: bin 300 of the second
        // microphone is at 512 + 300 = 812.
        QCOMPARE(calc()->resultAmplitude.size(), 1024);
        QCOMPARE(calc()->resultPhase.size(), 1024);
        const ResponseMicrophoneResults first = heard(elements, 10.0);
        const ResponseMicrophoneResults last = heard(elements, 16.0);
        QVERIFY(std::fabs(calc()->resultAmplitude[300] - decibels(first[300])) < 1e-4f);
        QVERIFY(std::fabs(calc()->resultAmplitude[512 + 300] - decibels(last[300])) < 1e-4f);
        // Unlike the curves, resultResponse has room for one microphone and holds that of the last
        // one calculated.
        QVERIFY(std::abs(calc()->resultResponse[300] - last[300]) < 1e-9);
    }

    // The composite microphone: the mean of the dB curves of its four
    // positions, smoothed and unsmoothed; no phase, no impulse response, the
    // excess records left at 0.
    void compositeMicrophone()
    {
        const QVector<rig::Element> elements = line();
        const QVector<double> xs{10.0, 12.0, 14.0, 20.0};
        setUpRun(elements, xs, true);
        QString error;
        QVERIFY2(prediction->Predict(nullptr, false, &error), qPrintable(error));
        QVector<double> plain(512, 0.0);
        QVector<double> third(512, 0.0);
        QVector<double> sixth(512, 0.0);
        for (double x : xs) {
            const ResponseMicrophoneResults r = heard(elements, x);
            ResponseMicrophoneResults smoothedThird;
            ResponseMicrophoneResults smoothedSixth;
            QVERIFY(calc()->teskLib->calculateSmoothfreqResponse(r, smoothedThird, 3));
            // Smoothing is applied to the complex response of each position before its level is
            // taken. The expected values use the library's own smoothing, so this test checks the
            // order of the steps and the averaging, not the smoothing formula.
            QVERIFY(calc()->teskLib->calculateSmoothfreqResponse(r, smoothedSixth, 6));
            for (int i = 0; i < 512; ++i) {
                // Levels are averaged, not amplitudes. Positions at -20 and -40 dB give -30 dB,
                // whereas the mean of the amplitudes 0.1 and 0.01 would give about -25.2 dB.
                plain[i] += 20.0 * std::log10(std::abs(r[i])) / xs.size();
                third[i] += 20.0 * std::log10(std::abs(smoothedThird[i])) / xs.size();
                sixth[i] += 20.0 * std::log10(std::abs(smoothedSixth[i])) / xs.size();
            }
        }
        auto asFloat = [](const QVector<double> &v) {
            QVector<float> out;
            for (double d : v)
                out << float(d);
            return out;
        };
        checkCurve(calc()->resultAmplitude, asFloat(plain), 1e-3f, false);
        // The unsmoothed curve is held twice, once as the shown result and once beside the two
        // smoothed ones.
        QCOMPARE(calc()->kMicNoSmoothingAmplitude, calc()->resultAmplitude);
        checkCurve(calc()->kMicThirdOctaveAmplitude, asFloat(third), 1e-3f, false);
        checkCurve(calc()->kMicSixthOctaveAmplitude, asFloat(sixth), 1e-3f, false);
        QVERIFY(calc()->resultPhase.isEmpty());
        QVERIFY(calc()->teskLib->impulseResponse.isEmpty());
        QVERIFY(calc()->teskLib->rawImpulseResponse.isEmpty());
        QVERIFY(calc()->teskLib->timeAxis.isEmpty());
        QCOMPARE(calc()->teskLib->impulseDelay, 0.0);
        const QVector<SpeakerExcessGainDetails> records = calc()->GetListOfSpeakerExcessGainDetails();
        // The records of both linked sources exist with their figures at zero, so the length of
        // the list says nothing about whether gains were calculated.
        QCOMPARE(records.size(), 2);
        for (const SpeakerExcessGainDetails &r : records) {
            QCOMPARE(r.excessGain, 0.0);
            QVERIFY(!r.isOverloaded);
        }
        // The auto-set delay has nothing to do for a composite microphone.
        const QVector<float> before = calc()->resultAmplitude;
        // A delay other than zero makes the check meaningful: it would change the curves of a
        // single microphone. The channel carries null pointers throughout, which the call has to
        // get by with in this case.
        calc()->autoDelayDuration = 1.0;
        QelOutputChannel channel(false, false, false, false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        calc()->CalculateAutoSetDelay(&channel, "No Smoothing");
        QCOMPARE(calc()->resultAmplitude, before);
    }

    void microphonesWithoutPositions_data()
    {
        QTest::addColumn<bool>("composite");
        QTest::newRow("single") << false;
        QTest::newRow("composite") << true;
    }
    void microphonesWithoutPositions()
    {
        QFETCH(bool, composite);
        setUpRun(line(), {}, composite);
        QString error;
        QVERIFY2(prediction->Predict(nullptr, false, &error), qPrintable(error));
        // An empty position list is no error: the run succeeds and leaves a response of 512 zeros,
        // while the curves are empty rather than minus infinity.
        QCOMPARE(calc()->resultResponse, ResponseMicrophoneResults(512));
        for (const QVector<float> *list : {&calc()->resultAmplitude, &calc()->resultPhase,
                                           &calc()->kMicNoSmoothingAmplitude, &calc()->kMicThirdOctaveAmplitude,
                                           &calc()->kMicSixthOctaveAmplitude})
            QVERIFY(list->isEmpty());
        for (const SpeakerExcessGainDetails &r : calc()->GetListOfSpeakerExcessGainDetails())
            QCOMPARE(r.excessGain, 0.0);
    }

    // A failing microphone step ends the run at once: no map, its message,
    // which names the file and tells a file cut short from one not there.
    void missingFileEndsTheRun_data()
    {
        QTest::addColumn<bool>("cutShort");
        QTest::newRow("no such file") << false;
        QTest::newRow("cut short") << true;
    }
    void missingFileEndsTheRun()
    {
        QFETCH(bool, cutShort);
        QString file = QStringLiteral("gone.pol3d");
        QString told = file + QStringLiteral(" speaker file is not found. The loudspeaker data of this model can be "
                                                          "installed from Help > Check For Updates...");
        if (cutShort) {
            // A third model of the product line, its file half there.
            const QelProductNames names;
            // The two installed models are passed over because the file is overwritten and cut
            // below, which would spoil the data the other tests read.
            for (auto it = names.filePrefixMap.constBegin(); it != names.filePrefixMap.constEnd(); ++it)
                if (!it.key().isEmpty() && it.key() != models.prefix[0] && it.key() != models.prefix[1])
                    file = it.key() + QStringLiteral(".pol3d");
            // Written whole first and then halved, so the content is sound as far as it goes and
            // the size is what is wrong.
            QVERIFY(rig::writeModel(folder + "/" + file, 0));
            QFile cut(folder + "/" + file);
            QVERIFY(cut.resize(cut.size() / 2));
            told = file + QStringLiteral(" speaker file cannot be used: The directivity file has the wrong size "
                                         "(truncated or not a directivity file).");
        }
        setUpRun(line(), {10.0}, false);
        // Index 2 counts the unlinked element too, so this is the second linked one. The first
        // linked source still has a good file.
        prediction->processorChannelDetails[2].polFileName = file;
        QString error;
        // The map is asked for here, so the unset map flag below shows that the run stopped before
        // reaching it.
        QVERIFY(!prediction->Predict(nullptr, true, &error));
        // Removed ahead of the comparisons, since a failing one returns from the test at once and
        // would leave the half file in the shared folder.
        if (cutShort)
            QFile::remove(folder + "/" + file);
        QCOMPARE(error, told);
        QVERIFY(!prediction->isFrequencyResponseCalculated);
        QVERIFY(!prediction->isPressureMapCalculated);
        // Two elements are linked, yet the list has one record: the second is the one whose file
        // fails.
        QCOMPARE(calc()->GetListOfSpeakerExcessGainDetails().size(), 1);
    }

    // A microphone within 1 m of a source is not calculated, but the run goes
    // on: the map is computed, that microphone's response is the library's
    // zeros, the others are what they would be alone (a composite averages
    // its other members), and one warning names the microphone and the
    // cabinet of its system (the log gets the same line).
    void microphoneWithinOneMetreKeepsTheMap_data()
    {
        QTest::addColumn<bool>("composite");
        QTest::addColumn<bool>("nearFirst");
        QTest::newRow("near one first") << false << true;
        QTest::newRow("near one last") << false << false;
        QTest::newRow("composite") << true << true;
    }
    void microphoneWithinOneMetreKeepsTheMap()
    {
        QFETCH(bool, composite);
        QFETCH(bool, nearFirst);
        rig::Element element;
        element.system = "Centre";
        const QVector<rig::Element> elements{element};

        // The far microphone alone, for comparison.
        setUpRun(elements, {10.0}, composite);
        QString error;
        QVERIFY2(prediction->Predict(nullptr, false, &error), qPrintable(error));
        // Copies, because the next run writes its results into the same singleton.
        const QVector<float> farAlone = calc()->resultAmplitude;
        const ResponseMicrophoneResults farResponse = calc()->resultResponse;
        const double farLevel = calc()->teskLib->avgSplZ;
        QCOMPARE(farAlone.size(), 512);
        // A finite level here rules out that the later comparisons merely match one silent result
        // with another.
        QVERIFY(std::isfinite(farAlone[300]));

        setUpRun(elements, nearFirst ? QVector<double>{0.5, 10.0} : QVector<double>{10.0, 0.5}, composite);
        // Names are matched to positions by index, so both lists change order together.
        prediction->SetMicNames(nearFirst ? QStringList{"Near Mic", "Far Mic"} : QStringList{"Far Mic", "Near Mic"});
        // The pointer stays in use after it is handed over: the map's levels are read back from
        // the point data of its polyData once the run is done.
        auto *surface = new QelListeningSurefaceData;
        surface->layerName = "Layer 0";
        surface->objectId = "floor";
        surface->polyData = vtkPolyData::New();
        vtkNew<vtkPoints> points;
        // The three points are several metres from the element, so the 1 m limit that stops the
        // near microphone does not touch the map.
        points->InsertNextPoint(6.0, -3.0, 0.0);
        points->InsertNextPoint(6.0, 0.0, 0.0);
        points->InsertNextPoint(8.0, 3.0, 1.0);
        surface->polyData->SetPoints(points);
        prediction->AddListeningSurfaceData(surface);
        const double range[2] = {68.0, 110.0};
        prediction->SetSPLRange(range);
        prediction->SetFrequencyValue(1000.0);
        prediction->SetBandwidthDenominatorValue(3);
        LogTail tail;
        tail.open();
        // Marked just before the run, so that messages of the comparison run above are not
        // counted.
        tail.mark();
        QVERIFY2(prediction->Predict(nullptr, true, &error), qPrintable(error));
        QVERIFY(error.isEmpty());
        QVERIFY(prediction->isPressureMapCalculated);
        QVERIFY(prediction->isFrequencyResponseCalculated);
        vtkDataArray *levels = surface->polyData->GetPointData()->GetScalars();
        QVERIFY(levels);
        QCOMPARE(int(levels->GetNumberOfTuples()), 3);
        for (vtkIdType i = 0; i < 3; ++i)
            QVERIFY2(std::isfinite(levels->GetTuple1(i)) && levels->GetTuple1(i) != 9999.99,
                     qPrintable(QString::number(levels->GetTuple1(i))));

        const QString warning = QStringLiteral("Microphone prediction: Near Mic lies within 1 m of cabinet 1 of "
                                               "Centre; its response was not calculated.");
        // The whole list is compared, so a second warning, for the far microphone for instance,
        // would fail as well. The cabinet number counts from 1.
        QCOMPARE(prediction->GetMicrophoneWarnings(), QStringList{warning});
        QCOMPARE(tail.messages().filter(warning).size(), 1);

        // The near member must be left out of both the sum and the count. Its zero response is
        // minus infinity in dB and would pull the whole mean there; dividing by two instead of one
        // would halve the far member's levels.
        if (composite) {
            // The average is that of the far member alone.
            checkCurve(calc()->resultAmplitude, farAlone, 1e-4f, false);
            return;
        }
        QCOMPARE(calc()->resultAmplitude.size(), 1024);
        // The near microphone keeps its 512 places in the joined curves, so the far one stays at
        // the offset its position in the list gives: 512 when it comes second, 0 when it comes
        // first.
        const int nearAt = nearFirst ? 0 : 512;
        const int farAt = nearFirst ? 512 : 0;
        for (int i = 0; i < 512; ++i) {
            // Silence shows as minus infinity, the level of a zero response.
            QVERIFY2(std::isinf(calc()->resultAmplitude[nearAt + i]) && calc()->resultAmplitude[nearAt + i] < 0.0f,
                     qPrintable(QString("bin %1: %2").arg(i).arg(calc()->resultAmplitude[nearAt + i])));
            QCOMPARE(calc()->resultAmplitude[farAt + i], farAlone[i]);
        }
        // The response and the library's figures belong to the last microphone, so the order
        // decides which of the two can be checked here.
        if (nearFirst) {
            // The last microphone's figures are the far one's.
            QCOMPARE(calc()->resultResponse, farResponse);
            QCOMPARE(calc()->teskLib->avgSplZ, farLevel);
        } else {
            // The last microphone was the near one: its documented zeros.
            QCOMPARE(calc()->resultResponse, ResponseMicrophoneResults(512));
            QCOMPARE(calc()->teskLib->avgSplZ, 0.0);
            QCOMPARE(calc()->teskLib->avgSplA, 0.0);
            QCOMPARE(calc()->teskLib->linearPeakSpl, 0.0);
            QCOMPARE(calc()->teskLib->impulseDelay, 0.0);
            const QVector<float> &impulse = calc()->teskLib->impulseResponse;
            QVERIFY(std::all_of(impulse.begin(), impulse.end(), [](float v) { return v == 0.0f; }));
        }
    }

    // A failed microphone call keeps nothing of the call before it.
    void failedCallClearsTheResults()
    {
        setUpRun(line(), {10.0}, false);
        QString error;
        QVERIFY2(prediction->Predict(nullptr, false, &error), qPrintable(error));
        QelTeskLib *lib = calc()->teskLib;
        // Proves that the first call left something to clear; otherwise the zeros and empty lists
        // below would prove nothing.
        QVERIFY(lib->avgSplZ != 0.0);
        QVERIFY(!lib->impulseResponse.isEmpty() && !lib->rmsSpectrum.isEmpty());
        const double mic[3] = {10.0, 0.0, 0.0};
        QVector<ComplexMicrophoneResults> response;
        std::vector<double> excess;
        std::vector<bool> overloads;
        // One source said, none given: the library refuses the inputs.
        QVERIFY(!lib->computePelmPrediction(1, nullptr, {}, {}, {}, {}, {}, {}, {}, mic, 343.2, response, excess,
                                            overloads, QString(), &error));
        QVERIFY(!error.isEmpty());
        for (double figure : {lib->avgSplA, lib->avgSplC, lib->avgSplZ, lib->linearPeakSpl, lib->maxLinearPeakSpl,
                              lib->impulseDelay, lib->peakImpulse, lib->furtherFigures[0]})
            QCOMPARE(figure, 0.0);
        for (const QVector<float> *list : {&lib->impulseResponse, &lib->rawImpulseResponse, &lib->timeAxis,
                                           &lib->rmsSpectrum, &lib->peakSpectrum, &lib->rmsSpectrumMax,
                                           &lib->peakSpectrumMax})
            QVERIFY(list->isEmpty());
    }

    void autoSetDelay_data()
    {
        QTest::addColumn<double>("delayMs");
        QTest::addColumn<bool>("muted");
        QTest::newRow("no delay") << 0.0 << false;
        QTest::newRow("1 ms") << 1.0 << false;
        QTest::newRow("1 ms, muted channel") << 1.0 << true;
    }
    void autoSetDelay()
    {
        QFETCH(double, delayMs);
        QFETCH(bool, muted);
        setUpRun(line(), {10.0}, false);
        QString error;
        QVERIFY2(prediction->Predict(nullptr, false, &error), qPrintable(error));
        const ResponseMicrophoneResults predicted = calc()->resultResponse;
        auto *settings = new QelChannelSettingsItem("Out 1", 0.0f, 0.0f, QelConst::DELAY_MILLISECONDS, true, "Off",
                                                    false, "", 100.0f, false, 10000.0f, false, 30.0f, false, "1.0",
                                                    "Off");
        settings->setIsMuted(muted);
        QelOutputChannel channel(false, false, false, false, settings, nullptr, nullptr, nullptr, nullptr, nullptr);
        // The channel's response is set by hand and is what the room curves are divided by. It
        // stands for the processing of one channel, although the predicted response is the sum of
        // two sources.
        channel.totalResponse = rig::response(0);
        calc()->autoDelayDuration = delayMs;
        calc()->CalculateAutoSetDelay(&channel, "No Smoothing");
        // The delay goes into adjustedResultResponse and leaves the prediction itself alone, so a
        // later change of delay can start again from the undelayed response.
        QCOMPARE(calc()->resultResponse, predicted);
        QCOMPARE(calc()->adjustedResultResponse.size(), 512);
        QVector<float> magnitude;
        QVector<float> phase;
        QVector<float> roomMagnitude;
        QVector<float> roomPhase;
        for (int i = 0; i < 512; ++i) {
            // The angle is positive, the opposite of the lag in heard(), so the setting takes the
            // given time away from the response: 1 ms at 250 Hz turns it forward by a quarter
            // circle.
            const double theta = 2.0 * double(3.14159274f) * QelCalculation::ExactAxisFrequency(i) * delayMs / 1000.0;
            const ComplexMicrophoneResults adjusted = predicted[i] * std::polar(1.0, theta);
            QVERIFY(std::abs(calc()->adjustedResultResponse[i] - adjusted) < 1e-9);
            magnitude << decibels(adjusted);
            phase << degrees(adjusted);
            // The room curves are what remains after the channel's own response is divided out.
            roomMagnitude << decibels(adjusted / rig::responseValue(0, i));
            roomPhase << degrees(adjusted / rig::responseValue(0, i));
        }
        checkCurve(calc()->resultAmplitude, magnitude, 1e-4f, false);
        checkCurve(calc()->resultPhase, phase, 1e-3f, true);
        // A muted channel has empty room curves, while the result curves checked above are still
        // filled with the delay applied.
        checkCurve(calc()->roomAmplitude, muted ? QVector<float>() : roomMagnitude, 1e-4f, false);
        checkCurve(calc()->roomPhase, muted ? QVector<float>() : roomPhase, 1e-3f, true);
        if (delayMs == 1.0) {
            // 2 pi at 1 kHz (bin 304) and pi at 500 Hz (bin 256).
            const ComplexMicrophoneResults at1k = calc()->adjustedResultResponse[304] / predicted[304];
            const ComplexMicrophoneResults at500 = calc()->adjustedResultResponse[256] / predicted[256];
            // The bound of 1e-5 allows an angle error of about 1e-5 radians, or some 0.0016 Hz at
            // 1 kHz, so it also checks that bin 304 lies on that frequency. The two bins are one
            // octave and 48 places apart.
            QVERIFY(std::abs(at1k - ComplexMicrophoneResults(1.0, 0.0)) < 1e-5);
            QVERIFY(std::abs(at500 - ComplexMicrophoneResults(-1.0, 0.0)) < 1e-5);
        }
    }

    void smoothingByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("fraction");
        QTest::newRow("third") << "1/3 Octave Smoothing" << 3;
        QTest::newRow("sixth") << "1/6 Octave Smoothing" << 6;
        QTest::newRow("none") << "No Smoothing" << 0;
        QTest::newRow("empty") << "" << 0;
        // Names are compared with regard to case, and one that is not recognised means no
        // smoothing rather than an error.
        QTest::newRow("other letter case") << "1/3 octave smoothing" << 0;
    }
    void smoothingByName()
    {
        QFETCH(QString, name);
        QFETCH(int, fraction);
        const ResponseMicrophoneResults original = heard(line(), 10.0);
        ResponseMicrophoneResults response = original;
        // Works in place, so the input is kept in original for the comparison.
        calc()->CalculateSmoothResponses(name, response);
        ResponseMicrophoneResults want = original;
        if (fraction)
            QVERIFY(calc()->teskLib->calculateSmoothfreqResponse(original, want, fraction));
        QCOMPARE(response, want);
        // Guards against a smoothing that does nothing, which could otherwise pass unnoticed.
        QCOMPARE(fraction != 0, response != original);
        ResponseMicrophoneResults empty;
        calc()->CalculateSmoothResponses(name, empty);
        QVERIFY(empty.isEmpty());
    }

    void storedTraceCurves_data()
    {
        QTest::addColumn<bool>("withResult");
        QTest::addColumn<bool>("withProcessor");
        QTest::newRow("result and processor") << true << true;
        QTest::newRow("no processor response") << true << false;
        QTest::newRow("no result") << false << true;
    }
    void storedTraceCurves()
    {
        QFETCH(bool, withResult);
        QFETCH(bool, withProcessor);
        QelFrequencyResponseTrace trace;
        const ResponseMicrophoneResults result = heard(line(), 10.0);
        if (withResult)
            trace.SetResultfreqResponse(result);
        if (withProcessor)
            trace.SetProcessorChannelResponse(rig::response(1));
        // Each list starts with a value in it, so the test fails if the call appends to what the
        // caller passes or leaves a list alone when it has no curve for it.
        QVector<float> lists[4] = {{1.0f}, {2.0f}, {3.0f}, {4.0f}};
        calc()->GetFrequencyResponseTraceBasedOnSmoothing("1/6 Octave Smoothing", &trace, &lists[0], &lists[1],
                                                          &lists[2], &lists[3]);
        ResponseMicrophoneResults smoothed;
        QVERIFY(calc()->teskLib->calculateSmoothfreqResponse(result, smoothed, 6));
        QVector<float> want[4];
        // Without a stored result all four lists are expected empty, even if a processor response
        // is there. Without a processor response just the last two are.
        for (int i = 0; withResult && i < 512; ++i) {
            want[0] << decibels(smoothed[i]);
            want[1] << degrees(smoothed[i]);
            if (withProcessor) {
                // The smoothing applies to the result alone: the smoothed result is divided by the
                // processor response as stored.
                want[2] << decibels(smoothed[i] / rig::responseValue(1, i));
                want[3] << degrees(smoothed[i] / rig::responseValue(1, i));
            }
        }
        // Lists 0 and 2 are levels, 1 and 3 are phases, so the odd ones are compared as angles.
        for (int l = 0; l < 4; ++l)
            checkCurve(lists[l], want[l], 1e-4f, l % 2 == 1);
        // The trace is only read.
        QCOMPARE(trace.GetResultfreqResponse(), withResult ? result : ResponseMicrophoneResults());
    }
};

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestMicrophoneResults)
#include "tst_microphone_results.moc"
