// The meshing processes' shared state: the faces of a run's batch, the processes and the pool
// that holds both. The pool's interface (QelMeshWorkerPool.cpp) and each process's driver
// (QelMeshProcess.cpp) use it; nothing outside the two does.
#ifndef QEL_MESH_WORKER_POOL_STATE_H
#define QEL_MESH_WORKER_POOL_STATE_H

#include "Prediction/QelGmshSequence.h"
#include "Prediction/QelMesherWire.h"

#include <QHash>
#include <QString>

#include <TopoDS_Shape.hxx>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <sys/types.h>

namespace QelMeshPool {

using Clock = QelMesherWire::Clock;

// At most this many processes, whatever the cores.
constexpr int kMostProcesses = 7;
// A process greets within this time of its start, or it is taken as one that could not start.
constexpr int kGreetingSeconds = 10;
// A face's deadline: this floor, for the start of gmsh and a loaded machine, and a time for its
// estimated triangles at a rate gmsh passes many times over (a face at the triangle limit gets
// about a minute and a half).
constexpr double kFloorSeconds = 5.0;
constexpr double kTrianglesPerSecond = 25000.0;
// The run waits this much past a face's deadline before it meshes the face itself, in case the
// process's driver did not end the process in time.
constexpr auto kTakeGrace = std::chrono::seconds(2);

inline double FaceSeconds(double triangles)
{
    return kFloorSeconds + std::min(triangles, QelGmshSequence::kMostTriangles) / kTrianglesPerSecond;
}

enum TaskState { Queued = 0, Running, Done, Taken, Dropped };

struct Task {
    TopoDS_Shape face;
    QString path;
    // Where a face meshed ahead is written until the run's turn.
    QString temporaryPath;
    TaskState state = Queued;
    // Given back by a process (it died, failed or could not read the face): meshed in this
    // process only.
    bool hereOnly = false;
    // Its triangles as the sequence estimates them, and while a process has it, the time by
    // which the answer must be back.
    double triangles = 0.0;
    Clock::time_point deadline;
    QelMesherWire::Reply reply;
};

// Empties and removes a batch's folder, without Qt: also at the program's end, where Qt's own
// statics may be gone.
void RemoveFolder(const std::string &folder);

struct BatchState {
    int id = 0;
    // Where the faces meshed ahead are written, the batch's own; goes when the batch is over
    // and no process still writes into it.
    std::string folder;
    double sizeOfTriangle = 0.0;
    bool recursive = false;
    bool open = true;
    std::vector<Task> tasks;
    QHash<QString, int> byPath;

    ~BatchState() { RemoveFolder(folder); }

    // The face the run asked for last: it never asks for one before it again.
    int turn = 0;

    // The first face from the run's turn on that nobody has taken, one a process may take
    // when forProcess; -1 for none.
    int FirstQueued(bool forProcess) const
    {
        for (int i = turn; i < int(tasks.size()); ++i)
            if (tasks[i].state == Queued && !(forProcess && tasks[i].hereOnly))
                return i;
        return -1;
    }
};

struct Process {
    pid_t pid = -1;
    // The program's end of the socket, and the process's end until it is started.
    int socket = -1;
    int childSocket = -1;
    std::thread driver;
    bool greeted = false;
    // The driver is over (the process ended, was ended, or never started).
    bool ended = false;
    bool stop = false;
};

struct Pool {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::unique_ptr<Process>> processes;
    std::shared_ptr<BatchState> batch;
    int nextBatch = 1;
    // Why the last process could not start, logged once: a later run tries again, and logs
    // only another reason (until a process starts).
    QString lastStartFault;
    int countForTests = -1;
    QString mesherForTests;
    std::function<void(pid_t, const QString &)> takenHook;
    int meshedAhead = 0;
    int meshedByProcesses = 0;

    ~Pool() { StopAll(); }

    // Ends every process and waits for its driver.
    void StopAll()
    {
        std::vector<std::unique_ptr<Process>> ending;
        {
            std::lock_guard<std::mutex> lock(mutex);
            for (auto &process : processes) {
                process->stop = true;
                // Wakes a driver waiting for the process's answer; the process sees its
                // socket close and ends.
                ::shutdown(process->socket, SHUT_RDWR);
            }
            ending.swap(processes);
            changed.notify_all();
        }
        for (auto &process : ending)
            if (process->driver.joinable())
                process->driver.join();
    }

    // Drops the processes whose drivers are over.
    void ReapEnded()
    {
        std::vector<std::unique_ptr<Process>> ended;
        {
            std::lock_guard<std::mutex> lock(mutex);
            auto over = std::stable_partition(processes.begin(), processes.end(),
                                              [](const std::unique_ptr<Process> &p) { return !p->ended; });
            for (auto it = over; it != processes.end(); ++it)
                ended.push_back(std::move(*it));
            processes.erase(over, processes.end());
        }
        for (auto &process : ended)
            if (process->driver.joinable())
                process->driver.join();
    }

    void Drive(Process *process, const QString &mesher, const QString &module,
               const std::shared_ptr<const std::vector<std::string>> &environment);
    // Logs why a process could not start, unless that was logged last. Under the lock.
    void StartFailed(const QString &mesher, const QString &why);
};

Pool &pool();
// An error line of the program's log.
void Log(const QString &text);
// The processes a batch may start on this machine.
int ProcessCount();

// The process side (QelMeshProcess.cpp).
// A face as keld-mesher reads it; empty when it cannot be written out.
std::string Serialised(const TopoDS_Shape &face);
// The program's environment as it is now, for a process started later on another thread: a
// library that sets a variable meanwhile (gmsh's start does, on the run's thread) moves the
// strings environ points to, and a process started from them fails with EFAULT.
std::shared_ptr<const std::vector<std::string>> EnvironmentNow();
// Starts keld-mesher with `socket` as its descriptor 3 and the environment given; its id, or -1
// with errno set.
pid_t Spawn(const QString &mesher, const QString &module, int socket, const std::vector<std::string> &environment);
// Reads a process's greeting; empty when it greeted as this build's, with the module loaded,
// before the time for it ran out, otherwise what it did instead.
QString Greet(int socket, Clock::time_point deadline = Clock::now() + std::chrono::seconds(kGreetingSeconds));
// The size of a file, or -1 when there is none.
long long FileSize(const QString &path);
// Whether the mesh file reads as a surface of points and cells (as the run
// will read it).
bool HoldsSurface(const QString &path);
// Kills a process and reaps it; how it ended, as waitpid gave it.
int EndProcess(pid_t pid);
// How a process ended, as waitpid gave it.
QString EndOf(int status);

// Writes the file meshed ahead into the run's own file (QelMeshWorkerPool.cpp).
QString MoveIntoPlace(const QString &from, const QString &to);

} // namespace QelMeshPool

#endif
