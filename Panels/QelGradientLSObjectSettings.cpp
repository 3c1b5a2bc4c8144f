// The gradient panel's spine: construction, the binding by name, the
// quantity and steering delay, the model choice, the placement and name
// edits on the shared road, the front and rear reference point, the model
// refresh, the layer list and move, the centre lines, express-settings and
// undo synchronisation, and the Tab wrap.
#include "Panels/QelGradientLSObjectSettings.h"

#include "Insert/QelFlownLSInsert.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelComboBoxDelegate.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Project/QelGridLimits.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "SpeakerData/QelProductDefinition.h"
#include "Systems/QelGradientLoudSpeakerAnchor.h"
#include "Systems/QelGradientLoudSpeakerArray.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelGradientLSObjectSettings.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace Support = QelObjectSettingsSupport;

namespace {

const QString kGradientPanelTypeWord = QStringLiteral("Gradient Flown Subwoofer Array");
// These two codes tell the shared road, the marker refresh and the reference move which side the
// reference point is on. The rear radio button chooses between them.
constexpr int kGradientPanelFrontCode = 0;
constexpr int kGradientPanelRearCode = 14;

const QelProductDefinition &GradientPanelProducts()
{
    return QelProductDefinition::BuiltIn();
}

} // namespace

QelGradientLSObjectSettings::QelGradientLSObjectSettings(QWidget *parent)
    : QelSystemSettingsWindow(parent, kGradientPanelTypeWord, QEL_MESSAGE_WARNING, false)
    , ui(new Ui::QelGradientLSObjectSettings)
    , rigResult(std::make_unique<QelRigCalculatorResult>())
{
    ui->setupUi(this);
    // setupUi() has to run first, because the shared road keeps pointers to the widgets it
    // creates.
    road.SetFields(Support::PanelFormFields(ui, ui->layersComboBox, ui->widget_9, ui->verticalLayout_10));
    Support::SetUpPanelFields(road.Fields(), ui->centralWidget, this);
    setWindowTitle(QStringLiteral("Gradient Flown Subwoofer Array"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    // The combo box is the delegate's parent, so Qt deletes the delegate together with it.
    ui->quantityComboBox->setItemDelegate(new QelComboBoxDelegate(ui->quantityComboBox));

    QTableWidget *table = Table();
    QHeaderView *columns = table->horizontalHeader();
    // Every column starts out stretching; the loop below then pins the narrow ones, and the wide
    // ones share what is left.
    columns->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setShowGrid(true);
    table->setRowCount(rowCount);
    table->verticalHeader()->setDefaultSectionSize(35);
    // The narrow columns keep their widths unless a title needs more with the
    // fonts at hand.
    columns->ensurePolished();
    const std::pair<int, int> fixedColumns[] = {{0, 41}, {2, 104}, {3, 68}, {6, 68}};
    for (const auto &column : fixedColumns) {
        columns->setSectionResizeMode(column.first, QHeaderView::Fixed);
        // The larger of the two widths wins: for column 2 a size hint of 120 gives 120, while a
        // hint of 90 leaves it at 104.
        columns->resizeSection(column.first, qMax(column.second, columns->sectionSizeHint(column.first)));
    }
    for (int column : {1, 4, 5})
        columns->setSectionResizeMode(column, QHeaderView::Stretch);

    {
        const QSignalBlocker blocker(ui->quantityComboBox);
        // A starting list for the time before a model is chosen; setModels() replaces it with the
        // quantities that the model offers.
        for (int quantity : {3, 5, 6, 7, 9, 12})
            ui->quantityComboBox->addItem(QStringLiteral("Quantity %1").arg(quantity));
    }
    // The text-carrying signal, as the rest of the program connects it.
    connect(ui->quantityComboBox, SIGNAL(currentIndexChanged(QString)), this, SLOT(setspeakercount()));
    // activated() comes from a choice by the user, not from setCurrentIndex(), so filling the
    // combo box in code does not move the array to another layer.
    connect(ui->layersComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &QelGradientLSObjectSettings::MoveLoudSpeakerTodifferentLayerGradient);

    using Panel = QelGradientLSObjectSettings;
    Support::ConnectArrayHooks(road, this, &Panel::GetBoundSystem, &Panel::gradientPropertiesChanged,
                               &Panel::GradientSpeakerSettingsChanged, &Panel::gradientNameChanged);
    // Through this hook the shared road can have the rig result recomputed, which the centre of
    // gravity markers are drawn from.
    road.hooks.rig = [this] { RigCalculator(); };
}

QelGradientLSObjectSettings::~QelGradientLSObjectSettings()
{
    // This frees only the struct of widget pointers; the widgets are children of the window and go
    // with it.
    delete ui;
    ui = nullptr;
}

QelGradientLoudSpeakerArray *QelGradientLSObjectSettings::GetBoundSystem() const
{
    // Gives null when nothing is bound or the bound array is of another kind, so callers test the
    // result before using it.
    return dynamic_cast<QelGradientLoudSpeakerArray *>(road.Bound());
}

QelGradientLoudSpeakerArray *QelGradientLSObjectSettings::SystemUnderBoundName() const
{
    QelProject *project = Support::ActiveProject();
    // Looks the array up afresh in the project by the bound name, without relying on the stored
    // pointer. No project, a blank name or a name no longer in the map all give null.
    const QString name = road.systemName.trimmed();
    return project && !name.isEmpty()
               ? dynamic_cast<QelGradientLoudSpeakerArray *>(project->gradientArrays.value(name, nullptr))
               : nullptr;
}

QTableWidget *QelGradientLSObjectSettings::Table() const
{
    return ui->systemElements_tableWidget;
}

QComboBox *QelGradientLSObjectSettings::ModelCombo() const
{
    // Null while the table has no rows, so setspeakercount(), setModels() and GetDelayVal() test
    // the pointer first.
    return modelComboBox;
}

// ---------------------------------------------------------------- binding

void QelGradientLSObjectSettings::updateGradientTab(QString name)
{
    // While this flag is set, UpdateModel() returns at once and the quantity and model slots send
    // no change signal and leave the processor alone. Each way out of the method therefore has to
    // pass through EndBinding().
    road.isUpdatingFields = true;
    road.preview.Attach(ui->verticalLayout_10);
    // The rows go before the lookup, so a name that is not found leaves an empty table and not the
    // rows of the previous array.
    RemoveRows();
    QelProject *project = Support::ActiveProject();
    auto *system =
        project ? dynamic_cast<QelGradientLoudSpeakerArray *>(project->gradientArrays.value(name, nullptr)) : nullptr;
    // The layer list is refilled even when the array is not found. Signals are blocked so that
    // clearing and filling do not look like a change of layer.
    if (project) {
        const QSignalBlocker blocker(ui->layersComboBox);
        ui->layersComboBox->clear();
        ui->layersComboBox->addItems(project->GetLayerNames());
    }
    QelSystemLoudSpeakerAnchor *anchor = system ? system->getAnchor() : nullptr;
    QelGradientLoudSpeakerAnchor *gradient = system ? system->getGradientAnchor() : nullptr;
    // Both anchors are needed below: the gradient one for layer, polarity and reference side, the
    // common one for the centre line.
    if (!anchor || !gradient) {
        road.EndBinding();
        return;
    }
    road.BindArray(project, system, gradient->getCurrLayerGUID());
    {
        const QSignalBlocker blocker(ui->layersComboBox);
        const int listed = ui->layersComboBox->findText(road.selectedLayerName, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // A layer name that is not listed leaves the combo box on the first entry, which it took
        // when the list was filled.
        if (listed >= 0)
            ui->layersComboBox->setCurrentIndex(listed);
    }
    {
        const QSignalBlocker blocker(ui->normal);
        ui->normal->setChecked(gradient->getIsNormal());
        ui->normal->setText(gradient->getIsNormal() ? QStringLiteral("Reversed") : QStringLiteral("Normal"));
    }
    {
        // The box reads whether the array is steered.
        const QSignalBlocker blocker(ui->checkBox);
        ui->checkBox->setChecked(system->getSteered());
    }
    // Live: a changed state writes the same flag back (the model refresh it
    // asks for does nothing while the fields are being filled).
    ui->centreLine->setChecked(anchor->getIsCenterLine());
    // setChecked() does not raise clicked(), so the two reference point slots stay quiet here and
    // binding neither rewrites the side nor moves the position.
    if (gradient->getIsFront()) {
        ui->frontRefPt->setChecked(true);
    } else {
        ui->rearRefPt->setChecked(true);
        emit loudspeakerUpdatedFromObjSettings(system);
    }
    updateElementsTable(system);
    ResetOutputChannel();
    // The rig result has to be fresh before the preview is built, because UpdateObjectForPreview()
    // places the markers from it.
    RigCalculator();
    // No transform bracket here: the model refresh does nothing while the
    // fields are being filled, and the bracket's end would take the scene
    // object's placement into the anchor, over a placement an insert window
    // has just applied.
    UpdateObjectForPreview();
    road.EndBinding();
}

void QelGradientLSObjectSettings::ResetGradient()
{
    // Only the pointer is dropped. The bound name stays, so SystemUnderBoundName() can still find
    // the array in the project.
    road.boundSystem = nullptr;
}

// ---------------------------------------------------------------- quantity, delay, model

int QelGradientLSObjectSettings::getSpeakerval(QString text)
{
    return QelSystemObject::GetSpeakerval(text);
}

double QelGradientLSObjectSettings::GetDelayVal()
{
    // Without rows (a binding that did not find its name removed them) the
    // bound array's own subwoofer model counts.
    QString model;
    if (modelComboBox) {
        model = modelComboBox->currentText();
    } else if (const QelGradientLoudSpeakerArray *system = GetBoundSystem()) {
        // Element 0 is the frame, so the first subwoofer sits at index 1. A list holding just the
        // frame leaves the model name empty.
        const QList<QelSystemLoudSpeakerElement *> elements = system->getLsSystemelement();
        if (elements.size() > 1 && elements.at(1))
            model = elements.at(1)->getModel();
    }
    return GradientPanelProducts().GradientSteeringDelayMs(model, getSpeakerval(ui->quantityComboBox->currentText()));
}

QString QelGradientLSObjectSettings::SteeringDelayText()
{
    // Six significant digits without trailing zeros: 3.50 shows as 3.5 and 12.345678 as 12.3457.
    return QStringLiteral("Steering Delay: ") + QString::number(GetDelayVal(), 'g', 6) + QStringLiteral(" ms");
}

QStringList QelGradientLSObjectSettings::QuantityTexts(const QString &model)
{
    QStringList texts;
    // The wording must match the constructor's entries, because setModels() looks for the old
    // quantity by its exact text and getSpeakerval() reads the number back out of it.
    for (int quantity : GradientPanelProducts().GradientQuantities(model))
        texts << QStringLiteral("Quantity %1").arg(quantity);
    return texts;
}

QString QelGradientLSObjectSettings::GetModelName(QString model)
{
    // The argument is a subwoofer model; the result is the model name of the frame that goes with
    // it.
    return GradientPanelProducts().GradientFrame(model);
}

void QelGradientLSObjectSettings::setspeakercount()
{
    ui->label_2->clear();
    ui->label_2->setText(SteeringDelayText());
    // The write-back also runs while the fields are being filled; just the signal and the
    // processor update below are held back then.
    UpdateLsData();
    if (!road.isUpdatingFields) {
        emit GradientSpeakerSettingsChanged(true);
        // The steered output takes the new quantity's steering delay (an
        // array without rows wrote nothing back).
        if (modelComboBox)
            UpdateNormalStatusToProcessor();
    }
}

void QelGradientLSObjectSettings::setModels(int index)
{
    QelGradientLoudSpeakerArray *system = GetBoundSystem();
    if (!system || !modelComboBox)
        return;
    QString oldFrame;
    if (QelSystemObject *scene = road.Scene()) {
        const QelSystemLoudSpeakerArray *own = scene->GetLsArray();
        if (own && !own->getLsSystemelement().isEmpty() && own->getLsSystemelement().first())
            oldFrame = own->getLsSystemelement().first()->getModel();
    }
    modelComboBox->setCurrentIndex(index);
    const QString model = modelComboBox->currentText();
    {
        // Without the blocker, clear() and addItems() would each run setspeakercount() and write a
        // passing quantity into the array.
        const QSignalBlocker blocker(ui->quantityComboBox);
        const QString quantity = ui->quantityComboBox->currentText();
        ui->quantityComboBox->clear();
        ui->quantityComboBox->addItems(QuantityTexts(model));
        // The quantity is kept if the new model offers it. With "Quantity 6" shown, a list of 3,
        // 6, 9 selects index 1, while a list of 5, 7 falls back to index 0, "Quantity 5".
        const int kept = ui->quantityComboBox->findText(quantity, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ui->quantityComboBox->setCurrentIndex(kept >= 0 ? kept : 0);
    }
    modelComboBox->setToolTip(model);
    ui->label_2->clear();
    // The quantity signal was blocked above, so the caption and the write-back that
    // setspeakercount() would have done are done here, once both combo boxes have settled.
    ui->label_2->setText(SteeringDelayText());
    previewModelName = model;
    UpdateLsData();
    // With the front reference point chosen, a change of model leaves the reference position as it
    // is.
    if (ui->rearRefPt->isChecked())
        UpdateModelReferencePosition(oldFrame, GetModelName(model));
    // The steered output takes the new model's steering delay.
    if (!road.isUpdatingFields)
        UpdateNormalStatusToProcessor();
}

void QelGradientLSObjectSettings::GradientModelComboTextChanged(QString)
{
    if (!road.isUpdatingFields)
        emit GradientSpeakerSettingsChanged(true);
}

void QelGradientLSObjectSettings::setModelForPreview()
{
    // Without rows there is no model combo box, and the preview's model name becomes empty.
    previewModelName = modelComboBox ? modelComboBox->currentText() : QString();
}

// ---------------------------------------------------------------- placement

void QelGradientLSObjectSettings::RigcalculatorSlot()
{
    RigCalculator();
}

void QelGradientLSObjectSettings::RefreshMarkers(QelSystemObject *object) const
{
    QelProject *project = Support::ActiveProject();
    if (!object || !project)
        return;
    // The rig result is scaled by 1000 for the scene object, so 0.25 becomes 250. Callers that
    // changed the array run RigCalculator() first, or the markers would show the old centre of
    // gravity.
    const double cog[3] = {rigResult->xCog * 1000.0, rigResult->yCog * 1000.0, rigResult->zCog * 1000.0};
    object->SetCOGPosition(cog);
    // The centre of gravity is stored even without grid limits or project settings; only the
    // marker drawing needs both.
    if (project->gridLimits && project->projectSettings)
        object->UpdateSpeakerMarkers(project->gridLimits->zMin, project->gridLimits->zLength,
                                     static_cast<QelCOGExtension>(project->projectSettings->cogExtentionSetting),
                                     ui->rearRefPt->isChecked() ? kGradientPanelRearCode : kGradientPanelFrontCode);
}

void QelGradientLSObjectSettings::PlacePreviewByFields(bool rebuild)
{
    // Left empty when no rebuild is wanted, so the road gets no function to call and the preview's
    // cabinets stay as they are.
    std::function<void(QelSystemObject *)> rebuildArray;
    if (rebuild) {
        rebuildArray = [this](QelSystemObject *copy) {
            // Row 1 is the rear row. If its centre line button does not exist, the rear centre
            // lines count as off.
            QPushButton *rear = RowCentre(1);
            copy->UpdateDataWithChangeInModelForGradient(true, getSpeakerval(ui->quantityComboBox->currentText()),
                                                         rear && rear->isChecked());
        };
    }
    // Null means there is no preview to place, and the markers are then left alone.
    if (QelSystemObject *copy = road.PlacePreviewByFields(true, rebuildArray))
        RefreshMarkers(copy);
}

void QelGradientLSObjectSettings::UpdateModel(bool modelChanged, bool settingsChanged)
{
    if (road.isUpdatingFields || !GetBoundSystem() || !Support::ActiveProject())
        return;
    // The order matters: the panel's values are written back first, the scene object then takes up
    // the settings, and the markers come last so that they fit the refreshed object.
    if (QelSystemObject *scene = road.Scene()) {
        if (modelChanged)
            UpdateLsData();
        if (settingsChanged)
            scene->UpdateLSModelFromSettings();
        RefreshMarkers(scene);
    }
    if (!road.PreviewObject())
        return;
    // The write-back rebuilt the preview's cabinets already.
    if (settingsChanged)
        PlacePreviewByFields(false);
    road.preview.Render();
}

// ---------------------------------------------------------------- reference point

void QelGradientLSObjectSettings::on_frontRefPt_clicked(bool checked)
{
    QelGradientLoudSpeakerArray *system = GetBoundSystem();
    // Returning false tells the road that there was no anchor to store the side in.
    const auto setSide = [system] {
        if (!system || !system->getGradientAnchor())
            return false;
        system->getGradientAnchor()->setIsFront(true);
        return true;
    };
    // No reset is asked for here, unlike after a change of model, where
    // UpdateModelReferencePosition() passes true.
    const auto move = [this] { UpdateSpeakerReferencePoint(false); };
    if (!road.PickReferenceSide(checked, kGradientPanelFrontCode, setSide, move))
        return;
    // The markers of both the scene object and the preview are drawn from the rig result, so it is
    // recomputed before either is refreshed.
    RigCalculator();
    RefreshMarkers(road.Scene());
    RefreshMarkers(road.PreviewObject());
}

void QelGradientLSObjectSettings::on_rearRefPt_clicked(bool checked)
{
    QelGradientLoudSpeakerArray *system = GetBoundSystem();
    // The mirror of the front slot: the same steps with the flag cleared and the rear code handed
    // to the road.
    const auto setSide = [system] {
        if (!system || !system->getGradientAnchor())
            return false;
        system->getGradientAnchor()->setIsFront(false);
        return true;
    };
    const auto move = [this] { UpdateSpeakerReferencePoint(false); };
    if (!road.PickReferenceSide(checked, kGradientPanelRearCode, setSide, move))
        return;
    RigCalculator();
    RefreshMarkers(road.Scene());
    RefreshMarkers(road.PreviewObject());
}

void QelGradientLSObjectSettings::UpdateSpeakerReferencePoint(bool reset)
{
    QelSystemObject *scene = road.Scene();
    QelSystemObject *copy = road.PreviewObject();
    QelGradientLoudSpeakerArray *system = GetBoundSystem();
    // The move works on the scene object, the preview copy and the anchor together, so nothing is
    // moved unless all of them are there.
    if (!scene || !copy || !system || !system->getAnchor())
        return;
    const bool rear = ui->rearRefPt->isChecked();
    // The frame is the array's first cabinet.
    const QList<QelSystemLoudSpeakerElement *> elements = system->getLsSystemelement();
    // An array without elements gives an empty frame name.
    const QString frame = elements.isEmpty() || !elements.first() ? QString() : elements.first()->getModel();
    QelCustomDoubleSpinBox *const fields[3] = {ui->xRefPos, ui->yRefPos, ui->zRefPos};
    Support::MoveReferenceToFirstCabinet(scene, copy, system->getAnchor(), frame, rear,
                                         rear ? kGradientPanelRearCode : kGradientPanelFrontCode, reset, fields,
                                         [this, system] { emit loudspeakerUpdatedFromObjSettings(system); });
}

void QelGradientLSObjectSettings::UpdateModelReferencePosition(QString, QString)
{
    // Called from setModels() while the rear point is chosen. The move runs inside
    // KeepShownPosition(), with the reset flag set.
    if (GetBoundSystem() && road.Scene())
        road.KeepShownPosition([this] { UpdateSpeakerReferencePoint(true); });
}

// ---------------------------------------------------------------- name and layer

void QelGradientLSObjectSettings::on_layersComboBox_activated(const QString &layerName)
{
    // This slot only records the chosen name; the move itself belongs to
    // MoveLoudSpeakerTodifferentLayerGradient().
    road.selectedLayerName = layerName;
}

void QelGradientLSObjectSettings::MoveLoudSpeakerTodifferentLayerGradient(int)
{
    QelProject *project = Support::ActiveProject();
    // The preview follows only when the road reports that the array has been moved.
    if (project && road.MoveToLayer(project->gradientArrays, true))
        UpdatePreviewWithLayerChange();
}

void QelGradientLSObjectSettings::UpdatePreviewWithLayerChange()
{
    road.PreviewFollowsLayer([](QelSystemObject *copy) { copy->UpdateCenteralLines(); });
}

// ---------------------------------------------------------------- preview

void QelGradientLSObjectSettings::UpdateObjectForPreview()
{
    road.BuildPreview(false);
    // The preview object is asked for after the build, so the markers land on the copy just made.
    RefreshMarkers(road.PreviewObject());
}

// ---------------------------------------------------------------- centre lines

void QelGradientLSObjectSettings::on_centreLine_toggled(bool checked)
{
    if (!GetBoundSystem())
        return;
    road.SetCentreLine(checked);
    road.PreviewCentreLine(checked);
    // The cabinet models are not written back, but the scene object and the preview both take up
    // the changed setting.
    UpdateModel(false, true);
}

void QelGradientLSObjectSettings::onFrontIndividualCenterlineToggled(bool toggled)
{
    // sender() is null in a direct call, so only a signal from a push button gets through.
    if (!qobject_cast<QPushButton *>(sender()))
        return;
    SetRowCentreLines(false, toggled);
}

void QelGradientLSObjectSettings::onRearIndividualCenterlineToggled(bool)
{
    // The state is read from the rear row's own button and not from the signal, and a missing
    // button counts as off.
    QPushButton *button = RowCentre(1);
    const bool state = button && button->isChecked();
    QelGradientLoudSpeakerArray *system = GetBoundSystem();
    if (!system)
        return;
    // The array keeps the rear state as a flag of its own, besides the flags on the single
    // cabinets set below.
    system->setRearIsCenterLine(state);
    SetRowCentreLines(true, state);
}

void QelGradientLSObjectSettings::SetRowCentreLines(bool rear, bool checked)
{
    QelGradientLoudSpeakerArray *system = GetBoundSystem();
    if (!system)
        return;
    const auto mark = [rear, checked](const QList<QelSystemLoudSpeakerElement *> &elements) {
        // The frame at index 0 is not counted: seven elements make six cabinets, k running from 1
        // to 6. An empty list gives -1 and the loop does not run.
        const int quantity = elements.size() - 1;
        for (int k = 1; k <= quantity; ++k) {
            // GradientFacesRear() decides from position and quantity which row a cabinet belongs
            // to, so the cabinets of the other row keep their flags.
            if (elements.at(k) && QelSpeakerSystemMathModel::GradientFacesRear(k, quantity) == rear)
                elements.at(k)->setIsCenterLine(checked);
        }
    };
    mark(system->getLsSystemelement());
    if (QelSystemObject *scene = road.Scene())
        scene->UpdateCenterLinesToggle();
    QelSystemObject *copy = road.PreviewObject();
    if (!copy)
        return;
    // The preview copy has its own element list, so it is marked separately from the bound array.
    if (QelSystemLoudSpeakerArray *own = copy->GetLsArray())
        mark(own->getLsSystemelement());
    copy->UpdateCenterLinesToggle();
    road.preview.Render();
    UpdateLsData();
}

// ---------------------------------------------------------------- synchronisation

void QelGradientLSObjectSettings::onExpressSettingsChanged(QelSystemLoudSpeakerArray *array, bool,
                                                           bool centerLineFlag)
{
    // Changes to arrays of another kind are ignored.
    if (!dynamic_cast<QelGradientLoudSpeakerArray *>(array))
        return;
    road.ShowExpress(array);
    if (centerLineFlag)
        emit GradientSpeakerSettingsChanged(true);
    RigCalculator();
    RefreshMarkers(road.Scene());
    // The preview is built after the rig result is renewed, and the zoom comes last so that it
    // fits the new copy.
    UpdateObjectForPreview();
    ApplyZoomToExtent();
}

void QelGradientLSObjectSettings::UndoRedoSync()
{
    if (!GetBoundSystem() || !road.Scene() || !road.PreviewObject())
        return;
    road.UndoRedoSync();
}

// ---------------------------------------------------------------- events

void QelGradientLSObjectSettings::UpdateVoltageCaption(int index)
{
    const QString caption = Support::VoltageCaption(index);
    // An index without a caption leaves the label's present text standing.
    if (!caption.isEmpty())
        ui->gradientEcLabel->setText(caption);
}
