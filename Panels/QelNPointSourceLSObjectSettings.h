// The object-settings page of an N-point-source array that stands in the
// project: its name, layer, reference point and loudspeaker, position,
// rotation, centre-line switch, the element grid filled from the array's
// records, the rig read-outs and a preview copy in the shared object-settings
// view. Every edit goes into the array record, its anchor and its scene
// object at once and is reported by signal (there is no OK or Cancel); a move
// or rotation is one undo step between the two transform signals, a layer
// move is recorded by the page itself. The road it shares with the other
// loudspeaker-system panels is QelObjectSettingsSupport::SystemPanelRoad, the
// grid and its rules QelNPointSourceGrid.
//
// One instance for the program run, made by the main window without a
// parent. The array and its scene object are the project's; the page owns its
// form, its grid and its preview copy. GUI thread only.
#pragma once

#include "Panels/QelSystemSettingsWindow.h"

#include <QList>
#include <QString>

#include <string>

class QelNPointSourceGrid;
class QelNPointSourceLoudSpeakerArray;
class QelSystemLoudSpeakerArray;
class QelSystemLoudSpeakerElement;
class QelSystemObject;
class Ui_QelNPointSourceLSObjectSettings;

class QelNPointSourceLSObjectSettings : public QelSystemSettingsWindow
{
    Q_OBJECT
public:
    explicit QelNPointSourceLSObjectSettings(QWidget *parent = nullptr);
    ~QelNPointSourceLSObjectSettings() override;

    // Binds the page to the N-point-source array of that name and fills it;
    // a name the project does not hold leaves an empty grid and keeps the
    // fields and the binding as they were.
    void updateNPointSourceTab(QString name);
    // The grid rebuilt from the element records (n of them) in the records'
    // layout, every cell choosing the record's text, the reference list "1"
    // to the loudspeaker count with the stored index.
    void updateElementsTable(int n, const QList<QelSystemLoudSpeakerElement *> &elements);
    // The fields into the scene object (settingsChanged) and the grid read
    // back (modelChanged), the preview copy following; then the read-outs.
    void UpdateModel(bool modelChanged, bool settingsChanged);
    // The grid and the fields written into the bound array (bound by the
    // page's name when none is), its scene object rebuilt about the
    // reference loudspeaker and the preview copy given the same records.
    void UpdateLsData();
    // The read-outs of the grid as it stands; the totals are kept.
    void RigCalculator();
    void UpdatePreviewWithLayerChange();
    void UpdateObjectForPreview();
    // The processor cells refilled after the project's processors changed
    // (column-array processors left out, positions kept), and after a
    // processor was deleted (every processor, choices kept by name).
    void UpdateProcessorList();
    void DeleteFromProcessorList();
    // The page forgets its array; what it shows stays.
    void ResetNPSArray();
    void UndoRedoSync();
    // The current read-out's caption for the mains voltage of that index.
    void UpdateVoltageCaption(int index);

    QelNPointSourceLoudSpeakerArray *GetBoundArray() const;
    QelNPointSourceGrid *Grid() const { return grid; }
    Ui_QelNPointSourceLSObjectSettings *Form() const { return form; }
    // The totals of the last read-out (amperes at 100, 115 and 230 V).
    double CurrentTotal(int voltageIndex) const;

public slots:
    // A name that trims to the type word is refused; else the shared rename.
    void lsRename(QString renamedLsName) override;
    void onExpressSettingsChanged(QelSystemLoudSpeakerArray *array, bool isSplayUpdated, bool centerLineFlag = true);
    void MoveLoudSpeakerTodifferentLayer(int index);
    void RigcalculatorSlot();

signals:
    void nPointSourceNameChanged(QString, QString);
    void ObjectLayerChanged(std::string layerName);
    void loudspeakerUpdatedFromObjSettings(QelNPointSourceLoudSpeakerArray *loudSpeakersettings);
    void nPointSourcePropertiesChanged(const QString &uid, bool beginTransform);
    void nPointSourceSpeakerSettingsChanged(bool clearPressureMap);
    void ModelChanged(QelSystemLoudSpeakerArray *array, double xCog, double yCog, double zCog);
    void enableToolsForOS(const bool &enable);
    void electricalConsumptionValueChanged(int Index);

private slots:
    void on_layersComboBox_activated(const QString &layerName);
    void on_referenceLS_activated(int index);
    void on_frontRefPt_clicked(bool checked);
    void on_rearRefPt_clicked(bool checked);
    void on_centreLine_toggled(bool checked);

private:
    QelObjectSettingsSupport::SystemPanelFields FormFields() const;
    // The filling flag of the page and of its grid together.
    void SetFilling(bool on);
    // A reference-point button: code 0 (front) or 14 (rear).
    void ReferencePointClicked(bool checked, int code);
    // The anchor point of both objects and the reference point moved by the
    // first model's depth, the cabinets kept still.
    void UpdateSpeakerReferencePoint();
    // The preview copy's record: the fields' placement and centre line.
    void FieldsToPreviewAnchor();
    void PreviewMarkers();
    void RenderPreview();

    Ui_QelNPointSourceLSObjectSettings *form = nullptr;
    QelNPointSourceGrid *grid = nullptr;
    QString layerName;
    // The totals of the page's rig read-out.
    double ecTotalVal_100_NPoint_Source_Obj_Set = 0.0;
    double ecTotalVal_115_NPoint_Source_Obj_Set = 0.0;
    double ecTotalVal_230_NPoint_Source_Obj_Set = 0.0;
};
