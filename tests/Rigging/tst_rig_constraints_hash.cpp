#include "Rigging/QelFactorOfSafetyReferences.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelProductDefinition.h"
#include "RigTableReader.h"
#include "Rigging/Models/QelRigConstraintsMember.h"

#include <QJsonArray>

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTest>

#include <cmath>

namespace {

QJsonObject rowRigConstraintsHash(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

QVector<QPair<QString, QJsonObject>> testRows()
{
    return {
        {"Grid G", rowRigConstraintsHash(R"j({"grid": true, "flown": {"next": ["Model A"]}, "alias": "Grid G Long Name",
                           "factorOfSafetyRules": true})j")},
        {"Model A", rowRigConstraintsHash(R"j({"flown": {"next": ["Model A"], "contexts": [{"after": ["Grid G", "Model A"], "angles": [0, 1]}]}})j")},
        {"Model A (Ground Stack)", rowRigConstraintsHash(R"j({"groundStack": {"next": ["Model A (Ground Stack)"]}})j")},
        {"Model A", rowRigConstraintsHash(R"j({"grid": true})j")}, // repeated: left out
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

// Rows that pass no weight whatever their model weighs: the tables of these
// member groups rate a weight only for the first subwoofer's configurations,
// the line cabinet, the horn-pair cabinets, the third subwoofer, three grids
// and the omnidirectional source, and hand every other row 0 kg (unrated).
const QVector<QPair<QString, QVector<int>>> kUnratedRows = {
    {"subwoofer configurations and their grids", {8, 9, 10, 11, 12, 13, 14, 15, 17}},
    {"cabinets in horn orientations and their accessories", {1, 2, 3, 4, 5, 6, 7, 8, 13, 14, 15, 16}},
    {"line cabinets, columns and the omnidirectional source", {2, 3, 4, 5, 6, 7}},
    {"grids and frames of the last third", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 23}},
};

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
        QSet<QString> weightless; // rows without a weight although their model has one
        QSet<QString> unrated;
        for (const auto &table : kUnratedRows)
            for (int place : table.second)
                unrated.insert(definition.RigMember(table.first, place));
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
            if (c->getModelName() == name && unrated.contains(name)) {
                QVERIFY2(c->getWeight() == 0.0, qPrintable(name + " is rated"));
            } else if (c->getModelName() == name) {
                double pounds = 0.0;
                for (const QelProductModel *m = definition.Model(name); m && pounds == 0.0;
                     m = m->base.isEmpty() ? nullptr : definition.Model(m->base)) {
                    for (const auto &entry : m->phy)
                        if (entry.first == QStringLiteral("Weight") && !entry.second.isEmpty())
                            pounds = entry.second.first();
                }
                // Catalogue-only models have no physical data to compare with;
                // the rows that pass no weight are listed below.
                if (pounds > 0.0 && c->getWeight() == 0.0)
                    weightless.insert(name);
                else if (pounds > 0.0)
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
        // Only rows whose member tables pass 0 kg although their model has a
        // physical weight: two orientations of the first share, the facings
        // and stacked configurations, the array-EQ variants and the bottom
        // cabinet, the frames and the stacked spacer, and every grid
        // configuration whose model has physical data.
        const QVector<QPair<QString, QVector<int>>> weightlessByTable = {
            {"subwoofer orientations", {1, 2}},
            {"subwoofer facings and stacked configurations", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
            {"array-EQ variants and further cabinets", {1, 2, 3, 4, 5, 6}},
            {"transition frames and spacers", {1, 2, 3, 4, 6}}, // the spacer (5) has no physical data
            {"multi-position grid", {1}},                       // 2 to 9: no physical data
            {"top grids", {1, 2, 3, 4, 5, 6, 7}},
            {"grids for two cabinet lines", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
            {"grids with ground-stack configurations", {1, 2, 3, 4, 5, 6, 7, 9, 10, 11}}, // 8: none
        };
        QSet<QString> expected;
        for (const auto &table : weightlessByTable)
            for (int place : table.second)
                expected.insert(definition.RigMember(table.first, place));
        QCOMPARE(weightless, expected);
    }

    // Every model a list of the insert pages offers, every grid and frame of
    // the line and every model of the role table has its rigging constraints.
    void everyListedModelHasConstraints()
    {
        QelRigConstraintsHash::UpdaterigConstraints();
        const QelProductDefinition &definition = QelProductDefinition::BuiltIn();
        QVector<QPair<QString, QString>> table; // (where, model)
        const QStringList lists = {"flown", "flownDevelopment", "gradient", "gradientDevelopment", "pointSource",
                                   "nPointSource", "groundStack", "groundStackDevelopmentOnly", "groundStackNeverOffered", "column"};
        for (const QString &list : lists) {
            QVERIFY(!definition.List(list).isEmpty());
            for (const QString &name : definition.List(list))
                table.append({list, name});
        }
        for (const QelProductModel &model : definition.models)
            if (model.kind == QLatin1String("rigging"))
                table.append({QStringLiteral("rigging parts"), model.name});
        for (const QelProductRoleRow &role : definition.roles) {
            table.append({role.role, role.model});
            const QString frame = role.values.value("frame").toString();
            if (!frame.isEmpty())
                table.append({role.role + " frame", frame});
        }
        for (const auto &entry : table)
            QVERIFY2(QelRigConstraintsHash::getRigConstraints(entry.second) != nullptr,
                     qPrintable(entry.first + ": " + entry.second));
        QVERIFY(table.size() > 150);
    }

    // 218 objects under 220 names: a grid configuration and a subwoofer
    // facing answer to a second name each, and keep the first as their model
    // name.
    void registryCounts()
    {
        QelRigConstraintsHash::UpdaterigConstraints();
        const QStringList names = QelRigConstraintsHash::GetRegisteredNames();
        QCOMPARE(names.size(), 220);
        QSet<QelRigConstraints *> objects;
        QStringList aliases;
        for (const QString &name : names) {
            QelRigConstraints *c = QelRigConstraintsHash::getRigConstraints(name);
            objects.insert(c);
            if (c->getModelName() != name)
                aliases.append(name);
        }
        QCOMPARE(objects.size(), 218);
        QCOMPARE(aliases.size(), 2);
        int grids = 0;
        for (const QString &alias : aliases) {
            QelRigConstraints *aliased = QelRigConstraintsHash::getRigConstraints(alias);
            QCOMPARE(QelRigConstraintsHash::getRigConstraints(aliased->getModelName()), aliased);
            grids += aliased->isGridModel() ? 1 : 0;
        }
        QCOMPARE(grids, 1);
    }

    // Wherever a model offers another at the next position, in any array
    // kind, the other takes an angle there, unless its row declares that it
    // deliberately has none after that model; a declared pair never has one,
    // and every declaration names a model that does offer it.
    void everyOfferedPairHasAnAngleOrIsADeclaredGap_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("flown") << int(RigTableReader::Kind::Flown);
        QTest::newRow("point source") << int(RigTableReader::Kind::PointSource);
        QTest::newRow("N-point source") << int(RigTableReader::Kind::NPointSource);
        QTest::newRow("ground stack") << int(RigTableReader::Kind::GroundStack);
    }
    void everyOfferedPairHasAnAngleOrIsADeclaredGap()
    {
        QFETCH(int, kind);
        using namespace RigTableReader;
        const Kind k = Kind(kind);
        const char *key = Key(k);
        QelRigConstraintsHash::UpdaterigConstraints();
        const QelProductDefinition &definition = QelProductDefinition::BuiltIn();
        int pairs = 0;
        QSet<QPair<QString, QString>> gaps; // (before, model)
        for (const QString &name : QelRigConstraintsHash::GetRegisteredNames()) {
            QelRigConstraints *before = QelRigConstraintsHash::getRigConstraints(name);
            if (before->getModelName() != name)
                continue;
            for (const QString &model : OfferedAfter(k, name)) {
                QelRigConstraints *c = QelRigConstraintsHash::getRigConstraints(model);
                QVERIFY2(c, qPrintable(name + " names unregistered " + model));
                const QJsonArray declared = definition.Model(c->getModelName())->rigging.value(key).toObject().value("noAngleAfter").toArray();
                const bool gap = declared.contains(QJsonValue(name));
                QVERIFY2(AnglesOffered(k, name, model).isEmpty() == gap,
                         qPrintable(model + (gap ? " declares no angle after " : " has no angle after ") + name));
                if (gap)
                    gaps.insert({name, c->getModelName()});
                ++pairs;
            }
        }
        int declarations = 0;
        for (const QelProductModel &model : definition.models)
            for (const QJsonValue &before : model.rigging.value(key).toObject().value("noAngleAfter").toArray()) {
                QVERIFY2(gaps.contains({before.toString(), model.name}),
                         qPrintable(model.name + " declares a gap after " + before.toString() + ", which does not offer it"));
                ++declarations;
            }
        QCOMPARE(gaps.size(), declarations);
        if (k == Kind::Flown)
            QVERIFY(pairs > 100 && declarations > 0);
    }

    // Every row built a second time gives the tables of the registered
    // object: nothing is appended twice.
    void aSecondMemberFromOneRowHasEqualTables()
    {
        using namespace RigTableReader;
        QelRigConstraintsHash::UpdaterigConstraints();
        int rows = 0;
        for (const QelProductModel &model : QelProductDefinition::BuiltIn().models) {
            if (model.rigging.isEmpty())
                continue;
            QelRigConstraints *first = QelRigConstraintsHash::getRigConstraints(model.name);
            QelRigConstraintsMember second(model.name, model.rigging);
            for (Kind k : kAllKinds) {
                QCOMPARE(Next(&second, k), Next(first, k));
                QCOMPARE(Contexts(&second, k), Contexts(first, k));
                QCOMPARE(Next(&second, k).removeDuplicates(), 0);
            }
            ++rows;
        }
        QCOMPARE(rows, 218);
    }

    // Rules whose values are fixed for the model that plays the part, taken
    // from the definition's lists and roles.
    void rowsOfTheDesignatedModels()
    {
        QelRigConstraintsHash::UpdaterigConstraints();
        const QelProductDefinition &definition = QelProductDefinition::BuiltIn();
        // Point-source variants (the two orientation pairs of the list): own
        // orientation first, then the other; -20 to -80 degrees under both.
        const QStringList ps = definition.List("pointSource");
        QList<double> variantAngles;
        for (int a = -20; a >= -80; a -= 5)
            variantAngles.append(a);
        for (int i = 6; i < 10; ++i) {
            const QString self = ps[i];
            const QString other = ps[i % 2 == 0 ? i + 1 : i - 1];
            QelRigConstraints *c = QelRigConstraintsHash::getRigConstraints(self);
            QCOMPARE(c->GetallowedNextRiggableObjectsPS(), QStringList({self, other}));
            const QelRigContextMap map = c->GetRigContextMapPS();
            QCOMPARE(map.size(), 2);
            for (const QString &key : {self, other}) {
                QList<double> angles;
                for (const QelRigContext &context : map.value(key))
                    angles.append(context.getSplayAngleDegrees());
                QCOMPARE(angles, variantAngles);
            }
        }
        // Cluster plates and the top bracket keep their angles under their own name.
        const QStringList accessories = definition.ModelsWithRole("halfSplayPlate")
                                        + definition.ModelsWithRole("nPointSourceTopFrame");
        for (const QString &name : accessories) {
            QelRigConstraints *c = QelRigConstraintsHash::getRigConstraints(name);
            QVERIFY(c->isGridModel());
            const QelRigContextMap map = c->getrigContextMap();
            QCOMPARE(map.keys(), QStringList(name));
            QVERIFY(!map.value(name).isEmpty());
            for (const QString &cabinet : c->getallowedNextRiggableObjectsVt())
                QVERIFY(definition.List("nPointSource").contains(cabinet));
        }
        // The omnidirectional source: only itself may follow, no splay, 75 lb,
        // its references and currents as rated.
        for (const QelProductModel &model : definition.models) {
            if (model.kind != QLatin1String("omni"))
                continue;
            QelRigConstraints *c = QelRigConstraintsHash::getRigConstraints(model.name);
            QVERIFY(c);
            QCOMPARE(c->getallowedNextRiggableObjectsVt(), QStringList(model.name));
            QVERIFY(c->getrigContextMap().isEmpty());
            QCOMPARE(c->getWeight(), 34.01942775);
            QVERIFY(c->getFactorOfSafety());
            QCOMPARE(c->getFactorOfSafety()->getTFront(), 19770.0);
            QCOMPARE(c->getFactorOfSafety()->getStot(), 10910.0);
            QCOMPARE(c->getPower(0), 3.4);
            QCOMPARE(c->getPower(2), 1.5);
            QVERIFY(!c->isGridModel());
        }
        // Each gradient model hangs from its own frame.
        for (const QString &model : definition.GradientModels(true)) {
            QelRigConstraints *frame = QelRigConstraintsHash::getRigConstraints(definition.GradientFrame(model));
            QVERIFY(frame && frame->isGridModel());
            QVERIFY(frame->getallowedNextRiggableObjectsVt().contains(model));
        }
    }

    // A grid's rated links carry a full column of the heaviest cabinet it
    // offers, with margin: each of the front and rear links alone holds a
    // column twice the default length.
    void gridsCarryTheirArrays()
    {
        QelRigConstraintsHash::UpdaterigConstraints();
        int checked = 0;
        QSet<QString> unrated;
        for (const QString &name : QelRigConstraintsHash::GetRegisteredNames()) {
            QelRigConstraints *grid = QelRigConstraintsHash::getRigConstraints(name);
            QelFactorOfSafetyReferences *r = grid->getFactorOfSafety();
            if (!grid->isGridModel() || !r || grid->getallowedNextRiggableObjectsVt().isEmpty())
                continue;
            // Default references rate nothing: every capacity reads "not
            // available" and no array below such a frame passes. Only the
            // forward transition frame between the two sibling families is
            // built so.
            if (std::isnan(r->getTFront()) && std::isnan(r->getTRear()) && std::isnan(r->getStot())) {
                unrated.insert(name);
                continue;
            }
            double heaviestKg = 0.0;
            for (const QString &below : grid->getallowedNextRiggableObjectsVt())
                if (QelRigConstraints *c = QelRigConstraintsHash::getRigConstraints(below))
                    heaviestKg = qMax(heaviestKg, c->getWeight());
            const double columnLbf = heaviestKg / 0.45359237 * grid->getDefaultNumberInArrayIfAnchorVt();
            QVERIFY2(QelFactorOfSafetyReferences::IsCapacityAvailable(r->getTFront()), qPrintable(name));
            QVERIFY2(r->getTFront() >= 2.0 * columnLbf, qPrintable(name));
            QVERIFY2(r->getTRear() >= 2.0 * columnLbf, qPrintable(name));
            ++checked;
        }
        QVERIFY(checked > 20);
        QCOMPARE(unrated, QSet<QString>({QelProductDefinition::BuiltIn().RigMember(
                              QStringLiteral("transition frames and sibling cabinets"), 4)}));
    }
};

QTEST_GUILESS_MAIN(TestRigConstraintsHash)
#include "tst_rig_constraints_hash.moc"
