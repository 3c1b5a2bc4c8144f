// Inserting flown arrays, single loudspeakers, column arrays and microphones
// from the builder's arguments: the inserted object agrees with the rebuild of
// the same object from its inventory record (face transforms, cabinet entries,
// acoustic centres, mesh bounds); bad arguments, a cabinet without a mesh or a
// refusal of the insertion gate give false with nothing registered and no
// acoustic centres left filed; microphones file none and keep no face records.
#include "tests/Project/SystemInsertion.h"
#include "tests/Systems/CabinetChainFixture.h"
#include "tests/Systems/FlownRuleRows.h"
#include "tests/Systems/SystemObjectFixture.h"

#include "Systems/QelMicrophone.h"
#include "Systems/QelSystemObject.h"

#include <QTest>

namespace {

void SetPoint(double *p, double x, double y, double z)
{
    p[0] = x;
    p[1] = y;
    p[2] = z;
}

// The models that carry per-model rules in a flown array (every member of
// the role sets of those rules), then a cabinet and a frame without any.
QStringList FlownRuleModels()
{
    QStringList models;
    for (const QelProductRoleRow &row : def().roles) {
        const bool flownRule = row.role.startsWith(QLatin1String("flownHeadFrameGroup")) ||
                               row.role.startsWith(QLatin1String("flownCabinetGroup")) ||
                               row.role == QLatin1String("rearwardHeadFrame") ||
                               row.role == QLatin1String("flownJoiningFrame") ||
                               row.role == QLatin1String("flownRearFacingFrontBottom") ||
                               row.role == QLatin1String("dataJointedModel") ||
                               row.role == QLatin1String("rearFacingVariant");
        if (flownRule && !models.contains(row.model))
            models << row.model;
    }
    models << ModelBySpec(QStringLiteral("plain")) << ModelBySpec(QStringLiteral("frame"));
    return models;
}

} // namespace

class TestLoudspeakerInsertion : public QObject, protected SystemInsertionCase
{
    Q_OBJECT

    // Files a record of the models with the record's splay values, as an
    // insert page does, and inserts it with the builder's (negated) angles.
    bool Insert(const QString &name, const QStringList &models, const QList<double> &recordSplays,
                QEL_SPEAKER_TYPE type, bool loudspeaker, const double *position, const double *rotation,
                int anchorPoint, QList<bool> centreLines = {}, QList<double> splays = {}, bool column = false)
    {
        QList<QelSystemLoudSpeakerElement *> elements;
        const bool fillLines = centreLines.isEmpty();
        for (int i = 0; i < models.size(); ++i) {
            elements << new QelSystemLoudSpeakerElement(models[i],
                                                        QString::number(recordSplays.value(i)) + QChar(0x00B0),
                                                        i % 2 == 1, QString(), QString());
            if (fillLines)
                centreLines << (i % 2 == 1);
        }
        if (splays.isEmpty())
            for (double v : recordSplays)
                splays << -v;
        auto *anchor = new QelSystemLoudSpeakerAnchor(name, QStringLiteral("System"), position[0], position[1],
                                                      position[2], rotation[1], rotation[2], rotation[0], true,
                                                      false, QEL_FOS_STANDARD_5_1, QEL_PICKUP_POINTS_2);
        anchor->setAnchorPoint(static_cast<QelAnchorPoints>(anchorPoint));
        const QString guid = QStringLiteral("{layer}");
        QelSystemLoudSpeakerArray *record = nullptr;
        if (column) {
            record = new QelKolLoudSpeakerArray(anchor, new QelKolLoudSpeakerAnchor(false, guid), elements, {});
            f->project->AddKolArrayToMapList(record);
        } else if (type == QEL_SPEAKER_SINGLE) {
            record = new QelIndividualLoudSpeakerArray(anchor, new QelIndividualLoudSpeakerAnchor(false, guid),
                                                       elements, {});
            f->project->singleArrays.insert(name, record);
        } else {
            record = new QelFlownLoudSpeakerArray(anchor, new QelFlownLoudSpeakerAnchor(true, 0.0, guid), elements, {});
            f->project->flownArrays.insert(name, record);
        }
        records << record;
        return f->project->AddLoudSpeaker(position, rotation, models, splays, "Open", loudspeaker, name, true,
                                          centreLines, 0.0, 0.0, 0.0, {}, type == QEL_SPEAKER_SINGLE, anchorPoint,
                                          type);
    }

    // Rebuilds the object from its record and compares face transforms,
    // cabinet entries and mesh bounds with what the insertion gave.
    // Inserts a flown array of the models with the record splays at a fixed
    // place, then checks its acoustic centres against a chain built from its
    // record and the object against its rebuild.
    void InsertAndCompare(const QStringList &models, const QList<double> &recordSplays)
    {
        const double position[3] = {0.5, 1.0, 6.0}, rotation[3] = {0.0, 0.0, 0.0};
        QVERIFY(Insert(QStringLiteral("Rule"), models, recordSplays, QEL_SPEAKER_FLOWN, true, position, rotation,
                       0));
        QelSystemObject *object = QelSystemObject::FromObject(f->project->loudspeakerObjects.value(QStringLiteral("Rule")));
        QVERIFY(object);
        QelCabinetChain chain(records.last()->getLsSystemelement(), records.last()->getAnchor());
        QList<bool> flags;
        chain.SetRearFacing(f->project->GetRearModelList(models, flags), flags);
        QCOMPARE(f->project->speakerPositionList.last(), chain.BuildFlown().accessoryPoints);
        CompareWithRebuild(object, false);
    }
    // A row of the rule tables: its models and record splays.
    void RuleRowAsRebuilt()
    {
        QFETCH(QStringList, specs);
        QFETCH(QStringList, splays);
        ChainCase c;
        MakeChain(c, specs, splays);
        QList<double> recordSplays;
        for (const QString &text : splays)
            recordSplays << text.toDouble();
        InsertAndCompare(c.models, recordSplays);
    }
    void CompareWithRebuild(QelSystemObject *object, bool single)
    {
        const SystemSnapshot inserted = TakeSnapshot(object);
        if (single)
            object->UpdateDataWithChangeInModelIndividualLs();
        else
            object->UpdateDataWithChangeInModel();
        const QString difference = SnapshotDifference(inserted, TakeSnapshot(object));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

private slots:
    void initTestCase() { LoadChainRegistry(); }
    void cleanupTestCase() { ReleaseChainRegistry(); }
    void init() { Start(); }
    void cleanup() { Finish(); }

    void insertedAsRebuilt_data()
    {
        QTest::addColumn<QStringList>("specs");
        QTest::addColumn<QList<double>>("splays");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("anchorPoint");
        QTest::newRow("flown under a frame") << L("frame plain plain plain") << QList<double>{0, 2, 5, 7}
                                             << int(QEL_SPEAKER_FLOWN) << 0;
        QTest::newRow("flown without a frame, tilted head")
            << L("plain oneRotation plain") << QList<double>{-3.5, 1, 10} << int(QEL_SPEAKER_FLOWN) << 13;
        QTest::newRow("single") << L("plain") << QList<double>{4} << int(QEL_SPEAKER_SINGLE) << 0;
    }
    void insertedAsRebuilt()
    {
        QFETCH(QStringList, specs);
        QFETCH(QList<double>, splays);
        QFETCH(int, type);
        QFETCH(int, anchorPoint);
        ChainCase c;
        MakeChain(c, specs, {}, 1);
        const double position[3] = {1.5, -2.25, 3.0};
        const double rotation[3] = {0.0, 0.0, 0.0};
        const int before = f->project->speakerPositionList.size();
        QVERIFY(Insert(QStringLiteral("S"), c.models, splays, QEL_SPEAKER_TYPE(type), true, position, rotation,
                       anchorPoint));
        auto *object = QelSystemObject::FromObject(f->project->loudspeakerObjects.value(QStringLiteral("S")));
        QVERIFY(object);
        QCOMPARE(f->project->speakerPositionList.size(), before + 1);
        QCOMPARE(f->project->speakerPositionList.last().size(), c.models.size());

        const SystemSnapshot inserted = TakeSnapshot(object);
        QCOMPARE(inserted.transforms.size(), c.models.size());
        QCOMPARE(inserted.entries.size(), c.models.size());
        // The acoustic centres are those of a chain built from the record.
        QelCabinetChain chain(records.last()->getLsSystemelement(), records.last()->getAnchor());
        const QelCabinetChainResult fromRecord =
            type == QEL_SPEAKER_SINGLE ? chain.BuildSingle() : chain.BuildFlown();
        QCOMPARE(f->project->speakerPositionList.last(), fromRecord.accessoryPoints);

        CompareWithRebuild(object, type == QEL_SPEAKER_SINGLE);
    }

    // Refusals: nothing registered, no acoustic centres filed.
    void refused_data()
    {
        QTest::addColumn<QStringList>("specs");
        QTest::addColumn<int>("splayCount");
        QTest::addColumn<int>("lineCount");
        QTest::newRow("no models") << QStringList() << 0 << 0;
        QTest::newRow("short splays") << L("plain plain") << 1 << 2;
        QTest::newRow("short centre lines") << L("plain plain") << 2 << 1;
        QTest::newRow("unknown model") << L("plain unknown") << 2 << 2;
    }
    void refused()
    {
        QFETCH(QStringList, specs);
        QFETCH(int, splayCount);
        QFETCH(int, lineCount);
        ChainCase c;
        MakeChain(c, specs, {});
        QList<double> record;
        for (int i = 0; i < splayCount; ++i)
            record << 1.0 + i;
        QList<bool> lines;
        for (int i = 0; i < lineCount; ++i)
            lines << false;
        QList<double> splays;
        for (double v : record)
            splays << -v;
        const double zero[3] = {0, 0, 0};
        QVERIFY(!Insert(QStringLiteral("S"), c.models, record, QEL_SPEAKER_FLOWN, true, zero, zero, 0, lines,
                        splays.isEmpty() ? QList<double>{} : splays));
        QVERIFY(!f->project->loudspeakerObjects.contains(QStringLiteral("S")));
        QVERIFY(f->project->speakerPositionList.isEmpty());
    }

    // Refusals of the insertion gate after the chain was built: nothing is
    // registered, the acoustic centres filed for the system are taken back
    // (those of systems inserted before stay), nothing is left on the layer.
    void refusedByTheGate_data() { GateRefusalRows(); }
    void refusedByTheGate()
    {
        QFETCH(int, refusal);
        ChainCase c;
        MakeChain(c, L("frame plain plain"), {});
        const double zero[3] = {0, 0, 0};
        QVERIFY(Insert(QStringLiteral("Before"), c.models, {0, 2, 4}, QEL_SPEAKER_FLOWN, true, zero, zero, 0));
        const QList<QList<QVector3D>> centresBefore = f->project->speakerPositionList;
        const double at[3] = {StageGateRefusal(refusal), 0, 0};
        QVERIFY(!Insert(QStringLiteral("S"), c.models, {0, 2, 4}, QEL_SPEAKER_FLOWN, true, at, zero, 0));
        CheckGateRefused(QStringLiteral("S"), centresBefore, 1);
    }

    // A microphone is inserted with its cabinet model but files no acoustic
    // centres and keeps no face records.
    void microphone_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("preview");
        QTest::newRow("insert page") << int(QEL_SPEAKER_FLOWN) << false;
        QTest::newRow("preview") << int(QEL_SPEAKER_MICROPHONE) << true;
    }
    void microphone()
    {
        QFETCH(int, type);
        QFETCH(bool, preview);
        ChainCase c;
        MakeChain(c, L("plain"), {});
        const double at[3] = {0, 0, 1}, zero[3] = {0, 0, 0};
        const QString name = QStringLiteral("Mic");
        // The insert page files the microphone's record first; the inserted
        // object takes it over.
        QelMicrophone *record = nullptr;
        if (!preview) {
            record = new QelMicrophone(name, 2, QStringLiteral("{layer}"), 0, 0, 1);
            f->project->microphones.insert(name, record);
        }
        QVERIFY(f->project->AddLoudSpeaker(at, zero, c.models, {0.0}, "Open", false, name, false, {false}, 0, 0, 0,
                                           {}, false, 0, QEL_SPEAKER_TYPE(type), preview));
        QVERIFY(f->project->speakerPositionList.isEmpty());
        QelSystemObject *object =
            preview ? f->project->micObjectPreview : QelSystemObject::FromObject(f->project->microphoneObjects.value(name, nullptr));
        QVERIFY(object);
        QCOMPARE(object->getSpeakerType(), QEL_SPEAKER_MICROPHONE);
        QVERIFY(object->GetSpeakerFaceData().isEmpty());
        QVERIFY(object->GetMathModel());
        QCOMPARE(int(object->GetMathModel()->GetNumberOfSpeakers()), 1);
        QCOMPARE(f->project->loudspeakerObjects.size(), 0);
        if (record) {
            QCOMPARE(object->getMicrophone(), record);
            QCOMPARE(record->systemObject, object);
        }
        if (preview) {
            f->project->micObjectPreview = nullptr;
            delete object;
        }
    }

    // Column arrays are filed under their anchor's name; a second record of
    // the same name takes the entry and the first is left as it was.
    void columnRecordsFiled()
    {
        auto makeRecord = [](const QString &name, const QString &model) {
            QList<QelSystemLoudSpeakerElement *> elements{
                new QelSystemLoudSpeakerElement(model, QStringLiteral("0"), false, QString(), QString())};
            auto *anchor = new QelSystemLoudSpeakerAnchor(name, QStringLiteral("System"), 0, 0, 0, 0, 0, 0, false,
                                                          false, QEL_FOS_STANDARD_5_1, QEL_PICKUP_POINTS_2);
            return new QelKolLoudSpeakerArray(anchor, new QelKolLoudSpeakerAnchor(false, QStringLiteral("{l}")),
                                              elements, {{model, 1}});
        };
        const QStringList columns = def().List(QStringLiteral("column"));
        QVERIFY(columns.size() >= 2);
        std::unique_ptr<QelSystemLoudSpeakerArray> first(makeRecord(QStringLiteral("Fill"), columns[0]));
        std::unique_ptr<QelSystemLoudSpeakerArray> second(makeRecord(QStringLiteral("Fill"), columns[1]));
        QCOMPARE(first->GetInventoryType(), QEL_INVENTORY_TYPE_SINGLE);
        f->project->AddKolArrayToMapList(first.get());
        QCOMPARE(f->project->kolArrays.value(QStringLiteral("Fill")), first.get());
        f->project->AddKolArrayToMapList(second.get());
        QCOMPARE(f->project->kolArrays.size(), 1);
        QCOMPARE(f->project->kolArrays.value(QStringLiteral("Fill")), second.get());
        QCOMPARE(first->getAnchor()->getName(), QStringLiteral("Fill"));
        QCOMPARE(first->getLsSystemelement().size(), 1);
        QCOMPARE(first->getLsSystemelement().first()->getModel(), columns[0]);
        QVERIFY(!first->GetModelObject());
        // Nothing to file under.
        f->project->AddKolArrayToMapList(nullptr);
        QCOMPARE(f->project->kolArrays.size(), 1);
        f->project->kolArrays.clear();
    }

    // A column array: its record filed under its anchor's name, then inserted
    // as one cabinet of kind 4. The object is a column array linked both ways
    // to that record, carries the single loudspeaker's fixed rear-of-line
    // point, and agrees with its rebuild.
    void columnArray_data()
    {
        QTest::addColumn<QString>("model");
        for (const QString &m : def().List(QStringLiteral("column")))
            QTest::newRow(qPrintable(m)) << m;
    }
    void columnArray()
    {
        QFETCH(QString, model);
        QVERIFY(LoadModel(model));
        FillPoints(PhysicalData(model));
        const double position[3] = {-4.0, 6.5, 2.0}, rotation[3] = {0.0, 0.0, 0.0};
        const QString name = QStringLiteral("Fill");
        QVERIFY(Insert(name, {model}, {-7.5}, QEL_SPEAKER_SINGLE, true, position, rotation, 2, {}, {}, true));
        QelSystemObject *object = QelSystemObject::FromObject(f->project->loudspeakerObjects.value(name));
        QVERIFY(object);
        QVERIFY(object->getIsKOL());
        QCOMPARE(f->project->kolArrays.value(name), records.last());
        QCOMPARE(object->GetLsArray(), records.last());
        QCOMPARE(records.last()->GetModelObject(), object);
        QCOMPARE(records.last()->GetInventoryType(), QEL_INVENTORY_TYPE_SINGLE);
        QCOMPARE(f->project->speakerPositionList.last(), QList<QVector3D>{QVector3D(7.0f, 8.0f, 9.0f)});
        QCOMPARE(object->GetSpeakerFaceData().size(), 1);
        const double rear[3] = {QelCabinetChain::SINGLE_REAR_OF_LINE_MM, 0.0, 0.0};
        QVERIFY(Near(object->GetSpeakerFaceData().first()->rear, rear));
        CompareWithRebuild(object, true);
    }

    // A frame and two cabinets with points set by hand, off every axis and
    // plane of symmetry. Worked on paper (millimetres; Ry(a) turns x to
    // x cos a + z sin a, z to -x sin a + z cos a; the last operation named
    // acts first):
    //   record splays 0, 90, -90; the frame on top hangs cabinet 1 from its
    //   first bottom point A0 = (30, -20, -60); cabinet 1 (not after a frame:
    //   a head frame sets no flag) turns 90 > 10 about its second rotation
    //   point P1 = (10, 5, 100) and hangs cabinet 2 from its front bottom
    //   A1 = (-15, 7, -280); cabinet 2 turns -90 about its first rotation
    //   point P2 = (5, -4, 120). Acoustic centre h = (-200, 3, -40):
    //   cabinet 1: h - P1 = (-210, -2, -140); Ry(90) -> (-140, -2, 210);
    //              + A0 -> (-110, -22, 150)
    //   cabinet 2: h - P2 = (-205, 7, -160); Ry(-90) -> (160, 7, -205);
    //              + A1 -> (145, 14, -485); - P1 -> (135, 9, -585);
    //              Ry(90) -> (-585, 9, -135); + A0 -> (-555, -11, -195)
    //   the frame's own centre (7, 8, 9) is only scaled.
    void handWorkedChain()
    {
        ChainCase c;
        MakeChain(c, L("frame plain plain"), {});
        LoudSpeakerData *frame = c.Data(0), *cabinet = c.Data(1);
        QVERIFY(frame && cabinet);
        SetPoint(frame->grpBAp1, 30, -20, -60);
        SetPoint(cabinet->lrpFcRp1, 5, -4, 120);
        SetPoint(cabinet->lrpFcRp2, 10, 5, 100);
        SetPoint(cabinet->lrpFcb, -15, 7, -280);
        SetPoint(cabinet->lrpRct, -400, 2, 150);
        SetPoint(cabinet->lrpRcb, -420, -6, -270);
        SetPoint(cabinet->accessoryPoint, -200, 3, -40);
        const double position[3] = {2.0, -1.0, 4.0}, rotation[3] = {0.0, 0.0, 0.0};
        QVERIFY(Insert(QStringLiteral("Hand"), c.models, {0, 90, -90}, QEL_SPEAKER_FLOWN, true, position, rotation,
                       0));
        QelSystemObject *object = QelSystemObject::FromObject(f->project->loudspeakerObjects.value(QStringLiteral("Hand")));
        QVERIFY(object);
        const QList<QVector3D> centres = f->project->speakerPositionList.last();
        const QList<QelFrontRearCenter *> faces = object->GetSpeakerFaceData();
        QCOMPARE(centres.size(), 3);
        QCOMPARE(faces.size(), 3);
        const double expected[3][3] = {{0.007, 0.008, 0.009}, {-0.110, -0.022, 0.150}, {-0.555, -0.011, -0.195}};
        for (int i = 0; i < 3; ++i) {
            const double h[3] = {centres[i].x(), centres[i].y(), centres[i].z()};
            double placed[3];
            faces[i]->transform->TransformPoint(h, placed);
            QVERIFY2(Near(placed, expected[i], 1e-9),
                     qPrintable(QStringLiteral("cabinet %1: %2 %3 %4").arg(i).arg(placed[0]).arg(placed[1]).arg(placed[2])));
        }
        // Rear of line: the frame's depth, then the middle of the cabinet's
        // rear points.
        const double frameRear[3] = {-kDepth, 0, 0}, cabinetRear[3] = {-410, -2, -60};
        QVERIFY(Near(faces[0]->rear, frameRear));
        QVERIFY(Near(faces[1]->rear, cabinetRear));
        // Cabinet entries: the joints, the default rotation points and the
        // splays with the entries' sign.
        const QelSpeakerSystemMathModel *model = object->GetMathModel();
        QVERIFY(model);
        const double a0[3] = {30, -20, -60}, a1[3] = {-15, 7, -280}, p1[3] = {5, -4, 120}, p2[3] = {10, 5, 100};
        QVERIFY(Near(model->GetSpeakerMathModel(0)->refPoint, a0));
        QVERIFY(Near(model->GetSpeakerMathModel(1)->refPoint, a1));
        QVERIFY(Near(model->GetSpeakerMathModel(2)->refPoint, a1));
        QVERIFY(Near(model->GetSpeakerMathModel(1)->rotPoint1, p1));
        QVERIFY(Near(model->GetSpeakerMathModel(1)->rotPoint2, p2));
        QVERIFY(Near(model->GetSpeakerMathModel(1)->rol, cabinetRear));
        QCOMPARE(model->GetSpeakerMathModel(0)->splayAngle, 0.0);
        QCOMPARE(model->GetSpeakerMathModel(1)->splayAngle, -90.0);
        QCOMPARE(model->GetSpeakerMathModel(2)->splayAngle, 90.0);
        CompareWithRebuild(object, false);
    }

    // Every row of the flown chain's rule tables (each general and per-model
    // rule at and beside its thresholds), inserted from the builder's
    // arguments: the same system as its rebuild from the record.
    void rotationRulesAsRebuilt_data() { FlownRotationRows(); }
    void rotationRulesAsRebuilt() { RuleRowAsRebuilt(); }
    void attachmentRulesAsRebuilt_data() { FlownAttachmentRows(); }
    void attachmentRulesAsRebuilt() { RuleRowAsRebuilt(); }
    void headFrameRulesAsRebuilt_data() { HeadFrameRows(); }
    void headFrameRulesAsRebuilt() { RuleRowAsRebuilt(); }

    // Every model of the rule sets at the head over itself and below a plain
    // cabinet over itself, with splays stepping through the thresholds.
    void everyRuleModelAsRebuilt_data()
    {
        QTest::addColumn<QStringList>("models");
        QTest::addColumn<QList<double>>("splays");
        const QString plain = ModelBySpec(QStringLiteral("plain"));
        const double steps[] = {0, 5, 5.5, 6, 6.5, 9, 9.5, 10, 10.5, 14, 14.5, -0.5, -5, -5.5, -6.5, -8, -9.5, -14.5};
        const int n = int(sizeof(steps) / sizeof(steps[0]));
        int k = 0;
        for (const QString &a : FlownRuleModels()) {
            const QList<double> splays{steps[k % n], steps[(k + 5) % n], steps[(k * 7 + 3) % n]};
            QTest::addRow("%s at the head", qPrintable(a)) << QStringList{a, a, plain} << splays;
            QTest::addRow("%s below a cabinet", qPrintable(a)) << QStringList{plain, a, a} << splays;
            ++k;
        }
    }
    void everyRuleModelAsRebuilt()
    {
        QFETCH(QStringList, models);
        QFETCH(QList<double>, splays);
        for (const QString &m : models) {
            if (!PhysicalData(m)) {
                QVERIFY(LoadModel(m));
                FillPoints(PhysicalData(m));
            }
        }
        InsertAndCompare(models, splays);
    }
};

QTEST_MAIN(TestLoudspeakerInsertion)
#include "tst_loudspeaker_insertion.moc"
