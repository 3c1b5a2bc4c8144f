// Census of the rigging rows of the four last member groups: subwoofer
// configurations with their grids, cabinets in horn orientations with their
// accessories, line cabinets with columns and the omnidirectional source,
// grids and frames. The counts the catalogue's design fixes (flags and default
// counts, weights with their offsets, references, currents, array-kind
// tables) are written beside each check; where such a count includes the one
// configuration of the second subwoofer the registry never builds, the
// expected number says so. One census function serves the definition and the
// fixture sets derived from it, so each rule is seen both to hold and to
// catch a broken row.
#include "Rigging/Models/QelRigConstraintsMember.h"
#include "Rigging/QelFactorOfSafetyReferences.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "RigMemberText.h"
#include "RigTableReader.h"
#include "SpeakerData/QelProductDefinition.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QTest>
#include <QVector3D>

#include <cmath>
#include <memory>

namespace {

const char kSubwoofersRigCensus[] = "subwoofer configurations and their grids";
const char kHornsRigCensus[] = "cabinets in horn orientations and their accessories";
const char kLinesRigCensus[] = "line cabinets, columns and the omnidirectional source";
const char kGridsRigCensus[] = "grids and frames of the last third";
const char *const kGroups[] = {kSubwoofersRigCensus, kHornsRigCensus, kLinesRigCensus, kGridsRigCensus};

// What a member is, by group and place: its kind of product and the array
// kind whose variant tables it may carry besides the flown ones ("flown" for
// none; "name" for the flown-only members the catalogue builds only by name).
struct Role {
    const char *group;
    int place;
    const char *kind;   // hardware, cabinet, subwoofer, column, omni
    const char *shape;  // flown, name, pointSource, groundStack, nPointSource
};

const Role kRoles[] = {
    // The first subwoofer: plain, front- and rear-facing (ground stack too),
    // front-facing carrying two line cabinets, three in the middle slot.
    {kSubwoofersRigCensus, 1, "subwoofer", "groundStack"},
    {kSubwoofersRigCensus, 2, "subwoofer", "groundStack"},
    {kSubwoofersRigCensus, 3, "subwoofer", "groundStack"},
    {kSubwoofersRigCensus, 4, "subwoofer", "flown"},
    {kSubwoofersRigCensus, 5, "subwoofer", "flown"},
    {kSubwoofersRigCensus, 6, "subwoofer", "flown"},
    {kSubwoofersRigCensus, 7, "subwoofer", "flown"},
    // Its four grids: with the link kit forward and rearward, without it.
    {kSubwoofersRigCensus, 8, "hardware", "flown"},
    {kSubwoofersRigCensus, 9, "hardware", "flown"},
    {kSubwoofersRigCensus, 10, "hardware", "flown"},
    {kSubwoofersRigCensus, 11, "hardware", "flown"},
    // The second subwoofer in four slot and orientation configurations.
    {kSubwoofersRigCensus, 12, "subwoofer", "flown"},
    {kSubwoofersRigCensus, 13, "subwoofer", "flown"},
    {kSubwoofersRigCensus, 14, "subwoofer", "flown"},
    {kSubwoofersRigCensus, 15, "subwoofer", "flown"},
    // The third subwoofer, and the ground-stack grid.
    {kSubwoofersRigCensus, 16, "subwoofer", "name"},
    {kSubwoofersRigCensus, 17, "hardware", "groundStack"},
    // Point-source pairs, flown-only siblings, the pair built by name.
    {kHornsRigCensus, 1, "cabinet", "pointSource"},
    {kHornsRigCensus, 2, "cabinet", "pointSource"},
    {kHornsRigCensus, 3, "cabinet", "pointSource"},
    {kHornsRigCensus, 4, "cabinet", "pointSource"},
    {kHornsRigCensus, 5, "cabinet", "flown"},
    {kHornsRigCensus, 6, "cabinet", "flown"},
    {kHornsRigCensus, 7, "cabinet", "flown"},
    {kHornsRigCensus, 8, "cabinet", "flown"},
    // The N-point-source family, its plates, top channel and top bracket.
    {kHornsRigCensus, 9, "cabinet", "nPointSource"},
    {kHornsRigCensus, 10, "cabinet", "nPointSource"},
    {kHornsRigCensus, 11, "cabinet", "nPointSource"},
    {kHornsRigCensus, 12, "cabinet", "nPointSource"},
    {kHornsRigCensus, 13, "hardware", "name"},
    {kHornsRigCensus, 14, "hardware", "name"},
    {kHornsRigCensus, 15, "hardware", "name"},
    {kHornsRigCensus, 16, "hardware", "name"},
    // Line-array cabinet, weather-protected cabinet, a cabinet and the top
    // grid made for it, three column sizes, the omnidirectional source.
    {kLinesRigCensus, 1, "cabinet", "groundStack"},
    {kLinesRigCensus, 2, "cabinet", "flown"},
    {kLinesRigCensus, 3, "cabinet", "flown"},
    {kLinesRigCensus, 4, "hardware", "flown"},
    {kLinesRigCensus, 5, "column", "flown"},
    {kLinesRigCensus, 6, "column", "flown"},
    {kLinesRigCensus, 7, "column", "flown"},
    {kLinesRigCensus, 8, "omni", "flown"},
    // Grids and frames; places 20 to 22 are built only by name.
    {kGridsRigCensus, 1, "hardware", "flown"},  {kGridsRigCensus, 2, "hardware", "flown"},  {kGridsRigCensus, 3, "hardware", "flown"},
    {kGridsRigCensus, 4, "hardware", "flown"},  {kGridsRigCensus, 5, "hardware", "flown"},  {kGridsRigCensus, 6, "hardware", "flown"},
    {kGridsRigCensus, 7, "hardware", "flown"},  {kGridsRigCensus, 8, "hardware", "flown"},  {kGridsRigCensus, 9, "hardware", "flown"},
    {kGridsRigCensus, 10, "hardware", "flown"}, {kGridsRigCensus, 11, "hardware", "flown"}, {kGridsRigCensus, 12, "hardware", "flown"},
    {kGridsRigCensus, 13, "hardware", "flown"}, {kGridsRigCensus, 14, "hardware", "flown"}, {kGridsRigCensus, 15, "hardware", "flown"},
    {kGridsRigCensus, 16, "hardware", "flown"}, {kGridsRigCensus, 17, "hardware", "flown"}, {kGridsRigCensus, 18, "hardware", "flown"},
    {kGridsRigCensus, 19, "hardware", "flown"}, {kGridsRigCensus, 20, "hardware", "name"},  {kGridsRigCensus, 21, "hardware", "name"},
    {kGridsRigCensus, 22, "hardware", "name"},  {kGridsRigCensus, 23, "hardware", "flown"},
};

struct Row {
    QString name;
    QJsonObject rigging;
};

QVector<Row> DefinitionRows()
{
    QVector<Row> rows;
    const QelProductDefinition &definition = QelProductDefinition::BuiltIn();
    for (const char *group : kGroups)
        for (const QString &name : definition.RigMemberGroup(QLatin1String(group)))
            rows.append({name, definition.Model(name)->rigging});
    return rows;
}

const Role *RoleOf(const QJsonObject &rigging)
{
    for (const Role &role : kRoles)
        if (rigging.value("memberGroup").toString() == QLatin1String(role.group) &&
            rigging.value("memberPlace").toInt() == role.place)
            return &role;
    return nullptr;
}

bool Same(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); }

QString Triple(const QList<double> &v)
{
    return QStringLiteral("%1/%2/%3").arg(v.value(0)).arg(v.value(1)).arg(v.value(2));
}

// How many rows have each value; compared with the expected counts whole, so
// a value that should not occur shows up too.
template <typename Key>
QString CountDiff(const QString &what, const QMap<Key, int> &found, const QMap<Key, int> &expected)
{
    if (found == expected)
        return QString();
    QStringList text;
    for (auto it = found.constBegin(); it != found.constEnd(); ++it)
        text.append(QStringLiteral("%1: %2").arg(it.key()).arg(it.value()));
    return what + QStringLiteral(" counted ") + text.join(", ");
}

// Every rule of the census over the given rows; empty when all hold.
QStringList CensusProblems(const QVector<Row> &rows)
{
    QStringList problems;
    auto note = [&problems](const QString &problem) {
        if (!problem.isEmpty())
            problems.append(problem);
    };
    std::vector<std::unique_ptr<QelRigConstraintsMember>> members;
    for (const Row &row : rows)
        members.emplace_back(new QelRigConstraintsMember(row.name, row.rigging));

    // 64 rows: the design's 65 members but the second subwoofer's centre-and-
    // rear configuration, which the registry never builds.
    if (rows.size() != 64)
        problems.append(QStringLiteral("%1 rows").arg(rows.size()));

    QMap<QString, int> combinations, kinds, shapes, weights, offsets, references, currents, gridCurrents;
    int grids = 0, rearBottom = 0;
    for (size_t i = 0; i < members.size(); ++i) {
        QelRigConstraints *c = members[i].get();
        const QString name = rows[int(i)].name;
        const Role *role = RoleOf(rows[int(i)].rigging);
        if (!role) {
            problems.append(name + QStringLiteral(": no member role"));
            continue;
        }
        const bool grid = c->isGridModel();
        grids += grid ? 1 : 0;
        kinds[QLatin1String(role->kind) + (grid ? "/grid" : "")]++;
        shapes[QLatin1String(role->shape)]++;
        combinations[QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(grid)
                         .arg(c->isAngleEditableVt())
                         .arg(c->isAngleEditableHz())
                         .arg(c->getDefaultNumberInArrayIfAnchorVt())
                         .arg(c->getDefaultNumberInArrayIfAnchorHz())]++;
        if (c->getMinimumNumberInArrayIfAnchorVt() != 1 || c->getMinimumNumberInArrayIfAnchorHz() != 1 ||
            c->getMaximumNumberInArrayIfAnchorVt() != 40 || c->getMaximumNumberInArrayIfAnchorHz() != 40)
            problems.append(name + QStringLiteral(": bounds other than 1 and 40"));

        // The rear-bottom rig point: only the second subwoofer's two
        // front-and-middle-slot configurations; no other flag anywhere.
        QString flags = RigMemberText::FlagLetters(c);
        if (flags.startsWith('B')) {
            ++rearBottom;
            if (!(role->group == kSubwoofersRigCensus && (role->place == 13 || role->place == 14)))
                problems.append(name + QStringLiteral(": rear bottom rig point"));
            flags.remove(0, 1);
        }
        if (!flags.isEmpty())
            problems.append(name + QStringLiteral(": an attachment or rotation flag"));

        // Array kinds: a variant table only where the role allows it, so at
        // most one kind besides the flown tables.
        for (RigTableReader::Kind kind : {RigTableReader::Kind::PointSource, RigTableReader::Kind::NPointSource,
                                          RigTableReader::Kind::GroundStack}) {
            const bool has = !RigTableReader::Next(c, kind).isEmpty() || !RigTableReader::Contexts(c, kind).isEmpty();
            if (has && QLatin1String(RigTableReader::Key(kind)) != QLatin1String(role->shape))
                problems.append(name + QStringLiteral(": %1 tables").arg(RigTableReader::Key(kind)));
        }

        // Weight and centre offset, in pounds and inches as rated: each weight
        // goes with its own offset; a weightless row has none, or the zero
        // vector where a grid gives its references.
        const double pounds = c->getWeight() / 0.45359237;
        QVector3D *offset = c->getOffset();
        struct Rated {
            double pounds;
            double inches[3];
        };
        const Rated rated[] = {{41.2, {0.0153, 0, 0}}, {52, {0.96, 0, 0}}, {61, {-0.258, 0, 0.0385}},
                               {75, {0.302, 0, 0.0395}}};
        QString weightKey = QStringLiteral("0");
        if (c->getWeight() != 0.0) {
            weightKey = QStringLiteral("?");
            for (const Rated &r : rated) {
                if (!Same(pounds, r.pounds))
                    continue;
                weightKey = QString::number(r.pounds) + (grid ? "/grid" : "");
                const QVector3D expected(float(r.inches[0] * 0.0254), float(r.inches[1] * 0.0254),
                                         float(r.inches[2] * 0.0254));
                if (!offset || *offset != expected)
                    problems.append(name + QStringLiteral(": %1 lb without its offset").arg(r.pounds));
            }
        } else if (offset && !offset->isNull()) {
            problems.append(name + QStringLiteral(": an offset without a weight"));
        }
        weights[weightKey]++;
        offsets[!offset ? QStringLiteral("none") : offset->isNull() ? QStringLiteral("zero") : QStringLiteral("rated")]++;

        // References: none, default (every value not a number) or given.
        QelFactorOfSafetyReferences *r = c->getFactorOfSafety();
        QString refKey = QStringLiteral("none");
        if (r && std::isnan(r->getTFront()) && std::isnan(r->GetReferenceValue(1))) {
            refKey = QStringLiteral("default");
        } else if (r) {
            bool valuesGiven = false;
            for (int v = 1; v <= 11; ++v)
                valuesGiven = valuesGiven || r->GetReferenceValue(v) != 0.0;
            refKey = QStringLiteral("given/%1/%2/%3%4")
                         .arg(valuesGiven ? "values" : "zeros")
                         .arg(r->GetReferenceValue(17))
                         .arg(int(r->GetPivotForm()))
                         .arg(int(r->getLinksExtendFrom()));
            const double tension[] = {r->getTFront(), r->getTRear()};
            for (double t : tension)
                if (!(t >= 7186 && t <= 62762))
                    problems.append(name + QStringLiteral(": tension %1 lbf").arg(t));
            if (!(r->getStot() >= 3318 && r->getStot() <= 34479))
                problems.append(name + QStringLiteral(": shear %1 lbf").arg(r->getStot()));
            const double compression[] = {r->getCfront(), r->getCRear()};
            for (double cc : compression)
                if (grid ? cc != 1e11 : !(cc >= 4750 && cc <= 12340))
                    problems.append(name + QStringLiteral(": compression %1 lbf").arg(cc));
            // Reference 9 is the weight in pounds wherever both are given.
            if (valuesGiven && c->getWeight() != 0.0 && !Same(r->GetReferenceValue(9), pounds))
                problems.append(name + QStringLiteral(": reference 9 is not the weight"));
        }
        references[refKey + (grid ? "/grid" : "") + (c->getWeight() != 0.0 ? "/weighed" : "")]++;

        // Currents at 100, 115 and 230 V: none, or falling with the voltage
        // within the rated range.
        const QList<double> power = {c->getPower(0), c->getPower(1), c->getPower(2)};
        if (power != QList<double>({0, 0, 0})) {
            if (!(power[0] > power[1] && power[1] > power[2]))
                problems.append(name + QStringLiteral(": currents do not fall with the voltage"));
            if (!(power[0] >= 1.5 && power[0] <= 9.7 && power[1] >= 1.26 && power[1] <= 8.4 && power[2] >= 0.66 &&
                  power[2] <= 4.2))
                problems.append(name + QStringLiteral(": currents outside the rated range"));
        }
        (grid ? gridCurrents : currents)[Triple(power)]++;
        if (c->getPower(-1) != 0.0 || c->getPower(3) != 0.0)
            problems.append(name + QStringLiteral(": a current outside indexes 0 to 2"));
    }

    if (grids != 32)
        problems.append(QStringLiteral("%1 grid rows").arg(grids));
    if (rearBottom != 2)
        problems.append(QStringLiteral("%1 rows with the rear bottom rig point").arg(rearBottom));

    // grid, angle editable vertically and horizontally, default counts.
    note(CountDiff<QString>(QStringLiteral("flag and count combinations"), combinations,
                            {{"1 0 0 10 1", 17},  // 12 grids, upright frame, 2 cluster plates, top bracket, top channel
                             {"1 0 0 10 0", 6},   // one grid in six configurations
                             {"1 0 0 2 1", 4},    // two top grids, forward and rearward
                             {"1 0 0 5 1", 1},    // a top grid
                             {"1 0 0 4 2", 1},    // the upright frame inverted
                             {"1 0 1 1 1", 3},    // vertical extension bars at three angles
                             {"0 0 0 10 2", 8},   // the first subwoofer's 7 configurations, a line cabinet
                             {"0 0 0 2 0", 4},    // 5 of the second subwoofer, one never built
                             {"0 0 0 10 1", 5},   // third subwoofer, 3 column sizes, omnidirectional source
                             {"0 1 1 2 2", 8},    // four point-source cabinets in two horn orientations
                             {"0 0 0 2 2", 4},    // N-point-source cabinets, two in two orientations
                             {"0 0 1 5 5", 2},    // a cabinet and the top grid made for it
                             {"0 0 1 1 5", 1}})); // a weather-protected cabinet
    // Kinds of product: 33 pieces of hardware (one top grid not flagged), 15
    // cabinets, 13 subwoofers less the unbuilt one, 3 columns, 1 source.
    note(CountDiff<QString>(QStringLiteral("kinds"), kinds,
                            {{"hardware/grid", 32}, {"hardware", 1}, {"cabinet", 15}, {"subwoofer", 12},
                             {"column", 3}, {"omni", 1}}));
    // Shapes: 44 flown only (less the unbuilt one), 8 built only by name,
    // 4 point-source, 5 ground-stack, 4 N-point-source.
    note(CountDiff<QString>(QStringLiteral("shapes"), shapes,
                            {{"flown", 43}, {"name", 8}, {"pointSource", 4}, {"groundStack", 5},
                             {"nPointSource", 4}}));
    // Weights: 48 rows weightless (the unbuilt one among them), 8 at 41.2 lb,
    // the 4 N-point-source cabinets at 52 lb, 3 grids and 1 other at 61 lb,
    // the source at 75 lb.
    note(CountDiff<QString>(QStringLiteral("weights"), weights,
                            {{"0", 47}, {"41.2", 8}, {"52", 4}, {"61/grid", 3}, {"61", 1}, {"75", 1}}));
    // Offsets: 40 none (the unbuilt one among them), 8 zero vectors, 17 rated.
    note(CountDiff<QString>(QStringLiteral("offsets"), offsets, {{"none", 39}, {"zero", 8}, {"rated", 17}}));
    // References: 37 none (16 of them not grids, the unbuilt one and the
    // 61-lb subwoofer among those), 5 default (one 41.2-lb row, the four N-point-source cabinets),
    // 22 given: 11 not grids (values 1 to 11 nought but the source's and
    // the three flown cabinets rated as their lines' others, reference 17 at
    // 1, codes 0 0 but one 1 1) and 11 grids (seven with values, reference 17
    // at 2, one at 1), codes 0 0 but the source's 1 1.
    note(CountDiff<QString>(QStringLiteral("references"), references,
                            {{"none", 15},
                             {"given/values/1/00", 2},
                             {"given/values/1/11", 1},
                             {"none/weighed", 1},
                             {"none/grid", 21},
                             {"default/weighed", 5},
                             {"given/zeros/0/00/weighed", 7},
                             {"given/values/2/11/weighed", 1},
                             {"given/values/2/00/grid/weighed", 3},
                             {"given/values/2/00/grid", 4},
                             {"given/zeros/1/00/grid", 1},
                             {"given/zeros/0/00/grid", 3}}));
    // Currents: ten triples; 3.4, 3.0, 1.5 A in 16 grids and 11 other rows;
    // none in 16 grids and 1 other row.
    QSet<QString> triples;
    for (const QMap<QString, int> &map : {currents, gridCurrents})
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            if (it.key() != QLatin1String("0/0/0"))
                triples.insert(it.key());
    if (triples.size() != 10)
        problems.append(QStringLiteral("%1 current triples").arg(triples.size()));
    note(CountDiff<QString>(QStringLiteral("grid currents"), gridCurrents, {{"3.4/3/1.5", 16}, {"0/0/0", 16}}));
    if (currents.value("3.4/3/1.5") != 11 || currents.value("0/0/0") != 1)
        problems.append(QStringLiteral("%1 other rows at 3.4 A, %2 without current")
                            .arg(currents.value("3.4/3/1.5"))
                            .arg(currents.value("0/0/0")));
    return problems;
}

QJsonObject &RowAtRigCensus(QVector<Row> &rows, const char *group, int place)
{
    for (Row &row : rows)
        if (row.rigging.value("memberGroup").toString() == QLatin1String(group) &&
            row.rigging.value("memberPlace").toInt() == place)
            return row.rigging;
    static QJsonObject none;
    return none;
}

bool IsHalfDegree(double angle) { return std::fabs(angle * 2 - std::round(angle * 2)) < 1e-9; }

} // namespace

class TestRigCensus : public QObject
{
    Q_OBJECT

private slots:
    void init() { QelRigConstraintsHash::ResetForTests(); }
    void cleanupTestCase() { QelRigConstraintsHash::ResetForTests(); }

    void theDefinitionKeepsTheCensus()
    {
        const QVector<Row> rows = DefinitionRows();
        const QStringList problems = CensusProblems(rows);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
        QCOMPARE(int(sizeof(kRoles) / sizeof(kRoles[0])), 64);
    }

    // Each broken fixture set is caught, with the rule it breaks named.
    void brokenRowsAreCaught_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one combination too many") << "combination" << "flag and count combinations counted";
        QTest::newRow("a weight without its offset") << "offset" << "41.2 lb without its offset";
        QTest::newRow("a second rear-bottom row") << "rear bottom" << "rows with the rear bottom rig point";
        QTest::newRow("a second variant kind") << "variant" << "pointSource tables";
        QTest::newRow("a weight not rated") << "weight" << "weights counted";
        QTest::newRow("a grid's compression rated") << "compression" << "compression 12000 lbf";
        QTest::newRow("currents rising") << "currents" << "currents do not fall with the voltage";
        QTest::newRow("a row left out") << "missing" << "63 rows";
    }
    void brokenRowsAreCaught()
    {
        QFETCH(QString, change);
        QFETCH(QString, expected);
        QVector<Row> rows = DefinitionRows();
        if (change == "combination") {
            RowAtRigCensus(rows, kGridsRigCensus, 6)["defaultCountHz"] = 3;
        } else if (change == "offset") {
            RowAtRigCensus(rows, kSubwoofersRigCensus, 2).remove("offset");
        } else if (change == "rear bottom") {
            RowAtRigCensus(rows, kSubwoofersRigCensus, 12)["flags"] = QJsonObject{{"rearBottomRigPoint", true}};
        } else if (change == "variant") {
            RowAtRigCensus(rows, kHornsRigCensus, 9)["pointSource"] =
                QJsonObject{{"next", QJsonArray{rows[0].name}}};
        } else if (change == "weight") {
            RowAtRigCensus(rows, kLinesRigCensus, 2)["weightKg"] = 12.5;
        } else if (change == "compression") {
            QJsonObject &grid = RowAtRigCensus(rows, kGridsRigCensus, 1);
            QJsonObject references = grid["references"].toObject();
            QJsonArray values = references["values"].toArray();
            values[12] = 12000;
            references["values"] = values;
            grid["references"] = references;
        } else if (change == "currents") {
            RowAtRigCensus(rows, kLinesRigCensus, 5)["power"] = QJsonArray{3.7, 3.9, 1.7};
        } else if (change == "missing") {
            rows.removeLast();
        }
        const QStringList problems = CensusProblems(rows);
        QVERIFY2(!problems.filter(expected).isEmpty(), qPrintable(problems.join("\n")));
    }

    // The flown tables of the registered members stay within the design's
    // domains: 1 to 5 names, none twice, each registered; a map empty or of 1
    // to 9 keys served by 1 to 4 lists of 1 to 13 contexts; angles from -30
    // to 70 in half degrees but for the subwoofer series in 1.6-degree steps;
    // codes (1, 1) but for one seven-angle list with (0, 0) under the two
    // subwoofer configurations made to carry that line cabinet.
    void flownTablesWithinTheirDomains()
    {
        QelRigConstraintsHash::UpdaterigConstraints();
        using namespace RigTableReader;
        const QVector<Row> rows = DefinitionRows();
        int zeroCodeMembers = 0;
        QStringList zeroCodeKeys;
        QString zeroCodeMember;
        for (const Row &row : rows) {
            QelRigConstraints *c = QelRigConstraintsHash::getRigConstraints(row.name);
            QVERIFY2(c && c->getModelName() == row.name, qPrintable(row.name));
            const QStringList next = c->getallowedNextRiggableObjectsVt();
            QVERIFY2(next.size() >= 1 && next.size() <= 5, qPrintable(row.name));
            QCOMPARE(QSet<QString>(next.begin(), next.end()).size(), next.size());
            for (const QString &name : next)
                QVERIFY2(QelRigConstraintsHash::getRigConstraints(name), qPrintable(row.name + " names " + name));
            const QelRigContextMap map = c->getrigContextMap();
            QSet<QString> lists;
            bool zeroCodes = false;
            for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
                const QList<QelRigContext> &contexts = it.value();
                QVERIFY2(contexts.size() >= 1 && contexts.size() <= 13, qPrintable(row.name + " under " + it.key()));
                const QList<double> angles = Angles(contexts);
                QStringList text;
                for (const QelRigContext &context : contexts) {
                    const double angle = context.getSplayAngleDegrees();
                    QVERIFY2(angle >= -30 && angle <= 70, qPrintable(row.name));
                    if (!IsHalfDegree(angle))
                        QCOMPARE(angles, QList<double>({0, 1.6, 3.2, 4.8}));
                    const bool zero = context.getPivotFrom() == 0 && context.getRigLinkName() == 0;
                    QVERIFY2(zero || (context.getPivotFrom() == 1 && context.getRigLinkName() == 1), qPrintable(row.name));
                    if (zero) {
                        zeroCodes = true;
                        QCOMPARE(contexts.size(), 7);
                        if (!zeroCodeKeys.contains(it.key()))
                            zeroCodeKeys.append(it.key());
                    }
                    text.append(QStringLiteral("%1:%2:%3").arg(angle).arg(context.getPivotFrom()).arg(context.getRigLinkName()));
                }
                lists.insert(text.join(' '));
            }
            if (!map.isEmpty()) {
                QVERIFY2(map.size() <= 9, qPrintable(row.name));
                QVERIFY2(lists.size() >= 1 && lists.size() <= 4, qPrintable(row.name));
            }
            if (zeroCodes) {
                ++zeroCodeMembers;
                zeroCodeMember = row.name;
            }
        }
        QCOMPARE(zeroCodeMembers, 1);
        // The line cabinet keyed by the two subwoofer configurations that
        // carry it, and each of them names it first below.
        const QelProductDefinition &definition = QelProductDefinition::BuiltIn();
        QCOMPARE(zeroCodeMember, definition.RigMember(kLinesRigCensus, 1));
        QStringList carriers = {definition.RigMember(kSubwoofersRigCensus, 4), definition.RigMember(kSubwoofersRigCensus, 7)};
        zeroCodeKeys.sort();
        carriers.sort();
        QCOMPARE(zeroCodeKeys, carriers);
        for (const QString &carrier : carriers)
            QCOMPARE(OfferedAfter(Kind::Flown, carrier).value(0), zeroCodeMember);
        QCOMPARE(AnglesOffered(Kind::Flown, carriers[0], zeroCodeMember), QList<double>({-2.5, 0, 2.5, 5, 7.5, 10, 12.5}));
        // Plates, top channel and top bracket keep one list under their own name.
        for (int place = 13; place <= 16; ++place) {
            const QString accessory = definition.RigMember(kHornsRigCensus, place);
            QCOMPARE(QelRigConstraintsHash::getRigConstraints(accessory)->getrigContextMap().keys(), QStringList(accessory));
        }
    }

    // The first subwoofer's configurations and grids, by role: the middle-slot
    // ones name the three without middle slot, own orientation first; the
    // ones carrying line cabinets name the line cabinet, then the second;
    // the grids without link kit carry the middle-slot configurations, those
    // with it the others; the third subwoofer names one grid and has no
    // map; the columns name only themselves and offer no angle.
    void configurationsNameTheirNeighbours_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("next");
        QTest::newRow("plain") << kSubwoofersRigCensus << 1 << "self";
        QTest::newRow("front facing") << kSubwoofersRigCensus << 2 << "self #4 #3";
        QTest::newRow("rear facing") << kSubwoofersRigCensus << 3 << "self #2 #4";
        QTest::newRow("front facing, carrying") << kSubwoofersRigCensus << 4 << "line#1 loudspeaker";
        QTest::newRow("middle slot, front facing") << kSubwoofersRigCensus << 5 << "#2 #3 #4";
        QTest::newRow("middle slot, rear facing") << kSubwoofersRigCensus << 6 << "#3 #2 #4";
        QTest::newRow("middle slot, carrying") << kSubwoofersRigCensus << 7 << "line#1 loudspeaker";
        QTest::newRow("grid with link kit, forward") << kSubwoofersRigCensus << 8 << "#2 #4 #3";
        QTest::newRow("grid with link kit, rearward") << kSubwoofersRigCensus << 9 << "#2 #4 #3";
        QTest::newRow("grid, forward") << kSubwoofersRigCensus << 10 << "#5 #7 #6";
        QTest::newRow("grid, rearward") << kSubwoofersRigCensus << 11 << "#5 #7 #6";
        QTest::newRow("third subwoofer") << kSubwoofersRigCensus << 16 << "gf#19";
        QTest::newRow("column, small") << kLinesRigCensus << 5 << "self";
        QTest::newRow("column, middle") << kLinesRigCensus << 6 << "self";
        QTest::newRow("column, large") << kLinesRigCensus << 7 << "self";
        QTest::newRow("source") << kLinesRigCensus << 8 << "self";
    }
    void configurationsNameTheirNeighbours()
    {
        QFETCH(QString, group);
        QFETCH(int, place);
        QFETCH(QString, next);
        QelRigConstraintsHash::UpdaterigConstraints();
        const QString name = QelProductDefinition::BuiltIn().RigMember(group, place);
        QelRigConstraints *c = QelRigConstraintsHash::getRigConstraints(name);
        QVERIFY(c);
        QCOMPARE(RigMemberText::NextText(group, name, c->getallowedNextRiggableObjectsVt()), next);
        if (group == QLatin1String(kLinesRigCensus) || place == 16) {
            QVERIFY(c->getrigContextMap().isEmpty());
            QVERIFY(RigTableReader::AnglesOffered(RigTableReader::Kind::Flown, name, name).isEmpty());
        }
    }

    // The three column sizes answer alike but for their currents; the second
    // subwoofer's front-and-middle-slot configurations hang from their rear
    // rig points, its others do not.
    void scalarsByRole_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("counts");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QList<double>>("power");
        QTest::newRow("column, small") << kLinesRigCensus << 5 << "10/1" << "" << QList<double>({3.7, 3.3, 1.7});
        QTest::newRow("column, middle") << kLinesRigCensus << 6 << "10/1" << "" << QList<double>({6.9, 6.1, 3.1});
        QTest::newRow("column, large") << kLinesRigCensus << 7 << "10/1" << "" << QList<double>({9.4, 8.3, 4.2});
        QTest::newRow("second subwoofer, front facing") << kSubwoofersRigCensus << 12 << "2/0" << "" << QList<double>({9.7, 8.4, 4.2});
        QTest::newRow("second subwoofer, rear facing, front and middle slots")
            << kSubwoofersRigCensus << 13 << "2/0" << "B" << QList<double>({9.7, 8.4, 4.2});
        QTest::newRow("second subwoofer, front facing, front and middle slots")
            << kSubwoofersRigCensus << 14 << "2/0" << "B" << QList<double>({9.7, 8.4, 4.2});
        QTest::newRow("second subwoofer, middle and rear slots")
            << kSubwoofersRigCensus << 15 << "2/0" << "" << QList<double>({9.7, 8.4, 4.2});
    }
    void scalarsByRole()
    {
        QFETCH(QString, group);
        QFETCH(int, place);
        QFETCH(QString, counts);
        QFETCH(QString, flags);
        QFETCH(QList<double>, power);
        QelRigConstraintsHash::UpdaterigConstraints();
        const QString name = QelProductDefinition::BuiltIn().RigMember(group, place);
        RigMemberText::CheckScalars(QelRigConstraintsHash::getRigConstraints(name), name, false, "0/0", counts, flags,
                                    power, "none", {}, 0.0);
    }

    // The grids without link kit are one design in two directions: the same
    // tables, references that differ.
    void gridsWithoutLinkKitDifferOnlyInReferences()
    {
        QelRigConstraintsHash::UpdaterigConstraints();
        const QelProductDefinition &definition = QelProductDefinition::BuiltIn();
        QelRigConstraints *forward = QelRigConstraintsHash::getRigConstraints(definition.RigMember(kSubwoofersRigCensus, 10));
        QelRigConstraints *rearward = QelRigConstraintsHash::getRigConstraints(definition.RigMember(kSubwoofersRigCensus, 11));
        QVERIFY(forward && rearward);
        QCOMPARE(forward->getallowedNextRiggableObjectsVt(), rearward->getallowedNextRiggableObjectsVt());
        QCOMPARE(forward->getrigContextMap(), rearward->getrigContextMap());
        QCOMPARE(forward->getWeight(), rearward->getWeight());
        QCOMPARE(*forward->getOffset(), *rearward->getOffset());
        QCOMPARE(Triple({forward->getPower(0), forward->getPower(1), forward->getPower(2)}),
                 Triple({rearward->getPower(0), rearward->getPower(1), rearward->getPower(2)}));
        QVERIFY(forward->getFactorOfSafety() && rearward->getFactorOfSafety());
        QVERIFY(forward->getFactorOfSafety()->getTFront() != rearward->getFactorOfSafety()->getTFront());
    }

    // A count of 0 is answered as 0 beside the minimum of 1, and what the
    // rigging calculation reads of each kind of references: default and none
    // never rated, the grids' 1e11 compression a finite, available rating.
    void countsAndRatingsAsRead()
    {
        QelRigConstraintsHash::UpdaterigConstraints();
        int zeroCounts = 0, defaults = 0, rated = 0;
        for (const Row &row : DefinitionRows()) {
            QelRigConstraints *c = QelRigConstraintsHash::getRigConstraints(row.name);
            if (c->getDefaultNumberInArrayIfAnchorHz() == 0) {
                ++zeroCounts;
                QCOMPARE(c->getMinimumNumberInArrayIfAnchorHz(), 1);
            }
            const QJsonValue references = row.rigging.value("references");
            const QString kind = references.isUndefined() ? "none" : references.isString() ? "default" : "values";
            RigMemberText::CheckCapacitiesRead(c, kind);
            if (QTest::currentTestFailed())
                return;
            if (kind == "default")
                ++defaults;
            if (kind == "values" && c->isGridModel()) {
                ++rated;
                QCOMPARE(c->getFactorOfSafety()->getCfront() * 4.4482216152605, 1e11 * 4.4482216152605);
                QVERIFY(std::isfinite(c->getFactorOfSafety()->getCRear() * 4.4482216152605));
            }
        }
        QCOMPARE(zeroCounts, 6 + 4); // the grid in six configurations, the second subwoofer
        QCOMPARE(defaults, 5);
        QCOMPARE(rated, 11);
    }

    // The telling rows of the flown tables as fixture rows, through the
    // registry and the editors' reading: an empty map answers nothing; a key
    // holds its list in order; a model offered without a key for the model
    // above gets no angle; 1.6, 3.2 and 4.8 come back as the nearest doubles.
    void tellingRowsThroughTheReader_data()
    {
        QTest::addColumn<QString>("above");
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QList<double>>("angles");
        QTest::addColumn<int>("codes");
        QTest::newRow("A below G") << "Grid G" << "Cabinet A" << true << QList<double>({0}) << 1;
        QTest::newRow("A below A") << "Cabinet A" << "Cabinet A" << true
                                   << QList<double>({0, -1, -2, -3, -4, -5, -6, -7, -8, -9}) << 1;
        QTest::newRow("F below S") << "Subwoofer S" << "Frame F" << true << QList<double>({12, 6, 0}) << 1;
        const QList<double> nine = {0, -0.5, -1, -1.5, -2, -2.5, -3, -4, -5};
        QTest::newRow("F2 below C1") << "Cabinet C1" << "Frame F2" << false << nine << 1;
        QTest::newRow("F2 below C2") << "Cabinet C2" << "Frame F2" << false << nine << 1;
        QTest::newRow("E below C1") << "Cabinet C1" << "Frame E" << false << QList<double>({0}) << 1;
        QTest::newRow("C1 below E") << "Frame E" << "Cabinet C1" << true << QList<double>() << 1;
        QTest::newRow("W below W") << "Cabinet W" << "Cabinet W" << true << QList<double>() << 1;
        QTest::newRow("G below anything") << "Cabinet A" << "Grid G" << false << QList<double>() << 1;
        QTest::newRow("S2 below S2") << "Subwoofer S2" << "Subwoofer S2" << true << QList<double>({0, 1.6, 3.2, 4.8})
                                     << 1;
        QTest::newRow("L below S3") << "Subwoofer S3" << "Cabinet L" << true
                                    << QList<double>({-2.5, 0, 2.5, 5, 7.5, 10, 12.5}) << 0;
    }
    void tellingRowsThroughTheReader()
    {
        QFETCH(QString, above);
        QFETCH(QString, model);
        QFETCH(bool, offered);
        QFETCH(QList<double>, angles);
        QFETCH(int, codes);
        auto row = [](const QStringList &next, const QJsonArray &contexts) {
            QJsonObject flown{{"next", QJsonArray::fromStringList(next)}};
            if (!contexts.isEmpty())
                flown["contexts"] = contexts;
            return QJsonObject{{"grid", false}, {"angleEditableVt", false}, {"angleEditableHz", false},
                               {"defaultCountVt", 10}, {"defaultCountHz", 1}, {"flown", flown}};
        };
        auto context = [](const QStringList &after, const QJsonArray &list, int code = 1) {
            return QJsonObject{{"after", QJsonArray::fromStringList(after)}, {"angles", list},
                               {"pivotFrom", code}, {"rigLink", code}};
        };
        QJsonObject grid = row({"Cabinet A"}, {});
        grid["grid"] = true;
        const QVector<QPair<QString, QJsonObject>> rows = {
            {"Grid G", grid},
            {"Cabinet A", row({"Cabinet A"}, {context({"Cabinet A"}, {0, -1, -2, -3, -4, -5, -6, -7, -8, -9}),
                                              context({"Grid G"}, {0})})},
            {"Frame F", row({"Cabinet C1", "Cabinet C2", "Cabinet C3"}, {context({"Subwoofer S"}, {12, 6, 0})})},
            {"Frame F2", row({"Cabinet D", "Subwoofer T"},
                             {context({"Cabinet C1", "Cabinet C2"}, {0, -0.5, -1, -1.5, -2, -2.5, -3, -4, -5})})},
            {"Frame E", row({"Cabinet C1", "Cabinet C2"}, {context({"Cabinet C1", "Cabinet C2"}, {0})})},
            {"Cabinet C1", row({"Cabinet C1"}, {})},
            {"Cabinet C2", row({"Cabinet C2"}, {})},
            {"Cabinet W", row({"Cabinet W"}, {})},
            {"Subwoofer S", row({"Frame F"}, {})},
            {"Subwoofer S2", row({"Subwoofer S2"}, {context({"Subwoofer S2"}, {0, 1.6, 3.2, 4.8})})},
            {"Subwoofer S3", row({"Cabinet L"}, {})},
            {"Cabinet L", row({"Cabinet L"}, {context({"Subwoofer S3", "Subwoofer S4"},
                                                      {-2.5, 0, 2.5, 5, 7.5, 10, 12.5}, 0)})},
        };
        QelRigConstraintsHash::UpdaterigConstraints(rows);
        using namespace RigTableReader;
        QCOMPARE(OfferedAfter(Kind::Flown, above).contains(model), offered);
        QCOMPARE(AnglesOffered(Kind::Flown, above, model), angles);
        const QList<QelRigContext> contexts =
            QelRigConstraintsHash::getRigConstraints(model)->getrigContextMap().value(above);
        for (const QelRigContext &c : contexts) {
            QCOMPARE(c.getPivotFrom(), codes);
            QCOMPARE(c.getRigLinkName(), codes);
        }
        if (model == "Subwoofer S2") {
            QCOMPARE(contexts.at(1).getSplayAngleDegrees(), 1.6);
            QCOMPARE(contexts.at(3).getSplayAngleDegrees(), 4.8);
        }
    }

    // One list given under two keys: each key answers the whole list, in its order.
    void aListUnderTwoKeysAnswersItUnderBoth()
    {
        const QJsonObject row{{"grid", false}, {"angleEditableVt", false}, {"angleEditableHz", false},
                              {"defaultCountVt", 10}, {"defaultCountHz", 1},
                              {"flown", QJsonObject{{"next", QJsonArray{"Cabinet D"}},
                                                    {"contexts", QJsonArray{QJsonObject{
                                                         {"after", QJsonArray{"Cabinet C1", "Cabinet C2"}},
                                                         {"angles", QJsonArray{0, -0.5, -1, -1.5, -2, -2.5, -3, -4, -5}}}}}}}};
        QelRigConstraintsMember member("Frame F2", row);
        const QelRigContextMap map = member.getrigContextMap();
        QCOMPARE(map.size(), 2);
        QCOMPARE(RigTableReader::Angles(map.value("Cabinet C1")), QList<double>({0, -0.5, -1, -1.5, -2, -2.5, -3, -4, -5}));
        QCOMPARE(RigTableReader::Angles(map.value("Cabinet C1")), RigTableReader::Angles(map.value("Cabinet C2")));
    }

    // A model named twice as a key in one row's table: the list given last
    // is the one answered (the definition itself refuses such a row).
    void aKeyGivenTwiceAnswersTheLastList()
    {
        const QJsonObject row{{"grid", false}, {"angleEditableVt", false}, {"angleEditableHz", false},
                              {"defaultCountVt", 2}, {"defaultCountHz", 0},
                              {"flown", QJsonObject{{"next", QJsonArray{"M"}},
                                                    {"contexts", QJsonArray{
                                                         QJsonObject{{"after", QJsonArray{"M"}}, {"angles", QJsonArray{0, 1}}},
                                                         QJsonObject{{"after", QJsonArray{"M"}}, {"angles", QJsonArray{5}}}}}}}};
        QelRigConstraintsMember member("M", row);
        QCOMPARE(RigTableReader::Angles(member.getrigContextMap().value("M")), QList<double>({5}));
        QCOMPARE(member.getDefaultNumberInArrayIfAnchorHz(), 0);
        QCOMPARE(member.getMinimumNumberInArrayIfAnchorHz(), 1);
        QCOMPARE(member.getPower(0), 0.0);
        QCOMPARE(member.getPower(-1), 0.0);
    }
};

QTEST_GUILESS_MAIN(TestRigCensus)
#include "tst_rig_census.moc"
