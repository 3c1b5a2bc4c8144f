// The row lookups the single-loudspeaker and column-array pages share, their
// reads of the shared commit work, its steps under the pages' names and the
// pages' close after OK and Cancel.
#include "Insert/QelSingleInsertPage.h"
#include "Insert/QelSingleInsertCommit.h"
#include "Insert/QelSinglePageSupport.h"

#include "MainWindow/QelCustomComboBox.h"

// The accessors and forwarding steps here go through commit without a null check. It starts as
// null, so a page must set it before calling them.
QelSystemLoudSpeakerArray *QelSingleInsertPage::AppliedLsArray() const
{
    return commit->appliedLsArray;
}

QelSystemLoudSpeakerArray *QelSingleInsertPage::RevertLsArray() const
{
    return commit->revertLsArray;
}

bool QelSingleInsertPage::ValidatePositions() const
{
    return commit->ValidatePositions();
}

void QelSingleInsertPage::UpdateLsData()
{
    commit->UpdateLsData();
}

void QelSingleInsertPage::MoveLoudSpeakerTodifferentLayer()
{
    commit->MoveLoudSpeakerTodifferentLayer();
}

void QelSingleInsertPage::UpdateIndividualRevertData()
{
    commit->UpdateIndividualRevertData();
}

void QelSingleInsertPage::SetRevertPointerNull()
{
    commit->SetRevertPointerNull();
}

void QelSingleInsertPage::UpdatePreviewForLayerChange()
{
    commit->UpdatePreviewForLayerChange();
}

void QelSingleInsertPage::ApplyZoomToExtent()
{
    commit->ApplyZoomToExtent();
}

void QelSingleInsertPage::ClearModelViewData()
{
    commit->ClearModelViewData();
}

// The flag is taken by reference, so the page's own member is already false when directly
// connected slots run inside the emit.
void QelSingleInsertPage::CloseAfterCommit(bool &appliedFlag)
{
    appliedFlag = false;
    SetRevertPointerNull();
    emit IndividualLSCancel();
}

bool QelSingleInsertPage::UpdateAppliedAndClose(bool &appliedFlag)
{
    // A refused name returns before the close, so appliedFlag and the revert snapshot stay as they
    // were and a later OK or Cancel still works from them.
    if (!commit->UpdateApplied(true))
        return false;
    CloseAfterCommit(appliedFlag);
    return true;
}

QelCustomComboBox *QelSingleInsertPage::RowModelCombo() const
{
    return QelSinglePageSupport::RowModelCombo(rowTable);
}

QComboBox *QelSingleInsertPage::RowCombo(int column) const
{
    return QelSinglePageSupport::RowCombo(rowTable, column);
}

QelSinglePageSupport::RowWidgets QelSingleInsertPage::Row()
{
    // Values are matched by position: three combos, three frames, three layouts, each in the order
    // model, processor, output. Swapping two frames would still compile but pair a cell with the
    // wrong widget.
    return {modelComboBox, processorComboBox, outputChannelComboBox, modelFrame,          processorFrame,
            outputChannelFrame, modelFrameLayout, processorFrameLayout, outputChannelFrameLayout};
}

void QelSingleInsertPage::SetModelForPreview()
{
    const QelCustomComboBox *combo = RowModelCombo();
    // Without a combo in the row the name becomes empty, so an earlier model's name does not
    // linger.
    modelName = combo ? combo->currentText() : QString();
}
