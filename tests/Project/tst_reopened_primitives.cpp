// Venue primitives of every kind, inserted at sizes and turns of their own,
// saved and opened again: each reopened object is the inserted one, mesh for
// mesh (the render mesh, the placed mesh, the surface, the shape, the
// listening surface and the actors of the four views), whether the open draws
// the objects as it builds them (the views bound to the opened project, as the
// main window opens) or they are drawn afterwards. Opening runs no move of the
// objects it builds, while a handle's step on a reopened object still does.
#include "tests/Layers/LayerTestObjects.h"
#include "tests/Project/InsertionFixture.h"

#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelAxesIndicator.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "Project/QelProjectZipCreator.h"

#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantList>
#include <QVector>

#include <vtkCommand.h>
#include <vtkDataSet.h>
#include <vtkMapper.h>
#include <vtkMatrix4x4.h>
// TBB, under VTK's SMP tools, has members named as Qt's emit keyword.
#pragma push_macro("emit")
#undef emit
#include <vtkSMPTools.h>
#pragma pop_macro("emit")
#include <vtkProperty.h>
#include <vtkSmartPointer.h>
#include <vtkTransform.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using Digest = QVector<QPair<QString, double>>;

const std::string kLayer = "Venue";
// The face of each kind that becomes a listening surface: a cuboid's top, a
// cylinder's first face, the plane kinds' only face.
const int kSurfaceFace = 0;

void AddMesh(Digest &digest, const QString &what, vtkDataSet *mesh, bool owned)
{
    digest << qMakePair(what + QStringLiteral(" points"), mesh ? double(mesh->GetNumberOfPoints()) : -1.0);
    digest << qMakePair(what + QStringLiteral(" cells"), mesh ? double(mesh->GetNumberOfCells()) : -1.0);
    if (mesh && mesh->GetNumberOfPoints() > 0) {
        double b[6];
        mesh->GetBounds(b);
        for (int i = 0; i < 6; ++i)
            digest << qMakePair(what + QStringLiteral(" bound %1").arg(i), b[i]);
    }
    if (mesh && owned)
        mesh->Delete();
}

void AddBounds(Digest &digest, const QString &what, const double *b)
{
    for (int i = 0; i < 6; ++i)
        digest << qMakePair(what + QStringLiteral(" bound %1").arg(i), b[i]);
}

// Everything of the object that the open builds from the file.
Digest DigestOf(QelObject *object)
{
    Digest digest;
    AddMesh(digest, QStringLiteral("render mesh"), object->GetDataAsItIs(), false);
    AddMesh(digest, QStringLiteral("placed mesh"), object->GetData(false), true);
    AddMesh(digest, QStringLiteral("surface"), object->GetData(true), true);
    double shape[6] = {0, 0, 0, 0, 0, 0};
    object->CalculateBoundingBox(shape);
    AddBounds(digest, QStringLiteral("shape"), shape);

    if (vtkTransform *t = object->GetTransform()) {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                digest << qMakePair(QStringLiteral("transform %1%2").arg(r).arg(c), t->GetMatrix()->GetElement(r, c));
    }
    if (QelPrimitiveProperties *p = object->GetPrimitiveProperties()) {
        const double values[] = {p->getX(),     p->getY(),      p->getZ(),      p->getRotX(),   p->getRotY(),
                                 p->getRotZ(),  p->getDepth(),  p->getWidth(),  p->getHeight(), p->getRadius(),
                                 p->GetWidth2()};
        for (size_t i = 0; i < sizeof values / sizeof *values; ++i)
            digest << qMakePair(QStringLiteral("property %1").arg(i), values[i]);
    }

    digest << qMakePair(QStringLiteral("faces"), double(object->GetNumberOfFaces()));
    for (int face = 0; face < object->GetNumberOfFaces(); ++face) {
        const QString name = QStringLiteral("face %1").arg(face);
        digest << qMakePair(name + QStringLiteral(" listening"), double(object->GetFacePredictionState(face)));
        if (QelActor *surface = object->GetListeningSurface(face, false)) {
            digest << qMakePair(name + QStringLiteral(" offset"), object->GetLSOffsetForFace(face));
            AddMesh(digest, name + QStringLiteral(" surface mesh"),
                    surface->GetMapper() ? surface->GetMapper()->GetInput() : nullptr, false);
            AddBounds(digest, name + QStringLiteral(" surface actor"), surface->GetBounds());
        }
    }

    const std::vector<vtkActor *> lists[4] = {object->GetViewPort1ActorList(), object->GetViewPort2ActorList(),
                                              object->GetViewPort3ActorList(), object->GetViewPort4ActorList()};
    for (int view = 0; view < 4; ++view) {
        const QString name = QStringLiteral("view %1").arg(view + 1);
        digest << qMakePair(name + QStringLiteral(" actors"), double(lists[view].size()));
        vtkActor *actor = lists[view].empty() ? nullptr : lists[view].front();
        if (!actor)
            continue;
        AddMesh(digest, name + QStringLiteral(" mesh"), actor->GetMapper() ? actor->GetMapper()->GetInput() : nullptr,
                false);
        AddBounds(digest, name + QStringLiteral(" actor"), actor->GetBounds());
        vtkProperty *look = actor->GetProperty();
        digest << qMakePair(name + QStringLiteral(" visible"), double(actor->GetVisibility()))
               << qMakePair(name + QStringLiteral(" representation"), double(look->GetRepresentation()))
               << qMakePair(name + QStringLiteral(" opacity"), look->GetOpacity())
               << qMakePair(name + QStringLiteral(" lighting"), double(look->GetLighting()));
        double colour[3];
        look->GetColor(colour);
        for (int i = 0; i < 3; ++i)
            digest << qMakePair(name + QStringLiteral(" colour %1").arg(i), colour[i]);
    }
    return digest;
}

// The first difference beyond tolerance (a length, absolute below 1, else
// relative), or nothing; counts of points, cells, faces and actors and the
// looks are compared exactly whatever the tolerance.
QString FirstDifferenceReopenedPrimitives(const Digest &inserted, const Digest &reopened, double tolerance = 1e-4)
{
    for (int i = 0; i < inserted.size() && i < reopened.size(); ++i) {
        if (inserted[i].first != reopened[i].first)
            return QStringLiteral("%1 where %2 was").arg(reopened[i].first, inserted[i].first);
        const double a = inserted[i].second, b = reopened[i].second;
        const bool exact = !inserted[i].first.contains(QLatin1String("bound"))
                           && !inserted[i].first.startsWith(QLatin1String("transform"))
                           && !inserted[i].first.startsWith(QLatin1String("property"))
                           && !inserted[i].first.endsWith(QLatin1String("offset"));
        if (std::fabs(a - b) > (exact ? 1e-9 : tolerance) * std::max(1.0, std::fabs(a)))
            return QStringLiteral("%1: inserted %2, reopened %3").arg(inserted[i].first).arg(a, 0, 'g', 12).arg(b, 0, 'g', 12);
    }
    if (inserted.size() != reopened.size())
        return QStringLiteral("%1 values inserted, %2 reopened").arg(inserted.size()).arg(reopened.size());
    return QString();
}

QelObject *OnlyObject(QelProject *project)
{
    QelLayer *layer = project->layerManager->GetLayerWithName(kLayer);
    if (!layer || layer->GetObjectIDList().size() != 1)
        return nullptr;
    return layer->GetObjectWithId(layer->GetObjectIDList().front());
}

QelCanvasManager *Canvas()
{
    return QelCanvasManager::GetCanvasManager(nullptr);
}

} // namespace

class TestReopenedPrimitives : public QObject
{
    Q_OBJECT

    std::unique_ptr<InsertionFixture> f;
    QTemporaryDir folder;
    // The canvas manager's requests, as "name" per call.
    QStringList requests;

    // One object of the kind on its own layer, drawn in the views, its face
    // a listening surface; null when the insertion was refused.
    QelObject *Insert(QEL_OBJECT_TYPE kind, const QVector<double> &dimensions, double turn)
    {
        if (!NewNamedLayer(f->project->layerManager, kLayer))
            return nullptr;
        double rotation[3] = {0.0, 0.0, turn};
        QVector<double> given = dimensions;
        given.resize(7);
        if (!f->project->AddPrimitive(2.5, -1.5, given[2] / 2.0, kind, kLayer, nullptr, false, nullptr, QString(), true,
                                      0.0, 0.0, 0.0, nullptr, {}, false, 0, QEL_SPEAKER_FLOWN, false, true, false, true,
                                      rotation, given.data(), true))
            return nullptr;
        QelObject *object = OnlyObject(f->project);
        if (!object)
            return nullptr;
        if (!object->GetActor())
            object->Update(QelProject::ModelViewInteractors(), false);
        object->SetFaceAsListeningSurface(kSurfaceFace, 1, 0.8, true, false);
        return object;
    }

    // Saves the active project and opens the file into a fresh one; with
    // drawnWhileRead the views are bound to it before the open, as the main
    // window binds them, so that each object is drawn as it is built.
    QelProject *SaveAndOpen(bool drawnWhileRead)
    {
        const QEL_ACTOR_REPRESENTATION look = f->project->projectSettings->geometryRepresentation;
        QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
        const QString file = folder.filePath(QStringLiteral("Primitives.keld"));
        const QelProjectFileResult written = projects->SaveProject(file, false);
        if (!written.ok) {
            qWarning("%s", qPrintable(written.message));
            return nullptr;
        }
        if (projects->CreateProject(QString()) <= 0)
            return nullptr;
        QelProject *reopened = projects->GetActiveProject();
        reopened->projectSettings->geometryRepresentation = look;
        Canvas()->SetCurrentProject(drawnWhileRead ? reopened : nullptr);
        const QelProjectFileResult opened = projects->OpenProject(*reopened, file);
        if (!opened.ok || !opened.unreadableParts.isEmpty()) {
            qWarning("%s", qPrintable(opened.message + opened.unreadableParts.join('\n')));
            return nullptr;
        }
        Canvas()->SetCurrentProject(reopened);
        // The window ends the open here; from now on a step is a user's.
        reopened->setIsObjCreatedFromSavedProp(false);
        if (QelObject *object = OnlyObject(reopened)) {
            if (!object->GetActor())
                object->Update(QelProject::ModelViewInteractors(), false);
        }
        return reopened;
    }

private slots:
    void init()
    {
        QVERIFY(folder.isValid());
        f.reset(new InsertionFixture);
        Canvas()->SetCurrentProject(f->project);
        requests.clear();
        QelCanvasManager::SetCallRecorder([this](const QString &request, const QVariantList &) { requests << request; });
    }
    void cleanup()
    {
        QelCanvasManager::SetCallRecorder({});
        f.reset();
        QelCanvasManager::DeleteCanvasManager();
    }

    void reopenedAsInserted_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVector<double>>("dimensions");
        QTest::addColumn<double>("turn");
        QTest::addColumn<bool>("drawnWhileRead");
        QTest::addColumn<bool>("surfaceLook");
        // depth, width, height, radius, rear width, ellipse width and depth
        const struct {
            const char *name;
            QEL_OBJECT_TYPE kind;
            QVector<double> dimensions;
            double turn;
        } rows[] = {
            {"cuboid", QEL_CUBOID, {3.0, 1.4, 0.6}, 30.0},
            {"cylinder", QEL_CYLINDER, {1.0, 1.0, 2.2, 0.35}, 0.0},
            {"turned cylinder", QEL_CYLINDER, {1.0, 1.0, 0.7, 1.6}, 45.0},
            {"trapezoid", QEL_TRAPEZOID, {2.0, 3.0, 1.1, 0.0, 1.2}, 15.0},
            {"half-octagon", QEL_HALF_OCTAGON, {1.0, 2.6, 0.9}, 60.0},
            {"ellipse", QEL_ELLIPSE, {1.0, 1.0, 1.0, 0.0, 0.0, 4.0, 2.5}, 20.0},
            {"rectangle", QEL_RECTANGLE, {3.5, 2.0, 1.0}, 75.0},
        };
        for (const auto &row : rows) {
            for (bool drawn : {true, false}) {
                for (bool surface : {false, true})
                    QTest::addRow("%s, %s%s", row.name, drawn ? "drawn while read" : "drawn after",
                                  surface ? ", as surfaces" : "")
                        << int(row.kind) << row.dimensions << row.turn << drawn << surface;
            }
        }
    }
    // Mesh for mesh, placement for placement, look for look.
    void reopenedAsInserted()
    {
        QFETCH(int, kind);
        QFETCH(QVector<double>, dimensions);
        QFETCH(double, turn);
        QFETCH(bool, drawnWhileRead);
        QFETCH(bool, surfaceLook);
        f->project->projectSettings->geometryRepresentation = surfaceLook ? QEL_SURFACE : QEL_WIREFRAME;
        QelObject *inserted = Insert(QEL_OBJECT_TYPE(kind), dimensions, turn);
        QVERIFY(inserted);
        QVERIFY(inserted->GetFacePredictionState(kSurfaceFace));
        const Digest before = DigestOf(inserted);

        QelProject *reopened = SaveAndOpen(drawnWhileRead);
        QVERIFY(reopened);
        QelObject *object = OnlyObject(reopened);
        QVERIFY(object);
        QCOMPARE(int(object->GetPrimitiveType()), kind);
        const Digest after = DigestOf(object);
        // An inserted cylinder's shape is centred on the bounds of its coarse
        // render mesh, about 2 mm off its axis; one drawn while it is read is
        // centred on its axis. The meshes agree in everything else.
        const char *offAxis = "the inserted cylinder's shape lies off its axis";
        QEXPECT_FAIL("cylinder, drawn while read", offAxis, Continue);
        QEXPECT_FAIL("cylinder, drawn while read, as surfaces", offAxis, Continue);
        QEXPECT_FAIL("turned cylinder, drawn while read", offAxis, Continue);
        QEXPECT_FAIL("turned cylinder, drawn while read, as surfaces", offAxis, Continue);
        QCOMPARE(FirstDifferenceReopenedPrimitives(before, after), QString());
        QCOMPARE(FirstDifferenceReopenedPrimitives(before, after, 5e-3), QString());
        // A stale surface would leave the views an empty mesh.
        QVERIFY(object->GetViewPort1ActorList().front()->GetMapper()->GetInput()->GetNumberOfCells() > 0);
    }

    // The reference point the open gives each object moves nothing: no move
    // is taken into the object or the map while the file is read. Once the
    // open is over, a step of the object's handle is a move again.
    void openMovesNothingUserMovesStill()
    {
        QVERIFY(Insert(QEL_CUBOID, {2.0, 1.0, 0.5}, 10.0));
        requests.clear();
        QelProject *reopened = SaveAndOpen(true);
        QVERIFY(reopened);
        QCOMPARE(requests.count(QStringLiteral("ClearPressureMapForObject")), 0);
        QelObject *object = OnlyObject(reopened);
        QVERIFY(object);
        auto *actor = QelActor::SafeDownCast(object->GetActor());
        QVERIFY(actor);
        QelAxesIndicator *handle = actor->GetAxisIndicator();
        QVERIFY(handle);

        const double x = object->GetPrimitiveProperties()->getX();
        vtkNew<vtkTransform> moved;
        moved->DeepCopy(handle->GetTransform());
        moved->PostMultiply();
        moved->Translate(1.5, 0.0, 0.0);
        handle->SetTransform(moved);
        handle->InvokeEvent(vtkCommand::InteractionEvent, nullptr);
        QCOMPARE(object->GetPrimitiveProperties()->getX(), float(x + 1.5));
        // The object's surface leaves the map.
        QCOMPARE(requests.count(QStringLiteral("ClearPressureMapForObject")), 1);
    }

    void undrawnCylinderKeepsItsSurface_data()
    {
        QTest::addColumn<bool>("surfaceLook");
        QTest::newRow("wireframe") << false;
        QTest::newRow("as surfaces") << true;
    }
    // Opened with no view drawing it, a cylinder triangulates its surface
    // only when it is first asked for: saved so, opened again and read, it is
    // still the inserted cylinder, surface for surface.
    void undrawnCylinderKeepsItsSurface()
    {
        QFETCH(bool, surfaceLook);
        f->project->projectSettings->geometryRepresentation = surfaceLook ? QEL_SURFACE : QEL_WIREFRAME;
        QelObject *inserted = Insert(QEL_CYLINDER, {1.0, 1.0, 0.7, 1.6}, 45.0);
        QVERIFY(inserted);
        Digest surfaceBefore;
        AddMesh(surfaceBefore, QStringLiteral("surface"), inserted->GetData(true), true);
        QVERIFY(surfaceBefore.size() > 2 && surfaceBefore[1].second > 0);

        QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
        const QString first = folder.filePath(QStringLiteral("Undrawn.keld"));
        QVERIFY(projects->SaveProject(first, false).ok);
        QVERIFY(projects->CreateProject(QString()) > 0);
        QelProject *undrawn = projects->GetActiveProject();
        undrawn->projectSettings->geometryRepresentation = f->project->projectSettings->geometryRepresentation;
        Canvas()->SetCurrentProject(nullptr);
        const std::string backend = vtkSMPTools::GetBackend();
        const QelProjectFileResult opened = projects->OpenProject(*undrawn, first);
        QVERIFY2(opened.ok && opened.unreadableParts.isEmpty(), qPrintable(opened.message));
        // The read's own way of running VTK's small work ends with the read.
        QCOMPARE(std::string(vtkSMPTools::GetBackend()), backend);
        undrawn->setIsObjCreatedFromSavedProp(false);
        QelObject *object = OnlyObject(undrawn);
        QVERIFY(object);
        QVERIFY(!object->IsRendered());

        // Saved as it is, its surface not yet asked for, and opened again.
        QelProject *again = SaveAndOpen(false);
        QVERIFY(again);
        Digest surfaceAfter;
        AddMesh(surfaceAfter, QStringLiteral("surface"), object->GetData(true), true);
        QCOMPARE(FirstDifferenceReopenedPrimitives(surfaceBefore, surfaceAfter), QString());
        QelObject *reopened = OnlyObject(again);
        QVERIFY(reopened);
        Digest surfaceReopened;
        AddMesh(surfaceReopened, QStringLiteral("surface"), reopened->GetData(true), true);
        // Whatever its surface, a primitive saved from a project that no view
        // ever drew comes back where it stood.
        QCOMPARE(FirstDifferenceReopenedPrimitives(surfaceBefore, surfaceReopened), QString());
        QVERIFY(reopened->GetViewPort1ActorList().front()->GetMapper()->GetInput()->GetNumberOfCells() > 0);
    }

    // Opened into views that draw it as a wireframe, a cylinder shows its
    // render mesh and triangulates its surface when it is turned to a
    // surface: then it is drawn as the inserted cylinder turned so.
    void wireframeCylinderTurnedToSurface()
    {
        f->project->projectSettings->geometryRepresentation = QEL_WIREFRAME;
        QelObject *inserted = Insert(QEL_CYLINDER, {1.0, 1.0, 2.2, 0.35}, 30.0);
        QVERIFY(inserted);
        QelProject *reopened = SaveAndOpen(true);
        QVERIFY(reopened);
        QelObject *object = OnlyObject(reopened);
        QVERIFY(object);
        QVERIFY(object->IsRendered());
        vtkActor *drawn = object->GetViewPort1ActorList().front();
        QCOMPARE(drawn->GetMapper()->GetInput(), object->GetDataAsItIs());
        inserted->ToggleRepresentation(QEL_SURFACE, true);
        object->ToggleRepresentation(QEL_SURFACE, true);
        QVERIFY(drawn->GetMapper()->GetInput() != object->GetDataAsItIs());
        QVERIFY(drawn->GetMapper()->GetInput()->GetNumberOfCells() > 0);
        // Within the inserted cylinder's 2 mm off its axis.
        QCOMPARE(FirstDifferenceReopenedPrimitives(DigestOf(inserted), DigestOf(object), 5e-3), QString());
    }

    void trapezoidNearVenueEdgeReopens_data()
    {
        QTest::addColumn<bool>("drawnWhileRead");
        QTest::newRow("drawn while read") << true;
        QTest::newRow("drawn after") << false;
    }
    // A small turned trapezoid 4 m inside the venue's edge, whose default
    // size (10 m wide) would cross it: every point of its mesh (its corners
    // and its reference points) follows its own size, so it is inserted,
    // saved and opened again, with or without views drawing it while read.
    void trapezoidNearVenueEdgeReopens()
    {
        QFETCH(bool, drawnWhileRead);
        f->project->UpdateUserDefinedLimits();
        double venue[6];
        QelVenueLimiter::GetLimiterInstance()->GetUserDefinedLimits(venue);
        const double y = venue[2] + 4.0;
        QVERIFY(NewNamedLayer(f->project->layerManager, kLayer));
        double rotation[3] = {0.0, 0.0, 45.0};
        // depth, width, height, radius, rear width, ellipse width and depth
        double given[7] = {0.7, 0.8, 0.8, 0.5, 0.6, 0.8, 0.7};
        QVERIFY(f->project->AddPrimitive(9.5, y, 0.4, QEL_TRAPEZOID, kLayer, nullptr, false, nullptr, QString(), true,
                                         0.0, 0.0, 0.0, nullptr, {}, false, 0, QEL_SPEAKER_FLOWN, false, true, false,
                                         true, rotation, given, true));
        QelObject *inserted = OnlyObject(f->project);
        QVERIFY(inserted);
        if (!inserted->GetActor())
            inserted->Update(QelProject::ModelViewInteractors(), false);
        double b[6];
        inserted->GetDataAsItIs()->GetBounds(b);
        QVERIFY2(b[3] - b[2] < 0.8 + 1e-6, qPrintable(QStringLiteral("the mesh is %1 m wide").arg(b[3] - b[2])));
        QVERIFY2(b[1] - b[0] < 0.7 + 1e-6, qPrintable(QStringLiteral("the mesh is %1 m deep").arg(b[1] - b[0])));
        const Digest before = DigestOf(inserted);

        QelProject *reopened = SaveAndOpen(drawnWhileRead);
        QVERIFY(reopened);
        QelObject *object = OnlyObject(reopened);
        QVERIFY(object);
        QCOMPARE(FirstDifferenceReopenedPrimitives(before, DigestOf(object)), QString());
    }
};

QTEST_MAIN(TestReopenedPrimitives)
#include "tst_reopened_primitives.moc"
