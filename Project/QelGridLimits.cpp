/*
 * Turns the venue box's origins and lengths into the caller's six bounds.
 */
#include "Project/QelGridLimits.h"

void QelGridLimits::GetVenueBox(double *limits) const
{
    limits[0] = xMin;
    limits[1] = xMin + xLength;
    limits[2] = yMin;
    limits[3] = yMin + yLength;
    limits[4] = zMin;
    limits[5] = zMin + zLength;
}
