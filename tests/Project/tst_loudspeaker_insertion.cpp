// Inserting flown arrays, single loudspeakers, column arrays and microphones
// from the builder's arguments: the inserted object agrees with the rebuild of
// the same object from its inventory record (face transforms, cabinet entries,
// acoustic centres, mesh bounds); bad arguments, a cabinet without a mesh or a
// refusal of the insertion gate give false with nothing registered and no
// acoustic centres left filed; microphones file none and keep no face records.
#include "tests/Project/InsertionFixture.h"
#include "tests/Project/SystemSnapshot.h"
#include "tests/Layers/LayerTestObjects.h"
#include "tests/Systems/CabinetChainFixture.h"
#include "tests/Systems/SystemObjectFixture.h"

#include "Dialogs/QelMicrophone.h"
#include "Systems/QelSystemObject.h"

#include <QtTest>

class TestLoudspeakerInsertion : public QObject
{
    Q_OBJECT

    std::unique_ptr<InsertionFixture> f;

    // Files a record of the models with the record's splay values, as an
    // insert page does, and inserts it with the builder's (negated) angles.
    bool Insert(const QString &name, const QStringList &models, const QList<double> &recordSplays,
                QEL_SPEAKER_TYPE type, bool loudspeaker, const double *position, const double *rotation,
                int anchorPoint, QList<bool> centreLines = {}, QList<double> splays = {})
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
        QelSystemLoudSpeakerArray *record =
            type == QEL_SPEAKER_SINGLE
                ? static_cast<QelSystemLoudSpeakerArray *>(new QelIndividualLoudSpeakerArray(
                      anchor, new QelIndividualLoudSpeakerAnchor(false, guid), elements, {}))
                : new QelFlownLoudSpeakerArray(anchor, new QelFlownLoudSpeakerAnchor(true, 0.0, guid), elements, {});
        records << record;
        (type == QEL_SPEAKER_SINGLE ? f->project->singleArrays : f->project->flownArrays).insert(name, record);
        return f->project->AddLoudSpeaker(position, rotation, models, splays, "Open", loudspeaker, name, true,
                                          centreLines, 0.0, 0.0, 0.0, {}, type == QEL_SPEAKER_SINGLE, anchorPoint,
                                          type);
    }
    QList<QelSystemLoudSpeakerArray *> records;

private slots:
    void initTestCase() { LoadChainRegistry(); }
    void cleanupTestCase() { ReleaseChainRegistry(); }
    void init()
    {
        f.reset(new InsertionFixture);
        NewNamedLayer(f->project->layerManager, "Open");
    }
    void cleanup()
    {
        // A record linked to an inserted object goes with that object.
        for (int i = records.size() - 1; i >= 0; --i)
            if (records[i]->GetModelObject())
                records.removeAt(i);
        f.reset();
        qDeleteAll(records);
        records.clear();
    }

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
        auto *object = f->project->loudspeakerObjects.value(QStringLiteral("S"));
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

        if (type == QEL_SPEAKER_SINGLE)
            object->UpdateDataWithChangeInModelIndividualLs();
        else
            object->UpdateDataWithChangeInModel();
        const QString difference = SnapshotDifference(inserted, TakeSnapshot(object));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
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
    void refusedByTheGate_data()
    {
        QTest::addColumn<int>("refusal");  // 1 locked layer, 2 outside the limits, 3 hidden layer declined
        QTest::newRow("locked layer") << 1;
        QTest::newRow("outside the limits") << 2;
        QTest::newRow("hidden layer declined") << 3;
    }
    void refusedByTheGate()
    {
        QFETCH(int, refusal);
        ChainCase c;
        MakeChain(c, L("frame plain plain"), {});
        const double zero[3] = {0, 0, 0};
        QVERIFY(Insert(QStringLiteral("Before"), c.models, {0, 2, 4}, QEL_SPEAKER_FLOWN, true, zero, zero, 0));
        const QList<QList<QVector3D>> centresBefore = f->project->speakerPositionList;
        QelLayer *layer = f->project->layerManager->GetLayerWithName("Open");
        if (refusal == 1)
            layer->SetLockLayer(true);
        if (refusal == 3) {
            layer->SetLayerVisibility(false, false, false, std::string());
            f->answer = QMessageBox::No;
        }
        const double at[3] = {refusal == 2 ? 900.0 : 1.0, 0, 0};
        QVERIFY(!Insert(QStringLiteral("S"), c.models, {0, 2, 4}, QEL_SPEAKER_FLOWN, true, at, zero, 0));
        QCOMPARE(f->shown.size(), 1);
        QVERIFY(!f->project->loudspeakerObjects.contains(QStringLiteral("S")));
        QVERIFY(!records.last()->GetModelObject());
        QCOMPARE(f->project->speakerPositionList, centresBefore);
        QCOMPARE(layer->GetNumberOfObjects(), 1);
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
            preview ? f->project->micObjectPreview : f->project->microphoneObjects.value(name, nullptr);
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
};

QTEST_MAIN(TestLoudspeakerInsertion)
#include "tst_loudspeaker_insertion.moc"
