// The program of tst_mesh_processes' check that no meshing process outlives
// its program: starts two meshing processes with a batch of faces, writes
// their ids and "ready" on its output, then (argument "wait") waits for a line
// on its input, leaving the processes idle, or (argument "mesh") hands them
// a batch of large faces at a fine size and waits with the processes busy.
// On "exit" it ends normally; the test may kill it instead.
#include "Prediction/QelGmshFaceMesher.h"
#include "Prediction/QelMeshWorkerPool.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Pnt.hxx>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<QelMeshWorkerPool::Face> Squares(const QString &folder, const QString &prefix, int count, double side)
{
    std::vector<QelMeshWorkerPool::Face> faces;
    for (int i = 0; i < count; ++i) {
        BRepBuilderAPI_MakePolygon polygon(gp_Pnt(0, 0, i), gp_Pnt(side, 0, i), gp_Pnt(side, side, i),
                                           gp_Pnt(0, side, i), true);
        faces.push_back({BRepBuilderAPI_MakeFace(polygon.Wire(), true).Face(),
                         QDir(folder).filePath(QStringLiteral("%1_%2.vtk").arg(prefix).arg(i))});
    }
    return faces;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const bool mesh = std::string(argv[2]) == "mesh";
    QelMeshWorkerPool::SetProcessCountForTests(2);
    {
        std::unique_ptr<QelMeshBatch> batch =
            QelMeshWorkerPool::Start(Squares(folder, QStringLiteral("small"), 3, 1.0), 0.4, QEL_TRADITIONAL_MESH);
        if (!batch || !QelMeshWorkerPool::WaitUntilStartedForTests(30000))
            return 3;
    }
    const std::vector<pid_t> pids = QelMeshWorkerPool::ProcessIdsForTests();
    std::unique_ptr<QelMeshBatch> busy;
    if (mesh) {
        // More than the processes mesh in the test's time: both stay in a face.
        busy = QelMeshWorkerPool::Start(Squares(folder, QStringLiteral("large"), 40, 40.0), 0.1,
                                        QEL_TRADITIONAL_MESH);
        if (!busy)
            return 4;
    }
    for (pid_t pid : pids)
        std::printf("%d ", int(pid));
    std::printf("\nready\n");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    return line == "exit" ? 0 : 5;
}
