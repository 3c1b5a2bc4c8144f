// QelModelSpaceView: the hover aids. Drawing snap marks the vertex of an
// imported drawing under the cursor (the mark then wins over the cursor for
// insertions); the distance tape's hover marks the vertex of any object. Both
// drop and rebuild their marker on every move.
#include "Interfaces/QelModelSpaceView.h"

#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelObject.h"
#include "Import/QelSnapTargetActor.h"
#include "Interfaces/QelInteractorStyle.h"

#include <vtkActor2D.h>
#include <vtkPointPicker.h>
#include <vtkPropCollection.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>

namespace {

const double kGreen[3] = {0.0, 1.0, 0.0};
const double kMagenta[3] = {1.0, 0.0, 1.0};
const double kWhiteModelSpaceViewSnapping[3] = {1.0, 1.0, 1.0};

bool PassesLimits(const double *point)
{
    return QelVenueLimiter::GetLimiterInstance()->IsValidPosition(point[0], point[1], point[2]);
}

} // namespace

void QelModelSpaceView::RemoveSnapMarker()
{
    if (snappedProp) {
        currentRenderer->RemoveActor(snappedProp);
        snappedProp->Delete();
        snappedProp = nullptr;
    }
    if (snapLabelActor) {
        currentRenderer->RemoveActor2D(snapLabelActor);
        snapLabelActor->Delete();
        snapLabelActor = nullptr;
    }
    snapMarkerShown = false;
}

void QelModelSpaceView::onSnapDXFObject(const int &x, const int &y, double *, const QelTools &tool)
{
    if (tool != QEL_TOOLS_SNAP)
        return;
    RemoveSnapMarker();
    vtkNew<vtkPointPicker> picker;
    picker->Pick(x, y, 0.0, currentRenderer);
    const vtkIdType id = picker->GetPointId();
    auto *actor = QelActor::SafeDownCast(picker->GetActor());
    QelObject *owner = actor ? actor->GetOwner() : nullptr;
    const bool drawing =
        owner && (owner->GetPrimitiveType() == QEL_DXF_MODEL || owner->GetPrimitiveType() == QEL_SKP_MODEL);
    if (id != -1 && drawing && actor->GetVisibility() && PassesLimits(picker->GetPickPosition())) {
        const bool midPoint = actor->GetName() == QLatin1String("MID_POINT");
        QelActor *marker = NewPointMarker(actor, id, 8.0, midPoint ? kMagenta : kGreen);
        if (marker) {
            snappedProp = marker;
            currentDXFProp = actor;
            currentRenderer->AddActor(snappedProp);
            snapMarkerShown = true;
            SnapPointIndication(midPoint ? QStringLiteral("Mid Point") : QStringLiteral("End Point"));
        }
    }
    interactor()->Render();
}

void QelModelSpaceView::onSnapDistanceMeasure(const int &x, const int &y, double *, const QelTools &tool)
{
    if (tool != QEL_TOOLS_DISTANCE_TAPE)
        return;
    ReleaseMarker(currentRenderer, distanceTapeHoverMarker);
    vtkNew<vtkPointPicker> picker;
    picker->SetTolerance(0.005);
    picker->Pick(x, y, 0.0, currentRenderer);
    const vtkIdType id = picker->GetPointId();
    auto *actor = QelActor::SafeDownCast(picker->GetActor());
    if (id != -1 && actor && actor->GetOwner() && PassesLimits(picker->GetPickPosition())) {
        distanceTapeHoverMarker = NewPointMarker(actor, id, 8.0, kWhiteModelSpaceViewSnapping);
        if (distanceTapeHoverMarker)
            currentRenderer->AddActor(distanceTapeHoverMarker);
    }
    interactor()->Render();
}

void QelModelSpaceView::OnSnappingToolClick(bool on)
{
    interactorStyle->snappingEnabled = on;
    // A drawing's mid points are drawn while this view snaps to them.
    QelSnapTargetActor::SetDrawnIn(currentRenderer, on);
    if (!on)
        RemoveSnapMarker();
    interactor()->Render();
}

QelActor *QelModelSpaceView::GetNextDXFProp()
{
    if (!dxfCandidateProps)
        return nullptr;
    while (vtkProp *prop = dxfCandidateProps->GetNextProp()) {
        auto *actor = QelActor::SafeDownCast(prop);
        if (actor && actor->GetOwner() && actor->GetOwner()->GetPrimitiveType() == QEL_DXF_MODEL
            && actor != currentDXFProp)
            return actor;
    }
    return nullptr;
}
