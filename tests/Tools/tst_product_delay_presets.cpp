// The delay-integration presets' tables of the product definition: the count
// and variants of each rule, which rules share a model, the band rows with
// their example rows, the filter groups and the preset delays; broken tables
// are refused. Presets are found through their rules, never by product name.
#include "SpeakerData/QelProductDefinition.h"

#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// Cuts at the last space, so a model name that itself contains spaces stays whole: "F pc63" gives
// "F". A preset without a space, such as "OFF", comes back unchanged, because left() returns the
// entire string for the -1 of a failed search.
QString DelayPresetModel(const QString& preset)
{
  return preset.left(preset.lastIndexOf(QLatin1Char(' ')));
}

// The counterpart of DelayPresetModel: "F pc63" gives "pc63". Without a space the start index is
// -1 + 1 = 0, so the whole preset is returned.
QString DelayPresetVariant(const QString& preset)
{
  return preset.mid(preset.lastIndexOf(QLatin1Char(' ')) + 1);
}

// Two variants of one model collapse into a single entry, so the size of the result counts
// distinct models, not presets.
QSet<QString> DelayPresetModels(const QStringList& presets)
{
  QSet<QString> models;
  for (const QString& p : presets)
    models.insert(DelayPresetModel(p));
  return models;
}

// The presets of the given models with one variant.
QStringList DelayPresetsOf(const QSet<QString>& models, const QString& variant)
{
  QStringList presets;
  for (const QString& m : models)
    presets.append(m + QLatin1Char(' ') + variant);
  // QSet iterates in no defined order; without the sort, comparisons with another list would fail
  // at random.
  presets.sort();
  return presets;
}

// Takes the list by value, so sorting leaves the definition's own list in its order.
QStringList DelayPresetsSorted(QStringList presets)
{
  presets.sort();
  return presets;
}

// Gives the used bands as numbers from 1, in ascending order; a frequency of exactly 0 marks a
// band as unused. A row with frequencies only at indexes 0 and 12 gives {1, 13}.
QVector<int> DelayRowUsedBands(const QVector<QelProductDefinition::DelayIntegrationBand>& row)
{
  QVector<int> used;
  for (int b = 0; b < row.size(); ++b)
    if (row[b].frequency != 0.0f)
      used.append(b + 1);
  return used;
}

// Load takes a path, so the text goes through a temporary file. A failed write also returns false
// but leaves error untouched; a refusal test with an empty error then still fails on its message
// check.
bool LoadDelayPresetText(const QByteArray& json, QelProductDefinition* d, QString* error)
{
  // The directory is removed when the function returns, so the file exists only for the duration
  // of Load.
  QTemporaryDir dir;
  QFile f(dir.filePath("d.json"));
  if (!f.open(QIODevice::WriteOnly) || f.write(json) != json.size())
    return false;
  // Closing flushes the buffered bytes; without it Load could read an incomplete file.
  f.close();
  return d->Load(f.fileName(), error);
}

} // namespace

class TestProductDelayPresets : public QObject {
  Q_OBJECT

  const QelProductDefinition& def = QelProductDefinition::BuiltIn();

  // Rules are numbered from 1 and stored from index 0, so Rule(21) reads index 20. This holds only
  // while the table is in number order, which rules() checks through r.number.
  const QelProductDelayIntegrationRule& Rule(int number) const { return def.delayIntegrationRules.at(number - 1); }
  // Sorted, so comparisons do not depend on the order of presets within a rule.
  QStringList Presets(int number) const { return DelayPresetsSorted(Rule(number).presets); }
  // The band row is looked up by model, so the variants of one model get the same answer. A model
  // without a row counts as not low-frequency.
  bool LowFrequency(const QString& preset) const
  {
    const QelProductDelayIntegrationRow* row = def.DelayIntegrationRow(DelayPresetModel(preset));
    return row != nullptr && row->lowFrequency;
  }

private slots:
  // Qt Test runs this first and skips the test functions when it fails. The 32 rules checked here
  // are what makes Rule(1) to Rule(32) valid indexes for the tests below.
  void initTestCase()
  {
    QVERIFY(def.IsLoaded());
    QCOMPARE(def.delayIntegrationCodes.size(), 145);
    QCOMPARE(def.delayIntegrationRules.size(), 32);
  }

  // One row per rule: how many presets it has of each variant, its bands and its reversed flag.
  // Rule 21, for example, has 2 pc63 and 13 pc125, so 15 presets, and no bands. The preset counts
  // of the 32 rows add up to the 81 that rulesAreDisjointAndLeaveTheRest() expects.
  void rules_data()
  {
    QTest::addColumn<int>("rule");
    QTest::addColumn<int>("pc63");
    QTest::addColumn<int>("pc100");
    QTest::addColumn<int>("pc125");
    QTest::addColumn<QString>("bands");  // "1,2", "all", "table", "" for none
    QTest::addColumn<bool>("reversed");
    const struct {
      int rule, pc63, pc100, pc125;
      const char* bands;
      bool reversed;
    } rows[] = {{1, 0, 0, 9, "1", false},       {2, 0, 0, 4, "1,2", false},     {3, 0, 4, 0, "2", false},
                {4, 0, 0, 1, "1,2", false},     {5, 0, 1, 0, "2", false},       {6, 0, 0, 1, "1,2", false},
                {7, 0, 0, 1, "1,2", false},     {8, 0, 1, 0, "2", false},       {9, 0, 1, 2, "all", true},
                {10, 0, 0, 1, "1,2,3,4,5,6,7,8,9,10", true}, {11, 0, 0, 1, "1,2,3,4,5,6,7,8,9,10", true},
                {12, 0, 0, 1, "1,2,3,4,5", true}, {13, 0, 0, 1, "table", false}, {14, 0, 1, 0, "table", false},
                {15, 0, 0, 2, "1,2", true},     {16, 0, 2, 0, "1,2", true},     {17, 0, 0, 4, "1", false},
                {18, 0, 1, 1, "1", true},       {19, 0, 0, 1, "table", false},  {20, 0, 0, 1, "table", false},
                {21, 2, 0, 13, "", true},       {22, 0, 0, 1, "1,13,14", false}, {23, 0, 1, 0, "13,14", false},
                {24, 0, 0, 1, "1,2", false},    {25, 0, 0, 1, "1", false},      {26, 0, 0, 1, "1", false},
                {27, 0, 1, 0, "1", false},      {28, 0, 0, 2, "1", false},      {29, 0, 2, 6, "1", false},
                {30, 0, 6, 0, "1", false},      {31, 0, 0, 1, "1,2,3", false},  {32, 1, 0, 0, "2", false}};
    for (const auto& r : rows)
      QTest::addRow("rule %d", r.rule) << r.rule << r.pc63 << r.pc100 << r.pc125 << QString(r.bands) << r.reversed;
  }
  void rules()
  {
    QFETCH(int, rule);
    QFETCH(int, pc63);
    QFETCH(int, pc100);
    QFETCH(int, pc125);
    QFETCH(QString, bands);
    QFETCH(bool, reversed);
    // Must stay a reference: the last loop compares addresses, and the address of a copy would
    // never match the rule that the lookup returns.
    const QelProductDelayIntegrationRule& r = Rule(rule);
    QCOMPARE(r.number, rule);
    QMap<QString, int> variants;
    for (const QString& p : r.presets)
      ++variants[DelayPresetVariant(p)];
    // value() gives 0 for a variant that did not occur, which matches the zero columns of the data
    // table.
    QCOMPARE(variants.value("pc63"), pc63);
    QCOMPARE(variants.value("pc100"), pc100);
    QCOMPARE(variants.value("pc125"), pc125);
    // The total catches a preset whose variant is none of the three counted above.
    QCOMPARE(r.presets.size(), pc63 + pc100 + pc125);
    QCOMPARE(r.reversed, reversed);
    QCOMPARE(r.allBands, bands == "all");
    QCOMPARE(r.tableDriven, bands == "table");
    // A negative row index means the rule has no band row, and that must go together with an empty
    // bands column.
    QCOMPARE(r.row < 0, bands.isEmpty());
    // The words "all" and "table" stand for flags, not band lists, so those rules are left out.
    // For rule 21 the joined empty list equals the empty column.
    if (!r.allBands && !r.tableDriven) {
      QStringList listed;
      for (int b : r.bands)
        listed.append(QString::number(b));
      QCOMPARE(listed.join(','), bands);
    }
    // Looks each preset up again and expects this very rule object, so a preset also claimed by an
    // earlier or later rule cannot go unnoticed.
    for (const QString& p : r.presets)
      QCOMPARE(def.DelayIntegrationRule(p), &r);
  }

  // Rules paired by model: the later rule holds the other
  // variants of the earlier rule's models.
  void sharedModels_data()
  {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("variant");
    QTest::newRow("2 and 3") << 2 << 3 << "pc100";
    QTest::newRow("4 and 5") << 4 << 5 << "pc100";
    QTest::newRow("6 and 8") << 6 << 8 << "pc100";
    QTest::newRow("13 and 14") << 13 << 14 << "pc100";
    QTest::newRow("15 and 16") << 15 << 16 << "pc100";
    QTest::newRow("22 and 23") << 22 << 23 << "pc100";
    QTest::newRow("26 and 27") << 26 << 27 << "pc100";
    QTest::newRow("31 and 32") << 31 << 32 << "pc63";
  }
  // Builds the expected list from the first rule's models and the given variant, then compares
  // whole sorted lists, so a missing preset fails just like an extra one. Rule 2 has four pc125
  // presets; rule 3 must hold exactly the pc100 of those same models.
  void sharedModels()
  {
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, variant);
    QCOMPARE(Presets(second), DelayPresetsOf(DelayPresetModels(Rule(first).presets), variant));
  }

  void rulesWithinOneModel()
  {
    // Rule 9: the pc125 of one model, the pc125 and pc100 of another.
    QCOMPARE(DelayPresetModels(Rule(9).presets).size(), 2);
    // Rule 18: both variants of one model.
    QCOMPARE(DelayPresetModels(Rule(18).presets).size(), 1);
    // Rule 29: the pc100 of rule 28's models and six pc125; rule 30 their pc100.
    QStringList pc125Of29;
    QStringList pc100Of29;
    // Whatever is not pc125 lands in the pc100 list. The counts in rules_data() are two pc100 and
    // six pc125, and a stray variant would fail the comparison with rule 28's models below.
    for (const QString& p : Rule(29).presets)
      (DelayPresetVariant(p) == "pc125" ? pc125Of29 : pc100Of29).append(p);
    QCOMPARE(DelayPresetsSorted(pc100Of29), DelayPresetsOf(DelayPresetModels(Rule(28).presets), "pc100"));
    QCOMPARE(Presets(30), DelayPresetsOf(DelayPresetModels(pc125Of29), "pc100"));
  }

  // Shows that a preset has at most one rule, that the remaining codes have none, and that the
  // lookup matches names exactly.
  void rulesAreDisjointAndLeaveTheRest()
  {
    QSet<QString> seen;
    for (const QelProductDelayIntegrationRule& r : def.delayIntegrationRules)
      for (const QString& p : r.presets) {
        QVERIFY2(!seen.contains(p), qPrintable(p));
        seen.insert(p);
      }
    QCOMPARE(seen.size(), 81);
    int unmatched = 0;
    for (const auto& code : def.delayIntegrationCodes)
      unmatched += def.DelayIntegrationRule(code.first) == nullptr ? 1 : 0;
    // 64 codes stay without a rule. The number also fails when a preset of a rule has no code,
    // since then fewer than 81 codes would find one.
    QCOMPARE(unmatched, 145 - 81);
    QVERIFY(def.DelayIntegrationRule("OFF") == nullptr);
    QVERIFY(def.DelayIntegrationRule("All Pass") == nullptr);
    // Changing the case or adding a trailing space to a preset that does have a rule must lose the
    // match, so callers have to pass the name exactly as the table has it.
    const QString any = Rule(1).presets.first();
    QVERIFY(def.DelayIntegrationRule(any.toUpper()) == nullptr);
    QVERIFY(def.DelayIntegrationRule(any + " ") == nullptr);
  }

  // Rule 21 has 15 presets, so the limit of 14 leaves room for one that is not low-frequency. The
  // message prints the count reached.
  void subwooferRule()
  {
    int lowFrequency = 0;
    for (const QString& p : Rule(21).presets)
      lowFrequency += LowFrequency(p) ? 1 : 0;
    // Every pc125 of the rule and its first pc63 are low-frequency presets.
    QVERIFY2(lowFrequency >= 14, qPrintable(QString::number(lowFrequency)));
  }

  // Ties rules and band rows together one to one: 32 rules, of which rule 21 has no row, leave 31
  // rows. Frequencies and Q values are checked only in bands that are used.
  void bandRows()
  {
    QCOMPARE(def.delayIntegrationBandRows.size(), 31);
    QSet<int> rows;
    for (const QelProductDelayIntegrationRule& r : def.delayIntegrationRules) {
      if (r.row < 0)
        continue;
      // No two rules may point at the same row. With that, the final count of 31 also proves that
      // no row is left without a rule.
      QVERIFY(!rows.contains(r.row));
      rows.insert(r.row);
      const QVector<int> used = DelayRowUsedBands(def.delayIntegrationBandRows[r.row]);
      if (r.allBands)
        QCOMPARE(used.size(), 14);
      else
        QVERIFY2(used.size() >= 1 && used.size() <= 10, qPrintable(QString::number(r.number)));
      // Only one direction is required: a band listed by the rule must be used in its row, while
      // the row may use further bands. Table-driven rules are compared in tableDrivenRows().
      if (!r.allBands && !r.tableDriven)
        for (int b : r.bands)
          QVERIFY(used.contains(b));
      // Unused bands hold frequency 0, which lies below the lower limit of 20, so they have to be
      // skipped.
      for (const auto& band : def.delayIntegrationBandRows[r.row])
        if (band.frequency != 0.0f) {
          QVERIFY(band.frequency >= 20.0f && band.frequency <= 18500.0f);
          QVERIFY(band.q >= 0.5f && band.q <= 12.0f);
        }
    }
    QCOMPARE(rows.size(), 31);
  }

  // These are the four rules marked "table" in rules_data(). Their band lists are not compared
  // there, so the used bands of their rows are fixed here; the rows of 13 and 14 differ in band 2.
  void tableDrivenRows_data()
  {
    QTest::addColumn<int>("rule");
    QTest::addColumn<QVector<int>>("used");
    QTest::newRow("13") << 13 << QVector<int>{1, 2, 13, 14};
    QTest::newRow("14") << 14 << QVector<int>{1, 13, 14};
    QTest::newRow("19") << 19 << QVector<int>{11, 12, 13, 14};
    QTest::newRow("20") << 20 << QVector<int>{1, 2, 12, 13, 14};
  }
  void tableDrivenRows()
  {
    QFETCH(int, rule);
    QFETCH(QVector<int>, used);
    QCOMPARE(DelayRowUsedBands(def.delayIntegrationBandRows[Rule(rule).row]), used);
  }

  // Values are flat triples of band, frequency and Q: {1, 50, 1, 2, 100, 0.6} is band 1 at 50 with
  // Q 1, then band 2 at 100 with Q 0.6. The full row has 14 * 3 = 42 values.
  void exampleRows_data()
  {
    QTest::addColumn<int>("rule");
    QTest::addColumn<QVector<float>>("values");  // band, frequency, Q, ... of the used bands
    QTest::newRow("one band") << 1 << QVector<float>{1, 50, 1};
    QTest::newRow("two bands") << 2 << QVector<float>{1, 50, 1, 2, 100, 0.6f};
    QTest::newRow("its pc100") << 3 << QVector<float>{2, 100, 0.6f};
    QTest::newRow("full") << 9
                          << QVector<float>{1,  2030,  1.3f, 2,  2650,  1.5f, 3,  3860,  3,    4,  5200,  3.7f,
                                            5,  6516,  6,    6,  7450,  2,    7,  8300,  6,    8,  9845,  9,
                                            9,  11340, 10,   10, 12100, 3.5f, 11, 13000, 10,   12, 14340, 10,
                                            13, 15650, 12,   14, 16400, 12};
    QTest::newRow("top bands") << 19 << QVector<float>{11, 12250, 10, 12, 14500, 10, 13, 15500, 10, 14, 18500, 10};
  }
  void exampleRows()
  {
    QFETCH(int, rule);
    QFETCH(QVector<float>, values);
    const auto& row = def.delayIntegrationBandRows[Rule(rule).row];
    QVector<float> actual;
    // Used bands count from 1, hence the b - 1. Because all used bands are written out, an
    // unexpected extra band lengthens the list and fails the comparison.
    for (int b : DelayRowUsedBands(row))
      actual << float(b) << row[b - 1].frequency << row[b - 1].q;
    QCOMPARE(actual, values);
  }

  // The sizes follow from the composition checked below: F1 is 6 models * 2 variants + 1 pc63 =
  // 13, F2 is 3 * 2 = 6 and F3 is 1 * 2 = 2.
  void filterGroups()
  {
    const QStringList& f1 = def.delayIntegrationFilterGroupF1;
    const QStringList& f2 = def.delayIntegrationFilterGroupF2;
    const QStringList& f3 = def.delayIntegrationFilterGroupF3;
    QCOMPARE(f1.size(), 13);
    QCOMPARE(f2.size(), 6);
    QCOMPARE(f3.size(), 2);
    for (const QStringList* group : {&f1, &f2, &f3})
      for (const QString& p : *group)
        QVERIFY2(LowFrequency(p), qPrintable(p));
    // F1: pc100 and pc125 of six models, and one of them also its pc63.
    const QSet<QString> f1Models = DelayPresetModels(f1);
    QCOMPARE(f1Models.size(), 6);
    QStringList pc63;
    for (const QString& p : f1)
      if (DelayPresetVariant(p) == "pc63")
        pc63.append(p);
    QCOMPARE(pc63.size(), 1);
    // The pc63 preset needs no model check of its own, since f1Models was taken from the same
    // list.
    QCOMPARE(DelayPresetsSorted(f1),
             DelayPresetsSorted(DelayPresetsOf(f1Models, "pc100") + DelayPresetsOf(f1Models, "pc125") + pc63));
    // F2: pc125 and pc100 of three models; F3 both of one of them.
    const QSet<QString> f2Models = DelayPresetModels(f2);
    QCOMPARE(f2Models.size(), 3);
    QCOMPARE(DelayPresetsSorted(f2), DelayPresetsSorted(DelayPresetsOf(f2Models, "pc100") + DelayPresetsOf(f2Models, "pc125")));
    const QSet<QString> f3Models = DelayPresetModels(f3);
    QCOMPARE(f3Models.size(), 1);
    // F3's model being one of F2's, with both variants present in each group, makes F3 a subset of
    // F2.
    QVERIFY(f2Models.contains(*f3Models.begin()));
    QCOMPARE(DelayPresetsSorted(f3), DelayPresetsSorted(DelayPresetsOf(f3Models, "pc100") + DelayPresetsOf(f3Models, "pc125")));
    // Both groups hold the pc100 of each of their models, so having no preset in common also means
    // having no model in common.
    QVERIFY(!(QSet<QString>(f1.begin(), f1.end()).intersects(QSet<QString>(f2.begin(), f2.end()))));
  }

  void filterKeepLists()
  {
    // Low-pass kept: the pc100 and pc125 of one full-range model.
    const QStringList& low = def.delayIntegrationKeepLowPass;
    QCOMPARE(low.size(), 2);
    QCOMPARE(DelayPresetModels(low).size(), 1);
    QCOMPARE(DelayPresetsSorted(low), DelayPresetsOf(DelayPresetModels(low), "pc100") + DelayPresetsOf(DelayPresetModels(low), "pc125"));
    // One preset is enough: both belong to the same model, and LowFrequency goes by model.
    QVERIFY(!LowFrequency(low.first()));
    // Both kept: all three variants of seven models, two of an eighth, one of a ninth.
    const QStringList& both = def.delayIntegrationKeepBoth;
    QCOMPARE(both.size(), 24);
    QMap<QString, int> perModel;
    for (const QString& p : both)
      ++perModel[DelayPresetModel(p)];
    QList<int> sizes = perModel.values();
    // The map orders the counts by model name, so they are sorted by size before comparing. They
    // add up to the list size: 1 + 2 + 7 * 3 = 24.
    std::sort(sizes.begin(), sizes.end());
    QCOMPARE(sizes, (QList<int>{1, 2, 3, 3, 3, 3, 3, 3, 3}));
    // Starting from F2 lets one loop check three things: no kept preset is in F2, none is in both
    // keep lists, and none is listed twice.
    QSet<QString> all(def.delayIntegrationFilterGroupF2.begin(), def.delayIntegrationFilterGroupF2.end());
    for (const QString& p : low + both) {
      QVERIFY2(!all.contains(p), qPrintable(p));
      all.insert(p);
    }
  }

  // Groups the entries by delay, with 2 + 3 + 1 = 6 presets, and expects each delay to belong to a
  // single model. The float keys match exactly, so a delay changed even slightly shows up as a
  // different key.
  void presetDelays()
  {
    QCOMPARE(def.delayIntegrationPresetDelays.size(), 6);
    QMap<float, QStringList> byDelay;
    for (const auto& entry : def.delayIntegrationPresetDelays)
      byDelay[entry.second].append(entry.first);
    QCOMPARE(byDelay.keys(), (QList<float>{0.55f, 6.1f, 8.05f}));
    const auto variantsOf = [](const QStringList& presets) {
      QStringList variants;
      for (const QString& p : presets)
        variants.append(DelayPresetVariant(p));
      // The order is by text, which puts "pc63" after "pc125"; the expected lists below are
      // written that way.
      variants.sort();
      return variants;
    };
    QCOMPARE(variantsOf(byDelay[8.05f]), (QStringList{"pc100", "pc125"}));
    QCOMPARE(variantsOf(byDelay[6.1f]), (QStringList{"pc100", "pc125", "pc63"}));
    QCOMPARE(variantsOf(byDelay[0.55f]), QStringList{"pc125"});
    for (const QStringList& presets : byDelay)
      QCOMPARE(DelayPresetModels(presets).size(), 1);
    // With one model per delay, three models in the combined list mean that no model appears under
    // two delays.
    QCOMPARE(DelayPresetModels(byDelay[8.05f] + byDelay[6.1f] + byDelay[0.55f]).size(), 3);
    float ms = 0.0f;
    QVERIFY(def.DelayIntegrationPresetDelay(byDelay[6.1f].first(), &ms));
    QCOMPARE(ms, 6.1f);
    // The return value tells whether a preset has a delay, so it must be checked before ms is
    // used.
    QVERIFY(!def.DelayIntegrationPresetDelay("OFF", &ms));
  }

  // Each tables value is a fragment spliced into the delayIntegration object of the fixture. An
  // empty problem means the text must load; otherwise problem is a part of the error message
  // expected.
  void brokenTablesAreRefused_data()
  {
    QTest::addColumn<QByteArray>("tables");
    QTest::addColumn<QString>("problem");
    // A complete row of 14 bands in which only band 1 is used, at frequency 50 with Q 1. Most
    // cases below build on it and break one thing.
    const QByteArray row = R"([[50, 1], [0, 0], [0, 0], [0, 0], [0, 0], [0, 0], [0, 0], [0, 0], [0, 0], [0, 0],
                               [0, 0], [0, 0], [0, 0], [0, 0]])";
    // The accepted case shows that the fixture itself is valid, so the refusals come from what the
    // other cases change. "S pc100" has a code but no rule and may still stand in a filter group.
    QTest::newRow("well formed") << QByteArray(R"("bandRows": [)" + row + R"(], "presetRules": [
        {"rule": 1, "row": 0, "bands": [1], "presets": ["F pc63"]},
        {"rule": 2, "row": -1, "bands": [], "reversed": true, "presets": ["S pc125"]}],
        "filterGroups": {"F1": ["S pc125"], "F2": ["S pc100"], "F3": ["S pc100"]},
        "presetDelays": [["F pc63", 8.05]])")
                                 << QString();
    QTest::newRow("short row") << QByteArray(R"("bandRows": [[[50, 1]]], "presetRules": [])") << "14 bands";
    // replace() works in place, so it is applied to a copy of the constant row. 19000 lies above
    // the limit of 18500.
    QTest::newRow("frequency out of range")
        << QByteArray(R"("bandRows": [)" + QByteArray(row).replace("[50, 1]", "[19000, 1]") + "]") << "18500";
    QTest::newRow("Q out of range")
        << QByteArray(R"("bandRows": [)" + QByteArray(row).replace("[50, 1]", "[50, 0.2]") + "]") << "Q values";
    // The row uses band 1 only, while the rule lists band 2.
    QTest::newRow("band unused by its row") << QByteArray(R"("bandRows": [)" + row + R"(], "presetRules": [
        {"rule": 1, "row": 0, "bands": [2], "presets": ["F pc63"]}])")
                                            << "band 2 is not used";
    // The fixture gives model F only the pc63 variant, so "F pc100" has no code.
    QTest::newRow("unknown preset") << QByteArray(R"("bandRows": [)" + row + R"(], "presetRules": [
        {"rule": 1, "row": 0, "bands": [1], "presets": ["F pc100"]}])")
                                    << "not a preset with a code";
    QTest::newRow("preset in two rules") << QByteArray(R"("bandRows": [)" + row + R"(], "presetRules": [
        {"rule": 1, "row": 0, "bands": [1], "presets": ["F pc63"]},
        {"rule": 2, "row": -1, "bands": [], "presets": ["F pc63"]}])")
                                         << "already has a rule";
    // The only rule carries number 2 where the first must be 1.
    QTest::newRow("rules out of order") << QByteArray(R"("bandRows": [)" + row + R"(], "presetRules": [
        {"rule": 2, "row": 0, "bands": [1], "presets": ["F pc63"]}])")
                                        << "numbered";
    QTest::newRow("row shared") << QByteArray(R"("bandRows": [)" + row + R"(], "presetRules": [
        {"rule": 1, "row": 0, "bands": [1], "presets": ["F pc63"]},
        {"rule": 2, "row": 0, "bands": [1], "presets": ["S pc125"]}])")
                                << "belongs to another rule";
    // Two rows but one rule, so the second row belongs to none.
    QTest::newRow("row without rule") << QByteArray(R"("bandRows": [)" + row + "," + row + R"(], "presetRules": [
        {"rule": 1, "row": 0, "bands": [1], "presets": ["F pc63"]}])")
                                      << "every band row";
    QTest::newRow("F3 outside F2") << QByteArray(R"("bandRows": [)" + row + R"(], "presetRules": [
        {"rule": 1, "row": 0, "bands": [1], "presets": ["F pc63"]}],
        "filterGroups": {"F2": ["S pc100"], "F3": ["S pc125"]})")
                                   << "not in F2";
    QTest::newRow("F1 and F2") << QByteArray(R"("bandRows": [)" + row + R"(], "presetRules": [
        {"rule": 1, "row": 0, "bands": [1], "presets": ["F pc63"]}],
        "filterGroups": {"F1": ["S pc100"], "F2": ["S pc100"]})")
                               << "in F1 and F2";
    // "S pc100" is kept once through F2 and again through the "both" list.
    QTest::newRow("kept twice") << QByteArray(R"("bandRows": [)" + row + R"(], "presetRules": [
        {"rule": 1, "row": 0, "bands": [1], "presets": ["F pc63"]}],
        "filterGroups": {"F2": ["S pc100"]}, "filterKeep": {"both": ["S pc100"]})")
                                << "kept twice";
    QTest::newRow("delay of zero") << QByteArray(R"("bandRows": [)" + row + R"(], "presetRules": [
        {"rule": 1, "row": 0, "bands": [1], "presets": ["F pc63"]}], "presetDelays": [["F pc63", 0]])")
                                   << "above 0 ms";
  }
  void brokenTablesAreRefused()
  {
    QFETCH(QByteArray, tables);
    QFETCH(QString, problem);
    // The smallest definition the cases need: loudspeaker F with pc63, subwoofer S with pc100 and
    // pc125, and a code for each of the three presets.
    const QByteArray json = R"({"models": [{"name": "F", "identifier": "F", "kind": "loudspeaker"},
                                           {"name": "S", "identifier": "S", "kind": "subwoofer"}],
              "delayIntegration": {"rows": [{"model": "F", "presets": ["pc63"], "ok": "immediate"},
                                            {"model": "S", "presets": ["pc100", "pc125"], "ok": "immediate"}],
                                   )" + tables + R"(},
              "delayIntegrationCodes": {"rows": [["F pc63", 2], ["S pc100", 3], ["S pc125", 4]]}})";
    // A fresh object for every case, so IsLoaded() below cannot reflect an earlier load.
    QelProductDefinition d;
    QString error;
    QCOMPARE(LoadDelayPresetText(json, &d, &error), problem.isEmpty());
    if (problem.isEmpty()) {
      QCOMPARE(d.delayIntegrationRules.size(), 2);
      QCOMPARE(d.DelayIntegrationRule("S pc125"), &d.delayIntegrationRules[1]);
      QVERIFY(d.delayIntegrationRules[1].reversed);
      QCOMPARE(d.delayIntegrationFilterGroupF3, QStringList{"S pc100"});
    } else {
      // Checking the message as well makes a case fail when the text is refused for some other
      // reason than the one it is about.
      QVERIFY2(error.contains(problem), qPrintable(error));
      QVERIFY(!d.IsLoaded());
    }
  }
};

// The guiless main creates a QCoreApplication, so no display is needed. The .moc include after it
// is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestProductDelayPresets)
#include "tst_product_delay_presets.moc"
