// QelModelSpaceView: what a click or a rubber band means for the current
// tool, the pick routine that forgives a click a few pixels beside a thin
// outline, and the point markers of the vertex and tape tools.
#include "Interfaces/QelModelSpaceView.h"

#include "Application/QelLogWriter.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelAxesIndicator.h"
#include "Graphics/QelCameraObject.h"
#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelHalfOctagon.h"
#include "Graphics/QelModifier.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelTrimEntity.h"
#include "Interfaces/QelInteractorStyle.h"
#include "Layers/QelLayer.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"

#include <QList>

#include <vtkAreaPicker.h>
#include <vtkCellArray.h>
#include <vtkCellPicker.h>
#include <vtkLinearTransform.h>
#include <vtkMapper.h>
#include <vtkNew.h>
#include <vtkPointPicker.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProp3DCollection.h>
#include <vtkPropCollection.h>
#include <vtkPropPicker.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <vector>

namespace {

// The operand of a prepared subtraction under the pixel: the one drawn there
// (a face, or a line of a wireframe), else, as a wireframe shows its inside,
// the smallest one whose outline on the screen holds the pixel. Null when
// neither operand is there.
QelActor *SubtractOperandAtPixel(vtkRenderer *renderer, int x, int y, const QelModifier *modifier)
{
    if (!renderer || !modifier)
        return nullptr;
    QList<QelActor *> operands;
    for (QelObject *object : {modifier->GetFirstOperand(), modifier->GetSecondOperand()}) {
        if (QelActor *actor = object ? QelActor::SafeDownCast(object->GetActor()) : nullptr)
            operands << actor;
    }
    if (operands.isEmpty())
        return nullptr;
    vtkNew<vtkPropPicker> drawn;
    drawn->PickFromListOn();
    for (QelActor *actor : operands)
        drawn->AddPickList(actor);
    if (drawn->PickProp(x, y, renderer) && drawn->GetViewProp()) {
        if (QelActor *hit = QelActor::SafeDownCast(drawn->GetViewProp()))
            return hit;
    }
    QelActor *smallest = nullptr;
    double smallestArea = 0.0;
    for (QelActor *actor : operands) {
        double bounds[6];
        actor->GetBounds(bounds);
        double low[2] = {1e300, 1e300}, high[2] = {-1e300, -1e300};
        for (int corner = 0; corner < 8; ++corner) {
            renderer->SetWorldPoint(bounds[corner & 1], bounds[2 + ((corner >> 1) & 1)], bounds[4 + ((corner >> 2) & 1)],
                                    1.0);
            renderer->WorldToDisplay();
            const double *at = renderer->GetDisplayPoint();
            for (int axis = 0; axis < 2; ++axis) {
                low[axis] = std::min(low[axis], at[axis]);
                high[axis] = std::max(high[axis], at[axis]);
            }
        }
        if (x < low[0] || x > high[0] || y < low[1] || y > high[1])
            continue;
        const double area = (high[0] - low[0]) * (high[1] - low[1]);
        if (!smallest || area < smallestArea) {
            smallest = actor;
            smallestArea = area;
        }
    }
    return smallest;
}

QelProject *ActiveProjectModelSpaceViewPicking()
{
    QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
    return projects ? projects->GetActiveProject() : nullptr;
}

bool IsDrawing(const QelObject *object)
{
    const QEL_OBJECT_TYPE kind = object->GetPrimitiveType();
    return kind == QEL_DXF_MODEL || kind == QEL_SKP_MODEL;
}

bool OnLockedLayer(const QelObject *object)
{
    return object->GetLayer() && object->GetLayer()->IsLocked();
}

// The vertices of a free drawing as the panel lists them: x, y, z per point.
bool FreeDrawPoints(QelObject *object, std::vector<float> &out)
{
    auto *drawing = dynamic_cast<QelFreeDraw *>(object);
    if (!drawing || object->GetPrimitiveType() != QEL_FREE_DRAW || !drawing->GetVTKPoints())
        return false;
    vtkPoints *points = drawing->GetVTKPoints();
    out.clear();
    out.reserve(static_cast<size_t>(points->GetNumberOfPoints()) * 3);
    for (vtkIdType i = 0; i < points->GetNumberOfPoints(); ++i) {
        const double *p = points->GetPoint(i);
        out.push_back(static_cast<float>(p[0]));
        out.push_back(static_cast<float>(p[1]));
        out.push_back(static_cast<float>(p[2]));
    }
    return true;
}

const double kWhite[3] = {1.0, 1.0, 1.0};

// A subtraction that goes through deletes both its sources, and their actors
// with them: the view's last picked actor must not outlive its object.
int Subtract(QelProject *project, QelModifier *modifier, QelObject *picked, bool selectionHoldsOperands,
             QelActor *&current)
{
    const QString currentId = current ? current->GetActorID() : QString();
    const int result = modifier->PerformSubtract(project, picked, selectionHoldsOperands);
    if (current && result == QelModifier::MODIFIER_DONE && !project->GetObjectById(currentId))
        current = nullptr;
    return result;
}

} // namespace

QelActor *QelModelSpaceView::NewPointMarker(vtkActor *actor, long long id, double pointSize, const double *colour)
{
    vtkDataSet *input = actor && actor->GetMapper() ? actor->GetMapper()->GetInput() : nullptr;
    if (!input || id < 0 || id >= input->GetNumberOfPoints())
        return nullptr;
    double point[3];
    input->GetPoint(static_cast<vtkIdType>(id), point);
    if (auto *user = vtkLinearTransform::SafeDownCast(actor->GetUserTransform()))
        user->TransformPoint(point, point);
    vtkNew<vtkPoints> points;
    points->InsertNextPoint(point);
    vtkNew<vtkCellArray> vertices;
    const vtkIdType only = 0;
    vertices->InsertNextCell(1, &only);
    vtkNew<vtkPolyData> data;
    data->SetPoints(points);
    data->SetVerts(vertices);
    vtkNew<vtkPolyDataMapper> mapper;
    mapper->SetInputData(data);
    QelActor *marker = QelActor::New();
    marker->SetMapper(mapper);
    marker->GetProperty()->SetPointSize(pointSize);
    marker->GetProperty()->SetOpacity(1.0);
    marker->GetProperty()->SetColor(colour[0], colour[1], colour[2]);
    marker->PickableOff();
    return marker;
}

void QelModelSpaceView::ReleaseMarker(vtkRenderer *renderer, QelActor *&marker)
{
    if (!marker)
        return;
    if (renderer)
        renderer->RemoveActor(marker);
    marker->Delete();
    marker = nullptr;
}

void QelModelSpaceView::RetrieveOriginalPolyData(vtkDataSet *data, int count)
{
    auto *poly = vtkPolyData::SafeDownCast(data);
    if (!poly || !poly->GetPoints())
        return;
    vtkPoints *old = poly->GetPoints();
    const vtkIdType kept = std::min<vtkIdType>(old->GetNumberOfPoints(), std::max(count, 0));
    vtkNew<vtkPoints> points;
    points->SetDataType(old->GetDataType());
    points->SetNumberOfPoints(kept);
    for (vtkIdType i = 0; i < kept; ++i)
        points->SetPoint(i, old->GetPoint(i));
    poly->SetPoints(points);
    poly->Modified();
}

vtkSmartPointer<vtkDataSet> QelModelSpaceView::OutlineCopy(QelObject *object, bool &closed)
{
    closed = object->GetPrimitiveType() != QEL_FREE_DRAW || object->IsClosedSurface();
    vtkSmartPointer<vtkDataSet> data;
    data.TakeReference(object->GetData(false));
    if (!data)
        return data;
    if (object->GetPrimitiveType() == QEL_FREE_DRAW) {
        auto *drawing = dynamic_cast<QelFreeDraw *>(object);
        const vtkIdType drawn = drawing && drawing->GetVTKPoints() ? drawing->GetVTKPoints()->GetNumberOfPoints() : 0;
        RetrieveOriginalPolyData(data, int(drawn));
    } else if (object->GetPrimitiveType() == QEL_RECTANGLE) {
        RetrieveOriginalPolyData(data, 4);
    }
    return data;
}

bool QelModelSpaceView::isIntersecting(QelObject *object, int *corner1, int *corner2)
{
    if (!object || !corner1 || !corner2)
        return false;
    // The object hands out a copy that is ours to cut; its own data stays as it is.
    bool closed = true;
    const vtkSmartPointer<vtkDataSet> data = OutlineCopy(object, closed);
    if (!data)
        return false;

    const float x1 = static_cast<float>(corner1[0]), y1 = static_cast<float>(corner1[1]);
    const float x2 = static_cast<float>(corner2[0]), y2 = static_cast<float>(corner2[1]);
    const Vector edges[4][2] = {{{x1, y1}, {x2, y1}}, {{x2, y1}, {x2, y2}}, {{x2, y2}, {x1, y2}}, {{x1, y2}, {x1, y1}}};

    auto toDisplay = [this](const double *world) {
        currentRenderer->SetWorldPoint(world[0], world[1], world[2], 1.0);
        currentRenderer->WorldToDisplay();
        const double *d = currentRenderer->GetDisplayPoint();
        return Vector{static_cast<float>(d[0]), static_cast<float>(d[1])};
    };

    bool crossed = false;
    const vtkIdType n = data->GetNumberOfPoints();
    for (vtkIdType i = 0; i < n && !crossed; ++i) {
        const bool closing = i == n - 1;
        if (closing && !closed)
            break;
        double a[3], b[3];
        data->GetPoint(i, a);
        data->GetPoint(closing ? 0 : i + 1, b);
        const Vector start = toDisplay(a);
        const Vector end = toDisplay(b);
        for (const auto &edge : edges) {
            double at[2];
            if (QelModifier::DoLineSegmentIntersection(start, end, edge[0], edge[1], at)) {
                crossed = true;
                break;
            }
        }
    }
    return crossed;
}

QelActor *QelModelSpaceView::PickActor(const int &x, const int &y, bool acceptWithoutOutline)
{
    QelProject *project = ActiveProjectModelSpaceViewPicking();
    if (!project || !currentRenderer)
        return nullptr;
    vtkNew<vtkPropPicker> exact;
    exact->PickFromListOn();
    pickList->InitTraversal();
    while (vtkProp *prop = pickList->GetNextProp())
        exact->AddPickList(prop);
    if (exact->PickProp(x, y, currentRenderer) && exact->GetViewProp())
        return QelActor::SafeDownCast(exact->GetViewProp());

    // The box search is for thin outlines: venue geometry drawn as wireframes,
    // as a new project draws it. How loudspeakers and microphones are drawn
    // does not matter here.
    if (!project->projectSettings || project->projectSettings->geometryRepresentation != QEL_WIREFRAME)
        return nullptr;
    vtkNew<vtkAreaPicker> area;
    if (!area->AreaPick(x - 6, y - 6, x + 6, y + 6, currentRenderer) || !area->GetPath())
        return nullptr;
    vtkProp3DCollection *props = area->GetProp3Ds();
    if (!props || props->GetNumberOfItems() == 0)
        return nullptr;
    props->InitTraversal();
    auto *actor = QelActor::SafeDownCast(props->GetNextProp3D());
    QelObject *owner = actor ? actor->GetOwner() : nullptr;
    if (!owner || IsDrawing(owner))
        return nullptr;
    int corner1[2] = {x - 6, y - 6};
    int corner2[2] = {x + 6, y + 6};
    if (acceptWithoutOutline || isIntersecting(owner, corner1, corner2))
        return actor;
    return nullptr;
}

void QelModelSpaceView::onPickPrimitive(const int &x, const int &y, const QelTools &tool, bool doubleClick,
                                        bool acceptWithoutOutline)
{
    vtkRenderWindow *window = renderWindow();
    window->Render();
    QelProject *project = ActiveProjectModelSpaceViewPicking();

    switch (tool) {
    case QEL_TOOLS_TRIM:
        if (!trimEntities.empty()) {
            // A click on a marked piece unmarks it (the first match only).
            vtkNew<vtkCellPicker> picker;
            picker->SetTolerance(0.005);
            picker->Pick(x, y, 0.0, currentRenderer);
            if (vtkProp *hit = picker->GetViewProp()) {
                for (auto it = trimEntities.begin(); it != trimEntities.end(); ++it) {
                    QelTrimEntity *entity = *it;
                    if (!entity || entity->actor != hit)
                        continue;
                    currentRenderer->RemoveActor(entity->actor);
                    entity->actor->Delete();
                    entity->actor = nullptr;
                    if (entity->polyData)
                        entity->polyData->Delete();
                    delete entity;
                    trimEntities.erase(it);
                    break;
                }
            }
            emit RefreshCanvas();
        } else {
            vtkNew<vtkPropPicker> picker;
            picker->PickFromListOn();
            pickList->InitTraversal();
            while (vtkProp *prop = pickList->GetNextProp())
                picker->AddPickList(prop);
            picker->PickProp(x, y, currentRenderer);
            vtkProp *hit = picker->GetViewProp();
            if (!hit) {
                if (currentActor)
                    currentActor->GetProperty()->SetLineWidth(1.0f);
                if (trimPreviewActor) {
                    currentRenderer->RemoveActor(trimPreviewActor);
                    trimPreviewActor->Delete();
                    trimPreviewActor = nullptr;
                }
            } else if (!currentActor) {
                currentActor = QelActor::SafeDownCast(hit);
            }
            emit RefreshCanvas();
        }
        break;
    case QEL_TOOLS_SELECT_VERTEX: {
        vtkNew<vtkPointPicker> picker;
        picker->Pick(x, y, 0.0, currentRenderer);
        const vtkIdType id = picker->GetPointId();
        RemoveVertexHighlight();
        auto *actor = id != -1 ? QelActor::SafeDownCast(picker->GetActor()) : nullptr;
        QelObject *owner = actor ? actor->GetOwner() : nullptr;
        if (owner && owner->GetPrimitiveType() != QEL_SYSTEM_OBJECT && !IsDrawing(owner) && !actor->IsLocked()) {
            if (owner->GetPrimitiveType() == QEL_HALF_OCTAGON && id < 312) {
                auto *octagon = dynamic_cast<QelHalfOctagon *>(owner);
                if (octagon && !octagon->getEndPoints().contains(static_cast<int>(id)))
                    return;
            }
            if (vtkPolyData::SafeDownCast(actor->GetMapper() ? actor->GetMapper()->GetInput() : nullptr))
                actor->SetRefPointId(id);
            QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, QStringLiteral("VTK Major version greater to 5"));
            vertexHighlightActor = NewPointMarker(actor, id, 8.0, actor->GetProperty()->GetColor());
            if (vertexHighlightActor) {
                currentRenderer->AddActor(vertexHighlightActor);
                vertexHighlighted = true;
            }
        }
        interactor()->Render();
        break;
    }
    case QEL_TOOLS_DISTANCE_TAPE: {
        vtkNew<vtkPointPicker> picker;
        picker->SetTolerance(0.005);
        picker->Pick(x, y, 0.0, currentRenderer);
        const vtkIdType id = picker->GetPointId();
        const double *world = picker->GetPickPosition();
        if (id != -1 && picker->GetActor()
            && QelVenueLimiter::GetLimiterInstance()->IsValidPosition(world[0], world[1], world[2])) {
            QelActor *marker = NewPointMarker(picker->GetActor(), id, 10.0, kWhite);
            if (marker) {
                if (distanceTapeCleared) {
                    ClearAllDistanceTapeActors();
                    distanceTapeStartMarker = marker;
                } else {
                    ReleaseMarker(currentRenderer, distanceTapeEndMarker);
                    distanceTapeEndMarker = marker;
                }
                ReleaseMarker(currentRenderer, distanceTapeHoverMarker);
                currentRenderer->AddActor(marker);
                double centre[3];
                const double *c = marker->GetCenter();
                for (int i = 0; i < 3; ++i)
                    centre[i] = c[i];
                CalculateDistanceAndRenderActor(centre);
            }
        }
        interactor()->Render();
        break;
    }
    case QEL_TOOLS_SUBTRACT: {
        // Of the two operands, the one under the pointer in every representation.
        QelActor *hit = SubtractOperandAtPixel(currentRenderer, x, y, project ? project->getModifierTool() : nullptr);
        if (!hit)
            hit = PickActor(x, y, acceptWithoutOutline);
        if (project && hit) {
            currentActor = hit;
            if (QelModifier *modifier = project->getModifierTool()) {
                const int result = Subtract(project, modifier, hit->GetOwner(), true, currentActor);
                emit subtractResult(result);
                project->ReleaseModifierTool();
            }
            emit selectTool(QEL_TOOLS_SELECT);
        }
        break;
    }
    default: {
        QelActor *hit = PickActor(x, y, acceptWithoutOutline);
        if (!hit) {
            const bool controlHeld = interactor()->GetControlKey() != 0;
            if ((tool == QEL_TOOLS_MOVE || tool == QEL_TOOLS_ROTATE || (tool == QEL_TOOLS_SELECT && !controlHeld))
                && currentActor) {
                currentActor->SetGripper(0);
                currentActor = nullptr;
                if (project) {
                    project->HighLightActors(false);
                    emit RefreshCanvas();
                }
            } else if (tool == QEL_TOOLS_MIRROR && project) {
                project->HighLightActors(false);
                emit RefreshCanvas();
            }
            break;
        }
        if (currentActor && currentActor != hit)
            currentActor->SetGripper(0);
        RemoveVertexHighlight();
        currentActor = hit;
        // A camera marker acts on a double click only: the canvas then shows
        // that camera's view.
        if (auto *camera = static_cast<QelCameraObject *>(hit->GetUserData())) {
            if (doubleClick && QelCanvasManager::Exists())
                QelCanvasManager::GetCanvasManager(nullptr)->SetViewportToCanvas(camera->GetCameraId(),
                                                                                canvasPosition);
            break;
        }
        QelObject *owner = hit->GetOwner();
        QelAxesIndicator *handle = hit->GetAxisIndicator();
        if (tool == QEL_TOOLS_MOVE || tool == QEL_TOOLS_ROTATE) {
            if (handle && tool == QEL_TOOLS_MOVE && !handle->getIsScalingEnabled()) {
                QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING, QStringLiteral("Scaling for system object is not available"),
                                           QString());
                return;
            }
            if (handle && tool == QEL_TOOLS_ROTATE && !handle->getIsRotationEnabled()) {
                QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING, QStringLiteral("Rotation for microphone is not available"),
                                           QString());
                return;
            }
            hit->SetInteractor(interactor());
            if (handle)
                handle->SetInteractor(interactor());
            hit->SetGripper(1);
            if (handle)
                handle->SetTool(tool);
            if (project && owner) {
                QelObject *object = project->GetObjectById(hit->GetActorID());
                std::vector<float> points;
                if (object && FreeDrawPoints(object, points))
                    emit LoadFreeDrawPointsSignal(points);
                if (object)
                    QelObjectPropertiesMapper::GetSharedInstance()->UpdatePropertiesOnUI(
                        object->GetPrimitiveProperties(), false);
                project->AddToPickedList(hit->GetActorID(), true);
                project->HighLightActors(true);
                emit RefreshCanvas();
            }
        } else if (tool == QEL_TOOLS_MIRROR) {
            // The mirror tool's menu has no entries: nothing shows.
            MouseEvent(false);
        } else if (tool == QEL_TOOLS_ALIGN) {
            // Only a selected object offers itself as the reference.
            bool selected = false;
            if (project) {
                for (QelObject *object : project->GetSelectedObjects())
                    selected = selected || (object && object->GetObjectGUID() == hit->GetActorID());
            }
            if (selected)
                MouseEvent(false);
        } else if (tool == QEL_TOOLS_SELECT) {
            if (project) {
                interactorStyle->UpdateDynamicScaleFactor();
                if (handle) {
                    const double s = interactorStyle->GetDynamicScaleFactor();
                    double scale[3] = {s, s, s};
                    handle->ScaleObject(scale);
                }
            }
            // The handle needs the interactor before it can show.
            if (handle)
                handle->SetInteractor(interactor());
            hit->SetGripper(1);
            if (handle)
                handle->SetTool(tool);
            if (project && owner) {
                std::vector<float> points;
                if (FreeDrawPoints(owner, points))
                    emit LoadFreeDrawPointsSignal(points);
                if (!OnLockedLayer(owner)) {
                    const bool controlHeld = interactor()->GetControlKey() != 0;
                    project->AddToPickedList(hit->GetActorID(), !controlHeld);
                    project->HighLightActors(true);
                    emit RefreshCanvas();
                }
            }
        }
        break;
    }
    }
    window->Render();
    emit objectsHighlighted();
}

void QelModelSpaceView::onActorPicked(vtkProp3DCollection *props)
{
    QelProject *project = ActiveProjectModelSpaceViewPicking();
    if (!project || !props)
        return;
    ClearHighlighetedPrimitives();

    const QelTools tool = interactorStyle->GetCurrentTool();
    bool first = true;
    props->InitTraversal();
    while (vtkProp3D *prop = props->GetNextProp3D()) {
        auto *actor = QelActor::SafeDownCast(prop);
        QelObject *owner = actor ? actor->GetOwner() : nullptr;
        if (!owner || IsDrawing(owner))
            continue;
        currentActor = actor;
        if (QelAxesIndicator *handle = actor->GetAxisIndicator()) {
            handle->SetInteractor(interactor());
            handle->SetTool(tool);
        }
        if (!OnLockedLayer(owner)) {
            project->AddToPickedList(actor->GetActorID(), first);
            first = false;
        }
    }
    project->UpdateAxesIndicatorSize(interactorStyle->GetDynamicScaleFactor());

    if (project->GetNumberOfHighlightedItems() == 1 && currentActor) {
        const QString id = currentActor->GetActorID();
        QelObject *object = project->GetObjectById(id);
        if (tool == QEL_TOOLS_SUBTRACT) {
            if (QelModifier *modifier = project->getModifierTool()) {
                const int result = Subtract(project, modifier, object, false, currentActor);
                emit subtractResult(result);
                project->ReleaseModifierTool();
                // Gone when the subtraction took it.
                object = project->GetObjectById(id);
            }
        }
        std::vector<float> points;
        if (object && FreeDrawPoints(object, points))
            emit LoadFreeDrawPointsSignal(points);
    } else if (tool == QEL_TOOLS_SUBTRACT) {
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING, QStringLiteral("Select any one 3D object to perform Subtract"),
                                   QString());
        emit selectTool(QEL_TOOLS_SELECT);
        project->HighLightActors(true);
        return;
    }
    project->HighLightActors(true);
    emit RefreshCanvas();
    emit objectsHighlighted();
}

void QelModelSpaceView::highlightObj()
{
    emit HighlightInsertedObject();
}

void QelModelSpaceView::subtractSelectedObject(QelObject *object)
{
    QelProject *project = ActiveProjectModelSpaceViewPicking();
    QelModifier *modifier = project ? project->getModifierTool() : nullptr;
    if (!modifier || !object || interactorStyle->GetCurrentTool() != QEL_TOOLS_SUBTRACT)
        return;
    const int result = Subtract(project, modifier, object, false, currentActor);
    emit subtractResult(result);
    project->ReleaseModifierTool();
}
