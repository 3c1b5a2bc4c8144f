// A project's memory of the frequency-response half of the response viewer:
// its traces by trace-table row (row 0 the live trace, a row may hold no
// trace), the names of the traces the recall menus show, and whether the
// processor curves are drawn inverted. The row map shares its traces with the
// viewer; getters hand out non-owning pointers. Owned by the project's viewer
// settings. GUI thread only.
#pragma once

#include <QMap>
#include <QSharedPointer>
#include <QString>
#include <QVector>

class QelFrequencyResponseTrace;

class QelFrequencyResponse
{
public:
    using TraceRows = QMap<int, QSharedPointer<QelFrequencyResponseTrace>>;

    QelFrequencyResponse();
    ~QelFrequencyResponse();
    QelFrequencyResponse(const QelFrequencyResponse &) = delete;
    QelFrequencyResponse &operator=(const QelFrequencyResponse &) = delete;

    QMap<int, QelFrequencyResponseTrace *> getFreqResponseTraceList() const;
    void setFreqResponseTraceList(const TraceRows &rows) { traceRows = rows; }
    QVector<QString> getCurrentTraceList() const { return currentTraceList; }
    void setCurrentTraceList(const QVector<QString> &names) { currentTraceList = names; }
    bool getProcessorInverted() const { return processorInverted; }
    void SetProcessorInverted(bool on) { processorInverted = on; }

private:
    TraceRows traceRows;
    QVector<QString> currentTraceList;
    bool processorInverted = true;
};
