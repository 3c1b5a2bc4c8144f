// Small operations on the selection: the modelling commands (booleans keep
// their modifier in the project, which owns it until the views hand it back;
// extrude and offset leave it alone), layer locking by name, typed
// properties applied to the one picked object as one undoable change, the
// current extrude and offset settings, and the check for objects outside the
// user venue box (group members judged through their group).
#include "tests/Project/OpenLayerFixture.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelExtrudeModifierProperties.h"
#include "Graphics/QelModifier.h"
#include "Graphics/QelOffsetModifierProperties.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Undo/QelAction.h"

#include <QTest>

#include <algorithm>
#include <memory>

class TestSelectionModifiers : public QObject
{
    Q_OBJECT

    std::unique_ptr<OpenLayerFixture> f;

private slots:
    void init() { f.reset(new OpenLayerFixture); }
    void cleanup() { f.reset(); }

    // Booleans keep a modifier in the project; extrude and offset use one of
    // their own and leave the kept one as it was; releasing it leaves no
    // pointer behind. A project closed with a modifier held destroys it.
    void keptModifier()
    {
        QVERIFY(!f->project->getModifierTool());
        f->project->ApplyModifiers(QEL_MODIFIERS_UNION);
        QelModifier *kept = f->project->getModifierTool();
        QVERIFY(kept);
        f->project->ApplyModifiers(QEL_MODIFIERS_OFFSET);
        QCOMPARE(f->project->getModifierTool(), kept);
        f->project->ApplyModifiers(QEL_MODIFIERS_EXTRUSION);
        QCOMPARE(f->project->getModifierTool(), kept);
        // Handing the kept one back in again changes nothing.
        f->project->setModifierTool(kept);
        QCOMPARE(f->project->getModifierTool(), kept);
        f->project->ApplyModifiers(QEL_MODIFIERS_SUBTRACTION);
        QVERIFY(f->project->getModifierTool());
        f->project->ReleaseModifierTool();
        QVERIFY(!f->project->getModifierTool());
        f->project->ApplyModifiers(QEL_MODIFIERS_INTERSECTION);
        QVERIFY(f->project->getModifierTool());
    }

    // A boolean with nothing picked reports its status, as the modifier does.
    void booleanStatus()
    {
        f->project->setPickedIdList({});
        QCOMPARE(f->project->ApplyModifiers(QEL_MODIFIERS_UNION), int(QelModifier::NOTHING_SELECTED));
    }

    void lockActors()
    {
        QelObject *cuboid = f->Add(QEL_CUBOID, 0, 0, 1);
        QVERIFY(cuboid);
        QelActor *actor = QelActor::SafeDownCast(cuboid->GetActor());
        QVERIFY(actor);
        f->project->LockActors("Open", true);
        QVERIFY(actor->IsLocked());
        f->project->LockActors("No such layer", false);
        QVERIFY(actor->IsLocked());
        f->project->LockActors("Open", false);
        QVERIFY(!actor->IsLocked());
    }

    // One picked object takes the typed record, with one transform action to
    // undo it; with two picked only the record for new primitives changes.
    void typedProperties()
    {
        QelObject *a = f->Add(QEL_CUBOID, 0, 0, 1);
        QelObject *b = f->Add(QEL_CUBOID, 5, 0, 1);
        QVERIFY(a && b);
        QelPrimitiveProperties typed;
        typed.SetType(QEL_CUBOID);
        typed.DeepCopy(a->GetPrimitiveProperties());
        typed.setX(3.0f);
        typed.setRotZ(45.0f);

        f->project->setPickedIdList({a->GetObjectGUID(), b->GetObjectGUID()});
        const int undo = f->UndoCount();
        f->project->SetPropertiesToPickedObjects(&typed);
        QCOMPARE(a->GetPrimitiveProperties()->getX(), 0.0f);
        QCOMPARE(f->UndoCount(), undo);
        // The next primitive inserted takes them all the same.
        QCOMPARE(QelObjectPropertiesMapper::GetSharedInstance()->currentPrimitiveProperties, &typed);

        f->project->setPickedIdList({a->GetObjectGUID()});
        f->project->SetPropertiesToPickedObjects(&typed);
        QVERIFY(qAbs(a->GetPrimitiveProperties()->getX() - 3.0f) < 1e-4f);
        QVERIFY(qAbs(a->GetPrimitiveProperties()->getRotZ() - 45.0f) < 1e-4f);
        QCOMPARE(f->UndoCount(), undo + 1);
        QCOMPARE(f->History()->UndoList().first()->GetKind(), QEL_MODEL_SPACE_OPERATOR_OBJECT_TRANSFORM);
        QVERIFY(f->project->Undo());
        QelObject *back = f->Open()->GetObjectWithId(a->GetObjectGUID());
        QVERIFY(back);
        QVERIFY(qAbs(back->GetPrimitiveProperties()->getX()) < 1e-4f);
    }

    void modifierSettings()
    {
        QelExtrudeModifierProperties extrude;
        extrude.setLengthInZ(4.5);
        extrude.setXRot(12.0);
        f->project->SetExtrudePropsToPickedObjects(&extrude);
        QCOMPARE(f->project->getExtrudeModifierProps()->getLengthInZ(), 4.5);
        QCOMPARE(f->project->getExtrudeModifierProps()->getXRot(), 12.0);
        QVERIFY(f->project->getExtrudeModifierProps() != &extrude);

        QelOffsetModifierProperties offset;
        offset.setXPos(1.0);
        offset.setYPos(-2.0);
        offset.setZPos(0.5);
        offset.setIsLocalOffset(true);
        f->project->SetOffsetPropsToPickedObjects(&offset);
        QCOMPARE(f->project->getOffsetModifierProps()->getXPos(), 1.0);
        QCOMPARE(f->project->getOffsetModifierProps()->getYPos(), -2.0);
        QCOMPARE(f->project->getOffsetModifierProps()->getZPos(), 0.5);
        QVERIFY(f->project->getOffsetModifierProps()->getIsLocalOffset());
    }

    // A cuboid partly outside the box: true; inside: false; as a member of a
    // group it is not judged itself.
    void beyondGridLimit()
    {
        QVERIFY(!f->project->IsObjFallsBeyondGridLimit());
        QelObject *a = f->Add(QEL_CUBOID, 9.8, 0, 1);
        QVERIFY(a && a->GetActor());
        double limits[6] = {-10, 10, -10, 10, -10, 10};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
        double bounds[6];
        a->GetActor()->GetBounds(bounds);
        QVERIFY(bounds[1] > 10.0);
        QVERIFY(f->project->IsObjFallsBeyondGridLimit());
        a->SetIsGrouped(true);
        QVERIFY(!f->project->IsObjFallsBeyondGridLimit());
        a->SetIsGrouped(false);
        double wide[6] = {-500, 500, -500, 500, -500, 500};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(wide);
        QVERIFY(!f->project->IsObjFallsBeyondGridLimit());
    }
};

QTEST_GUILESS_MAIN(TestSelectionModifiers)
#include "tst_selection_modifiers.moc"
