// The one way the program asks the user for a file or folder: the toolkit's
// file dialogs with the caption, start folder and filter each command gives.
// Headless operation: a hook installed with SetHook receives every request
// instead of the screen and answers with a path (empty: cancelled), so tests
// record what was asked and choose the answer. Static operations only.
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

    // An empty hook shows real dialogs again.
    using Hook = std::function<QString(const QelFileDialogRequest &)>;
    static void SetHook(Hook hook);
};
