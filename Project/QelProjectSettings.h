// The per-project settings: units, the air and the pressure-map scale, the
// response-plot axes, the electrical voltage, imported-drawing units, the
// views' projection and representations, marker and appearance switches and
// the ground plane. Owned by its project, which gives the units and the
// application mode the user's values at construction. Plain record; the
// project file keeps each field under the element name of ElementNames().
#pragma once

#include "Graphics/QelObjectTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// How listening surfaces are meshed.
enum QEL_MESH_TYPE {
    QEL_TRADITIONAL_MESH = 0,
    QEL_RECURSIVE_MESH = 1,
    QEL_MIXED_MESH = 2
};

class QelProjectSettings
{
public:
    // One field and the element under which the project file keeps it.
    struct ElementName {
        const char *field;
        const char *element;
    };
    // Every stored field, in field order; fields the file does not keep are absent.
    static const std::vector<ElementName> &ElementNames();
    // The texts the file writes for coded values; codes outside a list have
    // the fallback noted (altitude: "unknownaltitude").
    static QString AltitudeText(int altitude);
    static QStringList SplOrAttenuationTexts();
    static QStringList ColorPaletteTexts();
    static QStringList VoltageTexts();
    static QStringList MeshTypeTexts();
    static QStringList ApplicationModeTexts();
    // The application mode of a user-settings text; -1 for any other text.
    static int ApplicationModeFromText(const QString &text);

    QString distanceUnit = QStringLiteral("Meters");
    QString temperatureUnit = QStringLiteral("Celcius");
    QString weightUnit = QStringLiteral("Kilograms");
    QString pressureUnit = QStringLiteral("Millibars");
    float temperature = 20.0f;
    float pressure = 1013.25f;
    float relativeHumidity = 50.0f;
    double alt800Value = 800.0;
    double alt2200Value = 2200.0;
    // 0 below 800 m, 1 between 800 m and 2200 m, 2 above 2200 m.
    int altitude = 0;
    bool useAirAttenuation = true;
    // 0 SPL, 1 attenuation.
    int splOrAttenuation = 0;
    float splMaxValue = 110.0f;
    float splRange = 42.0f;
    // 0 256 colours, 1 64 colours, 2 1 dB, 3 3 dB, 4 6 dB steps.
    int colorPalette = 0;
    float attenuationRange = 12.0f;
    bool splMaxValueAuto = true;
    bool splRangeAuto = true;
    bool attenuationRangeAuto = true;
    // Kept with the record but not stored in the project file.
    double splRangeDefault = 42.0;
    double splMaxValueDefault = 110.0;
    QString verticalAxisRange = QStringLiteral("90 dB");
    QString verticalAxisResolution = QStringLiteral("10");
    // The range a response plot's vertical resolution (dB a division) is
    // read within, from the project part and the view file alike.
    static constexpr double VIEWER_RESOLUTION_LOWEST = 0.001;
    static constexpr double VIEWER_RESOLUTION_HIGHEST = 1000.0;
    // The spans (dB) the viewer's range menu offers, read within from the
    // project part.
    static constexpr double VIEWER_SPAN_LOWEST = 6.0;
    static constexpr double VIEWER_SPAN_HIGHEST = 90.0;
    QString horizontalAxisRange = QStringLiteral("Full Range");
    QString ifftWindowSize = QStringLiteral("140 ms");
    // The impulse windows (ms) the viewer's window menu offers.
    static constexpr double VIEWER_WINDOW_LOWEST = 7.0;
    static constexpr double VIEWER_WINDOW_HIGHEST = 1120.0;
    QString headroomMaxSpl = QStringLiteral("Auto");
    bool enableWindowCentering = true;
    int windowCenterRange = 45;
    // 0 100 V, 1 115 V, 2 230 V.
    int electricalVoltage = 2;
    // Whether the plotted processor curves include the atmospheric correction.
    bool atmosCorrResponse = false;
    bool useDithering = true;
    QString ditherPercent = QStringLiteral("0");
    QStringList traceColours{QStringLiteral("FF5800"), QStringLiteral("FF0000"), QStringLiteral("008200"),
                             QStringLiteral("9B3E9B"), QStringLiteral("4C6CD1"), QStringLiteral("D9A6D1"),
                             QStringLiteral("E6D282")};
    QString dxfUnit = QStringLiteral("Meters");
    QString skpUnit = QStringLiteral("Meters");
    // 1 parallel, 0 perspective.
    int viewProjection = 1;
    QEL_ACTOR_REPRESENTATION geometryRepresentation = QEL_WIREFRAME;
    QEL_ACTOR_REPRESENTATION objectRepresentation = QEL_SURFACE;
    // A QelCOGExtension: 0 none, 1 upward, 2 downward, 3 both.
    int cogExtentionSetting = 1;
    // Workspace mode of the project: 0 DEVELOPMENT, 1 IN_HOUSE, 2 PUBLIC.
    int applicationMode = 2;
    bool IsDevelopmentMode() const { return applicationMode == 0; }
    // "Show SPL Values": in development mode the pressure map carries level
    // labels. Not saved.
    bool showSPLValues = false;
    QEL_MESH_TYPE meshType = QEL_TRADITIONAL_MESH;
    bool centreLinesVisible = false;
    // The overlay drawn over exported screenshots.
    bool exportOverlayVisible = false;
    bool beamLinesVisible = true;
    bool frontRPmarkerVisible = false;
    bool rearRPmarkerVisible = false;
    bool showLayerColour = true;
    bool showCentreLineColour = true;
    bool showListeningSurface = true;
    bool showAnnotations = false;
    // Camera markers of the saved view points.
    bool viewPointsVisible = false;
    bool baseRPmarkerVisible = false;
    bool cogLineVisible = false;
    // Ground-plane prediction switched on.
    bool enableReflectiveProperty = false;
    QList<bool> groundPlaneVisibility{false, false, false, false};
    int groundPlaneRow = 0;
    double sizeOfTriangle = 0.4;
    // The triangle sizes the preferences offer run from 0.1 to 1.6 m; a project is read within them.
    static constexpr double SIZE_OF_TRIANGLE_LOWEST = 0.1;
    static constexpr double SIZE_OF_TRIANGLE_HIGHEST = 1.6;
    double pressureMapOpacity = 1.0;
    // Dark background: name labels are drawn white.
    bool backgroundMode = true;
    // Set from the project settings dialog; switching it off reverts the
    // pressure-map representation.
    bool isPressureMapToggled = false;
};
