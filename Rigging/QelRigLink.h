// Description of a rigging link (offsets, tab stops). The rig-constraint base
// holds two pointers to such records, which no model sets.
#pragma once

class QelRigLink
{
public:
    explicit QelRigLink(double vtLinkOffset);
    QelRigLink(double vtLinkOffset, bool hasTabStops, double tabStopAngleDegrees);
    QelRigLink(double hzLinkOffset, double vtLinkOffset);
    QelRigLink(double hzLinkOffset, double vtLinkOffset, bool hasTabStops, double tabStopAngleDegrees);

    double getHzLinkOffset() const;
    void setHzLinkOffset(double value);
    double getVtLinkOffset() const;
    void setVtLinkOffset(double value);
    bool getHasTabStops() const;
    void setHasTabStops(bool value);
    double getTabStopAngleDegrees() const;
    void setTabStopAngleDegrees(double value);

private:
    double HzLinkOffset;
    double VtLinkOffset;
    bool HasTabStops;
    double TabStopAngleDegrees;
};
