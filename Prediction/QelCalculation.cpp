#include "Prediction/QelCalculation.h"

#include "Prediction/QelTeskLib.h"

QelCalculation *QelCalculation::qelCalculationInstance = nullptr;

QelCalculation *QelCalculation::GetInstance()
{
    if (!qelCalculationInstance)
        qelCalculationInstance = new QelCalculation();
    return qelCalculationInstance;
}

void QelCalculation::DeleteCalculationInstance()
{
    delete qelCalculationInstance;
    qelCalculationInstance = nullptr;
}

QelCalculation::QelCalculation() : teskLib(new QelTeskLib())
{
}

QelCalculation::~QelCalculation()
{
    delete teskLib;
}
