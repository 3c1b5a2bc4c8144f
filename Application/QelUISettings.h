// The process-wide settings object: the program's identity, every application
// folder (created on first use), the user's choices kept in the enciphered
// "settings.xml" (read once at construction, written whole by SaveSettings on
// every change and at the orderly exit, with the recent-project list merged
// with the one on disk, which another program of the user may have written
// since), the recent-project and template lists, and the catalogue
// accounts of the installation. Singleton (GetInstance), created and changed on
// the GUI thread; worker threads read only the debug-log flag and the chunk size.
// Tests start over with ResetInstance.
#pragma once

#include <QByteArray>
#include <QString>
#include <QList>
#include <QStringList>

#include <atomic>

// The build number (also the "commit string" of the about box).
QString GetGitRepoCommitString();

class QelUISettings
{
public:
    static QelUISettings *GetInstance();
    // Destroys the instance without saving; the next GetInstance builds a new one.
    static void ResetInstance();
    // The settings of the installation check, which runs beside the user's program and leaves
    // the home as it was: the test noise is copied into the program's own temporary folder
    // instead of the application's "Audio Data", and no folder is made in the home but the
    // log's. Called before the first GetInstance.
    static void UseTemporaryAudioData();
    // The debug-log flag of the instance, without creating one (the log writer
    // asks while the settings object may still be under construction).
    static bool IsDebugLogEnabled();

    // The key of the settings file: the machine id as a 36-character UUID text,
    // or, where the machine has none, a random UUID kept (mode 0600) in the
    // application-data folder. Never logged or stored elsewhere.
    static QByteArray GetMachineKey();
    // The same rule for a given machine id (empty: none) and key folder.
    static QByteArray MachineKeyFor(const QByteArray &machineId, const QString &keyFolder);

    // Writes the settings file whole; false, with the reason in the log and in
    // error, when it was not written (the previous file then stays as it was).
    bool SaveSettings(QString *error = nullptr);

    // What the constructor found wrong and the user must hear of at start-up
    // (an unreadable settings file, a folder that cannot be written), one
    // sentence each; the log is not open yet while the constructor runs.
    QStringList GetStartupProblems() const { return startupProblems; }

    QString getAppDataLocalDir() const { return appDataLocalDir; }
    QString getUserHomeDirPath() const { return userHomeDirPath; }
    QString getAppSpeakerDataDir() const { return appSpeakerDataDir; }
    QString getAudioDataDir() const { return audioDataDir; }
    QString getAppTempDir() const { return appTempDir; }
    QString getTempSpeakerDataDir() const { return tempSpeakerDataDir; }
    QString GetUserDataDirectory() const { return userDocumentsDir; }
    QString GetAppDataDirectory() const { return bundleParentDir; }
    QString GetSystemFontDirectory() const { return systemFontDir; }
    QString GetCurrentUserFontDirectory() const { return currentUserFontDir; }
    QString GetAllUserFontDirectory() const { return allUsersFontDir; }
    QString getResourcesPath() const;
    QString getTemplatesPath() const;
    QString getTemporaryTemplatesPath() const;
    QString GetDetailedVersionString() const { return detailedVersion; }
    QString GetVersionString() const { return version; }
    QString getApplicationMode() const { return applicationMode; }
    QString getDistanceUnit() const { return distanceUnit; }
    QString getWeightUnit() const { return weightUnit; }
    QString getTemperatureUnit() const { return temperatureUnit; }
    QString getPressureUnit() const { return pressureUnit; }
    QString getUserNameStd() const;
    QString getPswdStd() const;
    QString getUserNamePlus() const;
    QString getPswdPlus() const;

    void setAppDataLocalDir(const QString &value) { appDataLocalDir = value; }
    void SetUserDataDirectory(const QString &value) { userDocumentsDir = value; }
    // Each choice of the user is written when it changes.
    void setApplicationMode(const QString &value) { changePreference(applicationMode, value); }
    void SetDistanceUnit(const QString &value) { changePreference(distanceUnit, value); }
    void SetWeightUnit(const QString &value) { changePreference(weightUnit, value); }
    void SetTemperatureUnit(const QString &value) { changePreference(temperatureUnit, value); }
    void SetPressureUnit(const QString &value) { changePreference(pressureUnit, value); }

    bool GetShowWelcomePage() const { return showWelcomePage; }
    void SetShowWelcomePage(bool value) { changePreference(showWelcomePage, value); }
    bool GetEnableDebugLogs() const { return debugLogs.load(); }
    void SetEnableDebugLogs(bool value)
    {
        if (debugLogs.exchange(value) != value)
            writeSettingsFile(nullptr);
    }
    int GetLogLevel() const { return logLevel; }

    QStringList GetRecentProjectList() const { return recentProjects; }
    // Each change of the list is written at once, onto the list on disk.
    void AddToRecentList(const QString &path);
    void RemoveFromRecentList(const QString &path);
    void RemoveAllfromRecentList();

    // Deciphers every "*.keld" of the templates folder into the temporary
    // templates folder and lists those whose project part is valid. Run by the
    // constructor; the overload takes another source folder (tests).
    void PopulateTemplate();
    void PopulateTemplate(const QString &sourceFolder);
    QStringList GetTemplateList() const { return templates; }
    void RemoveTemplatesFromRecentList(const QString &path);

    // First four characters of the lower-case hex MD5 of the file (the
    // loudspeaker catalogue's checksum rule); empty when the path is empty or
    // the file cannot be read.
    static QString GetFileChecksum(const QString &path);

    void RemoveAppTempDirectory();

    // Angular step in degrees of curved outlines, and items per prediction chunk;
    // the project preferences write them directly.
    double decimationValue = 4.0;
    std::atomic<int> chunkSize{5};

private:
    QelUISettings();
    ~QelUISettings() = default;

    void makeFolder(const QString &parent, const QString &name, const QString &failure);
    void refreshTestNoise();
    void applyFailureDefaults();
    void readSettingsFile();
    void setAsideUnreadable(const QString &path, const QString &reason);
    void checkWritable(const QString &folder, const QString &consequence);
    bool unpackUpToProjectPart(const QString &archive, const QString &checkFolder, const QString &name);

    static QelUISettings *currentInstance;
    static bool temporaryAudioData;

    std::atomic<bool> debugLogs{false};
    QString distanceUnit;
    QString weightUnit;
    QString temperatureUnit;
    QString pressureUnit;
    bool showWelcomePage = true;
    QStringList recentProjects;
    QStringList templates;
    QString bundleParentDir;
    QString userHomeDirPath;
    QString appDataLocalDir;
    QString userDocumentsDir;
    QString systemFontDir;
    QString currentUserFontDir;
    QString allUsersFontDir;
    int logLevel = 0;
    QString version;
    QString buildNumber;
    QString buildDate;
    QString detailedVersion;
    QString applicationMode;
    QString appSpeakerDataDir;
    QString appTempDir;
    QString tempSpeakerDataDir;
    QString audioDataDir;
    QStringList startupProblems;
    // An unreadable settings file that could not be moved aside is never
    // written over: it may be the user's only copy.
    bool unreadableFileInPlace = false;

    // A change of the recent list not written yet: it is applied to the list
    // on disk at the next write.
    struct RecentEdit {
        enum Kind { Add, Remove, Clear } kind;
        QString path;
    };
    QList<RecentEdit> pendingRecentEdits;
    // The write of SaveSettings without its start and end lines in the log:
    // the writes on change (a failure is logged all the same).
    bool writeSettingsFile(QString *error);
    // The list in the file as this program last read or wrote it.
    QStringList recentListLastOnDisk;
    void editRecentList(RecentEdit::Kind kind, const QString &path);
    static void applyRecentEdit(QStringList &list, const RecentEdit &edit);
    // The recent list of the settings file on disk; false when there is none
    // to read (no file, the empty file of a first start, another key).
    bool readRecentListOnDisk(QStringList &list) const;
    template <typename T> void changePreference(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        writeSettingsFile(nullptr);
    }
};
