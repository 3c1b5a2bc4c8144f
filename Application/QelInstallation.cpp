#include "Application/QelInstallation.h"

#include "Application/QelConstants.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>

namespace {

// Compiled-in values of the installation settings.
const char DEFAULT_FILE_PASSWORD[] = "VornKelsad";
const char DEFAULT_STANDARD_USER[] = "standard";
const char DEFAULT_STANDARD_PASSWORD[] = "k7#Rt2pX!m9Lq4zWv8s";
const char DEFAULT_PLUS_USER[] = "plus";
const char DEFAULT_PLUS_PASSWORD[] = "Hb3$Nw6yTe1@Gc5uJr0";

// The largest installation file read: a few keys, far below this.
constexpr qint64 kLargestInstallationFile = 4 * 1024 * 1024;

struct Values {
    bool loaded = false;
    QString file;
    QString readFrom;
    QString problem;
    bool filePasswordSet = false;
    QString filePassword;
    QString standardUser;
    QString standardPassword;
    QString plusUser;
    QString plusPassword;
    QString catalogueBaseAddress;
    QString helpSite;
    QString releaseNotes;
    QString riggingSafetyLimits;
    QString amperageCalculator;
};

QMutex valuesLock;
Values values;

Values current()
{
    QMutexLocker lock(&valuesLock);
    if (!values.loaded) {
        const QString path = values.file.isEmpty() ? QelInstallation::InstallationFile() : values.file;
        values.readFrom = path;
        // Only a regular file is read (a link to one too): a FIFO would block the start for
        // good, a folder or a device is no settings file. The built-in values then hold.
        // Nor a file far larger than settings ever are: it would be read whole into memory.
        const QFileInfo info(path);
        const bool regular = !info.exists() || info.isFile();
        const bool readable = regular && (!info.exists() || info.size() <= kLargestInstallationFile);
        if (!regular)
            values.problem = QStringLiteral("The installation settings file %1 is not a regular file; it is not "
                                            "read, and the built-in settings hold")
                                 .arg(QDir::toNativeSeparators(path));
        else if (!readable)
            values.problem = QStringLiteral("The installation settings file %1 holds %2 bytes, more than the %3 a "
                                            "settings file may hold; it is not read, and the built-in settings hold")
                                 .arg(QDir::toNativeSeparators(path))
                                 .arg(info.size())
                                 .arg(QStringLiteral("4 MB"));
        QSettings ini(readable ? path : QString(), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("Secrets"));
        values.filePasswordSet = readable && ini.contains(QStringLiteral("FilePassword"));
        values.filePassword = ini.value(QStringLiteral("FilePassword"), QString::fromLatin1(DEFAULT_FILE_PASSWORD)).toString();
        values.standardUser = ini.value(QStringLiteral("StandardUser"), QString::fromLatin1(DEFAULT_STANDARD_USER)).toString();
        values.standardPassword = ini.value(QStringLiteral("StandardPassword"), QString::fromLatin1(DEFAULT_STANDARD_PASSWORD)).toString();
        values.plusUser = ini.value(QStringLiteral("PlusUser"), QString::fromLatin1(DEFAULT_PLUS_USER)).toString();
        values.plusPassword = ini.value(QStringLiteral("PlusPassword"), QString::fromLatin1(DEFAULT_PLUS_PASSWORD)).toString();
        ini.endGroup();
        values.catalogueBaseAddress = ini.value(QStringLiteral("Catalogue/BaseAddress")).toString().trimmed();
        ini.beginGroup(QStringLiteral("Help"));
        values.helpSite = ini.value(QStringLiteral("SiteAddress"), QelConst::URL_HELP_ROOT).toString().trimmed();
        values.releaseNotes = ini.value(QStringLiteral("ReleaseNotes"), QelConst::URL_RELEASE_NOTES).toString().trimmed();
        values.riggingSafetyLimits =
            ini.value(QStringLiteral("RiggingSafetyLimits"), QelConst::URL_RIGGING_SAFETY).toString().trimmed();
        ini.endGroup();
        values.amperageCalculator =
            ini.value(QStringLiteral("Tools/AmperageCalculator"), QelConst::URL_AMPERAGE_CALCULATOR).toString().trimmed();
        values.loaded = true;
    }
    return values;
}

// The resources folder beside the executable: "../Resources" in the build tree, or, where
// that is missing and "../share/keld3d" exists, the install tree's; true for the latter.
bool resourcesFolder(QString *folder)
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    const QString buildTree = QDir::cleanPath(exeDir + QStringLiteral("/../Resources"));
    const QString installTree = QDir::cleanPath(exeDir + QStringLiteral("/../share/keld3d"));
    const bool installed = !QFileInfo(buildTree).isDir() && QFileInfo(installTree).isDir();
    if (folder)
        *folder = installed ? installTree : buildTree;
    return installed;
}

} // namespace

QString QelInstallation::ResourcesPath()
{
    QString folder;
    resourcesFolder(&folder);
    return folder + QLatin1Char('/');
}

bool QelInstallation::Installed()
{
    return resourcesFolder(nullptr);
}

QString QelInstallation::InstallationFile()
{
    QString folder;
    if (resourcesFolder(&folder))
        folder = ConfigurationFolder(QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/..")));
    return folder + QStringLiteral("/installation.ini");
}

QString QelInstallation::ConfigurationFolder(const QString &prefix)
{
    const QString clean = QDir::cleanPath(prefix);
    if (clean == QLatin1String("/usr") || clean == QLatin1String("/"))
        return QStringLiteral("/etc/keld3d");
    return clean + QStringLiteral("/etc/keld3d");
}

QByteArray QelInstallation::FilePassword()
{
    return current().filePassword.toLatin1();
}

bool QelInstallation::FilePasswordSet()
{
    return current().filePasswordSet;
}

QString QelInstallation::Problem()
{
    return current().problem;
}

QString QelInstallation::ReadFile()
{
    return current().readFrom;
}

QString QelInstallation::FilePasswordMismatch(const QString &unopened)
{
    if (FilePasswordSet())
        return QStringLiteral("The file password set in %1 (FilePassword) does not open the installed data (%2): set it "
                              "to the password the data were enciphered with, or leave the key out for the built-in one")
            .arg(QDir::toNativeSeparators(ReadFile()), QDir::toNativeSeparators(unopened));
    return QStringLiteral("The built-in file password (%1 sets no FilePassword) does not open the installed data (%2): "
                          "set FilePassword there to the password the data were enciphered with")
        .arg(QDir::toNativeSeparators(ReadFile()), QDir::toNativeSeparators(unopened));
}

QByteArray QelInstallation::ResourceFilePassword()
{
    return QByteArray(DEFAULT_FILE_PASSWORD);
}

QString QelInstallation::StandardUser()
{
    return current().standardUser;
}

QString QelInstallation::StandardPassword()
{
    return current().standardPassword;
}

QString QelInstallation::PlusUser()
{
    return current().plusUser;
}

QString QelInstallation::PlusPassword()
{
    return current().plusPassword;
}

QString QelInstallation::CatalogueBaseAddress()
{
    return current().catalogueBaseAddress;
}

QString QelInstallation::HelpSiteAddress()
{
    return current().helpSite;
}

QString QelInstallation::ReleaseNotesAddress()
{
    return current().releaseNotes;
}

QString QelInstallation::RiggingSafetyLimitsAddress()
{
    return current().riggingSafetyLimits;
}

QString QelInstallation::AmperageCalculatorAddress()
{
    return current().amperageCalculator;
}

void QelInstallation::Reload(const QString &installationFile)
{
    QMutexLocker lock(&valuesLock);
    values = Values();
    values.file = installationFile;
}
