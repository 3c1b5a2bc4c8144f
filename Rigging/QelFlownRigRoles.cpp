#include "Rigging/QelFlownRigRoles.h"

#include "SpeakerData/QelProductDefinition.h"

#include <QJsonValue>

const char *const QelFlownRigRoles::BASE = "base";
const char *const QelFlownRigRoles::FRONT_FACING = "frontFacing";
const char *const QelFlownRigRoles::FRONT_FACING_FRONT_AND_MIDDLE = "frontFacingFrontAndMiddle";
const char *const QelFlownRigRoles::REAR_FACING = "rearFacing";
const char *const QelFlownRigRoles::REAR_FACING_FRONT_AND_MIDDLE = "rearFacingFrontAndMiddle";
const char *const QelFlownRigRoles::C1 = "c1";
const char *const QelFlownRigRoles::C2 = "c2";
const char *const QelFlownRigRoles::FRONT_FACING_C1 = "frontFacingC1";
const char *const QelFlownRigRoles::MIDDLE_SLOT = "middleSlot";
const char *const QelFlownRigRoles::MIDDLE_SLOT_C1 = "middleSlotC1";
const char *const QelFlownRigRoles::REAR_FACING_MIDDLE_SLOT = "rearFacingMiddleSlot";

namespace {

const QelProductDefinition &definition()
{
    return QelProductDefinition::BuiltIn();
}

} // namespace

QString QelFlownRigRoles::SetRole(int n)
{
    return QStringLiteral("flownRigSet%1").arg(n);
}

bool QelFlownRigRoles::InSet(int n, const QString &model)
{
    return !model.isEmpty() && definition().HasRole(model, SetRole(n));
}

QString QelFlownRigRoles::SetValue(int n, const QString &model, const QString &key)
{
    const QelProductRoleRow *row = definition().RoleRow(SetRole(n), model);
    return row ? row->values.value(key).toString() : QString();
}

QString QelFlownRigRoles::Labelled(int n, const QString &label)
{
    for (const QString &model : definition().ModelsWithRole(SetRole(n)))
        if (SetValue(n, model, QStringLiteral("label")) == label)
            return model;
    return QString();
}

bool QelFlownRigRoles::IsLabelled(int n, const QString &model, const char *label)
{
    return !model.isEmpty() && SetValue(n, model, QStringLiteral("label")) == QLatin1String(label);
}

bool QelFlownRigRoles::IsRearFacing(const QString &model)
{
    return !model.isEmpty() && definition().HasRole(model, QStringLiteral("rearFacingVariant"));
}

bool QelFlownRigRoles::KeepsFrontBottom(const QString &model)
{
    return !model.isEmpty() && definition().HasRole(model, QStringLiteral("flownRearFacingFrontBottom"));
}

bool QelFlownRigRoles::IsFirstPointRearFacing(const QString &model)
{
    const QelProductRoleRow *row = definition().RoleRow(QStringLiteral("flownCabinetGroup7"), model);
    return row && row->values.value(QStringLiteral("variant")).toString() == QLatin1String("a");
}

bool QelFlownRigRoles::IsMirroredPointRearFacing(const QString &model)
{
    const QelProductRoleRow *row = definition().RoleRow(QStringLiteral("flownCabinetGroup7"), model);
    return row && row->values.value(QStringLiteral("variant")).toString() == QLatin1String("b");
}
