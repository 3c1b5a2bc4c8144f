// Test helper: a render actor drawing a cube of a given size centred at
// (x, 0, 0), owned by a given scene object (no interactor, no window).
#pragma once

#include "Graphics/QelActor.h"

#include <vtkCubeSource.h>
#include <vtkDataSetMapper.h>
#include <vtkNew.h>

inline QelActor *CubeActor(QelObject *owner, double size, double x)
{
    QelActor *actor = QelActor::New();
    vtkNew<vtkCubeSource> cube;
    cube->SetXLength(size);
    cube->SetYLength(size);
    cube->SetZLength(size);
    cube->SetCenter(x, 0.0, 0.0);
    cube->Update();
    vtkNew<vtkDataSetMapper> mapper;
    mapper->SetInputData(cube->GetOutput());
    actor->SetMapper(mapper);
    actor->SetOwner(owner);
    return actor;
}
