// The processor patch list command's last step: the pages the processor
// window made, written as one PDF file the user chooses.
#include "MainWindow/QelHomePage.h"

#include "Application/QelLogWriter.h"
#include "MainWindow/QelFileDialog.h"
#include "MainWindow/QelMessageBox.h"
#include "MainWindow/QelOverwriteQuestion.h"
#include "MainWindow/QelPatchListPdf.h"
#include "Project/QelProject.h"

#include <QFile>
#include <QFileInfo>

void QelHomePage::createPatchListPDF(const QStringList &pages)
{
    const QString filter = tr("PDF files (*.pdf)");
    const QString proposal = (currentProject && !currentProject->projectName.trimmed().isEmpty()
                                  ? currentProject->projectName.trimmed() + QStringLiteral(" ")
                                  : QString())
                             + QStringLiteral("Patch List.pdf");
    const QString path = QelFileDialog::GetSaveFileName(this, tr("Export Processor Patch List As"),
                                                        QelFileDialog::StartPath(filter, lastPatchListFolder, proposal),
                                                        filter);
    if (path.isEmpty())
        return;
    lastPatchListFolder = path;

    bool updated = false;
    if (!QelConfirmOverwrite(path, &updated))
        return;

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
