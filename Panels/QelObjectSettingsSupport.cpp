#include "Panels/QelObjectSettingsSupport.h"

#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelObjectFactory.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Undo/QelActionExecution.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QVariant>
#include <QWidget>

#include <vtkDataSet.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>

#include <limits>
#include <vector>

namespace QelObjectSettingsSupport {

namespace {

constexpr int kMetres = 2;
const QString kOutsideLimits = QStringLiteral("Insert position is outside Model View Axis Limits");

int CurrentDistanceUnit()
{
    return QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE);
}

bool RemoveFromLayout(QLayout *layout, QWidget *widget)
{
    if (!layout)
        return false;
    if (layout->indexOf(widget) >= 0) {
        layout->removeWidget(widget);
        return true;
    }
    for (int i = 0; i < layout->count(); ++i) {
        if (RemoveFromLayout(layout->itemAt(i)->layout(), widget))
            return true;
    }
    return false;
}

} // namespace

QelProject *ActiveProject()
{
    return QelProjectManager::GetCurrentInstance()->GetActiveProject();
}

double ToDisplay()
{
    return QelUnitManager::GetUnitFactor(kMetres, CurrentDistanceUnit(), QEL_UNIT_DISTANCE);
}

double ToMetres()
{
    return QelUnitManager::GetUnitFactor(CurrentDistanceUnit(), kMetres, QEL_UNIT_DISTANCE);
}

float RecordValue(const QelPrimitiveProperties &record, int slot)
{
    switch (slot) {
    case 0: return record.getX();
    case 1: return record.getY();
    case 2: return record.getZ();
    case 3: return record.getRotX();
    case 4: return record.getRotY();
    default: return record.getRotZ();
    }
}

void SetRecordValue(QelPrimitiveProperties &record, int slot, float value)
{
    switch (slot) {
    case 0: record.setX(value); break;
    case 1: record.setY(value); break;
    case 2: record.setZ(value); break;
    case 3: record.setRotX(value); break;
    case 4: record.setRotY(value); break;
    default: record.setRotZ(value); break;
    }
}

bool IsValidWith(QelObject *object, int slot, float value)
{
    QelPrimitiveProperties *record = object ? object->GetPrimitiveProperties() : nullptr;
    if (!record)
        return false;
    const float kept = RecordValue(*record, slot);
    SetRecordValue(*record, slot, value);
    const bool valid = object->ArePropertiesValid();
    SetRecordValue(*record, slot, kept);
    return valid;
}

QString PositionCaption()
{
    return QStringLiteral("Reference Point Position ") + QLatin1Char('(')
           + QelUnitManager::ConvertUnitsToString(CurrentDistanceUnit(), QEL_UNIT_DISTANCE, false) + QLatin1Char(')');
}

QelObject *FindSystemGroup(QelProject *project, const QString &name, bool loudspeakers)
{
    if (!project || !project->layerManager)
        return nullptr;
    for (QelLayer *layer : project->layerManager->GetLayerList()) {
        for (QelObject *object : layer->GetObjectList()) {
            if (object->GetPrimitiveType() != QEL_GROUPED_SYSTEM_OBJECT || object->GetName() != name)
                continue;
            const QelObjectAssembly *group = QelObjectAssembly::FromObject(object);
            if (group && group->HasLoudSpeaker() == loudspeakers)
                return object;
        }
    }
    return nullptr;
}

bool FillLayers(QComboBox *combo, QelProject *project, const QelLayer *current)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    if (project)
        combo->addItems(project->GetLayerNames());
    const int index = current ? combo->findText(QString::fromStdString(current->GetLayerName())) : -1;
    if (index >= 0)
        combo->setCurrentIndex(index);
    return index >= 0;
}

void AttachPreview(QelModelSpaceView *view, QBoxLayout *layout)
{
    if (!view || !layout)
        return;
    if (layout->indexOf(view) < 0) {
        if (QWidget *holder = view->parentWidget())
            RemoveFromLayout(holder->layout(), view);
        layout->addWidget(view);
    }
    if (vtkRenderer *renderer = view->GetCurrentRenderer())
        renderer->RemoveAllViewProps();
    view->show();
}

void AddActors(QelModelSpaceView *view, QelObject *object)
{
    vtkRenderer *renderer = view && object ? view->GetCurrentRenderer() : nullptr;
    if (!renderer)
        return;
    for (vtkActor *actor : object->GetViewPort1ActorList())
        renderer->AddActor(actor);
}

void RemoveActors(QelModelSpaceView *view, QelObject *object)
{
    vtkRenderer *renderer = view && object ? view->GetCurrentRenderer() : nullptr;
    if (!renderer)
        return;
    for (vtkActor *actor : object->GetViewPort1ActorList())
        renderer->RemoveActor(actor);
}

void Render(QelModelSpaceView *view)
{
    // One frame once the edit is done, however many parts of it redraw.
    if (view)
        view->RequestRender();
}

void Zoom(QelModelSpaceView *view, QelObject *object, bool zoomIn)
{
    if (!view || !object)
        return;
    double bounds[6];
    for (int axis = 0; axis < 3; ++axis) {
        bounds[2 * axis] = std::numeric_limits<double>::max();
        bounds[2 * axis + 1] = std::numeric_limits<double>::lowest();
    }
    object->CalculateBoundingBox(bounds);
    view->ResetPreviewCanvas(view->GetCurrentRenderer(), bounds, false, zoomIn);
    Render(view);
}

void ColourWithLayer(QelObject *object, QelLayer *layer)
{
    QelActor *actor = object && layer ? QelActor::SafeDownCast(object->GetActor()) : nullptr;
    if (actor)
        actor->GetProperty()->SetColor(layer->GetLayerColor());
}

QelLayer *MoveToLayer(QelObject *object, QelObject *preview, const QString &layerName, QelModelSpaceView *view)
{
    QelProject *project = ActiveProject();
    QelLayerManager *layers = project && object ? project->layerManager : nullptr;
    if (!layers)
        return nullptr;
    QelLayer *from = object->GetLayer();
    QelLayer *to = layers->GetLayerWithName(layerName.toStdString());
    if (!from || !to || from == to)
        return nullptr;
    layers->MoveObjectBetweenLayers(object, from, to);
    to->SetLayerColorToObjects();
    if (preview)
        preview->SetLayer(object->GetLayer());
    Render(view);
    if (QelCanvasManager::Exists())
        QelCanvasManager::GetCanvasManager(nullptr)->Render(false, false, false);
    if (QelActionExecution *undo = project->getActionExe())
        undo->RecordObjectLayerChange(object, from->GetGUID(), to->GetGUID());
    return to;
}

void FollowLayer(QelObject *object, QelObject *preview, QComboBox *combo, QelModelSpaceView *view)
{
    if (!object || !preview)
        return;
    QelLayer *layer = object->GetLayer();
    QelLayer *shown = preview->GetLayer();
    if (layer && (!shown || shown->GetGUID() != layer->GetGUID())) {
        preview->SetLayer(layer);
        const QSignalBlocker blocker(combo);
        combo->setCurrentText(QString::fromStdString(layer->GetLayerName()));
    }
    Render(view);
}

QelObject *BuildGroupPreview(QelObject *group, QelModelSpaceView *view)
{
    if (!group)
        return nullptr;
    QelObject *copy = QelObjectFactory::CreateObject(group->GetPrimitiveType(), false);
    if (!copy)
        return nullptr;
    copy->SetCenterPosition(group->GetCenterPosition());
    vtkSmartPointer<vtkDataSet> mesh;
    mesh.TakeReference(group->GetCloneData());
    if (mesh)
        copy->SetInput(mesh);
    copy->SetPrimitiveProperties(group->GetPrimitiveProperties());
    copy->SetLayer(group->GetLayer());
    copy->SetConversionFactor(1.0);
    copy->SetRepresentation(group->GetRepresentation());
    copy->UpdateMappers();
    std::vector<vtkRenderWindowInteractor *> interactors;
    if (view && view->interactor())
        interactors.push_back(view->interactor());
    copy->Update(interactors, true);
    copy->SetReferencePoint(group->GetReferencePoint(false));
    if (vtkActor *actor = copy->GetActor())
        actor->PickableOff();
    copy->SetPrimitiveProperties(group->GetPrimitiveProperties());
    copy->ApplyPrimitiveProperties(true, false);
    return copy;
}

void FollowFields(QelObject *group, QelObject *copy, const double *metres, const double *degrees)
{
    if (!group || !copy)
        return;
    copy->SetTransform(group->GetTransform(), true);
    QelPrimitiveProperties *record = copy->GetPrimitiveProperties();
    if (!record)
        return;
    for (int axis = 0; axis < 3; ++axis) {
        SetRecordValue(*record, axis, float(metres[axis]));
        if (degrees)
            SetRecordValue(*record, 3 + axis, float(degrees[axis]));
    }
    copy->ApplyPrimitiveProperties(true, false);
}

bool HandleTabWrap(QObject *watched, QEvent *event, QObject *last, bool &pending, QWidget *target)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    if (static_cast<QKeyEvent *>(event)->key() != Qt::Key_Tab)
        return false;
    if (pending) {
        target->setFocus(Qt::OtherFocusReason);
        pending = false;
        return true;
    }
    if (watched == last) {
        pending = true;
        return true;
    }
    return false;
}

void MarkCentralWidget(QWidget *central, QObject *filter)
{
    central->setProperty("name", QStringLiteral("CentralWidget"));
    central->setMouseTracking(true);
    central->installEventFilter(filter);
}

void ChainFocus(std::initializer_list<QWidget *> widgets)
{
    const QWidget *previous = nullptr;
    for (QWidget *widget : widgets) {
        if (previous)
            QWidget::setTabOrder(const_cast<QWidget *>(previous), widget);
        previous = widget;
    }
}

bool RefuseOutsideVenue(const double *point, QelCustomDoubleSpinBox *field, double shown)
{
    if (QelVenueLimiter::GetLimiterInstance()->IsValidPosition(point[0], point[1], point[2]))
        return false;
    // Held down, the key goes on stepping the field: one refusal, one box.
    field->RefuseFurtherSteps();
    QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING, kOutsideLimits, QString());
    {
        const QSignalBlocker blocker(field);
        field->setValue(shown);
    }
    field->setFocus(Qt::OtherFocusReason);
    return true;
}

void RefuseInvalid(QelCustomDoubleSpinBox *field, double shown)
{
    field->RefuseFurtherSteps();
    {
        const QSignalBlocker blocker(field);
        field->setValue(shown);
    }
    QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING, kOutsideLimits, QString());
}

void TypedPoint(QelCustomDoubleSpinBox *const fields[3], int axis, double value, double *point)
{
    const double toMetres = ToMetres();
    for (int i = 0; i < 3; ++i)
        point[i] = (i == axis ? value : fields[i]->value()) * toMetres;
}

bool IsCentralWidgetEnter(QObject *watched, QEvent *event)
{
    return event->type() == QEvent::Enter && watched->property("name").toString() == QLatin1String("CentralWidget");
}

} // namespace QelObjectSettingsSupport
