#include "Application/QelUISettings.h"

#include "Application/QelBoundedXML.h"
#include "Application/QelBuildVersion.h"
#include "Application/QelCryptFile.h"
#include "Application/QelInstallation.h"
#include "Application/QelLogWriter.h"
#include "Application/QelOutputFile.h"
#include "Application/QelProjectFileCheck.h"
#include "Application/QelProjectsFolder.h"
#include "Application/QelTempFolder.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QResource>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryFile>
#include <QUuid>
#include <QXmlStreamWriter>

#include <quazip.h>
#include <quazipfile.h>

#include <cstring>
#include <memory>

#ifndef KELD_VERSION
#define KELD_VERSION "0.0.0"
#endif
#ifndef KELD_BUILD_NUMBER
#define KELD_BUILD_NUMBER "0"
#endif
#ifndef KELD_BUILD_DATE
#define KELD_BUILD_DATE "Jan 1 1970"
#endif

namespace {

// True where the file holds exactly the bytes of the uncompressed resource.
bool SameAsResource(const QString &path, const QString &resourcePath)
{
    const QResource resource(resourcePath);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression || !resource.data())
        return false;
    QFile file(path);
    if (file.size() != resource.size() || !file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = resource.size();
    if (size == 0)
        return true;
    uchar *bytes = file.map(0, size);
    if (!bytes)
        return false;
    const bool same = std::memcmp(bytes, resource.data(), size_t(size)) == 0;
    file.unmap(bytes);
    return same;
}

const char SETTINGS_FILE[] = "settings.xml";
// A settings file holds a few kilobytes; one of this size is no settings file of ours.
constexpr qint64 SETTINGS_FILE_MAX_BYTES = qint64(16) * 1024 * 1024;
const char MACHINE_KEY_FILE[] = "machine-key";
const char DEFAULT_DISTANCE_UNIT[] = "Meters";
const char DEFAULT_WEIGHT_UNIT[] = "Kilograms";
const char DEFAULT_TEMPERATURE_UNIT[] = "Celcius";
const char DEFAULT_PRESSURE_UNIT[] = "Millibars";

void log(QEL_LOG_LEVELS level, const QString &message)
{
    QelLogWriter::GetWriter()->WriteLog(level, message);
}

// The build's date text ("Dec 7 2026"): the source's date (the last commit's, or
// SOURCE_DATE_EPOCH's), set by the build, not the compiler's clock.
QString buildDateText()
{
    return QStringLiteral(KELD_BUILD_DATE);
}

QString appDataLocation()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).absolutePath();
}

// A UUID text of the machine id when it holds 16 bytes of hex, the id as it is otherwise.
QByteArray keyFromMachineId(const QByteArray &id)
{
    const QByteArray raw = QByteArray::fromHex(id);
    if (id.size() == 32 && raw.size() == 16)
        return QUuid::fromRfc4122(raw).toString(QUuid::WithoutBraces).toUpper().toUtf8();
    return id;
}

} // namespace

QelUISettings *QelUISettings::currentInstance = nullptr;
bool QelUISettings::temporaryAudioData = false;

void QelUISettings::UseTemporaryAudioData()
{
    temporaryAudioData = true;
}

QString GetGitRepoCommitString()
{
    return QStringLiteral(KELD_BUILD_NUMBER);
}

QelUISettings *QelUISettings::GetInstance()
{
    if (!currentInstance)
        currentInstance = new QelUISettings();
    return currentInstance;
}

void QelUISettings::ResetInstance()
{
    delete currentInstance;
    currentInstance = nullptr;
}

bool QelUISettings::IsDebugLogEnabled()
{
    return currentInstance && currentInstance->debugLogs.load();
}

QByteArray QelUISettings::GetMachineKey()
{
    return MachineKeyFor(QSysInfo::machineUniqueId(), appDataLocation());
}

QByteArray QelUISettings::MachineKeyFor(const QByteArray &machineId, const QString &keyFolder)
{
    const QByteArray id = machineId.trimmed();
    if (!id.isEmpty())
        return keyFromMachineId(id);

    // No machine id: one random key, created once and readable by the user only.
    QDir().mkpath(keyFolder);
    const QString path = keyFolder + QLatin1Char('/') + QLatin1String(MACHINE_KEY_FILE);
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly)) {
        const QByteArray key = existing.readAll().trimmed();
        if (key.size() == 36)
            return key;
    }
    const QByteArray key = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toUtf8();
    QelOutputFile out(path);
    if (out.open() && out.SetPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) && out.write(key) == key.size()
        && out.Commit())
        return key;
    log(QEL_LOG_ERROR, QStringLiteral("The machine key could not be written: ") + out.ErrorMessage());
    return key;
}

QelUISettings::QelUISettings()
{
    log(QEL_LOG_DEBUG, QStringLiteral("Begin -> UI settings constructor"));

    version = QelBuildVersion::Version();
    buildNumber = GetGitRepoCommitString();
    buildDate = buildDateText();
    log(QEL_LOG_GENERAL, QStringLiteral("buildString : ") + buildNumber);
    detailedVersion = QStringLiteral("KELD 3D Version ") + version + QStringLiteral(" Build ") + buildNumber
        + QLatin1Char(' ') + buildDate;

    userHomeDirPath = QStandardPaths::writableLocation(QStandardPaths::HomeLocation) + QStringLiteral("/KELD 3D");

    // The user's font folder is only known once the data location exists, which
    // is not yet the case on the very first run.
    allUsersFontDir = QStringLiteral("/Library/Fonts");
    const QString dataLocation = appDataLocation();
    QDir dataDir(dataLocation);
    if (dataDir.exists() && dataDir.cdUp()) {
        currentUserFontDir = dataDir.absolutePath();
        if (dataDir.cd(QStringLiteral("Fonts")))
            currentUserFontDir = dataDir.absolutePath();
    }

    bundleParentDir = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../../..")).absolutePath();

    // The installation check leaves the home as it was: it makes the log's folder alone.
    if (!temporaryAudioData && !QDir().mkpath(dataLocation))
        log(QEL_LOG_DEBUG, QStringLiteral("Failed to create directory : ") + dataLocation);
    if (!QDir().mkpath(userHomeDirPath + QStringLiteral("/Logs")))
        log(QEL_LOG_DEBUG, QStringLiteral("Failed to create directory Logs"));
    appSpeakerDataDir = dataLocation + QStringLiteral("/Speaker Data");
    if (!temporaryAudioData) {
        makeFolder(dataLocation, QStringLiteral("Speaker Data"), QStringLiteral("Failed to create directory Speaker Data"));
        makeFolder(dataLocation, QStringLiteral("Help"), QStringLiteral("Failed to create directory Help"));
    }
    appDataLocalDir = dataLocation;

    // The temporary folder is this program's own, inside the user's private
    // one (not a shared /tmp name): a second program of the user has another.
    const QString tempRoot = QelTempFolder::GetPrivateTempRoot();
    if (!tempRoot.isEmpty()) {
        const QString temp = tempRoot + QLatin1Char('/') + QCoreApplication::applicationName();
        if (QDir().mkpath(temp))
            appTempDir = QDir(temp).absolutePath();
        else
            log(QEL_LOG_DEBUG, QStringLiteral("Failed to create temp directory."));
    } else {
        log(QEL_LOG_DEBUG, QStringLiteral("Failed to create temp directory."));
    }
    if (!appTempDir.isEmpty()) {
        tempSpeakerDataDir = appTempDir + QStringLiteral("/SpeakerData");
        if (!QDir().mkpath(tempSpeakerDataDir))
            log(QEL_LOG_DEBUG, QStringLiteral("Failed to create directory Speaker Data"));
    }

    // The installation check without a temporary folder copies no test noise at all.
    const QString audioParent = temporaryAudioData ? appTempDir : dataLocation;
    if (!audioParent.isEmpty()) {
        audioDataDir = audioParent + QStringLiteral("/Audio Data");
        makeFolder(audioParent, QStringLiteral("Audio Data"), QStringLiteral("Failed to create directory Audio Data"));
        refreshTestNoise();
    }

    userDocumentsDir = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation).value(0);
    const QStringList fonts = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
    systemFontDir = fonts.size() >= 3 ? fonts.at(2) : fonts.value(fonts.size() - 1);

    checkWritable(dataLocation, QStringLiteral("the settings cannot be saved"));
    checkWritable(userHomeDirPath + QStringLiteral("/Logs"), QStringLiteral("no log can be kept"));

    PopulateTemplate();
    readSettingsFile();

    decimationValue = 4.0;
    chunkSize = 5;
}

void QelUISettings::makeFolder(const QString &parent, const QString &name, const QString &failure)
{
    if (!QDir().mkpath(parent + QLatin1Char('/') + name))
        log(QEL_LOG_DEBUG, failure);
}

void QelUISettings::refreshTestNoise()
{
    const QString source = QStringLiteral(":/Audio Data/vorl_48.bin");
    const QString target = audioDataDir + QStringLiteral("/vorl_48.bin");
    const QFileDevice::Permissions permissions =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // A copy that is already the bundled file byte for byte stays: writing and syncing
    // 20 MB again is most of what making the settings costs. A link is replaced, as it
    // always was: the permissions set here would otherwise change the file it points to.
    if (!QFileInfo(target).isSymLink() && SameAsResource(target, source)) {
        QFile::setPermissions(target, permissions);
        return;
    }
    // A link goes first; a plain earlier copy is replaced only by a whole new one.
    if (QFileInfo(target).isSymLink())
        QFile::remove(target);
    QFile in(source);
    QelOutputFile out(target);
    if (!in.open(QIODevice::ReadOnly)) {
        log(QEL_LOG_ERROR, QStringLiteral("The test noise could not be read: ") + in.errorString());
        return;
    }
    if (!out.open() || !out.SetPermissions(permissions)) {
        log(QEL_LOG_ERROR, QStringLiteral("The test noise could not be copied: ") + out.ErrorMessage());
        return;
    }
    while (!in.atEnd()) {
        const QByteArray block = in.read(1 << 20);
        if (block.isEmpty() || out.write(block) != block.size())
            break;
    }
    if (!in.atEnd())
        out.Fail(in.errorString());
    if (!out.Commit())
        log(QEL_LOG_ERROR, QStringLiteral("The test noise could not be copied: ") + out.ErrorMessage());
}

QString QelUISettings::getResourcesPath() const
{
    return QelInstallation::ResourcesPath();
}

QString QelUISettings::getTemplatesPath() const
{
    return getResourcesPath() + QStringLiteral("Templates");
}

QString QelUISettings::getTemporaryTemplatesPath() const
{
    return appTempDir + QStringLiteral("/Templates/");
}

QString QelUISettings::getUserNameStd() const
{
    return QelInstallation::StandardUser();
}

QString QelUISettings::getPswdStd() const
{
    return QelInstallation::StandardPassword();
}

QString QelUISettings::getUserNamePlus() const
{
    return QelInstallation::PlusUser();
}

QString QelUISettings::getPswdPlus() const
{
    return QelInstallation::PlusPassword();
}

void QelUISettings::AddToRecentList(const QString &path)
{
    editRecentList(RecentEdit::Add, path);
}

void QelUISettings::RemoveFromRecentList(const QString &path)
{
    editRecentList(RecentEdit::Remove, path);
}

void QelUISettings::RemoveAllfromRecentList()
{
    editRecentList(RecentEdit::Clear, QString());
}

void QelUISettings::applyRecentEdit(QStringList &list, const RecentEdit &edit)
{
    // Adding and removing take out the first equal entry only.
    const int at = list.indexOf(edit.path);
    switch (edit.kind) {
    case RecentEdit::Add:
        if (at >= 0)
            list.removeAt(at);
        list.append(edit.path);
        break;
    case RecentEdit::Remove:
        if (at >= 0)
            list.removeAt(at);
        break;
    case RecentEdit::Clear:
        list.clear();
        break;
    }
}

void QelUISettings::editRecentList(RecentEdit::Kind kind, const QString &path)
{
    const RecentEdit edit{kind, path};
    applyRecentEdit(recentProjects, edit);
    pendingRecentEdits.append(edit);
    writeSettingsFile(nullptr);
}

void QelUISettings::RemoveTemplatesFromRecentList(const QString &path)
{
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const int at = templates.indexOf(name);
    if (at >= 0)
        templates.removeAt(at);
}

QString QelUISettings::GetFileChecksum(const QString &path)
{
    if (path.isEmpty())
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Installed loudspeaker files may be large; a fixed buffer keeps memory
    // flat, and whole-megabyte reads cost less than the device's small ones.
    constexpr qint64 CHUNK = 1 << 20;
    std::unique_ptr<char[]> buffer(new char[CHUNK]);
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (;;) {
        const qint64 n = file.read(buffer.get(), CHUNK);
        if (n < 0)
            return QString();
        if (n == 0)
            break;
        hash.addData(buffer.get(), int(n));
    }
    return QString::fromLatin1(hash.result().toHex().left(4));
}

void QelUISettings::RemoveAppTempDirectory()
{
    if (!appTempDir.isEmpty() && QDir(appTempDir).exists())
        QDir(appTempDir).removeRecursively();
}

void QelUISettings::PopulateTemplate()
{
    PopulateTemplate(getTemplatesPath());
}

void QelUISettings::PopulateTemplate(const QString &sourceFolder)
{
    templates.clear();
    const QStringList names = QDir(sourceFolder).entryList({QStringLiteral("*.keld")}, QDir::Files, QDir::Unsorted);
    // Without the private temporary folder there is nowhere safe to decipher to.
    const QString projectsFolder = QelProjectsFolder::Path();
    if (names.isEmpty() || appTempDir.isEmpty() || projectsFolder.isEmpty())
        return;
    const QString projects = projectsFolder + QLatin1Char('/');
    QDir().mkdir(projects);

    for (const QString &name : names) {
        const QString checkFolder = projects + name;
        QDir(checkFolder).removeRecursively();
        QDir().mkpath(checkFolder);

        QByteArray content;
        QelCryptFile device(QDir(sourceFolder).filePath(name), QelInstallation::FilePassword());
        if (device.open(QIODevice::ReadOnly)) {
            content = device.readAll();
            device.close();
        }

        if (!QDir().mkpath(getTemporaryTemplatesPath()))
            log(QEL_LOG_DEBUG, QStringLiteral("Failed to create directory Templates"));
        // Written whole: a longer copy from an earlier run must not leave its tail.
        const QString archive = getTemporaryTemplatesPath() + name;
        if (!QelOutputFile::WriteAll(archive, content))
            continue;

        if (unpackUpToProjectPart(archive, checkFolder, name)
            && QelProjectFileCheck::IsProjectXML(checkFolder + QStringLiteral("/project.xml")))
            templates.append(name);
    }
}

// Unpacks the archive's entries in order up to and including "project.xml".
// An entry whose name is not a plain file name would land outside the check
// folder: it ends the walk, as a damaged entry does.
bool QelUISettings::unpackUpToProjectPart(const QString &archive, const QString &checkFolder, const QString &name)
{
    QuaZip zip(archive);
    if (!zip.open(QuaZip::mdUnzip))
        return false;
    bool foundProject = false;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        const QString entryName = zip.getCurrentFileName();
        if (entryName.isEmpty() || entryName.contains(QLatin1Char('/')) || entryName.contains(QLatin1Char('\\'))
            || entryName == QLatin1String(".") || entryName == QLatin1String("..")) {
            log(QEL_LOG_ERROR, QStringLiteral("Template %1: refused archive entry outside its folder").arg(name));
            break;
        }
        QuaZipFile entry(&zip);
        if (!entry.open(QIODevice::ReadOnly))
            break;
        const QString outputPath = checkFolder + QLatin1Char('/') + entryName;
        QFile output(outputPath);
        if (!output.open(QIODevice::WriteOnly)) {
            entry.close();
            break;
        }
        bool copied = true;
        char buffer[4096];
        while (!entry.atEnd()) {
            const qint64 read = entry.read(buffer, sizeof buffer);
            if (read <= 0) {
                qWarning("Couldn't read %s", qUtf8Printable(outputPath));
                copied = false;
                break;
            }
            if (output.write(buffer, read) < read) {
                qWarning("Couldn't write to %s in %s", qUtf8Printable(outputPath), qUtf8Printable(name));
                copied = false;
                break;
            }
        }
        entry.close();
        output.close();
        if (!copied || entry.getZipError() != UNZ_OK)
            break;
        if (entryName == QLatin1String("project.xml")) {
            foundProject = true;
            break;
        }
    }
    zip.close();
    return foundProject;
}

void QelUISettings::applyFailureDefaults()
{
    showWelcomePage = true;
    applicationMode = QStringLiteral("PUBLIC");
    distanceUnit = QLatin1String(DEFAULT_DISTANCE_UNIT);
    weightUnit = QLatin1String(DEFAULT_WEIGHT_UNIT);
    temperatureUnit = QLatin1String(DEFAULT_TEMPERATURE_UNIT);
    pressureUnit = QLatin1String(DEFAULT_PRESSURE_UNIT);
    debugLogs = false;
    logLevel = 0;
    recentProjects.clear();
    decimationValue = 4.0;
    chunkSize = 5;
}

// Probes by creating a file: permission bits alone do not tell (a read-only
// file system, an ACL, a file standing where the folder should be).
void QelUISettings::checkWritable(const QString &folder, const QString &consequence)
{
    // The installation check makes no folder: where the folder is not there yet, the program
    // would make it in the nearest folder that is.
    QString probed = QDir::cleanPath(folder);
    while (temporaryAudioData && !QFileInfo::exists(probed) && QFileInfo(probed).dir().path() != probed)
        probed = QFileInfo(probed).dir().path();
    if (QFileInfo(probed).isDir()) {
        QTemporaryFile probe(probed + QStringLiteral("/.keld3d-probe-XXXXXX"));
        if (probe.open())
            return;
    }
    startupProblems.append(QStringLiteral("The folder %1 cannot be written: %2.").arg(QDir::toNativeSeparators(folder), consequence));
}

// The defaults replace what cannot be read; the file itself is moved beside it
// first (one copy, an older one replaced), so the save at exit never writes
// over the only copy of the user's settings.
void QelUISettings::setAsideUnreadable(const QString &path, const QString &reason)
{
    applyFailureDefaults();
    const QString kept = path + QStringLiteral(".unreadable");
    if (QFileInfo(kept).isDir())
        QDir(kept).removeRecursively();
    else
        QFile::remove(kept);
    const bool moved = QFile::rename(path, kept) || (QFile::copy(path, kept) && QFile::remove(path));
    unreadableFileInPlace = !moved;
    QString problem = QStringLiteral("The settings file %1 cannot be read (%2); the default settings are used")
                          .arg(QDir::toNativeSeparators(path), reason);
    if (moved)
        problem += QStringLiteral(" and the file is kept as %1.").arg(QDir::toNativeSeparators(kept));
    else
        problem += QStringLiteral("; it could not be kept aside, so it is not written over at exit.");
    startupProblems.append(problem);
}

namespace {

// The recent projects a settings document lists, in their order; at start-up
// only those whose file is still there.
QStringList recentListOf(const QDomDocument &document, bool existingOnly)
{
    QStringList list;
    const QDomElement recent = document.elementsByTagName(QStringLiteral("RecentProjectList")).item(0).toElement();
    for (QDomElement project = recent.firstChildElement(); !project.isNull();
         project = project.nextSiblingElement()) {
        const QString file = project.firstChildElement(QStringLiteral("ProjectName")).text();
        if (!file.isEmpty() && (!existingOnly || QFileInfo(file).isFile()))
            list.append(file);
    }
    return list;
}

} // namespace

bool QelUISettings::readRecentListOnDisk(QStringList &list) const
{
    const QString path = appDataLocalDir + QLatin1Char('/') + QLatin1String(SETTINGS_FILE);
    const QFileInfo info(path);
    if (!info.isFile() || info.size() == 0 || info.size() > SETTINGS_FILE_MAX_BYTES)
        return false;
    QelCryptFile device(path, GetMachineKey());
    if (!device.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = device.readAll();
    device.close();
    QDomDocument document;
    if (!QelBoundedXML::Parse(content, document, nullptr)
        || document.elementsByTagName(QStringLiteral("UISettings")).isEmpty())
        return false;
    list = recentListOf(document, false);
    return true;
}

void QelUISettings::readSettingsFile()
{
    const QString path = appDataLocalDir + QLatin1Char('/') + QLatin1String(SETTINGS_FILE);
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        applyFailureDefaults();
        log(QEL_LOG_DEBUG, QStringLiteral("In UI settings constructor - Settings XML file not found."));
        return;
    }
    {
        QFile plain(path);
        if (!info.isFile() || !plain.open(QIODevice::ReadOnly)) {
            log(QEL_LOG_DEBUG, QStringLiteral("In UI settings constructor - Settings XML file not found."));
            setAsideUnreadable(path, info.isFile() ? plain.errorString() : QStringLiteral("it is not a file"));
            return;
        }
    }
    // Start-up leaves an empty file until the first orderly exit fills it:
    // nothing to keep and nothing to report.
    if (info.size() == 0) {
        applyFailureDefaults();
        log(QEL_LOG_DEBUG, QStringLiteral("In UI settings constructor - Settings XML file parse error."));
        return;
    }
    if (info.size() > SETTINGS_FILE_MAX_BYTES) {
        log(QEL_LOG_DEBUG, QStringLiteral("In UI settings constructor - Settings XML file parse error."));
        setAsideUnreadable(path, QStringLiteral("it is larger than %1 bytes").arg(SETTINGS_FILE_MAX_BYTES));
        return;
    }
    QelCryptFile device(path, GetMachineKey());
    if (!device.open(QIODevice::ReadOnly)) {
        log(QEL_LOG_DEBUG, QStringLiteral("In UI settings constructor - cryptFile Settings XML file not found."));
        setAsideUnreadable(path, QStringLiteral("it cannot be deciphered"));
        return;
    }
    const QByteArray content = device.readAll();
    device.close();

    // The file may have been put there by anyone: read within the limits of
    // every outside document, so that a hostile one is set aside instead of
    // crashing every start.
    QDomDocument document;
    QString parseError;
    if (!QelBoundedXML::Parse(content, document, &parseError)) {
        log(QEL_LOG_DEBUG, QStringLiteral("In UI settings constructor - Settings XML file parse error."));
        setAsideUnreadable(path, QStringLiteral("damaged, or saved on another machine: %1").arg(parseError));
        return;
    }

    const QDomElement ui = document.elementsByTagName(QStringLiteral("UISettings")).item(0).toElement();
    auto text = [&ui](const char *name) { return ui.firstChildElement(QLatin1String(name)).text(); };
    auto present = [&ui](const char *name) { return !ui.firstChildElement(QLatin1String(name)).isNull(); };

    showWelcomePage = text("ShowWelcomePage") == QLatin1String("1");
    logLevel = text("LogLevel").toInt();
    applicationMode = text("ApplicationMode");

    // An empty distance unit resets all four; otherwise a unit that is missing
    // (or empty) takes its own default rather than an empty name.
    auto unit = [&](const char *name, const char *fallback) {
        const QString value = present(name) ? text(name) : QString();
        return value.isEmpty() ? QString::fromLatin1(fallback) : value;
    };
    if (text("DistanceUnit").isEmpty()) {
        distanceUnit = QLatin1String(DEFAULT_DISTANCE_UNIT);
        weightUnit = QLatin1String(DEFAULT_WEIGHT_UNIT);
        temperatureUnit = QLatin1String(DEFAULT_TEMPERATURE_UNIT);
        pressureUnit = QLatin1String(DEFAULT_PRESSURE_UNIT);
    } else {
        distanceUnit = text("DistanceUnit");
        weightUnit = unit("WeightUnit", DEFAULT_WEIGHT_UNIT);
        temperatureUnit = unit("TemperatureUnit", DEFAULT_TEMPERATURE_UNIT);
        pressureUnit = unit("PressureUnit", DEFAULT_PRESSURE_UNIT);
    }
    debugLogs = text("EnableDebugLogs") == QLatin1String("1");

    recentProjects = recentListOf(document, true);
    recentListLastOnDisk = recentListOf(document, false);

    decimationValue = 4.0;
    chunkSize = 5;
    log(QEL_LOG_DEBUG, QStringLiteral("End   <- UI settings constructor"));
}

bool QelUISettings::SaveSettings(QString *error)
{
    log(QEL_LOG_DEBUG, QStringLiteral("Begin -> QelUISettings::SaveSettings"));
    const bool saved = writeSettingsFile(error);
    log(QEL_LOG_DEBUG, QStringLiteral("End -> QelUISettings::SaveSettings"));
    return saved;
}

bool QelUISettings::writeSettingsFile(QString *error)
{
    const QString path = appDataLocalDir + QLatin1Char('/') + QLatin1String(SETTINGS_FILE);
    if (unreadableFileInPlace) {
        const QString reason = QStringLiteral("the unreadable settings file %1 could not be kept aside").arg(path);
        log(QEL_LOG_ERROR, QStringLiteral("Failed to save the settings file: ") + reason);
        if (error)
            *error = reason;
        return false;
    }

    // The list on disk may hold what another program of the user added or
    // removed since this one last read or wrote it: then this program's own
    // changes not written yet go onto that list.
    QStringList onDisk;
    if (readRecentListOnDisk(onDisk) && onDisk != recentListLastOnDisk) {
        for (const RecentEdit &edit : qAsConst(pendingRecentEdits))
            applyRecentEdit(onDisk, edit);
        recentProjects = onDisk;
    }

    QByteArray document;
    QXmlStreamWriter xml(&document);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("KELD3D"));
    xml.writeStartElement(QStringLiteral("UISettings"));
    xml.writeTextElement(QStringLiteral("ShowWelcomePage"), showWelcomePage ? QStringLiteral("1") : QStringLiteral("0"));
    xml.writeTextElement(QStringLiteral("LogLevel"), QString::number(logLevel));
    xml.writeTextElement(QStringLiteral("ApplicationMode"), applicationMode);
    xml.writeTextElement(QStringLiteral("DistanceUnit"), distanceUnit);
    xml.writeTextElement(QStringLiteral("WeightUnit"), weightUnit);
    xml.writeTextElement(QStringLiteral("TemperatureUnit"), temperatureUnit);
    xml.writeTextElement(QStringLiteral("PressureUnit"), pressureUnit);
    xml.writeTextElement(QStringLiteral("EnableDebugLogs"), debugLogs ? QStringLiteral("1") : QStringLiteral("0"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("RecentProjectList"));
    for (const QString &project : qAsConst(recentProjects)) {
        xml.writeStartElement(QStringLiteral("Project"));
        xml.writeTextElement(QStringLiteral("ProjectName"), project);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();

    QString failure;
    const bool saved = QelCryptFile::WriteWholeFile(path, GetMachineKey(), document, &failure);
    if (!saved) {
        log(QEL_LOG_ERROR, QStringLiteral("Failed to save the settings file: ") + failure);
        if (error)
            *error = failure;
    } else {
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        pendingRecentEdits.clear();
        recentListLastOnDisk = recentProjects;
    }

    return saved;
}
