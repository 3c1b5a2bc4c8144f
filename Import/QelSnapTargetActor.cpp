#include "Import/QelSnapTargetActor.h"

#include <vtkInformation.h>
#include <vtkInformationIntegerKey.h>
#include <vtkObjectFactory.h>
#include <vtkRenderer.h>

vtkStandardNewMacro(QelSnapTargetActor);

// Kept on the view's renderer, so that each view decides for itself.
vtkInformationKeyMacro(QelSnapTargetActor, SNAP_TARGETS_DRAWN, Integer);

bool QelSnapTargetActor::IsSnapTargetEntry(const std::string &entryName)
{
    // Only the mid points: they are the program's own snap aids. The "POINT"
    // entry also holds the drawing's own point entities, which are always shown.
    return entryName == "MID_POINT";
}

void QelSnapTargetActor::SetDrawnIn(vtkRenderer *renderer, bool drawn)
{
    vtkInformation *information = renderer ? renderer->GetInformation() : nullptr;
    if (!information)
        return;
    if (drawn)
        information->Set(SNAP_TARGETS_DRAWN(), 1);
    else
        information->Remove(SNAP_TARGETS_DRAWN());
}

bool QelSnapTargetActor::DrawnIn(vtkRenderer *renderer)
{
    vtkInformation *information = renderer ? renderer->GetInformation() : nullptr;
    return information && information->Has(SNAP_TARGETS_DRAWN()) && information->Get(SNAP_TARGETS_DRAWN()) != 0;
}

QelSnapTargetActor *QelSnapTargetActor::GetSnapTargetDuplicate()
{
    // The plain duplicate's mapper, property and settings, on an actor of
    // this kind.
    QelActor *plain = GetDuplicate();
    QelSnapTargetActor *copy = New();
    copy->SetMapper(plain->GetMapper());
    copy->SetProperty(plain->GetProperty());
    copy->SetOwner(plain->GetOwner());
    copy->SetActorID(plain->GetActorID());
    copy->SetVisibility(plain->GetVisibility());
    copy->SetPickable(plain->GetPickable());
    copy->SetName(plain->GetName());
    copy->SetUserTransform(plain->GetUserTransform());
    copy->SetIsHightlightable(plain->IsHighlightable());
    plain->Delete();
    return copy;
}

int QelSnapTargetActor::RenderOpaqueGeometry(vtkViewport *viewport)
{
    if (!DrawnIn(vtkRenderer::SafeDownCast(viewport)))
        return 0;
    return QelActor::RenderOpaqueGeometry(viewport);
}

int QelSnapTargetActor::RenderTranslucentPolygonalGeometry(vtkViewport *viewport)
{
    if (!DrawnIn(vtkRenderer::SafeDownCast(viewport)))
        return 0;
    return QelActor::RenderTranslucentPolygonalGeometry(viewport);
}
