/*
 * Maintains the map of traces by name and turns both shared maps into maps of plain pointers for
 * callers that only look. Removing a name never touches the rows, so a trace is freed only when
 * its last shared pointer goes.
 */
#include "Viewer/QelFrequencyResponse.h"

#include "Viewer/QelFrequencyResponseTrace.h"

QelFrequencyResponse::QelFrequencyResponse() = default;

QelFrequencyResponse::~QelFrequencyResponse() = default;

void QelFrequencyResponse::AddNewTrace(const QString &name, const QSharedPointer<QelFrequencyResponseTrace> &trace)
{
    if (!traceList.contains(name))
        traceList.insert(name, trace);
}

void QelFrequencyResponse::DeleteTrace(const QString &name)
{
    traceList.remove(name);
}

void QelFrequencyResponse::DeleteStoredTrace(const QString &name)
{
    if (!traceList.isEmpty())
        traceList.remove(name);
}

void QelFrequencyResponse::ClearTrace()
{
    traceList.clear();
}

QelFrequencyResponseTrace *QelFrequencyResponse::GetTraceByName(const QString &name) const
{
    // value() yields a null shared pointer for an unknown name, so the caller gets nullptr and no
    // entry is created.
    return traceList.value(name).data();
}

QSharedPointer<QelFrequencyResponseTrace> QelFrequencyResponse::GetSharedTraceByName(const QString &name) const
{
    return traceList.value(name);
}

QMap<QString, QelFrequencyResponseTrace *> QelFrequencyResponse::getTraceList() const
{
    QMap<QString, QelFrequencyResponseTrace *> names;
    for (auto it = traceList.cbegin(); it != traceList.cend(); ++it)
        names.insert(it.key(), it.value().data());
    return names;
}

QMap<int, QelFrequencyResponseTrace *> QelFrequencyResponse::getFreqResponseTraceList() const
{
    // A row that holds no trace keeps its key and maps to nullptr here.
    QMap<int, QelFrequencyResponseTrace *> rows;
    for (auto it = traceRows.cbegin(); it != traceRows.cend(); ++it)
        rows.insert(it.key(), it.value().data());
    return rows;
}
