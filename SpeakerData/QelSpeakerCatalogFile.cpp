#include "SpeakerData/QelSpeakerCatalogFile.h"

#include "Application/QelLogWriter.h"
#include "Application/QelOutputFile.h"
#include "SpeakerData/FileProperties.h"
#include "SpeakerData/QelRiggingFileDetails.h"
#include "SpeakerData/QelSpeakerCatalogData.h"
#include "SpeakerData/QelSpeakerFamilyItem.h"
#include "SpeakerData/QelSpeakerFileDetails.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr int MAX_PREFIX_LENGTH = 100;

FileProperties *readFileProperties(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    auto *properties = new FileProperties;
    properties->checksum = object.value(QStringLiteral("checksum")).toString();
    const QJsonValue size = object.value(QStringLiteral("size"));
    if (size.isDouble()) {
        // Sizes beyond 32 bits, fractions and negative sizes are no size.
        const double bytes = size.toDouble();
        if (bytes >= 0 && bytes <= INT_MAX && std::floor(bytes) == bytes)
            properties->size = qint32(bytes);
    }
    properties->updated = object.value(QStringLiteral("updated")).toString();
    return properties;
}

// Why an entry must be left out, or an empty text when it may stay.
QString refusal(const QJsonObject &entry, const QStringList &fileKeys)
{
    const QString prefix = entry.value(QStringLiteral("prefix")).toString();
    // A missing prefix stays: such an entry names no file and the product
    // names give it no path.
    if (!prefix.isEmpty() && !QelSpeakerCatalogFile::IsValidPrefix(prefix))
        return QStringLiteral("prefix \"%1\" is not a file prefix").arg(prefix.left(MAX_PREFIX_LENGTH));
    for (const QString &key : fileKeys) {
        const QString checksum = entry.value(key).toObject().value(QStringLiteral("checksum")).toString();
        if (!QelSpeakerCatalogFile::IsValidChecksum(checksum))
            return QStringLiteral("%1 checksum \"%2\" is not four hexadecimal digits").arg(key, checksum.left(40));
    }
    return QString();
}

void refuse(QStringList *refused, const QString &what, const QString &name, const QString &reason)
{
    const QString line = QStringLiteral("catalog.json: %1 \"%2\" left out: %3").arg(what, name.left(200), reason);
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, line);
    if (refused)
        refused->append(line);
}

} // namespace

bool QelSpeakerCatalogFile::IsValidPrefix(const QString &prefix)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_-]*$"));
    return prefix.size() <= MAX_PREFIX_LENGTH && pattern.match(prefix).hasMatch();
}

bool QelSpeakerCatalogFile::IsValidChecksum(const QString &checksum)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-fA-F]{4}$"));
    return checksum.isEmpty() || pattern.match(checksum).hasMatch();
}

QelSpeakerCatalogData *QelSpeakerCatalogFile::Parse(const QByteArray &content, QStringList *refused)
{
    // Invalid UTF-8 becomes replacement characters instead of failing the parse.
    const QByteArray text = QString::fromUtf8(content).toUtf8();
    const QJsonObject top = QJsonDocument::fromJson(text).object();
    if (top.isEmpty()) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, QStringLiteral("catalog.json object is empty"));
        return nullptr;
    }

    auto *catalog = new QelSpeakerCatalogData;
    const QJsonObject catalogObject = top.value(QStringLiteral("catalog")).toObject();
    const QJsonObject rigging = catalogObject.value(QStringLiteral("rigging")).toObject();
    catalog->setRiggingName(rigging.value(QStringLiteral("name")).toString());

    static const QStringList partFiles = {QStringLiteral("obj"), QStringLiteral("phy")};
    const QJsonArray parts = rigging.value(QStringLiteral("parts")).toArray();
    for (const QJsonValue &partValue : parts) {
        const QJsonObject part = partValue.toObject();
        const QString name = part.value(QStringLiteral("name")).toString();
        const QString reason = refusal(part, partFiles);
        if (!reason.isEmpty()) {
            refuse(refused, QStringLiteral("rigging part"), name, reason);
            continue;
        }
        auto *details = new QelRiggingFileDetails(QString(), QString(), nullptr, nullptr);
        details->setName(name);
        details->setPrefixName(part.value(QStringLiteral("prefix")).toString());
        details->setObjDetails(readFileProperties(part.value(QStringLiteral("obj"))));
        details->setPhyDetails(readFileProperties(part.value(QStringLiteral("phy"))));
        catalog->setRiggingrFileDetails(details);
    }

    static const QStringList speakerFiles = {QStringLiteral("obj"), QStringLiteral("phy"), QStringLiteral("pol3d")};
    const QJsonArray families = catalogObject.value(QStringLiteral("speaker_families")).toArray();
    for (const QJsonValue &familyValue : families) {
        const QJsonObject familyObject = familyValue.toObject();
        auto *family = new QelSpeakerFamilyItem;
        family->setspeakerFamilyName(familyObject.value(QStringLiteral("name")).toString());
        const QJsonArray speakers = familyObject.value(QStringLiteral("speakers")).toArray();
        for (const QJsonValue &speakerValue : speakers) {
            const QJsonObject speaker = speakerValue.toObject();
            const QString name = speaker.value(QStringLiteral("name")).toString();
            const QString reason = refusal(speaker, speakerFiles);
            if (!reason.isEmpty()) {
                refuse(refused, QStringLiteral("loudspeaker"), name, reason);
                continue;
            }
            auto *details = new QelSpeakerFileDetails(QString(), QString(), nullptr, nullptr, nullptr);
            details->setName(name);
            details->setPrefixName(speaker.value(QStringLiteral("prefix")).toString());
            details->setObjDetails(readFileProperties(speaker.value(QStringLiteral("obj"))));
            details->setPhyDetails(readFileProperties(speaker.value(QStringLiteral("phy"))));
            details->setPol3dDetails(readFileProperties(speaker.value(QStringLiteral("pol3d"))));
            family->setSpeakerFileDetails(details);
        }
        catalog->setFamilyList(family);
    }
    return catalog;
}

QelSpeakerCatalogData *QelSpeakerCatalogFile::Read(const QString &path, QStringList *refused)
{
    // Only a regular file, read to the bound: a pipe or device named
    // "catalog.json" would block start-up for ever.
    const QFileInfo info(path);
    // A missing file is no catalogue yet, as it always was: said nowhere.
    if (!info.exists() && !info.isSymLink())
        return nullptr;
    if (!info.isFile() || info.size() > MAX_BYTES) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR,
                                            QStringLiteral("catalog.json not read: %1")
                                                .arg(info.isFile() ? QStringLiteral("larger than %1 bytes").arg(MAX_BYTES)
                                                                   : QStringLiteral("not a regular file")));
        return nullptr;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    // Room for the measured size only; a file grown since is still cut at the bound.
    const QByteArray bytes = file.read(std::min(info.size(), MAX_BYTES) + 1);
    if (bytes.size() > MAX_BYTES) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR,
                                            QStringLiteral("catalog.json not read: larger than %1 bytes").arg(MAX_BYTES));
        return nullptr;
    }
    return Parse(bytes, refused);
}

bool QelSpeakerCatalogFile::SaveFileToDisk(const QString &fileName, QIODevice *device)
{
    QelOutputFile file(fileName);
    if (!file.open()) {
        QelLogWriter::GetWriter()->WriteLog(
            QEL_LOG_DEBUG, QStringLiteral("Could not open %1 for writing:").arg(fileName) + file.Reason());
        return false;
    }
    const bool readable = device && device->isReadable();
    const QByteArray bytes = readable ? device->readAll() : QByteArray();
    if (!readable || file.write(bytes) != bytes.size() || !file.Commit()) {
        const QString reason = readable ? file.Reason() : QStringLiteral("nothing to read");
        file.Cancel();
        QelLogWriter::GetWriter()->WriteLog(
            QEL_LOG_ERROR, QStringLiteral("Could not write %1: ").arg(fileName) + reason);
        return false;
    }
    return true;
}
