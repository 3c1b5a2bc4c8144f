// The role table of the product definition: every role set has its rows, the
// point-source splay caps sit at the list positions the insert page expects,
// one model per designated role, the gradient table (models, quantities,
// steering delays, frames) and the accessory point of every model with sound
// at its acoustic centre, and the model groups of the array geometry rules with
// the physical-data points those rules read. Models are found through roles and
// lists, never by product name.
#include "SpeakerData/QelProductDefinition.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

// The flown contexts of a model's rigging row stored under key.
QJsonArray ContextAngles(const QelProductModel* m, const QString& kind, const QString& key)
{
  const QJsonArray contexts = m->rigging.value(kind).toObject().value("contexts").toArray();
  QJsonArray angles;
  for (const QJsonValue& c : contexts)
    if (c.toObject().value("after").toArray().contains(key))
      angles = c.toObject().value("angles").toArray();
  return angles;
}

QStringList Next(const QelProductModel* m, const QString& kind)
{
  QStringList out;
  const QJsonArray next = m->rigging.value(kind).toObject().value("next").toArray();
  for (const QJsonValue& v : next)
    out.append(v.toString());
  return out;
}

// "Name (AxB)" and "Name (BxA)": the same cabinet in its two coverage orientations.
bool IsOrientationPair(const QString& a, const QString& b)
{
  static const QRegularExpression oriented("^(.*) \\((\\d+)x(\\d+)\\)$");
  const QRegularExpressionMatch ma = oriented.match(a), mb = oriented.match(b);
  return ma.hasMatch() && mb.hasMatch() && ma.captured(1) == mb.captured(1) && ma.captured(2) == mb.captured(3) &&
         ma.captured(3) == mb.captured(2);
}

} // namespace

class TestProductRoles : public QObject {
  Q_OBJECT

private:
  const QelProductDefinition& def = QelProductDefinition::BuiltIn();

  const QelProductRoleRow* GradientRow(const QString& label) const
  {
    for (const QelProductRoleRow& r : def.roles)
      if (r.role == "gradientModel" && r.values.value("label").toString() == label)
        return &r;
    return nullptr;
  }


  // The model whose files hold name's physical data: its own, its grid
  // group's grid, or that of the model it is a configuration of.
  const QelProductModel* DataModel(const QString& name) const
  {
    const QelProductModel* m = def.Model(name);
    for (int hops = 0; m && m->phy.isEmpty() && hops < 4; ++hops) {
      const QelProductModel* next = nullptr;
      for (const auto& g : def.gridGroups)
        if (g.members.contains(m->name))
          next = def.ModelByFilePrefix(g.prefix);
      m = next ? next : (m->base.isEmpty() ? nullptr : def.Model(m->base));
    }
    return m;
  }
  bool HasPoint(const QString& name, const QString& key) const
  {
    const QelProductModel* m = DataModel(name);
    if (!m)
      return false;
    for (const auto& row : m->phy)
      if (row.first == key)
        return row.second.size() == 3;
    return false;
  }
  QSet<QString> Set(const QString& role) const
  {
    const QStringList models = def.ModelsWithRole(role);
    return QSet<QString>(models.begin(), models.end());
  }
  // Models of a role whose row has key = value, in row order.
  QStringList With(const QString& role, const QString& key, const QString& value) const
  {
    QStringList out;
    for (const QelProductRoleRow& r : def.roles)
      if (r.role == role && r.values.value(key).toVariant().toString() == value)
        out.append(r.model);
    return out;
  }
  QString One(const QString& role, const QString& key, const QString& value) const
  {
    const QStringList models = With(role, key, value);
    return models.size() == 1 ? models.first() : QString();
  }
  // Index of the rearward-mirror group that holds name, -1 without one.
  int MirrorGroup(const QString& name) const
  {
    for (int i = 0; i < def.rearwardMirror.size(); ++i)
      if (def.rearwardMirror[i].contains(name))
        return i;
    return -1;
  }
  const QelProductFacingRow* FacingRowOf(const QString& variant) const
  {
    for (const auto& f : def.facingVariants)
      if (f.variants.contains(variant))
        return &f;
    return nullptr;
  }

private slots:
  void initTestCase() { QVERIFY(def.IsLoaded()); }

  void everyRoleSetHasItsRows()
  {
    QVERIFY(!def.roleSets.isEmpty());
    for (const QelProductRoleSet& set : def.roleSets) {
      const QStringList models = def.ModelsWithRole(set.name);
      QVERIFY2(!models.isEmpty(), qPrintable(set.name));
      if (set.rows >= 0)
        QCOMPARE(models.size(), set.rows);
      for (const QString& m : models) {
        QVERIFY2(def.Model(m), qPrintable(m));
        QVERIFY(def.HasRole(m, set.name));
        QCOMPARE(def.RoleRow(set.name, m)->model, m);
      }
    }
    QVERIFY(!def.HasRole(def.models.first().name, "halfSplayPlate"));
    QCOMPARE(def.RoleRow("no such role", def.models.first().name), nullptr);
    QVERIFY(def.RoleValue("no such role", def.models.first().name, "capDeg").isUndefined());
  }

  // The point-source list: entries 1 and 7 to 10 may splay 340 degrees in
  // all, entries 7 to 10 being two cabinets in both coverage orientations;
  // entries 11 and 12 330 degrees, each with at least five splay choices;
  // every other model 320.
  void pointSourceSplayCapsByPosition()
  {
    const QStringList ps = def.List("pointSource");
    QCOMPARE(ps.size(), 12);
    for (int i = 0; i < ps.size(); ++i) {
      const int entry = i + 1;
      const double expected = (entry == 1 || (entry >= 7 && entry <= 10)) ? 340.0 : (entry >= 11 ? 330.0 : 320.0);
      QCOMPARE(def.PointSourceSplayCapDeg(ps[i]), expected);
    }
    QVERIFY(IsOrientationPair(ps[6], ps[7]));
    QVERIFY(IsOrientationPair(ps[8], ps[9]));
    QVERIFY(ps[6].section(' ', 0, 0) != ps[8].section(' ', 0, 0));
    for (int i : {10, 11}) {
      const QelProductModel* m = def.Model(ps[i]);
      QVERIFY2(ContextAngles(m, "pointSource", ps[i]).size() >= 5, qPrintable(ps[i]));
    }
    QCOMPARE(def.ModelsWithRole("pointSourceSplayCap").size(), 7);
    QCOMPARE(def.PointSourceSplayCapDeg(def.List("column").first()), 320.0);
    QCOMPARE(def.PointSourceSplayCapDeg(QString()), 320.0);
  }

  // Cluster plates are the two half-splay plates; the N-point-source top
  // frame is the top bracket; both carry the cabinets of the N-point-source
  // list and keep their own angles under their own name.
  void designatedModels()
  {
    const QStringList plates = def.ModelsWithRole("halfSplayPlate");
    const QStringList top = def.ModelsWithRole("nPointSourceTopFrame");
    QCOMPARE(plates.size(), 2);
    QCOMPARE(top.size(), 1);
    const QStringList nps = def.List("nPointSource");
    for (const QString& name : plates + top) {
      QVERIFY2(!plates.contains(name) || !top.contains(name), qPrintable(name));
      const QelProductModel* m = def.Model(name);
      QCOMPARE(m->kind, QString("rigging"));
      QVERIFY(m->rigging.value("grid").toBool());
      QVERIFY2(!ContextAngles(m, "flown", name).isEmpty(), qPrintable(name));
      const QStringList next = Next(m, "flown");
      QVERIFY(!next.isEmpty());
      for (const QString& n : next)
        QVERIFY2(nps.contains(n), qPrintable(n));
    }
    // The two plates offer different angle ranges.
    QVERIFY(ContextAngles(def.Model(plates[0]), "flown", plates[0]) !=
            ContextAngles(def.Model(plates[1]), "flown", plates[1]));

    const QStringList twice = def.ModelsWithRole("flownAtMostTwice");
    // The flying frame that keeps its splay drop-down: one grid model of the
    // rigging parts that hangs between two cabinets of a flown array, with
    // angles of its own against the cabinet above; no plate or top bracket.
    const QStringList keeping = def.ModelsWithRole("splayKeepingFrame");
    QCOMPARE(keeping.size(), 1);
    const QelProductModel* frame = def.Model(keeping.first());
    QVERIFY(frame != nullptr);
    QCOMPARE(frame->kind, QString("rigging"));
    QVERIFY(frame->rigging.value("grid").toBool());
    QVERIFY(!plates.contains(keeping.first()) && !top.contains(keeping.first()));
    const QJsonArray keptContexts = frame->rigging.value("flown").toObject().value("contexts").toArray();
    QVERIFY(!keptContexts.isEmpty());
    const QString above = keptContexts.first().toObject().value("after").toArray().first().toString();
    QVERIFY2(ContextAngles(frame, "flown", above).size() > 1, qPrintable(above));
    QVERIFY(!Next(frame, "flown").isEmpty());

    QCOMPARE(twice.size(), 1);
    QCOMPARE(def.RoleValue("flownAtMostTwice", twice.first(), "maxCount").toInt(), 2);
    QCOMPARE(def.Model(twice.first())->kind, QString("loudspeaker"));

    // The default element table hangs its cabinets below one flown frame:
    // a grid of the flown list whose first allowed cabinet takes angles
    // below itself (rows 2 to 12 repeat it).
    const QStringList defaultFrame = def.ModelsWithRole("flownDefaultFrame");
    QCOMPARE(defaultFrame.size(), 1);
    QVERIFY(def.List("flown").contains(defaultFrame.first()));
    QCOMPARE(def.Model(defaultFrame.first())->kind, QString("rigging"));
    const QJsonArray below = def.Model(defaultFrame.first())->rigging.value("flown").toObject().value("next").toArray();
    QVERIFY(!below.isEmpty());
    QVERIFY(!ContextAngles(def.Model(below.first().toString()), "flown", below.first().toString()).isEmpty());

    // The single-loudspeaker page starts on one loudspeaker of the single list
    // (a cabinet, never a frame or rigging part).
    const QStringList defaultSingle = def.ModelsWithRole("individualDefaultModel");
    QCOMPARE(defaultSingle.size(), 1);
    QVERIFY(def.List("individual").contains(defaultSingle.first()));
    QCOMPARE(def.Model(defaultSingle.first())->kind, QString("loudspeaker"));

    // A project's N-point-source array keeps five elements, six under the top bracket.
    const QStringList six = def.ModelsWithRole("nPointSourceElementCap");
    QCOMPARE(six, top);
    QCOMPARE(def.RoleValue("nPointSourceElementCap", six.first(), "maxElements").toInt(), 6);
    for (const QString& name : nps)
      QCOMPARE(def.RoleValue("nPointSourceElementCap", name, "maxElements").toInt(), 5);
  }

  // Gradient models A (development only, first) to D, B the default; frame
  // rule C->C, A->A, D->D, anything else B.
  // The report's PDF numbers two rigging frames like cabinets: two
  // distinct grid models of the rigging kind, which a report can tell from
  // every other frame; the accessory's product word names its point.
  void reportNumberedFrames()
  {
    const QStringList frames = def.ModelsWithRole("reportNumberedFrame");
    QCOMPARE(frames.size(), 2);
    QVERIFY(frames[0] != frames[1]);
    for (const QString& name : frames) {
      const QelProductModel* m = def.Model(name);
      QVERIFY2(m, qPrintable(name));
      QCOMPARE(m->kind, QString("rigging"));
      QVERIFY2(m->rigging.value("grid").toBool(), qPrintable(name));
    }
    QVERIFY(!def.HasRole(def.ModelsWithRole("flownDefaultFrame").value(0), "reportNumberedFrame"));
    QVERIFY(!def.accessoryWord.trimmed().isEmpty());
    QVERIFY(def.accessoryWord != def.accessoryKey);
    QVERIFY(!def.Model(def.accessoryWord));
  }

  void gradientTable()
  {
    const QelProductRoleRow* a = GradientRow("A");
    const QelProductRoleRow* b = GradientRow("B");
    const QelProductRoleRow* c = GradientRow("C");
    const QelProductRoleRow* d = GradientRow("D");
    QVERIFY(a && b && c && d);
    QCOMPARE(def.GradientModels(true), def.List("gradientDevelopment") + def.List("gradient"));
    QCOMPARE(def.GradientModels(false), def.List("gradient"));
    QCOMPARE(def.GradientModels(true), QStringList({a->model, b->model, c->model, d->model}));
    QVERIFY(a->values.value("developmentOnly").toBool());
    QVERIFY(b->values.value("default").toBool());
    QCOMPARE(def.GradientModels(false).first(), b->model);

    QSet<QString> frames;
    for (const QelProductRoleRow* r : {a, b, c, d}) {
      const QString frame = def.GradientFrame(r->model);
      QCOMPARE(frame, r->values.value("frame").toString());
      const QelProductModel* m = def.Model(frame);
      QVERIFY2(m && m->kind == "rigging" && m->rigging.value("grid").toBool(), qPrintable(frame));
      QVERIFY2(Next(m, "flown").contains(r->model), qPrintable(frame));
      frames.insert(frame);
    }
    QCOMPARE(frames.size(), 4);
    QCOMPARE(def.GradientFrame("not a gradient model"), def.GradientFrame(b->model));
    QCOMPARE(def.GradientFrame(QString()), def.GradientFrame(b->model));

    QCOMPARE(def.GradientQuantities(a->model), QVector<int>({3, 5, 6, 7, 9}));
    QCOMPARE(def.GradientQuantities(b->model), QVector<int>({3, 5, 6, 7, 9, 12}));
    QCOMPARE(def.GradientQuantities(c->model), QVector<int>({3, 5, 6, 7, 9, 12}));
    QCOMPARE(def.GradientQuantities(d->model), QVector<int>({3, 5, 6, 7, 9, 12, 15}));
    QCOMPARE(def.GradientQuantities("other"), QVector<int>({3, 5, 6, 7, 9, 12, 15}));
  }

  // Older projects name a gradient array's subwoofer by its older
  // designation: each row has its own, it names the row's model (degree
  // signs written " deg") and finds the row's frame, a catalogue rigging part
  // with a rigging row; anything else has no frame, not even the default.
  void olderGradientDesignations()
  {
    QSet<QString> seen;
    for (const char* label : {"A", "B", "C", "D"}) {
      const QelProductRoleRow* r = GradientRow(label);
      QVERIFY(r);
      const QString older = r->values.value("older").toString();
      QVERIFY2(!older.isEmpty(), label);
      QVERIFY(!seen.contains(older));
      seen.insert(older);
      const QString product = QString(older).replace(QChar(0x00B0), " deg");
      QCOMPARE(product, r->model);
      const QString frame = def.GradientFrameOfOlderDesignation(product);
      QCOMPARE(frame, r->values.value("frame").toString());
      QVERIFY(def.catalogRiggingParts.contains(frame));
      QVERIFY(!def.Model(frame)->rigging.isEmpty());
    }
    QVERIFY(def.GradientFrameOfOlderDesignation("not a gradient model").isEmpty());
    QVERIFY(def.GradientFrameOfOlderDesignation(QString()).isEmpty());
    QVERIFY(def.GradientFrameOfOlderDesignation(GradientRow("B")->values.value("frame").toString()).isEmpty());
  }

  // A definition whose gradient row lacks its older designation, or names
  // another model by it, is refused, naming the model and the key.
  void olderGradientDesignationIsChecked_data()
  {
    QTest::addColumn<QJsonValue>("older");
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("empty") << QJsonValue(QString());
    QTest::newRow("another model") << QJsonValue(GradientRow("C")->model);
  }
  void olderGradientDesignationIsChecked()
  {
    QFETCH(QJsonValue, older);
    QFile source(QelProductDefinition::DefaultPath());
    QVERIFY(source.open(QIODevice::ReadOnly));
    QJsonObject root = QJsonDocument::fromJson(source.readAll()).object();
    QJsonArray rows = root.value("roles").toArray();
    const QString model = GradientRow("B")->model;
    bool changed = false;
    for (int i = 0; i < rows.size(); ++i) {
      QJsonObject row = rows[i].toObject();
      if (row.value("role").toString() != "gradientModel" || row.value("model").toString() != model)
        continue;
      if (older.isUndefined())
        row.remove("older");
      else
        row.insert("older", older);
      rows[i] = row;
      changed = true;
    }
    QVERIFY(changed);
    root.insert("roles", rows);
    QTemporaryDir dir;
    QFile changedFile(dir.filePath("d.json"));
    QVERIFY(changedFile.open(QIODevice::WriteOnly));
    changedFile.write(QJsonDocument(root).toJson());
    changedFile.close();
    QelProductDefinition d;
    QString error;
    QVERIFY(!d.Load(changedFile.fileName(), &error));
    QVERIFY2(error.contains(model) && error.contains("key older"), qPrintable(error));
    // The unchanged text loads.
    QFile same(dir.filePath("same.json"));
    QVERIFY(same.open(QIODevice::WriteOnly));
    source.seek(0);
    same.write(source.readAll());
    same.close();
    QVERIFY2(d.Load(same.fileName(), &error), qPrintable(error));
  }

  void gradientSteeringDelays_data()
  {
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<double>("delay");
    const int quantities[] = {3, 5, 6, 7, 9};
    const double a[] = {2.33, 2.33, 2.33, 2.33, 2.33};
    for (int i = 0; i < 5; ++i)
      QTest::addRow("A, %d", quantities[i]) << "A" << quantities[i] << a[i];
    QTest::newRow("A, 4 (not offered)") << "A" << 4 << 0.0;
    QTest::newRow("A, 12 (outside its table)") << "A" << 12 << 0.0;
    QTest::newRow("A, 0 (no number)") << "A" << 0 << 0.0;
    QTest::newRow("B, 3") << "B" << 3 << 2.5;
    QTest::newRow("B, 12") << "B" << 12 << 2.5;
    QTest::newRow("C, 7") << "C" << 7 << 2.21;
    QTest::newRow("C, 0") << "C" << 0 << 2.21;
    QTest::newRow("D, 3") << "D" << 3 << 1.8;
    QTest::newRow("D, 7") << "D" << 7 << 1.8;
    QTest::newRow("D, 9") << "D" << 9 << 1.8;
    QTest::newRow("D, 12") << "D" << 12 << 1.8;
    QTest::newRow("D, 15") << "D" << 15 << 1.8;
    QTest::newRow("D, 16") << "D" << 16 << 0.0;
    QTest::newRow("another model") << "" << 9 << 2.5;
  }
  void gradientSteeringDelays()
  {
    QFETCH(QString, label);
    QFETCH(int, quantity);
    QFETCH(double, delay);
    const QelProductRoleRow* row = GradientRow(label);
    const QString model = row ? row->model : QStringLiteral("not a gradient model");
    QCOMPARE(def.GradientSteeringDelayMs(model, quantity), delay);
  }

  // Head frames of flown arrays: the four point-offering groups are disjoint
  // and together hold every rearward head frame; the special frames sit in
  // the groups whose points they also offer; each frame's data has the point
  // its group offers, the rearward grid points coming from the rearward-mirror
  // table (its first three groups write the first point, its third the second).
  void flownHeadFrames()
  {
    const QSet<QString> g1 = Set("flownHeadFrameGroup1"), g2 = Set("flownHeadFrameGroup2"),
                        g3 = Set("flownHeadFrameGroup3"), g4 = Set("flownHeadFrameGroup4");
    const QVector<QSet<QString>> offering = {g1, g2, g3, g4};
    for (int i = 0; i < offering.size(); ++i)
      for (int j = i + 1; j < offering.size(); ++j)
        QVERIFY2(!offering[i].intersects(offering[j]), qPrintable(QString("groups %1 and %2").arg(i + 1).arg(j + 1)));

    QSet<QString> rearward = g1 + g4;
    for (const QString& n : With("flownHeadFrameGroup2", "facing", "rearward") +
                                With("flownHeadFrameGroup3", "facing", "rearward"))
      rearward.insert(n);
    QCOMPARE(With("flownHeadFrameGroup2", "facing", "rearward").size(), 2);
    QCOMPARE(With("flownHeadFrameGroup2", "facing", "forward").size(), 1);
    QCOMPARE(With("flownHeadFrameGroup3", "facing", "rearward").size(), 3);
    QCOMPARE(With("flownHeadFrameGroup3", "facing", "forward").size(), 2);
    QCOMPARE(rearward, Set("rearwardHeadFrame"));
    QCOMPARE(rearward.size(), 12);
    // The rearward head frames are the rearward configurations of the flown
    // lists: those named so, and the second two-line grid's rearward one,
    // named after its removed extension.
    QSet<QString> listed = {def.RigMember("grids for two cabinet lines", 7)};
    for (const QString& n : def.List("flown") + def.List("flownDevelopment"))
      if (n.endsWith("Rearward)"))
        listed.insert(n);
    QVERIFY((def.List("flown") + def.List("flownDevelopment")).contains(def.RigMember("grids for two cabinet lines", 7)));
    QCOMPARE(rearward, listed);

    const QString pairForward = One("flownHeadFrameGroup5", "facing", "forward");
    const QString pairRearward = One("flownHeadFrameGroup5", "facing", "rearward");
    QVERIFY(!pairForward.isEmpty() && !pairRearward.isEmpty());
    QVERIFY(g2.contains(pairRearward));
    QVERIFY(!rearward.contains(pairForward));
    QVERIFY(Set("flownHeadFrameGroup3Mirrored").size() == 2);
    for (const QString& n : Set("flownHeadFrameGroup3Mirrored"))
      QVERIFY2(With("flownHeadFrameGroup3", "facing", "rearward").contains(n), qPrintable(n));
    QVERIFY(g1.contains(def.ModelsWithRole("flownHeadFrameGroup7").first()));
    QVERIFY(Set("flownHeadFrameGroup3Mirrored").contains(def.ModelsWithRole("flownHeadFrameGroup8").first()));
    QVERIFY(!rearward.contains(def.ModelsWithRole("flownHeadFrameGroup6").first()));

    const QStringList frameRoles = {"flownHeadFrameGroup1", "flownHeadFrameGroup2", "flownHeadFrameGroup3",
                                    "flownHeadFrameGroup4", "flownHeadFrameGroup5", "flownHeadFrameGroup6",
                                    "flownHeadFrameGroup7", "flownHeadFrameGroup8", "rearwardHeadFrame"};
    for (const QString& role : frameRoles)
      for (const QString& n : def.ModelsWithRole(role)) {
        QVERIFY2(def.Model(n)->rigging.value("grid").toBool(), qPrintable(role + ": " + n));
        QVERIFY2(def.List("flown").contains(n) || def.List("flownDevelopment").contains(n), qPrintable(n));
      }
    for (const QString& n : g2)
      QVERIFY2(HasPoint(n, "GRP-B-AP3"), qPrintable(n));
    for (const QString& n : g3)
      QVERIFY2(HasPoint(n, "GRP-B-AP4") && HasPoint(n, "GRP-B-AP1"), qPrintable(n));
    for (const QString& n : g4)
      QVERIFY2(HasPoint(n, "GRP-B-AP2"), qPrintable(n));
    for (const QString& n : Set("flownHeadFrameGroup5") + Set("flownHeadFrameGroup6"))
      for (const char* key : {"GRP-B-AP1", "GRP-B-AP2", "GRP-B-AP3", "GRP-B-AP4"})
        QVERIFY2(HasPoint(n, key), qPrintable(n + " " + key));
    for (const QString& n : g1 + Set("flownHeadFrameGroup8")) {
      const int group = MirrorGroup(n);
      QVERIFY2(group >= 0 && group <= 2, qPrintable(n));
    }
    QCOMPARE(MirrorGroup(def.ModelsWithRole("flownHeadFrameGroup7").first()), 2);

    // The frames of the cabinet with its own frame pair and of the cabinet
    // pair carry the pair's first cabinet (the grid's own table names its
    // line's cabinet alone).
    const QString own = def.ModelsWithRole("flownCabinetGroup2").first();
    for (const QString& n : Set("flownHeadFrameGroup5"))
      QVERIFY2(Next(def.Model(n), "flown").contains(own), qPrintable(n));
    const QString pairFirst = def.ModelsWithRole("flownCabinetGroup8").first();
    for (const QString& n : Set("flownHeadFrameGroup6") + Set("flownHeadFrameGroup7"))
      QVERIFY2(Next(def.Model(n), "flown").contains(pairFirst), qPrintable(n + " " + pairFirst));
  }

  // Cabinet groups of flown arrays: their shapes (families, mountings of one
  // subwoofer, rear-facing configurations) and the physical-data points their
  // joints read.
  void flownCabinetGroups()
  {
    for (int g = 1; g <= 9; ++g)
      for (const QString& n : def.ModelsWithRole(QString("flownCabinetGroup%1").arg(g))) {
        QVERIFY2(!def.Model(n)->rigging.value("grid").toBool(), qPrintable(n));
        QVERIFY2(DataModel(n) && DataModel(n)->HasDataFiles(), qPrintable(n));
      }

    // A family of three, variants a to c, whose first two may hang the second
    // joining frame below them.
    const QStringList family = def.ModelsWithRole("flownCabinetGroup3");
    QCOMPARE(With("flownCabinetGroup3", "variant", "a").size() + With("flownCabinetGroup3", "variant", "b").size() +
                 With("flownCabinetGroup3", "variant", "c").size(),
             3);
    for (const QString& n : family)
      QCOMPARE(def.Model(n)->family, def.Model(family.first())->family);
    const QString secondJoin = One("flownJoiningFrame", "order", "2");
    QVERIFY(!secondJoin.isEmpty() && !One("flownJoiningFrame", "order", "1").isEmpty());
    for (const QString& v : QStringList{"a", "b"})
      QVERIFY(Next(def.Model(One("flownCabinetGroup3", "variant", v)), "flown").contains(secondJoin));
    for (const QString& n : def.ModelsWithRole("flownJoiningFrame"))
      QVERIFY2(def.Model(n)->kind == "rigging" && def.Model(n)->rigging.value("grid").toBool(), qPrintable(n));

    // A model and its variant; the low-frequency cabinet hung above them.
    const QStringList four = def.ModelsWithRole("flownCabinetGroup4");
    QCOMPARE(def.Model(four[1])->base, four[0]);
    const QString above = def.ModelsWithRole("flownCabinetGroup5").first();
    QCOMPARE(def.Model(above)->kind, QString("subwoofer"));
    QVERIFY(!ContextAngles(def.Model(four[0]), "flown", above).isEmpty());

    // One subwoofer plain and in its four other mountings; another in six.
    const QString plain = One("flownCabinetGroup6", "variant", "a");
    QCOMPARE(def.Model(plain)->kind, QString("subwoofer"));
    for (const QString& v : QStringList{"b", "c", "d", "e"}) {
      const QelProductFacingRow* row = FacingRowOf(One("flownCabinetGroup6", "variant", v));
      QVERIFY2(row && row->base == plain, qPrintable(v));
    }
    const QStringList nine = def.ModelsWithRole("flownCabinetGroup9");
    const QelProductFacingRow* nineRow = FacingRowOf(nine.first());
    QVERIFY(nineRow);
    QCOMPARE(QSet<QString>(nine.begin(), nine.end()),
             QSet<QString>(nineRow->variants.begin(), nineRow->variants.end()));
    for (const QString& v : QStringList{"a", "b", "c", "d", "e", "f"})
      QVERIFY2(!One("flownCabinetGroup9", "variant", v).isEmpty(), qPrintable(v));

    // Rear-facing configurations of three other subwoofers: a alone, b a pair.
    const QStringList seven = def.ModelsWithRole("flownCabinetGroup7");
    QCOMPARE(With("flownCabinetGroup7", "variant", "a").size(), 1);
    QCOMPARE(With("flownCabinetGroup7", "variant", "b").size(), 2);
    QSet<QString> bases;
    for (const QString& n : seven) {
      const QelProductFacingRow* row = FacingRowOf(n);
      QVERIFY2(row && row->base != plain && row->base != nineRow->base, qPrintable(n));
      bases.insert(row->base);
    }
    QCOMPARE(bases.size(), 3);
    QSet<QString> keepFront(seven.begin(), seven.end());
    keepFront << One("flownCabinetGroup6", "variant", "c") << One("flownCabinetGroup6", "variant", "e");
    QCOMPARE(Set("flownRearFacingFrontBottom"), keepFront);
    // Where the definition lists the rear-facing variants that turn an array,
    // every rear-facing mounting of these groups is one of them.
    if (def.RoleSet("rearFacingVariant")) {
      QSet<QString> rear = keepFront;
      rear << One("flownCabinetGroup9", "variant", "c") << One("flownCabinetGroup9", "variant", "f");
      for (const QString& n : rear)
        QVERIFY2(def.HasRole(n, "rearFacingVariant"), qPrintable(n + " is rear-facing but no rearFacingVariant row"));
    }

    // A pair of one family.
    const QString mid = One("flownCabinetGroup8", "variant", "m"), low = One("flownCabinetGroup8", "variant", "l");
    QVERIFY(!mid.isEmpty() && !low.isEmpty());
    QCOMPARE(def.Model(mid)->family, def.Model(low)->family);

    // Joints read data-defined points of these cabinets.
    const QStringList jointed = QStringList(def.ModelsWithRole("flownCabinetGroup2")) + family +
                                def.ModelsWithRole("flownCabinetGroup6") + def.ModelsWithRole("flownCabinetGroup8") +
                                nine + def.ModelsWithRole("groundStackSubwoofer");
    for (const QString& n : jointed)
      for (const char* key : {"LRP-DDF-RP1", "LRP-DDF-RP2", "LRP-DDF-RP3"})
        QVERIFY2(HasPoint(n, key), qPrintable(n + " " + key));
  }

  // Ground stacks: lowered base frames, the one of them that changes its top
  // point under a cabinet of group 4, and the subwoofer stacked plain or in two
  // of its flown mountings.
  void groundStackGroups()
  {
    for (const QString& n : def.ModelsWithRole("groundStackLoweredBase")) {
      const QelProductModel* m = def.Model(n);
      QVERIFY2(m->rigging.value("grid").toBool(), qPrintable(n));
      QVERIFY2(!Next(m, "groundStack").isEmpty(), qPrintable(n));
      QVERIFY2(HasPoint(n, "LAP-FCB") && DataModel(n)->frontHeight > 0.0, qPrintable(n));
    }
    const QString top = def.ModelsWithRole("groundStackLoweredBaseTopSwitch").first();
    QVERIFY(Set("groundStackLoweredBase").contains(top));
    QVERIFY(HasPoint(top, "GRP-T-AP1") && HasPoint(top, "GRP-T-AP2"));
    bool carriesGroup4 = false;
    for (const QString& n : Next(def.Model(top), "groundStack"))
      carriesGroup4 = carriesGroup4 || def.HasRole(n, "flownCabinetGroup4");
    QVERIFY(carriesGroup4);

    const QString plain = One("groundStackSubwoofer", "variant", "plain");
    QCOMPARE(def.Model(plain)->kind, QString("subwoofer"));
    QCOMPARE(FacingRowOf(One("flownCabinetGroup9", "variant", "a"))->base, plain);
    QCOMPARE(One("groundStackSubwoofer", "variant", "frontFacing"), One("flownCabinetGroup9", "variant", "a"));
    QCOMPARE(One("groundStackSubwoofer", "variant", "rearFacing"), One("flownCabinetGroup9", "variant", "c"));
    QVERIFY(def.List("groundStack").contains(plain));
  }

  // The rigging flags that the flown and ground-stack rules read: each rule
  // guarded by a flag has a model that carries it, and the general branches
  // beside the per-model rules have one too.
  void geometryRuleFlags()
  {
    const auto flag = [this](const QString& n, const char* key) {
      return def.Model(n)->rigging.value("flags").toObject().value(key).toBool(false);
    };
    // Rear-facing configurations of group 7 hang from the rear bottom point on
    // one rotation point; the pair's second rule needs it too.
    for (const QString& n : def.ModelsWithRole("flownCabinetGroup7")) {
      QVERIFY2(flag(n, "rearBottomRigPoint"), qPrintable(n));
      QVERIFY2(flag(n, "oneRotationPoint"), qPrintable(n));
    }
    // Group 4: one member hung from its rear bottom point, one not.
    const QStringList four = def.ModelsWithRole("flownCabinetGroup4");
    QVERIFY(flag(four[0], "rearBottomRigPoint") != flag(four[1], "rearBottomRigPoint"));
    // The data-jointed cabinet has a different rotation point.
    for (const QString& n : def.ModelsWithRole("dataJointedModel"))
      QVERIFY2(flag(n, "diffRotPoint"), qPrintable(n));

    // Beside the per-model rules: a cabinet on one rotation point in no rule
    // group, and a frame with both attachment points.
    QStringList grouped;
    for (const QelProductRoleSet& set : def.roleSets)
      if (set.name.startsWith("flown") || set.name.startsWith("groundStack") || set.name == "rearwardHeadFrame")
        grouped += def.ModelsWithRole(set.name);
    bool plainOneRotation = false, frameWithBoth = false;
    for (const QelProductModel& m : def.models) {
      if (m.rigging.isEmpty() || grouped.contains(m.name))
        continue;
      const bool grid = m.rigging.value("grid").toBool();
      plainOneRotation = plainOneRotation || (!grid && flag(m.name, "oneRotationPoint") && DataModel(m.name));
      frameWithBoth = frameWithBoth || (grid && flag(m.name, "frontAttachmentPoint") &&
                                        flag(m.name, "rearAttachmentPoint"));
    }
    QVERIFY(plainOneRotation);
    QVERIFY(frameWithBoth);
  }

  // Gradient geometry: the gradient models in positions 1 to 4; any other
  // model hangs from the frame of position 4 (the default frame) and takes the
  // fallback; every point named is in the physical data it is read from.
  void gradientGeometry()
  {
    const QStringList models = def.ModelsWithRole("gradientGeometry");
    const QStringList gradient = def.GradientModels(true);
    QCOMPARE(QSet<QString>(models.begin(), models.end()), QSet<QString>(gradient.begin(), gradient.end()));
    for (int position = 1; position <= 4; ++position)
      QVERIFY(!One("gradientGeometry", "position", QString::number(position)).isEmpty());
    const QString fourth = One("gradientGeometry", "position", "4");
    QCOMPARE(def.GradientFrame(fourth), def.GradientFrame("not a gradient model"));
    QCOMPARE(def.RoleValue("gradientGeometry", "not a gradient model", "gridPoint"),
             def.RoleValue("gradientGeometry", fourth, "gridPoint"));
    QCOMPARE(def.RoleValue("gradientGeometry", "not a gradient model", "hinge"),
             def.RoleValue("gradientGeometry", One("gradientGeometry", "position", "1"), "hinge"));
    QCOMPARE(def.RoleValue("gradientGeometry", "not a gradient model", "joint"),
             def.RoleValue("gradientGeometry", One("gradientGeometry", "position", "1"), "joint"));
    // Where the definition has the turn rows of gradient arrays, they are
    // keyed by the same models in the same order.
    if (def.RoleSet("gradientTurnRow")) {
      QStringList byPosition;
      for (int position = 1; position <= 4; ++position)
        byPosition.append(One("gradientGeometry", "position", QString::number(position)));
      QCOMPARE(def.ModelsWithRole("gradientTurnRow"), byPosition);
    }
    for (const QString& m : models) {
      const QString frame = def.GradientFrame(m);
      const QString gridPoint = def.RoleValue("gradientGeometry", m, "gridPoint").toString();
      QVERIFY2(def.Model(frame)->HasDataFiles(), qPrintable(frame));
      for (const QString& key : {gridPoint, QString("GRP-B-AP1"), QString("GRP-T-AP2")})
        QVERIFY2(HasPoint(frame, key), qPrintable(frame + " " + key));
      for (const char* key : {"hinge", "firstHinge", "joint"}) {
        const QString point = def.RoleValue("gradientGeometry", m, key).toString();
        if (point.isEmpty() || point == "rigging")
          continue;
        QVERIFY2(HasPoint(m, point), qPrintable(m + " " + point));
      }
      // A joint by rigging reads the bottom point the model is rigged at.
      QVERIFY2(HasPoint(m, "LRP-RCB") && HasPoint(m, "LRP-FCB"), qPrintable(m));
    }
  }

  // The cluster plates and the N-point-source top frame come with data files
  // (offered by the catalogue) holding the cluster rigging points that the
  // N-point-source array is hinged on.
  void accessoryRiggingPoints()
  {
    const QStringList parts = QStringList(def.ModelsWithRole("halfSplayPlate")) + def.ModelsWithRole("nPointSourceTopFrame");
    for (const QString& n : parts) {
      const QelProductModel* m = def.Model(n);
      QVERIFY2(m->HasDataFiles() && !m->catalogPrefix.isEmpty(), qPrintable(n));
      QVERIFY2(def.catalogRiggingParts.contains(n), qPrintable(n));
      for (const char* key : {"CRP-FL1", "CRP-RL1", "CRP-RL2", "CRP-RR2", "GRP-B-AP1"})
        QVERIFY2(HasPoint(n, key), qPrintable(n + " " + key));
      QVERIFY(m->frontHeight > 0.0);
    }
    for (const QString& g : def.GradientModels(true))
      QVERIFY(def.catalogRiggingParts.contains(def.GradientFrame(g)));
  }

  // The accessory point (".phy" key HOOK, inches) is the acoustic centre
  // (millimetres) of every model with sound, where the prediction puts its source.
  void accessoryPointIsTheAcousticCentre()
  {
    int checked = 0;
    for (const QelProductModel& m : def.models) {
      if (!m.hasAcoustic)
        continue;
      QVector<double> hook;
      for (const auto& row : m.phy)
        if (row.first == def.accessoryKey)
          hook = row.second;
      QCOMPARE(hook.size(), 3);
      for (int i = 0; i < 3; ++i)
        QVERIFY2(std::fabs(hook[i] * 25.4 - m.acoustic.acousticCentreMm[i]) < 0.01,
                 qPrintable(QString("%1 axis %2: %3 mm, centre %4 mm").arg(m.name).arg(i).arg(hook[i] * 25.4)
                                .arg(m.acoustic.acousticCentreMm[i])));
      ++checked;
    }
    QVERIFY(checked > 40);
  }
};

QTEST_GUILESS_MAIN(TestProductRoles)
#include "tst_product_roles.moc"
