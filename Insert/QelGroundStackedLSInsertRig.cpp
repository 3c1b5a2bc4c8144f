// The ground-stacked page's rig figures (weight, span, depth, width, centre
// of gravity, loads, total splay, count and currents), the slot that carries
// the position and angle fields into the preview, and the rigging report,
// written through the report writer every page uses.
#include "Insert/QelGroundStackedLSInsert.h"
#include "Insert/QelInsertCommitSteps.h"
#include "Insert/QelInsertCommitSupport.h"
#include "Insert/QelInsertFields.h"
#include "Insert/QelInsertPreviewPlace.h"
#include "Insert/QelInsertReadoutLabels.h"
#include "Insert/QelInsertReadouts.h"

#include "Application/QelUnitManager.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelFileDialog.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "Rigging/QelRiggingCalculation.h"
#include "Rigging/QelRiggingReport.h"
#include "Systems/QelGroundLoudSpeakerAnchor.h"
#include "Systems/QelGroundLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelGroundStackedLSInsert.h"

#include <QComboBox>
#include <QLabel>

#include <cmath>
#include <memory>

namespace {

constexpr int kGsRigMetres = 2;
constexpr int kGsRigKilograms = 1;
const QString kGsRigKind = QStringLiteral("Ground Stacked Loudspeaker System");

} // namespace

void QelGroundStackedLSInsert::RigCalculator()
{
    const QString name = InsertName();
    QelProject *project = InsertCommitProject();
    if (!project)
        return;
    // The rows from the bottom up; the bottom row adds no splay.
    QList<QelSystemLoudSpeakerElement *> elements;
    double totalSplay = 0.0;
    for (int row = Table()->rowCount() - 1; row >= 0; --row) {
        QComboBox *model = ModelCombo(row);
        QComboBox *splay = SplayCombo(row);
        const QString modelText = model ? model->currentText() : QString();
        if (splay) {
            const QString text = splay->currentText();
            totalSplay += text.left(text.size() - 1).toDouble();
            elements << new QelSystemLoudSpeakerElement(modelText, text, false, QString(), QString());
        } else {
            elements << new QelSystemLoudSpeakerElement(modelText, QStringLiteral("00"), false, QString(), QString());
        }
    }
    // The anchor; only its angles reach the calculation.
    const auto anchor = std::make_unique<QelSystemLoudSpeakerAnchor>(
        name, kGsRigKind, form->xRefPos->value(), form->yRefPos->value(), form->zRefPos->value(),
        form->tiltAngle->value(), form->toeAngle->value(), form->rollAngle->value(), form->centreLine->isChecked(), true,
        QelFactorofSafetyStandard(0), QelPickupPoints(0));
    // The results afresh, and the units the read-outs take.
    QelRigCalculatorResult r;
    QelRelativeCenterOfGravity relative = QEL_COG_NOT_SUPPORTED;
    QelFactorOfSafetyResult safety;
    const int distanceUnit = QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE);
    const double fd = QelUnitManager::GetUnitFactor(kGsRigMetres, distanceUnit, QEL_UNIT_DISTANCE);
    const double fw = QelUnitManager::GetUnitFactor(kGsRigKilograms, QelUnitManager::GetCurrentUnit(QEL_UNIT_WEIGHT),
                                                    QEL_UNIT_WEIGHT);
    const QString distanceText = QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, false);
    const QString weightText = QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_WEIGHT, false);
    {
        QelRiggingCalculation calculation;
        // The stack's properties.
        calculation.CalculateLSPropertiesGroundStacked(
            anchor.get(), elements, r.totalWeight, r.arraySpan, r.arrayDepth, r.arrayWidth, r.xCog, r.yCog, r.zCog,
            r.rearRiggingLoad, r.frontRiggingLoad, r.ecTotalVal_100, r.ecTotalVal_115, r.ecTotalVal_230,
            r.individualModelWeight, r.element_Front_Tension_Capacity, r.element_Front_Compression_Capacity,
            r.element_Rear_Tension_Capacity, r.element_Rear_Compression_Capacity, r.element_Total_Shear_Capacity,
            r.elementCoG, r.topLeftConnection, r.topRightConnection, r.bottomLeftConnection, r.bottomRightConnection,
            r.element_Is_Facing_Left, r.element_Angel_Overall, QelPickupPoints(0), QelFactorofSafetyStandard(0),
            relative, safety);
        // Without roll and tilt, for the relative read-out.
        r.xCog = r.yCog = r.zCog = 0.0;
        calculation.CalculateCog(anchor->getName(), QEL_SPEAKER_GROUND_STACKED, r.xCog, r.yCog, r.zCog, relative,
                                 r.rearRiggingLoad, r.frontRiggingLoad, true, true);
        form->relCOGPosLabel->setText(ReadoutPoint(r.xCog * fd, r.yCog * fd, r.zCog * fd, distanceText));
        // With them; this pass stays in the record.
        r.xCog = r.yCog = r.zCog = 0.0;
        calculation.CalculateCog(anchor->getName(), QEL_SPEAKER_GROUND_STACKED, r.xCog, r.yCog, r.zCog, relative,
                                 r.rearRiggingLoad, r.frontRiggingLoad, true, false);
    }
    qDeleteAll(elements);
    // The calculation gives span, depth and width in the distance
    // unit; the depth label shows its fourth output, the width label its third.
    for (QLabel *label : {form->totalWeightLabel, form->arraySpanLabel, form->arrayDepthLabel, form->arrayWidthLabel,
                          form->absCOGPosLabel, form->COGLabel, form->rearRiggingLoadLabel,
                          form->frontRiggingLoadLabel})
        label->clear();
    form->RefPosLabel->setText(QStringLiteral("Reference Point Position (") + distanceText + QLatin1Char(')'));
    form->totalWeightLabel->setText(ReadoutWithUnit(r.totalWeight * fw, weightText));
    form->arraySpanLabel->setText(ReadoutWithUnit(r.arraySpan, distanceText));
    form->arrayDepthLabel->setText(ReadoutWithUnit(r.arrayWidth, distanceText));
    form->arrayWidthLabel->setText(ReadoutWithUnit(r.arrayDepth, distanceText));
    // The absolute centre of gravity from the reference point.
    double offset[3] = {0.0, 0.0, 0.0};
    if (QelSystemObject *preview = project->GetGroundObjecrForPreview(); preview && form->rearRefPt->isChecked())
        preview->GetRearRefOffset(offset);
    form->absCOGPosLabel->setText(ReadoutPoint(form->xRefPos->value() + (r.xCog - offset[0]) * fd,
                                               form->yRefPos->value() + (r.yCog - offset[1]) * fd,
                                               form->zRefPos->value() + (r.zCog - offset[2]) * fd, distanceText));
    // Loads only for a stack standing straight.
    const double roll = anchor->getRollAngle();
    const double tilt = anchor->getTiltAngle();
    // Loads that are no numbers (no spacing between the rigging points)
    // cannot be shown either.
    const bool loadsKnown = std::isfinite(r.rearRiggingLoad) && std::isfinite(r.frontRiggingLoad);
    if (roll != 0.0 || !loadsKnown) {
        form->rearRiggingLoadLabel->setText(QStringLiteral("N/A"));
        form->frontRiggingLoadLabel->setText(QStringLiteral("N/A"));
        relative = QEL_COG_NOT_SUPPORTED;
    } else {
        form->rearRiggingLoadLabel->setText(ReadoutWithUnit(r.rearRiggingLoad * fw, weightText));
        form->frontRiggingLoadLabel->setText(ReadoutWithUnit(r.frontRiggingLoad * fw, weightText));
    }
    if (tilt >= 90.0 || tilt <= -90.0) {
        form->rearRiggingLoadLabel->setText(QStringLiteral("N/A"));
        form->frontRiggingLoadLabel->setText(QStringLiteral("N/A"));
        relative = QEL_COG_NOT_SUPPORTED;
    }
    // Total splay.
    form->topBoxAngle->setText(ReadoutSplaySum(totalSplay));
    // Currents by the mains setting.
    ShowCurrentReadouts(project, r.ecTotalVal_100, r.ecTotalVal_115, r.ecTotalVal_230, form->ecTotals, form->label_85,
                        form->ecTotals_30_percent);
    // Every row counts, frames included.
    const QString count = QString::number(Table()->rowCount());
    form->ecCountTotal->setText(count);
    form->ecCountTotal_30Percent->setText(count);
    // The relative centre of gravity, and the result kept for the commit and
    // the report.
    r.relativeCog = relative;
    r.splaySum = totalSplay;
    form->COGLabel->setText(RelativeCogReadout(relative));
    rigResult = r;
}

void QelGroundStackedLSInsert::RigcalculatorSlot()
{
    QelProject *project = InsertCommitProject();
    QelSystemObject *preview = project ? project->GetGroundObjecrForPreview() : nullptr;
    QelSystemLoudSpeakerAnchor *anchor = InsertPreviewAnchor(preview);
    if (!anchor)
        return;
    // The anchor takes the fields.
    PlaceInsertAnchorAtFields(anchor, form);
    // The rig figures, then the preview's models, centre of gravity, centre
    // lines and markers follow them.
    RigCalculator();
    preview->UpdateLSModelFromSettings();
    const double cog[3] = {rigResult.xCog * 1000.0, rigResult.yCog * 1000.0, rigResult.zCog * 1000.0};
    preview->SetCOGPosition(cog);
    preview->UpdateCenteralLines();
    MarkPreview(preview, form->rearRefPt->isChecked() ? 11 : 5);
    ApplyZoomToExtent();
}

// ---------------------------------------------------------------- report

QelGroundLoudSpeakerArray *QelGroundStackedLSInsert::RiggingReportArray() const
{
    QelProject *project = InsertCommitProject();
    const QString name = InsertName();
    QComboBox *layers = LayerCombo();
    if (!project || name.isEmpty() || !layers || layers->count() == 0)
        return nullptr;
    QelLayer *layer =
        project->layerManager ? project->layerManager->GetLayerWithName(layers->currentText().toStdString()) : nullptr;
    if (!layer)
        return nullptr;
    // The rows, counted afresh for this array alone.
    QList<QelSystemLoudSpeakerElement *> elements;
    QMap<QString, int> counts;
    ReadElements(elements, counts);
    // The rigging data of the last result, points left-facing.
    const QelRiggingData data = RiggingDataFromRigResult(rigResult, true);
    // The report's array: the fields' anchor with that rigging data.
    auto *anchor = new QelSystemLoudSpeakerAnchor(name, kGsRigKind, form->xRefPos->value(), form->yRefPos->value(),
                                                  form->zRefPos->value(), form->tiltAngle->value(),
                                                  form->toeAngle->value(), form->rollAngle->value(),
                                                  form->centreLine->isChecked(), true, QelFactorofSafetyStandard(0),
                                                  QelPickupPoints(0));
    anchor->setRigData(data);
    auto *groundAnchor = new QelGroundLoudSpeakerAnchor(form->frontRefPt->isChecked(), TopBoxAngle(), layer->GetGUID());
    return new QelGroundLoudSpeakerArray(anchor, groundAnchor, elements, counts);
}

void QelGroundStackedLSInsert::on_riggingReport_clicked()
{
    std::unique_ptr<QelGroundLoudSpeakerArray> array(RiggingReportArray());
    if (!array)
        return;
    // The workbook's file, asked through the file dialog hook.
    const QString filter = tr("Excel files (*.xls)");
    const QString file = QelFileDialog::GetSaveFileName(
        this, tr("Export Options"), QelFileDialog::StartPath(filter, QString(), InsertName() + QStringLiteral(".xls")),
        filter);
    if (file.isEmpty())
        return;
    // The workbook's passes and the outline beside it, named by the
    // workbook's complete base name.
    QelRiggingReportRequest request;
    request.project = InsertCommitProject();
    request.system = array.get();
    request.workbookPath = file;
    request.withFactorOfSafety = false;
    request.rearRiggingLoad = rigResult.rearRiggingLoad;
    request.frontRiggingLoad = rigResult.frontRiggingLoad;
    request.replaceOutline = AskReplaceRiggingOutline;
    const QelRiggingReportOutcome outcome = WriteRiggingReport(request);
    if (outcome.status == QelRiggingReportOutcome::Failed)
        QelMessageBox::ShowMessage(QEL_MESSAGE_ERROR, outcome.message, QString());
}
