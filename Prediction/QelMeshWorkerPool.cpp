// The pool's interface: starting a batch of faces for the meshing processes, the run taking
// each face back in its turn (meshed by a process, ahead by the run's thread, or left to the
// run), the installation check's test face, and the tests' hooks. The processes' own side is
// in QelMeshProcess.cpp.
#include "Prediction/QelMeshWorkerPool.h"
#include "Prediction/QelMeshWorkerPoolState.h"

#include "Application/QelLogWriter.h"
#include "Application/QelTempFolder.h"
#include "Prediction/QelGmshModule.h"

#include <QFile>
#include <QFileInfo>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Pnt.hxx>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

namespace QelMeshPool {

// Empties and removes a batch's folder, without Qt: also at the program's end, where Qt's own
// statics may be gone.
void RemoveFolder(const std::string &folder)
{
    if (folder.empty())
        return;
    // Only one level is emptied. An entry that unlink cannot remove, such as a folder, makes the
    // rmdir fail and the batch's folder stay.
    if (DIR *listing = opendir(folder.c_str())) {
        while (const dirent *entry = readdir(listing))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                ::unlink((folder + '/' + entry->d_name).c_str());
        closedir(listing);
    }
    ::rmdir(folder.c_str());
}

// Created at the first call, which C++ makes safe between threads, and destroyed at the program's
// end.
Pool &pool()
{
    static Pool instance;
    return instance;
}

// Drive calls this with the pool's mutex held, so nothing reached from here may call back into the
// pool: the mutex is not recursive.
void Log(const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, text);
}

// One core is left to the run's own thread, which meshes too while it waits in Take. With 4 usable
// cores this gives 3, or kMostProcesses if that is smaller; with 1 core it gives 0 and Start makes
// no batch.
int ProcessCount()
{
    if (pool().countForTests >= 0)
        return pool().countForTests;
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    // Stays 1 when the affinity cannot be read, which means no processes at all. The affinity mask
    // counts the cores this program may use, not those of the machine.
    int cores = 1;
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0)
        cores = CPU_COUNT(&cpus);
    return std::max(0, std::min(cores - 1, kMostProcesses));
}

// Writes the file meshed ahead into the run's own file as gmsh writes it there: the name's
// UTF-8 bytes, created with the program's mask when missing, truncated and written when
// present (keeping its permissions); the file aside then goes. Empty when done; otherwise why,
// and the run's file is gone (never half a mesh).
QString MoveIntoPlace(const QString &from, const QString &to)
{
    const QByteArray source = from.toUtf8();
    const QByteArray target = to.toUtf8();
    QString failure;
    const int in = ::open(source.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return QStringLiteral("the mesh aside could not be read: ") + QString::fromLocal8Bit(std::strerror(errno));
    const int out = ::open(target.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0) {
        failure = QString::fromLocal8Bit(std::strerror(errno));
    } else {
        // Copied in pieces of up to 65536 bytes; a read of 0 is the end of the file.
        char buffer[1 << 16];
        for (;;) {
            const ssize_t n = ::read(in, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                failure = QStringLiteral("the mesh aside could not be read: ") +
                          QString::fromLocal8Bit(std::strerror(errno));
                break;
            }
            if (n == 0)
                break;
            if (!QelMesherWire::WriteAllToFile(out, buffer, size_t(n))) {
                // A write can stop short without setting errno, and the message would then speak
                // of success; EIO stands in for it.
                failure = QString::fromLocal8Bit(std::strerror(errno ? errno : EIO));
                break;
            }
        }
        // Some file systems report a failed write only at the close, so its result counts as well.
        // An earlier failure keeps its own message.
        if (::close(out) != 0 && failure.isEmpty())
            failure = QString::fromLocal8Bit(std::strerror(errno));
        if (!failure.isEmpty())
            ::unlink(target.constData());
    }
    ::close(in);
    ::unlink(source.constData());
    return failure;
}

} // namespace QelMeshPool

// Takes the pool's mutex itself, so it must not be called with the mutex held; Start calls it
// before locking. Without a path set by a test, the mesher is looked for beside the module:
// /a/b/module.so gives /a/b/keld-mesher. No module gives an empty path.
QString QelMeshWorkerPool::MesherPath()
{
    {
        std::lock_guard<std::mutex> lock(QelMeshPool::pool().mutex);
        if (!QelMeshPool::pool().mesherForTests.isEmpty())
            return QelMeshPool::pool().mesherForTests;
    }
    const QString module = QelGmshModule::Path();
    if (module.isEmpty())
        return QString();
    return QFileInfo(module).absolutePath() + QStringLiteral("/keld-mesher");
}

void QelMeshWorkerPool::StopAll()
{
    QelMeshPool::pool().StopAll();
}

// Starts a process of its own, apart from the pool's, and takes it through the same spawn,
// greeting, request and reply as a driver does. Either way it fills said: with the step that
// failed, or with the success.
bool QelMeshWorkerPool::CheckOneFace(QString &said)
{
    using namespace QelMeshPool;
    const QString mesher = MesherPath();
    const QString module = QelGmshModule::Path();
    if (module.isEmpty()) {
        said = QStringLiteral("no meshing module to start it with");
        return false;
    }
    if (::access(QFile::encodeName(mesher).constData(), X_OK) != 0) {
        said = mesher + QStringLiteral(": no such program");
        return false;
    }
    const QString root = QelTempFolder::GetPrivateTempRoot();
    QByteArray pattern = QFile::encodeName(root + QStringLiteral("/keld-mesh-XXXXXX"));
    // mkdtemp writes the chosen name over the six X's in place, so the pattern is a buffer of its
    // own and is read again below.
    if (root.isEmpty() || !mkdtemp(pattern.data())) {
        said = QStringLiteral("no temporary folder to mesh into");
        return false;
    }
    const std::string folder = pattern.constData();
    QelMesherWire::Request request;
    request.sizeOfTriangle = 0.4;
    request.path = folder + "/check.vtk";
    try {
        // The last argument closes the polygon, so four points give the four edges of a square
        // with sides of 1. If OpenCASCADE throws here, brep stays empty and the next test reports
        // it.
        BRepBuilderAPI_MakePolygon square(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0), gp_Pnt(1, 1, 0), gp_Pnt(0, 1, 0), true);
        request.brep = Serialised(BRepBuilderAPI_MakeFace(square.Wire(), true).Face());
    } catch (const Standard_Failure &) {
    }
    int sockets[2];
    if (request.brep.empty() || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) {
        RemoveFolder(folder);
        said = QStringLiteral("no face or socket to check it with");
        return false;
    }
    const pid_t pid = Spawn(mesher, module, sockets[1], *EnvironmentNow());
    // Kept before the close can change errno; it is read only when the spawn failed.
    const int spawnError = errno;
    ::close(sockets[1]);
    // The module's first load reads gmsh's libraries: a generous time for all of it.
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
    std::string frame;
    uint32_t announced = 0;
    QelMesherWire::Reply reply;
    // Each branch is reached only if the steps before it went well. A good greeting assigns an
    // empty string to said, which also clears what the caller had in it, so said is still empty
    // after the chain only when everything worked.
    if (pid <= 0) {
        said = mesher + QStringLiteral(" could not be started: ") + QString::fromLocal8Bit(std::strerror(spawnError));
    } else if (!(said = Greet(sockets[0], deadline)).isEmpty()) {
        said = mesher + QLatin1Char(' ') + said;
    } else if (QelMesherWire::WriteFrameBy(sockets[0], request.Encode(), deadline) != QelMesherWire::Transfer::Done ||
               QelMesherWire::ReadFrameBy(sockets[0], frame, QelMesherWire::kReplyLimit, deadline, announced) !=
                   QelMesherWire::Transfer::Done ||
               !reply.Decode(frame)) {
        said = mesher + QStringLiteral(" gave no answer for a test face");
    } else if (reply.result != uint32_t(QelGmshSequence::Meshed)) {
        said = mesher + QStringLiteral(" could not mesh a test face");
    } else if (reply.fileSize == 0 || FileSize(QFile::decodeName(request.path.c_str())) != (long long)reply.fileSize) {
        said = mesher + QStringLiteral(" did not write its test face whole");
    }
    ::shutdown(sockets[0], SHUT_RDWR);
    // Skipped after a failed start, where pid is -1 and the kill would reach far beyond one child.
    if (pid > 0)
        EndProcess(pid);
    ::close(sockets[0]);
    // Only after the child is gone, which could otherwise still write into the folder.
    RemoveFolder(folder);
    if (!said.isEmpty())
        return false;
    said = mesher + QStringLiteral(" meshed a test face (%1 bytes)").arg(qulonglong(reply.fileSize));
    return true;
}

// Prepares the tasks, starts the processes still needed and publishes the batch. A null result
// means there is no batch and the run meshes every face itself; it is not an error for the run.
std::unique_ptr<QelMeshBatch> QelMeshWorkerPool::Start(std::vector<Face> faces, double sizeOfTriangle,
                                                                   QEL_MESH_TYPE meshType)
{
    using namespace QelMeshPool;
    Pool &p = pool();
    // A single face leaves nothing to do beside the run's own thread.
    if (faces.size() < 2)
        return nullptr;
    p.ReapEnded();
    const QString module = QelGmshModule::Path();
    const QString mesher = MesherPath();
    std::lock_guard<std::mutex> lock(p.mutex);
    // From here on the mutex is held to the end. One batch can be open at a time; a second run
    // meanwhile gets none.
    const int count = ProcessCount();
    if (count <= 0 || (p.batch && p.batch->open) || module.isEmpty())
        return nullptr;
    // Looked for at every run: one installed later is used from then on.
    if (::access(QFile::encodeName(mesher).constData(), X_OK) != 0) {
        // Tried at every run, but StartFailed logs the same reason only once in a row.
        p.StartFailed(mesher, QStringLiteral("no such program"));
        return nullptr;
    }
    // Inside the program's own temporary folder, which goes with the program, and at the next
    // start when a killed program left it.
    const QString root = QelTempFolder::GetPrivateTempRoot();
    if (root.isEmpty())
        return nullptr;
    QByteArray pattern = QFile::encodeName(root + QStringLiteral("/keld-mesh-XXXXXX"));
    if (!mkdtemp(pattern.data()))
        return nullptr;
    auto state = std::make_shared<BatchState>();
    state->folder = pattern.constData();
    const QString folder = QFile::decodeName(pattern);
    state->id = p.nextBatch++;
    state->sizeOfTriangle = sizeOfTriangle;
    state->recursive = meshType == QEL_RECURSIVE_MESH;
    state->tasks.reserve(faces.size());
    for (Face &face : faces) {
        // Take finds a task by its path, so two faces with one path could not be told apart. One
        // such face, or an empty or null one, refuses the whole batch; the pool has not been given
        // it yet.
        if (face.path.isEmpty() || face.face.IsNull() || state->byPath.contains(face.path))
            return nullptr;
        state->byPath.insert(face.path, int(state->tasks.size()));
        Task task;
        // Estimated before the next line moves the shape out of the face.
        task.triangles = QelGmshSequence::EstimatedTriangles(face.face, sizeOfTriangle, state->recursive);
        task.face = std::move(face.face);
        task.path = std::move(face.path);
        // Named by the task's index before it is added, so the third face is meshed into 2.vtk.
        task.temporaryPath = folder + QStringLiteral("/%1.vtk").arg(state->tasks.size());
        state->tasks.push_back(std::move(task));
    }
    // No more processes than faces beside the run's own thread: a small batch starts few.
    const int wanted = std::min(count, int(state->tasks.size()) - 1);
    // The condition is the loop's own: the copy is made only if a driver will be started, and each
    // driver started finds it set.
    const std::shared_ptr<const std::vector<std::string>> environment =
        int(p.processes.size()) < wanted ? EnvironmentNow() : nullptr;
    // Processes left from an earlier batch count too. With 3 faces and a count of 7, 2 are wanted;
    // if 2 are already there, none is started.
    while (int(p.processes.size()) < wanted) {
        int sockets[2];
        // Not fatal: the batch goes on with the processes it has. With none at all, Take finds the
        // faces still queued and leaves them to the run.
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
            break;
        auto process = std::make_unique<Process>();
        process->socket = sockets[0];
        process->childSocket = sockets[1];
        // The Process stays at its address when its unique_ptr moves into the list, so the driver
        // may keep this pointer.
        Process *started = process.get();
        try {
            // The driver spawns and greets without the mutex, then waits for it until Start
            // returns. By then its process is in the list and the batch is set.
            process->driver = std::thread(
                [&p, started, mesher, module, environment] { p.Drive(started, mesher, module, environment); });
        } catch (const std::exception &) {
            ::close(sockets[0]);
            ::close(sockets[1]);
            // Without a thread nobody else would close the two sockets, so that is done here
            // before giving up on further processes.
            break;
        }
        p.processes.push_back(std::move(process));
    }
    // Published only once the task list is complete. The vector does not grow afterwards, so
    // references to its tasks hold while the mutex is released.
    p.batch = state;
    p.changed.notify_all();
    return std::unique_ptr<QelMeshBatch>(new QelMeshBatch(state->id));
}

QelMeshBatch::~QelMeshBatch()
{
    using namespace QelMeshPool;
    Pool &p = pool();
    std::lock_guard<std::mutex> lock(p.mutex);
    // The pool may have no batch or a newer one by now; a handle ends only the batch with its own
    // id.
    if (!p.batch || p.batch->id != id)
        return;
    p.batch->open = false;
    for (Task &task : p.batch->tasks) {
        // Meshed but never taken by the run, so nobody else will remove its file.
        if (task.state == Done)
            QFile::remove(task.temporaryPath);
        // Running tasks are left as they are: a driver is still at work on them, and drops the
        // result itself when it sees the batch closed.
        if (task.state == Queued || task.state == Done)
            task.state = Dropped;
    }
    // Gives up the pool's share only; a driver busy with a face holds another until it is done.
    p.batch.reset();
    p.changed.notify_all();
}

// Waits until the face is settled and says how. MeshHere leaves the meshing to the caller; Meshed
// means the file is in place; Failed fills failed with a reason if one is known. While a process
// has the face, this thread meshes later ones ahead.
QelMeshBatch::Outcome QelMeshBatch::Take(const QString &path,
                                                                 const std::function<void(double)> &generated,
                                                                 const std::function<bool()> &cancelled,
                                                                 QString *failed)
{
    using namespace QelMeshPool;
    Pool &p = pool();
    std::unique_lock<std::mutex> lock(p.mutex);
    const std::shared_ptr<BatchState> state = p.batch;
    if (!state || state->id != id)
        return MeshHere;
    const int index = state->byPath.value(path, -1);
    if (index < 0)
        return MeshHere;
    // The turn only moves forward, even if an earlier face is asked for again.
    state->turn = std::max(state->turn, index);
    const QelGmshCalls *calls = nullptr;
    bool triedModule = false;
    for (;;) {
        Task &task = state->tasks[size_t(index)];
        // Either no process has taken it yet or one handed it back. Marked Taken, it can no longer
        // be picked up by a driver.
        if (task.state == Queued) {
            task.state = Taken;
            return MeshHere;
        }
        if (task.state == Done) {
            // From here this thread alone has the task's reply and file, so the logging and
            // copying can go on without the mutex.
            task.state = Taken;
            const QelMesherWire::Reply reply = std::move(task.reply);
            const QString temporaryPath = task.temporaryPath;
            const QString finalPath = task.path;
            lock.unlock();
            // Each line carries whether it came after the generation. The lines from before are
            // logged first, then generated is called, then the rest: (false, a) and (true, b) give
            // a, the call, b, as in a direct meshing.
            for (const auto &line : reply.lines)
                if (!line.first)
                    Log(QString::fromUtf8(line.second.c_str()));
            if (reply.generated && generated)
                generated(reply.generationSeconds);
            // Meshed here ahead and failed: as the run's own meshing fails, no file.
            QString failure;
            if (reply.result != uint32_t(QelGmshSequence::Meshed)) {
                ::unlink(temporaryPath.toUtf8().constData());
                ::unlink(finalPath.toUtf8().constData());
            } else {
                failure = MoveIntoPlace(temporaryPath, finalPath);
            }
            for (const auto &line : reply.lines)
                if (line.first)
                    Log(QString::fromUtf8(line.second.c_str()));
            if (!failure.isEmpty())
                Log(QStringLiteral("Meshing: the mesh file could not be written: ") + finalPath +
                                  QStringLiteral(": ") + failure);
            // A mesh that could not be copied into place counts as a failure too.
            const bool meshed = reply.result == uint32_t(QelGmshSequence::Meshed) && failure.isEmpty();
            if (!meshed && failed) {
                // The last line the meshing said, or why its file is not in place.
                *failed = failure.isEmpty() ? QString() : QStringLiteral("the mesh file could not be written: ") + failure;
                // Goes backwards until a line is not empty, and does not run at all when a file
                // error was already given as the reason.
                for (auto line = reply.lines.rbegin(); failed->isEmpty() && line != reply.lines.rend(); ++line)
                    *failed = QString::fromUtf8(line->second.c_str());
            }
            return meshed ? Meshed : Failed;
        }
        // Taken or dropped already: there is no result to wait for.
        if (task.state != Running)
            return MeshHere;
        // A process that is past the face's deadline and still not ended by its driver: the
        // run meshes the face itself, and whatever comes back later is dropped.
        if (task.deadline != Clock::time_point() && Clock::now() > task.deadline + kTakeGrace) {
            // When the driver comes back it finds the task no longer Running, removes its file and
            // leaves the run's mesh alone.
            task.state = Taken;
            const QString file = QFileInfo(task.path).fileName();
            lock.unlock();
            Log(QStringLiteral("Meshing: %1 was not back from its meshing process by its deadline; "
                                             "the face is meshed in the program")
                                  .arg(file));
            return MeshHere;
        }
        // Called with the mutex held, so it must not call into the pool. The task keeps its state;
        // the end of the batch settles it.
        if (cancelled && cancelled())
            return Cancelled;
        // Meshed by a process: meanwhile the run's thread meshes the next face nobody has
        // taken, ahead of its turn, into its file aside.
        const int ahead = state->FirstQueued(false);
        if (ahead >= 0 && !triedModule) {
            // The first load reads gmsh's libraries: not while the processes wait for the lock.
            lock.unlock();
            calls = QelGmshModule::Calls();
            triedModule = true;
            lock.lock();
            // The states may have changed during the load, so the wanted face is looked at again
            // first. The load is tried once per call, even if it fails.
            continue;
        }
        if (ahead < 0 || !calls) {
            // Limited to 20 ms because a cancellation or a passed deadline sends no wake-up; both
            // are tested again on the next turn.
            p.changed.wait_for(lock, std::chrono::milliseconds(20));
            continue;
        }
        Task &next = state->tasks[size_t(ahead)];
        next.state = Running;
        // This thread's own: the run never waits for it past a deadline.
        next.deadline = Clock::time_point();
        // Copied for use without the mutex. Running keeps the drivers off this face meanwhile.
        const TopoDS_Shape face = next.face;
        const QString file = next.temporaryPath;
        lock.unlock();
        QelMesherWire::Reply reply;
        const auto start = std::chrono::steady_clock::now();
        reply.result = uint32_t(QelGmshSequence::Mesh(
            *calls, face, state->sizeOfTriangle, state->recursive, file, {},
            [&] {
                reply.generated = true;
                // Measured to the end of the generation, without the writing of the file. It is
                // passed on only when the face's turn comes.
                reply.generationSeconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            },
            [&](const QString &line) { reply.lines.emplace_back(reply.generated, line.toUtf8().toStdString()); }));
        lock.lock();
        ++p.meshedAhead;
        Task &meshed = state->tasks[size_t(ahead)];
        meshed.reply = std::move(reply);
        // Done even when the meshing failed: the result stays in the reply, and the failure is
        // reported at that face's own turn. The loop then looks at the wanted face again before
        // taking another.
        meshed.state = Done;
        p.changed.notify_all();
    }
}

// Running processes are stopped first, so the next batch starts afresh under the new count. A
// negative count goes back to the one worked out from the cores; 0 turns the processes off.
void QelMeshWorkerPool::SetProcessCountForTests(int count)
{
    using namespace QelMeshPool;
    pool().StopAll();
    std::lock_guard<std::mutex> lock(pool().mutex);
    pool().countForTests = count;
    pool().lastStartFault.clear();
}

// Stops the processes already started from the former path. An empty path goes back to the mesher
// beside the module. The remembered fault is cleared so that a failure with the new path is
// logged.
void QelMeshWorkerPool::SetMesherPathForTests(const QString &path)
{
    using namespace QelMeshPool;
    pool().StopAll();
    std::lock_guard<std::mutex> lock(pool().mutex);
    pool().mesherForTests = path;
    pool().lastStartFault.clear();
}

// Leaves out processes not yet spawned, failed or already reaped. It is a picture of one moment: a
// process listed may end right after.
std::vector<pid_t> QelMeshWorkerPool::ProcessIdsForTests()
{
    using namespace QelMeshPool;
    std::vector<pid_t> ids;
    std::lock_guard<std::mutex> lock(pool().mutex);
    for (const auto &process : pool().processes)
        if (!process->ended && process->pid > 0)
            ids.push_back(process->pid);
    return ids;
}

// False means that the time ran out. A process that failed to start counts as settled once its
// driver has ended, and with no processes the answer is true at once.
bool QelMeshWorkerPool::WaitUntilStartedForTests(int timeoutMs)
{
    using namespace QelMeshPool;
    std::unique_lock<std::mutex> lock(pool().mutex);
    return pool().changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [] {
        for (const auto &process : pool().processes)
            if (!process->ended && !process->greeted)
                return false;
        return true;
    });
}

// Drivers call the hook without the mutex, after claiming a face and before sending it, so it may
// call into the pool. A driver that has already copied the former hook still runs that one.
void QelMeshWorkerPool::SetTakenHookForTests(const std::function<void(pid_t, const QString &)> &hook)
{
    using namespace QelMeshPool;
    std::lock_guard<std::mutex> lock(pool().mutex);
    pool().takenHook = hook;
}

// Counts faces the run's thread meshed ahead of their turn, failed ones included.
int QelMeshWorkerPool::MeshedAheadForTests()
{
    using namespace QelMeshPool;
    std::lock_guard<std::mutex> lock(pool().mutex);
    return pool().meshedAhead;
}

// Counts faces meshed whole by a process, also those dropped because their batch had closed, but
// not those the run took back at the deadline.
int QelMeshWorkerPool::MeshedByProcessesForTests()
{
    using namespace QelMeshPool;
    std::lock_guard<std::mutex> lock(pool().mutex);
    return pool().meshedByProcesses;
}
