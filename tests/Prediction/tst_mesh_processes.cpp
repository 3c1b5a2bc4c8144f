// A prediction run's faces meshed by the meshing processes (keld-mesher): the
// same file bytes, log lines and map points as the run meshing every face
// itself, for both mesh types; a process killed part-way gives its face back
// to the run, which meshes it in its own process; a stop while a process
// meshes ends the run and leaves only the faces it took; and no process
// outlives the program that started it, whether the program ends, is killed
// while its processes wait, or is killed while they mesh.
#include "MeshingFixture.h"
#include "ProcessState.h"
#include "Application/QelTempFolder.h"
#include "Layers/QelLayer.h"
#include "Prediction/QelGmshModule.h"
#include "Prediction/QelListeningSurefaceData.h"
#include "Prediction/QelMeshWorkerPool.h"
#include "Prediction/QelPrediction.h"
#include "Prediction/QelPredictionWorkerThread.h"
#include "Project/QelProject.h"
#include "tests/SpeakerData/LogTail.h"
#include "tests/Systems/SystemObjectFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Pnt.hxx>

#include <vtkPoints.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include <sys/resource.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// A program of this test's own (the build's tests folder, beside this test or named by the
// sanitizer build).
QString TestProgramMeshProcesses(const QString &name)
{
#ifdef KELD_MESH_TEST_PROGRAMS
    return QStringLiteral(KELD_MESH_TEST_PROGRAMS "/") + name;
#else
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
#endif
}

QString MeshFolderMeshProcesses(const QTemporaryDir &dir)
{
    const QString folder = QelProject::MeshFolderFor(dir.path());
    QDir().mkpath(folder);
    return folder;
}

// One layer of cuboids whose top faces are listening surfaces at offsets of their own.
struct Venue : SystemObjectFixture {
    QTemporaryDir dir;
    QString folder;
    std::vector<MeshCuboid *> cuboids;

    explicit Venue(int count)
    {
        project->workingFolder = dir.path();
        folder = MeshFolderMeshProcesses(dir);
        QelLayer *layer = first;
        for (int i = 0; i < count; ++i) {
            auto *cuboid = new MeshCuboid;
            cuboid->SetMeshFolder(folder);
            cuboid->SetFaceAsListeningSurface(5, 1, 0.3 + 0.17 * i, true, false);
            cuboid->SetLayer(layer);
            layer->InsertObject(cuboid);
            cuboids.push_back(cuboid);
        }
    }

    // Every face stale and no file: the run meshes them all.
    void Stale()
    {
        for (MeshCuboid *cuboid : cuboids)
            cuboid->SetIsMeshed(false);
        for (const QString &file : FilesBelow(folder))
            QFile::remove(QDir(folder).filePath(file));
    }
};

// What a run left: each file's bytes, the log's lines (times masked) apart from the lines that
// name a meshing process's fault, those, and the map's points in order.
struct RunResult {
    QMap<QString, QByteArray> files;
    QStringList lines;
    QStringList faults;
    std::vector<std::vector<double>> points;
    bool done = false;
    qint64 milliseconds = 0;
    // The surfaces the walk left out, and the message the designer is shown for them.
    QStringList leftOut;
    QString message;
};

RunResult Walk(Venue &venue, double size, QEL_MESH_TYPE type)
{
    venue.project->projectSettings->sizeOfTriangle = size;
    venue.project->projectSettings->meshType = type;
    venue.Stale();
    RunResult result;
    QelPredictionWorkerThread worker;
    worker.SetCurrentProject(venue.project);
    worker.SetIsPressureMapPredictionRequired(true);
    worker.GatherRunInputs();
    LogTail log;
    log.open();
    QElapsedTimer clock;
    clock.start();
    // False when it gives no surface at all (every face refused); what it left is taken all the same.
    result.done = worker.GenerateGmshMesh(nullptr);
    result.milliseconds = clock.elapsed();
    result.leftOut = worker.LeftOutSurfaces();
    result.message = worker.LeftOutMessage();
    static const QRegularExpression times(QStringLiteral("Time Taken: .*s$"));
    for (QString line : log.messages()) {
        if (line.startsWith(QStringLiteral("Meshing process ")))
            result.faults << line;
        else
            result.lines << line.replace(times, QStringLiteral("Time Taken: <seconds>"));
    }
    for (const QString &file : FilesBelow(venue.folder)) {
        QFile f(QDir(venue.folder).filePath(file));
        if (f.open(QIODevice::ReadOnly))
            result.files.insert(file, f.readAll());
    }
    QelPrediction *driver = venue.project->prediction;
    for (int i = 0; i < driver->GetNumberOfListeningSurfaces(); ++i) {
        vtkPoints *points = driver->GetListeningSurfaceData(i)->polyData->GetPoints();
        std::vector<double> values;
        for (vtkIdType p = 0; p < points->GetNumberOfPoints(); ++p)
            for (int k = 0; k < 3; ++k)
                values.push_back(points->GetPoint(p)[k]);
        result.points.push_back(std::move(values));
    }
    return result;
}

// Whether process `pid` still runs keld-mesher, or the program `name`.
bool MesherRuns(pid_t pid, const QByteArray &name = QByteArrayLiteral("keld-mesher"))
{
    return ProcessRuns(pid, name);
}

// An executable script at path, of the text.
bool WriteScriptMeshProcesses(const QString &path, const QString &text)
{
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) != text.toUtf8().size())
        return false;
    file.close();
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The processes of `pids` still running after up to timeoutMs.
std::vector<pid_t> StillRunning(const std::vector<pid_t> &pids, int timeoutMs,
                                const QByteArray &name = QByteArrayLiteral("keld-mesher"))
{
    QElapsedTimer clock;
    clock.start();
    std::vector<pid_t> running;
    do {
        running.clear();
        for (pid_t pid : pids)
            if (MesherRuns(pid, name))
                running.push_back(pid);
        if (running.empty())
            break;
        QThread::msleep(20);
    } while (clock.elapsed() < timeoutMs);
    return running;
}

// Whether the pool let go of process `pid` within timeoutMs (its driver ended, its fault logged).
bool PoolHoldsNoLonger(pid_t pid, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const std::vector<pid_t> ids = QelMeshWorkerPool::ProcessIdsForTests();
        if (std::find(ids.begin(), ids.end(), pid) == ids.end())
            return true;
        if (clock.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(20);
    }
}

QString Compared(const RunResult &here, const RunResult &there)
{
    if (here.files.keys() != there.files.keys())
        return QStringLiteral("files differ: %1 / %2")
            .arg(here.files.keys().join(QLatin1Char(' ')), there.files.keys().join(QLatin1Char(' ')));
    for (auto it = here.files.cbegin(); it != here.files.cend(); ++it)
        if (it.value() != there.files.value(it.key()))
            return QStringLiteral("file %1 differs").arg(it.key());
    if (here.lines != there.lines)
        return QStringLiteral("log differs:\n%1\n----\n%2")
            .arg(here.lines.join(QLatin1Char('\n')), there.lines.join(QLatin1Char('\n')));
    if (here.points != there.points)
        return QStringLiteral("map points differ");
    return QString();
}

} // namespace

class TestMeshProcesses : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void processesMeshTheSameBytes_data();
    void processesMeshTheSameBytes();
    void killedProcessGivesItsFaceBack_data();
    void killedProcessGivesItsFaceBack();
    void processThatCannotStartLeavesTheRunItsFaces_data();
    void processThatCannotStartLeavesTheRunItsFaces();
    void processAtFaultGivesItsFaceBack_data();
    void processAtFaultGivesItsFaceBack();
    void faceTooLargeIsRefusedByProcessAndProgram();
    void fullTemporaryFolderNamesTheFacesLeftOut_data();
    void fullTemporaryFolderNamesTheFacesLeftOut();
    void stopWhileAProcessMeshes();
    void noProcessOutlivesItsProgram_data();
    void noProcessOutlivesItsProgram();
};

void TestMeshProcesses::initTestCase()
{
    QVERIFY2(QFileInfo(QelMeshWorkerPool::MesherPath()).isExecutable(), qPrintable(QelMeshWorkerPool::MesherPath()));
}

void TestMeshProcesses::cleanup()
{
    QelMeshWorkerPool::SetTakenHookForTests({});
    QelMeshWorkerPool::SetMesherPathForTests(QString());
    QelMeshWorkerPool::SetProcessCountForTests(-1);
}

void TestMeshProcesses::processesMeshTheSameBytes_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("processes");
    QTest::newRow("traditional 0.4, one process") << 0.4 << int(QEL_TRADITIONAL_MESH) << 1;
    QTest::newRow("traditional 0.2, two processes") << 0.2 << int(QEL_TRADITIONAL_MESH) << 2;
    QTest::newRow("recursive 0.2, two processes") << 0.2 << int(QEL_RECURSIVE_MESH) << 2;
}

void TestMeshProcesses::processesMeshTheSameBytes()
{
    QFETCH(double, size);
    QFETCH(int, type);
    QFETCH(int, processes);
    Venue venue(8);
    QelMeshWorkerPool::SetProcessCountForTests(0);
    const RunResult here = Walk(venue, size, QEL_MESH_TYPE(type));
    QCOMPARE(here.files.size(), 8);
    QCOMPARE(int(here.points.size()), 8);
    QVERIFY(here.lines.contains(QStringLiteral("Meshing Face Id 5- Time Taken: <seconds>")));

    QelMeshWorkerPool::SetProcessCountForTests(processes);
    // The first run starts the processes; the second finds them ready.
    const RunResult starting = Walk(venue, size, QEL_MESH_TYPE(type));
    QVERIFY(QelMeshWorkerPool::WaitUntilStartedForTests(30000));
    QCOMPARE(int(QelMeshWorkerPool::ProcessIdsForTests().size()), processes);
    const int byProcesses = QelMeshWorkerPool::MeshedByProcessesForTests();
    const RunResult ready = Walk(venue, size, QEL_MESH_TYPE(type));
    QVERIFY2(QelMeshWorkerPool::MeshedByProcessesForTests() > byProcesses, "no face was meshed by a process");
    const QString startingDiffers = Compared(here, starting);
    QVERIFY2(startingDiffers.isEmpty(), qPrintable(startingDiffers));
    const QString readyDiffers = Compared(here, ready);
    QVERIFY2(readyDiffers.isEmpty(), qPrintable(readyDiffers));
    QVERIFY2(starting.faults.isEmpty() && ready.faults.isEmpty(),
             qPrintable((starting.faults + ready.faults).join(QLatin1Char('\n'))));
}

void TestMeshProcesses::killedProcessGivesItsFaceBack_data()
{
    QTest::addColumn<int>("killedAt");
    QTest::newRow("first face a process takes") << 1;
    QTest::newRow("third face a process takes") << 3;
}

void TestMeshProcesses::killedProcessGivesItsFaceBack()
{
    QFETCH(int, killedAt);
    // Enough faces that the process reaches the face it is killed at even when a loaded machine
    // lets the run's own thread mesh most of them ahead (with eight it once took only two).
    Venue venue(24);
    QelMeshWorkerPool::SetProcessCountForTests(0);
    const RunResult here = Walk(venue, 0.2, QEL_TRADITIONAL_MESH);
    QCOMPARE(here.files.size(), 24);

    QelMeshWorkerPool::SetProcessCountForTests(1);
    // Started and ready before the run that kills it.
    Walk(venue, 0.2, QEL_TRADITIONAL_MESH);
    QVERIFY(QelMeshWorkerPool::WaitUntilStartedForTests(30000));
    QCOMPARE(int(QelMeshWorkerPool::ProcessIdsForTests().size()), 1);
    const pid_t process = QelMeshWorkerPool::ProcessIdsForTests().front();
    int taken = 0;
    QString killedFace;
    QelMeshWorkerPool::SetTakenHookForTests([&](pid_t pid, const QString &path) {
        if (++taken == killedAt) {
            killedFace = path;
            ::kill(pid, SIGKILL);
        }
    });
    const int byProcesses = QelMeshWorkerPool::MeshedByProcessesForTests();
    const RunResult afterKill = Walk(venue, 0.2, QEL_TRADITIONAL_MESH);
    QelMeshWorkerPool::SetTakenHookForTests({});
    QVERIFY2(taken >= killedAt, qPrintable(QStringLiteral("the process took %1 faces").arg(taken)));
    QVERIFY(!killedFace.isEmpty());
    QCOMPARE(QelMeshWorkerPool::MeshedByProcessesForTests() - byProcesses, killedAt - 1);
    const QString differs = Compared(here, afterKill);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    // Its death is logged once, with the face it had and how it ended.
    QCOMPARE(afterKill.faults.size(), 1);
    QVERIFY2(afterKill.faults.front().startsWith(QStringLiteral("Meshing process %1 ended while it had the face (%2)")
                                                     .arg(process)
                                                     .arg(QFileInfo(killedFace).fileName())),
             qPrintable(afterKill.faults.front()));
    QVERIFY2(afterKill.faults.front().contains(QStringLiteral("signal 9")), qPrintable(afterKill.faults.front()));
    // The killed process is gone and reaped; the next run starts another.
    QVERIFY(StillRunning({process}, 5000).empty());
    QVERIFY(QelMeshWorkerPool::ProcessIdsForTests().empty());
    const RunResult again = Walk(venue, 0.2, QEL_TRADITIONAL_MESH);
    const QString againDiffers = Compared(here, again);
    QVERIFY2(againDiffers.isEmpty(), qPrintable(againDiffers));
    QVERIFY(QelMeshWorkerPool::WaitUntilStartedForTests(30000));
    QCOMPARE(int(QelMeshWorkerPool::ProcessIdsForTests().size()), 1);
    QVERIFY(QelMeshWorkerPool::ProcessIdsForTests().front() != process);
}

void TestMeshProcesses::processThatCannotStartLeavesTheRunItsFaces_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("why");
    QTest::newRow("no such program") << QString() << QStringLiteral("no such program");
    QTest::newRow("ends at once") << QStringLiteral("#!/bin/sh\nexit 1\n") << QStringLiteral("ended before it greeted");
    // A whole greeting frame, of another text.
    QTest::newRow("greets as another build")
        << QStringLiteral("#!/bin/sh\nprintf '\\026\\000\\000\\000\\012\\000\\000\\000keld-mesh0"
                          "\\001\\000\\000\\000\\000\\000\\000\\000' >&3\nexec sleep 30\n")
        << QStringLiteral("greeted as another build");
    QTest::newRow("never greets") << QStringLiteral("#!/bin/sh\nexec sleep 30\n")
                                  << QStringLiteral("did not greet within");
}

void TestMeshProcesses::processThatCannotStartLeavesTheRunItsFaces()
{
    QFETCH(QString, script);
    QFETCH(QString, why);
    Venue venue(4);
    QelMeshWorkerPool::SetProcessCountForTests(0);
    const RunResult here = Walk(venue, 0.4, QEL_TRADITIONAL_MESH);
    QCOMPARE(here.files.size(), 4);

    const QString realMesher = QelMeshWorkerPool::MesherPath();
    QTemporaryDir programs;
    const QString mesher = programs.filePath(QStringLiteral("keld-mesher"));
    if (!script.isEmpty())
        QVERIFY(WriteScriptMeshProcesses(mesher, script));
    QelMeshWorkerPool::SetMesherPathForTests(mesher);
    QelMeshWorkerPool::SetProcessCountForTests(2);
    const int ahead = QelMeshWorkerPool::MeshedAheadForTests();
    const int byProcesses = QelMeshWorkerPool::MeshedByProcessesForTests();
    LogTail bothRuns;
    bothRuns.open();
    for (int run = 0; run < 2; ++run) {
        const RunResult result = Walk(venue, 0.4, QEL_TRADITIONAL_MESH);
        const QString differs = Compared(here, result);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
        QVERIFY(QelMeshWorkerPool::WaitUntilStartedForTests(30000));
        QVERIFY(QelMeshWorkerPool::ProcessIdsForTests().empty());
    }
    // Why it could not start is logged once, not again at the run that tries again.
    QStringList failures;
    for (const QString &line : bothRuns.messages())
        if (line.startsWith(QStringLiteral("Meshing process ")))
            failures << line;
    QCOMPARE(failures.size(), 1);
    QVERIFY2(failures.front().startsWith(QStringLiteral("Meshing process ") + mesher + QStringLiteral(": ") + why),
             qPrintable(failures.front()));
    QCOMPARE(QelMeshWorkerPool::MeshedByProcessesForTests(), byProcesses);
    QCOMPARE(QelMeshWorkerPool::MeshedAheadForTests(), ahead);

    // A later run tries again: with a meshing process there now, it starts one.
    QVERIFY(WriteScriptMeshProcesses(mesher, QStringLiteral("#!/bin/sh\nexec '%1' \"$@\"\n").arg(realMesher)));
    const RunResult later = Walk(venue, 0.4, QEL_TRADITIONAL_MESH);
    const QString laterDiffers = Compared(here, later);
    QVERIFY2(laterDiffers.isEmpty(), qPrintable(laterDiffers));
    QVERIFY(QelMeshWorkerPool::WaitUntilStartedForTests(30000));
    QCOMPARE(int(QelMeshWorkerPool::ProcessIdsForTests().size()), 2);
}

void TestMeshProcesses::processAtFaultGivesItsFaceBack_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("named");
    // Whether the process is ended for it (an honest Failed is not).
    QTest::addColumn<bool>("ended");
    QTest::newRow("hangs after taking a face") << QStringLiteral("hang") << QStringLiteral("gave no answer within") << true;
    QTest::newRow("stops answering") << QStringLiteral("silent") << QStringLiteral("gave no answer within") << true;
    QTest::newRow("sends a huge header") << QStringLiteral("huge-header")
                                         << QStringLiteral("sent a reply header of 209715200 bytes") << true;
    QTest::newRow("answers Failed") << QStringLiteral("failed") << QStringLiteral("could not mesh") << false;
    QTest::newRow("answers Meshed without a file")
        << QStringLiteral("no-file") << QStringLiteral("answered Meshed without writing its file whole") << true;
    QTest::newRow("answers Meshed with half a file")
        << QStringLiteral("short-file") << QStringLiteral("answered Meshed without writing its file whole") << true;
    QTest::newRow("answers Meshed with a file that is no mesh")
        << QStringLiteral("not-a-mesh") << QStringLiteral("answered Meshed with a file that holds no mesh") << true;
}

void TestMeshProcesses::processAtFaultGivesItsFaceBack()
{
    QFETCH(QString, fault);
    QFETCH(QString, named);
    QFETCH(bool, ended);
    Venue venue(12);
    QelMeshWorkerPool::SetProcessCountForTests(0);
    const RunResult here = Walk(venue, 0.4, QEL_TRADITIONAL_MESH);
    QCOMPARE(here.files.size(), 12);

    // The stand-in in keld-mesher's place, faulting at the face it takes once the trigger is there.
    QTemporaryDir programs;
    const QString trigger = programs.filePath(QStringLiteral("fault-now"));
    const QString mesher = programs.filePath(QStringLiteral("keld-mesher"));
    QVERIFY(WriteScriptMeshProcesses(
        mesher, QStringLiteral("#!/bin/sh\nexec '%1' '%2' '%3' \"$@\"\n")
                    .arg(TestProgramMeshProcesses(QStringLiteral("mesh_processes_stand_in")), fault, trigger)));
    QelMeshWorkerPool::SetMesherPathForTests(mesher);
    QelMeshWorkerPool::SetProcessCountForTests(1);
    // Started and ready, and meshing as keld-mesher does, before the run at fault.
    const RunResult warm = Walk(venue, 0.4, QEL_TRADITIONAL_MESH);
    QVERIFY(QelMeshWorkerPool::WaitUntilStartedForTests(30000));
    QCOMPARE(int(QelMeshWorkerPool::ProcessIdsForTests().size()), 1);
    const pid_t process = QelMeshWorkerPool::ProcessIdsForTests().front();
    const QString warmDiffers = Compared(here, warm);
    QVERIFY2(warmDiffers.isEmpty(), qPrintable(warmDiffers));

    int taken = 0;
    QString faultFace;
    QelMeshWorkerPool::SetTakenHookForTests([&](pid_t, const QString &path) {
        if (++taken == 1) {
            faultFace = path;
            QFile(trigger).open(QIODevice::WriteOnly);
        }
    });
    LogTail whole;
    whole.open();
    const RunResult atFault = Walk(venue, 0.4, QEL_TRADITIONAL_MESH);
    QelMeshWorkerPool::SetTakenHookForTests({});
    QVERIFY2(taken >= 1, "the process took no face");
    QVERIFY2(!QFileInfo::exists(trigger), "the process did not reach the face at fault");
    // The run ended well inside the face's deadline and its own meshing of the face: a few
    // seconds for the deadline, the rest for a loaded machine.
    QVERIFY2(atFault.milliseconds < 30000, qPrintable(QString::number(atFault.milliseconds)));
    // The same files, lines and map as the run meshing alone, and nothing left out of it.
    const QString differs = Compared(here, atFault);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    QVERIFY2(atFault.leftOut.isEmpty(), qPrintable(atFault.leftOut.join(QLatin1Char('\n'))));
    // A process ended for its fault is gone (and its fault logged, as it is reaped, which may
    // come just after the run); an honest Failed leaves it meshing.
    QVERIFY(QelMeshWorkerPool::WaitUntilStartedForTests(30000));
    QCOMPARE(PoolHoldsNoLonger(process, ended ? 10000 : 0), ended);
    QCOMPARE(StillRunning({process}, ended ? 5000 : 0, QByteArrayLiteral("mesh_processes_stand_in")).empty(), ended);
    QStringList faults;
    for (const QString &line : whole.messages())
        if (line.startsWith(QStringLiteral("Meshing process ")))
            faults << line;
    // Named once, with the process, the face and what it did.
    QCOMPARE(faults.size(), 1);
    QVERIFY2(faults.front().startsWith(QStringLiteral("Meshing process %1 ").arg(process)), qPrintable(faults.front()));
    QVERIFY2(faults.front().contains(named), qPrintable(faults.front()));
    QVERIFY2(faults.front().contains(QFileInfo(faultFace).fileName()), qPrintable(faults.front()));
    QCOMPARE(faults.front().contains(QStringLiteral("it was ended")), ended);

    // The next run meshes with a process again.
    const int byProcesses = QelMeshWorkerPool::MeshedByProcessesForTests();
    const RunResult again = Walk(venue, 0.4, QEL_TRADITIONAL_MESH);
    const QString againDiffers = Compared(here, again);
    QVERIFY2(againDiffers.isEmpty(), qPrintable(againDiffers));
    QVERIFY2(again.faults.isEmpty(), qPrintable(again.faults.join(QLatin1Char('\n'))));
    QVERIFY(QelMeshWorkerPool::WaitUntilStartedForTests(30000));
    QCOMPARE(int(QelMeshWorkerPool::ProcessIdsForTests().size()), 1);
    if (ended) {
        const RunResult third = Walk(venue, 0.4, QEL_TRADITIONAL_MESH);
        const QString thirdDiffers = Compared(here, third);
        QVERIFY2(thirdDiffers.isEmpty(), qPrintable(thirdDiffers));
    }
    QVERIFY2(QelMeshWorkerPool::MeshedByProcessesForTests() > byProcesses, "no face was meshed by a process");
}

void TestMeshProcesses::fullTemporaryFolderNamesTheFacesLeftOut_data()
{
    QTest::addColumn<int>("processes");
    QTest::newRow("meshed in the program") << 0;
    QTest::newRow("meshed by processes") << 2;
}

void TestMeshProcesses::fullTemporaryFolderNamesTheFacesLeftOut()
{
    QFETCH(int, processes);
    // Six faces of three sizes: at 0.4 m the two small ones give files of some 6.5 kB, the two
    // middle ones some 12 kB, the two large ones some 30 kB.
    Venue venue(6);
    for (int i = 0; i < 6; ++i) {
        venue.cuboids[size_t(i)]->SetName(QStringLiteral("Seat block %1").arg(i));
        venue.cuboids[size_t(i)]->SetFaceAsListeningSurface(5, 0, 0.0, false, false);
        venue.cuboids[size_t(i)]->SetFaceAsListeningSurface(i, 1, 0.3, true, false);
    }
    QelMeshWorkerPool::SetProcessCountForTests(0);
    const RunResult here = Walk(venue, 0.4, QEL_TRADITIONAL_MESH);
    QCOMPARE(here.files.size(), 6);
    QVERIFY2(here.leftOut.isEmpty(), qPrintable(here.leftOut.join(QLatin1Char('\n'))));
    QVERIFY(here.message.isEmpty());
    qint64 largest = 0;
    for (const QByteArray &bytes : here.files)
        largest = std::max(largest, qint64(bytes.size()));

    // A temporary folder with room for 20,000 bytes a file, as a full one has room for none:
    // for this program and the meshing processes it starts, a write past it fails ("File too
    // large", the signal that would end the program ignored) where a full filesystem's fails
    // with "No space left on device".
    QelMeshWorkerPool::SetProcessCountForTests(processes);
    const rlim_t room = 20000;
    QVERIFY(largest > qint64(room));
    struct rlimit before;
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &before) == 0);
    QVERIFY(before.rlim_cur == RLIM_INFINITY || before.rlim_cur > room);
    struct sigaction ignore = {}, previous = {};
    ignore.sa_handler = SIG_IGN;
    QVERIFY(::sigaction(SIGXFSZ, &ignore, &previous) == 0);
    struct rlimit full = before;
    full.rlim_cur = room;
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &full) == 0);
    const RunResult cramped = Walk(venue, 0.4, QEL_TRADITIONAL_MESH);
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &before) == 0);
    ::sigaction(SIGXFSZ, &previous, nullptr);
    // The processes started under the limit keep it: the next test starts its own.
    QelMeshWorkerPool::SetProcessCountForTests(0);

    // The faces whose files fit are in the map as the control has them, byte for byte; the two
    // that do not are named, once each, with why, and no half file is read for them.
    QStringList fitted;
    for (auto it = here.files.begin(); it != here.files.end(); ++it)
        if (it.value().size() <= qint64(room))
            fitted << it.key();
    QCOMPARE(fitted.size(), 4);
    QCOMPARE(cramped.files.keys(), fitted);
    for (const QString &file : fitted)
        QVERIFY2(cramped.files.value(file) == here.files.value(file), qPrintable(file));
    QCOMPARE(int(cramped.points.size()), 4);
    QVERIFY2(cramped.leftOut.size() == 2, qPrintable(cramped.leftOut.join(QLatin1Char('\n'))));
    for (int i = 4; i < 6; ++i) {
        const QString named = QStringLiteral("Seat block %1, face %1: no space for its mesh file: ").arg(i);
        QVERIFY2(cramped.leftOut.filter(named).size() == 1 && cramped.leftOut.filter(named).front().startsWith(named),
                 qPrintable(cramped.leftOut.join(QLatin1Char('\n'))));
    }
    // The message the designer is shown after the run names them.
    QVERIFY2(cramped.message.startsWith(QStringLiteral("The map leaves out 2 listening surfaces:\n")),
             qPrintable(cramped.message));
    for (const QString &line : cramped.leftOut)
        QVERIFY(cramped.message.contains(line));

    // With room again, the next run meshes every face as the control did (its log lines aside:
    // the log's own lines that found no room come out late).
    const RunResult again = Walk(venue, 0.4, QEL_TRADITIONAL_MESH);
    QVERIFY(again.files == here.files);
    QVERIFY(again.points == here.points);
    QVERIFY2(again.leftOut.isEmpty(), qPrintable(again.leftOut.join(QLatin1Char('\n'))));
}

void TestMeshProcesses::faceTooLargeIsRefusedByProcessAndProgram()
{
    // At 1 mm each top face would be meshed into millions of triangles: refused at once, by the
    // run's own meshing and by a meshing process alike, leaving no file and no map.
    Venue venue(4);
    QelMeshWorkerPool::SetProcessCountForTests(0);
    const RunResult here = Walk(venue, 0.001, QEL_TRADITIONAL_MESH);
    QVERIFY(!here.done);
    QVERIFY(here.files.isEmpty());
    // Each face refused with the reason and its failure named (the walk tries a missing file once more).
    const int refused = here.lines.filter(QStringLiteral("triangles, more than the 2000000 one face may have")).size();
    QVERIFY2(refused >= 4, qPrintable(here.lines.join(QLatin1Char('\n'))));
    QCOMPARE(here.lines.filter(QRegularExpression(QStringLiteral("^Meshing Face Id 5 failed"))).size(), refused);
    QVERIFY2(here.milliseconds < 10000, qPrintable(QString::number(here.milliseconds)));
    // The designer is told each face once, refused as too large.
    QVERIFY2(here.leftOut.size() == 4, qPrintable(here.leftOut.join(QLatin1Char('\n'))));
    QCOMPARE(here.leftOut.filter(QRegularExpression(QStringLiteral(", face 5: refused as too large: Meshing: a face of "))).size(), 4);
    QVERIFY(here.message.startsWith(QStringLiteral("The map leaves out 4 listening surfaces:\n")));

    // A meshing process handed such a face refuses it as quickly, and stays.
    QelMeshWorkerPool::SetProcessCountForTests(1);
    Walk(venue, 0.4, QEL_TRADITIONAL_MESH);
    QVERIFY(QelMeshWorkerPool::WaitUntilStartedForTests(30000));
    QCOMPARE(int(QelMeshWorkerPool::ProcessIdsForTests().size()), 1);
    const pid_t process = QelMeshWorkerPool::ProcessIdsForTests().front();
    std::atomic<bool> taken{false};
    QelMeshWorkerPool::SetTakenHookForTests([&](pid_t, const QString &) { taken = true; });
    std::vector<QelMeshWorkerPool::Face> faces;
    for (int i = 0; i < 2; ++i) {
        BRepBuilderAPI_MakePolygon square(gp_Pnt(0, 0, i), gp_Pnt(100, 0, i), gp_Pnt(100, 100, i), gp_Pnt(0, 100, i),
                                          true);
        faces.push_back({BRepBuilderAPI_MakeFace(square.Wire(), true).Face(),
                         QDir(venue.folder).filePath(QStringLiteral("large_%1.vtk").arg(i))});
    }
    const QString first = faces.front().path;
    LogTail log;
    log.open();
    std::unique_ptr<QelMeshBatch> batch = QelMeshWorkerPool::Start(std::move(faces), 0.001, QEL_TRADITIONAL_MESH);
    QVERIFY(batch);
    QTRY_VERIFY_WITH_TIMEOUT(taken, 10000);
    QElapsedTimer clock;
    clock.start();
    // Given back to the run, which would mesh (and refuse) it itself.
    QCOMPARE(batch->Take(first, {}, {}), QelMeshBatch::MeshHere);
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    batch.reset();
    QelMeshWorkerPool::SetTakenHookForTests({});
    QVERIFY(!QFileInfo::exists(first));
    const QStringList lines = log.messages();
    QCOMPARE(lines.filter(QStringLiteral("Meshing process %1 could not mesh large_0.vtk").arg(process)).size(), 1);
    QCOMPARE(QelMeshWorkerPool::ProcessIdsForTests(), std::vector<pid_t>{process});
}

void TestMeshProcesses::stopWhileAProcessMeshes()
{
    Venue venue(8);
    QelMeshWorkerPool::SetProcessCountForTests(0);
    const RunResult here = Walk(venue, 0.2, QEL_TRADITIONAL_MESH);
    QCOMPARE(here.files.size(), 8);
    QelMeshWorkerPool::SetProcessCountForTests(1);
    Walk(venue, 0.2, QEL_TRADITIONAL_MESH);
    QVERIFY(QelMeshWorkerPool::WaitUntilStartedForTests(30000));

    venue.Stale();
    QelPredictionWorkerThread worker;
    worker.SetCurrentProject(venue.project);
    worker.SetIsPressureMapPredictionRequired(true);
    worker.GatherRunInputs();
    int taken = 0;
    // The stop comes from another thread, as the window's does, while the process has a face.
    QelMeshWorkerPool::SetTakenHookForTests([&](pid_t, const QString &) {
        if (++taken == 2)
            worker.Stop();
    });
    QVERIFY(!worker.GenerateGmshMesh(nullptr));
    QelMeshWorkerPool::SetTakenHookForTests({});
    QVERIFY(taken >= 2);
    // The run ended before its last faces: only the faces it took are there, each as the run
    // alone writes it, and only their objects are meshed.
    const QStringList files = FilesBelow(venue.folder);
    QVERIFY2(files.size() < 8, qPrintable(files.join(QLatin1Char(' '))));
    int meshed = 0;
    for (MeshCuboid *cuboid : venue.cuboids)
        meshed += cuboid->GetIsMeshed() ? 1 : 0;
    QCOMPARE(meshed, files.size());
    for (const QString &file : files) {
        QFile f(QDir(venue.folder).filePath(file));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY2(f.readAll() == here.files.value(file), qPrintable(file));
    }
    // The face the process had is dropped when it is done, and the batch's folder with it.
    QElapsedTimer clock;
    clock.start();
    QStringList left;
    do {
        left = QDir(QelTempFolder::GetPrivateTempRoot()).entryList({QStringLiteral("keld-mesh-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
        if (left.isEmpty())
            break;
        QThread::msleep(20);
    } while (clock.elapsed() < 10000);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
    QCOMPARE(FilesBelow(venue.folder), files);
    // The next run meshes every face as the run alone does.
    const RunResult again = Walk(venue, 0.2, QEL_TRADITIONAL_MESH);
    const QString differs = Compared(here, again);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

void TestMeshProcesses::noProcessOutlivesItsProgram_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("the program ends") << QStringLiteral("exit");
    QTest::newRow("the program is killed while its processes wait") << QStringLiteral("kill");
    QTest::newRow("the program is killed while its processes mesh") << QStringLiteral("kill-meshing");
}

void TestMeshProcesses::noProcessOutlivesItsProgram()
{
    QFETCH(QString, end);
    QTemporaryDir dir;
    QProcess child;
    child.setProgram(TestProgramMeshProcesses(QStringLiteral("mesh_processes_child")));
    child.setArguments({dir.path(), end == QStringLiteral("kill-meshing") ? QStringLiteral("mesh") : QStringLiteral("wait")});
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start();
    QVERIFY2(child.waitForStarted(10000), qPrintable(child.errorString()));
    QByteArray said;
    while (!said.contains("ready\n") && child.state() == QProcess::Running)
        if (child.waitForReadyRead(30000))
            said += child.readAllStandardOutput();
    QVERIFY2(said.contains("ready\n"), said.constData());
    std::vector<pid_t> pids;
    for (const QByteArray &word : said.left(said.indexOf("ready\n")).simplified().split(' '))
        if (!word.isEmpty())
            pids.push_back(pid_t(word.toLong()));
    QCOMPARE(int(pids.size()), 2);
    for (pid_t pid : pids)
        QVERIFY2(MesherRuns(pid), qPrintable(QString::number(pid)));
    if (end == QStringLiteral("exit")) {
        child.write("exit\n");
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
    } else {
        child.kill();
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    }
    const std::vector<pid_t> running = StillRunning(pids, 5000);
    QVERIFY2(running.empty(), qPrintable(QStringLiteral("%1 still running").arg(running.empty() ? 0 : running.front())));
}

QTEST_GUILESS_MAIN(TestMeshProcesses)
#include "tst_mesh_processes.moc"
