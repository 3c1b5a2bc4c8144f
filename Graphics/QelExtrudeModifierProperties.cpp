#include "Graphics/QelExtrudeModifierProperties.h"

void QelExtrudeModifierProperties::SetCenterForAngularExtrusion(const double *c)
{
    if (!c)
        return;
    for (int i = 0; i < 3; ++i)
        centerForAngularExtrusion[i] = c[i];
}

void QelExtrudeModifierProperties::GetCenterForAngularExtrusion(double *out) const
{
    if (!out)
        return;
    for (int i = 0; i < 3; ++i)
        out[i] = centerForAngularExtrusion[i];
}

void QelExtrudeModifierProperties::DeepCopy(const QelExtrudeModifierProperties *source)
{
    if (!source)
        return;
    *this = *source;
}
