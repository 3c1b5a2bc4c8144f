// Makes a scene object of a kind known only as a QEL_OBJECT_TYPE. No instances.
#pragma once

#include "Graphics/QelObjectTypes.h"

class QelObject;

class QelObjectFactory
{
public:
    QelObjectFactory() = delete;

    // A new object the caller owns, named with the active project's next
    // default name when name is set; null for kinds made elsewhere (imported
    // drawings, the grid, listening objects) and unknown kinds.
    static QelObject *CreateObject(const QEL_OBJECT_TYPE &kind, bool name);
};
