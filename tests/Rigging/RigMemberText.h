// Writes a rigging member's tables as text by role, for tests that state a
// member group's rows by hand: "self" for the member itself, "#n" for the
// member at place n of the same group, "<group tag>#n" for a member of
// another group and the model's kind for a model outside every group. A map
// is written as its keys grouped by equal context lists, each group followed
// by the list's angles in order ("-" for an empty list), groups and the
// tokens within a group sorted, so the text does not depend on hash order.
#pragma once

#include "RigTableReader.h"
#include "Rigging/QelFactorOfSafetyReferences.h"
#include "Rigging/QelFoSLib.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelProductDefinition.h"

#include <QMap>
#include <QStringList>
#include <QTest>
#include <QVector3D>

namespace RigMemberText {

struct GroupTag {
    const char *group;
    const char *tag;
};

// Every member group of the definition, with the tag its members carry in
// another group's text.
const GroupTag kGroupTags[] = {
    {"cabinet variants under grids", "var"},
    {"subwoofer orientations", "ori"},
    {"facings and mixed columns", "fac"},
    {"transition frames and sibling cabinets", "tra"},
    {"family cabinets with point sources", "fam"},
    {"sized pairs and family frames", "siz"},
    {"flown cabinets and line subwoofers", "cab"},
    {"cabinets with editable angles", "edit"},
    {"subwoofers in three array kinds", "sub"},
    {"subwoofer facings and stacked configurations", "stack"},
    {"array-EQ variants and further cabinets", "aeq"},
    {"multi-position grid", "multi"},
    {"top grids", "top"},
    {"transition frames and spacers", "frame"},
    {"grids for two cabinet lines", "two"},
    {"grids with ground-stack configurations", "gs"},
    {"subwoofer configurations and their grids", "swc"},
    {"cabinets in horn orientations and their accessories", "horn"},
    {"line cabinets, columns and the omnidirectional source", "line"},
    {"grids and frames of the last third", "gf"},
};

inline const QelProductDefinition &Definition() { return QelProductDefinition::BuiltIn(); }

// The member at a place of a group, and a model's registered row.
inline QString Member(const QString &group, int place) { return Definition().RigMember(group, place); }
inline QelRigConstraints *Rig(const QString &name) { return QelRigConstraintsHash::getRigConstraints(name); }

inline QString Token(const QString &group, const QString &self, const QString &name)
{
    if (name == self)
        return QStringLiteral("self");
    const QelProductModel *model = Definition().Model(name);
    if (!model)
        return QStringLiteral("unknown:") + name;
    // A member's second name: the member's token, primed.
    if (model->rigging.isEmpty())
        for (const QelProductModel &other : Definition().models)
            if (other.rigging.value(QStringLiteral("alias")).toString() == name)
                return Token(group, self, other.name) + '\'';
    const QString memberGroup = model->rigging.value(QStringLiteral("memberGroup")).toString();
    const int place = model->rigging.value(QStringLiteral("memberPlace")).toInt();
    if (memberGroup.isEmpty())
        return model->kind;
    if (memberGroup == group)
        return QStringLiteral("#%1").arg(place);
    for (const GroupTag &tag : kGroupTags)
        if (memberGroup == QLatin1String(tag.group))
            return QStringLiteral("%1#%2").arg(QLatin1String(tag.tag)).arg(place);
    return QStringLiteral("group?:") + memberGroup;
}

inline QString NextText(const QString &group, const QString &self, const QStringList &names)
{
    QStringList tokens;
    for (const QString &name : names)
        tokens.append(Token(group, self, name));
    return tokens.join(' ');
}

// "a b = 0 1 | c = -": groups sorted, tokens within a group sorted.
inline QString Canonical(const QString &text)
{
    QStringList groups;
    for (const QString &group : text.split('|', Qt::SkipEmptyParts)) {
        const QStringList sides = group.split('=');
        QStringList tokens = sides.value(0).split(' ', Qt::SkipEmptyParts);
        tokens.sort();
        groups.append(tokens.join(' ') + " = " + sides.value(1).simplified());
    }
    groups.sort();
    return groups.join(" | ");
}

inline QString AnglesText(const QList<QelRigContext> &contexts)
{
    QStringList angles;
    for (const QelRigContext &context : contexts)
        angles.append(QString::number(context.getSplayAngleDegrees()));
    return angles.isEmpty() ? QStringLiteral("-") : angles.join(' ');
}

inline QString KeysText(const QString &group, const QString &self, const QelRigContextMap &map)
{
    QMap<QString, QStringList> byList;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        byList[AnglesText(it.value())].append(Token(group, self, it.key()));
    QStringList text;
    for (auto it = byList.constBegin(); it != byList.constEnd(); ++it)
        text.append(it.value().join(' ') + " = " + it.key());
    return Canonical(text.join(" | "));
}

// The rigging-point flags set: B rear bottom rig point, F front and R rear
// attachment point, O one rotation point, D different rotation point.
inline QString FlagLetters(QelRigConstraints *c)
{
    QString flags;
    if (c->getIsRearBottomRigPoint()) flags += 'B';
    if (c->getIsFrontAttachmentPoint()) flags += 'F';
    if (c->getIsRearAttachmentPoint()) flags += 'R';
    if (c->getIsOneRotationPoint()) flags += 'O';
    if (c->getDiffRotPoint()) flags += 'D';
    return flags;
}

// What the rigging calculation reads of the references: each capacity in
// newtons, or 0 without references. Default references and none read "not
// available" to the solver's check, given values ("values") read available.
inline void CheckCapacitiesRead(QelRigConstraints *c, const QString &references)
{
    QelFactorOfSafetyReferences *r = c->getFactorOfSafety();
    QList<QList<double>> read;
    for (double lbf : r ? QList<double>({r->getTFront(), r->getCfront(), r->getTRear(), r->getCRear(), r->getStot()})
                        : QList<double>({0, 0, 0, 0, 0}))
        read.append({lbf * 4.4482216152605});
    QCOMPARE(QelFoSLib::CapacitiesAvailable(read[0], read[1], read[2], read[3], read[4], 1),
             references == QLatin1String("values"));
    QCOMPARE(r == nullptr, references == QLatin1String("none"));
}

// A row's rated values against the table's: the five capacities (lbf), the
// pivot form and the first link the extension starts from.
inline void CheckCapacities(QelFactorOfSafetyReferences *r, const QList<double> &capacities)
{
    QVERIFY(r);
    QCOMPARE(QList<double>({r->getTFront(), r->getCfront(), r->getTRear(), r->getCRear(), r->getStot(),
                            double(r->GetPivotForm()), double(r->getLinksExtendFrom())}),
             capacities);
}

// The values a member row fixes besides its tables and the detail of its
// references: grid flag, angle flags ("Vt/Hz" as 0 or 1), default counts
// ("Vt/Hz"), flags (see FlagLetters), the three currents (nothing outside
// them), what the calculation reads of the references (see
// CheckCapacitiesRead), offset (empty for none) and weight. A caller checks
// QTest::currentTestFailed() afterwards before reading further.
inline void CheckScalars(QelRigConstraints *c, const QString &name, bool grid, const QString &angleEditable,
                         const QString &counts, const QString &flags, const QList<double> &power,
                         const QString &references, const QList<double> &offset, double weight)
{
    QVERIFY(c);
    QCOMPARE(c->getModelName(), name);
    QCOMPARE(c->isGridModel(), grid);
    QCOMPARE(QStringLiteral("%1/%2").arg(c->isAngleEditableVt()).arg(c->isAngleEditableHz()), angleEditable);
    QCOMPARE(QStringLiteral("%1/%2").arg(c->getDefaultNumberInArrayIfAnchorVt()).arg(c->getDefaultNumberInArrayIfAnchorHz()),
             counts);
    QVERIFY(c->getAllowedNextRiggableObjectsHz().isEmpty());
    QCOMPARE(FlagLetters(c), flags);
    QCOMPARE(QList<double>({c->getPower(0), c->getPower(1), c->getPower(2)}), power);
    QCOMPARE(c->getPower(-1), 0.0);
    QCOMPARE(c->getPower(3), 0.0);
    CheckCapacitiesRead(c, references);
    if (QTest::currentTestFailed())
        return;
    if (offset.isEmpty()) {
        QVERIFY(!c->getOffset());
    } else {
        QVERIFY(c->getOffset());
        QCOMPARE(*c->getOffset(), QVector3D(float(offset[0]), float(offset[1]), float(offset[2])));
    }
    QCOMPARE(c->getWeight(), weight);
}

// The entry for one array kind of a per-kind list ("flown=...").
inline QString ForKind(const QStringList &entries, const QString &kind)
{
    for (const QString &entry : entries)
        if (entry.startsWith(kind + '='))
            return entry.mid(kind.size() + 1);
    return QString();
}

// The member's tables kind by kind: a kind in `kinds` ("flown pointSource
// ...") holds the next list and keys written in `next` and `keys` (per kind
// "flown=..."); any other kind answers empty. Every context carries the
// codes 1 and 1.
inline void CheckKindTables(const QString &group, const QString &name, QelRigConstraints *c, const QString &kinds,
                            const QStringList &next, const QStringList &keys)
{
    const QStringList filled = kinds.split(' ', Qt::SkipEmptyParts);
    for (RigTableReader::Kind slot : RigTableReader::kAllKinds) {
        const QString kind = QLatin1String(RigTableReader::Key(slot));
        const QStringList names = RigTableReader::Next(c, slot);
        const QelRigContextMap map = RigTableReader::Contexts(c, slot);
        for (const QList<QelRigContext> &list : map)
            for (const QelRigContext &context : list)
                QVERIFY(context.getPivotFrom() == 1 && context.getRigLinkName() == 1);
        if (!filled.contains(kind)) {
            QVERIFY2(names.isEmpty() && map.isEmpty(), qPrintable(kind + " is not empty"));
            continue;
        }
        QCOMPARE(NextText(group, name, names), ForKind(next, kind).simplified());
        QCOMPARE(KeysText(group, name, map), Canonical(ForKind(keys, kind)));
    }
}

} // namespace RigMemberText
