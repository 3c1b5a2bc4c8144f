// libFuzzer entry: any bytes as a project's "geometry.xml" must be read or
// refused without a memory fault or a hang, whatever identities, counts and
// side-file names they hold, and what was read must be written back.
#include "Application/QelVenueLimiter.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelGeometryXMLParser.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include <BRepPrimAPI_MakeBox.hxx>
#include <TopoDS_Shape.hxx>

#include <cstdint>
#include <cstdlib>

namespace {

QelProject *project = nullptr;
QTemporaryDir *folder = nullptr;
QTemporaryDir *out = nullptr;
// The side file of the seeds' modified object, and the files of the folder.
const QString SIDE_FILE = QStringLiteral("{00000000-0000-0000-0000-000000000031}.brep");
QStringList folderFiles;

// The layer the golden parts name, so that their objects are built.
void AddStageLayer(QelLayerManager *manager)
{
    QelReturnValue result = QEL_LAYER_CREATION_FAILED;
    if (QelLayer *layer = manager->CreateNewLayer(result, false, false, std::string(), std::string(), false))
        manager->ChangeLayerName(layer, "Stage");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication application(*argc, *argv);
    folder = new QTemporaryDir;
    out = new QTemporaryDir;
    // The folders go at exit: the test may run in a memory file system (cmake/KeldSanitizers.cmake).
    std::atexit([] {
        delete folder;
        delete out;
    });
    QelProjectManager::GetCurrentInstance()->CreateProject(QString());
    project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    AddStageLayer(project->layerManager);
    double limits[6] = {-1000, 1000, -1000, 1000, -1000, 1000};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
    // A shape for the modified object of the seeds, and a folder the names
    // of a hostile part would reach if they were used as paths.
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(2.0, 3.0, 1.5).Shape();
    if (!QelGeometryXMLParser::WriteShapeFile(box, folder->filePath(SIDE_FILE), nullptr))
        std::abort();
    QDir(folder->path()).mkpath(QStringLiteral("inner"));
    folderFiles = QStringList{QStringLiteral("geometry.xml"), SIDE_FILE};
    folderFiles.sort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = folder->filePath(QStringLiteral("geometry.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();
    QStringList unreadable;
    QelGeometryXMLParser().ReadXMLData(*project, path, &unreadable);
    // Reading writes no file, wherever the part's names point.
    QStringList files = QDir(folder->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    files.sort();
    if (files != folderFiles || !QDir(folder->filePath(QStringLiteral("inner"))).isEmpty())
        std::abort();

    // Whatever was read can be written again (the part into memory, the side
    // files of the modified objects into a folder of their own).
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&buffer);
    QString error;
    QelGeometryXMLParser::WriteRoot(*project, xml, out->path(), &error);
    if (xml.hasError())
        std::abort();
    for (const QString &name : QDir(out->path()).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(out->filePath(name));
    return 0;
}
