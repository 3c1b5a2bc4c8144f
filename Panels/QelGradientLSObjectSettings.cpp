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
constexpr int kGradientPanelFrontCode = 0;
constexpr int kGradientPanelRearCode = 14;

const QelProductDefinition &GradientPanelProducts()
{
    return QelProductDefinition::BuiltIn();
}

} // namespace

QelGradientLSObjectSettings::QelGradientLSObjectSettings(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::QelGradientLSObjectSettings)
    , rigResult(std::make_unique<QelRigCalculatorResult>())
    , road(kGradientPanelTypeWord, QEL_MESSAGE_WARNING, false)
{
    ui->setupUi(this);
    road.SetFields(Support::PanelFormFields(ui, ui->layersComboBox, ui->widget_9, ui->verticalLayout_10));
    ui->layersComboBox->installEventFilter(this);
    setWindowTitle(QStringLiteral("Gradient Flown Subwoofer Array"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    for (QComboBox *combo : {static_cast<QComboBox *>(ui->quantityComboBox), static_cast<QComboBox *>(ui->layersComboBox)})
        combo->setItemDelegate(new QelComboBoxDelegate(combo));
    for (QelCustomDoubleSpinBox *field :
         {ui->xRefPos, ui->yRefPos, ui->zRefPos, ui->tiltAngle, ui->toeAngle, ui->rollAngle})
        field->setButtonSymbols(QAbstractSpinBox::NoButtons);

    QTableWidget *table = Table();
    QHeaderView *columns = table->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setShowGrid(true);
    table->setRowCount(rowCount);
    table->verticalHeader()->setDefaultSectionSize(35);
    const std::pair<int, int> fixedColumns[] = {{0, 41}, {2, 104}, {3, 68}, {6, 68}};
    for (const auto &column : fixedColumns) {
        columns->setSectionResizeMode(column.first, QHeaderView::Fixed);
        columns->resizeSection(column.first, column.second);
    }
    for (int column : {1, 4, 5})
        columns->setSectionResizeMode(column, QHeaderView::Stretch);

    {
        const QSignalBlocker blocker(ui->quantityComboBox);
        for (int quantity : {3, 5, 6, 7, 9, 12})
            ui->quantityComboBox->addItem(QStringLiteral("Quantity %1").arg(quantity));
    }
    // The text-carrying signal, as the rest of the program connects it.
    connect(ui->quantityComboBox, SIGNAL(currentIndexChanged(QString)), this, SLOT(setspeakercount()));
    connect(ui->layersComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &QelGradientLSObjectSettings::MoveLoudSpeakerTodifferentLayerGradient);
    Support::MarkCentralWidget(ui->centralWidget, this);
    Support::ChainFocus({ui->insertObjectName, ui->xRefPos, ui->yRefPos, ui->zRefPos, ui->rollAngle, ui->tiltAngle,
                         ui->toeAngle});
    ui->toeAngle->installEventFilter(this);

    road.hooks.systemUpdated = [this] { emit loudspeakerUpdatedFromObjSettings(GetBoundSystem()); };
    road.hooks.bracket = [this](const QString &uid, bool begin) { emit gradientPropertiesChanged(uid, begin); };
    road.hooks.settingsChanged = [this](bool clear) { emit GradientSpeakerSettingsChanged(clear); };
    road.hooks.nameChanged = [this](const QString &now, const QString &old) { emit gradientNameChanged(now, old); };
    road.hooks.layerChanged = [this](const std::string &layer) { emit ObjectLayerChanged(layer); };
    road.hooks.updateModel = [this] { UpdateModel(false, true); };
    road.hooks.rig = [this] { RigCalculator(); };
}

QelGradientLSObjectSettings::~QelGradientLSObjectSettings()
{
    delete ui;
    ui = nullptr;
}

QelGradientLoudSpeakerArray *QelGradientLSObjectSettings::GetBoundSystem() const
{
    return dynamic_cast<QelGradientLoudSpeakerArray *>(road.Bound());
}

QelGradientLoudSpeakerArray *QelGradientLSObjectSettings::SystemUnderBoundName() const
{
    QelProject *project = Support::ActiveProject();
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
    return modelComboBox;
}

// ---------------------------------------------------------------- binding

void QelGradientLSObjectSettings::updateGradientTab(QString name)
{
    road.isUpdatingFields = true;
    road.preview.Attach(ui->verticalLayout_10);
    RemoveRows();
    QelProject *project = Support::ActiveProject();
    auto *system =
        project ? dynamic_cast<QelGradientLoudSpeakerArray *>(project->gradientArrays.value(name, nullptr)) : nullptr;
    if (project) {
        const QSignalBlocker blocker(ui->layersComboBox);
        ui->layersComboBox->clear();
        ui->layersComboBox->addItems(project->GetLayerNames());
    }
    QelSystemLoudSpeakerAnchor *anchor = system ? system->getAnchor() : nullptr;
    QelGradientLoudSpeakerAnchor *gradient = system ? system->getGradientAnchor() : nullptr;
    if (!anchor || !gradient) {
        road.isUpdatingFields = false;
        road.tabWrapPending = false;
        return;
    }
    road.boundSystem = system;
    road.systemName = anchor->getName();
    road.selectedLayerName = project->layerManager
                                 ? project->layerManager->GetLayerNameWithGUID(gradient->getCurrLayerGUID().toStdString())
                                 : QString();
    ui->insertObjectName->setText(anchor->getName());
    road.ShowPlacement(false);
    {
        const QSignalBlocker blocker(ui->layersComboBox);
        const int listed = ui->layersComboBox->findText(road.selectedLayerName, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (listed >= 0)
            ui->layersComboBox->setCurrentIndex(listed);
    }
    {
        const QSignalBlocker blocker(ui->normal);
        ui->normal->setChecked(gradient->getIsNormal());
        ui->normal->setText(gradient->getIsNormal() ? QStringLiteral("Reversed") : QStringLiteral("Normal"));
    }
    // Live: a changed state writes the same flag back (the model refresh it
    // asks for does nothing while the fields are being filled).
    ui->centreLine->setChecked(anchor->getIsCenterLine());
    if (gradient->getIsFront()) {
        ui->frontRefPt->setChecked(true);
    } else {
        ui->rearRefPt->setChecked(true);
        emit loudspeakerUpdatedFromObjSettings(system);
    }
    updateElementsTable(system);
    ResetOutputChannel();
    RigCalculator();
    // No transform bracket here: the model refresh does nothing while the
    // fields are being filled, and the bracket's end would take the scene
    // object's placement into the anchor, over a placement an insert window
    // has just applied.
    UpdateObjectForPreview();
    road.isUpdatingFields = false;
    road.tabWrapPending = false;
}

void QelGradientLSObjectSettings::ResetGradient()
{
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
        const QList<QelSystemLoudSpeakerElement *> elements = system->getLsSystemelement();
        if (elements.size() > 1 && elements.at(1))
            model = elements.at(1)->getModel();
    }
    return GradientPanelProducts().GradientSteeringDelayMs(model, getSpeakerval(ui->quantityComboBox->currentText()));
}

QString QelGradientLSObjectSettings::SteeringDelayText()
{
    return QStringLiteral("Steering Delay: ") + QString::number(GetDelayVal(), 'g', 6) + QStringLiteral(" ms");
}

QStringList QelGradientLSObjectSettings::QuantityTexts(const QString &model)
{
    QStringList texts;
    for (int quantity : GradientPanelProducts().GradientQuantities(model))
        texts << QStringLiteral("Quantity %1").arg(quantity);
    return texts;
}

QString QelGradientLSObjectSettings::GetModelName(QString model)
{
    return GradientPanelProducts().GradientFrame(model);
}

void QelGradientLSObjectSettings::setspeakercount()
{
    ui->label_2->clear();
    ui->label_2->setText(SteeringDelayText());
    UpdateLsData();
    if (!road.isUpdatingFields)
        emit GradientSpeakerSettingsChanged(true);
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
        const QSignalBlocker blocker(ui->quantityComboBox);
        const QString quantity = ui->quantityComboBox->currentText();
        ui->quantityComboBox->clear();
        ui->quantityComboBox->addItems(QuantityTexts(model));
        const int kept = ui->quantityComboBox->findText(quantity, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ui->quantityComboBox->setCurrentIndex(kept >= 0 ? kept : 0);
    }
    modelComboBox->setToolTip(model);
    ui->label_2->clear();
    ui->label_2->setText(SteeringDelayText());
    previewModelName = model;
    UpdateLsData();
    if (ui->rearRefPt->isChecked())
        UpdateModelReferencePosition(oldFrame, GetModelName(model));
}

void QelGradientLSObjectSettings::GradientModelComboTextChanged(QString)
{
    if (!road.isUpdatingFields)
        emit GradientSpeakerSettingsChanged(true);
}

void QelGradientLSObjectSettings::setModelForPreview()
{
    previewModelName = modelComboBox ? modelComboBox->currentText() : QString();
}

// ---------------------------------------------------------------- placement

void QelGradientLSObjectSettings::on_xRefPos_valueChanged(double value) { road.EditPosition(0, value); }
void QelGradientLSObjectSettings::on_yRefPos_valueChanged(double value) { road.EditPosition(1, value); }
void QelGradientLSObjectSettings::on_zRefPos_valueChanged(double value) { road.EditPosition(2, value); }
void QelGradientLSObjectSettings::on_rollAngle_valueChanged(double value) { road.EditAngle(0, value); }
void QelGradientLSObjectSettings::on_tiltAngle_valueChanged(double value) { road.EditAngle(1, value); }
void QelGradientLSObjectSettings::on_toeAngle_valueChanged(double value) { road.EditAngle(2, value); }

void QelGradientLSObjectSettings::RigcalculatorSlot()
{
    RigCalculator();
}

void QelGradientLSObjectSettings::RefreshMarkers(QelSystemObject *object) const
{
    QelProject *project = Support::ActiveProject();
    if (!object || !project)
        return;
    const double cog[3] = {rigResult->xCog * 1000.0, rigResult->yCog * 1000.0, rigResult->zCog * 1000.0};
    object->SetCOGPosition(cog);
    if (project->gridLimits && project->projectSettings)
        object->UpdateSpeakerMarkers(project->gridLimits->zMin, project->gridLimits->zLength,
                                     static_cast<QelCOGExtension>(project->projectSettings->cogExtentionSetting),
                                     ui->rearRefPt->isChecked() ? kGradientPanelRearCode : kGradientPanelFrontCode);
}

void QelGradientLSObjectSettings::PlacePreviewByFields(bool rebuild)
{
    QelSystemObject *scene = road.Scene();
    QelSystemObject *copy = road.PreviewObject();
    if (!scene || !copy)
        return;
    copy->SetTransform(scene->GetTransform(), true);
    const double toMetres = Support::ToMetres();
    if (QelSystemLoudSpeakerAnchor *anchor = copy->GetLsArray() ? copy->GetLsArray()->getAnchor() : nullptr) {
        anchor->setX(ui->xRefPos->value() * toMetres);
        anchor->setY(ui->yRefPos->value() * toMetres);
        anchor->setZ(ui->zRefPos->value() * toMetres);
        anchor->setRollAngle(ui->rollAngle->value());
        anchor->setToeAngle(ui->toeAngle->value());
        anchor->setTiltAngle(ui->tiltAngle->value());
        anchor->setIsCenterLine(ui->centreLine->isChecked());
    }
    if (rebuild) {
        QPushButton *rear = RowCentre(1);
        copy->UpdateDataWithChangeInModelForGradient(true, getSpeakerval(ui->quantityComboBox->currentText()),
                                                     rear && rear->isChecked());
    } else {
        copy->UpdateLSModelFromSettings();
    }
    copy->UpdateCenteralLines();
    if (QelSpeakerSystemMathModel *model = copy->GetMathModel())
        model->SetPosition(ui->xRefPos->value() * toMetres, ui->yRefPos->value() * toMetres,
                           ui->zRefPos->value() * toMetres);
    RefreshMarkers(copy);
}

void QelGradientLSObjectSettings::UpdateModel(bool modelChanged, bool settingsChanged)
{
    if (road.isUpdatingFields || !GetBoundSystem() || !Support::ActiveProject())
        return;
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
    QelSystemObject *scene = road.Scene();
    if (!checked || !system || !scene || !system->getAnchor() || !system->getGradientAnchor())
        return;
    if (int(system->getAnchor()->getAnchorPoint()) == kGradientPanelFrontCode)
        return;
    system->getGradientAnchor()->setIsFront(true);
    UpdateSpeakerReferencePoint(false);
    if (QelSystemObject *copy = road.PreviewObject())
        copy->SetTransform(scene->GetTransform(), true);
    RigCalculator();
    RefreshMarkers(scene);
    RefreshMarkers(road.PreviewObject());
}

void QelGradientLSObjectSettings::on_rearRefPt_clicked(bool checked)
{
    QelGradientLoudSpeakerArray *system = GetBoundSystem();
    QelSystemObject *scene = road.Scene();
    if (!checked || !system || !scene || !system->getAnchor() || !system->getGradientAnchor())
        return;
    if (int(system->getAnchor()->getAnchorPoint()) == kGradientPanelRearCode)
        return;
    system->getGradientAnchor()->setIsFront(false);
    UpdateSpeakerReferencePoint(false);
    if (QelSystemObject *copy = road.PreviewObject())
        copy->SetTransform(scene->GetTransform(), true);
    RigCalculator();
    RefreshMarkers(scene);
    RefreshMarkers(road.PreviewObject());
}

void QelGradientLSObjectSettings::UpdateSpeakerReferencePoint(bool reset)
{
    QelSystemObject *scene = road.Scene();
    QelSystemObject *copy = road.PreviewObject();
    QelGradientLoudSpeakerArray *system = GetBoundSystem();
    if (!scene || !copy || !system || !system->getAnchor())
        return;
    const bool rear = ui->rearRefPt->isChecked();
    // The frame is the array's first cabinet.
    const QList<QelSystemLoudSpeakerElement *> elements = system->getLsSystemelement();
    const QString frame = elements.isEmpty() || !elements.first() ? QString() : elements.first()->getModel();
    QelCustomDoubleSpinBox *const fields[3] = {ui->xRefPos, ui->yRefPos, ui->zRefPos};
    Support::MoveReferenceToFirstCabinet(scene, copy, system->getAnchor(), frame, rear,
                                         rear ? kGradientPanelRearCode : kGradientPanelFrontCode, reset, fields,
                                         [this, system] { emit loudspeakerUpdatedFromObjSettings(system); });
}

void QelGradientLSObjectSettings::UpdateModelReferencePosition(QString, QString)
{
    QelGradientLoudSpeakerArray *system = GetBoundSystem();
    if (!system || !road.Scene() || !system->getAnchor())
        return;
    const double toDisplay = Support::ToDisplay();
    const QelSystemLoudSpeakerAnchor *anchor = system->getAnchor();
    const double shown[3] = {anchor->getX() * toDisplay, anchor->getY() * toDisplay, anchor->getZ() * toDisplay};
    UpdateSpeakerReferencePoint(true);
    // Live: each changed field moves the array through its own edit.
    ui->xRefPos->setValue(shown[0]);
    ui->yRefPos->setValue(shown[1]);
    ui->zRefPos->setValue(shown[2]);
}

// ---------------------------------------------------------------- name and layer

void QelGradientLSObjectSettings::on_insertObjectName_editingFinished()
{
    road.Rename(isHidden());
}

void QelGradientLSObjectSettings::lsRename(QString renamedLsName)
{
    road.LsRename(renamedLsName);
}

void QelGradientLSObjectSettings::updateLayersList()
{
    road.UpdateLayersList();
}

void QelGradientLSObjectSettings::on_layersComboBox_activated(const QString &layerName)
{
    road.selectedLayerName = layerName;
}

void QelGradientLSObjectSettings::MoveLoudSpeakerTodifferentLayerGradient(int)
{
    QelProject *project = Support::ActiveProject();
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
    RefreshMarkers(road.PreviewObject());
}

void QelGradientLSObjectSettings::ApplyZoomToExtent()
{
    road.Zoom();
}

void QelGradientLSObjectSettings::ClearModelSpaceViewForPreview()
{
    road.preview.ClearView();
}

// ---------------------------------------------------------------- centre lines

void QelGradientLSObjectSettings::on_centreLine_toggled(bool checked)
{
    if (!GetBoundSystem())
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

void QelGradientLSObjectSettings::onFrontIndividualCenterlineToggled(bool toggled)
{
    if (!qobject_cast<QPushButton *>(sender()))
        return;
    SetRowCentreLines(false, toggled);
}

void QelGradientLSObjectSettings::onRearIndividualCenterlineToggled(bool)
{
    QPushButton *button = RowCentre(1);
    const bool state = button && button->isChecked();
    QelGradientLoudSpeakerArray *system = GetBoundSystem();
    if (!system)
        return;
    system->setRearIsCenterLine(state);
    SetRowCentreLines(true, state);
}

void QelGradientLSObjectSettings::SetRowCentreLines(bool rear, bool checked)
{
    QelGradientLoudSpeakerArray *system = GetBoundSystem();
    if (!system)
        return;
    const auto mark = [rear, checked](const QList<QelSystemLoudSpeakerElement *> &elements) {
        const int quantity = elements.size() - 1;
        for (int k = 1; k <= quantity; ++k) {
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
    if (!dynamic_cast<QelGradientLoudSpeakerArray *>(array))
        return;
    road.isUpdatingFields = true;
    road.boundSystem = array;
    road.ShowPlacement(true);
    if (array->getAnchor())
        ui->centreLine->setChecked(array->getAnchor()->getIsCenterLine());
    road.isUpdatingFields = false;
    if (centerLineFlag)
        emit GradientSpeakerSettingsChanged(true);
    RigCalculator();
    RefreshMarkers(road.Scene());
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

bool QelGradientLSObjectSettings::eventFilter(QObject *watched, QEvent *event)
{
    if (road.FilterEvent(watched, event, [this] { emit enableToolsForOS(true); }))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void QelGradientLSObjectSettings::UpdateVoltageCaption(int index)
{
    const QString caption = Support::VoltageCaption(index);
    if (!caption.isEmpty())
        ui->gradientEcLabel->setText(caption);
}
