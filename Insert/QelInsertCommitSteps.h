// The first step of OK and Apply on the insert pages: the reference point
// the page's X, Y and Z fields give (current distance unit) is checked
// against the venue limits. Outside them the page's warning is shown and X
// takes the focus; inside, the pressure map is cleared. GUI thread only.
#pragma once

class QelCustomDoubleSpinBox;

// The reference point of the three fields lies within the venue limits.
bool InsertPositionIsValid(const QelCustomDoubleSpinBox *x, const QelCustomDoubleSpinBox *y,
                           const QelCustomDoubleSpinBox *z);
// The check with its warning and focus (false), or the pressure map cleared (true).
bool InsertCommitBegins(QelCustomDoubleSpinBox *x, QelCustomDoubleSpinBox *y, QelCustomDoubleSpinBox *z);
