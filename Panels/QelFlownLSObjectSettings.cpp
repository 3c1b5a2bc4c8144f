// The flown panel's spine: construction, the binding by name, the placement
// and name edits on the shared road, the reference point, the model refresh,
// the layer list and move, express-settings and undo synchronisation, and
// the Tab wrap.
#include "Panels/QelFlownLSObjectSettings.h"

#include "Application/QelUnitManager.h"
#include "Graphics/QelActor.h"
#include "Insert/QelFlownLSInsert.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelComboBoxDelegate.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelGridLimits.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelFlownLoudSpeakerAnchor.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelFlownLSObjectSettings.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>

#include <vtkTransform.h>

namespace Support = QelObjectSettingsSupport;

namespace {

const QString kFlownPanelTypeWord = QStringLiteral("Flown Loudspeaker System");
constexpr int kFlownPanelPublicMode = 2;
constexpr int kFlownPanelRearPoint = 14;
constexpr int kFlownPanelSplayColumn = 2;

// The marker refresh of the scene object or the preview copy: the project's
// grid limits and centre-of-gravity line setting, the reference point's code.
void FlownPanelMarkers(QelObject *object, bool rear)
{
    QelProject *project = Support::ActiveProject();
    if (object && project && project->gridLimits && project->projectSettings)
        object->UpdateSpeakerMarkers(project->gridLimits->zMin, project->gridLimits->zLength,
                                     static_cast<QelCOGExtension>(project->projectSettings->cogExtentionSetting),
                                     rear ? kFlownPanelRearPoint : 0);
}

// The first element that is a cabinet (not a frame); element 0 when none is
// known to the rig registry.
QString FlownPanelFirstCabinet(const QelSystemLoudSpeakerArray *system)
{
    const QList<QelSystemLoudSpeakerElement *> elements = system->getLsSystemelement();
    for (const QelSystemLoudSpeakerElement *element : elements) {
        QelRigConstraints *constraints = QelRigConstraintsHash::getRigConstraints(element->getModel());
        if (constraints && !constraints->isGridModel())
            return element->getModel();
    }
    return elements.isEmpty() ? QString() : elements.first()->getModel();
}

} // namespace

QelFlownLSObjectSettings::QelFlownLSObjectSettings(QWidget *parent)
    : QelSystemSettingsWindow(parent, kFlownPanelTypeWord, QEL_MESSAGE_WARNING, false)
    , ui(new Ui::QelFlownLSObjectSettings)
    , rigResult(std::make_unique<QelRigCalculatorResult>())
{
    ui->setupUi(this);
    road.SetFields(Support::PanelFormFields(ui, ui->layersComboBox, ui->widget_7, ui->verticalLayout_308));
    Support::SetUpPanelFields(road.Fields(), ui->centralWidget, this);

    for (QComboBox *combo :
         {static_cast<QComboBox *>(ui->factorOfSafetyCombo), static_cast<QComboBox *>(ui->pickPointCombo)})
        combo->setItemDelegate(new QelComboBoxDelegate(combo));
    setWindowTitle(QStringLiteral("Flown Loudspeaker object setting"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    Support::SetUpArrayTable(ui->systemElements_tableWidget, true, true);

    ui->insertObjectName->setText(QStringLiteral("Flown Loudspeaker System 1"));
    connect(ui->layersComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &QelFlownLSObjectSettings::MoveLoudSpeakerTodifferentLayer);

    using Panel = QelFlownLSObjectSettings;
    Support::ConnectArrayHooks(road, this, &Panel::GetBoundSystem, &Panel::flownPropertiesChanged,
                               &Panel::FlownSpeakerSettingsChanged, &Panel::flownNameChanged);
    road.hooks.rig = [this] { RigCalculator(); };
}

QelFlownLSObjectSettings::~QelFlownLSObjectSettings()
{
    delete ui;
    ui = nullptr;
    // The table frees the rows' cell frames and their widgets with itself.
}

QelFlownLoudSpeakerArray *QelFlownLSObjectSettings::GetBoundSystem() const
{
    return dynamic_cast<QelFlownLoudSpeakerArray *>(road.Bound());
}

QTableWidget *QelFlownLSObjectSettings::Table() const
{
    return ui->systemElements_tableWidget;
}

// ---------------------------------------------------------------- binding

void QelFlownLSObjectSettings::updateFlownTab(QString name)
{
    QelProject *project = Support::ActiveProject();
    // Updating set, the preview view in this panel's column, the layer list refilled.
    road.BeginCabinetBinding(project);
    DeleteUIComponents();
    QTableWidget *table = Table();
    while (table->rowCount() > 0)
        table->removeRow(0);
    rowCount = 0;
    auto *system = project ? dynamic_cast<QelFlownLoudSpeakerArray *>(project->flownArrays.value(name, nullptr))
                           : nullptr;
    QelSystemLoudSpeakerAnchor *anchor = system ? system->getAnchor() : nullptr;
    QelFlownLoudSpeakerAnchor *flown = system ? system->getFlownAnchor() : nullptr;
    if (!anchor || !flown) {
        road.EndBinding();
        return;
    }
    road.BindArray(project, system, flown->getCurrLayerGUID());
    ui->layersComboBox->setCurrentText(road.selectedLayerName);
    // These three are not blocked: their own handlers store and recompute.
    ui->centreLine->setChecked(anchor->getIsCenterLine());
    ui->factorOfSafetyCombo->setCurrentIndex(int(anchor->getFactorofSafety()));
    ui->pickPointCombo->setCurrentIndex(int(anchor->getPickUpPoint()));
    if (flown->getIsFront()) {
        ui->frontRefPt->setChecked(true);
    } else {
        ui->rearRefPt->setChecked(true);
        emit loudspeakerUpdatedFromObjSettings(system);
    }
    updateElementsTable(system->getLsSystemelement().size(), system->getLsSystemelement());
    RigCalculator();
    // No transform bracket here: the model refresh does nothing while the
    // fields are being filled, and the bracket's end would take the scene
    // object's placement into the anchor. The insert window binds the panel
    // after it has changed the anchor and before it re-places the object, so
    // that end would put the old placement back over the applied one.
    UpdateObjectForPreview();
    ui->factorOfSafetyCombo->setEnabled(false);
    ui->pickPointCombo->setEnabled(false);
    if (project->projectSettings && project->projectSettings->applicationMode == kFlownPanelPublicMode)
        ui->factorOfSafetyCombo->setCurrentIndex(1);
    else
        ui->factorOfSafetyCombo->setEnabled(true);
    road.EndBinding();
}

void QelFlownLSObjectSettings::ResetFlownArray()
{
    road.boundSystem = nullptr;
}

// ---------------------------------------------------------------- placement

void QelFlownLSObjectSettings::UpdateModel(bool modelChanged, bool settingsChanged)
{
    QelSystemObject *scene = road.Scene();
    if (road.isUpdatingFields || !scene)
        return;
    const bool rear = ui->rearRefPt->isChecked();
    const double toMillimetres = QelUnitManager::GetUnitFactor(2, 0, QEL_UNIT_DISTANCE);
    const double cog[3] = {rigResult->xCog * toMillimetres, rigResult->yCog * toMillimetres,
                           rigResult->zCog * toMillimetres};
    const auto afterRebuild = [&cog, rear](QelSystemObject *object) {
        object->SetCOGPosition(cog);
        FlownPanelMarkers(object, rear);
    };
    if (modelChanged) {
        scene->UpdateDataWithChangeInModel();
        afterRebuild(scene);
    }
    if (settingsChanged) {
        scene->UpdateLSModelFromSettings();
        afterRebuild(scene);
    }
    QelSystemObject *copy = road.PreviewObject();
    if (!copy)
        return;
    const double toMetres = Support::ToMetres();
    const auto placeMathModel = [this, toMetres](QelSystemObject *object) {
        if (QelSpeakerSystemMathModel *math = object->GetMathModel())
            math->SetPosition(ui->xRefPos->value() * toMetres, ui->yRefPos->value() * toMetres,
                              ui->zRefPos->value() * toMetres);
    };
    if (modelChanged) {
        if (QelSystemLoudSpeakerArray *own = copy->GetLsArray()) {
            if (own->getAnchor())
                road.FieldsToAnchor(own->getAnchor());
        }
        copy->SetTransform(scene->GetTransform(), true);
        copy->UpdateDataWithChangeInModel();
        afterRebuild(copy);
        placeMathModel(copy);
    }
    if (settingsChanged) {
        // Transform copied, the fields' placement into the copy's anchor, rebuilt.
        road.PreviewFollowsFields();
        copy->SetCOGPosition(cog);
        copy->UpdateCenteralLines();
        placeMathModel(copy);
        FlownPanelMarkers(copy, rear);
    }
    road.preview.Render();
}

// ---------------------------------------------------------------- reference point

void QelFlownLSObjectSettings::on_frontRefPt_clicked(bool checked)
{
    QelFlownLoudSpeakerArray *system = GetBoundSystem();
    QelSystemObject *scene = road.Scene();
    if (!system || !checked || !scene || !scene->GetLsArray() || !scene->GetLsArray()->getAnchor()
        || int(scene->GetLsArray()->getAnchor()->getAnchorPoint()) == 0)
        return;
    system->getFlownAnchor()->setIsFront(true);
    system->getAnchor()->setAnchorPoint(QelAnchorPoints(0));
    UpdateSpeakerReferencePoint(false);
    if (QelSystemObject *copy = road.PreviewObject())
        copy->SetTransform(scene->GetTransform(), true);
}

void QelFlownLSObjectSettings::on_rearRefPt_clicked(bool checked)
{
    QelFlownLoudSpeakerArray *system = GetBoundSystem();
    QelSystemObject *scene = road.Scene();
    if (!system || !checked || !scene || !scene->GetLsArray() || !scene->GetLsArray()->getAnchor()
        || int(scene->GetLsArray()->getAnchor()->getAnchorPoint()) == kFlownPanelRearPoint)
        return;
    system->getFlownAnchor()->setIsFront(false);
    system->getAnchor()->setAnchorPoint(QelAnchorPoints(kFlownPanelRearPoint));
    UpdateSpeakerReferencePoint(false);
    if (QelSystemObject *copy = road.PreviewObject())
        copy->SetTransform(scene->GetTransform(), true);
}

void QelFlownLSObjectSettings::UpdateSpeakerReferencePoint(bool reset)
{
    QelSystemObject *scene = road.Scene();
    QelSystemObject *copy = road.PreviewObject();
    QelFlownLoudSpeakerArray *system = GetBoundSystem();
    if (!scene || !copy || !system)
        return;
    const bool rear = ui->rearRefPt->isChecked();
    const int point = rear ? kFlownPanelRearPoint : 0;
    const QString model = FlownPanelFirstCabinet(system);
    QelCustomDoubleSpinBox *const fields[3] = {ui->xRefPos, ui->yRefPos, ui->zRefPos};
    Support::MoveReferenceToFirstCabinet(scene, copy, system->getAnchor(), model, rear, point, reset, fields,
                                         [this, system] { emit loudspeakerUpdatedFromObjSettings(system); });
}

// ---------------------------------------------------------------- name and layer

void QelFlownLSObjectSettings::MoveLoudSpeakerTodifferentLayer(int)
{
    QelProject *project = Support::ActiveProject();
    if (project && road.MoveToLayer(project->flownArrays, true))
        UpdatePreviewWithLayerChange();
}

void QelFlownLSObjectSettings::UpdatePreviewWithLayerChange()
{
    road.PreviewFollowsLayer([](QelSystemObject *copy) { copy->UpdateCenterLineColour(); });
}

// ---------------------------------------------------------------- preview

void QelFlownLSObjectSettings::UpdateObjectForPreview()
{
    road.BuildPreview(false);
}

void QelFlownLSObjectSettings::on_centreLine_toggled(bool checked)
{
    if (!road.Bound())
        return;
    road.SetCentreLine(checked);
    road.PreviewCentreLine(checked);
}

// ---------------------------------------------------------------- synchronisation

void QelFlownLSObjectSettings::onExpressSettingsChanged(QelSystemLoudSpeakerArray *array, bool, bool centerLineFlag)
{
    if (!array)
        return;
    road.ShowExpress(array);
    // The splay lists are brought in line whatever the tab changed; the top
    // row has no splay of its own.
    Support::ShowStoredSplays(Table(), kFlownPanelSplayColumn, array->getLsSystemelement(), 1);
    if (centerLineFlag)
        emit FlownSpeakerSettingsChanged(true);
    RigCalculator();
    if (QelSystemObject *scene = road.Scene()) {
        const double toMillimetres = QelUnitManager::GetUnitFactor(2, 0, QEL_UNIT_DISTANCE);
        const double cog[3] = {rigResult->xCog * toMillimetres, rigResult->yCog * toMillimetres,
                               rigResult->zCog * toMillimetres};
        scene->SetCOGPosition(cog);
        FlownPanelMarkers(scene, ui->rearRefPt->isChecked());
    }
    UpdateObjectForPreview();
    ApplyZoomToExtent();
}

void QelFlownLSObjectSettings::UndoRedoSync()
{
    if (!road.Scene() || !road.PreviewObject())
        return;
    road.UndoRedoSync();
    // The undone or redone anchor into the fields, then the rows and the
    // fields back into the system, which rebuilds the scene object and the copy.
    road.ShowPlacement(false);
    UpdateLsData();
}

// ---------------------------------------------------------------- events

void QelFlownLSObjectSettings::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    RigCalculator();
}

void QelFlownLSObjectSettings::UpdateVoltageCaption(int index)
{
    const QString caption = Support::VoltageCaption(index);
    if (!caption.isEmpty())
        ui->flownEcLabel->setText(caption);
}
