// The listening surfaces of a map and their actor records in the four model
// views: lookups outside the lists, removals per layer and per object (the
// four views stay equal in length and order, every released actor and label
// loses its reference), label and layer visibility, the representation
// switches and a layer removed through the layer manager.
#include "Application/QelVenueLimiter.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "Prediction/QelListeningSurefaceData.h"
#include "Prediction/QelListeningSurfaceActor.h"
#include "Prediction/QelPrediction.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "tests/MainWindow/CanvasCallLog.h"

#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>

#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

// Plain aggregate filled by position, in the order layer, object, face number. Layer and object
// are both strings, so swapping them still compiles and only shows up as a failed comparison.
struct Face {
    QString layer;
    QString object;
    int face;
};

// Holds one extra reference of every mesh, actor and label it hands out, so
// that a test can tell which of them the prediction released.
class Fixture
{
public:
    // Keeps a reference to the prediction, not a copy. After a test destroys the prediction,
    // StillHeld and the destructor may still run because they read only the held list, but Add
    // must not be called again.
    explicit Fixture(QelPrediction &p)
        : prediction(p)
    {
    }
    ~Fixture()
    {
        // Gives back the extra reference taken in keep. An object the prediction has already
        // released dies here, while one it still holds lives on with the prediction's reference.
        for (vtkObject *object : held)
            object->UnRegister(nullptr);
    }

    // One surface and its four view records (labels on every record).
    void Add(const Face &f)
    {
        // The surface and the records below are handed to the prediction and not deleted here. The
        // reference from each New call goes with them, which is why StillHeld can fall to 0 once
        // the prediction is gone.
        auto *surface = new QelListeningSurefaceData;
        surface->polyData = vtkPolyData::New();
        keep(surface->polyData);
        surface->layerName = f.layer;
        surface->objectId = f.object;
        surface->faceId = f.face;
        prediction.AddListeningSurfaceData(surface);
        // The group carries one record per view, in view order. Four is the size the prediction
        // accepts; groupsOfOtherSizesKeepTheViewsInStep covers a shorter one.
        std::vector<QelListeningSurfaceActor *> group;
        for (int view = 0; view < 4; ++view) {
            // Each view gets a record, actor and label of its own, so one face accounts for 1 mesh
            // + 4 actors + 4 labels = 9 held objects.
            auto *record = new QelListeningSurfaceActor;
            record->actor = vtkActor::New();
            record->labelActor = vtkActor2D::New();
            keep(record->actor);
            keep(record->labelActor);
            record->layerName = f.layer;
            record->objectId = f.object;
            record->faceId = f.face;
            group.push_back(record);
        }
        prediction.AddListeningSurfaceActor(group);
    }

    // How many of the handed-out objects the prediction still holds.
    int StillHeld() const
    {
        int count = 0;
        // A count of 1 means only the fixture's own reference is left. Anything above 1 adds one
        // to the result, however many further references there are.
        for (vtkObject *object : held)
            count += object->GetReferenceCount() > 1 ? 1 : 0;
        return count;
    }

private:
    void keep(vtkObject *object)
    {
        // New leaves the count at 1 and this raises it to 2. When the prediction lets go, the
        // count falls back to 1 instead of 0, so the object stays alive and its count can still be
        // read.
        object->Register(nullptr);
        held.push_back(object);
    }

    QelPrediction &prediction;
    std::vector<vtkObject *> held;
};

// Turns a record list into text such as "A/1 B/1 null", keeping list order and showing null
// entries, so a single string comparison checks length, order and content. The layer name is not
// part of the text.
QString describe(const std::vector<QelListeningSurfaceActor *> &list)
{
    QStringList parts;
    for (const QelListeningSurfaceActor *r : list)
        parts << (r ? r->objectId + "/" + QString::number(r->faceId) : QStringLiteral("null"));
    return parts.join(' ');
}

QString describeSurfaces(const QelPrediction &p)
{
    QStringList parts;
    // Runs over the reported number of surfaces, so a null entry stored in the list appears as
    // "null" instead of vanishing from the comparison.
    for (int i = 0; i < p.GetNumberOfListeningSurfaces(); ++i) {
        const QelListeningSurefaceData *s = p.GetListeningSurfaceData(i);
        parts << (s ? s->objectId + "/" + QString::number(s->faceId) : QStringLiteral("null"));
    }
    return parts.join(' ');
}

// Every view lists the same records, in the same order.
bool viewsInStep(const QelPrediction &p, QString *first)
{
    *first = describe(p.GetView1PressureMapActors());
    // The views hold different record objects for the same face, so they are compared by their
    // object/face text and not by pointer. View 1's text is stored in the output before this,
    // which lets a caller print or check it even when the result is false.
    return describe(p.GetView2PressureMapActors()) == *first && describe(p.GetView3PressureMapActors()) == *first &&
           describe(p.GetView4PressureMapActors()) == *first;
}

// Faces of two layers and three objects; matches stand next to each other.
const QVector<Face> kFaces = {{"Stage", "A", 1}, {"Floor", "B", 1}, {"Floor", "B", 2},
                              {"Stage", "A", 2}, {"Stage", "C", 3}, {"Floor", "D", 4}};

} // namespace

// QtTest runs each private slot as a test, except cleanup and the slots ending in _data, which
// supply the rows for the slot of the same stem.
class TestPressureMapSurfaces : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test and after every data row. The "no active project" row of
    // labelVisibility depends on it, since the rows before it create a project through the same
    // project manager.
    void cleanup()
    {
        QelProjectManager::DeleteInstance();
        QelCanvasManager::DeleteCanvasManager();
    }

    void lookupsOutsideTheLists()
    {
        QelPrediction prediction;
        // With empty lists even index 0 is out of range: pointers come back null, the face as 0
        // and the object as an empty string.
        QVERIFY(!prediction.GetListeningSurfaceData(0));
        QVERIFY(!prediction.GetListeningSurfaceActor(0));
        QCOMPARE(prediction.GetActorAssociatedToFaceID(0), 0);
        QCOMPARE(prediction.GetActorAssociatedToObjectID(0), QString());
        Fixture fixture(prediction);
        // Faces 7 and 9 differ from the fallback value 0, so a successful lookup cannot be
        // confused with a failed one.
        fixture.Add({"Stage", "A", 7});
        fixture.Add({"Stage", "B", 9});
        QCOMPARE(prediction.GetActorAssociatedToFaceID(0), 7);
        QCOMPARE(prediction.GetActorAssociatedToFaceID(1), 9);
        QCOMPARE(prediction.GetActorAssociatedToObjectID(1), QStringLiteral("B"));
        QVERIFY(prediction.GetListeningSurfaceActor(1));
        // The lookup by index returns the view 1 actor, not one from another view.
        QCOMPARE(prediction.GetListeningSurfaceActor(1), prediction.GetView1PressureMapActors()[1]->actor);
        QCOMPARE(prediction.GetListeningSurfaceData(1)->objectId, QStringLiteral("B"));
        // With two entries the valid indexes are 0 and 1, so these are one below the start, the
        // first past the end and one well beyond it.
        for (int index : {-1, 2, 5}) {
            QVERIFY(!prediction.GetListeningSurfaceData(index));
            QVERIFY(!prediction.GetListeningSurfaceActor(index));
            QCOMPARE(prediction.GetActorAssociatedToFaceID(index), 0);
            QCOMPARE(prediction.GetActorAssociatedToObjectID(index), QString());
        }
    }

    void removals_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("surfacesLeft");
        QTest::addColumn<QString>("recordsLeft");
        QTest::addColumn<int>("removeActorCalls");
        // Floor has the three faces B/1, B/2 and D/4. Each has an actor in four views, which gives
        // 3 * 4 = 12 RemoveActor calls.
        QTest::newRow("layer deleted") << "layer" << "Floor" << "A/1 A/2 C/3" << "A/1 A/2 C/3" << 12;
        QTest::newRow("other layer deleted") << "layer" << "Stage" << "B/1 B/2 D/4" << "B/1 B/2 D/4" << 12;
        // B/1 and B/2 are neighbours at indexes 1 and 2. A loop that erases an entry and then
        // steps forward would skip the second one, and this row would catch it.
        QTest::newRow("object cleared, faces side by side")
            << "object" << "B" << "A/1 A/2 C/3 D/4" << "A/1 A/2 C/3 D/4" << 0;
        // A/1 and A/2 sit at indexes 0 and 3, so the removal has to go on past the first match and
        // past faces that stay.
        QTest::newRow("object cleared, faces apart") << "object" << "A" << "B/1 B/2 C/3 D/4" << "B/1 B/2 C/3 D/4"
                                                     << 0;
        // The surfaces of the layer go but all six records stay in every view, so the two expected
        // strings differ here.
        QTest::newRow("layer merged: surfaces only")
            << "merge" << "Stage" << "B/1 B/2 D/4" << "A/1 B/1 B/2 A/2 C/3 D/4" << 0;
        QTest::newRow("unknown layer") << "layer" << "Roof" << "A/1 B/1 B/2 A/2 C/3 D/4"
                                       << "A/1 B/1 B/2 A/2 C/3 D/4" << 0;
        QTest::newRow("everything") << "all" << QString() << QString() << QString() << 0;
    }
    void removals()
    {
        QFETCH(QString, operation);
        QFETCH(QString, argument);
        QFETCH(QString, surfacesLeft);
        QFETCH(QString, recordsLeft);
        QFETCH(int, removeActorCalls);
        CanvasCallLog calls;
        auto prediction = std::make_unique<QelPrediction>();
        Fixture fixture(*prediction);
        for (const Face &f : kFaces)
            fixture.Add(f);
        // A null surface entry and a null record in every view are skipped.
        prediction->AddListeningSurfaceData(nullptr);
        // This group has the accepted size of four, so a null lands at the end of each view and
        // the views remain equal in length.
        prediction->AddListeningSurfaceActor({nullptr, nullptr, nullptr, nullptr});
        // Baseline before the removal: 6 faces * 9 objects = 54. The null entries add nothing.
        QCOMPARE(fixture.StillHeld(), kFaces.size() * 9);

        if (operation == "layer")
            prediction->RemoveListeningSurfaceFromLayer(argument);
        else if (operation == "object")
            prediction->ClearListeningSurfacesByObjectID(argument);
        else if (operation == "merge")
            prediction->ClearListeningSurfacesByLayer(argument);
        else
            prediction->ClearListeningSurfaces();

        // The null entries added above survive each selective removal, so the expected text ends
        // in "null". Only clearing everything drops them too and leaves an empty string.
        auto plusNull = [&](const QString &s) {
            return operation == "all" ? QString() : (s.isEmpty() ? QStringLiteral("null") : s + " null");
        };
        QCOMPARE(describeSurfaces(*prediction), plusNull(surfacesLeft));
        QString views;
        QVERIFY2(viewsInStep(*prediction, &views), qPrintable(views));
        QCOMPARE(views, plusNull(recordsLeft));
        // Each surface left keeps its mesh, each record its actor and label.
        const int surfaces = surfacesLeft.isEmpty() ? 0 : surfacesLeft.split(' ').size();
        // Splitting an empty string yields one empty part, so without the isEmpty check the
        // "everything" row would count one record instead of none.
        const int records = recordsLeft.isEmpty() ? 0 : recordsLeft.split(' ').size();
        // For "layer deleted", 3 surfaces and 3 records per view give 3 + 3 * 8 = 27. For the
        // merge row it is 3 + 6 * 8 = 51.
        QCOMPARE(fixture.StillHeld(), surfaces + records * 8);
        int removed = 0;
        for (const QString &call : calls.take())
            removed += call.startsWith("RemoveActor(") ? 1 : 0;
        QCOMPARE(removed, removeActorCalls);

        // Destroyed while the fixture still exists, so the counts can be read afterwards: whatever
        // the removal left behind must be released now.
        prediction.reset();
        QCOMPARE(fixture.StillHeld(), 0);
    }

    void groupsOfOtherSizesKeepTheViewsInStep()
    {
        QelPrediction prediction;
        Fixture fixture(prediction);
        fixture.Add({"Stage", "A", 1});
        auto *stray = new QelListeningSurfaceActor;
        stray->actor = vtkActor::New();
        // Takes the test's own reference, raising the count to 2, because this actor does not come
        // from the fixture.
        stray->actor->Register(nullptr);
        // The actor pointer is saved because the record belongs to the prediction after the next
        // call and must not be read through stray any more.
        vtkActor *strayActor = stray->actor;
        prediction.AddListeningSurfaceActor({stray, nullptr, nullptr});
        QString views;
        QVERIFY(viewsInStep(prediction, &views));
        QCOMPARE(views, QStringLiteral("A/1"));
        // The refused group was handed over: its actor is released.
        QCOMPARE(strayActor->GetReferenceCount(), 1);
        strayActor->UnRegister(nullptr);
    }

    void labelVisibility_data()
    {
        QTest::addColumn<bool>("withProject");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("showValues");
        QTest::addColumn<bool>("labelsFollow");
        // Labels follow the switch only when a project is active, its mode is 0 and values are
        // shown. Each later row breaks one of these conditions.
        QTest::newRow("development, values shown") << true << 0 << true << true;
        QTest::newRow("development, values off") << true << 0 << false << false;
        QTest::newRow("in-house") << true << 1 << true << false;
        QTest::newRow("public") << true << 2 << true << false;
        QTest::newRow("no active project") << false << 0 << true << false;
    }
    void labelVisibility()
    {
        QFETCH(bool, withProject);
        QFETCH(int, mode);
        QFETCH(bool, showValues);
        QFETCH(bool, labelsFollow);
        if (withProject) {
            QelProjectManager::GetCurrentInstance()->CreateProject(QString());
            QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
            QVERIFY(project);
            project->projectSettings->applicationMode = mode;
            project->projectSettings->showSPLValues = showValues;
        }
        QelPrediction prediction;
        Fixture fixture(prediction);
        fixture.Add({"Stage", "A", 1});
        fixture.Add({"Floor", "B", 2});
        // True only if every label in all four views has the given visibility; a single differing
        // label makes it false.
        auto allLabels = [&](bool visible) {
            for (const auto &list : {prediction.GetView1PressureMapActors(), prediction.GetView2PressureMapActors(),
                                     prediction.GetView3PressureMapActors(), prediction.GetView4PressureMapActors()})
                for (const QelListeningSurfaceActor *r : list)
                    if (bool(r->labelActor->GetVisibility()) != visible)
                        return false;
            return true;
        };
        auto view1Representation = [&]() {
            // Collecting the values in a set means that comparing it with a one-element set checks
            // every view 1 actor at once.
            QSet<int> kinds;
            for (const QelListeningSurfaceActor *r : prediction.GetView1PressureMapActors())
                kinds.insert(r->actor->GetProperty()->GetRepresentation());
            return kinds;
        };
        // VTK props start out visible, so all labels are hidden first. Otherwise the checks below
        // could pass without the prediction having changed anything.
        for (const QelListeningSurfaceActor *r : prediction.GetView3PressureMapActors())
            r->labelActor->SetVisibility(false);
        for (const QelListeningSurfaceActor *r : prediction.GetView1PressureMapActors())
            r->labelActor->SetVisibility(false);
        for (const QelListeningSurfaceActor *r : prediction.GetView2PressureMapActors())
            r->labelActor->SetVisibility(false);
        for (const QelListeningSurfaceActor *r : prediction.GetView4PressureMapActors())
            r->labelActor->SetVisibility(false);

        // Wireframe in view 1 only, and no label shown without the flag.
        prediction.TogglePressureMapRepresentation(false);
        QCOMPARE(view1Representation(), QSet<int>{VTK_WIREFRAME});
        for (const QelListeningSurfaceActor *r : prediction.GetView2PressureMapActors())
            QCOMPARE(r->actor->GetProperty()->GetRepresentation(), VTK_SURFACE);
        QVERIFY(allLabels(false));

        // In rows where labels are not allowed they must stay hidden even though the flag is true.
        prediction.TogglePressureMapRepresentation(true);
        QVERIFY(allLabels(labelsFollow));

        prediction.RevertPressureMapRepresentation();
        QCOMPARE(view1Representation(), QSet<int>{VTK_SURFACE});
        QVERIFY(allLabels(false));

        // Hidden by hand: a revert leaves them be only when labels are not allowed.
        for (const QelListeningSurfaceActor *r : prediction.GetView2PressureMapActors())
            r->labelActor->SetVisibility(true);
        prediction.RevertPressureMapRepresentation();
        // Where labels are allowed, the revert hides the ones just shown. Where they are not, it
        // leaves them visible, hence the negation.
        for (const QelListeningSurfaceActor *r : prediction.GetView2PressureMapActors())
            QCOMPARE(bool(r->labelActor->GetVisibility()), !labelsFollow);
    }

    void layerVisibility()
    {
        QelPrediction prediction;
        Fixture fixture(prediction);
        for (const Face &f : kFaces)
            fixture.Add(f);
        prediction.SetLayerVisibility("Floor", false);
        for (const auto &list : {prediction.GetView1PressureMapActors(), prediction.GetView2PressureMapActors(),
                                 prediction.GetView3PressureMapActors(), prediction.GetView4PressureMapActors()})
            for (const QelListeningSurfaceActor *r : list) {
                // Only the surface actors of Floor (B/1, B/2, D/4) are hidden. The labels keep
                // their own visibility, including those of the hidden layer.
                QCOMPARE(bool(r->actor->GetVisibility()), r->layerName != "Floor");
                QVERIFY(r->labelActor->GetVisibility());
            }
        prediction.SetLayerVisibility("Floor", true);
        for (const QelListeningSurfaceActor *r : prediction.GetView4PressureMapActors())
            QVERIFY(r->actor->GetVisibility());
    }

    // The layer manager drops the deleted layer's surfaces and all their
    // actor records; the other layer's stay.
    void layerRemovedThroughItsManager()
    {
        double limits[6] = {-100, 100, -100, 100, -100, 100};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
        auto project = std::make_unique<QelProject>();
        QelLayerManager *manager = project->layerManager;
        QelReturnValue result = QEL_LAYER_CREATION_FAILED;
        for (int i = 0; i < 2; ++i)
            QVERIFY(manager->CreateNewLayer(result, false, false, std::string(), std::string(), false));
        // Confirms that the second created layer really has the name used for the faces and the
        // removal below.
        QVERIFY(manager->GetLayerWithName("Layer 1"));
        Fixture fixture(*project->prediction);
        for (const Face &f : {Face{"Layer 1", "A", 1}, Face{"Layer 0", "B", 1}, Face{"Layer 1", "A", 2},
                              Face{"Layer 1", "C", 5}})
            fixture.Add(f);
        CanvasCallLog calls;
        // Layer 1 holds A/1, A/2 and C/5, with B/1 of the other layer between them, so the matches
        // are not all adjacent.
        QCOMPARE(manager->RemoveLayer("Layer 1"), QEL_LAYER_REMOVED);
        QCOMPARE(describeSurfaces(*project->prediction), QStringLiteral("B/1"));
        QString views;
        QVERIFY(viewsInStep(*project->prediction, &views));
        QCOMPARE(views, QStringLiteral("B/1"));
        // The remaining face B/1 keeps its mesh plus four actors and four labels.
        QCOMPARE(fixture.StillHeld(), 1 + 8);
        // Three faces removed from four views make 12 calls. The anchored pattern counts only
        // entries that begin with RemoveActor and its bracket.
        QCOMPARE(calls.take().filter(QRegularExpression("^RemoveActor\\(")).size(), 12);
        // Destroying the project must release its prediction as well, including the objects of the
        // layer that stayed.
        project.reset();
        QCOMPARE(fixture.StillHeld(), 0);
    }
};

// Runs the tests under a QCoreApplication, so a test added here must not create widgets.
QTEST_GUILESS_MAIN(TestPressureMapSurfaces)
#include "tst_pressure_map_surfaces.moc"
