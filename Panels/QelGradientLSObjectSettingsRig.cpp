// The gradient panel's rig read-out: the flown calculation over the model's
// rigging frame and the chosen quantity of subwoofers, the centre of gravity
// and loads of the array under the bound name, and the mains current.
#include "Panels/QelGradientLSObjectSettings.h"

#include "Application/QelUnitManager.h"
#include "Insert/QelFlownLSInsert.h"
#include "Insert/QelInsertReadoutLabels.h"
#include "Insert/QelInsertReadouts.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Project/QelProject.h"
#include "Rigging/QelRiggingCalculation.h"
#include "SpeakerData/QelProductDefinition.h"
#include "Systems/QelGradientLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelGradientLSObjectSettings.h"

#include <QComboBox>
#include <QLabel>

#include <cmath>
#include <memory>

namespace {

const QString kGradientRigPanelKind = QStringLiteral("Gradient Flown Subwoofer Array");
const QString kGradientRigPanelNotAvailable = QStringLiteral("N/A");
constexpr int kGradientRigPanelMetres = 2;
constexpr int kGradientRigPanelKilograms = 1;

} // namespace

void QelGradientLSObjectSettings::RigCalculator()
{
    // 1. Nothing before the rows exist.
    if (!ui->quantityComboBox || !modelComboBox)
        return;
    // 2. The frame and the quantity's subwoofers; the default model enters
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
    // 3.
    const auto anchor = std::make_unique<QelSystemLoudSpeakerAnchor>(
        ui->insertObjectName->text().trimmed(), kGradientRigPanelKind, ui->xRefPos->value(), ui->yRefPos->value(),
        ui->zRefPos->value(), ui->tiltAngle->value(), ui->toeAngle->value(), ui->rollAngle->value(),
        ui->centreLine->isChecked(), true, QelFactorofSafetyStandard(0), QelPickupPoints(0));
    // 4.-6. Afresh, so that a second run writes the same texts.
    QelRigCalculatorResult &r = *rigResult;
    r = QelRigCalculatorResult();
    QelRelativeCenterOfGravity relative = QEL_COG_NOT_SUPPORTED;
    QelFactorOfSafetyResult safety;
    const double fd = QelUnitManager::GetUnitFactor(
        kGradientRigPanelMetres, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), QEL_UNIT_DISTANCE);
    const QString distanceText = QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, false);
    QelProject *project = QelObjectSettingsSupport::ActiveProject();
    // The centre of gravity, loads and class are those of the array filed
    // under the bound name; an array filed under a name merely typed is never read.
    const QString name = road.systemName.trimmed();
    const bool found = project && !name.isEmpty() && project->gradientArrays.value(name, nullptr);
    {
        QelRiggingCalculation calculation;
        calculation.CalculateLoudspeakerProperties(
            anchor.get(), elements, r.totalWeight, r.arraySpan, r.arrayDepth, r.arrayWidth, r.xCog, r.yCog, r.zCog,
            r.rearRiggingLoad, r.frontRiggingLoad, r.ecTotalVal_100, r.ecTotalVal_115, r.ecTotalVal_230,
            r.individualModelWeight, r.element_Front_Tension_Capacity, r.element_Front_Compression_Capacity,
            r.element_Rear_Tension_Capacity, r.element_Rear_Compression_Capacity, r.element_Total_Shear_Capacity,
            r.elementCoG, r.topLeftConnection, r.topRightConnection, r.bottomLeftConnection, r.bottomRightConnection,
            r.element_Is_Facing_Left, r.element_Angel_Overall, QelPickupPoints(0), QelFactorofSafetyStandard(0),
            relative, safety, r.elementFOS, r.element_FOS_Overall, r.element_Links_Extend_from_Top);
        r.xCog = r.yCog = r.zCog = 0.0;
        if (found) {
            // 7. Without roll and tilt, for the relative read-out.
            calculation.CalculateCog(name, QEL_SPEAKER_GRADIENT, r.xCog, r.yCog, r.zCog, relative, r.rearRiggingLoad,
                                     r.frontRiggingLoad, false, true);
            ui->relCOGPosLabel->setText(ReadoutPoint(r.xCog * fd, r.yCog * fd, r.zCog * fd, distanceText));
            // 8. With them; this pass stays in the last result.
            r.xCog = r.yCog = r.zCog = 0.0;
            calculation.CalculateCog(name, QEL_SPEAKER_GRADIENT, r.xCog, r.yCog, r.zCog, relative, r.rearRiggingLoad,
                                     r.frontRiggingLoad, false, false);
        } else {
            ui->relCOGPosLabel->setText(kGradientRigPanelNotAvailable);
            relative = QEL_COG_NOT_SUPPORTED;
            r.rearRiggingLoad = r.frontRiggingLoad = 0.0;
        }
    }
    qDeleteAll(elements);
    r.speakerCount = quantity;
    // 9.-10.
    for (QLabel *label : {ui->totalWeightLabel, ui->arraySpanLabel, ui->arrayDepthLabel, ui->arrayWidthLabel,
                          ui->absCOGPosLabel, ui->COGLabel, ui->rearRiggingLoadLabel, ui->frontRiggingLoadLabel})
        label->clear();
    const double fw = QelUnitManager::GetUnitFactor(
        kGradientRigPanelKilograms, QelUnitManager::GetCurrentUnit(QEL_UNIT_WEIGHT), QEL_UNIT_WEIGHT);
    const QString weightText = QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_WEIGHT, false);
    ui->RefPosLabel->setText(QelObjectSettingsSupport::PositionCaption());
    ui->totalWeightLabel->setText(ReadoutWithUnit(r.totalWeight * fw, weightText));
    // Span, depth and width come in the distance unit of the fields; the
    // depth label shows the width output and the width label the depth output.
    ui->arraySpanLabel->setText(ReadoutWithUnit(r.arraySpan, distanceText));
    ui->arrayDepthLabel->setText(ReadoutWithUnit(r.arrayWidth, distanceText));
    ui->arrayWidthLabel->setText(ReadoutWithUnit(r.arrayDepth, distanceText));
    // 11.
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
        ui->absCOGPosLabel->setText(kGradientRigPanelNotAvailable);
    }
    const double roll = anchor->getRollAngle();
    const double tilt = anchor->getTiltAngle();
    // Loads that are no numbers cannot be shown either.
    const bool loadsKnown = found && std::isfinite(r.rearRiggingLoad) && std::isfinite(r.frontRiggingLoad);
    if (roll != 0.0 || tilt >= 90.0 || tilt <= -90.0 || !loadsKnown) {
        ui->rearRiggingLoadLabel->setText(kGradientRigPanelNotAvailable);
        ui->frontRiggingLoadLabel->setText(kGradientRigPanelNotAvailable);
        relative = QEL_COG_NOT_SUPPORTED;
    } else {
        ui->rearRiggingLoadLabel->setText(ReadoutWithUnit(r.rearRiggingLoad * fw, weightText));
        ui->frontRiggingLoadLabel->setText(ReadoutWithUnit(r.frontRiggingLoad * fw, weightText));
    }
    r.relativeCog = relative;
    ShowCurrentReadouts(project, r.ecTotalVal_100, r.ecTotalVal_115, r.ecTotalVal_230, ui->ecTotals,
                        ui->gradientEcLabel, ui->ecTotals_30_percent);
    ui->ecCountTotal->setText(QString::number(quantity));
    ui->ecCountTotal_30Percent->setText(QString::number(quantity));
    ui->COGLabel->setText(RelativeCogReadout(relative));
}
