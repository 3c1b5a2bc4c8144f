/*
 * Stores link offsets and tab-stop settings as given, with no range check; the shorter
 * constructors delegate to the four-argument one and pass 0.0 or false for what they lack.
 */
#include "Rigging/QelRigLink.h"

QelRigLink::QelRigLink(double vtLinkOffset) : QelRigLink(0.0, vtLinkOffset, false, 0.0) {}
QelRigLink::QelRigLink(double vtLinkOffset, bool hasTabStops, double tabStopAngleDegrees)
    : QelRigLink(0.0, vtLinkOffset, hasTabStops, tabStopAngleDegrees)
{
}
// Of two numbers the first is the horizontal offset, whereas a single number is the vertical one:
// QelRigLink(3.0) stores 0 and 3, QelRigLink(2.0, 3.0) stores 2 and 3.
QelRigLink::QelRigLink(double hzLinkOffset, double vtLinkOffset) : QelRigLink(hzLinkOffset, vtLinkOffset, false, 0.0) {}
QelRigLink::QelRigLink(double hzLinkOffset, double vtLinkOffset, bool hasTabStops, double tabStopAngleDegrees)
    : HzLinkOffset(hzLinkOffset), VtLinkOffset(vtLinkOffset), HasTabStops(hasTabStops),
      TabStopAngleDegrees(tabStopAngleDegrees)
{
}

double QelRigLink::getHzLinkOffset() const { return HzLinkOffset; }
void QelRigLink::setHzLinkOffset(double value) { HzLinkOffset = value; }
double QelRigLink::getVtLinkOffset() const { return VtLinkOffset; }
void QelRigLink::setVtLinkOffset(double value) { VtLinkOffset = value; }
bool QelRigLink::getHasTabStops() const { return HasTabStops; }
void QelRigLink::setHasTabStops(bool value) { HasTabStops = value; }
double QelRigLink::getTabStopAngleDegrees() const { return TabStopAngleDegrees; }
void QelRigLink::setTabStopAngleDegrees(double value) { TabStopAngleDegrees = value; }
