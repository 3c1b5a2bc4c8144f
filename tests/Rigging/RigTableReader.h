// Reads the registry's rigging tables as the array editors use them, each
// array kind in its own direction: the models offered at the next position and
// the splay angles a model is offered there. A flown array offers below a
// model what that model lists and looks the angles up in the lower model's map
// under the model above; a ground stack offers on top of a model and looks up
// under the model below; a point-source array offers after a model and looks
// up under the model before. Test helper only.
#pragma once

#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"

#include <QList>
#include <QStringList>

namespace RigTableReader {

enum class Kind { Flown, PointSource, NPointSource, GroundStack };

const Kind kAllKinds[] = {Kind::Flown, Kind::PointSource, Kind::NPointSource, Kind::GroundStack};

// The key of a kind's table in a rigging row of the product data.
inline const char *Key(Kind kind)
{
    switch (kind) {
    case Kind::Flown: return "flown";
    case Kind::PointSource: return "pointSource";
    case Kind::NPointSource: return "nPointSource";
    case Kind::GroundStack: return "groundStack";
    }
    return "";
}

inline QStringList Next(QelRigConstraints *c, Kind kind)
{
    switch (kind) {
    case Kind::Flown: return c->getallowedNextRiggableObjectsVt();
    case Kind::PointSource: return c->GetallowedNextRiggableObjectsPS();
    case Kind::NPointSource: return c->GetallowedNextRiggableObjectsNPS();
    case Kind::GroundStack: return c->GetallowedNextRiggableObjectsGS();
    }
    return QStringList();
}

inline QelRigContextMap Contexts(QelRigConstraints *c, Kind kind)
{
    switch (kind) {
    case Kind::Flown: return c->getrigContextMap();
    case Kind::PointSource: return c->GetRigContextMapPS();
    case Kind::NPointSource: return c->GetRigContextMapNPS();
    case Kind::GroundStack: return c->GetRigContextMapGS();
    }
    return QelRigContextMap();
}

// Whether the model has a table of the kind: a next list or a context map.
inline bool HasTables(QelRigConstraints *c, Kind kind)
{
    return !Next(c, kind).isEmpty() || !Contexts(c, kind).isEmpty();
}

inline QList<double> Angles(const QList<QelRigContext> &contexts)
{
    QList<double> out;
    for (const QelRigContext &context : contexts)
        out.append(context.getSplayAngleDegrees());
    return out;
}

// The models offered at the position after `model`: below it when flown, on
// top of it in a ground stack, after it in a point source. Empty for a model
// without constraints.
inline QStringList OfferedAfter(Kind kind, const QString &model)
{
    QelRigConstraints *c = QelRigConstraintsHash::getRigConstraints(model);
    return c ? Next(c, kind) : QStringList();
}

// The angles `model` is offered at the position after `before` (the model
// above it when flown, below it in a ground stack, before it in a point
// source), in the order offered; the first is the preselected one.
inline QList<double> AnglesOffered(Kind kind, const QString &before, const QString &model)
{
    QelRigConstraints *c = QelRigConstraintsHash::getRigConstraints(model);
    return c ? Angles(Contexts(c, kind).value(before)) : QList<double>();
}

// Every registered model (by its own name, not an alias) whose table of the
// kind offers `model` at the next position, sorted.
inline QStringList OfferedBy(Kind kind, const QString &model)
{
    QStringList out;
    for (const QString &name : QelRigConstraintsHash::GetRegisteredNames()) {
        QelRigConstraints *c = QelRigConstraintsHash::getRigConstraints(name);
        if (c->getModelName() == name && Next(c, kind).contains(model))
            out.append(name);
    }
    out.sort();
    return out;
}

} // namespace RigTableReader
