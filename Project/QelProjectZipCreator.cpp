#include "Project/QelProjectZipCreator.h"

#include "Application/QelLogWriter.h"
#include "Processor/QelDeviceConfigurationXMLParser.h"
#include "Project/QelGeometryXMLParser.h"
#include "Project/QelLoudspeakerXMLParser.h"
#include "Project/QelMicrophoneXMLParser.h"
#include "Project/QelProject.h"
#include "Project/QelProjectXMLParser.h"
#include "Viewer/QelMeasurementViewerXMLParser.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <algorithm>
#include <functional>
#include <optional>

#include <unistd.h>
#include <zlib.h>

namespace {

const QString XML_SUFFIX = QStringLiteral(".xml");
const QString KELD_SUFFIX = QStringLiteral(".keld");
const QString ZIP_SUFFIX = QStringLiteral(".zip");
const QString PATHEX_PART = QStringLiteral("patheximport.xml");

std::optional<QVector<QelProjectPart>> &replacedParts()
{
    static std::optional<QVector<QelProjectPart>> parts;
    return parts;
}

QelProjectFileResult failure(const QString &message)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, message);
    QelProjectFileResult result;
    result.message = message;
    return result;
}

// Member names come from outside: control characters must not split a log line.
QString printable(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    return out;
}

void logSkippedMember(const QString &member)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_GENERAL,
                                        QStringLiteral("Skipped archive member that is not a plain file name : ") +
                                            printable(member));
}

// The copy loop of every transfer between a file and an archive member.
bool copyData(QIODevice &source, QIODevice &target, const QString &filePath, const QString &archiveName)
{
    char buffer[4096];
    while (!source.atEnd()) {
        const qint64 read = source.read(buffer, sizeof buffer);
        if (read <= 0) {
            qWarning("Couldn't read %s", qUtf8Printable(filePath));
            return false;
        }
        if (target.write(buffer, read) != read) {
            qWarning("Couldn't write to %s in %s", qUtf8Printable(filePath), qUtf8Printable(archiveName));
            return false;
        }
    }
    return true;
}

// The archive's current member written to folder/member. The member name is
// plain, and the file must still land directly in the folder once links are
// resolved.
bool unpackCurrentMember(QuaZip &zip, const QString &member, const QString &canonicalFolder)
{
    const QString target = canonicalFolder + QLatin1Char('/') + member;
    if (QFileInfo(QFileInfo(target).absolutePath()).canonicalFilePath() != canonicalFolder ||
        QFileInfo(target).isSymLink()) {
        logSkippedMember(member);
        return false;
    }
    QuaZipFile input(&zip);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    QFile output(target);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        input.close();
        return false;
    }
    const bool copied = copyData(input, output, target, zip.getZipName());
    output.close();
    input.close();
    return copied && output.error() == QFile::NoError && input.getZipError() == UNZ_OK;
}

enum class Walk { Complete, NotAZip, Stopped, Damaged };

// Visits the plain members of the archive in archive order (the others are
// logged and skipped) until visit returns false.
Walk walkPlainMembers(const QString &archivePath, const std::function<bool(QuaZip &, const QString &)> &visit)
{
    QuaZip zip(archivePath);
    if (!zip.open(QuaZip::mdUnzip))
        return Walk::NotAZip;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        const QString member = zip.getCurrentFileName();
        if (!QelProjectZipCreator::IsPlainMemberName(member)) {
            logSkippedMember(member);
            continue;
        }
        if (!visit(zip, member)) {
            zip.close();
            return Walk::Stopped;
        }
    }
    const int walkError = zip.getZipError();
    zip.close();
    return walkError != UNZ_OK || zip.getZipError() != UNZ_OK ? Walk::Damaged : Walk::Complete;
}

// Packs the files, each under its bare name, into a file beside the target
// that replaces the target only when complete and on disk.
QelProjectFileResult packFiles(const QStringList &files, const QString &targetPath)
{
    QSaveFile out(targetPath);
    if (!out.open(QIODevice::WriteOnly))
        return failure(QStringLiteral("Cannot write the project file %1: %2").arg(targetPath, out.errorString()));
    // Any early return below leaves the target as it was.
    const auto abandon = [&out](const QString &message) {
        out.cancelWriting();
        return failure(message);
    };

    // QuaZip must not close the device: only commit() may put it in place.
    QuaZip zip(&out);
    zip.setAutoClose(false);
    zip.setZip64Enabled(true);
    if (!zip.open(QuaZip::mdCreate))
        return abandon(QStringLiteral("Cannot create the project file %1.").arg(targetPath));

    for (const QString &path : files) {
        QFile input(path);
        if (!input.open(QIODevice::ReadOnly)) {
            zip.close();
            return abandon(QStringLiteral("Cannot read %1 while writing %2.").arg(path, targetPath));
        }
        QuaZipFile member(&zip);
        const QuaZipNewInfo info(QFileInfo(path).fileName(), path);
        if (!member.open(QIODevice::WriteOnly, info, nullptr, 0, Z_DEFLATED, Z_DEFAULT_COMPRESSION)) {
            zip.close();
            return abandon(QStringLiteral("Cannot add %1 to %2.").arg(path, targetPath));
        }
        const bool copied = copyData(input, member, path, targetPath);
        input.close();
        member.close();
        if (!copied || member.getZipError() != UNZ_OK || zip.getZipError() != UNZ_OK) {
            zip.close();
            return abandon(QStringLiteral("Cannot write %1 into %2.").arg(path, targetPath));
        }
    }
    zip.close();
    if (zip.getZipError() != UNZ_OK)
        return abandon(QStringLiteral("Cannot complete the project file %1.").arg(targetPath));

    // The new archive must be on disk before it takes the old one's place;
    // commit() does not report a failed sync, so it is checked here.
    if (!out.flush() || ::fsync(out.handle()) != 0)
        return abandon(QStringLiteral("Cannot complete the project file %1.").arg(targetPath));
    if (!out.commit())
        return failure(QStringLiteral("Cannot replace the project file %1.").arg(targetPath));

    QelProjectFileResult result;
    result.ok = true;
    return result;
}

// The regular files of the working folder in case-insensitive name order.
// Hidden entries, sub-folders and links are not part of a project.
QStringList filesToPack(const QString &folder)
{
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Unsorted);
    QStringList files;
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink() || !entry.isFile()) {
            QelLogWriter::GetWriter()->WriteLog(QEL_LOG_GENERAL, QStringLiteral("Not packed, not a plain file : ") +
                                                                     entry.fileName());
            continue;
        }
        files << entry.absoluteFilePath();
    }
    std::sort(files.begin(), files.end(), [](const QString &a, const QString &b) {
        const QString nameA = QFileInfo(a).fileName();
        const QString nameB = QFileInfo(b).fileName();
        const int folded = nameA.compare(nameB, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : nameA < nameB;
    });
    return files;
}

// The working folder of a project, made sure to be a folder directly inside
// "projects", without the trailing "/"; empty when it is not.
QString privateWorkingFolder(const QelProject &project)
{
    const QString projects = QelProject::ProjectsFolder();
    if (projects.isEmpty() || project.workingFolder.isEmpty())
        return QString();
    const QString folder = QDir::cleanPath(project.workingFolder);
    if (QFileInfo(folder).absolutePath() != QDir::cleanPath(projects) || QFileInfo(folder).fileName().isEmpty())
        return QString();
    return folder;
}

} // namespace

QelProjectZipCreator::QelProjectZipCreator() : parts(StandardParts())
{
}

QelProjectZipCreator::QelProjectZipCreator(QVector<QelProjectPart> parts) : parts(std::move(parts))
{
}

QVector<QelProjectPart> QelProjectZipCreator::StandardParts()
{
    if (replacedParts())
        return *replacedParts();
    // Writing order. The parts whose classes are not in the program yet
    // (patheximport.xml, MVTraceManagement.xml) join
    // this table at their place when they arrive.
    QVector<QelProjectPart> table;

    // Read first: the units, venue limits and layers it restores are what
    // the later readers convert with, test against and place on.
    QelProjectPart settings;
    settings.fileName = QStringLiteral("project.xml");
    settings.readRank = 1;
    settings.write = [](QelProject &project, const QString &path, QString *error) {
        return QelProjectXMLParser().SaveXMLFile(project, path, error);
    };
    settings.read = [](QelProject &project, const QString &path, QStringList *unreadable) {
        QelProjectXMLParser parser;
        const bool read = parser.ReadXMLData(project, path);
        // What a readable part could not rebuild (a layer's drawing, say).
        if (unreadable) {
            for (const QString &what : parser.UnreadableSections())
                *unreadable << QStringLiteral("project.xml (") + what + QLatin1Char(')');
        }
        return read;
    };
    table << settings;

    // Read after the loudspeaker and microphone parts: its groups of
    // loudspeakers name their members by identity.
    QelProjectPart geometry;
    geometry.fileName = QStringLiteral("geometry.xml");
    geometry.readRank = 5;
    geometry.write = [](QelProject &project, const QString &path, QString *error) {
        return QelGeometryXMLParser().SaveXMLFile(project, path, error);
    };
    geometry.read = [](QelProject &project, const QString &path, QStringList *unreadable) {
        return QelGeometryXMLParser().ReadXMLData(project, path, unreadable);
    };
    table << geometry;

    QelProjectPart device;
    device.fileName = QStringLiteral("deviceconfiguration.xml");
    device.readRank = 4;
    device.write = [](QelProject &project, const QString &path, QString *error) {
        return QelDeviceConfigurationXMLParser().SaveXMLFile(project, path, error);
    };
    device.read = [](QelProject &project, const QString &path, QStringList *) {
        return QelDeviceConfigurationXMLParser().ReadXMLData(project, path);
    };
    table << device;

    // The response viewer's view file, read last: after the trace file.
    QelProjectPart viewer;
    viewer.fileName = QStringLiteral("measurementviewer.xml");
    viewer.readRank = 7;
    viewer.write = [](QelProject &project, const QString &path, QString *error) {
        return QelMeasurementViewerXMLParser::GetInstance()->SaveXMLFile(project, path, error);
    };
    viewer.read = [](QelProject &project, const QString &path, QStringList *) {
        return QelMeasurementViewerXMLParser::GetInstance()->ReadXMLDataOnSaveLoad(project, path);
    };
    table << viewer;

    // Read right after project.xml, whose units and layers it relies on.
    QelProjectPart loudspeakers;
    loudspeakers.fileName = QStringLiteral("loudspeaker.xml");
    loudspeakers.readRank = 2;
    loudspeakers.write = [](QelProject &project, const QString &path, QString *error) {
        return QelLoudspeakerXMLParser().SaveXMLFile(project, path, error);
    };
    loudspeakers.read = [](QelProject &project, const QString &path, QStringList *) {
        return QelLoudspeakerXMLParser().ReadXMLData(project, path);
    };
    table << loudspeakers;

    // Read right after the loudspeaker part; the geometry part's groups may
    // name microphones by identity.
    QelProjectPart microphones;
    microphones.fileName = QStringLiteral("microphone.xml");
    microphones.readRank = 3;
    microphones.write = [](QelProject &project, const QString &path, QString *error) {
        return QelMicrophoneXMLParser().SaveXMLFile(project, path, error);
    };
    microphones.read = [](QelProject &project, const QString &path, QStringList *) {
        return QelMicrophoneXMLParser().ReadXMLData(project, path);
    };
    table << microphones;

    return table;
}

void QelProjectZipCreator::ReplaceStandardParts(const QVector<QelProjectPart> &parts)
{
    if (parts.isEmpty())
        replacedParts().reset();
    else
        replacedParts() = parts;
}

bool QelProjectZipCreator::IsPlainMemberName(const QString &name)
{
    return QelProject::IsPlainFileName(name) && name != QLatin1String("__MACOSX");
}

QelProjectFileResult QelProjectZipCreator::SaveKeldFile(QelProject &project, const QString &fileName,
                                                        const QString &folder)
{
    const QString archivePath = folder + QLatin1Char('/') + fileName;
    const QString workFolder = privateWorkingFolder(project);
    if (workFolder.isEmpty())
        return failure(QStringLiteral("The project has no private working folder; %1 was not written.").arg(archivePath));
    if (!QelProject::MakeFolder(workFolder))
        return failure(QStringLiteral("Cannot create the working folder %1.").arg(workFolder));

    for (const QelProjectPart &part : qAsConst(parts)) {
        if (!part.write)
            continue;
        QString error;
        if (part.write(project, workFolder + QLatin1Char('/') + part.fileName, &error))
            continue;
        if (part.stopsSave)
            return failure(QStringLiteral("Cannot write the project part %1: %2").arg(part.fileName, error));
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR,
                                            QStringLiteral("Cannot write the project part %1: %2").arg(part.fileName, error));
    }

    QelProjectFileResult result = packFiles(filesToPack(workFolder), archivePath);
    if (result.ok)
        project.isModified = false;
    return result;
}

QelProjectFileResult QelProjectZipCreator::OpenKeldFile(QelProject &project, QString name, const QString &fileName,
                                                        const QString &folder)
{
    QelLogWriter *log = QelLogWriter::GetWriter();
    log->WriteLog(QEL_LOG_DEBUG, QStringLiteral("Begin -> OpenKeldFile"));
    const QString archivePath = folder + QLatin1Char('/') + fileName;

    const QString workFolder = privateWorkingFolder(project);
    if (workFolder.isEmpty())
        return failure(QStringLiteral("The project has no private working folder; %1 was not opened.").arg(archivePath));
    QDir work(workFolder);
    if (work.exists() && !work.removeRecursively())
        return failure(QStringLiteral("Cannot empty the working folder %1.").arg(workFolder));
    if (!QDir().mkpath(workFolder))
        return failure(QStringLiteral("Cannot create the working folder %1.").arg(workFolder));
    const QString canonicalFolder = QFileInfo(workFolder).canonicalFilePath();

    const bool current = fileName.endsWith(KELD_SUFFIX);
    QString failedMember;
    const Walk walk = walkPlainMembers(archivePath, [&](QuaZip &zip, const QString &member) {
        if (!current && member.contains(XML_SUFFIX))
            name = member.chopped(4);
        if (unpackCurrentMember(zip, member, canonicalFolder))
            return true;
        failedMember = member;
        return false;
    });
    QString refusal;
    if (walk == Walk::NotAZip)
        refusal = QStringLiteral("Cannot open %1 as a project archive.").arg(archivePath);
    else if (walk == Walk::Stopped)
        refusal = QStringLiteral("Cannot unpack %1 from %2.").arg(printable(failedMember), archivePath);
    else if (walk == Walk::Damaged)
        refusal = QStringLiteral("The project archive %1 is damaged.").arg(archivePath);
    else if (!current && QFileInfo::exists(workFolder + QLatin1Char('/') + name + XML_SUFFIX))
        refusal = QStringLiteral("%1 holds a scenario of the older product, which cannot be opened here.").arg(archivePath);
    if (!refusal.isEmpty()) {
        // The project stays empty, and so does its folder: the next save must
        // not pack what a failed open left half unpacked.
        work.removeRecursively();
        QDir().mkpath(workFolder);
        return failure(refusal);
    }

    project.setIsObjCreatedFromSavedProp(true);

    QVector<QelProjectPart> readers;
    for (const QelProjectPart &part : qAsConst(parts))
        if (part.read && part.readRank > 0)
            readers << part;
    std::stable_sort(readers.begin(), readers.end(),
                     [](const QelProjectPart &a, const QelProjectPart &b) { return a.readRank < b.readRank; });

    QelProjectFileResult result;
    result.ok = true;
    for (const QelProjectPart &part : qAsConst(readers)) {
        const QString path = workFolder + QLatin1Char('/') + part.fileName;
        const bool present = QFileInfo::exists(path);
        QStringList unreadableFiles;
        if (!part.read(project, path, &unreadableFiles) && present) {
            log->WriteLog(QEL_LOG_ERROR, QStringLiteral("Error: Cannot read file ") + part.fileName);
            result.unreadableParts << part.fileName;
        }
        result.unreadableParts << unreadableFiles;
        // Every save writes every part: a current archive without one was
        // damaged or put together by hand, and opening it silently would
        // pass a project without (say) its venue for the saved one.
        if (!present && current && part.write) {
            log->WriteLog(QEL_LOG_ERROR, QStringLiteral("Error: The project part %1 is missing from %2")
                                             .arg(part.fileName, archivePath));
            result.missingParts << part.fileName;
        }
    }
    QStringList told;
    if (!result.unreadableParts.isEmpty())
        told << QStringLiteral("These parts of %1 could not be read: %2.")
                    .arg(archivePath, result.unreadableParts.join(QStringLiteral(", ")));
    if (!result.missingParts.isEmpty())
        told << QStringLiteral("These parts are missing from %1: %2.")
                    .arg(archivePath, result.missingParts.join(QStringLiteral(", ")));
    result.message = told.join(QLatin1Char('\n'));
    log->WriteLog(QEL_LOG_DEBUG, QStringLiteral("End   <- OpenKeldFile"));
    return result;
}

QString QelProjectZipCreator::ValidateProject(const QString &folder, const QString &fileName)
{
    QString baseName = fileName;
    const bool current = fileName.endsWith(KELD_SUFFIX);
    if (current)
        baseName.chop(5);
    else if (fileName.endsWith(ZIP_SUFFIX))
        baseName.chop(4);

    // A fresh folder of its own: a fixed name derived from the file could be
    // the working folder of an open project.
    const QString projects = QelProject::ProjectsFolder();
    if (projects.isEmpty() || !QDir().mkpath(projects))
        return QString();
    QTemporaryDir scratch(projects + QStringLiteral("/check-XXXXXX"));
    if (!scratch.isValid())
        return QString();
    const QString canonicalScratch = QFileInfo(scratch.path()).canonicalFilePath();

    const Walk walk = walkPlainMembers(folder + QLatin1Char('/') + fileName, [&](QuaZip &zip, const QString &member) {
        if (!current && member.contains(XML_SUFFIX))
            baseName = member.chopped(4);
        if (member != QLatin1String("project.xml") && member != baseName + XML_SUFFIX)
            return true;
        return unpackCurrentMember(zip, member, canonicalScratch);
    });
    const QString archivePath = folder + QLatin1Char('/') + fileName;
    if (walk != Walk::Complete) {
        // The caller's message only says the file is not a project; the log
        // keeps which file and why.
        const QFileInfo file(archivePath);
        const QString why = !file.exists()          ? QStringLiteral("no such file")
                            : file.size() == 0      ? QStringLiteral("the file is empty")
                            : walk == Walk::NotAZip ? QStringLiteral("not a zip archive, or cut short")
                                                    : QStringLiteral("its members cannot all be read");
        QelLogWriter::GetWriter()->WriteLog(
            QEL_LOG_ERROR,
            QStringLiteral("Error: %1 is not a project archive that can be read: %2").arg(printable(archivePath), why));
        return QString();
    }

    if (current) {
        if (QelProjectXMLParser().IsValidKELD3DProject(canonicalScratch + QStringLiteral("/project.xml")))
            return QStringLiteral("KELD3D");
        QelLogWriter::GetWriter()->WriteLog(
            QEL_LOG_ERROR, QStringLiteral("Error: %1 is not a project archive that can be read: no readable project.xml")
                               .arg(printable(archivePath)));
        return QString();
    }

    QFile scenario(canonicalScratch + QLatin1Char('/') + baseName + XML_SUFFIX);
    QDomDocument document;
    if (!scenario.open(QIODevice::ReadOnly | QIODevice::Text) || !document.setContent(&scenario, false)) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, QStringLiteral("Error: Cannot read file") + scenario.errorString());
        return QString();
    }
    const QString savedFrom =
        document.firstChildElement(QStringLiteral("ns2:scenario")).attribute(QStringLiteral("savedFrom"));
    if (savedFrom.contains(QLatin1String("KELD XT 1.2"), Qt::CaseInsensitive) ||
        savedFrom.contains(QLatin1String("KELD EXP 1.2"), Qt::CaseInsensitive))
        return QStringLiteral("KELDXT");
    if (savedFrom.contains(QLatin1String("KELD"), Qt::CaseSensitive))
        return QStringLiteral("KELDXT_OLD");
    return QString();
}

QString QelProjectZipCreator::GetDXFFileName(const QString &folder, const QString &fileName)
{
    QString found;
    walkPlainMembers(folder + QLatin1Char('/') + fileName, [&found](QuaZip &, const QString &member) {
        if (member.endsWith(QLatin1String(".dxf")))
            found = member;
        return found.isEmpty();
    });
    return found;
}

QelProjectFileResult QelProjectZipCreator::SavePathexExportFile(QelProject &project, const QString &fileName,
                                                                const QString &folder)
{
    const QString exportPath = folder + QLatin1Char('/') + fileName;
    const auto part = std::find_if(parts.cbegin(), parts.cend(), [](const QelProjectPart &p) {
        return p.fileName == PATHEX_PART && p.write;
    });
    if (part == parts.cend())
        return failure(QStringLiteral("The output-channel export is not available; %1 was not written.").arg(exportPath));
    const QString workFolder = privateWorkingFolder(project);
    if (workFolder.isEmpty() || !QelProject::MakeFolder(workFolder))
        return failure(QStringLiteral("The project has no private working folder; %1 was not written.").arg(exportPath));
    const QString partPath = workFolder + QLatin1Char('/') + PATHEX_PART;
    QString error;
    if (!part->write(project, partPath, &error))
        return failure(QStringLiteral("Cannot write the project part %1: %2").arg(PATHEX_PART, error));
    return packFiles({partPath}, exportPath);
}

bool QelProjectZipCreator::isFileSaved(const QelProject &project) const
{
    return !project.projectFilePath.isEmpty() && QFileInfo(project.projectFilePath).isFile();
}
