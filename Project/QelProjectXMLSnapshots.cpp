// QelProjectXMLParser: the section "layerSnapshots" (the layer memories of
// the Layer Management window: each memory's records of the layers by GUID,
// with the sublayer states of drawing layers, and which memory is current).
#include "Project/QelProjectXMLParser.h"

#include "Application/QelLogWriter.h"
#include "Layers/QelLayerManager.h"
#include "Layers/QelLayerSnapshotManager.h"
#include "Project/QelProject.h"
#include "Project/QelXMLSection.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QHash>
#include <QXmlStreamWriter>

#include <cmath>

namespace {

const QString SECTION = QStringLiteral("layerSnapshots");
const QString CURRENT = QStringLiteral("CurrentLayerSnapShotName");
const QString SNAPSHOT = QStringLiteral("Snapshot");
const QString COUNT = QStringLiteral("NumberOfSublayersSnapshot");

// The indexed elements of one record, in the order they are written; each
// name is followed directly by the record's index.
const char *const NAME = "LayerSnapshotName";
const char *const GUID = "LayerSnapshotuID";
const char *const VISIBLE = "LayerSnapshotVisible";
const char *const LOCKED = "LayerSnapshotLocked";
const char *const COLOUR[4] = {"layerColorRed", "layerColorGreen", "layerColorBlue", "layerColorAlpha"};

QString indexed(const char *literal, int k)
{
    return QLatin1String(literal) + QString::number(k);
}

void writeRecord(QXmlStreamWriter &xml, const QelLayerSnapshot &record, int k)
{
    QelXMLSection::WriteText(xml, indexed(NAME, k), record.name);
    QelXMLSection::WriteText(xml, indexed(GUID, k), record.identity);
    xml.writeTextElement(indexed(VISIBLE, k), record.visible ? QStringLiteral("1") : QStringLiteral("0"));
    xml.writeTextElement(indexed(LOCKED, k), record.locked ? QStringLiteral("1") : QStringLiteral("0"));
    for (int i = 0; i < 4; ++i)
        QelXMLSection::WriteReal(xml, indexed(COLOUR[i], k), record.colour[i]);

    if (record.name.contains(QLatin1String("DXF")) && !record.dxfSublayers.empty()) {
        xml.writeStartElement(QStringLiteral("DXFSubLayersSnapshot"));
        QelXMLSection::WriteInteger(xml, COUNT, static_cast<int>(record.dxfSublayers.size()));
        for (const auto &entry : record.dxfSublayers) {
            xml.writeStartElement(QStringLiteral("DXFSubLayerSnapshot"));
            QelXMLSection::WriteText(xml, QStringLiteral("dxfSublayerName"), QString::fromStdString(entry.first));
            QelXMLSection::WriteSwitch(xml, QStringLiteral("dxfSublayerVisibility"), entry.second.visible);
            QelXMLSection::WriteSwitch(xml, QStringLiteral("dxfSublayerLock"), entry.second.locked);
            QelXMLSection::WriteInteger(xml, QStringLiteral("dxfColorCode"), entry.second.colourCode);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    if (record.name.contains(QLatin1String("SKP")) && !record.skpSublayers.empty()) {
        xml.writeStartElement(QStringLiteral("SKPSubLayersSnapshot"));
        QelXMLSection::WriteInteger(xml, COUNT, static_cast<int>(record.skpSublayers.size()));
        for (const auto &entry : record.skpSublayers) {
            xml.writeStartElement(QStringLiteral("SKPSubLayerSnapshot"));
            QelXMLSection::WriteText(xml, QStringLiteral("skpSublayerName"), QString::fromStdString(entry.first));
            QelXMLSection::WriteSwitch(xml, QStringLiteral("skpSublayerVisibility"), entry.second.visible);
            QelXMLSection::WriteSwitch(xml, QStringLiteral("skpSublayerLock"), entry.second.locked);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
}

// The sublayer states of a memory's first block of that kind: every state
// element below it, the first of a name winning, each unlocked; none when
// the block's count is not above 0. One block serves every record of the
// memory whose name holds the kind's word.
template <class List, class Fill>
List savedSublayers(const QDomElement &snapshot, const QString &block, const QString &entry, const QString &nameElement,
                    const QString &visibility, Fill fill)
{
    List saved;
    const QelXMLSection states = QelXMLSection::Find(snapshot, block);
    if (states.Integer(COUNT) <= 0)
        return saved;
    const QDomNodeList elements = states.Element().elementsByTagName(entry);
    for (int i = 0; i < elements.size(); ++i) {
        const QelXMLSection state(elements.at(i).toElement());
        const std::string sublayer = state.Text(nameElement).toStdString();
        if (saved.count(sublayer) != 0)
            continue;
        auto &attributes = saved[sublayer];
        attributes.visible = state.Switch(visibility);
        attributes.locked = false;
        fill(state, attributes);
    }
    return saved;
}

// The children of a memory by name, the first of each name; the number of
// children bounds how many records the memory can hold.
struct Children {
    QHash<QString, QDomElement> first;
    int count = 0;

    explicit Children(const QDomElement &parent)
    {
        for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            ++count;
            if (!first.contains(child.tagName()))
                first.insert(child.tagName(), child);
        }
    }
    QString Text(const QString &name) const { return first.value(name).text(); }
};

double component(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || std::isnan(value))
        return 0.0;
    return std::fmin(1.0, std::fmax(0.0, value));
}

void readSnapshot(QelLayerSnapshotManager &store, const QDomElement &snapshot, QStringList &unreadable)
{
    const Children children(snapshot);
    const QString name = children.Text(QStringLiteral("SnapshotName"));
    // A memory of a name read before takes the records of this one too.
    store.CreatNewEmptySnapshotMap(name);
    store.SetCurrentSnapshot(name);
    int records = children.Text(QStringLiteral("NumberofLayers")).toInt();
    store.IncrementSnapShotCount();
    if (records > children.count) {
        // Each record is at least one element of the memory: a larger count
        // is not the file's, and would only make empty records.
        const QString text = QStringLiteral("section \"layerSnapshots\": layer memory \"%1\" claims %2 layers; "
                                            "at most %3 are read")
                                 .arg(name)
                                 .arg(records)
                                 .arg(children.count);
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, text);
        unreadable << text;
        records = children.count;
    }

    bool dxfRead = false;
    bool skpRead = false;
    QelDXFLayerList dxf;
    QelSKPLayerList skp;
    for (int k = 0; k < records; ++k) {
        QelLayerSnapshot record;
        record.name = children.Text(indexed(NAME, k));
        record.identity = children.Text(indexed(GUID, k));
        record.visible = children.Text(indexed(VISIBLE, k)).toUInt() != 0;
        record.locked = children.Text(indexed(LOCKED, k)).toUInt() != 0;
        for (int i = 0; i < 4; ++i)
            record.colour[i] = component(children.Text(indexed(COLOUR[i], k)));
        if (record.name.contains(QLatin1String("DXF"))) {
            if (!dxfRead) {
                dxf = savedSublayers<QelDXFLayerList>(
                    snapshot, QStringLiteral("DXFSubLayersSnapshot"), QStringLiteral("DXFSubLayerSnapshot"),
                    QStringLiteral("dxfSublayerName"), QStringLiteral("dxfSublayerVisibility"),
                    [](const QelXMLSection &state, QelDXFLayerAttributes &attributes) {
                        attributes.colourCode = state.Integer(QStringLiteral("dxfColorCode"));
                    });
                dxfRead = true;
            }
            record.dxfSublayers = dxf;
        }
        if (record.name.contains(QLatin1String("SKP"))) {
            if (!skpRead) {
                skp = savedSublayers<QelSKPLayerList>(
                    snapshot, QStringLiteral("SKPSubLayersSnapshot"), QStringLiteral("SKPSubLayerSnapshot"),
                    QStringLiteral("skpSublayerName"), QStringLiteral("skpSublayerVisibility"),
                    [](const QelXMLSection &, QelSKPLayerAttributes &) {});
                skpRead = true;
            }
            record.skpSublayers = skp;
        }
        // The first record of a GUID stays.
        store.CreateSnapshotFromData(record);
    }
}

} // namespace

void QelProjectXMLParser::WriteLayerSnapshotsSection(QelProject &project, QXmlStreamWriter &xml)
{
    xml.writeStartElement(SECTION);
    QelLayerSnapshotManager *store =
        project.layerManager ? project.layerManager->GetLayerSnapshotManager() : nullptr;
    QelXMLSection::WriteText(xml, CURRENT, store ? store->GetCurrentSnapshotName() : QString());
    QString name;
    for (QelLayerMemory *memory = store ? store->GetFirstSnapshot(&name) : nullptr; memory;
         memory = store->GetNextSnapshot(&name)) {
        xml.writeStartElement(SNAPSHOT);
        QelXMLSection::WriteText(xml, QStringLiteral("SnapshotName"), name);
        // Only records are counted: a count that took in an empty slot would
        // read back as a record without name or GUID.
        int records = 0;
        for (const auto &entry : *memory)
            records += entry.second ? 1 : 0;
        QelXMLSection::WriteInteger(xml, QStringLiteral("NumberofLayers"), records);
        int k = 0;
        for (const auto &entry : *memory) {
            if (entry.second)
                writeRecord(xml, *entry.second, k++);
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

void QelProjectXMLParser::ReadLayerSnapshotsSection(QelProject &project, const QDomDocument &document,
                                                    const QDomElement &root, QStringList &unreadable)
{
    if (!project.layerManager)
        return;
    QelLayerSnapshotManager &store = *project.layerManager->GetLayerSnapshotManager();
    // Every "Snapshot" of the document, wherever it stands.
    const QDomNodeList snapshots = document.elementsByTagName(SNAPSHOT);
    for (int i = 0; i < snapshots.size(); ++i)
        readSnapshot(store, snapshots.at(i).toElement(), unreadable);
    // A name that matches no memory leaves none current.
    store.SetCurrentSnapshot(QelXMLSection::Find(root, SECTION).Text(CURRENT));
}
