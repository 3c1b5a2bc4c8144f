// Where two elements of a hung array join: the frame attachment point, the
// rotation point and the next attachment point, each general rule and each
// model rule of the rigging sets, with a row in which it fires and one in
// which it does not (thresholds on both sides). Every model's points carry a
// code in x (front rotation point 1 is 1, 2 is 2, front top 3, ...), so the
// chosen point is read off the output; a mirrored point is -depth - code with
// depth 1000. Models are named by their roles. Also: the frames' pick-up points
// of physical-data version 2, the corner replacements, and the rigging sets'
// sizes and their agreement with the drawn array's roles.
#include "RiggingCalculationFixture.h"

#include <QSet>
#include <QTest>

namespace {

// Codes run from 1 to 26 without a gap, so two points never share a value and 0 stays free to mean
// that no coded point was written. A failing row can be read back by number: an actual 14 where 13
// was expected means B_AP2 was chosen instead of B_AP1. Inserting a name shifts the later codes,
// which is harmless as long as rows use the names and not the numbers.
enum Code {
    FC_RP1 = 1, FC_RP2, FCT, RCT, FCB, RCB, MCT, MCB, RC_RP1, DDF1, DDF2, DDF3,
    B_AP1, B_AP2, B_AP3, B_AP4, AUX1, AUX2, T_AP1, T_AP2, FOSB1, FOSB2, FOSB3, FOSB4, FRM, RRM
};
// Much larger than the highest code, so mirrored values fall between -1001 and -1026 and cannot be
// confused with plain ones. B_AP1 mirrored is -1000 - 13 = -1013.
constexpr double kDepth = 1000;

const QelProductDefinition &def()
{
    return QelProductDefinition::BuiltIn();
}

// Picks the first grid model that has no role row at all, so that no rigging set can claim it and
// only the general rules apply. Returns an empty string when there is none, which initTestCase
// turns into a failure.
QString plainFrame()
{
    for (const QelProductModel &m : def().models) {
        const QelRigConstraints *rig = QelRigConstraintsHash::getRigConstraints(m.name);
        if (!rig || !rig->isGridModel())
            continue;
        // One role row is enough to disqualify the model, whatever the role, because that role may
        // be one that a set rule tests.
        bool named = false;
        for (const QelProductRoleRow &row : def().roles)
            named = named || row.model == m.name;
        if (!named)
            return m.name;
    }
    return QString();
}

// Searches the models of one role for the first whose row holds the given text under the key. The
// value is compared as a string. No match gives an empty string, which prepare reports together
// with the spec.
QString withValue(const QString &role, const QString &key, const QString &value)
{
    for (const QString &m : def().ModelsWithRole(role)) {
        const QelProductRoleRow *row = def().RoleRow(role, m);
        if (row && row->values.value(key).toString() == value)
            return m;
    }
    return QString();
}

// "frame", "cab", "unknown", "s<n>[#k]" (row k of rigging set n), "l<n>:<label>",
// "f<n>:<facing>", "p<n>:<pickup>", "K7a", "K7b".
QString model(const QString &spec)
{
    // The fixed words have to be matched before the letter switch: "frame" starts with f and would
    // otherwise be parsed as a facing spec with number 0.
    if (spec == "frame")
        return plainFrame();
    if (spec == "cab")
        return PlainCabinet();
    if (spec == "unknown")
        return QStringLiteral("No Such Model 7");
    if (spec == "K7a" || spec == "K7b")
        return withValue("flownCabinetGroup7", "variant", spec.right(1));
    const QString rest = spec.mid(1);
    const int colon = rest.indexOf(':');
    // The set number ends at the colon if there is one, otherwise at the hash. "l21:base" gives n
    // = 21 with "base" after the colon; "s16#1" has no colon, so the part before the hash gives
    // 16.
    const int n = (colon < 0 ? rest.section('#', 0, 0) : rest.left(colon)).toInt();
    const QString role = QelFlownRigRoles::SetRole(n);
    switch (spec.at(0).toLatin1()) {
    // Without a hash the section is empty and converts to 0, so "s17" means the first row of set
    // 17 and "s16#1" the second row of set 16. An index beyond the set gives an empty name, not a
    // crash.
    case 's': return def().ModelsWithRole(role).value(rest.section('#', 1, 1).toInt());
    case 'l': return QelFlownRigRoles::Labelled(n, rest.mid(colon + 1));
    case 'f': return withValue(role, "facing", rest.mid(colon + 1));
    case 'p': return withValue(role, "pickup", rest.mid(colon + 1));
    }
    return QString();
}

// Loads the model once with its coded points.
void loadCoded(const QString &name)
{
    // Lives for the whole run, so a model is coded once and its points carry over into later rows
    // and test functions. A test that moves a point must therefore put it back itself.
    static QSet<QString> loaded;
    if (loaded.contains(name) || !QelRigConstraintsHash::getRigConstraints(name))
        return;
    // The check returns from this function on failure, before the name is recorded, so a model
    // that did not load is tried again by the next row that uses it.
    QVERIFY2(LoadBox(name, QVector3D(-400, -300, -200), QVector3D(0, 300, 0)), qPrintable(name));
    LoudSpeakerData *d = Data(name);
    // Pairs each point of the data with its code. A point that a new rule can choose needs an
    // entry here and a code of its own, or its rows cannot tell it from another point.
    const struct { double *p; Code code; } points[] = {
        {d->lrpFcRp1, FC_RP1}, {d->lrpFcRp2, FC_RP2}, {d->lrpFct, FCT}, {d->lrpRct, RCT}, {d->lrpFcb, FCB},
        {d->lrpRcb, RCB}, {d->lrpMct, MCT}, {d->lrpMcb, MCB}, {d->lrpRcRp1, RC_RP1}, {d->lrpDdfRp1, DDF1},
        {d->lrpDdfRp2, DDF2}, {d->lrpDdfRp3, DDF3}, {d->grpBAp1, B_AP1}, {d->grpBAp2, B_AP2}, {d->grpBAp3, B_AP3},
        {d->grpBAp4, B_AP4}, {d->rearwardGridPoint1, AUX1}, {d->rearwardGridPoint2, AUX2}, {d->grpTAp1, T_AP1},
        {d->grpTAp2, T_AP2}, {d->grpFosbAp1, FOSB1}, {d->grpFosbAp2, FOSB2}, {d->grpFosbAp3, FOSB3},
        {d->grpFosbAp4, FOSB4}, {d->grpFrm, FRM}, {d->grpRrm, RRM}};
    for (const auto &p : points)
        Set(p.p, p.code, 0, 0);
    // These two points get ordinary positions and no code, so a result of 0 or -400 does not
    // identify a choice from the table above.
    Set(d->grpFlm, 0, 0, 0);
    Set(d->grpRlm, -400, 0, 0);
    // Replaces whatever depth the 400 deep box gave, so that mirroring uses kDepth and yields
    // -1000 - code.
    d->depth = kDepth;
    d->version = 0;
    loaded.insert(name);
}

// Models of the row, loaded, their flags cleared and then set as the row
// says ("<index>:<flag>"), versions set to 2 where listed.
QStringList prepare(const QStringList &specs, const QStringList &flags, const QList<int> &version2)
{
    // Works in two passes: first every model is resolved, loaded and reset, then the flags and
    // versions are applied. Merging the passes would break rows that list a model twice, as "cab",
    // "cab" does, because resetting the second entry would clear what the first had just been
    // given.
    QStringList models;
    for (const QString &s : specs) {
        const QString m = model(s);
        // QVERIFY2 contains a plain return, which does not compile in a function returning a list,
        // hence the lambda. It only leaves the lambda: the row is marked as failed, but prepare
        // carries on.
        [&] { QVERIFY2(!m.isEmpty(), qPrintable(s)); }();
        loadCoded(m);
        SetFlags(m);
        // Undoes a version 2 set by an earlier row, since the data outlive the row. A model
        // without data, such as the unknown one, is passed over.
        if (LoudSpeakerData *d = Data(m))
            d->version = 0;
        models.append(m);
    }
    // Flags are looked up by model name, so in a row that repeats a model "2:diffRot" reaches
    // every position of that model, not just index 2. The index must point to a model that has
    // constraints. A flag not listed here, such as "1:rearHung", changes nothing in this loop and
    // is left to the test function.
    for (const QString &f : flags) {
        const QString &m = models.at(f.section(':', 0, 0).toInt());
        QelRigConstraints *rig = QelRigConstraintsHash::getRigConstraints(m);
        const QString flag = f.section(':', 1);
        if (flag == "rearBottom") rig->setIsRearBottomRigPoint(true);
        if (flag == "front") rig->setIsFrontAttachmentPoint(true);
        if (flag == "rear") rig->setIsRearAttachmentPoint(true);
        if (flag == "oneRot") rig->setIsOneRotationPoint(true);
        if (flag == "diffRot") rig->setDiffRotPoint(true);
    }
    // The listed index must belong to a model with loaded data, because the pointer is used
    // without a check.
    for (int i : version2)
        Data(models.at(i))->version = 2;
    return models;
}

} // namespace

// Each test is a slot paired with a slot of the same name ending in _data that supplies its rows.
// The helpers columns and row stay outside the slots section, since Qt Test would otherwise run
// them as tests. The calculation object is created anew in each test, but model data and
// constraints are shared, which is why rows go through prepare.
class TstFlownRigRules : public QObject
{
    Q_OBJECT

    void columns()
    {
        // The attachment and rotation tables share this layout, though not every test fetches all
        // of it: gridAttachment, for one, has no use for index and hung. The order must match the
        // stream order in row, as Qt Test assigns values to columns by position and checks their
        // types.
        QTest::addColumn<QStringList>("specs");
        QTest::addColumn<QList<double>>("splays");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("hung");
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<QList<int>>("version2");
        QTest::addColumn<double>("expected");
    }
    // Taking expected as a double lets rows pass an enum code directly. Streamed as it is, a code
    // would not match the double column, which is why tables that bypass this helper cast with
    // double(FRM).
    void row(const char *name, const QStringList &specs, const QList<double> &splays, int index, double expected,
             const QStringList &flags = {}, bool hung = false, const QList<int> &version2 = {})
    {
        QTest::newRow(name) << specs << splays << index << hung << flags << version2 << expected;
    }

private slots:
    // Qt Test runs this once before the other tests. The constraints have to be filled first,
    // because plainFrame and loadCoded both look models up there. The two plain models are checked
    // here since most rows lean on them.
    void initTestCase()
    {
        QelRigConstraintsHash::UpdaterigConstraints();
        QVERIFY(!plainFrame().isEmpty());
        QVERIFY(!PlainCabinet().isEmpty());
    }

    // Every row asks for the point on element 0, with the elements below it supplying the context.
    // Rows differing only in splay or neighbour form a pair around one rule: set 6 forward gives
    // 13 at -5 and 14 at -5.5, but stays at 13 when a different cabinet hangs below.
    void gridAttachment_data()
    {
        columns();
        row("plain frame", {"frame"}, {0}, 0, B_AP1);
        row("set 1 first", {"s1#0"}, {0}, 0, AUX1);
        row("set 1 second", {"s1#1"}, {0}, 0, AUX1);
        row("set 2", {"s2#0"}, {0}, 0, B_AP3);
        row("set 3", {"s3#0"}, {0}, 0, B_AP4);
        row("set 3 mirrored (set 4)", {"s4#0"}, {0}, 0, -kDepth - B_AP1);
        row("set 5", {"s5#0"}, {0}, 0, B_AP2);
        row("set 6 forward, its cabinet at -5", {"f6:forward", "s7"}, {0, -5}, 0, B_AP1);
        row("set 6 forward, its cabinet at -5.5", {"f6:forward", "s7"}, {0, -5.5}, 0, B_AP2);
        row("set 6 forward, another cabinet", {"f6:forward", "cab"}, {0, -5.5}, 0, B_AP1);
        row("set 6 rearward, its cabinet at -5", {"f6:rearward", "s7"}, {0, -5}, 0, B_AP3);
        row("set 6 rearward, its cabinet at -6", {"f6:rearward", "s7"}, {0, -6}, 0, B_AP4);
        // The same frame is also in set 2. With nothing below it the set 6 rule has no cabinet to
        // judge, and the set 2 point applies.
        row("set 6 rearward alone (set 2)", {"f6:rearward"}, {0}, 0, B_AP3);
        // The set 9 choice is not a single threshold: 0 and -5 both give AUX1 (17), while -4.9 in
        // between gives AUX2 (18). All three splays are needed to pin that down.
        row("set 9 at 0", {"s9", "cab"}, {0, 0}, 0, AUX1);
        row("set 9 at -5", {"s9", "cab"}, {0, -5}, 0, AUX1);
        row("set 9 at -4.9", {"s9", "cab"}, {0, -4.9}, 0, AUX2);
        row("set 9 alone (set 1)", {"s9"}, {0}, 0, AUX1);
        row("set 10 over set 11", {"s10", "s11#0"}, {0, 0}, 0, AUX1);
        // A cabinet hung by a point in its front half (every coded point is)
        // takes the rear point mirrored to the front.
        row("set 10 over another cabinet (set 4)", {"s10", "cab"}, {0, 0}, 0, -kDepth - B_AP3);
        // The mirrored rear point is -1000 - 15 = -1015. The set 4 frame with nothing below it
        // gives -1013 instead, so the cabinet underneath decides which point is mirrored.
        row("set 4 over a cabinet", {"s4#1", "cab"}, {0, 0}, 0, -kDepth - B_AP3);
        // A cabinet hung by a point behind its middle ("rearHung": its
        // rotation point moved back for the row).
        row("set 4 over a cabinet hung by its rear", {"s4#1", "cab"}, {0, 0}, 0, -kDepth - B_AP1, {"1:rearHung"});
        // The rear-hung cabinet overrides the set 1 point, which would be AUX1, and also the plain
        // frame's B_AP1. The set 5 row below shows a frame that keeps its own B_AP2 regardless.
        row("set 1 over a cabinet hung by its rear", {"s1#1", "cab"}, {0, 0}, 0, B_AP3, {"1:rearHung"});
        row("plain frame over a cabinet hung by its rear", {"frame", "cab"}, {0, 0}, 0, B_AP3, {"1:rearHung"});
        row("set 5 over a cabinet hung by its rear", {"s5#0", "cab"}, {0, 0}, 0, B_AP2, {"1:rearHung"});
        // Only a frame has a grid attachment point. With a cabinet or an unknown model on top, the
        // output is still zero after the call.
        row("cabinet on top", {"cab", "cab"}, {0, 0}, 0, 0);
        row("unknown on top", {"unknown", "cab"}, {0, 0}, 0, 0);
    }
    void gridAttachment()
    {
        QFETCH(QStringList, specs);
        QFETCH(QList<double>, splays);
        QFETCH(QStringList, flags);
        QFETCH(QList<int>, version2);
        QFETCH(double, expected);
        const QStringList models = prepare(specs, flags, version2);
        // The rear-hung cabinet's rotation point behind its middle, for this
        // row only.
        LoudSpeakerData *rearHung = flags.contains(QStringLiteral("1:rearHung")) ? Data(models.at(1)) : nullptr;
        // The depth runs towards negative x, so the middle of a 1000 deep cabinet is at -500. All
        // codes lie in front of it, and -750 lies clearly behind it.
        if (rearHung)
            rearHung->lrpFcRp1[0] = -0.75 * kDepth;
        // Starts at zero, which is no code, so a call that writes nothing cannot pass for a chosen
        // point.
        double out[3] = {0, 0, 0};
        QelRiggingCalculation().GetGridAttachmentPoint(out, models, splays);
        // Restored before the comparison, because QCOMPARE returns on failure and loadCoded will
        // not code this model again. Left at -750, the point would upset every later row using the
        // cabinet.
        if (rearHung)
            rearHung->lrpFcRp1[0] = FC_RP1;
        QCOMPARE(out[0], expected);
    }

    // The point is requested for the element at index, and hung says whether that element hangs
    // directly below a frame inside the array. The flag moves the limit between the first and
    // second point: -10 without it, -5 with it, and -6 when the cabinet also has a different
    // rotation point.
    void rotationPoint_data()
    {
        columns();
        row("-10 takes the first", {"frame", "cab"}, {0, -10}, 1, FC_RP1);
        row("-10.5 takes the second", {"frame", "cab"}, {0, -10.5}, 1, FC_RP2);
        row("below a frame -5", {"frame", "cab"}, {0, -5}, 1, FC_RP1, {}, true);
        row("below a frame -5.5", {"frame", "cab"}, {0, -5.5}, 1, FC_RP2, {}, true);
        row("below a frame, different point, -6", {"frame", "cab"}, {0, -6}, 1, FC_RP1, {"1:diffRot"}, true);
        row("below a frame, different point, -6.5", {"frame", "cab"}, {0, -6.5}, 1, FC_RP2, {"1:diffRot"}, true);
        // A frame from set 26 above switches the cabinet to its front top point (3). The next row
        // puts a plain frame in the same place and gets the usual first point (1).
        row("below a set 26 frame", {"frame", "s26#0", "cab"}, {0, 0, 0}, 2, FCT, {}, true);
        row("below another frame", {"frame", "frame", "cab"}, {0, 0, 0}, 2, FC_RP1, {}, true);
        row("below a frame, one point", {"frame", "cab"}, {0, 0}, 1, RC_RP1, {"1:oneRot"}, true);
        row("different point", {"frame", "cab"}, {0, 0}, 1, FCT, {"1:diffRot"});
        row("frame inside", {"frame", "cab", "frame"}, {0, 0, 0}, 2, T_AP2);
        row("set 25 frame inside", {"frame", "cab", "s25"}, {0, 0, 0}, 2, T_AP1);
        row("unknown", {"frame", "unknown"}, {0, 0}, 1, 0);
        // For this set the position counts: the front top point holds only directly below the head
        // element, and one place further down the general rule is back.
        row("set 16 second", {"frame", "s16#1"}, {0, 0}, 1, FCT);
        row("set 16 third", {"frame", "cab", "s16#1"}, {0, 0, 0}, 2, FC_RP1);
        row("set 17 second", {"frame", "s17"}, {0, 0}, 1, FCT);
        row("below set 17", {"frame", "s17", "cab"}, {0, 0, 0}, 2, FCT);
        // Both conditions must hold, set 18 above and a splay beyond -5. The next two rows drop
        // one condition each and fall back to the first point.
        row("set 19 below set 18 at -5.5", {"frame", "s18", "s19#0"}, {0, 0, -5.5}, 2, FC_RP2);
        row("set 19 below set 18 at -5", {"frame", "s18", "s19#0"}, {0, 0, -5}, 2, FC_RP1);
        row("set 19 below another at -5.5", {"frame", "cab", "s19#0"}, {0, 0, -5.5}, 2, FC_RP1);
        row("set 20 third", {"frame", "cab", "s20"}, {0, 0, 0}, 2, FCT);
        row("set 21 base second", {"frame", "l21:base"}, {0, 0}, 1, FCT);
        row("set 21 rear front-and-middle second", {"frame", "l21:rearFacingFrontAndMiddle"}, {0, 0}, 1, RCT);
        row("set 21 rear front-and-middle third", {"frame", "cab", "l21:rearFacingFrontAndMiddle"}, {0, 0, 0}, 2,
            FC_RP1);
        // Zero splay is the special case here: at 0 the base model turns about RC_RP1 (9), at 1
        // about FC_RP1 (1). Further down, the rear-facing model behaves the other way round, with
        // 1 at 0 and 9 at 2.
        row("set 21 base third at 0", {"frame", "cab", "l21:base"}, {0, 0, 0}, 2, RC_RP1);
        row("set 21 base third at 1", {"frame", "cab", "l21:base"}, {0, 0, 1}, 2, FC_RP1);
        row("set 21 front front-and-middle at 0", {"frame", "l21:frontFacingFrontAndMiddle"}, {0, 0}, 1, RC_RP1);
        row("set 21 front front-and-middle at 2", {"frame", "l21:frontFacingFrontAndMiddle"}, {0, 2}, 1, FC_RP1);
        row("set 21 rear-facing at 0", {"frame", "l21:rearFacing"}, {0, 0}, 1, FC_RP1);
        row("set 21 rear-facing at 2", {"frame", "l21:rearFacing"}, {0, 2}, 1, RC_RP1);
        row("set 21 front-facing", {"frame", "l21:frontFacing"}, {0, 0}, 1, FC_RP1);
        // The mounting rule is judged on the element being placed, not on
        // whatever hangs second.
        row("cabinet below set 21 front front-and-middle", {"frame", "l21:frontFacingFrontAndMiddle", "cab"},
            {0, 0, 0}, 2, FC_RP1);
        // At -11 a plain cabinet has passed the -10 limit and takes the second point, as the next
        // row shows. This model stays on its first point, even though the one-point flag gives
        // other cabinets RC_RP1.
        row("first-point rear-facing at -11", {"frame", "K7a"}, {0, -11}, 1, FC_RP1, {"1:oneRot"});
        row("plain at -11", {"frame", "cab"}, {0, -11}, 1, FC_RP2);
        row("one point", {"frame", "cab"}, {0, 0}, 1, RC_RP1, {"1:oneRot"});
        // Gives -1000 - 9 = -1009. The mirroring needs both the flag and data older than version
        // 2: the two rows after it remove one condition each and get the plain first point.
        row("mirrored rear-facing, one point", {"frame", "K7b"}, {0, 0}, 1, -kDepth - RC_RP1, {"1:oneRot"});
        row("mirrored rear-facing, one point, version 2", {"frame", "K7b"}, {0, 0}, 1, FC_RP1, {"1:oneRot"}, false,
            {1});
        row("mirrored rear-facing without one point", {"frame", "K7b"}, {0, 0}, 1, FC_RP1);
        // Splays 0 and -5 give the front top point and -3 between them gives the rear top point,
        // so the rule cannot be reduced to one limit. Under set 8 the -3 case returns to the front
        // top point.
        row("set 22 second at 0", {"frame", "l22:c2"}, {0, 0}, 1, FCT);
        row("set 22 second at -5", {"frame", "l22:c2"}, {0, -5}, 1, FCT);
        row("set 22 second at -3", {"frame", "l22:c2"}, {0, -3}, 1, RCT);
        row("set 22 second under set 8 at -3", {"s8", "l22:c2"}, {0, -3}, 1, FCT);
        row("set 22 third", {"frame", "cab", "l22:c1"}, {0, 0, -3}, 2, FCT);
        // Below either c1 model of set 23 the rear top point applies at -5, but no longer at -4.
        row("set 22 below front-facing c1 at -5", {"frame", "l23:frontFacingC1", "l22:c1"}, {0, 0, -5}, 2, RCT);
        row("set 22 below middle-slot c1 at -5", {"frame", "l23:middleSlotC1", "l22:c1"}, {0, 0, -5}, 2, RCT);
        row("set 22 below front-facing c1 at -4", {"frame", "l23:frontFacingC1", "l22:c1"}, {0, 0, -4}, 2, FCT);
        row("set 23", {"frame", "cab", "l23:frontFacing"}, {0, 0, 0}, 2, RCT);
        // Set 11 lies inside set 23, yet under a set 10 frame it takes the front top point where
        // other set 23 models take the rear top point. The narrower rule has to win.
        row("set 11 under set 10", {"s10", "s11#0"}, {0, 0}, 1, FCT);
        row("set 23 under set 10", {"s10", "l23:frontFacing"}, {0, 0}, 1, RCT);
        row("set 23 rear-facing", {"frame", "l23:rearFacing"}, {0, 0}, 1, FCT);
        row("set 23 rear-facing middle slot", {"frame", "l23:rearFacingMiddleSlot"}, {0, 0}, 1, FCT);
    }
    void rotationPoint()
    {
        QFETCH(QStringList, specs);
        QFETCH(QList<double>, splays);
        QFETCH(int, index);
        QFETCH(bool, hung);
        QFETCH(QStringList, flags);
        QFETCH(QList<int>, version2);
        QFETCH(double, expected);
        const QStringList models = prepare(specs, flags, version2);
        double out[3] = {0, 0, 0};
        // The flag is passed in and changed by the call, so a copy is used and the row's value
        // stays available for the check at the end.
        bool flag = hung;
        QelRiggingCalculation().GetSpeakerRotationPoint(out, models, splays, flag, index);
        QCOMPARE(out[0], expected);
        // A cabinet clears the flag; a frame or a model without data leaves it.
        const QelRigConstraints *rig = QelRigConstraintsHash::getRigConstraints(models.at(index));
        QCOMPARE(flag, rig && !rig->isGridModel() ? false : hung);
    }

    // The point is requested on the element at index, where the next one will hang, so most rules
    // look at the element at index + 1 and its splay. Flags marked 2: therefore belong to the
    // element below, not to the one being asked.
    void nextAttachment_data()
    {
        columns();
        row("frame with both points", {"frame", "cab", "frame"}, {0, 0, 0}, 2, B_AP1, {"2:front", "2:rear"});
        row("frame with the front point only", {"frame", "cab", "frame"}, {0, 0, 0}, 2, B_AP2, {"2:front"});
        row("set 25 frame with the front point only", {"frame", "cab", "s25"}, {0, 0, 0}, 2, B_AP1, {"2:front"});
        row("last cabinet", {"frame", "cab"}, {0, 0}, 1, FCB);
        // The element's own rear-bottom flag counts when nothing known hangs below it, as here and
        // above an unknown model. Once a known cabinet follows, that cabinet's flag decides, and
        // the own flag is ignored.
        row("last cabinet on its rear point", {"frame", "cab"}, {0, 0}, 1, RCB, {"1:rearBottom"});
        row("frame below", {"frame", "cab", "frame"}, {0, 0, 0}, 1, FCB);
        row("set 24 over set 25", {"frame", "s24#0", "s25"}, {0, 0, 0}, 1, DDF3);
        row("another cabinet over set 25", {"frame", "cab", "s25"}, {0, 0, 0}, 1, FCB);
        row("unknown below", {"frame", "cab", "unknown"}, {0, 0, 0}, 1, RCB, {"1:rearBottom"});
        row("next on its rear point", {"frame", "s24#0", "cab"}, {0, 0, 0}, 1, RCB, {"2:rearBottom"});
        row("rear-facing keeps the front point", {"frame", "K7a", "cab"}, {0, 0, 0}, 1, FCB, {"2:rearBottom"});
        row("own rear point, next on the front", {"frame", "cab", "s24#0"}, {0, 0, 0}, 1, FCB, {"1:rearBottom"});
        // The limit for a different rotation point is -6, the same as in the rotation rule. Both
        // positions hold the same model, so both carry the flag.
        row("next with a different point at -6", {"frame", "cab", "cab"}, {0, 0, -6}, 1, DDF1, {"2:diffRot"});
        row("next with a different point at -6.5", {"frame", "cab", "cab"}, {0, 0, -6.5}, 1, DDF2, {"2:diffRot"});
        row("set 20 pair", {"frame", "s20", "s20"}, {0, 0, 0}, 1, DDF1);
        row("set 20 over another", {"frame", "s20", "cab"}, {0, 0, 0}, 1, FCB);
        // Three of the four c1 and c2 pairings give DDF1. Only c2 over c1 falls back to the front
        // bottom point, so the order within the pair matters.
        row("c2 over c2", {"frame", "l22:c2", "l22:c2"}, {0, 0, 0}, 1, DDF1);
        row("c1 over c2", {"frame", "l22:c1", "l22:c2"}, {0, 0, 0}, 1, DDF1);
        row("c1 over c1", {"frame", "l22:c1", "l22:c1"}, {0, 0, 0}, 1, DDF1);
        row("c2 over c1", {"frame", "l22:c2", "l22:c1"}, {0, 0, 0}, 1, FCB);
        row("set 23", {"frame", "l23:frontFacing", "cab"}, {0, 0, 0}, 1, DDF3);
        row("set 23 rear-facing", {"frame", "l23:rearFacing", "cab"}, {0, 0, 0}, 1, DDF1);
        row("set 23 over set 22 at -5", {"frame", "l23:frontFacing", "l22:c1"}, {0, 0, -5}, 1, DDF2);
        row("set 23 over set 22 at -4", {"frame", "l23:frontFacing", "l22:c1"}, {0, 0, -4}, 1, DDF1);
        // Three steps over the splay: -14.5 gives DDF3, -14 gives DDF2 and -9 gives DDF1. The
        // rear-facing model replaces the last step with RC_RP1 but agrees again at -10.
        row("set 21 over set 20 at -14.5", {"frame", "l21:base", "s20"}, {0, 0, -14.5}, 1, DDF3);
        row("set 21 over set 20 at -14", {"frame", "l21:base", "s20"}, {0, 0, -14}, 1, DDF2);
        row("set 21 over set 20 at -9", {"frame", "l21:base", "s20"}, {0, 0, -9}, 1, DDF1);
        row("set 21 rear-facing over set 20 at -9", {"frame", "l21:rearFacing", "s20"}, {0, 0, -9}, 1, RC_RP1);
        row("set 21 rear-facing over set 20 at -10", {"frame", "l21:rearFacing", "s20"}, {0, 0, -10}, 1, DDF2);
        // With the flag on the next base model the rear bottom point is expected, and at 0 it is.
        // A splay of 1 cancels that and returns the front bottom point.
        row("set 21 base pair at 1", {"frame", "l21:base", "l21:base"}, {0, 0, 1}, 1, FCB, {"2:rearBottom"});
        row("set 21 base pair at 0", {"frame", "l21:base", "l21:base"}, {0, 0, 0}, 1, RCB, {"2:rearBottom"});
        row("unknown", {"frame", "unknown", "cab"}, {0, 0, 0}, 1, 0);
    }
    void nextAttachment()
    {
        QFETCH(QStringList, specs);
        QFETCH(QList<double>, splays);
        QFETCH(int, index);
        QFETCH(QStringList, flags);
        QFETCH(QList<int>, version2);
        QFETCH(double, expected);
        const QStringList models = prepare(specs, flags, version2);
        double out[3] = {0, 0, 0};
        bool hung = false;
        QelRiggingCalculation().GetNextSpeakerAttachmentPoint(out, models, splays, index, hung);
        QCOMPARE(out[0], expected);
        const QelRigConstraints *rig = QelRigConstraintsHash::getRigConstraints(models.at(index));
        // Leaving a frame raises the flag, and the rotation point call for the next cabinet reads
        // and clears it. Together these two checks cover how the lower limit reaches exactly the
        // first cabinet below an inner frame.
        QCOMPARE(hung, rig && rig->isGridModel());
    }

    // The frame's bottom corners in the outline: its front and rear pick-up
    // points for the factor of safety when its physical data are version 2
    // (outline origin at the front pick-up (0, 0, 0), no turn).
    void versionTwoPickups_data()
    {
        QTest::addColumn<QStringList>("specs");
        QTest::addColumn<bool>("v2");
        QTest::addColumn<double>("front");
        QTest::addColumn<double>("rear");
        // Uses the same frame as the next row, so the version alone moves the corners from 25 and
        // 26 to 21 and 22.
        QTest::newRow("version 1") << QStringList{"p12:fosb12"} << false << double(FRM) << double(RRM);
        QTest::newRow("set 12") << QStringList{"p12:fosb12"} << true << double(FOSB1) << double(FOSB2);
        QTest::newRow("set 12, rear point 3") << QStringList{"p12:fosb13"} << true << double(FOSB1) << double(FOSB3);
        QTest::newRow("set 12, auxiliary and bottom 4") << QStringList{"p12:aux1B4"} << true << double(AUX1)
                                                       << double(B_AP4);
        QTest::newRow("set 12, points 3 and 4") << QStringList{"p12:fosb34"} << true << double(FOSB3) << double(FOSB4);
        // The rear corner at the frame attachment point G (set 2: bottom 3).
        QTest::newRow("set 13 forward") << QStringList{"f13:forward", "cab"} << true << double(FOSB1) << double(B_AP1);
        // The third row of set 2, which is also the last one the set holds. Reordering or
        // shortening that set changes which frame is tested here.
        QTest::newRow("set 13 rearward") << QStringList{"s2#2", "cab"} << true << double(AUX2) << double(B_AP3);
        QTest::newRow("set 14 forward") << QStringList{"f14:forward"} << true << double(FOSB1) << double(FOSB2);
        // Moved by -(|14| - |13|) = -1.
        QTest::newRow("set 14 rearward") << QStringList{"f14:rearward"} << true << double(FOSB1 - 1)
                                         << double(FOSB2 - 1);
        QTest::newRow("set 15 auxiliary") << QStringList{"p15:auxX"} << true << double(AUX1) << double(AUX2);
        QTest::newRow("set 15 set 10 over set 11") << QStringList{"s10", "s11#0"} << true << double(AUX1)
                                                   << double(AUX2);
        QTest::newRow("set 15 set 10 over another") << QStringList{"s10", "cab"} << true << double(FOSB1)
                                                    << double(FOSB2);
        QTest::newRow("set 15 rear at G") << QStringList{"p15:gridX", "cab"} << true << double(FOSB1) << double(B_AP1);
        QTest::newRow("set 15 front at bottom 1") << QStringList{"p15:bottomX"} << true << double(B_AP1)
                                                  << double(FOSB2);
    }
    void versionTwoPickups()
    {
        QFETCH(QStringList, specs);
        QFETCH(bool, v2);
        QFETCH(double, front);
        QFETCH(double, rear);
        // Only the frame at index 0 gets version 2. A cabinet hanging below it keeps version 0.
        const QStringList models = prepare(specs, {}, v2 ? QList<int>{0} : QList<int>{});
        QVERIFY(QelRigConstraintsHash::getRigConstraints(models.at(0))->isGridModel());
        // The texts are cut to the number of models, so a frame on its own gets one splay and a
        // frame with a cabinet gets two.
        Flown f(models, QStringList(QStringList() << "0°" << "0°").mid(0, models.size()));
        // The front of the array is on the right in the outline, so bottomRight holds the front
        // corner. The frame sits at the origin, so its codes can be read without subtracting an
        // offset.
        QCOMPARE(double(f.bottomRight.at(0).x()), front);
        QCOMPARE(double(f.bottomLeft.at(0).x()), rear);
    }

    // Corners of a cabinet below the frame: entry x minus the placement
    // offset (G - R, no turn without a project and at splay 0) is the code.
    void cornerReplacements_data()
    {
        QTest::addColumn<QStringList>("specs");
        QTest::addColumn<QList<double>>("splays");
        QTest::addColumn<QList<double>>("corners"); // rear top, front top, front bottom, rear bottom lists
        // The reference row: rear top 4, front top 3, front bottom 5, rear bottom 6. The other
        // rows show which of these four entries a rule replaces.
        QTest::newRow("plain") << QStringList{"frame", "cab"} << QList<double>{0, 0}
                               << QList<double>{RCT, FCT, FCB, RCB};
        QTest::newRow("set 11 upper rear") << QStringList{"frame", "s11#0"} << QList<double>{0, 0}
                                           << QList<double>{MCT, FCT, FCB, RCB};
        // Rear-facing: front and rear lists swap; its upper front corner is
        // the middle top point mirrored across the depth.
        QTest::newRow("rear-facing middle slot") << QStringList{"frame", "l23:rearFacingMiddleSlot"}
                                                 << QList<double>{0, 0}
                                                 << QList<double>{-kDepth - MCT, RCT, RCB, FCB};
        QTest::newRow("middle-slot c1 lower rear") << QStringList{"frame", "l23:middleSlotC1"} << QList<double>{0, 0}
                                                   << QList<double>{MCT, FCT, FCB, DDF2};
        // Depends on both the cabinet below and its splay: the lower rear corner moves to the
        // middle bottom point at -5.5, but not at -5 or when nothing hangs below.
        QTest::newRow("set 18 over set 19 at -5.5") << QStringList{"frame", "s18", "s19#0"}
                                                    << QList<double>{0, 0, -5.5}
                                                    << QList<double>{RCT, FCT, FCB, MCB};
        QTest::newRow("set 18 over set 19 at -5") << QStringList{"frame", "s18", "s19#0"} << QList<double>{0, 0, -5}
                                                  << QList<double>{RCT, FCT, FCB, RCB};
        QTest::newRow("set 18 last") << QStringList{"frame", "s18"} << QList<double>{0, 0}
                                     << QList<double>{RCT, FCT, FCB, RCB};
        QTest::newRow("front-facing c1 not last") << QStringList{"frame", "l23:frontFacingC1", "cab"}
                                                  << QList<double>{0, 0, 0} << QList<double>{RCT, FCT, FCB, MCB};
        QTest::newRow("front-facing c1 last") << QStringList{"frame", "l23:frontFacingC1"} << QList<double>{0, 0}
                                              << QList<double>{RCT, FCT, FCB, RCB};
    }
    void cornerReplacements()
    {
        QFETCH(QStringList, specs);
        QFETCH(QList<double>, splays);
        QFETCH(QList<double>, corners);
        const QStringList models = prepare(specs, {}, {});
        QelRiggingCalculation calc;
        double g[3] = {0, 0, 0}, r[3] = {0, 0, 0};
        bool hung = false;
        calc.GetGridAttachmentPoint(g, models, splays);
        calc.GetSpeakerRotationPoint(r, models, splays, hung, 1);
        // The outline places the cabinet so that its rotation point R meets the frame's point G.
        // With G at 13 and R at 1 the offset is 12, a rear top corner coded 4 is drawn at 16, and
        // subtracting 12 gives the code back. The sum holds only without a turn, so the checked
        // element needs splay 0.
        const double offset = g[0] - r[0];
        QStringList texts;
        // The outline takes splays as text with the opposite sign, so -5.5 is passed as "5.5°".
        for (double s : splays)
            texts << QString::number(-s) + QChar(0x00B0);
        const Flown f(models, texts);
        // Only element 1 is compared. The order follows the table: rear top, front top, front
        // bottom, rear bottom, with left as the rear.
        QCOMPARE(double(f.topLeft.at(1).x()) - offset, corners[0]);
        QCOMPARE(double(f.topRight.at(1).x()) - offset, corners[1]);
        QCOMPARE(double(f.bottomRight.at(1).x()) - offset, corners[2]);
        QCOMPARE(double(f.bottomLeft.at(1).x()) - offset, corners[3]);
    }

    // The rigging sets hold the stated number of rows, and the sets that name
    // the same models as a role of the drawn array are that role.
    void setSizesAndAgreement()
    {
        // Entry n - 1 belongs to set n. The specs rely on these sizes: "s2#2" needs the three rows
        // of set 2. Raising SET_COUNT without adding a number leaves a zero at the end, which
        // fails as soon as the new set has a row.
        const int sizes[QelFlownRigRoles::SET_COUNT] = {2, 3, 5, 2, 5, 2, 1, 1, 1, 1, 2, 6, 7,
                                                        4, 6, 2, 1, 1, 2, 1, 5, 2, 6, 2, 1, 2};
        for (int n = 1; n <= QelFlownRigRoles::SET_COUNT; ++n)
            QCOMPARE(def().ModelsWithRole(QelFlownRigRoles::SetRole(n)).size(), sizes[n - 1]);
        const auto same = [](int n, const char *role) { return QelFlownRigRoles::SetRole(n) == QLatin1String(role); };
        // These nine sets are only required to exist under their own role. The other seventeen are
        // matched by name below, so together all 26 numbers are covered.
        for (int n : {11, 12, 13, 14, 15, 16, 17, 24, 25})
            QVERIFY(def().RoleSet(QelFlownRigRoles::SetRole(n)));
        QVERIFY(same(1, "flownHeadFrameGroup1"));
        QVERIFY(same(2, "flownHeadFrameGroup2"));
        QVERIFY(same(3, "flownHeadFrameGroup3"));
        QVERIFY(same(4, "flownHeadFrameGroup3Mirrored"));
        QVERIFY(same(5, "flownHeadFrameGroup4"));
        QVERIFY(same(6, "flownHeadFrameGroup5"));
        QVERIFY(same(7, "flownCabinetGroup2"));
        QVERIFY(same(8, "flownHeadFrameGroup6"));
        QVERIFY(same(9, "flownHeadFrameGroup7"));
        QVERIFY(same(10, "flownHeadFrameGroup8"));
        QVERIFY(same(18, "flownCabinetGroup5"));
        QVERIFY(same(19, "flownCabinetGroup4"));
        // The same role as set 7, so the cabinet that steers the set 6 frames is also the one the
        // set 20 rules apply to. A change to that role affects both.
        QVERIFY(same(20, "flownCabinetGroup2"));
        QVERIFY(same(21, "flownCabinetGroup6"));
        QVERIFY(same(22, "flownCabinetGroup8"));
        QVERIFY(same(23, "flownCabinetGroup9"));
        QVERIFY(same(26, "flownJoiningFrame"));
        // Nested sets.
        for (int inner : {4, 8, 9, 10, 11, 25}) {
            // Set 4 lies in 3, 11 in 23 and 25 in 26, while 8, 9 and 10 all lie in 15. Rules for
            // an inner set are exceptions to those of the outer one, so a model outside its outer
            // set would lose the general part.
            const int outer = inner == 4 ? 3 : inner == 11 ? 23 : inner == 25 ? 26 : 15;
            for (const QString &m : def().ModelsWithRole(QelFlownRigRoles::SetRole(inner)))
                QVERIFY2(QelFlownRigRoles::InSet(outer, m), qPrintable(m));
        }
        // Every labelled member the rules name exists.
        for (const char *label : {QelFlownRigRoles::BASE, QelFlownRigRoles::FRONT_FACING,
                                  QelFlownRigRoles::FRONT_FACING_FRONT_AND_MIDDLE, QelFlownRigRoles::REAR_FACING,
                                  QelFlownRigRoles::REAR_FACING_FRONT_AND_MIDDLE})
            QVERIFY(!QelFlownRigRoles::Labelled(21, label).isEmpty());
        // A label without a model gives an empty name. Checking it here points to the product data
        // directly, instead of to a rule row that could not be prepared.
        for (const char *label : {QelFlownRigRoles::C1, QelFlownRigRoles::C2})
            QVERIFY(!QelFlownRigRoles::Labelled(22, label).isEmpty());
        for (const char *label : {QelFlownRigRoles::FRONT_FACING, QelFlownRigRoles::FRONT_FACING_C1,
                                  QelFlownRigRoles::REAR_FACING, QelFlownRigRoles::MIDDLE_SLOT,
                                  QelFlownRigRoles::MIDDLE_SLOT_C1, QelFlownRigRoles::REAR_FACING_MIDDLE_SLOT})
            QVERIFY(!QelFlownRigRoles::Labelled(23, label).isEmpty());
        // The rear-facing set is seven models; the two rear-facing labels of
        // sets 21 and 23 are in it.
        QCOMPARE(def().ModelsWithRole("rearFacingVariant").size(), 7);
        QVERIFY(QelFlownRigRoles::IsRearFacing(QelFlownRigRoles::Labelled(23, QelFlownRigRoles::REAR_FACING)));
        QVERIFY(QelFlownRigRoles::IsRearFacing(QelFlownRigRoles::Labelled(21, QelFlownRigRoles::REAR_FACING)));
    }
};

// Starts a core application without a GUI, so the test runs on machines without a display. The moc
// file is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TstFlownRigRules)
#include "tst_flown_rig_rules.moc"
