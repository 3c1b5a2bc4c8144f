// The loudspeaker part's reader for ground-stacked, flown, N-point-source and
// gradient arrays: every argument that reaches the add operations (the
// rebuilt object against one built by the add operation with the argument
// list the part gives) and every field of the records it files; the sign
// rules of splays and allowed splays; the flown pre-pass and its closing
// warnings; the N-point-source element caps and speaker-index rule; the
// gradient's frame, quantity and element rules; development-only models per
// workspace mode; a hand-written part of every kind read, saved and reopened;
// and a short fuzz run.
#include "tests/Project/SystemMaps.h"
#include "tests/Layers/LayerTestObjects.h"
#include "tests/Project/InsertionFixture.h"
#include "tests/Project/LoudspeakerPartFields.h"
#include "tests/Project/SystemSnapshot.h"
#include "tests/SpeakerData/LogTail.h"
#include "tests/Systems/CabinetChainFixture.h"
#include "tests/Systems/SpeakerDataFixture.h"

#include "Project/QelLoudspeakerXMLParser.h"
#include "Project/QelProjectSettings.h"
#include "Project/QelProjectZipCreator.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelProductNames.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QVector>

#include <cmath>
#include <memory>

namespace {

// The record keeps a cabinet's splay as text with this sign after it: a stored 2.5 is expected
// back as 2.5°. The hand-built elements append the same constant, so a change in how the reader
// writes the sign shows up as a record difference.
const QString DEGREELoudspeakerPartArrays = QStringLiteral("\u00B0");
// Expected when a flown array names a model that is neither installed nor known. The shown text is
// compared whole, so the blank at the end of the first half, where the two literals join, counts
// as well.
const QString NOT_IN_CATALOGUELoudspeakerPartArrays =
    QStringLiteral("Loading project contains missing Speaker types that are not part of the current KELD 3D catalog. "
                   "These Objects will not be loaded");
// Expected in the other three cases of flownPrePass: a ground stack with an unknown model, and
// either kind when a known model is listed as having missing files.
const QString MISSING_TYPESLoudspeakerPartArrays =
    QStringLiteral("Loading project contains missing Speaker types. These Objects will not be loaded");

// Cabinet models by role: with rigging contexts, with constraints but no
// contexts, without constraints; the gradient subwoofers of the table rows
// by label and their frames.
struct ModelsLoudspeakerPartArrays
{
    // Filled once by initTestCase and only read afterwards. The three names differ in the rigging
    // constraints registered for them, which shows in the allowed splays the tests expect: {0,
    // 2.5, 5} for contexts, {0} for noContexts and an empty list for unconstrained.
    QString contexts, noContexts, unconstrained;
    QMap<QString, QString> gradient;  // label -> subwoofer
    // Goes from the label to the subwoofer and from there to that model's row in the role table,
    // whose "frame" value names the frame. The row is used without a null check, so the label has
    // to be a key of gradient; initTestCase pins these to A, B, C and D.
    QString frameOf(const QString &label) const
    {
        return def().RoleRow(QStringLiteral("gradientModel"), gradient.value(label))->values.value("frame").toString();
    }
};
// A function-local static, so the strings and the map are constructed on first use and not during
// static initialisation. The reference is not const because initTestCase fills the instance
// through it; the data functions can use it since Qt Test runs initTestCase before them.
ModelsLoudspeakerPartArrays &modelsLoudspeakerPartArrays()
{
    static ModelsLoudspeakerPartArrays m;
    return m;
}

// Builds one cabinet element per name, all on processor P1. Centre lines alternate starting with
// On, and outputs count from 1: three names give Out 1 On, Out 2 Off, Out 3 On, which the expected
// records repeat as 1, 0, 1. A splay list shorter than the names is filled up with "0", so an
// empty list means no splay anywhere.
QString cabinetsLoudspeakerPartArrays(const char *tag, const QStringList &names, const QStringList &splays)
{
    QString out;
    for (int i = 0; i < names.size(); ++i)
        out += cabinet(tag, names[i], splays.value(i, QStringLiteral("0")), i % 2 ? "Off" : "On", "P1",
                       QStringLiteral("Out %1").arg(i + 1));
    return out;
}

// Wraps the children in one array element with its name in front. Name and children go in
// unescaped, so they must already be well-formed XML. The three-argument form of arg replaces all
// markers in one pass, so a percent sign followed by a digit inside the children is not taken for
// a marker.
QString system(const char *kind, const QString &name, const QString &children)
{
    return QStringLiteral("<%1><Name>%2</Name>%3</%1>").arg(QLatin1String(kind), name, children);
}

// The anchor children every kind reads, in millimetres.
const QString COMMON = QStringLiteral(
    "<X>1500</X><Y>-250</Y><Z>3000</Z><RollAngle>2</RollAngle><TiltAngle>-7.5</TiltAngle><ToeAngle>25</ToeAngle>"
    "<LayerName>Delay</LayerName><ecTotal_100>1.5</ecTotal_100><ecTotal_115>2.5</ecTotal_115>"
    "<ecTotal_230>3.5</ecTotal_230><CenterLine>On</CenterLine><Solo>Off</Solo><isVisible>0</isVisible>"
    "<AnchorPoint>2</AnchorPoint>");

// How far a built shape may move when its system's position passes through
// six significant digits in feet: 5e-6 of the largest position of the part
// (8 m), in metres.
const double FEET_TOLERANCE = 5e-5;

QList<double> negatedList(const QList<double> &values)
{
    QList<double> out;
    for (double v : values)
        out << -v;
    return out;
}

} // namespace

// A macro rather than a function, so that a mismatch is reported at the line that uses it and
// leaves the function around it, which therefore has to return void. The do/while wrapper makes it
// one statement, and the difference text becomes the failure message.
#define COMPARE_SHAPESLoudspeakerPartArrays(a, b)                                                                                   \
    do {                                                                                                       \
        const QString difference_ = SnapshotDifference((a), (b));                                              \
        QVERIFY2(difference_.isEmpty(), qPrintable(difference_));                                              \
    } while (false)

// The argument tests share one pattern: write a part to a file, read it into a fresh project, keep
// a Built of the result, start another fresh project, build the same system by hand through the
// add operation, and compare the two. The other tests read a part and check what was kept, shown
// or logged. The project fixture f is shared state that init, cleanup and NewProject replace, so
// pointers into a project do not outlive the next NewProject.
class TestLoudspeakerPartArrays : public QObject
{
    Q_OBJECT

    std::unique_ptr<InsertionFixture> f;
    // One directory for the whole run. Read overwrites the same loudspeaker.xml each time, and the
    // saving tests put saved.xml and again.xml next to it.
    QTemporaryDir dir;
    // Opened once in initTestCase. A test that counts messages calls mark() just before its read,
    // so that earlier tests do not add to the count.
    LogTail log;

    // Looked up on every call instead of being kept in a field, because NewProject replaces the
    // project and its layers; a layer pointer or GUID from before belongs to the project that is
    // gone.
    QelLayer *Layer(const char *name) const { return f->project->layerManager->GetLayerWithName(name); }

    // The modes used here are 2 for the public workspace, 1 for in-house and 0 for development, as
    // the rows of developmentOnlyFirstModel name them. The default is therefore a workspace that
    // refuses development-only models.
    void NewProject(int mode = 2)
    {
        // The old fixture is destroyed before the new one is constructed. A single reset(new ...)
        // would evaluate the new first and have two fixtures alive at once.
        f.reset();
        f.reset(new InsertionFixture);
        NewNamedLayer(f->project->layerManager, "Stage");
        NewNamedLayer(f->project->layerManager, "Delay");
        // Stage is made current while most hand-written systems name Delay, so a system found on
        // Delay can only have got there through its stored LayerName and not by falling back on
        // the current layer.
        f->project->layerManager->SetCurrentLayer(Layer("Stage"));
        f->project->setIsObjCreatedFromSavedProp(true);
        f->project->projectSettings->applicationMode = mode;
    }

    // The parser takes a path, so the bytes go through a file. The result is false when the file
    // cannot be written in full as well as when the parser refuses it, which keeps a disk problem
    // from passing as a successful read.
    bool Read(const QByteArray &bytes)
    {
        const QString path = dir.filePath(QStringLiteral("loudspeaker.xml"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return false;
        // Closing flushes the buffered bytes. Without it the parser, which opens the file again by
        // its path, could find only part of it.
        file.close();
        return QelLoudspeakerXMLParser().ReadXMLData(*f->project, path);
    }

    // Systems are looked up by name in the current project. The tests take a null result to mean
    // that the system was not built, both in the checks that expect one and in those that expect
    // none.
    QelSystemObject *Object(const QString &name) const { return QelSystemObject::FromObject(f->project->loudspeakerObjects.value(name)); }

    // The object's and record's fields with the layers' identities by name.
    QString Named(QString text) const
    {
        // Replaces the GUIDs of both layers by their names, so that records from two different
        // projects can be compared as text. Both layers must exist in the current project, since
        // each is dereferenced whether or not the text mentions it.
        return text.replace(Layer("Stage")->GetGUID(), "Stage").replace(Layer("Delay")->GetGUID(), "Delay");
    }

    // A rebuilt system's name, identity, grouping, layer and record.
    QString Described(QelSystemObject *o) const
    {
        // Gives name, identity, layer and record separated by bars, for example "Hang|{...}
        // grouped|Delay|Hang / Flown Loudspeaker System / 2 -1 6 / ...". A system without a layer
        // gets an empty third part, so the number of bars before the record stays three.
        return o->GetName() + "|" + o->GetObjectGUID() + (o->IsGrouped() ? " grouped" : "") + "|" +
               QString::fromStdString(o->GetLayer() ? o->GetLayer()->GetLayerName() : std::string()) + "|" +
               Named(recordFields(o->GetLsArray()));
    }

    // A described system without its anchor position (the third field of
    // its record), which Position() gives as numbers.
    static QString WithoutPosition(const QString &described)
    {
        // Name, identity and layer come before the record.
        int record = 0;
        // Each pass moves just beyond the next bar, so after three passes the index stands on the
        // first character of the record. The bars inside the record's cabinet fields come later
        // and are not touched, but a bar in the system or layer name would shift the cut.
        for (int k = 0; k < 3; ++k)
            record = described.indexOf(QLatin1Char('|'), record) + 1;
        // The record splits at " / " into name, kind, position and so on: "Hang / Flown
        // Loudspeaker System / 2 -1 6 / roll 0 ..." has "2 -1 6" at index 2, which becomes "-". A
        // record with fewer than three fields is put back together unchanged.
        QStringList fields = described.mid(record).split(QStringLiteral(" / "));
        if (fields.size() > 2)
            fields[2] = QStringLiteral("-");
        return described.left(record) + fields.join(QStringLiteral(" / "));
    }
    // The record's anchor position, then the object's, in metres.
    static QVector<double> Position(QelSystemObject *o)
    {
        // Returns three numbers, or six when the object has primitive properties, so a caller can
        // check that the record and the built object moved together. The record is dereferenced
        // unchecked and must be there.
        const QelSystemLoudSpeakerAnchor *a = o->GetLsArray()->getAnchor();
        QVector<double> out{a->getX(), a->getY(), a->getZ()};
        if (QelPrimitiveProperties *p = o->GetPrimitiveProperties())
            out << double(p->getX()) << double(p->getY()) << double(p->getZ());
        return out;
    }

    // What the reader built, to be compared with the add operation's build.
    struct Built
    {
        // The three parts cover different sides of one system: the geometry, the object's own
        // fields, and the filed record with its layers given by name.
        SystemSnapshot shape;
        QStringList fields;
        QString record;
    };
    Built Take(const QString &name) const
    {
        // Call this while the read project is still current and after checking that the system
        // exists. NewProject destroys that project before the comparison system is built, so the
        // comparison has to run on what is collected here.
        QelSystemObject *o = Object(name);
        return {TakeSnapshot(o), objectFields(f->project, o), Named(recordFields(o->GetLsArray()))};
    }
    void CompareWith(const Built &read, const QString &name)
    {
        // The name is resolved in the project that is current now, the one holding the hand-built
        // system. A failed check leaves only this helper: the failure is recorded, but the calling
        // test goes on to its next line.
        QelSystemObject *built = Object(name);
        QVERIFY(built);
        COMPARE_SHAPESLoudspeakerPartArrays(read.shape, TakeSnapshot(built));
        QCOMPARE(read.fields, objectFields(f->project, built));
        QCOMPARE(read.record, Named(recordFields(built->GetLsArray())));
    }

    // The project's centre of gravity of a registered record's cabinets, in
    // the scene object's millimetres, worked out on a copy of its anchor.
    QVector<double> CogOf(QelSystemLoudSpeakerArray *record) const
    {
        // The calculation receives a pointer to the anchor. Handing it a copy leaves the record's
        // own anchor as it was, so that working out the expected value cannot change the record
        // that is compared later.
        QelSystemLoudSpeakerAnchor copy(*record->getAnchor());
        QVector<double> cog(3, 0.0);
        f->project->CalculateCOG(cog[0], cog[1], cog[2], record->getLsSystemelement(), &copy);
        for (double &c : cog)
            c *= 1000.0;
        return cog;
    }

private slots:
    void initTestCase()
    {
        log.open();
        ModelsLoudspeakerPartArrays &m = modelsLoudspeakerPartArrays();
        const QStringList fans = def().List(QStringLiteral("pointSource"));
        // The three cabinet roles are filled from the first three point-source models of the
        // table, so the table has to offer at least that many.
        QVERIFY(fans.size() >= 3);
        m.contexts = fans[0];
        m.noContexts = fans[1];
        m.unconstrained = fans[2];
        for (const QelProductRoleRow &row : def().roles)
            if (row.role == QLatin1String("gradientModel"))
                m.gradient.insert(row.values.value("label").toString(), row.model);
        // QMap returns its keys sorted, so this holds whatever the order of the table. The tests
        // ask for these labels by letter, and frameOf relies on each of them having a row.
        QCOMPARE(m.gradient.keys(), (QStringList{"A", "B", "C", "D"}));

        // The constraints are static state shared by the whole process. They are cleared first so
        // that the models named below are the only ones with an entry; the third model gets none
        // on purpose.
        QelRigConstraintsHash::ResetForTests();
        // The first model lists the angles it may take after itself, and the second has an entry
        // without contexts. The test arrays put the first model below another of its own kind,
        // which is the case the "after" list names.
        const QJsonObject contexts{
            {"grid", false},
            {"flown", QJsonObject{{"contexts", QJsonArray{QJsonObject{{"after", QJsonArray{m.contexts}},
                                                                      {"angles", QJsonArray{0.0, 2.5, 5.0}}}}}}}};
        QelRigConstraintsHash::UpdaterigConstraints(
            {{m.contexts, contexts}, {m.noContexts, QJsonObject{{"grid", false}}}});
    }
    void cleanupTestCase() { QelRigConstraintsHash::ResetForTests(); }
    void init()
    {
        const ModelsLoudspeakerPartArrays &m = modelsLoudspeakerPartArrays();
        // The box is 400 by 400 by 300 millimetres with its front face at x = 0, and all three
        // fans share it, so differences between their tests come from the rigging constraints and
        // not from the cabinet size.
        const double boxMin[3] = {-400.0, -200.0, -150.0}, boxMax[3] = {0.0, 200.0, 150.0};
        for (const QString &model : {m.contexts, m.noContexts, m.unconstrained})
            QVERIFY(LoadModel(model, boxMin, boxMax));
        // Loads both halves of every gradient row, subwoofer and frame, because the gradient tests
        // pick a frame other than the one in the file and it must be loaded for the column to be
        // built.
        for (const QString &label : m.gradient.keys()) {
            for (const QString &model : {m.gradient.value(label), m.frameOf(label)}) {
                QVERIFY(LoadModel(model));
                FillPoints(PhysicalData(model));
            }
        }
        NewProject();
    }
    void cleanup()
    {
        // The project goes first, while the system object manager still exists. Deleting the
        // manager also drops what a test changed through it, such as the missing model list, which
        // is why init loads the models again for every test and every data row.
        f.reset();
        QelSystemObjectManager::DeleteSystemObjectManagerInstance();
        // Units are global as well: tests switch to millimetres or feet, and without this reset
        // the next test would start in the unit the last one left behind.
        QelUnitManager::ResetToDefaults();
    }

    // ---- What reaches the add operations and the filed records.

    // Both kinds negate the stored splays; a hang negates its allowed
    // angles too, a stack keeps them as its rigging states them.
    void stackAndHangArguments_data()
    {
        QTest::addColumn<bool>("flown");
        QTest::newRow("ground-stacked") << false;
        QTest::newRow("flown") << true;
    }
    void stackAndHangArguments()
    {
        QFETCH(bool, flown);
        const ModelsLoudspeakerPartArrays &m = modelsLoudspeakerPartArrays();
        // The part's numbers are read in the current distance unit. Unit 0 is millimetres, so the
        // stored X of 1500, Y of -250 and Z of 3000 become 1.5, -0.25 and 3 in the record.
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 0);
        // Cabinets whose weight sits off their own origin, so the system's
        // centre of gravity cannot come out at zero by chance.
        const double offCentre[2][3] = {{-200.0, 10.0, -75.0}, {-150.0, -20.0, -60.0}};
        for (int k = 0; k < 3; ++k) {
            PhysicalData(m.contexts)->cog[k] = offCentre[0][k];
            PhysicalData(m.noContexts)->cog[k] = offCentre[1][k];
        }
        // Two cabinets of one model and one of another give model counts of 2 and 1 in the record,
        // and two different allowed-splay lists within one system.
        const QStringList cabinetModels{m.contexts, m.contexts, m.noContexts};
        const char *tag = flown ? "FlownLSElement" : "GroundStackedLSElement";
        // Both kinds carry a factor of safety of 2 and a pick-up point of 1 in the file. Storing
        // them for the stack too is what shows that only the hang takes them: the stack's record
        // must still say 0 for both.
        const QString extra = flown ? QStringLiteral("<BottomBoxAngle>-4</BottomBoxAngle><Factor_Of_Safety>2"
                                                     "</Factor_Of_Safety><Pick_Up_Point>1</Pick_Up_Point>")
                                    : QStringLiteral("<TopBoxAngle>-4</TopBoxAngle><Factor_Of_Safety>2"
                                                     "</Factor_Of_Safety><Pick_Up_Point>1</Pick_Up_Point>");
        const QString item = system(flown ? "FlownLSArray" : "GroundStackedLSArray", "Hang",
                                    "<ReferencePoint>Front</ReferencePoint>" + COMMON + extra +
                                        cabinetsLoudspeakerPartArrays(tag, cabinetModels, {"0", "2.5", "5"}));
        QVERIFY(Read(part(item)));
        QCOMPARE(texts(f->shown), QStringList());
        QelSystemObject *read = Object("Hang");
        QVERIFY(read);
        // The text expected below has solo 1 although the part stores Solo as Off. The chained arg
        // calls each fill the lowest marker left, so the kind, the standard and the pick-up have
        // to come in that order before the last call fills markers 4 to 7.
        QelSystemLoudSpeakerArray *record = read->GetLsArray();
        // Only a hang takes the stored standard and pick-up.
        QCOMPARE(Named(recordFields(record)),
                 QStringLiteral("Hang / %1 / 1.5 -0.25 3 / roll 2 tilt -7.5 toe 25 / line 1 solo 1 fos %2 pickup %3 / "
                                "anchor 2 index -1 / ec 1.5 2.5 3.5 / front 1 %4 -4 layer Delay / "
                                "[%5|0%7|1|P1|Out 1] / [%5|2.5%7|0|P1|Out 2] / [%6|5%7|1|P1|Out 3] / %5 x2 / %6 x1")
                     .arg(flown ? "Flown Loudspeaker System" : "Ground Stacked Loudspeaker System")
                     .arg(flown ? 2 : 0)
                     .arg(flown ? 1 : 0)
                     .arg(flown ? "bottom" : "top", m.contexts, m.noContexts, DEGREELoudspeakerPartArrays));
        // The object and the project's map must point to the very same record and not to two equal
        // ones, so that a later edit through either is seen by both.
        QCOMPARE(flown ? f->project->flownArrays.value("Hang") : f->project->groundStackedArrays.value("Hang"),
                 record);
        QCOMPARE(flown ? f->project->flownCount : f->project->groundStackedCount, 1);
        // The record's layer field and the layer the object really sits on are separate facts, and
        // both must follow the stored LayerName.
        QVERIFY(OnLayer(Layer("Delay"), read));
        // The part stores isVisible as 0, and the rebuilt system is expected to be visible all the
        // same.
        QVERIFY(read->IsVisible());
        // Reading a part must not leave an undo step behind, otherwise the user could undo the
        // loading of a file one system at a time.
        QCOMPARE(f->UndoCount(), 0);
        // One list per cabinet, from top to bottom. The third cabinet's model has constraints
        // without contexts and is left with 0 alone, although its stored splay is 5: the allowed
        // list does not limit what is read.
        const QList<QList<double>> stated{{0.0, 2.5, 5.0}, {0.0, 2.5, 5.0}, {0.0}};
        QList<QList<double>> allowed = stated;
        if (flown)
            for (QList<double> &list : allowed)
                list = negatedList(list);
        QCOMPARE(read->GetAllowedSplayLists(), allowed);
        // The rebuilt system carries its cabinets' centre of gravity, not the origin.
        const QVector<double> cog = CogOf(record);
        // Guards the comparison that follows. If both sides came out at the origin, the check
        // would pass without showing that the reader hands the centre of gravity on.
        QVERIFY2(cog != QVector<double>(3, 0.0), "the cabinets have no centre of gravity to compare with");
        const double *readCog = read->GetCOGPosition();
        for (int k = 0; k < 3; ++k)
            QCOMPARE(readCog[k], cog[k]);
        const Built fromFile = Take("Hang");

        // The same system from the add operation with the part's argument list.
        NewProject();
        // The three angles go in as tilt, toe, roll here (-7.5, 25, 2), unlike the rotation array
        // further down, which holds roll, tilt, toe (2, -7.5, 25). Swapping them gives a record
        // that differs from the one read.
        auto *anchor = new QelSystemLoudSpeakerAnchor("Hang", flown ? "Flown Loudspeaker System"
                                                                    : "Ground Stacked Loudspeaker System",
                                                      1.5, -0.25, 3.0, -7.5, 25.0, 2.0, true, true,
                                                      QEL_FOS_STANDARD_BGV_C1, QEL_PICKUP_POINTS_0);
        anchor->setAnchorPoint(QEL_ANCHOR_FRONT_CENTER_TOP);
        anchor->setecTotal_100(1.5);
        anchor->setEcTotal_115(2.5);
        anchor->setEcTotal_230(3.5);
        const QList<QelSystemLoudSpeakerElement *> elements{
            new QelSystemLoudSpeakerElement(m.contexts, "0" + DEGREELoudspeakerPartArrays, true, "P1", "Out 1"),
            new QelSystemLoudSpeakerElement(m.contexts, "2.5" + DEGREELoudspeakerPartArrays, false, "P1", "Out 2"),
            new QelSystemLoudSpeakerElement(m.noContexts, "5" + DEGREELoudspeakerPartArrays, true, "P1", "Out 3")};
        const QMap<QString, int> counts{{m.contexts, 2}, {m.noContexts, 1}};
        const double position[3] = {1.5, -0.25, 3.0}, rotation[3] = {2.0, -7.5, 25.0};
        // The file holds 0, 2.5 and 5, and the add operation gets them negated, while the elements
        // above keep the stored sign in their text. The record and the built shape therefore carry
        // opposite signs for the same splay.
        const QList<double> splays{-0.0, -2.5, -5.0};
        const QList<bool> lines{true, false, true};
        if (flown) {
            // The constructor above was given the values that appear as 0 in a record. Only the
            // hang replaces them with the stored 2 and 1; the stack goes on with the
            // constructor's.
            anchor->setFactorofSafety(QEL_FOS_STANDARD_7_1);
            anchor->setPickUpPoint(QEL_PICKUP_POINTS_1);
            auto *hang = new QelFlownLoudSpeakerArray(
                anchor, new QelFlownLoudSpeakerAnchor(true, -4.0, Layer("Delay")->GetGUID()), elements, counts);
            // The add operation is handed the system's name but not its record, and CompareWith
            // later reads the record off the built system. The record therefore has to be in the
            // project's map, under that same name, before the call.
            f->project->flownArrays.insert("Hang", hang);
            const QVector<double> c = CogOf(hang);
            QCOMPARE(c, cog);
            // Apart from the shape inputs, the hang differs from the stack by its kind constant
            // and by the allowed lists, which are the negated ones here.
            QVERIFY(f->project->AddLoudSpeaker(position, rotation, cabinetModels, splays, "Delay", true, "Hang", true,
                                               lines, c[0], c[1], c[2], allowed, false, 2, QEL_SPEAKER_FLOWN, false,
                                               false, true, false));
        } else {
            auto *stack = new QelGroundLoudSpeakerArray(
                anchor, new QelGroundLoudSpeakerAnchor(true, -4.0, Layer("Delay")->GetGUID()), elements, counts);
            f->project->AddGSArrayToMapList(stack);
            const QVector<double> c = CogOf(stack);
            QCOMPARE(c, cog);
            QVERIFY(f->project->AddGSLoudSpeaker(position, rotation, cabinetModels, splays, "Delay", true, "Hang",
                                                 true, lines, c[0], c[1], c[2], allowed, false, false, 2, true, false));
        }
        CompareWith(fromFile, "Hang");
    }

    // The three models cover all three constraint cases in one fan. Splays are negated for the add
    // operation as for the other kinds, but the allowed angles keep their sign and the centre of
    // gravity goes in as zeros, where stack and hang pass the computed one.
    void nPointSourceArguments()
    {
        const ModelsLoudspeakerPartArrays &m = modelsLoudspeakerPartArrays();
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 0);
        const QStringList cabinetModels{m.contexts, m.noContexts, m.unconstrained};
        const QString item = system("NPointSourceLSArray", "Fan",
                                    "<TopSplayAngle>4</TopSplayAngle><ReferencePoint>Front</ReferencePoint>"
                                    "<RefLs>Cabinet 2</RefLs><SpeakerIndex>1</SpeakerIndex>" +
                                        COMMON + cabinetsLoudspeakerPartArrays("NPointSourceLSElement", cabinetModels, {"0", "7.5", "5"}));
        QVERIFY(Read(part(item)));
        QCOMPARE(texts(f->shown), QStringList());
        QelSystemObject *read = Object("Fan");
        QVERIFY(read);
        QCOMPARE(Named(recordFields(read->GetLsArray())),
                 QStringLiteral("Fan / N-Point Source Array System / 1.5 -0.25 3 / roll 2 tilt -7.5 toe 25 / "
                                "line 1 solo 1 fos 0 pickup 0 / anchor 2 index 1 / ec 1.5 2.5 3.5 / "
                                "front 1 top 4 layer Delay ref Cabinet 2 / [%1|0%4|1|P1|Out 1] / "
                                "[%2|7.5%4|0|P1|Out 2] / [%3|5%4|1|P1|Out 3] / ")
                         .arg(m.contexts, m.noContexts, m.unconstrained, DEGREELoudspeakerPartArrays) +
                     countFields({{m.contexts, 1}, {m.noContexts, 1}, {m.unconstrained, 1}}));
        QCOMPARE(f->project->nPointSourceArrays.value("Fan"), read->GetLsArray());
        QCOMPARE(f->project->nPointSourceCount, 1);
        // The model without any constraints gets an empty list, which is not the same as the
        // single 0 of the model that has constraints but no contexts.
        const QList<QList<double>> allowed{{0.0, 2.5, 5.0}, {0.0}, {}};
        QCOMPARE(read->GetAllowedSplayLists(), allowed);
        const Built fromFile = Take("Fan");

        NewProject();
        auto *anchor = new QelSystemLoudSpeakerAnchor("Fan", "N-Point Source Array System", 1.5, -0.25, 3.0, -7.5,
                                                      25.0, 2.0, true, true, QEL_FOS_STANDARD_BGV_C1,
                                                      QEL_PICKUP_POINTS_0);
        anchor->setAnchorPoint(QEL_ANCHOR_FRONT_CENTER_TOP);
        // The file's SpeakerIndex of 1 belongs on the anchor. Kinds whose part does not store one
        // show -1 in their records, so leaving this out would give a different record.
        anchor->setSpeakerIndex(1);
        anchor->setecTotal_100(1.5);
        anchor->setEcTotal_115(2.5);
        anchor->setEcTotal_230(3.5);
        f->project->AddNPSArrayToMapList(new QelNPointSourceLoudSpeakerArray(
            anchor, new QelNPointSourceLoudSpeakerAnchor(true, 4.0, Layer("Delay")->GetGUID(), "Cabinet 2"),
            {new QelSystemLoudSpeakerElement(m.contexts, "0" + DEGREELoudspeakerPartArrays, true, "P1", "Out 1"),
             new QelSystemLoudSpeakerElement(m.noContexts, "7.5" + DEGREELoudspeakerPartArrays, false, "P1", "Out 2"),
             new QelSystemLoudSpeakerElement(m.unconstrained, "5" + DEGREELoudspeakerPartArrays, true, "P1", "Out 3")},
            {{m.contexts, 1}, {m.noContexts, 1}, {m.unconstrained, 1}}));
        const double position[3] = {1.5, -0.25, 3.0}, rotation[3] = {2.0, -7.5, 25.0};
        // The splays are written as -0.0, -7.5 and -5.0 for the stored 0, 7.5 and 5; the elements
        // filed above keep the positive text.
        QVERIFY(f->project->AddNPSLoudSpeaker(position, rotation, cabinetModels, {-0.0, -7.5, -5.0}, "Delay", true,
                                              "Fan", true, {true, false, true}, 0.0, 0.0, 0.0, allowed, 1, false,
                                              false, 2, true, false));
        CompareWith(fromFile, "Fan");
    }

    // The add operation gets the frame that goes with the subwoofer of
    // element 1, the quantity's subwoofers and no splays; the record keeps
    // the elements as the file holds them.
    void gradientArguments_data()
    {
        QTest::addColumn<QString>("label");     // the subwoofer's row, empty: a model outside the table
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<int>("subwoofers");
        QTest::addColumn<int>("elements");      // in the file, frame included
        // The file holds a frame and two subwoofers but the quantity says 5, so six objects are
        // built from three elements: the quantity decides, not the element count.
        QTest::newRow("row C, fewer in the file") << "C" << "Quantity 5" << 5 << 3;
        // The quantity may be a bare number. Twelve subwoofers are built from a file with three,
        // and the record keeps the text "12" as it was written.
        QTest::newRow("row D, digits only") << "D" << "12" << 12 << 4;
        // The opposite case: the file holds six subwoofers and the quantity 3 keeps the built
        // column at three, while the record still lists all seven elements.
        QTest::newRow("row B, more in the file") << "B" << "Quantity 3" << 3 << 7;
        QTest::newRow("outside the table: the default frame") << "" << "Quantity 3" << 3 << 4;
    }
    void gradientArguments()
    {
        QFETCH(QString, label);
        QFETCH(QString, quantity);
        QFETCH(int, subwoofers);
        QFETCH(int, elements);
        const ModelsLoudspeakerPartArrays &m = modelsLoudspeakerPartArrays();
        // With an empty label the subwoofer is a point-source cabinet that has no gradient row.
        // init fills the points of the gradient models only, so this one needs its own call.
        const QString sub = label.isEmpty() ? m.unconstrained : m.gradient.value(label);
        if (label.isEmpty())
            FillPoints(PhysicalData(sub));
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 0);
        // The default row's frame for a model outside the table.
        const QString frame = m.frameOf(label.isEmpty() ? QStringLiteral("B") : label);
        QStringList fileModels{m.frameOf("C")};  // the stored frame is not what is built
        // The stored frame and subwoofer weigh off their own origins, so the
        // column's centre of gravity cannot come out at zero by chance.
        const double offCentre[2][3] = {{-120.0, 15.0, -40.0}, {-300.0, -25.0, -90.0}};
        for (int k = 0; k < 3; ++k) {
            PhysicalData(fileModels[0])->cog[k] = offCentre[0][k];
            PhysicalData(sub)->cog[k] = offCentre[1][k];
        }
        // The first element is the frame and every later one a subwoofer, so elements is one more
        // than the number of subwoofers in the file.
        QStringList splays{"0"};
        for (int i = 1; i < elements; ++i) {
            fileModels << sub;
            splays << "0";
        }
        const QString item = system("GradientLSArray", "Column",
                                    "<ReferencePoint>Front</ReferencePoint>" + COMMON +
                                        "<Normal>true</Normal><isRearCentreLine>On</isRearCentreLine><quantity>" +
                                        quantity +
                                        "</quantity><rearProcessorName>P2</rearProcessorName>"
                                        "<rearOutputChannel>Out 9</rearOutputChannel>" +
                                        cabinetsLoudspeakerPartArrays("GradientLSElement", fileModels, splays));
        QVERIFY(Read(part(item)));
        QCOMPARE(texts(f->shown).join("|"), QString());
        QelSystemObject *read = Object("Column");
        QVERIFY(read);
        QStringList expected;
        for (int i = 0; i < elements; ++i)
            expected << QStringLiteral("[%1|0%2|%3|P1|Out %4]").arg(fileModels[i], DEGREELoudspeakerPartArrays).arg(i % 2 ? 0 : 1).arg(i + 1);
        QMap<QString, int> counts{{fileModels[0], 1}};
        // The record counts the models as the file holds them: for the row with seven elements
        // that is one frame and six subwoofers, although only three subwoofers are built.
        counts[sub] += elements - 1;
        QCOMPARE(Named(recordFields(read->GetLsArray())),
                 QStringLiteral("Column / Gradient Flown Subwoofer Array / 1.5 -0.25 3 / roll 2 tilt -7.5 toe 25 / "
                                "line 1 solo 1 fos 0 pickup 0 / anchor 2 index -1 / ec 1.5 2.5 3.5 / "
                                "front 1 normal 1 layer Delay rear line 1 quantity %1 rear P2 Out 9 / %2 / %3")
                     .arg(quantity, expected.join(" / "), countFields(counts)));
        QCOMPARE(f->project->gradientArrays.value("Column"), read->GetLsArray());
        QCOMPARE(f->project->gradientCount, 1);
        // The rebuilt column carries the centre of gravity of the cabinets its
        // record keeps, not the origin.
        const QVector<double> readCog = CogOf(read->GetLsArray());
        QVERIFY2(readCog != QVector<double>(3, 0.0), "the cabinets have no centre of gravity to compare with");
        for (int k = 0; k < 3; ++k)
            QCOMPARE(read->GetCOGPosition()[k], readCog[k]);
        const Built fromFile = Take("Column");

        NewProject();
        auto *anchor = new QelSystemLoudSpeakerAnchor("Column", "Gradient Flown Subwoofer Array", 1.5, -0.25, 3.0,
                                                      -7.5, 25.0, 2.0, true, true, QEL_FOS_STANDARD_BGV_C1,
                                                      QEL_PICKUP_POINTS_0);
        anchor->setAnchorPoint(QEL_ANCHOR_FRONT_CENTER_TOP);
        anchor->setecTotal_100(1.5);
        anchor->setEcTotal_115(2.5);
        anchor->setEcTotal_230(3.5);
        QList<QelSystemLoudSpeakerElement *> records;
        QList<bool> lines;
        for (int i = 0; i < elements; ++i) {
            records << new QelSystemLoudSpeakerElement(fileModels[i], "0" + DEGREELoudspeakerPartArrays, i % 2 == 0, "P1",
                                                       QStringLiteral("Out %1").arg(i + 1));
            lines << (i % 2 == 0);
        }
        auto *gradient = new QelGradientLoudSpeakerArray(
            anchor, new QelGradientLoudSpeakerAnchor(true, true, Layer("Delay")->GetGUID()), records, counts);
        gradient->setQuantity(quantity);
        gradient->setRearIsCenterLine(true);
        gradient->setRearProcessorName("P2");
        gradient->setRearOutputChannel("Out 9");
        f->project->gradientArrays.insert("Column", gradient);
        // Worked out from the record's elements, which are those of the file, and not from the
        // frame and subwoofers built below. With "Quantity 5" and three elements it is the centre
        // of three cabinets that is handed to a column of six.
        const QVector<double> cog = CogOf(gradient);
        QCOMPARE(cog, readCog);
        // The list to build starts with the matching frame, followed by one subwoofer for each
        // unit of the quantity; a zero splay goes with each entry, so both lists have subwoofers +
        // 1 places.
        QStringList built{frame};
        QList<double> zeros{0.0};
        for (int k = 0; k < subwoofers; ++k) {
            built << sub;
            zeros << 0.0;
        }
        // Places the file holds no cabinet for take the rear centre line.
        while (lines.size() < built.size())
            lines << true;
        // By now the centre lines reach at least as far as the built list. With three elements and
        // a quantity of 5 they are true, false, true and then three more true. With seven elements
        // and a quantity of 3 nothing is added, and all seven go in for four places.
        const double position[3] = {1.5, -0.25, 3.0}, rotation[3] = {2.0, -7.5, 25.0};
        QVERIFY(f->project->AddGradientLoudSpeaker(position, rotation, built, zeros, "Delay", true, "Column", true,
                                                   lines, cog[0], cog[1], cog[2], {}, false, 2, QEL_SPEAKER_GRADIENT, false,
                                                   false, true, false));
        CompareWith(fromFile, "Column");
        // The frame counts as a speaker in the math model, hence the one more. The cast gives both
        // sides of QCOMPARE the same type, which it needs to compile.
        QCOMPARE(Object("Column")->GetMathModel()->GetNumberOfSpeakers(), (unsigned long)(subwoofers + 1));
    }

    // ---- N-point-source rules.

    void nPointSourceElementCap_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("kept");
        QTest::newRow("five") << modelsLoudspeakerPartArrays().unconstrained << 5;
        // Only the first cabinet of this row is the model with the higher cap; the rest are the
        // same as in the row above. The sixth cabinet can therefore only come from the first
        // model's role.
        QTest::newRow("six under the model that allows them")
            << def().ModelsWithRole(QStringLiteral("nPointSourceElementCap")).value(0) << 6;
    }
    void nPointSourceElementCap()
    {
        QFETCH(QString, first);
        QFETCH(int, kept);
        const double boxMin[3] = {-400.0, -200.0, -150.0}, boxMax[3] = {0.0, 200.0, 150.0};
        // The model that raises the cap need not be one of those init has loaded, so it is loaded
        // here with the same box.
        QVERIFY(LoadModel(first, boxMin, boxMax));
        // Eight cabinets are written, more than either cap, so both rows really cut something off.
        // The record and the built system are then both checked, as either could keep more than
        // the other.
        QStringList names{first};
        for (int i = 1; i < 8; ++i)
            names << modelsLoudspeakerPartArrays().unconstrained;
        QVERIFY(Read(part(system("NPointSourceLSArray", "Fan", "<LayerName>Stage</LayerName>" +
                                                                  cabinetsLoudspeakerPartArrays("NPointSourceLSElement", names, {})))));
        QVERIFY(Object("Fan"));
        QCOMPARE(Object("Fan")->GetLsArray()->getLsSystemelement().size(), kept);
        QCOMPARE(Object("Fan")->GetMathModel()->GetNumberOfSpeakers(), (unsigned long)kept);
    }

    // Above 2 the index is 0; the anchor keeps 0 to 2 and negative values as
    // read, and a fan never told its reference (-1) is built all the same.
    void nPointSourceSpeakerIndex_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("kept");
        QTest::newRow("3") << "3" << 0;
        QTest::newRow("7") << "7" << 0;
        QTest::newRow("2") << "2" << 2;
        QTest::newRow("-1") << "-1" << -1;
        QTest::newRow("not a number") << "two" << 0;
    }
    void nPointSourceSpeakerIndex()
    {
        QFETCH(QString, stored);
        QFETCH(int, kept);
        // The fan has five cabinets, so an index of 3 would still point at one of them. It becomes
        // 0 nevertheless, which shows that the limit is a fixed 2 and not the number of cabinets.
        const QString fan = modelsLoudspeakerPartArrays().unconstrained;
        QVERIFY(Read(part(system("NPointSourceLSArray", "Fan",
                                 "<LayerName>Stage</LayerName><SpeakerIndex>" + stored + "</SpeakerIndex>" +
                                     cabinetsLoudspeakerPartArrays("NPointSourceLSElement", {fan, fan, fan, fan, fan}, {"5", "5", "5"})))));
        QVERIFY(Object("Fan"));
        QCOMPARE(Object("Fan")->GetLsArray()->getAnchor()->getSpeakerIndex(), kept);
    }

    // ---- The flown pre-pass and the closing warnings.

    void flownPrePass_data()
    {
        QTest::addColumn<bool>("flown");
        QTest::addColumn<QString>("middle");        // the second of three models
        QTest::addColumn<bool>("missingFiles");     // the middle model's files are listed missing
        QTest::addColumn<bool>("built");
        QTest::addColumn<QStringList>("warnings");
        const QString unknown = QStringLiteral("No such model");
        const QString known = modelsLoudspeakerPartArrays().noContexts;
        // The unknown model sits between two good ones, so it is not enough for the reader to look
        // at the first cabinet. The whole array is left out, not just the one cabinet.
        QTest::newRow("flown, neither installed nor known") << true << unknown << false << false
                                                            << QStringList{NOT_IN_CATALOGUELoudspeakerPartArrays};
        QTest::newRow("ground stack, neither installed nor known")
            << false << unknown << false << false << QStringList{MISSING_TYPESLoudspeakerPartArrays};
        // Missing files cause a warning but do not stop the build: the system is there, and the
        // user is told once.
        QTest::newRow("flown, known with missing files") << true << known << true << true << QStringList{MISSING_TYPESLoudspeakerPartArrays};
        QTest::newRow("ground stack, known with missing files")
            << false << known << true << true << QStringList{MISSING_TYPESLoudspeakerPartArrays};
    }
    void flownPrePass()
    {
        QFETCH(bool, flown);
        QFETCH(QString, middle);
        QFETCH(bool, missingFiles);
        QFETCH(bool, built);
        QFETCH(QStringList, warnings);
        // Replaces the manager's list with just the middle model, standing in for files that were
        // not found at start-up. The list goes away with the manager in cleanup and does not reach
        // the next row.
        if (missingFiles)
            QelSystemObjectManager::GetCurrentInstance()->missingModelList = QStringList{middle};
        const QString fan = modelsLoudspeakerPartArrays().unconstrained;
        const char *kind = flown ? "FlownLSArray" : "GroundStackedLSArray";
        const char *tag = flown ? "FlownLSElement" : "GroundStackedLSElement";
        log.mark();
        // Two of a kind: each warning is shown once per read.
        QVERIFY(Read(part(system(kind, "A", "<LayerName>Stage</LayerName>" + cabinetsLoudspeakerPartArrays(tag, {fan, middle, fan}, {})) +
                          system(kind, "B", "<LayerName>Stage</LayerName>" + cabinetsLoudspeakerPartArrays(tag, {fan, middle, fan}, {})))));
        QCOMPARE(texts(f->shown), warnings);
        // The pointers are turned into bool so that they can be compared with the row's flag.
        QCOMPARE(bool(Object("A")), built);
        QCOMPARE(bool(Object("B")), built);
        // Each row uses one of the two kinds, so one term of the sum is 0 and the other must be 2
        // or 0. This also catches a record or a count left behind for a system that was not built.
        QCOMPARE(f->project->flownArrays.size() + f->project->groundStackedArrays.size(), built ? 2 : 0);
        QCOMPARE(f->project->flownCount + f->project->groundStackedCount, built ? 2 : 0);
        // A stack of a model without data is passed on to the project all the
        // same; the add operation cannot build it.
        if (!flown && !built)
            QCOMPARE(log.messages().filter(QStringLiteral("could not be rebuilt")).size(), 2);
    }

    // ---- Development-only models by workspace mode.

    void developmentOnlyFirstModel_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("refused");
        // Three kinds times three modes gives nine rows. N-point-source arrays are not among them;
        // one serves below as the system that follows the refused one.
        for (const auto &k : {std::make_pair("FlownLSArray", "FlownLSElement"),
                              std::make_pair("GroundStackedLSArray", "GroundStackedLSElement"),
                              std::make_pair("GradientLSArray", "GradientLSElement")}) {
            QTest::addRow("%s, public", k.first) << k.first << k.second << 2 << true;
            QTest::addRow("%s, in-house", k.first) << k.first << k.second << 1 << true;
            QTest::addRow("%s, development", k.first) << k.first << k.second << 0 << false;
        }
    }
    void developmentOnlyFirstModel()
    {
        QFETCH(QString, kind);
        QFETCH(QString, tag);
        QFETCH(int, mode);
        QFETCH(bool, refused);
        // Replaces the project init made, which is in public mode. The mode has to be set before
        // the read, since that is when the first model is judged.
        NewProject(mode);
        // The development-only subwoofer, whose frame and data are loaded.
        const QString model = modelsLoudspeakerPartArrays().gradient.value("A");
        QVERIFY(def().IsDevelopmentOnly(model));
        // The second system, made of an ordinary cabinet, shows that a refused array does not end
        // the read. The quantity is written for all three kinds, but only the gradient needs it to
        // be built.
        QVERIFY(Read(part(system(kind.toLatin1(), "Dev",
                                 "<LayerName>Stage</LayerName><quantity>Quantity 3</quantity>" +
                                     cabinetsLoudspeakerPartArrays(tag.toLatin1(), {model, model}, {})) +
                          system("NPointSourceLSArray", "After",
                                 "<LayerName>Stage</LayerName>" +
                                     cabinetsLoudspeakerPartArrays("NPointSourceLSElement", {modelsLoudspeakerPartArrays().unconstrained}, {})))));
        const QString warning = "Unsupported Loudspeaker model '" + model + "' cannot be loaded";
        QCOMPARE(texts(f->shown), refused ? QStringList{warning} : QStringList());
        QCOMPARE(bool(Object("Dev")), !refused);
        QVERIFY(Object("After"));
    }

    // ---- Gradient arrays that cannot be rebuilt.

    void gradientLeftOut_data()
    {
        QTest::addColumn<int>("elements");
        QTest::addColumn<QString>("quantity");
        // With the frame alone there is no element 1, and that is the element the subwoofer model
        // is taken from. The row after it has no elements at all.
        QTest::newRow("frame only") << 1 << "Quantity 3";
        QTest::newRow("no frame either") << 0 << "Quantity 3";
        // A quantity without a number gives no count to build, and "Quantity 0" gives a count that
        // would build the frame alone. Both leave the array out rather than falling back on the
        // number of cabinets in the file.
        QTest::newRow("no trailing number") << 3 << "Quantity";
        QTest::newRow("zero") << 3 << "Quantity 0";
        // This is the largest 32-bit signed integer. Such a count has to be turned down before
        // anything is sized by it, since even adding one for the frame goes beyond the range of
        // int.
        QTest::newRow("more subwoofers than any model offers") << 3 << "Quantity 2147483647";
    }
    void gradientLeftOut()
    {
        QFETCH(int, elements);
        QFETCH(QString, quantity);
        const QString sub = modelsLoudspeakerPartArrays().gradient.value("B");
        QStringList names;
        for (int i = 0; i < elements; ++i)
            names << (i == 0 ? modelsLoudspeakerPartArrays().frameOf("B") : sub);
        log.mark();
        QVERIFY(Read(part(system("GradientLSArray", "Column",
                                 "<LayerName>Stage</LayerName><quantity>" + quantity + "</quantity>" +
                                     cabinetsLoudspeakerPartArrays("GradientLSElement", names, {})))));
        QVERIFY(!Object("Column"));
        QVERIFY(f->project->gradientArrays.isEmpty());
        QCOMPARE(f->project->gradientCount, 0);
        // Nothing is shown to the user for an array left out in this way; the log line checked
        // next is the only trace, and it must appear exactly once.
        QCOMPARE(texts(f->shown), QStringList());
        QCOMPARE(log.messages().filter(QStringLiteral("gradient array \"Column\" was left out")).size(), 1);
    }

    // ---- A hand-written part of every kind, saved and reopened.

    // The hand-written part of every kind (in millimetres), read into the
    // development workspace.
    bool ReadEveryKind()
    {
        const ModelsLoudspeakerPartArrays &m = modelsLoudspeakerPartArrays();
        // Returns bool instead of using QVERIFY, which can only be used in functions that return
        // nothing. The callers wrap the call in QVERIFY themselves.
        f->project->projectSettings->applicationMode = 0;
        // init does not load the column loudspeaker's model, so it is loaded here before the part
        // that names it is read.
        if (!LoadModel(QelProductNames::KOL64))
            return false;
        QFile golden(QStringLiteral(KELD_SOURCE_DIR "/tests/Project/golden/loudspeaker-every-kind-reading.xml"));
        if (!golden.open(QIODevice::ReadOnly))
            return false;
        // The stored part holds placeholders instead of model names, so it stays valid when the
        // product table changes. The same lookups fill the expected records, and both sides change
        // together.
        QString text = QString::fromUtf8(golden.readAll());
        // The part names models by role.
        text.replace("@contexts@", m.contexts)
            .replace("@noContexts@", m.noContexts)
            .replace("@unconstrained@", m.unconstrained)
            .replace("@frameC@", m.frameOf("C"))
            .replace("@subC@", m.gradient.value("C"))
            .replace("@column@", QelProductNames::KOL64);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 0);
        return Read(text.toUtf8());
    }

    void goldenPartReadSavedAndReopened()
    {
        const ModelsLoudspeakerPartArrays &m = modelsLoudspeakerPartArrays();
        QVERIFY(ReadEveryKind());
        // No warning may appear here: a placeholder left unreplaced would be read as an unknown
        // model name, and this check would point to it.
        QCOMPARE(texts(f->shown), QStringList());
        QCOMPARE(f->project->loudspeakerObjects.size(), 7);

        // What the part describes.
        const QStringList expected{
            "Hang|{6a4c7a10-0000-4000-8000-000000000001} grouped|Delay|Hang / Flown Loudspeaker System / "
            "2 -1 6 / roll 0 tilt -5 toe 20 / line 0 solo 1 fos 1 pickup 2 / anchor 2 index -1 / ec 4 5 6 / "
            "front 1 bottom -2 layer Delay / [" + m.contexts + "|0" + DEGREELoudspeakerPartArrays + "|1|P1|Out 1] / [" + m.contexts +
                "|2.5" + DEGREELoudspeakerPartArrays + "|0|P1|Out 2] / " + m.contexts + " x2",
            "Stack|{6a4c7a10-0000-4000-8000-000000000002}|Stage|Stack / Ground Stacked Loudspeaker System / "
            "-3 4 0 / roll 0 tilt 0 toe -90 / line 1 solo 1 fos 0 pickup 0 / anchor 0 index -1 / ec 0 0 0 / "
            "front 1 top 3 layer Stage / [" + m.noContexts + "|0" + DEGREELoudspeakerPartArrays + "|0|P2|Out 3] / [" + m.noContexts +
                "|5" + DEGREELoudspeakerPartArrays + "|0|P2|Out 4] / " + m.noContexts + " x2",
            "Fan|{6a4c7a10-0000-4000-8000-000000000003}|Stage|Fan / N-Point Source Array System / 1 1 4 / "
            "roll 0 tilt 10 toe 0 / line 0 solo 1 fos 0 pickup 0 / anchor 0 index 0 / ec 0 0 0 / "
            "front 1 top 0 layer Stage ref Cabinet 1 / [" + m.unconstrained + "|0" + DEGREELoudspeakerPartArrays + "|0||] / [" +
                m.unconstrained + "|10" + DEGREELoudspeakerPartArrays + "|0||] / " + m.unconstrained + " x2",
            "Column|{6a4c7a10-0000-4000-8000-000000000004}|Delay|Column / Gradient Flown Subwoofer Array / "
            "0 -6 8 / roll 0 tilt 0 toe 0 / line 0 solo 1 fos 0 pickup 0 / anchor 0 index -1 / ec 0 0 0 / "
            "front 1 normal 0 layer Delay rear line 0 quantity Quantity 3 rear P3 Out 8 / [" + m.frameOf("C") +
                "|0" + DEGREELoudspeakerPartArrays + "|0|P3|Out 5] / [" + m.gradient.value("C") + "|0" + DEGREELoudspeakerPartArrays + "|0|P3|Out 6] / [" +
                m.gradient.value("C") + "|0" + DEGREELoudspeakerPartArrays + "|0|P3|Out 8] / [" + m.gradient.value("C") + "|0" + DEGREELoudspeakerPartArrays +
                "|0|P3|Out 6] / " + countFields({{m.frameOf("C"), 1}, {m.gradient.value("C"), 3}}),
            "Point|{6a4c7a10-0000-4000-8000-000000000005}|Stage|Point / Point Source Array System / 5 5 2 / "
            "roll 0 tilt 0 toe 0 / line 0 solo 1 fos 0 pickup 0 / anchor 0 index 1 / ec 0 0 0 / "
            "front 1 top 0 layer Stage ref  / [" + m.unconstrained + "|3" + DEGREELoudspeakerPartArrays + "|0||] / [" + m.unconstrained +
                "|3" + DEGREELoudspeakerPartArrays + "|0||] / " + m.unconstrained + " x2",
            "Single|{6a4c7a10-0000-4000-8000-000000000006}|Stage|Single / Individual Loudspeaker / -5 -5 1 / "
            "roll 0 tilt 0 toe 45 / line 0 solo 1 fos 0 pickup 0 / anchor 0 index -1 / ec 0 0 0 / "
            "inverted 0 layer Stage / [" + m.unconstrained + "||0||] / " + m.unconstrained + " x1",
            "Kol|{6a4c7a10-0000-4000-8000-000000000007}|Stage|Kol / KOL Loudspeaker / 7 0 1.5 / "
            "roll 0 tilt 0 toe 0 / line 0 solo 1 fos 0 pickup 0 / anchor 0 index -1 / ec 0 0 0 / "
            "inverted 1 layer Stage / [" + QelProductNames::KOL64 + "||0||] / " + QelProductNames::KOL64 + " x1"};
        QStringList described;
        QMap<QString, SystemSnapshot> shapes;
        for (QelSystemObject *o : SystemsIn(f->project->loudspeakerObjects)) {
            described << Described(o);
            shapes.insert(o->GetName(), TakeSnapshot(o));
        }
        // Both lists are sorted before they are compared, so the test does not depend on the order
        // in which the project hands out its systems.
        QStringList sortedExpected = expected;
        sortedExpected.sort();
        described.sort();
        QCOMPARE(described, sortedExpected);

        // Saved and reopened (in millimetres, which hold these positions
        // exactly): the same systems.
        const QString path = dir.filePath(QStringLiteral("saved.xml"));
        QVERIFY(QelLoudspeakerXMLParser().SaveXMLFile(*f->project, path));
        // The saved part has to stand on its own: nothing of the first project is left except the
        // snapshots and texts collected above. The layers are made anew with the same names, which
        // the stored layer names then find.
        NewProject(0);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 0);
        QVERIFY(QelLoudspeakerXMLParser().ReadXMLData(*f->project, path));
        QCOMPARE(texts(f->shown), QStringList());
        QStringList reopened;
        for (QelSystemObject *o : SystemsIn(f->project->loudspeakerObjects)) {
            reopened << Described(o);
            // No tolerance is given, unlike in the feet test, because positions such as -3 or 1.5
            // metres are -3000 and 1500 millimetres and lose nothing when written out.
            const QString difference = SnapshotDifference(TakeSnapshot(o), shapes.value(o->GetName()));
            QVERIFY2(difference.isEmpty(), qPrintable(o->GetName() + ": " + difference));
        }
        reopened.sort();
        QCOMPARE(reopened, sortedExpected);
        // And saved again, the part is the same.
        const QString again = dir.filePath(QStringLiteral("again.xml"));
        QVERIFY(QelLoudspeakerXMLParser().SaveXMLFile(*f->project, again));
        QFile first(path), second(again);
        QVERIFY(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
        // Compared as text so that a failure shows readable XML. A value that changed a little
        // with each save and read would pass a single round trip but show up here.
        QCOMPARE(QString::fromUtf8(second.readAll()), QString::fromUtf8(first.readAll()));
    }

    // Saved through the archive in feet and reopened: every kind comes back
    // with its records and layers, its lengths within the six significant
    // digits the part holds them in (feet are no decimal multiple of the
    // metres they were entered in), and saving the reopened project writes
    // the part it was read from.
    void everyKindSurvivesTheArchiveInFeet()
    {
        QVERIFY(ReadEveryKind());
        QCOMPARE(f->project->loudspeakerObjects.size(), 7);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, QStringLiteral("Feet"));
        // The unit is set in two places: the unit manager converts the numbers, and the project
        // settings hold the name that goes with the project. The check for unit 5 after opening
        // shows that the choice came back.
        f->project->projectSettings->distanceUnit = QStringLiteral("Feet");
        QMap<QString, QString> records;
        QMap<QString, QVector<double>> where;
        QMap<QString, SystemSnapshot> shapes;
        for (QelSystemObject *o : SystemsIn(f->project->loudspeakerObjects)) {
            // Records without their position are compared exactly, while the positions are kept as
            // numbers and compared with a tolerance. Leaving the position in the text would fail
            // on the last digit.
            records.insert(o->GetName(), WithoutPosition(Described(o)));
            where.insert(o->GetName(), Position(o));
            shapes.insert(o->GetName(), TakeSnapshot(o));
        }
        QTemporaryDir target;
        const QelProjectFileResult saved = QelProjectZipCreator().SaveKeldFile(*f->project, "Show.keld", target.path());
        QVERIFY2(saved.ok, qPrintable(saved.message));

        // NewProject is not used here because it would add Stage and Delay itself. This way the
        // layers have to come out of the archive, and Described, which needs both, relies on them.
        f.reset();
        f.reset(new InsertionFixture);
        // Set before opening, since the archive is read into a project that already has its
        // workspace mode.
        f->project->projectSettings->applicationMode = 0;
        const QelProjectFileResult opened =
            QelProjectZipCreator().OpenKeldFile(*f->project, "Show", "Show.keld", target.path());
        QVERIFY2(opened.ok, qPrintable(opened.message));
        QVERIFY(opened.unreadableParts.isEmpty());
        QCOMPARE(texts(f->shown), QStringList());
        QCOMPARE(QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), 5);
        QCOMPARE(QStringList(f->project->loudspeakerObjects.keys()), QStringList(records.keys()));
        for (QelSystemObject *o : SystemsIn(f->project->loudspeakerObjects)) {
            const QString name = o->GetName();
            QCOMPARE(WithoutPosition(Described(o)), records.value(name));
            const QVector<double> was = where.value(name), now = Position(o);
            // Six significant digits are off by at most 5e-6 of the value, and 6e-6 leaves a
            // little room for the conversion. A height of 6 metres is 19.685 feet in six digits
            // and comes back as 5.999988: off by 1.2e-5, where 3.6e-5 is allowed. A coordinate of
            // 0 has to come back as exactly 0.
            for (int k = 0; k < was.size(); ++k)
                QVERIFY2(std::abs(now[k] - was[k]) <= 6e-6 * std::abs(was[k]),
                         qPrintable(QStringLiteral("%1 coordinate %2: %3 came back as %4")
                                        .arg(name)
                                        .arg(k)
                                        .arg(was[k], 0, 'g', 9)
                                        .arg(now[k], 0, 'g', 9)));
            const QString difference = SnapshotDifference(TakeSnapshot(o), shapes.value(name), FEET_TOLERANCE);
            QVERIFY2(difference.isEmpty(), qPrintable(name + ": " + difference));
        }
        const QString again = dir.filePath(QStringLiteral("again.xml"));
        QVERIFY(QelLoudspeakerXMLParser().SaveXMLFile(*f->project, again));
        // The part in the working folder is the one the project was opened from. Saving again must
        // give the same text, so the rounding to six digits happens once and does not drift with
        // every save.
        QFile first(f->project->workingFolder + QStringLiteral("/loudspeaker.xml")), second(again);
        QVERIFY(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(second.readAll()), QString::fromUtf8(first.readAll()));
    }

    // ---- A short fuzz run: damaged parts are read without a crash.

    void fuzzedPartsReadWithoutCrash()
    {
        const ModelsLoudspeakerPartArrays &m = modelsLoudspeakerPartArrays();
        const QString fan = m.unconstrained;
        // An intact part with one system of each kind this test covers, so that the damage can
        // land in any of the readers. Two of the systems have no LayerName, which makes the reader
        // handle that case even where a mutation leaves them alone.
        const QByteArray seed = part(
            system("FlownLSArray", "F", "<LayerName>Stage</LayerName><Factor_Of_Safety>2</Factor_Of_Safety>" +
                                            cabinetsLoudspeakerPartArrays("FlownLSElement", {m.contexts, m.noContexts}, {"0", "5"})) +
            system("GroundStackedLSArray", "G", "<LayerName>Delay</LayerName>" +
                                                    cabinetsLoudspeakerPartArrays("GroundStackedLSElement", {fan, fan}, {"0", "3"})) +
            system("NPointSourceLSArray", "N", "<SpeakerIndex>1</SpeakerIndex>" +
                                                   cabinetsLoudspeakerPartArrays("NPointSourceLSElement", {fan, fan, fan}, {"5", "5"})) +
            system("GradientLSArray", "R", "<quantity>Quantity 3</quantity><gUID>{6a4c7a10-0000-4000-8000-"
                                           "000000000009}</gUID>" +
                                               cabinetsLoudspeakerPartArrays("GradientLSElement",
                                                        {m.frameOf("B"), m.gradient.value("B")}, {})));
        // The seed is fixed, so every run goes through the same forty damaged parts and a crash
        // can be reproduced.
        QRandomGenerator random(66);
        // Values that number and structure handling must cope with: empty text, negative and
        // 32-bit limit values, a number beyond 32 bits, not-a-number and infinity, a nested
        // element where text belongs, and an escaped ampersand.
        const QList<QByteArray> replacements = {"", "-1", "99999999999", "nan", "inf", "1e308", "<a/>", "&amp;",
                                                "..", "/", "{}", "Quantity 15", "-2147483648"};
        for (int round = 0; round < 40; ++round) {
            // Each round damages the intact seed and not the previous round's result, so damage
            // does not pile up until nothing readable is left. The generator runs on, which makes
            // the rounds differ.
            const QByteArray bytes = MutatedPart(seed, random, replacements);
            NewProject();
            // The result is ignored on purpose: a damaged part may be refused or read in part, and
            // both are acceptable.
            Read(bytes);
            // Whatever was built from a damaged part must still carry its record, because code
            // such as Described and Position uses the record without checking it.
            for (QelSystemObject *o : SystemsIn(f->project->loudspeakerObjects))
                QVERIFY(o->GetLsArray());
        }
    }
};

// The test class with its Q_OBJECT macro is declared in this source file and not in a header, so
// the moc output has to be included here, after the class, for its slots to be found and linked.
QTEST_MAIN(TestLoudspeakerPartArrays)
#include "tst_loudspeaker_part_arrays.moc"
