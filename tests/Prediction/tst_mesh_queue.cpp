// The background mesh queue on its own thread, wired as the main window wires
// it (started runs the consumer, AbortMeshProcess quits the thread): an
// abort while the queue is empty, an idle consumer that takes no turns, an
// object added twice and meshed once, an abort and a deletion while an object
// is meshed, a group member left not meshed, and an identity that would leave
// the mesh folder writing nothing.
#include "Layers/QelLayer.h"
#include "MeshingFixture.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "ThreadEnd.h"
#include "Prediction/QelPredictionWorkerThread.h"
#include "Project/QelProject.h"
#include "tests/Systems/SystemObjectFixture.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <TopExp_Explorer.hxx>
#include <TopoDS_Shape.hxx>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// A mesh worker on its thread and the window's side of its signals: the
// aborts arrive queued on this thread and are counted here.
struct MeshThread {
    QThread thread;
    QelPredictionWorkerThread *worker = new QelPredictionWorkerThread;
    QObject window;
    int aborts = 0;

    explicit MeshThread(QelProject *project)
    {
        worker->SetCurrentProject(project);
        worker->SetSizeOfTriangle(0.8);
        worker->SetQueuedObjListIter(0);
        worker->SetAbortMesh(false);
        worker->moveToThread(&thread);
        QObject::connect(&thread, &QThread::started, worker, &QelPredictionWorkerThread::GenerateMesh);
        QObject::connect(worker, &QelPredictionWorkerThread::AbortMeshProcess, &thread, &QThread::quit);
        QObject::connect(worker, &QelPredictionWorkerThread::AbortMeshProcess, &window, [this] { ++aborts; });
        // What the main window does when the project lets go of an object.
        QObject::connect(QelObjectPropertiesMapper::GetSharedInstance(),
                         &QelObjectPropertiesMapper::removeObjFromMeshList, worker,
                         &QelPredictionWorkerThread::RemoveFromMeshObjectList, Qt::DirectConnection);
    }
    ~MeshThread()
    {
        worker->SetAbortMesh(true);
        thread.quit();
        thread.wait();
        delete worker;
    }
    // The thread's end, delivering the queued signals meanwhile.
    bool Ended() { return WaitForThreadEnd(thread); }
};

struct QueueProject : SystemObjectFixture {
    QTemporaryDir dir;
    QString folder;

    QueueProject()
    {
        project->workingFolder = dir.path();
        folder = QelProject::MeshFolderFor(dir.path());
        QDir().mkpath(folder);
    }
    // A cuboid on the first layer with its top face as listening surface.
    MeshCuboid *Cuboid()
    {
        auto *cuboid = new MeshCuboid;
        cuboid->SetFaceAsListeningSurface(5, 1, 0.5, true, false);
        cuboid->SetLayer(first);
        first->InsertObject(cuboid);
        return cuboid;
    }
    QString TopFile(const QelObject *object) const
    {
        return QelProject::MeshFilePath(folder, object->GetObjectGUID(), 5);
    }
};

// A drawn surface whose surface, once set, is one sound triangle and one
// whose corners lie on a line.
class FlatDrawing : public DrawnCuboid
{
public:
    vtkSmartPointer<vtkPolyData> shown;
    vtkDataSet *GetData(const bool &flag) override { return shown ? shown.GetPointer() : DrawnCuboid::GetData(flag); }
    void ShowFlatTriangle() { shown = SoundAndFlatTriangles(); }
};

// A step hook that, at the first step only, says so through `inside` and
// holds the object until `done` says the project has done its part (at most
// 30 s), then afterMs more.
std::function<void(QelPredictionWorkerThread *, QelObject *)>
HoldFirstStep(QSemaphore &inside, std::function<bool(QelPredictionWorkerThread *, QelObject *)> done, int afterMs = 0)
{
    auto first = std::make_shared<std::atomic<bool>>(true);
    return [&inside, done, afterMs, first](QelPredictionWorkerThread *worker, QelObject *object) {
        if (!first->exchange(false))
            return;
        inside.release();
        QDeadlineTimer deadline(30000);
        while (!done(worker, object) && !deadline.hasExpired())
            QThread::msleep(1);
        if (afterMs > 0)
            QThread::msleep(afterMs);
    };
}

bool MarkedDeleted(QelPredictionWorkerThread *, QelObject *object)
{
    return object->getIsDeleted();
}

} // namespace

class TestMeshQueue : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        QelPredictionWorkerThread::SetMeshStepHook({});
        QelPredictionWorkerThread::SetMeshCheckHook({});
    }

    void abortWhileEmptyAndIdleConsumerWaits();
    void objectAddedTwiceIsMeshedOnce();
    void abortWhileMeshing();
    void deletionWhileMeshing();
    void nothingTouchesAnObjectOnceLetGo();
    void removalWaitsPastItsTimeLimit();
    void exceptionEndsTheQueueAndLetsGo();
    void stopInsideGmsh_data();
    void stopInsideGmsh();
    void jobKeepsTheSettingsOfItsQueuing();
    void jobShapeSharesNoFaceWithTheObject();
    void groupMemberStaysNotMeshed();
    void triangleWithoutFaceEndsOnlyThatObject();
    void identityOutsideTheFolderWritesNothing();
};

void TestMeshQueue::abortWhileEmptyAndIdleConsumerWaits()
{
    QueueProject p;
    MeshThread mesh(p.project);
    mesh.thread.start();
    QTRY_VERIFY_WITH_TIMEOUT(mesh.worker->GetConsumerTurns() >= 1, 30000);
    // Nothing queued: the consumer sleeps instead of turning.
    QTest::qWait(300);
    const int turns = mesh.worker->GetConsumerTurns();
    QTest::qWait(300);
    QCOMPARE(mesh.worker->GetConsumerTurns(), turns);
    QVERIFY(turns <= 2);
    // A producer wakes it for one turn, which finds nothing queued.
    mesh.worker->RemoveFromMeshObjectList(nullptr);
    QTest::qWait(100);
    QVERIFY(mesh.worker->GetConsumerTurns() <= turns + 1);
    mesh.worker->SetAbortMesh(true);
    QVERIFY(mesh.Ended());
    QCOMPARE(mesh.aborts, 1);
}

void TestMeshQueue::objectAddedTwiceIsMeshedOnce()
{
    QueueProject p;
    MeshCuboid *cuboid = p.Cuboid();
    MeshCuboid *other = p.Cuboid();
    std::atomic<int> steps{0};
    QelPredictionWorkerThread::SetMeshStepHook([&](QelPredictionWorkerThread *, QelObject *) { ++steps; });
    MeshThread mesh(p.project);
    mesh.worker->AddtoMeshObjectList(cuboid);
    mesh.worker->AddtoMeshObjectList(cuboid);
    QCOMPARE(mesh.worker->GetQueuedMeshObjectList(), QList<QelObject *>{cuboid});
    // Removing what is not queued changes nothing.
    mesh.worker->RemoveFromMeshObjectList(other);
    QCOMPARE(mesh.worker->GetQueuedMeshObjectList(), QList<QelObject *>{cuboid});
    cuboid->setIsObjPropChanged(true);
    mesh.thread.start();
    QTRY_VERIFY_WITH_TIMEOUT(cuboid->GetIsMeshed(), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(!cuboid->getBeingMeshed(), 60000);
    QVERIFY(!cuboid->getIsObjPropChanged());
    // One pass over the cuboid's six faces; the top face's file alone.
    QCOMPARE(steps.load(), 6);
    QCOMPARE(FilesBelow(p.folder), QStringList{cuboid->GetObjectGUID() + QStringLiteral("_5.vtk")});
    const MeshFile file(p.TopFile(cuboid));
    QVERIFY(file.read && file.triangles > 0);
    QVERIFY(mesh.worker->GetQueuedMeshObjectList().isEmpty());
    mesh.worker->SetAbortMesh(true);
    QVERIFY(mesh.Ended());
    QCOMPARE(mesh.aborts, 1);
}

void TestMeshQueue::abortWhileMeshing()
{
    QueueProject p;
    MeshCuboid *cuboid = p.Cuboid();
    QelPredictionWorkerThread::SetMeshStepHook(
        [](QelPredictionWorkerThread *worker, QelObject *) { worker->SetAbortMesh(true); });
    MeshThread mesh(p.project);
    mesh.worker->AddtoMeshObjectList(cuboid);
    mesh.thread.start();
    QVERIFY(mesh.Ended());
    // The object's own abort end, then the consumer's.
    QCOMPARE(mesh.aborts, 2);
    QVERIFY(!cuboid->GetIsMeshed());
    QVERIFY(!cuboid->getBeingMeshed());
    QVERIFY(FilesBelow(p.folder).isEmpty());
}

void TestMeshQueue::deletionWhileMeshing()
{
    QueueProject p;
    MeshCuboid *cuboid = p.Cuboid();
    QSemaphore inside;
    // Hold the object until the project has marked it deleted.
    QelPredictionWorkerThread::SetMeshStepHook(HoldFirstStep(inside, MarkedDeleted));
    MeshThread mesh(p.project);
    mesh.worker->AddtoMeshObjectList(cuboid);
    mesh.thread.start();
    QVERIFY(inside.tryAcquire(1, 30000));
    QVERIFY(cuboid->getBeingMeshed());
    // The project's removal waits for the worker to let go, and does not
    // wait out its time limit.
    QElapsedTimer waited;
    waited.start();
    p.project->StopMeshing(cuboid);
    QVERIFY(waited.elapsed() < QelProject::meshReleaseTimeoutMs / 2);
    QVERIFY(!cuboid->getBeingMeshed());
    // A deleted object ends as meshed; nothing of it is left in the folder.
    QVERIFY(cuboid->GetIsMeshed());
    QVERIFY(FilesBelow(p.folder).isEmpty());
    // The consumer goes on waiting for work until it is aborted.
    QVERIFY(mesh.thread.isRunning());
    mesh.worker->SetAbortMesh(true);
    QVERIFY(mesh.Ended());
    QCOMPARE(mesh.aborts, 1);
}

// A project closing aborts, then deletes its objects through StopMeshing: once
// the worker has let go of an object nothing of it may be touched again (it
// is freed). Here the freeing is stood in for by marks set after the
// release, which the worker must leave as they are.
void TestMeshQueue::nothingTouchesAnObjectOnceLetGo()
{
    QueueProject p;
    MeshCuboid *cuboid = p.Cuboid();
    QSemaphore inside, freed;
    QelPredictionWorkerThread::SetMeshStepHook(
        HoldFirstStep(inside, [](QelPredictionWorkerThread *worker, QelObject *object) {
            return worker->GetAbortMesh() && object->getIsDeleted();
        }));
    std::atomic<bool> held{false};
    MeshThread mesh(p.project);
    // Once the object is let go, the worker's next abort signal waits until
    // the object is "freed", so that any later touch lands on the marks.
    QObject::connect(
        mesh.worker, &QelPredictionWorkerThread::AbortMeshProcess, mesh.worker,
        [&] {
            if (cuboid->getIsDeleted() && !cuboid->getBeingMeshed() && !held.exchange(true))
                freed.tryAcquire(1, 30000);
        },
        Qt::DirectConnection);
    mesh.worker->AddtoMeshObjectList(cuboid);
    mesh.thread.start();
    QVERIFY(inside.tryAcquire(1, 30000));
    mesh.worker->SetAbortMesh(true);
    p.project->StopMeshing(cuboid);
    QVERIFY(!cuboid->getBeingMeshed());
    cuboid->SetIsMeshed(true);
    cuboid->setBeingMeshed(true);
    freed.release();
    QVERIFY(mesh.Ended());
    QVERIFY(cuboid->GetIsMeshed());
    QVERIFY(cuboid->getBeingMeshed());
    cuboid->setBeingMeshed(false);
    QVERIFY(FilesBelow(p.folder).isEmpty());
}

// The caller of StopMeshing deletes the object next: past the time limit the
// removal logs and goes on waiting instead of handing back a held object.
void TestMeshQueue::removalWaitsPastItsTimeLimit()
{
    QueueProject p;
    MeshCuboid *cuboid = p.Cuboid();
    QSemaphore inside;
    // Held well past the removal's time limit after the deletion mark.
    QelPredictionWorkerThread::SetMeshStepHook(HoldFirstStep(inside, MarkedDeleted, 400));
    MeshThread mesh(p.project);
    mesh.worker->AddtoMeshObjectList(cuboid);
    mesh.thread.start();
    QVERIFY(inside.tryAcquire(1, 30000));
    const int limit = QelProject::meshReleaseTimeoutMs;
    QelProject::meshReleaseTimeoutMs = 50;
    QElapsedTimer waited;
    waited.start();
    p.project->StopMeshing(cuboid);
    const qint64 elapsed = waited.elapsed();
    QelProject::meshReleaseTimeoutMs = limit;
    QVERIFY(!cuboid->getBeingMeshed());
    QVERIFY2(elapsed >= 300, qPrintable(QString::number(elapsed)));
    mesh.worker->SetAbortMesh(true);
    QVERIFY(mesh.Ended());
}

// Whatever the meshing of an object throws ends the queue as an abort: the
// object let go, the abort signalled, the thread gone.
void TestMeshQueue::exceptionEndsTheQueueAndLetsGo()
{
    QueueProject p;
    MeshCuboid *cuboid = p.Cuboid();
    MeshCuboid *next = p.Cuboid();
    QelPredictionWorkerThread::SetMeshStepHook(
        [](QelPredictionWorkerThread *, QelObject *) { throw std::runtime_error("mesh step failed"); });
    MeshThread mesh(p.project);
    mesh.worker->AddtoMeshObjectList(cuboid);
    mesh.worker->AddtoMeshObjectList(next);
    mesh.thread.start();
    QVERIFY(mesh.Ended());
    QCOMPARE(mesh.aborts, 1);
    QVERIFY(!cuboid->getBeingMeshed());
    QVERIFY(!cuboid->GetIsMeshed());
    QVERIFY(mesh.worker->GetCurrentObject() == nullptr);
    QCOMPARE(mesh.worker->GetQueuedMeshObjectList(), QList<QelObject *>{next});
    QVERIFY(FilesBelow(p.folder).isEmpty());
}

// gmsh asks whether to stop after importing the face and after generating its
// mesh: an abort or a deletion seen at either closes gmsh with nothing written.
void TestMeshQueue::stopInsideGmsh_data()
{
    QTest::addColumn<int>("call");
    QTest::addColumn<bool>("deletion");
    QTest::newRow("abort after import") << 1 << false;
    QTest::newRow("abort after generation") << 2 << false;
    QTest::newRow("deletion after import") << 1 << true;
    QTest::newRow("deletion after generation") << 2 << true;
}

void TestMeshQueue::stopInsideGmsh()
{
    QFETCH(int, call);
    QFETCH(bool, deletion);
    QueueProject p;
    MeshCuboid *cuboid = p.Cuboid();
    std::atomic<int> calls{0};
    QelPredictionWorkerThread::SetMeshCheckHook([&](QelPredictionWorkerThread *worker, QelObject *object) {
        if (++calls != call)
            return;
        if (deletion)
            object->setIsDeleted(true);
        else
            worker->SetAbortMesh(true);
    });
    MeshThread mesh(p.project);
    mesh.worker->AddtoMeshObjectList(cuboid);
    mesh.thread.start();
    if (deletion) {
        // A deleted object ends as meshed and the queue waits for more.
        QTRY_VERIFY_WITH_TIMEOUT(cuboid->GetIsMeshed() && !cuboid->getBeingMeshed(), 60000);
        QVERIFY(mesh.thread.isRunning());
        mesh.worker->SetAbortMesh(true);
        QVERIFY(mesh.Ended());
        QCOMPARE(mesh.aborts, 1);
    } else {
        QVERIFY(mesh.Ended());
        QCOMPARE(mesh.aborts, 2);
        QVERIFY(!cuboid->GetIsMeshed());
        QVERIFY(!cuboid->getBeingMeshed());
    }
    // The check was asked no more than the stop needed.
    QCOMPARE(calls.load(), call);
    QVERIFY(FilesBelow(p.folder).isEmpty());
}

// A job meshes with the triangle size of the moment it was queued, whatever
// the GUI thread sets afterwards.
void TestMeshQueue::jobKeepsTheSettingsOfItsQueuing()
{
    QueueProject p;
    MeshCuboid *fine = p.Cuboid();
    MeshCuboid *coarse = p.Cuboid();
    MeshThread mesh(p.project);
    mesh.worker->SetSizeOfTriangle(0.4);
    mesh.worker->AddtoMeshObjectList(fine);
    mesh.worker->SetSizeOfTriangle(1.6);
    mesh.worker->AddtoMeshObjectList(coarse);
    mesh.thread.start();
    QTRY_VERIFY_WITH_TIMEOUT(fine->GetIsMeshed() && coarse->GetIsMeshed() && !coarse->getBeingMeshed(), 60000);
    mesh.worker->SetAbortMesh(true);
    QVERIFY(mesh.Ended());
    const MeshFile fineFile(p.TopFile(fine));
    const MeshFile coarseFile(p.TopFile(coarse));
    QVERIFY(fineFile.read && coarseFile.read);
    QVERIFY2(fineFile.triangles > 2 * coarseFile.triangles,
             qPrintable(QStringLiteral("%1 against %2").arg(fineFile.triangles).arg(coarseFile.triangles)));
}

// The GUI thread triangulates the object's faces in place while the mesh
// thread moves the job's: the job holds faces of its own. Only listening
// faces are meshed from it: an object without one gives the job no shape.
void TestMeshQueue::jobShapeSharesNoFaceWithTheObject()
{
    MeshCuboid cuboid;
    QVERIFY(cuboid.GetShape() && !QelMeshJob::Take(&cuboid).shape);
    cuboid.SetFaceAsListeningSurface(5, 1, 0.5, true, false);
    const QelMeshJob job = QelMeshJob::Take(&cuboid);
    QCOMPARE(int(job.faces.size()), 1);
    QVERIFY(job.shape && cuboid.GetShape());
    int faces = 0;
    for (TopExp_Explorer own(*job.shape, TopAbs_FACE); own.More(); own.Next(), ++faces)
        for (TopExp_Explorer theirs(*cuboid.GetShape(), TopAbs_FACE); theirs.More(); theirs.Next())
            QVERIFY(!own.Current().IsSame(theirs.Current()));
    QCOMPARE(faces, 6);
}

void TestMeshQueue::groupMemberStaysNotMeshed()
{
    QueueProject p;
    MeshCuboid *member = p.Cuboid();
    member->SetIsGrouped(true);
    MeshThread mesh(p.project);
    mesh.worker->AddtoMeshObjectList(member);
    mesh.thread.start();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(p.TopFile(member)), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(!member->getBeingMeshed() && mesh.worker->GetQueuedMeshObjectList().isEmpty(), 60000);
    QVERIFY(!member->GetIsMeshed());
    mesh.worker->SetAbortMesh(true);
    QVERIFY(mesh.Ended());
}

void TestMeshQueue::triangleWithoutFaceEndsOnlyThatObject()
{
    QueueProject p;
    auto *drawing = new FlatDrawing;
    drawing->SetFaceAsListeningSurface(0, 1, 0.25, true, false);
    drawing->SetLayer(p.first);
    p.first->InsertObject(drawing);
    drawing->ShowFlatTriangle();
    MeshCuboid *cuboid = p.Cuboid();
    MeshThread mesh(p.project);
    mesh.worker->AddtoMeshObjectList(drawing);
    mesh.worker->AddtoMeshObjectList(cuboid);
    mesh.thread.start();
    // The drawing ends early (not meshed, let go); the queue goes on.
    QTRY_VERIFY_WITH_TIMEOUT(cuboid->GetIsMeshed() && !cuboid->getBeingMeshed(), 60000);
    QVERIFY(!drawing->GetIsMeshed());
    QVERIFY(!drawing->getBeingMeshed());
    QVERIFY(QFileInfo::exists(QelProject::MeshFilePath(p.folder, drawing->GetObjectGUID(), 0)));
    QVERIFY(!QFileInfo::exists(QelProject::MeshFilePath(p.folder, drawing->GetObjectGUID(), 1)));
    QVERIFY(QFileInfo::exists(p.TopFile(cuboid)));
    QCoreApplication::processEvents();
    QCOMPARE(mesh.aborts, 1);
    mesh.worker->SetAbortMesh(true);
    QVERIFY(mesh.Ended());
    QCOMPARE(mesh.aborts, 2);
}

void TestMeshQueue::identityOutsideTheFolderWritesNothing()
{
    QueueProject p;
    MeshCuboid *cuboid = p.Cuboid();
    cuboid->SetObjectID(QStringLiteral("../escaped"));
    MeshThread mesh(p.project);
    mesh.worker->AddtoMeshObjectList(cuboid);
    mesh.thread.start();
    QTRY_VERIFY_WITH_TIMEOUT(cuboid->GetIsMeshed() && !cuboid->getBeingMeshed(), 60000);
    mesh.worker->SetAbortMesh(true);
    QVERIFY(mesh.Ended());
    // Only the (empty) mesh folder is there.
    QCOMPARE(FilesBelow(p.dir.path()), QStringList());
    QVERIFY(QDir(p.folder).exists());
    QFile beside(p.dir.filePath(QStringLiteral("escaped_5.vtk")));
    QVERIFY(beside.open(QIODevice::WriteOnly));
    beside.close();
    p.project->StopMeshing(cuboid);
    QVERIFY(beside.exists());
}

QTEST_GUILESS_MAIN(TestMeshQueue)
#include "tst_mesh_queue.moc"
