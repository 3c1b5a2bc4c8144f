// The Insert Loudspeaker window: the one application-modal dialog through
// which loudspeaker systems of every kind enter a design. It is itself the
// flown line-array page and hosts the other array pages behind its page
// switch, sharing with them its header bar (page switch, name field, layer
// combo). The main window makes one instance without parent at start-up,
// drives the opening sequence before showing it and keeps it for the whole
// run: closing only hides it. The window relays the hosted pages' signals
// under its own names, so that the rest of the program connects to it alone.
//
// The hosted pages come into the window through its page table
// (QelInsertPageTable.h): a page that joins the program adds its entry and
// its title rows in the constructor; titles without a row are not offered.
// The flown page's own work (element table, preview, rig calculation,
// insertion) grows here with its parts. GUI thread only.
#pragma once

#include "Insert/QelInsertPageTable.h"
#include "Rigging/QelFactorOfSafetyResult.h"
#include "Systems/QelRiggingData.h"
#include "Systems/QelInventoriesBase.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QVector2D>

#include <memory>

#include <string>
#include <vector>

class QelGradientLSInsert;

// The whole result of the flown page's last rig calculation. Weights kg,
// centre of gravity metres (relative to the anchor, after roll, tilt and
// toe), span, depth and width in the distance unit current at the run;
// currents amperes. Every run starts it afresh.
struct QelRigCalculatorResult
{
    double totalWeight = 0.0;
    double arraySpan = 0.0;
    double arrayDepth = 0.0;
    double arrayWidth = 0.0;
    double xCog = 0.0;
    double yCog = 0.0;
    double zCog = 0.0;
    double rearRiggingLoad = 0.0;
    double frontRiggingLoad = 0.0;
    double ecTotalVal_100 = 0.0;
    double ecTotalVal_115 = 0.0;
    double ecTotalVal_230 = 0.0;
    QList<double> individualModelWeight;
    QList<double> element_Front_Tension_Capacity;
    QList<double> element_Front_Compression_Capacity;
    QList<double> element_Rear_Tension_Capacity;
    QList<double> element_Rear_Compression_Capacity;
    QList<double> element_Total_Shear_Capacity;
    QList<QVector2D> elementCoG;
    QList<QVector2D> topLeftConnection;
    QList<QVector2D> topRightConnection;
    QList<QVector2D> bottomLeftConnection;
    QList<QVector2D> bottomRightConnection;
    QList<bool> element_Is_Facing_Left;
    QList<double> element_Angel_Overall;
    QList<QVector2D> elementFOS;
    QList<QVector2D> element_FOS_Overall;
    QList<bool> element_Links_Extend_from_Top;
    // The relative position of the centre of gravity the read-out shows.
    int relativeCog = 0;
    // The table's splay sum, degrees, and its count of riggable cabinets.
    double splaySum = 0.0;
    int speakerCount = 0;
    // The first cabinet under a frame with factor-of-safety rules whose links
    // carry no ratings (empty when there is none): why a factor is not available.
    QString unratedCabinet;
};

// What Revert of an applied flown page would go back to: the applied array's
// elements (copies of their values) and anchor as the last Apply left them.
// Positions metres, angles degrees.
struct QelFlownRevertRecord
{
    struct Element
    {
        QString model;
        QString splay;
        bool centreLine = false;
        QString processor;
        QString output;
    };
    QList<Element> elements;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double roll = 0.0;
    double toe = 0.0;
    double tilt = 0.0;
    bool centreLine = false;
    bool front = true;
    QString layerId;
};

class QelFlownLoudSpeakerArray;
class QelGroundLoudSpeakerArray;
class QelIndividualLSInsert;
class QelKOLLSInsert;
class QelModelSpaceView;
class QelNPointSourceLoudSpeakerArray;
class QelPointSourceLoudSpeakerArray;
class QelSystemLoudSpeakerArray;
class QelSystemLoudSpeakerElement;
class QelSystemObject;
class QTableWidget;

namespace Ui {
class QelFlownLSInsert;
}

class QelFlownLSInsert : public QDialog
{
    Q_OBJECT

public:
    explicit QelFlownLSInsert(QWidget *parent = nullptr);
    ~QelFlownLSInsert() override;

    // Apply of the flown page inserted an array during the current opening.
    static bool isAppliedButtonClicked;

    // ---- The page table. Entries and rows are added once, by the code that
    // builds the window (and by tests with their page doubles); a second
    // entry for a page or a second row for a title replaces the first (a
    // different page in its place: the first page destroyed).
    void HostPage(const QelHostedPageEntry &entry);
    void AddPageTitle(const QelPageTitleRow &row);
    // True for the flown title and for every title with a row.
    bool IsTitleOffered(const QString &title) const;

    // ---- The opening sequence, driven by the main window.
    // Clears the eight applied flags; every hosted page drops its revert
    // snapshot (the flown one stays).
    void UpdateApplyStatusOfAllLS();
    // The shared layer combo from the active project's layers, its current
    // layer chosen; every page remembers that layer.
    void SetLayerVal();
    // The titles, rigging-report buttons and safety combos of the active
    // project's workspace mode.
    void ApplicationModesVisibility();
    // The next free flown name in the name field, or nothing without a project.
    void DefaultLSName();
    // Takes a model-view point in metres, converts it in place to the
    // current distance unit and makes it the reference position of every
    // page, flown first; each field reacts as to an edit.
    void SetMousePosition(double *point);
    void SetPositionToZero();
    // The flown reference point lies within the venue limits (bounds
    // included); only then every page's reference fields re-apply their
    // own precision.
    bool ValidatePositions();
    // The position check of the page of that title: the flown check, the
    // hosted page's own, none for a title without one.
    bool ValidatePositionsOfPage(const QString &title);
    // The current label for the project's mains voltage index (0 100 V,
    // 1 115 V, 2 230 V); another index leaves it.
    void ShowMainsVoltage(int voltageIndex);
    // The page switch's current title.
    QString CurrentPageTitle() const;

    // ---- The flown element table (QelFlownLSInsertTable.cpp): row 0 the
    // frame heading the array, every further row a cabinet allowed below
    // the row above. The table owns the rows' cell frames and widgets.
    // Rebuilds the table from the first count elements (read, not kept).
    void UpdateElementsTable(int count, const QList<QelSystemLoudSpeakerElement *> &elements);
    // Refills every row's processor list (column-array processors left
    // out), each row on the project's first processor, then every hosted
    // page's list. Run whenever the project's processors change.
    void UpdateProcessorList();
    // Adds to count the models with rig constraints that are not frames.
    void GetSpeakerCount(int &count, const QStringList &models) const;
    // Rows of the limited (at-most-twice) model, the frame row included.
    int GetWideArrayCount() const;
    void UpdateID();
    int ElementRowCount() const { return elementRowCount; }
    int NextElementNumber() const { return elementIdCounter; }
    // Reselects row 0's frame in the refreshed frame list and re-derives the rows.
    void UpdateFlownLsModelList();

    // ---- The live preview, the revert snapshot and the reference point
    // (QelFlownLSInsertPreview.cpp).
    // Rebuilds the preview's record from the table and the page's fields.
    void UpdatePreviewData();
    // Fits the preview view to the preview object and renders.
    void ApplyZoomToExtent();
    // Removes the preview object from view and project, with its record.
    void ClearModelViewData();
    // Takes the revert snapshot and makes the preview once per opening;
    // later calls attach the existing preview again.
    void UpdateFlownRevertData();
    // Places the preview's reference point at the front or one top-cabinet
    // depth behind it, and shows its position in the reference fields.
    void UpdateSpeakerReferencePoint();
    const QelFlownLoudSpeakerArray *FlownSnapshot() const { return flownSnapshot; }
    // The preview object's record (the object owns it); null without a preview.
    QelSystemLoudSpeakerArray *LivePreviewRecord() const;
    QString CurrentPreviewModel() const { return currentModel; }

    // ---- The rig calculation (QelFlownLSInsertRig.cpp): weight, span,
    // depth, width, centre of gravity, loads, currents, quantity and load
    // status of the array the page describes, shown in the read-outs and
    // kept as the last result. Shows no message.
    void RigCalculator();
    const QelRigCalculatorResult &RigResult() const { return rigResult; }
    const QelFactorOfSafetyResult &FactorOfSafety() const { return factorOfSafetyResult; }
    double MinimumFactorOfSafety() const { return minimumFactorOfSafety; }

    // ---- Committing the page (QelFlownLSInsertCommit.cpp).
    // Builds the flown array from the page and adds it to the project with
    // one undo entry; apply keeps the window open and marks the page
    // applied, otherwise the window closes. A refused name, layer or
    // insertion leaves the project as it was and the window open.
    void AddLoudSpeaker(bool apply);
    // Writes the page into the applied array (position from the reference
    // fields), first recording its state for Revert when recordRevert.
    void UpdateLsData(bool recordRevert);
    // Records the applied array's elements and anchor for Revert.
    void UpdateRevertData();
    const QelFlownRevertRecord &RevertRecord() const { return revertRecord; }
    // Rebuilds the applied array's scene object: its splays, its models.
    void UpdateModel(bool splay, bool models);
    // Puts the applied array back on the layer of the revert record.
    void MoveLoudSpeakerTodifferentLayerOnRevert();
    // The flown preview goes onto the layer the layer combo names.
    void UpdatePreviewForLayerChange();
    // The array the first Apply of this opening inserted (the project's).
    QelFlownLoudSpeakerArray *AppliedArray() const { return appliedArray; }
    QString FlownLayerName() const { return flownLayerName; }

    // ---- The rigging report (QelFlownLSInsertReport.cpp). The array the
    // page describes, with the last rig result as its rigging data (points
    // in their left-facing form), built afresh on every call; null for an
    // empty name or a layer the project does not have.
    std::unique_ptr<QelFlownLoudSpeakerArray> RiggingReportArray() const;
    // The value the factor-of-safety evaluation of the last rig calculation returned.
    double FactorOfSafetyValue() const { return factorOfSafetyValue; }

    // The single-loudspeaker page (also the "Uncoupled Array" page), owned.
    QelIndividualLSInsert *IndividualPage() const { return individualLSInsert; }
    // The column-array page, owned.
    QelKOLLSInsert *KolPage() const { return kolLSInsert; }

signals:
    void FlownInserted(QString name, QString type, bool visibleFlag, QEL_INVENTORY_TYPE inventoryType);
    void groundLoudspeakerInserted(QString name, QString type, bool visibleFlag, QEL_INVENTORY_TYPE inventoryType);
    void gradientLoudspeakerInserted(QString name, QString type, bool visibleFlag, QEL_INVENTORY_TYPE inventoryType);
    void pointSourceLoudspeakerInserted(QString name, QString type, bool visibleFlag, QEL_INVENTORY_TYPE inventoryType);
    void nPointSourceLoudspeakerInserted(QString name, QString type, bool visibleFlag, QEL_INVENTORY_TYPE inventoryType);
    void individualLoudspeakerInserted(QString name, QString type, bool visibleFlag, QEL_INVENTORY_TYPE inventoryType);
    void insertKOLSignalProcessor(QString type, QString name);
    void kolLoudspeakerInserted(QString name, QString type, bool visibleFlag, QEL_INVENTORY_TYPE inventoryType);
    void updateLStransform(QString name);
    void speakerCountUpdated(QelSystemLoudSpeakerArray *loudSpeakersettings, double xCog, double zCog);
    void loudspeakerUpdatedFromObjSettings(QelFlownLoudSpeakerArray *array);
    void loudspeakerUpdatedFromObjSettingsPS(QelPointSourceLoudSpeakerArray *array);
    void loudspeakerUpdatedFromObjSettingsNPS(QelNPointSourceLoudSpeakerArray *array);
    void loudspeakerUpdatedFromObjSettingsGS(QelGroundLoudSpeakerArray *array);
    void UpdateApplySettings(const bool &clearFlag);
    void modelsChangedUpdate(QelSystemLoudSpeakerArray *array);
    void ElectricalConsumptionValueChanged(int Index);
    void LoudspeakerLayerChanged(std::string layerName);
    void ObjectLayerChanged(std::string layerName);
    void UpdateLSName(QString speakerName);
    void FlownNameChanged(QString oldName, QString newName);
    void DelayCheckBoxClicked(bool state, double gradientDelay, QString processor, QString outputChannel,
                              QString normalProcessor, QString normalOutputChannel);
    void modelsChangedUpdateKol(QString modelName, QString prevModelName);
    void individualLoudspeakerApply(QString insertUncoupledIndividualStr, QString insertIndividualStr);

public slots:
    // Shows the page of the title (connected by name to the page switch's
    // text-changed signal; also run by the opening and by showing).
    void on_pageSwitch_currentIndexChanged(const QString &title);
    // The cancel of any hosted page: what closing drops, then the close.
    void CancelOtherLS();

    // ---- Relays: the hosted pages' signals under the window's names,
    // arguments passed on unchanged.
    void OnGroundStackInserted(QString name, QString type, bool visibleFlag, QEL_INVENTORY_TYPE inventoryType);
    void OnGradientInserted(QString name, QString type, bool visibleFlag, QEL_INVENTORY_TYPE inventoryType);
    void OnPointSourceInserted(QString name, QString type, bool visibleFlag, QEL_INVENTORY_TYPE inventoryType);
    void OnNPointSourceInserted(QString name, QString type, bool visibleFlag, QEL_INVENTORY_TYPE inventoryType);
    void OnIndividualInserted(QString name, QString type, bool visibleFlag, QEL_INVENTORY_TYPE inventoryType);
    void OnKolInserted(QString name, QString type, bool visibleFlag, QEL_INVENTORY_TYPE inventoryType);
    void OnIndividualApply(QString insertUncoupledIndividualStr, QString insertIndividualStr);
    void onInsertKOLSignalProcessor(QString type, QString name);
    void OnLoudspeakerLayerChanged(std::string layerName);
    void LoudspeakerUpdatedFromObjSettingsGS(QelGroundLoudSpeakerArray *array);
    void LoudspeakerUpdatedFromObjSettingsPS(QelPointSourceLoudSpeakerArray *array);
    void LoudspeakerUpdatedFromObjSettingsNPS(QelNPointSourceLoudSpeakerArray *array);
    void UpdateApplySettingsGS();
    void UpdateApplySettingsPS();
    void UpdateApplySettingsNPS();
    void UpdateIndivObjSettings();
    void ModelsChangedUpdateGS(QelSystemLoudSpeakerArray *array);
    void ModelsChangedUpdatePS(QelSystemLoudSpeakerArray *array);
    void ModelsChangedUpdateNPS(QelSystemLoudSpeakerArray *array);
    void ElectricalConsumptionValueChangedFromInsert(int Index);
    void GroundStackSpeakerNameChanged(QString oldName, QString existingName);
    void GradientSpeakerNameChanged(QString oldName, QString existingName);
    void IndividualSpeakerNameChanged(QString oldName, QString existingName);
    void PointSourceSpeakerNameChanged(QString oldName, QString existingName);
    void KolModelsChangedUpdate(QString modelName, QString prevModelName);
    void DelayCheckBoxClickedGradient(bool state, double gradientDelay, QString processor, QString outputChannel,
                                      QString normalProcessor, QString normalOutputChannel);

    // ---- The hosted pages' name edits: the shared field shows the name and
    // the page's widget carries it as "InsertObjectName".
    void GroundStackNameChanged(QString val);
    void GradientNameChanged(QString val);
    void PointSourceNameChanged(QString val);
    void NPointSourceNameChanged(QString val);
    void IndividualNameChanged(QString val);
    void KolNameChanged(QString val);

    // The element table's row reactions; each finds its row through the
    // sender's row-index property.
    void SetModels(int index);
    void SetRotation(int index);
    void PopulateOutputChannels(const QString &processorName);
    void onIndividualCenterlineToggled(bool checked);
    void SetModelForPreview();
    // A reference position or rotation edit: the preview's anchor follows,
    // the view is fitted again.
    void RigcalculatorSlot();

    // OK, Apply, Revert and the rigging report of the flown page.
    void on_okBtn_clicked();
    void on_apply_clicked();
    void on_revertBtn_clicked();
    void on_riggingReport_clicked();
    // Moves the applied array's scene object to the layer the combo names.
    void MoveLoudSpeakerTodifferentLayer();
    // The layer combo was activated: the rig result and the preview's model follow.
    void SetLayers(int index);
    // Names handed between the pages.
    void UpdateGradientNameInUpdateLSdata(QString name);
    void GroundSpeakerNameChanged(QString newName, QString oldName);
    void NPointSourceSpeakerNameChanged(QString newName, QString oldName);

private slots:
    void on_insertElementFlownLS_clicked();
    void on_deleteElementFlownLS_clicked();
    void on_insertObjectName_textEdited(const QString &text);
    void on_frontRefPt_clicked(bool checked);
    void on_rearRefPt_clicked(bool checked);
    void on_refresh_clicked();
    void on_centreLine_toggled(bool checked);
    void on_pageSwitch_highlighted(const QString &text);
    void on_layersComboBox_highlighted(const QString &text);
    void on_layersComboBox_currentIndexChanged(int index);
    void on_cancelFlown_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QelHostedPageEntry *Hosted(QelHostedPage page);
    const QelPageTitleRow *RowOf(const QString &title) const;
    // Makes the single-loudspeaker and column-array pages with their
    // entries and title rows (QelFlownLSInsertSingle.cpp).
    void HostSinglePages();
    // What closing and cancelling drop: the snapshots, the applied flags and
    // arrays, the previews.
    void DropOpeningState();
    void ShowHostedPage(const QelPageTitleRow &row);
    void ShowFlownPage();
    void NameChangedOn(QelHostedPage page, const QString &val);
    // The reference fields of every page in their order, the flown page first.
    std::vector<QelCustomDoubleSpinBox *> ReferenceFieldsOfEveryPage() const;
    // The gradient page (QelFlownLSInsertGradient.cpp): made, entered in the
    // page table and its first signals connected; its last four connected
    // after the default element rows.
    void HostGradientPage();
    void ConnectGradientPageUpdates();
    QelGradientLSInsert *gradientPage = nullptr;

    // ---- Element table (QelFlownLSInsertTable.cpp).
    void PopulateDefaultValues();
    // Appends a table row with its six cells (no splay cell for row 0); the
    // signals are connected by ConnectRow.
    void AppendRowCells(const QStringList &models, bool withSplay);
    void ConnectRow(int row, bool processor, bool others);
    void DeleteUIComponents();
    void DeleteAllUIComponents();
    void RemoveLastRow();
    void RetainSplay_On_ChangeinModels();
    void DeleteRowsForWideArray(int count);
    // The splay texts row r's model allows below row r-1's model.
    QStringList SplayChoices(int row) const;
    void RefreshSplayList(int row);
    void SetRowLinkVisible(int row, bool visible);
    QString LimitedModelName() const;
    QTableWidget *Table() const;

    // The values of one element row as the preview, the snapshot and the
    // insertion read them; a missing cell leaves its value as it was.
    struct FlownRowValues
    {
        QString model;
        QString splay;
        bool centreLine = false;
        QString processor;
        QString output;
    };
    // snapshot: a row without splay or centre-line cell keeps the value above
    // (the preview reads "00" and false there).
    void ReadElementRow(int row, FlownRowValues &values, bool snapshot) const;
    void RebuildPreviewMarkers(QelSystemObject *preview, int anchorPoint);
    void RenderPreview();
    void CreateFlownPreview();
    void PutPreviewViewInPlace();
    void AttachPreviewAgain();
    void UpdateModelReferencePosition();
    // The rigging data of the last rig result; withPoints adds the point
    // lists in their left-facing form and the factor-of-safety lists.
    QelRiggingData RigDataFromResult(bool withPoints) const;
    // The rows as element records and their per-model count, as an insertion takes them.
    void ReadRowsAsElements(QList<QelSystemLoudSpeakerElement *> &elements, QMap<QString, int> &counts);
    // The splay values, option lists and centre-line flags the project takes.
    void RowListsForProject(QStringList &models, QList<double> &splays, QList<QList<double>> &options,
                            QList<bool> &centreLines) const;
    // The name check of an applied page; true when the OK or Apply may go on.
    bool AcceptAppliedName(const QString &newName);
    // OK's and Apply's steps on an applied page; false when the name was refused.
    bool UpdateAppliedArray();

    Ui::QelFlownLSInsert *form = nullptr;
    FlownRowValues rowValues;
    FlownRowValues snapshotValues;
    // The last flown rig calculation's centre of gravity, metres.
    double xCog = 0.0;
    double yCog = 0.0;
    double zCog = 0.0;
    int elementRowCount = 0;
    int elementIdCounter = 1;
    // The splay texts of the rows when a model change began ("00" without a splay cell).
    QStringList flownSplayList;
    QString currentModel;
    std::vector<QelHostedPageEntry> hostedPages;
    std::vector<QelPageTitleRow> pageTitles;
    QString flownLayerName;
    // The flown array Apply inserted during this opening (the project's).
    QelFlownLoudSpeakerArray *appliedArray = nullptr;
    // The applied array's name before the current OK or Apply.
    QString previousName;
    QelFlownRevertRecord revertRecord;
    // Set by the rig calculation around its factor-of-safety evaluation.
    bool factorOfSafetyOnly = false;
    double factorOfSafetyValue = 0.0;
    // The flown page's revert snapshot, owned; none while closed.
    QelFlownLoudSpeakerArray *flownSnapshot = nullptr;
    // The canvas manager's preview view while borrowed.
    QPointer<QelModelSpaceView> previewView;
    QelFactorOfSafetyResult factorOfSafetyResult;
    QelRigCalculatorResult rigResult;
    double minimumFactorOfSafety = 0.0;
    bool dragging = false;
    QPoint pressPosition;
    // A Tab in the toe field armed the wrap to the position fields.
    bool tabPending = false;
    QelIndividualLSInsert *individualLSInsert = nullptr;
    QelKOLLSInsert *kolLSInsert = nullptr;
};
