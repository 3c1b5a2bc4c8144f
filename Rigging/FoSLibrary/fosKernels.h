#pragma once
// Numeric kernels of the factor-of-safety solver: joint forces and link
// factors of a hung array, the capacity of a pull-back point in a direction,
// and the smallest value of an array. Stateless; IEEE arithmetic throughout
// (divisions by zero give infinities or NaN where the rules below say so).
// Inputs that would be read past their ends are refused, never read.

#include "Rigging/FoSLibrary/fosLibTypes.h"

namespace fos {

// Carries the loads of the array up from its lowest element and turns each
// joint's forces into front, rear and shear factors. `n` is the element
// count (whole, at least 1); the joint position arrays hold n + 1 entries,
// every other array n. Writes the smallest overall factor through
// `minOverallFos` (NaN entries after the first skipped). Returns false, with
// `out` emptied and the minimum NaN, when n is not a usable count or an array
// is too short.
bool arrayFOScalculator(double n, const RealArray &elementWeight, const RealArray &cogX,
                        const RealArray &frontTensionCapacity, const RealArray &frontCompressionCapacity,
                        const RealArray &rearTensionCapacity, const RealArray &rearCompressionCapacity,
                        const RealArray &totalShearCapacity, const RealArray &pullbackX,
                        const RealArray &pullbackZ, const RealArray &jointX, const RealArray &jointZ,
                        const RealArray &jointAngle, const RealArray &jointSpacing,
                        const RealArray &pullbackForceX, const RealArray &pullbackForceZ,
                        double *minOverallFos, e_struct_T *out);

// Capacity of the pull-back point of element k (1-based, truncated) in the
// direction `angle`: the radius of the ellipse whose half-axes are the rated
// capacity along the element (up or down) and across it (rear or forward).
// Gives 0 for a direction that is not a finite number or an index outside
// the arrays.
double calculatepullbackcapacity(double angle, const RealArray &elementAngle, const RealArray &pullbackCapacityUp,
                                 const RealArray &pullbackCapacityRear, const RealArray &pullbackCapacityDown,
                                 const RealArray &pullbackCapacityForward, double k);

namespace coder {
namespace internal {

// Smallest value and its 1-based index: the first of equal values wins and a
// NaN never replaces the current value. An empty array gives NaN at index 0.
void minimum(const RealArray &x, double *value, int *index);

} // namespace internal
} // namespace coder

} // namespace fos
