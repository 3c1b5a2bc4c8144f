// The point-source page of the Insert Loudspeaker window: a fan of cabinets
// composed row by row (row i is element i) and turned about a reference
// loudspeaker, a cabinet or the mid-point between two. Each row offers the
// models the row above allows and the splays of that pair, signed about the
// reference (negative above it, positive below, halved at a mid-point) and
// kept within the total-splay cap of the first row's model. The page shows
// the fan's weight, extents, total splay and currents, keeps the live
// preview in the borrowed preview view and a revert snapshot.
//
// The page is a QMainWindow whose own window is never shown: the insert
// window takes its container pointSourceArrayWidget into its page host
// through the page table (HostIn). The page owns its revert snapshot; the
// preview object is the project's point-source preview slot and owns its
// record. The shared splay and reference rules are QelPointSourceRules.
// GUI thread only.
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
class QPushButton;
class QTableWidget;
class QelModelSpaceView;
class QelPointSourceLoudSpeakerArray;
class QelSystemLoudSpeakerArray;
class QelSystemLoudSpeakerElement;
class QelSystemObject;
class Ui_QelPointSourceLSInsert;

class QelPointSourceLSInsert : public QMainWindow
{
    Q_OBJECT

public:
    explicit QelPointSourceLSInsert(QWidget *parent = nullptr);
    ~QelPointSourceLSInsert() override;

    // Makes a page for the window and adds its entry and title row, with the
    // page's signals connected to the window's slots. The window owns the page.
    static QelPointSourceLSInsert *HostIn(QelFlownLSInsert *window);

    // Apply inserted the page's array during the current opening.
    static bool isAppliedButtonClicked;

    // ---- Element table and its rules (QelPointSourceLSInsertTable.cpp).
    // The two default rows: the default model with "0°", the first model it
    // allows below it with its own splays.
    void PopulateDefaultValues();
    // Removes the last row; every row (the table rebuild and the destructor).
    void DeleteUIComponents();
    void DeleteAllUIComponents();
    // The model and splay rules re-applied from the first row down.
    void UpdateSetModels();
    // Rebuilds the table from the first count records (read, not kept); the
    // reference comes from the applied array (fromApplied) or the snapshot.
    void UpdateElementsTable(int count, const QList<QelSystemLoudSpeakerElement *> &elements, bool fromApplied);
    // Every row's processors (column-array processors left out), each on the
    // project's first processor.
    void UpdateProcessorList();
    // Row 0's model list refilled from the point-source list, its model kept
    // where still offered, else the default model and the model change.
    void UpdatePSLsModelList();
    int ElementRowCount() const { return elementRowCount; }
    // The records of the opening's last model or reference change (none
    // once its snapshot went), the splays of the last rig run and the cap of
    // the last check.
    QStringList PointSourceSplayList() const { return pointSourceSplayList; }
    QStringList SplayList() const { return splayList; }
    double MaxAngle() const { return maxAngle; }

    // ---- Reference loudspeaker, splay signs about it and the mid-point
    // reference point (QelPointSourceLSInsertReference.cpp).
    // The cabinet the current reference entry names (the upper one at a mid-point).
    int GetReferenceIndex() const;
    // "1", "1.5", "2", ... for the rows; a current entry that went is
    // replaced by the new last one and the reference change runs.
    void UpdateReferenceLS();
    // Flips a row's splay items when it lies below the reference cabinet.
    void ChangeSplayAngelSign(int row);
    // Makes the row the reference row ("0°") and gives row 0 its upward list.
    void ChangeSplay(int row);
    // The recorded splays selected again; a mid-point pair split again.
    void RetainSplay_On_ChangeinModels();
    // Halves the lower row's items of a mid-point pair and mirrors them above.
    void UpdateMidPointSplayAngle(const QString &upperText, const QString &lowerText);
    // At a mid-point reference: the preview's reference point on the
    // mid-point, the position fields following (shiftFields: the
    // reference-point buttons' form, the fields show the moved point).
    void UpdateReferenceIndex(bool shiftFields);
    // The reference point re-derived for the front or rear choice while the
    // position fields keep the anchor position.
    void UpdateModelReferencePosition();

    // ---- Preview, snapshot and reference point (QelPointSourceLSInsertPreview.cpp).
    // Takes the revert snapshot and makes the preview once per opening;
    // later calls show the existing preview again. Nothing for a blank name
    // or an empty layer list.
    void UpdatePointSourceRevertData();
    void UpdatePreviewData();
    void ApplyZoomToExtent();
    void ClearModelViewData();
    void UpdatePreviewForLayerChange();
    // Places the preview's reference point at the front or rear of the
    // reference cabinet and shows its world position in the fields.
    void UpdateSpeakerReferencePoint();
    // The reference position lies within the venue limits (bounds included).
    bool ValidatePositions() const;
    void SetRevertPointerNull();
    // The preview object's record; null without a preview.
    QelSystemLoudSpeakerArray *PreviewRecord() const;
    const QelPointSourceLoudSpeakerArray *RevertSnapshot() const { return revertSnapshot; }
    QelPointSourceLoudSpeakerArray *AppliedArray() const { return appliedArray; }

    // ---- Rig figures (QelPointSourceLSInsertRig.cpp).
    void RigCalculator();
    const QelRigCalculatorResult &RigResult() const { return rigResult; }

    // ---- Committing (QelPointSourceLSInsertCommit.cpp).
    // Builds the array from the page, checks its name and layer and adds it
    // to the project with its scene object; apply keeps the window open. A
    // refusal leaves the project as it was.
    void AddLoudSpeaker(bool apply);
    // Moves the applied array to the layer the combo names, recorded for
    // undo; nothing (no record) when the layer is unchanged.
    void MoveLoudSpeakerTodifferentLayer();
    // Writes the page into the applied array (only while applied), placed
    // as the insertion placed it.
    void UpdateLsData();
    // Where an array inserted now would stand (metres): the preview's
    // anchor plus the offset of its reference point; the fields without a preview.
    void InsertPosition(double out[3]) const;

    // "Point Source Array System n", n one above the project's counter,
    // raised past every name already taken; empty without a project.
    QString DefaultPointLsName() const;

    Ui_QelPointSourceLSInsert *Form() const { return form; }
    QWidget *Content() const { return content; }
    // The layer combo the page reads: the window's once it was switched to, else its own.
    QComboBox *LayerCombo() const;
    QString LayerName() const { return layerName; }

signals:
    void pointSourceInserted(QString name, QString type, bool visibleFlag, QEL_INVENTORY_TYPE inventoryType);
    void updateLStransform(QString name);
    void PointSourceLSCancel();
    void LoudspeakerUpdatedFromObjSettingsPS(QelSystemLoudSpeakerArray *loudSpeakersettings);
    void UpdateApplySettingsPS();
    void ModelsChangedUpdatePS(QelSystemLoudSpeakerArray *array);
    void ElectricalConsumptionValueChangedPS(int Index);
    void LoudSpeakerNameChanged(QString speakerCurrentName);
    void LoudspeakerLayerChanged(std::string layerName);
    void PointSourceSpeakerNameChanged(QString inputName, QString existingName);

public slots:
    void on_okBtn_clicked();
    void on_insertElementpoitSourceArray_clicked();
    void on_deleteElementpoitSourceArray_clicked();
    void onCancelClicked();
    // The reference list's choice (QelPointSourceLSInsertReference.cpp).
    void on_referenceLS_activated(int index);
    void SetModels(int index);
    void SetRotation(int index);
    void RigcalculatorSlot();
    void PopulateOutputChannels(QString processorName);
    void on_apply_clicked();
    // Puts the page back as the applied array was last written, or before
    // any Apply as the snapshot holds it; the project changes at the next OK or Apply.
    void onRevertClicked();
    void on_centreLine_toggled(bool checked);
    void onIndividualCenterlineToggled(bool toggled);
    void on_refresh_clicked();
    void on_frontRefPt_clicked(bool checked);
    void on_rearRefPt_clicked(bool checked);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One element row appended at the bottom.
    struct PsNewRow
    {
        QStringList models;
        int modelIndex = 0;
        QStringList splays;
        int splayIndex = 0;
    };
    void BuildRow(const PsNewRow &row);
    QTableWidget *Table() const;
    QComboBox *ModelCombo(int row) const;
    QComboBox *SplayCombo(int row) const;
    QPushButton *CentreButton(int row) const;
    QComboBox *ProcessorCombo(int row) const;
    QComboBox *OutputCombo(int row) const;
    // The splay rule: row u's list from its own model keyed by the model above
    // (QelPointSourceLSInsertReference.cpp, with CurrentAnchorPoint).
    void RebuildSplay(int row);
    // Rows below row removed with their cells.
    void RemoveRowsBelow(int row);
    // The cap of the first row's model.
    void TakeMaxAngle();
    QStringList ShownSplays() const;
    // Walks the model rules from row start down (SetModels and UpdateSetModels).
    enum class PsWalkEnd { NoConstraints, RowsRemoved, RowsReset, LastRow };
    PsWalkEnd WalkModels(int start, bool presetFifth, const QString &changedModel);
    void FinishModelChange();
    // The rows as element records and their per-model count, in row order.
    void ReadElements(QList<QelSystemLoudSpeakerElement *> &elements, QMap<QString, int> &counts) const;
    int CurrentAnchorPoint() const;
    void CreatePreview();
    // OK's and Apply's steps on an applied array; false when the name was refused.
    bool UpdateAppliedArray(bool ok);
    // The position an update writes: the insertion's offset kept while the
    // reference point, reference and angles it was taken for are unchanged.
    void UpdatePosition(double out[3]);
    // Per row, every splay item as a value, negated ([0] without a splay cell).
    QList<QList<double>> RowSplayLists() const;
    void RenderPreview();
    void MarkPreview(QelSystemObject *preview, int anchorPoint);

    Ui_QelPointSourceLSInsert *form = nullptr;
    QPointer<QWidget> content;
    QPointer<QComboBox> windowLayerCombo;
    QString layerName;
    QString layerId;
    int elementRowCount = 0;
    QelPointSourceLoudSpeakerArray *appliedArray = nullptr;
    QelPointSourceLoudSpeakerArray *revertSnapshot = nullptr;
    QPointer<QelModelSpaceView> previewView;
    QelRigCalculatorResult rigResult;
    bool tabPending = false;
    // The cap of the last check, degrees.
    double maxAngle = 320.0;
    // The splay texts by row when the last model or reference change began.
    QStringList pointSourceSplayList;
    // The splay texts of the rows at the last rig run ("00" without a splay cell).
    QStringList splayList;
    // The reference text when the snapshot was taken (the snapshot's own
    // record follows the reference last previewed).
    QString snapshotReference;
    // What the last insertion or update added to the preview's anchor, with
    // the reference point, reference entry and angles it was taken for.
    double appliedOffset[3] = {0.0, 0.0, 0.0};
    double appliedAngles[3] = {0.0, 0.0, 0.0};
    bool appliedRear = false;
    int appliedEntry = -1;
};
