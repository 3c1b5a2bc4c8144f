// The output-channel export from the window's header: the project's
// processors as a project file of their control software, packed in a zip
// at the place the user chooses. The project manager writes it; the window
// asks for the file and shows a failure.
#include "Processor/QelProcessorSettings.h"

#include "MainWindow/QelFileDialog.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectZipCreator.h"

#include <QFileInfo>

void QelProcessorSettings::on_saveOutputChannels_clicked()
{
    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    const QelProject *project = manager->GetActiveProject();
    if (!project)
        return;
    // A project never saved starts where its name points ("." for a plain name).
    const QString startFolder = project->projectFilePath.isEmpty() ? QFileInfo(project->projectName).path()
                                                                   : QFileInfo(project->projectFilePath).path();
    const QString path = QelFileDialog::GetSaveFileName(this, tr("Save Pathex Export File As"), startFolder,
                                                        tr("Keld3D Export files (*.zip)"));
    if (path.isEmpty())
        return;
    const QelProjectFileResult result = manager->SaveOutputChannel(path);
    if (!result.ok)
        QelMessageBox::ShowMessage(QEL_MESSAGE_ERROR,
                                   QStringLiteral("Unable to save the output channels to ") + path +
                                       QStringLiteral(" (") + result.message + QStringLiteral(")"),
                                   QString());
}
