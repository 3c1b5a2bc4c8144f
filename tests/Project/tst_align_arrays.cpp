// Placement tools on the selection: alignment moves only the chosen
// coordinate of the picked objects on unlocked layers to the reference's, as
// one undo; the rectangular array lays copies out cell by cell from the
// source's base point (negative counts the other way), the polar array turns
// them about a vertical axis by the step (a full turn divides by the count in
// both directions); both stop at their limits, refuse copies outside the venue
// with one message and record one paste; the centre of the selection is the
// mean of the actors' centres.
#include "tests/Project/OpenLayerFixture.h"
#include "tests/Project/SystemBuilds.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Undo/QelAction.h"

#include <QMap>
#include <QTest>
#include <QtMath>

#include <vtkActor.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

QVector3D PositionOf(QelObject *o)
{
    const QelPrimitiveProperties *p = o->GetPrimitiveProperties();
    return QVector3D(p->getX(), p->getY(), p->getZ());
}

bool NearAlignArrays(const QVector3D &a, const QVector3D &b)
{
    return (a - b).length() < 1e-3f;
}

QString TextAlignArrays(const QList<QVector3D> &points)
{
    QStringList out;
    for (const QVector3D &p : points)
        out << QStringLiteral("(%1 %2 %3)").arg(p.x()).arg(p.y()).arg(p.z());
    return out.join(QLatin1Char(' '));
}

} // namespace

class TestAlignArrays : public QObject
{
    Q_OBJECT

    std::unique_ptr<OpenLayerFixture> f;
    SystemModels models;

    QList<QVector3D> Positions(const QList<QelObject *> &objects) const
    {
        QList<QVector3D> out;
        for (QelObject *o : objects)
            out << PositionOf(o);
        return out;
    }

    // The same points in any order (a layer keeps no insertion order).
    static bool SamePoints(QList<QVector3D> a, QList<QVector3D> b)
    {
        if (a.size() != b.size())
            return false;
        const auto before = [](const QVector3D &p, const QVector3D &q) {
            if (qAbs(p.x() - q.x()) > 1e-3f)
                return p.x() < q.x();
            if (qAbs(p.y() - q.y()) > 1e-3f)
                return p.y() < q.y();
            return p.z() < q.z() - 1e-3f;
        };
        std::sort(a.begin(), a.end(), before);
        std::sort(b.begin(), b.end(), before);
        for (int i = 0; i < a.size(); ++i)
            if (!NearAlignArrays(a[i], b[i]))
                return false;
        return true;
    }

    void Limits(double xmin, double xmax, double ymin, double ymax)
    {
        double limits[6] = {xmin, xmax, ymin, ymax, -500, 500};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
    }

private slots:
    void initTestCase() { QVERIFY(models.Load()); }
    void cleanupTestCase() { ReleaseChainRegistry(); }
    void init()
    {
        f.reset(new OpenLayerFixture({"Locked"}));
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
    }
    void cleanup() { f.reset(); }

    // ---- Alignment.

    void align_data()
    {
        QTest::addColumn<int>("axis");
        QTest::newRow("x") << 0;
        QTest::newRow("y") << 1;
        QTest::newRow("z") << 2;
        // The lowest value past z the type holds: any value but 1 and 2 acts as x.
        QTest::newRow("another value acts as x") << 3;
    }
    void align()
    {
        QFETCH(int, axis);
        QelObject *reference = f->Add(QEL_CUBOID, 1.0, 2.0, 3.0);
        QelObject *a = f->Add(QEL_CUBOID, 5.0, -4.0, 7.0);
        QelObject *b = f->Add(QEL_CYLINDER, -6.0, 8.0, 1.5);
        QelObject *fixed = f->Add(QEL_CUBOID, 9.0, 9.0, 9.0, "Locked");
        QVERIFY(reference && a && b && fixed);
        f->Layer("Locked")->SetLockLayer(true);
        const QVector3D ref = PositionOf(reference), pa = PositionOf(a), pb = PositionOf(b),
                        pf = PositionOf(fixed);
        f->Pick({a, fixed, b, reference});
        const int undo = f->UndoCount();

        f->project->AlignSelectedObjects(reference, QEL_Align_Axis(axis));

        const int c = axis == 1 ? 1 : axis == 2 ? 2 : 0;
        QVector3D ea = pa, eb = pb;
        ea[c] = ref[c];
        eb[c] = ref[c];
        QVERIFY2(NearAlignArrays(PositionOf(a), ea), qPrintable(TextAlignArrays({PositionOf(a), ea})));
        QVERIFY2(NearAlignArrays(PositionOf(b), eb), qPrintable(TextAlignArrays({PositionOf(b), eb})));
        QVERIFY(NearAlignArrays(PositionOf(reference), ref));
        QVERIFY(NearAlignArrays(PositionOf(fixed), pf));
        QCOMPARE(f->UndoCount(), undo + 1);
        QCOMPARE(f->History()->UndoList().first()->GetKind(), QEL_MODEL_SPACE_OPERATOR_OBJECT_TRANSFORM);

        // One undo puts every aligned object back.
        QVERIFY(f->project->Undo());
        QVERIFY(NearAlignArrays(PositionOf(f->Open()->GetObjectWithId(a->GetObjectGUID())), pa));
        QVERIFY(NearAlignArrays(PositionOf(f->Open()->GetObjectWithId(b->GetObjectGUID())), pb));
        QVERIFY(NearAlignArrays(PositionOf(f->Open()->GetObjectWithId(reference->GetObjectGUID())), ref));
    }

    // Fewer than two picked, or only the reference and locked objects: nothing.
    void alignNothing()
    {
        QelObject *reference = f->Add(QEL_CUBOID, 1.0, 2.0, 3.0);
        QelObject *locked = f->Add(QEL_CUBOID, 5.0, 5.0, 5.0, "Locked");
        QVERIFY(reference && locked);
        f->Layer("Locked")->SetLockLayer(true);
        const QString state = f->State();
        f->Pick({reference});
        f->project->AlignSelectedObjects(reference, QEL_ALIGN_X);
        QCOMPARE(f->State(), state);
        f->Pick({reference, locked});
        f->project->AlignSelectedObjects(reference, QEL_ALIGN_X);
        QCOMPARE(f->State(), state);
        QVERIFY(NearAlignArrays(PositionOf(locked), QVector3D(5, 5, 5)));
    }

    // ---- Rectangular array.

    // Copies at the base point (the actor's centre, metres being the unit)
    // plus the cell's steps, z outermost, then y, then x.
    void rectangular_data()
    {
        QTest::addColumn<int>("nx");
        QTest::addColumn<int>("ny");
        QTest::addColumn<int>("nz");
        QTest::addColumn<QList<QVector3D>>("offsets");
        QTest::newRow("3 x 1 x 1") << 3 << 1 << 1 << QList<QVector3D>{{2, 0, 0}, {4, 0, 0}};
        QTest::newRow("-3 x 1 x 1") << -3 << 1 << 1 << QList<QVector3D>{{-2, 0, 0}, {-4, 0, 0}};
        QTest::newRow("2 x -2 x 2") << 2 << -2 << 2
                                    << QList<QVector3D>{{2, 0, 0}, {0, -3, 0}, {2, -3, 0}, {0, 0, 1},
                                                        {2, 0, 1}, {0, -3, 1}, {2, -3, 1}};
        QTest::newRow("z count 0") << 3 << 1 << 0 << QList<QVector3D>{};
    }
    void rectangular()
    {
        QFETCH(int, nx);
        QFETCH(int, ny);
        QFETCH(int, nz);
        QFETCH(QList<QVector3D>, offsets);
        QelObject *source = f->Add(QEL_CUBOID, 0.0, 0.0, 1.0);
        QVERIFY(source && source->GetActor());
        const double *c = source->GetActor()->GetCenter();
        const QVector3D base{float(c[0]), float(c[1]), float(c[2])};
        f->Pick({source});
        const std::vector<QelObject *> before = f->Open()->GetObjectList();
        const int undo = f->UndoCount();
        bool done = false;

        f->project->PerformRectangularArrayOnSelectedObjects(nx, ny, nz, 2.0f, 3.0f, 1.0f, done, false);

        QVERIFY(done);
        QVERIFY(f->shown.isEmpty());
        QList<QVector3D> expected;
        for (const QVector3D &o : offsets)
            expected << base + o;
        const QList<QelObject *> copies = f->AddedToOpen(before);
        QVERIFY2(SamePoints(Positions(copies), expected), qPrintable(TextAlignArrays(Positions(copies)) + " != " + TextAlignArrays(expected)));
        QVERIFY(!f->project->suppressHiddenLayerQuestion);
        if (offsets.isEmpty()) {
            QCOMPARE(f->UndoCount(), undo);
            return;
        }
        QStringList names;
        for (QelObject *copy : copies) {
            QVERIFY(!copy->IsHidden());
            names << copy->GetName();
        }
        names.removeDuplicates();
        QCOMPARE(names.size(), copies.size());
        QCOMPARE(f->UndoCount(), undo + 1);
        QCOMPARE(f->History()->UndoList().first()->GetKind(), QEL_MODEL_SPACE_OPERATOR_UNDO_PASTE);
        QVERIFY(f->project->Undo());
        QCOMPARE(int(f->Open()->GetObjectList().size()), int(before.size()));
        QCOMPARE(f->Open()->GetObjectWithId(source->GetObjectGUID()), source);
    }

    // The limits: more than 100 geometries, more than 50 loudspeakers; the
    // done flag false and nothing made. Not exactly one object picked: the
    // flag is left alone.
    void rectangularLimits()
    {
        QelObject *source = f->Add(QEL_CUBOID, 0.0, 0.0, 1.0);
        QelObject *other = f->Add(QEL_CUBOID, 5.0, 0.0, 1.0);
        QVERIFY(source && other);
        f->Pick({source});
        const QString state = f->State();
        bool done = true;
        f->project->PerformRectangularArrayOnSelectedObjects(101, 1, 1, 1, 1, 1, done, false);
        QVERIFY(!done);
        QCOMPARE(f->shown.size(), 1);
        QCOMPARE(f->shown.first().text, QStringLiteral("Maximum of 100 Geometries can be created\n in an Array operation"));
        QCOMPARE(f->State(), state);

        f->shown.clear();
        f->project->PerformRectangularArrayOnSelectedObjects(-5, 5, -5, 1, 1, 1, done, false);
        QVERIFY(!done);
        QCOMPARE(f->shown.size(), 1);
        QCOMPARE(f->State(), state);

        f->shown.clear();
        f->Pick({source, other});
        bool untouched = true;
        f->project->PerformRectangularArrayOnSelectedObjects(2, 1, 1, 1, 1, 1, untouched, false);
        QVERIFY(untouched);
        untouched = false;
        f->project->PerformPolarArrayOnSelectedObjects(3, 90, 0, 0, 0, false, untouched, false);
        QVERIFY(!untouched);
        QVERIFY(f->shown.isEmpty());
        QCOMPARE(f->State(), state);
    }

    void loudspeakerLimits()
    {
        QelSystemObject *system = InsertSystem(f->project, models, SystemKind::Single, QStringLiteral("S"), "Open");
        QVERIFY(system);
        f->Pick({system});
        const QString state = f->State();
        bool done = true;
        f->project->PerformRectangularArrayOnSelectedObjects(51, 1, 1, 1, 1, 1, done, false);
        QVERIFY(!done);
        QCOMPARE(f->shown.size(), 1);
        QCOMPARE(f->shown.first().text, QStringLiteral("Maximum of 50 Loudspeakers allowed in Array operation"));
        QCOMPARE(f->State(), state);
        f->shown.clear();
        f->project->PerformPolarArrayOnSelectedObjects(51, 90, 0, 0, 0, false, done, false);
        QVERIFY(!done);
        QCOMPARE(f->shown.size(), 1);
        QCOMPARE(f->shown.first().text, QStringLiteral("Maximum of 50 Loudspeakers allowed in Array operation"));

        // A small grid of a loudspeaker: each copy a system of its own.
        f->shown.clear();
        const int systems = f->project->loudspeakerObjects.size();
        f->project->PerformRectangularArrayOnSelectedObjects(3, 1, 1, 4, 1, 1, done, false);
        QVERIFY(done);
        QVERIFY(f->shown.isEmpty());
        QCOMPARE(f->project->loudspeakerObjects.size(), systems + 2);
        QVERIFY(f->project->Undo());
        QCOMPARE(f->project->loudspeakerObjects.size(), systems);
    }

    // Copies the venue refuses: one message for the operation, the others kept.
    void rectangularOutsideLimits()
    {
        QelObject *source = f->Add(QEL_CUBOID, 0.0, 0.0, 1.0);
        QVERIFY(source && source->GetActor());
        double b[6];
        source->GetActor()->GetBounds(b);
        // Room for the copies 2 and 4 along x, not for those at 6 and 8.
        Limits(-500, (b[0] + b[1]) / 2 + 4 + (b[1] - b[0]) / 2 + 0.25, -500, 500);
        f->Pick({source});
        const std::vector<QelObject *> before = f->Open()->GetObjectList();
        bool done = false;
        f->project->PerformRectangularArrayOnSelectedObjects(5, 1, 1, 2, 1, 1, done, false);
        QVERIFY(done);
        QCOMPARE(f->shown.size(), 1);
        QCOMPARE(f->shown.first().text, QStringLiteral("Objects outside of the Model View Axis Limits will not be created"));
        QCOMPARE(f->shown.first().kind, QEL_MESSAGE_WARNING);
        const QList<QelObject *> copies = f->AddedToOpen(before);
        QCOMPARE(copies.size(), 2);
        QVERIFY(f->project->Undo());
        QCOMPARE(int(f->Open()->GetObjectList().size()), int(before.size()));
    }

    // The "Uncoupled Array" page places the source with its copies: one
    // undo takes the source away too. A hidden source layer asks nothing and
    // leaves the question switched on again afterwards.
    void uncoupledArray_data()
    {
        QTest::addColumn<bool>("polar");
        QTest::newRow("rectangular") << false;
        QTest::newRow("polar") << true;
    }
    void uncoupledArray()
    {
        QFETCH(bool, polar);
        QelObject *source = f->Add(QEL_CUBOID, 10.0, 0.0, 1.0);
        QVERIFY(source);
        f->Open()->SetLayerVisibility(false, false, false, std::string());
        f->Pick({source});
        const std::vector<QelObject *> before = f->Open()->GetObjectList();
        bool done = false;
        if (polar)
            f->project->PerformPolarArrayOnSelectedObjects(3, 90.0f, 0, 0, 0, true, done, true);
        else
            f->project->PerformRectangularArrayOnSelectedObjects(3, 1, 1, 2, 1, 1, done, true);
        QVERIFY(done);
        QVERIFY(f->shown.isEmpty());
        QVERIFY(!f->project->suppressHiddenLayerQuestion);
        QCOMPARE(f->AddedToOpen(before).size(), 2);
        QCOMPARE(f->History()->UndoList().first()->GetObjectOperands().size(), 3);
        // Undo waits for a hidden layer to be shown; it destroys the source.
        const QString sourceId = source->GetObjectGUID();
        f->Open()->SetLayerVisibility(true, false, false, std::string());
        QVERIFY(f->project->Undo());
        QCOMPARE(f->Open()->GetNumberOfObjects(), int(before.size()) - 1);
        QVERIFY(!f->Open()->GetObjectWithId(sourceId));
    }

    // A hung system's copies store the centre of gravity of their own
    // records, in millimetres (the calculation gives metres).
    void arrayCopyCog()
    {
        QelSystemObject *system = InsertSystem(f->project, models, SystemKind::Flown, QStringLiteral("F"), "Open");
        QVERIFY(system);
        f->Pick({system});
        const QStringList systems = f->project->loudspeakerObjects.keys();
        bool done = false;
        f->project->PerformRectangularArrayOnSelectedObjects(1, 2, 1, 1, 5, 1, done, false);
        QVERIFY(done);
        QelSystemObject *copy = AddedSystem(f->project, systems);
        QVERIFY(copy);
        QVERIFY2(StoresOwnCog(f->project, copy), qPrintable(copy->GetName()));
    }

    // A column array's copies ask for their processors, each by its first
    // model and its own name; another system's copies ask nothing.
    void arrayColumnProcessor_data()
    {
        QTest::addColumn<SystemKind>("kind");
        QTest::addColumn<bool>("polar");
        for (bool polar : {false, true}) {
            const char *how = polar ? " polar" : " rectangular";
            QTest::newRow(qPrintable(QStringLiteral("column") + how)) << SystemKind::Column << polar;
            QTest::newRow(qPrintable(QStringLiteral("single") + how)) << SystemKind::Single << polar;
        }
    }
    void arrayColumnProcessor()
    {
        QFETCH(SystemKind, kind);
        QFETCH(bool, polar);
        QelSystemObject *system = InsertSystem(f->project, models, kind, QStringLiteral("S"), "Open");
        QVERIFY(system);
        f->Pick({system});
        const QStringList systems = f->project->loudspeakerObjects.keys();
        ProcessorRequests processors;
        bool done = false;
        if (polar)
            f->project->PerformPolarArrayOnSelectedObjects(3, 90.0f, 0, 0, 0, true, done, false);
        else
            f->project->PerformRectangularArrayOnSelectedObjects(3, 1, 1, 4, 1, 1, done, false);
        QVERIFY(done);
        QVERIFY(f->shown.isEmpty());
        QStringList expected;
        for (const QString &name : f->project->loudspeakerObjects.keys())
            if (!systems.contains(name) && kind == SystemKind::Column)
                expected << models.column + QLatin1Char('|') + name;
        QCOMPARE(f->project->loudspeakerObjects.size(), systems.size() + 2);
        processors.asked.sort();
        expected.sort();
        QCOMPARE(processors.asked, expected);
    }

    // Copies whose listening surface the offset lifts out of the venue keep
    // the surface on the face itself (offset 0), with one message for the
    // whole array; a copy whose surface stays inside and the source keep the
    // offset. The views draw the copies, so the surfaces are judged where the
    // copies stand.
    void listeningSurfaceOffsetReset()
    {
        QelObject *source = f->Add(QEL_CUBOID, 0.0, 0.0, 1.0);
        QVERIFY(source && source->GetActor());
        const int face = 0;
        source->SetFaceAsListeningSurface(face, QEL_LISTENING_SURFACE, 3.0, true, false);
        source->SetOffsetForListeningSurface(face, 3.0);
        QelActor *surface = source->GetListeningSurface(face, false);
        QVERIFY(surface);
        double body[6], lifted[6];
        source->GetActor()->GetBounds(body);
        surface->GetBounds(lifted);
        // The offset lifts the surface 3 m: the copies 1 and 2 m higher keep
        // their bodies inside a venue up to 1.5 m above the lifted surface,
        // the surface only of the lower one.
        QVERIFY(qAbs(lifted[4] - body[4] - 3.0) < 1e-6);
        double limits[6] = {-500, 500, -500, 500, -500, lifted[5] + 1.5};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
        f->Pick({source});
        const std::vector<QelObject *> before = f->Open()->GetObjectList();
        bool done = false;
        ViewsDrawNewObjects views(f->project);

        f->project->PerformRectangularArrayOnSelectedObjects(1, 1, 4, 1, 1, 1, done, false);

        QVERIFY(done);
        QCOMPARE(f->shown.size(), 1);
        QCOMPARE(f->shown.first().text,
                 QStringLiteral("Listening surface/s has offset outside Model View Axis Limits. Reseting listening surface"));
        QCOMPARE(f->shown.first().kind, QEL_MESSAGE_WARNING);
        const QList<QelObject *> copies = f->AddedToOpen(before);
        QCOMPARE(copies.size(), 3);
        QMap<int, double> offsets;
        for (QelObject *copy : copies) {
            const int rise = qRound(copy->GetPrimitiveProperties()->getZ() - 1.0f);
            offsets.insert(rise, copy->GetLSOffsetForFace(face));
            QCOMPARE(copy->GetFacePredictionState(face), int(QEL_LISTENING_SURFACE));
            // Every copy's surface now lies inside, where the copy stands.
            QVERIFY(copy->isOffsetWithinBounds(face));
            double b[6], s[6];
            copy->GetActor()->GetBounds(b);
            copy->GetListeningSurface(face, false)->GetBounds(s);
            QVERIFY2(qAbs(s[4] - b[4] - offsets.value(rise)) < 1e-6, qPrintable(QStringLiteral("%1 %2").arg(s[4]).arg(b[4])));
        }
        QCOMPARE(offsets.keys(), (QList<int>{1, 2, 3}));
        QCOMPARE(offsets.values(), (QList<double>{3.0, 0.0, 0.0}));
        QCOMPARE(source->GetLSOffsetForFace(face), 3.0);
        QCOMPARE(f->History()->UndoList().first()->GetKind(), QEL_MODEL_SPACE_OPERATOR_UNDO_PASTE);
    }

    // Each copy's listening surface lies on the copy, lifted by its offset,
    // where the views show the copy, not where the source stands.
    void arrayCopySurfaces_data()
    {
        QTest::addColumn<bool>("polar");
        QTest::newRow("rectangular") << false;
        QTest::newRow("polar") << true;
    }
    void arrayCopySurfaces()
    {
        QFETCH(bool, polar);
        QelObject *source = f->Add(QEL_CUBOID, 10.0, 0.0, 1.0);
        QVERIFY(source);
        const int face = 0;
        const double offset = 0.5;
        source->SetFaceAsListeningSurface(face, QEL_LISTENING_SURFACE, offset, true, false);
        source->SetOffsetForListeningSurface(face, offset);
        f->Pick({source});
        const std::vector<QelObject *> before = f->Open()->GetObjectList();
        bool done = false;
        ViewsDrawNewObjects views(f->project);
        if (polar)
            f->project->PerformPolarArrayOnSelectedObjects(3, 90.0f, 0, 0, 0, false, done, false);
        else
            f->project->PerformRectangularArrayOnSelectedObjects(3, 1, 1, 4, 1, 1, done, false);
        QVERIFY(done);
        const QList<QelObject *> copies = f->AddedToOpen(before);
        QCOMPARE(copies.size(), 2);
        for (QelObject *copy : copies) {
            QVERIFY(copy->GetActor() && copy->GetListeningSurface(face, false));
            double body[6], surface[6];
            copy->GetActor()->GetBounds(body);
            copy->GetListeningSurface(face, false)->GetBounds(surface);
            const QString text = QStringLiteral("body %1..%2 %3..%4, surface %5..%6 %7..%8")
                                     .arg(body[0]).arg(body[1]).arg(body[2]).arg(body[3])
                                     .arg(surface[0]).arg(surface[1]).arg(surface[2]).arg(surface[3]);
            for (int c = 0; c < 2; ++c)
                QVERIFY2(surface[2 * c] >= body[2 * c] - 1e-6 && surface[2 * c + 1] <= body[2 * c + 1] + 1e-6,
                         qPrintable(text));
            QVERIFY(qAbs(surface[4] - body[4] - offset) < 1e-6);
        }
    }

    // ---- Polar array.

    void polarStep_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("step");
        QTest::newRow("90 over 4") << 4 << 90.0 << 30.0;
        QTest::newRow("-90 over 4") << 4 << -90.0 << -30.0;
        QTest::newRow("180 over 5") << 5 << 180.0 << 45.0;
        QTest::newRow("-180 over 5") << 5 << -180.0 << -45.0;
        QTest::newRow("full turn") << 4 << 360.0 << 90.0;
        QTest::newRow("full turn back") << 4 << -360.0 << -90.0;
        QTest::newRow("one item") << 1 << 90.0 << 0.0;
    }
    void polarStep()
    {
        QFETCH(int, count);
        QFETCH(double, angle);
        QFETCH(double, step);
        QCOMPARE(QelProject::PolarArrayStep(count, angle), step);
    }

    // Copies at each step about the centre, z kept; with rotateObjects each
    // copy turned by its own angle about z, else keeping the source's.
    void polar_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("angle");
        QTest::addColumn<bool>("rotate");
        QTest::addColumn<QList<double>>("angles");
        QTest::newRow("4 over 90") << 4 << 90.0 << false << QList<double>{30, 60, 90};
        QTest::newRow("4 over -90 turned") << 4 << -90.0 << true << QList<double>{-30, -60, -90};
        QTest::newRow("full turn") << 4 << 360.0 << true << QList<double>{90, 180, 270};
        QTest::newRow("full turn back") << 4 << -360.0 << false << QList<double>{-90, -180, -270};
        QTest::newRow("one item") << 1 << 90.0 << false << QList<double>{};
    }
    void polar()
    {
        QFETCH(int, count);
        QFETCH(double, angle);
        QFETCH(bool, rotate);
        QFETCH(QList<double>, angles);
        QelObject *source = f->Add(QEL_CUBOID, 11.0, 2.0, 1.5);
        QVERIFY(source);
        source->GetPrimitiveProperties()->setRotZ(10.0f);
        QVERIFY(source->ApplyPrimitiveProperties(true, false));
        f->Pick({source});
        const std::vector<QelObject *> before = f->Open()->GetObjectList();
        bool done = false;

        // About the vertical axis through (1, 2): the source lies 10 m from it.
        f->project->PerformPolarArrayOnSelectedObjects(count, float(angle), 1.0f, 2.0f, 0.0f, rotate, done, false);

        QVERIFY(done);
        QVERIFY(f->shown.isEmpty());
        QList<QVector3D> expected;
        for (double a : angles)
            expected << QVector3D(float(1 + 10 * qCos(qDegreesToRadians(a))), float(2 + 10 * qSin(qDegreesToRadians(a))),
                                  1.5f);
        const QList<QelObject *> copies = f->AddedToOpen(before);
        QVERIFY2(SamePoints(Positions(copies), expected), qPrintable(TextAlignArrays(Positions(copies)) + " != " + TextAlignArrays(expected)));
        {
            // Each copy's turn about z, in any order: the typed angle, within a whole turn.
            QList<double> turns, expectedTurns;
            for (QelObject *copy : copies)
                turns << std::fmod(copy->GetPrimitiveProperties()->getRotZ() + 720.0, 360.0);
            for (double a : angles)
                expectedTurns << std::fmod((rotate ? 10 + a : 10) + 720.0, 360.0);
            std::sort(turns.begin(), turns.end());
            std::sort(expectedTurns.begin(), expectedTurns.end());
            QCOMPARE(turns.size(), expectedTurns.size());
            for (int i = 0; i < turns.size(); ++i)
                QVERIFY2(qAbs(turns[i] - expectedTurns[i]) < 1e-3,
                         qPrintable(QStringLiteral("%1 != %2").arg(turns[i]).arg(expectedTurns[i])));
        }
        QCOMPARE(f->UndoCount() > 0 && f->History()->UndoList().first()->GetKind() == QEL_MODEL_SPACE_OPERATOR_UNDO_PASTE,
                 !angles.isEmpty());
    }

    // A copy the venue refuses leaves a gap: the next one is still one step on.
    void polarGap()
    {
        QelObject *source = f->Add(QEL_CUBOID, 10.0, 0.0, 1.0);
        QVERIFY(source && source->GetActor());
        double b[6];
        source->GetActor()->GetBounds(b);
        // Room up to the copies at 45 and 135 degrees (y 7.07), not for the
        // one at 90 (y 10).
        Limits(-500, 500, -500, 7.2 + (b[3] - b[2]) / 2);
        f->Pick({source});
        const std::vector<QelObject *> before = f->Open()->GetObjectList();
        bool done = false;
        f->project->PerformPolarArrayOnSelectedObjects(5, 180.0f, 0.0f, 0.0f, 0.0f, false, done, false);
        QVERIFY(done);
        QCOMPARE(f->shown.size(), 1);
        QCOMPARE(f->shown.first().text, QStringLiteral("Objects outside of the Model View Axis Limits will not be created"));
        QList<QVector3D> expected;
        for (double a : {45.0, 135.0, 180.0})
            expected << QVector3D(float(10 * qCos(qDegreesToRadians(a))), float(10 * qSin(qDegreesToRadians(a))), 1.0f);
        const QList<QelObject *> copies = f->AddedToOpen(before);
        QVERIFY2(SamePoints(Positions(copies), expected), qPrintable(TextAlignArrays(Positions(copies)) + " != " + TextAlignArrays(expected)));
    }

    void polarLimit()
    {
        QelObject *source = f->Add(QEL_CUBOID, 10.0, 0.0, 1.0);
        QVERIFY(source);
        f->Pick({source});
        const QString state = f->State();
        bool done = true;
        f->project->PerformPolarArrayOnSelectedObjects(101, 90.0f, 0, 0, 0, false, done, false);
        QVERIFY(!done);
        QCOMPARE(f->shown.size(), 1);
        QCOMPARE(f->shown.first().text, QStringLiteral("Maximum of 100 Geometries allowed in Array operation"));
        QCOMPARE(f->State(), state);
    }

    // ---- Centre of the selection.

    void centreOfSelection()
    {
        double centre[3] = {7, 7, 7};
        f->project->CalculateCenterOfSelectedObjects(centre);
        QCOMPARE(QVector3D(float(centre[0]), float(centre[1]), float(centre[2])), QVector3D(0, 0, 0));
        QelObject *a = f->Add(QEL_CUBOID, 2.0, 0.0, 1.0);
        QelObject *b = f->Add(QEL_CUBOID, -6.0, 4.0, 3.0);
        QVERIFY(a && b && a->GetActor() && b->GetActor());
        const double *ca = a->GetActor()->GetCenter();
        const QVector3D first{float(ca[0]), float(ca[1]), float(ca[2])};
        const double *cb = b->GetActor()->GetCenter();
        const QVector3D second{float(cb[0]), float(cb[1]), float(cb[2])};
        f->project->setPickedIdList({a->GetObjectGUID(), b->GetObjectGUID(), QStringLiteral("{gone}")});
        f->project->CalculateCenterOfSelectedObjects(centre);
        QVERIFY(NearAlignArrays(QVector3D(float(centre[0]), float(centre[1]), float(centre[2])), (first + second) / 2));
    }
};

QTEST_GUILESS_MAIN(TestAlignArrays)
#include "tst_align_arrays.moc"
