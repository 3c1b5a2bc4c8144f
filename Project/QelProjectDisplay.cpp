// The project's display switches applied over every layer's objects, the
// refreshes after geometry changes, and the small checks of the views.
//
// Every walk here takes copies of the layer and object lists and never the
// cursors stored in the layer manager or a layer: these run inside other
// walks and while the prediction worker reads the same layers.
#include "Project/QelProject.h"

#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelPrimitiveObject.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelViewManager.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Prediction/QelPrediction.h"
#include "Project/QelProjectSettings.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemObject.h"

#include <cmath>
#include <vector>

namespace {

using MarkerCall = void (QelObject::*)(const bool &);

// Stores the switch, then tells each system object its wish and its layer's visibility.
void ApplyMarkerSwitch(QelLayerManager *manager, bool &setting, const bool &visible, MarkerCall show,
                       MarkerCall layerVisibility)
{
    setting = visible;
    if (!manager)
        return;
    manager->ForEachObject([&](QelLayer *layer, QelObject *object) {
        if (object->GetPrimitiveType() != QEL_SYSTEM_OBJECT)
            return;
        (object->*show)(visible);
        (object->*layerVisibility)(layer->GetLayerVisibility());
    });
}

} // namespace

void QelProject::UpdateCenterLinesOnPrimitiveThroughChanges()
{
    if (!projectSettings || !projectSettings->centreLinesVisible)
        return;
    if (!layerManager)
        return;
    layerManager->ForEachObject([](QelLayer *, QelObject *object) {
        if (object->GetPrimitiveType() == QEL_SYSTEM_OBJECT)
            object->UpdateCenteralLines();
    });
}

void QelProject::SetCenterLineVisibility(const bool &visible)
{
    if (projectSettings)
        ApplyMarkerSwitch(layerManager, projectSettings->centreLinesVisible, visible, &QelObject::ShowCenterLine,
                          &QelObject::SetLayerCenterlineVisibility);
}

void QelProject::SetFrontRPMarkerVisibility(const bool &visible)
{
    if (projectSettings)
        ApplyMarkerSwitch(layerManager, projectSettings->frontRPmarkerVisible, visible, &QelObject::ShowFOLMarker,
                          &QelObject::SetLayerFOLMarkerVisibility);
}

void QelProject::SetRearRPMarkerVisibility(const bool &visible)
{
    if (projectSettings)
        ApplyMarkerSwitch(layerManager, projectSettings->rearRPmarkerVisible, visible, &QelObject::ShowROLMarker,
                          &QelObject::SetLayerROLMarkerVisibility);
}

void QelProject::SetBaseRPMarkerVisibility(const bool &visible)
{
    if (projectSettings)
        ApplyMarkerSwitch(layerManager, projectSettings->baseRPmarkerVisible, visible, &QelObject::ShowBaseMarker,
                          &QelObject::SetLayerBaseMarkerVisibility);
}

void QelProject::SetCogLineVisibility(const bool &visible)
{
    if (projectSettings)
        ApplyMarkerSwitch(layerManager, projectSettings->cogLineVisible, visible, &QelObject::ShowCOGLine,
                          &QelObject::SetLayerCOGLineVisibility);
}

void QelProject::SetBeamLineVisibility(const bool &visible)
{
    if (projectSettings)
        projectSettings->beamLinesVisible = visible;
    if (!layerManager)
        return;
    layerManager->ForEachObject([&](QelLayer *, QelObject *object) {
        if (object->GetPrimitiveType() != QEL_SYSTEM_OBJECT || !object->getIsKOL())
            return;
        if (auto *system = dynamic_cast<QelSystemObject *>(object))
            system->ToggleBeamLines(visible);
    });
}

void QelProject::ShowCentreLineColour(const bool &useObjectColour)
{
    if (!layerManager)
        return;
    layerManager->ForEachObject([&](QelLayer *, QelObject *object) {
        if (object->GetPrimitiveType() == QEL_SYSTEM_OBJECT)
            object->SetCenterLineColour(useObjectColour);
    });
}

void QelProject::ShowLayerColour(const bool &show)
{
    if (!layerManager)
        return;
    layerManager->ForEachObject([&](QelLayer *, QelObject *object) { object->SetLayerColourFlag(show); });
}

void QelProject::ShowPrimitiveNames(const bool &show)
{
    if (!layerManager)
        return;
    layerManager->ForEachObject([&](QelLayer *layer, QelObject *object) {
        object->SetShowNames(layer->GetLayerVisibility() ? show : false);
    });
}

void QelProject::UpdateAnnotationColor()
{
    const bool darkLabels = !(projectSettings && projectSettings->backgroundMode);
    if (!layerManager)
        return;
    layerManager->ForEachObject([&](QelLayer *, QelObject *object) { object->RefreshNameActor(true, darkLabels); });
}

void QelProject::ToggleRepresentation(const QEL_ACTOR_REPRESENTATION &representation, const bool &byAppearance)
{
    // Listening surfaces under a pressure map are read through wireframes.
    const bool pressureMapShown = prediction && !prediction->GetView1PressureMapActors().empty();
    if (!layerManager)
        return;
    auto ownOf = [&](QelObject *object) {
        return pressureMapShown && object->ContainsPrediction() ? QEL_WIREFRAME : representation;
    };
    // The surfaces left stale (a project just opened triangulates none) that
    // this switch is about to draw are built together first, on all the
    // cores the process may use; each object's switch then finds its own.
    if (byAppearance) {
        std::vector<QelPrimitiveObject *> drawnAsSurfaces;
        layerManager->ForEachObject([&](QelLayer *, QelObject *object) {
            if (ownOf(object) != QEL_WIREFRAME)
                if (auto *primitive = dynamic_cast<QelPrimitiveObject *>(object))
                    drawnAsSurfaces.push_back(primitive);
        });
        QelPrimitiveObject::FreshenSurfaces(drawnAsSurfaces);
    }
    layerManager->ForEachObject([&](QelLayer *, QelObject *object) {
        object->ToggleRepresentation(ownOf(object), byAppearance);
    });
}

void QelProject::UpdateCameraVisibility(const bool &visible)
{
    if (viewManager)
        viewManager->SetCameraVisibility(visible);
}

void QelProject::UpdateAxesIndicatorSize(float size)
{
    if (!layerManager)
        return;
    for (const QString &id : pickedIdList) {
        if (QelObject *object = layerManager->GetObjectWithId(id))
            object->RescaleAxisIndicator(size);
    }
}

int QelProject::ExtrudeOperation2DPrimitiveCheck() const
{
    QelObject *object = pickedIdList.isEmpty() || !layerManager ? nullptr
                                                                 : layerManager->GetObjectWithId(pickedIdList.first());
    if (!object)
        return 0;
    if (QelObjectAssembly::IsGroupKind(object->GetPrimitiveType()))
        return 27;
    if (!object->getIs2D())
        return 29;
    return 0;
}

void QelProject::ChangePositionRotation(const QString &arrayName, double x, double y, double z, double toe)
{
    QelSystemLoudSpeakerArray *array = flownArrays.value(arrayName, nullptr);
    if (!array)
        return;
    if (QelSystemLoudSpeakerAnchor *anchor = array->getAnchor()) {
        anchor->setToeAngle(toe);
        anchor->setX(x);
        anchor->setY(y);
        anchor->setZ(z);
    }
    QelSystemObject *model = array->GetModelObject();
    if (!model || !model->GetPrimitiveProperties())
        return;
    QelPrimitiveProperties *properties = model->GetPrimitiveProperties();
    properties->setRotZ(static_cast<float>(toe));
    properties->setX(static_cast<float>(x));
    properties->setY(static_cast<float>(y));
    properties->setZ(static_cast<float>(z));
    model->UpdateLSModelFromSettings();
}

bool QelProject::CompareDoubleValues(const double *a, const double *b, int count)
{
    for (int i = 0; i < count; ++i) {
        if (std::fabs(a[i] - b[i]) > 1.01e-5)
            return false;
    }
    return true;
}
