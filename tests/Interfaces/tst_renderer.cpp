// The renderer drawing a project into the canvas manager's four model views
// and taking it out again: actor list n in view n, group members never shown,
// the layer's visibility and the rebuild-from-saved-properties rule, text
// labels only when there is one per view, walks that leave the layer
// manager's stored cursor alone, clearing all, the picked or given objects
// (locked layers kept, the prediction flag, the refusals and their log
// lines), camera markers paired one per view, listening-surface actors and
// the views' backgrounds. Pictures are saved and read back.
#include "tests/Graphics/CubeActor.h"
#include "tests/Interfaces/ModelViewTestAccess.h"
#include "tests/Interfaces/RendererViewsFixture.h"
#include "tests/Layers/LayerTestObjects.h"
#include "tests/SpeakerData/LogTail.h"

#include "Graphics/QelCameraObject.h"
#include "Graphics/QelObjectFactory.h"
#include "Graphics/QelViewManager.h"
#include "Interfaces/QelRenderer.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"

#include <QApplication>
#include <QTest>

#include <vtkNew.h>
#include <vtkPropCollection.h>
#include <vtkTextActor.h>

#include <memory>

namespace {

// A scene object whose drawing a test controls: one cube per view list
// (centred at x) and a chosen number of text labels.
class SceneBox : public QelObject
{
public:
    SceneBox(QEL_OBJECT_TYPE kind, double x, int labels) : centreX(x), labelCount(labels) { objectType = kind; }
    ~SceneBox() override
    {
        for (vtkProp *label : textActors)
            label->Delete();
        textActors.clear();
    }
    vtkDataSet *GetData(const bool &) override { return nullptr; }
    bool Initialize() override { return true; }
    void Update(std::vector<vtkRenderWindowInteractor *> interactors, bool) override
    {
        ++updates;
        lastInteractorCount = int(interactors.size());
        for (auto *list : {&viewPort1Actors, &viewPort2Actors, &viewPort3Actors, &viewPort4Actors})
            list->push_back(CubeActor(this, 1.0, centreX));
        for (int i = 0; i < labelCount; ++i)
            textActors.push_back(vtkTextActor::New());
        isRendered = true;
    }
    void MakeInteractive() { isInteractive = true; }
    int updates = 0;
    int lastInteractorCount = -1;

private:
    double centreX;
    int labelCount;
};

// A scene object whose drawing ends the project's rebuild from saved
// properties, as the last object of a read does.
class RebuildEnder : public SceneBox
{
public:
    RebuildEnder(QelProject *project, double x) : SceneBox(QEL_UNSPECIFIED_OBJECT, x, 0), project(project) {}
    void Update(std::vector<vtkRenderWindowInteractor *> interactors, bool preview) override
    {
        SceneBox::Update(interactors, preview);
        project->setIsObjCreatedFromSavedProp(false);
    }

private:
    QelProject *project;
};

// An imported drawing that rebuilds one cube per view list on every update.
class RebuildingDrawing : public TestDrawing
{
public:
    explicit RebuildingDrawing(QEL_OBJECT_TYPE kind) : TestDrawing(kind) { AddLayers({"0"}); }
    void Update(std::vector<vtkRenderWindowInteractor *>, bool) override
    {
        ++updates;
        for (auto *list : {&viewPort1Actors, &viewPort2Actors, &viewPort3Actors, &viewPort4Actors})
            list->push_back(CubeActor(this, 1.0, 0.0));
        isRendered = true;
    }
    int updates = 0;
};

bool InView(vtkRenderer *renderer, vtkProp *prop)
{
    return renderer->HasViewProp(prop);
}

// Brightness of the picture at a pixel.
int Brightness(const QImage &image, const QPoint &p)
{
    const QRgb c = image.pixel(p);
    return std::max({qRed(c), qGreen(c), qBlue(c)});
}

} // namespace

class TestRenderer : public QObject
{
    Q_OBJECT

    std::unique_ptr<RendererViewsFixture> f;
    QelLayer *first = nullptr;
    QelLayer *second = nullptr;

    SceneBox *AddBox(QelLayer *layer, double x, QEL_OBJECT_TYPE kind = QEL_UNSPECIFIED_OBJECT, int labels = 0)
    {
        auto *box = new SceneBox(kind, x, labels);
        box->SetLayer(layer);
        f->project->layerManager->AddObjectToLayer(layer, box);
        return box;
    }
    // Which of the four views hold the object's actor list of that view.
    QList<bool> Shown(QelObject *object) const
    {
        const std::vector<vtkActor *> lists[4] = {object->GetViewPort1ActorList(), object->GetViewPort2ActorList(),
                                                  object->GetViewPort3ActorList(), object->GetViewPort4ActorList()};
        QList<bool> shown;
        for (int view = 0; view < 4; ++view)
            shown << (!lists[view].empty() && InView(f->RendererOf(view), lists[view].front()));
        return shown;
    }
    static QList<bool> All(bool value) { return {value, value, value, value}; }

private slots:
    void init()
    {
        f.reset(new RendererViewsFixture(true));
        QVERIFY(f->project && f->project->layerManager);
        first = NewNamedLayer(f->project->layerManager, "First");
        second = NewNamedLayer(f->project->layerManager, "Second");
        QVERIFY(first && second && first != second);
    }
    void cleanup() { f.reset(); }

    void twoLayersDrawnIntoFourViewsAndCleared();
    void groupMembersAndHiddenObjectsNeverShown();
    void interactiveObjectsGetTheViewsInteractors();
    void drawnObjectsUntouchedWithoutRedraw();
    void layerVisibilityAndTheSavedPropertiesRule();
    void rebuildEndingInsideTheWalk();
    void rebuildDrawsEachObjectReadOnce();
    void fullRedrawsHoldEveryPropOnce();
    void textActorsOnlyOnePerView_data();
    void textActorsOnlyOnePerView();
    void walksLeaveTheStoredCursor();
    void clearPickedOnly();
    void clearByIds_data();
    void clearByIds();
    void clearByIdsRefusals();
    void cameraMarkersPairedPerView();
    void listeningSurfaceActors();
    void onlyTheFirstDrawingRebuilt_data();
    void onlyTheFirstDrawingRebuilt();
    void backgroundsFollowTheSetting();
    void missingInputs();
};

void TestRenderer::twoLayersDrawnIntoFourViewsAndCleared()
{
    SceneBox *left = AddBox(first, -2.0);
    SceneBox *right = AddBox(second, 2.0);
    f->canvas->Render(false, false, false);
    QCOMPARE(Shown(left), All(true));
    QCOMPARE(Shown(right), All(true));
    // List n only in view n.
    QVERIFY(!InView(f->RendererOf(0), left->GetViewPort2ActorList().front()));
    QVERIFY(!InView(f->RendererOf(3), right->GetViewPort1ActorList().front()));

    for (int view = 0; view < 4; ++view)
        f->LookDown(view, 0.0, 0.0, 4.0);
    const QImage drawn = f->Picture(0, QStringLiteral("renderer-two-layers"));
    const QImage drawnLast = f->Picture(3, QStringLiteral("renderer-two-layers-view4"));
    for (const QImage &image : {drawn, drawnLast}) {
        QVERIFY(Brightness(image, f->PixelOf(0, -2.0, 0.0)) > 60);
        QVERIFY(Brightness(image, f->PixelOf(0, 2.0, 0.0)) > 60);
        QVERIFY(Brightness(image, f->PixelOf(0, 0.0, 0.0)) < 40);
    }

    f->canvas->ClearViews(false, false);
    QCOMPARE(Shown(left), All(false));
    QCOMPARE(Shown(right), All(false));
    const QImage cleared = f->Picture(0, QStringLiteral("renderer-two-layers-cleared"));
    QVERIFY(Brightness(cleared, f->PixelOf(0, -2.0, 0.0)) < 40);
    QVERIFY(Brightness(cleared, f->PixelOf(0, 2.0, 0.0)) < 40);

    // Drawn objects come back only when drawn ones are redrawn.
    f->canvas->Render(false, false, false);
    QCOMPARE(Shown(left), All(false));
    f->canvas->Render(true, false, false);
    QCOMPARE(Shown(left), All(true));
    QCOMPARE(Shown(right), All(true));
    QCOMPARE(left->updates, 1);
}

void TestRenderer::groupMembersAndHiddenObjectsNeverShown()
{
    SceneBox *member = AddBox(first, 0.0);
    member->SetIsGrouped(true);
    SceneBox *hidden = AddBox(second, 1.0);
    hidden->SetIsHidden(true);
    SceneBox *plain = AddBox(second, 2.0);
    f->canvas->Render(false, false, false);
    QCOMPARE(member->updates, 1);
    QCOMPARE(Shown(member), All(false));
    QCOMPARE(Shown(hidden), All(false));
    QCOMPARE(Shown(plain), All(true));
    // A member added to the views by someone else goes on the next redraw.
    for (int view = 0; view < 4; ++view)
        f->views.at(view)->AddActor(member->GetViewPort1ActorList().front(), false, true);
    f->canvas->Render(true, false, false);
    QCOMPARE(Shown(member), All(false));
    QVERIFY(!InView(f->RendererOf(0), member->GetViewPort1ActorList().front()));
    hidden->SetIsHidden(false);
    f->canvas->Render(true, false, false);
    QCOMPARE(Shown(hidden), All(true));
    QCOMPARE(Shown(member), All(false));
}

void TestRenderer::interactiveObjectsGetTheViewsInteractors()
{
    SceneBox *interactive = AddBox(first, 0.0);
    interactive->MakeInteractive();
    SceneBox *passive = AddBox(first, 1.0);
    f->canvas->Render(false, false, false);
    QCOMPARE(interactive->lastInteractorCount, 4);
    QCOMPARE(passive->lastInteractorCount, 0);
}

void TestRenderer::drawnObjectsUntouchedWithoutRedraw()
{
    SceneBox *box = AddBox(first, 0.0);
    f->canvas->Render(false, false, false);
    f->views.at(1)->RemoveActor(box->GetViewPort2ActorList().front());
    f->canvas->Render(false, false, false);
    QCOMPARE(Shown(box), (QList<bool>{true, false, true, true}));
    QCOMPARE(box->updates, 1);
}

void TestRenderer::layerVisibilityAndTheSavedPropertiesRule()
{
    SceneBox *inside = AddBox(second, 0.0);
    SceneBox *outside = AddBox(second, 600.0);
    f->canvas->Render(false, false, false);
    QVERIFY(inside->IsVisible() && outside->IsVisible());
    // The layer is hidden by its flag only, so that the objects keep theirs.
    bool through = false;
    QVERIFY(second->ToggleVisibility(through, false, false, std::string()));
    inside->SetVisible(true);
    outside->SetVisible(true);
    // Actors on a hidden layer are hidden; the limits are tested on shown ones.
    inside->GetViewPort1ActorList().front()->SetVisibility(1);
    outside->GetViewPort1ActorList().front()->SetVisibility(1);

    // While rebuilding, a redraw hands the layer's flag only to visible objects inside the limits.
    f->project->setIsObjCreatedFromSavedProp(true);
    f->canvas->Render(true, false, false);
    QVERIFY(!inside->IsVisible());
    QVERIFY(outside->IsVisible());
    // Without a redraw nothing changes while rebuilding.
    inside->SetVisible(true);
    f->canvas->Render(false, false, false);
    QVERIFY(inside->IsVisible());
    // A new object keeps the visibility its reader gave it while rebuilding
    // (the layer is shown again here, the object hidden).
    QVERIFY(second->ToggleVisibility(through, false, false, std::string()));
    SceneBox *fresh = AddBox(second, 0.5);
    fresh->SetVisible(false);
    f->canvas->Render(false, false, false);
    QVERIFY(!fresh->IsVisible());
    QCOMPARE(Shown(fresh), All(true));
    // At other times a new object takes its layer's flag.
    f->project->setIsObjCreatedFromSavedProp(false);
    SceneBox *later = AddBox(second, 0.7);
    later->SetVisible(false);
    f->canvas->Render(false, false, false);
    QVERIFY(later->IsVisible());
    f->project->setIsObjCreatedFromSavedProp(true);

    // At other times every visible drawn object takes its layer's flag.
    f->project->setIsObjCreatedFromSavedProp(false);
    QVERIFY(second->ToggleVisibility(through, false, false, std::string()));
    outside->SetVisible(true);
    f->canvas->Render(false, false, false);
    QVERIFY(!outside->IsVisible());
}

// The rule is read for each object in turn: once an object's drawing ends
// the rebuild, the drawn objects after it take their layer's flag and those
// before it keep theirs.
void TestRenderer::rebuildEndingInsideTheWalk()
{
    SceneBox *before = AddBox(second, 0.0);
    auto *ender = new RebuildEnder(f->project, 0.5);
    ender->SetLayer(second);
    f->project->layerManager->AddObjectToLayer(second, ender);
    SceneBox *after = AddBox(second, 1.0);
    f->canvas->Render(false, false, false);
    QCOMPARE(ender->updates, 1);
    bool through = false;
    QVERIFY(second->ToggleVisibility(through, false, false, std::string()));
    for (SceneBox *box : {before, static_cast<SceneBox *>(ender), after})
        box->SetVisible(true);
    // The ender is drawn anew: it is taken out of the views and marked undrawn.
    ender->SetRendered(false);
    f->project->setIsObjCreatedFromSavedProp(true);
    f->canvas->Render(false, false, false);
    QCOMPARE(ender->updates, 2);
    QVERIFY(!f->project->getIsObjCreatedFromSavedProp());
    QVERIFY(before->IsVisible());
    QVERIFY(ender->IsVisible());
    QVERIFY(!after->IsVisible());
    QCOMPARE(before->updates, 1);
    QCOMPARE(after->updates, 1);
}

// A rebuild draws once per object read, passing the leading run of drawn
// objects by: every object read is drawn once, by the rules of a rebuild
// (saved visibility kept on a hidden layer, a group member not shown), the
// run shortens as an entry in it is taken out, an object read without its
// layer is drawn once it has one, and a walk of another kind (a redraw, or
// after the rebuild) still reaches every drawn object.
void TestRenderer::rebuildDrawsEachObjectReadOnce()
{
    QelLayerManager *layers = f->project->layerManager;
    bool through = false;
    QVERIFY(second->ToggleVisibility(through, false, false, std::string()));
    f->project->setIsObjCreatedFromSavedProp(true);
    QList<SceneBox *> read;
    for (int i = 0; i < 8; ++i) {
        SceneBox *box = AddBox(i % 2 ? second : first, 1.5 * i);
        // Saved hidden, a group member, and plain ones.
        box->SetVisible(i % 3 != 1);
        box->SetIsGrouped(i == 4);
        read << box;
        f->canvas->Render(false, false, false);
        QCOMPARE(layers->GetDrawnLead(), i + 1);
    }
    // The first object goes away: the others still form the run.
    std::unique_ptr<SceneBox> gone(read.takeFirst());
    QelRenderer::GetRendererInstance()->ShowObject(gone.get(), false, f->views, true);
    QVERIFY(first->RemoveObjectWithID(gone->GetObjectGUID()));
    QCOMPARE(layers->GetDrawnLead(), 7);
    // Read before its layer is known: it stops the run and is drawn once it has one.
    auto *late = new SceneBox(QEL_UNSPECIFIED_OBJECT, 20.0, 0);
    layers->AddObjectToInsertionList(late);
    f->canvas->Render(false, false, false);
    QCOMPARE(late->updates, 0);
    QCOMPARE(layers->GetDrawnLead(), 7);
    late->SetLayer(second);
    second->InsertObject(late);
    layers->RemoveObjectFromInsertionList(late);
    f->canvas->Render(false, false, false);
    QCOMPARE(late->updates, 1);
    QCOMPARE(layers->GetDrawnLead(), 8);
    read << late;
    for (int i = 0; i < read.size(); ++i) {
        SceneBox *box = read.at(i);
        QCOMPARE(box->updates, 1);
        const int n = i + 1;
        QCOMPARE(box->IsVisible(), box == late || n % 3 != 1);
        QCOMPARE(Shown(box), All(n != 4));
    }
    // A redraw walks every drawn object again and starts the run afresh.
    f->canvas->Render(true, false, false);
    QCOMPARE(layers->GetDrawnLead(), 0);
    QCOMPARE(Shown(read.at(3)), All(false));
    // After the rebuild every drawn object of the hidden layer takes its flag.
    for (SceneBox *box : read)
        box->SetVisible(true);
    f->project->setIsObjCreatedFromSavedProp(false);
    f->canvas->Render(false, false, false);
    for (SceneBox *box : read) {
        QCOMPARE(box->IsVisible(), box->GetLayer() != second);
        QCOMPARE(box->updates, 1);
    }
}

void TestRenderer::textActorsOnlyOnePerView_data()
{
    QTest::addColumn<int>("labels");
    QTest::addColumn<bool>("shown");
    QTest::newRow("none") << 0 << false;
    QTest::newRow("three") << 3 << false;
    QTest::newRow("one per view") << 4 << true;
    QTest::newRow("five") << 5 << false;
}

void TestRenderer::textActorsOnlyOnePerView()
{
    QFETCH(int, labels);
    QFETCH(bool, shown);
    SceneBox *box = AddBox(first, 0.0, QEL_UNSPECIFIED_OBJECT, labels);
    f->canvas->Render(false, false, false);
    // The actor lists are shown whatever the labels are.
    QCOMPARE(Shown(box), All(true));
    const std::vector<vtkProp *> texts = box->GetTextActorList();
    for (int i = 0; i < labels; ++i) {
        for (int view = 0; view < 4; ++view) {
            const bool expected = shown && view == i;
            QCOMPARE(bool(f->RendererOf(view)->HasViewProp(texts[size_t(i)])), expected);
        }
    }
    f->canvas->ClearViews(false, false);
    for (int i = 0; i < labels; ++i)
        for (int view = 0; view < 4; ++view)
            QVERIFY(!f->RendererOf(view)->HasViewProp(texts[size_t(i)]));
}

// Redrawn again and again (every undo redraws all), each object's actors and
// labels stand in their views once each: a prop already in a view is left
// where it is, never added a second time, and nothing else is added.
void TestRenderer::fullRedrawsHoldEveryPropOnce()
{
    QList<SceneBox *> boxes;
    for (int i = 0; i < 6; ++i)
        boxes << AddBox(i % 2 ? second : first, -3.0 + i, QEL_UNSPECIFIED_OBJECT, 4);
    f->canvas->Render(false, false, false);
    const auto occurrences = [this](int view, vtkProp *prop) {
        vtkPropCollection *props = f->RendererOf(view)->GetViewProps();
        int count = 0;
        vtkCollectionSimpleIterator it;
        props->InitTraversal(it);
        while (vtkProp *p = props->GetNextProp(it))
            count += p == prop;
        return count;
    };
    int before[4];
    for (int view = 0; view < 4; ++view)
        before[view] = f->RendererOf(view)->GetViewProps()->GetNumberOfItems();
    for (int redraw = 0; redraw < 3; ++redraw)
        f->canvas->Render(true, false, false);
    for (int view = 0; view < 4; ++view) {
        QCOMPARE(f->RendererOf(view)->GetViewProps()->GetNumberOfItems(), before[view]);
        for (SceneBox *box : boxes) {
            const std::vector<vtkActor *> lists[4] = {box->GetViewPort1ActorList(), box->GetViewPort2ActorList(),
                                                      box->GetViewPort3ActorList(), box->GetViewPort4ActorList()};
            QCOMPARE(occurrences(view, lists[view].front()), 1);
            QCOMPARE(occurrences(view, box->GetTextActorList()[size_t(view)]), 1);
            // Another view's label is not here.
            QCOMPARE(occurrences(view, box->GetTextActorList()[size_t((view + 1) % 4)]), 0);
        }
    }
    for (SceneBox *box : boxes)
        QCOMPARE(box->updates, 1);
}

void TestRenderer::walksLeaveTheStoredCursor()
{
    QelLayer *third = NewNamedLayer(f->project->layerManager, "Third");
    AddBox(first, 0.0);
    AddBox(second, 1.0);
    SceneBox *last = AddBox(third, 2.0);
    QelLayerManager *layers = f->project->layerManager;
    const std::vector<QelLayer *> order = layers->GetLayerList();
    QVERIFY(order.size() >= 3);
    QCOMPARE(layers->GetFirstLayer(), order[0]);
    f->canvas->Render(false, false, false);
    f->project->setPickedIdList({last->GetObjectGUID()});
    f->canvas->ClearViews(true, false);
    f->canvas->ClearByPrimitiveIds({last->GetObjectGUID()});
    f->canvas->ClearViews(false, false);
    QCOMPARE(layers->GetNextLayer(), order[1]);
    QCOMPARE(layers->GetNextLayer(), order[2]);
}

void TestRenderer::clearPickedOnly()
{
    SceneBox *picked = AddBox(first, 0.0);
    SceneBox *pickedLocked = AddBox(second, 1.0);
    SceneBox *other = AddBox(first, 2.0);
    QelCameraObject camera(QStringLiteral("Camera 9"));
    camera.SetupGeometry(QVector3D(0, -10, 2), QVector3D(0, 0, 0), 45.0f, 1.0f, 1000.0f);
    f->canvas->Render(false, false, false);
    QelRenderer::GetRendererInstance()->AddViewPoint(&camera, f->views);
    second->SetLockLayer(true);
    f->project->setPickedIdList({picked->GetObjectGUID(), pickedLocked->GetObjectGUID()});
    QVERIFY(QelRenderer::GetRendererInstance()->Clear(f->project, f->views, true, true));
    QCOMPARE(Shown(picked), All(false));
    QCOMPARE(Shown(pickedLocked), All(true));
    QCOMPARE(Shown(other), All(true));
    // Markers of the project's view manager only; this one was not registered.
    QVERIFY(InView(f->RendererOf(0), camera.GetCameraActorList().front()));
    QelRenderer::GetRendererInstance()->RemoveViewPoint(&camera, f->views);
}

void TestRenderer::clearByIds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<bool>("affected");
    QTest::newRow("venue object") << int(QEL_CUBOID) << false << true << false;
    QTest::newRow("system object without surfaces") << int(QEL_SYSTEM_OBJECT) << false << true << true;
    QTest::newRow("locked layer") << int(QEL_SYSTEM_OBJECT) << true << false << false;
}

void TestRenderer::clearByIds()
{
    QFETCH(int, kind);
    QFETCH(bool, locked);
    QFETCH(bool, removed);
    QFETCH(bool, affected);
    SceneBox *box = AddBox(second, 0.0, QEL_OBJECT_TYPE(kind));
    SceneBox *bystander = AddBox(second, 1.0);
    f->canvas->Render(false, false, false);
    second->SetLockLayer(locked);
    bool flag = false;
    QVERIFY(QelRenderer::GetRendererInstance()->ClearByIds(f->project, f->views,
                                                           {QStringLiteral("{no-such-object}"), box->GetObjectGUID()},
                                                           flag));
    QCOMPARE(Shown(box), All(!removed));
    QCOMPARE(Shown(bystander), All(true));
    QCOMPARE(flag, affected);
    // The flag is never set back.
    flag = true;
    QVERIFY(QelRenderer::GetRendererInstance()->ClearByIds(f->project, f->views, {bystander->GetObjectGUID()}, flag));
    QVERIFY(flag);
}

void TestRenderer::clearByIdsRefusals()
{
    LogTail log;
    log.open();
    bool flag = false;
    QelRenderer *renderer = QelRenderer::GetRendererInstance();
    QVERIFY(!renderer->ClearByIds(nullptr, f->views, {QStringLiteral("x")}, flag));
    QVERIFY(log.messages().contains(QStringLiteral("ERROR: Project file might be corrupted")));
    QList<QelModelSpaceView *> broken = f->views;
    broken[2] = nullptr;
    QVERIFY(!renderer->ClearByIds(f->project, broken, {QStringLiteral("x")}, flag));
    QVERIFY(log.messages().contains(QStringLiteral("ERROR: One of the render window is not initialized")));
    QVERIFY(renderer->ClearByIds(f->project, f->views, {}, flag));
    QVERIFY(!renderer->Clear(f->project, broken, false, false));
    QVERIFY(!flag);
}

void TestRenderer::cameraMarkersPairedPerView()
{
    QelCameraObject camera(QStringLiteral("Camera 3"));
    camera.SetupGeometry(QVector3D(0, -10, 2), QVector3D(0, 0, 0), 45.0f, 1.0f, 1000.0f);
    const QList<vtkActor *> actors = camera.GetCameraActorList();
    QCOMPARE(actors.size(), 4);
    QelRenderer *renderer = QelRenderer::GetRendererInstance();
    // Not one actor per view: nothing happens.
    renderer->AddViewPoint(&camera, f->views.mid(0, 3));
    for (int view = 0; view < 4; ++view)
        QVERIFY(!InView(f->RendererOf(view), actors.at(view)));
    renderer->AddViewPoint(&camera, f->views);
    for (int view = 0; view < 4; ++view) {
        QVERIFY(InView(f->RendererOf(view), actors.at(view)));
        QVERIFY(!InView(f->RendererOf(view), actors.at((view + 1) % 4)));
    }
    renderer->RemoveViewPoint(&camera, f->views.mid(0, 3));
    QVERIFY(InView(f->RendererOf(0), actors.at(0)));
    renderer->RemoveViewPoint(&camera, f->views);
    for (int view = 0; view < 4; ++view)
        QVERIFY(!InView(f->RendererOf(view), actors.at(view)));
    renderer->AddViewPoint(nullptr, f->views);
}

void TestRenderer::listeningSurfaceActors()
{
    QelActor *surface = QelActor::New();
    f->project->projectSettings->showListeningSurface = false;
    f->canvas->ActOnListeningSurface(surface, 1, 2);
    QVERIFY(!InView(f->RendererOf(2), surface));
    f->project->projectSettings->showListeningSurface = true;
    f->canvas->ActOnListeningSurface(surface, 1, 2);
    QVERIFY(InView(f->RendererOf(2), surface));
    QVERIFY(!InView(f->RendererOf(1), surface));
    f->canvas->ActOnListeningSurface(surface, 0, 2);
    QVERIFY(!InView(f->RendererOf(2), surface));
    f->canvas->ActOnListeningSurface(surface, 1, 7);
    f->canvas->SetCurrentProject(nullptr);
    f->canvas->ActOnListeningSurface(surface, 1, 2);
    QVERIFY(!InView(f->RendererOf(2), surface));
    f->canvas->SetCurrentProject(f->project);
    surface->Delete();
}

void TestRenderer::onlyTheFirstDrawingRebuilt_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("DXF") << int(QEL_DXF_MODEL);
    QTest::newRow("SketchUp") << int(QEL_SKP_MODEL);
}

void TestRenderer::onlyTheFirstDrawingRebuilt()
{
    QFETCH(int, kind);
    auto *early = new RebuildingDrawing(QEL_OBJECT_TYPE(kind));
    auto *late = new RebuildingDrawing(QEL_OBJECT_TYPE(kind));
    QVERIFY(PlaceTestDrawing(f->project->layerManager, early));
    QVERIFY(PlaceTestDrawing(f->project->layerManager, late));
    f->canvas->Render(false, false, false);
    QCOMPARE(early->updates, 1);
    QCOMPARE(late->updates, 1);
    vtkActor *before = early->GetViewPort3ActorList().front();
    vtkActor *untouched = late->GetViewPort3ActorList().front();
    before->Register(nullptr);
    if (kind == QEL_DXF_MODEL)
        f->canvas->UpdateDXFModelVisibility(false);
    else
        f->canvas->UpdateSKPModelVisibility();
    QCOMPARE(early->updates, 2);
    QCOMPARE(late->updates, 1);
    QVERIFY(!InView(f->RendererOf(2), before));
    QCOMPARE(Shown(early), All(true));
    QVERIFY(early->GetViewPort3ActorList().front() != before);
    QVERIFY(InView(f->RendererOf(2), untouched));
    before->UnRegister(nullptr);
}

void TestRenderer::backgroundsFollowTheSetting()
{
    f->views.at(3)->hide();
    f->project->projectSettings->backgroundMode = false;
    f->canvas->RendererModeChange();
    for (int view = 0; view < 4; ++view) {
        double *bottom = f->RendererOf(view)->GetBackground();
        double *top = f->RendererOf(view)->GetBackground2();
        QCOMPARE(QVector<double>({bottom[0], bottom[1], bottom[2], top[0], top[1], top[2]}),
                 QVector<double>(6, 1.0));
    }
    f->project->projectSettings->backgroundMode = true;
    f->canvas->RendererModeChange();
    QCOMPARE(f->RendererOf(3)->GetBackground()[0], 0.136);
    QCOMPARE(f->RendererOf(3)->GetBackground2()[0], 0.0);
}

void TestRenderer::missingInputs()
{
    AddBox(first, 0.0);
    QelRenderer *renderer = QelRenderer::GetRendererInstance();
    QVERIFY(!renderer->Render(nullptr, f->views, false, false));
    QVERIFY(!renderer->Render(f->project, {}, false, false));
    QVERIFY(!renderer->Clear(nullptr, f->views, false, false));
    renderer->UpdateDXFModelVisibility(nullptr, f->views, false);
    renderer->UpdateSKPModelVisibility(f->project, {});
    // A project without drawings leaves the views as they are.
    renderer->UpdateDXFModelVisibility(f->project, f->views, false);
    renderer->UpdateSKPModelVisibility(f->project, f->views);
    // The singleton can be replaced between tests.
    QelRenderer::DeleteRendererInstance();
    QVERIFY(QelRenderer::GetRendererInstance() != nullptr);
}

KELD_VTK_WIDGET_TEST_MAIN(TestRenderer)
#include "tst_renderer.moc"
