// Undo and redo of modifiers on real objects and layers: a union taken back
// and made again, a boolean over nine objects, inputs that were offset
// copies, a subtraction's operands recorded as their own results, a step
// held back by a locked or hidden layer without changing anything, one
// dropped once its inputs' layer is gone, a rebuild that fails taken back
// whole and dropped, a union moved by the layer window without a record,
// a failure while deleting once the other side is built, a redo into a
// layer gone, and the saved-properties mark cleared on every way out.
#include "tests/Graphics/ModifierFixture.h"
#include "tests/SpeakerData/LogTail.h"

#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"

#include "Project/QelObjectPropertiesMapper.h"

#include <QMap>
#include <QTest>

#include <memory>
#include <stdexcept>

class TestModifierUndo : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModifierFixture> m;
    LogTail log;

    QelActionExecution *Exe() const { return m->P()->getActionExe(); }
    bool Undo() { return Exe()->PerfromLastOperation(QEL_ACTION_STATE_UNDO); }
    bool Redo() { return Exe()->PerfromLastOperation(QEL_ACTION_STATE_REDO); }

    // A cube of 1 m about (x, 0, 0).
    QelObject *Cuboid(double x, const std::string &layer = "Open")
    {
        return m->Insert(QEL_CUBOID, x, 0.0, 0.0, layer, {1.0, 1.0, 1.0});
    }
    // The union of a and b, selected as a user selects them.
    QelObject *Union(QelObject *a, QelObject *b)
    {
        m->Select({a, b});
        QelModifier modifier;
        if (modifier.PerformBooleanOperation(m->P(), QEL_MODIFIERS_UNION) != 0)
            return nullptr;
        return m->Selected().value(0, nullptr);
    }

    // Every object by id: its kind, name, layer and world bounds.
    QMap<QString, QString> Scene() const
    {
        QMap<QString, QString> scene;
        for (QelObject *o : m->Objects()) {
            scene.insert(o->GetObjectGUID(), QStringLiteral("%1 %2 %3 [%4]")
                                                 .arg(o->GetPrimitiveType())
                                                 .arg(o->GetName(), o->GetLayer() ? o->GetLayer()->GetGUID() : QString(),
                                                      Text(ModifierFixture::Bounds(o))));
        }
        return scene;
    }
    static QString Show(const QMap<QString, QString> &scene) { return QStringList(scene.values()).join(QStringLiteral("; ")); }

private slots:
    void initTestCase() { log.open(); }
    void init() { m.reset(new ModifierFixture); }
    void cleanup() { m.reset(); }

    void unionUndoneAndRedone();
    void nineObjects();
    void offsetCopyAmongTheInputs();
    void subtractionOperandsComeBack();
    void heldBackByItsLayers_data();
    void heldBackByItsLayers();
    void droppedOnceTheInputsLayerIsGone();
    void failedRebuildChangesNothing();
    void resultMovedWithoutRecording();
    void failureWhileDeletingKeepsTheBuiltSide();
    void redoIntoALayerGone();
};

void TestModifierUndo::unionUndoneAndRedone()
{
    QelObject *a = Cuboid(0.0);
    QelObject *b = Cuboid(0.5);
    QVERIFY(a && b);
    const QString aId = a->GetObjectGUID();
    a->SetFaceAsListeningSurface(2, QEL_LISTENING_SURFACE, 0.5, true, false);
    const QMap<QString, QString> before = Scene();
    const int actions = m->Actions().size();
    QelObject *result = Union(a, b);
    QVERIFY(result);
    const QString resultId = result->GetObjectGUID();
    const QMap<QString, QString> after = Scene();
    QCOMPARE(after.size(), 1);

    // Taken back: the union goes, both cubes come back as they were, with
    // their faces, and nothing stays selected that is gone.
    QVERIFY(Undo());
    QCOMPARE(Scene(), before);
    QCOMPARE(m->f->History()->RedoList().size(), 1);
    QCOMPARE(m->Actions().size(), actions);
    QVERIFY(!m->P()->getPickedIdList().contains(resultId));
    QVERIFY(!m->P()->getIsObjCreatedFromSavedProp());
    QelObject *first = m->P()->GetObjectById(aId);
    QVERIFY(first);
    QCOMPARE(first->GetFacePredictionState(2), int(QEL_LISTENING_SURFACE));
    QCOMPARE(first->GetLSOffsetForFace(2), 0.5);

    // Made again: the same union, under its own identity; the cubes go.
    QVERIFY(Redo());
    QCOMPARE(Scene(), after);
    QVERIFY(m->P()->GetObjectById(resultId));
    QVERIFY(!m->P()->getIsObjCreatedFromSavedProp());

    // And back and forth once more from the records kept.
    QVERIFY(Undo());
    QCOMPARE(Scene(), before);
    QVERIFY(Redo());
    QCOMPARE(Scene(), after);
}

void TestModifierUndo::nineObjects()
{
    // One result and eight inputs: nine records, redone as well as undone.
    QList<QelObject *> inputs;
    QList<QString> ids;
    for (int i = 0; i < 8; ++i) {
        QelObject *o = Cuboid(0.5 * i);
        QVERIFY(o);
        inputs << o;
        ids << o->GetObjectGUID();
    }
    const QMap<QString, QString> before = Scene();
    QelObject *result = m->Insert(QEL_CUBOID, 1.75, 0.0, 0.0, "Open", {4.5, 1.0, 1.0});
    QVERIFY(result);
    m->P()->setPickedIdList(ids);
    Exe()->RecordObjectModifier(result, {}, false, {}, nullptr, nullptr);
    QCOMPARE(m->Actions().first()->GetObjectOperands().size(), 9);
    // The modifier then deletes its inputs, recording nothing more.
    bool prediction = false;
    m->P()->setPickedIdList(ids);
    m->P()->DeleteSelectedObjects(prediction, false);
    const QMap<QString, QString> after = Scene();
    QCOMPARE(after.size(), 1);

    QVERIFY(Undo());
    QCOMPARE(Scene(), before);
    QVERIFY(Redo());
    QCOMPARE(Scene(), after);
    QVERIFY(m->f->History()->RedoList().isEmpty());
}

void TestModifierUndo::offsetCopyAmongTheInputs()
{
    // An input that was itself made by an offset is an input like any
    // other: skipping it would lose it on undo and double it on redo.
    QelObject *copy = Cuboid(0.0);
    QelObject *b = Cuboid(0.5);
    QVERIFY(copy && b);
    copy->setIsOffset(true);
    const QMap<QString, QString> before = Scene();
    QelObject *result = Union(copy, b);
    QVERIFY(result);
    const QMap<QString, QString> after = Scene();
    QVERIFY(Undo());
    QCOMPARE(Scene(), before);
    QVERIFY(m->P()->GetObjectById(before.firstKey())->getIsOffset()
            || m->P()->GetObjectById(before.lastKey())->getIsOffset());
    QVERIFY(Redo());
    QCOMPARE(Scene(), after);
}

void TestModifierUndo::subtractionOperandsComeBack()
{
    // A subtraction picked from the inventory records the result with the
    // operands, then each operand as its own result and input.
    QelObject *a = Cuboid(0.0);
    QelObject *b = Cuboid(0.5);
    QVERIFY(a && b);
    const QMap<QString, QString> before = Scene();
    QelModifier modifier;
    m->Select({a, b});
    QCOMPARE(modifier.PerformBooleanOperation(m->P(), QEL_MODIFIERS_SUBTRACTION), 1);
    m->Select({b});
    const int actions = m->Actions().size();
    QCOMPARE(modifier.PerformSubtract(m->P(), b, false), 0);
    QCOMPARE(m->Actions().size(), actions + 3);
    const QMap<QString, QString> after = Scene();
    QCOMPARE(after.size(), 1);

    // Back through the three steps: both operands return, the result goes.
    for (int i = 0; i < 3; ++i)
        QVERIFY(Undo());
    QVERIFY2(Scene() == before, qPrintable(Show(Scene()) + " / " + Show(before)));
    // And forward again: neither operand stays beside the result.
    for (int i = 0; i < 3; ++i)
        QVERIFY(Redo());
    QVERIFY2(Scene() == after, qPrintable(Show(Scene()) + " / " + Show(after)));
}

void TestModifierUndo::heldBackByItsLayers_data()
{
    QTest::addColumn<bool>("undo");
    QTest::addColumn<bool>("lock");
    // Undo deletes the union from its layer, redo the cubes from theirs.
    QTest::newRow("undo, layer locked") << true << true;
    QTest::newRow("undo, layer hidden") << true << false;
    QTest::newRow("redo, layer locked") << false << true;
    QTest::newRow("redo, layer hidden") << false << false;
}

void TestModifierUndo::heldBackByItsLayers()
{
    QFETCH(bool, undo);
    QFETCH(bool, lock);
    QelObject *a = Cuboid(0.0);
    QelObject *b = Cuboid(0.5);
    QVERIFY(a && b && Union(a, b));
    if (!undo)
        QVERIFY(Undo());
    const QMap<QString, QString> held = Scene();
    const QList<QelAction *> undoList = m->f->History()->UndoList();
    const QList<QelAction *> redoList = m->f->History()->RedoList();
    QVERIFY(ToggleLockOrVisibility(m->open, lock));

    // Nothing changes, the step stays where it was, the mark is cleared.
    QVERIFY(!(undo ? Undo() : Redo()));
    QCOMPARE(Scene(), held);
    QCOMPARE(m->f->History()->UndoList(), undoList);
    QCOMPARE(m->f->History()->RedoList(), redoList);
    QVERIFY(!m->P()->getIsObjCreatedFromSavedProp());

    QVERIFY(ToggleLockOrVisibility(m->open, lock));
    QVERIFY(undo ? Undo() : Redo());
    QVERIFY(Scene() != held);
}

void TestModifierUndo::droppedOnceTheInputsLayerIsGone()
{
    QelLayer *other = NewNamedLayer(m->P()->layerManager, "Other");
    QVERIFY(other);
    QelObject *kept = Cuboid(5.0);
    QelObject *a = Cuboid(0.0, "Other");
    QelObject *b = Cuboid(0.5, "Other");
    QVERIFY(kept && a && b && Union(a, b));
    const QString keptId = kept->GetObjectGUID();
    QCOMPARE(int(m->P()->layerManager->RemoveLayer("Other")), int(QEL_LAYER_REMOVED));
    const int actions = m->Actions().size();

    // The modifier step can never be made: it goes with a level-0 line,
    // the redo list stays empty, and the older steps are reachable again.
    log.mark();
    QVERIFY(!Undo());
    QCOMPARE(m->Actions().size(), actions - 1);
    QVERIFY(m->f->History()->RedoList().isEmpty());
    const QStringList lines = log.messages();
    QVERIFY2(lines.filter(QStringLiteral("dropped")).size() == 1, qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY(!m->P()->getIsObjCreatedFromSavedProp());
    // The insertions on the layer that went can never be undone either;
    // the one on "Open" can.
    while (m->P()->GetObjectById(keptId) && !m->Actions().isEmpty())
        Undo();
    QVERIFY(!m->P()->GetObjectById(keptId));
}

void TestModifierUndo::failedRebuildChangesNothing()
{
    QelObject *a = Cuboid(0.0);
    QelObject *b = Cuboid(0.5);
    QVERIFY(a && b && Union(a, b));
    const QMap<QString, QString> held = Scene();
    QelAction *action = m->Actions().first();
    const int actions = m->Actions().size();
    // The second input's record names a kind that is never built again:
    // the first input, already built, is taken back and the union stays.
    // Trying again would fail the same way, so the step is dropped rather
    // than left to hold every older step back.
    action->GetObjectOperands().at(2)->objectType = QEL_DXF_MODEL;
    log.mark();
    QVERIFY(!Undo());
    QCOMPARE(Scene(), held);
    QCOMPARE(m->Actions().size(), actions - 1);
    QVERIFY(m->Actions().isEmpty() || m->Actions().first() != action);
    QVERIFY(m->f->History()->RedoList().isEmpty());
    QVERIFY(!m->P()->getIsObjCreatedFromSavedProp());
    const QStringList lines = log.messages();
    QVERIFY2(lines.filter(QStringLiteral("could not be built again")).size() == 1,
             qPrintable(lines.join(QLatin1Char('\n'))));
}

void TestModifierUndo::resultMovedWithoutRecording()
{
    // The layer window moves objects without recording the move: the union
    // is then found where it really is, and that layer's lock holds it.
    QelLayer *other = NewNamedLayer(m->P()->layerManager, "Other");
    QVERIFY(other);
    QelObject *a = Cuboid(0.0);
    QelObject *b = Cuboid(0.5);
    QVERIFY(a && b);
    const QMap<QString, QString> before = Scene();
    QelObject *result = Union(a, b);
    QVERIFY(result);
    const QString resultId = result->GetObjectGUID();
    m->P()->layerManager->MoveObjectBetweenLayers(result, m->open, other);
    QCOMPARE(result->GetLayer(), other);
    const QMap<QString, QString> moved = Scene();

    QVERIFY(ToggleLockOrVisibility(other, true));
    QVERIFY(!Undo());
    QCOMPARE(Scene(), moved);
    QVERIFY(ToggleLockOrVisibility(other, true));

    // Taken back: the union goes from the layer it sits on, the cubes come
    // back once, not beside it.
    QVERIFY(Undo());
    QVERIFY2(Scene() == before, qPrintable(Show(Scene()) + " / " + Show(before)));
    QVERIFY(!m->P()->GetObjectById(resultId));
    QVERIFY(Redo());
    QCOMPARE(Scene().size(), 1);
    QVERIFY(m->P()->GetObjectById(resultId));
}

void TestModifierUndo::failureWhileDeletingKeepsTheBuiltSide()
{
    QelObject *a = Cuboid(0.0);
    QelObject *b = Cuboid(0.5);
    QVERIFY(a && b);
    const QMap<QString, QString> before = Scene();
    QelObject *result = Union(a, b);
    QVERIFY(result);
    const QString resultId = result->GetObjectGUID();
    QVERIFY(m->P()->getPickedIdList().contains(resultId));

    // The panel fails as the union, selected, is deleted: the cubes are
    // built by then and the union is gone, so the step is made, and the
    // selection keeps nothing the step picked for deleting.
    bool thrown = false;
    const QMetaObject::Connection failing =
        connect(QelObjectPropertiesMapper::GetSharedInstance(), &QelObjectPropertiesMapper::hidePropertiesWidgetUI,
                [&thrown] {
                    if (thrown)
                        return;
                    thrown = true;
                    throw std::runtime_error("panel gone");
                });
    log.mark();
    const bool made = Undo();
    disconnect(failing);
    QVERIFY(thrown);
    QVERIFY(made);
    QCOMPARE(Scene(), before);
    QVERIFY(m->P()->getPickedIdList().isEmpty());
    QCOMPARE(m->f->History()->RedoList().size(), 1);
    const QStringList lines = log.messages();
    QVERIFY2(lines.contains(QStringLiteral("Exception occured in QelActionExecution::DeleteModifiedObjectsFromOperandList ")),
             qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY(lines.contains(QStringLiteral("panel gone")));
    QVERIFY(Redo());
    QCOMPARE(Scene().size(), 1);
}

void TestModifierUndo::redoIntoALayerGone()
{
    // The union's layer goes after the undo, its cubes moved off it first:
    // the union can never be made again, and the cubes stay.
    QelLayer *other = NewNamedLayer(m->P()->layerManager, "Other");
    QVERIFY(other);
    QelObject *a = Cuboid(0.0, "Other");
    QelObject *b = Cuboid(0.5, "Other");
    QVERIFY(a && b && Union(a, b));
    QVERIFY(Undo());
    for (QelObject *cube : m->Objects())
        m->P()->layerManager->MoveObjectBetweenLayers(cube, other, m->open);
    QCOMPARE(int(m->P()->layerManager->RemoveLayer("Other")), int(QEL_LAYER_REMOVED));
    const QMap<QString, QString> held = Scene();
    QCOMPARE(held.size(), 2);
    QCOMPARE(m->f->History()->RedoList().size(), 1);

    QVERIFY(!Redo());
    QCOMPARE(Scene(), held);
    QVERIFY(m->f->History()->RedoList().isEmpty());
    QVERIFY(!m->P()->getIsObjCreatedFromSavedProp());
}

QTEST_MAIN(TestModifierUndo)
#include "tst_modifier_undo.moc"
