// Rows of the flown chain's rule tables (columns included), shared by the
// chain's own test, which checks the points each rule chooses, and by the
// insertion test, which inserts every row's array and compares it with its
// rebuild. Specs are those of ModelBySpec; splays are record splay texts.
#pragma once

#include "CabinetChainFixture.h"

#include <QTest>

// The columns of a joint: the array (specs, record splays), the element
// looked at (index), the foot it turns about, its turn against the element
// next to it (1 or -1 times its splay), its entry's splay sign and its entry's
// rotation points.
inline void JointColumns()
{
    // Each row streams its values in this column order. QTest matches them by position and type,
    // so a new or moved column means editing every row built on it.
    QTest::addColumn<QStringList>("specs");
    QTest::addColumn<QStringList>("splays");
    // Counts from zero at the head of the array. JointOf reads record index - 1 as well, so a
    // joint row needs an index of at least 1.
    QTest::addColumn<int>("index");
    // A name as JointOf reports it: origin, a ChainFields name, or that name with the mirrored:
    // prefix. Text outside that set can never match.
    QTest::addColumn<QString>("foot");
    // Multiplies the element's own splay: splay 3 with turn -1 means -3 degrees about Y. At splay
    // 0 both signs give the same angle, so such a row tells nothing about the turn.
    QTest::addColumn<int>("turn");
    // Kept apart from turn because the two are not tied together: most rows pair 1 with -1 or -1
    // with 1, but the group 6 c rows have -1 for both.
    QTest::addColumn<int>("entrySign");
    // The format is that of RotationPointsOf: two names joined by a slash when the entry's points
    // differ, a single name when they coincide.
    QTest::addColumn<QString>("rotation");
}

// How element index hangs: the foot it turns about, its turn against the
// element above (1 or -1 times its splay), its entry's splay sign and
// rotation points, for every general and per-model rotation rule.
inline void FlownRotationRows()
{
    // The columns must exist before the first newRow, as QTest refuses rows in a table without
    // columns.
    JointColumns();
    // The entry lists both front points whichever one the geometry turns about, so this text stays
    // the same on both sides of a splay limit.
    const QString plainRot = QStringLiteral("lrpFcRp1/lrpFcRp2");
    // General choice below a cabinet: the second point only above 10.
    QTest::newRow("below a cabinet at 10") << L("plain plain") << L("0 10") << 1 << "lrpFcRp1" << 1 << -1 << plainRot;
    // Half a degree past the limit: 10 still gives lrpFcRp1 and 10.5 gives lrpFcRp2, which pins
    // the comparison as strictly greater.
    QTest::newRow("below a cabinet at 10.5") << L("plain plain") << L("0 10.5") << 1 << "lrpFcRp2" << 1 << -1 << plainRot;
    // The limit applies to the signed splay. The size of -12 exceeds 10, yet the first point is
    // expected.
    QTest::newRow("below a cabinet at -12") << L("plain plain") << L("0 -12") << 1 << "lrpFcRp1" << 1 << -1 << plainRot;
    // Below a frame inside the array: above 5, or above 6 with a different rotation point.
    QTest::newRow("below a frame at 5") << L("plain frame plain") << L("0 0 5") << 2 << "lrpFcRp1" << 1 << -1 << plainRot;
    // The splay belongs to the element it is listed for, here the cabinet at index 2. The same 5.5
    // below a cabinet would stay under the limit of 10 and give lrpFcRp1.
    QTest::newRow("below a frame at 5.5") << L("plain frame plain") << L("0 0 5.5") << 2 << "lrpFcRp2" << 1 << -1 << plainRot;
    // Geometry and entry part here: the foot follows the splay while the entry names lrpFct on
    // both sides of the limit.
    QTest::newRow("different point below a frame at 6") << L("plain frame dataJointedModel") << L("0 0 6") << 2 << "lrpFcRp1" << 1 << -1 << "lrpFct";
    QTest::newRow("different point below a frame at 6.5") << L("plain frame dataJointedModel") << L("0 0 6.5") << 2 << "lrpFcRp2" << 1 << -1 << "lrpFct";
    // With a cabinet above, the foot is lrpFct too, even though 12 is past both the 6 and the 10
    // limit.
    QTest::newRow("different point below a cabinet") << L("plain plain dataJointedModel") << L("0 0 12") << 2 << "lrpFct" << 1 << -1 << "lrpFct";
    QTest::newRow("one rotation point below a cabinet") << L("plain oneRotation") << L("0 3") << 1 << "lrpRcRp1" << 1 << -1 << "lrpRcRp1";
    QTest::newRow("one rotation point below a frame") << L("plain frame oneRotation") << L("0 0 7") << 2 << "lrpRcRp1" << 1 << -1 << "lrpRcRp1";
    // The @1 picks the role row whose variant, facing or order reads 1. Unlike below a plain
    // frame, foot and entry are both lrpFct.
    QTest::newRow("below a joining frame") << L("plain flownJoiningFrame@1 plain") << L("0 0 3") << 2 << "lrpFct" << 1 << -1 << "lrpFct";
    // Frames inside the array.
    QTest::newRow("frame inside") << L("plain frame plain") << L("0 2 0") << 1 << "grpTAp2" << 1 << -1 << "grpTAp2";
    // The foot is the first top point while the entry still names the second, so the two columns
    // must not be merged into one.
    QTest::newRow("second joining frame") << L("plain flownJoiningFrame@2 plain") << L("0 0 0") << 1 << "grpTAp1" << 1 << -1 << "grpTAp2";
    // Per-model rules below a cabinet.
    QTest::newRow("group 1 second") << L("plain flownCabinetGroup1") << L("0 12") << 1 << "lrpFct" << 1 << -1 << "lrpFct";
    QTest::newRow("group 2 second") << L("plain flownCabinetGroup2") << L("0 3") << 1 << "lrpFct" << 1 << -1 << "lrpFct";
    QTest::newRow("group 2 further down") << L("plain plain flownCabinetGroup2") << L("0 0 3") << 2 << "lrpFct" << 1 << -1 << "lrpFct";
    QTest::newRow("group 3 c further down") << L("plain plain flownCabinetGroup3@c") << L("0 0 3") << 2 << "lrpFct" << 1 << -1 << "lrpFct";
    // The element looked at is the plain cabinet at index 2. The model above changes its foot to
    // lrpFct but leaves its entry with the usual pair.
    QTest::newRow("below group 3 c") << L("plain flownCabinetGroup3@c plain") << L("0 0 3") << 2 << "lrpFct" << 1 << -1 << plainRot;
    QTest::newRow("group 3 c second") << L("plain flownCabinetGroup3@c") << L("0 3") << 1 << "lrpFcRp1" << 1 << -1 << "lrpFct";
    // The #1 takes the second model of the role, counting from zero. At 6 the general cabinet
    // limit of 10 would still give lrpFcRp1, so the result comes from the pairing with group 5.
    QTest::newRow("group 4 under group 5 at 6") << L("plain flownCabinetGroup5 flownCabinetGroup4#1") << L("0 0 6") << 2 << "lrpFcRp2" << 1 << -1 << "lrpFcRp2";
    QTest::newRow("group 4 under group 5 at 5") << L("plain flownCabinetGroup5 flownCabinetGroup4#1") << L("0 0 5") << 2 << "lrpFcRp1" << 1 << -1 << plainRot;
    QTest::newRow("group 6 a second") << L("plain flownCabinetGroup6@a") << L("0 3") << 1 << "lrpFct" << 1 << -1 << "lrpFct";
    QTest::newRow("group 6 d second") << L("plain flownCabinetGroup6@d") << L("0 3") << 1 << "lrpFct" << 1 << -1 << "lrpFct";
    // Splay 3 gives a relative turn of -3 degrees, and the entry's sign flips to 1 along with it.
    QTest::newRow("group 6 e second turns the sign") << L("plain flownCabinetGroup6@e") << L("0 3") << 1 << "lrpRct" << -1 << 1 << "lrpRct";
    QTest::newRow("group 6 a further, 3") << L("plain plain flownCabinetGroup6@a") << L("0 0 3") << 2 << "lrpRcRp1" << 1 << -1 << "lrpRcRp1";
    QTest::newRow("group 6 a further, 0") << L("plain plain flownCabinetGroup6@a") << L("0 0 0") << 2 << "lrpRcRp1" << 1 << -1 << "lrpRcRp1";
    QTest::newRow("group 6 b further, -3") << L("plain plain flownCabinetGroup6@b") << L("0 0 -3") << 2 << "lrpFcRp1" << 1 << -1 << "lrpFcRp1";
    // Foot and entry name opposite ends: at 3 the foot is front and the entry rear, at -3 they
    // swap, and at 0 both are lrpFcRp1. Turn and entry sign are both -1 throughout.
    QTest::newRow("group 6 c further, 3: geometry only") << L("plain plain flownCabinetGroup6@c") << L("0 0 3") << 2 << "lrpFcRp1" << -1 << -1 << "lrpRcRp1";
    QTest::newRow("group 6 c further, 0") << L("plain plain flownCabinetGroup6@c") << L("0 0 0") << 2 << "lrpFcRp1" << -1 << -1 << "lrpFcRp1";
    QTest::newRow("group 6 c further, -3") << L("plain plain flownCabinetGroup6@c") << L("0 0 -3") << 2 << "lrpRcRp1" << -1 << -1 << "lrpFcRp1";
    QTest::newRow("group 7 a turns the sign") << L("plain flownCabinetGroup7@a") << L("0 3") << 1 << "lrpFcRp1" << -1 << 1 << "lrpFcRp1";
    // Mirroring maps x to -500 - x. FillPoints puts lrpRcRp1 at x = -263.332, so the foot lies at
    // x = -236.668 with y and z unchanged. The version is MakeChain's default of 0.
    QTest::newRow("group 7 b, no version, turns the sign") << L("plain flownCabinetGroup7@b") << L("0 3") << 1 << "mirrored:lrpRcRp1" << -1 << 1 << "mirrored:lrpRcRp1";
    // Under this head the foot stays lrpFct at both 3 and 0; the splay moves just the entry, from
    // lrpRct to lrpFct.
    QTest::newRow("group 8 second under group 6 head, 3") << L("flownHeadFrameGroup6 flownCabinetGroup8@m") << L("0 3") << 1 << "lrpFct" << 1 << -1 << "lrpRct";
    QTest::newRow("group 8 second under group 6 head, 0") << L("flownHeadFrameGroup6 flownCabinetGroup8@m") << L("0 0") << 1 << "lrpFct" << 1 << -1 << "lrpFct";
    QTest::newRow("group 8 second, 3") << L("plain flownCabinetGroup8@m") << L("0 3") << 1 << "lrpRct" << 1 << -1 << "lrpRct";
    // Compare with the row at 3: the larger splay goes back to lrpFct.
    QTest::newRow("group 8 second, 5") << L("plain flownCabinetGroup8@m") << L("0 5") << 1 << "lrpFct" << 1 << -1 << "lrpFct";
    // The minus sign survives in the splay text, which MakeChain passes on unparsed, so a negative
    // zero can be told from a plain 0.
    QTest::newRow("group 8 second, -0") << L("plain flownCabinetGroup8@l") << L("0 -0") << 1 << "lrpFct" << 1 << -1 << "lrpFct";
    QTest::newRow("group 8 further") << L("plain plain flownCabinetGroup8@m") << L("0 0 7") << 2 << "lrpFct" << 1 << -1 << "lrpFct";
    // Here 5 selects the rear point, the reverse of the second-position rows above, where 5
    // selects the front one.
    QTest::newRow("group 8 under 9 b at 5") << L("plain flownCabinetGroup9@b flownCabinetGroup8@m") << L("0 0 5") << 2 << "lrpRct" << 1 << -1 << "lrpRct";
    QTest::newRow("group 8 under 9 e at 4.9") << L("plain flownCabinetGroup9@e flownCabinetGroup8@m") << L("0 0 4.9") << 2 << "lrpFct" << 1 << -1 << "lrpFct";
    QTest::newRow("group 9 a") << L("plain flownCabinetGroup9@a") << L("0 3") << 1 << "lrpRct" << 1 << -1 << "lrpRct";
    QTest::newRow("group 9 d under its frame") << L("flownHeadFrameGroup8 flownCabinetGroup9@d") << L("0 3") << 1 << "lrpFct" << 1 << -1 << "lrpFct";
    QTest::newRow("group 9 d under another head") << L("plain flownCabinetGroup9@d") << L("0 3") << 1 << "lrpRct" << 1 << -1 << "lrpRct";
    QTest::newRow("group 9 c turns the sign") << L("plain flownCabinetGroup9@c") << L("0 3") << 1 << "lrpFct" << -1 << 1 << "lrpFct";
    // A negative splay under a reversed turn comes out positive: -1 times -2 is 2 degrees.
    QTest::newRow("group 9 f turns the sign") << L("plain plain flownCabinetGroup9@f") << L("0 0 -2") << 2 << "lrpFct" << -1 << 1 << "lrpFct";
}

// The attachment point element index offers the element below, for every
// general and per-model attachment rule.
inline void FlownAttachmentRows()
{
    QTest::addColumn<QStringList>("specs");
    QTest::addColumn<QStringList>("splays");
    // The element offering the point, not the one hanging from it. Where a splay decides, it is
    // that of element index + 1.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("attachment");
    QTest::newRow("plain, last") << L("plain plain") << L("0 0") << 1 << "lrpFcb";
    // The rear bottom flag counts for the cabinet itself while nothing hangs below it. With a
    // cabinet below, that cabinet's flag decides, as the next two rows show from both sides.
    QTest::newRow("rear rig point, last") << L("plain rearBottom:flownCabinetGroup4") << L("0 0") << 1 << "lrpRcb";
    QTest::newRow("rear rig point over a plain one") << L("plain rearBottom:flownCabinetGroup4 plain") << L("0 0 0") << 1 << "lrpFcb";
    QTest::newRow("over a rear-rigged cabinet") << L("plain plain rearBottom:flownCabinetGroup4") << L("0 0 0") << 1 << "lrpRcb";
    // An exception to the row before: this upper cabinet keeps lrpFcb although the one below has
    // the rear rig point.
    QTest::newRow("rear-facing keeps the front") << L("plain flownRearFacingFrontBottom rearBottom:flownCabinetGroup4") << L("0 0 0") << 1 << "lrpFcb";
    QTest::newRow("over a different point at 6") << L("plain plain dataJointedModel") << L("0 0 6") << 1 << "lrpDdfRp1";
    // The limit matches the one for the foot below a frame: 6 keeps the first point and 6.5 takes
    // the second.
    QTest::newRow("over a different point at 6.5") << L("plain plain dataJointedModel") << L("0 0 6.5") << 1 << "lrpDdfRp2";
    QTest::newRow("over a frame") << L("plain plain frame") << L("0 0 0") << 1 << "lrpFcb";
    QTest::newRow("group 3 a over joining frame 2") << L("plain flownCabinetGroup3@a flownJoiningFrame@2") << L("0 0 0") << 1 << "lrpDdfRp3";
    QTest::newRow("group 3 b over joining frame 2") << L("plain flownCabinetGroup3@b flownJoiningFrame@2") << L("0 0 0") << 1 << "lrpDdfRp3";
    QTest::newRow("group 3 a over joining frame 1") << L("plain flownCabinetGroup3@a flownJoiningFrame@1") << L("0 0 0") << 1 << "lrpFcb";
    QTest::newRow("group 2 over group 2") << L("plain flownCabinetGroup2 flownCabinetGroup2") << L("0 0 0") << 1 << "lrpDdfRp1";
    QTest::newRow("group 8 m over m") << L("plain flownCabinetGroup8@m flownCabinetGroup8@m") << L("0 0 0") << 1 << "lrpDdfRp1";
    QTest::newRow("group 8 l over m") << L("plain flownCabinetGroup8@l flownCabinetGroup8@m") << L("0 0 0") << 1 << "lrpDdfRp1";
    QTest::newRow("group 8 l over l") << L("plain flownCabinetGroup8@l flownCabinetGroup8@l") << L("0 0 0") << 1 << "lrpDdfRp1";
    // The order of the pair matters: l over m gives lrpDdfRp1, while m over l falls back to the
    // general lrpFcb.
    QTest::newRow("group 8 m over l: no joint rule") << L("plain flownCabinetGroup8@m flownCabinetGroup8@l") << L("0 0 0") << 1 << "lrpFcb";
    QTest::newRow("group 9 a") << L("plain flownCabinetGroup9@a plain") << L("0 0 0") << 1 << "lrpDdfRp3";
    QTest::newRow("group 9 c") << L("plain flownCabinetGroup9@c plain") << L("0 0 0") << 1 << "lrpDdfRp1";
    // The limit includes 5 itself, unlike the general one, where 6 still belongs to the lower
    // side.
    QTest::newRow("group 9 over group 8 at 5") << L("plain flownCabinetGroup9@a flownCabinetGroup8@m") << L("0 0 5") << 1 << "lrpDdfRp2";
    QTest::newRow("group 9 over group 8 at 4.9") << L("plain flownCabinetGroup9@a flownCabinetGroup8@m") << L("0 0 4.9") << 1 << "lrpDdfRp1";
    // Three bands are probed from the top down: 14.5 gives the third point, 14 and 9.5 the second,
    // 9 the first. Both limits leave their own value in the lower band.
    QTest::newRow("group 6 over group 2 at 14.5") << L("plain flownCabinetGroup6@a flownCabinetGroup2") << L("0 0 14.5") << 1 << "lrpDdfRp3";
    QTest::newRow("group 6 over group 2 at 14") << L("plain flownCabinetGroup6@a flownCabinetGroup2") << L("0 0 14") << 1 << "lrpDdfRp2";
    QTest::newRow("group 6 over group 2 at 9.5") << L("plain flownCabinetGroup6@b flownCabinetGroup2") << L("0 0 9.5") << 1 << "lrpDdfRp2";
    QTest::newRow("group 6 over group 2 at 9") << L("plain flownCabinetGroup6@a flownCabinetGroup2") << L("0 0 9") << 1 << "lrpDdfRp1";
    // Same splay and same cabinet below as the previous row, so the change to lrpRcRp1 comes from
    // the variant alone.
    QTest::newRow("group 6 c over group 2 at 9") << L("plain flownCabinetGroup6@c flownCabinetGroup2") << L("0 0 9") << 1 << "lrpRcRp1";
    QTest::newRow("group 6 e over group 2 at 3") << L("plain flownCabinetGroup6@e flownCabinetGroup2") << L("0 0 3") << 1 << "lrpRcRp1";
    QTest::newRow("group 6 over 6 c below 0") << L("plain flownCabinetGroup6@a flownCabinetGroup6@c") << L("0 0 -3") << 1 << "lrpFcb";
    QTest::newRow("frame without both points") << L("plain frame plain") << L("0 0 0") << 1 << "grpBAp2";
    // ModelWithFlags demands an exact flag set, so this frame differs from the one above by having
    // both attachment flags; that moves the result from grpBAp2 to grpBAp1.
    QTest::newRow("frame with both points") << L("plain bothFrame plain") << L("0 0 0") << 1 << "grpBAp1";
    QTest::newRow("joining frame 2 keeps its first") << L("plain flownJoiningFrame@2 plain") << L("0 0 0") << 1 << "grpBAp1";
    QTest::newRow("joining frame 1") << L("plain flownJoiningFrame@1 plain") << L("0 0 0") << 1 << "grpBAp2";
}

// The head frame's attachment point by its group and the cabinet below.
inline void HeadFrameRows()
{
    // There is no index column because the element looked at is the head, element 0. The splay
    // that matters is the second, that of the cabinet below.
    QTest::addColumn<QStringList>("specs");
    QTest::addColumn<QStringList>("splays");
    QTest::addColumn<QString>("attachment");
    QTest::newRow("no group") << L("frame plain") << L("0 0") << "grpBAp1";
    // A cabinet at the head offers its own zero point, which NameOf reports as origin before it
    // tries any named point.
    QTest::newRow("head cabinet") << L("plain plain") << L("0 0") << "origin";
    QTest::newRow("group 1") << L("flownHeadFrameGroup1#1 plain") << L("0 0") << "rearwardGridPoint1";
    // A cabinet hung by its rear overrides the group's usual point; the next row gets the same
    // grpBAp3 from a frame in no group.
    QTest::newRow("group 1 over a cabinet hung by its rear") << L("flownHeadFrameGroup1#1 oneRotation") << L("0 0") << "grpBAp3";
    QTest::newRow("no group over a cabinet hung by its rear") << L("frame oneRotation") << L("0 0") << "grpBAp3";
    QTest::newRow("group 2") << L("flownHeadFrameGroup2@forward plain") << L("0 0") << "grpBAp3";
    QTest::newRow("group 3") << L("flownHeadFrameGroup3@forward plain") << L("0 0") << "grpBAp4";
    // The hyphenated labels are not names NamedPoint can resolve, since it knows just the
    // mirrored: prefix with a colon. Whatever compares this column has to treat them separately.
    QTest::newRow("group 3 mirrored alone") << L("flownHeadFrameGroup3Mirrored") << L("0") << "mirrored-grpBAp4";
    QTest::newRow("group 3 mirrored over a cabinet hung by its front") << L("flownHeadFrameGroup3Mirrored plain") << L("0 0") << "mirrored-rear-grpBAp4";
    QTest::newRow("group 3 mirrored over a cabinet hung by its rear") << L("flownHeadFrameGroup3Mirrored oneRotation") << L("0 0") << "mirrored-grpBAp4";
    QTest::newRow("group 4") << L("flownHeadFrameGroup4 plain") << L("0 0") << "grpBAp2";
    // Facing picks the pair and splay picks within it: rearward gives grpBAp3 then grpBAp4,
    // forward gives grpBAp1 then grpBAp2, each changing above 5.
    QTest::newRow("group 5 rearward at 5") << L("flownHeadFrameGroup5@rearward flownCabinetGroup2") << L("0 5") << "grpBAp3";
    QTest::newRow("group 5 rearward at 5.5") << L("flownHeadFrameGroup5@rearward flownCabinetGroup2") << L("0 5.5") << "grpBAp4";
    QTest::newRow("group 5 forward at 5") << L("flownHeadFrameGroup5@forward flownCabinetGroup2") << L("0 5") << "grpBAp1";
    QTest::newRow("group 5 forward at 5.5") << L("flownHeadFrameGroup5@forward flownCabinetGroup2") << L("0 5.5") << "grpBAp2";
    // The splay rule depends on the cabinet below: 7 is past the limit of 5, but over a plain
    // cabinet the first point stays.
    QTest::newRow("group 5 forward over another cabinet") << L("flownHeadFrameGroup5@forward plain") << L("0 7") << "grpBAp1";
    QTest::newRow("group 6") << L("flownHeadFrameGroup6 plain") << L("0 0") << "grpBAp1";
    // The result does not follow the splay in one direction: -0 and 5 give the first point, 4.9
    // between them gives the second. The sign in the text has to be kept for this row to mean
    // anything.
    QTest::newRow("group 7 at -0") << L("flownHeadFrameGroup7 plain") << L("0 -0") << "rearwardGridPoint1";
    QTest::newRow("group 7 at 5") << L("flownHeadFrameGroup7 plain") << L("0 5") << "rearwardGridPoint1";
    QTest::newRow("group 7 at 4.9") << L("flownHeadFrameGroup7 plain") << L("0 4.9") << "rearwardGridPoint2";
    QTest::newRow("group 7 alone") << L("flownHeadFrameGroup7") << L("0") << "rearwardGridPoint1";
    QTest::newRow("group 8 over 9 d") << L("flownHeadFrameGroup8 flownCabinetGroup9@d") << L("0 0") << "rearwardGridPoint1";
    QTest::newRow("group 8 over 9 e") << L("flownHeadFrameGroup8 flownCabinetGroup9@e") << L("0 0") << "rearwardGridPoint1";
    // The control for the two rows above: another variant of the same cabinet group under the same
    // frame yields a mirrored point instead of rearwardGridPoint1.
    QTest::newRow("group 8 over 9 a") << L("flownHeadFrameGroup8 flownCabinetGroup9@a") << L("0 0") << "mirrored-rear-grpBAp4";
}
