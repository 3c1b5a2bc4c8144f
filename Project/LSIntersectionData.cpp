#include "Project/LSIntersectionData.h"

bool LSIntersectionDataCompare(const LSIntersectionData &a, const LSIntersectionData &b)
{
    return a.firstPlanePoint[1] > b.firstPlanePoint[1];
}
