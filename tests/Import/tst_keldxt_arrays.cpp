// Reading the loudspeaker arrays of older project documents through the
// whole reader: the kind from rig direction and orientation, splay texts and
// the values passed on (tables worked out by hand below) for every kind and
// direction, reversals of fans rigged from the bottom, reference points,
// speaker index and reference cabinet, centres of gravity, allowed splays,
// each system held against the add operation's build; model names; and the
// entries that are left out alone: unsupported cabinets in either pass, no
// kind, no cabinets, taken names, a drawing layer.
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "tests/Import/OlderProjectFixture.h"
#include "tests/SpeakerData/LogTail.h"
#include "tests/Systems/SpeakerDataFixture.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include <algorithm>

namespace {

// Cabinet models by the rigging rows this test gives them: hung, hung
// without successors, stacked, fanned, fanned as N-point source (a cabinet
// and a grid), a half-splay plate, one without constraints, a translated
// model with its older designation, and a model whose name holds " deg".
struct KeldXTArraysModels
{
    QString hang, hangBare, stack, fan, nps, npsGrid, plate, free, translated, older, degrees;
};
KeldXTArraysModels &KeldXTArraysRoles()
{
    static KeldXTArraysModels m;
    return m;
}

const QString kKeldXTArraysDegree = QStringLiteral("\u00B0");

// One cabinet element: the model, the relative angle, centre line on for
// even positions, fed by output position of the first processor.
QByteArray KeldXTArrayCabinet(const QString &model, const QByteArray &relative, int position,
                              const QByteArray &splayedFrom = QByteArray())
{
    return OlderDocElement("loudspeakerArrayElement", {{"loudspeakerModel", OlderDocUtf8(model)},
                                                       {"processorAddressIndex", "0"},
                                                       {"processorChannelIndex", QByteArray::number(position)},
                                                       {"relativeAngle", relative},
                                                       {"centerLine", position % 2 ? "false" : "true"},
                                                       {"splayedFrom", splayedFrom}});
}

QByteArray KeldXTArray(const QString &name, const QByteArray &rig, const QByteArray &orientation,
                       const QByteArray &cabinets, const QByteArray &layer = "Stage")
{
    return "<array>" +
           OlderDocElement("loudspeakerArrayAnchor", {{"loudspeakerArrayName", OlderDocUtf8(name)},
                                                      {"x", "1.5"},
                                                      {"y", "-2"},
                                                      {"centerLine", "true"},
                                                      {"angle", "15"},
                                                      {"layerName", layer},
                                                      {"orientation", orientation},
                                                      {"rigDirection", rig}}) +
           cabinets + "</array>";
}

QByteArray KeldXTArrays(const QByteArray &entries)
{
    return OlderDocument(OlderDocProcessors({0}) + "<virtualLoudspeakerArrays>" + entries +
                         "</virtualLoudspeakerArrays>");
}

QJsonObject KeldXTArrayRow(bool grid, const char *kind = nullptr, const QStringList &next = {},
                           const QList<double> &flownAngles = {}, const QString &self = QString())
{
    QJsonObject row{{"grid", grid}};
    if (kind)
        row.insert(QLatin1String(kind), QJsonObject{{"next", QJsonArray::fromStringList(next)}});
    if (!flownAngles.isEmpty()) {
        QJsonArray angles;
        for (double a : flownAngles)
            angles << a;
        QJsonObject flown = row.value("flown").toObject();
        flown.insert("contexts", QJsonArray{QJsonObject{{"after", QJsonArray{self}}, {"angles", angles}}});
        row.insert("flown", flown);
    }
    return row;
}

} // namespace

class TestKeldXTArrays : public QObject
{
    Q_OBJECT

    OlderProjectFixture o;
    LogTail log;

    QelProject *P() const { return o.P(); }

private slots:
    void initTestCase()
    {
        log.open();
        const QelProductDefinition &d = def();
        KeldXTArraysModels &m = KeldXTArraysRoles();
        QStringList plain;
        for (const QString &name : d.List(QStringLiteral("individual")))
            if (d.Model(name) && !d.IsDevelopmentOnly(name))
                plain << name;
        QVERIFY(plain.size() >= 8);
        m.hang = plain[0];
        m.hangBare = plain[1];
        m.stack = plain[2];
        m.fan = plain[3];
        m.nps = plain[4];
        m.npsGrid = plain[5];
        m.free = plain[6];
        m.plate = d.ModelsWithRole(QStringLiteral("halfSplayPlate")).value(0);
        for (const QelProductRoleRow &row : d.roles)
            if (row.role == QLatin1String("olderDesignation") && m.translated.isEmpty() &&
                !plain.mid(0, 7).contains(row.model)) {
                m.translated = row.model;
                m.older = row.values.value(QStringLiteral("older")).toArray().at(0).toString();
            }
        for (const QelProductModel &model : d.models)
            if (m.degrees.isEmpty() && model.name.contains(QLatin1String(" deg")) && model.name != m.translated)
                m.degrees = model.name;
        QVERIFY(!m.plate.isEmpty() && !m.translated.isEmpty() && !m.degrees.isEmpty());

        QelRigConstraintsHash::ResetForTests();
        QelRigConstraintsHash::UpdaterigConstraints({
            {m.hang, KeldXTArrayRow(false, "flown", {m.hang}, {0.0, 2.0, 5.0}, m.hang)},
            {m.hangBare, KeldXTArrayRow(false)},
            {m.stack, KeldXTArrayRow(false, "groundStack", {m.stack}, {0.0, 3.0}, m.stack)},
            {m.fan, KeldXTArrayRow(false, "pointSource", {m.fan})},
            {m.nps, KeldXTArrayRow(false, "nPointSource", {m.nps}, {1.0, 4.0}, m.nps)},
            {m.npsGrid, KeldXTArrayRow(true, "nPointSource", {m.nps})},
            {m.plate, KeldXTArrayRow(true)},
            {m.translated, KeldXTArrayRow(false, "flown", {m.translated})},
            {m.degrees, KeldXTArrayRow(false, "groundStack", {m.degrees})},
        });
    }
    void cleanupTestCase() { QelRigConstraintsHash::ResetForTests(); }
    void init()
    {
        const KeldXTArraysModels &m = KeldXTArraysRoles();
        const double boxMin[3] = {-400.0, -200.0, -150.0}, boxMax[3] = {0.0, 200.0, 150.0};
        for (const QString &model : {m.hang, m.hangBare, m.stack, m.fan, m.nps, m.npsGrid, m.plate, m.free,
                                     m.translated, m.degrees})
            QVERIFY(LoadModel(model, boxMin, boxMax));
        // Weight off the cabinets' origins: a centre of gravity cannot come
        // out at the origin by chance.
        const double offCentre[3] = {-200.0, 10.0, -75.0};
        for (const QString &model : {m.hang, m.stack})
            for (int k = 0; k < 3; ++k)
                PhysicalData(model)->cog[k] = offCentre[k];
        o.NewProject();
    }
    void cleanup()
    {
        o.f.reset();
        QelSystemObjectManager::DeleteSystemObjectManagerInstance();
        QelUnitManager::ResetToDefaults();
    }

    // Four cabinets with the relative angles 0.0, -2.0, 5 and 10.05 (read as
    // 0, -2, 5 and 10.05, summing to 13.05), worked out by hand per kind and
    // rig direction: the cabinet splay texts in record order, the splay values
    // the add operation gets, the reference cabinet and the top splay.
    void kinds_data()
    {
        QTest::addColumn<QByteArray>("rig");
        QTest::addColumn<QByteArray>("orientation");
        QTest::addColumn<QStringList>("models");
        QTest::addColumn<bool>("horizontal");  // the import plane
        QTest::addColumn<bool>("front");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<bool>("reversed");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<double>("top");
        QTest::addColumn<int>("anchorPoint");
        const KeldXTArraysModels &m = KeldXTArraysRoles();
        const QStringList asRead{"0", "-2", "5", "10.05"}, absolute{"0", "2", "5", "10.05"};
        const QStringList absoluteReversed{"10.05", "5", "2", "0"}, negatedReversed{"-10.05", "-5", "-2", "0"};
        const QString flown = "Flown Loudspeaker System", stack = "Ground Stacked Loudspeaker System";
        const QString point = "Point Source Array System", nPoint = "N-Point Source Array System";
        // N-point sources join their cabinets with half-splay plates, which
        // are grids: a bottom-up fan's reference is its last cabinet but for them.
        const QStringList hang{m.hang, m.hang, m.hang, m.hang}, stacked{m.stack, m.stack, m.stack, m.stack};
        const QStringList fanned{m.fan, m.fan, m.fan, m.fan};
        const QStringList plated{m.nps, m.plate, m.nps, m.plate};
        QTest::newRow("flown, front") << QByteArray("top_down") << QByteArray("vertical") << hang << true << true
                                      << flown << absolute << QList<double>{-0.0, -2, -5, -10.05} << false << -1
                                      << "" << 0.0 << 0;
        QTest::newRow("flown, rear, vertical import")
            << QByteArray("top_down") << QByteArray("vertical") << hang << false << false << flown << absolute
            << QList<double>{-0.0, -2, -5, -10.05} << false << -1 << "" << 0.0 << 14;
        QTest::newRow("ground stack, front") << QByteArray("bottom_up") << QByteArray("vertical") << stacked << true
                                             << true << stack << asRead << QList<double>{-0.0, 2, -5, -10.05} << false
                                             << -1 << "" << 0.0 << 5;
        QTest::newRow("ground stack, rear, vertical import")
            << QByteArray("bottom_up") << QByteArray("vertical") << stacked << false << false << stack << asRead
            << QList<double>{-0.0, 2, -5, -10.05} << false << -1 << "" << 0.0 << 11;
        QTest::newRow("point source, top down") << QByteArray("top_down") << QByteArray("horizontal") << fanned << true
                                                << true << point << asRead << QList<double>{0, 2, -5, -10.05}
                                                << false << 0 << "4" << 13.05 << 0;
        QTest::newRow("point source, bottom up, vertical import")
            << QByteArray("bottom_up") << QByteArray("horizontal") << fanned << false << false << point
            << absoluteReversed << QList<double>{10.05, 5, 2, -0.0} << true << 3 << "4" << -13.05 << 14;
        QTest::newRow("point source, no rig direction")
            << QByteArray("") << QByteArray("horizontal") << fanned << true << true << point << asRead
            << QList<double>{0, 2, -5, -10.05} << false << 0 << "4" << 13.05 << 0;
        QTest::newRow("N-point source, top down") << QByteArray("top_down") << QByteArray("horizontal") << plated
                                                  << true << true << nPoint << asRead
                                                  << QList<double>{0, 2, -5, -10.05} << false << 0 << "4" << 13.05
                                                  << 0;
        QTest::newRow("N-point source, bottom up, vertical import")
            << QByteArray("bottom_up") << QByteArray("horizontal") << plated << false << true << nPoint
            << negatedReversed << QList<double>{10.05, 5, 2, 0} << true << 1 << "2" << -13.05 << 0;
        QTest::newRow("N-point source, other rig direction")
            << QByteArray("sideways") << QByteArray("horizontal") << plated << true << false << nPoint << asRead
            << QList<double>{0, -2, 5, 10.05} << false << 0 << "4" << 13.05 << 14;
    }
    void kinds()
    {
        QFETCH(QByteArray, rig);
        QFETCH(QByteArray, orientation);
        QFETCH(QStringList, models);
        QFETCH(bool, horizontal);
        QFETCH(bool, front);
        QFETCH(QString, kind);
        QFETCH(QStringList, texts);
        QFETCH(QList<double>, values);
        QFETCH(bool, reversed);
        QFETCH(int, index);
        QFETCH(QString, reference);
        QFETCH(double, top);
        QFETCH(int, anchorPoint);
        const QList<QByteArray> relatives{"0.0", "-2.0", "5", "10.05"};
        QByteArray cabinets;
        for (int i = 0; i < relatives.size(); ++i)
            cabinets += KeldXTArrayCabinet(models[i], relatives[i], i, i == 0 && front ? "front" : "rear");
        log.mark();
        QVERIFY(o.Read(KeldXTArrays(KeldXTArray("Array", rig, orientation, cabinets)), horizontal));
        QVERIFY(o.f->shown.isEmpty());
        QelSystemObject *read = o.Object("Array");
        QVERIFY(read);
        QVERIFY(read->GetLayer() == o.Layer("Stage"));
        QelSystemLoudSpeakerArray *record = read->GetLsArray();
        QVERIFY(record);
        const QelSystemLoudSpeakerAnchor *anchor = record->getAnchor();
        QCOMPARE(anchor->getType(), kind);
        QCOMPARE(int(anchor->getAnchorPoint()), anchorPoint);
        QCOMPARE(QList<double>({anchor->getX(), anchor->getY(), anchor->getZ()}),
                 horizontal ? QList<double>({1.5, -2, 0}) : QList<double>({1.5, 0, -2}));
        QVERIFY(anchor->getIsCenterLine() && anchor->getIsSoloed());

        // The cabinets, in record order: bottom-up fans are reversed.
        QStringList cabinetFields, expected;
        for (const QelSystemLoudSpeakerElement *e : record->getLsSystemelement())
            cabinetFields << QStringLiteral("%1|%2|%3|%4|%5")
                                 .arg(e->getModel(), e->getSplayAngle())
                                 .arg(e->getIsCenterLine())
                                 .arg(e->getProcessorName(), e->getOutputChannel());
        for (int k = 0; k < texts.size(); ++k) {
            const int i = reversed ? texts.size() - 1 - k : k;
            expected << QStringLiteral("%1|%2|%3|Addr 10|0:%4")
                            .arg(models[i], texts[k] + kKeldXTArraysDegree)
                            .arg(i % 2 ? 0 : 1)
                            .arg(i);
        }
        QCOMPARE(cabinetFields, expected);
        QMap<QString, int> counts;
        for (const QString &model : models)
            counts[model] += 1;
        QCOMPARE(record->getCountModel(), counts);

        const bool hung = kind == QLatin1String("Flown Loudspeaker System");
        const bool stacked = kind == QLatin1String("Ground Stacked Loudspeaker System");
        const bool point = kind == QLatin1String("Point Source Array System");
        QMap<QString, QelSystemLoudSpeakerArray *> *map = hung      ? &P()->flownArrays
                                                          : stacked ? &P()->groundStackedArrays
                                                          : point   ? &P()->pointSourceArrays
                                                                    : &P()->nPointSourceArrays;
        QCOMPARE(QStringList(map->keys()), QStringList{"Array"});
        QCOMPARE(QList<int>({P()->flownCount, P()->groundStackedCount, P()->pointSourceCount, P()->nPointSourceCount}),
                 QList<int>({int(hung), int(stacked), int(point), int(!hung && !stacked && !point)}));
        QCOMPARE(anchor->getSpeakerIndex(), index);
        if (auto *fan = dynamic_cast<QelPointSourceLoudSpeakerArray *>(record)) {
            QCOMPARE(fan->getPointSourceAnchor()->getReferenceLs(), reference);
            QCOMPARE(fan->getPointSourceAnchor()->getTopSplayAngle(), top);
            QCOMPARE(fan->getPointSourceAnchor()->getIsFront(), front);
        }
        if (auto *fan = dynamic_cast<QelNPointSourceLoudSpeakerArray *>(record)) {
            QCOMPARE(fan->getNPointSourceAnchor()->getReferenceLs(), reference);
            QCOMPARE(fan->getNPointSourceAnchor()->getTopSplayAngle(), top);
            QCOMPARE(fan->getNPointSourceAnchor()->getIsFront(), front);
        }
        if (auto *hang = dynamic_cast<QelFlownLoudSpeakerArray *>(record))
            QCOMPARE(hang->getFlownAnchor()->getIsFront(), front);
        if (auto *stack = dynamic_cast<QelGroundLoudSpeakerArray *>(record))
            QCOMPARE(stack->getGroundAnchor()->getIsFront(), front);

        // Allowed splays from the flown contexts, negated for a hang; a model
        // whose constraints have none allows 0 alone.
        QStringList built = models;
        if (reversed)
            std::reverse(built.begin(), built.end());
        QList<QList<double>> allowed;
        for (const QString &model : qAsConst(built))
            allowed << (model == KeldXTArraysRoles().hang    ? QList<double>{-0.0, -2.0, -5.0}
                        : model == KeldXTArraysRoles().stack ? QList<double>{0.0, 3.0}
                        : model == KeldXTArraysRoles().nps   ? QList<double>{1.0, 4.0}
                                                             : QList<double>{0.0});
        QCOMPARE(read->GetAllowedSplayLists(), allowed);

        // Hangs and stacks carry their cabinets' centre of gravity in
        // millimetres, fans none.
        double cog[3] = {0.0, 0.0, 0.0};
        if (hung || stacked) {
            QelSystemLoudSpeakerAnchor copy(*anchor);
            P()->CalculateCOG(cog[0], cog[1], cog[2], record->getLsSystemelement(), &copy);
            for (double &c : cog)
                c *= 1000.0;
            QVERIFY2(cog[0] != 0.0 || cog[1] != 0.0 || cog[2] != 0.0, "no centre of gravity to compare with");
        }
        for (int k = 0; k < 3; ++k)
            QCOMPARE(read->GetCOGPosition()[k], cog[k]);

        QList<bool> lines{true, false, true, false};
        if (reversed)
            std::reverse(lines.begin(), lines.end());
        const double at[3] = {1.5, horizontal ? -2.0 : 0.0, horizontal ? 0.0 : -2.0};
        const double hungTurn[3] = {horizontal ? -90.0 : 0.0, horizontal ? 0.0 : -15.0, horizontal ? 15.0 : 0.0};
        const double fanTurn[3] = {horizontal ? 0.0 : 90.0, horizontal ? 0.0 : -15.0, horizontal ? 15.0 : 0.0};
        const QString difference = o.DifferenceFromBuild(
            "Array",
            [&](QelProject &p, QelSystemLoudSpeakerArray *copy) {
                (hung ? p.flownArrays : stacked ? p.groundStackedArrays : point ? p.pointSourceArrays
                                                                                : p.nPointSourceArrays)
                    .insert("Array", copy);
            },
            [&](QelProject &p) {
                if (hung)
                    return p.AddLoudSpeaker(at, hungTurn, built, values, "Stage", true, "Array", true, lines, cog[0],
                                            cog[1], cog[2], allowed, false, anchorPoint, QEL_SPEAKER_FLOWN, false,
                                            false, true, false);
                if (stacked)
                    return p.AddGSLoudSpeaker(at, hungTurn, built, values, "Stage", true, "Array", true, lines,
                                              cog[0], cog[1], cog[2], allowed, false, false, anchorPoint, true, false);
                if (point)
                    return p.AddPSLoudSpeaker(at, fanTurn, built, values, "Stage", true, "Array", true, lines, 0.0,
                                              0.0, 0.0, allowed, index, false, false, anchorPoint, true, false);
                return p.AddNPSLoudSpeaker(at, fanTurn, built, values, "Stage", true, "Array", true, lines, 0.0,
                                           0.0, 0.0, allowed, index, false, false, anchorPoint, true, false);
            });
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // The kind of a horizontal array and the reference cabinet of an
    // N-point source rigged from the bottom: grids are not counted, nor is a
    // cabinet without constraints.
    void fans_data()
    {
        const KeldXTArraysModels &m = KeldXTArraysRoles();
        QTest::addColumn<QByteArray>("rig");
        QTest::addColumn<QStringList>("models");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("reference");
        const QString point = "Point Source Array System", nPoint = "N-Point Source Array System";
        QTest::newRow("point-source successors throughout") << QByteArray("top_down") << QStringList{m.fan, m.fan}
                                                            << point << 0 << "2";
        QTest::newRow("one cabinet with N-point-source successors only")
            << QByteArray("top_down") << QStringList{m.fan, m.nps} << nPoint << 0 << "2";
        QTest::newRow("a half-splay plate between") << QByteArray("top_down") << QStringList{m.nps, m.plate, m.nps}
                                                    << nPoint << 0 << "3";
        QTest::newRow("bottom up under a grid") << QByteArray("bottom_up") << QStringList{m.npsGrid, m.nps, m.nps}
                                                << nPoint << 1 << "2";
        QTest::newRow("bottom up, a cabinet without constraints")
            << QByteArray("bottom_up") << QStringList{m.npsGrid, m.free, m.nps} << nPoint << 1 << "2";
        QTest::newRow("bottom up, all grids") << QByteArray("bottom_up") << QStringList{m.npsGrid, m.npsGrid}
                                              << nPoint << 0 << "0";
    }
    void fans()
    {
        QFETCH(QByteArray, rig);
        QFETCH(QStringList, models);
        QFETCH(QString, kind);
        QFETCH(int, index);
        QFETCH(QString, reference);
        QByteArray cabinets;
        for (int i = 0; i < models.size(); ++i)
            cabinets += KeldXTArrayCabinet(models[i], "3.0", i);
        QVERIFY(o.Read(KeldXTArrays(KeldXTArray("Fan", rig, "horizontal", cabinets))));
        QVERIFY(o.f->shown.isEmpty());
        QelSystemObject *read = o.Object("Fan");
        QVERIFY(read && read->GetLsArray());
        QCOMPARE(read->GetLsArray()->getAnchor()->getType(), kind);
        QCOMPARE(read->GetLsArray()->getAnchor()->getSpeakerIndex(), index);
        auto *nPoint = dynamic_cast<QelNPointSourceLoudSpeakerArray *>(read->GetLsArray());
        auto *point = dynamic_cast<QelPointSourceLoudSpeakerArray *>(read->GetLsArray());
        QCOMPARE(nPoint ? nPoint->getNPointSourceAnchor()->getReferenceLs()
                        : point->getPointSourceAnchor()->getReferenceLs(),
                 reference);
        // Models without constraints allow no splay at all.
        const int freeAt = models.indexOf(KeldXTArraysRoles().free);
        if (freeAt >= 0)
            QCOMPARE(read->GetAllowedSplayLists().value(models.size() - 1 - freeAt), QList<double>());
    }

    // Model texts as the older product wrote them and the models built.
    void modelNames_data()
    {
        const KeldXTArraysModels &m = KeldXTArraysRoles();
        QTest::addColumn<QByteArray>("rig");
        QTest::addColumn<QByteArray>("orientation");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("model");
        QTest::newRow("orientation marks") << QByteArray("top_down") << QByteArray("vertical")
                                           << m.hang + kKeldXTArraysDegree + "H" << m.hang;
        QTest::newRow("older designation") << QByteArray("top_down") << QByteArray("vertical")
                                           << m.older + kKeldXTArraysDegree + "V" << m.translated;
        QTest::newRow("degree sign in a ground stack")
            << QByteArray("bottom_up") << QByteArray("vertical")
            << QString(m.degrees).replace(QStringLiteral(" deg"), kKeldXTArraysDegree) << m.degrees;
        QTest::newRow("plates named in the plural") << QByteArray("top_down") << QByteArray("horizontal")
                                                    << m.plate + " Cluster Plates" << m.plate;
    }
    void modelNames()
    {
        QFETCH(QByteArray, rig);
        QFETCH(QByteArray, orientation);
        QFETCH(QString, text);
        QFETCH(QString, model);
        const KeldXTArraysModels &m = KeldXTArraysRoles();
        // A plate stands between two cabinets.
        const bool plate = model == m.plate;
        QByteArray cabinets = plate ? KeldXTArrayCabinet(m.nps, "0", 0) : QByteArray();
        cabinets += KeldXTArrayCabinet(text, "0", 1);
        if (plate)
            cabinets += KeldXTArrayCabinet(m.nps, "0", 2);
        QVERIFY(o.Read(KeldXTArrays(KeldXTArray("Array", rig, orientation, cabinets))));
        QVERIFY2(o.f->shown.isEmpty(), qPrintable(texts(o.f->shown).join(", ")));
        QelSystemObject *read = o.Object("Array");
        QVERIFY(read && read->GetLsArray());
        QCOMPARE(read->GetLsArray()->getLsSystemelement().at(plate ? 1 : 0)->getModel(), model);
    }

    // Each entry that cannot be built is left out alone, with a warning for
    // an unsupported cabinet and a line otherwise (no kind, no cabinets, more
    // cabinets than its model's arrays hold, a taken name, a refused object);
    // nothing of it stays.
    void entriesLeftOut()
    {
        const KeldXTArraysModels &m = KeldXTArraysRoles();
        auto *drawing = new TestDrawing(QEL_DXF_MODEL);
        QelLayer *plan = NewNamedLayer(P()->layerManager, "Plan");
        drawing->SetLayer(plan);
        plan->InsertObject(drawing);
        P()->layerManager->SetCurrentLayer(o.Layer("Layer 0"));
        const QByteArray two = KeldXTArrayCabinet(m.hang, "0", 0) + KeldXTArrayCabinet(m.hang, "2", 1);
        // One more cabinet than the product definition lets an array of the model hold.
        const int cap = def().RoleValue(QStringLiteral("arrayCabinetCap"), m.hang, QStringLiteral("maxCabinets")).toInt();
        QVERIFY(cap > 0);
        QByteArray tooLong;
        for (int i = 0; i <= cap; ++i)
            tooLong += KeldXTArrayCabinet(m.hang, "0", i);
        const QByteArray entries =
            KeldXTArray("Bare", "top_down", "vertical", KeldXTArrayCabinet(m.hang, "0", 0) +
                                                            KeldXTArrayCabinet(m.hangBare, "2", 1)) +
            KeldXTArray("Lacking", "top_down", "vertical",
                        KeldXTArrayCabinet("Nothing we make" + kKeldXTArraysDegree + "V", "0", 0)) +
            KeldXTArray("Stacked wrongly", "bottom_up", "vertical", KeldXTArrayCabinet(m.hang, "0", 0)) +
            KeldXTArray("No kind", "top_down", "Vertical", two) +
            KeldXTArray("Empty", "top_down", "vertical", "<loudspeakerArrayElement/>" + two) +
            KeldXTArray("Drawn", "top_down", "vertical", two, "Plan") +
            KeldXTArray("Kept", "top_down", "vertical", two) + KeldXTArray("Kept", "bottom_up", "vertical", two) +
            KeldXTArray("Layer", "top_down", "vertical", two, " Nowhere ") +
            KeldXTArray("Too long", "top_down", "vertical", tooLong);
        log.mark();
        QStringList leftOut;
        QVERIFY(o.Read(KeldXTArrays(entries), true, &leftOut));
        // Every entry left out is named, with why, for the open's summary.
        const QString unsupported = QStringLiteral("it holds a model that is not supported in it");
        QCOMPARE(leftOut, QStringList{QStringLiteral("8 loudspeakers were left out: Bare (%1), Lacking (%1), "
                                                     "Stacked wrongly (%1), No kind (its rig direction and "
                                                     "orientation name no kind of array), Empty (it has no cabinets), "
                                                     "Drawn (it could not be built), Kept (its name is empty or taken), "
                                                     "Too long (more than %2 cabinets)")
                                          .arg(unsupported)
                                          .arg(cap)});
        QCOMPARE(texts(o.f->shown),
                 QStringList({"Unsupported Loudspeaker model '" + m.hangBare + "' cannot be loaded",
                              "Unsupported Loudspeaker model 'Nothing we make' cannot be loaded",
                              "Unsupported Loudspeaker model '" + m.hang + "' cannot be loaded",
                              "Objects cannot be inserted in DXF layer"}));
        QCOMPARE(QStringList(P()->flownArrays.keys()), QStringList({"Kept", "Layer"}));
        QVERIFY(P()->groundStackedArrays.isEmpty());
        QCOMPARE(P()->flownCount, 2);
        QCOMPARE(P()->groundStackedCount, 0);
        QCOMPARE(QStringList(P()->loudspeakerObjects.keys()), QStringList({"Kept", "Layer"}));
        QVERIFY(o.Object("Layer")->GetLayer() == o.Layer("Layer 0"));
        QCOMPARE(int(plan->GetObjectList().size()), 1);
        const QStringList lines = log.messages();
        QCOMPARE(lines.filter(QStringLiteral("\"No kind\" was left out: rig direction \"top_down\" and orientation "
                                             "\"Vertical\"")).size(), 1);
        QCOMPARE(lines.filter(QStringLiteral("\"Empty\" has no cabinets")).size(), 1);
        QCOMPARE(lines.filter(QStringLiteral("\"Too long\" was left out: more than %1 cabinets").arg(cap)).size(), 1);
        QCOMPARE(lines.filter(QStringLiteral("the system \"Drawn\" was refused by the project")).size(), 1);
        QCOMPARE(lines.filter(QStringLiteral("a system named \"Kept\" was left out")).size(), 1);
        QCOMPARE(lines.filter(QStringLiteral("End   <- QelKeldXTParser::ReadVirtualLoudspeakerArrayData")).size(), 1);
    }

    // A cabinet the building pass reads untranslated, because the data holds
    // that name, is checked again: it fails there, its entry alone is left out
    // with the warning and its cabinet records are freed.
    void buildingPassCheck()
    {
        const KeldXTArraysModels &m = KeldXTArraysRoles();
        const QByteArray document = KeldXTArrays(
            KeldXTArray("Checked again", "top_down", "vertical",
                        KeldXTArrayCabinet(m.hang, "0", 0) + KeldXTArrayCabinet(m.hangBare, "2", 1)) +
            KeldXTArray("After", "top_down", "vertical", KeldXTArrayCabinet(m.hang, "0", 0)));
        const QString path = o.dir.filePath(QStringLiteral("again.xml"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(document) == document.size());
        file.close();
        QelKeldXTParser reader;
        // The validation pass always translates: the bare model passes there
        // as the hung one.
        reader.modelTranslation.insert(m.hangBare, m.hang);
        log.mark();
        QVERIFY(reader.ReadXMLData(*P(), path));
        QCOMPARE(texts(o.f->shown), QStringList{"Unsupported Loudspeaker model '" + m.hangBare + "' cannot be loaded"});
        QCOMPARE(QStringList(P()->flownArrays.keys()), QStringList{"After"});
        QCOMPARE(P()->flownCount, 1);
        QCOMPARE(log.messages().filter(QStringLiteral("End   <- QelKeldXTParser::ReadVirtualLoudspeakerArrayData")).size(),
                 1);
    }
};

QTEST_MAIN(TestKeldXTArrays)
#include "tst_keldxt_arrays.moc"
