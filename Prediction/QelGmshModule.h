// Loads the meshing module (the table of gmsh calls, QelGmshCalls.h) the
// first time it is asked for, from the folder of the library this class is
// built into, never through a search path: the module is not linked into
// keld_core, so that gmsh and the libraries it needs are loaded only by a
// program that meshes. The module stays loaded for the life of the process.
// Static only; callable from any thread.
#pragma once

#include <QString>

struct QelGmshCalls;

class QelGmshModule
{
public:
    QelGmshModule() = delete;

    // The module's table, loading the module on the first call; null when it cannot be
    // loaded, with why (a line for the log, naming the file) in error. A failure is kept:
    // later calls give the same answer without trying again.
    static const QelGmshCalls *Calls(QString *error = nullptr);

    // The file loaded: the module's name in the folder of the library that holds this
    // class; empty (with why in error) when that folder cannot be told.
    static QString DefaultPath(QString *error = nullptr);

    // The file Calls loads (or loaded): the tests' path when set, else the default. The
    // program's meshing processes load the same file.
    static QString Path(QString *error = nullptr);

    // Tests: load from path instead (empty: the default again); forgets the last answer, so
    // the next Calls tries again.
    static void SetPathForTests(const QString &path);
};
