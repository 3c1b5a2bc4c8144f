// The process-wide object of the prediction control: it owns the one wrapper
// of the prediction library and, as the prediction arrives, the state of a
// run. Plain class, public members, one address for the life of the process
// (GetInstance); DeleteCalculationInstance ends it at exit (and between tests).
#pragma once

class QelTeskLib;

class QelCalculation
{
public:
    static QelCalculation *GetInstance();
    static void DeleteCalculationInstance();

    QelCalculation(const QelCalculation &) = delete;
    QelCalculation &operator=(const QelCalculation &) = delete;

    // Created by the constructor, deleted by the destructor; never null in between.
    QelTeskLib *teskLib = nullptr;

private:
    QelCalculation();
    ~QelCalculation();

    static QelCalculation *qelCalculationInstance;
};
