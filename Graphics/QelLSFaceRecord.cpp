#include "Graphics/QelLSFaceRecord.h"

#include <vtkTransform.h>

QelLSFaceRecord::QelLSFaceRecord()
    : transform(vtkTransform::New())
{
}

QelLSFaceRecord::~QelLSFaceRecord()
{
    if (transform)
        transform->Delete();
}
