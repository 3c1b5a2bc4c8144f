#include "Graphics/QelPrimitiveProperties.h"

namespace {
const int registered = qRegisterMetaType<QelPrimitiveProperties *>("QelPrimitiveProperties*");
}

QelPrimitiveProperties::QelPrimitiveProperties(QObject *parent)
    : QObject(parent)
{
    Q_UNUSED(registered);
}

void QelPrimitiveProperties::DeepCopy(QelPrimitiveProperties *source)
{
    if (!source || source == this)
        return;
    width = source->width;
    length = source->length;
    height = source->height;
    depth = source->depth;
    width2 = source->width2;
    radius = source->radius;
    totalAngle = source->totalAngle;
    x = source->x;
    y = source->y;
    z = source->z;
    rotX = source->rotX;
    rotY = source->rotY;
    rotZ = source->rotZ;
}

void QelPrimitiveProperties::ApplyFactor(const double &f)
{
    auto scaled = [f](float v) { return static_cast<float>(static_cast<double>(v) * f); };
    width = scaled(width);
    length = scaled(length);
    height = scaled(height);
    depth = scaled(depth);
    width2 = scaled(width2);
    radius = scaled(radius);
    x = scaled(x);
    y = scaled(y);
    z = scaled(z);
}

void QelPrimitiveProperties::PrintValues()
{
}
