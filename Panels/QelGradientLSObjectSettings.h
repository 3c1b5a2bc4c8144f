// The object-settings panel of one gradient (cardioid) flown subwoofer array
// that is already in the active project: bound by name, it writes every
// committed value into the live system (its record, its scene object and the
// panel's preview copy) without Apply or Revert. Its elements table has two
// rows, "Front" and "Rear", standing for every front- and rear-facing
// subwoofer, with one model cell across both; the quantity combo says how
// many subwoofers hang in the model's rigging frame. Models, quantities,
// steering delays and frames are the product definition's gradient table;
// the facing pattern is the cabinet chain's. The placement, name, layer and
// preview road is QelObjectSettingsSupport::SystemPanelRoad. One instance,
// made by the main window without a parent. GUI thread only.
#pragma once

#include "Panels/QelSystemSettingsWindow.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <string>

class QComboBox;
class QEvent;
class QLabel;
class QPushButton;
class QTableWidget;
class QelCustomComboBox;
class QelGradientLoudSpeakerArray;
class QelSystemLoudSpeakerArray;
class QelSystemLoudSpeakerElement;
class QelSystemObject;
struct QelRigCalculatorResult;

namespace Ui {
class QelGradientLSObjectSettings;
}

class QelGradientLSObjectSettings : public QelSystemSettingsWindow
{
    Q_OBJECT
public:
    explicit QelGradientLSObjectSettings(QWidget *parent = nullptr);
    ~QelGradientLSObjectSettings() override;

    // ---- Binding and the live edits (QelGradientLSObjectSettings.cpp).
    // Binds the panel to the gradient array of that name; a name the
    // project's gradient map does not hold empties the table and keeps the
    // rest. Binding opens no transform bracket.
    void updateGradientTab(QString name);
    // Steering delay (ms) of the model and quantity shown; 0 for a
    // quantity outside the model's table, the default for an unknown model.
    double GetDelayVal();
    void UpdateModel(bool modelChanged, bool settingsChanged);
    void UpdateObjectForPreview();
    void ResetGradient();
    void UndoRedoSync();
    void UpdatePreviewWithLayerChange();
    void UpdateSpeakerReferencePoint(bool reset);
    void UpdateModelReferencePosition(QString oldFrame, QString newFrame);
    // The rigging frame hung with the subwoofer model.
    QString GetModelName(QString model);
    void UpdateVoltageCaption(int index);

    // ---- The two rows and their routing (QelGradientLSObjectSettingsTable.cpp).
    void updateElementsTable(QelGradientLoudSpeakerArray *array);
    // The rows, the quantity and the fields into the bound array: the frame,
    // then the subwoofers in the facing pattern of the quantity.
    void UpdateLsData();
    void UpdateProcessorList();
    void UpdateOutputChannelList();
    void DeleteFromProcessorList();
    // The steering request with the present polarity roles, state false.
    void UpdateNormalStatusToProcessor();
    // After the rows are built: with both rows on processors of one type
    // neither row offers the other's output; otherwise each row lists its
    // own processor's outputs. Writes nothing and emits nothing.
    void ResetOutputChannel();

    // ---- Rig read-out (QelGradientLSObjectSettingsRig.cpp).
    void RigCalculator();
    const QelRigCalculatorResult &RigResult() const { return *rigResult; }

    QelGradientLoudSpeakerArray *GetBoundSystem() const;
    int RowCount() const { return rowCount; }
    // The model combo of the rows; null before the first rows are built.
    QComboBox *ModelCombo() const;

public slots:
    // The whole number at the end of a quantity text ("Quantity 12" gives 12; 0 without one).
    int getSpeakerval(QString text);
    void setModelForPreview();
    void RigcalculatorSlot();
    void onExpressSettingsChanged(QelSystemLoudSpeakerArray *array, bool isSplayUpdated, bool centerLineFlag = true);
    void MoveLoudSpeakerTodifferentLayerGradient(int index);
    void populateOutputChannels(QString processorName);

signals:
    void gradientNameChanged(QString newName, QString oldName);
    void loudspeakerUpdatedFromObjSettings(QelGradientLoudSpeakerArray *loudSpeakersettings);
    void ElectricalConsumptionValueChangedGradientObjectSettings(int Index);
    void GradientSpeakerSettingsChanged(bool clearPressureMap = true);
    void ModelChangedGradient(QelSystemLoudSpeakerArray *loudSpeakersettings, double xCogGOS, double yCogGOS,
                              double zCogGOS);
    void ObjectLayerChanged(std::string layerName);
    void gradientPropertiesChanged(const QString &uid, bool beginTransform);
    void DelayCheckBoxClicked(bool state, double gradientDelay, QString processor, QString outputChannel,
                              QString normalProcessor, QString normalOutputChannel);
    void enableToolsForOS(bool enable = false);

private slots:
    void setspeakercount();
    void on_layersComboBox_activated(const QString &layerName);
    void on_frontRefPt_clicked(bool checked);
    void on_rearRefPt_clicked(bool checked);
    void setModels(int index);
    void updateOutputChannel(QString opChName);
    void GradientModelComboTextChanged(QString value);
    void on_centreLine_toggled(bool checked);
    void on_normal_toggled(bool checked);
    void on_checkBox_clicked();
    void onFrontIndividualCenterlineToggled(bool toggled);
    void onRearIndividualCenterlineToggled(bool toggled);

private:
    QTableWidget *Table() const;
    QComboBox *RowCombo(int row, int column) const;
    QPushButton *RowCentre(int row) const;
    // The quantity texts the model offers.
    static QStringList QuantityTexts(const QString &model);
    QString SteeringDelayText();
    // The steering request: the reversed row's processor and output first.
    // The box's own request (fromBox) sets whether the array is steered;
    // every request settles the outputs of the project's arrays first.
    void EmitDelayRequest(bool state, double delay, bool fromBox = false);
    // The front (rear) subwoofers of the bound array and of the preview's
    // own record take the centre-line flag; the frame never.
    void SetRowCentreLines(bool rear, bool checked);
    void RefreshMarkers(QelSystemObject *object) const;
    // The preview copy follows the fields; rebuild rebuilds its cabinets.
    void PlacePreviewByFields(bool rebuild);
    QelGradientLoudSpeakerArray *SystemUnderBoundName() const;
    void RemoveRows();

    Ui::QelGradientLSObjectSettings *ui;
    int rowCount = 0;
    QelCustomComboBox *modelComboBox = nullptr;
    QLabel *frontPolarityLabel = nullptr;
    QLabel *rearPolarityLabel = nullptr;
    QString previewModelName;
    std::unique_ptr<QelRigCalculatorResult> rigResult;
};
