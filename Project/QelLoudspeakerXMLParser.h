// Writer and reader of "loudspeaker.xml", the loudspeaker part of a project
// file: every loudspeaker system below the root "Loudspeakers", one element
// per system named by its kind, its anchor values first and then one element
// per cabinet. Reading rebuilds the systems through the project's add
// operations, as the insert pages do, with nothing recorded for undo; a
// model that is not installed may be replaced by one the user picks when
// asked (the default-loudspeaker dialog), a question the parser owns. Made anew for one save
// or one open and then discarded. GUI thread only.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QXmlStreamWriter;
class QelMissingModelQuestion;
class QelProject;
class QelSystemObject;

// What one read keeps and what it reads of each system element; defined
// with the reading sources.
namespace QelLoudspeakerPartReading {
struct ReadState;
struct SystemItem;
} // namespace QelLoudspeakerPartReading

class QelLoudspeakerXMLParser
{
public:
    QelLoudspeakerXMLParser();
    ~QelLoudspeakerXMLParser();
    QelLoudspeakerXMLParser(const QelLoudspeakerXMLParser &) = delete;
    QelLoudspeakerXMLParser &operator=(const QelLoudspeakerXMLParser &) = delete;

    // Writes the whole part through a temporary file that replaces the file at
    // path only when every byte was written. False, with the previous file
    // untouched and the reason in *error (when given) and the log, on any
    // file or stream error. The gradient arrays' cabinets take the output
    // channels of their places on the way (kept in the model).
    bool SaveXMLFile(QelProject &project, const QString &path, QString *error = nullptr);
    // Rebuilds the systems of the part into the project. False, logged, when
    // the file cannot be opened or is not well-formed XML: nothing is built
    // then. Refused systems (models that may not or cannot be loaded) are
    // reported by warnings and are no failure.
    // Arrays of more cabinets than the product definition allows (role
    // "arrayCabinetCap" of the array's first model) are left out, counted
    // and named in *unreadable (when given).
    bool ReadXMLData(QelProject &project, const QString &path, QStringList *unreadable = nullptr);

    // The root element with every loudspeaker system of the project in the
    // layer manager's insertion order, lengths in the unit manager's current
    // distance unit. Writes no document start or end.
    static void WriteRoot(QelProject &project, QXmlStreamWriter &xml);
    // One loudspeaker system as the part stores it (lengths in metres),
    // written into a string and changing nothing: two texts that agree mean
    // the stored system did not change. Empty for an object that is none.
    static QString SystemText(QelProject &project, QelSystemObject *object);

private:
    using ReadState = QelLoudspeakerPartReading::ReadState;
    using SystemItem = QelLoudspeakerPartReading::SystemItem;

    // The kind readers. Each reads one system element and, when it may be
    // built, registers its record and adds its scene object.
    void ReadIndividual(ReadState &state, SystemItem &item);
    void ReadPointSource(ReadState &state, SystemItem &item);
    void ReadGroundStacked(ReadState &state, SystemItem &item);
    void ReadFlown(ReadState &state, SystemItem &item);
    void ReadNPointSource(ReadState &state, SystemItem &item);
    void ReadGradient(ReadState &state, SystemItem &item);

    // A model without physical data: asks for a substitute. False when the
    // system is not to be built.
    bool SubstituteMissingModel(ReadState &state, QString &model, const QString &systemName);
    // The question, made when a read first needs it and kept for the
    // parser's life; null where no window can ask it.
    QelMissingModelQuestion *DefaultInsert();

    std::unique_ptr<QelMissingModelQuestion> defaultInsert;
};
