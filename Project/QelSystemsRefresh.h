// After new loudspeaker data files were installed: which loudspeaker systems
// of a project use them, and their rebuild from the new data. Static
// functions only, without widgets; the main window refreshes its panels and
// views around them. GUI thread only.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class QelProject;
class QelSystemObject;

class QelSystemsRefresh
{
public:
    // The data-file names of the system's cabinets, each once, in cabinet
    // order: a model found among the keys of productPaths (product name to
    // "Speaker Data/" and a file name) becomes that file name without the
    // folder; any other model stays as it is.
    static QStringList ModelFileNames(QelSystemObject *object, const QHash<QString, QString> &productPaths);

    // The systems of the project's system-object map, in key order, that use
    // one of the updated files (data-file names without the folder, compared
    // exactly).
    static QList<QelSystemObject *> SystemsUsing(const QelProject &project, const QStringList &updatedFiles);

    // Rebuilds the system's geometry from the data by its loudspeaker kind;
    // false for a microphone or a kind without a rebuild.
    static bool Rebuild(QelSystemObject *object);
};
