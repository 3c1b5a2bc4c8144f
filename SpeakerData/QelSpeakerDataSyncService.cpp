// Fetching the catalogue, comparing it with the installed files, and the
// names, sizes and checksums the comparison uses. Downloads, installation and
// removal: QelSpeakerDataSyncDownloads.cpp.
#include "SpeakerData/QelSpeakerDataSyncService.h"

#include "Application/QelInstallation.h"
#include "Application/QelLogWriter.h"
#include "Application/QelUISettings.h"
#include "Application/QelWorkspaceMode.h"
#include "SpeakerData/FileProperties.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelRiggingFileDetails.h"
#include "SpeakerData/QelSpeakerCatalogData.h"
#include "SpeakerData/QelSpeakerCatalogFile.h"
#include "SpeakerData/QelSpeakerDataGenerator.h"
#include "SpeakerData/QelSpeakerFamilyItem.h"
#include "SpeakerData/QelSpeakerFileDetails.h"

#include <QAuthenticator>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QUrl>

#include <climits>
#include <memory>

namespace {

const char AUTHENTICATED_PROPERTY[] = "keldAuthenticated";
constexpr qint64 MAX_CATALOGUE_BYTES = 32 * 1024 * 1024;

void logSpeakerDataSyncService(QEL_LOG_LEVELS level, const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(level, text);
}

} // namespace

QString QelSpeakerDataSyncService::LoggableAddress(const QUrl &url)
{
    return url.toString(QUrl::RemoveUserInfo | QUrl::FullyEncoded);
}

QelSpeakerDataSyncService::QelSpeakerDataSyncService(QObject *parent)
    : QObject(parent), sslConfiguration(QSslConfiguration::defaultConfiguration())
{
    defaultModelPrefixes = QelProductDefinition::BuiltIn().defaultModels;
}

QelSpeakerDataSyncService::~QelSpeakerDataSyncService()
{
    // Replies still running belong to managers parented to this object; they
    // go with it, without reaching the handlers. A generation still running is
    // stopped and waited for; its file in progress is removed.
    if (generation)
        generation->cancel = true;
    if (generationThread.joinable())
        generationThread.join();
    batch++;
    delete catalog;
}

QString QelSpeakerDataSyncService::localCatalogPath() const
{
    return QDir(QelUISettings::GetInstance()->getAppDataLocalDir()).absoluteFilePath(QStringLiteral("catalog.json"));
}

// ---------------------------------------------------------------------------
// Names, sizes and checksums

QString QelSpeakerDataSyncService::GetBytesToSizeString(qint64 bytes, bool &ok)
{
    ok = false;
    if (bytes <= 0)
        return QString();
    ok = true;
    const qint64 kib = 1024;
    const qint64 mib = kib * kib;
    const qint64 gib = mib * kib;
    if (bytes > gib)
        return QString::number(double(bytes) / double(gib), 'f', 2) + QStringLiteral(" GB");
    if (bytes >= mib)
        return QString::number(bytes / mib) + QStringLiteral(" MB");
    if (bytes < kib)
        return QString::number(bytes) + QStringLiteral(" Bytes");
    return QString::number(bytes / kib) + QStringLiteral(" KB");
}

bool QelSpeakerDataSyncService::Differs(const FileProperties &catalogue, const FileProperties &local)
{
    if (catalogue.size != local.size)
        return true;
    return catalogue.checksum != local.checksum;
}

QString QelSpeakerDataSyncService::ServerFileName(const QString &prefix, const QString &checksum, const QString &extension)
{
    return prefix + QLatin1Char('.') + checksum + extension;
}

bool QelSpeakerDataSyncService::IsInstalledFileName(const QString &name)
{
    static const QStringList extensions = {QStringLiteral(".obj"), QStringLiteral(".phy"), QStringLiteral(".pol3d")};
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot <= 0)
        return false;
    return QelSpeakerCatalogFile::IsValidPrefix(name.left(dot)) && extensions.contains(name.mid(dot));
}

QString QelSpeakerDataSyncService::InstalledFileName(const QString &serverName)
{
    const int dot = serverName.indexOf(QLatin1Char('.'));
    if (dot <= 0 || serverName.size() < dot + 6 || serverName.at(dot + 5) != QLatin1Char('.'))
        return QString();
    if (!QelSpeakerCatalogFile::IsValidChecksum(serverName.mid(dot + 1, 4)))
        return QString();
    const QString installed = serverName.left(dot) + serverName.mid(dot + 5);
    return IsInstalledFileName(installed) ? installed : QString();
}

FileProperties *QelSpeakerDataSyncService::GetLocalSpeakerDataInfo(const QString &installedName) const
{
    if (!IsInstalledFileName(installedName))
        return nullptr;
    const QString path = QDir(QelUISettings::GetInstance()->getAppSpeakerDataDir()).absoluteFilePath(installedName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QFileInfo info(file);
    file.close();
    auto *properties = new FileProperties;
    properties->checksum = QelUISettings::GetFileChecksum(path);
    // A file beyond the catalogue's 32-bit sizes can never match one.
    properties->size = info.size() <= INT_MAX ? qint32(info.size()) : -1;
    properties->updated = QString::number(info.lastModified().toSecsSinceEpoch());
    return properties;
}

const FileProperties *QelSpeakerDataSyncService::catalogueFile(const QString &prefix, const QString &extension) const
{
    if (!catalog || prefix.isEmpty())
        return nullptr;
    for (QelRiggingFileDetails *part : catalog->getRiggingFileDetails()) {
        if (part->getPrefixName() != prefix)
            continue;
        if (extension == QLatin1String(".obj"))
            return part->getObjDetails();
        if (extension == QLatin1String(".phy"))
            return part->getPhyDetails();
    }
    for (QelSpeakerFamilyItem *family : catalog->getFamilyList()) {
        for (QelSpeakerFileDetails *speaker : family->getSpeakerFileDetails()) {
            if (speaker->getPrefixName() != prefix)
                continue;
            if (extension == QLatin1String(".obj"))
                return speaker->getObjDetails();
            if (extension == QLatin1String(".phy"))
                return speaker->getPhyDetails();
            if (extension == QLatin1String(".pol3d"))
                return speaker->getPol3dDetails();
        }
    }
    return nullptr;
}

const FileProperties *QelSpeakerDataSyncService::catalogueFileForServerName(const QString &serverName) const
{
    const QString installed = InstalledFileName(serverName);
    if (installed.isEmpty())
        return nullptr;
    const int dot = installed.indexOf(QLatin1Char('.'));
    const FileProperties *file = catalogueFile(installed.left(dot), installed.mid(dot));
    if (!file || file->checksum != serverName.mid(dot + 1, 4))
        return nullptr;
    return file;
}

// ---------------------------------------------------------------------------
// Starting a run and fetching the catalogue

QString QelSpeakerDataSyncService::DefaultCatalogueFolder()
{
    return QDir(QelUISettings::GetInstance()->getAppDataLocalDir()).absoluteFilePath(QStringLiteral("Speaker Catalogue"));
}

void QelSpeakerDataSyncService::chooseAddresses()
{
    const int mode = QelWorkspaceMode::Active();
    if (mode >= 0 && mode <= 2)
        accountMode = mode;
    // Without a project, or with an unknown mode, the previous run's choice stays.
    const bool plus = accountMode == 0 || accountMode == 1;
    if (accountMode >= 0) {
        QelUISettings *settings = QelUISettings::GetInstance();
        user = plus ? settings->getUserNamePlus() : settings->getUserNameStd();
        password = plus ? settings->getPswdPlus() : settings->getPswdStd();
    }

    QString base = QelInstallation::CatalogueBaseAddress();
    bool overridden = false;
    QFile override(QDir(QelUISettings::GetInstance()->getAppDataLocalDir()).absoluteFilePath(QStringLiteral("catalog.txt")));
    if (override.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QString line = QString::fromUtf8(override.readLine(4096)).trimmed();
        if (!line.isEmpty()) {
            base = line;
            overridden = true;
        }
    }

    catalogUrl.clear();
    dataFileUrl.clear();
    baseHost.clear();
    basePort = -1;
    // A catalogue is configured by the installation's address, the user's override, or the
    // local catalogue folder that keld-speaker-data install --catalogue writes.
    catalogueConfigured = !base.isEmpty() || QFileInfo(DefaultCatalogueFolder()).isDir();
    if (base.isEmpty())
        base = QUrl::fromLocalFile(DefaultCatalogueFolder()).toString(QUrl::FullyEncoded);
    QUrl url(base, QUrl::StrictMode);
    // A local catalogue folder: no account, no host; read like a server.
    if (url.isValid() && url.isLocalFile()) {
        const QString folder = QDir::cleanPath(url.toLocalFile());
        if (!QDir::isAbsolutePath(folder) || url.hasQuery() || url.hasFragment()
            || (!url.host().isEmpty() && url.host() != QLatin1String("localhost"))) {
            logSpeakerDataSyncService(QEL_LOG_ERROR, QStringLiteral("Catalogue folder address refused (an absolute local folder is needed): ")
                                   + LoggableAddress(url));
            return;
        }
        const QString sub = (overridden || plus) ? QStringLiteral("catalog_plus") : QStringLiteral("catalog_standard");
        dataFileUrl = QUrl::fromLocalFile(folder + QLatin1Char('/') + sub).toString(QUrl::FullyEncoded);
        catalogUrl = dataFileUrl + QStringLiteral("/catalog.json");
        return;
    }
    if (accountMode < 0 && !overridden)
        return;
    if (!url.userInfo().isEmpty()) {
        logSpeakerDataSyncService(QEL_LOG_ERROR, QStringLiteral("Catalogue server address carries user information; it is dropped: ")
                               + LoggableAddress(url));
        url.setUserInfo(QString());
    }
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || url.host().isEmpty()
        || url.hasQuery() || url.hasFragment()) {
        logSpeakerDataSyncService(QEL_LOG_ERROR, QStringLiteral("Catalogue server address refused (an https address of a host is needed): ")
                               + LoggableAddress(url));
        return;
    }
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path);
    baseHost = url.host();
    basePort = url.port(443);
    const QString root = url.toString(QUrl::FullyEncoded);
    const QString folder = (overridden || plus) ? QStringLiteral("/catalog_plus") : QStringLiteral("/catalog_standard");
    dataFileUrl = root + folder;
    catalogUrl = dataFileUrl + QStringLiteral("/catalog.json");
}

bool QelSpeakerDataSyncService::Synch(bool silentRun)
{
    logSpeakerDataSyncService(QEL_LOG_DEBUG, QStringLiteral("Version update Synch... Method QelVersionUpdate::Synch Start"));
    if (isBusy()) {
        // The lists, counters and the catalogue record are shared by every run.
        logSpeakerDataSyncService(QEL_LOG_GENERAL, QStringLiteral("Speaker data synchronisation already running; the new one is not started."));
        return false;
    }
    silent = silentRun;
    fetching = true;
    chooseAddresses();
    emit synchStarted(silent);
    // The stored catalogue stays until a whole new one replaces it.
    changedModelPrefixes.clear();
    removedModelNames.clear();
    if (!silent)
        InvokeProgressBarDownload(QStringLiteral("Speaker Data Loading..."), QString(), 100);
    RequestCatalogFile();
    logSpeakerDataSyncService(QEL_LOG_DEBUG, QStringLiteral("Method QelVersionUpdate::Synch End"));
    return true;
}

void QelSpeakerDataSyncService::InvokeProgressBarDownload(const QString &label, const QString &cancelText, int maximum)
{
    finished = 0;
    emit progressStarted(label, cancelText, maximum);
}

QNetworkReply *QelSpeakerDataSyncService::get(const QString &address)
{
    // One manager per request, released with its reply.
    auto *manager = new QNetworkAccessManager(this);
    connect(manager, &QNetworkAccessManager::authenticationRequired, this, &QelSpeakerDataSyncService::authRequired);
    QNetworkRequest request{QUrl(address, QUrl::StrictMode)};
    request.setSslConfiguration(sslConfiguration);
    request.setTransferTimeout(transferTimeout);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = manager->get(request);
    connect(reply, &QNetworkReply::finished, manager, &QObject::deleteLater);
    return reply;
}

void QelSpeakerDataSyncService::RequestCatalogFile()
{
    if (catalogUrl.isEmpty()) {
        // Nothing is requested; the run ends as a failed fetch, as it would
        // after an unanswered request (asynchronously, like a reply).
        QMetaObject::invokeMethod(
            this, [this] { finishFetch(false, QString(), QStringLiteral("no catalogue server address")); },
            Qt::QueuedConnection);
        return;
    }
    QNetworkReply *reply = get(catalogUrl);
    catalogReply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { OnCatalogReplyFinished(reply); });
    // A catalogue lists a few hundred entries; anything far larger is refused
    // before it fills memory.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > MAX_CATALOGUE_BYTES)
            reply->abort();
    });
    if (!silent)
        connect(reply, &QNetworkReply::downloadProgress, this, &QelSpeakerDataSyncService::onCatalogFileDownloadProgress);
}

void QelSpeakerDataSyncService::authRequired(QNetworkReply *reply, QAuthenticator *authenticator)
{
    const QUrl url = reply->url();
    // A second challenge means the account was refused: answering again with
    // the same account would only repeat the request.
    if (reply->property(AUTHENTICATED_PROPERTY).toBool())
        return;
    reply->setProperty(AUTHENTICATED_PROPERTY, true);
    if (url.scheme() != QLatin1String("https") || url.host() != baseHost || url.port(443) != basePort || baseHost.isEmpty()) {
        logSpeakerDataSyncService(QEL_LOG_ERROR, QStringLiteral("Catalogue account not sent to ") + LoggableAddress(url));
        return;
    }
    if (user.isEmpty())
        return;
    authenticator->setUser(user);
    authenticator->setPassword(password);
}

void QelSpeakerDataSyncService::onCatalogFileDownloadProgress(qint64 received, qint64 total)
{
    if (total == 0) {
        emit progressValueChanged(100);
        return;
    }
    bool ok = false;
    const QString done = GetBytesToSizeString(received, ok);
    const QString all = GetBytesToSizeString(total, ok);
    emit progressLabelChanged(QStringLiteral("Speaker Data Loading... (") + done + QLatin1Char('/') + all
                              + QLatin1Char(')'));
    // An unknown total (-1) gives no fraction: the value stays where it is.
    if (total > 0 && received >= 0)
        emit progressValueChanged(int(qMin<qint64>(100, received * 100 / total)));
}

void QelSpeakerDataSyncService::OnCatalogReplyFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    if (reply != catalogReply || !fetching)
        return;
    catalogReply.clear();
    const QString address = LoggableAddress(reply->url());
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError) {
        finishFetch(false, address, reply->errorString());
        return;
    }
    // A local folder's reply carries no status.
    if (status != 200 && !reply->url().isLocalFile()) {
        finishFetch(false, address, QStringLiteral("HTTP status %1").arg(status));
        return;
    }
    const QByteArray body = reply->readAll();
    // Only a readable catalogue replaces the stored one.
    std::unique_ptr<QelSpeakerCatalogData> parsed(QelSpeakerCatalogFile::Parse(body));
    if (!parsed) {
        finishFetch(false, address, QStringLiteral("the reply is not a catalogue"));
        return;
    }
    QBuffer buffer;
    buffer.setData(body);
    buffer.open(QIODevice::ReadOnly);
    if (!QelSpeakerCatalogFile::SaveFileToDisk(localCatalogPath(), &buffer)) {
        finishFetch(false, address, QStringLiteral("the catalogue could not be stored"));
        return;
    }
    // The stored file holds exactly these bytes: the parsed record is the
    // catalogue, without reading it back.
    delete catalog;
    catalog = parsed.release();
    builtInCatalogue = false;
    finishFetch(true, address, QString());
}

void QelSpeakerDataSyncService::finishFetch(bool ok, const QString &address, const QString &reason)
{
    if (!ok) {
        // The silent run at start-up tells of its failure in its one general
        // line below; the detail is a trace.
        const QEL_LOG_LEVELS level = silent ? QEL_LOG_DEBUG : QEL_LOG_ERROR;
        if (address.isEmpty())
            logSpeakerDataSyncService(level, QStringLiteral("Speaker data catalogue not requested: ") + reason);
        else
            logSpeakerDataSyncService(level, QStringLiteral("Download of ") + address + QStringLiteral(" failed: ") + reason);
    }
    // A failed fetch compares against the catalogue stored by an earlier run;
    // without one, the user's run lists the built-in product line, whose
    // models are installed by writing their files here.
    if (!ok) {
        ReadSpeakerCatalogData();
        if (!silent && (!catalog || builtInCatalogue)) {
            delete catalog;
            catalog = BuiltInCatalogue(QelProductDefinition::BuiltIn());
            builtInCatalogue = true;
            logSpeakerDataSyncService(QEL_LOG_GENERAL, QStringLiteral("No speaker data catalogue answered: the built-in "
                                                                      "product line is listed."));
        }
        // The built-in list carries its own note above the table, which says
        // why it is shown; a catalogue of an earlier run gets the warning.
        if (!silent && !builtInCatalogue)
            emit warningRequested(QStringLiteral("Please check network connection"));
    }
    if (!silent)
        emit progressValueChanged(100);
    fetching = false;
    emit fetchFinished(ok);

    ValidateSpeakerFileData();

    if (silent) {
        downloads.clear();
        removals.clear();
        downloadTotalCount = 0;
        if (!ok) {
            // Without a fresh catalogue the server is not asked for files. Where no catalogue
            // is configured there was nothing to fetch, and nothing failed.
            if (catalogueConfigured)
                logSpeakerDataSyncService(QEL_LOG_GENERAL, QStringLiteral("Auto Update of Speaker Data files failed: the catalogue could not be fetched."));
            else
                logSpeakerDataSyncService(QEL_LOG_DEBUG, QStringLiteral("Auto Update of Speaker Data files: no catalogue is configured."));
            silent = false;
            return;
        }
        UpdateDownloadList();
        if (downloadTotalCount == 0) {
            logSpeakerDataSyncService(QEL_LOG_GENERAL, QStringLiteral("Auto Update of Speaker Data files Completed."));
            silent = false;
            return;
        }
        startBatch();
        return;
    }
    emit catalogueCompared();
    CleanUpSpeakerDataFile();
    firstInstallation = false;
}

void QelSpeakerDataSyncService::ReadSpeakerCatalogData()
{
    logSpeakerDataSyncService(QEL_LOG_DEBUG, QStringLiteral("Read speaker catalog data... Method QelVersionUpdate::ReadSpeakerCatalogData Start"));
    QelSpeakerCatalogData *read = QelSpeakerCatalogFile::Read(localCatalogPath());
    if (read) {
        delete catalog;
        catalog = read;
        builtInCatalogue = false;
    }
    logSpeakerDataSyncService(QEL_LOG_DEBUG, QStringLiteral("Method QelVersionUpdate::ReadSpeakerCatalogData End"));
}

// ---------------------------------------------------------------------------
// Comparison

void QelSpeakerDataSyncService::ValidateSpeakerFileData()
{
    if (!catalog)
        return;
    const QVector<QelRiggingFileDetails *> parts = catalog->getRiggingFileDetails();
    const QVector<QelSpeakerFamilyItem *> families = catalog->getFamilyList();
    const int maximum = parts.size() + families.size();
    if (!silent) {
        InvokeProgressBarDownload(QStringLiteral("Loading Speaker Data..."), QString(), 1);
        emit progressRangeChanged(0, maximum);
    }
    installPrefixes.clear();
    updatePrefixes.clear();
    expectedFileNames.clear();
    differingFileNames.clear();
    missingFileNames.clear();
    staleFileNames.clear();

    // Compares one listed file; entries without a prefix and files the
    // catalogue gives no checksum name nothing on disk.
    // The built-in list's files have no checksum: a file is installed when it
    // is there (and is not read for a checksum), and differs when an install
    // wrote it under an older definition.
    const QDir folder(QelUISettings::GetInstance()->getAppSpeakerDataDir());
    const QStringList outdated =
        builtInCatalogue ? QelSpeakerDataGenerator(QelProductDefinition::BuiltIn(), QelInstallation::FilePassword())
                               .Outdated(folder.absolutePath())
                         : QStringList();
    auto compare = [this, &folder, &outdated](const QString &prefix, const FileProperties *listed,
                                              const QString &extension, bool model) {
        if (prefix.isEmpty() || !listed || (listed->checksum.isEmpty() && !builtInCatalogue))
            return;
        const QString name = prefix + extension;
        expectedFileNames.append(name);
        std::unique_ptr<FileProperties> local;
        if (!builtInCatalogue)
            local.reset(GetLocalSpeakerDataInfo(name));
        const bool present = builtInCatalogue ? IsInstalledFileName(name) && QFileInfo(folder.filePath(name)).isFile()
                                              : bool(local);
        if (!present) {
            staleFileNames.append(name);
            if (model)
                missingFileNames.append(name);
            if (!installPrefixes.contains(prefix))
                installPrefixes.append(prefix);
        } else if (builtInCatalogue ? outdated.contains(name) : Differs(*listed, *local)) {
            staleFileNames.append(name);
            if (model)
                differingFileNames.append(name);
            if (!updatePrefixes.contains(prefix))
                updatePrefixes.append(prefix);
        }
    };

    int position = 0;
    for (QelRiggingFileDetails *part : parts) {
        compare(part->getPrefixName(), part->getObjDetails(), QStringLiteral(".obj"), false);
        compare(part->getPrefixName(), part->getPhyDetails(), QStringLiteral(".phy"), false);
        if (!silent)
            emit progressValueChanged(++position);
    }
    for (QelSpeakerFamilyItem *family : families) {
        for (QelSpeakerFileDetails *speaker : family->getSpeakerFileDetails()) {
            compare(speaker->getPrefixName(), speaker->getObjDetails(), QStringLiteral(".obj"), true);
            compare(speaker->getPrefixName(), speaker->getPhyDetails(), QStringLiteral(".phy"), true);
            // The start-up run leaves directivity files to the user.
            if (!silent)
                compare(speaker->getPrefixName(), speaker->getPol3dDetails(), QStringLiteral(".pol3d"), true);
        }
        if (!silent)
            emit progressValueChanged(++position);
    }
    if (!silent)
        emit progressClosed();
}

void QelSpeakerDataSyncService::UpdateDownloadList()
{
    if (!catalog)
        return;
    auto add = [this](const QString &prefix, const FileProperties *obj, const FileProperties *phy) {
        if (!updatePrefixes.contains(prefix) && !installPrefixes.contains(prefix))
            return;
        for (const auto &file : {qMakePair(obj, QStringLiteral(".obj")), qMakePair(phy, QStringLiteral(".phy"))}) {
            if (!file.first || file.first->checksum.isEmpty())
                continue;
            downloads.append(ServerFileName(prefix, file.first->checksum, file.second));
            downloadTotalCount++;
        }
    };
    for (QelRiggingFileDetails *part : catalog->getRiggingFileDetails())
        add(part->getPrefixName(), part->getObjDetails(), part->getPhyDetails());
    for (QelSpeakerFamilyItem *family : catalog->getFamilyList())
        for (QelSpeakerFileDetails *speaker : family->getSpeakerFileDetails())
            add(speaker->getPrefixName(), speaker->getObjDetails(), speaker->getPhyDetails());
}
