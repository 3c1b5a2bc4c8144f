// Test helper: loudspeaker systems of every kind and microphones inserted
// into a project as their insert pages insert them (the record filed under
// the name, then the kind's builder), on real catalogue models of the
// product definition, so that copies and pastes of them run the real builders.
#pragma once

#include "tests/Systems/CabinetChainFixture.h"
#include "tests/Systems/SystemObjectFixture.h"

#include "Project/QelProject.h"
#include "Systems/QelMicrophone.h"
#include "Systems/QelSystemObject.h"

#include <QString>
#include <QStringList>
#include <QMetaType>
#include <QTest>

#ifndef KELD_TEST_METATYPE_SYSTEMKIND
#define KELD_TEST_METATYPE_SYSTEMKIND
Q_DECLARE_METATYPE(SystemKind)
#endif

// The models the builders are run on, loaded once per test executable.
struct SystemModels
{
    QString plain, column, sub, frame;

    bool Load()
    {
        LoadChainRegistry();
        plain = ModelBySpec(QStringLiteral("plain"));
        column = def().List(QStringLiteral("column")).value(0);
        sub = GradientSubwoofer(4);
        frame = def().GradientFrame(sub);
        for (const QString &m : {plain, column, sub, frame, QStringLiteral("Microphone")}) {
            if (m.isEmpty() || !LoadModel(m))
                return false;
            FillPoints(PhysicalData(m));
        }
        return true;
    }

    QStringList Of(SystemKind kind) const
    {
        if (kind == SystemKind::Column)
            return {column};
        if (kind == SystemKind::Single)
            return {plain};
        if (kind == SystemKind::Gradient)
            return {frame, sub, sub};
        return {plain, plain, plain};
    }
};

inline QString KindNameText(SystemKind kind)
{
    switch (kind) {
    case SystemKind::Flown: return QStringLiteral("Flown Loudspeaker System");
    case SystemKind::GroundStacked: return QStringLiteral("Ground Stacked Loudspeaker System");
    case SystemKind::PointSource: return QStringLiteral("Point Source Array System");
    case SystemKind::NPointSource: return QStringLiteral("N-Point Source Array System");
    case SystemKind::Single: return QStringLiteral("Individual Loudspeaker");
    case SystemKind::Column: return QStringLiteral("KOL Loudspeaker");
    case SystemKind::Gradient: return QStringLiteral("Gradient Flown Subwoofer Array");
    }
    return QString();
}

// The anchor's type text an insert page gives a system of the kind.
inline QString KindTypeText(SystemKind kind)
{
    return kind == SystemKind::Column ? QStringLiteral("KOL Loudspeaker System") : KindNameText(kind);
}

inline void SystemKindRows()
{
    QTest::addColumn<SystemKind>("kind");
    QTest::newRow("flown") << SystemKind::Flown;
    QTest::newRow("ground-stacked") << SystemKind::GroundStacked;
    QTest::newRow("point source") << SystemKind::PointSource;
    QTest::newRow("N-point source") << SystemKind::NPointSource;
    QTest::newRow("single") << SystemKind::Single;
    QTest::newRow("column") << SystemKind::Column;
    QTest::newRow("gradient") << SystemKind::Gradient;
}

// Files the layer with the record's typed anchor, as the insert pages do.
inline void SetLayerOfRecord(QelSystemLoudSpeakerArray *record, const QString &guid)
{
    if (auto *r = dynamic_cast<QelFlownLoudSpeakerArray *>(record))
        r->getFlownAnchor()->setCurrLayerGUID(guid);
    if (auto *r = dynamic_cast<QelGroundLoudSpeakerArray *>(record))
        r->getGroundAnchor()->setCurrLayerGUID(guid);
    if (auto *r = dynamic_cast<QelPointSourceLoudSpeakerArray *>(record))
        r->getPointSourceAnchor()->setCurrLayerGUID(guid);
    if (auto *r = dynamic_cast<QelNPointSourceLoudSpeakerArray *>(record))
        r->getNPointSourceAnchor()->setCurrLayerGUID(guid);
    if (auto *r = dynamic_cast<QelKolLoudSpeakerArray *>(record))
        r->getKolAnchor()->setCurrLayerGUID(guid);
    if (auto *r = dynamic_cast<QelIndividualLoudSpeakerArray *>(record))
        r->getIndividualAnchor()->setCurrLayerGUID(guid);
    if (auto *r = dynamic_cast<QelGradientLoudSpeakerArray *>(record))
        r->getGradientAnchor()->setCurrLayerGUID(guid);
}

// Inserts a system of the kind on layerName at (2, -3, 6) (a ground stack at
// z 0), tilted -5 and toed 20 degrees, splayed 0, 3, 3 degrees (a gradient
// array unsplayed, of quantity 2; a point source 3, 0, 3 about cabinet 1); null
// when the builder refuses.
inline QelSystemObject *InsertSystem(QelProject *p, const SystemModels &m, SystemKind kind, const QString &name,
                                     const std::string &layerName, QelSystemLoudSpeakerArray **filed = nullptr)
{
    const QStringList models = m.Of(kind);
    QStringList splays;
    QList<double> angles;
    QList<bool> lines;
    const bool gradient = kind == SystemKind::Gradient;
    // A point source's cabinets before its reference (1) are passed as
    // recorded, the others negated: the first one is splayed to tell them apart.
    const bool pointSource = kind == SystemKind::PointSource;
    for (int i = 0; i < models.size(); ++i) {
        const bool flat = gradient || (pointSource ? i == 1 : i == 0);
        splays << (flat ? QStringLiteral("0\u00B0") : QStringLiteral("3\u00B0"));
        angles << (flat ? 0.0 : pointSource && i == 0 ? 3.0 : -3.0);
        lines << (i % 2 == 1);
    }
    QelSystemLoudSpeakerArray *record = NewRecord(kind, name, splays);
    const QList<QelSystemLoudSpeakerElement *> cabinets = record->getLsSystemelement();
    for (int i = 0; i < cabinets.size(); ++i) {
        cabinets[i]->setModel(models[i]);
        cabinets[i]->setIsCenterLine(lines[i]);
    }
    record->setCountModel({{models.last(), models.size()}});
    if (auto *g = dynamic_cast<QelGradientLoudSpeakerArray *>(record))
        g->setQuantity(QStringLiteral("Quantity 2"));
    QelSystemLoudSpeakerAnchor *a = record->getAnchor();
    a->setType(KindTypeText(kind));
    a->setX(2.0);
    a->setY(-3.0);
    a->setZ(kind == SystemKind::GroundStacked ? 0.0 : 6.0);
    a->setTiltAngle(-5.0);
    a->setToeAngle(20.0);
    a->setIsCenterLine(false);
    const bool single = kind == SystemKind::Single || kind == SystemKind::Column;
    a->setAnchorPoint(single ? QEL_ANCHOR_FRONT_OF_LOUDSPEAKER : QEL_ANCHOR_FRONT_CENTER_TOP);
    if (kind == SystemKind::PointSource)
        a->setSpeakerIndex(1);
    if (kind == SystemKind::NPointSource)
        a->setSpeakerIndex(0);
    MapOf(p, kind).insert(name, record);

    const double position[3] = {a->getX(), a->getY(), a->getZ()};
    const double rotation[3] = {0.0, a->getTiltAngle(), a->getToeAngle()};
    const int anchor = a->getAnchorPoint();
    bool added = false;
    switch (kind) {
    case SystemKind::Flown:
        added = p->AddLoudSpeaker(position, rotation, models, angles, layerName, true, name, false, lines, 0, 0, 0,
                                  {}, false, anchor, QEL_SPEAKER_FLOWN);
        break;
    case SystemKind::GroundStacked:
        added = p->AddGSLoudSpeaker(position, rotation, models, angles, layerName, true, name, false, lines, 0, 0, 0,
                                    {}, false, true, anchor);
        break;
    case SystemKind::PointSource:
        added = p->AddPSLoudSpeaker(position, rotation, models, angles, layerName, true, name, false, lines, 0, 0, 0,
                                    {}, 1, false, true, anchor);
        break;
    case SystemKind::NPointSource:
        added = p->AddNPSLoudSpeaker(position, rotation, models, angles, layerName, true, name, false, lines, 0, 0,
                                     0, {}, 0, false, true, anchor);
        break;
    case SystemKind::Single:
    case SystemKind::Column:
        added = p->AddLoudSpeaker(position, rotation, models, angles, layerName, true, name, false, lines, 0, 0, 0,
                                  {}, true, anchor, QEL_SPEAKER_SINGLE);
        break;
    case SystemKind::Gradient:
        added = p->AddGradientLoudSpeaker(position, rotation, models, angles, layerName, true, name, false, lines, 0,
                                          0, 0, {}, false, anchor);
        break;
    }
    if (!added) {
        MapOf(p, kind).remove(name);
        delete record;
        return nullptr;
    }
    if (filed)
        *filed = record;
    return QelSystemObject::FromObject(p->loudspeakerObjects.value(name, nullptr));
}

// A microphone at (x, y, z) on layerName, filed as the microphone insert files one.
inline QelSystemObject *InsertMicrophone(QelProject *p, const QString &name, const std::string &layerName,
                                         const QString &layerGuid, float x, float y, float z)
{
    auto *record = new QelMicrophone(name, 2, layerGuid, x, y, z);
    p->microphones.insert(name, record);
    p->microphoneNames << name;
    const double at[3] = {x, y, z}, zero[3] = {0.0, 0.0, 0.0};
    if (!p->AddLoudSpeaker(at, zero, {QStringLiteral("Microphone")}, {0.0}, layerName, false, name, false, {false},
                           0, 0, 0, {}, false, 0, QEL_SPEAKER_MICROPHONE)) {
        p->microphones.remove(name);
        p->microphoneNames.removeAll(name);
        delete record;
        return nullptr;
    }
    return QelSystemObject::FromObject(p->microphoneObjects.value(name, nullptr));
}

// Whether the system stores, in millimetres, the centre of gravity the
// project computes from its own record (in metres), and that one is not the
// origin (which a calculation that found nothing would leave).
inline bool StoresOwnCog(QelProject *p, QelSystemObject *system)
{
    QelSystemLoudSpeakerArray *record = system ? system->GetLsArray() : nullptr;
    if (!record || !record->getAnchor())
        return false;
    double cog[3] = {0, 0, 0};
    p->CalculateCOG(cog[0], cog[1], cog[2], record->getLsSystemelement(), record->getAnchor());
    if (cog[0] == 0.0 && cog[1] == 0.0 && cog[2] == 0.0)
        return false;
    for (int i = 0; i < 3; ++i)
        if (qAbs(system->GetCOGPosition()[i] - cog[i] * 1000.0) >= 1e-6)
            return false;
    return true;
}

// The one loudspeaker system the project holds that was not among before (by
// name); null when there is none or more than one.
inline QelSystemObject *AddedSystem(QelProject *p, const QStringList &before)
{
    QStringList added = p->loudspeakerObjects.keys();
    for (const QString &name : before)
        added.removeAll(name);
    return added.size() == 1 ? QelSystemObject::FromObject(p->loudspeakerObjects.value(added.first(), nullptr)) : nullptr;
}
