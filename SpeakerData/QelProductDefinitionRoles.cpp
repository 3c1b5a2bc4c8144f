// Role table of the product definition: which models play which part in the
// array rules (splay caps, cluster plates, gradient models and their frames).
#include "SpeakerData/QelProductDefinition.h"

#include <QJsonArray>
#include <QSet>

#include <cmath>

bool QelProductDefinition::ReadRoles(const QJsonObject& root, QString* problem)
{
  const QJsonObject sets = root.value("roleSets").toObject();
  for (auto it = sets.begin(); it != sets.end(); ++it) {
    const QJsonObject set = it.value().toObject();
    QelProductRoleSet s;
    s.name = it.key();
    s.rows = set.value("rows").toInt(-1);
    s.fallback = set.value("fallback").toObject();
    roleSets.append(s);
  }
  const QJsonArray rows = root.value("roles").toArray();
  for (int i = 0; i < rows.size(); ++i) {
    QJsonObject row = rows.at(i).toObject();
    const QJsonValue role = row.take("role");
    const QJsonValue model = row.take("model");
    if (!role.isString() || !model.isString()) {
      *problem = QStringLiteral("role row %1 lacks its role or its model").arg(i + 1);
      return false;
    }
    roles.append({role.toString(), model.toString(), row});
  }
  return true;
}

QString QelProductDefinition::CheckRoles() const
{
  QSet<QString> seen;
  for (const QelProductRoleRow& r : roles) {
    if (RoleSet(r.role) == nullptr)
      return QStringLiteral("model %1, role %2: no such role set").arg(r.model, r.role);
    if (Model(r.model) == nullptr)
      return QStringLiteral("model %1, role %2: the model has no record").arg(r.model, r.role);
    const QString key = r.role + QLatin1Char('\n') + r.model;
    if (seen.contains(key))
      return QStringLiteral("model %1, role %2: two rows").arg(r.model, r.role);
    seen.insert(key);
    // Rules pick a row by its place in the role: two rows in one place would
    // leave the choice to the row order.
    for (const char* place : {"label", "order", "position"}) {
      const QJsonValue value = r.values.value(QLatin1String(place));
      if (value.isUndefined())
        continue;
      for (const QelProductRoleRow& other : roles) {
        if (&other == &r)
          break;
        if (other.role == r.role && other.values.value(QLatin1String(place)) == value)
          return QStringLiteral("model %1, role %2, key %3: the value is also %4's")
              .arg(r.model, r.role, QLatin1String(place), other.model);
      }
    }
    const QString frame = r.values.value("frame").toString();
    if (!frame.isEmpty() && Model(frame) == nullptr)
      return QStringLiteral("model %1, role %2, key frame: %3 has no record").arg(r.model, r.role, frame);
    // Older projects name a gradient array's subwoofer; the reader finds the
    // frame by that designation and loads the subwoofer under it, so each row
    // needs one, of its own, that names the row's model.
    if (r.role == QLatin1String("gradientModel")) {
      const QString older = r.values.value("older").toString();
      if (older.isEmpty() || QString(older).replace(QChar(0x00B0), QLatin1String(" deg")) != r.model)
        return QStringLiteral("model %1, role %2, key older: \"%3\" does not name the model").arg(r.model, r.role, older);
      if (frame.isEmpty())
        return QStringLiteral("model %1, role %2: no frame").arg(r.model, r.role);
    }
    if (r.values.contains("upper")) {
      const QJsonValue upper = r.values.value("upper");
      if (!upper.isArray() || upper.toArray().isEmpty())
        return QStringLiteral("model %1, role %2, key upper: not a list of models").arg(r.model, r.role);
      for (const QJsonValue& u : upper.toArray())
        if (Model(u.toString()) == nullptr)
          return QStringLiteral("model %1, role %2, key upper: %3 has no record").arg(r.model, r.role, u.toString());
    }
  }
  for (const QelProductRoleSet& s : roleSets) {
    const int n = ModelsWithRole(s.name).size();
    if (n == 0)
      return QStringLiteral("role %1 has no rows").arg(s.name);
    if (s.rows >= 0 && n != s.rows)
      return QStringLiteral("role %1 has %2 rows instead of %3").arg(s.name).arg(n).arg(s.rows);
    const QString frame = s.fallback.value("frame").toString();
    if (!frame.isEmpty() && Model(frame) == nullptr)
      return QStringLiteral("role %1, key frame: %2 has no record").arg(s.name, frame);
  }
  return QString();
}

QStringList QelProductDefinition::ModelsWithRole(const QString& role) const
{
  QStringList out;
  for (const QelProductRoleRow& r : roles)
    if (r.role == role)
      out.append(r.model);
  return out;
}

bool QelProductDefinition::HasRole(const QString& model, const QString& role) const
{
  return RoleRow(role, model) != nullptr;
}

const QelProductRoleRow* QelProductDefinition::RoleRow(const QString& role, const QString& model) const
{
  for (const QelProductRoleRow& r : roles)
    if (r.role == role && r.model == model)
      return &r;
  return nullptr;
}

const QelProductRoleSet* QelProductDefinition::RoleSet(const QString& role) const
{
  for (const QelProductRoleSet& s : roleSets)
    if (s.name == role)
      return &s;
  return nullptr;
}

QJsonValue QelProductDefinition::RoleValue(const QString& role, const QString& model, const QString& key) const
{
  if (const QelProductRoleRow* row = RoleRow(role, model))
    if (row->values.contains(key))
      return row->values.value(key);
  if (const QelProductRoleSet* set = RoleSet(role))
    return set->fallback.value(key);
  return QJsonValue(QJsonValue::Undefined);
}

QVector<QPair<QString, QString>> QelProductDefinition::RolePairs(const QString& role) const
{
  QVector<QPair<QString, QString>> out;
  for (const QelProductRoleRow& r : roles)
    if (r.role == role)
      for (const QJsonValue& upper : r.values.value("upper").toArray())
        out.append({r.model, upper.toString()});
  return out;
}

bool QelProductDefinition::HasRolePair(const QString& role, const QString& lower, const QString& upper) const
{
  const QelProductRoleRow* row = RoleRow(role, lower);
  return row != nullptr && row->values.value("upper").toArray().contains(QJsonValue(upper));
}

bool QelProductDefinition::IsDevelopmentOnly(const QString& model) const
{
  return HasRole(model, QStringLiteral("developmentOnly"));
}

bool QelProductDefinition::IsColumnArrayModel(const QString& model) const
{
  return List(QStringLiteral("column")).contains(model);
}

double QelProductDefinition::PointSourceSplayCapDeg(const QString& model) const
{
  return RoleValue(QStringLiteral("pointSourceSplayCap"), model, QStringLiteral("capDeg")).toDouble(320.0);
}

QStringList QelProductDefinition::GradientModels(bool withDevelopmentOnly) const
{
  QStringList out;
  for (const QelProductRoleRow& r : roles)
    if (r.role == QLatin1String("gradientModel") &&
        (withDevelopmentOnly || !r.values.value("developmentOnly").toBool()))
      out.append(r.model);
  return out;
}

QString QelProductDefinition::GradientFrame(const QString& model) const
{
  return RoleValue(QStringLiteral("gradientModel"), model, QStringLiteral("frame")).toString();
}

QString QelProductDefinition::GradientFrameOfOlderDesignation(const QString& product) const
{
  for (const QelProductRoleRow& r : roles) {
    if (r.role != QLatin1String("gradientModel"))
      continue;
    const QString older = r.values.value("older").toString();
    if (!older.isEmpty() && QString(older).replace(QChar(0x00B0), QLatin1String(" deg")) == product)
      return r.values.value("frame").toString();
  }
  return QString();
}

QVector<int> QelProductDefinition::GradientQuantities(const QString& model) const
{
  QVector<int> out;
  const QJsonArray values = RoleValue(QStringLiteral("gradientModel"), model, QStringLiteral("quantities")).toArray();
  for (const QJsonValue& v : values)
    out.append(v.toInt());
  return out;
}

QString QelProductDefinition::GradientDefaultModel() const
{
  for (const QelProductRoleRow& r : roles)
    if (r.role == QLatin1String("gradientModel") && r.values.value("default").toBool())
      return r.model;
  return QString();
}

QString QelProductDefinition::GradientFrontFacingModel(const QString& model) const
{
  const QelProductRoleRow* row = RoleRow(QStringLiteral("gradientToFlownFamily"), GradientFrame(model));
  return row ? row->values.value("front").toString() : QString();
}

double QelProductDefinition::GradientSteeringDelayMs(const QString& model, int quantity) const
{
  const QJsonValue delay = RoleValue(QStringLiteral("gradientModel"), model, QStringLiteral("steeringDelayMs"));
  if (!delay.isArray())
    return delay.toDouble(0.0);
  // One entry per quantity from 3 up; a quantity outside the table has none.
  const QJsonArray table = delay.toArray();
  const int index = quantity - 3;
  return index >= 0 && index < table.size() ? table.at(index).toDouble(0.0) : 0.0;
}
