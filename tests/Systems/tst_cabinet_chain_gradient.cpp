// The gradient walk of the cabinet chain without a scene object: a column of
// element 1's subwoofer model under its flying grid, generated for a quantity;
// the facing pattern and the half turns that make it, each model's grid point,
// hinges and joints from the role table (a model without rows of its own as
// the last gradient model, hinged and joined by the fallback), the turn about a
// known mesh centre, centre-line flags by facing, and what missing data or a
// record without a subwoofer leaves.
#include "CabinetChainFixture.h"
#include "tests/SpeakerData/LogTail.h"

#include <QTest>

#include <vtkPolyData.h>

namespace {

QString Sub(int position)
{
    return GradientSubwoofer(position);
}

// The two elements a gradient record holds: the grid and the subwoofer.
// Both models are loaded with distinct points; the subwoofer's mesh spans
// boxMin to boxMax when given.
void Column(ChainCase &c, const QString &sub, const QString &grid, bool frontCenterLine,
            const double *boxMin = nullptr, const double *boxMax = nullptr)
{
    c.models << grid << sub;
    if (LoadModel(grid))
        FillPoints(PhysicalData(grid));
    if (!sub.isEmpty() && LoadModel(sub, boxMin, boxMax))
        FillPoints(PhysicalData(sub));
    c.elements << new QelSystemLoudSpeakerElement(grid, QStringLiteral("0\u00B0"), false, QString(), QString())
               << new QelSystemLoudSpeakerElement(sub, QStringLiteral("0\u00B0"), frontCenterLine, QString(),
                                                  QString());
    c.anchor.reset(new QelSystemLoudSpeakerAnchor(QStringLiteral("Cardioid"), QStringLiteral("System"), 1.0, 2.0,
                                                  3.0, 0.0, 0.0, 0.0, true, false, QEL_FOS_STANDARD_5_1,
                                                  QEL_PICKUP_POINTS_2));
}

QelCabinetChainResult Gradient(const ChainCase &c, int quantity, bool rearCenterLine = false)
{
    return QelCabinetChain(c.elements, c.anchor.get()).BuildGradient(quantity, rearCenterLine);
}

// 'F' or 'R' per subwoofer, by which way its record's x axis points.
QString Facings(const QelCabinetChainResult &r)
{
    QString out;
    for (int k = 1; k < r.records.size(); ++k)
        out += RecordMatrix(r, k).m[0][0] > 0.0 ? QLatin1Char('F') : QLatin1Char('R');
    return out;
}

// Move(-P) . Rot(Z, angle) . Move(P + (shift, 0, 0)), P from the mesh centre c and the width offset d.
M4 HalfTurn(const double *c, double d, double angle, double shift)
{
    const double p[3] = {(c[0] + d) * 0.5, c[1] * 0.5, c[2] * 0.5};
    return Move(-p[0], -p[1], -p[2]) * RotZ(angle) * Move(p[0] + shift, p[1], p[2]);
}

void MeshCentre(const QString &model, double *c)
{
    const systemObject *mesh = QelSystemObjectManager::GetCurrentInstance()->Getval(model);
    for (int k = 0; k < 3; ++k)
        c[k] = (mesh->bounds[2 * k] + mesh->bounds[2 * k + 1]) / 2.0;
}

} // namespace

class TestCabinetChainGradient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        LoadChainRegistry();
        for (int position = 1; position <= 4; ++position)
            QVERIFY2(!Sub(position).isEmpty(), qPrintable(QString::number(position)));
    }
    void cleanupTestCase() { ReleaseChainRegistry(); }

    // Each subwoofer's facing, and so the turns between neighbours; its
    // centre-line flag follows its facing.
    void facings_data()
    {
        QTest::addColumn<int>("quantity");
        QTest::addColumn<QString>("facings");
        QTest::newRow("1: no turn") << 1 << "F";
        QTest::newRow("4: turns before 2, 3 and 4") << 4 << "FRFR";
        QTest::newRow("6: groups of three, none before 4") << 6 << "FRFFRF";
        QTest::newRow("7: strict alternation") << 7 << "FRFRFRF";
        QTest::newRow("9: groups of three") << 9 << "FRFFRFFRF";
        QTest::newRow("12: groups of three") << 12 << "FRFFRFFRFFRF";
        QTest::newRow("2") << 2 << "FR";
    }
    void facings()
    {
        QFETCH(int, quantity);
        QFETCH(QString, facings);
        ChainCase c;
        Column(c, Sub(4), def().GradientFrame(Sub(4)), false);
        const QelCabinetChainResult r = Gradient(c, quantity, true);
        QCOMPARE(r.records.size(), quantity + 1);
        QCOMPARE(static_cast<int>(r.model->GetNumberOfSpeakers()), quantity + 1);
        QCOMPARE(r.accessoryPoints.size(), quantity + 1);
        QCOMPARE(vtkPolyData::SafeDownCast(r.mesh)->GetNumberOfCells(), quantity + 1);
        QCOMPARE(Facings(r), facings);
        QVERIFY(!r.records[0]->cabinetCenterLine);
        for (int k = 1; k <= quantity; ++k) {
            QCOMPARE(r.records[k]->cabinetCenterLine, facings[k - 1] == QLatin1Char('R'));
            QCOMPARE(r.records[k]->elementIndex, k);
            QVERIFY(r.records[k]->systemCenterLine);
            QCOMPARE(QelSpeakerSystemMathModel::GradientFacesRear(k, quantity), facings[k - 1] == QLatin1Char('R'));
        }
    }

    // Which subwoofers are turned against the one above: every one from the
    // second on, except the first of each later group of three in columns
    // of 6, 9, 12 and 15; the facings follow the turns.
    void turnsForEveryQuantity_data()
    {
        QTest::addColumn<int>("quantity");
        QTest::addColumn<QString>("turns");
        QTest::newRow("1") << 1 << "-";
        QTest::newRow("2") << 2 << "-T";
        QTest::newRow("3") << 3 << "-TT";
        QTest::newRow("4") << 4 << "-TTT";
        QTest::newRow("5") << 5 << "-TTTT";
        QTest::newRow("6") << 6 << "-TT-TT";
        QTest::newRow("7") << 7 << "-TTTTTT";
        QTest::newRow("8") << 8 << "-TTTTTTT";
        QTest::newRow("9") << 9 << "-TT-TT-TT";
        QTest::newRow("10") << 10 << "-TTTTTTTTT";
        QTest::newRow("11") << 11 << "-TTTTTTTTTT";
        QTest::newRow("12") << 12 << "-TT-TT-TT-TT";
        QTest::newRow("13") << 13 << "-TTTTTTTTTTTT";
        QTest::newRow("14") << 14 << "-TTTTTTTTTTTTT";
        QTest::newRow("15") << 15 << "-TT-TT-TT-TT-TT";
        QTest::newRow("16") << 16 << "-TTTTTTTTTTTTTTT";
    }
    void turnsForEveryQuantity()
    {
        QFETCH(int, quantity);
        QFETCH(QString, turns);
        QCOMPARE(turns.size(), quantity);
        QVERIFY(!QelSpeakerSystemMathModel::GradientFacesRear(1, quantity));
        for (int k = 1; k <= quantity; ++k) {
            const bool turned = turns[k - 1] == QLatin1Char('T');
            QCOMPARE(QelSpeakerSystemMathModel::GradientTurnsBefore(k, quantity), turned);
            if (k >= 2)
                QCOMPARE(QelSpeakerSystemMathModel::GradientFacesRear(k, quantity),
                         QelSpeakerSystemMathModel::GradientFacesRear(k - 1, quantity) != turned);
        }
    }

    // The last gradient model with a mesh centre of (100, 0, 50): the pivot
    // lies at (-165, 0, 25) and the turn takes the origin to (330, 0, 0).
    void turnAboutKnownCentre()
    {
        const double boxMin[3] = {0.0, -10.0, 0.0}, boxMax[3] = {200.0, 10.0, 100.0};
        ChainCase c;
        const QString sub = Sub(4);
        Column(c, sub, def().GradientFrame(sub), true, boxMin, boxMax);
        const QelCabinetChainResult r = Gradient(c, 2);
        const LoudSpeakerData *d = PhysicalData(sub), *grid = PhysicalData(c.models[0]);
        // Between the joint of the first and the hinge of the second subwoofer.
        const M4 turn = Inverse(RecordMatrix(r, 1) * Move(d->lrpRcb)) * RecordMatrix(r, 2) * Move(d->lrpRct);
        const double origin[3] = {0.0, 0.0, 0.0}, expected[3] = {330.0, 0.0, 0.0};
        double image[3];
        Apply(turn, origin, image);
        COMPARE_POINT(image, expected);
        // Any point: (x, y, z) goes to (-x - (c.x + d) - shift, -y - c.y, z).
        const double point[3] = {10.0, 20.0, 30.0}, pointImage[3] = {320.0, -20.0, 30.0};
        Apply(turn, point, image);
        COMPARE_POINT(image, pointImage);
        // Whole chain, written out.
        const M4 first = Scale(0.001) * Move(grid->grpBAp4) * Move(d->lrpRct, -1.0);
        COMPARE_M4(RecordMatrix(r, 1), first);
        const double centre[3] = {100.0, 0.0, 50.0};
        COMPARE_M4(RecordMatrix(r, 2),
                   first * Move(d->lrpRcb) * HalfTurn(centre, -430.0, -180.0, 0.0) * Move(d->lrpRct, -1.0));
        COMPARE_M4(RecordMatrix(r, 0), Scale(0.001));
    }

    // The rules of each model: its grid and the grid's point, the hinge of the
    // first and of the other subwoofers, the joint below each, and the turn.
    void perModelRules_data()
    {
        QTest::addColumn<QString>("sub");
        QTest::addColumn<int>("gridOf");  // position whose grid it hangs from
        QTest::addColumn<QString>("gridPoint");
        QTest::addColumn<QString>("firstHinge");
        QTest::addColumn<QString>("hinge");
        QTest::addColumn<QString>("joint");  // "rigging": rear or front bottom point by the constraints
        QTest::addColumn<QVector<double>>("turn");  // width offset, angle, shift
        QTest::newRow("first model") << Sub(1) << 1 << "grpBAp3" << "lrpRcRp1" << "lrpRcRp1" << "rigging"
                                     << QVector<double>{-465.0, 180.0, 65.0};
        QTest::newRow("second model") << Sub(2) << 2 << "grpBAp1" << "lrpRcRp1" << "lrpRcRp1" << "rigging"
                                      << QVector<double>{-445.0, -180.0, 65.0};
        QTest::newRow("third model") << Sub(3) << 3 << "grpBAp1" << "lrpFct" << "lrpRcRp1" << "lrpRcb"
                                     << QVector<double>{-310.0, -180.0, 0.0};
        QTest::newRow("fourth model") << Sub(4) << 4 << "grpBAp4" << "lrpRct" << "lrpRct" << "lrpRcb"
                                      << QVector<double>{-430.0, -180.0, 0.0};
        QTest::newRow("any other model") << ModelBySpec(QStringLiteral("plain")) << 4 << "grpBAp4" << "lrpRcRp1"
                                         << "lrpRcRp1" << "rigging" << QVector<double>{-430.0, -180.0, 0.0};
        QTest::newRow("other, rigged at the rear bottom")
            << ModelWithFlags(false, {QStringLiteral("rearBottomRigPoint")}) << 4 << "grpBAp4" << "lrpRcRp1"
            << "lrpRcRp1" << "rigging" << QVector<double>{-430.0, -180.0, 0.0};
    }
    void perModelRules()
    {
        QFETCH(QString, sub);
        QFETCH(int, gridOf);
        QFETCH(QString, gridPoint);
        QFETCH(QString, firstHinge);
        QFETCH(QString, hinge);
        QFETCH(QString, joint);
        QFETCH(QVector<double>, turn);
        QVERIFY(!sub.isEmpty());
        ChainCase c;
        const QString grid = def().GradientFrame(Sub(gridOf));
        // The record's element 0 names some other model: the grid comes from the subwoofer.
        Column(c, sub, grid, false);
        c.elements[0]->setModel(ModelBySpec(QStringLiteral("plain")));
        const QelCabinetChainResult r = Gradient(c, 3);
        QCOMPARE(r.records.size(), 4);
        const LoudSpeakerData *d = PhysicalData(sub), *g = PhysicalData(grid);
        if (joint == QLatin1String("rigging"))
            joint = QelRigConstraintsHash::getRigConstraints(sub)->getIsRearBottomRigPoint() ? QStringLiteral("lrpRcb")
                                                                                            : QStringLiteral("lrpFcb");

        // Entries: the grid on its point, placed; each subwoofer hinged and joined.
        QelSpeakerSystemMathModel *m = r.model.get();
        QCOMPARE(m->GetSpeakerMathModel(0)->modelName, g->name);
        QCOMPARE(NameOf(g, m->GetSpeakerMathModel(0)->refPoint), gridPoint);
        QCOMPARE(m->GetPosition()[2], 3.0);
        const double rear[3] = {(d->lrpRct[0] + d->lrpRcb[0]) / 2.0, (d->lrpRct[1] + d->lrpRcb[1]) / 2.0,
                                (d->lrpRct[2] + d->lrpRcb[2]) / 2.0};
        for (unsigned long k = 1; k <= 3; ++k) {
            const QelSpeakerMathModel *e = m->GetSpeakerMathModel(k);
            QCOMPARE(e->modelName, d->name);
            QCOMPARE(RotationPointsOf(e, d), k == 1 ? firstHinge : hinge);
            QCOMPARE(NameOf(d, e->refPoint), joint);
            QVERIFY(Near(e->rol, rear));
            QCOMPARE(e->splayAngle, 0.0);
            QVERIFY(Near(r.records[static_cast<int>(k)]->rear, rear));
        }

        // Records: hung point on point, the turn between differently facing neighbours.
        double p[3], h1[3], h[3], j[3];
        QVERIFY(NamedPoint(g, gridPoint, p) && NamedPoint(d, firstHinge, h1) && NamedPoint(d, hinge, h) &&
                NamedPoint(d, joint, j));
        double centre[3];
        MeshCentre(sub, centre);
        const M4 t = HalfTurn(centre, turn[0], turn[1], turn[2]);
        const M4 first = Scale(0.001) * Move(p) * Move(h1, -1.0);
        const M4 second = first * Move(j) * t * Move(h, -1.0);
        const M4 third = second * Move(j) * t * Move(h, -1.0);
        COMPARE_M4(RecordMatrix(r, 1), first);
        COMPARE_M4(RecordMatrix(r, 2), second);
        COMPARE_M4(RecordMatrix(r, 3), third);
    }

    // No subwoofers, missing data: one record, entry and accessory point per
    // position all the same.
    void missingParts_data()
    {
        QTest::addColumn<QString>("sub");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<int>("positions");
        QTest::newRow("quantity 0: the grid alone") << Sub(4) << 0 << 1;
        QTest::newRow("negative quantity") << Sub(4) << -3 << 1;
        QTest::newRow("unknown subwoofer") << ModelBySpec(QStringLiteral("unknown")) << 3 << 4;
    }
    void missingParts()
    {
        QFETCH(QString, sub);
        QFETCH(int, quantity);
        QFETCH(int, positions);
        ChainCase c;
        Column(c, sub == ModelBySpec(QStringLiteral("unknown")) ? QString() : sub, def().GradientFrame(Sub(4)), false);
        c.elements[1]->setModel(sub);
        const QelCabinetChainResult r = Gradient(c, quantity);
        QCOMPARE(r.records.size(), positions);
        QCOMPARE(static_cast<int>(r.model->GetNumberOfSpeakers()), positions);
        QCOMPARE(r.accessoryPoints.size(), positions);
        QCOMPARE(vtkPolyData::SafeDownCast(r.mesh)->GetNumberOfCells(), 1);
        // The grid still hangs on the last model's grid point.
        QCOMPARE(NameOf(PhysicalData(c.models[0]), r.model->GetSpeakerMathModel(0)->refPoint),
                 QStringLiteral("grpBAp4"));
        // Without data a subwoofer has no hinge or joint: each one hangs from
        // the grid's point, still turned like the last model about the origin.
        double p[3];
        QVERIFY(NamedPoint(PhysicalData(c.models[0]), QStringLiteral("grpBAp4"), p));
        const double origin[3] = {0.0, 0.0, 0.0};
        M4 expected = Scale(0.001) * Move(p);
        for (int k = 1; k < positions; ++k) {
            QVERIFY(r.model->GetSpeakerMathModel(static_cast<unsigned long>(k))->modelName.isEmpty());
            if (QelSpeakerSystemMathModel::GradientTurnsBefore(k, quantity))
                expected = expected * HalfTurn(origin, -430.0, -180.0, 0.0);
            COMPARE_M4(RecordMatrix(r, k), expected);
        }
    }

    void withoutSubwooferNothingIsBuilt()
    {
        ChainCase c;
        Column(c, Sub(4), def().GradientFrame(Sub(4)), false);
        delete c.elements.takeLast();
        LogTail log;
        log.open();
        const QelCabinetChainResult r = Gradient(c, 4);
        QVERIFY(r.records.isEmpty());
        QCOMPARE(static_cast<int>(r.model->GetNumberOfSpeakers()), 0);
        QVERIFY(r.mesh);
        const QStringList lines = log.messages();
        QVERIFY2(lines.join(QLatin1Char('\n'))
                     .contains(QStringLiteral("Cabinet chain: a gradient array of 1 elements names no subwoofer model")),
                 qPrintable(lines.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestCabinetChainGradient)
#include "tst_cabinet_chain_gradient.moc"
