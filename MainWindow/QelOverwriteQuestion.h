// Before a document is written over a file the user chose: the overwrite
// question, and a test that the file can be written that leaves its bytes
// as they are (it is opened for appending only; the new document replaces it
// once complete).
#pragma once

#include "MainWindow/QelMessageBox.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

// False when the write must not go on: the user answered No, or the file is
// in use (told). overwriting says whether a file was already there.
inline bool QelConfirmOverwrite(const QString &path, bool *overwriting)
{
    *overwriting = false;
    const QFileInfo existing(path);
    if (!existing.exists() || !existing.isFile())
        return true;
    QelMessageBox::ShowMessage(QEL_MESSAGE_QUESTION,
                               QStringLiteral(" File ") + path
                                   + QStringLiteral(" already exists. Do you want to overwrite it ?"),
                               QString());
    if (QelMessageBox::reply == QMessageBox::No)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING,
                                   QStringLiteral(" File ") + path + QStringLiteral(" is in use. Unable to overwrite it"),
                                   QString());
        return false;
    }
    *overwriting = true;
    return true;
}
