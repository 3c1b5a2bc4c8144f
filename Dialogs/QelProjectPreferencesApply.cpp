// Apply: every tab written into the active project's settings and grid
// records, the venue limiter, the application settings and the unit manager,
// and the main window told what changed. The axis limits are checked first;
// a refused Apply stores nothing at all, not even the units.
#include "Dialogs/QelProjectPreferences.h"

#include "Application/QelLogWriter.h"
#include "Application/QelUISettings.h"
#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelGridLimits.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "ui_QelProjectPreferences.h"

#include <QRegularExpression>

#include <array>
#include <cmath>

namespace {

// What one Apply changed, and so owes the main window.
struct ApplyChangeMarks {
    // The marks gather changes while the tabs are stored, so that one signal near the end can
    // report several of them. These first three become the arguments of UpdateProjectSettings:
    // reset follows a change of projection, unitsUpdate a change of distance unit, and
    // showLSUpdate a change of the listening surface switch.
    bool reset = false;
    bool unitsUpdate = false;
    bool showLSUpdate = false;
    // This and the next two become the arguments of UpdateSPLSettings. resChange covers the
    // pressure map's opacity as well as the colour resolution.
    bool typeChange = false;
    bool valueChange = false;
    bool resChange = false;
    // Set by changes to the temperature, humidity, pressure, air attenuation, altitude choice or
    // dithering; however many changed, it leads to one ClearPrediction.
    bool predictionStale = false;
    bool headroomColoursChanged = false;
    bool limitsChanged = false;
};

// A limit in metres as the grid keeps it: two significant digits.
double ApplyTwoSignificantDigits(double value)
{
    // Rounding also absorbs what a trip through another unit adds: 262.47 ft comes back as about
    // 80.0009 m and is kept as 80. It limits what can be entered too: 123 m becomes 120.
    return QString::number(value, 'g', 2).toDouble();
}

// The leading number of a text such as "120" or "120 dB".
float ApplyLeadingNumber(const QString &text)
{
    // The sign and the digits before the point are optional, so "-3.5 dB" gives -3.5 and ".5"
    // gives 0.5. A text with no digit gives 0. The expression is static so that it is built only
    // once.
    static const QRegularExpression number(QStringLiteral("[-+]?[0-9]*\\.?[0-9]+"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(0).toFloat() : 0.0f;
}

// Turns the mesh choice into the triangle size, which halves with each finer step from 1.6 to 0.1.
// The comparison is exact, so the combo's entries must keep these spellings.
double ApplyMeshDensity(const QString &text, double kept)
{
    if (text == QLatin1String("Very Low Res"))
        return 1.6;
    if (text == QLatin1String("Low Res"))
        return 0.8;
    if (text == QLatin1String("Mid Res"))
        return 0.4;
    if (text == QLatin1String("High Res"))
        return 0.2;
    if (text == QLatin1String("Very High Res"))
        return 0.1;
    // An unknown text returns the size already stored, so the caller sees no change and asks for
    // no new mesh.
    return kept;
}

} // namespace

// Works in three stages: check the limits, store the tabs, report the changes. Some signals go out
// while storing is still under way, so a directly connected slot sees only the settings written
// above its emit. Code that moves a store below an emit changes what such a slot reads.
bool QelProjectPreferences::DoUpdateSettings()
{
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    // A project lacking its settings or its grid record is treated like no project at all, so the
    // code below may use both pointers freely.
    if (!project || !project->projectSettings || !project->gridLimits)
        return true;
    QelProjectSettings *settings = project->projectSettings;
    QelGridLimits *grid = project->gridLimits;
    QelVenueLimiter *limiter = QelVenueLimiter::GetLimiterInstance();
    QelUISettings *application = QelUISettings::GetInstance();
    ApplyChangeMarks marks;

    const QString distanceUnit = ui->MU_distanceUnitValue->currentText().trimmed();
    // The unit comes from the combo, not from the stored settings, because the boxes already show
    // values in the newly chosen unit.
    const double toMetres = QelUnitManager::GetUnitFactor(distanceUnit, QStringLiteral("Meters"), QEL_UNIT_DISTANCE);

    // The limits, in metres, checked before anything is stored.
    const std::array<QelCustomDoubleSpinBox *, 6> limitBoxes = {ui->XminValue, ui->XmaxValue, ui->YminValue,
                                                                ui->YmaxValue, ui->ZminValue, ui->ZmaxValue};
    // The order is minimum then maximum for X, Y and Z. The limiter calls, the grid record and the
    // refill of the boxes below all depend on these same positions.
    double candidates[6];
    for (size_t i = 0; i < limitBoxes.size(); ++i)
        candidates[i] = ApplyTwoSignificantDigits(limitBoxes[i]->value() * toMetres);
    const int verdict = limiter->IsValidLimits(candidates);
    if (verdict != QelVenueLimiter::LIMITS_VALID) {
        // The verdict picks the text, and the general sentence stands in when there is none, so
        // the user does not get an empty message box.
        QString message = QelVenueLimiter::GetLimitsMessage(verdict);
        if (message.isEmpty())
            message = QStringLiteral("The axis limits cannot be applied");
        QelMessageBox::ShowMessage(QEL_MESSAGE_ERROR, message, QStringLiteral("ERROR"));
        return false;
    }
    // Limits equal to those in force skip the object check and the grid update, and limitsChanged
    // stays false, so no RenderObjects is emitted on their account.
    if (!limiter->IsSameLimits(candidates)) {
        double saved[6];
        // The object check takes no limits as arguments, so the candidates are put into the
        // limiter before it runs. The old ones are saved first to allow the way back.
        limiter->GetUserDefinedLimits(saved);
        limiter->SetUserDefinedLimits(candidates);
        if (project->IsObjFallsBeyondGridLimit()) {
            QelMessageBox::ShowMessage(
                QEL_MESSAGE_WARNING,
                QStringLiteral("Updated axis limits cannot be applied because,\nthere are some object(s) in visible "
                               "or hidden layer\nwhich are falling outside the axis limit"),
                QStringLiteral("WARNING"));
            // Undoes the trial: the limiter gets its old limits back, and the boxes show them
            // again, converted from metres to the chosen unit. As no setting has been written yet,
            // nothing else needs undoing.
            limiter->SetUserDefinedLimits(saved);
            const double shown = QelUnitManager::GetUnitFactor(QStringLiteral("Meters"), distanceUnit,
                                                               QEL_UNIT_DISTANCE);
            for (size_t i = 0; i < limitBoxes.size(); ++i)
                limitBoxes[i]->setValue(saved[i] * shown);
            return false;
        }
        // The grid keeps a start and a length per axis, not two ends: limits of -20 and 80 are
        // stored as xMin -20 and xLength 100.
        grid->xMin = candidates[0];
        grid->xLength = candidates[1] - candidates[0];
        grid->yMin = candidates[2];
        grid->yLength = candidates[3] - candidates[2];
        grid->zMin = candidates[4];
        grid->zLength = candidates[5] - candidates[4];
        marks.limitsChanged = true;
    }
    // The limits passed: now the units and the limits' mode may be kept.
    application->SetDistanceUnit(distanceUnit);
    application->SetWeightUnit(ui->MU_weightUnitValue->currentText().trimmed());
    application->SetTemperatureUnit(ui->MU_tempUnitValue->currentText().trimmed());
    application->SetPressureUnit(ui->MU_pressureUnitValue->currentText().trimmed());
    // The stored value is 0 for the Default mode and 1 for Manual, which is the reverse of what
    // the field's name suggests.
    grid->autoGrid = defaultAxisLimits ? 0 : 1;

    // Units.
    if (distanceUnit != settings->distanceUnit) {
        // Only a new distance unit sets unitsUpdate; new weight, temperature and pressure units
        // are stored without a mark.
        settings->distanceUnit = distanceUnit;
        marks.unitsUpdate = true;
    }
    if (ui->MU_weightUnitValue->currentText() != settings->weightUnit)
        settings->weightUnit = ui->MU_weightUnitValue->currentText();
    if (ui->MU_tempUnitValue->currentText() != settings->temperatureUnit)
        settings->temperatureUnit = ui->MU_tempUnitValue->currentText();
    if (ui->MU_pressureUnitValue->currentText() != settings->pressureUnit)
        settings->pressureUnit = ui->MU_pressureUnitValue->currentText();
    // The distance unit is set ahead of the signals below, so their slots already find the new one
    // in the unit manager. The other three units follow further down.
    QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, settings->distanceUnit);

    // Environment.
    // Held in degrees Celsius and millibars at full precision: a unit
    // switch alone changes neither.
    if (static_cast<float>(temperatureCelsius) != settings->temperature) {
        settings->temperature = static_cast<float>(temperatureCelsius);
        marks.predictionStale = true;
    }
    if (ui->NE_humidityValue->value() != static_cast<double>(settings->relativeHumidity)) {
        settings->relativeHumidity = static_cast<float>(ui->NE_humidityValue->value());
        marks.predictionStale = true;
    }
    // The held value is narrowed to float before the comparison because it is stored that way.
    // Compared as a double, 1013.2 would differ from its own stored float and make the prediction
    // stale on every Apply.
    if (static_cast<float>(pressureMillibars) != settings->pressure) {
        settings->pressure = static_cast<float>(pressureMillibars);
        marks.predictionStale = true;
    }
    if (ui->NE_useAirAttn->isChecked() != settings->useAirAttenuation) {
        settings->useAirAttenuation = ui->NE_useAirAttn->isChecked();
        marks.predictionStale = true;
    }
    // The stored number is the position of the checked preset, counted from 0, and 3 means that
    // none of the three is checked.
    const int altitude = ui->NE_800mtrs->isChecked()        ? 0
                         : ui->NE_800n2200mtrs->isChecked() ? 1
                         : ui->NE_2200mtrs->isChecked()     ? 2
                                                            : 3;
    if (altitude != settings->altitude) {
        settings->altitude = altitude;
        marks.predictionStale = true;
    }
    // Held in the dialog's distance unit, which is now the project's.
    if (altitudeLowerBound != settings->alt800Value)
        settings->alt800Value = altitudeLowerBound;
    if (altitudeUpperBound != settings->alt2200Value)
        settings->alt2200Value = altitudeUpperBound;
    // The label numbers do not run in sequence; the array's order decides which label belongs to
    // which entry of temperatureScaleValues.
    const std::array<QLabel *, 12> scaleLabels = {ui->label_30, ui->label_32, ui->label_31, ui->label_29,
                                                  ui->label_28, ui->label_27, ui->label_26, ui->label_25,
                                                  ui->label_24, ui->label_23, ui->label_22, ui->label_21};
    // Reads the scale back from the label texts, so the held values take on the precision that is
    // shown. The double bound stops at the shorter of the two, which leaves an empty list empty.
    for (int i = 0; i < static_cast<int>(scaleLabels.size()) && i < temperatureScaleValues.size(); ++i)
        temperatureScaleValues[i] = scaleLabels[static_cast<size_t>(i)]->text().toDouble();

    // Development, first part.
    if (ui->UseDithering->isChecked() != settings->useDithering) {
        settings->useDithering = ui->UseDithering->isChecked();
        marks.predictionStale = true;
    }
    // The percent sign is dropped before comparing and storing, so "8.0%" is kept as "8.0". The
    // comparison is between texts, not numbers.
    const QString dither = ui->ditherValue->currentText().remove(QLatin1Char('%'));
    if (dither != settings->ditherPercent) {
        settings->ditherPercent = dither;
        marks.predictionStale = true;
    }
    // Pads a shorter list with empty strings, because the loop below indexes four entries without
    // checking the size.
    while (settings->traceColours.size() < 4)
        settings->traceColours << QString();
    // A field's position here is its index in traceColours, so reordering the array would exchange
    // the stored colours.
    const std::array<QLineEdit *, 4> colours = {ui->lineEditPeakSpecMax, ui->lineEditRMSSpecMax, ui->lineEditPeakSpec,
                                                ui->lineEditRMSSpec};
    for (int i = 0; i < 4; ++i) {
        const QString text = colours[static_cast<size_t>(i)]->text();
        // An empty field leaves the stored colour as it was.
        if (!text.isEmpty() && text.trimmed() != settings->traceColours[i]) {
            settings->traceColours[i] = text.trimmed();
            marks.headroomColoursChanged = true;
        }
    }

    // Appearance.
    grid->gridOpacity = ui->gridOpacityCombo->currentText().toFloat();
    // The checked button is stored by position, 0 for fine to 2 for coarse. If none is checked,
    // the stored resolution stays.
    if (ui->fineResolution->isChecked())
        grid->resolutionType = 0;
    else if (ui->mediumResolution->isChecked())
        grid->resolutionType = 1;
    else if (ui->coarseResolution->isChecked())
        grid->resolutionType = 2;
    if (ui->solid->isChecked())
        settings->geometryRepresentation = QEL_SURFACE;
    else if (ui->wireframe->isChecked())
        settings->geometryRepresentation = QEL_WIREFRAME;
    if (ui->solid_sobj->isChecked())
        settings->objectRepresentation = QEL_SURFACE;
    else if (ui->wireframe_sobj->isChecked())
        settings->objectRepresentation = QEL_WIREFRAME;
    // With neither button checked the stored projection is taken, so the comparison below finds no
    // change and asks for no reset.
    const int projection = ui->projection->isChecked() ? 0 : ui->parallel->isChecked() ? 1 : settings->viewProjection;
    if (projection != settings->viewProjection) {
        settings->viewProjection = projection;
        marks.reset = true;
    }
    settings->showAnnotations = ui->showAnnotations->isChecked();
    // The comparison has to come before the store on the next statement, or the change would never
    // be seen.
    if (ui->showListeningSurface->isChecked() != settings->showListeningSurface)
        marks.showLSUpdate = true;
    settings->showListeningSurface = ui->showListeningSurface->isChecked();
    settings->showLayerColour = ui->showLayerColor->isChecked();
    settings->showCentreLineColour = ui->centerLineColor->isChecked();
    bool schemeChanged = false;
    // backgroundMode is true for the normal scheme and false for high contrast. Each branch also
    // tests the stored mode, so pressing Apply again with the same choice emits nothing.
    if (ui->normal->isChecked() && !settings->backgroundMode) {
        settings->backgroundMode = true;
        schemeChanged = true;
    } else if (ui->highContrast->isChecked() && settings->backgroundMode) {
        settings->backgroundMode = false;
        schemeChanged = true;
    }
    // Runs after the new mode is stored, so the slots and the annotation update can read it.
    if (schemeChanged) {
        emit ContrastModeUpdate();
        emit measurementViewColorSchemeUpdated();
        project->UpdateAnnotationColor();
    }
    // Emitted only when the grid goes from hidden to shown, so the test must stay above the line
    // that overwrites showGrid. Hiding the grid is stored without this signal.
    if (!grid->showGrid && ui->showGrid->isChecked())
        emit UpdateGrid();
    if (ui->showAxis->isChecked() != grid->showAxis) {
        grid->showAxis = ui->showAxis->isChecked();
        emit UpdateAxis(grid->showAxis);
    }
    grid->showGrid = ui->showGrid->isChecked();
    grid->showGridScale = ui->showGridScale->isChecked();

    // SPL.
    QelLogWriter *log = QelLogWriter::GetWriter();
    // The scale, 0 for SPL and 1 for attenuation, is settled before the ranges because the later
    // branch on splOrAttenuation decides which range is compared. The log gets a line only when
    // the scale really changes.
    if (ui->splSelect->isChecked() && settings->splOrAttenuation != 0) {
        settings->splOrAttenuation = 0;
        marks.typeChange = true;
        log->WriteLog(QEL_LOG_GENERAL, QStringLiteral("Pressure Map will be rendered in the scale of : SPL"));
    } else if (ui->attenuationSelect->isChecked() && settings->splOrAttenuation != 1) {
        settings->splOrAttenuation = 1;
        marks.typeChange = true;
        log->WriteLog(QEL_LOG_GENERAL, QStringLiteral("Pressure Map will be rendered in the scale of : Attenuation"));
    }
    // The box's text may carry a unit, so only its leading number is used: "120 dB" gives 120.
    const float shownMax = ApplyLeadingNumber(ui->SPL_MaxValue->text());
    if (shownMax != settings->splMaxValue) {
        settings->splMaxValue = shownMax;
        marks.valueChange = true;
    }
    const float shownRange = ApplyLeadingNumber(ui->SPL_Range->text());
    if (shownRange != settings->splRange) {
        settings->splRange = shownRange;
        marks.valueChange = true;
    }
    // The automatic flags raise no mark themselves. Switching one shows up below, if the value in
    // use changes with it.
    settings->splMaxValueAuto = splMaxAuto;
    settings->splRangeAuto = splRangeAuto;
    settings->attenuationRangeAuto = attenuationRangeAuto;
    if (settings->splOrAttenuation == 0) {
        // The value stored is the one in use: 42 in automatic mode, otherwise the box's. With a
        // manual range of 30, going back to automatic moves splRangeDefault from 30 to 42 and sets
        // valueChange. The maximum works the same way with 110.
        const double rangeUsed = splRangeAuto ? 42.0 : ui->SPL_Range->value();
        if (rangeUsed != settings->splRangeDefault) {
            settings->splRangeDefault = rangeUsed;
            marks.valueChange = true;
        }
        const double maxUsed = splMaxAuto ? 110.0 : ui->SPL_MaxValue->value();
        if (maxUsed != settings->splMaxValueDefault) {
            settings->splMaxValueDefault = maxUsed;
            marks.valueChange = true;
        }
    } else if (settings->splOrAttenuation == 1) {
        // attenuationRange is written only while attenuation is the chosen scale.
        const float attenuation =
            attenuationRangeAuto ? 42.0f : static_cast<float>(ui->attenuationRange->value());
        if (attenuation != settings->attenuationRange) {
            settings->attenuationRange = attenuation;
            marks.valueChange = true;
        }
    }
    // The index of the checked button is what colorPalette stores, so this order must not change
    // without regard to values already saved.
    const std::array<QRadioButton *, 5> resolutions = {ui->SPL_256Colors, ui->SPL_64Colors, ui->SPL_1dBonColors,
                                                       ui->SPL_2dBonColors, ui->SPL_3dBonColors};
    for (int i = 0; i < 5; ++i) {
        if (resolutions[static_cast<size_t>(i)]->isChecked() && settings->colorPalette != i) {
            settings->colorPalette = i;
            marks.resChange = true;
        }
    }

    // Measurement.
    settings->verticalAxisRange = ui->MV_vtRangeValue->currentText();
    settings->verticalAxisResolution = ui->MV_vtResValue->currentText();
    settings->horizontalAxisRange = ui->MV_htRangeValue->currentText();
    settings->ifftWindowSize = ui->MV_ifftWinSizeValue->currentText();
    settings->headroomMaxSpl = ui->MV_headroomMaxValue->currentText();
    if (ui->enableWindowCentering->isChecked() != settings->enableWindowCentering) {
        settings->enableWindowCentering = ui->enableWindowCentering->isChecked();
        emit UpdateMeasurementViewWindowCenter();
    }
    // The range is expected as a number, a blank and a unit. A text such as "20 ms" splits into
    // two parts and gives a half window of 10; any other number of parts gives 0. The division is
    // between integers, so 25 gives 12.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList parts = ui->MV_vtRangeValue->currentText().split(blanks);
    const int halfWindow = parts.size() == 2 ? parts.first().toInt() / 2 : 0;
    if (halfWindow != settings->windowCenterRange) {
        // The new half window is stored in any case, but it is reported only while centring is on.
        // When the centring switch changed too, the signal can go out twice in one Apply.
        settings->windowCenterRange = halfWindow;
        if (ui->enableWindowCentering->isChecked())
            emit UpdateMeasurementViewWindowCenter();
    }

    // COG line extensions.
    settings->cogExtentionSetting = (ui->cogExtendUp->isChecked() ? 1 : 0) | (ui->cogExtendDown->isChecked() ? 2 : 0);

    // Mains voltage.
    if (ui->EC_110v->isChecked())
        settings->electricalVoltage = 0;
    else if (ui->EC_115v->isChecked())
        settings->electricalVoltage = 1;
    else if (ui->EC_230v->isChecked())
        settings->electricalVoltage = 2;
    // Emitted on every accepted Apply, changed or not, so a slot must cope with receiving the same
    // index again.
    emit ecVoltageChanged(settings->electricalVoltage);

    QelUnitManager::SetCurrentUnit(QEL_UNIT_TEMPERATURE, settings->temperatureUnit);
    QelUnitManager::SetCurrentUnit(QEL_UNIT_PRESSURE, settings->pressureUnit);
    QelUnitManager::SetCurrentUnit(QEL_UNIT_WEIGHT, settings->weightUnit);
    // Held back until the grid record and all four units are in place, so that a redraw started by
    // this signal finds them up to date.
    if (marks.limitsChanged)
        emit RenderObjects(true);

    // Mesh and the rest.
    const double density = ApplyMeshDensity(ui->meshDensityCombo->currentText(), settings->sizeOfTriangle);
    // The size is compared, not the text, so an entry that matches no known name emits nothing.
    if (density != settings->sizeOfTriangle) {
        settings->sizeOfTriangle = density;
        emit UpdateMeshDensity();
    }
    const std::array<QRadioButton *, 3> meshTypes = {ui->traditionalMesh, ui->recursiveMesh, ui->mixedMesh};
    for (int i = 0; i < 3; ++i) {
        if (meshTypes[static_cast<size_t>(i)]->isChecked() && settings->meshType != i) {
            // The button's position is cast straight to the enumeration, so the array must follow
            // the order of QEL_MESH_TYPE's values. A change of both size and type emits
            // UpdateMeshDensity twice.
            settings->meshType = static_cast<QEL_MESH_TYPE>(i);
            emit UpdateMeshDensity();
        }
    }
    const double mapOpacity = ui->pressureMapOpacityCombo->currentText().toDouble();
    if (mapOpacity != settings->pressureMapOpacity) {
        settings->pressureMapOpacity = mapOpacity;
        // A new opacity is reported through the same mark as a new colour resolution.
        marks.resChange = true;
    }
    if (ui->atmosCorrResp->isChecked() != settings->atmosCorrResponse) {
        settings->atmosCorrResponse = ui->atmosCorrResp->isChecked();
        // Emitted apart from predictionStale, so one Apply can send ClearPrediction twice.
        emit ClearPrediction();
    }
    if (marks.predictionStale)
        emit ClearPrediction();
    if (marks.headroomColoursChanged)
        emit HeadRoomColorUpdate();

    // Always.
    emit UpdateSPLSettings(marks.typeChange, marks.valueChange, marks.resChange);
    emit UpdateProjectSettings(marks.reset, marks.unitsUpdate, marks.showLSUpdate);
    emit MeasurementViewerUpdate();
    emit ProcessorSettingsUpdate();
    emit ProcessorHandlesUpdate();
    // The maximum goes first, and both values are in the unit the dialog shows, not in metres.
    emit ZaxisLimitValueChanged(ui->ZmaxValue->value(), ui->ZminValue->value());

    // The zoom is due only when Manual was chosen since the last accepted Apply and Default is on
    // again now. Setting the flag afterwards keeps further Applies from zooming again.
    if (!defaultLimitsZoomed && defaultAxisLimits)
        emit applyZoom();
    defaultLimitsZoomed = true;

    // The development values are the application's, in every workspace mode.
    application->decimationValue = static_cast<double>(ui->decimationValue->value());
    // The box's value is cut to a whole number, not rounded: 1024.9 would give 1024.
    application->chunkSize.store(static_cast<int>(std::trunc(ui->chunkSize->value())));
    // In any other mode the debug log switch and useSphericalHarmonics keep their values, whatever
    // the check boxes show.
    if (settings->applicationMode == 0) {
        application->SetEnableDebugLogs(ui->enableDebugLogs->isChecked());
        useSphericalHarmonics = ui->sphericalHarmonics->isChecked();
    }

    // Switching the values off has to be noticed before showSPLValues is overwritten below. The
    // map is reverted first and then redrawn, and Exists() is asked beforehand so that
    // GetCanvasManager is called with a null argument only when there is a canvas manager.
    if (!ui->showSPLValues->isChecked() && settings->showSPLValues) {
        project->RevertPressureMapRepresentation();
        if (QelCanvasManager::Exists())
            QelCanvasManager::GetCanvasManager(nullptr)->Refresh();
    }
    settings->showSPLValues = ui->showSPLValues->isChecked();
    return true;
}
