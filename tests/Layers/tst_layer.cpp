// A layer's identity, colour, object map, walks, lock and visibility rules,
// and the colours it gives its objects' actors (no tree, no render window).
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelCuboid.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "LayerTestObjects.h"

#include <QColor>
#include <QRegularExpression>
#include <QTest>

#include <vtkProperty.h>

#include <cmath>

// Qt Test runs the private slots one by one, and each test builds its own QelLayer on the stack,
// fills it with heap-allocated objects where it needs them, and checks the effect through the
// layer and through the objects themselves. An inserted object belongs to the layer until
// RemoveObjectWithID hands it back, so a test deletes only what it has removed. The one state that
// tests share is the venue limiter singleton: SetVenue changes it and nothing restores it, so the
// tests that toggle the visibility of a whole layer set it first. coloursOnActors runs once for
// each row of its data function.
class TestLayer : public QObject
{
    Q_OBJECT
private slots:
    void identity();
    void colours();
    void objectsOwnedAndUnique();
    void visibilityFollowsLayer();
    void insertionListFollowsObjects();
    void storedWalks();
    void walkSurvivesRemovalOfItsEntry();
    void lockWithoutRow();
    void visibilityToggleWithoutRow();
    void visibilitySkipsObjectOutsideLimits();
    void setLayerVisibilityOnSublayer();
    void coloursOnActors_data();
    void coloursOnActors();
    void drawingsAndPredictionDetails();
    void boundsAndNamePositions();

private:
    // Kept out of the slots section, so Qt Test does not treat it as a test.
    void SetVenue(double size);
};

// Sets a cube centred on the origin, given as a minimum and maximum for each axis: a size of 100
// allows -100 to 100 on x, y and z. The limits outlive the calling test because the limiter is a
// single shared instance.
void TestLayer::SetVenue(double size)
{
    double limits[6] = {-size, size, -size, size, -size, size};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
}

void TestLayer::identity()
{
    QelLayer a("Layer 1", "");
    QelLayer b("Layer 2", "");
    QelLayer c("Layer 3", "{00000000-0000-0000-0000-000000000001}");
    // 36 characters between the braces is 32 hex digits plus 4 hyphens. The pattern accepts lower
    // case only, so an identity written in upper case would fail here.
    QVERIFY(QRegularExpression(QStringLiteral("^\\{[0-9a-f-]{36}\\}$")).match(a.GetGUID()).hasMatch());
    QVERIFY(a.GetGUID() != b.GetGUID());
    QCOMPARE(c.GetGUID(), QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
    QVERIFY(a.visible);
    QVERIFY(!a.IsLocked());
}

void TestLayer::colours()
{
    QelLayer layer("Layer 1", "");
    layer.SetColourIndex(256);
    QCOMPARE(layer.GetLayerColor()[0], 0.7617);
    QCOMPARE(layer.GetLayerColor()[2], 0.5664);
    QCOMPARE(layer.GetLayerColor()[3], 1.0);
    layer.SetColourIndex(8);
    QCOMPARE(layer.GetLayerColor()[1], 0.5);
    // This index is also used to check the inactive colour, which is a separate value from the
    // active one: 0.2 against 0.732 in the first component.
    layer.SetColourIndex(253);
    QCOMPARE(layer.GetLayerColor()[0], 0.732);
    QCOMPARE(layer.GetLayerInactiveColor()[0], 0.2);

    // The tree's 8-bit colour truncates, and holds a component outside 0..1
    // (or not a number) to the range instead of casting it.
    const double inside[4] = {0.5, 0.25, 1, 0.999};
    // Truncation shows in three of the components: 0.5 * 255 = 127.5 gives 127, 0.25 * 255 = 63.75
    // gives 63, and 0.999 * 255 = 254.745 gives 254. Rounding would give 128, 64 and 255.
    QCOMPARE(QelLayer::EightBitColour(inside), QColor(127, 63, 255, 254));
    const double outside[4] = {7, -3, std::nan(""), 1e300};
    // 7 and 1e300 are held to 255, -3 and the NaN to 0. Casting a NaN or 1e300 straight to an
    // integer is undefined behaviour in C++, so the range check has to come before the cast.
    QCOMPARE(QelLayer::EightBitColour(outside), QColor(255, 0, 0, 255));
}

void TestLayer::objectsOwnedAndUnique()
{
    QelLayer layer("Layer 1", "");
    auto *a = new QelCuboid();
    auto *b = new QelCuboid();
    layer.InsertObject(a);
    // A repeated object and a null pointer are both ignored, so four insertions leave two objects.
    layer.InsertObject(a);
    layer.InsertObject(nullptr);
    layer.InsertObject(b);
    QCOMPARE(layer.GetNumberOfObjects(), 2);
    QCOMPARE(layer.GetObjectWithId(a->GetObjectGUID()), static_cast<QelObject *>(a));
    // Removal takes the object out without destroying it, which is why a can still be asked for
    // its GUID in the next two checks and be inserted again at the end. DeleteObjectWithID
    // destroys the object, so b must not be touched after that call.
    QVERIFY(layer.RemoveObjectWithID(a->GetObjectGUID()));
    QVERIFY(!layer.RemoveObjectWithID(a->GetObjectGUID()));
    QVERIFY(!layer.GetObjectWithId(a->GetObjectGUID()));
    QVERIFY(layer.DeleteObjectWithID(b->GetObjectGUID()));
    QCOMPARE(layer.GetNumberOfObjects(), 0);
    layer.InsertObject(a); // the layer now owns it and deletes it with itself
    QCOMPARE(layer.GetObjectIDList().size(), size_t(1));
}

void TestLayer::visibilityFollowsLayer()
{
    QelLayer layer("Layer 1", "");
    auto *shown = new QelCuboid();
    auto *hidden = new QelCuboid();
    hidden->SetVisible(false);
    layer.InsertObject(shown);
    layer.InsertObject(hidden);
    // Writing the flag directly reaches no object; SetObjectVisibility is the step that passes it
    // on.
    layer.visible = false;
    layer.SetObjectVisibility();
    QVERIFY(!shown->IsVisible());
    QVERIFY(!hidden->IsVisible());
    // Showing the layer also shows the object that was hidden by itself before insertion: the
    // layer does not remember individual states.
    layer.SetLayerVisibility(true, false, false, std::string());
    QVERIFY(shown->IsVisible());
    QVERIFY(hidden->IsVisible());
    QVERIFY(layer.GetLayerVisibility());
}

void TestLayer::insertionListFollowsObjects()
{
    // Declared before the layer, so it is destroyed after it and the layer's manager pointer stays
    // valid for the layer's whole life.
    QelLayerManager manager;
    QelLayer layer("Layer 1", "");
    layer.SetLayerManager(&manager);
    auto *a = new TestCuboid(QVector3D(), "a");
    auto *b = new TestCuboid(QVector3D(), "b");
    auto *c = new TestCuboid(QVector3D(), "c");
    for (QelObject *o : {static_cast<QelObject *>(c), static_cast<QelObject *>(a), static_cast<QelObject *>(b)}) {
        layer.InsertObject(o);
        // Insertion alone is not enough for GetInsertionObjectIDList, which goes by the layer each
        // object names as its own.
        o->SetLayer(&layer);
    }
    layer.InsertObject(a); // known: not listed twice
    QCOMPARE(manager.GetInsertionList(), (QList<QelObject *>{c, a, b}));
    // Insertion order, not identity order; objects of another layer are not listed.
    const std::vector<QString> expected{c->GetObjectGUID(), a->GetObjectGUID(), b->GetObjectGUID()};
    QCOMPARE(layer.GetInsertionObjectIDList(), expected);
    QelLayer other("Layer 2", "");
    // b stays in the first layer's map and only its layer pointer changes, yet the list drops from
    // three to two.
    b->SetLayer(&other);
    QCOMPARE(layer.GetInsertionObjectIDList().size(), size_t(2));
    // Put back before the test ends: other is destroyed before layer, which still owns b, and b
    // would be left pointing at a dead layer.
    b->SetLayer(&layer);

    QVERIFY(layer.RemoveObjectWithID(a->GetObjectGUID()));
    QCOMPARE(manager.GetInsertionList(), (QList<QelObject *>{c, b}));
    // Copied first, because c is gone after the deletion and the identity is needed again to show
    // that a second deletion reports failure.
    const QString deleted = c->GetObjectGUID();
    QVERIFY(layer.DeleteObjectWithID(deleted));
    QCOMPARE(manager.GetInsertionList(), (QList<QelObject *>{b}));
    QVERIFY(!layer.DeleteObjectWithID(deleted));
    // a was removed rather than deleted, so the test has to free it; b goes with the layer.
    delete a;
}

void TestLayer::storedWalks()
{
    QelLayer layer("Layer 1", "");
    // A new layer's cursor stands at the end.
    QVERIFY(!layer.GetNextObject());
    QVERIFY(!layer.GetFirstObject());
    auto *a = new TestObject;
    auto *b = new TestObject;
    layer.InsertObject(a);
    layer.InsertObject(b);
    // Inserting objects does not move the cursor off the end; a walk has to start with
    // GetFirstObject.
    QVERIFY(!layer.GetNextObject());
    QelObject *first = layer.GetFirstObject();
    QelObject *second = layer.GetNextObject();
    QVERIFY(first && second && first != second);
    // Walks run in ascending GUID order, not insertion order, so the test works with first and
    // second instead of assuming that a comes first.
    QVERIFY(first->GetObjectGUID() < second->GetObjectGUID());
    // Once past the end the walk keeps returning null and does not wrap round to the start.
    QVERIFY(!layer.GetNextObject());
    QVERIFY(!layer.GetNextObject());
    // The centre-line walk is independent of the object walk.
    QCOMPARE(layer.GetFirstObjectForCenterLineUpdate(), first);
    QCOMPARE(layer.GetFirstObject(), first);
    QCOMPARE(layer.GetNextObjectForCenterLineUpdate(), second);
    QCOMPARE(layer.GetNextObject(), second);
    // The cursor-free list gives the same order and leaves the cursors alone.
    layer.GetFirstObject();
    QCOMPARE(layer.GetObjectList(), (std::vector<QelObject *>{first, second}));
    QCOMPARE(layer.GetNextObject(), second);
}

void TestLayer::walkSurvivesRemovalOfItsEntry()
{
    QelLayer layer("Layer 1", "");
    std::vector<TestObject *> made;
    for (int i = 0; i < 4; ++i) {
        made.push_back(new TestObject);
        layer.InsertObject(made.back());
    }
    // Identity order need not match creation order, so the expected sequence is taken from the
    // layer and not from made.
    const std::vector<QelObject *> order = layer.GetObjectList();
    // Deleting the object the walk stands on: the walk goes on with the next one.
    QCOMPARE(layer.GetFirstObject(), order[0]);
    QCOMPARE(layer.GetNextObject(), order[1]);
    // The cursor stands on order[1] when that object is destroyed. The following step must give
    // order[2], neither touching the freed entry nor skipping one.
    QVERIFY(layer.DeleteObjectWithID(order[1]->GetObjectGUID()));
    QCOMPARE(layer.GetNextObject(), order[2]);
    QelObject *last = order[3];
    QCOMPARE(layer.GetNextObject(), last);
    // Same situation at the end of the walk: with the current entry gone and nothing after it, the
    // walk is simply finished.
    QVERIFY(layer.RemoveObjectWithID(last->GetObjectGUID()));
    QVERIFY(!layer.GetNextObject());
    QVERIFY(!layer.GetNextObject());
    delete last;
}

void TestLayer::lockWithoutRow()
{
    QelLayer layer("Layer 1", "");
    auto *cuboid = new TestCuboid;
    layer.InsertObject(cuboid);
    // Reads the lock from the object's own first actor on each call, so the checks tell a change
    // passed on to the objects from one that only reached the layer's flag.
    auto firstActor = [&]() { return QelActor::SafeDownCast(cuboid->GetViewPort1ActorList().front()); };
    // A sublayer toggle changes nothing.
    layer.ToggleLock(true, false, "Walls");
    QVERIFY(!layer.IsLocked());
    QVERIFY(!firstActor()->IsLocked());
    // The whole layer toggles the same with or without a row.
    layer.ToggleLock(false, false, std::string());
    QVERIFY(layer.IsLocked());
    QVERIFY(firstActor()->IsLocked());
    layer.ToggleLock(false, false, std::string());
    QVERIFY(!layer.IsLocked());
    QVERIFY(!firstActor()->IsLocked());
    // A stored state does not touch the objects.
    layer.SetLockLayer(true);
    QVERIFY(layer.IsLocked());
    QVERIFY(!firstActor()->IsLocked());
}

void TestLayer::visibilityToggleWithoutRow()
{
    // The cuboids must lie inside the venue, since a toggle passes over an object outside it.
    SetVenue(100.0);
    QelLayer layer("Layer 1", "");
    auto *shown = new TestCuboid;
    auto *through = new TestCuboid;
    through->CalculateFaces();
    through->SetAsThrough(0, QEL_THROUGH_SURFACE, false, false);
    // Confirms that marking face 0 took effect; without it, a throughSurface left false below
    // could not be told from a failed setup.
    QVERIFY(through->ContainsThroughSurface());
    layer.InsertObject(shown);
    layer.InsertObject(through);
    // Passed by reference: hiding a layer that holds a through surface turns it true, and the
    // caller must reset it.
    bool throughSurface = false;
    layer.ToggleVisibility(throughSurface, false, false, std::string());
    QVERIFY(!layer.GetLayerVisibility());
    QVERIFY(!shown->IsVisible());
    QVERIFY(!through->IsVisible());
    QVERIFY(throughSurface);
    layer.ToggleVisibility(throughSurface, false, false, std::string());
    QVERIFY(layer.GetLayerVisibility());
    QVERIFY(shown->IsVisible());
    QVERIFY(throughSurface); // never cleared by the toggle
    // A sublayer toggle needs the drawing's rows: nothing changes without them.
    auto *drawing = new TestObject(QEL_DXF_MODEL);
    layer.InsertObject(drawing);
    layer.ToggleVisibility(throughSurface, true, false, "Walls");
    QVERIFY(drawing->calls.empty());
    QVERIFY(layer.GetLayerVisibility());
}

void TestLayer::visibilitySkipsObjectOutsideLimits()
{
    SetVenue(100.0);
    QelLayer layer("Layer 1", "");
    std::vector<TestCuboid *> cuboids;
    for (int i = 0; i < 5; ++i) {
        cuboids.push_back(new TestCuboid(QVector3D(i, 0, 0)));
        layer.InsertObject(cuboids.back());
    }
    // The object in the middle of the identity order lies outside the venue.
    const std::vector<QelObject *> order = layer.GetObjectList();
    // Five cuboids at x = 0 to 4 all fit the venue. Index 2 leaves two objects on each side, so a
    // loop that stopped at the outside one instead of skipping it would be caught.
    QelObject *outside = order[2];
    // 5000 is far beyond the limit of 100 on the x axis.
    outside->GetActor()->SetPosition(5000.0, 0.0, 0.0);
    bool throughSurface = false;
    layer.ToggleVisibility(throughSurface, false, false, std::string());
    QVERIFY(!layer.GetLayerVisibility());
    // Every other object follows the layer, before and after the outside one.
    for (QelObject *object : order)
        QCOMPARE(object->IsVisible(), object == outside);
    layer.ToggleVisibility(throughSurface, false, false, std::string());
    for (QelObject *object : order)
        QVERIFY(object->IsVisible());
}

void TestLayer::setLayerVisibilityOnSublayer()
{
    QelLayer layer("Layer 1", "");
    auto *drawing = new TestObject(QEL_DXF_MODEL);
    auto *sketch = new TestObject(QEL_SKP_MODEL);
    auto *plain = new TestCuboid;
    layer.InsertObject(drawing);
    layer.InsertObject(sketch);
    layer.InsertObject(plain);
    // The first argument is the new visibility and the second marks this as a sublayer change,
    // with the name last.
    layer.SetLayerVisibility(false, true, false, "Walls");
    // The stored flag follows even for a sublayer; the drawings get the call,
    // ordinary objects are left alone.
    QVERIFY(!layer.GetLayerVisibility());
    QVERIFY(plain->IsVisible());
    QCOMPARE(drawing->calls.size(), size_t(1));
    QCOMPARE(sketch->calls.size(), size_t(1));
    QCOMPARE(drawing->calls[0].sublayer, std::string("Walls"));
    QVERIFY(!drawing->calls[0].value && !drawing->calls[0].layerVisible && !drawing->calls[0].lock);
    // A whole-layer change hides the ordinary object, and the count staying at 1 shows that it
    // sends the drawing no further sublayer call.
    layer.SetLayerVisibility(false, false, false, std::string());
    QVERIFY(!plain->IsVisible());
    QCOMPARE(drawing->calls.size(), size_t(1));
}

// The _data suffix ties this table to coloursOnActors. Column names and types must match the
// QFETCH lines there; the object kind travels as an int and is cast back when used.
void TestLayer::coloursOnActors_data()
{
    QTest::addColumn<int>("extraKind");
    QTest::addColumn<bool>("coloured");
    // The unspecified kind stands for no extra object at all.
    QTest::newRow("plain layer") << int(QEL_UNSPECIFIED_OBJECT) << true;
    QTest::newRow("DXF layer") << int(QEL_DXF_MODEL) << true;
    // One SketchUp model in the layer switches colouring off for the layer's other objects too.
    QTest::newRow("SketchUp layer") << int(QEL_SKP_MODEL) << false;
}

void TestLayer::coloursOnActors()
{
    QFETCH(int, extraKind);
    QFETCH(bool, coloured);
    QelLayer layer("Layer 1", "");
    layer.SetColourIndex(1); // red
    auto *object = new TestObject;
    QelActor *body = object->AddCubeActor(1.0, 0.0);
    QelActor *centreLine = object->AddCubeActor(1.0, 0.0, "centerLines");
    QelActor *beam = object->AddCubeActor(1.0, 0.0, "BeamLine");
    // A plain vtkActor, not a QelActor: SetLayerColorToObjects colours it, while
    // SetDefaultColorToObjects passes over it.
    vtkActor *plainActor = object->AddPlainActor();
    for (vtkActor *a : {static_cast<vtkActor *>(body), static_cast<vtkActor *>(centreLine),
                        static_cast<vtkActor *>(beam), plainActor})
        a->GetProperty()->SetColor(0.1, 0.2, 0.3);
    layer.InsertObject(object);
    if (extraKind != QEL_UNSPECIFIED_OBJECT)
        layer.InsertObject(new TestObject(static_cast<QEL_OBJECT_TYPE>(extraKind)));

    layer.SetLayerColorToObjects();
    const double *c = body->GetProperty()->GetColor();
    QCOMPARE(c[0] == 1.0 && c[1] == 0.0 && c[2] == 0.0, coloured);
    QCOMPARE(plainActor->GetProperty()->GetColor()[0] == 1.0, coloured);
    // Line actors keep their colour.
    QCOMPARE(centreLine->GetProperty()->GetColor()[0], 0.1);
    QCOMPARE(beam->GetProperty()->GetColor()[0], 0.1);

    // Back to the start colour, so that what is read next comes from SetDefaultColorToObjects
    // alone.
    body->GetProperty()->SetColor(0.1, 0.2, 0.3);
    // The centre line kept 0.1 in the first pass; being picked makes it take the layer's red in
    // this one.
    centreLine->SetPicked(1);
    plainActor->GetProperty()->SetColor(0.1, 0.2, 0.3);
    layer.SetDefaultColorToObjects();
    if (coloured) {
        // White on the renderer's 0-to-1 scale; a picked actor keeps the layer colour.
        const double *white = body->GetProperty()->GetColor();
        QVERIFY(white[0] == 1.0 && white[1] == 1.0 && white[2] == 1.0);
        QCOMPARE(centreLine->GetProperty()->GetColor()[1], 0.0);
        QCOMPARE(centreLine->GetProperty()->GetColor()[0], 1.0);
    } else {
        QCOMPARE(body->GetProperty()->GetColor()[0], 0.1);
    }
    // Actors that are not render actors are left alone.
    QCOMPARE(plainActor->GetProperty()->GetColor()[0], 0.1);
}

void TestLayer::drawingsAndPredictionDetails()
{
    QelLayer layer("Layer 1", "");
    bool loudspeaker = true;
    QStringList ids{"kept"};
    // Even on an empty layer the flag is overwritten with false, while the list is only added to,
    // so the existing entry survives.
    layer.GetObjectDetailsFromLayer(loudspeaker, ids);
    QVERIFY(!loudspeaker);
    QCOMPARE(ids, QStringList{"kept"});

    auto *listening = new TestCuboid;
    // The faces are calculated before one of them is set as a listening surface.
    listening->CalculateFaces();
    listening->SetFaceAsListeningSurface(2, 1, 0.0, false, false);
    auto *bare = new TestCuboid;
    layer.InsertObject(listening);
    layer.InsertObject(bare);
    loudspeaker = false;
    ids.clear();
    layer.GetObjectDetailsFromLayer(loudspeaker, ids);
    QVERIFY(!loudspeaker);
    // Only the cuboid with a listening face is reported; bare adds nothing.
    QCOMPARE(ids, QStringList{listening->GetObjectGUID()});
    QVERIFY(!layer.HasDXFModel() && !layer.GetDXFObject());

    auto *drawing = new TestObject(QEL_DXF_MODEL);
    layer.InsertObject(drawing);
    QVERIFY(layer.HasDXFModel() && !layer.HasSKPModel());
    QCOMPARE(layer.GetDXFObject(), static_cast<QelObject *>(drawing));
    // Preset to true so that the false below must come from the call. The listening cuboid is
    // still in the layer, yet with a DXF drawing present no identities are returned.
    loudspeaker = true;
    ids.clear();
    layer.GetObjectDetailsFromLayer(loudspeaker, ids);
    QVERIFY(!loudspeaker);
    QVERIFY(ids.isEmpty());
}

void TestLayer::boundsAndNamePositions()
{
    QelLayer layer("Layer 1", "");
    layer.InsertObject(new TestCuboid(QVector3D(10, 0, 0)));
    layer.InsertObject(new TestCuboid(QVector3D(-10, 0, 0)));
    // An inverted box, with minimums at 1e9 and maximums at -1e9, so that real extents replace
    // both ends.
    double bounds[6] = {1e9, -1e9, 1e9, -1e9, 1e9, -1e9};
    layer.CalculateAABB(bounds);
    // The comparisons are strict because the cuboids are placed at x = -10 and 10 and extend
    // beyond those points.
    QVERIFY(bounds[0] < -10 && bounds[1] > 10);
    // Without a manager a label keeps its position; with one it is stacked.
    double position[3] = {1.0, 2.0, 3.0};
    layer.ValidateNamePosition(position);
    layer.ValidateNamePosition(position);
    QCOMPARE(position[2], 3.0);
    QelLayerManager manager;
    layer.SetLayerManager(&manager);
    layer.ValidateNamePosition(position);
    layer.ValidateNamePosition(position);
    // Two calls with the same array raise z by 0.5 in total, from 3.0 to 3.5.
    QCOMPARE(position[2], 3.5);
    // This manager was declared after the layer and is destroyed first, so the layer must let go
    // of it before the test ends.
    layer.SetLayerManager(nullptr);
}

// Starts a core application without a GUI. The moc output is included below because the Q_OBJECT
// class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestLayer)
#include "tst_layer.moc"
