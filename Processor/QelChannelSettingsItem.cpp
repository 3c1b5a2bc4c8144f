/*
 * Keeps one output's values behind plain getters and setters that store what they are given, and
 * adds two small mechanisms with state of their own. The first keeps a steering share in
 * milliseconds beside the total delay, so own delay and steering can be told apart by subtraction.
 * The second saves the output's polarity while another value is imposed and puts it back on
 * release. The Set and Hold calls change the visible value, while the two Adopt calls only record
 * that it already contains the steering or the hold.
 */
#include "Processor/QelChannelSettingsItem.h"

#include "Application/QelMathUtils.h"

#include <utility>

// Inside the parentheses each name means the parameter, not the member, so the order of the list
// has no effect on the values. Steering, polarity hold, low-pass type and delay-integration
// polarity have no argument and keep their in-class defaults: a new item is unsteered and not
// held.
QelChannelSettingsItem::QelChannelSettingsItem(QString label, float gain, float delay, QString delayTimeUnit,
                                               bool isPolarityNormal, QString delayIntegration, bool isMuted,
                                               QString highPassMethod, float highPassFrequency,
                                               bool isHighPassEnabled, float lowPassFrequency,
                                               bool isLowPassEnabled, float atmosCorrectionDistance,
                                               bool atmosCorrectionDistanceEnabled, QString atmosGainFactor,
                                               QString arrayCorrection)
    : label(std::move(label)), delayIntegration(std::move(delayIntegration)),
      delayTimeUnit(std::move(delayTimeUnit)), highPassMethod(std::move(highPassMethod)),
      atmosGainFactor(std::move(atmosGainFactor)), arrayCorrection(std::move(arrayCorrection)),
      isPolarityNormal(isPolarityNormal), isMuted(isMuted), isHighPassEnabled(isHighPassEnabled),
      isLowPassEnabled(isLowPassEnabled), atmosCorrectionDistanceEnabled(atmosCorrectionDistanceEnabled),
      highPassFrequency(highPassFrequency), gain(gain), delay(delay), lowPassFrequency(lowPassFrequency),
      atmosCorrectionDistance(atmosCorrectionDistance)
{
}

QString QelChannelSettingsItem::getLabel() const { return label; }
void QelChannelSettingsItem::setLabel(const QString &value) { label = value; }
float QelChannelSettingsItem::getGain() const { return gain; }
void QelChannelSettingsItem::setGain(float value) { gain = value; }
float QelChannelSettingsItem::getDelay() const { return delay; }
// Replaces the total, steering included. With a steering worth 2 in the delay's unit, setting 8
// makes getOwnDelay return 6.
void QelChannelSettingsItem::setDelay(float value) { delay = value; }
QString QelChannelSettingsItem::getdelayTimeUnit() const { return delayTimeUnit; }
// Stores the unit and does not convert the number in delay; getSteeringAmount works in the new
// unit from the next call on.
void QelChannelSettingsItem::setdelayTimeUnit(const QString &value) { delayTimeUnit = value; }
QString QelChannelSettingsItem::getDelayIntegration() const { return delayIntegration; }
void QelChannelSettingsItem::setDelayIntegration(const QString &value) { delayIntegration = value; }
bool QelChannelSettingsItem::getIsPolarityNormal() const { return isPolarityNormal; }
void QelChannelSettingsItem::setIsPolarityNormal(bool value) { isPolarityNormal = value; }
bool QelChannelSettingsItem::getIsDIPolarityNormal() const { return isDIPolarityNormal; }
void QelChannelSettingsItem::setIsDIPolarityNormal(bool value) { isDIPolarityNormal = value; }
bool QelChannelSettingsItem::getIsMuted() const { return isMuted; }
void QelChannelSettingsItem::setIsMuted(bool value) { isMuted = value; }
QString QelChannelSettingsItem::getHighPassMethod() const { return highPassMethod; }
void QelChannelSettingsItem::setHighPassMethod(const QString &value) { highPassMethod = value; }
float QelChannelSettingsItem::getHighPassFrequency() const { return highPassFrequency; }
void QelChannelSettingsItem::setHighPassFrequency(float value) { highPassFrequency = value; }
bool QelChannelSettingsItem::getIsHighPassEnabled() const { return isHighPassEnabled; }
void QelChannelSettingsItem::setIsHighPassEnabled(bool value) { isHighPassEnabled = value; }
QString QelChannelSettingsItem::getLowPassMethod() const { return lowPassMethod; }
void QelChannelSettingsItem::setLowPassMethod(const QString &value) { lowPassMethod = value; }
float QelChannelSettingsItem::getLowPassFrequency() const { return lowPassFrequency; }
void QelChannelSettingsItem::setLowPassFrequency(float value) { lowPassFrequency = value; }
bool QelChannelSettingsItem::getIsLowPassEnabled() const { return isLowPassEnabled; }
void QelChannelSettingsItem::setIsLowPassEnabled(bool value) { isLowPassEnabled = value; }
float QelChannelSettingsItem::getAtmosCorrectionDistance1() const { return atmosCorrectionDistance; }
void QelChannelSettingsItem::setAtmosCorrectionDistance1(float value) { atmosCorrectionDistance = value; }
bool QelChannelSettingsItem::getAtmosCorrectionDistanceEnabled() const { return atmosCorrectionDistanceEnabled; }
void QelChannelSettingsItem::setAtmosCorrectionDistanceEnabled(bool value) { atmosCorrectionDistanceEnabled = value; }
QString QelChannelSettingsItem::getAtmosGainFactor() const { return atmosGainFactor; }
void QelChannelSettingsItem::setAtmosGainFactor(const QString &value) { atmosGainFactor = value; }
QString QelChannelSettingsItem::getArrayCorrection() const { return arrayCorrection; }
void QelChannelSettingsItem::setArrayCorrection(const QString &value) { arrayCorrection = value; }

void QelChannelSettingsItem::SetSteeringDelay(bool on, double milliseconds)
{
    // An unticked request leaves the delay as it is.
    if (on)
        SetSteeringMs(milliseconds);
}

void QelChannelSettingsItem::SetSteeringMs(double milliseconds)
{
    // Written as a negated test so that NaN, for which every comparison is false, becomes 0 just
    // like a negative value.
    if (!(milliseconds > 0.0))
        milliseconds = 0.0;
    // A repeated request ends here, so the delay does not pick up float rounding from being taken
    // apart and added up again.
    if (milliseconds == steeringMs)
        return;
    // Must be read before steeringMs changes, because getOwnDelay subtracts the old steering. If
    // the steering goes from an amount of 2 to 3 and the delay is 5, own is 3 and the new delay 6.
    const float own = getOwnDelay();
    steeringMs = milliseconds;
    delay = own + getSteeringAmount();
}

void QelChannelSettingsItem::AdoptSteeringMs(double milliseconds)
{
    // Negative values and NaN become 0 here too. The delay is left alone, so the own delay shrinks
    // by the adopted amount.
    steeringMs = milliseconds > 0.0 ? milliseconds : 0.0;
}

float QelChannelSettingsItem::getSteeringAmount() const
{
    // Converted afresh on each call, so the result follows the present unit; the unsteered case
    // needs no conversion.
    return steeringMs > 0.0 ? QelMathUtils::DelayFromMilliseconds(float(steeringMs), delayTimeUnit) : 0.0f;
}

float QelChannelSettingsItem::getOwnDelay() const
{
    // Without steering the stored delay comes back exactly, with no subtraction that could round
    // it.
    return steeringMs > 0.0 ? delay - getSteeringAmount() : delay;
}

void QelChannelSettingsItem::HoldPolarity(bool normal)
{
    // A second hold must not save again, or it would take the imposed polarity for the output's
    // own.
    if (!polarityHeld) {
        ownPolarityNormal = isPolarityNormal;
        polarityHeld = true;
    }
    isPolarityNormal = normal;
}

void QelChannelSettingsItem::ReleasePolarity()
{
    // Without a hold, ownPolarityNormal is not a saved value, and restoring it would overwrite the
    // present polarity.
    if (!polarityHeld)
        return;
    polarityHeld = false;
    // A polarity set through setIsPolarityNormal during the hold is replaced here by the saved
    // one.
    isPolarityNormal = ownPolarityNormal;
}

void QelChannelSettingsItem::AdoptPolarityHold(bool ownNormal)
{
    // Unlike HoldPolarity this overwrites the saved polarity even when a hold exists, and it does
    // not touch isPolarityNormal.
    polarityHeld = true;
    ownPolarityNormal = ownNormal;
}
