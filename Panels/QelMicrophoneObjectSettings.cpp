#include "Panels/QelMicrophoneObjectSettings.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelComboBoxDelegate.h"
#include "MainWindow/QelMessageBox.h"
#include "Panels/QelObjectPanelSupport.h"
#include "Panels/QelObjectSettingsSupport.h"
#include "Panels/QelSystemPanelEditStep.h"
#include "Project/QelProject.h"
#include "Systems/QelMicrophone.h"
#include "Systems/QelSystemObject.h"
#include "Undo/QelActionExecution.h"
#include "ui_QelMicrophoneObjectSettings.h"

#include <QEvent>
#include <QSignalBlocker>
#include <QTimer>

#include <vtkDataSet.h>
#include <vtkProperty.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkSmartPointer.h>

#include <vector>

namespace Support = QelObjectSettingsSupport;

namespace {

constexpr int kPredictionDelayMs = 1000;

// The scene object that draws the record: linked once it has looked the
// record up, otherwise filed under the record's name.
QelSystemObject *SceneObjectOf(QelMicrophone *record)
{
    if (!record)
        return nullptr;
    if (record->systemObject)
        return record->systemObject;
    QelProject *project = Support::ActiveProject();
    return project ? QelSystemObject::FromObject(project->microphoneObjects.value(record->name, nullptr)) : nullptr;
}

float Coordinate(const QelMicrophone &record, int axis)
{
    return axis == 0 ? record.x : axis == 1 ? record.y : record.z;
}

void SetCoordinate(QelMicrophone &record, int axis, float value)
{
    (axis == 0 ? record.x : axis == 1 ? record.y : record.z) = value;
}

QelLayer *LayerNamed(QelProject *project, const QString &name)
{
    return project && project->layerManager ? project->layerManager->GetLayerWithName(name.toStdString()) : nullptr;
}

} // namespace

QelMicrophoneObjectSettings::QelMicrophoneObjectSettings(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::QelMicrophoneObjectSettings)
{
    ui->setupUi(this);
    ui->layersComboBox->installEventFilter(this);
    ui->layersComboBox->setItemDelegate(new QelComboBoxDelegate(ui->layersComboBox));
    connect(ui->layersComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &QelMicrophoneObjectSettings::MoveLoudSpeakerTodifferentLayer);
    for (int axis = 0; axis < 3; ++axis)
        Field(axis)->setButtonSymbols(QAbstractSpinBox::NoButtons);
    Support::MarkCentralWidget(ui->widget, this);
    Support::ChainFocus({ui->microphoneLbl, ui->xValue, ui->yValue, ui->zValue});
    ui->zValue->installEventFilter(this);
    editStep = new QelSystemPanelEditStep(this, [this] { return SceneObjectOf(currentMicrophone); });
}

QelMicrophoneObjectSettings::~QelMicrophoneObjectSettings()
{
    delete editStep;
    editStep = nullptr;
    delete ui;
}

QelSystemObject *QelMicrophoneObjectSettings::GetPreviewObject() const
{
    return static_cast<QelSystemObject *>(preview.Copy());
}

QelCustomDoubleSpinBox *QelMicrophoneObjectSettings::Field(int axis) const
{
    return axis == 0 ? ui->xValue : axis == 1 ? ui->yValue : ui->zValue;
}

void QelMicrophoneObjectSettings::FillFields()
{
    const double factor = Support::ToDisplay();
    for (int axis = 0; axis < 3; ++axis) {
        const QSignalBlocker blocker(Field(axis));
        Field(axis)->setValue(Coordinate(*currentMicrophone, axis) * factor);
    }
}

bool QelMicrophoneObjectSettings::IsShownInResponses() const
{
    QelProject *project = Support::ActiveProject();
    return project && currentMicrophone && project->GetCurrentMicrophoneName() == currentMicrophone->name;
}

void QelMicrophoneObjectSettings::updatingValues(QString selectedMicId)
{
    QelProject *project = Support::ActiveProject();
    Support::FillLayers(ui->layersComboBox, project, nullptr);
    currentMicrophone = project ? project->microphones.value(selectedMicId, nullptr) : nullptr;
    if (currentMicrophone) {
        micName = currentMicrophone->name;
        ui->microphoneLbl->setText(micName);
        if (project->layerManager) {
            const QSignalBlocker blocker(ui->layersComboBox);
            ui->layersComboBox->setCurrentText(
                project->layerManager->GetLayerNameWithGUID(currentMicrophone->layerGuid.toStdString()));
        }
        FillFields();
        UpdateObjectForPreview();
    }
    tabToNamePending = false;
}

void QelMicrophoneObjectSettings::UpdateObjectForPreview()
{
    if (!Support::ActiveProject())
        return;
    preview.Attach(ui->microphonePreviewLayout);
    QelSystemObject *source = SceneObjectOf(currentMicrophone);
    if (!source)
        return;
    // The copy's record is its own: the project's microphone map and name
    // list never held it, so a rebuild has nothing to take out of them.
    auto *made = new QelSystemObject();
    made->SetName(QStringLiteral("Preview"));
    vtkSmartPointer<vtkDataSet> mesh;
    mesh.TakeReference(source->GetCloneData());
    if (mesh)
        made->SetInput(mesh);
    made->SetLayer(source->GetLayer());
    made->UpdatePreviewData(source);
    made->SetTransform(source->GetTransform(), true);
    std::vector<vtkRenderWindowInteractor *> interactors;
    if (preview.View() && preview.View()->interactor())
        interactors.push_back(preview.View()->interactor());
    made->Update(interactors, true);
    if (QelMicrophone *record = made->getMicrophone()) {
        const double toMetres = Support::ToMetres();
        for (int axis = 0; axis < 3; ++axis)
            SetCoordinate(*record, axis, float(Field(axis)->value() * toMetres));
        made->UpdateMicModelFromSettings();
    }
    preview.Show(made);
    ApplyZoomToExtent();
}

void QelMicrophoneObjectSettings::ApplyZoomToExtent()
{
    if (currentMicrophone && SceneObjectOf(currentMicrophone))
        preview.Zoom(true);
}

void QelMicrophoneObjectSettings::updateLayersList()
{
    if (!currentMicrophone)
        return;
    QelSystemObject *source = SceneObjectOf(currentMicrophone);
    QelObjectPanelSupport::ShowLayers(ui->layersComboBox, source ? source->GetLayer() : nullptr, preview, true);
}

void QelMicrophoneObjectSettings::UpdatePreviewForLayerChange()
{
    QelLayer *layer = LayerNamed(Support::ActiveProject(), ui->layersComboBox->currentText());
    if (!preview.Copy() || !layer)
        return;
    preview.Copy()->SetLayer(layer);
    for (vtkActor *actor : preview.Copy()->GetViewPort1ActorList()) {
        if (QelActor *drawn = QelActor::SafeDownCast(actor))
            drawn->GetProperty()->SetColor(layer->GetLayerColor());
    }
    preview.Render();
}

void QelMicrophoneObjectSettings::MoveLoudSpeakerTodifferentLayer(int)
{
    QelProject *project = Support::ActiveProject();
    QelMicrophone *record = project ? project->microphones.value(micName, nullptr) : nullptr;
    if (!record)
        return;
    currentMicrophone = record;
    const QString oldGuid = record->layerGuid;
    QelLayer *to = LayerNamed(project, ui->layersComboBox->currentText());
    if (!to)
        return;
    record->layerGuid = to->GetGUID();
    QelLayerManager *layers = project->layerManager;
    QelSystemObject *object = SceneObjectOf(record);
    QelLayer *from = layers ? layers->GetLayerWithGUID(oldGuid.toStdString()) : nullptr;
    if (!object || !from || from == to)
        return;
    UpdatePreviewForLayerChange();
    layers->MoveObjectBetweenLayers(object, from, to);
    to->SetLayerColorToObjects();
    if (QelCanvasManager::Exists())
        QelCanvasManager::GetCanvasManager(nullptr)->Render(false, false, false);
    emit ObjectLayerChanged(to->GetLayerName());
    if (QelActionExecution *undo = project->getActionExe())
        undo->RecordObjectLayerChange(object, oldGuid, to->GetGUID());
}

void QelMicrophoneObjectSettings::on_layersComboBox_activated(const QString &layerName)
{
    QelLayer *layer = LayerNamed(Support::ActiveProject(), layerName);
    if (currentMicrophone && layer)
        currentMicrophone->layerGuid = layer->GetGUID();
}

void QelMicrophoneObjectSettings::EditPosition(int axis, double value)
{
    QelSystemObject *object = SceneObjectOf(currentMicrophone);
    QelPrimitiveProperties *properties = object ? object->GetPrimitiveProperties() : nullptr;
    if (!properties)
        return;
    QelCustomDoubleSpinBox *const fields[3] = {ui->xValue, ui->yValue, ui->zValue};
    double point[3];
    Support::TypedPoint(fields, axis, value, point);
    QelCustomDoubleSpinBox *field = fields[axis];
    const float kept = Coordinate(*currentMicrophone, axis);
    const double shown = kept * Support::ToDisplay();
    if (Support::RefuseOutsideVenue(point, field, shown))
        return;
    const float metres = float(point[axis]);
    if (!Support::IsValidWith(object, axis, metres)) {
        // Refused before the transform bracket opens: nothing to close.
        Support::RefuseInvalid(field, shown);
        return;
    }
    Support::SetRecordValue(*properties, axis, metres);
    SetCoordinate(*currentMicrophone, axis, metres);
    emit microphoneUpdated(currentMicrophone);
    const QString id = object->GetObjectGUID();
    emit microphonePropertiesChangedFromObjectSettings(id, true);
    object->UpdateMicModelFromSettings();
    if (preview.Copy()) {
        if (QelMicrophone *shown = GetPreviewObject()->getMicrophone())
            SetCoordinate(*shown, axis, metres);
        GetPreviewObject()->UpdateMicModelFromSettings();
    }
    if (QelCanvasManager::Exists())
        QelCanvasManager::GetCanvasManager(nullptr)->Render(false, false, false);
    emit microphonePropertiesChangedFromObjectSettings(id, false);
    // The committed value is the input's edit: its step is recorded now
    // (a held key's goes on until the key is let go).
    editStep->FinishUnlessHeld();
    if (IsShownInResponses())
        emit MicroPhoneSettingsChanged(false);
    ApplyZoomToExtent();
}

void QelMicrophoneObjectSettings::on_xValue_valueChanged(double value) { EditPosition(0, value); }
void QelMicrophoneObjectSettings::on_yValue_valueChanged(double value) { EditPosition(1, value); }
void QelMicrophoneObjectSettings::on_zValue_valueChanged(double value) { EditPosition(2, value); }

void QelMicrophoneObjectSettings::onExpressSettingsChanged()
{
    if (!currentMicrophone)
        return;
    FillFields();
    if (IsShownInResponses())
        emit MicroPhoneSettingsChanged(false);
    UpdateObjectForPreview();
    ApplyZoomToExtent();
    if (QelCanvasManager::Exists())
        QelCanvasManager::GetCanvasManager(nullptr)->Refresh();
    // One prediction for a burst of changes, a second after the first.
    if (!predictionTimer) {
        predictionTimer = new QTimer(this);
        predictionTimer->setSingleShot(true);
        connect(predictionTimer, &QTimer::timeout, this, &QelMicrophoneObjectSettings::predict);
        predictionTimer->start(kPredictionDelayMs);
    }
}

void QelMicrophoneObjectSettings::predict()
{
    emit predictOnMicPosChange();
    if (predictionTimer) {
        predictionTimer->deleteLater();
        predictionTimer = nullptr;
    }
}

void QelMicrophoneObjectSettings::on_microphoneLbl_editingFinished()
{
    QelProject *project = Support::ActiveProject();
    if (!isVisible() || !currentMicrophone || !project)
        return;
    const QString newName = ui->microphoneLbl->text().trimmed();
    micName = currentMicrophone->name.trimmed();
    if (newName == micName)
        return;
    if (newName.isEmpty()) {
        ui->microphoneLbl->setText(micName);
        return;
    }
    if (project->microphones.contains(newName)) {
        if (!micName.isEmpty()) {
            ui->microphoneLbl->setText(micName);
            QelMessageBox::MicInsertErrMsg();
        }
        return;
    }
    currentMicrophone->name = newName;
    emit microphoneChanged(ui->microphoneLbl->text().trimmed(), micName);
}

void QelMicrophoneObjectSettings::MicRename(QString renamedMicName)
{
    if (!currentMicrophone)
        return;
    currentMicrophone->name = renamedMicName.trimmed();
    if (ui->microphoneLbl->isVisible())
        ui->microphoneLbl->setText(renamedMicName.trimmed());
}

void QelMicrophoneObjectSettings::UndoRedoSync()
{
    Support::FollowLayer(SceneObjectOf(currentMicrophone), preview.Copy(), ui->layersComboBox, preview.View());
}

void QelMicrophoneObjectSettings::ClearModelSpaceViewForPreview()
{
    preview.ClearView();
}

void QelMicrophoneObjectSettings::UpdateLableWithUnit()
{
    ui->label->setText(Support::PositionCaption());
}

bool QelMicrophoneObjectSettings::eventFilter(QObject *watched, QEvent *event)
{
    if (QelObjectPanelSupport::FilterPanelEvent(
            watched, event, ui->zValue, tabToNamePending, ui->widget_2, ui->layersComboBox, [this] { updateLayersList(); },
            [this] { emit enableToolsForOS(true); }))
        return true;
    return QWidget::eventFilter(watched, event);
}
