// The fill: every tab set from the active project's records, on each showing
// and on Revert. The dialog's distance values are taken as the project's
// from the start of the fill, so that showing one project after another in
// another unit converts nothing that belongs to either; the fill stores
// nothing.
#include "Dialogs/QelProjectPreferences.h"

#include "Application/QelLogWriter.h"
#include "Application/QelUISettings.h"
#include "Application/QelUnitManager.h"
#include "Project/QelGridLimits.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "ui_QelProjectPreferences.h"

#include <array>

namespace {

// Selects the item of that text; any other text leaves the current item.
void FillSelectText(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

} // namespace

void QelProjectPreferences::SetToPreviousValues()
{
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    if (!project || !project->projectSettings || !project->gridLimits)
        return;
    const QelProjectSettings *settings = project->projectSettings;
    const QelGridLimits *grid = project->gridLimits;
    QelLogWriter *log = QelLogWriter::GetWriter();

    // Units, before any value shown in them.
    FillSelectText(ui->MU_distanceUnitValue, settings->distanceUnit);
    FillSelectText(ui->MU_weightUnitValue, settings->weightUnit);
    FillSelectText(ui->MU_tempUnitValue, settings->temperatureUnit);
    FillSelectText(ui->MU_pressureUnitValue, settings->pressureUnit);
    previousDistanceUnit = settings->distanceUnit;
    // The project holds degrees Celsius and millibars.
    temperatureCelsius = double(settings->temperature);
    pressureMillibars = double(settings->pressure);
    SetAltitudeBounds(settings->alt800Value, settings->alt2200Value, settings->distanceUnit);
    DoUpdateUnitLabels(settings->distanceUnit, settings->temperatureUnit, settings->pressureUnit,
                       settings->weightUnit);

    // Environment, centre-of-gravity extension, altitude and dithering.
    ShowTemperature(settings->temperatureUnit);
    ui->NE_humidityValue->setValue(settings->relativeHumidity);
    ShowPressure(settings->pressureUnit);
    ui->NE_useAirAttn->setChecked(settings->useAirAttenuation);
    ui->cogExtendUp->setChecked(settings->cogExtentionSetting & 1);
    ui->cogExtendDown->setChecked(settings->cogExtentionSetting & 2);
    // The three buttons are not exclusive: "none" is a state of its own.
    ui->NE_800mtrs->setChecked(settings->altitude == 0);
    ui->NE_800n2200mtrs->setChecked(settings->altitude == 1);
    ui->NE_2200mtrs->setChecked(settings->altitude == 2);
    ui->UseDithering->setChecked(settings->useDithering);
    FillSelectText(ui->ditherValue, settings->ditherPercent + QLatin1Char('%'));

    // Response viewer; the vertical range first: it refills the resolution list.
    FillSelectText(ui->MV_vtRangeValue, settings->verticalAxisRange);
    FillSelectText(ui->MV_vtResValue, settings->verticalAxisResolution);
    FillSelectText(ui->MV_htRangeValue, settings->horizontalAxisRange);
    FillSelectText(ui->MV_ifftWinSizeValue, settings->ifftWindowSize);
    FillSelectText(ui->MV_headroomMaxValue, settings->headroomMaxSpl);
    ui->enableWindowCentering->setChecked(settings->enableWindowCentering);

    // Pressure map: maximum, range, colour resolution and attenuation, then
    // the auto or manual choices, whose handlers enable their fields.
    ui->SPL_MaxValue->setValue(settings->splMaxValue);
    ui->SPL_Range->setValue(settings->splRange);
    const std::array<QRadioButton *, 5> resolutions = {ui->SPL_256Colors, ui->SPL_64Colors, ui->SPL_1dBonColors,
                                                       ui->SPL_2dBonColors, ui->SPL_3dBonColors};
    if (settings->colorPalette >= 0 && settings->colorPalette < 5)
        resolutions[static_cast<size_t>(settings->colorPalette)]->setChecked(true);
    ui->attenuationRange->setValue(settings->attenuationRange);
    if (settings->splMaxValueAuto)
        on_SPL_MaxAutoBtn_clicked();
    else
        on_SPL_MaxManualBtn_clicked();
    if (settings->splRangeAuto)
        on_SPL_rangeAutoBtn_clicked();
    else
        on_SPL_rangeManualBtn_clicked();
    if (settings->attenuationRangeAuto)
        on_attenuationAutoBtn_clicked();
    else
        on_attenuationManualBtn_clicked();
    if (settings->splOrAttenuation == 0) {
        ui->splSelect->setChecked(true);
        ui->attenuationSelect->setChecked(false);
        on_splSelect_clicked(true);
    } else if (settings->splOrAttenuation == 1) {
        ui->attenuationSelect->setChecked(true);
        ui->splSelect->setChecked(false);
        on_attenuationSelect_clicked(true);
    }

    // Electrical consumption voltage.
    if (settings->electricalVoltage == 2) {
        ui->EC_230v->setChecked(true);
        log->WriteLog(QEL_LOG_GENERAL, QStringLiteral("Electrical consumption set to voltage: 230 V"));
    } else if (settings->electricalVoltage == 1) {
        ui->EC_115v->setChecked(true);
        log->WriteLog(QEL_LOG_GENERAL, QStringLiteral("Electrical consumption set to voltage: 115 V"));
    } else if (settings->electricalVoltage == 0) {
        ui->EC_110v->setChecked(true);
        log->WriteLog(QEL_LOG_GENERAL, QStringLiteral("Electrical consumption set to voltage: 100 V"));
    }

    // Grid and display switches; automatic or manual grid limits.
    ui->showGrid->setChecked(grid->showGrid);
    ui->showGridScale->setChecked(grid->showGridScale);
    ui->showAxis->setChecked(grid->showAxis);
    ui->showAnnotations->setChecked(settings->showAnnotations);
    ui->showListeningSurface->setChecked(settings->showListeningSurface);
    if (grid->autoGrid != 0) {
        on_GridManual_clicked();
    } else {
        // The defaults it puts into the limits give way to the record below.
        on_GridAuto_clicked();
        defaultLimitsZoomed = true;
    }

    // The grid limits, in the project's distance unit.
    const double shown = QelUnitManager::GetUnitFactor(QStringLiteral("Meters"), settings->distanceUnit,
                                                       QEL_UNIT_DISTANCE);
    ui->XminValue->setValue(grid->xMin * shown);
    ui->YmaxValue->setValue((grid->yMin + grid->yLength) * shown);
    ui->ZminValue->setValue(grid->zMin * shown);
    ui->ZmaxValue->setValue((grid->zMin + grid->zLength) * shown);
    ui->XmaxValue->setValue((grid->xMin + grid->xLength) * shown);
    ui->YminValue->setValue(grid->yMin * shown);

    // Grid look, projection and representations.
    FillSelectText(ui->gridOpacityCombo, QString::number(static_cast<double>(grid->gridOpacity), 'g', 6));
    const std::array<QRadioButton *, 3> gridResolutions = {ui->fineResolution, ui->mediumResolution,
                                                           ui->coarseResolution};
    if (grid->resolutionType >= 0 && grid->resolutionType < 3)
        gridResolutions[static_cast<size_t>(grid->resolutionType)]->setChecked(true);
    if (settings->viewProjection == 1) {
        log->WriteLog(QEL_LOG_GENERAL, QStringLiteral("Current Projection of KELD3D: Parallel"));
        ui->parallel->setChecked(true);
    } else {
        log->WriteLog(QEL_LOG_GENERAL, QStringLiteral("Current Projection of KELD3D: Perspective"));
        ui->projection->setChecked(true);
    }
    (settings->geometryRepresentation == QEL_SURFACE ? ui->solid : ui->wireframe)->setChecked(true);
    (settings->objectRepresentation == QEL_SURFACE ? ui->solid_sobj : ui->wireframe_sobj)->setChecked(true);
    (settings->backgroundMode ? ui->normal : ui->highContrast)->setChecked(true);
    ui->showLayerColor->setChecked(settings->showLayerColour);
    ui->centerLineColor->setChecked(settings->showCentreLineColour);

    // Mesh density and type, pressure map opacity, atmospheric correction.
    const std::array<std::pair<double, const char *>, 5> densities = {{{1.6, "Very Low Res"},
                                                                       {0.8, "Low Res"},
                                                                       {0.4, "Mid Res"},
                                                                       {0.2, "High Res"},
                                                                       {0.1, "Very High Res"}}};
    for (const auto &density : densities) {
        if (settings->sizeOfTriangle == density.first)
            FillSelectText(ui->meshDensityCombo, QLatin1String(density.second));
    }
    const std::array<QRadioButton *, 3> meshTypes = {ui->traditionalMesh, ui->recursiveMesh, ui->mixedMesh};
    const int meshType = static_cast<int>(settings->meshType);
    if (meshType >= 0 && meshType < 3)
        meshTypes[static_cast<size_t>(meshType)]->setChecked(true);
    FillSelectText(ui->pressureMapOpacityCombo, QString::number(settings->pressureMapOpacity, 'g', 6));
    ui->atmosCorrResp->setChecked(settings->atmosCorrResponse);

    // Trace colours and debug logs.
    const QStringList &colours = settings->traceColours;
    ui->lineEditPeakSpec->setText(colours.value(2));
    ui->lineEditPeakSpecMax->setText(colours.value(0));
    ui->lineEditRMSSpec->setText(colours.value(3));
    ui->lineEditRMSSpecMax->setText(colours.value(1));
    ui->enableDebugLogs->setChecked(QelUISettings::GetInstance()->GetEnableDebugLogs());
}
