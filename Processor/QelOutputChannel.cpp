/*
 * Owns the six setting records of one output and carries the response vectors of its processing
 * stages. Construction takes over the record pointers and fills every stage with a neutral
 * response, so products over the stages are valid before any calculation has run. Afterwards the
 * records change only through setters that share one ownership rule, and neither those setters nor
 * the enable flags recalculate or reset a response.
 */
#include "Processor/QelOutputChannel.h"

#include "Processor/QelAllPassSettings.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelProcessorParametricSettings.h"
#include "Processor/QelProcessorShapingSettings.h"
#include "Processor/QelVRSKAllPassSettings.h"

namespace {

// Takes ownership of value and destroys the record held before. The check matters when a caller
// hands back the pointer it got from the getter: reset would delete that very record and leave the
// slot dangling. A null value simply empties the slot.
template <typename T>
void Adopt(std::unique_ptr<T> &slot, T *value)
{
    if (slot.get() != value)
        slot.reset(value);
}

} // namespace

QelOutputChannel::QelOutputChannel(bool isParametericEnabled, bool isYstrelEnabled, bool isEqualisationEnabled,
                                   bool isAllPassEnabled, QelChannelSettingsItem *channelSettings,
                                   QelProcessorParametricSettings *parametricSettings,
                                   QelProcessorShapingSettings *shapingSettings, QelAllPassSettings *delayIntSettings,
                                   QelAllPassSettings *allPassSettings, QelVRSKAllPassSettings *vrskAllPassSettings)
    : isParametericEnabled(isParametericEnabled), isYstrelEnabled(isYstrelEnabled),
      isEqualisationEnabled(isEqualisationEnabled), isAllPassEnabled(isAllPassEnabled),
      channelSettings(channelSettings), parametricSettings(parametricSettings), shapingSettings(shapingSettings),
      delayIntSettings(delayIntSettings), allPassSettings(allPassSettings), vrskAllPassSettings(vrskAllPassSettings),
      frequencyList(RESPONSE_POINTS, 0.0f), magnitudeList(RESPONSE_POINTS, 0.0f), phaseList(RESPONSE_POINTS, 0.0f)
{
    // 1+0i is the neutral factor of a product, so an untouched stage changes neither magnitude nor
    // phase. Qt's implicit sharing lets all the vectors use this one buffer until each is first
    // written.
    const QVector<std::complex<double>> unity(RESPONSE_POINTS, std::complex<double>(1.0, 0.0));
    // The list holds pointers because the assignment must reach the members themselves. A new
    // stage vector has to be added here, or it starts empty instead of with 512 points.
    for (QVector<std::complex<double>> *stage :
         {&filterChainResponse, &equalisedResponse, &polarityResponse, &processorResponse, &totalResponse,
          &atmosphericResponse, &parametricResponse, &delayIntegrationAllPassResponse, &allPassResponse,
          &highPassResponse, &lowPassResponse, &quorvelResponse, &ystrelResponse, &arrayCorrectionResponse,
          &vrskAllPassResponse})
        *stage = unity;
}

// Defined here because the header only forward-declares the record types, and deleting them needs
// the full definitions. The explicit resets destroy the records in declaration order; left to the
// members themselves, it would be the reverse.
QelOutputChannel::~QelOutputChannel()
{
    channelSettings.reset();
    parametricSettings.reset();
    shapingSettings.reset();
    delayIntSettings.reset();
    allPassSettings.reset();
    vrskAllPassSettings.reset();
}

bool QelOutputChannel::getIsParametericEnabled() const { return isParametericEnabled; }
void QelOutputChannel::setIsParametericEnabled(bool value) { isParametericEnabled = value; }
bool QelOutputChannel::getIsYstrelEnabled() const { return isYstrelEnabled; }
void QelOutputChannel::setIsYstrelEnabled(bool value) { isYstrelEnabled = value; }
bool QelOutputChannel::getIsEqualisationEnabled() const { return isEqualisationEnabled; }
void QelOutputChannel::setIsEqualisationEnabled(bool value) { isEqualisationEnabled = value; }
bool QelOutputChannel::getIsAllPassEnabled() const { return isAllPassEnabled; }
void QelOutputChannel::setIsAllPassEnabled(bool value) { isAllPassEnabled = value; }
// Not a constructor argument: it is false on every new output until set.
bool QelOutputChannel::getIsDelayIntAPFEnabled() const { return isDelayIntAPFEnabled; }
void QelOutputChannel::setIsDelayIntAPFEnabled(bool value) { isDelayIntAPFEnabled = value; }

// The record getters lend a pointer that the output still owns. It dangles once the matching
// setter installs another record or the output is destroyed.
QelChannelSettingsItem *QelOutputChannel::getChannelSettings() const { return channelSettings.get(); }
void QelOutputChannel::setChannelSettings(QelChannelSettingsItem *value) { Adopt(channelSettings, value); }
QelProcessorParametricSettings *QelOutputChannel::getParametricSettings() const { return parametricSettings.get(); }
void QelOutputChannel::setParametricSettings(QelProcessorParametricSettings *value)
{
    Adopt(parametricSettings, value);
}
QelProcessorShapingSettings *QelOutputChannel::getShapingSettings() const { return shapingSettings.get(); }
void QelOutputChannel::setShapingSettings(QelProcessorShapingSettings *value) { Adopt(shapingSettings, value); }
QelAllPassSettings *QelOutputChannel::getDelayIntSettings() const { return delayIntSettings.get(); }
void QelOutputChannel::setDelayIntSettings(QelAllPassSettings *value) { Adopt(delayIntSettings, value); }
QelAllPassSettings *QelOutputChannel::getAllPassSettings() const { return allPassSettings.get(); }
void QelOutputChannel::setAllPassSettings(QelAllPassSettings *value) { Adopt(allPassSettings, value); }
// Null when the output was built without this record, so callers must check it.
QelVRSKAllPassSettings *QelOutputChannel::getVrskAllPassSettings() const { return vrskAllPassSettings.get(); }
void QelOutputChannel::setVrskAllPassSettings(QelVRSKAllPassSettings *value) { Adopt(vrskAllPassSettings, value); }
