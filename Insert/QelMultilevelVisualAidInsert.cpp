#include "Insert/QelMultilevelVisualAidInsert.h"

#include "Application/QelCommonUtils.h"
#include "Application/QelLogWriter.h"
#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Dialogs/FocusForwarder.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Insert/QelInsertPointRows.h"
#include "Interfaces/QelFreeDraw.h"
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
    : QMainWindow(parent), form(new Ui::QelMultilevelVisualAidInsert)
{
    form->setupUi(this);
    form->layerList->setItemDelegate(new QelComboBoxDelegate(form->layerList));
    pointCount = 1;
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint
                   | Qt::WindowCloseButtonHint);
    QelInsertPointRows::SetUp(form->insertGeometryTable);
    form->centralwidget->setFocusPolicy(Qt::ClickFocus);
    currentName.clear();
    selectedRow = -1;
    inserted = false;
    closingHandled = false;
    nameForwarder = new FocusForwarder(form->geoName);
    nameForwarder->setObjectName(QStringLiteral("geoNameForwarder"));
    tableForwarder = new FocusForwarder(form->insertGeometryTable);
    tableForwarder->setObjectName(QStringLiteral("tableForwarder"));
    setTabOrder(tableForwarder, form->geoName);
    setTabOrder(form->geoName, form->xRefPos);
    setTabOrder(form->xRefPos, form->yRefPos);
    setTabOrder(form->yRefPos, form->zRefPos);
    setTabOrder(form->zRefPos, form->toeAngle);
    setTabOrder(form->toeAngle, form->insertGeometryTable);
    setTabOrder(form->insertGeometryTable, nameForwarder);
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
    double length = AidInsertFromMetres() * 10.0;
    if (project && project->projectSettings) {
        const QString unit = project->projectSettings->distanceUnit.trimmed();
        if (unit == QLatin1String("Feet"))
            length = 30.0;
        else if (unit == QLatin1String("Inches"))
            length = 360.0;
    }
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
    if (QelLayerManager *layers = project->layerManager) {
        const QelLayer *current = layers->GetCurrentLayer();
        for (QelLayer *layer = layers->GetFirstLayer(); layer; layer = layers->GetNextLayer()) {
            if (layer->IsLocked() || layer->HasDXFModel() || layer->HasSKPModel())
                continue;
            const QString name = QString::fromStdString(layer->GetLayerName());
            form->layerList->addItem(name);
            if (layer == current)
                form->layerList->setCurrentText(name);
        }
    }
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
    const double zero[3] = {0.0, 0.0, 0.0};
    InsertPoints(zero, selectedRow + 1);
    QelInsertPointRows::Renumber(form->insertGeometryTable, selectedRow + 2, 1);
    ++pointCount;
    ++selectedRow;
    QelInsertPointRows::SelectOnly(form->insertGeometryTable, selectedRow);
}

void QelMultilevelVisualAidInsert::on_deleteElementGeometry_clicked()
{
    QelInsertPointRows::DeleteSelected(form->insertGeometryTable, selectedRow, pointCount);
}

void QelMultilevelVisualAidInsert::on_insertGeometryTable_clicked(const QModelIndex &index)
{
    QelInsertPointRows::SelectOnly(form->insertGeometryTable, index.row());
    selectedRow = index.row();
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

// ---------------------------------------------------------------- segments

QStringList QelMultilevelVisualAidInsert::SegmentNames(QelProject *project, const QString &name, int count) const
{
    if (count == 1)
        return {name};
    // Segments made within one second would share the time: a number tells
    // them apart, and none takes a name already in the project.
    const QString base = name + QDateTime::currentDateTime().toString(QStringLiteral("yyMMddhhmmss"));
    QStringList names;
    for (int s = 0; s < count; ++s) {
        QString candidate = base;
        for (int k = 2; names.contains(candidate) || (project->layerManager && project->layerManager->NameExists(candidate));
             ++k)
            candidate = base + QLatin1Char('_') + QString::number(k);
        names << candidate;
    }
    return names;
}

bool QelMultilevelVisualAidInsert::SegmentsAcceptable(QelProject *project, const std::string &layerName,
                                                      const QList<std::vector<float>> &outlines) const
{
    QelLayerManager *layers = project->layerManager;
    if (!layers)
        return false;
    // The layer the project's add operation would take: by name, else the
    // current one (none: it makes a new, acceptable layer).
    QelLayer *layer = layers->GetLayerWithName(layerName);
    if (!layer)
        layer = layers->GetCurrentLayer();
    if (layer) {
        QString refusal;
        if (layer->HasDXFModel())
            refusal = QStringLiteral("Objects cannot be inserted in DXF layer");
        else if (layer->HasSKPModel())
            refusal = QStringLiteral("Objects cannot be inserted in SKP layer");
        else if (layer->IsLocked())
            refusal = QStringLiteral("Objects cannot be inserted in Locked layer");
        if (!refusal.isEmpty()) {
            QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING, refusal, QString());
            return false;
        }
    }
    const QelVenueLimiter *limits = QelVenueLimiter::GetLimiterInstance();
    for (int s = 0; s < outlines.size(); ++s) {
        const std::vector<float> &corners = outlines[s];
        for (size_t c = 0; c + 2 < corners.size(); c += 3) {
            if (limits->IsValidPosition(corners[c], corners[c + 1], corners[c + 2]))
                continue;
            // Corners 1 and 4 lie at the segment's first level, 2 and 3 at the next.
            const int corner = int(c / 3);
            const int row = s + (corner == 1 || corner == 2 ? 2 : 1);
            QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING,
                                       QStringLiteral("Point ") + QString::number(row)
                                           + QStringLiteral(" is outside Model View Axis Limits"),
                                       kAidInsertErrorTitle);
            return false;
        }
    }
    return true;
}

bool QelMultilevelVisualAidInsert::MakeSegments(QelProject *project, const std::string &layerName,
                                                const QStringList &names, const QList<std::vector<float>> &outlines,
                                                const double *reference, int levels)
{
    const double f = AidInsertToMetres();
    const double g = AidInsertFromMetres();
    QelActionHistory *history =
        project->getActionExe() ? project->getActionExe()->GetActionHistory() : nullptr;
    QList<QelObject *> made;
    int undoEntries = 0;
    for (int s = 0; s < names.size() && s < outlines.size(); ++s) {
        if (!project->AddPrimitive(0.0, 0.0, 0.0, QEL_FREE_DRAW, layerName, nullptr, true, nullptr, names[s], true, 0.0,
                                   0.0, 0.0, nullptr, QList<QList<double>>(), false, 0, QEL_SPEAKER_FLOWN, false, true,
                                   false, false, nullptr, nullptr, false)) {
            // Whole or not at all.
            madeSegments = made;
            madeUndoEntries = undoEntries;
            TakeBackSegments(project);
            QelLogWriter::GetWriter()->WriteLog(
                QEL_LOG_GENERAL, QStringLiteral("Multilevel Visual Aid not inserted: segment %1 refused").arg(s + 1));
            return false;
        }
        QelFreeDraw *segment = project->getCurFreeDrawObject();
        if (!segment)
            continue;
        made << segment;
        const QelAction *newest = history && !history->UndoList().isEmpty() ? history->UndoList().first() : nullptr;
        project->AddPointToFreeDrawObject(outlines[s], true, false);
        if (history && !history->UndoList().isEmpty() && history->UndoList().first() != newest)
            ++undoEntries;
        if (levels > 0)
            project->UpdateFreeDrawObject(0.0f, reference[0] * f, reference[1] * f, reference[2] * f, false, levels);
        pointCount = 1;
        std::vector<float> shown = outlines[s];
        for (float &value : shown)
            value = float(value * g);
        emit geometryAdded(shown);
        project->AddToPickedList(segment->GetObjectGUID(), false);
    }
    madeSegments = made;
    madeUndoEntries = undoEntries;
    return true;
}

void QelMultilevelVisualAidInsert::TakeBackSegments(QelProject *project)
{
    // What was made goes again, undo entries and the counter's numbers with
    // it. The views let go of the segments first (and the inventory of their
    // rows).
    QelCanvasManager *views = QelCanvasManager::Exists() ? QelCanvasManager::GetCanvasManager(nullptr) : nullptr;
    if (views) {
        std::vector<QString> ids;
        for (QelObject *segment : qAsConst(madeSegments))
            ids.push_back(segment->GetObjectGUID());
        views->ClearByPrimitiveIds(ids);
    }
    for (int i = madeSegments.size() - 1; i >= 0; --i) {
        QelObject *segment = madeSegments[i];
        if (project->GetSelectedObjects().contains(segment))
            project->AddToPickedList(segment->GetObjectGUID(), false);
        if (project->getCurFreeDrawObject() == segment)
            project->setCurFreeDrawObject(nullptr);
        QelLayer *layer = segment->GetLayer();
        if (layer && layer->GetObjectWithId(segment->GetObjectGUID()))
            project->DeleteObject(segment, false);
        else
            delete segment;
    }
    if (QelActionExecution *undo = project->getActionExe()) {
        if (QelActionHistory *history = undo->GetActionHistory())
            history->DiscardNewestUndo(madeUndoEntries);
    }
    if (int *counter = project->CounterForKind(QEL_FREE_DRAW))
        *counter -= madeSegments.size();
    madeSegments.clear();
    madeUndoEntries = 0;
    if (views)
        views->Render(true, false, false);
}

namespace {

QList<QelObjectAssembly *> AidInsertGroups(QelProject *project)
{
    QList<QelObjectAssembly *> groups;
    for (QelLayer *layer : project->layerManager->GetLayerList()) {
        for (QelObject *object : layer->GetObjectList()) {
            if (QelObjectAssembly *group = QelObjectAssembly::FromObject(object))
                groups << group;
        }
    }
    return groups;
}

// The undo entries recorded since newest was the newest.
int AidInsertEntriesSince(QelProject *project, const QelAction *newest)
{
    QelActionHistory *history = project->getActionExe() ? project->getActionExe()->GetActionHistory() : nullptr;
    if (!history)
        return 0;
    int count = 0;
    for (const QelAction *action : history->UndoList()) {
        if (action == newest)
            break;
        ++count;
    }
    return count;
}

} // namespace

bool QelMultilevelVisualAidInsert::GroupSegments(QelProject *project, const QString &name)
{
    const QList<QelObjectAssembly *> before = AidInsertGroups(project);
    QelActionHistory *history = project->getActionExe() ? project->getActionExe()->GetActionHistory() : nullptr;
    const QelAction *newest = history && !history->UndoList().isEmpty() ? history->UndoList().first() : nullptr;
    for (QelObject *segment : qAsConst(madeSegments))
        project->AddToPickedList(segment->GetObjectGUID(), false);
    project->HighLightActors(true);
    emit groupObject(name);
    QList<QelObjectAssembly *> made;
    for (QelObjectAssembly *group : AidInsertGroups(project)) {
        if (!before.contains(group))
            made << group;
    }
    QelObjectAssembly *aid = nullptr;
    for (QelObjectAssembly *group : qAsConst(made)) {
        if (group->GetIndependentObjects().size() == madeSegments.size()
            && group->GetIndependentObjects().contains(madeSegments.first()))
            aid = group;
    }
    // A group whose row could not be selected is named through its row all
    // the same.
    if (aid && made.size() == 1 && aid->GetName() != name)
        emit GeometryNameChanged(name, aid->GetName());
    if (aid && made.size() == 1 && aid->GetName() == name) {
        madeSegments.clear();
        return true;
    }
    // Loose or misnamed segments are no aid: they go again, with whatever
    // group the command made of them.
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_GENERAL,
                                        QStringLiteral("Multilevel Visual Aid not inserted: its segments were not grouped"));
    madeUndoEntries += AidInsertEntriesSince(project, newest);
    for (QelObjectAssembly *group : qAsConst(made)) {
        if (QelCanvasManager::Exists())
            QelCanvasManager::GetCanvasManager(nullptr)->ClearByPrimitiveIds({group->GetObjectGUID()});
        group->AssignObjects({});
        if (project->GetSelectedObjects().contains(group))
            project->AddToPickedList(group->GetObjectGUID(), false);
        project->DeleteObject(group, false);
    }
    TakeBackSegments(project);
    return false;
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

void QelMultilevelVisualAidInsert::CloseAndReset()
{
    closingHandled = true;
    close();
    pointCount = 1;
    QelInsertPointRows::Clear(form->insertGeometryTable);
    inserted = false;
}

void QelMultilevelVisualAidInsert::on_cancelButton_clicked()
{
    CloseAndReset();
}

void QelMultilevelVisualAidInsert::onCloseBtnClicked()
{
    CloseAndReset();
}

void QelMultilevelVisualAidInsert::on_layerList_highlighted(const QString &)
{
    windowDrag.End();
}

void QelMultilevelVisualAidInsert::closeEvent(QCloseEvent *event)
{
    hide();
    event->ignore();
    if (!closingHandled) {
        closingHandled = true;
        close();
        pointCount = 1;
        QelInsertPointRows::Clear(form->insertGeometryTable);
        inserted = false;
    }
    closingHandled = false;
}

void QelMultilevelVisualAidInsert::keyPressEvent(QKeyEvent *event)
{
    if (!AidInsertProject())
        return;
    const bool plainReturn = event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier;
    const bool shiftEnter = event->key() == Qt::Key_Enter && (event->modifiers() & Qt::ShiftModifier);
    if (plainReturn || shiftEnter)
        on_insertButton_clicked();
}

void QelMultilevelVisualAidInsert::mousePressEvent(QMouseEvent *event)
{
    windowDrag.Press(event);
}

void QelMultilevelVisualAidInsert::mouseMoveEvent(QMouseEvent *event)
{
    windowDrag.Move(this, event);
}

void QelMultilevelVisualAidInsert::mouseReleaseEvent(QMouseEvent *event)
{
    windowDrag.Release(event);
}
