// The one walk over an N-point-source element grid that the insert page's
// readers share (live preview, revert snapshot, insertion): every block of
// the grid in array order, read from its cells by kind, turned into element
// records, the per-model count and the lists the project's N-point-source
// factory takes. A stacked grid gives the top frame's record first.
//
// The walk reads the table only; it changes nothing but, when asked, the
// tool tips of the combos it reads. GUI thread only.
#pragma once

#include "Panels/QelNPointSourceGrid.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class QelSystemLoudSpeakerElement;
class QTableWidget;

// The values of the element being read. A cell that is missing, or a frame
// without the combo of its kind, leaves its value as the element before left
// it, so a connection carries its left loudspeaker's processor and output.
struct QelNPointSourceWalkValues
{
    QString model;
    QString splay;
    QString processor;
    QString output;
};

struct QelNPointSourceGridReading
{
    // New records, in array order (stacked: the top frame's first); the
    // caller owns them.
    QList<QelSystemLoudSpeakerElement *> elements;
    // Model text to number of loudspeakers and connections (the top frame is not counted).
    QMap<QString, int> counts;
    // One entry per record: its model, whether it is a loudspeaker.
    QStringList models;
    QList<bool> loudspeakerFlags;
    // One entry per record: the splay as read (a connection's plate splay,
    // the first stacked loudspeaker's top splay, 0 for the others).
    QList<double> splays;
    // One entry per record: the splays list up to and including its entry.
    QList<QList<double>> splayPrefixes;
    // One entry per grid element (not per record): a single 0 when the
    // element's splay cell is a frame without a splay combo, else empty.
    QList<QList<double>> splayCellLists;
};

struct QelNPointSourceWalkOptions
{
    // The centre-line flag of every loudspeaker and connection record.
    bool centreLine = true;
    // Each combo read gets its current text as tool tip.
    bool setToolTips = false;
};

// Reads the grid; values carry the texts from element to element and are
// left as the last element left them (the insert page keeps them between
// readings).
QelNPointSourceGridReading QelNPointSourceWalkGrid(const QelNPointSourceGrid &grid, const QTableWidget *table,
                                                   QelNPointSourceWalkValues &values,
                                                   const QelNPointSourceWalkOptions &options = {});

// The records of a reading as the array keeps them: a connection (a plate,
// the top frame) never carries a centre line, as the settings panel records
// it and as an array built again from its records has it.
void QelNPointSourceDropConnectionCentreLines(QelNPointSourceGridReading &reading);

// The negated number of an angle text ("15°" gives "-15°", "-25°" gives
// "25°", no number gives "0°").
QString QelNPointSourceNegatedSplay(const QString &splay);
// The number of an angle text without its last character; 0 for no number.
double QelNPointSourceSplayNumber(const QString &splay);

// The grid's view of element records, the reverse of the walk: a first
// record of the top frame makes the array stacked, and the first
// loudspeaker's splay is then its top splay; after it, records alternate
// loudspeaker, connection. Splays are shown negated; a connection's lower
// plate is its upper one.
QelNPointSourceArrayModel QelNPointSourceRecordsModel(const QList<QelSystemLoudSpeakerElement *> &records,
                                                      const QString &topFrame);
