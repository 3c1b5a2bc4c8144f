// The ground-stacked settings page: construction, the binding to a named
// stack, the placement edits and the front or rear reference point, the
// model push into the scene object and the preview, the express-settings
// take-over, name, layer, preview and undo sync.
#include "Panels/QelGroundStackedLSObjectSettings.h"

#include "Graphics/QelActor.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelComboBoxDelegate.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Project/QelGridLimits.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelGroundLoudSpeakerAnchor.h"
#include "Systems/QelGroundLoudSpeakerArray.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelGroundStackedLSObjectSettings.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>

#include <vtkMatrix4x4.h>
#include <vtkTransform.h>

namespace GsPanelSupport = QelObjectSettingsSupport;

namespace {

const QString kGroundStackedTypeWord = QStringLiteral("Ground Stacked Loudspeaker System");
constexpr int kGroundStackedFrontCode = 5;
constexpr int kGroundStackedRearCode = 11;

} // namespace

QelGroundStackedLSObjectSettings::QelGroundStackedLSObjectSettings(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::QelGroundStackedLSObjectSettings)
    , road(kGroundStackedTypeWord, QEL_MESSAGE_WARNING, false)
{
    ui->setupUi(this);
    road.SetFields(GsPanelSupport::PanelFormFields(ui, ui->layersComboBox, ui->widget_7, ui->previewColumn));
    setGeometry(0, 0, 950, 700);
    ui->layersComboBox->setItemDelegate(new QelComboBoxDelegate(ui->layersComboBox));
    ui->layersComboBox->installEventFilter(this);
    for (QelCustomDoubleSpinBox *field : {ui->xRefPos, ui->yRefPos, ui->zRefPos, ui->tiltAngle, ui->toeAngle,
                                          ui->rollAngle})
        field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    setWindowTitle(QStringLiteral("Insert Loudspeaker"));

    QTableWidget *table = ui->systemElements_tableWidget;
    QHeaderView *header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    const int widths[][2] = {{0, 41}, {2, 88}, {3, 68}};
    for (const auto &column : widths) {
        header->setSectionResizeMode(column[0], QHeaderView::Interactive);
        header->resizeSection(column[0], column[1]);
    }
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(35);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setShowGrid(true);

    ui->insertObjectName->setText(QStringLiteral("Ground Stacked Loudspeaker System 1"));
    for (QelCustomDoubleSpinBox *field : {ui->tiltAngle, ui->toeAngle, ui->rollAngle, ui->xRefPos, ui->yRefPos,
                                          ui->zRefPos})
        connect(field, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                &QelGroundStackedLSObjectSettings::RigcalculatorSlot);
    connect(ui->layersComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &QelGroundStackedLSObjectSettings::MoveLoudSpeakerTodifferentLayer);
    GsPanelSupport::MarkCentralWidget(ui->centralwidget, this);
    GsPanelSupport::ChainFocus({ui->insertObjectName, ui->xRefPos, ui->yRefPos, ui->zRefPos, ui->rollAngle,
                                ui->tiltAngle, ui->toeAngle});
    ui->toeAngle->installEventFilter(this);

    road.hooks.systemUpdated = [this] { emit loudspeakerUpdatedFromObjSettings(GetBoundSystem()); };
    road.hooks.bracket = [this](const QString &uid, bool begin) { emit groundStackedPropertiesChanged(uid, begin); };
    road.hooks.settingsChanged = [this](bool clear) { emit GroundStackSpeakerSettingsChanged(clear); };
    road.hooks.nameChanged = [this](const QString &now, const QString &old) { emit groundNameChanged(now, old); };
    road.hooks.layerChanged = [this](const std::string &layer) { emit ObjectLayerChanged(layer); };
    road.hooks.updateModel = [this] { UpdateModel(false, true); };
    road.hooks.rig = [this] { RigCalculator(); };
}

QelGroundStackedLSObjectSettings::~QelGroundStackedLSObjectSettings()
{
    // The table frees the cell frames and their widgets with itself.
    delete ui;
    ui = nullptr;
}


QelGroundLoudSpeakerArray *QelGroundStackedLSObjectSettings::GetBoundSystem() const
{
    return dynamic_cast<QelGroundLoudSpeakerArray *>(road.Bound());
}

// ---------------------------------------------------------------- binding

void QelGroundStackedLSObjectSettings::updateGroundStackTab(QString name)
{
    // The fields are filled from here on: no edit of theirs may reach the record.
    road.isUpdatingFields = true;
    road.preview.Attach(ui->previewColumn);
    // The rows of the array bound before go.
    ui->systemElements_tableWidget->setRowCount(0);
    rowCount = 0;
    // The layer list, refilled quietly.
    QelProject *project = GsPanelSupport::ActiveProject();
    if (project) {
        {
            const QSignalBlocker blocker(ui->layersComboBox);
            ui->layersComboBox->clear();
            ui->layersComboBox->addItems(project->GetLayerNames());
        }
        auto *system = dynamic_cast<QelGroundLoudSpeakerArray *>(project->groundStackedArrays.value(name, nullptr));
        QelGroundLoudSpeakerAnchor *ground = system ? system->getGroundAnchor() : nullptr;
        if (system && system->getAnchor() && ground) {
            QelSystemLoudSpeakerAnchor *anchor = system->getAnchor();
            road.boundSystem = system;
            road.systemName = anchor->getName();
            const QString layerName =
                project->layerManager
                    ? project->layerManager->GetLayerNameWithGUID(ground->getCurrLayerGUID().toStdString())
                    : QString();
            road.selectedLayerName = layerName;
            boundLayerName = layerName;
            ui->insertObjectName->setText(anchor->getName());
            road.ShowPlacement(false);
            {
                const QSignalBlocker front(ui->frontRefPt);
                ui->frontRefPt->setChecked(ground->getIsFront());
            }
            // The system's layer, when the list offers it.
            {
                const QSignalBlocker blocker(ui->layersComboBox);
                const int index = ui->layersComboBox->findText(boundLayerName);
                if (index >= 0)
                    ui->layersComboBox->setCurrentIndex(index);
            }
            // Live: a changed state runs the centre-line slot now.
            ui->centreLine->setChecked(anchor->getIsCenterLine());
            // Live too: a rear point emits the system, so that the scene shows it.
            if (ground->getIsFront()) {
                ui->frontRefPt->setChecked(true);
            } else {
                ui->rearRefPt->setChecked(true);
                emit loudspeakerUpdatedFromObjSettings(system);
            }
            updateElementsTable(system->getLsSystemelement().size(), system->getLsSystemelement());
            RigCalculator();
            // No transform bracket here: the model refresh does nothing while
            // the fields are being filled, and the bracket's end would take the
            // scene object's placement into the anchor. The insert window binds
            // the panel after it has changed the anchor and before it re-places
            // the object, so that end would put the old placement back.
            UpdateObjectForPreview();
        }
    }
    road.isUpdatingFields = false;
    road.tabWrapPending = false;
}

void QelGroundStackedLSObjectSettings::ResetGSArray()
{
    road.boundSystem = nullptr;
}

// ---------------------------------------------------------------- placement

void QelGroundStackedLSObjectSettings::on_xRefPos_valueChanged(double value) { road.EditPosition(0, value); }
void QelGroundStackedLSObjectSettings::on_yRefPos_valueChanged(double value) { road.EditPosition(1, value); }
void QelGroundStackedLSObjectSettings::on_zRefPos_valueChanged(double value) { road.EditPosition(2, value); }
void QelGroundStackedLSObjectSettings::on_rollAngle_valueChanged(double value) { road.EditAngle(0, value); }
void QelGroundStackedLSObjectSettings::on_tiltAngle_valueChanged(double value) { road.EditAngle(1, value); }
void QelGroundStackedLSObjectSettings::on_toeAngle_valueChanged(double value) { road.EditAngle(2, value); }

void QelGroundStackedLSObjectSettings::RigcalculatorSlot()
{
    RigCalculator();
}

int QelGroundStackedLSObjectSettings::MarkerCode() const
{
    return ui->rearRefPt->isChecked() ? kGroundStackedRearCode : kGroundStackedFrontCode;
}

void QelGroundStackedLSObjectSettings::RefreshMarkers(QelSystemObject *object) const
{
    QelProject *project = GsPanelSupport::ActiveProject();
    if (!object || !project)
        return;
    const double cog[3] = {xCog_GroundLS_OS * 1000.0, yCog_GroundLS_OS * 1000.0, zCog_GroundLS_OS * 1000.0};
    object->SetCOGPosition(cog);
    if (project->gridLimits && project->projectSettings)
        object->UpdateSpeakerMarkers(project->gridLimits->zMin, project->gridLimits->zLength,
                                     static_cast<QelCOGExtension>(project->projectSettings->cogExtentionSetting),
                                     MarkerCode());
}

void QelGroundStackedLSObjectSettings::PlacePreviewByFields(bool rebuildStack)
{
    QelSystemObject *scene = road.Scene();
    QelSystemObject *copy = road.PreviewObject();
    if (!scene || !copy)
        return;
    copy->SetTransform(scene->GetTransform(), true);
    const double toMetres = GsPanelSupport::ToMetres();
    if (QelSystemLoudSpeakerAnchor *anchor = copy->GetLsArray() ? copy->GetLsArray()->getAnchor() : nullptr) {
        anchor->setX(ui->xRefPos->value() * toMetres);
        anchor->setY(ui->yRefPos->value() * toMetres);
        anchor->setZ(ui->zRefPos->value() * toMetres);
        anchor->setRollAngle(ui->rollAngle->value());
        anchor->setToeAngle(ui->toeAngle->value());
        anchor->setTiltAngle(ui->tiltAngle->value());
    }
    if (rebuildStack)
        copy->UpdateDataWithChangeInModelForGS();
    else
        copy->UpdateLSModelFromSettings();
    copy->UpdateCenteralLines();
    if (QelSpeakerSystemMathModel *model = copy->GetMathModel())
        model->SetPosition(ui->xRefPos->value() * toMetres, ui->yRefPos->value() * toMetres,
                           ui->zRefPos->value() * toMetres);
    RefreshMarkers(copy);
}

void QelGroundStackedLSObjectSettings::UpdateModel(bool modelChanged, bool settingsChanged)
{
    if (road.isUpdatingFields || !road.Bound() || !GsPanelSupport::ActiveProject())
        return;
    QelSystemObject *scene = road.Scene();
    if (scene) {
        if (modelChanged) {
            UpdateLsData();
            RefreshMarkers(scene);
        }
        if (settingsChanged) {
            scene->UpdateLSModelFromSettings();
            RefreshMarkers(scene);
        }
    }
    if (!road.PreviewObject())
        return;
    if (modelChanged)
        PlacePreviewByFields(true);
    if (settingsChanged)
        PlacePreviewByFields(false);
    road.preview.Render();
}

void QelGroundStackedLSObjectSettings::on_centreLine_toggled(bool checked)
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

// ---------------------------------------------------------------- reference point

void QelGroundStackedLSObjectSettings::on_frontRefPt_clicked(bool checked)
{
    QelGroundLoudSpeakerArray *system = GetBoundSystem();
    QelSystemObject *scene = road.Scene();
    if (!checked || !system || !scene || !system->getAnchor() || !system->getGroundAnchor())
        return;
    if (int(system->getAnchor()->getAnchorPoint()) == kGroundStackedFrontCode)
        return;
    system->getGroundAnchor()->setIsFront(true);
    system->getAnchor()->setAnchorPoint(QelAnchorPoints(kGroundStackedFrontCode));
    UpdateSpeakerReferencePoint(false);
    if (QelSystemObject *copy = road.PreviewObject())
        copy->SetTransform(scene->GetTransform(), true);
}

void QelGroundStackedLSObjectSettings::on_rearRefPt_clicked(bool checked)
{
    QelGroundLoudSpeakerArray *system = GetBoundSystem();
    QelSystemObject *scene = road.Scene();
    if (!checked || !system || !scene || !system->getAnchor() || !system->getGroundAnchor())
        return;
    if (int(system->getAnchor()->getAnchorPoint()) == kGroundStackedRearCode)
        return;
    system->getGroundAnchor()->setIsFront(false);
    system->getAnchor()->setAnchorPoint(QelAnchorPoints(kGroundStackedRearCode));
    UpdateSpeakerReferencePoint(false);
    if (QelSystemObject *copy = road.PreviewObject())
        copy->SetTransform(scene->GetTransform(), true);
}

void QelGroundStackedLSObjectSettings::UpdateSpeakerReferencePoint(bool reset)
{
    QelSystemObject *scene = road.Scene();
    QelSystemObject *copy = road.PreviewObject();
    QelSystemLoudSpeakerArray *system = road.Bound();
    if (!scene || !copy || !system || !system->getAnchor())
        return;
    const bool rear = ui->rearRefPt->isChecked();
    // One bottom-cabinet depth along the cabinet's own x axis.
    double offset[3] = {0.0, 0.0, 0.0};
    const QList<QelSystemLoudSpeakerElement *> elements = system->getLsSystemelement();
    const LoudSpeakerData *data = !elements.isEmpty() && elements.first() && QelSystemObjectManager::GetCurrentInstance()
                                      ? QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(
                                            elements.first()->getModel())
                                      : nullptr;
    if (data)
        offset[0] = data->depth * (rear ? -0.001 : 0.001);
    // The front or rear code into the record and the preview copy.
    const QelAnchorPoints code = QelAnchorPoints(rear ? kGroundStackedRearCode : kGroundStackedFrontCode);
    system->getAnchor()->setAnchorPoint(code);
    QelSystemLoudSpeakerAnchor *copyAnchor = copy->GetLsArray() ? copy->GetLsArray()->getAnchor() : nullptr;
    if (copyAnchor)
        copyAnchor->setAnchorPoint(code);
    // Without an actor carrying the axis marker there is no shown point to move.
    QelActor *actor = QelActor::SafeDownCast(scene->GetActor());
    if (!actor || !actor->GetAxisIndicator())
        return;
    if (reset) {
        double origin[3] = {0.0, 0.0, 0.0};
        scene->SetReferencePoint(origin);
    }
    const double *stored = scene->GetReferencePoint(false);
    double point[3] = {offset[0], offset[1], offset[2]};
    if (stored) {
        for (int axis = 0; axis < 3; ++axis)
            point[axis] += stored[axis];
    }
    // The stack stays where it is; only the point shown and stored moves.
    double world[3];
    vtkTransform *transform = scene->GetTransform();
    transform->Update();
    QelObject::GetTransformedPoint(transform->GetMatrix(), point, world);
    const double toDisplay = GsPanelSupport::ToDisplay();
    QelCustomDoubleSpinBox *fields[3] = {ui->xRefPos, ui->yRefPos, ui->zRefPos};
    for (int axis = 0; axis < 3; ++axis) {
        const QSignalBlocker blocker(fields[axis]);
        fields[axis]->setValue(world[axis] * toDisplay);
    }
    QelSystemLoudSpeakerAnchor *anchor = system->getAnchor();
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

void QelGroundStackedLSObjectSettings::UpdateModelReferencePosition(QString, QString)
{
    if (!road.Scene() || !road.Bound()->getAnchor())
        return;
    const double toDisplay = GsPanelSupport::ToDisplay();
    const QelSystemLoudSpeakerAnchor *anchor = road.Bound()->getAnchor();
    const double shown[3] = {anchor->getX() * toDisplay, anchor->getY() * toDisplay, anchor->getZ() * toDisplay};
    UpdateSpeakerReferencePoint(true);
    // Live: each changed field moves the stack through its own edit.
    ui->xRefPos->setValue(shown[0]);
    ui->yRefPos->setValue(shown[1]);
    ui->zRefPos->setValue(shown[2]);
}

// ---------------------------------------------------------------- express settings

void QelGroundStackedLSObjectSettings::onExpressSettingsChanged(QelSystemLoudSpeakerArray *array, bool,
                                                                bool centerLineFlag)
{
    if (!array)
        return;
    road.isUpdatingFields = true;
    road.boundSystem = array;
    road.ShowPlacement(true);
    if (array->getAnchor())
        ui->centreLine->setChecked(array->getAnchor()->getIsCenterLine());
    road.isUpdatingFields = false;
    // The splays the record holds, row r showing element count - 1 - r.
    const QList<QelSystemLoudSpeakerElement *> elements = array->getLsSystemelement();
    for (int row = 0; row < rowCount && row < elements.size(); ++row) {
        QComboBox *splay = QelCellFrame::ChildAt<QComboBox>(ui->systemElements_tableWidget, row, 2);
        const QelSystemLoudSpeakerElement *element = elements.at(elements.size() - 1 - row);
        if (!splay || !element)
            continue;
        const int index = splay->findText(element->getSplayAngle(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            splay->setCurrentIndex(index);
    }
    if (centerLineFlag)
        emit GroundStackSpeakerSettingsChanged(true);
    RigCalculator();
    if (GsPanelSupport::ActiveProject())
        RefreshMarkers(road.Scene());
    UpdateObjectForPreview();
    ApplyZoomToExtent();
}

// ---------------------------------------------------------------- name, layer, preview

void QelGroundStackedLSObjectSettings::on_insertObjectName_editingFinished()
{
    road.Rename(isHidden());
}

void QelGroundStackedLSObjectSettings::lsRename(QString renamedLsName)
{
    road.LsRename(renamedLsName);
}

void QelGroundStackedLSObjectSettings::updateLayersList()
{
    road.UpdateLayersList();
}

void QelGroundStackedLSObjectSettings::on_layersComboBox_activated(const QString &layerName)
{
    road.selectedLayerName = layerName;
}

void QelGroundStackedLSObjectSettings::MoveLoudSpeakerTodifferentLayer(int)
{
    QelProject *project = GsPanelSupport::ActiveProject();
    if (project && road.MoveToLayer(project->groundStackedArrays, true))
        UpdatePreviewWithLayerChange();
}

void QelGroundStackedLSObjectSettings::UpdatePreviewWithLayerChange()
{
    road.PreviewFollowsLayer([](QelSystemObject *copy) { copy->UpdateCenteralLines(); });
}

void QelGroundStackedLSObjectSettings::UpdateObjectForPreview()
{
    QelSystemObject *scene = road.Scene();
    QelProject *project = GsPanelSupport::ActiveProject();
    if (!scene || !project)
        return;
    road.BuildPreview(false);
    QelSystemObject *copy = road.PreviewObject();
    if (!copy)
        return;
    // The stack's stored reference point, then the placement the fields show.
    copy->SetReferencePoint(scene->GetReferencePoint(false));
    PlacePreviewByFields(false);
    if (const QelProjectSettings *settings = project->projectSettings) {
        copy->ShowCenterLine(settings->centreLinesVisible);
        copy->ShowFOLMarker(settings->frontRPmarkerVisible);
        copy->ShowROLMarker(settings->rearRPmarkerVisible);
        copy->ShowCOGLine(settings->cogLineVisible);
    }
    road.preview.Render();
    ApplyZoomToExtent();
}

void QelGroundStackedLSObjectSettings::ApplyZoomToExtent()
{
    road.Zoom();
}

void QelGroundStackedLSObjectSettings::ClearModelSpaceViewForPreview()
{
    road.preview.ClearView();
}

void QelGroundStackedLSObjectSettings::UndoRedoSync()
{
    if (!road.Scene() || !road.PreviewObject())
        return;
    road.UndoRedoSync();
    // The fields follow the record first, so that the write-back keeps what
    // the undo put back.
    road.ShowPlacement(true);
    UpdateLsData();
}

bool QelGroundStackedLSObjectSettings::eventFilter(QObject *f_object, QEvent *f_event)
{
    if (road.FilterEvent(f_object, f_event, [this] { emit enableToolsForOS(true); }))
        return true;
    return QMainWindow::eventFilter(f_object, f_event);
}
