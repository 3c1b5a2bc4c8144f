// Test helper for the loudspeaker part's reader: items written by hand, and
// what a rebuilt system shows of the arguments and records it was built from
// (the object's fields, the filed record's fields), so that a system read
// from a part can be compared field by field with one made by the add
// operation.
#pragma once

#include "tests/Project/InsertionFixture.h"

#include "Graphics/QelFrontRearCenter.h"
#include "Graphics/QelPrimitiveProperties.h"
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
#include "Systems/QelSpeakerSystemMathModel.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <algorithm>

// One cabinet element of a part.
inline QString cabinet(const char *tag, const QString &model, const QString &splay = QStringLiteral("0"),
                       const QString &line = QStringLiteral("Off"), const QString &processor = QString(),
                       const QString &channel = QString())
{
    return QStringLiteral("<%1><Name>%2</Name><ProcessorName>%3</ProcessorName><CenterLine>%4</CenterLine>"
                          "<SplayAngle>%5</SplayAngle><OutputChannelName>%6</OutputChannelName></%1>")
        .arg(QLatin1String(tag), model.toHtmlEscaped(), processor, line, splay, channel);
}

inline QByteArray part(const QString &systems)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Loudspeakers>") + systems +
            QStringLiteral("</Loudspeakers>"))
        .toUtf8();
}

inline QStringList texts(const QList<QelShownMessage> &shown)
{
    QStringList out;
    for (const QelShownMessage &m : shown)
        out << m.text;
    return out;
}

// The face records' centre-line flags: system flag then cabinet flags.
inline QString centreLineFlags(QelSystemObject *o)
{
    QString out;
    for (QelFrontRearCenter *r : o->GetSpeakerFaceData())
        out += QStringLiteral("%1%2 ").arg(int(r->systemCenterLine)).arg(int(r->cabinetCenterLine));
    return out;
}

// What an object shows of the arguments it was built from, besides its
// snapshot.
inline QStringList objectFields(QelProject *project, QelSystemObject *o)
{
    QStringList out;
    const double *p = o->GetSpeakerAnchorPoint();
    const double *cog = o->GetCOGPosition();
    out << QStringLiteral("anchorPoint=%1 %2 %3").arg(p[0]).arg(p[1]).arg(p[2])
        << QStringLiteral("cog=%1 %2 %3").arg(cog[0]).arg(cog[1]).arg(cog[2])
        << QStringLiteral("individual=%1").arg(o->IsIndividual())
        << QStringLiteral("loudspeaker=%1").arg(o->IsLoudspeaker())
        << QStringLiteral("type=%1").arg(int(o->getSpeakerType())) << QStringLiteral("name=") + o->GetName()
        << QStringLiteral("lines=") + centreLineFlags(o)
        << QStringLiteral("layer=") + QString::fromStdString(o->GetLayer() ? o->GetLayer()->GetLayerName() : "")
        << QStringLiteral("centres=%1").arg(project->speakerPositionList.size());
    QString allowed;
    for (const QList<double> &list : o->GetAllowedSplayLists()) {
        allowed += QLatin1Char('[');
        for (double v : list)
            allowed += QString::number(v) + QLatin1Char(' ');
        allowed += QLatin1Char(']');
    }
    out << QStringLiteral("allowed=") + allowed;
    if (o->GetMathModel()) {
        QString splays;
        for (unsigned long i = 0; i < o->GetMathModel()->GetNumberOfSpeakers(); ++i)
            splays += QString::number(o->GetMathModel()->GetSpeakerMathModel(i)->splayAngle) + QLatin1Char(' ');
        out << QStringLiteral("splays=") + splays
            << QStringLiteral("reference=%1").arg(o->GetMathModel()->GetPointSourceSpeakerIndex());
    }
    if (QelPrimitiveProperties *props = o->GetPrimitiveProperties())
        out << QStringLiteral("properties=%1 %2 %3").arg(props->getX()).arg(props->getY()).arg(props->getZ());
    return out;
}

// The count per model as recordFields ends with it.
inline QString countFields(const QMap<QString, int> &counts)
{
    QStringList out;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        out << QStringLiteral("%1 x%2").arg(it.key()).arg(it.value());
    return out.join(QLatin1String(" / "));
}

inline QString recordFields(QelSystemLoudSpeakerArray *r)
{
    const QelSystemLoudSpeakerAnchor *a = r->getAnchor();
    QStringList out;
    out << a->getName() << a->getType()
        << QStringLiteral("%1 %2 %3").arg(a->getX()).arg(a->getY()).arg(a->getZ())
        << QStringLiteral("roll %1 tilt %2 toe %3").arg(a->getRollAngle()).arg(a->getTiltAngle()).arg(a->getToeAngle())
        << QStringLiteral("line %1 solo %2 fos %3 pickup %4")
               .arg(a->getIsCenterLine())
               .arg(a->getIsSoloed())
               .arg(int(a->getFactorofSafety()))
               .arg(int(a->getPickUpPoint()))
        << QStringLiteral("anchor %1 index %2").arg(int(a->getAnchorPoint())).arg(a->getSpeakerIndex())
        << QStringLiteral("ec %1 %2 %3").arg(a->getecTotal_100()).arg(a->getEcTotal_115()).arg(a->getEcTotal_230());
    if (auto *s = dynamic_cast<QelIndividualLoudSpeakerArray *>(r))
        out << QStringLiteral("inverted %1 layer %2")
                   .arg(s->getIndividualAnchor()->getIsInverted())
                   .arg(s->getIndividualAnchor()->getCurrLayerGUID());
    if (auto *k = dynamic_cast<QelKolLoudSpeakerArray *>(r))
        out << QStringLiteral("inverted %1 layer %2")
                   .arg(k->getKolAnchor()->getIsInverted())
                   .arg(k->getKolAnchor()->getCurrLayerGUID());
    if (auto *p = dynamic_cast<QelPointSourceLoudSpeakerArray *>(r))
        out << QStringLiteral("front %1 top %2 layer %3 ref %4")
                   .arg(p->getPointSourceAnchor()->getIsFront())
                   .arg(p->getPointSourceAnchor()->getTopSplayAngle())
                   .arg(p->getPointSourceAnchor()->getCurrLayerGUID(), p->getPointSourceAnchor()->getReferenceLs());
    if (auto *f = dynamic_cast<QelFlownLoudSpeakerArray *>(r))
        out << QStringLiteral("front %1 bottom %2 layer %3")
                   .arg(f->getFlownAnchor()->getIsFront())
                   .arg(f->getFlownAnchor()->getBottomBoxAngle())
                   .arg(f->getFlownAnchor()->getCurrLayerGUID());
    if (auto *g = dynamic_cast<QelGroundLoudSpeakerArray *>(r))
        out << QStringLiteral("front %1 top %2 layer %3")
                   .arg(g->getGroundAnchor()->getIsFront())
                   .arg(g->getGroundAnchor()->getTopBoxAngle())
                   .arg(g->getGroundAnchor()->getCurrLayerGUID());
    if (auto *n = dynamic_cast<QelNPointSourceLoudSpeakerArray *>(r))
        out << QStringLiteral("front %1 top %2 layer %3 ref %4")
                   .arg(n->getNPointSourceAnchor()->getIsFront())
                   .arg(n->getNPointSourceAnchor()->getTopSplayAngle())
                   .arg(n->getNPointSourceAnchor()->getCurrLayerGUID(), n->getNPointSourceAnchor()->getReferenceLs());
    if (auto *g = dynamic_cast<QelGradientLoudSpeakerArray *>(r))
        out << QStringLiteral("front %1 normal %2 layer %3 rear line %4 quantity %5 rear %6 %7")
                   .arg(g->getGradientAnchor()->getIsFront())
                   .arg(g->getGradientAnchor()->getIsNormal())
                   .arg(g->getGradientAnchor()->getCurrLayerGUID())
                   .arg(g->getRearIsCenterLine())
                   .arg(g->getQuantity(), g->getRearProcessorName(), g->getRearOutputChannel());
    for (QelSystemLoudSpeakerElement *e : r->getLsSystemelement())
        out << QStringLiteral("[%1|%2|%3|%4|%5]")
                   .arg(e->getModel(), e->getSplayAngle())
                   .arg(e->getIsCenterLine())
                   .arg(e->getProcessorName(), e->getOutputChannel());
    if (!r->getCountModel().isEmpty())
        out << countFields(r->getCountModel());
    return out.join(QLatin1String(" / "));
}

inline bool OnLayer(QelLayer *layer, QelObject *object)
{
    const std::vector<QelObject *> objects = layer->GetObjectList();
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

inline QString RecordLayerGuid(QelSystemLoudSpeakerArray *r)
{
    if (auto *s = dynamic_cast<QelIndividualLoudSpeakerArray *>(r))
        return s->getIndividualAnchor()->getCurrLayerGUID();
    if (auto *p = dynamic_cast<QelPointSourceLoudSpeakerArray *>(r))
        return p->getPointSourceAnchor()->getCurrLayerGUID();
    if (auto *f = dynamic_cast<QelFlownLoudSpeakerArray *>(r))
        return f->getFlownAnchor()->getCurrLayerGUID();
    if (auto *g = dynamic_cast<QelGroundLoudSpeakerArray *>(r))
        return g->getGroundAnchor()->getCurrLayerGUID();
    if (auto *n = dynamic_cast<QelNPointSourceLoudSpeakerArray *>(r))
        return n->getNPointSourceAnchor()->getCurrLayerGUID();
    if (auto *g = dynamic_cast<QelGradientLoudSpeakerArray *>(r))
        return g->getGradientAnchor()->getCurrLayerGUID();
    return QString();
}

// A damaged copy of a part for a short fuzz run: one to four edits, each a
// byte changed, the part cut short, an element's text replaced by one of
// replacements, or a stretch repeated.
inline QByteArray MutatedPart(const QByteArray &seed, QRandomGenerator &random, const QList<QByteArray> &replacements)
{
    QByteArray bytes = seed;
    const int edits = 1 + int(random.bounded(4));
    for (int e = 0; e < edits; ++e) {
        const int at = int(random.bounded(bytes.size()));
        switch (random.bounded(4)) {
        case 0:
            bytes[at] = char(random.bounded(256));
            break;
        case 1:
            bytes.truncate(at);
            break;
        case 2: {
            const int open = bytes.indexOf('>', at);
            const int close = open < 0 ? -1 : bytes.indexOf('<', open);
            if (close > open)
                bytes.replace(open + 1, close - open - 1, replacements[int(random.bounded(replacements.size()))]);
            break;
        }
        default: {
            const int length = int(random.bounded(qMax(1, bytes.size() - at)));
            bytes.insert(at, bytes.mid(at, length));
            break;
        }
        }
    }
    return bytes;
}
