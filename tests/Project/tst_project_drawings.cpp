// The project's imported drawings: a DXF drawing read from the project's copy
// in its working folder onto a new or a saved layer, refused file names that
// could reach outside that folder, an unreadable file and the unavailable
// SketchUp reader leaving no layer, and the drawing questions with and
// without a drawing.
#include "tests/Layers/LayerTestObjects.h"
#include "tests/Project/InsertionFixture.h"
#include "tests/SpeakerData/LogTail.h"

#include "Application/QelUnitManager.h"
#include "Import/QelDXFLayerAttributes.h"
#include "Import/QelDXFModel.h"
#include "MainWindow/QelCanvasManager.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <memory>

namespace {

// Used twice by reopenedProjectKeepsItsLayer: handed to the load as the saved layer's identity,
// then to find the layer, so both sides must use the same text.
const char *const savedGuid = "{0b7f5a3e-2d4c-4e61-9a8b-1c2d3e4f5a6b}";

// KELD_SOURCE_DIR is a string literal from the build, joined to the rest at compile time, so the
// path does not depend on the directory the test runs in. The name may hold a sub-folder, as
// "malformed/binary.dxf" does.
QString DataFileProjectDrawings(const QString &name)
{
    return QStringLiteral(KELD_SOURCE_DIR "/tests/Import/data/") + name;
}

// Names in the manager's own order. Comparing the lists from before and after a load catches a
// renamed or swapped layer as well as an added one.
QStringList LayerNames(QelLayerManager *manager)
{
    QStringList names;
    for (QelLayer *layer : manager->GetLayerList())
        names << QString::fromStdString(layer->GetLayerName());
    return names;
}

} // namespace

// Each test gets a new project whose working folder is an empty temporary one. Copy puts a test
// drawing there under the name the load is then given, and Drawing finds the result through the
// layer manager, the way the project's own questions are answered by layer.
class TestProjectDrawings : public QObject
{
    Q_OBJECT

    std::unique_ptr<InsertionFixture> f;
    std::unique_ptr<QTemporaryDir> work;
    LogTail log;

    QelLayerManager *Layers() const { return f->project->layerManager; }

    // A copy of a test drawing in the working folder under the given name.
    void Copy(const QString &source, const QString &name)
    {
        // QFile::copy never overwrites and does not create folders: the name must be unused, and a
        // sub-folder in it must exist beforehand.
        QVERIFY(QFile::copy(DataFileProjectDrawings(source), work->path() + QLatin1Char('/') + name));
    }

    // Null when no layer holds a reference drawing, and also when the layer's object is of another
    // type, because the pointer cast then gives null. The drawing stays owned elsewhere and is
    // gone once its layer is removed.
    QelDXFModel *Drawing() const
    {
        std::string layerName;
        if (!Layers()->HasReferenceVenueModel(layerName))
            return nullptr;
        return dynamic_cast<QelDXFModel *>(Layers()->GetLayerWithName(layerName)->GetDXFObject());
    }

private slots:
    // Opened once for the run; init sets a new mark before each test, so the log checks look at
    // that test's lines only.
    void initTestCase() { log.open(); }

    void init()
    {
        f.reset(new InsertionFixture);
        work.reset(new QTemporaryDir);
        QVERIFY(work->isValid());
        // The closing slash belongs to the value: project folders are kept with it and file names
        // are appended directly.
        f->project->workingFolder = work->path() + QLatin1Char('/');
        // A layer that is there before any load, so the layer lists are never empty and
        // otherLayerKeepsTheActorList has one to remove.
        NewNamedLayer(Layers(), "Venue");
        log.mark();
    }

    void cleanup()
    {
        // The recorder set by renderedFlag holds a reference to a local list of that test. It must
        // be replaced before anything is torn down, or a late canvas request would write to a list
        // that no longer exists.
        QelCanvasManager::SetCallRecorder(QelCanvasManager::CallRecorder());
        QelCanvasManager::DeleteCanvasManager();
        // The project goes first, while the folder it works in still exists.
        f.reset();
        work.reset();
    }

    void newImportOnItsOwnLayer()
    {
        Copy(QStringLiteral("skipped.dxf"), QStringLiteral("plan.dxf"));
        const int layers = LayerNames(Layers()).size();
        // With no layer name and no GUID given, the load has to choose the layer name itself; the
        // test pins only its " (DXF)" ending.
        QVERIFY(f->project->loadDXFModel(QStringLiteral("plan.dxf"), true, QString(), QString()));
        QCOMPARE(f->project->dxfFileName, QStringLiteral("plan.dxf"));
        QVERIFY(log.messages().contains(QStringLiteral("User opens the DXF model : plan.dxf")));

        std::string layerName;
        QVERIFY(f->project->HasReferenceFile(layerName));
        QVERIFY(QString::fromStdString(layerName).endsWith(QStringLiteral(" (DXF)")));
        QCOMPARE(LayerNames(Layers()).size(), layers + 1);
        QelDXFModel *drawing = Drawing();
        QVERIFY(drawing);
        QCOMPARE(drawing->GetFilePath(), work->path() + QStringLiteral("/plan.dxf"));
        QCOMPARE(drawing->GetLayer(), Layers()->GetLayerWithName(layerName));
        // Both sides are pointers: the layer manager must hand out the drawing's own sublayer
        // list, not a copy with equal contents.
        QCOMPARE(Layers()->getDXFSublayerList(), drawing->GetDXFLayerList());
        QCOMPARE(drawing->GetDXFLayerList()->size(), size_t(1));
        QVERIFY(drawing->GetDXFLayerList()->count("S"));
        // This drawing holds an entity the reader does not support. The load still succeeds and
        // only raises the flag, whereas header_tables.dxf leaves it down.
        QVERIFY(f->project->IsUnsuportedEntityFoundInDXF());
        QCOMPARE(f->project->getDXFIndividualActorList(), drawing->getIndividualActorList());

        // Starts as false so that the true checked below can only come from the call. Setting the
        // flag through the project must then reach the drawing itself.
        bool extents = false;
        std::string unit;
        f->project->GetDXFProperties(unit, extents);
        QVERIFY(extents);
        f->project->SetDXFExtentFlag(false);
        QVERIFY(!drawing->GetExtentsFlag());

        // The individual list is forgotten, the drawing stays.
        f->project->deleteDXFIndividualActorList();
        QVERIFY(!f->project->getDXFIndividualActorList());
        QCOMPARE(Drawing(), drawing);
    }

    void reopenedProjectKeepsItsLayer()
    {
        Copy(QStringLiteral("header_tables.dxf"), QStringLiteral("hall.dxf"));
        // The saved-project case: not a new import, and the stored layer name and GUID are given.
        // The layer must come back under both, so that whatever refers to it by GUID still finds
        // it.
        QVERIFY(f->project->loadDXFModel(QStringLiteral("hall.dxf"), false, QStringLiteral("Hall (DXF)"),
                                         QString::fromLatin1(savedGuid)));
        QelLayer *layer = Layers()->GetLayerWithGUID(savedGuid);
        QVERIFY(layer);
        QCOMPARE(layer->GetLayerName(), std::string("Hall (DXF)"));
        QVERIFY(layer->HasDXFModel());
        QVERIFY(!f->project->IsUnsuportedEntityFoundInDXF());
        QVERIFY(f->shown.isEmpty());
    }

    // Removing the drawing's layer frees the drawing: the project no longer
    // hands out the list of actors it borrowed from it.
    void removedDrawingTakesItsActorList()
    {
        Copy(QStringLiteral("skipped.dxf"), QStringLiteral("plan.dxf"));
        QVERIFY(f->project->loadDXFModel(QStringLiteral("plan.dxf"), false, QString(), QString()));
        std::string layerName;
        QVERIFY(f->project->HasReferenceFile(layerName));
        // Shows that there was a list to lose; without this the last check would also pass if the
        // load had never provided one.
        QVERIFY(f->project->getDXFIndividualActorList());
        QCOMPARE(Layers()->RemoveLayer(layerName), QEL_LAYER_REMOVED);
        QVERIFY(!f->project->HasReferenceFile(layerName));
        QVERIFY(!f->project->getDXFIndividualActorList());
    }

    // Another drawing layer going leaves the list of the drawing that stays.
    void otherLayerKeepsTheActorList()
    {
        Copy(QStringLiteral("skipped.dxf"), QStringLiteral("plan.dxf"));
        QVERIFY(f->project->loadDXFModel(QStringLiteral("plan.dxf"), false, QString(), QString()));
        // The address is kept, not the contents, so a list that was dropped and built again would
        // be noticed.
        std::vector<QelActor *> *kept = f->project->getDXFIndividualActorList();
        QVERIFY(kept);
        QCOMPARE(Layers()->RemoveLayer("Venue"), QEL_LAYER_REMOVED);
        QCOMPARE(f->project->getDXFIndividualActorList(), kept);
    }

    // A stored name that is not a plain file name could reach outside the
    // working folder: refused and logged, nothing recorded, no layer.
    void refusedFileNames_data()
    {
        // Names with a forward slash or a backslash, and the two special directory names. The
        // backslash is refused on every platform, even where it is an ordinary character in a file
        // name.
        QTest::addColumn<QString>("name");
        QTest::newRow("climbs out") << "../plan.dxf";
        QTest::newRow("absolute") << "/tmp/plan.dxf";
        QTest::newRow("sub-folder") << "sub/plan.dxf";
        QTest::newRow("backslash") << "sub\\plan.dxf";
        QTest::newRow("dot") << ".";
        QTest::newRow("dot dot") << "..";
    }
    void refusedFileNames()
    {
        QFETCH(QString, name);
        // The file really exists at sub/plan.dxf, so in the "sub-folder" row the load fails
        // because of the name and not because nothing is there.
        QDir(work->path()).mkdir(QStringLiteral("sub"));
        Copy(QStringLiteral("skipped.dxf"), QStringLiteral("sub/plan.dxf"));
        // Values that must survive: a refused name is turned down before it is recorded, unlike a
        // plain name whose file cannot be read.
        f->project->dxfFileName = QStringLiteral("before.dxf");
        f->project->skpFileName = QStringLiteral("before.skp");
        const QStringList layers = LayerNames(Layers());
        QVERIFY(!f->project->loadDXFModel(name, false, QString(), QString()));
        QVERIFY(!f->project->loadSKPModel(name, false, QString(), QString()));
        QCOMPARE(f->project->dxfFileName, QStringLiteral("before.dxf"));
        QCOMPARE(f->project->skpFileName, QStringLiteral("before.skp"));
        QCOMPARE(LayerNames(Layers()), layers);
        const QStringList lines = log.messages();
        // One line from each of the two loaders. In the "dot" row the searched text is also the
        // beginning of the "../plan.dxf" lines from an earlier row, so the count of 2 depends on
        // the mark set in init.
        QCOMPARE(lines.filter(QStringLiteral("Drawing file refused, not a plain file name: ") + name).size(), 2);
    }

    void unreadableFilesMakeNoLayer_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("skp");
        QTest::newRow("malformed DXF") << "malformed/binary.dxf" << false;
        // An empty source means that nothing is copied, so the load is given a name with no file
        // behind it.
        QTest::newRow("missing DXF") << "" << false;
        // The content is a DXF that loads well elsewhere in these tests; here the SketchUp loader
        // fails whatever it is given.
        QTest::newRow("SketchUp") << "skipped.dxf" << true;
    }
    void unreadableFilesMakeNoLayer()
    {
        QFETCH(QString, source);
        QFETCH(bool, skp);
        if (!source.isEmpty())
            Copy(source, QStringLiteral("drawing"));
        const QStringList layers = LayerNames(Layers());
        const bool loaded = skp ? f->project->loadSKPModel(QStringLiteral("drawing"), false, QString(), QString())
                                : f->project->loadDXFModel(QStringLiteral("drawing"), false, QString(), QString());
        QVERIFY(!loaded);
        QCOMPARE(LayerNames(Layers()), layers);
        QVERIFY(!f->project->getDXFIndividualActorList());
        // A failed question must leave its out parameter alone, so a caller may only use the name
        // after a true result.
        std::string layerName = "untouched";
        QVERIFY(!f->project->HasReferenceFile(layerName) && !f->project->HasSKPFile(layerName));
        QCOMPARE(layerName, std::string("untouched"));
        // The name is plain and passes the check, so it is recorded although the load then fails.
        QCOMPARE(skp ? f->project->skpFileName : f->project->dxfFileName, QStringLiteral("drawing"));
    }

    // An empty name is not a refusal: it is logged as an opening and replaces the recorded
    // "before.dxf", but the load returns false and adds no layer.
    void emptyNameOnlyLogs()
    {
        f->project->dxfFileName = QStringLiteral("before.dxf");
        const QStringList layers = LayerNames(Layers());
        QVERIFY(!f->project->loadDXFModel(QString(), true, QString(), QString()));
        QVERIFY(f->project->dxfFileName.isEmpty());
        QCOMPARE(LayerNames(Layers()), layers);
        const QStringList lines = log.messages();
        QVERIFY(lines.contains(QStringLiteral("User opens the DXF model : ")));
        QVERIFY(lines.filter(QStringLiteral("refused")).isEmpty());
    }

    void questionsWithoutDrawing()
    {
        const std::string current = QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DXF, true).toStdString();
        std::string unit;
        // Set to the opposite of the expected answer, since without a drawing the call must still
        // write false, along with the current unit.
        bool extents = true;
        f->project->GetDXFProperties(unit, extents);
        QCOMPARE(unit, current);
        QVERIFY(!extents);
        extents = true;
        f->project->GetSKPProperties(unit, extents);
        QCOMPARE(unit, QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_SKP, true).toStdString());
        QVERIFY(!extents);

        bool valid = true;
        // Recognisable values: without a drawing the limit questions write nothing, so valid stays
        // true and the six numbers stay 1 to 6. A caller has to initialise both.
        double bounds[6] = {1, 2, 3, 4, 5, 6};
        f->project->GetDXFModelLimits(valid, bounds);
        f->project->GetSKPModelLimits(valid, bounds);
        QVERIFY(valid);
        QCOMPARE(bounds[0], 1.0);
        QCOMPARE(bounds[5], 6.0);
        QVERIFY(!f->project->IsUnsuportedEntityFoundInDXF());
        // Nothing to check afterwards; with no drawing to receive the flag, the calls just have to
        // return.
        f->project->SetDXFExtentFlag(true);
        f->project->SetSKPExtentFlag(true);

        // The unit is set even without a drawing.
        const QString first = QelUnitManager::ConvertUnitsToString(0, QEL_UNIT_DXF, true);
        // Unit 0 must not be the current one yet, or the changes below could not be seen. DXF and
        // SketchUp keep separate units, so setting the first leaves the second alone.
        QVERIFY(QelUnitManager::GetCurrentUnit(QEL_UNIT_DXF) != 0 && QelUnitManager::GetCurrentUnit(QEL_UNIT_SKP) != 0);
        f->project->SetDXFProperties(first.toStdString(), true);
        QCOMPARE(QelUnitManager::GetCurrentUnit(QEL_UNIT_DXF), 0);
        QVERIFY(QelUnitManager::GetCurrentUnit(QEL_UNIT_SKP) != 0);
        f->project->SetSKPProperties(first.toStdString(), true);
        QCOMPARE(QelUnitManager::GetCurrentUnit(QEL_UNIT_SKP), 0);
    }

    // Limits of a drawing that shows nothing yet: valid, at the start values.
    void limitsOfALoadedDrawing()
    {
        Copy(QStringLiteral("skipped.dxf"), QStringLiteral("plan.dxf"));
        QVERIFY(f->project->loadDXFModel(QStringLiteral("plan.dxf"), false, QString(), QString()));
        bool valid = false;
        double bounds[6] = {0, 0, 0, 0, 0, 0};
        f->project->GetDXFModelLimits(valid, bounds);
        QVERIFY(valid);
        // The minimum starts at the largest double and the maximum at the lowest, so the first
        // real point would replace both. Until then the minimum lies above the maximum even though
        // valid is true.
        QCOMPARE(bounds[0], std::numeric_limits<double>::max());
        QCOMPARE(bounds[1], std::numeric_limits<double>::lowest());
    }

    void renderedFlag_data()
    {
        QTest::addColumn<bool>("rendered");
        QTest::newRow("not rendered") << false;
        QTest::newRow("rendered") << true;
    }
    void renderedFlag()
    {
        QFETCH(bool, rendered);
        Copy(QStringLiteral("skipped.dxf"), QStringLiteral("plan.dxf"));
        QVERIFY(f->project->loadDXFModel(QStringLiteral("plan.dxf"), false, QString(), QString()));
        QelDXFModel *drawing = Drawing();
        // Starting from true makes the "not rendered" row a real change, while the "rendered" row
        // shows that a refresh is requested even when the flag stays the same.
        drawing->SetRendered(true);
        QStringList requests;
        QelCanvasManager::SetCallRecorder(
            [&requests](const QString &request, const QVariantList &) { requests << request; });
        f->project->UpdateRenderdFlagForDXF(rendered);
        QCOMPARE(drawing->IsRendered(), rendered);
        // Matches any request whose text contains "Refresh": one per call, neither none nor
        // several.
        QCOMPARE(requests.filter(QStringLiteral("Refresh")).size(), 1);
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc file has to be included below
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestProjectDrawings)
#include "tst_project_drawings.moc"
