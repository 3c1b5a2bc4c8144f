// QelProject: construction, destruction, the plain setters and the settings log.
#include "Project/QelProject.h"

#include "Application/QelLogWriter.h"
#include "Application/QelUISettings.h"
#include "Application/QelUnitManager.h"
#include "DataManager/QelReportSettings.h"
#include "Graphics/QelExtrudeModifierProperties.h"
#include "Graphics/QelOffsetModifierProperties.h"
#include "Graphics/QelViewManager.h"
#include "Layers/QelLayerManager.h"
#include "Network/QelCirroxNode.h"
#include "Prediction/QelPrediction.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelSignalProcessor.h"
#include "Project/QelClipboard.h"
#include "Project/QelGridLimits.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProjectElectricalConsumption.h"
#include "Project/QelProjectInfo.h"
#include "Project/QelProjectSettings.h"
#include "Project/QelReflectiveProperty.h"
#include "Systems/QelInventoryRecorder.h"
#include "Systems/QelSystemObject.h"
#include "Undo/QelActionExecution.h"
#include "Viewer/QelMeasurementViewerSettings.h"

#include <QUuid>

#include <vtkTransform.h>

int QelProject::projectCount = 0;

namespace {
const QString kNoMicrophone = QStringLiteral("Select Microphone");

// The unit manager's previous and current unit both become the user's unit.
// Setting the current unit shifts the old one into previous, so previous is
// written after it.
void AdoptUserUnit(QelUnitType type, const QString &userUnit)
{
    QelUnitManager::SetCurrentUnit(type, userUnit);
    QelUnitManager::SetPreviousUnit(type, QelUnitManager::ConvertStringToUnits(userUnit, type));
}
}

QelProject::QelProject()
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_GENERAL, QStringLiteral("KELD3D Project data initializing.."));
    showDefaultGraphs = true;
    reportSettings = new QelReportSettings;
    ++projectCount;
    projectId = QUuid::createUuid().toString();
    autoSavePath = QString();
    actionExecution = new QelActionExecution;
    actionExecution->SetProject(this);

    projectFilePath.clear();
    microphoneConfigurations.clear();
    processorConfigurations.clear();
    layerManager = new QelLayerManager(this);

    isPressureMapCleared = false;
    insertRefusedOutsideLimits = false;
    suppressHiddenLayerQuestion = false;
    isObjCreatedFromSavedProp = false;
    isModified = false;
    viewManager = new QelViewManager;
    duplicateCount = 0;

    const QelUISettings *user = QelUISettings::GetInstance();
    AdoptUserUnit(QEL_UNIT_DISTANCE, user->getDistanceUnit());
    AdoptUserUnit(QEL_UNIT_TEMPERATURE, user->getTemperatureUnit());
    AdoptUserUnit(QEL_UNIT_PRESSURE, user->getPressureUnit());
    AdoptUserUnit(QEL_UNIT_WEIGHT, user->getWeightUnit());

    transform = vtkTransform::New();
    selectedCamera = nullptr;
    // A record applied in another project must not shape this one's primitives.
    QelObjectPropertiesMapper::GetSharedInstance()->currentPrimitiveProperties = nullptr;

    gridLimits = new QelGridLimits;
    projectSettings = new QelProjectSettings;
    projectSettings->dxfUnit = QStringLiteral("Meters");
    projectSettings->skpUnit = QStringLiteral("Meters");
    projectSettings->geometryRepresentation = QEL_WIREFRAME;
    projectSettings->objectRepresentation = QEL_SURFACE;
    // The record's own unit defaults stand until the user's replace them here.
    projectSettings->distanceUnit = user->getDistanceUnit();
    projectSettings->weightUnit = user->getWeightUnit();
    projectSettings->temperatureUnit = user->getTemperatureUnit();
    projectSettings->pressureUnit = user->getPressureUnit();
    const int mode = QelProjectSettings::ApplicationModeFromText(user->getApplicationMode());
    if (mode >= 0)
        projectSettings->applicationMode = mode;

    projectInfo = new QelProjectInfo;
    curFreeDrawObject = nullptr;
    UpdateUserDefinedLimits();

    signalProcessor = new QelSignalProcessor;
    defaultDeviceConfiguration = new QelDeviceConfigurationSettings;
    measurementViewerSettings = new QelMeasurementViewerSettings;
    tempUngroupedAssembly = nullptr;
    extrudeModifierProps = new QelExtrudeModifierProperties;
    offsetModifierProps = new QelOffsetModifierProperties;
    projectSettings->viewProjection = 1;
    projectSettings->showLayerColour = true;
    projectSettings->showCentreLineColour = true;

    hasTempUngroupedObject = false;
    isPlaneView = true;
    inventoryRecorder = new QelInventoryRecorder;
    prediction = new QelPrediction;
    clipboard = new QelClipboard;
    loudspeakerObjects.clear();
    microphoneObjects.clear();
    projectInfo->templateFlag = false;

    projectElectricalConsumption = new QelProjectElectricalConsumption;

    currentFrequency = 4000.0f;
    prediction->SetFrequencyValue(4000.0);
    bandwidthIndex = 0;
    prediction->SetBandwidthDenominatorValue(1);
    octaveRangeIndex = 0;
    noOfLevels = 1.0f;
    currentMicrophoneName = kNoMicrophone;
    numberOfCustomViews = 0;
    visibleHeadRoomRow = 0;

    WriteLogForCurrentProjectSetting();
}

QelProject::~QelProject()
{
    // A preview still in its slot (its page went without closing) is not in
    // any layer: it is the project's to free, before the layers it is coloured by.
    for (QelSystemObject **slot : {&flownObjectForPreview, &groundObjectForPreview, &pointObjectForPreview,
                                   &nPointObjectForPreview, &individualObjectForPreview, &kolObjectForPreview,
                                   &gradientObjectForPreview, &micObjectPreview}) {
        delete *slot;
        *slot = nullptr;
    }
    // The kept modifier borrows scene objects: it goes before they do.
    delete modifierTool;
    modifierTool = nullptr;
    // First, while the project still stands: the layers delete every scene object.
    delete layerManager;
    layerManager = nullptr;
    --projectCount;
    // The recorded actions hold only copies, never the scene objects.
    delete actionExecution;
    actionExecution = nullptr;
    transform->Delete();
    transform = nullptr;
    delete clipboard;
    delete reportSettings;
    delete viewManager;
    delete gridLimits;
    delete projectSettings;
    delete projectInfo;
    delete signalProcessor;
    // Nodes first: a node closing its session must not outlive the record it
    // reports into. Then every configuration in the map, also one whose name
    // the list lost.
    qDeleteAll(cirroxNodes);
    cirroxNodes.clear();
    qDeleteAll(processors);
    processors.clear();
    processorNames.clear();
    delete defaultDeviceConfiguration;
    delete extrudeModifierProps;
    delete offsetModifierProps;
    delete inventoryRecorder;
    delete projectElectricalConsumption;
    delete prediction;
    delete measurementViewerSettings;
    delete reflectiveProperty;
    // A composite microphone has no scene object: its record is the project's.
    qDeleteAll(kMicrophones);
    kMicrophones.clear();
    // The records these refer to died with their scene objects above.
    microphones.clear();
    flownArrays.clear();
    singleArrays.clear();
    kolArrays.clear();
    gradientArrays.clear();
    groundStackedArrays.clear();
    pointSourceArrays.clear();
    nPointSourceArrays.clear();
    geometryObjects.clear();
    loudspeakerObjects.clear();
    microphoneObjects.clear();
}

void QelProject::SetMousePos(double x, double y, double z)
{
    mousePos[0] = static_cast<float>(x);
    mousePos[1] = static_cast<float>(y);
    mousePos[2] = static_cast<float>(z);
}

void QelProject::setProjectElectricalConsumption(const QelProjectElectricalConsumption &consumption)
{
    *projectElectricalConsumption = consumption;
}

void QelProject::setExtrudeModifierProps(const QelExtrudeModifierProperties *props)
{
    extrudeModifierProps->DeepCopy(props);
}

QStringList QelProject::CurrentProjectSettingLines() const
{
    QStringList lines;
    lines << QStringLiteral("Distance unit of KELD3D :") + projectSettings->distanceUnit;
    lines << (projectSettings->viewProjection != 0 ? QStringLiteral("Current Projection of KELD3D: Parallel")
                                                   : QStringLiteral("Current Projection of KELD3D: Perspective"));
    // Code 0 is the 100 V supply, as the setting and the project file name it.
    const char *voltage = projectSettings->electricalVoltage == 0   ? "100 V"
                          : projectSettings->electricalVoltage == 1 ? "115 V"
                                                                    : "230 V";
    lines << QStringLiteral("Electrical consumption voltage set for the current project: ") + QLatin1String(voltage);
    lines << (projectSettings->splOrAttenuation != 0
                  ? QStringLiteral("Pressure Map will be rendered in the scale of: Attenuation")
                  : QStringLiteral("Pressure Map will be rendered in the scale of : SPL"));
    return lines;
}

void QelProject::WriteLogForCurrentProjectSetting() const
{
    for (const QString &line : CurrentProjectSettingLines())
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_GENERAL, line);
}
