// The shared snapshot, preview and revert of the single-loudspeaker and
// column-array pages: the snapshot taken once per opening with the preview
// object it asks the project for, the preview kept in step with the fields
// and the reference point, and Revert from the snapshot or the applied system.
//
// Ownership: the snapshot is this object's. The preview object (the project's
// single or column preview slot) owns its record, whose element is a copy of
// the snapshot's, so no element record is shared.
#include "Insert/QelSingleInsertCommit.h"
#include "Insert/QelInsertCommitSteps.h"
#include "Insert/QelInsertCommitSupport.h"
#include "Insert/QelInsertFields.h"
#include "Insert/QelInsertPreviewPlace.h"

#include "Application/QelUnitManager.h"
#include "Graphics/QelActor.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Project/QelGridLimits.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelIndividualLoudSpeakerAnchor.h"
#include "Systems/QelIndividualLoudSpeakerArray.h"
#include "Systems/QelKolLoudSpeakerAnchor.h"
#include "Systems/QelKolLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <vtkMatrix4x4.h>
#include <vtkRenderer.h>
#include <vtkTransform.h>

#include <cfloat>

namespace {

const QString kSinglePreviewName = QStringLiteral("INDIVIDUAL_PREVIEW");

} // namespace

QelSystemObject *QelSingleInsertCommit::PreviewObject() const
{
    QelProject *project = InsertCommitProject();
    if (!project)
        return nullptr;
    return IsColumn() ? project->GetKolObjectForPreview() : project->GetIndividualObjectForPreview();
}

void QelSingleInsertCommit::RenderPreview()
{
    RequestInsertPreviewFrame(previewView);
}

void QelSingleInsertCommit::RefreshPreviewMarkers(QelSystemObject *preview) const
{
    const QelProject *project = InsertCommitProject();
    const double zMin = project && project->gridLimits ? project->gridLimits->zMin : 0.0;
    const double zSize = project && project->gridLimits ? project->gridLimits->zLength : 0.0;
    const int extension = project && project->projectSettings ? project->projectSettings->cogExtentionSetting : 0;
    // Always for anchor point 0, whatever the reference-point entry.
    preview->UpdateSpeakerMarkers(zMin, zSize, QelCOGExtension(extension), 0);
}

// ---------------------------------------------------------------- snapshot

void QelSingleInsertCommit::UpdateIndividualRevertData()
{
    QelProject *project = InsertCommitProject();
    if (!project)
        return;
    // A. The snapshot of this opening exists: only the preview is shown again.
    if (revertLsArray) {
        QelSystemObject *preview = PreviewObject();
        ShowInsertPreviewAgain(previewView, form.previewLayout, preview);
        return;
    }
    // B.
    const RowValues row = ReadRow();
    const QString name = EnteredName();
    QComboBox *layers = form.layers ? form.layers() : nullptr;
    if (name.isEmpty() || !layers || layers->count() == 0)
        return;
    QelLayer *layer = project->layerManager
                          ? project->layerManager->GetLayerWithName(layers->currentText().toStdString())
                          : nullptr;
    double at[3];
    InsertFieldsPosition(&form, at);
    revertLsArray = NewRecord(name, SnapshotTypeText(), at, layer ? layer->GetGUID() : QString(), NewElement(row),
                              row.model);
    // C.
    CreatePreview();
}

void QelSingleInsertCommit::CreatePreview()
{
    QelProject *project = InsertCommitProject();
    QComboBox *layers = form.layers ? form.layers() : nullptr;
    if (!project || !revertLsArray || !layers)
        return;
    const QList<QelSystemLoudSpeakerElement *> elements = revertLsArray->getLsSystemelement();
    const QelSystemLoudSpeakerElement *element = elements.value(0);
    if (!element)
        return;
    // The lists the project takes, and where the preview goes (metres).
    const QStringList models{element->getModel()};
    const QList<double> splays{0.0};
    const QList<bool> centreLines{element->getIsCenterLine()};
    double position[3];
    InsertFieldsPosition(&form, position);
    const double rotation[3] = {form.rollAngle->value(), form.tiltAngle->value(), form.toeAngle->value()};
    const int referencePoint = qMax(0, form.referencePointComboBox->currentIndex());
    // A preview left from before is replaced, never kept twice.
    ClearModelViewData();
    // The project chooses the slot by the model.
    if (!project->AddLoudSpeaker(position, rotation, models, splays, layers->currentText().toStdString(), true,
                                 kSinglePreviewName, form.centreLine->isChecked(), centreLines, 0.0, 0.0, 0.0,
                                 QList<QList<double>>(), true, referencePoint, QEL_SPEAKER_SINGLE, true, true, false,
                                 false))
        return;
    // The preview's own record.
    auto *anchor = new QelSystemLoudSpeakerAnchor(kSinglePreviewName, SnapshotTypeText(), position[0], position[1],
                                                  position[2], form.tiltAngle->value(), form.toeAngle->value(),
                                                  form.rollAngle->value(), form.centreLine->isChecked(), true,
                                                  QelFactorofSafetyStandard(0), QelPickupPoints(0));
    anchor->setAnchorPoint(QelAnchorPoints(referencePoint));
    // The column page looks in its own slot only.
    QelSystemObject *preview = PreviewObject();
    if (!preview) {
        delete anchor;
        return;
    }
    auto *record =
        new QelSystemLoudSpeakerArray(anchor, {element->GetDuplicate()}, revertLsArray->getCountModel());
    // The object owns the record from here on.
    preview->ConnectToLsArray(record);
    record->ConnectToModel(preview);
    if (!IsColumn()) {
        KeepInsertPreviewReference(preview);
    }
    // The view borrowed and the preview built in it; the anchor then takes the
    // position.
    BorrowInsertPreviewView(previewView);
    BuildInsertPreviewInView(previewView, form.previewLayout, preview);
    anchor->setX(position[0]);
    anchor->setY(position[1]);
    anchor->setZ(position[2]);
    // The project's marker settings, each with the layer's visibility.
    if (const QelProjectSettings *settings = project->projectSettings) {
        const QelLayer *layer = preview->GetLayer();
        const bool shown = !layer || layer->GetLayerVisibility();
        project->SetCogLineVisibility(settings->cogLineVisible);
        preview->ShowCenterLine(settings->centreLinesVisible);
        preview->SetLayerCenterlineVisibility(shown);
        preview->ShowFOLMarker(settings->frontRPmarkerVisible);
        preview->SetLayerFOLMarkerVisibility(shown);
        preview->ShowROLMarker(settings->rearRPmarkerVisible);
        preview->SetLayerROLMarkerVisibility(shown);
        preview->ShowBaseMarker(settings->baseRPmarkerVisible);
        preview->SetLayerBaseMarkerVisibility(shown);
        preview->ShowCOGLine(settings->cogLineVisible);
        preview->SetLayerCOGLineVisibility(shown);
    }
    // The models, centre lines and markers follow the settings, then the actors
    // are shown.
    preview->UpdateLSModelFromSettings();
    preview->UpdateCenteralLines();
    RefreshPreviewMarkers(preview);
    if (previewView) {
        ShowInsertPreviewActors(previewView, preview);
        RenderPreview();
    }
}

void QelSingleInsertCommit::SetRevertPointerNull()
{
    delete revertLsArray;
    revertLsArray = nullptr;
}

// ---------------------------------------------------------------- revert

void QelSingleInsertCommit::Revert(bool applied)
{
    QelSystemLoudSpeakerArray *source = applied ? appliedLsArray : revertLsArray;
    const QelSystemLoudSpeakerAnchor *anchor = source ? source->getAnchor() : nullptr;
    QelProject *project = InsertCommitProject();
    if (!anchor || !project)
        return;
    // Everything is read before the fields' reactions change anything.
    const QelInsertAnchorValues read = ReadInsertAnchorValues(anchor);
    const int referencePoint = int(anchor->getAnchorPoint());
    QList<QelSystemLoudSpeakerElement *> elements;
    for (const QelSystemLoudSpeakerElement *element : source->getLsSystemelement()) {
        if (element)
            elements << element->GetDuplicate();
    }
    // The layer (an identity no layer has gives a name no entry bears).
    if (QComboBox *layers = form.layers ? form.layers() : nullptr; layers && project->layerManager) {
        const QString layer = project->layerManager->GetLayerNameWithGUID(TypedLayerGuid(source).toStdString());
        const int entry = layer.isEmpty() ? -1 : layers->findText(layer);
        if (entry >= 0)
            layers->setCurrentIndex(entry);
    }
    // With the fields' reactions live.
    form.xRefPos->setValue(read.x);
    form.yRefPos->setValue(read.y);
    form.zRefPos->setValue(read.z);
    form.tiltAngle->setValue(read.tilt);
    form.toeAngle->setValue(read.toe);
    form.rollAngle->setValue(read.roll);
    form.referencePointComboBox->setCurrentIndex(referencePoint);
    // The name.
    if (!applied && form.insertObjectName)
        form.insertObjectName->setText(read.name);
    emit LoudSpeakerNameChanged(read.name);
    // The centre line, then the row and the rig figures from the copies.
    form.centreLine->setChecked(read.centreLine);
    if (form.rebuildRow)
        form.rebuildRow(elements);
    qDeleteAll(elements);
    if (form.rigCalculator)
        form.rigCalculator();
    UpdatePreviewData();
}

// ---------------------------------------------------------------- preview

void QelSingleInsertCommit::UpdatePreviewData()
{
    QelProject *project = InsertCommitProject();
    QelSystemObject *preview = PreviewObject();
    QelSystemLoudSpeakerArray *record = preview ? preview->GetLsArray() : nullptr;
    if (!project || !record)
        return;
    const RowValues row = ReadRow();
    if (QelSystemLoudSpeakerAnchor *anchor = record->getAnchor()) {
        const double toMetres = InsertCommitToMetres();
        anchor->setX(form.xRefPos->value() * toMetres);
        anchor->setY(form.yRefPos->value() * toMetres);
        anchor->setZ(form.zRefPos->value() * toMetres);
        anchor->setRollAngle(form.rollAngle->value());
        anchor->setToeAngle(form.toeAngle->value());
        anchor->setTiltAngle(form.tiltAngle->value());
        anchor->setIsCenterLine(form.centreLine->isChecked());
        anchor->setAnchorPoint(QelAnchorPoints(qMax(0, form.referencePointComboBox->currentIndex())));
    }
    const QList<QelSystemLoudSpeakerElement *> replaced = record->getLsSystemelement();
    record->setLsSystemelement({NewElement(row)});
    if (record->getOwnsCabinets())
        qDeleteAll(replaced);
    record->setCountModel({{row.model, 1}});
    preview->UpdateDataWithChangeInModelIndividualLs();
    preview->UpdateCenteralLines();
    RefreshPreviewMarkers(preview);
    RenderPreview();
}

void QelSingleInsertCommit::UpdatePreviewModelSpace()
{
    QelSystemObject *preview = PreviewObject();
    QelSystemLoudSpeakerAnchor *anchor = InsertPreviewAnchor(preview);
    if (!anchor)
        return;
    const double toMetres = InsertCommitToMetres();
    anchor->setX(form.xRefPos->value() * toMetres);
    anchor->setY(form.yRefPos->value() * toMetres);
    anchor->setZ(form.zRefPos->value() * toMetres);
    anchor->setRollAngle(form.rollAngle->value());
    anchor->setTiltAngle(form.tiltAngle->value());
    anchor->setToeAngle(form.toeAngle->value());
    preview->UpdateLSModelFromSettings();
    preview->UpdateCenteralLines();
    RefreshPreviewMarkers(preview);
    ApplyZoomToExtent();
    // The column page does not fall back to the canvas manager's view.
    if (!previewView && !IsColumn() && QelCanvasManager::Exists())
        previewView = QelCanvasManager::GetCanvasManager(nullptr)->previewForFlownInsert;
    RenderPreview();
}

void QelSingleInsertCommit::UpdateSpeakerReferencePoint()
{
    QelSystemObject *preview = PreviewObject();
    QelSystemLoudSpeakerAnchor *anchor = InsertPreviewAnchor(preview);
    if (!anchor)
        return;
    QelSystemLoudSpeakerArray *record = preview->GetLsArray();
    // The chosen catalogue point of the model, metres (index 0: the front's origin).
    const int index = qMax(0, form.referencePointComboBox->currentIndex());
    double offset[3] = {0.0, 0.0, 0.0};
    const QList<QelSystemLoudSpeakerElement *> elements = record->getLsSystemelement();
    if (const LoudSpeakerData *data = elements.isEmpty() || !elements.first()
                                          ? nullptr
                                          : QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(
                                                elements.first()->getModel())) {
        data->GetAnchorPoint(index, offset);
        for (double &value : offset)
            value *= 0.001;
    }
    // The anchor point follows the choice; without the axis indicator nothing
    // is placed yet.
    anchor->setAnchorPoint(QelAnchorPoints(index));
    auto *actor = QelActor::SafeDownCast(preview->GetActor());
    if (!actor || !actor->GetAxisIndicator())
        return;
    // The point in the world.
    double world[3];
    InsertPreviewWorldPoint(preview, offset, world);
    // The fields show the world position without moving the preview again.
    const double fromMetres = InsertCommitFromMetres();
    {
        const QSignalBlocker x(form.xRefPos), y(form.yRefPos), z(form.zRefPos);
        form.xRefPos->setValue(world[0] * fromMetres);
        form.yRefPos->setValue(world[1] * fromMetres);
        form.zRefPos->setValue(world[2] * fromMetres);
    }
    // The anchor takes it; the point is stored in the preview's own frame.
    anchor->setX(world[0]);
    anchor->setY(world[1]);
    anchor->setZ(world[2]);
    preview->SetReferencePoint(offset);
}

void QelSingleInsertCommit::UpdateModelReferencePosition()
{
    QelSystemObject *preview = PreviewObject();
    QelSystemLoudSpeakerArray *record = preview ? preview->GetLsArray() : nullptr;
    const QelSystemLoudSpeakerAnchor *anchor = record ? record->getAnchor() : nullptr;
    if (!anchor || IsColumn())
        return;
    const double fromMetres = InsertCommitFromMetres();
    const double typed[3] = {anchor->getX() * fromMetres, anchor->getY() * fromMetres, anchor->getZ() * fromMetres};
    UpdateSpeakerReferencePoint();
    // Each change reaches the preview as an edit does.
    form.xRefPos->setValue(typed[0]);
    form.yRefPos->setValue(typed[1]);
    form.zRefPos->setValue(typed[2]);
}

void QelSingleInsertCommit::CentreLineToggled(bool checked)
{
    ToggleInsertPreviewCentreLine(previewView, PreviewObject(), checked);
}

void QelSingleInsertCommit::UpdatePreviewForLayerChange()
{
    QelSystemObject *preview = PreviewObject();
    const bool column = IsColumn();
    if (PutInsertPreviewOnLayer(InsertCommitProject(), form.layers ? form.layers() : nullptr, preview,
                                [preview, column] {
                                    if (column)
                                        preview->UpdateCenterLineColour();
                                    else
                                        preview->UpdateCenteralLines();
                                }))
        RenderPreview();
}

void QelSingleInsertCommit::ApplyZoomToExtent()
{
    QelSystemObject *preview = PreviewObject();
    ZoomInsertPreviewToBounds(previewView, preview);
}

void QelSingleInsertCommit::ClearModelViewData()
{
    QelProject *project = InsertCommitProject();
    if (!project)
        return;
    DropInsertPreview(previewView, PreviewObject(), [this, project] {
        if (IsColumn())
            project->SetKolObjectForPreview(nullptr);
        else
            project->SetIndividualObjectForPreview(nullptr);
    });
}
