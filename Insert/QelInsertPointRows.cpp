#include "Insert/QelInsertPointRows.h"

#include "MainWindow/QelCustomDoubleSpinBox.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>

namespace {

const char kInsertRowsFieldStyle[] =
    "QDoubleSpinBox{ background-color:#222222;color:#dedede;border:1px solid #000000;}"
    "              QDoubleSpinBox::up-button{width:0px;}"
    "              QDoubleSpinBox::down-button{width:0px;}";

} // namespace

namespace QelInsertPointRows {

void SetUp(QTableWidget *table)
{
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->verticalHeader()->setDefaultSectionSize(29);
    QHeaderView *columns = table->horizontalHeader();
    columns->setSectionResizeMode(0, QHeaderView::Interactive);
    columns->setSectionResizeMode(1, QHeaderView::Interactive);
    columns->setSectionResizeMode(2, QHeaderView::Interactive);
    columns->setSectionResizeMode(3, QHeaderView::Stretch);
    table->setColumnWidth(0, 252);
    table->setColumnWidth(1, 73);
    table->setColumnWidth(2, 73);
    table->setColumnWidth(3, 73);
}

void InsertRow(QTableWidget *table, const double *values, int row, int precisionColumn)
{
    const int r = row < 0 ? table->rowCount() : row;
    auto *item = new QTableWidgetItem(QStringLiteral("  Point %1").arg(r + 1));
    table->insertRow(r);
    table->setItem(r, 0, item);
    for (int column = 1; column <= 3; ++column) {
        const double value = QString::number(values[column - 1], 'g').toDouble();
        auto *frame = new QFrame;
        frame->setFixedSize(72, 28);
        auto *layout = new QHBoxLayout(frame);
        layout->setContentsMargins(6, 2, 2, 2);
        auto *field = new QelCustomDoubleSpinBox(frame);
        field->setValue(value);
        field->setSingleStep(1.0);
        field->setMaximum(99999.99);
        field->setMinimum(-99999.99);
        field->setAlignment(Qt::AlignHCenter);
        field->setButtonSymbols(QAbstractSpinBox::NoButtons);
        field->setStyleSheet(QLatin1String(kInsertRowsFieldStyle));
        field->setFixedSize(58, 22);
        field->setObjectName(QStringLiteral("pointField_%1").arg(column));
        layout->addWidget(field, 0, Qt::AlignVCenter);
        table->setCellWidget(r, column, frame);
        frame->setProperty("Point Field", QVariant::fromValue<qulonglong>(reinterpret_cast<quintptr>(field)));
        if (column == precisionColumn)
            field->setProperty("PrecisionValue", QStringLiteral("2"));
        // The first value met the default range; this one the real range.
        field->setValue(value);
    }
}

void Renumber(QTableWidget *table, int first, int offset)
{
    for (int r = qMax(first, 0); r < table->rowCount(); ++r) {
        if (QTableWidgetItem *item = table->item(r, 0))
            item->setText(QStringLiteral("Point %1").arg(r + offset));
    }
}

QelCustomDoubleSpinBox *Field(const QTableWidget *table, int row, int column)
{
    auto *frame = qobject_cast<QFrame *>(table->cellWidget(row, column));
    return frame ? frame->findChild<QelCustomDoubleSpinBox *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

double FieldValue(const QelCustomDoubleSpinBox *field)
{
    if (!field)
        return 0.0;
    bool ok = false;
    const double value = field->locale().toDouble(field->cleanText(), &ok);
    return ok ? value : field->cleanText().toDouble();
}

void SelectOnly(QTableWidget *table, int row)
{
    table->clearSelection();
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    if (row >= 0 && row < table->rowCount())
        table->selectRow(row);
}

void Clear(QTableWidget *table)
{
    table->clear();
    table->setRowCount(0);
}

void ChainTabOrder(QTableWidget *table)
{
    QWidget *previous = table;
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 1; column <= 3; ++column) {
            if (QWidget *field = Field(table, row, column)) {
                QWidget::setTabOrder(previous, field);
                previous = field;
            }
        }
    }
}

bool DeleteSelected(QTableWidget *table, int &selectedRow, int &pointCount)
{
    // The point count decides, not the rows on screen: at least two points stay.
    if (pointCount < 3)
        return false;
    if (selectedRow < 0 || selectedRow >= table->rowCount())
        return false;
    --pointCount;
    Renumber(table, selectedRow + 1, 0);
    table->removeRow(selectedRow);
    if (selectedRow >= table->rowCount())
        selectedRow = table->rowCount() - 1;
    SelectOnly(table, selectedRow);
    return true;
}

} // namespace QelInsertPointRows
