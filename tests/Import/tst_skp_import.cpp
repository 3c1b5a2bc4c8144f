// The SketchUp import on a scripted SketchUp library: the renderer's lines,
// snap points and unit factor; the reader's order of calls, layers with
// their colours, shared edges, components placed twice, nested placements
// outer first, hidden layers; the model object's actors, colours, toggles
// and bounds; and the real import, which this platform cannot do.
#include "tests/Import/ScriptedSketchUp.h"
#include "tests/SpeakerData/LogTail.h"

#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Import/QelSKPModel.h"
#include "Import/QelSKPParser.h"
#include "Import/QelSKPVTKRenderer.h"

#include <QTest>

#include <vtkCellArray.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>

#include <cmath>
#include <limits>

namespace {

using Ref = QelSKPInterface::Ref;

// Rounds to four decimals so expected strings can be written exactly: 10.5 inches is kept as about
// 0.2667 and may divide back to 10.500001, which prints as "10.5". The test against 0 also catches
// negative zero, which would otherwise print as "-0" and fail the comparison.
QString Number(double value)
{
    // Points are kept in single precision.
    const double rounded = std::round(value * 1e4) / 1e4;
    return QString::number(rounded == 0 ? 0.0 : rounded, 'g', 8);
}

// Divides by the scale to undo the renderer's factor, so an expectation can be given in the
// numbers the script used. With a scale of 1 the stored coordinates come out as they are.
QString PointSkpImport(vtkPoints *points, vtkIdType id, double scale)
{
    double p[3];
    points->GetPoint(id, p);
    return QStringLiteral("(%1 %2 %3)").arg(Number(p[0] / scale), Number(p[1] / scale), Number(p[2] / scale));
}

// The segments of a layer's "LINE" entry, "(x y z)-(x y z)" in SketchUp
// units, in the order they came.
QStringList Segments(const QelSKPLayerMap &map, const std::string &layer, double scale = 0.0254)
{
    // A missing layer and a layer without this entry both give an empty list, so a case that has
    // to tell them apart must look in the map itself.
    QStringList out;
    const auto found = map.find(layer);
    if (found == map.end() || !found->second.entries.count("LINE"))
        return out;
    vtkPolyData *data = found->second.entries.at("LINE");
    vtkCellArray *lines = data->GetLines();
    // The cell array keeps its own read position, so it is rewound before the walk; without that a
    // second reading of the same layer could start at the end.
    lines->InitTraversal();
    vtkIdType count = 0;
    const vtkIdType *ids = nullptr;
    while (lines->GetNextCell(count, ids))
        out << PointSkpImport(data->GetPoints(), ids[0], scale) + QLatin1Char('-') + PointSkpImport(data->GetPoints(), ids[1], scale);
    return out;
}

// The "MID_POINT" entries are read by point id and need no cells. Their order follows the order of
// the lines, so entry i here belongs to segment i of the same layer.
QStringList MidPoints(const QelSKPLayerMap &map, const std::string &layer, double scale = 0.0254)
{
    QStringList out;
    const auto found = map.find(layer);
    if (found == map.end() || !found->second.entries.count("MID_POINT"))
        return out;
    vtkPolyData *data = found->second.entries.at("MID_POINT");
    for (vtkIdType i = 0; i < data->GetNumberOfPoints(); ++i)
        out << PointSkpImport(data->GetPoints(), i, scale);
    return out;
}

// A unit square face (in inches) with its four edges.
std::vector<Ref> Square(ScriptedSketchUp &model, Ref in, Ref layer, double x = 0)
{
    const QelSKPPoint p[4] = {{x, 0, 0}, {x + 1, 0, 0}, {x + 1, 1, 0}, {x, 1, 0}};
    std::vector<Ref> edges;
    // Edge i runs from corner i to the next, and the modulo closes the loop: edge 3 goes from (x,
    // 1) back to (x, 0). Edge 1 is therefore the right side and edge 3 the left, which the shared
    // edge case relies on.
    for (int i = 0; i < 4; ++i)
        edges.push_back(model.AddEdge(in, layer, p[i], p[(i + 1) % 4], false));
    model.AddFace(in, layer, edges);
    return edges;
}

// One read set up from end to end: the parser sends to the renderer, which fills the map. The map
// must stay declared before the renderer, since members are built in that order and the renderer
// is given the map. The scripted model is only pointed to, so it has to outlive this object.
struct Reading {
    QelSKPLayerMap map;
    QelSKPVTKRenderer renderer{map};
    QelSKPParser parser;

    explicit Reading(ScriptedSketchUp &model)
    {
        parser.SetVTKRendererForSKPModel(&renderer);
        parser.SetInterface(&model);
    }
};

} // namespace

// Qt Test runs the private slots in the order they are declared and calls cleanup after each one,
// and after each data row. The log is the one member the cases share.
class TestSKPImport : public QObject
{
    Q_OBJECT

    LogTail log;

private slots:
    void initTestCase() { log.open(); }
    void cleanup()
    {
        // The units and the venue limiter are global to the process. Without this, the millimetres
        // or feet of a unit row, or the limits set by a model case, would carry over into the next
        // case.
        QelUnitManager::ResetToDefaults();
        QelVenueLimiter::DeleteLimiterInstance();
    }

    void rendererLinesAndSnapPoints()
    {
        QelSKPLayerMap map;
        QelSKPVTKRenderer renderer(map);
        const double a[3] = {0, 0, 0}, b[3] = {100, 0, 0};
        // No layer of the empty name: dropped.
        renderer.AddLine(a, b);
        QVERIFY(map.empty());
        const int red[3] = {255, 0, 0}, blue[3] = {0, 0, 255};
        renderer.AddLayer("L", false, red);
        // The same name a second time changes nothing: the colour stays red and the layer stays
        // hidden, as the first call had it.
        renderer.AddLayer("L", true, blue);
        QCOMPARE(map.at("L").colour[0], 255);
        QVERIFY(!map.at("L").visible);
        renderer.SetCurrentLayer("L");
        renderer.AddLine(a, b);
        // A line of no length is kept too, with its snap point on the spot, so lines and snap
        // points stay equal in number.
        renderer.AddLine(b, b);
        // Read with a scale of 1 to see what is stored: 100 inches times 0.0254 is 2.54.
        QCOMPARE(Segments(map, "L", 1), (QStringList{"(0 0 0)-(2.54 0 0)", "(2.54 0 0)-(2.54 0 0)"}));
        QCOMPARE(MidPoints(map, "L", 1), (QStringList{"(1.27 0 0)", "(2.54 0 0)"}));
        // Edges never share points.
        QCOMPARE(map.at("L").entries.at("LINE")->GetNumberOfPoints(), vtkIdType(4));
        // An unknown name must not leave "L" current. The next line is dropped, and "L" keeps its
        // two segments.
        renderer.SetCurrentLayer("nowhere");
        renderer.AddLine(a, b);
        QCOMPARE(Segments(map, "L", 1).size(), 2);
    }

    void rendererUnitFactor_data()
    {
        // The factor takes inches to the distance unit: 0.0254 to metres, a thousand times that to
        // millimetres, and 1/12 to feet.
        QTest::addColumn<QString>("sketchUp");
        QTest::addColumn<QString>("distance");
        QTest::addColumn<double>("factor");
        QTest::newRow("metres to metres") << "Meters" << "Meters" << 0.0254;
        QTest::newRow("metres to millimetres") << "Meters" << "Millimeters" << 25.4;
        QTest::newRow("metres to feet: inches become feet") << "Meters" << "Feet" << 1.0 / 12;
    }
    void rendererUnitFactor()
    {
        QFETCH(QString, sketchUp);
        QFETCH(QString, distance);
        QFETCH(double, factor);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_SKP, sketchUp);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, distance);
        QelSKPLayerMap map;
        QelSKPVTKRenderer renderer(map);
        // The units were set before the renderer was built, yet it starts at 0.0254. They take
        // effect only once UpdateConversionFactor is called, which the millimetre and feet rows
        // show.
        QCOMPARE(renderer.GetConversionFactor(), 0.0254);
        renderer.UpdateConversionFactor();
        QVERIFY2(std::abs(renderer.GetConversionFactor() - factor) < 1e-9 * factor,
                 qPrintable(QString::number(renderer.GetConversionFactor(), 'g', 12)));
    }

    void readerOrderAndLayers()
    {
        ScriptedSketchUp model;
        ScriptedSketchUp::Layer plain{"Plain"};
        ScriptedSketchUp::Layer red{"Red", true, true, QelSKPInterface::COLOURED, {255, 0, 0}};
        ScriptedSketchUp::Layer textured{"Textured", true, true, QelSKPInterface::TEXTURED, {10, 20, 30}};
        ScriptedSketchUp::Layer tinted{"Tinted", true, true, QelSKPInterface::COLOURISED_TEXTURE, {1, 2, 3}};
        ScriptedSketchUp::Layer unreadable{"Unreadable", true, true, QelSKPInterface::COLOURED, {9, 9, 9}, false};
        ScriptedSketchUp::Layer hidden{"Hidden", false};
        Ref layers[6];
        int i = 0;
        // The order here fixes the indices used below: 1 is the red layer and 5 the hidden one.
        for (const auto &layer : {plain, red, textured, tinted, unreadable, hidden})
            layers[i++] = model.AddLayer(layer);
        Square(model, ScriptedSketchUp::TOP, layers[1]);
        // A free edge on a hidden layer is still sent.
        model.AddEdge(ScriptedSketchUp::TOP, layers[5], {0, 0, 0}, {0, 0, 5});

        Reading reading(model);
        QVERIFY(reading.parser.ReadFile(QStringLiteral("model.skp")));
        // The whole sequence is compared, so an extra or missing call fails as well. The model has
        // to be released before the library is terminated.
        QCOMPARE(model.calls, (std::vector<std::string>{"Initialize", "CreateModelFromFile", "GetLayers",
                                                        "GetModelEntities", "ReleaseModel", "Terminate"}));
        const auto colour = [&](const char *name) {
            const int *c = reading.map.at(name).colour;
            return QStringLiteral("%1 %2 %3").arg(c[0]).arg(c[1]).arg(c[2]);
        };
        // Black is the fallback. It stands for a layer with no colour given, for a plain texture,
        // whose 10 20 30 is ignored, and for a colour that cannot be read. A colourised texture
        // does pass on its colour.
        QCOMPARE(colour("Plain"), QStringLiteral("0 0 0"));
        QCOMPARE(colour("Red"), QStringLiteral("255 0 0"));
        QCOMPARE(colour("Textured"), QStringLiteral("0 0 0"));
        QCOMPARE(colour("Tinted"), QStringLiteral("1 2 3"));
        QCOMPARE(colour("Unreadable"), QStringLiteral("0 0 0"));
        QVERIFY(!reading.map.at("Hidden").visible);
        // Exactly four segments: the square's edges arrive through its face and are not sent again
        // as free edges.
        QCOMPARE(Segments(reading.map, "Red"), (QStringList{"(0 0 0)-(1 0 0)", "(1 0 0)-(1 1 0)", "(1 1 0)-(0 1 0)",
                                                            "(0 1 0)-(0 0 0)"}));
        QCOMPARE(Segments(reading.map, "Hidden"), QStringList{"(0 0 0)-(0 0 5)"});
    }

    void sharedEdgesComponentsAndNesting()
    {
        ScriptedSketchUp model;
        const Ref walls = model.AddLayer({"Walls"});
        const Ref seats = model.AddLayer({"Seats"});
        // Two faces sharing the edge x = 1.
        const std::vector<Ref> first = Square(model, ScriptedSketchUp::TOP, walls);
        std::vector<Ref> second = Square(model, ScriptedSketchUp::TOP, walls, 1);
        // The second square's left side is replaced by the first one's right side, so both faces
        // now refer to the same edge.
        second[3] = first[1];
        model.faces[model.collections[ScriptedSketchUp::TOP].faces[1]].edges = second;

        // A seat definition (one free edge on "Seats") placed twice, and a
        // group inside a placed component: the outer placement first.
        const Ref seat = model.AddCollection();
        model.AddEdge(seat, seats, {0, 0, 0}, {1, 0, 0});
        model.AddInstance(ScriptedSketchUp::TOP, ScriptedSketchUp::Translation(10, 0, 0), seat);
        model.AddInstance(ScriptedSketchUp::TOP, ScriptedSketchUp::Translation(20, 0, 0), seat);
        const Ref row = model.AddCollection();
        // The group sits inside the row's definition, so its shift of 5 applies before the quarter
        // turn of the row's own placement. Taken the other way round, the seat's edge would land
        // at (5 0 0)-(5 1 0).
        model.AddGroup(row, ScriptedSketchUp::Translation(5, 0, 0), seat);
        model.AddInstance(ScriptedSketchUp::TOP, ScriptedSketchUp::QuarterTurn(), row);

        Reading reading(model);
        QVERIFY(reading.parser.ReadFile(QStringLiteral("model.skp")));
        const QStringList wallSegments = Segments(reading.map, "Walls");
        // Each face sends all four of its edges, so the shared one counts twice and the total is
        // 8, not 7.
        QCOMPARE(wallSegments.size(), 8);
        QCOMPARE(wallSegments.count(QStringLiteral("(1 0 0)-(1 1 0)")), 2);
        // Turned after the group's shift: (5, 0) goes to (0, 5).
        QCOMPARE(Segments(reading.map, "Seats"),
                 (QStringList{"(10 0 0)-(11 0 0)", "(20 0 0)-(21 0 0)", "(0 5 0)-(0 6 0)"}));
        // The snap points follow the placement as well: the seat's middle at 0.5 moves to 10.5 and
        // 20.5, and 5.5 along x turns into 5.5 along y.
        QCOMPARE(MidPoints(reading.map, "Seats"), (QStringList{"(10.5 0 0)", "(20.5 0 0)", "(0 5.5 0)"}));
    }

    void definitionHoldingItselfEnds()
    {
        ScriptedSketchUp model;
        const Ref layer = model.AddLayer({"L"});
        const Ref loop = model.AddCollection();
        model.AddEdge(loop, layer, {0, 0, 0}, {1, 0, 0});
        // The definition contains a placement of itself, so following it would never end without a
        // limit on depth.
        model.AddInstance(loop, ScriptedSketchUp::Translation(1, 0, 0), loop);
        model.AddInstance(ScriptedSketchUp::TOP, QelSKPTransform(), loop);
        Reading reading(model);
        log.mark();
        QVERIFY(reading.parser.ReadFile(QStringLiteral("model.skp")));
        // Each level adds one segment, so 63 nested placements were drawn before the reader
        // stopped. Reaching the limit is logged, but the read still succeeds and keeps what it
        // has.
        QCOMPARE(Segments(reading.map, "L").size(), 63);
        QVERIFY(!log.messages().filter(QStringLiteral("nested deeper than 64 levels")).isEmpty());
    }

    void notAModelSendsNothing()
    {
        ScriptedSketchUp model;
        model.AddLayer({"L"});
        model.openable = false;
        Reading reading(model);
        QVERIFY(!reading.parser.ReadFile(QStringLiteral("text.skp")));
        QVERIFY(reading.map.empty());
        // No ReleaseModel here, since no model was created, but Initialize still has its matching
        // Terminate. The check comes before the model object below uses the same script and adds
        // calls of its own.
        QCOMPARE(model.calls, (std::vector<std::string>{"Initialize", "CreateModelFromFile", "Terminate"}));

        // The model object tells its caller, and holds nothing.
        QelSKPModel object(QStringLiteral("text.skp"));
        object.SetInterface(&model);
        QVERIFY(!object.Initialize());
        QCOMPARE(object.GetLastError(), QStringLiteral("The SketchUp model could not be opened"));
        QVERIFY(object.GetSKPLayerList()->empty());
        // Update after a failed Initialize must be allowed and leave the actor list empty.
        object.Update({}, false);
        QVERIFY(object.GetViewPort1ActorList().empty());
    }

    void modelActorsColoursAndToggles()
    {
        double limits[6] = {-100, 100, -100, 100, -100, 100};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
        ScriptedSketchUp script;
        const Ref red = script.AddLayer({"Red", true, true, QelSKPInterface::COLOURED, {255, 0, 0}});
        const Ref off = script.AddLayer({"Off", false});
        Square(script, ScriptedSketchUp::TOP, red);
        script.AddEdge(ScriptedSketchUp::TOP, off, {0, 0, 1}, {0, 0, 2});

        // Built before the list was asked for: every layer shown, in black.
        {
            QelSKPModel early(QStringLiteral("model.skp"));
            early.SetInterface(&script);
            QVERIFY(early.Initialize());
            early.Update({}, false);
            for (vtkActor *actor : early.GetViewPort1ActorList()) {
                QVERIFY(actor->GetVisibility());
                QCOMPARE(actor->GetProperty()->GetColor()[0], 0.0);
            }
        }

        QelSKPModel model(QStringLiteral("model.skp"));
        model.SetInterface(&script);
        QVERIFY(model.Initialize());
        // Asking for the list before Update is what makes the layers' colours and visibility reach
        // the actors. The pointer is kept, because the toggles below are checked through the same
        // list.
        QelSKPLayerList *list = model.GetSKPLayerList();
        QCOMPARE(list->size(), size_t(2));
        QCOMPARE(list->at("Red").red, 255);
        QVERIFY(!list->at("Off").visible);
        model.Update({}, false);
        // Two layers with two entries each, lines and snap points, give four actors in a viewport.
        QCOMPARE(model.GetViewPort1ActorList().size(), size_t(4));
        QCOMPARE(model.GetViewPort4ActorList().size(), size_t(4));
        const std::vector<QelActor *> reds = model.GetLayerActors("Red");
        // Two actors of this layer per viewport, so eight means GetLayerActors gathers them from
        // four viewports.
        QCOMPARE(reds.size(), size_t(8));
        for (QelActor *actor : reds) {
            QVERIFY(actor->GetVisibility());
            // VTK colours run from 0 to 1, so the layer's 255 becomes 1.0.
            QCOMPARE(actor->GetProperty()->GetColor()[0], 1.0);
            QCOMPARE(actor->GetProperty()->GetColor()[1], 0.0);
        }
        for (QelActor *actor : model.GetLayerActors("Off"))
            QVERIFY(!actor->GetVisibility());

        // "ALL" changes every actor and no entry of the list.
        model.ToggleSKPLayer(true, true, "ALL", false);
        for (QelActor *actor : model.GetLayerActors("Off"))
            QVERIFY(actor->GetVisibility());
        QVERIFY(!list->at("Off").visible);
        // A toggle by name, unlike "ALL", also writes the new state to the list.
        model.ToggleSKPLayer(false, true, "Red", false);
        QVERIFY(!list->at("Red").visible);
        for (QelActor *actor : model.GetLayerActors("Red"))
            QVERIFY(!actor->GetVisibility());
        // The last argument chooses what changes: false in the calls above sets visibility, true
        // here sets the lock. The actors of a locked layer can no longer be picked.
        model.ToggleSKPLayer(true, false, "Red", true);
        QVERIFY(list->at("Red").locked);
        for (QelActor *actor : model.GetLayerActors("Red"))
            QVERIFY(!actor->GetPickable());

        // Not turned, all coordinates as scaled.
        double bounds[6];
        // The bounds are in VTK's order, minimum then maximum for x, y and z. The y maximum of one
        // inch comes from the red square, which is hidden by now and still counts; the z maximum
        // of two inches comes from the "Off" edge.
        QVERIFY(model.GetBounds(bounds));
        QCOMPARE(bounds[0], 0.0);
        QVERIFY(std::abs(bounds[3] - 0.0254) < 1e-9);
        QVERIFY(std::abs(bounds[5] - 2 * 0.0254) < 1e-9);
    }

    void negativeModelBounds()
    {
        double limits[6] = {-100, 100, -100, 100, -100, 100};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
        ScriptedSketchUp script;
        const Ref layer = script.AddLayer({"L"});
        // Every coordinate is below zero, so a maximum that started its search at 0 would never
        // come down to -20, -10 or -5 inches.
        script.AddEdge(ScriptedSketchUp::TOP, layer, {-100, -50, -10}, {-20, -10, -5});
        QelSKPModel model(QStringLiteral("model.skp"));
        model.SetInterface(&script);
        QVERIFY(model.Initialize());
        model.Update({}, false);
        double bounds[6];
        QVERIFY(model.GetBounds(bounds));
        QVERIFY(bounds[1] < 0 && bounds[3] < 0 && bounds[5] < 0);
        // The x minimum is -100 inches, or -2.54 metres. The tolerance is wider than in the case
        // above because single precision is coarser at this size.
        QVERIFY(std::abs(bounds[0] + 100 * 0.0254) < 1e-6);
    }

    void modelWithoutLayersDrawsNothing()
    {
        ScriptedSketchUp script;
        QelSKPModel model(QStringLiteral("model.skp"));
        model.SetInterface(&script);
        QVERIFY(model.Initialize());
        model.Update({}, false);
        QVERIFY(model.GetViewPort1ActorList().empty());
        QVERIFY(!model.IsRendered());
        double bounds[6];
        // GetBounds returns true even with nothing drawn, and the x minimum is then the largest
        // double. A caller cannot take the return value as a sign that there is something to
        // measure; IsRendered tells that.
        QVERIFY(model.GetBounds(bounds));
        QCOMPARE(bounds[0], std::numeric_limits<double>::max());
    }

    void realImportIsNotAvailable()
    {
        // No interface is set on the model in this case, so Initialize has only the platform's own
        // to turn to, and that is null here.
        QVERIFY(!QelSKPInterface::Platform());
        log.mark();
        QelSKPModel model(QStringLiteral("seats.skp"));
        QVERIFY(!model.Initialize());
        // The error for the caller leaves out the file name, while the log line checked next
        // includes it.
        QCOMPARE(model.GetLastError(), QStringLiteral("SketchUp import is not available on this platform"));
        QVERIFY(log.messages().contains(
            QStringLiteral("SketchUp import is not available on this platform: seats.skp")));
        QVERIFY(model.GetSKPLayerList()->empty());
    }
};

// The guiless main starts no window system, so the cases may build actors and read their
// properties but must not open a window or render. The moc include below is needed because the
// Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestSKPImport)
#include "tst_skp_import.moc"
