// The project settings dialog: seven tabs (units, environment, appearance,
// SPL, processor, measurement, development) that edit the preferences of the
// active project. The main window creates it once with itself as parent and
// keeps it; closing only hides it. The dialog keeps no copy of the settings:
// its widgets are filled from the project on every showing and written back
// on Apply or OK, and what changed is told to the main window by signals.
// Choosing a unit converts what the dialog shows at once; only the distance
// unit reaches the unit manager before Apply (and is put back when the dialog
// is closed without Apply). GUI thread only.
#pragma once

#include <QDialog>
#include <QList>
#include <QPoint>
#include <QString>

#include <memory>
#include <vector>

class QelComboBoxDelegate;
class QPushButton;
class QWidget;

namespace Ui {
class QelProjectPreferences;
}

class QelProjectPreferences : public QDialog
{
    Q_OBJECT
public:
    explicit QelProjectPreferences(QWidget *parent = nullptr);
    ~QelProjectPreferences() override;

    // Enables or disables the Predict buttons of all seven tabs together.
    void UpdatePredictButton(bool enabled);
    // Opens on the SPL tab at the next showing.
    void SetSPLActiveTab();

    // The unit update: relabels and converts every value the dialog shows in
    // a unit from the units it held to the named ones. The weight unit has no
    // effect.
    void DoUpdateUnitLabels(const QString &distanceUnit, const QString &temperatureUnit,
                            const QString &pressureUnit, const QString &weightUnit);
    // Converts the temperature scale and sets the scale labels and ranges.
    void ComputeTemperatureValues(const QString &fromUnit, const QString &toUnit);
    // Rescales the pressure range by a unit factor.
    void ComputePressureValues(double factor);
    // Enables or disables the eighteen axis-limit widgets.
    void ToggleLimitControls(const bool &enabled);

    // Resets the response-viewer choices to the viewer's defaults; the
    // window-centring switch and the project are left alone.
    void ClearMVSettings();
    // Applies every tab to the active project, the venue limiter, the
    // application settings and the unit manager, and tells the main window
    // what changed; false when the axis limits were refused (a message said
    // why, and nothing was stored). Without a project nothing is written or
    // emitted, and the result is true.
    bool DoUpdateSettings();
    // Fills every tab from the active project; nothing without one.
    void SetToPreviousValues();
    // Offers the Development tab in the DEVELOPMENT workspace mode only.
    void ApplicationModesVisibility();
    // The seven Predict buttons, in page order; the main window connects
    // them to its prediction.
    std::vector<QPushButton *> PredictButtons() const;

    bool IsDragging() const { return isDragging; }
    bool IsDefaultAxisLimits() const { return defaultAxisLimits; }
    bool IsDefaultLimitsZoomed() const { return defaultLimitsZoomed; }
    bool IsSplMaxAuto() const { return splMaxAuto; }
    bool IsSplRangeAuto() const { return splRangeAuto; }
    bool IsAttenuationRangeAuto() const { return attenuationRangeAuto; }
    bool GetUseSphericalHarmonics() const { return useSphericalHarmonics; }
    double GetCurrentPressure() const { return currentPressure; }
    double GetAltitudeLowerBound() const { return altitudeLowerBound; }
    double GetAltitudeUpperBound() const { return altitudeUpperBound; }
    // Loads the altitude band bounds given in a distance unit (the
    // project's): they are held in the unit of the dialog's distance values,
    // so that the next unit update brings them to the unit it shows.
    void SetAltitudeBounds(double lower, double upper, const QString &unit);
    const QList<double> &GetTemperatureScaleValues() const { return temperatureScaleValues; }
    const QList<double> &GetPressureRangeValues() const { return pressureRangeValues; }
    QString GetPreviousDistanceUnit() const { return previousDistanceUnit; }
    QString GetPreviousTemperatureUnit() const { return previousTemperatureUnit; }
    QString GetPreviousPressureUnit() const { return previousPressureUnit; }

signals:
    void RenderObjects(bool updateDxfFlag);
    void UpdateGrid();
    void UpdateAxis(bool isVisible);
    void UpdateProjectSettings(const bool &reset, const bool &unitsUpdate, const bool &showLSUpdate);
    void UpdateSPLSettings(const bool &typeChange, const bool &valueChange, const bool &resChange);
    void tempSpinBoxSignal(int value);
    void tempSliderSignal(double value);
    void humiditySpinBoxSignal(int value);
    void humiditySliderSignal(double value);
    void pressureSpinBoxSignal(int value);
    void ecVoltageChanged(int index);
    void MeasurementViewerUpdate();
    void UpdateMeasurementViewWindowCenter();
    void HeadRoomColorUpdate();
    void ProcessorSettingsUpdate();
    void ProcessorHandlesUpdate();
    void ClearPrediction();
    void UpdateMeshDensity();
    void StartPrediction();
    void ContrastModeUpdate();
    void applyZoom();
    void ZaxisLimitValueChanged(double zMax, double zMin);
    void measurementViewColorSchemeUpdated();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void okButtonClicked();
    void applyButtonClicked();
    void cancelButtonClicked();
    void restoreButtonClicked();
    void TweakUi();
    void on_EC_cancel_currentChanged(int index);

    // Units
    void on_MU_distanceUnitValue_activated(const QString &text);
    void on_MU_tempUnitValue_activated(const QString &text);
    void on_MU_pressureUnitValue_activated(const QString &text);
    void on_MU_weightUnitValue_activated(const QString &text);
    void on_MU_distanceUnitValue_highlighted(const QString &text);
    void on_MU_weightUnitValue_highlighted(const QString &text);
    void on_MU_tempUnitValue_highlighted(const QString &text);
    void on_MU_pressureUnitValue_highlighted(const QString &text);

    // Environment
    void on_NE_tempValue_valueChanged(double value);
    void on_temperatureSlider_valueChanged(int value);
    void on_NE_humidityValue_valueChanged(double value);
    void on_humiditySlider_valueChanged(int value);
    void on_NE_pressureValue_valueChanged(double value);
    void on_NE_800mtrs_clicked();
    void on_NE_800n2200mtrs_clicked();
    void on_NE_2200mtrs_clicked();

    // Appearance
    void on_GridAuto_clicked();
    void on_GridManual_clicked();
    void on_gridOpacityCombo_highlighted(const QString &text);
    void on_meshDensityCombo_highlighted(const QString &text);
    void on_pressureMapOpacityCombo_highlighted(const QString &text);

    // SPL
    void on_SPL_MaxAutoBtn_clicked();
    void on_SPL_MaxManualBtn_clicked();
    void on_SPL_rangeAutoBtn_clicked();
    void on_SPL_rangeManualBtn_clicked();
    void on_attenuationAutoBtn_clicked();
    void on_attenuationManualBtn_clicked();
    void on_splSelect_clicked(bool checked);
    void on_attenuationSelect_clicked(bool checked);
    void on_SPL_MaxValue_valueChanged(double value);
    void on_SPL_Range_valueChanged(double value);
    void on_attenuationRange_valueChanged(double value);

    // Measurement
    void on_MV_vtRangeValue_currentIndexChanged(const QString &text);
    void on_MV_vtRangeValue_highlighted(const QString &text);
    void on_MV_vtResValue_highlighted(const QString &text);
    void on_MV_htRangeValue_highlighted(const QString &text);
    void on_MV_ifftWinSizeValue_highlighted(const QString &text);
    void on_MV_headroomMaxValue_highlighted(const QString &text);

    // Development
    void on_ditherValue_highlighted(const QString &text);

private:
    void CircularTabingOnTabKeyPress();
    // Fills the dither list (0% to 15.0% by halves) and selects "8.0%".
    void PopulateDitherValues();
    // The seven buttons of one kind, in page order.
    std::vector<QPushButton *> OkButtons() const;
    std::vector<QPushButton *> ApplyButtons() const;
    std::vector<QPushButton *> CancelButtons() const;
    std::vector<QPushButton *> RevertButtons() const;
    // Sets the pressure of one altitude preset and checks its button.
    void SelectAltitudePreset(int preset);
    // The temperature and the pressure the dialog holds (degrees Celsius,
    // millibars, full precision), shown in the units named: a unit switch
    // converts only what is shown, so switching back loses nothing.
    void ShowTemperature(const QString &unit);
    void ShowPressure(const QString &unit);
    // Puts the project's distance unit back into the unit manager when the
    // dialog closes without Apply.
    void RestoreProjectDistanceUnit();

    Ui::QelProjectPreferences *ui = nullptr;
    bool isDragging = false;
    QPoint pressPosition;
    bool defaultAxisLimits = true;
    bool defaultLimitsZoomed = true;
    bool splRangeAuto = true;
    bool splMaxAuto = true;
    bool attenuationRangeAuto = true;
    double altitudeLowerBound = 800.0;
    double altitudeUpperBound = 2200.0;
    double currentPressure = 1013.25;
    double temperatureCelsius = 20.0;
    double pressureMillibars = 1013.25;
    // Set while the dialog itself puts a held value into a field.
    bool showingHeldValue = false;
    QString previousTemperatureUnit;
    QString previousPressureUnit;
    QString previousDistanceUnit;
    QList<double> temperatureScaleValues;
    QList<double> pressureRangeValues;
    bool useSphericalHarmonics = false;
    // The item delegates of the unit and measurement combos, freed with the dialog.
    std::vector<std::unique_ptr<QelComboBoxDelegate>> comboDelegates;
};
