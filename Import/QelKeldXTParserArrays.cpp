// The older-project reader's loudspeaker arrays: the older product kept every
// array in one shape (an anchor with rig direction and orientation, cabinets
// with relative angles); the kind follows from rig direction and orientation,
// every cabinet is checked against the loudspeaker data and its rigging, and
// the relative angles become the splay conventions of the kind.
#include "Import/QelKeldXTParser.h"

#include "Application/QelNotice.h"
#include "Import/QelKeldXTReading.h"
#include "Import/QelKeldXTSystemReading.h"
#include "Layers/QelLayer.h"
#include "Project/QelProject.h"
#include "Project/QelXMLSection.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "Rigging/QelRigContext.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelProductNames.h"
#include "Systems/QelFlownLoudSpeakerAnchor.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelGroundLoudSpeakerAnchor.h"
#include "Systems/QelGroundLoudSpeakerArray.h"
#include "Systems/QelNPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelNPointSourceLoudSpeakerArray.h"
#include "Systems/QelPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <QDomElement>

#include <algorithm>

namespace {

const char kKeldXTArraysSection[] = "loudspeaker arrays";
const QChar kKeldXTArrayDegree(0x00B0);
// The cabinets of one array when the product definition names no cap for
// its first model.
const int kKeldXTArrayDefaultCabinetCap = 64;

enum class KeldXTArrayKind { None, Flown, GroundStacked, PointSource, NPointSource };

// The cabinets of one array entry as the add operations take them; the
// records are owned until a system record takes them.
struct KeldXTArrayCabinets
{
    QList<QelSystemLoudSpeakerElement *> records;
    QStringList models;
    QList<double> splays;
    QList<bool> centreLines;
    QList<QList<double>> allowed;
    QMap<QString, int> counts;

    KeldXTArrayCabinets() = default;
    ~KeldXTArrayCabinets() { qDeleteAll(records); }
    KeldXTArrayCabinets(const KeldXTArrayCabinets &) = delete;
    KeldXTArrayCabinets &operator=(const KeldXTArrayCabinets &) = delete;

    QList<QelSystemLoudSpeakerElement *> Release()
    {
        QList<QelSystemLoudSpeakerElement *> out;
        out.swap(records);
        return out;
    }
    void Reverse()
    {
        std::reverse(records.begin(), records.end());
        std::reverse(models.begin(), models.end());
        std::reverse(splays.begin(), splays.end());
        std::reverse(centreLines.begin(), centreLines.end());
        std::reverse(allowed.begin(), allowed.end());
    }
};

QString KeldXTArrayKindText(KeldXTArrayKind kind)
{
    switch (kind) {
    case KeldXTArrayKind::Flown:
        return QStringLiteral("Flown Loudspeaker System");
    case KeldXTArrayKind::GroundStacked:
        return QStringLiteral("Ground Stacked Loudspeaker System");
    case KeldXTArrayKind::PointSource:
        return QStringLiteral("Point Source Array System");
    case KeldXTArrayKind::NPointSource:
        return QStringLiteral("N-Point Source Array System");
    case KeldXTArrayKind::None:
        break;
    }
    return QString();
}

// The constraints of a product name; null for a model without any, and for
// a name that is no product name (never looked up).
QelRigConstraints *KeldXTArrayConstraints(const QelProductNames &names, const QString &model)
{
    return QelKeldXTSystemReading::IsProductName(names, model) ? QelRigConstraintsHash::getRigConstraints(model)
                                                               : nullptr;
}

// Whether the cabinet may stand in an array of the kind; a horizontal array
// whose cabinet has no point-source successors sets the N-point-source mark.
bool KeldXTArraySupported(const QelProductNames &names, const QString &model, KeldXTArrayKind kind, bool horizontal,
                          bool &nPointSource)
{
    if (!QelKeldXTSystemReading::IsLoadedModel(names, model))
        return false;
    QelRigConstraints *constraints = KeldXTArrayConstraints(names, model);
    if (!constraints)
        return true;
    if (horizontal) {
        if (!constraints->GetallowedNextRiggableObjectsPS().isEmpty())
            return true;
        nPointSource = true;
        return !constraints->GetallowedNextRiggableObjectsNPS().isEmpty() ||
               QelProductDefinition::BuiltIn().HasRole(constraints->getModelName(), QStringLiteral("halfSplayPlate"));
    }
    if (kind == KeldXTArrayKind::Flown)
        return !constraints->getallowedNextRiggableObjectsVt().isEmpty();
    if (kind == KeldXTArrayKind::GroundStacked)
        return !constraints->GetallowedNextRiggableObjectsGS().isEmpty();
    return true;
}

void KeldXTArrayWarning(const QString &model)
{
    QelNotice::Show(QEL_MESSAGE_WARNING,
                    QStringLiteral("Unsupported Loudspeaker model '") + model +
                        QStringLiteral("' cannot be loaded"),
                    QString());
}

// A cabinet's model text without the older product's orientation marks and
// plate suffix, degree signs written " deg" in a ground stack, and through
// the reader's translation table when asked.
QString KeldXTArrayModelName(const QMap<QString, QString> &table, const QString &text, bool groundStacked,
                             bool translate)
{
    QString name = text;
    name.remove(QStringLiteral("\u00B0H"));
    name.remove(QStringLiteral("\u00B0V"));
    name.remove(QStringLiteral(" Cluster Plates"));
    if (groundStacked)
        name.replace(kKeldXTArrayDegree, QStringLiteral(" deg"));
    return translate ? QelKeldXTSystemReading::Translated(table, name) : name;
}

} // namespace

void QelKeldXTParser::ReadVirtualLoudspeakerArrayData(QDomElement arrays, QelProject &project)
{
    using namespace QelKeldXTSystemReading;
    QelKeldXTReading::Trace(true, "ReadVirtualLoudspeakerArrayData");
    const QelProductNames names;
    for (QDomElement entry = arrays.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
        const QDomElement a = entry.firstChildElement(QStringLiteral("loudspeakerArrayAnchor"));
        const QString name = QelKeldXTReading::Text(a, QStringLiteral("loudspeakerArrayName"));
        const QString orientation = QelKeldXTReading::Text(a, QStringLiteral("orientation"));
        const QString rig = QelKeldXTReading::Text(a, QStringLiteral("rigDirection"));
        const bool vertical = orientation == QLatin1String("vertical");
        const bool horizontal = orientation == QLatin1String("horizontal");
        const bool topDown = rig == QLatin1String("top_down"), bottomUp = rig == QLatin1String("bottom_up");
        KeldXTArrayKind kind = KeldXTArrayKind::None;
        if (topDown && vertical)
            kind = KeldXTArrayKind::Flown;
        else if (bottomUp && vertical)
            kind = KeldXTArrayKind::GroundStacked;
        else if (horizontal)
            kind = KeldXTArrayKind::PointSource;
        if (kind == KeldXTArrayKind::None) {
            LogError(QStringLiteral("%1: the array \"%2\" was left out: rig direction \"%3\" and orientation \"%4\" "
                                    "name no kind of array")
                         .arg(QLatin1String(kKeldXTArraysSection), QelXMLSection::Printable(name),
                              QelXMLSection::Printable(rig), QelXMLSection::Printable(orientation)));
            leftOut.LeftOut(name, QStringLiteral("its rig direction and orientation name no kind of array"));
            continue;
        }
        if (!NameAvailable(project, name, kKeldXTArraysSection, &leftOut))
            continue;
        const bool planeView = project.getIsPlaneView();
        double position[3];
        QelKeldXTReading::Place(planeView, QelKeldXTReading::Double(a, QStringLiteral("x")),
                                QelKeldXTReading::Double(a, QStringLiteral("y")), position);
        const bool centreLine = QelKeldXTReading::Flag(a, QStringLiteral("centerLine"));
        const double angle = QelKeldXTReading::Double(a, QStringLiteral("angle"));
        QString layerName;
        QelLayer *layer = SystemLayer(project, QelKeldXTReading::Text(a, QStringLiteral("layerName")), layerName);
        if (!layer) {
            LogError(QStringLiteral("%1: the array \"%2\" was left out: there is no layer to place it on")
                         .arg(QLatin1String(kKeldXTArraysSection), QelXMLSection::Printable(name)));
            leftOut.LeftOut(name, QStringLiteral("no layer to place it on"));
            continue;
        }

        // The cabinets, at most as many as the product definition allows an
        // array of the first one's model: a larger one is left out before
        // anything of it is built.
        QList<QDomElement> elements;
        int cap = kKeldXTArrayDefaultCabinetCap;
        for (QDomElement e = entry.firstChildElement(QStringLiteral("loudspeakerArrayElement"));
             !e.isNull() && e.hasChildNodes() && elements.size() <= cap;
             e = e.nextSiblingElement(QStringLiteral("loudspeakerArrayElement"))) {
            if (elements.isEmpty())
                cap = QelProductDefinition::BuiltIn()
                          .RoleValue(QStringLiteral("arrayCabinetCap"),
                                     KeldXTArrayModelName(modelTranslation,
                                                          QelKeldXTReading::Text(e, QStringLiteral("loudspeakerModel")),
                                                          kind == KeldXTArrayKind::GroundStacked, true),
                                     QStringLiteral("maxCabinets"))
                          .toInt(kKeldXTArrayDefaultCabinetCap);
            elements << e;
        }
        if (elements.isEmpty() || elements.size() > cap) {
            LogError(elements.isEmpty()
                         ? QStringLiteral("%1: the array \"%2\" has no cabinets and was left out")
                               .arg(QLatin1String(kKeldXTArraysSection), QelXMLSection::Printable(name))
                         : QStringLiteral("%1: the array \"%2\" was left out: more than %3 cabinets")
                               .arg(QLatin1String(kKeldXTArraysSection), QelXMLSection::Printable(name))
                               .arg(cap));
            leftOut.LeftOut(name, elements.isEmpty() ? QStringLiteral("it has no cabinets")
                                                     : QStringLiteral("more than %1 cabinets").arg(cap));
            continue;
        }

        const bool groundStacked = kind == KeldXTArrayKind::GroundStacked;
        bool nPointSource = false;
        bool supported = true;
        for (const QDomElement &e : qAsConst(elements)) {
            const QString model = KeldXTArrayModelName(
                modelTranslation, QelKeldXTReading::Text(e, QStringLiteral("loudspeakerModel")), groundStacked, true);
            if (!KeldXTArraySupported(names, model, kind, horizontal, nPointSource)) {
                KeldXTArrayWarning(model);
                supported = false;
                break;
            }
        }
        if (!supported) {
            leftOut.LeftOut(name, QStringLiteral("it holds a model that is not supported in it"));
            continue;
        }

        const bool front = QelKeldXTReading::Text(elements.first(), QStringLiteral("splayedFrom")) ==
                           QLatin1String("front");
        const QelAnchorPoints anchorPoint = groundStacked ? (front ? QEL_ANCHOR_FRONT_CENTER_BOTTOM
                                                                   : QEL_ANCHOR_REAR_CENTER_BOTTOM)
                                                          : (front ? QEL_ANCHOR_FRONT_OF_LOUDSPEAKER
                                                                   : QEL_ANCHOR_REAR_REFERENCE);

        KeldXTArrayCabinets cabinets;
        double sum = 0.0;
        bool refused = false;
        for (const QDomElement &e : qAsConst(elements)) {
            const QString text = QelKeldXTReading::Text(e, QStringLiteral("loudspeakerModel"));
            QString model = KeldXTArrayModelName(modelTranslation, text, groundStacked, false);
            if (groundStacked || !IsLoadedModel(names, model))
                model = KeldXTArrayModelName(modelTranslation, text, groundStacked, true);
            QString relative = QelKeldXTReading::Text(e, QStringLiteral("relativeAngle"));
            if (relative.endsWith(QLatin1String(".0")))
                relative.chop(2);
            bool ok = false;
            double value = relative.trimmed().toDouble(&ok);
            if (!ok)
                value = 0.0;
            QString splay;
            if (kind == KeldXTArrayKind::Flown || (bottomUp && horizontal))
                splay = General(qAbs(value)) + kKeldXTArrayDegree;
            else
                splay = relative + kKeldXTArrayDegree;
            const bool line = QelKeldXTReading::Flag(e, QStringLiteral("centerLine"));
            cabinets.centreLines << line;
            QString processor, channel;
            ProcessorLink(project, QelKeldXTReading::Integer(e, QStringLiteral("processorAddressIndex")),
                          QelKeldXTReading::Integer(e, QStringLiteral("processorChannelIndex")), processor, channel);
            cabinets.records << new QelSystemLoudSpeakerElement(model, splay, line, processor, channel);
            cabinets.counts[model] += 1;
            cabinets.splays << (horizontal ? SplayNumber(splay) : -SplayNumber(splay));
            // The model this pass builds with is checked again: one the
            // untranslated name reached may not stand in the array.
            if (!KeldXTArraySupported(names, model, kind, horizontal, nPointSource)) {
                KeldXTArrayWarning(model);
                refused = true;
                break;
            }
            cabinets.models << model;
            QList<double> allowed;
            if (QelRigConstraints *constraints = KeldXTArrayConstraints(names, model)) {
                const QelRigContextMap contexts = constraints->getrigContextMap();
                if (contexts.isEmpty())
                    allowed << 0.0;
                for (const QelRigContext &context : contexts.value(model))
                    allowed << (kind == KeldXTArrayKind::Flown ? -context.getSplayAngleDegrees()
                                                               : context.getSplayAngleDegrees());
            }
            cabinets.allowed << allowed;
            sum += value;
        }
        if (refused) {
            leftOut.LeftOut(name, QStringLiteral("it holds a model that is not supported in it"));
            continue;
        }
        if (horizontal && nPointSource)
            kind = KeldXTArrayKind::NPointSource;

        const int count = cabinets.records.size();
        int grids = 0;
        if (kind == KeldXTArrayKind::NPointSource)
            for (const QString &model : qAsConst(cabinets.models))
                if (QelRigConstraints *constraints = KeldXTArrayConstraints(names, model))
                    grids += constraints->isGridModel() ? 1 : 0;
        if (horizontal && bottomUp) {
            cabinets.Reverse();
            sum = -sum;
            if (kind == KeldXTArrayKind::NPointSource)
                for (QelSystemLoudSpeakerElement *record : qAsConst(cabinets.records))
                    record->setSplayAngle(General(-SplayNumber(record->getSplayAngle())) + kKeldXTArrayDegree);
        }

        auto *anchor = new QelSystemLoudSpeakerAnchor(name, KeldXTArrayKindText(kind), position[0], position[1],
                                                      position[2], 0.0, 0.0, 0.0, centreLine, true,
                                                      QEL_FOS_STANDARD_BGV_C1, QEL_PICKUP_POINTS_0);
        const QString guid = layer->GetGUID();
        const double hung[3] = {planeView ? -90.0 : 0.0, planeView ? 0.0 : -angle, planeView ? angle : 0.0};
        const double fan[3] = {planeView ? 0.0 : 90.0, planeView ? 0.0 : -angle, planeView ? angle : 0.0};
        const std::string layerText = layerName.toStdString();
        double cog[3] = {0.0, 0.0, 0.0};
        bool built = false;
        QelSystemLoudSpeakerArray *record = nullptr;
        QMap<QString, QelSystemLoudSpeakerArray *> *map = nullptr;
        int *kindCount = nullptr;
        switch (kind) {
        case KeldXTArrayKind::Flown:
            record = new QelFlownLoudSpeakerArray(anchor, new QelFlownLoudSpeakerAnchor(front, 0.0, guid),
                                                  cabinets.Release(), cabinets.counts);
            record->getAnchor()->setAnchorPoint(anchorPoint);
            map = &project.flownArrays;
            kindCount = &project.flownCount;
            map->insert(name, record);
            ++*kindCount;
            CentreOfGravity(project, record, cog);
            built = project.AddLoudSpeaker(position, hung, cabinets.models, cabinets.splays, layerText, true, name,
                                           centreLine, cabinets.centreLines, cog[0], cog[1], cog[2],
                                           cabinets.allowed, false, anchorPoint, QEL_SPEAKER_FLOWN, false, false,
                                           true, false);
            break;
        case KeldXTArrayKind::GroundStacked:
            record = new QelGroundLoudSpeakerArray(anchor, new QelGroundLoudSpeakerAnchor(front, 0.0, guid),
                                                   cabinets.Release(), cabinets.counts);
            record->getAnchor()->setAnchorPoint(anchorPoint);
            map = &project.groundStackedArrays;
            kindCount = &project.groundStackedCount;
            project.AddGSArrayToMapList(record);
            ++*kindCount;
            CentreOfGravity(project, record, cog);
            built = project.AddGSLoudSpeaker(position, hung, cabinets.models, cabinets.splays, layerText, true, name,
                                             centreLine, cabinets.centreLines, cog[0], cog[1], cog[2],
                                             cabinets.allowed, false, false, anchorPoint, true, false);
            break;
        case KeldXTArrayKind::PointSource:
        case KeldXTArrayKind::NPointSource: {
            const bool point = kind == KeldXTArrayKind::PointSource;
            // The reference cabinet: the first, or in a fan rigged from the
            // bottom the last one (an N-point source's grids not counted).
            const int index = qMax(0, bottomUp ? (point ? count - 1 : count - grids - 1) : 0);
            const QString reference = QString::number(bottomUp && !point ? count - grids : count);
            anchor->setSpeakerIndex(index);
            anchor->setecTotal_100(0.0);
            anchor->setEcTotal_115(0.0);
            anchor->setEcTotal_230(0.0);
            if (point) {
                record = new QelPointSourceLoudSpeakerArray(
                    anchor, new QelPointSourceLoudSpeakerAnchor(front, sum, guid, reference), cabinets.Release(),
                    cabinets.counts);
                map = &project.pointSourceArrays;
                kindCount = &project.pointSourceCount;
                record->getAnchor()->setAnchorPoint(anchorPoint);
                project.AddPSArrayToMapList(record);
                for (int i = index; i < cabinets.splays.size(); ++i)
                    cabinets.splays[i] = -cabinets.splays[i];
            } else {
                record = new QelNPointSourceLoudSpeakerArray(
                    anchor, new QelNPointSourceLoudSpeakerAnchor(front, sum, guid, reference), cabinets.Release(),
                    cabinets.counts);
                map = &project.nPointSourceArrays;
                kindCount = &project.nPointSourceCount;
                record->getAnchor()->setAnchorPoint(anchorPoint);
                project.AddNPSArrayToMapList(record);
                if (topDown)
                    for (double &splay : cabinets.splays)
                        splay = -splay;
            }
            ++*kindCount;
            built = point ? project.AddPSLoudSpeaker(position, fan, cabinets.models, cabinets.splays, layerText, true,
                                                     name, centreLine, cabinets.centreLines, 0.0, 0.0, 0.0,
                                                     cabinets.allowed, index, false, false, anchorPoint, true, false)
                          : project.AddNPSLoudSpeaker(position, fan, cabinets.models, cabinets.splays, layerText,
                                                      true, name, centreLine, cabinets.centreLines, 0.0, 0.0, 0.0,
                                                      cabinets.allowed, index, false, false, anchorPoint, true,
                                                      false);
            break;
        }
        case KeldXTArrayKind::None:
            delete anchor;
            break;
        }
        if (!record)
            continue;
        if (!built) {
            Withdraw(*map, *kindCount, record, name, &leftOut);
            continue;
        }
        PlaceInLayer(project, name, layer);
    }
    QelKeldXTReading::Trace(false, "ReadVirtualLoudspeakerArrayData");
}
