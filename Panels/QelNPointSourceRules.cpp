#include "Panels/QelNPointSourceRules.h"

#include "SpeakerData/QelProductDefinition.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// The flown context stored under the model's own name.
QJsonArray NPointSourceOwnContextAngles(const QelProductDefinition& def, const QString& model)
{
  const QelProductModel* m = def.Model(model);
  if (!m)
    return {};
  const QJsonArray contexts = m->rigging.value(QStringLiteral("flown")).toObject().value(QStringLiteral("contexts")).toArray();
  for (const QJsonValue& c : contexts)
    if (c.toObject().value(QStringLiteral("after")).toArray().contains(model))
      return c.toObject().value(QStringLiteral("angles")).toArray();
  return {};
}

} // namespace

QPoint QelNPointSourceCells::Loudspeaker(bool stacked, int block, LoudspeakerCell cell)
{
  if (stacked)
    return QPoint(2, 2 + 6 * block + int(cell));
  return QPoint(2 * block + 2, 1 + int(cell));
}

QPoint QelNPointSourceCells::Connection(bool stacked, int block, ConnectionCell cell)
{
  if (stacked)
    return QPoint(2, 5 + 6 * block + int(cell));
  static const int sideRows[] = {0, 1, 4};
  return QPoint(2 * block + 3, sideRows[int(cell)]);
}

bool QelNPointSourceCells::PlatePartner(int row, int column, bool senderIsUpper, QPoint* partner, QPoint* splay)
{
  QPoint p, s;
  if (row == 0) {
    p = QPoint(column, 4);
    s = QPoint(column, 1);
  } else if (row == 4) {
    p = QPoint(column, 0);
    s = QPoint(column, 1);
  } else if (row >= 5) {
    p = QPoint(column, senderIsUpper ? row + 2 : row - 2);
    s = QPoint(column, senderIsUpper ? row + 1 : row - 1);
  } else {
    return false;
  }
  if (partner)
    *partner = p;
  if (splay)
    *splay = s;
  return true;
}

int QelNPointSourceBlockCounts::Add(bool connection)
{
  const int col = loudspeakers + 2 + connections;
  if (connection)
    ++connections;
  else
    ++loudspeakers;
  if (loudspeakers >= kMaxLoudspeakers)
    addEnabled = false;
  if (loudspeakers > 0 && connections > 0)
    removeEnabled = true;
  return col;
}

int QelNPointSourceBlockCounts::Remove()
{
  const int k = Blocks();
  if (k <= 1)
    return -1;
  if (k % 2 == 0)
    --connections;
  else
    --loudspeakers;
  if (loudspeakers < kMaxLoudspeakers) {
    addEnabled = true;
    if (loudspeakers <= 1 && connections == 0)
      removeEnabled = false;
  }
  return k + 1;
}

double QelNPointSourceRules::LeadingNumber(const QString& text)
{
  static const QRegularExpression number(QStringLiteral("^\\s*([-+]?(\\d+(\\.\\d*)?|\\.\\d+))"));
  const QRegularExpressionMatch m = number.match(text);
  return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

QString QelNPointSourceRules::AngleText(double degrees)
{
  return QString::number(degrees, 'g', 6) + QChar(0x00B0);
}

double QelNPointSourceRules::CandidateAngle(bool bothCombos, const QString& rowOneText)
{
  return bothCombos ? LeadingNumber(rowOneText) : 10.0;
}

bool QelNPointSourceRules::MaxAngleExceeded(double candidate, const QVector<double>& splays)
{
  // Every splay counts by its magnitude, the candidate's too: a splay of
  // the other sign turns the fan further, it does not take turns back.
  double sum = std::fabs(candidate);
  for (double s : splays)
    sum += std::fabs(s);
  return kMaxTotalSplayDeg < sum;
}

QVector<double> QelNPointSourceRules::Angles(const QelProductDefinition& def, const QString& model)
{
  QVector<double> out;
  for (const QJsonValue& v : NPointSourceOwnContextAngles(def, model))
    out.append(v.toDouble());
  return out;
}

QStringList QelNPointSourceRules::AngleTexts(const QVector<double>& angles)
{
  QStringList out;
  for (double a : angles)
    out.append(AngleText(a));
  return out;
}

QStringList QelNPointSourceRules::ClusterPlates(const QelProductDefinition& def)
{
  QStringList plates = def.ModelsWithRole(QStringLiteral("halfSplayPlate"));
  auto largest = [&](const QString& p) {
    const QVector<double> a = Angles(def, p);
    return a.isEmpty() ? 0.0 : *std::max_element(a.begin(), a.end());
  };
  std::stable_sort(plates.begin(), plates.end(),
                   [&](const QString& a, const QString& b) { return largest(a) < largest(b); });
  return plates;
}

QString QelNPointSourceRules::TopFrame(const QelProductDefinition& def)
{
  return def.ModelsWithRole(QStringLiteral("nPointSourceTopFrame")).value(0);
}

QStringList QelNPointSourceRules::JoinableCabinets(const QelProductDefinition& def, const QString& accessory)
{
  if (!ClusterPlates(def).contains(accessory) && TopFrame(def) != accessory)
    return {};
  const QelProductModel* m = def.Model(accessory);
  QStringList out;
  const QStringList cabinets = def.List(QStringLiteral("nPointSource"));
  for (const QJsonValue& v : m->rigging.value(QStringLiteral("flown")).toObject().value(QStringLiteral("next")).toArray())
    if (cabinets.contains(v.toString()))
      out.append(v.toString());
  return out;
}

bool QelNPointSourceRules::HasConstraints(const QelProductDefinition& def, const QString& model)
{
  return !NPointSourceOwnContextAngles(def, model).isEmpty();
}

QelNPointSourceSplayChoice QelNPointSourceRules::RefillAfterPlate(const QString& oldText, const QStringList& offered)
{
  QelNPointSourceSplayChoice out;
  out.texts = offered;
  if (offered.isEmpty())
    return out;
  out.selected = offered.indexOf(oldText);
  if (out.selected < 0)
    out.selected = LeadingNumber(oldText) > LeadingNumber(offered.last()) + 1.0 ? offered.size() - 1 : 0;
  return out;
}

QelNPointSourceSplayChoice QelNPointSourceRules::LimitList(const QVector<double>& angles, int maxAngle,
                                                          int selectedIndex)
{
  QelNPointSourceSplayChoice out;
  for (double a : angles)
    if (a <= maxAngle)
      out.texts.append(AngleText(a));
  out.selected = selectedIndex >= 0 && selectedIndex < out.texts.size() ? selectedIndex : -1;
  return out;
}

QelNPointSourceFirstLimit QelNPointSourceRules::LimitFirst(const QelProductDefinition& def, int maxAngle,
                                                           bool keepIndex, const QString& shownPlate,
                                                           int selectedIndex)
{
  const QStringList plates = ClusterPlates(def);
  QelNPointSourceFirstLimit out;
  out.plate = plates.value(0);
  if (!shownPlate.isEmpty()) {
    if (maxAngle < 45 && shownPlate != plates.value(0)) {
      out.plateForced = true;
      keepIndex = true;
    } else if (maxAngle >= 45 && shownPlate == plates.value(1)) {
      out.plate = plates.value(1);
    }
  }
  const QVector<double> angles = Angles(def, out.plate);
  if (angles.isEmpty())
    return out;
  out.listChanged = true;
  out.splay = LimitList(angles, maxAngle, keepIndex ? selectedIndex : -1);
  if (!keepIndex)
    out.splay.selected = out.splay.texts.indexOf(QString::number(maxAngle) + QChar(0x00B0));
  if ((out.plateForced || out.splay.selected < 0) && !out.splay.texts.isEmpty())
    out.splay.selected = out.splay.texts.size() - 1;
  return out;
}

QelNPointSourceSplayChoice QelNPointSourceRules::LimitSecond(const QelProductDefinition& def, int maxAngle,
                                                            bool callerLimit, const QString& shownPlate,
                                                            int selectedIndex)
{
  const QStringList plates = ClusterPlates(def);
  const QString plate = shownPlate == plates.value(1) ? plates.value(1) : plates.value(0);
  const int limit = callerLimit ? maxAngle : (plate == plates.value(1) ? kLargerPlateLimitDeg : kSmallerPlateLimitDeg);
  QelNPointSourceSplayChoice out = LimitList(Angles(def, plate), limit, selectedIndex);
  if (out.selected < 0 && !out.texts.isEmpty())
    out.selected = out.texts.size() - 1;
  return out;
}

QelNPointSourceValidationPlan QelNPointSourceRules::Validate(int n, int c, bool topFrameShown,
                                                             const QStringList& topSplayTexts, int topSplaySelected,
                                                             double f, double s)
{
  using Call = QelNPointSourceLimitCall;
  QelNPointSourceValidationPlan plan;
  if (c < 2 || !topFrameShown)
    return plan;
  plan.act = true;
  const QString t25 = QStringLiteral("25") + QChar(0x00B0);
  plan.remove25 = n >= 3 && topSplayTexts.contains(t25);
  plan.add25 = n < 3 && !topSplayTexts.contains(t25);
  const QelNPointSourceSplayChoice top = ApplyTop25(plan, topSplayTexts, topSplaySelected);
  plan.topSplay = top.selected >= 0 ? int(LeadingNumber(top.texts.at(top.selected))) : 0;

  const int t = plan.topSplay;
  auto first = [&](int a, bool keep) { plan.calls.append(Call{Call::FirstConnection, a, keep}); };
  auto second = [&](int a, bool limit) { plan.calls.append(Call{Call::SecondConnection, a, limit}); };
  auto both = [&]() { first(70, true); second(50, false); };
  bool e = true;
  if (n < 3) {
    switch (t) {
      case -5: case 0: both(); break;
      case 5: both(); e = f != 70; break;
      case 10: both(); e = f < 60; break;
      case 15: both(); e = f < 50; break;
      case 20: both(); e = f < 35; break;
      case 25: e = f == 0 || s == 0; break;
      default: break;
    }
  } else {
    switch (t) {
      case -5: case 0: both(); break;
      case 5:
        if (f == 70) { first(65, false); second(35, true); }
        else { first(65, true); if (f == 65) second(35, true); else if (f == 60) second(45, true); else second(50, false); }
        break;
      case 10:
        if (f >= 60) { second(55, true); second(35, true); }
        else { first(55, true); if (f == 55) second(35, true); else if (f == 50) second(45, true); else second(50, false); }
        break;
      case 15:
        if (f >= 55) { second(45, true); second(30, true); }
        else {
          first(45, true);
          if (f == 45) second(30, true);
          else if (f == 40) second(45, true);
          else if (f == 35) second(65, true);
          else second(50, false);
        }
        break;
      case 20:
        first(30, true);
        if (f >= 35) { second(30, true); second(45, true); }
        else if (f == 30) second(45, true);
        else if (f == 25) second(65, true);
        else second(50, false);
        break;
      default: break;
    }
  }
  plan.addRowEnabled = e && n < 3;
  return plan;
}

QelNPointSourceSplayChoice QelNPointSourceRules::ApplyTop25(const QelNPointSourceValidationPlan& plan,
                                                           const QStringList& texts, int selected)
{
  QelNPointSourceSplayChoice out{texts, selected};
  const QString t25 = QStringLiteral("25") + QChar(0x00B0);
  if (plan.remove25) {
    const int at = out.texts.indexOf(t25);
    out.texts.removeAt(at);
    if (out.selected > at || (out.selected == at && at >= out.texts.size()))
      --out.selected;
  } else if (plan.add25) {
    out.texts.append(t25);
  }
  if (out.selected >= out.texts.size())
    out.selected = out.texts.size() - 1;
  return out;
}

QelNPointSourceSplayChoice QelNPointSourceRules::ReferenceList(int loudspeakers, int oldSelected, bool* recompute)
{
  QelNPointSourceSplayChoice out;
  for (int i = 1; i <= loudspeakers; ++i)
    out.texts.append(QString::number(i));
  const bool removed = oldSelected == loudspeakers && loudspeakers > 0;
  if (recompute)
    *recompute = removed;
  if (removed)
    out.selected = oldSelected - 1;
  else
    out.selected = oldSelected >= 0 && oldSelected < out.texts.size() ? oldSelected : (out.texts.isEmpty() ? -1 : 0);
  return out;
}
