#include "Prediction/QelTeskLib.h"

#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLib_initialize.h"
#include "PredictionLibrary/frequencyTables.h"
#include "PredictionLibrary/getJetColormap.h"

#include <vtkLookupTable.h>

#include <cmath>

QelTeskLib::QelTeskLib()
{
    TeskLib_initialize();
    getThirdOctaveNominalCenterFrequencies(thirdOctaveCentres);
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

void QelTeskLib::SetNaturalEnvironmentParameters(double temperatureC, double humidityPercent, double pressurePa, bool on)
{
    temperature = temperatureC;
    humidity = humidityPercent;
    pressure = pressurePa;
    isEnvironmentOn = on;
}

void QelTeskLib::SetDitheringParameters(double value, bool on)
{
    dithering = value;
    isDitheringOn = on;
}

void QelTeskLib::SetInputSignalType(int type)
{
    inputSignalType = type;
}

void QelTeskLib::SetCompensateGainAtMaxEq(bool on)
{
    isCompensateGainAtMaxEq = on;
}

double QelTeskLib::getRemainder(double a, double b)
{
    return a - std::trunc(a / b) * b;
}

double QelTeskLib::roundDecimal(double x, int n)
{
    const double scale = std::pow(10.0, n);
    const double step = 1.0 / scale;
    const long long digit = static_cast<long long>(std::trunc(10.0 * scale * x)) % 10;
    const double remainder = getRemainder(x, step);
    return digit > 4 ? x + (step - remainder) : x - remainder;
}
