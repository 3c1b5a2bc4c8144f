#include "Panels/QelIndividualLSObjectSettings.h"

#include "Graphics/QelActor.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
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
#include "Systems/QelIndividualLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelIndividualLSObjectSettings.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalBlocker>

#include <vtkMatrix4x4.h>
#include <vtkTransform.h>

namespace Support = QelObjectSettingsSupport;
namespace Routing = QelProcessorRouting;

double ecVal_100_Individual_OS = 0.0;
double ecVal_115_Individual_OS = 0.0;
double ecVal_230_Individual_OS = 0.0;
double weight_Individual_OS = 0.0;

namespace {

const QString kIndividualTypeWord = QStringLiteral("Individual");

QStringList IndividualReferencePoints()
{
    return {QStringLiteral("Front of Loudspeaker"), QStringLiteral("Front Left Top"),
            QStringLiteral("Front Center Top"),     QStringLiteral("Front Right Top"),
            QStringLiteral("Front Left Bottom"),    QStringLiteral("Front Center Bottom"),
            QStringLiteral("Front Right Bottom"),   QStringLiteral("Rear Left Top"),
            QStringLiteral("Rear Center Top"),      QStringLiteral("Rear Right Top"),
            QStringLiteral("Rear Left Bottom"),     QStringLiteral("Rear Center Bottom"),
            QStringLiteral("Rear Right Bottom"),    QStringLiteral("Rigging Accessory Point")};
}

QelSystemLoudSpeakerElement *IndividualFirstElement(QelSystemLoudSpeakerArray *system)
{
    return system && !system->getLsSystemelement().isEmpty() ? system->getLsSystemelement().first() : nullptr;
}

} // namespace

QelIndividualLSObjectSettings::QelIndividualLSObjectSettings(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::QelIndividualLSObjectSettings)
    , road(kIndividualTypeWord, QEL_MESSAGE_ERROR, true)
{
    ui->setupUi(this);
    road.SetFields(FormFields());
    ui->indiLS_layersComboBox->setItemDelegate(new QelComboBoxDelegate(ui->indiLS_layersComboBox));
    ui->indiLS_layersComboBox->installEventFilter(this);
    for (QelCustomDoubleSpinBox *field : {ui->xRefPos, ui->yRefPos, ui->zRefPos, ui->tiltAngle, ui->toeAngle,
                                          ui->rollAngle})
        field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    ui->insertObjectName->setText(QStringLiteral("Individual Loudspeaker 1"));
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
    if (QelProject *project = Support::ActiveProject())
        processorCombo->addItems(Routing::ProcessorChoices(project, false));
    connect(processorCombo, &QComboBox::currentTextChanged, this,
            &QelIndividualLSObjectSettings::populateOutputChannels);
    outputChannelCombo->addItem(Routing::SELECT_CHANNEL);
    connect(outputChannelCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this, combo = outputChannelCombo](int index) { updateOutputChannel(combo->itemText(index)); });
    ui->referencePointComboBox->setItemDelegate(new QelComboBoxDelegate(ui->referencePointComboBox));
    {
        const QSignalBlocker blocker(ui->referencePointComboBox);
        ui->referencePointComboBox->addItems(IndividualReferencePoints());
    }
    connect(ui->indiLS_layersComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &QelIndividualLSObjectSettings::MoveLoudSpeakerTodifferentLayer);
    Support::MarkCentralWidget(ui->centralwidget, this);
    Support::ChainFocus({ui->insertObjectName, ui->xRefPos, ui->yRefPos, ui->zRefPos, ui->rollAngle, ui->tiltAngle,
                         ui->toeAngle});
    ui->toeAngle->installEventFilter(this);

    Support::ConnectCabinetHooks(road, this);
}

QelIndividualLSObjectSettings::~QelIndividualLSObjectSettings()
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

Support::SystemPanelFields QelIndividualLSObjectSettings::FormFields() const
{
    return Support::CabinetFormFields(ui);
}

QelIndividualLoudSpeakerArray *QelIndividualLSObjectSettings::GetBoundSystem() const
{
    return static_cast<QelIndividualLoudSpeakerArray *>(road.Bound());
}

// ---------------------------------------------------------------- binding

void QelIndividualLSObjectSettings::updateIndividualTab(QString name)
{
    QelProject *project = Support::ActiveProject();
    road.BeginCabinetBinding(project);
    auto *system =
        project ? dynamic_cast<QelIndividualLoudSpeakerArray *>(project->singleArrays.value(name, nullptr)) : nullptr;
    QelSystemLoudSpeakerElement *element = IndividualFirstElement(system);
    if (system && element && system->getAnchor()) {
        QelSystemLoudSpeakerAnchor *anchor = system->getAnchor();
        boundProcessorName = element->getProcessorName();
        boundOutputChannel = element->getOutputChannel();
        boundLayerName = road.ShowCabinet(project, system, element);
        ui->referencePointComboBox->setCurrentIndex(int(anchor->getAnchorPoint()));
        emit loudspeakerUpdatedFromObjSettings(system);

        {
            const QSignalBlocker blocker(modelCombo);
            modelCombo->clear();
            QelProductNames catalogue;
            catalogue.fileNamesFromFolder();
            modelCombo->addItems(catalogue.GetIndivividualLS());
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
            processorCombo->addItems(Routing::ProcessorChoices(project, false));
            const int index = processorCombo->findText(boundProcessorName);
            processorCombo->setCurrentIndex(index >= 0 ? index : 0);
            processorCombo->setProperty("currentProcessor", element->getProcessorName());
        }
        {
            const QSignalBlocker outputs(outputChannelCombo);
            Support::FillOutputChoices(outputChannelCombo, project,
                                       processorCombo->currentIndex() > 0 ? processorCombo->currentText() : QString());
            const int index = outputChannelCombo->findText(boundOutputChannel);
            outputChannelCombo->setCurrentIndex(index >= 0 ? index : 0);
        }
    }
    road.isUpdatingFields = false;
    road.tabWrapPending = false;
    if (!setModelsConnected) {
        connect(modelCombo, QOverload<int>::of(&QComboBox::activated), this, &QelIndividualLSObjectSettings::setModels);
        setModelsConnected = true;
    }
    RigCalculator();
    UpdateObjectForPreview();
    setModelForPreview();
}

void QelIndividualLSObjectSettings::BlockFieldSignals(bool block)
{
    ui->referencePointComboBox->blockSignals(block);
}

void QelIndividualLSObjectSettings::ResetIndividual()
{
    road.boundSystem = nullptr;
}

// ---------------------------------------------------------------- read-out and model

void QelIndividualLSObjectSettings::RigCalculator()
{
    const Support::CabinetReadout readout =
        Support::FillCabinetReadout(this, modelCombo->currentText(), ui->indiLS_layersComboBox->currentText());
    ecVal_100_Individual_OS = readout.ec100;
    ecVal_115_Individual_OS = readout.ec115;
    ecVal_230_Individual_OS = readout.ec230;
    weight_Individual_OS = readout.weight;
    readoutFound = readout.found;
}

void QelIndividualLSObjectSettings::UpdateVoltageCaption(int index)
{
    const QString caption = Support::VoltageCaption(index);
    if (!caption.isEmpty())
        ui->indivEcLabel->setText(caption);
}

void QelIndividualLSObjectSettings::setModels(int index)
{
    modelCombo->setCurrentIndex(index);
    modelCombo->setToolTip(modelCombo->currentText());
    QelSystemLoudSpeakerElement *element = IndividualFirstElement(road.Bound());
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
        road.Bound()->getAnchor()->setecTotal_100(ecVal_100_Individual_OS);
        road.Bound()->getAnchor()->setEcTotal_115(ecVal_115_Individual_OS);
        road.Bound()->getAnchor()->setEcTotal_230(ecVal_230_Individual_OS);
    }
    QelProject *project = Support::ActiveProject();
    emit electricalConsumptionValueChanged(project && project->projectSettings ? project->projectSettings->electricalVoltage
                                                                               : 0);
    UpdateModelReferencePosition(QString(), QString());
}

void QelIndividualLSObjectSettings::ModelChanged()
{
    QelSystemObject *scene = road.Scene();
    if (!scene)
        return;
    scene->UpdateDataWithChangeInModelIndividualLs();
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
    road.preview.Render();
}

void QelIndividualLSObjectSettings::setModelForPreview()
{
    if (QelCellFrame::FrameAt(ui->systemElements_tableWidget, 0, 0) && modelCombo)
        previewModelName = modelCombo->currentText();
}

// ---------------------------------------------------------------- placement

void QelIndividualLSObjectSettings::on_xRefPos_valueChanged(double value) { road.EditPosition(0, value); }
void QelIndividualLSObjectSettings::on_yRefPos_valueChanged(double value) { road.EditPosition(1, value); }
void QelIndividualLSObjectSettings::on_zRefPos_valueChanged(double value) { road.EditPosition(2, value); }
void QelIndividualLSObjectSettings::on_rollAngle_valueChanged(double value) { road.EditAngle(0, value); }
void QelIndividualLSObjectSettings::on_tiltAngle_valueChanged(double value) { road.EditAngle(1, value); }
void QelIndividualLSObjectSettings::on_toeAngle_valueChanged(double value) { road.EditAngle(2, value); }

void QelIndividualLSObjectSettings::UpdateModel(bool modelChanged, bool settingsChanged)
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
    QelSystemObject *copy = road.PreviewObject();
    if (!copy)
        return;
    if (modelChanged)
        copy->UpdateDataWithChangeInModelIndividualLs();
    if (settingsChanged)
        road.PreviewFollowsFields();
    road.preview.Render();
}

void QelIndividualLSObjectSettings::on_centreLine_toggled(bool checked)
{
    if (!road.Bound())
        return;
    road.SetCentreLine(checked);
    if (QelSystemObject *copy = road.PreviewObject()) {
        if (QelSystemLoudSpeakerArray *own = copy->GetLsArray()) {
            if (own->getAnchor())
                own->getAnchor()->setIsCenterLine(checked);
        }
        copy->UpdateCenterLinesToggle();
        road.preview.Render();
    }
    UpdateModel(false, true);
}

void QelIndividualLSObjectSettings::on_referencePointComboBox_currentIndexChanged(int index)
{
    if (!road.Bound() || !road.Bound()->getAnchor() || index < 0)
        return;
    if (road.Bound()->getAnchor()->getAnchorPoint() == QelAnchorPoints(index))
        return;
    road.Bound()->getAnchor()->setAnchorPoint(QelAnchorPoints(index));
    UpdateSpeakerReferencePoint();
    QelSystemObject *scene = road.Scene();
    QelSystemObject *copy = road.PreviewObject();
    if (scene && copy)
        copy->SetTransform(scene->GetTransform(), true);
}

void QelIndividualLSObjectSettings::UpdateSpeakerReferencePoint()
{
    QelSystemObject *scene = road.Scene();
    QelSystemObject *copy = road.PreviewObject();
    QelSystemLoudSpeakerElement *element = IndividualFirstElement(road.Bound());
    if (!scene || !copy || !element)
        return;
    const int code = ui->referencePointComboBox->currentIndex();
    double point[3] = {0.0, 0.0, 0.0};
    const LoudSpeakerData *data = QelSystemObjectManager::GetCurrentInstance()
                                      ? QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(element->getModel())
                                      : nullptr;
    if (data) {
        data->GetAnchorPoint(int(road.Bound()->getAnchor()->getAnchorPoint()), point);
        scene->SetSpeakerAnchorPoint(point);
        copy->SetSpeakerAnchorPoint(point);
        for (double &value : point)
            value *= 0.001;
    }
    QelSystemLoudSpeakerAnchor *copyAnchor = copy->GetLsArray() ? copy->GetLsArray()->getAnchor() : nullptr;
    road.Bound()->getAnchor()->setAnchorPoint(QelAnchorPoints(code));
    if (copyAnchor)
        copyAnchor->setAnchorPoint(QelAnchorPoints(code));
    QelActor *actor = QelActor::SafeDownCast(scene->GetActor());
    if (!actor || !actor->GetAxisIndicator())
        return;
    // The cabinet stays where it is: only the point shown and stored moves.
    double world[3];
    QelObject::GetTransformedPoint(scene->GetTransform()->GetMatrix(), point, world);
    const double toDisplay = Support::ToDisplay();
    QelCustomDoubleSpinBox *fields[3] = {ui->xRefPos, ui->yRefPos, ui->zRefPos};
    for (int axis = 0; axis < 3; ++axis) {
        const QSignalBlocker blocker(fields[axis]);
        fields[axis]->setValue(world[axis] * toDisplay);
    }
    QelSystemLoudSpeakerAnchor *anchor = road.Bound()->getAnchor();
    anchor->setX(world[0]);
    anchor->setY(world[1]);
    anchor->setZ(world[2]);
    emit loudspeakerUpdatedFromObjSettings(GetBoundSystem());
    scene->SetReferencePoint(point);
    if (copyAnchor) {
        copyAnchor->setX(world[0]);
        copyAnchor->setY(world[1]);
        copyAnchor->setZ(world[2]);
    }
    copy->SetReferencePoint(point);
}

void QelIndividualLSObjectSettings::UpdateModelReferencePosition(QString, QString)
{
    if (!road.Scene() || !road.Bound()->getAnchor())
        return;
    const double toDisplay = Support::ToDisplay();
    const QelSystemLoudSpeakerAnchor *anchor = road.Bound()->getAnchor();
    const double shown[3] = {anchor->getX() * toDisplay, anchor->getY() * toDisplay, anchor->getZ() * toDisplay};
    UpdateSpeakerReferencePoint();
    ui->xRefPos->setValue(shown[0]);
    ui->yRefPos->setValue(shown[1]);
    ui->zRefPos->setValue(shown[2]);
}

void QelIndividualLSObjectSettings::onExpressSettingsChanged(QelSystemLoudSpeakerArray *array, bool, bool centerLineFlag)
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

void QelIndividualLSObjectSettings::on_insertObjectName_editingFinished()
{
    road.Rename(isHidden());
}

void QelIndividualLSObjectSettings::lsRename(QString renamedLsName)
{
    road.LsRename(renamedLsName);
}

void QelIndividualLSObjectSettings::updateLayersList()
{
    road.UpdateLayersList();
}

void QelIndividualLSObjectSettings::on_indiLS_layersComboBox_activated(QString layerName)
{
    road.selectedLayerName = layerName;
}

void QelIndividualLSObjectSettings::MoveLoudSpeakerTodifferentLayer(int)
{
    QelProject *project = Support::ActiveProject();
    if (project && road.MoveToLayer(project->singleArrays, true))
        UpdatePreviewWithLayerChange();
}

void QelIndividualLSObjectSettings::UpdatePreviewWithLayerChange()
{
    road.PreviewFollowsLayer([](QelSystemObject *copy) { copy->UpdateCenteralLines(); });
}

void QelIndividualLSObjectSettings::UpdateObjectForPreview()
{
    road.BuildPreview(false);
}

void QelIndividualLSObjectSettings::ApplyZoomToExtent()
{
    road.Zoom();
}

void QelIndividualLSObjectSettings::ClearModelSpaceViewForPreview()
{
    road.preview.ClearView();
}

void QelIndividualLSObjectSettings::UndoRedoSync()
{
    road.UndoRedoSync();
}

bool QelIndividualLSObjectSettings::eventFilter(QObject *f_object, QEvent *f_event)
{
    if (road.FilterEvent(f_object, f_event, [this] { emit enableToolsForOS(true); }))
        return true;
    return QMainWindow::eventFilter(f_object, f_event);
}

// ---------------------------------------------------------------- processor and output

void QelIndividualLSObjectSettings::populateOutputChannels(QString processorName)
{
    if (isHidden() || !road.Bound())
        return;
    if (!road.isUpdatingFields)
        emit IndividualSpeakerSettingsChanged(true);
    QelProject *project = Support::ActiveProject();
    {
        const QSignalBlocker blocker(outputChannelCombo);
        outputChannelCombo->clear();
        if (project) {
            Support::FillOutputChoices(outputChannelCombo, project, processorName);
            // The first output when the processor offers one.
            if (outputChannelCombo->count() > 1)
                outputChannelCombo->setCurrentIndex(1);
        }
    }
    // The record takes the output the combo shows.
    if (QelSystemLoudSpeakerElement *element = IndividualFirstElement(road.Bound())) {
        element->setProcessorName(processorName);
        element->setOutputChannel(outputChannelCombo->currentText().isEmpty() ? Routing::SELECT_CHANNEL
                                                                              : outputChannelCombo->currentText());
    }
    emit SpeakerProcessorChannelChange();
}

void QelIndividualLSObjectSettings::updateOutputChannel(QString opChName)
{
    QelSystemLoudSpeakerElement *element = IndividualFirstElement(road.Bound());
    if (processorCombo && element) {
        element->setProcessorName(processorCombo->currentText());
        element->setOutputChannel(opChName);
    }
    if (!opChName.isEmpty() && !road.isUpdatingFields)
        emit IndividualSpeakerSettingsChanged(true);
}

void QelIndividualLSObjectSettings::UpdateProcessorList()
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
    processorCombo->addItems(Routing::ProcessorChoices(project, false));
    // Positions, not texts: a renamed processor keeps its place.
    if (!project->processorNames.isEmpty()) {
        processorCombo->setCurrentIndex(processorIndex);
        outputChannelCombo->setCurrentIndex(outputIndex);
    }
}

void QelIndividualLSObjectSettings::UpdateOutputChannelList()
{
    QelProject *project = Support::ActiveProject();
    if (!project || !road.Bound())
        return;
    const int outputIndex = outputChannelCombo->currentIndex();
    const QSignalBlocker outputs(outputChannelCombo);
    outputChannelCombo->clear();
    if (project->GetProcessorByName(processorCombo->currentText()))
        Support::FillOutputChoices(outputChannelCombo, project, processorCombo->currentText());
    outputChannelCombo->setCurrentIndex(outputIndex);
}

void QelIndividualLSObjectSettings::DeleteFromProcessorList()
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
        processorCombo->addItems(Routing::ProcessorChoices(project, false));
        const int index = processorCombo->findText(processor);
        processorCombo->setCurrentIndex(index > 0 ? index : 0);
        Support::FillOutputChoices(outputChannelCombo, project, index > 0 ? processor : QString());
        const int outputAt = index > 0 ? outputChannelCombo->findText(output) : -1;
        outputChannelCombo->setCurrentIndex(outputAt >= 0 ? outputAt : 0);
    }
    // The shown cabinet follows what is left; a hidden page leaves the records alone.
    QelSystemLoudSpeakerElement *element = IndividualFirstElement(road.Bound());
    if (element && !isHidden()) {
        element->setProcessorName(processorCombo->currentText());
        element->setOutputChannel(outputChannelCombo->currentText());
    }
}
