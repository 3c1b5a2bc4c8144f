// The delay-integration types of the product definition: the order and shape
// of the rows, the counts per preset group and per OK kind that the pop-up's
// table must have, the nine filter-preset rows and the models the advice
// names; broken sections are refused. Rows are found by their kind and group,
// never by product name.
#include "Processor/QelDelayIntegrationChoice.h"
#include "SpeakerData/QelProductDefinition.h"

#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Compared by value with a row's presets, so the order inside each list counts: pc63 before pc100
// before pc125, the order the loader insists on.
const QStringList ALL = {"pc63", "pc100", "pc125"};
const QStringList PC63_PC125 = {"pc63", "pc125"};
const QStringList PC125 = {"pc125"};
const QStringList PC100_PC125 = {"pc100", "pc125"};

// Turns a group into one string that can serve as a map or set key, for example "pc63+pc125".
QString GroupName(const QStringList& presets)
{
  return presets.join('+');
}

// Loads a definition written from the given text; the result and message of Load.
bool LoadText(const QByteArray& json, QelProductDefinition* d, QString* error)
{
  // The directory and the file in it last only until this function returns, so Load gets its one
  // chance to read the file here.
  QTemporaryDir dir;
  QFile f(dir.filePath("d.json"));
  // A short write counts as a failure too. The error text then stays empty, so a test row that
  // expects a problem still fails at its message check instead of passing on the false result
  // alone.
  if (!f.open(QIODevice::WriteOnly) || f.write(json) != json.size())
    return false;
  // Closing flushes the buffered bytes; without it Load could open a file that is still empty or
  // cut short.
  f.close();
  return d->Load(f.fileName(), error);
}

} // namespace

// Two kinds of test share this class. Most slots read the built-in definition through def and
// check its table; the two "Refused" slots each load a small JSON text into a fresh definition. A
// slot whose name ends in _data supplies the rows for the slot of the same name without that
// ending, and Qt Test runs the latter once per row.
class TestProductDelayIntegration : public QObject {
  Q_OBJECT

private:
  const QelProductDefinition& def = QelProductDefinition::BuiltIn();

  // Returns pointers into def's own table, in table order, so they hold only as long as that table
  // is unchanged. A kind that no row has gives an empty list, and a loop over it checks nothing;
  // countsPerKindAndGroup is what pins how many rows each kind has.
  QVector<const QelProductDelayIntegrationRow*> RowsOfKind(const QString& ok) const
  {
    QVector<const QelProductDelayIntegrationRow*> out;
    for (const QelProductDelayIntegrationRow& r : def.delayIntegrationRows)
      if (r.ok == ok)
        out.append(&r);
    return out;
  }

private slots:
  // When this fails Qt Test runs none of the other slots, so they may take a loaded definition for
  // granted.
  void initTestCase() { QVERIFY(def.IsLoaded()); }

  // 62 models: 47 full-range ones first, then 15 low-frequency ones, each text once.
  void rowsAndOrder()
  {
    const auto& rows = def.delayIntegrationRows;
    QCOMPARE(rows.size(), 62);
    QSet<QString> texts;
    for (int i = 0; i < rows.size(); ++i) {
      const QelProductDelayIntegrationRow& r = rows[i];
      // Has to come before the kind check below, which dereferences the same lookup; a failed
      // QVERIFY2 leaves the slot at once.
      QVERIFY2(def.Model(r.model) != nullptr, qPrintable(r.model));
      // The split is by position: index 46 is the last full-range row and index 47 the first
      // low-frequency one, which leaves 15 up to index 61.
      QCOMPARE(r.lowFrequency, i >= 47);
      QCOMPARE(def.Model(r.model)->kind, QString(i >= 47 ? "subwoofer" : "loudspeaker"));
      texts.insert(r.Text());
      // Compares addresses, so the lookup must return this very element. Two rows with the same
      // text would fail here, as one text can lead to only one of them.
      QCOMPARE(def.DelayIntegrationRow(r.Text()), &r);
    }
    QCOMPARE(texts.size(), 62);
    QVERIFY(!texts.contains("OFF") && !texts.contains("All Pass"));
    QCOMPARE(def.DelayIntegrationRow("OFF"), nullptr);
    // The lookup wants the whole text: a name with a preset appended, the form used in the code
    // table, must not find a row.
    QCOMPARE(def.DelayIntegrationRow(rows[0].Text() + " pc63"), nullptr);
  }

  void countsPerGroup_data()
  {
    QTest::addColumn<QStringList>("presets");
    QTest::addColumn<int>("rows");
    // The four counts add up to 21 + 3 + 11 + 27 = 62, the whole table, so no row can have any
    // other group of presets.
    QTest::newRow("all three") << ALL << 21;
    QTest::newRow("pc63 and pc125") << PC63_PC125 << 3;
    QTest::newRow("pc125 only") << PC125 << 11;
    QTest::newRow("pc100 and pc125") << PC100_PC125 << 27;
  }
  void countsPerGroup()
  {
    QFETCH(QStringList, presets);
    QFETCH(int, rows);
    int n = 0;
    // Equality of whole lists, not membership: a row for pc100 and pc125 does not count towards
    // "pc125 only".
    for (const QelProductDelayIntegrationRow& r : def.delayIntegrationRows)
      n += r.presets == presets ? 1 : 0;
    QCOMPARE(n, rows);
  }

  void countsPerKindAndGroup_data()
  {
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QVector<int>>("perGroup");  // all three, pc63+pc125, pc125, pc100+pc125
    // Each column adds up to its group's count in countsPerGroup, for example 13 + 1 + 0 + 6 + 1 =
    // 21 for all three presets. A change to the table therefore has to be carried into both data
    // sets.
    QTest::newRow("immediate") << "immediate" << QVector<int>{13, 3, 10, 17};
    QTest::newRow("delay-offset advice") << "delayOffset" << QVector<int>{1, 0, 1, 1};
    QTest::newRow("high-pass advice") << "highPass" << QVector<int>{0, 0, 0, 1};
    QTest::newRow("advice only") << "adviceOnly" << QVector<int>{6, 0, 0, 0};
    QTest::newRow("filter preset") << "filterPreset" << QVector<int>{1, 0, 0, 8};
  }
  void countsPerKindAndGroup()
  {
    QFETCH(QString, ok);
    QFETCH(QVector<int>, perGroup);
    // The position in this list is the index into the counts, so the order must match that of the
    // perGroup column.
    const QVector<QStringList> groups = {ALL, PC63_PC125, PC125, PC100_PC125};
    QVector<int> counted(4, 0);
    for (const QelProductDelayIntegrationRow* r : RowsOfKind(ok))
      ++counted[groups.indexOf(r->presets)];
    QCOMPARE(counted, perGroup);
  }

  // The nine rows written "model(=other)" are the filter-preset rows, one per
  // preset; the other model is another low-frequency row of the table.
  void filterPresetRows()
  {
    // Collected in a pass of its own, because a row may name a model that comes later in the
    // table.
    QSet<QString> lowFrequencyModels;
    for (const QelProductDelayIntegrationRow& r : def.delayIntegrationRows)
      if (r.lowFrequency)
        lowFrequencyModels.insert(r.model);
    QMap<int, const QelProductDelayIntegrationRow*> byPreset;
    int written = 0;
    for (const QelProductDelayIntegrationRow& r : def.delayIntegrationRows) {
      const bool withOther = r.Text().contains("(=");
      written += withOther ? 1 : 0;
      QCOMPARE(withOther, r.ok == "filterPreset");
      if (!withOther) {
        QCOMPARE(r.Text(), r.model);
        continue;
      }
      QVERIFY(r.lowFrequency);
      QCOMPARE(r.Text(), r.model + "(=" + r.equals + ")");
      QVERIFY2(lowFrequencyModels.contains(r.equals) && r.equals != r.model, qPrintable(r.Text()));
      // Checked before the insert, since QMap would silently replace the earlier row of the same
      // preset.
      QVERIFY(!byPreset.contains(r.filterPreset));
      byPreset.insert(r.filterPreset, &r);
    }
    QCOMPARE(written, 9);
    // A QMap returns its keys in ascending order, so the table order of the nine rows does not
    // matter here.
    QCOMPARE(byPreset.keys(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Preset 8 is the single filter-preset row offered for all three presets; the other eight are
    // for pc100 and pc125, matching the {1, 0, 0, 8} of countsPerKindAndGroup.
    for (int p = 1; p <= 9; ++p)
      QCOMPARE(byPreset[p]->presets, p == 8 ? ALL : PC100_PC125);
  }

  // Delay-offset rows: one per group that has one, a full-range model with a
  // second full-range partner; the extra delay follows the group.
  void delayOffsetRows()
  {
    QSet<QString> fullRange;
    for (const QelProductDelayIntegrationRow& r : def.delayIntegrationRows)
      if (!r.lowFrequency)
        fullRange.insert(r.model);
    // The pc63 and pc125 group is absent because no delay-offset row has it.
    const QMap<QString, double> msByGroup = {
        {GroupName(PC100_PC125), 8.05}, {GroupName(ALL), 6.10}, {GroupName(PC125), 0.55}};
    QSet<QString> groupsSeen;
    for (const QelProductDelayIntegrationRow* r : RowsOfKind("delayOffset")) {
      QVERIFY(fullRange.contains(r->model));
      QVERIFY(fullRange.contains(r->partner) && r->partner != r->model);
      groupsSeen.insert(GroupName(r->presets));
      for (const QString& preset : r->presets) {
        // Asked once for each preset the row offers: the delay must be the same for all presets of
        // a group, so a row for pc100 and pc125 gives 8.05 ms with either.
        const QelDelayIntegrationChoice c = QelDelayIntegrationChoice::Of(*r, preset);
        QCOMPARE(c.action, QelDelayIntegrationChoice::Question);
        QCOMPARE(c.delayOffsetMs, msByGroup.value(GroupName(r->presets)));
        QVERIFY(!c.setsFilters);
      }
    }
    // With the three delay-offset rows counted in countsPerKindAndGroup, three different groups
    // mean exactly one row per group.
    QCOMPARE(groupsSeen.size(), 3);
  }

  void adviceRows()
  {
    const auto highPass = RowsOfKind("highPass");
    QCOMPARE(highPass.size(), 1);
    QCOMPARE(highPass[0]->presets, PC100_PC125);
    QMap<QString, int> advice;
    for (const QelProductDelayIntegrationRow* r : RowsOfKind("adviceOnly")) {
      ++advice[r->advice];
      QCOMPARE(r->presets, ALL);
      QVERIFY(!r->lowFrequency);
      // Here the partner must be the text of a row in the table, not merely a known model.
      if (r->advice == "matchedDelay")
        QVERIFY(def.DelayIntegrationRow(r->partner) != nullptr && r->partner != r->model);
    }
    // The counts add up to the six advice-only rows, so no other advice text can occur among them.
    QCOMPARE(advice, (QMap<QString, int>{{"crossover", 2}, {"matchedDelay", 2}, {"curve", 2}}));
    // Immediate rows apply at once whatever the preset, with no advice.
    for (const QelProductDelayIntegrationRow* r : RowsOfKind("immediate"))
      for (const QString& preset : ALL) {
        // The loop runs over all three presets rather than the row's own, so a row offered for
        // pc125 alone must still answer Apply when asked with pc63.
        const QelDelayIntegrationChoice c = QelDelayIntegrationChoice::Of(*r, preset);
        QCOMPARE(c.action, QelDelayIntegrationChoice::Apply);
        QVERIFY(c.advice.isEmpty());
        QCOMPARE(c.delayOffsetMs, 0.0);
      }
  }

  // The processors' preset codes: every type and preset the pop-up offers has
  // one, 66, 52 and 27 rows of the three presets take the codes 2 to 152 but
  // 114 to 119, each code once.
  void presetCodes()
  {
    const auto& codes = def.delayIntegrationCodes;
    // From 2 to 152 there are 151 numbers; without the six from 114 to 119, 145 remain. As the
    // codes are also distinct, each permitted number is in use.
    QCOMPARE(codes.size(), 145);
    QMap<QString, int> perPreset;
    QSet<int> seen;
    QSet<QString> names;
    for (const auto& row : codes) {
      QVERIFY(row.second >= 2 && row.second <= 152);
      QVERIFY2(row.second < 114 || row.second > 119, qPrintable(row.first));
      seen.insert(row.second);
      names.insert(row.first);
      // Takes the part after the last space, so a model name may itself contain spaces.
      ++perPreset[row.first.section(' ', -1)];
    }
    QCOMPARE(seen.size(), 145);
    QCOMPARE(names.size(), 145);
    QCOMPARE(perPreset, (QMap<QString, int>{{"pc63", 27}, {"pc100", 52}, {"pc125", 66}}));
    // Counts pairs of row and preset: 21 * 3 + 3 * 2 + 11 * 1 + 27 * 2 = 134, which leaves 11 of
    // the 145 names without a row that offers them.
    int offered = 0;
    for (const QelProductDelayIntegrationRow& r : def.delayIntegrationRows)
      for (const QString& preset : r.presets) {
        // The key is the row's text, a space and the preset, so a filter-preset row is looked up
        // with its "(=other)" part included.
        QVERIFY2(names.contains(r.Text() + ' ' + preset), qPrintable(r.Text() + ' ' + preset));
        ++offered;
      }
    // The rest are presets the pop-up no longer offers.
    QCOMPARE(offered, 134);
  }

  void brokenCodesAreRefused_data()
  {
    QTest::addColumn<QByteArray>("codes");
    QTest::addColumn<QString>("problem");
    // An empty problem means that the text must load. S is a known model without a row in the
    // table, which is allowed, and the two codes are the ends of the permitted range.
    QTest::newRow("well formed, with a model the pop-up lacks")
        << QByteArray(R"([["F pc63", 2], ["S pc125", 152]])") << QString();
    QTest::newRow("an offered preset without a code") << QByteArray(R"([["S pc125", 3]])") << "has no code";
    QTest::newRow("code 1") << QByteArray(R"([["F pc63", 1]])") << "a code from 2 to 152";
    QTest::newRow("code 153") << QByteArray(R"([["F pc63", 153]])") << "a code from 2 to 152";
    QTest::newRow("code as text") << QByteArray(R"([["F pc63", "2"]])") << "a code from 2 to 152";
    QTest::newRow("code twice") << QByteArray(R"([["F pc63", 2], ["S pc125", 2]])") << "is taken";
    // The codes differ, so only the repeated name can be the reason for the refusal.
    QTest::newRow("name twice") << QByteArray(R"([["F pc63", 2], ["F pc63", 3]])") << "is taken";
    // This and the next two cases keep a valid "F pc63" entry, so that a missing code for the
    // offered preset cannot be what gets them refused.
    QTest::newRow("unknown preset") << QByteArray(R"([["F pc63", 2], ["F pc80", 3]])") << "followed by a preset";
    QTest::newRow("unknown model") << QByteArray(R"([["F pc63", 2], ["X pc63", 3]])") << "followed by a preset";
    QTest::newRow("no preset") << QByteArray(R"([["F pc63", 2], ["F", 3]])") << "followed by a preset";
  }
  void brokenCodesAreRefused()
  {
    QFETCH(QByteArray, codes);
    QFETCH(QString, problem);
    QelProductDefinition d;
    QString error;
    const QByteArray json = R"({"models": [{"name": "F", "identifier": "F", "kind": "loudspeaker"},
                                           {"name": "S", "identifier": "S", "kind": "subwoofer"}],
              "delayIntegration": {"rows": [{"model": "F", "presets": ["pc63"], "ok": "immediate"}]},
              "delayIntegrationCodes": {"rows": )" + codes + "}}";
    // Load must succeed exactly when no problem is expected.
    QCOMPARE(LoadText(json, &d, &error), problem.isEmpty());
    if (problem.isEmpty()) {
      QCOMPARE(d.delayIntegrationCodes, (QVector<QPair<QString, int>>{{"F pc63", 2}, {"S pc125", 152}}));
    } else {
      QVERIFY2(error.contains(problem), qPrintable(error));
      // A refused definition must not count as loaded, even though other parts of the text were
      // well formed.
      QVERIFY(!d.IsLoaded());
    }
  }

  void brokenSectionsAreRefused_data()
  {
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QString>("problem");
    // T has no row of its own here, so the loader only asks that it be another suitable model.
    // That the other model is also in the table is a property of the built-in data, checked in
    // filterPresetRows.
    QTest::newRow("well formed") << QByteArray(R"([{"model": "F", "presets": ["pc63", "pc125"], "ok": "immediate"},
        {"model": "S", "presets": ["pc100", "pc125"], "ok": "filterPreset", "equals": "T", "filterPreset": 2}])")
                                 << QString();
    QTest::newRow("unknown model") << QByteArray(R"([{"model": "X", "presets": ["pc63"], "ok": "immediate"}])")
                                   << "not a loudspeaker";
    // M exists but is a microphone, and it gets the same message as a model that does not exist.
    QTest::newRow("not a loudspeaker") << QByteArray(R"([{"model": "M", "presets": ["pc63"], "ok": "immediate"}])")
                                       << "not a loudspeaker";
    QTest::newRow("full range after low frequency")
        << QByteArray(R"([{"model": "S", "presets": ["pc63"], "ok": "immediate"},
                          {"model": "F", "presets": ["pc63"], "ok": "immediate"}])")
        << "come before";
    // The presets differ, yet the rows clash: a row is identified by its text, which leaves the
    // presets out.
    QTest::newRow("twice") << QByteArray(R"([{"model": "F", "presets": ["pc63"], "ok": "immediate"},
                                             {"model": "F", "presets": ["pc125"], "ok": "immediate"}])")
                           << "taken";
    QTest::newRow("presets out of order")
        << QByteArray(R"([{"model": "F", "presets": ["pc125", "pc63"], "ok": "immediate"}])") << "presets";
    QTest::newRow("no presets") << QByteArray(R"([{"model": "F", "presets": [], "ok": "immediate"}])") << "presets";
    QTest::newRow("unknown preset") << QByteArray(R"([{"model": "F", "presets": ["pc80"], "ok": "immediate"}])")
                                    << "presets";
    QTest::newRow("unknown OK kind") << QByteArray(R"([{"model": "F", "presets": ["pc63"], "ok": "later"}])")
                                     << "unknown OK kind";
    QTest::newRow("delay offset without partner")
        << QByteArray(R"([{"model": "F", "presets": ["pc125"], "ok": "delayOffset"}])") << "second model";
    QTest::newRow("matched delay with itself")
        << QByteArray(R"([{"model": "F", "presets": ["pc63"], "ok": "adviceOnly", "advice": "matchedDelay",
                           "partner": "F"}])")
        << "second model";
    QTest::newRow("advice only without advice")
        << QByteArray(R"([{"model": "F", "presets": ["pc63"], "ok": "adviceOnly"}])") << "does not fit";
    // One above the highest of the nine presets; everything else in the row is valid.
    QTest::newRow("filter preset out of range")
        << QByteArray(R"([{"model": "S", "presets": ["pc100"], "ok": "filterPreset", "equals": "T",
                           "filterPreset": 10}])")
        << "filter-preset row";
    // The reverse case: a filter preset is refused on a row of another kind, not ignored.
    QTest::newRow("filter preset on an immediate row")
        << QByteArray(R"([{"model": "F", "presets": ["pc63"], "ok": "immediate", "filterPreset": 3}])")
        << "filter-preset row";
    QTest::newRow("equals an unknown model")
        << QByteArray(R"([{"model": "S", "presets": ["pc100"], "ok": "filterPreset", "equals": "Q",
                           "filterPreset": 1}])")
        << "not another model";
  }
  void brokenSectionsAreRefused()
  {
    QFETCH(QByteArray, rows);
    QFETCH(QString, problem);
    // The codes cover just the four names that the well-formed case offers. Some broken cases
    // offer names without a code, such as "S pc63", and must still be refused with the message
    // about the row itself.
    const QByteArray json = R"({"models": [{"name": "F", "identifier": "F", "kind": "loudspeaker"},
                           {"name": "S", "identifier": "S", "kind": "subwoofer"},
                           {"name": "T", "identifier": "T", "kind": "subwoofer"},
                           {"name": "M", "identifier": "M", "kind": "microphone"}],
              "delayIntegrationCodes": {"rows": [["F pc63", 2], ["F pc125", 3], ["S(=T) pc100", 4],
                                                 ["S(=T) pc125", 152]]},
              "delayIntegration": {"rows": )" + rows + "}}";
    QelProductDefinition d;
    QString error;
    QCOMPARE(LoadText(json, &d, &error), problem.isEmpty());
    if (problem.isEmpty()) {
      QCOMPARE(d.delayIntegrationRows.size(), 2);
      QCOMPARE(d.delayIntegrationRows[1].Text(), QString("S(=T)"));
      // The JSON row says nothing about low frequency; the flag has to follow from the model's
      // kind, subwoofer.
      QVERIFY(d.delayIntegrationRows[1].lowFrequency);
    } else {
      QVERIFY2(error.contains(problem), qPrintable(error));
      QVERIFY(!d.IsLoaded());
    }
  }
};

// Runs under QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestProductDelayIntegration)
#include "tst_product_delay_integration.moc"
