// Union, intersection and the two-step subtraction of two solids: the checks
// and their codes, the result and where it goes, the undo actions recorded
// and the selection afterwards, and failures that change nothing.
#include "tests/Graphics/ModifierFixture.h"
#include "tests/Graphics/SpeakerTestObject.h"

#include "Graphics/QelModifiedObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"

#include <QTest>
#include <QVariantList>

#include <memory>

#ifndef KELD_TEST_METATYPE_QEL_MODIFIERS
#define KELD_TEST_METATYPE_QEL_MODIFIERS
// Needed so that the enum can be a test data column and be fetched again. The guard macro prevents
// a second declaration in the same translation unit, which would not compile.
Q_DECLARE_METATYPE(QEL_MODIFIERS)
#endif

class TestModifierBooleans : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModifierFixture> m;

    // A cube of 1 m about (x, 0, 0).
    QelObject *Cuboid(double x, const std::string &layer = "Open")
    {
        // The tests rely on these extents: a cube at 0 spans x -0.5 to 0.5, one at 0.5 spans 0 to
        // 1 and overlaps it by half, and one at 3 leaves a gap of 2.
        return m->Insert(QEL_CUBOID, x, 0.0, 0.0, layer, {1.0, 1.0, 1.0});
    }

private slots:
    void init() { m.reset(new ModifierFixture); }
    void cleanup() { m.reset(); }

    void cuboidsApartAreRefused_data();
    void cuboidsApartAreRefused();
    void refusals_data();
    void refusals();
    void unionAndIntersection_data();
    void unionAndIntersection();
    void unionWithAModifiedObject();
    void subtraction_data();
    void subtraction();
    void subtractionFromTheInventoryRecordsThreeActions();
    void subtractionTrustsTheSelectionOnlyWhenItHoldsTheOperands();
    void subtractionRefusesAnythingButAnOperand();
    void failedBooleanChangesNothing();
    void pressureMapsOfTheOperandsCleared();
    void statusMessages_data();
    void statusMessages();
};

void TestModifierBooleans::cuboidsApartAreRefused_data()
{
    QTest::addColumn<QEL_MODIFIERS>("kind");
    QTest::newRow("union") << QEL_MODIFIERS_UNION;
    QTest::newRow("intersection") << QEL_MODIFIERS_INTERSECTION;
    QTest::newRow("subtraction") << QEL_MODIFIERS_SUBTRACTION;
}

void TestModifierBooleans::cuboidsApartAreRefused()
{
    QFETCH(QEL_MODIFIERS, kind);
    QelObject *a = Cuboid(0.0);
    QelObject *b = Cuboid(3.0);
    QVERIFY(a && b);
    m->Select({a, b});
    // State() is taken after the selection is made, so the comparison below covers the operation
    // alone.
    const QString before = m->State();
    QelModifier modifier;
    // Subtraction is refused here as well, in its first step, before anyone is asked which operand
    // to remove.
    QCOMPARE(modifier.PerformBooleanOperation(m->P(), kind), int(QelModifier::NOT_INTERSECTING));
    QCOMPARE(m->State(), before);
}

void TestModifierBooleans::refusals_data()
{
    // The codes are written as plain numbers, so renumbering them in QelModifier fails here.
    // statusMessages_data uses the same numbers for the texts.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("code");
    QTest::newRow("nothing selected") << "none" << 22;
    QTest::newRow("one selected") << "one" << 23;
    QTest::newRow("three selected") << "three" << 23;
    QTest::newRow("an id no layer holds") << "missing" << 24;
    QTest::newRow("a group") << "group" << 27;
    QTest::newRow("a loudspeaker") << "system" << 31;
    QTest::newRow("a rectangle") << "planar" << 25;
    QTest::newRow("different layers") << "layers" << 38;
}

void TestModifierBooleans::refusals()
{
    QFETCH(QString, setup);
    QFETCH(int, code);
    // Made for all the rows, although "layers" is the one that puts an object in it.
    NewNamedLayer(m->P()->layerManager, "Other");
    QelObject *a = Cuboid(0.0);
    QelObject *b = Cuboid(0.5);
    QVERIFY(a && b);
    if (setup == "one") {
        m->Select({a});
    } else if (setup == "three") {
        // The third cube overlaps the other two, so the count is the sole reason for the refusal.
        m->Select({a, b, Cuboid(0.2)});
    } else if (setup == "missing") {
        // The id list is set directly because Select takes object pointers, and no object exists
        // for this id.
        m->P()->setPickedIdList({a->GetObjectGUID(), QStringLiteral("{00000000-0000-0000-0000-000000000001}")});
    } else if (setup == "group") {
        QelObject *c = Cuboid(0.2);
        m->Select({b, c});
        // Grouping changes the picked list: its first id now leads to the group. Paired with the
        // id of a, it makes a selection of two that passes the count check and fails on the group.
        QCOMPARE(m->P()->GroupPickedObjects(), 0);
        m->P()->setPickedIdList({a->GetObjectGUID(), m->P()->getPickedIdList().first()});
    } else if (setup == "system") {
        auto *system = new SpeakerTestObject;
        system->SetLayer(m->open);
        // The layer takes the object over, so the test does not delete it.
        m->open->InsertObject(system);
        m->Select({a, system});
    } else if (setup == "planar") {
        m->Select({a, m->Insert(QEL_RECTANGLE, 0.0, 0.0, 0.0)});
    } else if (setup == "layers") {
        // This cube overlaps a exactly as b does, which leaves the layer as the one thing wrong
        // with the pair.
        m->Select({a, Cuboid(0.5, "Other")});
    } else {
        m->P()->setPickedIdList({});
    }
    const QString before = m->State();
    // The checks are common to the three operations, so subtraction must return the same refusal
    // code and not the 1 that means ready. A new modifier per pass keeps operands from being
    // carried over.
    for (QEL_MODIFIERS kind : {QEL_MODIFIERS_UNION, QEL_MODIFIERS_INTERSECTION, QEL_MODIFIERS_SUBTRACTION}) {
        QelModifier modifier;
        QCOMPARE(modifier.PerformBooleanOperation(m->P(), kind), code);
        QCOMPARE(m->State(), before);
    }
    QelModifier modifier;
    // A null project is reported before the selection is looked at, whatever the row has set up.
    QCOMPARE(modifier.PerformBooleanOperation(nullptr, QEL_MODIFIERS_UNION), 17);
}

void TestModifierBooleans::unionAndIntersection_data()
{
    QTest::addColumn<QEL_MODIFIERS>("kind");
    QTest::addColumn<double>("xMin");
    QTest::addColumn<double>("xMax");
    // With a at x -0.5 to 0.5 and b at 0 to 1, the union reaches from -0.5 to 1 and the
    // intersection from 0 to 0.5.
    QTest::newRow("union") << QEL_MODIFIERS_UNION << -0.5 << 1.0;
    QTest::newRow("intersection") << QEL_MODIFIERS_INTERSECTION << 0.0 << 0.5;
}

void TestModifierBooleans::unionAndIntersection()
{
    QFETCH(QEL_MODIFIERS, kind);
    QFETCH(double, xMin);
    QFETCH(double, xMax);
    QelObject *a = Cuboid(0.0);
    QelObject *b = Cuboid(0.5);
    QVERIFY(a && b);
    // The ids are copied beforehand because a successful operation removes both operands from the
    // project. After it a and b must not be dereferenced.
    const QString aId = a->GetObjectGUID(), bId = b->GetObjectGUID();
    const std::vector<double> cube = ModifierFixture::Bounds(a);
    m->Select({a, b});
    const int actionsBefore = m->Actions().size();

    QelModifier modifier;
    QCOMPARE(modifier.PerformBooleanOperation(m->P(), kind), 0);

    QVERIFY(!m->P()->GetObjectById(aId));
    QVERIFY(!m->P()->GetObjectById(bId));
    QelObject *result = m->OnlyObjectOfKind(QEL_MODIFIED_OBJECT);
    QVERIFY(result);
    QCOMPARE(m->Objects().size(), 1);
    QCOMPARE(result->GetLayer(), m->open);
    // The cubes are shifted against each other in x alone, so the result keeps the y and z range
    // of one cube.
    const std::vector<double> expected{xMin, xMax, cube[2], cube[3], cube[4], cube[5]};
    QVERIFY2(Near(ModifierFixture::Bounds(result), expected),
             qPrintable(Text(ModifierFixture::Bounds(result)) + " / " + Text(expected)));
    // Placed at its own centre: the mesh needs no transform.
    QCOMPARE(result->GetPrimitiveProperties()->getX(), float((xMin + xMax) / 2.0));
    QVERIFY(result->GetNumberOfFaces() > 0);
    QCOMPARE(m->Selected(), QList<QelObject *>{result});

    // One action: the result first, then the operands as they were selected.
    QCOMPARE(m->Actions().size(), actionsBefore + 1);
    // Actions are listed newest first, so first() is the one just recorded.
    const QelAction *action = m->Actions().first();
    QCOMPARE(action->GetKind(), QEL_MODEL_SPACE_OPERATOR_OBJECT_MODIFIER);
    // This count tells how many records at the head of the list are results. Here it is 1, and the
    // two records after it are the operands.
    QCOMPARE(action->GetNoOfFinalModifiedObj(), 1);
    QCOMPARE(ModifierFixture::RecordIds(action), (QStringList{result->GetObjectGUID(), aId, bId}));
    // The operands' records keep their geometry for undo.
    QVERIFY(action->GetObjectOperands().at(1)->polyData);
    // The operands are gone: the modifier no longer names them.
    QVERIFY(!modifier.GetFirstOperand() && !modifier.GetSecondOperand());
}

void TestModifierBooleans::unionWithAModifiedObject()
{
    QelObject *a = Cuboid(0.0);
    QelObject *b = Cuboid(0.5);
    m->Select({a, b});
    QelModifier first;
    QCOMPARE(first.PerformBooleanOperation(m->P(), QEL_MODIFIERS_UNION), 0);
    QelObject *joined = m->OnlyObjectOfKind(QEL_MODIFIED_OBJECT);
    QVERIFY(joined);
    const QString joinedId = joined->GetObjectGUID();
    // This cube spans x 0.7 to 1.7 and meets the joined solid, which ends at 1.0, in the part that
    // came from b. The second union therefore runs from -0.5 to 1.7.
    QelObject *c = Cuboid(1.2);
    m->Select({joined, c});
    QelModifier second;
    // The result of one operation has to work as an operand of the next, which needs it to carry a
    // usable shape and not just a mesh.
    QCOMPARE(second.PerformBooleanOperation(m->P(), QEL_MODIFIERS_UNION), 0);
    QVERIFY(!m->P()->GetObjectById(joinedId));
    QCOMPARE(m->Objects().size(), 1);
    QelObject *result = m->Objects().first();
    QCOMPARE(result->GetPrimitiveType(), QEL_MODIFIED_OBJECT);
    QVERIFY2(Near({ModifierFixture::Bounds(result)[0], ModifierFixture::Bounds(result)[1]}, {-0.5, 1.7}),
             qPrintable(Text(ModifierFixture::Bounds(result))));
    QCOMPARE(m->Selected(), QList<QelObject *>{result});
}

void TestModifierBooleans::subtraction_data()
{
    QTest::addColumn<bool>("pickFirst");
    QTest::addColumn<double>("xMin");
    QTest::addColumn<double>("xMax");
    // a spans x -0.5..0.5, b 0..1.
    QTest::newRow("the first picked: a removed from b") << true << 0.5 << 1.0;
    QTest::newRow("the second picked: b removed from a") << false << -0.5 << 0.0;
}

void TestModifierBooleans::subtraction()
{
    QFETCH(bool, pickFirst);
    QFETCH(double, xMin);
    QFETCH(double, xMax);
    QelObject *a = Cuboid(0.0);
    QelObject *b = Cuboid(0.5);
    const QString aId = a->GetObjectGUID(), bId = b->GetObjectGUID();
    m->Select({a, b});
    const QString before = m->State();
    const int actionsBefore = m->Actions().size();

    QelModifier modifier;
    // The return value 1 means that the checks passed and the modifier now waits for
    // PerformSubtract. A value of 0 would mean finished.
    QCOMPARE(modifier.PerformBooleanOperation(m->P(), QEL_MODIFIERS_SUBTRACTION), 1);
    // The check only stores the operands.
    QCOMPARE(m->State(), before);
    QCOMPARE(modifier.GetFirstOperand(), a);
    QCOMPARE(modifier.GetSecondOperand(), b);

    // The same modifier must do both steps, since it holds the operands. Passing true, with both
    // operands still selected, gives a single undo action.
    QCOMPARE(modifier.PerformSubtract(m->P(), pickFirst ? a : b, true), 0);
    QCOMPARE(m->Objects().size(), 1);
    QelObject *result = m->Objects().first();
    QCOMPARE(result->GetPrimitiveType(), QEL_MODIFIED_OBJECT);
    QCOMPARE(result->GetLayer(), m->open);
    QVERIFY2(Near({ModifierFixture::Bounds(result)[0], ModifierFixture::Bounds(result)[1]}, {xMin, xMax}),
             qPrintable(Text(ModifierFixture::Bounds(result))));
    QCOMPARE(m->Selected(), QList<QelObject *>{result});
    QCOMPARE(m->Actions().size(), actionsBefore + 1);
    // The records follow the order of selection, result first, whichever operand was picked for
    // removal.
    QCOMPARE(ModifierFixture::RecordIds(m->Actions().first()), (QStringList{result->GetObjectGUID(), aId, bId}));
    QCOMPARE(m->Actions().first()->GetNoOfFinalModifiedObj(), 1);
}

void TestModifierBooleans::subtractionFromTheInventoryRecordsThreeActions()
{
    QelObject *a = Cuboid(0.0);
    QelObject *b = Cuboid(0.5);
    const QString aId = a->GetObjectGUID(), bId = b->GetObjectGUID();
    m->Select({a, b});
    QelModifier modifier;
    QCOMPARE(modifier.PerformBooleanOperation(m->P(), QEL_MODIFIERS_SUBTRACTION), 1);
    // The geometry table's choice selects the picked object alone.
    m->Select({b});
    // Counted after the selection has changed, so that the difference is due to the subtraction
    // alone.
    const int actionsBefore = m->Actions().size();
    // With false the selection is not taken as the operand pair. The work is then recorded as
    // three actions instead of one.
    QCOMPARE(modifier.PerformSubtract(m->P(), b, false), 0);

    QCOMPARE(m->Objects().size(), 1);
    QelObject *result = m->Objects().first();
    QCOMPARE(m->Selected(), QList<QelObject *>{result});
    const QList<QelAction *> actions = m->Actions();
    QCOMPARE(actions.size(), actionsBefore + 3);
    // Newest first: the second operand's, the first operand's, the result's.
    QCOMPARE(ModifierFixture::RecordIds(actions.at(2)), (QStringList{result->GetObjectGUID(), bId}));
    // Each operand gets an action of its own that names it twice, once in the place of the result
    // and once as the operand. That fits the count of one final object checked below.
    QCOMPARE(ModifierFixture::RecordIds(actions.at(1)), (QStringList{aId, aId}));
    QCOMPARE(ModifierFixture::RecordIds(actions.at(0)), (QStringList{bId, bId}));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(actions.at(i)->GetKind(), QEL_MODEL_SPACE_OPERATOR_OBJECT_MODIFIER);
        QCOMPARE(actions.at(i)->GetNoOfFinalModifiedObj(), 1);
    }
}

void TestModifierBooleans::subtractionTrustsTheSelectionOnlyWhenItHoldsTheOperands()
{
    QelObject *a = Cuboid(0.0);
    QelObject *b = Cuboid(0.5);
    // The bystander spans x 4.5 to 5.5 and touches neither operand.
    QelObject *bystander = Cuboid(5.0);
    const QString bystanderId = bystander->GetObjectGUID();
    m->Select({a, b});
    QelModifier modifier;
    QCOMPARE(modifier.PerformBooleanOperation(m->P(), QEL_MODIFIERS_SUBTRACTION), 1);
    // An area pick that took an object beside the operands.
    m->Select({a, bystander});
    const int actionsBefore = m->Actions().size();
    // True is passed, but the selection holds a and the bystander. It has two entries, as the
    // operand pair would, so counting them is not enough: the ids have to match the stored
    // operands. As they don't, the three actions are recorded.
    QCOMPARE(modifier.PerformSubtract(m->P(), a, true), 0);
    // The bystander stays, and no action would take it on redo.
    QVERIFY(m->P()->GetObjectById(bystanderId));
    // What remains is the result and the bystander.
    QCOMPARE(m->Objects().size(), 2);
    const QList<QelAction *> actions = m->Actions();
    QCOMPARE(actions.size(), actionsBefore + 3);
    for (int i = 0; i < 3; ++i)
        QVERIFY(!ModifierFixture::RecordIds(actions.at(i)).contains(bystanderId));
    // The result's action holds the result and one operand, two records in all.
    QCOMPARE(ModifierFixture::RecordIds(actions.at(2)).size(), 2);
}

void TestModifierBooleans::subtractionRefusesAnythingButAnOperand()
{
    QelObject *a = Cuboid(0.0);
    QelObject *b = Cuboid(0.5);
    // This cube overlaps both operands and would be a valid solid to cut with. It is refused
    // purely because the first step did not store it.
    QelObject *c = Cuboid(0.25);
    m->Select({a, b});
    QelModifier modifier;
    QCOMPARE(modifier.PerformBooleanOperation(m->P(), QEL_MODIFIERS_SUBTRACTION), 1);
    const QString before = m->State();
    QCOMPARE(modifier.PerformSubtract(m->P(), c, true), 24);
    // A null pick gets the same code as an object that is no operand, while a null project has its
    // own code.
    QCOMPARE(modifier.PerformSubtract(m->P(), nullptr, true), 24);
    QCOMPARE(modifier.PerformSubtract(nullptr, a, true), 17);
    QCOMPARE(m->State(), before);

    // An operand deleted between the two steps: the stored pointer is never used.
    m->Select({b});
    bool prediction = false;
    // From here on the modifier's stored pointer to b refers to a deleted object.
    m->P()->DeleteSelectedObjects(prediction, true);
    m->Select({a});
    const QString afterDeletion = m->State();
    // The picked operand a still exists, but the subtraction needs both, so the missing b is
    // enough for code 24.
    QCOMPARE(modifier.PerformSubtract(m->P(), a, false), 24);
    QCOMPARE(m->State(), afterDeletion);
}

void TestModifierBooleans::failedBooleanChangesNothing()
{
    // A modified object without a shape: the kernel has nothing to work on.
    QelObject *a = Cuboid(0.0);
    auto *empty = new QelModifiedObject;
    empty->SetLayer(m->open);
    // The layer owns the object from here on.
    m->open->InsertObject(empty);
    m->Select({a, empty});
    QString before = m->State();
    QelModifier modifier;
    // The empty object has an accepted type and lies in the same layer, so it gets past the checks
    // and the failure comes from the boolean step. It must be reported as such and not as two
    // objects lying apart.
    QCOMPARE(modifier.PerformBooleanOperation(m->P(), QEL_MODIFIERS_UNION), int(QelModifier::BOOLEAN_FAILED));
    QCOMPARE(m->State(), before);

    // A cut that leaves nothing: the small cuboid inside the large one, the
    // large one picked to be removed.
    QelObject *large = m->Insert(QEL_CUBOID, 5.0, 0.0, 0.0, "Open", {3.0, 3.0, 3.0});
    // The large cuboid spans x 3.5 to 6.5 and this one 4.5 to 5.5, so it lies wholly inside and
    // vanishes when the large one is removed from it.
    QelObject *small = Cuboid(5.0);
    QVERIFY(large && small);
    m->Select({small, large});
    QelModifier cut;
    QCOMPARE(cut.PerformBooleanOperation(m->P(), QEL_MODIFIERS_SUBTRACTION), 1);
    before = m->State();
    // A failed cut must leave the stored operands in place, because the next call uses them
    // without a new check.
    QCOMPARE(cut.PerformSubtract(m->P(), large, true), int(QelModifier::BOOLEAN_FAILED));
    QCOMPARE(m->State(), before);
    // The other way round works, and still from the same check.
    QCOMPARE(cut.PerformSubtract(m->P(), small, true), 0);
    // The selection is checked and not the number of objects, since a and the empty object from
    // the first half are still in the project.
    QCOMPARE(m->Selected().size(), 1);
    QCOMPARE(m->Selected().first()->GetPrimitiveType(), QEL_MODIFIED_OBJECT);
}

void TestModifierBooleans::pressureMapsOfTheOperandsCleared()
{
    QelObject *a = Cuboid(0.0);
    QelObject *b = Cuboid(0.5);
    // Gives a a prediction, so that there is a pressure map to clear. The next line confirms the
    // precondition.
    a->SetFaceAsListeningSurface(1, 1, 0.5, true, false);
    QVERIFY(a->ContainsPrediction());
    const QString aId = a->GetObjectGUID(), bId = b->GetObjectGUID();
    m->Select({a, b});
    QelCanvasManager *canvas = QelCanvasManager::GetCanvasManager(nullptr);
    canvas->SetCurrentProject(m->P());
    QList<QVariantList> cleared;
    // The recorder holds a reference to the local list, so it must be taken off again before this
    // function returns.
    QelCanvasManager::SetCallRecorder([&cleared](const QString &request, const QVariantList &arguments) {
        if (request == QLatin1String("ClearPressureMapForObject"))
            cleared << arguments;
    });
    QelModifier modifier;
    // The code is kept for later because a failing QCOMPARE returns at once, which would skip the
    // two lines that restore the canvas manager.
    const int code = modifier.PerformBooleanOperation(m->P(), QEL_MODIFIERS_UNION);
    // An empty recorder switches recording off. It and the null project undo settings that would
    // otherwise outlast this test and its fixture.
    QelCanvasManager::SetCallRecorder(QelCanvasManager::CallRecorder());
    canvas->SetCurrentProject(nullptr);
    QCOMPARE(code, 0);
    QCOMPARE(cleared.size(), 1);
    // One request carries both ids in its first argument, in the order of selection, although b
    // had no prediction.
    QCOMPARE(cleared.first().first().toStringList(), (QStringList{aId, bId}));
}

void TestModifierBooleans::statusMessages_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QEL_MODIFIERS>("kind");
    QTest::addColumn<bool>("pickStep");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("error");
    const QString subtract = QStringLiteral("Subtract can only be performed on 2 intersecting 3D objects");
    QTest::newRow("done") << 0 << QEL_MODIFIERS_UNION << false << QString() << false;
    QTest::newRow("subtraction ready") << 1 << QEL_MODIFIERS_SUBTRACTION << false << QString() << false;
    // A wrong number of objects gives an empty text and no error, just as success does, so the
    // caller has to look at the code to tell them apart.
    QTest::newRow("not two") << 23 << QEL_MODIFIERS_UNION << false << QString() << false;
    QTest::newRow("no project") << 17 << QEL_MODIFIERS_UNION << false << "Project file error" << true;
    // Codes 17 and 24 are the ones flagged as errors in this table. The other refusals are plain
    // messages.
    QTest::newRow("missing") << 24 << QEL_MODIFIERS_OFFSET << false << "One of the object is NULL" << true;
    QTest::newRow("apart") << 37 << QEL_MODIFIERS_INTERSECTION << false
                           << "Boolean operation can't be performed on non intersecting objects" << false;
    // The kind decides the wording: code 37 names non-intersecting objects for an intersection but
    // gives the general subtraction text here.
    QTest::newRow("apart, subtraction") << 37 << QEL_MODIFIERS_SUBTRACTION << false << subtract << false;
    QTest::newRow("group, subtraction") << 27 << QEL_MODIFIERS_SUBTRACTION << false << subtract << false;
    // The step matters as well: code 27 has the general text during the check and the
    // grouped-object text once an operand is picked. Code 25 keeps the general text in the pick
    // step.
    QTest::newRow("group, subtraction pick") << 27 << QEL_MODIFIERS_SUBTRACTION << true
                                             << "Modifier operation can't be performed on grouped object" << false;
    QTest::newRow("planar, subtraction pick") << 25 << QEL_MODIFIERS_SUBTRACTION << true << subtract << false;
    // Different layers keep their own message for subtraction and are not folded into the general
    // text.
    QTest::newRow("layers, subtraction") << 38 << QEL_MODIFIERS_SUBTRACTION << false
                                         << "Selected objects are not in same layer" << false;
    QTest::newRow("boolean failed") << 39 << QEL_MODIFIERS_UNION << false << "Boolean operation failed" << false;
    QTest::newRow("boolean failed, subtraction pick")
        << 39 << QEL_MODIFIERS_SUBTRACTION << true << "Boolean operation failed" << false;
    QTest::newRow("extrusion error") << 40 << QEL_MODIFIERS_EXTRUSION << false << "Extrusion error" << false;
    QTest::newRow("non-planar drawing") << 2 << QEL_MODIFIERS_EXTRUSION << false
                                        << "Non-planar free draw primitive is not fully supported" << false;
    QTest::newRow("offset outside") << 34 << QEL_MODIFIERS_OFFSET << false
                                    << "Offset value is outside Model View Axis Limits" << false;
}

void TestModifierBooleans::statusMessages()
{
    QFETCH(int, code);
    QFETCH(QEL_MODIFIERS, kind);
    QFETCH(bool, pickStep);
    QFETCH(QString, text);
    QFETCH(bool, error);
    // Starts as the opposite of what is expected, so a call that never writes the flag fails the
    // comparison below.
    bool isError = !error;
    QCOMPARE(QelModifier::StatusMessage(code, kind, pickStep, &isError), text);
    QCOMPARE(isError, error);
}

QTEST_MAIN(TestModifierBooleans)
#include "tst_modifier_booleans.moc"
