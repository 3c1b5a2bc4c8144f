// The ground-stacked page of the Insert Loudspeaker window: the element table
// of a stack standing on the ground (the bottom cabinet in the last table row,
// every further element in a new row above it, each row's models and splays
// kept to what the model below allows), the stack's reference point at the
// front or rear of the bottom cabinet, the live preview in the borrowed
// preview view, the rig read-outs, OK, Apply, Revert, Cancel and the rigging
// report.
//
// The page is a QMainWindow whose own window is never shown: the insert
// window takes its container groundStackedWidget into its page host through
// the page table (HostIn). The page owns its revert snapshot; an inserted
// array is the project's; the preview object is the project's ground-stacked
// preview slot and owns its record. GUI thread only.
#pragma once

#include "Insert/QelFlownLSInsert.h"
#include "Systems/QelInventoriesBase.h"

#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <string>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QelGroundLoudSpeakerArray;
class QelModelSpaceView;
class QelRigConstraints;
class QelSystemLoudSpeakerArray;
class QelSystemLoudSpeakerElement;
class QelSystemObject;
class Ui_QelGroundStackedLSInsert;

class QelGroundStackedLSInsert : public QMainWindow
{
    Q_OBJECT

public:
    explicit QelGroundStackedLSInsert(QWidget *parent = nullptr);
    ~QelGroundStackedLSInsert() override;

    // Makes a page for the window and adds its entry and title row, with the
    // page's signals connected to the window's slots. The window owns the page.
    static QelGroundStackedLSInsert *HostIn(QelFlownLSInsert *window);

    // Apply inserted the page's array during the current opening.
    static bool isAppliedButtonClicked;
    // The most element rows a stack holds.
    static constexpr int kMaximumRows = 40;

    // ---- Element table (QelGroundStackedLSInsertTable.cpp). Table row r
    // holds element rowCount - 1 - r: the last row is the bottom cabinet.
    void PopulateDefaultValues();
    // Ids count the cabinets from 1 at the bottom; frames show no id,
    // centre-line button, processor or output.
    void UpdateID();
    // Rebuilds the table from the first count elements, element 0 at the bottom.
    void UpdateElementsTable(int count, const QList<QelSystemLoudSpeakerElement *> &elements);
    // The bottom row's list afresh from the ground-stack list, its model kept
    // where still offered; the rows above follow the rules again.
    void UpdateGroundStackedLsModelList();
    // Every row's processors (column-array processors left out), each on the
    // project's first processor.
    void UpdateProcessorList();
    // The model change of element n's row, walking upwards (n = 0: the bottom).
    void ModelChangedAt(int n);
    int ElementRowCount() const { return elementRowCount; }
    int NextElementId() const { return nextElementId; }
    // The splay texts of the rows when the last model change began, by
    // element index (bottom first; "00" for a row without a splay).
    QStringList SplayRecord() const { return splayRecord; }
    // Places the preview's reference point at the front or rear of the bottom
    // cabinet and shows its position in the reference fields.
    void UpdateSpeakerReferencePoint();
    // After the bottom model changed with the rear point chosen: the fields
    // are kept and the reference point follows the new cabinet's depth.
    void UpdateModelReferencePosition();

    // ---- Committing (QelGroundStackedLSInsertCommit.cpp).
    void AddLoudSpeaker(bool apply);
    // Moves the applied array to the layer the combo names; nothing, no undo
    // record, when the layer is unchanged.
    void MoveLoudSpeakerTodifferentLayer();
    // Writes the page into the applied array (only while applied).
    void UpdateLsData();
    // Takes the revert snapshot and makes the preview once per opening;
    // later calls show the existing preview again.
    void UpdateGroundLSRevertData();
    void SetRevertPointerNull();
    // "Ground Stacked Loudspeaker System n", n one above the project's
    // counter, raised past every name already taken; empty without a project.
    QString DefaultGroundLsName() const;
    // The reference position lies within the venue limits (bounds included).
    bool ValidatePositions() const;
    // Where an array inserted now would stand (metres): the preview's anchor,
    // for the rear point the preview's reference point one bottom-cabinet
    // depth forward carried through the preview's transform; the fields
    // without a preview.
    void InsertPosition(double out[3]) const;
    QelGroundLoudSpeakerArray *AppliedArray() const { return appliedArray; }
    const QelGroundLoudSpeakerArray *RevertSnapshot() const { return revertSnapshot; }

    // ---- Preview (QelGroundStackedLSInsertPreview.cpp).
    void UpdatePreviewData();
    void ApplyZoomToExtent();
    void UpdatePreviewForLayerChange();
    void ClearModelViewData();
    // The preview object's record; null without a preview.
    QelSystemLoudSpeakerArray *PreviewRecord() const;

    // ---- Rig figures and report (QelGroundStackedLSInsertRig.cpp).
    void RigCalculator();
    const QelRigCalculatorResult &RigResult() const { return rigResult; }
    // The array the report writes: the table, the page's fields and the last
    // rig result as its rigging data (points left-facing); null for an empty
    // name, no layer or no project. The caller owns it.
    QelGroundLoudSpeakerArray *RiggingReportArray() const;

    Ui_QelGroundStackedLSInsert *Form() const { return form; }
    QWidget *Content() const { return content; }
    // The layer combo the page reads: the window's once it was switched to, else its own.
    QComboBox *LayerCombo() const;
    QString LayerName() const { return layerName; }

signals:
    void groundLoudspeakerInserted(QString name, QString type, bool visibleFlag, QEL_INVENTORY_TYPE inventoryType);
    void updateLStransform(QString name);
    void GroundStackedLSCancel();
    void LoudspeakerUpdatedFromObjSettingsGS(QelSystemLoudSpeakerArray *array);
    void UpdateApplySettingsGS();
    void ModelsChangedUpdateGS(QelSystemLoudSpeakerArray *array);
    void ElectricalConsumptionValueChangedGS(int index);
    void LoudSpeakerNameChanged(QString name);
    void LoudspeakerLayerChanged(std::string layerName);
    void GroundStackSpeakerNameChanged(QString newName, QString oldName);

public slots:
    void on_okBtn_clicked();
    void on_insertElementGroundStackLS_clicked();
    void on_deleteElementGroundStackLS_clicked();
    void onCancelClicked();
    void RigcalculatorSlot();
    void PopulateOutputChannels(QString processorName);
    void SetModels(int index);
    void SetRotation(int index);
    void on_apply_clicked();
    void onRevertClicked();
    void on_riggingReport_clicked();
    void on_centreLine_toggled(bool checked);
    void onIndividualCenterlineToggled(bool toggled);
    void on_refresh_clicked();
    void on_frontRefPt_clicked(bool checked);
    void on_rearRefPt_clicked(bool checked);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One element row put on top of the table (table row 0).
    struct GsNewRow
    {
        QStringList models;
        int modelIndex = 0;
        bool modelToolTip = true;
        bool fixedModelWidth = false;
        bool withSplay = true;
        QStringList splays;
        int splayIndex = 0;
        bool centreLine = true;
        QString processor;
        QString output;
    };
    void BuildRow(const GsNewRow &row);
    QTableWidget *Table() const;
    QComboBox *ModelCombo(int row) const;
    QComboBox *SplayCombo(int row) const;
    QPushButton *CentreButton(int row) const;
    QComboBox *ProcessorCombo(int row) const;
    QComboBox *OutputCombo(int row) const;
    QLabel *IdLabel(int row) const;
    void RemoveTopRow();
    void RecomputeWithoutPreview();
    void SetRowCellsVisible(int row, bool visible);
    // The splay rule: the items of the row's model against the model below,
    // the 0 degree item chosen (else the first).
    void RebuildSplay(int row);
    void RetainSplay_On_ChangeinModels();
    void RefreshAfterModelChange();

    // The rows as element records and their per-model count, bottom first.
    void ReadElements(QList<QelSystemLoudSpeakerElement *> &elements, QMap<QString, int> &counts) const;
    // The lists the project takes, from the bottom row up.
    void RowListsForProject(QStringList &models, QList<double> &splays, QList<QList<double>> &options,
                            QList<bool> &centreLines) const;
    QString InsertName() const;
    double TopBoxAngle() const;
    // OK's and Apply's steps on an applied array; false when the name was refused.
    bool UpdateAppliedArray(bool ok);
    void CreatePreview();
    void PutPreviewViewInPlace();
    void RenderPreview();
    void MarkPreview(QelSystemObject *preview, int anchorPoint);

    Ui_QelGroundStackedLSInsert *form = nullptr;
    QPointer<QWidget> content;
    QPointer<QComboBox> windowLayerCombo;
    QString layerName;
    int nextElementId = 1;
    int elementRowCount = 0;
    QStringList splayRecord;
    QelGroundLoudSpeakerArray *appliedArray = nullptr;
    QelGroundLoudSpeakerArray *revertSnapshot = nullptr;
    QPointer<QelModelSpaceView> previewView;
    QelRigCalculatorResult rigResult;
    bool tabPending = false;
    // What the last insertion or update added to the preview's anchor to
    // place the applied array, with the reference point and angles it was
    // taken for: an update with the same ones reuses it, so that an
    // unchanged OK leaves the stack exactly where it stands.
    double appliedOffset[3] = {0.0, 0.0, 0.0};
    double appliedAngles[3] = {0.0, 0.0, 0.0};
    bool appliedRear = false;
};
