// The scene object's fanned and gradient rebuilds and its reference offsets: the rear
// reference offset turned by the anchor's roll, tilt and toe (roll first), and
// the midway reference point of a point-source cabinet by anchor point, with
// the cases where nothing is written or the origin is given.
#include "CabinetChainFixture.h"
#include "tests/SpeakerData/LogTail.h"
#include "tests/Systems/SystemObjectFixture.h"

#include <QTest>

#include <vtkPolyData.h>

namespace {

// Sentinel for output arrays. No expected value in these cases comes near 123, so an output that
// still holds it was not written, while one that holds zeros was.
const double kUntouched = 123.0;

// A point-source object of plain cabinets with the splay texts.
QelSystemObject *MakePointSource(SystemObjectFixture &f, const QStringList &splays, QelSystemLoudSpeakerArray **record)
{
    // The degree sign is appended here, so callers pass a bare "-4" and the record gets "-4°".
    QStringList texts;
    for (const QString &s : splays)
        texts << s + QChar(0x00B0);
    QelSystemObject *object = f.AddSystem(SystemKind::PointSource, QStringLiteral("Fan"), record, texts);
    const QString model = ModelBySpec(QStringLiteral("plain"));
    // The points and corners go into the model's physical data, not into the elements, so cabinets
    // naming the same model are built from the same numbers. The elements get the model name even
    // if loading fails.
    if (LoadModel(model)) {
        LoudSpeakerData *d = PhysicalData(model);
        FillPoints(d);
        FillCorners(d);
    }
    for (QelSystemLoudSpeakerElement *e : (*record)->getLsSystemelement())
        e->setModel(model);
    return object;
}

// A gradient object whose record names the last gradient subwoofer model (and
// its grid) in two elements, loaded with distinct points.
QelSystemObject *MakeGradient(SystemObjectFixture &f, QelSystemLoudSpeakerArray **record)
{
    QelSystemObject *object = f.AddSystem(SystemKind::Gradient, QStringLiteral("Cardioid"), record,
                                          {QStringLiteral("0\u00B0"), QStringLiteral("0\u00B0")});
    // The grid is listed first and ends up in element 0, the subwoofer in element 1.
    // gradientWithoutSubwooferKeepsItsBuild depends on that order when it takes the last element
    // to be the subwoofer.
    const QString sub = GradientSubwoofer(4), grid = def().GradientFrame(sub);
    for (const QString &model : {grid, sub}) {
        if (LoadModel(model))
            FillPoints(PhysicalData(model));
    }
    (*record)->getLsSystemelement()[0]->setModel(grid);
    (*record)->getLsSystemelement()[1]->setModel(sub);
    (*record)->getLsSystemelement()[1]->setIsCenterLine(false);
    return object;
}

} // namespace

// Each case sets up its own SystemObjectFixture, files a record, rebuilds the object where the
// query needs it, and then compares what the getters report. The rebuild cases count face entries,
// cabinet models and mesh cells against each other; the offset cases read three doubles back from
// an array filled with kUntouched. Only the speaker registry is shared, loaded before the first
// case and released after the last.
class TestSystemObjectOffsets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        LoadChainRegistry();
    }
    void cleanupTestCase() { ReleaseChainRegistry(); }

    void pointSourceRebuild()
    {
        SystemObjectFixture f;
        QelSystemLoudSpeakerArray *record = nullptr;
        // Three cabinets with the middle one as reference give one neighbour on each side, the
        // smallest layout in which the order of the entries can be told apart.
        QelSystemObject *object = MakePointSource(f, {"-4", "0", "6"}, &record);
        record->getAnchor()->setX(2.0);
        object->UpdateDataWithChangeInModelForPS(1);
        const QList<QelFrontRearCenter *> faces = object->GetSpeakerFaceData();
        QCOMPARE(faces.size(), 3);
        // The face list is not in record order: the reference cabinet comes first, then the one
        // after it, then the one before it, so 1, 2, 0. Use elementIndex, not the list position,
        // to get back to the record.
        QCOMPARE(faces[0]->elementIndex, 1);
        QCOMPARE(faces[1]->elementIndex, 2);
        QCOMPARE(faces[2]->elementIndex, 0);
        QCOMPARE(object->GetMathModel()->GetNumberOfSpeakers(), 3ul);
        // The cabinet model still names the reference by its record index, 1, although that
        // cabinet stands at position 0 of the face list.
        QCOMPARE(object->GetMathModel()->GetPointSourceSpeakerIndex(), 1);
        QCOMPARE(vtkPolyData::SafeDownCast(object->GetDataAsItIs())->GetNumberOfCells(), 3);

        // A rebuild replaces everything; a reference outside the list leaves nothing.
        object->UpdateDataWithChangeInModelForPS(0);
        // Still three entries and not six, so the second build did not append to the first. With
        // reference 0 no cabinet comes before it and the list starts at 0.
        QCOMPARE(object->GetSpeakerFaceData().size(), 3);
        QCOMPARE(object->GetSpeakerFaceData()[0]->elementIndex, 0);
        // With three cabinets the valid references are 0 to 2, so 3 is the first one past the end.
        object->UpdateDataWithChangeInModelForPS(3);
        QVERIFY(object->GetSpeakerFaceData().isEmpty());
    }

    void nPointSourceRebuild()
    {
        SystemObjectFixture f;
        QelSystemLoudSpeakerArray *record = nullptr;
        // The middle cabinet, with the -20 splay, becomes the plate below and is also the
        // reference of the rebuild.
        QelSystemObject *object = MakePointSource(f, {"0", "-20", "0"}, &record);
        const QString plate = ModelBySpec(QStringLiteral("halfSplayPlate"));
        QVERIFY(LoadModel(plate));
        FillPoints(PhysicalData(plate));
        // This has to follow MakePointSource, which gives every element the plain model.
        record->getLsSystemelement()[1]->setModel(plate);
        object->UpdateDataWithChangeInModelForNPS(1);
        // The plate once among the records, twice among the entries and meshes.
        const QList<QelFrontRearCenter *> faces = object->GetSpeakerFaceData();
        QCOMPARE(faces.size(), 3);
        // With the same reference 1 the order is 2, 1, 0 here, not the 1, 2, 0 of the point-source
        // rebuild.
        QCOMPARE(faces[0]->elementIndex, 2);
        QCOMPARE(faces[1]->elementIndex, 1);
        QCOMPARE(faces[2]->elementIndex, 0);
        // Two plain cabinets count once and the plate twice: 2 + 2 = 4, against three face
        // entries. Code that pairs face entries with cabinet models by index must allow for this.
        QCOMPARE(object->GetMathModel()->GetNumberOfSpeakers(), 4ul);
        QCOMPARE(vtkPolyData::SafeDownCast(object->GetDataAsItIs())->GetNumberOfCells(), 4);
    }

    // Quantity and rear centre-line flag as given, or from the project's
    // gradient array filed under the anchor's name; the lookup adds nothing.
    void gradientRebuild()
    {
        SystemObjectFixture f;
        QelSystemLoudSpeakerArray *record = nullptr;
        QelSystemObject *object = MakeGradient(f, &record);
        // The quantity and the rear flag are set through the gradient record type, so the cast
        // also proves that the fixture filed a record of that type.
        auto *gradient = dynamic_cast<QelGradientLoudSpeakerArray *>(record);
        QVERIFY(gradient);
        // The record says six with the rear flag on, the opposite of the arguments passed below,
        // so each result shows which source was used.
        gradient->setQuantity(QStringLiteral("x 6"));
        gradient->setRearIsCenterLine(true);

        // With true first, the arguments win: the grid plus 4 subwoofers makes 5 entries, and the
        // rear flag is off although the record has it on.
        object->UpdateDataWithChangeInModelForGradient(true, 4, false);
        QCOMPARE(object->GetSpeakerFaceData().size(), 5);
        QVERIFY(!object->GetSpeakerFaceData()[2]->cabinetCenterLine);
        QCOMPARE(object->GetMathModel()->GetNumberOfSpeakers(), 5ul);
        QCOMPARE(vtkPolyData::SafeDownCast(object->GetDataAsItIs())->GetNumberOfCells(), 5);

        // With false first, the same 4 and false are ignored and the record is read: the grid plus
        // 6 makes 7. Entry 2 takes the record's rear flag, while entry 3 stays off, as
        // MakeGradient set it on the subwoofer element.
        object->UpdateDataWithChangeInModelForGradient(false, 4, false);
        QCOMPARE(object->GetSpeakerFaceData().size(), 7);
        QVERIFY(object->GetSpeakerFaceData()[2]->cabinetCenterLine);
        QVERIFY(!object->GetSpeakerFaceData()[3]->cabinetCenterLine);

        // Another anchor name: no array, the grid alone, the project's map untouched.
        record->getAnchor()->setName(QStringLiteral("Elsewhere"));
        // Taken after the renaming, so a difference below could only come from the lookup, for
        // instance through a map's operator[], which inserts a missing key.
        const QStringList before = f.project->gradientArrays.keys();
        object->UpdateDataWithChangeInModelForGradient(false, 4, true);
        QCOMPARE(object->GetSpeakerFaceData().size(), 1);
        QCOMPARE(object->GetMathModel()->GetNumberOfSpeakers(), 1ul);
        QCOMPARE(f.project->gradientArrays.keys(), before);
    }

    // Without a subwoofer element the object keeps what it shows.
    void gradientWithoutSubwooferKeepsItsBuild()
    {
        SystemObjectFixture f;
        QelSystemLoudSpeakerArray *record = nullptr;
        QelSystemObject *object = MakeGradient(f, &record);
        // The first build leaves the grid and 3 subwoofers, 4 entries, as the state that must
        // survive.
        object->UpdateDataWithChangeInModelForGradient(true, 3, false);
        QList<QelSystemLoudSpeakerElement *> elements = record->getLsSystemelement();
        // Once out of the list the element is no longer reachable from the record, so the case
        // keeps the pointer and deletes it at the end.
        QelSystemLoudSpeakerElement *sub = elements.takeLast();
        record->setLsSystemelement(elements);
        LogTail log;
        log.open();
        object->UpdateDataWithChangeInModelForGradient(true, 6, false);
        // A rebuild with quantity 6 would have given 7 entries; 4 means that the earlier build is
        // still there.
        QCOMPARE(object->GetSpeakerFaceData().size(), 4);
        QCOMPARE(object->GetMathModel()->GetNumberOfSpeakers(), 4ul);
        QVERIFY(object->GetDataAsItIs());
        const QStringList lines = log.messages();
        QVERIFY2(lines.join(QLatin1Char('\n'))
                     .contains(QStringLiteral("Gradient array \"Cardioid\": no subwoofer model in its record; "
                                              "nothing rebuilt")),
                 qPrintable(lines.join(QLatin1Char('\n'))));
        delete sub;
    }

    // A preview's copies change independently of the source's.
    void previewCopies()
    {
        SystemObjectFixture f;
        QelSystemLoudSpeakerArray *record = nullptr;
        QelSystemObject *object = MakePointSource(f, {"-4", "0", "6"}, &record);
        QelSystemObject empty;
        // Without a cabinet model there is nothing to copy: the result is null, not an empty
        // model, so callers have to check it.
        QVERIFY(!empty.GetMathModelForPreview());
        QVERIFY(empty.GetFaceDataListForPreview().isEmpty());
        record->getAnchor()->setX(2.0);
        object->UpdateDataWithChangeInModelForPS(1);
        QelSpeakerSystemMathModel *source = object->GetMathModel();
        // The caller owns the returned model, hence the unique_ptr. The face list further down is
        // the caller's as well and is freed with qDeleteAll.
        std::unique_ptr<QelSpeakerSystemMathModel> copy(object->GetMathModelForPreview());
        QVERIFY(copy);
        QCOMPARE(copy->GetNumberOfSpeakers(), source->GetNumberOfSpeakers());
        QCOMPARE(copy->GetPosition()[0], 2.0);
        for (unsigned long i = 0; i < source->GetNumberOfSpeakers(); ++i) {
            const QelSpeakerMathModel *a = source->GetSpeakerMathModel(i), *b = copy->GetSpeakerMathModel(i);
            QCOMPARE(b->modelName, a->modelName);
            QCOMPARE(b->splayAngle, a->splayAngle);
            QVERIFY(Near(b->refPoint, a->refPoint));
            QVERIFY(Near(b->rotPoint2, a->rotPoint2));
            // Corners are not part of the copy.
            const double origin[3] = {0.0, 0.0, 0.0};
            // MakePointSource filled the corners of the physical data, so the zeros here mean that
            // the copy left them out, not that there were none.
            QVERIFY(Near(b->frontLeftTop, origin));
        }
        // 40 is none of the splays -4, 0 and 6, so the source could show it only if both models
        // shared this cabinet.
        copy->GetSpeakerMathModel(1)->SetSplayAngle(40.0);
        QVERIFY(source->GetSpeakerMathModel(1)->splayAngle != 40.0);

        QList<QelFrontRearCenter *> faces = object->GetFaceDataListForPreview();
        QCOMPARE(faces.size(), 3);
        for (int k = 0; k < 3; ++k) {
            const QelFrontRearCenter *a = object->GetSpeakerFaceData()[k];
            QCOMPARE(faces[k]->elementIndex, a->elementIndex);
            QVERIFY(Near(faces[k]->rear, a->rear));
            // The pointers must differ while the matrices agree. A shared transform would let the
            // preview turn the real cabinet and would be deleted twice.
            QVERIFY(faces[k]->transform != a->transform);
            COMPARE_M4(FromVtk(faces[k]->transform), FromVtk(a->transform));
        }
        // The matrix is saved by value before the copy is turned by 30 degrees, so the comparison
        // is with the old state and not with a live transform.
        const M4 before = FromVtk(object->GetSpeakerFaceData()[1]->transform);
        faces[1]->transform->RotateZ(30.0);
        COMPARE_M4(FromVtk(object->GetSpeakerFaceData()[1]->transform), before);
        qDeleteAll(faces);
    }

    void rearRefOffset_data()
    {
        QTest::addColumn<double>("roll");
        QTest::addColumn<double>("tilt");
        QTest::addColumn<double>("toe");
        QTest::addColumn<QVector<double>>("reference");
        QTest::addColumn<QVector<double>>("expected");
        QTest::newRow("level") << 0.0 << 0.0 << 0.0 << QVector<double>{0.5, 0.1, 0.2} << QVector<double>{0.5, 0.1, 0.2};
        // Toe turns about z: at 90 degrees the depth axis x goes to y, so (0.5, 0, 0) becomes (0,
        // 0.5, 0).
        QTest::newRow("toe 90") << 0.0 << 0.0 << 90.0 << QVector<double>{0.5, 0.0, 0.0} << QVector<double>{0.0, 0.5, 0.0};
        // Tilt turns about y, and a positive angle takes x downwards: (0.5, 0, 0) becomes (0, 0,
        // -0.5).
        QTest::newRow("tilt 90") << 0.0 << 90.0 << 0.0 << QVector<double>{0.5, 0.0, 0.0} << QVector<double>{0.0, 0.0, -0.5};
        QTest::newRow("roll keeps the depth") << 90.0 << 0.0 << 0.0 << QVector<double>{-0.5, 0.0, 0.0}
                                              << QVector<double>{-0.5, 0.0, 0.0};
        // Tilt acts before toe, roll before both.
        QTest::newRow("tilt then toe") << 0.0 << 90.0 << 90.0 << QVector<double>{0.5, 0.0, 0.0}
                                       << QVector<double>{0.0, 0.0, -0.5};
        // Roll turns about x and leaves (0.5, 0, 0) alone, then toe takes it to (0, 0.5, 0). In
        // the other order the roll would carry that y on to the z axis, so this row fails if the
        // two are swapped.
        QTest::newRow("roll then toe") << 90.0 << 0.0 << 90.0 << QVector<double>{0.5, 0.0, 0.0}
                                       << QVector<double>{0.0, 0.5, 0.0};
        // Only the x part is turned. Turning the whole vector by 180 degrees would give y = -0.3,
        // but the stored 0.3 is added unturned.
        QTest::newRow("stored y and z added") << 0.0 << 0.0 << 180.0 << QVector<double>{0.5, 0.3, -0.2}
                                              << QVector<double>{-0.5, 0.3, -0.2};
    }
    void rearRefOffset()
    {
        QFETCH(double, roll);
        QFETCH(double, tilt);
        QFETCH(double, toe);
        QFETCH(QVector<double>, reference);
        QFETCH(QVector<double>, expected);
        SystemObjectFixture f;
        QelSystemLoudSpeakerArray *record = nullptr;
        // No rebuild follows, so the object has no placed cabinets; the anchor's angles and the
        // reference point must be enough for the offset.
        QelSystemObject *object = f.AddSystem(SystemKind::Flown, QStringLiteral("Hung"), &record);
        record->getAnchor()->setRollAngle(roll);
        record->getAnchor()->setTiltAngle(tilt);
        record->getAnchor()->setToeAngle(toe);
        object->SetReferencePoint(reference.data());
        double out[3] = {kUntouched, kUntouched, kUntouched};
        // The record is looked up on the way.
        object->GetRearRefOffset(out);
        // A tolerance is needed because the cosine of 90 degrees in radians does not come out as
        // exactly 0 in floating point.
        QVERIFY2(Near(out, expected.constData(), 1e-12),
                 qPrintable(QStringLiteral("%1 %2 %3").arg(out[0]).arg(out[1]).arg(out[2])));
    }

    // The anchor's angles count, not the rotation the cabinet model was last
    // built with: an editor asks right after changing the anchor.
    void rearRefOffsetFollowsTheAnchor()
    {
        SystemObjectFixture f;
        QelSystemLoudSpeakerArray *record = nullptr;
        QelSystemObject *object = MakePointSource(f, {"0", "5"}, &record);
        object->UpdateDataWithChangeInModelForPS(0);
        QCOMPARE(object->GetMathModel()->GetRotation()[2], 0.0);
        // Changed after the build and without a new one, so the anchor says 90 while the cabinet
        // model still says 0. The offset (0, 0.5, 0) can only come from the anchor.
        record->getAnchor()->setToeAngle(90.0);
        double reference[3] = {0.5, 0.0, 0.0};
        object->SetReferencePoint(reference);
        double out[3] = {kUntouched, kUntouched, kUntouched};
        object->GetRearRefOffset(out);
        const double expected[3] = {0.0, 0.5, 0.0};
        QVERIFY2(Near(out, expected, 1e-12), qPrintable(QStringLiteral("%1 %2 %3").arg(out[0]).arg(out[1]).arg(out[2])));
        // Asking for the offset must not update the cabinet model as a side effect.
        QCOMPARE(object->GetMathModel()->GetRotation()[2], 0.0);
    }

    void rearRefOffsetWritesNothingWithoutARecord()
    {
        SystemObjectFixture f;
        QelSystemObject stray;
        stray.SetName(QStringLiteral("Nobody"));
        QelSystemObject *microphone = f.AddMicrophone(QStringLiteral("Mic"), nullptr, 1.0f, 2.0f, 3.0f);
        // Two ways to have no loudspeaker record: a name that no record is filed under, and an
        // object that is a microphone.
        for (QelSystemObject *object : {&stray, microphone}) {
            double out[3] = {kUntouched, kUntouched, kUntouched};
            object->GetRearRefOffset(out);
            QCOMPARE(out[0], kUntouched);
            QCOMPARE(out[2], kUntouched);
        }
    }

    // Front cases give half the cabinet's placed front-of-line point, rear
    // cases its placed rear-of-line point; z is always 0.
    void midRefPoint_data()
    {
        QTest::addColumn<int>("anchorPoint");
        // The cabinet index is a double, which is why the table can hold 1.5.
        QTest::addColumn<double>("k");
        QTest::addColumn<QVector<double>>("expected");
        // Splays (0, 5, 7), reference 1. Midway at the front: cabinet 2's
        // front sits at Rot(Z, 5) . Move(lapFrt) . Rot(Z, 2) . Move(-lapFlt)
        // applied to the origin, in millimetres.
        const M4 front2 = RotZ(5.0) * Scale(0.001) * Move(0.0, 310.0, 205.0) * RotZ(2.0) * Move(0.0, 300.0, -200.0);
        const double origin[3] = {0.0, 0.0, 0.0};
        double p[3];
        // Worked through: (0, 300, -200) turned by 2 degrees is about (-10.5, 299.8, -200); the
        // move makes it (-10.5, 609.8, 5); scaled and turned by 5 it is about (-0.064, 0.607,
        // 0.005). Half of that, with z dropped, is (-0.032, 0.303, 0). The 2 is the splay
        // difference 7 - 5.
        Apply(front2, origin, p);
        QTest::newRow("front midway, next cabinet") << 15 << 2.0 << QVector<double>{p[0] * 0.5, p[1] * 0.5, 0.0};
        // The reference cabinet's own front-of-line point is the origin, and half of it is still
        // the origin.
        QTest::newRow("front midway, reference") << 15 << 1.0 << QVector<double>{0.0, 0.0, 0.0};
        // Rear, reference cabinet: its rear-of-line point (-depth, 0, 0) turned by 5.
        QTest::newRow("rear midway, reference")
            << 16 << 1.0 << QVector<double>{-0.5 * std::cos(Rad(5.0)), -0.5 * std::sin(Rad(5.0)), 0.0};
        QTest::newRow("other anchor point") << 5 << 2.0 << QVector<double>{0.0, 0.0, 0.0};
        // An index that matches no cabinet gives the origin. That differs from an object without a
        // linked record, where the output is not written at all.
        QTest::newRow("no such cabinet") << 15 << 7.0 << QVector<double>{0.0, 0.0, 0.0};
        QTest::newRow("not a whole index") << 15 << 1.5 << QVector<double>{0.0, 0.0, 0.0};
    }
    void midRefPoint()
    {
        QFETCH(int, anchorPoint);
        QFETCH(double, k);
        QFETCH(QVector<double>, expected);
        SystemObjectFixture f;
        QelSystemLoudSpeakerArray *record = nullptr;
        QelSystemObject *object = MakePointSource(f, {"0", "5", "7"}, &record);
        record->getAnchor()->setAnchorPoint(static_cast<QelAnchorPoints>(anchorPoint));
        // This build links the record to the object and places the cabinets. Without it
        // GetPsMidRefPoint would leave the sentinel in place.
        object->UpdateDataWithChangeInModelForPS(1);
        double out[3] = {kUntouched, kUntouched, kUntouched};
        object->GetPsMidRefPoint(k, out);
        QVERIFY2(Near(out, expected.constData(), 1e-12),
                 qPrintable(QStringLiteral("%1 %2 %3").arg(out[0]).arg(out[1]).arg(out[2])));
    }

    void midRefPointNeedsALinkedRecord()
    {
        SystemObjectFixture f;
        QelSystemLoudSpeakerArray *record = nullptr;
        QelSystemObject *object = MakePointSource(f, {"0", "5"}, &record);
        double out[3] = {kUntouched, kUntouched, kUntouched};
        // Not looked up here: the record exists but is not linked yet.
        object->GetPsMidRefPoint(0.0, out);
        QCOMPARE(out[0], kUntouched);
        QelSystemObject *microphone = f.AddMicrophone(QStringLiteral("Mic"), nullptr, 1.0f, 2.0f, 3.0f);
        // The same array is used again without a reset, which works because the first call must
        // have left it untouched.
        microphone->GetPsMidRefPoint(0.0, out);
        QCOMPARE(out[1], kUntouched);
    }
};

// Runs the cases on a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestSystemObjectOffsets)
#include "tst_system_object_offsets.moc"
