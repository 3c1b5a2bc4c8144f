// Values of a saved design set by hand to what no editor of the program can
// give (not a number, infinite, 1e308, -1, far out of an editor's range), one
// field of each family at a time: the open replaces the value, names the part
// in its one summary with the count, and the next save writes a value the
// field's editor allows, never the value as read.
#include "tests/Layers/LayerTestObjects.h"
#include "tests/Project/GeometryPartFixture.h"
#include "tests/Project/ProjectArchiveFixture.h"
#include "tests/Project/SaveAndReopen.h"
#include "tests/Project/SystemBuilds.h"
#include "tests/Viewer/TraceFileFixture.h"

#include "Application/QelUISettings.h"
#include "Application/QelUnitManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "Project/QelProjectSettings.h"
#include "Systems/QelMicrophone.h"
#include "Systems/QelSystemObject.h"
#include "Viewer/QelFrequencyResponse.h"
#include "Viewer/QelMeasurementViewerSettings.h"
#include "Viewer/QelMeasurementViewerXMLParser.h"

#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>

namespace {

using Parts = QMap<QString, QByteArray>;


QRegularExpression ElementPattern(const QString &element)
{
    return QRegularExpression(QStringLiteral("<%1>([^<]*)</%1>").arg(QRegularExpression::escape(element)));
}

// The text of the first element of the name in the part; null when none.
QString FirstText(const QByteArray &part, const QString &element)
{
    const QRegularExpressionMatch match = ElementPattern(element).match(QString::fromUtf8(part));
    return match.hasMatch() ? match.captured(1) : QString();
}

// The part with the first element of the name holding text instead.
QByteArray WithFirstText(const QByteArray &part, const QString &element, const QString &text)
{
    QString xml = QString::fromUtf8(part);
    const QRegularExpressionMatch match = ElementPattern(element).match(xml);
    if (!match.hasMatch())
        return QByteArray();
    xml.replace(match.capturedStart(1), match.capturedLength(1), text);
    return xml.toUtf8();
}

// The number a value text starts with ("10 dB/div" 10, "2.5%" 2.5); NaN for none.
double LeadingNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*([-+]?[0-9]*\\.?[0-9]+(?:[eE][-+]?[0-9]+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    bool ok = false;
    const double value = match.hasMatch() ? match.captured(1).toDouble(&ok) : 0.0;
    return ok ? value : std::nan("");
}

} // namespace

class TestRangedValues : public QObject
{
    Q_OBJECT

    SystemModels models;

    // A column on "Stage", a flown system, a point source, a microphone and a
    // processor; dithering on.
    void BuildDesign(InsertionFixture &f)
    {
        QelProject *p = f.project;
        QVERIFY(NewNamedLayer(p->layerManager));
        QelLayer *stage = NewNamedLayer(p->layerManager, "Stage");
        QVERIFY(stage);
        QVERIFY(GeometryFixture::AddSized(p, stage, QEL_CYLINDER, 41, QStringLiteral("Column"), 5, 5, 0,
                                          {1, 1, 3, 1, 0.4f, 1}));
        QelSystemLoudSpeakerArray *record = nullptr;
        QVERIFY(InsertSystem(p, models, SystemKind::Flown, QStringLiteral("Main"), "Stage", &record));
        SetLayerOfRecord(record, stage->GetGUID());
        // A point source, whose reference is one of its cabinets.
        QVERIFY(InsertSystem(p, models, SystemKind::PointSource, QStringLiteral("Fill"), "Stage", &record));
        SetLayerOfRecord(record, stage->GetGUID());
        const QString mic = QStringLiteral("Mic 1");
        p->microphones.insert(mic, new QelMicrophone(mic, stage->GetLayerIndex(), stage->GetGUID(), 1.0f, 2.0f, 1.2f));
        p->microphoneNames << mic;
        const double at[3] = {1.0, 2.0, 1.2}, zero[3] = {0.0, 0.0, 0.0};
        QVERIFY(p->AddLoudSpeaker(at, zero, {QStringLiteral("Microphone")}, {0.0}, stage->GetLayerName(), false, mic,
                                  false, {false}, 0, 0, 0, {}, false, 0, QEL_SPEAKER_MICROPHONE));
        QVERIFY(p->CreateProcessor(QStringLiteral("CIRROX 408"), QStringLiteral("Rack")));
        p->projectSettings->useDithering = true;
        p->projectSettings->ditherPercent = QStringLiteral("2.5");
        QelFrequencyResponse *response = p->GetMeasurementViewerSettings()->getfreqResponseObj();
        response->SetIfftYAxisResolution(QStringLiteral("0.5/div"));
        response->SetPhaseYAxisResolution(QStringLiteral("45 deg/div"));
        // Two stored traces, as storing a trace writes them.
        QString error;
        QVERIFY2(TraceFileFixture::StoreTracesAAndB(p->traceManagementXmlPath, &error), qPrintable(error));
    }

    QTemporaryDir folder;

    // The design saved, the first element of the name in the part set to
    // text by hand, opened into a new project and saved again to again.
    void OpenEditedAndSaveAgain(const QString &part, const QString &element, const QString &text, double low,
                                double high, QelProjectFileResult &opened, QString &again)
    {
        OpenChangedAndSaveAgain(
            [&](Parts &parts) {
                QVERIFY2(parts.contains(part), qPrintable(parts.keys().join(',')));
                const QString before = FirstText(parts[part], element);
                QVERIFY2(!before.isNull(), qPrintable(element + " is not in " + part));
                const double written = LeadingNumber(before);
                QVERIFY2(written >= low && written <= high, qPrintable(before));
                parts[part] = WithFirstText(parts[part], element, text);
            },
            opened, again);
    }

    // The design saved (its parts in saved), changed by hand, opened into a
    // new project and saved again to again.
    void OpenChangedAndSaveAgain(const std::function<void(Parts &)> &change, QelProjectFileResult &opened,
                                 QString &again, Parts *savedParts = nullptr)
    {
        InsertionFixture f;
        QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(f.project);
        BuildDesign(f);
        if (QTest::currentTestFailed())
            return;
        const QString saved = folder.filePath(QStringLiteral("Saved.keld"));
        QVERIFY(QelProjectManager::GetCurrentInstance()->SaveProject(saved, false).ok);

        // The saved design with the change made by hand.
        Parts parts = ArchiveFixture::Unpack(saved);
        if (savedParts)
            *savedParts = parts;
        change(parts);
        if (QTest::currentTestFailed())
            return;
        ArchiveFixture::Members members;
        for (auto it = parts.begin(); it != parts.end(); ++it)
            members.append({it.key(), it.value()});
        const QString edited = folder.filePath(QStringLiteral("Edited.keld"));
        QVERIFY(ArchiveFixture::WriteZip(edited, members));

        QelUnitManager::ResetToDefaults();
        QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
        QVERIFY(projects->CreateProject(QString()) > 0);
        QelProject *reopened = projects->GetActiveProject();
        QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(reopened);
        opened = projects->OpenProject(*reopened, edited);
        QVERIFY2(opened.ok, qPrintable(opened.message));
        // Nothing of the design is left out for it.
        QCOMPARE(reopened->loudspeakerObjects.keys(), (QStringList{QStringLiteral("Fill"), QStringLiteral("Main")}));
        QCOMPARE(reopened->microphoneObjects.keys(), QStringList{QStringLiteral("Mic 1")});
        QCOMPARE(reopened->processorNames, QStringList{QStringLiteral("Rack")});

        again = folder.filePath(QStringLiteral("Again.keld"));
        const QelProjectFileResult resaved = projects->SaveProject(again, false);
        QVERIFY2(resaved.ok, qPrintable(resaved.message));
    }

private slots:
    void initTestCase() { QVERIFY(models.Load()); }
    void cleanupTestCase() { ReleaseChainRegistry(); }
    void cleanup()
    {
        QelCanvasManager::DeleteCanvasManager();
        QelUnitManager::ResetToDefaults();
        QelUISettings::ResetInstance();
        QelMeasurementViewerXMLParser::ResetInstance();
    }

    void replacedCountedAndSavedInRange_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("text");
        // The range the saved value must lie in.
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        // Geometry sizes, checked after the unit factor.
        QTest::newRow("radius -1") << "geometry.xml" << "radius" << "-1" << 0.0 << 1.0e7;
        QTest::newRow("height 1e308") << "geometry.xml" << "height" << "1e308" << 0.0 << 1.0e7;
        QTest::newRow("length nan") << "geometry.xml" << "length" << "nan" << 0.0 << 1.0e7;
        // The rig's choices and the cabinet point a system stands on.
        QTest::newRow("factor of safety nan") << "loudspeaker.xml" << "Factor_Of_Safety" << "nan" << 0.0 << 2.0;
        QTest::newRow("pick-up point -1") << "loudspeaker.xml" << "Pick_Up_Point" << "-1" << 0.0 << 3.0;
        QTest::newRow("anchor point 1e308") << "loudspeaker.xml" << "AnchorPoint" << "1e308" << 0.0 << 16.0;
        // A microphone's layer index.
        QTest::newRow("microphone layer nan") << "microphone.xml" << "CurrentLayerIndex" << "nan" << 0.0 << 1.0e6;
        // Processor flags, gains, frequencies, Q, bandwidths and delays.
        QTest::newRow("polarity nan") << "deviceconfiguration.xml" << "Output1_Polarity" << "nan" << 0.0 << 1.0;
        QTest::newRow("parametric enabled nan")
            << "deviceconfiguration.xml" << "Output1_ParametricEnabled" << "nan" << 0.0 << 1.0;
        QTest::newRow("band gain 99") << "deviceconfiguration.xml" << "Output1_Gain2" << "99" << -18.0 << 18.0;
        QTest::newRow("shaping gain 99") << "deviceconfiguration.xml" << "Output1_YstrelGain1" << "99" << -15.0 << 15.0;
        QTest::newRow("band frequency -1")
            << "deviceconfiguration.xml" << "Output1_Frequency1" << "-1" << 10.0 << 20000.0;
        QTest::newRow("band width inf") << "deviceconfiguration.xml" << "Output1_Bandwidth1" << "inf" << 0.1 << 2.0;
        QTest::newRow("delay integration Q -1")
            << "deviceconfiguration.xml" << "Output1_DelayIntQPoint1" << "-1" << 0.5 << 10.0;
        QTest::newRow("delay -1") << "deviceconfiguration.xml" << "Output2_Delay" << "-1" << 0.0 << 192000.0;
        QTest::newRow("atmospheric distance -1")
            << "deviceconfiguration.xml" << "Output1_AtmosCorrectionDistanceMeters" << "-1" << 0.0 << 150.0;
        // The response viewer's resolutions and the project's dither.
        QTest::newRow("viewer resolution inf")
            << "measurementviewer.xml" << "IfftYAxisResolution" << "inf" << 0.001 << 1000.0;
        QTest::newRow("phase resolution nan")
            << "measurementviewer.xml" << "PhaseYAxisResolution" << "nan" << 0.001 << 1000.0;
        QTest::newRow("dither nan") << "project.xml" << "ditherPercent" << "nan" << 0.0 << 100.0;
        QTest::newRow("dither -1") << "project.xml" << "ditherPercent" << "-1" << 0.0 << 100.0;
        // The triangle size, within what the preferences offer.
        QTest::newRow("triangle size 0.001") << "project.xml" << "sizeOfTriangle" << "0.001" << 0.1 << 1.6;
        QTest::newRow("triangle size 0") << "project.xml" << "sizeOfTriangle" << "0" << 0.1 << 1.6;
        QTest::newRow("triangle size -1") << "project.xml" << "sizeOfTriangle" << "-1" << 0.1 << 1.6;
        QTest::newRow("triangle size 1e308") << "project.xml" << "sizeOfTriangle" << "1e308" << 0.1 << 1.6;
        QTest::newRow("triangle size nan") << "project.xml" << "sizeOfTriangle" << "nan" << 0.1 << 1.6;
        // The project's switches and list entries: a flag is 0 or 1, an index
        // lies within its list.
        QTest::newRow("automatic grid -1") << "project.xml" << "AutoGrid" << "-1" << 0.0 << 1.0;
        QTest::newRow("geometry drawing nan") << "project.xml" << "geometryRepresentation" << "nan" << 0.0 << 1.0;
        QTest::newRow("object drawing inf") << "project.xml" << "objectRepresentation" << "inf" << 0.0 << 1.0;
        QTest::newRow("bandwidth -1") << "project.xml" << "bandwidthRangeIndex" << "-1" << 0.0 << 4.0;
        QTest::newRow("frequency range 1e308") << "project.xml" << "octaveRangeIndex" << "1e308" << 0.0 << 9.0;
        QTest::newRow("band entry inf") << "project.xml" << "frequencyIndex" << "inf" << 0.0 << 63.0;
        QTest::newRow("window centre nan") << "project.xml" << "windowCenterRange" << "nan" << 0.0 << 1000.0;
        QTest::newRow("window centre -1") << "project.xml" << "windowCenterRange" << "-1" << 0.0 << 1000.0;
        // The preferences' and toolbar's values within their fields.
        QTest::newRow("grid opacity nan") << "project.xml" << "gridOpacity" << "nan" << 0.1 << 1.0;
        QTest::newRow("grid opacity -1") << "project.xml" << "gridOpacity" << "-1" << 0.1 << 1.0;
        QTest::newRow("map opacity 1e308") << "project.xml" << "opacity" << "1e308" << 0.1 << 1.0;
        QTest::newRow("map maximum inf") << "project.xml" << "splMaxValue" << "inf" << 72.0 << 180.0;
        QTest::newRow("map maximum -1") << "project.xml" << "splMaxValue" << "-1" << 72.0 << 180.0;
        QTest::newRow("map range -1") << "project.xml" << "splRange" << "-1" << 12.0 << 72.0;
        QTest::newRow("attenuation range 1e308") << "project.xml" << "attenuationRange" << "1e308" << 12.0 << 72.0;
        QTest::newRow("band 1e308") << "project.xml" << "frequencyValue" << "1e308" << 20.0 << 20000.0;
        QTest::newRow("band -1") << "project.xml" << "frequencyValue" << "-1" << 20.0 << 20000.0;
        // Ground planes within the venue's reach, turned by at most a turn.
        QTest::newRow("ground plane position inf") << "project.xml" << "groundPlanePosition1" << "inf" << -1000.0
                                                   << 1000.0;
        QTest::newRow("ground plane position 1e308")
            << "project.xml" << "groundPlanePosition12" << "1e308" << -1000.0 << 1000.0;
        QTest::newRow("ground plane rotation 1e308")
            << "project.xml" << "groundPlaneRotation2" << "1e308" << -360.0 << 360.0;
        QTest::newRow("ground plane rotation nan") << "project.xml" << "groundPlaneRotation12" << "nan" << -360.0
                                                   << 360.0;
        // A face's switches are 0 or 1, its surface's offset within the face
        // table's box; an object turns within a turn, and its reference
        // point is -1 (its centre) or a point of its surface.
        QTest::newRow("face through nan") << "geometry.xml" << "FaceThroughState0" << "nan" << 0.0 << 1.0;
        QTest::newRow("face through inf") << "geometry.xml" << "FaceThroughState2" << "inf" << 0.0 << 1.0;
        QTest::newRow("partial through -1") << "geometry.xml" << "PartialThroughState0" << "-1" << 0.0 << 1.0;
        QTest::newRow("partial through 1e308") << "geometry.xml" << "PartialThroughState2" << "1e308" << 0.0 << 1.0;
        QTest::newRow("face prediction -1") << "geometry.xml" << "FacePredictionState2" << "-1" << 0.0 << 1.0;
        QTest::newRow("face offset 1e308")
            << "geometry.xml" << "FacePredictionOffset2" << "1e308" << -1.0e7 << 1.0e7;
        QTest::newRow("face offset nan") << "geometry.xml" << "FacePredictionOffset0" << "nan" << -1.0e7 << 1.0e7;
        QTest::newRow("reference point nan") << "geometry.xml" << "refPointId" << "nan" << -1.0 << 1.0e6;
        QTest::newRow("reference point 1e308") << "geometry.xml" << "refPointId" << "1e308" << -1.0 << 1.0e6;
        QTest::newRow("reference point off the surface")
            << "geometry.xml" << "refPointId" << "99999999" << -1.0 << 1.0e6;
        QTest::newRow("turn 1e9") << "geometry.xml" << "rotX" << "1e9" << -360.0 << 360.0;
        QTest::newRow("turn -inf") << "geometry.xml" << "rotZ" << "-inf" << -360.0 << 360.0;
        // A system's splays lie in its model's splay table, its box angle and
        // turns within a turn, its electrical totals are currents.
        QTest::newRow("splay 1e308") << "loudspeaker.xml" << "SplayAngle" << "1e308" << -360.0 << 360.0;
        QTest::newRow("splay nan") << "loudspeaker.xml" << "SplayAngle" << "nan" << -360.0 << 360.0;
        QTest::newRow("splay beyond a turn") << "loudspeaker.xml" << "SplayAngle" << "400" << -90.0 << 90.0;
        QTest::newRow("bottom box angle 1e308") << "loudspeaker.xml" << "BottomBoxAngle" << "1e308" << -360.0 << 360.0;
        QTest::newRow("tilt -1e9") << "loudspeaker.xml" << "TiltAngle" << "-1e9" << -360.0 << 360.0;
        QTest::newRow("current at 100 V -1") << "loudspeaker.xml" << "ecTotal_100" << "-1" << 0.0 << 1.0e6;
        QTest::newRow("current at 115 V nan") << "loudspeaker.xml" << "ecTotal_115" << "nan" << 0.0 << 1.0e6;
        QTest::newRow("current at 230 V 1e308") << "loudspeaker.xml" << "ecTotal_230" << "1e308" << 0.0 << 1.0e6;
        // A point source's reference is the index of one of its three cabinets.
        QTest::newRow("reference cabinet nan") << "loudspeaker.xml" << "SpeakerIndex" << "nan" << 0.0 << 2.0;
        QTest::newRow("reference cabinet 1e308") << "loudspeaker.xml" << "SpeakerIndex" << "1e308" << 0.0 << 2.0;
        // Whether an object's faces are meshed is a flag.
        QTest::newRow("meshed nan") << "geometry.xml" << "isMeshed" << "nan" << 0.0 << 1.0;
        QTest::newRow("meshed 1e308") << "geometry.xml" << "isMeshed" << "1e308" << 0.0 << 1.0;
        // The atmospheric correction's share, 10% to 100% in the channel's list.
        QTest::newRow("atmospheric share 1e308")
            << "deviceconfiguration.xml" << "Output1_AtmosCorrectionGainFactor" << "1e308%" << 0.0 << 100.0;
        QTest::newRow("atmospheric share nan")
            << "deviceconfiguration.xml" << "Output1_AtmosCorrectionGainFactor" << "nan%" << 0.0 << 100.0;
        // The plots' axis limits are whole numbers.
        QTest::newRow("axis maximum nan") << "measurementviewer.xml" << "WidgetResultMaxVal" << "nan" << -1.0e6 << 1.0e6;
        QTest::newRow("impulse axis 1e308")
            << "measurementviewer.xml" << "WidgetImpulseRoomMaxAmp" << "1e308" << -1.0e6 << 1.0e6;
        // The viewer's polarity is 0 or 1, its delays lie in the delay box,
        // its peak in the impulse window, its level in the toolbar's range.
        QTest::newRow("polarity nan") << "measurementviewer.xml" << "processorInverted" << "nan" << 0.0 << 1.0;
        QTest::newRow("polarity -1") << "measurementviewer.xml" << "processorInverted" << "-1" << 0.0 << 1.0;
        QTest::newRow("peak 1e308") << "measurementviewer.xml" << "peakImpulse" << "1e308" << -1120.0 << 1120.0;
        QTest::newRow("level 1e308") << "measurementviewer.xml" << "SignalLevel" << "1e308" << -90.0 << 50.0;
        QTest::newRow("automatic delay -1")
            << "measurementviewer.xml" << "autoDelayDuration" << "-1" << 0.0 << 1120.0;
        QTest::newRow("delay value -1") << "measurementviewer.xml" << "delayValue" << "-1" << 0.0 << 1120.0;
        QTest::newRow("delay value 1e308") << "measurementviewer.xml" << "delayValue" << "1e308" << 0.0 << 1120.0;
        // The layers' colours lie within 0 to 1; the camera points are shown or not.
        QTest::newRow("layer red 1e308") << "project.xml" << "colorRed" << "1e308" << 0.0 << 1.0;
        QTest::newRow("layer green -1") << "project.xml" << "colorGreen" << "-1" << 0.0 << 1.0;
        QTest::newRow("inactive blue nan") << "project.xml" << "colorBlueInactive" << "nan" << 0.0 << 1.0;
        QTest::newRow("inactive red 1e308") << "project.xml" << "colorRedInactive" << "1e308" << 0.0 << 1.0;
        QTest::newRow("camera points -1") << "project.xml" << "cameraPoint" << "-1" << 0.0 << 1.0;
        QTest::newRow("camera points 1e308") << "project.xml" << "cameraPoint" << "1e308" << 0.0 << 1.0;
        // An object's triangle count is a count: refused, it is meshed again.
        for (const char *value : {"nan", "inf", "1e308", "-1"})
            QTest::newRow(qPrintable(QStringLiteral("triangle count %1").arg(value)))
                << "geometry.xml" << "numberoftriangles" << value << 0.0 << 1.0e7;
        // The viewer's span and impulse window within its menus' choices.
        for (const char *value : {"nan", "inf", "1e308", "-1"}) {
            QTest::newRow(qPrintable(QStringLiteral("viewer span %1").arg(value)))
                << "project.xml" << "verticalAxisRange" << QStringLiteral("%1 dB").arg(value) << 6.0 << 90.0;
            QTest::newRow(qPrintable(QStringLiteral("impulse window %1").arg(value)))
                << "project.xml" << "ifftWindowSize" << QStringLiteral("%1 ms").arg(value) << 7.0 << 1120.0;
        }
        // The ground-plane row is a row of the table of four.
        for (const char *value : {"nan", "inf", "1e308", "-1", "4"})
            QTest::newRow(qPrintable(QStringLiteral("ground plane row %1").arg(value)))
                << "project.xml" << "groundPlaneRow" << value << 0.0 << 3.0;
        // A stored trace's curves, delay, levels, offsets, switch and colour:
        // the trace file saved again holds what was read (its complex
        // responses, read in pairs, in tst_trace_store).
        const QString traces = QStringLiteral("MVTraceManagement.xml");
        for (const char *value : {"nan", "inf", "1e308"}) {
            for (const char *element : {"ResultAmplitude", "IFFTTime", "RMSSpectrum", "ProcessorAmplitude",
                                        "ResultValue", "SPL_Peak_max", "RoomOffset", "TraceVisible", "TraceColorG"})
                QTest::newRow(qPrintable(QStringLiteral("trace %1 %2").arg(element, value)))
                    << traces << element << value << -1.0e7 << 1.0e7;
        }
        QTest::newRow("trace curve 1e39") << traces << "PeakSpectrum" << "1e39" << -1.0e7 << 1.0e7;
        QTest::newRow("trace switch -1") << traces << "TraceVisible" << "-1" << 0.0 << 1.0;
        QTest::newRow("trace colour -1") << traces << "TraceColorR" << "-1" << 0.0 << 255.0;
        // The venue box within what the venue limiter allows (each side 0.5 m
        // to 1 km), and the altitude bounds in the air (up to 100 km).
        QTest::newRow("venue x maximum 2^31") << "project.xml" << "xMax" << "2147483648" << -1000.0 << 1000.0;
        QTest::newRow("venue y maximum 2^31") << "project.xml" << "yMax" << "2147483648" << -1000.0 << 1000.0;
        QTest::newRow("venue z maximum 2^31") << "project.xml" << "zMax" << "2147483648" << -1000.0 << 1000.0;
        QTest::newRow("venue x minimum -2^31") << "project.xml" << "xMin" << "-2147483648" << -1000.0 << 1000.0;
        QTest::newRow("venue z maximum a hair above its minimum")
            << "project.xml" << "zMax" << "-19.9" << -1000.0 << 1000.0;
        QTest::newRow("altitude bound 2^31") << "project.xml" << "alt800Value" << "2147483648" << 1.0 << 100000.0;
        QTest::newRow("altitude bound -1") << "project.xml" << "alt800Value" << "-1" << 1.0 << 100000.0;
        QTest::newRow("upper altitude bound 2^31")
            << "project.xml" << "alt2200Value" << "2147483648" << 1.0 << 100000.0;
        QTest::newRow("upper altitude bound inf") << "project.xml" << "alt2200Value" << "inf" << 1.0 << 100000.0;
    }

    void replacedCountedAndSavedInRange()
    {
        QFETCH(QString, part);
        QFETCH(QString, element);
        QFETCH(QString, text);
        QFETCH(double, low);
        QFETCH(double, high);
        QelProjectFileResult opened;
        QString again;
        OpenEditedAndSaveAgain(part, element, text, low, high, opened, again);
        if (QTest::currentTestFailed())
            return;
        // Opened, it is told once, with the part and the count.
        QCOMPARE(opened.replacedValues.size(), 1);
        QVERIFY2(opened.replacedValues[0].startsWith(part + QStringLiteral(": 1 values were not finite numbers")),
                 qPrintable(opened.replacedValues[0]));
        QVERIFY2(opened.message.contains(opened.replacedValues[0]), qPrintable(opened.message));
        // And names the value as it was read.
        QVERIFY2(opened.replacedValues[0].contains(QStringLiteral("%1 = \"%2\"").arg(element, text)),
                 qPrintable(opened.replacedValues[0]));

        // Saved again, the field holds a value its editor allows.
        const QString after = FirstText(ArchiveFixture::Unpack(again).value(part), element);
        QVERIFY2(after != text, qPrintable(element + " = " + after));
        // A fresh view state has no resolution of its own until a plot is drawn.
        if (part == QLatin1String("measurementviewer.xml") && after.isEmpty())
            return;
        const double value = LeadingNumber(after);
        QVERIFY2(std::isfinite(value) && value >= low && value <= high, qPrintable(element + " = " + after));
    }

    // A filter type or slope the processor model does not offer is refused
    // on the open and counted; the record keeps its own, and the next save
    // writes it.
    void unknownNamesRefusedAndSavedAsOffered_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::newRow("high pass Bogus") << "Output1_HighPassFilter" << "Bogus" << "2nd Order";
        QTest::newRow("low pass Bogus") << "Output3_LowPassFilter" << "Bogus" << "Low Pass";
        QTest::newRow("slope Bogus") << "Output1_YstrelSlope2" << "Bogus" << "12 dB/oct";
        QTest::newRow("slope steeper than the corner's") << "Output2_YstrelSlope4" << "48 dB/oct" << "12 dB/oct";
    }
    void unknownNamesRefusedAndSavedAsOffered()
    {
        QFETCH(QString, element);
        QFETCH(QString, text);
        QFETCH(QString, kept);
        const QString part = QStringLiteral("deviceconfiguration.xml");
        QelProjectFileResult opened;
        QString again;
        OpenChangedAndSaveAgain(
            [&](Parts &parts) {
                QCOMPARE(FirstText(parts[part], element), kept);
                parts[part] = WithFirstText(parts[part], element, text);
            },
            opened, again);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(opened.replacedValues.size(), 1);
        QVERIFY2(opened.replacedValues[0].startsWith(part + QStringLiteral(": 1 values were not finite numbers")),
                 qPrintable(opened.replacedValues[0]));
        QVERIFY2(opened.replacedValues[0].contains(QStringLiteral("%1 = \"%2\"").arg(element, text)),
                 qPrintable(opened.replacedValues[0]));
        QVERIFY2(opened.message.contains(opened.replacedValues[0]), qPrintable(opened.message));
        QCOMPARE(FirstText(ArchiveFixture::Unpack(again).value(part), element), kept);
    }

    // A processor record of its name and type alone (as one written before
    // its fields existed) opens on the defaults of its type, told once with
    // the count; the next save writes the record as a new processor's, and
    // the open of that replaces nothing.
    void aProcessorRecordOfNameAndTypeTakesItsDefaults()
    {
        const QString part = QStringLiteral("deviceconfiguration.xml");
        static const QRegularExpression record(QStringLiteral("<SignalProcessor>.*</SignalProcessor>"),
                                               QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression value(QStringLiteral("<(Output[0-9]+_[A-Za-z_0-9]+|[A-Za-z]+Array[0-9]_[A-Za-z_0-9]+)>"));
        QString written;
        int values = 0;
        QelProjectFileResult opened;
        QString again;
        OpenChangedAndSaveAgain(
            [&](Parts &parts) {
                const QString xml = QString::fromUtf8(parts[part]);
                const QRegularExpressionMatch match = record.match(xml);
                QVERIFY(match.hasMatch());
                written = match.captured(0);
                for (auto it = value.globalMatch(written); it.hasNext(); it.next())
                    ++values;
                QVERIFY2(values > 1000, qPrintable(QString::number(values)));
                QString bare = xml;
                bare.replace(match.capturedStart(0), match.capturedLength(0),
                             QStringLiteral("<SignalProcessor><DeviceName>Rack</DeviceName>"
                                            "<DeviceType>CIRROX 408</DeviceType></SignalProcessor>"));
                parts[part] = bare.toUtf8();
            },
            opened, again);
        if (QTest::currentTestFailed())
            return;
        // Told once, with the count and the first.
        QCOMPARE(opened.replacedValues.size(), 1);
        const QString told = opened.replacedValues[0];
        QVERIFY2(told.startsWith(part + QStringLiteral(": ")) &&
                     told.contains(QStringLiteral(" values were missing from their records and took their defaults "
                                                  "(the first: Output1_Label)")),
                 qPrintable(told));
        const int count = told.section(QLatin1Char(' '), 1, 1).toInt();
        QVERIFY2(count > 1000 && count <= values, qPrintable(told));
        QVERIFY2(opened.message.contains(told), qPrintable(opened.message));

        // Saved again, the record is the new processor's that the design held.
        const Parts resaved = ArchiveFixture::Unpack(again);
        const QRegularExpressionMatch after = record.match(QString::fromUtf8(resaved.value(part)));
        QVERIFY(after.hasMatch());
        QCOMPARE(after.captured(0), written);
        QCOMPARE(FirstText(resaved.value(part), QStringLiteral("Output1_YstrelFrequency1")), QStringLiteral("62"));

        // And its open replaces nothing.
        QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
        QVERIFY(projects->CreateProject(QString()) > 0);
        QelProject *second = projects->GetActiveProject();
        QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(second);
        const QelProjectFileResult reopened = projects->OpenProject(*second, again);
        QVERIFY2(reopened.ok, qPrintable(reopened.message));
        QVERIFY2(reopened.replacedValues.isEmpty(), qPrintable(reopened.replacedValues.join('|')));
        QCOMPARE(second->processorNames, QStringList{QStringLiteral("Rack")});
    }

    // The microphones' layer indexes the project part repeats for other
    // readers: the microphone part's own are the records'. Set to what no
    // layer index is, the open counts it with the refused values, and the
    // next save writes the microphone's own index again.
    void microphoneLayerIndexesOfTheProjectRefused_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("text");
        for (const char *value : {"nan", "inf", "-inf", "1e308", "-1", "2147483648"}) {
            QTest::newRow(qPrintable(QStringLiteral("layer %1").arg(value))) << "layer" << value;
            QTest::newRow(qPrintable(QStringLiteral("layers index %1").arg(value))) << "microphoneLayersIndex" << value;
        }
    }
    void microphoneLayerIndexesOfTheProjectRefused()
    {
        QFETCH(QString, element);
        QFETCH(QString, text);
        QelProjectFileResult opened;
        QString again;
        OpenEditedAndSaveAgain(QStringLiteral("project.xml"), element, text, 0.0, 100.0, opened, again);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(opened.replacedValues.size(), 1);
        QVERIFY2(opened.replacedValues[0].startsWith(QStringLiteral("project.xml: 1 values were not finite numbers")),
                 qPrintable(opened.replacedValues[0]));
        QVERIFY2(opened.replacedValues[0].contains(QStringLiteral("%1 = \"%2\"").arg(element, text)),
                 qPrintable(opened.replacedValues[0]));
        const Parts parts = ArchiveFixture::Unpack(again);
        const QString index = FirstText(parts.value(QStringLiteral("microphone.xml")), QStringLiteral("CurrentLayerIndex"));
        QVERIFY(!index.isEmpty());
        QCOMPARE(FirstText(parts.value(QStringLiteral("project.xml")), element), index);
    }

};

QTEST_MAIN(TestRangedValues)
#include "tst_ranged_values.moc"
