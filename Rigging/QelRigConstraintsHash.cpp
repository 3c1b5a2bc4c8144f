/*
 * Fills a shared name-to-object table once and answers lookups from it. The build without
 * arguments gathers rows from the product definition and hands them to the row overload, which
 * creates the objects; the lookups then only read. Until a build has run, a lookup comes back
 * null, false or empty.
 */
#include "Rigging/QelRigConstraintsHash.h"

#include "Application/QelLogWriter.h"
#include "Rigging/Models/QelRigConstraintsMember.h"
#include "SpeakerData/QelProductDefinition.h"

#include <QSet>

QHash<QString, QelRigConstraints *> QelRigConstraintsHash::rigConstraints;
QStringList QelRigConstraintsHash::factorOfSafetyRulesList;

namespace {
// Counts builds, not entries: a build from zero rows also raises it to 1, and a later build then
// returns at once.
int rigConstraintsUpdateCount = 0;
}

void QelRigConstraintsHash::UpdaterigConstraints()
{
    if (rigConstraintsUpdateCount != 0)
        return;
    QVector<QPair<QString, QJsonObject>> rows;
    const QelProductDefinition &definition = QelProductDefinition::BuiltIn();
    for (const QelProductModel &model : definition.models) {
        if (!model.rigging.isEmpty())
            rows.append(qMakePair(model.name, model.rigging));
    }
    UpdaterigConstraints(rows);
}

void QelRigConstraintsHash::UpdaterigConstraints(const QVector<QPair<QString, QJsonObject>> &rows)
{
    if (rigConstraintsUpdateCount != 0)
        return;
    QHash<QString, QelRigConstraints *> table;
    QStringList rules;
    for (const auto &row : rows) {
        // The first row of a name wins. The test stands before the allocation because an object
        // made for a repeated name would never reach the table that owns it.
        if (row.first.isEmpty() || table.contains(row.first)) {
            QelLogWriter::GetWriter()->WriteLog(
                QEL_LOG_ERROR, QStringLiteral("Rigging constraints: row \"%1\" is empty or repeated").arg(row.first));
            continue;
        }
        QelRigConstraints *member = new QelRigConstraintsMember(row.first, row.second);
        table.insert(row.first, member);
        const QString alias = row.second.value(QStringLiteral("alias")).toString();
        // An alias shares its row's object and does not replace a name already present. Row order
        // matters: a later row whose name equals this alias is rejected as repeated.
        if (!alias.isEmpty() && !table.contains(alias))
            table.insert(alias, table.value(row.first));
        if (row.second.value(QStringLiteral("factorOfSafetyRules")).toBool(false))
            rules.append(row.first);
    }
    rigConstraints = table;
    factorOfSafetyRulesList = rules;
    ++rigConstraintsUpdateCount;
}

QelRigConstraints *QelRigConstraintsHash::getRigConstraints(const QString &name)
{
    // A const lookup: no entry is added and the shared table is not detached.
    const QHash<QString, QelRigConstraints *> &table = rigConstraints;
    return table.value(name, nullptr);
}

bool QelRigConstraintsHash::containsKey(const QString &name)
{
    const QHash<QString, QelRigConstraints *> &table = rigConstraints;
    return !name.isEmpty() && table.contains(name);
}

bool QelRigConstraintsHash::hasRigConstraints(const QString &name)
{
    return !name.isEmpty() && containsKey(name);
}

bool QelRigConstraintsHash::HasFactorOfSafetyRules(const QString &name)
{
    return factorOfSafetyRulesList.contains(name);
}

QStringList QelRigConstraintsHash::GetRegisteredNames()
{
    const QHash<QString, QelRigConstraints *> &table = rigConstraints;
    return table.keys();
}

void QelRigConstraintsHash::ResetForTests()
{
    // A name and its alias hold the same pointer; the set keeps it once, so each object is deleted
    // once.
    QSet<QelRigConstraints *> objects;
    for (QelRigConstraints *object : qAsConst(rigConstraints))
        objects.insert(object);
    rigConstraints.clear();
    factorOfSafetyRulesList.clear();
    for (QelRigConstraints *object : qAsConst(objects))
        delete object;
    rigConstraintsUpdateCount = 0;
}
