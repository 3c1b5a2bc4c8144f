// The point rows of the Insert Free Draw and multilevel visual aid windows:
// column 0 names the row ("  Point n" when made, "Point n" when renumbered),
// columns 1 to 3 each hold a 72 x 28 cell frame with one borderless number
// field. The frame's "Point Field" property carries the field's address for
// readers that go by it; this program finds the field as the frame's child.
// Free functions only; GUI thread only.
#pragma once

#include <QList>

#include <functional>
#include <initializer_list>

class FocusForwarder;
class QCloseEvent;
class QComboBox;
class QKeyEvent;
class QMainWindow;
class QTableWidget;
class QWidget;
class QelCustomDoubleSpinBox;
class QelProject;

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

// ---- The two windows' shared frame.

// The window as both are made: a fixed-size window with title and close
// button, the layer list with the program's item delegate, the point table
// set up (SetUp).
void SetUpWindow(QMainWindow *window, QComboBox *layerList, QTableWidget *table);

// Tab runs from the name through the fields between (in their order) into
// the table; two forwarders close the loop: Tab past the table reaches the
// name, Shift+Tab before the name the table.
void ChainNameAndTable(QWidget *name, std::initializer_list<QWidget *> between, QTableWidget *table,
                       FocusForwarder *&nameForwarder, FocusForwarder *&tableForwarder);

// The length of a new drawing's second row: 10 m in the display unit, but
// 30 for a project in feet and 360 for one in inches.
double SecondRowLength(const QelProject *project);

// The project's layers that can take a drawing (not locked, holding no DXF
// or SketchUp model) in the list, its current layer chosen.
void FillDrawingLayers(QComboBox *layerList, QelProject *project);

// A zero row goes below the selected one (precisionColumn as InsertRow):
// the rows below are numbered again, the point count rises and the new row
// is selected.
void InsertBelowSelected(QTableWidget *table, int precisionColumn, int &selectedRow, int &pointCount);

// The clicked row becomes the selected one.
void SelectClicked(QTableWidget *table, int row, int &selectedRow);

// The windows' Insert keys: Return alone, or Enter with Shift.
bool IsInsertKey(const QKeyEvent *event);

// A close of the window only hides it (it lives on for the whole run). A
// close the window did not start itself (closingHandled unset) also resets
// it: reset runs once, with closingHandled set meanwhile.
void HideOnClose(QWidget *window, QCloseEvent *event, bool &closingHandled, const std::function<void()> &reset);

} // namespace QelInsertPointRows
