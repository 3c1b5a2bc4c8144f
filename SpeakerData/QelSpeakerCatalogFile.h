// The one reader and writer of the loudspeaker catalogue "catalog.json". Every
// reader (the update window, the product names) parses through it, so they
// agree on missing keys, wrong types and refused entries. Stateless.
//
// Missing keys and wrongly typed values read as empty values (empty text,
// size 0, no members). An entry whose prefix is not a plain file prefix, or
// whose checksum is not four hexadecimal digits, is left out and logged: both
// end up in file names and download addresses. A checksum in capitals stays: it
// is safe in a name, and compared as text it marks its file as differing.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;
class QelSpeakerCatalogData;

class QelSpeakerCatalogFile
{
public:
    QelSpeakerCatalogFile() = delete;

    // A new catalogue record (owned by the caller), or null when the document
    // is empty, not an object or not JSON at all ("catalog.json object is
    // empty" at debug level). Left-out entries are described in `refused`.
    static QelSpeakerCatalogData *Parse(const QByteArray &content, QStringList *refused = nullptr);

    // The largest catalogue read: the maker's whole line is a few dozen
    // models of some hundred bytes each; ten thousand models fit several
    // times over, and start-up never reads a file without bound.
    static constexpr qint64 MAX_BYTES = 16 * 1024 * 1024;

    // Parse of the file's content; null also when the file cannot be read,
    // is no regular file or is larger than MAX_BYTES (logged at level 0).
    static QelSpeakerCatalogData *Read(const QString &path, QStringList *refused = nullptr);

    // Writes everything the device holds into the file, whole or not at all:
    // a failed write keeps the previous file. Returns whether it was written.
    static bool SaveFileToDisk(const QString &fileName, QIODevice *device);

    // Letters, digits, "-" and "_", starting with a letter or digit: a name
    // that stays inside the data folder and carries no extension.
    static bool IsValidPrefix(const QString &prefix);
    // Four hexadecimal digits of either case; empty stands for a file the entry
    // does not list.
    static bool IsValidChecksum(const QString &checksum);
};
