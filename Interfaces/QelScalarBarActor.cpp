#include "Interfaces/QelScalarBarActor.h"

#include <vtkObjectFactory.h>

vtkStandardNewMacro(QelScalarBarActor);
