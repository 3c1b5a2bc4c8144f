// The routing rule of the loudspeaker tables of the insert pages and settings
// panels: which processors a row may pick and which outputs a pick offers.
// A processor offers 8 outputs ("Orbel 408", "CIRROX 408"), 16 (the 616 and
// 816 families) or, for any other type, what the caller's variant says (none
// for most tables, 16 for the N-point-source pick); the lists start with the
// placeholders "Select Processor" and "Select Channel", whose choice leaves a
// cabinet unlinked (QelSystemLoudSpeakerElement::IsLinked). Column-array
// processors ("KOL 32", "KOL 64", "KOL 96") are left out where a caller
// refreshes its lists after the project's processors changed. Widget-free;
// the combos are filled by the callers. GUI thread only.
#pragma once

#include <QString>
#include <QStringList>

class QelProject;

namespace QelProcessorRouting {

extern const QString SELECT_PROCESSOR;
extern const QString SELECT_CHANNEL;

// 8, 16 or otherTypeOutputs for any other type.
int OutputCount(const QString &processorType, int otherTypeOutputs = 0);
bool IsColumnArrayType(const QString &processorType);

// "Select Processor" and the project's processor names in creation order;
// without columnArrays the column-array processors are left out. Without a
// project: empty.
QStringList ProcessorChoices(const QelProject *project, bool columnArrays);

// The labels of the named processor's outputs 0 to n-1 (n by its type);
// empty when the project does not hold it.
QStringList OutputLabels(const QelProject *project, const QString &processorName, int otherTypeOutputs = 0);

// "Select Channel" followed by OutputLabels; without a project: empty.
QStringList OutputChoices(const QelProject *project, const QString &processorName, int otherTypeOutputs = 0);

// The first processor name of the project's list, or "" without one.
QString FirstProcessorName(const QelProject *project);

} // namespace QelProcessorRouting
