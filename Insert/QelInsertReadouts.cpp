/*
 * Turns a typed name and the rigging and electrical figures into verdicts, texts and colours,
 * returned by value with no state kept between calls. UnratedCabinet looks an array's models up in
 * the product and rigging tables, and its result is meant as the second argument of the longer
 * LoadStatusReadout, which falls back to the shorter one. Point, unit and current texts all go
 * through ReadoutNumber, so they round alike.
 */
#include "Insert/QelInsertReadouts.h"

#include "Project/QelProject.h"
#include "Rigging/QelFactorOfSafetyReferences.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelProductDefinition.h"

// The first failing test wins, so one message is reported per call. The comparison with typeText
// is exact and case-sensitive, and typeText itself is not trimmed.
QelInsertNameCheck CheckInsertName(const QelProject *project, const QString &name, const QString &typeText,
                                   const QString &ownName)
{
    QelInsertNameCheck check;
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        check.verdict = QelInsertNameVerdict::Empty;
        check.messageKind = 0;
        check.text = QStringLiteral("Loudspeaker name cannot be empty");
    } else if (trimmed == typeText) {
        check.verdict = QelInsertNameVerdict::TypeText;
        check.messageKind = 0;
        check.text = QStringLiteral("Loudspeaker name cannot be the same as loudspeaker type");
    } else if (project && project->IsLoudspeakerNameTaken(trimmed, ownName.trimmed())) {
        check.verdict = QelInsertNameVerdict::Taken;
        check.messageKind = 2;
        check.text = QStringLiteral("Loudspeaker with name ") + trimmed + QStringLiteral(" already exists");
    }
    return check;
}

QString ReadoutNumber(double value)
{
    // QString::number ignores the locale, unlike QLocale, so 12.5 gives "12.50" everywhere.
    return QString::number(value, 'f', 2);
}

QString ReadoutWithUnit(double value, const QString &unit)
{
    return ReadoutNumber(value) + QLatin1Char(' ') + unit;
}

QString ReadoutPoint(double x, double y, double z, const QString &unit)
{
    return QLatin1Char('(') + ReadoutNumber(x) + QLatin1Char(',') + ReadoutNumber(y) + QStringLiteral(",\n") +
           ReadoutNumber(z) + QStringLiteral(") ") + unit;
}

QString ReadoutSplaySum(double degrees)
{
    // 'g' drops trailing zeros and hides binary rounding noise: 0.1 + 0.2 reads "0.3". From a
    // million upwards it would switch to exponent form.
    return QString::number(degrees, 'g', 6);
}

QelLoadStatusReadout LoadStatusReadout(int factorOfSafetyStatus)
{
    switch (factorOfSafetyStatus) {
    case QEL_FOS_WITHIN_CAPACITY:
        return {QStringLiteral("Load Status:Loudspeaker Configuration is Within the Rated Load Capacities"),
                QStringLiteral("color:#00CA88;")};
    case QEL_FOS_COG_OUTSIDE_PICKUPS:
        return {QStringLiteral("Load Status:Loudspeaker Configuration COG is outside of Grid Pickup Points"),
                QStringLiteral("color:#F65B5B;")};
    case QEL_FOS_EXCEEDS_CAPACITY:
        return {QStringLiteral("Load Status:Loudspeaker Configuration Exceeds the Rated Load Capacities"),
                QStringLiteral("color:#F65B5B;")};
    default:
        return {QStringLiteral("Load Status:Factor of Safety Not Available"), QStringLiteral("color:#FFED3C;")};
    }
}

QelLoadStatusReadout LoadStatusReadout(int factorOfSafetyStatus, const QString &unratedCabinet)
{
    // Only the "not available" status is replaced. A capacity or centre-of-gravity result keeps
    // its own text even when a cabinet name is passed.
    if (factorOfSafetyStatus == QEL_FOS_NOT_AVAILABLE && !unratedCabinet.isEmpty())
        return {QStringLiteral("Load Status:") + unratedCabinet + QStringLiteral(" has no rated links"),
                QStringLiteral("color:#FFED3C;")};
    return LoadStatusReadout(factorOfSafetyStatus);
}

QString UnratedCabinet(const QStringList &models)
{
    if (models.isEmpty() || !QelProductDefinition::BuiltIn().factorOfSafetyFrames.frames.contains(models.first()))
        return QString();
    // Starts at 1 because entry 0 is the frame. With a rated cabinet at 1 and one with zero rear
    // tension at 2, the model at 2 is returned.
    for (int i = 1; i < models.size(); ++i) {
        const QelRigConstraints *c = QelRigConstraintsHash::getRigConstraints(models.at(i));
        // Models without constraints and grid models are passed over, not reported as unrated.
        if (!c || c->isGridModel())
            continue;
        const QelFactorOfSafetyReferences *r = c->getFactorOfSafety();
        // Written as !(x > 0.0) rather than x <= 0.0 so that a NaN rating also counts as missing.
        if (!r || !(r->getTFront() > 0.0) || !(r->getTRear() > 0.0) || !(r->getStot() > 0.0))
            return models.at(i);
    }
    return QString();
}

QelLoadStatusReadout NotSupportedStatusReadout()
{
    return {QStringLiteral("Load Status:Loudspeaker Configuration not Supported"), QStringLiteral("color:#F65B5B;")};
}

QString RelativeCogReadout(int relativeCog)
{
    switch (relativeCog) {
    case QEL_COG_UNDER_RIGGING:
        return QStringLiteral("Under Rigging");
    case QEL_COG_ABOVE_RIGGING:
        return QStringLiteral("Above Rigging");
    case QEL_COG_BEHIND_RIGGING:
        return QStringLiteral("Behind Rigging");
    case QEL_COG_IN_FRONT_OF_RIGGING:
        return QStringLiteral("In Front \nof Rigging");
    default:
        return QStringLiteral("N/A");
    }
}

QelCurrentReadout CurrentReadout(int mainsIndex, double current100, double current115, double current230)
{
    QelCurrentReadout readout;
    double current = 0.0;
    switch (mainsIndex) {
    case 0:
        current = current100;
        readout.caption = QStringLiteral("Current @ 100 V");
        break;
    case 1:
        current = current115;
        readout.caption = QStringLiteral("Current @ 115 V");
        break;
    case 2:
        current = current230;
        readout.caption = QStringLiteral("Current @ 230 V");
        break;
    default:
        // Leaves valid false and all texts empty, which is what ShowCurrentReadouts tests before
        // it touches the caption.
        return readout;
    }
    readout.valid = true;
    readout.total = ReadoutNumber(current);
    // The 30 % margin is taken from the unrounded current: 10 A gives "10.00" and "13.00", while
    // 0.004 A gives "0.00" and "0.01".
    readout.totalWithMargin = ReadoutNumber(current + 0.3 * current);
    return readout;
}
