#include "Application/QelTempFolder.h"

#include <QDir>
#include <QStandardPaths>

#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString userName()
{
    if (const passwd *entry = getpwuid(geteuid())) {
        const QString name = QString::fromLocal8Bit(entry->pw_name);
        if (!name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".."))
            return name;
    }
    return QString::number(geteuid());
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
