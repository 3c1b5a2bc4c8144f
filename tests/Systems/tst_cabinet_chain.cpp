// The cabinet chain without a scene object: the flown walk (head frames,
// rotation points below a cabinet and below a frame with their thresholds,
// the entries' rotation points, attachment points), the ground stack (base
// offset, bottom, foot and top points, the rear-hang flag), the single
// cabinet, rear-facing turns, splay texts, and one record, accessory point and
// entry per element whatever data is missing. Models are named by role; which
// point a joint used is read back from the records' transforms.
#include "CabinetChainFixture.h"
#include "FlownRuleRows.h"

#include "Project/QelProjectManager.h"

#include <QTest>

#include <vtkPolyData.h>

namespace {

// Builds the flown walk with a chain that ends with the call, so the checks read the result alone;
// the elements and the anchor stay with the case, which must outlive its use.
QelCabinetChainResult Flown(ChainCase &c)
{
    QelCabinetChain chain(c.elements, c.anchor.get());
    return chain.BuildFlown();
}

// Stack counterpart of Flown: the elements run from the bottom up, so index 0 is the base and
// index + 1 stands on index.
QelCabinetChainResult Stack(ChainCase &c)
{
    QelCabinetChain chain(c.elements, c.anchor.get());
    return chain.BuildGroundStack();
}

} // namespace

// The table-driven joint tests share one shape: a row names models by spec and gives splay texts,
// MakeChain turns them into a ChainCase, a builder runs, and JointOf or NameOf turns the resulting
// transforms and points back into field names. Comparing names instead of coordinates shows at
// once which rigging point a rule picked. Rows such as -8 and -7.9 sit on both sides of a
// threshold, so a shifted limit shows up in one of them.
class TestCabinetChain : public QObject
{
    Q_OBJECT

    // Shared checks of one element of a built chain.
    void CheckJoint(const QelCabinetChainResult &r, ChainCase &c, int index, const QString &foot, int turn,
                    int entrySign, const QString &rotation)
    {
        // A joint lies between two neighbours, so index must be at least 1: the element before it
        // supplies the point it is joined to, and this one the foot point.
        const Joint j = JointOf(r, index, c.Data(index - 1), c.Data(index));
        QCOMPARE(j.foot, foot);
        // SplayValue gives single precision. Taking the expectation from it, not from parsing the
        // text as a double, lets a splay such as 4.9 match what the chain worked with.
        const double s = QelCabinetChain::SplayValue(c.elements.at(index));
        // With a splay of 3, a turn of -1 expects the mesh to have turned by -3. The angle is
        // recovered from the records' transforms, hence the tolerance.
        QVERIFY2(std::fabs(j.turn - turn * s) < 1e-9, qPrintable(QString::number(j.turn)));
        // A failed check returns from this helper and not from the test that called it.
        const QelSpeakerMathModel *entry = r.model->GetSpeakerMathModel(index);
        QVERIFY(entry);
        QCOMPARE(entry->splayAngle, entrySign * s);
        // An empty text in a row leaves the entry's rotation points unchecked.
        if (!rotation.isEmpty())
            QCOMPARE(RotationPointsOf(entry, c.Data(index)), rotation);
    }

private slots:
    // Runs once before the tests. ModelBySpec gives an empty name when no model fits a spec, and
    // failing here stops the run before rows fail one by one for want of a model.
    void initTestCase()
    {
        LoadChainRegistry();
        for (const char *spec : {"plain", "frame", "bothFrame", "oneRotation"})
            QVERIFY2(!ModelBySpec(QLatin1String(spec)).isEmpty(), spec);
    }
    void cleanupTestCase() { ReleaseChainRegistry(); }

    void splayTexts_data()
    {
        QTest::addColumn<QString>("text");
        // The column type has to be the exact type named in QFETCH below, float and not double, or
        // the fetch aborts the test.
        QTest::addColumn<float>("value");
        QTest::newRow("degrees") << QStringLiteral("3\u00B0") << 3.0f;
        QTest::newRow("without a unit sign") << QStringLiteral("10") << 10.0f;
        QTest::newRow("empty") << QString() << 0.0f;
        QTest::newRow("negative zero") << QStringLiteral("-0\u00B0") << 0.0f;
        QTest::newRow("single precision") << QStringLiteral("4.9\u00B0") << 4.9f;
        QTest::newRow("not a number") << QStringLiteral("abc\u00B0") << 0.0f;
    }
    void splayTexts()
    {
        QFETCH(QString, text);
        QFETCH(float, value);
        QelSystemLoudSpeakerElement e(QStringLiteral("x"), text, false, QString(), QString());
        QCOMPARE(QelCabinetChain::SplayValue(&e), value);
    }

    // Rotation point, turn, entry splay and entry rotation points of element
    // index. turn: 1 when the mesh turns by the splay, -1 when by its
    // negative; entrySign likewise for the entry's splay (the cabinet model's
    // sign is the negative of the splay).
    void flownRotation_data() { FlownRotationRows(); }
    void flownRotation()
    {
        QFETCH(QStringList, specs);
        QFETCH(QStringList, splays);
        QFETCH(int, index);
        QFETCH(QString, foot);
        QFETCH(int, turn);
        QFETCH(int, entrySign);
        QFETCH(QString, rotation);
        ChainCase c;
        MakeChain(c, specs, splays);
        // An empty name means that a spec matched no model. Stopping here names the specs, where a
        // chain with absent data would fail later on some point.
        for (const QString &m : c.models)
            QVERIFY2(!m.isEmpty(), qPrintable(specs.join(QLatin1Char(' '))));
        const QelCabinetChainResult r = Flown(c);
        QCOMPARE(r.records.size(), specs.size());
        CheckJoint(r, c, index, foot, turn, entrySign, rotation);
    }

    // A version-2 file of group 7 b rotates about its first front point, its
    // sign turned as for every rear-facing cabinet.
    void flownVersionTwo()
    {
        ChainCase c;
        // The last argument is the file version. With a splay of 3 the mesh turns by -3 and the
        // entry keeps +3, the reverse of the signs that the plain row of stackFoot expects.
        MakeChain(c, L("plain flownCabinetGroup7@b"), L("0 3"), 2);
        const QelCabinetChainResult r = Flown(c);
        CheckJoint(r, c, 1, QStringLiteral("lrpFcRp1"), -1, 1, QStringLiteral("lrpFcRp1"));
    }

    // The attachment point element index offers the element below (its
    // entry's reference point, and what the element below hangs from).
    void flownAttachment_data() { FlownAttachmentRows(); }
    void flownAttachment()
    {
        QFETCH(QStringList, specs);
        QFETCH(QStringList, splays);
        QFETCH(int, index);
        QFETCH(QString, attachment);
        ChainCase c;
        MakeChain(c, specs, splays);
        for (const QString &m : c.models)
            QVERIFY2(!m.isEmpty(), qPrintable(specs.join(QLatin1Char(' '))));
        const QelCabinetChainResult r = Flown(c);
        // The same point is checked from two sides: here as the entry's reference point, and below
        // as the point the next element's transform shows it hanging from. The first could be
        // right while the mesh hangs elsewhere.
        QCOMPARE(NameOf(c.Data(index), r.model->GetSpeakerMathModel(index)->refPoint), attachment);
        if (index + 1 < specs.size())
            QCOMPARE(JointOf(r, index + 1, c.Data(index), c.Data(index + 1)).above, attachment);
    }

    // The head frame's attachment point by its group and the cabinet below.
    void headFrame_data() { HeadFrameRows(); }
    void headFrame()
    {
        QFETCH(QStringList, specs);
        QFETCH(QStringList, splays);
        QFETCH(QString, attachment);
        ChainCase c;
        MakeChain(c, specs, splays);
        const QelCabinetChainResult r = Flown(c);
        const LoudSpeakerData *d = c.Data(0);
        const double *a = r.model->GetSpeakerMathModel(0)->refPoint;
        if (attachment == QLatin1String("mirrored-grpBAp4") || attachment == QLatin1String("mirrored-rear-grpBAp4")) {
            // x about the rear face from the first bottom point (from the
            // third, the rear one, for a cabinet hung by its front half); y
            // and z of the fourth.
            const double x = attachment == QLatin1String("mirrored-grpBAp4") ? d->grpBAp1[0] : d->grpBAp3[0];
            // This mirrors x at half the depth: with a depth of 800, x = -100 becomes -800 + 100 =
            // -700, and x = 0 becomes -800.
            const double expected[3] = {-d->depth - x, d->grpBAp4[1], d->grpBAp4[2]};
            QVERIFY(Near(a, expected));
        } else {
            QCOMPARE(NameOf(d, a), attachment);
        }
        if (specs.size() > 1) {
            // The cabinet below hangs from it.
            const M4 rel = Inverse(RecordMatrix(r, 0)) * RecordMatrix(r, 1);
            double image[3];
            const double *p = r.model->GetSpeakerMathModel(1)->rotPoint1;
            // rel takes the lower cabinet's coordinates into the head's, and the common scale
            // cancels in it. The lower cabinet's rotation point must therefore land on the head's
            // attachment point.
            Apply(rel, p, image);
            QVERIFY(Near(image, a));
        }
        // A frame head gets the system's placement; its splay is 0.
        if (attachment != QLatin1String("origin")) {
            QCOMPARE(r.model->GetSpeakerMathModel(0)->splayAngle, 0.0);
            QCOMPARE(r.model->GetPosition()[0], 1.0);
        }
    }

    // A rearward head frame's mesh is turned to face backwards and moved back
    // by its depth; another head frame's is not.
    void rearwardHeadMesh_data()
    {
        QTest::addColumn<QString>("spec");
        QTest::addColumn<bool>("turned");
        QTest::newRow("rearward") << QStringLiteral("rearwardHeadFrame#3") << true;
        QTest::newRow("forward") << QStringLiteral("flownHeadFrameGroup6") << false;
    }
    void rearwardHeadMesh()
    {
        QFETCH(QString, spec);
        QFETCH(bool, turned);
        ChainCase c;
        // The case holds just the head, with no splay text given, so the bounds below are those of
        // its mesh alone.
        MakeChain(c, {spec}, {}, 0, QEL_ANCHOR_FRONT_CENTER_BOTTOM);
        const QelCabinetChainResult r = Flown(c);
        double b[6];
        r.mesh->GetBounds(b);
        // The unit box of the fixture, in metres (single-precision points).
        const auto near = [](double a, double b) { return std::fabs(a - b) < 1e-6; };
        if (turned) {
            const LoudSpeakerData *d = c.Data(0);
            // The half turn about Z takes the box's x from 0..1 to -1..0, and the shift by the
            // depth then gives -kDepth - 1 to -kDepth, here in metres.
            QVERIFY2(near(b[0], 0.001 * (-kDepth - 1.0)) && near(b[1], 0.001 * -kDepth), qPrintable(QString::number(b[0])));
            // y is turned to -1..0 as well and then moved by the y of lapFcb, while z keeps its
            // 0..1 under a turn about Z and just moves by the z of lapFcb.
            QVERIFY(near(b[2], 0.001 * (d->lapFcb[1] - 1.0)) && near(b[3], 0.001 * d->lapFcb[1]));
            QVERIFY(near(b[4], 0.001 * d->lapFcb[2]) && near(b[5], 0.001 * (d->lapFcb[2] + 1.0)));
        } else {
            QVERIFY(near(b[0], 0.0) && near(b[1], 0.001) && near(b[4], 0.0));
        }
    }

    // Rear-facing turns come between neighbours of different facing only.
    void rearFacingTurns()
    {
        ChainCase c;
        MakeChain(c, L("plain plain plain plain"), L("0 2 2 2"));
        QelCabinetChain chain(c.elements, c.anchor.get());
        // The flags differ between elements 0 and 1 and between 2 and 3, so turns are expected at
        // 1 and 3; elements 1 and 2 face the same way and stay aligned.
        chain.SetRearFacing(true, {false, true, true, false});
        const QelCabinetChainResult r = chain.BuildFlown();
        for (int i = 1; i < 4; ++i) {
            // The relative matrix isolates the turn at this joint. In the absolute ones element 2
            // is still turned by the flip at element 1, although no new turn happens there.
            const M4 rel = Inverse(RecordMatrix(r, i - 1)) * RecordMatrix(r, i);
            // The Y axis flips under a half turn about Z.
            const bool turnedHere = rel.m[1][1] < 0.0;
            // A splay turns about Y and leaves the Y axis alone, so the sign read above tells a
            // half turn from none whatever the splay.
            QCOMPARE(turnedHere, i == 1 || i == 3);
        }
        QelCabinetChain unturned(c.elements, c.anchor.get());
        unturned.SetRearFacing(false, {false, true, true, false});
        const QelCabinetChainResult plain = unturned.BuildFlown();
        for (int i = 0; i < 4; ++i)
            QVERIFY(FromVtk(plain.records.at(i)->transform).m[1][1] > 0.0);
        QList<bool> flags;
        QelProjectManager::DeleteInstance();
        QStringList models;
        // A null element still takes a place in the list, as an empty name, so positions match the
        // element list.
        for (const QelSystemLoudSpeakerElement *e : c.elements)
            models.append(e ? e->getModel() : QString());
        QVERIFY(!QelSpeakerSystemMathModel::RearFacingFlags(models, flags));
        QVERIFY(flags.isEmpty());
    }

    // For plain cabinets under a head with splay 0 every record's transform is
    // the cabinet model's system-frame transform of the same element.
    void plainArraysAgreeWithTheCabinetModel_data()
    {
        QTest::addColumn<QStringList>("specs");
        QTest::addColumn<QStringList>("splays");
        // Each of the three rows starts with a splay of 0, because the agreement is claimed for a
        // head without splay; the splays after it may take either sign.
        QTest::newRow("frame head") << L("frame plain plain plain plain") << L("0 0 3 10.5 -2");
        QTest::newRow("cabinet head") << L("plain plain plain") << L("0 12 -4");
        QTest::newRow("frame with both points") << L("bothFrame plain plain") << L("0 10 11");
    }
    void plainArraysAgreeWithTheCabinetModel()
    {
        QFETCH(QStringList, specs);
        QFETCH(QStringList, splays);
        ChainCase c;
        MakeChain(c, specs, splays);
        const QelCabinetChainResult r = Flown(c);
        for (int i = 0; i < specs.size(); ++i) {
            vtkNew<vtkTransform> t;
            r.model->GetTransform(t, CS_SYSTEM, static_cast<unsigned long>(i));
            COMPARE_M4(RecordMatrix(r, i), FromVtk(t));
        }
    }

    // Records: front (0, 0, 0), the rear of line (the head's depth, the
    // middle of the rear points below), centre-line flags and the accessory point.
    void flownRecords()
    {
        ChainCase c;
        MakeChain(c, L("plain plain frame"), L("0 0 0"));
        const QelCabinetChainResult r = Flown(c);
        const LoudSpeakerData *d = c.Data(1);
        const double head[3] = {-kDepth, 0.0, 0.0};
        // The head's rear lies straight behind its front, while element 1 takes the midpoint of
        // two rigging points: z values of -100 and -300 would give -200.
        const double middle[3] = {(d->lrpRct[0] + d->lrpRcb[0]) / 2, (d->lrpRct[1] + d->lrpRcb[1]) / 2,
                                  (d->lrpRct[2] + d->lrpRcb[2]) / 2};
        const double origin[3] = {0.0, 0.0, 0.0};
        QVERIFY(Near(r.records[0]->rear, head));
        QVERIFY(Near(r.records[1]->rear, middle));
        QVERIFY(Near(r.records[2]->rear, origin));
        QVERIFY(Near(r.model->GetSpeakerMathModel(1)->rol, middle));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(Near(r.records[i]->front, origin));
            QCOMPARE(r.records[i]->systemCenterLine, true);
            QCOMPARE(r.records[i]->cabinetCenterLine, i % 2 == 0);
            QCOMPARE(r.accessoryPoints[i], QVector3D(7.0f, 8.0f, 9.0f));
        }
        // A single head: the scale and its own splay.
        ChainCase one;
        MakeChain(one, L("plain"), L("30"));
        const QelCabinetChainResult single = Flown(one);
        // The scale acts first, turning millimetres into metres, and the head is then turned about
        // its own origin with no offset.
        COMPARE_M4(RecordMatrix(single, 0), RotY(30.0) * Scale(0.001));
    }

    // n records, n accessory points and n entries for n elements, whatever is missing.
    void oneOfEachPerElement_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("specs");
        QTest::addColumn<int>("expected");
        for (const char *kind : {"flown", "stack", "single"}) {
            // BuildSingle makes one record however many elements it is given, while the other two
            // make one per element, here four.
            const int many = QString::fromLatin1(kind) == QLatin1String("single") ? 1 : 4;
            QTest::addRow("%s, unknown models", kind) << kind << L("unknown plain unknown plain") << many;
            QTest::addRow("%s, all unknown", kind) << kind << L("unknown unknown unknown unknown") << many;
            QTest::addRow("%s, data without rigging", kind) << kind << L("noRig plain noRig frame") << many;
            QTest::addRow("%s, no mesh", kind) << kind << L("noMesh plain noMesh plain") << many;
        }
    }
    void oneOfEachPerElement()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, specs);
        QFETCH(int, expected);
        // Models without a rigging row or without a mesh file, under names of
        // this test's own.
        const QString noRig = QStringLiteral("Chain test model without rigging");
        const QString noMesh = QStringLiteral("Chain test model without mesh");
        QStringList resolved;
        // The two names are known to this test and not to MakeChain, so they go in as unknown and
        // the element gets its real model name afterwards.
        for (const QString &s : specs)
            resolved << (s == QLatin1String("noRig") || s == QLatin1String("noMesh") ? QStringLiteral("unknown") : s);
        ChainCase c;
        MakeChain(c, resolved, {});
        for (int i = 0; i < specs.size(); ++i) {
            if (specs[i] == QLatin1String("noRig")) {
                QVERIFY(LoadModel(noRig));
                // A model can have points in its data and still lack a rigging row; FillPoints
                // gives it the points, so just the row is absent.
                FillPoints(PhysicalData(noRig));
                c.elements[i]->setModel(noRig);
            } else if (specs[i] == QLatin1String("noMesh")) {
                // Physical data without a mesh file: the record and the entry must still be made,
                // with nothing added to the mesh.
                QVERIFY(LoadDataOnly(noMesh));
                c.elements[i]->setModel(noMesh);
            }
        }
        QelCabinetChain chain(c.elements, c.anchor.get());
        const QelCabinetChainResult r = kind == QLatin1String("flown")   ? chain.BuildFlown()
                                        : kind == QLatin1String("stack") ? chain.BuildGroundStack()
                                                                         : chain.BuildSingle();
        QCOMPARE(r.records.size(), expected);
        QCOMPARE(r.accessoryPoints.size(), expected);
        QCOMPARE(static_cast<int>(r.model->GetNumberOfSpeakers()), expected);
        QVERIFY(r.mesh);
        // Each known mesh is the fixture's one triangle.
        int meshes = 0;
        // Counting stops at expected, so a single build looks at the first spec alone. The flown
        // row noMesh plain noMesh plain gives 2, and noRig plain noRig frame gives 4, because a
        // model without rigging still has a mesh.
        for (int i = 0; i < expected; ++i)
            meshes += (specs[i] == QLatin1String("plain") || specs[i] == QLatin1String("frame") ||
                       specs[i] == QLatin1String("noRig"))
                          ? 1
                          : 0;
        QCOMPARE(static_cast<int>(r.mesh->GetNumberOfCells()), meshes);
        // Entries are named after their data's model.
        for (int i = 0; i < expected; ++i) {
            const QString name = r.model->GetSpeakerMathModel(static_cast<unsigned long>(i))->modelName;
            QCOMPARE(name, PhysicalData(c.elements[i]->getModel()) ? c.elements[i]->getModel() : QString());
        }
    }

    // ---------------------------------------------------------------- single

    void single_data()
    {
        QTest::addColumn<QStringList>("specs");
        QTest::addColumn<QString>("splay");
        QTest::newRow("level") << L("plain") << QStringLiteral("0");
        QTest::newRow("turned down") << L("plain") << QStringLiteral("90");
        // The second and third elements must add nothing to the result, which is checked to have
        // one record.
        QTest::newRow("three elements") << L("plain plain plain") << QStringLiteral("-20");
        QTest::newRow("no data") << L("unknown") << QStringLiteral("0");
    }
    void single()
    {
        QFETCH(QStringList, specs);
        QFETCH(QString, splay);
        ChainCase c;
        MakeChain(c, specs, {splay, splay, splay});
        QelCabinetChain chain(c.elements, c.anchor.get());
        const QelCabinetChainResult r = chain.BuildSingle();
        QCOMPARE(r.records.size(), 1);
        const double s = splay.toDouble();
        COMPARE_M4(RecordMatrix(r, 0), RotY(s) * Scale(0.001));
        // The expected rear is the same in each row, with or without data for the model.
        const double rear[3] = {-850.9, 0.0, 0.0};
        QVERIFY(Near(r.records[0]->rear, rear));
        QCOMPARE(r.model->GetSpeakerMathModel(0)->modelName, c.Data(0) ? c.models[0] : QString());
        // The mesh is turned by the splay but the entry keeps 0.
        QCOMPARE(r.model->GetSpeakerMathModel(0)->splayAngle, 0.0);
        QCOMPARE(r.accessoryPoints[0], c.Data(0) ? QVector3D(7.0f, 8.0f, 9.0f) : QVector3D());
        if (s == 90.0) {
            // The cabinet's front (+X) faces down.
            double front[3];
            const double x[3] = {1000.0, 0.0, 0.0};
            // 1000 mm along +X become 1 m, and a turn of 90 degrees about Y takes that point to
            // (0, 0, -1).
            Apply(RecordMatrix(r, 0), x, front);
            const double down[3] = {0.0, 0.0, -1.0};
            QVERIFY(Near(front, down, 1e-12));
        }
    }

    // ---------------------------------------------------------------- ground stack

    void stackBase_data()
    {
        QTest::addColumn<QString>("spec");
        QTest::addColumn<double>("z");
        QTest::addColumn<bool>("anchored");
        // Lowered frames stand on half their front height: 400 mm gives -200.
        QTest::newRow("lowered frame") << QStringLiteral("groundStackLoweredBase") << -200.0 << true;
        QTest::newRow("other frame") << QStringLiteral("frame") << -20.0 << true;
        QTest::newRow("cabinet") << QStringLiteral("plain") << -20.0 << true;
        QTest::newRow("without an anchor") << QStringLiteral("groundStackLoweredBase") << 0.0 << false;
    }
    void stackBase()
    {
        QFETCH(QString, spec);
        QFETCH(double, z);
        QFETCH(bool, anchored);
        ChainCase c;
        MakeChain(c, {spec}, {QStringLiteral("4")});
        QelCabinetChain chain(c.elements, anchored ? c.anchor.get() : nullptr);
        const QelCabinetChainResult r = chain.BuildGroundStack();
        const double x = anchored ? 50.0 : 0.0;
        // The offsets enter with their sign turned and in metres: x = 50 and z = -200 give
        // Move(-0.05, 0, 0.2), which lifts the frame by 0.2 m. The move is leftmost, so it acts
        // after the splay of 4 degrees and is not turned by it.
        COMPARE_M4(RecordMatrix(r, 0), Move(-0.001 * x, 0.0, -0.001 * z) * RotY(4.0) * Scale(0.001));
        const double rear[3] = {-kDepth, 0.0, 0.0};
        QVERIFY(Near(r.records[0]->rear, rear));
    }

    // The bottom element's entry and top point.
    void stackBottom_data()
    {
        QTest::addColumn<QStringList>("specs");
        QTest::addColumn<QStringList>("splays");
        QTest::addColumn<QString>("top");        // what element 1 stands on; empty: not checked
        QTest::addColumn<QString>("reference");  // the bottom entry's reference point
        QTest::addColumn<QString>("rotation");   // the bottom entry's rotation points
        QTest::addColumn<bool>("grid");
        QTest::newRow("frame") << L("frame plain") << L("0 0") << "grpTAp1" << "grpTAp1" << "origin" << true;
        // This row and the next fix the edge: at -8 the switching frame already offers grpTAp2, at
        // -7.9 still grpTAp1. The splay belongs to the cabinet on top, not to the frame.
        QTest::newRow("switching frame under group 4 at -8") << L("groundStackLoweredBaseTopSwitch noRearBottom:flownCabinetGroup4") << L("0 -8") << "grpTAp2" << "grpTAp2" << "origin" << true;
        QTest::newRow("switching frame under group 4 at -7.9") << L("groundStackLoweredBaseTopSwitch noRearBottom:flownCabinetGroup4") << L("0 -7.9") << "grpTAp1" << "grpTAp1" << "origin" << true;
        QTest::newRow("switching frame alone") << L("groundStackLoweredBaseTopSwitch") << L("0") << "" << "grpTAp1" << "origin" << true;
        QTest::newRow("plain cabinet") << L("plain plain") << L("0 0") << "lrpFct" << "lrpFct" << "origin" << false;
        // A stacked subwoofer offers its rear top point, except to a group 8 cabinet, which gets
        // the front one in the next row.
        QTest::newRow("stacked subwoofer") << L("groundStackSubwoofer@plain plain") << L("0 0") << "lrpRct" << "lrpRct" << "origin" << false;
        QTest::newRow("stacked subwoofer under group 8") << L("groundStackSubwoofer@plain flownCabinetGroup8@m") << L("0 0") << "lrpFct" << "lrpFct" << "origin" << false;
        // From here on the same rear-rigged bottom meets different elements above. The point they
        // stand on changes with them, while the entry's reference point stays at the origin in all
        // but the group 1 row.
        QTest::newRow("rear-rigged alone") << L("rearBottom:flownCabinetGroup4") << L("0") << "" << "origin" << "origin" << false;
        QTest::newRow("rear-rigged under a frame") << L("rearBottom:flownCabinetGroup4 frame") << L("0 0") << "origin" << "origin" << "origin" << false;
        QTest::newRow("rear-rigged under rear-rigged") << L("rearBottom:flownCabinetGroup4 rearBottom:flownCabinetGroup4") << L("0 0") << "lrpRcRp1" << "origin" << "lrpRcRp1/lrpRcRp2" << false;
        QTest::newRow("rear-rigged under plain") << L("rearBottom:flownCabinetGroup4 plain") << L("0 0") << "lrpFct" << "origin" << "origin" << false;
        QTest::newRow("rear-rigged under group 1") << L("rearBottom:flownCabinetGroup4 flownCabinetGroup1") << L("0 0") << "" << "lrpFct" << "origin" << false;
        QTest::newRow("rear-rigged under group 4") << L("rearBottom:flownCabinetGroup4 noRearBottom:flownCabinetGroup4") << L("0 0") << "lrpFcRp1" << "origin" << "lrpFcRp1/lrpFcRp2" << false;
    }
    void stackBottom()
    {
        QFETCH(QStringList, specs);
        QFETCH(QStringList, splays);
        QFETCH(QString, top);
        QFETCH(QString, reference);
        QFETCH(QString, rotation);
        QFETCH(bool, grid);
        ChainCase c;
        MakeChain(c, specs, splays);
        for (const QString &m : c.models)
            QVERIFY2(!m.isEmpty(), qPrintable(specs.join(QLatin1Char(' '))));
        const QelCabinetChainResult r = Stack(c);
        const QelSpeakerMathModel *bottom = r.model->GetSpeakerMathModel(0);
        QCOMPARE(bottom->isGridElement, grid);
        QCOMPARE(bottom->modelName, c.models[0]);
        QCOMPARE(NameOf(c.Data(0), bottom->refPoint), reference);
        QCOMPARE(RotationPointsOf(bottom, c.Data(0)), rotation);
        // Element 1 exists just in the rows with two specs, and the lone ones leave top empty so
        // that c.Data(1) is not read.
        if (!top.isEmpty())
            QCOMPARE(JointOf(r, 1, c.Data(0), c.Data(1)).above, top);
        QCOMPARE(r.model->GetPosition()[2], 3.0);
    }

    // Foot point, turn, entry splay and rotation points of element index.
    void stackFoot_data()
    {
        // Each row gives specs, splays, index, foot point, turn, entry sign and rotation points,
        // in that order.
        JointColumns();
        QTest::newRow("plain") << L("frame plain") << L("0 3") << 1 << "lrpFcb" << 1 << -1 << "origin";
        QTest::newRow("on a frame in the stack") << L("plain frame") << L("0 3") << 1 << "grpBAp1" << 1 << -1 << "origin";
        // At -8 a group 4 cabinet stands on its rear bottom point and at -7.9 on the front one,
        // but just as the first cabinet on the base: the third of these rows has -8 at index 2 and
        // expects the front.
        QTest::newRow("group 4 first at -8") << L("frame noRearBottom:flownCabinetGroup4") << L("0 -8") << 1 << "lrpRcb" << 1 << -1 << "origin";
        QTest::newRow("group 4 first at -7.9") << L("frame noRearBottom:flownCabinetGroup4") << L("0 -7.9") << 1 << "lrpFcb" << 1 << -1 << "origin";
        QTest::newRow("group 4 second at -8") << L("frame plain noRearBottom:flownCabinetGroup4") << L("0 0 -8") << 2 << "lrpFcb" << 1 << -1 << "origin";
        QTest::newRow("group 2") << L("frame flownCabinetGroup2") << L("0 3") << 1 << "lrpDdfRp1" << 1 << -1 << "lrpDdfRp1";
        QTest::newRow("group 8") << L("frame flownCabinetGroup8@l") << L("0 3") << 1 << "lrpDdfRp1" << 1 << -1 << "lrpDdfRp1";
        QTest::newRow("stacked subwoofer") << L("frame groundStackSubwoofer@frontFacing") << L("0 3") << 1 << "lrpDdfRp3" << 1 << -1 << "lrpDdfRp3";
        // Facing backwards changes the foot point and turns both signs, so a splay of 3 gives a
        // mesh turn of -3 and an entry splay of +3.
        QTest::newRow("stacked subwoofer rear-facing") << L("frame groundStackSubwoofer@rearFacing") << L("0 3") << 1 << "lrpDdfRp1" << -1 << 1 << "lrpDdfRp1";
        QTest::newRow("rear-rigged") << L("frame rearBottom:flownCabinetGroup4") << L("0 3") << 1 << "lrpRcb" << 1 << -1 << "origin";
        QTest::newRow("rear-rigged group 7") << L("frame flownCabinetGroup7@a") << L("0 3") << 1 << "lrpFcb" << -1 << 1 << "origin";
        // The foot changes between -6 and -6.5, while the entry lists both points in either case.
        QTest::newRow("different point at -6") << L("frame dataJointedModel") << L("0 -6") << 1 << "lrpDdfRp1" << 1 << -1 << "lrpDdfRp1/lrpDdfRp2";
        QTest::newRow("different point at -6.5") << L("frame dataJointedModel") << L("0 -6.5") << 1 << "lrpDdfRp2" << 1 << -1 << "lrpDdfRp1/lrpDdfRp2";
        // The rear-hang flag: set by the element below when this one is of
        // group 4 or 2 and stands on the front.
        QTest::newRow("flagged by the bottom") << L("rearBottom:flownCabinetGroup4 noRearBottom:flownCabinetGroup4") << L("0 3") << 1 << "lrpFcb" << 1 << -1 << "origin";
        QTest::newRow("flagged group 2") << L("rearBottom:flownCabinetGroup4 flownCabinetGroup2") << L("0 3") << 1 << "lrpDdfRp1" << 1 << -1 << "lrpDdfRp1";
        // The lower rear-rigged cabinet sets the flag for the upper one, which then stands on its
        // front; directly on the frame the same spec stands on lrpRcb.
        QTest::newRow("flagged by a rear-rigged top") << L("frame rearBottom:flownCabinetGroup4 rearBottom:flownCabinetGroup4") << L("0 0 3") << 2 << "lrpFcb" << 1 << -1 << "origin";
        QTest::newRow("not flagged") << L("plain rearBottom:flownCabinetGroup4") << L("0 3") << 1 << "lrpRcb" << 1 << -1 << "origin";
    }
    void stackFoot()
    {
        QFETCH(QStringList, specs);
        QFETCH(QStringList, splays);
        QFETCH(int, index);
        QFETCH(QString, foot);
        QFETCH(int, turn);
        QFETCH(int, entrySign);
        QFETCH(QString, rotation);
        ChainCase c;
        MakeChain(c, specs, splays);
        for (const QString &m : c.models)
            QVERIFY2(!m.isEmpty(), qPrintable(specs.join(QLatin1Char(' '))));
        const QelCabinetChainResult r = Stack(c);
        CheckJoint(r, c, index, foot, turn, entrySign, rotation);
        QCOMPARE(r.model->GetSpeakerMathModel(index)->isGridElement, false);
    }

    // The top point element index offers the element set on it, and what its
    // entry keeps.
    void stackTop_data()
    {
        QTest::addColumn<QStringList>("specs");
        QTest::addColumn<QStringList>("splays");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("rotation");
        // Every row has three specs and looks at the middle one, so that it has a neighbour on
        // each side. top is what the transforms show, reference what the entry stores, and the two
        // may differ.
        QTest::newRow("frame") << L("plain frame plain") << L("0 0 0") << 1 << "grpTAp1" << "grpTAp1" << "origin";
        QTest::newRow("plain") << L("frame plain plain") << L("0 0 0") << 1 << "lrpFct" << "lrpFcb" << "origin";
        QTest::newRow("plain under a frame") << L("frame plain frame") << L("0 0 0") << 1 << "lrpFct" << "lrpFcb" << "origin";
        QTest::newRow("rear-rigged under a frame") << L("frame rearBottom:flownCabinetGroup4 frame") << L("0 0 0") << 1 << "lrpRct" << "lrpRcb" << "origin";
        QTest::newRow("group 1") << L("frame flownCabinetGroup1 plain") << L("0 0 0") << 1 << "lrpFct" << "lrpFct" << "lrpDdfRp1/lrpDdfRp2";
        QTest::newRow("group 2") << L("frame flownCabinetGroup2 plain") << L("0 0 0") << 1 << "lrpFct" << "lrpFct" << "lrpDdfRp1";
        QTest::newRow("group 6 a under group 2") << L("frame flownCabinetGroup6@a flownCabinetGroup2") << L("0 0 0") << 1 << "lrpFct" << "lrpFct" << "lrpRcb";
        QTest::newRow("group 8") << L("frame flownCabinetGroup8@m plain") << L("0 0 0") << 1 << "lrpFct" << "lrpFct" << "lrpDdfRp1";
        QTest::newRow("stacked subwoofer") << L("frame groundStackSubwoofer@plain plain") << L("0 0 0") << 1 << "lrpRct" << "lrpRct" << "lrpDdfRp3";
        QTest::newRow("stacked subwoofer under group 8") << L("frame groundStackSubwoofer@plain flownCabinetGroup8@m") << L("0 0 0") << 1 << "lrpFct" << "lrpFct" << "lrpDdfRp3";
        QTest::newRow("rear-facing stacked subwoofer") << L("frame groundStackSubwoofer@rearFacing plain") << L("0 0 0") << 1 << "lrpFct" << "lrpFct" << "lrpDdfRp1";
        // The splay of the group 4 cabinet above decides: -10 still takes the first rotation point
        // and -10.5 the second. The entry lists both in either case.
        QTest::newRow("under group 4 at -10") << L("frame plain noRearBottom:flownCabinetGroup4") << L("0 0 -10") << 1 << "lrpFcRp1" << "lrpFcb" << "lrpFcRp1/lrpFcRp2";
        QTest::newRow("under group 4 at -10.5") << L("frame plain noRearBottom:flownCabinetGroup4") << L("0 0 -10.5") << 1 << "lrpFcRp2" << "lrpFcb" << "lrpFcRp1/lrpFcRp2";
        QTest::newRow("under rear-rigged") << L("frame plain flownCabinetGroup7@b") << L("0 0 0") << 1 << "lrpRcRp1" << "lrpFcb" << "lrpRcRp1";
        QTest::newRow("under rear-rigged group 4") << L("frame plain rearBottom:flownCabinetGroup4") << L("0 0 0") << 1 << "lrpFcRp1" << "lrpFcb" << "lrpFcRp1";
        QTest::newRow("group 7 a under rear-rigged") << L("frame flownCabinetGroup7@a flownCabinetGroup7@a") << L("0 0 0") << 1 << "lrpFcRp1" << "lrpFcb" << "lrpFcRp1";
        // The two group 7 variants part here: a offers its front point, b its rear point mirrored.
        QTest::newRow("group 7 b under rear-rigged") << L("frame flownCabinetGroup7@b flownCabinetGroup7@a") << L("0 0 0") << 1 << "mirrored:lrpRcRp1" << "lrpFcb" << "mirrored:lrpRcRp1";
    }
    void stackTop()
    {
        QFETCH(QStringList, specs);
        QFETCH(QStringList, splays);
        QFETCH(int, index);
        QFETCH(QString, top);
        QFETCH(QString, reference);
        QFETCH(QString, rotation);
        ChainCase c;
        MakeChain(c, specs, splays);
        for (const QString &m : c.models)
            QVERIFY2(!m.isEmpty(), qPrintable(specs.join(QLatin1Char(' '))));
        const QelCabinetChainResult r = Stack(c);
        QCOMPARE(JointOf(r, index + 1, c.Data(index), c.Data(index + 1)).above, top);
        const QelSpeakerMathModel *entry = r.model->GetSpeakerMathModel(index);
        QCOMPARE(NameOf(c.Data(index), entry->refPoint), reference);
        QCOMPARE(RotationPointsOf(entry, c.Data(index)), rotation);
    }

    // A version-2 file of group 7 b offers its first front point.
    void stackTopVersionTwo()
    {
        ChainCase c;
        // The specs are those of the last row of stackTop; the file version is what changes the
        // expected point from the mirrored rear one to the front one.
        MakeChain(c, L("frame flownCabinetGroup7@b flownCabinetGroup7@a"), {}, 2);
        const QelCabinetChainResult r = Stack(c);
        QCOMPARE(JointOf(r, 2, c.Data(1), c.Data(2)).above, QStringLiteral("lrpFcRp1"));
        QCOMPARE(RotationPointsOf(r.model->GetSpeakerMathModel(1), c.Data(1)), QStringLiteral("lrpFcRp1"));
    }
};

// The main function sets up no GUI application, so nothing tested here may open a window. The moc
// output is included below the class because Q_OBJECT is used in a source file and not in a
// header.
QTEST_GUILESS_MAIN(TestCabinetChain)
#include "tst_cabinet_chain.moc"
