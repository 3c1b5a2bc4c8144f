// The widget-free rules of the N-point-source element grid: the block counts
// and button states through add and remove sequences, the total-splay cap at
// and beyond its limit, the plate and top-frame lists of the product data with
// the splay refill after a plate choice, the limiting of the stacked array's
// connections, every top-splay case of the stacked validation and the
// reference-loudspeaker list. Models are found through roles, never by name.
#include "Panels/QelNPointSourceRules.h"
#include "SpeakerData/QelProductDefinition.h"

#include <QTest>

namespace {

// Built from the code point, so the degree sign does not depend on how the source file is encoded
// or read.
const QString kNpsDeg = QString(QChar(0x00B0));

// Writes an angle in the form the rules use for their list texts, so -5 becomes "-5°". Comparisons
// against those lists are exact, hence no blank before the sign.
QString NpsDegText(int a)
{
  return QString::number(a) + kNpsDeg;
}

// Keeps the order given, because the expected lists are compared entry by entry and the selected
// indexes refer to positions in them.
QStringList NpsTexts(std::initializer_list<int> angles)
{
  QStringList out;
  for (int a : angles)
    out.append(NpsDegText(a));
  return out;
}

// Turns a plan's calls into one string, so that a single comparison covers their number, order,
// target, angle and flag. A first-connection call with 65 and false followed by a
// second-connection call with 35 and true reads "P(65,f) S(35,t)"; no calls give an empty string.
QString NpsCallsText(const QVector<QelNPointSourceLimitCall>& calls)
{
  QStringList out;
  for (const QelNPointSourceLimitCall& c : calls)
    out.append(QStringLiteral("%1(%2,%3)")
                   .arg(c.target == QelNPointSourceLimitCall::FirstConnection ? "P" : "S")
                   .arg(c.maxAngle)
                   .arg(c.flag ? "t" : "f"));
  return out.join(' ');
}

} // namespace

// Each table below feeds one rule function. The expected values come from the built-in product
// data, held by reference in def, so a change of the plate or top-frame angles there also changes
// what these rows must say.
class TestNPointSourceRules : public QObject {
  Q_OBJECT

  const QelProductDefinition& def = QelProductDefinition::BuiltIn();
  // Index 0 is the smaller plate and 1 the larger, the order productRows() pins down. An index out
  // of range gives an empty name, since value() does not assert.
  QString Plate(int i) const { return QelNPointSourceRules::ClusterPlates(def).value(i); }

private slots:
  // The product data: two plates (the smaller tops out at 50, the larger at
  // 70), one top frame that offers "25°", each joining only cabinets of the
  // N-point-source list; a cabinet joins nothing and an unknown model has no
  // constraints.
  void productRows()
  {
    const QStringList plates = QelNPointSourceRules::ClusterPlates(def);
    // Checked before the list is indexed: a failing QCOMPARE leaves the function, so plates[1] is
    // not reached with fewer entries.
    QCOMPARE(plates.size(), 2);
    // The last angle stands for the largest, which holds because the angle lists ascend. The
    // limiting rules rely on the same order when they fall back to the last entry.
    QCOMPARE(QelNPointSourceRules::Angles(def, plates[0]).last(), 50.0);
    QCOMPARE(QelNPointSourceRules::Angles(def, plates[1]).last(), 70.0);
    const QString top = QelNPointSourceRules::TopFrame(def);
    QVERIFY(!top.isEmpty());
    QVERIFY(QelNPointSourceRules::AngleTexts(QelNPointSourceRules::Angles(def, top)).contains(NpsDegText(25)));
    const QStringList cabinets = def.List(QStringLiteral("nPointSource"));
    for (const QString& accessory : plates + QStringList{top}) {
      QVERIFY(QelNPointSourceRules::HasConstraints(def, accessory));
      const QStringList joins = QelNPointSourceRules::JoinableCabinets(def, accessory);
      // Without this check an empty list would let the loop below pass with nothing compared. The
      // accessory's name is the failure message, since the loop runs over three of them.
      QVERIFY2(!joins.isEmpty(), qPrintable(accessory));
      for (const QString& c : joins)
        QVERIFY(cabinets.contains(c));
    }
    // Has to come before first(), which may not be called on an empty list.
    QVERIFY(!cabinets.isEmpty());
    QVERIFY(QelNPointSourceRules::JoinableCabinets(def, cabinets.first()).isEmpty());
    QVERIFY(!QelNPointSourceRules::HasConstraints(def, QStringLiteral("No Such Plate")));
    QVERIFY(QelNPointSourceRules::Angles(def, QStringLiteral("No Such Plate")).isEmpty());
  }

  // Operations: 'a' adds the next block in alternation, 'r' removes the last.
  void blockSequences_data()
  {
    QTest::addColumn<QString>("ops");
    QTest::addColumn<int>("loudspeakers");
    QTest::addColumn<int>("connections");
    QTest::addColumn<bool>("addEnabled");
    QTest::addColumn<bool>("removeEnabled");
    // The grid column returned by the last Add() or Remove() that ran. Loudspeakers and
    // connections alternate from column 2, so loudspeakers take 2, 4 and 6 and the connections
    // between them 3 and 5.
    QTest::addColumn<int>("lastColumn");
    QTest::newRow("new grid") << "a" << 1 << 0 << true << false << 2;
    QTest::newRow("first connection") << "aa" << 1 << 1 << true << true << 3;
    QTest::newRow("three loudspeakers") << "aaaaa" << 3 << 2 << false << true << 6;
    // The sixth 'a' is skipped because addEnabled is already false, so the counts and the last
    // column stay as the fifth left them.
    QTest::newRow("beyond three is refused by the button") << "aaaaaa" << 3 << 2 << false << true << 6;
    // A removal returns the column it freed: the third loudspeaker leaves column 6 while both
    // connections remain, so the array then ends in an open connection.
    QTest::newRow("remove the third") << "aaaaar" << 2 << 2 << true << true << 6;
    // Four removals free columns 6, 5, 4 and 3 in turn, which leaves the first loudspeaker alone
    // and makes 3 the last column.
    QTest::newRow("down to one") << "aaaaarrrr" << 1 << 0 << true << false << 3;
    // Removing with one loudspeaker left changes no count and returns -1 for "no column".
    QTest::newRow("the first is never removed") << "arrr" << 1 << 0 << true << false << -1;
    // After L, C, L the two removals free columns 4 and 3, and the next add is a connection again,
    // back in column 3.
    QTest::newRow("regrow after removal") << "aaarra" << 1 << 1 << true << true << 3;
  }
  void blockSequences()
  {
    QFETCH(QString, ops);
    QelNPointSourceBlockCounts counts;
    int last = 0;
    for (QChar op : ops) {
      if (op == 'a') {
        // Mirrors the button, which cannot be pressed while disabled. Remove() below has no such
        // guard on purpose of the table: the -1 row needs the call to go through.
        if (counts.addEnabled)
          last = counts.Add(counts.NextIsConnection());
      } else {
        last = counts.Remove();
      }
    }
    QTEST(counts.loudspeakers, "loudspeakers");
    QTEST(counts.connections, "connections");
    QTEST(counts.addEnabled, "addEnabled");
    QTEST(counts.removeEnabled, "removeEnabled");
    QTEST(last, "lastColumn");
  }

  void maxAngle_data()
  {
    QTest::addColumn<bool>("bothCombos");
    QTest::addColumn<QString>("rowOne");
    QTest::addColumn<QVector<double>>("splays");
    QTest::addColumn<double>("candidate");
    QTest::addColumn<bool>("exceeded");
    // Without both combos there is no row text to read, and the candidate is a fixed 10 degrees.
    QTest::newRow("first loudspeaker only") << false << "" << QVector<double>{} << 10.0 << false;
    QTest::newRow("copied splay") << true << NpsDegText(40) << QVector<double>{40} << 40.0 << false;
    QTest::newRow("model name reads as 0") << true << "Cabinet" << QVector<double>{70, 70} << 0.0 << false;
    // The total is 150 + 150 + 50 = 350, which is still allowed; the next row's 351 is the first
    // whole degree refused.
    QTest::newRow("at the cap") << true << NpsDegText(50) << QVector<double>{150, 150} << 50.0 << false;
    QTest::newRow("beyond the cap") << true << NpsDegText(51) << QVector<double>{150, 150} << 51.0 << true;
    // The candidate counts by its magnitude as the splays do: -60 cannot
    // take 60 degrees back off a fan of 400.
    QTest::newRow("negative candidate counts by its magnitude") << true << NpsDegText(-60) << QVector<double>{-200, -200}
                                                                << -60.0 << true;
    QTest::newRow("negative candidate at the cap") << true << NpsDegText(-50) << QVector<double>{150, -150} << -50.0
                                                   << false;
    // 200 + 150 + 10 = 360 is over the cap, whereas the signed sum would be -340 and pass.
    QTest::newRow("existing splays count as absolute") << true << NpsDegText(10) << QVector<double>{-200, -150}
                                                       << 10.0 << true;
  }
  void maxAngle()
  {
    QFETCH(bool, bothCombos);
    QFETCH(QString, rowOne);
    QFETCH(QVector<double>, splays);
    // The angle read from the text is passed on to the cap check, so each row follows the path
    // from combo text to verdict. The splays do not include the candidate; it is added to them.
    const double a0 = QelNPointSourceRules::CandidateAngle(bothCombos, rowOne);
    QTEST(a0, "candidate");
    QTEST(QelNPointSourceRules::MaxAngleExceeded(a0, splays), "exceeded");
  }

  // A plate choice refills the splay list from that plate's own angles.
  void plateRefill_data()
  {
    QTest::addColumn<int>("plate");
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("expected");
    QTest::newRow("kept angle") << 1 << NpsDegText(45) << NpsDegText(45);
    // The smaller plate ends at 50, so an old 70 lands on the nearest end of its list, the last
    // entry.
    QTest::newRow("above the largest by more than 1") << 0 << NpsDegText(70) << NpsDegText(50);
    QTest::newRow("below the smallest") << 1 << NpsDegText(10) << NpsDegText(40);
    // 51 is not offered and exceeds 50 by exactly 1, which does not count as above the list, so
    // the choice falls to the first entry, 10, and not to the last.
    QTest::newRow("just 1 above the largest") << 0 << QStringLiteral("51") + kNpsDeg << NpsDegText(10);
    QTest::newRow("empty old text") << 1 << QString() << NpsDegText(40);
  }
  void plateRefill()
  {
    QFETCH(int, plate);
    QFETCH(QString, old);
    const QStringList offered = QelNPointSourceRules::AngleTexts(QelNPointSourceRules::Angles(def, Plate(plate)));
    const QelNPointSourceSplayChoice c = QelNPointSourceRules::RefillAfterPlate(old, offered);
    QCOMPARE(c.texts, offered);
    // The choice is compared as text, through an index. value() turns an index of -1 into an empty
    // string, so a missing selection shows as a failed comparison.
    QTEST(c.texts.value(c.selected), "expected");
    // With nothing offered there is no valid index, and -1 is the combo box convention for no
    // selection.
    QCOMPARE(QelNPointSourceRules::RefillAfterPlate(old, {}).selected, -1);
  }

  void limitFirst_data()
  {
    QTest::addColumn<int>("maxAngle");
    // With keep true the selected index is carried over into the new list; with keep false the
    // entry equal to maxAngle is looked up instead.
    QTest::addColumn<bool>("keep");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("plate");
    QTest::addColumn<bool>("forced");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("choice");
    // Index 2 of the list starting at 40 is 50, and it stays selected although maxAngle is 70.
    QTest::newRow("larger plate, full range, position kept")
        << 70 << true << 1 << 2 << 1 << false << NpsTexts({40, 45, 50, 55, 60, 65, 70}) << NpsDegText(50);
    QTest::newRow("larger plate, by value") << 65 << false << 1 << 0 << 1 << false
                                            << NpsTexts({40, 45, 50, 55, 60, 65}) << NpsDegText(65);
    // The limit of 55 leaves four entries, so index 6 no longer exists and the last one is taken.
    QTest::newRow("kept position beyond the list takes the last")
        << 55 << true << 1 << 6 << 1 << false << NpsTexts({40, 45, 50, 55}) << NpsDegText(55);
    // The larger plate starts at 40, yet already below 45 the rule switches to the smaller one.
    // The list then runs from 10 to 30 and the choice is 30.
    QTest::newRow("below 45 forces the smaller plate") << 30 << false << 1 << 1 << 0 << true
                                                       << NpsTexts({10, 15, 20, 25, 30}) << NpsDegText(30);
    // The smaller plate ends at 50, so a search for 70 finds nothing and the last entry stands in.
    // The plate itself is not changed.
    QTest::newRow("smaller plate, value not offered") << 70 << false << 0 << 0 << 0 << false
                                                      << NpsTexts({10, 15, 20, 25, 30, 35, 40, 45, 50})
                                                      << NpsDegText(50);
  }
  void limitFirst()
  {
    QFETCH(int, maxAngle);
    QFETCH(bool, keep);
    QFETCH(int, shown);
    QFETCH(int, selected);
    QFETCH(int, plate);
    const QelNPointSourceFirstLimit l = QelNPointSourceRules::LimitFirst(def, maxAngle, keep, Plate(shown), selected);
    // The table holds plate indexes while the result holds a product name, so the index is
    // translated first; this is why QTEST does not serve here.
    QCOMPARE(l.plate, Plate(plate));
    QTEST(l.plateForced, "forced");
    QVERIFY(l.listChanged);
    QTEST(l.splay.texts, "texts");
    QTEST(l.splay.texts.value(l.splay.selected), "choice");
  }

  void limitSecond_data()
  {
    QTest::addColumn<int>("maxAngle");
    QTest::addColumn<bool>("callerLimit");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("lastText");
    QTest::addColumn<QString>("choice");
    // With callerLimit false the 30 is ignored and the plate's own range up to 50 applies; index 1
    // of 10, 15, 20... is 15.
    QTest::newRow("smaller plate's own limit") << 30 << false << 0 << 1 << NpsDegText(50) << NpsDegText(15);
    QTest::newRow("larger plate's own limit") << 30 << false << 1 << 1 << NpsDegText(70) << NpsDegText(45);
    // The caller's 35 cuts the smaller plate's list to 10 through 35, six entries, so index 8
    // falls back to the last.
    QTest::newRow("caller limit") << 35 << true << 0 << 8 << NpsDegText(35) << NpsDegText(35);
  }
  void limitSecond()
  {
    QFETCH(int, maxAngle);
    QFETCH(bool, callerLimit);
    QFETCH(int, shown);
    QFETCH(int, selected);
    const QelNPointSourceSplayChoice c = QelNPointSourceRules::LimitSecond(def, maxAngle, callerLimit, Plate(shown), selected);
    QTEST(c.texts.last(), "lastText");
    QTEST(c.texts.value(c.selected), "choice");
  }

  // Each top-splay case; calls are P(a,keep) for the first connection and
  // S(a,limit) for the second.
  void validation_data()
  {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("top");
    QTest::addColumn<double>("f");
    QTest::addColumn<double>("s");
    QTest::addColumn<bool>("act");
    QTest::addColumn<QString>("calls");
    QTest::addColumn<bool>("addRow");
    // The unrestricted pair: the first connection gets the full 70 with its position kept, and the
    // second goes by its plate's own limit, so the 50 is not applied as a cut.
    const QString both = QStringLiteral("P(70,t) S(50,f)");
    QTest::newRow("one connection: nothing") << 2 << 1 << 0 << 40.0 << 40.0 << false << "" << true;
    QTest::newRow("T -5, two") << 2 << 2 << -5 << 40.0 << 40.0 << true << both << true;
    QTest::newRow("T 0, three") << 3 << 2 << 0 << 40.0 << 40.0 << true << both << false;
    QTest::newRow("T 5, two, f 70") << 2 << 2 << 5 << 70.0 << 40.0 << true << both << false;
    // With two loudspeakers a third may be added as long as f is within the limit three would put
    // on the first connection. For a top splay of 5 that limit is 65, so 65 allows the row and 70
    // does not; 10 and 20 work alike with 55 and 30.
    QTest::newRow("T 5, two, f 65") << 2 << 2 << 5 << 65.0 << 40.0 << true << both << true;
    // An f of 70 lies above the new limit of 65, so keep is false and the entry 65 is chosen by
    // value. At 65 or less the position can be kept.
    QTest::newRow("T 5, three, f 70") << 3 << 2 << 5 << 70.0 << 40.0 << true << "P(65,f) S(35,t)" << false;
    QTest::newRow("T 5, three, f 65") << 3 << 2 << 5 << 65.0 << 40.0 << true << "P(65,t) S(35,t)" << false;
    QTest::newRow("T 5, three, f 60") << 3 << 2 << 5 << 60.0 << 40.0 << true << "P(65,t) S(45,t)" << false;
    QTest::newRow("T 5, three, f 40") << 3 << 2 << 5 << 40.0 << 40.0 << true << "P(65,t) S(50,f)" << false;
    QTest::newRow("T 10, two, f 60") << 2 << 2 << 10 << 60.0 << 40.0 << true << both << false;
    QTest::newRow("T 10, two, f 55") << 2 << 2 << 10 << 55.0 << 40.0 << true << both << true;
    QTest::newRow("T 10, three, f 60") << 3 << 2 << 10 << 60.0 << 40.0 << true << "S(55,t) S(35,t)" << false;
    QTest::newRow("T 10, three, f 55") << 3 << 2 << 10 << 55.0 << 40.0 << true << "P(55,t) S(35,t)" << false;
    QTest::newRow("T 10, three, f 50") << 3 << 2 << 10 << 50.0 << 40.0 << true << "P(55,t) S(45,t)" << false;
    QTest::newRow("T 10, three, f 20") << 3 << 2 << 10 << 20.0 << 40.0 << true << "P(55,t) S(50,f)" << false;
    QTest::newRow("T 15, two, f 50") << 2 << 2 << 15 << 50.0 << 40.0 << true << both << false;
    QTest::newRow("T 15, three, f 55") << 3 << 2 << 15 << 55.0 << 40.0 << true << "S(45,t) S(30,t)" << false;
    QTest::newRow("T 15, three, f 45") << 3 << 2 << 15 << 45.0 << 40.0 << true << "P(45,t) S(30,t)" << false;
    QTest::newRow("T 15, three, f 40") << 3 << 2 << 15 << 40.0 << 40.0 << true << "P(45,t) S(45,t)" << false;
    QTest::newRow("T 15, three, f 35") << 3 << 2 << 15 << 35.0 << 40.0 << true << "P(45,t) S(65,t)" << false;
    QTest::newRow("T 15, three, f 10") << 3 << 2 << 15 << 10.0 << 40.0 << true << "P(45,t) S(50,f)" << false;
    QTest::newRow("T 20, two, f 30") << 2 << 2 << 20 << 30.0 << 40.0 << true << both << true;
    QTest::newRow("T 20, two, f 35") << 2 << 2 << 20 << 35.0 << 40.0 << true << both << false;
    QTest::newRow("T 20, three, f 35") << 3 << 2 << 20 << 35.0 << 40.0 << true << "P(30,t) S(30,t) S(45,t)" << false;
    QTest::newRow("T 20, three, f 30") << 3 << 2 << 20 << 30.0 << 40.0 << true << "P(30,t) S(45,t)" << false;
    QTest::newRow("T 20, three, f 25") << 3 << 2 << 20 << 25.0 << 40.0 << true << "P(30,t) S(65,t)" << false;
    QTest::newRow("T 20, three, f 10") << 3 << 2 << 20 << 10.0 << 40.0 << true << "P(30,t) S(50,f)" << false;
    // At 25 no connection is limited, and the add row depends on the splays alone: it is open
    // while one of them is still zero.
    QTest::newRow("T 25, two, both splays set") << 2 << 2 << 25 << 30.0 << 40.0 << true << "" << false;
    QTest::newRow("T 25, two, a zero splay") << 2 << 2 << 25 << 30.0 << 0.0 << true << "" << true;
  }
  void validation()
  {
    QFETCH(int, n);
    QFETCH(int, c);
    QFETCH(int, top);
    QFETCH(double, f);
    QFETCH(double, s);
    // The list comes from the product data, and Validate() takes an index into it, so the wanted
    // top splay is looked up by its text.
    const QStringList topList = QelNPointSourceRules::AngleTexts(QelNPointSourceRules::Angles(def, QelNPointSourceRules::TopFrame(def)));
    const QelNPointSourceValidationPlan p = QelNPointSourceRules::Validate(n, c, true, topList, topList.indexOf(NpsDegText(top)), f, s);
    QTEST(p.act, "act");
    QTEST(NpsCallsText(p.calls), "calls");
    // A plan that does not act has no meaningful top splay or add-row state, so these two are
    // compared only for acting plans.
    if (p.act) {
      QCOMPARE(p.topSplay, top);
      QTEST(p.addRowEnabled, "addRow");
    }
  }

  // "25°" goes with the third loudspeaker and comes back without it; the
  // selection moves as a list widget moves it; another top rigging stops all.
  void top25()
  {
    const QStringList full = NpsTexts({-5, 0, 5, 10, 15, 20, 25});
    const QStringList cut = NpsTexts({-5, 0, 5, 10, 15, 20});
    // Index 6 is the 25 that three loudspeakers do not allow.
    QelNPointSourceValidationPlan p = QelNPointSourceRules::Validate(3, 2, true, full, 6, 0, 0);
    QVERIFY(p.remove25 && !p.add25);
    QelNPointSourceSplayChoice c = QelNPointSourceRules::ApplyTop25(p, full, 6);
    QCOMPARE(c.texts, cut);
    // Removing the selected last row moves the selection to its new last row, from 6 to 5.
    QCOMPARE(c.selected, 5);
    // The plan already reckons with the list after the removal, so the top splay is 20 and the
    // calls below are those of the 20 case.
    QCOMPARE(p.topSplay, 20);
    QCOMPARE(NpsCallsText(p.calls), QStringLiteral("P(30,t) S(50,f)"));
    p = QelNPointSourceRules::Validate(2, 2, true, cut, 2, 0, 0);
    QVERIFY(p.add25 && !p.remove25);
    c = QelNPointSourceRules::ApplyTop25(p, cut, 2);
    QCOMPARE(c.texts, full);
    // The 25 is appended at the end, so the indexes before it do not shift.
    QCOMPARE(c.selected, 2);
    // A list that already holds 25 is left alone, which keeps repeated validation from adding it
    // twice.
    p = QelNPointSourceRules::Validate(2, 2, true, full, 1, 0, 0);
    QVERIFY(!p.add25 && !p.remove25);
    QVERIFY(!QelNPointSourceRules::Validate(3, 2, false, full, 1, 0, 0).act);
    // An empty list with no selection is accepted, and the top splay reads as 0.
    QCOMPARE(QelNPointSourceRules::Validate(2, 2, true, {}, -1, 0, 0).topSplay, 0);
  }

  // Cell positions (column, row) in both layouts, and the partner and splay
  // cells a plate choice reaches.
  void cells_data()
  {
    QTest::addColumn<bool>("stacked");
    QTest::addColumn<QPoint>("model0");
    QTest::addColumn<QPoint>("output2");
    QTest::addColumn<QPoint>("upper0");
    QTest::addColumn<QPoint>("splay1");
    QTest::addColumn<QPoint>("lower1");
    // Side by side, a block is found by its column and a part by its row; stacked, all these cells
    // share column 2 and the row carries both.
    QTest::newRow("side by side") << false << QPoint(2, 1) << QPoint(6, 3) << QPoint(3, 0) << QPoint(5, 1) << QPoint(5, 4);
    QTest::newRow("stacked") << true << QPoint(2, 2) << QPoint(2, 16) << QPoint(2, 5) << QPoint(2, 12) << QPoint(2, 13);
  }
  void cells()
  {
    QFETCH(bool, stacked);
    using Cells = QelNPointSourceCells;
    QTEST(Cells::Loudspeaker(stacked, 0, Cells::Model), "model0");
    QTEST(Cells::Loudspeaker(stacked, 2, Cells::Output), "output2");
    QTEST(Cells::Connection(stacked, 0, Cells::UpperPlate), "upper0");
    QTEST(Cells::Connection(stacked, 1, Cells::Splay), "splay1");
    QTEST(Cells::Connection(stacked, 1, Cells::LowerPlate), "lower1");
    // Each plate cell of a connection reaches the other and the splay between.
    for (int block = 0; block < 2; ++block) {
      const QPoint up = Cells::Connection(stacked, block, Cells::UpperPlate);
      const QPoint low = Cells::Connection(stacked, block, Cells::LowerPlate);
      QPoint partner, splay;
      // PlatePartner() takes the row before the column, the reverse of QPoint, and is not told the
      // layout, so it has to recognise it from the cell. The flag is true for the upper plate.
      QVERIFY(Cells::PlatePartner(up.y(), up.x(), true, &partner, &splay));
      QCOMPARE(partner, low);
      QCOMPARE(splay, Cells::Connection(stacked, block, Cells::Splay));
      QVERIFY(Cells::PlatePartner(low.y(), low.x(), false, &partner, &splay));
      QCOMPARE(partner, up);
      QCOMPARE(splay, Cells::Connection(stacked, block, Cells::Splay));
    }
    QVERIFY(!Cells::PlatePartner(2, 3, true, nullptr, nullptr));
  }

  void referenceList_data()
  {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("old");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("recompute");
    QTest::newRow("grow keeps the choice") << 3 << 1 << QStringList{"1", "2", "3"} << 1 << false;
    // Index 2 was the third entry, the one just dropped, so the selection moves to the new last
    // entry and a recompute is asked for.
    QTest::newRow("selected one removed") << 2 << 2 << QStringList{"1", "2"} << 1 << true;
    QTest::newRow("nothing selected yet") << 1 << -1 << QStringList{"1"} << 0 << false;
    // Here the old index lies more than one past the end. The choice still falls to the last
    // entry, but no recompute is requested.
    QTest::newRow("beyond the list") << 1 << 2 << QStringList{"1"} << 0 << false;
  }
  void referenceList()
  {
    QFETCH(int, n);
    QFETCH(int, old);
    // Set beforehand, so the comparison has a defined value even where the function does not write
    // to it.
    bool recompute = false;
    const QelNPointSourceSplayChoice c = QelNPointSourceRules::ReferenceList(n, old, &recompute);
    QTEST(c.texts, "texts");
    QTEST(c.selected, "selected");
    QTEST(recompute, "recompute");
  }
};

// No widget or screen is needed, so a plain QCoreApplication is enough. The .moc include below is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestNPointSourceRules)
#include "tst_npoint_source_rules.moc"
