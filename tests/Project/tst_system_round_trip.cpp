// Loudspeaker systems and microphones through the one entry of object
// re-creation: recorded, deleted and brought back by undo they keep identity,
// name and layer and are registered again; from the project file the file
// completion runs on them (meshed flag, names counted in use); a record whose
// branch makes nothing gives false and leaves the project as it was.
#include "tests/Layers/LayerTestObjects.h"
#include "tests/Project/InsertionFixture.h"
#include "tests/Systems/CabinetChainFixture.h"
#include "tests/Systems/SpeakerDataFixture.h"
#include "tests/Systems/SystemObjectFixture.h"

#include "Graphics/QelObjectAssembly.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Systems/QelMicrophone.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "Undo/QelAction.h"
#include "Undo/QelObjectProperties.h"

#include <QTest>

#include <memory>

// Builds systems in a fresh fixture project, deletes them while keeping their undo records, and
// feeds those records back to CreateObjectsFromProperties. Objects are found again through the
// layer by the GUID noted before deletion, so a look-alike with a new identity would not pass. The
// insertion helpers, RecordAndDelete and Recreate share the fixture, the layer and the list of
// kept records, which init and cleanup renew around each test row. Model data is loaded once for
// the whole class and has to be there before the first insertion.
class TestSystemRoundTrip : public QObject
{
    Q_OBJECT

    std::unique_ptr<InsertionFixture> f;
    // Set by init for the current fixture's project; not to be used after cleanup has reset the
    // fixture.
    QelLayer *open = nullptr;
    QString plain;
    // Records this class must delete itself. Pointers returned by RecordAndDelete point into this
    // list and stay valid until cleanup.
    QelObjectOperands taken;

    // Usable only between init and cleanup, as the fixture pointer is null outside them.
    QelProject *P() const { return f->project; }

    // A flown array of two cabinets inserted as its insert page does: its
    // record filed under its name, then its builder.
    QelSystemObject *InsertFlown(const QString &name, const QString &processor = QStringLiteral("Select Processor"),
                                 const QString &output = QStringLiteral("Select Channel"))
    {
        // One angle text per cabinet. The builder call below takes the same angles as numbers, the
        // second with the opposite sign: 3° here, -3.0 there.
        QelSystemLoudSpeakerArray *record =
            NewRecord(SystemKind::Flown, name, {QStringLiteral("0\u00B0"), QStringLiteral("3\u00B0")});
        // With the default arguments the cabinets carry only the "Select ..." texts; a test that
        // needs a processor link passes real names.
        for (QelSystemLoudSpeakerElement *cabinet : record->getLsSystemelement()) {
            cabinet->setModel(plain);
            cabinet->setProcessorName(processor);
            cabinet->setOutputChannel(output);
        }
        // The count has to agree with the two cabinets above and with the two models handed to the
        // builder.
        record->setCountModel({{plain, 2}});
        P()->flownArrays.insert(name, record);
        const double position[3] = {2.0, -3.0, 6.0};
        const double rotation[3] = {0.0, -5.0, 20.0};
        // The model, angle and flag lists run in parallel, one entry per cabinet, so a change in
        // the number of cabinets touches all three and the record above.
        if (!P()->AddLoudSpeaker(position, rotation, {plain, plain}, {0.0, -3.0}, "Open", true, name, false,
                                 {false, true}, 0, 0, 0, {}, false, QEL_ANCHOR_FRONT_CENTER_TOP, QEL_SPEAKER_FLOWN)) {
            // After a failed build the record leaves the map before it is deleted, so the project
            // keeps no dangling pointer.
            P()->flownArrays.remove(name);
            delete record;
            return nullptr;
        }
        return QelSystemObject::FromObject(P()->loudspeakerObjects.value(name, nullptr));
    }
    QelSystemObject *InsertMicrophone(const QString &name)
    {
        // The position is given twice, as floats to the record and as doubles to the builder. The
        // two must agree; 1.5, -2.0 and 1.25 are exact in both types.
        auto *microphone = new QelMicrophone(name, 2, open->GetGUID(), 1.5f, -2.0f, 1.25f);
        P()->microphones.insert(name, microphone);
        P()->microphoneNames << name;
        const double at[3] = {1.5, -2.0, 1.25}, zero[3] = {0.0, 0.0, 0.0};
        if (!P()->AddLoudSpeaker(at, zero, {QStringLiteral("Microphone")}, {0.0}, "Open", false, name, false, {false},
                                 0, 0, 0, {}, false, 0, QEL_SPEAKER_MICROPHONE)) {
            // Undoes both entries made above, the record in the map and the name in the list.
            P()->microphones.remove(name);
            P()->microphoneNames.removeAll(name);
            delete microphone;
            return nullptr;
        }
        return QelSystemObject::FromObject(P()->microphoneObjects.value(name, nullptr));
    }
    // Records the system and deletes it as the deletion command does: its
    // registrations first, then the object. The record is kept until cleanup.
    QelObjectProperties *RecordAndDelete(QelSystemObject *object)
    {
        QelObjectOperands records;
        // Must run while the object still exists, since the record is taken from it.
        P()->getActionExe()->UpdateInHistory(object, records, false);
        // Kept before the size is checked, so that cleanup also frees the records when the count
        // is wrong and the test stops.
        taken << records;
        if (records.size() != 1)
            return nullptr;
        // Name, type and flag are read from the object, so this has to come before DeleteObject.
        P()->ClearSystemObjectData(object->GetName(), object->getSpeakerType(), object->getIsKOL());
        if (!P()->DeleteObject(object, false))
            return nullptr;
        return records.first();
    }
    // Only the road and the meshed flag vary; the remaining arguments stay empty or null in all
    // the tests.
    bool Recreate(const QelObjectProperties &record, bool fromFile, bool meshed = false)
    {
        return P()->CreateObjectsFromProperties(record, fromFile, nullptr, {}, {}, {}, {}, {}, {}, {}, {}, meshed,
                                                nullptr);
    }

private slots:
    void initTestCase()
    {
        LoadChainRegistry();
        plain = ModelBySpec(QStringLiteral("plain"));
        for (const QString &m : {plain, QStringLiteral("Microphone")}) {
            // The empty name is tested first, so LoadModel is never called with one. A failure
            // here makes Qt Test skip all the test functions.
            QVERIFY2(!m.isEmpty() && LoadModel(m), qPrintable(m));
            FillPoints(PhysicalData(m));
        }
    }
    void cleanupTestCase() { ReleaseChainRegistry(); }
    void init()
    {
        // Runs before every data row too, so no row sees objects left by another.
        f.reset(new InsertionFixture);
        open = NewNamedLayer(P()->layerManager, "Open");
    }
    void cleanup()
    {
        // The project goes first and the records after it, so they outlive everything in the
        // fixture. Qt Test calls this after a failed check as well.
        f.reset();
        qDeleteAll(taken);
        // qDeleteAll leaves the pointers in the list; without this the next cleanup would delete
        // them a second time.
        taken.clear();
    }

    void roundTrip_data()
    {
        QTest::addColumn<bool>("loudspeaker");
        QTest::addColumn<bool>("fromFile");
        QTest::newRow("flown, undo") << true << false;
        QTest::newRow("flown, project file") << true << true;
        QTest::newRow("microphone, undo") << false << false;
        QTest::newRow("microphone, project file") << false << true;
    }
    void roundTrip()
    {
        QFETCH(bool, loudspeaker);
        QFETCH(bool, fromFile);
        const QString name = loudspeaker ? QStringLiteral("Flown 1") : QStringLiteral("Mic 1");
        QelSystemObject *object = loudspeaker ? InsertFlown(name) : InsertMicrophone(name);
        QVERIFY(object);
        const QString id = object->GetObjectGUID();
        // Names and count are noted while the system is still inserted. With a count of 5 here,
        // the undo rows expect 5 at the end and the project file rows 6.
        const QMap<int, QStringList> names = P()->objectNamesByType.lists();
        const int count = P()->systemObjectCount;
        QelObjectProperties *record = RecordAndDelete(object);
        QVERIFY(record);
        // Makes sure the object found under this GUID later is the re-created one and not the old
        // one left behind.
        QVERIFY(!open->GetObjectWithId(id));

        // The road flag is passed as the meshed flag too, so the project file rows can check that
        // it arrives on the object.
        QVERIFY(Recreate(*record, fromFile, fromFile));
        // The cast gives null both for a missing object and for one of another type, so the next
        // check covers both.
        auto *back = dynamic_cast<QelSystemObject *>(open->GetObjectWithId(id));
        QVERIFY(back);
        QCOMPARE(back->GetName(), name);
        QCOMPARE(back->GetLayer(), open);
        QCOMPARE(back->IsLoudspeaker(), loudspeaker);
        QVERIFY(back->IsVisible());
        if (fromFile) {
            // The file road registers nothing; the name counts as in use.
            QVERIFY(back->GetIsMeshed());
            QVERIFY(!P()->loudspeakerObjects.contains(name) && !P()->microphoneObjects.contains(name));
            QCOMPARE(P()->systemObjectCount, count + 1);
            QVERIFY(P()->objectNamesByType.value(QEL_SYSTEM_OBJECT).contains(name));
        } else {
            // Undo registers it again, as an insertion does; no name is counted.
            QCOMPARE(P()->systemObjectCount, count);
            // Compares the lists of all types, so a name added or lost under any other type fails
            // as well.
            QCOMPARE(P()->objectNamesByType.lists(), names);
            if (loudspeaker) {
                QCOMPARE(QelSystemObject::FromObject(P()->loudspeakerObjects.value(name)), back);
                QelSystemLoudSpeakerArray *rebuilt = P()->flownArrays.value(name);
                QVERIFY(rebuilt);
                // The record must point to the new object, not to the deleted one.
                QCOMPARE(rebuilt->GetModelObject(), back);
            } else {
                QCOMPARE(QelSystemObject::FromObject(P()->microphoneObjects.value(name)), back);
                QVERIFY(P()->microphones.value(name));
            }
        }
    }

    // A system brought back by undo is one the project works with as with
    // an inserted one: its name is taken, its cabinets' processor links
    // count, follow a renamed processor, and make the design predictable.
    void workedWithLikeAnInsertedOne_data()
    {
        QTest::addColumn<bool>("broughtBack");
        // Both rows go through the same checks; this one sets the standard the other has to meet.
        QTest::newRow("inserted") << false;
        QTest::newRow("brought back by undo") << true;
    }
    void workedWithLikeAnInsertedOne()
    {
        QFETCH(bool, broughtBack);
        const QString name = QStringLiteral("Flown 1");
        P()->CreateProcessor(QStringLiteral("Orbel 616"), QStringLiteral("P"));
        QVERIFY(P()->GetProcessorByName(QStringLiteral("P")));
        QVERIFY(InsertMicrophone(QStringLiteral("Mic 1")));
        P()->currentMicrophoneName = QStringLiteral("Mic 1");
        QelSystemObject *object = InsertFlown(name, QStringLiteral("P"), QStringLiteral("Output Channel 1"));
        QVERIFY(object);
        if (broughtBack) {
            const QString id = object->GetObjectGUID();
            QelObjectProperties *record = RecordAndDelete(object);
            QVERIFY(record);
            // The link has to be gone after the deletion, otherwise the check further down could
            // pass without the re-creation restoring it.
            QVERIFY(!P()->IsProcessorLinkedToSource(QStringLiteral("P")));
            QVERIFY(Recreate(*record, false));
            object = dynamic_cast<QelSystemObject *>(open->GetObjectWithId(id));
            QVERIFY(object);
        }
        QVERIFY(P()->IsLoudspeakerNameTaken(name));
        // The second argument leaves a name out of the search, so a system does not clash with its
        // own name.
        QVERIFY(!P()->IsLoudspeakerNameTaken(name, name));
        QVERIFY(P()->IsProcessorLinkedToSource(QStringLiteral("P")));
        QVERIFY(P()->IsConfigurationPredictable(QString(), false));

        // Both calls take the new name first: P becomes Q. The cabinets are read only after both
        // have run.
        QVERIFY(P()->RenameProcessor(QStringLiteral("Q"), QStringLiteral("P")));
        P()->RenameLSProcessorName(QStringLiteral("Q"), QStringLiteral("P"));
        QelSystemLoudSpeakerArray *inventory = P()->flownArrays.value(name);
        QVERIFY(inventory);
        QCOMPARE(inventory->GetModelObject(), object);
        for (QelSystemLoudSpeakerElement *cabinet : inventory->getLsSystemelement())
            QCOMPARE(cabinet->getProcessorName(), QStringLiteral("Q"));
        QVERIFY(P()->IsProcessorLinkedToSource(QStringLiteral("Q")));
        QVERIFY(P()->IsConfigurationPredictable(QString(), false));
    }

    // A group of a loudspeaker system and a microphone, deleted and brought
    // back by undo: members first, each with its identity and inventory
    // record, then the group over them.
    void groupRoundTrip()
    {
        QelSystemObject *flown = InsertFlown(QStringLiteral("Flown 1"));
        QelSystemObject *mic = InsertMicrophone(QStringLiteral("Mic 1"));
        QVERIFY(flown && mic);
        QelObjectAssembly *group = P()->GetObjectsAssembly({flown, mic}, QEL_GROUPED_SYSTEM_OBJECT);
        QVERIFY(group);
        // Identity and name are copied out now, because the group and its members are gone after
        // the deletion.
        const QString groupId = group->GetObjectGUID();
        const QString groupName = group->GetName();
        const QList<QString> memberIds{flown->GetObjectGUID(), mic->GetObjectGUID()};
        // Only the group is picked; the checks below expect its members to go with it.
        P()->setPickedIdList({groupId});
        bool affected = false;
        P()->DeleteSelectedObjects(affected, true);
        QVERIFY(!open->GetObjectWithId(groupId));
        for (const QString &id : memberIds)
            QVERIFY(!open->GetObjectWithId(id));
        // These records come from the history's own action and are not added to the kept list, so
        // cleanup does not delete them.
        const QelObjectOperands records = f->History()->UndoList().first()->GetObjectOperands();
        // Two members and the group over them.
        QCOMPARE(records.size(), 3);
        for (QelObjectProperties *record : records)
            QVERIFY2(Recreate(*record, false), qPrintable(record->objectName));

        auto *back = QelObjectAssembly::FromObject(open->GetObjectWithId(groupId));
        QVERIFY(back);
        QCOMPARE(back->GetName(), groupName);
        QCOMPARE(int(back->GetPrimitiveType()), int(QEL_GROUPED_SYSTEM_OBJECT));
        QCOMPARE(back->GetLayer(), open);
        QVERIFY(back->HasLoudSpeaker());
        QList<QString> ids;
        for (QelObject *member : back->GetIndependentObjects()) {
            ids << member->GetObjectGUID();
            QVERIFY(member->IsGrouped());
            QCOMPARE(member->GetLayer(), open);
        }
        // List comparison respects order: loudspeaker first, then microphone. The check on the
        // first member below relies on it.
        QCOMPARE(ids, memberIds);
        QelSystemLoudSpeakerArray *inventory = P()->flownArrays.value(QStringLiteral("Flown 1"));
        QVERIFY(inventory);
        QCOMPARE(static_cast<QelObject *>(inventory->GetModelObject()), back->GetIndependentObjects().first());
        // The group took its members' names out of the maps of scene objects.
        QVERIFY(!P()->loudspeakerObjects.contains(QStringLiteral("Flown 1")));
        QVERIFY(!P()->microphoneObjects.contains(QStringLiteral("Mic 1")));
    }

    // A system record whose layer is gone makes nothing.
    void missingLayer()
    {
        QelSystemObject *object = InsertFlown(QStringLiteral("Flown 2"));
        QVERIFY(object);
        QelObjectProperties *record = RecordAndDelete(object);
        QVERIFY(record);
        // Only the layer is changed in an otherwise usable record, so a refusal can be put down to
        // it alone.
        record->layerGUID = QStringLiteral("{no-such-layer}");
        // Taken after the deletion, so the comparison covers just the failed re-creation.
        const QString state = f->State();
        QVERIFY(!Recreate(*record, false));
        QCOMPARE(f->State(), state);
    }
};

// Runs the tests on a QCoreApplication, without a display. The moc include after it is needed
// because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestSystemRoundTrip)
#include "tst_system_round_trip.moc"
