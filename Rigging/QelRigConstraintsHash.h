// Process-wide registry from a catalogue model name to its rig-constraint
// object: one object per "rigging" row of the product-data definition, in the
// definition's order, plus the alias a row names. Built once on the GUI thread
// at start-up; afterwards only read, also from the prediction worker, so a
// lookup never inserts and never detaches the table. Static only; tests start
// over with ResetForTests.
#pragma once

#include <QHash>
#include <QJsonObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class QelRigConstraints;

class QelRigConstraintsHash
{
public:
    static constexpr int MAX_ARRAY_ELEMENTS_VT = 40;
    static constexpr int MAX_ARRAY_ELEMENTS_HZ = 40;

    QelRigConstraintsHash() = delete;

    // Builds the registry from the program's product data the first time;
    // later calls do nothing.
    static void UpdaterigConstraints();
    // The same from given rows (model name, row), for tests and tools.
    static void UpdaterigConstraints(const QVector<QPair<QString, QJsonObject>> &rows);

    // Null for an empty or unknown name and before the build.
    static QelRigConstraints *getRigConstraints(const QString &name);
    static bool containsKey(const QString &name);
    static bool hasRigConstraints(const QString &name);
    static bool HasFactorOfSafetyRules(const QString &name);

    // Every registered name (aliases included), for checks over the table.
    static QStringList GetRegisteredNames();
    static void ResetForTests();

private:
    static QHash<QString, QelRigConstraints *> rigConstraints;
    static QStringList factorOfSafetyRulesList;
};
