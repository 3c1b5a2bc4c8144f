// OK of the N-point-source page: the position check, the name and layer
// checks with their messages, the array built from the grid walk, its
// registration and scene object, and the signals that tell the window.
//
// Ownership: a registered array is the project's; one the project refused is
// forgotten and freed here, with its records.
#include "Insert/QelNPointSourceLSInsert.h"
#include "Insert/QelInsertReadouts.h"
#include "Application/QelLogWriter.h"
#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelNPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelNPointSourceLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelNPointSourceLSInsert.h"

#include <QComboBox>
#include <vtkMatrix4x4.h>
#include <vtkTransform.h>

namespace {

constexpr int kNPointCommitMetres = 2;
const QString kNPointCommitKind = QStringLiteral("N-Point Source Array System");

QelProject *NPointCommitProject()
{
    return QelProjectManager::GetCurrentInstance()->GetActiveProject();
}

double NPointCommitToMetres()
{
    return QelUnitManager::GetUnitFactor(QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), kNPointCommitMetres,
                                         QEL_UNIT_DISTANCE);
}

void NPointCommitWarn(int kind, const QString &text)
{
    QelMessageBox::ShowMessage(QelMessageType(kind), text, QString());
}

} // namespace

namespace {

// The preview's anchor position, or the fields' without a preview (metres).
void NPointCommitPreviewAnchor(const Ui_QelNPointSourceLSInsert *form, double out[3])
{
    QelProject *project = NPointCommitProject();
    QelSystemObject *preview = project ? project->GetNPointObjectForPreview() : nullptr;
    QelSystemLoudSpeakerArray *record = preview ? preview->GetLsArray() : nullptr;
    if (QelSystemLoudSpeakerAnchor *anchor = record ? record->getAnchor() : nullptr) {
        out[0] = anchor->getX();
        out[1] = anchor->getY();
        out[2] = anchor->getZ();
        return;
    }
    const double toMetres = NPointCommitToMetres();
    out[0] = form->xRefPos->value() * toMetres;
    out[1] = form->yRefPos->value() * toMetres;
    out[2] = form->zRefPos->value() * toMetres;
}

} // namespace

bool QelNPointSourceLSInsert::ValidatePositions() const
{
    const double toMetres = NPointCommitToMetres();
    return QelVenueLimiter::GetLimiterInstance()->IsValidPosition(
        form->xRefPos->value() * toMetres, form->yRefPos->value() * toMetres, form->zRefPos->value() * toMetres);
}

void QelNPointSourceLSInsert::on_okBtn_clicked()
{
    if (!ValidatePositions()) {
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING,
                                   QStringLiteral("Insert position is outside Model View Axis Limits"),
                                   QStringLiteral("Insert loudspeaker error"));
        form->xRefPos->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (QelCanvasManager::Exists())
        QelCanvasManager::GetCanvasManager(nullptr)->ClearPressureMap(true);
    if (!isAppliedButtonClicked || !appliedArray) {
        AddLoudSpeaker(false);
        return;
    }
    if (!UpdateAppliedArray())
        return;
    isAppliedButtonClicked = false;
    SetRevertPointerNull();
    emit nPointSourceLSCancel();
}

void QelNPointSourceLSInsert::on_apply_clicked()
{
    if (!ValidatePositions()) {
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING,
                                   QStringLiteral("Insert position is outside Model View Axis Limits"),
                                   QStringLiteral("Insert loudspeaker error"));
        form->xRefPos->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!isAppliedButtonClicked || !appliedArray) {
        AddLoudSpeaker(true);
        return;
    }
    UpdateAppliedArray();
}

bool QelNPointSourceLSInsert::UpdateAppliedArray()
{
    QelProject *project = NPointCommitProject();
    QelSystemLoudSpeakerAnchor *anchor = appliedArray ? appliedArray->getAnchor() : nullptr;
    if (!project || !anchor)
        return false;
    // 4-5. The name, checked as every system name is (its own name excepted).
    const QString oldName = anchor->getName();
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_GENERAL,
                                        QStringLiteral("Inserted N-Point source loudspeaker: ") + oldName);
    const QString newName = content ? content->property("InsertObjectName").toString().trimmed() : QString();
    if (newName != oldName) {
        if (newName.isEmpty()) {
            emit LoudSpeakerNameChanged(oldName);
            return false;
        }
        const QelInsertNameCheck check = CheckInsertName(project, newName, kNPointCommitKind, oldName);
        if (check.Refused()) {
            NPointCommitWarn(check.messageKind, check.text);
            emit LoudSpeakerNameChanged(oldName);
            return false;
        }
        emit LoudSpeakerNameChanged(newName);
    }
    // The grid and the position as they stand now, so that no edit made
    // after the insertion is lost.
    QelNPointSourceWalkValues values;
    QelNPointSourceGridReading reading = QelNPointSourceWalkGrid(*grid, form->systemElements_tableWidget, values);
    double at[3];
    double base[3];
    NPointCommitPreviewAnchor(form, base);
    const double rotation[3] = {form->rollAngle->value(), form->tiltAngle->value(), form->toeAngle->value()};
    if (form->rearRefPt->isChecked() == appliedRear && rotation[0] == appliedAngles[0]
        && rotation[1] == appliedAngles[1] && rotation[2] == appliedAngles[2]) {
        for (int axis = 0; axis < 3; ++axis)
            at[axis] = base[axis] + appliedOffset[axis];
    } else {
        InsertPosition(at);
        for (int axis = 0; axis < 3; ++axis) {
            appliedOffset[axis] = at[axis] - base[axis];
            appliedAngles[axis] = rotation[axis];
        }
        appliedRear = form->rearRefPt->isChecked();
    }
    const QList<QelSystemLoudSpeakerElement *> replaced = appliedArray->getLsSystemelement();
    appliedArray->setLsSystemelement(reading.elements);
    if (appliedArray->getOwnsCabinets())
        qDeleteAll(replaced);
    appliedArray->setCountModel(reading.counts);
    anchor->setX(at[0]);
    anchor->setY(at[1]);
    anchor->setZ(at[2]);
    anchor->setTiltAngle(form->tiltAngle->value());
    anchor->setToeAngle(form->toeAngle->value());
    anchor->setRollAngle(form->rollAngle->value());
    anchor->setIsCenterLine(form->centreLine->isChecked());
    anchor->setSpeakerIndex(form->referenceLS->currentIndex());
    anchor->setAnchorPoint(QelAnchorPoints(form->rearRefPt->isChecked() ? 14 : 0));
    anchor->setecTotal_100(ecTotalVal_100_NPoint_Source);
    anchor->setEcTotal_115(ecTotalVal_115_NPoint_Source);
    anchor->setEcTotal_230(ecTotalVal_230_NPoint_Source);
    if (QelNPointSourceLoudSpeakerAnchor *typed = appliedArray->getNPointSourceAnchor()) {
        typed->setIsFront(form->frontRefPt->isChecked());
        typed->setReferenceLs(form->referenceLS->currentText());
    }
    // 6.
    emit NPointSourceSpeakerNameChanged(newName, oldName);
    emit LoudspeakerUpdatedFromObjSettingsNPS(appliedArray);
    emit UpdateApplySettingsNPS();
    appliedName = newName;
    // 7.
    if (QelSystemObject *object = appliedArray->GetModelObject()) {
        object->UpdateDataWithChangeInModelForNPS(form->referenceLS->currentIndex());
        object->UpdateLSModelFromSettings();
        object->UpdateCenterLinesToggle();
        const double origin[3] = {0.0, 0.0, 0.0};
        object->SetCOGPosition(origin);
        emit ModelsChangedUpdateNPS(appliedArray);
        // The receivers' refresh reads the anchor back from the object's
        // rounded geometry: the array keeps the position it was given.
        anchor->setX(at[0]);
        anchor->setY(at[1]);
        anchor->setZ(at[2]);
    }
    return true;
}

void QelNPointSourceLSInsert::InsertPosition(double out[3]) const
{
    QelProject *project = NPointCommitProject();
    QelSystemObject *preview = project ? project->GetNPointObjectForPreview() : nullptr;
    QelSystemLoudSpeakerArray *record = preview ? preview->GetLsArray() : nullptr;
    QelSystemLoudSpeakerAnchor *anchor = record ? record->getAnchor() : nullptr;
    if (!anchor) {
        const double toMetres = NPointCommitToMetres();
        out[0] = form->xRefPos->value() * toMetres;
        out[1] = form->yRefPos->value() * toMetres;
        out[2] = form->zRefPos->value() * toMetres;
        return;
    }
    const double at[3] = {anchor->getX(), anchor->getY(), anchor->getZ()};
    double offset[3] = {0.0, 0.0, 0.0};
    const QList<QelSystemLoudSpeakerElement *> elements = record->getLsSystemelement();
    LoudSpeakerData *data = elements.isEmpty() || !elements.first()
                                ? nullptr
                                : QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(
                                      elements.first()->getModel());
    if (data) {
        data->GetAnchorPoint(anchor->getAnchorPoint(), offset);
        if (form->rearRefPt->isChecked()) {
            if (double *p = preview->GetReferencePoint(false)) {
                const double local[3] = {p[0] + data->depth * 0.001, p[1], p[2]};
                double world[3] = {local[0], local[1], local[2]};
                if (vtkTransform *transform = preview->GetTransform()) {
                    transform->Update();
                    QelObject::GetTransformedPoint(transform->GetMatrix(), local, world);
                }
                for (int axis = 0; axis < 3; ++axis)
                    offset[axis] = world[axis] - at[axis];
            }
        }
    }
    for (int axis = 0; axis < 3; ++axis)
        out[axis] = at[axis] + offset[axis];
}

void QelNPointSourceLSInsert::AddLoudSpeaker(bool apply)
{
    QelProject *project = NPointCommitProject();
    if (!project)
        return;
    // 1-2.
    const QString name = content ? content->property("InsertObjectName").toString().trimmed() : QString();
    QComboBox *layers = LayerCombo();
    const QString layerText = layers ? layers->currentText() : QString();
    const bool noLayer = !layers || layers->count() == 0;
    QelNPointSourceWalkValues values;
    QelNPointSourceGridReading reading = QelNPointSourceWalkGrid(*grid, form->systemElements_tableWidget, values);
    // 3. Written before any check.
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_GENERAL, QStringLiteral("Inserted N-Point source loudspeaker: ") + name);
    // 4-5. The name messages come before the missing layer's; a taken name
    // is told only when a layer is there.
    const QelInsertNameCheck check = CheckInsertName(project, name, kNPointCommitKind);
    const bool taken = check.verdict == QelInsertNameVerdict::Taken;
    if (check.Refused() || noLayer) {
        qDeleteAll(reading.elements);
        if (check.Refused() && (!taken || !noLayer)) {
            NPointCommitWarn(check.messageKind, check.text);
            if (revertSnapshot && revertSnapshot->getAnchor())
                emit LoudSpeakerNameChanged(revertSnapshot->getAnchor()->getName());
        }
        if (noLayer)
            NPointCommitWarn(QEL_MESSAGE_WARNING, QStringLiteral("At least one layer should be unlocked"));
        return;
    }
    // 6. A layer the project no longer has inserts nothing.
    QelLayer *layer = project->layerManager ? project->layerManager->GetLayerWithName(layerText.toStdString()) : nullptr;
    if (!layer) {
        qDeleteAll(reading.elements);
        NPointCommitWarn(QEL_MESSAGE_WARNING, QStringLiteral("At least one layer should be unlocked"));
        return;
    }
    currentLayerGUID = layer->GetGUID();
    // 7.
    double at[3];
    InsertPosition(at);
    // 8.
    auto *anchor = new QelSystemLoudSpeakerAnchor(name, kNPointCommitKind, at[0], at[1], at[2],
                                                  form->tiltAngle->value(), form->toeAngle->value(),
                                                  form->rollAngle->value(), form->centreLine->isChecked(), true,
                                                  QelFactorofSafetyStandard(0), QelPickupPoints(0));
    anchor->setSpeakerIndex(form->referenceLS->currentIndex());
    bool isNumber = false;
    double topSplay = form->splayAngle->text().toDouble(&isNumber);
    if (!isNumber)
        topSplay = 0.0;
    auto *typed = new QelNPointSourceLoudSpeakerAnchor(form->frontRefPt->isChecked(), topSplay, currentLayerGUID,
                                                       form->referenceLS->currentText());
    auto *array = new QelNPointSourceLoudSpeakerArray(anchor, typed, reading.elements, reading.counts);
    anchor->setecTotal_100(ecTotalVal_100_NPoint_Source);
    anchor->setEcTotal_115(ecTotalVal_115_NPoint_Source);
    anchor->setEcTotal_230(ecTotalVal_230_NPoint_Source);
    const int anchorPoint = form->rearRefPt->isChecked() ? 14 : 0;
    anchor->setAnchorPoint(QelAnchorPoints(anchorPoint));
    // 9-10.
    const double rotation[3] = {form->rollAngle->value(), form->tiltAngle->value(), form->toeAngle->value()};
    project->AddNPSArrayToMapList(array);
    ++project->nPointSourceCount;
    if (!project->AddNPSLoudSpeaker(at, rotation, reading.models, reading.splays, layerText.toStdString(), true,
                                    name, form->centreLine->isChecked(), reading.loudspeakerFlags, 0.0, 0.0, 0.0,
                                    reading.splayPrefixes, form->referenceLS->currentIndex(), false, true,
                                    anchorPoint, false, false)) {
        if (project->nPointSourceArrays.value(name) == array)
            project->nPointSourceArrays.remove(name);
        --project->nPointSourceCount;
        array->DisconnectModel();
        delete array;
        form->xRefPos->setFocus(Qt::OtherFocusReason);
        return;
    }
    appliedArray = array;
    appliedName = name;
    double base[3];
    NPointCommitPreviewAnchor(form, base);
    // Taken against the anchor as the project left it after placing the object.
    const double placed[3] = {anchor->getX(), anchor->getY(), anchor->getZ()};
    for (int axis = 0; axis < 3; ++axis)
        appliedOffset[axis] = placed[axis] - base[axis];
    appliedAngles[0] = rotation[0];
    appliedAngles[1] = rotation[1];
    appliedAngles[2] = rotation[2];
    appliedRear = form->rearRefPt->isChecked();
    emit nPointSourceInserted(name, kNPointCommitKind, layer->GetLayerVisibility(),
                              QEL_INVENTORY_TYPE_N_POINT_SOURCE);
    if (QelProjectSettings *settings = project->projectSettings) {
        project->SetCenterLineVisibility(settings->centreLinesVisible);
        project->SetFrontRPMarkerVisibility(settings->frontRPmarkerVisible);
        project->SetRearRPMarkerVisibility(settings->rearRPmarkerVisible);
        project->SetBaseRPMarkerVisibility(settings->baseRPmarkerVisible);
        project->SetCogLineVisibility(settings->cogLineVisible);
    }
    emit ElectricalConsumptionValueChangedNPS(project->projectSettings ? project->projectSettings->electricalVoltage
                                                                       : 2);
    if (QelObject *object = project->loudspeakerObjects.value(name, nullptr)) {
        project->AddToPickedList(object->GetObjectGUID(), true);
        project->HighLightActors(true);
    }
    // 11.
    if (apply) {
        isAppliedButtonClicked = true;
        return;
    }
    emit nPointSourceLSCancel();
}
