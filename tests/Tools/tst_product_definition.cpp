// The product-data definition against the counts and table shapes that the
// product-name register and the model lists rely on. Names come from the
// definition's roles and tables; only the names fixed elsewhere in the program
// (column arrays, microphone) are taken from there.
#include "Application/QelConstants.h"
#include "SpeakerData/QelProductDefinition.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>

// Holds the built-in product definition to fixed counts, name patterns and cross-references
// between its tables, so that an edit to the data which drops, duplicates or misfiles a model
// fails a slot. Qt Test runs each private slot as a test, and a slot ending in _data supplies the
// rows for the slot of the same name without the suffix. The slots share one constant reference to
// the definition and only read it, so none depends on another having run. Tests of loading and
// refusal fill their own local definition instead, mostly from a small JSON file in a temporary
// directory. Several totals are tied together across slots, so a change in the data can require
// new numbers in more than one place.
class TestProductDefinition : public QObject {
  Q_OBJECT

private:
  // Bound as a const reference, so no slot can alter the definition another slot reads. Slots that
  // need to call Load create their own object.
  const QelProductDefinition& def = QelProductDefinition::BuiltIn();

  // Built-in file-prefix map: prefix to display name, ascending.
  QMap<QString, QString> PrefixMap() const
  {
    // Models without a prefix are left out. Two models sharing a prefix would collapse into one
    // entry, which shows up as a map smaller than the 60 expected in filePrefixMap.
    QMap<QString, QString> map;
    for (const QelProductModel& m : def.models)
      if (!m.prefix.isEmpty())
        map.insert(m.prefix, m.name);
    return map;
  }
  // Returns the first group listing the name, or null when no group does; callers use the null as
  // the answer "not a grid configuration".
  const QelProductGridGroup* GroupOf(const QString& name) const
  {
    // Iterating by reference matters here: the returned address is that of the element inside the
    // definition, so it stays usable after the loop.
    for (const auto& g : def.gridGroups)
      if (g.members.contains(name))
        return &g;
    return nullptr;
  }
  // An unknown or misspelt kind is no error and counts as 0, so it surfaces as a wrong count in
  // the calling test.
  int CountKind(const QString& kind) const
  {
    int n = 0;
    for (const QelProductModel& m : def.models)
      n += m.kind == kind ? 1 : 0;
    return n;
  }

private slots:
  void loadsFromResources()
  {
    QVERIFY(def.IsLoaded());
    // A second object loaded from the default path must give as many models as the shared one; the
    // comparison covers the number of models, not their contents.
    QelProductDefinition again;
    QString error;
    QVERIFY2(again.Load(QelProductDefinition::DefaultPath(), &error), qPrintable(error));
    QCOMPARE(again.models.size(), def.models.size());
  }

  // Each row is one kind and its expected number of models. The eight counts add up to 154;
  // together with the 97 loudspeakers and subwoofers checked in constantsAreDistinctAndWellFormed
  // they make the full 251, so a model of a new kind would break the total.
  void displayNameConstantsByKind_data()
  {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("count");
    QTest::newRow("microphone") << "microphone" << 1;
    QTest::newRow("omnidirectional source") << "omni" << 1;
    QTest::newRow("column arrays") << "column" << 3;
    QTest::newRow("Array EQ variants") << "arrayEq" << 5;
    QTest::newRow("qualified variants") << "qualified" << 28;
    QTest::newRow("facing and slot variants") << "facing" << 19;
    QTest::newRow("ground-stack configurations") << "groundStack" << 18;
    QTest::newRow("rigging") << "rigging" << 79;
  }
  void displayNameConstantsByKind()
  {
    QFETCH(QString, kind);
    QFETCH(int, count);
    QCOMPARE(CountKind(kind), count);
  }

  void constantsAreDistinctAndWellFormed()
  {
    QCOMPARE(def.models.size(), 251);
    QCOMPARE(CountKind("loudspeaker") + CountKind("subwoofer"), 97);
    // Identifiers start with a capital letter and continue with capitals, digits or underscores;
    // the anchors make the whole string count, so a blank or a hyphen anywhere fails.
    const QRegularExpression identifier("^[A-Z][A-Z0-9_]*$");
    // Sets drop repeats, so reaching 251 entries in each proves that no two models share a name
    // and no two share an identifier.
    QSet<QString> names, ids;
    for (const QelProductModel& m : def.models) {
      QVERIFY2(identifier.match(m.identifier).hasMatch(), qPrintable(m.identifier));
      names.insert(m.name);
      ids.insert(m.identifier);
      // The name of an Array EQ variant is derived, not free: a base "X" requires exactly "X Array
      // EQ".
      if (m.kind == "arrayEq")
        QCOMPARE(m.name, m.base + " Array EQ");
      if (m.kind == "groundStack")
        QVERIFY2(m.name.contains("(Ground Stack"), qPrintable(m.name));
    }
    QCOMPARE(names.size(), 251);
    QCOMPARE(ids.size(), 251);
    // Qualified variants belong to three base models.
    QSet<QString> qualifiedBases;
    // Gathers the base names in a set, so the 28 qualified variants reduce to the distinct models
    // they derive from.
    for (const QelProductModel& m : def.models)
      if (m.kind == "qualified")
        qualifiedBases.insert(m.base);
    QCOMPARE(qualifiedBases.size(), 3);
  }

  void fixedNamesOfTheProgram()
  {
    QCOMPARE(def.Model(QelConst::NAME_MICROPHONE)->kind, QString("microphone"));
    for (const QString& kol : {QelConst::PROCESSOR_KOL_32, QelConst::PROCESSOR_KOL_64, QelConst::PROCESSOR_KOL_96})
      QCOMPARE(def.Model(kol)->kind, QString("column"));
    QCOMPARE(def.Model(QelConst::PROCESSOR_KOL_32)->prefix, QString("kol-32"));
    QCOMPARE(def.Model(QelConst::PROCESSOR_KOL_64)->prefix, QString("kol-64"));
    QCOMPARE(def.Model(QelConst::PROCESSOR_KOL_96)->prefix, QString("kol-96"));
    // List comparison includes the order, so the column list has to run 32, 64, 96 and hold
    // nothing else.
    QCOMPARE(def.List("column"), QStringList({QelConst::PROCESSOR_KOL_32, QelConst::PROCESSOR_KOL_64,
                                               QelConst::PROCESSOR_KOL_96}));
    for (const QString& kol : {QelConst::PROCESSOR_KOL_32, QelConst::PROCESSOR_KOL_64, QelConst::PROCESSOR_KOL_96})
      QVERIFY(def.IsColumnArrayModel(kol));
    // Column lookup must refuse both a near miss in spelling and an ordinary model. value(0) gives
    // an empty string on an empty list instead of failing an index check.
    QVERIFY(!def.IsColumnArrayModel(QStringLiteral("KOL32")));
    QVERIFY(!def.IsColumnArrayModel(def.List("individual").value(0)));
  }

  // The development-only rows: the subwoofer that leads the development
  // gradient and ground-stack lists, the other development ground-stack and
  // flown entries and the column models, each once, ten in all.
  void developmentOnlyModels()
  {
    const QStringList gradient = def.List("gradientDevelopment"), ground = def.List("groundStackDevelopmentOnly"),
                      flown = def.List("flownDevelopment"), column = def.List("column");
    QCOMPARE(gradient.size(), 1);
    QCOMPARE(ground.size(), 3);
    // The single gradient entry is also one of the three ground-stack entries; this overlap is
    // what the duplicate removal below accounts for.
    QVERIFY(ground.contains(gradient.first()));
    QCOMPARE(flown.size(), 4);
    // The four lists hold 1 + 3 + 4 + 3 = 11 entries. The shared subwoofer appears twice, so
    // removing duplicates leaves the ten that the role must name.
    QStringList expected = gradient + ground + flown + column;
    expected.removeDuplicates();
    QStringList rows = def.ModelsWithRole("developmentOnly");
    QCOMPARE(rows.size(), 10);
    // The role's rows and the joined lists need not be in the same order, so both are sorted and
    // compared by content.
    std::sort(expected.begin(), expected.end());
    std::sort(rows.begin(), rows.end());
    QCOMPARE(rows, expected);
    for (const QString& model : rows)
      QVERIFY(def.IsDevelopmentOnly(model));
    // Exact names only; models of the public lists are no rows.
    QVERIFY(!def.IsDevelopmentOnly(column.first().toLower()));
    // Checks the opposite direction: a model offered in one of these public lists must not carry
    // the development-only mark, or it would be in two contradictory tables.
    for (const QString& key : QStringList{"pointSource", "nPointSource", "gradient", "flown"})
      for (const QString& model : def.List(key))
        QVERIFY2(!def.IsDevelopmentOnly(model), qPrintable(model));
  }

  void knownModelList()
  {
    const QStringList& known = def.knownModels;
    // A failed comparison leaves the slot at once, so checking the size first also protects the
    // indexed reads of the first two entries below.
    QCOMPARE(known.size(), 115);
    QCOMPARE(QSet<QString>(known.begin(), known.end()).size(), 115);
    // The first two positions are fixed: microphone, then omnidirectional source. Inserting a
    // model ahead of them breaks the list even if the total is kept.
    QCOMPARE(def.Model(known[0])->kind, QString("microphone"));
    QCOMPARE(def.Model(known[1])->kind, QString("omni"));
    // All grid configurations and facing variants must be known names. modelPathPartition walks
    // only the known list, so its 29 grouped names and its redirected variants depend on this.
    for (const auto& g : def.gridGroups)
      for (const QString& n : g.members)
        QVERIFY2(known.contains(n), qPrintable(n));
    for (const auto& f : def.facingVariants)
      for (const QString& n : f.variants)
        QVERIFY2(known.contains(n), qPrintable(n));
  }

  void filePrefixMap()
  {
    const QMap<QString, QString> map = PrefixMap();
    QCOMPARE(map.size(), 60);
    // An underscore is allowed in a prefix only in the oriented form, as the separator before the
    // two angles; the plain form takes lower-case letters, digits and hyphens.
    const QRegularExpression plain("^[a-z0-9-]+$");
    const QRegularExpression oriented("^[a-z0-9-]+_([0-9]+)x([0-9]+)$");
    int known = 0;
    QStringList others;
    for (auto it = map.begin(); it != map.end(); ++it) {
      const QelProductModel* m = def.Model(it.value());
      const auto o = oriented.match(it.key());
      // For an oriented prefix the angles must come back in the display name in the same order: a
      // key ending in "_60x90" needs a name ending in "(60x90)", and "(90x60)" would fail.
      if (o.hasMatch()) {
        // Two coverage orientations: the angles of the name, horizontal first.
        QVERIFY2(it.value().endsWith(QString("(%1x%2)").arg(o.captured(1), o.captured(2))), qPrintable(it.key()));
      } else {
        QVERIFY2(plain.match(it.key()).hasMatch(), qPrintable(it.key()));
      }
      if (def.knownModels.contains(it.value()))
        ++known;
      else
        others.append(it.value());
      // A prefix is what data files are named by, so a model that has one must also report having
      // data files.
      QVERIFY(m->HasDataFiles());
    }
    // 52 known names and 8 others account for all 60 entries of the map.
    QCOMPARE(known, 52);
    QCOMPARE(others.size(), 8);
    // The eight others are grids whose configurations are the known names.
    for (const QString& grid : others) {
      // A grid outside the known list is reached through its configurations, which use the group's
      // prefix. The grid's own prefix must therefore be the prefix of some group.
      const QString prefix = def.Model(grid)->prefix;
      bool isGroupPrefix = false;
      for (const auto& g : def.gridGroups)
        isGroupPrefix = isGroupPrefix || g.prefix == prefix;
      QVERIFY2(isGroupPrefix, qPrintable(grid));
    }
  }

  void gridGroupsAndFacingVariants()
  {
    QVector<int> sizes;
    QSet<QString> members;
    for (const auto& g : def.gridGroups) {
      sizes.append(g.members.size());
      for (const QString& n : g.members) {
        members.insert(n);
        // A configuration must not have a prefix of its own, since its path comes from the group.
        // This keeps the group and prefix counts in modelPathPartition from overlapping.
        QVERIFY2(def.Model(n)->prefix.isEmpty(), qPrintable(n));
      }
    }
    // Sizes are compared in table order. They add up to 5 + 4 + 3 + 7 + 5 x 2 = 29, so the 29
    // distinct members below also prove that no configuration belongs to two groups.
    QCOMPARE(sizes, QVector<int>({5, 4, 3, 7, 2, 2, 2, 2, 2}));
    QCOMPARE(members.size(), 29);

    QVector<int> variantSizes;
    QSet<QString> variants;
    for (const auto& f : def.facingVariants) {
      variantSizes.append(f.variants.size());
      for (const QString& v : f.variants) {
        variants.insert(v);
        QCOMPARE(def.Model(v)->kind, QString("facing"));
      }
      QCOMPARE(def.Model(f.base)->kind, QString("subwoofer"));
    }
    // 2 + 2 + 6 + 3 + 4 = 17, equal to the number of distinct variants, so no variant hangs under
    // two bases. The kind "facing" has 19 models in all, which leaves two outside this table.
    QCOMPARE(variantSizes, QVector<int>({2, 2, 6, 3, 4}));
    QCOMPARE(variants.size(), 17);
    // The second row's base is deliberately absent from the known names. Its two variants
    // therefore find no base path in modelPathPartition, where 17 - 2 = 15 variants are
    // redirected.
    QVERIFY(!def.knownModels.contains(def.facingVariants[1].base));
    // The catalogue supplies the second row's base model.
    QVERIFY(!def.Model(def.facingVariants[1].base)->catalogPrefix.isEmpty());
    for (int row : {0, 2, 3, 4})
      QVERIFY(def.knownModels.contains(def.facingVariants[row].base));
  }

  // The model-path partition of the built-in tables (no catalogue, no files named
  // after display names): prefix, grid group, fallback, and facing variants that
  // take their base model's path.
  void modelPathPartition()
  {
    const QMap<QString, QString> map = PrefixMap();
    int byPrefix = 0, byGroup = 0, fallback = 0, facingResolved = 0;
    QHash<QString, QString> table;
    for (const QString& name : def.knownModels) {
      QString value;
      // Searches the map backwards, from display name to prefix, and stops at the first match in
      // ascending prefix order. The value stays empty when the model has no prefix.
      for (auto it = map.begin(); it != map.end(); ++it)
        if (it.value() == name) {
          value = it.key();
          break;
        }
      const QelProductGridGroup* group = GroupOf(name);
      // The group is asked first and wins over a prefix; only a name with neither gets the
      // microphone's file name as fallback. One branch runs per name, so the three counters must
      // add up to the known list: 52 + 29 + 34 = 115.
      if (group) {
        ++byGroup;
        value = group->prefix;
      } else if (!value.isEmpty()) {
        ++byPrefix;
      } else {
        ++fallback;
        value = "Mic_Object";
      }
      table.insert(name, value);
    }
    // A second pass is needed because a variant copies its base's path, which may come later in
    // the known list than the variant. Bases are subwoofers and variants are of kind "facing", so
    // no copy depends on another and the row order does not matter.
    for (const auto& f : def.facingVariants)
      if (table.contains(f.base))
        for (const QString& v : f.variants)
          if (table.contains(v)) {
            // Both names were confirmed with contains() beforehand; operator[] on an absent key
            // would insert an empty entry. The redirected variant keeps its place in the first
            // three counters, so their sum is unaffected.
            table[v] = table[f.base];
            ++facingResolved;
          }
    QCOMPARE(byPrefix, 52);
    QCOMPARE(byGroup, 29);
    QCOMPARE(fallback, 34);
    QCOMPARE(facingResolved, 15);
  }

  void arrayKindLists()
  {
    const QStringList flown = def.List("flown");
    QCOMPARE(flown.size(), 21);
    int forward = 0, rearward = 0, grids = 0;
    for (const QString& n : flown) {
      forward += n.endsWith("Forward)") ? 1 : 0;
      rearward += n.endsWith("Rearward)") ? 1 : 0;
      // Counts a name as a grid only if the model has a prefix and the name has no bracket. The
      // three counters then cover the list: 10 forward + 10 rearward + 1 grid = 21.
      grids += def.Model(n)->prefix.isEmpty() ? 0 : (n.contains('(') ? 0 : 1);
    }
    QCOMPARE(forward, 10);
    QCOMPARE(rearward, 10);
    QCOMPARE(grids, 1);
    QCOMPARE(def.List("flownDevelopment").size(), 4);

    // Three public models and one development model make the four; the single one is checked in
    // developmentOnlyModels.
    const QStringList gradient = def.List("gradient") + def.List("gradientDevelopment");
    QCOMPARE(gradient.size(), 4);
    for (const QString& n : gradient)
      QCOMPARE(def.Model(n)->kind, QString("subwoofer"));

    // Counts cabinets, not entries: only names ending in an angle pair are taken, and the set
    // keeps their first word. "X (60x90)" and "X (90x60)" therefore count as one.
    auto orientedModels = [](const QStringList& list) {
      QSet<QString> bases;
      for (const QString& n : list)
        if (n.contains(QRegularExpression("\\(\\d+x\\d+\\)$")))
          bases.insert(n.section(' ', 0, 0));
      return bases.size();
    };
    QCOMPARE(def.List("pointSource").size(), 12);
    QCOMPARE(orientedModels(def.List("pointSource")), 2);
    QCOMPARE(def.List("nPointSource").size(), 4);
    QCOMPARE(orientedModels(def.List("nPointSource")), 2);

    // Ten stored: four grid configurations, five subwoofers and the
    // ground-stack grid; one of the grid configurations is never offered.
    const QStringList ground = def.List("groundStack");
    QCOMPARE(ground.size(), 10);
    int subwoofers = 0, groundConfigs = 0, groundGrids = 0;
    for (const QString& n : ground) {
      subwoofers += def.Model(n)->kind == "subwoofer" ? 1 : 0;
      groundConfigs += n.contains("(Ground Stack") ? 1 : 0;
      // The grid mark is read from the model's rigging values, and a missing mark reads as false.
      // The five marked names and the five subwoofers make up the ten entries.
      groundGrids += def.Model(n)->rigging.value("grid").toBool() ? 1 : 0;
    }
    QCOMPARE(subwoofers, 5);
    QCOMPARE(groundConfigs, 4);
    QCOMPARE(groundGrids, 5);
    for (const QString& n : def.List("groundStackDevelopmentOnly"))
      QVERIFY(ground.contains(n));
    const QStringList neverOffered = def.List("groundStackNeverOffered");
    QCOMPARE(neverOffered.size(), 1);
    // The entry stays in the stored list although it is not offered, and it must not be in the
    // development-only list either: the two reasons for withholding a model are kept apart.
    QVERIFY(neverOffered.first().contains("(Ground Stack") && ground.contains(neverOffered.first()));
    QVERIFY(!def.List("groundStackDevelopmentOnly").contains(neverOffered.first()));

    const QStringList individual = def.List("individual");
    QCOMPARE(individual.size(), 124);
    QCOMPARE(QSet<QString>(individual.begin(), individual.end()).size(), 124);
  }

  void individualExclusions()
  {
    const QStringList names = def.individualExclusionNames;
    QCOMPARE(names.size(), 26);
    int members = 0;
    QStringList ownPrefix;
    // Each excluded name should either belong to a grid group or have its own prefix. A name with
    // neither is counted nowhere, and 25 + 1 would no longer reach 26.
    for (const QString& n : names) {
      if (GroupOf(n))
        ++members;
      else if (!def.Model(n)->prefix.isEmpty())
        ownPrefix.append(n);
    }
    QCOMPARE(members, 25);
    QCOMPARE(ownPrefix.size(), 1);
    const QStringList files = def.individualExclusionFileNames;
    QCOMPARE(files.size(), 22);
    for (const QString& f : {QString("Mic_Object"), QString("kol-32"), QString("kol-64"), QString("kol-96")})
      QVERIFY(files.contains(f));
    int rigging = 0;
    for (const QString& f : files) {
      // The lookup may find no model for an entry, hence the null check before the kind is read.
      // The 18 counted here and the four names required above add up to the 22 file names.
      const QelProductModel* m = def.ModelByFilePrefix(f);
      if (m && (m->kind == "rigging" || m->kind == "groundStack"))
        ++rigging;
    }
    QCOMPARE(rigging, 18);
  }

  void rearwardMirrorTable()
  {
    // The table's group sizes are compared in order, while each name must be both a grid
    // configuration and a rearward one. A facing variant placed here by mistake fails the group
    // lookup.
    QVector<int> sizes;
    for (const QStringList& group : def.rearwardMirror) {
      sizes.append(group.size());
      for (const QString& n : group) {
        QVERIFY2(GroupOf(n) != nullptr, qPrintable(n));
        QVERIFY2(n.contains("Rearward"), qPrintable(n));
      }
    }
    QCOMPARE(sizes, QVector<int>({1, 1, 2, 2}));
  }

  // Roles of the cabinet geometry: how many models each names, and the shapes
  // the geometry relies on.
  void geometryRoleCounts_data()
  {
    // One row per role with the number of models carrying it. A role added to the definition for
    // the geometry needs its own row here to be counted.
    QTest::addColumn<QString>("role");
    QTest::addColumn<int>("rows");
    QTest::newRow("transition frames") << "transitionFrame" << 3;
    QTest::newRow("data-jointed model") << "dataJointedModel" << 1;
    QTest::newRow("half-splay plates") << "halfSplayPlate" << 2;
    QTest::newRow("base grid") << "stackBaseGrid" << 1;
    QTest::newRow("base pair") << "stackBasePair" << 1;
    QTest::newRow("turn rows") << "gradientTurnRow" << 4;
    QTest::newRow("rear-facing variants") << "rearFacingVariant" << 7;
  }
  void geometryRoleCounts()
  {
    QFETCH(QString, role);
    QFETCH(int, rows);
    const QStringList models = def.ModelsWithRole(role);
    QCOMPARE(models.size(), rows);
    // Equal sizes of list and set mean that no model is named twice under one role.
    QCOMPARE(QSet<QString>(models.begin(), models.end()).size(), rows);
    for (const QString& m : models) {
      QVERIFY2(def.Model(m) != nullptr, qPrintable(m));
      // The list of a role and the single-model query must agree, and an empty name must not be
      // taken for a holder of the role.
      QVERIFY(def.HasRole(m, role));
    }
    QVERIFY(!def.HasRole(QString(), role));
  }

  void geometryRoleShapes()
  {
    for (const QString& frame : def.ModelsWithRole("transitionFrame"))
      QCOMPARE(def.Model(frame)->kind, QString("rigging"));
    // The data-jointed model's joint comes from its physical data.
    const QelProductModel* jointed = def.Model(def.ModelsWithRole("dataJointedModel").value(0));
    // Verified before use because the role lookup yields an empty name if no model holds the role.
    QVERIFY(jointed != nullptr);
    QStringList phyKeys;
    // Physical data is a sequence of key and value pairs, so the keys are collected first; both
    // joint points have to be present for the joint to be defined.
    for (const auto& row : jointed->phy)
      phyKeys.append(row.first);
    QVERIFY(phyKeys.contains("LRP-DDF-RP1"));
    QVERIFY(phyKeys.contains("LRP-DDF-RP2"));
    for (const QString& plate : def.ModelsWithRole("halfSplayPlate"))
      QCOMPARE(def.Model(plate)->kind, QString("rigging"));
    const QString baseGrid = def.ModelsWithRole("stackBaseGrid").value(0);
    QVERIFY2(def.Model(baseGrid)->kind == "groundStack" && baseGrid.contains("Grid"), qPrintable(baseGrid));
  }

  // 19 stack pairs over 8 models: 13 listed and a group of 6, any of three
  // variants of one subwoofer family below any of two line-array models; the
  // base pair is one of the listed pairs.
  void stackPairs()
  {
    const auto listed = def.RolePairs("stackPair");
    const auto group = def.RolePairs("stackPairGroup");
    QCOMPARE(listed.size(), 13);
    // Six is the full combination of 3 lower variants with 2 upper models, as the set sizes
    // further down confirm: a missing combination would lower this number.
    QCOMPARE(group.size(), 6);
    QSet<QString> models, pairs;
    for (const auto& p : listed + group) {
      models << p.first << p.second;
      // The line break keeps the two names apart in the joined key; without it "A" + "BC" and "AB"
      // + "C" would look the same.
      pairs << p.first + '\n' + p.second;
      // The role to ask for is chosen by membership in the group. This is unambiguous because the
      // 19 distinct keys below rule out a pair that is both listed and grouped.
      QVERIFY(def.HasRolePair(group.contains(p) ? "stackPairGroup" : "stackPair", p.first, p.second));
    }
    QCOMPARE(pairs.size(), 19);
    QCOMPARE(models.size(), 8);
    QSet<QString> lower, upper, lowerBases;
    for (const auto& p : group) {
      lower << p.first;
      upper << p.second;
      lowerBases << def.Model(p.first)->base;
      QCOMPARE(def.Model(p.first)->kind, QString("facing"));
      QCOMPARE(def.Model(p.second)->kind, QString("groundStack"));
    }
    QCOMPARE(lower.size(), 3);
    QCOMPARE(upper.size(), 2);
    QCOMPARE(lowerBases.size(), 1);
    QCOMPARE(def.Model(*lowerBases.begin())->kind, QString("subwoofer"));
    const auto base = def.RolePairs("stackBasePair");
    QCOMPARE(base.size(), 1);
    // The base pair is an extra mark on a pair that is already listed, so it adds nothing to the
    // 19.
    QVERIFY(listed.contains(base[0]));
  }

  // Turn rows in the order they are tested: width offset, angle and shift.
  void gradientTurnRows()
  {
    const QStringList models = def.ModelsWithRole("gradientTurnRow");
    QCOMPARE(models.size(), 4);
    // Rows stand in the same order as the role's models, since index i is used for both. Swapping
    // two rows in the definition fails even with unchanged values.
    const double expected[4][3] = {{-465.0, 180.0, 65.0}, {-445.0, -180.0, 65.0}, {-310.0, -180.0, 0.0},
                                   {-430.0, -180.0, 0.0}};
    for (int i = 0; i < 4; ++i) {
      const QelProductRoleRow* row = def.RoleRow("gradientTurnRow", models[i]);
      QVERIFY(row != nullptr);
      QCOMPARE(row->values.value("widthOffsetMm").toDouble(), expected[i][0]);
      QCOMPARE(row->values.value("turnDeg").toDouble(), expected[i][1]);
      QCOMPARE(row->values.value("shiftMm").toDouble(), expected[i][2]);
      QCOMPARE(def.Model(models[i])->kind, QString("subwoofer"));
      // Hung by its rear hinge, a turned box turns about its own centre and
      // keeps the column's footprint: offset and shift make minus half its depth.
      QCOMPARE(expected[i][0] + expected[i][2], -0.5 * def.Model(models[i])->depth);
    }
  }

  // Seven rear-facing variants in four groups of two, one, two and two; a
  // table apart from the rearward grid configurations.
  void rearFacingVariants()
  {
    QMap<int, QStringList> groups;
    for (const QString& m : def.ModelsWithRole("rearFacingVariant")) {
      // operator[] creates the list on a group's first variant. A variant without a group number
      // would read as group 0 and add a fifth key to the comparison below.
      groups[def.RoleValue("rearFacingVariant", m, "group").toInt()].append(m);
      QCOMPARE(def.Model(m)->kind, QString("facing"));
      for (const QStringList& mirror : def.rearwardMirror)
        QVERIFY(!mirror.contains(m));
    }
    // QMap returns its keys in ascending order, so the comparison does not depend on the order in
    // which the role lists its variants.
    QCOMPARE(groups.keys(), QList<int>({1, 2, 3, 4}));
    QCOMPARE(groups[1].size(), 2);
    QCOMPARE(groups[2].size(), 1);
    QCOMPARE(groups[3].size(), 2);
    QCOMPARE(groups[4].size(), 2);
  }

  void defaultModelsAndCatalogue()
  {
    QCOMPARE(def.defaultModels.size(), 4);
    QStringList kinds;
    for (const QString& prefix : def.defaultModels) {
      const QelProductModel* m = def.ModelByFilePrefix(prefix);
      QVERIFY2(m && m->HasDirectivity() && !m->prefix.isEmpty(), qPrintable(prefix));
      // Joins kind and radiator so that one string search checks both. With three exact entries
      // and one subwoofer of any radiator, the four default models are fully accounted for.
      kinds.append(m->kind + "/" + m->acoustic.radiator);
    }
    // A line-array cabinet, a subwoofer, a point source and a column array.
    QVERIFY(kinds.contains("loudspeaker/line"));
    QVERIFY(kinds.contains("loudspeaker/piston"));
    QVERIFY(kinds.contains("column/line"));
    QVERIFY(kinds.filter("subwoofer/").size() == 1);
    // Every model with data files is in the catalogue exactly once.
    QStringList listed = def.catalogRiggingParts;
    for (const auto& f : def.catalogFamilies)
      listed += f.models;
    int withFiles = 0;
    for (const QelProductModel& m : def.models)
      if (m.HasDataFiles()) {
        ++withFiles;
        QCOMPARE(listed.count(m.name), 1);
      }
    // Each model with files was found once, so equal sizes leave no room for a catalogue entry
    // that has no data files or names no model.
    QCOMPARE(listed.size(), withFiles);
    for (const QString& part : def.catalogRiggingParts)
      QVERIFY(!def.Model(part)->HasDirectivity());
  }

  // "Name (AxB)" and "Name (BxA)" are one cabinet with its horn turned: the
  // outline transposed, the same depth, weight and currents, and one series
  // of the catalogue for both.
  void hornOrientationPairsAreOneCabinet()
  {
    const QRegularExpression named(QStringLiteral("^(.+) \\((\\d+)x(\\d+)\\)$"));
    // Returns all series containing the name instead of the first, so a model in an additional
    // series differs from its counterpart.
    auto series = [this](const QString& name) {
      QStringList in;
      for (const auto& f : def.catalogFamilies)
        if (f.models.contains(name))
          in.append(f.name);
      return in;
    };
    // Looks the key up in the model itself, then in its base and so on, so a variant may inherit
    // values it does not state. The walk ends at a model without a base; an empty vector means
    // that the key was found nowhere.
    auto phy = [this](const QelProductModel* m, const QString& key) {
      for (; m; m = m->base.isEmpty() ? nullptr : def.Model(m->base))
        for (const auto& entry : m->phy)
          if (entry.first == key)
            return entry.second;
      return QVector<double>();
    };
    int pairs = 0;
    for (const QelProductModel& m : def.models) {
      const QRegularExpressionMatch match = named.match(m.name);
      // Equal angles such as "(90x90)" have no turned counterpart; the swapped name would be the
      // model itself.
      if (!match.hasMatch() || match.captured(2) == match.captured(3))
        continue;
      // Builds the counterpart by swapping the angles: "X (60x90)" looks for "X (90x60)". A
      // cabinet offered in one orientation only is skipped.
      const QelProductModel* other =
          def.Model(QStringLiteral("%1 (%2x%3)").arg(match.captured(1), match.captured(3), match.captured(2)));
      if (!other)
        continue;
      // The loop reaches each cabinet from both of its names, so one pair counts twice. The
      // minimum of 2 at the end therefore means at least one real pair was compared.
      ++pairs;
      const QByteArray what = m.name.toUtf8();
      // Turning exchanges width and height, at the front and at the rear: a 300 x 500 outline has
      // to become 500 x 300. The values are compared exactly, without a tolerance.
      QVERIFY2(m.frontWidth == other->frontHeight && m.frontHeight == other->frontWidth, what.constData());
      QVERIFY2(m.rearWidth == other->rearHeight && m.rearHeight == other->rearWidth, what.constData());
      QVERIFY2(m.depth == other->depth, what.constData());
      for (const char* key : {"Weight", "EC-MC100", "EC-MC115", "EC-MC230"})
        QVERIFY2(phy(&m, key) == phy(other, key), (what + " " + key).constData());
      QVERIFY2(series(m.name) == series(other->name), what.constData());
    }
    QVERIFY(pairs >= 2);
  }

  void brokenDefinitionsAreRefused_data()
  {
    // Apart from the first row, which is not JSON at all, each text is well formed and wrong in
    // one respect, so the refusal must come from checking the contents. The duplicate row uses two
    // different identifiers to show that a repeated name alone is enough.
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("not json") << QByteArray("{ models: ");
    QTest::newRow("unknown name in a list")
        << QByteArray(R"({"models": [{"name": "A", "identifier": "A"}], "knownModels": ["B"]})");
    QTest::newRow("duplicate model")
        << QByteArray(R"({"models": [{"name": "A", "identifier": "A"}, {"name": "A", "identifier": "B"}]})");
    QTest::newRow("prefix with a path")
        << QByteArray(R"({"models": [{"name": "A", "identifier": "A", "prefix": "../a"}]})");
  }
  void brokenDefinitionsAreRefused()
  {
    QFETCH(QByteArray, json);
    QTemporaryDir dir;
    QFile f(dir.filePath("d.json"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(json);
    // Closing flushes the buffered text to disk before Load opens the same file by its name.
    f.close();
    QelProductDefinition d;
    QString error;
    // A refusal has three visible effects: Load returns false, the error text is filled in, and
    // the object does not report itself as loaded.
    QVERIFY(!d.Load(f.fileName(), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!d.IsLoaded());
  }

  // The processor window's vocabulary: nine steering product types (eight
  // models, then one pair), seven Zephan array-correction types (three pairs,
  // then four models), nine Orbel types (six families, then the mid-shaping
  // family in its three size ranges).
  void processorVocabulary()
  {
    // Accepts exactly two model names joined by one slash. "A/B/A" splits into three parts and a
    // single "A" into one, so both are refused.
    auto isPair = [this](const QString& entry) {
      const QStringList parts = entry.split('/');
      return parts.size() == 2 && def.Model(parts[0]) && def.Model(parts[1]);
    };
    const QStringList steering = def.ProcessorSteeringProductTypes();
    // The size is checked before the entries are read by position; a shorter list ends the slot
    // here. The order itself is part of the rule, with the pair in last place.
    QCOMPARE(steering.size(), 9);
    for (int i = 0; i < 8; ++i)
      QVERIFY2(def.Model(steering[i]) != nullptr, qPrintable(steering[i]));
    QVERIFY2(isPair(steering[8]), qPrintable(steering[8]));

    const QStringList zephan = def.ProcessorZephanArrayCorrectionTypes();
    QCOMPARE(zephan.size(), 7);
    for (int i = 0; i < 3; ++i)
      QVERIFY2(isPair(zephan[i]), qPrintable(zephan[i]));
    for (int i = 3; i < 7; ++i)
      QVERIFY2(def.Model(zephan[i]) != nullptr, qPrintable(zephan[i]));

    const QString family = def.processorMidShapingFamily;
    QVERIFY(def.Model(family) != nullptr);
    // The three mid-shaping names are not models but the family name with a size range appended,
    // which is why only the family itself is looked up as a model.
    const QStringList mid = {family + " (2-5)", family + " (4-9)", family + " (8-12)"};
    QCOMPARE(def.ProcessorMidShapingTypes(), mid);
    const QStringList orbel = def.ProcessorOrbelArrayCorrectionTypes();
    QCOMPARE(orbel.size(), 9);
    // mid(6) takes everything from the seventh entry on, so the three ranges must close the list
    // in this order.
    QCOMPARE(orbel.mid(6), mid);
    for (int i = 0; i < 6; ++i) {
      QVERIFY2(def.Model(orbel[i]) != nullptr, qPrintable(orbel[i]));
      QVERIFY(!def.IsProcessorMidShapingType(orbel[i]));
    }
    for (const QString& type : mid)
      QVERIFY(def.IsProcessorMidShapingType(type));
    // Only the three complete names qualify: different case, the bare family name or a trailing
    // blank must not match.
    QVERIFY(!def.IsProcessorMidShapingType(mid[0].toLower()));
    QVERIFY(!def.IsProcessorMidShapingType(family));
    QVERIFY(!def.IsProcessorMidShapingType(family + " (2-5) "));
    for (const QStringList* list : {&steering, &zephan, &orbel})
      QCOMPARE(QSet<QString>(list->begin(), list->end()).size(), list->size());

    // Two of the Zephan pairs need a pure delay on the outputs driving one
    // of their models, the first pair before the second.
    const auto pureDelay = def.processorPureDelayCombinations;
    QCOMPARE(pureDelay.size(), 2);
    for (int i = 0; i < 2; ++i) {
      QVERIFY2(isPair(pureDelay[i].first) && zephan.contains(pureDelay[i].first), qPrintable(pureDelay[i].first));
      QVERIFY(pureDelay[i].first.split('/').contains(pureDelay[i].second));
      // Starts at a value that is no valid result, so the comparison below shows that the call
      // really wrote the index.
      int index = -2;
      QCOMPARE(def.ProcessorPureDelayModel(pureDelay[i].first, &index), pureDelay[i].second);
      QCOMPARE(index, i);
    }
    QVERIFY(zephan.indexOf(pureDelay[0].first) < zephan.indexOf(pureDelay[1].first));
    // Zephan entry 6 is a single model with no pure delay. The call must replace the 5 with -1 and
    // not leave the old value standing.
    int none = 5;
    QCOMPARE(def.ProcessorPureDelayModel(zephan[6], &none), QString());
    QCOMPARE(none, -1);
    QCOMPARE(def.ProcessorPureDelayModel(pureDelay[0].first + " "), QString());

    // The steering width table: every type with its element height, in
    // order and in range, the first type 0.4 m high (the size the steering
    // examples are worked with) and the two ends of the range both used.
    const auto heights = def.ProcessorSteeringElementHeights();
    QCOMPARE(heights.size(), steering.size());
    // Both start outside the permitted range, on the far side, so the first height replaces each
    // of them. The final comparisons then show that some type really sits on each limit.
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < heights.size(); ++i) {
      // Heights are matched to types by position, so the two tables have to keep the same order.
      QCOMPARE(heights[i].first, steering[i]);
      QVERIFY2(heights[i].second >= QelProductDefinition::kSteeringHeightMin &&
                   heights[i].second <= QelProductDefinition::kSteeringHeightMax,
               qPrintable(heights[i].first));
      lowest = qMin(lowest, heights[i].second);
      highest = qMax(highest, heights[i].second);
    }
    QCOMPARE(heights[0].second, 0.4f);
    QCOMPARE(lowest, QelProductDefinition::kSteeringHeightMin);
    QCOMPARE(highest, QelProductDefinition::kSteeringHeightMax);
  }

  void processorVocabularyNamesModels_data()
  {
    QTest::addColumn<QByteArray>("vocabulary");
    QTest::addColumn<bool>("loads");
    // Each text becomes the "processorVocabulary" object of a definition whose only models are A
    // and B; C, Q and Z are therefore unknown names. The second column says whether loading must
    // succeed.
    QTest::newRow("models and a pair") << QByteArray(R"({"steeringProductTypes": ["A", "A/B"], "steeringElementHeights": [["A", 0.4], ["A/B", 0.3]], "midShapingFamily": "B"})")
                                       << true;
    // Both limits belong to the range. The rows for 0.218 and 0.5255 below lie just outside them
    // and must be refused.
    QTest::newRow("heights at both limits")
        << QByteArray(R"({"steeringProductTypes": ["A", "B"], "steeringElementHeights": [["A", 0.21824], ["B", 0.52546]]})") << true;
    QTest::newRow("steering types without heights") << QByteArray(R"({"steeringProductTypes": ["A"]})") << false;
    QTest::newRow("a height too many")
        << QByteArray(R"({"steeringProductTypes": ["A"], "steeringElementHeights": [["A", 0.4], ["B", 0.4]]})") << false;
    QTest::newRow("heights out of order")
        << QByteArray(R"({"steeringProductTypes": ["A", "B"], "steeringElementHeights": [["B", 0.4], ["A", 0.4]]})") << false;
    QTest::newRow("height below the range")
        << QByteArray(R"({"steeringProductTypes": ["A"], "steeringElementHeights": [["A", 0.218]]})") << false;
    QTest::newRow("height above the range")
        << QByteArray(R"({"steeringProductTypes": ["A"], "steeringElementHeights": [["A", 0.5255]]})") << false;
    QTest::newRow("height as text")
        << QByteArray(R"({"steeringProductTypes": ["A"], "steeringElementHeights": [["A", "0.4"]]})") << false;
    QTest::newRow("no vocabulary") << QByteArray("{}") << true;
    QTest::newRow("unknown steering type") << QByteArray(R"({"steeringProductTypes": ["C"]})") << false;
    QTest::newRow("pair with an unknown model") << QByteArray(R"({"zephanArrayCorrectionTypes": ["A/C"]})") << false;
    QTest::newRow("three models joined") << QByteArray(R"({"zephanArrayCorrectionTypes": ["A/B/A"]})") << false;
    QTest::newRow("unknown Orbel family") << QByteArray(R"({"orbelArrayCorrectionFamilies": ["A", "Z"]})") << false;
    QTest::newRow("unknown mid-shaping family") << QByteArray(R"({"midShapingFamily": "Q"})") << false;
    QTest::newRow("pure-delay pair")
        << QByteArray(R"({"zephanArrayCorrectionTypes": ["A/B"], "pureDelayCombinations": [["A/B", "B"]]})") << true;
    // Both halves are known models, but "B/A" is not the listed "A/B": the order within a pair
    // counts.
    QTest::newRow("pure-delay type not a Zephan type")
        << QByteArray(R"({"zephanArrayCorrectionTypes": ["A/B"], "pureDelayCombinations": [["B/A", "B"]]})") << false;
    // The second value is itself made of known models, yet it must be one of the two halves, A or
    // B, and not the pair as a whole.
    QTest::newRow("pure-delay model outside its pair")
        << QByteArray(R"({"zephanArrayCorrectionTypes": ["A/B", "A"], "pureDelayCombinations": [["A/B", "A/B"]]})")
        << false;
    QTest::newRow("pure-delay single model")
        << QByteArray(R"({"zephanArrayCorrectionTypes": ["A"], "pureDelayCombinations": [["A", "A"]]})") << false;
    QTest::newRow("pure-delay row malformed")
        << QByteArray(R"({"zephanArrayCorrectionTypes": ["A/B"], "pureDelayCombinations": [["A/B"]]})") << false;
    QTest::newRow("three pure-delay pairs")
        << QByteArray(R"({"zephanArrayCorrectionTypes": ["A/B", "B/A"], "pureDelayCombinations": [["A/B", "B"], )"
                      R"(["B/A", "A"], ["A/B", "A"]]})")
        << false;
  }
  void processorVocabularyNamesModels()
  {
    QFETCH(QByteArray, vocabulary);
    QFETCH(bool, loads);
    QTemporaryDir dir;
    QFile f(dir.filePath("d.json"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Splices the row's text between the model list and the closing brace, so the vocabulary is
    // the only part that varies between rows.
    f.write(R"({"models": [{"name": "A", "identifier": "A"}, {"name": "B", "identifier": "B"}], "processorVocabulary": )"
            + vocabulary + "}");
    f.close();
    QelProductDefinition d;
    QString error;
    QCOMPARE(d.Load(f.fileName(), &error), loads);
    // The error text must be empty exactly when loading succeeds, so a leftover message after a
    // success fails as well.
    QCOMPARE(error.isEmpty(), loads);
    // The message has to name the vocabulary part at fault. Without this, a row refused for
    // another reason, such as a slip in its JSON, would pass unnoticed.
    if (!loads)
      QVERIFY2(error.contains("processor vocabulary") || error.contains("mid-shaping") ||
                   error.contains("steering element height"),
               qPrintable(error));
  }
};

// Supplies main() with a core application only, so the test runs without a display. The generated
// moc code is included after it because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_GUILESS_MAIN(TestProductDefinition)
#include "tst_product_definition.moc"
