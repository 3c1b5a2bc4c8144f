// The product-data roles that the rigging check of flown arrays asks when it
// decides where two elements join: the numbered rigging sets of the role
// table, the labels and values their rows carry, and the roles it shares with
// the drawn array (rear-facing variants and the low-frequency mountings). All
// static; answers come from the built-in product definition.
#pragma once

#include <QString>
#include <QStringList>

class QelFlownRigRoles
{
public:
    QelFlownRigRoles() = delete;

    static constexpr int SET_COUNT = 26;

    // Role name of rigging set n (1 to SET_COUNT).
    static QString SetRole(int n);
    static bool InSet(int n, const QString &model);
    // A value of the model's row in rigging set n; empty without a row.
    static QString SetValue(int n, const QString &model, const QString &key);
    // The model of set n whose row carries the label; empty when none does.
    static QString Labelled(int n, const QString &label);
    static bool IsLabelled(int n, const QString &model, const char *label);

    // Cabinets mounted facing backwards: they turn the other way when splayed.
    static bool IsRearFacing(const QString &model);
    // Rear-facing cabinets that keep their front bottom point for a cabinet
    // rigged from its rear bottom point.
    static bool KeepsFrontBottom(const QString &model);
    // Rear-facing low-frequency cabinets with a rule of their own: the one that
    // always hinges on its first front rotation point, and the two whose single
    // rotation point lies mirrored across their depth.
    static bool IsFirstPointRearFacing(const QString &model);
    static bool IsMirroredPointRearFacing(const QString &model);

    // Labels of the rows of sets 21, 22 and 23.
    static const char *const BASE;
    static const char *const FRONT_FACING;
    static const char *const FRONT_FACING_FRONT_AND_MIDDLE;
    static const char *const REAR_FACING;
    static const char *const REAR_FACING_FRONT_AND_MIDDLE;
    static const char *const C1;
    static const char *const C2;
    static const char *const FRONT_FACING_C1;
    static const char *const MIDDLE_SLOT;
    static const char *const MIDDLE_SLOT_C1;
    static const char *const REAR_FACING_MIDDLE_SLOT;
};
