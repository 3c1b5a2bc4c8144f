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
#include "Insert/QelRigCalculatorSupport.h"
#include "Panels/QelSettingsRowRouting.h"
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
#include <QTableWidget>

#include <cmath>
#include <memory>

namespace Support = QelObjectSettingsSupport;

namespace {

constexpr int kFlownRigPanelMetres = 2;
constexpr int kFlownRigPanelMillimetres = 0;
const QString kFlownRigPanelType = QStringLiteral("Flown Loudspeaker System");
const QString kFlownRigPanelNoSplay = QStringLiteral("00");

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
    // The rows as elements, the splay sum over the rows with a splay.
    const QList<QelSystemLoudSpeakerElement *> elements = ElementsFromRows(false, nullptr);
    double splaySum = 0.0;
    QStringList models;
    for (int row = 0; row < elements.size(); ++row) {
        models << elements.at(row)->getModel();
        if (elements.at(row)->getSplayAngle() != kFlownRigPanelNoSplay)
            splaySum += FlownRigPanelSplay(elements.at(row)->getSplayAngle());
    }
    // The temporary anchor, placed as the fields show it.
    std::unique_ptr<QelSystemLoudSpeakerAnchor> anchor(FlownRigPanelAnchor(ui->insertObjectName->text(), this));
    // Afresh, so that a second run writes the same texts.
    QelRigCalculatorResult &r = *rigResult;
    r = QelRigCalculatorResult();
    QelRelativeCenterOfGravity relative = QEL_COG_NOT_SUPPORTED;
    // The riggable cabinets.
    int cabinets = 0;
    GetSpeakerCount(cabinets, models);
    // The array's properties, with the combos' pick-up points and standard.
    const auto pickup = static_cast<QelPickupPoints>(qMax(0, ui->pickPointCombo->currentIndex()));
    const auto standard = static_cast<QelFactorofSafetyStandard>(qMax(0, ui->factorOfSafetyCombo->currentIndex()));
    QelRiggingCalculation calculation;
    CalculateRigArrayProperties(calculation, anchor.get(), elements, pickup, standard, r, relative, rigStatus);
    qDeleteAll(elements);
    // The centre of gravity of the system filed under the bound name,
    // never of a name half typed into the field: without roll and tilt for
    // the relative read-out, then with them (and turned by toe).
    const bool cogKnown = SystemUnderBoundName() != nullptr;
    // Without that system the class stays the properties' own.
    QelRelativeCenterOfGravity cogClass = relative;
    CalculateRigCogPasses(calculation, road.systemName.trimmed(), QEL_SPEAKER_FLOWN, false, cogKnown, r, cogClass,
                          ui->label_202);
    if (cogKnown) {
        relative = cogClass;
        if (ui->toeAngle->value() != 0.0)
            FlownRigPanelTurnAboutZ(ui->toeAngle->value(), r.xCog, r.yCog);
    }
    r.relativeCog = relative;
    r.splaySum = splaySum;
    r.speakerCount = cabinets;
    r.unratedCabinet = UnratedCabinet(models);
    // The factor of safety of a temporary copy of the configuration.
    ExportRiggingReport(true);
    ShowRigFigures(cabinets, splaySum, cogKnown);
}

void QelFlownLSObjectSettings::ShowRigFigures(int cabinets, double splaySum, bool cogKnown)
{
    QelRigCalculatorResult &r = *rigResult;
    // Weight and extents.
    for (QLabel *label : {ui->label_200, ui->label_204, ui->label_206, ui->label_208, ui->bottomBoxAngle})
        label->clear();
    ShowRigExtents({ui->RefPosLabel, ui->label_210, ui->label_194, ui->label_196, ui->label_198},
                   Support::PositionCaption(), r);
    // The rest needs the project.
    QelProject *project = Support::ActiveProject();
    if (!project)
        return;
    // The absolute centre of gravity from the reference point; loads only for
    // a system hung straight whose loads are numbers.
    const double reference[3] = {ui->xRefPos->value(), ui->yRefPos->value(), ui->zRefPos->value()};
    if (!ShowRigPositionAndLoads(ui->label_200, ui->label_206, ui->label_208, cogKnown, reference,
                                 ui->rearRefPt->isChecked() ? road.Scene() : nullptr, ui->rollAngle->value(),
                                 ui->tiltAngle->value(), r))
        r.relativeCog = QEL_COG_NOT_SUPPORTED;
    // Total splay.
    ui->bottomBoxAngle->setText(ReadoutSplaySum(splaySum));
    // Currents at the project's mains voltage, never converted.
    ShowCurrentReadouts(project, r.ecTotalVal_100, r.ecTotalVal_115, r.ecTotalVal_230, ui->ecTotals, ui->flownEcLabel,
                        ui->ecTotals_30_percent);
    // The cabinet count, the same in both rows.
    ui->ecCountTotal->setText(QString::number(cabinets));
    ui->ecCountTotal_30Percent->setText(QString::number(cabinets));
    // The load status and the centre of gravity's class; a system
    // that is not found reads "not available", one not hung straight "not
    // Supported" in red whatever the status.
    const QelLoadStatusReadout status = LoadStatusReadout(cogKnown ? rigStatus.getFactorOfSafetyStatus() : 0, r.unratedCabinet);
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
    // The rows, counted afresh.
    QMap<QString, int> counts;
    QList<QelSystemLoudSpeakerElement *> elements = ElementsFromRows(true, &counts);
    // A name, a project and a layer it knows.
    const QString name = ui->insertObjectName->text().trimmed();
    QelProject *project = Support::ActiveProject();
    QelLayer *layer = project && project->layerManager && ui->layersComboBox->count() > 0
                          ? project->layerManager->GetLayerWithName(ui->layersComboBox->currentText().toStdString())
                          : nullptr;
    if (name.isEmpty() || !layer) {
        qDeleteAll(elements);
        return 0.0;
    }
    // The temporary copy with the last result as its rigging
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
        // The solver, with the combo's standard; the loads are read only.
        QelRiggingCalculation calculation;
        QList<QVector2D> elementFos = rigResult->elementFOS;
        QList<QVector2D> overallFos = rigResult->element_FOS_Overall;
        double rear = rigResult->rearRiggingLoad;
        double front = rigResult->frontRiggingLoad;
        factorOfSafetyValue = calculation.CalculateFoS(&copy, elementFos, overallFos, rigStatus, rear, front, standard);
        return factorOfSafetyValue;
    }
    // The file.
    const QString file = QelFileDialog::GetSaveFileName(this, tr("Export Options"),
                                                        QelFileDialog::StartPath(tr("Excel files (*.xls)"), QString(),
                                                                                 name + QStringLiteral(".xls")),
                                                        tr("Excel files (*.xls)"));
    if (file.isEmpty())
        return 0.0;
    // The workbook's first pass, the outline script, the factor of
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
    // The bound system, or the one filed under the panel's name.
    QelFlownLoudSpeakerArray *system =
        QelSettingsRowRouting::BoundOrNamed(road, GetBoundSystem(), SystemUnderBoundName());
    if (!system || !project || !system->getAnchor() || !system->getFlownAnchor())
        return;
    // Every row as a new element.
    QMap<QString, int> counts;
    const QList<QelSystemLoudSpeakerElement *> fresh = ElementsFromRows(true, &counts);
    const QList<QelSystemLoudSpeakerElement *> replaced = system->getLsSystemelement();
    // Placement, flags and the rows into the system.
    QelSystemLoudSpeakerAnchor *anchor = system->getAnchor();
    road.FieldsToAnchor(anchor);
    system->getFlownAnchor()->setIsFront(ui->frontRefPt->isChecked());
    system->setLsSystemelement(fresh);
    system->setCountModel(counts);
    UpdateCenetrLineData();
    // The calculation of the rows just stored (so after they are stored); its rig data, bottom
    // angle and currents go onto the anchor.
    RigCalculator();
    StoreRigFigures(anchor, *rigResult);
    system->getFlownAnchor()->setBottomBoxAngle(rigResult->splaySum);
    // The consumption just stored is announced to whoever shows it.
    emit electricalConsumptionValueChanged(project->projectSettings ? project->projectSettings->electricalVoltage : 0);
    // The splay choices and the scene object's rebuild.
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
    // The preview copy lists the same element records.
    if (QelSystemObject *copy = road.PreviewObject()) {
        QelSettingsRowRouting::RowsIntoPreview(road, copy, fresh, anchor);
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
    DeleteReplacedElements(replaced, fresh);
}
