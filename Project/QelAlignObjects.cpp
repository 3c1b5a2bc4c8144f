#include "Project/QelAlignObjects.h"

#include "Graphics/QelObject.h"
#include "Graphics/QelPrimitiveProperties.h"

#include <TopoDS_Shape.hxx>
#include <vtkNew.h>
#include <vtkTransform.h>

void QelAlignObjects::AlignObjects()
{
    if (!refObject || !refAlignAxis || objectsToAlign.isEmpty())
        return;
    const QelPrimitiveProperties *reference = refObject->GetPrimitiveProperties();
    if (!reference)
        return;
    for (QelObject *object : objectsToAlign) {
        const QelPrimitiveProperties *own = object ? object->GetPrimitiveProperties() : nullptr;
        if (!own)
            continue;
        // Single-precision differences, as the record holds them.
        const float d[3] = {(reference->getX() - own->getX()) * float(refAlignAxis[0]),
                            (reference->getY() - own->getY()) * float(refAlignAxis[1]),
                            (reference->getZ() - own->getZ()) * float(refAlignAxis[2])};
        vtkNew<vtkTransform> moved;
        moved->PostMultiply();
        // The current placement's matrix, not the transform itself: the
        // object copies the new transform into that very one.
        if (vtkTransform *current = object->GetTransform())
            moved->Concatenate(current->GetMatrix());
        moved->Translate(d[0], d[1], d[2]);
        object->SetTransform(moved, true);
        object->UpdatePropertiesWithTransform();
        object->UpdateOCCShape();
        if (object->GetShape() && !object->GetShape()->IsNull())
            object->UpdateLSTransform(nullptr);
        object->UpdateMappers();
    }
}
