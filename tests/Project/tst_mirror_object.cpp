// The Mirror command: a copy across the plane through the origin on the
// source's layer, its position mirrored on the axis and, with flip, its
// rotations (half-octagons and trapezoids by the project copy's table, the
// other venue kinds by the reflected geometry's), face states carried over,
// trapezoid reference points taken to their mirrored pair, point-source and
// N-point-source cabinets reversed; one paste to undo; a copy outside the
// venue limits refused with its message. The source never changes.
#include "tests/Project/OpenLayerFixture.h"
#include "tests/Project/SystemBuilds.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "SpeakerData/QelProductDefinition.h"
#include "Systems/QelPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Undo/QelAction.h"

#include <QMap>
#include <QTest>

#include <vtkNew.h>
#include <vtkRenderWindowInteractor.h>

#include <algorithm>
#include <memory>

namespace {

struct Pose {
    float x, y, z, rx, ry, rz;
};

Pose PoseOf(const QelObject *o)
{
    const QelPrimitiveProperties *p = const_cast<QelObject *>(o)->GetPrimitiveProperties();
    return {p->getX(), p->getY(), p->getZ(), p->getRotX(), p->getRotY(), p->getRotZ()};
}

// Positions within 5 mm: a copy rebuilt from reflected geometry takes the
// centre of the reflected mesh, which for a faceted round body lies a little
// off the pivot; angles within a thousandth of a degree.
bool NearMirrorObject(float a, float b, float tolerance = 1e-3f)
{
    return qAbs(a - b) < tolerance;
}

QString TextMirrorObject(const Pose &p)
{
    return QStringLiteral("(%1 %2 %3 | %4 %5 %6)").arg(p.x).arg(p.y).arg(p.z).arg(p.rx).arg(p.ry).arg(p.rz);
}

bool Same(const Pose &a, const Pose &b)
{
    return NearMirrorObject(a.x, b.x, 5e-3f) && NearMirrorObject(a.y, b.y, 5e-3f) && NearMirrorObject(a.z, b.z, 5e-3f) && NearMirrorObject(a.rx, b.rx) && NearMirrorObject(a.ry, b.ry)
           && NearMirrorObject(a.rz, b.rz);
}

// The mirror image the command must give, worked out from the source pose.
Pose Expected(const Pose &s, int kind, int axis, bool flip)
{
    Pose e = s;
    const bool projectCopy = kind == QEL_HALF_OCTAGON || kind == QEL_TRAPEZOID;
    if (axis == 0)
        e.x = -s.x;
    else if (axis == 1)
        e.y = -s.y;
    else
        e.z = -s.z;
    if (!flip)
        return e;
    // The two tables differ on x only: the project copy negates the turn
    // about x there, the reflected geometry the turn about y.
    if (axis == 0) {
        if (projectCopy)
            e.rx = -s.rx;
        else
            e.ry = -s.ry;
        e.rz = 180.0f - s.rz;
    } else if (axis == 1) {
        e.rx = -s.rx;
        e.rz = -s.rz;
    } else {
        e.rx = 180.0f - s.rx;
        e.ry = -s.ry;
    }
    return e;
}

QStringList Splays(const QelSystemLoudSpeakerArray *record)
{
    QStringList out;
    for (const QelSystemLoudSpeakerElement *e : record->getLsSystemelement())
        out << e->getSplayAngle();
    return out;
}

// The one record of the map not filed under a name of before; null when
// there is none or more than one.
const QelSystemLoudSpeakerArray *AddedRecord(const QMap<QString, QelSystemLoudSpeakerArray *> &records,
                                             const QStringList &before)
{
    QStringList added = records.keys();
    for (const QString &name : before)
        added.removeAll(name);
    return added.size() == 1 ? records.value(added.first()) : nullptr;
}

QStringList Processors(const QelSystemLoudSpeakerArray *record)
{
    QStringList out;
    for (const QelSystemLoudSpeakerElement *e : record->getLsSystemelement())
        out << e->getProcessorName();
    return out;
}

} // namespace

class TestMirrorObject : public QObject
{
    Q_OBJECT

    std::unique_ptr<OpenLayerFixture> f;
    SystemModels models;

    // A system of the kind on "Open" whose cabinets carry the processor
    // names P0, P1, ... in order, so that their order can be read back;
    // null when the builder refuses it.
    QelSystemObject *LabelledSystem(SystemKind kind, QelSystemLoudSpeakerArray *&record)
    {
        record = nullptr;
        QelSystemObject *system = InsertSystem(f->project, models, kind, QStringLiteral("S"), "Open", &record);
        if (!system || !record)
            return nullptr;
        const QList<QelSystemLoudSpeakerElement *> cabinets = record->getLsSystemelement();
        for (int i = 0; i < cabinets.size(); ++i)
            cabinets[i]->setProcessorName(QStringLiteral("P%1").arg(i));
        return system;
    }

    void Turn(QelObject *o, float rx, float ry, float rz)
    {
        QelPrimitiveProperties *p = o->GetPrimitiveProperties();
        p->setRotX(rx);
        p->setRotY(ry);
        p->setRotZ(rz);
        QVERIFY(o->ApplyPrimitiveProperties(true, false));
    }

private slots:
    void initTestCase() { QVERIFY(models.Load()); }
    void cleanupTestCase() { ReleaseChainRegistry(); }
    void init() { f.reset(new OpenLayerFixture); }
    void cleanup() { f.reset(); }

    // Each venue kind on each axis, with and without flip; undo takes the
    // copy away and leaves the source as it was.
    void venueKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("axis");
        QTest::addColumn<bool>("flip");
        for (auto k : {QEL_CUBOID, QEL_CYLINDER, QEL_RECTANGLE, QEL_HALF_OCTAGON, QEL_TRAPEZOID, QEL_ELLIPSE})
            for (int axis : {0, 1, 2})
                for (bool flip : {true, false})
                    QTest::newRow(qPrintable(QStringLiteral("kind %1 axis %2%3")
                                                 .arg(int(k))
                                                 .arg(axis)
                                                 .arg(flip ? " flipped" : "")))
                        << int(k) << axis << flip;
    }
    void venueKinds()
    {
        QFETCH(int, kind);
        QFETCH(int, axis);
        QFETCH(bool, flip);
        QelObject *source = f->Add(QEL_OBJECT_TYPE(kind), 3.0, 4.0, 5.0);
        QVERIFY(source);
        Turn(source, 10.0f, 20.0f, 30.0f);
        const Pose before = PoseOf(source);
        const std::vector<QelObject *> objects = f->Open()->GetObjectList();
        const int undo = f->UndoCount();

        f->project->MirrorObject(source->GetObjectGUID(), QEL_Mirror_Axis(axis), flip);

        QVERIFY(f->shown.isEmpty());
        const QList<QelObject *> added = f->AddedToOpen(objects);
        QCOMPARE(added.size(), 1);
        QelObject *copy = added.first();
        QCOMPARE(int(copy->GetPrimitiveType()), kind);
        QCOMPARE(copy->GetLayer(), f->Open());
        QVERIFY(copy->GetName() != source->GetName());
        const Pose expected = Expected(before, kind, axis, flip);
        QVERIFY2(Same(PoseOf(copy), expected), qPrintable(TextMirrorObject(PoseOf(copy)) + " != " + TextMirrorObject(expected)));
        QVERIFY2(Same(PoseOf(source), before), qPrintable(TextMirrorObject(PoseOf(source))));
        QCOMPARE(f->UndoCount(), undo + 1);
        QCOMPARE(f->History()->UndoList().first()->GetKind(), QEL_MODEL_SPACE_OPERATOR_UNDO_PASTE);

        const QString copyId = copy->GetObjectGUID();
        QVERIFY(f->project->Undo());
        QVERIFY(!f->Open()->GetObjectWithId(copyId));
        QCOMPARE(f->Open()->GetObjectWithId(source->GetObjectGUID()), source);
        QVERIFY(Same(PoseOf(source), before));
    }

    // An object on the plane is mirrored onto itself; one on a locked layer
    // may be mirrored, the copy joining it there.
    void onThePlaneAndLocked()
    {
        NewNamedLayer(f->project->layerManager, "Locked");
        QelObject *source = f->Add(QEL_CUBOID, 0.0, 2.0, 1.0, "Locked");
        QVERIFY(source);
        QelLayer *locked = f->project->layerManager->GetLayerWithName("Locked");
        locked->SetLockLayer(true);
        const std::vector<QelObject *> objects = locked->GetObjectList();
        f->project->MirrorObject(source->GetObjectGUID(), QEL_MIRROR_X, false);
        const QList<QelObject *> added = AddedSince(locked, objects);
        QCOMPARE(added.size(), 1);
        QVERIFY(Same(PoseOf(added.first()), PoseOf(source)));
    }

    // A mirrored position outside the venue limits: the message, no copy,
    // nothing to undo. An unknown id: nothing at all.
    void refused()
    {
        QelObject *source = f->Add(QEL_CUBOID, 30.0, 0.0, 1.0);
        QVERIFY(source);
        double limits[6] = {-20, 500, -500, 500, -500, 500};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
        const QString state = f->State();
        const Pose before = PoseOf(source);
        f->project->MirrorObject(source->GetObjectGUID(), QEL_MIRROR_X, true);
        QCOMPARE(f->shown.size(), 1);
        QCOMPARE(f->shown.first().text,
                 QStringLiteral("Cannot perform Mirror Operation. Mirror Object is outside of Model View Axis Limits"));
        QCOMPARE(f->shown.first().kind, QEL_MESSAGE_WARNING);
        QCOMPARE(f->State(), state);
        QVERIFY(Same(PoseOf(source), before));

        f->shown.clear();
        f->project->MirrorObject(QStringLiteral("{no-such-object}"), QEL_MIRROR_Y, true);
        QVERIFY(f->shown.isEmpty());
        QCOMPARE(f->State(), state);
    }

    // The copy's faces take the source's states face by face.
    void faceStates()
    {
        QelObject *source = f->Add(QEL_CUBOID, 3.0, 0.0, 1.0);
        QVERIFY(source);
        const int last = source->GetNumberOfFaces() - 1;
        QVERIFY(last > 0);
        source->SetFaceAsListeningSurface(0, QEL_LISTENING_SURFACE, 0.25, true, false);
        source->SetAsThrough(last, QEL_THROUGH_SURFACE, true, false);
        source->SetReflectiveProperty(last, 3);
        const std::vector<QelObject *> objects = f->Open()->GetObjectList();
        f->project->MirrorObject(source->GetObjectGUID(), QEL_MIRROR_Y, true);
        const QList<QelObject *> added = f->AddedToOpen(objects);
        QCOMPARE(added.size(), 1);
        QelObject *copy = added.first();
        QCOMPARE(copy->GetNumberOfFaces(), source->GetNumberOfFaces());
        QCOMPARE(copy->GetFacePredictionState(0), int(QEL_LISTENING_SURFACE));
        QCOMPARE(copy->GetFaceThroughState(last), int(QEL_THROUGH_SURFACE));
        QCOMPARE(copy->GetReflectiveProperty(last), 3);
        QVERIFY(qAbs(copy->GetLSOffsetForFace(0) - 0.25) < 1e-9);
    }

    void splayTexts_data()
    {
        QTest::addColumn<QString>("splay");
        QTest::addColumn<QString>("mirrored");
        QTest::newRow("degrees") << QStringLiteral("5\u00B0") << QStringLiteral("-5\u00B0");
        QTest::newRow("negative") << QStringLiteral("-7.5\u00B0") << QStringLiteral("7.5\u00B0");
        QTest::newRow("zero stays unsigned") << QStringLiteral("0\u00B0") << QStringLiteral("0\u00B0");
        QTest::newRow("six digits") << QStringLiteral("1.23456789\u00B0") << QStringLiteral("-1.23457\u00B0");
        // Only a trailing degree sign goes: a bare number keeps its last digit.
        QTest::newRow("no sign") << QStringLiteral("12") << QStringLiteral("-12\u00B0");
    }
    void splayTexts()
    {
        QFETCH(QString, splay);
        QFETCH(QString, mirrored);
        QCOMPARE(QelProject::MirroredSplayText(splay), mirrored);
    }

    // A flipped point source hangs its cabinets in reverse order with the
    // splays negated, the reference cabinet counted from the other end and
    // flat; the half-way pick-up points move the reference text instead.
    // Without flip the order stays.
    void pointSourceReversal_data()
    {
        QTest::addColumn<int>("reference");
        QTest::addColumn<int>("anchorPoint");
        QTest::addColumn<bool>("flip");
        QTest::addColumn<int>("turned");
        QTest::addColumn<QStringList>("splays");
        QTest::addColumn<QString>("referenceText");
        const QString d = QStringLiteral("\u00B0");
        QTest::newRow("reference 0") << 0 << int(QEL_ANCHOR_FRONT_CENTER_TOP) << true << 2
                                     << QStringList{"-10" + d, "-5" + d, "0" + d} << QString();
        QTest::newRow("reference 1") << 1 << int(QEL_ANCHOR_FRONT_CENTER_TOP) << true << 1
                                     << QStringList{"-10" + d, "0" + d, "0" + d} << QString();
        QTest::newRow("half-way") << 1 << int(QEL_ANCHOR_MIDPOINT_FRONT_REFERENCE) << true << 1
                                  << QStringList{"-10" + d, "-5" + d, "0" + d} << QStringLiteral("1.5");
        QTest::newRow("not flipped") << 1 << int(QEL_ANCHOR_FRONT_CENTER_TOP) << false << 1
                                     << QStringList{"0" + d, "5" + d, "10" + d} << QString();
    }
    void pointSourceReversal()
    {
        QFETCH(int, reference);
        QFETCH(int, anchorPoint);
        QFETCH(bool, flip);
        QFETCH(int, turned);
        QFETCH(QStringList, splays);
        QFETCH(QString, referenceText);
        QelSystemLoudSpeakerArray *record = nullptr;
        QelSystemObject *source = LabelledSystem(SystemKind::PointSource, record);
        QVERIFY(source);
        const QString d = QStringLiteral("\u00B0");
        const QStringList original{"0" + d, "5" + d, "10" + d};
        const QList<QelSystemLoudSpeakerElement *> cabinets = record->getLsSystemelement();
        for (int i = 0; i < cabinets.size(); ++i)
            cabinets[i]->setSplayAngle(original[i]);
        record->getAnchor()->setSpeakerIndex(reference);
        record->getAnchor()->setAnchorPoint(QelAnchorPoints(anchorPoint));
        const QStringList names = f->project->pointSourceArrays.keys();

        f->project->MirrorObject(source->GetObjectGUID(), QEL_MIRROR_X, flip);

        const QelSystemLoudSpeakerArray *copy = AddedRecord(f->project->pointSourceArrays, names);
        QVERIFY(copy);
        QCOMPARE(copy->getAnchor()->getSpeakerIndex(), turned);
        QCOMPARE(Splays(copy), splays);
        QCOMPARE(Processors(copy), (flip ? QStringList{"P2", "P1", "P0"} : QStringList{"P0", "P1", "P2"}));
        if (!referenceText.isEmpty()) {
            auto *ps = dynamic_cast<const QelPointSourceLoudSpeakerArray *>(copy);
            QVERIFY(ps && ps->getPointSourceAnchor());
            QCOMPARE(ps->getPointSourceAnchor()->getReferenceLs(), referenceText);
        }
        // The source's record is as it was.
        QCOMPARE(Splays(record), original);
        QCOMPARE(record->getAnchor()->getSpeakerIndex(), reference);
    }

    // A flipped N-point source reverses its cabinets with their splays as
    // they are; the reference index is counted from the other end.
    void nPointSourceReversal()
    {
        QelSystemLoudSpeakerArray *record = nullptr;
        QelSystemObject *source = LabelledSystem(SystemKind::NPointSource, record);
        QVERIFY(source);
        const QStringList splays = Splays(record);
        const QStringList names = f->project->nPointSourceArrays.keys();
        f->project->MirrorObject(source->GetObjectGUID(), QEL_MIRROR_Y, true);
        const QelSystemLoudSpeakerArray *copy = AddedRecord(f->project->nPointSourceArrays, names);
        QVERIFY(copy);
        QCOMPARE(Processors(copy), (QStringList{"P2", "P1", "P0"}));
        QStringList reversed;
        for (int i = splays.size() - 1; i >= 0; --i)
            reversed << splays[i];
        QCOMPARE(Splays(copy), reversed);
        // Three cabinets, none of them a bottom piece, reference 0: 3 - 1 - 0 - 0.
        QCOMPARE(copy->getAnchor()->getSpeakerIndex(), 2);
    }

    // The catalogue's special N-point-source pieces: under the fixed first
    // model the order stays; a bottom piece that ends the system stays at
    // the bottom, unlinked, and is not counted in the reference.
    void nPointSourceSpecialModels_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QStringList>("processors");
        QTest::addColumn<int>("turned");
        QTest::newRow("fixed first model") << 0 << "nPointSourceMirrorFixed" << QStringList{"P0", "P1", "P2"} << 0;
        // Three cabinets, one bottom piece, reference 0: 3 - 1 - 1 - 0.
        QTest::newRow("bottom piece") << 2 << "nPointSourceMirrorBottom" << QStringList{"P1", "P0", ""} << 1;
    }
    void nPointSourceSpecialModels()
    {
        QFETCH(int, position);
        QFETCH(QString, role);
        QFETCH(QStringList, processors);
        QFETCH(int, turned);
        const QString special = QelProductDefinition::BuiltIn().ModelsWithRole(role).value(0);
        QVERIFY(!special.isEmpty());
        QVERIFY(LoadModel(special));
        QelSystemLoudSpeakerArray *record = nullptr;
        QelSystemObject *source = LabelledSystem(SystemKind::NPointSource, record);
        QVERIFY(source);
        record->getLsSystemelement()[position]->setModel(special);
        const QStringList names = f->project->nPointSourceArrays.keys();
        f->project->MirrorObject(source->GetObjectGUID(), QEL_MIRROR_X, true);
        const QelSystemLoudSpeakerArray *copy = AddedRecord(f->project->nPointSourceArrays, names);
        QVERIFY(copy);
        QCOMPARE(Processors(copy), processors);
        QCOMPARE(copy->getAnchor()->getSpeakerIndex(), turned);
        const QList<QelSystemLoudSpeakerElement *> copied = copy->getLsSystemelement();
        QCOMPARE(copied[position]->getModel(), special);
    }

    // The outline points of a trapezoid come in mirrored pairs (0 1, 2 3,
    // ...): the copy's gizmo shows the other point of the source's pair,
    // another kind's copy the source's own point, and no point stays none.
    // The source keeps its point, also when no view draws the copy.
    void referencePoints_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<qlonglong>("point");
        QTest::addColumn<qlonglong>("mirrored");
        QTest::newRow("trapezoid 2") << int(QEL_TRAPEZOID) << true << 2LL << 3LL;
        QTest::newRow("trapezoid 3") << int(QEL_TRAPEZOID) << true << 3LL << 2LL;
        QTest::newRow("trapezoid 0") << int(QEL_TRAPEZOID) << true << 0LL << 1LL;
        QTest::newRow("trapezoid 5") << int(QEL_TRAPEZOID) << true << 5LL << 4LL;
        QTest::newRow("trapezoid none") << int(QEL_TRAPEZOID) << true << -1LL << -1LL;
        QTest::newRow("trapezoid undrawn copy") << int(QEL_TRAPEZOID) << false << 2LL << -1LL;
        QTest::newRow("cuboid 2") << int(QEL_CUBOID) << true << 2LL << 2LL;
        QTest::newRow("half-octagon 3") << int(QEL_HALF_OCTAGON) << true << 3LL << 3LL;
        QTest::newRow("cuboid none") << int(QEL_CUBOID) << true << -1LL << -1LL;
    }
    void referencePoints()
    {
        QFETCH(int, kind);
        QFETCH(bool, drawn);
        QFETCH(qlonglong, point);
        QFETCH(qlonglong, mirrored);
        QelObject *source = f->Add(QEL_OBJECT_TYPE(kind), 3.0, 4.0, 5.0);
        QVERIFY(source);
        QelActor *actor = QelActor::SafeDownCast(source->GetActor());
        QVERIFY(actor);
        if (point >= 0)
            actor->SetRefPointId(point);
        else
            actor->ResetRefPointId();
        const std::vector<QelObject *> objects = f->Open()->GetObjectList();
        std::unique_ptr<ViewsDrawNewObjects> views;
        if (drawn)
            views.reset(new ViewsDrawNewObjects(f->project));

        f->project->MirrorObject(source->GetObjectGUID(), QEL_MIRROR_X, true);

        const QList<QelObject *> added = f->AddedToOpen(objects);
        QCOMPARE(added.size(), 1);
        QCOMPARE(actor->GetRefPointId(), point);
        QelActor *copyActor = QelActor::SafeDownCast(added.first()->GetActor());
        if (!drawn)
            return;
        QVERIFY(copyActor);
        QCOMPARE(copyActor->GetRefPointId(), mirrored);
    }

    // A drawing's copy is the mirror image of its outline with flip, the
    // outline moved so that its first vertex lands on that vertex's mirror
    // image without; open or closed as the source; its gizmo on its first
    // vertex. With its handle there its record places that vertex, the
    // mirrored first vertex; with no handle (no view with an interactor) the
    // record places the outline's centre, as every drawing's does.
    void freeDraw_data()
    {
        QTest::addColumn<int>("axis");
        QTest::addColumn<bool>("flip");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("handle");
        for (int axis : {0, 1, 2})
            for (bool flip : {true, false})
                QTest::newRow(qPrintable(QStringLiteral("axis %1%2").arg(axis).arg(flip ? " flipped" : "")))
                    << axis << flip << true << false;
        QTest::newRow("open, axis 0 flipped") << 0 << true << false << false;
        QTest::newRow("handle, axis 0 flipped") << 0 << true << true << true;
        QTest::newRow("handle, axis 1") << 1 << false << true << true;
    }
    void freeDraw()
    {
        QFETCH(int, axis);
        QFETCH(bool, flip);
        QFETCH(bool, closed);
        QFETCH(bool, handle);
        vtkNew<vtkRenderWindowInteractor> interactor;
        ViewsDrawNewObjects views(f->project, handle ? interactor.GetPointer() : nullptr);
        QVERIFY(f->project->AddPrimitive(0.0, 0.0, 0.0, QEL_FREE_DRAW, "Open", nullptr, true));
        QelFreeDraw *source = f->project->getCurFreeDrawObject();
        QVERIFY(source);
        f->project->AddPointToFreeDrawObject({3, 1, 2, 6, 1, 2, 6, 4, 2, 3, 5, 2}, closed, true);
        f->project->FinaliseFreeDrawObject();
        std::vector<float> outline;
        source->GetPoints(outline);
        QCOMPARE(int(outline.size()), 12);
        const Pose before = PoseOf(source);
        const std::vector<QelObject *> objects = f->Open()->GetObjectList();

        f->project->MirrorObject(source->GetObjectGUID(), QEL_Mirror_Axis(axis), flip);

        QVERIFY(f->shown.isEmpty());
        const QList<QelObject *> added = f->AddedToOpen(objects);
        QCOMPARE(added.size(), 1);
        auto *copy = dynamic_cast<QelFreeDraw *>(added.first());
        QVERIFY(copy);
        QCOMPARE(copy->IsClosedSurface(), closed);
        QVERIFY(copy->GetName() != source->GetName());
        const float first = outline[size_t(axis)];
        QList<QVector3D> expected;
        QVector3D low(1e9f, 1e9f, 1e9f), high(-1e9f, -1e9f, -1e9f);
        for (size_t i = 0; i < outline.size(); i += 3) {
            QVector3D p(outline[i], outline[i + 1], outline[i + 2]);
            p[axis] = flip ? -p[axis] : p[axis] - 2.0f * first;
            expected << p;
            for (int c = 0; c < 3; ++c) {
                low[c] = qMin(low[c], p[c]);
                high[c] = qMax(high[c], p[c]);
            }
        }
        std::vector<float> mirrored;
        copy->GetPoints(mirrored);
        QList<QVector3D> points;
        QString shown;
        for (size_t i = 0; i + 2 < mirrored.size(); i += 3) {
            points << QVector3D(mirrored[i], mirrored[i + 1], mirrored[i + 2]);
            shown += QStringLiteral("(%1 %2 %3)").arg(mirrored[i]).arg(mirrored[i + 1]).arg(mirrored[i + 2]);
        }
        QCOMPARE(points.size(), expected.size());
        for (int i = 0; i < points.size(); ++i)
            QVERIFY2((points[i] - expected[i]).length() < 1e-3f, qPrintable(shown));
        QCOMPARE(expected.first()[axis], -first);
        QelActor *copyActor = QelActor::SafeDownCast(copy->GetActor());
        QVERIFY(copyActor);
        QCOMPARE(bool(copyActor->GetAxisIndicator()), handle);
        QCOMPARE(copyActor->GetRefPointId(), 0LL);
        const QVector3D at = handle ? expected.first() : (low + high) / 2;
        const Pose placed = PoseOf(copy);
        QVERIFY2(NearMirrorObject(placed.x, at.x()) && NearMirrorObject(placed.y, at.y()) && NearMirrorObject(placed.z, at.z()),
                 qPrintable(TextMirrorObject(placed)));
        // The source is as it was.
        std::vector<float> kept;
        source->GetPoints(kept);
        QCOMPARE(kept, outline);
        QVERIFY(Same(PoseOf(source), before));
        const QString copyId = copy->GetObjectGUID();
        QVERIFY(f->project->Undo());
        QVERIFY(!f->Open()->GetObjectWithId(copyId));
        QCOMPARE(f->Open()->GetObjectWithId(source->GetObjectGUID()), source);
    }

    // A group is mirrored member by member into a new group on the layer.
    void group()
    {
        QelObject *a = f->Add(QEL_CUBOID, 3.0, 1.0, 1.0);
        QelObject *b = f->Add(QEL_CYLINDER, 6.0, 2.0, 1.0);
        QVERIFY(a && b);
        QelObjectAssembly *source = f->project->GetObjectsAssembly({a, b}, QEL_GROUPED_OBJECT);
        QVERIFY(source);
        const std::vector<QelObject *> objects = f->Open()->GetObjectList();
        f->project->MirrorObject(source->GetObjectGUID(), QEL_MIRROR_X, false);
        QelObjectAssembly *copy = nullptr;
        for (QelObject *o : f->AddedToOpen(objects))
            if (QelObjectAssembly *g = QelObjectAssembly::FromObject(o))
                copy = g;
        QVERIFY(copy);
        QCOMPARE(copy->GetIndependentObjects().size(), 2);
        QList<float> xs;
        for (QelObject *member : copy->GetIndependentObjects()) {
            QVERIFY(member->IsGrouped());
            QCOMPARE(member->GetLayer(), f->Open());
            xs << member->GetPrimitiveProperties()->getX();
        }
        std::sort(xs.begin(), xs.end());
        QVERIFY(NearMirrorObject(xs[0], -6.0f, 5e-3f) && NearMirrorObject(xs[1], -3.0f, 5e-3f));
        QCOMPARE(source->GetIndependentObjects().size(), 2);
        QVERIFY(NearMirrorObject(a->GetPrimitiveProperties()->getX(), 3.0f));
    }

    // A mirrored hung system stores the centre of gravity of its own record
    // in millimetres (the calculation gives metres).
    void storedCog()
    {
        QelSystemObject *source = InsertSystem(f->project, models, SystemKind::Flown, QStringLiteral("F"), "Open");
        QVERIFY(source);
        const QStringList systems = f->project->loudspeakerObjects.keys();
        f->project->MirrorObject(source->GetObjectGUID(), QEL_MIRROR_Y, true);
        QelSystemObject *copy = AddedSystem(f->project, systems);
        QVERIFY(copy);
        QVERIFY2(StoresOwnCog(f->project, copy), qPrintable(copy->GetName()));
    }

    // The roles the N-point-source reversal reads: one fixed first model,
    // two bottom pieces, all catalogue models.
    void nPointSourceRoles()
    {
        const QelProductDefinition &def = QelProductDefinition::BuiltIn();
        QCOMPARE(def.ModelsWithRole(QStringLiteral("nPointSourceMirrorFixed")).size(), 1);
        QCOMPARE(def.ModelsWithRole(QStringLiteral("nPointSourceMirrorBottom")).size(), 2);
        QCOMPARE(def.ModelsWithRole(QStringLiteral("nPointSourceMirrorFixed")),
                 def.ModelsWithRole(QStringLiteral("nPointSourceTopFrame")));
        QCOMPARE(def.ModelsWithRole(QStringLiteral("nPointSourceMirrorBottom")),
                 def.ModelsWithRole(QStringLiteral("halfSplayPlate")));
    }

    // A mirrored system is a new system of its own: a new record of its kind
    // placed at the mirrored position; its rotations typed as mirrored; a
    // column array's copy asks for its processor.
    void systemCopy_data() { SystemKindRows(); }
    void systemCopy()
    {
        QFETCH(SystemKind, kind);
        QelSystemObject *source = InsertSystem(f->project, models, kind, QStringLiteral("S"), "Open");
        QVERIFY(source);
        const Pose before = PoseOf(source);
        const QStringList systems = f->project->loudspeakerObjects.keys();
        ProcessorRequests processors;
        f->project->MirrorObject(source->GetObjectGUID(), QEL_MIRROR_X, true);
        QVERIFY2(f->shown.isEmpty(), qPrintable(f->shown.isEmpty() ? QString() : f->shown.first().text));
        QelSystemObject *copy = AddedSystem(f->project, systems);
        QVERIFY(copy);
        // Only a column array's copy asks for its processor: its first model, its own name.
        QCOMPARE(processors.asked, kind == SystemKind::Column ? QStringList{models.column + QLatin1Char('|') + copy->GetName()}
                                                              : QStringList());
        QVERIFY(copy != source);
        QCOMPARE(copy->GetLayer(), f->Open());
        const Pose expected = Expected(before, QEL_HALF_OCTAGON, 0, true);
        QVERIFY2(Same(PoseOf(copy), expected), qPrintable(TextMirrorObject(PoseOf(copy)) + " != " + TextMirrorObject(expected)));
        QVERIFY(Same(PoseOf(source), before));
        const QString name = copy->GetName();
        QVERIFY(f->project->Undo());
        QVERIFY(!f->project->loudspeakerObjects.contains(name));
        QVERIFY(f->project->loudspeakerObjects.contains(QStringLiteral("S")));
    }
};

QTEST_GUILESS_MAIN(TestMirrorObject)
#include "tst_mirror_object.moc"
