// Opening a saved project through the shown main window as a user does: Open
// Project chosen, the file answered through the file-dialog hook, then the
// load (unpacking, rebuilding every object and system, drawing the four
// views, filling the inventory) until its loading thread is gone and the
// saved view layout is restored. The design:
// venue cuboids and flown systems of 1 to 4 box cabinets, saved once; after
// each open, outside the timing, the window closes the opened project again.
// Counters: "objects" and "systems" as read back, "rows" the geometry rows of
// the inventory and "messages" the boxes shown (none is expected). The
// microphone cases open, and switch into, a project of many microphones.
#include "bench/BenchFlownDesign.h"
#include "bench/BenchWindowMain.h"

#include "Application/QelConstants.h"
#include "Application/QelVenueLimiter.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelFileDialog.h"
#include "MainWindow/QelHomePage.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectZipCreator.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "ui_QelHomePage.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUuid>
#include <QVector>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>
#include <zlib.h>

#include <memory>

namespace {

constexpr int kMostCabinets = 4;

// The window's current project gets the design: cuboids 1.5 m apart in rows
// of 50 on its first layer, then the systems; drawn once, as a reader has it.
bool BuildDesign(QelHomePage &window, int cuboids, int systems)
{
    QelProject *project = window.currentProject;
    const std::vector<QelLayer *> layers = project->layerManager->GetLayerList();
    if (layers.empty())
        return false;
    QelLayer *layer = layers.front();
    double limits[6] = {-100, 100, -100, 100, -100, 100};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
    for (int i = 0; i < cuboids; ++i) {
        if (!project->AddPrimitive(-15.0 + 1.5 * (i % 50), -45.0 + 2.2 * (i / 50), 0.5, QEL_CUBOID,
                                   layer->GetLayerName()))
            return false;
    }
    const QString model = BenchFlownCabinetModel();
    for (int n = 0; n < systems; ++n) {
        if (!AddBenchFlownSystem(project, model, layer, n, kMostCabinets))
            return false;
    }
    QelCanvasManager::GetCanvasManager(nullptr)->Render(false, false, true);
    QCoreApplication::sendPostedEvents();
    return true;
}

// Until the load's thread is gone, at most a minute.
bool WaitForLoad(QelHomePage &window)
{
    QDeadlineTimer deadline(60000);
    while (window.progressThread || window.projectChanging) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// WaitForLoad, then until the buttons the open pressed are let go: the open
// restores the saved view layout by an animated click of its button, whose
// views are laid out when the click lands. Without waiting for it the click
// fell inside a long open's timing and after a short one's, and the time
// grew with the design by more than the design's own work.
bool WaitForOpenedWindow(QelHomePage &window)
{
    if (!WaitForLoad(window))
        return false;
    QList<QAbstractButton *> pressed;
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (button->isDown())
            pressed << button;
    }
    QDeadlineTimer deadline(60000);
    for (QAbstractButton *button : pressed) {
        const QPointer<QAbstractButton> held(button);
        while (held && held->isDown()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }
    return true;
}

void OpenThroughWindow(benchmark::State &state)
{
    const int cuboids = int(state.range(0));
    const int systems = int(state.range(1));
    QelRigConstraintsHash::UpdaterigConstraints();
    if (!LoadBenchBoxCabinet(BenchFlownCabinetModel())) {
        state.SkipWithError("the cabinet model could not be loaded");
        return;
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Large.keld"));
    int messages = 0;
    QelMessageBox::SetHook([&messages](const QelShownMessage &message) {
        ++messages;
        fprintf(stderr, "message: %s\n", qPrintable(message.text));
        return QMessageBox::No;
    });
    QelFileDialog::SetHook([&path](const QelFileDialogRequest &) { return path; });
    auto window = std::make_unique<QelHomePage>(nullptr);
    window->resize(1400, 900);
    // The window's start read the installed product data again and listed
    // the model, whose installed files are not there, as missing; it has
    // data, as after the catalogue's download, which takes it off the list.
    // Listed, every open warned of missing speaker types.
    QelSystemObjectManager::GetCurrentInstance()->missingModelList.removeAll(BenchFlownCabinetModel());
    if (!BuildDesign(*window, cuboids, systems)) {
        state.SkipWithError("the design was refused");
        return;
    }
    const QelProjectFileResult saved = QelProjectManager::GetCurrentInstance()->SaveProject(path, false);
    if (!saved.ok) {
        state.SkipWithError(saved.message.toUtf8().constData());
        return;
    }
    // Shown for the opens, as a user sees it: only visible views draw.
    window->show();
    QCoreApplication::processEvents();
    int objects = 0;
    int rebuilt = 0;
    int rows = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        window->ui->actionOpen_Project->trigger();
        const bool loaded = WaitForOpenedWindow(*window);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!loaded) {
            state.SkipWithError("the load did not end");
            break;
        }
        state.PauseTiming();
        objects = 0;
        for (const QelLayer *layer : window->currentProject->layerManager->GetLayerList())
            objects += int(layer->GetObjectIDList().size());
        rebuilt = window->currentProject->loudspeakerObjects.size();
        rows = window->ui->GeometryTable->rowCount();
        window->CloseProject();
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
    }
    state.counters["objects"] = objects;
    state.counters["systems"] = rebuilt;
    state.counters["rows"] = rows;
    state.counters["messages"] = messages;
    window.reset();
    QelProjectManager::DeleteInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QelFileDialog::SetHook(QelFileDialog::Hook());
    QelMessageBox::SetHook([](const QelShownMessage &) { return QMessageBox::No; });
}

// The microphone model, a 100 mm box, loaded as the cabinet is.
bool LoadWindowBenchMicrophone()
{
    QFile obj(QDir(BenchModelFolder()).filePath(QStringLiteral("bench-microphone.obj")));
    if (!obj.open(QIODevice::WriteOnly))
        return false;
    obj.write("v 0 -50 -50\nv 0 50 -50\nv 0 50 50\nv 0 -50 50\n"
              "v -100 -50 -50\nv -100 50 -50\nv -100 50 50\nv -100 -50 50\n"
              "f 1 2 3\nf 1 3 4\nf 5 7 6\nf 5 8 7\nf 1 5 6\nf 1 6 2\n"
              "f 4 3 7\nf 4 7 8\nf 1 4 8\nf 1 8 5\nf 2 6 7\nf 2 7 3\n");
    obj.close();
    const double zero[3] = {0.0, 0.0, 0.0};
    return LoadBenchCabinet(QStringLiteral("Microphone"), QStringLiteral("bench-microphone"), zero, zero, zero, 100.0) !=
           nullptr;
}

// The archive at from again as to, its microphone part holding count
// microphones on "Layer 0" in a grid inside a new project's venue.
bool WriteWithMicrophones(const QString &from, const QString &to, int count)
{
    QByteArray part = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Microphones>\n";
    for (int i = 0; i < count; ++i)
        part += QStringLiteral("<Mic><Name>Mic %1</Name><LayerName>Layer 0</LayerName><isGrouped>false</isGrouped>"
                               "<X>%2</X><Y>%3</Y><Z>1.2</Z><gUID>%4</gUID><CurrentLayerIndex>0</CurrentLayerIndex>"
                               "<isVisible>1</isVisible><belongsToKMic>0</belongsToKMic></Mic>\n")
                    .arg(i + 1)
                    .arg(-10.0 + 0.5 * (i % 60))
                    .arg(-5.0 + 0.25 * (i / 60))
                    .arg(QUuid::createUuid().toString())
                    .toUtf8();
    part += "</Microphones>\n";
    QVector<QPair<QString, QByteArray>> members;
    {
        QuaZip zip(from);
        if (!zip.open(QuaZip::mdUnzip))
            return false;
        for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
            QuaZipFile member(&zip);
            if (!member.open(QIODevice::ReadOnly))
                return false;
            const QString name = zip.getCurrentFileName();
            members.append({name, name == QLatin1String("microphone.xml") ? part : member.readAll()});
        }
    }
    QuaZip zip(to);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const auto &member : members) {
        QuaZipFile out(&zip);
        if (!out.open(QIODevice::WriteOnly, QuaZipNewInfo(member.first), nullptr, 0, Z_DEFLATED, Z_DEFAULT_COMPRESSION))
            return false;
        out.write(member.second);
        out.close();
    }
    zip.close();
    return zip.getZipError() == UNZ_OK;
}

// The window both microphone benchmarks drive: the file dialog answers with a
// saved project of count microphones, messages are counted, and the window
// is shown. Gone, it leaves no window, project or hook behind.
struct MicrophoneBenchWindow
{
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("Microphones.keld"));
    int messages = 0;
    std::unique_ptr<QelHomePage> window;

    // False, with the reason given to state, where the design could not be made.
    bool Start(benchmark::State &state, int count)
    {
        if (!LoadWindowBenchMicrophone()) {
            state.SkipWithError("the microphone model could not be loaded");
            return false;
        }
        QelMessageBox::SetHook([this](const QelShownMessage &message) {
            ++messages;
            fprintf(stderr, "message: %s\n", qPrintable(message.text));
            return QMessageBox::No;
        });
        QelFileDialog::SetHook([this](const QelFileDialogRequest &) { return path; });
        window = std::make_unique<QelHomePage>(nullptr);
        window->resize(1400, 900);
        QelSystemObjectManager::GetCurrentInstance()->missingModelList.removeAll(QStringLiteral("Microphone"));
        const QString plain = folder.filePath(QStringLiteral("Plain.keld"));
        if (!QelProjectManager::GetCurrentInstance()->SaveProject(plain, false).ok ||
            !WriteWithMicrophones(plain, path, count)) {
            state.SkipWithError("the project could not be written");
            return false;
        }
        window->show();
        QCoreApplication::processEvents();
        return true;
    }

    ~MicrophoneBenchWindow()
    {
        if (!window)
            return;
        window.reset();
        QelProjectManager::DeleteInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QelFileDialog::SetHook(QelFileDialog::Hook());
        QelMessageBox::SetHook([](const QelShownMessage &) { return QMessageBox::No; });
    }
};

// A project of many microphones opened through the shown window: each
// microphone once went through the viewer's lists and the prediction
// checks, which looked at all of them again.
void OpenMicrophonesThroughWindow(benchmark::State &state)
{
    MicrophoneBenchWindow bench;
    if (!bench.Start(state, int(state.range(0))))
        return;
    QelHomePage *window = bench.window.get();
    int rows = 0;
    int microphones = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        window->ui->actionOpen_Project->trigger();
        const bool loaded = WaitForOpenedWindow(*window);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!loaded) {
            state.SkipWithError("the load did not end");
            break;
        }
        state.PauseTiming();
        microphones = window->currentProject->microphones.size();
        rows = window->ui->microPhonesTableWidget->rowCount();
        window->CloseProject();
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
    }
    state.counters["microphones"] = microphones;
    state.counters["rows"] = rows;
    state.counters["messages"] = bench.messages;
}

// Switching the window into an open project of many microphones, as the
// Project menu does: each microphone is listed again in the inventory, the
// express-settings selector and the response viewer's lists. The project is
// opened once; each iteration switches into it from the project the window
// started with, and, outside the timing, back.
void SwitchIntoMicrophonesThroughWindow(benchmark::State &state)
{
    MicrophoneBenchWindow bench;
    if (!bench.Start(state, int(state.range(0))))
        return;
    QelHomePage *window = bench.window.get();
    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    const int first = manager->GetActiveProjectNumber();
    window->ui->actionOpen_Project->trigger();
    if (!WaitForLoad(*window)) {
        state.SkipWithError("the load did not end");
        return;
    }
    const int opened = manager->GetActiveProjectNumber();
    if (opened == first) {
        state.SkipWithError("the project was not opened");
        return;
    }
    int rows = 0;
    int microphones = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window->SwitchToNextProject(first);
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        window->SwitchToNextProject(opened);
        QCoreApplication::sendPostedEvents();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        microphones = window->currentProject->microphones.size();
        rows = window->ui->microPhonesTableWidget->rowCount();
    }
    state.counters["microphones"] = microphones;
    state.counters["rows"] = rows;
    state.counters["messages"] = bench.messages;
}

// One Undo in an opened project of many microphones, as the Edit menu does
// it: a cuboid added after the open (outside the timing) is taken away again,
// and the views drawn again with every object. Each iteration adds the cuboid
// again and times its undo. Counters: "microphones" as opened, "objects" the
// objects on the layers after the undo (the microphones'), "messages" the boxes shown.
void UndoInMicrophonesThroughWindow(benchmark::State &state)
{
    MicrophoneBenchWindow bench;
    if (!bench.Start(state, int(state.range(0))))
        return;
    QelHomePage *window = bench.window.get();
    window->ui->actionOpen_Project->trigger();
    if (!WaitForOpenedWindow(*window)) {
        state.SkipWithError("the load did not end");
        return;
    }
    QelProject *project = window->currentProject;
    const std::vector<QelLayer *> layers = project->layerManager->GetLayerList();
    if (layers.empty()) {
        state.SkipWithError("the project has no layer");
        return;
    }
    int objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!project->AddPrimitive(2.0, 3.0, 0.5, QEL_CUBOID, layers.front()->GetLayerName())) {
            state.SkipWithError("the cuboid was refused");
            break;
        }
        QCoreApplication::processEvents();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        window->ui->actionUndo->trigger();
        QCoreApplication::processEvents();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        objects = 0;
        for (const QelLayer *layer : project->layerManager->GetLayerList())
            objects += int(layer->GetObjectIDList().size());
    }
    state.counters["microphones"] = project->microphones.size();
    state.counters["objects"] = objects;
    state.counters["messages"] = bench.messages;
}

// A saved project of many processors (of the one model) opened through the
// shown window: each processor listed was once followed by a refill of the
// processor window's list and of every page's processor list with every
// name. Counters: "processors" as read back, "rows" the processor rows of
// the inventory, "messages" the boxes shown.
void OpenProcessorsThroughWindow(benchmark::State &state)
{
    const int count = int(state.range(0));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Processors.keld"));
    int messages = 0;
    QelMessageBox::SetHook([&messages](const QelShownMessage &message) {
        ++messages;
        fprintf(stderr, "message: %s\n", qPrintable(message.text));
        return QMessageBox::No;
    });
    QelFileDialog::SetHook([&path](const QelFileDialogRequest &) { return path; });
    auto window = std::make_unique<QelHomePage>(nullptr);
    window->resize(1400, 900);
    for (int i = 0; i < count; ++i) {
        if (!window->currentProject->CreateProcessor(QelConst::PROCESSOR_CIRROX_816,
                                                     QStringLiteral("Rack %1").arg(i + 1))) {
            state.SkipWithError("a processor was refused");
            return;
        }
    }
    const QelProjectFileResult saved = QelProjectManager::GetCurrentInstance()->SaveProject(path, false);
    if (!saved.ok) {
        state.SkipWithError(saved.message.toUtf8().constData());
        return;
    }
    window->show();
    QCoreApplication::processEvents();
    int processors = 0;
    int rows = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        window->ui->actionOpen_Project->trigger();
        const bool loaded = WaitForOpenedWindow(*window);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!loaded) {
            state.SkipWithError("the load did not end");
            break;
        }
        state.PauseTiming();
        processors = window->currentProject->processors.size();
        rows = window->ui->SignalProcessorTable->rowCount();
        window->CloseProject();
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
    }
    state.counters["processors"] = processors;
    state.counters["rows"] = rows;
    state.counters["messages"] = messages;
    window.reset();
    QelProjectManager::DeleteInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QelFileDialog::SetHook(QelFileDialog::Hook());
    QelMessageBox::SetHook([](const QelShownMessage &) { return QMessageBox::No; });
}

// 1x, 2x and 4x: the undo costs time linear in the objects drawn.
BENCHMARK(UndoInMicrophonesThroughWindow)
    ->Name("WindowUndoMicrophones")
    ->Arg(1250)
    ->Arg(2500)
    ->Arg(3000)
    ->Arg(5000)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// 250, 500 and 1,000 (the cap): the open costs time linear in the processors.
BENCHMARK(OpenProcessorsThroughWindow)
    ->Name("WindowOpenProcessors")
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Three sizes, to show how the time grows.
BENCHMARK(OpenMicrophonesThroughWindow)
    ->Name("WindowOpenMicrophones")
    ->Arg(750)
    ->Arg(1500)
    ->Arg(3000)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(SwitchIntoMicrophonesThroughWindow)
    ->Name("WindowSwitchIntoMicrophones")
    ->Arg(750)
    ->Arg(3000)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The size, and four times it to show how the time grows.
BENCHMARK(OpenThroughWindow)
    ->Name("WindowOpen")
    ->Args({500, 20})
    ->Args({2000, 80})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunWindowBenchmarks(argc, argv);
}
