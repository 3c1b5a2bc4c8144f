// Where a stacked element stands on the one below: the three joining rules
// of ground-stacked arrays, case by case over the product-data roles (the
// family-A ground frame and cabinets, the family-B and -C cabinets, the
// stacked subwoofer D in its mountings, the rear-facing subwoofers E, F and
// G), the rigging flags and the splays. Every rig point of every model is set
// to a value of its own, so that each case names the one point it expects;
// "unchanged" is the caller's preset (7, 7, 7).
#include "GroundStackFixture.h"

#include <QTest>

namespace {

using MemberGroundStackRules = double (LoudSpeakerData::*)[3];

// The position of a point in this list is its number, from which mark() derives the coordinates
// and expectedGroundStackRules() the expectation. Two values are also written out by hand
// elsewhere: the seventh entry, lrpRcRp1, as (7, 70, 700) in the mirrored point, and the rear top
// and bottom (second and fourth) in the rear middle check of rotationPoint(). Add new points at
// the end, or those numbers go wrong.
const QList<QPair<QString, MemberGroundStackRules>> &pointsGroundStackRules()
{
    static const QList<QPair<QString, MemberGroundStackRules>> list = {
        {"lrpFct", &LoudSpeakerData::lrpFct},       {"lrpRct", &LoudSpeakerData::lrpRct},
        {"lrpFcb", &LoudSpeakerData::lrpFcb},       {"lrpRcb", &LoudSpeakerData::lrpRcb},
        {"lrpFcRp1", &LoudSpeakerData::lrpFcRp1},   {"lrpFcRp2", &LoudSpeakerData::lrpFcRp2},
        {"lrpRcRp1", &LoudSpeakerData::lrpRcRp1},   {"lrpDdfRp1", &LoudSpeakerData::lrpDdfRp1},
        {"lrpDdfRp2", &LoudSpeakerData::lrpDdfRp2}, {"lrpDdfRp3", &LoudSpeakerData::lrpDdfRp3},
        {"grpTAp1", &LoudSpeakerData::grpTAp1},     {"grpTAp2", &LoudSpeakerData::grpTAp2},
        {"grpBAp1", &LoudSpeakerData::grpBAp1},
    };
    return list;
}

// Point n of the list gets (n + 1, 10 (n + 1), 100 (n + 1)); the depth is 500.
void mark(const QString &model)
{
    // The model's data must be loaded before this call, since the pointer is used at once;
    // initTestCase() therefore marks a model only after its LoadBox() succeeded.
    LoudSpeakerData *d = Data(model);
    for (int n = 0; n < pointsGroundStackRules().size(); ++n)
        Set(d->*pointsGroundStackRules().at(n).second, n + 1, 10 * (n + 1), 100 * (n + 1));
    // The mirrored point in expectedGroundStackRules() counts on this depth: -500 - 7 gives x =
    // -507.
    d->depth = 500;
    d->version = 1;
}

// Turns the point name of a row into coordinates. A name that is neither special nor in the list
// gives (-1, -1, -1), which is neither the preset nor a marked point, so a misspelt row fails
// instead of passing by chance. For example "lrpDdfRp1", the eighth entry, gives (8, 80, 800).
QVector3D expectedGroundStackRules(const QString &point)
{
    if (point == QLatin1String("unchanged"))
        return QVector3D(7, 7, 7);
    // The rear rig point 1 mirrored across the depth: (-500 - x, y, z).
    if (point == QLatin1String("mirroredRcRp1"))
        return QVector3D(-500 - 7, 70, 700);
    for (int n = 0; n < pointsGroundStackRules().size(); ++n)
        if (pointsGroundStackRules().at(n).first == point)
            return QVector3D(n + 1, 10 * (n + 1), 100 * (n + 1));
    return QVector3D(-1, -1, -1);
}

// The models of the cases, by token.
QHash<QString, QString> models;

// Tokens, each optionally followed by flags: "+rb" the rear bottom rig
// point, "+dr" the different rotation point, "+v2" physical data version 2.
QStringList stack(const QString &tokens)
{
    // Besides building the model list, this writes the flags and versions of the row into the
    // shared rigging and speaker data, so it has to run before the rule under test.
    QStringList out;
    for (const QString &token : tokens.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = token.split(QLatin1Char('+'));
        // A token missing from the table stands for itself, which is how "Nothing" reaches the
        // rules as an unknown model.
        const QString model = models.value(parts.first(), parts.first());
        const bool rearBottom = parts.contains(QStringLiteral("rb"));
        const bool diffRot = parts.contains(QStringLiteral("dr"));
        // The flags belong to the model, not to its place in the stack. Both are written each
        // time, so a token without "+" clears what an earlier row left behind. If a model occurs
        // twice in a row, its last token decides for both places: "plain plain2 plain+rb" sets the
        // rear bottom on the first element too. Unknown models have no row to write to.
        if (QelRigConstraintsHash::getRigConstraints(model))
            SetFlags(model, rearBottom, false, false, false, diffRot);
        // Put back to 1 unless "+v2" is given, so that the version 2 row does not leak into later
        // rows with the same model.
        if (LoudSpeakerData *d = Data(model))
            d->version = parts.contains(QStringLiteral("v2")) ? 2 : 1;
        // Unknown models are appended too, which keeps the list in step with the splays.
        out.append(model);
    }
    return out;
}

QList<double> numbers(const QString &text)
{
    QList<double> out;
    for (const QString &n : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out.append(n.toDouble());
    return out;
}

} // namespace

// Each test function runs once per row of its _data function, after initTestCase() has filled the
// model table. The rigging rows and speaker data are shared by all rows; stack() sets again the
// flags and version of each known model it names.
class TstGroundStackRules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The rigging rows must exist before the searches and checks below ask for them.
        QelRigConstraintsHash::UpdaterigConstraints();
        const QStringList cabinetsA = QelProductDefinition::BuiltIn().ModelsWithRole("flownCabinetGroup4");
        const QStringList cabinetsC = QelProductDefinition::BuiltIn().ModelsWithRole("flownCabinetGroup8");
        // Exactly two are needed: with a single model, first() and last() would be the same and
        // the rows for "the other cabinet" would repeat the first ones.
        QCOMPARE(cabinetsA.size(), 2);
        QCOMPARE(cabinetsC.size(), 2);
        models = {
            {"frame", PlainStackFrame()},
            {"frameA", RoleModel("groundStackLoweredBaseTopSwitch")},
            {"cabA", cabinetsA.first()},
            {"cabA2", cabinetsA.last()},
            {"cabB", RoleModel("flownCabinetGroup2")},
            {"cabC", cabinetsC.first()},
            {"cabC2", cabinetsC.last()},
            {"subD", RoleModel("groundStackSubwoofer", "plain")},
            {"subDRear", RoleModel("groundStackSubwoofer", "rearFacing")},
            {"subE", RoleModel("flownCabinetGroup7", "a")},
            {"subF", RoleModel("flownCabinetGroup7", "b")},
            {"plain", PlainCabinet()},
        };
        // A second plain cabinet, for cases with two different flags.
        for (const QelProductModel &m : QelProductDefinition::BuiltIn().models) {
            // Takes the first cabinet that has a rigging row, is no frame, differs from "plain"
            // and is named by no role, so that no role-bound case of the rules can apply to it. A
            // separate model is needed because flags are held per model: "plain+rb plain2" could
            // not be expressed with one.
            const QelRigConstraints *rig = QelRigConstraintsHash::getRigConstraints(m.name);
            if (rig && !rig->isGridModel() && m.name != models.value("plain")
                && QelProductDefinition::BuiltIn().roles.end()
                       == std::find_if(QelProductDefinition::BuiltIn().roles.begin(),
                                       QelProductDefinition::BuiltIn().roles.end(),
                                       [&m](const QelProductRoleRow &r) { return r.model == m.name; })) {
                models.insert("plain2", m.name);
                break;
            }
        }
        QVERIFY(models.contains("plain2"));
        // Catches a role that yields no model or a model without rigging here, with the token as
        // the message, rather than later as a puzzling wrong point.
        for (auto it = models.cbegin(); it != models.cend(); ++it) {
            QVERIFY2(!it.value().isEmpty() && QelRigConstraintsHash::getRigConstraints(it.value()),
                     qPrintable(it.key()));
        }
        // The roles the rules read, told apart.
        QVERIFY(QelStackRigRoles::IsGroundFrameA(models["frameA"]));
        QVERIFY(QelRigConstraintsHash::getRigConstraints(models["frameA"])->isGridModel());
        QVERIFY(QelRigConstraintsHash::getRigConstraints(models["frame"])->isGridModel());
        for (const char *a : {"cabA", "cabA2"})
            QVERIFY(QelStackRigRoles::IsCabinetA(models[a]));
        QVERIFY(QelStackRigRoles::IsCabinetB(models["cabB"]));
        for (const char *c : {"cabC", "cabC2"})
            QVERIFY(QelStackRigRoles::IsCabinetC(models[c]));
        QVERIFY(QelStackRigRoles::IsSubwooferD(models["subD"]) && !QelStackRigRoles::IsRearFacing(models["subD"]));
        QVERIFY(QelStackRigRoles::IsSubwooferDRearFacing(models["subDRear"]));
        QVERIFY(QelStackRigRoles::IsSubwooferERearFacing(models["subE"]));
        QVERIFY(QelStackRigRoles::IsSubwooferFGRearFacing(models["subF"]));
        // The count keeps the loop below from passing on an empty list.
        QCOMPARE(QelProductDefinition::BuiltIn().ModelsWithRole("rearFacingVariant").size(), 7);
        for (const QString &m : QelProductDefinition::BuiltIn().ModelsWithRole("rearFacingVariant"))
            QVERIFY(QelStackRigRoles::IsRearFacing(m));
        for (const char *m : {"subDRear", "subE", "subF"})
            QVERIFY(QelStackRigRoles::IsRearFacing(models[m]));
        // The role also holds the model of subE, so the test counts the matches instead of
        // expecting every member to match.
        int fg = 0;
        for (const QString &m : QelProductDefinition::BuiltIn().ModelsWithRole("flownCabinetGroup7"))
            fg += QelStackRigRoles::IsSubwooferFGRearFacing(m) ? 1 : 0;
        QCOMPARE(fg, 2);
        // Bases before their variants: a base reloads its variants' files.
        for (const char *token : {"frame", "frameA", "cabA", "cabA2", "cabB", "cabC", "cabC2", "plain", "plain2",
                                  "subD", "subDRear", "subE", "subF"}) {
            // Loading comes before marking, because mark() writes into the loaded data.
            QVERIFY2(LoadBox(models[token], QVector3D(-400, -300, -200), QVector3D(0, 300, 0)), token);
            mark(models[token]);
        }
    }

    // Tokens and splays run from the bottom element up; the rule is asked about the bottom one.
    void gridAttachmentPoint_data()
    {
        QTest::addColumn<QString>("tokens");
        QTest::addColumn<QString>("splays");
        QTest::addColumn<QString>("point");
        QTest::addColumn<bool>("frontPivot");
        QTest::newRow("frame") << "frame plain" << "0 0" << "grpTAp1" << false;
        // The second top point needs frame A, a cabinet A on it and a splay of 8. The rows after
        // this one change one condition at a time and fall back to grpTAp1.
        QTest::newRow("frame A under cabinet A at 8") << "frameA cabA" << "0 8" << "grpTAp2" << false;
        QTest::newRow("frame A under the other cabinet A at 8") << "frameA cabA2" << "0 8" << "grpTAp2" << false;
        QTest::newRow("frame A under cabinet A at -8") << "frameA cabA" << "0 -8" << "grpTAp1" << false;
        QTest::newRow("frame A under cabinet B at 8") << "frameA cabB" << "0 8" << "grpTAp1" << false;
        QTest::newRow("frame A alone") << "frameA" << "0" << "grpTAp1" << false;
        QTest::newRow("another frame under cabinet A at 8") << "frame cabA" << "0 8" << "grpTAp1" << false;
        // With the rear bottom flag on the base, the element above decides: a frame, nothing or an
        // unknown model leaves the preset alone.
        QTest::newRow("rear bottom under a frame") << "plain+rb frame" << "0 0" << "unchanged" << false;
        QTest::newRow("rear bottom alone") << "plain+rb" << "0" << "unchanged" << false;
        QTest::newRow("rear bottom under an unknown model") << "plain+rb Nothing" << "0 0" << "unchanged" << false;
        QTest::newRow("rear bottom under rear bottom") << "plain+rb plain2+rb" << "0 0" << "lrpRcRp1" << false;
        // Cabinets A and B are the cases in this table that also raise the front pivot flag, which
        // the rotation point rule takes as input.
        QTest::newRow("rear bottom under cabinet A") << "plain+rb cabA" << "0 0" << "lrpFcRp1" << true;
        QTest::newRow("rear bottom under cabinet B") << "plain+rb cabB" << "0 0" << "lrpFct" << true;
        QTest::newRow("rear bottom under a plain cabinet") << "plain+rb plain2" << "0 0" << "lrpFct" << false;
        QTest::newRow("plain") << "plain plain2" << "0 0" << "lrpFct" << false;
        QTest::newRow("subwoofer D") << "subD plain" << "0 0" << "lrpRct" << false;
        QTest::newRow("subwoofer D alone") << "subD" << "0" << "lrpRct" << false;
        QTest::newRow("subwoofer D under cabinet C") << "subD cabC" << "0 0" << "lrpFct" << false;
        QTest::newRow("subwoofer D under the other cabinet C") << "subD cabC2" << "0 0" << "lrpFct" << false;
        QTest::newRow("unknown model") << "Nothing plain" << "0 0" << "unchanged" << false;
    }
    void gridAttachmentPoint()
    {
        QFETCH(QString, tokens);
        QFETCH(QString, splays);
        QFETCH(QString, point);
        QFETCH(bool, frontPivot);
        // The preset shows whether the rule wrote at all; pivot starts false, so a true result can
        // only come from the rule.
        double out[3] = {7, 7, 7};
        bool pivot = false;
        // stack() runs as an argument, so the flags and versions are in place before the rule
        // reads them.
        QelRiggingCalculation::GetGSGridAttachmentPoint(out, stack(tokens), numbers(splays), pivot);
        QCOMPARE(QVector3D(out[0], out[1], out[2]), expectedGroundStackRules(point));
        QCOMPARE(pivot, frontPivot);
    }

    void rotationPoint_data()
    {
        QTest::addColumn<QString>("tokens");
        QTest::addColumn<QString>("splays");
        QTest::addColumn<bool>("pivotBefore");
        QTest::addColumn<QString>("point");
        QTest::addColumn<bool>("pivotAfter");
        QTest::newRow("frame keeps the flag") << "plain frame" << "0 0" << true << "grpBAp1" << true;
        QTest::newRow("front pivot") << "plain plain2" << "0 0" << true << "lrpFcb" << false;
        QTest::newRow("front pivot, cabinet B") << "plain cabB" << "0 0" << true << "lrpDdfRp1" << false;
        // Fixes the order of the tests inside the rule: with the same stack and splay, the front
        // pivot gives lrpFcb, while without it the next row gives lrpDdfRp1.
        QTest::newRow("front pivot before the rotation point rule") << "plain plain2+dr" << "0 7" << true << "lrpFcb"
                                                                    << false;
        // The limit lies between the two rows: 7 takes lrpDdfRp1, 6 still takes lrpDdfRp2.
        QTest::newRow("rotation point above 6") << "plain plain2+dr" << "0 7" << false << "lrpDdfRp1" << false;
        QTest::newRow("rotation point at 6") << "plain plain2+dr" << "0 6" << false << "lrpDdfRp2" << false;
        QTest::newRow("rear bottom") << "plain plain2+rb" << "0 0" << false << "lrpRcb" << false;
        QTest::newRow("rear bottom, subwoofer E") << "plain subE+rb" << "0 0" << false << "lrpFcb" << false;
        QTest::newRow("rear bottom, subwoofer F") << "plain subF+rb" << "0 0" << false << "lrpFcb" << false;
        QTest::newRow("plain") << "plain plain2" << "0 0" << false << "lrpFcb" << false;
        // Needs both the second place and a splay of 8; a splay of 7 or the third place gives the
        // plain lrpFcb.
        QTest::newRow("cabinet A second at 8") << "plain cabA" << "0 8" << false << "lrpRcb" << false;
        QTest::newRow("cabinet A second at 7") << "plain cabA" << "0 7" << false << "lrpFcb" << false;
        QTest::newRow("cabinet A third at 8") << "plain plain2 cabA" << "0 0 8" << false << "lrpFcb" << false;
        QTest::newRow("cabinet B") << "plain cabB" << "0 0" << false << "lrpDdfRp1" << false;
        QTest::newRow("cabinet C") << "plain cabC" << "0 0" << false << "lrpDdfRp1" << false;
        QTest::newRow("subwoofer D") << "plain subD" << "0 0" << false << "lrpDdfRp3" << false;
        QTest::newRow("subwoofer D rear-facing") << "plain subDRear" << "0 0" << false << "lrpDdfRp3" << false;
        QTest::newRow("unknown model keeps the flag") << "plain Nothing" << "0 0" << true << "unchanged" << true;
    }
    void rotationPoint()
    {
        QFETCH(QString, tokens);
        QFETCH(QString, splays);
        QFETCH(bool, pivotBefore);
        QFETCH(QString, point);
        QFETCH(bool, pivotAfter);
        const QStringList list = stack(tokens);
        // The rule is asked about the top element, so "plain plain2 cabA" tests index 2.
        const int i = list.size() - 1;
        double out[3] = {7, 7, 7}, rearMiddle[3] = {7, 7, 7};
        bool pivot = pivotBefore;
        QelRiggingCalculation::GetGSSpeakerRotationPoint(out, list, numbers(splays), i, rearMiddle, pivot);
        QCOMPARE(QVector3D(out[0], out[1], out[2]), expectedGroundStackRules(point));
        QCOMPARE(pivot, pivotAfter);
        // A cabinet's rear middle: between its rear top (2, 20, 200) and rear
        // bottom (4, 40, 400) points.
        const LoudSpeakerData *d = Data(list.at(i));
        const QelRigConstraints *rig = QelRigConstraintsHash::getRigConstraints(list.at(i));
        // Frames and unknown models are left out of this check. For cabinets the midpoint is the
        // same whichever rotation point was chosen: (2 + 4) / 2 = 3, and likewise 30 and 300.
        if (d && rig && !rig->isGridModel())
            QCOMPARE(QVector3D(rearMiddle[0], rearMiddle[1], rearMiddle[2]), QVector3D(3, 30, 300));
    }

    // The rule is asked about index 1 in every row, so the third token, where there is one, is the
    // element standing on it.
    void nextAttachmentPoint_data()
    {
        QTest::addColumn<QString>("tokens");
        QTest::addColumn<QString>("splays");
        QTest::addColumn<QString>("point");
        QTest::addColumn<bool>("frontPivot");
        QTest::newRow("frame") << "plain frame plain2" << "0 0 0" << "grpTAp1" << false;
        QTest::newRow("top plain") << "plain plain2" << "0 0" << "lrpFct" << false;
        QTest::newRow("top rear bottom") << "plain plain2+rb" << "0 0" << "lrpRct" << false;
        QTest::newRow("under a frame") << "plain plain2+rb frame" << "0 0 0" << "lrpRct" << false;
        QTest::newRow("under an unknown model") << "plain plain2 Nothing" << "0 0 0" << "lrpFct" << false;
        QTest::newRow("under rear bottom") << "plain plain2 plain+rb" << "0 0 0" << "lrpRct" << false;
        // The flag that matters here sits on the element above, and cabinets A and B again raise
        // the front pivot.
        QTest::newRow("under cabinet A rear bottom") << "plain plain2 cabA+rb" << "0 0 0" << "lrpFcRp1" << true;
        QTest::newRow("under cabinet B rear bottom") << "plain plain2 cabB+rb" << "0 0 0" << "lrpRct" << true;
        QTest::newRow("subwoofer E under rear bottom") << "plain subE plain+rb" << "0 0 0" << "lrpFcRp1" << false;
        // With version 1 data, x becomes -500 - 7 = -507 while y and z stay 70 and 700; version 2
        // data takes lrpFcRp1 instead.
        QTest::newRow("subwoofer F under rear bottom") << "plain subF plain+rb" << "0 0 0" << "mirroredRcRp1"
                                                       << false;
        QTest::newRow("subwoofer F, version 2") << "plain subF+v2 plain+rb" << "0 0 0" << "lrpFcRp1" << false;
        QTest::newRow("under a plain cabinet") << "plain plain2 plain" << "0 0 0" << "lrpFct" << false;
        QTest::newRow("subwoofer D") << "plain subD plain" << "0 0 0" << "lrpRct" << false;
        QTest::newRow("subwoofer D rear-facing") << "plain subDRear plain" << "0 0 0" << "lrpRct" << false;
        QTest::newRow("subwoofer D under cabinet C") << "plain subD cabC" << "0 0 0" << "lrpFct" << false;
        QTest::newRow("under cabinet A at 10") << "plain plain2 cabA" << "0 0 10" << "lrpFcRp1" << false;
        // Above a splay of 10 the second front point takes over, and the next row shows that this
        // also outranks the lrpRct of subwoofer D.
        QTest::newRow("under cabinet A at 11") << "plain plain2 cabA" << "0 0 11" << "lrpFcRp2" << false;
        QTest::newRow("subwoofer D under cabinet A at 11") << "plain subD cabA" << "0 0 11" << "lrpFcRp2" << false;
        QTest::newRow("unknown model") << "plain Nothing plain2" << "0 0 0" << "unchanged" << false;
    }
    void nextAttachmentPoint()
    {
        QFETCH(QString, tokens);
        QFETCH(QString, splays);
        QFETCH(QString, point);
        QFETCH(bool, frontPivot);
        double out[3] = {7, 7, 7};
        bool pivot = false;
        QelRiggingCalculation::GetGSNextSpeakerAttachmentPoint(out, stack(tokens), numbers(splays), 1, pivot);
        QCOMPARE(QVector3D(out[0], out[1], out[2]), expectedGroundStackRules(point));
        QCOMPARE(pivot, frontPivot);
    }
};

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TstGroundStackRules)
#include "tst_ground_stack_rules.moc"
