// The ground-stacked page's rig and mains read-out: weight, span, depth and
// width of the rows as they stand, the centre of gravity, loads and class of
// the bound stack, the total splay, the cabinet count and the currents with
// their 30 % reserve at the project's mains voltage.
#include "Panels/QelGroundStackedLSObjectSettings.h"

#include "Insert/QelFlownLSInsert.h"
#include "Insert/QelInsertReadoutLabels.h"
#include "Insert/QelInsertReadouts.h"
#include "Insert/QelRigCalculatorSupport.h"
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

const QString kGsReadoutKind = QStringLiteral("Ground Stacked Loudspeaker System");

} // namespace

void QelGroundStackedLSObjectSettings::RigCalculator()
{
    QelProject *project = QelObjectSettingsSupport::ActiveProject();
    QTableWidget *table = ui->systemElements_tableWidget;
    // The rows from the bottom up; the bottom row adds no splay.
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
    // A temporary anchor placed as the fields show it (the fields' own unit).
    const QString name = road.systemName.trimmed();
    const auto anchor = std::make_unique<QelSystemLoudSpeakerAnchor>(
        name, kGsReadoutKind, ui->xRefPos->value(), ui->yRefPos->value(), ui->zRefPos->value(),
        ui->tiltAngle->value(), ui->toeAngle->value(), ui->rollAngle->value(), ui->centreLine->isChecked(), true,
        QelFactorofSafetyStandard(0), QelPickupPoints(0));
    // Every value afresh, so that a second run writes the same texts.
    QelRigCalculatorResult r;
    QelRelativeCenterOfGravity relative = QEL_COG_NOT_SUPPORTED;
    QelFactorOfSafetyResult safety;
    // The centre of gravity, loads and class are the bound stack's: another
    // stack filed under a name typed but not yet taken is never read.
    const bool found = project && !name.isEmpty() && project->groundStackedArrays.value(name, nullptr);
    {
        QelRiggingCalculation calculation;
        calculation.CalculateLSPropertiesGroundStacked(
            anchor.get(), elements, r.totalWeight, r.arraySpan, r.arrayDepth, r.arrayWidth, r.xCog, r.yCog, r.zCog,
            r.rearRiggingLoad, r.frontRiggingLoad, r.ecTotalVal_100, r.ecTotalVal_115, r.ecTotalVal_230,
            r.individualModelWeight, r.element_Front_Tension_Capacity, r.element_Front_Compression_Capacity,
            r.element_Rear_Tension_Capacity, r.element_Rear_Compression_Capacity, r.element_Total_Shear_Capacity,
            r.elementCoG, r.topLeftConnection, r.topRightConnection, r.bottomLeftConnection, r.bottomRightConnection,
            r.element_Is_Facing_Left, r.element_Angel_Overall, QelPickupPoints(0), QelFactorofSafetyStandard(0),
            relative, safety);
        CalculateRigCogPasses(calculation, name, QEL_SPEAKER_GROUND_STACKED, false, found, r, relative,
                              ui->relCOGPosLabel);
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
    ShowRigFormExtents(ui, QelObjectSettingsSupport::PositionCaption(), r);
    // Position, loads, splay and currents are shown only with a project.
    if (!project)
        return;
    if (!ShowRigFormPositionAndLoads(ui, found, road.Scene(), anchor->getRollAngle(), anchor->getTiltAngle(), r))
        relative = QEL_COG_NOT_SUPPORTED;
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
