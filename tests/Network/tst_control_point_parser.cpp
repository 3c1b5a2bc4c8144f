// Reports applied to a processor's record: every stage-B and stage-C row and
// every beam-control row of the parser, with the change it makes and the
// refreshes it emits, in order; the report shapes that change nothing; and the
// refusals (an output or row the record lacks, a value that is no number, a
// code without a row), which change nothing, emit nothing and are logged.
// The lines go through the node's cutting as the session delivers them.
#include "Application/QelConstants.h"
#include "Network/QelCirroxNode.h"
#include "Network/QelControlPointParser.h"
#include "Processor/QelProcessorSettingsInit.h"
#include "ReportProbe.h"
#include "SpeakerData/QelProductDefinition.h"
#include "../SpeakerData/LogTail.h"

#include <QTest>

#include <memory>

namespace {

// A copy of the six arguments of one UpdateProcessorSettingsUI signal, in the signal's order. The
// kind is kept as an int so that lists of kinds can be compared with plain numbers.
struct Refresh {
    int chNum;
    QString dataName;
    QString opFilters;
    QString deviceName;
    QString identifier;
    int kind;
};

// A node with a fresh record and a list of the refreshes its parser emits. Members are destroyed
// in reverse order, so the node goes before the record it was given; keep the record declared
// first.
struct Fixture {
    // The fixture owns the record; the node gets only the bare pointer. "Rack A" comes back as the
    // device name in each refresh that refreshArguments checks.
    std::unique_ptr<QelDeviceConfigurationSettings> record{
        QelProcessorSettingsInit::CreateDeviceObject(QelConst::PROCESSOR_CIRROX_816, QStringLiteral("Rack A"))};
    QelCirroxNode node;
    QList<Refresh> refreshes;

    Fixture()
    {
        // The record has to be set before the first report, since a node without one ignores its
        // lines, as withoutARecordNothingHappens shows.
        node.SetCirroxDeviceConfigurationSettings(record.get());
        // Connected without a receiver object, the lambda runs directly inside the emit, so the
        // list is complete as soon as Report() returns and needs no event loop.
        QObject::connect(node.GetControlPointsParser(), &QelControlPointParser::UpdateProcessorSettingsUI,
                         [this](int ch, const QString &data, const QString &op, const QString &device,
                                const QString &id, QEL_PATHEX_SUBS_DATA kind) {
                             refreshes.append({ch, data, op, device, id, int(kind)});
                         });
    }
    // Adds the line end that the node cuts at, so a test passes just the bare line.
    void Report(const QString &line) { node.ReadControlPoints(line + QStringLiteral("\r\n")); }
    // Reduces the refreshes to their kinds in the order of emission, so that a comparison checks
    // number, kind and order at once.
    QList<int> Kinds() const
    {
        QList<int> out;
        for (const Refresh &r : refreshes)
            out << r.kind;
        return out;
    }
};

// Reads the name from the product definition, so the expected text follows a change there. A code
// outside the list gives an empty text.
QString Steering(int code)
{
    return QelProductDefinition::BuiltIn().ProcessorSteeringProductTypes().value(code);
}

} // namespace

class TestControlPointParser : public QObject
{
    Q_OBJECT

    LogTail log;

private slots:
    // Opened once for the whole class; a test that reads the log marks its own starting point
    // first.
    void initTestCase() { log.open(); }

    void reports_data()
    {
        // Columns: lines applied beforehand, the line under test, the fields to read back, their
        // expected texts and the refresh kinds in order. A probe reads field@output or
        // field@output:index, counted from 0, whereas the outputs in the lines count from 1.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("probes");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QList<int>>("kinds");
        using L = QStringList;
        using K = QList<int>;
        // 960 samples at 96 kHz, about 10 ms. It is computed in double and then narrowed to float,
        // so that its text matches that of the stored value.
        const float ms960 = float(960 * 0.01041667);
        // Stage B: the parameter.
        QTest::newRow("mute") << L{} << "/processing/output/1/mute=true" << L{"mute@0"} << L{"true"} << K{1};
        // The output is muted first, since a new record is unmuted and the change would not show.
        // The comparison is case-sensitive, so TRUE reads as false.
        QTest::newRow("TRUE unmutes") << L{"/processing/output/1/mute=true"} << "/processing/output/1/mute=TRUE"
                                      << L{"mute@0"} << L{"false"} << K{1};
        // The second probe makes sure that the output's gain does not end up in a Ystrel band,
        // whose parameter has the same name.
        QTest::newRow("gain") << L{} << "/processing/output/1/gain=-6" << L{"gain@0", "ysGain@0:1"}
                              << L{"-6", "0"} << K{2};
        // The reported number counts 96 kHz samples, while a new record keeps milliseconds: 9600 x
        // 0.01041667 = 100.000032, which as a float reads 100.00003.
        QTest::newRow("delay in milliseconds") << L{} << "/processing/output/1/delay=9600" << L{"delay@0"}
                                               << L{"100.00003"} << K{3};
        // With the unit set to samples beforehand, the number is stored without conversion.
        QTest::newRow("delay in samples") << L{"/processing/output/1/delay_type=6"} << "/processing/output/1/delay=9600"
                                          << L{"delay@0", "unit@0"} << L{"9600", "samples (96kHz)"} << K{3};
        // The record keeps the opposite sense, "normal", so true is stored as false. The
        // delay-integration polarity is a separate field and stays normal.
        QTest::newRow("polarity") << L{} << "/processing/output/2/polarity_reversal=true"
                                  << L{"polarityNormal@1", "diPolarityNormal@1"} << L{"false", "true"} << K{4};
        // Another inverted field: a bypass of true means that the equalisation is off. The other
        // bypass rows follow the same rule.
        QTest::newRow("equalisation") << L{} << "/processing/output/1/equalization_bypass=true"
                                      << L{"equalisation@0"} << L{"false"} << K{5};
        QTest::newRow("label") << L{} << "/device/output/2/name='Main L'" << L{"label@1"} << L{"Main L"} << K{6};
        // The apostrophe inside the text goes too, not just the outer pair.
        QTest::newRow("label loses its apostrophes") << L{} << "/device/output/2/name='Bob's amp'" << L{"label@1"}
                                                     << L{"Bobs amp"} << K{6};
        // The second = makes the line one with two equals signs, which is no report; the label
        // keeps its default.
        QTest::newRow("label with = is not applied") << L{} << "/device/output/2/name='A=B'" << L{"label@1"}
                                                     << L{"Output Channel 2"} << K{};
        // The slash cuts the label in two and gives the path a segment too many.
        QTest::newRow("label with / is not applied") << L{} << "/device/output/2/name='A/B'" << L{"label@1"}
                                                     << L{"Output Channel 2"} << K{};
        // The time stays and the number changes: about 10 ms divided by 0.88811 ms per foot gives
        // about 11.26 feet.
        QTest::newRow("delay unit keeps the time")
            << L{"/processing/output/1/delay=960"} << "/processing/output/1/delay_type=1" << L{"unit@0", "delay@0"}
            << L{"feet", ReportProbe::Text(float(double(ms960) / 0.88811))} << K{7};
        // A bypass inside a group emits two refreshes, first the general kind 8 and then the kind
        // of the group, here 13.
        QTest::newRow("parametric bypass") << L{} << "/processing/output/1/eq/bypass=true" << L{"parametric@0"}
                                           << L{"false"} << K{8, 13};
        QTest::newRow("all-pass bypass") << L{} << "/processing/output/1/allpass/bypass=false" << L{"allPass@0"}
                                         << L{"true"} << K{8, 15};
        QTest::newRow("Ystrel bypass") << L{} << "/processing/output/1/ystrel/bypass=true" << L{"ystrel@0"}
                                       << L{"false"} << K{8, 14};
        // Stage C: the group.
        QTest::newRow("high-pass bypass") << L{} << "/processing/output/1/highpass/bypass=false" << L{"hpOn@0"}
                                          << L{"true"} << K{8, 9};
        // No kind 8 here, as that one belongs to the parameter bypass; a type or frequency
        // refreshes only its group.
        QTest::newRow("high-pass type") << L{} << "/processing/output/1/highpass/type=8" << L{"hpType@0"}
                                        << L{"Butterworth 48 dB/oct"} << K{9};
        QTest::newRow("high-pass frequency") << L{} << "/processing/output/1/highpass/frequency=120.5"
                                             << L{"hpFreq@0"} << L{"120.5"} << K{9};
        // An unknown parameter in a known group changes nothing but still refreshes the group. An
        // unknown parameter directly under the output, like volume further down, emits nothing.
        QTest::newRow("high-pass, other parameter") << L{} << "/processing/output/1/highpass/slope=3"
                                                    << L{"hpType@0", "hpFreq@0"} << L{"2nd Order", "40"} << K{9};
        QTest::newRow("low-pass bypass") << L{} << "/processing/output/3/lowpass/bypass=false" << L{"lpOn@2"}
                                         << L{"true"} << K{8, 10};
        QTest::newRow("low-pass type") << L{} << "/processing/output/3/lowpass/type=10" << L{"lpType@2"}
                                       << L{"Linkwitz-Riley 24 dB/oct"} << K{10};
        QTest::newRow("low-pass frequency") << L{} << "/processing/output/3/lowpass/frequency=90" << L{"lpFreq@2"}
                                            << L{"90"} << K{10};
        QTest::newRow("atmospheric bypass") << L{} << "/processing/output/4/atmospheric/bypass=false"
                                            << L{"atmosOn@3"} << L{"true"} << K{8, 11};
        // The number is stored as a text with a percent sign. As the parameter is called gain,
        // kind 2 goes out before the group's kind, yet the output's own gain stays 0.
        QTest::newRow("atmospheric gain") << L{} << "/processing/output/4/atmospheric/gain=50"
                                          << L{"atmosGain@3", "gain@3"} << L{"50%", "0"} << K{2, 11};
        QTest::newRow("atmospheric distance") << L{} << "/processing/output/4/atmospheric/distance=25.5"
                                              << L{"atmosDistance@3"} << L{"25.5"} << K{11};
        // The enable list is indexed by the band number itself, so band 3 is at index 3. The
        // second probe would catch a write to n - 1, where the frequency and Q of the same band
        // go.
        QTest::newRow("delay-integration band enable at band n")
            << L{} << "/processing/output/1/delay_integration/3/band_bypass=false"
            << L{"diEnable@0:3", "diEnable@0:2"} << L{"true", "false"} << K{12};
        QTest::newRow("delay-integration frequency at n - 1")
            << L{} << "/processing/output/1/delay_integration/3/frequency=300" << L{"diFreq@0:2"} << L{"300"} << K{12};
        // Band 14 goes to index 13, a check at the high end of the range.
        QTest::newRow("delay-integration Q at n - 1") << L{} << "/processing/output/1/delay_integration/14/q=0.5"
                                                      << L{"diQ@0:13"} << L{"0.5"} << K{12};
        QTest::newRow("delay-integration bypass") << L{} << "/processing/output/1/delay_integration/bypass=true"
                                                  << L{"diOn@0"} << L{"false"} << K{8, 12};
        // As with gain, the parameter's name triggers its own refresh, kind 4, before the group's,
        // and the output's own polarity is left alone.
        QTest::newRow("delay-integration polarity")
            << L{} << "/processing/output/2/delay_integration/polarity_reversal=true"
            << L{"diPolarityNormal@1", "polarityNormal@1"} << L{"false", "true"} << K{4, 12};
        // Code 0 is a real code and must not be taken for "no row". The default is "OFF", so the
        // change can be seen.
        QTest::newRow("delay-integration type All Pass") << L{} << "/processing/output/1/delay_integration/type=0"
                                                         << L{"diType@0"} << L{"All Pass"} << K{12};
        // Any row of the definition would do. Name and code come from the same row, so the test
        // holds when the definition changes.
        const auto preset = QelProductDefinition::BuiltIn().delayIntegrationCodes.value(5);
        QTest::newRow("delay-integration preset")
            << L{} << QString("/processing/output/1/delay_integration/type=%1").arg(preset.second) << L{"diType@0"}
            << L{preset.first} << K{12};
        // Unlike delay integration, the parametric enable list is indexed by n - 1, so band 3 is
        // at index 2 and index 3 must stay on. Do not merge the two rules.
        QTest::newRow("parametric band enable at n - 1") << L{} << "/processing/output/2/eq/3/band_bypass=true"
                                                         << L{"eqEnable@1:2", "eqEnable@1:3"} << L{"false", "true"}
                                                         << K{13};
        QTest::newRow("parametric frequency") << L{} << "/processing/output/2/eq/3/frequency=333"
                                              << L{"eqFreq@1:2"} << L{"333"} << K{13};
        // Band 10 goes to index 9, the last one in the list.
        QTest::newRow("parametric bandwidth") << L{} << "/processing/output/2/eq/10/bandwidth=0.25"
                                              << L{"eqBandwidth@1:9"} << L{"0.25"} << K{13};
        QTest::newRow("parametric gain") << L{} << "/processing/output/3/eq/2/gain=-3.5"
                                         << L{"eqGain@2:1", "gain@2"} << L{"-3.5", "0"} << K{2, 13};
        // Band 11 would need index 10, which the list lacks. The value is dropped and the last
        // band stays as it was, but both refreshes still go out.
        QTest::newRow("parametric band past the list") << L{} << "/processing/output/3/eq/11/gain=-3.5"
                                                       << L{"eqGain@2:9"} << L{"0"} << K{2, 13};
        QTest::newRow("Ystrel gain") << L{} << "/processing/output/1/ystrel/2/gain=-6" << L{"ysGain@0:1", "gain@0"}
                                     << L{"-6", "0"} << K{2, 14};
        QTest::newRow("Ystrel frequency") << L{} << "/processing/output/1/ystrel/4/frequency=8000"
                                          << L{"ysFreq@0:3"} << L{"8000"} << K{14};
        // Code 8 is 48 dB/oct although it is the seventh slope, because the codes skip 7.
        QTest::newRow("Ystrel slope") << L{} << "/processing/output/1/ystrel/1/slope=8" << L{"ysSlope@0:0"}
                                      << L{"48 dB/oct"} << K{14};
        // All-pass follows delay integration: enable at n, but frequency and Q at n - 1, as the
        // next two rows show.
        QTest::newRow("all-pass band enable at band n") << L{} << "/processing/output/2/allpass/3/band_bypass=false"
                                                        << L{"apEnable@1:3", "apEnable@1:2"} << L{"true", "false"}
                                                        << K{15};
        QTest::newRow("all-pass frequency") << L{} << "/processing/output/2/allpass/2/frequency=70"
                                            << L{"apFreq@1:1"} << L{"70"} << K{15};
        QTest::newRow("all-pass Q") << L{} << "/processing/output/2/allpass/1/q=4" << L{"apQ@1:0"} << L{"4"} << K{15};
        // This group has no band number in its path. Its parameter is band_bypass and not bypass,
        // so kind 8 is not emitted.
        QTest::newRow("Varsk all-pass enable") << L{} << "/processing/output/5/beam_control_allpass/band_bypass=false"
                                               << L{"varskOn@4"} << L{"true"} << K{16};
        QTest::newRow("Varsk all-pass frequency") << L{} << "/processing/output/5/beam_control_allpass/frequency=50"
                                                  << L{"varskFreq@4"} << L{"50"} << K{16};
        QTest::newRow("Varsk all-pass Q") << L{} << "/processing/output/5/beam_control_allpass/q=2" << L{"varskQ@4"}
                                          << L{"2"} << K{16};
        // Stage A: beam-control rows.
        QTest::newRow("beam name") << L{} << "/processing/beam_control_array/1/name='Front Fill'" << L{"bName@0"}
                                   << L{"Front Fill"} << K{17};
        // A beam row's bypass emits only kind 17, without the general kind 8 that the bypass of an
        // output's group brings.
        QTest::newRow("beam bypass") << L{} << "/processing/beam_control_array/1/bypass=false" << L{"bEnabled@0"}
                                     << L{"true"} << K{17};
        QTest::newRow("beam control type") << L{} << "/processing/beam_control_array/2/control_type=1"
                                           << L{"bControl@1"} << L{"Steer Up"} << K{17};
        QTest::newRow("beam elements per output") << L{} << "/processing/beam_control_array/2/elements_per_output=2"
                                                  << L{"bPerOutput@1"} << L{"2"} << K{17};
        QTest::newRow("beam first output") << L{} << "/processing/beam_control_array/3/starting_output_number=3"
                                           << L{"bStart@2"} << L{"3"} << K{17};
        QTest::newRow("beam element count") << L{} << "/processing/beam_control_array/3/number_of_elements=8"
                                            << L{"bCount@2"} << L{"8"} << K{17};
        // 8 is the highest product-type code, the last of the nine names in the steering list.
        QTest::newRow("beam product type") << L{} << "/processing/beam_control_array/4/product_type=8"
                                           << L{"bProduct@3"} << L{Steering(8)} << K{17};
        QTest::newRow("beam element location") << L{} << "/processing/beam_control_array/4/starting_element=4"
                                               << L{"bLocation@3"} << L{"4"} << K{17};
        QTest::newRow("beam angle") << L{} << "/processing/beam_control_array/2/beam_angle=12.5" << L{"bAngle@1"}
                                    << L{"12.5"} << K{17};
        // As in the output groups, an unknown parameter of an existing row still refreshes; the
        // angle keeps its default of 15.
        QTest::newRow("beam, other parameter") << L{} << "/processing/beam_control_array/2/width=3" << L{"bAngle@1"}
                                               << L{"15"} << K{17};
        // Shapes that are no report.
        QTest::newRow("three parts") << L{} << "/processing/output/3" << L{} << L{} << K{};
        QTest::newRow("no =") << L{} << "/processing/output/3/mute" << L{"mute@2"} << L{"false"} << K{};
        QTest::newRow("two =") << L{} << "/processing/output/3/mute=true=true" << L{"mute@2"} << L{"false"} << K{};
        // Here the name selects no parameter at all, so there is not even a refresh.
        QTest::newRow("unknown parameter") << L{} << "/processing/output/1/volume=3" << L{"gain@0"} << L{"0"} << K{};
        // Doubled slashes leave empty segments, which are skipped before the positions are
        // counted; otherwise the output number would be looked for in the wrong place.
        QTest::newRow("empty segments dropped") << L{} << "//processing//output/1//mute=true" << L{"mute@0"}
                                                << L{"true"} << K{1};
        // Refusals.
        QTest::newRow("output past the record") << L{} << "/processing/output/17/gain=3" << L{} << L{} << K{};
        // Outputs count from 1, so 0 would turn into index -1 and has to be refused before any
        // list is read.
        QTest::newRow("output 0") << L{} << "/processing/output/0/mute=true" << L{} << L{} << K{};
        QTest::newRow("output no number") << L{} << "/processing/output/x/mute=true" << L{} << L{} << K{};
        QTest::newRow("beam row past the record") << L{} << "/processing/beam_control_array/5/beam_angle=3" << L{}
                                                  << L{} << K{};
        QTest::newRow("beam row 0") << L{} << "/processing/beam_control_array/0/beam_angle=3" << L{} << L{} << K{};
        QTest::newRow("gain no number") << L{} << "/processing/output/1/gain=loud" << L{"gain@0"} << L{"0"} << K{};
        // Qt's number parsing accepts "inf" as a valid number, so a check for successful
        // conversion alone would store infinity.
        QTest::newRow("gain not finite") << L{} << "/processing/output/1/gain=inf" << L{"gain@0"} << L{"0"} << K{};
        // A delay is set first, so that a failed conversion stored as 0 would show up.
        QTest::newRow("delay no number") << L{"/processing/output/1/delay=960"} << "/processing/output/1/delay=x"
                                         << L{"delay@0"} << L{ReportProbe::Text(ms960)} << K{};
        // The unit and the number must be refused together; changing only one of them would alter
        // the time they stand for.
        QTest::newRow("delay unit without a row") << L{"/processing/output/1/delay=960"}
                                                  << "/processing/output/1/delay_type=9" << L{"unit@0", "delay@0"}
                                                  << L{"milliseconds", ReportProbe::Text(ms960)} << K{};
        // 5 lies in the gap between the codes 4 and 8 of the filter types, so it is inside the
        // range and still has no row.
        QTest::newRow("high-pass type without a row") << L{} << "/processing/output/1/highpass/type=5"
                                                      << L{"hpType@0"} << L{"2nd Order"} << K{};
        QTest::newRow("high-pass frequency no number") << L{} << "/processing/output/1/highpass/frequency=high"
                                                       << L{"hpFreq@0"} << L{"40"} << K{};
        QTest::newRow("low-pass type without a row") << L{} << "/processing/output/1/lowpass/type=12"
                                                     << L{"lpType@0"} << L{"Low Pass"} << K{};
        // Kind 2 depends only on the parameter's name and goes out before the value is judged. The
        // refused value holds back just the group's kind 11.
        QTest::newRow("atmospheric gain no number") << L{} << "/processing/output/1/atmospheric/gain=half"
                                                    << L{"atmosGain@0"} << L{"10%"} << K{2};
        QTest::newRow("preset without a row") << L{} << "/processing/output/1/delay_integration/type=114"
                                              << L{"diType@0"} << L{"OFF"} << K{};
        QTest::newRow("slope without a row") << L{} << "/processing/output/1/ystrel/1/slope=7" << L{"ysSlope@0:0"}
                                             << L{"12 dB/oct"} << K{};
        // Compare the band past the list above: that one still emits 13, while a value that is no
        // number stops before it.
        QTest::newRow("parametric gain no number") << L{} << "/processing/output/3/eq/2/gain=?"
                                                   << L{"eqGain@2:1"} << L{"0"} << K{2};
        QTest::newRow("control type without a row") << L{} << "/processing/beam_control_array/1/control_type=2"
                                                    << L{"bControl@0"} << L{"Beam Spread"} << K{};
        // The codes end at 8, so 9 is the first without a row, and the row keeps the type with
        // code 0.
        QTest::newRow("product type without a row") << L{} << "/processing/beam_control_array/1/product_type=9"
                                                    << L{"bProduct@0"} << L{Steering(0)} << K{};
        // Counts must be whole numbers: 1.5 is refused, not cut to 1, and the default of 12 stays.
        QTest::newRow("element count no number") << L{} << "/processing/beam_control_array/1/number_of_elements=1.5"
                                                 << L{"bCount@0"} << L{"12"} << K{};
    }
    void reports()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, line);
        QFETCH(QStringList, probes);
        QFETCH(QStringList, values);
        QFETCH(QList<int>, kinds);
        // Guards the loop below, which reads both lists with the same index.
        QCOMPARE(probes.size(), values.size());
        Fixture f;
        for (const QString &b : before)
            f.Report(b);
        // Drops the refreshes of the preparing lines, so that only those of the line under test
        // are compared.
        f.refreshes.clear();
        f.Report(line);
        // The message names the probe and the value found, as a bare failed comparison would not
        // tell which of several fields is wrong.
        for (int i = 0; i < probes.size(); ++i)
            QVERIFY2(ReportProbe::Read(f.record.get(), probes[i]) == values[i],
                     qPrintable(probes[i] + ": " + ReportProbe::Read(f.record.get(), probes[i])));
        QCOMPARE(f.Kinds(), kinds);
    }

    // What the refresh names: output index, parameter, band part, device, group.
    void refreshArguments()
    {
        // The kinds are covered by reports(); this test looks at the other arguments, one line for
        // each shape of path.
        Fixture f;
        f.Report("/processing/beam_control_array/2/beam_angle=12.5");
        f.Report("/processing/output/3/highpass/type=2");
        f.Report("/device/output/3/name='Main L'");
        QCOMPARE(f.refreshes.size(), 3);
        const Refresh &beam = f.refreshes[0];
        // The channel number is an index from 0, here of the beam row: row 2 gives 1. For the
        // output lines it is the output's index.
        QCOMPARE(beam.chNum, 1);
        QCOMPARE(beam.dataName, QString("beam_angle"));
        // In these three lines opFilters is the segment before the last one: the number in a path
        // of four segments, the group in one of five.
        QCOMPARE(beam.opFilters, QString("2"));
        QCOMPARE(beam.deviceName, QString("Rack A"));
        // The identifier is the fourth segment. In a short path that is the whole assignment with
        // its value; in the high-pass line it is the group's name.
        QCOMPARE(beam.identifier, QString("beam_angle=12.5"));
        const Refresh &type = f.refreshes[1];
        QCOMPARE(type.chNum, 2);
        QCOMPARE(type.dataName, QString("type"));
        QCOMPARE(type.opFilters, QString("highpass"));
        QCOMPARE(type.identifier, QString("highpass"));
        QCOMPARE(type.kind, int(QEL_PATHEX_HIGHPASS));
        const Refresh &label = f.refreshes[2];
        QCOMPARE(label.chNum, 2);
        QCOMPARE(label.opFilters, QString("3"));
        QCOMPARE(label.identifier, QString("name='Main L'"));
    }

    // One block of text, several lines in order; the record is the node's own
    // at every line.
    void aBlockOfLines()
    {
        Fixture f;
        // The empty line in the middle is skipped. The two gains are applied one after the other,
        // so -2 remains and each of them emits its own refresh.
        f.node.ReadControlPoints("/processing/output/1/gain=-1\r\n/processing/output/1/gain=-2\r\n\r\n"
                                 "/processing/output/2/mute=true\r\n");
        QCOMPARE(ReportProbe::Read(f.record.get(), "gain@0"), QString("-2"));
        QCOMPARE(ReportProbe::Read(f.record.get(), "mute@1"), QString("true"));
        QCOMPARE(f.Kinds(), (QList<int>{2, 2, 1}));
    }

    void withoutARecordNothingHappens()
    {
        QelCirroxNode node;
        int refreshes = 0;
        // The lambda takes no arguments, since only the number of emits counts here.
        connect(node.GetControlPointsParser(), &QelControlPointParser::UpdateProcessorSettingsUI,
                [&refreshes] { ++refreshes; });
        node.ReadControlPoints("/processing/output/1/mute=true\r\n/processing/beam_control_array/1/bypass=true\r\n");
        QCOMPARE(refreshes, 0);
    }

    // Band and row numbers from the far ends of a whole number (a peer's
    // text, never trusted) change nothing: no list position is made of
    // them, so none overflows either (the sanitizer build checks that).
    void bandsAndRowsPastEveryRangeChangeNothing()
    {
        Fixture f;
        // Index 0 and index 1 are both read, because a number cut short or shifted by one would
        // land there.
        const QStringList probes{"eqGain@0:0", "eqGain@0:1", "ysGain@0:0", "ysGain@0:1", "bControl@0", "bCount@0"};
        QStringList before;
        for (const QString &probe : probes)
            before << ReportProbe::Read(f.record.get(), probe);
        // 4294967297 is 2^32 + 1 and would become band 1 if cut to 32 bits. Taking 1 from
        // -2147483648 would overflow an int, and 0 would give index -1.
        for (const char *number : {"-2147483648", "2147483647", "4294967297", "-1", "0"}) {
            const QString n = QString::fromLatin1(number);
            f.Report("/processing/output/1/eq/" + n + "/gain=5");
            f.Report("/processing/output/1/ystrel/" + n + "/gain=5");
            f.Report("/processing/output/1/allpass/" + n + "/frequency=500");
            f.Report("/processing/output/1/delay_integration/" + n + "/q=0.5");
            f.Report("/processing/beam_control_array/" + n + "/number_of_elements=8");
        }
        QStringList after;
        for (const QString &probe : probes)
            after << ReportProbe::Read(f.record.get(), probe);
        // Compared with the values read before the reports, so the test does not depend on what
        // the defaults are.
        QCOMPARE(after, before);
    }

    void refusalsAreLogged()
    {
        Fixture f;
        // Set after the fixture is built, so that messages from building it do not count among the
        // four below.
        log.mark();
        f.Report("/processing/output/17/gain=3");
        f.Report("/processing/output/1/highpass/type=5");
        // The escape ends before the l, which is no hexadecimal digit, so the text is one control
        // character and then "loud". The log shows that character as a question mark.
        f.Report("/processing/output/1/gain=\x01loud");
        f.Report("/processing/beam_control_array/9/bypass=true");
        const QStringList lines = log.messages();
        // One message for each refused report, in the order of the reports, which the indexes
        // below rely on.
        QCOMPARE(lines.size(), 4);
        QVERIFY2(lines[0].contains("no output 17"), qPrintable(lines[0]));
        QVERIFY2(lines[1].contains("high-pass type has the code 5"), qPrintable(lines[1]));
        QVERIFY2(lines[2].contains("no number: ?loud"), qPrintable(lines[2]));
        QVERIFY2(lines[3].contains("no beam-control row 9"), qPrintable(lines[3]));
    }

    void delayConversion_data()
    {
        // The columns follow the argument order of DelayConvertion(): the value, the unit to
        // convert to, then the unit it is in. Target before source is easy to swap.
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("from");
        QTest::addColumn<float>("expected");
        QTest::newRow("samples to ms, unrounded") << 9600.0f << "milliseconds" << "samples (96kHz)"
                                                  << float(9600 * 0.01041667);
        QTest::newRow("ms to feet") << 10.0f << "feet" << "milliseconds" << float(10 / 0.88811);
        // A frame counts as a whole number of milliseconds: 2 x 41 = 82, not the 83.3 that 1000 /
        // 24 would give.
        QTest::newRow("frames 24 are 41 ms") << 2.0f << "milliseconds" << "frames (24fps)" << 82.0f;
        // A frame at 30 fps counts as 33 ms, so 66 / 33 = 2.
        QTest::newRow("ms to frames 30") << 66.0f << "frames (30fps)" << "milliseconds" << 2.0f;
        // The conversion goes through milliseconds: 1 m is 2.9138 ms, divided by 0.02083333 ms per
        // sample gives about 139.86. This unit works here although the delay-unit table has no row
        // for it.
        QTest::newRow("meters to 48 kHz samples") << 1.0f << "samples (48kHz)" << "meters"
                                                  << float(double(float(2.9138)) / 0.02083333);
        // A frame at 25 fps is 40 ms, so 3 x 40 = 120.
        QTest::newRow("frames 25 to ms") << 3.0f << "milliseconds" << "frames (25fps)" << 120.0f;
        // An unknown unit on either side gives 0, which a caller cannot tell from a real delay of
        // 0.
        QTest::newRow("unknown from-unit") << 5.0f << "milliseconds" << "seconds" << 0.0f;
        // Unit names are matched with their case, so a capital letter makes the unit unknown.
        QTest::newRow("unknown to-unit") << 5.0f << "Milliseconds" << "milliseconds" << 0.0f;
        QTest::newRow("empty to-unit") << 5.0f << "" << "feet" << 0.0f;
    }
    void delayConversion()
    {
        QFETCH(float, value);
        QFETCH(QString, to);
        QFETCH(QString, from);
        QFETCH(float, expected);
        // The conversion is static and needs neither node nor record. QCOMPARE allows floats a
        // small relative difference, so rounding in the last digit does not fail a row.
        QCOMPARE(QelControlPointParser::DelayConvertion(value, to, from), expected);
    }
};

// The refreshes meant for the user interface are plain signals here, caught by lambdas, so no GUI
// application is needed.
QTEST_GUILESS_MAIN(TestControlPointParser)
#include "tst_control_point_parser.moc"
