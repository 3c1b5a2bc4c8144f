// The row lookups the single-loudspeaker and column-array pages share, and
// their reads of the shared commit work.
#include "Insert/QelSingleInsertPage.h"
#include "Insert/QelSingleInsertCommit.h"
#include "Insert/QelSinglePageSupport.h"

#include "MainWindow/QelCustomComboBox.h"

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
    return {modelComboBox, processorComboBox, outputChannelComboBox, modelFrame,          processorFrame,
            outputChannelFrame, modelFrameLayout, processorFrameLayout, outputChannelFrameLayout};
}

void QelSingleInsertPage::SetModelForPreview()
{
    const QelCustomComboBox *combo = RowModelCombo();
    modelName = combo ? combo->currentText() : QString();
}
