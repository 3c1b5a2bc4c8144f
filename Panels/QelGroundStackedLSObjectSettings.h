// The object-settings page of one ground-stacked loudspeaker array: its name,
// layer, reference point (front or rear of the bottom cabinet) and its
// position, rotation, centre-line switch, the stack of cabinets in the
// elements table (the top cabinet in the top row, the records bottom first),
// the rig and mains-current read-out and a preview copy in the shared
// object-settings view. Every edit goes to the record and its scene object at
// once and is reported by signal; the road it shares with the other
// loudspeaker-system panels is QelObjectSettingsSupport::SystemPanelRoad, the
// table's model rules are QelGroundStackRules. One instance, made by the main
// window without a parent. GUI thread only.
//
// Table row r shows element rowCount - 1 - r of the bound record. Every cell
// widget lives in its cell frame, which the table owns: removing a row deletes
// its widgets.
#pragma once

#include "Panels/QelSystemSettingsWindow.h"

#include <QList>
#include <QString>

#include <string>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QelGroundLoudSpeakerArray;
class QelSystemLoudSpeakerArray;
class QelSystemLoudSpeakerElement;
class QelSystemObject;

namespace Ui {
class QelGroundStackedLSObjectSettings;
}

// The ground-stacked panel's last rig read-out, reset by every run: weight
// (kilograms), span, depth and width (the distance unit of the run), the
// centre of gravity with the system's tilt and roll (metres), the rigging
// loads (kilograms) and the mains currents (amperes at 100, 115 and 230 V).
extern double totalWeight_GroundLS_OS;
extern double arraySpan_GroundLS_OS;
extern double arrayDepth_GroundLS_OS;
extern double arrayWidth_GroundLS_OS;
extern double xCog_GroundLS_OS;
extern double yCog_GroundLS_OS;
extern double zCog_GroundLS_OS;
extern double rearRiggingLoad_GroundLS_OS;
extern double frontRiggingLoad_GroundLS_OS;
extern double ecTotalVal_100_GroundLS_OS;
extern double ecTotalVal_115_GroundLS_OS;
extern double ecTotalVal_230_GroundLS_OS;

class QelGroundStackedLSObjectSettings : public QelSystemSettingsWindow
{
    Q_OBJECT
public:
    // The most rows an insert builds and the fewest a delete leaves.
    static constexpr int kMostRows = 40;
    static constexpr int kFewestRows = 2;

    explicit QelGroundStackedLSObjectSettings(QWidget *parent = nullptr);
    ~QelGroundStackedLSObjectSettings() override;

    // Binds the page to the ground stack of that name; a name not found
    // empties the table and refills the layer list, nothing else.
    void updateGroundStackTab(QString name);

    // ---- Elements table (QelGroundStackedLSObjectSettingsTable.cpp).
    // One row per element, element 0 (the ground) in the last row.
    void updateElementsTable(int count, QList<QelSystemLoudSpeakerElement *> elements);
    // Cabinets numbered 1, 2, ... from the ground up, grids without number,
    // line, processor or output; stops at a model without rig constraints.
    void updateID();
    // The rows into the bound record (bottom first), the anchor from the
    // fields, the read-out, the scene object and the preview.
    void UpdateLsData();
    void UpdateProcessorList();
    void UpdateOutputChannelList();
    void DeleteFromProcessorList();

    // ---- Model choices (QelGroundStackedLSObjectSettingsModels.cpp).
    void RetainSplay_On_ChangeinModels();

    // ---- Read-out (QelGroundStackedLSObjectSettingsRig.cpp).
    void RigCalculator();
    // The current read-out's caption for the mains voltage of that index.
    void UpdateVoltageCaption(int index);

    // ---- Placement, preview, lifetime.
    void UpdateModel(bool modelChanged, bool settingsChanged);
    void UpdateObjectForPreview();
    void ResetGSArray();
    void UndoRedoSync();
    void UpdatePreviewWithLayerChange();
    // The reference point at the front or rear of the bottom cabinet; reset
    // starts from the cabinet's own origin.
    void UpdateSpeakerReferencePoint(bool reset);
    // After the bottom model changed: the shown coordinates are kept for it.
    void UpdateModelReferencePosition(QString newModel, QString formerModel);

    QelGroundLoudSpeakerArray *GetBoundSystem() const;
    // The same record, as the main window's system maps hold it.
    QelSystemLoudSpeakerArray *GetBoundRecord() const { return road.Bound(); }
    int RowCount() const { return rowCount; }
    int NextId() const { return idCounter; }
    QTableWidget *Table() const;
    QComboBox *ModelCombo(int row) const;
    QComboBox *SplayCombo(int row) const;
    QPushButton *CentreButton(int row) const;
    QComboBox *ProcessorCombo(int row) const;
    QComboBox *OutputCombo(int row) const;
    QLabel *IdLabel(int row) const;

public slots:
    void onExpressSettingsChanged(QelSystemLoudSpeakerArray *array, bool isSplayUpdated, bool centerLineFlag = true);
    void populateOutputChannels(QString processorName);
    void MoveLoudSpeakerTodifferentLayer(int index);
    void RigcalculatorSlot();

signals:
    void groundNameChanged(QString newName, QString oldName);
    void loudspeakerUpdatedFromObjSettings(QelGroundLoudSpeakerArray *loudSpeakersettings);
    void speakerCountUpdated(QelSystemLoudSpeakerArray *loudSpeakersettings);
    void SpeakerProcessorChannelChange();
    void ModelChanged(QelSystemLoudSpeakerArray *loudSpeakersettings, double xCog, double yCog, double zCog);
    void GroundStackSpeakerSettingsChanged(bool clearPressureMap = true);
    void electricalConsumptionValueChanged(int Index);
    void ObjectLayerChanged(std::string layerName);
    void groundStackedPropertiesChanged(QString uid, bool beginTransform);
    void enableToolsForOS(bool enable = false);

private slots:
    void on_deleteElementGroundStackLS_clicked();
    void on_insertElementGroundStackLS_clicked();
    void on_layersComboBox_activated(const QString &layerName);
    void on_frontRefPt_clicked(bool checked);
    void on_rearRefPt_clicked(bool checked);
    void onIndividualCenterlineToggled(bool toggled);
    void on_centreLine_toggled(bool checked);
    void updateOutputChannel(QString opChName);
    void setModels(int index);
    void setRotation(QString rotation);

private:
    // One row put on top of the table (row 0), as the binding and the insert make it.
    struct GsPanelRow
    {
        QString idText;
        QStringList models;
        QString model;
        QString modelToolTip;
        bool minimumModelWidth = false;
        bool withSplay = true;
        QStringList splays;
        QString splay;
        bool centreLine = true;
        // Column 0's frame names the button (rows built from the record), else column 3's.
        bool buttonOnIdFrame = false;
        QStringList processors;
        QString processor;
        QStringList outputs;
        QString output;
        bool outputConnected = true;
        bool stored = false;
    };
    void BuildRow(const GsPanelRow &row);
    void SetRowCellsVisible(int row, bool visible);
    // Takes table row 0 away (its widgets go with it).
    void RemoveTopRow();
    // Row j's splay items for constraints of model standing on the model of the row below.
    void RefillSplay(int row, const QString &model);
    // The rear point's marker code (11) or the front's (5).
    int MarkerCode() const;
    // The centre of gravity of the last read-out (millimetres) and the markers of the object.
    void RefreshMarkers(QelSystemObject *object) const;
    // The preview copy placed by the fields, marked and rebuilt.
    void PlacePreviewByFields(bool rebuildStack);

    Ui::QelGroundStackedLSObjectSettings *ui;
    int rowCount = 0;
    int idCounter = 1;
    QString boundLayerName;
};
