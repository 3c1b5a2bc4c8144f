// The single-loudspeaker page of the Insert Loudspeaker window, also shown as
// its "Uncoupled Array" page (one instance for both; the class-wide
// unCoupledflag tells which). A window of its own that is never shown: the
// host window (QelFlownLSInsert) makes it once without parent, owns it, takes
// its individualLoudspeakerWidget into its own layout and supplies the name
// field and layer combo. The page describes one cabinet in a one-row element
// table (model, processor, output channel) and shows its weight and current.
// GUI thread only.
#pragma once

#include "Systems/QelInventoriesBase.h"

#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QString>

#include <string>

class QComboBox;
class QFrame;
class QHBoxLayout;
class QelCustomComboBox;
class QelSingleInsertCommit;
class QelSystemLoudSpeakerArray;
class QelSystemLoudSpeakerElement;

namespace QelSinglePageSupport {
struct RowWidgets;
}

namespace Ui {
class QelIndividualLSInsert;
class QelUncoupledArrayPolar;
} // namespace Ui

// The rig figures of the page's last rig calculation: the chosen model's
// weight (kilograms) and maximum continuous current (amperes) at 100, 115
// and 230 V; the add and update paths copy the currents into the system.
extern double weight_Individual;
extern double ecVal_100_Individual;
extern double ecVal_115_Individual;
extern double ecVal_230_Individual;

class QelIndividualLSInsert : public QMainWindow
{
    Q_OBJECT

public:
    explicit QelIndividualLSInsert(QWidget *parent = nullptr);
    ~QelIndividualLSInsert() override;

    // The page is shown as "Uncoupled Array" (set by the host's page switch).
    static bool unCoupledflag;
    // Apply inserted a single loudspeaker, or an uncoupled array, during the
    // current opening of the window.
    static bool isAppliedButtonClicked;
    static bool isUncoupledAppliedButtonClicked;
    // The names of the single loudspeaker and of the uncoupled array added last.
    static QString insertIndividualStr;
    static QString insertUncoupledIndividualStr;

    // The page form, for the host and for tests.
    Ui::QelIndividualLSInsert *Form() const { return ui; }
    Ui::QelUncoupledArrayPolar *PolarForm() const { return polarUi; }

    // Refills the model combo with the installed single loudspeakers whose
    // physical data are loaded; the remembered index where it still exists,
    // else model 0 applied.
    void UpdateIndividualLsModelList();
    // Refills the processor combo (column-array processors left out), the
    // project's first processor chosen.
    void UpdateProcessorList();
    // Rebuilds the element row from the first element of the list (every
    // processor of the project offered); the count plays no part.
    void UpdateElementsTable(int count, const QList<QelSystemLoudSpeakerElement *> &elements);
    // The weight, quantity and current read-outs of the chosen model.
    void RigCalculator();

    // The layer chosen for the page, kept by the host.
    QString layerName;
    // The layer combo the page reads: the host's shared one once handed over.
    QComboBox *layersComboBox = nullptr;

    // The row widgets as the page holds them (replaced by a rebuild).
    QelCustomComboBox *ModelCombo() const { return modelComboBox; }
    QelCustomComboBox *ProcessorCombo() const { return processorComboBox; }
    QelCustomComboBox *OutputChannelCombo() const { return outputChannelComboBox; }
    QString ModelName() const { return modelName; }
    bool IsRectangularArray() const { return isRectangularArray; }
    // The system the last add of this opening created, or null.
    QelSystemLoudSpeakerArray *AppliedLsArray() const;
    // The revert snapshot, or null.
    QelSystemLoudSpeakerArray *RevertLsArray() const;
    // The work this page shares with the column page.
    QelSingleInsertCommit *Commit() const { return commit; }

    // ---- Commit. AddLoudSpeaker is true when the project took the new
    // loudspeaker.
    bool AddLoudSpeaker(bool apply);
    void UpdateLsData();
    void MoveLoudSpeakerTodifferentLayer();
    // Copies the loudspeaker the last add made into the rectangular or polar
    // arrangement of the array fields.
    void UncoupledArray();
    bool ValidatePositions() const;
    // True when the array mode and that mode's field texts are those of the
    // last uncoupled Apply.
    bool ArrangementUnchanged() const;

    // ---- Snapshot and preview.
    void UpdateIndividualRevertData();
    void SetRevertPointerNull();
    void UpdatePreviewData();
    void UpdateModelReferencePosition(QString previousModel, QString newModel);
    void UpdateSpeakerReferencePoint();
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
    void IndividualSpeakerApply(QString insertUncoupledIndividualStr, QString insertIndividualStr);

public slots:
    // "Individual Loudspeaker " and the project's single-system count plus 1.
    QString DefaultIndividualLsName();
    void onokBtnClicked();
    void onApplyClicked();
    void onCancelClicked();
    void onRevertClicked();
    void onArraySelectionActivated(int index);
    void UpdatePreviewModelSpace();
    void onReferencePointComboBoxCurrentTextChanged(const QString &reference);
    void onCentreLineToggled(bool checked);
    void onRefreshClicked();

private slots:
    void PopulateOutputChannels(QString processorName);
    void SetModelForPreview();
    void SetModels(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The combos of the row's cells: the model through its frame's key, the
    // others as the combo inside the cell's frame.
    QelCustomComboBox *RowModelCombo() const;
    QComboBox *RowCombo(int column) const;
    // The row members as the shared row steps take them.
    QelSinglePageSupport::RowWidgets Row();
    // Builds the three cell combos and frames of row 0 with the given
    // entries and stores them in the row members.
    void BuildRow(const QStringList &models, const QStringList &processors);
    void ConnectProcessorCombo(QComboBox *combo);

    Ui::QelIndividualLSInsert *ui = nullptr;
    Ui::QelUncoupledArrayPolar *polarUi = nullptr;
    bool isRectangularArray = true;
    // The snapshot, the preview, the applied system and their operations.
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
    bool appliedIsRectangular = false;
    QString appliedXQty, appliedYQty, appliedZQty, appliedXSpacing, appliedYSpacing, appliedZSpacing;
    // A Tab in the toe field armed the wrap to the position panel.
    bool tabWrapPending = false;
    QString appliedNoOfItems, appliedAngle, appliedXRef, appliedYRef, appliedZRef;
    bool appliedRotateAboutRef = false;
    // The processor combo whose choice drives the output channels.
    QComboBox *connectedProcessorCombo = nullptr;
};
