// The flown page's rigging report, and the factor-of-safety evaluation the
// rig calculation runs through the same routine: a temporary flown array
// built from the table, the page's fields and the last rig result, handed to
// the solver alone (evaluation) or to the report writer (report). The
// temporary array lives for the call only.
#include "Insert/QelFlownLSInsert.h"
#include "Insert/QelInsertCommitSteps.h"

#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelFileDialog.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Rigging/QelRiggingCalculation.h"
#include "Rigging/QelRiggingReport.h"
#include "Systems/QelFlownLoudSpeakerAnchor.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "ui_QelFlownLSInsert.h"

#include <QDir>

// Builds a throwaway flown array from the page and uses it for one of two jobs. RiggingReportArray
// reads the rows, fields and last rig result into new records and returns null when the name is
// empty or the layer is not found. on_riggingReport_clicked then either computes the factor of
// safety, when factorOfSafetyOnly is set, or asks for a file and writes the workbook. Both ways
// use rigging loads from rigResult, so the rig calculation has to come first. The unique_ptr frees
// the array on every way out.
std::unique_ptr<QelFlownLoudSpeakerArray> QelFlownLSInsert::RiggingReportArray() const
{
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    // The rows, counted afresh; the top row has no splay.
    FlownRowValues values;
    QList<QelSystemLoudSpeakerElement *> elements;
    QMap<QString, int> counts;
    for (int row = 0; row < form->systemElements_tableWidget->rowCount(); ++row) {
        ReadElementRow(row, values, true);
        counts[values.model] += 1;
        elements << new QelSystemLoudSpeakerElement(values.model, values.splay, values.centreLine, values.processor,
                                                    values.output);
    }
    // A name and a layer the project has.
    const QString name = form->insertObjectName->text().trimmed();
    QelLayer *layer = project && project->layerManager && form->layersComboBox->count() > 0
                          ? project->layerManager->GetLayerWithName(form->layersComboBox->currentText().toStdString())
                          : nullptr;
    if (name.isEmpty() || !layer) {
        qDeleteAll(elements);
        return nullptr;
    }
    // The anchors with the rigging data, points left-facing.
    auto *anchor = new QelSystemLoudSpeakerAnchor(
        name, QStringLiteral("Flown Loudspeaker System"), form->xRefPos->value(), form->yRefPos->value(),
        form->zRefPos->value(), form->tiltAngle->value(), form->toeAngle->value(), form->rollAngle->value(),
        form->centreLine->isChecked(), true, QelFactorofSafetyStandard(0), QelPickupPoints(0));
    anchor->setRigData(RigDataFromResult(true));
    bool ok = false;
    const double bottomBoxAngle = form->bottomBoxAngle->text().toDouble(&ok);
    auto *flownAnchor = new QelFlownLoudSpeakerAnchor(form->frontRefPt->isChecked(), ok ? bottomBoxAngle : 0.0,
                                                      layer->GetGUID());
    return std::make_unique<QelFlownLoudSpeakerArray>(anchor, flownAnchor, elements, counts);
}

void QelFlownLSInsert::on_riggingReport_clicked()
{
    std::unique_ptr<QelFlownLoudSpeakerArray> array = RiggingReportArray();
    if (!array)
        return;
    // A combo box without a selection has index -1, which qMax turns into 0, so the cast always
    // gets an index of at least zero.
    const auto standard = QelFactorofSafetyStandard(qMax(0, form->refPointscomboBox->currentIndex()));
    // With this flag set the slot serves as a plain calculation: it stores the value and returns
    // before any dialog opens.
    if (factorOfSafetyOnly) {
        QelRiggingCalculation calculation;
        // The solver is given copies of the two lists, so whatever it does to them leaves those in
        // rigResult as they were.
        QList<QVector2D> elementFos = rigResult.elementFOS;
        QList<QVector2D> overallFos = rigResult.element_FOS_Overall;
        factorOfSafetyValue = calculation.CalculateFoS(array.get(), elementFos, overallFos, factorOfSafetyResult,
                                                       rigResult.rearRiggingLoad, rigResult.frontRiggingLoad,
                                                       standard);
        return;
    }
    // The suggested file name is the trimmed object name with the extension added, so "Main Left"
    // is offered as "Main Left.xls".
    const QString file = QelFileDialog::GetSaveFileName(this, tr("Export Options"),
                                                        QelFileDialog::StartPath(tr("Excel files (*.xls)"), QString(),
                                                                                 form->insertObjectName->text().trimmed()
                                                                                     + QStringLiteral(".xls")),
                                                        tr("Excel files (*.xls)"));
    // An empty path means no file was chosen, and the slot ends without a message or any change to
    // the results.
    if (file.isEmpty())
        return;
    QelRiggingReportRequest request;
    request.project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    // The request holds a plain pointer to the array, which stays alive until this slot returns,
    // after WriteRiggingReport is done.
    request.system = array.get();
    request.workbookPath = file;
    request.withFactorOfSafety = true;
    request.standard = standard;
    request.rearRiggingLoad = rigResult.rearRiggingLoad;
    request.frontRiggingLoad = rigResult.frontRiggingLoad;
    request.replaceOutline = AskReplaceRiggingOutline;
    const QelRiggingReportOutcome outcome = WriteRiggingReport(request);
    if (outcome.status == QelRiggingReportOutcome::Failed) {
        QelMessageBox::ShowMessage(QEL_MESSAGE_ERROR, outcome.message, QString());
        return;
    }
    // Results are taken over only from a successful report, so the loads and factor of safety on
    // the page match the workbook. An outcome that is neither failed nor ok changes nothing and
    // shows no message.
    if (outcome.ok()) {
        factorOfSafetyResult = outcome.factorOfSafety;
        rigResult.rearRiggingLoad = outcome.rearRiggingLoad;
        rigResult.frontRiggingLoad = outcome.frontRiggingLoad;
    }
}
