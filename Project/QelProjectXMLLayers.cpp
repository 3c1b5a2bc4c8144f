// QelProjectXMLParser: the section "layers" (the project's layers in the
// layer manager's order; a layer holding an imported drawing also carries
// what loads the drawing again: file name, unit, extents switch and the
// states of the drawing's own layers).
#include "Project/QelProjectXMLParser.h"

#include "Application/QelLogWriter.h"
#include "Application/QelUnitManager.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelProject.h"
#include "Project/QelXMLSection.h"

#include <QColor>
#include <QDomElement>
#include <QDomNodeList>
#include <QXmlStreamWriter>

#include <cmath>

namespace {

const QString LAYERS = QStringLiteral("layers");
const char *const DEFAULT_LAYER = "Layer 0";

const char *const COLOUR[4] = {"colorRed", "colorGreen", "colorBlue", "colorAlpha"};
const char *const INACTIVE_COLOUR[4] = {"colorRedInactive", "colorGreenInactive", "colorBlueInactive",
                                        "colorAlphaInactive"};

// The element names of one drawing kind. The SketchUp block has no colour
// code, and writes its file name after unit and switch.
struct DrawingNames {
    QelUnitType unitType;
    const char *word;
    const char *fileName;
    const char *units;
    const char *extents;
    const char *block;
    const char *entry;
    const char *name;
    const char *visibility;
    const char *lock;
};
const DrawingNames DXF_NAMES = {QEL_UNIT_DXF,           "DXF",        "dxfFileName",         "dxfUnits",
                          "dxfExtentFlag",        "DXFSubLayers", "DXFSubLayer",       "dxfSublayerName",
                          "dxfSublayerVisibility", "dxfSublayerLock"};
const DrawingNames SKP_NAMES = {QEL_UNIT_SKP,           "SKP",        "skpFileName",         "skpUnits",
                          "skpExtentFlag",        "SKPSubLayers", "SKPSubLayer",       "skpSublayerName",
                          "skpSublayerVisibility", "skpSublayerLock"};
const char *const COLOUR_CODE = "dxfColorCode";

QString name(const char *text)
{
    return QLatin1String(text);
}

void writeColour(QXmlStreamWriter &xml, const char *const (&names)[4], const double *colour)
{
    for (int i = 0; i < 4; ++i)
        QelXMLSection::WriteReal(xml, name(names[i]), colour[i]);
}

// A colour component from a file lies in 0..1: the tree's colour is made
// from it by a cast to an integer, which a value far outside (or not a
// number) would make undefined.
double component(const QelXMLSection &layer, const char *element)
{
    const double value = layer.Double(name(element));
    return std::isnan(value) ? 0.0 : std::fmin(1.0, std::fmax(0.0, value));
}

void readColour(const QelXMLSection &layer, const char *const (&names)[4], double *colour)
{
    for (int i = 0; i < 4; ++i)
        colour[i] = component(layer, names[i]);
}

void writeSublayers(QXmlStreamWriter &xml, const QelDXFLayerList &list)
{
    xml.writeStartElement(name(DXF_NAMES.block));
    QelXMLSection::WriteInteger(xml, QStringLiteral("NumberOfSublayers"), static_cast<int>(list.size()));
    for (const auto &entry : list) {
        xml.writeStartElement(name(DXF_NAMES.entry));
        QelXMLSection::WriteText(xml, name(DXF_NAMES.name), QString::fromStdString(entry.first));
        QelXMLSection::WriteSwitch(xml, name(DXF_NAMES.visibility), entry.second.visible);
        QelXMLSection::WriteSwitch(xml, name(DXF_NAMES.lock), entry.second.locked);
        QelXMLSection::WriteInteger(xml, name(COLOUR_CODE), entry.second.colourCode);
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

void writeSublayers(QXmlStreamWriter &xml, const QelSKPLayerList &list)
{
    xml.writeStartElement(name(SKP_NAMES.block));
    QelXMLSection::WriteInteger(xml, QStringLiteral("NumberOfSublayers"), static_cast<int>(list.size()));
    for (const auto &entry : list) {
        xml.writeStartElement(name(SKP_NAMES.entry));
        QelXMLSection::WriteText(xml, name(SKP_NAMES.name), QString::fromStdString(entry.first));
        QelXMLSection::WriteSwitch(xml, name(SKP_NAMES.visibility), entry.second.visible);
        QelXMLSection::WriteSwitch(xml, name(SKP_NAMES.lock), entry.second.locked);
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

void writeLayer(QelProject &project, QelLayer &layer, QXmlStreamWriter &xml)
{
    QelLayerManager &manager = *project.layerManager;
    xml.writeStartElement(QStringLiteral("layer"));
    QelXMLSection::WriteText(xml, QStringLiteral("layerGUID"), layer.GetGUID());
    QelXMLSection::WriteText(xml, QStringLiteral("layerName"), QString::fromStdString(layer.GetLayerName()));
    QelXMLSection::WriteSwitch(xml, QStringLiteral("visible"), layer.GetLayerVisibility());
    QelXMLSection::WriteSwitch(xml, QStringLiteral("locked"), layer.IsLocked());
    writeColour(xml, COLOUR, layer.GetLayerColor());
    QelXMLSection::WriteInteger(xml, QStringLiteral("colorIndex"), layer.GetColourIndex());
    QelXMLSection::WriteInteger(xml, QStringLiteral("layerIndex"), layer.GetLayerIndex());
    writeColour(xml, INACTIVE_COLOUR, layer.GetLayerInactiveColor());

    std::string unit;
    bool extents = false;
    if (layer.HasDXFModel()) {
        QelXMLSection::WriteText(xml, name(DXF_NAMES.fileName), project.dxfFileName);
        project.GetDXFProperties(unit, extents);
        QelXMLSection::WriteText(xml, name(DXF_NAMES.units), QString::fromStdString(unit));
        QelXMLSection::WriteSwitch(xml, name(DXF_NAMES.extents), extents);
        if (const QelDXFLayerList *list = manager.getDXFSublayerList())
            writeSublayers(xml, *list);
    }
    if (layer.HasSKPModel()) {
        project.GetSKPProperties(unit, extents);
        QelXMLSection::WriteText(xml, name(SKP_NAMES.units), QString::fromStdString(unit));
        QelXMLSection::WriteSwitch(xml, name(SKP_NAMES.extents), extents);
        QelXMLSection::WriteText(xml, name(SKP_NAMES.fileName), project.skpFileName);
        if (const QelSKPLayerList *list = manager.getSKPSublayerList())
            writeSublayers(xml, *list);
    }
    xml.writeEndElement();
}

// A drawing's name and file element together tell a drawing layer: a plain
// layer the user named with one of the words stays a plain layer, with its
// objects, and leaves the project's drawing file names and units alone.
const DrawingNames *drawingKind(const QelXMLSection &layer, const QString &layerName)
{
    for (const DrawingNames *kind : {&SKP_NAMES, &DXF_NAMES}) {
        if (layerName.contains(QLatin1String(kind->word)) && !layer.Text(name(kind->fileName)).isEmpty())
            return kind;
    }
    return nullptr;
}

// The states saved in a drawing layer's sublayer block: every sublayer
// element below it, the first of a name winning. The block's count only
// gates: none are taken when it is not above 0 (false).
template <class List, class Fill>
bool savedSublayers(const QelXMLSection &layer, const DrawingNames &kind, List &saved, Fill fill)
{
    const QelXMLSection block = layer.Child(name(kind.block));
    if (block.Integer(QStringLiteral("NumberOfSublayers")) <= 0)
        return false;
    const QDomNodeList entries = block.Element().elementsByTagName(name(kind.entry));
    for (int i = 0; i < entries.size(); ++i) {
        const QelXMLSection entry(entries.at(i).toElement());
        const std::string sublayer = entry.Text(name(kind.name)).toStdString();
        if (saved.count(sublayer) != 0)
            continue;
        // A saved lock is not restored: sublayers come back unlocked.
        auto &state = saved[sublayer];
        state.visible = entry.Switch(name(kind.visibility));
        state.locked = false;
        fill(entry, state);
    }
    return true;
}

void notRebuilt(QStringList &unreadable, const QString &what)
{
    const QString text = QStringLiteral("section \"layers\": ") + what;
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, text);
    unreadable << text;
}

void readPlainLayer(QelLayerManager &manager, const QelXMLSection &element, const QString &layerName,
                    QStringList &unreadable)
{
    QelReturnValue result = QEL_LAYER_CREATION_FAILED;
    QelLayer *layer = manager.CreateNewLayer(result, false, false, element.Text(QStringLiteral("layerGUID")).toStdString(),
                                             std::string(), false);
    if (!layer || result != QEL_LAYER_DONE) {
        notRebuilt(unreadable, QStringLiteral("layer \"%1\" could not be created").arg(layerName));
        return;
    }
    // A name another layer already bears leaves the generated one.
    manager.ChangeLayerName(layer, layerName.toStdString());
    layer->SetLayerVisibility(element.Switch(QStringLiteral("visible")), false, false, std::string());
    layer->SetLockLayer(element.Switch(QStringLiteral("locked")));
    double colour[4];
    readColour(element, COLOUR, colour);
    layer->SetLayerColor(colour[0], colour[1], colour[2], colour[3]);
    manager.SetLayerColor(layer, QelLayer::EightBitColour(colour));
    readColour(element, INACTIVE_COLOUR, colour);
    layer->SetLayerInactiveColor(colour[0], colour[1], colour[2], colour[3]);
}

void readDrawingLayer(QelProject &project, const QelXMLSection &element, const QString &layerName,
                      const DrawingNames &kind, QStringList &unreadable)
{
    QelLayerManager &manager = *project.layerManager;
    const bool skp = &kind == &SKP_NAMES;
    const QString guid = element.Text(QStringLiteral("layerGUID"));
    const bool visible = element.Switch(QStringLiteral("visible"));
    const bool extents = element.Switch(name(kind.extents));
    const QString unit = element.Text(name(kind.units));

    QelUnitManager::SetCurrentUnit(kind.unitType, unit);
    if (skp)
        project.SetSKPProperties(unit.toStdString(), extents);
    else
        project.SetDXFProperties(unit.toStdString(), extents);

    // The loader takes only a plain file name inside the working folder.
    const QString file = element.Text(name(kind.fileName));
    const bool loaded = skp ? project.loadSKPModel(file, extents, layerName, guid)
                            : project.loadDXFModel(file, extents, layerName, guid);
    if (!loaded) {
        notRebuilt(unreadable, QStringLiteral("drawing layer \"%1\" was not rebuilt: its drawing \"%2\" could not "
                                              "be loaded")
                                   .arg(layerName, file));
        return;
    }

    if (QelLayer *layer = manager.GetLayerWithName(layerName.toStdString())) {
        // The layer's own visibility, drawing included, as the layer tree's
        // toggle gives it; drawing layers always come back unlocked.
        layer->SetLayerVisibility(visible, false, false, std::string());
        layer->SetLockLayer(false);
    }

    // The states go to the drawing just loaded, whose list the manager now holds.
    if (skp) {
        QelSKPLayerList saved;
        if (savedSublayers(element, kind, saved, [](const QelXMLSection &, QelSKPLayerAttributes &) {})
            && manager.getSKPSublayerList())
            manager.UpdateSKPSubLayer(layerName, saved);
    } else {
        QelDXFLayerList saved;
        const auto colourCode = [](const QelXMLSection &entry, QelDXFLayerAttributes &state) {
            state.colourCode = entry.Integer(name(COLOUR_CODE));
        };
        if (savedSublayers(element, kind, saved, colourCode) && manager.getDXFSublayerList())
            manager.UpdateDXFSubLayer(layerName, saved);
    }
}

} // namespace

void QelProjectXMLParser::WriteLayersSection(QelProject &project, QXmlStreamWriter &xml)
{
    xml.writeStartElement(LAYERS);
    if (QelLayerManager *manager = project.layerManager) {
        // The drawing properties walk the layers with the manager's stored
        // cursor: the walk here keeps its own place.
        for (QelLayer *layer = manager->GetFirstLayer(); layer;
             layer = manager->GetLayerNextToGivenLayer(layer->GetOrderNumber()))
            writeLayer(project, *layer, xml);
    }
    xml.writeEndElement();
}

void QelProjectXMLParser::ReadLayersSection(QelProject &project, const QDomElement &root, QStringList &unreadable)
{
    QelLayerManager *manager = project.layerManager;
    const QelXMLSection section = QelXMLSection::Find(root, LAYERS);
    if (!manager || !section.Exists())
        return;
    // Every "layer" below the section, at any depth, in document order.
    const QDomNodeList layers = section.Element().elementsByTagName(QStringLiteral("layer"));
    for (int i = 0; i < layers.size(); ++i) {
        const QelXMLSection element(layers.at(i).toElement());
        const QString layerName = element.Text(QStringLiteral("layerName"));
        if (const DrawingNames *kind = drawingKind(element, layerName))
            readDrawingLayer(project, element, layerName, *kind, unreadable);
        else
            readPlainLayer(*manager, element, layerName, unreadable);
    }
    // Without a "Layer 0" the layer created last stays current.
    if (QelLayer *defaultLayer = manager->GetLayerWithName(DEFAULT_LAYER))
        manager->SetCurrentLayer(defaultLayer);
}
