// Committing the gradient page: OK and Apply add the array the page describes
// (or, once Apply has added it, write the page into that applied array), the
// steering-delay request for the processor window, the layer move of the
// applied array, Cancel, the default name and the position check.
//
// Ownership: the add builds one QelGradientLoudSpeakerArray, files it in the
// project's gradient map and has the project make its scene object; from
// then on the project owns both. A record the project refuses is taken out of
// the map again and deleted here. elementList only mirrors the element
// records last handed to a record; the page never deletes them.
#include "Insert/QelGradientLSInsert.h"
#include "Insert/QelGradientLSInsertFront.h"
#include "Insert/QelInsertCommitSteps.h"
#include "Insert/QelInsertCommitSupport.h"
#include "Insert/QelInsertFields.h"
#include "Insert/QelInsertReadouts.h"

#include "Application/QelLogWriter.h"
#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelMessageBox.h"
#include "Processor/QelGradientSteering.h"
#include "Processor/QelSteeringShare.h"
#include "Project/QelGradientArrayMap.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "Project/QelSystemUpdateStep.h"
#include "Systems/QelGradientLoudSpeakerAnchor.h"
#include "Systems/QelGradientLoudSpeakerArray.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "Undo/QelActionExecution.h"
#include "ui_QelGradientLSInsert.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

const QString kGradientCommitKind = QStringLiteral("Gradient Flown Subwoofer Array");

void GradientCommitLog(const QString &name)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_GENERAL,
                                        QStringLiteral("Inserted Gradient Flown Loudspeaker array: ") + name);
}

int GradientCommitMains(const QelProject *project)
{
    return project && project->projectSettings ? project->projectSettings->electricalVoltage : 2;
}

// Counted afresh over the record's elements, as the project file's reader
// counts them.
QMap<QString, int> GradientCommitCounts(const QList<QelSystemLoudSpeakerElement *> &elements)
{
    QMap<QString, int> counts;
    for (const QelSystemLoudSpeakerElement *element : elements)
        counts[element->getModel()] += 1;
    return counts;
}

// The model the array's frame is placed by: the preview's first cabinet's,
// else the fallback (the front row's frame).
QString GradientCommitFrameModel(QelSystemObject *preview, const QString &fallback)
{
    QelSystemLoudSpeakerArray *record = preview ? preview->GetLsArray() : nullptr;
    return record && !record->getLsSystemelement().isEmpty() ? record->getLsSystemelement().first()->getModel()
                                                              : fallback;
}

} // namespace

// ---------------------------------------------------------------- element layout

QList<bool> QelGradientLSInsert::GradientRearPositions(int quantity)
{
    // The cabinet chain's own rule, so that record and geometry agree.
    QList<bool> rear;
    for (int k = 1; k <= quantity; ++k)
        rear << QelSpeakerSystemMathModel::GradientFacesRear(k, quantity);
    return rear;
}

QList<QelSystemLoudSpeakerElement *> QelGradientLSInsert::GradientElements(const QString &subwoofer,
                                                                           const RowValues &front,
                                                                           const RowValues &rear, int quantity)
{
    QList<QelSystemLoudSpeakerElement *> elements;
    if (quantity < 0)
        return elements;
    elements << new QelSystemLoudSpeakerElement(GetModelName(subwoofer), QString(), false, QString(), QString());
    for (bool isRear : GradientRearPositions(quantity)) {
        const RowValues &row = isRear ? rear : front;
        elements << new QelSystemLoudSpeakerElement(front.model, QStringLiteral("00"), row.centreLine, row.processor,
                                                    row.output);
    }
    return elements;
}

void QelGradientLSInsert::ReadRow(int row, RowValues &values) const
{
    const QTableWidget *table = ui->systemElements_tableWidget;
    if (row == 0) {
        if (auto *model = QelCellFrame::ChildAt<QComboBox>(table, row, 1))
            values.model = model->currentText();
    }
    if (auto *facing = QelCellFrame::ChildAt<QLabel>(table, row, 2))
        values.facing = facing->text();
    if (auto *centre = QelCellFrame::ChildAt<QPushButton>(table, row, 3))
        values.centreLine = centre->isChecked();
    if (auto *processor = QelCellFrame::ChildAt<QComboBox>(table, row, 4))
        values.processor = processor->currentText();
    if (auto *output = QelCellFrame::ChildAt<QComboBox>(table, row, 5))
        values.output = output->currentText();
}

QString QelGradientLSInsert::InsertObjectName() const
{
    return ui->gradientLSInsertWidget->property("InsertObjectName").toString().trimmed();
}

// ---------------------------------------------------------------- names and checks

QString QelGradientLSInsert::defaultGradientLsName()
{
    const QelProject *project = InsertCommitProject();
    return project ? project->DefaultLoudspeakerName(kGradientCommitKind, project->gradientCount)
                   : kGradientCommitKind + QStringLiteral(" 1");
}

bool QelGradientLSInsert::ValidatePositions()
{
    return InsertPositionIsValid(ui->xRefPos, ui->yRefPos, ui->zRefPos);
}

// ---------------------------------------------------------------- OK, Apply, Cancel

void QelGradientLSInsert::on_apply_clicked()
{
    InsertPageApply(ui, isAppliedButtonClicked, appliedLsArray, [this] { AddLoudSpeaker(true); },
                    [this] { UpdateAppliedArray(false); });
}

void QelGradientLSInsert::on_okBtn_clicked()
{
    InsertPageOk(ui, isAppliedButtonClicked, appliedLsArray, [this] { AddLoudSpeaker(false); },
                 [this] { return UpdateAppliedArray(true); }, [this] { onCancelClicked(); });
}

void QelGradientLSInsert::onCancelClicked()
{
    isAppliedButtonClicked = false;
    SetRevertPointerNull();
    emit GradientLSCancel();
}

bool QelGradientLSInsert::AcceptRename(const QString &newName, const QString &oldName)
{
    // Every name the project's one rule reports taken is refused, not only
    // the gradient ones: every system map is keyed by name.
    if (InsertRenameRefused(InsertCommitProject(), newName, kGradientCommitKind, oldName)) {
        emit LoudSpeakerNameChanged(oldName);
        return false;
    }
    emit LoudSpeakerNameChanged(newName);
    return true;
}

bool QelGradientLSInsert::UpdateAppliedArray(bool fromOk)
{
    QelSystemLoudSpeakerAnchor *anchor = appliedLsArray ? appliedLsArray->getAnchor() : nullptr;
    if (!anchor)
        return false;
    const double cog[3] = {rigResult.xCog * 1000.0, rigResult.yCog * 1000.0, rigResult.zCog * 1000.0};
    const QString oldName = anchor->getName();
    const QString newName = InsertObjectName();
    if (fromOk)
        GradientCommitLog(oldName);
    if (newName != oldName && !AcceptRename(newName, oldName))
        return false;
    // The whole update, layer move included, is one undo step.
    const QelSystemUpdateStep step(InsertCommitProject(), appliedLsArray);
    MoveLoudSpeakerTodifferentLayer();
    UpdateLsData();
    // Only the checked path renames the record.
    anchor->setName(newName);
    emit GradientSpeakerNameChanged(newName, oldName);
    emit LoudspeakerUpdatedFromObjSettingsGradient(appliedLsArray);
    emit UpdateApplySettingsGradient();
    appliedLsArray->setSteered(SteeringGranted(appliedLsArray));
    EmitDelayRequest();
    if (QelSystemObject *object = appliedLsArray->GetModelObject()) {
        object->UpdateDataWithChangeInModelForGradient(false, 0, false);
        object->UpdateCenterLinesToggle();
        object->SetCOGPosition(cog);
        emit ModelsChangedUpdateGradient(appliedLsArray);
    }
    return true;
}

// ---------------------------------------------------------------- the add

void QelGradientLSInsert::AddLoudSpeaker(bool keepOpen)
{
    QelProject *project = InsertCommitProject();
    if (!project)
        return;
    // The front row.
    elementList.clear();
    const RowValues front =
        ReadGradientFrontRow<RowValues>(modelName, facingText, centreLineOn, processorName, outputChannel, true,
                                        [this](RowValues &row) { ReadRow(0, row); });
    modelCount[front.model] += 1;
    // The log line comes before the checks.
    const QString name = InsertObjectName();
    GradientCommitLog(name);
    // Name and layers.
    const QString snapshotName =
        revertLsArray && revertLsArray->getAnchor() ? revertLsArray->getAnchor()->getName() : QString();
    const bool noLayers = ui->layersComboBox->count() == 0;
    const QelInsertNameCheck check = CheckInsertName(project, name, kGradientCommitKind);
    if (check.verdict == QelInsertNameVerdict::Empty || check.verdict == QelInsertNameVerdict::TypeText || noLayers) {
        if (check.verdict == QelInsertNameVerdict::Empty || check.verdict == QelInsertNameVerdict::TypeText) {
            InsertCommitWarn(check.messageKind, check.text);
            if (revertLsArray)
                emit LoudSpeakerNameChanged(snapshotName);
        }
        if (noLayers)
            InsertCommitWarn(QEL_MESSAGE_WARNING, QStringLiteral("At least one layer should be unlocked"));
        return;
    }
    if (check.verdict == QelInsertNameVerdict::Taken) {
        InsertCommitWarn(check.messageKind, check.text);
        if (revertLsArray)
            emit LoudSpeakerNameChanged(snapshotName);
        modelCount.clear();
        return;
    }
    // Layer and position.
    QelLayer *layer = InsertCommitLayerNamed(project, ui->layersComboBox->currentText());
    layerId = layer ? layer->GetGUID() : QString();
    if (!layer) {
        InsertCommitWarn(QEL_MESSAGE_WARNING, QStringLiteral("At least one layer should be unlocked"));
        return;
    }
    QelSystemObject *preview = project->GetGradientObjectForPreview();
    const QString frame = GradientCommitFrameModel(preview, GetModelName(front.model));
    double fields[3];
    InsertFieldsPosition(ui, fields);
    const bool rear = ui->rearRefPt->isChecked();
    double at[3];
    InsertCommitAnchorPosition(preview, frame, rear, fields, at);
    const QelAnchorPoints anchorPoint = rear ? QelAnchorPoints(14) : QelAnchorPoints(0);
    // The record.
    auto *anchor = new QelSystemLoudSpeakerAnchor(name, kGradientCommitKind, at[0], at[1], at[2],
                                                  ui->tiltAngle->value(), ui->toeAngle->value(),
                                                  ui->rollAngle->value(), ui->centreLine->isChecked(), true,
                                                  QelFactorofSafetyStandard(0), QelPickupPoints(0));
    anchor->setecTotal_100(rigResult.ecTotalVal_100);
    anchor->setEcTotal_115(rigResult.ecTotalVal_115);
    anchor->setEcTotal_230(rigResult.ecTotalVal_230);
    anchor->setAnchorPoint(anchorPoint);
    auto *gradientAnchor = new QelGradientLoudSpeakerAnchor(ui->frontRefPt->isChecked(), ui->normal->isChecked(),
                                                            layerId);
    RowValues rearRow;
    ReadRow(1, rearRow);
    const int quantity = getSpeakerval(ui->quantityComboBox->currentText());
    const QList<QelSystemLoudSpeakerElement *> elements = GradientElements(front.model, front, rearRow, quantity);
    auto *array = new QelGradientLoudSpeakerArray(anchor, gradientAnchor, elements, GradientCommitCounts(elements));
    array->setRearProcessorName(rearRow.processor);
    array->setRearOutputChannel(rearRow.output);
    array->setRearIsCenterLine(rearRow.centreLine);
    array->setQuantity(ui->quantityComboBox->currentText());
    // The lists the project takes.
    QStringList models;
    QList<double> splays;
    QList<bool> centreLines;
    for (int k = 0; k < elements.size(); ++k) {
        models << (k == 0 ? elements.first()->getModel() : modelComboBox->currentText());
        splays << 0.0;
        centreLines << (k == 0 ? false : elements.at(k)->getIsCenterLine());
    }
    // Steered as the box asks, before the add records the array for Undo.
    array->setSteered(SteeringGranted(array));
    // Filed before the scene object is made: the project links the new
    // object to the record its map holds under the name.
    AddGradientArrayToMap(project, array);
    ++project->gradientCount;
    const double rotation[3] = {ui->rollAngle->value(), ui->tiltAngle->value(), ui->toeAngle->value()};
    const bool ok = project->AddGradientLoudSpeaker(
        at, rotation, models, splays, ui->layersComboBox->currentText().toStdString(), true, name,
        ui->centreLine->isChecked(), centreLines, rigResult.xCog * 1000.0, rigResult.yCog * 1000.0,
        rigResult.zCog * 1000.0, {}, false, anchorPoint, QEL_SPEAKER_GRADIENT, false, true, false, false);
    // A refused record leaves nothing behind.
    if (!ok) {
        if (project->gradientArrays.value(name) == array)
            project->gradientArrays.remove(name);
        --project->gradientCount;
        array->DisconnectModel();
        if (appliedLsArray == array)
            appliedLsArray = nullptr;
        delete array;
        InsertCommitRefused(models);
        ui->xRefPos->setFocus(Qt::OtherFocusReason);
        return;
    }
    appliedLsArray = array;
    elementList = elements;
    // Inserted: the inventory, the centre lines as the project's settings show
    // them, the transform and mains read-outs, and the new object picked.
    emit gradientLoudspeakerInserted(name, kGradientCommitKind, layer->GetLayerVisibility(),
                                     QEL_INVENTORY_TYPE_GRADIENT);
    if (project->projectSettings)
        project->SetCenterLineVisibility(project->projectSettings->centreLinesVisible);
    emit updateLStransform(name);
    emit ElectricalConsumptionValueChangedGradient(GradientCommitMains(project));
    EmitDelayRequest();
    PickInsertedSystem(project, name);
    if (keepOpen)
        isAppliedButtonClicked = true;
    else
        emit GradientLSCancel();
    modelCount.clear();
}

// ---------------------------------------------------------------- the delay request

bool QelGradientLSInsert::SteeringGranted(const QelGradientLoudSpeakerArray *requester)
{
    if (!ui->checkBox->isChecked())
        return false;
    RowValues front, rear;
    ReadRow(0, front);
    ReadRow(1, rear);
    const RowValues &delayed = ui->normal->isChecked() ? front : rear;
    // An output another array steers by another delay keeps that delay, and
    // the user is told so.
    QelProject *project = InsertCommitProject();
    const QString notice =
        project ? SteeringShareNotice(project, requester, delayed.processor, delayed.output, GetDelayVal()) : QString();
    if (notice.isEmpty())
        return true;
    QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING, notice, QString());
    return false;
}

void QelGradientLSInsert::EmitDelayRequest()
{
    const bool checked = appliedLsArray && appliedLsArray->getSteered();
    const double delay = checked ? GetDelayVal() : 0.0;
    RowValues front, rear;
    ReadRow(0, front);
    ReadRow(1, rear);
    // "Normal" (the toggle not checked): the rear row's cabinets are the
    // ones delayed. The toggle's state decides, not the words it shows.
    const RowValues &delayed = ui->normal->isChecked() ? front : rear;
    const RowValues &plain = ui->normal->isChecked() ? rear : front;
    // The outputs follow the project's arrays: an output this array left
    // loses what it gave it.
    QelGradientSteering::Apply(InsertCommitProject());
    emit DelayCheckBoxClicked(checked, delay, delayed.processor, delayed.output, plain.processor, plain.output);
}

// ---------------------------------------------------------------- update

void QelGradientLSInsert::MoveLoudSpeakerTodifferentLayer()
{
    QelProject *project = InsertCommitProject();
    QelGradientLoudSpeakerAnchor *gradientAnchor = appliedLsArray ? appliedLsArray->getGradientAnchor() : nullptr;
    if (!project || !gradientAnchor)
        return;
    const QString from = gradientAnchor->getCurrLayerGUID();
    QelLayer *toLayer = InsertCommitLayerNamed(project, ui->layersComboBox->currentText());
    const QString to = toLayer ? toLayer->GetGUID() : QString();
    // An unchanged layer is no move: nothing is moved, refreshed or recorded.
    if (!toLayer || to == from)
        return;
    gradientAnchor->setCurrLayerGUID(to);
    QelSystemObject *object = appliedLsArray->GetModelObject();
    QelLayer *fromLayer = InsertCommitLayerWithId(project, from);
    if (!object || !fromLayer)
        return;
    project->layerManager->MoveObjectBetweenLayers(object, fromLayer, toLayer);
    toLayer->SetLayerColorToObjects();
    InsertCommitRenderViews();
    emit LoudspeakerLayerChanged(toLayer->GetLayerName());
    if (QelActionExecution *undo = project->getActionExe())
        undo->RecordObjectLayerChange(object, from, to);
}

void QelGradientLSInsert::UpdateLsData()
{
    QelSystemLoudSpeakerAnchor *anchor = appliedLsArray ? appliedLsArray->getAnchor() : nullptr;
    if (!isAppliedButtonClicked || !anchor)
        return;
    QelProject *project = InsertCommitProject();
    // The front row.
    elementList.clear();
    const RowValues front =
        ReadGradientFrontRow<RowValues>(modelName, facingText, centreLineOn, processorName, outputChannel, true,
                                        [this](RowValues &row) { ReadRow(0, row); });
    // The position by the add's own rule, so that an unchanged OK after
    // Apply leaves the array where it is for either reference point. The
    // name is the update path's, after its check.
    QelSystemObject *preview = project ? project->GetGradientObjectForPreview() : nullptr;
    const QString frame = GradientCommitFrameModel(preview, GetModelName(front.model));
    double fields[3];
    InsertFieldsPosition(ui, fields);
    double at[3];
    InsertCommitAnchorPosition(preview, frame, ui->rearRefPt->isChecked(), fields, at);
    anchor->setX(at[0]);
    anchor->setY(at[1]);
    anchor->setZ(at[2]);
    anchor->setToeAngle(ui->toeAngle->value());
    anchor->setTiltAngle(ui->tiltAngle->value());
    anchor->setRollAngle(ui->rollAngle->value());
    anchor->setIsCenterLine(ui->centreLine->isChecked());
    anchor->setecTotal_100(rigResult.ecTotalVal_100);
    anchor->setEcTotal_115(rigResult.ecTotalVal_115);
    anchor->setEcTotal_230(rigResult.ecTotalVal_230);
    // The scene object's own record keeps the rotation it was typed with; it
    // takes the new one, or its next placement would give the anchor the old.
    if (QelSystemObject *object = appliedLsArray->GetModelObject())
        object->SetRotation(anchor->getRollAngle(), anchor->getTiltAngle(), anchor->getToeAngle());
    // The mains read-out follows the new record.
    emit ElectricalConsumptionValueChangedGradient(GradientCommitMains(project));
    // Front or rear point and the facing.
    if (QelGradientLoudSpeakerAnchor *gradientAnchor = appliedLsArray->getGradientAnchor()) {
        gradientAnchor->setIsFront(ui->frontRefPt->isChecked());
        gradientAnchor->setIsNormal(ui->normal->isChecked());
    }
    // The rear row's processor, output and centre line, and the quantity.
    RowValues rear;
    ReadRow(1, rear);
    appliedLsArray->setRearProcessorName(rear.processor);
    appliedLsArray->setRearOutputChannel(rear.output);
    appliedLsArray->setRearIsCenterLine(rear.centreLine);
    appliedLsArray->setQuantity(ui->quantityComboBox->currentText());
    // The elements rebuilt, the counts afresh over them.
    anchor->setAnchorPoint(ui->rearRefPt->isChecked() ? QelAnchorPoints(14) : QelAnchorPoints(0));
    const QList<QelSystemLoudSpeakerElement *> elements =
        GradientElements(front.model, front, rear, getSpeakerval(ui->quantityComboBox->currentText()));
    const QList<QelSystemLoudSpeakerElement *> replaced = appliedLsArray->getLsSystemelement();
    appliedLsArray->setLsSystemelement(elements);
    if (appliedLsArray->getOwnsCabinets())
        qDeleteAll(replaced);
    appliedLsArray->setCountModel(GradientCommitCounts(elements));
    modelCount.clear();
    elementList = elements;
}
