// The filter and slope names each processor model offers: the high-pass and
// low-pass types of an output's filters and the slopes of its shaping
// corners. The processor window fills its lists from them and the project
// reader refuses any other name, so that a name no list holds never reaches
// a record (where the response stages would map it to another filter). No
// state.
#pragma once

#include <QStringList>

namespace QelProcessorFilterNames {

// The high-pass types of the model; empty for a model whose record carries
// no high-pass type of its own (the Orbel family keeps its one filter in
// the low-pass fields).
QStringList HighPassNames(const QString &type);
// The low-pass types of the model (for the Orbel family, its one filter's).
QStringList LowPassNames(const QString &type);
// The slopes of shaping corner `corner` (from 0) of the model; empty for the
// Orbel family, whose shaping has no slopes.
QStringList SlopeNames(const QString &type, int corner);

} // namespace QelProcessorFilterNames
