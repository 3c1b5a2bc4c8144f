#include "DataManager/QelXlsSheet.h"

void QelXlsCell::SetText(const QString &value)
{
    kind = Text;
    text = value;
    number = 0.0;
}

void QelXlsCell::SetInteger(int value)
{
    kind = Integer;
    text.clear();
    number = value;
}

void QelXlsCell::SetDouble(double value)
{
    kind = Double;
    text.clear();
    number = value;
}

QelXlsCell *QelXlsSheet::Cell(int row, int column)
{
    if (row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns)
        return nullptr;
    const quint32 key = CellKey(row, column);
    // Cells are mostly written in row-major order: the hint makes that an
    // append.
    auto hint = cells.empty() ? cells.end() : std::prev(cells.end());
    if (hint != cells.end() && hint->first < key)
        return &cells.emplace_hint(cells.end(), key, QelXlsCell())->second;
    return &cells[key];
}

const QelXlsCell *QelXlsSheet::FindCell(int row, int column) const
{
    if (row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns)
        return nullptr;
    const auto found = cells.find(CellKey(row, column));
    return found == cells.end() ? nullptr : &found->second;
}

bool QelXlsSheet::MergeCells(int row, int column, int rows, int columns)
{
    if (row < 0 || column < 0 || rows < 1 || columns < 1 || (rows == 1 && columns == 1))
        return false;
    if (qint64(row) + rows > kMaxRows || qint64(column) + columns > kMaxColumns)
        return false;
    for (const QelXlsMerge &m : merges) {
        const bool apartInRows = row + rows <= m.row || m.row + m.rows <= row;
        const bool apartInColumns = column + columns <= m.column || m.column + m.columns <= column;
        if (!apartInRows && !apartInColumns)
            return false;
    }
    merges.append(QelXlsMerge{row, column, rows, columns});
    return true;
}

int QelXlsSheet::RowEnd() const
{
    return cells.empty() ? 0 : int(cells.rbegin()->first / kMaxColumns) + 1;
}

int QelXlsSheet::ColumnEnd() const
{
    int end = 0;
    for (const auto &entry : cells)
        end = qMax(end, int(entry.first % kMaxColumns) + 1);
    return end;
}
