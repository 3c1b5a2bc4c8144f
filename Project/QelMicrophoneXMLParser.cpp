#include "Project/QelMicrophoneXMLParser.h"

#include "Application/QelBoundedXML.h"
#include "Application/QelLogWriter.h"
#include "Application/QelNotice.h"
#include "Application/QelUnitManager.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "Project/QelXMLPartFile.h"
#include "Project/QelXMLSection.h"
#include "Systems/QelMicrophone.h"
#include "Systems/QelSystemObject.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamWriter>

#include <limits>

namespace {

// The unit manager's index of metres, the unit positions are kept in.
const int METRESMicrophoneXMLParser = 2;
// Microphones one part may bring: each is a scene object made on the GUI
// thread. Far above what a design uses (a few dozen), low enough that an
// open ends in seconds. A part with more is refused whole.
const int MICROPHONE_PART_MAX_MICROPHONES = 5000;
// The bytes such a part may take: our writer gives a microphone some 400
// bytes, so 5,000 of them with composites of every member take a few MB. A
// larger file is refused by its size, before it is read into memory (a part
// of a million microphones, 365 MB, was read whole to be refused).
const qint64 MICROPHONE_PART_MAX_BYTES = qint64(64) * 1024 * 1024;

void logMicrophoneXMLParser(QEL_LOG_LEVELS level, const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(level, text);
}

void writeWordMicrophoneXMLParser(QXmlStreamWriter &xml, const char *name, bool on, const char *onWord, const char *offWord)
{
    xml.writeTextElement(QLatin1String(name), QLatin1String(on ? onWord : offWord));
}

void writeMicrophone(QXmlStreamWriter &xml, QelSystemObject *object, double f)
{
    QelLayer *layer = object->GetLayer();
    const QelPrimitiveProperties *p = object->GetPrimitiveProperties();
    const QelMicrophone *record = object->getMicrophone();
    xml.writeStartElement(QStringLiteral("Mic"));
    QelXMLSection::WriteText(xml, QStringLiteral("Name"), object->GetName());
    QelXMLSection::WriteText(xml, QStringLiteral("LayerName"),
                             layer ? QString::fromStdString(layer->GetLayerName()) : QString());
    writeWordMicrophoneXMLParser(xml, "isGrouped", object->IsGrouped(), "true", "false");
    QelXMLSection::WriteReal(xml, QStringLiteral("X"), (p ? double(p->getX()) : 0.0) * f);
    QelXMLSection::WriteReal(xml, QStringLiteral("Y"), (p ? double(p->getY()) : 0.0) * f);
    QelXMLSection::WriteReal(xml, QStringLiteral("Z"), (p ? double(p->getZ()) : 0.0) * f);
    QelXMLSection::WriteText(xml, QStringLiteral("gUID"), object->GetObjectGUID());
    QelXMLSection::WriteInteger(xml, QStringLiteral("CurrentLayerIndex"), layer ? layer->GetLayerIndex() : 0);
    writeWordMicrophoneXMLParser(xml, "isVisible", object->IsVisible(), "1", "0");
    writeWordMicrophoneXMLParser(xml, "belongsToKMic", record && record->belongsToKMic, "1", "0");
    xml.writeEndElement();
}

void writeComposite(QXmlStreamWriter &xml, const QelMicrophone *record)
{
    xml.writeStartElement(QStringLiteral("K-Mic"));
    QelXMLSection::WriteText(xml, QStringLiteral("Name"), record->name);
    QelXMLSection::WriteText(xml, QStringLiteral("LayerGUID"), record->layerGuid);
    writeWordMicrophoneXMLParser(xml, "iskMic", record->isKMic, "true", "false");
    xml.writeStartElement(QStringLiteral("K-MicList"));
    for (QelSystemObject *member : record->kMicMembers) {
        if (!member)
            continue;
        xml.writeEmptyElement(QStringLiteral("MicId"));
        xml.writeAttribute(QStringLiteral("id"), member->GetObjectGUID());
    }
    xml.writeEndElement();
    xml.writeEndElement();
}

// The layer a microphone goes to: the named one, else the current one
// (whose name then replaces the stored one); null when there is neither.
QelLayer *microphoneLayer(QelProject &project, QString &layerName)
{
    if (!project.layerManager)
        return nullptr;
    QelLayer *layer = project.layerManager->GetLayerWithName(layerName.toStdString());
    if (!layer) {
        layer = project.layerManager->GetCurrentLayer();
        layerName = layer ? QString::fromStdString(layer->GetLayerName()) : QString();
    }
    return layer;
}

// A stored identity the rebuilt object may take: a braced UUID that no
// other object holds.
bool identityAvailable(QelProject &project, const QString &identity, const QelObject *object)
{
    QelObject *holder = project.layerManager ? project.layerManager->GetObjectWithId(identity) : nullptr;
    return QelProject::IsBracedUuid(identity) && (!holder || holder == object);
}

void readMicrophone(QelProject &project, const QelXMLSection &e, double factor)
{
    const QString name = e.Text(QStringLiteral("Name"));
    const float x = float(double(e.Float(QStringLiteral("X"))) * factor);
    const float y = float(double(e.Float(QStringLiteral("Y"))) * factor);
    const float z = float(double(e.Float(QStringLiteral("Z"))) * factor);
    const QString identity = e.Text(QStringLiteral("gUID"));
    QString layerName = e.Text(QStringLiteral("LayerName"));
    const bool grouped = e.Text(QStringLiteral("isGrouped")) == QLatin1String("true");
    const bool belongsToKMic = e.Text(QStringLiteral("belongsToKMic")) == QLatin1String("1");

    QelLayer *layer = microphoneLayer(project, layerName);
    if (!layer)
        return;
    // The index is kept as read (0 when there is none); the index of the layer
    // the microphone goes to stands for one that is no index.
    const int layerIndex = e.Text(QStringLiteral("CurrentLayerIndex")).isEmpty()
                               ? 0
                               : e.IntegerIn(QStringLiteral("CurrentLayerIndex"), 0, std::numeric_limits<int>::max(),
                                             layer->GetLayerIndex());
    // The microphone maps are keyed by name: a second microphone of one name
    // would take over the first one's record.
    if (name.trimmed().isEmpty() || project.microphones.contains(name) || project.microphoneObjects.contains(name)) {
        logMicrophoneXMLParser(QEL_LOG_ERROR, QStringLiteral("QelMicrophoneXMLParser: a microphone named \"%1\" was left out: the name "
                                          "is empty or taken")
                               .arg(QelXMLSection::Printable(name)));
        return;
    }

    auto *record = new QelMicrophone(name, layerIndex, layer->GetGUID(), x, y, z);
    record->belongsToKMic = belongsToKMic;
    project.microphones.insert(name, record);
    project.microphoneNames.append(name);

    const int countBefore = project.microphoneCount;
    const double position[3] = {double(x), double(y), double(z)};
    const double rotation[3] = {0.0, 0.0, 0.0};
    if (!project.AddLoudSpeaker(position, rotation, {QStringLiteral("Microphone")}, {0.0}, layerName.toStdString(),
                                false, name, false, {false}, 0.0, 0.0, 0.0, QList<QList<double>>(), false, 0,
                                QEL_SPEAKER_MICROPHONE, false, false, true, false)) {
        // A refused object leaves its record with us and its registrations
        // gone, the count included.
        logMicrophoneXMLParser(QEL_LOG_ERROR, QStringLiteral("QelMicrophoneXMLParser: the microphone \"%1\" could not be rebuilt")
                               .arg(QelXMLSection::Printable(name)));
        if (project.microphones.value(name, nullptr) == record) {
            project.microphones.remove(name);
            project.microphoneNames.removeAll(name);
        }
        project.microphoneCount = countBefore;
        delete record;
        return;
    }

    QelSystemObject *object = QelSystemObject::FromObject(project.microphoneObjects.value(name, nullptr));
    if (!object)
        return;
    if (!identity.isEmpty()) {
        object->SetIsGrouped(grouped);
        if (identityAvailable(project, identity, object))
            object->SetObjectID(identity);
        else
            logMicrophoneXMLParser(QEL_LOG_ERROR, QStringLiteral("QelMicrophoneXMLParser: the microphone \"%1\" keeps a fresh identity: "
                                              "\"%2\" is no braced UUID or is taken")
                                   .arg(QelXMLSection::Printable(name), QelXMLSection::Printable(identity)));
    }
    layer->InsertObject(object);
}

void readComposite(QelProject &project, const QDomElement &element)
{
    if (!project.projectSettings || !project.projectSettings->IsDevelopmentMode()) {
        QelNotice::Show(QEL_MESSAGE_WARNING, QStringLiteral("K-microphone cannot be loaded"), QString());
        return;
    }
    const QelXMLSection e(element);
    const QString name = e.Text(QStringLiteral("Name"));
    // A composite is filed among the microphones under its name: it may not
    // take a plain microphone's place.
    QelMicrophone *holder = project.microphones.value(name, nullptr);
    if (name.trimmed().isEmpty() || (holder && !holder->isKMic)) {
        logMicrophoneXMLParser(QEL_LOG_ERROR, QStringLiteral("QelMicrophoneXMLParser: a K-microphone named \"%1\" was left out: the "
                                          "name is empty or taken")
                               .arg(QelXMLSection::Printable(name)));
        return;
    }
    QList<QelSystemObject *> members;
    const QDomNodeList ids = element.firstChildElement(QStringLiteral("K-MicList")).childNodes();
    for (int i = 0; i < ids.count(); ++i) {
        const QString id = ids.item(i).toElement().attribute(QStringLiteral("id"));
        QelObject *found = id.isEmpty() || !project.layerManager ? nullptr : project.layerManager->GetObjectWithId(id);
        // Only microphones, each once.
        auto *member = dynamic_cast<QelSystemObject *>(found);
        if (member && !member->IsLoudspeaker() && !members.contains(member))
            members.append(member);
        else if (found)
            logMicrophoneXMLParser(QEL_LOG_ERROR, QStringLiteral("QelMicrophoneXMLParser: \"%1\" is no further microphone of the "
                                              "K-microphone \"%2\"")
                                   .arg(QelXMLSection::Printable(id), QelXMLSection::Printable(name)));
    }
    project.CreatekMicrophoneFromProperties(name, e.Text(QStringLiteral("LayerGUID")), members);
}

} // namespace

bool QelMicrophoneXMLParser::SaveXMLFile(QelProject &project, const QString &path, QString *error)
{
    return QelXMLPartFile::Write(path, error, [&](QXmlStreamWriter &xml) { WriteRoot(project, xml); });
}

void QelMicrophoneXMLParser::WriteRoot(QelProject &project, QXmlStreamWriter &xml)
{
    const double f =
        QelUnitManager::GetUnitFactor(METRESMicrophoneXMLParser, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), QEL_UNIT_DISTANCE);
    xml.writeStartElement(QStringLiteral("Microphones"));
    if (project.layerManager) {
        for (QelObject *object : project.layerManager->GetInsertionList()) {
            if (!object || object->GetPrimitiveType() != QEL_SYSTEM_OBJECT)
                continue;
            auto *system = dynamic_cast<QelSystemObject *>(object);
            if (system && !system->IsLoudspeaker())
                writeMicrophone(xml, system, f);
        }
    }
    for (const QelMicrophone *record : qAsConst(project.kMicrophones)) {
        if (record)
            writeComposite(xml, record);
    }
    xml.writeEndElement();
}

bool QelMicrophoneXMLParser::ReadXMLData(QelProject &project, const QString &path, QStringList *unreadable)
{
    logMicrophoneXMLParser(QEL_LOG_DEBUG, QStringLiteral("Begin -> QelMicrophoneXMLParser:ReadXMLData"));
    const auto tell = [unreadable](const QString &what) {
        if (unreadable)
            *unreadable << QStringLiteral("microphone.xml (") + what + QLatin1Char(')');
    };
    QDomDocument document;
    QString parseError;
    // The bounds are checked while the part is read, before a tree of more
    // microphones than it allows is built: of the part's, and of a
    // composite's members (a composite of a million was read whole).
    QVector<QelBoundedXML::LeftOutRecord> leftOut;
    QelBoundedXML::Bounds bounds;
    bounds.maxRecords = MICROPHONE_PART_MAX_MICROPHONES;
    bounds.nested = {{QString(), QStringLiteral("MicId"), MICROPHONE_PART_MAX_MICROPHONES}};
    bounds.leftOut = &leftOut;
    if (!QelBoundedXML::ReadFile(path, document, &parseError, QStringLiteral("Microphones"), MICROPHONE_PART_MAX_BYTES,
                                 bounds)) {
        logMicrophoneXMLParser(QEL_LOG_ERROR, QStringLiteral("Error: Cannot read file microphone.xml: ") + parseError);
        // The reason, where the file is there to have one.
        if (QFileInfo::exists(path))
            tell(parseError);
        return false;
    }
    if (!leftOut.isEmpty()) {
        QStringList named;
        for (const QelBoundedXML::LeftOutRecord &record : qAsConst(leftOut).mid(0, 10))
            named << QStringLiteral("%1 (%2 members)").arg(QelXMLSection::Printable(record.name)).arg(record.count);
        if (leftOut.size() > named.size())
            named << QStringLiteral("...");
        const QString what = QStringLiteral("%1 composite microphones of more members than the %2 microphones a part "
                                            "may hold were left out: %3")
                                 .arg(leftOut.size())
                                 .arg(MICROPHONE_PART_MAX_MICROPHONES)
                                 .arg(named.join(QStringLiteral(", ")));
        logMicrophoneXMLParser(QEL_LOG_ERROR, QStringLiteral("microphone.xml: ") + what);
        tell(what);
    }

    const double factor =
        QelUnitManager::GetUnitFactor(QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), METRESMicrophoneXMLParser, QEL_UNIT_DISTANCE);
    const QDomNodeList nodes = document.documentElement().childNodes();
    const int count = nodes.count();
    if (count > MICROPHONE_PART_MAX_MICROPHONES) {
        const QString what = QStringLiteral("%1 microphones, more than the %2 a part may hold")
                                 .arg(count)
                                 .arg(MICROPHONE_PART_MAX_MICROPHONES);
        logMicrophoneXMLParser(QEL_LOG_ERROR, QStringLiteral("Error: microphone.xml holds ") + what);
        tell(what);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const QDomElement element = nodes.item(i).toElement();
        if (element.isNull())
            continue;
        // The kind is told by the flag alone, never by the element's name.
        const QelXMLSection e(element);
        if (e.Text(QStringLiteral("iskMic")) == QLatin1String("true"))
            readComposite(project, element);
        else
            readMicrophone(project, e, factor);
    }
    logMicrophoneXMLParser(QEL_LOG_DEBUG, QStringLiteral("End   <- QelMicrophoneXMLParser:ReadXMLData"));
    return true;
}
