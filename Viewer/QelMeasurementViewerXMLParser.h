// The one reader and writer of the response viewer's two project files, the
// view file ("measurementviewer.xml") and the trace file
// ("MVTraceManagement.xml"), in the project's working folder and in the
// project archive. Bound to the active project: it borrows that project's
// viewer settings (never owns them; destroying them detaches them) and keeps
// the working trace path, the view path it wrote last, the trace-table rows'
// offsets as text, the trace file's count and whether the live trace holds
// prediction results. Process-wide singleton (GetInstance); tests start over
// with ResetInstance. GUI thread only; no locks.
#pragma once

#include <QObject>
#include <QString>
#include <QVector>

class QelMeasurementViewerSettings;
class QelProject;

class QelMeasurementViewerXMLParser : public QObject
{
    Q_OBJECT
public:
    // Rows of the viewer's trace table: 0 the live trace, 1 to 4 the recall slots.
    static constexpr int TRACE_ROW_COUNT = 5;

    static QelMeasurementViewerXMLParser *GetInstance();
    // Destroys the instance; the next GetInstance builds a fresh one.
    static void ResetInstance();
    // Called by settings being destroyed: the parser lets go of them when it
    // holds them. Creates no instance.
    static void DetachSettings(const QelMeasurementViewerSettings *settings);

    // Stored as given; null is accepted.
    void SetMeasurementViewerSettingsObject(QelMeasurementViewerSettings *settings) { mvSettings = settings; }
    QelMeasurementViewerSettings *GetMeasurementViewerSettingsObject() const { return mvSettings; }
    void SetTraceManagementXmlPath(const QString &path) { traceManagementXmlPath = path; }
    QString GetTraceManagementXmlPath() const { return traceManagementXmlPath; }
    void SetViewManagementXmlPath(const QString &path) { viewManagementXmlPath = path; }
    QString GetViewManagementXmlPath() const { return viewManagementXmlPath; }
    int GetTraceCount() const { return traceCount; }
    // Every entry of the three offset lists back to "0".
    void ResetTraceOffset();

    // The view file. The working copy (path only) is written from the
    // attached settings, or the active project's when none are attached; it
    // carries everything the view states keep in files and the rows' offsets.
    // The archive copy (project and path) is written from the project's
    // settings and leaves out the predicted flag, the offsets and the
    // headroom plot's ranges and scale. Both record the path as the view path
    // first and are written whole: false, with the earlier file untouched,
    // when no settings are there or the file could not be written.
    bool SaveXMLFile(const QString &path);
    bool SaveXMLFile(QelProject &project, const QString &path, QString *error = nullptr);
    // Reading the working copy into the project's settings, while settings
    // are attached (those of the project become the attached ones). Reading
    // the archive copy into the project's settings: every value the archive
    // copy carries, each when present. Both set the project's view path to
    // path first; false when the file cannot be opened or is not XML, with
    // nothing applied.
    bool ReadXMLData(QelProject &project, const QString &path);
    bool ReadXMLDataOnSaveLoad(QelProject &project, const QString &path);

    // While the viewer's live trace holds prediction results; the viewer sets it.
    bool isLiveTracePredicted = false;
    // Offsets of each trace-table row as text, index = row; TRACE_ROW_COUNT
    // entries each. The viewer writes a row's entry when its offset changes.
    QVector<QString> processorOffsetList;
    QVector<QString> roomOffsetList;
    QVector<QString> resultOffsetList;

signals:
    // Stored traces were loaded from an opened project's trace file.
    void UpdateStoredTraceList();

private:
    QelMeasurementViewerXMLParser();
    ~QelMeasurementViewerXMLParser() override;

    static QelMeasurementViewerXMLParser *qelMVXmlParser;

    QelMeasurementViewerSettings *mvSettings = nullptr;
    QString traceManagementXmlPath;
    QString viewManagementXmlPath;
    int traceCount = 0;
};
