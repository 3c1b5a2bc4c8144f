// The program's private temporary folders. The user's folder is the
// platform's temporary location followed by "keld3d-<user>", created with mode
// 0700 and refused when it is a link or belongs to someone else (any local
// user can make "/tmp/keld3d-<victim>" first), or cannot be made (a full
// disk): the run then works in a folder made fresh for it alone beside that
// one ("keld3d-<user>-XXXXXX", removed at the run's end), or, where none can
// be made there, in "keld3d" inside the session's runtime folder; so it does
// where the usual folder stands but the program's own folder cannot be made or
// locked in it (a disk full since, a link planted at the process's name), and
// says why. Inside it
// each running program has a folder of its own, named by its process id and
// held by a lock file inside it for as long as the program runs: every
// temporary path of the program (the application's temporary folder, the
// "projects" work folders) lives under that one, so a second program of the
// same user (another login, su, ssh) never removes or overwrites the first
// one's files. A folder whose lock nobody holds any more (its program ended
// or died) is removed by the next program that makes its own folder.
// Process-wide state, safe to call from any thread.
#pragma once

#include <QString>

class QelTempFolder
{
public:
    QelTempFolder() = delete;

    // The user's folder, absolute and without a trailing "/" (the fallback
    // once the usual one failed in this run); empty when no folder can be
    // made safe.
    static QString GetUserTempRoot();

    // Why the usual folder (and each fallback tried) could not be used, each
    // folder named with its reason; empty when the usual one serves.
    static QString Problem();

    // What the user is told at start when the program has no folder of its
    // own (GetPrivateTempRoot is empty): which folders failed and why, and
    // what that means; empty while the program has its folder.
    static QString NoFolderMessage();

    // This program's own folder inside the user's one, absolute and without
    // a trailing "/"; made (and locked) at the first call, made again after
    // RemoveOwnFolder. Empty when it cannot be made safe or locked.
    static QString GetPrivateTempRoot();

    // Removes this program's own folder with all it holds and lets its lock
    // go, and a fallback folder made fresh for the run; the folders of other
    // programs stay. Called once the main window is gone, at the program's end.
    static void RemoveOwnFolder();

    // Removes the folders of programs that no longer run (a folder whose lock
    // nobody holds), in the user's folder of the run and in the fallbacks runs
    // killed in them left (the fresh folders beside the usual one, removed once
    // empty, and the runtime folder's); folders of running programs and anything
    // else stay. Done by the first GetPrivateTempRoot of a run.
    // Returns how many folders were removed.
    static int RemoveFoldersOfEndedPrograms();

    // Whether path lies inside the user's folder (any program's own folder
    // included), links resolved; a path that does not exist yet is judged by
    // the nearest folder above it that does. False without a user's folder.
    static bool Holds(const QString &path);

    // The lock file's name inside each program's folder.
    static const char *const LOCK_FILE_NAME;
};
