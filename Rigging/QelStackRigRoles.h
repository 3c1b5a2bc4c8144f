// The product-data roles that the rigging check of ground-stacked arrays asks
// when it decides where a stacked element stands on the one below: the
// ground frame of family A, the cabinets of families A, B and C, the stacked
// subwoofer D in its three mountings and the rear-facing subwoofers with
// rules of their own. Each answer comes from the role table of the built-in
// product definition (the same rows the cabinet chain reads); all static.
#pragma once

#include <QString>

class QelStackRigRoles
{
public:
    QelStackRigRoles() = delete;

    // The lowered ground frame that offers its second top point to a family-A
    // cabinet splayed 8 degrees.
    static bool IsGroundFrameA(const QString &model);
    // The two cabinets of family A.
    static bool IsCabinetA(const QString &model);
    static bool IsCabinetB(const QString &model);
    // The two cabinets of family C.
    static bool IsCabinetC(const QString &model);
    // The stacked subwoofer in its plain mounting, front-facing by default.
    static bool IsSubwooferD(const QString &model);
    static bool IsSubwooferDRearFacing(const QString &model);
    // Its front-facing name, which stands for the plain one in the centre of
    // gravity of a placed system; empty without a row.
    static QString SubwooferDFrontFacing();
    // The rear-facing subwoofer that stands on its first front rig point.
    static bool IsSubwooferERearFacing(const QString &model);
    // The two rear-facing subwoofers whose rear rig point lies mirrored across
    // their depth.
    static bool IsSubwooferFGRearFacing(const QString &model);
    // The seven rear-facing model names.
    static bool IsRearFacing(const QString &model);
};
