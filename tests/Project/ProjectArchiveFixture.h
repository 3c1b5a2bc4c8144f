// Helpers of the project-file tests: hand-made zip archives written member by
// member (so names and order are whatever a test needs, hostile ones
// included), test parts that record the order in which they are called, and a
// listing of an archive by the system's own zip tool rather than our reader.
#pragma once

#include "MainWindow/QelMessageBox.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectZipCreator.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>
#include <utility>

namespace ArchiveFixture {

using Members = QVector<std::pair<QString, QByteArray>>;

// Writes a zip with exactly these members, in this order, under these names.
inline bool WriteZip(const QString &path, const Members &members)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const auto &member : members) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(member.first)))
            return false;
        file.write(member.second);
        file.close();
        if (file.getZipError() != UNZ_OK)
            return false;
    }
    zip.close();
    return zip.getZipError() == UNZ_OK;
}

// Every member of the archive by name, read through our zip library.
inline QMap<QString, QByteArray> Unpack(const QString &path)
{
    QMap<QString, QByteArray> parts;
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return parts;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile member(&zip);
        if (member.open(QIODevice::ReadOnly))
            parts.insert(zip.getCurrentFileName(), member.readAll());
    }
    return parts;
}

inline QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Damages the stored bytes of one member in place, leaving the archive's
// directory intact: the format check still passes, unpacking that member fails.
inline bool DamageMember(const QString &path, const QByteArray &member)
{
    QByteArray bytes = ReadAll(path);
    const int name = bytes.indexOf(member);
    const int header = name - 30;
    if (name < 30 || bytes.mid(header, 4) != QByteArray("PK\x03\x04", 4))
        return false;
    auto word = [&](int at) { return int(uchar(bytes[at])) | int(uchar(bytes[at + 1])) << 8; };
    const int data = header + 30 + word(header + 26) + word(header + 28);
    if (data + 24 > bytes.size())
        return false;
    for (int i = 4; i < 24; ++i)
        bytes[data + i] = char(bytes[data + i] ^ 0x5a);
    return WriteFile(path, bytes);
}

inline QByteArray RandomBytes(int size)
{
    QByteArray bytes(size, '\0');
    for (char &c : bytes)
        c = static_cast<char>(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// Every file below the folder, as paths relative to it, sorted.
inline QStringList FilesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// "zipinfo -v" of the archive: the system's unzip reading the file on its own.
inline QString ZipInfoVerbose(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("unzip"), {QStringLiteral("-Z"), QStringLiteral("-v"), path});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The ids of the extra fields of the local header at offset (zip's own
// layout: signature, fixed fields, name, then id-size-data records).
inline QVector<quint16> LocalHeaderExtraIds(const QByteArray &archive, qint64 offset)
{
    const auto u16 = [&](qint64 at) {
        return static_cast<quint16>(static_cast<quint8>(archive.at(at)) | static_cast<quint8>(archive.at(at + 1)) << 8);
    };
    QVector<quint16> ids;
    if (offset < 0 || offset + 30 > archive.size() || !archive.mid(offset, 4).startsWith("PK\x03\x04"))
        return ids;
    const qint64 nameLength = u16(offset + 26);
    const qint64 extraLength = u16(offset + 28);
    qint64 at = offset + 30 + nameLength;
    const qint64 end = at + extraLength;
    while (at + 4 <= end && end <= archive.size()) {
        ids << u16(at);
        at += 4 + u16(at + 2);
    }
    return ids;
}

// "zipinfo -1": the member names in archive order.
inline QStringList ZipInfoNames(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("unzip"), {QStringLiteral("-Z"), QStringLiteral("-1"), path});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {QStringLiteral("<unzip failed>")};
    return QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The archive's parts in writing order with the reading rank of each, as the
// project file lays them out.
struct PartRow {
    const char *name;
    int readRank;
    bool stopsSave;
};
inline const QVector<PartRow> &ProjectPartRows()
{
    static const QVector<PartRow> rows = {
        {"project.xml", 1, true},           {"geometry.xml", 5, true},     {"deviceconfiguration.xml", 4, true},
        {"measurementviewer.xml", 7, true}, {"patheximport.xml", 0, true}, {"loudspeaker.xml", 2, true},
        {"microphone.xml", 3, true},        {"MVTraceManagement.xml", 6, false},
    };
    return rows;
}

// Test parts that write "<name/>" and record every call as "write name" or
// "read name" ("read name unmarked" when the project does not carry the
// saved-properties mark); a part named in failing returns false from both.
struct RecordingParts {
    std::shared_ptr<QStringList> calls = std::make_shared<QStringList>();
    std::shared_ptr<QStringList> failing = std::make_shared<QStringList>();

    QVector<QelProjectPart> Parts() const
    {
        QVector<QelProjectPart> parts;
        for (const PartRow &row : ProjectPartRows()) {
            QelProjectPart part;
            part.fileName = QString::fromLatin1(row.name);
            part.readRank = row.readRank;
            part.stopsSave = row.stopsSave;
            const auto log = calls;
            const auto fails = failing;
            const QString name = part.fileName;
            part.write = [log, fails, name](QelProject &, const QString &path, QString *error) {
                *log << QStringLiteral("write ") + name;
                if (fails->contains(name)) {
                    if (error)
                        *error = QStringLiteral("refused by the test");
                    return false;
                }
                return WriteFile(path, "<" + name.toUtf8() + "/>\n");
            };
            if (row.readRank > 0) {
                part.read = [log, fails, name](QelProject &project, const QString &path, QStringList *) {
                    // Readers rely on the saved-properties mark being set before them.
                    *log << QStringLiteral("read ") + name +
                                (project.getIsObjCreatedFromSavedProp() ? QString() : QStringLiteral(" unmarked"));
                    return !fails->contains(name) && QFile::exists(path);
                };
            }
            parts << part;
        }
        return parts;
    }
};

// Closes every project and puts the disk back as the main window leaves it at
// exit (no "projects" folder), with the test's own folder emptied; message
// boxes and parts are the program's again.
inline void ResetProjectsOnDisk(const QString &testFolder)
{
    QelProjectManager::DeleteInstance();
    QelProjectZipCreator::ReplaceStandardParts({});
    QelProjectZipCreator::ResetUnpackLimits();
    QelMessageBox::SetHook({});
    QDir(QelProject::ProjectsFolder()).removeRecursively();
    QDir(testFolder).removeRecursively();
    QDir().mkpath(testFolder);
}

// Every message box is answered OK and kept in shown.
inline void RecordMessages(QList<QelShownMessage> *shown)
{
    shown->clear();
    QelMessageBox::SetHook([shown](const QelShownMessage &message) {
        *shown << message;
        return QMessageBox::Ok;
    });
}

} // namespace ArchiveFixture
