// Physical data of one loudspeaker model or rigging part as read from its
// ".phy" file: named reference points in millimetres in the model's own frame,
// the weight in kilograms, the outer dimensions in millimetres, the currents
// at three mains voltages and the format version. A plain record; whoever
// receives it from QelPhyFileParser owns it.
#pragma once

#include <QString>

class LoudSpeakerData
{
public:
    // Key of the rigging accessory's point; also the label of the last entry
    // of the anchor-point list.
    static const char *const ACCESSORY_KEY;

    // Writes the point of an anchor-point list index (millimetres): 0 the model
    // origin, 1 to 12 the twelve anchor points, 13 the accessory point, any
    // other index the origin.
    void GetAnchorPoint(int index, double *point) const;

    double lrpFcRp1[3] = {0.0, 0.0, 0.0};
    double lrpFcRp2[3] = {0.0, 0.0, 0.0};
    double lrpFcRp3[3] = {0.0, 0.0, 0.0};
    double lrpFcRp4[3] = {0.0, 0.0, 0.0};
    double lrpFct[3] = {0.0, 0.0, 0.0};
    double lrpFcb[3] = {0.0, 0.0, 0.0};
    double lrpMct[3] = {0.0, 0.0, 0.0};
    double lrpMcb[3] = {0.0, 0.0, 0.0};
    double lrpRct[3] = {0.0, 0.0, 0.0};
    double lrpRcb[3] = {0.0, 0.0, 0.0};
    double grpBAp1[3] = {0.0, 0.0, 0.0};
    double cog[3] = {0.0, 0.0, 0.0};
    double weight = 0.0;
    double grpBAp2[3] = {0.0, 0.0, 0.0};
    double grpTAp1[3] = {0.0, 0.0, 0.0};
    double grpTAp2[3] = {0.0, 0.0, 0.0};
    double grpBAp3[3] = {0.0, 0.0, 0.0};
    double grpBAp4[3] = {0.0, 0.0, 0.0};
    double rearwardGridPoint1[3] = {0.0, 0.0, 0.0};
    double rearwardGridPoint2[3] = {0.0, 0.0, 0.0};
    double grpFosbAp1[3] = {0.0, 0.0, 0.0};
    double grpFosbAp2[3] = {0.0, 0.0, 0.0};
    double grpFosbAp3[3] = {0.0, 0.0, 0.0};
    double grpFosbAp4[3] = {0.0, 0.0, 0.0};
    double lrpRcRp1[3] = {0.0, 0.0, 0.0};
    double lrpRcRp2[3] = {0.0, 0.0, 0.0};
    double accessoryPoint[3] = {0.0, 0.0, 0.0};
    double lrpFc[3] = {0.0, 0.0, 0.0};
    double fol[3] = {0.0, 0.0, 0.0};
    double ecMc100 = 0.0;
    double ecMc115 = 0.0;
    double ecMc230 = 0.0;
    double clXyz[3] = {0.0, 0.0, 0.0};
    qint32 version = 0;
    double lapFlt[3] = {0.0, 0.0, 0.0};
    double lapFct[3] = {0.0, 0.0, 0.0};
    double lapFrt[3] = {0.0, 0.0, 0.0};
    double lapFlb[3] = {0.0, 0.0, 0.0};
    double lapFcb[3] = {0.0, 0.0, 0.0};
    double lapFrb[3] = {0.0, 0.0, 0.0};
    double lapRlt[3] = {0.0, 0.0, 0.0};
    double lapRct[3] = {0.0, 0.0, 0.0};
    double lapRrt[3] = {0.0, 0.0, 0.0};
    double lapRlb[3] = {0.0, 0.0, 0.0};
    double lapRcb[3] = {0.0, 0.0, 0.0};
    double lapRrb[3] = {0.0, 0.0, 0.0};
    double grpFlm[3] = {0.0, 0.0, 0.0};
    double grpFrm[3] = {0.0, 0.0, 0.0};
    double grpRlm[3] = {0.0, 0.0, 0.0};
    double grpRrm[3] = {0.0, 0.0, 0.0};
    double frontHeight = 0.0;
    double rearHeight = 0.0;
    double depth = 0.0;
    double frontWidth = 0.0;
    double rearWidth = 0.0;
    QString name;
    double lrpDdfRp1[3] = {0.0, 0.0, 0.0};
    double lrpDdfRp2[3] = {0.0, 0.0, 0.0};
    double lrpDdfRp3[3] = {0.0, 0.0, 0.0};
    double lrpPufRp1[3] = {0.0, 0.0, 0.0};
    double lrpPufRp2[3] = {0.0, 0.0, 0.0};
    double lrpPurRp1[3] = {0.0, 0.0, 0.0};
    double lrpPurRp2[3] = {0.0, 0.0, 0.0};
    double lbp001[3] = {0.0, 0.0, 0.0};
    double lbp002[3] = {0.0, 0.0, 0.0};
    double lbp003[3] = {0.0, 0.0, 0.0};
    double lbp004[3] = {0.0, 0.0, 0.0};
    double lbc001[3] = {0.0, 0.0, 0.0};
    double lbc002[3] = {0.0, 0.0, 0.0};
    double lbc003[3] = {0.0, 0.0, 0.0};
    double lbc004[3] = {0.0, 0.0, 0.0};
    double lbc005[3] = {0.0, 0.0, 0.0};
    double crpFl1[3] = {0.0, 0.0, 0.0};
    double crpFl2[3] = {0.0, 0.0, 0.0};
    double crpFl3[3] = {0.0, 0.0, 0.0};
    double crpFl4[3] = {0.0, 0.0, 0.0};
    double crpFl5[3] = {0.0, 0.0, 0.0};
    double crpFl6[3] = {0.0, 0.0, 0.0};
    double crpFl7[3] = {0.0, 0.0, 0.0};
    double crpFr1[3] = {0.0, 0.0, 0.0};
    double crpFr2[3] = {0.0, 0.0, 0.0};
    double crpFr3[3] = {0.0, 0.0, 0.0};
    double crpFr4[3] = {0.0, 0.0, 0.0};
    double crpFr5[3] = {0.0, 0.0, 0.0};
    double crpFr6[3] = {0.0, 0.0, 0.0};
    double crpFr7[3] = {0.0, 0.0, 0.0};
    double crpRl1[3] = {0.0, 0.0, 0.0};
    double crpRl2[3] = {0.0, 0.0, 0.0};
    double crpRl3[3] = {0.0, 0.0, 0.0};
    double crpRr1[3] = {0.0, 0.0, 0.0};
    double crpRr2[3] = {0.0, 0.0, 0.0};
    double crpMc1[3] = {0.0, 0.0, 0.0};
    double crpRc1[3] = {0.0, 0.0, 0.0};
};
