// The factory of default processor configurations: builds the complete
// configuration of one processor from its type name. Holds no state; every
// default is a constant, so two calls give equal, independent configurations.
// The caller owns what it returns.
#pragma once

#include <QString>

class QelDeviceConfigurationSettings;

class QelProcessorSettingsInit
{
public:
    // Null, with nothing allocated, unless the type is exactly one of the
    // eleven processor type names. The instance name is stored unchanged.
    static QelDeviceConfigurationSettings *CreateDeviceObject(const QString &type, const QString &name);

    // The steps of CreateDeviceObject; their results carry no type or name.
    // The Zephan and Cirrox families: the first flag gives "Zephan 616 AES" its
    // five-band parametric frequencies, the second gives "CIRROX 408" the AVB
    // labels of outputs 9 to 16; the type selects the steering beam angle.
    static QelDeviceConfigurationSettings *CreateZephanObject(bool fiveBandParametric, bool avbLabels,
                                                              QString type);
    static QelDeviceConfigurationSettings *CreateOrbelObject();
    static QelDeviceConfigurationSettings *CreateKOLObject();
};
