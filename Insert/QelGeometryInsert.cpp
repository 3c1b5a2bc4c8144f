/*
 * Turns a table of typed corner points into one free-draw object of the active project. Synch
 * fills the window with two starting rows, a name and the layers, and the row slots then edit the
 * table through QelInsertPointRows, sharing selectedRow and pointCount with it. Inserting reads
 * the rows back, converts them to metres and checks them before the project is touched. The object
 * is then created, given its points and announced through geometryAdded in the display unit.
 */
#include "Insert/QelGeometryInsert.h"

#include "Application/QelCommonUtils.h"
#include "Application/QelLogWriter.h"
#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelObject.h"
#include "Insert/QelInsertPointRows.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelMessageBox.h"
#include "Panels/QelPointTable.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "ui_QelGeometryInsert.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

constexpr int kGeometryInsertMetres = 2;

// May return null when no project is active, so Synch, the insertion and the key handler each test
// for it.
QelProject *GeometryInsertProject()
{
    return QelProjectManager::GetCurrentInstance()->GetActiveProject();
}

// Factor that turns a typed value into metres by multiplication: with feet as the current unit, 10
// becomes 3.048.
double GeometryInsertToMetres()
{
    return QelUnitManager::GetUnitFactor(QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), kGeometryInsertMetres,
                                         QEL_UNIT_DISTANCE);
}

double GeometryInsertFromMetres()
{
    return QelUnitManager::GetUnitFactor(kGeometryInsertMetres, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE),
                                         QEL_UNIT_DISTANCE);
}

QString GeometryInsertDefaultName(const QelProject *project)
{
    // Numbered from the count of free draws, so a project holding two offers "Free draw 3". The
    // count does not prove the name free; the insertion tests that separately.
    return QStringLiteral("Free draw %1").arg(project->GetNumberOfPrimitives(QEL_FREE_DRAW) + 1);
}

const QString kGeometryInsertErrorTitle = QStringLiteral("Insert geometry error");

} // namespace

QelGeometryInsert::QelGeometryInsert(QWidget *parent) : QelPointRowsWindow(parent), form(new Ui::QelGeometryInsert)
{
    form->setupUi(this);
    QelInsertPointRows::SetUpWindow(this, form->layerList, form->insertGeometryTable);
    QelInsertPointRows::ChainNameAndTable(form->geoName, {}, form->insertGeometryTable, nameForwarder,
                                          tableForwarder);
}

QelGeometryInsert::~QelGeometryInsert()
{
    delete form;
}

void QelGeometryInsert::Synch()
{
    form->layerList->clear();
    QelInsertPointRows::Clear(form->insertGeometryTable);
    form->checkBox->setChecked(false);
    // InsertPoints does not receive pointCount, so it is set here by hand to match the two rows
    // added below.
    pointCount = 2;
    QelProject *project = GeometryInsertProject();
    const double origin[3] = {0.0, 0.0, 0.0};
    const double second[3] = {QelInsertPointRows::SecondRowLength(project), 0.0, 0.0};
    InsertPoints(origin, -1);
    InsertPoints(second, -1);
    // Zero-based, so this is the second row, and the next row added goes below it.
    selectedRow = 1;
    UpdateLableWithUnit();
    // Without a project the two rows and the unit label are still set up, but the name, the layers
    // and the button state are not.
    if (!project)
        return;
    form->geoName->setText(GeometryInsertDefaultName(project));
    QelInsertPointRows::FillDrawingLayers(form->layerList, project);
    form->insertButton->setEnabled(form->layerList->count() > 0);
}

void QelGeometryInsert::InsertPoints(const double *point, int row)
{
    QelInsertPointRows::InsertRow(form->insertGeometryTable, point, row, 0);
}

void QelGeometryInsert::UpdateLableWithUnit()
{
    form->positionLabel->setText(QStringLiteral("Position (")
                                 + QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, false)
                                 + QStringLiteral(")"));
}

void QelGeometryInsert::OrderTabbing()
{
    QelInsertPointRows::ChainTabOrder(form->insertGeometryTable);
}

void QelGeometryInsert::on_insertElementGeometry_clicked()
{
    QelInsertPointRows::InsertBelowSelected(form->insertGeometryTable, 0, selectedRow, pointCount);
}

void QelGeometryInsert::on_deleteElementGeometry_clicked()
{
    QelInsertPointRows::DeleteSelected(form->insertGeometryTable, selectedRow, pointCount);
}

void QelGeometryInsert::on_insertGeometryTable_clicked(const QModelIndex &index)
{
    QelInsertPointRows::SelectClicked(form->insertGeometryTable, index.row(), selectedRow);
}

// Works in two stages: the loop collects and checks all rows in a local list, and only then is the
// project changed. A refused point or name therefore returns with the window still open and
// nothing added.
void QelGeometryInsert::on_insertButton_clicked()
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_GENERAL, QStringLiteral("Inserted Free drawn geometry"));
    QelProject *project = GeometryInsertProject();
    const double toMetres = GeometryInsertToMetres();
    QTableWidget *table = form->insertGeometryTable;
    std::vector<float> points;
    for (int row = 0; row < table->rowCount(); ++row) {
        QelCustomDoubleSpinBox *fields[3] = {QelInsertPointRows::Field(table, row, 1),
                                             QelInsertPointRows::Field(table, row, 2),
                                             QelInsertPointRows::Field(table, row, 3)};
        // A row lacking one of its three coordinate fields adds no point.
        if (!fields[0] || !fields[1] || !fields[2])
            continue;
        const double x = QelInsertPointRows::FieldValue(fields[0]) * toMetres;
        const double y = QelInsertPointRows::FieldValue(fields[1]) * toMetres;
        const double z = QelInsertPointRows::FieldValue(fields[2]) * toMetres;
        // The limits are tested on the converted values, so this must come after the
        // multiplication by toMetres.
        if (!QelVenueLimiter::GetLimiterInstance()->IsValidPosition(x, y, z)) {
            QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING,
                                       QStringLiteral("Point ") + QString::number(row + 1)
                                           + QStringLiteral(" is outside Model View Axis Limits"),
                                       kGeometryInsertErrorTitle);
            fields[0]->setFocus(Qt::OtherFocusReason);
            return;
        }
        // Compares the new point with those already accepted, stored as x, y, z triples. With rows
        // (0, 0, 0), (10, 0, 0), (0, 0, 0), the third row matches at k = 0 and the message names
        // Point 1 and Point 3.
        for (size_t k = 0; k + 2 < points.size(); k += 3) {
            if (QelCommonUtils::IsEqual(double(points[k]), x) && QelCommonUtils::IsEqual(double(points[k + 1]), y)
                && QelCommonUtils::IsEqual(double(points[k + 2]), z)) {
                QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING,
                                           QStringLiteral("Duplicate points exist in Point ") + QString::number(k / 3 + 1)
                                               + QStringLiteral(" and Point ") + QString::number(row + 1),
                                           kGeometryInsertErrorTitle);
                return;
            }
        }
        points.push_back(float(x));
        points.push_back(float(y));
        points.push_back(float(z));
    }
    if (!project)
        return;
    // Read before CloseAndReset, because the name is needed again afterwards to find the new
    // object.
    const QString name = form->geoName->text().trimmed();
    if (project->layerManager && project->layerManager->NameExists(name)) {
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING,
                                   QStringLiteral("Geometry name ") + name + QStringLiteral(" already exists"),
                                   kGeometryInsertErrorTitle);
        form->geoName->setText(GeometryInsertDefaultName(project));
        return;
    }
    // The object is created at the origin without its corners, which follow in the next call. If
    // creation fails, the window stays open with its rows.
    if (!project->AddPrimitive(0.0, 0.0, 0.0, QEL_FREE_DRAW, form->layerList->currentText().toStdString(), nullptr,
                               true, nullptr, name, true, 0.0, 0.0, 0.0, nullptr, QList<QList<double>>(), false, 0,
                               QEL_SPEAKER_FLOWN, false, true, false, false, nullptr, nullptr, false))
        return;
    // Must run while points still holds metres; the list is converted in place further down.
    project->AddPointToFreeDrawObject(points, form->checkBox->isChecked(), false);
    CloseAndReset();
    // The first point in metres, before the list turns to the display unit.
    double first[3] = {0.0, 0.0, 0.0};
    if (points.size() >= 3) {
        first[0] = points[0];
        first[1] = points[1];
        first[2] = points[2];
    }
    const double fromMetres = GeometryInsertFromMetres();
    for (float &value : points)
        value = float(value * fromMetres);
    // Receivers get the local list by reference, now in the display unit; it lasts only until this
    // method returns.
    emit geometryAdded(points);
    // The lookup by name relies on the earlier check that no other object had it. The reference
    // point becomes the first corner, in metres.
    if (QelObject *drawing = QelPointTable::FindNamedObject(project, name)) {
        if (auto *actor = QelActor::SafeDownCast(drawing->GetActor()))
            actor->SetRefPointId(0);
        drawing->SetReferencePoint(first);
    }
}

void QelGeometryInsert::ResetRows()
{
    // Synch must run before the window is used again, since it restores the two rows and their
    // count.
    pointCount = 1;
    QelInsertPointRows::Clear(form->insertGeometryTable);
}

void QelGeometryInsert::keyPressEvent(QKeyEvent *event)
{
    // Other keys are dropped here, not passed to the base class.
    if (GeometryInsertProject() && QelInsertPointRows::IsInsertKey(event))
        on_insertButton_clicked();
}
