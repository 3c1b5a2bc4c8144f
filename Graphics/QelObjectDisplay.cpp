// How a scene object's actors show: the layer's colour or its own, the
// actors' properties (visibility, lock, highlight, pickability, ...), the
// axes handle's scale, the name labels and the representation.
#include "Graphics/QelObject.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelAxesIndicator.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelViewRequests.h"
#include "Layers/QelLayer.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"

#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkProp.h>
#include <vtkProperty.h>
#include <vtkTransform.h>

#include <vector>

namespace {

QelActor *FirstRenderActor(const std::vector<vtkActor *> &list)
{
    if (list.empty())
        return nullptr;
    return QelActor::SafeDownCast(list.front());
}

} // namespace

// ---------------------------------------------------------------- layer and colour

void QelObject::SetLayer(QelLayer *l)
{
    layer = l;
    vtkActor *actor = GetActor();
    if (actor && layer) {
        const double *c = layer->GetLayerColor();
        actor->GetProperty()->SetColor(c[0], c[1], c[2]);
    }
}

void QelObject::SetLayerColourFlag(const bool &flag)
{
    layerColourFlag = flag;
    if (objectType == QEL_DXF_MODEL || objectType == QEL_SKP_MODEL)
        return;
    QelActor *actor = QelActor::SafeDownCast(GetActor());
    if (!actor)
        return;
    if ((flag || actor->GetPicked() == 1) && layer) {
        const double *c = layer->GetLayerColor();
        actor->GetProperty()->SetColor(c[0], c[1], c[2]);
    } else {
        actor->GetProperty()->SetColor(colour.GetRed(), colour.GetGreen(), colour.GetBlue());
    }
}

// ---------------------------------------------------------------- actors

void QelObject::UpdateActorProperty(std::vector<vtkActor *> &list, QEL_ACTOR_PROPERTY property, bool flag, float value)
{
    if (list.empty() || !list.front())
        return;
    vtkActor *first = list.front();
    QelActor *actor = QelActor::SafeDownCast(first);
    if (!actor) {
        if (property == QEL_ACTOR_VISIBILITY)
            first->SetVisibility(flag ? 1 : 0);
        return;
    }
    QelAxesIndicator *gizmo = actor->GetAxisIndicator();
    switch (property) {
    case QEL_ACTOR_LOCK:
        actor->SetLocked(flag);
        break;
    case QEL_ACTOR_VISIBILITY: {
        if (actor->GetName().isEmpty()) {
            const bool layerVisible = layer ? layer->visible : true;
            actor->ToggleVisibility(flag && layerVisible);
            if (objectType == QEL_SYSTEM_OBJECT) {
                SetLayerCenterlineVisibility(layerVisible);
                SetLayerBaseMarkerVisibility(layerVisible);
                SetLayerFOLMarkerVisibility(layerVisible);
                SetLayerROLMarkerVisibility(layerVisible);
                SetLayerCOGMarkerVisibility(layerVisible);
                SetLayerCOGLineVisibility(layerVisible);
            }
        }
        if (gizmo)
            gizmo->SetVisibility(flag);
        break;
    }
    case QEL_ACTOR_GRIPPER:
        actor->SetGripper(flag ? 1 : 0);
        break;
    case QEL_ACTOR_ID:
        actor->SetActorID(objectId);
        break;
    case QEL_ACTOR_ROTATION:
        if (gizmo && primitiveProperties)
            gizmo->SetEulerRotation(primitiveProperties->getRotX(), primitiveProperties->getRotY(),
                                    primitiveProperties->getRotZ());
        break;
    case QEL_ACTOR_TRANSFORM:
        actor->SetTransformToAxisIndicator(transform);
        actor->UpdateNamePosition(transform);
        break;
    case QEL_ACTOR_SCALE:
        if (gizmo) {
            double s[3] = {value, value, value};
            gizmo->ScaleObject(s);
        }
        break;
    case QEL_ACTOR_REFERENCE_POINT:
        if (gizmo) {
            if (vtkTransform *t = GetTransform()) {
                double world[3];
                t->TransformPoint(referencePoint, world);
                gizmo->SetPivot(world, referencePoint);
            }
        }
        break;
    }
}

void QelObject::UpdateAllActors(QEL_ACTOR_PROPERTY property, bool flag, float value)
{
    UpdateActorProperty(viewPort1Actors, property, flag, value);
    UpdateActorProperty(viewPort2Actors, property, flag, value);
    UpdateActorProperty(viewPort3Actors, property, flag, value);
    UpdateActorProperty(viewPort4Actors, property, flag, value);
}

void QelObject::SetVisible(const bool &visible)
{
    isVisible = visible;
    UpdateAllActors(QEL_ACTOR_VISIBILITY, visible, 0.0f);
    ToggleListeningAndThroughSurfaceVisibility(visible);
}

void QelObject::Lock(const bool &locked)
{
    for (auto *list : {&viewPort1Actors, &viewPort2Actors, &viewPort3Actors, &viewPort4Actors}) {
        if (QelActor *actor = FirstRenderActor(*list))
            actor->SetLocked(locked);
    }
}

void QelObject::Highlight(const bool &highlight, const bool &marked)
{
    double c[4] = {colour.GetRed(), colour.GetGreen(), colour.GetBlue(), colour.GetAlpha()};
    const double *layerColour = layer ? layer->GetLayerColor() : nullptr;
    if (layerColourFlag && layerColour) {
        for (int i = 0; i < 4; ++i)
            c[i] = layerColour[i];
    }
    for (vtkActor *actor : viewPort1Actors) {
        if (!actor)
            continue;
        QelActor *renderActor = QelActor::SafeDownCast(actor);
        if (renderActor && !renderActor->IsHighlightable())
            continue;
        vtkProperty *property = actor->GetProperty();
        if (property->GetRepresentation() == VTK_SURFACE) {
            if (highlight) {
                property->SetOpacity(0.3);
                if (layerColour)
                    for (int i = 0; i < 4; ++i)
                        c[i] = layerColour[i];
            } else {
                property->SetOpacity(1.0);
            }
        } else {
            if (highlight) {
                if (layerColour)
                    for (int i = 0; i < 4; ++i)
                        c[i] = layerColour[i];
                property->SetLineWidth(3.0f);
            } else {
                property->SetLineWidth(1.0f);
            }
            property->SetOpacity(1.0);
        }
        property->SetColor(c[0], c[1], c[2]);
        if (marked) {
            property->SetOpacity(0.3);
            property->SetLineWidth(4.0f);
            property->SetColor(colour.GetRed(), colour.GetGreen(), colour.GetBlue());
        }
    }
    if (!marked) {
        for (auto *list : {&viewPort1Actors, &viewPort2Actors, &viewPort3Actors, &viewPort4Actors}) {
            if (QelActor *actor = FirstRenderActor(*list))
                actor->SetGripper(highlight ? 1 : 0);
        }
    }
}

void QelObject::RescaleAxisIndicator(float value)
{
    UpdateAllActors(QEL_ACTOR_SCALE, false, value);
}

void QelObject::ClearActorList()
{
    DeleteActors(viewPort1Actors);
    DeleteActors(viewPort2Actors);
    DeleteActors(viewPort3Actors);
    DeleteActors(viewPort4Actors);
}

void QelObject::SetShowNames(const bool &show)
{
    for (vtkProp *label : textActors) {
        if (label)
            label->SetVisibility(show ? 1 : 0);
    }
    showNames = show;
}

void QelObject::RefreshNameActor(bool setColour, bool darkLabel)
{
    if (viewPort1Actors.empty() || viewPort2Actors.empty() || viewPort3Actors.empty() || viewPort4Actors.empty())
        return;
    for (auto *list : {&viewPort1Actors, &viewPort2Actors, &viewPort3Actors, &viewPort4Actors}) {
        if (QelActor *actor = FirstRenderActor(*list))
            actor->UpdateNameActor(setColour, darkLabel);
    }
}

void QelObject::UpdateTextActors()
{
    if (!viewPort1Actors.empty() && !viewPort2Actors.empty() && !viewPort3Actors.empty() && !viewPort4Actors.empty()) {
        for (auto *list : {&viewPort1Actors, &viewPort2Actors, &viewPort3Actors, &viewPort4Actors}) {
            QelActor *actor = FirstRenderActor(*list);
            if (actor && actor->GetNameActor())
                textActors.push_back(actor->GetNameActor());
        }
    }
    if (QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject())
        RefreshNameActor(true, !project->projectSettings->backgroundMode);
}

void QelObject::UpdateNameActors(vtkTransform *t)
{
    if (QelActor *actor = QelActor::SafeDownCast(GetActor()))
        actor->UpdateNamePosition(t);
}

void QelObject::ValidateNamePosition(double *position)
{
    if (layer)
        layer->ValidateNamePosition(position);
}

void QelObject::ToggleRepresentation(const QEL_ACTOR_REPRESENTATION &r, const bool &byAppearance)
{
    // A group holding loudspeakers is drawn by its members.
    const bool systemGroup = objectType == QEL_GROUPED_SYSTEM_OBJECT;
    if (byAppearance) {
        if (systemGroup)
            return;
        if (objectType != QEL_DXF_MODEL && objectType != QEL_SYSTEM_OBJECT && objectType != QEL_SKP_MODEL) {
            representation = r;
            ToggleAppearance(r);
        }
    } else if (objectType == QEL_SYSTEM_OBJECT) {
        if (vtkActor *actor = GetActor()) {
            representation = r;
            SetSurfaceLook(actor, r != QEL_WIREFRAME);
        }
    }
    QelViewRequests::Views()->RefreshDisplay();
}
