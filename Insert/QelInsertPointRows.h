// The point rows of the Insert Free Draw and multilevel visual aid windows:
// column 0 names the row ("  Point n" when made, "Point n" when renumbered),
// columns 1 to 3 each hold a 72 x 28 cell frame with one borderless number
// field. The frame's "Point Field" property carries the field's address for
// readers that go by it; this program finds the field as the frame's child.
// Free functions only; GUI thread only.
#pragma once

#include <QList>

class QTableWidget;
class QelCustomDoubleSpinBox;

namespace QelInsertPointRows {

// The table as both windows set it up: headers hidden, no editing, no
// selection, rows 29 high, columns 252, 73, 73 and a stretching last one.
void SetUp(QTableWidget *table);

// Inserts a row at row (-1: after the last) showing the three values with
// six significant digits; precisionColumn (1 to 3, 0 for none) is the
// column whose field shows two decimals whatever the distance unit.
void InsertRow(QTableWidget *table, const double *values, int row, int precisionColumn);

// Rows from first on get "Point n" with n = index + offset.
void Renumber(QTableWidget *table, int first, int offset);

// The field of a cell of columns 1 to 3; null without a frame there.
QelCustomDoubleSpinBox *Field(const QTableWidget *table, int row, int column);

// The field's shown text read as a number.
double FieldValue(const QelCustomDoubleSpinBox *field);

// Clears the selection, switches to single selection and selects the row.
void SelectOnly(QTableWidget *table, int row);

// No rows.
void Clear(QTableWidget *table);

// Tab goes from the table through every row's fields, X, Y and Z, in row
// order.
void ChainTabOrder(QTableWidget *table);

// The selected row goes when more than two points stay: the rows below are
// numbered again, the point count drops and the row now at the place (or
// the last) is selected. False when nothing went.
bool DeleteSelected(QTableWidget *table, int &selectedRow, int &pointCount);

} // namespace QelInsertPointRows
