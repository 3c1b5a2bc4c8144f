// The project archive: a plain zip (Zip64, deflate) of the project's working
// folder. Saving asks every part writer to write its part there and packs the
// folder; opening unpacks an archive into the project's fresh working folder
// and runs the part readers; the format check and the drawing lookup look into
// an archive without touching any project. Made anew for each operation by the
// project manager; keeps nothing between calls. GUI thread only.
//
// Member names read from an archive are used only when they are plain file
// names, and every file is written inside the folder it belongs to.
#pragma once

#include <QString>
#include <QtGlobal>
#include <QStringList>
#include <QVector>

#include <functional>

class QelProject;

// What a save or an open of a project file came to.
struct QelProjectFileResult {
    bool ok = false;
    // Why it failed, or what the caller should tell the user after a
    // successful open (parts that could not be read); empty otherwise.
    QString message;
    // Parts present in an opened archive that their reader could not read,
    // and files that a part names and that could not be read.
    QStringList unreadableParts;
    // Parts that every save writes and that an opened archive lacks: its
    // reader ran on nothing, so what the part holds is not in the project.
    QStringList missingParts;
    // One sentence per part whose reader refused values (not finite, out of
    // range) and kept defaults in their place: how many, and the first; and
    // one per part whose records lacked values that took their defaults.
    QStringList replacedValues;
};

// One part of the archive: its member name, how it is written and read.
struct QelProjectPart {
    QString fileName;
    // False only for the part whose failure never stops a save.
    bool stopsSave = true;
    // Position in the reading order (1 first); 0: not read back.
    int readRank = 0;
    // Writes the part at the path; false, with the reason in *error when
    // given, when the whole file could not be written.
    std::function<bool(QelProject &, const QString &path, QString *error)> write;
    // Reads the part at the path into the project; false when it could not be
    // read. Files of the folder that the part names and that could not be
    // read (a modified object's shape) are appended to *unreadable.
    std::function<bool(QelProject &, const QString &path, QStringList *unreadable)> read;
};

class QelProjectZipCreator
{
public:
    // Works with the program's parts (StandardParts).
    QelProjectZipCreator();
    // Works with the given parts, in writing order (tests).
    explicit QelProjectZipCreator(QVector<QelProjectPart> parts);

    // The parts of a project archive, in writing order. Tests may replace
    // them for every creator made afterwards; an empty list restores the
    // program's own.
    static QVector<QelProjectPart> StandardParts();
    static void ReplaceStandardParts(const QVector<QelProjectPart> &parts);

    // Writes the parts into the working folder and packs it into folder/fileName
    // (ending in ".keld"). The archive is built beside the target and replaces
    // it only when complete; on failure the previous file is untouched. A
    // success clears the project's modified flag.
    QelProjectFileResult SaveKeldFile(QelProject &project, const QString &fileName, const QString &folder);
    // Empties and refills the project's working folder from folder/fileName
    // and runs the part readers. name is the file name without extension.
    QelProjectFileResult OpenKeldFile(QelProject &project, QString name, const QString &fileName,
                                      const QString &folder);
    // "KELD3D", "KELDXT", "KELDXT_OLD" or empty (also for every failure);
    // reason, when given, receives why a file is not a project (as logged).
    QString ValidateProject(const QString &folder, const QString &fileName, QString *reason = nullptr);
    // The first plain member name ending in ".dxf", or empty.
    QString GetDXFFileName(const QString &folder, const QString &fileName);
    // Writes "patheximport.xml" into the working folder and packs it alone
    // into folder/fileName; fails when the parts hold no such writer.
    QelProjectFileResult SavePathexExportFile(QelProject &project, const QString &fileName, const QString &folder);
    // Whether a file exists at the project's projectFilePath.
    bool isFileSaved(const QelProject &project) const;

    // A member name that may be unpacked: a plain file name, no folder part,
    // not "." or "..", not the "__MACOSX" resource folder.
    static bool IsPlainMemberName(const QString &name);

    // The most an open or a format check unpacks, in bytes: one part, one
    // side file, the whole archive. A member past its limit (declared or
    // found while it is copied) refuses the open.
    struct UnpackLimits {
        qint64 partBytes;
        qint64 sideFileBytes;
        qint64 archiveBytes;
    };
    static UnpackLimits DefaultUnpackLimits();
    static UnpackLimits CurrentUnpackLimits();
    // Tests may lower the limits for every creator made afterwards; the
    // defaults come back with ResetUnpackLimits.
    static void SetUnpackLimits(const UnpackLimits &limits);
    static void ResetUnpackLimits();

private:
    QVector<QelProjectPart> parts;
    UnpackLimits limits;
};
