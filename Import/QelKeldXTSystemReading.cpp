#include "Import/QelKeldXTSystemReading.h"

#include "Application/QelLogWriter.h"
#include "Application/QelUnitManager.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Project/QelLeftOutSystems.h"
#include "Project/QelProject.h"
#include "Project/QelXMLSection.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelProductNames.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"

#include <QChar>

namespace {

// The unit manager's codes of metres and millimetres.
const int kKeldXTMetres = 2;
const int kKeldXTMillimetres = 0;

} // namespace

namespace QelKeldXTSystemReading {

void LogError(const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, QStringLiteral("QelKeldXTParser: ") + text);
}

QString Translated(const QMap<QString, QString> &table, QString name)
{
    for (auto it = table.constBegin(); it != table.constEnd(); ++it)
        if (name == it.key())
            name = it.value();
    return name;
}

bool IsProductName(const QelProductNames &names, const QString &model)
{
    if (model.isEmpty() || model.contains(QLatin1Char('/')) || model.contains(QLatin1Char('\\')) ||
        model.contains(QLatin1String("..")) || model.contains(QChar(0)))
        return false;
    return QelProductDefinition::BuiltIn().Model(model) != nullptr || names.knownModelList.contains(model);
}

bool IsLoadedModel(const QelProductNames &names, const QString &model)
{
    return IsProductName(names, model) && QelSystemObjectManager::GetCurrentInstance()->Getval(model) != nullptr;
}

bool HasPhysicalData(const QelProductNames &names, const QString &model)
{
    return IsProductName(names, model) &&
           QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(model) != nullptr;
}

void ProcessorLink(const QelProject &project, int address, int channel, QString &processor, QString &label)
{
    processor.clear();
    label.clear();
    if (project.processors.isEmpty() || address < 0 || address >= project.processorNames.size())
        return;
    const QelDeviceConfigurationSettings *settings = project.GetProcessorByName(project.processorNames.at(address));
    if (!settings)
        return;
    processor = settings->getDeviceName();
    const QelOutputProcessingItem *outputs = settings->getOutputProcessing();
    const QelOutputChannel *output = outputs ? outputs->GetChannelAt(channel) : nullptr;
    if (output && output->getChannelSettings())
        label = output->getChannelSettings()->getLabel();
}

QelLayer *SystemLayer(const QelProject &project, const QString &text, QString &layerName)
{
    if (!project.layerManager)
        return nullptr;
    layerName = text.trimmed();
    QelLayer *layer = project.layerManager->GetLayerWithName(layerName.toStdString());
    if (!layer) {
        layer = project.layerManager->GetCurrentLayer();
        if (layer)
            layerName = QString::fromStdString(layer->GetLayerName());
    }
    return layer;
}

bool NameAvailable(const QelProject &project, const QString &name, const char *section, QelLeftOutSystems *leftOut)
{
    if (!name.trimmed().isEmpty() && !project.IsLoudspeakerNameTaken(name))
        return true;
    LogError(QStringLiteral("%1: a system named \"%2\" was left out: the name is empty or taken")
                 .arg(QLatin1String(section), QelXMLSection::Printable(name)));
    if (leftOut)
        leftOut->LeftOut(name, QStringLiteral("its name is empty or taken"));
    return false;
}

void CentreOfGravity(QelProject &project, const QelSystemLoudSpeakerArray *record, double cog[3])
{
    cog[0] = cog[1] = cog[2] = 0.0;
    const QList<QelSystemLoudSpeakerElement *> cabinets = record->getLsSystemelement();
    if (cabinets.isEmpty() || !record->getAnchor())
        return;
    QelSystemLoudSpeakerAnchor copy(*record->getAnchor());
    project.CalculateCOG(cog[0], cog[1], cog[2], cabinets, &copy);
    const double factor = QelUnitManager::GetUnitFactor(kKeldXTMetres, kKeldXTMillimetres, QEL_UNIT_DISTANCE);
    for (int k = 0; k < 3; ++k)
        cog[k] *= factor;
}

void Withdraw(QMap<QString, QelSystemLoudSpeakerArray *> &map, int &count, QelSystemLoudSpeakerArray *record,
              const QString &name, QelLeftOutSystems *leftOut)
{
    LogError(QStringLiteral("the system \"%1\" was refused by the project and left out")
                 .arg(QelXMLSection::Printable(name)));
    if (leftOut)
        leftOut->LeftOut(name, QStringLiteral("it could not be built"));
    if (map.value(name, nullptr) == record) {
        map.remove(name);
        --count;
    }
    delete record;
}

void PlaceInLayer(QelProject &project, const QString &name, QelLayer *layer)
{
    if (QelObject *object = project.loudspeakerObjects.value(name, nullptr))
        layer->InsertObject(object);
}

QString General(double value)
{
    if (value == 0.0)
        value = 0.0;
    return QString::number(value, 'g', 6);
}

double SplayNumber(const QString &text)
{
    QString number = text;
    if (number.endsWith(QChar(0x00B0)))
        number.chop(1);
    bool ok = false;
    const double value = number.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

} // namespace QelKeldXTSystemReading
