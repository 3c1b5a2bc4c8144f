// Inserting ground-stacked arrays from the builder's arguments: the inserted
// object agrees with the rebuild of the same object from its inventory record
// (face transforms, cabinet entries, system placement, acoustic centres, mesh
// bounds); the first cabinets stand where hand-worked transforms put them,
// with the builder's positive threshold and sign turns; the system model is
// placed only over a base the chain can rig; the pick-up point follows the
// base; refusals leave nothing registered; records are filed by anchor name.
#include "tests/Project/SystemInsertion.h"
#include "tests/SpeakerData/LogTail.h"
#include "tests/Systems/CabinetChainFixture.h"
#include "tests/Systems/SystemObjectFixture.h"

#include "Graphics/QelFrontRearCenter.h"
#include "Systems/QelSpeakerMathModel.h"
#include "Systems/QelSystemObject.h"

#include <QTest>

#include <vtkTransform.h>

namespace {

// A model with physical data and a mesh but no rigging row, under a name of
// this test's own.
const QString kNoRig = QStringLiteral("Stack test model without rigging");
// The depth given to the model without rigging, apart from the fixture's.
constexpr double kNoRigDepth = 640.0;

// Models of the specs of CabinetChainFixture.h, plus "noRig".
QStringList StackModels(const QStringList &specs)
{
    QStringList models;
    for (const QString &spec : specs) {
        if (spec == QLatin1String("noRig")) {
            if (!PhysicalData(kNoRig))
                LoadModel(kNoRig);
            FillPoints(PhysicalData(kNoRig));
            PhysicalData(kNoRig)->depth = kNoRigDepth;
            models << kNoRig;
        } else {
            const QString model = ModelBySpec(spec);
            if (spec != QLatin1String("unknown") && !model.isEmpty() && LoadModel(model))
                FillPoints(PhysicalData(model));
            models << model;
        }
    }
    return models;
}

QList<double> Zeros(int n, double value = 0.0)
{
    QList<double> out;
    for (int i = 0; i < n; ++i)
        out << value;
    return out;
}

M4 FaceMatrix(QelSystemObject *o, int i)
{
    return FromVtk(o->GetSpeakerFaceData().at(i)->transform);
}

} // namespace

class TestGroundStackInsertion : public QObject, protected SystemInsertionCase
{
    Q_OBJECT

    LogTail log;

    // Files a ground-stacked record of the models with the record's splay
    // values (the builder's angles negated), as the insert page does, and
    // inserts it with the builder's angles.
    bool Insert(const QString &name, const QStringList &models, const QList<double> &angles,
                const double *position, const double *rotation, int anchorPoint = 0, bool preview = false,
                QList<double> recordAngles = {}, QList<bool> centreLines = {})
    {
        if (recordAngles.isEmpty())
            recordAngles = angles;
        const bool fillLines = centreLines.isEmpty();
        QList<QelSystemLoudSpeakerElement *> elements;
        for (int i = 0; i < models.size(); ++i) {
            elements << new QelSystemLoudSpeakerElement(models[i],
                                                        QString::number(-recordAngles.value(i)) + QChar(0x00B0),
                                                        i % 2 == 1, QString(), QString());
            if (fillLines)
                centreLines << (i % 2 == 1);
        }
        auto *anchor = new QelSystemLoudSpeakerAnchor(name, QStringLiteral("Ground Stack"), position[0], position[1],
                                                      position[2], rotation[1], rotation[2], rotation[0], true,
                                                      false, QEL_FOS_STANDARD_5_1, QEL_PICKUP_POINTS_2);
        anchor->setAnchorPoint(static_cast<QelAnchorPoints>(anchorPoint));
        auto *record = new QelGroundLoudSpeakerArray(
            anchor, new QelGroundLoudSpeakerAnchor(true, 0.0, QStringLiteral("{layer}")), elements, {});
        records << record;
        if (!preview)
            f->project->AddGSArrayToMapList(record);
        return f->project->AddGSLoudSpeaker(position, rotation, models, angles, "Open", true, name, true,
                                            centreLines, 0.0, 0.0, 0.0, {}, preview, true, anchorPoint);
    }

    QelSystemObject *Inserted(const QString &name) const
    {
        return QelSystemObject::FromObject(f->project->loudspeakerObjects.value(name, nullptr));
    }

private slots:
    void initTestCase()
    {
        LoadChainRegistry();
        log.open();
    }
    void cleanupTestCase() { ReleaseChainRegistry(); }
    void init() { Start(); }
    void cleanup() { Finish(); }

    // The inserted stack against the rebuild of its record.
    void insertedAsRebuilt_data()
    {
        QTest::addColumn<QStringList>("specs");
        QTest::addColumn<QList<double>>("angles");  // the builder's
        QTest::addColumn<int>("anchorPoint");
        QTest::newRow("lowered frame base") << L("groundStackLoweredBase plain plain") << QList<double>{0, 3, -2}
                                            << 0;
        QTest::newRow("frame base, different rotation points")
            << L("frame plain dataJointedModel") << QList<double>{0, 1, 6.5} << 0;
        QTest::newRow("tilted cabinet base, rear pick-up") << L("plain plain oneRotation")
                                                            << QList<double>{-2.5, 4, 1} << 11;
        QTest::newRow("rear-rigged pair") << L("rearBottom:flownCabinetGroup4 rearBottom:flownCabinetGroup4 plain")
                                          << QList<double>{0, 2, 3} << 0;
        QTest::newRow("rear-facing variant between front-facing cabinets")
            << L("plain rearFacingVariant plain") << QList<double>{0, 2, -1} << 0;
        QTest::newRow("stacked subwoofers") << L("groundStackSubwoofer@plain groundStackSubwoofer@rearFacing plain")
                                            << QList<double>{0, 1.5, 2} << 0;
        QTest::newRow("frame in the stack") << L("plain frame plain") << QList<double>{0, 0, 2} << 0;
        QTest::newRow("base without rigging constraints") << L("noRig plain plain") << QList<double>{0, 2, 1}
                                                          << 0;
        QTest::newRow("one cabinet") << L("plain") << QList<double>{3} << 0;
    }
    void insertedAsRebuilt()
    {
        QFETCH(QStringList, specs);
        QFETCH(QList<double>, angles);
        QFETCH(int, anchorPoint);
        const QStringList models = StackModels(specs);
        for (const QString &m : models)
            QVERIFY2(!m.isEmpty(), qPrintable(specs.join(QLatin1Char(' '))));
        const double position[3] = {1.5, -2.25, 3.0};
        const double rotation[3] = {0.0, 0.0, 30.0};
        log.mark();
        QVERIFY(Insert(QStringLiteral("S"), models, angles, position, rotation, anchorPoint));
        QCOMPARE(log.messages().filter(QStringLiteral("Method QelProject::AddGSLoudSpeaker")),
                 (QStringList{QStringLiteral("Add Loudspeaker... Method QelProject::AddGSLoudSpeaker Start"),
                              QStringLiteral("Add Loudspeaker... Method QelProject::AddGSLoudSpeaker End")}));
        QelSystemObject *object = Inserted(QStringLiteral("S"));
        QVERIFY(object);
        QCOMPARE(object->getSpeakerType(), QEL_SPEAKER_GROUND_STACKED);
        QVERIFY(!object->IsIndividual());
        QCOMPARE(object->GetLsArray(), records.last());
        QCOMPARE(f->project->speakerPositionList.size(), 1);

        const SystemSnapshot inserted = TakeSnapshot(object);
        QCOMPARE(inserted.transforms.size(), models.size());
        // One entry per cabinet, the base without constraints included.
        QCOMPARE(inserted.entries, models);
        QelCabinetChain chain(records.last()->getLsSystemelement(), records.last()->getAnchor());
        QList<bool> flags;
        chain.SetRearFacing(f->project->GetRearModelList(models, flags), flags);
        const QelCabinetChainResult fromRecord = chain.BuildGroundStack();
        QCOMPARE(f->project->speakerPositionList.last(), fromRecord.accessoryPoints);

        object->UpdateDataWithChangeInModelForGS();
        const QString difference = SnapshotDifference(inserted, TakeSnapshot(object));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // The base and the cabinet on it, from the builder's angles a0 and a1
    // (the stack turns by their negatives): T0 = Move(-base) Rot(Y, -a0)
    // Scale(0.001), T1 = T0 Move(top of the base) [Rot(Z, 180) when the two
    // face different ways] Rot(Y, -sign a1) Move(-foot of the cabinet). Every
    // named point of the fixture differs.
    void handWorked_data()
    {
        QTest::addColumn<QStringList>("specs");
        QTest::addColumn<QList<double>>("angles");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("foot");
        QTest::addColumn<int>("sign");
        QTest::addColumn<double>("baseZ");  // millimetres; the base point is (50, 0, baseZ)
        QTest::addColumn<bool>("turned");
        // A lowered frame stands on half its 400 mm front height.
        QTest::newRow("lowered frame") << L("groundStackLoweredBase plain") << QList<double>{2, -3} << "grpTAp1"
                                       << "lrpFcb" << 1 << -200.0 << false;
        QTest::newRow("other frame") << L("frame plain") << QList<double>{0, 4.5} << "grpTAp1" << "lrpFcb" << 1
                                     << -20.0 << false;
        QTest::newRow("tilted cabinet") << L("plain plain") << QList<double>{2.5, -1.25} << "lrpFct" << "lrpFcb"
                                        << 1 << -20.0 << false;
        // The different rotation point's threshold is positive and strict.
        QTest::newRow("at 6") << L("frame dataJointedModel") << QList<double>{0, 6} << "grpTAp1" << "lrpDdfRp1"
                              << 1 << -20.0 << false;
        QTest::newRow("at 6.5") << L("frame dataJointedModel") << QList<double>{0, 6.5} << "grpTAp1"
                                << "lrpDdfRp2" << 1 << -20.0 << false;
        QTest::newRow("at 5.75") << L("frame dataJointedModel") << QList<double>{0, 5.75} << "grpTAp1"
                                 << "lrpDdfRp1" << 1 << -20.0 << false;
        QTest::newRow("at -6.5") << L("frame dataJointedModel") << QList<double>{0, -6.5} << "grpTAp1"
                                 << "lrpDdfRp1" << 1 << -20.0 << false;
        // A rear-facing variant on its rear bottom rig point turns its splay,
        // and turns round on the front-facing frame.
        QTest::newRow("rear-rigged variant") << L("frame flownCabinetGroup7@a") << QList<double>{0, 3} << "grpTAp1"
                                             << "lrpFcb" << -1 << -20.0 << true;
        QTest::newRow("rear-rigged cabinet") << L("frame rearBottom:flownCabinetGroup4") << QList<double>{0, 3}
                                             << "grpTAp1" << "lrpRcb" << 1 << -20.0 << false;
    }
    void handWorked()
    {
        QFETCH(QStringList, specs);
        QFETCH(QList<double>, angles);
        QFETCH(QString, top);
        QFETCH(QString, foot);
        QFETCH(int, sign);
        QFETCH(double, baseZ);
        QFETCH(bool, turned);
        const QStringList models = StackModels(specs);
        for (const QString &m : models)
            QVERIFY2(!m.isEmpty(), qPrintable(specs.join(QLatin1Char(' '))));
        const double position[3] = {0, 0, 0}, rotation[3] = {0, 0, 0};
        QVERIFY(Insert(QStringLiteral("S"), models, angles, position, rotation));
        QelSystemObject *object = Inserted(QStringLiteral("S"));
        QVERIFY(object);
        double a[3], p[3];
        QVERIFY(NamedPoint(PhysicalData(models[0]), top, a));
        QVERIFY(NamedPoint(PhysicalData(models[1]), foot, p));
        const M4 t0 = Move(-0.05, 0.0, -0.001 * baseZ) * RotY(-angles[0]) * Scale(0.001);
        COMPARE_M4(FaceMatrix(object, 0), t0);
        COMPARE_M4(FaceMatrix(object, 1), t0 * Move(a) * RotZ(turned ? 180.0 : 0.0) * RotY(-sign * angles[1]) * Move(p, -1.0));
        const QelSpeakerMathModel *entry = object->GetMathModel()->GetSpeakerMathModel(1);
        QCOMPARE(entry->splayAngle, sign * angles[1]);
        QVERIFY(!entry->isGridElement);
        QCOMPARE(object->GetMathModel()->GetSpeakerMathModel(0)->isGridElement,
                 specs[0] != QLatin1String("plain"));
    }

    // The system model takes the position and rotation whatever the base,
    // also one without rigging constraints; the object's rotation is the
    // system model's.
    void systemModelPlacement_data()
    {
        QTest::addColumn<QStringList>("specs");
        QTest::newRow("frame") << L("frame plain");
        QTest::newRow("lowered frame") << L("groundStackLoweredBase plain");
        QTest::newRow("cabinet") << L("plain plain");
        QTest::newRow("rear-rigged cabinet alone") << L("rearBottom:flownCabinetGroup4");
        QTest::newRow("cabinet without rigging constraints") << L("noRig plain");
    }
    void systemModelPlacement()
    {
        QFETCH(QStringList, specs);
        const QStringList models = StackModels(specs);
        const double position[3] = {4.0, -3.0, 0.5}, rotation[3] = {5.0, -7.0, 25.0};
        QVERIFY(Insert(QStringLiteral("S"), models, Zeros(models.size()), position, rotation));
        QelSystemObject *object = Inserted(QStringLiteral("S"));
        QVERIFY(object);
        QelSpeakerSystemMathModel *model = object->GetMathModel();
        COMPARE_POINT(model->GetPosition(), position);
        COMPARE_POINT(model->GetRotation(), rotation);
    }

    // The pick-up point is the base's front-centre bottom point (50, 0, -20),
    // lowered to half the front height for a lowered frame, and at the rear
    // face (x = -depth) for anchor point 11 on every base. A base without
    // constraints keeps its own entry first, so its own depth counts.
    void pickUpPoint_data()
    {
        QTest::addColumn<QStringList>("specs");
        QTest::addColumn<int>("anchorPoint");
        QTest::addColumn<QList<double>>("expected");
        QTest::newRow("lowered frame") << L("groundStackLoweredBase plain") << 0 << QList<double>{50, 0, -200};
        QTest::newRow("lowered frame, rear") << L("groundStackLoweredBase plain") << 11
                                             << QList<double>{-kDepth, 0, -200};
        QTest::newRow("other frame, rear") << L("frame plain") << 11 << QList<double>{-kDepth, 0, -20};
        QTest::newRow("cabinet") << L("plain plain") << 0 << QList<double>{50, 0, -20};
        QTest::newRow("cabinet, rear") << L("plain plain") << 11 << QList<double>{-kDepth, 0, -20};
        QTest::newRow("base without constraints, rear") << L("noRig plain") << 11
                                                        << QList<double>{-kNoRigDepth, 0, -20};
    }
    void pickUpPoint()
    {
        QFETCH(QStringList, specs);
        QFETCH(int, anchorPoint);
        QFETCH(QList<double>, expected);
        const QStringList models = StackModels(specs);
        const double zero[3] = {0, 0, 0};
        QVERIFY(Insert(QStringLiteral("S"), models, Zeros(models.size()), zero, zero, anchorPoint));
        QelSystemObject *object = Inserted(QStringLiteral("S"));
        QVERIFY(object);
        COMPARE_POINT(object->GetSpeakerAnchorPoint(), expected.toVector().constData());
    }

    // Refusals before anything reaches the project: false, nothing
    // registered or placed, no acoustic centres, the record left filed and
    // unlinked; the level-0 line for short lists, no end trace.
    void refused_data()
    {
        QTest::addColumn<QStringList>("specs");
        QTest::addColumn<int>("angleCount");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<bool>("logged");
        QTest::newRow("no models") << QStringList() << 0 << 0 << false;
        QTest::newRow("short splays") << L("frame plain") << 1 << 2 << true;
        QTest::newRow("short centre lines") << L("frame plain") << 2 << 1 << true;
        QTest::newRow("unknown cabinet") << L("frame unknown plain") << 3 << 3 << false;
        QTest::newRow("unknown base") << L("unknown plain") << 2 << 2 << false;
    }
    void refused()
    {
        QFETCH(QStringList, specs);
        QFETCH(int, angleCount);
        QFETCH(int, lineCount);
        QFETCH(bool, logged);
        const QStringList models = StackModels(specs);
        QList<double> angles;
        for (int i = 0; i < angleCount; ++i)
            angles << 1.0 + i;
        QList<bool> lines;
        for (int i = 0; i < lineCount; ++i)
            lines << false;
        const double zero[3] = {0, 0, 0};
        log.mark();
        QVERIFY(!Insert(QStringLiteral("S"), models, angles, zero, zero, 0, false, Zeros(models.size(), 1.0),
                        lines));
        QVERIFY(!Inserted(QStringLiteral("S")));
        QVERIFY(f->project->speakerPositionList.isEmpty());
        QCOMPARE(f->project->layerManager->GetLayerWithName("Open")->GetNumberOfObjects(), 0);
        QCOMPARE(f->project->groundStackedArrays.value(QStringLiteral("S")), records.last());
        QVERIFY(!records.last()->GetModelObject());
        const QStringList lines_ = log.messages();
        QCOMPARE(lines_.filter(QStringLiteral("Method QelProject::AddGSLoudSpeaker Start")).size(), 1);
        QCOMPARE(lines_.filter(QStringLiteral("Method QelProject::AddGSLoudSpeaker End")).size(), 0);
        QCOMPARE(lines_.filter(QStringLiteral("Exception occured in QelProject::AddGSLoudSpeaker ")).size(),
                 logged ? 1 : 0);
    }

    // Refusals of the insertion gate after the chain was built: the acoustic
    // centres filed for the stack are taken back (an earlier system's stay),
    // nothing is registered or left on the layer.
    void refusedByTheGate_data() { GateRefusalRows(); }
    void refusedByTheGate()
    {
        QFETCH(int, refusal);
        const QStringList models = StackModels(L("frame plain plain"));
        const double zero[3] = {0, 0, 0};
        QVERIFY(Insert(QStringLiteral("Before"), models, {0, 1, 2}, zero, zero));
        const QList<QList<QVector3D>> centresBefore = f->project->speakerPositionList;
        const double at[3] = {StageGateRefusal(refusal), 0, 0};
        QVERIFY(!Insert(QStringLiteral("S"), models, {0, 1, 2}, at, zero));
        CheckGateRefused(QStringLiteral("S"), centresBefore, 1);
    }

    // The insert page's preview: the preview slot holds it, no map changes,
    // no add action.
    void preview()
    {
        const QStringList models = StackModels(L("groundStackLoweredBase plain"));
        const double zero[3] = {0, 0, 0};
        const int actions = f->UndoCount();
        QVERIFY(Insert(QStringLiteral("Preview"), models, {0, 2}, zero, zero, 0, true));
        QelSystemObject *preview = f->project->groundObjectForPreview;
        QVERIFY(preview);
        QCOMPARE(preview->getSpeakerType(), QEL_SPEAKER_GROUND_STACKED);
        QCOMPARE(preview->GetSpeakerFaceData().size(), 2);
        QVERIFY(f->project->loudspeakerObjects.isEmpty());
        QVERIFY(f->project->groundStackedArrays.isEmpty());
        QCOMPARE(f->UndoCount(), actions);
        f->project->groundObjectForPreview = nullptr;
        delete preview;
    }

    // Records are filed under their anchor's name; a second record of the
    // same name takes the entry and the first is left as it was.
    void recordsFiled()
    {
        auto makeRecord = [](const QString &name, const QString &model) {
            QList<QelSystemLoudSpeakerElement *> elements{
                new QelSystemLoudSpeakerElement(model, QStringLiteral("0"), false, QString(), QString())};
            auto *anchor = new QelSystemLoudSpeakerAnchor(name, QStringLiteral("Ground Stack"), 0, 0, 0, 0, 0, 0,
                                                          false, false, QEL_FOS_STANDARD_5_1, QEL_PICKUP_POINTS_2);
            return new QelGroundLoudSpeakerArray(anchor, new QelGroundLoudSpeakerAnchor(true, 0.0, QStringLiteral("{l}")),
                                                 elements, {{model, 1}});
        };
        const QString a = ModelBySpec(QStringLiteral("plain")), b = ModelBySpec(QStringLiteral("frame"));
        std::unique_ptr<QelSystemLoudSpeakerArray> first(makeRecord(QStringLiteral("Stage left"), a));
        std::unique_ptr<QelSystemLoudSpeakerArray> second(makeRecord(QStringLiteral("Stage left"), b));
        std::unique_ptr<QelSystemLoudSpeakerArray> other(makeRecord(QStringLiteral("Stage right"), a));
        f->project->AddGSArrayToMapList(first.get());
        f->project->AddGSArrayToMapList(other.get());
        QCOMPARE(f->project->groundStackedArrays.value(QStringLiteral("Stage left")), first.get());
        f->project->AddGSArrayToMapList(second.get());
        QCOMPARE(f->project->groundStackedArrays.size(), 2);
        QCOMPARE(f->project->groundStackedArrays.value(QStringLiteral("Stage left")), second.get());
        QCOMPARE(f->project->groundStackedArrays.value(QStringLiteral("Stage right")), other.get());
        QCOMPARE(first->getAnchor()->getName(), QStringLiteral("Stage left"));
        QCOMPARE(first->getLsSystemelement().size(), 1);
        QCOMPARE(first->getLsSystemelement().first()->getModel(), a);
        // Nothing to file under.
        f->project->AddGSArrayToMapList(nullptr);
        QCOMPARE(f->project->groundStackedArrays.size(), 2);
        // No other map is touched.
        QVERIFY(f->project->flownArrays.isEmpty());
        QVERIFY(f->project->kolArrays.isEmpty());
        f->project->groundStackedArrays.clear();
    }
};

QTEST_MAIN(TestGroundStackInsertion)
#include "tst_groundstack_insertion.moc"
