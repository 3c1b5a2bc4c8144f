// QelProject: the grid record and the venue box it holds.
#include "Project/QelProject.h"

#include "Application/QelVenueLimiter.h"
#include "Project/QelGridLimits.h"

void QelProject::UpdateUserDefinedLimits()
{
    double limits[6];
    gridLimits->GetVenueBox(limits);
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
}
