/*
 * Stores traces as shared references and lends them out as raw pointers. The name map and the row
 * map are independent: removing a name leaves a row's reference in place, which keeps that trace
 * alive.
 */
#include "Viewer/QelHeadRoom.h"

#include "Viewer/QelHeadRoomTrace.h"

QelHeadRoom::QelHeadRoom() = default;

QelHeadRoom::~QelHeadRoom() = default;

QMap<QString, QelHeadRoomTrace *> QelHeadRoom::GetTraceList() const
{
    QMap<QString, QelHeadRoomTrace *> names;
    for (auto it = traceList.cbegin(); it != traceList.cend(); ++it)
        names.insert(it.key(), it.value().data());
    return names;
}

QMap<int, QelHeadRoomTrace *> QelHeadRoom::GetHeadRoomTraceList() const
{
    QMap<int, QelHeadRoomTrace *> rows;
    for (auto it = traceRows.cbegin(); it != traceRows.cend(); ++it)
        rows.insert(it.key(), it.value().data());
    return rows;
}

void QelHeadRoom::AddNewTrace(const QString &name, const QSharedPointer<QelHeadRoomTrace> &trace)
{
    // QMap::insert would overwrite an existing entry, so this test is what preserves the first
    // trace.
    if (!traceList.contains(name))
        traceList.insert(name, trace);
}

void QelHeadRoom::DeleteStoredTrace(const QString &name)
{
    if (!traceList.isEmpty())
        traceList.remove(name);
}

void QelHeadRoom::ClearTrace()
{
    traceList.clear();
}

QelHeadRoomTrace *QelHeadRoom::GetTraceByName(const QString &name) const
{
    // An unknown name yields a default, null shared pointer and adds no entry to the map.
    return traceList.value(name).data();
}

QSharedPointer<QelHeadRoomTrace> QelHeadRoom::GetSharedTraceByName(const QString &name) const
{
    return traceList.value(name);
}
