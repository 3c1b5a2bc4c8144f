// The single Varsk steering all-pass of one processor output. Owned by its
// QelOutputChannel; outputs of the Orbel family have none.
#pragma once

class QelVRSKAllPassSettings
{
public:
    float getFrequency() const;
    void setFrequency(float value);
    float getQNode() const;
    void setQNode(float value);
    bool getIsEnabled() const;
    void setIsEnabled(bool value);

private:
    float frequency = 0.0f;
    float qNode = 0.0f;
    bool isEnabled = false;
};
