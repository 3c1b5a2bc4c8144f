// The trace file as the store of a project's traces: listing, renaming and
// deleting stored traces, loading them into the view states when a project
// is opened, switched to or a trace recalled, and keeping the live trace of
// the file current when a project is saved or left.
#include "Viewer/QelMeasurementViewerXMLParser.h"

#include "Application/QelLogWriter.h"
#include "Application/QelNotice.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelXMLPartFile.h"
#include "Project/QelXMLSection.h"
#include "Viewer/MVStoreTrace.h"
#include "Viewer/QelFrequencyResponse.h"
#include "Viewer/QelFrequencyResponseTrace.h"
#include "Viewer/QelHeadRoom.h"
#include "Viewer/QelHeadRoomTrace.h"
#include "Viewer/QelMeasurementViewerSettings.h"
#include "Viewer/QelTraceFileIndex.h"

#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <QXmlStreamWriter>

namespace {

// Each by-name map receives at most this many traces when a project opens:
// one per recall slot.
constexpr int kStoreOpenTraceLimit = 4;

bool storeIsLive(const QString &name)
{
    return name == QLatin1String(QelMeasurementViewerXMLParser::LIVE_TRACE_NAME);
}

void storeLog(const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, text);
}

// The file whole from the records, numbered 1 to n.
bool storeRewrite(const QString &path, const QVector<MVStoreTrace> &records, QString *error)
{
    return QelXMLPartFile::Write(path, error, [&](QXmlStreamWriter &xml) {
        QelMeasurementViewerXMLParser::WriteStoreTraces(xml, records);
    });
}

bool storeReadFailed(const QString &path, const QString &reason, QString *error)
{
    if (error)
        *error = QStringLiteral("Error: Cannot read %1: %2").arg(QelXMLSection::Printable(path), reason);
    return false;
}

// The name, or the first "name (k)" from 2 up that is not taken.
QString storeFreeName(const QString &name, const QSet<QString> &taken)
{
    if (!taken.contains(name))
        return name;
    for (int k = 2;; ++k) {
        const QString candidate = QStringLiteral("%1 (%2)").arg(name).arg(k);
        if (!taken.contains(candidate))
            return candidate;
    }
}

// A trace file whose count does not say what it holds, that holds two
// traces of one name or a value its readers refuse, is written anew as the
// store writes it: the traces it holds in their order, numbered from 1, each
// name once (a later trace of a name taken gets "name (2)" and so on), each
// refused value as the value put in its place (counted in the open's
// summary), every other value as it stands. The working copy is rewritten,
// not the archive, and read again, so that the next save holds what was
// read. True, with what was done in *told (empty when only values were
// refused: the summary tells them), when the file was not as the store
// keeps it.
bool storeNormalise(const QString &path, QelTraceFileIndex *index, QString *told)
{
    QVector<MVStoreTrace> records;
    QSet<QString> taken;
    QStringList renamed;
    bool refused = false;
    for (auto it = index->Entries().cbegin(); it != index->Entries().cend(); ++it) {
        if (it.value().isEmpty())
            continue;
        MVStoreTrace record = index->Copy(it.key());
        refused = QelMeasurementViewerXMLParser::TakeValuesAsRead(&record) || refused;
        const QString name = storeIsLive(record.TraceName) ? record.TraceName : storeFreeName(record.TraceName, taken);
        if (name != record.TraceName)
            renamed << QelXMLSection::Printable(name);
        record.TraceName = name;
        taken.insert(name);
        records.append(record);
    }
    if (index->CountMatches() && renamed.isEmpty() && !refused)
        return false;
    QStringList what;
    if (!index->CountMatches())
        what << QStringLiteral("the count \"%1\" does not match the %2 traces the file holds, which are all read")
                    .arg(QelXMLSection::Printable(index->CountText()).left(20))
                    .arg(records.size());
    if (!renamed.isEmpty())
        what << QStringLiteral("%1 traces had the name of an earlier one and were renamed: %2")
                    .arg(renamed.size())
                    .arg(renamed.mid(0, 5).join(QStringLiteral(", ")));
    if (!what.isEmpty())
        *told = QStringLiteral("The project's stored traces: %1.").arg(what.join(QStringLiteral("; ")));
    QString error;
    if (!storeRewrite(path, records, &error)) {
        *told = what.isEmpty() ? QStringLiteral("The project's stored traces could not be written with the values put "
                                                "in place of those refused: ") + error
                               : *told + QStringLiteral(" They could not be written in order: ") + error;
        return true;
    }
    QString reason;
    if (!index->Read(path, &reason))
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, QStringLiteral("Error: Cannot read file") + reason);
    return true;
}

} // namespace

QVector<QString> QelMeasurementViewerXMLParser::GetStoredTraceList(bool includeLiveTrace)
{
    storeLog(QStringLiteral("Begin -> QelMeasurementViewerXMLParser::GetStoredTraceList"));
    if (traceManagementXmlPath.isEmpty()) {
        if (QelProject *active = QelProjectManager::GetCurrentInstance()->GetActiveProject())
            traceManagementXmlPath = active->traceManagementXmlPath;
    }
    QelTraceFileIndex index;
    if (!index.Read(traceManagementXmlPath, nullptr))
        return {};
    QVector<QString> names;
    for (const QString &name : index.Entries())
        if (!name.isEmpty() && (includeLiveTrace || !storeIsLive(name)))
            names.append(name);
    storeLog(QStringLiteral("End   <- QelMeasurementViewerXMLParser::GetStoredTraceList"));
    return names;
}

QMap<QString, QString> QelMeasurementViewerXMLParser::GetMapStoreList()
{
    QelTraceFileIndex index;
    QMap<QString, QString> elements;
    if (!index.Read(traceManagementXmlPath, nullptr))
        return elements;
    for (auto it = index.Entries().cbegin(); it != index.Entries().cend(); ++it)
        if (!it.value().isEmpty() && !storeIsLive(it.value()))
            elements.insert(it.value(), QelTraceFileIndex::ElementName(it.key()));
    return elements;
}

bool QelMeasurementViewerXMLParser::RenameStoredTraces(const QMap<int, QString> &oldNames,
                                                       const QMap<int, QString> &newNames, QString *error)
{
    QelTraceFileIndex index;
    QString reason;
    if (!index.Read(traceManagementXmlPath, &reason))
        return storeReadFailed(traceManagementXmlPath, reason, error);
    // The rows of the two maps pair in key order. A trace takes the new name
    // of the row that listed it under its present name, so a deletion made
    // in the same window, which sorts the file anew, cannot send a new name
    // to another trace. Rows beyond the stored traces rename nothing.
    QHash<QString, QString> renamed;
    auto oldIt = oldNames.cbegin();
    auto newIt = newNames.cbegin();
    for (; oldIt != oldNames.cend() && newIt != newNames.cend(); ++oldIt, ++newIt)
        if (oldIt.value() != newIt.value() && !renamed.contains(oldIt.value()))
            renamed.insert(oldIt.value(), newIt.value());
    QVector<MVStoreTrace> records;
    for (auto it = index.Entries().cbegin(); it != index.Entries().cend(); ++it) {
        if (it.value().isEmpty() || storeIsLive(it.value()))
            continue;
        MVStoreTrace record = index.Copy(it.key());
        const auto to = renamed.constFind(record.TraceName);
        if (to != renamed.cend()) {
            record.TraceName = to.value();
            // Each row renames one trace, also when two carry its name.
            renamed.erase(to);
        }
        records.append(record);
    }
    return storeRewrite(traceManagementXmlPath, records, error);
}

bool QelMeasurementViewerXMLParser::DeleteStoredTraces(const QList<QString> &names, QString *error)
{
    QelTraceFileIndex index;
    QString reason;
    if (!index.Read(traceManagementXmlPath, &reason))
        return storeReadFailed(traceManagementXmlPath, reason, error);
    // Of equal names the later entry stands for the name.
    QMap<QString, int> kept;
    for (auto it = index.Entries().cbegin(); it != index.Entries().cend(); ++it)
        if (!it.value().isEmpty() && !storeIsLive(it.value()))
            kept.insert(it.value(), it.key());
    int removed = 0;
    for (const QString &name : names)
        removed += kept.remove(name);
    QVector<MVStoreTrace> records;
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        records.append(index.Copy(it.value()));
    if (!storeRewrite(traceManagementXmlPath, records, error))
        return false;
    traceCount -= removed;
    return true;
}

bool QelMeasurementViewerXMLParser::ReadStoredTracesOnOpeningPorject(QelProject &project, const QString &path)
{
    if (!mvSettings)
        mvSettings = project.GetMeasurementViewerSettings();
    traceManagementXmlPath = path;
    project.traceManagementXmlPath = path;
    QelTraceFileIndex index;
    QString reason;
    if (!index.Read(path, &reason)) {
        // A project without traces has no trace file: that is no error.
        QelLogWriter::GetWriter()->WriteLog(QFileInfo::exists(path) ? QEL_LOG_ERROR : QEL_LOG_DEBUG,
                                            QStringLiteral("Error: Cannot read file") + reason);
        return false;
    }
    QString told;
    if (storeNormalise(path, &index, &told) && !told.isEmpty()) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, told);
        QelNotice::Show(QEL_MESSAGE_WARNING, told, QString());
    }
    if (index.Count() >= 1)
        traceCount = index.Count() - 1;
    if (!mvSettings)
        return true;

    QelFrequencyResponse *response = mvSettings->getfreqResponseObj();
    if (response->GetNumberOfTraces() < kStoreOpenTraceLimit) {
        for (auto it = index.Entries().cbegin(); it != index.Entries().cend(); ++it) {
            if (it.value().isEmpty() || storeIsLive(it.value()))
                continue;
            if (response->GetNumberOfTraces() >= kStoreOpenTraceLimit)
                break;
            // By name: of equal names the lowest-numbered trace.
            const QSharedPointer<QelFrequencyResponseTrace> trace =
                GetFrequencyResponseStoredTrace(index, it.value());
            if (!trace)
                break;
            response->AddNewTrace(trace->GetTraceName(), trace);
        }
        if (response->GetNumberOfTraces() >= 1)
            emit UpdateStoredTraceList();
    }
    QelHeadRoom *headRoom = mvSettings->getHeadRoomObj();
    if (headRoom->GetNumberOfTraces() < kStoreOpenTraceLimit) {
        for (auto it = index.Entries().cbegin(); it != index.Entries().cend(); ++it) {
            if (it.value().isEmpty() || storeIsLive(it.value()))
                continue;
            if (headRoom->GetNumberOfTraces() >= kStoreOpenTraceLimit)
                break;
            const QSharedPointer<QelHeadRoomTrace> trace = GetHeadRoomStoredTrace(index.Data(it.key()), it.value());
            if (trace)
                headRoom->AddNewTrace(trace->GetTraceName(), trace);
        }
    }
    return true;
}

bool QelMeasurementViewerXMLParser::UpdateTraceListOnProjectChange(const QVector<QString> &names)
{
    QelTraceFileIndex index;
    QString reason;
    if (!index.Read(traceManagementXmlPath, &reason)) {
        // A project without stored traces has no trace file: nothing to
        // match, and no error.
        if (QFileInfo::exists(traceManagementXmlPath))
            storeLog(QStringLiteral("Error: Cannot read file") + reason);
        return false;
    }
    QVector<QString> wanted = names;
    wanted.append(QLatin1String(LIVE_TRACE_NAME));
    // Matching ends at the first name the file lacks (an empty recall slot's
    // placeholder among them).
    QVector<int> found;
    for (const QString &name : qAsConst(wanted)) {
        const int number = name.isEmpty() ? 0 : index.Find(name);
        if (number == 0)
            break;
        found.append(number);
    }
    if (!mvSettings)
        return true;
    QelFrequencyResponse *response = mvSettings->getfreqResponseObj();
    QelHeadRoom *headRoom = mvSettings->getHeadRoomObj();
    response->ClearTrace();
    headRoom->ClearTrace();
    for (const int number : qAsConst(found)) {
        const QString name = index.Name(number);
        if (const QSharedPointer<QelFrequencyResponseTrace> trace = GetFrequencyResponseStoredTrace(index, name))
            response->AddNewTrace(trace->GetTraceName(), trace);
        if (const QSharedPointer<QelHeadRoomTrace> trace = GetHeadRoomStoredTrace(index.Data(number), name))
            headRoom->AddNewTrace(trace->GetTraceName(), trace);
    }
    return true;
}

bool QelMeasurementViewerXMLParser::UpdateFrequencyTraceList(const QString &previous, const QString &name)
{
    QelTraceFileIndex index;
    if (!index.Read(traceManagementXmlPath, nullptr) || index.Count() <= 0)
        return false;
    const int number = name.isEmpty() ? 0 : index.Find(name);
    if (number == 0 || !mvSettings)
        return false;
    QelFrequencyResponse *response = mvSettings->getfreqResponseObj();
    QelHeadRoom *headRoom = mvSettings->getHeadRoomObj();
    response->DeleteTrace(previous);
    headRoom->DeleteStoredTrace(previous);
    if (const QSharedPointer<QelFrequencyResponseTrace> trace = GetFrequencyResponseStoredTrace(index, name))
        response->AddNewTrace(trace->GetTraceName(), trace);
    if (const QSharedPointer<QelHeadRoomTrace> trace = GetHeadRoomStoredTrace(index.Data(number), name))
        headRoom->AddNewTrace(trace->GetTraceName(), trace);
    return true;
}

bool QelMeasurementViewerXMLParser::SaveMVTraceManagementXMLFile(QelProject &project, const QString &path,
                                                                 QString *error)
{
    storeLog(QStringLiteral("Begin -> QelMeasurementViewerXMLParser::SaveMVTraceManagementXMLFile"));
    bool written = true;
    if (isLiveTracePredicted) {
        if (!mvSettings)
            mvSettings = project.GetMeasurementViewerSettings();
        traceManagementXmlPath = path;
        UpdateLiveTraceOnProjectChange(error, &written);
    }
    storeLog(QStringLiteral("End   <- QelMeasurementViewerXMLParser::SaveMVTraceManagementXMLFile"));
    return written;
}

bool QelMeasurementViewerXMLParser::SaveMVTraceManagementXMLFile(const QString &path, QString *error)
{
    storeLog(QStringLiteral("Begin -> QelMeasurementViewerXMLParser::SaveMVTraceManagementXMLFile"));
    bool written = true;
    if (isLiveTracePredicted) {
        if (!mvSettings) {
            if (QelProject *active = QelProjectManager::GetCurrentInstance()->GetActiveProject())
                mvSettings = active->GetMeasurementViewerSettings();
        }
        traceManagementXmlPath = path;
        UpdateLiveTraceOnProjectChange(error, &written);
    }
    storeLog(QStringLiteral("End   <- QelMeasurementViewerXMLParser::SaveMVTraceManagementXMLFile"));
    return written;
}

bool QelMeasurementViewerXMLParser::UpdateLiveTraceOnProjectChange(QString *error, bool *written)
{
    if (written)
        *written = true;
    if (!mvSettings)
        return false;
    const QString live = QLatin1String(LIVE_TRACE_NAME);
    QSharedPointer<QelFrequencyResponseTrace> trace;
    for (const QSharedPointer<QelFrequencyResponseTrace> &row :
         mvSettings->getfreqResponseObj()->getSharedFreqResponseTraceList()) {
        if (row && row->GetTraceName() == live) {
            trace = row;
            break;
        }
    }
    QSharedPointer<QelHeadRoomTrace> headRoom;
    for (const QSharedPointer<QelHeadRoomTrace> &row : mvSettings->getHeadRoomObj()->GetSharedHeadRoomTraceList()) {
        if (row && row->GetTraceName() == live) {
            headRoom = row;
            break;
        }
    }
    const QVector<QString> names = GetStoredTraceList(true);
    if (trace && headRoom) {
        bool done = false;
        if (names.contains(live)) {
            done = UpdateLiveTrace(trace.data(), headRoom.data(), error);
        } else {
            ++traceCount;
            done = AddTrace(trace.data(), headRoom.data(), error);
            if (!done)
                --traceCount;
        }
        if (written)
            *written = done;
    }
    return trace || headRoom;
}

bool QelMeasurementViewerXMLParser::UpdateLiveTrace(const QelFrequencyResponseTrace *trace,
                                                    const QelHeadRoomTrace *headRoom, QString *error)
{
    storeLog(QStringLiteral("Begin -> QelMeasurementViewerXMLParser::UpdateLiveTrace"));
    QelTraceFileIndex index;
    QString reason;
    if (!index.Read(traceManagementXmlPath, &reason))
        return storeReadFailed(traceManagementXmlPath, reason, error);
    QVector<MVStoreTrace> records{ConvertToXmlData(trace, headRoom)};
    for (auto it = index.Entries().cbegin(); it != index.Entries().cend(); ++it)
        if (!it.value().isEmpty() && !storeIsLive(it.value()))
            records.append(index.Copy(it.key()));
    if (!storeRewrite(traceManagementXmlPath, records, error))
        return false;
    storeLog(QStringLiteral("End   <- QelMeasurementViewerXMLParser::UpdateLiveTrace"));
    return true;
}
