/*
 * Holds the outcome of one check in three independent fields. The setters and the two copying
 * overloads store what they are given, without testing whether status and factors agree. The const
 * overload derives the status from two loads, a minimum and a required factor, and writes it to
 * its target argument.
 */
#include "Rigging/QelFactorOfSafetyResult.h"

#include <cmath>
#include <limits>

// A NaN minimum fails every >= test, so a record that was never filled cannot read as meeting a
// requirement.
QelFactorOfSafetyResult::QelFactorOfSafetyResult()
    : FactorOfSafetyStatus(QEL_FOS_NOT_AVAILABLE), MinimumSafetyFactor(std::numeric_limits<double>::quiet_NaN()),
      TotalSafetyFactor(0.0)
{
}

QelFactorOfSafetyStatus QelFactorOfSafetyResult::getFactorOfSafetyStatus() const { return FactorOfSafetyStatus; }
void QelFactorOfSafetyResult::setFactorOfSafetyStatus(const QelFactorOfSafetyStatus &status) { FactorOfSafetyStatus = status; }
double QelFactorOfSafetyResult::getMinimumSafetyFactor() const { return MinimumSafetyFactor; }
void QelFactorOfSafetyResult::setMinimumSafetyFactor(double value) { MinimumSafetyFactor = value; }
double QelFactorOfSafetyResult::getTotalSafetyFactor() const { return TotalSafetyFactor; }
void QelFactorOfSafetyResult::setTotalSafetyFactor(double value) { TotalSafetyFactor = value; }

void QelFactorOfSafetyResult::SetFactorOfSafetyResult(QelFactorOfSafetyResult other)
{
    FactorOfSafetyStatus = other.FactorOfSafetyStatus;
    MinimumSafetyFactor = other.MinimumSafetyFactor;
    TotalSafetyFactor = other.TotalSafetyFactor;
}

void QelFactorOfSafetyResult::SetFactorOfSafetyResult(QelFactorOfSafetyStatus status, double minimum, double total)
{
    FactorOfSafetyStatus = status;
    MinimumSafetyFactor = minimum;
    TotalSafetyFactor = total;
}

// With loads 400 and 300, a minimum of 6.5 meets a required 5 but not 7. With a front load of -20,
// the same 6.5 against 5 gives the outside status.
void QelFactorOfSafetyResult::SetFactorOfSafetyResult(QelFactorOfSafetyResult &target, const double &rearLoad,
                                                      const double &frontLoad, double minimum, int required) const
{
    // Stored before the loads are looked at, so the minimum is kept even when the status becomes
    // not available.
    target.MinimumSafetyFactor = minimum;
    // A load that is not a number means the loads could not be worked out:
    // nothing can be judged, and a good-looking minimum must not pass it.
    if (std::isnan(frontLoad) || std::isnan(rearLoad))
        target.FactorOfSafetyStatus = QEL_FOS_NOT_AVAILABLE;
    else if (frontLoad < 0 || rearLoad < 0)
        target.FactorOfSafetyStatus = QEL_FOS_COG_OUTSIDE_PICKUPS;
    else
        target.FactorOfSafetyStatus = minimum >= double(required) ? QEL_FOS_WITHIN_CAPACITY : QEL_FOS_EXCEEDS_CAPACITY;
    target.TotalSafetyFactor = 0.0;
}
