// The one way the program asks the user for a file or folder: the toolkit's
// file dialogs with the caption, start folder and filter each command gives.
// Headless operation: a hook installed with SetHook receives every request
// instead of the screen and answers with a path (empty: cancelled), so tests
// record what was asked and choose the answer. Static operations only.
//
// Each answer is remembered as the last folder of its kind of file (the
// filter; the caption for folder dialogs), and StartPath turns what a command
// knows into a start that exists: a fresh home has no documents folder, and a
// dialog pointed at a missing folder would start in the working folder with
// the folder's name as the file name.
#pragma once

#include <QString>

#include <functional>

class QWidget;

struct QelFileDialogRequest {
    enum Kind { Open, Save, Folder };
    Kind kind;
    QString caption;
    QString folder;
    QString filter;
};

class QelFileDialog
{
public:
    QelFileDialog() = delete;

    // Each returns the chosen path, empty when the user cancelled.
    static QString GetOpenFileName(QWidget *parent, const QString &caption, const QString &folder,
                                   const QString &filter);
    static QString GetSaveFileName(QWidget *parent, const QString &caption, const QString &folder,
                                   const QString &filter);
    static QString GetExistingDirectory(QWidget *parent, const QString &caption, const QString &folder);

    // Where a dialog for a kind of file starts: the folder the command names
    // (an absolute folder that exists; the path of a file chosen before counts
    // by its folder and proposes its own name), else the folder last chosen
    // for the kind while it exists, else the documents folder when it exists,
    // else the home folder; joined with the proposed file name when one is
    // given (made a plain name).
    static QString StartPath(const QString &kind, const QString &folder, const QString &fileName = QString());
    // The kind of a folder dialog, by its caption.
    static QString FolderKind(const QString &caption);
    // The documents folder when it exists, else the home folder.
    static QString DocumentsOrHome();
    // The folder last chosen for a kind (empty when none yet).
    static QString LastFolder(const QString &kind);
    // Forgets every remembered folder (tests start over).
    static void ForgetFolders();

    // An empty hook shows real dialogs again.
    using Hook = std::function<QString(const QelFileDialogRequest &)>;
    static void SetHook(Hook hook);
};
