// Offset copies, on objects drawn in the model views (so that each carries
// its move handle and its own axes): the checks and their codes, the offset
// in local and in world axes, the limits, face states and listening surfaces
// copied and queued for meshing, copies of modified objects and drawings,
// the undo action recorded and the selection left as it was.
#include "tests/Graphics/ModifierFixture.h"
#include "tests/Project/MeshQueueLog.h"

#include "Graphics/QelOffsetModifierProperties.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Layers/QelLayer.h"

#include <QTest>

#include <vtkPoints.h>

#include <TopoDS_Shape.hxx>

#include <memory>

// Each test draws or builds a source object, writes the offset settings into the project and runs
// the offset, which must add one copy and leave the source alone. Settings() and Offset() drive
// the operation, CopyOf() finds the new object by its kind, and CheckRecorded() compares selection
// and undo list with the count taken beforehand. Expected positions come from the source's bounds
// moved by Shifted(), so those bounds have to be read before the offset. The refusal tests compare
// a snapshot of the whole state instead.
class TestModifierOffset : public QObject
{
    Q_OBJECT

    std::unique_ptr<DrawnModifierFixture> views;
    // Borrowed from views and set again by each init(), so it may be used only until cleanup()
    // destroys them.
    ModifierFixture *m = nullptr;

    QelOffsetModifierProperties *Settings() const { return m->P()->getOffsetModifierProps(); }
    int Offset()
    {
        QelModifier modifier;
        return modifier.PerformOffsetOperation(m->P());
    }
    // The one object of the kind beside the source.
    QelObject *CopyOf(QelObject *source) const
    {
        // Returns the first match, so it is only unambiguous while the project holds no third
        // object of that kind. Null means no copy was made.
        for (QelObject *o : m->Objects()) {
            if (o != source && o->GetPrimitiveType() == source->GetPrimitiveType())
                return o;
        }
        return nullptr;
    }
    // The copy must be the only new object, recorded alone in one action,
    // with the source still the only selected object.
    bool CheckRecorded(QelObject *source, QelObject *copy, int actionsBefore) const
    {
        // A null copy is rejected first, since its id is read below. Callers can therefore pass
        // the result of CopyOf() unchecked.
        if (!copy || m->Selected() != QList<QelObject *>{source} || m->Actions().size() != actionsBefore + 1)
            return false;
        const QelAction *action = m->Actions().first();
        // The record names the copy alone, because the source is neither replaced nor changed.
        // Both the recorded operand and the object itself must carry the offset mark.
        return action->GetKind() == QEL_MODEL_SPACE_OPERATOR_OBJECT_MODIFIER && action->GetNoOfFinalModifiedObj() == 1
               && ModifierFixture::RecordIds(action) == QStringList{copy->GetObjectGUID()}
               && action->GetObjectOperands().first()->isOffset && copy->getIsOffset();
    }
    static std::vector<double> Shifted(std::vector<double> b, double dx, double dy, double dz)
    {
        // Bounds are ordered x min, x max, y min, y max, z min, z max, so i = 0 moves the lower
        // ends and i = 1 the upper ones. The vector is a copy, and the caller's bounds stay as
        // they were.
        for (int i = 0; i < 2; ++i) {
            b[size_t(i)] += dx;
            b[size_t(2 + i)] += dy;
            b[size_t(4 + i)] += dz;
        }
        return b;
    }

private slots:
    void init()
    {
        views.reset(new DrawnModifierFixture);
        m = views->m.get();
    }
    void cleanup() { views.reset(); }

    void refusals_data();
    void refusals();
    void localAndWorldAxes_data();
    void localAndWorldAxes();
    void beyondTheLimits();
    void facesAndPredictionPlanesCopied();
    void modifiedObject();
    void drawing();
};

void TestModifierOffset::refusals_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("code");
    QTest::newRow("nothing selected") << "none" << 22;
    // Two objects give 30 here, while the extrusion answers the same selection with 28.
    QTest::newRow("two selected") << "two" << 30;
    QTest::newRow("an id no layer holds") << "missing" << 24;
    QTest::newRow("a group") << "group" << 27;
    QTest::newRow("a loudspeaker") << "system" << 31;
}

void TestModifierOffset::refusals()
{
    QFETCH(QString, setup);
    QFETCH(int, code);
    QelObject *a = m->Insert(QEL_CUBOID, 0, 0, 0);
    QelObject *b = m->Insert(QEL_CUBOID, 3, 0, 0);
    QVERIFY(a && b);
    // Every row must be a setup the fixture knows; there is no fallback, and an unknown word fails
    // the test.
    QVERIFY(m->SelectForRefusal(setup, a, b));
    const QString before = m->State();
    QCOMPARE(Offset(), code);
    QCOMPARE(m->State(), before);
    QelModifier modifier;
    QCOMPARE(modifier.PerformOffsetOperation(nullptr), 17);
}

void TestModifierOffset::localAndWorldAxes_data()
{
    QTest::addColumn<bool>("local");
    QTest::addColumn<QVector3D>("along");
    QTest::addColumn<QVector3D>("expected");
    // The defaults: 15 m along the first axis, in the object's own axes.
    QTest::newRow("local, defaults") << true << QVector3D(15, 0, 0) << QVector3D(0, 15, 0);
    QTest::newRow("world, defaults") << false << QVector3D(15, 0, 0) << QVector3D(15, 0, 0);
    // With the object turned 90 degrees about z, its x is world y and its y is world -x. So 1
    // along x, 2 along y and 3 along z add up to (-2, 1, 3).
    QTest::newRow("local, all three") << true << QVector3D(1, 2, 3) << QVector3D(-2, 1, 3);
    QTest::newRow("world, all three") << false << QVector3D(1, 2, 3) << QVector3D(1, 2, 3);
}

void TestModifierOffset::localAndWorldAxes()
{
    QFETCH(bool, local);
    QFETCH(QVector3D, along);
    QFETCH(QVector3D, expected);
    // Turned 90 degrees about z: its own x axis is world y.
    QelObject *source = m->Insert(QEL_CUBOID, 1, 2, 3, "Open", {2, 1, 1}, {0, 0, 90});
    QVERIFY(source);
    // Drawing has to come before the offset, because the local rows depend on the object's own
    // axes.
    ModifierFixture::Draw(source);
    m->Select({source});
    Settings()->setIsLocalOffset(local);
    Settings()->setXPos(along.x());
    Settings()->setYPos(along.y());
    Settings()->setZPos(along.z());
    // Kept for two checks: the copy must match these bounds after the shift, and the source must
    // still match them unshifted.
    const std::vector<double> sourceBounds = ModifierFixture::Bounds(source);
    const int actionsBefore = m->Actions().size();
    QCOMPARE(Offset(), 0);

    QelObject *copy = CopyOf(source);
    QVERIFY(copy);
    QVERIFY(CheckRecorded(source, copy, actionsBefore));
    QCOMPARE(m->Objects().size(), 2);
    QCOMPARE(copy->GetLayer(), m->open);
    QVERIFY(copy->GetName() != source->GetName());
    const std::vector<double> want = Shifted(sourceBounds, expected.x(), expected.y(), expected.z());
    QVERIFY2(Near(ModifierFixture::Bounds(copy), want, 1e-3), qPrintable(Text(ModifierFixture::Bounds(copy))));
    // The copy keeps the source's dimensions and turn; the source stays put.
    QCOMPARE(copy->GetPrimitiveProperties()->getDepth(), 2.0f);
    QCOMPARE(copy->GetPrimitiveProperties()->getRotZ(), 90.0f);
    QVERIFY(Near(ModifierFixture::Bounds(source), sourceBounds));
    // The record has to move along with the mesh. For the local row (1, 2, 3) the stored x is 1 -
    // 2 = -1.
    QCOMPARE(copy->GetPrimitiveProperties()->getX(), float(1 + expected.x()));
}

void TestModifierOffset::beyondTheLimits()
{
    QelObject *source = m->Insert(QEL_CUBOID, 1.5, 0, 0);
    QVERIFY(source);
    ModifierFixture::Draw(source);
    m->Select({source});
    Settings()->setIsLocalOffset(false);
    // Would put the copy at x = 601.5, which must be refused with 34.
    Settings()->setXPos(600.0);
    const QString before = m->State();
    const float x = source->GetPrimitiveProperties()->getX();
    QCOMPARE(Offset(), 34);
    QCOMPARE(m->State(), before);
    QCOMPARE(source->GetPrimitiveProperties()->getX(), x);
    // A refused copy must not use up the next default name, or a later cuboid would skip a number.
    QVERIFY(!m->P()->objectNamesByType.value(QEL_CUBOID).contains(QStringLiteral("Cuboid 2")));
}

void TestModifierOffset::facesAndPredictionPlanesCopied()
{
    QelObject *source = m->Insert(QEL_CUBOID, 0, 0, 0);
    QVERIFY(source && source->GetNumberOfFaces() == 6);
    ModifierFixture::Draw(source);
    // Each property goes on a different face (2, 4 and 5), so that a copy which mixes up face
    // numbers or drops one property shows in the loop below.
    source->SetFaceAsListeningSurface(2, 1, 0.75, true, true);
    source->SetAsThrough(4, 0, true, true);
    source->SetReflectiveProperty(5, 1);
    m->Select({source});
    Settings()->setIsLocalOffset(false);
    // Created only after the source's faces are set, so that the log is expected to hold nothing
    // but what the offset queues.
    MeshQueueLog queue;
    QCOMPARE(Offset(), 0);
    QelObject *copy = CopyOf(source);
    QVERIFY(copy);
    QCOMPARE(copy->GetNumberOfFaces(), 6);
    for (int face = 0; face < 6; ++face) {
        QCOMPARE(copy->GetFacePredictionState(face), source->GetFacePredictionState(face));
        QCOMPARE(copy->GetFaceThroughState(face), source->GetFaceThroughState(face));
        QCOMPARE(copy->GetReflectiveProperty(face), source->GetReflectiveProperty(face));
    }
    // The loop would also pass if neither object had a listening surface; these checks pin the
    // actual values, including the 0.75 offset.
    QCOMPARE(copy->GetFacePredictionState(2), 1);
    QCOMPARE(copy->GetLSOffsetForFace(2), 0.75);
    QVERIFY(copy->GetListeningSurface(2, false));
    QCOMPARE(queue.added, QList<QelObject *>{copy});
}

void TestModifierOffset::modifiedObject()
{
    QelObject *a = m->Insert(QEL_CUBOID, 0, 0, 0);
    // Overlaps the first cuboid, so that the union is one joined body and becomes the source of
    // the offset.
    QelObject *b = m->Insert(QEL_CUBOID, 0.5, 0, 0);
    m->Select({a, b});
    QelModifier join;
    QCOMPARE(join.PerformBooleanOperation(m->P(), QEL_MODIFIERS_UNION), 0);
    QelObject *source = m->OnlyObjectOfKind(QEL_MODIFIED_OBJECT);
    QVERIFY(source);
    Settings()->setIsLocalOffset(false);
    // Set to zero because x otherwise starts at its default of 15; only the 4 m along y should
    // remain.
    Settings()->setXPos(0.0);
    Settings()->setYPos(4.0);
    const std::vector<double> sourceBounds = ModifierFixture::Bounds(source);
    const int actionsBefore = m->Actions().size();
    QCOMPARE(Offset(), 0);
    QelObject *copy = CopyOf(source);
    // No Select() call comes before this: the union has to leave its result selected, for the
    // offset to work on and for this check.
    QVERIFY(CheckRecorded(source, copy, actionsBefore));
    QCOMPARE(copy->GetUntransformedData()->GetNumberOfPoints(), source->GetUntransformedData()->GetNumberOfPoints());
    // The copy needs a kernel shape of its own kind to work with, not just a mesh that looks
    // right.
    QVERIFY(copy->GetShape() && !copy->GetShape()->IsNull());
    QCOMPARE(copy->GetNumberOfFaces(), source->GetNumberOfFaces());
    QVERIFY2(Near(ModifierFixture::Bounds(copy), Shifted(sourceBounds, 0, 4, 0), 1e-3),
             qPrintable(Text(ModifierFixture::Bounds(copy))));
}

void TestModifierOffset::drawing()
{
    QelFreeDraw *source = m->Drawing({0, 0, 0, 2, 0, 0, 2, 1, 0}, false);
    QVERIFY(source);
    ModifierFixture::Draw(source);
    const QString sourceName = source->GetName();
    m->Select({source});
    Settings()->setIsLocalOffset(false);
    Settings()->setXPos(0.0);
    Settings()->setZPos(2.0);
    const std::vector<double> sourceBounds = ModifierFixture::Bounds(source);
    const int actionsBefore = m->Actions().size();
    QCOMPARE(Offset(), 0);
    // The cast gives null both when there is no copy and when the copy is not a drawing, and
    // CheckRecorded() fails on either.
    auto *copy = dynamic_cast<QelFreeDraw *>(CopyOf(source));
    QVERIFY(CheckRecorded(source, copy, actionsBefore));
    QCOMPARE(copy->GetLayer(), m->open);
    QVERIFY(copy->GetName() != sourceName);
    // Drops the last word of the source's name, so a name of the form "Base 1" leaves "Base", and
    // the copy's name must start with that.
    QVERIFY(copy->GetName().startsWith(sourceName.section(QLatin1Char(' '), 0, -2)));
    QCOMPARE(copy->IsClosedSurface(), source->IsClosedSurface());
    QVERIFY2(Near(ModifierFixture::Bounds(copy), Shifted(sourceBounds, 0, 0, 2), 1e-3),
             qPrintable(Text(ModifierFixture::Bounds(copy))));
}

QTEST_MAIN(TestModifierOffset)
#include "tst_modifier_offset.moc"
