// Generated file contents, their catalogue checksum, catalogue entries and the
// catalogue document listing them, for the catalogue tests.
#pragma once

#include "SpeakerData/QelSpeakerDataSyncService.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

// Bytes that follow from the seed, so every file differs from every other.
inline QByteArray content(const QString &seed, int size)
{
    QByteArray out;
    QByteArray block = seed.toUtf8();
    while (out.size() < size) {
        block = QCryptographicHash::hash(block, QCryptographicHash::Sha256);
        out += block;
    }
    return out.left(size);
}

// The four-character checksum the catalogue lists for the bytes.
inline QString checksumOf(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().left(4));
}

// One catalogue entry and the bytes of its files by extension.
struct CatalogueEntry {
    QString name;
    QString prefix;
    bool rigging = false;
    QMap<QString, QByteArray> files;
    QString checksum(const QString &extension) const { return checksumOf(files.value(extension)); }
    QString serverName(const QString &extension) const
    {
        return QelSpeakerDataSyncService::ServerFileName(prefix, checksum(extension), extension);
    }
};

// The catalogue document of the entries (one family, the rigging set "Test
// Rigging"); capitals writes the checksums in capitals.
inline QByteArray catalogueJson(const QList<CatalogueEntry> &list, bool capitals = false)
{
    auto file = [capitals](const CatalogueEntry &e, const QString &ext) {
        const QString sum = e.checksum(ext);
        return QJsonObject{{"checksum", capitals ? sum.toUpper() : sum},
                           {"size", e.files.value(ext).size()},
                           {"updated", "2026-12-01"}};
    };
    QJsonArray parts;
    QJsonArray speakers;
    for (const CatalogueEntry &e : list) {
        QJsonObject o{{"name", e.name}, {"prefix", e.prefix}};
        for (const QString &ext : e.files.keys())
            o.insert(ext.mid(1), file(e, ext));
        (e.rigging ? parts : speakers).append(o);
    }
    const QJsonObject catalog{{"rigging", QJsonObject{{"name", "Test Rigging"}, {"parts", parts}}},
                              {"speaker_families", QJsonArray{QJsonObject{{"name", "F"}, {"speakers", speakers}}}}};
    return QJsonDocument(QJsonObject{{"catalog", catalog}}).toJson();
}

// The whole file, or nothing when it cannot be read.
inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
