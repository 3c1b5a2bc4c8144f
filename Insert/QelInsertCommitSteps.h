// Further steps the pages of the Insert Loudspeaker window take alike when
// they commit their array or write their rigging report (beside those of
// QelInsertCommitSupport.h): the position check that opens OK and Apply, the
// rig result as rigging data, the question before an existing rigging
// outline is replaced, and a row's splay text as a value. Free functions;
// GUI thread only.
#pragma once

#include "Systems/QelRiggingData.h"

#include <QString>

class QDoubleSpinBox;
struct QelRigCalculatorResult;

// The reference point of the three fields (current distance unit) lies
// within the venue limits.
bool InsertPositionIsValid(const QDoubleSpinBox *x, const QDoubleSpinBox *y, const QDoubleSpinBox *z);
// OK and Apply begin alike: a reference point outside the venue limits is
// refused with its warning and the focus on X; otherwise the predicted
// pressure map goes and true.
bool InsertCommitBegins(QDoubleSpinBox *x, QDoubleSpinBox *y, QDoubleSpinBox *z);

// The rig result as the record's rigging data: totals and per-element
// capacities; withPoints adds the point lists in their left-facing form.
QelRiggingData RiggingDataFromRigResult(const QelRigCalculatorResult &result, bool withPoints);

// Asked through the message hook; only Yes replaces the outline.
bool AskReplaceRiggingOutline(const QString &outlineFile);

// A row's splay text without its last character (the degree sign), negated:
// the value the project takes; 0 for no number.
double InsertCommitSplay(const QString &text);
