// Steps every hosted page of the Insert Loudspeaker window takes alike when
// it commits its array or writes its rigging report: the position check that
// opens OK and Apply, the anchor position of an insertion from the preview
// (rear reference point one cabinet depth forward), the rig result as
// rigging data, and the question before an existing rigging outline is
// replaced. Free functions; GUI thread only.
#pragma once

#include "Systems/QelRiggingData.h"

#include <QString>

class QDoubleSpinBox;
class QelSystemObject;
struct QelRigCalculatorResult;

// OK and Apply begin alike: a reference point (fields in the current
// distance unit) outside the venue limits is refused with its warning and
// the focus on X; otherwise the predicted pressure map goes and true.
bool InsertCommitBegins(QDoubleSpinBox *x, QDoubleSpinBox *y, QDoubleSpinBox *z);

// The anchor position of an inserted array, metres: the preview's anchor;
// for the rear reference point the world position of the preview's stored
// reference point moved by the depth of depthModel along the preview's own
// x axis. Without a preview record the fields (metres) as given; without
// physical data of depthModel the preview's anchor.
void InsertAnchorPosition(QelSystemObject *preview, const QString &depthModel, bool rear, const double *fields,
                          double *out);

// The rig result as the record's rigging data: totals and per-element
// capacities; withPoints adds the point lists in their left-facing form.
QelRiggingData RiggingDataFromRigResult(const QelRigCalculatorResult &result, bool withPoints);

// Asked through the message hook; only Yes replaces the outline.
bool AskReplaceRiggingOutline(const QString &outlineFile);
