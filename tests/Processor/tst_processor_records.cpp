// The value records of a processor output and of a processor's rows, the
// output and its container: start values, the bounds of every write by
// index, copies handed out by getters, label lookup and the ownership of
// replaced children (leaks and double frees show under AddressSanitizer).
#include "Processor/QelAllPassSettings.h"
#include "Processor/QelBeamControlSettings.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelMidBeamControlItem.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Processor/QelProcessorArrayItem.h"
#include "Processor/QelProcessorParametricSettings.h"
#include "Processor/QelProcessorShapingSettings.h"
#include "Processor/QelVRSKAllPassSettings.h"

#include <QTest>

#include <functional>

namespace {

// What one write by index did: the list before, after, and a copy taken from
// the getter before the write.
struct WriteProbe {
    QVariantList before;
    QVariantList after;
    // Converted from the getter's copy only after the write, whereas `before` is converted from
    // that same copy ahead of it. A write that reached the copy through shared storage would make
    // the two differ.
    QVariantList handedOut;
    QVariant written;
};

// Brings the different list types to one comparable form, so a single test body can check all
// operations. The const reference matters for std::vector<bool>: iterating a const one yields
// plain bool, while a non-const one yields a proxy object that is not a bool variant.
template <typename List>
QVariantList Variants(const List &list)
{
    QVariantList out;
    for (const auto &v : list)
        out.append(QVariant::fromValue(v));
    return out;
}

// Fills the list with 1, 2, ... n, so n = 3 gives {1, 2, 3} and n = 0 gives an empty list. The
// values are distinct and positive, so a stray write of -99 shows at whichever position it lands.
QVector<float> Ramp(int n)
{
    QVector<float> v;
    for (int i = 0; i < n; ++i)
        v.append(float(i + 1));
    return v;
}

// The same ramp for the records that take std::vector instead of QVector.
std::vector<float> RampStd(int n)
{
    const QVector<float> v = Ramp(n);
    return std::vector<float>(v.begin(), v.end());
}

// Takes a copy from the getter, writes, and reads the list again.
template <typename Get, typename Write>
WriteProbe Probe(Get get, Write write, const QVariant &written)
{
    // The callers' lambdas return by value, so this is a separate list object. A QVector still
    // shares its data with the record until one side detaches, and a write that failed to detach
    // would therefore show up in it.
    const auto copy = get();
    // Aggregate initialisation follows the field order of WriteProbe: before, after, handedOut,
    // written. Reordering the fields without changing this line would put the lists in the wrong
    // places. `before` has to be converted here, ahead of the write.
    WriteProbe p{Variants(copy), {}, {}, written};
    write();
    p.after = Variants(get());
    p.handedOut = Variants(copy);
    return p;
}

using WriteOperation = std::function<WriteProbe(int length, int index)>;

// The parametric bandwidth and enable writes check the band count (the
// frequency list, of `length` entries) while the list they write has ten.
const QMap<QString, WriteOperation> &Operations()
{
    // Built once on first use. Each lambda creates a fresh record on every call, so no test row
    // sees the writes of another. The keys double as the operation names in the data rows and must
    // match them exactly.
    static const QMap<QString, WriteOperation> ops = {
        {"parametric setGainAt",
         [](int n, int i) {
             QelProcessorParametricSettings r;
             // Only the gain list is filled and the frequency list stays empty. The accepted rows
             // therefore pass only if this write is checked against the gain list and not against
             // the band count.
             r.setGainList(Ramp(n));
             return Probe([&] { return r.getGainList(); }, [&] { r.setGainAt(i, -99.0f); }, -99.0f);
         }},
        {"parametric setFrequencyAt",
         [](int n, int i) {
             QelProcessorParametricSettings r;
             r.setFrequencyList(Ramp(n));
             return Probe([&] { return r.getFrequencyList(); }, [&] { r.setFrequencyAt(i, -99.0f); }, -99.0f);
         }},
        {"parametric setBandWidthAt",
         [](int n, int i) {
             QelProcessorParametricSettings r;
             r.setFrequencyList(Ramp(n));
             // The list written to keeps ten entries whatever n is. With n = 4, index 3 is
             // accepted; with n = 0, index 3 is refused although the bandwidth list has a slot for
             // it.
             r.setBandwidthList(Ramp(10));
             return Probe([&] { return r.getBandwidthList(); }, [&] { r.setBandWidthAt(i, -99.0f); }, -99.0f);
         }},
        {"parametric setEnableAt",
         [](int n, int i) {
             QelProcessorParametricSettings r;
             r.setFrequencyList(Ramp(n));
             // All flags start false and the write sets true, so an accepted write always changes
             // the list. With n = 4 and index 5 a flag exists at that position, but there is no
             // such band, and all ten flags must stay false.
             r.setEnableList(QVector<bool>(10, false));
             return Probe([&] { return r.getEnableList(); }, [&] { r.setEnableAt(i, true); }, true);
         }},
        {"shaping setGainAt",
         [](int n, int i) {
             // The constructor takes gains, frequencies and slopes in that order. Only the list
             // under test is filled, here and in the next two operations, so its own length has to
             // be the bound.
             QelProcessorShapingSettings r(RampStd(n), {}, {});
             return Probe([&] { return r.getGainList(); }, [&] { r.setGainAt(i, -99.0f); }, -99.0f);
         }},
        {"shaping setFrequencyAt",
         [](int n, int i) {
             QelProcessorShapingSettings r({}, RampStd(n), {});
             return Probe([&] { return r.getFrequencyList(); }, [&] { r.setFrequencyAt(i, -99.0f); }, -99.0f);
         }},
        {"shaping setSlopeAt",
         [](int n, int i) {
             QelProcessorShapingSettings r({}, {}, std::vector<QString>(size_t(n), QStringLiteral("12 dB/oct")));
             // Held in a variable because the same value is written and then handed to Probe as
             // the expected entry.
             const QString slope = QStringLiteral("48 dB/oct");
             return Probe([&] { return r.getSlopeList(); }, [&] { r.setSlopeAt(i, slope); }, slope);
         }},
        {"all-pass setFrequencyAt",
         [](int n, int i) {
             QelAllPassSettings r;
             // The Q and enable lists stay empty, so a bound taken from either of them would
             // refuse index 0 and fail the first row.
             r.setFrequency(RampStd(n));
             return Probe([&] { return r.getFrequency(); }, [&] { r.setFrequencyAt(i, -99.0f); }, -99.0f);
         }},
        {"all-pass setQNodeAt",
         [](int n, int i) {
             QelAllPassSettings r;
             r.setQNode(RampStd(n));
             return Probe([&] { return r.getQNode(); }, [&] { r.setQNodeAt(i, -99.0f); }, -99.0f);
         }},
        {"all-pass setisEnabledAt",
         [](int n, int i) {
             QelAllPassSettings r;
             r.setIsEnabled(QVector<bool>(n, false));
             return Probe([&] { return r.getIsEnabled(); }, [&] { r.setisEnabledAt(i, true); }, true);
         }},
        {"array-correction setAssignmentAt",
         [](int n, int i) {
             QelProcessorArrayItem r;
             r.setAssignment(std::vector<bool>(size_t(n), false));
             return Probe([&] { return r.getAssignment(); }, [&] { r.setAssignmentAt(i, true); }, true);
         }},
        {"beam setAngleAt",
         [](int n, int i) {
             QelBeamControlSettings r;
             // The written value is a double here, matching the element type of the list, where
             // the ramp-based operations use float. Equal start values are enough, since the whole
             // list is compared and a write to the wrong position still shows.
             r.setAngle(std::vector<double>(size_t(n), 2.5));
             return Probe([&] { return r.getAngle(); }, [&] { r.setAngleAt(i, -99.0); }, -99.0);
         }},
        {"beam setSpreadAt",
         [](int n, int i) {
             QelBeamControlSettings r;
             r.setSpread(std::vector<double>(size_t(n), 5.0));
             return Probe([&] { return r.getSpread(); }, [&] { r.setSpreadAt(i, -99.0); }, -99.0);
         }},
    };
    return ops;
}

// Returns an output on the heap with its own child records. The caller must hand it to an owner,
// either a smart pointer or a container's setChannelList. The output in turn releases its
// children, so tests never delete those themselves. With `withVarsk` false the last record is
// null.
QelOutputChannel *MakeOutput(const QString &label, bool withVarsk = true)
{
    // The arguments are positional, in the order that channelSettingsConstructorOrder checks.
    // Numbers and bools convert into each other silently, so a swapped pair would still compile.
    auto *settings = new QelChannelSettingsItem(label, 0, 0, "milliseconds", true, "OFF", false, "2nd Order", 40,
                                                false, 160, false, 0, false, "10%", "Edit");
    // The two QelAllPassSettings are separate objects on purpose: the output owns both, and one
    // object passed twice would be released twice.
    return new QelOutputChannel(true, true, true, false, settings, new QelProcessorParametricSettings(),
                                new QelProcessorShapingSettings({}, {}, {}), new QelAllPassSettings(),
                                new QelAllPassSettings(), withVarsk ? new QelVRSKAllPassSettings() : nullptr);
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data supplies the rows for
// the slot with the same base name, so the two must be renamed together. Tests share no mutable
// state; the one shared object is the constant operations map.
class TestProcessorRecords : public QObject
{
    Q_OBJECT

private slots:
    // Every write by index: (operation, length of the list it checks, index).
    void indexedWrites_data()
    {
        // Column names and types must match the QFETCH lines of indexedWrites. `writes` is the
        // expected outcome: true if the index is accepted, false if the list must stay unchanged.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("writes");
        // Rows are generated from the map's keys, so an operation added to the map gets the five
        // common bounds checks without further changes here.
        for (const QString &op : Operations().keys()) {
            const auto row = [&](int length, int index, bool writes) {
                QTest::addRow("%s, %d entries, index %d", qPrintable(op), length, index)
                    << op << length << index << writes;
            };
            // First and last valid index, one past the end, one before the start, and index 0 of
            // an empty list. For ten entries, 9 is accepted and 10 is refused, which catches a
            // bound written with <= in place of <.
            row(10, 0, true);
            row(10, 9, true);
            row(10, 10, false);
            row(10, -1, false);
            row(0, 0, false);
        }
        // The edge cases named for single operations.
        QTest::addRow("parametric setBandWidthAt, empty band list, index 3")
            << "parametric setBandWidthAt" << 0 << 3 << false;
        // Index 5 lies inside the ten flags but beyond the four bands, so the band count decides
        // and the write is refused.
        QTest::addRow("parametric setEnableAt, 4 bands, index 5 of ten flags")
            << "parametric setEnableAt" << 4 << 5 << false;
        // The accepted counterpart: index 3 is the last of four bands, though not the last of the
        // ten bandwidth entries.
        QTest::addRow("parametric setBandWidthAt, 4 bands, index 3") << "parametric setBandWidthAt" << 4 << 3 << true;
        QTest::addRow("all-pass setisEnabledAt, 15 flags, index 15") << "all-pass setisEnabledAt" << 15 << 15 << false;
        QTest::addRow("array-correction setAssignmentAt, 16 flags, index 16")
            << "array-correction setAssignmentAt" << 16 << 16 << false;
        QTest::addRow("array-correction setAssignmentAt, 16 flags, index 15")
            << "array-correction setAssignmentAt" << 16 << 15 << true;
        QTest::addRow("array-correction setAssignmentAt, 16 flags, index -1")
            << "array-correction setAssignmentAt" << 16 << -1 << false;
        QTest::addRow("beam setAngleAt, 3 angles, index 3") << "beam setAngleAt" << 3 << 3 << false;
        QTest::addRow("beam setAngleAt, 3 angles, index 2") << "beam setAngleAt" << 3 << 2 << true;
        QTest::addRow("beam setSpreadAt, 2 spreads, index -5") << "beam setSpreadAt" << 2 << -5 << false;
        QTest::addRow("shaping setSlopeAt, 4 slopes, index 3") << "shaping setSlopeAt" << 4 << 3 << true;
        // The extreme values catch a bounds check that does arithmetic on the index. A test such
        // as index + 1 <= size, for example, would overflow at INT_MAX.
        QTest::addRow("parametric setGainAt, INT_MIN") << "parametric setGainAt" << 10 << INT_MIN << false;
        QTest::addRow("parametric setGainAt, INT_MAX") << "parametric setGainAt" << 10 << INT_MAX << false;
    }
    void indexedWrites()
    {
        QFETCH(QString, operation);
        QFETCH(int, length);
        QFETCH(int, index);
        QFETCH(bool, writes);
        // A name missing from the map yields an empty std::function here, and calling that throws
        // std::bad_function_call. A misspelt row therefore fails instead of passing unnoticed.
        const WriteProbe p = Operations().value(operation)(length, index);
        // An out-of-range write must not grow the list, as an append or a resize would.
        QCOMPARE(p.after.size(), p.before.size());
        QVariantList expected = p.before;
        // The index is used on the expected list only for accepted rows, where it is in range. For
        // a ramp of ten and index 9, the expectation becomes 1 to 9 followed by -99; for index 10
        // it stays 1 to 10.
        if (writes)
            expected[index] = p.written;
        QCOMPARE(p.after, expected);
        // A list handed out before the write keeps its values.
        QCOMPARE(p.handedOut, p.before);
    }

    void valueRecordStartValues()
    {
        QelProcessorParametricSettings parametric;
        QCOMPARE(parametric.getSelectAll(), false);
        // Sizes cannot be negative, so a sum of 0 proves that each of the four lists is empty.
        QCOMPARE(parametric.getGainListSize() + parametric.getFrequencyListSize() + parametric.getBandwidthListSize()
                     + parametric.getEnableListSize(),
                 0);

        QelProcessorShapingSettings shaping({}, {}, {});
        // QCOMPARE needs both sides to have the same type. The shaping record reports its sizes as
        // size_t, the parametric one as int.
        QCOMPARE(shaping.getGainListSize(), size_t(0));
        QCOMPARE(shaping.getFrequencyListSize(), size_t(0));
        QCOMPARE(shaping.getSlopeListSize(), size_t(0));
        // Lists of 5, 2 and 1 entries show that the constructor keeps each length as given and
        // does not trim or pad them to match.
        QelProcessorShapingSettings filled({1, 2, 3, 4, 5}, {62, 250}, {"6 dB/oct"});
        QCOMPARE(filled.getGainListSize(), size_t(5));
        // The extra parentheses keep the commas inside the braces from being read as macro
        // argument separators.
        QCOMPARE(filled.getFrequencyList(), (std::vector<float>{62, 250}));
        QCOMPARE(filled.getSlopeList(), (std::vector<QString>{"6 dB/oct"}));

        QelAllPassSettings allPass;
        QVERIFY(allPass.getFrequency().empty() && allPass.getQNode().empty() && allPass.getIsEnabled().isEmpty());

        QelVRSKAllPassSettings varsk;
        // QCOMPARE allows floats a relative tolerance, which shrinks to nothing against 0, so only
        // an exact zero passes.
        QCOMPARE(varsk.getFrequency(), 0.0f);
        QCOMPARE(varsk.getQNode(), 0.0f);
        QCOMPARE(varsk.getIsEnabled(), false);

        QelProcessorArrayItem row;
        QVERIFY(row.getArrayName().isEmpty() && row.getType().isEmpty());
        QCOMPARE(row.getIsEnabled(), false);
        QCOMPARE(row.getSize(), 0);
        QVERIFY(row.getAssignment().empty());
        QCOMPARE(row.getIsMidShapeCorrectionEnabled(), false);
        QCOMPARE(row.getLowSize(), 0.0f);
        QCOMPARE(row.getLowMidSize(), 0.0f);

        QelBeamControlSettings beam;
        QVERIFY(beam.getAngle().empty() && beam.getSpread().empty());
        QCOMPARE(beam.getBeamType(), QEL_BEAM_TYPE_SINGLE);
        QCOMPARE(beam.getIsMuted(), false);
        QCOMPARE(beam.getGain(), 0.0f);
        QCOMPARE(beam.getDelay(), 0.0f);
        // Polarity is the flag that starts as true, so a new beam is neither inverted nor muted.
        QCOMPARE(beam.getIsPolarityNormal(), true);
        QVERIFY(beam.getdelayTimeUnit().isEmpty());
        // Pins the numeric values of the enum, so reordering its entries fails here. The cast
        // gives both sides the type int.
        QCOMPARE(int(QEL_BEAM_TYPE_TOP_SPLIT), 1);
        QCOMPARE(int(QEL_BEAM_TYPE_BOTTOM_SPLIT), 2);
    }

    void beamControlRowKeepsItsArguments()
    {
        // The four integers 2, 5, 24 and 17 all differ, so two swapped arguments would make a
        // getter return the wrong number.
        QelMidBeamControlItem row("Array 3", true, "Steer Up", 2, 5, 24, 17, "KX12", 12.5f, "5-16");
        QCOMPARE(row.getArrayName(), QString("Array 3"));
        QCOMPARE(row.getIsEnabled(), true);
        QCOMPARE(row.getControlType(), QString("Steer Up"));
        QCOMPARE(row.getElementsPerOut(), 2);
        QCOMPARE(row.getStartOnOutput(), 5);
        QCOMPARE(row.getNoOfElements(), 24);
        QCOMPARE(row.getElementLocation(), 17);
        QCOMPARE(row.getProductsType(), QString("KX12"));
        QCOMPARE(row.getBeamAngle(), 12.5f);
        QCOMPARE(row.getAssociatedOutputs(), QString("5-16"));
        // The end output is not a constructor argument and is not derived from the text "5-16"; it
        // stays 0 until it is set.
        QCOMPARE(row.getEndOutput(), 0);
        row.setEndOutput(16);
        // This setter, despite its name, changes the value that getStartOnOutput returns: 5 from
        // the constructor becomes 9.
        row.setStartOnInput(9);
        QCOMPARE(row.getEndOutput(), 16);
        QCOMPARE(row.getStartOnOutput(), 9);
    }

    void assignmentIsHandedOutAsACopy()
    {
        QelProcessorArrayItem row;
        row.setAssignment(std::vector<bool>(16, false));
        std::vector<bool> copy = row.getAssignment();
        // Flipping flag 3 in the copy must leave all 16 flags of the record false. A caller
        // changes the record by passing the list back through setAssignment or by using
        // setAssignmentAt.
        copy[3] = true;
        QCOMPARE(row.getAssignment(), std::vector<bool>(16, false));
    }

    // Every argument lands in its own field, in the constructor's order.
    void channelSettingsConstructorOrder()
    {
        // The numbers are all different, and so are the strings, so two swapped values of the same
        // kind cannot go unnoticed.
        QelChannelSettingsItem s("Output Channel 4", 1.5f, 2.25f, "feet", false, "KX12 pc63", true,
                                 "Linkwitz-Riley 24 dB/oct", 45.0f, true, 120.0f, true, 33.0f, true, "40%", "KX12 3");
        QCOMPARE(s.getLabel(), QString("Output Channel 4"));
        QCOMPARE(s.getGain(), 1.5f);
        QCOMPARE(s.getDelay(), 2.25f);
        QCOMPARE(s.getdelayTimeUnit(), QString("feet"));
        QCOMPARE(s.getIsPolarityNormal(), false);
        QCOMPARE(s.getDelayIntegration(), QString("KX12 pc63"));
        QCOMPARE(s.getIsMuted(), true);
        QCOMPARE(s.getHighPassMethod(), QString("Linkwitz-Riley 24 dB/oct"));
        QCOMPARE(s.getHighPassFrequency(), 45.0f);
        QCOMPARE(s.getIsHighPassEnabled(), true);
        QCOMPARE(s.getLowPassFrequency(), 120.0f);
        QCOMPARE(s.getIsLowPassEnabled(), true);
        QCOMPARE(s.getAtmosCorrectionDistance1(), 33.0f);
        QCOMPARE(s.getAtmosCorrectionDistanceEnabled(), true);
        QCOMPARE(s.getAtmosGainFactor(), QString("40%"));
        QCOMPARE(s.getArrayCorrection(), QString("KX12 3"));
        // These two have no constructor argument and keep their start values. The polarity passed
        // above is false while this one reads true, so they are separate fields.
        QVERIFY(s.getLowPassMethod().isEmpty());
        QCOMPARE(s.getIsDIPolarityNormal(), true);
    }

    void newOutputResponses()
    {
        std::unique_ptr<QelOutputChannel> o(MakeOutput("Output Channel 1"));
        QCOMPARE(o->getIsDelayIntAPFEnabled(), false);
        for (const QVector<float> *list : {&o->frequencyList, &o->magnitudeList, &o->phaseList})
            QCOMPARE(*list, QVector<float>(512, 0.0f));
        // 1 + 0i is the neutral factor in a multiplication, so a new output's stages change
        // neither magnitude nor phase. Each stage holds 512 points, the same length as the
        // frequency, magnitude and phase lists.
        const QVector<std::complex<double>> unity(512, std::complex<double>(1.0, 0.0));
        // Pointers to the output's own fields, so the responses are compared in place. They are
        // valid only while the output lives.
        const QVector<const QVector<std::complex<double>> *> stages = {
            &o->filterChainResponse,     &o->equalisedResponse,   &o->polarityResponse,  &o->processorResponse,
            &o->totalResponse,           &o->atmosphericResponse, &o->parametricResponse,
            &o->delayIntegrationAllPassResponse, &o->allPassResponse, &o->highPassResponse, &o->lowPassResponse,
            &o->quorvelResponse,         &o->ystrelResponse,      &o->arrayCorrectionResponse,
            &o->vrskAllPassResponse};
        QCOMPARE(stages.size(), 15);
        for (const auto *stage : stages)
            QVERIFY(*stage == unity);
    }

    // A setter that replaces a record releases the old one; setting the record
    // it already holds keeps it alive. A missing Varsk record is skipped on
    // destruction.
    void outputReplacesItsRecords()
    {
        std::unique_ptr<QelOutputChannel> o(MakeOutput("Output Channel 1", false));
        QVERIFY(o->getVrskAllPassSettings() == nullptr);
        auto *settings = new QelChannelSettingsItem("Renamed", 0, 0, "", true, "OFF", false, "", 0, false, 0, false,
                                                    0, false, "", "");
        // Ownership of the new record passes to the output, which releases the one labelled
        // "Output Channel 1". The local pointer must not be deleted here.
        o->setChannelSettings(settings);
        QCOMPARE(o->getChannelSettings()->getLabel(), QString("Renamed"));
        // A setter that deleted the old record without first comparing pointers would free the
        // very record it is about to keep, and the label read on the next line would touch freed
        // memory.
        o->setChannelSettings(o->getChannelSettings());
        QCOMPARE(o->getChannelSettings()->getLabel(), QString("Renamed"));
        o->setParametricSettings(new QelProcessorParametricSettings());
        o->setShapingSettings(new QelProcessorShapingSettings({1}, {2}, {"6 dB/oct"}));
        o->setDelayIntSettings(new QelAllPassSettings());
        // Null is accepted: the old record is released and the getter then returns null. The
        // output is later destroyed in this state, so the destructor meets a null record here too.
        o->setAllPassSettings(nullptr);
        QVERIFY(o->getAllPassSettings() == nullptr);
        // The first call goes from null to a record and the second replaces that record, which
        // covers both starting states of the setter.
        o->setVrskAllPassSettings(new QelVRSKAllPassSettings());
        o->setVrskAllPassSettings(new QelVRSKAllPassSettings());
        QVERIFY(o->getVrskAllPassSettings() != nullptr);
    }

    void channelLookupByKey()
    {
        QelOutputProcessingItem outputs;
        QCOMPARE(outputs.getActiveChannel(), 0);
        QCOMPARE(outputs.getIsMultiChannel(), false);
        QCOMPARE(outputs.getIsQuorvelZR9ModeEnabled(), false);
        QCOMPARE(outputs.getChannelListSize(), 0);
        // The active channel starts at 0 even though an empty container has no output under that
        // key, so a lookup with it can give null.
        QVERIFY(outputs.GetChannelAt(0) == nullptr);
        // The container takes over the outputs. A null entry is allowed: key 5 counts towards the
        // size of 4 but contributes no name. Names come back in key order, A, B, C, not in the
        // order of insertion.
        outputs.setChannelList({{2, MakeOutput("C")}, {0, MakeOutput("A")}, {1, MakeOutput("B")}, {5, nullptr}});
        QCOMPARE(outputs.getChannelListSize(), 4);
        QCOMPARE(outputs.GetChannelNames(), QStringList({"A", "B", "C"}));
        // A key that is absent, a negative key and a key holding a null entry all give null, so
        // callers cannot tell these cases apart by the result.
        QVERIFY(outputs.GetChannelAt(3) == nullptr);
        QVERIFY(outputs.GetChannelAt(-1) == nullptr);
        QVERIFY(outputs.GetChannelAt(5) == nullptr);
        QCOMPARE(outputs.GetChannelAt(2)->getChannelSettings()->getLabel(), QString("C"));
        // The map handed out is a copy holding the container's own outputs.
        std::map<int, QelOutputChannel *> copy = outputs.getChannelList();
        // Erasing from the copy drops only a pointer. Output "A" stays in the container, which
        // still owns and releases it.
        copy.erase(0);
        QCOMPARE(outputs.getChannelListSize(), 4);
        QCOMPARE(copy.at(1), outputs.GetChannelAt(1));
    }

    void channelLookupByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("key"); // -1: no output
        // The three beam names stand for the fixed keys 0, 1 and 2 and do not depend on labels:
        // "Single Beam" finds the output at key 0, whose label is "Output Channel 1".
        QTest::newRow("single beam alias") << "Single Beam" << 0;
        QTest::newRow("upper beam alias") << "Upper Beam" << 1;
        QTest::newRow("lower beam alias") << "Lower Beam" << 2;
        // Only the exact spelling is an alias. In lower case the name goes through the label
        // search and finds the output at key 7, not the one at key 1.
        QTest::newRow("alias in lower case is a plain label") << "upper beam" << 7;
        QTest::newRow("alias with a trailing blank is a plain label") << "Lower Beam " << -1;
        QTest::newRow("plain label") << "Output Channel 4" << 3;
        QTest::newRow("label case matters") << "output channel 4" << -1;
        // Keys 4 and 8 both carry this label. The lower one wins, although key 8 comes first in
        // the initialiser list.
        QTest::newRow("duplicate label: lower key") << "Fill" << 4;
        QTest::newRow("no such label") << "Output Channel 9" << -1;
        QTest::newRow("empty name") << "" << -1;
    }
    void channelLookupByName()
    {
        QFETCH(QString, name);
        QFETCH(int, key);
        QelOutputProcessingItem outputs;
        // Keys inserted out of order; key 6 is an empty entry.
        outputs.setChannelList({{8, MakeOutput("Fill")},
                                {0, MakeOutput("Output Channel 1")},
                                {2, MakeOutput("Output Channel 3")},
                                {1, MakeOutput("Output Channel 2")},
                                {3, MakeOutput("Output Channel 4")},
                                {4, MakeOutput("Fill")},
                                {6, nullptr},
                                {7, MakeOutput("upper beam")}});
        // Names without a match force the search past the null entry at key 6, so it has to skip
        // that entry rather than read its label.
        QelOutputChannel *found = outputs.GetChannelByName(name);
        // The found output is compared by pointer, because a comparison of labels could not tell
        // the two outputs named "Fill" apart.
        if (key < 0)
            QVERIFY(found == nullptr);
        else
            QCOMPARE(found, outputs.GetChannelAt(key));
    }

    void channelLookupInAnEmptyContainer()
    {
        QelOutputProcessingItem outputs;
        // An alias still resolves to a key, here 0, but with no output under it the result is
        // null.
        QVERIFY(outputs.GetChannelByName("Single Beam") == nullptr);
        QVERIFY(outputs.GetChannelNames().isEmpty());
    }

    // Replacing the map keeps the outputs the new map still holds and
    // releases the others; a new map naming one output twice releases it once.
    void containerReplacesItsOutputs()
    {
        // Held by pointer so that the container can be destroyed explicitly at the end of the test
        // body.
        auto outputs = std::make_unique<QelOutputProcessingItem>();
        outputs->setChannelList({{0, MakeOutput("A")}, {1, MakeOutput("B")}, {2, MakeOutput("C")}});
        std::map<int, QelOutputChannel *> next = outputs->getChannelList();
        // Erasing "B" from the copy frees nothing. It is released when the new map is set, because
        // the container then finds it held before and no longer listed.
        next.erase(1);
        next[3] = MakeOutput("D");
        // Keys 3 and 4 now name the same output, so "D" appears twice in the names but exists
        // once.
        next[4] = next[3];
        outputs->setChannelList(next);
        QCOMPARE(outputs->GetChannelNames(), QStringList({"A", "C", "D", "D"}));
        // The new map equals the old one, so nothing may be released. Deleting the old outputs
        // before storing the new map would leave dangling pointers, and the label read below would
        // reach one.
        outputs->setChannelList(outputs->getChannelList());
        QCOMPARE(outputs->GetChannelAt(0)->getChannelSettings()->getLabel(), QString("A"));
        // Destruction has to release "A", "C" and "D" once each, even though "D" sits under two
        // keys. Deleting per key would free it twice.
        outputs.reset();
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestProcessorRecords)
#include "tst_processor_records.moc"
