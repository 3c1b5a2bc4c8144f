// The project's display switches over systems on visible and hidden layers,
// the appearance switches, the centre-line refresh, the representation with a
// pressure map shown, the extrude check, the position change after an
// automatic splay, the tolerance comparison and the preview slots.
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelFrontRearCenter.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Prediction/QelPrediction.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemObject.h"
#include "tests/Graphics/SpeakerTestObject.h"
#include "tests/Layers/LayerTestObjects.h"
#include "tests/Systems/SystemObjectFixture.h"

#include <QTest>

#include <vtkActor.h>
#include <vtkProperty.h>

#include <memory>

namespace {

// Every marker call, in order, as "Operation(value)".
class RecordingSystem : public SpeakerTestObject
{
public:
    explicit RecordingSystem(const QString &name) { SetName(name); }
    void ShowCenterLine(const bool &v) override { calls << Call("ShowCenterLine", v); }
    void ShowBaseMarker(const bool &v) override { calls << Call("ShowBaseMarker", v); }
    void ShowFOLMarker(const bool &v) override { calls << Call("ShowFOLMarker", v); }
    void ShowROLMarker(const bool &v) override { calls << Call("ShowROLMarker", v); }
    void ShowCOGMarker(const bool &v) override { calls << Call("ShowCOGMarker", v); }
    void ShowCOGLine(const bool &v) override { calls << Call("ShowCOGLine", v); }
    void SetLayerCenterlineVisibility(const bool &v) override { calls << Call("LayerCenterline", v); }
    void SetLayerBaseMarkerVisibility(const bool &v) override { calls << Call("LayerBaseMarker", v); }
    void SetLayerFOLMarkerVisibility(const bool &v) override { calls << Call("LayerFOLMarker", v); }
    void SetLayerROLMarkerVisibility(const bool &v) override { calls << Call("LayerROLMarker", v); }
    void SetLayerCOGMarkerVisibility(const bool &v) override { calls << Call("LayerCOGMarker", v); }
    void SetLayerCOGLineVisibility(const bool &v) override { calls << Call("LayerCOGLine", v); }
    // A centre-line actor, so that its colour can be read.
    vtkActor *AddCenterLineActor()
    {
        centerLineActors.push_back(vtkActor::New());
        return centerLineActors.back();
    }
    QStringList calls;

private:
    static QString Call(const char *name, bool v) { return QString::fromLatin1(name) + (v ? "(1)" : "(0)"); }
};

// A venue object that would record marker calls, were it given any.
class RecordingVenue : public TestObject
{
public:
    RecordingVenue()
        : TestObject(QEL_CUBOID, QStringLiteral("Venue"))
    {
    }
    void ShowCenterLine(const bool &) override { ++calls; }
    void ShowBaseMarker(const bool &) override { ++calls; }
    void ShowFOLMarker(const bool &) override { ++calls; }
    void ShowROLMarker(const bool &) override { ++calls; }
    void ShowCOGLine(const bool &) override { ++calls; }
    int calls = 0;
};

// A steered column with one beam-edge actor.
class ColumnObject : public QelSystemObject
{
public:
    ColumnObject()
    {
        setIsKOL(true);
        SetIsLoudspeaker(true);
        beamEdge1Actor.push_back(QelActor::New());
    }
    bool BeamShown() const { return beamEdge1Actor.front()->GetVisibility() != 0; }
};

using Switch = void (QelProject::*)(const bool &);
using Setting = bool QelProjectSettings::*;

} // namespace

Q_DECLARE_METATYPE(Switch)
Q_DECLARE_METATYPE(Setting)

class TstDisplaySwitches : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void markerSwitches_data();
    void markerSwitches();
    void beamLines();
    void centreLineColour();
    void layerColourAndNames();
    void centreLineRefresh();
    void representationWithPressureMap();
    void extrudeCheck_data();
    void extrudeCheck();
    void positionAfterAutoSplay();
    void compareDoubleValues_data();
    void compareDoubleValues();
    void previewSlots();

private:
    QelProject *project = nullptr;
    QelLayer *shown = nullptr;
    QelLayer *hidden = nullptr;
};

void TstDisplaySwitches::init()
{
    QelProjectManager::GetCurrentInstance()->CreateProject(QString());
    project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    // A venue far larger than the project's default grid.
    double limits[6] = {-500, 500, -500, 500, -500, 500};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
    shown = NewNamedLayer(project->layerManager);
    hidden = NewNamedLayer(project->layerManager);
    hidden->SetLayerVisibility(false, false, false, std::string());
    QVERIFY(shown->GetLayerVisibility() && !hidden->GetLayerVisibility());
}

void TstDisplaySwitches::cleanup()
{
    QelProjectManager::DeleteInstance();
    QelVenueLimiter::DeleteLimiterInstance();
}

void TstDisplaySwitches::markerSwitches_data()
{
    QTest::addColumn<Switch>("operation");
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<QString>("show");
    QTest::addColumn<QString>("layer");
    QTest::newRow("centre lines") << Switch(&QelProject::SetCenterLineVisibility)
                                  << Setting(&QelProjectSettings::centreLinesVisible) << "ShowCenterLine"
                                  << "LayerCenterline";
    QTest::newRow("front marker") << Switch(&QelProject::SetFrontRPMarkerVisibility)
                                  << Setting(&QelProjectSettings::frontRPmarkerVisible) << "ShowFOLMarker"
                                  << "LayerFOLMarker";
    QTest::newRow("rear marker") << Switch(&QelProject::SetRearRPMarkerVisibility)
                                 << Setting(&QelProjectSettings::rearRPmarkerVisible) << "ShowROLMarker"
                                 << "LayerROLMarker";
    QTest::newRow("base marker") << Switch(&QelProject::SetBaseRPMarkerVisibility)
                                 << Setting(&QelProjectSettings::baseRPmarkerVisible) << "ShowBaseMarker"
                                 << "LayerBaseMarker";
    QTest::newRow("COG line") << Switch(&QelProject::SetCogLineVisibility)
                              << Setting(&QelProjectSettings::cogLineVisible) << "ShowCOGLine" << "LayerCOGLine";
}

// Each system is told the wish, then its own layer's visibility; venue
// objects hear nothing; the setting is stored.
void TstDisplaySwitches::markerSwitches()
{
    QFETCH(Switch, operation);
    QFETCH(Setting, setting);
    QFETCH(QString, show);
    QFETCH(QString, layer);
    auto *visibleSystem = new RecordingSystem(QStringLiteral("Visible"));
    auto *hiddenSystem = new RecordingSystem(QStringLiteral("Hidden"));
    auto *venue = new RecordingVenue;
    shown->InsertObject(visibleSystem);
    shown->InsertObject(venue);
    hidden->InsertObject(hiddenSystem);

    for (bool value : {true, false}) {
        visibleSystem->calls.clear();
        hiddenSystem->calls.clear();
        (project->*operation)(value);
        QCOMPARE(project->projectSettings->*setting, value);
        const QString wish = show + (value ? "(1)" : "(0)");
        QCOMPARE(visibleSystem->calls, (QStringList{wish, layer + "(1)"}));
        QCOMPARE(hiddenSystem->calls, (QStringList{wish, layer + "(0)"}));
    }
    QCOMPARE(venue->calls, 0);
}

void TstDisplaySwitches::beamLines()
{
    // Stored even without any column array.
    project->projectSettings->beamLinesVisible = true;
    project->SetBeamLineVisibility(false);
    QCOMPARE(project->projectSettings->beamLinesVisible, false);

    auto *onShown = new ColumnObject;
    auto *onHidden = new ColumnObject;
    auto *notColumn = new ColumnObject;
    notColumn->setIsKOL(false);
    shown->InsertObject(onShown);
    shown->InsertObject(notColumn);
    hidden->InsertObject(onHidden);
    project->SetBeamLineVisibility(false);
    QVERIFY(!onShown->BeamShown());
    QVERIFY(!onHidden->BeamShown());
    QVERIFY(notColumn->BeamShown());
    project->SetBeamLineVisibility(true);
    QVERIFY(onShown->BeamShown());
    QVERIFY(onHidden->BeamShown());
    QCOMPARE(project->projectSettings->beamLinesVisible, true);
}

// Systems on both layers take the switch; a venue object's lines are not touched.
void TstDisplaySwitches::centreLineColour()
{
    auto colourOf = [](vtkActor *line) {
        double rgb[3];
        line->GetProperty()->GetColor(rgb);
        return QVector3D(float(rgb[0]), float(rgb[1]), float(rgb[2]));
    };
    auto *onShown = new RecordingSystem(QStringLiteral("S1"));
    auto *onHidden = new RecordingSystem(QStringLiteral("S2"));
    auto *venue = new RecordingSystem(QStringLiteral("V"));
    venue->SetPrimitiveType(QEL_CUBOID);
    QList<vtkActor *> lines;
    for (RecordingSystem *object : {onShown, onHidden, venue}) {
        lines << object->AddCenterLineActor();
        lines.last()->GetProperty()->SetColor(0.1, 0.2, 0.3);
    }
    shown->InsertObject(onShown);
    shown->InsertObject(venue);
    hidden->InsertObject(onHidden);
    const QVector3D grey(0.8f, 0.8f, 0.8f), own(0.1f, 0.2f, 0.3f);

    project->ShowCentreLineColour(false);
    QCOMPARE(colourOf(lines[0]), grey);
    QCOMPARE(colourOf(lines[1]), grey);
    QCOMPARE(colourOf(lines[2]), own);
    project->ShowCentreLineColour(true);
    QVERIFY(colourOf(lines[0]) != grey);
    QVERIFY(colourOf(lines[1]) != grey);
}

// Layer colours follow the switch everywhere; names stay hidden on hidden
// layers. Neither is stored in the settings by the project.
void TstDisplaySwitches::layerColourAndNames()
{
    auto *visibleCuboid = new TestCuboid(QVector3D(), QStringLiteral("A"));
    auto *hiddenCuboid = new TestCuboid(QVector3D(), QStringLiteral("B"));
    auto *hiddenSystem = new RecordingSystem(QStringLiteral("S"));
    shown->InsertObject(visibleCuboid);
    hidden->InsertObject(hiddenCuboid);
    hidden->InsertObject(hiddenSystem);
    const bool storedColour = project->projectSettings->showLayerColour;
    const bool storedNames = project->projectSettings->showAnnotations;

    for (bool value : {false, true}) {
        project->ShowLayerColour(value);
        for (QelObject *object : std::initializer_list<QelObject *>{visibleCuboid, hiddenCuboid, hiddenSystem})
            QCOMPARE(object->GetLayerColourFlag(), value);
    }
    project->ShowPrimitiveNames(true);
    QVERIFY(visibleCuboid->GetShowNames());
    QVERIFY(!hiddenCuboid->GetShowNames());
    QVERIFY(!hiddenSystem->GetShowNames());
    project->ShowPrimitiveNames(false);
    QVERIFY(!visibleCuboid->GetShowNames());
    QCOMPARE(project->projectSettings->showLayerColour, storedColour);
    QCOMPARE(project->projectSettings->showAnnotations, storedNames);
}

// Centre lines are recomputed only while shown, and the refresh may run
// inside another walk over the layers.
void TstDisplaySwitches::centreLineRefresh()
{
    class CountingSystem : public RecordingSystem
    {
    public:
        CountingSystem()
            : RecordingSystem(QStringLiteral("Counting"))
        {
            auto *cabinet = new QelFrontRearCenter;
            SetSpeakerFaceData({cabinet});
        }
    };
    auto *system = new CountingSystem;
    shown->InsertObject(system);
    auto *venue = new TestCuboid(QVector3D(), QStringLiteral("V"));
    shown->InsertObject(venue);
    vtkPolyData *lines = system->GetCenterLinePolyData();

    project->projectSettings->centreLinesVisible = false;
    lines->GetPoints()->InsertNextPoint(1, 2, 3);
    project->UpdateCenterLinesOnPrimitiveThroughChanges();
    QCOMPARE(lines->GetNumberOfPoints(), vtkIdType(1));

    // An outer walk with the manager's centre-line cursor, refreshing at each
    // step: the refresh keeps its own position, so every layer is visited once.
    project->projectSettings->centreLinesVisible = true;
    int visited = 0;
    for (QelLayer *layer = project->layerManager->GetFirstLayerForCenterLineUpdate(); layer;
         layer = project->layerManager->GetNextLayeForCenterLineUpdate()) {
        ++visited;
        project->UpdateCenterLinesOnPrimitiveThroughChanges();
    }
    QCOMPARE(visited, project->layerManager->GetNumberOfLayers());
    QVERIFY(lines->GetNumberOfPoints() != 1);
}

void TstDisplaySwitches::representationWithPressureMap()
{
    auto *plain = new TestCuboid(QVector3D(), QStringLiteral("Plain"));
    auto *listening = new TestCuboid(QVector3D(), QStringLiteral("Listening"));
    listening->CalculateFaces();
    listening->SetFaceAsListeningSurface(0, 1, 0.0, false, false);
    shown->InsertObject(plain);
    hidden->InsertObject(listening);

    project->ToggleRepresentation(QEL_SURFACE, true);
    QCOMPARE(plain->GetRepresentation(), QEL_SURFACE);
    QCOMPARE(listening->GetRepresentation(), QEL_SURFACE);

    std::vector<QelListeningSurfaceActor *> map;
    for (int view = 0; view < 4; ++view)
        map.push_back(new QelListeningSurfaceActor);
    project->prediction->AddListeningSurfaceActor(map);
    project->ToggleRepresentation(QEL_WIREFRAME, true);
    project->ToggleRepresentation(QEL_SURFACE, true);
    QCOMPARE(plain->GetRepresentation(), QEL_SURFACE);
    QCOMPARE(listening->GetRepresentation(), QEL_WIREFRAME);
}

void TstDisplaySwitches::extrudeCheck_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("flat");
    QTest::addColumn<int>("code");
    QTest::newRow("nothing picked") << -1 << false << 0;
    QTest::newRow("unknown id") << -2 << false << 0;
    QTest::newRow("rectangle") << int(QEL_RECTANGLE) << true << 0;
    QTest::newRow("cuboid") << int(QEL_CUBOID) << false << 29;
    QTest::newRow("group") << int(QEL_GROUPED_OBJECT) << true << 27;
    QTest::newRow("system group") << int(QEL_GROUPED_SYSTEM_OBJECT) << false << 27;
}

void TstDisplaySwitches::extrudeCheck()
{
    QFETCH(int, kind);
    QFETCH(bool, flat);
    QFETCH(int, code);
    if (kind >= 0) {
        auto *object = new TestObject(static_cast<QEL_OBJECT_TYPE>(kind), QStringLiteral("Picked"));
        object->setIs2D(flat);
        shown->InsertObject(object);
        project->setPickedIdList({object->GetObjectGUID()});
    } else if (kind == -2) {
        project->setPickedIdList({QStringLiteral("{00000000-0000-0000-0000-000000000001}")});
    }
    QCOMPARE(project->ExtrudeOperation2DPrimitiveCheck(), code);
}

void TstDisplaySwitches::positionAfterAutoSplay()
{
    auto record = [](const QString &name) {
        QelSystemLoudSpeakerAnchor *anchor = NewAnchor(name);
        anchor->setToeAngle(10.0);
        return std::unique_ptr<QelSystemLoudSpeakerArray>(new QelSystemLoudSpeakerArray(anchor, {}, {}));
    };
    auto flown = record(QStringLiteral("Flown 1"));
    auto single = record(QStringLiteral("Single 1"));
    project->flownArrays.insert(QStringLiteral("Flown 1"), flown.get());
    project->singleArrays.insert(QStringLiteral("Single 1"), single.get());

    project->ChangePositionRotation(QStringLiteral("Single 1"), 7, 8, 9, 45);
    QCOMPARE(single->getAnchor()->getToeAngle(), 10.0);

    project->ChangePositionRotation(QStringLiteral("Flown 1"), 7, 8, 9, 45);
    QelSystemLoudSpeakerAnchor *anchor = flown->getAnchor();
    QCOMPARE(QVector4D(float(anchor->getX()), float(anchor->getY()), float(anchor->getZ()), float(anchor->getToeAngle())),
             QVector4D(7, 8, 9, 45));
    project->flownArrays.clear();
    project->singleArrays.clear();
}

void TstDisplaySwitches::compareDoubleValues_data()
{
    QTest::addColumn<double>("first");
    QTest::addColumn<bool>("same");
    QTest::newRow("1e-5 apart") << 1.00001 << true;
    QTest::newRow("2e-5 apart") << 1.00002 << false;
    QTest::newRow("equal") << 1.0 << true;
    QTest::newRow("1e-5 below") << 0.99999 << true;
}

void TstDisplaySwitches::compareDoubleValues()
{
    QFETCH(double, first);
    QFETCH(bool, same);
    const double a[2] = {1.0, 2.0};
    const double b[2] = {first, 2.0};
    QCOMPARE(QelProject::CompareDoubleValues(a, b, 2), same);
    // Only the first count elements are compared.
    const double c[2] = {1.0, 9.0};
    QVERIFY(QelProject::CompareDoubleValues(a, c, 1));
    QVERIFY(!QelProject::CompareDoubleValues(a, c, 2));
}

void TstDisplaySwitches::previewSlots()
{
    using Getter = QelSystemObject *(QelProject::*)() const;
    using Setter = void (QelProject::*)(QelSystemObject *);
    const std::vector<std::pair<Getter, Setter>> previews = {
        {&QelProject::GetFlownObjecrForPreview, &QelProject::SetFlownObjectForPreview},
        {&QelProject::GetGroundObjecrForPreview, &QelProject::SetGroundObjectForPreview},
        {&QelProject::GetPointObjectForPreview, &QelProject::SetPointObjectForPreview},
        {&QelProject::GetNPointObjectForPreview, &QelProject::SetNPointObjectForPreview},
        {&QelProject::GetIndividualObjectForPreview, &QelProject::SetIndividualObjectForPreview},
        {&QelProject::GetKolObjectForPreview, &QelProject::SetKolObjectForPreview},
        {&QelProject::GetGradientObjectForPreview, &QelProject::SetGradientObjectForPreview},
        {&QelProject::GetMicObjectPreview, &QelProject::SetMicObjectPreview},
    };
    std::vector<std::unique_ptr<QelSystemObject>> objects;
    for (const auto &slot : previews) {
        objects.emplace_back(new QelSystemObject);
        (project->*slot.second)(objects.back().get());
    }
    // Each slot holds its own object: no setter writes another slot.
    for (size_t i = 0; i < previews.size(); ++i)
        QCOMPARE((project->*previews[i].first)(), objects[i].get());
    for (const auto &slot : previews)
        (project->*slot.second)(nullptr);
}

QTEST_GUILESS_MAIN(TstDisplaySwitches)
#include "tst_display_switches.moc"
