#include "Graphics/QelOffsetModifierProperties.h"

void QelOffsetModifierProperties::DeepCopy(const QelOffsetModifierProperties *source)
{
    if (!source)
        return;
    *this = *source;
}
