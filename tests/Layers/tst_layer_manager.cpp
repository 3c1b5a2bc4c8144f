// The layer manager without a tree: naming, order, removal codes, current and
// active layer, the insertion list, label stacking, toggles and objects moved
// across layers; the manager works on its own project.
#include "Application/QelVenueLimiter.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "LayerTestObjects.h"
#include "MainWindow/QelCanvasManager.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"

#include <QTest>

#include <vtkProperty.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// Adds a layer to the given manager, not a second manager, and returns it, or null when the
// manager does not report QEL_LAYER_DONE. Callers that dereference the result straight away count
// on success.
QelLayer *CreateLayerManager(QelLayerManager &manager, bool dxf = false, bool skp = false)
{
    // Starts as a failure, so a call that never writes the code is not taken for a success.
    QelReturnValue result = QEL_LAYER_CREATION_FAILED;
    QelLayer *layer = manager.CreateNewLayer(result, dxf, skp, std::string(), std::string(), false);
    return result == QEL_LAYER_DONE ? layer : nullptr;
}

// Goes by the sequence of GetLayerList, not by creation, so a layer added in the middle shows up
// at its place.
std::vector<std::string> NamesInOrder(const QelLayerManager &manager)
{
    std::vector<std::string> names;
    for (QelLayer *layer : manager.GetLayerList())
        names.push_back(layer->GetLayerName());
    return names;
}

} // namespace

// Each slot runs between init and cleanup, so it starts with a new project and an empty manager,
// and layer numbers, order numbers and indices begin at 0 in each. The slots ending in _data fill
// the table for the slot of the same name, which then runs once per row.
class TestLayerManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstLayerAndNaming();
    void drawingLayerNaming();
    void layersMadeWithoutTreeArePlacedAtTheEnd();
    void duplicateIdentitiesAndNames();
    void orderMovesLaterLayersOn();
    void removalLeavesGapsAndWalksContinue();
    void removalCodes_data();
    void removalCodes();
    void renaming();
    void currentAndActiveLayer();
    void insertionList();
    void labelStacking_data();
    void labelStacking();
    void labelSpotsComparedAsFloats();
    void toggles();
    void movesBetweenVisibleAndHiddenLayers();
    void crossLayerQueries();
    void steadyBoundsKeptOnlyWhileHeld();
    void drawingCopyDeletedOnlyInsideWorkingFolder_data();
    void drawingCopyDeletedOnlyInsideWorkingFolder();
    void removalStopsMeshingOfOwnProject();

private:
    // Destroyed in cleanup, which Qt Test also runs after a failed check has left the slot early.
    std::unique_ptr<QelProject> project;
    // Borrowed from the project: valid from init until the project is reset, and not deleted here.
    QelLayerManager *manager = nullptr;
};

void TestLayerManager::init()
{
    // The limiter is reached through a shared instance that outlives a single slot, so the limits
    // are set anew before each one. They span -100 to 100 on each axis; toggles() puts an object
    // at z = 9000 to have one outside them.
    double limits[6] = {-100, 100, -100, 100, -100, 100};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
    project.reset(new QelProject);
    manager = project->layerManager;
}

void TestLayerManager::cleanup()
{
    project.reset();
    manager = nullptr;
    QelCanvasManager::DeleteCanvasManager();
}

void TestLayerManager::firstLayerAndNaming()
{
    QCOMPARE(manager->GetProject(), project.get());
    // In an empty manager the argument has no say: the first name is "Layer 0" whatever is passed.
    QCOMPARE(manager->GetNextLayerName("Anything"), std::string("Layer 0"));
    QelLayer *first = CreateLayerManager(*manager);
    QVERIFY(first);
    QCOMPARE(first->GetLayerName(), std::string("Layer 0"));
    QCOMPARE(first->GetOrderNumber(), 0);
    QCOMPARE(first->GetLayerIndex(), 0);
    QCOMPARE(manager->GetCurrentLayer(), first);
    QCOMPARE(manager->GetNonDXFActiveLayer(), first);
    QCOMPARE(first->GetColourIndex(), 256);
    QCOMPARE(first->GetLayerManager(), manager);

    QelLayer *one = CreateLayerManager(*manager);
    QelLayer *two = CreateLayerManager(*manager);
    QCOMPARE(one->GetLayerName(), std::string("Layer 1"));
    QCOMPARE(two->GetLayerIndex(), 2);
    // A rename does not free its number: the counter only rises.
    QCOMPARE(manager->ChangeLayerName("Layer 1", "Stage"), QEL_LAYER_DONE);
    // Layers 0, 1 and 2 exist by now, one of them renamed to "Stage". The number comes from the
    // counter and not from a search for a free name, so the next layer is 3 and "Layer 1" stays
    // unused.
    QCOMPARE(CreateLayerManager(*manager)->GetLayerName(), std::string("Layer 3"));
    // "Layer 0" is handed out again only when no layer has that name.
    QCOMPARE(manager->ChangeLayerName("Layer 0", "Floor"), QEL_LAYER_DONE);
    QCOMPARE(CreateLayerManager(*manager)->GetLayerName(), std::string("Layer 0"));
    // Five layers have been made and the counter stands at 4. The one that received "Layer 0"
    // again still used up a number, so the layer after it would not be called "Layer 4".
    QCOMPARE(manager->GetLayerCounter(), 4);

    // Unlike the removal of a single layer, removing all of them starts naming, order numbers and
    // indices again at 0, and clears both the current and the active layer.
    manager->RemoveAllLayers();
    QCOMPARE(manager->GetNumberOfLayers(), 0);
    QVERIFY(!manager->GetCurrentLayer() && !manager->GetNonDXFActiveLayer());
    QelLayer *again = CreateLayerManager(*manager);
    QCOMPARE(again->GetLayerName(), std::string("Layer 0"));
    QCOMPARE(again->GetOrderNumber(), 0);
    QCOMPARE(again->GetLayerIndex(), 0);
}

void TestLayerManager::drawingLayerNaming()
{
    for (int i = 0; i < 4; ++i)
        CreateLayerManager(*manager);
    // The counter holds the last number used, not the number of layers: four layers, 0 to 3, leave
    // it at 3.
    QCOMPARE(manager->GetLayerCounter(), 3);
    QelLayer *active = manager->GetNonDXFActiveLayer();
    QelLayer *dxf = CreateLayerManager(*manager, true, false);
    QCOMPARE(dxf->GetLayerName(), std::string("Layer 4 (DXF)"));
    QCOMPARE(manager->GetCurrentLayer(), dxf);
    // A new drawing layer becomes the current layer but leaves the non-DXF active layer alone, so
    // the two pointers part here.
    QCOMPARE(manager->GetNonDXFActiveLayer(), active);
    QelLayer *skp = CreateLayerManager(*manager, false, true);
    QCOMPARE(skp->GetLayerName(), std::string("Layer 5 (SKP)"));

    // A restored drawing layer keeps its stored name and identity.
    QelReturnValue result = QEL_LAYER_CREATION_FAILED;
    const std::string guid = "{11111111-2222-3333-4444-555555555555}";
    QelLayer *restored = manager->CreateNewLayer(result, true, false, guid, "Venue plan", true);
    QCOMPARE(result, QEL_LAYER_DONE);
    QCOMPARE(restored->GetLayerName(), std::string("Venue plan"));
    QCOMPARE(restored->GetGUID(), QString::fromStdString(guid));
    // Without a drawing flag the given name is not used.
    QelLayer *plain = manager->CreateNewLayer(result, false, false, "", "Ignored", true);
    // The restored layer shows its stored name yet still took number 6: after "Layer 5 (SKP)" the
    // next numbered layer is 7, not 6.
    QCOMPARE(plain->GetLayerName(), std::string("Layer 7"));
}

void TestLayerManager::layersMadeWithoutTreeArePlacedAtTheEnd()
{
    QelLayer *a = CreateLayerManager(*manager);
    QelLayer *b = CreateLayerManager(*manager);
    QelLayer *c = CreateLayerManager(*manager);
    // Name, identity and order number must each lead back to the same layer, otherwise code that
    // holds just one of the three would reach another layer.
    for (QelLayer *layer : {a, b, c}) {
        QCOMPARE(manager->GetLayerWithName(layer->GetLayerName()), layer);
        QCOMPARE(manager->GetLayerWithGUID(layer->GetGUID().toStdString()), layer);
        QCOMPARE(manager->GetLayerWithLayerNumber(layer->GetOrderNumber()), layer);
        QCOMPARE(manager->GetLayerNameWithGUID(layer->GetGUID().toStdString()),
                 QString::fromStdString(layer->GetLayerName()));
    }
    QCOMPARE(b->GetOrderNumber(), 1);
    QCOMPARE(c->GetOrderNumber(), 2);
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // commas between a, b and c would split the macro's arguments.
    QCOMPARE(manager->GetLayerList(), (std::vector<QelLayer *>{a, b, c}));
    QVERIFY(!manager->GetLayerWithGUID("{unknown}"));
    QVERIFY(manager->GetLayerNameWithGUID("{unknown}").isEmpty());
}

void TestLayerManager::duplicateIdentitiesAndNames()
{
    QelReturnValue result = QEL_LAYER_CREATION_FAILED;
    const std::string guid = "{11111111-2222-3333-4444-555555555555}";
    QelLayer *first = manager->CreateNewLayer(result, false, false, guid, "", false);
    QelLayer *second = manager->CreateNewLayer(result, false, false, guid, "", false);
    QCOMPARE(result, QEL_LAYER_DONE);
    // A second layer with a known identity gets a fresh one, so both are reachable.
    QVERIFY(second->GetGUID() != first->GetGUID());
    QCOMPARE(manager->GetLayerWithGUID(guid), first);
    QCOMPARE(manager->GetLayerWithGUID(second->GetGUID().toStdString()), second);
    // A restored drawing layer whose stored name is taken keeps its new name.
    QelLayer *drawing = manager->CreateNewLayer(result, true, false, "{aaaaaaaa-2222-3333-4444-555555555555}",
                                                "Layer 0", true);
    // The stored name "Layer 0" belongs to the first layer, so the generated one is used. Two
    // layers were made before, which gives number 2 and the DXF ending.
    QCOMPARE(drawing->GetLayerName(), std::string("Layer 2 (DXF)"));
    QCOMPARE(manager->GetNumberOfLayers(), 3);

    // AddLayer refuses a known identity or name and leaves the layer to the caller.
    std::unique_ptr<QelLayer> twin(new QelLayer("Other", guid));
    QVERIFY(!manager->AddLayer("Layer 0", twin.get()));
    std::unique_ptr<QelLayer> sameName(new QelLayer("Layer 1", ""));
    QVERIFY(!manager->AddLayer("Layer 0", sameName.get()));
    QCOMPARE(manager->GetNumberOfLayers(), 3);
    QVERIFY(!manager->AddLayer("Layer 0", nullptr));
}

// AddLayer takes the name of the layer to insert after. Behind "Layer 0" with order 0 the new
// layer gets 1, and the layers that had 1 and 2 move to 2 and 3. Order numbers are therefore not
// lasting handles for a layer; the identity is.
void TestLayerManager::orderMovesLaterLayersOn()
{
    QelLayer *a = CreateLayerManager(*manager);
    QelLayer *b = CreateLayerManager(*manager);
    QelLayer *c = CreateLayerManager(*manager);
    auto *added = new QelLayer("Added", "");
    added->SetLayerManager(manager);
    added->SetColourIndex(3);
    QVERIFY(manager->AddLayer("Layer 0", added));
    QCOMPARE(added->GetOrderNumber(), 1);
    QCOMPARE(b->GetOrderNumber(), 2);
    QCOMPARE(c->GetOrderNumber(), 3);
    QCOMPARE(a->GetOrderNumber(), 0);
    QCOMPARE(manager->GetHighestOrderNumber(), 3);
    // The colour index 3 set before the call is gone: adding a layer puts it back to 256, the
    // value new layers start with. A colour has to be set after AddLayer to last.
    QCOMPARE(added->GetColourIndex(), 256);
    QCOMPARE(NamesInOrder(*manager), (std::vector<std::string>{"Layer 0", "Added", "Layer 1", "Layer 2"}));
    // After the last layer, and with a previous name that names no layer: the end.
    auto *last = new QelLayer("Last", "");
    QVERIFY(manager->AddLayer("Layer 2", last));
    QCOMPARE(last->GetOrderNumber(), 4);
    // No manager is set on this layer beforehand, unlike on "Added"; AddLayer sets it, as the last
    // check shows.
    auto *stray = new QelLayer("Stray", "");
    QVERIFY(manager->AddLayer("No such layer", stray));
    QCOMPARE(stray->GetOrderNumber(), 5);
    QCOMPARE(stray->GetLayerManager(), manager);
}

// GetFirstLayer and GetNextLayer share a position stored in the manager, so the calls below depend
// on their order. Removing the layer at that position must neither end the walk nor leave it
// pointing at a deleted layer.
void TestLayerManager::removalLeavesGapsAndWalksContinue()
{
    QelLayer *a = CreateLayerManager(*manager);
    QelLayer *b = CreateLayerManager(*manager);
    QelLayer *c = CreateLayerManager(*manager);
    QCOMPARE(manager->GetFirstLayer(), a);
    QCOMPARE(manager->GetNextLayer(), b);
    QCOMPARE(manager->RemoveLayer("Layer 1"), QEL_LAYER_REMOVED);
    // The stored walk stood on the removed layer: it goes on with the next one.
    QCOMPARE(manager->GetNextLayer(), c);
    QVERIFY(!manager->GetNextLayer());
    // Asked again past the end, the walk stays at null and does not wrap round to the first layer.
    QVERIFY(!manager->GetNextLayer());
    // The argument is an order number. From 0 the search skips the gap at 1 and finds c with 2.
    // From 1 the answer is null although c comes later, because no layer holds that number any
    // more; from 2 it is null because c is the last.
    QCOMPARE(manager->GetLayerNextToGivenLayer(0), c);
    QVERIFY(!manager->GetLayerNextToGivenLayer(1));
    QVERIFY(!manager->GetLayerNextToGivenLayer(2));
    QVERIFY(!manager->GetLayerWithLayerNumber(1));
    QCOMPARE(manager->GetHighestOrderNumber(), 2);
    // The highest number is not lowered: a new layer gets 3 and the gap stays.
    QCOMPARE(CreateLayerManager(*manager)->GetOrderNumber(), 3);
    QCOMPARE(manager->GetFirstLayerForCenterLineUpdate(), a);
    QCOMPARE(manager->GetNextLayeForCenterLineUpdate(), c);
}

// The expected codes are plain numbers, so renumbering the enum makes rows fail instead of passing
// unnoticed. Each row changes one condition against the last one, in which "Layer 1" is unlocked,
// has a project and is removed.
void TestLayerManager::removalCodes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("lock");
    QTest::addColumn<bool>("withProject");
    QTest::addColumn<int>("code");
    QTest::newRow("unknown") << "Nowhere" << false << true << 7;
    QTest::newRow("default layer") << "Layer 0" << false << true << 9;
    QTest::newRow("locked") << "Layer 1" << true << true << 8;
    QTest::newRow("no project") << "Layer 1" << false << false << 17;
    QTest::newRow("removed") << "Layer 1" << false << true << 6;
}

void TestLayerManager::removalCodes()
{
    QFETCH(QString, name);
    QFETCH(bool, lock);
    QFETCH(bool, withProject);
    QFETCH(int, code);
    // The project is taken away before any layer is made, so the whole setup of that row runs
    // without one.
    if (!withProject)
        manager->SetProject(nullptr);
    QelLayer *zero = CreateLayerManager(*manager);
    QelLayer *one = CreateLayerManager(*manager);
    for (QelLayer *layer : {zero, one}) {
        for (int i = 0; i < 2; ++i) {
            auto *object = new TestCuboid;
            // The object is put into the layer and then told its layer by hand; the test sets both
            // directions itself so that the object and its layer agree before the removal.
            layer->InsertObject(object);
            object->SetLayer(layer);
        }
    }
    one->SetLockLayer(lock);
    // Whether a layer is deletable depends here on the lock and on the name: the default layer and
    // an unknown name are refused in each row.
    QVERIFY(manager->IsLayerDeletable("Layer 1") == !lock);
    QVERIFY(!manager->IsLayerDeletable("Layer 0"));
    QVERIFY(!manager->IsLayerDeletable("Nowhere"));
    const QList<QelObject *> inserted = manager->GetInsertionList();

    QCOMPARE(int(manager->RemoveLayer(name.toStdString())), code);
    if (code == QEL_LAYER_REMOVED) {
        QVERIFY(!manager->GetLayerWithName("Layer 1"));
        QCOMPARE(manager->GetNumberOfLayers(), 1);
        // The objects went in layer by layer, two for zero and then two for one, so after the
        // removal the first two entries remain in their old order.
        QCOMPARE(manager->GetInsertionList(), inserted.mid(0, 2));
        // It was current and active: now neither is set.
        QVERIFY(!manager->GetCurrentLayer() && !manager->GetNonDXFActiveLayer());
    } else {
        // A refused removal must change nothing: layers, their objects, the insertion list and the
        // current layer are as before. The current layer is still the one made last.
        QCOMPARE(manager->GetNumberOfLayers(), 2);
        QCOMPARE(one->GetNumberOfObjects(), 2);
        QCOMPARE(zero->GetNumberOfObjects(), 2);
        QCOMPARE(manager->GetInsertionList(), inserted);
        QCOMPARE(manager->GetCurrentLayer(), one);
    }
    // Gives the manager its project back for the row that took it away, before cleanup destroys
    // the project.
    manager->SetProject(project.get());
}

void TestLayerManager::renaming()
{
    QelLayer *zero = CreateLayerManager(*manager);
    QelLayer *one = CreateLayerManager(*manager);
    // A layer's own present name counts as taken too, so a caller that passes an unchanged name
    // gets QEL_LAYER_NAME_EXISTS and not QEL_LAYER_DONE.
    QCOMPARE(manager->ChangeLayerName(one, "Layer 1"), QEL_LAYER_NAME_EXISTS);
    QCOMPARE(manager->ChangeLayerName(one, "Layer 0"), QEL_LAYER_NAME_EXISTS);
    QCOMPARE(manager->ChangeLayerName("Nowhere", "Any"), QEL_LAYER_NOT_REGISTERED);
    // Never added to the manager, so renaming by pointer has to look the layer up first and not
    // simply trust the pointer.
    QelLayer stranger("Stranger", "");
    QCOMPARE(manager->ChangeLayerName(&stranger, "Any"), QEL_LAYER_NOT_REGISTERED);
    // Stored as given: no trimming; "Layer 0" may be renamed here.
    QCOMPARE(manager->ChangeLayerName(one, " Stage "), QEL_LAYER_DONE);
    QCOMPARE(one->GetLayerName(), std::string(" Stage "));
    QCOMPARE(manager->GetLayerWithName(" Stage "), one);
    QVERIFY(!manager->GetLayerWithName("Layer 1"));
    QCOMPARE(manager->ChangeLayerName(zero, "Floor"), QEL_LAYER_DONE);
    QCOMPARE(manager->GetLayerNameWithGUID(zero->GetGUID().toStdString()), QStringLiteral("Floor"));
}

void TestLayerManager::currentAndActiveLayer()
{
    QelLayer *zero = CreateLayerManager(*manager);
    QelLayer *dxf = CreateLayerManager(*manager, true, false);
    // This colour index shows as red, and the green channel tells it from white: 1.0 while layer
    // colours are off, 0.0 once the layer colour is applied.
    zero->SetColourIndex(1);
    auto *object = new TestObject;
    QelActor *actor = object->AddCubeActor(1.0, 0.0);
    zero->InsertObject(object);
    dxf->InsertObject(new TestObject(QEL_DXF_MODEL));
    QCOMPARE(manager->GetCurrentLayer(), dxf);
    QCOMPARE(manager->GetNonDXFActiveLayer(), zero);

    manager->SetCurrentLayer("Layer 0", false);
    QCOMPARE(manager->GetCurrentLayer(), zero);
    QCOMPARE(actor->GetProperty()->GetColor()[1], 1.0); // white: layer colours not shown
    manager->SetCurrentLayer("Layer 1 (DXF)", true);
    QCOMPARE(manager->GetCurrentLayer(), dxf);
    QCOMPARE(manager->GetNonDXFActiveLayer(), zero);
    // The layer left gets the layer colour when colours are shown.
    QCOMPARE(actor->GetProperty()->GetColor()[1], 0.0);
    QCOMPARE(actor->GetProperty()->GetColor()[0], 1.0);
    // An unknown name and a null pointer both leave the current layer as it is, so neither can be
    // used to clear it.
    manager->SetCurrentLayer("Nowhere", true);
    QCOMPARE(manager->GetCurrentLayer(), dxf);
    manager->SetCurrentLayer(static_cast<QelLayer *>(nullptr));
    QCOMPARE(manager->GetCurrentLayer(), dxf);
    manager->SetCurrentLayer(zero);
    QCOMPARE(manager->GetCurrentLayer(), zero);
    QCOMPARE(actor->GetProperty()->GetColor()[1], 0.0);
    manager->UpdateLayerColor("Layer 0");
    QCOMPARE(actor->GetProperty()->GetColor()[0], 1.0);
}

void TestLayerManager::insertionList()
{
    QelLayer *zero = CreateLayerManager(*manager);
    QelLayer *one = CreateLayerManager(*manager);
    auto *a = new TestCuboid;
    auto *b = new TestCuboid;
    auto *c = new TestCuboid;
    manager->AddObjectToLayer(one, a);
    manager->AddObjectToLayer(zero, b);
    manager->AddObjectToLayer(one, c);
    // A null layer adds nothing: c is already in the list and must not appear a second time, as
    // the comparison with a, b, c shows.
    manager->AddObjectToLayer(nullptr, c);
    for (QelObject *o : {static_cast<QelObject *>(a), static_cast<QelObject *>(c)})
        o->SetLayer(one);
    b->SetLayer(zero);
    QCOMPARE(manager->GetInsertionList(), (QList<QelObject *>{a, b, c}));
    // A moved object stands once in the list, at the end.
    manager->MoveObjectBetweenLayers(a, one, zero);
    QCOMPARE(manager->GetInsertionList(), (QList<QelObject *>{b, c, a}));
    QCOMPARE(zero->GetInsertionObjectIDList(), (std::vector<QString>{b->GetObjectGUID(), a->GetObjectGUID()}));
    // Removing a layer takes each of its objects out once.
    manager->AddObjectToInsertionList(b);
    QCOMPARE(manager->RemoveLayer("Layer 1"), QEL_LAYER_REMOVED);
    QCOMPARE(manager->GetInsertionList(), (QList<QelObject *>{b, a, b}));
    manager->RemoveAllLayers();
    QVERIFY(manager->GetInsertionList().isEmpty());
}

// The values differ in how they fit into a float: 1, 2 and 3 are exact, 0.1 and -7.3 are rounded,
// and at 1e5 neighbouring floats lie far enough apart to hide a small difference in z.
void TestLayerManager::labelStacking_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("z");
    QTest::newRow("whole numbers") << 1.0 << 2.0 << 3.0;
    QTest::newRow("fractions") << 0.1 << -7.3 << 0.1;
    QTest::newRow("large") << 12345.678 << 0.0 << 1e5;
}

// UpdateWithValidPosition remembers the positions it hands out and changes the caller's array in
// place. A position already taken is raised in z by 0.5 until it is free, so the result depends on
// the calls made before.
void TestLayerManager::labelStacking()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, z);
    double first[3] = {x, y, z};
    manager->UpdateWithValidPosition(first);
    QCOMPARE(first[2], z);
    // The x value comes back rounded to float while z keeps its double value. For x = 0.1 the
    // rounding is larger than the tolerance QCOMPARE allows for doubles, so the two cases can be
    // told apart.
    QCOMPARE(first[0], double(float(x)));
    double second[3] = {x, y, z};
    manager->UpdateWithValidPosition(second);
    QCOMPARE(second[2], z + 0.5);
    // Compared in float: a difference below float precision is the same spot;
    // the raise itself is made in double.
    double third[3] = {x, y, z + z * 1e-12};
    manager->UpdateWithValidPosition(third);
    // Raised twice: z is held by the first label and z + 0.5 by the second, which leaves z + 1.0
    // plus the tiny offset.
    QCOMPARE(third[2], z + z * 1e-12 + 0.5 + 0.5);
    double elsewhere[3] = {x + 1.0, y, z};
    manager->UpdateWithValidPosition(elsewhere);
    QCOMPARE(elsewhere[2], z);
    // The list is not emptied by RemoveAllLayers.
    manager->RemoveAllLayers();
    double again[3] = {x, y, z};
    manager->UpdateWithValidPosition(again);
    // Three labels stand at z, z + 0.5 and z + 1.0, so the fourth lands at z + 1.5. Had the
    // removal of the layers emptied the list, it would have come back at z.
    QCOMPARE(again[2], z + 1.5);
}

// Signed zeros are one spot, a NaN is never one; a tall stack keeps rising
// by 0.5 and labels elsewhere are not moved by it.
void TestLayerManager::labelSpotsComparedAsFloats()
{
    double origin[3] = {0.0, 0.0, 0.0};
    manager->UpdateWithValidPosition(origin);
    double negativeZero[3] = {-0.0, 0.0, -0.0};
    manager->UpdateWithValidPosition(negativeZero);
    QCOMPARE(negativeZero[2], 0.5);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    double notANumber[3] = {0.0, 0.0, nan};
    manager->UpdateWithValidPosition(notANumber);
    QVERIFY(std::isnan(notANumber[2]));
    // The same array goes in twice. NaN is unequal to itself, so the second call finds no match
    // and returns; a search that waited for a differing value could run on without end.
    manager->UpdateWithValidPosition(notANumber);
    QVERIFY(std::isnan(notANumber[2]));

    // i runs from 2 to 399, which stacks 398 labels at heights 0 to 198.5. The neighbour's x is 5
    // + i, a new column each time, so its z must stay 0 however tall the stack has grown.
    for (int i = 2; i < 400; ++i) {
        double stacked[3] = {5.0, 5.0, 0.0};
        manager->UpdateWithValidPosition(stacked);
        double beside[3] = {5.0 + i, 5.0, 0.0};
        manager->UpdateWithValidPosition(beside);
        QCOMPARE(stacked[2], 0.5 * (i - 2));
        QCOMPARE(beside[2], 0.0);
    }
    // A label placed into the stack's gap-free column goes to its top.
    double into[3] = {5.0, 5.0, 10.0};
    // Height 10.0 is the 21st place of the stack and taken, as are those above it up to 198.5. The
    // label climbs to the first free height, 0.5 * 398 = 199.
    manager->UpdateWithValidPosition(into);
    QCOMPARE(into[2], 0.5 * 398);
}

void TestLayerManager::toggles()
{
    QelLayer *zero = CreateLayerManager(*manager);
    auto *inside = new TestCuboid;
    auto *outside = new TestCuboid;
    // Far beyond the limits of 100 set in init. Hiding the layer hides the object inside the
    // limits but leaves this one visible.
    outside->GetActor()->SetPosition(0.0, 0.0, 9000.0);
    zero->InsertObject(inside);
    zero->InsertObject(outside);
    QCOMPARE(manager->ToggleLock("Nowhere", false, false, ""), QEL_LAYER_NOT_FOUND);
    QCOMPARE(manager->ToggleDisplay("Nowhere", false, false, ""), QEL_LAYER_NOT_FOUND);
    QCOMPARE(manager->ToggleLock("Layer 0", false, false, ""), QEL_LAYER_DONE);
    QVERIFY(zero->IsLocked());
    // With true and a name passed along, the lock of the layer itself does not flip: it was locked
    // by the call before and still is.
    QCOMPARE(manager->ToggleLock("Layer 0", true, false, "Walls"), QEL_LAYER_DONE);
    QVERIFY(zero->IsLocked());
    QCOMPARE(manager->ToggleDisplay("Layer 0", false, false, ""), QEL_LAYER_DONE);
    QVERIFY(!zero->GetLayerVisibility());
    QVERIFY(!inside->IsVisible());
    QVERIFY(outside->IsVisible());
    QCOMPARE(manager->ToggleDisplay("Layer 0", false, false, ""), QEL_LAYER_DONE);
    QVERIFY(zero->GetLayerVisibility());
    QVERIFY(inside->IsVisible());
}

void TestLayerManager::movesBetweenVisibleAndHiddenLayers()
{
    QelLayer *shown = CreateLayerManager(*manager);
    QelLayer *hidden = CreateLayerManager(*manager);
    hidden->SetLayerVisibility(false, false, false, "");
    hidden->SetColourIndex(5); // blue
    auto *object = new TestObject;
    QelActor *actor = object->AddCubeActor(1.0, 0.0);
    manager->AddObjectToLayer(shown, object);
    object->SetLayer(shown);

    // A move does more than change the lists: the object gets the target as its layer, is hidden
    // because the target is hidden, and takes the target's colour, here blue with red at 0.
    manager->MoveObjectBetweenLayers(object, shown, hidden);
    QCOMPARE(object->GetLayer(), hidden);
    QVERIFY(!shown->GetObjectWithId(object->GetObjectGUID()));
    QCOMPARE(hidden->GetObjectWithId(object->GetObjectGUID()), static_cast<QelObject *>(object));
    QVERIFY(!object->IsVisible());
    QCOMPARE(actor->GetProperty()->GetColor()[2], 1.0);
    QCOMPARE(actor->GetProperty()->GetColor()[0], 0.0);

    // Into a visible layer a hidden object stays hidden.
    manager->MoveObjectBetweenLayers(object, hidden, shown);
    QCOMPARE(object->GetLayer(), shown);
    QVERIFY(!object->IsVisible());
    // Shown by hand first, since the object was still hidden from the earlier move; otherwise the
    // check after the next move would pass without the move doing anything.
    object->SetVisible(true);
    manager->MoveObjectBetweenLayers(object, shown, hidden);
    QVERIFY(!object->IsVisible());

    // An object that is not in the source is not put into the target.
    auto *stray = new TestObject;
    manager->MoveObjectBetweenLayers(stray, shown, hidden);
    QVERIFY(!hidden->GetObjectWithId(stray->GetObjectGUID()));
    QVERIFY(!stray->GetLayer());
    manager->MoveObjectBetweenLayers(nullptr, shown, hidden);
    // A null object or a null source makes the call do nothing. The object stays in hidden,
    // although a valid target is given.
    manager->MoveObjectBetweenLayers(object, nullptr, shown);
    QCOMPARE(object->GetLayer(), hidden);
    // It never entered a layer, so it is still the test's to free.
    delete stray;
}

void TestLayerManager::crossLayerQueries()
{
    QelLayer *zero = CreateLayerManager(*manager);
    QelLayer *one = CreateLayerManager(*manager);
    auto *a = new TestCuboid(QVector3D(-20, 0, 0), "Stage");
    auto *b = new TestCuboid(QVector3D(30, 0, 0), "Balcony");
    manager->AddObjectToLayer(zero, a);
    manager->AddObjectToLayer(one, b);
    // An inverted box, with minimum above maximum, is the empty start: CalculateOveralAABB widens
    // the box it is given and does not reset it, so the caller has to fill it in first.
    double bounds[6] = {1e9, -1e9, 1e9, -1e9, 1e9, -1e9};
    manager->CalculateOveralAABB(bounds);
    QVERIFY(bounds[0] <= -20 && bounds[1] >= 30);
    // Found in hidden and locked layers as well.
    one->SetLayerVisibility(false, false, false, "");
    one->SetLockLayer(true);
    QCOMPARE(manager->GetObjectWithId(b->GetObjectGUID()), static_cast<QelObject *>(b));
    QCOMPARE(manager->GetObjectWithId(a->GetObjectGUID()), static_cast<QelObject *>(a));
    QVERIFY(!manager->GetObjectWithId(QStringLiteral("{none}")));
    QVERIFY(manager->NameExists(QStringLiteral("Balcony")));
    QVERIFY(!manager->NameExists(QStringLiteral("balcony")));
    QVERIFY(!manager->NameExists(QStringLiteral("Foyer")));
    // Inside another walk on the stored cursors the query leaves them alone.
    QCOMPARE(zero->GetFirstObject(), static_cast<QelObject *>(a));
    QVERIFY(manager->NameExists(QStringLiteral("Stage")));
    // The layer holds just one object, so the walk begun above must end here, with the name query
    // made in between.
    QVERIFY(!zero->GetNextObject());
}

// SteadyBounds holds the overall bounds for as long as it is in scope, and holds may be nested.
// While one stands, objects added later are missing from the answer, so a hold should not span
// changes whose size matters to the caller.
void TestLayerManager::steadyBoundsKeptOnlyWhileHeld()
{
    QelLayer *zero = CreateLayerManager(*manager);
    QelLayer *one = CreateLayerManager(*manager);
    manager->AddObjectToLayer(zero, new TestCuboid(QVector3D(-20, 0, 0), "Stage"));
    manager->AddObjectToLayer(one, new TestCuboid(QVector3D(30, 0, 0), "Balcony"));
    // Widened from an empty box (from DBL_MAX) or from a box of half-width
    // -from, which is wider than the objects.
    const auto extents = [this](double from) {
        std::array<double, 6> bounds = {from, -from, from, -from, from, -from};
        manager->CalculateOveralAABB(bounds.data());
        return bounds;
    };
    // Taken before any hold as the reference. The arrays are compared with their own operator,
    // exactly and without the tolerance QCOMPARE has for single doubles, so held bounds must give
    // the very same numbers.
    const std::array<double, 6> plain = extents(DBL_MAX);
    const std::array<double, 6> plainWide = extents(-1000.0);
    QVERIFY(plain[0] <= -20 && plain[1] >= 30);
    QCOMPARE(plainWide[0], -1000.0);
    QCOMPARE(plainWide[1], 1000.0);
    auto *late = new TestCuboid(QVector3D(0, 80, 0), "Foyer");
    {
        const QelLayerManager::SteadyBounds outer(manager);
        // Held, the answers are the plain ones, and a box already wider than
        // the objects stays as wide.
        QCOMPARE(extents(DBL_MAX), plain);
        // The held bounds are merged into the caller's box and not copied over it, otherwise -1000
        // to 1000 would shrink to the size of the objects.
        QCOMPARE(extents(-1000.0), plainWide);
        {
            const QelLayerManager::SteadyBounds inner(manager);
            manager->AddObjectToLayer(one, late);
            // Kept from the first call while any hold stands: the object added
            // meanwhile is not in them.
            QCOMPARE(extents(DBL_MAX), plain);
        }
        // The inner hold is gone but the outer one still stands, so its end must not drop the kept
        // bounds.
        QCOMPARE(extents(DBL_MAX), plain);
    }
    // Every hold gone, the bounds are worked out again and take it in.
    const std::array<double, 6> after = extents(DBL_MAX);
    QVERIFY(after[3] >= 80);
    // The late object lies at x = 0, between the other two, so it widens y and leaves the x range
    // alone.
    QCOMPARE(after[0], plain[0]);
    QCOMPARE(after[1], plain[1]);
    // A manager without holds answers from the objects each time.
    const QelLayerManager::SteadyBounds none(nullptr);
    QVERIFY(extents(DBL_MAX)[3] >= 80);
}

void TestLayerManager::drawingCopyDeletedOnlyInsideWorkingFolder_data()
{
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<bool>("kind");
    QTest::addColumn<bool>("insideDeleted");
    QTest::addColumn<bool>("outsideKept");
    QTest::newRow("plain name, DXF") << "plan.dxf" << true << true << true;
    QTest::newRow("plain name, SketchUp") << "plan.dxf" << false << true << true;
    QTest::newRow("climbs out") << "../outside.dxf" << true << false << true;
    // The path of the temporary folder is not known while the table is built; the test swaps this
    // marker for the real path once the folder exists.
    QTest::newRow("absolute") << "@OUTSIDE@" << true << false << true;
    QTest::newRow("link leading out") << "link.dxf" << true << false << true;
    QTest::newRow("empty") << "" << true << false << true;
}

// Removing a drawing layer also deletes the project's copy of the drawing, but the stored name may
// point anywhere. The rows check that a file is deleted when it really lies in the working folder,
// and that a name leading out by "..", by a full path or through a link deletes nothing there.
void TestLayerManager::drawingCopyDeletedOnlyInsideWorkingFolder()
{
    QFETCH(QString, storedName);
    QFETCH(bool, kind);
    QFETCH(bool, insideDeleted);
    QFETCH(bool, outsideKept);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QDir(root.path()).mkdir(QStringLiteral("work"));
    const QString work = root.path() + QStringLiteral("/work/");
    // Placed right beside the working folder, so that "../outside.dxf" taken from there names
    // exactly this file and its survival means something.
    const QString outside = root.path() + QStringLiteral("/outside.dxf");
    const QString inside = work + QStringLiteral("plan.dxf");
    for (const QString &path : {inside, outside}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("0\nEOF\n");
    }
    // The link's own path lies inside the working folder while its target does not, so comparing
    // the path text alone would let it through.
    QVERIFY(QFile::link(outside, work + QStringLiteral("link.dxf")));
    storedName.replace(QStringLiteral("@OUTSIDE@"), outside);
    project->workingFolder = work;
    // Both names point at the same file: the kind of drawing decides which is used.
    project->dxfFileName = kind ? storedName : QStringLiteral("unused.dxf");
    project->skpFileName = kind ? QStringLiteral("unused.skp") : storedName;

    // Takes the place of the default layer, which cannot be removed; the drawing layer made next
    // can.
    CreateLayerManager(*manager);
    QelLayer *drawingLayer = CreateLayerManager(*manager, kind, !kind);
    drawingLayer->InsertObject(new TestObject(kind ? QEL_DXF_MODEL : QEL_SKP_MODEL));
    QCOMPARE(manager->RemoveLayer(drawingLayer->GetLayerName()), QEL_LAYER_REMOVED);
    QCOMPARE(!QFile::exists(inside), insideDeleted);
    QCOMPARE(QFile::exists(outside), outsideKept);
}

void TestLayerManager::removalStopsMeshingOfOwnProject()
{
    // The project is not the active one (there is none): the manager still
    // removes through its own project and stops the meshing of its objects.
    QVERIFY(!QelProjectManager::GetCurrentInstance()->GetActiveProject());
    QTemporaryDir meshes;
    QVERIFY(meshes.isValid());
    CreateLayerManager(*manager);
    QelLayer *one = CreateLayerManager(*manager);
    auto *listening = new TestCuboid;
    listening->SetMeshPathForTest(meshes.path() + QLatin1Char('/'));
    // One face of the first object becomes a listening surface, after its faces have been worked
    // out; the second object gets none. That is the one difference the checks on the mesh files
    // rest on.
    listening->CalculateFaces();
    listening->SetFaceAsListeningSurface(1, 1, 0.0, false, false);
    auto *silent = new TestCuboid;
    silent->SetMeshPathForTest(meshes.path() + QLatin1Char('/'));
    one->InsertObject(listening);
    one->InsertObject(silent);
    // Builds the path folder/identity_face.vtk. It has to match the names the project uses when
    // deleting, or the files made here would never be touched and the test would say nothing about
    // them.
    auto meshFile = [&](QelObject *object, int face) {
        return meshes.path() + QLatin1Char('/') + object->GetObjectGUID() + QLatin1Char('_') + QString::number(face)
               + QStringLiteral(".vtk");
    };
    // Both paths are built before the removal, so the checks after it need not touch objects whose
    // layer is gone.
    const QString listeningFile = meshFile(listening, 1);
    const QString silentFile = meshFile(silent, 1);
    for (const QString &path : {listeningFile, silentFile}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Files of faces that are still listening surfaces may be kept on request.
    QCOMPARE(project->DeleteMeshFiles(listening, true), listening->GetNumberOfFaces());
    QVERIFY(QFile::exists(listeningFile));
    QCOMPARE(manager->RemoveLayer(one->GetLayerName()), QEL_LAYER_REMOVED);
    QVERIFY(!QFile::exists(listeningFile));
    // Objects without a listening surface are not meshed and keep their files.
    QVERIFY(QFile::exists(silentFile));
}

// Runs without a GUI application, so no display is needed. The moc output included below belongs
// to this file because a class with Q_OBJECT is defined in a source file and not in a header;
// without it the test would not link.
QTEST_GUILESS_MAIN(TestLayerManager)
#include "tst_layer_manager.moc"
