// The column-array page's buttons: OK, Apply, Cancel and Revert, the check
// of the column's own processor after an update, and the page's hand-over of
// the preview operations to the work it shares with the single page.
#include "Insert/QelKOLLSInsert.h"
#include "Insert/QelSingleInsertCommit.h"

#include "MainWindow/QelCustomComboBox.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "ui_QelKOLLSInsert.h"

void QelKOLLSInsert::on_okBtn_clicked()
{
    if (!commit->CommitBegins())
        return;
    if (!isAppliedButtonClicked || !commit->appliedLsArray) {
        AddLoudSpeaker(false);
        return;
    }
    if (UpdateAppliedAndClose(isAppliedButtonClicked))
        CheckColumnProcessor(false);
}

void QelKOLLSInsert::on_apply_clicked()
{
    if (!commit->CommitBegins())
        return;
    if (!isAppliedButtonClicked || !commit->appliedLsArray) {
        AddLoudSpeaker(true);
        return;
    }
    if (commit->UpdateApplied(false))
        CheckColumnProcessor(true);
}

void QelKOLLSInsert::onCancelClicked()
{
    CloseAfterCommit(isAppliedButtonClicked);
}

bool QelKOLLSInsert::AddLoudSpeaker(bool apply)
{
    if (commit->AddLoudSpeaker(true) != QelSingleInsertCommit::AddOutcome::Added)
        return false;
    if (apply)
        isAppliedButtonClicked = true;
    else
        emit IndividualLSCancel();
    return true;
}

void QelKOLLSInsert::CheckColumnProcessor(bool trimmed)
{
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    if (!project || !modelComboBox)
        return;
    // The processor bears the column's name; a rename the main window passed
    // on took the processor along, so the current name is asked first.
    const QelSystemLoudSpeakerArray *applied = commit->appliedLsArray;
    const QString current = applied && applied->getAnchor() ? applied->getAnchor()->getName() : QString();
    QString owner = current;
    QelDeviceConfigurationSettings *processor = current.isEmpty() ? nullptr : project->GetProcessorByName(current);
    if (!processor) {
        owner = commit->appliedName;
        processor = owner.isEmpty() ? nullptr : project->GetProcessorByName(owner);
    }
    const QString model = trimmed ? modelComboBox->currentText().trimmed() : modelComboBox->currentText();
    if (processor && processor->getDeviceType() != model)
        emit ModelsChangedUpdateKol(model, owner);
}

// ---------------------------------------------------------------- revert, preview

void QelKOLLSInsert::onRevertClicked()
{
    commit->Revert(isAppliedButtonClicked);
}

// The form's by-name connections exist before the shared work does: the
// reference-point list is filled before it is made.
void QelKOLLSInsert::UpdatePreviewData()
{
    if (commit)
        commit->UpdatePreviewData();
}

void QelKOLLSInsert::UpdatePreviewModelSpace()
{
    if (commit)
        commit->UpdatePreviewModelSpace();
}

void QelKOLLSInsert::on_referencePointComboBox_currentTextChanged(const QString reference)
{
    Q_UNUSED(reference)
    // The anchor point follows the entry; the fields stay as they are.
    UpdatePreviewData();
}

void QelKOLLSInsert::on_centreLine_toggled(bool checked)
{
    if (commit)
        commit->CentreLineToggled(checked);
}

void QelKOLLSInsert::on_refresh_clicked()
{
    ApplyZoomToExtent();
}
