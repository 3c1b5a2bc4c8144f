// The project document: construction defaults with the user's units and mode,
// the settings log, the live-project count, lookups that leave the maps alone,
// layer lists and model-space counts, the prediction band, and object and
// loudspeaker names.
#include "Application/QelUISettings.h"
#include "Graphics/QelExtrudeModifierProperties.h"
#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Network/QelCirroxNode.h"
#include "Prediction/QelPrediction.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Project/QelClipboard.h"
#include "Project/QelProject.h"
#include "Project/QelProjectElectricalConsumption.h"
#include "Project/QelProjectInfo.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "Project/QelReflectiveProperty.h"
#include "Systems/QelMicrophone.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemObject.h"
#include "tests/Layers/LayerTestObjects.h"
#include "tests/SpeakerData/LogTail.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QUuid>

#include <memory>
#include <vector>

namespace {
// Makes one more layer through the project's own layer manager and returns a borrowed pointer;
// callers here don't delete it. The result code is required by the call but is not read back, so a
// caller relies on the returned pointer alone and uses it straight away.
QelLayer *NewLayer(QelProject &project)
{
    QelReturnValue result = QEL_LAYER_CREATION_FAILED;
    return project.layerManager->CreateNewLayer(result, false, false, std::string(), std::string(), false);
}

// A record pointer the maps may hold without ever reading it.
template <class T>
T *Fake(quintptr n)
{
    // Multiples of sixteen keep the pointers distinct and non-null for n from 1 up: 1 gives 0x10
    // and 2 gives 0x20. Nothing lives at these addresses, so a fake may go only where the code
    // under test compares pointers or counts and looks up keys. Reading through one would crash
    // the test.
    return reinterpret_cast<T *>(n * 16);
}

// Writes the choices into the one shared settings object, where they stay until the next call. A
// project takes them up while it is being constructed, so call this before making the project that
// should see them; cleanup() puts the usual values back.
void SetUserChoices(const QString &distance, const QString &weight, const QString &temperature,
                    const QString &pressure, const QString &mode)
{
    QelUISettings *user = QelUISettings::GetInstance();
    user->SetDistanceUnit(distance);
    user->SetWeightUnit(weight);
    user->SetTemperatureUnit(temperature);
    user->SetPressureUnit(pressure);
    user->setApplicationMode(mode);
}
} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the rows for the slot of
// the same name, which then runs once per row. Most tests build their own project on the stack, so
// what can carry over from one to the next is the shared state: user settings, unit manager,
// project manager, venue limiter and the static project count. cleanup() resets the first four
// after every test or row.
class TestProjectDocument : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void constructionDefaults_data();
    void constructionDefaults();
    void applicationModeFromUserText_data();
    void applicationModeFromUserText();
    void settingsLogOfNewProject();
    void settingsLogLines_data();
    void settingsLogLines();
    void settingsElementNames();
    void liveProjectCount();
    void ownedMembersAreReleased();
    void lookupsLeaveMapsUnchanged();
    void flownArrayByPosition_data();
    void flownArrayByPosition();
    void visibleSystemCounts();
    void visibleMicrophoneCount();
    void selectedObjectsSkipUnknownIds();
    void layerLists();
    void objectsInModelspace_data();
    void objectsInModelspace();
    void bandwidthDivisors_data();
    void bandwidthDivisors();
    void currentFrequency();
    void reflectiveProperty();
    void plainSetters();
    void defaultObjectNames();
    void sharedPatternSeparateLists();
    void patternsOfKinds_data();
    void patternsOfKinds();
    void acceptableNames();
    void renaming();
    void nameLookUpsFollowTheLists_data();
    void nameLookUpsFollowTheLists();
    void speakerValue_data();
    void speakerValue();
    void defaultLoudspeakerNames_data();
    void defaultLoudspeakerNames();
    void loudspeakerNameRule();
};

void TestProjectDocument::initTestCase()
{
    // Runs once before the first test, which gives that test the same unit state that cleanup()
    // gives to the later ones.
    QelUnitManager::ResetToDefaults();
}

// Qt Test calls this after every test function and every data row, also after a failed one, so a
// test may change the shared objects without restoring them itself.
void TestProjectDocument::cleanup()
{
    // The texts are matched as spelled here. "Celcius" and "Farenheit" are the forms in use: the
    // unit manager itself is expected to answer "Farenheit" in constructionDefaults_data(), so
    // correcting a spelling in one place would break the match.
    SetUserChoices(QStringLiteral("Meters"), QStringLiteral("Kilograms"), QStringLiteral("Celcius"),
                   QStringLiteral("Millibars"), QStringLiteral("PUBLIC"));
    QelUnitManager::ResetToDefaults();
    // Drops the shared project manager and venue limiter, so the next test that asks for one does
    // not meet projects or limits left by an earlier test.
    QelProjectManager::DeleteInstance();
    QelVenueLimiter::DeleteLimiterInstance();
}

// Builds one project, reads all its defaults into the row table and lets the project go at the end
// of this function. The test body then works on the stored values, so a new row must hold a value
// and not a pointer into the project.
void TestProjectDocument::constructionDefaults_data()
{
    // QVariant columns let one test body compare strings, numbers, flags and vectors. The expected
    // value is best written in the type of the field, such as 20.0f for a float and 1.0 for a
    // double.
    QTest::addColumn<QVariant>("actual");
    QTest::addColumn<QVariant>("expected");

    // Every choice differs from what cleanup() sets, so a project that ignored the user and kept
    // fixed units would fail the rows below. The choices must be in place before the project is
    // constructed on the next line.
    SetUserChoices(QStringLiteral("Feet"), QStringLiteral("Pounds"), QStringLiteral("Farenheit"),
                   QStringLiteral("Pascals"), QStringLiteral("IN_HOUSE"));
    QelProject project;
    const QelProjectSettings &s = *project.projectSettings;
    // Filled as three pairs, low end then high end: entries 0 and 1 for x, 2 and 3 for y, 4 and 5
    // for z.
    double box[6] = {};
    QelVenueLimiter::GetLimiterInstance()->GetUserDefinedLimits(box);
    const auto row = [](const char *name, const QVariant &actual, const QVariant &expected) {
        QTest::newRow(name) << actual << expected;
    };
    row("title", project.projectInfo->projectTitle, "Unnamed");
    row("template flag", project.projectInfo->templateFlag, false);
    row("distance unit is the user's", s.distanceUnit, "Feet");
    row("weight unit is the user's", s.weightUnit, "Pounds");
    row("temperature unit is the user's", s.temperatureUnit, "Farenheit");
    row("pressure unit is the user's", s.pressureUnit, "Pascals");
    row("unit manager distance", QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE),
        QelUnitManager::ConvertStringToUnits(QStringLiteral("Feet"), QEL_UNIT_DISTANCE));
    // Construction leaves the previous unit equal to the current one. If the previous unit were
    // still Meters here, the unit manager would look as if it had just changed from Meters to
    // Feet.
    row("unit manager previous distance", QelUnitManager::GetPreviousUnit(QEL_UNIT_DISTANCE),
        QelUnitManager::ConvertStringToUnits(QStringLiteral("Feet"), QEL_UNIT_DISTANCE));
    row("unit manager weight", QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_WEIGHT, true), "Pounds");
    row("unit manager temperature", QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_TEMPERATURE, true), "Farenheit");
    row("unit manager pressure", QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_PRESSURE, true), "Pascals");
    // IN_HOUSE is stored as 1. The record's own start value is 2, so this row shows that the
    // user's text was really read.
    row("application mode", s.applicationMode, 1);
    // The two drawing units do not follow the user's distance unit: they stay Meters although Feet
    // was chosen above.
    row("dxf unit", s.dxfUnit, "Meters");
    row("skp unit", s.skpUnit, "Meters");
    row("geometry representation", int(s.geometryRepresentation), 0);
    row("object representation", int(s.objectRepresentation), 1);
    row("projection parallel", s.viewProjection, 1);
    // A code and not a number of volts: 2 is logged as 230 V, as settingsLogLines_data() spells
    // out.
    row("voltage", s.electricalVoltage, 2);
    // Joining the list into one text checks the number of colours, their order and their values in
    // a single row.
    row("trace colours", s.traceColours.join(QLatin1Char(',')),
        "FF5800,FF0000,008200,9B3E9B,4C6CD1,D9A6D1,E6D282");
    // This row and the next belong together. A list without any entry would also contain no true
    // value, so the size of four has to be checked along with it.
    row("ground planes hidden", QVariant::fromValue(s.groundPlaneVisibility.size()) ,
        QVariant::fromValue(4));
    row("no ground plane shown", s.groundPlaneVisibility.contains(true), false);
    row("triangle size", s.sizeOfTriangle, 0.4);
    row("map opacity", s.pressureMapOpacity, 1.0);
    // The stored temperature and pressure are not converted to the user's units: they are 20 and
    // 1013.25 even with Farenheit and Pascals chosen.
    row("temperature", s.temperature, 20.0f);
    row("pressure", s.pressure, 1013.25f);
    row("humidity", s.relativeHumidity, 50.0f);
    row("spl max", s.splMaxValue, 110.0f);
    row("spl range", s.splRange, 42.0f);
    row("attenuation range", s.attenuationRange, 12.0f);
    row("window centre range", s.windowCenterRange, 45);
    row("ifft window", s.ifftWindowSize, "140 ms");
    row("beam lines", s.beamLinesVisible, true);
    row("layer colour", s.showLayerColour, true);
    row("centre-line colour", s.showCentreLineColour, true);
    row("pressure map toggled", s.isPressureMapToggled, false);
    // Both ends go into one text, so that one row covers an axis. QString prints the doubles in
    // their short form, hence "-20" and not "-20.000000".
    row("venue x", QString("%1 %2").arg(box[0]).arg(box[1]), "-20 80");
    row("venue y", QString("%1 %2").arg(box[2]).arg(box[3]), "-50 50");
    row("venue z", QString("%1 %2").arg(box[4]).arg(box[5]), "-20 80");
    row("frequency", project.getCurrentFrequency(), 4000.0f);
    // The project and its prediction driver each hold a frequency, the first as a float and the
    // second as a double. Both have to start at 4000, and the divisor of 1 in the next row is the
    // one that belongs to bandwidth index 0.
    row("driver frequency", project.prediction->GetFrequencyValue(), 4000.0);
    row("driver divisor", project.prediction->GetBandwidthDenominatorValue(), 1);
    row("bandwidth index", project.GetBandwidthIndex(), 0);
    row("octave range index", project.GetOctaveRangeIndex(), 0);
    row("frequency index", project.getCurrentIndex(), 0);
    row("predict status", int(project.GetPredictStatus()), 0);
    // This text stands for "no microphone chosen". While it is the current name, the count of
    // visible microphones is 0, as visibleMicrophoneCount() shows.
    row("microphone", project.GetCurrentMicrophoneName(), "Select Microphone");
    row("plane view", project.getIsPlaneView(), true);
    row("levels", project.noOfLevels, 1.0f);
    row("no layer yet", project.layerManager->GetNumberOfLayers(), 0);
    row("no current layer", project.GetCurrentLayerName(), QString());
    // Only the form of the identity is checked: it must parse as a UUID that is not null and start
    // with a brace. QUuid also parses text without braces, which is why the brace has its own
    // test.
    row("identity is a braced uuid",
        !QUuid(project.projectId).isNull() && project.projectId.startsWith(QLatin1Char('{')), true);
    row("autosave path", project.GetAutoSavePath(), QString());
    row("default graphs", project.showDefaultGraphs, true);
    row("saved-properties flag", project.getIsObjCreatedFromSavedProp(), false);
    row("electrical", project.getProjectElectricalConsumption()->getEcMaxCont()
                          + project.getProjectElectricalConsumption()->getEcMaxContPlus30(),
        0.0);
    row("no reflective face", project.GetReflectiveProperty() == nullptr, true);
    row("clipboard empty", project.clipboard->IsClipboardEmpty(), true);
    row("clipboard operation none", int(project.clipboard->GetCurrentCutCopyOperation()), 2);
    row("mouse", project.getMousePos(), QVector3D(0, 0, 0));
    row("custom views", project.GetNumberOfCustomViews(), 0);
    row("head-room row", project.GetVisibleHeadRoomRow(), 0);
    row("creation counters", project.cuboidCount + project.groupedSystemCount + project.kind1Count, 0);
    row("default-name counters", project.flownCount + project.processorCount + project.kMicrophoneCount, 0);
    // One row for all the records the project makes for itself. A failure says that at least one
    // of these pointers is null, but not which one.
    row("owned records made", project.defaultDeviceConfiguration && project.signalProcessor
                                  && project.measurementViewerSettings && project.reportSettings
                                  && project.viewManager && project.inventoryRecorder && project.transform
                                  && project.getExtrudeModifierProps() && project.getOffsetModifierProps(),
        true);
    // The extrusion record the modifiers copy into: nothing set, so no sweep.
    row("extrusion sweep", project.getExtrudeModifierProps()->getSweepAngle(), 0.0);
    row("extrusion type", int(project.getExtrudeModifierProps()->getExtrusionType()), int(QEL_LINEAR_EXTRUSION));
    row("no borrowed pointers", !project.selectedCamera && !project.getCurFreeDrawObject()
                                    && !project.GetFlownObjecrForPreview() && !project.GetMicObjectPreview()
                                    && !project.getModifierTool() && !project.tempUngroupedAssembly,
        true);
}

void TestProjectDocument::constructionDefaults()
{
    QFETCH(QVariant, actual);
    QFETCH(QVariant, expected);
    QCOMPARE(actual, expected);
}

void TestProjectDocument::applicationModeFromUserText_data()
{
    // The record starts at 2, the same number that PUBLIC gives, so unknown and empty text end in
    // the same mode as PUBLIC. The row with lower-case "public" therefore passes whether or not
    // the text is recognised.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    QTest::newRow("development") << "DEVELOPMENT" << 0;
    QTest::newRow("in house") << "IN_HOUSE" << 1;
    QTest::newRow("public") << "PUBLIC" << 2;
    // Any other text leaves the record's own start value.
    QTest::newRow("unknown") << "public" << 2;
    QTest::newRow("empty") << "" << 2;
}

void TestProjectDocument::applicationModeFromUserText()
{
    QFETCH(QString, text);
    QFETCH(int, mode);
    // The mode must be set before the project is constructed, because the project turns the text
    // into its number at that time.
    QelUISettings::GetInstance()->setApplicationMode(text);
    QelProject project;
    QCOMPARE(project.projectSettings->applicationMode, mode);
}

void TestProjectDocument::settingsLogOfNewProject()
{
    LogTail log;
    // Opened before the user's choices are set and before the project is made, so the check on the
    // first line also holds that setting the choices logs nothing.
    log.open();
    SetUserChoices(QStringLiteral("Feet"), QStringLiteral("Kilograms"), QStringLiteral("Celcius"),
                   QStringLiteral("Millibars"), QStringLiteral("PUBLIC"));
    QelProject project;
    const QStringList lines = log.messages();
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.first(), QStringLiteral("KELD3D Project data initializing.."));
    // The settings log comes last, once the record is complete.
    QVERIFY(lines.size() >= 5);
    // Takes the last four messages: with nine messages it starts at index 5. The size check above
    // keeps the start index at 1 or more, so the opening message cannot be one of the four. Other
    // messages in between are allowed and not checked.
    QCOMPARE(lines.mid(lines.size() - 4),
             (QStringList{QStringLiteral("Distance unit of KELD3D :Feet"),
                          QStringLiteral("Current Projection of KELD3D: Parallel"),
                          QStringLiteral("Electrical consumption voltage set for the current project: 230 V"),
                          QStringLiteral("Pressure Map will be rendered in the scale of : SPL")}));
}

void TestProjectDocument::settingsLogLines_data()
{
    QTest::addColumn<int>("projection");
    QTest::addColumn<int>("voltage");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QStringList>("lines");
    const QString unit = QStringLiteral("Distance unit of KELD3D :Meters");
    const QString parallel = QStringLiteral("Current Projection of KELD3D: Parallel");
    const QString perspective = QStringLiteral("Current Projection of KELD3D: Perspective");
    const QString volts = QStringLiteral("Electrical consumption voltage set for the current project: ");
    const QString spl = QStringLiteral("Pressure Map will be rendered in the scale of : SPL");
    // The blank before the colon differs between the SPL and the Attenuation text. The lines are
    // compared character by character, so both spellings have to stay as they are.
    const QString attenuation = QStringLiteral("Pressure Map will be rendered in the scale of: Attenuation");
    // Code 0 is named as the setting and the project file name it.
    QTest::newRow("100 V, perspective, attenuation")
        << 0 << 0 << 1 << QStringList{unit, perspective, volts + "100 V", attenuation};
    // Together the rows give the codes: projection 0 is Perspective while 1 and 5 are Parallel,
    // voltage 0, 1 and 2 are 100, 115 and 230 V with 9 falling back to 230 V, and scale 0 is SPL
    // while 1 and 2 are Attenuation.
    QTest::newRow("115 V") << 1 << 1 << 0 << QStringList{unit, parallel, volts + "115 V", spl};
    QTest::newRow("230 V") << 1 << 2 << 0 << QStringList{unit, parallel, volts + "230 V", spl};
    QTest::newRow("unknown voltage, any projection code")
        << 5 << 9 << 2 << QStringList{unit, parallel, volts + "230 V", attenuation};
}

void TestProjectDocument::settingsLogLines()
{
    QFETCH(int, projection);
    QFETCH(int, voltage);
    QFETCH(int, scale);
    QFETCH(QStringList, lines);
    QelProject project;
    // The fields are written straight into the record, with values no setter has checked, so codes
    // outside the known range reach the log code too.
    project.projectSettings->viewProjection = projection;
    project.projectSettings->electricalVoltage = voltage;
    project.projectSettings->splOrAttenuation = scale;
    LogTail log;
    // Opened only after construction, because a new project writes the same four lines itself.
    // Here the whole log has to equal the four lines and nothing else.
    log.open();
    project.WriteLogForCurrentProjectSetting();
    QCOMPARE(log.messages(), lines);
}

void TestProjectDocument::settingsElementNames()
{
    const auto &names = QelProjectSettings::ElementNames();
    QSet<QString> elements;
    QHash<QString, QString> byField;
    for (const auto &entry : names) {
        elements.insert(QLatin1String(entry.element));
        byField.insert(QLatin1String(entry.field), QLatin1String(entry.element));
    }
    // No two fields may share an element name. A set drops duplicates, so if two of thirty entries
    // had the same element the set would hold 29 and the sizes would differ.
    QCOMPARE(elements.size(), int(names.size()));
    // Spellings the saved files depend on.
    QCOMPARE(byField.value("cogExtentionSetting"), QStringLiteral("COGExtentionSetting"));
    QCOMPARE(byField.value("splOrAttenuation"), QStringLiteral("SplorAtt"));
    QCOMPARE(byField.value("electricalVoltage"), QStringLiteral("voltageConsumed"));
    QCOMPARE(byField.value("meshType"), QStringLiteral("type"));
    QCOMPARE(byField.value("pressureMapOpacity"), QStringLiteral("opacity"));
    QCOMPARE(byField.value("headroomMaxSpl"), QStringLiteral("headroomMaxSPL"));
    QCOMPARE(byField.value("dxfUnit"), QStringLiteral("dxfUnits"));
    // These two fields have no entry in the table. Adding one for either would fail here.
    QVERIFY(!byField.contains("exportOverlayVisible"));
    QVERIFY(!byField.contains("traceColours"));
    QCOMPARE(QelProjectSettings::AltitudeText(1), QStringLiteral("below800and2200meters"));
    // Codes past the last known one and below zero both give the fallback text, so a bad number
    // does not become an index outside the table.
    QCOMPARE(QelProjectSettings::AltitudeText(3), QStringLiteral("unknownaltitude"));
    QCOMPARE(QelProjectSettings::AltitudeText(-1), QStringLiteral("unknownaltitude"));
    // The settings spell the voltage "100v", whereas the log writes "100 V". The two texts are
    // separate and not interchangeable.
    QCOMPARE(QelProjectSettings::VoltageTexts().value(0), QStringLiteral("100v"));
}

void TestProjectDocument::liveProjectCount()
{
    // The count is static and compared as an absolute number, so each test that ran before in this
    // process must have destroyed its projects.
    QCOMPARE(QelProject::projectCount, 0);
    auto first = std::make_unique<QelProject>();
    QCOMPARE(QelProject::projectCount, 1);
    auto second = std::make_unique<QelProject>();
    QCOMPARE(QelProject::projectCount, 2);
    first.reset();
    QCOMPARE(QelProject::projectCount, 1);
    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    // Projects made by the manager count like those made directly, and one with a null name counts
    // too: 1 held by second plus 2 from the manager gives 3.
    manager->CreateProject(QStringLiteral("Hall"));
    manager->CreateProject(QString());
    QCOMPARE(QelProject::projectCount, 3);
    manager->CloseAllProjects();
    // Closing releases the manager's two projects and leaves second alone, since the manager did
    // not create it.
    QCOMPARE(QelProject::projectCount, 1);
    second.reset();
    QCOMPARE(QelProject::projectCount, 0);
}

void TestProjectDocument::ownedMembersAreReleased()
{
    // Everything the project owns, filled so that a leak or a second delete
    // shows under AddressSanitizer.
    auto project = std::make_unique<QelProject>();
    // The layer takes over the object, so the test keeps no pointer to it and does not delete it.
    NewLayer(*project)->InsertObject(new TestObject(QEL_CUBOID, QStringLiteral("Cuboid 1")));
    QVERIFY(project->CreateProcessor(QStringLiteral("CIRROX 816"), QStringLiteral("Rack A")));
    auto *node = new QelCirroxNode;
    // The node now points at a record that the project also reaches through its processors. It can
    // be reached in two ways but must be freed once.
    node->SetCirroxDeviceConfigurationSettings(project->GetProcessorByName(QStringLiteral("Rack A")));
    project->cirroxNodes.insert(QStringLiteral("Rack A"), node);
    project->SetReflectiveProperty(QStringLiteral("{id}"), 3);
    project->clipboard->AddObjects({new TestObject(QEL_CUBOID)}, QEL_COPY_OPERATION);
    // This object lives on the stack, so releasing the project must not delete it.
    QelProjectElectricalConsumption values;
    values.setEcMaxCont(5.0);
    project->setProjectElectricalConsumption(values);
    QCOMPARE(project->getProjectElectricalConsumption()->getEcMaxCont(), 5.0);
    project.reset();
    // The count back at zero shows that the destructor ran to its end with everything above still
    // filled in.
    QCOMPARE(QelProject::projectCount, 0);
}

// Each kind's count: its records less those whose scene object is hidden, a
// record without one counted as visible; the other maps do not count.
void TestProjectDocument::visibleSystemCounts()
{
    using Map = QMap<QString, QelSystemLoudSpeakerArray *> QelProject::*;
    using Count = int (QelProject::*)() const;
    // Pairs of member pointers tie each map to its counter, so the loop below can try all seven
    // counters against each of the seven maps, 49 comparisons, without a test per kind. A new kind
    // of system needs one more pair here.
    const QList<QPair<Map, Count>> kinds{
        {&QelProject::flownArrays, &QelProject::getNumberOfVisibleFlownLoudSpeakerArray},
        {&QelProject::groundStackedArrays, &QelProject::getNumberOfVisibleGroundLoudSpeakerArray},
        {&QelProject::gradientArrays, &QelProject::getNumberOfVisibleGradientLoudSpeakerArray},
        {&QelProject::pointSourceArrays, &QelProject::getNumberOfVisiblePointSourceLoudSpeakerArray},
        {&QelProject::nPointSourceArrays, &QelProject::getNumberOfVisibleNPointSourceLoudSpeakerArray},
        {&QelProject::singleArrays, &QelProject::getNumberOfVisibleIndividualLoudSpeakerArray},
        {&QelProject::kolArrays, &QelProject::getNumberOfVisibleKolLoudSpeakerArray}};
    QelSystemObject shown;
    QelSystemObject hidden;
    hidden.SetIsHidden(true);
    for (int k = 0; k < kinds.size(); ++k) {
        // A new project for each kind, so that the other six maps are empty and their counters
        // have to answer 0.
        QelProject project;
        // The vector owns the records and the map only borrows them. Declared after the project,
        // it is destroyed first, so the map is cleared at the end of each pass and no dead
        // pointers are left in it when the project goes.
        std::vector<std::unique_ptr<QelSystemLoudSpeakerArray>> records;
        // Four records: one without a scene object, one shown and two hidden. The expected count
        // is 4 - 2 = 2. The names come from the growing size of the vector, "System 1" to "System
        // 4", so none replaces another in the map.
        for (QelSystemObject *object : {static_cast<QelSystemObject *>(nullptr), &shown, &hidden, &hidden}) {
            records.emplace_back(new QelSystemLoudSpeakerArray(nullptr, {}, {}));
            records.back()->ConnectToModel(object);
            (project.*kinds[k].first).insert(QStringLiteral("System %1").arg(records.size()), records.back().get());
        }
        // The counter of the filled map gives 2 and each of the others gives 0, which catches a
        // counter that reads the wrong map.
        for (int other = 0; other < kinds.size(); ++other)
            QCOMPARE((project.*kinds[other].second)(), other == k ? 2 : 0);
        QCOMPARE((project.*kinds[k].first).size(), 4); // counting inserts nothing
        (project.*kinds[k].first).clear();
    }
}

void TestProjectDocument::visibleMicrophoneCount()
{
    QelProject project;
    QelSystemObject shown;
    QelSystemObject hidden;
    hidden.SetIsHidden(true);
    QelMicrophone alone(QStringLiteral("Mic 1"), 2, QString(), 0, 0, 0);
    QelMicrophone drawn(QStringLiteral("Mic 2"), 2, QString(), 0, 0, 0);
    QelMicrophone out(QStringLiteral("Mic 3"), 2, QString(), 0, 0, 0);
    drawn.systemObject = &shown;
    out.systemObject = &hidden;
    for (QelMicrophone *m : {&alone, &drawn, &out})
        project.microphones.insert(m->name, m);
    // A real name has to be current for the count to work. Then the microphone without a scene
    // object and the shown one count, and the hidden one does not: 3 - 1 = 2.
    project.SetCurrentMicrophoneName(QStringLiteral("Mic 2"));
    QCOMPARE(project.getNumberOfVisibleMicrophones(), 2);
    project.SetCurrentMicrophoneName(QStringLiteral("Select Microphone"));
    // With the placeholder as the current name the answer is 0, although the map still holds three
    // microphones, two of them visible.
    QCOMPARE(project.getNumberOfVisibleMicrophones(), 0);
    QCOMPARE(project.microphones.size(), 3);
    // The microphones are locals declared after the project and so die before it. Clearing the map
    // leaves no pointer to them behind.
    project.microphones.clear();
}

// Reading a QMap with operator[] inserts an empty entry for a missing key. The lookups must not do
// that, so the test first asks for unknown names and an empty one and then compares the full key
// lists.
void TestProjectDocument::lookupsLeaveMapsUnchanged()
{
    QelProject project;
    QVERIFY(project.CreateProcessor(QStringLiteral("CIRROX 816"), QStringLiteral("Rack A")));
    // The fake stays in the map when the project is destroyed, so this test also depends on the
    // destructor not reading or deleting the microphone records.
    project.microphones.insert(QStringLiteral("Mic 1"), Fake<QelMicrophone>(1));
    QVERIFY(!project.GetProcessorByName(QStringLiteral("Rack B")));
    QVERIFY(!project.GetProcessorByName(QString()));
    QVERIFY(project.GetProcessorByName(QStringLiteral("Rack A")));
    QVERIFY(!project.GetMicrophoneByName(QStringLiteral("Mic 2")));
    QCOMPARE(project.GetMicrophoneByName(QStringLiteral("Mic 1")), Fake<QelMicrophone>(1));
    QCOMPARE(project.processors.keys(), QStringList{QStringLiteral("Rack A")});
    QCOMPARE(project.microphones.keys(), QStringList{QStringLiteral("Mic 1")});
    QCOMPARE(project.processorNames, QStringList{QStringLiteral("Rack A")});
}

void TestProjectDocument::flownArrayByPosition_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("expected");
    // Filed out of key order: the position counts in key order.
    const QStringList three{QStringLiteral("Flown B"), QStringLiteral("Flown C"), QStringLiteral("Flown A")};
    // QMap keeps its keys sorted, so the names filed as B, C, A are found at positions 1, 2 and 0.
    // An empty expected name stands for a null result, and position 3, equal to the size, is the
    // first one past the end.
    QTest::newRow("first") << three << 0 << "Flown A";
    QTest::newRow("middle") << three << 1 << "Flown B";
    QTest::newRow("last") << three << 2 << "Flown C";
    QTest::newRow("past the end") << three << 3 << "";
    QTest::newRow("far past the end") << three << 40 << "";
    QTest::newRow("negative") << three << -1 << "";
    QTest::newRow("empty map") << QStringList() << 0 << "";
}

void TestProjectDocument::flownArrayByPosition()
{
    QFETCH(QStringList, names);
    QFETCH(int, position);
    QFETCH(QString, expected);
    QelProject project;
    std::vector<std::unique_ptr<QelSystemLoudSpeakerArray>> records;
    for (const QString &name : names) {
        records.emplace_back(new QelSystemLoudSpeakerArray(nullptr, {}, {}));
        project.flownArrays.insert(name, records.back().get());
    }
    // Another kind's records never count as flown.
    QelSystemLoudSpeakerArray single(nullptr, {}, {});
    // "Flown 0" sorts before "Flown A", so if single systems were mixed in, this record would turn
    // up at position 0 and push the others back by one.
    project.singleArrays.insert(QStringLiteral("Flown 0"), &single);

    QelSystemLoudSpeakerArray *found = project.GetFlownArrayAt(position);
    // Each name has its own record, so comparing pointers is enough to tell which was found.
    // value() is used for the expected side because it does not add a missing key.
    QCOMPARE(found, expected.isEmpty() ? nullptr : project.flownArrays.value(expected));
    QCOMPARE(project.flownArrays.size(), names.size()); // looking up inserts nothing
    // The records belong to this function and are destroyed before the project, so both maps are
    // emptied first.
    project.flownArrays.clear();
    project.singleArrays.clear();
}

void TestProjectDocument::selectedObjectsSkipUnknownIds()
{
    QelProject project;
    QelLayer *first = NewLayer(project);
    QelLayer *second = NewLayer(project);
    auto *a = new TestObject(QEL_CUBOID);
    auto *b = new TestObject(QEL_CYLINDER);
    // The two objects sit on different layers, so finding both means searching past the first
    // layer.
    first->InsertObject(a);
    second->InsertObject(b);
    project.setPickedIdList({b->GetObjectGUID(), QStringLiteral("{gone}"), a->GetObjectGUID()});
    // The result follows the order of picking, b before a, and not the order of the layers. The
    // unknown id leaves no null entry in the result, yet it stays in the picked list, which still
    // has three ids.
    QCOMPARE(project.GetSelectedObjects(), (QList<QelObject *>{b, a}));
    QCOMPARE(project.getPickedIdList().size(), 3);
}

void TestProjectDocument::layerLists()
{
    QelProject project;
    QVERIFY(project.GetLayerNames().isEmpty());
    // 0 means that the layer was made. The names count up from "Layer 0", and the newest layer
    // becomes the current one.
    QCOMPARE(project.CreateDefaultLayer(), 0);
    QCOMPARE(project.CreateDefaultLayer(), 0);
    QCOMPARE(project.CreateDefaultLayer(), 0);
    QelLayerManager *manager = project.layerManager;
    QelLayer *plain = manager->GetLayerWithName("Layer 0");
    QelLayer *locked = manager->GetLayerWithName("Layer 1");
    QelLayer *drawing = manager->GetLayerWithName("Layer 2");
    QVERIFY(plain && locked && drawing);
    QCOMPARE(project.GetCurrentLayerName(), QStringLiteral("Layer 2"));
    locked->SetLockLayer(true);
    drawing->InsertObject(new TestDrawing(QEL_SKP_MODEL));

    // The three lists filter differently. This one leaves out the locked layer and also the layer
    // that holds a drawing, so of the three only "Layer 0" remains.
    QCOMPARE(project.GetLayerNames(), QStringList{QStringLiteral("Layer 0")});
    // Only the locked layer is left out here; the one with the drawing stays in.
    QCOMPARE(project.GetLayerGuidList(), (QStringList{plain->GetGUID(), drawing->GetGUID()}));
    // Despite the "Guid" in its name, this list holds layer names. It covers the same layers as
    // the GUID list above.
    QCOMPARE(project.GetLayerNamesGuidList(), (QStringList{QStringLiteral("Layer 0"), QStringLiteral("Layer 2")}));

    plain->SetLockLayer(true);
    drawing->SetLockLayer(true);
    QVERIFY(project.GetLayerNamesGuidList().isEmpty());
    QVERIFY(project.GetLayerGuidList().isEmpty());

    // The project keeps this pointer, so it must be set to null along with the deletion. Otherwise
    // the calls below and the destructor would meet a manager that is already gone.
    delete project.layerManager;
    project.layerManager = nullptr;
    // Without a manager the call reports 11 instead of 0, and the name lookups answer with empty
    // results rather than failing.
    QCOMPARE(project.CreateDefaultLayer(), 11);
    QVERIFY(project.GetLayerNames().isEmpty());
    QCOMPARE(project.GetCurrentLayerName(), QString());
}

void TestProjectDocument::objectsInModelspace_data()
{
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("drawingKind");
    QTest::addColumn<int>("count");
    // Named: two cuboids on the second layer, a cuboid and a loudspeaker and a
    // microphone on the first; the drawing on the second layer is in no map.
    QTest::newRow("all shown") << false << false << -1 << 5;
    // Five named objects less the two cuboids on the hidden layer give 3. The drawing on that
    // layer was not among the five, so taking it off as well would wrongly give 2.
    QTest::newRow("hidden layer with a DXF drawing") << true << false << int(QEL_DXF_MODEL) << 3;
    QTest::newRow("locked layer with a SketchUp model") << false << true << int(QEL_SKP_MODEL) << 3;
    // A layer that is both hidden and locked is taken off once: 5 - 2 = 3, not 5 - 2 - 2 = 1.
    QTest::newRow("hidden and locked, no drawing") << true << true << -1 << 3;
}

void TestProjectDocument::objectsInModelspace()
{
    QFETCH(bool, hidden);
    QFETCH(bool, locked);
    QFETCH(int, drawingKind);
    QFETCH(int, count);
    QelProject project;
    QelLayer *open = NewLayer(project);
    QelLayer *other = NewLayer(project);
    // Puts a named object in two places, as the count needs both: the layer, which says whether it
    // is hidden or locked, and the project's map of geometry, which says that it is named.
    auto place = [&](QelLayer *layer, const QString &name) {
        auto *object = new TestObject(QEL_CUBOID, name);
        layer->InsertObject(object);
        project.geometryObjects.insert(name, object);
    };
    place(open, QStringLiteral("Cuboid 1"));
    place(other, QStringLiteral("Cuboid 2"));
    place(other, QStringLiteral("Cuboid 3"));
    if (drawingKind >= 0)
        other->InsertObject(new TestDrawing(static_cast<QEL_OBJECT_TYPE>(drawingKind)));
    // These two are fakes, so the count has to work without reading loudspeaker or microphone
    // objects. They add two whatever the state of the layers.
    project.loudspeakerObjects.insert(QStringLiteral("Flown Loudspeaker System 1"), Fake<QelSystemObject>(1));
    project.microphoneObjects.insert(QStringLiteral("Microphone 1"), Fake<QelSystemObject>(2));
    other->visible = !hidden;
    other->SetLockLayer(locked);
    QCOMPARE(project.GetNumberOfObjectsInModelspace(), count);
    QCOMPARE(project.geometryObjects.size(), 3);
}

void TestProjectDocument::bandwidthDivisors_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("divisor");
    // Indexes 0 to 4 select the divisors 1, 3, 6, 12 and 24. Anything outside that range, below or
    // above, gets the finest one, 24.
    QTest::newRow("octave") << 0 << 1;
    QTest::newRow("third") << 1 << 3;
    QTest::newRow("sixth") << 2 << 6;
    QTest::newRow("twelfth") << 3 << 12;
    QTest::newRow("twenty-fourth") << 4 << 24;
    QTest::newRow("past the end") << 5 << 24;
    QTest::newRow("seven") << 7 << 24;
    QTest::newRow("negative") << -1 << 24;
}

void TestProjectDocument::bandwidthDivisors()
{
    QFETCH(int, index);
    QFETCH(int, divisor);
    QelProject project;
    project.SetBandwidthIndex(index);
    // The index is kept as it was given, even when it is out of range: after setting -1 the
    // project reports -1 while the driver works with 24.
    QCOMPARE(project.GetBandwidthIndex(), index);
    QCOMPARE(project.prediction->GetBandwidthDenominatorValue(), divisor);
}

void TestProjectDocument::currentFrequency()
{
    QelProject project;
    // One call has to update three places: the project's frequency, its index and the driver's
    // frequency.
    project.SetCurrentFrequency(1000.0, 17);
    QCOMPARE(project.getCurrentFrequency(), 1000.0f);
    QCOMPARE(project.getCurrentIndex(), 17);
    QCOMPARE(project.prediction->GetFrequencyValue(), 1000.0);

    // Without a driver the call changes nothing.
    QelPrediction *driver = project.prediction;
    // The driver is taken away by hand and kept in a local, because it has to be put back before
    // the project ends.
    project.prediction = nullptr;
    project.SetCurrentFrequency(250.0, 3);
    project.SetBandwidthIndex(2);
    QCOMPARE(project.getCurrentFrequency(), 1000.0f);
    QCOMPARE(project.getCurrentIndex(), 17);
    // The bandwidth index differs from the frequency here: it is stored even when there is no
    // driver to pass it on to.
    QCOMPARE(project.GetBandwidthIndex(), 2);
    // Handing the driver back lets the project release it as usual. Without this line it would be
    // left over when the project is destroyed.
    project.prediction = driver;
}

void TestProjectDocument::reflectiveProperty()
{
    QelProject project;
    project.SetReflectiveProperty(QStringLiteral("{a}"), 2);
    QelReflectiveProperty *record = project.GetReflectiveProperty();
    QVERIFY(record);
    project.SetReflectiveProperty(QStringLiteral("{b}"), 5);
    // A second call overwrites the existing record and does not make a new one, so a pointer
    // fetched earlier stays valid and shows the new id and face.
    QCOMPARE(project.GetReflectiveProperty(), record);
    QCOMPARE(record->objectId, QStringLiteral("{b}"));
    QCOMPARE(record->faceIndex, 5);
    project.DeleteReflectiveProperty();
    QVERIFY(!project.GetReflectiveProperty());
    // Deleting when there is nothing to delete is allowed. The pointer has to be null after the
    // first call for this to work.
    project.DeleteReflectiveProperty();
    QVERIFY(!project.GetReflectiveProperty());
}

void TestProjectDocument::plainSetters()
{
    QelProject project;
    project.SetMousePos(1.25, -2.5, 1e10);
    // The position is stored as floats although the setter is given doubles. 1.25 and -2.5 fit a
    // float exactly, and 1e10 is rounded in the same way on both sides of the comparison.
    QCOMPARE(project.getMousePos(), QVector3D(1.25f, -2.5f, 1e10f));
    project.SetMVSelectedTraces({QStringLiteral("t1"), QStringLiteral("t2")});
    project.SetMVTracesVisibility({true, false});
    QCOMPARE(project.mvSelectedTraces.size(), size_t(2));
    QCOMPARE(project.mvTracesVisibility.back(), false);
    QelMeasurementViewerSettings *own = project.GetMeasurementViewerSettings();
    // Setting the record the project already holds must change nothing. A setter that deletes the
    // old record before taking the new one would be left with a dead pointer.
    project.SetMeasurementViewerSettings(own);
    QCOMPARE(project.GetMeasurementViewerSettings(), own);
}

void TestProjectDocument::defaultObjectNames()
{
    QelProject project;
    QCOMPARE(project.GetNameForObjectType(QEL_CUBOID), QStringLiteral("Cuboid 1"));
    // Never the same name twice, even while the counter stands still.
    QCOMPARE(project.GetNameForObjectType(QEL_CUBOID), QStringLiteral("Cuboid 2"));
    // Replaces the whole list, so "Cuboid 1" and "Cuboid 2" are no longer known. With the counter
    // at 3 the search starts at 3 + 1 = 4, finds "Cuboid 4" taken and gives "Cuboid 5".
    project.objectNamesByType.SetNames(QEL_CUBOID, QStringList{QStringLiteral("Cuboid 4")});
    project.cuboidCount = 3;
    QCOMPARE(project.GetNumberOfPrimitives(QEL_CUBOID), 3);
    QCOMPARE(project.GetNameForObjectType(QEL_CUBOID), QStringLiteral("Cuboid 5"));
    QCOMPARE(project.objectNamesByType.value(QEL_CUBOID),
             (QStringList{QStringLiteral("Cuboid 4"), QStringLiteral("Cuboid 5")}));
    // The naming does not raise the creation counter.
    QCOMPARE(project.cuboidCount, 3);
    // A kind without a creation counter answers 0.
    QCOMPARE(project.GetNumberOfPrimitives(QEL_LISTENING_OBJECT), 0);
}

void TestProjectDocument::sharedPatternSeparateLists()
{
    QelProject project;
    // The two kinds share the wording but not the list, so each one counts from 1. A default name
    // is unique within its kind, and the same text can go out once for each kind.
    QCOMPARE(project.GetNameForObjectType(QEL_GROUPED_OBJECT), QStringLiteral("Grouped Object 1"));
    QCOMPARE(project.GetNameForObjectType(QEL_GROUPED_SYSTEM_OBJECT), QStringLiteral("Grouped Object 1"));
    QCOMPARE(project.GetNameForObjectType(QEL_GROUPED_SYSTEM_OBJECT), QStringLiteral("Grouped Object 2"));
    QCOMPARE(project.GetNameForObjectType(QEL_GROUPED_OBJECT), QStringLiteral("Grouped Object 2"));
}

void TestProjectDocument::patternsOfKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("cuboid") << int(QEL_CUBOID) << "Cuboid 7";
    QTest::newRow("cylinder") << int(QEL_CYLINDER) << "Cylinder 7";
    QTest::newRow("rectangle") << int(QEL_RECTANGLE) << "Rectangle 7";
    QTest::newRow("half octagon") << int(QEL_HALF_OCTAGON) << "Half Octagon 7";
    QTest::newRow("trapezoid") << int(QEL_TRAPEZOID) << "Trapezoid 7";
    QTest::newRow("ellipse") << int(QEL_ELLIPSE) << "Ellipse 7";
    QTest::newRow("modified") << int(QEL_MODIFIED_OBJECT) << "Modified 7";
    // The wordings are not uniform: this one has no blank between its two words, and "Free draw"
    // has a small d. They are compared exactly as written.
    QTest::newRow("system object") << int(QEL_SYSTEM_OBJECT) << "SystemObject 7";
    QTest::newRow("free draw") << int(QEL_FREE_DRAW) << "Free draw 7";
    // Kinds without a wording of their own give an empty text, not a bare number.
    QTest::newRow("listening object") << int(QEL_LISTENING_OBJECT) << "";
    QTest::newRow("drawing") << int(QEL_DXF_MODEL) << "";
}

void TestProjectDocument::patternsOfKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QelProject project;
    QCOMPARE(project.GetStringWithTypeAndCount(static_cast<QEL_OBJECT_TYPE>(kind), 7), name);
    // Building the text records nothing; only handing out a name adds it to the list of its kind.
    QVERIFY(project.objectNamesByType.isEmpty());
}

// A name is refused only when two things hold together: it is in the list of its kind, and a live
// object carries it in geometryObjects. The steps below take away one condition at a time. The
// fake pointer is still in the map when the project ends, so neither the check nor the destructor
// may read the objects.
void TestProjectDocument::acceptableNames()
{
    QelProject project;
    QVERIFY(project.IsAcceptableNameForObjectType(QStringLiteral("Cuboid 2"), QEL_CUBOID));
    project.GetNameForObjectType(QEL_CUBOID);
    // Raises the counter as the creation of an object would, so the next search starts at 2.
    project.cuboidCount = 1;
    QCOMPARE(project.GetNameForObjectType(QEL_CUBOID), QStringLiteral("Cuboid 2"));
    // Handed out but its object is not alive: accepted.
    QVERIFY(project.IsAcceptableNameForObjectType(QStringLiteral("Cuboid 2"), QEL_CUBOID));
    auto *live = Fake<QelObject>(3);
    project.geometryObjects.insert(QStringLiteral("Cuboid 2"), live);
    QVERIFY(!project.IsAcceptableNameForObjectType(QStringLiteral("Cuboid 2"), QEL_CUBOID));
    // A live object's name that was never handed out for the kind is accepted.
    project.geometryObjects.insert(QStringLiteral("Stage"), live);
    QVERIFY(project.IsAcceptableNameForObjectType(QStringLiteral("Stage"), QEL_CUBOID));
    // The lists are kept per kind, so the name of a live cuboid is still free for a cylinder.
    QVERIFY(project.IsAcceptableNameForObjectType(QStringLiteral("Cuboid 2"), QEL_CYLINDER));
    project.geometryObjects.remove(QStringLiteral("Cuboid 2"));
    QVERIFY(project.IsAcceptableNameForObjectType(QStringLiteral("Cuboid 2"), QEL_CUBOID));
    // An empty list has to behave like no list at all.
    project.objectNamesByType.SetNames(QEL_ELLIPSE, QStringList());
    QVERIFY(project.IsAcceptableNameForObjectType(QStringLiteral("Stage"), QEL_ELLIPSE));
}

void TestProjectDocument::renaming()
{
    QelProject project;
    TestObject typed(QEL_CUBOID, QStringLiteral("Balcony"));
    // An object can be renamed only if its present name is in the list of its kind. "Balcony" was
    // not handed out, so the call fails with the list empty here, and again further down when it
    // holds a cuboid name. A null object is refused as well.
    QVERIFY(!project.RenameObject(&typed, QStringLiteral("Front")));
    QVERIFY(!project.RenameObject(nullptr, QStringLiteral("Front")));
    const QString given = project.GetNameForObjectType(QEL_CUBOID);
    QVERIFY(!project.RenameObject(&typed, QStringLiteral("Front")));
    // A refused renaming leaves the object's own name as it was.
    QCOMPARE(typed.GetName(), QStringLiteral("Balcony"));

    TestObject named(QEL_CUBOID, given);
    QVERIFY(project.RenameObject(&named, QStringLiteral("Front")));
    QCOMPARE(named.GetName(), QStringLiteral("Front"));
    // The new name takes the place of the old one in the list, so the old one becomes free again.
    QCOMPARE(project.objectNamesByType.value(QEL_CUBOID), QStringList{QStringLiteral("Front")});

    project.objectNamesByType.SetNames(QEL_CYLINDER, QStringList{"A", "B", "A"});
    project.RenameObjectInMapList(QEL_CYLINDER, QStringLiteral("A"), QStringLiteral("C"));
    // Only the first of two equal names is replaced, and it keeps its position: A, B, A becomes C,
    // B, A.
    QCOMPARE(project.objectNamesByType.value(QEL_CYLINDER), (QStringList{"C", "B", "A"}));
    project.RenameObjectInMapList(QEL_CYLINDER, QStringLiteral("Z"), QStringLiteral("Y"));
    // The ellipse has no list at this point. Renaming must not create an empty one, which the last
    // check of this test would find.
    project.RenameObjectInMapList(QEL_ELLIPSE, QStringLiteral("A"), QStringLiteral("Y"));
    QCOMPARE(project.objectNamesByType.value(QEL_CYLINDER), (QStringList{"C", "B", "A"}));
    QVERIFY(!project.objectNamesByType.contains(QEL_ELLIPSE));
}

void TestProjectDocument::speakerValue_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("value");
    QTest::newRow("flown default 12") << "Flown Loudspeaker System 12" << 12;
    // Only digits at the very end of the name count, so "12b" gives 0, the same answer as for a
    // name without a number.
    QTest::newRow("ends in a letter") << "Speaker 12b" << 0;
    QTest::newRow("digits alone") << "12" << 12;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("leading zeros") << "Mic 007" << 7;
    // A number with too many digits comes back as 999999999, which is below 2147483647, the top of
    // a 32-bit int, so the value neither overflows nor turns negative.
    QTest::newRow("too long for an int") << "A99999999999" << 999999999;
}

void TestProjectDocument::speakerValue()
{
    QFETCH(QString, name);
    QFETCH(int, value);
    QCOMPARE(QelProject::GetSpeakerval(name), value);
}

void TestProjectDocument::defaultLoudspeakerNames_data()
{
    // Every kind's default name, in this order: flown, single, column,
    // gradient, ground-stacked, point source, N-point source.
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QStringList>("expected");
    // The first number tried is the counter plus one, so a counter of 0 gives 1 and a counter of 4
    // gives 5.
    QTest::newRow("new project") << 0 << QStringList()
                                 << QStringList{"Flown Loudspeaker System 1", "Individual Loudspeaker 1",
                                                "KOL Loudspeaker 1", "Gradient Flown Subwoofer Array 1",
                                                "Ground Stacked Loudspeaker System 1", "Point Source Array System 1",
                                                "N-Point Source Array System 1"};
    QTest::newRow("counter 4") << 4 << QStringList()
                               << QStringList{"Flown Loudspeaker System 5", "Individual Loudspeaker 5",
                                              "KOL Loudspeaker 5", "Gradient Flown Subwoofer Array 5",
                                              "Ground Stacked Loudspeaker System 5", "Point Source Array System 5",
                                              "N-Point Source Array System 5"};
    // A removed system lowered the counter while later names stay taken.
    QTest::newRow("skips taken names")
        << 1
        << QStringList{"Flown Loudspeaker System 2", "Flown Loudspeaker System 3", "Individual Loudspeaker 2",
                       "KOL Loudspeaker 2", "KOL Loudspeaker 4", "Gradient Flown Subwoofer Array 2",
                       "Ground Stacked Loudspeaker System 2", "Ground Stacked Loudspeaker System 3",
                       "Point Source Array System 2", "N-Point Source Array System 2"}
        << QStringList{"Flown Loudspeaker System 4", "Individual Loudspeaker 3", "KOL Loudspeaker 3",
                       "Gradient Flown Subwoofer Array 3", "Ground Stacked Loudspeaker System 4",
                       "Point Source Array System 3", "N-Point Source Array System 3"};
    // A counter below zero (a file's) starts from 1, never at 0 or below.
    QTest::newRow("counter below zero") << -3 << QStringList{"Point Source Array System 1"}
                                        << QStringList{"Flown Loudspeaker System 1", "Individual Loudspeaker 1",
                                                       "KOL Loudspeaker 1", "Gradient Flown Subwoofer Array 1",
                                                       "Ground Stacked Loudspeaker System 1",
                                                       "Point Source Array System 2", "N-Point Source Array System 1"};
}

// From the first number on, the search goes up until a name is free. With a counter of 1, flown
// systems start at 2, find 2 and 3 taken and get 4, while the column with 2 and 4 taken gets the
// gap at 3. With a counter of -3 the search starts at 1, so the point source, whose 1 is taken,
// gets 2.
void TestProjectDocument::defaultLoudspeakerNames()
{
    QFETCH(int, count);
    QFETCH(QStringList, taken);
    QFETCH(QStringList, expected);
    QelProject project;
    project.flownCount = project.singleCount = project.kolCount = project.gradientCount = count;
    project.groundStackedCount = project.pointSourceCount = project.nPointSourceCount = count;
    // Spread over different maps and the group objects: the rule asks all of them.
    for (int n = 1; n <= taken.size(); ++n) {
        // The remainder of n picks the container: 1 flown, 2 column, 3 point source, 0 the group
        // objects. The kind in the name does not matter, so "Flown Loudspeaker System 3", the
        // second name, lands in the column map, and the search must still find it there.
        const QString &name = taken[n - 1];
        if (n % 4 == 0)
            project.loudspeakerObjects.insert(name, Fake<QelSystemObject>(n));
        else
            ((n % 4 == 3) ? project.pointSourceArrays : (n % 4 == 1) ? project.flownArrays : project.kolArrays)
                .insert(name, Fake<QelSystemLoudSpeakerArray>(n));
    }
    // Three kinds have a method of their own that reads the project's counter; the other four are
    // given the wording and the counter. The order has to match the expected lists.
    const QStringList names{project.GetDefaultFlownLSName(),
                            project.DefaultIndividualLsName(),
                            project.DefaultKolLsName(),
                            project.DefaultLoudspeakerName(QStringLiteral("Gradient Flown Subwoofer Array"), count),
                            project.DefaultLoudspeakerName(QStringLiteral("Ground Stacked Loudspeaker System"), count),
                            project.DefaultLoudspeakerName(QStringLiteral("Point Source Array System"), count),
                            project.DefaultLoudspeakerName(QStringLiteral("N-Point Source Array System"), count)};
    QCOMPARE(names, expected);
    // Unlike the object names, a loudspeaker name is not reserved by being handed out. It stays
    // free until a system is filed under it, so asking twice would give the same name.
    for (const QString &name : names)
        QVERIFY2(!project.IsLoudspeakerNameTaken(name), qPrintable(name));
    // Naming does not change the counter, and a negative one is not corrected either: -3 stays -3.
    QCOMPARE(project.flownCount, count);
}

void TestProjectDocument::loudspeakerNameRule()
{
    QelProject project;
    const QString name = QStringLiteral("Left Hang");
    QVERIFY(!project.IsLoudspeakerNameTaken(name));
    // All seven maps of systems, each tried on its own. A map for a new kind has to be added here
    // as well as to the rule.
    QMap<QString, QelSystemLoudSpeakerArray *> *maps[] = {
        &project.flownArrays,        &project.singleArrays,      &project.kolArrays,
        &project.gradientArrays,     &project.groundStackedArrays, &project.pointSourceArrays,
        &project.nPointSourceArrays};
    for (auto *map : maps) {
        map->insert(name, Fake<QelSystemLoudSpeakerArray>(1));
        QVERIFY(project.IsLoudspeakerNameTaken(name));
        // The second argument is a name to leave out of the check. A system that is being edited
        // can so keep its own name without being told that it is taken.
        QVERIFY(!project.IsLoudspeakerNameTaken(name, name));
        QVERIFY(project.IsLoudspeakerNameTaken(name, QStringLiteral("Right Hang")));
        // Emptied again before the next pass; otherwise the name would still be found here and
        // hide a map that the rule forgot.
        map->remove(name);
    }
    project.loudspeakerObjects.insert(QStringLiteral("Group 1"), Fake<QelSystemObject>(2));
    QVERIFY(project.IsLoudspeakerNameTaken(QStringLiteral("Group 1")));
    // Names are compared with regard to case, so "group 1" is free while "Group 1" is taken.
    QVERIFY(!project.IsLoudspeakerNameTaken(QStringLiteral("group 1")));
    project.flownCount = 0;
    project.loudspeakerObjects.insert(QStringLiteral("Flown Loudspeaker System 1"), Fake<QelSystemObject>(3));
    // With the counter at 0 the first try is 1. That name belongs to a group object and is in none
    // of the system maps, yet it is skipped and 2 is given.
    QCOMPARE(project.GetDefaultFlownLSName(), QStringLiteral("Flown Loudspeaker System 2"));
}

void TestProjectDocument::nameLookUpsFollowTheLists_data()
{
    // Steps on the cylinder list, one a letter and a name: a append, s the
    // list set to the comma-separated names, r the first copy renamed (old:new),
    // d the last copy removed as a refused insertion gives it back.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("list");
    QTest::newRow("appended") << QStringList{"a A", "a B", "a A"} << QStringList{"A", "B", "A"};
    QTest::newRow("one copy of two renamed") << QStringList{"s A,B,A", "r A:C"} << QStringList{"C", "B", "A"};
    QTest::newRow("renamed twice") << QStringList{"a A", "r A:B", "r B:C"} << QStringList{"C"};
    // The list itself does not refuse duplicates, so renaming A to B next to an existing B leaves
    // two copies. Keeping names unique is left to the callers.
    QTest::newRow("renamed to a name it holds") << QStringList{"s A,B", "r A:B"} << QStringList{"B", "B"};
    QTest::newRow("last copy removed") << QStringList{"s A,B,A", "d A"} << QStringList{"A", "B"};
    QTest::newRow("both copies removed") << QStringList{"s A,B,A", "d A", "d A"} << QStringList{"B"};
    QTest::newRow("emptied") << QStringList{"a A", "d A"} << QStringList{};
    QTest::newRow("set again") << QStringList{"s A,B", "s C"} << QStringList{"C"};
    // Renaming or removing a name that is not in the list must leave the list as it is.
    QTest::newRow("unknown names") << QStringList{"a A", "r Z:Y", "d Z"} << QStringList{"A"};
}

void TestProjectDocument::nameLookUpsFollowTheLists()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, list);
    QelProject project;
    const int kind = QEL_CYLINDER;
    // Names of another kind, the same ones among them: the kinds keep apart.
    const QStringList cuboids{QStringLiteral("A"), QStringLiteral("Q")};
    // The cuboid list is set before the steps and compared at the end. It shares the name "A" with
    // the cylinder steps, so a step that touched the wrong kind would show.
    project.objectNamesByType.SetNames(QEL_CUBOID, cuboids);
    // Collects every name that comes up, including those renamed or removed later, so that the
    // lookups are also asked about names that should be gone.
    QSet<QString> seen{QStringLiteral("Q")};
    for (const QString &step : steps) {
        // A step is a letter, a blank and the argument, so the argument starts at index 2: "r A:C"
        // gives "A:C", which is split at the colon into the old and the new name.
        const QString arg = step.mid(2);
        switch (step.at(0).toLatin1()) {
        case 'a': project.objectNamesByType.Append(kind, arg); break;
        case 's': project.objectNamesByType.SetNames(kind, arg.split(QLatin1Char(','))); break;
        case 'r': project.RenameObjectInMapList(QEL_CYLINDER, arg.section(':', 0, 0), arg.section(':', 1)); break;
        case 'd':
            // For an unknown name LastIndexOf() gives -1, and RemoveAt() has to accept that and do
            // nothing.
            project.objectNamesByType.RemoveAt(kind, project.objectNamesByType.LastIndexOf(kind, arg));
            break;
        }
        for (const QString &name : arg.split(QRegularExpression("[,:]")))
            seen.insert(name);
    }
    QCOMPARE(project.objectNamesByType.value(kind), list);
    // A kind whose last name was removed counts as not contained, so an emptied list must not stay
    // behind as an entry.
    QCOMPARE(project.objectNamesByType.contains(kind), !list.isEmpty());
    // Every look-up answers as the list itself does, and a name in the list
    // is taken for the kind only.
    seen.insert(QStringLiteral("Cylinder 1"));
    for (const QString &name : qAsConst(seen)) {
        QCOMPARE(project.objectNamesByType.HasName(kind, name), list.contains(name));
        // QStringList is the yardstick: first and last position have to match its answers, with -1
        // for a missing name. For A, B, A these are 0 and 2, which shows a lookup that was not
        // brought up to date after a step.
        QCOMPARE(project.objectNamesByType.IndexOf(kind, name), list.indexOf(name));
        QCOMPARE(project.objectNamesByType.LastIndexOf(kind, name), list.lastIndexOf(name));
        QCOMPARE(project.objectNamesByType.HasName(QEL_CUBOID, name), cuboids.contains(name));
        QCOMPARE(project.objectNamesByType.IndexOf(QEL_CUBOID, name), cuboids.indexOf(name));
    }
    QCOMPARE(project.objectNamesByType.value(QEL_CUBOID), cuboids);
    // A default name is never one the list holds.
    const QString given = project.GetNameForObjectType(QEL_CYLINDER);
    QVERIFY(!list.contains(given));
    // The name is added at the end and the earlier entries keep their order and positions.
    QCOMPARE(project.objectNamesByType.value(kind), list + QStringList{given});
    QVERIFY(project.objectNamesByType.HasName(kind, given));
}

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file is included below
// because the class with Q_OBJECT is declared in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestProjectDocument)
#include "tst_project_document.moc"
