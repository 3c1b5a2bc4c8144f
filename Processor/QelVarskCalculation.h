// The low-mid steering arithmetic of one steering row: element positions,
// radius of curvature, per-output delays, the boundary-limit frequency and
// the all-pass centre frequencies. No widgets: the steering tab reads its row
// controls, hands the numbers here and shows the outcome.
//
// Everything is single precision, except the tangent, the division of a
// distance by the speed of sound and the last multiplication of the boundary
// frequency, which run in double and are rounded back to float. 3.14285 is
// the pi of every degree-to-radian conversion.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVector>

// One steering row as the calculation sees it.
struct QelVarskRowInput {
    int elementCount = 8;       // N, 8 to 32
    int elementsPerOutput = 1;  // E, 1 or 2
    QString productType;
    QString controlType;        // "Steer Up"; any other text is Beam Spread
    float splay = 10.0f;        // A, degrees
};

// What one calculation ended with.
struct QelVarskOutcome {
    bool error = false;
    QString errorText;        // "ERROR! Boundary Limit frequency too high" / "... too low"
    QList<float> frequencies; // the result list when no error
};

class QelVarskCalculation
{
public:
    using WidthTable = QVector<QPair<QString, float>>;

    static constexpr float kSpeedOfSoundForDelay = 343.8332f;
    static constexpr float kSpeedOfSoundForBoundary = 340.0f;
    static constexpr float kPi = 3.14285f;
    static constexpr double kBoundaryFactor = 1.6358041171155622;
    static constexpr int kSteerUpElements = 48;
    static constexpr float kBoundaryLow = 70.0f;
    static constexpr float kBoundaryHigh = 1000.0f;

    explicit QelVarskCalculation(WidthTable widths = {});

    const WidthTable &widthTable() const { return widths; }

    // Width of one element of the product type; an unknown type (the
    // comparison is exact) takes the first entry, an empty table 0.
    float GetWidthOfSpeaker(const QString &productType) const;

    void UpdateDistanceFromArrayTop(QList<float> &list, int count, float spacing, bool steerUp) const;
    void UpdateDistanceFromArrayCenter(const QList<float> &fromTop, QList<float> &list, int count,
                                       float span, bool steerUp) const;
    float GetTotalSplayAngle(float splay, bool steerUp) const;
    float GetRadiusOfCurvature(float span, float splay, bool steerUp) const;
    void UpdateDistanceFromCenterOfCurvature(const QList<float> &fromCentre, float radius, int count,
                                             bool steerUp);
    void UpdateDelay(const QList<float> &fromCurvature, float radius, int count, bool steerUp);
    float GetMaintenanceFrequency(float splay, float height, bool steerUp) const;
    float GetMaintenanceDelay(float frequency) const;
    void UpdateMaintenanceDelayPlus(const QList<float> &delays, float extra, int count, bool steerUp);
    void UpdateAllPassCenterFrequency(const QList<float> &delaysPlus, int count, bool steerUp);
    float GetAverageFrequency(int n) const;

    // The start index of the Steer Up reordering for N' outputs.
    static int SteerUpStartIndex(int outputs);

    // The whole calculation of one row. On a boundary-limit error the
    // delays-plus list and the result list keep their previous contents.
    QelVarskOutcome Calculate(const QelVarskRowInput &row);

    bool errorOccurred() const { return calculationError; }

    // The six lists, in calculation order.
    const QList<float> &distanceFromArrayTop() const { return fromTopList; }
    const QList<float> &distanceFromArrayCenter() const { return fromCentreList; }
    const QList<float> &distanceFromCenterOfCurvature() const { return fromCurvatureList; }
    const QList<float> &delays() const { return delayList; }
    const QList<float> &delaysPlusMaintenance() const { return delayPlusList; }
    const QList<float> &frequencies() const { return frequencyList; }

private:
    WidthTable widths;
    QList<float> fromTopList;
    QList<float> fromCentreList;
    QList<float> fromCurvatureList;
    QList<float> delayList;
    QList<float> delayPlusList;
    QList<float> frequencyList;
    bool calculationError = false;
};
