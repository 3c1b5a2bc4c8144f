// Shape check of the models' "rigging" rows. The member class that reads a row
// (Rigging/Models/QelRigConstraintsMember) takes the values as they stand, so
// anything it could only guess at (an unknown key, a list of the wrong length,
// a text where a number belongs) refuses the whole definition here, naming
// the model and the key.
#include "SpeakerData/QelProductDefinition.h"

#include <QJsonArray>

#include <cmath>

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

QString CheckNames(const QJsonValue& v)
{
  if (!v.isArray())
    return QStringLiteral("not a list of model names");
  const QJsonArray a = v.toArray();
  for (const QJsonValue& name : a)
    if (!name.isString() || name.toString().isEmpty())
      return QStringLiteral("not a list of model names");
  return QString();
}

// One array kind's table: {"next": [...], "contexts": [{"after", "angles", "pivotFrom", "rigLink"}]}.
QString CheckTable(const QString& kind, const QJsonValue& value)
{
  if (!value.isObject())
    return QStringLiteral("%1: not an object").arg(kind);
  const QJsonObject table = value.toObject();
  for (auto it = table.begin(); it != table.end(); ++it) {
    if (it.key() == QLatin1String("next")) {
      const QString bad = CheckNames(it.value());
      if (!bad.isEmpty())
        return QStringLiteral("%1.next: %2").arg(kind, bad);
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
  // A row states the flags and counts that the member would otherwise take
  // from the base's defaults.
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
      if (!IsWholeNumber(v) || v.toDouble() < 1.0)
        bad = QStringLiteral("not a whole number of at least 1");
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
