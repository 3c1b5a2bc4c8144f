/*
 * Holds a snapshot's id, name and description beside the processor configuration it owns.
 */
#include "Processor/QelProcessorSnapShot.h"

#include "Processor/QelDeviceConfigurationSettings.h"

QelProcessorSnapShot::QelProcessorSnapShot(QelDeviceConfigurationSettings *dcSettings) : dcSettings(dcSettings) {}

// Defined here, where the configuration type is complete: the header only declares it, and the
// unique_ptr needs the full type to delete it.
QelProcessorSnapShot::~QelProcessorSnapShot() = default;

int QelProcessorSnapShot::getId() const { return id; }
void QelProcessorSnapShot::setId(int value) { id = value; }
QString QelProcessorSnapShot::getName() const { return name; }
void QelProcessorSnapShot::setName(const QString &value) { name = value; }
QString QelProcessorSnapShot::getDescription() const { return description; }
void QelProcessorSnapShot::setDescription(const QString &value) { description = value; }
QelDeviceConfigurationSettings *QelProcessorSnapShot::getDcSettings() const { return dcSettings.get(); }
