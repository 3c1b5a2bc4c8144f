// The N-point-source rig read-outs without widgets: the signed total splay in
// either layout, the note by layout, the unit in the reference-position title,
// and the count and currents per mains voltage with the 30 % margin, counted
// from loudspeaker cells only; nothing electrical without a project.
#include "Panels/QelNPointSourceRigReadout.h"
#include "Panels/QelNPointSourceRules.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelProductDefinition.h"

#include <QMap>
#include <QTest>

#include <memory>

// Feeds hand-built inputs to QelNPointSourceRigReadout::Compute and compares the returned texts
// and flags with literal values. Qt Test runs initTestCase once before the other slots, so the
// physical data it stores in phy is there for each Compute call, which reaches it through Lookup.
// The splay and currents slots run once per row of their _data partner, while notes checks the
// HTML of the two notes directly.
class TestNPointSourceReadout : public QObject {
  Q_OBJECT

  const QelProductDefinition& def = QelProductDefinition::BuiltIn();
  // Owns the physical data by model name. Lookup hands out raw pointers into it, so entries must
  // stay in place while a read-out is computed.
  QMap<QString, std::shared_ptr<LoudSpeakerData>> phy;

  // The returned function captures this, so it must not outlive the test object. An unknown model
  // gives a default shared_ptr and so a null pointer. For a known one, the map's own reference
  // keeps the data alive after the temporary copy is gone.
  QelNPointSourceRigReadout::PhysicalLookup Lookup() const
  {
    return [this](const QString& m) -> const LoudSpeakerData* { return phy.value(m).get(); };
  }

  // Builds the text form the splay inputs use: 12.5 becomes "12.5" followed by the degree sign,
  // and the minus sign of a negative angle is kept.
  static QString Deg(double a) { return QString::number(a) + QChar(0x00B0); }

private slots:
  void initTestCase()
  {
    auto a = std::make_shared<LoudSpeakerData>();
    // The values differ per voltage and per cabinet, so reading the wrong field or model changes
    // the expected sums.
    a->ecMc100 = 1.5;
    a->ecMc115 = 1.25;
    a->ecMc230 = 0.5;
    auto b = std::make_shared<LoudSpeakerData>();
    b->ecMc100 = 2.0;
    b->ecMc115 = 1.75;
    b->ecMc230 = 1.0;
    phy.insert(QStringLiteral("Cab A"), a);
    phy.insert(QStringLiteral("Cab B"), b);
    // Plates carry physical data too; they never sit in a loudspeaker cell.
    auto plate = std::make_shared<LoudSpeakerData>();
    // Large enough to dominate a 230 V sum if it were ever added in.
    plate->ecMc230 = 100.0;
    phy.insert(QelNPointSourceRules::ClusterPlates(def).value(0), plate);
  }

  void splay_data()
  {
    QTest::addColumn<bool>("stacked");
    QTest::addColumn<QStringList>("splays");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("text");
    QTest::newRow("one loudspeaker") << false << QStringList{} << QString() << "0";
    QTest::newRow("signed sum") << false << QStringList{Deg(40), Deg(-15)} << QString() << "25";
    // An empty or unparsable entry counts as zero and does not spoil the rest, so only 12.5
    // remains.
    QTest::newRow("missing combo and bad text add nothing") << false << QStringList{QString(), "x°", Deg(12.5)}
                                                            << QString() << "12.5";
    QTest::newRow("top splay ignored side by side") << false << QStringList{Deg(30)} << Deg(10) << "30";
    // 30 + 45 - 5 = 70; the top splay keeps its sign as well.
    QTest::newRow("stacked adds the top splay") << true << QStringList{Deg(30), Deg(45)} << Deg(-5) << "70";
  }
  void splay()
  {
    QFETCH(bool, stacked);
    QelNPointSourceReadoutInput in;
    in.stacked = stacked;
    QFETCH(QStringList, splays);
    in.connectionSplays = splays;
    QFETCH(QString, top);
    in.topSplay = top;
    in.unitAbbreviation = QStringLiteral("ft");
    const QelNPointSourceReadout r = QelNPointSourceRigReadout::Compute(def, in, Lookup());
    QTEST(r.splayText, "text");
    QCOMPARE(r.note, stacked ? QelNPointSourceRigReadout::NoteB(def) : QelNPointSourceRigReadout::NoteA(def));
    QCOMPARE(r.refPosTitle, QStringLiteral("Reference Point Position (ft)"));
    // The input's project flag is left untouched here, so its default must mean no project.
    QVERIFY(!r.electrical);
    QVERIFY(r.count.isEmpty() && r.current.isEmpty());
  }

  void notes()
  {
    const QString a = QelNPointSourceRigReadout::NoteA(def), b = QelNPointSourceRigReadout::NoteB(def);
    for (const QString& plate : QelNPointSourceRules::ClusterPlates(def)) {
      // The notes are HTML, so a plate name has to be looked for in its escaped form.
      QVERIFY(a.contains(plate.toHtmlEscaped()));
      QVERIFY(b.contains(plate.toHtmlEscaped()));
    }
    QVERIFY(!a.contains(QelNPointSourceRules::TopFrame(def)));
    QVERIFY(b.contains(QelNPointSourceRules::TopFrame(def)));
    // Counting the centred blocks pins the structure: one in the first note, two in the second.
    QCOMPARE(a.count(QStringLiteral("align='center'")), 1);
    QCOMPARE(b.count(QStringLiteral("align='center'")), 2);
    QCOMPARE(b.count(QStringLiteral("font-weight:600")), 2);
  }

  void currents_data()
  {
    QTest::addColumn<int>("voltage");
    QTest::addColumn<QStringList>("models");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("margin");
    QTest::addColumn<QString>("count");
    // Index 2 selects ecMc230: 0.5 + 1.0 + 0.5 = 2.00, and 2.00 x 1.3 = 2.60. A repeated model
    // counts each time.
    QTest::newRow("230 V") << 2 << QStringList{"Cab A", "Cab B", "Cab A"} << "Current @ 230 V" << "2.00" << "2.60" << "3";
    QTest::newRow("115 V") << 1 << QStringList{"Cab A", "Cab B"} << "Current @ 115 V" << "3.00" << "3.90" << "2";
    QTest::newRow("100 V") << 0 << QStringList{"Cab B"} << "Current @ 100 V" << "2.00" << "2.60" << "1";
    // Cells without data still count, giving 3, but add no current: 1.5 alone, and 1.95 with
    // margin.
    QTest::newRow("no physical data or no combo") << 0 << QStringList{"Cab A", "Unknown", QString()} << "Current @ 100 V"
                                                  << "1.50" << "1.95" << "3";
    // An index outside 0 to 2 blanks the label and both currents, yet the count still appears.
    QTest::newRow("unknown voltage") << 5 << QStringList{"Cab A"} << "" << "" << "" << "1";
  }
  void currents()
  {
    QelNPointSourceReadoutInput in;
    in.project = true;
    QFETCH(int, voltage);
    in.voltageIndex = voltage;
    QFETCH(QStringList, models);
    in.models = models;
    in.connectionSplays = QStringList{Deg(10), Deg(20)};
    const QelNPointSourceReadout r = QelNPointSourceRigReadout::Compute(def, in, Lookup());
    QVERIFY(r.electrical);
    QCOMPARE(r.voltageKnown, voltage >= 0 && voltage <= 2);
    QTEST(r.voltageLabel, "label");
    QTEST(r.current, "current");
    QTEST(r.currentWithMargin, "margin");
    QTEST(r.count, "count");
  }
};

// Runs the tests on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestNPointSourceReadout)
#include "tst_npoint_source_readout.moc"
