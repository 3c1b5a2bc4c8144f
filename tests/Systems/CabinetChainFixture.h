// Test helper for cabinet chains: models named by their role in the product
// definition (or by what their rigging row carries), loaded with a box mesh
// and physical data whose every point is distinct, elements and anchors of a
// chain, and readers that tell, from a built chain's records, which named
// point of each model a joint used and how far each cabinet was turned.
#pragma once

#include "MatrixChain.h"
#include "SpeakerDataFixture.h"

#include "Graphics/QelFrontRearCenter.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "Systems/QelCabinetChain.h"
#include "Systems/QelSpeakerMathModel.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <QJsonObject>
#include <QStringList>

#include <vtkMatrix4x4.h>

#include <cmath>
#include <memory>

using PointField = double (LoudSpeakerData::*)[3];

struct NamedField
{
    const char *name;
    PointField field;
};

// The points the chain rules choose from.
inline const QVector<NamedField> &ChainFields()
{
    static const QVector<NamedField> fields = {
        {"lrpFcRp1", &LoudSpeakerData::lrpFcRp1},
        {"lrpFcRp2", &LoudSpeakerData::lrpFcRp2},
        {"lrpFct", &LoudSpeakerData::lrpFct},
        {"lrpFcb", &LoudSpeakerData::lrpFcb},
        {"lrpRct", &LoudSpeakerData::lrpRct},
        {"lrpRcb", &LoudSpeakerData::lrpRcb},
        {"lrpRcRp1", &LoudSpeakerData::lrpRcRp1},
        {"lrpRcRp2", &LoudSpeakerData::lrpRcRp2},
        {"lrpDdfRp1", &LoudSpeakerData::lrpDdfRp1},
        {"lrpDdfRp2", &LoudSpeakerData::lrpDdfRp2},
        {"lrpDdfRp3", &LoudSpeakerData::lrpDdfRp3},
        {"grpBAp1", &LoudSpeakerData::grpBAp1},
        {"grpBAp2", &LoudSpeakerData::grpBAp2},
        {"grpBAp3", &LoudSpeakerData::grpBAp3},
        {"grpBAp4", &LoudSpeakerData::grpBAp4},
        {"grpTAp1", &LoudSpeakerData::grpTAp1},
        {"grpTAp2", &LoudSpeakerData::grpTAp2},
        {"rearwardGridPoint1", &LoudSpeakerData::rearwardGridPoint1},
        {"rearwardGridPoint2", &LoudSpeakerData::rearwardGridPoint2},
    };
    return fields;
}

constexpr double kDepth = 500.0;

// Every point distinct and off every symmetry, so that a wrong choice never
// lands on another named point by chance.
inline void FillPoints(LoudSpeakerData *d, int version = 0)
{
    int k = 0;
    for (const NamedField &f : ChainFields()) {
        double *p = d->*f.field;
        p[0] = -40.0 - 37.3 * k + 0.013 * k * k;
        p[1] = 2.5 + 1.7 * k;
        p[2] = -15.0 - 23.9 * k;
        ++k;
    }
    d->depth = kDepth;
    d->frontHeight = 400.0;
    d->version = version;
    const double hook[3] = {7.0, 8.0, 9.0};
    const double base[3] = {50.0, 0.0, -20.0};
    for (int i = 0; i < 3; ++i) {
        d->accessoryPoint[i] = hook[i];
        d->lapFcb[i] = base[i];
    }
}

// Top corners apart from every other point of the fixture and from each other.
inline void FillCorners(LoudSpeakerData *d)
{
    const double corners[4][3] = {{0.0, -300.0, 200.0}, {0.0, 310.0, 205.0}, {-480.0, -150.0, 190.0},
                                  {-470.0, 160.0, 195.0}};
    for (int k = 0; k < 3; ++k) {
        d->lapFlt[k] = corners[0][k];
        d->lapFrt[k] = corners[1][k];
        d->lapRlt[k] = corners[2][k];
        d->lapRrt[k] = corners[3][k];
    }
}

// A point of the model's data by name; "mirrored:<name>" is the point moved
// about the rear face (x becomes -depth - x).
inline bool NamedPoint(const LoudSpeakerData *d, const QString &name, double *out)
{
    const bool mirrored = name.startsWith(QLatin1String("mirrored:"));
    const QString plain = mirrored ? name.mid(9) : name;
    for (const NamedField &f : ChainFields()) {
        if (plain == QLatin1String(f.name)) {
            const double *p = d->*f.field;
            out[0] = mirrored ? -d->depth - p[0] : p[0];
            out[1] = p[1];
            out[2] = p[2];
            return true;
        }
    }
    return false;
}

inline QStringList CandidateNames()
{
    QStringList names;
    for (const NamedField &f : ChainFields())
        names << QLatin1String(f.name) << QStringLiteral("mirrored:") + QLatin1String(f.name);
    return names;
}

inline bool Near(const double *a, const double *b, double tolerance = 1e-6)
{
    return std::fabs(a[0] - b[0]) < tolerance && std::fabs(a[1] - b[1]) < tolerance &&
           std::fabs(a[2] - b[2]) < tolerance;
}

// The name of the model's point p; "origin" for (0, 0, 0), "?" for none.
inline QString NameOf(const LoudSpeakerData *d, const double *p)
{
    const double origin[3] = {0.0, 0.0, 0.0};
    if (Near(p, origin))
        return QStringLiteral("origin");
    if (d) {
        for (const QString &name : CandidateNames()) {
            double q[3];
            if (NamedPoint(d, name, q) && Near(p, q))
                return name;
        }
    }
    return QStringLiteral("?");
}

inline QString RotationPointsOf(const QelSpeakerMathModel *e, const LoudSpeakerData *d)
{
    const QString a = NameOf(d, e->rotPoint1), b = NameOf(d, e->rotPoint2);
    return a == b ? a : a + QLatin1Char('/') + b;
}

inline M4 RecordMatrix(const QelCabinetChainResult &r, int i)
{
    return FromVtk(r.records.at(i)->transform);
}

inline M4 Inverse(const M4 &a)
{
    vtkNew<vtkMatrix4x4> m;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            m->SetElement(i, j, a.m[i][j]);
    m->Invert();
    M4 out;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            out.m[i][j] = m->GetElement(i, j);
    return out;
}

// How element i hangs from element i - 1: the relative transform maps the
// foot (rotation) point of i onto the joint (attachment) point of i - 1.
struct Joint
{
    QString above = QStringLiteral("?");
    QString foot = QStringLiteral("?");
    double turn = 0.0;  // degrees about Y
};

inline Joint JointOf(const QelCabinetChainResult &r, int i, const LoudSpeakerData *above, const LoudSpeakerData *below)
{
    Joint j;
    const M4 rel = Inverse(RecordMatrix(r, i - 1)) * RecordMatrix(r, i);
    j.turn = std::atan2(rel.m[0][2], rel.m[0][0]) * 180.0 / 3.14159265358979323846;
    QStringList feet = CandidateNames();
    feet.prepend(QStringLiteral("origin"));
    for (const QString &foot : feet) {
        double p[3] = {0.0, 0.0, 0.0};
        if (foot != QLatin1String("origin") && (!below || !NamedPoint(below, foot, p)))
            continue;
        double a[3];
        Apply(rel, p, a);
        const QString name = NameOf(above, a);
        if (name != QLatin1String("?")) {
            j.above = name;
            j.foot = foot;
            return j;
        }
    }
    return j;
}

// ---------------------------------------------------------------- models by role

inline bool RowFlag(const QString &model, const char *key)
{
    const QelProductModel *m = def().Model(model);
    return m && m->rigging.value(QStringLiteral("flags")).toObject().value(QLatin1String(key)).toBool(false);
}

// Whether a model plays a part in any geometry rule.
inline bool InGeometryRoles(const QString &model)
{
    for (const QelProductRoleRow &row : def().roles) {
        if (row.model == model &&
            (row.role.startsWith(QLatin1String("flown")) || row.role.startsWith(QLatin1String("groundStack")) ||
             row.role.startsWith(QLatin1String("stack")) || row.role == QLatin1String("rearwardHeadFrame") ||
             row.role == QLatin1String("dataJointedModel") || row.role == QLatin1String("transitionFrame") ||
             row.role == QLatin1String("rearFacingVariant")))
            return true;
    }
    return false;
}

// A model with a rigging row, in no geometry role, framed or not, whose flags
// are exactly those asked.
inline QString ModelWithFlags(bool grid, const QStringList &flags)
{
    static const QStringList all = {"rearBottomRigPoint", "frontAttachmentPoint", "rearAttachmentPoint",
                                    "oneRotationPoint", "diffRotPoint"};
    for (const QelProductModel &m : def().models) {
        if (m.rigging.isEmpty() || m.rigging.value(QStringLiteral("grid")).toBool() != grid || InGeometryRoles(m.name))
            continue;
        bool match = true;
        for (const QString &flag : all)
            match = match && RowFlag(m.name, flag.toLatin1().constData()) == flags.contains(flag);
        if (match)
            return m.name;
    }
    return QString();
}

// A model named by a spec: "role" (its first row), "role@value" (the row
// whose variant, facing or order is value), "role#k" (row k), or one of
// "plain" (a cabinet without rules or flags), "frame" (a frame without rules
// or attachment flags), "bothFrame" (one with both attachment points),
// "oneRotation" (a cabinet on one rotation point without rules),
// "rearBottom:<role>" / "noRearBottom:<role>" (the member of the role with or
// without the rear bottom rig point), "unknown" (no data at all).
inline QString ModelBySpec(const QString &spec)
{
    if (spec == QLatin1String("plain"))
        return ModelWithFlags(false, {});
    if (spec == QLatin1String("frame"))
        return ModelWithFlags(true, {});
    if (spec == QLatin1String("bothFrame"))
        return ModelWithFlags(true, {"frontAttachmentPoint", "rearAttachmentPoint"});
    if (spec == QLatin1String("oneRotation"))
        return ModelWithFlags(false, {"oneRotationPoint"});
    if (spec == QLatin1String("unknown"))
        return QStringLiteral("No such model in any catalogue");
    if (spec.startsWith(QLatin1String("rearBottom:")) || spec.startsWith(QLatin1String("noRearBottom:"))) {
        const bool wanted = spec.startsWith(QLatin1String("rearBottom:"));
        for (const QString &m : def().ModelsWithRole(spec.section(QLatin1Char(':'), 1)))
            if (RowFlag(m, "rearBottomRigPoint") == wanted)
                return m;
        return QString();
    }
    if (spec.contains(QLatin1Char('#')))
        return def().ModelsWithRole(spec.section(QLatin1Char('#'), 0, 0)).value(spec.section(QLatin1Char('#'), 1).toInt());
    if (spec.contains(QLatin1Char('@'))) {
        const QString role = spec.section(QLatin1Char('@'), 0, 0), value = spec.section(QLatin1Char('@'), 1);
        for (const QelProductRoleRow &row : def().roles) {
            if (row.role != role)
                continue;
            for (const char *key : {"variant", "facing", "order"})
                if (row.values.value(QLatin1String(key)).toVariant().toString() == value)
                    return row.model;
        }
        return QString();
    }
    return def().ModelsWithRole(spec).value(0);
}

// The rig registry read from the product definition, for a test's start, and
// the registry and speaker data released at its end.
inline void LoadChainRegistry()
{
    QelRigConstraintsHash::ResetForTests();
    QelRigConstraintsHash::UpdaterigConstraints();
}

inline void ReleaseChainRegistry()
{
    QelRigConstraintsHash::ResetForTests();
    QelSystemObjectManager::DeleteSystemObjectManagerInstance();
}

// The subwoofer model at a position (1 to 4) of the gradient geometry rows.
inline QString GradientSubwoofer(int position)
{
    for (const QelProductRoleRow &row : def().roles)
        if (row.role == QLatin1String("gradientGeometry") &&
            row.values.value(QStringLiteral("position")).toInt() == position)
            return row.model;
    return QString();
}

// ---------------------------------------------------------------- chains

// Words of a table row, split at spaces.
inline QStringList L(const char *text)
{
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

struct ChainCase
{
    QList<QelSystemLoudSpeakerElement *> elements;
    std::unique_ptr<QelSystemLoudSpeakerAnchor> anchor;
    QStringList models;

    ChainCase() = default;
    ChainCase(const ChainCase &) = delete;
    ~ChainCase() { qDeleteAll(elements); }

    LoudSpeakerData *Data(int i) const { return PhysicalData(models.value(i)); }
};

// Elements of the specs with the splay texts (degrees; "0" when not given),
// each model loaded with distinct points; version applies to every model.
inline void MakeChain(ChainCase &c, const QStringList &specs, const QStringList &splays, int version = 0,
                      int anchorPoint = 0)
{
    for (int i = 0; i < specs.size(); ++i) {
        const QString model = ModelBySpec(specs[i]);
        c.models << model;
        if (specs[i] != QLatin1String("unknown") && !model.isEmpty() && LoadModel(model))
            FillPoints(PhysicalData(model), version);
        c.elements << new QelSystemLoudSpeakerElement(model, splays.value(i, QStringLiteral("0")) + QChar(0x00B0),
                                                      i % 2 == 0, QString(), QString());
    }
    c.anchor.reset(new QelSystemLoudSpeakerAnchor(QStringLiteral("Chain"), QStringLiteral("System"), 1.0, 2.0, 3.0,
                                                  0.0, 0.0, 0.0, true, false, QEL_FOS_STANDARD_5_1,
                                                  QEL_PICKUP_POINTS_2));
    c.anchor->setAnchorPoint(static_cast<QelAnchorPoints>(anchorPoint));
}
