// The multilevel visual aid window: its rows, the outline between two
// levels, the aid made, compared and edited, closing, keys and dragging
// (the segments it is made of: QelMultilevelVisualAidInsertSegments.cpp).
#include "Insert/QelMultilevelVisualAidInsert.h"

#include "Application/QelCommonUtils.h"
#include "Application/QelLogWriter.h"
#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Dialogs/FocusForwarder.h"
#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Insert/QelInsertPointRows.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelComboBoxDelegate.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelMessageBox.h"
#include "Panels/QelPointTable.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"
#include "ui_QelMultilevelVisualAidInsert.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QKeyEvent>
#include <QMouseEvent>

#include <cmath>

namespace {

constexpr int kAidInsertMetres = 2;
// The aid's angles are turned into radians with this value of pi.
constexpr double kAidInsertPi = 3.14285;

QelProject *AidInsertProject()
{
    return QelProjectManager::GetCurrentInstance()->GetActiveProject();
}

double AidInsertToMetres()
{
    return QelUnitManager::GetUnitFactor(QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), kAidInsertMetres,
                                         QEL_UNIT_DISTANCE);
}

double AidInsertFromMetres()
{
    return QelUnitManager::GetUnitFactor(kAidInsertMetres, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE),
                                         QEL_UNIT_DISTANCE);
}

QString AidInsertDefaultName(const QelProject *project)
{
    return QStringLiteral("Multilevel Visual Aid %1").arg(project->GetNumberOfPrimitives(QEL_FREE_DRAW) + 1);
}

// Equal as shown: both numbers rounded to the field's decimals.
bool AidInsertSameShown(double stored, double shown, int decimals)
{
    return QString::number(stored, 'f', decimals).toDouble() == QString::number(shown, 'f', decimals).toDouble();
}

const QString kAidInsertErrorTitle = QStringLiteral("Insert geometry error");

} // namespace

QelMultilevelVisualAidInsert::QelMultilevelVisualAidInsert(QWidget *parent)
    : QelPointRowsWindow(parent), form(new Ui::QelMultilevelVisualAidInsert)
{
    form->setupUi(this);
    QelInsertPointRows::SetUpWindow(this, form->layerList, form->insertGeometryTable);
    // The distance and elevation columns are as wide as their titles ("Distance (ft)",
    // "Elevation (°)"); the first column gives up what they take, under the header's
    // narrower button strip.
    form->insertGeometryTable->setColumnWidth(0, 222);
    form->insertGeometryTable->setColumnWidth(1, 88);
    form->insertGeometryTable->setColumnWidth(2, 88);
    form->centralwidget->setFocusPolicy(Qt::ClickFocus);
    currentName.clear();
    inserted = false;
    QelInsertPointRows::ChainNameAndTable(form->geoName, {form->xRefPos, form->yRefPos, form->zRefPos, form->toeAngle},
                                          form->insertGeometryTable, nameForwarder, tableForwarder);
}

QelMultilevelVisualAidInsert::~QelMultilevelVisualAidInsert()
{
    delete form;
}

// ---------------------------------------------------------------- rows

void QelMultilevelVisualAidInsert::Synch()
{
    form->layerList->clear();
    QelInsertPointRows::Clear(form->insertGeometryTable);
    pointCount = 2;
    QelProject *project = AidInsertProject();
    const double length = QelInsertPointRows::SecondRowLength(project);
    // Both rows as wide as the second is far, so that the first outline
    // draws: a level without width has no area.
    const double first[3] = {0.0, 0.0, length};
    const double second[3] = {length, 0.0, length};
    InsertPoints(first, -1);
    InsertPoints(second, -1);
    selectedRow = 1;
    UpdateLableWithUnit();
    // The decimals follow the unit; the numbers stay as they were.
    for (QelCustomDoubleSpinBox *field : {form->xRefPos, form->yRefPos, form->zRefPos})
        field->setValue(field->value());
    if (!project)
        return;
    form->geoName->setText(AidInsertDefaultName(project));
    currentName = form->geoName->text().trimmed();
    QelInsertPointRows::FillDrawingLayers(form->layerList, project);
    form->okBtn->setEnabled(form->layerList->count() > 0);
}

void QelMultilevelVisualAidInsert::InsertPoints(const double *point, int row)
{
    QelInsertPointRows::InsertRow(form->insertGeometryTable, point, row, 2);
}

void QelMultilevelVisualAidInsert::UpdateLableWithUnit()
{
    const QString unit = QStringLiteral("(") + QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, false)
                         + QStringLiteral(")");
    form->RefPosLabel->setText(QStringLiteral("Reference Point Position ") + unit);
    form->distanceLabel->setText(QStringLiteral("Distance ") + unit);
    form->widthLabel->setText(QStringLiteral("Width ") + unit);
}

void QelMultilevelVisualAidInsert::OrderTabbing()
{
    QelInsertPointRows::ChainTabOrder(form->insertGeometryTable);
}

void QelMultilevelVisualAidInsert::on_insertElementGeometry_clicked()
{
    QelInsertPointRows::InsertBelowSelected(form->insertGeometryTable, 2, selectedRow, pointCount);
}

void QelMultilevelVisualAidInsert::on_deleteElementGeometry_clicked()
{
    QelInsertPointRows::DeleteSelected(form->insertGeometryTable, selectedRow, pointCount);
}

void QelMultilevelVisualAidInsert::on_insertGeometryTable_clicked(const QModelIndex &index)
{
    QelInsertPointRows::SelectClicked(form->insertGeometryTable, index.row(), selectedRow);
}

// ---------------------------------------------------------------- outline

std::vector<float> QelMultilevelVisualAidInsert::SegmentOutline(const double *level, const double *next,
                                                                const double *reference, double f)
{
    const double *rows[2] = {level, next};
    double x[2], z[2], yPlus[2], yMinus[2];
    for (int i = 0; i < 2; ++i) {
        const double d = rows[i][0];
        const double a = rows[i][1] * kAidInsertPi / 180.0;
        const double w = rows[i][2];
        x[i] = float(d * f * std::cos(a) + reference[0] * f);
        z[i] = float(d * f * std::sin(a) + reference[2] * f);
        yPlus[i] = float(w * 0.5 * f + reference[1] * f);
        yMinus[i] = float(reference[1] * f - w * 0.5 * f);
    }
    return {float(x[0]), float(yPlus[0]), float(z[0]), float(x[1]), float(yPlus[1]), float(z[1]),
            float(x[1]), float(yMinus[1]), float(z[1]), float(x[0]), float(yMinus[0]), float(z[0])};
}

void QelMultilevelVisualAidInsert::ReferenceValues(double *reference) const
{
    reference[0] = form->xRefPos->value();
    reference[1] = form->yRefPos->value();
    reference[2] = form->zRefPos->value();
}

std::vector<float> QelMultilevelVisualAidInsert::calculateMultilevelVisualAidPoints(int row)
{
    QTableWidget *table = form->insertGeometryTable;
    double levels[2][3] = {{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}};
    for (int i = 0; i < 2; ++i) {
        for (int column = 1; column <= 3; ++column)
            levels[i][column - 1] = QelInsertPointRows::FieldValue(QelInsertPointRows::Field(table, row + i, column));
    }
    double reference[3];
    ReferenceValues(reference);
    return SegmentOutline(levels[0], levels[1], reference, AidInsertToMetres());
}

std::vector<float> QelMultilevelVisualAidInsert::calculateMultilevelVisualAidTablePoints(int, QList<double> &values,
                                                                                         int offset, double *reference)
{
    if (offset < 0 || offset + 6 > values.size() || !reference)
        return {};
    const double level[3] = {values[offset], values[offset + 1], values[offset + 2]};
    const double next[3] = {values[offset + 3], values[offset + 4], values[offset + 5]};
    return SegmentOutline(level, next, reference, AidInsertToMetres());
}

QList<double> QelMultilevelVisualAidInsert::FetchTableValues()
{
    QTableWidget *table = form->insertGeometryTable;
    QList<double> values;
    for (int row = 0; row < table->rowCount(); ++row) {
        double level[3];
        for (int column = 1; column <= 3; ++column)
            level[column - 1] = QelInsertPointRows::FieldValue(QelInsertPointRows::Field(table, row, column));
        // A level between two rows of no width is an outline of no area:
        // it draws nothing and cannot be picked again. (One row of no width,
        // an apex, still makes a triangle.)
        if (row > 0 && QelCommonUtils::IsEqual(level[2], 0.0) && QelCommonUtils::IsEqual(values[3 * row - 1], 0.0)) {
            QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING,
                                       QStringLiteral("Point ") + QString::number(row) + QStringLiteral(" and Point ")
                                           + QString::number(row + 1)
                                           + QStringLiteral(" have no width: the level between them would not draw"),
                                       kAidInsertErrorTitle);
            return {};
        }
        for (int earlier = 0; earlier < row; ++earlier) {
            if (QelCommonUtils::IsEqual(values[3 * earlier], level[0])
                && QelCommonUtils::IsEqual(values[3 * earlier + 1], level[1])
                && QelCommonUtils::IsEqual(values[3 * earlier + 2], level[2])) {
                QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING,
                                           QStringLiteral("Duplicate points exist in Point ")
                                               + QString::number(earlier + 1) + QStringLiteral(" and Point ")
                                               + QString::number(row + 1),
                                           kAidInsertErrorTitle);
                return {};
            }
        }
        values << level[0] << level[1] << level[2];
    }
    return values;
}

// ---------------------------------------------------------------- the aid

void QelMultilevelVisualAidInsert::setMLVAPointsInfo()
{
    QelProject *project = AidInsertProject();
    QelObject *aid = QelPointTable::FindNamedObject(project, form->geoName->text().trimmed());
    if (!aid)
        return;
    const double f = AidInsertToMetres();
    QTableWidget *table = form->insertGeometryTable;
    // The aid object is new (the two-row segment or the group just made),
    // so its level list starts empty.
    aid->setIsMultiLevelVA(true);
    for (int row = 0; row < table->rowCount(); ++row) {
        aid->setMLVApoints(QelInsertPointRows::FieldValue(QelInsertPointRows::Field(table, row, 1)) * f,
                           QelInsertPointRows::FieldValue(QelInsertPointRows::Field(table, row, 2)),
                           QelInsertPointRows::FieldValue(QelInsertPointRows::Field(table, row, 3)) * f);
    }
    double reference[3];
    ReferenceValues(reference);
    for (double &value : reference)
        value *= f;
    aid->SetReferencePoint(reference);
    if (QelPrimitiveProperties *properties = aid->GetPrimitiveProperties())
        properties->setRotZ(float(form->toeAngle->value()));
    aid->setMlvaFaceCount(table->rowCount() - 1);
    aid->ApplyPrimitiveProperties(true, false);
    aid->UpdateOCCShape();
    aid->UpdateMappers();
}

void QelMultilevelVisualAidInsert::addMultiLevelPoints(std::vector<float> &)
{
    QelProject *project = AidInsertProject();
    const QString newName = form->geoName->text().trimmed();
    if (!project || newName == currentName)
        return;
    if (project->layerManager && project->layerManager->NameExists(newName)) {
        QelMessageBox::ShowMessage(QEL_MESSAGE_ERROR,
                                   QStringLiteral("Geometry name ") + newName + QStringLiteral(" is already exists"),
                                   QString());
        form->geoName->setText(currentName);
        return;
    }
    QelObject *aid = QelPointTable::FindNamedObject(project, currentName);
    if (!aid)
        return;
    if (aid->GetLayer() && aid->GetLayer()->IsLocked()) {
        form->geoName->setText(currentName);
        return;
    }
    if (newName.isEmpty()) {
        form->geoName->setText(aid->GetName().trimmed());
        return;
    }
    emit GeometryNameChanged(newName, currentName);
    currentName = newName;
}

bool QelMultilevelVisualAidInsert::CompareTableValuesWithDataStructure()
{
    QelObject *aid = QelPointTable::FindNamedObject(AidInsertProject(), form->geoName->text().trimmed());
    if (!aid)
        return false;
    const QList<double> stored = aid->getMLVAidPoints();
    QTableWidget *table = form->insertGeometryTable;
    if (table->rowCount() != stored.size() / 3)
        return true;
    const double g = AidInsertFromMetres();
    for (int row = 0; row < table->rowCount(); ++row) {
        const double storedRow[3] = {stored[3 * row] * g, stored[3 * row + 1], stored[3 * row + 2] * g};
        for (int column = 1; column <= 3; ++column) {
            const QelCustomDoubleSpinBox *field = QelInsertPointRows::Field(table, row, column);
            if (!field)
                return true;
            // Compared as the field shows them: an unchanged row is never
            // taken for an edit.
            if (!AidInsertSameShown(storedRow[column - 1], QelInsertPointRows::FieldValue(field), field->decimals()))
                return true;
        }
    }
    return false;
}

bool QelMultilevelVisualAidInsert::ComparePosRotTableValues()
{
    QelObject *aid = QelPointTable::FindNamedObject(AidInsertProject(), form->geoName->text().trimmed());
    if (!aid)
        return false;
    const double g = AidInsertFromMetres();
    const double *stored = aid->GetReferencePoint(false);
    const QelCustomDoubleSpinBox *fields[3] = {form->xRefPos, form->yRefPos, form->zRefPos};
    for (int axis = 0; axis < 3; ++axis) {
        if (!AidInsertSameShown(stored[axis] * g, fields[axis]->value(), fields[axis]->decimals()))
            return true;
    }
    const QelPrimitiveProperties *properties = aid->GetPrimitiveProperties();
    const double turn = properties ? double(properties->getRotZ()) : 0.0;
    return !AidInsertSameShown(turn, form->toeAngle->value(), form->toeAngle->decimals());
}

void QelMultilevelVisualAidInsert::on_advancedPropertiesApplyBtn_clicked(QList<double> values, QString name,
                                                                        double rotationZ, double rotationX,
                                                                        double *reference)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_GENERAL, QStringLiteral("Inserted Multilevel Visual Aid geometry"));
    QelProject *project = AidInsertProject();
    if (!project || !reference || (project->layerManager && project->layerManager->NameExists(name))) {
        pointCount = 1;
        return;
    }
    const int m = values.size();
    const double f = AidInsertToMetres();
    const int count = m / 3 - 1;
    if (m >= 6) {
        QStringList names;
        QList<std::vector<float>> outlines;
        for (int s = 0; s < count; ++s) {
            names << (m < 9 ? name : name + QString::number(s));
            outlines << calculateMultilevelVisualAidTablePoints(s, values, 3 * s, reference);
        }
        const std::string layerName;
        if (!SegmentsAcceptable(project, layerName, outlines))
            return;
        if (!MakeSegments(project, layerName, names, outlines, reference, m >= 9 ? count : 0))
            return;
        if (m >= 9 && !GroupSegments(project, name))
            return;
    }
    if (QelObject *aid = QelPointTable::FindNamedObject(project, name)) {
        // A new object: its level list starts empty.
        aid->setIsMultiLevelVA(true);
        for (int i = 0; i + 2 < m; i += 3)
            aid->setMLVApoints(values[i] * f, values[i + 1], values[i + 2] * f);
        double at[3] = {reference[0] * f, reference[1] * f, reference[2] * f};
        aid->SetReferencePoint(at);
        if (QelPrimitiveProperties *properties = aid->GetPrimitiveProperties()) {
            properties->setRotX(float(rotationX));
            properties->setRotZ(float(rotationZ));
        }
        aid->ApplyPrimitiveProperties(true, false);
        aid->setMlvaFaceCount(m / 3 - 1);
        if (m >= 6 && m < 9)
            project->AddToPickedList(aid->GetObjectGUID(), false);
    }
    project->HighLightActors(true);
    pointCount = 1;
}

QelMultilevelVisualAidInsert::FirstInsertion QelMultilevelVisualAidInsert::InsertNewAid()
{
    QelProject *project = AidInsertProject();
    const QString name = form->geoName->text().trimmed();
    if (project->layerManager && project->layerManager->NameExists(name)) {
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING,
                                   QStringLiteral("Geometry name ") + name + QStringLiteral(" already exists"),
                                   kAidInsertErrorTitle);
        form->geoName->setText(AidInsertDefaultName(project));
        return FirstInsertion::NameTaken;
    }
    const int rows = form->insertGeometryTable->rowCount();
    if (rows < 2)
        return FirstInsertion::Stopped;
    const QStringList names = SegmentNames(project, name, rows - 1);
    QList<std::vector<float>> outlines;
    for (int s = 0; s < rows - 1; ++s)
        outlines << calculateMultilevelVisualAidPoints(s);
    const std::string layerName = form->layerList->currentText().toStdString();
    if (!SegmentsAcceptable(project, layerName, outlines))
        return FirstInsertion::Stopped;
    double reference[3];
    ReferenceValues(reference);
    if (!MakeSegments(project, layerName, names, outlines, reference, rows >= 3 ? rows - 1 : 0))
        return FirstInsertion::Stopped;
    if (rows >= 3 && !GroupSegments(project, name))
        return FirstInsertion::Stopped;
    setMLVAPointsInfo();
    if (rows == 2) {
        if (QelObject *aid = QelPointTable::FindNamedObject(project, name))
            project->AddToPickedList(aid->GetObjectGUID(), false);
    }
    project->HighLightActors(true);
    inserted = true;
    // The rename step and the compares look for the aid under this name.
    currentName = name;
    return FirstInsertion::Inserted;
}

void QelMultilevelVisualAidInsert::EditInsertedAid(const QList<double> &values)
{
    std::vector<float> unused;
    addMultiLevelPoints(unused);
    if (!CompareTableValuesWithDataStructure() && !ComparePosRotTableValues())
        return;
    QelProject *project = AidInsertProject();
    const QString name = form->geoName->text().trimmed();
    QelObject *aid = QelPointTable::FindNamedObject(project, name);
    if (!aid)
        return;
    double reference[3];
    ReferenceValues(reference);
    // The new aid must be possible before the old one goes.
    QList<double> rows = values;
    QList<std::vector<float>> outlines;
    for (int s = 0; s + 1 < rows.size() / 3; ++s)
        outlines << calculateMultilevelVisualAidTablePoints(s, rows, 3 * s, reference);
    if (!SegmentsAcceptable(project, std::string(), outlines))
        return;
    // What goes is the aid, and only it.
    project->AddToPickedList(aid->GetObjectGUID(), true);
    project->HighLightActors(true);
    emit deleteObject();
    on_advancedPropertiesApplyBtn_clicked(rows, name, QelInsertPointRows::FieldValue(form->toeAngle), 0.0, reference);
}

void QelMultilevelVisualAidInsert::on_insertButton_clicked()
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_GENERAL, QStringLiteral("Inserted Multilevel Visual Aid geometry"));
    if (!AidInsertProject())
        return;
    const QList<double> values = FetchTableValues();
    if (values.isEmpty())
        return;
    if (inserted)
        EditInsertedAid(values);
    else
        InsertNewAid();
}

void QelMultilevelVisualAidInsert::on_okBtn_clicked()
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_GENERAL, QStringLiteral("Inserted Multilevel Visual Aid geometry"));
    if (!AidInsertProject()) {
        CloseAndReset();
        return;
    }
    const QList<double> values = FetchTableValues();
    if (values.isEmpty())
        return;
    if (inserted) {
        EditInsertedAid(values);
    } else {
        const FirstInsertion outcome = InsertNewAid();
        if (outcome == FirstInsertion::Stopped)
            return;
    }
    CloseAndReset();
}

// ---------------------------------------------------------------- closing, keys, mouse

void QelMultilevelVisualAidInsert::ResetRows()
{
    pointCount = 1;
    QelInsertPointRows::Clear(form->insertGeometryTable);
    inserted = false;
}

void QelMultilevelVisualAidInsert::keyPressEvent(QKeyEvent *event)
{
    if (AidInsertProject() && QelInsertPointRows::IsInsertKey(event))
        on_insertButton_clicked();
}
