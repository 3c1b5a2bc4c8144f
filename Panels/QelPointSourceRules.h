#pragma once
// Widget-free rules of a point-source array's element table, shared by the
// settings panel and the insert page: the reference-loudspeaker list and the
// reference index it gives, the anchor-point codes, which splay list each row
// offers about the reference (signs flipped below it, halved and mirrored at a
// mid-point), the move of the remembered splays when the reference moves, and
// the cap on the total splay read from the first row's model.
#include <QString>
#include <QStringList>
#include <QVector>

class QelProductDefinition;

// Where a row's splay list comes from and how its angles are scaled.
struct QelPointSourceRowList {
  enum Source {
    OwnUnderAbove,   // the row's own model, keyed by the model of the row above
    OwnUnderNext,    // row 0 before the reference: its own model keyed by row 1's model
    LowerUnderItself,// a mid-point pair: the lower row's model keyed by itself
    ZeroOnly         // the reference row: the single entry "0°"
  };
  Source source = OwnUnderAbove;
  double factor = 1.0;
  bool operator==(const QelPointSourceRowList& o) const { return source == o.source && factor == o.factor; }
};

// The remembered splays after the reference moved, and the element whose stored
// splay was doubled first because the old reference was a mid-point (-1: none).
struct QelPointSourceReferenceMove {
  QStringList splays;
  int doubledElement = -1;
  QString doubledText;
};

class QelPointSourceRules {
public:
  // Anchor-point codes of a point-source array's system anchor.
  static constexpr int kAnchorFrontElement = 0;
  static constexpr int kAnchorRearElement = 14;
  static constexpr int kAnchorFrontMidPoint = 15;
  static constexpr int kAnchorRearMidPoint = 16;

  // A splay's text: general format, 6 significant digits, then "°".
  static QString SplayText(double degrees);
  // The number of a splay text: its last character dropped ("-5°" -> -5).
  static double SplayNumber(const QString& text);
  static QString NegatedText(const QString& text);
  static QStringList ScaledTexts(const QVector<double>& angles, double factor);

  // "1", "1.5", "2", ... for rows cabinets: 2 * rows - 1 entries (none for 0 rows).
  static QStringList ReferenceList(int rows);
  // The cabinet entry k designates: k / 2 rounded down (0 for k <= 0); the upper
  // neighbour for a mid-point.
  static int ReferenceIndex(int entry);
  static bool IsMidPoint(int entry) { return entry > 0 && entry % 2 == 1; }
  // A stored reference text names a mid-point when its number has a fraction.
  static bool StoredIsMidPoint(const QString& stored);
  // The entry of a stored reference text in the list of rows cabinets; -1 when
  // the text is not listed.
  static int EntryOf(int rows, const QString& stored);
  static int AnchorPoint(bool rear, bool midPoint);

  // The selection after the list is refilled for a new row count: the old entry
  // when still listed, else one or two entries back; activate is set when the
  // reference has to be re-applied.
  static int ReselectAfterRefill(int oldEntry, int rows, bool* activate);

  // The list row offers when the reference is entry of a table of rows rows.
  static QelPointSourceRowList RowList(int row, int entry);
  // The two texts a mid-point pair shows for the whole splay between them:
  // upper -v/2, lower v/2.
  static QStringList MidPointPair(const QString& wholeSplay);

  // Moves the remembered splays (the elements' own, in order) from the old
  // reference cabinet to the reference of newEntry; a mid-point old reference
  // first doubles the splay of the element below it.
  static QelPointSourceReferenceMove MoveReference(const QStringList& elementSplays, const QString& oldStored,
                                                   int oldIndex, int newEntry);

  // The cap on the sum of the absolute splays, by the first row's model.
  static double Cap(const QelProductDefinition& def, const QString& firstModel);
  static double AbsoluteTotal(const QStringList& splays);
  static double SignedTotal(const QStringList& splays);
  // A splay choice is accepted up to the cap, equal included.
  static bool WithinCap(double absoluteTotal, double cap) { return absoluteTotal <= cap; }
  // Adding is refused when the candidate (the last row's absolute splay) and
  // the total together exceed the cap.
  static bool AddExceedsCap(double cap, double candidate, double absoluteTotal)
  {
    return cap < candidate + absoluteTotal;
  }
};
