// The background mesh queue on its own thread, wired as the main window wires
// it (started runs the consumer, AbortMeshProcess quits the thread): an
// abort while the queue is empty, an idle consumer that takes no turns, an
// object added twice and meshed once, an abort and a deletion while an object
// is meshed, a group member left not meshed, and an identity that would leave
// the mesh folder writing nothing.
#include "Layers/QelLayer.h"
#include "MeshingFixture.h"
#include "ThreadEnd.h"
#include "Panels/QelObjectPropertiesMapper.h"
#include "Prediction/QelPredictionWorkerThread.h"
#include "Project/QelProject.h"
#include "tests/Systems/SystemObjectFixture.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>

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

} // namespace

class TestMeshQueue : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QelPredictionWorkerThread::SetMeshStepHook({}); }

    void abortWhileEmptyAndIdleConsumerWaits();
    void objectAddedTwiceIsMeshedOnce();
    void abortWhileMeshing();
    void deletionWhileMeshing();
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
    std::atomic<bool> first{true};
    QelPredictionWorkerThread::SetMeshStepHook([&](QelPredictionWorkerThread *, QelObject *object) {
        if (!first.exchange(false))
            return;
        inside.release();
        // Hold the object until the project has marked it deleted.
        QDeadlineTimer deadline(30000);
        while (!object->getIsDeleted() && !deadline.hasExpired())
            QThread::msleep(1);
    });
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
