// A named snapshot of a processor configuration: the configuration as it was
// when the snapshot was taken or last updated. Owned by the configuration
// whose library lists it; owns its settings copy.
#pragma once

#include <QString>

#include <memory>

class QelDeviceConfigurationSettings;

class QelProcessorSnapShot
{
public:
    // Takes ownership of the copy.
    explicit QelProcessorSnapShot(QelDeviceConfigurationSettings *dcSettings);
    ~QelProcessorSnapShot();
    QelProcessorSnapShot(const QelProcessorSnapShot &) = delete;
    QelProcessorSnapShot &operator=(const QelProcessorSnapShot &) = delete;

    int getId() const;
    void setId(int value);
    QString getName() const;
    void setName(const QString &value);
    QString getDescription() const;
    void setDescription(const QString &value);
    // Still owned by the snapshot.
    QelDeviceConfigurationSettings *getDcSettings() const;

private:
    int id = 0;
    QString name;
    QString description;
    std::unique_ptr<QelDeviceConfigurationSettings> dcSettings;
};
