// Centre lines of a loudspeaker system: the cut at the first through surface
// of the scene, the full 200 m line when nothing is hit, the switches, the
// per-cabinet result list, the actors' visibility, placement, colour and
// dash, and the world start and end taken from the cabinet model.

#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelCuboid.h"
#include "Graphics/QelFrontRearCenter.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "tests/Graphics/SpeakerTestObject.h"
#include "tests/Systems/SpeakerDataFixture.h"
#include "Systems/QelSpeakerMathModel.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "Undo/QelActionExecution.h"

#include <vtkCellArray.h>
#include <vtkDataArray.h>
#include <vtkDataSetMapper.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkTransform.h>

#include <QTest>

#include <cmath>
#include <limits>

namespace {

class SystemObjectCenterLines : public SpeakerTestObject
{
public:
    ~SystemObjectCenterLines() override
    {
        // The actors made here share one mapper.
        for (vtkActor *a : centerLineActors)
            a->Delete();
        centerLineActors.clear();
    }
    void AddCenterLineActors(int count)
    {
        vtkNew<vtkDataSetMapper> mapper;
        mapper->SetInputData(centerLinePolyData);
        vtkNew<vtkProperty> shared;
        for (int i = 0; i < count; ++i) {
            QelActor *actor = QelActor::New();
            actor->SetMapper(mapper);
            actor->SetProperty(shared);
            centerLineActors.push_back(actor);
        }
    }
    std::vector<vtkActor *> Actors() const { return centerLineActors; }
    void SetSwitches(bool show, bool layerVisible)
    {
        showCenterLine = show;
        layerCenterLineVisible = layerVisible;
    }
};

// A cabinet aiming along +x from (x, y, z) in the object's frame (metres).
QelFrontRearCenter *CabinetCenterLines(double x, double y, double z, bool on = true, double aim = 1.0)
{
    auto *r = new QelFrontRearCenter;
    r->front[0] = aim;
    r->transform->Translate(x, y, z);
    r->cabinetCenterLine = on;
    r->systemCenterLine = true;
    return r;
}

void PointCenterLines(vtkPolyData *data, vtkIdType id, double *p) { data->GetPoints()->GetPoint(id, p); }

} // namespace

class TstCenterLines : public QObject
{
    Q_OBJECT
private:
    QelCuboid *cuboid = nullptr;
    QelLayer *layer = nullptr;
    // The through face (normal -x), its plane and the middle of the cuboid.
    int face = -1;
    double planeX = 0.0;
    double middle[3] = {0, 0, 0};

private slots:
    void initTestCase()
    {
        // One single loudspeaker model whose acoustic axis is turned.
        QVERIFY(LoadModel(QStringLiteral("Aimed Box")));
    }

    void init()
    {
        double limits[6] = {-500, 500, -500, 500, -500, 500};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
        QelProjectManager::GetCurrentInstance()->CreateProject(QString());
        QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
        QVERIFY(project);
        project->projectSettings->centreLinesVisible = true;
        QelReturnValue result;
        layer = project->layerManager->CreateNewLayer(result, false, false, std::string(), std::string(), false);
        QVERIFY(layer);
        cuboid = new QelCuboid();
        cuboid->SetConversionFactor(1.0);
        cuboid->Initialize();
        cuboid->Update({nullptr, nullptr, nullptr, nullptr}, false);
        cuboid->CalculateFaces();
        cuboid->ComputeFaceNormals();
        layer->InsertObject(cuboid);
        // The face at the cuboid's smallest x (normal -x): made a through
        // surface one at a time, the flat-in-x one with the lowest x wins.
        face = -1;
        double lowestX = 1e300;
        for (int f = 0; f < cuboid->GetNumberOfFaces(); ++f) {
            cuboid->SetAsThrough(f, QEL_THROUGH_SURFACE, true, true);
            QelActor *s = cuboid->GetListeningSurface(f, true);
            QVERIFY(s);
            const double *b = s->GetBounds();
            if (std::fabs(b[1] - b[0]) < 1e-6 && b[0] < lowestX) {
                lowestX = b[0];
                face = f;
            }
            cuboid->SetAsThrough(f, QEL_PASSES_THROUGH, true, true);
        }
        QVERIFY(face >= 0);
        cuboid->SetAsThrough(face, QEL_THROUGH_SURFACE, true, true);
        QelActor *surface = cuboid->GetListeningSurface(face, true);
        QVERIFY(surface);
        const double *b = surface->GetBounds();
        QVERIFY(std::fabs(b[1] - b[0]) < 1e-6);
        planeX = b[0];
        middle[0] = b[0];
        middle[1] = 0.5 * (b[2] + b[3]);
        middle[2] = 0.5 * (b[4] + b[5]);
    }
    void cleanup() { QelProjectManager::DeleteInstance(); }

    void cutAtThroughSurface_data()
    {
        QTest::addColumn<double>("gap");       // from the cabinet's front to the plane
        QTest::addColumn<double>("aim");       // +1 towards the cuboid, -1 away
        QTest::addColumn<bool>("throughFace"); // whether the face stays a through surface
        QTest::addColumn<bool>("hidden");      // whether the cuboid is hidden
        QTest::addColumn<double>("length");
        QTest::addColumn<bool>("hits");
        QTest::newRow("hit at 7 m") << 7.0 << 1.0 << true << false << 7.0 << true;
        QTest::newRow("hit at 150 m") << 150.0 << 1.0 << true << false << 150.0 << true;
        QTest::newRow("beyond 200 m") << 250.0 << 1.0 << true << false << 200.0 << false;
        QTest::newRow("aimed away") << 7.0 << -1.0 << true << false << 200.0 << false;
        QTest::newRow("face not through") << 7.0 << 1.0 << false << false << 200.0 << false;
        QTest::newRow("object hidden") << 7.0 << 1.0 << true << true << 200.0 << false;
    }
    void cutAtThroughSurface()
    {
        QFETCH(double, gap);
        QFETCH(double, aim);
        QFETCH(bool, throughFace);
        QFETCH(bool, hidden);
        QFETCH(double, length);
        QFETCH(bool, hits);
        if (!throughFace)
            cuboid->SetAsThrough(face, QEL_PASSES_THROUGH, true, true);
        cuboid->SetIsHidden(hidden);
        SystemObjectCenterLines object;
        // The front point is 1 m (aim) from the cabinet's origin.
        object.SetSpeakerFaceData({CabinetCenterLines(planeX - gap - aim, middle[1], middle[2], true, aim)});
        const QStringList result = object.UpdateCenteralLines();
        const QString faceName = cuboid->GetListeningSurfaceName(face);
        QCOMPARE(result, QStringList{QStringLiteral("Array 1 - ") + (hits ? faceName : QString())});
        vtkPolyData *lines = object.GetCenterLinePolyData();
        QCOMPARE(lines->GetNumberOfLines(), vtkIdType(1));
        double start[3], end[3];
        PointCenterLines(lines, 0, start);
        PointCenterLines(lines, 1, end);
        QVERIFY(std::fabs(start[0] - (planeX - gap)) < 1e-9);
        QVERIFY2(std::fabs(end[0] - (start[0] + aim * length)) < 1e-6, qPrintable(QString::number(end[0])));
        QVERIFY(std::fabs(end[1] - middle[1]) < 1e-9 && std::fabs(end[2] - middle[2]) < 1e-9);
        // The dash runs along the line: 0 at the start, one unit per period.
        vtkDataArray *dash = lines->GetPointData()->GetTCoords();
        QVERIFY(dash);
        QCOMPARE(dash->GetTuple1(0), 0.0);
        QVERIFY(std::fabs(dash->GetTuple1(1) - length) < 1e-6);
    }

    // The ray is tested in the world: the object's transform moves it onto
    // the cuboid, unless the records already hold world placements.
    void objectTransform()
    {
        SystemObjectCenterLines object;
        object.GetTransform()->Translate(0, 0, 1000);
        object.SetSpeakerFaceData({CabinetCenterLines(planeX - 11, middle[1], middle[2] - 1000)});
        QStringList result = object.UpdateCenteralLines();
        QCOMPARE(result.first(), QStringLiteral("Array 1 - ") + cuboid->GetListeningSurfaceName(face));
        double end[3];
        PointCenterLines(object.GetCenterLinePolyData(), 1, end);
        QVERIFY(std::fabs(end[0] - planeX) < 1e-6);
        QVERIFY(std::fabs(end[2] - (middle[2] - 1000)) < 1e-6); // stays in the object's frame

        object.setCabinetTransformsInWorld(true);
        result = object.UpdateCenteralLines();
        QCOMPARE(result.first(), QStringLiteral("Array 1 - "));
    }

    // The ray test keeps up with its surfaces: a moved surface actor and
    // surface data changed in place are both met where they are now, also
    // data moved into a ray that missed them before.
    void rayTestFollowsSurface_data()
    {
        QTest::addColumn<double>("actorShift"); // moves the surface's actor along x
        QTest::addColumn<double>("dataShift");  // moves the surface's points along x
        QTest::addColumn<double>("sideways");   // the cabinet's and then the points' offset along y
        QTest::addColumn<double>("length");
        QTest::newRow("as built") << 0.0 << 0.0 << 0.0 << 7.0;
        QTest::newRow("actor moved away") << 2.0 << 0.0 << 0.0 << 9.0;
        QTest::newRow("data moved closer") << 0.0 << -3.0 << 0.0 << 4.0;
        QTest::newRow("both") << 2.0 << -3.0 << 0.0 << 6.0;
        QTest::newRow("data moved into the ray") << 0.0 << 0.0 << 1000.0 << 7.0;
    }
    void rayTestFollowsSurface()
    {
        QFETCH(double, actorShift);
        QFETCH(double, dataShift);
        QFETCH(double, sideways);
        QFETCH(double, length);
        SystemObjectCenterLines object;
        object.SetSpeakerFaceData({CabinetCenterLines(planeX - 8, middle[1] + sideways, middle[2])});
        double end[3];
        PointCenterLines(object.GetCenterLinePolyData(), 1, end);
        QVERIFY(std::fabs(end[0] - (sideways == 0.0 ? planeX : planeX + 193)) < 1e-6); // 7 m, or a miss

        QelActor *surface = cuboid->GetListeningSurface(face, true);
        surface->AddPosition(actorShift, 0, 0);
        if (dataShift != 0.0 || sideways != 0.0) {
            vtkPoints *points = vtkPolyData::SafeDownCast(surface->GetMapper()->GetInputAsDataSet())->GetPoints();
            for (vtkIdType i = 0; i < points->GetNumberOfPoints(); ++i) {
                double p[3];
                points->GetPoint(i, p);
                p[0] += dataShift;
                p[1] += sideways;
                points->SetPoint(i, p);
            }
            points->Modified();
        }
        const QStringList result = object.UpdateCenteralLines();
        QCOMPARE(result.first(), QStringLiteral("Array 1 - ") + cuboid->GetListeningSurfaceName(face));
        PointCenterLines(object.GetCenterLinePolyData(), 1, end);
        QVERIFY2(std::fabs(end[0] - (planeX - 7 + length)) < 1e-6, qPrintable(QString::number(end[0] - planeX)));
    }

    void switches()
    {
        SystemObjectCenterLines object;
        // Three cabinets, only the middle one's line on.
        object.SetSpeakerFaceData({CabinetCenterLines(planeX - 20, middle[1], middle[2], false),
                                   CabinetCenterLines(planeX - 10, middle[1], middle[2], true),
                                   CabinetCenterLines(planeX - 30, middle[1], middle[2], false)});
        QStringList result = object.UpdateCenteralLines();
        QCOMPARE(result.size(), 3);
        QVERIFY(result.at(0).isEmpty() && result.at(2).isEmpty());
        QVERIFY(!result.at(1).isEmpty());
        vtkPolyData *lines = object.GetCenterLinePolyData();
        QCOMPARE(lines->GetNumberOfLines(), vtkIdType(1));
        QCOMPARE(lines->GetNumberOfPoints(), vtkIdType(2));
        double start[3];
        PointCenterLines(lines, 0, start);
        QVERIFY(std::fabs(start[0] - (planeX - 9)) < 1e-9);

        // Display switch off: empty result, the last geometry stays.
        QelProjectManager::GetCurrentInstance()->GetActiveProject()->projectSettings->centreLinesVisible = false;
        QVERIFY(object.UpdateCenteralLines().isEmpty());
        QCOMPARE(lines->GetNumberOfLines(), vtkIdType(1));

        // No project at all.
        QelProjectManager::DeleteInstance();
        QVERIFY(object.UpdateCenteralLines().isEmpty());
    }

    void actors_data()
    {
        QTest::addColumn<bool>("systemLine");
        QTest::addColumn<bool>("show");
        QTest::addColumn<bool>("layerVisible");
        QTest::addColumn<bool>("inWorld");
        QTest::addColumn<bool>("objectColour");
        QTest::newRow("all on") << true << true << true << false << true;
        QTest::newRow("system switch off") << false << true << true << false << false;
        QTest::newRow("object switch off") << true << false << true << true << true;
        QTest::newRow("layer hides lines") << true << true << false << false << false;
    }
    void actors()
    {
        QFETCH(bool, systemLine);
        QFETCH(bool, show);
        QFETCH(bool, layerVisible);
        QFETCH(bool, inWorld);
        QFETCH(bool, objectColour);
        QelProjectManager::GetCurrentInstance()->GetActiveProject()->projectSettings->showCentreLineColour = objectColour;
        SystemObjectCenterLines object;
        object.SetColour(QelColour(0.1, 0.2, 0.3, 1.0));
        object.GetTransform()->Translate(5, 0, 0);
        object.setCabinetTransformsInWorld(inWorld);
        object.AddCenterLineActors(4);
        object.SetSwitches(show, layerVisible);
        QelFrontRearCenter *first = CabinetCenterLines(0, 0, 0);
        first->systemCenterLine = systemLine;
        object.SetSpeakerFaceData({first});
        const bool visible = systemLine && show && layerVisible;
        for (vtkActor *actor : object.Actors()) {
            QCOMPARE(bool(actor->GetVisibility()), visible);
            QVERIFY(actor->GetTexture());
            QVERIFY(actor->GetUserTransform());
            double p[3] = {0, 0, 0};
            actor->GetUserTransform()->TransformPoint(p, p);
            QCOMPARE(p[0], inWorld ? 0.0 : 5.0);
        }
        const double *rgb = object.Actors().front()->GetProperty()->GetColor();
        if (objectColour)
            QVERIFY(std::fabs(rgb[0] - 0.1) < 1e-9 && std::fabs(rgb[2] - 0.3) < 1e-9);
        else
            QVERIFY(rgb[0] == 0.8 && rgb[1] == 0.8 && rgb[2] == 0.8);
        object.SetCenterLineColour(!objectColour);
        QCOMPARE(rgb[0] == 0.8, objectColour);
    }

    // A single loudspeaker's model turns its own axis: Rz * Ry * Rx of its
    // angles, applied before the cabinet's placement; other kinds ignore it.
    void modelAim_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVector3D>("angles");
        QTest::addColumn<QVector3D>("direction");
        QTest::newRow("no turn") << int(QEL_SPEAKER_SINGLE) << QVector3D(0, 0, 0) << QVector3D(1, 0, 0);
        QTest::newRow("y 90: down") << int(QEL_SPEAKER_SINGLE) << QVector3D(0, 90, 0) << QVector3D(0, 0, -1);
        QTest::newRow("z 90: left") << int(QEL_SPEAKER_SINGLE) << QVector3D(0, 0, 90) << QVector3D(0, 1, 0);
        // x first, then y, then z about fixed axes: x 90 leaves +x alone, y 90 takes it down.
        QTest::newRow("x then y") << int(QEL_SPEAKER_SINGLE) << QVector3D(90, 90, 0) << QVector3D(0, 0, -1);
        QTest::newRow("y then z") << int(QEL_SPEAKER_SINGLE) << QVector3D(0, 90, 90) << QVector3D(0, 0, -1);
        QTest::newRow("flown ignores it") << int(QEL_SPEAKER_FLOWN) << QVector3D(0, 90, 0) << QVector3D(1, 0, 0);
    }
    void modelAim()
    {
        QFETCH(int, kind);
        QFETCH(QVector3D, angles);
        QFETCH(QVector3D, direction);
        LoudSpeakerData *data = PhysicalData(QStringLiteral("Aimed Box"));
        data->clXyz[0] = angles.x();
        data->clXyz[1] = angles.y();
        data->clXyz[2] = angles.z();
        cuboid->SetAsThrough(face, QEL_PASSES_THROUGH, true, true);
        SystemObjectCenterLines object;
        object.setSpeakerType(static_cast<QEL_SPEAKER_TYPE>(kind));
        auto *model = new QelSpeakerSystemMathModel;
        auto *speaker = new QelSpeakerMathModel;
        speaker->modelName = QStringLiteral("Aimed Box");
        model->AddSpeaker(speaker);
        object.SetMathModel(model);
        object.SetSpeakerFaceData({CabinetCenterLines(0, 0, 0)});
        double start[3], end[3];
        PointCenterLines(object.GetCenterLinePolyData(), 0, start);
        PointCenterLines(object.GetCenterLinePolyData(), 1, end);
        const QVector3D from(start[0], start[1], start[2]);
        const QVector3D to(end[0], end[1], end[2]);
        QVERIFY2(((to - from) / 200.0f - direction).length() < 1e-5f,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(to.x() - from.x()).arg(to.y() - from.y()).arg(to.z() - from.z())));
        QVERIFY((from - direction).length() < 1e-5f); // the front point turns with the axis
    }

    void worldStartEnd()
    {
        SystemObjectCenterLines object;
        double start[3] = {-1, -1, -1}, end[3] = {-2, -2, -2};
        object.SetSpeakerFaceData({CabinetCenterLines(0, 0, 0)});
        object.GetStartEndOfCenterLineInWorld(0, start, end); // no cabinet model: unchanged
        QCOMPARE(start[0], -1.0);
        auto *model = new QelSpeakerSystemMathModel;
        auto *speaker = new QelSpeakerMathModel;
        speaker->modelName = QStringLiteral("No Such Model");
        model->AddSpeaker(speaker);
        model->SetPosition(planeX - 40, middle[1], middle[2]);
        model->CalculateWorldTransform();
        object.SetMathModel(model);
        object.GetStartEndOfCenterLineInWorld(1, start, end); // no record 1: unchanged
        QCOMPARE(end[0], -2.0);

        // The record's points are millimetres in the cabinet model's frame.
        QelFrontRearCenter *r = CabinetCenterLines(0, 0, 0);
        r->front[0] = 1000.0;
        object.SetSpeakerFaceData({r});
        vtkNew<vtkTransform> world;
        model->GetTransform(world, CS_WORLD, 0);
        double f[3], back[3] = {0, 0, 0};
        world->TransformPoint(r->front, f);
        world->TransformPoint(back, back);
        QVERIFY(f[0] > back[0]); // the model keeps +x as the aim here
        object.GetStartEndOfCenterLineInWorld(0, start, end);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(start[i], f[i]);
        QVERIFY2(std::fabs(end[0] - planeX) < 1e-6, qPrintable(QString::number(end[0])));
    }

    // Undoing and redoing the hide of the layer holding the through surface
    // redraws the centre lines of every system: cut at the surface when it is
    // shown again, full length while it is hidden.
    void layerHideUndoRefreshesLines()
    {
        QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
        QelReturnValue result;
        QelLayer *speakers =
            project->layerManager->CreateNewLayer(result, false, false, std::string(), std::string(), false);
        QVERIFY(speakers);
        auto *object = new SystemObjectCenterLines;
        object->SetSpeakerFaceData({CabinetCenterLines(planeX - 2.0, middle[1], middle[2])});
        speakers->InsertObject(object);
        auto endX = [object] {
            double e[3];
            PointCenterLines(object->GetCenterLinePolyData(), 1, e);
            return e[0];
        };
        object->UpdateCenteralLines();
        QVERIFY(std::fabs(endX() - planeX) < 1e-6);

        bool through = false;
        QVERIFY(layer->ToggleVisibility(through, false, false, std::string()));
        QVERIFY(through);
        project->getActionExe()->RecordLayer(layer, QEL_LAYER_UNDO_REDO_VISIBILITY, false, false, std::string());
        object->UpdateCenteralLines();
        QVERIFY(std::fabs(endX() - (planeX - 1.0 + 200.0)) < 1e-6);

        QVERIFY(project->getActionExe()->PerfromLastOperation(QEL_ACTION_STATE_UNDO));
        QVERIFY2(std::fabs(endX() - planeX) < 1e-6, qPrintable(QString::number(endX())));
        QVERIFY(project->getActionExe()->PerfromLastOperation(QEL_ACTION_STATE_REDO));
        QVERIFY2(std::fabs(endX() - (planeX - 1.0 + 200.0)) < 1e-6, qPrintable(QString::number(endX())));

        // With the centre lines switched off nothing is redrawn.
        project->projectSettings->centreLinesVisible = false;
        QVERIFY(project->getActionExe()->PerfromLastOperation(QEL_ACTION_STATE_UNDO));
        QVERIFY(std::fabs(endX() - (planeX - 1.0 + 200.0)) < 1e-6);
    }

    // Undoing and redoing a face's through state redraws the centre lines:
    // full length once the face lets sound pass again, cut at it when it
    // stops it again. Only that face's state changes.
    void throughStateUndoRefreshesLines()
    {
        QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
        cuboid->SetLayer(layer);
        auto *object = new SystemObjectCenterLines;
        object->SetSpeakerFaceData({CabinetCenterLines(planeX - 2.0, middle[1], middle[2])});
        layer->InsertObject(object);
        auto endX = [object] {
            double e[3];
            PointCenterLines(object->GetCenterLinePolyData(), 1, e);
            return e[0];
        };
        QList<int> prediction, through, reflective;
        QList<double> offsets;
        for (int f = 0; f < cuboid->GetNumberOfFaces(); ++f) {
            prediction << cuboid->GetFacePredictionState(f);
            through << cuboid->GetFaceThroughState(f);
            reflective << cuboid->GetReflectiveProperty(f);
            offsets << cuboid->GetLSOffsetForFace(f);
        }
        QCOMPARE(through[face], int(QEL_THROUGH_SURFACE));
        cuboid->SetAsThrough(face, QEL_PASSES_THROUGH, true, true);
        project->getActionExe()->RecordObjectFaceStateChange(cuboid, prediction, through, reflective, offsets);
        object->UpdateCenteralLines();
        QVERIFY(std::fabs(endX() - (planeX - 1.0 + 200.0)) < 1e-6);

        QVERIFY(project->getActionExe()->PerfromLastOperation(QEL_ACTION_STATE_UNDO));
        QCOMPARE(cuboid->GetFaceThroughState(face), int(QEL_THROUGH_SURFACE));
        QVERIFY2(std::fabs(endX() - planeX) < 1e-6, qPrintable(QString::number(endX())));
        QVERIFY(project->getActionExe()->PerfromLastOperation(QEL_ACTION_STATE_REDO));
        QCOMPARE(cuboid->GetFaceThroughState(face), int(QEL_PASSES_THROUGH));
        QVERIFY2(std::fabs(endX() - (planeX - 1.0 + 200.0)) < 1e-6, qPrintable(QString::number(endX())));
        for (int f = 0; f < cuboid->GetNumberOfFaces(); ++f) {
            if (f != face)
                QCOMPARE(cuboid->GetFaceThroughState(f), through[f]);
        }
    }
};

QTEST_MAIN(TstCenterLines)
#include "tst_center_lines.moc"
