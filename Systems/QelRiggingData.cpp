#include "Systems/QelRiggingData.h"

bool QelRiggingData::operator==(const QelRiggingData &o) const
{
    return totalWeight == o.totalWeight && arraySpan == o.arraySpan && arrayDepth == o.arrayDepth
        && arrayWidth == o.arrayWidth && individualModelWeight == o.individualModelWeight
        && elementFrontTensionCapacity == o.elementFrontTensionCapacity
        && elementFrontCompressionCapacity == o.elementFrontCompressionCapacity
        && elementRearTensionCapacity == o.elementRearTensionCapacity
        && elementRearCompressionCapacity == o.elementRearCompressionCapacity
        && elementTotalShearCapacity == o.elementTotalShearCapacity && elementCoG == o.elementCoG
        && topFrontConnection == o.topFrontConnection && topRearConnection == o.topRearConnection
        && bottomFrontConnection == o.bottomFrontConnection && bottomRearConnection == o.bottomRearConnection
        && elementIsFacingLeft == o.elementIsFacingLeft && elementAngleOverall == o.elementAngleOverall
        && spareFlags == o.spareFlags && sparePoints == o.sparePoints
        && elementLinksExtendFromTop == o.elementLinksExtendFromTop && elementFOS == o.elementFOS
        && elementFOSOverall == o.elementFOSOverall;
}
