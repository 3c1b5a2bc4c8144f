// Inserting point-source, N-point-source and gradient arrays from their
// builders' arguments: each inserted object agrees with the rebuild of the
// same object from its filed record (face transforms, element indices,
// centre-line flags, cabinet entries, placement, mesh bounds), the cabinets
// come in the walk's order and the acoustic centres in model order; refused
// arguments leave the project as it was.
#include "tests/Project/SystemInsertion.h"
#include "tests/SpeakerData/LogTail.h"
#include "tests/Systems/CabinetChainFixture.h"

#include "Graphics/QelPrimitiveProperties.h"
#include "Systems/QelFlownLoudSpeakerAnchor.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelGradientLoudSpeakerAnchor.h"
#include "Systems/QelGroundLoudSpeakerAnchor.h"
#include "Systems/QelGroundLoudSpeakerArray.h"
#include "Systems/QelGradientLoudSpeakerArray.h"
#include "Systems/QelNPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelNPointSourceLoudSpeakerArray.h"
#include "Systems/QelPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"
#include "Systems/QelSystemObject.h"

#include <QTest>

#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkTransform.h>

namespace {

// Three unequal sizes and one negative sign, so that a swapped axis or a lost sign moves the
// system visibly. The record's anchor and the builder call must both use these values, or the
// rebuild would land elsewhere.
const double kPosition[3] = {1.5, -2.25, 3.0};
// Roll, tilt, toe: every angle of the anchor in play.
const double kRotation[3] = {2.0, -7.5, 25.0};

// Models by letter: A, B, C three distinct cabinets without geometry roles,
// F a frame, P the first half-splay plate, T the N-point-source top frame.
QString ModelOfLetter(QChar letter)
{
    // Cabinets and frames are looked up by their flags and plates and top frames by their role, so
    // the registry must be loaded before the first call. Any other letter, such as the X of the
    // refusal rows, gives a name that no catalogue holds.
    switch (letter.toLatin1()) {
    case 'A':
        return ModelWithFlags(false, {});
    case 'B':
        return ModelWithFlags(false, {QStringLiteral("oneRotationPoint")});
    case 'C':
        return ModelWithFlags(false, {QStringLiteral("rearBottomRigPoint")});
    case 'F':
        return ModelWithFlags(true, {});
    case 'P':
        return roleModel("halfSplayPlate");
    case 'T':
        return roleModel("nPointSourceTopFrame");
    default:
        return QStringLiteral("No such model in any catalogue");
    }
}

// The acoustic centre each model is given: apart for every model.
QVector3D CentreOf(int letterIndex)
{
    // Letter index 0 (A) gives (10, -20, 30) and index 2 (C) gives (12, -24, 36). The three
    // coordinates grow at different rates, so neither two models nor two axes can be taken for
    // each other.
    return QVector3D(10.0f + letterIndex, -20.0f - 2 * letterIndex, 30.0f + 3 * letterIndex);
}

// Gives the centres in the order of the letters, a repeated letter repeating its centre: "ABCA"
// starts and ends with (10, -20, 30). The index string has to be the same one as in LoadFan, or
// expected and loaded centres drift apart.
QList<QVector3D> CentresOf(const QString &letters)
{
    QList<QVector3D> centres;
    for (QChar letter : letters)
        centres << CentreOf(QStringLiteral("ABCFPT").indexOf(letter));
    return centres;
}

// Loads every model of the letters with a mesh box, distinct points,
// top corners, cluster-plate points and its own acoustic centre.
QStringList LoadFan(const QString &letters)
{
    QStringList models;
    for (QChar letter : letters) {
        const QString model = ModelOfLetter(letter);
        models << model;
        // X keeps its place in the returned list but gets no mesh, so "AXB" still gives three
        // models, the middle one unloaded.
        if (letter == QLatin1Char('X'))
            continue;
        // The box is uneven about zero on every axis, for instance -300 to 320 in Y, so a mirrored
        // or half-turned cabinet gets other bounds.
        const double boxMin[3] = {-480.0, -300.0, -250.0}, boxMax[3] = {10.0, 320.0, 260.0};
        if (!LoadModel(model, boxMin, boxMax))
            continue;
        // The physical data can be filled only after the model is loaded. A letter that comes
        // twice is loaded and filled twice with the same values, which changes nothing.
        LoudSpeakerData *d = PhysicalData(model);
        FillPoints(d);
        FillCorners(d);
        // The rows go to crpFl1, crpRl1, crpRl2 and crpRr2 in that order. All twelve numbers
        // differ even without their signs, so using the wrong corner or the wrong axis shows up in
        // the cabinet transforms.
        const double plate[4][3] = {
            {11.0, 21.0, 31.0}, {-12.0, 22.0, -32.0}, {13.0, -23.0, 33.0}, {-14.0, -24.0, 34.5}};
        for (int k = 0; k < 3; ++k) {
            d->crpFl1[k] = plate[0][k];
            d->crpRl1[k] = plate[1][k];
            d->crpRl2[k] = plate[2][k];
            d->crpRr2[k] = plate[3][k];
        }
        const QVector3D c = CentreOf(QStringLiteral("ABCFPT").indexOf(letter));
        d->accessoryPoint[0] = c.x();
        d->accessoryPoint[1] = c.y();
        d->accessoryPoint[2] = c.z();
    }
    return models;
}

// A model with a mesh and no physical data; false when it could not be made so.
bool LoadMeshOnly(const QString &model)
{
    // The request further down names the mesh by a path that starts with this folder's name, so
    // the two spellings must stay the same.
    const QString folder =
        QDir(QelUISettings::GetInstance()->getAppDataLocalDir()).filePath(QStringLiteral("Development Speaker Data"));
    const QString base = QStringLiteral("mesh-only-") + QString::number(qHash(model));
    QFile obj(QDir(folder).filePath(base + QStringLiteral(".obj")));
    if (!QDir().mkpath(folder) || !obj.open(QIODevice::WriteOnly))
        return false;
    // One triangle is mesh enough to give bounds: X from -400 to 0, Y from -200 to 210, Z from
    // -100 to 150. Face indices in an OBJ file count from 1.
    obj.write("v -400 -200 -100\nv 0 210 150\nv -400 210 150\nf 1 2 3\n");
    // Closed before the read below, so that the buffered text is on disk when the mesh is loaded.
    obj.close();
    QHash<QString, QString> request;
    request.insert(model, QStringLiteral("Development Speaker Data/") + base);
    QelSystemObjectManager::GetCurrentInstance()->ReadSpeakerData(request, true);
    // Both halves matter. Without a mesh the builders would refuse the model, and with physical
    // data the case under test would not arise.
    return QelSystemObjectManager::GetCurrentInstance()->Getval(model) && !PhysicalData(model);
}

// Reads the short number lists of the data tables. A word that is not a whole number becomes 0
// without a warning, so a typing slip in a table shows only as a wrong expectation.
QList<int> Ints(const char *text)
{
    QList<int> out;
    for (const QString &word : L(text))
        out << word.toInt();
    return out;
}

QList<double> Doubles(const char *text)
{
    QList<double> out;
    for (const QString &word : L(text))
        out << word.toDouble();
    return out;
}

// The system's placement worked out by hand: moved to the position, then
// turned by the toe about Z, the tilt about Y and the roll about X.
void HandPlacement(vtkTransform *t)
{
    // With PostMultiply every later call acts on the result of the earlier ones, in fixed axes:
    // roll, tilt, toe, and the move last. In the default order the move would be turned along with
    // the cabinet. Read backwards, about the system's own axes, it is the order named above.
    t->PostMultiply();
    t->Identity();
    t->RotateX(kRotation[0]);
    t->RotateY(kRotation[1]);
    t->RotateZ(kRotation[2]);
    t->Translate(kPosition[0], kPosition[1], kPosition[2]);
}

// Typed rotations about X, then Y, then Z, applied to a point as the main
// window applies them to a new loudspeaker.
void TypedRotations(const QVector3D &euler, vtkTransform *t)
{
    // Keeps the X, Y, Z order of HandPlacement but leaves out the move, because TurnsAsTyped
    // compares orientations alone.
    t->PostMultiply();
    t->Identity();
    t->RotateX(euler.x());
    t->RotateY(euler.y());
    t->RotateZ(euler.z());
}

// The rotation of a placement without its scale.
void Orientation(vtkMatrix4x4 *m, double r[3][3])
{
    // The length of column j is the scale along axis j, and dividing by it leaves a unit column:
    // (0, 0.002, 0) has length 0.002 and becomes (0, 1, 0). The placement must therefore have a
    // scale other than zero on every axis.
    for (int j = 0; j < 3; ++j) {
        const double length = std::sqrt(m->GetElement(0, j) * m->GetElement(0, j)
                                        + m->GetElement(1, j) * m->GetElement(1, j)
                                        + m->GetElement(2, j) * m->GetElement(2, j));
        for (int i = 0; i < 3; ++i)
            r[i][j] = m->GetElement(i, j) / length;
    }
}

// Whether the angles, applied as typed rotations, turn as the placement m does.
bool TurnsAsTyped(vtkMatrix4x4 *m, const QVector3D &euler)
{
    // Compares the turns and not the angles, because different triples can mean one turn: (180,
    // 180, 0) ends up the same as (0, 0, 180). A split may answer with either.
    double expected[3][3], typed[3][3];
    Orientation(m, expected);
    vtkNew<vtkTransform> turn;
    TypedRotations(euler, turn.Get());
    Orientation(turn->GetMatrix(), typed);
    // The tolerance leaves room for the single precision of QVector3D, in which the angles arrive.
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
            if (std::abs(expected[a][b] - typed[a][b]) >= 1e-5)
                return false;
    return true;
}

} // namespace

// The tests share one pattern: load the models, file a record under a name, call the project's
// builder with arguments written out by hand, then compare the object with what the record says.
// Records are kept in `records`, newest last, and several tests reach for records.last(), so the
// last insertion must be the one under test.
class TestArrayInsertion : public QObject, protected SystemInsertionCase
{
    Q_OBJECT

    LogTail log;

    // The record's cabinets with the record's splay texts and centre-line
    // flags, and its anchor, as an insert page files them.
    QList<QelSystemLoudSpeakerElement *> Elements(const QStringList &models, const QList<double> &recordSplays,
                                                  const QList<bool> &centreLines)
    {
        // The splay is filed as text with a degree sign, -4 becoming "-4°". value() answers 0 or
        // false past the end of a list, so extra models get a flat splay and no centre line, and
        // surplus splays are left out.
        QList<QelSystemLoudSpeakerElement *> elements;
        for (int i = 0; i < models.size(); ++i)
            elements << new QelSystemLoudSpeakerElement(models[i],
                                                        QString::number(recordSplays.value(i)) + QChar(0x00B0),
                                                        centreLines.value(i), QString(), QString());
        return elements;
    }
    QelSystemLoudSpeakerAnchor *Anchor(const QString &name, int anchorPoint)
    {
        // The anchor takes its angles as tilt, toe, roll, hence the indices 1, 2, 0, while the
        // builders get the whole kRotation array as roll, tilt, toe. Mixing up the two orders
        // would make the rebuild turn differently from the insertion.
        auto *anchor = new QelSystemLoudSpeakerAnchor(name, QStringLiteral("System"), kPosition[0], kPosition[1],
                                                      kPosition[2], kRotation[1], kRotation[2], kRotation[0], true,
                                                      false, QEL_FOS_STANDARD_5_1, QEL_PICKUP_POINTS_2);
        // The tables write anchor points as plain numbers. Those used here are 0, 14, 15 and 16,
        // with 14 and 16 on the rear side.
        anchor->setAnchorPoint(static_cast<QelAnchorPoints>(anchorPoint));
        return anchor;
    }

    // Objects are found by the name they were inserted under. value() gives a null pointer for a
    // name that is not registered.
    QelSystemObject *Inserted(const QString &name) { return QelSystemObject::FromObject(f->project->loudspeakerObjects.value(name)); }

    static QList<bool> AlternateLines(int n)
    {
        // Four cabinets get false, true, false, true. With a mixed pattern, flags that are shifted
        // by one or filed in walk order differ from the record's, which equal flags would hide.
        QList<bool> lines;
        for (int i = 0; i < n; ++i)
            lines << (i % 2 == 1);
        return lines;
    }

    // Files a point-source record and inserts it with the builder's angles:
    // the record's before the reference, negated from it on.
    bool InsertPointSource(const QString &name, const QStringList &models, const QList<double> &recordSplays,
                           int reference, int anchorPoint, QList<double> splays = {}, QList<bool> lines = {})
    {
        // An empty list stands for the alternate pattern, and the same list then goes to the
        // record and to the builder.
        if (lines.isEmpty())
            lines = AlternateLines(models.size());
        // Anchor points 14 and 16 are the rear ones, so for those the typed anchor is filed with
        // its front flag off.
        auto *record = new QelPointSourceLoudSpeakerArray(
            Anchor(name, anchorPoint), new QelPointSourceLoudSpeakerAnchor(anchorPoint != 14 && anchorPoint != 16, 0.0,
                                                                           QStringLiteral("{layer}"), QString()),
            Elements(models, recordSplays, lines), {});
        records << record;
        // Filed before the builder runs, under the name the builder is given. pointSourceAsRebuilt
        // expects the new object to carry this very record.
        f->project->AddPSArrayToMapList(record);
        // With record splays -4, 2, 6 and reference 1 the builder gets -4, -2, -6: the reference
        // itself already counts as the negated side. Splays handed in by the caller go through
        // unchanged, which pointSourceSplaySigns uses to break the rule.
        if (splays.isEmpty())
            for (int i = 0; i < recordSplays.size(); ++i)
                splays << (i < reference ? recordSplays[i] : -recordSplays[i]);
        return f->project->AddPSLoudSpeaker(kPosition, kRotation, models, splays, "Open", true, name, true, lines,
                                            0.0, 0.0, 0.0, {}, reference, false, true, anchorPoint);
    }

    // The same for an N-point source, whose builder takes every angle negated.
    bool InsertNPointSource(const QString &name, const QStringList &models, const QList<double> &recordSplays,
                            int reference, int anchorPoint)
    {
        // Unlike the point-source helper this one has no override for lines or splays, and of the
        // anchor points only 14 turns the front flag off.
        const QList<bool> lines = AlternateLines(models.size());
        auto *record = new QelNPointSourceLoudSpeakerArray(
            Anchor(name, anchorPoint),
            new QelNPointSourceLoudSpeakerAnchor(anchorPoint != 14, 0.0, QStringLiteral("{layer}"), QString()),
            Elements(models, recordSplays, lines), {});
        records << record;
        f->project->AddNPSArrayToMapList(record);
        // The sign does not depend on the reference here: 0, 16, -3 always goes in as 0, -16, 3.
        QList<double> splays;
        for (double v : recordSplays)
            splays << -v;
        return f->project->AddNPSLoudSpeaker(kPosition, kRotation, models, splays, "Open", true, name, true, lines,
                                             0.0, 0.0, 0.0, {}, reference, false, true, anchorPoint);
    }

    // Checks the inserted object against its rebuild and returns the
    // inserted snapshot.
    SystemSnapshot HoldAgainstRebuild(QelSystemObject *object, const std::function<void()> &rebuild)
    {
        // The rebuild works on the same object, so the inserted state has to be recorded before it
        // runs. Both snapshots are then compared as values.
        const SystemSnapshot inserted = TakeSnapshot(object);
        rebuild();
        const SystemSnapshot rebuilt = TakeSnapshot(object);
        const QString difference = SnapshotDifference(inserted, rebuilt);
        // QVERIFY returns without a value and so cannot stand in a function that returns a
        // snapshot. qFail marks the test as failed and lets the caller go on to its own checks.
        if (!difference.isEmpty())
            QTest::qFail(qPrintable(QStringLiteral("inserted and rebuilt differ: ") + difference), __FILE__, __LINE__);
        return inserted;
    }

private slots:
    void initTestCase()
    {
        // Must come first, because ModelOfLetter searches the registry.
        LoadChainRegistry();
        // An empty name would mean that the registry has no model with the wanted flags or role,
        // and every later failure would be hard to trace back to that.
        for (QChar letter : QStringLiteral("ABCFPT"))
            QVERIFY2(!ModelOfLetter(letter).isEmpty(), qPrintable(QString(letter)));
        // A set drops duplicates, so a size of 3 proves that A, B and C are different models.
        // Otherwise an entry list in the wrong order could still look right.
        QCOMPARE(QSet<QString>({ModelOfLetter('A'), ModelOfLetter('B'), ModelOfLetter('C')}).size(), 3);
        log.open();
    }
    void cleanupTestCase() { ReleaseChainRegistry(); }
    // Start and Finish run round every data row, which is why all rows of a test can use the same
    // system name.
    void init() { Start(); }
    void cleanup() { Finish(); }

    // ------------------------------------------------------------ point source

    void pointSourceAsRebuilt_data()
    {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QList<double>>("recordSplays");
        QTest::addColumn<int>("reference");
        QTest::addColumn<int>("anchorPoint");
        // Model indices in the order in which the cabinets are placed: from the reference to the
        // end, then from just before the reference back to the first. Four models with reference 2
        // give 2 3 1 0.
        QTest::addColumn<QList<int>>("walk");
        QTest::newRow("reference first") << "ABC" << Doubles("3 -5 4") << 0 << 0 << Ints("0 1 2");
        QTest::newRow("reference in the middle") << "ABC" << Doubles("-4 0 6") << 1 << 0 << Ints("1 2 0");
        QTest::newRow("reference last, rear") << "ABC" << Doubles("2 -3 5") << 2 << 14 << Ints("2 1 0");
        // The same fan is used for anchor points 15 and 16, so the two rows differ in the anchor
        // alone and must keep the same walk.
        QTest::newRow("midway front") << "ABCA" << Doubles("-4 2.5 6 -1") << 1 << 15 << Ints("1 2 3 0");
        QTest::newRow("midway rear") << "ABCA" << Doubles("-4 2.5 6 -1") << 1 << 16 << Ints("1 2 3 0");
        // Puts a splay of exactly 0 and one just below it behind the reference, the edge at which
        // a choice made by sign would tip over.
        QTest::newRow("next splay 0 and -0.1") << "ABCB" << Doubles("1 -2 0 -0.1") << 1 << 0 << Ints("1 2 3 0");
        QTest::newRow("frame first") << "FABC" << Doubles("0 3 -4 5") << 2 << 0 << Ints("2 3 1 0");
    }
    void pointSourceAsRebuilt()
    {
        QFETCH(QString, letters);
        QFETCH(QList<double>, recordSplays);
        QFETCH(int, reference);
        QFETCH(int, anchorPoint);
        QFETCH(QList<int>, walk);
        // The models need their meshes before the insertion, since the builders refuse a cabinet
        // without one.
        const QStringList models = LoadFan(letters);
        const int before = f->project->speakerPositionList.size();
        QVERIFY(InsertPointSource(QStringLiteral("PS"), models, recordSplays, reference, anchorPoint));
        QelSystemObject *object = Inserted(QStringLiteral("PS"));
        QVERIFY(object);
        QCOMPARE(object->getSpeakerType(), QEL_SPEAKER_POINT_SOURCE);
        // Compares pointers: the object has to hold the filed record itself and not another one
        // with equal contents.
        QCOMPARE(object->GetLsArray(), records.last());

        // Acoustic centres in model order, cabinets in walk order.
        QCOMPARE(f->project->speakerPositionList.size(), before + 1);
        QCOMPARE(f->project->speakerPositionList.last(), CentresOf(letters));
        // The rebuild gets the same reference as the insertion. Another one would start the walk
        // at a different cabinet and the snapshots would differ for that reason alone.
        const SystemSnapshot inserted =
            HoldAgainstRebuild(object, [&]() { object->UpdateDataWithChangeInModelForPS(reference); });
        QCOMPARE(inserted.elementIndices, walk);
        // For models A, B, C and the walk 1 2 0 the cabinet entries must read B, C, A, while the
        // acoustic centres checked above stay A, B, C.
        QStringList walkedModels;
        for (int i : walk)
            walkedModels << models[i];
        QCOMPARE(inserted.entries, walkedModels);
        QCOMPARE(object->GetMathModel()->GetPointSourceSpeakerIndex(), reference);
    }

    // A reference cabinet without physical data still has its rear-of-line
    // point, behind the cabinet line.
    void referenceWithoutPhysicalData_data()
    {
        QTest::addColumn<bool>("nPointSource");
        QTest::newRow("point source") << false;
        QTest::newRow("N-point source") << true;
    }
    void referenceWithoutPhysicalData()
    {
        QFETCH(bool, nPointSource);
        const QString bare = QStringLiteral("Cabinet without physical data");
        QVERIFY(LoadMeshOnly(bare));
        QStringList models = LoadFan(QStringLiteral("AB"));
        // Put in front, so that the bare cabinet is model 0 and therefore the reference in both
        // rows.
        models.prepend(bare);
        const QList<double> splays = Doubles("2 -3 4");
        // With reference 0 the two helpers follow the same sign rule in effect: both hand their
        // builder -2, 3, -4.
        QVERIFY(nPointSource ? InsertNPointSource(QStringLiteral("Bare"), models, splays, 0, 0)
                             : InsertPointSource(QStringLiteral("Bare"), models, splays, 0, 0));
        QelSystemObject *object = Inserted(QStringLiteral("Bare"));
        QVERIFY(object);
        // The face records come in walk order, so the first one belongs to the reference. The
        // index check makes sure of that before its rear point is read.
        const QelFrontRearCenter *reference = object->GetSpeakerFaceData().first();
        QCOMPARE(reference->elementIndex, 0);
        // The expected point lies well behind the mesh, which ends at X = -400, so it cannot have
        // been taken from the mesh bounds.
        QCOMPARE(QVector<double>(reference->rear, reference->rear + 3), (QVector<double>{-850.9, 0.0, 0.0}));
        // The bare cabinet still takes up a place in the centres, at the origin, so that the list
        // keeps one centre for each model.
        QCOMPARE(f->project->speakerPositionList.last().first(), QVector3D());
        HoldAgainstRebuild(object, [&]() {
            if (nPointSource)
                object->UpdateDataWithChangeInModelForNPS(0);
            else
                object->UpdateDataWithChangeInModelForPS(0);
        });
    }

    // Builder angles that break the sign rule (the same angles on both sides
    // of the reference) give another fan than the record's.
    void pointSourceSplaySigns()
    {
        const QStringList models = LoadFan(QStringLiteral("ABC"));
        const QList<double> record = Doubles("-4 2 6");
        // By the rule the record's -4, 2, 6 would go in as -4, -2, -6. Only the first angle, the
        // one before the reference, has its sign changed here.
        QVERIFY(InsertPointSource(QStringLiteral("PS"), models, record, 1, 0, Doubles("4 -2 -6")));
        QelSystemObject *object = Inserted(QStringLiteral("PS"));
        QVERIFY(object);
        const SystemSnapshot inserted = TakeSnapshot(object);
        object->UpdateDataWithChangeInModelForPS(1);
        // Expects a difference. If this failed, the comparison would be blind to splay signs, and
        // the tests that rely on it would prove less than they seem to.
        QVERIFY(!SnapshotDifference(inserted, TakeSnapshot(object)).isEmpty());
    }

    // ------------------------------------------------------------ N-point source

    void nPointSourceAsRebuilt_data()
    {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QList<double>>("recordSplays");
        QTest::addColumn<int>("reference");
        QTest::addColumn<int>("anchorPoint");
        QTest::addColumn<QList<int>>("walk");
        // One entry per visit: a plate is visited twice.
        QTest::addColumn<QString>("visits");
        // The walk names the plate once while the visits name it twice: 0 1 2 goes with A, P, P,
        // B. The element indices and the cabinet entries thus have different lengths as soon as a
        // plate is present.
        QTest::newRow("cabinet, plate, cabinet from the first")
            << "APB" << Doubles("0 16 -3") << 0 << 0 << Ints("0 1 2") << "APPB";
        // The reference counts the models that are not plates. In "APBPC" reference 1 is B, model
        // index 2, so the walk starts at 2, runs to the end and then goes back from 1 to 0.
        QTest::newRow("five from the second cabinet")
            << "APBPC" << Doubles("2 12 0 -8 0") << 1 << 0 << Ints("2 3 4 1 0") << "BPPCPPA";
        QTest::newRow("five from the last cabinet, rear")
            << "APBPC" << Doubles("2 12 0 -8 0") << 2 << 14 << Ints("4 3 2 1 0") << "CPPBPPA";
        QTest::newRow("without plates") << "AB" << Doubles("0 -6") << 0 << 0 << Ints("0 1") << "AB";
        QTest::newRow("hung from the top frame")
            << "TAPB" << Doubles("0 4 20 0") << 0 << 0 << Ints("0 1 2 3") << "TAPPB";
        // A top frame does count: in "TAPB" reference 0 is T and reference 1 is A. The walk goes
        // down from A first and reaches the frame last.
        QTest::newRow("hung, reference on the first cabinet")
            << "TAPB" << Doubles("0 4 20 0") << 1 << 0 << Ints("1 2 3 0") << "APPBT";
    }
    void nPointSourceAsRebuilt()
    {
        QFETCH(QString, letters);
        QFETCH(QList<double>, recordSplays);
        QFETCH(int, reference);
        QFETCH(int, anchorPoint);
        QFETCH(QList<int>, walk);
        QFETCH(QString, visits);
        const QStringList models = LoadFan(letters);
        QVERIFY(InsertNPointSource(QStringLiteral("NPS"), models, recordSplays, reference, anchorPoint));
        QelSystemObject *object = Inserted(QStringLiteral("NPS"));
        QVERIFY(object);
        QCOMPARE(object->getSpeakerType(), QEL_SPEAKER_N_POINT_SOURCE);
        // One centre for each model in model order, a plate included once although it is visited
        // twice.
        QCOMPARE(f->project->speakerPositionList.last(), CentresOf(letters));
        const SystemSnapshot inserted =
            HoldAgainstRebuild(object, [&]() { object->UpdateDataWithChangeInModelForNPS(reference); });
        QCOMPARE(inserted.elementIndices, walk);
        QStringList visited;
        // Turns the visit letters into model names, repeats kept, to match the entries one for
        // one.
        for (QChar letter : visits)
            visited << ModelOfLetter(letter);
        QCOMPARE(inserted.entries, visited);
    }

    // ------------------------------------------------------------ gradient

    void gradientAsRebuilt_data()
    {
        QTest::addColumn<int>("position");  // of the gradient rows; 0 a model without rows
        // Counts the subwoofers alone. The frame comes on top, so a quantity of 3 makes a column
        // of four.
        QTest::addColumn<int>("quantity");
        QTest::newRow("turned +180 with a shift, 3") << 1 << 3;
        QTest::newRow("turned -180 with a shift, 6") << 2 << 6;
        QTest::newRow("own first hinge, 5") << 3 << 5;
        QTest::newRow("default row, 9") << 4 << 9;
        QTest::newRow("model without rows, 7") << 0 << 7;
        QTest::newRow("in threes, 12") << 2 << 12;
        QTest::newRow("in threes, 15") << 3 << 15;
        QTest::newRow("one subwoofer") << 4 << 1;
    }
    void gradientAsRebuilt()
    {
        QFETCH(int, position);
        QFETCH(int, quantity);
        // Position 0 takes cabinet A, a model without gradient rows. It has no frame to look up,
        // so the frame is borrowed from the subwoofer at position 4.
        const QString sub = position > 0 ? GradientSubwoofer(position) : ModelOfLetter('A');
        const QString frame = def().GradientFrame(position > 0 ? sub : GradientSubwoofer(4));
        QVERIFY(!sub.isEmpty() && !frame.isEmpty());
        const double boxMin[3] = {-610.0, -280.0, -300.0}, boxMax[3] = {-20.0, 330.0, 340.0};
        QVERIFY(LoadModel(frame));
        FillPoints(PhysicalData(frame));
        // The subwoofer is loaded with its own box and only then given its points, as FillPoints
        // writes into the physical data that the load brings.
        QVERIFY(LoadModel(sub, boxMin, boxMax));
        FillPoints(PhysicalData(sub));

        // The front-facing subwoofers show no centre line, the rear-facing ones do.
        QStringList models{frame};
        QList<bool> lines{false};
        // k counts from 1 because index 0 of both lists is the frame. Models and lines must grow
        // together, one flag for each model.
        for (int k = 1; k <= quantity; ++k) {
            models << sub;
            lines << QelSpeakerSystemMathModel::GradientFacesRear(k, quantity);
        }
        const QString name = QStringLiteral("Cardioid");
        // The record lists just the frame and one subwoofer and gives the number apart, while the
        // builder gets the column spelled out. For a quantity of 3 that is two elements against
        // four models, which the rebuild has to bring to the same result.
        auto *record = new QelGradientLoudSpeakerArray(
            Anchor(name, 0), new QelGradientLoudSpeakerAnchor(true, true, QStringLiteral("{layer}")),
            Elements({frame, sub}, {0, 0}, {false, false}), {});
        record->setQuantity(QString::number(quantity));
        record->setRearIsCenterLine(true);
        records << record;
        f->project->gradientArrays.insert(name, record);
        // A gradient column has no splay, yet the builder still gets one angle for each model, the
        // frame included.
        const QList<double> flat = QVector<double>(models.size(), 0.0).toList();
        QVERIFY(f->project->AddGradientLoudSpeaker(kPosition, kRotation, models, flat,
                                                   "Open", true, name, true, lines, 0, 0, 0, {}, false, 0));
        QelSystemObject *object = Inserted(name);
        QVERIFY(object);
        QCOMPARE(object->getSpeakerType(), QEL_SPEAKER_GRADIENT);
        // The list for the new system holds the frame's centre as well, hence one more than the
        // quantity.
        QCOMPARE(f->project->speakerPositionList.last().size(), quantity + 1);
        const SystemSnapshot inserted =
            HoldAgainstRebuild(object, [&]() { object->UpdateDataWithChangeInModelForGradient(false, 0, false); });
        QCOMPARE(inserted.transforms.size(), quantity + 1);
        QCOMPARE(inserted.entries.size(), quantity + 1);
        // The frame's flag is left out and only the subwoofers are held against the pattern worked
        // out above.
        QCOMPARE(inserted.centerLines.mid(1), lines.mid(1));

        // The facing pattern: the first subwoofer keeps its mesh's
        // orientation; with 6, 9, 12 or 15 every third after it does too and
        // all others are half turned against the one above, with any other
        // number every one after the first is.
        const bool inThrees = quantity == 6 || quantity == 9 || quantity == 12 || quantity == 15;
        QString expected, found;
        // Tracks the facing from one subwoofer to the next. A quantity of 5 gives UTUTU. A
        // quantity of 6 gives UTUUTU, since the fourth keeps the facing of the third and the
        // turning starts afresh from there.
        bool turned = false;
        for (int k = 1; k <= quantity; ++k) {
            const bool keeps = k == 1 || (inThrees && (k - 1) % 3 == 0);
            turned = keeps ? turned : !turned;
            expected += turned ? QLatin1Char('T') : QLatin1Char('U');
            // A half turn changes the sign of this X element. It is compared with the first
            // subwoofer's sign and not with zero, because some models come with a turn of their
            // own and start out negative.
            const double x = inserted.transforms[k][0], first = inserted.transforms[1][0];
            found += (x > 0) == (first > 0) ? QLatin1Char('U') : QLatin1Char('T');
        }
        QCOMPARE(found, expected);
    }

    // ------------------------------------------------------------ splitting

    // Inserts a system of the kind for splitting ("flown", "ps", "nps",
    // "gradient"), its typed anchor at the front unless rear is set, and picks it.
    QelSystemObject *InsertForSplit(const QString &kind, const QString &letters, const QList<double> &recordSplays,
                                    int reference, int anchorPoint, bool rear)
    {
        // The name is the same for every kind, as the expected names and the picking situations
        // are written for "S".
        const QString name = QStringLiteral("S");
        // For a gradient the letters are digits, so they must not go to LoadFan.
        const QStringList models = kind == QLatin1String("gradient") ? QStringList() : LoadFan(letters);
        if (kind == QLatin1String("ps")) {
            if (!InsertPointSource(name, models, recordSplays, reference, anchorPoint))
                return nullptr;
            // Changed on the record after the insertion: the object has been built with the flag
            // that went with its anchor point, and only what reads the record later sees the new
            // value.
            static_cast<QelPointSourceLoudSpeakerArray *>(records.last())->getPointSourceAnchor()->setIsFront(!rear);
        } else if (kind == QLatin1String("nps")) {
            if (!InsertNPointSource(name, models, recordSplays, reference, anchorPoint))
                return nullptr;
            static_cast<QelNPointSourceLoudSpeakerArray *>(records.last())->getNPointSourceAnchor()->setIsFront(!rear);
        } else if (kind == QLatin1String("flown") || kind == QLatin1String("gs")) {
            // Flown arrays and ground stacks share this branch. They differ in the class of the
            // record and the map it goes into, and both are first built as flown.
            const bool stack = kind == QLatin1String("gs");
            const QList<QelSystemLoudSpeakerElement *> elements =
                Elements(models, recordSplays, AlternateLines(models.size()));
            // The cast gives both arms of the choice one common type, without which the expression
            // would not compile.
            QelSystemLoudSpeakerArray *record =
                stack ? static_cast<QelSystemLoudSpeakerArray *>(new QelGroundLoudSpeakerArray(
                            Anchor(name, anchorPoint),
                            new QelGroundLoudSpeakerAnchor(!rear, 0.0, QStringLiteral("{layer}")), elements, {}))
                      : new QelFlownLoudSpeakerArray(
                            Anchor(name, anchorPoint),
                            new QelFlownLoudSpeakerAnchor(!rear, 0.0, QStringLiteral("{layer}")), elements, {});
            records << record;
            (stack ? f->project->groundStackedArrays : f->project->flownArrays).insert(name, record);
            // Every angle is negated here whatever the reference, as for an N-point source.
            QList<double> splays;
            for (double v : recordSplays)
                splays << -v;
            if (!f->project->AddLoudSpeaker(kPosition, kRotation, models, splays, "Open", true, name, true,
                                            AlternateLines(models.size()), 0, 0, 0, {}, false, anchorPoint,
                                            QEL_SPEAKER_FLOWN))
                return nullptr;
            if (stack) {
                // Made a ground stack as its rebuild makes one (this branch
                // has no ground-stack builder).
                Inserted(name)->setSpeakerType(QEL_SPEAKER_GROUND_STACKED);
                // Runs after the type has been changed and reads the record filed above in
                // groundStackedArrays, so neither step can move behind it.
                Inserted(name)->UpdateDataWithChangeInModelForGS();
            }
        } else {
            // Letters: the subwoofer's gradient position, then the quantity.
            const QString sub = GradientSubwoofer(letters.left(1).toInt());
            // "13" is the subwoofer at position 1, three times; "26" is the one at position 2, six
            // times. Everything after the first digit is the quantity, so "212" would mean twelve.
            const int quantity = letters.mid(1).toInt();
            const QString frame = def().GradientFrame(sub);
            const double boxMin[3] = {-610.0, -280.0, -300.0}, boxMax[3] = {-20.0, 330.0, 340.0};
            if (!LoadModel(frame) || !LoadModel(sub, boxMin, boxMax))
                return nullptr;
            FillPoints(PhysicalData(frame));
            FillPoints(PhysicalData(sub));
            // The frame comes first, so the subwoofers are cabinets 1 to quantity, in the record
            // as in the builder's arguments. Here the record spells out the whole column.
            QStringList column{frame};
            for (int k = 0; k < quantity; ++k)
                column << sub;
            auto *record = new QelGradientLoudSpeakerArray(
                Anchor(name, anchorPoint), new QelGradientLoudSpeakerAnchor(!rear, true, QStringLiteral("{layer}")),
                Elements(column, QVector<double>(column.size(), 0.0).toList(), AlternateLines(column.size())), {});
            // Filed as a phrase with the number at its end, where gradientAsRebuilt files bare
            // digits, so that records of both forms are used.
            record->setQuantity(QStringLiteral("Quantity %1").arg(quantity));
            records << record;
            f->project->gradientArrays.insert(name, record);
            const QList<double> flat = QVector<double>(column.size(), 0.0).toList();
            if (!f->project->AddGradientLoudSpeaker(kPosition, kRotation, column, flat,
                                                    "Open", true, name, true, AlternateLines(column.size()), 0, 0,
                                                    0, {}, false, anchorPoint))
                return nullptr;
        }
        QelSystemObject *object = Inserted(name);
        // The conversions work on what is picked and take no object as an argument, so the new
        // system has to be the only one picked.
        if (object)
            f->project->setPickedIdList({object->GetObjectGUID()});
        return object;
    }

    // The picking situations of the conversions' refusals: "none", "two",
    // "unknown" (an id no layer holds), "cuboid" (a venue object),
    // "flownElsewhere" / "psElsewhere" / "gradientElsewhere" (a system filed
    // under another name), "single" (a flown system made a single
    // loudspeaker: retyped, for the caller to set back), "ps", "gradient".
    bool PickSituation(const QString &what, QelSystemObject *&retyped)
    {
        // The prefix decides which system is built, so "ps" and "psElsewhere" start out alike. For
        // "none", "two", "unknown" and "cuboid" the kind stays empty; "none" then matches no
        // branch and leaves the picking untouched.
        const QString kind = what.startsWith(QLatin1String("flown")) || what == QLatin1String("single")
                                 ? QStringLiteral("flown")
                                 : what.startsWith(QLatin1String("ps"))       ? QStringLiteral("ps")
                                 : what.startsWith(QLatin1String("gradient")) ? QStringLiteral("gradient")
                                                                              : QString();
        // Made-up ids are enough, since two picked objects are refused for their number before
        // either is looked up.
        if (what == QLatin1String("two")) {
            f->project->setPickedIdList({QStringLiteral("a"), QStringLiteral("b")});
        } else if (what == QLatin1String("unknown")) {
            f->project->setPickedIdList({QStringLiteral("no such id")});
        } else if (what == QLatin1String("cuboid")) {
            if (!f->project->AddPrimitive(0, 0, 0, QEL_CUBOID, "Open"))
                return false;
            // The loops end on the last object they meet. That is the cuboid as long as nothing
            // else has been inserted, so this branch must not follow an insertion.
            QString id;
            for (QelLayer *layer : f->project->layerManager->GetLayerList())
                for (QelObject *o : layer->GetObjectList())
                    id = o->GetObjectGUID();
            f->project->setPickedIdList({id});
        } else if (!kind.isEmpty()) {
            // A gradient ignores the letters' usual meaning and the splays: "13" asks for three
            // subwoofers of position 1.
            QelSystemObject *object = InsertForSplit(kind, kind == QLatin1String("gradient") ? QStringLiteral("13")
                                                                                              : QStringLiteral("AB"),
                                                     {1, 2}, 0, 0, false);
            if (!object)
                return false;
            if (what == QLatin1String("single")) {
                // Handed back to the caller, who has to make the system flown again before the
                // test ends.
                retyped = object;
                retyped->setSpeakerType(QEL_SPEAKER_SINGLE);
            }
            if (what.endsWith(QLatin1String("Elsewhere"))) {
                // Moves the record from "S" to "s". Map keys are case-sensitive, so the object's
                // own name no longer finds it, while the number of records stays the same.
                QMap<QString, QelSystemLoudSpeakerArray *> *map =
                    f->project->SystemRecordMap(object->getSpeakerType(), false);
                map->insert(QStringLiteral("s"), map->take(QStringLiteral("S")));
            }
        }
        return true;
    }

    // Cabinet j of a system of the kind as its cabinet model places it in
    // the world, by the kind's getters that the split reads: the transform
    // and the front point.
    static void ModelledCabinet(const QString &kind, const QelSpeakerSystemMathModel *model, int j,
                                vtkTransform *t, double *front)
    {
        // Each kind has getters of its own, and the wrong pair would describe another geometry. A
        // kind not named here falls through to the gradient getters, so a new kind needs its own
        // branch.
        const auto index = static_cast<unsigned long>(j);
        if (kind == QLatin1String("flown")) {
            model->GetTransform(t, CS_WORLD, index);
            model->GetSpeakerFOL(index, front, CS_WORLD);
        } else if (kind == QLatin1String("gs")) {
            model->GetTransformForGroundStacked(t, CS_WORLD, index);
            model->GetSpeakerFOLForGroundStacked(index, front, CS_WORLD);
        } else if (kind == QLatin1String("ps")) {
            model->GetTransformForPointSource(t, CS_WORLD, index);
            model->GetSpeakerFOLForPointSource(index, front, CS_WORLD);
        } else if (kind == QLatin1String("nps")) {
            model->GetTransformForNPointSource(t, CS_WORLD, index);
            model->GetSpeakerFOLForNPointSource(index, front, CS_WORLD);
        } else {
            model->GetTransformForGradient(t, CS_WORLD, index);
            model->GetSpeakerFOLForGradient(index, front, CS_WORLD);
        }
    }

    void splitIntoLoudspeakers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QList<double>>("recordSplays");
        QTest::addColumn<int>("reference");
        // The answer tells the kind that was split: 49 flown, 51 point source, 52 N-point source,
        // 53 ground stack, 54 gradient.
        QTest::addColumn<int>("code");
        // "-" for an empty name, else the element number.
        QTest::addColumn<QStringList>("numbers");
        // Whether the cabinet model places the system where its anchor says
        // and walks its cabinets as the face records do, so that each
        // cabinet's place can be worked out by hand from its face record.
        QTest::addColumn<bool>("byHand");
        // Flown cabinets carry their model index, so A and B are 1 and 2 under a frame but 0 and 1
        // in the next row without one. The other kinds start at 1 either way.
        QTest::newRow("flown under a frame") << "flown" << "FAB" << Doubles("0 3 5") << 0 << 49 << L("- 1 2") << true;
        QTest::newRow("flown without a frame") << "flown" << "AB" << Doubles("-2 4") << 0 << 49 << L("0 1") << true;
        QTest::newRow("point source from the first") << "ps" << "ABC" << Doubles("-4 3 6") << 0 << 51 << L("1 2 3")
                                                     << true;
        QTest::newRow("point source from the middle") << "ps" << "ABC" << Doubles("-4 3 6") << 1 << 51
                                                      << L("1 2 3") << true;
        QTest::newRow("point source under a frame") << "ps" << "FAB" << Doubles("0 3 -5") << 0 << 51 << L("- 1 2")
                                                    << true;
        QTest::newRow("N-point source, one cabinet") << "nps" << "A" << Doubles("0") << 0 << 52 << L("1") << true;
        QTest::newRow("N-point source") << "nps" << "AB" << Doubles("0 -6") << 0 << 52 << L("1 2") << true;
        // A plate gets no name but uses up its number: A is 1, the plate is empty and B is 3.
        QTest::newRow("N-point source with a plate") << "nps" << "APB" << Doubles("0 16 -3") << 0 << 52
                                                     << L("1 - 3") << true;
        QTest::newRow("gradient") << "gradient" << "23" << Doubles("") << 0 << 54 << L("- 1 2 3") << true;
        // The cabinet model stands the stack on its own base point.
        QTest::newRow("ground stack on a frame") << "gs" << "FAB" << Doubles("0 2 -3") << 0 << 53 << L("- 1 2")
                                                 << false;
        QTest::newRow("ground stack") << "gs" << "AB" << Doubles("0 2") << 0 << 53 << L("1 2") << false;
    }
    void splitIntoLoudspeakers()
    {
        QFETCH(QString, kind);
        QFETCH(QString, letters);
        QFETCH(QList<double>, recordSplays);
        QFETCH(int, reference);
        QFETCH(int, code);
        QFETCH(QStringList, numbers);
        QFETCH(bool, byHand);
        QelSystemObject *object = InsertForSplit(kind, letters, recordSplays, reference, 0, false);
        QVERIFY(object);
        const int count = f->project->singleCount;
        // The lists are appended to: what the caller had stays first.
        QString name;
        // Each list starts with an entry of its own, so that a conversion that clears or
        // overwrites the lists is noticed. Cabinet j is therefore at j + 1 in everything below.
        QList<QVector3D> positions{QVector3D(9, 9, 9)}, rotations{QVector3D(8, 8, 8)};
        QList<QString> names{QStringLiteral("kept")};
        QCOMPARE(f->project->ConvertToIndividualLS(name, positions, names, rotations), code);
        QCOMPARE(name, QStringLiteral("S"));
        QCOMPARE(positions.size(), numbers.size() + 1);
        QCOMPARE(rotations.size(), numbers.size() + 1);
        QCOMPARE(positions.first(), QVector3D(9, 9, 9));
        QCOMPARE(rotations.first(), QVector3D(8, 8, 8));
        QStringList expectedNames{QStringLiteral("kept")};
        // Only loudspeakers that get a name are counted: a frame and two cabinets add three
        // entries to the lists but 2 to singleCount.
        int named = 0;
        for (const QString &n : numbers) {
            expectedNames << (n == QLatin1String("-") ? QString() : QStringLiteral("S - Element ") + n);
            named += n == QLatin1String("-") ? 0 : 1;
        }
        QCOMPARE(QStringList(names), expectedNames);
        QCOMPARE(f->project->singleCount, count + named);

        // Each cabinet's angles, applied as typed rotations, turn as the
        // cabinet model turns that cabinet in the world.
        QelSpeakerSystemMathModel *model = object->GetMathModel();
        // Runs for every kind, ground stacks included, because it asks the cabinet model and needs
        // no placement worked out by hand.
        for (int j = 0; j < numbers.size(); ++j) {
            vtkNew<vtkTransform> cabinet;
            double front[3];
            ModelledCabinet(kind, model, j, cabinet.Get(), front);
            QVERIFY2(TurnsAsTyped(cabinet->GetMatrix(), rotations.at(j + 1)),
                     qPrintable(QStringLiteral("turn of %1").arg(j)));
        }
        if (!byHand)
            return;

        // Each cabinet where its face record puts it in the system placed by
        // hand, turned as that placement turns it.
        vtkNew<vtkTransform> placement;
        HandPlacement(placement.Get());
        for (QelFrontRearCenter *record : object->GetSpeakerFaceData()) {
            // The face records come in walk order and the split's lists in model order, so the
            // element index and not the loop position finds the matching entry.
            const int j = record->elementIndex;
            vtkNew<vtkTransform> world;
            // The cabinet's transform within the system comes first and the system's placement
            // second. The other way round would turn the placement by the cabinet's splay.
            world->PostMultiply();
            world->Concatenate(record->transform->GetMatrix());
            world->Concatenate(placement->GetMatrix());
            double front[3];
            world->TransformPoint(record->front, front);
            // Positions come back in single precision, hence the tolerance of 1e-5 and not a
            // closer one.
            const QVector3D at = positions.at(j + 1);
            QVERIFY2(std::abs(at.x() - front[0]) < 1e-5 && std::abs(at.y() - front[1]) < 1e-5
                         && std::abs(at.z() - front[2]) < 1e-5,
                     qPrintable(QStringLiteral("position of %1").arg(j)));
            QVERIFY2(TurnsAsTyped(world->GetMatrix(), rotations.at(j + 1)),
                     qPrintable(QStringLiteral("orientation of %1").arg(j)));
        }
    }

    // A split loudspeaker takes its cabinet's place from the cabinet model:
    // for every cabinet of a flown, fanned or gradient system, just inserted,
    // the model's world transform and front point are those of the drawn
    // cabinet (the placement the object hands its actors, then the cabinet's
    // face-record transform), on both sides of the reference, under frames
    // and plates.
    void splitCabinetsWhereDrawn_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QList<double>>("recordSplays");
        QTest::addColumn<int>("reference");
        QTest::addColumn<int>("anchorPoint");
        QTest::newRow("flown under a frame") << "flown" << "FAB" << Doubles("0 3 5") << 0 << 0;
        QTest::newRow("flown without a frame") << "flown" << "AB" << Doubles("-2 4") << 0 << 0;
        QTest::newRow("point source, reference first") << "ps" << "ABC" << Doubles("-4 3 6") << 0 << 0;
        // The reference's own splay is 3 here and -3 in the next row, with cabinets on both sides
        // of it, so both directions of turning are checked against both halves of the walk.
        QTest::newRow("point source, reference turned right, in the middle")
            << "ps" << "ABC" << Doubles("-4 3 6") << 1 << 0;
        QTest::newRow("point source, reference turned left, in the middle")
            << "ps" << "ABCA" << Doubles("4 -3 6 2") << 1 << 0;
        QTest::newRow("point source, reference last") << "ps" << "ABC" << Doubles("2 -3 5") << 2 << 14;
        QTest::newRow("point source, midway front") << "ps" << "ABCA" << Doubles("-4 2.5 6 -1") << 1 << 15;
        // The splay after the reference is 1, less than the reference's 2.5, where the row before
        // has 6. The two rows cover both orders of size.
        QTest::newRow("point source, midway rear, small splay after")
            << "ps" << "ABCA" << Doubles("-4 2.5 1 -1") << 1 << 16;
        QTest::newRow("point source under a frame") << "ps" << "FAB" << Doubles("0 3 -5") << 0 << 0;
        QTest::newRow("point source, frame first, reference below")
            << "ps" << "FABC" << Doubles("0 3 -4 5") << 2 << 0;
        QTest::newRow("N-point source, one cabinet") << "nps" << "A" << Doubles("0") << 0 << 0;
        QTest::newRow("N-point source, reference first") << "nps" << "AB" << Doubles("0 -6") << 0 << 0;
        QTest::newRow("N-point source with a plate") << "nps" << "APB" << Doubles("0 16 -3") << 0 << 0;
        QTest::newRow("N-point source, reference second")
            << "nps" << "APBPC" << Doubles("2 12 0 -8 0") << 1 << 0;
        QTest::newRow("N-point source, reference last") << "nps" << "APBPC" << Doubles("2 12 0 -8 0") << 2 << 14;
        QTest::newRow("N-point source under its top frame") << "nps" << "TAPB" << Doubles("0 4 20 0") << 0 << 0;
        QTest::newRow("N-point source under its top frame, reference first cabinet")
            << "nps" << "TAPB" << Doubles("0 4 20 0") << 1 << 0;
        // The first digit is the subwoofer's position, the second the quantity: six subwoofers,
        // the smallest number in the tables that follows the pattern in threes.
        QTest::newRow("gradient in threes") << "gradient" << "26" << Doubles("") << 0 << 0;
        QTest::newRow("gradient") << "gradient" << "43" << Doubles("") << 0 << 0;
        // Not ground stacks: their cabinet model walks its own base point and
        // links (see splitIntoLoudspeakers).
    }
    void splitCabinetsWhereDrawn()
    {
        QFETCH(QString, kind);
        QFETCH(QString, letters);
        QFETCH(QList<double>, recordSplays);
        QFETCH(int, reference);
        QFETCH(int, anchorPoint);
        // Passing false for rear sets the front flag after the object is built, so the drawn
        // placement still follows the anchor point of the row.
        QelSystemObject *object = InsertForSplit(kind, letters, recordSplays, reference, anchorPoint, false);
        QVERIFY(object);
        QelSpeakerSystemMathModel *model = object->GetMathModel();
        QVERIFY(model);
        // The property record starts with the rotations as typed, which the
        // anchor takes back whenever the drawn object writes its placement.
        const QelPrimitiveProperties *typed = object->GetPrimitiveProperties();
        QVERIFY(typed);
        QCOMPARE(QVector3D(typed->getRotX(), typed->getRotY(), typed->getRotZ()),
                 QVector3D(kRotation[0], kRotation[1], kRotation[2]));
        // Read from the object and not worked out by hand as in splitIntoLoudspeakers, so it holds
        // whatever shift the anchor point brought in. That lets rear and midway anchors be checked
        // too.
        vtkMatrix4x4 *placement = object->GetTransform()->GetMatrix();
        const QList<QelFrontRearCenter *> cabinets = object->GetSpeakerFaceData();
        QVERIFY(!cabinets.isEmpty());
        for (QelFrontRearCenter *record : cabinets) {
            const int j = record->elementIndex;
            vtkNew<vtkTransform> drawn;
            drawn->PostMultiply();
            drawn->Concatenate(record->transform->GetMatrix());
            drawn->Concatenate(placement);
            double drawnFront[3];
            drawn->TransformPoint(record->front, drawnFront);
            vtkNew<vtkTransform> modelled;
            // Starts far away from any cabinet, so a getter that leaves the point unwritten fails
            // the comparison instead of passing by chance.
            double front[3] = {-1e6, -1e6, -1e6};
            ModelledCabinet(kind, model, j, modelled.Get(), front);
            // All sixteen elements are compared, so scale and position count as well as the turn.
            // Both sides are in double precision throughout, which allows 1e-9.
            for (int a = 0; a < 4; ++a)
                for (int b = 0; b < 4; ++b)
                    QVERIFY2(std::abs(modelled->GetMatrix()->GetElement(a, b) - drawn->GetMatrix()->GetElement(a, b))
                                 < 1e-9,
                             qPrintable(QStringLiteral("cabinet %1, element (%2, %3): modelled %4, drawn %5")
                                            .arg(j).arg(a).arg(b)
                                            .arg(modelled->GetMatrix()->GetElement(a, b))
                                            .arg(drawn->GetMatrix()->GetElement(a, b))));
            for (int k = 0; k < 3; ++k)
                QVERIFY2(std::abs(front[k] - drawnFront[k]) < 1e-9,
                         qPrintable(QStringLiteral("front point of cabinet %1").arg(j)));
        }
    }

    // Where the system's reference is not at its first cabinet's front, every
    // cabinet moves by the same offset: the reference's world image less the
    // first front point.
    void splitMovesByTheReference_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("letters");
        QTest::addColumn<int>("reference");
        QTest::addColumn<int>("anchorPoint");
        // Says what the typed anchor's front flag becomes after the insertion; the anchor point is
        // a setting of its own, and the expected offset depends on both.
        QTest::addColumn<bool>("rear");
        QTest::newRow("flown, rear") << "flown" << "AB" << 0 << 0 << true;
        QTest::newRow("gradient, rear") << "gradient" << "43" << 0 << 0 << true;
        QTest::newRow("ground stack, rear") << "gs" << "AB" << 0 << 0 << true;
        QTest::newRow("point source, rear") << "ps" << "ABC" << 1 << 14 << true;
        QTest::newRow("point source, midway front") << "ps" << "ABC" << 1 << 15 << false;
        QTest::newRow("point source, midway rear") << "ps" << "ABC" << 1 << 16 << true;
        // Without physical data for the first model nothing moves.
        QTest::newRow("flown, rear, first model without data") << "flown" << "AB" << 0 << 0 << true;
    }
    void splitMovesByTheReference()
    {
        QFETCH(QString, kind);
        QFETCH(QString, letters);
        QFETCH(int, reference);
        QFETCH(int, anchorPoint);
        QFETCH(bool, rear);
        const QList<double> splays = Doubles("-4 3 6");
        // Always inserted as front and switched afterwards on the record. The drawn system stays
        // as it is, so the two splits below differ only in what the anchor says.
        QelSystemObject *object = InsertForSplit(kind, letters, splays, reference, anchorPoint, false);
        QVERIFY(object);
        QString name;
        QList<QVector3D> plain, moved, rotations;
        QList<QString> names;
        // The same system with its reference at the front, then as filed.
        auto *array = records.last();
        // The static_cast needs the record to be of the class the kind names. N-point sources have
        // no branch because the table has no such row; adding one means adding its cast here, or
        // it would be treated as a gradient.
        auto setFront = [&](bool front) {
            if (kind == QLatin1String("flown"))
                static_cast<QelFlownLoudSpeakerArray *>(array)->getFlownAnchor()->setIsFront(front);
            else if (kind == QLatin1String("gs"))
                static_cast<QelGroundLoudSpeakerArray *>(array)->getGroundAnchor()->setIsFront(front);
            else if (kind == QLatin1String("ps"))
                static_cast<QelPointSourceLoudSpeakerArray *>(array)->getPointSourceAnchor()->setIsFront(front);
            else
                static_cast<QelGradientLoudSpeakerArray *>(array)->getGradientAnchor()->setIsFront(front);
        };
        // With the front flag set and the anchor at the front nothing is shifted, so this split is
        // the baseline from which the offset is measured.
        setFront(true);
        array->getAnchor()->setAnchorPoint(QEL_ANCHOR_FRONT_OF_LOUDSPEAKER);
        QVERIFY(f->project->ConvertToIndividualLS(name, plain, names, rotations) > 48);
        array->getAnchor()->setAnchorPoint(static_cast<QelAnchorPoints>(anchorPoint));
        setFront(!rear);
        // Names and rotations of both splits pile up in the same lists and are not looked at
        // again. The positions go into lists of their own, since those are compared.
        QVERIFY(f->project->ConvertToIndividualLS(name, moved, names, rotations) > 48);

        // Stays zero for the row without data, where the split must leave the cabinets in their
        // front positions.
        double offset[3] = {0.0, 0.0, 0.0};
        // This row has the same data as "flown, rear" and is told apart by its tag alone, so the
        // words "without data" in the tag must not change.
        if (QString(QTest::currentDataTag()).contains(QLatin1String("without data"))) {
            // Filed under a model the speaker data does not know.
            array->getLsSystemelement().first()->setModel(QStringLiteral("No such model in any catalogue"));
            // The split appends to its lists, so the positions from the split before have to go,
            // or the sizes compared below would not match.
            moved.clear();
            QVERIFY(f->project->ConvertToIndividualLS(name, moved, names, rotations) > 48);
        } else if (anchorPoint == 15 || anchorPoint == 16) {
            // For the midway anchors the offset is how far the object's own origin lies from the
            // typed position. The reference point plays no part in it.
            double origin[3];
            object->GetTransform()->GetPosition(origin);
            for (int k = 0; k < 3; ++k)
                offset[k] = origin[k] - kPosition[k];
        } else {
            const double *r = object->GetReferencePoint(false);
            // A stack's reference is half its front height up.
            const double up = kind == QLatin1String("gs") ? 0.5 * 400.0 * 0.001 : 0.0;
            // The reference in the system's own coordinates, pushed along X by the cabinet depth
            // and, for a stack, raised. Only then is it carried into the world, so that the
            // anchor's angles turn this shift as well.
            const double q[3] = {r[0] + kDepth * 0.001, r[1], r[2] + up};
            double image[3];
            object->GetTransform()->TransformPoint(q, image);
            // The first cabinet of the baseline is where the reference would be at the front, so
            // the difference is the shift that every cabinet must show.
            for (int k = 0; k < 3; ++k)
                offset[k] = image[k] - plain.first()[k];
        }
        // Checked first because the loop indexes both lists by the length of one.
        QCOMPARE(moved.size(), plain.size());
        for (int j = 0; j < plain.size(); ++j)
            for (int k = 0; k < 3; ++k)
                QVERIFY2(std::abs(moved[j][k] - plain[j][k] - offset[k]) < 1e-5, qPrintable(QString::number(j)));
    }

    // Both conversions over the same picking situations: codes before
    // anything is looked up, systems that cannot be split (name and lists
    // untouched, no names counted) and the gradient check's answer.
    void pickedSituations_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("splitCode");
        // "given" means that the conversion left the caller's name alone, "S" that it wrote the
        // system's name into it.
        QTest::addColumn<QString>("splitName");
        QTest::addColumn<int>("flownCode");
        QTest::addColumn<QString>("flownName");
        QTest::newRow("nothing picked") << "none" << 46 << "given" << 46 << "given";
        QTest::newRow("two picked") << "two" << 47 << "given" << 47 << "given";
        QTest::newRow("venue object") << "cuboid" << 48 << "given" << 48 << "given";
        // The two conversions answer differently from here on: an id that no layer holds gives 50
        // from the split but 48 from the gradient check.
        QTest::newRow("unknown id") << "unknown" << 50 << "given" << 48 << "given";
        QTest::newRow("flown array filed under another name") << "flownElsewhere" << 50 << "given" << 48 << "given";
        // Here the system's name is handed out although the split is refused, unlike the flown row
        // above, which leaves the name as given.
        QTest::newRow("point source no longer filed") << "psElsewhere" << 50 << "S" << 48 << "given";
        QTest::newRow("a kind that is not split") << "single" << 50 << "given" << 48 << "given";
        QTest::newRow("point source") << "ps" << 51 << "S" << 48 << "given";
        // The gradient check answers 55 for a system it accepts, and the split of the same system
        // gives 54.
        QTest::newRow("gradient") << "gradient" << 54 << "S" << 55 << "S";
        QTest::newRow("gradient no longer filed") << "gradientElsewhere" << 50 << "S" << 50 << "S";
    }
    void pickedSituations()
    {
        QFETCH(QString, what);
        QFETCH(int, splitCode);
        QFETCH(QString, splitName);
        QFETCH(int, flownCode);
        QFETCH(QString, flownName);
        QelSystemObject *retyped = nullptr;
        QVERIFY(PickSituation(what, retyped));
        // Both numbers are taken after the situation is set up, so they show only what the two
        // conversions change.
        const int count = f->project->singleCount;
        const int filed = f->project->gradientArrays.size();
        // Each conversion gets a string of its own. With a shared one, a name written by the split
        // would look as if the gradient check had set it.
        QString given = QStringLiteral("given");
        QList<QVector3D> positions{QVector3D(1, 2, 3)}, rotations;
        QList<QString> names;
        const int result = f->project->ConvertToIndividualLS(given, positions, names, rotations);
        QString asked = QStringLiteral("given");
        const int flown = f->project->ConvertGradientToFlown(asked);
        // Set back before the first check, because a failing QCOMPARE leaves the function at once
        // and the system would go into cleanup with the wrong type.
        if (retyped)
            retyped->setSpeakerType(QEL_SPEAKER_FLOWN);
        QCOMPARE(result, splitCode);
        QCOMPARE(given, splitName);
        // Codes up to 50 are refusals in this table; 49, the answer for a flown array that was
        // split, does not occur in it. The position put in beforehand must still be the only one.
        if (splitCode <= 50) {
            QCOMPARE(positions, QList<QVector3D>{QVector3D(1, 2, 3)});
            QVERIFY(names.isEmpty() && rotations.isEmpty());
            QCOMPARE(f->project->singleCount, count);
        }
        QCOMPARE(flown, flownCode);
        QCOMPARE(asked, flownName);
        // Asking whether a gradient can become a flown array must not take its record out of the
        // map.
        QCOMPARE(f->project->gradientArrays.size(), filed);
    }

    // ------------------------------------------------------------ refusals

    void refused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("letters");
        QTest::addColumn<int>("reference");
        // The lengths of the two lists made up for the call. Rows that test something else keep
        // them equal to the number of models, so that only one thing is wrong at a time.
        QTest::addColumn<int>("splayCount");
        QTest::addColumn<int>("lineCount");
        // Part of the one log line expected. An empty text means that the refusal must leave no
        // such line at all.
        QTest::addColumn<QString>("logged");
        QTest::newRow("point source, no models") << "ps" << "" << 0 << 0 << 0 << QString();
        QTest::newRow("point source, reference -1") << "ps" << "ABC" << -1 << 3 << 3 << "reference -1 outside";
        QTest::newRow("point source, reference past the end") << "ps" << "ABC" << 3 << 3 << 3 << "reference 3 outside";
        QTest::newRow("point source, short splays") << "ps" << "ABC" << 0 << 2 << 3 << "3 models, 2 splay angles";
        QTest::newRow("point source, short centre lines") << "ps" << "ABC" << 2 << 3 << 1 << "1 centre-line flags";
        QTest::newRow("point source, cabinet without a mesh") << "ps" << "AXB" << 0 << 3 << 3 << "have no mesh";
        QTest::newRow("N-point source, reference -1") << "nps" << "APB" << -1 << 3 << 3 << "reference -1 outside";
        // 2 is a valid index among the three models but not among the cabinets: "APB" has only two
        // of those, 0 and 1, since the plate is not counted.
        QTest::newRow("N-point source, reference past the cabinets")
            << "nps" << "APB" << 2 << 3 << 3 << "nothing was built";
        QTest::newRow("N-point source, short splays") << "nps" << "APB" << 0 << 0 << 3 << "3 models, 0 splay angles";
        // Counts and flags agree here, so the refusal can come only from the column having no
        // subwoofer.
        QTest::newRow("gradient, frame alone") << "gradient" << "F" << 0 << 1 << 1 << "no subwoofer";
        QTest::newRow("gradient, short centre lines") << "gradient" << "FAA" << 0 << 3 << 2 << "2 centre-line flags";
    }
    void refused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, letters);
        QFETCH(int, reference);
        QFETCH(int, splayCount);
        QFETCH(int, lineCount);
        QFETCH(QString, logged);
        const QStringList models = LoadFan(letters);
        QList<double> splays;
        // Gives 1.5, 3, 4.5 and so on, each different and none of them zero.
        for (int i = 0; i < splayCount; ++i)
            splays << 1.5 * (i + 1);
        QList<bool> lines;
        for (int i = 0; i < lineCount; ++i)
            lines << true;
        // Taken after the models are loaded, so that loading does not count as a change made by
        // the refused call.
        const QString state = f->State();
        const int centres = f->project->speakerPositionList.size();
        // Messages from before this mark, such as those of loading a model, are left out of the
        // count below.
        log.mark();
        // Starts as true, so that only an answer of false from the builder can satisfy the check.
        bool added = true;
        const QString name = QStringLiteral("Refused");
        if (kind == QLatin1String("ps"))
            added = f->project->AddPSLoudSpeaker(kPosition, kRotation, models, splays, "Open", true, name, true, lines,
                                                 0, 0, 0, {}, reference);
        else if (kind == QLatin1String("nps"))
            added = f->project->AddNPSLoudSpeaker(kPosition, kRotation, models, splays, "Open", true, name, true,
                                                  lines, 0, 0, 0, {}, reference);
        else
            added = f->project->AddGradientLoudSpeaker(kPosition, kRotation, models, splays, "Open", true, name, true,
                                                       lines, 0, 0, 0, {}, false, 0);
        QVERIFY(!added);
        QCOMPARE(f->State(), state);
        QCOMPARE(f->project->speakerPositionList.size(), centres);
        QVERIFY(!f->project->loudspeakerObjects.contains(name));
        // The filter has to match the message letter for letter, so its spelling must follow the
        // one in the log.
        const QStringList lines0 = log.messages().filter(QStringLiteral("Exception occured in QelProject::"));
        if (logged.isEmpty()) {
            QVERIFY(lines0.isEmpty());
        } else {
            // Exactly one line: the refusal is reported once and no second failure follows from
            // it.
            QCOMPARE(lines0.size(), 1);
            QVERIFY2(lines0.first().contains(logged), qPrintable(lines0.first()));
        }
    }

    // A locked layer refuses the built system: nothing registered, the record
    // not linked, the acoustic centres filed for it taken back.
    void refusedByALockedLayer_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("point source") << "ps";
        QTest::newRow("N-point source") << "nps";
        QTest::newRow("gradient") << "gradient";
    }
    void refusedByALockedLayer()
    {
        QFETCH(QString, kind);
        // Inserted before the layer refuses anything, so that there is an earlier list of centres
        // that must survive when those of the refused system are taken back.
        QVERIFY(InsertPointSource(QStringLiteral("Before"), LoadFan(QStringLiteral("AB")), Doubles("1 2"), 0, 0));
        // A copy by value, which later changes to the project's list do not reach.
        const QList<QList<QVector3D>> centres = f->project->speakerPositionList;
        StageGateRefusal(1);
        // Emptied just before the insertion, so that it then holds only what the refused insertion
        // adds.
        f->shown.clear();
        // InsertForSplit files its record first and gives null when the builder refuses, so the
        // record exists at this point but has no object.
        QVERIFY(!InsertForSplit(kind, kind == QLatin1String("gradient") ? QStringLiteral("13") : QStringLiteral("AB"),
                                Doubles("1 2"), 0, 0, false));
        CheckGateRefused(QStringLiteral("S"), centres, 1);
    }

    // A second record under the same name takes the place of the first, which is neither deleted
    // nor emptied. The two kinds have separate maps, so the name "Fan" can stand in both.
    void mapRegistrationReplacesAndLeaves()
    {
        const QStringList models = LoadFan(QStringLiteral("AB"));
        // No typed anchor is needed, since nothing is built from these records and only the name
        // in the common anchor matters.
        auto *first = new QelPointSourceLoudSpeakerArray(Anchor(QStringLiteral("Fan"), 0), nullptr,
                                                         Elements(models, {0, 0}, {false, false}), {});
        auto *second = new QelPointSourceLoudSpeakerArray(Anchor(QStringLiteral("Fan"), 0), nullptr,
                                                          Elements(models, {1, 1}, {true, true}), {});
        // Both go into `records`, also the one that is about to drop out of the map, so that it
        // can still be reached afterwards.
        records << first << second;
        f->project->AddPSArrayToMapList(first);
        f->project->AddPSArrayToMapList(second);
        QCOMPARE(f->project->pointSourceArrays.value(QStringLiteral("Fan")), second);
        QCOMPARE(first->getLsSystemelement().size(), 2);  // left alone, still whole
        // A point-source record is accepted here because the map holds system records of any
        // class. The sizes below show that the point-source map is left as it was.
        f->project->AddNPSArrayToMapList(first);
        QCOMPARE(f->project->nPointSourceArrays.value(QStringLiteral("Fan")), first);
        QCOMPARE(f->project->pointSourceArrays.size(), 1);
        // Empties both maps, so that no entry for "Fan" remains when Finish runs.
        f->project->pointSourceArrays.clear();
        f->project->nPointSourceArrays.clear();
    }
};

// The class is declared in this source file, so the output of moc has to be included after it, as
// the next line does; without it the Q_OBJECT parts would be undefined at link time.
QTEST_MAIN(TestArrayInsertion)
#include "tst_array_insertion.moc"
