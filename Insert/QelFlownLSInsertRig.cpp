// The flown page's rig calculation and its read-outs.
#include "Insert/QelFlownLSInsert.h"
#include "Insert/QelInsertReadoutLabels.h"
#include "Insert/QelInsertReadouts.h"

#include "Application/QelUnitManager.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "Rigging/QelRiggingCalculation.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelFlownLSInsert.h"

#include <QComboBox>
#include <QTableWidget>

#include <cmath>
#include <memory>

namespace {
constexpr int kFlownRigMetres = 2;
constexpr int kFlownRigKilograms = 1;

// Turns (x, y) about the vertical axis by degrees.
void FlownRigTurnAboutZ(double degrees, double &x, double &y)
{
    const double a = degrees * M_PI / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double tx = c * x - s * y;
    const double ty = s * x + c * y;
    x = tx;
    y = ty;
}
} // namespace

void QelFlownLSInsert::RigCalculator()
{
    QTableWidget *table = form->systemElements_tableWidget;
    // The rows as elements; the splay sum over the rows with a splay.
    QList<QelSystemLoudSpeakerElement *> elements;
    QStringList models;
    double splaySum = 0.0;
    for (int row = 0; row < table->rowCount(); ++row) {
        auto *model = QelCellFrame::NamedAs<QComboBox>(QelCellFrame::FrameAt(table, row, 1),
                                                       "systemElementsModelsFrame");
        if (!model)
            continue;
        auto *splay = QelCellFrame::NamedAs<QComboBox>(QelCellFrame::FrameAt(table, row, 2),
                                                       "systemElementsSplayFrame");
        const QString splayText = splay ? splay->currentText() : QStringLiteral("00");
        if (splay)
            splaySum += splayText.left(splayText.size() - 1).toDouble();
        elements << new QelSystemLoudSpeakerElement(model->currentText(), splayText, false, QString(), QString());
        models << model->currentText();
    }
    // The anchor; only its angles reach the calculation.
    const QString name = form->insertObjectName->text().trimmed();
    auto anchor = std::make_unique<QelSystemLoudSpeakerAnchor>(
        name, QStringLiteral("Flown Loudspeaker System"), form->xRefPos->value(), form->yRefPos->value(),
        form->zRefPos->value(), form->tiltAngle->value(), form->toeAngle->value(), form->rollAngle->value(),
        form->centreLine->isChecked(), true, QelFactorofSafetyStandard(0), QelPickupPoints(0));
    // The results of an earlier run are not carried over.
    QelRigCalculatorResult r;
    QelRelativeCenterOfGravity relative = QEL_COG_NOT_SUPPORTED;
    factorOfSafetyResult = QelFactorOfSafetyResult();
    minimumFactorOfSafety = 0.0;
    // Riggable cabinets.
    GetSpeakerCount(r.speakerCount, models);
    r.splaySum = splaySum;
    r.unratedCabinet = UnratedCabinet(models);
    // The array's properties.
    const auto pickup = static_cast<QelPickupPoints>(qMax(0, form->pickUpPointscomboBox->currentIndex()));
    const auto standard = static_cast<QelFactorofSafetyStandard>(qMax(0, form->refPointscomboBox->currentIndex()));
    QelRiggingCalculation calculation;
    calculation.CalculateLoudspeakerProperties(
        anchor.get(), elements, r.totalWeight, r.arraySpan, r.arrayDepth, r.arrayWidth, r.xCog, r.yCog, r.zCog,
        r.rearRiggingLoad, r.frontRiggingLoad, r.ecTotalVal_100, r.ecTotalVal_115, r.ecTotalVal_230,
        r.individualModelWeight, r.element_Front_Tension_Capacity, r.element_Front_Compression_Capacity,
        r.element_Rear_Tension_Capacity, r.element_Rear_Compression_Capacity, r.element_Total_Shear_Capacity,
        r.elementCoG, r.topLeftConnection, r.topRightConnection, r.bottomLeftConnection, r.bottomRightConnection,
        r.element_Is_Facing_Left, r.element_Angel_Overall, pickup, standard, relative, factorOfSafetyResult,
        r.elementFOS, r.element_FOS_Overall, r.element_Links_Extend_from_Top);
    qDeleteAll(elements);
    elements.clear();
    // The distance unit.
    const int distanceUnit = QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE);
    const double toDistance = QelUnitManager::GetUnitFactor(kFlownRigMetres, distanceUnit, QEL_UNIT_DISTANCE);
    const QString distanceText = QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, false);
    // The centre of gravity without roll and tilt, for the relative read-out.
    r.xCog = r.yCog = r.zCog = 0.0;
    calculation.CalculateCog(name, QEL_SPEAKER_FLOWN, r.xCog, r.yCog, r.zCog, relative, r.rearRiggingLoad,
                             r.frontRiggingLoad, true, true);
    form->relCOGPosLabel->setText(
        ReadoutPoint(r.xCog * toDistance, r.yCog * toDistance, r.zCog * toDistance, distanceText));
    // Again with roll and tilt.
    r.xCog = r.yCog = r.zCog = 0.0;
    calculation.CalculateCog(name, QEL_SPEAKER_FLOWN, r.xCog, r.yCog, r.zCog, relative, r.rearRiggingLoad,
                             r.frontRiggingLoad, true, false);
    // Toe turns it about the vertical.
    if (form->toeAngle->value() != 0.0)
        FlownRigTurnAboutZ(form->toeAngle->value(), r.xCog, r.yCog);
    // The factor of safety of the array the page describes, with this
    // run's rigging data, through the report's evaluation mode (it writes
    // nothing).
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    QelSystemObject *preview = project ? project->GetFlownObjecrForPreview() : nullptr;
    rigResult = r;
    factorOfSafetyOnly = true;
    on_riggingReport_clicked();
    factorOfSafetyOnly = false;
    r.rearRiggingLoad = rigResult.rearRiggingLoad;
    r.frontRiggingLoad = rigResult.frontRiggingLoad;
    minimumFactorOfSafety = factorOfSafetyValue;
    // Caption and dimensions; span, depth and width come in the
    // current distance unit, shown by content.
    const double toWeight = QelUnitManager::GetUnitFactor(kFlownRigKilograms,
                                                          QelUnitManager::GetCurrentUnit(QEL_UNIT_WEIGHT),
                                                          QEL_UNIT_WEIGHT);
    const QString weightText = QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_WEIGHT, false);
    for (QLabel *label : {form->absCOGPosLabel, form->COGLabel, form->rearRiggingLoadLabel,
                          form->frontRiggingLoadLabel})
        label->clear();
    form->bottomBoxAngle->clear();
    form->RefPosLabel->setText(QStringLiteral("Reference Point Position (") + distanceText + QLatin1Char(')'));
    form->totalWeightLabel->setText(ReadoutWithUnit(r.totalWeight * toWeight, weightText));
    form->arraySpanLabel->setText(ReadoutWithUnit(r.arraySpan, distanceText));
    form->arrayDepthLabel->setText(ReadoutWithUnit(r.arrayWidth, distanceText));
    form->arrayWidthLabel->setText(ReadoutWithUnit(r.arrayDepth, distanceText));
    r.relativeCog = relative;
    rigResult = r;
    xCog = r.xCog;
    yCog = r.yCog;
    zCog = r.zCog;
    if (!project)
        return;
    // The absolute centre of gravity from the reference point.
    double offset[3] = {0.0, 0.0, 0.0};
    if (form->rearRefPt->isChecked() && preview)
        preview->GetRearRefOffset(offset);
    form->absCOGPosLabel->setText(ReadoutPoint(form->xRefPos->value() + (r.xCog - offset[0]) * toDistance,
                                               form->yRefPos->value() + (r.yCog - offset[1]) * toDistance,
                                               form->zRefPos->value() + (r.zCog - offset[2]) * toDistance,
                                               distanceText));
    // Loads only for a configuration hung straight.
    const double roll = anchor->getRollAngle();
    const double tilt = anchor->getTiltAngle();
    // Loads that are not numbers (no spacing between the pick-up points)
    // cannot be judged either.
    const bool loadsKnown = std::isfinite(r.rearRiggingLoad) && std::isfinite(r.frontRiggingLoad);
    if (roll != 0.0 || tilt >= 90.0 || tilt <= -90.0 || !loadsKnown) {
        form->rearRiggingLoadLabel->setText(QStringLiteral("N/A"));
        form->frontRiggingLoadLabel->setText(QStringLiteral("N/A"));
        r.relativeCog = QEL_COG_NOT_SUPPORTED;
    } else {
        form->rearRiggingLoadLabel->setText(ReadoutWithUnit(r.rearRiggingLoad * toWeight, weightText));
        form->frontRiggingLoadLabel->setText(ReadoutWithUnit(r.frontRiggingLoad * toWeight, weightText));
    }
    // Total splay.
    form->bottomBoxAngle->setText(ReadoutSplaySum(splaySum));
    // Currents by the mains setting.
    ShowCurrentReadouts(project, r.ecTotalVal_100, r.ecTotalVal_115, r.ecTotalVal_230, form->ecTotals, form->ecSelectedVolts,
                        form->ecTotals_30_percent);
    // Quantity.
    form->ecCountTotal->setText(QString::number(r.speakerCount));
    form->ecCountTotal_30Percent->setText(QString::number(r.speakerCount));
    // The load status, then the centre of gravity: a configuration that is
    // not supported ending in red whatever the status.
    const QelLoadStatusReadout status = LoadStatusReadout(factorOfSafetyResult.getFactorOfSafetyStatus(), r.unratedCabinet);
    form->label_2->setText(status.text);
    form->label_2->setStyleSheet(status.styleSheet);
    form->COGLabel->setText(RelativeCogReadout(r.relativeCog));
    if (r.relativeCog == QEL_COG_NOT_SUPPORTED) {
        const QelLoadStatusReadout unsupported = NotSupportedStatusReadout();
        form->label_2->setText(unsupported.text);
        form->label_2->setStyleSheet(unsupported.styleSheet);
    }
    rigResult = r;
}
