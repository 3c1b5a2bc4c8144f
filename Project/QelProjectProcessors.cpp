// The project's processors: creation under a name, deletion (network node first), renaming (with the
// network link and the cabinets that name it), the link question of the
// response viewer and lookups.
#include "Project/QelProject.h"

#include "Application/QelConstants.h"
#include "Application/QelNotice.h"
#include "Network/QelCirroxNode.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelProcessorSettingsInit.h"
#include "Processor/QelProcessorValueCheck.h"
#include "Project/QelProcessorLinks.h"
#include "Systems/QelGradientLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

namespace {

// Keeps the project's processors in three places that must agree on the name: the processors map,
// which holds the settings, the processorNames list, and cirroxNodes for those with a network
// node. Creating, renaming and deleting update them together, after the checks that can refuse.
// Cabinets refer to a processor by name only, so a rename needs RenameLSProcessorName as well as
// RenameProcessor to keep their links.
bool Refuse(const QString &text)
{
    QelNotice::Show(QEL_MESSAGE_WARNING, text, QString());
    return false;
}

QString NameTakenText(const QString &name)
{
    return QStringLiteral("Processor with name ") + name + QStringLiteral(" already exists");
}

const QString nameIsTypeText = QStringLiteral("Processor name cannot be identical to processor type");

bool IsNetworkProcessorType(const QString &type)
{
    return type == QelConst::PROCESSOR_CIRROX_408 || type == QelConst::PROCESSOR_CIRROX_816
           || type == QelConst::PROCESSOR_CIRROX_816_AES;
}

} // namespace

QelDeviceConfigurationSettings *QelProject::GetProcessorByName(const QString &name) const
{
    return processors.value(name, nullptr);
}

bool QelProject::CreateProcessor(QString type, QString name)
{
    if (name.isEmpty())
        return Refuse(QStringLiteral("Processor Name cannot be empty"));
    if (processors.contains(name))
        return Refuse(NameTakenText(name));
    // Type names are reserved, so a processor's name cannot be mistaken for its type.
    if (QelConst::PROCESSOR_TYPES.contains(name))
        return Refuse(nameIsTypeText);
    if (processors.size() >= QelProcessorValueCheck::MAX_PROCESSORS)
        return Refuse(QStringLiteral("A project holds at most %1 processors").arg(QelProcessorValueCheck::MAX_PROCESSORS));
    // An unknown type never reaches the factory; it ends in the same refusal as a factory that
    // returns null.
    QelDeviceConfigurationSettings *settings =
        QelConst::PROCESSOR_TYPES.contains(type) ? QelProcessorSettingsInit::CreateDeviceObject(type, name) : nullptr;
    if (settings == nullptr)
        return Refuse(QStringLiteral("Processor not found"));
    processors.insert(name, settings);
    processorNames.append(name);
    return true;
}

bool QelProject::RenameProcessor(QString newName, QString oldName)
{
    if (newName.isEmpty())
        return false;
    // This also refuses a rename to the unchanged name, because the processor itself is stored
    // under it.
    if (processors.contains(newName))
        return Refuse(NameTakenText(newName));
    if (QelConst::PROCESSOR_TYPES.contains(newName.trimmed()))
        return Refuse(nameIsTypeText);
    // The last check before anything changes: an unknown old name leaves the map, the list and the
    // nodes as they were.
    QelDeviceConfigurationSettings *settings = processors.value(oldName, nullptr);
    if (!settings)
        return false;
    settings->setDeviceName(newName);
    const int position = processorNames.indexOf(oldName);
    // Replaced in place, so the processor keeps its position in the list.
    if (position >= 0)
        processorNames[position] = newName;
    // Removing the entry does not delete the settings; the same object goes back under the new
    // key, so pointers to it stay valid.
    processors.remove(oldName);
    processors.insert(newName, settings);
    if (IsNetworkProcessorType(settings->getDeviceType()) && cirroxNodes.contains(oldName)) {
        // The node moves to the new key too, otherwise GetCirroxNodeByName and DeleteProcessor
        // would miss it under the new name.
        QelCirroxNode *node = cirroxNodes.take(oldName);
        cirroxNodes.insert(newName, node);
        if (node)
            node->SetCirroxDeviceConfigurationSettings(settings);
    }
    return true;
}

// Rewrites the processor name in each cabinet link that holds the old one, across the system maps
// SearchOrder gives. The output channels are left as they are.
void QelProject::RenameLSProcessorName(QString newName, QString oldName)
{
    if (processors.isEmpty())
        return;
    for (const QelProcessorLinks::SystemMap &systems : QelProcessorLinks::SearchOrder(*this)) {
        for (QelSystemLoudSpeakerArray *array : *systems.map) {
            if (!array)
                continue;
            for (QelSystemLoudSpeakerElement *cabinet : QelProcessorLinks::LinkCabinets(array, systems.kind)) {
                if (cabinet->getProcessorName() == oldName)
                    cabinet->setProcessorName(newName);
            }
            // A gradient array keeps the link of its rear-facing cabinets on the array itself, so
            // the cabinet loop above does not reach it.
            if (systems.kind == QelProcessorLinks::GRADIENT) {
                auto *gradient = dynamic_cast<QelGradientLoudSpeakerArray *>(array);
                if (gradient && gradient->getRearProcessorName() == oldName)
                    gradient->setRearProcessorName(newName);
            }
        }
    }
}

QelCirroxNode *QelProject::GetCirroxNodeByName(const QString &name) const
{
    return cirroxNodes.value(name, nullptr);
}

bool QelProject::DeleteProcessor(const QString &name)
{
    if (!processors.contains(name))
        return false;
    // The node goes before the settings it was given. For a processor without a node, take returns
    // null and the delete does nothing.
    delete cirroxNodes.take(name);
    delete processors.take(name);
    processorNames.removeAll(name);
    return true;
}

// Builds a settings object without entering it in the project: the name is not checked, and
// DeleteProcessor will not free it.
QelDeviceConfigurationSettings *QelProject::GetDeviceObject(QString type, QString name) const
{
    return QelProcessorSettingsInit::CreateDeviceObject(type, name);
}

bool QelProject::IsProcessorLinkedToSource(const QString &name) const
{
    // With no visible loudspeaker system or no layer manager the answer is no, whatever links the
    // cabinets hold.
    if (GetNumberOfVisibleLoudSpeakerSystems() == 0 || !layerManager)
        return false;
    return QelProcessorLinks::AnySystemFedBy(*this, name);
}
