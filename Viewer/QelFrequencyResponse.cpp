#include "Viewer/QelFrequencyResponse.h"

#include "Viewer/QelFrequencyResponseTrace.h"

QelFrequencyResponse::QelFrequencyResponse() = default;

QelFrequencyResponse::~QelFrequencyResponse() = default;

QMap<int, QelFrequencyResponseTrace *> QelFrequencyResponse::getFreqResponseTraceList() const
{
    QMap<int, QelFrequencyResponseTrace *> rows;
    for (auto it = traceRows.cbegin(); it != traceRows.cend(); ++it)
        rows.insert(it.key(), it.value().data());
    return rows;
}
