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
#include "Insert/QelInsertFields.h"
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

} // namespace

QelSystemLoudSpeakerArray *QelGroundStackedLSInsert::PreviewRecord() const
{
    QelProject *project = InsertCommitProject();
    QelSystemObject *preview = project ? project->GetGroundObjecrForPreview() : nullptr;
    return preview ? preview->GetLsArray() : nullptr;
}

void QelGroundStackedLSInsert::RenderPreview()
{
    RequestInsertPreviewFrame(previewView);
}

void QelGroundStackedLSInsert::PutPreviewViewInPlace()
{
    PlaceInsertPreviewView(previewView, form->verticalLayout_11);
}

void QelGroundStackedLSInsert::MarkPreview(QelSystemObject *preview, int anchorPoint)
{
    MarkInsertPreview(InsertCommitProject(), preview, anchorPoint);
}

void QelGroundStackedLSInsert::CreatePreview()
{
    QelProject *project = InsertCommitProject();
    if (!project || !revertSnapshot)
        return;
    // From the snapshot, bottom first.
    QStringList models;
    QList<double> splays;
    QList<bool> centreLines;
    InsertPreviewLists(revertSnapshot->getLsSystemelement(), models, splays, centreLines);
    double position[3], rotation[3];
    InsertFieldsPosition(form, position);
    InsertFieldsRotation(form, rotation);
    // A preview left from before is replaced, never kept twice.
    ClearModelViewData();
    // The project builds the preview object from the snapshot's rows.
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
    // The object owns the record from here on.
    auto *anchor = new QelSystemLoudSpeakerAnchor(kGsPreviewObjectName, kGsPreviewKind, position[0], position[1],
                                                  position[2], form->tiltAngle->value(), form->toeAngle->value(),
                                                  form->rollAngle->value(), form->centreLine->isChecked(), true,
                                                  QelFactorofSafetyStandard(0), QelPickupPoints(0));
    auto *record = new QelSystemLoudSpeakerArray(anchor, InsertPreviewCopies(revertSnapshot->getLsSystemelement()),
                                                 revertSnapshot->getCountModel());
    anchor->setName(kGsPreviewAnchorName);
    // The object and its record joined, the preview built in the borrowed view,
    // then placed and marked as the project's settings show it.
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
    const auto [preview, anchor, record] = InsertPreviewParts(project ? project->GetGroundObjecrForPreview() : nullptr);
    if (!anchor)
        return;
    QList<QelSystemLoudSpeakerElement *> elements;
    QMap<QString, int> counts;
    ReadElements(elements, counts);
    // The electrical totals are those of the last result, before the run below.
    PlaceInsertAnchorAtFields(anchor, form);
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
    // The rig figures first: the preview takes their centre of gravity.
    RigCalculator();
    // The models, centre of gravity, centre lines and markers follow.
    preview->UpdateDataWithChangeInModelForGS();
    const double cog[3] = {rigResult.xCog * 1000.0, rigResult.yCog * 1000.0, rigResult.zCog * 1000.0};
    preview->SetCOGPosition(cog);
    preview->UpdateCenteralLines();
    MarkPreview(preview, anchorPoint);
    RenderPreview();
}

void QelGroundStackedLSInsert::ApplyZoomToExtent()
{
    QelProject *project = InsertCommitProject();
    QelSystemObject *preview = project ? project->GetGroundObjecrForPreview() : nullptr;
    ZoomInsertPreviewToBounds(previewView, preview);
}

void QelGroundStackedLSInsert::UpdatePreviewForLayerChange()
{
    QelProject *project = InsertCommitProject();
    QelSystemObject *preview = project ? project->GetGroundObjecrForPreview() : nullptr;
    if (PutInsertPreviewOnLayer(project, LayerCombo(), preview, [preview] { preview->UpdateCenteralLines(); }))
        RenderPreview();
}

void QelGroundStackedLSInsert::ClearModelViewData()
{
    QelProject *project = InsertCommitProject();
    DropInsertPreview(previewView, project ? project->GetGroundObjecrForPreview() : nullptr,
                      [project] { project->SetGroundObjectForPreview(nullptr); });
}
