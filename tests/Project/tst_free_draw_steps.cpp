// The project's free-draw operations: which steps of the current drawing are
// recorded for undo and with which points, the whole-outline forms with and
// without undo, the picked drawing taking points, and the multilevel visual
// aid placement.
#include "tests/Project/InsertionFixture.h"
#include "tests/Layers/LayerTestObjects.h"

#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Undo/QelAction.h"
#include "Undo/QelObjectProperties.h"

#include <QTest>

#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <memory>

namespace {

using Points = QList<QVector3D>;

Points PointsOf(vtkPoints *points)
{
    Points out;
    for (vtkIdType i = 0; points && i < points->GetNumberOfPoints(); ++i) {
        double p[3];
        points->GetPoint(i, p);
        out << QVector3D(float(p[0]), float(p[1]), float(p[2]));
    }
    return out;
}

struct Step {
    double x, y;
    int operation;
};

} // namespace

Q_DECLARE_METATYPE(QList<Step>)

class TestFreeDrawSteps : public QObject
{
    Q_OBJECT

    std::unique_ptr<InsertionFixture> f;
    QelLayer *open = nullptr;

    // A drawing started at the origin, as the free-draw tool starts one.
    QelFreeDraw *StartDrawing()
    {
        if (!f->project->AddPrimitive(0, 0, 0, QEL_FREE_DRAW, std::string()))
            return nullptr;
        return f->project->getCurFreeDrawObject();
    }
    const QelObjectProperties *LastRecord() const
    {
        return f->History()->UndoList().first()->GetObjectOperands().first();
    }

private slots:
    void init()
    {
        f.reset(new InsertionFixture);
        open = NewNamedLayer(f->project->layerManager, "Open");
    }
    void cleanup() { f.reset(); }

    void steps_data()
    {
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<int>("actions");
        QTest::addColumn<Points>("recorded"); // the newest record's points
        QTest::addColumn<bool>("closed");
        const Points two{{0, 0, 0}, {1, 0, 0}};
        QTest::newRow("a point placed") << QList<Step>{{1, 0, 1}} << 1 << two << false;
        QTest::newRow("moving records nothing") << QList<Step>{{1, 0, 1}, {2, 2, 0}} << 1 << two << false;
        QTest::newRow("the start records nothing") << QList<Step>{{1, 0, 1}, {2, 2, 4}} << 1 << two << false;
        QTest::newRow("an unknown step records nothing") << QList<Step>{{1, 0, 1}, {2, 2, 9}} << 1 << two << false;
        QTest::newRow("a refused point records nothing") << QList<Step>{{1, 0, 1}, {0, 0, 1}} << 1 << two << false;
        QTest::newRow("stopped") << QList<Step>{{1, 0, 1}, {1, 1, 1}, {5, 5, 3}} << 3
                                 << Points{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}} << false;
        QTest::newRow("closed") << QList<Step>{{1, 0, 1}, {1, 1, 1}, {5, 5, 2}} << 3
                                << Points{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}} << true;
    }
    // Each placed, closing or stopping step the drawing accepted is one add
    // action of the drawing: its points after the step (less the vertex that
    // follows the cursor), not complete; nothing else is recorded.
    void steps()
    {
        QFETCH(QList<Step>, steps);
        QFETCH(int, actions);
        QFETCH(Points, recorded);
        QFETCH(bool, closed);
        QelFreeDraw *drawing = StartDrawing();
        QVERIFY(drawing);
        QCOMPARE(f->UndoCount(), 0);
        for (const Step &s : steps)
            f->project->AddPointToFreeDrawObject(s.x, s.y, 0.0, s.operation);
        QCOMPARE(f->UndoCount(), actions);
        for (const QelAction *action : f->History()->UndoList()) {
            QCOMPARE(action->GetKind(), QEL_MODEL_SPACE_OPERATOR_OBJECT_ADD);
            QCOMPARE(action->GetObjectOperands().size(), 1);
        }
        const QelObjectProperties *r = LastRecord();
        QCOMPARE(r->objectGUID, drawing->GetObjectGUID());
        QCOMPARE(r->objectName, drawing->GetName());
        QCOMPARE(r->layerGUID, open->GetGUID());
        QCOMPARE(r->objectType, int(QEL_FREE_DRAW));
        QVERIFY(!r->freeDrawComplete);
        QVERIFY(!r->polyData);
        QVERIFY(r->transform);
        QCOMPARE(PointsOf(r->freeDrawPoints), recorded);
        QCOMPARE(r->isClosed, closed);
    }

    // Without a current drawing nothing happens.
    void withoutDrawing()
    {
        f->project->AddPointToFreeDrawObject(1, 0, 0, 1);
        f->project->AddPointToFreeDrawObject(std::vector<float>{0, 0, 0, 1, 0, 0}, false, false);
        std::vector<float> points{7.0f};
        f->project->GetCurFreeObjDrawPoints(points);
        QCOMPARE(points, std::vector<float>{7.0f});
        f->project->FinaliseFreeDrawObject();
        f->project->UpdateFreeDrawObject(10.0f, 0, 0, 0, false, 3);
        QCOMPARE(f->UndoCount(), 0);
    }

    // The whole outline at once: one complete record with the drawing's data,
    // and the drawing alone picked; with noUndo neither.
    void wholeOutline_data()
    {
        QTest::addColumn<bool>("noUndo");
        QTest::newRow("recorded") << false;
        QTest::newRow("without undo") << true;
    }
    void wholeOutline()
    {
        QFETCH(bool, noUndo);
        QelFreeDraw *drawing = StartDrawing();
        QVERIFY(f->project->AddPrimitive(5, 5, 0, QEL_CUBOID, std::string()));
        const QString cuboid = f->History()->UndoList().first()->GetObjectOperands().first()->objectGUID;
        f->project->setCurFreeDrawObject(drawing);
        f->project->setPickedIdList({cuboid});
        const int before = f->UndoCount();
        f->project->AddPointToFreeDrawObject(std::vector<float>{0, 0, 0, 2, 0, 0, 2, 2, 0}, true, noUndo);
        QVERIFY(drawing->IsClosedSurface());
        QCOMPARE(f->UndoCount(), before + (noUndo ? 0 : 1));
        QCOMPARE(f->project->getPickedIdList(), noUndo ? QList<QString>{cuboid} : QList<QString>{drawing->GetObjectGUID()});
        if (noUndo)
            return;
        const QelObjectProperties *r = LastRecord();
        QVERIFY(r->freeDrawComplete);
        QVERIFY(r->polyData && r->polyData->GetNumberOfPoints() > 0);
        QVERIFY(r->isClosed);
        QCOMPARE(PointsOf(r->freeDrawPoints), (Points{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}));
        std::vector<float> points;
        f->project->GetCurFreeObjDrawPoints(points);
        QCOMPARE(points, (std::vector<float>{0, 0, 0, 2, 0, 0, 2, 2, 0}));
    }

    // A picked drawing takes the points and becomes the current one; the
    // record holds the outline before and after.
    void pickedDrawing()
    {
        QelFreeDraw *drawing = StartDrawing();
        f->project->AddPointToFreeDrawObject(std::vector<float>{0, 0, 0, 1, 0, 0}, false, true);
        f->project->setCurFreeDrawObject(nullptr);
        f->project->setPickedIdList({drawing->GetObjectGUID()});
        f->project->AddPointToSelectedFreeDrawObject({0, 0, 0, 1, 0, 0, 1, 3, 0});
        QCOMPARE(f->project->getCurFreeDrawObject(), drawing);
        QCOMPARE(f->UndoCount(), 1);
        const QelObjectProperties *r = LastRecord();
        QCOMPARE(PointsOf(r->previousPoints), (Points{{0, 0, 0}, {1, 0, 0}}));
        QCOMPARE(PointsOf(r->freeDrawPoints), (Points{{0, 0, 0}, {1, 0, 0}, {1, 3, 0}}));
        QVERIFY(!r->freeDrawComplete);
    }

    // Nothing picked, or a picked object that is not a drawing: nothing.
    void pickedNotADrawing()
    {
        QelFreeDraw *drawing = StartDrawing();
        f->project->AddPointToSelectedFreeDrawObject({0, 0, 0, 1, 0, 0});
        QVERIFY(f->project->AddPrimitive(5, 5, 0, QEL_CUBOID, std::string()));
        const int before = f->UndoCount();
        f->project->setPickedIdList({f->History()->UndoList().first()->GetObjectOperands().first()->objectGUID});
        f->project->AddPointToSelectedFreeDrawObject({0, 0, 0, 1, 0, 0});
        QCOMPARE(f->UndoCount(), before);
        QCOMPARE(f->project->getCurFreeDrawObject(), drawing);
    }

    // Placed as a multilevel visual aid: turned about z at the point, or the
    // turn taken back.
    void multilevelVisualAid()
    {
        QelFreeDraw *drawing = StartDrawing();
        f->project->AddPointToFreeDrawObject(std::vector<float>{0, 0, 0, 2, 0, 0, 2, 2, 0}, false, true);
        f->project->UpdateFreeDrawObject(30.0f, 1.0, 1.0, 0.0, false, 2);
        QVERIFY(drawing->getIsMultiLevelVA());
        QCOMPARE(drawing->getMlvaFaceCount(), 2);
        QCOMPARE(drawing->GetPrimitiveProperties()->getRotZ(), 30.0f);
        const double *reference = drawing->GetReferencePoint(false);
        QCOMPARE(QVector3D(float(reference[0]), float(reference[1]), float(reference[2])), QVector3D(1, 1, 0));
        f->project->UpdateFreeDrawObject(30.0f, 4.0, 4.0, 0.0, true, 3);
        QCOMPARE(drawing->GetPrimitiveProperties()->getRotZ(), 0.0f);
        QCOMPARE(drawing->getMlvaFaceCount(), 3);
        QCOMPARE(f->UndoCount(), 0);
    }
};

QTEST_MAIN(TestFreeDrawSteps)
#include "tst_free_draw_steps.moc"
