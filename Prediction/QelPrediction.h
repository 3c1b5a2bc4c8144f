// The prediction state of one project: the band of the pressure map (centre
// frequency and 1/n-octave denominator), the colour-scale range, the results'
// extremes, the run flags and the pose and names of the four ground planes.
// Each project owns one; the prediction worker reads it only from copies
// gathered on the GUI thread before a run. Plain class.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QelPrediction
{
public:
    QelPrediction();

    double GetFrequencyValue() const { return frequencyValue; }
    void SetFrequencyValue(double frequency) { frequencyValue = frequency; }
    int GetBandwidthDenominatorValue() const { return bandwidthDenominatorValue; }
    void SetBandwidthDenominatorValue(int denominator) { bandwidthDenominatorValue = denominator; }
    // Two values each: lower and upper end, dB.
    void GetSPLRange(double *range) const;
    void SetSPLRange(const double *range);
    double GetMaximumSPLValue() const { return maximumSPLValue; }
    double GetMinimumSPLValue() const { return minimumSPLValue; }
    void SetIsFrequencyResponseCalculated(bool calculated) { isFrequencyResponseCalculated = calculated; }

    // Writers keep four planes: clear, then append the four in plane order.
    void clearGroundPlaneData();
    void setGroundPlanePredictionPosition(double x, double y, double z);
    void setGroundPlanePredictionRotation(double x, double y, double z);
    void setGroundPlaneNames(const QString &name);
    QList<double> getGroundPlanePredictionPosition() const { return groundPlanePositions; }
    QList<double> getGroundPlanePredictionRotation() const { return groundPlaneRotations; }
    QStringList getGroundPlaneNames() const { return groundPlaneNames; }

    bool isMicPredictionRequired = true;
    bool isPressureMapCalculated = false;
    bool isFrequencyResponseCalculated = false;
    // 0 SPL, 1 attenuation (levels relative to the map's maximum).
    int splAttribute = 0;

private:
    double splRange[2] = {0.0, 1.0};
    double frequencyValue = 4000.0;
    double maximumSPLValue = 0.0;
    double minimumSPLValue = 0.0;
    int bandwidthDenominatorValue = 1;
    QList<double> groundPlanePositions;
    QList<double> groundPlaneRotations;
    QStringList groundPlaneNames;
};
