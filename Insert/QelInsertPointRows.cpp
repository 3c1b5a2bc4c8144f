#include "Insert/QelInsertPointRows.h"

#include "Application/QelUnitManager.h"
#include "Dialogs/FocusForwarder.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelComboBoxDelegate.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMainWindow>
#include <QTableWidget>

namespace {

const char kInsertRowsFieldStyle[] =
    "QDoubleSpinBox{ background-color:#222222;color:#dedede;border:1px solid #000000;}"
    "              QDoubleSpinBox::up-button{width:0px;}"
    "              QDoubleSpinBox::down-button{width:0px;}";

constexpr int kInsertRowsMetres = 2;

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

// ---------------------------------------------------------------- window frame

void SetUpWindow(QMainWindow *window, QComboBox *layerList, QTableWidget *table)
{
    layerList->setItemDelegate(new QelComboBoxDelegate(layerList));
    window->setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                           | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    SetUp(table);
}

void ChainNameAndTable(QWidget *name, std::initializer_list<QWidget *> between, QTableWidget *table,
                       FocusForwarder *&nameForwarder, FocusForwarder *&tableForwarder)
{
    nameForwarder = new FocusForwarder(name);
    nameForwarder->setObjectName(QStringLiteral("geoNameForwarder"));
    tableForwarder = new FocusForwarder(table);
    tableForwarder->setObjectName(QStringLiteral("tableForwarder"));
    QWidget::setTabOrder(tableForwarder, name);
    QWidget *previous = name;
    for (QWidget *field : between) {
        QWidget::setTabOrder(previous, field);
        previous = field;
    }
    QWidget::setTabOrder(previous, table);
    QWidget::setTabOrder(table, nameForwarder);
}

double SecondRowLength(const QelProject *project)
{
    double length = QelUnitManager::GetUnitFactor(kInsertRowsMetres, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE),
                                                  QEL_UNIT_DISTANCE)
                    * 10.0;
    if (project && project->projectSettings) {
        const QString unit = project->projectSettings->distanceUnit.trimmed();
        if (unit == QLatin1String("Feet"))
            length = 30.0;
        else if (unit == QLatin1String("Inches"))
            length = 360.0;
    }
    return length;
}

void FillDrawingLayers(QComboBox *layerList, QelProject *project)
{
    QelLayerManager *layers = project ? project->layerManager : nullptr;
    if (!layers)
        return;
    const QelLayer *current = layers->GetCurrentLayer();
    for (QelLayer *layer = layers->GetFirstLayer(); layer; layer = layers->GetNextLayer()) {
        if (layer->IsLocked() || layer->HasDXFModel() || layer->HasSKPModel())
            continue;
        const QString name = QString::fromStdString(layer->GetLayerName());
        layerList->addItem(name);
        if (layer == current)
            layerList->setCurrentText(name);
    }
}

void InsertBelowSelected(QTableWidget *table, int precisionColumn, int &selectedRow, int &pointCount)
{
    const double zero[3] = {0.0, 0.0, 0.0};
    InsertRow(table, zero, selectedRow + 1, precisionColumn);
    Renumber(table, selectedRow + 2, 1);
    ++pointCount;
    ++selectedRow;
    SelectOnly(table, selectedRow);
}

void SelectClicked(QTableWidget *table, int row, int &selectedRow)
{
    SelectOnly(table, row);
    selectedRow = row;
}

bool IsInsertKey(const QKeyEvent *event)
{
    const bool plainReturn = event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier;
    const bool shiftEnter = event->key() == Qt::Key_Enter && (event->modifiers() & Qt::ShiftModifier);
    return plainReturn || shiftEnter;
}

void HideOnClose(QWidget *window, QCloseEvent *event, bool &closingHandled, const std::function<void()> &reset)
{
    window->hide();
    event->ignore();
    if (!closingHandled) {
        closingHandled = true;
        window->close();
        reset();
    }
    closingHandled = false;
}

} // namespace QelInsertPointRows
