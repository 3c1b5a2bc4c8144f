/*
 * Holds the calculations behind a point-source array's splay texts and its reference loudspeaker,
 * without any widgets or stored state. Splays travel as texts with a degree sign, are turned into
 * numbers for arithmetic and written back in the same form, so that they can be matched against
 * list entries. A reference is an entry in a list of whole and half numbers, and that entry
 * decides which angles a row offers and how splays change when the reference moves.
 */
#include "Panels/QelPointSourceRules.h"

#include "SpeakerData/QelProductDefinition.h"

#include <QtMath>
#include <cmath>

QString QelPointSourceRules::SplayText(double degrees)
{
  if (degrees == 0.0)
    degrees = 0.0;  // no "-0°"
  return QString::number(degrees, 'g', 6) + QChar(0x00B0);
}

// Drops the last character unread, so the text must end in the degree sign. A lone blank gives 0.
double QelPointSourceRules::SplayNumber(const QString& text)
{
  return text.left(text.size() - 1).toDouble();
}

QString QelPointSourceRules::NegatedText(const QString& text)
{
  return SplayText(-SplayNumber(text));
}

QStringList QelPointSourceRules::ScaledTexts(const QVector<double>& angles, double factor)
{
  QStringList out;
  for (double a : angles)
    out.append(SplayText(a * factor));
  return out;
}

// Yields 2n - 1 entries for n rows: three rows give 1, 1.5, 2, 2.5, 3. Halves therefore sit at odd
// positions.
QStringList QelPointSourceRules::ReferenceList(int rows)
{
  QStringList out;
  for (int i = 0; i < rows; ++i) {
    out.append(QString::number(i + 1));
    if (i + 1 < rows)
      out.append(QString::number(i + 1.5, 'g', 6));
  }
  return out;
}

// For a half this is the upper cabinet: entry 3, "2.5", gives 1.
int QelPointSourceRules::ReferenceIndex(int entry)
{
  return entry > 0 ? entry / 2 : 0;
}

bool QelPointSourceRules::StoredIsMidPoint(const QString& stored)
{
  bool ok = false;
  const double v = stored.toDouble(&ok);
  return ok && v != std::floor(v);
}

int QelPointSourceRules::EntryOf(int rows, const QString& stored)
{
  return ReferenceList(rows).indexOf(stored);
}

int QelPointSourceRules::AnchorPoint(bool rear, bool midPoint)
{
  if (midPoint)
    return rear ? kAnchorRearMidPoint : kAnchorFrontMidPoint;
  return rear ? kAnchorRearElement : kAnchorFrontElement;
}

// Counts on at most one row having gone. From three rows to two the list shrinks to 3 entries: old
// entry 3, "2.5", and old entry 4, "3", both become entry 2, "2".
int QelPointSourceRules::ReselectAfterRefill(int oldEntry, int rows, bool* activate)
{
  const int count = ReferenceList(rows).size();
  if (activate)
    *activate = false;
  if (oldEntry < count)
    return oldEntry;
  if (activate)
    *activate = true;
  return oldEntry == count ? oldEntry - 1 : oldEntry - 2;
}

QelPointSourceRowList QelPointSourceRules::RowList(int row, int entry)
{
  const int ref = ReferenceIndex(entry);
  if (IsMidPoint(entry)) {
    // The contexts are stored with the sign of a row above the reference.
    // The lower row of the pair lies below the reference, so it offers half
    // of them negated, as every row below does; the upper row mirrors it. The
    // pair thus shows the stored element texts: upper minus half, lower plus
    // half of the whole splay between the two cabinets.
    if (row == ref)
      return {QelPointSourceRowList::LowerUnderItself, 0.5};
    if (row == ref + 1)
      return {QelPointSourceRowList::LowerUnderItself, -0.5};
  } else if (row == ref) {
    return {QelPointSourceRowList::ZeroOnly, 0.0};
  }
  if (row == 0 && ref > 0)
    return {QelPointSourceRowList::OwnUnderNext, 1.0};
  return {QelPointSourceRowList::OwnUnderAbove, row > ref ? -1.0 : 1.0};
}

QStringList QelPointSourceRules::MidPointPair(const QString& wholeSplay)
{
  const double v = SplayNumber(wholeSplay);
  return {SplayText(-v / 2.0), SplayText(v / 2.0)};
}

QelPointSourceReferenceMove QelPointSourceRules::MoveReference(const QStringList& elementSplays,
                                                               const QString& oldStored, int oldIndex, int newEntry)
{
  QelPointSourceReferenceMove move;
  move.splays = elementSplays;
  if (StoredIsMidPoint(oldStored)) {
    const int below = static_cast<int>(std::floor(oldStored.toDouble()));
    if (below >= 0 && below < move.splays.size()) {
      move.doubledElement = below;
      move.doubledText = SplayText(SplayNumber(move.splays[below]) * 2.0);
      move.splays[below] = move.doubledText;
    }
  }
  const int last = move.splays.size() - 1;
  const int oldRef = qBound(0, oldIndex, qMax(0, last));
  const int newRef = qBound(0, ReferenceIndex(newEntry), qMax(0, last));
  // Splays between the old and new reference shift by one row and change sign. Moving from row 0
  // to row 2 turns 0, -4, -6 into 4, 6, 0, and moving back restores them. Each loop runs in the
  // direction that reads a value before overwriting it.
  if (oldRef < newRef) {
    for (int p = oldRef + 1; p <= newRef; ++p)
      move.splays[p - 1] = NegatedText(move.splays[p]);
  } else if (newRef < oldRef) {
    for (int p = oldRef; p >= newRef + 1; --p)
      move.splays[p] = NegatedText(move.splays[p - 1]);
  }
  // A mid-point has no zero row; its pair is selected later from the whole splay below.
  if (!IsMidPoint(newEntry) && newRef <= last && last >= 0)
    move.splays[newRef] = SplayText(0.0);
  return move;
}

double QelPointSourceRules::Cap(const QelProductDefinition& def, const QString& firstModel)
{
  return def.PointSourceSplayCapDeg(firstModel);
}

// Bends on both sides of the reference add up: 4, 0 and -6 give 10, where SignedTotal gives -2.
double QelPointSourceRules::AbsoluteTotal(const QStringList& splays)
{
  double sum = 0.0;
  for (const QString& s : splays)
    sum += std::fabs(SplayNumber(s));
  return sum;
}

double QelPointSourceRules::SignedTotal(const QStringList& splays)
{
  double sum = 0.0;
  for (const QString& s : splays)
    sum += SplayNumber(s);
  return sum;
}
