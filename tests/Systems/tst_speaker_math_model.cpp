// The cabinet geometry model of a loudspeaker system: cabinet records, the
// system transform, the flown chain in every frame (rotation-point thresholds,
// transition frames, the data-jointed joint, rear-facing turns with and
// without an active project), point getters, totals and the system's planes.
// Every expected transform is a product of plain 4x4 factors (MatrixChain.h).
#include "MatrixChain.h"
#include "SpeakerDataFixture.h"

#include "Project/QelProjectManager.h"
#include "SpeakerData/QelProductDefinition.h"
#include "Systems/QelSpeakerMathModel.h"
#include "Systems/QelSpeakerSystemMathModel.h"

#include <QTest>

#include <vtkNew.h>
#include <vtkPlane.h>
#include <vtkTransform.h>

#include <memory>

namespace {

// Asymmetric points that differ per cabinet, so that a swapped point, index
// or sign shows in the result.
QelSpeakerMathModel *cabinetSpeakerMathModel(int i, double splay, const QString &model = QString())
{
    // The bare pointer goes straight into AddSpeaker at each use here and is not deleted by the
    // tests. Its points are in cabinet units, which the system frame later scales by 0.001.
    auto *c = new QelSpeakerMathModel;
    c->modelName = model;
    // Cabinet 2, for example, gets (14.5, 1, -24) and (-312, 6.5, -29) as rotation points and (12,
    // 0.5, -411) as reference point. No two cabinets agree in any coordinate of these three
    // points.
    const double rp1[3] = {12.5 + i, 3.0 - i, -20.0 - 2 * i};
    const double rp2[3] = {-310.0 - i, 4.5 + i, -27.0 - i};
    const double ref[3] = {8.0 + 2 * i, -1.5 + i, -405.0 - 3 * i};
    const double fol[3] = {55.0, 1.25 + i, -190.0};
    const double rol[3] = {-360.0, 2.5, -215.0 - i};
    c->SetRotPoint1(rp1);
    c->SetRotPoint2(rp2);
    c->SetRefPoint(ref);
    c->SetFol(fol);
    c->SetRol(rol);
    c->SetSplayAngle(splay);
    return c;
}

// The position in splays is the position in the chain, counted from the top. The model list may be
// shorter: value(i) gives an empty string past its end, so the remaining cabinets carry no model
// name.
std::unique_ptr<QelSpeakerSystemMathModel> makeSystemSpeakerMathModel(const QVector<double> &splays, const QStringList &models = {})
{
    auto s = std::make_unique<QelSpeakerSystemMathModel>();
    for (int i = 0; i < splays.size(); ++i)
        s->AddSpeaker(cabinetSpeakerMathModel(i, splays[i], models.value(i)));
    return s;
}

// Starts from a fresh identity transform, so an index the system rejects would come back as the
// identity. invalidIndexAndFrame therefore passes its own prefilled transform instead of using
// this helper.
M4 transformOfSpeakerMathModel(const QelSpeakerSystemMathModel &s, CoordinateSystem cs, unsigned long index)
{
    vtkNew<vtkTransform> t;
    s.GetTransform(t, cs, index);
    return FromVtk(t);
}

// Three unequal values with mixed signs, so that exchanged axes or a lost sign cannot cancel out
// in a comparison.
const double kPosition[3] = {1.5, -2.0, 3.25};
// Degrees about X, Y and Z in that order, which is the argument order of SetRotation.
const double kRotation[3] = {10.0, -20.0, 35.0};

// The expected counterpart of place(): both read the same two constants, so a change to the order
// of factors here must match what CalculateWorldTransform builds.
M4 systemMatrixSpeakerMathModel()
{
    return Move(kPosition) * RotZ(kRotation[2]) * RotY(kRotation[1]) * RotX(kRotation[0]);
}

// The two setters only store their numbers. Without the CalculateWorldTransform call the system
// transform would stay the identity and the world frame comparisons would fail.
void place(QelSpeakerSystemMathModel &s)
{
    s.SetPosition(kPosition[0], kPosition[1], kPosition[2]);
    s.SetRotation(kRotation[0], kRotation[1], kRotation[2]);
    s.CalculateWorldTransform();
}

// The flown links, with the pivot ('1' or '2') and joint ('r' reference point,
// '1'/'2' the data-jointed points, 'n' none) each cabinet is expected to use.
struct Expected
{
    // The system is held by reference and read at each call, so it must outlive this object, and
    // later changes of splay or points show in the expected matrices too.
    const QelSpeakerSystemMathModel &s;
    // One character for each cabinet. Anything other than '2' selects the first rotation point.
    QString pivots;
    // Also one character for each cabinet, but chain(j) reads only those above j, because cabinet
    // j ends the product with closing(). The last character is thus a filler.
    QString joints;
    // Borrowed arrays that must be set whenever joints holds '1' or '2'; with 'r' and 'n' they are
    // not read and may stay null.
    const double *ddf1 = nullptr;
    const double *ddf2 = nullptr;

    // Hands out a pointer into the cabinet record itself, not a copy.
    const double *pivot(int i) const
    {
        const QelSpeakerMathModel *c = s.GetSpeakerMathModel(i);
        return pivots.at(i) == '2' ? c->rotPoint2 : c->rotPoint1;
    }
    M4 link(int i) const
    {
        const QelSpeakerMathModel *c = s.GetSpeakerMathModel(i);
        // Read from the right: the pivot is moved to the origin, then the cabinet turns about it
        // by the negated splay. A splay of -3 thus becomes a turn of +3 degrees about Y.
        M4 m = RotY(-c->splayAngle) * Move(pivot(i), -1.0);
        switch (joints.at(i).toLatin1()) {
        // The joint is the rightmost factor: it puts the origin of everything further down the
        // chain at this point of cabinet i, before cabinet i's own shift and turn carry it along.
        case 'r': return m * Move(c->refPoint);
        case '1': return m * Move(ddf1);
        case '2': return m * Move(ddf2);
        default: return m;
        }
    }
    M4 closing(int j) const
    {
        // The same product as link() without a joint, since nothing hangs below the cabinet being
        // asked for. It lays that cabinet's pivot on the origin of its own frame.
        return RotY(-s.GetSpeakerMathModel(j)->splayAngle) * Move(pivot(j), -1.0);
    }
    // Scale, the links above j (a turn before each index in turns) and j's closing.
    M4 chain(int j, const QList<int> &turns = {}) const
    {
        // For j = 2 without turns the product is Scale · link(0) · link(1) · closing(2). The scale
        // stands leftmost, so all offsets along the chain are added up in cabinet units first.
        M4 m = Scale(0.001);
        for (int i = 0; i <= j; ++i) {
            // The half turn stays in the product, so it carries on to all cabinets below until
            // another one cancels it. With turns {1, 3} cabinets 1 and 2 are turned and cabinet 3
            // faces as cabinet 0 again.
            if (turns.contains(i))
                m = m * RotZ(180.0);
            m = m * (i < j ? link(i) : closing(j));
        }
        return m;
    }
};

// For systems in which each cabinet hangs from the reference point of the one above.
QString allRefs(int n)
{
    return QString(n, QLatin1Char('r'));
}

} // namespace

// Qt Test runs the private slots in order of declaration and calls init before each test and each
// data row. A slot ending in _data fills the table for the slot of the same name.
class TestSpeakerMathModel : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The half turns of the world frame depend on an active project, and some slots create
        // one. Dropping the manager here makes each row start without a project, whatever ran
        // before.
        QelProjectManager::DeleteInstance();
    }
    void cleanupTestCase()
    {
        // The system object manager is dropped only at the end, so physical data loaded by one
        // slot stays available to later ones unless a slot deletes the manager itself.
        QelProjectManager::DeleteInstance();
        QelSystemObjectManager::DeleteSystemObjectManagerInstance();
    }

    void newRecords()
    {
        QelSpeakerMathModel c;
        QVERIFY(c.modelName.isEmpty());
        for (const double *p : {c.rotPoint1, c.rotPoint2, c.fol, c.rol, c.refPoint, c.frontRightTop, c.frontLeftTop,
                                c.rearRightTop, c.rearLeftTop}) {
            QCOMPARE(p[0], 0.0);
            QCOMPARE(p[1], 0.0);
            QCOMPARE(p[2], 0.0);
            // The fourth component has to be 1 for a 4x4 matrix to apply its translation to the
            // point.
            QCOMPARE(p[3], 1.0);
        }
        QVERIFY(c.isGridElement);
        QCOMPARE(c.splayAngle, 0.0);
        // Both limits of the automatic splay are negative, like the downward splays used in the
        // chains below.
        QCOMPARE(c.autoSplayMinAngle, -15.0);
        QCOMPARE(c.autoSplayMaxAngle, -0.5);

        QelSpeakerSystemMathModel s;
        // The count is an unsigned long, and QCOMPARE wants both sides of the same type, hence the
        // ul suffix.
        QCOMPARE(s.GetNumberOfSpeakers(), 0ul);
        QCOMPARE(s.GetPointSourceSpeakerIndex(), 0);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(s.GetPosition()[i], 0.0);
            QCOMPARE(s.GetRotation()[i], 0.0);
        }
        // A default M4 serves as the identity throughout these tests.
        COMPARE_M4(FromVtk(s.GetSysTransform()), M4());
    }

    // Each setter copies x, y, z and puts w back to 1.
    void settersCopyThreeValues()
    {
        QelSpeakerMathModel c;
        using Setter = void (QelSpeakerMathModel::*)(const double *);
        // Pairs each setter with the array it must fill. The pointers go into c itself, so c has
        // to stay where it is while the list is in use.
        const QList<QPair<Setter, double *>> fields = {
            {&QelSpeakerMathModel::SetFol, c.fol},
            {&QelSpeakerMathModel::SetRol, c.rol},
            {&QelSpeakerMathModel::SetRotPoint1, c.rotPoint1},
            {&QelSpeakerMathModel::SetRotPoint2, c.rotPoint2},
            {&QelSpeakerMathModel::SetRefPoint, c.refPoint},
            {&QelSpeakerMathModel::SetFrontRightTop, c.frontRightTop},
            {&QelSpeakerMathModel::SetFrontLeftTop, c.frontLeftTop},
            {&QelSpeakerMathModel::SetRearRightTop, c.rearRightTop},
            {&QelSpeakerMathModel::SetRearLeftTop, c.rearLeftTop}};
        double value = 1.0;
        for (const auto &f : fields) {
            // Spoils w beforehand; a setter that merely leaves the fourth value alone would be
            // caught by the last comparison.
            f.second[3] = 7.0;
            // The 99 in fourth place would show up if a setter copied four values instead of
            // three. For the second field the input is 2, -4, 6, 99 and the stored point must be
            // 2, -4, 6, 1.
            const double in[4] = {value, -value * 2, value * 3, 99.0};
            (c.*f.first)(in);
            QCOMPARE(f.second[0], value);
            QCOMPARE(f.second[1], -value * 2);
            QCOMPARE(f.second[2], value * 3);
            QCOMPARE(f.second[3], 1.0);
            value += 1.0;
        }
        c.SetSplayAngle(-4.5);
        QCOMPARE(c.splayAngle, -4.5);
    }

    // The single-axis rows pin the axis and sign of each angle; the rows with several angles fail
    // as soon as the three turns are multiplied in another order.
    void systemTransform_data()
    {
        QTest::addColumn<double>("rx");
        QTest::addColumn<double>("ry");
        QTest::addColumn<double>("rz");
        QTest::newRow("no rotation") << 0.0 << 0.0 << 0.0;
        QTest::newRow("toe 90") << 0.0 << 0.0 << 90.0;
        QTest::newRow("roll only") << 30.0 << 0.0 << 0.0;
        QTest::newRow("tilt only") << 0.0 << -45.0 << 0.0;
        QTest::newRow("roll, tilt and toe") << 10.0 << -20.0 << 35.0;
        QTest::newRow("large angles") << -120.0 << 75.0 << 200.0;
        QTest::newRow("half turn") << 180.0 << 0.0 << 0.0;
        QTest::newRow("tilt 90 and toe 90") << 0.0 << 90.0 << 90.0;
    }
    // Move(position) · Rot(Z, rz) · Rot(Y, ry) · Rot(X, rx): X acts first.
    void systemTransform()
    {
        QFETCH(double, rx);
        QFETCH(double, ry);
        QFETCH(double, rz);
        QelSpeakerSystemMathModel s;
        s.SetPosition(4.0, -5.5, 6.25);
        s.SetRotation(rx, ry, rz);
        QCOMPARE(s.GetRotation()[0], rx);
        QCOMPARE(s.GetPosition()[1], -5.5);
        // Stored only until the transform is calculated.
        COMPARE_M4(FromVtk(s.GetSysTransform()), M4());
        // Position and rotation take effect together here, which is why the setters may be called
        // in either order before it.
        s.CalculateWorldTransform();
        COMPARE_M4(FromVtk(s.GetSysTransform()), Move(4.0, -5.5, 6.25) * RotZ(rz) * RotY(ry) * RotX(rx));
    }

    void toeTurnsSystemXOntoSceneY()
    {
        QelSpeakerSystemMathModel s;
        s.SetRotation(0.0, 0.0, 90.0);
        s.CalculateWorldTransform();
        const double unit[3] = {1.0, 0.0, 0.0};
        double x[3];
        // TransformVector applies the turn but not the translation, so the result is a pure
        // direction. The expected (0, 1, 0) is written out by hand and does not lean on the matrix
        // helpers.
        s.GetSysTransform()->TransformVector(unit, x);
        const double y[3] = {0.0, 1.0, 0.0};
        COMPARE_POINT(x, y);
    }

    void modelAndCabinetFrames_data()
    {
        QTest::addColumn<double>("splay");
        QTest::addColumn<int>("pivot");
        QTest::newRow("-3 on the first point") << -3.0 << 1;
        // The limit is strict: only a splay below -10 moves the pivot, so -10 itself keeps the
        // first point.
        QTest::newRow("-10 exactly on the first point") << -10.0 << 1;
        QTest::newRow("-10.5 on the second point") << -10.5 << 2;
        QTest::newRow("positive splay on the first point") << 7.0 << 1;
        // Frame 1 knows no transition frame above: -6 stays on the first point.
        QTest::newRow("-6 below a transition frame") << -6.0 << 1;
    }
    void modelAndCabinetFrames()
    {
        QFETCH(double, splay);
        QFETCH(int, pivot);
        // Cabinet 0 is a transition frame in all rows, so each row also shows that the cabinet
        // frame ignores what hangs above. The same -6 in systemChain changes the pivot.
        auto s = makeSystemSpeakerMathModel({-2.0, splay}, {roleModel("transitionFrame"), QString()});
        const QelSpeakerMathModel *c = s->GetSpeakerMathModel(1);
        // The model frame is the cabinet's own coordinates, so its transform is the identity and
        // the front-of-line point read below comes back as stored.
        COMPARE_M4(transformOfSpeakerMathModel(*s, CS_MODEL, 1), M4());
        COMPARE_M4(transformOfSpeakerMathModel(*s, CS_CABINET, 1),
                   RotY(-splay) * Move(pivot == 2 ? c->rotPoint2 : c->rotPoint1, -1.0));
        double fol[3];
        s->GetSpeakerFOL(1, fol, CS_MODEL);
        COMPARE_POINT(fol, c->fol);
    }

    // The one-cabinet case written out: Scale(0.001)·Rot(Y, 3°)·Move(−10, 0, 0),
    // which lays the rotation point on the system origin.
    void oneCabinetSystemFrame()
    {
        QelSpeakerSystemMathModel s;
        auto *c = new QelSpeakerMathModel;
        // The second point lies 10 further out, so a wrong choice of pivot would miss the origin
        // by 0.01 after scaling.
        const double rp1[3] = {10.0, 0.0, 0.0}, rp2[3] = {20.0, 0.0, 0.0};
        c->SetRotPoint1(rp1);
        c->SetRotPoint2(rp2);
        c->SetSplayAngle(-3.0);
        s.AddSpeaker(c);
        COMPARE_M4(transformOfSpeakerMathModel(s, CS_SYSTEM, 0), Scale(0.001) * RotY(3.0) * Move(-10.0, 0.0, 0.0));
        double p[3];
        // The first rotation point (10, 0, 0) is shifted to (0, 0, 0), and neither the turn nor
        // the scale can move it from there.
        s.GetSpeakerRP1(0, p, CS_SYSTEM);
        const double origin[3] = {0.0, 0.0, 0.0};
        COMPARE_POINT(p, origin);
    }

    void systemChain_data()
    {
        QTest::addColumn<QVector<double>>("splays");
        QTest::addColumn<QStringList>("models");
        QTest::addColumn<QString>("pivots");
        // Two different models of the same role, so that the rows do not depend on one particular
        // name.
        const QString t = roleModel("transitionFrame");
        const QString t2 = roleModel("transitionFrame", 2);
        QTest::newRow("plain chain") << QVector<double>{-1.5, -4.0, 2.0, -7.25} << QStringList() << "1111";
        // Only -10.5 is below the ordinary limit of -10; -10 and -9.99 keep the first point.
        QTest::newRow("-10 and -10.5") << QVector<double>{-10.0, -10.5, 4.0, -9.99} << QStringList() << "1211";
        // Directly below a transition frame the limit rises to -5 and is again strict: cabinet 2
        // at exactly -5 keeps the first point, cabinet 4 at -6 takes the second.
        QTest::newRow("-5 and -6 below transition frames")
            << QVector<double>{-2.0, -1.0, -5.0, -3.0, -6.0} << QStringList{"", t, "", t2, ""} << "11112";
        // The raised limit reaches one cabinet down. Cabinet 1 at -7 takes the second point, while
        // cabinet 2 at the same angle hangs below an ordinary cabinet and keeps the first.
        QTest::newRow("two cabinets at -7 below a transition frame")
            << QVector<double>{0.5, -7.0, -7.0} << QStringList{t, "", ""} << "121";
        // A transition frame is itself judged by the frame above it, and in turn raises the limit
        // for the cabinet below, so both cabinets at -8 take the second point.
        QTest::newRow("transition frame below a transition frame")
            << QVector<double>{0.0, -8.0, -8.0} << QStringList{t, t2, ""} << "122";
    }
    void systemChain()
    {
        QFETCH(QVector<double>, splays);
        QFETCH(QStringList, models);
        QFETCH(QString, pivots);
        auto s = makeSystemSpeakerMathModel(splays, models);
        place(*s);
        const Expected e{*s, pivots, allRefs(splays.size())};
        // Each cabinet is compared, not just the last, so a failure points at the first link that
        // goes wrong.
        for (int j = 0; j < splays.size(); ++j)
            COMPARE_M4(transformOfSpeakerMathModel(*s, CS_SYSTEM, j), e.chain(j));
        // Without a project the world frame is the system transform over the chain.
        for (int j = 0; j < splays.size(); ++j)
            COMPARE_M4(transformOfSpeakerMathModel(*s, CS_WORLD, j), systemMatrixSpeakerMathModel() * e.chain(j));
    }

    void dataJointedJoint_data()
    {
        QTest::addColumn<double>("nextSplay");
        QTest::addColumn<QString>("joint");
        // The joint is chosen by the splay of the cabinet hanging below, not by the jointed
        // cabinet's own -1. The limit here is -6, strict like the others.
        QTest::newRow("-6 takes the first point") << -6.0 << "1";
        QTest::newRow("-6.5 takes the second point") << -6.5 << "2";
        QTest::newRow("positive takes the first point") << 3.0 << "1";
    }
    void dataJointedJoint()
    {
        QFETCH(double, nextSplay);
        QFETCH(QString, joint);
        const QString jointed = roleModel("dataJointedModel");
        // The physical record has to be loaded first; its pointer is written through further down.
        QVERIFY(LoadModel(jointed));
        LoudSpeakerData *data = PhysicalData(jointed);
        const double ddf1[3] = {-3.0, 0.75, -101.0}, ddf2[3] = {-250.0, -0.5, -96.0};
        // Overwrites the loaded record in place with points far from any reference point of the
        // helper cabinets, so the two kinds of joint cannot be confused. The values stay until the
        // system object manager is deleted.
        for (int i = 0; i < 3; ++i) {
            data->lrpDdfRp1[i] = ddf1[i];
            data->lrpDdfRp2[i] = ddf2[i];
        }
        auto s = makeSystemSpeakerMathModel({-2.0, -1.0, nextSplay}, {QString(), jointed, QString()});
        // All three pivots are the first point, as no splay is below -10. For a next splay of -6.5
        // the joints read "r2r".
        const Expected e{*s, "111", "r" + joint + "r", ddf1, ddf2};
        COMPARE_M4(transformOfSpeakerMathModel(*s, CS_SYSTEM, 2), e.chain(2));
        // The system was not placed, so its transform is the identity and the world frame equals
        // the system frame.
        COMPARE_M4(transformOfSpeakerMathModel(*s, CS_WORLD, 2), e.chain(2));
    }

    // Without physical data the jointed cabinet adds no joint; the chain goes on.
    void dataJointedWithoutPhysicalData()
    {
        // Discards the physical data an earlier slot may have loaded; otherwise the joint points
        // would still be found.
        QelSystemObjectManager::DeleteSystemObjectManagerInstance();
        const QString jointed = roleModel("dataJointedModel");
        QVERIFY(!PhysicalData(jointed));
        auto s = makeSystemSpeakerMathModel({-2.0, -1.0, -6.5}, {QString(), jointed, QString()});
        // With 'n' the link of cabinet 1 is only its shift and turn, so cabinet 2 is attached at
        // the model origin of cabinet 1.
        const Expected e{*s, "111", "rnr"};
        COMPARE_M4(transformOfSpeakerMathModel(*s, CS_SYSTEM, 2), e.chain(2));
    }

    void worldFrameFacing_data()
    {
        QTest::addColumn<QStringList>("models");
        // The indices where the facing differs from the cabinet above. A rear-facing cabinet at
        // the top counts as no turn, because there is nothing above to differ from.
        QTest::addColumn<QList<int>>("turns");
        const QString front = roleModel("transitionFrame");
        const QString rear1 = roleModel("rearFacingVariant", 0);
        const QString rear2 = roleModel("rearFacingVariant", 2);
        const QString rear3 = roleModel("rearFacingVariant", 3);
        QTest::newRow("front, rear, rear, front") << QStringList{"", rear1, rear1, ""} << QList<int>{1, 3};
        QTest::newRow("rear, rear, front") << QStringList{rear1, rear2, front} << QList<int>{2};
        // Variants of two groups side by side face the same way.
        QTest::newRow("rear of two groups, then front") << QStringList{rear3, rear1, ""} << QList<int>{2};
        QTest::newRow("front only") << QStringList{"", front, ""} << QList<int>{};
        // With one common facing there is no change and therefore no half turn, even though all
        // cabinets face the rear.
        QTest::newRow("rear only") << QStringList{rear1, rear1, rear2} << QList<int>{};
        QTest::newRow("alternating") << QStringList{rear1, "", rear2, ""} << QList<int>{1, 2, 3};
    }
    void worldFrameFacing()
    {
        QFETCH(QStringList, models);
        QFETCH(QList<int>, turns);
        QVector<double> splays;
        // Gives -1, -3.5, -6 and -8.5 at most, which puts some cabinets between the two pivot
        // limits.
        for (int i = 0; i < models.size(); ++i)
            splays.append(-1.0 - 2.5 * i);
        auto s = makeSystemSpeakerMathModel(splays, models);
        place(*s);
        // The pivots of these splays: the second below -10 unless after a transition frame.
        QString pivots;
        bool below = false;
        for (int i = 0; i < models.size(); ++i) {
            // The flag is updated after it is used, so it describes the cabinet above. In the
            // "front only" row cabinet 2 at -6 hangs below a transition frame and gets '2', giving
            // "112".
            pivots += splays[i] < (below ? -5.0 : -10.0) ? '2' : '1';
            below = def().HasRole(models[i], "transitionFrame");
        }
        const Expected e{*s, pivots, allRefs(models.size())};

        // No active project: no turns whatever the models.
        for (int j = 0; j < models.size(); ++j)
            COMPARE_M4(transformOfSpeakerMathModel(*s, CS_WORLD, j), systemMatrixSpeakerMathModel() * e.chain(j));

        // From here a project is active. The system is left untouched, so any difference in the
        // world frame comes from the project alone.
        QCOMPARE(QelProjectManager::GetCurrentInstance()->CreateProject(QString()), 13);
        for (int j = 0; j < models.size(); ++j)
            COMPARE_M4(transformOfSpeakerMathModel(*s, CS_WORLD, j), systemMatrixSpeakerMathModel() * e.chain(j, turns));
        // The system frame never turns.
        for (int j = 0; j < models.size(); ++j)
            COMPARE_M4(transformOfSpeakerMathModel(*s, CS_SYSTEM, j), e.chain(j));
    }

    // Flags follow the models as they are now, not as they were.
    void facingFollowsChangedModels()
    {
        QCOMPARE(QelProjectManager::GetCurrentInstance()->CreateProject(QString()), 13);
        auto s = makeSystemSpeakerMathModel({-1.0, -2.0, -3.0}, {QString(), QString(), QString()});
        place(*s);
        // Built once and used throughout: renaming a cabinet changes neither its splay nor its
        // points, and the turns are passed in separately.
        const Expected e{*s, "111", "rrr"};
        COMPARE_M4(transformOfSpeakerMathModel(*s, CS_WORLD, 2), systemMatrixSpeakerMathModel() * e.chain(2));
        s->GetSpeakerMathModel(1)->modelName = roleModel("rearFacingVariant", 4);
        // One rear-facing cabinet between two others makes two changes, one into it and one back
        // out, hence turns before 1 and 2.
        COMPARE_M4(transformOfSpeakerMathModel(*s, CS_WORLD, 2), systemMatrixSpeakerMathModel() * e.chain(2, {1, 2}));
        // A rear-facing cabinet below j still counts for the flags.
        s->GetSpeakerMathModel(1)->modelName.clear();
        s->GetSpeakerMathModel(2)->modelName = roleModel("rearFacingVariant", 4);
        // The change lies between cabinets 1 and 2, so the product for cabinet 1 ends before the
        // half turn.
        COMPARE_M4(transformOfSpeakerMathModel(*s, CS_WORLD, 1), systemMatrixSpeakerMathModel() * e.chain(1));
        COMPARE_M4(transformOfSpeakerMathModel(*s, CS_WORLD, 2), systemMatrixSpeakerMathModel() * e.chain(2, {2}));
    }

    void pointGetters()
    {
        auto s = makeSystemSpeakerMathModel({-2.0, -11.0, 3.5});
        place(*s);
        // The splay of -11 puts cabinet 1 on its second point, so the getters are checked with
        // both pivots in the chain.
        const Expected e{*s, "121", "rrr"};
        const double arbitrary[3] = {17.0, -23.0, 41.0};
        for (CoordinateSystem cs : {CS_MODEL, CS_CABINET, CS_SYSTEM, CS_WORLD}) {
            for (int j = 0; j < 3; ++j) {
                const QelSpeakerMathModel *c = s->GetSpeakerMathModel(j);
                // Stays the identity for CS_MODEL, where the getters must return the stored
                // points.
                M4 m;
                if (cs == CS_CABINET)
                    m = e.closing(j);
                else if (cs == CS_SYSTEM)
                    m = e.chain(j);
                else if (cs == CS_WORLD)
                    m = systemMatrixSpeakerMathModel() * e.chain(j);
                using Getter = void (QelSpeakerSystemMathModel::*)(unsigned long, double *, CoordinateSystem) const;
                const QList<QPair<Getter, const double *>> points = {
                    {&QelSpeakerSystemMathModel::GetSpeakerRP1, c->rotPoint1},
                    {&QelSpeakerSystemMathModel::GetSpeakerRP2, c->rotPoint2},
                    {&QelSpeakerSystemMathModel::GetSpeakerFOL, c->fol},
                    {&QelSpeakerSystemMathModel::GetSpeakerROL, c->rol},
                    {&QelSpeakerSystemMathModel::GetSpeakerRefPoint, c->refPoint}};
                double out[3], expected[3];
                for (const auto &point : points) {
                    ((*s).*point.first)(j, out, cs);
                    Apply(m, point.second, expected);
                    COMPARE_POINT(out, expected);
                }
                // A point that belongs to no cabinet, to show that the general conversion uses the
                // same matrix as the named getters.
                double in[3] = {arbitrary[0], arbitrary[1], arbitrary[2]};
                s->GetTransformedPoint(in, out, cs, j);
                Apply(m, arbitrary, expected);
                COMPARE_POINT(out, expected);
                // The centre is the midpoint of the front- and rear-of-line images.
                double fol[3], rol[3];
                s->GetSpeakerFOL(j, fol, cs);
                s->GetSpeakerROL(j, rol, cs);
                s->GetSpeakerGC(j, out, cs);
                // Averaged after the transform, in the frame asked for, so no separate matrix is
                // needed for the expected value.
                const double mid[3] = {(fol[0] + rol[0]) / 2, (fol[1] + rol[1]) / 2, (fol[2] + rol[2]) / 2};
                COMPARE_POINT(out, mid);
            }
        }
    }

    // An index that is not valid touches nothing; a frame above 3 is the identity.
    void invalidIndexAndFrame()
    {
        auto s = makeSystemSpeakerMathModel({-2.0, -3.0});
        vtkNew<vtkTransform> t;
        // Any non-identity content will do: it makes both a reset and an added factor visible in
        // the comparisons below.
        t->RotateZ(33.0);
        t->Translate(1.0, 2.0, 3.0);
        const M4 before = FromVtk(t);
        for (CoordinateSystem cs : {CS_MODEL, CS_CABINET, CS_SYSTEM, CS_WORLD}) {
            // Two cabinets make 2 the first index that is out of range.
            s->GetTransform(t, cs, 2);
            COMPARE_M4(FromVtk(t), before);
        }
        using Getter = void (QelSpeakerSystemMathModel::*)(unsigned long, double *, CoordinateSystem) const;
        for (Getter g : {&QelSpeakerSystemMathModel::GetSpeakerRP1, &QelSpeakerSystemMathModel::GetSpeakerRP2,
                         &QelSpeakerSystemMathModel::GetSpeakerFOL, &QelSpeakerSystemMathModel::GetSpeakerROL,
                         &QelSpeakerSystemMathModel::GetSpeakerRefPoint, &QelSpeakerSystemMathModel::GetSpeakerGC}) {
            double out[3] = {-7.0, -8.0, -9.0};
            ((*s).*g)(2, out, CS_WORLD);
            QCOMPARE(out[0], -7.0);
            QCOMPARE(out[2], -9.0);
            ((*s).*g)(static_cast<unsigned long>(-1), out, CS_SYSTEM);
            // The index passed here is the largest unsigned long, which would wrap to 0 if it were
            // incremented before the range check.
            QCOMPARE(out[1], -8.0);
        }
        double in[3] = {1.0, 2.0, 3.0}, out[3] = {-7.0, -8.0, -9.0};
        s->GetTransformedPoint(in, out, CS_WORLD, 5);
        QCOMPARE(out[0], -7.0);
        QVERIFY(!s->GetSpeakerMathModel(2));
        // The call for cabinet 2 must be ignored and the one for cabinet 1 applied, with cabinet 0
        // keeping its -2.
        s->ApplySplayAngle(2, 9.0);
        s->ApplySplayAngle(1, -4.5);
        QCOMPARE(s->GetSpeakerMathModel(1)->splayAngle, -4.5);
        QCOMPARE(s->GetSpeakerMathModel(0)->splayAngle, -2.0);

        // Here the index is valid and only the frame is unknown. The transform is then reset to
        // the identity, whereas an invalid index left it alone.
        s->GetTransform(t, static_cast<CoordinateSystem>(4), 1);
        COMPARE_M4(FromVtk(t), M4());
    }

    void emptySystem()
    {
        // Without cabinets even index 0 is out of range, so the getters must leave the output as
        // it was.
        QelSpeakerSystemMathModel s;
        QCOMPARE(s.GetNumberOfIntermediateGrids(), 0);
        QCOMPARE(s.GetTotalAngleRotated(0), 0.0);
        double out[3] = {5.0, 6.0, 7.0};
        s.GetSpeakerFOL(0, out, CS_WORLD);
        s.GetSpeakerGC(0, out, CS_SYSTEM);
        QCOMPARE(out[0], 5.0);
        QCOMPARE(out[2], 7.0);
        QVERIFY(!s.GetSpeakerMathModel(0));
    }

    void totalAngle_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("total");
        QTest::newRow("first only") << 0 << -1.0;
        // The index is inclusive: 2 adds the first three cabinets, -1 - 2 - 3 = -6.
        QTest::newRow("three cabinets") << 2 << -6.0;
        QTest::newRow("all four") << 3 << -10.0;
        // The index one past the last cabinet gives 0, not the full -10, so callers must pass
        // count - 1 for the whole chain.
        QTest::newRow("the count itself") << 4 << 0.0;
        QTest::newRow("beyond") << 9 << 0.0;
        QTest::newRow("minus one, taken as unsigned") << -1 << 0.0;
    }
    void totalAngle()
    {
        QFETCH(int, n);
        QFETCH(double, total);
        auto s = makeSystemSpeakerMathModel({-1.0, -2.0, -3.0, -4.0});
        QCOMPARE(s->GetTotalAngleRotated(n), total);
    }

    void intermediateGridsAndRemoval()
    {
        const QString t = roleModel("transitionFrame", 1);
        // Two of the five cabinets are transition frames; the data-jointed model at the end is not
        // counted as one.
        auto s = makeSystemSpeakerMathModel({0.0, -1.0, 0.0, -2.0, -3.0},
                        {roleModel("transitionFrame"), QString(), t, QString(), roleModel("dataJointedModel")});
        QCOMPARE(s->GetNumberOfIntermediateGrids(), 2);
        // Taken before the removal, because afterwards index 2 names the next cabinet.
        QelSpeakerMathModel *second = s->GetSpeakerMathModel(2);
        s->RemoveSpeakerAt(2);
        QCOMPARE(s->GetNumberOfSpeakers(), 4ul);
        QCOMPARE(s->GetNumberOfIntermediateGrids(), 1);
        // The cabinets behind the gap move up: the former number 3 with splay -2 is now number 2.
        QCOMPARE(s->GetSpeakerMathModel(2)->splayAngle, -2.0);
        // The removed cabinet is the caller's now.
        QCOMPARE(second->modelName, t);
        delete second;
    }

    // Planes through the system origin; the projection's values are dot
    // products with the projected point itself.
    void planes()
    {
        auto s = makeSystemSpeakerMathModel({-1.0});
        place(*s);
        const M4 sys = systemMatrixSpeakerMathModel();
        const double origin[3] = {kPosition[0], kPosition[1], kPosition[2]};
        // The columns of the matrix are the system's axes in scene coordinates; row indices
        // change, the column stays.
        const double axisX[3] = {sys.m[0][0], sys.m[1][0], sys.m[2][0]};
        const double axisY[3] = {sys.m[0][1], sys.m[1][1], sys.m[2][1]};
        const double axisZ[3] = {sys.m[0][2], sys.m[1][2], sys.m[2][2]};
        vtkNew<vtkPlane> plane;
        s->GetSpeakerPlaneOfInterest(plane);
        COMPARE_POINT(plane->GetOrigin(), origin);
        COMPARE_POINT(plane->GetNormal(), axisY);
        // The same plane object is reused, so both origin and normal must be written afresh.
        s->GetPerpendicularPlaneOfSpeakerInRightX(plane);
        COMPARE_POINT(plane->GetOrigin(), origin);
        COMPARE_POINT(plane->GetNormal(), axisX);

        double p[3] = {4.0, -1.0, 7.5};
        const double toP[3] = {p[0] - origin[0], p[1] - origin[1], p[2] - origin[2]};
        // The normal has unit length, so this dot product is the signed distance of the point from
        // the plane.
        const double along = toP[0] * axisY[0] + toP[1] * axisY[1] + toP[2] * axisY[2];
        const double projected[3] = {p[0] - along * axisY[0], p[1] - along * axisY[1], p[2] - along * axisY[2]};
        // As axisY is perpendicular to the other two, the values equal p·axisX and p·axisZ. They
        // are measured from the scene origin, so the system's position drops out and only its
        // rotation matters.
        const double expected[3] = {
            projected[0] * axisX[0] + projected[1] * axisX[1] + projected[2] * axisX[2],
            projected[0] * axisZ[0] + projected[1] * axisZ[1] + projected[2] * axisZ[2], 0.0};
        double out[3] = {0.0, 0.0, 0.0};
        s->ProjectPointOnSpeakerPlane(p, out);
        COMPARE_POINT(out, expected);
    }
};

// The guiless main creates no GUI application, so the test needs no display. The moc include after
// it is required because the class is declared in a source file.
QTEST_GUILESS_MAIN(TestSpeakerMathModel)
#include "tst_speaker_math_model.moc"
