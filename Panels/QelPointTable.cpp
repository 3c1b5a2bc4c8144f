/*
 * Builds, renumbers and reads a table of three-value points whose cells are spin boxes set inside
 * frames. Inserts go through InsertRow, which makes the cells, runs the caller's hook and
 * renumbers the rows below; the fills and the Add button build on it. Reading goes through Cell,
 * which finds the field again from its frame, so no list of fields is kept. The current row and
 * the watched field live with the caller and are updated through references.
 */
#include "Panels/QelPointTable.h"

#include "Application/QelCommonUtils.h"
#include "Graphics/QelObject.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Project/QelProject.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QTableWidget>
#include <QTableWidgetItem>

#include <algorithm>

namespace QelPointTable {

namespace {

// Names of the dynamic properties that tell a slot which cell its field is in; Renumber rewrites
// the row, while the column is set once because columns do not move.
const char kRow[] = "Row";
const char kColumn[] = "Column";
// The fields show no step buttons.
const char kFieldStyle[] = "QDoubleSpinBox::up-button{border:none;width:0px;height:0px;}"
                           "QDoubleSpinBox::down-button{border:none;width:0px;height:0px;}"
                           "QDoubleSpinBox{background-color:#222222;color:#dedede;}";
constexpr int kCellHeight = 29;

QString Label(int row)
{
    return QCoreApplication::translate("QelPropertiesTab", "P%1").arg(row + 1);
}

QWidget *MakeCell(Layout layout, const CellHook &hook, int row, int column, double value)
{
    auto *frame = new QFrame;
    frame->setFixedHeight(kCellHeight);
    if (layout == Layout::Tab) {
        frame->setFixedWidth(40);
    } else {
        frame->setMinimumWidth(42);
        frame->setMaximumWidth(5000);
    }
    auto *box = new QHBoxLayout(frame);
    box->setContentsMargins(2, 2, 2, 2);
    box->setSpacing(0);
    box->setAlignment(Qt::AlignVCenter);
    // The field's parent makes it commit only typed and finished values.
    auto *field = new QelCustomDoubleSpinBox(frame);
    // The range must come before setValue: a spin box starts at 0 to 99.99 and would clamp -5 to
    // 0.
    field->setRange(-99999.99, 99999.99);
    field->setSingleStep(1.0);
    field->setAlignment(Qt::AlignCenter);
    field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    field->setStyleSheet(QString::fromLatin1(kFieldStyle));
    field->setProperty(kRow, row);
    field->setProperty(kColumn, column);
    field->setValue(SixDigits(value));
    // Focus given to the cell (the Tab cycle's wrap) lands in the field.
    frame->setFocusProxy(field);
    box->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    box->addWidget(field);
    box->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Last, so that a slot the hook connects does not fire for the initial value and finds both
    // properties set.
    if (hook)
        hook(field);
    return frame;
}

// Labels and "Row" properties of the rows from first on.
void Renumber(QTableWidget *table, int first)
{
    for (int row = std::max(first, 0); row < table->rowCount(); ++row) {
        if (QTableWidgetItem *label = table->item(row, 0))
            label->setText(Label(row));
        for (int column = 1; column <= 3; ++column)
            if (QelCustomDoubleSpinBox *field = Cell(table, row, column))
                field->setProperty(kRow, row);
    }
}

} // namespace

void SetUp(QTableWidget *table, Layout layout)
{
    QHeaderView *header = table->horizontalHeader();
    for (int column = 0; column < 4; ++column)
        header->resizeSection(column, layout == Layout::Tab ? (column == 0 ? 32 : 41) : 42);
    if (layout == Layout::Advanced)
        header->setSectionResizeMode(QHeaderView::Stretch);
}

void Clear(QTableWidget *table, int &current)
{
    // Dropping the rows also deletes their frames and fields, so a caller must not keep using
    // pointers to them.
    table->setRowCount(0);
    current = -1;
}

void InsertRow(QTableWidget *table, Layout layout, const CellHook &hook, const float *values, int row)
{
    if (row < 0 || row > table->rowCount())
        row = table->rowCount();
    table->insertRow(row);
    auto *label = new QTableWidgetItem(Label(row));
    label->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    table->setItem(row, 0, label);
    for (int column = 1; column <= 3; ++column)
        table->setCellWidget(row, column,
                             MakeCell(layout, hook, row, column, values ? double(values[column - 1]) : 0.0));
    // The new row already has its number; inserting at 1 of three rows turns the old P2 and P3
    // into P3 and P4.
    Renumber(table, row + 1);
}

void RemoveRow(QTableWidget *table, int row)
{
    if (row < 0 || row >= table->rowCount())
        return;
    table->removeRow(row);
    // The row below has moved up into this index, so numbering restarts here, not one further
    // down.
    Renumber(table, row);
}

QelCustomDoubleSpinBox *Cell(const QTableWidget *table, int row, int column)
{
    if (row < 0 || row >= table->rowCount() || column < 1 || column > 3)
        return nullptr;
    QWidget *frame = table->cellWidget(row, column);
    return frame ? frame->findChild<QelCustomDoubleSpinBox *>() : nullptr;
}

double CellValue(const QTableWidget *table, int row, int column)
{
    return ShownValue(Cell(table, row, column));
}

// Reads the text rather than value(), first by the field's locale ("1,5" where the comma is the
// decimal sign gives 1.5), then in the C locale; text that neither can read gives 0.
double ShownValue(const QDoubleSpinBox *field)
{
    if (!field)
        return 0.0;
    const QString text = field->cleanText();
    bool ok = false;
    const double value = field->locale().toDouble(text, &ok);
    return ok ? value : text.toDouble();
}

void SetCell(QTableWidget *table, int row, int column, double value, bool blocked)
{
    QelCustomDoubleSpinBox *field = Cell(table, row, column);
    if (!field)
        return;
    const QSignalBlocker blocker(blocked ? field : nullptr);
    field->setValue(value);
}

// Drops the noise of a float widened to double: 0.1f arrives as 0.100000001490116 and leaves as
// 0.1. Larger numbers lose decimals: 1234.5678 becomes 1234.57.
double SixDigits(double value)
{
    return QString::number(value, 'g', 6).toDouble();
}

void SelectRow(QTableWidget *table, int row)
{
    table->clearSelection();
    if (row >= 0 && row < table->rowCount())
        table->selectRow(row);
}

void InsertAfterCurrent(QTableWidget *table, Layout layout, const CellHook &hook, int &current)
{
    // Current 1 of three rows gives row 2; the minimum keeps an outdated current row from passing
    // the end.
    const int row = current < 0 ? 0 : std::min(current + 1, table->rowCount());
    InsertRow(table, layout, hook, nullptr, row);
    current = row;
    SelectRow(table, current);
}

bool DeleteCurrent(QTableWidget *table, int &current)
{
    // A drawing keeps at least two points.
    if (table->rowCount() < 3 || current < 0 || current >= table->rowCount())
        return false;
    RemoveRow(table, current);
    // Deleting the last of three rows (current 2) leaves two, so current becomes 1; deleting the
    // middle one keeps 1, now the former third row.
    if (current >= table->rowCount())
        current = table->rowCount() - 1;
    SelectRow(table, current);
    return true;
}

void FillTriples(QTableWidget *table, Layout layout, const CellHook &hook, const std::vector<float> &values,
                 int &current)
{
    Clear(table, current);
    // Seven values give two rows: i = 0 and 3 pass, i = 6 fails since 8 is not below 7. Each row
    // is appended, which keeps the order.
    for (size_t i = 0; i + 2 < values.size(); i += 3)
        InsertRow(table, layout, hook, &values[i], -1);
    current = table->rowCount() - 1;
    table->clearSelection();
}

void FillVisualAid(QTableWidget *table, Layout layout, const CellHook &hook, const QList<double> &rows,
                   double fromMetres, int &current)
{
    std::vector<float> values;
    // Only the first and third values are lengths, so the second passes unscaled.
    for (int i = 0; i + 2 < rows.size(); i += 3) {
        values.push_back(float(rows[i] * fromMetres));
        values.push_back(float(rows[i + 1]));
        values.push_back(float(rows[i + 2] * fromMetres));
    }
    FillTriples(table, layout, hook, values, current);
}

QelCustomDoubleSpinBox *LastZCell(const QTableWidget *table)
{
    return Cell(table, table->rowCount() - 1, 3);
}

void WatchLastCell(QTableWidget *table, QObject *filter, QWidget *&watched)
{
    // The previous field may be gone with its row: only a field still in the
    // table is touched.
    if (watched) {
        // The stored pointer is only compared by address until a live field matches, so a deleted
        // one is not dereferenced.
        for (int row = 0; row < table->rowCount(); ++row)
            if (Cell(table, row, 3) == watched)
                watched->removeEventFilter(filter);
    }
    watched = LastZCell(table);
    if (watched)
        watched->installEventFilter(filter);
}

std::vector<double> RowValues(const QTableWidget *table)
{
    std::vector<double> values;
    for (int row = 0; row < table->rowCount(); ++row) {
        // Column 1 stands for the row: one without a field adds nothing, so the triples line up
        // with the table's rows only while each row has fields.
        if (!Cell(table, row, 1))
            continue;
        for (int column = 1; column <= 3; ++column)
            values.push_back(CellValue(table, row, column));
    }
    return values;
}

int DuplicateOf(const std::vector<double> &values, int row, bool asFloats)
{
    const auto earlierValue = [&](size_t i) { return asFloats ? double(float(values[i])) : values[i]; };
    // Row 2 needs nine values and uses those at 6 to 8; a negative or incomplete row counts as
    // having no duplicate.
    if (row < 0 || size_t(row) * 3 + 3 > values.size())
        return 0;
    const size_t at = size_t(row) * 3;
    for (int earlier = 0; earlier < row; ++earlier) {
        const size_t e = size_t(earlier) * 3;
        if (QelCommonUtils::IsEqual(values[at], earlierValue(e))
            && QelCommonUtils::IsEqual(values[at + 1], earlierValue(e + 1))
            && QelCommonUtils::IsEqual(values[at + 2], earlierValue(e + 2)))
            return earlier + 1;
    }
    return 0;
}

// The map answers first; an empty name is not searched in the layers, where it would match any
// unnamed object. The first match in layer order wins.
QelObject *FindNamedObject(QelProject *project, const QString &name)
{
    if (!project)
        return nullptr;
    if (QelObject *filed = project->geometryObjects.value(name, nullptr))
        return filed;
    if (!project->layerManager || name.isEmpty())
        return nullptr;
    for (QelLayer *layer : project->layerManager->GetLayerList())
        for (QelObject *object : layer->GetObjectList())
            if (object && object->GetName() == name)
                return object;
    return nullptr;
}

} // namespace QelPointTable
