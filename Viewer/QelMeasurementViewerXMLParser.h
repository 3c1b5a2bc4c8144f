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

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>

struct MVStoreTrace;
class QDomElement;
class QelFrequencyResponseTrace;
class QelHeadRoomTrace;
class QelTraceFileIndex;
class QelMeasurementViewerSettings;
class QelProject;
class QXmlStreamWriter;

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
    // Raised by one before a trace is added, set to 0 when the viewer resets
    // its trace table.
    void SetTraceCount(int count) { traceCount = count; }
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
    // unreadable, when given, takes "measurementviewer.xml (reason)" for a
    // file that cannot be read.
    bool ReadXMLDataOnSaveLoad(QelProject &project, const QString &path, QStringList *unreadable = nullptr);

    // The trace file, "MVTraceManagement.xml", at the working trace path: an
    // index ("TraceList": "noOfTraces" and one entry "StoredTrace<k>" per
    // trace, whose text is the trace's name) and one data element of the
    // same name per trace. The trace named "Live Trace" is the live trace;
    // the others are the stored traces. Every write replaces the file whole
    // (through a temporary file): a failed write leaves it as it was and
    // returns false with "Error: Cannot write <path>: <reason>" in *error
    // (when given) and in the log. Nothing here shows a message; the callers
    // do. (Own sources: the writers and readers in ...TraceFile.cpp, the
    // store operations in ...TraceStore.cpp.)

    static constexpr const char *LIVE_TRACE_NAME = "Live Trace";

    // The text form of one trace (both halves).
    static MVStoreTrace ConvertToXmlData(const QelFrequencyResponseTrace *trace, const QelHeadRoomTrace *headRoom);
    // Each value text of the record that its reader refuses in whole or in
    // part written anew as it is read (a refused value as the 0 put in its
    // place), the refusals counted in the read's tally; the other texts are
    // left as they are. True when any was refused.
    static bool TakeValuesAsRead(MVStoreTrace *record);
    // The document of the records, numbered 1 to n in list order: the root
    // and everything in it (the caller's writer has written the declaration).
    static void WriteStoreTraces(QXmlStreamWriter &xml, const QVector<MVStoreTrace> &records);
    // The record as the only trace of an absent or empty file, numbered with
    // the trace count (1 when the count is below 1); false, writing nothing, when the file has content or
    // cannot be written.
    bool StoreFirstTraceToXml(const MVStoreTrace &record, QString *error = nullptr);
    // Adds one trace to the file: as its first trace into an absent or empty
    // file, otherwise appended with the number "noOfTraces" + 1. The
    // working path is taken from the active project when it is empty. False
    // when the trace did not reach the file (no path, a file that is not a
    // trace file, a failed write); the file is then unchanged. The trace
    // count is the caller's.
    bool AddTrace(const QelFrequencyResponseTrace *trace, const QelHeadRoomTrace *headRoom, QString *error = nullptr);
    // Seconds the last successful AddTrace took, as text.
    QString GetAddTraceElapsedText() const { return addTraceElapsedText; }

    // A trace read back from the file into new trace objects: by name (the
    // lowest-numbered entry of that name), its headroom half from a data
    // element of a document the caller has parsed, and the live trace. Null
    // without attached viewer settings, and when the file cannot be read or
    // has no such trace.
    QSharedPointer<QelFrequencyResponseTrace> GetFrequencyResponseStoredTrace(const QString &name);
    // The same from a reading of the file an operation has made already,
    // so that loading several traces parses the file once.
    QSharedPointer<QelFrequencyResponseTrace> GetFrequencyResponseStoredTrace(const QelTraceFileIndex &index,
                                                                              const QString &name);
    QSharedPointer<QelHeadRoomTrace> GetHeadRoomStoredTrace(const QDomElement &element, const QString &name);
    // The same from the value texts of a data element, by element name.
    QSharedPointer<QelHeadRoomTrace> GetHeadRoomStoredTrace(const QHash<QString, QString> &element,
                                                            const QString &name);
    QSharedPointer<QelFrequencyResponseTrace> GetFrequencyResponseLiveTrace();
    QSharedPointer<QelHeadRoomTrace> GetHeadRoomLiveTrace();

    // The names in file order, with or without the live trace; empty when
    // the file cannot be read. The working path is taken from the active
    // project when it is empty.
    QVector<QString> GetStoredTraceList(bool includeLiveTrace);
    // Each stored trace's name to its element name; of equal names the later.
    QMap<QString, QString> GetMapStoreList();
    // Rewrites the file with the stored traces in their order, numbered from
    // 1, the live trace left out, and each trace whose name is an old name
    // (the two maps paired entry by entry in key order) carrying the new one.
    bool RenameStoredTraces(const QMap<int, QString> &oldNames, const QMap<int, QString> &newNames,
                            QString *error = nullptr);
    // Rewrites the file without the named stored traces and without the live
    // trace, the rest sorted by name and numbered from 1; the trace count is
    // lowered by one for each name removed.
    bool DeleteStoredTraces(const QList<QString> &names, QString *error = nullptr);
    // While a project is opened: binds the parser and the project to its
    // trace file, sets the trace count and loads up to four stored traces of
    // each kind into the project's view states. False when the file cannot
    // be read (logged, as an error when the file is there).
    bool ReadStoredTracesOnOpeningPorject(QelProject &project, const QString &path);
    // After a switch: empties both name maps and loads the traces of the
    // names (then the live trace) until a name is not found.
    bool UpdateTraceListOnProjectChange(const QVector<QString> &names);
    // A recall slot changed from previous to name: previous leaves both name
    // maps, name enters them. False when name is not in the file or no
    // settings are attached.
    bool UpdateFrequencyTraceList(const QString &previous, const QString &name);
    // While the live trace is predicted: binds the parser to path (taking the
    // project's settings, or the active project's, when none are attached)
    // and brings the live trace into the file. False only when a write failed.
    bool SaveMVTraceManagementXMLFile(QelProject &project, const QString &path, QString *error = nullptr);
    bool SaveMVTraceManagementXMLFile(const QString &path, QString *error = nullptr);
    // The live trace of the view states' rows into the file: appended when
    // the file has none, moved to number 1 with its current values when it
    // has. True when the rows hold a live trace; *written false when a write
    // failed.
    bool UpdateLiveTraceOnProjectChange(QString *error = nullptr, bool *written = nullptr);
    // Rewrites the file with the given live trace first and the stored traces
    // after it in file order.
    bool UpdateLiveTrace(const QelFrequencyResponseTrace *trace, const QelHeadRoomTrace *headRoom,
                         QString *error = nullptr);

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
    QElapsedTimer addTraceTimer;
    QString addTraceElapsedText;
};
