// Undo and redo of an offset copy, on objects drawn in the model views as
// the offset command needs them: the copy goes and comes back with its
// faces, and the source it was made from is never touched.
#include "tests/Graphics/ModifierFixture.h"

#include "Graphics/QelOffsetModifierProperties.h"
#include "Layers/QelLayer.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"

#include <QTest>

#include <memory>

class TestOffsetUndo : public QObject
{
    Q_OBJECT

    std::unique_ptr<DrawnModifierFixture> views;
    ModifierFixture *m = nullptr;

private slots:
    void init()
    {
        views.reset(new DrawnModifierFixture);
        m = views->m.get();
    }
    void cleanup() { views.reset(); }

    void offsetUndoneAndRedone();
};

void TestOffsetUndo::offsetUndoneAndRedone()
{
    QelObject *source = m->Insert(QEL_CUBOID, 0, 0, 0);
    QVERIFY(source);
    ModifierFixture::Draw(source);
    source->SetFaceAsListeningSurface(2, QEL_LISTENING_SURFACE, 0.75, true, true);
    m->Select({source});
    m->P()->getOffsetModifierProps()->setIsLocalOffset(false);
    const QString sourceId = source->GetObjectGUID();
    const std::vector<double> sourceBounds = ModifierFixture::Bounds(source);
    QelModifier modifier;
    QCOMPARE(modifier.PerformOffsetOperation(m->P()), 0);
    QCOMPARE(m->Objects().size(), 2);
    QelObject *copy = m->Objects().at(0) == source ? m->Objects().at(1) : m->Objects().at(0);
    const QString copyId = copy->GetObjectGUID();
    const std::vector<double> copyBounds = ModifierFixture::Bounds(copy);
    QelActionExecution *exe = m->P()->getActionExe();

    QVERIFY(exe->PerfromLastOperation(QEL_ACTION_STATE_UNDO));
    QCOMPARE(m->Objects(), QList<QelObject *>{source});
    QCOMPARE(m->P()->GetObjectById(sourceId), source);
    QVERIFY(Near(ModifierFixture::Bounds(source), sourceBounds));
    QCOMPARE(source->GetLSOffsetForFace(2), 0.75);
    QCOMPARE(m->Selected(), QList<QelObject *>{source});

    QVERIFY(exe->PerfromLastOperation(QEL_ACTION_STATE_REDO));
    QCOMPARE(m->Objects().size(), 2);
    QCOMPARE(m->P()->GetObjectById(sourceId), source);
    QelObject *again = m->P()->GetObjectById(copyId);
    QVERIFY(again);
    QVERIFY(again->getIsOffset());
    QVERIFY2(Near(ModifierFixture::Bounds(again), copyBounds, 1e-3), qPrintable(Text(ModifierFixture::Bounds(again))));
    QCOMPARE(again->GetFacePredictionState(2), int(QEL_LISTENING_SURFACE));
    QCOMPARE(again->GetLSOffsetForFace(2), 0.75);
    QVERIFY(Near(ModifierFixture::Bounds(source), sourceBounds));

    // Undone once more from the same record: the source is still untouched.
    QVERIFY(exe->PerfromLastOperation(QEL_ACTION_STATE_UNDO));
    QCOMPARE(m->Objects(), QList<QelObject *>{source});
}

QTEST_MAIN(TestOffsetUndo)
#include "tst_offset_undo.moc"
