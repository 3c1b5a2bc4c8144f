// Writer and reader of "microphone.xml", the microphone part of a project
// file: one "Mic" per microphone in the order the microphones were entered in
// their layers, then one "K-Mic" per composite microphone by name, its members
// named by identity. Reading rebuilds the microphones through the project's
// add operation, with nothing recorded for undo, and the composites (only in
// the development workspace) over the microphones read before. Keeps nothing
// between calls; made anew for one save or one open. GUI thread only.
#pragma once

#include <QString>
#include <QStringList>

class QXmlStreamWriter;
class QelProject;

class QelMicrophoneXMLParser
{
public:
    // Writes the whole part through a temporary file that replaces the file at
    // path only when every byte was written. False, with the previous file
    // untouched and the reason in *error (when given) and the log, on any file
    // or stream error.
    bool SaveXMLFile(QelProject &project, const QString &path, QString *error = nullptr);
    // Rebuilds the part's microphones and composites into the project. False,
    // logged, when the file cannot be opened, is not well-formed XML or holds
    // more microphones than a part may: nothing is built then, and the reason
    // is told in *unreadable (when given) as "microphone.xml (reason)".
    // Microphones that cannot be rebuilt and composites outside the
    // development workspace are no failure; a composite of more members than
    // a part may hold microphones is left out while the part is read, and
    // named in *unreadable.
    bool ReadXMLData(QelProject &project, const QString &path, QStringList *unreadable = nullptr);

    // The root element, lengths in the unit manager's current distance unit.
    static void WriteRoot(QelProject &project, QXmlStreamWriter &xml);
};
