// The flown panel's rig calculator (weight, extents, centre of gravity,
// loads, currents, load status) over the configuration the panel shows, the
// factor of safety of a temporary copy of it, the two safety combos, and the
// write-back of the rows and fields into the live system.
#include "Panels/QelFlownLSObjectSettings.h"

#include "Application/QelUnitManager.h"
#include "Insert/QelFlownLSInsert.h"
#include "Insert/QelInsertCommitSteps.h"
#include "Insert/QelInsertReadoutLabels.h"
#include "Insert/QelInsertReadouts.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelFileDialog.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelGridLimits.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "Rigging/QelRiggingCalculation.h"
#include "Rigging/QelRiggingReport.h"
#include "Systems/QelFlownLoudSpeakerAnchor.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelFlownLSObjectSettings.h"

#include <QComboBox>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>

#include <cmath>
#include <memory>

namespace Support = QelObjectSettingsSupport;

namespace {

constexpr int kFlownRigPanelMetres = 2;
constexpr int kFlownRigPanelMillimetres = 0;
constexpr int kFlownRigPanelKilograms = 1;
const QString kFlownRigPanelType = QStringLiteral("Flown Loudspeaker System");
const QString kFlownRigPanelNoSplay = QStringLiteral("00");
const QString kFlownRigPanelNotAvailable = QStringLiteral("N/A");

// Turns (x, y) about the vertical axis (+z, right-handed) by degrees.
void FlownRigPanelTurnAboutZ(double degrees, double &x, double &y)
{
    const double a = degrees * M_PI / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double tx = c * x - s * y;
    y = s * x + c * y;
    x = tx;
}

// A splay text's number: the text without its last character (the degree sign).
double FlownRigPanelSplay(const QString &text)
{
    return text.isEmpty() ? 0.0 : text.left(text.size() - 1).toDouble();
}

bool FlownRigPanelIsGrid(const QString &model)
{
    QelRigConstraints *constraints = model.isEmpty() ? nullptr : QelRigConstraintsHash::getRigConstraints(model);
    return constraints && constraints->isGridModel();
}

QelSystemLoudSpeakerAnchor *FlownRigPanelAnchor(const QString &name, const QelFlownLSObjectSettings *panel)
{
    const auto field = [panel](const char *object) {
        return panel->findChild<QelCustomDoubleSpinBox *>(QLatin1String(object))->value();
    };
    return new QelSystemLoudSpeakerAnchor(name, kFlownRigPanelType, field("xRefPos"), field("yRefPos"),
                                          field("zRefPos"), field("tiltAngle"), field("toeAngle"), field("rollAngle"),
                                          panel->findChild<QPushButton *>(QStringLiteral("centreLine"))->isChecked(),
                                          true, QelFactorofSafetyStandard(0), QelPickupPoints(0));
}

} // namespace

QelFlownLoudSpeakerArray *QelFlownLSObjectSettings::SystemUnderBoundName() const
{
    QelProject *project = Support::ActiveProject();
    const QString name = road.systemName.trimmed();
    return project && !name.isEmpty() ? dynamic_cast<QelFlownLoudSpeakerArray *>(project->flownArrays.value(name, nullptr))
                                      : nullptr;
}

QList<QelSystemLoudSpeakerElement *> QelFlownLSObjectSettings::ElementsFromRows(bool forWriteBack,
                                                                                QMap<QString, int> *counts) const
{
    QTableWidget *table = Table();
    QList<QelSystemLoudSpeakerElement *> elements;
    for (int row = 0; row < table->rowCount(); ++row) {
        auto *model = QelCellFrame::NamedAs<QComboBox>(QelCellFrame::FrameAt(table, row, 1), "systemElementsModelsFrame");
        if (!model && !forWriteBack)
            continue;
        auto *splay = QelCellFrame::NamedAs<QComboBox>(QelCellFrame::FrameAt(table, row, 2), "systemElementsSplayFrame");
        const QString modelText = model ? model->currentText() : QString();
        const QString splayText = splay ? splay->currentText() : kFlownRigPanelNoSplay;
        if (counts)
            (*counts)[modelText] += 1;
        if (!forWriteBack) {
            elements << new QelSystemLoudSpeakerElement(modelText, splayText, false, QString(), QString());
            continue;
        }
        auto *centre = QelCellFrame::NamedAs<QPushButton>(QelCellFrame::FrameAt(table, row, 3), "buttonFrame");
        auto *processor = QelCellFrame::NamedAs<QComboBox>(QelCellFrame::FrameAt(table, row, 4),
                                                           "systemElementsProcessorNameFrame");
        auto *output = QelCellFrame::NamedAs<QComboBox>(QelCellFrame::FrameAt(table, row, 5),
                                                        "systemElementsOutputChannelFrame");
        const bool centreLine = centre && centre->isChecked() && !FlownRigPanelIsGrid(modelText);
        elements << new QelSystemLoudSpeakerElement(modelText, splayText, centreLine,
                                                    processor ? processor->currentText() : QString(),
                                                    output ? output->currentText() : QString());
    }
    return elements;
}

QList<QList<double>> QelFlownLSObjectSettings::RowSplayLists() const
{
    QList<QList<double>> lists;
    QTableWidget *table = Table();
    for (int row = 0; row < table->rowCount(); ++row) {
        auto *splay = QelCellFrame::NamedAs<QComboBox>(QelCellFrame::FrameAt(table, row, 2), "systemElementsSplayFrame");
        QList<double> list;
        if (splay) {
            for (int i = 0; i < splay->count(); ++i)
                list << -FlownRigPanelSplay(splay->itemText(i));
        } else {
            list << 0.0;
        }
        lists << list;
    }
    return lists;
}

// ---------------------------------------------------------------- rig calculator

void QelFlownLSObjectSettings::RigCalculator()
{
    // 1. The rows as elements, the splay sum over the rows with a splay.
    const QList<QelSystemLoudSpeakerElement *> elements = ElementsFromRows(false, nullptr);
    double splaySum = 0.0;
    QStringList models;
    for (int row = 0; row < elements.size(); ++row) {
        models << elements.at(row)->getModel();
        if (elements.at(row)->getSplayAngle() != kFlownRigPanelNoSplay)
            splaySum += FlownRigPanelSplay(elements.at(row)->getSplayAngle());
    }
    // 2. The temporary anchor, placed as the fields show it.
    std::unique_ptr<QelSystemLoudSpeakerAnchor> anchor(FlownRigPanelAnchor(ui->insertObjectName->text(), this));
    // 3. Afresh.
    QelRigCalculatorResult &r = *rigResult;
    r = QelRigCalculatorResult();
    QelRelativeCenterOfGravity relative = QEL_COG_NOT_SUPPORTED;
    // 4. The riggable cabinets.
    int cabinets = 0;
    GetSpeakerCount(cabinets, models);
    // 5-7. The array's properties.
    const auto pickup = static_cast<QelPickupPoints>(qMax(0, ui->pickPointCombo->currentIndex()));
    const auto standard = static_cast<QelFactorofSafetyStandard>(qMax(0, ui->factorOfSafetyCombo->currentIndex()));
    QelRiggingCalculation calculation;
    calculation.CalculateLoudspeakerProperties(
        anchor.get(), elements, r.totalWeight, r.arraySpan, r.arrayDepth, r.arrayWidth, r.xCog, r.yCog, r.zCog,
        r.rearRiggingLoad, r.frontRiggingLoad, r.ecTotalVal_100, r.ecTotalVal_115, r.ecTotalVal_230,
        r.individualModelWeight, r.element_Front_Tension_Capacity, r.element_Front_Compression_Capacity,
        r.element_Rear_Tension_Capacity, r.element_Rear_Compression_Capacity, r.element_Total_Shear_Capacity,
        r.elementCoG, r.topLeftConnection, r.topRightConnection, r.bottomLeftConnection, r.bottomRightConnection,
        r.element_Is_Facing_Left, r.element_Angel_Overall, pickup, standard, relative, rigStatus, r.elementFOS,
        r.element_FOS_Overall, r.element_Links_Extend_from_Top);
    qDeleteAll(elements);
    // 8-9. The centre of gravity of the system filed under the bound name,
    // never of a name half typed into the field: without roll and tilt for
    // the relative read-out, then with them (and turned by toe).
    const bool cogKnown = SystemUnderBoundName() != nullptr;
    const double toDistance = QelUnitManager::GetUnitFactor(
        kFlownRigPanelMetres, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), QEL_UNIT_DISTANCE);
    const QString distanceText = QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, false);
    const QString cogName = road.systemName.trimmed();
    r.xCog = r.yCog = r.zCog = 0.0;
    if (cogKnown)
        calculation.CalculateCog(cogName, QEL_SPEAKER_FLOWN, r.xCog, r.yCog, r.zCog, relative, r.rearRiggingLoad,
                                 r.frontRiggingLoad, false, true);
    ui->label_202->setText(cogKnown ? ReadoutPoint(r.xCog * toDistance, r.yCog * toDistance, r.zCog * toDistance,
                                                   distanceText)
                                    : kFlownRigPanelNotAvailable);
    r.xCog = r.yCog = r.zCog = 0.0;
    if (cogKnown) {
        calculation.CalculateCog(cogName, QEL_SPEAKER_FLOWN, r.xCog, r.yCog, r.zCog, relative, r.rearRiggingLoad,
                                 r.frontRiggingLoad, false, false);
        if (ui->toeAngle->value() != 0.0)
            FlownRigPanelTurnAboutZ(ui->toeAngle->value(), r.xCog, r.yCog);
    }
    r.relativeCog = relative;
    r.splaySum = splaySum;
    r.speakerCount = cabinets;
    // 10. The factor of safety of a temporary copy of the configuration.
    ExportRiggingReport(true);
    ShowRigFigures(cabinets, splaySum, cogKnown);
}

void QelFlownLSObjectSettings::ShowRigFigures(int cabinets, double splaySum, bool cogKnown)
{
    QelRigCalculatorResult &r = *rigResult;
    // 12-13. Weight and extents; the extents come in the current distance
    // unit. The calculation's width (along x) is the array's depth here.
    for (QLabel *label : {ui->label_210, ui->label_194, ui->label_196, ui->label_198, ui->label_200, ui->label_204,
                          ui->label_206, ui->label_208, ui->bottomBoxAngle})
        label->clear();
    const double toDistance = QelUnitManager::GetUnitFactor(
        kFlownRigPanelMetres, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), QEL_UNIT_DISTANCE);
    const QString distanceText = QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, false);
    const double toWeight = QelUnitManager::GetUnitFactor(
        kFlownRigPanelKilograms, QelUnitManager::GetCurrentUnit(QEL_UNIT_WEIGHT), QEL_UNIT_WEIGHT);
    const QString weightText = QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_WEIGHT, false);
    ui->RefPosLabel->setText(Support::PositionCaption());
    ui->label_210->setText(ReadoutWithUnit(r.totalWeight * toWeight, weightText));
    ui->label_194->setText(ReadoutWithUnit(r.arraySpan, distanceText));
    ui->label_196->setText(ReadoutWithUnit(r.arrayWidth, distanceText));
    ui->label_198->setText(ReadoutWithUnit(r.arrayDepth, distanceText));
    // 14.
    QelProject *project = Support::ActiveProject();
    if (!project)
        return;
    // 15-16. The absolute centre of gravity from the reference point.
    double offset[3] = {0.0, 0.0, 0.0};
    QelSystemObject *scene = road.Scene();
    if (ui->rearRefPt->isChecked() && scene)
        scene->GetRearRefOffset(offset);
    ui->label_200->setText(cogKnown ? ReadoutPoint(ui->xRefPos->value() + (r.xCog - offset[0]) * toDistance,
                                                   ui->yRefPos->value() + (r.yCog - offset[1]) * toDistance,
                                                   ui->zRefPos->value() + (r.zCog - offset[2]) * toDistance,
                                                   distanceText)
                                    : kFlownRigPanelNotAvailable);
    // 17-18. Loads only for a system hung straight; loads that are not
    // numbers (pick-ups without spacing) cannot be shown either.
    const double roll = ui->rollAngle->value();
    const double tilt = ui->tiltAngle->value();
    const bool loadsKnown = cogKnown && std::isfinite(r.rearRiggingLoad) && std::isfinite(r.frontRiggingLoad);
    if (!loadsKnown || roll != 0.0 || tilt >= 90.0 || tilt <= -90.0) {
        ui->label_206->setText(kFlownRigPanelNotAvailable);
        ui->label_208->setText(kFlownRigPanelNotAvailable);
        r.relativeCog = QEL_COG_NOT_SUPPORTED;
    } else {
        ui->label_206->setText(ReadoutWithUnit(r.rearRiggingLoad * toWeight, weightText));
        ui->label_208->setText(ReadoutWithUnit(r.frontRiggingLoad * toWeight, weightText));
    }
    // 19. Total splay.
    ui->bottomBoxAngle->setText(ReadoutSplaySum(splaySum));
    // 20. Currents at the project's mains voltage, never converted.
    ShowCurrentReadouts(project, r.ecTotalVal_100, r.ecTotalVal_115, r.ecTotalVal_230, ui->ecTotals, ui->flownEcLabel,
                        ui->ecTotals_30_percent);
    // 21. The cabinet count, the same in both rows.
    ui->ecCountTotal->setText(QString::number(cabinets));
    ui->ecCountTotal_30Percent->setText(QString::number(cabinets));
    // 22-23. The load status and the centre of gravity's class; a system
    // that is not found reads "not available", one not hung straight "not
    // Supported" in red whatever the status.
    const QelLoadStatusReadout status = LoadStatusReadout(cogKnown ? rigStatus.getFactorOfSafetyStatus() : 0);
    ui->label_2->setText(status.text);
    ui->label_2->setStyleSheet(status.styleSheet);
    ui->label_204->setText(RelativeCogReadout(r.relativeCog));
    if (cogKnown && r.relativeCog == QEL_COG_NOT_SUPPORTED) {
        const QelLoadStatusReadout unsupported = NotSupportedStatusReadout();
        ui->label_2->setText(unsupported.text);
        ui->label_2->setStyleSheet(unsupported.styleSheet);
    }
}

// ---------------------------------------------------------------- factor of safety

double QelFlownLSObjectSettings::ExportRiggingReport(bool calculateOnly)
{
    // 1. The rows, counted afresh.
    QMap<QString, int> counts;
    QList<QelSystemLoudSpeakerElement *> elements = ElementsFromRows(true, &counts);
    // 2-3. A name, a project and a layer it knows.
    const QString name = ui->insertObjectName->text().trimmed();
    QelProject *project = Support::ActiveProject();
    QelLayer *layer = project && project->layerManager && ui->layersComboBox->count() > 0
                          ? project->layerManager->GetLayerWithName(ui->layersComboBox->currentText().toStdString())
                          : nullptr;
    if (name.isEmpty() || !layer) {
        qDeleteAll(elements);
        return 0.0;
    }
    // 4-5 and 7. The temporary copy with the last result as its rigging
    // data, its points turned to right-facing cabinets (every facing flag
    // false); the copy owns its anchors and elements, whatever way the call ends.
    QelSystemLoudSpeakerAnchor *anchor = FlownRigPanelAnchor(name, this);
    anchor->setRigData(RiggingDataFromRigResult(*rigResult, true));
    bool ok = false;
    const double bottom = ui->bottomBoxAngle->text().toDouble(&ok);
    auto *flownAnchor = new QelFlownLoudSpeakerAnchor(ui->frontRefPt->isChecked(), ok ? bottom : 0.0, layer->GetGUID());
    QelFlownLoudSpeakerArray copy(anchor, flownAnchor, elements, counts);
    const auto standard = QelFactorofSafetyStandard(qMax(0, ui->factorOfSafetyCombo->currentIndex()));
    if (calculateOnly) {
        // 8-9. The solver, with the combo's standard; the loads are read only.
        QelRiggingCalculation calculation;
        QList<QVector2D> elementFos = rigResult->elementFOS;
        QList<QVector2D> overallFos = rigResult->element_FOS_Overall;
        double rear = rigResult->rearRiggingLoad;
        double front = rigResult->frontRiggingLoad;
        factorOfSafetyValue = calculation.CalculateFoS(&copy, elementFos, overallFos, rigStatus, rear, front, standard);
        return factorOfSafetyValue;
    }
    // 6. The file.
    const QString file = QelFileDialog::GetSaveFileName(this, tr("Export Options"),
                                                        QelFileDialog::StartPath(tr("Excel files (*.xls)"), QString(),
                                                                                 name + QStringLiteral(".xls")),
                                                        tr("Excel files (*.xls)"));
    if (file.isEmpty())
        return 0.0;
    // 10. The workbook's first pass, the outline script, the factor of
    // safety and the second pass, each only after the one before was
    // written; a failure is shown and nothing is confirmed.
    QelRiggingReportRequest request;
    request.project = project;
    request.system = &copy;
    request.workbookPath = file;
    request.withFactorOfSafety = true;
    request.standard = standard;
    request.rearRiggingLoad = rigResult->rearRiggingLoad;
    request.frontRiggingLoad = rigResult->frontRiggingLoad;
    request.replaceOutline = AskReplaceRiggingOutline;
    const QelRiggingReportOutcome outcome = WriteRiggingReport(request);
    if (outcome.status == QelRiggingReportOutcome::Failed) {
        QelMessageBox::ShowMessage(QEL_MESSAGE_ERROR, outcome.message, QString());
        return 0.0;
    }
    if (outcome.ok())
        rigStatus = outcome.factorOfSafety;
    return 0.0;
}

void QelFlownLSObjectSettings::on_factorOfSafetyCombo_currentIndexChanged(int)
{
    QelFlownLoudSpeakerArray *system = GetBoundSystem();
    if (!system)
        return;
    system->getAnchor()->setFactorofSafety(QelFactorofSafetyStandard(qMax(0, ui->factorOfSafetyCombo->currentIndex())));
    RigCalculator();
}

void QelFlownLSObjectSettings::on_pickPointCombo_currentIndexChanged(int)
{
    QelFlownLoudSpeakerArray *system = GetBoundSystem();
    if (!system)
        return;
    system->getAnchor()->setPickUpPoint(QelPickupPoints(qMax(0, ui->pickPointCombo->currentIndex())));
    RigCalculator();
}

// ---------------------------------------------------------------- write-back

void QelFlownLSObjectSettings::UpdateLsData()
{
    QelProject *project = Support::ActiveProject();
    // 1. The bound system, or the one filed under the panel's name.
    QelFlownLoudSpeakerArray *system = GetBoundSystem();
    if (!system && (system = SystemUnderBoundName()))
        road.boundSystem = system;
    if (!system || !project || !system->getAnchor() || !system->getFlownAnchor())
        return;
    // 2. Every row as a new element.
    QMap<QString, int> counts;
    const QList<QelSystemLoudSpeakerElement *> fresh = ElementsFromRows(true, &counts);
    const QList<QelSystemLoudSpeakerElement *> replaced = system->getLsSystemelement();
    // 3-5. Placement, flags and the rows into the system.
    QelSystemLoudSpeakerAnchor *anchor = system->getAnchor();
    road.FieldsToAnchor(anchor);
    system->getFlownAnchor()->setIsFront(ui->frontRefPt->isChecked());
    system->setLsSystemelement(fresh);
    system->setCountModel(counts);
    UpdateCenetrLineData();
    // 6-7. The calculation of the rows just stored; its rig data, bottom
    // angle and currents go onto the anchor.
    RigCalculator();
    anchor->setRigData(RiggingDataFromRigResult(*rigResult, false));
    system->getFlownAnchor()->setBottomBoxAngle(rigResult->splaySum);
    anchor->setecTotal_100(rigResult->ecTotalVal_100);
    anchor->setEcTotal_115(rigResult->ecTotalVal_115);
    anchor->setEcTotal_230(rigResult->ecTotalVal_230);
    // 8.
    emit electricalConsumptionValueChanged(project->projectSettings ? project->projectSettings->electricalVoltage : 0);
    // 9-11. The splay choices and the scene object's rebuild.
    QelSystemObject *scene = system->GetModelObject();
    if (scene) {
        scene->SetAllowedSplayLists(RowSplayLists());
        scene->UpdateDataWithChangeInModel();
        // The property records take the size of the new mesh, as the object
        // built from the same record when the project is reopened is sized;
        // the rebuild alone leaves them at the first mesh's size.
        scene->Initialize();
        emit ModelChanged(system, rigResult->xCog, rigResult->yCog, rigResult->zCog);
    }
    // 12. The preview copy lists the same element records.
    if (QelSystemObject *copy = road.PreviewObject()) {
        QelSystemLoudSpeakerArray *own = copy->GetLsArray();
        if (own) {
            own->setLsSystemelement(fresh);
            if (own->getAnchor() && own->getAnchor() != anchor)
                road.FieldsToAnchor(own->getAnchor());
        }
        if (scene) {
            copy->SetTransform(scene->GetTransform(), true);
            copy->UpdateDataWithChangeInModel();
            const double toMillimetres = QelUnitManager::GetUnitFactor(kFlownRigPanelMetres, kFlownRigPanelMillimetres,
                                                                       QEL_UNIT_DISTANCE);
            const double cog[3] = {rigResult->xCog * toMillimetres, rigResult->yCog * toMillimetres,
                                   rigResult->zCog * toMillimetres};
            copy->SetCOGPosition(cog);
            copy->UpdateCenteralLines();
            const double toMetres = Support::ToMetres();
            if (QelSpeakerSystemMathModel *math = copy->GetMathModel())
                math->SetPosition(ui->xRefPos->value() * toMetres, ui->yRefPos->value() * toMetres,
                                  ui->zRefPos->value() * toMetres);
            if (project->gridLimits && project->projectSettings)
                copy->UpdateSpeakerMarkers(project->gridLimits->zMin, project->gridLimits->zLength,
                                           static_cast<QelCOGExtension>(project->projectSettings->cogExtentionSetting),
                                           ui->rearRefPt->isChecked() ? 14 : 0);
        }
        road.preview.Render();
    }
    // The replaced records go once nothing that was rebuilt lists them.
    QSet<QelSystemLoudSpeakerElement *> gone;
    for (QelSystemLoudSpeakerElement *element : replaced) {
        if (!fresh.contains(element))
            gone.insert(element);
    }
    qDeleteAll(gone);
}
