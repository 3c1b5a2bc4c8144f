// The beam steering of a column-array processor: one or two beams with their
// angles and spreads (indexed by the beam control that edits them) and the
// master gain, delay, polarity and mute. Owned by its
// QelDeviceConfigurationSettings.
#pragma once

#include <QString>

#include <vector>

enum QEL_BEAM_TYPE {
    QEL_BEAM_TYPE_SINGLE = 0,       // one beam, on "Output Channel 1"
    QEL_BEAM_TYPE_TOP_SPLIT = 1,    // two beams, the upper one edited
    QEL_BEAM_TYPE_BOTTOM_SPLIT = 2  // two beams, the lower one edited
};

class QelBeamControlSettings
{
public:
    std::vector<double> getAngle() const;
    void setAngle(const std::vector<double> &value);
    std::vector<double> getSpread() const;
    void setSpread(const std::vector<double> &value);
    void setAngleAt(const int &index, double value);
    void setSpreadAt(const int &index, double value);

    QEL_BEAM_TYPE getBeamType() const;
    void setBeamType(QEL_BEAM_TYPE value);
    float getGain() const;
    void setGain(float value);
    float getDelay() const;
    void setDelay(float value);
    bool getIsPolarityNormal() const;
    void setIsPolarityNormal(bool value);
    bool getIsMuted() const;
    void setIsMuted(bool value);
    QString getdelayTimeUnit() const;
    void setdelayTimeUnit(const QString &value);

private:
    std::vector<double> angle;
    std::vector<double> spread;
    QEL_BEAM_TYPE beamType = QEL_BEAM_TYPE_SINGLE;
    bool isMuted = false;
    float gain = 0.0f;
    float delay = 0.0f;
    bool isPolarityNormal = true;
    QString delayTimeUnit;
};
