#include "Panels/QelKOLLSObjectSettings.h"

#include "Graphics/QelActor.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelComboBoxDelegate.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelProcessorRouting.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelProductNames.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelKolLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelKOLLSObjectSettings.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalBlocker>

#include <vtkMatrix4x4.h>
#include <vtkTransform.h>

namespace Support = QelObjectSettingsSupport;
namespace Routing = QelProcessorRouting;

double ecVal_100_KolIndividual_OS = 0.0;
double ecVal_115_KolIndividual_OS = 0.0;
double ecVal_230_KolIndividual_OS = 0.0;
double weight_KolIndividual_OS = 0.0;

namespace {

const QString kKolTypeWord = QStringLiteral("KOL");
const QString kKolDirect = QStringLiteral("Direct");
const QString kKolNoOutput = QStringLiteral("N/A");

QStringList KolReferencePoints()
{
    return {QStringLiteral("Front of Loudspeaker"), QStringLiteral("Front Left Top"),
            QStringLiteral("Front Center Top"),     QStringLiteral("Front Right Top"),
            QStringLiteral("Front Left Bottom"),    QStringLiteral("Front Center Bottom"),
            QStringLiteral("Front Right Bottom"),   QStringLiteral("Rear Left Top"),
            QStringLiteral("Rear Center Top"),      QStringLiteral("Rear Right Top"),
            QStringLiteral("Rear Left Bottom"),     QStringLiteral("Rear Center Bottom"),
            QStringLiteral("Rear Right Bottom"),    QStringLiteral("Rigging Accessory Point")};
}

// "Select Processor", "Direct" (the column's own processor), then the
// project's processors that are not column processors.
QStringList KolProcessorChoices(const QelProject *project)
{
    QStringList choices = Routing::ProcessorChoices(project, false);
    if (!choices.isEmpty())
        choices.insert(1, kKolDirect);
    return choices;
}

QelSystemLoudSpeakerElement *KolFirstElement(QelSystemLoudSpeakerArray *system)
{
    return system && !system->getLsSystemelement().isEmpty() ? system->getLsSystemelement().first() : nullptr;
}

} // namespace

QelKOLLSObjectSettings::QelKOLLSObjectSettings(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::QelKOLLSObjectSettings)
    , road(kKolTypeWord, QEL_MESSAGE_ERROR, true)
{
    ui->setupUi(this);
    road.SetFields(FormFields());
    ui->indiLS_layersComboBox->setItemDelegate(new QelComboBoxDelegate(ui->indiLS_layersComboBox));
    ui->indiLS_layersComboBox->installEventFilter(this);
    for (QelCustomDoubleSpinBox *field : {ui->xRefPos, ui->yRefPos, ui->zRefPos, ui->tiltAngle, ui->toeAngle,
                                          ui->rollAngle})
        field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    ui->insertObjectName->setText(QStringLiteral("KOL Loudspeaker 1"));
    QTableWidget *table = ui->systemElements_tableWidget;
    Support::SetUpCabinetTable(table);
    const Support::CabinetRowWidgets row = Support::BuildCabinetRow(table);
    modelCombo = row.combo[0];
    modelCellFrame = row.frame[0];
    modelCellLayout = row.layout[0];
    processorCombo = row.combo[1];
    processorCellFrame = row.frame[1];
    processorCellLayout = row.layout[1];
    outputChannelCombo = row.combo[2];
    outputChannelCellFrame = row.frame[2];
    outputChannelCellLayout = row.layout[2];
    processorCombo->setProperty("processorName", 1);
    outputChannelCombo->setProperty("outputChannel", 0);
    connect(processorCombo, &QComboBox::currentTextChanged, this, &QelKOLLSObjectSettings::populateOutputChannels);
    if (QelProject *project = Support::ActiveProject()) {
        const QSignalBlocker blocker(processorCombo);
        processorCombo->addItems(KolProcessorChoices(project));
    }
    outputChannelCombo->addItem(kKolNoOutput);
    connect(outputChannelCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this, combo = outputChannelCombo](int index) { updateOutputChannel(combo->itemText(index)); });
    ui->referencePointComboBox->setItemDelegate(new QelComboBoxDelegate(ui->referencePointComboBox));
    {
        const QSignalBlocker blocker(ui->referencePointComboBox);
        ui->referencePointComboBox->addItems(KolReferencePoints());
    }
    connect(ui->indiLS_layersComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &QelKOLLSObjectSettings::MoveLoudSpeakerTodifferentLayer);
    Support::MarkCentralWidget(ui->centralwidget, this);
    Support::ChainFocus({ui->insertObjectName, ui->xRefPos, ui->yRefPos, ui->zRefPos, ui->rollAngle, ui->tiltAngle,
                         ui->toeAngle});
    ui->toeAngle->installEventFilter(this);

    Support::ConnectCabinetHooks(road, this);
}

QelKOLLSObjectSettings::~QelKOLLSObjectSettings()
{
    delete ui;
    ui = nullptr;
    // The table holds the nine cell widgets as its cells' widgets and frees
    // them with itself (a frame deleted first would leave the table a
    // dangling cell); the pointers only stop naming them.
    outputChannelCombo = processorCombo = modelCombo = nullptr;
    outputChannelCellLayout = processorCellLayout = modelCellLayout = nullptr;
    outputChannelCellFrame = processorCellFrame = modelCellFrame = nullptr;
}

Support::SystemPanelFields QelKOLLSObjectSettings::FormFields() const
{
    return Support::CabinetFormFields(ui);
}

QelKolLoudSpeakerArray *QelKOLLSObjectSettings::GetBoundSystem() const
{
    return static_cast<QelKolLoudSpeakerArray *>(road.Bound());
}

// ---------------------------------------------------------------- binding

void QelKOLLSObjectSettings::updateIndividualTab(QString name)
{
    QelProject *project = Support::ActiveProject();
    road.BeginCabinetBinding(project);
    auto *system =
        project ? dynamic_cast<QelKolLoudSpeakerArray *>(project->kolArrays.value(name, nullptr)) : nullptr;
    QelSystemLoudSpeakerElement *element = KolFirstElement(system);
    if (system && element && system->getAnchor()) {
        QelSystemLoudSpeakerAnchor *anchor = system->getAnchor();
        boundProcessorName = element->getProcessorName();
        boundOutputChannel = element->getOutputChannel();
        boundLayerName = road.ShowCabinet(project, system, element);
        {
            // The column's code is only stored, never recomputed, by its slot.
            const QSignalBlocker blocker(ui->referencePointComboBox);
            ui->referencePointComboBox->setCurrentIndex(int(anchor->getAnchorPoint()));
        }

        {
            const QSignalBlocker blocker(modelCombo);
            modelCombo->clear();
            modelCombo->addItems(QelProductNames::GetKolLoudspeakerDefault());
            // The cabinet's own model, when the list lacks it, so that the
            // read-out is the cabinet's.
            if (modelCombo->findText(element->getModel()) < 0 && !element->getModel().isEmpty())
                modelCombo->addItem(element->getModel());
            modelCombo->setCurrentIndex(modelCombo->findText(element->getModel()));
            modelCombo->setToolTip(modelCombo->currentText());
        }
        // The combos show the stored link when they offer it and the
        // placeholders otherwise; the record keeps its link either way.
        {
            const QSignalBlocker processors(processorCombo);
            processorCombo->clear();
            processorCombo->addItems(KolProcessorChoices(project));
            // A processor the list does not offer shows the placeholder.
            const int index = processorCombo->findText(boundProcessorName);
            processorCombo->setCurrentIndex(index >= 0 ? index : 0);
            processorCombo->setProperty("currentProcessor", element->getProcessorName());
        }
        {
            const QSignalBlocker outputs(outputChannelCombo);
            if (boundProcessorName == kKolDirect) {
                outputChannelCombo->clear();
                outputChannelCombo->addItem(kKolNoOutput);
            } else {
                Support::FillOutputChoices(outputChannelCombo, project,
                                           processorCombo->currentIndex() > 0 ? boundProcessorName : QString());
            }
            const int index = outputChannelCombo->findText(boundOutputChannel);
            outputChannelCombo->setCurrentIndex(index >= 0 ? index : 0);
        }
    }
    road.isUpdatingFields = false;
    road.tabWrapPending = false;
    if (!setModelsConnected) {
        connect(modelCombo, QOverload<int>::of(&QComboBox::activated), this, &QelKOLLSObjectSettings::setModels);
        setModelsConnected = true;
    }
    RigCalculator();
    UpdateObjectForPreview();
    setModelForPreview();
}

void QelKOLLSObjectSettings::BlockFieldSignals(bool block)
{
    ui->referencePointComboBox->blockSignals(block);
}

void QelKOLLSObjectSettings::ResetIndividual()
{
    road.boundSystem = nullptr;
}

// ---------------------------------------------------------------- read-out and model

void QelKOLLSObjectSettings::RigCalculator()
{
    const Support::CabinetReadout readout =
        Support::FillCabinetReadout(this, modelCombo->currentText(), ui->indiLS_layersComboBox->currentText());
    ecVal_100_KolIndividual_OS = readout.ec100;
    ecVal_115_KolIndividual_OS = readout.ec115;
    ecVal_230_KolIndividual_OS = readout.ec230;
    weight_KolIndividual_OS = readout.weight;
    readoutFound = readout.found;
}

void QelKOLLSObjectSettings::UpdateVoltageCaption(int index)
{
    const QString caption = Support::VoltageCaption(index);
    if (!caption.isEmpty())
        ui->indivEcLabel->setText(caption);
}

void QelKOLLSObjectSettings::setModels(int index)
{
    modelCombo->setCurrentIndex(index);
    modelCombo->setToolTip(modelCombo->currentText());
    QelSystemLoudSpeakerElement *element = KolFirstElement(road.Bound());
    if (element) {
        if (modelCombo->currentText() == element->getModel())
            return;
        element->setModel(modelCombo->currentText());
    }
    RigCalculator();
    const bool found = readoutFound;
    ModelChanged();
    setModelForPreview();
    if (!road.isUpdatingFields)
        emit IndividualSpeakerSettingsChanged(true);
    // A model without physical data leaves the totals as they were.
    if (road.Bound() && road.Bound()->getAnchor() && found) {
        road.Bound()->getAnchor()->setecTotal_100(ecVal_100_KolIndividual_OS);
        road.Bound()->getAnchor()->setEcTotal_115(ecVal_115_KolIndividual_OS);
        road.Bound()->getAnchor()->setEcTotal_230(ecVal_230_KolIndividual_OS);
    }
    QelProject *project = Support::ActiveProject();
    emit electricalConsumptionValueChanged(project && project->projectSettings ? project->projectSettings->electricalVoltage
                                                                               : 0);
}

void QelKOLLSObjectSettings::ModelChanged()
{
    QelSystemObject *scene = road.Scene();
    if (!scene)
        return;
    scene->UpdateDataWithChangeInModelIndividualLs();
    emit kolModelChanged(modelCombo->currentText().trimmed(), ui->insertObjectName->text().trimmed());
    QelSystemObject *copy = road.PreviewObject();
    if (!copy)
        return;
    if (QelSystemLoudSpeakerArray *own = copy->GetLsArray()) {
        if (QelSystemLoudSpeakerAnchor *anchor = own->getAnchor())
            road.FieldsToAnchor(anchor);
        own->setLsSystemelement(road.Bound()->getLsSystemelement());
    }
    copy->SetTransform(scene->GetTransform(), true);
    copy->UpdateDataWithChangeInModelIndividualLs();
    scene->CalculateBeamSpread(scene->GetName());
    copy->CalculateBeamSpread(scene->GetName());
    if (QelCanvasManager::Exists())
        QelCanvasManager::GetCanvasManager(nullptr)->Refresh();
    road.preview.Render();
}

void QelKOLLSObjectSettings::UpdateKOLPreviewBeamLines()
{
    QelSystemObject *scene = road.Scene();
    QelSystemObject *copy = road.PreviewObject();
    if (!scene || !copy)
        return;
    copy->CalculateBeamSpread(scene->GetName());
    road.preview.Render();
}

void QelKOLLSObjectSettings::setModelForPreview()
{
    if (QelCellFrame::FrameAt(ui->systemElements_tableWidget, 0, 0) && modelCombo)
        previewModelName = modelCombo->currentText();
}

// ---------------------------------------------------------------- placement

void QelKOLLSObjectSettings::on_xRefPos_valueChanged(double value) { road.EditPosition(0, value); }
void QelKOLLSObjectSettings::on_yRefPos_valueChanged(double value) { road.EditPosition(1, value); }
void QelKOLLSObjectSettings::on_zRefPos_valueChanged(double value) { road.EditPosition(2, value); }
void QelKOLLSObjectSettings::on_rollAngle_valueChanged(double value) { road.EditAngle(0, value); }
void QelKOLLSObjectSettings::on_tiltAngle_valueChanged(double value) { road.EditAngle(1, value); }
void QelKOLLSObjectSettings::on_toeAngle_valueChanged(double value) { road.EditAngle(2, value); }

void QelKOLLSObjectSettings::UpdateModel(bool modelChanged, bool settingsChanged)
{
    QelSystemObject *scene = road.Scene();
    if (road.isUpdatingFields || !scene)
        return;
    if (!scene->GetMathModel())
        scene->ApplyPrimitiveProperties(false, false);
    if (modelChanged)
        scene->UpdateLSModelSplayFromSettings();
    if (settingsChanged)
        scene->UpdateLSModelFromSettings();
    emit UpdateBeamPreview();
    QelSystemObject *copy = road.PreviewObject();
    if (!copy)
        return;
    if (modelChanged)
        copy->UpdateDataWithChangeInModelIndividualLs();
    if (settingsChanged)
        road.PreviewFollowsFields();
    road.preview.Render();
}

void QelKOLLSObjectSettings::on_centreLine_toggled(bool checked)
{
    if (!road.Bound())
        return;
    road.SetCentreLine(checked);
    QelProject *project = Support::ActiveProject();
    const bool shown = project && project->projectSettings && project->projectSettings->centreLinesVisible;
    if (QelSystemObject *scene = road.Scene()) {
        if (project) {
            scene->ShowCenterLine(shown);
            emit UpdatePreviewBeamLines(checked);
        }
    }
    QelSystemObject *copy = road.PreviewObject();
    if (copy && project) {
        if (QelSystemLoudSpeakerArray *own = copy->GetLsArray()) {
            if (own->getAnchor())
                own->getAnchor()->setIsCenterLine(checked);
        }
        copy->UpdateCenterLinesToggle();
        copy->ShowCenterLine(shown);
        road.preview.Render();
    }
    UpdateModel(false, true);
}

void QelKOLLSObjectSettings::on_referencePointComboBox_currentIndexChanged(int index)
{
    QelSystemObject *scene = road.Scene();
    if (!road.Bound() || !road.Bound()->getAnchor() || index < 0)
        return;
    // The code is stored and the column rebuilt about it; the shown position stays.
    road.Bound()->getAnchor()->setAnchorPoint(QelAnchorPoints(index));
    if (!scene)
        return;
    scene->UpdateDataWithChangeInModelIndividualLs();
    if (QelSystemObject *copy = road.PreviewObject()) {
        if (copy->GetLsArray() && copy->GetLsArray()->getAnchor())
            copy->GetLsArray()->getAnchor()->setAnchorPoint(QelAnchorPoints(index));
        copy->SetTransform(scene->GetTransform(), true);
        copy->UpdateDataWithChangeInModelIndividualLs();
        road.preview.Render();
    }
}

void QelKOLLSObjectSettings::onExpressSettingsChanged(QelSystemLoudSpeakerArray *array, bool, bool centerLineFlag)
{
    if (!array)
        return;
    road.isUpdatingFields = true;
    road.boundSystem = array;
    road.ShowPlacement(true);
    if (array->getAnchor())
        ui->centreLine->setChecked(array->getAnchor()->getIsCenterLine());
    road.isUpdatingFields = false;
    if (centerLineFlag)
        emit IndividualSpeakerSettingsChanged(true);
    UpdateObjectForPreview();
    ApplyZoomToExtent();
}

// ---------------------------------------------------------------- name, layer, preview

void QelKOLLSObjectSettings::on_insertObjectName_editingFinished()
{
    road.Rename(isHidden());
}

void QelKOLLSObjectSettings::lsRename(QString renamedLsName)
{
    road.LsRename(renamedLsName);
}

void QelKOLLSObjectSettings::updateLayersList()
{
    road.UpdateLayersList();
}

void QelKOLLSObjectSettings::on_indiLS_layersComboBox_activated(QString layerName)
{
    road.selectedLayerName = layerName;
}

void QelKOLLSObjectSettings::MoveLoudSpeakerTodifferentLayer(int)
{
    QelProject *project = Support::ActiveProject();
    if (project && road.MoveToLayer(project->kolArrays, true))
        UpdatePreviewWithLayerChange();
}

void QelKOLLSObjectSettings::UpdatePreviewWithLayerChange()
{
    road.PreviewFollowsLayer([](QelSystemObject *copy) { copy->UpdateCenterLineColour(); });
}

void QelKOLLSObjectSettings::UpdateObjectForPreview()
{
    road.BuildPreview(true);
}

void QelKOLLSObjectSettings::ApplyZoomToExtent()
{
    road.Zoom();
}

void QelKOLLSObjectSettings::ClearModelSpaceViewForPreview()
{
    road.preview.ClearView();
}

void QelKOLLSObjectSettings::UndoRedoSync()
{
    road.UndoRedoSync();
}

bool QelKOLLSObjectSettings::eventFilter(QObject *f_object, QEvent *f_event)
{
    if (road.FilterEvent(f_object, f_event, [this] { emit enableToolsForOS(true); }))
        return true;
    return QMainWindow::eventFilter(f_object, f_event);
}

// ---------------------------------------------------------------- processor and output

void QelKOLLSObjectSettings::populateOutputChannels(QString processorName)
{
    if (isHidden() || !road.Bound())
        return;
    if (!road.isUpdatingFields)
        emit IndividualSpeakerSettingsChanged(true);
    QelProject *project = Support::ActiveProject();
    {
        const QSignalBlocker blocker(outputChannelCombo);
        outputChannelCombo->clear();
        if (processorName == kKolDirect) {
            outputChannelCombo->addItem(kKolNoOutput);
        } else if (project) {
            Support::FillOutputChoices(outputChannelCombo, project, processorName);
            // The first output when the processor offers one.
            outputChannelCombo->setCurrentIndex(outputChannelCombo->count() > 1 ? 1 : -1);
        }
    }
    // The record takes the output the combo shows.
    if (QelSystemLoudSpeakerElement *element = KolFirstElement(road.Bound())) {
        element->setProcessorName(processorName);
        element->setOutputChannel(outputChannelCombo->currentText().isEmpty() ? Routing::SELECT_CHANNEL
                                                                              : outputChannelCombo->currentText());
    }
    emit SpeakerProcessorChannelChange();
}

void QelKOLLSObjectSettings::updateOutputChannel(QString opChName)
{
    QelSystemLoudSpeakerElement *element = KolFirstElement(road.Bound());
    if (processorCombo && element) {
        element->setProcessorName(processorCombo->currentText());
        element->setOutputChannel(opChName);
    }
    if (!opChName.isEmpty() && !road.isUpdatingFields)
        emit IndividualSpeakerSettingsChanged(true);
}

void QelKOLLSObjectSettings::UpdateProcessorList()
{
    if (!road.Bound())
        return;
    QelProject *project = Support::ActiveProject();
    const int processorIndex = processorCombo->currentIndex();
    const int outputIndex = outputChannelCombo->currentIndex();
    const QSignalBlocker processors(processorCombo);
    const QSignalBlocker outputs(outputChannelCombo);
    processorCombo->clear();
    if (!project)
        return;
    processorCombo->addItems(KolProcessorChoices(project));
    // Positions, not texts: a renamed processor keeps its place.
    if (!project->processorNames.isEmpty()) {
        processorCombo->setCurrentIndex(processorIndex);
        outputChannelCombo->setCurrentIndex(outputIndex);
    }
}

void QelKOLLSObjectSettings::DeleteFromProcessorList()
{
    QelProject *project = Support::ActiveProject();
    if (!project)
        return;
    const QString processor = processorCombo->currentText();
    const QString output = outputChannelCombo->currentText();
    {
        const QSignalBlocker processors(processorCombo);
        const QSignalBlocker outputs(outputChannelCombo);
        processorCombo->clear();
        processorCombo->addItems(KolProcessorChoices(project));
        const int index = processorCombo->findText(processor);
        processorCombo->setCurrentIndex(index > 0 ? index : 0);
        if (processor == kKolDirect && index > 0) {
            outputChannelCombo->clear();
            outputChannelCombo->addItem(kKolNoOutput);
        } else {
            Support::FillOutputChoices(outputChannelCombo, project, index > 0 ? processor : QString());
        }
        const int outputAt = index > 0 ? outputChannelCombo->findText(output) : -1;
        outputChannelCombo->setCurrentIndex(outputAt >= 0 ? outputAt : 0);
    }
    // The shown cabinet follows what is left; a hidden page leaves the records alone.
    QelSystemLoudSpeakerElement *element = KolFirstElement(road.Bound());
    if (element && !isHidden()) {
        element->setProcessorName(processorCombo->currentText());
        element->setOutputChannel(outputChannelCombo->currentText());
    }
}
