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
    : QMainWindow(parent)
    , ui(new Ui::QelPointSourceLSObjectSettings)
    , rigResult(std::make_unique<QelRigCalculatorResult>())
    , road(kPsPanelTypeWord, QEL_MESSAGE_WARNING, false)
{
    ui->setupUi(this);
    Support::SystemPanelFields fields;
    fields.name = ui->insertObjectName;
    fields.layers = ui->layersComboBox;
    fields.position[0] = ui->xRefPos;
    fields.position[1] = ui->yRefPos;
    fields.position[2] = ui->zRefPos;
    fields.angle[0] = ui->rollAngle;
    fields.angle[1] = ui->tiltAngle;
    fields.angle[2] = ui->toeAngle;
    fields.centreLine = ui->centreLine;
    fields.header = ui->widget_10;
    fields.previewColumn = ui->verticalLayout_10;
    road.SetFields(fields);

    ui->layersComboBox->installEventFilter(this);
    for (QComboBox *combo : {static_cast<QComboBox *>(ui->layersComboBox), static_cast<QComboBox *>(ui->referenceLS)})
        combo->setItemDelegate(new QelComboBoxDelegate(combo));
    setWindowTitle(QStringLiteral("Insert Loudspeaker"));
    for (QelCustomDoubleSpinBox *field :
         {ui->xRefPos, ui->yRefPos, ui->zRefPos, ui->tiltAngle, ui->toeAngle, ui->rollAngle})
        field->setButtonSymbols(QAbstractSpinBox::NoButtons);

    QTableWidget *table = ui->systemElements_tableWidget;
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setShowGrid(true);
    table->setRowCount(0);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(35);
    QHeaderView *header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    const int widths[][2] = {{0, 41}, {2, 88}, {3, 68}};
    for (const auto &fixedWidth : widths) {
        header->setSectionResizeMode(fixedWidth[0], QHeaderView::Interactive);
        table->setColumnWidth(fixedWidth[0], fixedWidth[1]);
    }
    for (int column : {1, 4, 5})
        header->setSectionResizeMode(column, QHeaderView::Stretch);

    ui->insertObjectName->setText(QStringLiteral("Point Source Array System 1"));
    Support::MarkCentralWidget(ui->centralwidget, this);
    connect(ui->layersComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &QelPointSourceLSObjectSettings::MoveLoudSpeakerTodifferentLayer);
    Support::ChainFocus({ui->insertObjectName, ui->xRefPos, ui->yRefPos, ui->zRefPos, ui->rollAngle, ui->tiltAngle,
                         ui->toeAngle});
    ui->toeAngle->installEventFilter(this);

    road.hooks.systemUpdated = [this] { emit loudspeakerUpdatedFromObjSettings(GetBoundSystem()); };
    road.hooks.bracket = [this](const QString &uid, bool begin) { emit pointSourcePropertiesChanged(uid, begin); };
    road.hooks.settingsChanged = [this](bool clear) { emit pointSourceSpeakerSettingsChanged(clear); };
    road.hooks.nameChanged = [this](const QString &now, const QString &old) { emit pointSourceNameChanged(now, old); };
    road.hooks.layerChanged = [this](const std::string &layer) { emit ObjectLayerChanged(layer); };
    road.hooks.updateModel = [this] { UpdateModel(false, true); };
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
        road.isUpdatingFields = false;
        road.tabWrapPending = false;
        return;
    }
    road.boundSystem = system;
    road.systemName = anchor->getName();
    road.selectedLayerName = project->layerManager
                                 ? project->layerManager->GetLayerNameWithGUID(ps->getCurrLayerGUID().toStdString())
                                 : QString();
    ui->insertObjectName->setText(anchor->getName());
    road.ShowPlacement(false);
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
    road.isUpdatingFields = false;
    road.tabWrapPending = false;
}

void QelPointSourceLSObjectSettings::RestPSArray()
{
    road.boundSystem = nullptr;
}

// ---------------------------------------------------------------- placement

void QelPointSourceLSObjectSettings::on_xRefPos_valueChanged(double value) { road.EditPosition(0, value); }
void QelPointSourceLSObjectSettings::on_yRefPos_valueChanged(double value) { road.EditPosition(1, value); }
void QelPointSourceLSObjectSettings::on_zRefPos_valueChanged(double value) { road.EditPosition(2, value); }
void QelPointSourceLSObjectSettings::on_rollAngle_valueChanged(double value) { road.EditAngle(0, value); }
void QelPointSourceLSObjectSettings::on_tiltAngle_valueChanged(double value) { road.EditAngle(1, value); }
void QelPointSourceLSObjectSettings::on_toeAngle_valueChanged(double value) { road.EditAngle(2, value); }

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
    QelPointSourceLoudSpeakerArray *system = GetBoundSystem();
    QelSystemObject *scene = road.Scene();
    const int point = PsPanelAnchorPoint(scene);
    if (!system || !checked || !scene || point < 0 || point == PsRules::kAnchorFrontElement
        || point == PsRules::kAnchorFrontMidPoint)
        return;
    const bool mid = PsRules::IsMidPoint(ui->referenceLS->currentIndex());
    system->getPointSourceAnchor()->setIsFront(true);
    system->getAnchor()->setAnchorPoint(QelAnchorPoints(PsRules::AnchorPoint(false, mid)));
    if (mid) {
        UpdateReferenceIndex(true);
        return;
    }
    UpdateSpeakerReferencePoint(false);
    if (QelSystemObject *copy = road.PreviewObject())
        copy->SetTransform(scene->GetTransform(), true);
    RigCalculator();
}

void QelPointSourceLSObjectSettings::on_rearRefPt_clicked(bool checked)
{
    QelPointSourceLoudSpeakerArray *system = GetBoundSystem();
    QelSystemObject *scene = road.Scene();
    const int point = PsPanelAnchorPoint(scene);
    if (!system || !checked || !scene || point < 0 || point == PsRules::kAnchorRearElement
        || point == PsRules::kAnchorRearMidPoint)
        return;
    const bool mid = PsRules::IsMidPoint(ui->referenceLS->currentIndex());
    system->getPointSourceAnchor()->setIsFront(false);
    system->getAnchor()->setAnchorPoint(QelAnchorPoints(PsRules::AnchorPoint(true, mid)));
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

void QelPointSourceLSObjectSettings::on_insertObjectName_editingFinished()
{
    road.Rename(isHidden());
}

void QelPointSourceLSObjectSettings::lsRename(QString renamedLsName)
{
    road.LsRename(renamedLsName);
}

void QelPointSourceLSObjectSettings::updateLayersList()
{
    road.UpdateLayersList();
}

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

void QelPointSourceLSObjectSettings::ApplyZoomToExtent()
{
    road.Zoom();
}

void QelPointSourceLSObjectSettings::ClearModelSpaceViewForPreview()
{
    road.preview.ClearView();
}

void QelPointSourceLSObjectSettings::on_centreLine_toggled(bool checked)
{
    QelPointSourceLoudSpeakerArray *system = GetBoundSystem();
    if (!system)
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
    const QList<QelSystemLoudSpeakerElement *> elements = array->getLsSystemelement();
    for (int row = 0; row < Table()->rowCount() && row < elements.size(); ++row) {
        auto *splay = QelCellFrame::ChildAt<QComboBox>(Table(), row, kPsPanelSplayColumn);
        if (!splay)
            continue;
        const int at = splay->findText(elements.at(row)->getSplayAngle(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (at >= 0) {
            const QSignalBlocker blocker(splay);
            splay->setCurrentIndex(at);
        }
    }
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

bool QelPointSourceLSObjectSettings::eventFilter(QObject *watched, QEvent *event)
{
    if (road.FilterEvent(watched, event, [this] { emit enableToolsForOS(true); }))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void QelPointSourceLSObjectSettings::UpdateVoltageCaption(int index)
{
    const QString caption = Support::VoltageCaption(index);
    if (!caption.isEmpty())
        ui->pointSrcEcLabel->setText(caption);
}
