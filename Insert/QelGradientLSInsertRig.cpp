// The gradient page's rig figures (the model's rigging frame and the chosen
// quantity of subwoofers), the preview following the typed position and
// rotation, and the rigging report through the shared report writer.
#include "Insert/QelGradientLSInsert.h"
#include "Insert/QelInsertCommitSteps.h"
#include "Insert/QelInsertCommitSupport.h"
#include "Insert/QelInsertReadoutLabels.h"
#include "Insert/QelInsertReadouts.h"

#include "Application/QelUnitManager.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelFileDialog.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelGridLimits.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "Rigging/QelRiggingCalculation.h"
#include "Rigging/QelRiggingReport.h"
#include "SpeakerData/QelProductDefinition.h"
#include "Systems/QelGradientLoudSpeakerAnchor.h"
#include "Systems/QelGradientLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelGradientLSInsert.h"

#include <QComboBox>
#include <QLabel>

#include <cmath>
#include <memory>

namespace {

const QString kGradientRigKind = QStringLiteral("Gradient Flown Subwoofer Array");

} // namespace

void QelGradientLSInsert::RigCalculator()
{
    // 1.
    if (!ui || !ui->quantityComboBox || !modelComboBox)
        return;
    // 2-3. The frame and as many subwoofers as the quantity; model B enters
    // as its front-facing variant.
    const int quantity = getSpeakerval(ui->quantityComboBox->currentText());
    const QString model = modelComboBox->currentText();
    const QelProductDefinition &products = QelProductDefinition::BuiltIn();
    QString subwoofer = model;
    if (model == products.GradientDefaultModel()) {
        const QString variant = products.GradientFrontFacingModel(model);
        if (!variant.isEmpty())
            subwoofer = variant;
    }
    QList<QelSystemLoudSpeakerElement *> elements;
    if (quantity >= 0) {
        elements << new QelSystemLoudSpeakerElement(GetModelName(model), QStringLiteral("00"), false, QString(),
                                                    QString());
        for (int k = 0; k < quantity; ++k)
            elements << new QelSystemLoudSpeakerElement(subwoofer, QStringLiteral("00"), false, QString(), QString());
    }
    // 4.
    const QString name = InsertObjectName();
    auto anchor = std::make_unique<QelSystemLoudSpeakerAnchor>(
        name, kGradientRigKind, ui->xRefPos->value(), ui->yRefPos->value(), ui->zRefPos->value(),
        ui->tiltAngle->value(), ui->toeAngle->value(), ui->rollAngle->value(), ui->centreLine->isChecked(), true,
        QelFactorofSafetyStandard(0), QelPickupPoints(0));
    // 5-6. Afresh.
    QelRigCalculatorResult r;
    QelRelativeCenterOfGravity relative = QEL_COG_NOT_SUPPORTED;
    QelFactorOfSafetyResult factorOfSafety;
    QelRiggingCalculation calculation;
    calculation.CalculateLoudspeakerProperties(
        anchor.get(), elements, r.totalWeight, r.arraySpan, r.arrayDepth, r.arrayWidth, r.xCog, r.yCog, r.zCog,
        r.rearRiggingLoad, r.frontRiggingLoad, r.ecTotalVal_100, r.ecTotalVal_115, r.ecTotalVal_230,
        r.individualModelWeight, r.element_Front_Tension_Capacity, r.element_Front_Compression_Capacity,
        r.element_Rear_Tension_Capacity, r.element_Rear_Compression_Capacity, r.element_Total_Shear_Capacity,
        r.elementCoG, r.topLeftConnection, r.topRightConnection, r.bottomLeftConnection, r.bottomRightConnection,
        r.element_Is_Facing_Left, r.element_Angel_Overall, QelPickupPoints(0), QelFactorofSafetyStandard(0),
        relative, factorOfSafety, r.elementFOS, r.element_FOS_Overall, r.element_Links_Extend_from_Top);
    qDeleteAll(elements);
    elements.clear();
    const int distanceUnit = QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE);
    const double toDistance = QelUnitManager::GetUnitFactor(2, distanceUnit, QEL_UNIT_DISTANCE);
    const QString distanceText = QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, false);
    const double toWeight =
        QelUnitManager::GetUnitFactor(1, QelUnitManager::GetCurrentUnit(QEL_UNIT_WEIGHT), QEL_UNIT_WEIGHT);
    const QString weightText = QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_WEIGHT, false);
    // 7. Relative centre of gravity, unrotated.
    r.xCog = r.yCog = r.zCog = 0.0;
    calculation.CalculateCog(name, QEL_SPEAKER_GRADIENT, r.xCog, r.yCog, r.zCog, relative, r.rearRiggingLoad,
                             r.frontRiggingLoad, true, true);
    ui->relCOGPosLabel->setText(
        ReadoutPoint(r.xCog * toDistance, r.yCog * toDistance, r.zCog * toDistance, distanceText));
    // 8. Absolute, turned by roll and tilt; these stay.
    r.xCog = r.yCog = r.zCog = 0.0;
    calculation.CalculateCog(name, QEL_SPEAKER_GRADIENT, r.xCog, r.yCog, r.zCog, relative, r.rearRiggingLoad,
                             r.frontRiggingLoad, true, false);
    // 9-10. Span, depth and width come in the current distance unit.
    for (QLabel *label : {ui->totalWeightLabel, ui->arraySpanLabel, ui->arrayDepthLabel, ui->arrayWidthLabel,
                          ui->absCOGPosLabel, ui->COGLabel, ui->rearRiggingLoadLabel, ui->frontRiggingLoadLabel})
        label->clear();
    ui->RefPosLabel->setText(QStringLiteral("Reference Point Position (") + distanceText + QLatin1Char(')'));
    ui->totalWeightLabel->setText(ReadoutWithUnit(r.totalWeight * toWeight, weightText));
    ui->arraySpanLabel->setText(ReadoutWithUnit(r.arraySpan, distanceText));
    ui->arrayDepthLabel->setText(ReadoutWithUnit(r.arrayWidth, distanceText));
    ui->arrayWidthLabel->setText(ReadoutWithUnit(r.arrayDepth, distanceText));
    r.relativeCog = relative;
    r.speakerCount = quantity;
    rigResult = r;
    // 11.
    QelProject *project = InsertCommitProject();
    if (!project)
        return;
    double offset[3] = {0.0, 0.0, 0.0};
    QelSystemObject *preview = project->GetGradientObjectForPreview();
    if (ui->rearRefPt->isChecked() && preview)
        preview->GetRearRefOffset(offset);
    ui->absCOGPosLabel->setText(ReadoutPoint(ui->xRefPos->value() + (r.xCog - offset[0]) * toDistance,
                                             ui->yRefPos->value() + (r.yCog - offset[1]) * toDistance,
                                             ui->zRefPos->value() + (r.zCog - offset[2]) * toDistance,
                                             distanceText));
    const double roll = anchor->getRollAngle();
    const double tilt = anchor->getTiltAngle();
    // Loads that are not numbers (the pick-up points not apart) cannot be
    // judged either.
    const bool loadsKnown = std::isfinite(r.rearRiggingLoad) && std::isfinite(r.frontRiggingLoad);
    if (roll != 0.0 || tilt >= 90.0 || tilt <= -90.0 || !loadsKnown) {
        ui->rearRiggingLoadLabel->setText(QStringLiteral("N/A"));
        ui->frontRiggingLoadLabel->setText(QStringLiteral("N/A"));
        r.relativeCog = QEL_COG_NOT_SUPPORTED;
    } else {
        ui->rearRiggingLoadLabel->setText(ReadoutWithUnit(r.rearRiggingLoad * toWeight, weightText));
        ui->frontRiggingLoadLabel->setText(ReadoutWithUnit(r.frontRiggingLoad * toWeight, weightText));
    }
    ShowCurrentReadouts(project, r.ecTotalVal_100, r.ecTotalVal_115, r.ecTotalVal_230, ui->ecTotals, ui->ecSelectedVolts,
                        ui->ecTotals_30_percent);
    ui->ecCountTotal->setText(QString::number(quantity));
    ui->ecCountTotal_30Percent->setText(QString::number(quantity));
    ui->COGLabel->setText(RelativeCogReadout(r.relativeCog));
    rigResult = r;
}

void QelGradientLSInsert::RigcalculatorSlot()
{
    QelProject *project = InsertCommitProject();
    QelSystemObject *preview = project ? project->GetGradientObjectForPreview() : nullptr;
    QelSystemLoudSpeakerArray *record = preview ? preview->GetLsArray() : nullptr;
    QelSystemLoudSpeakerAnchor *anchor = record ? record->getAnchor() : nullptr;
    if (!anchor)
        return;
    // 2.
    const double toMetres = InsertCommitToMetres();
    anchor->setX(ui->xRefPos->value() * toMetres);
    anchor->setY(ui->yRefPos->value() * toMetres);
    anchor->setZ(ui->zRefPos->value() * toMetres);
    anchor->setRollAngle(ui->rollAngle->value());
    anchor->setTiltAngle(ui->tiltAngle->value());
    anchor->setToeAngle(ui->toeAngle->value());
    // 3-7.
    RigCalculator();
    preview->UpdateLSModelFromSettings();
    const double cog[3] = {rigResult.xCog * 1000.0, rigResult.yCog * 1000.0, rigResult.zCog * 1000.0};
    preview->SetCOGPosition(cog);
    preview->UpdateCenteralLines();
    const double zMin = project->gridLimits ? project->gridLimits->zMin : 0.0;
    const double zSize = project->gridLimits ? project->gridLimits->zLength : 0.0;
    const int extension = project->projectSettings ? project->projectSettings->cogExtentionSetting : 0;
    preview->UpdateSpeakerMarkers(zMin, zSize, QelCOGExtension(extension), ui->rearRefPt->isChecked() ? 14 : 0);
    // 8.
    ApplyZoomToExtent();
}

void QelGradientLSInsert::on_riggingReport_clicked()
{
    // 1. The front row.
    RowValues front;
    front.model = modelName;
    front.facing = facingText;
    front.centreLine = centreLineOn;
    front.processor = processorName;
    front.output = outputChannel;
    ReadRow(0, front);
    modelName = front.model;
    facingText = front.facing;
    centreLineOn = front.centreLine;
    processorName = front.processor;
    outputChannel = front.output;
    // 2-3. A name, a layer and a project; otherwise nothing happens.
    QelProject *project = InsertCommitProject();
    const QString name = InsertObjectName();
    if (name.isEmpty() || ui->layersComboBox->count() == 0 || name == kGradientRigKind || !project)
        return;
    QelLayer *layer = project->layerManager
                          ? project->layerManager->GetLayerWithName(ui->layersComboBox->currentText().toStdString())
                          : nullptr;
    layerId = layer ? layer->GetGUID() : QString();
    // 4-10. The array with the last rig result, its points left-facing.
    const double toMetres = InsertCommitToMetres();
    auto *anchor = new QelSystemLoudSpeakerAnchor(
        name, kGradientRigKind, ui->xRefPos->value() * toMetres, ui->yRefPos->value() * toMetres,
        ui->zRefPos->value() * toMetres, ui->tiltAngle->value(), ui->toeAngle->value(), ui->rollAngle->value(),
        ui->centreLine->isChecked(), true, QelFactorofSafetyStandard(0), QelPickupPoints(0));
    QelRiggingData rigData = RiggingDataFromRigResult(rigResult, true);
    rigData.elementLinksExtendFromTop.clear();
    rigData.elementFOS.clear();
    rigData.elementFOSOverall.clear();
    anchor->setRigData(rigData);
    auto *gradientAnchor = new QelGradientLoudSpeakerAnchor(ui->frontRefPt->isChecked(), ui->normal->isChecked(),
                                                            layerId);
    RowValues rear;
    ReadRow(1, rear);
    const QList<QelSystemLoudSpeakerElement *> elements =
        GradientElements(front.model, front, rear, getSpeakerval(ui->quantityComboBox->currentText()));
    QMap<QString, int> counts;
    for (const QelSystemLoudSpeakerElement *element : elements)
        counts[element->getModel()] += 1;
    auto array = std::make_unique<QelGradientLoudSpeakerArray>(anchor, gradientAnchor, elements, counts);
    array->setRearProcessorName(rear.processor);
    array->setRearOutputChannel(rear.output);
    array->setRearIsCenterLine(rear.centreLine);
    array->setQuantity(ui->quantityComboBox->currentText());
    anchor->setAnchorPoint(ui->rearRefPt->isChecked() ? QelAnchorPoints(14) : QelAnchorPoints(0));
    // 7. The file.
    const QString file =
        QelFileDialog::GetSaveFileName(this, tr("Export Options"),
                                       QelFileDialog::StartPath(tr("Excel files (*.xls)"), QString(),
                                                                name + QStringLiteral(".xls")),
                                       tr("Excel files (*.xls)"));
    if (file.isEmpty())
        return;
    // 11-12. The workbook (a new one first, then its rigging sheet) and the
    // outline beside it; a failure is shown.
    QelRiggingReportRequest request;
    request.project = project;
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
