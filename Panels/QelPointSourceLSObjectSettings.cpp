// The point-source panel's spine: construction, the binding by name, the
// placement and name edits on the shared road, the front and rear reference
// point, the model refresh, the layer list and move, express-settings and
// undo synchronisation, and the Tab wrap.
#include "Panels/QelPointSourceLSObjectSettings.h"

#include "Application/QelUnitManager.h"
#include "Graphics/QelActor.h"
#include "Insert/QelFlownLSInsert.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelComboBoxDelegate.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Panels/QelPointSourceRules.h"
#include "Project/QelGridLimits.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelPointSourceLSObjectSettings.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>

#include <vtkTransform.h>

namespace Support = QelObjectSettingsSupport;
using PsRules = QelPointSourceRules;

namespace {

const QString kPsPanelTypeWord = QStringLiteral("Point Source Array System");
constexpr int kPsPanelSplayColumn = 2;

// The markers of the scene object or the preview: always built with code 0.
void PsPanelMarkers(QelObject *object)
{
    QelProject *project = Support::ActiveProject();
    if (object && project && project->gridLimits && project->projectSettings)
        object->UpdateSpeakerMarkers(project->gridLimits->zMin, project->gridLimits->zLength,
                                     static_cast<QelCOGExtension>(project->projectSettings->cogExtentionSetting), 0);
}

int PsPanelAnchorPoint(QelSystemObject *scene)
{
    QelSystemLoudSpeakerArray *own = scene ? scene->GetLsArray() : nullptr;
    return own && own->getAnchor() ? int(own->getAnchor()->getAnchorPoint()) : -1;
}

} // namespace

QelPointSourceLSObjectSettings::QelPointSourceLSObjectSettings(QWidget *parent)
    : QelSystemSettingsWindow(parent, kPsPanelTypeWord, QEL_MESSAGE_WARNING, false)
    , ui(new Ui::QelPointSourceLSObjectSettings)
    , rigResult(std::make_unique<QelRigCalculatorResult>())
{
    ui->setupUi(this);
    road.SetFields(Support::PanelFormFields(ui, ui->layersComboBox, ui->widget_10, ui->verticalLayout_10));
    Support::SetUpPanelFields(road.Fields(), ui->centralwidget, this);

    ui->referenceLS->setItemDelegate(new QelComboBoxDelegate(ui->referenceLS));
    setWindowTitle(QStringLiteral("Insert Loudspeaker"));

    Support::SetUpArrayTable(ui->systemElements_tableWidget, false, true);

    ui->insertObjectName->setText(QStringLiteral("Point Source Array System 1"));
    connect(ui->layersComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &QelPointSourceLSObjectSettings::MoveLoudSpeakerTodifferentLayer);

    using Panel = QelPointSourceLSObjectSettings;
    Support::ConnectArrayHooks(road, this, &Panel::GetBoundSystem, &Panel::pointSourcePropertiesChanged,
                               &Panel::pointSourceSpeakerSettingsChanged, &Panel::pointSourceNameChanged);
    // Once after every committed field, accepted or refused.
    road.hooks.rig = [this] { RigcalculatorSlot(); };
}

QelPointSourceLSObjectSettings::~QelPointSourceLSObjectSettings()
{
    delete ui;
    ui = nullptr;
}

QelPointSourceLoudSpeakerArray *QelPointSourceLSObjectSettings::GetBoundSystem() const
{
    return dynamic_cast<QelPointSourceLoudSpeakerArray *>(road.Bound());
}

QTableWidget *QelPointSourceLSObjectSettings::Table() const
{
    return ui->systemElements_tableWidget;
}

bool QelPointSourceLSObjectSettings::RearChosen() const
{
    return ui->rearRefPt->isChecked();
}

// ---------------------------------------------------------------- binding

void QelPointSourceLSObjectSettings::updatePointSourceTab(QString name)
{
    QelProject *project = Support::ActiveProject();
    road.BeginCabinetBinding(project);
    DeleteUIComponents();
    QTableWidget *table = Table();
    while (table->rowCount() > 0)
        table->removeRow(0);
    rowCount = 0;
    auto *system =
        project ? dynamic_cast<QelPointSourceLoudSpeakerArray *>(project->pointSourceArrays.value(name, nullptr))
                : nullptr;
    QelSystemLoudSpeakerAnchor *anchor = system ? system->getAnchor() : nullptr;
    QelPointSourceLoudSpeakerAnchor *ps = system ? system->getPointSourceAnchor() : nullptr;
    if (!anchor || !ps) {
        {
            const QSignalBlocker blocker(ui->referenceLS);
            ui->referenceLS->clear();
        }
        road.EndBinding();
        return;
    }
    road.BindArray(project, system, ps->getCurrLayerGUID());
    {
        const QSignalBlocker front(ui->frontRefPt);
        const QSignalBlocker rear(ui->rearRefPt);
        ui->frontRefPt->setChecked(ps->getIsFront());
        ui->rearRefPt->setChecked(!ps->getIsFront());
    }
    ui->layersComboBox->setCurrentText(road.selectedLayerName);
    ui->centreLine->setChecked(anchor->getIsCenterLine());
    if (!ps->getIsFront())
        emit loudspeakerUpdatedFromObjSettings(system);
    updateElementsTable(system->getLsSystemelement().size(), system->getLsSystemelement());
    RigCalculator();
    // No transform bracket here: the model refresh does nothing while the
    // fields are being filled, and the bracket's end would take the scene
    // object's placement into the anchor. The insert window binds the panel
    // after it has changed the anchor and before it re-places the object, so
    // that end would put the old placement back over the applied one.
    UpdateObjectForPreview();
    const int stored = ui->referenceLS->findText(ps->getReferenceLs(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (stored < 0 || PsRules::IsMidPoint(stored))
        UpdateReferenceIndex(false);
    road.EndBinding();
}

void QelPointSourceLSObjectSettings::RestPSArray()
{
    road.boundSystem = nullptr;
}

// ---------------------------------------------------------------- placement

void QelPointSourceLSObjectSettings::RigcalculatorSlot()
{
    RigCalculator();
}

void QelPointSourceLSObjectSettings::UpdateModel(bool modelChanged, bool settingsChanged)
{
    QelSystemObject *scene = road.Scene();
    if (road.isUpdatingFields || !GetBoundSystem())
        return;
    if (scene) {
        if (modelChanged) {
            UpdateLsData();
            UpdateReferenceIndex(false);
        }
        if (settingsChanged)
            scene->UpdateLSModelFromSettings();
    }
    QelSystemObject *copy = road.PreviewObject();
    if (!copy)
        return;
    if (modelChanged) {
        copy->UpdateDataWithChangeInModelForPS(GetReferenceIndex());
        PsPanelMarkers(copy);
    }
    if (settingsChanged && scene) {
        road.PreviewFollowsFields();
        copy->UpdateCenteralLines();
        PsPanelMarkers(copy);
    }
    road.preview.Render();
}

// ---------------------------------------------------------------- reference point

void QelPointSourceLSObjectSettings::on_frontRefPt_clicked(bool checked)
{
    PickReferenceSide(checked, false);
}

void QelPointSourceLSObjectSettings::on_rearRefPt_clicked(bool checked)
{
    PickReferenceSide(checked, true);
}

void QelPointSourceLSObjectSettings::PickReferenceSide(bool checked, bool rear)
{
    QelPointSourceLoudSpeakerArray *system = GetBoundSystem();
    QelSystemObject *scene = road.Scene();
    const int point = PsPanelAnchorPoint(scene);
    const int element = rear ? PsRules::kAnchorRearElement : PsRules::kAnchorFrontElement;
    const int midPoint = rear ? PsRules::kAnchorRearMidPoint : PsRules::kAnchorFrontMidPoint;
    if (!system || !checked || !scene || point < 0 || point == element || point == midPoint)
        return;
    const bool mid = PsRules::IsMidPoint(ui->referenceLS->currentIndex());
    system->getPointSourceAnchor()->setIsFront(!rear);
    system->getAnchor()->setAnchorPoint(QelAnchorPoints(PsRules::AnchorPoint(rear, mid)));
    if (mid) {
        UpdateReferenceIndex(true);
        return;
    }
    UpdateSpeakerReferencePoint(false);
    if (QelSystemObject *copy = road.PreviewObject())
        copy->SetTransform(scene->GetTransform(), true);
    RigCalculator();
}

void QelPointSourceLSObjectSettings::UpdateSpeakerReferencePoint(bool reset)
{
    QelSystemObject *scene = road.Scene();
    QelSystemObject *copy = road.PreviewObject();
    QelPointSourceLoudSpeakerArray *system = GetBoundSystem();
    if (!scene || !copy || !system)
        return;
    const bool rear = RearChosen();
    const int point = rear ? PsRules::kAnchorRearElement : PsRules::kAnchorFrontElement;
    const QList<QelSystemLoudSpeakerElement *> elements = system->getLsSystemelement();
    const QString model = elements.isEmpty() ? QString() : elements.first()->getModel();
    QelCustomDoubleSpinBox *const fields[3] = {ui->xRefPos, ui->yRefPos, ui->zRefPos};
    Support::MoveReferenceToFirstCabinet(scene, copy, system->getAnchor(), model, rear, point, reset, fields,
                                         [this, system] { emit loudspeakerUpdatedFromObjSettings(system); });
}

// ---------------------------------------------------------------- name and layer

void QelPointSourceLSObjectSettings::MoveLoudSpeakerTodifferentLayer(int)
{
    QelProject *project = Support::ActiveProject();
    if (project && road.MoveToLayer(project->pointSourceArrays, true))
        UpdatePreviewWithLayerChange();
}

void QelPointSourceLSObjectSettings::UpdatePreviewWithLayerChange()
{
    road.PreviewFollowsLayer([](QelSystemObject *copy) { copy->UpdateCenterLineColour(); });
}

// ---------------------------------------------------------------- preview

void QelPointSourceLSObjectSettings::UpdateObjectForPreview()
{
    road.BuildPreview(false);
    if (QelSystemObject *copy = road.PreviewObject())
        PsPanelMarkers(copy);
}

void QelPointSourceLSObjectSettings::on_centreLine_toggled(bool checked)
{
    QelPointSourceLoudSpeakerArray *system = GetBoundSystem();
    if (!system)
        return;
    road.SetCentreLine(checked);
    road.PreviewCentreLine(checked);
    emit loudspeakerUpdatedFromObjSettings(system);
    UpdateModel(false, true);
}

// ---------------------------------------------------------------- synchronisation

void QelPointSourceLSObjectSettings::onExpressSettingsChanged(QelSystemLoudSpeakerArray *array, bool,
                                                              bool centerLineFlag)
{
    if (!array)
        return;
    road.boundSystem = array;
    ShowSystemState(array, true);
    if (centerLineFlag)
        emit pointSourceSpeakerSettingsChanged(true);
    RigCalculator();
    UpdateObjectForPreview();
    ApplyZoomToExtent();
}

void QelPointSourceLSObjectSettings::ShowSystemState(const QelSystemLoudSpeakerArray *array, bool sceneRotations)
{
    road.isUpdatingFields = true;
    road.ShowPlacement(sceneRotations);
    if (array->getAnchor())
        ui->centreLine->setChecked(array->getAnchor()->getIsCenterLine());
    Support::ShowStoredSplays(Table(), kPsPanelSplayColumn, array->getLsSystemelement(), 0);
    road.isUpdatingFields = false;
}

void QelPointSourceLSObjectSettings::UndoRedoSync()
{
    if (!road.Scene() || !road.PreviewObject())
        return;
    road.UndoRedoSync();
    // The step changed the system behind the panel: the fields show it
    // again, else the panel's next edit (a splay, say) would write the
    // values from before the step back into the anchor.
    if (QelPointSourceLoudSpeakerArray *system = GetBoundSystem()) {
        ShowSystemState(system, false);
        RigCalculator();
        UpdateObjectForPreview();
    }
}

// ---------------------------------------------------------------- events

void QelPointSourceLSObjectSettings::UpdateVoltageCaption(int index)
{
    const QString caption = Support::VoltageCaption(index);
    if (!caption.isEmpty())
        ui->pointSrcEcLabel->setText(caption);
}
