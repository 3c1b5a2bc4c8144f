// The project's listening-surface bookkeeping: which mesh files belong to an
// object and which of them go, the hand-back of an object from the mesh
// worker, the listening plane of a legacy project, showing and fading the
// surfaces, and the cuts of the surfaces with flown arrays for the automatic
// splay.
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelRectangle.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Prediction/QelListeningSurfaceActor.h"
#include "Prediction/QelPrediction.h"
#include "Project/LSIntersectionData.h"
#include "Project/QelGridLimits.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "SpeakerData/QelProductDefinition.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "tests/Graphics/SpeakerTestObject.h"
#include "tests/Layers/LayerTestObjects.h"
#include "tests/MainWindow/CanvasCallLog.h"
#include "tests/Project/MeshQueueLog.h"
#include "tests/Systems/SystemObjectFixture.h"
#include "tests/SpeakerData/LogTail.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <QtMath>

#include <vtkActor.h>
#include <vtkCellArray.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

namespace {

using IndexList = QList<int>;

// QFile does not create directories, so the folder has to exist beforehand. A failed QVERIFY here
// marks the test as failed but returns from this helper only; the calling test runs on.
void Touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("mesh");
}

// The indices whose mesh file exists in folder for id, among 0 .. upTo - 1.
IndexList Existing(const QString &folder, const QString &id, int upTo)
{
    // The name is put together by hand and not through QelProject::MeshFilePath, so the listing
    // does not lean on the function under test. folder must end in a slash. Indices come out
    // ascending, so the result can be compared directly with a list written in order.
    IndexList out;
    for (int i = 0; i < upTo; ++i) {
        if (QFile::exists(folder + id + QLatin1Char('_') + QString::number(i) + QStringLiteral(".vtk")))
            out << i;
    }
    return out;
}

// A drawn surface that is not flat: meshed per triangle.
class CurvedDrawing : public TestObject
{
public:
    // Only the answer of IsPlanarSurface sets this object apart: with it false, DeleteMeshFiles
    // goes by the number of triangles and not by the number of faces.
    CurvedDrawing()
        : TestObject(QEL_FREE_DRAW)
    {
    }
    bool IsPlanarSurface() override { return false; }
    // Writes the member directly, so a test can point the object at its temporary folder without
    // setting the project's working folder.
    void SetMeshPathForTest(const QString &path) { meshPath = path; }
};

// A flat rectangle drawn into its actor lists, placed by its record.
QelRectangle *Rectangle(const QString &name, const QVector3D &centre, float depth, float width, float rotY)
{
    // Returned as a bare pointer; the tests hand it to a layer and never delete it themselves.
    auto *rectangle = new QelRectangle();
    rectangle->SetConversionFactor(1.0);
    rectangle->Initialize();
    rectangle->Update({nullptr, nullptr, nullptr, nullptr}, false);
    rectangle->SetName(name);
    // Unrotated, depth runs along x and width along y: centre x 15 with depth 20 covers x 5 to 25.
    // A positive rotY lowers the +x end, so a surface rising along +x takes a negative angle. The
    // record has to be complete before ApplyPrimitiveProperties, because the shape, mappers, faces
    // and normals are built after it.
    QelPrimitiveProperties *p = rectangle->GetPrimitiveProperties();
    p->setX(centre.x());
    p->setY(centre.y());
    p->setZ(centre.z());
    p->setDepth(depth);
    p->setWidth(width);
    p->setRotY(rotY);
    rectangle->ApplyPrimitiveProperties(true, false);
    rectangle->UpdateOCCShape();
    rectangle->UpdateMappers();
    rectangle->CalculateFaces();
    rectangle->ComputeFaceNormals();
    return rectangle;
}

// A rectangle whose one face is a listening surface.
QelRectangle *ListeningRectangle(const QString &name, const QVector3D &centre, float depth, float width, float rotY)
{
    // Rectangle has already calculated the faces, so face 0 exists by the time it is marked.
    QelRectangle *rectangle = Rectangle(name, centre, depth, width, rotY);
    rectangle->SetFaceAsListeningSurface(0, 1, 0.0, true, true);
    return rectangle;
}

// A loudspeaker-system object with a record of its own for the cabinet
// model, the placement record and one face of geometry.
class ArrayObject : public SpeakerTestObject
{
public:
    ArrayObject(const QString &name, QEL_SPEAKER_TYPE kind, const QString &firstModel, const QVector3D &origin)
        : SpeakerTestObject(kind)
    {
        // The name doubles as the key: the tests enter the array's record in the project's
        // flownArrays under the same text.
        SetName(name);
        SetCabinetModels({firstModel});
        GetMathModel()->SetPosition(origin.x(), origin.y(), origin.z());
        // The position is set on the math model first and the world transform calculated after it;
        // tests that rotate the model later repeat this call.
        GetMathModel()->CalculateWorldTransform();
        // The placement record starts at the same point as the math model. The two are separate
        // values, and autoSplayIntersections moves one without the other to see which of them a
        // cut starts from.
        primitiveProperties = new QelPrimitiveProperties;
        primitiveProperties->setX(origin.x());
        primitiveProperties->setY(origin.y());
        primitiveProperties->setZ(origin.z());
    }
    void SetLoudspeaker(bool loudspeaker) { isLoudspeaker = loudspeaker; }
    // One square of geometry, so that the object has one face.
    vtkDataSet *GetData(const bool &) override
    {
        // The caller receives the reference that New creates. The points and cells are held by
        // vtkNew and released when the function ends, but by then the poly data has its own
        // references to them.
        auto *poly = vtkPolyData::New();
        vtkNew<vtkPoints> points;
        points->InsertNextPoint(0, 0, 0);
        points->InsertNextPoint(1, 0, 0);
        points->InsertNextPoint(1, 1, 0);
        points->InsertNextPoint(0, 1, 0);
        vtkNew<vtkCellArray> polys;
        const vtkIdType ids[4] = {0, 1, 2, 3};
        polys->InsertNextCell(4, ids);
        poly->SetPoints(points);
        poly->SetPolys(polys);
        return poly;
    }
};

// Makes a record with a roll angle and two empty lists. The caller owns it: the tests keep it in a
// unique_ptr, while the project's flownArrays map gets only the bare pointer.
QelSystemLoudSpeakerArray *FlownRecord(const QString &name, double roll)
{
    QelSystemLoudSpeakerAnchor *anchor = NewAnchor(name);
    anchor->setRollAngle(roll);
    return new QelSystemLoudSpeakerArray(anchor, {}, {});
}

QString AnyFlownModel()
{
    // A model the automatic splay does not exclude.
    const QStringList excluded = QelProductDefinition::BuiltIn().ModelsWithRole(QStringLiteral("autoSplayExcluded"));
    // The first candidate that is not on the excluded list wins: with KV6 excluded the answer is
    // KX12. If both were excluded the result would be an empty string.
    for (const QString &model : {QStringLiteral("KV6"), QStringLiteral("KX12")}) {
        if (!excluded.contains(model))
            return model;
    }
    return QString();
}

// Compares each axis on its own with an absolute tolerance. The expected points are floats and
// partly come from trigonometry, and QCOMPARE's relative comparison of doubles is of no use around
// 0, where many of these coordinates lie. p must point to three values.
bool NearListeningSurfaces(const double *p, const QVector3D &q, double tolerance = 1e-3)
{
    return std::fabs(p[0] - q.x()) < tolerance && std::fabs(p[1] - q.y()) < tolerance
           && std::fabs(p[2] - q.z()) < tolerance;
}

// Text for the failure messages of QVERIFY2, so that a wrong cut shows the point that was really
// found.
QString PointText(const double *p)
{
    return QStringLiteral("(%1, %2, %3)").arg(p[0]).arg(p[1]).arg(p[2]);
}

} // namespace

// Qt Test calls init before and cleanup after each test function and each of its data rows, so
// every row starts with a new project and an empty mesh folder. A slot ending in _data supplies
// the rows for the slot of the same name without that ending.
class TstListeningSurfaces : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void meshFilePaths_data();
    void meshFilePaths();
    void objectsTakeTheProjectsMeshFolder();
    void meshFilesPerFace_data();
    void meshFilesPerFace();
    void curvedDrawingPerTriangle_data();
    void curvedDrawingPerTriangle();
    void idsThatAreNotBracedUuidsDeleteNothing_data();
    void idsThatAreNotBracedUuidsDeleteNothing();
    void stopMeshingNotBeingMeshed();
    void stopMeshingWaitsForTheWorker();
    void stopMeshingLogsPastTheTimeLimitAndWaitsOn();
    void removeObjectsFromMeshList();

    void legacyPlane_data();
    void legacyPlane();
    void legacyPlaneWithoutLayer();
    void showAndHideListeningSurfaces();
    void opacityOfListeningSurfaces();
    void toggleVisibilityOfFirstPicked();
    void pressureMapHandOver();

    void autoSplayCollection();
    void autoSplayIntersections();
    void autoSplayTurnedArrays_data();
    void autoSplayTurnedArrays();

private:
    // Borrowed from QelProjectManager, and valid only between init and cleanup.
    QelProject *project = nullptr;
    // Removes the directory and whatever is left in it when it is reset.
    std::unique_ptr<QTemporaryDir> folder;
    // Ends in a slash, because file names are appended to it as plain text.
    QString meshFolder;
};

void TstListeningSurfaces::init()
{
    // The manager makes the project and keeps it; the test asks for the active one straight
    // afterwards.
    QelProjectManager::GetCurrentInstance()->CreateProject(QString());
    project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    // A venue far larger than the project's default grid.
    double limits[6] = {-500, 500, -500, 500, -500, 500};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
    QVERIFY(project);
    folder.reset(new QTemporaryDir);
    QVERIFY(folder->isValid());
    meshFolder = folder->path() + QStringLiteral("/work/Mesh/");
    QVERIFY(QDir().mkpath(meshFolder));
}

void TstListeningSurfaces::cleanup()
{
    // The manager's project goes here, so the member pointer is dead from this line on and is set
    // to null below.
    QelProjectManager::DeleteInstance();
    QelVenueLimiter::DeleteLimiterInstance();
    // The limit is static and would carry over into the following tests. It is put back here and
    // not in the test that shortens it, because cleanup also runs when that test stops early at a
    // failed check.
    QelProject::meshReleaseTimeoutMs = 30000;
    project = nullptr;
    folder.reset();
}

void TstListeningSurfaces::meshFilePaths_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    const QString id = QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}");
    QTest::newRow("braced uuid") << "/w/Mesh/" << id << 3 << "/w/Mesh/" + id + "_3.vtk";
    QTest::newRow("upper case") << "/w/Mesh/" << id.toUpper() << 0 << "/w/Mesh/" + id.toUpper() + "_0.vtk";
    // Without a folder the answer is an empty path and not a bare file name, which would be taken
    // relative to the current directory.
    QTest::newRow("no folder") << "" << id << 0 << "";
    QTest::newRow("negative index") << "/w/Mesh/" << id << -1 << "";
    QTest::newRow("parent escape") << "/w/Mesh/" << "../../etc/x" << 0 << "";
    // The braced form has 38 characters; taking 36 from position 1 leaves the UUID without its
    // braces.
    QTest::newRow("unbraced") << "/w/Mesh/" << id.mid(1, 36) << 0 << "";
    QTest::newRow("braced word") << "/w/Mesh/" << "{not-a-uuid}" << 0 << "";
    // The id begins with a complete braced UUID, so matching only the start of the text would let
    // this row through.
    QTest::newRow("trailing text") << "/w/Mesh/" << id + "/x" << 0 << "";
    QTest::newRow("empty") << "/w/Mesh/" << "" << 0 << "";
}

void TstListeningSurfaces::meshFilePaths()
{
    QFETCH(QString, folder);
    QFETCH(QString, id);
    QFETCH(int, index);
    QFETCH(QString, expected);
    QCOMPARE(QelProject::MeshFilePath(folder, id, index), expected);
    // A working folder with and without its closing slash gives the same mesh folder. An empty one
    // stays empty, which MeshFilePath in turn answers with an empty path, as in the row without a
    // folder. These three checks do not depend on the row.
    QCOMPARE(QelProject::MeshFolderFor(QStringLiteral("/w/")), QStringLiteral("/w/Mesh/"));
    QCOMPARE(QelProject::MeshFolderFor(QStringLiteral("/w")), QStringLiteral("/w/Mesh/"));
    QVERIFY(QelProject::MeshFolderFor(QString()).isEmpty());
}

void TstListeningSurfaces::objectsTakeTheProjectsMeshFolder()
{
    // Set before the cuboid is made, so the test holds whether the object takes the path when it
    // is constructed or when it is asked.
    project->workingFolder = folder->path() + QStringLiteral("/work/");
    TestCuboid cuboid;
    QCOMPARE(cuboid.GetMeshPath(), meshFolder);
    // The id an object gets by default has to pass this check, or DeleteMeshFiles would turn the
    // object down.
    QVERIFY(QelProject::IsBracedUuid(cuboid.GetObjectGUID()));
}

void TstListeningSurfaces::meshFilesPerFace_data()
{
    // keep spares the files of listening faces and no others: with faces 0 and 2 listening, files
    // 1, 3, 4 and 5 go. Without keep all six go. File 6 stays in every row, because only indices
    // below the number of faces are touched.
    QTest::addColumn<bool>("keep");
    QTest::addColumn<IndexList>("listening");
    QTest::addColumn<IndexList>("left");
    // A cuboid has six faces; the file of index 6 belongs to no face.
    QTest::newRow("keep, faces 0 and 2 listening") << true << IndexList{0, 2} << IndexList{0, 2, 6};
    QTest::newRow("no keep, faces 0 and 2 listening") << false << IndexList{0, 2} << IndexList{6};
    QTest::newRow("keep, no listening face") << true << IndexList{} << IndexList{6};
    QTest::newRow("keep, every face listening") << true << IndexList{0, 1, 2, 3, 4, 5} << IndexList{0, 1, 2, 3, 4, 5, 6};
}

void TstListeningSurfaces::meshFilesPerFace()
{
    QFETCH(bool, keep);
    QFETCH(IndexList, listening);
    QFETCH(IndexList, left);
    TestCuboid cuboid;
    cuboid.CalculateFaces();
    QCOMPARE(cuboid.GetNumberOfFaces(), 6);
    cuboid.SetMeshPathForTest(meshFolder);
    for (int face : listening)
        cuboid.SetFaceAsListeningSurface(face, 1, 0.0, false, false);
    // Seven files for six faces; the last one shows that the deletion stops at the face count.
    for (int i = 0; i <= 6; ++i)
        Touch(QelProject::MeshFilePath(meshFolder, cuboid.GetObjectGUID(), i));

    // The result is 6 in every row, even where all faces are listening and nothing is deleted. It
    // is the number of indices gone through, not the number of files removed.
    QCOMPARE(project->DeleteMeshFiles(&cuboid, keep), 6);
    // Looks at indices 0 to 7, one further than the last file made, so an unexpected extra file
    // would show as well.
    QCOMPARE(Existing(meshFolder, cuboid.GetObjectGUID(), 8), left);
}

void TstListeningSurfaces::curvedDrawingPerTriangle_data()
{
    QTest::addColumn<bool>("keep");
    QTest::newRow("keep") << true;
    QTest::newRow("no keep") << false;
}

void TstListeningSurfaces::curvedDrawingPerTriangle()
{
    QFETCH(bool, keep);
    CurvedDrawing drawing;
    drawing.SetMeshPathForTest(meshFolder);
    // CalculateFaces is not called for this object, so the 12 can only come from the triangle
    // count.
    drawing.SetNoOfTriangles(12);
    for (int i = 0; i <= 12; ++i)
        Touch(QelProject::MeshFilePath(meshFolder, drawing.GetObjectGUID(), i));
    // Files 0 to 11 go and file 12 stays, in both rows: keep makes no difference for a surface
    // meshed per triangle.
    QCOMPARE(project->DeleteMeshFiles(&drawing, keep), 12);
    QCOMPARE(Existing(meshFolder, drawing.GetObjectGUID(), 14), IndexList{12});
}

void TstListeningSurfaces::idsThatAreNotBracedUuidsDeleteNothing_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("parent escape") << "../escape";
    QTest::newRow("plain word") << "abc";
    // A real UUID, new on each run, that fails only because its braces are absent; the row below
    // has the braces but no UUID inside them.
    QTest::newRow("unbraced uuid") << QUuid::createUuid().toString(QUuid::WithoutBraces);
    QTest::newRow("braced word") << "{not-a-uuid}";
}

void TstListeningSurfaces::idsThatAreNotBracedUuidsDeleteNothing()
{
    QFETCH(QString, id);
    LogTail log;
    // Opened before the deletion, so that the message written during it is among those read back.
    log.open();
    TestCuboid cuboid;
    cuboid.CalculateFaces();
    cuboid.SetMeshPathForTest(meshFolder);
    // Replaces the id the cuboid was given when it was made, after its faces and mesh path are in
    // place, so that the id is the only thing wrong with it.
    cuboid.SetObjectID(id);
    // What a plain concatenation would have named, inside and outside the folder.
    const QString named = meshFolder + id + QStringLiteral("_0.vtk");
    // For "../escape" the file lands one level above the mesh folder, as work/escape_0.vtk. mkpath
    // also succeeds when the directory is already there, as it is for the other rows.
    QVERIFY(QDir().mkpath(QFileInfo(named).absolutePath()));
    Touch(named);

    // 0 where the same cuboid with a good id gives 6: the id is turned down before any index is
    // gone through.
    QCOMPARE(project->DeleteMeshFiles(&cuboid, false), 0);
    QVERIFY(QFile::exists(named));
    const QStringList lines = log.messages();
    // Exactly one message, although the cuboid has six faces: the id is judged once per object and
    // not once per file.
    QVERIFY2(lines.filter(QStringLiteral("not a braced UUID")).size() == 1, qPrintable(lines.join('\n')));
}

void TstListeningSurfaces::stopMeshingNotBeingMeshed()
{
    TestCuboid cuboid;
    cuboid.CalculateFaces();
    cuboid.SetMeshPathForTest(meshFolder);
    // Face 1 is listening, yet its file goes with the rest below: StopMeshing spares no face,
    // unlike DeleteMeshFiles with keep.
    cuboid.SetFaceAsListeningSurface(1, 1, 0.0, false, false);
    for (int i = 0; i < 6; ++i)
        Touch(QelProject::MeshFilePath(meshFolder, cuboid.GetObjectGUID(), i));
    // Made just before the call, so that it sees what StopMeshing does to the queue and not the
    // setup.
    MeshQueueLog queue;

    project->StopMeshing(&cuboid);

    QCOMPARE(queue.removed, QList<QelObject *>{&cuboid});
    // The deletion mark is meant for a worker that has the object in hand. With no such worker it
    // is not set, and the object can go on being used.
    QVERIFY(!cuboid.getIsDeleted());
    QVERIFY(Existing(meshFolder, cuboid.GetObjectGUID(), 6).isEmpty());
}

// The worker writes its last file only after it saw the deletion mark, then
// lets go: the files are deleted only after that, so none is left behind.
void TstListeningSurfaces::stopMeshingWaitsForTheWorker()
{
    TestCuboid cuboid;
    cuboid.CalculateFaces();
    cuboid.SetMeshPathForTest(meshFolder);
    // Set before the thread starts, so StopMeshing finds the object in use however the two threads
    // are scheduled.
    cuboid.setBeingMeshed(true);
    const QString lastFile = QelProject::MeshFilePath(meshFolder, cuboid.GetObjectGUID(), 3);
    // The worker only notes what it saw. The checks are made on the test's own thread once the
    // worker has been joined.
    std::atomic<bool> sawDeletion{false};
    std::thread worker([&] {
        // At most 5000 turns of a millisecond each: if the mark never came, the worker would give
        // up, release the object and let the test fail instead of hanging.
        for (int turn = 0; turn < 5000 && !cuboid.getIsDeleted(); ++turn)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        sawDeletion = cuboid.getIsDeleted();
        // Leaves a gap between the mark and the last file. Deleting the files straight after
        // setting the mark would be over by then, and the late file would survive.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        QFile file(lastFile);
        if (file.open(QIODevice::WriteOnly))
            file.write("late mesh");
        // The file is closed before the object is released, so it is complete on disk when
        // StopMeshing begins to delete.
        file.close();
        QelProject::ReleaseFromMeshing(&cuboid);
    });

    project->StopMeshing(&cuboid);
    // Read before the join: afterwards the worker has let go in any case and the answer would say
    // nothing about StopMeshing. No check may stand between starting the thread and joining it,
    // since a failing one would return and destroy a thread that is still joinable, which ends the
    // program.
    const bool releasedBeforeReturn = !cuboid.getBeingMeshed();
    worker.join();

    QVERIFY(sawDeletion);
    QVERIFY(releasedBeforeReturn);
    QVERIFY(!QFile::exists(lastFile));
}

// The caller deletes the object once StopMeshing returns: past the time
// limit it logs and waits on until the worker lets go.
void TstListeningSurfaces::stopMeshingLogsPastTheTimeLimitAndWaitsOn()
{
    LogTail log;
    log.open();
    // Far shorter than the worker's pause of 300 ms below, so the limit passes several times while
    // StopMeshing waits. cleanup restores the usual value.
    QelProject::meshReleaseTimeoutMs = 50;
    TestCuboid cuboid;
    cuboid.CalculateFaces();
    cuboid.SetMeshPathForTest(meshFolder);
    Touch(QelProject::MeshFilePath(meshFolder, cuboid.GetObjectGUID(), 0));
    cuboid.setBeingMeshed(true);
    std::atomic<bool> released{false};
    std::thread worker([&] {
        for (int turn = 0; turn < 5000 && !cuboid.getIsDeleted(); ++turn)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Several time limits later.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Set before the release, not after it: StopMeshing may return the moment the object is
        // let go, and the flag must be true by then.
        released = true;
        QelProject::ReleaseFromMeshing(&cuboid);
    });

    project->StopMeshing(&cuboid);
    // Taken before the join for the same reason as in the test above: once the worker has ended it
    // is true regardless.
    const bool releasedOnReturn = released;
    worker.join();

    QVERIFY(releasedOnReturn);
    QVERIFY(cuboid.getIsDeleted());
    QVERIFY(!cuboid.getBeingMeshed());
    // File 0 was there from the start; running past the limit does not keep the files from being
    // deleted.
    QVERIFY(Existing(meshFolder, cuboid.GetObjectGUID(), 6).isEmpty());
    const QStringList lines = log.messages();
    // 300 ms hold about six limits of 50 ms. Asking for at least two messages shows that the
    // logging repeats, and leaves room for a slow machine.
    QVERIFY2(lines.filter(QStringLiteral("did not let go of object ") + cuboid.GetObjectGUID()).size() >= 2,
             qPrintable(lines.join('\n')));
}

// Only venue objects with a listening surface are stopped.
void TstListeningSurfaces::removeObjectsFromMeshList()
{
    QelLayer *layer = NewNamedLayer(project->layerManager);
    auto *listening = new TestCuboid;
    listening->CalculateFaces();
    listening->SetFaceAsListeningSurface(0, 1, 0.0, false, false);
    auto *plain = new TestCuboid;
    plain->CalculateFaces();
    // Has a listening face just like the first cuboid, so only its being a loudspeaker-system
    // object can keep it out of the result.
    auto *system = new ArrayObject(QStringLiteral("Array"), QEL_SPEAKER_FLOWN, AnyFlownModel(), QVector3D());
    system->CalculateFaces();
    system->SetFaceAsListeningSurface(0, 1, 0.0, false, false);
    // The list type is spelled out because the three pointers have different types, from which the
    // loop could not deduce a common one.
    for (QelObject *object : std::initializer_list<QelObject *>{listening, plain, system})
        layer->InsertObject(object);
    // Made after the objects are in the layer, so that only calls from RemoveObjectsFromMeshList
    // are counted.
    MeshQueueLog queue;

    project->RemoveObjectsFromMeshList(layer);

    QCOMPARE(queue.removed, QList<QelObject *>{listening});
}

void TstListeningSurfaces::legacyPlane_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QVector4D>("size");  // minimum x, y, size x, y
    QTest::addColumn<QVector3D>("centre");
    QTest::addColumn<float>("rotX");
    // In a widened grid the plane's own axes take its extent with 5 added at either end: x 0 to
    // 200 gives minimum -5 and length 210, so the minimum moves up from the default -20. The axis
    // across the plane keeps the default range, also with 5 at either end: z -20 to 80 gives -25
    // and 110.
    QTest::addColumn<QVector<double>>("grid"); // xMin, yMin, zMin, xLength, yLength, zLength; empty: unchanged
    // The default grid: x -20 + 100, y -50 + 100, z -20 + 100.
    QTest::newRow("horizontal, widened") << true << QVector4D(0, 0, 200, 100) << QVector3D(100, 50, 0) << 0.0f
                                         << QVector<double>{-5, -5, -25, 210, 110, 110};
    // Upright, the second pair of values counts along z and the plane is turned 90 degrees about
    // x. The axis across it is now y, whose default -50 to 50 becomes -55 with length 110.
    QTest::newRow("upright, widened") << false << QVector4D(0, 0, 200, 100) << QVector3D(100, 0, 50) << 90.0f
                                      << QVector<double>{-5, -55, -5, 210, 110, 110};
    // The plane covers x 0 to 10 and y 0 to 20, within the default grid, which is therefore left
    // alone.
    QTest::newRow("horizontal, inside") << true << QVector4D(0, 0, 10, 20) << QVector3D(5, 10, 0) << 0.0f
                                        << QVector<double>{};
    // The centre is the minimum plus half the size: x is -10 + 30 / 2 = 5 and z is 2 + 8 / 2 = 6.
    QTest::newRow("upright, inside") << false << QVector4D(-10, 2, 30, 8) << QVector3D(5, 0, 6) << 90.0f
                                     << QVector<double>{};
}

void TstListeningSurfaces::legacyPlane()
{
    QFETCH(bool, horizontal);
    QFETCH(QVector4D, size);
    QFETCH(QVector3D, centre);
    QFETCH(float, rotX);
    QFETCH(QVector<double>, grid);
    project->UpdateUserDefinedLimits();
    project->setIsPlaneView(horizontal);
    QelLayer *layer = NewNamedLayer(project->layerManager);
    // CreateKeldXTPredictionPlane is given no layer; the plane goes onto the current one.
    project->layerManager->SetCurrentLayer(layer);
    QCOMPARE(project->layerManager->GetCurrentLayer(), layer);
    const int before = layer->GetNumberOfObjects();
    // Connected before the call, as a spy records only signals sent after it was made.
    QSignalSpy boxes(QelObjectPropertiesMapper::GetSharedInstance(),
                     &QelObjectPropertiesMapper::updatePredictionAndThroughCheckBoxesInUI);

    project->CreateKeldXTPredictionPlane(size.x(), size.y(), size.z(), size.w());

    QelGridLimits *limits = project->gridLimits;
    // In the order of the grid column, so the two lists can be compared whole.
    const QVector<double> now{limits->xMin, limits->yMin, limits->zMin, limits->xLength, limits->yLength, limits->zLength};
    if (grid.isEmpty()) {
        QCOMPARE(now, (QVector<double>{-20, -50, -20, 100, 100, 100}));
        QCOMPARE(limits->autoGrid, 0);
    } else {
        QCOMPARE(now, grid);
        // autoGrid goes with the widening: 1 when the grid was changed, still 0 when the plane
        // fitted.
        QCOMPARE(limits->autoGrid, 1);
        // The limiter takes the widened box: its corners are inside, just beyond is not.
        double inside[6] = {grid[0], grid[0] + grid[3], grid[1], grid[1] + grid[4], grid[2], grid[2] + grid[5]};
        QVERIFY(QelVenueLimiter::GetLimiterInstance()->IsValidBounds(inside));
        double beyond[6] = {grid[0] - 1, grid[0] + grid[3], grid[1], grid[1] + grid[4], grid[2], grid[2] + grid[5]};
        // Only the x minimum is one lower, -6 instead of -5. This box lies well inside the 500
        // either way set in init, so turning it down shows that those limits have been replaced.
        QVERIFY(!QelVenueLimiter::GetLimiterInstance()->IsValidBounds(beyond));
    }

    QCOMPARE(layer->GetNumberOfObjects(), before + 1);
    QelObject *plane = nullptr;
    for (QelObject *object : layer->GetObjectList())
        if (object->GetPrimitiveType() == QEL_RECTANGLE)
            plane = object;
    QVERIFY(plane);
    QCOMPARE(plane->GetLayer(), layer);
    QelPrimitiveProperties *p = plane->GetPrimitiveProperties();
    QCOMPARE(QVector3D(p->getX(), p->getY(), p->getZ()), centre);
    // Depth is the size along x and width the second size, for the upright plane too; standing it
    // up is left to the rotation.
    QCOMPARE(p->getDepth(), size.z());
    QCOMPARE(p->getWidth(), size.w());
    QCOMPARE(p->getRotX(), rotX);
    QCOMPARE(plane->GetConversionFactor(), 1.0);
    QCOMPARE(plane->GetRepresentation(), project->projectSettings->geometryRepresentation);
    // Without a face the loop below would check nothing and pass.
    QVERIFY(plane->GetNumberOfFaces() > 0);
    for (int face = 0; face < plane->GetNumberOfFaces(); ++face)
        QCOMPARE(plane->GetFacePredictionState(face), 1);
    QVERIFY(plane->ContainsPrediction());
    // One signal for the whole plane, not one per face.
    QCOMPARE(boxes.count(), 1);
}

void TstListeningSurfaces::legacyPlaneWithoutLayer()
{
    QelLayerManager *manager = project->layerManager;
    project->layerManager = nullptr;
    project->CreateKeldXTPredictionPlane(0, 0, 200, 100);
    // Put back before the checks, because a failing one returns at once and cleanup would then
    // delete the project without its layer manager.
    project->layerManager = manager;
    // A plane of 200 by 100 widens the grid in the legacyPlane rows. Here the grid keeps its
    // default, so without a layer manager the call gives up before it touches the limits.
    QCOMPARE(project->gridLimits->xMin, -20.0);
    QCOMPARE(project->gridLimits->autoGrid, 0);
}

// Both kinds of actor of every face go into and out of the views; showing
// waits for the setting.
void TstListeningSurfaces::showAndHideListeningSurfaces()
{
    QelLayer *layer = NewNamedLayer(project->layerManager);
    QelRectangle *plane = ListeningRectangle(QStringLiteral("Floor"), QVector3D(0, 0, 0), 4, 4, 0);
    layer->InsertObject(plane);
    QVERIFY(plane->GetListeningSurface(0, false));
    CanvasCallLog log;
    // Counts the logged calls of one operation, 1 for putting an actor into the views and 2 for
    // taking it out. The number is looked for between commas, so it is not found inside a longer
    // one. Each use takes the calls from the log, so a count covers only what came since the last
    // one.
    auto viewCalls = [&log](int operation) {
        int count = 0;
        for (const QString &call : log.take())
            count += call.startsWith(QStringLiteral("ActOnListeningSurface(")) && call.contains(QStringLiteral(", %1, ").arg(operation));
        return count;
    };

    project->ShowListeningSurfaces(false);
    const int removed = viewCalls(2);
    // The count serves as the expected value for showing, so it must not be 0, or the last
    // comparison would hold with nothing done.
    QVERIFY(removed > 0);

    project->projectSettings->showListeningSurface = false;
    project->ShowListeningSurfaces(true);
    // With the setting off, a request to show puts nothing into the views, whereas the request to
    // hide above was carried out at once.
    QCOMPARE(viewCalls(1), 0);

    project->projectSettings->showListeningSurface = true;
    project->ShowListeningSurfaces(true);
    // As many calls as for hiding: what was taken out of the views goes back in.
    QCOMPARE(viewCalls(1), removed);
}

void TstListeningSurfaces::opacityOfListeningSurfaces()
{
    QelLayer *shown = NewNamedLayer(project->layerManager);
    QelLayer *hidden = NewNamedLayer(project->layerManager);
    QelRectangle *onShown = ListeningRectangle(QStringLiteral("A"), QVector3D(0, 0, 0), 4, 4, 0);
    QelRectangle *onHidden = ListeningRectangle(QStringLiteral("B"), QVector3D(0, 0, 1), 4, 4, 0);
    shown->InsertObject(onShown);
    hidden->InsertObject(onHidden);
    // Hidden only after its object is in, so the object was added in the ordinary way and differs
    // from the other by its layer alone.
    hidden->SetLayerVisibility(false, false, false, std::string());
    QVERIFY(!hidden->GetLayerVisibility());
    // Reads the opacity from the actor, which is a separate value from the one the face remembers;
    // the checks below look at both.
    auto opacity = [](QelObject *object) { return object->GetListeningSurface(0, false)->GetProperty()->GetOpacity(); };
    const double hiddenBefore = opacity(onHidden);

    project->SetListeningSurfaceOpacity(0.25);
    // Setting the opacity for all changes the actor and the face's remembered value, but passes
    // over objects on hidden layers.
    QCOMPARE(opacity(onShown), 0.25);
    QCOMPARE(onShown->GetFaceListeningSurfaceOpacityValue(0), 0.25);
    QCOMPARE(opacity(onHidden), hiddenBefore);

    // One object: the actor changes, the face keeps its remembered value.
    project->SetListeningSurfaceOpacityForObject(0.75, onHidden->GetObjectGUID());
    // The object is addressed by its id, and its layer being hidden does not stand in the way
    // here.
    QCOMPARE(opacity(onHidden), 0.75);
    QVERIFY(onHidden->GetFaceListeningSurfaceOpacityValue(0) != 0.75);
    // An id that no object has changes nothing.
    project->SetListeningSurfaceOpacityForObject(0.5, QStringLiteral("{no such object}"));
    QCOMPARE(opacity(onShown), 0.25);
}

void TstListeningSurfaces::toggleVisibilityOfFirstPicked()
{
    QelLayer *layer = NewNamedLayer(project->layerManager);
    QelRectangle *first = ListeningRectangle(QStringLiteral("A"), QVector3D(0, 0, 0), 4, 4, 0);
    QelRectangle *second = ListeningRectangle(QStringLiteral("B"), QVector3D(0, 0, 1), 4, 4, 0);
    layer->InsertObject(first);
    layer->InsertObject(second);
    auto shown = [](QelObject *object) { return object->GetListeningSurface(0, false)->GetVisibility() != 0; };

    // Both surfaces start switched off while their rectangles are left alone, so a surface that is
    // visible later can only come from the toggle.
    first->ToggleListeningAndThroughSurfaceVisibility(false);
    second->ToggleListeningAndThroughSurfaceVisibility(false);
    project->ToggleListeningSurfaceVisibility(); // nothing picked
    QVERIFY(!shown(first) && !shown(second));

    // The surfaces of the first picked object follow its own visibility.
    project->setPickedIdList({first->GetObjectGUID(), second->GetObjectGUID()});
    project->ToggleListeningSurfaceVisibility();
    QVERIFY(shown(first));
    QVERIFY(!shown(second));
}

// The representation requests reach the prediction's pressure map; without
// a prediction they do nothing.
void TstListeningSurfaces::pressureMapHandOver()
{
    std::vector<QelListeningSurfaceActor *> records;
    // One record for each of four views. Only the first gets an actor, and that is the one whose
    // representation is read below.
    for (int view = 0; view < 4; ++view)
        records.push_back(new QelListeningSurfaceActor);
    vtkActor *map = vtkActor::New();
    records.front()->actor = map;
    project->prediction->AddListeningSurfaceActor(records);

    project->TogglePressureMapRepresentation(false);
    // false turns the map to wireframe, and the revert below brings back the filled surface.
    QCOMPARE(map->GetProperty()->GetRepresentation(), VTK_WIREFRAME);
    project->RevertPressureMapRepresentation();
    QCOMPARE(map->GetProperty()->GetRepresentation(), VTK_SURFACE);

    QelPrediction *prediction = project->prediction;
    project->prediction = nullptr;
    project->TogglePressureMapRepresentation(false);
    // Put back before the check, so that an early return still leaves the project with its
    // prediction for cleanup.
    project->prediction = prediction;
    // The same call gave a wireframe a few lines above. That the surface is unchanged now shows it
    // was not carried out without a prediction.
    QCOMPARE(map->GetProperty()->GetRepresentation(), VTK_SURFACE);
}

void TstListeningSurfaces::autoSplayCollection()
{
    const QString model = AnyFlownModel();
    const QStringList excluded = QelProductDefinition::BuiltIn().ModelsWithRole(QStringLiteral("autoSplayExcluded"));
    // With exactly one model excluded there is a first entry to use below, and AnyFlownModel is
    // sure to find another among its two candidates.
    QCOMPARE(excluded.size(), 1);
    QelLayer *open = NewNamedLayer(project->layerManager);
    QelLayer *locked = NewNamedLayer(project->layerManager);
    QelLayer *hidden = NewNamedLayer(project->layerManager);

    struct Case {
        QString name;
        QelLayer *layer;
        QEL_SPEAKER_TYPE kind;
        QString model;
        double roll;
        bool rear;
        bool loudspeaker;
    };
    // Apart from its name, each row but the last differs from Eligible in one respect, so that
    // each condition is tested alone. Microphone differs in two, its kind and not being a
    // loudspeaker.
    const std::vector<Case> cases = {
        {"Eligible", open, QEL_SPEAKER_FLOWN, model, 0.0, false, true},
        {"Rolled", open, QEL_SPEAKER_FLOWN, model, 0.5, false, true},
        {"Locked", locked, QEL_SPEAKER_FLOWN, model, 0.0, false, true},
        {"Excluded", open, QEL_SPEAKER_FLOWN, excluded.first(), 0.0, false, true},
        {"Rear", open, QEL_SPEAKER_FLOWN, model, 0.0, true, true},
        {"Unrecorded", open, QEL_SPEAKER_FLOWN, model, 0.0, false, true},
        {"Hidden", hidden, QEL_SPEAKER_FLOWN, model, 0.0, false, true},
        {"Stacked", open, QEL_SPEAKER_GROUND_STACKED, model, 0.0, false, true},
        {"Microphone", open, QEL_SPEAKER_MICROPHONE, model, 0.0, false, false},
    };
    // Owns the records for the length of the test; the project's map is given the bare pointers.
    std::vector<std::unique_ptr<QelSystemLoudSpeakerArray>> records;
    QMap<QString, QelObject *> byName;
    for (const Case &c : cases) {
        auto *object = new ArrayObject(c.name, c.kind, c.model, QVector3D());
        object->SetLoudspeaker(c.loudspeaker);
        object->SetRearModelAvailabilty(c.rear);
        object->CalculateFaces();
        c.layer->InsertObject(object);
        byName.insert(c.name, object);
        // This object differs from Eligible only in having no entry in flownArrays.
        if (c.name != QLatin1String("Unrecorded")) {
            records.emplace_back(FlownRecord(c.name, c.roll));
            project->flownArrays.insert(c.name, records.back().get());
        }
    }
    auto *venue = Rectangle(QStringLiteral("Floor"), QVector3D(), 4, 4, 0);
    open->InsertObject(venue);
    // CalculateFaces is not called for it, so it has no face and must turn up in neither list.
    auto *faceless = new TestObject(QEL_CUBOID, QStringLiteral("Faceless"));
    open->InsertObject(faceless);
    // Locked and hidden only now that all objects are in their layers.
    locked->SetLockLayer(true);
    hidden->SetLayerVisibility(false, false, false, std::string());

    QList<QelObject *> surfaces, loudspeakers;
    // The result is false although both lists are filled, so it does not tell whether something
    // was found; that has to be read from the lists.
    QCOMPARE(project->CollectObjectForAutoSplay(surfaces, loudspeakers), false);

    QCOMPARE(loudspeakers, (QList<QelObject *>{byName.value("Eligible")}));
    // Compared as a set, so the test does not fix the order in which surfaces are collected.
    QSet<QelObject *> surfaceSet(surfaces.begin(), surfaces.end());
    // Objects that are not flown arrays count as surfaces that can be aimed at, the stacked system
    // and the microphone included. Flown arrays that were turned down are not moved over to the
    // surfaces; they are in neither list.
    QCOMPARE(surfaceSet, (QSet<QelObject *>{venue, byName.value("Stacked"), byName.value("Microphone")}));
    // The map points into records, which is destroyed when the function ends, so it is emptied
    // first.
    project->flownArrays.clear();
}

// Hand-placed surfaces around an array at the origin aiming along +x, with
// its record position 5 m behind its plane origin: a floor (a level cut), a
// balcony rising away from it, a surface behind it, a slope running under
// it (cut again across the aim), a surface beside the plane and one that is
// no listening surface.
void TstListeningSurfaces::autoSplayIntersections()
{
    QelLayer *layer = NewNamedLayer(project->layerManager);
    auto *array = new ArrayObject(QStringLiteral("Main"), QEL_SPEAKER_FLOWN, AnyFlownModel(), QVector3D(-30, 0, 0));
    // The record now says x -35 while the math model stays at -30. The cut of the slope below
    // begins at -30, so it goes by the math model.
    array->GetPrimitiveProperties()->setX(-35);
    array->GetMathModel()->SetRotation(0.0, 7.0, 0.0); // a tilt, undone for the cut and restored
    array->GetMathModel()->CalculateWorldTransform();
    layer->InsertObject(array);
    std::unique_ptr<QelSystemLoudSpeakerArray> record(FlownRecord(QStringLiteral("Main"), 0.0));
    project->flownArrays.insert(QStringLiteral("Main"), record.get());
    // The entry has a null object, so the collection must manage with the name alone.
    project->loudspeakerObjects.insert(QStringLiteral("Main"), static_cast<QelSystemObject *>(nullptr));

    // About 5.7 degrees, a fall of 6 over a run of 60; the balcony's angle below is about 26.6
    // degrees, a rise of 5 over 10.
    const double slope = qRadiansToDegrees(std::atan(6.0 / 60.0));
    const double rise = qRadiansToDegrees(std::atan(5.0 / 10.0));
    layer->InsertObject(ListeningRectangle(QStringLiteral("Floor"), QVector3D(15, 0, 0), 20, 10, 0));
    // The depth is measured along the slope, so it is the hypotenuse, about 11.2 for a run of 10.
    // Around the centre at x 15 and height 5.5 this gives x 10 to 20 and heights 3 to 8.
    layer->InsertObject(ListeningRectangle(QStringLiteral("Balcony"), QVector3D(15, 0, 5.5f), float(std::hypot(10.0, 5.0)), 10, float(-rise)));
    layer->InsertObject(ListeningRectangle(QStringLiteral("Behind"), QVector3D(-50, 0, 0), 10, 10, 0));
    // Runs from x -40 at height 8 down to x 20 at height 2, passing beneath the array at x -30.
    layer->InsertObject(ListeningRectangle(QStringLiteral("Slope"), QVector3D(-10, 0, 5), float(std::hypot(60.0, 6.0)), 10, float(slope)));
    // Covers y 15 to 25, while the array's aiming plane lies at y 0, so the two never meet.
    layer->InsertObject(ListeningRectangle(QStringLiteral("Beside"), QVector3D(15, 20, 0), 10, 10, 0));
    // Crosses the aiming plane in front of the array; only the absence of the listening mark keeps
    // it out.
    layer->InsertObject(Rectangle(QStringLiteral("Wall"), QVector3D(15, 0, 2), 10, 10, 0));

    QList<QelObject *> loudspeakers;
    QMap<QString, std::vector<LSIntersectionData>> found;
    QCOMPARE(project->CollectIntersectingListeningSurfaces(loudspeakers, found), false);

    QCOMPARE(loudspeakers, (QList<QelObject *>{array}));
    QCOMPARE(found.keys(), QStringList{QStringLiteral("Main")});
    // value returns a copy, and binding it to a const reference keeps that copy alive to the end
    // of the function.
    const std::vector<LSIntersectionData> &cuts = found.value(QStringLiteral("Main"));
    QStringList names;
    for (const LSIntersectionData &cut : cuts) {
        names << cut.name;
    }
    // Highest first: balcony (8 m), slope (7 m at the cut across the aim), floor (0 m).
    QVERIFY2(names == (QStringList{"Balcony - Face 1", "Slope - Face 1", "Floor - Face 1"}), qPrintable(names.join(", ")));

    const LSIntersectionData &balcony = cuts[0];
    // The higher end is the first point, here the far one at x 20. On a level surface such as the
    // floor the far end comes first.
    QVERIFY2(NearListeningSurfaces(balcony.firstPoint, QVector3D(20, 0, 8)), qPrintable(PointText(balcony.firstPoint)));
    QVERIFY2(NearListeningSurfaces(balcony.secondPoint, QVector3D(10, 0, 3)), qPrintable(PointText(balcony.secondPoint)));
    // The second plane coordinate is the height: 8 and 3, the z values of the two points above.
    QVERIFY(std::fabs(balcony.firstPlanePoint[1] - 8.0) < 1e-3);
    QVERIFY(std::fabs(balcony.secondPlanePoint[1] - 3.0) < 1e-3);
    QCOMPARE(balcony.autoSplayIndex, 0);
    QCOMPARE(balcony.autoSplayFactor1, -0.5);
    QCOMPARE(balcony.autoSplayFactor2, -0.5);
    QCOMPARE(balcony.autoSplayValue, 0.0);

    const LSIntersectionData &under = cuts[1];
    // At x -30 the slope is 20 before its centre and falls 0.1 per metre, so its height is 5 + 20
    // * 0.1 = 7. The part from x -40 to -30, behind the array, is cut away.
    QVERIFY2(std::fabs(under.firstPoint[0] + 30.0) < 1e-3 && std::fabs(under.firstPoint[2] - 7.0) < 1e-3,
             qPrintable(PointText(under.firstPoint)));
    QVERIFY2(NearListeningSurfaces(under.secondPoint, QVector3D(20, 0, 2)), qPrintable(PointText(under.secondPoint)));

    const LSIntersectionData &floor = cuts[2];
    QVERIFY2(NearListeningSurfaces(floor.firstPoint, QVector3D(25, 0, 0)), qPrintable(PointText(floor.firstPoint)));
    QVERIFY2(NearListeningSurfaces(floor.secondPoint, QVector3D(5, 0, 0)), qPrintable(PointText(floor.secondPoint)));

    const double *rotation = array->GetMathModel()->GetRotation();
    // The tilt of 7 degrees is back after the collection, although the cuts above were made as if
    // the array hung level.
    QCOMPARE(rotation[1], 7.0);
    project->flownArrays.clear();
    project->loudspeakerObjects.clear();
}

// An array turned about z, or standing away from the world origin, cuts the
// surfaces ahead of it as one at the origin aiming along +x does: a floor under
// it from its far end to its near end, a rake rising towards it from the point
// under it, and nothing behind it.
void TstListeningSurfaces::autoSplayTurnedArrays_data()
{
    QTest::addColumn<double>("turn");
    QTest::addColumn<QVector3D>("position");
    QTest::addColumn<QVector3D>("centre");
    QTest::addColumn<float>("length");
    QTest::addColumn<float>("pitch");
    QTest::addColumn<QVector3D>("first");
    QTest::addColumn<QVector3D>("second");

    // Off the middle in both x and y, so that a cut along the wrong axis or through the world
    // origin gives other coordinates. The floor in the rows below covers x -6 to 6 and y -5 to 5,
    // and aiming along +x cuts it at y 1.
    const QVector3D above(-2.5f, 1, 7);
    const float level = 0;
    // A marker in the first point, which the test recognises by its x being above 1.0e5.
    const float far = 1.0e6f; // no cut expected
    QTest::newRow("floor under, along +x") << 0.0 << above << QVector3D() << 12.0f << level
                                           << QVector3D(6, 1, 0) << QVector3D(-6, 1, 0);
    // The cut now runs along y at the array's x of -2.5 and ends at the floor's side edges, 5 and
    // -5. It is not stopped at the array: the level floor is kept to its near end.
    QTest::newRow("floor under, along +y") << 90.0 << above << QVector3D() << 12.0f << level
                                           << QVector3D(-2.5f, 5, 0) << QVector3D(-2.5f, -5, 0);
    QTest::newRow("floor under, along -x") << 180.0 << above << QVector3D() << 12.0f << level
                                           << QVector3D(-6, 1, 0) << QVector3D(6, 1, 0);
    QTest::newRow("floor under, along -y") << -90.0 << above << QVector3D() << 12.0f << level
                                           << QVector3D(-2.5f, -5, 0) << QVector3D(-2.5f, 5, 0);
    // The aim line has gradient t, about 0.577, through x -2.5 and y 1. Ahead it reaches the edge
    // y 5 after 4 / t, at x about 4.43. Backwards it meets x -6 after 3.5, at y about -1.02. Both
    // lie on the floor's outline.
    const double t = std::tan(qDegreesToRadians(30.0));
    QTest::newRow("floor under, turned 30") << 30.0 << above << QVector3D() << 12.0f << level
                                            << QVector3D(float(-2.5 + 4.0 / t), 5, 0)
                                            << QVector3D(-6, float(1.0 - 3.5 * t), 0);
    // The floor covers x -2 to 2 while the array at x -8 aims away from it, so no cut is left.
    QTest::newRow("floor behind, along -x") << 180.0 << QVector3D(-8, 1, 7) << QVector3D() << 4.0f << level
                                            << QVector3D(far, far, far) << QVector3D();
    const float rake = float(qRadiansToDegrees(std::atan(2.0 / 20.0)));
    const float rakeLength = float(std::hypot(20.0, 2.0));
    // The rake covers x 10 to 30 and falls from height 4 to 2. The array is above its middle, so
    // the cut starts below it at height 3 and the part from x 10 to 20 behind it is dropped.
    QTest::newRow("rake rising to it, along +x") << 0.0 << QVector3D(20, 1, 9) << QVector3D(20, 1, 3) << rakeLength
                                                 << rake << QVector3D(20, 1, 3) << QVector3D(30, 1, 2);
    // The row above mirrored at x 0, which is why the pitch changes its sign.
    QTest::newRow("rake rising to it, along -x") << 180.0 << QVector3D(-20, 1, 9) << QVector3D(-20, 1, 3)
                                                 << rakeLength << -rake << QVector3D(-20, 1, 3)
                                                 << QVector3D(-30, 1, 2);
}

void TstListeningSurfaces::autoSplayTurnedArrays()
{
    QFETCH(double, turn);
    QFETCH(QVector3D, position);
    QFETCH(QVector3D, centre);
    QFETCH(float, length);
    QFETCH(float, pitch);
    QFETCH(QVector3D, first);
    QFETCH(QVector3D, second);

    QelLayer *layer = NewNamedLayer(project->layerManager);
    auto *array = new ArrayObject(QStringLiteral("Main"), QEL_SPEAKER_FLOWN, AnyFlownModel(), position);
    array->GetMathModel()->SetRotation(0.0, 0.0, turn);
    // The rotation takes effect in the world transform only once this is calculated again; the
    // constructor did so for the position alone.
    array->GetMathModel()->CalculateWorldTransform();
    layer->InsertObject(array);
    std::unique_ptr<QelSystemLoudSpeakerArray> record(FlownRecord(QStringLiteral("Main"), 0.0));
    project->flownArrays.insert(QStringLiteral("Main"), record.get());
    project->loudspeakerObjects.insert(QStringLiteral("Main"), static_cast<QelSystemObject *>(nullptr));
    layer->InsertObject(ListeningRectangle(QStringLiteral("Floor"), centre, length, 10, pitch));

    QList<QelObject *> loudspeakers;
    QMap<QString, std::vector<LSIntersectionData>> found;
    project->CollectIntersectingListeningSurfaces(loudspeakers, found);
    // A copy of the cuts, independent of the project's maps that are cleared next.
    const std::vector<LSIntersectionData> cuts = found.value(QStringLiteral("Main"));
    // Emptied before the checks, since each of them can leave the function early, and the record
    // is destroyed on the way out.
    project->flownArrays.clear();
    project->loudspeakerObjects.clear();

    if (first.x() > 1.0e5f) {
        QCOMPARE(int(cuts.size()), 0);
        return;
    }
    // Also guards the indexing below, which needs at least one cut.
    QCOMPARE(int(cuts.size()), 1);
    // Faces are counted from 1 in the name: face 0 appears as Face 1.
    QCOMPARE(cuts[0].name, QStringLiteral("Floor - Face 1"));
    QVERIFY2(NearListeningSurfaces(cuts[0].firstPoint, first), qPrintable(PointText(cuts[0].firstPoint)));
    QVERIFY2(NearListeningSurfaces(cuts[0].secondPoint, second), qPrintable(PointText(cuts[0].secondPoint)));
}

// Runs the tests with a QCoreApplication and no GUI application. The moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TstListeningSurfaces)
#include "tst_listening_surfaces.moc"
