// QelProjectXMLParser: the settings sections, from "units" to
// "projectProperties".
#include "Project/QelProjectXMLParser.h"

#include "Application/QelLogWriter.h"
#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Prediction/QelPrediction.h"
#include "Project/QelGridLimits.h"
#include "Project/QelProject.h"
#include "Project/QelProjectElectricalConsumption.h"
#include "Project/QelProjectInfo.h"
#include "Project/QelProjectSettings.h"
#include "Project/QelXMLSection.h"

#include <QXmlStreamWriter>

#include <cmath>
#include <limits>

namespace {

// What a missing or zero altitude value stands for.
const double ALT_LOW = 800.0;
const double ALT_HIGH = 2200.0;
// An altitude bound lies in the air: above sea level and below the edge of
// space, in metres.
const double ALT_HIGHEST = 100000.0;
// The map scale in use while its automatic switch is on.
const double AUTO_SPL_RANGE = 42.0;
const double AUTO_SPL_MAX = 110.0;
const float AUTO_ATTENUATION_RANGE = 42.0f;
// The meshing method of a "meshType" without a known word.
const int UNKNOWN_MESH = 3;

// The preferences' limits of the map's maximum and of its two ranges, in dB.
const float SPL_MAX_LOWEST = 72.0f;
const float SPL_MAX_HIGHEST = 180.0f;
const float SPL_RANGE_LOWEST = 12.0f;
const float SPL_RANGE_HIGHEST = 72.0f;
// Half of the widest vertical range of the response viewer, in dB.
const int WINDOW_CENTRE_HIGHEST = 1000;
// The prediction toolbar's lists: bandwidths, frequency ranges, and more
// entries than its longest list of bands holds (31 third-octave bands).
const int BANDWIDTH_COUNT = 5;
const int RANGE_COUNT = 10;
const int FREQUENCY_ENTRIES = 64;
const double BAND_LOWEST = 20.0;
const double BAND_HIGHEST = 20000.0;
// The venue limits' element names, in the order of the venue box.
const char *const VENUE[6] = {"xMin", "xMax", "yMin", "yMax", "zMin", "zMax"};

QStringList altitudeWords()
{
    return {QelProjectSettings::AltitudeText(0), QelProjectSettings::AltitudeText(1),
            QelProjectSettings::AltitudeText(2), QelProjectSettings::AltitudeText(3)};
}

QStringList resolutionWords()
{
    return {QStringLiteral("fine"), QStringLiteral("medium"), QStringLiteral("coarse")};
}

// The distance unit the archive's lengths are written in. Every part writes
// its lengths in the unit manager's unit, and the unit named here is the one
// the open converts them with: a project whose own unit name says otherwise
// (a unit picked but not applied, or another project's start having moved
// the process-wide unit) would otherwise reopen every position off by the
// ratio of the two units.
QString distanceUnitOfTheLengths(const QString &projectUnit)
{
    const int current = QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE);
    if (QelUnitManager::ConvertStringToUnits(projectUnit, QEL_UNIT_DISTANCE) == current)
        return projectUnit;
    const QString written = QelUnitManager::ConvertUnitsToString(current, QEL_UNIT_DISTANCE, true);
    QelLogWriter::GetWriter()->WriteLog(
        QEL_LOG_GENERAL, QStringLiteral("QelProjectXMLParser: lengths are written in \"%1\", the current distance "
                                        "unit, not in the project's \"%2\"")
                             .arg(written, QelXMLSection::Printable(projectUnit)));
    return written;
}

} // namespace

void QelProjectXMLParser::WriteSettingsSections(QelProject &project, QXmlStreamWriter &xml, double f)
{
    const QelProjectSettings &s = *project.projectSettings;
    const QelGridLimits &grid = *project.gridLimits;
    const QelProjectInfo &info = *project.projectInfo;

    xml.writeStartElement(QStringLiteral("units"));
    QelXMLSection::WriteText(xml, QStringLiteral("distanceUnit"), distanceUnitOfTheLengths(s.distanceUnit));
    QelXMLSection::WriteText(xml, QStringLiteral("weightUnit"), s.weightUnit);
    QelXMLSection::WriteText(xml, QStringLiteral("temperatureUnit"), s.temperatureUnit);
    QelXMLSection::WriteText(xml, QStringLiteral("pressureUnit"), s.pressureUnit);
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("altValues"));
    QelXMLSection::WriteReal(xml, QStringLiteral("alt800Value"), s.alt800Value);
    QelXMLSection::WriteReal(xml, QStringLiteral("alt2200Value"), s.alt2200Value);
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("naturalEnvironment"));
    // The project holds degrees Celsius and millibars; the file holds both
    // in the units it names, as it always has.
    QelXMLSection::WriteReal(xml, QStringLiteral("temperature"),
                             QelUnitManager::ConvertTemperature(QStringLiteral("Celcius"), s.temperatureUnit,
                                                                double(s.temperature)));
    QelXMLSection::WriteReal(xml, QStringLiteral("relativeHumidity"), s.relativeHumidity);
    QelXMLSection::WriteReal(xml, QStringLiteral("pressure"),
                             double(s.pressure)
                                 * QelUnitManager::GetUnitFactor(QStringLiteral("Millibars"), s.pressureUnit,
                                                                 QEL_UNIT_PRESSURE));
    QelXMLSection::WriteSwitch(xml, QStringLiteral("useAirAttenuation"), s.useAirAttenuation);
    xml.writeTextElement(QStringLiteral("altitude"), QelProjectSettings::AltitudeText(s.altitude));
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("gridLimits"));
    QelXMLSection::WriteSwitch(xml, QStringLiteral("showGrid"), grid.showGrid);
    QelXMLSection::WriteSwitch(xml, QStringLiteral("showAxis"), grid.showAxis);
    QelXMLSection::WriteSwitch(xml, QStringLiteral("showGridScale"), grid.showGridScale);
    double box[6];
    grid.GetVenueBox(box);
    for (int i = 0; i < 6; ++i)
        QelXMLSection::WriteReal(xml, QLatin1String(VENUE[i]), box[i] * f);
    QelXMLSection::WriteReal(xml, QStringLiteral("gridOpacity"), grid.gridOpacity);
    QelXMLSection::WriteWord(xml, QStringLiteral("resolutionType"), resolutionWords(), grid.resolutionType);
    QelXMLSection::WriteInteger(xml, QStringLiteral("AutoGrid"), grid.autoGrid);
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("Dithering"));
    QelXMLSection::WriteSwitch(xml, QStringLiteral("useDithering"), s.useDithering);
    QelXMLSection::WriteText(xml, QStringLiteral("ditherPercent"), s.ditherPercent);
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("meshDensity"));
    QelXMLSection::WriteReal(xml, QStringLiteral("sizeOfTriangle"), s.sizeOfTriangle);
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("meshType"));
    QelXMLSection::WriteWord(xml, QStringLiteral("type"), QelProjectSettings::MeshTypeTexts(), s.meshType,
                             QStringLiteral("unknownMesh"));
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("pressureMapOpacity"));
    QelXMLSection::WriteReal(xml, QStringLiteral("opacity"), s.pressureMapOpacity);
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("splSettings"));
    QelXMLSection::WriteWord(xml, QStringLiteral("SplorAtt"), QelProjectSettings::SplOrAttenuationTexts(),
                             s.splOrAttenuation);
    QelXMLSection::WriteReal(xml, QStringLiteral("splMaxValue"), s.splMaxValue);
    QelXMLSection::WriteReal(xml, QStringLiteral("splRange"), s.splRange);
    QelXMLSection::WriteWord(xml, QStringLiteral("colorPalette"), QelProjectSettings::ColorPaletteTexts(),
                             s.colorPalette);
    QelXMLSection::WriteReal(xml, QStringLiteral("attenuationRange"), s.attenuationRange);
    QelXMLSection::WriteSwitch(xml, QStringLiteral("SPLMaxValueAuto"), s.splMaxValueAuto);
    QelXMLSection::WriteSwitch(xml, QStringLiteral("SPLRangeAuto"), s.splRangeAuto);
    QelXMLSection::WriteSwitch(xml, QStringLiteral("AttenuationRangeAuto"), s.attenuationRangeAuto);
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("measurementViewer"));
    QelXMLSection::WriteText(xml, QStringLiteral("verticalAxisRange"), s.verticalAxisRange);
    QelXMLSection::WriteText(xml, QStringLiteral("verticalAxisResolution"), s.verticalAxisResolution);
    QelXMLSection::WriteText(xml, QStringLiteral("horizontalAxisRange"), s.horizontalAxisRange);
    QelXMLSection::WriteText(xml, QStringLiteral("ifftWindowSize"), s.ifftWindowSize);
    QelXMLSection::WriteText(xml, QStringLiteral("headroomMaxSPL"), s.headroomMaxSpl);
    QelXMLSection::WriteSwitch(xml, QStringLiteral("enableWindowCentering"), s.enableWindowCentering);
    QelXMLSection::WriteInteger(xml, QStringLiteral("windowCenterRange"), s.windowCenterRange);
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("predictionToolBar"));
    QelXMLSection::WriteInteger(xml, QStringLiteral("bandwidthRangeIndex"), project.GetBandwidthIndex());
    QelXMLSection::WriteInteger(xml, QStringLiteral("octaveRangeIndex"), project.GetOctaveRangeIndex());
    QelXMLSection::WriteReal(xml, QStringLiteral("frequencyValue"),
                             project.prediction ? project.prediction->GetFrequencyValue()
                                                : double(project.getCurrentFrequency()));
    QelXMLSection::WriteInteger(xml, QStringLiteral("frequencyIndex"), project.getCurrentIndex());
    const QelProjectElectricalConsumption *consumption = project.getProjectElectricalConsumption();
    xml.writeStartElement(QStringLiteral("electricalConsumption"));
    QelXMLSection::WriteWord(xml, QStringLiteral("voltageConsumed"), QelProjectSettings::VoltageTexts(),
                             s.electricalVoltage);
    QelXMLSection::WriteReal(xml, QStringLiteral("maxContinuous"), consumption ? consumption->getEcMaxCont() : 0.0);
    QelXMLSection::WriteReal(xml, QStringLiteral("maxContinuousPlus30Percent"),
                             consumption ? consumption->getEcMaxContPlus30() : 0.0);
    xml.writeEndElement();
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("projectProperties"));
    QelXMLSection::WriteText(xml, QStringLiteral("projectTitle"), info.projectTitle);
    QelXMLSection::WriteText(xml, QStringLiteral("venue"), info.venue);
    QelXMLSection::WriteText(xml, QStringLiteral("designer"), info.designer);
    QelXMLSection::WriteText(xml, QStringLiteral("date"), info.date);
    QelXMLSection::WriteText(xml, QStringLiteral("notes"), info.notes);
    xml.writeTextElement(QStringLiteral("templateFlag"), info.templateFlag ? QStringLiteral("1") : QStringLiteral("2"));
    xml.writeEndElement();
}

void QelProjectXMLParser::ReadSettingsSections(QelProject &project, const QDomElement &root, QStringList &unreadable)
{
    QelProjectSettings &s = *project.projectSettings;
    QelGridLimits &grid = *project.gridLimits;

    const QelXMLSection units = QelXMLSection::Find(root, QStringLiteral("units"));
    s.distanceUnit = units.Text(QStringLiteral("distanceUnit"));
    s.temperatureUnit = units.Text(QStringLiteral("temperatureUnit"));
    s.pressureUnit = units.Text(QStringLiteral("pressureUnit"));
    s.weightUnit = units.Text(QStringLiteral("weightUnit"));
    QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, s.distanceUnit);
    QelUnitManager::SetCurrentUnit(QEL_UNIT_TEMPERATURE, s.temperatureUnit);
    QelUnitManager::SetCurrentUnit(QEL_UNIT_PRESSURE, s.pressureUnit);
    QelUnitManager::SetCurrentUnit(QEL_UNIT_WEIGHT, s.weightUnit);
    const double g = QelUnitManager::GetUnitFactor(QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), METRES,
                                                   QEL_UNIT_DISTANCE);

    const QelXMLSection altitudes = QelXMLSection::Find(root, QStringLiteral("altValues"));
    // A 0 (a missing or unparsable text included) stands for the default; a
    // bound no altitude has is refused, counted, and the default kept.
    const auto altitudeBound = [&altitudes](const QString &name, double fallback) {
        const float value = altitudes.Float(name);
        if (value == 0.0f)
            return fallback;
        if (double(value) > 0.0 && double(value) <= ALT_HIGHEST)
            return double(value);
        QelXMLSection::ValueTally::Note(name, altitudes.Text(name));
        return fallback;
    };
    s.alt800Value = altitudeBound(QStringLiteral("alt800Value"), ALT_LOW);
    s.alt2200Value = altitudeBound(QStringLiteral("alt2200Value"), ALT_HIGH);

    const QelXMLSection air = QelXMLSection::Find(root, QStringLiteral("naturalEnvironment"));
    // Read in the file's units and held in degrees Celsius and millibars at
    // full precision. A value that is no number, or that no air has, is
    // refused (and counted for the open's message) and the record keeps its
    // own. The bounds apply to the held value, so they hold in every unit a
    // file may name: the preferences' scale (-40 to 75 degrees Celsius) and
    // any sea-level pressure lie well inside them.
    const auto heldValue = [&air](const QString &name, double low, double high, float kept, auto toHeld) {
        if (!air.Has(name))
            return kept;
        const double read = air.Double(name, std::numeric_limits<double>::quiet_NaN());
        if (std::isnan(read))
            return kept;
        const double held = toHeld(read);
        if (std::isfinite(float(held)) && held >= low && held <= high)
            return float(held);
        QelXMLSection::ValueTally::Note(name, air.Text(name));
        return kept;
    };
    const QString temperatureUnit = s.temperatureUnit;
    const QString pressureUnit = s.pressureUnit;
    s.temperature = heldValue(QStringLiteral("temperature"), -100.0, 200.0, s.temperature, [&](double value) {
        return QelUnitManager::ConvertTemperature(temperatureUnit, QStringLiteral("Celcius"), value);
    });
    s.relativeHumidity = air.FloatIn(QStringLiteral("relativeHumidity"), 0.0f, 100.0f, s.relativeHumidity);
    s.pressure = heldValue(QStringLiteral("pressure"), 1e-3, 2000.0, s.pressure, [&](double value) {
        return value * QelUnitManager::GetUnitFactor(pressureUnit, QStringLiteral("Millibars"), QEL_UNIT_PRESSURE);
    });
    air.TakeSwitch(QStringLiteral("useAirAttenuation"), s.useAirAttenuation);
    air.TakeWord(QStringLiteral("altitude"), altitudeWords(), s.altitude);

    const QelXMLSection limits = QelXMLSection::Find(root, QStringLiteral("gridLimits"));
    grid.showGrid = limits.Switch(QStringLiteral("showGrid"));
    grid.showAxis = limits.Switch(QStringLiteral("showAxis"));
    grid.showGridScale = limits.Switch(QStringLiteral("showGridScale"));
    // Without the section the venue keeps its limits: zero limits would
    // drop every venue object the geometry part brings.
    double venue[6] = {};
    QStringList refused;
    if (limits.Exists()) {
        // The limits are read in single precision. A limit that is no number
        // of that precision, or a box that is not one, would drop every venue
        // object: the venue then keeps its limits, and the reader says so.
        for (int i = 0; i < 6; ++i) {
            // A missing limit reads as 0, as any missing value does.
            const QString text = limits.Text(QLatin1String(VENUE[i])).trimmed();
            bool ok = text.isEmpty();
            const float value = ok ? 0.0f : text.toFloat(&ok);
            if (!ok || !std::isfinite(value)) {
                refused << QStringLiteral("%1 \"%2\" is no finite number")
                               .arg(QLatin1String(VENUE[i]), QelXMLSection::Printable(text).left(40));
                QelXMLSection::ValueTally::Note(QLatin1String(VENUE[i]), text);
            }
            venue[i] = double(value) * g;
        }
        for (int axis = 0; axis < 3 && refused.isEmpty(); ++axis) {
            if (!(venue[2 * axis] < venue[2 * axis + 1])) {
                refused << QStringLiteral("%1 is not below %2")
                               .arg(QLatin1String(VENUE[2 * axis]), QLatin1String(VENUE[2 * axis + 1]));
                QelXMLSection::ValueTally::Note(QLatin1String(VENUE[2 * axis]),
                                                limits.Text(QLatin1String(VENUE[2 * axis])));
            }
        }
        // A box the venue limiter would refuse in the preferences (a side
        // under 0.5 m or over 1 km) is refused as well: the limit that makes
        // the side so is counted.
        if (refused.isEmpty()) {
            const int code = QelVenueLimiter::GetLimiterInstance()->IsValidLimits(venue);
            if (code != QelVenueLimiter::LIMITS_VALID) {
                const int axis = code == QelVenueLimiter::WIDTH_BELOW_MIN || code == QelVenueLimiter::WIDTH_ABOVE_MAX
                                     ? 0
                                 : code == QelVenueLimiter::DEPTH_BELOW_MIN || code == QelVenueLimiter::DEPTH_ABOVE_MAX
                                     ? 1
                                     : 2;
                // A side too long is told by its limit farther out, one too
                // short by its maximum.
                const bool tooLong = code == QelVenueLimiter::WIDTH_ABOVE_MAX ||
                                     code == QelVenueLimiter::DEPTH_ABOVE_MAX ||
                                     code == QelVenueLimiter::HEIGHT_ABOVE_MAX;
                const int at = tooLong && std::fabs(venue[2 * axis]) > std::fabs(venue[2 * axis + 1]) ? 2 * axis
                                                                                                     : 2 * axis + 1;
                const QString limit = QLatin1String(VENUE[at]);
                refused << QStringLiteral("%1 \"%2\": %3")
                               .arg(limit, QelXMLSection::Printable(limits.Text(limit)).left(40),
                                    QelVenueLimiter::GetLimitsMessage(code));
                QelXMLSection::ValueTally::Note(limit, limits.Text(limit));
            }
        }
        if (!refused.isEmpty()) {
            const QString what = QStringLiteral("venue limits: %1; the venue keeps its limits")
                                     .arg(refused.join(QStringLiteral(", ")));
            QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, QStringLiteral("project.xml: ") + what);
            unreadable << what;
        }
    }
    if (limits.Exists() && refused.isEmpty()) {
        grid.xMin = venue[0];
        grid.xLength = venue[1] - venue[0];
        grid.yMin = venue[2];
        grid.yLength = venue[3] - venue[2];
        grid.zMin = venue[4];
        grid.zLength = venue[5] - venue[4];
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(venue);
    }
    // The preferences' choices: an opacity of 0.1 to 1, and automatic limits on or off.
    grid.gridOpacity = limits.FloatIn(QStringLiteral("gridOpacity"), 0.1f, 1.0f, grid.gridOpacity);
    limits.TakeWord(QStringLiteral("resolutionType"), resolutionWords(), grid.resolutionType);
    grid.autoGrid = limits.IntegerIn(QStringLiteral("AutoGrid"), 0, 1, grid.autoGrid);

    const QelXMLSection dithering = QelXMLSection::Find(root, QStringLiteral("Dithering"));
    if (dithering.Exists()) {
        s.useDithering = dithering.Switch(QStringLiteral("useDithering"));
        // A percentage of the band; any other text keeps the default.
        const QString percent = dithering.Text(QStringLiteral("ditherPercent"));
        if (QelXMLSection::NumberTextIn(percent, 0.0, 100.0, QStringLiteral("ditherPercent")))
            s.ditherPercent = percent;
    }
    const QelXMLSection density = QelXMLSection::Find(root, QStringLiteral("meshDensity"));
    // Within what the preferences offer: a size no editor gives (0.001 m would mesh one face into
    // billions of triangles) is refused, counted, and the size held stays.
    if (density.Exists())
        s.sizeOfTriangle = density.DoubleIn(QStringLiteral("sizeOfTriangle"), QelProjectSettings::SIZE_OF_TRIANGLE_LOWEST,
                                            QelProjectSettings::SIZE_OF_TRIANGLE_HIGHEST, s.sizeOfTriangle);
    const QelXMLSection mesh = QelXMLSection::Find(root, QStringLiteral("meshType"));
    if (mesh.Exists()) {
        const int method = mesh.Word(QStringLiteral("type"), QelProjectSettings::MeshTypeTexts());
        s.meshType = static_cast<QEL_MESH_TYPE>(method >= 0 ? method : UNKNOWN_MESH);
    }
    const QelXMLSection opacity = QelXMLSection::Find(root, QStringLiteral("pressureMapOpacity"));
    if (opacity.Exists())
        s.pressureMapOpacity = opacity.DoubleIn(QStringLiteral("opacity"), 0.1, 1.0, s.pressureMapOpacity);

    const QelXMLSection spl = QelXMLSection::Find(root, QStringLiteral("splSettings"));
    spl.TakeWord(QStringLiteral("SplorAtt"), QelProjectSettings::SplOrAttenuationTexts(), s.splOrAttenuation);
    // Within the preferences' fields.
    s.splMaxValue = spl.FloatIn(QStringLiteral("splMaxValue"), SPL_MAX_LOWEST, SPL_MAX_HIGHEST, s.splMaxValue);
    s.splRange = spl.FloatIn(QStringLiteral("splRange"), SPL_RANGE_LOWEST, SPL_RANGE_HIGHEST, s.splRange);
    spl.TakeWord(QStringLiteral("colorPalette"), QelProjectSettings::ColorPaletteTexts(), s.colorPalette);
    s.attenuationRange =
        spl.FloatIn(QStringLiteral("attenuationRange"), SPL_RANGE_LOWEST, SPL_RANGE_HIGHEST, s.attenuationRange);
    s.splMaxValueAuto = spl.Switch(QStringLiteral("SPLMaxValueAuto"));
    s.splRangeAuto = spl.Switch(QStringLiteral("SPLRangeAuto"));
    s.attenuationRangeAuto = spl.Switch(QStringLiteral("AttenuationRangeAuto"));
    s.splRangeDefault = s.splRangeAuto ? AUTO_SPL_RANGE : double(s.splRange);
    s.splMaxValueDefault = s.splMaxValueAuto ? AUTO_SPL_MAX : double(s.splMaxValue);
    if (s.attenuationRangeAuto)
        s.attenuationRange = AUTO_ATTENUATION_RANGE;

    const QelXMLSection viewer = QelXMLSection::Find(root, QStringLiteral("measurementViewer"));
    // A span and a window within what the viewer's menus offer; another
    // text ("nan dB", "1e308 ms") is refused and counted, and the project's
    // own kept.
    const QString span = viewer.Text(QStringLiteral("verticalAxisRange"));
    if (QelXMLSection::NumberTextIn(span, QelProjectSettings::VIEWER_SPAN_LOWEST,
                                    QelProjectSettings::VIEWER_SPAN_HIGHEST, QStringLiteral("verticalAxisRange")))
        s.verticalAxisRange = span;
    const QString resolution = viewer.Text(QStringLiteral("verticalAxisResolution"));
    if (QelXMLSection::NumberTextIn(resolution, QelProjectSettings::VIEWER_RESOLUTION_LOWEST,
                                    QelProjectSettings::VIEWER_RESOLUTION_HIGHEST,
                                    QStringLiteral("verticalAxisResolution")))
        s.verticalAxisResolution = resolution;
    s.horizontalAxisRange = viewer.Text(QStringLiteral("horizontalAxisRange"));
    const QString window = viewer.Text(QStringLiteral("ifftWindowSize"));
    if (QelXMLSection::NumberTextIn(window, QelProjectSettings::VIEWER_WINDOW_LOWEST,
                                    QelProjectSettings::VIEWER_WINDOW_HIGHEST, QStringLiteral("ifftWindowSize")))
        s.ifftWindowSize = window;
    s.headroomMaxSpl = viewer.Text(QStringLiteral("headroomMaxSPL"));
    viewer.TakeSwitch(QStringLiteral("enableWindowCentering"), s.enableWindowCentering);
    // Half the vertical range the preferences offer.
    s.windowCenterRange = viewer.IntegerIn(QStringLiteral("windowCenterRange"), 0, WINDOW_CENTRE_HIGHEST, s.windowCenterRange);
}

void QelProjectXMLParser::ReadToolBarAndPropertiesSections(QelProject &project, const QDomElement &root)
{
    const QelXMLSection toolBar = QelXMLSection::Find(root, QStringLiteral("predictionToolBar"));
    // Entries of the toolbar's lists: five bandwidths, ten ranges, a band
    // within 20 Hz to 20 kHz; what lies outside keeps the project's own.
    project.SetOctaveRangeIndex(
        toolBar.IntegerIn(QStringLiteral("octaveRangeIndex"), 0, RANGE_COUNT - 1, project.GetOctaveRangeIndex()));
    project.SetBandwidthIndex(
        toolBar.IntegerIn(QStringLiteral("bandwidthRangeIndex"), 0, BANDWIDTH_COUNT - 1, project.GetBandwidthIndex()));
    project.SetCurrentFrequency(toolBar.DoubleIn(QStringLiteral("frequencyValue"), BAND_LOWEST, BAND_HIGHEST,
                                                 double(project.getCurrentFrequency())),
                                toolBar.IntegerIn(QStringLiteral("frequencyIndex"), 0, FREQUENCY_ENTRIES - 1,
                                                  project.getCurrentIndex()));
    // The consumption totals are written for other readers of the file; the
    // project computes its own.
    const QelXMLSection consumption = toolBar.Child(QStringLiteral("electricalConsumption"));
    consumption.TakeWord(QStringLiteral("voltageConsumed"), QelProjectSettings::VoltageTexts(),
                         project.projectSettings->electricalVoltage);

    QelProjectInfo &info = *project.projectInfo;
    const QelXMLSection properties = QelXMLSection::Find(root, QStringLiteral("projectProperties"));
    info.projectTitle = properties.Text(QStringLiteral("projectTitle"));
    info.venue = properties.Text(QStringLiteral("venue"));
    info.designer = properties.Text(QStringLiteral("designer"));
    info.date = properties.Text(QStringLiteral("date"));
    info.notes = properties.Text(QStringLiteral("notes"));
    info.templateFlag = properties.Text(QStringLiteral("templateFlag")) == QLatin1String("1");
}
