#pragma once
// The systems of one of the project's system maps, in key order; a group
// entered there comes back as null, which the tests that read systems only
// treat as a failure.

#include "Systems/QelSystemObject.h"

#include <QList>
#include <QMap>
#include <QString>

inline QList<QelSystemObject *> SystemsIn(const QMap<QString, QelObject *> &map)
{
    QList<QelSystemObject *> systems;
    for (QelObject *entry : map)
        systems << QelSystemObject::FromObject(entry);
    return systems;
}
