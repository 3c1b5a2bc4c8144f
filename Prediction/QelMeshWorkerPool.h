// Meshing processes (keld-mesher, beside the meshing module) that mesh the
// faces of a prediction run while the run's own thread meshes and reads
// others: gmsh keeps its state in the process, so faces are meshed at the same
// time only in processes of their own. Started with the first run that has
// faces to mesh, one fewer than the cores the program may use (none on one
// core) and no more than the run's faces beside its own thread, and kept for
// the program's life; each ends with the program, also when the program is
// killed (it watches its socket).
//
// A run hands its faces over in the order it will mesh them (a batch); the
// processes and the run's thread take them from the front. The run then asks
// for each face in its own order (Take): a face nobody has taken yet is meshed
// by the run as before; one meshed elsewhere has its lines logged and its
// file moved into place at that moment, so that the log and the files come
// in the run's order. A process that cannot start, dies, passes a face's
// deadline (from the face's estimated triangles, with a floor of a few
// seconds), sends a reply longer than any answer, answers Failed, or answers
// Meshed without its file written whole gives its face back to the run's
// thread, which meshes it in this process; the fault is logged once, and a
// process at fault is ended. A later run starts processes again. The files
// and lines are the same bytes as the run's own meshing would give.
#pragma once

#include "Project/QelProjectSettings.h"

#include <QString>

#include <sys/types.h>

#include <functional>
#include <memory>
#include <vector>

#include <TopoDS_Shape.hxx>

class QelMeshBatch;

class QelMeshWorkerPool
{
public:
    QelMeshWorkerPool() = delete;

    struct Face {
        // Already on its listening surface.
        TopoDS_Shape face;
        // The file the run would write.
        QString path;
    };

    // A batch of the faces, all meshed at sizeOfTriangle with meshType, or null when meshing
    // elsewhere cannot help (fewer than two faces, one core, no meshing process can run, or
    // another batch is open): the caller meshes every face itself. The batch ends (what is
    // not taken is dropped) when it is destroyed.
    static std::unique_ptr<QelMeshBatch> Start(std::vector<Face> faces, double sizeOfTriangle, QEL_MESH_TYPE meshType);

    // Ends every meshing process now and waits for the threads that drive them; at the program's
    // end. A later batch starts processes again.
    static void StopAll();

    // The meshing process's file: keld-mesher in the meshing module's folder.
    static QString MesherPath();

    // The installation check: starts one meshing process of its own (not the pool's), has it
    // mesh a square of one metre into the program's temporary folder and ends it. True when
    // the file came back whole; said gets what happened, for the check's report.
    static bool CheckOneFace(QString &said);

    // Tests: the number of meshing processes (-1: the default, one fewer than the cores);
    // ends the processes running and forgets the last failure to start.
    static void SetProcessCountForTests(int count);
    // Tests: start this program instead of keld-mesher (empty: keld-mesher again); ends the
    // processes running and forgets the last failure to start.
    static void SetMesherPathForTests(const QString &path);
    // Tests: the processes running now (ready or starting).
    static std::vector<pid_t> ProcessIdsForTests();
    // Tests: waits until every process has greeted or failed; false after timeoutMs.
    static bool WaitUntilStartedForTests(int timeoutMs);
    // Tests: called on a process's own thread when it has taken a face, before the face is
    // handed to it. Empty: nothing is called.
    static void SetTakenHookForTests(const std::function<void(pid_t process, const QString &path)> &hook);
    // Tests: how many faces of the batches so far the run's thread meshed ahead of their
    // turn, and how many a process meshed.
    static int MeshedAheadForTests();
    static int MeshedByProcessesForTests();
};

// A run's faces handed to the meshing processes (QelMeshWorkerPool::Start).
class QelMeshBatch
{
public:
    ~QelMeshBatch();
    QelMeshBatch(const QelMeshBatch &) = delete;
    QelMeshBatch &operator=(const QelMeshBatch &) = delete;

    enum Outcome {
        // The batch does not hold the face, or nobody took it yet: the caller meshes it.
        MeshHere = 0,
        // Meshed elsewhere: its lines logged (generated, with the seconds gmsh took up to
        // the end of generation, called where the sequence reached that point), its file
        // in place.
        Meshed,
        // cancelled answered true while the face was still being meshed elsewhere; nothing
        // logged or written.
        Cancelled,
        // Meshed ahead by the run's own thread, which failed as the run's meshing would have
        // (its lines logged), or its file could not be put in place (logged): no file.
        Failed
    };
    // The run's turn for the face of `path`. cancelled is asked while waiting. On Failed,
    // failure (when given) gets the line that says why.
    Outcome Take(const QString &path, const std::function<void(double seconds)> &generated,
                 const std::function<bool()> &cancelled, QString *failure = nullptr);

private:
    friend class QelMeshWorkerPool;
    explicit QelMeshBatch(int id) : id(id) {}
    const int id;
};
