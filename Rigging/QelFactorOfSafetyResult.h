// Verdict of a factor-of-safety check of one loudspeaker system: status, the
// smallest factor found and a total factor. A plain value record.
#pragma once

enum QelFactorOfSafetyStatus : int {
    QEL_FOS_NOT_AVAILABLE = 0,
    QEL_FOS_WITHIN_CAPACITY = 1,
    QEL_FOS_COG_OUTSIDE_PICKUPS = 2,
    QEL_FOS_EXCEEDS_CAPACITY = 3
};

// Where the centre of gravity of a hung or stacked array lies relative to its
// front and rear pick-up or support points.
enum QelRelativeCenterOfGravity : int {
    QEL_COG_NOT_SUPPORTED = 0,
    QEL_COG_UNDER_RIGGING = 1,
    QEL_COG_ABOVE_RIGGING = 2,
    QEL_COG_BEHIND_RIGGING = 3,
    QEL_COG_IN_FRONT_OF_RIGGING = 4
};

class QelFactorOfSafetyResult
{
public:
    QelFactorOfSafetyResult();

    QelFactorOfSafetyStatus getFactorOfSafetyStatus() const;
    void setFactorOfSafetyStatus(const QelFactorOfSafetyStatus &status);
    double getMinimumSafetyFactor() const;
    void setMinimumSafetyFactor(double value);
    double getTotalSafetyFactor() const;
    void setTotalSafetyFactor(double value);

    void SetFactorOfSafetyResult(QelFactorOfSafetyResult other);
    void SetFactorOfSafetyResult(QelFactorOfSafetyStatus status, double minimum, double total);
    // The status rule: writes into `target` (not into this object). A negative
    // load puts the centre of gravity outside the pick-ups; otherwise the
    // minimum must reach the required factor. A NaN load gives "not
    // available" and a NaN minimum never reaches the requirement.
    void SetFactorOfSafetyResult(QelFactorOfSafetyResult &target, const double &rearLoad, const double &frontLoad,
                                 double minimum, int required) const;

private:
    QelFactorOfSafetyStatus FactorOfSafetyStatus;
    double MinimumSafetyFactor;
    double TotalSafetyFactor;
};
