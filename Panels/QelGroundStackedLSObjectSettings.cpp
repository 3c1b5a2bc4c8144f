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
// The same two codes serve as the anchor point stored in a record and as the marker code handed to
// the scene object, so a changed value alters both uses together.
constexpr int kGroundStackedFrontCode = 5;
constexpr int kGroundStackedRearCode = 11;

} // namespace

QelGroundStackedLSObjectSettings::QelGroundStackedLSObjectSettings(QWidget *parent)
    : QelSystemSettingsWindow(parent, kGroundStackedTypeWord, QEL_MESSAGE_WARNING, false)
    , ui(new Ui::QelGroundStackedLSObjectSettings)
{
    // setupUi ends by connecting slots named on_<object>_<signal> to the form's widgets. The
    // centre-line and front and rear slots have no connect call here and depend on it, so renaming
    // a widget or such a slot on one side only cuts the link at run time without a build error.
    ui->setupUi(this);
    road.SetFields(GsPanelSupport::PanelFormFields(ui, ui->layersComboBox, ui->widget_7, ui->previewColumn));
    GsPanelSupport::SetUpPanelFields(road.Fields(), ui->centralwidget, this);
    setGeometry(0, 0, 950, 700);
    setWindowTitle(QStringLiteral("Insert Loudspeaker"));

    GsPanelSupport::SetUpArrayTable(ui->systemElements_tableWidget, false, false);

    ui->insertObjectName->setText(QStringLiteral("Ground Stacked Loudspeaker System 1"));
    // valueChanged also fires when code sets a new value, so filling these fields runs the
    // read-out again, just as typing does.
    for (QelCustomDoubleSpinBox *field : {ui->tiltAngle, ui->toeAngle, ui->rollAngle, ui->xRefPos, ui->yRefPos,
                                          ui->zRefPos})
        connect(field, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                &QelGroundStackedLSObjectSettings::RigcalculatorSlot);
    // activated fires for a user's choice only. Refilling the list or selecting the bound layer in
    // code therefore cannot move the stack to another layer.
    connect(ui->layersComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &QelGroundStackedLSObjectSettings::MoveLoudSpeakerTodifferentLayer);

    using Panel = QelGroundStackedLSObjectSettings;
    GsPanelSupport::ConnectArrayHooks(road, this, &Panel::GetBoundSystem, &Panel::groundStackedPropertiesChanged,
                                      &Panel::GroundStackSpeakerSettingsChanged, &Panel::groundNameChanged);
    // The shared road cannot know this class's RigCalculator, so it gets a callable for it. The
    // lambda holds this and must not be called once the panel is being destroyed.
    road.hooks.rig = [this] { RigCalculator(); };
}

QelGroundStackedLSObjectSettings::~QelGroundStackedLSObjectSettings()
{
    // The table frees the cell frames and their widgets with itself.
    delete ui;
    ui = nullptr;
}

// Gives null both when nothing is bound and when the bound record is not a ground stack, so
// callers must test the result.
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
    // Has to fall to zero together with the table's rows, because the mapping from row r to
    // element rowCount - 1 - r relies on it.
    rowCount = 0;
    // The layer list, refilled quietly.
    QelProject *project = GsPanelSupport::ActiveProject();
    if (project) {
        {
            const QSignalBlocker blocker(ui->layersComboBox);
            ui->layersComboBox->clear();
            ui->layersComboBox->addItems(project->GetLayerNames());
        }
        // An unknown name yields null from the map and null again from the cast. The condition
        // below then skips the whole binding, leaving the table empty.
        auto *system = dynamic_cast<QelGroundLoudSpeakerArray *>(project->groundStackedArrays.value(name, nullptr));
        QelGroundLoudSpeakerAnchor *ground = system ? system->getGroundAnchor() : nullptr;
        if (system && system->getAnchor() && ground) {
            QelSystemLoudSpeakerAnchor *anchor = system->getAnchor();
            boundLayerName = road.BindArray(project, system, ground->getCurrLayerGUID());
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
                // setChecked does not emit clicked, so neither reference-point click slot runs
                // while binding, and the side held by the record is shown without being written
                // again or the point being shifted.
                ui->frontRefPt->setChecked(true);
            } else {
                ui->rearRefPt->setChecked(true);
                emit loudspeakerUpdatedFromObjSettings(system);
            }
            updateElementsTable(system->getLsSystemelement().size(), system->getLsSystemelement());
            // Must come before the preview is built: placing the copy also refreshes its markers,
            // which take the centre of gravity from this read-out. In the other order the copy
            // would show the centre of gravity of an earlier run.
            RigCalculator();
            // No transform bracket here: the model refresh does nothing while
            // the fields are being filled, and the bracket's end would take the
            // scene object's placement into the anchor. The insert window binds
            // the panel after it has changed the anchor and before it re-places
            // the object, so that end would put the old placement back.
            UpdateObjectForPreview();
        }
    }
    // Reached on every path, also without a project or with an unknown name, so that the filling
    // begun at the top is always closed. UpdateModel refuses to work while isUpdatingFields is
    // set.
    road.EndBinding();
}

// Only lets go of the pointer: the record is not deleted, and the table rows and rowCount are left
// as they are.
void QelGroundStackedLSObjectSettings::ResetGSArray()
{
    road.boundSystem = nullptr;
}

// ---------------------------------------------------------------- placement

void QelGroundStackedLSObjectSettings::RigcalculatorSlot()
{
    RigCalculator();
}

// Reads the button rather than the record, so the buttons must already show the right side when
// markers are refreshed. With neither button checked the front code is the result.
int QelGroundStackedLSObjectSettings::MarkerCode() const
{
    return ui->rearRefPt->isChecked() ? kGroundStackedRearCode : kGroundStackedFrontCode;
}

void QelGroundStackedLSObjectSettings::RefreshMarkers(QelSystemObject *object) const
{
    QelProject *project = GsPanelSupport::ActiveProject();
    if (!object || !project)
        return;
    // The read-out is in metres and the object takes millimetres: 1.25 becomes 1250. These are
    // file-wide values of the last run, not values of the object passed in, so RigCalculator must
    // have run for this stack first.
    const double cog[3] = {xCog_GroundLS_OS * 1000.0, yCog_GroundLS_OS * 1000.0, zCog_GroundLS_OS * 1000.0};
    object->SetCOGPosition(cog);
    // The centre of gravity is set in any case; only the markers need the grid's height range and
    // the project's settings.
    if (project->gridLimits && project->projectSettings)
        object->UpdateSpeakerMarkers(project->gridLimits->zMin, project->gridLimits->zLength,
                                     static_cast<QelCOGExtension>(project->projectSettings->cogExtentionSetting),
                                     MarkerCode());
}

void QelGroundStackedLSObjectSettings::PlacePreviewByFields(bool rebuildStack)
{
    // Stays empty unless the stack itself changed, so a pure placement or settings change does not
    // rebuild the copy's cabinets.
    std::function<void(QelSystemObject *)> rebuild;
    if (rebuildStack)
        rebuild = [](QelSystemObject *copy) { copy->UpdateDataWithChangeInModelForGS(); };
    if (QelSystemObject *copy = road.PlacePreviewByFields(false, rebuild))
        RefreshMarkers(copy);
}

// Pushes a change into the scene object first and the preview copy second. The two flags are
// independent: with both set, the model part runs before the settings part in each half. A missing
// scene object does not stop the preview from being updated.
void QelGroundStackedLSObjectSettings::UpdateModel(bool modelChanged, bool settingsChanged)
{
    if (road.isUpdatingFields || !road.Bound() || !GsPanelSupport::ActiveProject())
        return;
    QelSystemObject *scene = road.Scene();
    if (scene) {
        if (modelChanged) {
            // Comes before the markers because it also renews the read-out from which they take
            // the centre of gravity.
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

// Binding a stack can run this too, through setChecked. The record and the preview switch are then
// still handled, while UpdateModel returns at once because the fields are being filled.
void QelGroundStackedLSObjectSettings::on_centreLine_toggled(bool checked)
{
    if (!road.Bound())
        return;
    road.SetCentreLine(checked);
    road.PreviewCentreLine(checked);
    UpdateModel(false, true);
}

// ---------------------------------------------------------------- reference point

void QelGroundStackedLSObjectSettings::on_frontRefPt_clicked(bool checked)
{
    QelGroundLoudSpeakerArray *system = GetBoundSystem();
    // Reports false when no ground stack is bound. Otherwise it writes the side twice, as the
    // front flag and as the anchor point code. The two must agree, since the binding picks the
    // button by the flag while the anchor carries the code.
    const auto setSide = [system] {
        if (!system || !system->getGroundAnchor())
            return false;
        system->getGroundAnchor()->setIsFront(true);
        system->getAnchor()->setAnchorPoint(QelAnchorPoints(kGroundStackedFrontCode));
        return true;
    };
    road.PickReferenceSide(checked, kGroundStackedFrontCode, setSide, [this] { UpdateSpeakerReferencePoint(false); });
}

void QelGroundStackedLSObjectSettings::on_rearRefPt_clicked(bool checked)
{
    QelGroundLoudSpeakerArray *system = GetBoundSystem();
    const auto setSide = [system] {
        if (!system || !system->getGroundAnchor())
            return false;
        system->getGroundAnchor()->setIsFront(false);
        system->getAnchor()->setAnchorPoint(QelAnchorPoints(kGroundStackedRearCode));
        return true;
    };
    // Passes false for reset because switching sides moves the point on from where it is stored,
    // not from the cabinet's origin.
    road.PickReferenceSide(checked, kGroundStackedRearCode, setSide, [this] { UpdateSpeakerReferencePoint(false); });
}

// Moves the reference point by one cabinet depth, backwards along x for the rear and forwards for
// the front. The step is added to the stored point, so it belongs to one change of side and is not
// meant to be repeated for the same side.
void QelGroundStackedLSObjectSettings::UpdateSpeakerReferencePoint(bool reset)
{
    QelSystemObject *scene = road.Scene();
    QelSystemObject *copy = road.PreviewObject();
    QelSystemLoudSpeakerArray *system = road.Bound();
    // Scene object and preview copy are both required; without either, not even the anchor code is
    // written here.
    if (!scene || !copy || !system || !system->getAnchor())
        return;
    const bool rear = ui->rearRefPt->isChecked();
    // One bottom-cabinet depth along the cabinet's own x axis.
    double offset[3] = {0.0, 0.0, 0.0};
    // Elements are stored bottom first, so the first one is the cabinet whose depth counts.
    const QList<QelSystemLoudSpeakerElement *> elements = system->getLsSystemelement();
    const LoudSpeakerData *data = !elements.isEmpty() && elements.first() && QelSystemObjectManager::GetCurrentInstance()
                                      ? QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(
                                            elements.first()->getModel())
                                      : nullptr;
    // A depth of 700 gives -0.7 for the rear and +0.7 for the front. For an unknown model the
    // offset stays zero: the code is still stored, but the point does not shift.
    if (data)
        offset[0] = data->depth * (rear ? -0.001 : 0.001);
    // The front or rear code into the record and the preview copy.
    const QelAnchorPoints code = QelAnchorPoints(rear ? kGroundStackedRearCode : kGroundStackedFrontCode);
    // Written ahead of the actor check below, so the chosen side is kept even when no axis marker
    // exists to be moved.
    system->getAnchor()->setAnchorPoint(code);
    QelSystemLoudSpeakerAnchor *copyAnchor = copy->GetLsArray() ? copy->GetLsArray()->getAnchor() : nullptr;
    if (copyAnchor)
        copyAnchor->setAnchorPoint(code);
    // Without an actor carrying the axis marker there is no shown point to move.
    QelActor *actor = QelActor::SafeDownCast(scene->GetActor());
    if (!actor || !actor->GetAxisIndicator())
        return;
    // Clearing the stored point before it is read makes the result the offset alone.
    if (reset) {
        double origin[3] = {0.0, 0.0, 0.0};
        scene->SetReferencePoint(origin);
    }
    const double *stored = scene->GetReferencePoint(false);
    double point[3] = {offset[0], offset[1], offset[2]};
    // Stored x 0 and a switch to the rear give 0 - 0.7 = -0.7; from a stored -0.7 a switch to the
    // front gives -0.7 + 0.7 = 0, the starting point again.
    if (stored) {
        for (int axis = 0; axis < 3; ++axis)
            point[axis] += stored[axis];
    }
    // The stack stays where it is; only the point shown and stored moves.
    road.ShowMovedReference(copyAnchor, point);
}

// Uses reset because the stored point still contains the former cabinet's depth. With -0.7 stored
// and a new depth of 900 at the rear, the result is -0.9; adding to the old point would give -1.6.
// Both model names are ignored, as the depth comes from the record's first element.
void QelGroundStackedLSObjectSettings::UpdateModelReferencePosition(QString, QString)
{
    if (road.Scene())
        road.KeepShownPosition([this] { UpdateSpeakerReferencePoint(true); });
}

// ---------------------------------------------------------------- express settings

void QelGroundStackedLSObjectSettings::onExpressSettingsChanged(QelSystemLoudSpeakerArray *array, bool,
                                                                bool centerLineFlag)
{
    if (!array)
        return;
    road.ShowExpress(array);
    // The splays the record holds, row r showing element count - 1 - r.
    const QList<QelSystemLoudSpeakerElement *> elements = array->getLsSystemelement();
    // Bounded by both counts, so a table and a record of different length never lead to an index
    // outside the list.
    for (int row = 0; row < rowCount && row < elements.size(); ++row) {
        QComboBox *splay = QelCellFrame::ChildAt<QComboBox>(ui->systemElements_tableWidget, row, 2);
        // With four elements, row 0 shows element 3 and row 3 shows element 0, the one on the
        // ground.
        const QelSystemLoudSpeakerElement *element = elements.at(elements.size() - 1 - row);
        if (!splay || !element)
            continue;
        // The match is on the full text including case. A splay the row's list does not offer
        // gives -1, and the combo then keeps its present choice.
        const int index = splay->findText(element->getSplayAngle(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            splay->setCurrentIndex(index);
    }
    if (centerLineFlag)
        emit GroundStackSpeakerSettingsChanged(true);
    // The centre of gravity must be recomputed before the scene's markers and the preview's
    // markers are refreshed from it.
    RigCalculator();
    if (GsPanelSupport::ActiveProject())
        RefreshMarkers(road.Scene());
    UpdateObjectForPreview();
    ApplyZoomToExtent();
}

// ---------------------------------------------------------------- name, layer, preview

void QelGroundStackedLSObjectSettings::on_layersComboBox_activated(const QString &layerName)
{
    road.selectedLayerName = layerName;
}

void QelGroundStackedLSObjectSettings::MoveLoudSpeakerTodifferentLayer(int)
{
    QelProject *project = GsPanelSupport::ActiveProject();
    // The preview follows only when the move is reported as done. The index argument is unused.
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
    // Fetched after BuildPreview, since a pointer taken earlier could refer to a copy that the
    // build has replaced.
    QelSystemObject *copy = road.PreviewObject();
    if (!copy)
        return;
    // The stack's stored reference point, then the placement the fields show.
    copy->SetReferencePoint(scene->GetReferencePoint(false));
    PlacePreviewByFields(false);
    // A newly built copy has to be given the project's visibility switches, or its lines and
    // markers could differ from what the project has set. Rendering comes after them so that the
    // view shows their effect.
    if (const QelProjectSettings *settings = project->projectSettings) {
        copy->ShowCenterLine(settings->centreLinesVisible);
        copy->ShowFOLMarker(settings->frontRPmarkerVisible);
        copy->ShowROLMarker(settings->rearRPmarkerVisible);
        copy->ShowCOGLine(settings->cogLineVisible);
    }
    road.preview.Render();
    ApplyZoomToExtent();
}

void QelGroundStackedLSObjectSettings::UndoRedoSync()
{
    // Both objects are needed: if either is missing, fields and record are left untouched.
    if (!road.Scene() || !road.PreviewObject())
        return;
    road.UndoRedoSync();
    // The fields follow the record first, so that the write-back keeps what
    // the undo put back.
    road.ShowPlacement(true);
    UpdateLsData();
}

