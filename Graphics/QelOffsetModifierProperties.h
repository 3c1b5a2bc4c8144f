// The settings of an offset copy: the offset along x, y and z and whether it
// is taken in the object's own frame. The project and the properties tab own
// one each. Plain record.
#pragma once

class QelOffsetModifierProperties
{
public:
    double getXPos() const { return xPos; }
    void setXPos(double v) { xPos = v; }
    double getYPos() const { return yPos; }
    void setYPos(double v) { yPos = v; }
    double getZPos() const { return zPos; }
    void setZPos(double v) { zPos = v; }
    bool getIsLocalOffset() const { return isLocalOffset; }
    void setIsLocalOffset(bool v) { isLocalOffset = v; }

    void DeepCopy(const QelOffsetModifierProperties *source);

private:
    double xPos = 15.0;
    double yPos = 0.0;
    double zPos = 0.0;
    bool isLocalOffset = true;
};
