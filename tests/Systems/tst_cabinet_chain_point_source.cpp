// The point-source walk of the cabinet chain without a scene object: the
// reference first, the cabinets after it and then those before it, each hinged
// on the corner its splay's sign chooses and landing on its neighbour's exit
// corner, the midway reference, frames on their attachment points, and one
// record, entry and accessory point per element whatever data is missing.
// Which corner met which is read back from the records' transforms.
#include "CabinetChainFixture.h"
#include "tests/SpeakerData/LogTail.h"

#include <QTest>

#include <vtkPolyData.h>

namespace {

using Corner = double (LoudSpeakerData::*)[3];

const QVector<QPair<const char *, Corner>> &Corners()
{
    static const QVector<QPair<const char *, Corner>> corners = {
        {"lapFlt", &LoudSpeakerData::lapFlt}, {"lapFrt", &LoudSpeakerData::lapFrt},
        {"lapRlt", &LoudSpeakerData::lapRlt}, {"lapRrt", &LoudSpeakerData::lapRrt},
        {"grpBAp1", &LoudSpeakerData::grpBAp1}, {"grpTAp1", &LoudSpeakerData::grpTAp1},
    };
    return corners;
}

const double *CornerOf(const LoudSpeakerData *d, const QString &name)
{
    for (const auto &c : Corners())
        if (name == QLatin1String(c.first))
            return d->*c.second;
    return nullptr;
}

void Chain(ChainCase &c, const QStringList &specs, const QStringList &splays, int anchorPoint = 0)
{
    MakeChain(c, specs, splays, 0, anchorPoint);
    for (int i = 0; i < specs.size(); ++i)
        if (LoudSpeakerData *d = c.Data(i))
            FillCorners(d);
}

int RecordOf(const QelCabinetChainResult &r, int element)
{
    for (int k = 0; k < r.records.size(); ++k)
        if (r.records[k]->elementIndex == element)
            return k;
    return -1;
}

// Turn about the vertical of element's record in the array's frame.
double TurnOf(const QelCabinetChainResult &r, int element)
{
    const M4 m = RecordMatrix(r, RecordOf(r, element));
    return std::atan2(m.m[1][0], m.m[0][0]) * 180.0 / 3.14159265358979323846;
}

// Where a named point of element's model lands in the array's frame.
void Placed(const QelCabinetChainResult &r, const ChainCase &c, int element, const QString &point, double *out)
{
    const double *p = CornerOf(c.Data(element), point);
    Apply(RecordMatrix(r, RecordOf(r, element)), p, out);
}

QelCabinetChainResult PointSource(ChainCase &c, int reference)
{
    QelCabinetChain chain(c.elements, c.anchor.get());
    return chain.BuildPointSource(reference);
}


// Rigging points of frames and plates, apart from each other and from the
// fixture's other points.
void FillRiggingPoints(LoudSpeakerData *d)
{
    const double points[4][3] = {{11.0, 21.0, 31.0}, {-12.0, 22.0, -32.0}, {13.0, -23.0, 33.0}, {-14.0, -24.0, 34.5}};
    for (int k = 0; k < 3; ++k) {
        d->crpFl1[k] = points[0][k];
        d->crpRl1[k] = points[1][k];
        d->crpRl2[k] = points[2][k];
        d->crpRr2[k] = points[3][k];
    }
}

// Elements by spec ("plate" the first half-splay plate) with every point filled.
void FanChain(ChainCase &c, const QStringList &specs, const QStringList &splays)
{
    QStringList resolved;
    for (const QString &spec : specs)
        resolved << (spec == QLatin1String("plate") ? QStringLiteral("halfSplayPlate") : spec);
    Chain(c, resolved, splays);
    for (int i = 0; i < specs.size(); ++i)
        if (LoudSpeakerData *d = c.Data(i))
            FillRiggingPoints(d);
}

M4 MoveFlipped(const double *p, double sign)
{
    return Move(sign * p[0], sign * p[1], -sign * p[2]);
}

QelCabinetChainResult NPointSource(ChainCase &c, int reference)
{
    QelCabinetChain chain(c.elements, c.anchor.get());
    return chain.BuildNPointSource(reference);
}

} // namespace

class TestCabinetChainPointSource : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        LoadChainRegistry();
        QVERIFY(!ModelBySpec(QStringLiteral("plain")).isEmpty());
        QVERIFY(!ModelBySpec(QStringLiteral("frame")).isEmpty());
    }
    void cleanupTestCase() { ReleaseChainRegistry(); }

    // Walk order, the joints (element: its hinge corner on the neighbour's
    // exit corner, towards the reference) and each element's turn in the
    // array's frame.
    void walk_data()
    {
        QTest::addColumn<QStringList>("splays");
        QTest::addColumn<int>("reference");
        QTest::addColumn<int>("anchorPoint");
        QTest::addColumn<QList<int>>("order");
        // "element:hinge>neighbour:exit"
        QTest::addColumn<QStringList>("joints");
        QTest::addColumn<QList<double>>("turns");
        QTest::addColumn<QList<double>>("entrySplays");
        QTest::newRow("reference in the middle") << L("-4 0 6") << 1 << 0 << QList<int>{1, 2, 0}
                                                 << L("2:lapFlt>1:lapFrt 0:lapFrt>1:lapFlt")
                                                 << QList<double>{-4.0, 0.0, 6.0} << QList<double>{-0.0, -6.0, -4.0};
        QTest::newRow("reference first") << L("0 5 -3") << 0 << 0 << QList<int>{0, 1, 2}
                                         << L("1:lapFlt>0:lapFrt 2:lapRlt>1:lapRrt")
                                         << QList<double>{0.0, 5.0, 2.0} << QList<double>{-0.0, -5.0, 3.0};
        QTest::newRow("reference last") << L("2 3 0") << 2 << 0 << QList<int>{2, 1, 0}
                                        << L("1:lapRrt>2:lapRlt 0:lapRrt>1:lapRlt")
                                        << QList<double>{3.0 + 2.0, 3.0, 0.0} << QList<double>{-0.0, 3.0, 2.0};
        QTest::newRow("reference last, negative splays above") << L("-2 -3 0") << 2 << 0 << QList<int>{2, 1, 0}
                                                              << L("1:lapFrt>2:lapFlt 0:lapFrt>1:lapFlt")
                                                              << QList<double>{-3.0 - 2.0, -3.0, 0.0}
                                                              << QList<double>{-0.0, -3.0, -2.0};
        // Off the midway case the upper chain starts turned the other way,
        // by minus the reference's splay, as the cabinet model walks it.
        QTest::newRow("reference last, turned") << L("2 3 4") << 2 << 0 << QList<int>{2, 1, 0} << QStringList()
                                                << QList<double>{-4.0 + 3.0 + 2.0, -4.0 + 3.0, 4.0}
                                                << QList<double>{-4.0, 3.0, 2.0};
        QTest::newRow("zero splays take the rear corners") << L("0 0 0") << 1 << 0 << QList<int>{1, 2, 0}
                                                           << L("2:lapRlt>1:lapRrt 0:lapRrt>1:lapRlt")
                                                           << QList<double>{0.0, 0.0, 0.0}
                                                           << QList<double>{-0.0, -0.0, 0.0};
        QTest::newRow("midway at the front") << L("0 5 7") << 1 << 15 << QList<int>{1, 2, 0}
                                             << L("2:lapFlt>1:lapFrt 0:lapRrt>1:lapRlt")
                                             << QList<double>{5.0, 5.0, 7.0} << QList<double>{-5.0, -7.0 + 5.0, 0.0};
        QTest::newRow("midway at the rear") << L("-3 5 7") << 1 << 16 << QList<int>{1, 2, 0}
                                            << L("2:lapFlt>1:lapFrt 0:lapFrt>1:lapFlt")
                                            << QList<double>{2.0, 5.0, 7.0} << QList<double>{-5.0, -2.0, -3.0};
        QTest::newRow("anchor 14 is not midway") << L("0 5 7") << 1 << 14 << QList<int>{1, 2, 0}
                                                 << L("2:lapFlt>1:lapFrt")
                                                 << QList<double>{-5.0, 5.0, 12.0} << QList<double>{-5.0, -7.0, 0.0};
        QTest::newRow("one cabinet") << L("5") << 0 << 0 << QList<int>{0} << QStringList() << QList<double>{5.0}
                                     << QList<double>{-5.0};
    }
    void walk()
    {
        QFETCH(QStringList, splays);
        QFETCH(int, reference);
        QFETCH(int, anchorPoint);
        QFETCH(QList<int>, order);
        QFETCH(QStringList, joints);
        QFETCH(QList<double>, turns);
        QFETCH(QList<double>, entrySplays);
        ChainCase c;
        QStringList specs;
        for (int i = 0; i < splays.size(); ++i)
            specs << QStringLiteral("plain");
        Chain(c, specs, splays, anchorPoint);
        const QelCabinetChainResult r = PointSource(c, reference);

        QCOMPARE(r.records.size(), order.size());
        QCOMPARE(static_cast<int>(r.model->GetNumberOfSpeakers()), order.size());
        for (int k = 0; k < order.size(); ++k) {
            QCOMPARE(r.records[k]->elementIndex, order[k]);
            QCOMPARE(r.model->GetSpeakerMathModel(static_cast<unsigned long>(k))->splayAngle, entrySplays[k]);
        }
        for (const QString &joint : joints) {
            const QString a = joint.section(QLatin1Char('>'), 0, 0), b = joint.section(QLatin1Char('>'), 1, 1);
            double hinge[3], exit[3];
            Placed(r, c, a.section(QLatin1Char(':'), 0, 0).toInt(), a.section(QLatin1Char(':'), 1), hinge);
            Placed(r, c, b.section(QLatin1Char(':'), 0, 0).toInt(), b.section(QLatin1Char(':'), 1), exit);
            QVERIFY2(Near(hinge, exit, 1e-9), qPrintable(joint));
        }
        for (int i = 0; i < turns.size(); ++i)
            QVERIFY2(std::fabs(TurnOf(r, i) - turns[i]) < 1e-9,
                     qPrintable(QStringLiteral("element %1 turns %2").arg(i).arg(TurnOf(r, i))));
        // The reference is drawn turned by its own splay, at the origin.
        COMPARE_M4(RecordMatrix(r, 0), RotZ(QelCabinetChain::SplayValue(c.elements[reference])) * Scale(0.001));
        QCOMPARE(r.model->GetPointSourceSpeakerIndex(), reference);
        // Rear-of-line points: the reference behind its rear face, the others
        // halfway up their rear centre line.
        const LoudSpeakerData *d = c.Data(0);
        const double refRear[3] = {-d->depth, 0.0, 0.0};
        QVERIFY(Near(r.records[0]->rear, refRear));
        const double rear[3] = {-d->depth, (d->lrpRct[1] + d->lrpRcb[1]) / 2, (d->lrpRct[2] + d->lrpRcb[2]) / 2};
        for (int k = 1; k < r.records.size(); ++k)
            QVERIFY(Near(r.records[k]->rear, rear));
    }

    // The reference's entry: its exit corner, corners and the system placed
    // from the anchor.
    void referenceEntry()
    {
        ChainCase c;
        Chain(c, L("plain plain plain"), L("1 -2 3"));
        c.anchor->setX(4.0);
        const QelCabinetChainResult r = PointSource(c, 1);
        const QelSpeakerMathModel *entry = r.model->GetSpeakerMathModel(0);
        const LoudSpeakerData *d = c.Data(1);
        QCOMPARE(entry->modelName, c.models[1]);
        QVERIFY(Near(entry->refPoint, d->lapFrt));
        QVERIFY(Near(entry->frontLeftTop, d->lapFlt));
        QVERIFY(Near(entry->rearRightTop, d->lapRrt));
        QVERIFY(!entry->isGridElement);
        // The lower neighbour turns on its rear left corner, the upper one on its rear right corner.
        QVERIFY(Near(r.model->GetSpeakerMathModel(1)->rotPoint1, d->lapRlt));
        QVERIFY(Near(r.model->GetSpeakerMathModel(2)->rotPoint2, d->lapRrt));
        QCOMPARE(r.model->GetPosition()[0], 4.0);
    }

    // A frame hangs on its bottom attachment point and exits on its top one.
    void frames()
    {
        ChainCase c;
        Chain(c, L("plain frame plain"), L("0 0 4"));
        const QelCabinetChainResult r = PointSource(c, 0);
        double hinge[3], exit[3];
        Placed(r, c, 1, QStringLiteral("grpBAp1"), hinge);
        Placed(r, c, 0, QStringLiteral("lapRrt"), exit);
        QVERIFY(Near(hinge, exit, 1e-9));
        Placed(r, c, 2, QStringLiteral("lapFlt"), hinge);
        Placed(r, c, 1, QStringLiteral("grpTAp1"), exit);
        QVERIFY(Near(hinge, exit, 1e-9));
        QVERIFY(r.model->GetSpeakerMathModel(1)->isGridElement);
        const double origin[3] = {0.0, 0.0, 0.0};
        QVERIFY(Near(r.records[1]->rear, origin));

        // A frame as the reference: its top attachment point is its exit.
        ChainCase up;
        Chain(up, L("plain frame"), L("-2 0"));
        const QelCabinetChainResult u = PointSource(up, 1);
        Placed(u, up, 0, QStringLiteral("lapFrt"), hinge);
        Placed(u, up, 1, QStringLiteral("grpTAp1"), exit);
        QVERIFY(Near(hinge, exit, 1e-9));
        QVERIFY(Near(u.model->GetSpeakerMathModel(0)->refPoint, up.Data(1)->grpTAp1));
    }

    // n records, entries and accessory points for n elements; the accessory
    // points in element order although the records are in walk order.
    void oneOfEachPerElement_data()
    {
        QTest::addColumn<QStringList>("specs");
        QTest::addColumn<int>("reference");
        QTest::newRow("unknown reference") << L("plain unknown plain") << 1;
        QTest::newRow("unknown below") << L("plain plain unknown") << 0;
        QTest::newRow("unknown above") << L("unknown plain plain") << 2;
        QTest::newRow("data without rigging as reference") << L("plain noRig plain") << 1;
        QTest::newRow("data without rigging below") << L("plain noRig plain") << 0;
        QTest::newRow("no mesh") << L("plain noMesh plain") << 2;
    }
    void oneOfEachPerElement()
    {
        QFETCH(QStringList, specs);
        QFETCH(int, reference);
        const QString noRig = QStringLiteral("Chain test model without rigging");
        const QString noMesh = QStringLiteral("Chain test model without mesh");
        QStringList resolved;
        for (const QString &s : specs)
            resolved << (s == QLatin1String("noRig") || s == QLatin1String("noMesh") ? QStringLiteral("unknown") : s);
        ChainCase c;
        Chain(c, resolved, L("1 2 3"));
        for (int i = 0; i < specs.size(); ++i) {
            if (specs[i] == QLatin1String("noRig")) {
                QVERIFY(LoadModel(noRig));
                FillPoints(PhysicalData(noRig));
                c.elements[i]->setModel(noRig);
            } else if (specs[i] == QLatin1String("noMesh")) {
                QVERIFY(LoadDataOnly(noMesh));
                FillPoints(PhysicalData(noMesh));
                c.elements[i]->setModel(noMesh);
            }
        }
        const QelCabinetChainResult r = PointSource(c, reference);
        QCOMPARE(r.records.size(), 3);
        QCOMPARE(static_cast<int>(r.model->GetNumberOfSpeakers()), 3);
        QCOMPARE(r.accessoryPoints.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const bool known = PhysicalData(c.elements[i]->getModel()) != nullptr;
            QCOMPARE(r.accessoryPoints[i], known ? QVector3D(7.0f, 8.0f, 9.0f) : QVector3D());
        }
        // The reference's entry is named after its model whenever it has data.
        const LoudSpeakerData *ref = PhysicalData(c.elements[reference]->getModel());
        QCOMPARE(r.model->GetSpeakerMathModel(0)->modelName, ref ? ref->name : QString());
        const double noData[3] = {-850.9, 0.0, 0.0};
        if (!ref)
            QVERIFY(Near(r.records[0]->rear, noData));
        int meshes = 0;
        for (const QString &s : specs)
            meshes += s == QLatin1String("plain") || s == QLatin1String("noRig") ? 1 : 0;
        QCOMPARE(static_cast<int>(r.mesh->GetNumberOfCells()), meshes);
    }

    // ---------------------------------------------------------------- N-point source

    // Records once per element (a plate once), entries once per visit (a
    // plate twice), meshes per visit, records in walk order.
    void nPointSourceLayouts_data()
    {
        QTest::addColumn<QStringList>("specs");
        QTest::addColumn<int>("reference");
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<int>("entries");
        QTest::newRow("reference first") << L("plain plate plain") << 0 << QList<int>{0, 1, 2} << 4;
        QTest::newRow("reference in the middle") << L("plain plate plain plate plain") << 1
                                                 << QList<int>{2, 3, 4, 1, 0} << 7;
        QTest::newRow("reference last") << L("plain plate plain") << 1 << QList<int>{2, 1, 0} << 4;
        QTest::newRow("top frame as reference") << L("frame plain plate plain") << 0 << QList<int>{0, 1, 2, 3} << 5;
        QTest::newRow("cabinet under a top frame") << L("frame plain plate plain") << 1 << QList<int>{1, 2, 3, 0}
                                                   << 5;
        QTest::newRow("one cabinet") << L("plain") << 0 << QList<int>{0} << 1;
    }
    void nPointSourceLayouts()
    {
        QFETCH(QStringList, specs);
        QFETCH(int, reference);
        QFETCH(QList<int>, order);
        QFETCH(int, entries);
        ChainCase c;
        FanChain(c, specs, L("0 -30 0 10 0"));
        const QelCabinetChainResult r = NPointSource(c, reference);
        QCOMPARE(r.records.size(), order.size());
        for (int k = 0; k < order.size(); ++k)
            QCOMPARE(r.records[k]->elementIndex, order[k]);
        QCOMPARE(static_cast<int>(r.model->GetNumberOfSpeakers()), entries);
        QCOMPARE(static_cast<int>(r.mesh->GetNumberOfCells()), entries);
        QCOMPARE(r.accessoryPoints.size(), specs.size());
    }

    // C0, P0, C1 from C0 with splays (0, -30, 0): the plate turns by half its
    // angle on its first half and not on its second; C1 by the other half.
    void nPointSourceDown()
    {
        ChainCase c;
        FanChain(c, L("plain plate plain"), L("0 -30 0"));
        const QelCabinetChainResult r = NPointSource(c, 0);
        const LoudSpeakerData *cab = c.Data(0), *plate = c.Data(1);
        const M4 c0 = RotZ(0.0) * Scale(0.001);
        const M4 p0 = c0 * Move(cab->lrpRcRp2) * RotZ(-15.0) * MoveFlipped(plate->crpRl2, -1.0);
        const double firstExit[3] = {plate->crpRl2[0], plate->crpRl2[1], -566.674 - plate->crpRl2[2]};
        const M4 p0b = p0 * Move(firstExit) * Move(plate->crpRl2, -1.0);
        const M4 c1 = p0b * Move(plate->crpRr2) * RotZ(-15.0) * MoveFlipped(cab->lrpRcRp1, -1.0);
        COMPARE_M4(RecordMatrix(r, 0), c0);
        COMPARE_M4(RecordMatrix(r, 1), p0);
        COMPARE_M4(RecordMatrix(r, 2), c1);
        const QList<double> splays{0.0, 30.0, 30.0, -0.0};
        for (int k = 0; k < 4; ++k)
            QCOMPARE(r.model->GetSpeakerMathModel(static_cast<unsigned long>(k))->splayAngle, splays[k]);
        QVERIFY(Near(r.model->GetSpeakerMathModel(0)->refPoint, cab->lrpRcRp2));
        QVERIFY(Near(r.model->GetSpeakerMathModel(1)->refPoint, plate->crpRl2));
        QVERIFY(Near(r.model->GetSpeakerMathModel(2)->refPoint, plate->crpRr2));
        QVERIFY(Near(r.model->GetSpeakerMathModel(3)->refPoint, cab->lapRlt));
        QCOMPARE(r.model->GetPointSourceSpeakerIndex(), 0);
    }

    // C0, P0, C1, P1, C2 from C1 (reference 1, element 2), splays
    // (0, 20, 3, -10, 0): the reference turns by minus its splay, the upper
    // plate's first half is let down by the reference's front height.
    void nPointSourceUp()
    {
        ChainCase c;
        FanChain(c, L("plain plate plain plate plain"), L("0 20 3 -10 0"));
        const QelCabinetChainResult r = NPointSource(c, 1);
        const LoudSpeakerData *cab = c.Data(0), *plate = c.Data(1);
        const M4 c1 = RotZ(-3.0) * Scale(0.001);
        const M4 p1 = c1 * Move(cab->lrpRcRp1) * RotZ(-5.0) * MoveFlipped(plate->crpRl2, -1.0);
        const M4 p0 = RotZ(-3.0) * Scale(0.001) * Move(cab->lrpRcRp1) * RotZ(-10.0) * MoveFlipped(plate->crpRr2, -1.0);
        const double firstExit[3] = {plate->crpRr2[0], plate->crpRr2[1], -plate->crpRr2[2] - cab->frontHeight};
        const M4 p0b = p0 * Move(firstExit) * Move(plate->crpRr2, -1.0);
        const M4 c0 = p0b * Move(plate->crpRl2) * RotZ(-10.0) * MoveFlipped(cab->lrpRcRp2, -1.0);
        COMPARE_M4(RecordMatrix(r, 0), c1);
        COMPARE_M4(RecordMatrix(r, 1), p1);
        COMPARE_M4(RecordMatrix(r, 3), p0);
        COMPARE_M4(RecordMatrix(r, 4), c0);
        QCOMPARE(r.model->GetPointSourceSpeakerIndex(), 1);
        // C0's entry turns on its rear right corner, by plus its splay.
        const QelSpeakerMathModel *last = r.model->GetSpeakerMathModel(6);
        QVERIFY(Near(last->rotPoint1, cab->lapRrt));
        QVERIFY(Near(last->refPoint, cab->lapRrt));
    }

    // F, C0, P0, C1 from the frame: the frame is let down, C0 hangs a
    // quarter turn about X below it and turns by minus its splay; the plate's
    // first half lets the chain down by the plate spacing, its second half
    // leaves on its own point, and C1 hangs there by the mirror of its upper
    // rear rotation point, as side by side, turned by the other half.
    void nPointSourceTopFrame()
    {
        ChainCase c;
        FanChain(c, L("frame plain plate plain"), L("2 6 20 0"));
        const QelCabinetChainResult r = NPointSource(c, 0);
        const LoudSpeakerData *frame = c.Data(0), *cab = c.Data(1), *plate = c.Data(2);
        const M4 f = Move(0.0, 0.0, -0.0142) * RotZ(-2.0) * Scale(0.001);
        const M4 c0 = f * MoveFlipped(frame->crpRl1, 1.0) * Move(0.0, 0.0, 14.2) * RotX(-90.0) * RotZ(-6.0) *
                      Move(cab->lrpRcRp2, -1.0);
        const M4 p0 = c0 * Move(cab->lrpRcRp1) * RotZ(-10.0) * MoveFlipped(plate->crpRr2, -1.0);
        const double firstExit[3] = {plate->crpRr2[0], plate->crpRr2[1], -566.674 - plate->crpRr2[2]};
        const M4 c1 = p0 * Move(firstExit) * Move(plate->crpRr2, -1.0) * Move(plate->crpRl2) * RotZ(-10.0) *
                      MoveFlipped(cab->lrpRcRp1, -1.0);
        COMPARE_M4(RecordMatrix(r, 0), f);
        COMPARE_M4(RecordMatrix(r, 1), c0);
        COMPARE_M4(RecordMatrix(r, 2), p0);
        COMPARE_M4(RecordMatrix(r, 3), c1);
        QVERIFY(Near(r.model->GetSpeakerMathModel(2)->refPoint, plate->crpRr2));
        QVERIFY(Near(r.model->GetSpeakerMathModel(3)->refPoint, plate->crpRl2));
        const QelSpeakerMathModel *frameEntry = r.model->GetSpeakerMathModel(0);
        QVERIFY(Near(frameEntry->refPoint, frame->crpRl1));
        QVERIFY(frameEntry->isGridElement);
        QCOMPARE(frameEntry->modelName, c.models[0]);
    }

    // Walks that meet the elements out of order still give the accessory
    // points in element order: every model carries a point of its own.
    void accessoryPointsInElementOrder_data()
    {
        QTest::addColumn<bool>("nPoint");
        QTest::addColumn<QStringList>("specs");
        QTest::addColumn<int>("reference");
        QTest::newRow("point source, reference in the middle") << false << L("plain oneRotation frame") << 1;
        QTest::newRow("point source, reference last") << false << L("plain oneRotation frame") << 2;
        QTest::newRow("N-point source, reference last") << true << L("plain plate oneRotation") << 1;
    }
    void accessoryPointsInElementOrder()
    {
        QFETCH(bool, nPoint);
        QFETCH(QStringList, specs);
        QFETCH(int, reference);
        ChainCase c;
        FanChain(c, specs, L("0 -4 6"));
        QCOMPARE(QSet<QString>(c.models.begin(), c.models.end()).size(), specs.size());
        for (int i = 0; i < specs.size(); ++i) {
            LoudSpeakerData *d = c.Data(i);
            QVERIFY(d);
            for (int k = 0; k < 3; ++k)
                d->accessoryPoint[k] = 100.0 * (i + 1) + k;
        }
        const QelCabinetChainResult r = nPoint ? NPointSource(c, reference) : PointSource(c, reference);
        QVERIFY(r.records.first()->elementIndex != 0);
        QCOMPARE(r.accessoryPoints.size(), specs.size());
        for (int i = 0; i < specs.size(); ++i)
            QCOMPARE(r.accessoryPoints[i], QVector3D(100.0f * (i + 1), 100.0f * (i + 1) + 1.0f, 100.0f * (i + 1) + 2.0f));
    }

    // A first cabinet with data but no rigging row is logged with its part in
    // the walk: the fans' reference, the stack's bottom.
    void missingRiggingLogged_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("part");
        QTest::newRow("point source") << "pointSource" << "reference";
        QTest::newRow("N-point source") << "nPointSource" << "reference";
        QTest::newRow("ground stack") << "stack" << "bottom";
    }
    void missingRiggingLogged()
    {
        QFETCH(QString, kind);
        QFETCH(QString, part);
        const QString noRig = QStringLiteral("Chain test model without rigging");
        ChainCase c;
        Chain(c, L("unknown plain"), L("0 0"));
        QVERIFY(LoadModel(noRig));
        FillPoints(PhysicalData(noRig));
        c.elements[0]->setModel(noRig);
        LogTail log;
        log.open();
        QelCabinetChain chain(c.elements, c.anchor.get());
        const QelCabinetChainResult r = kind == QLatin1String("stack") ? chain.BuildGroundStack()
                                        : kind == QLatin1String("nPointSource") ? chain.BuildNPointSource(0)
                                                                                 : chain.BuildPointSource(0);
        const QString expected = QStringLiteral("Cabinet chain: no rigging constraints for the %1 model \"%2\"; a "
                                                "default entry takes its place")
                                     .arg(part, PhysicalData(noRig)->name);
        const QStringList lines = log.messages();
        QVERIFY2(lines.join(QLatin1Char('\n')).contains(expected), qPrintable(lines.join(QLatin1Char('\n'))));
        QCOMPARE(r.model->GetSpeakerMathModel(0)->modelName, PhysicalData(noRig)->name);
    }

    void referenceOutsideBuildsNothing()
    {
        ChainCase c;
        Chain(c, L("plain plain"), L("0 0"));
        for (int reference : {-1, 2}) {
            for (const QelCabinetChainResult &r : {PointSource(c, reference), NPointSource(c, reference)}) {
                QVERIFY(r.records.isEmpty());
                QCOMPARE(static_cast<int>(r.model->GetNumberOfSpeakers()), 0);
                QVERIFY(r.mesh);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestCabinetChainPointSource)
#include "tst_cabinet_chain_point_source.moc"
