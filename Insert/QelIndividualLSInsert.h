// The single-loudspeaker page of the Insert Loudspeaker window, also shown as
// its "Uncoupled Array" page (one instance for both; the class-wide
// unCoupledflag tells which). A window of its own that is never shown: the
// host window (QelFlownLSInsert) makes it once without parent, owns it, takes
// its individualLoudspeakerWidget into its own layout and supplies the name
// field and layer combo. The page describes one cabinet in a one-row element
// table (model, processor, output channel) and shows its weight and current.
// GUI thread only.
#pragma once

#include "Insert/QelSingleInsertPage.h"

#include <QList>
#include <QString>

class QComboBox;
class QelSystemLoudSpeakerArray;
class QelSystemLoudSpeakerElement;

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

class QelIndividualLSInsert : public QelSingleInsertPage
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

    // The layer members, the row widgets' accessors, Commit(), AppliedLsArray(),
    // RevertLsArray() and ValidatePositions(): QelSingleInsertPage.
    bool IsRectangularArray() const { return isRectangularArray; }

    // ---- Commit. AddLoudSpeaker is true when the project took the new
    // loudspeaker.
    bool AddLoudSpeaker(bool apply);
    // Copies the loudspeaker the last add made into the rectangular or polar
    // arrangement of the array fields.
    void UncoupledArray();
    // True when the array mode and that mode's field texts are those of the
    // last uncoupled Apply.
    bool ArrangementUnchanged() const;

    // ---- Snapshot and preview (UpdateLsData, MoveLoudSpeakerTodifferentLayer,
    // the snapshot, layer, zoom and clearing steps: QelSingleInsertPage).
    void UpdatePreviewData();
    void UpdateModelReferencePosition(QString previousModel, QString newModel);
    void UpdateSpeakerReferencePoint();

signals:
    // The signals relayed from the shared work: QelSingleInsertPage.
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
    void SetModels(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Builds the three cell combos and frames of row 0 with the given
    // entries and stores them in the row members.
    void BuildRow(const QStringList &models, const QStringList &processors);
    void ConnectProcessorCombo(QComboBox *combo);

    Ui::QelIndividualLSInsert *ui = nullptr;
    Ui::QelUncoupledArrayPolar *polarUi = nullptr;
    bool isRectangularArray = true;
    bool appliedIsRectangular = false;
    QString appliedXQty, appliedYQty, appliedZQty, appliedXSpacing, appliedYSpacing, appliedZSpacing;
    QString appliedNoOfItems, appliedAngle, appliedXRef, appliedYRef, appliedZRef;
    bool appliedRotateAboutRef = false;
    // The processor combo whose choice drives the output channels.
    QComboBox *connectedProcessorCombo = nullptr;
};
