#include "Prediction/QelGmshModule.h"

#include "Prediction/QelGmshCalls.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <dlfcn.h>

// Named apart: the folder's sources share translation units in a unity build.
namespace {
namespace gmshmodule {

QMutex &loadLock()
{
    static QMutex lock;
    return lock;
}

// All under loadLock().
bool tried = false;
const QelGmshCalls *loaded = nullptr;
QString failure;
QString pathForTests;

// An address inside this library: dladdr names the file it was loaded from. Internal, so no
// other object's definition of the same name can stand in for it.
void anchor() {}

QString load(const QString &path, const QelGmshCalls **calls)
{
    // RTLD_LOCAL: gmsh's libraries stay out of the program's global scope; RTLD_NOW: a
    // missing symbol fails here, not in the middle of a mesh. The path holds a slash, so no
    // search path takes part.
    void *handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return QStringLiteral("gmsh: the meshing module could not be loaded: ") + QString::fromLocal8Bit(dlerror());
    // Never closed: gmsh keeps state in the process, and closing would not unload its
    // libraries reliably anyway.
    dlerror();
    auto entry = reinterpret_cast<QelGmshCallsEntry>(dlsym(handle, QEL_GMSH_CALLS_ENTRY));
    if (!entry) {
        const char *why = dlerror();
        return QStringLiteral("gmsh: the meshing module %1 has no entry %2: %3")
            .arg(path, QStringLiteral(QEL_GMSH_CALLS_ENTRY), why ? QString::fromLocal8Bit(why) : QString());
    }
    const QelGmshCalls *table = entry();
    if (!table || table->version != QEL_GMSH_CALLS_VERSION || table->size != sizeof(QelGmshCalls))
        return QStringLiteral("gmsh: the meshing module %1 belongs to another build of the program").arg(path);
    *calls = table;
    return QString();
}

} // namespace gmshmodule
} // namespace

QString QelGmshModule::DefaultPath(QString *error)
{
    Dl_info info;
    if (dladdr(reinterpret_cast<const void *>(&gmshmodule::anchor), &info) == 0 || !info.dli_fname) {
        if (error)
            *error = QStringLiteral("gmsh: the meshing module could not be found: the program's library is not known");
        return QString();
    }
    const QFileInfo library(QFile::decodeName(info.dli_fname));
    // A relative name would be taken from the working directory.
    if (!library.isAbsolute()) {
        if (error)
            *error = QStringLiteral("gmsh: the meshing module could not be found: the program's library %1 was loaded "
                                    "by a relative path")
                         .arg(library.filePath());
        return QString();
    }
    return library.absolutePath() + QStringLiteral("/" KELD_GMSH_MODULE);
}

const QelGmshCalls *QelGmshModule::Calls(QString *error)
{
    QMutexLocker locker(&gmshmodule::loadLock());
    if (!gmshmodule::tried) {
        gmshmodule::tried = true;
        gmshmodule::loaded = nullptr;
        const QString path =
            gmshmodule::pathForTests.isEmpty() ? DefaultPath(&gmshmodule::failure) : gmshmodule::pathForTests;
        if (!path.isEmpty())
            gmshmodule::failure = gmshmodule::load(path, &gmshmodule::loaded);
    }
    if (!gmshmodule::loaded && error)
        *error = gmshmodule::failure;
    return gmshmodule::loaded;
}

QString QelGmshModule::Path(QString *error)
{
    QString forTests;
    {
        QMutexLocker locker(&gmshmodule::loadLock());
        forTests = gmshmodule::pathForTests;
    }
    return forTests.isEmpty() ? DefaultPath(error) : forTests;
}

void QelGmshModule::SetPathForTests(const QString &path)
{
    QMutexLocker locker(&gmshmodule::loadLock());
    gmshmodule::pathForTests = path;
    gmshmodule::tried = false;
    gmshmodule::loaded = nullptr;
    gmshmodule::failure.clear();
}
