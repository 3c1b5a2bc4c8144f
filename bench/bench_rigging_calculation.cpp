// The flown rigging calculation of a 24-element array (a frame and 23 cabinets
// splayed 1 degree each) whose meshes are the product line's own cabinet and
// frame models. "Properties" is the whole entry call; "WithoutMeshes" is the
// same call with the meshes emptied, so the difference is the share spent
// assembling geometry for the extents.
#include "Application/QelUISettings.h"
#include "Rigging/QelFactorOfSafetyCalc.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "Rigging/QelRiggingCalculation.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "SpeakerData/QelObjFileWriter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

namespace {

// The first frame in the built-in list, so that list must not be empty. The name serves both as
// the key of the loaded mesh and as the array's top element.
QString frameName()
{
    return QelProductDefinition::BuiltIn().factorOfSafetyFrames.frames.first();
}

QString cabinetName()
{
    return QelProductDefinition::BuiltIn().factorOfSafetyFrames.bgvc1ReferenceCabinet;
}

// Loads the model's product mesh and a physical-data record whose points sit
// on the mesh's box (front top edge at x = 0, z = 0).
bool Load(const QString &name)
{
    // An unknown model ends the load here, and main then exits with 1 before anything is timed.
    const QelProductModel *model = QelProductDefinition::BuiltIn().Model(name);
    if (!model)
        return false;
    const QString folder =
        QDir(QelUISettings::GetInstance()->getAppDataLocalDir()).filePath(QStringLiteral("Development Speaker Data"));
    QDir().mkpath(folder);
    // The hash turns the model name into plain digits for the file name. Both files share this
    // base, because the request below names them once, without an extension.
    const QString base = QStringLiteral("bench-%1").arg(qHash(name));
    QFile phy(QDir(folder).filePath(base + ".phy"));
    QFile obj(QDir(folder).filePath(base + ".obj"));
    if (!phy.open(QIODevice::WriteOnly) || !obj.open(QIODevice::WriteOnly))
        return false;
    // Only a minimal record: the weight of 1 and the points are overwritten in memory further
    // down.
    phy.write("Weight : 1\n");
    obj.write(QelObjFileWriter::Text(*model));
    // Closing flushes the buffered text to disk, which must happen before the manager reads the
    // files.
    phy.close();
    obj.close();
    QHash<QString, QString> request;
    request.insert(name, "Development Speaker Data/" + base);
    QelSystemObjectManager *manager = QelSystemObjectManager::GetCurrentInstance();
    manager->ReadSpeakerData(request, true);
    LoudSpeakerData *d = manager->GetLoudSpeakerInfo(name);
    const systemObject *mesh = manager->Getval(name);
    if (!d || !mesh || !mesh->polyData)
        return false;
    // Only the box's sizes are used, x for depth and z for height, so it does not matter where the
    // mesh lies.
    const double *b = mesh->bounds;
    const double depth = b[1] - b[0], height = b[5] - b[4];
    // Corners of the side view in the order front top, rear top, front bottom, rear bottom. A
    // depth of 0.7 and a height of 0.3 give (0,0,0), (-0.7,0,0), (0,0,-0.3) and (-0.7,0,-0.3).
    const double points[][3] = {{0, 0, 0}, {-depth, 0, 0}, {0, 0, -height}, {-depth, 0, -height}};
    for (double *p : {d->lrpFct, d->lrpFcRp1, d->grpFlm, d->grpTAp1})
        std::copy(points[0], points[0] + 3, p);
    for (double *p : {d->lrpRct, d->grpRlm, d->grpTAp2})
        std::copy(points[1], points[1] + 3, p);
    for (double *p : {d->lrpFcb, d->grpBAp1, d->grpFrm})
        std::copy(points[2], points[2] + 3, p);
    for (double *p : {d->lrpRcb, d->grpBAp2, d->grpRrm})
        std::copy(points[3], points[3] + 3, p);
    // The middle of the side view; cog[1] stays as it was read.
    d->cog[0] = -depth / 2;
    d->cog[2] = -height / 2;
    // One frame of 40 and 23 cabinets of 60 make 1420 for the whole array.
    d->weight = name == frameName() ? 40 : 60;
    return true;
}

void Run(benchmark::State &state, bool withMeshes)
{
    // Owned by this function and reused by every iteration, so they are deleted only after the
    // loop.
    QList<QelSystemLoudSpeakerElement *> elements;
    elements.append(new QelSystemLoudSpeakerElement(frameName(), "0°", false, "", ""));
    for (int i = 1; i < 24; ++i)
        elements.append(new QelSystemLoudSpeakerElement(cabinetName(), "1°", false, "", ""));
    QelSystemObjectManager *manager = QelSystemObjectManager::GetCurrentInstance();
    // Filled in the order frame, cabinet; the restoring loop at the end relies on these positions.
    QList<vtkPolyData *> kept;
    auto empty = vtkSmartPointer<vtkPolyData>::New();
    if (!withMeshes)
        for (const QString &n : {frameName(), cabinetName()}) {
            kept.append(manager->Getval(n)->polyData);
            manager->Getval(n)->polyData = empty;
        }
    // Each mesh counts as often as its model hangs in the array: 100 frame points and 200 cabinet
    // points would give 100 + 23 * 200 = 4700. With the meshes emptied the sum is 0.
    qint64 points = 0;
    for (const QString &n : {frameName(), cabinetName()})
        points += manager->Getval(n)->polyData->GetNumberOfPoints() * (n == frameName() ? 1 : 23);
    QelSystemLoudSpeakerAnchor anchor("Bench", "Flown Loudspeaker System", 0, 0, 0, -3, 0, 0, false, false,
                                      QEL_FOS_STANDARD_7_1, QEL_PICKUP_POINTS_0);
    for (auto _ : state) {
        // The calculator and its outputs are made anew each time, so no list carries entries over
        // from the previous iteration. Both variants pay this cost, so it largely cancels in their
        // difference.
        QelRiggingCalculation calc;
        double w = 0, span = 0, depth = 0, width = 0, x = 0, y = 0, z = 0, rear = 0, front = 0, a = 0, b = 0, c = 0;
        QList<double> l1, l2, l3, l4, l5, l6, l7;
        QList<QVector2D> p1, p2, p3, p4, p5, p6, p7;
        QList<bool> f1, f2;
        QelRelativeCenterOfGravity rel = QEL_COG_NOT_SUPPORTED;
        QelFactorOfSafetyResult result;
        // The pickup points and the safety standard repeat those given to the anchor above.
        calc.CalculateLoudspeakerProperties(&anchor, elements, w, span, depth, width, x, y, z, rear, front, a, b, c,
                                            l1, l2, l3, l4, l5, l6, p1, p2, p3, p4, p5, f1, l7, QEL_PICKUP_POINTS_0,
                                            QEL_FOS_STANDARD_7_1, rel, result, p6, p7, f2);
        benchmark::DoNotOptimize(span);
    }
    state.counters["mesh points"] = double(points);
    // The manager is shared by all runs, so without this a later run of Properties would measure
    // empty meshes.
    if (!withMeshes)
        for (int i = 0; i < kept.size(); ++i)
            manager->Getval(i == 0 ? frameName() : cabinetName())->polyData = kept.at(i);
    qDeleteAll(elements);
}

void Properties(benchmark::State &state)
{
    Run(state, true);
}
BENCHMARK(Properties)->Unit(benchmark::kMicrosecond);

void WithoutMeshes(benchmark::State &state)
{
    Run(state, false);
}
BENCHMARK(WithoutMeshes)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    // Set before the application object and the first settings access, so that the files Load
    // writes land in the temporary directory, which is removed on exit. XDG_DATA_HOME is set too
    // because an inherited value would take precedence over HOME.
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    QelRigConstraintsHash::UpdaterigConstraints();
    QelFactorOfSafetyCalc::UpdatefactorOfSafetyRules();
    if (!Load(frameName()) || !Load(cabinetName()))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
