// Keeps the installed loudspeaker data ("Speaker Data": ".obj", ".phy" and
// ".pol3d" files) in step with the catalogue server: fetches "catalog.json",
// compares every file it lists with the installed one, downloads, verifies and
// installs files, removes chosen files, and has the changed models reloaded.
//
// Widget-free: progress, the one warning and every result are reported by
// signals; the update window shows them and drives the service with its
// choices. One instance, owned by whoever shows the update window; GUI thread
// only (network replies arrive through the event loop, one at a time).
//
// Safety rules it keeps whatever the catalogue or the server says:
// - requests go only to an "https" base address or to a local folder given as
//   a "file" address (read through the same network code, never given the
//   account; without any address configured, the default catalogue folder
//   that keld-speaker-data fills); the account is given only to
//   a reply from that scheme, host and port, once per reply; addresses are
//   logged without user information and secrets are never logged;
// - only entries the catalogue reader accepted become addresses or paths, and
//   an installed name is always a plain prefix plus ".obj", ".phy" or ".pol3d";
// - "catalog.json" is replaced only by a whole, readable new catalogue;
// - a download is installed only when its size and checksum match the
//   catalogue, the file it replaces is set aside until the new one is in place
//   and put back on failure; every requested file counts, so each batch ends
//   and reports how many files failed;
// - one run at a time; replies of a cancelled batch are ignored; files the
//   catalogue does not list are never deleted.
//
// When no catalogue answers an interactive run and none is stored, the record
// is the built-in list: every catalogue family and rigging part of the
// product definition, made from the definition alone (its files carry no
// checksum). An install from it writes the files with the data generator of
// keld-speaker-data, on a worker thread, with progress and cancel; a cancel
// drops the file being written and keeps those written before.
#pragma once

#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <thread>

class FileProperties;
class QAuthenticator;
class QNetworkReply;
class QUrl;
class QelSpeakerCatalogData;
class QelProductDefinition;

class QelSpeakerDataSyncService : public QObject
{
    Q_OBJECT
public:
    explicit QelSpeakerDataSyncService(QObject *parent = nullptr);
    ~QelSpeakerDataSyncService() override;

    // --- Configuration -----------------------------------------------------
    // The TLS settings of every request (tests add their own certificate
    // authority; peers are always verified).
    void SetSslConfiguration(const QSslConfiguration &configuration) { sslConfiguration = configuration; }
    // Milliseconds without data after which a request fails; 0 waits forever.
    void SetTransferTimeout(int milliseconds) { transferTimeout = milliseconds; }

    // --- Synchronisation ---------------------------------------------------
    // Starts a run: fetch, compare, and in a silent run download what is new
    // or changed. Refused (false, logged) while another run or batch is busy.
    bool Synch(bool silent);
    void RequestCatalogFile();
    // Reads the stored "catalog.json"; a refused read keeps the record.
    void ReadSpeakerCatalogData();
    // Compares every file the catalogue lists with the installed file.
    void ValidateSpeakerFileData();
    // Local information on an installed file (owned by the caller), or null
    // when it cannot be opened.
    FileProperties *GetLocalSpeakerDataInfo(const QString &installedName) const;
    // The silent run's download list: ".obj" and ".phy" of every entry that
    // has a missing or differing file.
    void UpdateDownloadList();
    // "1 Bytes", "1 KB", "1 MB", "1.00 GB"; empty text and ok false for n <= 0.
    static QString GetBytesToSizeString(qint64 bytes, bool &ok);

    // --- Download, installation and removal --------------------------------
    // The window's choices: server names to download and installed names to
    // remove. The total bytes to download follow from the catalogue sizes.
    void SetDownloadList(const QStringList &serverNames);
    void SetRemovalList(const QStringList &installedNames);
    // Runs the chosen downloads and removals. Refused (false) while busy.
    bool Apply();
    // Requests one data file of the running batch.
    void RequestFileDownload(const QString &serverName);
    // Installs the verified download saved under the server name in the
    // temporary folder; false (logged) when it could not be put in place.
    bool MoveSpeakerDataFile(const QString &serverName);
    // Deletes one installed file; a name that is not an installed-file name
    // is refused. Returns whether the file is gone.
    bool DeleteSpeakerDataFile(const QString &installedName);
    // Cancels the running download batch and starts an interactive run.
    void OnProgressBarCancelled();
    // Installed files that the catalogue does not list (kept, never deleted).
    QStringList CleanUpSpeakerDataFile();

    // --- Names and rules ---------------------------------------------------
    // The comparison rule: sizes differ, or equal sizes and other checksum text.
    static bool Differs(const FileProperties &catalogue, const FileProperties &local);
    // prefix + "." + checksum + extension.
    static QString ServerFileName(const QString &prefix, const QString &checksum, const QString &extension);
    // The installed name of a server name (five characters removed at the first
    // "."), or empty text when the result is not an installed-file name.
    static QString InstalledFileName(const QString &serverName);
    // A plain catalogue prefix followed by ".obj", ".phy" or ".pol3d".
    static bool IsInstalledFileName(const QString &name);
    // The only form in which an address is logged: fully encoded, without
    // user information.
    static QString LoggableAddress(const QUrl &url);

    // --- State ----------------------------------------------------------------
    const QelSpeakerCatalogData *catalogData() const { return catalog; }
    bool isBusy() const { return fetching || downloading || removing || generating; }
    // The record is the built-in list: installs write files instead of
    // downloading them, and the lists name installed files.
    bool isBuiltInCatalogue() const { return builtInCatalogue; }
    // The built-in list of a definition (owned by the caller): the rigging
    // parts and the catalogue families, each file with the size the data
    // generator gives it and no checksum. No file is read or written.
    static QelSpeakerCatalogData *BuiltInCatalogue(const QelProductDefinition &definition);
    bool isSilent() const { return silent; }
    bool firstInstallation = false;
    bool closeAfterApply = false;
    QString catalogAddress() const { return catalogUrl; }
    QString dataFileAddress() const { return dataFileUrl; }
    QString userName() const { return user; }
    QStringList installList() const { return installPrefixes; }
    QStringList updateList() const { return updatePrefixes; }
    QStringList downloadList() const { return downloads; }
    QStringList removalList() const { return removals; }
    QStringList expectedFiles() const { return expectedFileNames; }
    QStringList differingFiles() const { return differingFileNames; }
    QStringList missingFiles() const { return missingFileNames; }
    // Every installed name, rigging parts included, whose catalogue file is
    // missing or differs: what bringing an entry up to date downloads. The two
    // lists above hold model files only (what the All buttons total).
    QStringList staleFiles() const { return staleFileNames; }
    QStringList changedModels() const { return changedModelPrefixes; }
    QStringList removedModels() const { return removedModelNames; }
    int downloadCount() const { return downloadTotalCount; }
    int finishedCount() const { return finished; }
    qint64 totalBytesToDownload() const { return totalBytes; }
    qint64 bytesReceived() const { return receivedBytes; }
    QString localCatalogPath() const;
    // The local catalogue folder read when the installation names no
    // catalogue address: "Speaker Catalogue" in the application-data folder.
    static QString DefaultCatalogueFolder();
    // The four models a first installation preselects (product definition).
    QStringList defaultModels() const { return defaultModelPrefixes; }

public slots:
    void onCatalogFileDownloadProgress(qint64 received, qint64 total);
    void onFileDownloadProgress(qint64 increment);
    void RemoveSpeakerDataFiles();

private slots:
    void authRequired(QNetworkReply *reply, QAuthenticator *authenticator);
    void OnCatalogReplyFinished(QNetworkReply *reply);
    void OnFileDownloadReplyFinished(QNetworkReply *reply);

signals:
    // A run began (the window disables its actions and empties its status).
    void synchStarted(bool silent);
    // The progress display: open with a label, a cancel text (empty: none) and
    // a range 0..maximum; then range, label and value changes; closed at the
    // end of the fetch, the comparison and the download batch.
    void progressStarted(const QString &label, const QString &cancelText, int maximum);
    void progressRangeChanged(int minimum, int maximum);
    void progressLabelChanged(const QString &label);
    void progressValueChanged(int value);
    void progressClosed();
    void removalProgressStarted(const QString &label, const QString &cancelText, int maximum);
    void removalProgressValueChanged(int value);
    // A warning the window shows ("Please check network connection").
    void warningRequested(const QString &text);
    // The fetch ended; ok false: the catalogue could not be fetched or stored.
    void fetchFinished(bool ok);
    // An interactive comparison is ready (the window rebuilds its table).
    void catalogueCompared();
    // A download batch ended: files that failed (cancelled ones included) of all.
    void downloadBatchFinished(int failedFiles, int files);
    void removalFinished(int failedFiles, int files);
    // Models installed or removed by an interactive batch (file prefixes and
    // installed names without extension).
    void render(const QStringList &models);
    // The close-after-apply work is complete.
    void closeRequested();

private:
    struct Account;
    void chooseAddresses();
    QNetworkReply *get(const QString &address);
    void finishFetch(bool ok, const QString &address, const QString &reason);
    void startBatch();
    void fileDone(bool ok);
    void completeBatch();
    void reloadChangedModels();
    // The end of a batch of downloads or installs: the progress closed, the
    // files checked against the catalogue, the changed models reloaded and
    // redrawn, the batch's outcome told, and the window closed where Apply
    // asked for it.
    void finishDataBatch(int failures, int total);
    void InvokeProgressBarDownload(const QString &label, const QString &cancelText, int maximum);
    const FileProperties *catalogueFile(const QString &prefix, const QString &extension) const;
    const FileProperties *catalogueFileForServerName(const QString &serverName) const;
    // The built-in list's install: the listed files of the download list are
    // written by the data generator; the end is handled on this thread.
    void startGeneration();
    void finishGeneration(bool ok, int written, const QString &error);
    void stopGeneration();
    bool installFile(const QString &temporaryPath, const QString &installedName);

    QelSpeakerCatalogData *catalog = nullptr;
    bool silent = false;
    QString catalogUrl;
    QString dataFileUrl;
    QString baseHost;
    int basePort = -1;
    QStringList installPrefixes;
    QStringList updatePrefixes;
    QString user;
    QString password;
    int accountMode = -1;
    QStringList downloads;
    QStringList removals;
    QStringList expectedFileNames;
    int downloadTotalCount = 0;
    int finished = 0;
    int failed = 0;
    QStringList changedModelPrefixes;
    QStringList removedModelNames;
    QStringList differingFileNames;
    QStringList missingFileNames;
    QStringList staleFileNames;
    bool removalOnly = false;
    qint64 totalBytes = 0;
    qint64 receivedBytes = 0;
    QList<QPointer<QNetworkReply>> activeReplies;
    QStringList defaultModelPrefixes;

    bool fetching = false;
    // Whether the last run's addresses came from a configured catalogue (an address of the
    // installation or the user, or the local catalogue folder), rather than from nothing.
    bool catalogueConfigured = false;
    bool downloading = false;
    bool removing = false;
    bool generating = false;
    bool builtInCatalogue = false;
    // What the generation thread and this one share: the cancel request.
    struct Generation {
        std::atomic<bool> cancel{false};
    };
    std::shared_ptr<Generation> generation;
    std::thread generationThread;
    bool cancelled = false;
    quint64 batch = 0;
    QPointer<QNetworkReply> catalogReply;
    QSslConfiguration sslConfiguration;
    int transferTimeout = 60000;
};
