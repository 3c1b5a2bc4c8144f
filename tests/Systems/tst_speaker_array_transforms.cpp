// World transforms of point-source, N-point-source, ground-stacked and
// gradient arrays: the fans' cabinets where they were drawn, placed with the
// system, the ground stack's base offset, links and closing rules, and the
// gradient array's turned cabinets. Expected transforms are products of plain
// 4x4 factors (MatrixChain.h); turn patterns are written out by hand.
#include "MatrixChain.h"
#include "SpeakerDataFixture.h"

#include "Project/QelProjectManager.h"
#include "SpeakerData/QelProductDefinition.h"
#include "Systems/QelSpeakerMathModel.h"
#include "Systems/QelSpeakerSystemMathModel.h"

#include <QTest>

#include <vtkNew.h>
#include <vtkTransform.h>

#include <memory>

namespace {

// Makes a cabinet whose points shift with i, so a mix-up of cabinets or of points changes the
// result. For i = 1, rotPoint1 is (-19, -0.5, -4), rotPoint2 (-151, 2.5, -2) and refPoint (5,
// -2.5, 413). The splay, model name and grid flag, which select the rules under test, come from
// the caller.
QelSpeakerMathModel *cabinetSpeakerArrayTransforms(int i, double splay, const QString &model = QString(), bool grid = false)
{
    auto *c = new QelSpeakerMathModel;
    c->modelName = model;
    c->isGridElement = grid;
    const double rp1[3] = {-20.0 + i, 0.5 - i, -3.0 - i};
    const double rp2[3] = {-150.0 - i, 1.5 + i, -4.0 + 2 * i};
    const double ref[3] = {6.0 - i, -2.5, 410.0 + 3 * i};
    const double fol[3] = {60.0 + i, -3.0, -80.0 + i};
    const double frt[3] = {3.0 + i, -240.0 - i, 1.5};
    const double flt[3] = {-2.0, 245.0 + 2 * i, 0.5 + i};
    const double rrt[3] = {-380.0 - i, -150.0 + i, -1.0};
    const double rlt[3] = {-385.0, 155.0 + i, -2.0 - i};
    c->SetRotPoint1(rp1);
    c->SetRotPoint2(rp2);
    c->SetRefPoint(ref);
    c->SetFol(fol);
    c->SetFrontRightTop(frt);
    c->SetFrontLeftTop(flt);
    c->SetRearRightTop(rrt);
    c->SetRearLeftTop(rlt);
    c->SetSplayAngle(splay);
    return c;
}

// The splays set the number of cabinets; where models or grids are shorter, the rest get an empty
// name and false. CalculateWorldTransform comes last because the expected system matrix contains
// both the position and the rotation.
std::unique_ptr<QelSpeakerSystemMathModel> makeSystemSpeakerArrayTransforms(const QVector<double> &splays, const QStringList &models = {},
                                                      const QVector<bool> &grids = {})
{
    auto s = std::make_unique<QelSpeakerSystemMathModel>();
    for (int i = 0; i < splays.size(); ++i)
        s->AddSpeaker(cabinetSpeakerArrayTransforms(i, splays[i], models.value(i), grids.value(i, false)));
    s->SetPosition(-0.75, 2.5, 1.25);
    s->SetRotation(-8.0, 12.0, -65.0);
    s->CalculateWorldTransform();
    return s;
}

// Expected counterpart of the position and rotation set above, so both places have to change
// together. Factors act from right to left: a point turns about x by -8, about y by 12 and about z
// by -65 degrees, and is moved last.
M4 systemMatrixSpeakerArrayTransforms()
{
    return Move(-0.75, 2.5, 1.25) * RotZ(-65.0) * RotY(12.0) * RotX(-8.0);
}

using Kind = void (QelSpeakerSystemMathModel::*)(vtkTransform *, CoordinateSystem, unsigned long) const;

// The kind is a pointer to a member function, so one loop can run the same checks on several array
// kinds. The transform starts as a fresh identity and so cannot show whether a call left its
// argument alone; tests for that pass a turned vtkTransform of their own.
M4 transformOfSpeakerArrayTransforms(const QelSpeakerSystemMathModel &s, Kind kind, CoordinateSystem cs, unsigned long j)
{
    vtkNew<vtkTransform> t;
    (s.*kind)(t, cs, j);
    return FromVtk(t);
}

// The data rows name points by letter: '2' is rotPoint2, 'r' is refPoint, and '1' or anything else
// is rotPoint1.
const double *pick(const QelSpeakerMathModel *c, char point)
{
    switch (point) {
    case '2': return c->rotPoint2;
    case 'r': return c->refPoint;
    default: return c->rotPoint1;
    }
}

} // namespace

// The tests build a system, ask for the transform of one element and compare it with a product of
// factors. A typical world chain reads from left to right: the system matrix, the scale from
// millimetres to metres, then for each lower element a tilt by minus its splay, the point left and
// the point reached, and at the end the tilt and closing point of the element itself.
class TestSpeakerArrayTransforms : public QObject
{
    Q_OBJECT

private:
    // Meshes of the four turn-row models: boxes with distinct centres.
    QVector<QVector<double>> centres;

    // Box r has its centre at (100 - 5r, 2r, 50 + 2r), so row 3 gives (85, 6, 56), and a turn
    // computed with another row's mesh comes out elsewhere. It must run before turnOf, which
    // indexes centres by row. A failed QVERIFY returns from this helper only, not from the test
    // that called it.
    void loadTurnMeshes()
    {
        centres.clear();
        for (int r = 0; r < 4; ++r) {
            const double min[3] = {-50.0 - 10 * r, -30.0 + r, 0.0};
            const double max[3] = {250.0, 30.0 + 3 * r, 100.0 + 4 * r};
            QVERIFY(LoadModel(roleModel("gradientTurnRow", r), min, max));
            centres.append({(min[0] + max[0]) / 2, (min[1] + max[1]) / 2, (min[2] + max[2]) / 2});
        }
    }

    // Expected turn for one row, read from the right: a point moves by p plus shiftMm along x,
    // turns about z, and moves back by p. Here p is half the mesh centre, with widthOffsetMm added
    // to x before halving. The z part cancels, because a turn about z leaves heights alone.
    M4 turnOf(int row) const
    {
        const QelProductRoleRow *r = def().RoleRow("gradientTurnRow", roleModel("gradientTurnRow", row));
        const double d = r->values.value("widthOffsetMm").toDouble();
        const double angle = r->values.value("turnDeg").toDouble();
        const double shift = r->values.value("shiftMm").toDouble();
        const QVector<double> &c = centres[row];
        const double p[3] = {(c[0] + d) * 0.5, c[1] * 0.5, c[2] * 0.5};
        return Move(p, -1.0) * RotZ(angle) * Move(p[0] + shift, p[1], p[2]);
    }

private slots:
    // Runs before each test function and each data row. Rear-facing turns appear in the ground
    // stack once a project exists, so a project left by one test would change the chains of the
    // next.
    void init()
    {
        QelProjectManager::DeleteInstance();
    }
    void cleanupTestCase()
    {
        QelProjectManager::DeleteInstance();
        QelSystemObjectManager::DeleteSystemObjectManagerInstance();
    }

    // The fans' world frame: each element's drawn placement under the system
    // transform, whatever the reference, the splays or the stored order (a
    // plate's second entry shifts the entries, not the elements); the front
    // point is list entry j's fol under element j's transform. An element
    // without a placement, or past the entries, leaves t and the point
    // untouched; a later placement of an element replaces the earlier one.
    void fannedWorldIsTheDrawnPlacement_data()
    {
        QTest::addColumn<bool>("nPointSource");
        QTest::addColumn<int>("k");
        QTest::newRow("point source, reference first") << false << 0;
        QTest::newRow("point source, reference inside") << false << 2;
        QTest::newRow("N-point source, reference first") << true << 0;
        QTest::newRow("N-point source, reference last") << true << 4;
    }
    void fannedWorldIsTheDrawnPlacement()
    {
        QFETCH(bool, nPointSource);
        QFETCH(int, k);
        auto s = makeSystemSpeakerArrayTransforms({4.0, -3.0, 2.5, -6.0, 1.5});
        s->SetPointSourceSpeakerIndex(k);
        // Elements 0 to 3 drawn, each turned and moved its own way; element 4
        // not drawn; element 1 drawn twice.
        QVector<M4> drawn;
        for (int j = 0; j < 4; ++j) {
            // The turns about z are -7, 4, 15 and 26 degrees. The scale to metres is part of the
            // placement, which is why the expected world frame below has no Scale of its own.
            drawn.append(RotZ(11.0 * j - 7.0) * Scale(0.001) * Move(3.0 - j, 40.0 * j, -2.5) * RotX(j));
            vtkNew<vtkTransform> t;
            t->Concatenate(&drawn[j].m[0][0]);
            if (j == 1) {
                vtkNew<vtkTransform> earlier;
                earlier->RotateY(30.0);
                // This earlier placement must leave no trace: if the two were combined, or the
                // first one kept, the check for j = 1 would fail.
                s->SetDrawnPlacement(1, earlier->GetMatrix());
            }
            s->SetDrawnPlacement(j, t->GetMatrix());
        }
        const Kind kind = nPointSource ? &QelSpeakerSystemMathModel::GetTransformForNPointSource
                                       : &QelSpeakerSystemMathModel::GetTransformForPointSource;
        for (int j = 0; j < 4; ++j) {
            COMPARE_M4(transformOfSpeakerArrayTransforms(*s, kind, CS_WORLD, j), systemMatrixSpeakerArrayTransforms() * drawn[j]);
            double out[3], image[3];
            if (nPointSource)
                s->GetSpeakerFOLForNPointSource(j, out, CS_WORLD);
            else
                s->GetSpeakerFOLForPointSource(j, out, CS_WORLD);
            Apply(systemMatrixSpeakerArrayTransforms() * drawn[j], s->GetSpeakerMathModel(j)->fol, image);
            COMPARE_POINT(out, image);
        }
        QVERIFY(s->HasDrawnPlacement(3));
        QVERIFY(!s->HasDrawnPlacement(4));
        // Index 4 exists but has no placement, and 5 is past the five elements. The transform
        // starts with a turn of 21 degrees, since a fresh identity could not tell "left alone"
        // from "reset".
        for (unsigned long j : {4ul, 5ul}) {
            vtkNew<vtkTransform> t;
            t->RotateX(21.0);
            const M4 before = FromVtk(t);
            ((*s).*kind)(t, CS_WORLD, j);
            COMPARE_M4(FromVtk(t), before);
            double out[3] = {1.0, 2.0, 3.0};
            if (nPointSource)
                s->GetSpeakerFOLForNPointSource(j, out, CS_WORLD);
            else
                s->GetSpeakerFOLForPointSource(j, out, CS_WORLD);
            QCOMPARE(out[1], 2.0);
        }
        // The system transform is read at each call: moving the system moves
        // the drawn cabinets with it.
        s->SetPosition(1.0, 2.0, 3.0);
        s->SetRotation(0.0, 0.0, 90.0);
        s->CalculateWorldTransform();
        COMPARE_M4(transformOfSpeakerArrayTransforms(*s, kind, CS_WORLD, 2), Move(1.0, 2.0, 3.0) * RotZ(90.0) * drawn[2]);
    }

    // Frames 0 to 2 of every kind but the gradient array are the flown chain;
    // an index past the end touches nothing; a frame above 3 is the identity.
    void framesBelowTheWorldAndBadInput()
    {
        auto s = makeSystemSpeakerArrayTransforms({-3.0, -12.0, 4.0, -6.0}, {roleModel("transitionFrame"), "", "", ""});
        s->SetPointSourceSpeakerIndex(2);
        // The gradient array is not in this list, as its lower frames follow a chain of their own,
        // but it joins below for the bad input.
        const QList<Kind> kinds = {&QelSpeakerSystemMathModel::GetTransformForPointSource,
                                   &QelSpeakerSystemMathModel::GetTransformForNPointSource,
                                   &QelSpeakerSystemMathModel::GetTransformForGroundStacked};
        for (Kind kind : kinds)
            for (CoordinateSystem cs : {CS_MODEL, CS_CABINET, CS_SYSTEM})
                for (int j = 0; j < 4; ++j) {
                    vtkNew<vtkTransform> flown;
                    s->GetTransform(flown, cs, j);
                    COMPARE_M4(transformOfSpeakerArrayTransforms(*s, kind, cs, j), FromVtk(flown));
                }
        using Fol = void (QelSpeakerSystemMathModel::*)(unsigned long, double *, CoordinateSystem) const;
        const QList<Fol> fols = {&QelSpeakerSystemMathModel::GetSpeakerFOLForPointSource,
                                 &QelSpeakerSystemMathModel::GetSpeakerFOLForNPointSource,
                                 &QelSpeakerSystemMathModel::GetSpeakerFOLForGroundStacked,
                                 &QelSpeakerSystemMathModel::GetSpeakerFOLForGradient};
        for (Kind kind : kinds + QList<Kind>{&QelSpeakerSystemMathModel::GetTransformForGradient}) {
            vtkNew<vtkTransform> t;
            t->RotateX(21.0);
            const M4 before = FromVtk(t);
            for (CoordinateSystem cs : {CS_MODEL, CS_CABINET, CS_SYSTEM, CS_WORLD}) {
                ((*s).*kind)(t, cs, 4);
                COMPARE_M4(FromVtk(t), before);
            }
            ((*s).*kind)(t, static_cast<CoordinateSystem>(4), 1);
            // The two kinds of bad input differ: a bad index leaves t as it was, while frame 4
            // with the valid index 1 overwrites the turn with the identity.
            COMPARE_M4(FromVtk(t), M4());
        }
        for (Fol fol : fols) {
            double out[3] = {1.0, 2.0, 3.0};
            ((*s).*fol)(4, out, CS_WORLD);
            QCOMPARE(out[0], 1.0);
            QCOMPARE(out[2], 3.0);
        }
        // An array whose cabinets were never drawn has no world frame, even
        // with a reference outside it.
        s->SetPointSourceSpeakerIndex(4);
        vtkNew<vtkTransform> t;
        t->RotateX(21.0);
        const M4 before = FromVtk(t);
        s->GetTransformForPointSource(t, CS_WORLD, 1);
        s->GetTransformForNPointSource(t, CS_WORLD, 1);
        COMPARE_M4(FromVtk(t), before);
        double out[3] = {1.0, 2.0, 3.0};
        s->GetSpeakerFOLForPointSource(1, out, CS_WORLD);
        QCOMPARE(out[1], 2.0);
    }

    // Both point choices have their limit at 6. A grid splay above 6 moves the grid's pivot from
    // rotPoint1 to rotPoint2, so 6 exactly keeps '1' and 7 gives '2'. On a grid other than the
    // base grid, the cabinet picks its point by its own splay in the same way; the sign counts, so
    // -8 gives '1'. On the base grid it stands on refPoint, at 6.5 as at 2.
    void groundStackOnAGrid_data()
    {
        QTest::addColumn<bool>("baseGrid");
        QTest::addColumn<double>("gridSplay");
        QTest::addColumn<double>("splay");
        QTest::addColumn<QChar>("gridPivot");
        QTest::addColumn<QChar>("standsOn");
        QTest::newRow("base grid") << true << 0.0 << 6.5 << QChar('1') << QChar('r');
        QTest::newRow("other grid, 6 exactly") << false << 0.0 << 6.0 << QChar('1') << QChar('1');
        QTest::newRow("other grid, 6.5") << false << 0.0 << 6.5 << QChar('1') << QChar('2');
        QTest::newRow("other grid, -8") << false << 0.0 << -8.0 << QChar('1') << QChar('1');
        QTest::newRow("tilted grid, 6 exactly") << false << 6.0 << 2.0 << QChar('1') << QChar('1');
        QTest::newRow("tilted grid, 7") << true << 7.0 << 2.0 << QChar('2') << QChar('r');
    }
    // Base offset A: the grid's LAP-FCB with z = -0.5 x its front height.
    void groundStackOnAGrid()
    {
        QFETCH(bool, baseGrid);
        QFETCH(double, gridSplay);
        QFETCH(double, splay);
        QFETCH(QChar, gridPivot);
        QFETCH(QChar, standsOn);
        QString grid = roleModel("stackBaseGrid");
        // Takes the first other model of the groundStack list with "Grid" in its name; the rows
        // with baseGrid false need one to exist.
        if (!baseGrid)
            for (const QString &m : def().List("groundStack"))
                if (m.contains("Grid") && m != grid) {
                    grid = m;
                    break;
                }
        QVERIFY(LoadModel(grid));
        // Fixed values replace those of the loaded model, so the expected offset does not hang on
        // product data. x and y come from lapFcb, while z is -0.5 x 120 = -60 instead of -40. The
        // model has to be loaded first, so that there is data to overwrite.
        LoudSpeakerData *data = PhysicalData(grid);
        data->lapFcb[0] = 5.0;
        data->lapFcb[1] = -3.0;
        data->lapFcb[2] = -40.0;
        data->frontHeight = 120.0;
        const double a[3] = {5.0, -3.0, -60.0};
        auto s = makeSystemSpeakerArrayTransforms({gridSplay, splay}, {grid, QString()}, {true, false});
        const QelSpeakerMathModel *g = s->GetSpeakerMathModel(0);
        const QelSpeakerMathModel *c = s->GetSpeakerMathModel(1);
        const M4 start = systemMatrixSpeakerArrayTransforms() * Scale(0.001);
        // For the grid itself the base offset lies inside its tilt, for the cabinet above it
        // outside. Only the rows with a grid splay of 6 or 7 can tell the two orders apart, since
        // at 0 the tilt is the identity.
        COMPARE_M4(transformOfSpeakerArrayTransforms(*s, &QelSpeakerSystemMathModel::GetTransformForGroundStacked, CS_WORLD, 0),
                   start * RotY(-gridSplay) * Move(a, -1.0) * Move(pick(g, gridPivot.toLatin1()), -1.0));
        COMPARE_M4(transformOfSpeakerArrayTransforms(*s, &QelSpeakerSystemMathModel::GetTransformForGroundStacked, CS_WORLD, 1),
                   start * Move(a, -1.0) * RotY(-gridSplay) * Move(pick(g, gridPivot.toLatin1()), -1.0) *
                       Move(g->refPoint) * RotY(-splay) * Move(pick(c, standsOn.toLatin1()), -1.0));
        double out[3], image[3];
        s->GetSpeakerFOLForGroundStacked(1, out, CS_WORLD);
        Apply(transformOfSpeakerArrayTransforms(*s, &QelSpeakerSystemMathModel::GetTransformForGroundStacked, CS_WORLD, 1), c->fol, image);
        COMPARE_POINT(out, image);
    }

    // Without physical data the base offset is zero; a first element that is
    // not a grid keeps the height of its front bottom point.
    void groundStackBaseOffset()
    {
        // A first element that is no grid gets no pivot move either, so with a zero offset only
        // the system matrix, the scale and a tilt of 0 remain.
        auto bare = makeSystemSpeakerArrayTransforms({0.0, 1.0}, {"No Such Model", QString()});
        COMPARE_M4(transformOfSpeakerArrayTransforms(*bare, &QelSpeakerSystemMathModel::GetTransformForGroundStacked, CS_WORLD, 0),
                   systemMatrixSpeakerArrayTransforms() * Scale(0.001) * RotY(0.0));

        const QString first = roleModel("stackBaseGrid");
        QVERIFY(LoadModel(first));
        LoudSpeakerData *data = PhysicalData(first);
        data->lapFcb[0] = 2.0;
        data->lapFcb[1] = 1.0;
        data->lapFcb[2] = -35.0;
        data->frontHeight = 500.0;
        // The grid flag decides, not the model name: the base grid's model is used here with the
        // flag off. All three numbers of lapFcb apply and the front height plays no part; by the
        // grid rule z would be -0.5 x 500 = -250 instead of -35.
        auto s = makeSystemSpeakerArrayTransforms({0.0, 1.0}, {first, QString()}, {false, false});
        COMPARE_M4(transformOfSpeakerArrayTransforms(*s, &QelSpeakerSystemMathModel::GetTransformForGroundStacked, CS_WORLD, 0),
                   systemMatrixSpeakerArrayTransforms() * Scale(0.001) * RotY(0.0) * Move(-2.0, -1.0, 35.0));
    }

    // Character i of leave and reach names two points of lower element i; character j - 1 of close
    // names the point on which element j ends. In the row "base pair above a plain cabinet", "r2"
    // and "2r" mean that the plain cabinet goes from refPoint to rotPoint2, as the upper splay 11
    // is above 10, and the next one goes from rotPoint2 to refPoint, as its own splay 11 is above
    // 6.
    void groundStackLinks_data()
    {
        QTest::addColumn<QStringList>("models");
        QTest::addColumn<QVector<double>>("splays");
        QTest::addColumn<QString>("leave");  // per link: point left (minus)
        QTest::addColumn<QString>("reach");  // per link: point reached (plus)
        QTest::addColumn<QString>("close");  // per element j >= 1: closing point
        const auto pair = def().RolePairs("stackPair").value(1);
        const auto group = def().RolePairs("stackPairGroup").value(0);
        const auto base = def().RolePairs("stackBasePair").value(0);
        const QString plain = roleModel("transitionFrame");
        using V = QVector<double>;
        // Not a pair: Move(-ref) * Move(+R) with R by the upper splay (10 keeps the first point).
        QTest::newRow("no pair, upper 10") << QStringList{plain, plain} << V{0.0, 10.0} << "r" << "1" << "r";
        QTest::newRow("no pair, upper 10.5") << QStringList{plain, plain} << V{0.0, 10.5} << "r" << "2" << "r";
        // A pair: Move(-P) * Move(+ref), P by the lower splay; the upper closes on P.
        QTest::newRow("listed pair, 6 and 6") << QStringList{pair.first, pair.second} << V{6.0, 6.0} << "1" << "r"
                                              << "1";
        QTest::newRow("listed pair, 6.5 and 8") << QStringList{pair.first, pair.second} << V{6.5, 8.0} << "2"
                                                << "r" << "2";
        QTest::newRow("group pair") << QStringList{group.first, group.second} << V{-1.0, 7.0} << "1" << "r" << "2";
        // Pairs are ordered, lower model first. Swapped, the same two models follow the rule for
        // no pair: the upper splay 12 is above 10, so rotPoint2 is reached, and the upper cabinet
        // closes on refPoint.
        QTest::newRow("upside down pair") << QStringList{pair.second, pair.first} << V{0.0, 12.0} << "r" << "2"
                                          << "r";
        // The base pair's lower model hangs on its first point when the upper follows.
        QTest::newRow("base pair above a plain cabinet")
            << QStringList{plain, base.first, base.second} << V{0.0, 11.0, 6.5} << "r2" << "2r" << "12";
        // With nothing above it, the lower model of the pair closes on refPoint like a plain
        // cabinet, not on rotPoint1 as in the row before.
        QTest::newRow("base pair's lower model last") << QStringList{plain, base.first} << V{0.0, 3.0} << "r"
                                                      << "1" << "r";
    }
    void groundStackLinks()
    {
        QFETCH(QStringList, models);
        QFETCH(QVector<double>, splays);
        QFETCH(QString, leave);
        QFETCH(QString, reach);
        QFETCH(QString, close);
        auto s = makeSystemSpeakerArrayTransforms(splays, models);
        for (int j = 1; j < splays.size(); ++j) {
            // The chain is rebuilt from element 0 for each j, so the lowest j that fails points to
            // the link that changed. The test loads no physical data for these models, and the
            // expected chain has no base offset.
            M4 expected = systemMatrixSpeakerArrayTransforms() * Scale(0.001);
            for (int i = 0; i < j; ++i) {
                const QelSpeakerMathModel *c = s->GetSpeakerMathModel(i);
                expected = expected * RotY(-c->splayAngle) * Move(pick(c, leave.at(i).toLatin1()), -1.0) *
                           Move(pick(c, reach.at(i).toLatin1()));
            }
            const QelSpeakerMathModel *c = s->GetSpeakerMathModel(j);
            expected = expected * RotY(-c->splayAngle) * Move(pick(c, close.at(j - 1).toLatin1()), -1.0);
            COMPARE_M4(transformOfSpeakerArrayTransforms(*s, &QelSpeakerSystemMathModel::GetTransformForGroundStacked, CS_WORLD, j),
                       expected);
        }
    }

    // Rear-facing turns as in the flown world frame, never before the base.
    void groundStackFacing()
    {
        const QString rear = roleModel("rearFacingVariant");
        const QString front = roleModel("transitionFrame");
        auto s = makeSystemSpeakerArrayTransforms({0.0, 2.0, 3.0, 4.0}, {rear, front, front, rear});
        auto expectedFor = [&](int j, bool turns) {
            M4 m = systemMatrixSpeakerArrayTransforms() * Scale(0.001);
            for (int i = 0; i <= j; ++i) {
                const QelSpeakerMathModel *c = s->GetSpeakerMathModel(i);
                // The facing changes at 1 (rear to front) and at 3 (front to rear). Each change
                // puts a half turn in front of that element's tilt, and everything above turns
                // with it. Element 2 faces like its lower neighbour and adds none.
                if (turns && (i == 1 || i == 3))
                    m = m * RotZ(180.0);
                if (i < j)
                    m = m * RotY(-c->splayAngle) * Move(c->refPoint, -1.0) *
                        Move(c->rotPoint1);
                else
                    m = m * RotY(-c->splayAngle) * (j == 0 ? M4() : Move(c->refPoint, -1.0));
            }
            return m;
        };
        for (int j = 0; j < 4; ++j)
            COMPARE_M4(transformOfSpeakerArrayTransforms(*s, &QelSpeakerSystemMathModel::GetTransformForGroundStacked, CS_WORLD, j),
                       expectedFor(j, false));
        // The same system gives unturned chains before this call and turned ones after it, so the
        // turns depend on a current project that is looked up when the transform is asked for, not
        // when the system is built.
        QCOMPARE(QelProjectManager::GetCurrentInstance()->CreateProject(QString()), 13);
        for (int j = 0; j < 4; ++j)
            COMPARE_M4(transformOfSpeakerArrayTransforms(*s, &QelSpeakerSystemMathModel::GetTransformForGroundStacked, CS_WORLD, j),
                       expectedFor(j, true));
    }

    // Row 1 with a mesh centred at (100, 0, 50): (0, 0, 0) goes to (300, 0, 0)
    // and (10, 20, 30) to (290, -20, 30).
    void gradientTurnExample()
    {
        const QString model = roleModel("gradientTurnRow", 0);
        const double min[3] = {-50.0, -30.0, 0.0}, max[3] = {250.0, 30.0, 100.0};
        QVERIFY(LoadModel(model, min, max));
        // Only the model name is set, so the test relies on new cabinets having zero points and
        // splay, and on a new system standing unturned at the origin. The chain for element 2 is
        // then just the scale and its turn.
        QelSpeakerSystemMathModel s;
        for (int i = 0; i < 3; ++i) {
            auto *c = new QelSpeakerMathModel;
            c->modelName = model;
            s.AddSpeaker(c);
        }
        const M4 m = transformOfSpeakerArrayTransforms(s, &QelSpeakerSystemMathModel::GetTransformForGradient, CS_WORLD, 2);
        const double p0[3] = {0.0, 0.0, 0.0}, p1[3] = {10.0, 20.0, 30.0};
        // These are metres, after the scale of 0.001. The turn is a half turn about z, so 10 more
        // in x gives 290 instead of 300, y = 20 becomes -20, and z stays 30.
        const double e0[3] = {0.300, 0.0, 0.0}, e1[3] = {0.290, -0.020, 0.030};
        double out[3];
        Apply(m, p0, out);
        COMPARE_POINT(out, e0);
        Apply(m, p1, out);
        COMPARE_POINT(out, e1);
        // The first two cabinets never turn.
        COMPARE_M4(transformOfSpeakerArrayTransforms(s, &QelSpeakerSystemMathModel::GetTransformForGradient, CS_WORLD, 1), Scale(0.001));
    }

    // Elements 0 and 1 never turn. In the rows whose length leaves 1 when divided by 3 (7, 10, 13
    // and 16), every third element from 4 on stays unturned as well: 4 for 7, 4 and 7 for 10. In
    // the rows 3, 5, 8 and 11 all elements from 2 on turn.
    void gradientTurnPattern_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<int>>("turned");
        QTest::newRow("2") << 2 << QList<int>{};
        QTest::newRow("3") << 3 << QList<int>{2};
        QTest::newRow("5") << 5 << QList<int>{2, 3, 4};
        QTest::newRow("7") << 7 << QList<int>{2, 3, 5, 6};
        QTest::newRow("8") << 8 << QList<int>{2, 3, 4, 5, 6, 7};
        QTest::newRow("10") << 10 << QList<int>{2, 3, 5, 6, 8, 9};
        QTest::newRow("11") << 11 << QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10};
        QTest::newRow("13") << 13 << QList<int>{2, 3, 5, 6, 8, 9, 11, 12};
        QTest::newRow("16") << 16 << QList<int>{2, 3, 5, 6, 8, 9, 11, 12, 14, 15};
    }
    void gradientTurnPattern()
    {
        QFETCH(int, n);
        QFETCH(QList<int>, turned);
        // Must come before the first transform is asked for, because a cabinet without a mesh is
        // not turned.
        loadTurnMeshes();
        QVector<double> splays;
        QStringList models;
        for (int i = 0; i < n; ++i) {
            // The splays fall on both sides of the limit of -10: elements 1, 4, 7 and so on have
            // -12 and hang on rotPoint2, element 12 has exactly -10 and still hangs on rotPoint1,
            // and element 14 reaches -12 by 2 - i.
            splays.append(i % 3 == 1 ? -12.0 : 2.0 - i);
            models.append(roleModel("gradientTurnRow", i % 4));
        }
        auto s = makeSystemSpeakerArrayTransforms(splays, models);
        for (int j = 0; j < n; ++j) {
            M4 world = systemMatrixSpeakerArrayTransforms() * Scale(0.001);
            // Two chains grow side by side. The one for the system frame leaves out the system
            // matrix and also the turns, which belong to the world frame only.
            M4 system = Scale(0.001);
            for (int i = 0; i <= j; ++i) {
                const QelSpeakerMathModel *c = s->GetSpeakerMathModel(i);
                if (turned.contains(i))
                    world = world * turnOf(i % 4);
                const M4 hang = RotY(-c->splayAngle) * Move(c->splayAngle < -10.0 ? c->rotPoint2 : c->rotPoint1, -1.0);
                // An element below j leads on from its hanging point to its refPoint; element j
                // itself ends at its hanging point.
                const M4 step = i < j ? hang * Move(c->refPoint) : hang;
                world = world * step;
                system = system * step;
            }
            COMPARE_M4(transformOfSpeakerArrayTransforms(*s, &QelSpeakerSystemMathModel::GetTransformForGradient, CS_WORLD, j), world);
            COMPARE_M4(transformOfSpeakerArrayTransforms(*s, &QelSpeakerSystemMathModel::GetTransformForGradient, CS_SYSTEM, j), system);
            double out[3], image[3];
            s->GetSpeakerFOLForGradient(j, out, CS_WORLD);
            Apply(world, s->GetSpeakerMathModel(j)->fol, image);
            COMPARE_POINT(out, image);
        }
    }

    // Frames 0 to 2 know no transition frame, joint from data or facing turn.
    void gradientLowerFrames()
    {
        QVERIFY(LoadModel(roleModel("dataJointedModel")));
        // With a project in place, rear-facing turns would show in a ground stack; the gradient
        // chain must stay free of them, even in the world frame checked last. Of the splays, -10
        // keeps rotPoint1 and -10.5 takes rotPoint2.
        QCOMPARE(QelProjectManager::GetCurrentInstance()->CreateProject(QString()), 13);
        auto s = makeSystemSpeakerArrayTransforms({0.0, -7.0, -10.0, -10.5},
                            {roleModel("transitionFrame"), roleModel("dataJointedModel"), roleModel("rearFacingVariant"),
                             QString()});
        const Kind gradient = &QelSpeakerSystemMathModel::GetTransformForGradient;
        for (int j = 0; j < 4; ++j) {
            const QelSpeakerMathModel *c = s->GetSpeakerMathModel(j);
            const M4 hang = RotY(-c->splayAngle) * Move(c->splayAngle < -10.0 ? c->rotPoint2 : c->rotPoint1, -1.0);
            COMPARE_M4(transformOfSpeakerArrayTransforms(*s, gradient, CS_MODEL, j), M4());
            // The cabinet frame is the hang alone, still in millimetres; the scale comes in with
            // the system frame.
            COMPARE_M4(transformOfSpeakerArrayTransforms(*s, gradient, CS_CABINET, j), hang);
            M4 system = Scale(0.001);
            for (int i = 0; i < j; ++i) {
                const QelSpeakerMathModel *a = s->GetSpeakerMathModel(i);
                system = system * RotY(-a->splayAngle) *
                         Move(a->splayAngle < -10.0 ? a->rotPoint2 : a->rotPoint1, -1.0) * Move(a->refPoint);
            }
            COMPARE_M4(transformOfSpeakerArrayTransforms(*s, gradient, CS_SYSTEM, j), system * hang);
            COMPARE_M4(transformOfSpeakerArrayTransforms(*s, gradient, CS_WORLD, j), systemMatrixSpeakerArrayTransforms() * system * hang);
        }
    }

    // A model without a turn row, or with one but no mesh, is not turned.
    void gradientWithoutRowOrMesh()
    {
        auto s = makeSystemSpeakerArrayTransforms({0.0, 0.0, 0.0}, {"", "", roleModel("transitionFrame")});
        const M4 plain = transformOfSpeakerArrayTransforms(*s, &QelSpeakerSystemMathModel::GetTransformForGradient, CS_SYSTEM, 2);
        COMPARE_M4(transformOfSpeakerArrayTransforms(*s, &QelSpeakerSystemMathModel::GetTransformForGradient, CS_WORLD, 2),
                   systemMatrixSpeakerArrayTransforms() * plain);
        // Drops the meshes that earlier tests loaded for the turn rows; with its mesh still there,
        // the model of row 1 would be turned. The system frame, which never holds a turn, again
        // serves as the unturned reference.
        QelSystemObjectManager::DeleteSystemObjectManagerInstance();
        auto t = makeSystemSpeakerArrayTransforms({0.0, 0.0, 0.0}, {"", "", roleModel("gradientTurnRow", 1)});
        const M4 plainT = transformOfSpeakerArrayTransforms(*t, &QelSpeakerSystemMathModel::GetTransformForGradient, CS_SYSTEM, 2);
        COMPARE_M4(transformOfSpeakerArrayTransforms(*t, &QelSpeakerSystemMathModel::GetTransformForGradient, CS_WORLD, 2),
                   systemMatrixSpeakerArrayTransforms() * plainT);
    }
};

QTEST_GUILESS_MAIN(TestSpeakerArrayTransforms)
#include "tst_speaker_array_transforms.moc"
