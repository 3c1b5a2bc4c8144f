// What the ground-stack rigging tests share: the product models they stack,
// named by role, loaded as the boxes of RiggingCalculationFixture.h with the
// stacking points the ground rules read, and one ground-stacked calculation
// with every output kept.
#pragma once

#include "Rigging/QelStackRigRoles.h"
#include "RiggingCalculationFixture.h"

// A model of the role whose row has the variant; empty when none has.
inline QString RoleModel(const char *role, const char *variant = nullptr)
{
    for (const QelProductRoleRow &row : QelProductDefinition::BuiltIn().roles) {
        if (row.role != QLatin1String(role))
            continue;
        if (!variant || row.values.value(QStringLiteral("variant")).toString() == QLatin1String(variant))
            return row.model;
    }
    return QString();
}

// A rear-facing model that no stacking rule names.
inline QString PlainRearFacing()
{
    for (const QString &m : QelProductDefinition::BuiltIn().ModelsWithRole("rearFacingVariant"))
        if (!QelStackRigRoles::IsSubwooferERearFacing(m) && !QelStackRigRoles::IsSubwooferFGRearFacing(m)
            && !QelStackRigRoles::IsSubwooferDRearFacing(m) && QelRigConstraintsHash::getRigConstraints(m))
            return m;
    return QString();
}

// A frame the factor of safety judges and no stacking rule names.
inline QString PlainStackFrame()
{
    for (const QString &m : QelProductDefinition::BuiltIn().factorOfSafetyFrames.frames)
        if (!QelStackRigRoles::IsGroundFrameA(m) && QelRigConstraintsHash::getRigConstraints(m)
            && QelRigConstraintsHash::getRigConstraints(m)->isGridModel())
            return m;
    return QString();
}

// The cabinet of RiggingCalculationFixture.h standing on its front bottom
// corner: front centre bottom anchor point (100, 0, -150), rear centre
// bottom (-300, 0, -150).
inline bool LoadStackCabinet(const QString &model)
{
    if (!LoadCabinet(model))
        return false;
    LoudSpeakerData *d = Data(model);
    Set(d->lapFcb, 100, 0, -150);
    Set(d->lapRcb, -300, 0, -150);
    d->frontHeight = 200;
    return true;
}

// The frame of RiggingCalculationFixture.h, 50 mm high: a grid stands half
// its front height (25 mm) higher than its origin.
inline bool LoadStackFrame(const QString &model)
{
    if (!LoadFrame(model))
        return false;
    LoudSpeakerData *d = Data(model);
    d->frontHeight = 50;
    Set(d->lapFcb, 0, 0, 0);
    return true;
}

// One ground-stacked calculation with all its outputs.
struct Stack
{
    double weight = 0.0, span = 0.0, depth = 0.0, width = 0.0, x = 0.0, y = 0.0, z = 0.0, rear = 0.0, front = 0.0;
    double ec100 = 0.0, ec115 = 0.0, ec230 = 0.0;
    QList<double> weights, frontTension, frontCompression, rearTension, rearCompression, shear, angles;
    QList<QVector2D> cog, rearUpper, frontUpper, rearLower, frontLower;
    QList<bool> facing;
    QelRelativeCenterOfGravity relative = QEL_COG_NOT_SUPPORTED;
    QelFactorOfSafetyResult result;

    Stack(const QStringList &models, const QStringList &splays, const QVector3D &position = QVector3D(),
          QelFactorofSafetyStandard standard = QEL_FOS_STANDARD_7_1)
    {
        QelSystemLoudSpeakerAnchor anchor("Stack", "Ground Stacked Loudspeaker System", position.x(), position.y(),
                                          position.z(), 0, 0, 0, false, false, standard, QEL_PICKUP_POINTS_0);
        QList<QelSystemLoudSpeakerElement *> elements;
        for (int i = 0; i < models.size(); ++i)
            elements.append(new QelSystemLoudSpeakerElement(models.at(i), splays.value(i), false, "", ""));
        QelRiggingCalculation calc;
        calc.CalculateLSPropertiesGroundStacked(&anchor, elements, weight, span, depth, width, x, y, z, rear, front,
                                                ec100, ec115, ec230, weights, frontTension, frontCompression,
                                                rearTension, rearCompression, shear, cog, rearUpper, frontUpper,
                                                rearLower, frontLower, facing, angles, QEL_PICKUP_POINTS_0, standard,
                                                relative, result);
        qDeleteAll(elements);
    }
};
