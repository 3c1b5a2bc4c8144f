#pragma once
// Entry of the factor-of-safety solver. For up to three load cases (the
// two-point hang from the top element; a front pivot held by a pull-back; a
// rear pivot held by a pull-back) it finds the pull-back force, the support
// loads and whether the case is valid, and has the element kernel work out
// every element's factors. Keeps no state: calls on different records may
// run at once. Its one client is the wrapper QelFoSLib.

#include "Rigging/FoSLibrary/fosLibTypes.h"

namespace fos {

class fosLibInterface
{
public:
    // Evaluates the array. Every result array has n entries afterwards and
    // `fos` receives the governing factor of safety. An array description it
    // cannot read safely (no elements, an array shorter than the element
    // count) is refused: the three entries are emptied, `fos` becomes 0 and
    // the call returns false. A first element marked as hanging from the
    // links of an element above is taken as hanging from its own top links.
    bool getFactorOfSafety(const struct0_T *settings, const struct1_T *array, double *fos, struct3_T *result) const;
};

// Pull-back force of one evaluation: the force at the pull-back point of
// element p (1-based), acting in the direction (-sin t, cos t), that balances
// the moment of the weight `totalWeight` at `cogX` about the pivot. The three
// arrays become n entries, zero except at element p (left all zero when p is
// not an element).
void pullbackforcevectorcalculator(double pivotX, double pivotZ, double n, double totalWeight, double cogX, double p,
                                   double pullbackPointX, double pullbackPointZ, double t, RealArray &forceX,
                                   RealArray &forceZ, RealArray &force);

} // namespace fos
