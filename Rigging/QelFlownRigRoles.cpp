#include "Rigging/QelFlownRigRoles.h"

#include "SpeakerData/QelProductDefinition.h"

#include <QHash>
#include <QJsonValue>
#include <QStringList>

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

// The rigging walk asks dozens of role questions per element; the built-in
// definition never changes after it is read, so its rows are indexed once by
// role and model. The first row of a (role, model) pair wins, as a scan would.
class RoleIndex
{
public:
    static const RoleIndex &Get()
    {
        static const RoleIndex index;
        return index;
    }

    const QelProductRoleRow *Row(const QString &role, const QString &model) const
    {
        const auto byModel = rows.constFind(role);
        return byModel == rows.constEnd() ? nullptr : byModel->value(model, nullptr);
    }

    QString SetRole(int n) const
    {
        return n >= 1 && n <= setRoles.size() ? setRoles.at(n - 1) : QStringLiteral("flownRigSet%1").arg(n);
    }

private:
    RoleIndex()
    {
        for (const QelProductRoleRow &r : definition().roles) {
            QHash<QString, const QelProductRoleRow *> &byModel = rows[r.role];
            if (!byModel.contains(r.model))
                byModel.insert(r.model, &r);
        }
        for (int n = 1; n <= QelFlownRigRoles::SET_COUNT; ++n)
            setRoles.append(QStringLiteral("flownRigSet%1").arg(n));
    }

    QHash<QString, QHash<QString, const QelProductRoleRow *>> rows;
    QStringList setRoles;
};

const QelProductRoleRow *roleRow(const QString &role, const QString &model)
{
    return RoleIndex::Get().Row(role, model);
}

} // namespace

QString QelFlownRigRoles::SetRole(int n)
{
    return RoleIndex::Get().SetRole(n);
}

bool QelFlownRigRoles::InSet(int n, const QString &model)
{
    return !model.isEmpty() && roleRow(SetRole(n), model);
}

QString QelFlownRigRoles::SetValue(int n, const QString &model, const QString &key)
{
    const QelProductRoleRow *row = roleRow(SetRole(n), model);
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
    return !model.isEmpty() && roleRow(QStringLiteral("rearFacingVariant"), model);
}

bool QelFlownRigRoles::KeepsFrontBottom(const QString &model)
{
    return !model.isEmpty() && roleRow(QStringLiteral("flownRearFacingFrontBottom"), model);
}

bool QelFlownRigRoles::IsFirstPointRearFacing(const QString &model)
{
    const QelProductRoleRow *row = roleRow(QStringLiteral("flownCabinetGroup7"), model);
    return row && row->values.value(QStringLiteral("variant")).toString() == QLatin1String("a");
}

bool QelFlownRigRoles::IsMirroredPointRearFacing(const QString &model)
{
    const QelProductRoleRow *row = roleRow(QStringLiteral("flownCabinetGroup7"), model);
    return row && row->values.value(QStringLiteral("variant")).toString() == QLatin1String("b");
}
