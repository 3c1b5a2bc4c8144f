// The N-point-source page's live preview and revert snapshot: the grid walked
// into the preview object's record after every edit, the snapshot and the
// preview object made once per opening, the preview's fit, layer and removal,
// and the rig read-outs.
//
// Ownership: the page owns the snapshot and its records. The preview object
// (the project's N-point-source preview slot) owns its record, which holds
// records of its own (copies), so no record is shared by snapshot and preview.
#include "Insert/QelNPointSourceLSInsert.h"
#include "Insert/QelInsertCommitSteps.h"
#include "Insert/QelInsertCommitSupport.h"
#include "Insert/QelInsertFields.h"
#include "Insert/QelInsertPreviewPlace.h"
#include "Graphics/QelActor.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Project/QelGridLimits.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "Systems/QelNPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelNPointSourceLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelNPointSourceLSInsert.h"

#include <QComboBox>
#include <vtkProperty.h>
#include <vtkRenderer.h>

#include <cfloat>

namespace {

const QString kNPointPreviewName = QStringLiteral("NPOINT_PREVIEW");
const QString kNPointPreviewKind = QStringLiteral("N-Point Source Array System");

} // namespace

QelSystemLoudSpeakerArray *QelNPointSourceLSInsert::PreviewRecord() const
{
    QelProject *project = InsertCommitProject();
    QelSystemObject *preview = project ? project->GetNPointObjectForPreview() : nullptr;
    return preview ? preview->GetLsArray() : nullptr;
}

void QelNPointSourceLSInsert::RenderPreview()
{
    RequestInsertPreviewFrame(previewView);
}

void QelNPointSourceLSInsert::UpdatePreviewData()
{
    QelProject *project = InsertCommitProject();
    QelSystemObject *preview = project ? project->GetNPointObjectForPreview() : nullptr;
    QelSystemLoudSpeakerArray *record = preview ? preview->GetLsArray() : nullptr;
    if (!record || !record->getAnchor())
        return;
    QelNPointSourceGridReading reading =
        QelNPointSourceWalkGrid(*grid, form->systemElements_tableWidget, previewValues);
    QelSystemLoudSpeakerAnchor *anchor = record->getAnchor();
    PlaceInsertAnchorAtFields(anchor, form);
    anchor->setIsCenterLine(form->centreLine->isChecked());
    anchor->setSpeakerIndex(form->referenceLS->currentIndex());
    // The replaced records are the preview's own copies.
    const QList<QelSystemLoudSpeakerElement *> replaced = record->getLsSystemelement();
    record->setLsSystemelement(reading.elements);
    if (record->getOwnsCabinets())
        qDeleteAll(replaced);
    record->setCountModel(reading.counts);
    anchor->setAnchorPoint(form->rearRefPt->isChecked() ? QEL_ANCHOR_REAR_REFERENCE
                                                        : QEL_ANCHOR_FRONT_OF_LOUDSPEAKER);
    preview->UpdateDataWithChangeInModelForNPS(form->referenceLS->currentIndex());
    preview->UpdateCenteralLines();
    MarkInsertPreview(project, preview, 0);
    RenderPreview();
}

void QelNPointSourceLSInsert::UpdateNPointSourceRevertData()
{
    QelProject *project = InsertCommitProject();
    if (!project)
        return;
    QelSystemObject *preview = project->GetNPointObjectForPreview();
    if (revertSnapshot) {
        if (ShowInsertPreviewAgain(previewView, form->verticalLayout_10, preview))
            FitInsertPreviewView(previewView, preview);
        return;
    }
    QelNPointSourceWalkValues values;
    QelNPointSourceWalkOptions options;
    options.setToolTips = true;
    QelNPointSourceGridReading reading =
        QelNPointSourceWalkGrid(*grid, form->systemElements_tableWidget, values, options);
    const QString name = content ? content->property("InsertObjectName").toString().trimmed() : QString();
    QComboBox *layers = LayerCombo();
    if (name.isEmpty() || !layers || layers->count() == 0) {
        qDeleteAll(reading.elements);
        return;
    }
    QelLayer *layer = project->layerManager
                          ? project->layerManager->GetLayerWithName(layers->currentText().toStdString())
                          : nullptr;
    currentLayerGUID = layer ? layer->GetGUID() : QString();
    const double toMetres = InsertCommitToMetres();
    auto *anchor = new QelSystemLoudSpeakerAnchor(
        name, kNPointPreviewKind, form->xRefPos->value() * toMetres, form->yRefPos->value() * toMetres,
        form->zRefPos->value() * toMetres, form->tiltAngle->value(), form->toeAngle->value(),
        form->rollAngle->value(), form->centreLine->isChecked(), true, QelFactorofSafetyStandard(0),
        QelPickupPoints(0));
    anchor->setSpeakerIndex(form->referenceLS->currentIndex());
    auto *typed = new QelNPointSourceLoudSpeakerAnchor(form->frontRefPt->isChecked(),
                                                       InsertReadoutValue(form->splayAngle->text()), currentLayerGUID,
                                                       form->referenceLS->currentText());
    revertSnapshot = new QelNPointSourceLoudSpeakerArray(anchor, typed, reading.elements, reading.counts);
    CreatePreview(reading);
}

void QelNPointSourceLSInsert::CreatePreview(const QelNPointSourceGridReading &reading)
{
    QelProject *project = InsertCommitProject();
    if (!project || !revertSnapshot)
        return;
    double position[3];
    InsertFieldsPosition(form, position);
    const double rotation[3] = {form->rollAngle->value(), form->tiltAngle->value(), form->toeAngle->value()};
    const int anchorPoint = form->rearRefPt->isChecked() ? 14 : 0;
    // A preview left from before is replaced, never kept twice.
    ClearModelViewData();
    if (!project->AddNPSLoudSpeaker(position, rotation, reading.models, reading.splays,
                                    LayerCombo()->currentText().toStdString(), true, kNPointPreviewName,
                                    form->centreLine->isChecked(), reading.loudspeakerFlags, 0.0, 0.0, 0.0,
                                    reading.splayPrefixes, form->referenceLS->currentIndex(), true, true,
                                    anchorPoint, false, false))
        return;
    QelSystemObject *preview = project->GetNPointObjectForPreview();
    if (!preview)
        return;
    auto *anchor = new QelSystemLoudSpeakerAnchor(kNPointPreviewName, kNPointPreviewKind, position[0], position[1],
                                                  position[2], form->tiltAngle->value(), form->toeAngle->value(),
                                                  form->rollAngle->value(), form->centreLine->isChecked(), true,
                                                  QelFactorofSafetyStandard(0), QelPickupPoints(0));
    // The object owns the record from here on.
    auto *record = new QelSystemLoudSpeakerArray(anchor, InsertPreviewCopies(revertSnapshot->getLsSystemelement()),
                                                 revertSnapshot->getCountModel());
    preview->ConnectToLsArray(record);
    record->ConnectToModel(preview);
    KeepInsertPreviewReference(preview);
    anchor->setSpeakerIndex(form->referenceLS->currentIndex());
    BorrowInsertPreviewView(previewView);
    BuildInsertPreviewInView(previewView, form->verticalLayout_10, preview);
    preview->UpdateLSModelFromSettings();
    preview->UpdateCenteralLines();
    anchor->setAnchorPoint(QelAnchorPoints(anchorPoint));
    MarkInsertPreview(project, preview, anchorPoint);
    if (previewView) {
        ShowInsertPreviewActors(previewView, preview);
        FitInsertPreviewView(previewView, preview);
    }
}

void QelNPointSourceLSInsert::PutPreviewViewInPlace()
{
    PlaceInsertPreviewView(previewView, form->verticalLayout_10);
}

void QelNPointSourceLSInsert::ClearModelViewData()
{
    QelProject *project = InsertCommitProject();
    DropInsertPreview(previewView, project ? project->GetNPointObjectForPreview() : nullptr,
                      [project] { project->SetNPointObjectForPreview(nullptr); });
}

void QelNPointSourceLSInsert::ApplyZoomToExtent()
{
    QelProject *project = InsertCommitProject();
    FitInsertPreviewView(previewView, project ? project->GetNPointObjectForPreview() : nullptr);
}

void QelNPointSourceLSInsert::UpdatePreviewForLayerChange()
{
    QelProject *project = InsertCommitProject();
    QelSystemObject *preview = project ? project->GetNPointObjectForPreview() : nullptr;
    if (PutInsertPreviewOnLayer(project, LayerCombo(), preview, [preview] { preview->UpdateCenteralLines(); }))
        RenderPreview();
}

void QelNPointSourceLSInsert::RigCalculator()
{
    QelNPointSourceGrid::ReadoutLabels labels;
    labels.splayAngle = form->splayAngle;
    labels.restrictions = form->restrictionsLabel;
    labels.refPosTitle = form->RefPosLabel;
    labels.count = form->ecCountTotal;
    labels.countWithMargin = form->ecCountTotal_30Percent;
    labels.voltage = form->label_42;
    labels.current = form->ecTotals;
    labels.currentWithMargin = form->ecTotals_30_percent;
    labels.totalWeight = form->totalWeightLabel;
    labels.notComputed = {form->arraySpanLabel,  form->arrayDepthLabel,      form->arrayWidthLabel,
                          form->absCOGPosLabel,  form->relCOGPosLabel,       form->COGLabel,
                          form->rearRiggingLoadLabel, form->frontRiggingLoadLabel};
    const QelNPointSourceReadout readout = grid->RigCalculator(labels);
    if (readout.electrical) {
        ecTotalVal_100_NPoint_Source = readout.totals[0];
        ecTotalVal_115_NPoint_Source = readout.totals[1];
        ecTotalVal_230_NPoint_Source = readout.totals[2];
    }
}

void QelNPointSourceLSInsert::RigcalculatorSlot()
{
    QelProject *project = InsertCommitProject();
    QelSystemObject *preview = project ? project->GetNPointObjectForPreview() : nullptr;
    QelSystemLoudSpeakerArray *record = preview ? preview->GetLsArray() : nullptr;
    RigCalculator();
    if (!record || !record->getAnchor())
        return;
    QelSystemLoudSpeakerAnchor *anchor = record->getAnchor();
    PlaceInsertAnchorAtFields(anchor, form);
    preview->UpdateLSModelFromSettings();
    preview->UpdateCenteralLines();
    MarkInsertPreview(project, preview, 0);
    ApplyZoomToExtent();
}

void QelNPointSourceLSInsert::on_centreLine_toggled(bool checked)
{
    QelProject *project = InsertCommitProject();
    ToggleInsertPreviewCentreLine(previewView, project ? project->GetNPointObjectForPreview() : nullptr, checked);
}
