// The ground-stacked page's live preview: the preview object made from the
// revert snapshot, kept in step with the table and the fields, recoloured by
// the layer, fitted into the borrowed preview view and removed when the
// window is done.
//
// Ownership: the preview object (the project's ground-stacked preview slot)
// owns its record, which holds copies of its own, so no record is shared by
// snapshot and preview.
#include "Insert/QelGroundStackedLSInsert.h"
#include "Insert/QelInsertCommitSupport.h"
#include "Insert/QelInsertCommitSteps.h"
#include "Application/QelVenueLimiter.h"
#include "MainWindow/QelMessageBox.h"
#include "Insert/QelInsertPreviewPlace.h"

#include "Application/QelUnitManager.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Project/QelGridLimits.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "Systems/QelGroundLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelGroundStackedLSInsert.h"

#include <QComboBox>
#include <vtkRenderer.h>

#include <cfloat>

namespace {

const QString kGsPreviewObjectName = QStringLiteral("Ground_Preview");
const QString kGsPreviewAnchorName = QStringLiteral("GROUND_PREVIEW");
const QString kGsPreviewKind = QStringLiteral("Ground Stacked Loudspeaker System");

QList<QelSystemLoudSpeakerElement *> GsPreviewCopies(const QList<QelSystemLoudSpeakerElement *> &elements)
{
    QList<QelSystemLoudSpeakerElement *> copies;
    for (const QelSystemLoudSpeakerElement *element : elements) {
        if (element)
            copies << element->GetDuplicate();
    }
    return copies;
}

} // namespace

QelSystemLoudSpeakerArray *QelGroundStackedLSInsert::PreviewRecord() const
{
    QelProject *project = InsertCommitProject();
    QelSystemObject *preview = project ? project->GetGroundObjecrForPreview() : nullptr;
    return preview ? preview->GetLsArray() : nullptr;
}

void QelGroundStackedLSInsert::RenderPreview()
{
    // One frame for everything a change asks of the preview, once control is back in the event
    // loop; while the window is hidden (an opening before it shows, a close) the view draws as
    // it is shown again.
    if (previewView)
        previewView->RequestRender();
}

void QelGroundStackedLSInsert::PutPreviewViewInPlace()
{
    PlaceInsertPreviewView(previewView, form->verticalLayout_11);
}

void QelGroundStackedLSInsert::MarkPreview(QelSystemObject *preview, int anchorPoint)
{
    QelProject *project = InsertCommitProject();
    if (!project || !preview)
        return;
    const double zMin = project->gridLimits ? project->gridLimits->zMin : 0.0;
    const double zSize = project->gridLimits ? project->gridLimits->zLength : 0.0;
    const int extension = project->projectSettings ? project->projectSettings->cogExtentionSetting : 0;
    preview->UpdateSpeakerMarkers(zMin, zSize, QelCOGExtension(extension), anchorPoint);
}

void QelGroundStackedLSInsert::CreatePreview()
{
    QelProject *project = InsertCommitProject();
    if (!project || !revertSnapshot)
        return;
    // 1. From the snapshot, bottom first.
    QStringList models;
    QList<double> splays;
    QList<bool> centreLines;
    for (const QelSystemLoudSpeakerElement *element : revertSnapshot->getLsSystemelement()) {
        models << element->getModel();
        centreLines << element->getIsCenterLine();
        splays << InsertCommitSplay(element->getSplayAngle());
    }
    const double toMetres = InsertCommitToMetres();
    const double position[3] = {form->xRefPos->value() * toMetres, form->yRefPos->value() * toMetres,
                                form->zRefPos->value() * toMetres};
    const double rotation[3] = {form->rollAngle->value(), form->tiltAngle->value(), form->toeAngle->value()};
    // A preview left from before is replaced, never kept twice.
    ClearModelViewData();
    // 2-3.
    QComboBox *layers = LayerCombo();
    if (!project->AddGSLoudSpeaker(position, rotation, models, splays,
                                   layers ? layers->currentText().toStdString() : std::string(), true,
                                   kGsPreviewObjectName, form->centreLine->isChecked(), centreLines,
                                   rigResult.xCog * 1000.0, rigResult.yCog * 1000.0, rigResult.zCog * 1000.0, {},
                                   true, true, 0, false, false))
        return;
    QelSystemObject *preview = project->GetGroundObjecrForPreview();
    if (!preview)
        return;
    // 4. The object owns the record from here on.
    auto *anchor = new QelSystemLoudSpeakerAnchor(kGsPreviewObjectName, kGsPreviewKind, position[0], position[1],
                                                  position[2], form->tiltAngle->value(), form->toeAngle->value(),
                                                  form->rollAngle->value(), form->centreLine->isChecked(), true,
                                                  QelFactorofSafetyStandard(0), QelPickupPoints(0));
    auto *record = new QelSystemLoudSpeakerArray(anchor, GsPreviewCopies(revertSnapshot->getLsSystemelement()),
                                                 revertSnapshot->getCountModel());
    anchor->setName(kGsPreviewAnchorName);
    // 5.
    preview->ConnectToLsArray(record);
    record->ConnectToModel(preview);
    KeepInsertPreviewReference(preview);
    BorrowInsertPreviewView(previewView);
    BuildInsertPreviewInView(previewView, form->verticalLayout_11, preview);
    anchor->setX(position[0]);
    anchor->setY(position[1]);
    anchor->setZ(position[2]);
    ShowInsertPreviewMarkers(project, preview);
    preview->UpdateLSModelFromSettings();
    preview->UpdateCenteralLines();
    const int anchorPoint = form->rearRefPt->isChecked() ? 11 : 5;
    anchor->setAnchorPoint(QelAnchorPoints(anchorPoint));
    MarkPreview(preview, anchorPoint);
    if (previewView) {
        ShowInsertPreviewActors(previewView, preview);
        RenderPreview();
    }
}

void QelGroundStackedLSInsert::UpdatePreviewData()
{
    QelProject *project = InsertCommitProject();
    QelSystemObject *preview = project ? project->GetGroundObjecrForPreview() : nullptr;
    QelSystemLoudSpeakerArray *record = preview ? preview->GetLsArray() : nullptr;
    QelSystemLoudSpeakerAnchor *anchor = record ? record->getAnchor() : nullptr;
    if (!anchor)
        return;
    // 1.
    QList<QelSystemLoudSpeakerElement *> elements;
    QMap<QString, int> counts;
    ReadElements(elements, counts);
    // 2. The electrical totals are those of the last result, before the run below.
    const double toMetres = InsertCommitToMetres();
    anchor->setX(form->xRefPos->value() * toMetres);
    anchor->setY(form->yRefPos->value() * toMetres);
    anchor->setZ(form->zRefPos->value() * toMetres);
    anchor->setRollAngle(form->rollAngle->value());
    anchor->setToeAngle(form->toeAngle->value());
    anchor->setTiltAngle(form->tiltAngle->value());
    anchor->setIsCenterLine(form->centreLine->isChecked());
    const QList<QelSystemLoudSpeakerElement *> replaced = record->getLsSystemelement();
    record->setLsSystemelement(elements);
    if (record->getOwnsCabinets())
        qDeleteAll(replaced);
    record->setCountModel(counts);
    anchor->setecTotal_100(rigResult.ecTotalVal_100);
    anchor->setEcTotal_115(rigResult.ecTotalVal_115);
    anchor->setEcTotal_230(rigResult.ecTotalVal_230);
    const int anchorPoint = form->rearRefPt->isChecked() ? 11 : 5;
    anchor->setAnchorPoint(QelAnchorPoints(anchorPoint));
    // 4.
    RigCalculator();
    // 5-7.
    preview->UpdateDataWithChangeInModelForGS();
    const double cog[3] = {rigResult.xCog * 1000.0, rigResult.yCog * 1000.0, rigResult.zCog * 1000.0};
    preview->SetCOGPosition(cog);
    preview->UpdateCenteralLines();
    MarkPreview(preview, anchorPoint);
    // 8.
    RenderPreview();
}

void QelGroundStackedLSInsert::ApplyZoomToExtent()
{
    QelProject *project = InsertCommitProject();
    QelSystemObject *preview = project ? project->GetGroundObjecrForPreview() : nullptr;
    if (!preview || !previewView)
        return;
    double bounds[6] = {DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX};
    preview->CalculateBoundingBox(bounds);
    previewView->ResetPreviewCanvas(previewView->GetCurrentRenderer(), bounds, false, false);
    RenderPreview();
}

void QelGroundStackedLSInsert::UpdatePreviewForLayerChange()
{
    QelProject *project = InsertCommitProject();
    if (!project || !project->layerManager)
        return;
    QComboBox *layers = LayerCombo();
    QelLayer *named = layers ? project->layerManager->GetLayerWithName(layers->currentText().toStdString()) : nullptr;
    QelLayer *layer = named ? project->layerManager->GetLayerWithGUID(named->GetGUID().toStdString()) : nullptr;
    QelSystemObject *preview = project->GetGroundObjecrForPreview();
    if (!preview || !layer)
        return;
    preview->SetLayer(layer);
    ColourInsertPreviewWithLayer(preview, layer->GetLayerColor(), [preview] { preview->UpdateCenteralLines(); });
    RenderPreview();
}

void QelGroundStackedLSInsert::ClearModelViewData()
{
    QelProject *project = InsertCommitProject();
    QelSystemObject *preview = project ? project->GetGroundObjecrForPreview() : nullptr;
    if (!preview)
        return;
    HideInsertPreviewActors(previewView, preview);
    project->SetGroundObjectForPreview(nullptr);
    delete preview;
    RenderPreview();
}
