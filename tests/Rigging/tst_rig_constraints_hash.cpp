#include "Rigging/QelFactorOfSafetyReferences.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelProductDefinition.h"

#include <QJsonDocument>
#include <QSet>
#include <QtTest>

namespace {

QJsonObject row(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

QVector<QPair<QString, QJsonObject>> testRows()
{
    return {
        {"Grid G", row(R"j({"grid": true, "flown": {"next": ["Model A"]}, "alias": "Grid G Long Name",
                           "factorOfSafetyRules": true})j")},
        {"Model A", row(R"j({"flown": {"next": ["Model A"], "contexts": [{"after": ["Grid G", "Model A"], "angles": [0, 1]}]}})j")},
        {"Model A (Ground Stack)", row(R"j({"groundStack": {"next": ["Model A (Ground Stack)"]}})j")},
        {"Model A", row(R"j({"grid": true})j")}, // repeated: left out
    };
}

QSet<QString> referencedNames(QelRigConstraints *c)
{
    QSet<QString> names;
    const QList<QStringList> lists = {c->getallowedNextRiggableObjectsVt(), c->GetallowedNextRiggableObjectsPS(),
                                      c->GetallowedNextRiggableObjectsNPS(), c->GetallowedNextRiggableObjectsGS()};
    for (const QStringList &list : lists)
        for (const QString &name : list)
            names.insert(name);
    const QList<QelRigContextMap> maps = {c->getrigContextMap(), c->GetRigContextMapPS(), c->GetRigContextMapNPS(),
                                          c->GetRigContextMapGS()};
    for (const QelRigContextMap &map : maps)
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            names.insert(it.key());
    return names;
}

} // namespace

class TestRigConstraintsHash : public QObject
{
    Q_OBJECT

private slots:
    void init() { QelRigConstraintsHash::ResetForTests(); }
    void cleanupTestCase() { QelRigConstraintsHash::ResetForTests(); }

    void emptyBeforeTheBuild()
    {
        QVERIFY(!QelRigConstraintsHash::getRigConstraints(QStringLiteral("Model A")));
        QVERIFY(!QelRigConstraintsHash::containsKey(QStringLiteral("Model A")));
        QVERIFY(!QelRigConstraintsHash::hasRigConstraints(QStringLiteral("Model A")));
        QVERIFY(!QelRigConstraintsHash::HasFactorOfSafetyRules(QStringLiteral("Grid G")));
        QVERIFY(QelRigConstraintsHash::GetRegisteredNames().isEmpty());
    }

    void buildOnce()
    {
        QelRigConstraintsHash::UpdaterigConstraints(testRows());
        QCOMPARE(QelRigConstraintsHash::GetRegisteredNames().size(), 4); // three rows and the alias
        QelRigConstraints *a = QelRigConstraintsHash::getRigConstraints(QStringLiteral("Model A"));
        QVERIFY(a);
        QVERIFY(!a->isGridModel()); // the first row of a name counts

        QelRigConstraintsHash::UpdaterigConstraints({{"Other", QJsonObject()}});
        QelRigConstraintsHash::UpdaterigConstraints();
        QCOMPARE(QelRigConstraintsHash::GetRegisteredNames().size(), 4);
        QCOMPARE(QelRigConstraintsHash::getRigConstraints(QStringLiteral("Model A")), a);
        QVERIFY(!QelRigConstraintsHash::getRigConstraints(QStringLiteral("Other")));
    }

    void lookups_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::newRow("registered") << "Model A" << true;
        QTest::newRow("ground-stack name") << "Model A (Ground Stack)" << true;
        QTest::newRow("alias") << "Grid G Long Name" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("unknown") << "Model Z" << false;
        QTest::newRow("letter case") << "model a" << false;
        QTest::newRow("trailing space") << "Model A " << false;
    }

    void lookups()
    {
        QFETCH(QString, name);
        QFETCH(bool, found);
        QelRigConstraintsHash::UpdaterigConstraints(testRows());
        QCOMPARE(QelRigConstraintsHash::getRigConstraints(name) != nullptr, found);
        QCOMPARE(QelRigConstraintsHash::containsKey(name), found);
        QCOMPARE(QelRigConstraintsHash::hasRigConstraints(name), found);
        QCOMPARE(QelRigConstraintsHash::GetRegisteredNames().size(), 4); // nothing inserted
    }

    void aliasAndSeparateGroundStackMember()
    {
        QelRigConstraintsHash::UpdaterigConstraints(testRows());
        QelRigConstraints *grid = QelRigConstraintsHash::getRigConstraints(QStringLiteral("Grid G"));
        QCOMPARE(QelRigConstraintsHash::getRigConstraints(QStringLiteral("Grid G Long Name")), grid);
        QCOMPARE(grid->getModelName(), QStringLiteral("Grid G"));
        QelRigConstraints *flown = QelRigConstraintsHash::getRigConstraints(QStringLiteral("Model A"));
        QelRigConstraints *stacked = QelRigConstraintsHash::getRigConstraints(QStringLiteral("Model A (Ground Stack)"));
        QVERIFY(flown != stacked);
        QCOMPARE(stacked->GetallowedNextRiggableObjectsGS(), QStringList({"Model A (Ground Stack)"}));
    }

    void factorOfSafetyRules()
    {
        QelRigConstraintsHash::UpdaterigConstraints(testRows());
        QVERIFY(QelRigConstraintsHash::HasFactorOfSafetyRules(QStringLiteral("Grid G")));
        QVERIFY(!QelRigConstraintsHash::HasFactorOfSafetyRules(QStringLiteral("Grid G Long Name")));
        QVERIFY(!QelRigConstraintsHash::HasFactorOfSafetyRules(QStringLiteral("Model A")));
        QVERIFY(!QelRigConstraintsHash::HasFactorOfSafetyRules(QString()));
    }

    // The rows of the product line: every name a row refers to is a model of
    // the definition or registered itself, and the rule list names a frame.
    void productLineRows()
    {
        QelRigConstraintsHash::UpdaterigConstraints();
        const QelProductDefinition &definition = QelProductDefinition::BuiltIn();
        QVERIFY(definition.IsLoaded());
        QSet<QString> known;
        for (const QelProductModel &model : definition.models)
            known.insert(model.name);

        const QStringList registered = QelRigConstraintsHash::GetRegisteredNames();
        QVERIFY(registered.size() >= 2);
        int frames = 0;
        int rules = 0;
        for (const QString &name : registered) {
            QVERIFY2(known.contains(name), qPrintable(name + " is registered but no model of the definition"));
            QelRigConstraints *c = QelRigConstraintsHash::getRigConstraints(name);
            QVERIFY(c);
            const QSet<QString> referenced = referencedNames(c);
            for (const QString &other : referenced)
                QVERIFY2(QelRigConstraintsHash::containsKey(other) || known.contains(other),
                         qPrintable(name + " refers to unknown model " + other));
            if (c->isGridModel())
                ++frames;
            if (QelRigConstraintsHash::HasFactorOfSafetyRules(name)) {
                ++rules;
                QVERIFY(c->isGridModel());
            }
            // A row's weight is the physical data's, in kilograms.
            QVERIFY(c->getWeight() >= 0.0);
            if (c->getModelName() == name && c->getWeight() > 0.0) {
                double pounds = 0.0;
                for (const QelProductModel *m = definition.Model(name); m && pounds == 0.0;
                     m = m->base.isEmpty() ? nullptr : definition.Model(m->base)) {
                    for (const auto &entry : m->phy)
                        if (entry.first == QStringLiteral("Weight") && !entry.second.isEmpty())
                            pounds = entry.second.first();
                }
                QVERIFY2(qAbs(c->getWeight() - pounds * 0.45359237) < 0.01, qPrintable(name));
            }
            // A capacity that is zero or not a number must never read as rated.
            if (QelFactorOfSafetyReferences *r = c->getFactorOfSafety()) {
                const double capacities[] = {r->getTFront(), r->getCfront(), r->getTRear(), r->getCRear(), r->getStot()};
                for (double capacity : capacities)
                    QCOMPARE(QelFactorOfSafetyReferences::IsCapacityAvailable(capacity),
                             std::isfinite(capacity) && capacity > 0.0);
            }
        }
        QVERIFY(frames >= 1);
        QCOMPARE(rules, 1);
        // Every registered flown cabinet offers a splay below each model that
        // lists it as a possible next model.
        for (const QString &name : registered) {
            QelRigConstraints *c = QelRigConstraintsHash::getRigConstraints(name);
            if (c->getModelName() != name)
                continue; // an alias
            const QStringList next = c->getallowedNextRiggableObjectsVt();
            for (const QString &below : next) {
                QelRigConstraints *b = QelRigConstraintsHash::getRigConstraints(below);
                if (!b)
                    continue;
                QVERIFY2(!b->getrigContextMap().value(name).isEmpty(),
                         qPrintable(below + " has no splay below " + name));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestRigConstraintsHash)
#include "tst_rig_constraints_hash.moc"
