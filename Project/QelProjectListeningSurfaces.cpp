// Listening surfaces of the project's objects: the plane of a project imported
// from the legacy format, showing, hiding and transparency of the surfaces,
// and the hand-over of the pressure-map representation to the prediction.
#include "Project/QelProject.h"

#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectFactory.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelViewRequests.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Prediction/QelPrediction.h"
#include "Project/QelGridLimits.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProjectSettings.h"

#include <TopoDS_Shape.hxx>
#include <vtkProperty.h>

std::vector<vtkRenderWindowInteractor *> QelProject::ModelViewInteractors()
{
    std::vector<vtkRenderWindowInteractor *> interactors(4, nullptr);
    if (!QelViewRequests::Exist())
        return interactors;
    QelViewRequests *canvas = QelViewRequests::Views();
    for (int view = 0; view < 4; ++view)
        interactors[static_cast<size_t>(view)] = canvas->GetCanvasInteractor(static_cast<QEL_CANVAS_POSITION>(view));
    return interactors;
}

namespace {

void SetSurfaceOpacity(QelObject *object, double opacity, bool remember)
{
    for (int face = 0; face < object->GetNumberOfFaces(); ++face) {
        if (QelActor *surface = object->GetListeningSurface(face, false)) {
            surface->GetProperty()->SetOpacity(opacity);
            if (remember)
                object->SetFaceListeningSurfaceOpacityValue(face, opacity);
        }
        if (QelActor *through = object->GetListeningSurface(face, true))
            through->GetProperty()->SetOpacity(opacity);
    }
}

} // namespace

void QelProject::CreateKeldXTPredictionPlane(float minX, float minY, float sizeX, float sizeY)
{
    QelLayer *layer = layerManager ? layerManager->GetCurrentLayer() : nullptr;
    if (!layer || !gridLimits)
        return;
    const bool horizontal = isPlaneView;
    // The legacy file's values are single precision: so are their sums.
    const float maxX = minX + sizeX;
    const float maxY = minY + sizeY;
    double box[6] = {minX, maxX, 0.0, 0.0, 0.0, 0.0};
    if (horizontal) {
        box[2] = minY;
        box[3] = maxY;
        box[4] = gridLimits->zMin;
        box[5] = gridLimits->zMin + gridLimits->zLength;
    } else {
        box[2] = gridLimits->yMin;
        box[3] = gridLimits->yMin + gridLimits->yLength;
        box[4] = minY;
        box[5] = maxY;
    }
    if (!QelVenueLimiter::GetLimiterInstance()->IsValidBounds(box)) {
        gridLimits->xMin = box[0] - 5.0;
        gridLimits->yMin = box[2] - 5.0;
        gridLimits->zMin = box[4] - 5.0;
        gridLimits->xLength = (box[1] - box[0]) + 10.0;
        gridLimits->yLength = (box[3] - box[2]) + 10.0;
        gridLimits->zLength = (box[5] - box[4]) + 10.0;
        gridLimits->autoGrid = 1;
        UpdateUserDefinedLimits();
    }

    QelObject *plane = QelObjectFactory::CreateObject(QEL_RECTANGLE, true);
    if (!plane)
        return;
    plane->SetConversionFactor(1.0);
    if (projectSettings)
        plane->SetRepresentation(projectSettings->geometryRepresentation);
    const float centreX = (minX + maxX) * 0.5f;
    const float centreOther = (minY + sizeY + minY) * 0.5f;
    plane->SetCenterPosition(horizontal ? QVector3D(centreX, centreOther, 0.0f) : QVector3D(centreX, 0.0f, centreOther));
    plane->Initialize();
    plane->SetLayer(layer);
    if (projectSettings) {
        plane->SetLayerColourFlag(projectSettings->showLayerColour);
        plane->SetShowNames(projectSettings->showAnnotations);
    }
    QelPrimitiveProperties *properties = plane->GetPrimitiveProperties();
    properties->setDepth(sizeX);
    properties->setWidth(sizeY);
    if (!horizontal)
        properties->setRotX(90.0f);
    plane->ApplyPrimitiveProperties(true, false);

    layerManager->AddObjectToLayer(layer, plane);
    if (!plane->IsRendered())
        plane->Update(ModelViewInteractors(), false);
    if (QelViewRequests::Exist())
        QelViewRequests::Views()->Render(false, false, false);
    plane->UpdateOCCShape();
    plane->UpdateMappers();
    if (plane->GetShape() && !plane->GetShape()->IsNull())
        plane->UpdateLSTransform(nullptr);
    plane->CalculateFaces();
    plane->ComputeFaceNormals();
    for (int face = 0; face < plane->GetNumberOfFaces(); ++face)
        plane->SetFaceAsListeningSurface(face, 1, 0.0, true, true);
    QelObjectPropertiesMapper::GetSharedInstance()->UpdatePredictionAndThroughCheckBoxesInUI(plane, false);
}

void QelProject::ToggleListeningSurfaceVisibility()
{
    if (pickedIdList.isEmpty() || !layerManager)
        return;
    QelObject *object = layerManager->GetObjectWithId(pickedIdList.first());
    if (object && object->GetPrimitiveType() != QEL_SYSTEM_OBJECT)
        object->ToggleListeningAndThroughSurfaceVisibility(object->IsVisible());
}

void QelProject::ShowListeningSurfaces(bool show)
{
    if (!layerManager)
        return;
    if (show && !(projectSettings && projectSettings->showListeningSurface))
        return;
    layerManager->ForEachObject([show](QelLayer *, QelObject *object) {
        for (int face = 0; face < object->GetNumberOfFaces(); ++face) {
            for (bool through : {false, true}) {
                if (show)
                    object->AddListeningSurface(face, through);
                else
                    object->RemoveListeningSurface(face, through);
            }
        }
    });
}

void QelProject::SetListeningSurfaceOpacity(double opacity)
{
    if (!layerManager)
        return;
    layerManager->ForEachObject([opacity](QelLayer *layer, QelObject *object) {
        if (layer->GetLayerVisibility() && object->GetPrimitiveType() != QEL_DXF_MODEL
            && object->GetPrimitiveType() != QEL_SKP_MODEL)
            SetSurfaceOpacity(object, opacity, true);
    });
}

void QelProject::SetListeningSurfaceOpacityForObject(double opacity, const QString &objectId)
{
    if (QelObject *object = layerManager ? layerManager->GetObjectWithId(objectId) : nullptr)
        SetSurfaceOpacity(object, opacity, false);
}

void QelProject::TogglePressureMapRepresentation(const bool &showLabels)
{
    if (prediction)
        prediction->TogglePressureMapRepresentation(showLabels);
}

void QelProject::RevertPressureMapRepresentation()
{
    if (prediction)
        prediction->RevertPressureMapRepresentation();
}
