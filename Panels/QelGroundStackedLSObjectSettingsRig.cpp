// The ground-stacked page's rig and mains read-out: weight, span, depth and
// width of the rows as they stand, the centre of gravity, loads and class of
// the bound stack, the total splay, the cabinet count and the currents with
// their 30 % reserve at the project's mains voltage.
#include "Panels/QelGroundStackedLSObjectSettings.h"

#include "Application/QelUnitManager.h"
#include "Insert/QelFlownLSInsert.h"
#include "Insert/QelInsertReadoutLabels.h"
#include "Insert/QelInsertReadouts.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "Rigging/QelRiggingCalculation.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelGroundStackedLSObjectSettings.h"

#include <QComboBox>
#include <QLabel>
#include <QTableWidget>

#include <cmath>
#include <memory>

double totalWeight_GroundLS_OS = 0.0;
double arraySpan_GroundLS_OS = 0.0;
double arrayDepth_GroundLS_OS = 0.0;
double arrayWidth_GroundLS_OS = 0.0;
double xCog_GroundLS_OS = 0.0;
double yCog_GroundLS_OS = 0.0;
double zCog_GroundLS_OS = 0.0;
double rearRiggingLoad_GroundLS_OS = 0.0;
double frontRiggingLoad_GroundLS_OS = 0.0;
double ecTotalVal_100_GroundLS_OS = 0.0;
double ecTotalVal_115_GroundLS_OS = 0.0;
double ecTotalVal_230_GroundLS_OS = 0.0;

namespace {

constexpr int kGsReadoutMetres = 2;
constexpr int kGsReadoutKilograms = 1;
const QString kGsReadoutKind = QStringLiteral("Ground Stacked Loudspeaker System");
const QString kGsReadoutNotAvailable = QStringLiteral("N/A");

} // namespace

void QelGroundStackedLSObjectSettings::RigCalculator()
{
    QelProject *project = QelObjectSettingsSupport::ActiveProject();
    QTableWidget *table = ui->systemElements_tableWidget;
    // 1. The rows from the bottom up; the bottom row adds no splay.
    QList<QelSystemLoudSpeakerElement *> elements;
    double totalSplay = 0.0;
    for (int row = table->rowCount() - 1; row >= 0; --row) {
        QComboBox *model = ModelCombo(row);
        if (!model)
            continue;
        QComboBox *splay = SplayCombo(row);
        const QString text = splay ? splay->currentText() : QStringLiteral("00");
        if (splay)
            totalSplay += text.left(text.size() - 1).toDouble();
        elements << new QelSystemLoudSpeakerElement(model->currentText(), text, false, QString(), QString());
    }
    // 2.
    const QString name = road.systemName.trimmed();
    const auto anchor = std::make_unique<QelSystemLoudSpeakerAnchor>(
        name, kGsReadoutKind, ui->xRefPos->value(), ui->yRefPos->value(), ui->zRefPos->value(),
        ui->tiltAngle->value(), ui->toeAngle->value(), ui->rollAngle->value(), ui->centreLine->isChecked(), true,
        QelFactorofSafetyStandard(0), QelPickupPoints(0));
    // 3. Every value afresh, so that a second run writes the same texts.
    QelRigCalculatorResult r;
    QelRelativeCenterOfGravity relative = QEL_COG_NOT_SUPPORTED;
    QelFactorOfSafetyResult safety;
    // 4.
    const double fd = QelUnitManager::GetUnitFactor(kGsReadoutMetres, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE),
                                                    QEL_UNIT_DISTANCE);
    const QString distanceText = QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, false);
    // The centre of gravity, loads and class are the bound stack's: another
    // stack filed under a name typed but not yet taken is never read.
    const bool found = project && !name.isEmpty() && project->groundStackedArrays.value(name, nullptr);
    {
        QelRiggingCalculation calculation;
        // 5.
        calculation.CalculateLSPropertiesGroundStacked(
            anchor.get(), elements, r.totalWeight, r.arraySpan, r.arrayDepth, r.arrayWidth, r.xCog, r.yCog, r.zCog,
            r.rearRiggingLoad, r.frontRiggingLoad, r.ecTotalVal_100, r.ecTotalVal_115, r.ecTotalVal_230,
            r.individualModelWeight, r.element_Front_Tension_Capacity, r.element_Front_Compression_Capacity,
            r.element_Rear_Tension_Capacity, r.element_Rear_Compression_Capacity, r.element_Total_Shear_Capacity,
            r.elementCoG, r.topLeftConnection, r.topRightConnection, r.bottomLeftConnection, r.bottomRightConnection,
            r.element_Is_Facing_Left, r.element_Angel_Overall, QelPickupPoints(0), QelFactorofSafetyStandard(0),
            relative, safety);
        r.xCog = r.yCog = r.zCog = 0.0;
        if (found) {
            // 6. Without roll and tilt, for the relative read-out.
            calculation.CalculateCog(name, QEL_SPEAKER_GROUND_STACKED, r.xCog, r.yCog, r.zCog, relative,
                                     r.rearRiggingLoad, r.frontRiggingLoad, false, true);
            ui->relCOGPosLabel->setText(ReadoutPoint(r.xCog * fd, r.yCog * fd, r.zCog * fd, distanceText));
            // 7. With them; this pass stays in the last result.
            r.xCog = r.yCog = r.zCog = 0.0;
            calculation.CalculateCog(name, QEL_SPEAKER_GROUND_STACKED, r.xCog, r.yCog, r.zCog, relative,
                                     r.rearRiggingLoad, r.frontRiggingLoad, false, false);
        } else {
            ui->relCOGPosLabel->setText(kGsReadoutNotAvailable);
            relative = QEL_COG_NOT_SUPPORTED;
        }
    }
    qDeleteAll(elements);
    totalWeight_GroundLS_OS = r.totalWeight;
    arraySpan_GroundLS_OS = r.arraySpan;
    arrayDepth_GroundLS_OS = r.arrayDepth;
    arrayWidth_GroundLS_OS = r.arrayWidth;
    xCog_GroundLS_OS = r.xCog;
    yCog_GroundLS_OS = r.yCog;
    zCog_GroundLS_OS = r.zCog;
    rearRiggingLoad_GroundLS_OS = found ? r.rearRiggingLoad : 0.0;
    frontRiggingLoad_GroundLS_OS = found ? r.frontRiggingLoad : 0.0;
    ecTotalVal_100_GroundLS_OS = r.ecTotalVal_100;
    ecTotalVal_115_GroundLS_OS = r.ecTotalVal_115;
    ecTotalVal_230_GroundLS_OS = r.ecTotalVal_230;
    // 8.
    for (QLabel *label : {ui->totalWeightLabel, ui->arraySpanLabel, ui->arrayDepthLabel, ui->arrayWidthLabel,
                          ui->absCOGPosLabel, ui->COGLabel, ui->rearRiggingLoadLabel, ui->frontRiggingLoadLabel})
        label->clear();
    const double fw = QelUnitManager::GetUnitFactor(
        kGsReadoutKilograms, QelUnitManager::GetCurrentUnit(QEL_UNIT_WEIGHT), QEL_UNIT_WEIGHT);
    const QString weightText = QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_WEIGHT, false);
    // 9. Span, depth and width come in the distance unit of the anchor given
    // (the fields' unit); the depth label shows the width output and the
    // width label the depth output.
    ui->RefPosLabel->setText(QelObjectSettingsSupport::PositionCaption());
    ui->totalWeightLabel->setText(ReadoutWithUnit(r.totalWeight * fw, weightText));
    ui->arraySpanLabel->setText(ReadoutWithUnit(r.arraySpan, distanceText));
    ui->arrayDepthLabel->setText(ReadoutWithUnit(r.arrayWidth, distanceText));
    ui->arrayWidthLabel->setText(ReadoutWithUnit(r.arrayDepth, distanceText));
    // 10.
    if (!project)
        return;
    if (found) {
        double offset[3] = {0.0, 0.0, 0.0};
        if (QelSystemObject *scene = road.Scene(); scene && ui->rearRefPt->isChecked())
            scene->GetRearRefOffset(offset);
        ui->absCOGPosLabel->setText(ReadoutPoint(ui->xRefPos->value() + (r.xCog - offset[0]) * fd,
                                                 ui->yRefPos->value() + (r.yCog - offset[1]) * fd,
                                                 ui->zRefPos->value() + (r.zCog - offset[2]) * fd, distanceText));
    } else {
        ui->absCOGPosLabel->setText(kGsReadoutNotAvailable);
    }
    const double roll = anchor->getRollAngle();
    const double tilt = anchor->getTiltAngle();
    // Loads that are no numbers cannot be shown either.
    const bool loadsKnown = found && std::isfinite(r.rearRiggingLoad) && std::isfinite(r.frontRiggingLoad);
    if (roll != 0.0 || !loadsKnown || tilt >= 90.0 || tilt <= -90.0) {
        ui->rearRiggingLoadLabel->setText(kGsReadoutNotAvailable);
        ui->frontRiggingLoadLabel->setText(kGsReadoutNotAvailable);
        relative = QEL_COG_NOT_SUPPORTED;
    } else {
        ui->rearRiggingLoadLabel->setText(ReadoutWithUnit(r.rearRiggingLoad * fw, weightText));
        ui->frontRiggingLoadLabel->setText(ReadoutWithUnit(r.frontRiggingLoad * fw, weightText));
    }
    ui->topBoxAngle->setText(ReadoutSplaySum(totalSplay));
    ShowCurrentReadouts(project, r.ecTotalVal_100, r.ecTotalVal_115, r.ecTotalVal_230, ui->ecTotals, ui->groundEcLabel,
                        ui->ecTotals_30_percent);
    const QString count = QString::number(table->rowCount());
    ui->ecCountTotal->setText(count);
    ui->ecCountTotal_30Percent->setText(count);
    ui->COGLabel->setText(RelativeCogReadout(relative));
}

void QelGroundStackedLSObjectSettings::UpdateVoltageCaption(int index)
{
    const QString caption = QelObjectSettingsSupport::VoltageCaption(index);
    if (!caption.isEmpty())
        ui->groundEcLabel->setText(caption);
}
