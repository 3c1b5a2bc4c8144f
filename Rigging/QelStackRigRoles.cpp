/*
 * Answers yes-or-no questions about a model name by looking it up in the built-in role table. Some
 * questions need only the presence of a role, others also compare the row's "variant" value; one
 * search runs the other way, from role and variant to a name. Nothing is stored between calls.
 */
#include "Rigging/QelStackRigRoles.h"

#include "SpeakerData/QelProductDefinition.h"

#include <QJsonValue>

namespace {

const QelProductDefinition &definitionStackRigRoles()
{
    return QelProductDefinition::BuiltIn();
}

bool has(const QString &model, const char *role)
{
    return !model.isEmpty() && definitionStackRigRoles().HasRole(model, QLatin1String(role));
}

bool hasVariant(const QString &model, const char *role, const char *variant)
{
    if (model.isEmpty())
        return false;
    const QelProductRoleRow *row = definitionStackRigRoles().RoleRow(QLatin1String(role), model);
    // A model without a row gives false, and so does a row without a "variant" value, since that
    // reads as an empty string.
    return row && row->values.value(QStringLiteral("variant")).toString() == QLatin1String(variant);
}

} // namespace

bool QelStackRigRoles::IsGroundFrameA(const QString &model)
{
    return has(model, "groundStackLoweredBaseTopSwitch");
}

bool QelStackRigRoles::IsCabinetA(const QString &model)
{
    return has(model, "flownCabinetGroup4");
}

bool QelStackRigRoles::IsCabinetB(const QString &model)
{
    return has(model, "flownCabinetGroup2");
}

bool QelStackRigRoles::IsCabinetC(const QString &model)
{
    return has(model, "flownCabinetGroup8");
}

bool QelStackRigRoles::IsSubwooferD(const QString &model)
{
    return hasVariant(model, "groundStackSubwoofer", "plain");
}

bool QelStackRigRoles::IsSubwooferDRearFacing(const QString &model)
{
    return hasVariant(model, "groundStackSubwoofer", "rearFacing");
}

QString QelStackRigRoles::SubwooferDFrontFacing()
{
    // Walks the rows in table order because the model is what is sought; the first match wins.
    for (const QelProductRoleRow &row : definitionStackRigRoles().roles)
        if (row.role == QLatin1String("groundStackSubwoofer")
            && row.values.value(QStringLiteral("variant")).toString() == QLatin1String("frontFacing"))
            return row.model;
    return QString();
}

bool QelStackRigRoles::IsSubwooferERearFacing(const QString &model)
{
    // Shares its role with IsSubwooferFGRearFacing; one row is read per model, so at most one of
    // the two is true.
    return hasVariant(model, "flownCabinetGroup7", "a");
}

bool QelStackRigRoles::IsSubwooferFGRearFacing(const QString &model)
{
    return hasVariant(model, "flownCabinetGroup7", "b");
}

bool QelStackRigRoles::IsRearFacing(const QString &model)
{
    return has(model, "rearFacingVariant");
}
