// Preview objects of loudspeaker and microphone scene objects: what a preview
// copies from its source, its own anchor and record over the source's
// cabinets, its speaker anchor point by the kind's rules, and that moving or
// deleting it leaves the real object, its records and the project as they
// were.
#include "CabinetChainFixture.h"
#include "tests/Systems/SystemObjectFixture.h"

#include "Graphics/QelPrimitiveProperties.h"
#include "Systems/QelSystemLoudSpeakerArray.h"

#include <QTest>

#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

#include <limits>
#include <memory>

namespace {

// Marks a z that the rules leave alone. NaN is not equal even to itself, so it has to be tested
// with std::isnan and not with ==.
const double kKeep = std::numeric_limits<double>::quiet_NaN();

// Reference points apart from each other, with the depth and front height.
void FillReferencePoints(LoudSpeakerData *d)
{
    // These general fills come first, because the loop below then overwrites the rear and front
    // points with its own values.
    FillPoints(d);
    FillCorners(d);
    // The two points differ on every axis, so a mixed-up point or coordinate shows up in the
    // comparison.
    const double rear[3] = {-490.0, 3.0, -210.0}, front[3] = {6.0, -4.0, -190.0};
    for (int k = 0; k < 3; ++k) {
        d->lapRcb[k] = rear[k];
        d->lapFcb[k] = front[k];
    }
}

// A built loudspeaker object of the kind whose cabinets are all model.
QelSystemObject *MakeSystem(SystemObjectFixture &f, SystemKind kind, const QString &model, int anchorPoint,
                            QelSystemLoudSpeakerArray **record)
{
    QelSystemObject *object = f.AddSystem(kind, QStringLiteral("Real"), record,
                                          {QStringLiteral("0\u00B0"), QStringLiteral("2\u00B0")});
    // For the "unknown" model nothing is loaded, but the name is still set on the elements. That
    // gives the case of a cabinet without physical data.
    if (model != ModelBySpec(QStringLiteral("unknown")) && LoadModel(model))
        FillReferencePoints(PhysicalData(model));
    for (QelSystemLoudSpeakerElement *e : (*record)->getLsSystemelement())
        e->setModel(model);
    QelSystemLoudSpeakerAnchor *anchor = (*record)->getAnchor();
    // The position and angles are all different and none is zero, so a swapped or forgotten field
    // cannot pass unnoticed.
    anchor->setX(1.5);
    anchor->setY(-2.0);
    anchor->setZ(4.0);
    anchor->setTiltAngle(-7.0);
    anchor->setToeAngle(12.0);
    anchor->setRollAngle(3.0);
    anchor->setAnchorPoint(static_cast<QelAnchorPoints>(anchorPoint));
    // Comes last, because the build reads the models and the anchor as they stand at this moment.
    object->UpdateDataWithChangeInModel();
    return object;
}

// A preview made the way the panels make one.
std::unique_ptr<QelSystemObject> MakePreview(QelSystemObject *source)
{
    // The source must already be built, since its cabinet model and face entries are copied here.
    // UpdatePreviewData makes the record and the anchor; the two copies are handed over after it
    // and from then on belong to the preview.
    std::unique_ptr<QelSystemObject> preview(new QelSystemObject());
    preview->SetInput(source->GetCloneData());
    preview->SetLayer(source->GetLayer());
    preview->UpdatePreviewData(source);
    preview->SetMathModel(source->GetMathModelForPreview());
    preview->SetSpeakerFaceData(source->GetFaceDataListForPreview());
    return preview;
}

M4 Matrix(vtkTransform *t)
{
    return FromVtk(t);
}

} // namespace

// The cases build a real object with MakeSystem, derive a preview from it with MakePreview or by
// single calls, and compare the two. The source must stay as it was through each step, and the
// preview must carry its own anchor while it borrows the source's cabinets. Ownership is the
// delicate part: what the preview made goes with it, what it borrowed must outlive it.
class TestSystemObjectPreview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        LoadChainRegistry();
    }
    void cleanupTestCase() { ReleaseChainRegistry(); }

    // The preview's own anchor at the source anchor's place, its record over
    // the source's cabinets, the copied switches and the rotation without the
    // position.
    void loudspeakerPreviewCopies()
    {
        SystemObjectFixture f;
        QelSystemLoudSpeakerArray *record = nullptr;
        QelSystemObject *source =
            MakeSystem(f, SystemKind::Flown, ModelBySpec(QStringLiteral("plain")), 0, &record);
        // These switches and values are set before the preview is made, so that it has something
        // to copy.
        source->ShowCOGLine(true);
        source->SetLayerROLMarkerVisibility(false);
        source->setMLVApoints(1.0, 2.0, 3.0);
        source->SetSpeakerAnchorIsPlainReference(true);
        source->GetPrimitiveProperties()->setRotZ(33.0f);
        // x is set to 9 only here and not in the anchor, where it is 1.5, so the checks can tell
        // the two sources apart.
        source->GetPrimitiveProperties()->setX(9.0f);
        const int projectRecords = f.project->flownArrays.size();

        std::unique_ptr<QelSystemObject> preview = MakePreview(source);
        QelSystemLoudSpeakerArray *own = preview->GetLsArray();
        QVERIFY(own && own != record);
        QelSystemLoudSpeakerAnchor *anchor = own->getAnchor();
        QVERIFY(anchor != record->getAnchor());
        // MakePreview sets no name, so "Preview" comes from UpdatePreviewData itself.
        QCOMPARE(anchor->getName(), QStringLiteral("Preview"));
        QCOMPARE(anchor->getType(), QStringLiteral("LoudSpeaker"));
        QCOMPARE(anchor->getX(), 1.5);
        QCOMPARE(anchor->getZ(), 4.0);
        QCOMPARE(anchor->getTiltAngle(), -7.0);
        QCOMPARE(anchor->getToeAngle(), 12.0);
        QCOMPARE(anchor->getRollAngle(), 3.0);
        QVERIFY(anchor->getIsCenterLine());
        QVERIFY(anchor->getIsSoloed());
        // The lists are compared by element pointer: the preview's record holds the very same
        // cabinets, not copies of them.
        QCOMPARE(own->getLsSystemelement(), record->getLsSystemelement());
        QVERIFY(own->getCountModel().isEmpty());
        QVERIFY(own->getOwnsAnchor());
        // The pair of flags decides what goes with the record: its anchor is its own, the cabinets
        // belong to the source's record. If it owned them too, they would be deleted twice.
        QVERIFY(!own->getOwnsCabinets());

        QVERIFY(preview->GetShowCOGLine());
        QVERIFY(!preview->GetLayerROLMarkerVisibility());
        // The extra parentheses keep the commas of the braced list from being read as separate
        // macro arguments.
        QCOMPARE(preview->getMLVAidPoints(), (QList<double>{1.0, 2.0, 3.0}));
        QVERIFY(preview->GetSpeakerAnchorIsPlainReference());
        QCOMPARE(preview->getSpeakerType(), QEL_SPEAKER_FLOWN);
        QVERIFY(preview->IsLoudspeaker());
        QCOMPARE(preview->GetPrimitiveProperties()->getRotZ(), 33.0f);
        // The rotation of 33 is taken over but the x of 9 is not; the preview's position is left
        // to its own anchor.
        QVERIFY(preview->GetPrimitiveProperties()->getX() != 9.0f);
        // The preview's record is not filed in the project, so the number of flown arrays stays
        // the same.
        QCOMPARE(f.project->flownArrays.size(), projectRecords);
    }

    // The preview's cabinet model places fanned cabinets in the scene where
    // the source's does.
    void fannedCabinetsPlacedAsTheSource_data()
    {
        QTest::addColumn<int>("kind");
        // The kind travels as an int, a type QTest can already store, and is cast back when the
        // row is fetched.
        QTest::newRow("point source") << int(SystemKind::PointSource);
        QTest::newRow("N-point source") << int(SystemKind::NPointSource);
    }
    void fannedCabinetsPlacedAsTheSource()
    {
        QFETCH(int, kind);
        SystemObjectFixture f;
        QelSystemLoudSpeakerArray *record = nullptr;
        QelSystemObject *source = MakeSystem(f, static_cast<SystemKind>(kind), ModelBySpec(QStringLiteral("plain")),
                                             1, &record);
        QelSpeakerSystemMathModel *model = source->GetMathModel();
        // MakeSystem files two elements, and the loop below counts on exactly two.
        QVERIFY(model && model->GetNumberOfSpeakers() == 2);
        std::unique_ptr<QelSpeakerSystemMathModel> copy(source->GetMathModelForPreview());
        QVERIFY(copy);
        QCOMPARE(copy->GetPointSourceSpeakerIndex(), model->GetPointSourceSpeakerIndex());
        for (unsigned long j = 0; j < 2; ++j) {
            // Checked first, so that the comparison is between real placements and not between two
            // transforms nobody filled in.
            QVERIFY(model->HasDrawnPlacement(int(j)));
            vtkNew<vtkTransform> expected, placed;
            // Each kind has its own placement function, and the copy must be asked through the
            // same one as the source.
            if (kind == int(SystemKind::PointSource)) {
                model->GetTransformForPointSource(expected, CS_WORLD, j);
                copy->GetTransformForPointSource(placed, CS_WORLD, j);
            } else {
                model->GetTransformForNPointSource(expected, CS_WORLD, j);
                copy->GetTransformForNPointSource(placed, CS_WORLD, j);
            }
            QVERIFY2(MaxDifference(Matrix(placed), Matrix(expected)) < 1e-9, qPrintable(QString::number(j)));
        }
    }

    // The speaker anchor point from the first cabinet's physical data, by kind
    // and anchor point; x or z replaced where the rules say (NaN: kept).
    void speakerAnchorPoint_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("anchorPoint");
        // The point the expected value starts from. It differs from the anchor point only in the
        // ground stack rows, where anchors 11 and 3 both lead to point 5.
        QTest::addColumn<int>("referencePoint");
        QTest::addColumn<bool>("rearFace");  // x becomes -depth
        QTest::addColumn<double>("z");       // "halfHeight" as -1e9
        const QString plain = ModelBySpec(QStringLiteral("plain"));
        // These two models have z rules of their own, so they are fetched by role. The plain model
        // in the same kinds shows what happens without those rules.
        const QString stack = roleModel("previewGroundStackModel");
        const QString nps = roleModel("previewNPointSourceModel");
        const int flown = int(SystemKind::Flown), ground = int(SystemKind::GroundStacked),
                  ps = int(SystemKind::PointSource), nPs = int(SystemKind::NPointSource),
                  gradient = int(SystemKind::Gradient);
        QTest::newRow("flown, front top") << flown << plain << 3 << 3 << false << kKeep;
        QTest::newRow("flown, rear of the reference cabinet") << flown << plain << 14 << 14 << true << kKeep;
        QTest::newRow("gradient, rear") << gradient << plain << 14 << 14 << true << kKeep;
        QTest::newRow("point source, rear") << ps << plain << 14 << 14 << true << kKeep;
        // Anchor 11 keeps its x here, while on the designated ground stack below the same anchor
        // replaces x by -depth. The rule depends on kind and model, not on the anchor point alone.
        QTest::newRow("point source, rear bottom") << ps << plain << 11 << 11 << false << kKeep;
        QTest::newRow("ground stack: its base point") << ground << plain << 11 << 5 << false << kKeep;
        QTest::newRow("designated ground stack, anchor 11") << ground << stack << 11 << 5 << true << -1e9;
        QTest::newRow("designated ground stack, anchor 3") << ground << stack << 3 << 5 << false << -1e9;
        QTest::newRow("N-point source, rear") << nPs << plain << 14 << 14 << true << kKeep;
        QTest::newRow("designated N-point source") << nPs << nps << 1 << 1 << false << 14.2;
        // Both replacements apply together: x becomes -depth and z becomes 14.2, and only y is
        // left from point 14.
        QTest::newRow("designated N-point source, rear") << nPs << nps << 14 << 14 << true << 14.2;
    }
    void speakerAnchorPoint()
    {
        QFETCH(int, kind);
        QFETCH(QString, model);
        QFETCH(int, anchorPoint);
        QFETCH(int, referencePoint);
        QFETCH(bool, rearFace);
        QFETCH(double, z);
        // A role without a model would give an empty name and a row that tests nothing.
        QVERIFY(!model.isEmpty());
        SystemObjectFixture f;
        QelSystemLoudSpeakerArray *record = nullptr;
        QelSystemObject *source = MakeSystem(f, static_cast<SystemKind>(kind), model, anchorPoint, &record);
        const LoudSpeakerData *d = PhysicalData(model);
        QVERIFY(d && source->GetMathModel());
        // The rule reads the first cabinet, so that cabinet must really carry the model whose data
        // the expected point is taken from.
        QCOMPARE(source->GetMathModel()->GetSpeakerMathModel(0)->modelName, d->name);
        double expected[3];
        // Start from the stored point, then replace single coordinates. For the designated ground
        // stack with anchor 11 this is point 5 with x = -depth and z = -0.5 times the front
        // height.
        d->GetAnchorPoint(referencePoint, expected);
        if (rearFace)
            expected[0] = -d->depth;
        // NaN compares unequal to -1e9, so a kept z passes this test, is caught by the isnan check
        // and stays as the stored point has it.
        if (z == -1e9)
            expected[2] = -0.5 * d->frontHeight;
        else if (!std::isnan(z))
            expected[2] = z;
        std::unique_ptr<QelSystemObject> preview = MakePreview(source);
        COMPARE_POINT(preview->GetSpeakerAnchorPoint(), expected);
    }

    // Without physical data or a cabinet model the point stays as it was.
    void speakerAnchorPointKeptWithoutData()
    {
        SystemObjectFixture f;
        QelSystemLoudSpeakerArray *record = nullptr;
        QelSystemObject *source =
            MakeSystem(f, SystemKind::Flown, ModelBySpec(QStringLiteral("unknown")), 14, &record);
        auto preview = std::make_unique<QelSystemObject>();
        double before[3] = {4.0, 5.0, 6.0};
        preview->SetSpeakerAnchorPoint(before);
        preview->UpdatePreviewData(source);
        COMPARE_POINT(preview->GetSpeakerAnchorPoint(), before);
        // Only the point is skipped; the preview still gets its record.
        QVERIFY(preview->GetLsArray());

        QelSystemObject bare;
        bare.SetSpeakerAnchorPoint(before);
        // A null source is accepted: the point stays and no record is made.
        bare.UpdatePreviewData(nullptr);
        COMPARE_POINT(bare.GetSpeakerAnchorPoint(), before);
        QVERIFY(!bare.GetLsArray());
    }

    // Moving the preview moves only the preview; deleting it leaves the real
    // record's cabinets and anchor in place (and releases its own anchor,
    // which the sanitizer build checks).
    void movingAndDeletingLeaveTheSource()
    {
        SystemObjectFixture f;
        QelSystemLoudSpeakerArray *record = nullptr;
        QelSystemObject *source =
            MakeSystem(f, SystemKind::Flown, ModelBySpec(QStringLiteral("plain")), 0, &record);
        // Brings the source up to its settings before the baseline is taken, so that later
        // differences can only come from the preview.
        source->UpdateLSModelFromSettings();
        const M4 transform = Matrix(source->GetTransform());
        const M4 system = Matrix(source->GetMathModel()->GetSysTransform());
        const float x = source->GetPrimitiveProperties()->getX();
        const int faces = source->GetSpeakerFaceData().size();

        std::unique_ptr<QelSystemObject> preview = MakePreview(source);
        QelSystemLoudSpeakerAnchor *anchor = preview->GetLsArray()->getAnchor();
        anchor->setX(20.0);
        anchor->setToeAngle(80.0);
        // Carries the anchor's new values into the preview's transform and properties. Both
        // records share their cabinets but not their anchors, so the source must not follow.
        preview->UpdateLSModelFromSettings();
        QVERIFY(MaxDifference(Matrix(preview->GetTransform()), transform) > 1e-3);
        QCOMPARE(preview->GetPrimitiveProperties()->getX(), 20.0f);
        QCOMPARE(record->getAnchor()->getX(), 1.5);
        QCOMPARE(record->getAnchor()->getToeAngle(), 12.0);
        COMPARE_M4(Matrix(source->GetTransform()), transform);
        COMPARE_M4(Matrix(source->GetMathModel()->GetSysTransform()), system);
        QCOMPARE(source->GetPrimitiveProperties()->getX(), x);

        // A copy of the pointer list, taken before the preview goes, to compare with the record
        // afterwards.
        const QList<QelSystemLoudSpeakerElement *> cabinets = record->getLsSystemelement();
        preview.reset();
        QCOMPARE(record->getLsSystemelement(), cabinets);
        // Reading each model through its pointer touches the cabinets themselves, which equal
        // pointers alone would not do if the preview had deleted them.
        for (const QelSystemLoudSpeakerElement *e : cabinets)
            QCOMPARE(e->getModel(), ModelBySpec(QStringLiteral("plain")));
        QCOMPARE(record->getAnchor()->getName(), QStringLiteral("Real"));
        QCOMPARE(source->GetSpeakerFaceData().size(), faces);
        QCOMPARE(source->GetLsArray(), record);
    }

    // A microphone preview owns a record of its own named "Preview" at the
    // source's place; the project's microphone map and names never hold it,
    // however often the preview is made again.
    void microphonePreview()
    {
        SystemObjectFixture f;
        QelMicrophone *real = nullptr;
        QelSystemObject *source = f.AddMicrophone(QStringLiteral("Mic"), &real, 1.0f, 2.0f, 3.0f);
        // The microphone needs a mesh, because each round below clones it for the preview.
        source->SetInput(Box(0, 1, 0, 1, 0, 1));
        // The properties now say 4, 5, 6 while the record still says 1, 2, 3. The preview has to
        // take its place from the properties.
        source->GetPrimitiveProperties()->setX(4.0f);
        source->GetPrimitiveProperties()->setY(5.0f);
        source->GetPrimitiveProperties()->setZ(6.0f);
        const QStringList names = f.project->microphoneNames;
        const QList<QString> keys = f.project->microphones.keys();
        // The first preview is destroyed at the end of its round, so the second round would show a
        // name or record that it left in the project.
        for (int round = 0; round < 2; ++round) {
            auto preview = std::make_unique<QelSystemObject>();
            preview->SetInput(source->GetCloneData());
            preview->SetLayer(source->GetLayer());
            preview->SetName(QStringLiteral("Preview"));
            preview->UpdatePreviewData(source);
            QVERIFY(!preview->IsLoudspeaker());
            QCOMPARE(preview->getSpeakerType(), QEL_SPEAKER_MICROPHONE);
            QelMicrophone *own = preview->getMicrophone();
            QVERIFY(own && own != real);
            // The record points back at the preview and not at the source, although it was made
            // from the source.
            QCOMPARE(own->systemObject, preview.get());
            QCOMPARE(own->name, QStringLiteral("Preview"));
            QCOMPARE(own->layerGuid, f.first->GetGUID());
            QCOMPARE(own->x, 4.0f);
            QCOMPARE(own->z, 6.0f);
            QCOMPARE(f.project->microphoneNames, names);
            QCOMPARE(f.project->microphones.keys(), keys);
        }
        // The real record is still the one filed under "Mic", and its x is still 1 and not the 4
        // given to the previews.
        QCOMPARE(f.project->microphones.value(QStringLiteral("Mic")), real);
        QCOMPARE(real->x, 1.0f);
    }
};

QTEST_GUILESS_MAIN(TestSystemObjectPreview)
#include "tst_system_object_preview.moc"
