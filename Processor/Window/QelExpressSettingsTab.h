// The controller of the main window's express settings: the quick editor of
// the loudspeaker system, loudspeaker group, microphone, microphone group or
// processor chosen in the window's selector. It works over the window's own
// form (Ui_QelExpressSettings, made and owned by the window) and owns no
// widget: the rows it builds in the splay and processor tables belong to the
// tables. Every edit goes straight into the project's records and is
// announced through the signals; the window routes them to the settings
// panels, to undo and to the automatic prediction. Made once by the main
// window, right after the form, and kept for the window's life; every
// pointer it holds is borrowed. GUI thread only.
#pragma once

#include "Network/QelControlPointKinds.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QEvent;
class QTableWidget;
class QelCustomDoubleSpinBox;
class QelDeviceConfigurationSettings;
class QelDoubleSpinBox;
class QelFlownLoudSpeakerArray;
class QelGradientLoudSpeakerArray;
class QelGroundLoudSpeakerArray;
class QelIndividualLoudSpeakerArray;
class QelKolLoudSpeakerArray;
class QelMicrophone;
class QelNPointSourceLoudSpeakerArray;
class QelObject;
class QelPointSourceLoudSpeakerArray;
class QelSystemLoudSpeakerArray;
class QelSystemObject;
class QelSystemPanelEditStep;
class Ui_QelExpressSettings;

class QelExpressSettingsTab : public QObject
{
    Q_OBJECT

public:
    // The most processor outputs the table's rows keep fields of.
    static constexpr int MaxProcessorRows = 16;

    explicit QelExpressSettingsTab(Ui_QelExpressSettings *form);
    ~QelExpressSettingsTab() override;

    // ---- The loudspeaker page (QelExpressSettingsTab.cpp). Null is ignored;
    // the splay table is left alone.
    void PopulateExpressLoudspeaker(QelFlownLoudSpeakerArray *array);
    void PopulateExpressLoudspeaker(QelGradientLoudSpeakerArray *array);
    void PopulateExpressLoudspeaker(QelGroundLoudSpeakerArray *array);
    void PopulateExpressLoudspeaker(QelPointSourceLoudSpeakerArray *array);
    void PopulateExpressLoudspeaker(QelNPointSourceLoudSpeakerArray *array);
    void PopulateExpressLoudspeaker(QelIndividualLoudSpeakerArray *array);
    void PopulateExpressKOLLoudspeaker(QelKolLoudSpeakerArray *array);
    // A group of loudspeakers: its own record shows; the system is kept.
    void PopulateExpressLoudspeaker(QelObject *group);
    // ---- The microphone page.
    void PopulateExpressMicrophone(QelMicrophone *microphone);
    void PopulateExpressMicrophone(QelObject *group);

    // ---- Services for the main window.
    void DisableExpressSettingsData();
    void EnableExpressSettingsData();
    void DisableMicExpSettingsData();
    void EnableMicExpSettingsData();
    // The fields of the current system's kind go off while its scene object
    // lies on a locked layer.
    void DisableExpressSetting();
    void NullifyCurrentLoudspeaker();
    // "Position (" + the distance unit's abbreviation + ")" on both pages.
    void UpdateLableWithUnit();
    // Values as typed: unless a fill runs, they are edits.
    void SetX(double value);
    void SetY(double value);
    void SetZ(double value);
    void SetRotation(double value);
    void SetExpressSettingsRotX(int degrees);
    void SetExpressSettingsRotY(int degrees);
    void SetExpressSettingsRotZ(int degrees);
    void predictOnMicPosChange();

    // ---- The splay table (QelExpressSettingsTabSplay.cpp). One row per
    // cabinet with its number and the angles its rigging rules allow.
    void LoadSplayTable(QelSystemLoudSpeakerArray *array, QTableWidget *table);
    // The drop-downs reselected from the stored splays, without a rebuild.
    void UpdateLSSplayTable(QelSystemLoudSpeakerArray *array);

    // ---- The processor table (QelExpressSettingsTabProcessor.cpp).
    void CreateProcessorTable(QelDeviceConfigurationSettings *settings, QTableWidget *table);
    void PopulateExpressProcessor(QelDeviceConfigurationSettings *settings);
    // The unit's prefix goes on the field; its maximum comes back.
    static double DelayMaxValueBasedOnUnit(const QString &unit, QelCustomDoubleSpinBox *field);
    // The rows a processor of that configuration shows.
    static int ProcessorRowCount(const QelDeviceConfigurationSettings *settings);
    // A Tab in the last row's gain field goes back to the first row.
    void EnableCircularTabbing();

    // What the tab currently shows (null: nothing of that kind).
    QelSystemLoudSpeakerArray *CurrentSystem() const { return currentSystem; }
    QelObject *CurrentGroup() const { return currentGroup; }
    QelMicrophone *CurrentMicrophone() const { return currentMicrophone; }
    QelDeviceConfigurationSettings *CurrentProcessor() const { return currentProcessor; }
    QelCustomDoubleSpinBox *DelayField(int row) const;
    QelDoubleSpinBox *GainField(int row) const;

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void expressSettingsProcessorUpdated(int channelNum, QEL_CHANNEL_SETTINGS setting);
    void expressSettingsMicrophoneUpdates();
    void expressSettingsLoudspeakerUpdated(QelSystemLoudSpeakerArray *array, bool splayFlag, bool centerLineFlag);
    void expressSettingsGroupedObjUpdated(QelObject *object);
    void updateModel(bool updateSplay, bool updateSettings);
    void loudSpeakerPropertiesChanged(QString objectId, bool beginTransform);
    void microphonePropertiesChanged(QString objectId, bool beginTransform);
    void expressSettingsMuteButtonClicked(bool checked, int channelNum, QEL_CHANNEL_SETTINGS setting);
    void autoPredict();

public slots:
    // Edits of the fields (the constructor connects them).
    void on_loudspeaker_updated();
    void on_microphone_updated();
    // A drop-down of the splay table chose an angle.
    void on_splay_updated(const QString &text);
    // Changes made elsewhere: the settings panels, the insert window and the
    // processor window.
    void on_flown_loudspeaker_updated_externally(QelFlownLoudSpeakerArray *flownLsArray);
    void on_gradient_loudspeaker_updated_externally(QelGradientLoudSpeakerArray *gradientLsArray);
    void on_groundStacked_loudspeaker_updated_externally(QelGroundLoudSpeakerArray *groundLsArray);
    void on_pointSource_loudspeaker_updated_externally(QelPointSourceLoudSpeakerArray *pointSourceLsArray);
    void on_nPointSource_loudspeaker_updated_externally(QelNPointSourceLoudSpeakerArray *nPointSourceLsArray);
    void on_individual_loudspeaker_updated_externally(QelIndividualLoudSpeakerArray *individualArray);
    void on_kol_loudspeaker_updated_externally(QelKolLoudSpeakerArray *kolArray);
    void on_microphone_updated_externally(QelMicrophone *microphone);
    void on_grouped_object_updated_externally(QelObject *groupedObj);
    void on_processor_updated_externally(QelDeviceConfigurationSettings *deviceSettings);
    // One cell of row chNum from output chNum of the settings.
    void updateExpressSettingsTable(QelDeviceConfigurationSettings *settings, QEL_CHANNEL_SETTINGS setting, int chNum);
    // The processor rows' edits.
    void on_processor_Polarity_updated(bool checked);
    void on_processor_Delay_updated(double value);
    void on_processor_gain_updated();
    void on_processor_mute_updated(bool checked);

private:
    // The common fill of the loudspeaker page from a system's anchor.
    void ShowSystem(QelSystemLoudSpeakerArray *array, const QString &title);
    // The three position fields, signals blocked, at a point in metres.
    void ShowPositionBlocked(double x, double y, double z);
    // The three rotation fields (about x, y, z), signals blocked.
    void ShowRotationBlocked(double aboutX, double aboutY, double aboutZ);
    // The loudspeaker edit of a group and of a system.
    void EditGroup(const double *metres);
    void EditSystem(const double *metres, bool fromCenterLines);
    // The external-change road every system kind shares.
    template <class Array>
    void FollowExternalChange(Array *array);
    // The output of the current processor the sending row edits (its row
    // from the property), or null.
    class QelChannelSettingsItem *EditedOutput(const char *property, int &row) const;
    // The pressure map goes when the current processor feeds a loudspeaker.
    void ClearPressureMapIfLinked() const;
    // The scene object of the system or group the loudspeaker page edits;
    // null for none.
    QelObject *EditedSystemObject() const;
    // The microphone or microphone group the microphone page shows, null when none.
    QelObject *EditedMicrophoneObject() const;
    // A committed edit of the loudspeaker page ends the undo step of the
    // input that made it (see QelSystemPanelEditStep::FinishUnlessHeld).
    void FinishEdit();
    // The same for the microphone page.
    void FinishMicrophoneEdit();

    Ui_QelExpressSettings *form = nullptr;
    QelMicrophone *currentMicrophone = nullptr;
    QelDeviceConfigurationSettings *currentProcessor = nullptr;
    QelSystemLoudSpeakerArray *currentSystem = nullptr;
    QelObject *currentGroup = nullptr;
    // The undo step of each input to the loudspeaker page and to the
    // microphone page (a held key's repeats, a spin of the wheel: one);
    // children of the page.
    QPointer<QelSystemPanelEditStep> editStep;
    QPointer<QelSystemPanelEditStep> microphoneEditStep;
    // Set while the tab writes into its own fields: edits return at once.
    bool isPopulating = false;
    bool positionGroupArmed = false;
    bool processorTableArmed = false;
    // The delay and gain fields of the processor rows (rows beyond the
    // table's count are null).
    QelCustomDoubleSpinBox *delayFields[MaxProcessorRows] = {};
    QelDoubleSpinBox *gainFields[MaxProcessorRows] = {};
    int processorRows = 0;
};
