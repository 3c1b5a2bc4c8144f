// The network link of one network processor: works on that processor's
// configuration, which stays the project's. Kept by the project under the
// processor's name and deleted with the processor or the project.
#pragma once

class QelDeviceConfigurationSettings;

class QelCirroxNode
{
public:
    QelCirroxNode() = default;
    QelCirroxNode(const QelCirroxNode &) = delete;
    QelCirroxNode &operator=(const QelCirroxNode &) = delete;

    void SetCirroxDeviceConfigurationSettings(QelDeviceConfigurationSettings *settings)
    {
        deviceConfiguration = settings;
    }
    QelDeviceConfigurationSettings *GetCirroxDeviceConfigurationSettings() const { return deviceConfiguration; }

private:
    // Not owned.
    QelDeviceConfigurationSettings *deviceConfiguration = nullptr;
};
