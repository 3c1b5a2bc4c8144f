#include "SpeakerData/LoudSpeakerData.h"

// A rigging hook hung below a grid: its point is offered last in the
// anchor-point list, under this label.
const char *const LoudSpeakerData::ACCESSORY_KEY = "HOOK";

void LoudSpeakerData::GetAnchorPoint(int index, double *point) const
{
    const double *source = nullptr;
    switch (index) {
    case 1: source = lapFlt; break;
    case 2: source = lapFct; break;
    case 3: source = lapFrt; break;
    case 4: source = lapFlb; break;
    case 5: source = lapFcb; break;
    case 6: source = lapFrb; break;
    case 7: source = lapRlt; break;
    case 8: source = lapRct; break;
    case 9: source = lapRrt; break;
    case 10: source = lapRlb; break;
    case 11: source = lapRcb; break;
    case 12: source = lapRrb; break;
    case 13: source = accessoryPoint; break;
    default: break;
    }
    for (int i = 0; i < 3; ++i)
        point[i] = source ? source[i] : 0.0;
}
