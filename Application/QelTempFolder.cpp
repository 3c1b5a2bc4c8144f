#include "Application/QelTempFolder.h"

#include <QDir>
#include <QStandardPaths>

#include <cerrno>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString lookedUpUserName()
{
    if (const passwd *entry = getpwuid(geteuid())) {
        const QString name = QString::fromLocal8Bit(entry->pw_name);
        if (!name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".."))
            return name;
    }
    return QString::number(geteuid());
}

// The name of the effective user, looked up once per user: the private folder
// is asked for by every scene object made, and each lookup reads the user
// database again.
QString userName()
{
    static std::mutex guard;
    static uid_t cachedFor = uid_t(-1);
    static QString cached;
    const std::lock_guard<std::mutex> lock(guard);
    const uid_t user = geteuid();
    if (cached.isEmpty() || cachedFor != user) {
        cached = lookedUpUserName();
        cachedFor = user;
    }
    return cached;
}

} // namespace

QString QelTempFolder::GetPrivateTempRoot()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    if (base.isEmpty())
        return QString();
    const QString root = QDir(base).absoluteFilePath(QStringLiteral("keld3d-") + userName());
    const QByteArray native = QFile::encodeName(root);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    struct stat info;
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid())
        return QString();
    if ((info.st_mode & 0077) != 0 && ::chmod(native.constData(), 0700) != 0)
        return QString();
    return root;
}
