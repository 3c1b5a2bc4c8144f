/*
 * Turns one request into files on disk: the workbook, an outline script next to it, then the same
 * workbook again. The steps run strictly in sequence; they take the anchor's rigging data as a
 * copy, which goes back to the anchor once factors of safety have been added. A step that fails
 * ends the run and leaves the results of earlier steps in place. Mirroring the points is a
 * separate helper that this sequence does not call.
 */
#include "Rigging/QelRiggingReport.h"

#include "DataManager/QelDataExporter.h"
#include "Rigging/QelRiggingCalculation.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"

#include <QDir>
#include <QFileInfo>

QString RiggingOutlinePath(const QString &workbookPath)
{
    const QFileInfo info(workbookPath);
    // A relative workbook path is resolved against the current directory here.
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName();
}

// The old facing flags are not consulted, so a second call would turn the points back while the
// flags stay false.
void MirrorRiggingPointsToLeftFacing(QelRiggingData &data)
{
    const auto mirrored = [](const QVector2D &p) { return QVector2D(-p.x(), p.y()); };
    const int n = data.elementIsFacingLeft.size();
    for (int i = 0; i < n; ++i) {
        // The flag list sets the loop length; the point lists may be shorter, hence a size test
        // before each access.
        if (i < data.elementCoG.size())
            data.elementCoG[i] = mirrored(data.elementCoG.at(i));
        if (i < data.topFrontConnection.size() && i < data.topRearConnection.size()) {
            // Keeps the old front point, which the next line overwrites: front (100, 5) and rear
            // (-300, 5) become front (300, 5) and rear (-100, 5).
            const QVector2D left = data.topFrontConnection.at(i);
            data.topFrontConnection[i] = mirrored(data.topRearConnection.at(i));
            data.topRearConnection[i] = mirrored(left);
        }
        if (i < data.bottomFrontConnection.size() && i < data.bottomRearConnection.size()) {
            const QVector2D left = data.bottomFrontConnection.at(i);
            data.bottomFrontConnection[i] = mirrored(data.bottomRearConnection.at(i));
            data.bottomRearConnection[i] = mirrored(left);
        }
        data.elementIsFacingLeft[i] = false;
    }
}

QelRiggingReportOutcome WriteRiggingReport(const QelRiggingReportRequest &request)
{
    // Starts as Failed, so the failure exits below only need to set a message.
    QelRiggingReportOutcome outcome;
    QelSystemLoudSpeakerAnchor *anchor = request.system ? request.system->getAnchor() : nullptr;
    if (!request.project || !anchor || request.workbookPath.isEmpty()) {
        outcome.message = QStringLiteral("The rigging report was not written: no project, system or file.");
        return outcome;
    }
    const QString outline = RiggingOutlinePath(request.workbookPath);
    const QString outlineFile = outline + QStringLiteral(".scr");
    // An unset question counts as a no; testing it first matters because calling an empty
    // std::function throws.
    if (QFileInfo::exists(outlineFile) && !(request.replaceOutline && request.replaceOutline(outlineFile))) {
        outcome.status = QelRiggingReportOutcome::KeptExisting;
        return outcome;
    }
    QString failure;
    if (QelDataExporter::ExportRiggingExcelSheet(request.project, request.workbookPath, request.system, 1, &failure)
        != QelDataExporter::kWritten) {
        outcome.message = failure.isEmpty()
                              ? QStringLiteral("The rigging report \"%1\" was not written.").arg(request.workbookPath)
                              : failure;
        return outcome;
    }
    QelRiggingData data = anchor->getRigData();
    QelRiggingCalculation calculation;
    if (!calculation.CreateSrcFile(data.elementCoG, data.topFrontConnection, data.topRearConnection,
                                   data.bottomFrontConnection, data.bottomRearConnection, outline)) {
        outcome.message = QStringLiteral("The rigging outline \"%1\" was not written.").arg(QDir::toNativeSeparators(outlineFile));
        return outcome;
    }
    outcome.rearRiggingLoad = request.rearRiggingLoad;
    outcome.frontRiggingLoad = request.frontRiggingLoad;
    if (request.withFactorOfSafety) {
        QList<QVector2D> elementFos;
        QList<QVector2D> overallFos;
        calculation.CalculateFoS(request.system, elementFos, overallFos, outcome.factorOfSafety,
                                 outcome.rearRiggingLoad, outcome.frontRiggingLoad, request.standard);
        data.elementFOS = elementFos;
        data.elementFOSOverall = overallFos;
        // Must precede the second export, which receives the system and not this local copy.
        anchor->setRigData(data);
    }
    // Drops any text left by the first pass, so that a failure below reports its own reason.
    failure.clear();
    if (QelDataExporter::ExportRiggingExcelSheet(request.project, request.workbookPath, request.system, 0, &failure)
        != QelDataExporter::kWritten) {
        outcome.message = failure.isEmpty()
                              ? QStringLiteral("The rigging report \"%1\" was not written.").arg(request.workbookPath)
                              : failure;
        return outcome;
    }
    outcome.status = QelRiggingReportOutcome::Written;
    return outcome;
}
