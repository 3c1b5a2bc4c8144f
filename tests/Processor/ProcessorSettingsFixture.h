// One processor configuration of each of the eleven types and a processor
// window to show them in. The configurations are owned here (in the program
// the project owns them); the window borrows the one it shows.
#pragma once

#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelProcessorSettings.h"
#include "Processor/QelProcessorSettingsInit.h"

#include <QStringList>

#include <map>
#include <memory>

struct ProcessorSettingsFixture
{
    static QStringList Types()
    {
        return {QStringLiteral("CIRROX 408"),    QStringLiteral("CIRROX 816"),  QStringLiteral("CIRROX 816 AES"),
                QStringLiteral("Zephan 616"),    QStringLiteral("Zephan 616 AES"), QStringLiteral("Orbel 616"),
                QStringLiteral("Orbel 616 AES"), QStringLiteral("Orbel 408"),   QStringLiteral("KOL 32"),
                QStringLiteral("KOL 64"),        QStringLiteral("KOL 96")};
    }

    ProcessorSettingsFixture()
    {
        int number = 1;
        for (const QString &type : Types())
            processors[type].reset(QelProcessorSettingsInit::CreateDeviceObject(
                type, QStringLiteral("Processor %1").arg(number++)));
        window = std::make_unique<QelProcessorSettings>();
    }
    ~ProcessorSettingsFixture()
    {
        // The window goes before the configurations it may point at.
        window.reset();
    }

    QelDeviceConfigurationSettings *Processor(const QString &type) const { return processors.at(type).get(); }

    std::map<QString, std::unique_ptr<QelDeviceConfigurationSettings>> processors;
    std::unique_ptr<QelProcessorSettings> window;
};
