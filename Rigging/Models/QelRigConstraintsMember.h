// The rigging constraints of one catalogue model, built from that model's
// "rigging" row of the product-data definition. One class serves every model:
// the row gives what a hand-written table class per model would hold (grid
// flag, angle flags, default counts, allowed-next lists and context maps per
// array kind, weight, offset, references, currents, rigging-point flags).
// Built once by QelRigConstraintsHash and read-only afterwards.
//
// Row keys ("grid" to "flown" stated in every row; the product definition
// refuses a row with an unknown key or a value of the wrong shape, naming the
// model and the key): "grid", "angleEditableVt", "angleEditableHz"
// (bool); "defaultCountVt", "defaultCountHz" (int); per array kind "flown",
// "pointSource", "nPointSource", "groundStack": {"next": [names], "contexts":
// [{"after": [names of the model before], "angles": [degrees], "pivotFrom",
// "rigLink"}], "noAngleAfter": [models after which this one deliberately has
// no angle, though they offer it]}; "memberGroup" and "memberPlace" (the
// row's group of members and its place there); "weightKg"; "offset": [x, y, z] metres; "references":
// "default" or {"values": [17 numbers, null for not a number], "pivotForm",
// "linksExtendFrom"}; "power": [A at 100 V, 115 V, 230 V]; "flags":
// {"rearBottomRigPoint", "frontAttachmentPoint", "rearAttachmentPoint",
// "oneRotationPoint", "diffRotPoint"}. The registry also reads "alias" (a
// second name filed for the same object, whose model name stays the row's) and
// "factorOfSafetyRules". The most elements of the model one flown array holds
// is not a row key: it comes from the "maxCount" of the model's
// "flownAtMostTwice" role row, 0 (no limit) for a model without one.
#pragma once

#include "Rigging/QelRigConstraints.h"

#include <QJsonObject>

class QelRigConstraintsMember : public QelRigConstraints
{
public:
    QelRigConstraintsMember(const QString &modelName, const QJsonObject &row);

    QStringList getallowedNextRiggableObjectsVt() override;
    QelRigContextMap getrigContextMap() override;
    QStringList GetallowedNextRiggableObjectsPS() override;
    QelRigContextMap GetRigContextMapPS() override;
    QStringList GetallowedNextRiggableObjectsNPS() override;
    QelRigContextMap GetRigContextMapNPS() override;
    QStringList GetallowedNextRiggableObjectsGS() override;
    QelRigContextMap GetRigContextMapGS() override;

private:
    struct Table
    {
        QStringList allowedNext;
        QelRigContextMap contexts;
    };
    static Table readTable(const QJsonValue &value);

    Table flown;
    Table pointSource;
    Table nPointSource;
    Table groundStack;
};
