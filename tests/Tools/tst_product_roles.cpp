// The role table of the product definition: every role set has its rows, the
// point-source splay caps sit at the list positions the insert page expects,
// one model per designated role, the gradient table (models, quantities,
// steering delays, frames) and the accessory point of every model with sound
// at its acoustic centre. Models are found through roles and lists, never by
// product name.
#include "SpeakerData/QelProductDefinition.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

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
    QCOMPARE(twice.size(), 1);
    QCOMPARE(def.RoleValue("flownAtMostTwice", twice.first(), "maxCount").toInt(), 2);
    QCOMPARE(def.Model(twice.first())->kind, QString("loudspeaker"));
  }

  // Gradient models A (development only, first) to D, B the default; frame
  // rule C->C, A->A, D->D, anything else B.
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

  void gradientSteeringDelays_data()
  {
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<double>("delay");
    const int quantities[] = {3, 5, 6, 7, 9};
    const double a[] = {2.86, 2.87, 2.86, 2.88, 2.89};
    for (int i = 0; i < 5; ++i)
      QTest::addRow("A, %d", quantities[i]) << "A" << quantities[i] << a[i];
    QTest::newRow("A, 4 (not offered)") << "A" << 4 << 0.0;
    QTest::newRow("A, 12 (outside its table)") << "A" << 12 << 0.0;
    QTest::newRow("A, 0 (no number)") << "A" << 0 << 0.0;
    QTest::newRow("B, 3") << "B" << 3 << 2.5;
    QTest::newRow("B, 12") << "B" << 12 << 2.5;
    QTest::newRow("C, 7") << "C" << 7 << 3.2;
    QTest::newRow("C, 0") << "C" << 0 << 3.2;
    QTest::newRow("D, 3") << "D" << 3 << 3.4;
    QTest::newRow("D, 7") << "D" << 7 << 3.4;
    QTest::newRow("D, 9") << "D" << 9 << 3.45;
    QTest::newRow("D, 12") << "D" << 12 << 3.37;
    QTest::newRow("D, 15") << "D" << 15 << 3.45;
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
