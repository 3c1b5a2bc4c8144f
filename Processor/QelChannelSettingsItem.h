// The basic settings of one processor output: label (by which loudspeaker
// elements name the output), gain, delay and its unit, delay-integration type
// and polarity, mute, high-pass and low-pass filters, atmospheric correction
// and array correction. Owned by its QelOutputChannel; no setter validates.
#pragma once

#include <QString>

class QelChannelSettingsItem
{
public:
    // The arguments in this order; the low-pass type starts empty and the
    // delay-integration polarity normal.
    QelChannelSettingsItem(QString label, float gain, float delay, QString delayTimeUnit, bool isPolarityNormal,
                           QString delayIntegration, bool isMuted, QString highPassMethod, float highPassFrequency,
                           bool isHighPassEnabled, float lowPassFrequency, bool isLowPassEnabled,
                           float atmosCorrectionDistance, bool atmosCorrectionDistanceEnabled,
                           QString atmosGainFactor, QString arrayCorrection);

    QString getLabel() const;
    void setLabel(const QString &value);
    float getGain() const;
    void setGain(float value);
    float getDelay() const;
    void setDelay(float value);
    QString getdelayTimeUnit() const;
    void setdelayTimeUnit(const QString &value);
    QString getDelayIntegration() const;
    void setDelayIntegration(const QString &value);
    bool getIsPolarityNormal() const;
    void setIsPolarityNormal(bool value);
    bool getIsDIPolarityNormal() const;
    void setIsDIPolarityNormal(bool value);
    bool getIsMuted() const;
    void setIsMuted(bool value);
    QString getHighPassMethod() const;
    void setHighPassMethod(const QString &value);
    float getHighPassFrequency() const;
    void setHighPassFrequency(float value);
    bool getIsHighPassEnabled() const;
    void setIsHighPassEnabled(bool value);
    QString getLowPassMethod() const;
    void setLowPassMethod(const QString &value);
    float getLowPassFrequency() const;
    void setLowPassFrequency(float value);
    bool getIsLowPassEnabled() const;
    void setIsLowPassEnabled(bool value);
    float getAtmosCorrectionDistance1() const;
    void setAtmosCorrectionDistance1(float value);
    bool getAtmosCorrectionDistanceEnabled() const;
    void setAtmosCorrectionDistanceEnabled(bool value);
    QString getAtmosGainFactor() const;
    void setAtmosGainFactor(const QString &value);
    QString getArrayCorrection() const;
    void setArrayCorrection(const QString &value);

    // The steering of the gradient array that drives this output, as a
    // part of its delay: the delay is the output's own delay plus the
    // steering, and a delay changed by hand while steered keeps the
    // steering in it. The steering is held in milliseconds, so that a change
    // of the delay's unit keeps it.
    // On, the steering becomes `milliseconds` once however often it is
    // asked; off, the delay stays as it is (a request that does not steer).
    void SetSteeringDelay(bool on, double milliseconds);
    // Sets the steering part to `milliseconds` (0: none), the own part kept.
    void SetSteeringMs(double milliseconds);
    // Takes `milliseconds` as the steering already inside the delay (a delay
    // read from a file holds both parts): the delay stays.
    void AdoptSteeringMs(double milliseconds);
    bool getIsSteered() const { return steeringMs > 0.0; }
    double getSteeringMs() const { return steeringMs; }
    // The steering delay on the output (the delay's unit), 0 when it is not steered.
    float getSteeringAmount() const;
    // The delay without the steering (the delay's unit).
    float getOwnDelay() const;

    // The polarity a gradient array sets on the output it drives: the first
    // hold remembers the output's own polarity, the release gives it back.
    void HoldPolarity(bool normal);
    void ReleasePolarity();
    // Takes the present polarity as held, `ownNormal` as the one to give back.
    void AdoptPolarityHold(bool ownNormal);
    bool getIsPolarityHeld() const { return polarityHeld; }

private:
    QString label;
    QString delayIntegration;
    QString delayTimeUnit;
    QString highPassMethod;
    QString lowPassMethod;
    QString atmosGainFactor;
    QString arrayCorrection;
    bool isPolarityNormal;
    bool isDIPolarityNormal = true;
    bool isMuted;
    bool isHighPassEnabled;
    bool isLowPassEnabled;
    bool atmosCorrectionDistanceEnabled;
    float highPassFrequency;
    float gain;
    float delay;
    float lowPassFrequency;
    float atmosCorrectionDistance;
    // The steering part of the delay (milliseconds) and the polarity the
    // output had before a gradient array held it.
    double steeringMs = 0.0;
    bool polarityHeld = false;
    bool ownPolarityNormal = true;
};
