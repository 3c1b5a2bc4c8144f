// One prediction run of a project's prediction state: two linked sources and
// three listening surfaces (one without mesh) predicted from generated
// directivity fixtures, held against the literal map formula; the progress
// calls, a cancel at each poll point, relative levels and back, a map of only
// negative levels, the cabinet records and the directivity file a model
// names.
#include "Prediction/QelListeningSurefaceData.h"
#include "Prediction/QelPrediction.h"
#include "Prediction/QelTeskLib.h"
#include "PredictionRigFixture.h"
#include "SpeakerData/QelProductDefinition.h"

#include <vtkDataArray.h>
#include <vtkIntArray.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkStringArray.h>

#include <QTest>

#include <limits>
#include <memory>

namespace {

using Points = std::vector<std::array<double, 3>>;

// surface 0 carries these points and surface 2 those of kSecondSurface, both in setUpRun and in
// checkMap. The two choices have to stay in step, because levels are compared by point index.
const Points kFirstSurface = {{6, -3, 0}, {6, 0, 0}, {6, 3, 0}, {10, -2, 1.2}, {10, 2, 1.2}};
const Points kSecondSurface = {{15, 0, 0.5}, {-8, 1, 0}, {9, 5, -1}};

// Builds a mesh of points without cells, which is enough for levels kept as point data. The caller
// receives the one reference that vtkPolyData::New() creates, so a test that replaces a mesh calls
// Delete on the old one first. The points object outlives its vtkNew, because the mesh holds its
// own reference to it.
vtkPolyData *mesh(const Points &points)
{
    vtkPolyData *poly = vtkPolyData::New();
    vtkNew<vtkPoints> p;
    for (const auto &q : points)
        p->InsertNextPoint(q[0], q[1], q[2]);
    poly->SetPoints(p);
    return poly;
}

// The two sources differ in model, place, aim, response, delay and system, so a mix-up between
// them would show in the sum. gainDb shifts both and keeps the second 6 dB below the first: the
// default gives 0 and -6, while -190 gives -190 and -196.
QVector<rig::Element> twoSources(double gainDb = 0.0)
{
    rig::Element a;
    a.position = {0.0, -1.0, 4.0};
    a.turn = 10.0;
    a.tilt = 15.0;
    a.gainDb = gainDb;
    a.delayMs = 1.5;
    a.system = "Left";
    rig::Element b;
    b.model = 1;
    b.position = {0.0, 1.2, 3.0};
    b.turn = -25.0;
    b.responseIndex = 1;
    b.delayMs = 2.25;
    b.gainDb = gainDb - 6.0;
    b.system = "Right";
    return {a, b};
}

// Returns an empty list when the mesh has no scalars, which is how a test sees that no map was
// written. The mesh itself must exist, since polyData is used without a check.
std::vector<double> levelsOf(const QelListeningSurefaceData *surface)
{
    std::vector<double> levels;
    vtkDataArray *scalars = surface->polyData->GetPointData()->GetScalars();
    for (vtkIdType i = 0; scalars && i < scalars->GetNumberOfTuples(); ++i)
        levels.push_back(scalars->GetTuple1(i));
    return levels;
}

} // namespace

class TestPredictionRun : public QObject
{
    Q_OBJECT

    rig::Models models;
    // Set by initTestCase to the folder holding the generated directivity files, and removed with
    // its contents after the last test.
    QString folder;
    std::unique_ptr<QelPrediction> prediction;
    // Refilled by the callback from recorder(). Its size during a call is also the zero-based
    // number of that call, which the cancel tests rely on.
    QVector<QPair<int, QString>> progressCalls;

    // The project's run as the worker drives it: cabinets linked, sources
    // and transforms handed over, surfaces added (the second without mesh).
    void setUpRun(const QVector<rig::Element> &elements)
    {
        prediction.reset(new QelPrediction);
        rig::linkElements(*prediction, elements, models);
        prediction->SetMicPositions({});
        // With no microphones and no microphone step, a run from this set-up has just the pressure
        // map to produce.
        prediction->isMicPredictionRequired = false;
        for (int s = 0; s < 3; ++s) {
            auto *surface = new QelListeningSurefaceData;
            surface->layerName = "Layer 0";
            surface->objectId = QString("object %1").arg(s);
            surface->faceId = s + 1;
            // The middle surface has no mesh.
            if (s != 1)
                surface->polyData = mesh(s == 0 ? kFirstSurface : kSecondSurface);
            prediction->AddListeningSurfaceData(surface);
        }
        // The range does not clip the expected levels: mapOfOnlyNegativeLevels keeps these bounds
        // and still expects values below 0 dB in the mesh.
        const double range[2] = {68.0, 110.0};
        prediction->SetSPLRange(range);
        // rig::expectedLevels takes neither frequency nor bandwidth as an argument, so a change to
        // these two values here would not reach the formula the map is compared with.
        prediction->SetFrequencyValue(1000.0);
        prediction->SetBandwidthDenominatorValue(3);
    }

    // Clears the record and returns a callback that notes each call. With cancelAt at 0 the cancel
    // is requested inside the first call, with 1 inside the second. The default -1 never equals a
    // list size, so nothing is cancelled. The callback uses the prediction member, which must
    // therefore stay alive during the run.
    QelPrediction::ProgressCallback recorder(int cancelAt = -1)
    {
        progressCalls.clear();
        return [this, cancelAt](int percent, const QString &text) {
            // Compared before the append, while the size still equals the number of the current
            // call.
            if (progressCalls.size() == cancelAt)
                prediction->CancelPrediction();
            progressCalls.append({percent, text});
            // True is returned even on the call that cancels, so a run that stops does so because
            // of CancelPrediction and not because of this result.
            return true;
        };
    }

    // Levels, labels and sizes of both meshes against the formula; the map's
    // extremes over the finite levels.
    void checkMap(const QVector<rig::Element> &elements, double offset)
    {
        // offset is the shift expected in the mesh, 0 for absolute levels and minus the maximum
        // for relative ones. The extremes are collected without it, because the prediction keeps
        // reporting them as absolute levels. Starting from the infinities lets the first finite
        // level replace both, so a map entirely below 0 dB gets a true maximum.
        double top = -std::numeric_limits<double>::infinity();
        double bottom = std::numeric_limits<double>::infinity();
        // Surface 1 is left out because setUpRun gives it no mesh and levelsOf would dereference a
        // null polyData.
        for (int s : {0, 2}) {
            const QelListeningSurefaceData *surface = prediction->GetListeningSurfaceData(s);
            const Points &points = s == 0 ? kFirstSurface : kSecondSurface;
            const std::vector<double> want = rig::expectedLevels(elements, models, points);
            const std::vector<double> got = levelsOf(surface);
            // Guards the indexing below. On a failure the QtTest macros return from checkMap
            // alone, so the calling test continues with its next line.
            QCOMPARE(got.size(), points.size());
            // A string array is not a vtkDataArray, so it has to be fetched with GetAbstractArray,
            // while the integer sizes come through GetArray. SafeDownCast gives null for a missing
            // array as well as for one of another type, so the check below covers both cases.
            auto *labels = vtkStringArray::SafeDownCast(surface->polyData->GetPointData()->GetAbstractArray("labels"));
            auto *sizes = vtkIntArray::SafeDownCast(surface->polyData->GetPointData()->GetArray("sizes"));
            QVERIFY(labels && sizes);
            for (std::size_t i = 0; i < points.size(); ++i) {
                // Where the formula has no level (exactly 0 or infinite), the mesh must hold the
                // marker 9999.99, unshifted even on a relative map. Such points take no part in
                // the extremes, and their labels are not compared.
                if (want[i] == 0.0 || std::isinf(want[i])) {
                    QCOMPARE(got[i], 9999.99);
                    continue;
                }
                top = std::max(top, want[i]);
                bottom = std::min(bottom, want[i]);
                QVERIFY2(std::fabs(got[i] - (want[i] + offset)) < 1e-6,
                         qPrintable(QString("surface %1 point %2: %3, expected %4")
                                        .arg(s)
                                        .arg(i)
                                        .arg(got[i], 0, 'f', 9)
                                        .arg(want[i] + offset, 0, 'f', 9)));
                // The label is derived from the level in the mesh, not from the expected one,
                // because a difference below 1e-6 could still round to another text. Six
                // significant digits turn 97.123456 into "97.1235", for which sizes must hold 7;
                // 97.5 stays "97.5" with size 4.
                const QString label = QString::number(got[i], 'g', 6);
                QCOMPARE(QString::fromStdString(labels->GetValue(vtkIdType(i))), label);
                QCOMPARE(sizes->GetValue(vtkIdType(i)), label.size());
            }
        }
        // Requires at least one finite level, without which the two comparisons below would have
        // nothing to compare with.
        QVERIFY(std::isfinite(top));
        QVERIFY(std::fabs(prediction->GetMaximumSPLValue() - top) < 1e-6);
        QVERIFY(std::fabs(prediction->GetMinimumSPLValue() - bottom) < 1e-6);
    }

private slots:
    // QtTest runs this once before the tests and skips them all if it fails, so no test has to
    // check for itself that the generated models are there.
    void initTestCase()
    {
        models = rig::productModels();
        QVERIFY(!models.prefix[1].isEmpty());
        folder = rig::installModels(models);
        QVERIFY(!folder.isEmpty());
    }
    void cleanupTestCase() { QDir(folder).removeRecursively(); }
    // Runs after every test function and every data row. Deleting the singleton keeps inputs such
    // as dithering or speaker positions from reaching the next test. The prediction goes first,
    // while the singleton that receives its inputs still exists.
    void cleanup()
    {
        prediction.reset();
        QelCalculation::DeleteCalculationInstance();
    }

    void mapOfTwoSourcesOnThreeSurfaces()
    {
        const QVector<rig::Element> elements = twoSources();
        setUpRun(elements);
        QString error;
        QVERIFY2(prediction->Predict(recorder(), true, &error), qPrintable(error));
        QVERIFY(error.isEmpty());
        QVERIFY(prediction->isPressureMapCalculated);
        QVERIFY(!prediction->isFrequencyResponseCalculated);
        checkMap(elements, 0.0);
        QVERIFY(!prediction->GetListeningSurfaceData(1)->polyData);
        // The library's inputs must be gone after a good run too, not just after a cancelled or
        // failed one.
        QVERIFY(!QelCalculation::GetInstance()->teskLib->hasPreRequisites());
        // The prerequisites' call, then one per surface with a mesh (the
        // surface without one counts in the total only), then 100.
        const QString text = QStringLiteral("Pressure map prediction...");
        // The percentage is the number of meshes counted so far times 100 over all three surfaces,
        // cut to a whole number: 0 * 100 / 3 = 0, then 1 * 100 / 3 = 33. With two meshes 66 is
        // never reached, and the last call reports 100 directly.
        const QVector<QPair<int, QString>> want = {{0, text}, {0, text}, {33, text}, {100, text}};
        QCOMPARE(progressCalls, want);
    }

    void progressOverThreeMeshes()
    {
        setUpRun(twoSources());
        QelListeningSurefaceData *second = prediction->GetListeningSurfaceData(1);
        // Giving the middle surface a mesh adds the step 2 * 100 / 3 = 66, which is cut and not
        // rounded to 67.
        second->polyData = mesh(kFirstSurface);
        QString error;
        QVERIFY2(prediction->Predict(recorder(), true, &error), qPrintable(error));
        QVector<int> percents;
        for (const auto &call : progressCalls)
            percents << call.first;
        QCOMPARE(percents, (QVector<int>{0, 0, 33, 66, 100}));
    }

    // The dither is drawn once for the whole map: the same points on two
    // surfaces get the same levels, which differ from the undithered ones.
    void ditherIsOneDrawOverEverySurface()
    {
        const QVector<rig::Element> elements = twoSources();
        setUpRun(elements);
        // Surface 1 gets the same points as surface 0, so their levels can be compared exactly. A
        // separate draw for each surface would make the two lists differ.
        prediction->GetListeningSurfaceData(1)->polyData = mesh(kFirstSurface);
        prediction->SetDitheringVariables(10.0, true);
        QString error;
        QVERIFY2(prediction->Predict(recorder(), true, &error), qPrintable(error));
        const std::vector<double> first = levelsOf(prediction->GetListeningSurfaceData(0));
        QCOMPARE(levelsOf(prediction->GetListeningSurfaceData(1)), first);
        const std::vector<double> plain = rig::expectedLevels(elements, models, kFirstSurface);
        QCOMPARE(first.size(), plain.size());
        // The formula knows no dithering, so one finite point more than 1e-6 away from it is
        // enough to show that dithering was applied. Without this check, equal lists would also
        // pass with dithering switched off.
        bool dithered = false;
        for (std::size_t i = 0; i < plain.size(); ++i)
            dithered = dithered || (std::isfinite(plain[i]) && std::fabs(first[i] - plain[i]) > 1e-6);
        QVERIFY(dithered);
    }

    // Cancelled at each of the run's poll points after a good run: the run
    // ends false, the map is not current, the extremes are the last good
    // map's, the library holds no inputs, surfaces done before keep theirs.
    void cancelAtEachPollPoint_data()
    {
        // cancelAt is the number of the progress call in which the cancel is requested.
        // firstSurfaceRedone tells whether surface 0 has been rewritten by the time the run stops.
        QTest::addColumn<int>("cancelAt");
        QTest::addColumn<bool>("firstSurfaceRedone");
        QTest::newRow("after the sources are handed over") << 0 << false;
        QTest::newRow("after the first surface") << 1 << true;
    }
    void cancelAtEachPollPoint()
    {
        QFETCH(int, cancelAt);
        QFETCH(bool, firstSurfaceRedone);
        const QVector<rig::Element> elements = twoSources();
        setUpRun(elements);
        QString error;
        // An uncancelled run comes first, so that there are extremes and levels for the cancelled
        // run to keep. It also shows that Predict accepts a null callback.
        QVERIFY(prediction->Predict(nullptr, true, &error));
        const double maximum = prediction->GetMaximumSPLValue();
        const double minimum = prediction->GetMinimumSPLValue();
        // Mark the meshes' levels, to see which the cancelled run rewrote.
        for (int s : {0, 2}) {
            vtkDataArray *levels = prediction->GetListeningSurfaceData(s)->polyData->GetPointData()->GetScalars();
            // The marks are written into the existing array in place, so a value other than -1
            // afterwards means that a later run wrote the level.
            for (vtkIdType i = 0; i < levels->GetNumberOfTuples(); ++i)
                levels->SetTuple1(i, -1.0);
        }
        // The frequency is set to the value it already has, so the formula still describes the map
        // that checkMap tests at the end.
        prediction->SetFrequencyValue(1000.0);
        QVERIFY(!prediction->Predict(recorder(cancelAt), true, &error));
        QVERIFY(!prediction->isPressureMapCalculated);
        QCOMPARE(prediction->GetMaximumSPLValue(), maximum);
        QCOMPARE(prediction->GetMinimumSPLValue(), minimum);
        QVERIFY(!QelCalculation::GetInstance()->teskLib->hasPreRequisites());
        // In the first row the cancel comes before any surface is written and the mark survives.
        // In the second row surface 0 has already been recalculated.
        QCOMPARE(levelsOf(prediction->GetListeningSurfaceData(0)).front() != -1.0, firstSurfaceRedone);
        // Surface 2 keeps its mark in both rows, since each of them stops the run before that
        // surface.
        QCOMPARE(levelsOf(prediction->GetListeningSurfaceData(2)).front(), -1.0);
        // The next run is not cancelled by the last one's request.
        QVERIFY(prediction->Predict(nullptr, true, &error));
        // Comparing every point also shows that the full run replaced all marks left by the
        // cancelled one.
        checkMap(elements, 0.0);
    }

    void relativeLevelsAndBack()
    {
        const QVector<rig::Element> elements = twoSources();
        setUpRun(elements);
        prediction->splAttribute = QEL_ATTENUATION;
        QString error;
        QVERIFY2(prediction->Predict(nullptr, true, &error), qPrintable(error));
        // The maximum stays absolute although the mesh is relative. It is read once and serves as
        // the offset for every later check, so a switch that changed it would be noticed.
        const double maximum = prediction->GetMaximumSPLValue();
        checkMap(elements, -maximum);
        // false turns the levels in the mesh back into absolute ones and true makes them relative
        // again, without another Predict. Since checkMap compares labels with levels, the labels
        // must be rewritten along with them. splAttribute stays at QEL_ATTENUATION throughout, so
        // the argument decides and not the attribute.
        prediction->CalculationDuringSPLSettingChange(false);
        checkMap(elements, 0.0);
        prediction->CalculationDuringSPLSettingChange(true);
        checkMap(elements, -maximum);
        QCOMPARE(prediction->splAttribute, QEL_ATTENUATION);
        QVERIFY(prediction->isPressureMapCalculated);
    }

    // Every level below 0 dB: the maximum is the largest of them, and the
    // relative levels end at 0 there.
    void mapOfOnlyNegativeLevels()
    {
        const QVector<rig::Element> elements = twoSources(-190.0);
        setUpRun(elements);
        prediction->splAttribute = QEL_ATTENUATION;
        QString error;
        QVERIFY2(prediction->Predict(nullptr, true, &error), qPrintable(error));
        // Makes sure the set-up really is the case meant here. A maximum search starting at 0
        // would stay at 0 on this map, and the loudest point would then not become 0 in the
        // relative levels.
        QVERIFY(prediction->GetMaximumSPLValue() < 0.0);
        checkMap(elements, -prediction->GetMaximumSPLValue());
        // The start value lies far below any level in this map. The marker 9999.99 has to be
        // skipped, or it would win as the largest value.
        double top = -1e9;
        for (int s : {0, 2})
            for (double v : levelsOf(prediction->GetListeningSurfaceData(s)))
                if (v != 9999.99)
                    top = std::max(top, v);
        QVERIFY(std::fabs(top) < 1e-9);
    }

    void surfacesWithoutLevels()
    {
        setUpRun(twoSources());
        // Every point within a metre of a source: no level anywhere.
        QelListeningSurefaceData *first = prediction->GetListeningSurfaceData(0);
        // Releases the reference that mesh() returned in setUpRun before the pointer is
        // overwritten.
        first->polyData->Delete();
        // This point lies 0.2 m above the first source and about 2.5 m from the second, and the
        // one below 0.3 m above the second and about 2.3 m from the first. One source that is too
        // near is enough to leave a point without a level.
        first->polyData = mesh({{0.0, -1.0, 4.2}});
        QelListeningSurefaceData *last = prediction->GetListeningSurfaceData(2);
        last->polyData->Delete();
        last->polyData = mesh({{0.0, 1.2, 3.3}});
        prediction->splAttribute = QEL_ATTENUATION;
        QString error;
        QVERIFY2(prediction->Predict(nullptr, true, &error), qPrintable(error));
        // With no level to take part, both extremes must be 0 and not the infinities or the
        // marker. The marker also stays exactly 9999.99 here, although relative levels are asked
        // for.
        QCOMPARE(prediction->GetMaximumSPLValue(), 0.0);
        QCOMPARE(prediction->GetMinimumSPLValue(), 0.0);
        QCOMPARE(levelsOf(first), std::vector<double>{9999.99});
        QCOMPARE(levelsOf(last), std::vector<double>{9999.99});
    }

    // Both rows expect false together with an empty error text: a run with nothing to do is told
    // apart from a failed one by the missing message.
    void runsWithoutAMap_data()
    {
        QTest::addColumn<bool>("withSources");
        QTest::addColumn<bool>("mapWanted");
        QTest::addColumn<bool>("result");
        QTest::newRow("map not wanted, no microphone step") << true << false << false;
        QTest::newRow("no sources, no microphones") << false << true << false;
    }
    void runsWithoutAMap()
    {
        QFETCH(bool, withSources);
        QFETCH(bool, mapWanted);
        QFETCH(bool, result);
        setUpRun(withSources ? twoSources() : QVector<rig::Element>());
        // The row without sources asks for the microphone step while setUpRun has passed no
        // microphone positions, so that step has nothing to work on either. The row with sources
        // switches it off.
        prediction->isMicPredictionRequired = !withSources;
        QString error;
        QCOMPARE(prediction->Predict(nullptr, mapWanted, &error), result);
        QVERIFY(error.isEmpty());
        QVERIFY(!prediction->isPressureMapCalculated);
        // An empty list means the mesh has no scalars at all, so no placeholder levels were
        // written.
        QCOMPARE(levelsOf(prediction->GetListeningSurfaceData(0)), std::vector<double>());
    }

    // A failed library step ends the run with its message; nothing counts as a map.
    void missingDirectivityFile()
    {
        setUpRun(twoSources());
        // The name is replaced after the sources are linked, which works because the run takes it
        // from the record. The first source still has its file, so the inputs checked below must
        // be released even when a later source fails.
        prediction->processorChannelDetails[1].polFileName = "nothing-here.pol3d";
        QString error;
        QVERIFY(!prediction->Predict(nullptr, true, &error));
        QCOMPARE(error, QStringLiteral("nothing-here.pol3d speaker file is not found. The loudspeaker data of this "
                                       "model can be installed from Help > Check For Updates..."));
        QVERIFY(!prediction->isPressureMapCalculated);
        QVERIFY(!QelCalculation::GetInstance()->teskLib->hasPreRequisites());
    }

    void cabinetRecords()
    {
        QelPrediction p;
        QVector<std::complex<double>> values = rig::response(1);
        p.LinkProcessorChannelsToSpeaker("Out 3", "Rack A", models.name[1], 0, values, true, true, false, 4.5,
                                         -6.0, false, "Main L");
        p.LinkProcessorChannelsToSpeaker("Out 3", "Rack A", models.name[0], 0, values, false, false, true, 0.0,
                                         6.0, true, "Main L");
        // Both calls pass the same output, processor, index and response. Each cabinet gets its
        // own record, but the response is stored once.
        QCOMPARE(p.processorChannelDetails.size(), 2);
        QCOMPARE(p.processorChannelResponses.size(), 1);
        QCOMPARE(p.processorChannelResponses[0].response, values);
        const ProcessorChannelDetails &d = p.processorChannelDetails[0];
        QCOMPARE(d.outputChannel, QStringLiteral("Out 3"));
        QCOMPARE(d.processorName, QStringLiteral("Rack A"));
        QCOMPARE(d.polFileName, models.prefix[1] + ".pol3d");
        QCOMPARE(d.responseIndex, 0);
        QVERIFY(d.isMuted);
        QVERIFY(!d.isPolarityNormal);
        QCOMPARE(d.delay, 4.5);
        // The gain comes in as dB and is stored as a linear amplitude factor: 10^(-6/20) =
        // 0.501187 here and 10^(6/20) = 1.995262 for the second cabinet.
        QVERIFY(std::fabs(d.gain - 0.501187) < 1e-6);
        QVERIFY(!d.isDIPolarityNormal);
        QCOMPARE(d.speakerName, QStringLiteral("Main L"));
        QVERIFY(std::fabs(p.processorChannelDetails[1].gain - 1.995262) < 1e-6);
    }

    void directivityFileOfAModel_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("file");
        const QelProductDefinition &def = QelProductDefinition::BuiltIn();
        QVERIFY(!def.sharedDirectivity.isEmpty());
        // Every variant in the built-in table must lead to the file of its base model. The rows
        // come from the table itself, so a new entry there is tested without a change here.
        for (const QelProductFacingRow &row : def.sharedDirectivity)
            for (const QString &variant : row.variants)
                QTest::newRow(qPrintable("shared: " + variant))
                    << variant << def.Model(row.base)->FilePrefix() + ".pol3d";
        const QString variant = def.sharedDirectivity.first().variants.first();
        // The table is matched by exact letter case, so the upper-case name finds neither a row
        // nor a catalogue entry and falls back to itself. The first variant must contain a
        // lower-case letter for this row to hold.
        QTest::newRow("variant in other letter case") << variant.toUpper() << variant.toUpper() + ".pol3d";
        QTest::newRow("catalogue entry") << "Catalogue Model" << "zz-cat.pol3d";
        QTest::newRow("first entry in key order") << "Twice Named" << "aa-twice.pol3d";
        QTest::newRow("no row, no entry: its own name") << "Unheard Of" << "Unheard Of.pol3d";
        QTest::newRow("entry with a separator refused") << "Slashed" << "Slashed.pol3d";
        QTest::newRow("entry with .. refused, next plain one taken") << "Climber" << "zz-climber.pol3d";
        QTest::newRow("empty prefix passed over") << "Nameless" << "Nameless.pol3d";
        QTest::newRow("ground-stacked configuration: its base's file") << "KX8 (Ground Stack)" << "kx8.pol3d";
        // The catalogue has both "KX12" and "KX12 Grid". Only the orientation in brackets is
        // dropped, so the longer name must win.
        QTest::newRow("grid orientation: its base's file") << "KX12 Grid (Forward)" << "kx12-grid.pol3d";
        // "KX12" is in the catalogue, yet this name must not be shortened to it. The result is the
        // model's own name, not the directivity of a differently voiced cabinet.
        QTest::newRow("array-EQ voicing: never its base's") << "KX12 Array EQ" << "KX12 Array EQ.pol3d";
    }
    void directivityFileOfAModel()
    {
        QFETCH(QString, model);
        QFETCH(QString, file);
        // The key is the file prefix and the value the model name, so a lookup searches the values
        // and can meet one name twice. QMap walks its keys in ascending order whatever the order
        // here: "aa-twice" comes before "bb-twice", and ".." before "zz-climber".
        const QMap<QString, QString> catalogue = {{"zz-cat", "Catalogue Model"}, {"bb-twice", "Twice Named"},
                                                  {"aa-twice", "Twice Named"},   {"x/slashed", "Slashed"},
                                                  {"..", "Climber"},            {"zz-climber", "Climber"},
                                                  {"", "Nameless"},             {"kx8", "KX8"},
                                                  {"kx12", "KX12"},             {"kx12-grid", "KX12 Grid"}};
        QCOMPARE(QelPrediction::DirectivityFileName(model, catalogue), file);
    }

    // A catalogue prefix that would climb out of the data folder is refused,
    // so the run cannot read the file planted where it would lead.
    void catalogueNameReachesNoFile()
    {
        const QString appData = QelUISettings::GetInstance()->getAppDataLocalDir();
        // The planted file is a copy of a working directivity file, so a run that reached it would
        // load it instead of reporting it missing. QFile::copy does not overwrite, which is why
        // the file is removed at the end.
        QVERIFY(QFile::copy(folder + "/" + models.prefix[0] + ".pol3d", appData + "/planted.pol3d"));
        const QString file = QelPrediction::DirectivityFileName("Planted", {{"../planted", "Planted"}});
        QCOMPARE(file, QStringLiteral("Planted.pol3d"));
        setUpRun(twoSources());
        prediction->processorChannelDetails[0].polFileName = file;
        QString error;
        QVERIFY(!prediction->Predict(nullptr, true, &error));
        QCOMPARE(error, QStringLiteral("Planted.pol3d speaker file is not found.") + QStringLiteral(" The loudspeaker data of this model can be installed from Help > Check For Updates..."));
        // Nor does the name of the planted file itself reach it.
        prediction->processorChannelDetails[0].polFileName = "../planted.pol3d";
        error.clear();
        QVERIFY(!prediction->Predict(nullptr, true, &error));
        QCOMPARE(error, QStringLiteral("../planted.pol3d speaker file is not found.") + QStringLiteral(" The loudspeaker data of this model can be installed from Help > Check For Updates..."));
        QFile::remove(appData + "/planted.pol3d");
    }

    // The inputs reach the singleton: positions for both uses, the composite
    // flag, the atmosphere and dithering, transforms handed over once.
    void inputsReachTheCalculation()
    {
        QelPrediction p;
        p.SetSpeakerPositions({1, 2, 3});
        p.SetMicPositions({4, 5, 6, 7, 8, 9});
        p.SetVirtualSpeakerPositions({1, 2, -3});
        p.SetIsKMic(true);
        p.SetEnvironmentVariables(12.0, 30.0, 90000.0, false);
        p.SetDitheringVariables(3.0, false);
        QelCalculation *calc = QelCalculation::GetInstance();
        // One call to SetSpeakerPositions must fill two lists, the one for the map and the one
        // beside it. Positions are flat x, y, z triples, so the six microphone values stand for
        // two microphones.
        QCOMPARE(*calc->speakerPositions, (QVector<double>{1, 2, 3}));
        QCOMPARE(*calc->mapSpeakerPositions, (QVector<double>{1, 2, 3}));
        QCOMPARE(calc->micPositions->size(), 6);
        QCOMPARE(*calc->virtualSpeakerPositions, (QVector<double>{1, 2, -3}));
        QVERIFY(calc->isKMic);
        QCOMPARE(calc->teskLib->temperature, 12.0);
        QCOMPARE(calc->teskLib->humidity, 30.0);
        QCOMPARE(calc->teskLib->pressure, 90000.0);
        QVERIFY(!calc->teskLib->isEnvironmentOn);
        QCOMPARE(calc->teskLib->dithering, 3.0);
        QVERIFY(!calc->teskLib->isDitheringOn);

        // New gives one reference, which is handed over, and Register adds a second for the test.
        // That second one keeps the object alive, so its count can still be read after the
        // calculation has let go.
        vtkTransform *first = vtkTransform::New();
        first->Register(nullptr);
        p.SetSpeakerTransforms({first});
        // Still 2 after the call: the calculation takes over the reference it is given and adds
        // none of its own.
        QCOMPARE(first->GetReferenceCount(), 2);
        vtkTransform *second = vtkTransform::New();
        second->Register(nullptr);
        p.SetSpeakerTransforms({second});
        QCOMPARE(first->GetReferenceCount(), 1); // the replaced one is released
        // calc dangles from here on. cleanup() asks for the same deletion again, so the call must
        // also work when no instance exists.
        QelCalculation::DeleteCalculationInstance();
        QCOMPARE(second->GetReferenceCount(), 1); // and the held one with the singleton
        first->UnRegister(nullptr);
        second->UnRegister(nullptr);
    }

    void groundPlanesStayFour()
    {
        QelPrediction p;
        // Four planes with three coordinates each give twelve zeros before anything has been set.
        QCOMPARE(p.getGroundPlanePredictionPosition(), QList<double>(QVector<double>(12, 0.0).toList()));
        QCOMPARE(p.getGroundPlaneNames(), (QStringList{"Ground Plane 1", "Ground Plane 2", "Ground Plane 3",
                                                       "Ground Plane 4"}));
        // Without this clear, the four planes added below would come on top of the four defaults
        // and the lists would hold 24 values.
        p.clearGroundPlaneData();
        for (int plane = 0; plane < 4; ++plane) {
            p.setGroundPlaneNames(QString("Plane %1").arg(plane));
            p.setGroundPlanePredictionRotation(plane, 0, 90);
            p.setGroundPlanePredictionPosition(1, 2, plane);
        }
        QCOMPARE(p.getGroundPlanePredictionPosition().size(), 12);
        QCOMPARE(p.getGroundPlanePredictionRotation().size(), 12);
        // Plane 3 starts at index 3 * 3 = 9. Its z is therefore at 11, where the loop put the
        // plane number, and its x rotation at 9, where the loop put it as well.
        QCOMPARE(p.getGroundPlanePredictionPosition()[11], 3.0);
        QCOMPARE(p.getGroundPlanePredictionRotation()[9], 3.0);
        QCOMPARE(p.getGroundPlaneNames().last(), QStringLiteral("Plane 3"));
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The moc file is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPredictionRun)
#include "tst_prediction_run.moc"
