// The DXF drawing as a scene object: a hand-written drawing loaded through
// the project onto its own layer, its actors per view with names,
// pickability and visibility, snap picks landing on the entity's drawing
// layer, mid points drawn only in a view that snaps, the drawing-layer and "ALL" toggles with the
// project layer hidden, clipping at the venue limits in a rendered view
// (also when a later view renders first), the turn outside plane view,
// bounds of an all-negative and of an empty drawing, a layer the table does
// not declare and the entities left out named, a failed read, and every
// actor released once by each holder, also across a rebuild.
#include "tests/Import/DxfText.h"
#include "tests/Layers/LayerTreeSetup.h"
#include "tests/Project/InsertionFixture.h"
#include "tests/SpeakerData/LogTail.h"

#include "Graphics/QelActor.h"
#include "Import/QelDXFModel.h"
#include "Import/QelSnapTargetActor.h"
#include "Layers/QelTreeWidget.h"
#include "MainWindow/QelCanvasManager.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <vtkCamera.h>
#include <vtkDataSet.h>
#include <vtkMapper.h>
#include <vtkNew.h>
#include <vtkPointPicker.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkUnsignedCharArray.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

// Walls: two lines and an arc; Seats: one line; Off: switched off; Chairs:
// one insert of a block; Empty: declared, nothing drawn.
QByteArray StageDrawing()
{
    DxfText dxf;
    dxf.Layers({{"Walls", 5}, {"Seats", 3}, {"Off", -2}, {"Chairs", 1}, {"Empty", 7}});
    dxf.Section("BLOCKS").Pair(0, "BLOCK").Pair(8, "Chairs").Pair(2, "Chair").Pair(70, "0");
    dxf.Real(10, 0).Real(20, 0).Real(30, 0).Line("Chairs", 0, 0, 0, 0.5, 0, 0).Pair(0, "ENDBLK").End();
    dxf.Section("ENTITIES");
    dxf.Line("Walls", 0, 0, 0, 10, 0, 0).Line("Walls", 0, 0, 0, 0, 8, 0).Arc("Walls", 5, 5, 1, 0, 90);
    dxf.Line("Seats", 2, 2, 0, 4, 2, 0).Line("Off", 1, 1, 0, 2, 1, 0).Insert("Chairs", "Chair", 6, 3);
    return dxf.End().Finish();
}

std::vector<QelActor *> Actors(const std::vector<vtkActor *> &view)
{
    std::vector<QelActor *> actors;
    for (vtkActor *actor : view)
        actors.push_back(QelActor::SafeDownCast(actor));
    return actors;
}

QStringList Names(const std::vector<vtkActor *> &view)
{
    QStringList names;
    for (QelActor *actor : Actors(view))
        names << (actor ? actor->GetName() : QStringLiteral("<not an actor>"));
    return names;
}

// "name+" for a visible actor, "name-" for a hidden one; "*" when it takes
// picks. Once each: the four views' actors of an entry agree.
QStringList States(const std::vector<QelActor *> &actors)
{
    QStringList states;
    for (QelActor *actor : actors)
        states << actor->GetName() + QLatin1String(actor->GetVisibility() ? "+" : "-")
                      + QLatin1String(actor->GetPickable() ? "*" : "");
    states.removeDuplicates();
    return states;
}

} // namespace

class TestDXFModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<InsertionFixture> f;
    std::unique_ptr<QTemporaryDir> work;
    std::unique_ptr<QelTreeWidget> tree;
    LogTail log;

    QelLayerManager *Layers() const { return f->project->layerManager; }

    void Put(const QString &name, const QByteArray &bytes)
    {
        QFile file(work->filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
    }

    // The drawing loaded through the project, its actors built.
    QelDXFModel *Load(const QByteArray &bytes = StageDrawing())
    {
        Put(QStringLiteral("stage.dxf"), bytes);
        if (!f->project->loadDXFModel(QStringLiteral("stage.dxf"), false, QString(), QString()))
            return nullptr;
        QelLayer *layer = Layers()->GetDXFSublayerLayer();
        auto *drawing = layer ? dynamic_cast<QelDXFModel *>(layer->GetDXFObject()) : nullptr;
        if (drawing)
            drawing->Update({}, false);
        return drawing;
    }

    static std::string LayerName(QelDXFModel *drawing) { return drawing->GetLayer()->GetLayerName(); }

private slots:
    void initTestCase() { log.open(); }

    void init()
    {
        f.reset(new InsertionFixture);
        // The sublayer toggles live in the tree's rows.
        tree.reset(new QelTreeWidget);
        QVERIFY(AttachTree(Layers(), tree.get(), false));
        work.reset(new QTemporaryDir);
        QVERIFY(work->isValid());
        f->project->workingFolder = work->path() + QLatin1Char('/');
        log.mark();
    }

    void cleanup()
    {
        QelCanvasManager::DeleteCanvasManager();
        f.reset();
        tree.reset();
        work.reset();
    }

    void actorsPerViewAndDrawingLayer()
    {
        QelDXFModel *drawing = Load();
        QVERIFY(drawing);
        QVERIFY(drawing->IsRendered());
        // Entries in name order within each drawing layer in name order,
        // then the block insert; an empty layer has none.
        const QStringList names{"LINE", "MID_POINT", "LINE",  "MID_POINT", "ARCS",
                                "LINE", "MID_POINT", "POINT", "<insert>"};
        QStringList view1 = Names(drawing->GetViewPort1ActorList());
        QCOMPARE(view1.size(), names.size());
        view1.last() = QStringLiteral("<insert>");
        QCOMPARE(view1, names);
        for (const auto &view : {drawing->GetViewPort2ActorList(), drawing->GetViewPort3ActorList(),
                                 drawing->GetViewPort4ActorList()}) {
            QStringList other = Names(view);
            QCOMPARE(other.size(), names.size());
            other.last() = QStringLiteral("<insert>");
            QCOMPARE(other, names);
        }
        // Every view has an actor of its own, mapping colour numbers as view 1 does.
        vtkActor *first = drawing->GetViewPort1ActorList().front();
        vtkActor *second = drawing->GetViewPort2ActorList().front();
        QVERIFY(first != second && first->GetMapper() != second->GetMapper());
        QCOMPARE(second->GetMapper()->GetColorMode(), VTK_COLOR_MODE_MAP_SCALARS);
        QCOMPARE(second->GetMapper()->GetScalarRange()[1], 255.0);
        QCOMPARE(second->GetMapper()->GetLookupTable(), first->GetMapper()->GetLookupTable());
        QCOMPARE(second->GetProperty(), first->GetProperty());

        // The layer switched off in the drawing is hidden; arcs and inserts
        // never take picks.
        QCOMPARE(drawing->GetLayerActors("Off").size(), size_t(8));
        QCOMPARE(States(drawing->GetLayerActors("Off")), (QStringList{"LINE-*", "MID_POINT-*"}));
        QCOMPARE(States(drawing->GetLayerActors("Walls")), (QStringList{"ARCS+", "LINE+*", "MID_POINT+*", "POINT+*"}));
        QVERIFY(drawing->GetLayerActors("Empty").empty());
        QelActor *insert = Actors(drawing->GetViewPort4ActorList()).back();
        QVERIFY(insert->GetVisibility() && !insert->GetPickable());
        QCOMPARE(insert->GetPosition()[0], 6.0);
        QCOMPARE(insert->GetPosition()[1], 3.0);
        QCOMPARE(drawing->GetLayerActors("Seats").front()->GetOwner(), static_cast<QelObject *>(drawing));
        // One individual actor per line and arc, pickable, in no view.
        QCOMPARE(drawing->getIndividualActorList()->size(), size_t(5));
        QVERIFY(drawing->getIndividualActorList()->front()->GetPickable());

        // Built once.
        drawing->Update({}, false);
        QCOMPARE(drawing->GetViewPort1ActorList().size(), size_t(9));
    }

    void togglesWithTheProjectLayerHidden()
    {
        QelDXFModel *drawing = Load();
        QVERIFY(drawing);
        const std::string hall = LayerName(drawing);
        // Through the layer tree's own toggles: the project layer hidden,
        // then one drawing layer shown again stays hidden in the views.
        QCOMPARE(Layers()->ToggleDisplay(hall, false, false, std::string()), QEL_LAYER_DONE);
        for (QelActor *actor : Actors(drawing->GetViewPort2ActorList()))
            QVERIFY(!actor->GetVisibility());
        drawing->ToggleDXFLayer(true, false, "Seats", false);
        QVERIFY((*drawing->GetDXFLayerList())["Seats"].visible);
        for (QelActor *actor : drawing->GetLayerActors("Seats"))
            QVERIFY(!actor->GetVisibility());
        QCOMPARE(Layers()->ToggleDisplay(hall, false, false, std::string()), QEL_LAYER_DONE);
        QCOMPARE(States(drawing->GetLayerActors("Seats")), (QStringList{"LINE+*", "MID_POINT+*"}));
        QCOMPARE(States(drawing->GetLayerActors("Off")), (QStringList{"LINE-*", "MID_POINT-*"}));

        // A drawing layer hidden through its row: list, actors and the
        // individual actors' picks follow.
        QCOMPARE(Layers()->ToggleDisplay(hall, true, false, "Seats"), QEL_LAYER_DONE);
        QVERIFY(!(*drawing->GetDXFLayerList())["Seats"].visible);
        QCOMPARE(States(drawing->GetLayerActors("Seats")), (QStringList{"LINE-*", "MID_POINT-*"}));
        QVERIFY(!drawing->getIndividualActorList()->front()->GetPickable());

        // "ALL" reaches every actor and no entry of the list.
        drawing->ToggleDXFLayer(true, true, "ALL", false);
        for (QelActor *actor : Actors(drawing->GetViewPort3ActorList()))
            QVERIFY(actor->GetVisibility());
        QVERIFY(!(*drawing->GetDXFLayerList())["Seats"].visible);
        QVERIFY(!(*drawing->GetDXFLayerList())["Off"].visible);
        drawing->ToggleDXFLayer(true, false, "ALL", true);
        for (QelActor *actor : drawing->GetLayerActors("Walls"))
            QVERIFY(!actor->GetPickable());
        QVERIFY(!drawing->getIndividualActorList()->front()->GetPickable());
        drawing->ToggleDXFLayer(false, false, "ALL", true);
        QCOMPARE(States(drawing->GetLayerActors("Walls")), (QStringList{"ARCS+", "LINE+*", "MID_POINT+*", "POINT+*"}));

        // A lock of one drawing layer.
        drawing->ToggleDXFLayer(true, false, "Walls", true);
        QVERIFY((*drawing->GetDXFLayerList())["Walls"].locked);
        QCOMPARE(States(drawing->GetLayerActors("Walls")), (QStringList{"ARCS+", "LINE+", "MID_POINT+", "POINT+"}));
        QCOMPARE(States(drawing->GetLayerActors("Seats")), (QStringList{"LINE+*", "MID_POINT+*"}));
        // Unlocking the whole drawing leaves the locked drawing layer locked.
        drawing->Lock(true);
        QCOMPARE(States(drawing->GetLayerActors("Seats")), (QStringList{"LINE+", "MID_POINT+"}));
        drawing->Lock(false);
        QCOMPARE(States(drawing->GetLayerActors("Seats")), (QStringList{"LINE+*", "MID_POINT+*"}));
        QCOMPARE(States(drawing->GetLayerActors("Walls")), (QStringList{"ARCS+", "LINE+", "MID_POINT+", "POINT+"}));
    }

    // The snap tool picks points of the one actor per entry and drawing
    // layer: an end point of a line and a mid point land on that line's
    // layer, at the entity's own point, in the first view and in a
    // duplicate's; a drawing layer hidden or locked gives no pick, the
    // others keep theirs; a layer switched off in the file gives none.
    void snapPicksLandOnTheEntitysLayer()
    {
        if (QGuiApplication::platformName() == QLatin1String("offscreen") || qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("picking needs a rendered view");
        QelDXFModel *drawing = Load();
        QVERIFY(drawing);
        for (auto view : {drawing->GetViewPort1ActorList(), drawing->GetViewPort3ActorList()}) {
            vtkNew<vtkRenderer> renderer;
            for (vtkActor *actor : view)
                renderer->AddActor(actor);
            vtkNew<vtkRenderWindow> window;
            window->SetOffScreenRendering(1);
            window->SetSize(300, 300);
            window->AddRenderer(renderer);
            vtkCamera *camera = renderer->GetActiveCamera();
            camera->ParallelProjectionOn();
            camera->SetFocalPoint(5, 4, 0);
            camera->SetPosition(5, 4, 10);
            camera->SetViewUp(0, 1, 0);
            camera->SetParallelScale(6);
            window->Render();
            // "layer/entry" of the actor picked at the world point, with the
            // picked point; "" when nothing is picked.
            const auto pick = [&](double x, double y) {
                renderer->SetWorldPoint(x, y, 0, 1);
                renderer->WorldToDisplay();
                const double *d = renderer->GetDisplayPoint();
                vtkNew<vtkPointPicker> picker;
                picker->Pick(d[0], d[1], 0.0, renderer);
                auto *actor = QelActor::SafeDownCast(picker->GetActor());
                if (!actor || picker->GetPointId() < 0)
                    return QString();
                QString layer = QStringLiteral("?");
                for (const char *name : {"Walls", "Seats", "Off"}) {
                    const std::vector<QelActor *> actors = drawing->GetLayerActors(name);
                    if (std::find(actors.begin(), actors.end(), actor) != actors.end())
                        layer = QLatin1String(name);
                }
                const double *at = picker->GetPickPosition();
                return QStringLiteral("%1/%2 %3,%4").arg(layer, actor->GetName()).arg(at[0]).arg(at[1]);
            };
            QCOMPARE(pick(10, 0), QStringLiteral("Walls/LINE 10,0"));
            QCOMPARE(pick(5.1, 0.1), QStringLiteral("Walls/MID_POINT 5,0"));
            QCOMPARE(pick(3, 2), QStringLiteral("Seats/MID_POINT 3,2"));
            QCOMPARE(pick(4, 2), QStringLiteral("Seats/LINE 4,2"));
            QCOMPARE(pick(2, 1), QString());

            drawing->ToggleDXFLayer(false, true, "Walls", false);
            QCOMPARE(pick(10, 0), QString());
            QCOMPARE(pick(4, 2), QStringLiteral("Seats/LINE 4,2"));
            drawing->ToggleDXFLayer(true, true, "Walls", false);
            QCOMPARE(pick(10, 0), QStringLiteral("Walls/LINE 10,0"));

            drawing->ToggleDXFLayer(true, false, "Walls", true);
            QCOMPARE(pick(10, 0), QString());
            QCOMPARE(pick(3, 2), QStringLiteral("Seats/MID_POINT 3,2"));
            drawing->ToggleDXFLayer(false, false, "Walls", true);
            QCOMPARE(pick(5, 0), QStringLiteral("Walls/MID_POINT 5,0"));
            for (vtkActor *actor : view)
                renderer->RemoveActor(actor);
        }
    }

    // A drawing's mid points are drawn only in a view that snaps, each view
    // on its own, and are picked all the same where they are not drawn; its
    // own point entities are drawn in every view. The line itself stays out
    // of the rendered views, so that its mid point shows on its own.
    void midPointsDrawnOnlyWhereSnapping()
    {
        if (QGuiApplication::platformName() == QLatin1String("offscreen") || qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("rendering needs a display");
        DxfText dxf;
        dxf.Layers({{"Walls", 7}});
        dxf.Section("ENTITIES").Line("Walls", 0, 0, 0, 10, 0, 0);
        dxf.Pair(0, "POINT").Pair(8, "Walls").Real(10, 5).Real(20, 5).Real(30, 0);
        QelDXFModel *drawing = Load(dxf.End().Finish());
        QVERIFY(drawing);
        const std::vector<vtkActor *> views[4] = {drawing->GetViewPort1ActorList(), drawing->GetViewPort2ActorList(),
                                                  drawing->GetViewPort3ActorList(),
                                                  drawing->GetViewPort4ActorList()};
        for (const auto &view : views) {
            QCOMPARE(Names(view), (QStringList{"LINE", "MID_POINT", "POINT"}));
            for (QelActor *actor : Actors(view)) {
                QCOMPARE(bool(QelSnapTargetActor::SafeDownCast(actor)), actor->GetName() == QLatin1String("MID_POINT"));
                QVERIFY(actor->GetVisibility());
            }
        }
        // Views 1 and 2, each its own window, without the line.
        vtkNew<vtkRenderer> renderers[2];
        vtkNew<vtkRenderWindow> windows[2];
        std::vector<vtkActor *> rendered[2];
        for (int v = 0; v < 2; ++v) {
            for (QelActor *actor : Actors(views[v])) {
                if (actor->GetName() != QLatin1String("LINE"))
                    rendered[v].push_back(actor);
            }
            for (vtkActor *actor : rendered[v])
                renderers[v]->AddActor(actor);
            renderers[v]->SetBackground(0, 0, 0);
            windows[v]->SetOffScreenRendering(1);
            windows[v]->SetMultiSamples(0);
            windows[v]->SetSize(200, 200);
            windows[v]->AddRenderer(renderers[v]);
            vtkCamera *camera = renderers[v]->GetActiveCamera();
            camera->ParallelProjectionOn();
            camera->SetFocalPoint(5, 3, 0);
            camera->SetPosition(5, 3, 10);
            camera->SetViewUp(0, 1, 0);
            camera->SetParallelScale(6);
        }
        const auto lit = [&](int v, double x, double y) {
            windows[v]->Render();
            renderers[v]->SetWorldPoint(x, y, 0, 1);
            renderers[v]->WorldToDisplay();
            const double *d = renderers[v]->GetDisplayPoint();
            vtkNew<vtkUnsignedCharArray> pixels;
            const int px = int(d[0]), py = int(d[1]);
            windows[v]->GetPixelData(px - 2, py - 2, px + 2, py + 2, 1, pixels);
            for (vtkIdType i = 0; i < pixels->GetNumberOfValues(); ++i) {
                if (pixels->GetValue(i) > 64)
                    return true;
            }
            return false;
        };
        const auto picked = [&](int v, double x, double y) {
            renderers[v]->SetWorldPoint(x, y, 0, 1);
            renderers[v]->WorldToDisplay();
            const double *d = renderers[v]->GetDisplayPoint();
            vtkNew<vtkPointPicker> picker;
            picker->Pick(d[0], d[1], 0.0, renderers[v]);
            auto *actor = QelActor::SafeDownCast(picker->GetActor());
            return actor && picker->GetPointId() >= 0 ? actor->GetName() : QString();
        };
        for (int v = 0; v < 2; ++v) {
            QVERIFY(!QelSnapTargetActor::DrawnIn(renderers[v]));
            QVERIFY(lit(v, 5, 5));
            QVERIFY(!lit(v, 5, 0));
            QCOMPARE(picked(v, 5, 5), QStringLiteral("POINT"));
            QCOMPARE(picked(v, 5.1, 0.1), QStringLiteral("MID_POINT"));
        }
        QelSnapTargetActor::SetDrawnIn(renderers[0], true);
        QVERIFY(QelSnapTargetActor::DrawnIn(renderers[0]));
        QVERIFY(lit(0, 5, 0));
        QVERIFY(lit(0, 5, 5));
        QVERIFY(!lit(1, 5, 0));
        QCOMPARE(picked(1, 5.1, 0.1), QStringLiteral("MID_POINT"));
        // A hidden drawing layer hides its mid points where they are drawn.
        drawing->ToggleDXFLayer(false, true, "Walls", false);
        QVERIFY(!lit(0, 5, 0));
        QVERIFY(!lit(0, 5, 5));
        QCOMPARE(picked(0, 5.1, 0.1), QString());
        drawing->ToggleDXFLayer(true, true, "Walls", false);
        QVERIFY(lit(0, 5, 0));
        QelSnapTargetActor::SetDrawnIn(renderers[0], false);
        QVERIFY(!QelSnapTargetActor::DrawnIn(renderers[0]));
        QVERIFY(!lit(0, 5, 0));
        QVERIFY(lit(0, 5, 5));
        for (int v = 0; v < 2; ++v) {
            for (vtkActor *actor : rendered[v])
                renderers[v]->RemoveActor(actor);
        }
    }

    // The limits cut the wall line at x = 5: a rendered view shows its part
    // inside and nothing beyond, also when another view renders first.
    void clippedAtTheLimitsInEveryView()
    {
        // The checks under AddressSanitizer run on the offscreen platform,
        // without a display to render into.
        if (QGuiApplication::platformName() == QLatin1String("offscreen") || qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("rendering needs a display");
        double limits[6] = {-1, 5, -1, 9, -1, 1};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
        QelDXFModel *drawing = Load();
        QVERIFY(drawing);
        for (auto view : {drawing->GetViewPort4ActorList(), drawing->GetViewPort1ActorList()}) {
            vtkNew<vtkRenderer> renderer;
            renderer->SetBackground(0, 0, 0);
            QelActor *line = nullptr;
            const std::vector<QelActor *> walls = drawing->GetLayerActors("Walls");
            for (QelActor *actor : Actors(view)) {
                if (std::find(walls.begin(), walls.end(), actor) != walls.end() && actor->GetName() == "LINE")
                    line = actor;
            }
            QVERIFY(line);
            line->GetProperty()->SetLineWidth(5);
            line->GetProperty()->SetColor(1, 1, 1);
            line->GetMapper()->ScalarVisibilityOff();
            renderer->AddActor(line);
            vtkNew<vtkRenderWindow> window;
            window->SetOffScreenRendering(1);
            window->SetSize(200, 200);
            window->AddRenderer(renderer);
            vtkCamera *camera = renderer->GetActiveCamera();
            camera->ParallelProjectionOn();
            camera->SetFocalPoint(5, 0, 0);
            camera->SetPosition(5, 0, 10);
            camera->SetViewUp(0, 1, 0);
            camera->SetParallelScale(6);
            window->Render();
            const auto lit = [&](double x, double y) {
                renderer->SetWorldPoint(x, y, 0, 1);
                renderer->WorldToDisplay();
                const double *d = renderer->GetDisplayPoint();
                vtkNew<vtkUnsignedCharArray> pixels;
                const int px = int(d[0]), py = int(d[1]);
                window->GetPixelData(px - 3, py - 3, px + 3, py + 3, 1, pixels);
                for (vtkIdType i = 0; i < pixels->GetNumberOfValues(); ++i) {
                    if (pixels->GetValue(i) > 128)
                        return true;
                }
                return false;
            };
            QVERIFY(lit(1, 0));
            QVERIFY(lit(4.5, 0));
            QVERIFY(!lit(6, 0));
            QVERIFY(!lit(9, 0));
            renderer->RemoveActor(line);
        }
        // The block insert, unclipped, still reaches beyond the limits.
        double bounds[6];
        QVERIFY(drawing->GetBounds(bounds));
        QCOMPARE(bounds[1], 6.5);
    }

    void turnedOutsidePlaneView()
    {
        f->project->setIsPlaneView(false);
        QelDXFModel *drawing = Load();
        QVERIFY(drawing);
        double bounds[6];
        QVERIFY(drawing->GetBounds(bounds));
        // A point (x, y, z) is shown at (x, -z, y); the block insert at
        // (6, 3) turns with the drawing.
        QCOMPARE(bounds[0], 0.0);
        QCOMPARE(bounds[1], 10.0);
        QCOMPARE(bounds[2], 0.0);
        QCOMPARE(bounds[3], 0.0);
        QCOMPARE(bounds[4], 0.0);
        QCOMPARE(bounds[5], 8.0);
        QelActor *insert = Actors(drawing->GetViewPort2ActorList()).back();
        double placed[6];
        insert->GetBounds(placed);
        QCOMPARE(placed[4], 3.0);
        QCOMPARE(placed[2], 0.0);
    }

    void boundsOfNegativeAndEmptyDrawings()
    {
        DxfText negative;
        negative.Layers({{"L", 1}}).Section("ENTITIES").Line("L", -10, -5, -3, -2, -1, -1);
        QelDXFModel *drawing = Load(negative.End().Finish());
        QVERIFY(drawing);
        double bounds[6];
        QVERIFY(drawing->GetBounds(bounds));
        QCOMPARE(bounds[0], -10.0);
        QCOMPARE(bounds[1], -2.0);
        QCOMPARE(bounds[3], -1.0);
        QCOMPARE(bounds[5], -1.0);
        QVERIFY(Layers()->RemoveLayer(LayerName(drawing)) == QEL_LAYER_REMOVED);

        // Nothing drawn: minimum above maximum, which readers take as empty.
        DxfText empty;
        drawing = Load(empty.Layers({{"L", 1}}).Section("ENTITIES").End().Finish());
        QVERIFY(drawing);
        QVERIFY(drawing->GetViewPort1ActorList().empty());
        QVERIFY(drawing->GetBounds(bounds));
        for (int axis = 0; axis < 3; ++axis) {
            QCOMPARE(bounds[2 * axis], std::numeric_limits<double>::max());
            QCOMPARE(bounds[2 * axis + 1], std::numeric_limits<double>::lowest());
        }
    }

    // A line on a layer the table does not declare gets a drawing layer of
    // its own (shown, colour 7) with actors like any other; what is not
    // drawn is named, with its count, in the import's one warning and the
    // log; text is not what the unsupported-entity flag stands for (meshes,
    // surfaces, solids), so the import can end with its success message.
    void undeclaredLayerAndEntitiesLeftOut()
    {
        DxfText dxf;
        dxf.Layers({{"Walls", 5}}).Section("ENTITIES").Line("Ghost", 0, 0, 0, 4, 0, 0);
        dxf.Pair(0, "TEXT").Pair(8, "Walls").Real(10, 1).Real(20, 1).Real(40, 1).Pair(1, "Stage");
        dxf.Pair(0, "TEXT").Pair(8, "Walls").Real(10, 1).Real(20, 3).Real(40, 1).Pair(1, "Bar");
        QelDXFModel *drawing = Load(dxf.End().Finish());
        QVERIFY(drawing);
        QelDXFLayerList *layers = drawing->GetDXFLayerList();
        QCOMPARE(layers->size(), size_t(2));
        QVERIFY(layers->at("Ghost").visible);
        QCOMPARE(layers->at("Ghost").colourCode, 7);
        QCOMPARE(States(drawing->GetLayerActors("Ghost")), (QStringList{"LINE+*", "MID_POINT+*"}));
        const QStringList warnings{QStringLiteral("2 TEXT entities are not drawn")};
        QCOMPARE(drawing->GetImportWarnings(), warnings);
        QVERIFY(!drawing->GetUnsupportedEntityPresent());
        QVERIFY(!f->project->IsUnsuportedEntityFoundInDXF());
        QCOMPARE(f->shown.size(), 1);
        QCOMPARE(f->shown[0].kind, QEL_MESSAGE_WARNING);
        QCOMPARE(f->shown[0].text, warnings[0]);
        QCOMPARE(log.messages().filter(QStringLiteral("DXF import: 2 TEXT entities are not drawn")).size(), 1);
    }

    void failedReadLeavesNothingAndSaysWhy()
    {
        QFile source(QStringLiteral(KELD_SOURCE_DIR "/tests/Import/data/malformed/binary.dxf"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        Put(QStringLiteral("broken.dxf"), source.readAll());
        QelDXFModel drawing(work->filePath(QStringLiteral("broken.dxf")));
        QVERIFY(!drawing.Initialize());
        QVERIFY(!drawing.GetLastError().isEmpty());
        QVERIFY(drawing.getIndividualActorList()->empty());
        QVERIFY(drawing.GetDXFLayerList()->empty());
        drawing.Update({}, false);
        QVERIFY(drawing.GetViewPort1ActorList().empty());
        QVERIFY(log.messages().contains(drawing.GetLastError()));

        // Through the layer manager the caller has the reader's words.
        QVERIFY(!f->project->loadDXFModel(QStringLiteral("broken.dxf"), false, QString(), QString()));
        QCOMPARE(Layers()->GetLastDrawingError(), drawing.GetLastError());
        QVERIFY(!Layers()->GetDXFSublayerLayer());
    }

    // Each holder (view list, the drawing's own record, the renderer for
    // inserts, the individual list) gives up its reference once: a test
    // reference taken on every actor is the last one left.
    void everyActorReleasedOnceAlsoAfterARebuild()
    {
        QelDXFModel *drawing = Load();
        QVERIFY(drawing);
        std::vector<vtkActor *> held;
        const auto hold = [&held](const std::vector<vtkActor *> &actors) {
            for (vtkActor *actor : actors) {
                actor->Register(nullptr);
                held.push_back(actor);
            }
        };
        for (const auto &view : {drawing->GetViewPort1ActorList(), drawing->GetViewPort2ActorList(),
                                 drawing->GetViewPort3ActorList(), drawing->GetViewPort4ActorList()})
            hold(view);
        hold(std::vector<vtkActor *>(drawing->getIndividualActorList()->begin(),
                                     drawing->getIndividualActorList()->end()));
        // A rebuild drops the old actors from the views: only the test's
        // reference is left on those not held elsewhere.
        drawing->SetRendered(false);
        drawing->Update({}, false);
        QCOMPARE(drawing->GetViewPort1ActorList().size(), size_t(9));
        // The insert is the renderer's own actor, placed again; the rest is new.
        std::vector<vtkActor *> rebuilt = drawing->GetViewPort1ActorList();
        QCOMPARE(rebuilt.back(), held[8]);
        rebuilt.pop_back();
        for (vtkActor *actor : rebuilt)
            QVERIFY(std::find(held.begin(), held.end(), actor) == held.end());
        hold(rebuilt);

        QCOMPARE(Layers()->RemoveLayer(LayerName(drawing)), QEL_LAYER_REMOVED);
        for (vtkActor *actor : held) {
            QCOMPARE(actor->GetReferenceCount(), 1);
            actor->Delete();
        }
    }
};

QTEST_MAIN(TestDXFModel)
#include "tst_dxf_model.moc"
