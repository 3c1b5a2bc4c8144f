// Writing of the loudspeaker part; the reading is in
// QelLoudspeakerXMLParserReading.cpp and the sources it names.
#include "Project/QelLoudspeakerXMLParser.h"

#include "Application/QelUnitManager.h"
#include "Graphics/QelObject.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelMissingModelQuestion.h"
#include "Project/QelProject.h"
#include "Project/QelXMLPartFile.h"
#include "Project/QelXMLSection.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelFlownLoudSpeakerAnchor.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelGradientLoudSpeakerAnchor.h"
#include "Systems/QelGradientLoudSpeakerArray.h"
#include "Systems/QelGroundLoudSpeakerAnchor.h"
#include "Systems/QelGroundLoudSpeakerArray.h"
#include "Systems/QelIndividualLoudSpeakerAnchor.h"
#include "Systems/QelIndividualLoudSpeakerArray.h"
#include "Systems/QelKolLoudSpeakerAnchor.h"
#include "Systems/QelKolLoudSpeakerArray.h"
#include "Systems/QelNPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelNPointSourceLoudSpeakerArray.h"
#include "Systems/QelPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"

#include <QXmlStreamWriter>

#include <vtkTransform.h>

namespace {

// The unit manager's index of metres, the unit lengths are kept in.
const int METRESLoudspeakerXMLParser = 2;

const QString ROOT = QStringLiteral("Loudspeakers");

// Element names of the system and of its cabinets, by loudspeaker kind (0 to 5).
const char *const SYSTEM_ELEMENTS[] = {"FlownLSArray",       "GroundStackedLSArray", "PointSourceLSArray",
                                       "NPointSourceLSArray", "IndividualLS",         "GradientLSArray"};
const char *const CABINET_ELEMENTS[] = {"FlownLSElement",       "GroundStackedLSElement", "PointSourceLSElement",
                                        "NPointSourceLSElement", "IndividualLSElement",    "GradientLSElement"};

void writeWord(QXmlStreamWriter &xml, const char *name, bool on, const char *onWord, const char *offWord)
{
    xml.writeTextElement(QLatin1String(name), QLatin1String(on ? onWord : offWord));
}

void writeReal(QXmlStreamWriter &xml, const char *name, double value)
{
    QelXMLSection::WriteReal(xml, QLatin1String(name), value);
}

// What the kind's typed anchor holds, read the same way for every kind.
struct TypedAnchorValues
{
    QString layerGuid;
    bool front = true;
    double boxAngle = 0.0;     // bottom (flown) or top (ground-stacked) cabinet angle
    double topSplay = 0.0;     // point source and N-point source
    QString referenceLs;       // point source and N-point source
    bool inverted = false;     // single loudspeaker and column
    bool normal = false;       // gradient
};

// The kind's typed anchor read once; a kind without its typed anchor keeps
// the defaults (front, no layer).
TypedAnchorValues typedAnchorValues(QEL_SPEAKER_TYPE kind, QelSystemLoudSpeakerArray *array)
{
    TypedAnchorValues v;
    switch (kind) {
    case QEL_SPEAKER_FLOWN:
        if (auto *a = dynamic_cast<QelFlownLoudSpeakerArray *>(array); a && a->getFlownAnchor()) {
            v.layerGuid = a->getFlownAnchor()->getCurrLayerGUID();
            v.front = a->getFlownAnchor()->getIsFront();
            v.boxAngle = a->getFlownAnchor()->getBottomBoxAngle();
        }
        break;
    case QEL_SPEAKER_GROUND_STACKED:
        if (auto *a = dynamic_cast<QelGroundLoudSpeakerArray *>(array); a && a->getGroundAnchor()) {
            v.layerGuid = a->getGroundAnchor()->getCurrLayerGUID();
            v.front = a->getGroundAnchor()->getIsFront();
            v.boxAngle = a->getGroundAnchor()->getTopBoxAngle();
        }
        break;
    case QEL_SPEAKER_POINT_SOURCE:
        if (auto *a = dynamic_cast<QelPointSourceLoudSpeakerArray *>(array); a && a->getPointSourceAnchor()) {
            v.layerGuid = a->getPointSourceAnchor()->getCurrLayerGUID();
            v.front = a->getPointSourceAnchor()->getIsFront();
            v.topSplay = a->getPointSourceAnchor()->getTopSplayAngle();
            v.referenceLs = a->getPointSourceAnchor()->getReferenceLs();
        }
        break;
    case QEL_SPEAKER_N_POINT_SOURCE:
        if (auto *a = dynamic_cast<QelNPointSourceLoudSpeakerArray *>(array); a && a->getNPointSourceAnchor()) {
            v.layerGuid = a->getNPointSourceAnchor()->getCurrLayerGUID();
            v.front = a->getNPointSourceAnchor()->getIsFront();
            v.topSplay = a->getNPointSourceAnchor()->getTopSplayAngle();
            v.referenceLs = a->getNPointSourceAnchor()->getReferenceLs();
        }
        break;
    case QEL_SPEAKER_SINGLE:
        if (auto *a = dynamic_cast<QelKolLoudSpeakerArray *>(array); a && a->getKolAnchor()) {
            v.layerGuid = a->getKolAnchor()->getCurrLayerGUID();
            v.inverted = a->getKolAnchor()->getIsInverted();
        } else if (auto *s = dynamic_cast<QelIndividualLoudSpeakerArray *>(array); s && s->getIndividualAnchor()) {
            v.layerGuid = s->getIndividualAnchor()->getCurrLayerGUID();
            v.inverted = s->getIndividualAnchor()->getIsInverted();
        }
        break;
    case QEL_SPEAKER_GRADIENT:
        if (auto *a = dynamic_cast<QelGradientLoudSpeakerArray *>(array); a && a->getGradientAnchor()) {
            v.layerGuid = a->getGradientAnchor()->getCurrLayerGUID();
            v.front = a->getGradientAnchor()->getIsFront();
            v.normal = a->getGradientAnchor()->getIsNormal();
        }
        break;
    default:
        break;
    }
    return v;
}

// The physical data of the system's first cabinet, or null.
LoudSpeakerData *firstModelData(const QList<QelSystemLoudSpeakerElement *> &elements)
{
    if (elements.isEmpty() || !elements.first())
        return nullptr;
    return QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(elements.first()->getModel());
}

// The world position of a point in the object's frame, minus the anchor.
void worldOffset(QelObject *object, const double *local, const QelSystemLoudSpeakerAnchor *anchor, double *offset)
{
    double world[3] = {local[0], local[1], local[2]};
    if (vtkTransform *t = object->GetTransform())
        t->TransformPoint(local, world);
    offset[0] = world[0] - anchor->getX();
    offset[1] = world[1] - anchor->getY();
    offset[2] = world[2] - anchor->getZ();
}

// What the file holds instead of the anchor position: for a rear-referenced
// system the front reference point (one cabinet depth ahead of the rear
// one), for a single loudspeaker or column anchored at a point of its model
// the cabinet's own origin; both need the first model's data and are zero
// without it. A rear-referenced point source hung from its rear mid-point
// moves by its reference point's x alone, cabinets or not.
void positionOffset(QEL_SPEAKER_TYPE kind, bool front, QelObject *object, const QelSystemLoudSpeakerAnchor *anchor,
                    const QList<QelSystemLoudSpeakerElement *> &elements, double *offset)
{
    offset[0] = offset[1] = offset[2] = 0.0;
    const double *reference = object->GetReferencePoint(false);
    if (!reference)
        return;
    const int anchorPoint = anchor->getAnchorPoint();
    if (kind == QEL_SPEAKER_SINGLE) {
        LoudSpeakerData *data = firstModelData(elements);
        if (!data || anchorPoint == QEL_ANCHOR_FRONT_OF_LOUDSPEAKER)
            return;
        double point[3];
        data->GetAnchorPoint(anchorPoint, point);
        const double local[3] = {reference[0] - point[0] * 0.001, reference[1] - point[1] * 0.001,
                                 reference[2] - point[2] * 0.001};
        worldOffset(object, local, anchor, offset);
        return;
    }
    if (front)
        return;
    if (kind == QEL_SPEAKER_POINT_SOURCE && anchorPoint == QEL_ANCHOR_MIDPOINT_REAR_REFERENCE) {
        offset[0] = -reference[0];
        return;
    }
    LoudSpeakerData *data = firstModelData(elements);
    if (!data)
        return;
    const double local[3] = {reference[0] + data->depth * 0.001, reference[1], reference[2]};
    worldOffset(object, local, anchor, offset);
}

// Gradient columns of 7, 10, 13 and 16 cabinets leave a place free after
// every third subwoofer; odd places carry the front channel (that of
// cabinet 1), even places but the frame's the rear channel.
void rewriteGradientChannels(QelGradientLoudSpeakerArray *array, const QList<QelSystemLoudSpeakerElement *> &elements)
{
    const int n = elements.size();
    const bool gapped = n == 7 || n == 10 || n == 13 || n == 16;
    const QString frontChannel = n > 1 && elements[1] ? elements[1]->getOutputChannel() : QString();
    int place = 0;
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            place += gapped && (i == 4 || i == 7 || i == 10 || i == 13) ? 2 : 1;
        if (place == 0 || !elements[i])
            continue;
        elements[i]->setOutputChannel(place % 2 == 1 ? frontChannel : array->getRearOutputChannel());
    }
}

// rewriteChannels: the gradient cabinets take the channels of their places,
// as a save leaves them; a look at the stored form alone leaves them alone.
void writeSystem(QelProject &project, QXmlStreamWriter &xml, QelSystemObject *object, double f,
                 bool rewriteChannels = true)
{
    QelSystemLoudSpeakerArray *array = object->GetLsArray();
    const QEL_SPEAKER_TYPE kind = object->getSpeakerType();
    if (!array || !array->getAnchor() || kind < QEL_SPEAKER_FLOWN || kind > QEL_SPEAKER_GRADIENT)
        return;
    QelSystemLoudSpeakerAnchor *anchor = array->getAnchor();
    const QList<QelSystemLoudSpeakerElement *> elements = array->getLsSystemelement();
    const TypedAnchorValues typed = typedAnchorValues(kind, array);
    const bool fan = kind == QEL_SPEAKER_POINT_SOURCE || kind == QEL_SPEAKER_N_POINT_SOURCE;
    auto *gradient = kind == QEL_SPEAKER_GRADIENT ? dynamic_cast<QelGradientLoudSpeakerArray *>(array) : nullptr;

    double offset[3];
    positionOffset(kind, typed.front, object, anchor, elements, offset);

    xml.writeStartElement(QLatin1String(SYSTEM_ELEMENTS[kind]));
    QelXMLSection::WriteText(xml, QStringLiteral("Name"), anchor->getName());
    if (kind == QEL_SPEAKER_FLOWN)
        writeReal(xml, "BottomBoxAngle", typed.boxAngle);
    if (kind == QEL_SPEAKER_GROUND_STACKED)
        writeReal(xml, "TopBoxAngle", typed.boxAngle);
    if (fan)
        writeReal(xml, "TopSplayAngle", typed.topSplay);
    if (kind != QEL_SPEAKER_SINGLE)
        writeWord(xml, "ReferencePoint", typed.front, "Front", "Rear");
    writeReal(xml, "X", (anchor->getX() + offset[0]) * f);
    writeReal(xml, "Y", (anchor->getY() + offset[1]) * f);
    writeReal(xml, "Z", (anchor->getZ() + offset[2]) * f);
    writeReal(xml, "RollAngle", anchor->getRollAngle());
    writeReal(xml, "TiltAngle", anchor->getTiltAngle());
    writeReal(xml, "ToeAngle", anchor->getToeAngle());
    if (fan)
        QelXMLSection::WriteText(xml, QStringLiteral("RefLs"), typed.referenceLs);
    const QString layerName =
        project.layerManager ? project.layerManager->GetLayerNameWithGUID(typed.layerGuid.toStdString()) : QString();
    QelXMLSection::WriteText(xml, QStringLiteral("LayerName"), layerName);
    writeWord(xml, "isGrouped", object->IsGrouped(), "true", "false");
    QelXMLSection::WriteText(xml, QStringLiteral("gUID"), object->GetObjectGUID());
    writeReal(xml, "ecTotal_100", anchor->getecTotal_100());
    writeReal(xml, "ecTotal_115", anchor->getEcTotal_115());
    writeReal(xml, "ecTotal_230", anchor->getEcTotal_230());
    if (kind == QEL_SPEAKER_FLOWN) {
        QelXMLSection::WriteInteger(xml, QStringLiteral("Factor_Of_Safety"), anchor->getFactorofSafety());
        QelXMLSection::WriteInteger(xml, QStringLiteral("Pick_Up_Point"), anchor->getPickUpPoint());
    }
    writeWord(xml, "CenterLine", anchor->getIsCenterLine(), "On", "Off");
    writeWord(xml, "Solo", anchor->getIsSoloed(), "On", "Off");
    if (fan)
        QelXMLSection::WriteInteger(xml, QStringLiteral("SpeakerIndex"), anchor->getSpeakerIndex());
    if (kind == QEL_SPEAKER_SINGLE)
        writeWord(xml, "Inverted", typed.inverted, "true", "false");
    if (kind == QEL_SPEAKER_GRADIENT)
        writeWord(xml, "Normal", typed.normal, "true", "false");
    writeWord(xml, "isVisible", object->IsVisible(), "1", "0");
    QelXMLSection::WriteInteger(xml, QStringLiteral("AnchorPoint"), anchor->getAnchorPoint());
    if (kind == QEL_SPEAKER_GRADIENT) {
        writeWord(xml, "isRearCentreLine", gradient && gradient->getRearIsCenterLine(), "On", "Off");
        QelXMLSection::WriteText(xml, QStringLiteral("quantity"), gradient ? gradient->getQuantity() : QString());
        QelXMLSection::WriteText(xml, QStringLiteral("rearProcessorName"),
                                 gradient ? gradient->getRearProcessorName() : QString());
        QelXMLSection::WriteText(xml, QStringLiteral("rearOutputChannel"),
                                 gradient ? gradient->getRearOutputChannel() : QString());
        // Whether the array is steered: with it an open tells the steering
        // inside its reversed output's delay from the designer's own delay.
        writeWord(xml, "SteeringDelay", gradient && gradient->getSteered(), "On", "Off");
        if (gradient && rewriteChannels)
            rewriteGradientChannels(gradient, elements);
    }

    for (QelSystemLoudSpeakerElement *element : elements) {
        if (!element)
            continue;
        xml.writeStartElement(QLatin1String(CABINET_ELEMENTS[kind]));
        QelXMLSection::WriteText(xml, QStringLiteral("Name"), element->getModel());
        QelXMLSection::WriteText(xml, QStringLiteral("ProcessorName"), element->getProcessorName());
        writeWord(xml, "CenterLine", element->getIsCenterLine(), "On", "Off");
        // Only a trailing degree sign goes: the file holds the number.
        QString splay = element->getSplayAngle();
        if (splay.endsWith(QChar(0x00B0)))
            splay.chop(1);
        QelXMLSection::WriteText(xml, QStringLiteral("SplayAngle"), splay);
        QelXMLSection::WriteText(xml, QStringLiteral("OutputChannelName"), element->getOutputChannel());
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

} // namespace

QelLoudspeakerXMLParser::QelLoudspeakerXMLParser() = default;

QelLoudspeakerXMLParser::~QelLoudspeakerXMLParser() = default;

QelMissingModelQuestion *QelLoudspeakerXMLParser::DefaultInsert()
{
    if (!defaultInsert)
        defaultInsert = QelMissingModelQuestion::Make();
    return defaultInsert.get();
}

bool QelLoudspeakerXMLParser::SaveXMLFile(QelProject &project, const QString &path, QString *error)
{
    return QelXMLPartFile::Write(path, error, [&](QXmlStreamWriter &xml) { WriteRoot(project, xml); });
}

void QelLoudspeakerXMLParser::WriteRoot(QelProject &project, QXmlStreamWriter &xml)
{
    const double f =
        QelUnitManager::GetUnitFactor(METRESLoudspeakerXMLParser, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), QEL_UNIT_DISTANCE);
    xml.writeStartElement(ROOT);
    if (project.layerManager) {
        for (QelObject *object : project.layerManager->GetInsertionList()) {
            if (!object || object->GetPrimitiveType() != QEL_SYSTEM_OBJECT)
                continue;
            auto *system = dynamic_cast<QelSystemObject *>(object);
            if (system && system->IsLoudspeaker())
                writeSystem(project, xml, system, f);
        }
    }
    xml.writeEndElement();
}

QString QelLoudspeakerXMLParser::SystemText(QelProject &project, QelSystemObject *object)
{
    if (!object || !object->IsLoudspeaker())
        return QString();
    QString text;
    QXmlStreamWriter xml(&text);
    // Metres, whatever is shown: the stored form of the system itself.
    writeSystem(project, xml, object, 1.0, false);
    return text;
}
