#pragma once
// Widget-free rules of the N-point-source element grid: the block counts with
// the add and remove buttons' states, the cap on the total splay, the plate
// and splay lists read from the product data, the limiting of the stacked
// array's two connections and its validation against the top frame's tilt,
// and the reference-loudspeaker list. The insert page and the settings panel
// both run these; the grid widget only renders and reads back their results.
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVector>

class QelProductDefinition;

// Loudspeaker and connection counts of one grid, and the button states that
// follow from them. Blocks alternate: loudspeaker, connection, loudspeaker...
struct QelNPointSourceBlockCounts {
  static constexpr int kMaxLoudspeakers = 3;
  int loudspeakers = 0;
  int connections = 0;
  bool addEnabled = true;
  bool removeEnabled = false;

  int Blocks() const { return loudspeakers + connections; }
  // The kind the next added block has: a connection when the block count is odd.
  bool NextIsConnection() const { return Blocks() % 2 == 1; }
  // Adds one block of the given kind; returns the side-by-side table column it takes.
  int Add(bool connection);
  // Removes the last block; the first loudspeaker is never removed. Returns the
  // table column that was emptied, or -1 when nothing was removed.
  int Remove();
};

// One limiting call of the stacked validation: the first connection
// (`UpdateClusterPlate`) or the second (`UpdateSystemElements`).
struct QelNPointSourceLimitCall {
  enum Target { FirstConnection, SecondConnection };
  Target target = FirstConnection;
  int maxAngle = 0;
  bool flag = false;  // keepIndex for the first connection, callerLimit for the second
  bool operator==(const QelNPointSourceLimitCall& o) const
  {
    return target == o.target && maxAngle == o.maxAngle && flag == o.flag;
  }
};

// What the stacked validation does for one state of the grid.
struct QelNPointSourceValidationPlan {
  bool act = false;          // false: the grid is left as it is
  int topSplay = 0;          // T, the top frame's tilt, truncated
  bool add25 = false;        // append "25°" to the top splay list
  bool remove25 = false;     // remove "25°" from it
  QVector<QelNPointSourceLimitCall> calls;
  bool addRowEnabled = true;
};

// A rebuilt splay list and its selection (-1: nothing selected).
struct QelNPointSourceSplayChoice {
  QStringList texts;
  int selected = -1;
};

// The first connection's limit: the plate both its cells must show, whether it
// was forced, and the splay list.
struct QelNPointSourceFirstLimit {
  QString plate;
  bool plateForced = false;
  bool listChanged = false;  // false: the splay cell is left alone
  QelNPointSourceSplayChoice splay;
};

// Grid cell positions, x the table column and y the row. Loudspeaker and
// connection blocks are counted from 0 in array order by kind.
struct QelNPointSourceCells {
  enum LoudspeakerCell { Model, Processor, Output };
  static QPoint Loudspeaker(bool stacked, int block, LoudspeakerCell cell);
  enum ConnectionCell { UpperPlate, Splay, LowerPlate };
  static QPoint Connection(bool stacked, int block, ConnectionCell cell);
  // A plate cell's partner and the splay cell of its connection, from the
  // plate's row and column; false for a row that holds no plate.
  static bool PlatePartner(int row, int column, bool senderIsUpper, QPoint* partner, QPoint* splay);
};

class QelNPointSourceRules {
public:
  static constexpr double kMaxTotalSplayDeg = 350.0;
  static constexpr int kSmallerPlateLimitDeg = 50;
  static constexpr int kLargerPlateLimitDeg = 70;

  // The number a cell text starts with ("10°" -> 10, "abc" -> 0).
  static double LeadingNumber(const QString& text);
  // An angle's cell text: the number and "°".
  static QString AngleText(double degrees);

  // The candidate angle of the cap check: the row-1 text of the last table
  // column when rows 0 and 1 of that column both hold a combo, else 10.
  static double CandidateAngle(bool bothCombos, const QString& rowOneText);
  // True when one more block would take the total splay beyond the cap: the
  // candidate and the existing splays all enter as absolute values.
  static bool MaxAngleExceeded(double candidate, const QVector<double>& splays);

  // The product data's cluster plates, the smaller (lower largest angle) first,
  // and the top frame.
  static QStringList ClusterPlates(const QelProductDefinition& def);
  static QString TopFrame(const QelProductDefinition& def);
  // The cabinets a plate or the top frame may join; empty for other models.
  static QStringList JoinableCabinets(const QelProductDefinition& def, const QString& accessory);
  // Whether a model offers splay constraints (a context list under its own name).
  static bool HasConstraints(const QelProductDefinition& def, const QString& model);
  // The angles offered under a plate or the top frame, ascending as stored.
  static QVector<double> Angles(const QelProductDefinition& def, const QString& model);
  static QStringList AngleTexts(const QVector<double>& angles);

  // The splay list after a plate choice: the old text kept when offered, else
  // the last angle when the old one lies more than 1° above it, else the first.
  static QelNPointSourceSplayChoice RefillAfterPlate(const QString& oldText, const QStringList& offered);

  // The first connection's limit to maxAngle (stacked layout).
  static QelNPointSourceFirstLimit LimitFirst(const QelProductDefinition& def, int maxAngle, bool keepIndex,
                                              const QString& shownPlate, int selectedIndex);
  // The second connection's limit: the plate's own limit unless callerLimit.
  static QelNPointSourceSplayChoice LimitSecond(const QelProductDefinition& def, int maxAngle, bool callerLimit,
                                                const QString& shownPlate, int selectedIndex);

  // The stacked validation: C connections, N loudspeakers, the top splay list
  // and its selection, the first and last connection splays f and s.
  static QelNPointSourceValidationPlan Validate(int loudspeakers, int connections, bool topFrameShown,
                                                const QStringList& topSplayTexts, int topSplaySelected,
                                                double f, double s);
  // The top splay list after the "25°" rule, and its selection.
  static QelNPointSourceSplayChoice ApplyTop25(const QelNPointSourceValidationPlan& plan, const QStringList& texts,
                                               int selected);

  // The reference-loudspeaker list "1".."N" and its selection after a refill;
  // recompute is set when the selected loudspeaker was the one removed.
  static QelNPointSourceSplayChoice ReferenceList(int loudspeakers, int oldSelected, bool* recompute = nullptr);

private:
  static QelNPointSourceSplayChoice LimitList(const QVector<double>& angles, int maxAngle, int selectedIndex);
};
