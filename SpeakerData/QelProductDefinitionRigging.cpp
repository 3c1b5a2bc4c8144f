// Shape check of the models' "rigging" rows. The member class that reads a row
// (Rigging/Models/QelRigConstraintsMember) takes the values as they stand, so
// anything it could only guess at (an unknown key, a list of the wrong length,
// a text where a number belongs) refuses the whole definition here, naming
// the model and the key.
#include "SpeakerData/QelProductDefinition.h"

#include <QHash>
#include <QJsonArray>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

bool IsFiniteNumber(const QJsonValue& v)
{
  return v.isDouble() && std::isfinite(v.toDouble());
}

bool IsWholeNumber(const QJsonValue& v)
{
  return IsFiniteNumber(v) && v.toDouble() == std::floor(v.toDouble());
}

QString CheckNumbers(const QJsonValue& v, int count, bool allowNull)
{
  if (!v.isArray())
    return QStringLiteral("not a list");
  const QJsonArray a = v.toArray();
  if (a.size() != count)
    return QStringLiteral("%1 values instead of %2").arg(a.size()).arg(count);
  for (int i = 0; i < a.size(); ++i)
    if (!(IsFiniteNumber(a.at(i)) || (allowNull && a.at(i).isNull())))
      return QStringLiteral("value %1 is not a number").arg(i + 1);
  return QString();
}

// The editors offer every entry of a list, so a name listed twice would be
// offered twice: refused.
QString CheckNames(const QJsonValue& v)
{
  if (!v.isArray())
    return QStringLiteral("not a list of model names");
  const QJsonArray a = v.toArray();
  QSet<QString> seen;
  for (const QJsonValue& name : a) {
    if (!name.isString() || name.toString().isEmpty())
      return QStringLiteral("not a list of model names");
    if (seen.contains(name.toString()))
      return QStringLiteral("names %1 twice").arg(name.toString());
    seen.insert(name.toString());
  }
  return QString();
}

// One array kind's table: {"next": [...], "contexts": [{"after", "angles", "pivotFrom", "rigLink"}],
// "noAngleAfter": [...]}. A model is the key of one context at most: a second
// entry would silently replace the first list.
QString CheckTable(const QString& kind, const QJsonValue& value)
{
  if (!value.isObject())
    return QStringLiteral("%1: not an object").arg(kind);
  const QJsonObject table = value.toObject();
  QSet<QString> keys;
  for (auto it = table.begin(); it != table.end(); ++it) {
    if (it.key() == QLatin1String("next") || it.key() == QLatin1String("noAngleAfter")) {
      const QString bad = CheckNames(it.value());
      if (!bad.isEmpty())
        return QStringLiteral("%1.%2: %3").arg(kind, it.key(), bad);
    } else if (it.key() == QLatin1String("contexts")) {
      if (!it.value().isArray())
        return QStringLiteral("%1.contexts: not a list").arg(kind);
      const QJsonArray contexts = it.value().toArray();
      for (int i = 0; i < contexts.size(); ++i) {
        const QString where = QStringLiteral("%1.contexts[%2]").arg(kind).arg(i);
        if (!contexts.at(i).isObject())
          return QStringLiteral("%1: not an object").arg(where);
        const QJsonObject context = contexts.at(i).toObject();
        for (auto c = context.begin(); c != context.end(); ++c) {
          const QString key = c.key();
          if (key == QLatin1String("after")) {
            const QString bad = CheckNames(c.value());
            if (!bad.isEmpty())
              return QStringLiteral("%1.after: %2").arg(where, bad);
            const QJsonArray after = c.value().toArray();
            for (const QJsonValue& name : after) {
              if (keys.contains(name.toString()))
                return QStringLiteral("%1.after: %2 is already a key of this table").arg(where, name.toString());
              keys.insert(name.toString());
            }
          } else if (key == QLatin1String("angles")) {
            if (!c.value().isArray())
              return QStringLiteral("%1.angles: not a list").arg(where);
            const QJsonArray angles = c.value().toArray();
            for (int k = 0; k < angles.size(); ++k)
              if (!IsFiniteNumber(angles.at(k)))
                return QStringLiteral("%1.angles: angle %2 is not a number").arg(where).arg(k + 1);
          } else if (key == QLatin1String("pivotFrom") || key == QLatin1String("rigLink")) {
            if (!IsWholeNumber(c.value()))
              return QStringLiteral("%1.%2: not a whole number").arg(where, key);
          } else {
            return QStringLiteral("%1.%2: unknown key").arg(where, key);
          }
        }
        if (!context.contains("after") || !context.contains("angles"))
          return QStringLiteral("%1: needs both after and angles").arg(where);
      }
    } else {
      return QStringLiteral("%1.%2: unknown key").arg(kind, it.key());
    }
  }
  return QString();
}

QString CheckReferences(const QJsonValue& value)
{
  if (value.isString())
    return value.toString() == QLatin1String("default") ? QString() : QStringLiteral("neither \"default\" nor an object");
  if (!value.isObject())
    return QStringLiteral("neither \"default\" nor an object");
  const QJsonObject o = value.toObject();
  for (auto it = o.begin(); it != o.end(); ++it) {
    if (it.key() == QLatin1String("values")) {
      const QString bad = CheckNumbers(it.value(), 17, true);
      if (!bad.isEmpty())
        return QStringLiteral("values: %1").arg(bad);
    } else if (it.key() == QLatin1String("pivotForm") || it.key() == QLatin1String("linksExtendFrom")) {
      if (!IsWholeNumber(it.value()))
        return QStringLiteral("%1: not a whole number").arg(it.key());
    } else {
      return QStringLiteral("%1: unknown key").arg(it.key());
    }
  }
  if (!o.contains("values"))
    return QStringLiteral("values: missing");
  return QString();
}

} // namespace

QString QelProductDefinition::CheckRigging(const QelProductModel& model) const
{
  static const QStringList flagKeys = {"rearBottomRigPoint", "frontAttachmentPoint", "rearAttachmentPoint",
                                       "oneRotationPoint", "diffRotPoint"};
  const QJsonObject& row = model.rigging;
  // A row states the five values a member fixes; the member would otherwise
  // take false or 0 for them.
  static const QStringList requiredKeys = {"grid", "angleEditableVt", "angleEditableHz", "defaultCountVt",
                                           "defaultCountHz", "flown"};
  if (!row.isEmpty())
    for (const QString& key : requiredKeys)
      if (!row.contains(key))
        return QStringLiteral("model %1, rigging key %2: missing").arg(model.name, key);
  for (auto it = row.begin(); it != row.end(); ++it) {
    const QString key = it.key();
    const QJsonValue v = it.value();
    QString bad;
    if (key == QLatin1String("grid") || key == QLatin1String("angleEditableVt") ||
        key == QLatin1String("angleEditableHz") || key == QLatin1String("factorOfSafetyRules")) {
      if (!v.isBool())
        bad = QStringLiteral("not true or false");
    } else if (key == QLatin1String("defaultCountVt") || key == QLatin1String("defaultCountHz")) {
      // 0 is a model's own value where its class left the count unset.
      if (!IsWholeNumber(v) || v.toDouble() < 0.0)
        bad = QStringLiteral("not a whole number of at least 0");
    } else if (key == QLatin1String("memberGroup")) {
      if (!v.isString() || v.toString().isEmpty())
        bad = QStringLiteral("not a group name");
      else if (!row.contains("memberPlace"))
        bad = QStringLiteral("without memberPlace");
    } else if (key == QLatin1String("memberPlace")) {
      if (!IsWholeNumber(v) || v.toDouble() < 1.0)
        bad = QStringLiteral("not a whole number of at least 1");
      else if (!row.contains("memberGroup"))
        bad = QStringLiteral("without memberGroup");
    } else if (key == QLatin1String("flown") || key == QLatin1String("pointSource") ||
               key == QLatin1String("nPointSource") || key == QLatin1String("groundStack")) {
      bad = CheckTable(key, v);
      if (!bad.isEmpty())
        return QStringLiteral("model %1, rigging key %2").arg(model.name, bad);
    } else if (key == QLatin1String("weightKg")) {
      if (!IsFiniteNumber(v) || v.toDouble() < 0.0)
        bad = QStringLiteral("not a weight");
    } else if (key == QLatin1String("offset") || key == QLatin1String("power")) {
      bad = CheckNumbers(v, 3, false);
    } else if (key == QLatin1String("references")) {
      bad = CheckReferences(v);
    } else if (key == QLatin1String("flags")) {
      if (!v.isObject()) {
        bad = QStringLiteral("not an object");
      } else {
        const QJsonObject flags = v.toObject();
        for (auto f = flags.begin(); f != flags.end() && bad.isEmpty(); ++f) {
          if (!flagKeys.contains(f.key()))
            return QStringLiteral("model %1, rigging key flags.%2: unknown key").arg(model.name, f.key());
          if (!f.value().isBool())
            return QStringLiteral("model %1, rigging key flags.%2: not true or false").arg(model.name, f.key());
        }
      }
    } else if (key == QLatin1String("alias")) {
      if (!v.isString() || v.toString().isEmpty())
        bad = QStringLiteral("not a model name");
    } else {
      bad = QStringLiteral("unknown key");
    }
    if (!bad.isEmpty())
      return QStringLiteral("model %1, rigging key %2: %3").arg(model.name, key, bad);
  }
  return QString();
}

namespace {

const char* const kTableKinds[] = {"flown", "pointSource", "nPointSource", "groundStack"};

bool HasPhysicalKey(const QelProductModel& model, const QString& key)
{
  for (const auto& entry : model.phy)
    if (entry.first == key)
      return true;
  return false;
}

// The angles a table offers its model after the named model.
QJsonArray AnglesAfter(const QJsonObject& table, const QString& before)
{
  const QJsonArray contexts = table.value("contexts").toArray();
  for (const QJsonValue& entry : contexts) {
    const QJsonObject context = entry.toObject();
    if (context.value("after").toArray().contains(QJsonValue(before)))
      return context.value("angles").toArray();
  }
  return QJsonArray();
}

} // namespace

// Checks across rows, after each row's shape passed: member places are held
// once; in every array kind, a model another row offers after itself either
// finds an angle after it or declares that it deliberately has none (and a
// declared gap has no angle, so a mistyped key cannot hide); rigging-point
// flags name points the physical data has.
QString QelProductDefinition::CheckRigRows() const
{
  QHash<QString, const QelProductModel*> rows;
  for (const QelProductModel& m : models)
    if (!m.rigging.isEmpty())
      rows.insert(m.name, &m);
  for (const QelProductModel& m : models) {
    const QString alias = m.rigging.value("alias").toString();
    if (!alias.isEmpty() && !rows.contains(alias))
      rows.insert(alias, &m);
  }

  QHash<QPair<QString, int>, QString> places;
  for (const QelProductModel& m : models) {
    if (!m.rigging.contains("memberGroup"))
      continue;
    const QPair<QString, int> place(m.rigging.value("memberGroup").toString(), m.rigging.value("memberPlace").toInt());
    if (places.contains(place))
      return QStringLiteral("model %1, rigging key memberPlace: place %2 of %3 is already %4's")
          .arg(m.name)
          .arg(place.second)
          .arg(place.first, places.value(place));
    places.insert(place, m.name);
  }

  // Per array kind, (model, model offering it) of every declaration the walk
  // over the offered pairs met.
  QHash<QString, QSet<QPair<QString, QString>>> metDeclarations;
  for (const QelProductModel& above : models) {
    for (const char* kind : kTableKinds) {
      const QJsonArray next = above.rigging.value(kind).toObject().value("next").toArray();
      for (const QJsonValue& entry : next) {
        const QString name = entry.toString();
        const QelProductModel* below = rows.value(name, nullptr);
        if (!below)
          return QStringLiteral("model %1, rigging key %2.next: %3 has no rigging row").arg(above.name, kind, name);
        const QJsonObject table = below->rigging.value(kind).toObject();
        const QJsonArray angles = AnglesAfter(table, above.name);
        const bool declared = table.value("noAngleAfter").toArray().contains(QJsonValue(above.name));
        if (declared)
          metDeclarations[QLatin1String(kind)].insert({below->name, above.name});
        if (angles.isEmpty() && !declared)
          return QStringLiteral("model %1, rigging key %2: offered after %3 without an angle, and not declared in "
                                "noAngleAfter")
              .arg(below->name, kind, above.name);
        if (!angles.isEmpty() && declared)
          return QStringLiteral("model %1, rigging key %2.noAngleAfter: %3 is declared without an angle but offers %4")
              .arg(below->name, kind, above.name)
              .arg(angles.size());
      }
    }
  }

  // A declaration names a model that does offer this one, so a stale or
  // mistyped declaration cannot stand.
  for (const QelProductModel& below : models) {
    for (const char* kind : kTableKinds) {
      const QJsonArray declared = below.rigging.value(kind).toObject().value("noAngleAfter").toArray();
      for (const QJsonValue& entry : declared) {
        if (!metDeclarations.value(QLatin1String(kind)).contains({below.name, entry.toString()}))
          return QStringLiteral("model %1, rigging key %2.noAngleAfter: %3 does not offer it")
              .arg(below.name, kind, entry.toString());
      }
    }
  }

  for (const QelProductModel& m : models) {
    if (m.rigging.isEmpty())
      continue;
    const QelProductModel* physical = &m;
    if (physical->phy.isEmpty() && !m.base.isEmpty())
      physical = Model(m.base);
    if (!physical || physical->phy.isEmpty())
      continue;
    const QJsonObject flags = m.rigging.value("flags").toObject();
    QStringList needed;
    if (m.rigging.value("grid").toBool()) {
      // A grid configuration named after a stacked cabinet borrows that
      // cabinet's outline, which has no frame points: the rigging calculation
      // places such an element by its origin. Only a frame with physical data
      // of its own or of a frame is held to the frame's points.
      if (physical != &m && physical->kind != QLatin1String("rigging"))
        continue;
      // Below a frame the element hangs from the first bottom attachment point
      // when both of the frame's points are set, else from the second.
      const bool both = flags.value("frontAttachmentPoint").toBool() && flags.value("rearAttachmentPoint").toBool();
      needed << (both ? QStringLiteral("GRP-B-AP1") : QStringLiteral("GRP-B-AP2"));
    } else if (flags.value("rearBottomRigPoint").toBool()) {
      needed << QStringLiteral("LRP-RCB") << QStringLiteral("LRP-RCT");
    }
    for (const QString& key : needed)
      if (!HasPhysicalKey(*physical, key))
        return QStringLiteral("model %1, rigging key flags: the physical data of %2 has no %3")
            .arg(m.name, physical->name, key);
  }
  return QString();
}

namespace {

// A kind's tables hold something a reader of its slots would see.
bool HasTables(const QJsonObject& rigging, const char* kind)
{
  const QJsonObject table = rigging.value(kind).toObject();
  return !table.value("next").toArray().isEmpty() || !table.value("contexts").toArray().isEmpty();
}

} // namespace

// The point-source and N-point-source starting lists offer their models for
// the first element, whose tables then offer the rest: every model on a list
// has tables of its kind. A model is a point-source or an N-point-source
// model, never both, so the older projects' horizontal arrays, which take a
// model by its point-source tables first, never read a model as the other.
QString QelProductDefinition::CheckVariantLists() const
{
  for (const QelProductModel& m : models)
    if (HasTables(m.rigging, "pointSource") && HasTables(m.rigging, "nPointSource"))
      return QStringLiteral("model %1, rigging key nPointSource: a model with point-source tables has no "
                            "N-point-source tables")
          .arg(m.name);
  const std::pair<const char*, const char*> lists[] = {{"pointSource", "point-source"},
                                                       {"nPointSource", "N-point-source"}};
  for (const auto& list : lists)
    for (const QString& name : List(QLatin1String(list.first))) {
      const QelProductModel* m = Model(name);
      if (!HasTables(m->rigging, list.first))
        return QStringLiteral("list %1 names %2, which has no %3 tables").arg(QLatin1String(list.first), name,
                                                                             QLatin1String(list.second));
    }
  return QString();
}

QString QelProductDefinition::RigMember(const QString& group, int place) const
{
  for (const QelProductModel& m : models)
    if (m.rigging.value("memberGroup").toString() == group && m.rigging.value("memberPlace").toInt() == place)
      return m.name;
  return QString();
}

QStringList QelProductDefinition::RigMemberGroup(const QString& group) const
{
  QVector<QPair<int, QString>> members;
  for (const QelProductModel& m : models)
    if (m.rigging.value("memberGroup").toString() == group)
      members.append({m.rigging.value("memberPlace").toInt(), m.name});
  std::sort(members.begin(), members.end());
  QStringList names;
  for (const auto& member : members)
    names.append(member.second);
  return names;
}
