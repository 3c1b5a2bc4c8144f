// The register of the installed loudspeaker data: every model's mesh (".obj",
// read with VTK's OBJ reader) and physical data (".phy"), loaded and deciphered
// at start from "Speaker Data" and then from "Development Speaker Data" (plain
// files, which replace models of the same name), kept by display name and
// reloaded in part after catalogue changes. Process-wide singleton
// (GetCurrentInstance / DeleteSystemObjectManagerInstance), GUI thread only. It
// owns every record it hands out; a reload releases the old ones.
#pragma once

#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>

class LoudSpeakerData;
class QelProductNames;
class vtkPolyData;

// A model's mesh with its bounds and centre, in the units of the model file.
struct systemObject
{
    systemObject() = default;
    ~systemObject();
    systemObject(const systemObject &) = delete;
    systemObject &operator=(const systemObject &) = delete;

    double bounds[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    double center[3] = {0.0, 0.0, 0.0};
    vtkPolyData *polyData = nullptr;  // owned
};

class QelSystemObjectManager
{
public:
    static QelSystemObjectManager *GetCurrentInstance();
    static void DeleteSystemObjectManagerInstance();

    // The start-up load.
    void Initialize();
    // Loads every model of the request (display name to a path relative to the
    // application-data folder, without extension); the development flag reads
    // plain files of "Development Speaker Data".
    void ReadSpeakerData(QHash<QString, QString> &request, bool development);
    // Reloads the models stored under the file prefixes.
    void UpdateNewSpeakerData(QStringList &prefixes, bool development);
    // Loads the base model's files under the variant's name; the base's file
    // prefix is looked up in names, which the caller builds once for all the
    // variants it loads (each build reads "catalog.json").
    void UpdateData(const QelProductNames &names, const QString &baseModel, const QString &variant, bool development);
    void RemoveSpeakerDataFile(const QString &fileName);

    systemObject *Getval(const QString &name) const;
    LoudSpeakerData *GetLoudSpeakerInfo(const QString &name) const;
    // Whether a loudspeaker of the model can be built: its physical data and
    // a mesh with points are loaded (a model file that holds no geometry
    // leaves an empty mesh).
    bool CanBuildModel(const QString &name) const;

    // Display names whose model file was missing when they were loaded.
    QStringList missingModelList;

    // The text shown once per run when the built-in microphone cannot be read.
    static const QString MICROPHONE_WARNING;
    // The resource of the built-in microphone model.
    static const QString MICROPHONE_RESOURCE;
    // Where the microphone model is read from: the resource; tests point it elsewhere.
    static QString microphoneModelPath;

private:
    QelSystemObjectManager() = default;
    ~QelSystemObjectManager();

    // ReadSpeakerData with the caller's product names (built after the last
    // change to the installed files and the catalogue).
    void ReadSpeakerData(QHash<QString, QString> &request, bool development, const QelProductNames &names);

    systemObject *ReadMesh(const QString &path, QString *error, QString *warning) const;
    LoudSpeakerData *ReadPhysicalData(const QString &path, bool development) const;
    void StoreMesh(const QString &name, systemObject *record);
    void StorePhysicalData(const QString &name, LoudSpeakerData *record);
    void MirrorRearward(const QString &name, LoudSpeakerData *record) const;
    void RemoveTemporaryFile();
    // Deciphers a model file with the password for the OBJ reader. A file that
    // exists but does not decipher to text is named at level 0 and gives empty
    // text, so its model stays empty.
    QString DecryptModel(const QString &path, const QByteArray &password);
    QString WriteTemporaryFile(const QByteArray &content);

    QHash<QString, systemObject *> systemObjects;
    QHash<QString, LoudSpeakerData *> loudSpeakerData;
    QFile speakerFile;
    bool micWarningShown = false;

    static QelSystemObjectManager *currentInstance;
};
