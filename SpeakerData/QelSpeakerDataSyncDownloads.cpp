// Downloading, verifying and installing data files, removing installed files,
// cancelling a batch, and the reload after an interactive batch.
#include "SpeakerData/QelSpeakerDataSyncService.h"

#include "Application/QelLogWriter.h"
#include "Application/QelUISettings.h"
#include "SpeakerData/FileProperties.h"
#include "SpeakerData/QelProductNames.h"
#include "SpeakerData/QelProgressTracker.h"
#include "SpeakerData/QelSpeakerCatalogData.h"
#include "SpeakerData/QelSpeakerCatalogFile.h"
#include "SpeakerData/QelSystemObjectManager.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QNetworkReply>
#include <QUrl>

namespace {

const char SERVER_NAME_PROPERTY[] = "keldServerName";
const char BATCH_PROPERTY[] = "keldBatch";

void logSpeakerDataSyncDownloads(QEL_LOG_LEVELS level, const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(level, text);
}

QString speakerDataFolder()
{
    return QDir(QelUISettings::GetInstance()->getAppSpeakerDataDir()).absolutePath();
}

} // namespace

void QelSpeakerDataSyncService::SetDownloadList(const QStringList &serverNames)
{
    downloads = serverNames;
    downloadTotalCount = downloads.size();
    totalBytes = 0;
    for (const QString &name : downloads) {
        // The built-in list's choices are installed names.
        const int dot = name.indexOf(QLatin1Char('.'));
        const FileProperties *file = !builtInCatalogue ? catalogueFileForServerName(name)
                                     : IsInstalledFileName(name) ? catalogueFile(name.left(dot), name.mid(dot))
                                                                 : nullptr;
        if (file)
            totalBytes += file->size;
    }
}

void QelSpeakerDataSyncService::SetRemovalList(const QStringList &installedNames)
{
    removals = installedNames;
}

bool QelSpeakerDataSyncService::Apply()
{
    logSpeakerDataSyncDownloads(QEL_LOG_DEBUG, QStringLiteral("On apply button clicked... Method QelVersionUpdate::on_applyBtn_clicked Start"));
    if (isBusy()) {
        logSpeakerDataSyncDownloads(QEL_LOG_GENERAL, QStringLiteral("Speaker data synchronisation already running; the changes are not applied."));
        return false;
    }
    removalOnly = true;
    if (downloadTotalCount > 0) {
        if (!removals.isEmpty())
            removalOnly = false;
        if (builtInCatalogue) {
            startGeneration();
        } else {
            InvokeProgressBarDownload(QStringLiteral("Downloading files..."), QStringLiteral("Cancel"), 100);
            startBatch();
        }
    }
    if (!removals.isEmpty() && !removing) {
        removing = true;
        emit removalProgressStarted(QStringLiteral("Removing files..."), QString(), 1);
        // Runs once the caller has returned, as the removal always has.
        QMetaObject::invokeMethod(this, &QelSpeakerDataSyncService::RemoveSpeakerDataFiles, Qt::QueuedConnection);
    }
    logSpeakerDataSyncDownloads(QEL_LOG_DEBUG, QStringLiteral("Method QelVersionUpdate::on_applyBtn_clicked End"));
    return true;
}

void QelSpeakerDataSyncService::startBatch()
{
    batch++;
    cancelled = false;
    downloading = true;
    finished = 0;
    failed = 0;
    receivedBytes = 0;
    activeReplies.clear();
    downloadTotalCount = downloads.size();
    const QStringList names = downloads;
    for (const QString &name : names) {
        if (!downloading)
            break;
        RequestFileDownload(name);
    }
}

void QelSpeakerDataSyncService::RequestFileDownload(const QString &serverName)
{
    // Only names of the catalogue record, as the reader accepted them, become
    // addresses; anything else fails as a file of the batch.
    const FileProperties *listed = catalogueFileForServerName(serverName);
    if (!listed) {
        logSpeakerDataSyncDownloads(QEL_LOG_ERROR, QStringLiteral("Speaker data file not listed in the catalogue, not requested: ")
                               + serverName.left(200));
        fileDone(false);
        return;
    }
    if (dataFileUrl.isEmpty()) {
        logSpeakerDataSyncDownloads(QEL_LOG_ERROR, QStringLiteral("No catalogue server address; not requested: ") + serverName);
        fileDone(false);
        return;
    }
    QNetworkReply *reply = get(dataFileUrl + QLatin1Char('/') + serverName);
    reply->setProperty(SERVER_NAME_PROPERTY, serverName);
    reply->setProperty(BATCH_PROPERTY, batch);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { OnFileDownloadReplyFinished(reply); });
    // A body larger than the catalogue says is wrong whatever follows; it is
    // not held in memory to find that out.
    const qint64 expected = listed->size;
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, expected](qint64 received, qint64) {
        if (received > expected)
            reply->abort();
    });
    activeReplies.append(reply);
    if (!silent) {
        // Lives as long as its reply's manager, which outlives every report.
        auto *tracker = new QelProgressTracker(reply->parent());
        connect(reply, &QNetworkReply::downloadProgress, tracker, &QelProgressTracker::onDownloadProgress);
        connect(tracker, &QelProgressTracker::bytesSent, this, &QelSpeakerDataSyncService::onFileDownloadProgress);
    }
}

void QelSpeakerDataSyncService::onFileDownloadProgress(qint64 increment)
{
    if (cancelled && !silent) {
        closeAfterApply = false;
        receivedBytes = 0;
        totalBytes = 0;
        return;
    }
    if (totalBytes <= 0)
        return;
    // A reply that starts over reports less than before; the sum never drops
    // below nothing nor passes the whole.
    receivedBytes = qBound<qint64>(0, receivedBytes + increment, totalBytes);
    bool ok = false;
    emit progressLabelChanged(QStringLiteral("Downloading files... (") + GetBytesToSizeString(receivedBytes, ok)
                              + QLatin1Char('/') + GetBytesToSizeString(totalBytes, ok) + QLatin1Char(')'));
    emit progressValueChanged(int(receivedBytes * 100 / totalBytes));
}

void QelSpeakerDataSyncService::OnFileDownloadReplyFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    // A reply of an earlier or cancelled batch is dropped unread.
    if (!downloading || cancelled || reply->property(BATCH_PROPERTY).toULongLong() != batch)
        return;
    activeReplies.removeAll(reply);
    const QString serverName = reply->property(SERVER_NAME_PROPERTY).toString();
    const QString address = LoggableAddress(reply->url());
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || (status != 200 && !reply->url().isLocalFile())) {
        const QString reason = reply->error() != QNetworkReply::NoError ? reply->errorString()
                                                                         : QStringLiteral("HTTP status %1").arg(status);
        logSpeakerDataSyncDownloads(QEL_LOG_ERROR, QStringLiteral("Download of ") + address + QStringLiteral(" failed: ") + reason);
        fileDone(false);
        return;
    }
    const QByteArray body = reply->readAll();
    const FileProperties *listed = catalogueFileForServerName(serverName);
    const QString checksum = QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Md5).toHex().left(4));
    if (!listed || body.size() != listed->size || checksum.compare(listed->checksum, Qt::CaseInsensitive) != 0) {
        logSpeakerDataSyncDownloads(QEL_LOG_ERROR, QStringLiteral("Download of ") + address
                               + QStringLiteral(" failed: its size or checksum does not match the catalogue"));
        fileDone(false);
        return;
    }
    const QString temporaryFolder = QelUISettings::GetInstance()->getTempSpeakerDataDir();
    if (!QDir().mkpath(temporaryFolder)) {
        logSpeakerDataSyncDownloads(QEL_LOG_DEBUG, QStringLiteral("Failed to create directory SpeakerData"));
        fileDone(false);
        return;
    }
    QBuffer buffer;
    buffer.setData(body);
    buffer.open(QIODevice::ReadOnly);
    if (!QelSpeakerCatalogFile::SaveFileToDisk(QDir(temporaryFolder).absoluteFilePath(serverName), &buffer)) {
        fileDone(false);
        return;
    }
    fileDone(MoveSpeakerDataFile(serverName));
}

void QelSpeakerDataSyncService::fileDone(bool ok)
{
    finished++;
    if (!ok)
        failed++;
    if (downloading && finished >= downloadTotalCount)
        completeBatch();
}

bool QelSpeakerDataSyncService::MoveSpeakerDataFile(const QString &serverName)
{
    const QString installed = InstalledFileName(serverName);
    const QString folder = QelUISettings::GetInstance()->getTempSpeakerDataDir();
    if (folder.isEmpty())
        return false;
    const QString temporary = QDir(folder).absoluteFilePath(serverName);
    if (installed.isEmpty()) {
        QFile::remove(temporary);
        return false;
    }
    if (!installFile(temporary, installed)) {
        logSpeakerDataSyncDownloads(QEL_LOG_DEBUG, QStringLiteral("Failed to move file: ") + serverName);
        logSpeakerDataSyncDownloads(QEL_LOG_ERROR, QStringLiteral("Speaker data file could not be installed: ") + installed);
        QFile::remove(temporary);
        return false;
    }
    if (installed.endsWith(QLatin1String(".obj")))
        changedModelPrefixes.append(installed.chopped(4));
    return true;
}

bool QelSpeakerDataSyncService::installFile(const QString &temporaryPath, const QString &installedName)
{
    const QDir folder(speakerDataFolder());
    if (!folder.exists() && !QDir().mkpath(folder.absolutePath()))
        return false;
    const QString target = folder.absoluteFilePath(installedName);
    // The new file first comes next to its target (a copy when the temporary
    // folder is on another file system), so that the final step is a rename
    // within one folder; the old file is set aside, not deleted, until then.
    const QString incoming = folder.absoluteFilePath(QStringLiteral(".") + installedName + QStringLiteral(".incoming"));
    const QString aside = folder.absoluteFilePath(QStringLiteral(".") + installedName + QStringLiteral(".previous"));
    QFile::remove(incoming);
    if (!QFile::rename(temporaryPath, incoming))
        return false;
    const bool replacing = QFile::exists(target);
    if (replacing) {
        QFile::remove(aside);
        if (!QFile::rename(target, aside)) {
            QFile::remove(incoming);
            return false;
        }
    }
    if (!QFile::rename(incoming, target)) {
        QFile::remove(incoming);
        if (replacing && !QFile::rename(aside, target))
            logSpeakerDataSyncDownloads(QEL_LOG_ERROR, QStringLiteral("Speaker data file could not be restored: ") + installedName);
        return false;
    }
    if (replacing) {
        QFile::remove(aside);
        const QString model = installedName.left(installedName.lastIndexOf(QLatin1Char('.')));
        if (!removedModelNames.contains(model))
            removedModelNames.append(model);
    }
    return true;
}

void QelSpeakerDataSyncService::completeBatch()
{
    downloading = false;
    receivedBytes = 0;
    totalBytes = 0;
    const int files = downloadTotalCount;
    const int failures = failed;
    if (silent) {
        if (failures == 0)
            logSpeakerDataSyncDownloads(QEL_LOG_GENERAL, QStringLiteral("Auto Update of Speaker Data files Completed."));
        else
            logSpeakerDataSyncDownloads(QEL_LOG_ERROR, QStringLiteral("Auto Update of Speaker Data files failed: %1 of %2 files could not be installed.")
                                   .arg(failures)
                                   .arg(files));
        // The start-up run reloads nothing: the files are read at the next load.
        silent = false;
        emit downloadBatchFinished(failures, files);
        return;
    }
    if (failures > 0)
        logSpeakerDataSyncDownloads(QEL_LOG_ERROR, QStringLiteral("Speaker data download: %1 of %2 files could not be installed.")
                               .arg(failures)
                               .arg(files));
    finishDataBatch(failures, files);
}

void QelSpeakerDataSyncService::finishDataBatch(int failures, int total)
{
    emit progressClosed();
    ValidateSpeakerFileData();
    emit catalogueCompared();
    CleanUpSpeakerDataFile();
    reloadChangedModels();
    emit downloadBatchFinished(failures, total);
    emit render(QStringList(changedModelPrefixes));
    if (closeAfterApply) {
        closeAfterApply = false;
        emit closeRequested();
    }
}

void QelSpeakerDataSyncService::reloadChangedModels()
{
    if (changedModelPrefixes.isEmpty())
        return;
    QelSystemObjectManager *manager = QelSystemObjectManager::GetCurrentInstance();
    QStringList prefixes = changedModelPrefixes;
    manager->UpdateNewSpeakerData(prefixes, false);
    // The names as the installed files now have them, read once for the batch.
    const QelProductNames names;
    for (const QString &prefix : changedModelPrefixes) {
        const QString name = names.filePrefixMap.value(prefix);
        if (!name.isEmpty())
            manager->missingModelList.removeOne(name);
    }
}

bool QelSpeakerDataSyncService::DeleteSpeakerDataFile(const QString &installedName)
{
    if (!IsInstalledFileName(installedName)) {
        logSpeakerDataSyncDownloads(QEL_LOG_ERROR, QStringLiteral("Not a speaker data file name, not deleted: ") + installedName.left(200));
        return false;
    }
    const QString path = QDir(speakerDataFolder()).absoluteFilePath(installedName);
    if (!QFile::exists(path))
        return true;
    if (!QFile::remove(path)) {
        logSpeakerDataSyncDownloads(QEL_LOG_ERROR, QStringLiteral("Speaker data file could not be deleted: ") + installedName);
        return false;
    }
    const QString model = installedName.left(installedName.lastIndexOf(QLatin1Char('.')));
    if (!removedModelNames.contains(model))
        removedModelNames.append(model);
    return true;
}

void QelSpeakerDataSyncService::RemoveSpeakerDataFiles()
{
    if (!removing)
        return;
    int failures = 0;
    for (const QString &name : qAsConst(removals)) {
        const int dot = name.indexOf(QLatin1Char('.'));
        // Only files the catalogue lists are ever deleted.
        if (!IsInstalledFileName(name) || !catalogueFile(name.left(dot), name.mid(dot))) {
            logSpeakerDataSyncDownloads(QEL_LOG_ERROR, QStringLiteral("Speaker data file not listed in the catalogue, not deleted: ")
                                   + name.left(200));
            failures++;
            continue;
        }
        if (!DeleteSpeakerDataFile(name))
            failures++;
    }
    removing = false;
    emit removalProgressValueChanged(1);
    if (failures > 0)
        logSpeakerDataSyncDownloads(QEL_LOG_ERROR, QStringLiteral("Speaker data removal: %1 of %2 files could not be deleted.")
                               .arg(failures)
                               .arg(removals.size()));
    if (removalOnly && !closeAfterApply) {
        ValidateSpeakerFileData();
        emit catalogueCompared();
        CleanUpSpeakerDataFile();
    }
    QStringList removed = removedModelNames;
    if (!removed.isEmpty())
        QelSystemObjectManager::GetCurrentInstance()->UpdateNewSpeakerData(removed, false);
    emit removalFinished(failures, removals.size());
    emit render(QStringList(removedModelNames));
    if (closeAfterApply) {
        closeAfterApply = false;
        emit closeRequested();
    }
}

void QelSpeakerDataSyncService::OnProgressBarCancelled()
{
    if (generating) {
        stopGeneration();
        return;
    }
    if (activeReplies.isEmpty())
        return;
    cancelled = true;
    const QList<QPointer<QNetworkReply>> replies = activeReplies;
    activeReplies.clear();
    for (const QPointer<QNetworkReply> &reply : replies)
        if (reply)
            reply->abort();
    closeAfterApply = false;
    receivedBytes = 0;
    totalBytes = 0;
    downloading = false;
    const int installed = finished - failed;
    logSpeakerDataSyncDownloads(QEL_LOG_GENERAL, QStringLiteral("Speaker data download cancelled: %1 of %2 files were not installed.")
                             .arg(downloadTotalCount - installed)
                             .arg(downloadTotalCount));
    emit progressClosed();
    emit downloadBatchFinished(downloadTotalCount - installed, downloadTotalCount);
    Synch(false);
}

QStringList QelSpeakerDataSyncService::CleanUpSpeakerDataFile()
{
    logSpeakerDataSyncDownloads(QEL_LOG_DEBUG, QStringLiteral("On apply Cleanup speaker data file... Method QelVersionUpdate::CleanUpSpeakerDataFile Start"));
    const QStringList present = QDir(speakerDataFolder()).entryList({QStringLiteral("*.*")}, QDir::Files);
    if (expectedFileNames.isEmpty())
        return {};
    // Files the catalogue does not list are the user's or another program's:
    // they are reported, never deleted.
    QStringList unlisted;
    for (const QString &name : present)
        if (!expectedFileNames.contains(name))
            unlisted.append(name);
    logSpeakerDataSyncDownloads(QEL_LOG_DEBUG, QStringLiteral("Method QelVersionUpdate::CleanUpSpeakerDataFile End"));
    return unlisted;
}
