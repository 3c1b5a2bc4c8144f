// libFuzzer entry: any bytes as a project's loudspeaker part
// ("loudspeaker.xml") must be read or refused without a memory fault or a
// hang, into a project made for it as an open makes one, which is closed again
// afterwards. What was read must be whole (every system built has its record
// filed under its name, every record filed has its system, each kind's count
// is its systems') and must be written back. The product line's loudspeaker
// models are loaded but one single loudspeaker, whose systems ask for a
// substitute: the question is answered with the one installed model when the
// input's length is odd and cancelled otherwise; inputs of odd length are
// read in the development workspace (column models are development-only),
// the others in the public one.
#include "tests/Sanitizers/FuzzPrivateHome.h"
#include "tests/Systems/CabinetChainFixture.h"
#include "tests/Systems/SpeakerDataFixture.h"

#include "Application/QelVenueLimiter.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelMessageBox.h"
#include "Panels/QelDefaultLSInsert.h"
#include "Project/QelLoudspeakerXMLParser.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelProductNames.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemObject.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QXmlStreamWriter>

#include <cstdint>
#include <cstdlib>

namespace {

QTemporaryDir *folder = nullptr;
QApplication *application = nullptr;
// How the substitute-model question of the current input is answered.
bool acceptSubstitute = false;

void loadModels()
{
    const QelProductDefinition &d = def();
    const double boxMin[3] = {-400.0, -200.0, -150.0}, boxMax[3] = {0.0, 200.0, 150.0};
    // The single loudspeakers the substitute dialog may offer, as the reader tests choose them.
    QStringList singles;
    for (const QString &name : d.List(QStringLiteral("individual")))
        if (d.Model(name) && !d.Model(name)->FilePrefix().isEmpty() && !d.individualExclusionNames.contains(name) &&
            !d.individualExclusionFileNames.contains(d.Model(name)->FilePrefix()) && !d.IsDevelopmentOnly(name))
            singles << name;
    if (singles.size() < 3)
        std::abort();
    // The third is never installed; the second is the one the dialog offers.
    const QString absent = singles[2];
    for (const QString &model : d.List(QStringLiteral("individual")) + d.List(QStringLiteral("pointSource")) +
                                    d.List(QStringLiteral("column")))
        if (model != absent && !LoadModel(model, boxMin, boxMax))
            std::abort();
    for (const QelProductRoleRow &row : d.roles) {
        if (row.role != QLatin1String("gradientModel"))
            continue;
        for (const QString &model : {row.model, row.values.value("frame").toString()}) {
            if (!LoadModel(model))
                std::abort();
            FillPoints(PhysicalData(model));
        }
    }
    const QelProductModel *offered = d.Model(singles[1]);
    const QString speakerData = QelUISettings::GetInstance()->getAppSpeakerDataDir();
    QFile file(QDir(speakerData).filePath(offered->FilePrefix() + QStringLiteral(".obj")));
    if (!QDir().mkpath(speakerData) || !file.open(QIODevice::WriteOnly) || file.write("v 0 0 0\n") <= 0)
        std::abort();
    // Splays of rigging contexts for the first fan model, constraints without
    // contexts for the second, as the reader tests give them.
    const QStringList fans = d.List(QStringLiteral("pointSource"));
    if (fans.size() < 2)
        std::abort();
    const QJsonObject contexts{
        {"grid", false},
        {"flown", QJsonObject{{"contexts", QJsonArray{QJsonObject{{"after", QJsonArray{fans[0]}},
                                                                  {"angles", QJsonArray{0.0, 2.5, 5.0}}}}}}}};
    QelRigConstraintsHash::UpdaterigConstraints({{fans[0], contexts}, {fans[1], QJsonObject{{"grid", false}}}});
}

QelProject *newProject(int mode)
{
    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    if (manager->CreateProject(QString()) != QelProjectManager::PROJECT_CREATED)
        std::abort();
    QelProject *project = manager->GetActiveProject();
    project->projectSettings->applicationMode = mode;
    // As the archive marks a project being opened.
    project->setIsObjCreatedFromSavedProp(true);
    // The layers the seeds name, the first of them current.
    QelLayer *stage = nullptr;
    for (const char *name : {"Stage", "Delay"}) {
        QelReturnValue result = QEL_LAYER_CREATION_FAILED;
        QelLayer *layer = project->layerManager->CreateNewLayer(result, false, false, std::string(), std::string(), false);
        if (!layer)
            std::abort();
        project->layerManager->ChangeLayerName(layer, name);
        if (!stage)
            stage = layer;
    }
    project->layerManager->SetCurrentLayer(stage);
    return project;
}

// Every system built has its record filed under its name in the map of its
// kind, and every record filed has its system; each kind's count is its
// number of systems.
void checkWhole(QelProject &project)
{
    int filed = 0;
    const struct
    {
        QEL_SPEAKER_TYPE kind;
        bool column;
    } kinds[] = {{QEL_SPEAKER_FLOWN, false},        {QEL_SPEAKER_GROUND_STACKED, false},
                 {QEL_SPEAKER_POINT_SOURCE, false}, {QEL_SPEAKER_N_POINT_SOURCE, false},
                 {QEL_SPEAKER_SINGLE, false},       {QEL_SPEAKER_SINGLE, true},
                 {QEL_SPEAKER_GRADIENT, false}};
    for (const auto &kind : kinds) {
        int *count = nullptr;
        const QMap<QString, QelSystemLoudSpeakerArray *> *map =
            project.SystemRecordMap(kind.kind, kind.column, &count);
        if (!map || !count || *count != map->size())
            std::abort();
        for (auto it = map->constBegin(); it != map->constEnd(); ++it) {
            QelSystemObject *object = QelSystemObject::FromObject(project.loudspeakerObjects.value(it.key(), nullptr));
            if (!object || object->GetLsArray() != it.value())
                std::abort();
        }
        filed += map->size();
    }
    if (filed != project.loudspeakerObjects.size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The model files are written below a home of the run's own.
    folder = &KeldFuzz::StartPrivateHome();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The substitute-model question is a dialog. Its fonts are cached per
    // thread by Qt, and the cache goes with the application: the cache's
    // holder is made first here, so that the application, deleted at exit
    // before it, still finds it (made by the first dialog during a run, the
    // holder went first and the main thread's fonts were lost).
    application = new QApplication(*argc, *argv);
    QFontMetrics(QFont()).height();
    std::atexit([] {
        delete application;
        application = nullptr;
    });
    QelMessageBox::SetHook([](const QelShownMessage &) { return QMessageBox::Ok; });
    QelDefaultLSInsert::SetRunHook([](QelDefaultLSInsert &dialog) {
        auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("speakerModelComboBox"));
        auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("okButton"));
        auto *cancel = dialog.findChild<QPushButton *>(QStringLiteral("cancelButton"));
        if (!combo || !ok || !cancel || combo->count() < 2)
            std::abort();
        if (acceptSubstitute) {
            combo->setCurrentIndex(1);
            ok->click();
        } else {
            cancel->click();
        }
    });
    double limits[6] = {-500, 500, -500, 500, -500, 500};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
    loadModels();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = folder->filePath(QStringLiteral("loudspeaker.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();
    const bool odd = size % 2 == 1;
    acceptSubstitute = odd;
    QelProject *project = newProject(odd ? 0 : 2);
    QStringList unreadable;
    const bool read = QelLoudspeakerXMLParser().ReadXMLData(*project, path, &unreadable);
    if (!read && !project->loudspeakerObjects.isEmpty())
        std::abort();
    checkWhole(*project);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&buffer);
    QelLoudspeakerXMLParser::WriteRoot(*project, xml);
    if (xml.hasError())
        std::abort();
    QelProjectManager::GetCurrentInstance()->CloseProject(project->projectName, false);
    return 0;
}
