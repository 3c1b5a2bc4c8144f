// Trimming flat outlines in a model view seen from above: a pair of crossing
// outlines cut into pieces of which only those at a crossing can be clicked
// away, a single cutter against every outline of its layer inside its box on
// the screen, the refusals with their messages, Escape bringing every source
// back, and C applying the trim as free drawings made of exactly the kept
// pieces, in one undo action that restores the sources. The chaining of the
// pieces is checked on hand-made pieces.
#include "ViewPickingScene.h"

#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelTrimEntity.h"
#include "Layers/QelLayer.h"
#include "tests/Layers/LayerTestObjects.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <vtkActorCollection.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkCellArray.h>

#include <algorithm>
#include <cmath>
#include <memory>


namespace {

// A segment as text, its ends in a fixed order, to a tenth of a millimetre.
QString SegmentKey(double x1, double y1, double x2, double y2)
{
    QString a = QStringLiteral("%1,%2").arg(std::lround(x1 * 1e4)).arg(std::lround(y1 * 1e4));
    QString b = QStringLiteral("%1,%2").arg(std::lround(x2 * 1e4)).arg(std::lround(y2 * 1e4));
    if (b < a)
        std::swap(a, b);
    return a + QLatin1Char('-') + b;
}

// The segments of a flat point list, with the closing one when closed.
QStringList OutlineSegments(const std::vector<float> &xyz, bool closed)
{
    QStringList out;
    const size_t n = xyz.size() / 3;
    for (size_t i = 0; i + 1 < n; ++i)
        out << SegmentKey(xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 3], xyz[3 * i + 4]);
    if (closed && n > 2)
        out << SegmentKey(xyz[3 * n - 3], xyz[3 * n - 2], xyz[0], xyz[1]);
    return out;
}

// A hand-made piece through the points (x, y pairs), one line per segment.
QelTrimEntity *Piece(const std::vector<std::array<double, 2>> &points)
{
    auto *entity = new QelTrimEntity;
    entity->polyData = vtkPolyData::New();
    vtkNew<vtkPoints> p;
    vtkNew<vtkCellArray> lines;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const vtkIdType a = p->InsertNextPoint(points[i][0], points[i][1], 0.0);
        const vtkIdType b = p->InsertNextPoint(points[i + 1][0], points[i + 1][1], 0.0);
        const vtkIdType cell[2] = {a, b};
        lines->InsertNextCell(2, cell);
    }
    entity->polyData->SetPoints(p);
    entity->polyData->SetLines(lines);
    return entity;
}

} // namespace

class TestViewTrim : public QObject
{
    Q_OBJECT

    std::unique_ptr<ViewPickingScene> s;

    QelActor *Rectangle(double x, double y, double z = 0.0)
    {
        QelObject *o = s->Insert(QEL_RECTANGLE, x, y, z);
        return o ? s->Show(o) : nullptr;
    }
    QelActor *ActorOf(QelObject *o) { return o ? s->Show(o) : nullptr; }
    // A rectangle at the origin with one half a width to its right and one
    // half a width to its left, the last at height z.
    void Row(QelActor *&middle, QelActor *&right, QelActor *&left, double z)
    {
        middle = Rectangle(0, 0);
        if (!middle)
            return;
        double b[6];
        middle->GetBounds(b);
        right = Rectangle((b[1] - b[0]) / 2, 0);
        left = Rectangle(-(b[1] - b[0]) / 2, 0, z);
    }

    // The piece actors in the renderer: white wireframes three pixels wide
    // that belong to no object.
    QList<vtkActor *> Pieces() const
    {
        QList<vtkActor *> out;
        vtkActorCollection *actors = s->view->GetCurrentRenderer()->GetActors();
        actors->InitTraversal();
        while (vtkActor *a = actors->GetNextActor()) {
            if (a->IsA("QelActor"))
                continue;
            if (a->GetProperty()->GetLineWidth() == 3.0f && a->GetProperty()->GetColor()[0] == 1.0)
                out << a;
        }
        return out;
    }
    static int PickableCount(const QList<vtkActor *> &actors)
    {
        int n = 0;
        for (vtkActor *a : actors)
            n += a->GetPickable() ? 1 : 0;
        return n;
    }
    static QStringList PieceSegments(const QList<vtkActor *> &actors)
    {
        QStringList out;
        for (vtkActor *a : actors) {
            vtkPolyData *data = vtkPolyData::SafeDownCast(a->GetMapper()->GetInputAsDataSet());
            vtkCellArray *lines = data->GetLines();
            lines->InitTraversal();
            vtkIdType n;
            const vtkIdType *ids;
            while (lines->GetNextCell(n, ids)) {
                const double *p = data->GetPoint(ids[0]);
                const double p0[2] = {p[0], p[1]};
                const double *q = data->GetPoint(ids[n - 1]);
                out << SegmentKey(p0[0], p0[1], q[0], q[1]);
            }
        }
        out.sort();
        return out;
    }
    // The drawings on the current layer, as segments.
    QStringList DrawingSegments(int *drawings = nullptr) const
    {
        QStringList out;
        int count = 0;
        for (QelObject *o : s->Objects()) {
            auto *drawing = dynamic_cast<QelFreeDraw *>(o);
            if (!drawing)
                continue;
            ++count;
            vtkPoints *points = drawing->GetVTKPoints();
            std::vector<float> xyz;
            for (vtkIdType i = 0; i < points->GetNumberOfPoints(); ++i) {
                const double *p = points->GetPoint(i);
                xyz.insert(xyz.end(), {float(p[0]), float(p[1]), float(p[2])});
            }
            out << OutlineSegments(xyz, drawing->IsClosedSurface());
        }
        out.sort();
        if (drawings)
            *drawings = count;
        return out;
    }
    int Count(QEL_OBJECT_TYPE kind) const
    {
        int n = 0;
        for (QelObject *o : s->Objects())
            n += o->GetPrimitiveType() == kind ? 1 : 0;
        return n;
    }
    void ClickPiece(vtkActor *piece)
    {
        double b[6];
        piece->GetBounds(b);
        int p[2];
        s->ToDisplay((b[0] + b[1]) / 2, (b[2] + b[3]) / 2, 0.0, p);
        s->Click(p[0], p[1]);
    }
    static bool Restored(QelActor *a) { return a->GetVisibility() && a->GetPickable(); }

private slots:
    void initTestCase() { qRegisterMetaType<QelTools>("QelTools"); }
    void init() { s.reset(new ViewPickingScene); }
    void cleanup() { s.reset(); }

    // Two overlapping rectangles: each cut edge gives two pieces, each whole
    // edge one; only cut pieces can be clicked; a click takes one away, C
    // turns the rest into drawings of exactly those segments with one undo
    // action, and undo brings the rectangles back.
    void pairOfRectangles()
    {
        QelActor *a = Rectangle(0, 0);
        QVERIFY(a);
        double b0[6];
        a->GetBounds(b0);
        const double w = b0[1] - b0[0], h = b0[3] - b0[2];
        QelActor *b = Rectangle(w / 2, h / 2);
        QVERIFY(b);
        const int undo = s->f.UndoCount();

        QCOMPARE(s->view->PrepareForTrim(a, b), 0);

        QVERIFY(s->f.shown.isEmpty());
        QList<vtkActor *> pieces = Pieces();
        QCOMPARE(pieces.size(), 12);
        QCOMPARE(s->view->GetTrimPieceCount(), 12);
        QCOMPARE(PickableCount(pieces), 8);
        QVERIFY(!a->GetVisibility() && !a->GetPickable() && !b->GetVisibility() && !b->GetPickable());

        // A whole edge cannot be clicked away, a cut piece can.
        s->view->SetCurrentTool(QEL_TOOLS_TRIM);
        vtkActor *whole = nullptr, *cut = nullptr;
        for (vtkActor *p : pieces)
            (p->GetPickable() ? cut : whole) = p;
        ClickPiece(whole);
        QCOMPARE(s->view->GetTrimPieceCount(), 12);
        ClickPiece(cut);
        QCOMPARE(s->view->GetTrimPieceCount(), 11);
        pieces = Pieces();
        QCOMPARE(pieces.size(), 11);
        const QStringList kept = PieceSegments(pieces);

        QSignalSpy enabled(s->view.get(), &QelModelSpaceView::EnableToolsAndMenus);
        QTest::keyClick(s->view.get(), Qt::Key_C);

        QCOMPARE(enabled.size(), 1);
        QCOMPARE(Pieces().size(), 0);
        QCOMPARE(Count(QEL_RECTANGLE), 0);
        int drawings = 0;
        QCOMPARE(DrawingSegments(&drawings), kept);
        // The cut-away piece opens one of the two closed outlines.
        QVERIFY(drawings >= 1);
        QCOMPARE(s->f.UndoCount(), undo + 1);

        QVERIFY(s->f.project->Undo());
        QCOMPARE(Count(QEL_RECTANGLE), 2);
        QCOMPARE(Count(QEL_FREE_DRAW), 0);
    }

    // Two crossed drawn lines with every piece clicked away: applying
    // deletes both and makes nothing, and undo brings them back.
    void everyPieceClickedAway()
    {
        QelObject *first = s->Drawing({{-3, -3}, {3, 3}}, false);
        QelActor *a = ActorOf(first);
        QelObject *second = s->Drawing({{-3, 3}, {3, -3}}, false);
        QelActor *b = ActorOf(second);
        QVERIFY(a && b);
        QCOMPARE(s->view->PrepareForTrim(a, b), 0);
        QCOMPARE(PickableCount(Pieces()), 4);
        s->view->SetCurrentTool(QEL_TOOLS_TRIM);
        for (vtkActor *piece : Pieces())
            ClickPiece(piece);
        QCOMPARE(s->view->GetTrimPieceCount(), 0);
        const int undo = s->f.UndoCount();

        QTest::keyClick(s->view.get(), Qt::Key_C);

        QCOMPARE(Count(QEL_FREE_DRAW), 0);
        QVERIFY(s->f.UndoCount() > undo);
        while (s->f.UndoCount() > undo)
            QVERIFY(s->f.project->Undo());
        QCOMPARE(Count(QEL_FREE_DRAW), 2);
    }

    // An ellipse and a free drawing are cut too; applying without a click
    // rebuilds both outlines from all their pieces.
    void ellipseAndDrawing()
    {
        QelObject *ellipse = s->Insert(QEL_ELLIPSE, 0, 0);
        QVERIFY(ellipse);
        QelActor *e = ActorOf(ellipse);
        double bounds[6];
        e->GetBounds(bounds);
        const double r = (bounds[1] - bounds[0]) / 2;
        // A drawn line straight through the ellipse's middle.
        QelObject *line = s->Drawing({{-2 * r, 0.1}, {2 * r, 0.1}}, false);
        QVERIFY(line);
        QelActor *l = ActorOf(line);

        QCOMPARE(s->view->PrepareForTrim(e, l), 0);
        QVERIFY(s->f.shown.isEmpty());
        QList<vtkActor *> pieces = Pieces();
        // The line in three pieces, the ellipse in two arcs, all at crossings.
        QCOMPARE(pieces.size(), 5);
        QCOMPARE(PickableCount(pieces), 5);
        const QStringList kept = PieceSegments(pieces);

        s->view->SetCurrentTool(QEL_TOOLS_TRIM);
        QTest::keyClick(s->view.get(), Qt::Key_Return);

        QCOMPARE(Count(QEL_ELLIPSE), 0);
        int drawings = 0;
        QCOMPARE(DrawingSegments(&drawings), kept);
        // The arcs join into one closed outline; the line's pieces into one.
        QCOMPARE(drawings, 2);
    }

    // Refusals of a pair: the message, no pieces, nothing hidden, the tools
    // back and the select tool chosen.
    void pairRefusals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("different layers") << "layer" << 42
                                          << "Trim operation can be performed only if objects are in same layer";
        QTest::newRow("raised to z = 1") << "raised" << 44 << "Trim cannot be performed on non planar objects";
        QTest::newRow("apart") << "apart" << 41 << "Trim can be performed only on two intersecting 2D objects";
        QTest::newRow("a cuboid") << "cuboid" << 40 << "Trim operation cannot be performed on 3D objects";
        QTest::newRow("a group") << "group" << 27 << "Modifier operation can't be performed on grouped objects";
    }
    void pairRefusals()
    {
        QFETCH(QString, kind);
        QFETCH(int, code);
        QFETCH(QString, message);
        QelActor *a = Rectangle(0, 0);
        QVERIFY(a);
        double b0[6];
        a->GetBounds(b0);
        const double w = b0[1] - b0[0];
        QelActor *b = nullptr;
        if (kind == QLatin1String("layer")) {
            QelLayer *other = NewNamedLayer(s->f.project->layerManager, "Other");
            s->f.project->layerManager->SetCurrentLayer(other);
            b = Rectangle(w / 2, 0);
        } else if (kind == QLatin1String("raised")) {
            b = Rectangle(w / 2, 0, 1.0);
        } else if (kind == QLatin1String("apart")) {
            b = Rectangle(3 * w, 0);
        } else if (kind == QLatin1String("cuboid")) {
            b = ActorOf(s->Insert(QEL_CUBOID, w / 2, 0));
        } else {
            QelActor *c = Rectangle(w / 2, 0);
            QelActor *d = Rectangle(w, 0);
            QVERIFY(c && d);
            s->f.project->setPickedIdList({c->GetOwner()->GetObjectGUID(), d->GetOwner()->GetObjectGUID()});
            QCOMPARE(s->f.project->GroupPickedObjects(), 0);
            for (QelObject *o : s->Objects())
                if (o->GetPrimitiveType() == QEL_GROUPED_OBJECT)
                    b = ActorOf(o);
        }
        QVERIFY(b);
        QSignalSpy enabled(s->view.get(), &QelModelSpaceView::EnableToolsAndMenus);
        QSignalSpy tool(s->view.get(), &QelModelSpaceView::selectTool);

        QCOMPARE(s->view->PrepareForTrim(a, b), code);

        QCOMPARE(s->Messages(), QStringList{message});
        QCOMPARE(s->f.shown.first().kind, QEL_MESSAGE_WARNING);
        QCOMPARE(s->view->GetTrimPieceCount(), 0);
        QCOMPARE(Pieces().size(), 0);
        QVERIFY(Restored(a) && Restored(b));
        QCOMPARE(enabled.size(), 1);
        QCOMPARE(tool.size(), 1);
        QCOMPARE(tool.first().first().value<QelTools>(), QEL_TOOLS_SELECT);
    }

    // A second pair while one is prepared is refused and changes nothing;
    // Escape then brings both back, visible and pickable, with nothing made.
    void secondPreparationAndEscape()
    {
        QelActor *a = nullptr, *b = nullptr, *c = nullptr;
        Row(a, b, c, 0.0);
        QVERIFY(a && b && c);
        const int undo = s->f.UndoCount();
        QCOMPARE(s->view->PrepareForTrim(a, b), 0);
        const int pieces = s->view->GetTrimPieceCount();
        QVERIFY(pieces > 0);
        QSignalSpy tool(s->view.get(), &QelModelSpaceView::selectTool);

        QCOMPARE(s->view->PrepareForTrim(a, c), 43);
        QCOMPARE(s->Messages(), QStringList{QStringLiteral("Please complete the previous trim operation")});
        QCOMPARE(s->view->GetTrimPieceCount(), pieces);
        QCOMPARE(tool.size(), 0);
        QVERIFY(!a->GetVisibility() && !b->GetVisibility() && Restored(c));

        s->view->SetCurrentTool(QEL_TOOLS_TRIM);
        QTest::keyClick(s->view.get(), Qt::Key_Escape);
        QCOMPARE(s->view->GetTrimPieceCount(), 0);
        QCOMPARE(Pieces().size(), 0);
        QVERIFY(Restored(a) && Restored(b) && Restored(c));
        QCOMPARE(Count(QEL_RECTANGLE), 3);
        QCOMPARE(Count(QEL_FREE_DRAW), 0);
        QCOMPARE(s->f.UndoCount(), undo);
        // Idle again: the same pair can be prepared.
        QCOMPARE(s->view->PrepareForTrim(a, b), 0);
    }

    // A single cutter: the rectangle it crosses and a small closed drawing
    // inside its box that it does not touch are hidden and drawn as pieces
    // (none of the untouched one's clickable); applying replaces both, the
    // cutter stays.
    void singleTrim()
    {
        QelActor *cutter = Rectangle(0, 0);
        double b0[6];
        cutter->GetBounds(b0);
        const double w = b0[1] - b0[0];
        const double h = b0[3] - b0[2], cx = (b0[0] + b0[1]) / 2, cy = (b0[2] + b0[3]) / 2;
        QelActor *crossed = Rectangle(w / 2, h / 2);
        const double d = std::min(w, h) / 8;
        QelActor *inside = ActorOf(
            s->Drawing({{cx - d, cy - d}, {cx + d, cy - d}, {cx + d, cy + d}, {cx - d, cy + d}}, true));
        QVERIFY(cutter && crossed && inside);
        QSignalSpy asked(s->view.get(), &QelModelSpaceView::singleTrim);
        connect(s->view.get(), &QelModelSpaceView::singleTrim, this, [&] { s->view->setSingleTrimActor(cutter); });

        QVERIFY(s->view->EnableTrimForSingleObj(cutter));
        QVERIFY(s->f.shown.isEmpty());
        QVERIFY(!crossed->GetVisibility());
        QVERIFY(!inside->GetVisibility());
        QVERIFY(cutter->GetVisibility() && !cutter->GetPickable());
        QCOMPARE(cutter->GetProperty()->GetLineWidth(), 5.0f);
        const QList<vtkActor *> pieces = Pieces();
        // The crossed rectangle's six pieces, the drawing's four whole edges.
        QCOMPARE(pieces.size(), 10);
        QCOMPARE(PickableCount(pieces), 4);
        const QStringList kept = PieceSegments(pieces);
        const int undo = s->f.UndoCount();

        s->view->SetCurrentTool(QEL_TOOLS_TRIM);
        QTest::keyClick(s->view.get(), Qt::Key_C);

        QVERIFY(asked.size() >= 1);
        QCOMPARE(Count(QEL_RECTANGLE), 1);
        int drawings = 0;
        QCOMPARE(DrawingSegments(&drawings), kept);
        QCOMPARE(drawings, 2);
        QCOMPARE(s->f.UndoCount(), undo + 1);
        QVERIFY(Restored(cutter));
        QCOMPARE(cutter->GetProperty()->GetLineWidth(), 1.0f);
        QVERIFY(s->f.project->Undo());
        QCOMPARE(Count(QEL_RECTANGLE), 2);
        QCOMPARE(Count(QEL_FREE_DRAW), 1);
    }

    // Escape during a single trim: the pieces and the cutter's black
    // outline go, the candidates are shown again, the cutter can be picked
    // and is drawn thin again (even with no main window to name it once the
    // trim tool let go of it); nothing is made or recorded.
    void singleTrimEscape()
    {
        QelActor *cutter = nullptr, *right = nullptr, *left = nullptr;
        Row(cutter, right, left, 0.0);
        QVERIFY(cutter && right && left);
        const int actorsBefore = s->view->GetCurrentRenderer()->GetActors()->GetNumberOfItems();
        const int undo = s->f.UndoCount();
        QVERIFY(s->view->EnableTrimForSingleObj(cutter));
        QVERIFY(!right->GetVisibility() && !left->GetVisibility());
        QVERIFY(s->view->GetTrimPieceCount() > 0);

        s->view->SetCurrentTool(QEL_TOOLS_TRIM);
        QTest::keyClick(s->view.get(), Qt::Key_Escape);

        QCOMPARE(s->view->GetTrimPieceCount(), 0);
        QCOMPARE(s->view->GetCurrentRenderer()->GetActors()->GetNumberOfItems(), actorsBefore);
        QVERIFY(Restored(cutter));
        QVERIFY(Restored(right));
        QVERIFY(Restored(left));
        QCOMPARE(cutter->GetProperty()->GetLineWidth(), 1.0f);
        QCOMPARE(Count(QEL_RECTANGLE), 3);
        QCOMPARE(Count(QEL_FREE_DRAW), 0);
        QCOMPARE(s->f.UndoCount(), undo);
        QVERIFY(s->f.shown.isEmpty());
    }

    // A single trim whose second candidate lies at z = 1: the error box, and
    // every candidate cut before it shown again with no piece left.
    void singleTrimRefusedPlanarity()
    {
        QelActor *cutter = nullptr, *flat = nullptr, *raised = nullptr;
        Row(cutter, flat, raised, 1.0);
        QVERIFY(cutter && flat && raised);
        QSignalSpy tool(s->view.get(), &QelModelSpaceView::selectTool);

        QVERIFY(!s->view->EnableTrimForSingleObj(cutter));

        QCOMPARE(s->Messages(), QStringList{QStringLiteral("Trim cannot be performed on non planar objects")});
        QCOMPARE(s->f.shown.first().kind, QEL_MESSAGE_ERROR);
        QCOMPARE(s->view->GetTrimPieceCount(), 0);
        QCOMPARE(Pieces().size(), 0);
        QVERIFY(Restored(cutter) && Restored(flat) && Restored(raised));
        QCOMPARE(tool.size(), 1);
        QCOMPARE(Count(QEL_RECTANGLE), 3);
        // Nothing of it reaches the next trim.
        QCOMPARE(s->view->PrepareForTrim(cutter, flat), 0);
    }

    // Single-trim refusals by the cutter or by what its box finds.
    void singleRefusals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("a 3D cutter") << "cuboid" << "Trim operation cannot be performed on 3D objects";
        QTest::newRow("a group as cutter") << "group" << "Modifier operation cannot be performed on grouped objects";
        QTest::newRow("alone") << "alone" << "Trim operation can't be performed on non intersecting objects";
        QTest::newRow("another layer") << "layer" << "Trim operation can be performed only if objects are in same layer";
    }
    void singleRefusals()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QelActor *cutter = kind == QLatin1String("cuboid") ? ActorOf(s->Insert(QEL_CUBOID, 0, 0)) : Rectangle(0, 0);
        QVERIFY(cutter);
        if (kind == QLatin1String("group")) {
            QelActor *other = Rectangle(0.5, 0.5);
            QVERIFY(other);
            s->f.project->setPickedIdList({cutter->GetOwner()->GetObjectGUID(), other->GetOwner()->GetObjectGUID()});
            QCOMPARE(s->f.project->GroupPickedObjects(), 0);
            cutter = nullptr;
            for (QelObject *o : s->Objects())
                if (o->GetPrimitiveType() == QEL_GROUPED_OBJECT)
                    cutter = ActorOf(o);
            QVERIFY(cutter);
        }
        if (kind == QLatin1String("layer")) {
            double b0[6];
            cutter->GetBounds(b0);
            s->f.project->layerManager->SetCurrentLayer(NewNamedLayer(s->f.project->layerManager, "Other"));
            QVERIFY(Rectangle((b0[1] - b0[0]) / 2, 0));
        }
        QSignalSpy tool(s->view.get(), &QelModelSpaceView::selectTool);
        QVERIFY(!s->view->EnableTrimForSingleObj(cutter));
        QCOMPARE(s->Messages(), QStringList{message});
        QCOMPARE(tool.size(), 1);
        QCOMPARE(Pieces().size(), 0);
    }

    // Pieces in the order A-B, C-D, B-C chain into [A, B], [C, D], [B, C]
    // and join into the one open outline A-B-C-D; a piece whose ends meet
    // is left out; a chain that comes back to its start is closed without
    // the repeated point.
    void chains()
    {
        std::vector<QelTrimEntity *> pieces{Piece({{0, 0}, {1, 0}}), Piece({{2, 1}, {3, 1}}),
                                            Piece({{0.5, 0.5}, {0.5 + 4e-6, 0.5 - 4e-6}}), Piece({{1, 0}, {2, 1}})};
        std::vector<std::vector<float>> outlines;
        std::vector<bool> closed;
        QelModelSpaceView::TrimOutlines(pieces, outlines, closed);
        QCOMPARE(int(outlines.size()), 1);
        QCOMPARE(closed, std::vector<bool>{false});
        const std::vector<float> abcd{0, 0, 0, 1, 0, 0, 2, 1, 0, 3, 1, 0};
        const std::vector<float> dcba{3, 1, 0, 2, 1, 0, 1, 0, 0, 0, 0, 0};
        QVERIFY(outlines[0] == abcd || outlines[0] == dcba);
        QelTrimEntity::DeleteEntities(pieces);

        pieces = {Piece({{0, 0}, {1, 0}}), Piece({{1, 1}, {1, 0}}), Piece({{1, 1}, {0, 0}})};
        QelModelSpaceView::TrimOutlines(pieces, outlines, closed);
        QCOMPARE(int(outlines.size()), 1);
        QCOMPARE(closed, std::vector<bool>{true});
        QCOMPARE(outlines[0], (std::vector<float>{0, 0, 0, 1, 0, 0, 1, 1, 0}));
        QelTrimEntity::DeleteEntities(pieces);
    }
};

KELD_VTK_WIDGET_TEST_MAIN(TestViewTrim)
#include "tst_view_trim.moc"
