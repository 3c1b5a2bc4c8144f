// The object-settings panel of one point-source array that is already in the
// active project: bound by name, it writes every committed value into the
// live system (its record, its scene object and the panel's preview copy)
// without Apply or Revert. Its element table gives every row a model and a
// splay; the splays open to both sides of a reference loudspeaker (a cabinet
// or the mid-point between two), negative below it and halved at a mid-point,
// within a cap on the total splay set by the first cabinet's model. The rules
// themselves are QelPointSourceRules; the placement, name, layer and preview
// road is QelObjectSettingsSupport::SystemPanelRoad. One instance, made by
// the main window without a parent. GUI thread only.
#pragma once

#include "Panels/QelSystemSettingsWindow.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

class QComboBox;
class QEvent;
class QTableWidget;
class QelPointSourceLoudSpeakerArray;
class QelSystemLoudSpeakerArray;
class QelSystemLoudSpeakerAnchor;
class QelSystemLoudSpeakerElement;
class QelSystemObject;
struct QelRigCalculatorResult;

namespace Ui {
class QelPointSourceLSObjectSettings;
}

class QelPointSourceLSObjectSettings : public QelSystemSettingsWindow
{
    Q_OBJECT
public:
    explicit QelPointSourceLSObjectSettings(QWidget *parent = nullptr);
    ~QelPointSourceLSObjectSettings() override;

    // ---- Binding and the live edits (QelPointSourceLSObjectSettings.cpp).
    // Binds the panel to the point-source system of that name; a name the
    // project's point-source map does not hold empties the table and keeps
    // everything else. Binding opens no transform bracket.
    void updatePointSourceTab(QString name);
    void UpdateModel(bool modelChanged, bool settingsChanged);
    void UndoRedoSync();
    void RestPSArray();
    void UpdateSpeakerReferencePoint(bool reset);
    void UpdateObjectForPreview();
    void UpdatePreviewWithLayerChange();
    void UpdateVoltageCaption(int index);

    // ---- The element table and its rules (QelPointSourceLSObjectSettingsTable.cpp).
    void updateElementsTable(int count, QList<QelSystemLoudSpeakerElement *> elements);
    void DeleteUIComponents();
    // The reference list refilled for the rows; a reference that went is
    // moved back and applied.
    void UpdateReferenceLS();
    // The cabinet the reference designates (upper neighbour at a mid-point).
    int GetReferenceIndex() const;
    void ChangeSplayAngelSign(int row);
    void ChangeSplay(int referenceIndex);
    void UpdateMidPointSplayAngle(QString upper, QString lower);
    void RetainSplay_On_ChangeinModels();
    void UpdateSetModels();
    // At a mid-point reference: the scene object's and the preview's
    // reference point moved to the mid-point, the fields following.
    void UpdateReferenceIndex(bool fromReferenceButtons);
    void UpdateProcessorList();
    void UpdateOutputChannelList();
    void DeleteFromProcessorList();
    void UpdateCenetrLineData();
    void UpdateModelReferencePosition();
    int RowCount() const { return rowCount; }

    // ---- Rig calculator and write-back (QelPointSourceLSObjectSettingsRig.cpp).
    void RigCalculator();
    void UpdateLsData();
    const QelRigCalculatorResult &RigResult() const { return *rigResult; }

    QelPointSourceLoudSpeakerArray *GetBoundSystem() const;

public slots:
    void onExpressSettingsChanged(QelSystemLoudSpeakerArray *array, bool isSplayUpdated, bool centerLineFlag = true);
    void MoveLoudSpeakerTodifferentLayer(int index);
    void setModels(int index);
    void setRotation(int index);
    void onIndividualCenterlineToggled(bool checked);
    void populateOutputChannels(QString processorName);
    void updateOutputChannel(QString opChName);
    void RigcalculatorSlot();

signals:
    void pointSourceNameChanged(QString newName, QString oldName);
    void loudspeakerUpdatedFromObjSettings(QelPointSourceLoudSpeakerArray *loudSpeakersettings);
    void ModelChanged(QelSystemLoudSpeakerArray *array, double xCog, double yCog, double zCog);
    void electricalConsumptionValueChanged(int Index);
    void pointSourceSpeakerSettingsChanged(bool clearPressureMap = true);
    void ObjectLayerChanged(std::string layerName);
    void pointSourcePropertiesChanged(QString uid, bool beginTransform);
    void enableToolsForOS(bool enable = false);

private slots:
    void on_frontRefPt_clicked(bool checked);
    void on_rearRefPt_clicked(bool checked);
    void on_centreLine_toggled(bool checked);
    void on_insertElementPointSourceArrayOS_clicked();
    void on_deleteElementPointSourceArrayOS_clicked();
    void on_referenceLS_activated(int index);
    void on_referenceLS_activated(const QString &text);

private:
    // The front (rear false) or rear reference side clicked.
    void PickReferenceSide(bool checked, bool rear);
    QTableWidget *Table() const;
    QComboBox *RowModel(int row) const;
    QComboBox *RowSplay(int row) const;
    // The system's placement (the scene object's rotations when asked),
    // centre line and splays shown in the fields, without their handlers.
    void ShowSystemState(const QelSystemLoudSpeakerArray *array, bool sceneRotations);
    // Appends a row of six cells at row; its combos connected.
    void BuildRow(int row, const QStringList &models);
    void ConnectRow(int row, bool centreConnected);
    // The splay list row offers about the current reference, filled and
    // signed (signals blocked), first entry current.
    void FillRowSplays(int row);
    void RemoveRowsBelow(int row);
    bool RearChosen() const;
    QList<QelSystemLoudSpeakerElement *> ElementsFromRows(bool forWriteBack, QMap<QString, int> *counts) const;
    QList<QList<double>> RowSplayLists() const;
    QelPointSourceLoudSpeakerArray *SystemUnderBoundName() const;
    // After the fields are written into the anchor: an axis whose field still
    // shows exact (metres) rounded to its decimals gets exact back.
    void KeepExactPosition(QelSystemLoudSpeakerAnchor *anchor, const double exact[3]) const;
    void ShowError(const QString &text);

    Ui::QelPointSourceLSObjectSettings *ui;
    int rowCount = 0;
    std::unique_ptr<QelRigCalculatorResult> rigResult;
};
