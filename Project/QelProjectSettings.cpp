#include "Project/QelProjectSettings.h"

const std::vector<QelProjectSettings::ElementName> &QelProjectSettings::ElementNames()
{
    // Spelling as the files have it: callers and saved projects depend on it.
    static const std::vector<ElementName> names{
        {"distanceUnit", "distanceUnit"},
        {"temperatureUnit", "temperatureUnit"},
        {"weightUnit", "weightUnit"},
        {"pressureUnit", "pressureUnit"},
        {"temperature", "temperature"},
        {"pressure", "pressure"},
        {"relativeHumidity", "relativeHumidity"},
        {"alt800Value", "alt800Value"},
        {"alt2200Value", "alt2200Value"},
        {"altitude", "altitude"},
        {"useAirAttenuation", "useAirAttenuation"},
        {"splOrAttenuation", "SplorAtt"},
        {"splMaxValue", "splMaxValue"},
        {"splRange", "splRange"},
        {"colorPalette", "colorPalette"},
        {"attenuationRange", "attenuationRange"},
        {"splMaxValueAuto", "SPLMaxValueAuto"},
        {"splRangeAuto", "SPLRangeAuto"},
        {"attenuationRangeAuto", "AttenuationRangeAuto"},
        {"verticalAxisRange", "verticalAxisRange"},
        {"verticalAxisResolution", "verticalAxisResolution"},
        {"horizontalAxisRange", "horizontalAxisRange"},
        {"ifftWindowSize", "ifftWindowSize"},
        {"headroomMaxSpl", "headroomMaxSPL"},
        {"enableWindowCentering", "enableWindowCentering"},
        {"windowCenterRange", "windowCenterRange"},
        {"electricalVoltage", "voltageConsumed"},
        {"atmosCorrResponse", "atmosCorrResponse"},
        {"useDithering", "useDithering"},
        {"ditherPercent", "ditherPercent"},
        {"dxfUnit", "dxfUnits"},
        {"skpUnit", "skpUnits"},
        {"viewProjection", "viewProjection"},
        {"geometryRepresentation", "geometryRepresentation"},
        {"objectRepresentation", "objectRepresentation"},
        {"cogExtentionSetting", "COGExtentionSetting"},
        {"applicationMode", "applicationMode"},
        {"meshType", "type"},
        {"centreLinesVisible", "centreLinesVisible"},
        {"frontRPmarkerVisible", "frontRPmarkerVisible"},
        {"rearRPmarkerVisible", "rearRPmarkerVisible"},
        {"showLayerColour", "showLayerColour"},
        {"showCentreLineColour", "showCentreLineColour"},
        {"showListeningSurface", "showListeningSurface"},
        {"showAnnotations", "showAnnotations"},
        {"baseRPmarkerVisible", "baseRPmarkerVisible"},
        {"cogLineVisible", "cogLineVisible"},
        {"enableReflectiveProperty", "enableReflectiveProperty"},
        {"groundPlaneVisibility", "groundPlaneVisibility"},
        {"groundPlaneRow", "groundPlaneRow"},
        {"sizeOfTriangle", "sizeOfTriangle"},
        {"pressureMapOpacity", "opacity"},
        {"backgroundMode", "backgroundMode"},
    };
    return names;
}

QString QelProjectSettings::AltitudeText(int altitude)
{
    static const QStringList texts{QStringLiteral("below800meters"), QStringLiteral("below800and2200meters"),
                                   QStringLiteral("above2200meters")};
    return (altitude >= 0 && altitude < texts.size()) ? texts.at(altitude) : QStringLiteral("unknownaltitude");
}

QStringList QelProjectSettings::SplOrAttenuationTexts()
{
    return {QStringLiteral("splSelected"), QStringLiteral("attenuationSelected")};
}

QStringList QelProjectSettings::ColorPaletteTexts()
{
    return {QStringLiteral("spl256Colors"), QStringLiteral("spl64Colors"), QStringLiteral("spl1dBColor"),
            QStringLiteral("spl3dBColor"), QStringLiteral("spl6dBColor")};
}

QStringList QelProjectSettings::VoltageTexts()
{
    return {QStringLiteral("100v"), QStringLiteral("115v"), QStringLiteral("230v")};
}

QStringList QelProjectSettings::MeshTypeTexts()
{
    return {QStringLiteral("traditionalMesh"), QStringLiteral("recursiveMesh"), QStringLiteral("mixedMesh")};
}

QStringList QelProjectSettings::ApplicationModeTexts()
{
    return {QStringLiteral("DEVELOPMENT"), QStringLiteral("IN_HOUSE"), QStringLiteral("PUBLIC")};
}

int QelProjectSettings::ApplicationModeFromText(const QString &text)
{
    return ApplicationModeTexts().indexOf(text);
}
