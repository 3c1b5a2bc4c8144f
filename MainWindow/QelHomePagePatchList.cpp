// The processor patch list command's last step: the pages the processor
// window made, written as one PDF file the user chooses.
#include "MainWindow/QelHomePage.h"

#include "Application/QelLogWriter.h"
#include "MainWindow/QelFileDialog.h"
#include "MainWindow/QelMessageBox.h"
#include "MainWindow/QelPatchListPdf.h"

#include <QFile>
#include <QFileInfo>

void QelHomePage::createPatchListPDF(const QStringList &pages)
{
    const QString path = QelFileDialog::GetSaveFileName(this, tr("Export Processor Patch List As"),
                                                        lastPatchListFolder, tr("PDF files (*.pdf)"));
    if (path.isEmpty())
        return;
    lastPatchListFolder = path;

    bool updated = false;
    const QFileInfo existing(path);
    if (existing.exists() && existing.isFile()) {
        QelMessageBox::ShowMessage(QEL_MESSAGE_QUESTION,
                                   QStringLiteral(" File ") + path
                                       + QStringLiteral(" already exists. Do you want to overwrite it ?"),
                                   QString());
        if (QelMessageBox::reply == QMessageBox::No)
            return;
        // Only a test of access: the file keeps its bytes until the new
        // document is complete.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING,
                                       QStringLiteral(" File ") + path
                                           + QStringLiteral(" is in use. Unable to overwrite it"),
                                       QString());
            return;
        }
        file.close();
        updated = true;
    }

    QString error;
    if (!QelPatchListPdf::Write(pages, path, &error)) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR,
                                            QStringLiteral("Patch List not written to ") + path + QStringLiteral(": ")
                                                + error);
        QelMessageBox::ShowMessage(QEL_MESSAGE_ERROR,
                                   QStringLiteral("Unable to save Patch List to ") + path + QStringLiteral(" (")
                                       + error + QStringLiteral(")"),
                                   QString());
        return;
    }
    QelMessageBox::ShowMessage(QEL_MESSAGE_INFORMATION,
                               updated ? QStringLiteral("Patch List Updated Successfully")
                                       : QStringLiteral("Patch List Saved Successfully"),
                               QString());
}
