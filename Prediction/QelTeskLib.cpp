#include "Prediction/QelTeskLib.h"

#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLib_initialize.h"
#include "PredictionLibrary/getJetColormap.h"

#include <vtkLookupTable.h>

QelTeskLib::QelTeskLib()
{
    TeskLib_initialize();
}

QelTeskLib::~QelTeskLib()
{
    TeskLib_terminate();
}

void QelTeskLib::getColorMap(unsigned int n, vtkLookupTable *table)
{
    if (!table)
        return;
    emxArray_real_T *colours = nullptr;
    emxInit_real_T(&colours, 2);
    getJetColormap(n, colours);
    const int rows = colours->size[0];
    for (int i = 0; i < rows && i < table->GetNumberOfTableValues(); ++i)
        table->SetTableValue(i, colours->data[i], colours->data[i + rows], colours->data[i + 2 * rows], 1.0);
    emxFree_real_T(&colours);
}
