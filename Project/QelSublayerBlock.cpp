#include "Project/QelSublayerBlock.h"

#include "Project/QelXMLSection.h"

#include <QDomNodeList>
#include <QXmlStreamWriter>

const QelSublayerBlock QelSublayerBlock::DXFLayer = {
    "DXFSubLayers",          "NumberOfSublayers", "DXFSubLayer",  "dxfSublayerName",
    "dxfSublayerVisibility", "dxfSublayerLock",   "dxfColorCode"};
const QelSublayerBlock QelSublayerBlock::SKPLayer = {
    "SKPSubLayers",          "NumberOfSublayers", "SKPSubLayer", "skpSublayerName",
    "skpSublayerVisibility", "skpSublayerLock",   nullptr};
const QelSublayerBlock QelSublayerBlock::DXFMemory = {
    "DXFSubLayersSnapshot",  "NumberOfSublayersSnapshot", "DXFSubLayerSnapshot", "dxfSublayerName",
    "dxfSublayerVisibility", "dxfSublayerLock",           "dxfColorCode"};
const QelSublayerBlock QelSublayerBlock::SKPMemory = {
    "SKPSubLayersSnapshot",  "NumberOfSublayersSnapshot", "SKPSubLayerSnapshot", "skpSublayerName",
    "skpSublayerVisibility", "skpSublayerLock",           nullptr};

namespace {

QString nameSublayerBlock(const char *text)
{
    return QLatin1String(text);
}

void writeColourCode(QXmlStreamWriter &xml, const char *element, const QelDXFLayerAttributes &state)
{
    if (element)
        QelXMLSection::WriteInteger(xml, nameSublayerBlock(element), state.colourCode);
}

void writeColourCode(QXmlStreamWriter &, const char *, const QelSKPLayerAttributes &) {}

void readColourCode(const QelXMLSection &entry, const char *element, QelDXFLayerAttributes &state)
{
    if (element)
        state.colourCode = entry.Integer(nameSublayerBlock(element));
}

void readColourCode(const QelXMLSection &, const char *, QelSKPLayerAttributes &) {}

template <class List>
void writeBlock(const QelSublayerBlock &kind, QXmlStreamWriter &xml, const List &list)
{
    xml.writeStartElement(nameSublayerBlock(kind.block));
    QelXMLSection::WriteInteger(xml, nameSublayerBlock(kind.count), static_cast<int>(list.size()));
    for (const auto &entry : list) {
        xml.writeStartElement(nameSublayerBlock(kind.entry));
        QelXMLSection::WriteText(xml, nameSublayerBlock(kind.name), QString::fromStdString(entry.first));
        QelXMLSection::WriteSwitch(xml, nameSublayerBlock(kind.visibility), entry.second.visible);
        QelXMLSection::WriteSwitch(xml, nameSublayerBlock(kind.lock), entry.second.locked);
        writeColourCode(xml, kind.colourCode, entry.second);
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

template <class List>
bool readBlock(const QelSublayerBlock &kind, const QelXMLSection &parent, List &saved)
{
    const QelXMLSection block = parent.Child(nameSublayerBlock(kind.block));
    if (block.Integer(nameSublayerBlock(kind.count)) <= 0)
        return false;
    const QDomNodeList entries = block.Element().elementsByTagName(nameSublayerBlock(kind.entry));
    for (int i = 0; i < entries.size(); ++i) {
        const QelXMLSection entry(entries.at(i).toElement());
        const std::string sublayer = entry.Text(nameSublayerBlock(kind.name)).toStdString();
        if (saved.count(sublayer) != 0)
            continue;
        auto &state = saved[sublayer];
        state.visible = entry.Switch(nameSublayerBlock(kind.visibility));
        state.locked = false;
        readColourCode(entry, kind.colourCode, state);
    }
    return true;
}

} // namespace

void QelSublayerBlock::Write(QXmlStreamWriter &xml, const QelDXFLayerList &list) const
{
    writeBlock(*this, xml, list);
}

void QelSublayerBlock::Write(QXmlStreamWriter &xml, const QelSKPLayerList &list) const
{
    writeBlock(*this, xml, list);
}

bool QelSublayerBlock::Read(const QelXMLSection &parent, QelDXFLayerList &saved) const
{
    return readBlock(*this, parent, saved);
}

bool QelSublayerBlock::Read(const QelXMLSection &parent, QelSKPLayerList &saved) const
{
    return readBlock(*this, parent, saved);
}
