// One worksheet of an .xls workbook held in memory: its tab name, its cells
// (text, whole number, floating-point number or format only), addressed by
// zero-based row and column within the format's 65,536 rows and 256 columns,
// and its merged ranges. Owned by its QelXlsWorkbook. Plain value holder; no
// thread rules beyond those of the workbook.
#pragma once

#include <QString>
#include <QVector>

#include <map>

// What a cell holds. A cell's format is the index of a cell format of its
// workbook (QelXlsWorkbook::CellFormatIndex); 15 is the workbook's plain one.
struct QelXlsCell
{
    enum Kind { Empty, Text, Integer, Double };

    Kind kind = Empty;
    QString text;
    double number = 0.0;
    int format = 15;

    void SetText(const QString &value);
    // A whole number keeps its kind in the file only within 30 bits (the
    // format's compact number); a larger one is written, and read back, as
    // a floating-point number.
    void SetInteger(int value);
    void SetDouble(double value);
    void SetFormat(int xfIndex) { format = xfIndex; }
};

// A merged range: its top-left cell and how many rows and columns it spans.
struct QelXlsMerge
{
    int row = 0;
    int column = 0;
    int rows = 1;
    int columns = 1;
    bool operator==(const QelXlsMerge &other) const
    {
        return row == other.row && column == other.column && rows == other.rows && columns == other.columns;
    }
};

class QelXlsSheet
{
public:
    static constexpr int kMaxRows = 65536;
    static constexpr int kMaxColumns = 256;

    explicit QelXlsSheet(const QString &name) : sheetName(name) {}

    QString Name() const { return sheetName; }
    void SetName(const QString &name) { sheetName = name; }

    // The cell, created empty on first use; null outside the format's rows
    // and columns.
    QelXlsCell *Cell(int row, int column);
    // The cell when it was ever created, else null; never creates one.
    const QelXlsCell *FindCell(int row, int column) const;

    // Merges rows x columns cells from (row, column). Refused (false,
    // nothing changes) for a span under two cells, one reaching past the
    // format's rows or columns, or one overlapping a range merged before.
    bool MergeCells(int row, int column, int rows, int columns);
    const QVector<QelXlsMerge> &Merges() const { return merges; }

    // Cells in row-major order, keyed by row * 256 + column.
    using CellMap = std::map<quint32, QelXlsCell>;
    const CellMap &Cells() const { return cells; }
    static quint32 CellKey(int row, int column) { return quint32(row) * kMaxColumns + quint32(column); }

    // One past the last row and column holding a cell (0, 0 when empty).
    int RowEnd() const;
    int ColumnEnd() const;

private:
    QString sheetName;
    CellMap cells;
    QVector<QelXlsMerge> merges;
};
