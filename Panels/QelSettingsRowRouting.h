// The routing cells of a settings panel's cabinet table (centre-line button,
// processor and output combos) and their elements, shared by the flown,
// point-source and gradient panels, whose tables differ only in where the
// cells stand. The panels' slots keep their names and call these.
#pragma once

#include "Panels/QelObjectSettingsSupport.h"

#include <QList>
#include <QString>

#include <functional>

class QComboBox;
class QTableWidget;
class QelProject;
class QelSystemLoudSpeakerAnchor;
class QelSystemLoudSpeakerElement;
class QelSystemObject;

namespace QelSettingsRowRouting {

// Where a table keeps the routing cells.
struct Columns
{
    int centre = -1;
    int processor = -1;
    int output = -1;
};

// Each row's centre-line button, processor and output into the element of
// the same index, for the first rows rows (and no more than the table and
// the list hold). A row for which noCentreLine answers true stores no
// centre line whatever its button says.
void RowsIntoElements(QTableWidget *table, const Columns &columns, int rows,
                      const QList<QelSystemLoudSpeakerElement *> &elements,
                      const std::function<bool(int row)> &noCentreLine = {});

// After the processor of row changed to processorName: the row's output
// combo offers that processor's outputs (signals blocked, the first output
// chosen where there is one; left empty without a project), and the row's
// element takes the processor and the output shown.
void OutputsAfterProcessor(QComboBox *output, QelProject *project, const QString &processorName,
                           const QList<QelSystemLoudSpeakerElement *> &elements, int row);

// The system a write-back writes to: the bound one, or else named (the one
// filed under the panel's name), to which the panel is then bound.
template <class Array>
Array *BoundOrNamed(QelObjectSettingsSupport::SystemPanelRoad &road, Array *bound, Array *named)
{
    if (bound)
        return bound;
    if (named)
        road.boundSystem = named;
    return named;
}

// After a write-back: the preview copy lists the same element records as
// the system (fresh), and its own anchor, where it has one apart from the
// system's, is placed as the fields show.
void RowsIntoPreview(const QelObjectSettingsSupport::SystemPanelRoad &road, QelSystemObject *copy,
                     const QList<QelSystemLoudSpeakerElement *> &fresh, const QelSystemLoudSpeakerAnchor *systemAnchor);

// The project's processors changed (renamed by position) or their outputs
// did: the rows follow, for a panel bound to a system only. A processor that
// went (by name) is taken out of every row whether bound or not.
void RefillProcessorsByPosition(QTableWidget *table, const Columns &columns, bool bound);
void RefillOutputs(QTableWidget *table, const Columns &columns, bool bound);
void RefillProcessorsByName(QTableWidget *table, const Columns &columns);

} // namespace QelSettingsRowRouting
