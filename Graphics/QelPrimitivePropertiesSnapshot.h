// The default property record of each object kind. No instances.
#pragma once

#include "Graphics/QelObjectTypes.h"

class QelPrimitiveProperties;

class QelPrimitivePropertiesSnapshot
{
public:
    QelPrimitivePropertiesSnapshot() = delete;

    // A new record, owned by the caller, with the kind's default dimensions
    // and its type set to kind.
    static QelPrimitiveProperties *GetDefaultPropertiesForPrimitive(QEL_OBJECT_TYPE kind);
};
