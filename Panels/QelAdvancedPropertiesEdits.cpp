// QelAdvancedProperties: the edits the window makes to the object it shows
// (fields, name, layer), and how it keeps in step with changes made
// elsewhere (undo and redo, renames in the geometry table, layer changes,
// the model view's z-axis limits).
#include "Panels/QelAdvancedProperties.h"

#include "Application/QelUnitManager.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Interfaces/QelCustomSlider.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelMessageBox.h"
#include "Panels/QelPropertiesTab.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Undo/QelActionExecution.h"
#include "ui_QelAdvancedProperties.h"
#include "ui_QelAdvancedPropertiesSwitch.h"

#include <QSignalBlocker>

#include <vtkProperty.h>
#include <vtkRenderer.h>

#include <memory>

namespace {

QelProject *ActiveProject()
{
    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    return manager ? manager->GetActiveProject() : nullptr;
}

void RenderModelViews()
{
    if (QelCanvasManager::Exists())
        QelCanvasManager::GetCanvasManager(nullptr)->Render(false, false, false);
}

} // namespace

// ---------------------------------------------------------------- fields

void QelAdvancedProperties::MirrorIntoTab(const char *name, double value) const
{
    auto *field = primitivePropertyTab->findChild<QDoubleSpinBox *>(QString::fromLatin1(name));
    if (field)
        field->setValue(value);
}

void QelAdvancedProperties::MirrorSlider(const char *name, double angle) const
{
    if (!primitivePropertyTab)
        return;
    auto *slider = primitivePropertyTab->findChild<QSlider *>(QString::fromLatin1(name));
    if (!slider)
        return;
    const QSignalBlocker blocker(slider);
    // Toward zero: 30.7 is 30 and -30.7 is -30.
    slider->setValue(static_cast<int>(angle));
}

void QelAdvancedProperties::onXPosValueChanged(double) { UpdateObjectProperties(); }
void QelAdvancedProperties::onYPosValueChanged(double) { UpdateObjectProperties(); }
void QelAdvancedProperties::onZPosValueChanged(double) { UpdateObjectProperties(); }
void QelAdvancedProperties::onDimensionSpinbox1ValueChanged(double) { UpdateObjectProperties(); }
void QelAdvancedProperties::onDimensionSpinbox2ValueChanged(double) { UpdateObjectProperties(); }
void QelAdvancedProperties::onDimensionSpinbox3ValueChanged(double) { UpdateObjectProperties(); }
void QelAdvancedProperties::onDimensionSpinbox4ValueChanged(double) { UpdateObjectProperties(); }

void QelAdvancedProperties::onTiltValueChanged(double value)
{
    MirrorSlider("horizontalSlider_3", value);
    UpdateObjectProperties();
}

void QelAdvancedProperties::onRollValueChanged(double value)
{
    MirrorSlider("horizontalSlider", value);
    UpdateObjectProperties();
}

void QelAdvancedProperties::onToeValueChanged(double value)
{
    MirrorSlider("horizontalSlider_2", value);
    UpdateObjectProperties();
}

void QelAdvancedProperties::UpdateObjectProperties()
{
    if (!curFocusObject || !localObject || !primitivePropertyTab)
        return;
    QelProject *project = ActiveProject();
    QelPrimitiveProperties *own = curFocusObject->GetPrimitiveProperties();
    if (!project || !own)
        return;
    own->SetType(curFocusObject->GetPrimitiveType());
    std::unique_ptr<QelPrimitiveProperties> backup(CopyOfRecord(curFocusObject));

    const double toMetres = StoringFactor();
    primitivePropertyTab->BlockSignalsForFields(true);
    MirrorIntoTab("lineEditXPos", ui->xPos->value());
    MirrorIntoTab("lineEditYPos", ui->yPos->value());
    MirrorIntoTab("lineEditZPos", ui->zPos->value());
    MirrorIntoTab("lineEditXRot", ui->roll->value());
    MirrorIntoTab("lineEditYRot", ui->tilt->value());
    MirrorIntoTab("lineEditZRot", ui->toe->value());
    own->setX(FieldValue(ui->xPos, own->getX(), toMetres));
    own->setY(FieldValue(ui->yPos, own->getY(), toMetres));
    own->setZ(FieldValue(ui->zPos, own->getZ(), toMetres));
    own->setRotX(FieldValue(ui->roll, own->getRotX(), 1.0));
    own->setRotY(FieldValue(ui->tilt, own->getRotY(), 1.0));
    own->setRotZ(FieldValue(ui->toe, own->getRotZ(), 1.0));
    DimensionsFromFields(own, toMetres);
    switch (own->GetType()) {
    case QEL_CUBOID:
        MirrorIntoTab("WidthSpinBox", ui->dimensionSpinbox1->value());
        MirrorIntoTab("heightSpinBox", ui->dimensionSpinbox2->value());
        MirrorIntoTab("depthSpinBox", ui->dimensionSpinbox3->value());
        break;
    case QEL_CYLINDER:
        MirrorIntoTab("heightSpinBox", ui->dimensionSpinbox2->value());
        MirrorIntoTab("radiusSpinBox", ui->dimensionSpinbox4->value());
        break;
    case QEL_RECTANGLE:
        MirrorIntoTab("WidthSpinBox", ui->dimensionSpinbox1->value());
        MirrorIntoTab("depthSpinBox", ui->dimensionSpinbox3->value());
        break;
    case QEL_HALF_OCTAGON:
        MirrorIntoTab("WidthSpinBox", ui->dimensionSpinbox1->value());
        MirrorIntoTab("heightSpinBox", ui->dimensionSpinbox2->value());
        break;
    case QEL_TRAPEZOID:
        MirrorIntoTab("WidthSpinBox", ui->dimensionSpinbox1->value());
        MirrorIntoTab("heightSpinBox", ui->dimensionSpinbox2->value());
        MirrorIntoTab("depthSpinBox", ui->dimensionSpinbox3->value());
        MirrorIntoTab("rearWidthSpinBox", ui->dimensionSpinbox4->value());
        break;
    case QEL_ELLIPSE:
        MirrorIntoTab("segmentLenSpinBox", ui->dimensionSpinbox3->value());
        MirrorIntoTab("totalAngleSpinBox", ui->dimensionSpinbox4->value());
        break;
    default:
        break;
    }
    primitivePropertyTab->BlockSignalsForFields(false);

    // The venue limits are asked first: a bracket opened for a change that is
    // then refused would stay open, and the next change's record would start
    // from this one's placement.
    if (!curFocusObject->ApplyPrimitiveProperties(false, true)) {
        RestoreRecord(backup.get());
        return;
    }
    const QString guid = curFocusObject->GetObjectGUID();
    project->RecordObjectTransformBegin(guid, false);
    curFocusObject->ApplyPrimitiveProperties(false, false);

    localObject->SetPrimitiveProperties(own);
    ApplyRecordToLocalObject();
    localObject->UpdateMappers();
    curFocusObject->UpdateOCCShape();
    curFocusObject->UpdateLSTransform(nullptr);
    const bool listening = curFocusObject->ContainsPrediction();
    if (listening)
        curFocusObject->setIsObjPropChanged(true);
    ValidationOfBoundsForListeningSurface();
    if (curFocusObject->GetPrimitiveType() == QEL_FREE_DRAW)
        curFocusObject->UpdatePropertiesWithTransform();

    if (QelPrimitiveProperties *tabRecord = primitivePropertyTab->getPrimitivePropertiesOnUI()) {
        tabRecord->SetType(curFocusObject->GetPrimitiveType());
        tabRecord->DeepCopy(own);
        tabRecord->ApplyFactor(DisplayFactor());
    }
    if (listening)
        ClearPressureMap();
    RenderPreview();
    FitPreviewToObject();
    RenderModelViews();
    project->RecordObjectTransformEnd(guid, false, true, true, true, false);
}

void QelAdvancedProperties::RestoreRecord(QelPrimitiveProperties *previous)
{
    QelPrimitiveProperties shown;
    shown.SetType(previous->GetType());
    shown.DeepCopy(previous);
    shown.ApplyFactor(DisplayFactor());
    // The copy is given the record in metres by ReflectProperites.
    ReflectProperites(&shown);
    if (QelPrimitiveProperties *tabRecord = primitivePropertyTab->getPrimitivePropertiesOnUI()) {
        tabRecord->SetType(shown.GetType());
        tabRecord->DeepCopy(&shown);
    }
    primitivePropertyTab->ReflectPropertiesOnUI();
    curFocusObject->GetPrimitiveProperties()->DeepCopy(previous);
    if (localObject)
        localObject->SetPrimitiveProperties(previous);
}

// ---------------------------------------------------------------- name

void QelAdvancedProperties::onObjectNameEditingFinished()
{
    QelProject *project = ActiveProject();
    if (!curFocusObject || !project)
        return;
    const QString oldName = curFocusObject->GetName().trimmed();
    const QString newName = ui->objectName->text().trimmed();
    if (oldName == newName)
        return;
    if (newName.isEmpty()) {
        ui->objectName->setText(oldName);
        return;
    }
    if (!project->IsAcceptableNameForObjectType(newName, curFocusObject->GetPrimitiveType())
        || project->geometryObjects.contains(newName)) {
        ui->objectName->setText(oldName);
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING,
                                   QStringLiteral("Geometry name ") + newName + QStringLiteral(" is already exists"),
                                   QString());
        return;
    }
    emit nameChanged(oldName, newName);
    project->RenameObject(curFocusObject, newName);
}

void QelAdvancedProperties::RenamedExternally(const QString &oldName, const QString &newName)
{
    if (ui->objectName->text() == oldName)
        ui->objectName->setText(newName.trimmed());
}

// ---------------------------------------------------------------- layers

void QelAdvancedProperties::layerSelection(const QString &layerName)
{
    QelProject *project = ActiveProject();
    if (!curFocusObject || !project || !project->layerManager)
        return;
    QelLayer *target = project->layerManager->GetLayerWithName(layerName.toStdString());
    QelLayer *source = curFocusObject->GetLayer();
    if (!target || !source || target == source)
        return;
    project->layerManager->MoveObjectBetweenLayers(curFocusObject, source, target);
    target->SetLayerColorToObjects();
    if (localObject)
        localObject->SetLayer(target);
    emit ObjectLayerChanged(target->GetLayerName());
    RenderPreview();
    RenderModelViews();
    if (QelActionExecution *actions = project->getActionExe())
        actions->RecordObjectLayerChange(curFocusObject, source->GetGUID(), target->GetGUID());
}

void QelAdvancedProperties::RemoveLocalObjectActors()
{
    vtkRenderer *renderer = PreviewRenderer();
    if (!renderer || !localObject)
        return;
    for (int face = 0; face < localObject->GetNumberOfFaces(); ++face)
        for (bool through : {false, true})
            if (QelActor *actor = localObject->GetListeningSurface(face, through))
                renderer->RemoveActor(actor);
    if (vtkActor *actor = localObject->GetActor())
        renderer->RemoveActor(actor);
}

void QelAdvancedProperties::LayerOperation(const QString &layerName, const QString &, int operation)
{
    QelCustomComboBox *layers = ui->layerComboBox;
    switch (operation) {
    case 2: {
        const QSignalBlocker blocker(layers);
        layers->clear();
        QelProject *project = ActiveProject();
        if (!project || !project->layerManager || !curFocusObject)
            return;
        const QStringList names = project->GetLayerNames();
        if (!names.isEmpty())
            layers->addItems(names);
        QelLayer *layer = curFocusObject->GetLayer();
        if (!layer)
            return;
        const QString current = project->layerManager->GetLayerNameWithGUID(layer->GetGUID().toStdString());
        if (names.contains(current))
            layers->setCurrentText(current);
        if (QelActor *actor = localObject ? QelActor::SafeDownCast(localObject->GetActor()) : nullptr) {
            const double *colour = layer->GetLayerColor();
            actor->GetProperty()->SetColor(colour[0], colour[1], colour[2]);
        }
        RenderPreview();
        return;
    }
    case 1:
        layers->addItem(layerName);
        return;
    case 0: {
        if (!curFocusObject)
            return;
        const bool shownLayer = layers->currentText() == layerName;
        if (shownLayer) {
            RemoveLocalObjectActors();
            HideAllElements();
            RenderPreview();
            // The object went with its layer.
            curFocusObject = nullptr;
        }
        const QSignalBlocker blocker(layers);
        const int index = layers->findText(layerName);
        if (index >= 0) {
            layers->removeItem(index);
            if (shownLayer)
                layers->setCurrentIndex(std::max(0, index - 1));
        }
        return;
    }
    default:
        return;
    }
}

// ---------------------------------------------------------------- undo, redo and limits

void QelAdvancedProperties::UndoRedoSync()
{
    if (!curFocusObject || !localObject)
        return;
    vtkRenderer *renderer = PreviewRenderer();
    const int faces = std::min(curFocusObject->GetNumberOfFaces(), localObject->GetNumberOfFaces());
    for (int face = 0; face < faces; ++face) {
        const int prediction = curFocusObject->GetFacePredictionState(face);
        if (prediction != localObject->GetFacePredictionState(face)) {
            if (prediction <= 0 && renderer)
                if (QelActor *actor = localObject->GetListeningSurface(face, false))
                    renderer->RemoveActor(actor);
            localObject->SetFaceAsListeningSurface(face, prediction > 0 ? 1 : 0,
                                                   curFocusObject->GetLSOffsetForFace(face), true, false);
            if (prediction > 0 && renderer)
                if (QelActor *actor = localObject->GetListeningSurface(face, false))
                    renderer->AddActor(actor);
        }
        const int through = curFocusObject->GetFaceThroughState(face);
        if (through != localObject->GetFaceThroughState(face)) {
            if (through > 0 && renderer)
                if (QelActor *actor = localObject->GetListeningSurface(face, true))
                    renderer->RemoveActor(actor);
            localObject->SetAsThrough(face, through > 0 ? 1 : 0, true, false);
            if (through <= 0 && renderer)
                if (QelActor *actor = localObject->GetListeningSurface(face, true))
                    renderer->AddActor(actor);
        }
    }
    QelLayer *layer = curFocusObject->GetLayer();
    QelLayer *copyLayer = localObject->GetLayer();
    if (layer && (!copyLayer || copyLayer->GetGUID() != layer->GetGUID())) {
        localObject->SetLayer(layer);
        const QSignalBlocker blocker(ui->layerComboBox);
        ui->layerComboBox->setCurrentText(QString::fromStdString(layer->GetLayerName()));
    }
    if (curFocusObject->GetNumberOfFaces() > 0) {
        UpdateCheckbox();
        UpdateMasterCheckbox(1);
        UpdateMasterCheckbox(2);
    }
    emit AdvancedPropertiesChanged();
    RenderPreview();
}

void QelAdvancedProperties::ZaxisLimitValueChanged(double Zmax, double Zmin)
{
    zAxisMax = Zmax;
    zAxisMin = Zmin;
    QelProject *project = ActiveProject();
    if (!project || !project->layerManager)
        return;
    bool reset = false;
    for (QelLayer *layer : project->layerManager->GetLayerList()) {
        if (!layer || layer->HasDXFModel() || layer->HasSKPModel())
            continue;
        for (QelObject *object : layer->GetObjectList()) {
            if (!object || object->GetPrimitiveType() == QEL_SYSTEM_OBJECT || !object->ContainsPrediction())
                continue;
            for (int face = 0; face < object->GetNumberOfFaces(); ++face) {
                if (object->GetFacePredictionState(face) > 0 && !object->isOffsetWithinBounds(face)) {
                    object->SetOffsetForListeningSurface(face, 0.0);
                    reset = true;
                }
            }
        }
    }
    if (reset)
        WarnOffsetsReset();
}

// ---------------------------------------------------------------- reset

void QelAdvancedProperties::Synch()
{
    if (localObject) {
        RemoveLocalObjectActors();
        RemoveHoverHighlight();
        delete localObject;
        localObject = nullptr;
    }
    curFocusObject = nullptr;
    QelCustomComboBox *layers = ui->layerComboBox;
    const QSignalBlocker blocker(layers);
    layers->clear();
    // The rows' widgets are released with the rows: nothing may reach them
    // through the lists afterwards (the field blocking reads the offsets).
    predictionCheckBoxes.clear();
    throughCheckBoxes.clear();
    reflectiveCheckBoxes.clear();
    offsetSpinBoxes.clear();
    switchUi->objectFaceTable->setRowCount(0);
    QelProject *project = ActiveProject();
    if (!project || !project->layerManager)
        return;
    for (QelLayer *layer = project->layerManager->GetFirstLayer(); layer;
         layer = project->layerManager->GetNextLayer()) {
        if (!layer->IsLocked() && !layer->HasDXFModel() && !layer->HasSKPModel())
            layers->addItem(QString::fromStdString(layer->GetLayerName()));
    }
}
