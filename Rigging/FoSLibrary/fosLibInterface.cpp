/*
 * Works out the support loads of a hung array for each enabled load case and reduces them to one
 * governing factor of safety. The input is checked first, then turned into a joint table and a
 * common centre of gravity. One loop over the cases settles pull-back forces, support loads and
 * validity; a second passes those forces to the element kernel and sets the smaller of the
 * pull-back and element factors as the evaluation's factor. The results are copied out last, so
 * the working records live only for the duration of the call.
 */
#include "Rigging/FoSLibrary/fosLibInterface.h"

#include "Rigging/FoSLibrary/fosKernels.h"

#include <cfloat>
#include <cmath>

namespace fos {

namespace {

// One pull-back angle of one load case. The first case loop fills the loads, validity and
// capacity; the second reads them and fills the factors.
struct SupportEvaluation
{
    double pullbackAngle = 0.0;
    RealArray pullbackForceX;
    RealArray pullbackForceZ;
    RealArray pullbackForce;
    double rearLoadZ = 0.0;
    double frontLoadZ = 0.0;
    double pivotLoadZ = 0.0;
    bool valid = false;
    double pullbackCapacity = 1.0;
    double minElementFos = 0.0;
    e_struct_T elements;
    double pullbackFos = 0.0;
    double evaluationFos = 0.0;
};

// One load case with its two support points. A disabled case keeps numEvaluations at 0, which is
// what makes the second loop pass over it.
struct SupportCase
{
    bool enabled = false;
    int numEvaluations = 0;
    double x1 = 0.0;
    double z1 = 0.0;
    double x2 = 0.0;
    double z2 = 0.0;
    double supportLineZ = 0.0;
    bool cogBelowSupportLine = false;
    SupportEvaluation evaluations[3];
    double summaryFos = 0.0;
};

struct Link
{
    double midX;
    double midZ;
    double angle;
    double spacing;
};

// The angle runs from the front to the rear point and is 0 when both are level with the rear at
// greater x. Points (0, 0) and (0.3, 0.4) give the middle (0.15, 0.2), an angle of about 0.93 and
// a spacing of 0.5.
Link linkBetween(double frontX, double frontZ, double rearX, double rearZ)
{
    return {(frontX + rearX) * 0.5, (frontZ + rearZ) * 0.5, std::atan2(rearZ - frontZ, rearX - frontX),
            std::sqrt((frontX - rearX) * (frontX - rearX) + (frontZ - rearZ) * (frontZ - rearZ))};
}

// Gives the record its full lengths up front, so an evaluation that the kernel does not run for
// still delivers n zeros per array.
void zeroedElements(e_struct_T &e, int32_t n)
{
    for (RealArray *a : {&e.forceX, &e.forceZ, &e.moment})
        fill(*a, n + 1, 0.0);
    for (RealArray *a : {&e.frontFos, &e.rearFos, &e.axialForce, &e.shearForce, &e.jointMoment, &e.frontLinkForce,
                         &e.rearLinkForce, &e.shearFos, &e.linkFos, &e.overallFos})
        fill(*a, n, 0.0);
}

// Copies just the four factor arrays; the caller sets the governing factor and the angle.
void takeArrays(evaluationResult_T &entry, const e_struct_T &e)
{
    entry.frontFos = e.frontFos;
    entry.rearFos = e.rearFos;
    entry.shearFos = e.shearFos;
    entry.overallFos = e.overallFos;
}

// Whether every array the solver reads holds at least n entries.
bool describesElements(const struct1_T &a, int32_t n)
{
    for (const RealArray *r :
         {&a.elementWeight, &a.elementAngle, &a.cogX, &a.cogZ, &a.topFrontX, &a.topFrontZ, &a.topRearX, &a.topRearZ,
          &a.bottomFrontX, &a.bottomFrontZ, &a.bottomRearX, &a.bottomRearZ, &a.frontTensionCapacity,
          &a.frontCompressionCapacity, &a.rearTensionCapacity, &a.rearCompressionCapacity, &a.totalShearCapacity,
          &a.pullbackX, &a.pullbackZ, &a.pullbackCapacityUp, &a.pullbackCapacityRear, &a.pullbackCapacityDown,
          &a.pullbackCapacityForward}) {
        if (r->numel() < n)
            return false;
    }
    // The flag arrays hold bool, not double, so they cannot join the pointer list above.
    return a.linksExtendFromTop.numel() >= n && a.pullbackOnElement.numel() >= n;
}

} // namespace

void pullbackforcevectorcalculator(double pivotX, double pivotZ, double n, double totalWeight, double cogX, double p,
                                   double pullbackPointX, double pullbackPointZ, double t, RealArray &forceX,
                                   RealArray &forceZ, RealArray &force)
{
    const int32_t count = n >= 1.0 && n < 2147483647.0 ? static_cast<int32_t>(n) : 0;
    fill(forceX, count, 0.0);
    fill(forceZ, count, 0.0);
    fill(force, count, 0.0);
    // Refuses NaN as well, and adds 1 in double so that the largest count cannot overflow.
    if (!(p >= 1.0) || p >= static_cast<double>(count) + 1.0)
        return;
    const int32_t k = static_cast<int32_t>(p) - 1;
    // The moment of the weight about the pivot, divided by the lever arm of the pull-back line.
    // With the pivot at x 0, 1000 N at 0.5 and a level pull-back point at x 2, t = 0 gives 500 / 2
    // = 250.
    const double magnitude = (cogX - pivotX) * totalWeight
                             / ((pullbackPointX - pivotX) * std::cos(t) - (pivotZ - pullbackPointZ) * std::sin(t));
    force[k] = magnitude;
    forceX[k] = -magnitude * std::sin(t);
    forceZ[k] = magnitude * std::cos(t);
}

bool fosLibInterface::getFactorOfSafety(const struct0_T *settingsIn, const struct1_T *arrayIn, double *fos,
                                        struct3_T *result) const
{
    const struct0_T settings = *settingsIn;
    const struct1_T &a = *arrayIn;
    const int32_t n = a.elementNumber.numel();
    // The upper bound leaves room for the n + 1 joints and matches the largest count the kernel
    // accepts.
    if (n < 1 || n > 2147483645 || !describesElements(a, n)) {
        *result = struct3_T();
        *fos = 0.0;
        return false;
    }

    // Link geometry and the joint table.
    RealArray jointX, jointZ, jointAngle, jointSpacing;
    jointX.set_size(n + 1);
    jointZ.set_size(n + 1);
    jointAngle.set_size(n);
    jointSpacing.set_size(n);
    for (int32_t i = 0; i < n; ++i) {
        // An element linked from above hangs at the bottom points of its predecessor, so its joint
        // is taken there. The i > 0 test must come first, since the other branch reads entry i -
        // 1.
        const bool fromAbove = i > 0 && a.linksExtendFromTop[i];
        const Link link = fromAbove ? linkBetween(a.bottomFrontX[i - 1], a.bottomFrontZ[i - 1], a.bottomRearX[i - 1],
                                                  a.bottomRearZ[i - 1])
                                    : linkBetween(a.topFrontX[i], a.topFrontZ[i], a.topRearX[i], a.topRearZ[i]);
        jointX[i] = link.midX;
        jointZ[i] = link.midZ;
        jointAngle[i] = link.angle;
        jointSpacing[i] = link.spacing;
    }
    // The free end below the last element closes the table.
    const Link bottom = linkBetween(a.bottomFrontX[n - 1], a.bottomFrontZ[n - 1], a.bottomRearX[n - 1],
                                    a.bottomRearZ[n - 1]);
    jointX[n] = bottom.midX;
    jointZ[n] = bottom.midZ;

    // Weight and centre of gravity of the whole array.
    double weight = 0.0;
    double momentX = 0.0;
    double momentZ = 0.0;
    for (int32_t i = 0; i < n; ++i)
        weight += a.elementWeight[i];
    for (int32_t i = 0; i < n; ++i)
        momentX += a.elementWeight[i] * a.cogX[i];
    for (int32_t i = 0; i < n; ++i)
        momentZ += a.elementWeight[i] * a.cogZ[i];
    // The weighted mean of the element centres: 100 N at x 0 and 300 N at x 0.4 give 120 / 400 =
    // 0.3.
    const double xg = momentX / weight;
    const double zg = momentZ / weight;

    // The first flagged element carries the pull-back; with no flag set, the top element stands
    // in. p is 0-based here, while the functions called below take p + 1.
    int32_t p = 0;
    while (p < n && !a.pullbackOnElement[p])
        ++p;
    if (p == n)
        p = 0;
    const double px = a.pullbackX[p];
    const double pz = a.pullbackZ[p];

    // Cases beyond the third do not exist; a count that is not a number
    // enables none.
    const double countSetting = settings.caseCount;
    // Comparing before the cast keeps large values out of it; a setting of 2.7 gives 2 cases.
    const int caseCount = countSetting >= 3.0 ? 3 : (countSetting >= 1.0 ? static_cast<int>(countSetting) : 0);
    const double fx = a.topFrontX[0];
    const double fz = a.topFrontZ[0];
    const double rx = a.topRearX[0];
    const double rz = a.topRearZ[0];

    SupportCase cases[3];
    for (int k = 0; k < 3; ++k) {
        SupportCase &sc = cases[k];
        sc.enabled = k + 1 <= caseCount && settings.caseEnabled[k];
        // Done for disabled cases too, because the first case's arrays are copied to the result
        // whether or not it is enabled.
        for (SupportEvaluation &ev : sc.evaluations) {
            fill(ev.pullbackForceX, n, 0.0);
            fill(ev.pullbackForceZ, n, 0.0);
            fill(ev.pullbackForce, n, 0.0);
            zeroedElements(ev.elements, n);
        }
        if (!sc.enabled)
            continue;
        sc.numEvaluations = k == 0 ? 1 : 3;
        if (k == 0) {
            sc.x1 = fx, sc.z1 = fz, sc.x2 = rx, sc.z2 = rz;
        } else if (k == 1) {
            sc.x1 = fx, sc.z1 = fz, sc.x2 = px, sc.z2 = pz;
        } else {
            sc.x1 = px, sc.z1 = pz, sc.x2 = rx, sc.z2 = rz;
        }
        const double slope = (sc.z2 - sc.z1) / (sc.x2 - sc.x1);
        const double intercept = (sc.x2 * sc.z1 - sc.x1 * sc.z2) / (sc.x2 - sc.x1);
        // Height of the line through both supports at the array's centre of gravity. Supports (0,
        // 0) and (2, 1) with xg 0.5 give 0.25, so the centre must lie below 0.25 for the case to
        // be valid.
        sc.supportLineZ = intercept + xg * slope;
        sc.cogBelowSupportLine = sc.supportLineZ > zg;

        for (int e = 0; e < sc.numEvaluations; ++e) {
            SupportEvaluation &ev = sc.evaluations[e];
            if (k == 0) {
                ev.pullbackAngle = 0.0;
                // Moments about the front point: 1000 N at 0.5 between supports at x 0 and 2 puts
                // 250 on the rear and 750 on the front.
                ev.rearLoadZ = (xg - fx) * weight / (rx - fx);
                ev.frontLoadZ = weight - ev.rearLoadZ;
            } else {
                ev.pullbackAngle = k == 1 ? settings.frontPivotPullbackAngles[e] : settings.rearPivotPullbackAngles[e];
                const double pivotX = k == 1 ? fx : rx;
                const double pivotZ = k == 1 ? fz : rz;
                pullbackforcevectorcalculator(pivotX, pivotZ, n, weight, xg, p + 1, px, pz, ev.pullbackAngle,
                                              ev.pullbackForceX, ev.pullbackForceZ, ev.pullbackForce);
                // The pivot carries the weight that the vertical part of the pull-back does not;
                // the references below pick the side it belongs to.
                ev.pivotLoadZ = weight - ev.pullbackForceZ[p];
                double &loadZ = k == 1 ? ev.frontLoadZ : ev.rearLoadZ;
                loadZ = ev.pivotLoadZ;
                double &otherZ = k == 1 ? ev.rearLoadZ : ev.frontLoadZ;
                otherZ = 0.0;
            }
            // No support may push and the pull-back may not be negative; a load of exactly 0 still
            // passes.
            ev.valid = !(ev.frontLoadZ < 0.0 || ev.rearLoadZ < 0.0 || ev.pullbackForce[p] < 0.0)
                       && sc.cogBelowSupportLine;
            ev.pullbackCapacity = k == 0 ? 1.0
                                         : calculatepullbackcapacity(ev.pullbackAngle, a.elementAngle,
                                                                     a.pullbackCapacityUp, a.pullbackCapacityRear,
                                                                     a.pullbackCapacityDown,
                                                                     a.pullbackCapacityForward, p + 1);
        }
    }

    for (SupportCase &sc : cases) {
        for (int e = 0; e < sc.numEvaluations; ++e) {
            SupportEvaluation &ev = sc.evaluations[e];
            // The element arrays keep the zeros set earlier. With computeOverall on, an invalid
            // evaluation goes on, so that its element factors are still reported.
            if (!ev.valid && !settings.computeOverall) {
                ev.minElementFos = 0.0;
                ev.evaluationFos = 0.0;
                continue;
            }
            // The result is not tested: the length check at the start and the tables sized here
            // already meet the kernel's conditions.
            arrayFOScalculator(n, a.elementWeight, a.cogX, a.frontTensionCapacity, a.frontCompressionCapacity,
                               a.rearTensionCapacity, a.rearCompressionCapacity, a.totalShearCapacity, a.pullbackX,
                               a.pullbackZ, jointX, jointZ, jointAngle, jointSpacing, ev.pullbackForceX,
                               ev.pullbackForceZ, &ev.minElementFos, &ev.elements);
            // The two-point hang has capacity 1 and force 0, so this is infinite and the element
            // factor governs.
            ev.pullbackFos = ev.pullbackCapacity / ev.pullbackForce[p];
            if (ev.pullbackFos < 0.0)
                ev.pullbackFos = 0.0;
            ev.evaluationFos = ev.pullbackFos < ev.minElementFos ? ev.pullbackFos : ev.minElementFos;
            // The arrays stay as computed, but the evaluation counts as 0 in the governing factor.
            if (settings.computeOverall && !ev.valid) {
                ev.minElementFos = 0.0;
                ev.evaluationFos = 0.0;
            }
        }
    }

    SupportCase &caseA = cases[0];
    // Without computeOverall the summary keeps its initial 0. An invalid hang gives 0 as well,
    // since its element minimum was cleared above.
    if (settings.computeOverall && caseA.enabled)
        caseA.summaryFos = caseA.evaluations[0].minElementFos;

    // All three entries start as the two-point hang; an enabled pull-back case then overwrites
    // them.
    for (evaluationResult_T &entry : result->evaluations) {
        takeArrays(entry, caseA.evaluations[0].elements);
        entry.governingFos = caseA.summaryFos;
        entry.pullbackAngle = 0.0;
    }
    *fos = caseA.summaryFos;
    // Each enabled case restarts the minimum and replaces the entries, so with both enabled the
    // later one determines the result.
    for (int k = 1; k < 3; ++k) {
        if (!cases[k].enabled)
            continue;
        *fos = DBL_MAX;
        for (int e = 0; e < 3; ++e) {
            const SupportEvaluation &ev = cases[k].evaluations[e];
            evaluationResult_T &entry = result->evaluations[e];
            takeArrays(entry, ev.elements);
            entry.governingFos = ev.evaluationFos;
            entry.pullbackAngle = ev.pullbackAngle;
            // Only a factor below DBL_MAX is taken, so three infinite factors leave DBL_MAX as the
            // answer.
            if (ev.evaluationFos < *fos)
                *fos = ev.evaluationFos;
        }
    }
    return true;
}

} // namespace fos
