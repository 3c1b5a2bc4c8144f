/*
 * Works out the all-pass frequencies of one steering row. Calculate runs the steps in a fixed
 * order, each reading the list the step before it filled: positions from the top, from the centre,
 * distances from the centre of curvature, delays, delays plus a common extra, and finally
 * frequencies. The lists stay in the object between calls, and GetAverageFrequency reads the last
 * frequency list, so it must follow a successful Calculate for the same row.
 */
#include "Processor/QelVarskCalculation.h"

#include <cmath>
#include <utility>

namespace {

// Steer Up fills 48 entries whatever the output count, because its reordering picks entries beyond
// the row's own outputs.
int VarskEntryCount(int count, bool steerUp)
{
    return steerUp ? QelVarskCalculation::kSteerUpElements : count;
}

float VarskEntryAt(const QList<float> &list, int index)
{
    return index >= 0 && index < list.size() ? list.at(index) : 0.0f;
}

} // namespace

QelVarskCalculation::QelVarskCalculation(WidthTable widthTable)
    : widths(std::move(widthTable))
{
}

float QelVarskCalculation::GetWidthOfSpeaker(const QString &productType) const
{
    for (const auto &entry : widths) {
        if (entry.first == productType)
            return entry.second;
    }
    return widths.isEmpty() ? 0.0f : widths.first().second;
}

void QelVarskCalculation::UpdateDistanceFromArrayTop(QList<float> &list, int count, float spacing,
                                                     bool steerUp) const
{
    list.clear();
    const int n = VarskEntryCount(count, steerUp);
    for (int i = 0; i < n; ++i)
        list.append(float(i) * spacing);
}

// Positions above the centre are positive, those below negative: 8 outputs at spacing 1 have span
// 7 and run from 3.5 to -3.5. In Steer Up the list continues down to -43.5.
void QelVarskCalculation::UpdateDistanceFromArrayCenter(const QList<float> &fromTop, QList<float> &list,
                                                        int count, float span, bool steerUp) const
{
    list.clear();
    const int n = VarskEntryCount(count, steerUp);
    for (int i = 0; i < n; ++i)
        list.append(span * 0.5f - VarskEntryAt(fromTop, i));
}

// Returns the tangent of the splay, not an angle: 10 degrees gives about 0.176. Steer Up uses half
// the splay.
float QelVarskCalculation::GetTotalSplayAngle(float splay, bool steerUp) const
{
    const float effective = steerUp ? splay / 2.0f : splay;
    const float radians = effective / 360.0f * 2.0f * kPi;
    return float(std::tan(double(radians)));
}

float QelVarskCalculation::GetRadiusOfCurvature(float span, float splay, bool steerUp) const
{
    return span / GetTotalSplayAngle(splay, steerUp);
}

void QelVarskCalculation::UpdateDistanceFromCenterOfCurvature(const QList<float> &fromCentre, float radius,
                                                              int count, bool steerUp)
{
    fromCurvatureList.clear();
    const int n = VarskEntryCount(count, steerUp);
    for (int i = 0; i < n; ++i) {
        const float c = VarskEntryAt(fromCentre, i);
        fromCurvatureList.append(std::sqrt(c * c + radius * radius));
    }
}

void QelVarskCalculation::UpdateDelay(const QList<float> &fromCurvature, float radius, int count, bool steerUp)
{
    delayList.clear();
    const int n = VarskEntryCount(count, steerUp);
    for (int i = 0; i < n; ++i) {
        // The extra path compared with the centre of the array, where the distance equals the
        // radius and the delay is 0.
        const float distance = VarskEntryAt(fromCurvature, i) - radius;
        delayList.append(float(double(distance) / double(kSpeedOfSoundForDelay)));
    }
}

float QelVarskCalculation::GetMaintenanceFrequency(float splay, float height, bool steerUp) const
{
    // Doubling the numerator matches the halved splay of Steer Up. Beam Spread with splay 10 and
    // height 5 gives 7.2 * 68 * 1.6358, about 801 Hz.
    const float numerator = steerUp ? 144.0f : 72.0f;
    const float bySplay = numerator / splay;
    const float byHeight = kSpeedOfSoundForBoundary / height;
    return float(double(bySplay * byHeight) * kBoundaryFactor);
}

float QelVarskCalculation::GetMaintenanceDelay(float frequency) const
{
    // Half a period, the inverse of the step that turns delays into frequencies: an entry with no
    // delay of its own gets exactly the boundary frequency, and longer delays get lower ones.
    return 1.0f / (2.0f * frequency);
}

void QelVarskCalculation::UpdateMaintenanceDelayPlus(const QList<float> &delays, float extra, int count,
                                                     bool steerUp)
{
    delayPlusList.clear();
    const int n = VarskEntryCount(count, steerUp);
    for (int i = 0; i < n; ++i)
        delayPlusList.append(VarskEntryAt(delays, i) + extra);
}

int QelVarskCalculation::SteerUpStartIndex(int outputs)
{
    if (outputs >= 4 && outputs <= 32)
        return (3 * outputs) / 2 - 1;
    return 17;
}

void QelVarskCalculation::UpdateAllPassCenterFrequency(const QList<float> &delaysPlus, int count, bool steerUp)
{
    frequencyList.clear();
    const int n = VarskEntryCount(count, steerUp);
    for (int i = 0; i < n; ++i)
        frequencyList.append(1.0f / (2.0f * VarskEntryAt(delaysPlus, i)));
    if (!steerUp)
        return;
    // Reverses the entries from the start index down and fills the rest with 0. With 8 outputs,
    // results 0 to 7 are entries 11 to 4, so they run from the farthest position below the centre
    // towards it, and results 12 to 47 are 0.
    const int start = SteerUpStartIndex(count);
    QList<float> reordered;
    for (int k = 0; k < kSteerUpElements; ++k) {
        const int from = start - k;
        reordered.append(from >= 0 && from < frequencyList.size() ? frequencyList.at(from) : 0.0f);
    }
    frequencyList = reordered;
}

float QelVarskCalculation::GetAverageFrequency(int n) const
{
    // Entries missing from the list add 0 but still count in the divisor.
    if (n <= 0)
        return 0.0f;
    float sum = 0.0f;
    for (int i = 0; i < n; ++i)
        sum += VarskEntryAt(frequencyList, i);
    return sum / float(n);
}

QelVarskOutcome QelVarskCalculation::Calculate(const QelVarskRowInput &row)
{
    calculationError = false;
    QelVarskOutcome outcome;
    const int outputs = row.elementsPerOutput == 2 ? row.elementCount / 2 : row.elementCount;
    const bool steerUp = row.controlType == QLatin1String("Steer Up");
    const float spacing = GetWidthOfSpeaker(row.productType) * float(row.elementsPerOutput);

    UpdateDistanceFromArrayTop(fromTopList, outputs, spacing, steerUp);
    // The span runs between the first and last element positions, one spacing less than the height
    // used for the boundary frequency.
    const float span = float(outputs - 1) * spacing;
    UpdateDistanceFromArrayCenter(fromTopList, fromCentreList, outputs, span, steerUp);
    const float radius = GetRadiusOfCurvature(span, row.splay, steerUp);
    const float height = spacing * float(outputs);
    UpdateDistanceFromCenterOfCurvature(fromCentreList, radius, outputs, steerUp);
    UpdateDelay(fromCurvatureList, radius, outputs, steerUp);

    const float boundary = GetMaintenanceFrequency(row.splay, height, steerUp);
    // A splay or height of 0 makes the boundary infinite or NaN and is caught here. NaN fails the
    // "too low" comparison, so it is reported as too high.
    if (boundary > kBoundaryHigh || boundary < kBoundaryLow || std::isnan(boundary)) {
        calculationError = true;
        outcome.error = true;
        outcome.errorText = boundary < kBoundaryLow ? QStringLiteral("ERROR! Boundary Limit frequency too low")
                                                    : QStringLiteral("ERROR! Boundary Limit frequency too high");
        return outcome;
    }
    // The boundary now lies between 70 and 1000 Hz, so the extra delay lies between about 7.1 ms
    // and 0.5 ms and cannot divide by zero.
    UpdateMaintenanceDelayPlus(delayList, GetMaintenanceDelay(boundary), outputs, steerUp);
    UpdateAllPassCenterFrequency(delayPlusList, outputs, steerUp);
    outcome.frequencies = frequencyList;
    return outcome;
}
