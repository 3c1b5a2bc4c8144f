#include "Graphics/QelPrimitivePropertiesSnapshot.h"

#include "Graphics/QelPrimitiveProperties.h"

QelPrimitiveProperties *QelPrimitivePropertiesSnapshot::GetDefaultPropertiesForPrimitive(QEL_OBJECT_TYPE kind)
{
    auto *p = new QelPrimitiveProperties();
    switch (kind) {
    case QEL_CUBOID:
    case QEL_SYSTEM_OBJECT:
        p->setWidth(10.0f);
        p->setHeight(2.0f);
        p->setDepth(5.0f);
        break;
    case QEL_CYLINDER:
        p->setHeight(2.0f);
        p->setRadius(5.0f);
        break;
    case QEL_RECTANGLE:
    case QEL_ELLIPSE:
        p->setWidth(10.0f);
        p->setDepth(5.0f);
        break;
    case QEL_HALF_OCTAGON:
        p->setWidth(10.0f);
        p->setHeight(2.0f);
        break;
    case QEL_TRAPEZOID:
        p->setWidth(10.0f);
        p->SetWidth2(5.0f);
        p->setHeight(2.0f);
        p->setDepth(5.0f);
        break;
    default:
        break;
    }
    p->SetType(kind);
    return p;
}
