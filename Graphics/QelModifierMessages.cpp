// The messages the main window shows for the modelling commands' status codes.
#include "Graphics/QelModifier.h"

QString QelModifier::StatusMessage(int code, const QEL_MODIFIERS &kind, bool pickStep, bool *error)
{
    if (error)
        *error = false;
    if (kind == QEL_MODIFIERS_SUBTRACTION) {
        const bool shared = code == PLANAR_OPERAND || code == NOT_INTERSECTING
                            || (!pickStep && (code == GROUPED_OBJECT || code == SYSTEM_OBJECT));
        if (shared)
            return QStringLiteral("Subtract can only be performed on 2 intersecting 3D objects");
    }
    bool isError = false;
    QString text;
    switch (code) {
    case NON_PLANAR_DRAWING: text = QStringLiteral("Non-planar free draw primitive is not fully supported"); break;
    case NO_PROJECT:
        text = QStringLiteral("Project file error");
        isError = true;
        break;
    case NOTHING_SELECTED: text = QStringLiteral("Zero objects selected"); break;
    case OBJECT_MISSING:
        text = QStringLiteral("One of the object is NULL");
        isError = true;
        break;
    case PLANAR_OPERAND: text = QStringLiteral("Boolean operation can only be performed on 3d objects"); break;
    case NO_DATA_SET:
        text = QStringLiteral("One of the dataset is NULL");
        isError = true;
        break;
    case GROUPED_OBJECT: text = QStringLiteral("Modifier operation can't be performed on grouped object"); break;
    case EXTRUDE_MANY_SELECTED: text = QStringLiteral("Extrude operation can be perfomed only on one primitive"); break;
    case EXTRUDE_NOT_PLANAR: text = QStringLiteral("Extrude operation can be perfomed only on 2d primitives"); break;
    case OFFSET_MANY_SELECTED: text = QStringLiteral("Offset operation can be perfomed only on one primitive"); break;
    case SYSTEM_OBJECT: text = QStringLiteral("Modifier operation can't be performed on System object"); break;
    case OFFSET_OUTSIDE_LIMITS: text = QStringLiteral("Offset value is outside Model View Axis Limits"); break;
    case EXTRUDE_OUTSIDE_LIMITS: text = QStringLiteral("Modified object is outside Model View Axis Limits"); break;
    case NOT_INTERSECTING:
        text = QStringLiteral("Boolean operation can't be performed on non intersecting objects");
        break;
    case DIFFERENT_LAYERS: text = QStringLiteral("Selected objects are not in same layer"); break;
    case BOOLEAN_FAILED: text = QStringLiteral("Boolean operation failed"); break;
    case EXTRUSION_FAILED: text = QStringLiteral("Extrusion error"); break;
    default: break;
    }
    if (error)
        *error = isError;
    return text;
}
