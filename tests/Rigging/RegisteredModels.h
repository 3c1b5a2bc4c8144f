// Test helper: a model of the rig registry by its role, a rigging frame or a
// plain cabinet, so that tests name roles rather than product names. Fills
// the registry from the product data first.
#pragma once

#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"

#include <QString>
#include <QStringList>

// The first registered model (in name order) that is, or is not, a rigging
// frame; empty when the registry holds none.
inline QString FirstRegisteredModel(bool riggingFrame)
{
    QelRigConstraintsHash::UpdaterigConstraints();
    QStringList names = QelRigConstraintsHash::GetRegisteredNames();
    names.sort();
    for (const QString &name : names) {
        const QelRigConstraints *rig = QelRigConstraintsHash::getRigConstraints(name);
        if (rig && rig->isGridModel() == riggingFrame)
            return name;
    }
    return QString();
}
