#include "Rigging/Models/QelRigConstraintsMember.h"

#include "Rigging/QelFactorOfSafetyReferences.h"
#include "SpeakerData/QelProductDefinition.h"

#include <QJsonArray>
#include <QVector3D>

#include <limits>

namespace {

QStringList strings(const QJsonValue &value)
{
    QStringList out;
    const QJsonArray array = value.toArray();
    for (const QJsonValue &item : array)
        out.append(item.toString());
    return out;
}

QVector3D *readOffset(const QJsonValue &value)
{
    const QJsonArray xyz = value.toArray();
    if (xyz.size() != 3)
        return nullptr;
    return new QVector3D(float(xyz[0].toDouble()), float(xyz[1].toDouble()), float(xyz[2].toDouble()));
}

// Absent: the model has no references. "default": every value not a number.
// Otherwise seventeen values (null for not a number), pivot form and where the
// links extend from.
QelFactorOfSafetyReferences *readReferences(const QJsonValue &value)
{
    if (value.isString() && value.toString() == QStringLiteral("default"))
        return new QelFactorOfSafetyReferences;
    const QJsonObject object = value.toObject();
    if (object.isEmpty())
        return nullptr;
    const QJsonArray values = object.value(QStringLiteral("values")).toArray();
    double v[17];
    for (int i = 0; i < 17; ++i) {
        const QJsonValue item = values.at(i);
        v[i] = item.isDouble() ? item.toDouble() : std::numeric_limits<double>::quiet_NaN();
    }
    return new QelFactorOfSafetyReferences(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11],
                                           v[12], v[13], v[14], v[15], v[16],
                                           QelPivotForm(object.value(QStringLiteral("pivotForm")).toInt(1)),
                                           QelLinksExtendFrom(object.value(QStringLiteral("linksExtendFrom")).toInt(0)));
}

} // namespace

QelRigConstraintsMember::Table QelRigConstraintsMember::readTable(const QJsonValue &value)
{
    Table table;
    const QJsonObject object = value.toObject();
    table.allowedNext = strings(object.value(QStringLiteral("next")));
    const QJsonArray contexts = object.value(QStringLiteral("contexts")).toArray();
    for (const QJsonValue &entry : contexts) {
        const QJsonObject context = entry.toObject();
        const int pivotFrom = context.value(QStringLiteral("pivotFrom")).toInt(1);
        const int rigLink = context.value(QStringLiteral("rigLink")).toInt(1);
        QList<QelRigContext> list;
        const QJsonArray angles = context.value(QStringLiteral("angles")).toArray();
        for (const QJsonValue &angle : angles)
            list.append(QelRigContext(angle.toDouble(), pivotFrom, rigLink));
        // One list may serve several preceding models; a later entry for the
        // same model replaces the earlier one.
        const QStringList after = strings(context.value(QStringLiteral("after")));
        for (const QString &name : after)
            table.contexts.insert(name, list);
    }
    return table;
}

// The base keeps the tables as a per-model class would have held them before
// its first construction, that is empty; the answers come from the virtual
// operations. A value the row leaves out is what a per-model class's unset
// static would hold, false or 0, never the base's defaults; the product
// definition refuses such a row, so only rows built by hand lack one. The
// tables belong to the object: building a second member from the same row
// gives equal tables, never names appended twice.
QelRigConstraintsMember::QelRigConstraintsMember(const QString &modelName, const QJsonObject &row)
    : QelRigConstraints(modelName, row.value(QStringLiteral("grid")).toBool(false),
                        row.value(QStringLiteral("angleEditableVt")).toBool(false),
                        row.value(QStringLiteral("angleEditableHz")).toBool(false), QelRigContextMap(),
                        row.value(QStringLiteral("defaultCountVt")).toInt(0),
                        row.value(QStringLiteral("defaultCountHz")).toInt(0),
                        QStringList(), QStringList(), row.value(QStringLiteral("weightKg")).toDouble(0.0),
                        readOffset(row.value(QStringLiteral("offset"))),
                        readReferences(row.value(QStringLiteral("references"))), nullptr, nullptr)
{
    flown = readTable(row.value(QStringLiteral("flown")));
    pointSource = readTable(row.value(QStringLiteral("pointSource")));
    nPointSource = readTable(row.value(QStringLiteral("nPointSource")));
    groundStack = readTable(row.value(QStringLiteral("groundStack")));

    const QJsonArray power = row.value(QStringLiteral("power")).toArray();
    if (power.size() == 3)
        setPower(power[0].toDouble(), power[1].toDouble(), power[2].toDouble());
    const QJsonObject flags = row.value(QStringLiteral("flags")).toObject();
    setIsRearBottomRigPoint(flags.value(QStringLiteral("rearBottomRigPoint")).toBool(false));
    setIsFrontAttachmentPoint(flags.value(QStringLiteral("frontAttachmentPoint")).toBool(false));
    setIsRearAttachmentPoint(flags.value(QStringLiteral("rearAttachmentPoint")).toBool(false));
    setIsOneRotationPoint(flags.value(QStringLiteral("oneRotationPoint")).toBool(false));
    setDiffRotPoint(flags.value(QStringLiteral("diffRotPoint")).toBool(false));
    // The role table is the one place that limits a model in a flown array.
    setMaxInFlownArray(QelProductDefinition::BuiltIn()
                           .RoleValue(QStringLiteral("flownAtMostTwice"), modelName, QStringLiteral("maxCount"))
                           .toInt(0));
}

QStringList QelRigConstraintsMember::getallowedNextRiggableObjectsVt() { return flown.allowedNext; }
QelRigContextMap QelRigConstraintsMember::getrigContextMap() { return flown.contexts; }
QStringList QelRigConstraintsMember::GetallowedNextRiggableObjectsPS() { return pointSource.allowedNext; }
QelRigContextMap QelRigConstraintsMember::GetRigContextMapPS() { return pointSource.contexts; }
QStringList QelRigConstraintsMember::GetallowedNextRiggableObjectsNPS() { return nPointSource.allowedNext; }
QelRigContextMap QelRigConstraintsMember::GetRigContextMapNPS() { return nPointSource.contexts; }
QStringList QelRigConstraintsMember::GetallowedNextRiggableObjectsGS() { return groundStack.allowedNext; }
QelRigContextMap QelRigConstraintsMember::GetRigContextMapGS() { return groundStack.contexts; }
