// The project's electrical consumption: the maximum continuous figure and the
// same plus 30 %. Owned by its project. Plain record.
#pragma once

class QelProjectElectricalConsumption
{
public:
    double getEcMaxCont() const { return ecMaxCont; }
    void setEcMaxCont(double value) { ecMaxCont = value; }
    double getEcMaxContPlus30() const { return ecMaxContPlus30; }
    void setEcMaxContPlus30(double value) { ecMaxContPlus30 = value; }

private:
    double ecMaxCont = 0.0;
    double ecMaxContPlus30 = 0.0;
};
