// The point table of a free drawing or multilevel visual aid, shared by the
// properties tab and the advanced-properties window, which show the same rows
// side by side. Column 0 holds the label "P" + row number; columns 1 to 3 a
// cell frame holding a number field that carries its "Row" and "Column", kept
// right after every insert and removal. The windows keep their own current
// row and connect each new field to their own slot through the cell hook; the
// fields are found as children of their frames. GUI thread only.
#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <vector>

class QDoubleSpinBox;
class QObject;
class QTableWidget;
class QelObject;
class QelProject;
class QWidget;
class QelCustomDoubleSpinBox;

namespace QelPointTable {

// The tab's narrow table or the advanced window's stretching one.
enum class Layout { Tab, Advanced };

// Runs once for every field a new row brings.
using CellHook = std::function<void(QelCustomDoubleSpinBox *)>;

// Column widths (and the advanced window's stretching header).
void SetUp(QTableWidget *table, Layout layout);

// No rows, no current row.
void Clear(QTableWidget *table, int &current);

// A row of three values (null: zeros) at row (-1 or past the end: appended);
// the rows below it are renumbered. The values enter with six significant digits.
void InsertRow(QTableWidget *table, Layout layout, const CellHook &hook, const float *values, int row);

// Removes the row (nothing outside the table) and renumbers the rows below.
void RemoveRow(QTableWidget *table, int row);

// The field of a cell (columns 1 to 3); null where the row has none.
QelCustomDoubleSpinBox *Cell(const QTableWidget *table, int row, int column);

// The field's shown text read as a number (0 without a field).
double ShownValue(const QDoubleSpinBox *field);

// The cell's shown text read as a number (0 without a field).
double CellValue(const QTableWidget *table, int row, int column);

// Sets the cell (with its signals blocked when asked).
void SetCell(QTableWidget *table, int row, int column, double value, bool blocked);

// value as the general format with six significant digits gives it back.
double SixDigits(double value);

// Clears the selection and selects the row (nothing outside the table).
void SelectRow(QTableWidget *table, int row);

// The Add button: (0, 0, 0) after the current row (first without one), which
// becomes current and selected.
void InsertAfterCurrent(QTableWidget *table, Layout layout, const CellHook &hook, int &current);

// The Del button: refused (false) below three rows or without a current row;
// otherwise the current row goes, the row that moves up (or the new last row)
// becomes current and is selected.
bool DeleteCurrent(QTableWidget *table, int &current);

// Clears and fills one row per complete triple (a trailing incomplete one is
// left out); the last row becomes current, nothing is selected.
void FillTriples(QTableWidget *table, Layout layout, const CellHook &hook, const std::vector<float> &values,
                 int &current);

// A visual aid's rows (distance, elevation, width; lengths in metres) shown
// with the lengths times fromMetres.
void FillVisualAid(QTableWidget *table, Layout layout, const CellHook &hook, const QList<double> &rows,
                   double fromMetres, int &current);

// The Z field of the last row; null for a table without fields.
QelCustomDoubleSpinBox *LastZCell(const QTableWidget *table);

// Moves the Tab-cycle watch of filter to the table's last Z field: off the
// previous one while it is still a field of the table.
void WatchLastCell(QTableWidget *table, QObject *filter, QWidget *&watched);

// The three values of every row that has fields, read from their texts.
std::vector<double> RowValues(const QTableWidget *table);

// The 1-based number of the first row before row (0-based) whose three values
// all equal row's within the common tolerance; 0 when none. asFloats compares
// against the earlier rows' single-precision values.
int DuplicateOf(const std::vector<double> &values, int row, bool asFloats);

// The venue object of that name: from the project's name map, else from
// its layers (not every kind is filed in the map). Null without a project.
QelObject *FindNamedObject(QelProject *project, const QString &name);

} // namespace QelPointTable
