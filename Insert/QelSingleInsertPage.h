// What the single-loudspeaker page (also "Uncoupled Array") and the
// column-array page have in common as classes: the signals both relay from
// their shared commit work (QelSingleInsertCommit) under the same names, the
// layer members the host window sets, the one-cabinet element row's widgets
// with their accessors, and the shared work itself with the applied record,
// the revert snapshot and the position check read from it. A base of the two page
// classes only; each page makes its row, its commit work and its own slots.
// GUI thread only.
#pragma once

#include "Systems/QelInventoriesBase.h"

#include <QMainWindow>
#include <QString>

#include <string>

class QComboBox;
class QFrame;
class QHBoxLayout;
class QTableWidget;
class QelCustomComboBox;
class QelSingleInsertCommit;
class QelSystemLoudSpeakerArray;

namespace QelSinglePageSupport {
struct RowWidgets;
}

class QelSingleInsertPage : public QMainWindow
{
    Q_OBJECT

public:
    using QMainWindow::QMainWindow;

    // The layer chosen for the page, kept by the host.
    QString layerName;
    // The layer combo the page reads: the host's shared one once handed over.
    QComboBox *layersComboBox = nullptr;

    // The row widgets as the page holds them (replaced by a rebuild).
    QelCustomComboBox *ModelCombo() const { return modelComboBox; }
    QelCustomComboBox *ProcessorCombo() const { return processorComboBox; }
    QelCustomComboBox *OutputChannelCombo() const { return outputChannelComboBox; }
    QString ModelName() const { return modelName; }
    // The snapshot, preview and commit work the two pages share.
    QelSingleInsertCommit *Commit() const { return commit; }
    // The system the last add of this opening created, or null.
    QelSystemLoudSpeakerArray *AppliedLsArray() const;
    // The revert snapshot, or null.
    QelSystemLoudSpeakerArray *RevertLsArray() const;
    // The reference point's fields inside the venue limits.
    bool ValidatePositions() const;

    // The shared work's commit, snapshot and preview steps under the pages'
    // names.
    void UpdateLsData();
    void MoveLoudSpeakerTodifferentLayer();
    void UpdateIndividualRevertData();
    void SetRevertPointerNull();
    void UpdatePreviewForLayerChange();
    void ApplyZoomToExtent();
    void ClearModelViewData();

signals:
    void individualLSInserted(QString name, QString type, bool visibleFlag, QEL_INVENTORY_TYPE inventoryType);
    void updateLStransform(QString name);
    void IndividualLSCancel();
    void UpdateApplySettings();
    void loudspeakerUpdatedFromObjSettings(QelSystemLoudSpeakerArray *loudSpeakersettings);
    void modelsChangedUpdate(QelSystemLoudSpeakerArray *loudSpeakersettings);
    void electricalConsumptionValueChanged(int Index);
    void LoudSpeakerNameChanged(QString speakerCurrentName);
    void LoudspeakerLayerChanged(std::string layerName);
    void IndividualSpeakerNameChanged(QString inputSpeakerName, QString existingSpeakerName);

protected slots:
    // The model the preview shows: the row's current model.
    void SetModelForPreview();

protected:
    // The page closes after OK or Cancel: its Apply flag cleared first (the
    // host reads it on the close signal), the revert snapshot dropped, then
    // the close signal.
    void CloseAfterCommit(bool &appliedFlag);
    // OK after an Apply: the applied system updated from the page and, when
    // the update took, the close above. False (the page stays) when refused.
    bool UpdateAppliedAndClose(bool &appliedFlag);

    // The combos of the row's cells in the page's table: the model through
    // its frame's key, the others as the combo inside the cell's frame.
    QelCustomComboBox *RowModelCombo() const;
    QComboBox *RowCombo(int column) const;
    // The row members as the shared row steps take them.
    QelSinglePageSupport::RowWidgets Row();

    // The page's element table (its form's), set once the form is made.
    QTableWidget *rowTable = nullptr;
    QelSingleInsertCommit *commit = nullptr;
    QelCustomComboBox *modelComboBox = nullptr;
    QFrame *modelFrame = nullptr;
    QHBoxLayout *modelFrameLayout = nullptr;
    QelCustomComboBox *processorComboBox = nullptr;
    QelCustomComboBox *outputChannelComboBox = nullptr;
    QFrame *processorFrame = nullptr;
    QHBoxLayout *processorFrameLayout = nullptr;
    QFrame *outputChannelFrame = nullptr;
    QHBoxLayout *outputChannelFrameLayout = nullptr;
    QString modelName;
    // A Tab in the toe field armed the wrap to the position panel.
    bool tabWrapPending = false;
};
