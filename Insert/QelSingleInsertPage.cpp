// The row lookups the single-loudspeaker and column-array pages share.
#include "Insert/QelSingleInsertPage.h"
#include "Insert/QelSinglePageSupport.h"

#include "MainWindow/QelCustomComboBox.h"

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
