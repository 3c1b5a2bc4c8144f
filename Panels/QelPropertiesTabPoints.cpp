// The properties tab's point table of a free drawing or multilevel visual
// aid: filled by the main window while the user draws and whenever a
// drawing's points change, edited here and in the advanced window's twin
// table (each edit, insert, delete and click is repeated there), and applied
// to the drawing in metres after the venue and duplicate checks.
#include "Panels/QelPropertiesTab.h"

#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelObject.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelMessageBox.h"
#include "Panels/QelAdvancedProperties.h"
#include "Panels/QelObjectSettingsSupport.h"
#include "Panels/QelPointTable.h"
#include "Project/QelProject.h"
#include "ui_QelPropertiesTab.h"

#include <QTableWidget>

#include <vtkPoints.h>

namespace {

constexpr QelPointTable::Layout kLayoutPropertiesTabPoints = QelPointTable::Layout::Tab;
const char kApplyTitle[] = "Insert geometry error";

QString WithUnit(const char *caption)
{
    return QString::fromLatin1(caption) + QStringLiteral(" (")
           + QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, false) + QLatin1Char(')');
}

} // namespace

void QelPropertiesTab::SetUpPointTable()
{
    QelPointTable::SetUp(ui->freeDrawGeometryTable, kLayoutPropertiesTabPoints);
    connect(ui->insertElementGeometry, &QPushButton::clicked, this, &QelPropertiesTab::OnInsertElementGeometryClicked);
    connect(ui->deleteElementGeometry, &QPushButton::clicked, this, &QelPropertiesTab::OnDeleteElementGeometryClicked);
}

void QelPropertiesTab::ConnectPointCell(QelCustomDoubleSpinBox *cell)
{
    connect(cell, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &QelPropertiesTab::freeDrawPointsValueChanged);
}

void QelPropertiesTab::WatchLastFreeDrawCell()
{
    QelPointTable::WatchLastCell(ui->freeDrawGeometryTable, this, lastFreeDrawZCell);
}

void QelPropertiesTab::InsertRow(float *values, int row)
{
    QelPointTable::InsertRow(ui->freeDrawGeometryTable, kLayoutPropertiesTabPoints,
                             [this](QelCustomDoubleSpinBox *cell) { ConnectPointCell(cell); }, values, row);
    WatchLastFreeDrawCell();
}

void QelPropertiesTab::ClearFreedrawPoints(bool insertFirst, int x, int y, int z)
{
    QelPointTable::Clear(ui->freeDrawGeometryTable, freeDrawCurrentRow);
    if (insertFirst) {
        float first[3] = {float(x), float(y), float(z)};
        InsertRow(first, 0);
        freeDrawCurrentRow = 0;
    }
    WatchLastFreeDrawCell();
}

void QelPropertiesTab::ReplaceFreeDrawTableWithPoints(std::vector<float> &points)
{
    QelPointTable::FillTriples(ui->freeDrawGeometryTable, kLayoutPropertiesTabPoints,
                               [this](QelCustomDoubleSpinBox *cell) { ConnectPointCell(cell); }, points,
                               freeDrawCurrentRow);
    WatchLastFreeDrawCell();
}

void QelPropertiesTab::ReplaceFreeDrawTableWithPoints(vtkPoints *points)
{
    std::vector<float> xyz;
    for (vtkIdType i = 0; points && i < points->GetNumberOfPoints(); ++i) {
        const double *p = points->GetPoint(i);
        xyz.insert(xyz.end(), {float(p[0]), float(p[1]), float(p[2])});
    }
    ReplaceFreeDrawTableWithPoints(xyz);
    UpdatePointsUI(true);
}

void QelPropertiesTab::ReplaceFreeDrawTableWithMLVAidPoints(const QString &objectName)
{
    QTableWidget *table = ui->freeDrawGeometryTable;
    QelPointTable::Clear(table, freeDrawCurrentRow);
    if (QelObject *aid = QelPointTable::FindNamedObject(QelObjectSettingsSupport::ActiveProject(), objectName))
        QelPointTable::FillVisualAid(table, kLayoutPropertiesTabPoints, [this](QelCustomDoubleSpinBox *cell) { ConnectPointCell(cell); },
                                     aid->getMLVAidPoints(), FactorFromMetres(), freeDrawCurrentRow);
    freeDrawCurrentRow = table->rowCount() - 1;
    table->clearSelection();
    WatchLastFreeDrawCell();
    UpdatePointsUI(false);
    UpdateRotationUI(true);
    updateMVAidUI();
}

void QelPropertiesTab::AddPointInFreedrawTable(double x, double y, double z)
{
    float point[3] = {float(x), float(y), float(z)};
    InsertRow(point, -1);
    freeDrawCurrentRow = ui->freeDrawGeometryTable->rowCount() - 1;
}

void QelPropertiesTab::UpdatePointInFreedrawTable(double x, double y, double z)
{
    QTableWidget *table = ui->freeDrawGeometryTable;
    if (freeDrawCurrentRow < 0)
        return;
    const double values[3] = {x, y, z};
    for (int column = 1; column <= 3; ++column)
        QelPointTable::SetCell(table, freeDrawCurrentRow, column, values[column - 1], true);
}

void QelPropertiesTab::UpdatePointInFreeDrawTableAtRow(double x, double y, double z, int row)
{
    QTableWidget *table = ui->freeDrawGeometryTable;
    if (row < 0)
        return;
    if (row < table->rowCount()) {
        freeDrawCurrentRow = row;
        UpdatePointInFreedrawTable(x, y, z);
    } else {
        float point[3] = {float(x), float(y), float(z)};
        InsertRow(point, -1);
    }
    freeDrawCurrentRow = table->rowCount() - 1;
}

void QelPropertiesTab::UpdatePointInFreedrawTable(double x, double y, double z, int row)
{
    if (row < 0)
        return;
    const double values[3] = {x, y, z};
    for (int column = 1; column <= 3; ++column)
        QelPointTable::SetCell(ui->freeDrawGeometryTable, row, column, values[column - 1], false);
}

void QelPropertiesTab::AddPointInFreedrawTableAtRow(double x, double y, double z, int row)
{
    UpdatePointInFreedrawTable(x, y, z);
    float point[3] = {float(x), float(y), float(z)};
    InsertRow(point, row);
    freeDrawCurrentRow = ui->freeDrawGeometryTable->rowCount() - 1;
}

void QelPropertiesTab::GetValuesInFreedrawTable(int row, float *out)
{
    QTableWidget *table = ui->freeDrawGeometryTable;
    if (!out || row < 0 || row >= table->rowCount())
        return;
    for (int column = 1; column <= 3; ++column)
        out[column - 1] = float(QelPointTable::CellValue(table, row, column));
}

void QelPropertiesTab::RemoveRowInFreedrawPointTable(int row)
{
    QTableWidget *table = ui->freeDrawGeometryTable;
    if (row < 0 || row >= table->rowCount())
        return;
    QelPointTable::RemoveRow(table, row);
    freeDrawCurrentRow = table->rowCount() - 1;
    WatchLastFreeDrawCell();
}

int QelPropertiesTab::GetNumberOfRowsInFreedrawPointTable() const
{
    return ui->freeDrawGeometryTable->rowCount();
}

void QelPropertiesTab::SetEnableFreedrawPointTable(bool enable)
{
    ui->freeDrawGeometryTable->setEnabled(enable);
}

void QelPropertiesTab::UpdatePointsUI(bool freeDraw)
{
    if (freeDraw) {
        ui->label_14->setText(QStringLiteral("X"));
        ui->label_16->setText(QStringLiteral("Y"));
        ui->label_18->setText(QStringLiteral("Z"));
    } else {
        ui->label_14->setText(WithUnit("D"));
        ui->label_16->setText(QStringLiteral("E (\u00b0)"));
        ui->label_18->setText(WithUnit("W"));
    }
}

void QelPropertiesTab::updateFreeDrawPointValue(double value, int row, int column)
{
    QelPointTable::SetCell(ui->freeDrawGeometryTable, row, column, value, true);
}

void QelPropertiesTab::freeDrawPointsValueChanged(double value)
{
    QObject *cell = sender();
    if (!cell || !advancedProperties)
        return;
    advancedProperties->updateFreeDrawPointValue(value, cell->property("Row").toInt(),
                                                 cell->property("Column").toInt());
}

void QelPropertiesTab::FreeDrawTableClicked(const QModelIndex &index)
{
    QelPointTable::SelectRow(ui->freeDrawGeometryTable, index.row());
    freeDrawCurrentRow = index.row();
}

void QelPropertiesTab::on_freeDrawGeometryTable_clicked(const QModelIndex &index)
{
    FreeDrawTableClicked(index);
    if (advancedProperties)
        advancedProperties->FreeDrawTableClicked(index);
}

void QelPropertiesTab::insertElementGeometry_clicked()
{
    QelPointTable::InsertAfterCurrent(ui->freeDrawGeometryTable, kLayoutPropertiesTabPoints,
                                      [this](QelCustomDoubleSpinBox *cell) { ConnectPointCell(cell); },
                                      freeDrawCurrentRow);
    WatchLastFreeDrawCell();
}

void QelPropertiesTab::deleteElementGeometry_clicked()
{
    if (QelPointTable::DeleteCurrent(ui->freeDrawGeometryTable, freeDrawCurrentRow))
        WatchLastFreeDrawCell();
}

void QelPropertiesTab::OnInsertElementGeometryClicked()
{
    insertElementGeometry_clicked();
    if (advancedProperties)
        advancedProperties->insertElementGeometry();
}

void QelPropertiesTab::OnDeleteElementGeometryClicked()
{
    deleteElementGeometry_clicked();
    if (advancedProperties)
        advancedProperties->deleteElementGeometry();
}

void QelPropertiesTab::on_applyFreeDraw_clicked()
{
    QelObject *object = advancedProperties ? advancedProperties->GetCurFocusObject() : nullptr;
    if (!object)
        return;
    if (object->getIsMultiLevelVA())
        advancedProperties->onMultiLevelApplyBtnClicked();
    else
        ApplyPointsOnObject();
}

void QelPropertiesTab::ApplyPointsOnObject()
{
    QTableWidget *table = ui->freeDrawGeometryTable;
    const double toMetres = FactorToMetres();
    std::vector<double> typed = QelPointTable::RowValues(table);
    for (double &value : typed)
        value *= toMetres;
    const int rows = int(typed.size() / 3);
    for (int row = 0; row < rows; ++row) {
        const double *p = &typed[size_t(row) * 3];
        if (!QelVenueLimiter::GetLimiterInstance()->IsValidPosition(p[0], p[1], p[2])) {
            QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING,
                                       QStringLiteral("P") + QString::number(row + 1)
                                           + QStringLiteral("point is outside Model View Axis Limits"),
                                       QString::fromLatin1(kApplyTitle));
            if (QelCustomDoubleSpinBox *x = QelPointTable::Cell(table, row, 1))
                x->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (const int earlier = QelPointTable::DuplicateOf(typed, row, true)) {
            QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING,
                                       QStringLiteral("Duplicate points exist in P") + QString::number(earlier)
                                           + QStringLiteral(" and P") + QString::number(row + 1),
                                       QString::fromLatin1(kApplyTitle));
            return;
        }
    }
    // An outline needs two points: an emptied table must not wipe the drawing.
    if (rows < 2)
        return;
    const std::vector<float> points(typed.begin(), typed.end());

    // The preview's surfaces belong to the outline being replaced.
    if (advancedProperties)
        advancedProperties->RemoveAllListeningSurface(false);
    QelProject *project = QelObjectSettingsSupport::ActiveProject();
    if (project) {
        project->AddPointToSelectedFreeDrawObject(points);
        const QList<QelObject *> selected = project->GetSelectedObjects();
        if (selected.size() == 1 && selected.first() && selected.first()->GetPrimitiveType() == QEL_FREE_DRAW) {
            if (!advancedProperties)
                return;
            advancedProperties->Synch();
            advancedProperties->AddToModelSpace(selected.first());
            advancedProperties->AddAllListeningSurface();
            advancedProperties->RenderPreview();
        }
    }
    if (advancedProperties) {
        advancedProperties->AddAllListeningSurface();
        advancedProperties->RenderPreview();
    }
}
