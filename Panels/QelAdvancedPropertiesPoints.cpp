// The advanced window's point table: the twin of the properties tab's, kept
// row for row the same (inserts, deletes, clicks and cell edits go to both),
// and the apply of a multilevel visual aid's rows.
#include "Panels/QelAdvancedProperties.h"

#include "Application/QelUnitManager.h"
#include "Graphics/QelObject.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelMessageBox.h"
#include "Panels/QelObjectSettingsSupport.h"
#include "Panels/QelPointTable.h"
#include "Panels/QelPropertiesTab.h"
#include "ui_QelAdvancedProperties.h"
#include "ui_QelAdvancedPropertiesSwitch.h"

#include <QHeaderView>
#include <QTableWidget>

#include <vtkPoints.h>

#include <initializer_list>

namespace {

constexpr QelPointTable::Layout kLayout = QelPointTable::Layout::Advanced;

QString WithUnit(const QString &caption)
{
    return caption + QStringLiteral(" (") + QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, false)
           + QLatin1Char(')');
}

} // namespace

void QelAdvancedProperties::SetUpFreeDrawTable()
{
    QelPointTable::SetUp(switchUi->freeDrawGeometryTable, kLayout);
    connect(switchUi->add, &QPushButton::clicked, this, &QelAdvancedProperties::addFreeDrawTableRow);
    connect(switchUi->deleteElementGeometry, &QPushButton::clicked, this,
            &QelAdvancedProperties::deleteFreeDrawTableRow);
    connect(switchUi->applyFreeDraw, &QPushButton::clicked, this, &QelAdvancedProperties::applyFreeDraw_clicked);
}

void QelAdvancedProperties::ConnectPointCell(QelCustomDoubleSpinBox *cell)
{
    connect(cell, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &QelAdvancedProperties::FreeDrawPointsValueChanged);
}

QelObject *QelAdvancedProperties::NamedObject() const
{
    return QelPointTable::FindNamedObject(QelObjectSettingsSupport::ActiveProject(), ui->objectName->text().trimmed());
}

void QelAdvancedProperties::InsertRow(float *values, int row)
{
    QelPointTable::InsertRow(switchUi->freeDrawGeometryTable, kLayout,
                             [this](QelCustomDoubleSpinBox *cell) { ConnectPointCell(cell); }, values, row);
    QelPointTable::WatchLastCell(switchUi->freeDrawGeometryTable, this, lastFreeDrawZField);
}

void QelAdvancedProperties::ClearFreedrawPoints(bool insertFirst, int x, int y, int z)
{
    QTableWidget *table = switchUi->freeDrawGeometryTable;
    QelPointTable::Clear(table, lastFreeDrawRow);
    table->setHorizontalHeaderLabels({QString(), QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")});
    if (insertFirst) {
        float first[3] = {float(x), float(y), float(z)};
        InsertRow(first, 0);
        lastFreeDrawRow = 0;
    }
    QelPointTable::WatchLastCell(table, this, lastFreeDrawZField);
}

void QelAdvancedProperties::replaceFreeDrawTableWithPoints(std::vector<float> &points)
{
    QelPointTable::FillTriples(switchUi->freeDrawGeometryTable, kLayout,
                               [this](QelCustomDoubleSpinBox *cell) { ConnectPointCell(cell); }, points,
                               lastFreeDrawRow);
    QelPointTable::WatchLastCell(switchUi->freeDrawGeometryTable, this, lastFreeDrawZField);
}

void QelAdvancedProperties::ReplaceFreeDrawTableWithPoints(vtkPoints *points)
{
    std::vector<float> xyz;
    for (vtkIdType i = 0; points && i < points->GetNumberOfPoints(); ++i) {
        const double *p = points->GetPoint(i);
        xyz.insert(xyz.end(), {float(p[0]), float(p[1]), float(p[2])});
    }
    replaceFreeDrawTableWithPoints(xyz);
    UpdatePointsUI(true);
}

void QelAdvancedProperties::ReplaceMultiLevelTableWithPoints(const QString &objectName)
{
    QTableWidget *table = switchUi->freeDrawGeometryTable;
    QelPointTable::Clear(table, lastFreeDrawRow);
    QelObject *aid = QelPointTable::FindNamedObject(QelObjectSettingsSupport::ActiveProject(), objectName);
    if (aid)
        QelPointTable::FillVisualAid(table, kLayout, [this](QelCustomDoubleSpinBox *cell) { ConnectPointCell(cell); },
                                     aid->getMLVAidPoints(), DisplayFactor(), lastFreeDrawRow);
    lastFreeDrawRow = table->rowCount() - 1;
    table->clearSelection();
    QelPointTable::WatchLastCell(table, this, lastFreeDrawZField);
    UpdatePointsUI(false);
    for (QWidget *widget : std::initializer_list<QWidget *>{ui->label_10, ui->roll, ui->label_9, ui->tilt})
        widget->hide();
    // AddToModelSpace lays the window out before it names the object, so the
    // layout of the name field's object may be the one shown before: the
    // rows filled here decide it.
    if (aid && aid->getIsMultiLevelVA()) {
        ui->DimensionWidgetTable->hide();
        switchUi->freeDrawWidget->show();
    }
}

void QelAdvancedProperties::UpdatePointsUI(bool freeDraw)
{
    QTableWidget *table = switchUi->freeDrawGeometryTable;
    if (freeDraw) {
        table->setHorizontalHeaderLabels({QString(), QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")});
        switchUi->label_12->setText(tr("Free Draw Properties"));
    } else {
        table->setHorizontalHeaderLabels({QString(), WithUnit(QStringLiteral("Distance")),
                                          QStringLiteral("Elevation (\u00b0)"), WithUnit(QStringLiteral("Width"))});
        switchUi->label_12->setText(tr("Multi Level Visual Aid Properties"));
    }
}

void QelAdvancedProperties::updateMLVAidUI()
{
    QelObject *object = NamedObject();
    if (!object || !object->getIsMultiLevelVA())
        return;
    ui->DimensionWidgetTable->hide();
    switchUi->freeDrawWidget->show();
    for (QWidget *widget : std::initializer_list<QWidget *>{ui->label_9, ui->label_10, ui->tilt, ui->roll})
        widget->hide();
}

void QelAdvancedProperties::updateFreeDrawPointValue(double value, int row, int column)
{
    QelPointTable::SetCell(switchUi->freeDrawGeometryTable, row, column, value, true);
}

void QelAdvancedProperties::FreeDrawPointsValueChanged(double value)
{
    QObject *cell = sender();
    if (!cell || !primitivePropertyTab)
        return;
    primitivePropertyTab->updateFreeDrawPointValue(value, cell->property("Row").toInt(),
                                                   cell->property("Column").toInt());
}

void QelAdvancedProperties::FreeDrawTableClicked(const QModelIndex &index)
{
    QelPointTable::SelectRow(switchUi->freeDrawGeometryTable, index.row());
    lastFreeDrawRow = index.row();
}

void QelAdvancedProperties::on_freeDrawGeometryTable_clicked(const QModelIndex &index)
{
    FreeDrawTableClicked(index);
    if (primitivePropertyTab)
        primitivePropertyTab->FreeDrawTableClicked(index);
}

void QelAdvancedProperties::removeRowInFreeDrawTable(int row)
{
    QTableWidget *table = switchUi->freeDrawGeometryTable;
    if (row < 0 || row >= table->rowCount())
        return;
    QelPointTable::RemoveRow(table, row);
    lastFreeDrawRow = table->rowCount() - 1;
    QelPointTable::WatchLastCell(table, this, lastFreeDrawZField);
}

void QelAdvancedProperties::insertElementGeometry()
{
    QelPointTable::InsertAfterCurrent(switchUi->freeDrawGeometryTable, kLayout,
                                      [this](QelCustomDoubleSpinBox *cell) { ConnectPointCell(cell); },
                                      lastFreeDrawRow);
    QelPointTable::WatchLastCell(switchUi->freeDrawGeometryTable, this, lastFreeDrawZField);
}

void QelAdvancedProperties::deleteElementGeometry()
{
    if (QelPointTable::DeleteCurrent(switchUi->freeDrawGeometryTable, lastFreeDrawRow))
        QelPointTable::WatchLastCell(switchUi->freeDrawGeometryTable, this, lastFreeDrawZField);
}

void QelAdvancedProperties::addFreeDrawTableRow()
{
    insertElementGeometry();
    if (primitivePropertyTab)
        primitivePropertyTab->insertElementGeometry_clicked();
}

void QelAdvancedProperties::deleteFreeDrawTableRow()
{
    deleteElementGeometry();
    if (primitivePropertyTab)
        primitivePropertyTab->deleteElementGeometry_clicked();
}

void QelAdvancedProperties::applyFreeDraw_clicked()
{
    QelObject *object = NamedObject();
    if (!object)
        return;
    if (object->getIsMultiLevelVA())
        onMultiLevelApplyBtnClicked();
    else if (primitivePropertyTab)
        primitivePropertyTab->ApplyPointsOnObject();
}

void QelAdvancedProperties::onMultiLevelApplyBtnClicked()
{
    const std::vector<double> values = QelPointTable::RowValues(switchUi->freeDrawGeometryTable);
    const int rows = int(values.size() / 3);
    for (int row = 1; row < rows; ++row) {
        if (const int earlier = QelPointTable::DuplicateOf(values, row, false)) {
            QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING,
                                       QStringLiteral("Duplicate points exist in Point ") + QString::number(earlier)
                                           + QStringLiteral(" and Point ") + QString::number(row + 1),
                                       QStringLiteral("Insert geometry error"));
            return;
        }
    }
    QList<double> points;
    for (double value : values)
        points << value;
    emit getMLTablepoints(points, ui->objectName->text().trimmed(), QelPointTable::ShownValue(ui->toe));
}
