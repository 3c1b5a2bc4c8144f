// The processor configuration record and its snapshots: start values, the
// deep copy and what it leaves alone, taking, recalling, updating and deleting
// snapshots, row access with its exceptions, and the ownership of replaced and
// destroyed children (leaks and double frees show under AddressSanitizer).
#include "ProcessorConfigDump.h"

#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelProcessorSettingsInit.h"
#include "Processor/QelProcessorSnapShot.h"
#include "SpeakerData/QelProductDefinition.h"

#include <QTest>

#include <memory>
#include <stdexcept>

using ProcessorConfigDump::Configuration;
using ProcessorConfigDump::DifferingFields;

namespace {

// The factory returns a raw pointer that the caller owns; wrapping it at once frees the record
// even when a failed check leaves the test early.
std::unique_ptr<QelDeviceConfigurationSettings> Factory(const QString &type = "Zephan 616",
                                                        const QString &name = "Main L")
{
    return std::unique_ptr<QelDeviceConfigurationSettings>(QelProcessorSettingsInit::CreateDeviceObject(type, name));
}

QelProcessorArrayItem *ArrayRow(const QString &type, size_t flags)
{
    // The row goes into a configuration's list, and that configuration then releases it, so
    // callers must not delete it themselves.
    auto *row = new QelProcessorArrayItem();
    row->setArrayName("Row");
    row->setIsEnabled(true);
    row->setType(type);
    row->setSize(4);
    // These three mid-shaping values are set whatever the type is, so a copy that drops them for
    // ordinary types can be told from one that carries them over.
    row->setIsMidShapeCorrectionEnabled(true);
    row->setLowSize(-3.5f);
    row->setLowMidSize(2.5f);
    std::vector<bool> assignment(flags, false);
    // Sets the even positions: with five flags, 0, 2 and 4 are true. The alternation makes a
    // shifted or wrongly padded copy visible.
    for (size_t i = 0; i < flags; i += 2)
        assignment[i] = true;
    row->setAssignment(assignment);
    return row;
}

// Values away from every default, so a copy that misses a field shows.
void Edit(QelDeviceConfigurationSettings *c)
{
    // Needs a record built by the factory. The calls below go straight through the outputs,
    // steering row 1, array row 2 and the beam settings, and a bare record has none of these.
    c->setDeviceLayer("Stage");
    QelOutputProcessingItem *outputs = c->getOutputProcessing();
    outputs->setActiveChannel(5);
    outputs->setIsMultiChannel(true);
    outputs->setIsQuorvelZR9ModeEnabled(true);
    QelOutputChannel *o = outputs->GetChannelAt(3);
    o->setIsAllPassEnabled(true);
    o->setIsDelayIntAPFEnabled(false);
    o->getChannelSettings()->setLabel("Front Fill");
    o->getChannelSettings()->setGain(-4.5f);
    o->getChannelSettings()->setLowPassMethod("Butterworth 24 dB/oct");
    o->getChannelSettings()->setIsDIPolarityNormal(false);
    o->getParametricSettings()->setGainAt(2, 3.0f);
    o->getParametricSettings()->setSelectAll(false);
    o->getShapingSettings()->setSlopeAt(1, "36 dB/oct");
    o->getDelayIntSettings()->setisEnabledAt(4, true);
    o->getAllPassSettings()->setQNodeAt(0, 0.7f);
    o->getVrskAllPassSettings()->setIsEnabled(true);
    QelMidBeamControlItem *steering = c->GetBeamItemAtRow(1);
    steering->setIsEnabled(true);
    steering->setAssociatedOutputs("1-8");
    QelProcessorArrayItem *row = c->GetArrayItemAtRow(2);
    row->setIsEnabled(true);
    row->setSize(7);
    // Position 9 lies in the upper half of the sixteen flags, so a copy that stops after eight
    // would show.
    row->setAssignmentAt(9, true);
    QelBeamControlSettings *beam = c->getBeamControlSettings();
    beam->setAngleAt(1, -12.0);
    beam->setSpreadAt(0, 25.0);
    beam->setBeamType(QEL_BEAM_TYPE_BOTTOM_SPLIT);
    beam->setIsMuted(true);
    beam->setdelayTimeUnit("feet");
}

} // namespace

// The tests mostly turn a whole configuration into a list of strings with Configuration and
// compare such lists before and after an operation, so one comparison covers many fields.
// DifferingFields reduces two lists to what differs, which makes a failure readable. State the
// copy must leave alone, and the identity of child objects, is checked directly through getters
// and pointers.
class TestDeviceConfiguration : public QObject
{
    Q_OBJECT

private slots:
    void newRecord()
    {
        QelDeviceConfigurationSettings c;
        QCOMPARE(c.GetInventoryType(), QEL_INVENTORY_TYPE_PROCESSOR);
        QVERIFY(c.getDeviceName().isEmpty() && c.getDeviceType().isEmpty());
        QVERIFY(c.getDeviceLayer().isEmpty());
        QCOMPARE(c.getBeamControlListSize(), size_t(0));
        QCOMPARE(c.getArrayCorrectionListSize(), size_t(0));
        QCOMPARE(c.getSnapShotLibrarySize(), size_t(0));
        QVERIFY(c.getOutputProcessing() == nullptr);
        QVERIFY(c.getBeamControlSettings() == nullptr);
        QCOMPARE(c.getSnapShotNumber(), 0);
        QCOMPARE(c.getUpdateBtnStatus(), false);
        QCOMPARE(c.getNoOfOutputs(), 0);
        QVERIFY(c.getVRSKAllPassFreqList().isEmpty() && c.getVRSKChannelValues().isEmpty());

        // The snapshot takes over the configuration passed to it, which is why nothing here
        // deletes it.
        QelProcessorSnapShot snapshot(new QelDeviceConfigurationSettings());
        QCOMPARE(snapshot.getId(), 0);
        QVERIFY(snapshot.getName().isEmpty() && snapshot.getDescription().isEmpty());
        QVERIFY(snapshot.getDcSettings() != nullptr);
    }

    void counters()
    {
        QelDeviceConfigurationSettings c;
        c.initializeSnapShotNumber();
        c.incrementSnapShotNumber();
        c.incrementSnapShotNumber();
        // Initializing sets the number to 1, not 0, so two increments give 3.
        QCOMPARE(c.getSnapShotNumber(), 3);
        c.setSnapShotNumber(-2);
        // A negative number is stored as given; the setter does not clamp it.
        QCOMPARE(c.getSnapShotNumber(), -2);
        c.setUpdateBtnstatus(true);
        QCOMPARE(c.getUpdateBtnStatus(), true);
        c.setVRSKAllPassFreqList({32, 40});
        QVector<float> freqs = c.getVRSKAllPassFreqList();
        // Writing to the returned list must not reach the record. QVector shares its data until
        // the first write, and this write detaches the local list.
        freqs[0] = 1;
        QCOMPARE(c.getVRSKAllPassFreqList(), QVector<float>({32, 40}));
    }

    void copyFromNullChangesNothing()
    {
        auto c = Factory();
        Edit(c.get());
        // The record is edited first, so a null source that reset it to its defaults would also
        // show.
        const QStringList before = Configuration(c.get());
        c->copyFrom(nullptr);
        QCOMPARE(Configuration(c.get()), before);
    }

    // Every copied field equal; the copy is independent of its source.
    void copyIsCompleteAndIndependent()
    {
        auto source = Factory("CIRROX 408", "Delay 2");
        Edit(source.get());
        QelDeviceConfigurationSettings copy;
        copy.copyFrom(source.get());
        const QStringList sourceDump = Configuration(source.get());
        // The end output of the rows is the one field not copied.
        QCOMPARE(DifferingFields(Configuration(&copy), sourceDump), QStringList());

        // Equal contents are not enough: both records release their children, so a shared pointer
        // would be freed twice, and an edit to one record would show in the other. Containers,
        // outputs, rows and beam settings are therefore compared by address.
        QVERIFY(copy.getOutputProcessing() != source->getOutputProcessing());
        QVERIFY(copy.getOutputProcessing()->GetChannelAt(0) != source->getOutputProcessing()->GetChannelAt(0));
        QVERIFY(copy.GetBeamItemAtRow(0) != source->GetBeamItemAtRow(0));
        QVERIFY(copy.GetArrayItemAtRow(0) != source->GetArrayItemAtRow(0));
        QVERIFY(copy.getBeamControlSettings() != source->getBeamControlSettings());
        copy.getOutputProcessing()->GetChannelAt(0)->getChannelSettings()->setGain(9.0f);
        copy.GetArrayItemAtRow(0)->setType("KV6");
        copy.getBeamControlSettings()->setAngleAt(0, 30.0);
        // After gain, type and angle have been changed in the copy, the source must still give the
        // dump taken before those changes.
        QCOMPARE(Configuration(source.get()), sourceDump);
    }

    void copyLeavesResponsesAndEndOutputs()
    {
        auto source = Factory();
        QelOutputChannel *o = source->getOutputProcessing()->GetChannelAt(0);
        // Response, magnitudes and end output are moved away from their start values, because with
        // untouched ones a copied value and a fresh one would look alike.
        o->processorResponse.fill(std::complex<double>(0.5, -0.5));
        o->magnitudeList.fill(-6.0f);
        source->GetBeamItemAtRow(0)->setEndOutput(12);
        QelDeviceConfigurationSettings copy;
        copy.copyFrom(source.get());
        const QelOutputChannel *c = copy.getOutputProcessing()->GetChannelAt(0);
        // The copied output has its own start values: 512 points of 1 + 0i and 512 magnitudes of
        // 0.
        QVERIFY(c->processorResponse == QVector<std::complex<double>>(512, std::complex<double>(1.0, 0.0)));
        QCOMPARE(c->magnitudeList, QVector<float>(512, 0.0f));
        QCOMPARE(copy.GetBeamItemAtRow(0)->getEndOutput(), 0);
    }

    // Keys are visited from 0 up to the number of outputs.
    void copyVisitsKeysBelowTheCount()
    {
        auto source = Factory();
        // This is a local map; erasing entries from it changes the record's outputs once the map
        // is set back.
        std::map<int, QelOutputChannel *> outputs = source->getOutputProcessing()->getChannelList();
        for (auto it = outputs.begin(); it != outputs.end();)
            it = (it->first == 0 || it->first == 1 || it->first == 3) ? std::next(it) : outputs.erase(it);
        source->getOutputProcessing()->setChannelList(outputs);
        QCOMPARE(source->getOutputProcessing()->getChannelListSize(), 3);
        QelDeviceConfigurationSettings copy;
        copy.copyFrom(source.get());
        std::vector<int> keys;
        for (const auto &entry : copy.getOutputProcessing()->getChannelList())
            keys.push_back(entry.first);
        // Three outputs remain, so the copy looks at keys 0, 1 and 2. Key 2 does not exist and is
        // skipped, and key 3 is never reached although the source holds it.
        QCOMPARE(keys, (std::vector<int>{0, 1}));
    }

    void copyOfRowLists()
    {
        auto destination = Factory("KOL 64", "Column");
        // Keeps the row pointers themselves, so the comparison after the copy shows that the same
        // objects are still there and not equal replacements.
        const std::vector<QelMidBeamControlItem *> ownRows = destination->getBeamControlList();
        // A source without rows leaves the destination's rows in place.
        QelDeviceConfigurationSettings bare;
        bare.setDeviceName("Bare");
        destination->copyFrom(&bare);
        QCOMPARE(destination->getBeamControlList(), ownRows);
        QCOMPARE(destination->getArrayCorrectionListSize(), size_t(8));
        QCOMPARE(destination->getDeviceName(), QString("Bare"));

        // Empty entries are dropped.
        auto source = Factory();
        std::vector<QelMidBeamControlItem *> steering = source->getBeamControlList();
        // The gap goes between the first and second rows: five entries in the source become four
        // in the destination, and "Array 2" moves back up to row 1. A gap at the end alone would
        // not show that later rows close up.
        steering.insert(steering.begin() + 1, nullptr);
        source->setBeamControlList(steering);
        std::vector<QelProcessorArrayItem *> rows = source->getArrayCorrectionList();
        rows.push_back(nullptr);
        source->setArrayCorrectionList(rows);
        destination->copyFrom(source.get());
        QCOMPARE(destination->getBeamControlListSize(), size_t(4));
        QCOMPARE(destination->getArrayCorrectionListSize(), size_t(8));
        QCOMPARE(destination->GetBeamItemAtRow(1)->getArrayName(), QString("Array 2"));
    }

    void copyOfArrayCorrectionRows_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("midShaping");
        const QStringList mid = QelProductDefinition::BuiltIn().ProcessorMidShapingTypes();
        // Guards the data rows: each listed type becomes one row below, and an empty list would
        // otherwise drop the mid-shaping cases silently.
        QCOMPARE(mid.size(), 3);
        for (const QString &type : mid)
            QTest::addRow("mid-shaping type %s", qPrintable(type)) << type << 16 << true;
        const QString plain = QelProductDefinition::BuiltIn().ProcessorOrbelArrayCorrectionTypes().first();
        QTest::addRow("ordinary type %s", qPrintable(plain)) << plain << 16 << false;
        // The type comparison is case sensitive. In lower case the name is copied as it stands but
        // counts as an ordinary type, so the mid-shaping values are dropped.
        QTest::addRow("mid-shaping type in other case") << mid.first().toLower() << 16 << false;
        QTest::addRow("five flags are padded") << plain << 5 << false;
        QTest::addRow("no flags are padded") << mid.last() << 0 << true;
        // Of the twenty flags, 16 and 18 are set too, and both must disappear because the copied
        // row holds sixteen.
        QTest::addRow("twenty flags are cut") << plain << 20 << false;
    }
    void copyOfArrayCorrectionRows()
    {
        QFETCH(QString, type);
        QFETCH(int, flags);
        QFETCH(bool, midShaping);
        QelDeviceConfigurationSettings source;
        source.setArrayCorrectionList({ArrayRow(type, size_t(flags))});
        QelDeviceConfigurationSettings copy;
        copy.copyFrom(&source);
        const QelProcessorArrayItem *row = copy.GetArrayItemAtRow(0);
        QVERIFY(row != nullptr);
        QCOMPARE(row->getType(), type);
        QCOMPARE(row->getSize(), 4);
        QCOMPARE(row->getIsEnabled(), true);
        QCOMPARE(row->getIsMidShapeCorrectionEnabled(), midShaping);
        // For an ordinary type the copied row has 0 in both sizes even though the source row holds
        // -3.5 and 2.5.
        QCOMPARE(row->getLowSize(), midShaping ? -3.5f : 0.0f);
        QCOMPARE(row->getLowMidSize(), midShaping ? 2.5f : 0.0f);
        std::vector<bool> expected(16, false);
        // Builds the expected sixteen flags for any source length: five flags give 0, 2 and 4,
        // none gives all false, and twenty stops at 14.
        for (int i = 0; i < std::min(flags, 16); i += 2)
            expected[size_t(i)] = true;
        QCOMPARE(row->getAssignment(), expected);
    }

    // What the copy leaves as the receiver had it.
    void copyKeepsTheReceiversOwnState()
    {
        auto current = Factory("Orbel 616", "Sub");
        // The receiver is given values that differ from the source's in each of these fields,
        // otherwise an unwanted copy would go unnoticed. The inventory type, for one, starts as
        // processor in a new record, so it is changed here.
        current->SetInventoryType(QEL_INVENTORY_TYPE_NONE);
        current->setSnapShotLibrary({new QelProcessorSnapShot(new QelDeviceConfigurationSettings())});
        current->setSnapShotNumber(4);
        current->setUpdateBtnstatus(true);
        current->setNoOfOutputs(24);
        current->setVRSKAllPassFreqList(QVector<float>(24, 40.0f));
        current->setVRSKChannelValues({0, 1, 2});
        // The list of pointers is kept, so the later check covers the identity of the snapshots as
        // well as their number.
        const std::vector<QelProcessorSnapShot *> library = current->getSnapShotLibrary();

        auto source = Factory("Zephan 616", "Other");
        source->setSnapShotNumber(9);
        source->setNoOfOutputs(3);
        // Name and type are taken over while the receiver keeps its library, its counters and its
        // output number, 24 rather than 3. Recalling a snapshot relies on this, since the snapshot
        // being read belongs to the receiver's own library.
        current->copyFrom(source.get());
        QCOMPARE(current->GetInventoryType(), QEL_INVENTORY_TYPE_NONE);
        QCOMPARE(current->getSnapShotLibrary(), library);
        QCOMPARE(current->getSnapShotNumber(), 4);
        QCOMPARE(current->getUpdateBtnStatus(), true);
        QCOMPARE(current->getNoOfOutputs(), 24);
        QCOMPARE(current->getVRSKAllPassFreqList(), QVector<float>(24, 40.0f));
        QCOMPARE(current->getVRSKChannelValues(), QVector<int>({0, 1, 2}));
        QCOMPARE(current->getDeviceName(), QString("Other"));
        QCOMPARE(current->getDeviceType(), QString("Zephan 616"));
    }

    // A source without outputs or beam settings: an empty container and beam
    // settings with their start values, never a null dereference.
    void copyFromAnIncompleteSource()
    {
        auto current = Factory();
        QelDeviceConfigurationSettings source;
        source.setDeviceName("Incomplete");
        current->copyFrom(&source);
        QVERIFY(current->getOutputProcessing() != nullptr);
        // Missing outputs empty the receiver, unlike missing rows, which leave its rows in place.
        QCOMPARE(current->getOutputProcessing()->getChannelListSize(), 0);
        QVERIFY(current->getBeamControlSettings() != nullptr);
        QVERIFY(current->getBeamControlSettings()->getAngle().empty());
        QCOMPARE(current->getBeamControlSettings()->getIsPolarityNormal(), true);

        // Outputs missing some of their records.
        auto other = Factory();
        QelOutputChannel *o = other->getOutputProcessing()->GetChannelAt(0);
        // Two of the first output's records are removed, so the copy must check each record for
        // null and not just the output.
        o->setParametricSettings(nullptr);
        o->setVrskAllPassSettings(nullptr);
        // The receiver has an empty output container from the first half, so this also shows that
        // a later copy fills it again.
        current->copyFrom(other.get());
        QCOMPARE(DifferingFields(Configuration(current.get()), Configuration(other.get())), QStringList());
    }

    void copyFromItself()
    {
        auto c = Factory();
        Edit(c.get());
        const QStringList before = Configuration(c.get());
        // Source and receiver share their children here. A copy that released the old children
        // before it had read them would read freed memory or lose the contents.
        c->copyFrom(c.get());
        QCOMPARE(Configuration(c.get()), before);
    }

    void copyAngleAndSpread()
    {
        auto source = Factory();
        // Three angles but two spreads: each list must keep its own length, with neither cut nor
        // padded to match the other.
        source->getBeamControlSettings()->setAngle({-5.0, 7.5, 3.0});
        source->getBeamControlSettings()->setSpread({10.0, 20.0});
        QelDeviceConfigurationSettings copy;
        copy.copyFrom(source.get());
        QCOMPARE(copy.getBeamControlSettings()->getAngle(), (std::vector<double>{-5.0, 7.5, 3.0}));
        QCOMPARE(copy.getBeamControlSettings()->getSpread(), (std::vector<double>{10.0, 20.0}));
    }

    // Take, change, recall, change, update, delete, as the processor window
    // does with the library.
    void snapshotCycle()
    {
        auto current = Factory("Zephan 616 AES", "Main R");
        current->initializeSnapShotNumber();
        Edit(current.get());
        const QStringList taken = Configuration(current.get());

        // Ownership moves in steps: the snapshot takes the copy, and the current record takes the
        // snapshot through its library. After that, nothing in this test may delete either of
        // them.
        auto *copy = new QelDeviceConfigurationSettings();
        copy->copyFrom(current.get());
        auto *snapshot = new QelProcessorSnapShot(copy);
        // The getter gives a list to extend and set back, so snapshots already held must be
        // carried along in it; the setter releases those the new list leaves out.
        std::vector<QelProcessorSnapShot *> library = current->getSnapShotLibrary();
        library.push_back(snapshot);
        current->setSnapShotLibrary(library);
        snapshot->setId(2);
        // The name uses the number before it is incremented: the counter is 1 here, giving
        // "Snapshot 1", and 2 afterwards for the next one. Swapping the two steps would number the
        // first snapshot 2.
        snapshot->setName(QStringLiteral("Snapshot %1").arg(current->getSnapShotNumber()));
        snapshot->setDescription("Before the show");
        current->incrementSnapShotNumber();
        QCOMPARE(current->getSnapShotLibrarySize(), size_t(1));
        QCOMPARE(current->GetSnapShotAtRow(0)->getName(), QString("Snapshot 1"));
        QCOMPARE(Configuration(snapshot->getDcSettings()), taken);
        QCOMPARE(snapshot->getDcSettings()->getDeviceName(), QString("Main R"));

        // Changes after the take do not reach the snapshot.
        QelOutputChannel *heldOutput = current->getOutputProcessing()->GetChannelAt(0);
        heldOutput->getChannelSettings()->setGain(6.0f);
        current->GetBeamItemAtRow(0)->setBeamAngle(45.0f);
        QCOMPARE(Configuration(snapshot->getDcSettings()), taken);

        // Recall: the library and counters stay.
        current->copyFrom(snapshot->getDcSettings());
        QCOMPARE(Configuration(current.get()), taken);
        QCOMPARE(current->getSnapShotLibrarySize(), size_t(1));
        QCOMPARE(current->getSnapShotNumber(), 2);
        // The output is fetched again instead of going through heldOutput, because a pointer taken
        // before a copy need not stay valid after it.
        QVERIFY(current->getOutputProcessing()->GetChannelAt(0) != nullptr);

        // Update.
        current->getOutputProcessing()->GetChannelAt(7)->getChannelSettings()->setDelay(12.0f);
        const QStringList updated = Configuration(current.get());
        // The same copy in the other direction: the configuration inside the snapshot is
        // overwritten, while the snapshot object keeps its place in the library, as the pointer
        // check below shows.
        snapshot->getDcSettings()->copyFrom(current.get());
        QCOMPARE(Configuration(snapshot->getDcSettings()), updated);
        QCOMPARE(current->GetSnapShotAtRow(0), snapshot);

        // Delete.
        QCOMPARE(current->RemoveSnapShotAtRow(0), true);
        QCOMPARE(current->getSnapShotLibrarySize(), size_t(0));
        QCOMPARE(Configuration(current.get()), updated);
    }

    void rowAccess()
    {
        auto c = Factory();
        const int rows = int(c->getArrayCorrectionListSize());
        // Array rows answer a row out of range with null, while steering rows and snapshots throw.
        // Callers of this getter must check the result instead of catching an exception.
        QVERIFY(c->GetArrayItemAtRow(rows) == nullptr);
        QVERIFY(c->GetArrayItemAtRow(-1) == nullptr);
        QVERIFY(c->GetArrayItemAtRow(rows - 1) != nullptr);
        std::vector<QelProcessorArrayItem *> list = c->getArrayCorrectionList();
        list.push_back(nullptr);
        c->setArrayCorrectionList(list);
        // The row exists now but holds null, so the result alone does not tell an empty entry from
        // a row past the end.
        QVERIFY(c->GetArrayItemAtRow(rows) == nullptr);

        const int steering = int(c->getBeamControlListSize());
        QCOMPARE(c->GetBeamItemAtRow(steering - 1)->getArrayName(), QString("Array 4"));
        QVERIFY_EXCEPTION_THROWN(c->GetBeamItemAtRow(steering), std::out_of_range);
        QVERIFY_EXCEPTION_THROWN(c->GetBeamItemAtRow(-1), std::out_of_range);
        QVERIFY_EXCEPTION_THROWN(c->GetSnapShotAtRow(0), std::out_of_range);
        QVERIFY_EXCEPTION_THROWN(c->GetSnapShotAtRow(-1), std::out_of_range);
    }

    void removeSnapshotRows()
    {
        QelDeviceConfigurationSettings c;
        // Row -1 means that nothing is selected: it returns false even with an empty library. Row
        // 0 of the same empty library is an error and throws, and so is -2 further down.
        QCOMPARE(c.RemoveSnapShotAtRow(-1), false);
        QVERIFY_EXCEPTION_THROWN(c.RemoveSnapShotAtRow(0), std::out_of_range);

        auto *a = new QelProcessorSnapShot(new QelDeviceConfigurationSettings());
        auto *b = new QelProcessorSnapShot(new QelDeviceConfigurationSettings());
        a->setName("A");
        b->setName("B");
        c.setSnapShotLibrary({a, nullptr, b});
        QCOMPARE(c.RemoveSnapShotAtRow(-1), false);
        QCOMPARE(c.getSnapShotLibrarySize(), size_t(3));
        // An empty entry returns false and stays in the list, so the rows after it keep their
        // numbers and b is still at row 2.
        QCOMPARE(c.RemoveSnapShotAtRow(1), false);
        QCOMPARE(c.getSnapShotLibrarySize(), size_t(3));
        QVERIFY_EXCEPTION_THROWN(c.RemoveSnapShotAtRow(3), std::out_of_range);
        QVERIFY_EXCEPTION_THROWN(c.RemoveSnapShotAtRow(-2), std::out_of_range);
        QCOMPARE(c.RemoveSnapShotAtRow(2), true);
        QCOMPARE(c.getSnapShotLibrary(), (std::vector<QelProcessorSnapShot *>{a, nullptr}));

        // A snapshot listed twice: its first entry goes, the snapshot stays for
        // the other.
        c.setSnapShotLibrary({a, a});
        QCOMPARE(c.RemoveSnapShotAtRow(1), true);
        QCOMPARE(c.getSnapShotLibrary(), (std::vector<QelProcessorSnapShot *>{a}));
        QCOMPARE(c.GetSnapShotAtRow(0)->getName(), QString("A"));
        // This is the last entry for a, so the snapshot itself is released now; a must not be used
        // afterwards.
        QCOMPARE(c.RemoveSnapShotAtRow(0), true);
        QCOMPARE(c.getSnapShotLibrarySize(), size_t(0));
    }

    // Replacing children releases what the new value no longer holds; an
    // appended list keeps the old rows alive; a row listed twice is released
    // once; destruction releases everything, also without a name.
    void replacedChildrenAreReleased()
    {
        auto c = Factory("KOL 96", "Column");
        // Setting the object already held must do nothing. A setter that released the old value
        // first would leave the record with a freed one, and the count of sixteen outputs on the
        // next line would read it.
        c->setOutputProcessing(c->getOutputProcessing());
        QCOMPARE(c->getOutputProcessing()->getChannelListSize(), 16);
        c->setOutputProcessing(new QelOutputProcessingItem());
        c->setBeamControlSettings(c->getBeamControlSettings());
        c->setBeamControlSettings(new QelBeamControlSettings());

        // Works on a copy of the pointer list. The four old rows are in the new list too, so
        // setting it must release none of them.
        std::vector<QelMidBeamControlItem *> rows = c->getBeamControlList();
        rows.push_back(new QelMidBeamControlItem("Array 5", false, "Steer Up", 1, 1, 8, 1, "KX8", 10.0f, ""));
        c->setBeamControlList(rows);
        QCOMPARE(c->GetBeamItemAtRow(0)->getArrayName(), QString("Array 1"));
        QCOMPARE(c->GetBeamItemAtRow(4)->getArrayName(), QString("Array 5"));
        // Drops the first four rows and lists the fifth twice. The setter releases those four, so
        // their pointers in the local list are invalid from here on, and the fifth must be freed
        // once despite its two entries.
        c->setBeamControlList({rows[4], rows[4]});
        QCOMPARE(c->GetBeamItemAtRow(1)->getArrayName(), QString("Array 5"));

        std::vector<QelProcessorArrayItem *> arrayRows = c->getArrayCorrectionList();
        // Cutting the local list frees nothing by itself; the setter releases the rows that are no
        // longer in it.
        arrayRows.resize(2);
        c->setArrayCorrectionList(arrayRows);
        QCOMPARE(c->getArrayCorrectionListSize(), size_t(2));

        c->setSnapShotLibrary({new QelProcessorSnapShot(new QelDeviceConfigurationSettings())});
        // An empty list releases the snapshot set just before, along with the configuration it
        // holds.
        c->setSnapShotLibrary({});

        // No name: the children go with it all the same.
        c->setDeviceName(QString());
        // release hands the configuration from the smart pointer to the snapshot. Using get
        // instead would leave two owners and free it twice. This inner configuration has no name
        // either, so both levels are covered.
        c->setSnapShotLibrary({new QelProcessorSnapShot(Factory("Orbel 408", QString()).release())});
        // Destroys the record here, inside the test, with unnamed snapshot, rows and remaining
        // children still attached.
        c.reset();

        // A snapshot's copy goes with the snapshot, rows and outputs included.
        auto *snapshot = new QelProcessorSnapShot(Factory("CIRROX 816").release());
        delete snapshot;
    }
};

QTEST_GUILESS_MAIN(TestDeviceConfiguration)
#include "tst_device_configuration.moc"
