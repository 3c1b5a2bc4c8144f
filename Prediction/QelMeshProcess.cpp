// The meshing processes' side of the pool: starting keld-mesher, its greeting, and the driver
// thread that hands it faces by their deadlines and takes its answers.
#include "Prediction/QelMeshWorkerPoolState.h"

#include "Prediction/QelMeshFileReader.h"

#include <vtkPolyData.h>

#include <QFile>
#include <QFileInfo>

#include <BinTools.hxx>
#include <Standard_Failure.hxx>

#include <exception>
#include <sstream>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs each meshing process from a driver thread of its own and feeds it faces over a socket.
// Spawn launches the program with its end of the socket as descriptor 3, Greet checks the first
// frame it sends, and Drive then loops: it claims a queued face under the pool's mutex, lets the
// mutex go while the face is sent and the reply read, and takes it again to record the result.
// Task states are shared with the run's thread and change only under that mutex. A face the
// process fails on goes back to be meshed in the program, and a process at fault is killed and
// reaped.
extern char **environ;

namespace QelMeshPool {

// An empty result is the one sign of failure, whether the stream went bad or OpenCASCADE threw.
// Both callers test for it before anything is sent.
std::string Serialised(const TopoDS_Shape &face)
{
    try {
        std::ostringstream stream(std::ios::out | std::ios::binary);
        BinTools::Write(face, stream);
        return stream.good() ? stream.str() : std::string();
    } catch (const Standard_Failure &) {
    } catch (const std::exception &) {
    }
    return std::string();
}

// Start takes this copy on its own thread and shares it with the drivers it creates, so that no
// driver walks environ while another thread may be changing it.
std::shared_ptr<const std::vector<std::string>> EnvironmentNow()
{
    auto copy = std::make_shared<std::vector<std::string>>();
    // environ itself can be null, for example after clearenv.
    for (char **entry = environ; entry && *entry; ++entry)
        copy->emplace_back(*entry);
    return copy;
}

// Returns the child's pid, or -1 with errno set. The child finds its socket at descriptor 3 and
// the module's path as its first argument.
pid_t Spawn(const QString &mesher, const QString &module, int socket, const std::vector<std::string> &environment)
{
    // dup2 onto the same number would leave the close-on-exec flag on.
    int handed = socket;
    if (handed == 3)
        handed = fcntl(socket, F_DUPFD_CLOEXEC, 4);
    if (handed < 0)
        return -1;
    const QByteArray program = QFile::encodeName(mesher);
    const QByteArray argument = QFile::encodeName(module);
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // The actions run in the order they are added. The socket is copied to 3 first, because it may
    // itself be 0 or 1 when the program was started with those closed, and the two opens below
    // would then replace it.
    posix_spawn_file_actions_adddup2(&actions, handed, 3);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // No signal blocked or ignored as the program's thread may have them.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    char *argv[] = {const_cast<char *>(program.constData()), const_cast<char *>(argument.constData()), nullptr};
    std::vector<char *> envp;
    envp.reserve(environment.size() + 1);
    // These pointers lead into the caller's strings, which must stay unchanged until posix_spawn
    // returns. The list has to end with a null pointer.
    for (const std::string &entry : environment)
        envp.push_back(const_cast<char *>(entry.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int failure = posix_spawn(&pid, program.constData(), &actions, &attributes, argv, envp.data());
    // posix_spawn returns its error instead of setting errno, so it is copied there for the
    // callers, which read errno.
    if (failure != 0) {
        pid = -1;
        errno = failure;
    }
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // Kept across the close below, which may set errno itself.
    const int spawnError = errno;
    if (handed != socket)
        ::close(handed);
    errno = spawnError;
    return pid;
}

// Call with the pool's mutex held, as lastStartFault is shared. The same reason is logged once in
// a row only; Drive clears it after a good greeting, so a later failure is logged again.
void Pool::StartFailed(const QString &mesher, const QString &why)
{
    if (why == lastStartFault)
        return;
    lastStartFault = why;
    Log(QStringLiteral("Meshing process %1: %2; the faces are meshed in the program")
                          .arg(mesher, why));
}

// Kills and reaps a child, and blocks until it is gone. The pid must be a child not yet reaped, or
// its number may belong to another process by now. A child that had already ended keeps its own
// status, since the kill no longer changes it.
int EndProcess(pid_t pid)
{
    int status = 0;
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// A process that hung and was killed by EndProcess reads "signal 9"; one that had left by itself
// with status 3 reads "exit code 3".
QString EndOf(int status)
{
    if (WIFSIGNALED(status))
        return QStringLiteral("signal %1").arg(WTERMSIG(status));
    if (WIFEXITED(status))
        return QStringLiteral("exit code %1").arg(WEXITSTATUS(status));
    return QStringLiteral("status %1").arg(status);
}

// Gives -1 for a file that is missing or cannot be examined, which keeps it apart from an empty
// file's 0. Drive words the two differently in its log.
long long FileSize(const QString &path)
{
    struct stat information;
    if (::stat(path.toUtf8().constData(), &information) != 0)
        return -1;
    return (long long)information.st_size;
}

bool HoldsSurface(const QString &path)
{
    // The reader's result is the caller's to release, hence the Delete; null means that nothing
    // could be read.
    vtkPolyData *mesh = QelMeshFileReader::Read(path);
    const bool holds = mesh && mesh->GetNumberOfPoints() > 0 && mesh->GetNumberOfCells() > 0;
    if (mesh)
        mesh->Delete();
    return holds;
}

// Returns an empty string when the process is ready, otherwise a phrase that the callers put after
// the mesher's name.
QString Greet(int socket, Clock::time_point deadline)
{
    std::string frame;
    uint32_t announced = 0;
    switch (QelMesherWire::ReadFrameBy(socket, frame, QelMesherWire::kReplyLimit, deadline, announced)) {
    case QelMesherWire::Transfer::Done:
        break;
    case QelMesherWire::Transfer::TimedOut:
        return QStringLiteral("did not greet within %1 s").arg(kGreetingSeconds);
    case QelMesherWire::Transfer::TooLarge:
        return QStringLiteral("greeted with a frame of %1 bytes").arg(announced);
    case QelMesherWire::Transfer::Closed:
        return QStringLiteral("ended before it greeted");
    }
    QelMesherWire::Greeting greeting;
    // The text is compared before the other fields are used: a mesher with a different greeting
    // may not speak the same frames.
    if (!greeting.Decode(frame) || greeting.text != QelMesherWire::kGreeting)
        return QStringLiteral("greeted as another build");
    if (!greeting.loaded)
        return QStringLiteral("could not load the meshing module: ") + QString::fromUtf8(greeting.why.c_str());
    return QString();
}

// Body of a driver thread, which owns the process from spawn to reaping. It leaves the loop when
// the process is told to stop or is at fault, and then ends the child in either case.
void Pool::Drive(Process *process, const QString &mesher, const QString &module,
                 const std::shared_ptr<const std::vector<std::string>> &environment)
{
    const pid_t pid = Spawn(mesher, module, process->childSocket, *environment);
    // Saved before the close can change it. This side's copy of the child's socket has to go:
    // while it stayed open, a read here would not see the end of the stream when the child ends.
    const int spawnError = errno;
    ::close(process->childSocket);
    process->childSocket = -1;
    QString startFault =
        pid > 0 ? Greet(process->socket)
                : QStringLiteral("could not be started: ") + QString::fromLocal8Bit(std::strerror(spawnError));
    const bool greeted = startFault.isEmpty();
    std::string frame;
    std::unique_lock<std::mutex> lock(mutex);
    // Published under the mutex together with the greeting, and followed by a wake-up, because
    // WaitUntilStartedForTests waits on these fields.
    process->pid = pid;
    process->greeted = greeted;
    if (greeted)
        lastStartFault.clear();
    else if (!process->stop)
        StartFailed(mesher, startFault);
    changed.notify_all();
    // What ended the process, for the log once it is reaped; empty when the program ended it.
    QString fault;
    QString faultFace;
    while (greeted && !process->stop) {
        // This share keeps the batch and its tasks alive while the mutex is released below, even
        // if the run ends the batch meanwhile.
        const std::shared_ptr<BatchState> state = batch;
        const int index = state && state->open ? state->FirstQueued(true) : -1;
        if (index < 0) {
            // Woken for a new batch, a task's change or a stop; the loop then tests everything
            // afresh, so a needless wake-up does no harm.
            changed.wait(lock);
            continue;
        }
        Task &task = state->tasks[size_t(index)];
        task.state = Running;
        const double seconds = FaceSeconds(task.triangles);
        // An allowance of 2.5 s becomes 2500 ms. Take reads this deadline too and gives the
        // process a little longer than it before taking the face back.
        task.deadline = Clock::now() + std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0));
        const Clock::time_point deadline = task.deadline;
        const TopoDS_Shape face = task.face;
        const QString path = task.path;
        const QString aside = task.temporaryPath;
        QelMesherWire::Request request;
        request.sizeOfTriangle = state->sizeOfTriangle;
        request.recursive = state->recursive;
        request.path = aside.toUtf8().toStdString();
        // Copied under the mutex, since a test may replace the hook while this one runs.
        const auto hook = takenHook;
        lock.unlock();
        // Only this job writes the file aside: nothing of an earlier answer is taken for it.
        ::unlink(request.path.c_str());
        if (hook)
            hook(pid, path);
        request.brep = Serialised(face);
        QelMesherWire::Reply reply;
        // A face that cannot be written out is not the process's fault: it stays.
        const bool handed = !request.brep.empty();
        QString faceFault;
        if (handed) {
            uint32_t announced = 0;
            // One deadline covers both the sending and the answer, so a process that is slow to
            // read the face has less time left to mesh it.
            QelMesherWire::Transfer step = QelMesherWire::WriteFrameBy(process->socket, request.Encode(), deadline);
            if (step == QelMesherWire::Transfer::Done)
                step = QelMesherWire::ReadFrameBy(process->socket, frame, QelMesherWire::kReplyLimit, deadline,
                                                  announced);
            switch (step) {
            case QelMesherWire::Transfer::Done:
                if (!reply.Decode(frame))
                    faceFault = QStringLiteral("sent a reply that could not be read");
                else if (reply.result == uint32_t(QelGmshSequence::Meshed)) {
                    const long long size = FileSize(aside);
                    // The size is known to be positive before it is compared as unsigned. With
                    // 1200 bytes said and 800 found, the face counts as failed.
                    if (size <= 0 || (unsigned long long)size != reply.fileSize)
                        faceFault = QStringLiteral("answered Meshed without writing its file whole (%1 bytes said, %2 found)")
                                        .arg(reply.fileSize)
                                        .arg(size < 0 ? QStringLiteral("no file") : QString::number(size));
                    // A file of the size said that is no mesh would reach the
                    // run as a surface left out: it goes back as a short one.
                    else if (!HoldsSurface(aside))
                        faceFault = QStringLiteral("answered Meshed with a file that holds no mesh (%1 bytes)")
                                        .arg(reply.fileSize);
                }
                break;
            case QelMesherWire::Transfer::TimedOut:
                faceFault = QStringLiteral("gave no answer within %1 s of taking the face").arg(seconds, 0, 'f', 1);
                break;
            case QelMesherWire::Transfer::TooLarge:
                faceFault = QStringLiteral("sent a reply header of %1 bytes, more than any answer for a face "
                                           "(at most %2)")
                                .arg(announced)
                                .arg(qulonglong(QelMesherWire::kReplyLimit));
                break;
            case QelMesherWire::Transfer::Closed:
                faceFault = QStringLiteral("ended while it had the face");
                break;
            }
        }
        // The reply's result counts only when a reply was really decoded, which the first two
        // conditions ensure.
        const bool meshed = handed && faceFault.isEmpty() && reply.result == uint32_t(QelGmshSequence::Meshed);
        if (!meshed)
            ::unlink(request.path.c_str());
        lock.lock();
        // A process stopped by the program breaks off in the middle of a face; that is no fault of
        // its own and is not logged as one.
        if (process->stop)
            faceFault.clear();
        // The run took the face back at its deadline (or the batch is over): the answer is dropped.
        if (task.state != Running) {
            ::unlink(request.path.c_str());
            if (!faceFault.isEmpty()) {
                fault = faceFault;
                faultFace = path;
                // A process at fault gets no further face: a late answer left in the socket would
                // be read as the answer to the next one.
                break;
            }
            continue;
        }
        if (!meshed) {
            // The run's thread meshes the face in this process.
            task.state = state->open ? Queued : Dropped;
            // The face is queued again, and Take answers MeshHere when it finds it so at its turn.
            task.hereOnly = true;
            changed.notify_all();
            if (!faceFault.isEmpty()) {
                fault = faceFault;
                faultFace = path;
                break;
            }
            // An answer that is no mesh but came in order leaves the process in use for the next
            // face.
            if (handed && reply.result != QelMesherWire::kRefused && !process->stop)
                Log(QStringLiteral("Meshing process %1 could not mesh %2; the face is meshed in the program")
                                      .arg(pid)
                                      .arg(QFileInfo(path).fileName()));
            if (process->stop)
                break;
            continue;
        }
        ++meshedByProcesses;
        // The batch may have closed during the meshing. Its end leaves Running tasks alone, so the
        // driver drops the result and its file here.
        if (!state->open) {
            task.state = Dropped;
            ::unlink(request.path.c_str());
            continue;
        }
        task.reply = std::move(reply);
        task.state = Done;
        changed.notify_all();
    }
    // Released before the wait for the child, which would otherwise hold up the run and the other
    // drivers.
    lock.unlock();
    ::shutdown(process->socket, SHUT_RDWR);
    // The test matters: after a failed start pid is -1, and kill with -1 signals every process the
    // user may signal.
    const int status = pid > 0 ? EndProcess(pid) : 0;
    // Logged once, as the process is reaped: what it did and how it ended.
    if (!fault.isEmpty())
        Log(QStringLiteral("Meshing process %1 %2 (%3); it was ended (%4) and the face is meshed in "
                                         "the program")
                              .arg(pid)
                              .arg(fault, QFileInfo(faultFace).fileName(), EndOf(status)));
    lock.lock();
    ::close(process->socket);
    process->socket = -1;
    // Set under the same lock as the socket's reset, so whoever holds the mutex never sees a live
    // entry with a closed descriptor.
    process->ended = true;
    changed.notify_all();
}

} // namespace QelMeshPool
