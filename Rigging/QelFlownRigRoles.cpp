/*
 * Answers role questions by turning a set number into a role name and looking up the row for that
 * role and model. The first lookup builds a shared index over the built-in product rows, and later
 * ones reuse it. Many set numbers are aliases for roles of the drawn array. For sets 21, 22 and 23
 * the label is translated from the row's variant letter. A missing row is no error: it gives false
 * or an empty string.
 */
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
    // Built on the first call and kept until the program ends. The index stores pointers into the
    // definition's rows, so those rows must not be moved or replaced after that call.
    static const RoleIndex &Get()
    {
        static const RoleIndex index;
        return index;
    }

    // Null means that the role is unknown or has no row for this model, so callers test the
    // pointer before reading values.
    const QelProductRoleRow *Row(const QString &role, const QString &model) const
    {
        const auto byModel = rows.constFind(role);
        return byModel == rows.constEnd() ? nullptr : byModel->value(model, nullptr);
    }

    QString SetRole(int n) const
    {
        // Set numbers start at 1 and list positions at 0, hence n - 1. Number 5 gives
        // "flownHeadFrameGroup4", 11 has no twin and gives "flownRigSet11", and a number outside
        // the list, such as 30, gives "flownRigSet30".
        return n >= 1 && n <= setRoles.size() ? setRoles.at(n - 1) : QStringLiteral("flownRigSet%1").arg(n);
    }

private:
    RoleIndex()
    {
        for (const QelProductRoleRow &r : definition().roles) {
            QHash<QString, const QelProductRoleRow *> &byModel = rows[r.role];
            // QHash::insert would replace an earlier entry, so this test is what keeps the first
            // row.
            if (!byModel.contains(r.model))
                byModel.insert(r.model, &r);
        }
        for (int n = 1; n <= QelFlownRigRoles::SET_COUNT; ++n)
            setRoles.append(twinRole(n));
    }

    // Sets that name the same models as a role of the drawn array are that
    // role: one list to keep in the product data instead of two that drift.
    static QString twinRole(int n)
    {
        // Set and group numbers do not run in parallel: set 4 is the mirrored group 3, so set 5 is
        // group 4. Sets 7 and 20 share flownCabinetGroup2, so a change to that role's rows affects
        // both.
        static const QHash<int, const char *> twins = {
            {1, "flownHeadFrameGroup1"},  {2, "flownHeadFrameGroup2"},
            {3, "flownHeadFrameGroup3"},  {4, "flownHeadFrameGroup3Mirrored"},
            {5, "flownHeadFrameGroup4"},  {6, "flownHeadFrameGroup5"},
            {7, "flownCabinetGroup2"},    {8, "flownHeadFrameGroup6"},
            {9, "flownHeadFrameGroup7"},  {10, "flownHeadFrameGroup8"},
            {18, "flownCabinetGroup5"},   {19, "flownCabinetGroup4"},
            {20, "flownCabinetGroup2"},   {21, "flownCabinetGroup6"},
            {22, "flownCabinetGroup8"},   {23, "flownCabinetGroup9"},
            {26, "flownJoiningFrame"},
        };
        const char *twin = twins.value(n, nullptr);
        return twin ? QString::fromLatin1(twin) : QStringLiteral("flownRigSet%1").arg(n);
    }

    QHash<QString, QHash<QString, const QelProductRoleRow *>> rows;
    QStringList setRoles;
};

// The labelled sets share their rows with roles that tell their members apart
// by a variant letter; the rules keep asking by label.
const QHash<QString, QString> &labelOfVariant(int n)
{
    // In set 22 the letter "m" gives c2 and "l" gives c1. The tables are static, which lets the
    // function return a reference that stays valid after the call.
    static const QHash<int, QHash<QString, QString>> byVariant = {
        {21,
         {{QStringLiteral("a"), QelFlownRigRoles::BASE},
          {QStringLiteral("b"), QelFlownRigRoles::FRONT_FACING},
          {QStringLiteral("c"), QelFlownRigRoles::REAR_FACING},
          {QStringLiteral("d"), QelFlownRigRoles::FRONT_FACING_FRONT_AND_MIDDLE},
          {QStringLiteral("e"), QelFlownRigRoles::REAR_FACING_FRONT_AND_MIDDLE}}},
        {22, {{QStringLiteral("m"), QelFlownRigRoles::C2}, {QStringLiteral("l"), QelFlownRigRoles::C1}}},
        {23,
         {{QStringLiteral("a"), QelFlownRigRoles::FRONT_FACING},
          {QStringLiteral("b"), QelFlownRigRoles::FRONT_FACING_C1},
          {QStringLiteral("c"), QelFlownRigRoles::REAR_FACING},
          {QStringLiteral("d"), QelFlownRigRoles::MIDDLE_SLOT},
          {QStringLiteral("e"), QelFlownRigRoles::MIDDLE_SLOT_C1},
          {QStringLiteral("f"), QelFlownRigRoles::REAR_FACING_MIDDLE_SLOT}}},
    };
    static const QHash<QString, QString> none;
    const auto it = byVariant.constFind(n);
    return it == byVariant.constEnd() ? none : *it;
}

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
    if (!row)
        return QString();
    // An empty table marks a set whose rows carry their own label. In set 23 a row with variant
    // "d" answers "middleSlot" for the key "label", while other keys are read from the row itself.
    // A letter missing from the table gives an empty label.
    const QHash<QString, QString> &labels = labelOfVariant(n);
    if (!labels.isEmpty() && key == QLatin1String("label"))
        return labels.value(row->values.value(QStringLiteral("variant")).toString());
    return row->values.value(key).toString();
}

QString QelFlownRigRoles::Labelled(int n, const QString &label)
{
    // Where several models share a label, the order of ModelsWithRole decides which one is
    // returned.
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

// Shares one role with IsMirroredPointRearFacing and differs in the variant letter. As the index
// keeps one row per role and model, a model cannot satisfy both.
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
