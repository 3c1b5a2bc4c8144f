#include "Prediction/QelPrediction.h"

QelPrediction::QelPrediction()
{
    for (int plane = 1; plane <= 4; ++plane) {
        setGroundPlanePredictionPosition(0.0, 0.0, 0.0);
        setGroundPlanePredictionRotation(0.0, 0.0, 0.0);
        setGroundPlaneNames(QStringLiteral("Ground Plane %1").arg(plane));
    }
}

void QelPrediction::GetSPLRange(double *range) const
{
    range[0] = splRange[0];
    range[1] = splRange[1];
}

void QelPrediction::SetSPLRange(const double *range)
{
    splRange[0] = range[0];
    splRange[1] = range[1];
}

void QelPrediction::clearGroundPlaneData()
{
    groundPlanePositions.clear();
    groundPlaneRotations.clear();
    groundPlaneNames.clear();
}

void QelPrediction::setGroundPlanePredictionPosition(double x, double y, double z)
{
    groundPlanePositions << x << y << z;
}

void QelPrediction::setGroundPlanePredictionRotation(double x, double y, double z)
{
    groundPlaneRotations << x << y << z;
}

void QelPrediction::setGroundPlaneNames(const QString &name)
{
    groundPlaneNames << name;
}
