// The project's processors: creation under a name and lookups.
#include "Project/QelProject.h"

#include "Application/QelConstants.h"
#include "MainWindow/QelMessageBox.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelProcessorSettingsInit.h"

QelDeviceConfigurationSettings *QelProject::GetProcessorByName(const QString &name) const
{
    return processors.value(name, nullptr);
}

bool QelProject::CreateProcessor(QString type, QString name)
{
    auto refuse = [](const QString &text) {
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING, text, QString());
        return false;
    };
    if (name.isEmpty())
        return refuse(QStringLiteral("Processor Name cannot be empty"));
    if (processors.contains(name))
        return refuse(QStringLiteral("Processor with name ") + name + QStringLiteral(" already exists"));
    if (QelConst::PROCESSOR_TYPES.contains(name))
        return refuse(QStringLiteral("Processor name cannot be identical to processor type"));
    QelDeviceConfigurationSettings *settings = QelProcessorSettingsInit::CreateDeviceObject(type, name);
    if (settings == nullptr)
        return refuse(QStringLiteral("Processor not found"));
    processors.insert(name, settings);
    processorNames.append(name);
    return true;
}

QelDeviceConfigurationSettings *QelProject::GetDeviceObject(QString type, QString name) const
{
    return QelProcessorSettingsInit::CreateDeviceObject(type, name);
}
