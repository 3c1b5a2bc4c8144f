// Recording a modifier's change as one undo action: results first, inputs
// after, the count of results kept in the action; one result with the
// selection, an offset copy without it; several results with their input
// actors or the trim tool's prop collection; nothing for no result.
#include "tests/Graphics/ModifierFixture.h"

#include "Graphics/QelActor.h"
#include "Layers/QelLayer.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"

#include <QTest>

#include <vtkActor.h>
#include <vtkNew.h>
#include <vtkProp3DCollection.h>

#include <memory>
#include <vector>

class TestModifierRecord : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModifierFixture> m;

    QelActionExecution *Exe() const { return m->P()->getActionExe(); }
    // A drawn rectangle: its actor names it to the recorder.
    QelObject *Rectangle(double x, const std::string &layer = "Open")
    {
        QelObject *rectangle = m->Insert(QEL_RECTANGLE, x, 0, 0, layer);
        ModifierFixture::Draw(rectangle);
        return rectangle;
    }
    void Record(QelObject *result, const QList<QelObject *> &results = {}, bool several = false,
                const std::vector<vtkActor *> &actors = {}, vtkProp3DCollection *props = nullptr,
                QelActor *trimming = nullptr)
    {
        Exe()->RecordObjectModifier(result, results, several, actors, props, trimming);
    }
    static QelActor *ActorOf(QelObject *object) { return QelActor::SafeDownCast(object->GetActor()); }
    // A planar imported drawing with an actor of its own on the layer.
    TestDrawing *Drawing(QelLayer *layer)
    {
        auto *drawing = new TestDrawing(QEL_DXF_MODEL);
        drawing->setIs2D(true);
        drawing->AddCubeActor(1.0, 0.0);
        drawing->SetLayer(layer);
        layer->InsertObject(drawing);
        return drawing;
    }

private slots:
    void init() { m.reset(new ModifierFixture); }
    void cleanup() { m.reset(); }

    void oneResultWithTheSelection();
    void offsetCopyWithoutTheSelection();
    void noResultRecordsNothing();
    void severalResultsWithInputActors();
    void severalResultsWithTheTrimCollection();
};

void TestModifierRecord::oneResultWithTheSelection()
{
    QelObject *a = m->Insert(QEL_CUBOID, 0, 0, 0);
    QelObject *b = m->Insert(QEL_CUBOID, 3, 0, 0);
    QelObject *result = m->Insert(QEL_CUBOID, 6, 0, 0);
    QVERIFY(m->Insert(QEL_CUBOID, 9, 0, 0));
    m->Select({b, a});
    const int before = m->Actions().size();
    // A redo list that a new action must empty: the last insertion undone.
    QVERIFY(Exe()->PerfromLastOperation(QEL_ACTION_STATE_UNDO));
    QCOMPARE(m->f->History()->RedoList().size(), 1);
    m->P()->isModified = false;

    Record(result);
    QCOMPARE(m->Actions().size(), before);
    QVERIFY(m->f->History()->RedoList().isEmpty());
    const QelAction *action = m->Actions().first();
    QCOMPARE(action->GetKind(), QEL_MODEL_SPACE_OPERATOR_OBJECT_MODIFIER);
    QCOMPARE(action->GetNoOfFinalModifiedObj(), 1);
    // The selection in the order it was picked.
    QCOMPARE(ModifierFixture::RecordIds(action),
             (QStringList{result->GetObjectGUID(), b->GetObjectGUID(), a->GetObjectGUID()}));
    // The recorder leaves the modified flag to the command's caller.
    QVERIFY(!m->P()->isModified);
}

void TestModifierRecord::offsetCopyWithoutTheSelection()
{
    QelObject *source = m->Insert(QEL_CUBOID, 0, 0, 0);
    QelObject *copy = m->Insert(QEL_CUBOID, 15, 0, 0);
    copy->setIsOffset(true);
    m->Select({source});
    Record(copy);
    const QelAction *action = m->Actions().first();
    QCOMPARE(ModifierFixture::RecordIds(action), QStringList{copy->GetObjectGUID()});
    QVERIFY(action->GetObjectOperands().first()->isOffset);
    QCOMPARE(action->GetNoOfFinalModifiedObj(), 1);
}

void TestModifierRecord::noResultRecordsNothing()
{
    QelObject *a = m->Insert(QEL_RECTANGLE, 0, 0, 0);
    m->Select({a});
    const int before = m->Actions().size();
    Record(nullptr);
    Record(nullptr, {}, true, {ActorOf(a)});
    Record(nullptr, {nullptr}, true, {ActorOf(a)});
    QCOMPARE(m->Actions().size(), before);
}

void TestModifierRecord::severalResultsWithInputActors()
{
    QelObject *input = Rectangle(0);
    QelObject *first = Rectangle(3);
    QelObject *second = Rectangle(6);
    TestDrawing *drawing = Drawing(m->open);
    vtkNew<vtkActor> plain;
    // Selection does not count when results are given.
    m->Select({first});
    Record(nullptr, {first, nullptr, second}, true, {ActorOf(input), ActorOf(drawing), plain, nullptr});
    const QelAction *action = m->Actions().first();
    QCOMPARE(action->GetNoOfFinalModifiedObj(), 2);
    QCOMPARE(ModifierFixture::RecordIds(action),
             (QStringList{first->GetObjectGUID(), second->GetObjectGUID(), input->GetObjectGUID()}));
}

void TestModifierRecord::severalResultsWithTheTrimCollection()
{
    QelLayer *other = NewNamedLayer(m->P()->layerManager, "Other");
    QelObject *trimming = Rectangle(0);
    QelObject *cut = Rectangle(2);
    QelObject *sameLayer = Rectangle(4);
    QelObject *otherLayer = Rectangle(6, "Other");
    QelObject *solid = m->Insert(QEL_CUBOID, 8, 0, 0);
    ModifierFixture::Draw(solid);
    TestDrawing *drawing = Drawing(m->open);
    QVERIFY(trimming && cut && sameLayer && otherLayer && solid && other);
    for (QelObject *o : {trimming, sameLayer, otherLayer, solid, static_cast<QelObject *>(drawing)})
        QVERIFY(ActorOf(o));
    vtkNew<vtkProp3DCollection> props;
    for (QelObject *o : {trimming, sameLayer, otherLayer, solid, static_cast<QelObject *>(drawing)})
        props->AddItem(ActorOf(o));
    Record(nullptr, {cut}, true, {}, props, ActorOf(trimming));
    const QelAction *action = m->Actions().first();
    QCOMPARE(action->GetNoOfFinalModifiedObj(), 1);
    QCOMPARE(ModifierFixture::RecordIds(action), (QStringList{cut->GetObjectGUID(), sameLayer->GetObjectGUID()}));
}

QTEST_MAIN(TestModifierRecord)
#include "tst_modifier_record.moc"
