// libFuzzer entry: any bytes as a project's "microphone.xml" must be read or
// refused without a memory fault or a hang, whatever names, identities and
// member lists they hold, and what was read must be written back. The
// development workspace rebuilds the composites too.
#include "tests/Systems/SpeakerDataFixture.h"
#include "tests/Sanitizers/FuzzPrivateHome.h"

#include "Application/QelVenueLimiter.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelMicrophoneXMLParser.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "Systems/QelSystemObject.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamWriter>

#include <cstdint>
#include <cstdlib>

namespace {

QelProject *project = nullptr;
QTemporaryDir *folder = nullptr;

// Takes everything a read built out of the project again, so that every
// input starts from the same empty project.
void clearMicrophones()
{
    for (const QString &name : project->kMicrophones.keys())
        project->RemoveKMicrophone(name);
    // Each object takes its record with it.
    const QList<QelObject *> entries = project->microphoneObjects.values();
    for (QelObject *entry : entries) {
        QelSystemObject *object = QelSystemObject::FromObject(entry);
        if (!object)
            std::abort();
        project->ClearSystemObjectData(object->GetName(), QEL_SPEAKER_MICROPHONE, false);
        if (!project->DeleteObject(object, false))
            std::abort();
    }
    if (!project->microphones.isEmpty() || !project->microphoneNames.isEmpty() ||
        !project->microphoneObjects.isEmpty() || !project->kMicrophones.isEmpty())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The model files the microphones need are written below a home of the run's own.
    folder = &KeldFuzz::StartPrivateHome();
    static QCoreApplication application(*argc, *argv);
    QelMessageBox::SetHook([](const QelShownMessage &) { return QMessageBox::Ok; });
    QelProjectManager::GetCurrentInstance()->CreateProject(QString());
    project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    project->projectSettings->applicationMode = 0;
    project->setIsObjCreatedFromSavedProp(true);
    QelReturnValue result = QEL_LAYER_CREATION_FAILED;
    // The layer the seeds name; the microphones' scene objects need a model.
    if (QelLayer *layer = project->layerManager->CreateNewLayer(result, false, false, std::string(), std::string(), false))
        project->layerManager->ChangeLayerName(layer, "Stage");
    double limits[6] = {-1000, 1000, -1000, 1000, -1000, 1000};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
    if (!LoadModel(QStringLiteral("Microphone")))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = folder->filePath(QStringLiteral("microphone.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();
    QelMicrophoneXMLParser().ReadXMLData(*project, path);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&buffer);
    QelMicrophoneXMLParser::WriteRoot(*project, xml);
    if (xml.hasError())
        std::abort();
    clearMicrophones();
    return 0;
}
