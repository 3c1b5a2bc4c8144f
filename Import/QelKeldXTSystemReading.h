// What the older-project reader's loudspeaker sections (single loudspeakers,
// loudspeaker arrays, gradient arrays) share: the model-name rules, the
// processor link of a cabinet, the layer and name of a system, the centre of
// gravity the scene object is built with, and the withdrawal of a record
// whose object the project refused. Included only by QelKeldXTParser's
// loudspeaker sources.
#pragma once

#include <QList>
#include <QMap>
#include <QString>

class QelLayer;
class QelLeftOutSystems;
class QelProductNames;
class QelProject;
class QelSystemLoudSpeakerArray;
class QelSystemLoudSpeakerElement;

namespace QelKeldXTSystemReading {

// Names the older product writes as they stand, after the reader's
// translation table: walked in ascending key order, each key equal to the
// name replaces it by its value.
QString Translated(const QMap<QString, QString> &table, QString name);

// A model name the loudspeaker data may be asked about: a plain display name
// (no path separator, "..", or NUL) of the product-name table.
bool IsProductName(const QelProductNames &names, const QString &model);

// Whether the loudspeaker data holds the model (its loaded record); a name
// that is no product name is never looked up and counts as not loaded.
bool IsLoadedModel(const QelProductNames &names, const QString &model);

// The physical data of the model is loaded (the single loudspeakers' check).
bool HasPhysicalData(const QelProductNames &names, const QString &model);

// The processor and output-channel label of a cabinet fed by the processor
// at position address of the project's processor name list and its output
// channel. Both empty without processors, for a position outside the list or
// a name the processor map lacks; the label alone empty for an output the
// processor does not have.
void ProcessorLink(const QelProject &project, int address, int channel, QString &processor, QString &label);

// The layer named by text (trimmed), else the current layer, whose name then
// replaces layerName; null (the entry is dropped) when there is neither.
QelLayer *SystemLayer(const QelProject &project, const QString &text, QString &layerName);

// A system's name must be free: names are unique over the system maps and
// the loudspeaker objects (one system of a name would take over another's
// entries). False, with a level-0 line naming the section, for an empty or
// taken name; the system is then named in leftOut (when given).
bool NameAvailable(const QelProject &project, const QString &name, const char *section,
                   QelLeftOutSystems *leftOut = nullptr);

// The centre of gravity of a registered flown, ground-stacked or gradient
// record's cabinets in millimetres, worked out on a copy of its anchor so the
// record keeps its own; 0, 0, 0 without cabinets.
void CentreOfGravity(QelProject &project, const QelSystemLoudSpeakerArray *record, double cog[3]);

// The project refused the system's scene object: the record leaves its map
// again (when it is still filed there) with the count it raised, and is
// deleted with its cabinets; a level-0 line names it, and so does leftOut
// (when given).
void Withdraw(QMap<QString, QelSystemLoudSpeakerArray *> &map, int &count, QelSystemLoudSpeakerArray *record,
              const QString &name, QelLeftOutSystems *leftOut = nullptr);

// Inserts the system's new scene object into its layer, when the project
// holds one under name.
void PlaceInLayer(QelProject &project, const QString &name, QelLayer *layer);

// A number in general notation with at most six significant digits, a
// negative zero written as 0.
QString General(double value);

// A splay text read as a number: without its last character (the degree sign).
double SplayNumber(const QString &text);

void LogError(const QString &text);

} // namespace QelKeldXTSystemReading
