#include "MainWindow/QelFileDialog.h"

#include <QFileDialog>

namespace {
QelFileDialog::Hook &hookFileDialog()
{
    static QelFileDialog::Hook current;
    return current;
}
} // namespace

QString QelFileDialog::GetOpenFileName(QWidget *parent, const QString &caption, const QString &folder,
                                       const QString &filter)
{
    if (hookFileDialog())
        return hookFileDialog()({QelFileDialogRequest::Open, caption, folder, filter});
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString QelFileDialog::GetSaveFileName(QWidget *parent, const QString &caption, const QString &folder,
                                       const QString &filter)
{
    if (hookFileDialog())
        return hookFileDialog()({QelFileDialogRequest::Save, caption, folder, filter});
    return QFileDialog::getSaveFileName(parent, caption, folder, filter);
}

QString QelFileDialog::GetExistingDirectory(QWidget *parent, const QString &caption, const QString &folder)
{
    if (hookFileDialog())
        return hookFileDialog()({QelFileDialogRequest::Folder, caption, folder, QString()});
    return QFileDialog::getExistingDirectory(parent, caption, folder);
}

void QelFileDialog::SetHook(Hook value)
{
    hookFileDialog() = std::move(value);
}
