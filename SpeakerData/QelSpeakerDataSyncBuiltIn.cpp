// The built-in list of the product line, shown when no catalogue answers, and
// its install: the chosen files are written by the data generator that
// keld-speaker-data and the first start use, on a worker thread, with the
// progress display and its Cancel button.
#include "SpeakerData/QelSpeakerDataSyncService.h"

#include "Application/QelInstallation.h"
#include "Application/QelLogWriter.h"
#include "Application/QelUISettings.h"
#include "SpeakerData/FileProperties.h"
#include "SpeakerData/QelObjFileWriter.h"
#include "SpeakerData/QelPhyFileWriter.h"
#include "SpeakerData/QelPol3dWriter.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelRiggingFileDetails.h"
#include "SpeakerData/QelSpeakerCatalogData.h"
#include "SpeakerData/QelSpeakerDataGenerator.h"
#include "SpeakerData/QelSpeakerFamilyItem.h"
#include "SpeakerData/QelSpeakerFileDetails.h"

#include <QDir>

#include <climits>

namespace {

void logSpeakerDataSyncBuiltIn(QEL_LOG_LEVELS level, const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(level, text);
}

// A listed file of the built-in list: its size as the generator writes it
// (enciphering keeps the size), the definition's date, no checksum.
FileProperties *builtInFile(qint64 size, const QString &updated)
{
    auto *file = new FileProperties;
    file->size = qint32(qBound<qint64>(0, size, INT_MAX));
    file->updated = updated;
    return file;
}

const QString GENERATION_LABEL = QStringLiteral("Writing loudspeaker data...");

} // namespace

QelSpeakerCatalogData *QelSpeakerDataSyncService::BuiltInCatalogue(const QelProductDefinition &definition)
{
    auto *catalogue = new QelSpeakerCatalogData;
    catalogue->setRiggingName(definition.catalogRiggingName);
    const QString updated = definition.catalogUpdated;
    for (const QString &name : definition.catalogRiggingParts) {
        const QelProductModel *model = definition.Model(name);
        if (!model || !model->HasDataFiles())
            continue;
        catalogue->setRiggingrFileDetails(new QelRiggingFileDetails(
            name, model->FilePrefix(), builtInFile(QelObjFileWriter::Text(*model).size(), updated),
            builtInFile(QelPhyFileWriter::Text(*model).size(), updated)));
    }
    for (const QelProductCatalogFamily &family : definition.catalogFamilies) {
        auto *item = new QelSpeakerFamilyItem;
        item->setspeakerFamilyName(family.name);
        for (const QString &name : family.models) {
            const QelProductModel *model = definition.Model(name);
            if (!model || !model->HasDataFiles())
                continue;
            FileProperties *pol3d = model->HasDirectivity()
                                        ? builtInFile(qint64(QelBalloon::Pol3dWriter::kFileSize), updated)
                                        : nullptr;
            item->setSpeakerFileDetails(new QelSpeakerFileDetails(
                name, model->FilePrefix(), builtInFile(QelObjFileWriter::Text(*model).size(), updated),
                builtInFile(QelPhyFileWriter::Text(*model).size(), updated), pol3d));
        }
        catalogue->setFamilyList(item);
    }
    return catalogue;
}

void QelSpeakerDataSyncService::startGeneration()
{
    // Only installed names of listed files are written; anything else fails
    // as a file of the run, as a download would.
    QStringList files;
    failed = 0;
    for (const QString &name : qAsConst(downloads)) {
        const int dot = name.indexOf(QLatin1Char('.'));
        if (IsInstalledFileName(name) && catalogueFile(name.left(dot), name.mid(dot)) && !files.contains(name)) {
            files.append(name);
        } else {
            logSpeakerDataSyncBuiltIn(QEL_LOG_ERROR, QStringLiteral("Speaker data file not in the built-in list, not written: ")
                                                         + name.left(200));
            failed++;
        }
    }
    downloadTotalCount = files.size() + failed;
    finished = 0;
    cancelled = false;
    generating = true;
    changedModelPrefixes.clear();
    InvokeProgressBarDownload(GENERATION_LABEL, QStringLiteral("Cancel"), qMax(1, files.size()));
    emit progressLabelChanged(GENERATION_LABEL + QStringLiteral(" (0/%1 files)").arg(files.size()));

    const QString folder = QDir(QelUISettings::GetInstance()->getAppSpeakerDataDir()).absolutePath();
    const QByteArray password = QelInstallation::FilePassword();
    auto run = std::make_shared<Generation>();
    generation = run;
    if (generationThread.joinable())
        generationThread.join();
    generationThread = std::thread([this, run, files, folder, password] {
        const QelSpeakerDataGenerator generator(QelProductDefinition::BuiltIn(), password);
        QelSpeakerDataGenerator::Progress progress;
        progress.cancelled = [run] { return run->cancel.load(); };
        // Reports reach this object through its event queue; those still
        // queued when it goes go with it.
        progress.step = [this, files](int written, int) {
            QMetaObject::invokeMethod(
                this,
                [this, written, total = files.size()] {
                    if (!generating)
                        return;
                    emit progressLabelChanged(GENERATION_LABEL + QStringLiteral(" (%1/%2 files)").arg(written).arg(total));
                    emit progressValueChanged(written);
                },
                Qt::QueuedConnection);
        };
        QelSpeakerDataGenerator::Report report;
        QString error;
        const bool ok = generator.InstallFiles(folder, files, &report, &error, &progress);
        const int written = report.written;
        const bool stopped = report.cancelled;
        QMetaObject::invokeMethod(
            this, [this, ok, written, stopped, error] { finishGeneration(ok, written, stopped ? QString() : error); },
            Qt::QueuedConnection);
    });
    // The list the thread writes, in its order, for the end of the run.
    downloads = files;
}

void QelSpeakerDataSyncService::stopGeneration()
{
    if (!generation)
        return;
    cancelled = true;
    generation->cancel = true;
    if (generating)
        emit progressLabelChanged(QStringLiteral("Cancelling..."));
}

void QelSpeakerDataSyncService::finishGeneration(bool ok, int written, const QString &error)
{
    if (generationThread.joinable())
        generationThread.join();
    generation.reset();
    generating = false;
    const int files = downloads.size();
    for (int i = 0; i < written && i < files; ++i) {
        const QString &name = downloads.at(i);
        const QString prefix = name.left(name.indexOf(QLatin1Char('.')));
        if (!changedModelPrefixes.contains(prefix))
            changedModelPrefixes.append(prefix);
    }
    finished = written + failed;
    const int notWritten = files - written + failed;
    if (cancelled) {
        closeAfterApply = false;
        logSpeakerDataSyncBuiltIn(QEL_LOG_GENERAL, QStringLiteral("Speaker data install cancelled: %1 of %2 files were written.")
                                                       .arg(written)
                                                       .arg(files));
    } else if (!ok) {
        closeAfterApply = false;
        logSpeakerDataSyncBuiltIn(QEL_LOG_ERROR, QStringLiteral("Speaker data install failed after %1 of %2 files: ")
                                                     .arg(written)
                                                     .arg(files)
                                                 + error);
        emit warningRequested(QStringLiteral("The loudspeaker data could not be written: ") + error);
    } else {
        logSpeakerDataSyncBuiltIn(QEL_LOG_GENERAL, QStringLiteral("Speaker data install: %1 files written into %2")
                                                       .arg(written)
                                                       .arg(QelUISettings::GetInstance()->getAppSpeakerDataDir()));
    }
    cancelled = false;
    finishDataBatch(notWritten, downloadTotalCount);
}
