/*
 * Turns the loads hanging on a column of elements into factors of safety, and rates a pull-back
 * point for a given direction. The joint calculation runs in two passes: the first climbs from the
 * lowest element and accumulates force and moment at each joint, the second resolves them along
 * the joint's links and divides capacities by loads. The smallest combined factor goes back
 * through the caller's pointer. Lengths are checked before the first element access, because the
 * arrays do no bounds checking of their own.
 */
#include "Rigging/FoSLibrary/fosKernels.h"

#include <cmath>
#include <limits>

namespace fos {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A link force of 0 or more pulls on the link, a negative one (or NaN)
// pushes it.
double linkFactor(double force, double tension, double compression)
{
    // The absolute value lets a capacity be given with either sign. A force of 0 with a nonzero
    // tension capacity gives infinity, so an unloaded link does not lower the result.
    return std::fabs((force >= 0.0 ? tension : compression) / force);
}

} // namespace

bool arrayFOScalculator(double n, const RealArray &elementWeight, const RealArray &cogX,
                        const RealArray &frontTensionCapacity, const RealArray &frontCompressionCapacity,
                        const RealArray &rearTensionCapacity, const RealArray &rearCompressionCapacity,
                        const RealArray &totalShearCapacity, const RealArray &pullbackX,
                        const RealArray &pullbackZ, const RealArray &jointX, const RealArray &jointZ,
                        const RealArray &jointAngle, const RealArray &jointSpacing,
                        const RealArray &pullbackForceX, const RealArray &pullbackForceZ,
                        double *minOverallFos, e_struct_T *out)
{
    // n + 1 joint entries must still fit an int32.
    const bool countUsable = n >= 1.0 && n < 2147483646.0;
    const int32_t count = countUsable ? static_cast<int32_t>(n) : 0;
    bool lengthsFit = countUsable;
    for (const RealArray *a : {&elementWeight, &cogX, &frontTensionCapacity, &frontCompressionCapacity,
                               &rearTensionCapacity, &rearCompressionCapacity, &totalShearCapacity, &pullbackX,
                               &pullbackZ, &jointAngle, &jointSpacing, &pullbackForceX, &pullbackForceZ})
        lengthsFit = lengthsFit && a->numel() >= count;
    // The upward pass reads joint i + 1 for the last element too, so the positions need the extra
    // entry of the free end.
    lengthsFit = lengthsFit && jointX.numel() >= count + 1 && jointZ.numel() >= count + 1;
    if (!lengthsFit) {
        *out = e_struct_T();
        *minOverallFos = kNaN;
        return false;
    }

    e_struct_T &e = *out;
    // The extra entry stays 0 and is the starting value of the upward pass: nothing hangs below
    // the free end.
    fill(e.forceX, count + 1, 0.0);
    fill(e.forceZ, count + 1, 0.0);
    fill(e.moment, count + 1, 0.0);
    fill(e.frontFos, count, 0.0);
    fill(e.rearFos, count, 0.0);
    // set_size leaves new entries uninitialised; the second pass writes each one before reading
    // it.
    for (RealArray *a : {&e.axialForce, &e.shearForce, &e.jointMoment, &e.frontLinkForce, &e.rearLinkForce,
                         &e.shearFos, &e.linkFos, &e.overallFos})
        a->set_size(count);

    // Everything below joint i hangs from it: its force, and its moment about
    // the joint (weights, the pull-back, and what the next joint carries).
    for (int32_t i = count - 1; i >= 0; --i) {
        const double w = elementWeight[i];
        e.forceX[i] = e.forceX[i + 1] - pullbackForceX[i];
        e.forceZ[i] = w - pullbackForceZ[i] + e.forceZ[i + 1];
        // Load on the greater-x side of the joint counts as positive. One element of 1000 N with
        // cogX 0.5, its joint at x 0 and no pull-back gives a moment of 500.
        e.moment[i] = (jointX[i + 1] - jointX[i]) * e.forceZ[i + 1] + (jointZ[i] - jointZ[i + 1]) * e.forceX[i + 1]
                      + (cogX[i] - jointX[i]) * w - (jointZ[i] - pullbackZ[i]) * pullbackForceX[i]
                      - (pullbackX[i] - jointX[i]) * pullbackForceZ[i] + e.moment[i + 1];
    }

    for (int32_t i = 0; i < count; ++i) {
        const double s = std::sin(jointAngle[i]);
        const double c = std::cos(jointAngle[i]);
        e.axialForce[i] = e.forceZ[i] * c - e.forceX[i] * s;
        e.shearForce[i] = e.forceZ[i] * s + e.forceX[i] * c;
        e.jointMoment[i] = e.moment[i];
        // The links share the axial force equally and take the moment as two opposite forces one
        // spacing apart. Axial 1000, moment 500 and spacing 0.5 give 500 - 1000 = -500 in front,
        // which pushes, and 1500 at the rear.
        e.frontLinkForce[i] = 0.5 * e.axialForce[i] - e.jointMoment[i] / jointSpacing[i];
        e.rearLinkForce[i] = 0.5 * e.axialForce[i] + e.jointMoment[i] / jointSpacing[i];
        e.frontFos[i] = linkFactor(e.frontLinkForce[i], frontTensionCapacity[i], frontCompressionCapacity[i]);
        e.rearFos[i] = linkFactor(e.rearLinkForce[i], rearTensionCapacity[i], rearCompressionCapacity[i]);
        e.shearFos[i] = std::fabs(totalShearCapacity[i] / e.shearForce[i]);
        // A link whose factor cannot be worked out leaves the other to govern.
        const double front = e.frontFos[i];
        const double rear = e.rearFos[i];
        e.linkFos[i] = std::isnan(front) ? rear : (std::isnan(rear) ? front : std::min(front, rear));
        // Link and shear utilisation combine as a root of squares, so the result lies below both
        // factors when both are finite: 3 and 4 give 1 / sqrt(1/9 + 1/16) = 2.4. An infinite shear
        // factor adds 0 and leaves the link factor.
        const double a = 1.0 / e.linkFos[i];
        const double b = 1.0 / e.shearFos[i];
        e.overallFos[i] = 1.0 / std::sqrt(a * a + b * b);
    }

    int at = 0;
    coder::internal::minimum(e.overallFos, minOverallFos, &at);
    return true;
}

double calculatepullbackcapacity(double angle, const RealArray &elementAngle, const RealArray &pullbackCapacityUp,
                                 const RealArray &pullbackCapacityRear, const RealArray &pullbackCapacityDown,
                                 const RealArray &pullbackCapacityForward, double k)
{
    constexpr double pi = 3.141592653589793;
    constexpr double halfPi = 1.5707963267948966;
    constexpr double twoPi = 6.283185307179586;
    // The negated test also refuses NaN, and the upper bound keeps the cast within int32.
    if (!(k >= 1.0) || k >= 2147483648.0)
        return 0.0;
    const int32_t index = static_cast<int32_t>(k) - 1;
    for (const RealArray *a : {&elementAngle, &pullbackCapacityUp, &pullbackCapacityRear, &pullbackCapacityDown,
                               &pullbackCapacityForward}) {
        if (a->numel() <= index)
            return 0.0;
    }
    double phi = angle - elementAngle[index];
    // An infinite direction would never come into range; it has no quadrant.
    if (!std::isfinite(phi))
        return 0.0;
    // Whole turns are removed so that the quadrant tests see a value in (-pi, pi]: 4.0 becomes
    // about -2.28, which is down and rear.
    while (phi > pi)
        phi -= twoPi;
    while (phi <= -pi)
        phi += twoPi;

    double along = 0.0;
    double across = 0.0;
    if (phi > -pi && phi <= -halfPi) {
        along = pullbackCapacityDown[index];
        across = pullbackCapacityRear[index];
    } else if (phi > -halfPi && phi <= 0.0) {
        along = pullbackCapacityUp[index];
        across = pullbackCapacityRear[index];
    } else if (phi > 0.0 && phi <= halfPi) {
        along = pullbackCapacityUp[index];
        across = pullbackCapacityForward[index];
    } else if (phi > halfPi && phi <= pi) {
        along = pullbackCapacityDown[index];
        across = pullbackCapacityForward[index];
    } else {
        return 0.0;
    }
    const double c = std::cos(phi);
    const double s = std::sin(phi);
    // At phi 0 this is the rating along the element, at a right angle the one across it. Ratings
    // of 3000 and 4000 at 45 degrees give about 3394.
    return 1.0 / std::sqrt(c * c / (along * along) + s * s / (across * across));
}

namespace coder {
namespace internal {

void minimum(const RealArray &x, double *value, int *index)
{
    if (x.numel() < 1) {
        *value = kNaN;
        *index = 0;
        return;
    }
    double best = x[0];
    int at = 1;
    for (int32_t i = 1; i < x.numel(); ++i) {
        // A comparison with NaN is false, so a NaN in first place stays the result.
        if (best > x[i]) {
            best = x[i];
            at = i + 1;
        }
    }
    *value = best;
    *index = at;
}

} // namespace internal
} // namespace coder

} // namespace fos
