// File > Export: the design handed on as workbooks (inventory, microphone
// data, prediction-plane levels), as the processors' patch list, as a DXF
// drawing of the visible loudspeakers and as the loudspeaker-system report.
// The slots gather the data and the file; the writers write it whole or not
// at all, and a writer's failure is shown naming the file.
#include "MainWindow/QelHomePage.h"

#include "Viewer/Window/QelMeasurementViewer.h"

#include "Application/QelLogWriter.h"
#include "DataManager/Window/QelDXFExport.h"
#include "DataManager/QelDataExporter.h"
#include "DataManager/Window/QelLoudspeakerSystemReport.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelFileDialog.h"
#include "MainWindow/QelMenuEntryHint.h"
#include "MainWindow/QelMessageBox.h"
#include "Prediction/QelListeningSurefaceData.h"
#include "Prediction/QelPrediction.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/Window/QelProcessorSettings.h"
#include "Project/QelProject.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelHomePage.h"

#include <QFileInfo>
#include <QTableWidget>
#include <QTextEdit>
#include <QVector4D>

#include <vtkDataArray.h>
#include <vtkDataSet.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>

namespace {

// The notes of a microphone-data workbook that was written, one paragraph each.
QString micDataNotes(const QString &emptyColumns, const QString &cutSheet)
{
    QStringList notes;
    for (const QString &note : {emptyColumns, cutSheet})
        if (!note.isEmpty())
            notes << note;
    return notes.join(QStringLiteral("\n\n"));
}

void logExports(const QString &line)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, line);
}

// The dialog starts in a folder that exists, proposing the project's name
// and what the file holds.
QString exportCommandFileName(QelHomePage *window, const QString &folder, const QString &filter,
                              const QString &proposal)
{
    return QelFileDialog::GetSaveFileName(window, QStringLiteral("Export Options"),
                                          QelFileDialog::StartPath(filter, folder, proposal), filter);
}

QString exportCommandProposal(const QelProject *project, const QString &what, const QString &suffix)
{
    const QString name = project ? project->projectName.trimmed() : QString();
    return (name.isEmpty() ? what : name + QLatin1Char(' ') + what) + suffix;
}

// A writer's failure, naming the file; its own reason on a second line.
void showExportCommandFailure(const QString &path, const QString &reason)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, QStringLiteral("Export to ") + path
                                                           + QStringLiteral(" failed: ") + reason);
    QelMessageBox::ShowMessage(QEL_MESSAGE_ERROR,
                               QStringLiteral("Unable to export to ") + path
                                   + (reason.isEmpty() ? QString() : QLatin1Char('\n') + reason),
                               QString());
}

bool isColumnArrayProcessorType(const QString &type)
{
    return type == QLatin1String("KOL 32") || type == QLatin1String("KOL 64") || type == QLatin1String("KOL 96");
}

} // namespace

void QelHomePage::ConnectExportCommands()
{
    connect(ui->actionProcessor_Patch_List, &QAction::triggered, this,
            &QelHomePage::onActionProcessorPatchListTriggered);
    connect(ui->actionInventory_to_Excel, &QAction::triggered, this, &QelHomePage::onActionInventoryToExcelTriggered);
    connect(ui->actionMic_Data_to_Excel, &QAction::triggered, this, &QelHomePage::onActionMicDataToExcelTriggered);
    connect(ui->actionLoud_Speaker_To_DXF, &QAction::triggered, this, &QelHomePage::onActionLoudSpeakerToDXFTriggered);
    connect(ui->actionLoudSpeaker_Report, &QAction::triggered, this, &QelHomePage::ShowExportLoudspeakerDataTab);
    // Without one loudspeaker system selected the entry is disabled; picked
    // then, it says what to select (owned by the menu).
    new QelMenuEntryHint(ui->menu_Export, ui->actionLoudSpeaker_Report,
                         QStringLiteral("Select one loudspeaker system in the inventory, other than a KOL "
                                        "loudspeaker system, to see its Loudspeaker System Report."));
    connect(ui->actionPrediction_Plain_Data_Report, &QAction::triggered, this,
            &QelHomePage::onActionPredictionPlainDataReportTriggered);
    // A model view's "Loudspeaker System Report" entry opens the same window.
    if (QelCanvasManager::Exists()) {
        QelCanvasManager *views = QelCanvasManager::GetCanvasManager(nullptr);
        for (int position = QEL_CANVAS_POSITION_FIRST; position <= QEL_CANVAS_POSITION_FOURTH; ++position) {
            if (QelModelSpaceView *view = views->GetCanvas(QEL_CANVAS_POSITION(position)))
                connect(view, &QelModelSpaceView::ShowLoudspeakerDataSignal, this,
                        &QelHomePage::ShowExportLoudspeakerDataTab, Qt::UniqueConnection);
        }
    }
}

QList<QString> QelHomePage::TableNames(const QTableWidget *table)
{
    QList<QString> names;
    for (int row = 0; table && row < table->rowCount(); ++row) {
        const QTableWidgetItem *item = table->item(row, 0);
        names << (item ? item->text() : QString());
    }
    return names;
}

QList<QelSystemObject *> QelHomePage::ExportableLoudspeakers(const QelLayerManager *layers)
{
    QList<QelSystemObject *> loudspeakers;
    if (!layers)
        return loudspeakers;
    for (QelLayer *layer : layers->GetLayerList()) {
        if (!layer || !layer->GetLayerVisibility() || layer->HasDXFModel() || layer->HasSKPModel())
            continue;
        for (QelObject *object : layer->GetObjectList()) {
            QelSystemObject *system = QelSystemObject::FromObject(object);
            if (system && system->IsLoudspeaker())
                loudspeakers << system;
        }
    }
    return loudspeakers;
}

QList<QVector4D> QelHomePage::PredictionSplEntries(const QelPrediction *prediction)
{
    QList<QVector4D> entries;
    if (!prediction)
        return entries;
    for (int index = 0; index < prediction->GetNumberOfListeningSurfaces(); ++index) {
        const QelListeningSurefaceData *surface = prediction->GetListeningSurfaceData(index);
        vtkPolyData *mesh = surface ? surface->polyData : nullptr;
        vtkDataArray *levels = mesh && mesh->GetPointData() ? mesh->GetPointData()->GetScalars() : nullptr;
        // A surface without predicted levels has nothing to report.
        if (!levels)
            continue;
        const vtkIdType count = qMin(mesh->GetNumberOfPoints(), levels->GetNumberOfTuples());
        for (vtkIdType point = 0; point < count; ++point) {
            double at[3];
            mesh->GetPoint(point, at);
            entries << QVector4D(float(at[0]), float(at[1]), float(at[2]), float(levels->GetTuple1(point)));
        }
    }
    return entries;
}

void QelHomePage::onActionProcessorPatchListTriggered()
{
    logExports(QStringLiteral("Processor patchlist triggered.. Method QelHomePage::onActionProcessorPatchListTriggered "
                              "Start"));
    QStringList pages;
    if (currentProject) {
        const QMap<QString, QelDeviceConfigurationSettings *> processors = currentProject->processors;
        QelProcessorSettings *window = processors.isEmpty() ? nullptr : ProcessorSettingsWindow();
        const QTableWidget *table = ui->SignalProcessorTable;
        for (int row = 0; window && row < processors.size() && row < table->rowCount(); ++row) {
            const QTableWidgetItem *item = table->item(row, 0);
            const QString name = item ? item->text() : QString();
            const QelDeviceConfigurationSettings *processor = processors.value(name, nullptr);
            if (!processor || isColumnArrayProcessorType(processor->getDeviceType()))
                continue;
            pages << window->getHtmlForPdf(window->exportProcessorData(name), name);
        }
    }
    createPatchListPDF(pages);
    logExports(QStringLiteral("Processor patchlist triggered.. Method QelHomePage::onActionProcessorPatchListTriggered "
                              "End"));
}

void QelHomePage::onActionInventoryToExcelTriggered()
{
    logExports(QStringLiteral("Inventory to excel.. Method QelHomePage::onActionInventoryToExcelTriggered Start"));
    if (ui->LoudSpeakerTable->rowCount() == 0 && ui->SignalProcessorTable->rowCount() == 0) {
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING, QStringLiteral("No objects available to export"), QString());
        return;
    }
    if (currentProject) {
        const QString path = exportCommandFileName(this, lastExportFolder, QStringLiteral("Excel files (*.xls)"),
                                                   exportCommandProposal(currentProject, QStringLiteral("Inventory"),
                                                                         QStringLiteral(".xls")));
        lastExportFolder = path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
        if (!path.isEmpty()) {
            QList<QString> systems = TableNames(ui->LoudSpeakerTable);
            QList<QString> processors = TableNames(ui->SignalProcessorTable);
            QString failure;
            if (QelDataExporter::ExportExcelSheet(currentProject, path, systems, processors, &failure)
                != QelDataExporter::kWritten)
                showExportCommandFailure(path, failure);
        }
    }
    logExports(QStringLiteral("Inventory to excel.. Method QelHomePage::onActionInventoryToExcelTriggered End"));
}

void QelHomePage::onActionMicDataToExcelTriggered()
{
    logExports(QStringLiteral("Mic data to excel... Method QelHomePage::onActionMicDataToExcelTriggered Start"));
    if (ui->microPhonesTableWidget->rowCount() == 0) {
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING, QStringLiteral("No objects available to export"), QString());
        return;
    }
    if (currentProject) {
        const QString path = exportCommandFileName(this, lastExportFolder, QStringLiteral("Excel files (*.xls)"),
                                                   exportCommandProposal(currentProject, QStringLiteral("Mic Data"),
                                                                         QStringLiteral(".xls")));
        lastExportFolder = path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
        // The response viewer's four trace selectors name the stored traces
        // written beside the live one.
        const QVector<QString> selectedTraces =
            measurementViewer ? measurementViewer->GetSelectedTraceList() : QVector<QString>();
        if (!path.isEmpty()) {
            QString failure;
            QString emptyColumns;
            QString cutSheet;
            if (QelDataExporter::ExportMicDataExcelSheet(currentProject, path, selectedTraces, &failure, &emptyColumns,
                                                         &cutSheet)
                != QelDataExporter::kWritten)
                showExportCommandFailure(path, failure);
            else if (!emptyColumns.isEmpty() || !cutSheet.isEmpty())
                // Not a plain success: the file lacks the live results, or
                // holds only part of the impulse; the user is told each.
                QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING, micDataNotes(emptyColumns, cutSheet), QString());
            else
                QelMessageBox::ShowMessage(QEL_MESSAGE_INFORMATION, QStringLiteral("Mic Data exported Successfully"),
                                           QString());
        }
    }
    logExports(QStringLiteral("Mic data to excel... Method QelHomePage::onActionMicDataToExcelTriggered End"));
}

void QelHomePage::onActionLoudSpeakerToDXFTriggered()
{
    QelLayerManager *layers = currentProject ? currentProject->layerManager : nullptr;
    if (!layers)
        return;
    const QList<QelSystemObject *> loudspeakers = ExportableLoudspeakers(layers);
    if (loudspeakers.isEmpty()) {
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING, QStringLiteral("There is no loudspeaker in visible layer to export"),
                                   QString());
        return;
    }
    const QString path = exportCommandFileName(this, lastExportFolder, QStringLiteral("DXF files (*.dxf)"),
                                               QStringLiteral("QelModelView.dxf"));
    if (path.isEmpty())
        return;
    QelDXFExport writer;
    writer.CreateDXFFile(path);
    for (QelSystemObject *loudspeaker : loudspeakers) {
        vtkDataSet *surface = loudspeaker->GetData(false);
        writer.ExportSpeakerPolydata(vtkPolyData::SafeDownCast(surface));
        if (surface)
            surface->Delete();
    }
    // The writer confirms a complete drawing itself.
    if (!writer.DxfFileEnd())
        showExportCommandFailure(path, writer.LastError());
}

void QelHomePage::ShowExportLoudspeakerDataTab()
{
    if (!systemReport)
        return;
    if (QTextEdit *notes = systemReport->NotesBox())
        notes->clear();
    systemReport->show();
}

void QelHomePage::onActionPredictionPlainDataReportTriggered()
{
    logExports(QStringLiteral("QelHomePage::onActionPredictionPlainDataReportTriggered Start"));
    const QString path = exportCommandFileName(this, QString(), QStringLiteral("Excel files (*.xls)"),
                                               exportCommandProposal(currentProject, QStringLiteral("Prediction SPL"),
                                                                     QStringLiteral(".xls")));
    if (path.isEmpty())
        return;
    const QList<QVector4D> entries =
        PredictionSplEntries(currentProject ? currentProject->prediction : nullptr);
    // The sheet keeps one header row and this many points; the limit is
    // checked before anything is written.
    if (entries.size() > QelDataExporter::kMaxSplPoints) {
        QelMessageBox::ShowMessage(QEL_MESSAGE_INFORMATION,
                                   QStringLiteral("Prediction Plane SPL Report is not saved as maximum number of row "
                                                  "exceeds."),
                                   QString());
        return;
    }
    if (!entries.isEmpty()) {
        QString failure;
        if (QelDataExporter::ExportPredictionSPLDataExcelSheet(currentProject, path, entries, &failure)
            != QelDataExporter::kWritten)
            showExportCommandFailure(path, failure);
    }
    logExports(QStringLiteral("QelHomePage::onActionPredictionPlainDataReportTriggered End"));
}
