// The column-array page of the Insert Loudspeaker window: one steerable
// column of the column family, with the processor and output that feed it
// ("Direct" for the column's own processor) and its weight and current. A
// window of its own that is never shown: the host window (QelFlownLSInsert)
// makes it once without parent, owns it and takes its kolLoudspeakerWidget
// into its own layout, supplying the name field and the layer combo. A
// column is recorded in the inventory like a single loudspeaker. GUI thread
// only.
#pragma once

#include "Insert/QelSingleInsertPage.h"

#include <QList>
#include <QString>

class QelSystemLoudSpeakerArray;
class QelSystemLoudSpeakerElement;

namespace Ui {
class QelKOLLSInsert;
} // namespace Ui

// The rig figures of the page's last rig calculation: the chosen column's
// weight (kilograms) and maximum continuous current (amperes) at 100, 115
// and 230 V.
extern double weight_KolIndividual;
extern double ecVal_100_KolIndividual;
extern double ecVal_115_KolIndividual;
extern double ecVal_230_KolIndividual;

class QelKOLLSInsert : public QelSingleInsertPage
{
    Q_OBJECT

public:
    explicit QelKOLLSInsert(QWidget *parent = nullptr);
    ~QelKOLLSInsert() override;

    // Apply added the page's column during the current opening of the window.
    static bool isAppliedButtonClicked;

    Ui::QelKOLLSInsert *Form() const { return ui; }

    // Refills the processor combo: "Select Processor", "Direct", then the
    // project's processors that are not column processors; "Direct" chosen
    // when the project has any processor.
    void UpdateProcessorList();
    // Rebuilds the element row from the first element of the list; the
    // count plays no part.
    void UpdateElementsTable(int count, const QList<QelSystemLoudSpeakerElement *> &elements);
    // The weight, quantity and current read-outs of the chosen column.
    void RigCalculator();

    // The layer members, the row widgets' accessors, Commit(), AppliedLsArray()
    // (the column the last add of this opening created, or null),
    // RevertLsArray() and ValidatePositions(): QelSingleInsertPage.

    // ---- Commit.
    bool AddLoudSpeaker(bool apply);

    // ---- Snapshot and preview (UpdateLsData, MoveLoudSpeakerTodifferentLayer,
    // the snapshot, layer, zoom and clearing steps: QelSingleInsertPage).
    void UpdatePreviewData();

signals:
    // The signals relayed from the shared work: QelSingleInsertPage.
    void insertKOLSignalProcessor(QString type, QString name);
    void ModelsChangedUpdateKol(QString modelName, QString prevModelName);

public slots:
    // "KOL Loudspeaker " and the project's column count plus 1.
    QString DefaultIndividualLsName();
    void UpdatePreviewModelSpace();
    void on_okBtn_clicked();

private slots:
    void onCancelClicked();
    void on_apply_clicked();
    void onRevertClicked();
    void on_centreLine_toggled(bool checked);
    void on_referencePointComboBox_currentTextChanged(const QString reference);
    void on_refresh_clicked();

private slots:
    void PopulateOutputChannels(QString processorName);
    void SetModels(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Builds the three cell combos and frames of row 0 and stores them.
    void BuildRow(const QStringList &processors, const QString &firstOutput, bool direct);

    // The column's processor has the type of the model chosen now, or the
    // main window is told to replace it (trimmed: Apply; as shown: OK).
    void CheckColumnProcessor(bool trimmed);

    Ui::QelKOLLSInsert *ui = nullptr;
};
