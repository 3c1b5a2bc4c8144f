// The N-point-source page of the Insert Loudspeaker window: the element grid
// with its form (loudspeakers joined side by side by plates, or stacked under
// the top frame), the page's reference position, angles and reference point,
// the live preview drawn in the borrowed preview view, the revert snapshot,
// the rig read-outs and the processor lists of the loudspeaker cells.
//
// The page is a QMainWindow whose own window is never shown: the insert
// window takes its container nPointSourceArrayWidget into its page host
// through the page table (HostIn). The page owns its snapshot; the preview
// object is the project's N-point-source preview slot. GUI thread only.
#pragma once

#include "Panels/QelNPointSourceGrid.h"
#include "Insert/QelNPointSourceGridWalk.h"
#include "Systems/QelInventoriesBase.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <string>

class QComboBox;
class QelFlownLSInsert;
class QelModelSpaceView;
class QelNPointSourceLoudSpeakerArray;
class QelSystemLoudSpeakerArray;
class Ui_QelNPointSourceLSInsert;

class QelNPointSourceLSInsert : public QMainWindow
{
    Q_OBJECT

public:
    explicit QelNPointSourceLSInsert(QWidget *parent = nullptr);
    ~QelNPointSourceLSInsert() override;

    // Makes a page for the window and adds its entry and title row, with the
    // page's signals connected to the window's slots. The window owns the page.
    static QelNPointSourceLSInsert *HostIn(QelFlownLSInsert *window);

    // An insertion in apply mode inserted the page's array during this opening.
    static bool isAppliedButtonClicked;

    // "N-Point Source Array System n": n one more than the project's count of
    // such arrays, raised past every name already taken; "... 1" without a project.
    QString DefaultNPointLsName() const;
    void UpdateProcessorList();
    // The grid read into the preview object's record, which is then redrawn.
    void UpdatePreviewData();
    // The snapshot and the preview object, made once per opening; later
    // calls put the existing preview back into the page's view.
    void UpdateNPointSourceRevertData();
    void ClearModelViewData();
    void ApplyZoomToExtent();
    void UpdatePreviewForLayerChange();
    // OK's and Apply's layer move of the applied array to the layer the
    // combo names, recorded for undo. Nothing when the object or either
    // layer cannot be found, or when the array is on that layer already.
    void MoveLoudSpeakerTodifferentLayer();
    void SetRevertPointerNull();
    // The grid's read-outs in the form; the totals are kept.
    void RigCalculator();
    // The reference position lies within the venue limits (bounds included).
    bool ValidatePositions() const;
    // Builds the array from the grid and the page, checks its name and layer
    // and adds it to the project with its scene object; apply keeps the
    // window open. A refusal leaves the project as it was.
    void AddLoudSpeaker(bool apply);
    // Where the array goes: the preview's anchor, moved one cabinet depth
    // along the preview's local x for the rear point; the fields without a preview.
    void InsertPosition(double out[3]) const;
    QelNPointSourceLoudSpeakerArray *AppliedArray() const { return appliedArray; }

    QelNPointSourceGrid *Grid() const { return grid; }
    Ui_QelNPointSourceLSInsert *Form() const { return form; }
    const QelNPointSourceLoudSpeakerArray *RevertSnapshot() const { return revertSnapshot; }
    // The preview object's record; null without a preview.
    QelSystemLoudSpeakerArray *PreviewRecord() const;
    QString LayerName() const { return layerName; }
    // The layer combo the page reads: the window's once it was switched to, else its own.
    QComboBox *LayerCombo() const;

signals:
    void nPointSourceLSCancel();
    void LoudspeakerLayerChanged(std::string layerName);
    void LoudSpeakerNameChanged(QString name);
    void LoudspeakerUpdatedFromObjSettingsNPS(QelSystemLoudSpeakerArray *array);
    void UpdateApplySettingsNPS();
    void ModelsChangedUpdateNPS(QelSystemLoudSpeakerArray *array);
    void nPointSourceInserted(QString name, QString type, bool visibleFlag, QEL_INVENTORY_TYPE inventoryType);
    void NPointSourceSpeakerNameChanged(QString newName, QString oldName);
    void ElectricalConsumptionValueChangedNPS(int index);

public slots:
    void onCancelClicked();
    void RigcalculatorSlot();
    void on_refresh_clicked();
    void on_okBtn_clicked();
    // Inserts the array in apply mode, or writes the page into the applied array.
    void on_apply_clicked();
    // Puts the grid, the position, the angles, the reference point, the
    // name and the layer back as the snapshot holds them, or, after Apply,
    // as the applied array was last written; the next OK or Apply commits them.
    void on_revert_clicked();
    // The whole array's centre line: the preview's flag and its centre
    // lines follow the switch (OK and Apply read it for the array).
    void on_centreLine_toggled(bool checked);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void RenderPreview();
    void PutPreviewViewInPlace();
    void CreatePreview(const QelNPointSourceGridReading &reading);
    // OK's and Apply's steps on an applied array: the name check, then the
    // grid, the position and the reference point written into the array and
    // its scene object. False when the name was refused.
    bool UpdateAppliedArray();

    Ui_QelNPointSourceLSInsert *form = nullptr;
    QelNPointSourceGrid *grid = nullptr;
    // The container the window hosts; it leaves with the page.
    QPointer<QWidget> content;
    QelNPointSourceLoudSpeakerArray *appliedArray = nullptr;
    QelNPointSourceLoudSpeakerArray *revertSnapshot = nullptr;
    QString layerName;
    QString appliedName;
    QPointer<QComboBox> windowLayerCombo;
    QPointer<QelModelSpaceView> previewView;
    // The texts carried between the preview's readings.
    QelNPointSourceWalkValues previewValues;
    QString currentLayerGUID;
    // The rig calculator's totals.
    double ecTotalVal_100_NPoint_Source = 0.0;
    double ecTotalVal_115_NPoint_Source = 0.0;
    double ecTotalVal_230_NPoint_Source = 0.0;
    bool tabPending = false;
    // What the last insertion or update added to the preview's anchor to
    // place the applied array (the rear point's offset), with the reference
    // point and angles it was taken for: an update with the same ones reuses
    // it, so that an unchanged OK leaves the array exactly where it was.
    double appliedOffset[3] = {0.0, 0.0, 0.0};
    double appliedAngles[3] = {0.0, 0.0, 0.0};
    bool appliedRear = false;
};
