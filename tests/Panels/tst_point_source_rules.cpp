// The widget-free rules of a point-source array's element table: reference
// lists and indices, anchor codes, the splay list of every row for every
// reference position, reference moves between cabinets and mid-points both
// ways, halving at a mid-point, the reselection after a refill, and the cap of
// the first model with totals at and one degree beyond it.
#include "Panels/QelPointSourceRules.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelProductNames.h"

#include <QTest>

namespace {

QString PsRulesDeg(double a)
{
  return QString::number(a, 'g', 6) + QChar(0x00B0);
}

QStringList PsRulesTexts(std::initializer_list<double> angles)
{
  QStringList out;
  for (double a : angles)
    out.append(PsRulesDeg(a));
  return out;
}

// A row list in short form: "A+1" own-under-above, "N+1" row 0 under row 1,
// "M-0.5" mid-point pair, "Z" the reference row.
QString PsRulesListCode(const QelPointSourceRowList& l)
{
  switch (l.source) {
  case QelPointSourceRowList::ZeroOnly: return QStringLiteral("Z");
  case QelPointSourceRowList::OwnUnderAbove: return QStringLiteral("A%1").arg(l.factor > 0 ? "+1" : "-1");
  case QelPointSourceRowList::OwnUnderNext: return QStringLiteral("N+1");
  case QelPointSourceRowList::LowerUnderItself: return QStringLiteral("M%1").arg(l.factor > 0 ? "+0.5" : "-0.5");
  }
  return QString();
}

} // namespace

class TestPointSourceRules : public QObject {
  Q_OBJECT

private slots:
  void referenceList_data()
  {
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("none") << 0 << QStringList();
    QTest::newRow("one") << 1 << QStringList{"1"};
    QTest::newRow("two") << 2 << QStringList{"1", "1.5", "2"};
    QTest::newRow("three") << 3 << QStringList{"1", "1.5", "2", "2.5", "3"};
    QTest::newRow("twelve") << 12 << QStringList{"1", "1.5", "2", "2.5", "3", "3.5", "4", "4.5", "5", "5.5", "6",
                                                 "6.5", "7", "7.5", "8", "8.5", "9", "9.5", "10", "10.5", "11",
                                                 "11.5", "12"};
  }
  void referenceList()
  {
    QFETCH(int, rows);
    QFETCH(QStringList, expected);
    const QStringList list = QelPointSourceRules::ReferenceList(rows);
    QCOMPARE(list, expected);
    QCOMPARE(list.size(), qMax(0, 2 * rows - 1));
    for (int k = 0; k < list.size(); ++k)
      QCOMPARE(QelPointSourceRules::EntryOf(rows, list[k]), k);
  }

  // Entry -> cabinet index, mid-point, stored-text mid-point, anchor codes.
  void referenceIndex_data()
  {
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("mid");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << -1 << 0 << false << QString();
    QTest::newRow("1") << 0 << 0 << false << "1";
    QTest::newRow("1.5") << 1 << 0 << true << "1.5";
    QTest::newRow("2") << 2 << 1 << false << "2";
    QTest::newRow("2.5") << 3 << 1 << true << "2.5";
    QTest::newRow("3") << 4 << 2 << false << "3";
    QTest::newRow("10.5") << 19 << 9 << true << "10.5";
  }
  void referenceIndex()
  {
    QFETCH(int, entry);
    QFETCH(int, index);
    QFETCH(bool, mid);
    QFETCH(QString, text);
    QCOMPARE(QelPointSourceRules::ReferenceIndex(entry), index);
    QCOMPARE(QelPointSourceRules::IsMidPoint(entry), mid);
    QCOMPARE(QelPointSourceRules::StoredIsMidPoint(text), mid);
    QCOMPARE(QelPointSourceRules::AnchorPoint(false, mid), mid ? 15 : 0);
    QCOMPARE(QelPointSourceRules::AnchorPoint(true, mid), mid ? 16 : 14);
  }

  void unlistedStoredReference_data()
  {
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("stored");
    QTest::newRow("beyond") << 3 << "4";
    QTest::newRow("mid beyond") << 2 << "2.5";
    QTest::newRow("empty") << 3 << "";
    QTest::newRow("word") << 3 << "front";
    QTest::newRow("other format") << 3 << "2.0";
  }
  void unlistedStoredReference()
  {
    QFETCH(int, rows);
    QFETCH(QString, stored);
    QCOMPARE(QelPointSourceRules::EntryOf(rows, stored), -1);
  }

  // Each row's list as codes, for every reference entry of a four-row table.
  void rowLists_data()
  {
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("codes");
    QTest::newRow("1") << 0 << "Z A-1 A-1 A-1";
    QTest::newRow("1.5") << 1 << "M+0.5 M-0.5 A-1 A-1";
    QTest::newRow("2") << 2 << "N+1 Z A-1 A-1";
    QTest::newRow("2.5") << 3 << "N+1 M+0.5 M-0.5 A-1";
    QTest::newRow("3") << 4 << "N+1 A+1 Z A-1";
    QTest::newRow("3.5") << 5 << "N+1 A+1 M+0.5 M-0.5";
    QTest::newRow("4") << 6 << "N+1 A+1 A+1 Z";
  }
  void rowLists()
  {
    QFETCH(int, entry);
    QFETCH(QString, codes);
    QStringList got;
    for (int row = 0; row < 4; ++row)
      got.append(PsRulesListCode(QelPointSourceRules::RowList(row, entry)));
    QCOMPARE(got.join(' '), codes);
  }

  void scaledTexts_data()
  {
    QTest::addColumn<double>("factor");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("as is") << 1.0 << PsRulesTexts({0, 5, 7.5, 10});
    QTest::newRow("negated") << -1.0 << PsRulesTexts({0, -5, -7.5, -10});
    QTest::newRow("lower half") << 0.5 << PsRulesTexts({0, 2.5, 3.75, 5});
    QTest::newRow("upper half") << -0.5 << PsRulesTexts({0, -2.5, -3.75, -5});
  }
  void scaledTexts()
  {
    QFETCH(double, factor);
    QFETCH(QStringList, expected);
    const QStringList got = QelPointSourceRules::ScaledTexts({0, 5, 7.5, 10}, factor);
    QCOMPARE(got, expected);
    QVERIFY(!got.first().startsWith('-'));  // no "-0°"
  }

  void textsAndHalves_data()
  {
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("negated");
    QTest::newRow("10") << PsRulesDeg(10) << PsRulesDeg(-5) << PsRulesDeg(5) << PsRulesDeg(-10);
    QTest::newRow("7.5") << PsRulesDeg(7.5) << PsRulesDeg(-3.75) << PsRulesDeg(3.75) << PsRulesDeg(-7.5);
    QTest::newRow("-8") << PsRulesDeg(-8) << PsRulesDeg(4) << PsRulesDeg(-4) << PsRulesDeg(8);
    QTest::newRow("0") << PsRulesDeg(0) << PsRulesDeg(0) << PsRulesDeg(0) << PsRulesDeg(0);
  }
  void textsAndHalves()
  {
    QFETCH(QString, whole);
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    QFETCH(QString, negated);
    QCOMPARE(QelPointSourceRules::MidPointPair(whole), (QStringList{upper, lower}));
    QCOMPARE(QelPointSourceRules::NegatedText(whole), negated);
    QCOMPARE(QelPointSourceRules::SplayText(QelPointSourceRules::SplayNumber(whole)), whole);
  }

  // Reference moves over five cabinets whose stored splays are given.
  void referenceMoves_data()
  {
    QTest::addColumn<QStringList>("splays");
    QTest::addColumn<QString>("oldStored");
    QTest::addColumn<int>("oldIndex");
    QTest::addColumn<int>("newEntry");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("doubled");
    // Cabinet 1 -> cabinet 3: positions 1, 2 take the negated angles of 2, 3.
    QTest::newRow("1 to 3") << PsRulesTexts({5, 0, -6, -7, -8}) << "2" << 1 << 6
                            << PsRulesTexts({5, 6, 7, 0, -8}) << -1;
    // And back: positions 3, 2 take the negated angles of 2, 1.
    QTest::newRow("3 to 1") << PsRulesTexts({5, 6, 7, 0, -8}) << "4" << 3 << 2
                            << PsRulesTexts({5, 0, -6, -7, -8}) << -1;
    QTest::newRow("0 to 4") << PsRulesTexts({0, -1, -2, -3, -4}) << "1" << 0 << 8
                            << PsRulesTexts({1, 2, 3, 4, 0}) << -1;
    QTest::newRow("4 to 0") << PsRulesTexts({1, 2, 3, 4, 0}) << "5" << 4 << 0
                            << PsRulesTexts({0, -1, -2, -3, -4}) << -1;
    QTest::newRow("same cabinet") << PsRulesTexts({4, 0, -6}) << "2" << 1 << 2 << PsRulesTexts({4, 0, -6}) << -1;
    // A cabinet to the mid-point below it: the sides move, no "0°" is written.
    QTest::newRow("2 to 2.5") << PsRulesTexts({4, 0, -6}) << "2" << 1 << 3 << PsRulesTexts({4, 0, -6}) << -1;
    QTest::newRow("1 to 2.5") << PsRulesTexts({0, -5, -6}) << "1" << 0 << 3 << PsRulesTexts({5, -5, -6}) << -1;
    // From the mid-point "1.5" (cabinets 0 and 1 holding -2, 2): cabinet 1 is
    // doubled first, then the move to cabinet 3.
    QTest::newRow("1.5 to 3") << PsRulesTexts({-2, 2, -6, -7}) << "1.5" << 0 << 4
                              << PsRulesTexts({-4, 6, 0, -7}) << 1;
    // From the mid-point "2.5" to cabinet 1: the lower neighbour is doubled
    // (3 -> 6), then positions 1 back to 1 move, and cabinet 0 is the reference.
    QTest::newRow("2.5 to 1") << PsRulesTexts({4, -1.5, 3, -6}) << "2.5" << 1 << 0
                              << PsRulesTexts({0, -4, 6, -6}) << 2;
    QTest::newRow("2.5 to 2") << PsRulesTexts({4, -1.5, 1.5, -6}) << "2.5" << 1 << 2
                              << PsRulesTexts({4, 0, 3, -6}) << 2;
    QTest::newRow("1.5 to 2.5") << PsRulesTexts({-2, 2, -6}) << "1.5" << 0 << 3
                                << PsRulesTexts({-4, 4, -6}) << 1;
  }
  void referenceMoves()
  {
    QFETCH(QStringList, splays);
    QFETCH(QString, oldStored);
    QFETCH(int, oldIndex);
    QFETCH(int, newEntry);
    QFETCH(QStringList, expected);
    QFETCH(int, doubled);
    const QelPointSourceReferenceMove move = QelPointSourceRules::MoveReference(splays, oldStored, oldIndex, newEntry);
    QCOMPARE(move.splays, expected);
    QCOMPARE(move.doubledElement, doubled);
    if (doubled >= 0)
      QCOMPARE(move.doubledText, QelPointSourceRules::SplayText(2 * QelPointSourceRules::SplayNumber(splays[doubled])));
  }

  // Removing rows from a three-row table (five entries) to two (three entries).
  void reselectAfterRefill_data()
  {
    QTest::addColumn<int>("oldEntry");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("activate");
    QTest::newRow("kept") << 1 << 2 << 1 << false;
    QTest::newRow("last kept") << 2 << 2 << 2 << false;
    QTest::newRow("2.5 removed") << 3 << 2 << 2 << true;
    QTest::newRow("3 removed") << 4 << 2 << 2 << true;
    QTest::newRow("added row") << 4 << 4 << 4 << false;
  }
  void reselectAfterRefill()
  {
    QFETCH(int, oldEntry);
    QFETCH(int, rows);
    QFETCH(int, selected);
    QFETCH(bool, activate);
    bool act = !activate;
    QCOMPARE(QelPointSourceRules::ReselectAfterRefill(oldEntry, rows, &act), selected);
    QCOMPARE(act, activate);
  }

  // Every point-source default model's cap, and a model outside the list.
  void caps_data()
  {
    QTest::addColumn<QString>("model");
    QTest::addColumn<double>("cap");
    const QStringList defaults = QelProductNames::GetPointSourceLoudpeakerDefault();
    const QelProductDefinition& def = QelProductDefinition::BuiltIn();
    const QStringList ps = def.List(QStringLiteral("pointSource"));
    QVERIFY(!defaults.isEmpty());
    for (const QString& m : defaults) {
      const int entry = ps.indexOf(m) + 1;
      const double cap = (entry == 1 || (entry >= 7 && entry <= 10)) ? 340.0 : (entry >= 11 ? 330.0 : 320.0);
      QTest::newRow(qPrintable(m)) << m << cap;
    }
    QTest::newRow("column model") << def.List(QStringLiteral("column")).value(0) << 320.0;
    QTest::newRow("unknown") << QStringLiteral("No Such Cabinet") << 320.0;
    QTest::newRow("no row") << QString() << 320.0;
  }
  void caps()
  {
    QFETCH(QString, model);
    QFETCH(double, cap);
    const double got = QelPointSourceRules::Cap(QelProductDefinition::BuiltIn(), model);
    QCOMPARE(got, cap);
    // Totals at the cap pass, one degree beyond is refused, both for a splay
    // choice and for adding a row whose candidate brings the total there.
    QVERIFY(QelPointSourceRules::WithinCap(got, got));
    QVERIFY(!QelPointSourceRules::WithinCap(got + 1, got));
    QVERIFY(!QelPointSourceRules::AddExceedsCap(got, 10, got - 10));
    QVERIFY(QelPointSourceRules::AddExceedsCap(got, 11, got - 10));
  }

  void totals_data()
  {
    QTest::addColumn<QStringList>("splays");
    QTest::addColumn<double>("absolute");
    QTest::addColumn<double>("signedSum");
    QTest::newRow("fan") << PsRulesTexts({0, -5, 5}) << 10.0 << 0.0;
    QTest::newRow("one side") << PsRulesTexts({10, 5, 0}) << 15.0 << 15.0;
    QTest::newRow("halves") << PsRulesTexts({-2.5, 2.5, -7.5}) << 12.5 << -7.5;
    QTest::newRow("none") << QStringList() << 0.0 << 0.0;
  }
  void totals()
  {
    QFETCH(QStringList, splays);
    QFETCH(double, absolute);
    QFETCH(double, signedSum);
    QCOMPARE(QelPointSourceRules::AbsoluteTotal(splays), absolute);
    QCOMPARE(QelPointSourceRules::SignedTotal(splays), signedSum);
  }
};

QTEST_GUILESS_MAIN(TestPointSourceRules)
#include "tst_point_source_rules.moc"
