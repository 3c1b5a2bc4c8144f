// The loudspeaker/microphone scene object in the four model views, bound to
// real interactors: which lists receive the body, line, marker and beam
// actors and which of them carry a handle; the preview; a second Update; a
// failed Update that leaves nothing behind; the display switches and their
// forcing by speaker type; the beam axes of a column by its processor's beam
// type; the handle's pivot landing on the anchor; and the drawn picture.
#include "Graphics/QelActor.h"
#include "Graphics/QelAxesIndicator.h"
#include "Graphics/QelCrossLineMarker.h"
#include "Graphics/QelFrontRearCenter.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Processor/QelBeamControlSettings.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelProcessorSettingsInit.h"
#include "Project/QelProjectSettings.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "tests/Graphics/FourViewWindows.h"
#include "tests/SpeakerData/LogTail.h"
#include "tests/Systems/SystemObjectFixture.h"

#include "Application/QelConstants.h"

#include <QTest>

#include <vtkCamera.h>
#include <vtkMapper.h>
#include <vtkProperty.h>
#include <vtkTransform.h>

#include <stdexcept>

namespace {
// A system object whose placement step throws once, after every actor was
// made: the failure comes at the last moment of Update.
class FailingOnceObject : public QelSystemObject
{
public:
    void GetScaleInTransform(vtkTransform *t) override
    {
        if (failNext) {
            failNext = false;
            throw std::runtime_error("placement refused");
        }
        QelSystemObject::GetScaleInTransform(t);
    }
    bool failNext = true;
};

bool HasHandle(vtkActor *actor)
{
    QelActor *a = QelActor::SafeDownCast(actor);
    return a && a->GetAxisIndicator();
}

std::vector<QelCrossLineMarker *> Markers(QelSystemObject *object)
{
    return {object->GetFOLMarker(), object->GetROLMarker(), object->GetCOGMarker(), object->GetBaseMarker()};
}

// Every actor of the list has this visibility (and the list is not empty).
bool AllVisible(const std::vector<vtkActor *> &list, bool visible)
{
    if (list.empty())
        return false;
    for (vtkActor *actor : list)
        if (static_cast<bool>(actor->GetVisibility()) != visible)
            return false;
    return true;
}

// Test access to the beam lists: the protected members are named through
// this class and read from the object as it is (it is no probe).
class ViewsProbe : public QelSystemObject
{
public:
    static const std::vector<vtkActor *> &BeamList(QelSystemObject *object, int n)
    {
        using List = std::vector<vtkActor *> QelSystemObject::*;
        const List lists[6] = {&ViewsProbe::beamCenterLine1Actor, &ViewsProbe::beamEdge1Actor,
                               &ViewsProbe::beamEdge2Actor,       &ViewsProbe::beamCenterLine2Actor,
                               &ViewsProbe::beamEdge3Actor,       &ViewsProbe::beamEdge4Actor};
        return object->*lists[n];
    }
};

size_t ListSize(QelSystemObject *object, int view)
{
    switch (view) {
    case 0: return object->GetViewPort1ActorList().size();
    case 1: return object->GetViewPort2ActorList().size();
    case 2: return object->GetViewPort3ActorList().size();
    default: return object->GetViewPort4ActorList().size();
    }
}
} // namespace

class TestSystemObjectViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void updateWithFourInteractors();
    void updateOfAColumn();
    void previewHasOneView();
    void secondUpdateAddsNothing();
    void microphoneMovesButDoesNotTurn();
    void failedUpdateLeavesNothingBehind();
    void switchesAndForcing_data();
    void switchesAndForcing();
    void microphoneSwitchesAreOnlyStored();
    void centreLine_data();
    void centreLine();
    void beamAxesByBeamType_data();
    void beamAxesByBeamType();
    void beamLinesOnlyForColumns();
    void hiddenLayerHidesBeamEdges();
    void pivotLandsOnAnchor();
    void duplicatesAndMappers();
    void drawnInTheFirstView();
    void singleFirstBuildResetsThePivot();

private:
    LogTail log;
};

void TestSystemObjectViews::initTestCase()
{
    log.open();
}

void TestSystemObjectViews::updateWithFourInteractors()
{
    SystemObjectFixture f;
    FourViewWindows views;
    QelSystemObject *object = f.AddSystem(SystemKind::Flown, QStringLiteral("Hang"));
    object->SetInput(Box(-0.3, 0.3, -0.5, 0.5, -0.4, 0.4));
    // View 2 has no interactor.
    object->Update({views.interactors[0], nullptr, views.interactors[2], views.interactors[3]}, false);
    QVERIFY(object->IsRendered());
    QCOMPARE(object->GetActor(), object->GetViewPort1ActorList().front());
    // Body, two lines and four markers in every view.
    for (int view = 0; view < 4; ++view)
        QCOMPARE(ListSize(object, view), size_t(7));
    const std::vector<vtkActor *> bodies = {
        object->GetViewPort1ActorList().front(), object->GetViewPort2ActorList().front(),
        object->GetViewPort3ActorList().front(), object->GetViewPort4ActorList().front()};
    const bool handle[4] = {true, false, true, true};
    for (int view = 0; view < 4; ++view) {
        auto *body = QelActor::SafeDownCast(bodies[static_cast<size_t>(view)]);
        QVERIFY(body);
        QCOMPARE(body->GetOwner(), object);
        QCOMPARE(body->GetActorID(), object->GetObjectGUID());
        QCOMPARE(HasHandle(body), handle[view]);
        if (handle[view])
            QVERIFY(body->GetAxisIndicator()->getIsRotationEnabled());
    }
    QVERIFY(!QelActor::SafeDownCast(bodies[0])->GetAxisIndicator()->getIsScalingEnabled());

    // Lines and markers: four actors each, one per view, none with a handle.
    std::vector<std::vector<vtkActor *>> lists = {object->GetCenterLineActorList(), object->GetCogLineActorList()};
    for (QelCrossLineMarker *marker : Markers(object))
        lists.push_back(marker->followerActors);
    for (const auto &list : lists) {
        QCOMPARE(list.size(), size_t(4));
        for (vtkActor *actor : list) {
            QVERIFY(!HasHandle(actor));
            QVERIFY(!actor->GetPickable());
        }
    }
    for (int view = 0; view < 4; ++view) {
        std::vector<vtkActor *> viewList = view == 0   ? object->GetViewPort1ActorList()
                                           : view == 1 ? object->GetViewPort2ActorList()
                                           : view == 2 ? object->GetViewPort3ActorList()
                                                       : object->GetViewPort4ActorList();
        for (const auto &list : lists)
            QCOMPARE(std::count(viewList.begin(), viewList.end(), list[static_cast<size_t>(view)]), 1L);
    }
    QCOMPARE(QelActor::SafeDownCast(object->GetCenterLineActorList().front())->GetName(), QStringLiteral("centerLines"));
    vtkActor *cog = object->GetCogLineActorList().front();
    QCOMPARE(QelActor::SafeDownCast(cog)->GetName(), QStringLiteral("COGLine"));
    QCOMPARE(cog->GetProperty()->GetLineWidth(), 3.0f);
    // Copies share the source's property.
    QCOMPARE(object->GetCogLineActorList()[2]->GetProperty(), cog->GetProperty());
    // The marker's own actor is the view-1 entry.
    QCOMPARE(object->GetFOLMarker()->followerActors.front(), object->GetFOLMarker()->markerActor.GetPointer());
}

void TestSystemObjectViews::updateOfAColumn()
{
    SystemObjectFixture f;
    FourViewWindows views;
    QelSystemObject *object = f.AddSystem(SystemKind::Column, QStringLiteral("Col"));
    object->SetInput(Box(-0.1, 0.1, -0.1, 0.1, -1.0, 1.0));
    object->Update({views.interactors[0], views.interactors[1], views.interactors[2], views.interactors[3]}, false);
    // Six beam actors more in every view.
    for (int view = 0; view < 4; ++view)
        QCOMPARE(ListSize(object, view), size_t(13));
    for (int n = 0; n < 6; ++n) {
        const auto &list = ViewsProbe::BeamList(object, n);
        QCOMPARE(list.size(), size_t(4));
        QCOMPARE(QelActor::SafeDownCast(list.front())->GetName(), QStringLiteral("BeamLine"));
        for (vtkActor *actor : list)
            QVERIFY(!HasHandle(actor));
    }
    // Without a dual-beam processor the second axis stays hidden; the edges
    // of both beams follow the project's beam-line switch (on).
    QVERIFY(AllVisible(ViewsProbe::BeamList(object, 3), false));
    for (int n : {1, 2, 4, 5})
        QVERIFY(AllVisible(ViewsProbe::BeamList(object, n), true));
    const double *grey = ViewsProbe::BeamList(object, 0).front()->GetProperty()->GetColor();
    QCOMPARE(grey[0], 0.8);
    // Beam edges off in the project: hidden straight after Update.
    QelSystemObject *second = f.AddSystem(SystemKind::Column, QStringLiteral("Col 2"));
    second->SetInput(Box(-0.1, 0.1, -0.1, 0.1, -1.0, 1.0));
    f.project->projectSettings->beamLinesVisible = false;
    second->Update({nullptr, nullptr, nullptr, nullptr}, false);
    QVERIFY(AllVisible(ViewsProbe::BeamList(second, 1), false));
    QVERIFY(AllVisible(ViewsProbe::BeamList(second, 5), false));
}

void TestSystemObjectViews::previewHasOneView()
{
    SystemObjectFixture f;
    FourViewWindows views;
    QelSystemObject *object = f.AddSystem(SystemKind::Column, QStringLiteral("Col"));
    object->SetInput(Box(-0.1, 0.1, -0.1, 0.1, -1.0, 1.0));
    // Only the first entry is read in a preview.
    object->Update({views.interactors[0], views.interactors[1]}, true);
    QCOMPARE(ListSize(object, 0), size_t(13));
    for (int view = 1; view < 4; ++view)
        QCOMPARE(ListSize(object, view), size_t(0));
    QCOMPARE(object->GetCenterLineActorList().size(), size_t(1));
    QCOMPARE(object->GetCogLineActorList().size(), size_t(1));
    for (QelCrossLineMarker *marker : Markers(object))
        QCOMPARE(marker->followerActors.size(), size_t(1));
    for (int n = 0; n < 6; ++n)
        QCOMPARE(ViewsProbe::BeamList(object, n).size(), size_t(1));
    QVERIFY(HasHandle(object->GetActor()));
}

void TestSystemObjectViews::secondUpdateAddsNothing()
{
    SystemObjectFixture f;
    FourViewWindows views;
    QelSystemObject *object = f.AddSystem(SystemKind::Gradient, QStringLiteral("Sub"));
    // Nothing to draw yet: nothing is made.
    object->Update({views.interactors[0], nullptr, nullptr, nullptr}, false);
    QVERIFY(!object->IsRendered());
    QCOMPARE(ListSize(object, 0), size_t(0));
    object->SetInput(Box(-0.5, 0.5, -0.5, 0.5, -0.5, 0.5));
    object->SetIsClone(true);
    object->Update({views.interactors[0], nullptr, nullptr, nullptr}, false);
    QVERIFY(!object->IsClone());
    vtkActor *body = object->GetActor();
    object->Update({views.interactors[0], views.interactors[1], nullptr, nullptr}, false);
    for (int view = 0; view < 4; ++view)
        QCOMPARE(ListSize(object, view), size_t(7));
    QCOMPARE(object->GetActor(), body);
    QCOMPARE(object->GetCenterLineActorList().size(), size_t(4));
}

void TestSystemObjectViews::microphoneMovesButDoesNotTurn()
{
    SystemObjectFixture f;
    FourViewWindows views;
    QelSystemObject *mic = f.AddMicrophone(QStringLiteral("Mic"), nullptr, 1, 1, 1);
    mic->SetInput(Box(-0.05, 0.05, -0.05, 0.05, -0.05, 0.05));
    mic->Update({views.interactors[0], nullptr, nullptr, nullptr}, false);
    QelAxesIndicator *handle = QelActor::SafeDownCast(mic->GetActor())->GetAxisIndicator();
    QVERIFY(handle);
    QVERIFY(!handle->getIsRotationEnabled());
    QVERIFY(!handle->getIsScalingEnabled());
    QVERIFY(handle->IsGeometryInitialised()); // it can still be moved
}

void TestSystemObjectViews::failedUpdateLeavesNothingBehind()
{
    SystemObjectFixture f;
    FourViewWindows views;
    auto *object = new FailingOnceObject();
    object->SetName(QStringLiteral("Col"));
    object->setSpeakerType(QEL_SPEAKER_SINGLE);
    object->setIsKOL(true);
    object->SetLayer(f.first);
    f.first->InsertObject(object);
    object->SetInput(Box(-0.1, 0.1, -0.1, 0.1, -1.0, 1.0));
    log.mark();
    object->Update({views.interactors[0], views.interactors[1], views.interactors[2], views.interactors[3]}, false);
    QCOMPARE(log.messages().filter(QStringLiteral("Exception during update: ")),
             QStringList{QStringLiteral("Exception during update: placement refused")});
    QVERIFY(!object->IsRendered());
    QVERIFY(!object->GetActor());
    for (int view = 0; view < 4; ++view)
        QCOMPARE(ListSize(object, view), size_t(0));
    QVERIFY(object->GetCenterLineActorList().empty());
    QVERIFY(object->GetCogLineActorList().empty());
    for (QelCrossLineMarker *marker : Markers(object))
        QVERIFY(marker->followerActors.empty());
    for (int n = 0; n < 6; ++n)
        QVERIFY(ViewsProbe::BeamList(object, n).empty());

    // The retry builds everything once.
    object->Update({views.interactors[0], views.interactors[1], views.interactors[2], views.interactors[3]}, false);
    QVERIFY(object->IsRendered());
    for (int view = 0; view < 4; ++view)
        QCOMPARE(ListSize(object, view), size_t(13));
    QCOMPARE(object->GetCenterLineActorList().size(), size_t(4));
    QCOMPARE(object->GetFOLMarker()->followerActors.size(), size_t(4));
    QVERIFY(HasHandle(object->GetActor()));
}

void TestSystemObjectViews::switchesAndForcing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("shownAfterUpdate");     // FOL, ROL, COG markers and COG line
    QTest::addColumn<bool>("baseAfterUpdate");
    QTest::addColumn<bool>("shownAfterLayer");      // the same after the layer-level switches
    QTest::addColumn<bool>("baseAfterLayer");
    QTest::newRow("flown") << static_cast<int>(SystemKind::Flown) << true << true << true << true;
    QTest::newRow("ground stacked") << static_cast<int>(SystemKind::GroundStacked) << true << true << true << false;
    QTest::newRow("point source") << static_cast<int>(SystemKind::PointSource) << false << false << false << false;
    QTest::newRow("N-point source") << static_cast<int>(SystemKind::NPointSource) << false << false << false << false;
    QTest::newRow("single") << static_cast<int>(SystemKind::Single) << false << false << false << false;
    QTest::newRow("column") << static_cast<int>(SystemKind::Column) << false << false << false << false;
    QTest::newRow("gradient") << static_cast<int>(SystemKind::Gradient) << true << true << true << true;
}

void TestSystemObjectViews::switchesAndForcing()
{
    QFETCH(int, kind);
    QFETCH(bool, shownAfterUpdate);
    QFETCH(bool, baseAfterUpdate);
    QFETCH(bool, shownAfterLayer);
    QFETCH(bool, baseAfterLayer);
    SystemObjectFixture f;
    FourViewWindows views;
    QelSystemObject *object = f.AddSystem(static_cast<SystemKind>(kind), QStringLiteral("System"));
    object->SetInput(Box(-0.5, 0.5, -0.5, 0.5, -0.5, 0.5));
    // Before rendering the switches are only stored.
    object->ShowFOLMarker(true);
    object->ShowROLMarker(true);
    object->ShowBaseMarker(true);
    object->ShowCOGLine(true); // and the COG marker with it
    QVERIFY(object->GetShowCOGMarker());
    object->Update({views.interactors[0], views.interactors[1], views.interactors[2], views.interactors[3]}, false);
    auto check = [&](bool shown, bool base, const char *when) {
        QVERIFY2(AllVisible(object->GetFOLMarker()->followerActors, shown), when);
        QVERIFY2(AllVisible(object->GetROLMarker()->followerActors, shown), when);
        QVERIFY2(AllVisible(object->GetCOGMarker()->followerActors, shown), when);
        QVERIFY2(AllVisible(object->GetCogLineActorList(), shown), when);
        QVERIFY2(AllVisible(object->GetBaseMarker()->followerActors, base), when);
    };
    check(shownAfterUpdate, baseAfterUpdate, "after Update");
    object->SetLayerFOLMarkerVisibility(true);
    object->SetLayerROLMarkerVisibility(true);
    object->SetLayerBaseMarkerVisibility(true);
    object->SetLayerCOGLineVisibility(true);
    check(shownAfterLayer, baseAfterLayer, "after the layer-level switches");

    // The object-level switch alone applies only the two-switch rule ...
    object->ShowFOLMarker(true);
    QVERIFY(AllVisible(object->GetFOLMarker()->followerActors, true));
    // ... until the next layer-level call forces it again.
    object->SetLayerFOLMarkerVisibility(true);
    QVERIFY(AllVisible(object->GetFOLMarker()->followerActors, shownAfterLayer));
    // Either switch off hides.
    object->SetLayerCOGLineVisibility(false);
    QVERIFY(AllVisible(object->GetCogLineActorList(), false));
    QVERIFY(AllVisible(object->GetCOGMarker()->followerActors, false));
    object->SetLayerCOGLineVisibility(true);
    object->ShowCOGLine(false);
    QVERIFY(AllVisible(object->GetCogLineActorList(), false));
    QVERIFY(AllVisible(object->GetCOGMarker()->followerActors, false));
    // The direct COG-line switch ignores the kind and stores nothing.
    object->SetCogLineVisibility(true);
    QVERIFY(AllVisible(object->GetCogLineActorList(), true));
    QVERIFY(!object->GetShowCOGLine());
}

void TestSystemObjectViews::microphoneSwitchesAreOnlyStored()
{
    SystemObjectFixture f;
    QelSystemObject *mic = f.AddMicrophone(QStringLiteral("Mic"), nullptr, 0, 0, 0);
    mic->SetInput(Box(-0.05, 0.05, -0.05, 0.05, -0.05, 0.05));
    mic->Update({nullptr, nullptr, nullptr, nullptr}, false);
    mic->ShowFOLMarker(true);
    mic->ShowCOGLine(true);
    mic->ShowCenterLine(true);
    mic->SetLayerBaseMarkerVisibility(false);
    QVERIFY(mic->GetShowFOLMarker() && mic->GetShowCOGLine() && mic->GetShowCenterLine());
    QVERIFY(!mic->GetLayerBaseMarkerVisibility());
    QVERIFY(AllVisible(mic->GetFOLMarker()->followerActors, false));
    QVERIFY(AllVisible(mic->GetCogLineActorList(), false));
    QVERIFY(AllVisible(mic->GetCenterLineActorList(), false));
}

void TestSystemObjectViews::centreLine_data()
{
    QTest::addColumn<bool>("object");
    QTest::addColumn<bool>("layer");
    QTest::addColumn<bool>("systemFlag");
    QTest::addColumn<bool>("visible");
    QTest::newRow("all on") << true << true << true << true;
    QTest::newRow("object off") << false << true << true << false;
    QTest::newRow("layer off") << true << false << true << false;
    QTest::newRow("system flag off") << true << true << false << false;
}

void TestSystemObjectViews::centreLine()
{
    QFETCH(bool, object);
    QFETCH(bool, layer);
    QFETCH(bool, systemFlag);
    QFETCH(bool, visible);
    SystemObjectFixture f;
    QelSystemObject *system = f.AddSystem(SystemKind::Single, QStringLiteral("Fill"));
    system->SetInput(Box(-0.5, 0.5, -0.5, 0.5, -0.5, 0.5));
    auto *record = new QelFrontRearCenter();
    record->systemCenterLine = systemFlag;
    system->SetSpeakerFaceData({record});
    system->Update({nullptr, nullptr, nullptr, nullptr}, false);
    system->ShowCenterLine(!visible); // the opposite first, so that a change must happen
    system->SetLayerCenterlineVisibility(true);
    system->ShowCenterLine(object);
    system->SetLayerCenterlineVisibility(layer);
    QVERIFY(AllVisible(system->GetCenterLineActorList(), visible));
    QCOMPARE(system->GetShowCenterLine(), object);
    QCOMPARE(system->GetLayerCenterLineVisibility(), layer);
}

void TestSystemObjectViews::beamAxesByBeamType_data()
{
    QTest::addColumn<int>("beamType"); // -1: no processor of the column's name
    QTest::addColumn<bool>("secondAxis");
    QTest::newRow("no processor") << -1 << false;
    QTest::newRow("single beam") << static_cast<int>(QEL_BEAM_TYPE_SINGLE) << false;
    QTest::newRow("top split") << static_cast<int>(QEL_BEAM_TYPE_TOP_SPLIT) << true;
    QTest::newRow("bottom split") << static_cast<int>(QEL_BEAM_TYPE_BOTTOM_SPLIT) << true;
}

void TestSystemObjectViews::beamAxesByBeamType()
{
    QFETCH(int, beamType);
    QFETCH(bool, secondAxis);
    SystemObjectFixture f;
    if (beamType >= 0) {
        QelDeviceConfigurationSettings *processor =
            QelProcessorSettingsInit::CreateDeviceObject(QelConst::PROCESSOR_KOL_64, QStringLiteral("Col"));
        QVERIFY(processor && processor->getBeamControlSettings());
        processor->getBeamControlSettings()->setBeamType(static_cast<QEL_BEAM_TYPE>(beamType));
        f.project->processors.insert(QStringLiteral("Col"), processor);
        f.project->processorNames << QStringLiteral("Col");
    }
    QelSystemObject *column = f.AddSystem(SystemKind::Column, QStringLiteral("Col"));
    column->SetInput(Box(-0.1, 0.1, -0.1, 0.1, -1.0, 1.0));
    column->Update({nullptr, nullptr, nullptr, nullptr}, false);
    column->SetCenterLineVisibility(true);
    QVERIFY(AllVisible(ViewsProbe::BeamList(column, 0), true));
    QVERIFY(AllVisible(ViewsProbe::BeamList(column, 3), secondAxis));
    // A column has no centre line of its own to switch.
    QVERIFY(AllVisible(column->GetCenterLineActorList(), false));
    column->SetCenterLineVisibility(false);
    QVERIFY(AllVisible(ViewsProbe::BeamList(column, 0), false));
    QVERIFY(AllVisible(ViewsProbe::BeamList(column, 3), false));

    // The edges of both beams follow ToggleBeamLines whatever the beam type.
    column->ToggleBeamLines(true);
    for (int n : {1, 2, 4, 5})
        QVERIFY(AllVisible(ViewsProbe::BeamList(column, n), true));
    column->ToggleBeamLines(false);
    for (int n : {1, 2, 4, 5})
        QVERIFY(AllVisible(ViewsProbe::BeamList(column, n), false));
}

void TestSystemObjectViews::beamLinesOnlyForColumns()
{
    SystemObjectFixture f;
    QelSystemObject *single = f.AddSystem(SystemKind::Single, QStringLiteral("Fill"));
    single->SetInput(Box(-0.5, 0.5, -0.5, 0.5, -0.5, 0.5));
    single->Update({nullptr, nullptr, nullptr, nullptr}, false);
    for (int n = 0; n < 6; ++n)
        QVERIFY(ViewsProbe::BeamList(single, n).empty());
    single->SetCenterLineVisibility(true);
    QVERIFY(AllVisible(single->GetCenterLineActorList(), true));
    single->ToggleBeamLines(false);
    QVERIFY(AllVisible(single->GetCenterLineActorList(), true));
}

void TestSystemObjectViews::hiddenLayerHidesBeamEdges()
{
    SystemObjectFixture f;
    f.project->UpdateUserDefinedLimits();
    QelSystemObject *column = f.AddSystem(SystemKind::Column, QStringLiteral("Col"));
    column->SetInput(Box(-0.1, 0.1, -0.1, 0.1, -1.0, 1.0));
    column->Update({nullptr, nullptr, nullptr, nullptr}, false);
    QVERIFY(AllVisible(ViewsProbe::BeamList(column, 1), true));
    bool through = false;
    f.first->ToggleVisibility(through, false, false, std::string());
    QVERIFY(!f.first->GetLayerVisibility());
    for (int n : {1, 2, 4, 5})
        QVERIFY(AllVisible(ViewsProbe::BeamList(column, n), false));
}

void TestSystemObjectViews::pivotLandsOnAnchor()
{
    SystemObjectFixture f;
    FourViewWindows views;
    QelSystemLoudSpeakerArray *record = nullptr;
    QelSystemObject *object = f.AddSystem(SystemKind::Flown, QStringLiteral("Hang"), &record);
    object->SetMathModel(new QelSpeakerSystemMathModel());
    object->SetInput(Box(0.0, 0.6, -0.5, 0.5, -1.0, 0.0));
    object->Update({views.interactors[0], nullptr, nullptr, nullptr}, false);
    QelAxesIndicator *handle = QelActor::SafeDownCast(object->GetActor())->GetAxisIndicator();
    QVERIFY(handle);
    QelSystemLoudSpeakerAnchor *anchor = record->getAnchor();
    anchor->setX(4.0);
    anchor->setY(-3.0);
    anchor->setZ(9.0);
    anchor->setTiltAngle(-12.0);
    anchor->setToeAngle(45.0);
    object->SetRotation(0.0, -12.0, 45.0);
    object->UpdateLSModelFromSettings();
    double landed[3];
    object->GetTransform()->TransformPoint(handle->pivot, landed);
    QVERIFY(std::fabs(landed[0] - 4.0) < 1e-9);
    QVERIFY(std::fabs(landed[1] + 3.0) < 1e-9);
    QVERIFY(std::fabs(landed[2] - 9.0) < 1e-9);
    QCOMPARE(object->GetPrimitiveProperties()->getX(), 4.0f);
    QCOMPARE(anchor->getToeAngle(), 45.0);
}

void TestSystemObjectViews::duplicatesAndMappers()
{
    SystemObjectFixture f;
    FourViewWindows views;
    QelSystemObject *object = f.AddSystem(SystemKind::Flown, QStringLiteral("Hang"));
    object->SetInput(Box(-0.5, 0.5, -0.5, 0.5, -0.5, 0.5));
    object->Update({views.interactors[0], views.interactors[1], views.interactors[2], views.interactors[3]}, false);

    // A copy of the body bound to an interactor gets a handle; one without stays bare.
    vtkSmartPointer<QelActor> bound;
    bound.TakeReference(object->GetDuplicateActor(views.interactors[1]));
    QVERIFY(HasHandle(bound));
    QCOMPARE(bound->GetOwner(), object);
    vtkSmartPointer<QelActor> bare;
    bare.TakeReference(object->GetDuplicateActor(nullptr));
    QVERIFY(bare && !HasHandle(bare));
    QVERIFY(!QelActor::SafeDownCast(object->GetActor())->GetAxisIndicator()->getIsScalingEnabled());

    // The bodies of all views are rebound to the object's geometry.
    vtkSmartPointer<vtkPolyData> stray = Box(0, 1, 0, 1, 0, 1);
    std::vector<vtkActor *> bodies = {object->GetViewPort1ActorList().front(), object->GetViewPort2ActorList().front(),
                                      object->GetViewPort3ActorList().front(),
                                      object->GetViewPort4ActorList().front()};
    for (vtkActor *body : bodies)
        body->GetMapper()->SetInputDataObject(stray);
    object->UpdateMappers();
    for (vtkActor *body : bodies)
        QCOMPARE(body->GetMapper()->GetInput(), object->GetDataAsItIs());

    // One more actor spread over the views and into its list.
    std::vector<vtkActor *> extra;
    vtkSmartPointer<QelActor> line;
    line.TakeReference(QelActor::New());
    object->AddActorToViewportList(line, false, extra);
    QCOMPARE(extra.size(), size_t(4));
    QCOMPARE(object->GetViewPort1ActorList().back(), line.GetPointer());
    QCOMPARE(object->GetViewPort4ActorList().back(), extra[3]);
    std::vector<vtkActor *> previewOnly;
    object->AddActorToViewportList(line, true, previewOnly);
    QCOMPARE(previewOnly.size(), size_t(1));
    QCOMPARE(ListSize(object, 1), size_t(8));
    // The lists given here are the test's: release their references.
    for (vtkActor *actor : extra)
        actor->Delete();
    previewOnly.front()->Delete();
}

void TestSystemObjectViews::drawnInTheFirstView()
{
    SystemObjectFixture f;
    FourViewWindows views;
    QelSystemObject *object = f.AddSystem(SystemKind::Flown, QStringLiteral("Hang"));
    object->SetRepresentation(QEL_SURFACE);
    object->SetInput(Box(-1.0, 1.0, -1.0, 1.0, -1.0, 1.0));
    object->Update({views.interactors[0], views.interactors[1], views.interactors[2], views.interactors[3]}, false);
    for (vtkActor *actor : object->GetViewPort1ActorList())
        views.renderers[0]->AddActor(actor);
    views.LookDown(0, 10);
    views.renderers[0]->ResetCameraClippingRange();
    ViewPixels picture = views.Grab(0, QStringLiteral("system_object_view1"));
    int centre[2], outside[2];
    views.ToDisplay(0, 0, 0, 1, centre);
    views.ToDisplay(0, 2.5, 0, 1, outside);
    // The body in its layer's colour at the middle, the background beside it.
    const double *c = f.first->GetLayerColor();
    const int dominant = c[0] >= c[1] && c[0] >= c[2] ? 0 : (c[1] >= c[2] ? 1 : 2);
    QVERIFY(picture.Brightness(centre[0], centre[1]) > 40);
    QVERIFY(picture.At(centre[0], centre[1], dominant) >= picture.At(centre[0], centre[1], (dominant + 1) % 3));
    QCOMPARE(picture.Brightness(outside[0], outside[1]), 0);
}

// The first build of a single loudspeaker starts its handle from the default
// pivot; later builds leave the pivot where it was put.
void TestSystemObjectViews::singleFirstBuildResetsThePivot()
{
    SystemObjectFixture f;
    FourViewWindows views;
    QelSystemObject *object = f.AddSystem(SystemKind::Single, QStringLiteral("Single"));
    object->SetInput(Box(-0.5, 0.5, -0.5, 0.5, -0.5, 0.5));
    object->Update({views.interactors[0], nullptr, nullptr, nullptr}, false);
    QelAxesIndicator *handle = QelActor::SafeDownCast(object->GetActor())->GetAxisIndicator();
    QVERIFY(handle);
    const double moved[3] = {1.0, 2.0, 3.0};
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 3; ++i)
            handle->pivot[i] = moved[i];
        object->UpdateDataWithChangeInModelIndividualLs();
        QVERIFY(object->GetMathModel());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(handle->pivot[i], pass == 0 ? 0.0 : moved[i]);
    }
}

QTEST_MAIN(TestSystemObjectViews)
#include "tst_system_object_views.moc"
