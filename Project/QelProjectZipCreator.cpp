#include "Project/QelProjectZipCreator.h"

#include "Application/QelBoundedXML.h"
#include "Application/QelLogWriter.h"
#include "Application/QelOutputFile.h"
#include "Import/QelKeldXTParser.h"
#include "Processor/QelGradientSteering.h"
#include "Project/QelProject.h"
#include "Project/QelProjectArchiveHelpers.h"
#include "Project/QelProjectXMLParser.h"
#include "Project/QelXMLSection.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/unzip.h>
#include <quazip/zip.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtGlobal>

#include <algorithm>
#include <functional>
#include <new>
#include <optional>

#include <cerrno>
#include <cstring>

#include <unistd.h>
#include <zlib.h>

// The helpers the archive's unpacking here and its packing (QelProjectZipCreatorPack.cpp) share.
namespace projectarchive {

// The processors' export part, as the parts table (QelProjectZipCreatorParts.cpp)
// names it.
const QString PATHEX_PART = QStringLiteral("patheximport.xml");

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

} // namespace projectarchive

namespace {

using projectarchive::failure;
using projectarchive::PATHEX_PART;
using projectarchive::printable;
using projectarchive::privateWorkingFolder;
using projectarchive::removeStrayCopies;

const QString XML_SUFFIX = QStringLiteral(".xml");
const QString KELD_SUFFIX = QStringLiteral(".keld");
const QString ZIP_SUFFIX = QStringLiteral(".zip");

void logSkippedMember(const QString &member)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_GENERAL,
                                        QStringLiteral("Skipped archive member that is not a plain file name : ") +
                                            printable(member));
}

// What one archive may unpack. A part is read into memory whole and parsed
// into a document tree (QelBoundedXML's limit); side files (shapes, drawings)
// are read by their own readers; the whole is written to the private folder.
// The largest design we know of (bench_project_file: 2,000 venue objects,
// 200 arrays, a modified object of 200,000 triangles) unpacks to 160 MB, its
// geometry part 159 MB of it: a part may be three times that, the archive
// twelve times.
constexpr qint64 ARCHIVE_MAX_PART_BYTES = QelBoundedXML::MAX_BYTES;
constexpr qint64 ARCHIVE_MAX_SIDE_FILE_BYTES = qint64(512) * 1024 * 1024;
constexpr qint64 ARCHIVE_MAX_TOTAL_BYTES = qint64(2048) * 1024 * 1024;

std::optional<QelProjectZipCreator::UnpackLimits> &loweredLimits()
{
    static std::optional<QelProjectZipCreator::UnpackLimits> limits;
    return limits;
}
// Members one archive may list: a project has its parts, one shape file per
// modified object and its drawings.
constexpr int ARCHIVE_MAX_MEMBERS = 100000;
// Names this long make QuaZip read past what it filled; no part or side file
// of ours comes near.
constexpr qint64 ARCHIVE_MAX_MEMBER_NAME_BYTES = 255;

// What unpacking an archive has copied so far, against the archive's limit.
struct UnpackBudget {
    explicit UnpackBudget(const QelProjectZipCreator::UnpackLimits &limits) : limits(limits) {}
    QelProjectZipCreator::UnpackLimits limits;
    qint64 archiveBytes = 0;
    QString refusal;
};

// The archive's current member written to folder/member, copying at most
// limit bytes (and the archive's remaining budget). The member name is plain,
// and the file must still land directly in the folder once links are
// resolved. A member larger than its limit stops the copy at the first byte
// past it, leaves no file, and says why in budget->refusal.
bool unpackCurrentMember(QuaZip &zip, const QString &member, const QString &canonicalFolder, qint64 limit,
                         UnpackBudget *budget)
{
    const QString target = canonicalFolder + QLatin1Char('/') + member;
    if (QFileInfo(QFileInfo(target).absolutePath()).canonicalFilePath() != canonicalFolder ||
        QFileInfo(target).isSymLink()) {
        logSkippedMember(member);
        return false;
    }
    const qint64 archiveLeft = budget->limits.archiveBytes - budget->archiveBytes;
    const qint64 allowed = std::min(limit, archiveLeft);
    const auto tooLarge = [&]() {
        budget->refusal = allowed == limit
                              ? QStringLiteral("%1 is larger than the %2 bytes a member may hold")
                                    .arg(printable(member))
                                    .arg(limit)
                              : QStringLiteral("its members together are larger than the %1 bytes an archive may hold")
                                    .arg(budget->limits.archiveBytes);
        return false;
    };
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(zip.getUnzFile(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    if (info.uncompressed_size > quint64(allowed))
        return tooLarge();

    QuaZipFile input(&zip);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    QFile output(target);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        input.close();
        return false;
    }
    // The declared size may lie: the copy itself stops past the limit.
    bool copied = true;
    bool over = false;
    qint64 written = 0;
    char buffer[16384];
    while (!input.atEnd()) {
        const qint64 read = input.read(buffer, sizeof buffer);
        if (read <= 0) {
            qWarning("Couldn't read %s", qUtf8Printable(target));
            copied = false;
            break;
        }
        if (written + read > allowed) {
            over = true;
            break;
        }
        if (output.write(buffer, read) != read) {
            qWarning("Couldn't write to %s in %s", qUtf8Printable(target), qUtf8Printable(zip.getZipName()));
            copied = false;
            break;
        }
        written += read;
    }
    output.close();
    input.close();
    budget->archiveBytes += written;
    if (over) {
        QFile::remove(target);
        return tooLarge();
    }
    if (!copied || output.error() != QFile::NoError || input.getZipError() != UNZ_OK) {
        QFile::remove(target);
        return false;
    }
    return true;
}

enum class Walk { Complete, NotAZip, Stopped, Damaged };

// Visits the plain members of the archive in archive order (the others are
// logged and skipped) until visit returns false. Only a regular file is
// opened: a pipe or a device named like a project would never answer. A
// member whose name is too long is skipped before QuaZip reads the name.
Walk walkPlainMembers(const QString &archivePath, const std::function<bool(QuaZip &, const QString &)> &visit,
                      bool tell = true)
{
    if (!QFileInfo(archivePath).isFile())
        return Walk::NotAZip;
    QuaZip zip(archivePath);
    if (!zip.open(QuaZip::mdUnzip))
        return Walk::NotAZip;
    int members = 0;
    int longNames = 0;
    int notPlain = 0;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        if (++members > ARCHIVE_MAX_MEMBERS) {
            QelLogWriter::GetWriter()->WriteLog(
                QEL_LOG_ERROR, QStringLiteral("The archive %1 lists more than %2 members")
                                   .arg(printable(archivePath))
                                   .arg(ARCHIVE_MAX_MEMBERS));
            zip.close();
            return Walk::Damaged;
        }
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip.getUnzFile(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
            zip.close();
            return Walk::Damaged;
        }
        if (info.size_filename > quint64(ARCHIVE_MAX_MEMBER_NAME_BYTES)) {
            ++longNames;
            continue;
        }
        const QString member = zip.getCurrentFileName();
        if (!QelProjectZipCreator::IsPlainMemberName(member)) {
            // The first few by name; an archive of thousands must not flood the log.
            if (tell && ++notPlain <= 10)
                logSkippedMember(member);
            continue;
        }
        if (!visit(zip, member)) {
            zip.close();
            return Walk::Stopped;
        }
    }
    if (tell && notPlain > 10)
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_GENERAL,
                                            QStringLiteral("Skipped %1 archive members in all that are not plain file "
                                                           "names")
                                                .arg(notPlain));
    if (tell && longNames > 0)
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_GENERAL,
                                            QStringLiteral("Skipped %1 archive members whose names are longer than %2 "
                                                           "bytes")
                                                .arg(longNames)
                                                .arg(ARCHIVE_MAX_MEMBER_NAME_BYTES));
    const int walkError = zip.getZipError();
    zip.close();
    return walkError != UNZ_OK || zip.getZipError() != UNZ_OK ? Walk::Damaged : Walk::Complete;
}

// The kinds of side file a project carries besides its parts: shapes of
// modified objects and drawing copies.
bool IsSideFileKind(const QString &member)
{
    for (const char *suffix : {".brep", ".dxf", ".skp"})
        if (member.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
            return true;
    return false;
}

// The drawing files the project part names (its layers' "dxfFileName" and
// "skpFileName"): the side files besides shapes that an open unpacks.
QSet<QString> drawingFilesNamed(const QString &projectPart)
{
    QSet<QString> names;
    QFile file(projectPart);
    const QFileInfo info(projectPart);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return names;
    const QByteArray bytes = QelBoundedXML::ReadAtMost(file, info.size(), QelBoundedXML::MAX_BYTES);
    if (!QelBoundedXML::Check(bytes, nullptr))
        return names;
    QXmlStreamReader reader(bytes);
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringRef name = reader.name();
        if (name == QLatin1String("dxfFileName") || name == QLatin1String("skpFileName")) {
            const QString text = reader.readElementText(QXmlStreamReader::SkipChildElements);
            if (!text.isEmpty())
                names.insert(text);
        }
    }
    return names;
}

} // namespace

QelProjectZipCreator::QelProjectZipCreator() : parts(StandardParts()), limits(CurrentUnpackLimits())
{
}

QelProjectZipCreator::QelProjectZipCreator(QVector<QelProjectPart> parts)
    : parts(std::move(parts)), limits(CurrentUnpackLimits())
{
}

QelProjectZipCreator::UnpackLimits QelProjectZipCreator::DefaultUnpackLimits()
{
    return {ARCHIVE_MAX_PART_BYTES, ARCHIVE_MAX_SIDE_FILE_BYTES, ARCHIVE_MAX_TOTAL_BYTES};
}

QelProjectZipCreator::UnpackLimits QelProjectZipCreator::CurrentUnpackLimits()
{
    return loweredLimits() ? *loweredLimits() : DefaultUnpackLimits();
}

void QelProjectZipCreator::SetUnpackLimits(const UnpackLimits &limits)
{
    // Never above the defaults: the reader of a part has its own.
    const UnpackLimits most = DefaultUnpackLimits();
    loweredLimits() = UnpackLimits{std::min(limits.partBytes, most.partBytes),
                                   std::min(limits.sideFileBytes, most.sideFileBytes),
                                   std::min(limits.archiveBytes, most.archiveBytes)};
}

void QelProjectZipCreator::ResetUnpackLimits()
{
    loweredLimits().reset();
}

bool QelProjectZipCreator::IsPlainMemberName(const QString &name)
{
    return QelProject::IsPlainFileName(name) && name != QLatin1String("__MACOSX");
}

QelProjectFileResult QelProjectZipCreator::OpenKeldFile(QelProject &project, QString name, const QString &fileName,
                                                        const QString &folder)
{
    QelLogWriter *log = QelLogWriter::GetWriter();
    log->WriteLog(QEL_LOG_DEBUG, QStringLiteral("Begin -> OpenKeldFile"));
    const QString archivePath = folder + QLatin1Char('/') + fileName;
    removeStrayCopies(archivePath);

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
    // The parts first, then the side files: shapes (".brep", named by the
    // geometry part's identities and names), drawings (".dxf", ".skp") and
    // whatever else the project part names as a drawing. Anything else would
    // only be carried into the next save unread.
    QSet<QString> partNames = {QStringLiteral("measurementviewer.xml"), PATHEX_PART,
                               QStringLiteral("MVTraceManagement.xml")};
    for (const QelProjectPart &part : qAsConst(parts))
        partNames.insert(part.fileName);
    QString failedMember;
    UnpackBudget budget(limits);
    QStringList ignored;
    QSet<QString> drawings;
    Walk walk = Walk::Complete;
    for (int pass = 0; pass < 2 && walk == Walk::Complete; ++pass) {
        if (pass == 1)
            drawings = drawingFilesNamed(workFolder + QStringLiteral("/project.xml"));
        walk = walkPlainMembers(archivePath, [&](QuaZip &zip, const QString &member) {
            if (!current && member.contains(XML_SUFFIX))
                name = member.chopped(4);
            // An older product's scenario counts as a part of its archive.
            const bool isPart = partNames.contains(member) || (!current && member.endsWith(XML_SUFFIX));
            const bool isSide = !isPart && (IsSideFileKind(member) || drawings.contains(member));
            if (pass == 0 ? !isPart : !isSide) {
                if (pass == 1 && !isPart)
                    ignored << member;
                return true;
            }
            if (unpackCurrentMember(zip, member, canonicalFolder,
                                    isPart ? limits.partBytes : limits.sideFileBytes, &budget))
                return true;
            failedMember = member;
            return false;
        }, pass == 0);
    }
    if (!ignored.isEmpty())
        log->WriteLog(QEL_LOG_GENERAL, QStringLiteral("Not unpacked, %1 archive members that no part names: %2")
                                           .arg(ignored.size())
                                           .arg(printable(ignored.mid(0, 10).join(QStringLiteral(", ")))));
    QString refusal;
    if (walk == Walk::NotAZip)
        refusal = QStringLiteral("Cannot open %1 as a project archive.").arg(archivePath);
    else if (walk == Walk::Stopped && !budget.refusal.isEmpty())
        refusal = QStringLiteral("Cannot open %1: %2.").arg(archivePath, budget.refusal);
    else if (walk == Walk::Stopped)
        refusal = QStringLiteral("Cannot unpack %1 from %2.").arg(printable(failedMember), archivePath);
    else if (walk == Walk::Damaged)
        refusal = QStringLiteral("The project archive %1 is damaged.").arg(archivePath);
    const QString scenarioPath = workFolder + QLatin1Char('/') + name + XML_SUFFIX;
    const bool scenario = refusal.isEmpty() && !current && QFileInfo::exists(scenarioPath);
    QelXMLSection::ValueTally scenarioValues;
    // The scenario's loudspeaker systems the read left out, told as the
    // loudspeaker part's are.
    QStringList scenarioLeftOut;
    if (scenario) {
        // The older product's scenario is read in place of our parts. A
        // document that cannot be read changes nothing of the project.
        const bool wasFromSaved = project.getIsObjCreatedFromSavedProp();
        project.setIsObjCreatedFromSavedProp(true);
        QString why;
        bool read = false;
        try {
            QelKeldXTParser parser;
            read = parser.ReadXMLData(project, scenarioPath, &why);
            scenarioLeftOut = parser.leftOut.Texts();
        } catch (const std::bad_alloc &) {
            why = QStringLiteral("not enough memory");
        }
        if (!read) {
            project.setIsObjCreatedFromSavedProp(wasFromSaved);
            refusal = QStringLiteral("The scenario %1 of %2 cannot be read: %3.")
                          .arg(printable(name + XML_SUFFIX), archivePath, why);
        }
    }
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
        if (!scenario && part.read && part.readRank > 0)
            readers << part;
    std::stable_sort(readers.begin(), readers.end(),
                     [](const QelProjectPart &a, const QelProjectPart &b) { return a.readRank < b.readRank; });

    QelProjectFileResult result;
    result.ok = true;
    // The reasons the readers gave for the parts they could not read, by part.
    QHash<QString, QString> partReasons;
    if (scenarioValues.Count() > 0) {
        result.replacedValues << scenarioValues.Message(printable(name + XML_SUFFIX));
        log->WriteLog(QEL_LOG_ERROR, result.replacedValues.last());
    }
    for (const QString &what : qAsConst(scenarioLeftOut)) {
        log->WriteLog(QEL_LOG_ERROR, printable(name + XML_SUFFIX) + QStringLiteral(": ") + what);
        result.unreadableParts << printable(name + XML_SUFFIX) + QStringLiteral(" (") + what + QLatin1Char(')');
    }
    for (const QelProjectPart &part : qAsConst(readers)) {
        const QString path = workFolder + QLatin1Char('/') + part.fileName;
        const bool present = QFileInfo::exists(path);
        QStringList unreadableFiles;
        // A reader that runs out of memory on a hostile part leaves that part
        // unread; what it made so far stays, as after any other failure.
        bool read = false;
        // Values a reader refuses (not finite, out of range) are told once per part.
        QelXMLSection::ValueTally refusedValues;
        try {
            read = part.read(project, path, &unreadableFiles);
        } catch (const std::bad_alloc &) {
            log->WriteLog(QEL_LOG_ERROR, QStringLiteral("Error: not enough memory to read ") + part.fileName);
        }
        if (refusedValues.Count() > 0) {
            const QString replaced = refusedValues.Message(part.fileName);
            log->WriteLog(QEL_LOG_ERROR, replaced);
            result.replacedValues << replaced;
        }
        if (refusedValues.MissingCount() > 0) {
            const QString defaulted = refusedValues.MissingMessage(part.fileName);
            log->WriteLog(QEL_LOG_ERROR, defaulted);
            result.replacedValues << defaulted;
        }
        if (!read && present) {
            log->WriteLog(QEL_LOG_ERROR, QStringLiteral("Error: Cannot read file ") + part.fileName);
            result.unreadableParts << part.fileName;
            // A reader that says why the part could not be read names it with
            // its reason ("microphone.xml (reason)"): the message tells the
            // reason with the part's name, the list keeps the name alone.
            const QString withReason = part.fileName + QStringLiteral(" (");
            for (int i = unreadableFiles.size() - 1; i >= 0; --i) {
                if (!unreadableFiles.at(i).startsWith(withReason))
                    continue;
                if (!partReasons.contains(part.fileName))
                    partReasons.insert(part.fileName, unreadableFiles.at(i));
                unreadableFiles.removeAt(i);
            }
        }
        result.unreadableParts << unreadableFiles;
        // Every save writes every part: a current archive without one was
        // damaged or put together by hand, and opening it silently would
        // pass a project without (say) its venue for the saved one. The part
        // that never stops a save (the traces) is there only when written.
        if (!present && current && part.write && part.stopsSave) {
            log->WriteLog(QEL_LOG_ERROR, QStringLiteral("Error: The project part %1 is missing from %2")
                                             .arg(part.fileName, archivePath));
            result.missingParts << part.fileName;
        }
    }
    // The delays read hold the designer's own delay and the steering of the
    // steered gradient arrays: each output takes its steering part back.
    QelGradientSteering::Adopt(&project);
    QStringList told;
    if (!result.unreadableParts.isEmpty()) {
        QStringList named;
        for (const QString &unreadable : qAsConst(result.unreadableParts))
            named << partReasons.value(unreadable, unreadable);
        told << QStringLiteral("These parts of %1 could not be read: %2.")
                    .arg(archivePath, named.join(QStringLiteral(", ")));
    }
    if (!result.missingParts.isEmpty())
        told << QStringLiteral("These parts are missing from %1: %2.")
                    .arg(archivePath, result.missingParts.join(QStringLiteral(", ")));
    told << result.replacedValues;
    result.message = told.join(QLatin1Char('\n'));
    log->WriteLog(QEL_LOG_DEBUG, QStringLiteral("End   <- OpenKeldFile"));
    return result;
}

QString QelProjectZipCreator::ValidateProject(const QString &folder, const QString &fileName, QString *reason)
{
    const auto refuse = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return QString();
    };
    if (reason)
        reason->clear();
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
        return refuse(QStringLiteral("the private temporary folder cannot be made"));
    QTemporaryDir scratch(projects + QStringLiteral("/check-XXXXXX"));
    if (!scratch.isValid())
        return refuse(QStringLiteral("the private temporary folder cannot be made"));
    const QString canonicalScratch = QFileInfo(scratch.path()).canonicalFilePath();
    UnpackBudget budget(limits);

    const Walk walk = walkPlainMembers(folder + QLatin1Char('/') + fileName, [&](QuaZip &zip, const QString &member) {
        if (!current && member.contains(XML_SUFFIX))
            baseName = member.chopped(4);
        if (member != QLatin1String("project.xml") && member != baseName + XML_SUFFIX)
            return true;
        return unpackCurrentMember(zip, member, canonicalScratch, limits.partBytes, &budget);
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
        return refuse(why);
    }

    if (current) {
        if (QelProjectXMLParser().IsValidKELD3DProject(canonicalScratch + QStringLiteral("/project.xml")))
            return QStringLiteral("KELD3D");
        QelLogWriter::GetWriter()->WriteLog(
            QEL_LOG_ERROR, QStringLiteral("Error: %1 is not a project archive that can be read: no readable project.xml")
                               .arg(printable(archivePath)));
        return refuse(QStringLiteral("no readable project.xml"));
    }

    QDomDocument document;
    QString error;
    if (!QelBoundedXML::ReadFile(canonicalScratch + QLatin1Char('/') + baseName + XML_SUFFIX, document, &error)) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, QStringLiteral("Error: Cannot read file ") + error);
        return refuse(QStringLiteral("cannot read ") + error);
    }
    const QString savedFrom =
        document.firstChildElement(QStringLiteral("ns2:scenario")).attribute(QStringLiteral("savedFrom"));
    if (savedFrom.contains(QLatin1String("KELD XT 1.2"), Qt::CaseInsensitive) ||
        savedFrom.contains(QLatin1String("KELD EXP 1.2"), Qt::CaseInsensitive))
        return QStringLiteral("KELDXT");
    if (savedFrom.contains(QLatin1String("KELD"), Qt::CaseSensitive))
        return QStringLiteral("KELDXT_OLD");
    return refuse(QStringLiteral("it names no program that saved it"));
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

