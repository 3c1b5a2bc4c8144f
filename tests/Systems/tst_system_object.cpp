// The loudspeaker/microphone scene object without views: construction, the
// links to its records, geometry input and copies, placement from the anchor
// against a rotation built here, splay texts, the trailing-number rule,
// reference points of a box, and the layer identity a move gives the records.
#include "Graphics/QelActor.h"
#include "Graphics/QelCrossLineMarker.h"
#include "Graphics/QelFrontRearCenter.h"
#include "Graphics/QelObjectFactory.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Systems/QelSpeakerMathModel.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "tests/Systems/SystemObjectFixture.h"

#include <QTest>

#include <vtkImageData.h>
#include <vtkMatrix4x4.h>
#include <vtkPoints.h>
#include <vtkTransform.h>
#include <vtkUnstructuredGrid.h>
#include <vtkWeakPointer.h>

#include <cmath>
#include <memory>

namespace {
using MatrixSystemObject = std::array<std::array<double, 4>, 4>;

// In a · b the right factor acts on a point first. The result must start from zeros, because the
// innermost loop adds to it.
MatrixSystemObject Multiply(const MatrixSystemObject &a, const MatrixSystemObject &b)
{
    MatrixSystemObject c{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k)
                c[i][j] += a[i][k] * b[k][j];
    return c;
}

// The starting point of Turn and MoveSystemObject, which then overwrite only the elements they
// need.
MatrixSystemObject Identity()
{
    MatrixSystemObject m{};
    for (int i = 0; i < 4; ++i)
        m[i][i] = 1.0;
    return m;
}

// Right-handed turn about one fixed axis (0 x, 1 y, 2 z), degrees.
MatrixSystemObject Turn(int axis, double degrees)
{
    const double a = degrees * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
    MatrixSystemObject m = Identity();
    // The two axes that follow in cyclic order. For axis 1 they are 2 and 0, so the sine goes to
    // row 0, column 2 and its negative to row 2, column 0, and a turn of 90 degrees about Y takes
    // z onto x.
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    m[u][u] = c;
    m[u][v] = -s;
    m[v][u] = s;
    m[v][v] = c;
    return m;
}

// The translation sits in the last column, the layout vtkMatrix4x4::GetElement(row, column) uses,
// so the two can be compared element by element.
MatrixSystemObject MoveSystemObject(double x, double y, double z)
{
    MatrixSystemObject m = Identity();
    m[0][3] = x;
    m[1][3] = y;
    m[2][3] = z;
    return m;
}

// Compares with an absolute tolerance of 1e-9. Only the first differing element is described; on
// success the text is left as it was, so detail can be shared by several checks.
bool SameMatrix(vtkMatrix4x4 *actual, const MatrixSystemObject &expected, QString *detail)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (std::fabs(actual->GetElement(i, j) - expected[i][j]) > 1e-9) {
                *detail = QStringLiteral("element %1,%2: %3 instead of %4")
                              .arg(i)
                              .arg(j)
                              .arg(actual->GetElement(i, j), 0, 'g', 12)
                              .arg(expected[i][j], 0, 'g', 12);
                return false;
            }
    return true;
}

// A cabinet model with n cabinets, owned by the object it is given to.
QelSpeakerSystemMathModel *CabinetModel(int n)
{
    // The cabinets are default records with no name, all points at zero and no splay, so a
    // placement result depends only on the system's own transform until a splay is applied.
    auto *model = new QelSpeakerSystemMathModel();
    for (int i = 0; i < n; ++i)
        model->AddSpeaker(new QelSpeakerMathModel());
    return model;
}

// Gives the object face records with both centre-line flags as given.
void GiveFaceRecords(QelSystemObject *object, int n, bool flags)
{
    QList<QelFrontRearCenter *> records;
    for (int i = 0; i < n; ++i) {
        auto *record = new QelFrontRearCenter();
        record->systemCenterLine = flags;
        record->cabinetCenterLine = flags;
        // The index ties a record to the cabinet of the same position, so list order and element
        // index must agree.
        record->elementIndex = i;
        records << record;
    }
    object->SetSpeakerFaceData(records);
}
} // namespace

// Slots that need a project create a SystemObjectFixture of their own, so they share no state and
// no init or cleanup slot is used. The object tests that need no records or layers work on a plain
// QelSystemObject.
class TestSystemObject : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void factoryMakesKind20();
    void destructionReleasesWhatItOwns();
    void microphoneLeavesLoudspeakerOperationsAlone();
    void microphonePlacement();
    void recordResolution_data();
    void recordResolution();
    void failedLookupIsNotRemembered();
    void singleWithoutSceneObjectFindsNothing();
    void connectToLsArray();
    void placement_data();
    void placement();
    void placementOnceAnActorExists();
    void propertiesWrittenBackToAnchor();
    void anchorKeepsItsDoubles_data();
    void anchorKeepsItsDoubles();
    void splayTexts_data();
    void splayTexts();
    void centreLineFlagsIntoFaceRecords();
    void setInput();
    void cloneIdentity_data();
    void cloneIdentity();
    void sizingFromBounds();
    void unitScale();
    void speakerval_data();
    void speakerval();
    void referencePointsOfABox();
    void referencePointsBeforeClassifying();
    void tiltedFaceIsNotFiledUnderAnAxis();
    void movedToAnotherLayer_data();
    void movedToAnotherLayer();
};

// Fixes the defaults of a new object, which other code can rely on before a name, record or
// geometry is given.
void TestSystemObject::construction()
{
    SystemObjectFixture f;
    QelSystemObject object;
    QCOMPARE(object.GetPrimitiveType(), QEL_SYSTEM_OBJECT);
    QVERIFY(object.GetPrimitiveProperties() && object.GetReferenceProperties());
    QCOMPARE(object.GetPrimitiveProperties()->GetType(), QEL_SYSTEM_OBJECT);
    QCOMPARE(object.GetReferenceProperties()->GetType(), QEL_SYSTEM_OBJECT);
    for (QelCrossLineMarker *marker :
         {object.GetFOLMarker(), object.GetROLMarker(), object.GetCOGMarker(), object.GetBaseMarker()}) {
        QVERIFY(marker);
        QVERIFY(marker->markerActor); // initialised
        // The markers have their actor from the start, but no follower actors yet.
        QVERIFY(marker->followerActors.empty());
    }
    QVERIFY(object.IsInteractive());
    QVERIFY(object.IsLoudspeaker());
    QVERIFY(!object.getIsKOL());
    // There is no actor before the first Update, and no data before SetInput; placement behaves
    // differently once an actor exists.
    QVERIFY(!object.IsRendered());
    QVERIFY(!object.GetActor());
    QVERIFY(!object.GetDataAsItIs());
    // The visibility flags of the layer start on and the object's own show flags start off. A mark
    // that should appear therefore needs only the object's flag switched.
    QVERIFY(object.GetLayerCenterLineVisibility());
    QVERIFY(object.GetLayerBaseMarkerVisibility() && object.GetLayerFOLMarkerVisibility()
            && object.GetLayerROLMarkerVisibility() && object.GetLayerCOGMarkerVisibility()
            && object.GetLayerCOGLineVisibility());
    QVERIFY(!object.GetShowCenterLine() && !object.GetShowBaseMarker() && !object.GetShowFOLMarker()
            && !object.GetShowROLMarker() && !object.GetShowCOGMarker() && !object.GetShowCOGLine());
    // No name in any map: nothing linked.
    QVERIFY(!object.GetLsArray());
    QVERIFY(!object.getMicrophone());
}

void TestSystemObject::factoryMakesKind20()
{
    SystemObjectFixture f;
    // The factory returns a pointer the caller owns, hence the unique_ptr around it.
    std::unique_ptr<QelObject> object(QelObjectFactory::CreateObject(QEL_SYSTEM_OBJECT, true));
    QVERIFY(dynamic_cast<QelSystemObject *>(object.get()));
    // The project names loudspeaker systems itself.
    QVERIFY(object->GetName().isEmpty());
}

void TestSystemObject::destructionReleasesWhatItOwns()
{
    SystemObjectFixture f;
    QelSystemLoudSpeakerArray *record = nullptr;
    QelSystemObject *object = f.AddSystem(SystemKind::Flown, QStringLiteral("Hang"), &record);
    QCOMPARE(object->GetLsArray(), record);
    auto box = Box(-1, 1, -1, 1, -1, 1);
    object->SetInput(box);
    object->ClassifyEdges(box);
    // Weak pointers observe without holding a reference, so they turn null exactly when the
    // object's own reference was the last. The input is the object's copy, and the local box does
    // not keep that alive.
    vtkWeakPointer<vtkDataSet> input = object->GetDataAsItIs();
    vtkWeakPointer<vtkPolyData> edges = object->GetClassifiedEdges(0).front();
    QVERIFY(input && edges);
    // Name maps and layer are cleared while the object still exists, so neither is left with a
    // pointer to a deleted object. Its identity must also be read before the delete.
    f.project->flownArrays.remove(QStringLiteral("Hang"));
    f.project->loudspeakerObjects.remove(QStringLiteral("Hang"));
    f.first->RemoveObjectWithID(object->GetObjectGUID());
    delete object; // the record goes with it (AddressSanitizer checks the rest)
    QVERIFY(!input);
    QVERIFY(!edges);
}

void TestSystemObject::microphoneLeavesLoudspeakerOperationsAlone()
{
    SystemObjectFixture f;
    // A loudspeaker record under the microphone's name must not be taken.
    QelSystemLoudSpeakerArray *record = NewRecord(SystemKind::Flown, QStringLiteral("Mic 1"),
                                                  {QStringLiteral("4\u00B0")});
    // Filed in the map and in the inventory, the record would be found by a lookup that went by
    // name alone; only the object's kind keeps the microphone from taking it.
    f.project->flownArrays.insert(QStringLiteral("Mic 1"), record);
    f.project->getInventoryRecorder()->AddAsInventory(QStringLiteral("Mic 1"), QEL_INVENTORY_TYPE_FLOWN);
    QelSystemObject *mic = f.AddMicrophone(QStringLiteral("Mic 1"), nullptr, 1, 2, 3);
    // Cabinets and face records are supplied so that the loudspeaker operations would have
    // something to change if they ran.
    mic->SetMathModel(CabinetModel(1));
    GiveFaceRecords(mic, 1, false);
    // The anchor (tilt 20, x 9) and the property record (x 5, Y rotation 7) disagree on purpose.
    // Copying in either direction would change a value checked below.
    record->getAnchor()->setTiltAngle(20.0);
    record->getAnchor()->setX(9.0);
    mic->GetPrimitiveProperties()->setX(5.0f);
    mic->GetPrimitiveProperties()->setRotY(7.0f);

    QVERIFY(!mic->IsLoudspeaker());
    QVERIFY(!mic->GetLsArray());
    // All four operations have to return without effect on a microphone: two read the anchor or
    // the texts, one writes to the anchor, and one sets the flags of the face records.
    mic->UpdateLSModelFromSettings();
    mic->UpdateSystemArrayWithProperties();
    mic->UpdateLSModelSplayFromSettings();
    mic->UpdateCenterLinesToggle();

    QString detail;
    QVERIFY2(SameMatrix(mic->GetTransform()->GetMatrix(), Identity(), &detail), qPrintable(detail));
    QCOMPARE(record->getAnchor()->getTiltAngle(), 20.0);
    QCOMPARE(record->getAnchor()->getX(), 9.0);
    // The record's text of 4 degrees would have given a splay of -4 here.
    QCOMPARE(mic->GetMathModel()->GetSpeakerMathModel(0)->splayAngle, 0.0);
    QVERIFY(!mic->GetSpeakerFaceData().front()->systemCenterLine);
    // The record was not linked back to the microphone either.
    QVERIFY(!record->GetModelObject());
}

void TestSystemObject::microphonePlacement()
{
    SystemObjectFixture f;
    QelMicrophone *record = nullptr;
    QelSystemObject *mic = f.AddMicrophone(QStringLiteral("Mic 2"), &record, 1.5f, -2.0f, 3.25f);
    // A loudspeaker object is never placed from a microphone record.
    QelSystemObject *speaker = f.AddSystem(SystemKind::Single, QStringLiteral("Mic 2 speaker"));
    // The object has no microphone record, so the call must leave its transform at the identity.
    speaker->UpdateMicModelFromSettings();
    QString detail;
    QVERIFY2(SameMatrix(speaker->GetTransform()->GetMatrix(), Identity(), &detail), qPrintable(detail));

    // The link exists in both directions: object to record and record to object.
    QCOMPARE(mic->getMicrophone(), record);
    QCOMPARE(record->systemObject, mic);
    mic->UpdateMicModelFromSettings();
    // A microphone is only shifted, so the expected matrix is a pure translation.
    QVERIFY2(SameMatrix(mic->GetTransform()->GetMatrix(), MoveSystemObject(1.5, -2.0, 3.25), &detail), qPrintable(detail));
    QCOMPARE(mic->GetPrimitiveProperties()->getX(), 1.5f);
    QCOMPARE(mic->GetPrimitiveProperties()->getY(), -2.0f);
    QCOMPARE(mic->GetPrimitiveProperties()->getZ(), 3.25f);

    // And back: the property record's position into the microphone record.
    mic->GetPrimitiveProperties()->setX(-4.0f);
    mic->GetPrimitiveProperties()->setZ(0.5f);
    mic->UpdateMicWithProperties();
    QCOMPARE(record->x, -4.0f);
    QCOMPARE(record->y, -2.0f);
    QCOMPARE(record->z, 0.5f);
}

void TestSystemObject::recordResolution_data()
{
    QTest::addColumn<int>("kind");
    // The kinds travel through the data table as int and are cast back in the test.
    for (SystemKind kind : {SystemKind::Flown, SystemKind::GroundStacked, SystemKind::PointSource,
                            SystemKind::NPointSource, SystemKind::Single, SystemKind::Column, SystemKind::Gradient})
        QTest::newRow(qPrintable(QStringLiteral("kind %1").arg(static_cast<int>(kind)))) << static_cast<int>(kind);
}

void TestSystemObject::recordResolution()
{
    QFETCH(int, kind);
    const auto systemKind = static_cast<SystemKind>(kind);
    SystemObjectFixture f;
    // The same name filed in every other kind's map: only the recorded
    // kind's map (the column map by the object's flag) may answer.
    const QString name = QStringLiteral("Main");
    QelSystemLoudSpeakerArray *record = nullptr;
    QelSystemObject *object = f.AddSystem(systemKind, name, &record);
    // The decoys are separate records under the same name, so comparing pointers tells which map
    // gave the answer.
    for (SystemKind other : {SystemKind::Flown, SystemKind::GroundStacked, SystemKind::PointSource,
                             SystemKind::NPointSource, SystemKind::Single, SystemKind::Column, SystemKind::Gradient}) {
        if (other != systemKind)
            MapOf(f.project, other).insert(name, NewRecord(other, name));
    }
    QCOMPARE(object->GetLsArray(), record);
    // Looking the record up leaves it pointing back at the object, something ConnectToLsArray does
    // not do by itself.
    QCOMPARE(record->GetModelObject(), object);
    // Linked for good: a later rename or map change does not re-resolve.
    MapOf(f.project, systemKind).remove(name);
    // The map entry is gone by now, so this answer can only come from the link the object keeps.
    QCOMPARE(object->GetLsArray(), record);
}

void TestSystemObject::failedLookupIsNotRemembered()
{
    SystemObjectFixture f;
    QelSystemLoudSpeakerArray *record = nullptr;
    QelSystemObject *object = f.AddSystem(SystemKind::Gradient, QStringLiteral("Sub"), &record);
    // Removed before the first successful lookup, as a record once found would be kept and the
    // failure could not be shown.
    f.project->gradientArrays.remove(QStringLiteral("Sub"));
    QVERIFY(!object->GetLsArray());
    f.project->gradientArrays.insert(QStringLiteral("Sub"), record);
    // A failed lookup leaves no trace, so an object may be asked before its record is filed and
    // will find it later.
    QCOMPARE(object->GetLsArray(), record);

    // Kinds that are not loudspeaker systems never answer.
    QelSystemObject *other = f.AddSystem(SystemKind::Flown, QStringLiteral("Other"));
    f.project->getInventoryRecorder()->RemoveInventory(QStringLiteral("Other"), QEL_INVENTORY_TYPE_FLOWN);
    // The record itself is still in the flown map. Only the inventory type has changed, and that
    // alone stops the lookup, because the type decides which map is searched.
    f.project->getInventoryRecorder()->AddAsInventory(QStringLiteral("Other"), QEL_INVENTORY_TYPE_PROCESSOR);
    QVERIFY(!other->GetLsArray());
}

void TestSystemObject::singleWithoutSceneObjectFindsNothing()
{
    SystemObjectFixture f;
    QelSystemLoudSpeakerArray *record = nullptr;
    QelSystemObject *object = f.AddSystem(SystemKind::Single, QStringLiteral("Fill"), &record);
    // Single and column systems are told apart by the flag of the object filed under the name.
    // Without that object there is no flag to read and the lookup ends empty.
    f.project->loudspeakerObjects.remove(QStringLiteral("Fill"));
    QVERIFY(!object->GetLsArray());
    // With the column flag on the found object the column map is searched.
    f.project->loudspeakerObjects.insert(QStringLiteral("Fill"), object);
    // Now the column map is searched and is still empty. The record in the single map is not used
    // as a fallback.
    object->setIsKOL(true);
    QVERIFY(!object->GetLsArray());
    QelSystemLoudSpeakerArray *column = NewRecord(SystemKind::Column, QStringLiteral("Fill"));
    f.project->kolArrays.insert(QStringLiteral("Fill"), column);
    QCOMPARE(object->GetLsArray(), column);
}

void TestSystemObject::connectToLsArray()
{
    SystemObjectFixture f;
    // The object is only put on a layer and the record below is filed in no map, so any record it
    // returns must come from the direct link.
    auto *object = new QelSystemObject();
    f.first->InsertObject(object);
    // Null is ignored, both here with nothing linked and further down, where it does not undo an
    // existing link.
    object->ConnectToLsArray(nullptr);
    QVERIFY(!object->GetLsArray());
    QelSystemLoudSpeakerArray *record = NewRecord(SystemKind::Flown, QStringLiteral("Linked"));
    object->ConnectToLsArray(record);
    QCOMPARE(object->GetLsArray(), record);
    // The back link is not set here.
    QVERIFY(!record->GetModelObject());
    object->ConnectToLsArray(nullptr);
    QCOMPARE(object->GetLsArray(), record);
}

void TestSystemObject::placement_data()
{
    QTest::addColumn<double>("roll");
    QTest::addColumn<double>("tilt");
    QTest::addColumn<double>("toe");
    QTest::newRow("all zero") << 0.0 << 0.0 << 0.0;
    QTest::newRow("roll 30") << 30.0 << 0.0 << 0.0;
    QTest::newRow("tilt 30") << 0.0 << 30.0 << 0.0;
    QTest::newRow("toe 30") << 0.0 << 0.0 << 30.0;
    QTest::newRow("tilt 90") << 0.0 << 90.0 << 0.0;
    // At a tilt of 90 degrees roll and toe turn about the same line, so a matrix no longer
    // determines them separately. The rows with ±90 need the placement built from the anchor's
    // three angles.
    QTest::newRow("tilt 90 with roll and toe") << 25.0 << 90.0 << -40.0;
    QTest::newRow("tilt -90 with roll and toe") << -70.0 << -90.0 << 110.0;
    // A toe of 200 lies beyond a half turn; the angle is used as it stands and need not be brought
    // into a range first.
    QTest::newRow("all three") << 12.0 << -35.0 << 200.0;
}

void TestSystemObject::placement()
{
    QFETCH(double, roll);
    QFETCH(double, tilt);
    QFETCH(double, toe);
    SystemObjectFixture f;
    QelSystemLoudSpeakerArray *record = nullptr;
    QelSystemObject *object = f.AddSystem(SystemKind::Flown, QStringLiteral("Hang"), &record);
    // UpdateLSModelFromSettings does nothing without a cabinet model, as the last check of this
    // test shows.
    object->SetMathModel(CabinetModel(1));
    QelSystemLoudSpeakerAnchor *anchor = record->getAnchor();
    // These values are exact in single precision, so the float property record can be compared
    // without rounding.
    anchor->setX(3.0);
    anchor->setY(-4.5);
    anchor->setZ(12.25);
    anchor->setRollAngle(roll);
    anchor->setTiltAngle(tilt);
    anchor->setToeAngle(toe);

    object->UpdateLSModelFromSettings();
    // Roll acts first, then tilt, then toe, and the shift comes last, so the anchor position is
    // not turned by the angles.
    const MatrixSystemObject expected =
        Multiply(MoveSystemObject(3.0, -4.5, 12.25), Multiply(Turn(2, toe), Multiply(Turn(1, tilt), Turn(0, roll))));
    QString detail;
    QVERIFY2(SameMatrix(object->GetTransform()->GetMatrix(), expected, &detail), qPrintable(detail));
    QCOMPARE(object->GetPrimitiveProperties()->getX(), 3.0f);
    QCOMPARE(object->GetPrimitiveProperties()->getY(), -4.5f);
    QCOMPARE(object->GetPrimitiveProperties()->getZ(), 12.25f);

    // Rebuilt from the anchor each time, never accumulated.
    object->UpdateLSModelFromSettings();
    QVERIFY2(SameMatrix(object->GetTransform()->GetMatrix(), expected, &detail), qPrintable(detail));

    // Without a cabinet model nothing is placed.
    QelSystemObject *bare = f.AddSystem(SystemKind::Flown, QStringLiteral("Bare"));
    bare->UpdateLSModelFromSettings();
    QVERIFY2(SameMatrix(bare->GetTransform()->GetMatrix(), Identity(), &detail), qPrintable(detail));
}

void TestSystemObject::placementOnceAnActorExists()
{
    // With an actor the data's pivot (the centre of the data when the actor
    // has no handle) lands on the anchor: q ends at anchor + Rot(q - pivot).
    SystemObjectFixture f;
    QelSystemLoudSpeakerArray *record = nullptr;
    QelSystemObject *object = f.AddSystem(SystemKind::Flown, QStringLiteral("Hang"), &record);
    object->SetMathModel(CabinetModel(1));
    object->SetInput(Box(1.0, 2.0, -1.0, 3.0, 0.0, 0.5)); // centre (1.5, 1, 0.25)
    // The entries for the views are all null, yet the actor is built. That is what switches the
    // placement from the model origin to the pivot of the data.
    object->Update({nullptr, nullptr, nullptr, nullptr}, false);
    QVERIFY(object->GetActor());
    QelSystemLoudSpeakerAnchor *anchor = record->getAnchor();
    anchor->setX(-2.0);
    anchor->setY(6.0);
    anchor->setZ(1.0);
    anchor->setRollAngle(10.0);
    // The tilt of 90 makes the write-back checks below strict: roll and toe cannot be recovered
    // from the matrix, so 10 and -30 survive only if they are not derived from it.
    anchor->setTiltAngle(90.0);
    anchor->setToeAngle(-30.0);
    // The callers keep the record's rotations equal to the anchor's.
    object->SetRotation(10.0, 90.0, -30.0);

    object->UpdateLSModelFromSettings();
    // The extra innermost factor moves the centre (1.5, 1, 0.25) to the origin before the turns,
    // so that centre ends exactly at the anchor (-2, 6, 1).
    const MatrixSystemObject expected =
        Multiply(MoveSystemObject(-2.0, 6.0, 1.0),
                 Multiply(Turn(2, -30.0), Multiply(Turn(1, 90.0), Multiply(Turn(0, 10.0), MoveSystemObject(-1.5, -1.0, -0.25)))));
    QString detail;
    QVERIFY2(SameMatrix(object->GetTransform()->GetMatrix(), expected, &detail), qPrintable(detail));
    // The write-back of the base left the anchor as it was.
    QCOMPARE(anchor->getX(), -2.0);
    QCOMPARE(anchor->getTiltAngle(), 90.0);
    QCOMPARE(anchor->getToeAngle(), -30.0);
    QCOMPARE(anchor->getRollAngle(), 10.0);
    // The cabinet model follows the drawn system.
    QCOMPARE(object->GetMathModel()->GetPosition()[0], -2.0);
    // Placing the object also sets the cabinet model's position, so the frames computed by the
    // model agree with the drawing.
    QCOMPARE(object->GetMathModel()->GetPosition()[1], 6.0);
    QCOMPARE(object->GetMathModel()->GetPosition()[2], 1.0);
}

void TestSystemObject::propertiesWrittenBackToAnchor()
{
    SystemObjectFixture f;
    QelSystemLoudSpeakerArray *record = nullptr;
    QelSystemObject *object = f.AddSystem(SystemKind::PointSource, QStringLiteral("Fan"), &record);
    // The reverse direction of placement: values go from the property record into the anchor and
    // no transform is involved.
    QelPrimitiveProperties *props = object->GetPrimitiveProperties();
    props->setX(1.25f);
    props->setY(-3.5f);
    props->setZ(8.0f);
    props->setRotX(5.0f);  // roll
    props->setRotY(-15.0f); // tilt
    props->setRotZ(95.5f);  // toe
    // Rotation about X becomes roll, about Y tilt and about Z toe. The six values differ, so an
    // exchanged pair would show.
    object->UpdateSystemArrayWithProperties();
    QelSystemLoudSpeakerAnchor *anchor = record->getAnchor();
    QCOMPARE(anchor->getX(), 1.25);
    QCOMPARE(anchor->getY(), -3.5);
    QCOMPARE(anchor->getZ(), 8.0);
    QCOMPARE(anchor->getRollAngle(), 5.0);
    QCOMPARE(anchor->getTiltAngle(), -15.0);
    QCOMPARE(anchor->getToeAngle(), 95.5);
}

void TestSystemObject::anchorKeepsItsDoubles_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("flown") << static_cast<int>(SystemKind::Flown);
    QTest::newRow("ground stacked") << static_cast<int>(SystemKind::GroundStacked);
    QTest::newRow("point source") << static_cast<int>(SystemKind::PointSource);
    QTest::newRow("n-point source") << static_cast<int>(SystemKind::NPointSource);
    QTest::newRow("single") << static_cast<int>(SystemKind::Single);
    QTest::newRow("column") << static_cast<int>(SystemKind::Column);
    QTest::newRow("gradient") << static_cast<int>(SystemKind::Gradient);
}

// The anchor holds doubles, the property record floats: placing the object
// from the anchor and taking the placement back (a rebuild after a model
// change, a transform set again) leaves the anchor's numbers as they were,
// and a real move reaches the anchor to the double.
void TestSystemObject::anchorKeepsItsDoubles()
{
    QFETCH(int, kind);
    SystemObjectFixture f;
    QelSystemLoudSpeakerArray *record = nullptr;
    QelSystemObject *object = f.AddSystem(static_cast<SystemKind>(kind), QStringLiteral("Exact"), &record);
    object->SetMathModel(CabinetModel(1));
    // Bounds with centre (-0.1, 0.05, 0.1), numbers that have no exact binary form. The pivot
    // shift thus adds rounding of its own, which must not reach the anchor.
    object->SetInput(Box(-0.3, 0.1, -0.25, 0.35, -0.2, 0.4));
    object->Update({nullptr, nullptr, nullptr, nullptr}, false);
    QVERIFY(object->GetActor());
    QelSystemLoudSpeakerAnchor *anchor = record->getAnchor();
    // Nine digits are more than a float holds: 1.23456789 passed through one comes back about 1e-8
    // off, far outside the tolerance of 1e-12 used below.
    const double position[3] = {1.23456789, -2.34567891, 3.45678912};
    const double roll = 1.23456789, tilt = -12.3456789, toe = 123.456789;
    anchor->setX(position[0]);
    anchor->setY(position[1]);
    anchor->setZ(position[2]);
    anchor->setRollAngle(roll);
    anchor->setTiltAngle(tilt);
    anchor->setToeAngle(toe);
    // The object's rotations are set equal to the anchor's before placing, as in
    // placementOnceAnActorExists.
    object->SetRotation(roll, tilt, toe);
    // Reads the anchor anew at each call and reports the first value that is off: 0 to 2 are the
    // position, 3 to 5 roll, tilt and toe.
    auto anchorAt = [anchor](const double *expected, QString *detail) {
        const double actual[6] = {anchor->getX(),         anchor->getY(),         anchor->getZ(),
                                  anchor->getRollAngle(), anchor->getTiltAngle(), anchor->getToeAngle()};
        for (int i = 0; i < 6; ++i) {
            if (std::fabs(actual[i] - expected[i]) > 1e-12) {
                *detail = QStringLiteral("value %1: %2 instead of %3")
                              .arg(i)
                              .arg(actual[i], 0, 'g', 17)
                              .arg(expected[i], 0, 'g', 17);
                return false;
            }
        }
        return true;
    };
    const double kept[6] = {position[0], position[1], position[2], roll, tilt, toe};
    QString detail;

    // Placed from the anchor, as a rebuild after a model change places it.
    for (int rebuild = 0; rebuild < 3; ++rebuild) {
        object->UpdateLSModelFromSettings();
        QVERIFY2(anchorAt(kept, &detail), qPrintable(QStringLiteral("rebuild %1, ").arg(rebuild) + detail));
    }
    // The transform set again with the properties taken from it.
    for (int again = 0; again < 3; ++again) {
        vtkNew<vtkTransform> same;
        // A separate copy, so the object is handed an equal transform and not its own one.
        same->DeepCopy(object->GetTransform());
        object->SetTransform(same, true);
        QVERIFY2(anchorAt(kept, &detail), qPrintable(QStringLiteral("again %1, ").arg(again) + detail));
    }
    // The cabinet model still sits on the anchor.
    for (int axis = 0; axis < 3; ++axis)
        QVERIFY(std::fabs(object->GetMathModel()->GetPosition()[axis] - position[axis]) < 1e-12);

    // A move of the drawn object moves the anchor by the same doubles.
    vtkNew<vtkTransform> moved;
    moved->DeepCopy(object->GetTransform());
    // Makes the following Translate act after the existing turns, along the scene axes. With VTK's
    // default of premultiplying, the shift would run along the turned axes of the object and the
    // expected sums would not hold.
    moved->PostMultiply();
    moved->Translate(0.5, -0.25, 1.0);
    object->SetTransform(moved, true);
    // Only the position changes; the angles must stay at their full digits although a new
    // transform was taken in.
    const double shifted[6] = {position[0] + 0.5, position[1] - 0.25, position[2] + 1.0, roll, tilt, toe};
    QVERIFY2(anchorAt(shifted, &detail), qPrintable(QStringLiteral("moved, ") + detail));
    // Placing once more checks that the moved position was really stored in the anchor and is not
    // replaced by the earlier one.
    object->UpdateLSModelFromSettings();
    QVERIFY2(anchorAt(shifted, &detail), qPrintable(QStringLiteral("moved and rebuilt, ") + detail));
}

void TestSystemObject::splayTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("applied");
    // The text gives the angle between cabinets as a positive number, while the model counts it
    // negative, so the sign is reversed: "2°" is applied as -2 and "-3.5°" as 3.5.
    QTest::newRow("2 and the degree sign") << QStringLiteral("2\u00B0") << -2.0;
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("negative with sign") << QStringLiteral("-3.5\u00B0") << 3.5;
    QTest::newRow("no unit sign") << QStringLiteral("5") << -5.0;
    // Guards the removal of the unit sign: cutting the last character blindly would turn "10" into
    // "1" and apply -1.
    QTest::newRow("two digits, no sign") << QStringLiteral("10") << -10.0;
    // Text that is no number counts as 0, the same as an empty text.
    QTest::newRow("not a number") << QStringLiteral("abc") << 0.0;
}

void TestSystemObject::splayTexts()
{
    QFETCH(QString, text);
    QFETCH(double, applied);
    SystemObjectFixture f;
    QelSystemObject *object =
        f.AddSystem(SystemKind::Flown, QStringLiteral("Hang"), nullptr, {QStringLiteral("1\u00B0"), text});
    object->SetMathModel(CabinetModel(2));
    // A start value no row expects. The rows that end in 0 would otherwise pass even if nothing
    // had been written.
    object->GetMathModel()->ApplySplayAngle(1, 99.0);
    // A shifted system makes the world placements differ from the identity, so face records that
    // were not updated cannot match by chance.
    object->GetMathModel()->SetPosition(2.0, 0.0, 5.0);
    object->GetMathModel()->CalculateWorldTransform();
    GiveFaceRecords(object, 2, true);
    object->UpdateLSModelSplayFromSettings();
    // The first cabinet always has the text "1°", which shows that each cabinet gets its own text.
    QCOMPARE(object->GetMathModel()->GetSpeakerMathModel(0)->splayAngle, -1.0);
    QCOMPARE(object->GetMathModel()->GetSpeakerMathModel(1)->splayAngle, applied);
    // The drawn cabinets follow the model: each record holds its world placement.
    QVERIFY(object->getCabinetTransformsInWorld());
    for (int i = 0; i < 2; ++i) {
        // The expected matrix is read from the cabinet model after the update. The check is that
        // the face records follow the model; the chain calculation itself is not examined here.
        vtkNew<vtkTransform> world;
        object->GetMathModel()->GetTransform(world, CS_WORLD, static_cast<unsigned long>(i));
        MatrixSystemObject expected;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                expected[r][c] = world->GetMatrix()->GetElement(r, c);
        QString detail;
        QVERIFY2(SameMatrix(object->GetSpeakerFaceData()[i]->transform->GetMatrix(), expected, &detail),
                 qPrintable(detail));
    }
}

void TestSystemObject::centreLineFlagsIntoFaceRecords()
{
    SystemObjectFixture f;
    QelSystemLoudSpeakerArray *record = nullptr;
    QelSystemObject *object = f.AddSystem(SystemKind::Gradient, QStringLiteral("Sub"), &record,
                                          {QStringLiteral("0\u00B0"), QStringLiteral("0\u00B0")});
    // The system flag comes from the anchor and applies to all cabinets, while the cabinet flag
    // comes from each cabinet's own element. Unequal element flags keep the two sources apart.
    record->getAnchor()->setIsCenterLine(true);
    record->getLsSystemelement()[0]->setIsCenterLine(false);
    record->getLsSystemelement()[1]->setIsCenterLine(true);
    // Three face records for two cabinets: the third is left as it is.
    GiveFaceRecords(object, 3, false);
    object->UpdateCenterLinesToggle();
    const QList<QelFrontRearCenter *> faces = object->GetSpeakerFaceData();
    // The first cabinet takes the anchor's true and its own false, so neither flag is derived from
    // the other.
    QVERIFY(faces[0]->systemCenterLine && !faces[0]->cabinetCenterLine);
    QVERIFY(faces[1]->systemCenterLine && faces[1]->cabinetCenterLine);
    QVERIFY(!faces[2]->systemCenterLine && !faces[2]->cabinetCenterLine);
}

void TestSystemObject::setInput()
{
    QelSystemObject object;
    object.SetInput(nullptr);
    QVERIFY(!object.GetDataAsItIs());
    // Image data is a valid data set but neither polygons nor an unstructured grid, and is ignored
    // just like null.
    vtkNew<vtkImageData> image;
    image->SetDimensions(2, 2, 2);
    object.SetInput(image);
    QVERIFY(!object.GetDataAsItIs());

    auto first = Box(0, 1, 0, 1, 0, 1);
    object.SetInput(first);
    // Kept as a bare pointer for comparison only; the object owns the data.
    vtkDataSet *held = object.GetDataAsItIs();
    QVERIFY(vtkPolyData::SafeDownCast(held));
    QVERIFY(held != first.GetPointer());
    // The caller's later changes do not reach the object's copy.
    first->GetPoints()->SetPoint(0, 50.0, 50.0, 50.0);
    first->Modified();
    double bounds[6];
    held->GetBounds(bounds);
    // The upper x bound stays 1 and does not become 50, so the points themselves were copied and
    // not merely the data set around them.
    QCOMPARE(bounds[1], 1.0);
    // A second input is ignored.
    object.SetInput(Box(0, 9, 0, 9, 0, 9));
    // The first geometry stays for good, so a different shape needs a new object, as the grid
    // below gets.
    QCOMPARE(object.GetDataAsItIs(), held);

    QelSystemObject grid;
    vtkNew<vtkUnstructuredGrid> mesh;
    vtkNew<vtkPoints> points;
    points->InsertNextPoint(0, 0, 0);
    mesh->SetPoints(points);
    grid.SetInput(mesh);
    // The copy keeps the type of the input, so an unstructured grid is not turned into polygons.
    QVERIFY(vtkUnstructuredGrid::SafeDownCast(grid.GetDataAsItIs()));
    QVERIFY(grid.GetDataAsItIs() != mesh.GetPointer());
}

void TestSystemObject::cloneIdentity_data()
{
    QTest::addColumn<bool>("keepNewIdentity");
    // Without a new identity the clone carries the GUID of its source; with one the two GUIDs
    // differ.
    QTest::newRow("source identity") << false;
    QTest::newRow("own identity") << true;
}

void TestSystemObject::cloneIdentity()
{
    QFETCH(bool, keepNewIdentity);
    SystemObjectFixture f;
    QelSystemObject source;
    source.SetInput(Box(0, 1, 0, 2, 0, 3));
    vtkNew<vtkTransform> t;
    // A shift and a turn together, so that a clone receiving only the position would be noticed.
    t->Translate(4, 5, 6);
    t->RotateZ(30);
    source.SetTransform(t, false);
    // The clone belongs to the caller, here to the unique_ptr.
    std::unique_ptr<QelObject> clone(source.GetClone(keepNewIdentity));
    QVERIFY(dynamic_cast<QelSystemObject *>(clone.get()));
    // The mark is set on the source that was cloned, not on the copy.
    QVERIFY(source.IsClone());
    QVERIFY(!clone->IsClone());
    QCOMPARE(clone->GetPrimitiveType(), QEL_SYSTEM_OBJECT);
    // Equal GUIDs are expected exactly when keepNewIdentity is false.
    QCOMPARE(clone->GetObjectGUID() == source.GetObjectGUID(), !keepNewIdentity);
    QString detail;
    MatrixSystemObject expected;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            expected[i][j] = t->GetMatrix()->GetElement(i, j);
    QVERIFY2(SameMatrix(clone->GetTransform()->GetMatrix(), expected, &detail), qPrintable(detail));
    QVERIFY(clone->GetDataAsItIs());
    // The clone has a data set of its own with the same number of points, so changing or deleting
    // one object leaves the other's geometry intact.
    QVERIFY(clone->GetDataAsItIs() != source.GetDataAsItIs());
    QCOMPARE(clone->GetDataAsItIs()->GetNumberOfPoints(), source.GetDataAsItIs()->GetNumberOfPoints());
}

void TestSystemObject::sizingFromBounds()
{
    QelSystemObject empty;
    const float depth = empty.GetPrimitiveProperties()->getDepth();
    // Initialize succeeds without geometry and keeps the default size, so an empty object is no
    // error.
    QVERIFY(empty.Initialize());
    QCOMPARE(empty.GetPrimitiveProperties()->getDepth(), depth);

    QelSystemObject object;
    // The extent along x gives the depth, along y the width and along z the height: 0.2 - (-0.2) =
    // 0.4, then 1 and 1.
    object.SetInput(Box(-0.2, 0.2, -0.5, 0.5, 0.0, 1.0));
    QVERIFY(object.Initialize());
    // Both the property record and the reference record receive the measured size.
    for (QelPrimitiveProperties *record : {object.GetPrimitiveProperties(), object.GetReferenceProperties()}) {
        QCOMPARE(record->getDepth(), 0.4f);
        QCOMPARE(record->getWidth(), 1.0f);
        QCOMPARE(record->getHeight(), 1.0f);
    }
}

void TestSystemObject::unitScale()
{
    QelSystemObject object;
    object.GetPrimitiveProperties()->setDepth(8.0f); // would scale by 8 / 5 in the base
    vtkNew<vtkTransform> t;
    // A system object's geometry already has its real size, so the result must be 1 on all axes
    // whatever the depth says.
    object.GetScaleInTransform(t);
    double s[3];
    t->GetScale(s);
    QCOMPARE(s[0], 1.0);
    QCOMPARE(s[1], 1.0);
    QCOMPARE(s[2], 1.0);
}

void TestSystemObject::speakerval_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("blank and 12") << QStringLiteral("Array 12") << 12;
    // The number must end the text. A single letter after it gives 0, so 0 can mean either no
    // number or the number zero.
    QTest::newRow("ends in a letter") << QStringLiteral("Array 12a") << 0;
    QTest::newRow("digits alone") << QStringLiteral("12") << 12;
    // A hyphen directly before the digits is read as a minus sign, even where it joins a name and
    // a number.
    QTest::newRow("signed tail") << QStringLiteral("Sub-7") << -7;
    // Only the last run of digits counts.
    QTest::newRow("two numbers") << QStringLiteral("Line 3 4") << 4;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("quantity text") << QStringLiteral("Quantity: 6") << 6;
}

void TestSystemObject::speakerval()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(QelSystemObject::GetSpeakerval(text), value);
}

void TestSystemObject::referencePointsOfABox()
{
    QelSystemObject object;
    // Half sizes of 1, 2 and 3 give each axis its own level, so a point taken from the wrong face
    // cannot match by accident.
    auto box = Box(-1.0, 1.0, -2.0, 2.0, -3.0, 3.0);
    object.SetInput(box);
    object.ClassifyEdges(box);
    // Each of the six faces of the box must be filed under one direction as one set of edges.
    for (int direction = 0; direction < 6; ++direction)
        QCOMPARE(object.GetClassifiedEdges(direction).size(), size_t(1));

    struct Case {
        QEL_SPEAKER_REFERENCE_POINT point;
        int axis;       // coordinate of the face
        double level;   // its value on the face
        int side;       // coordinate the edge is chosen by
        double sideValue;
    };
    // The first word of the name selects the face and the rest the edge on it: top with Y positive
    // is the face at z = 3 and its edge at y = 2.
    const Case cases[] = {{QEL_SPEAKER_REFERENCE_POINT_TOP_Y_POS, 2, 3.0, 1, 2.0},
                          {QEL_SPEAKER_REFERENCE_POINT_TOP_X_NEG, 2, 3.0, 0, -1.0},
                          {QEL_SPEAKER_REFERENCE_POINT_BOTTOM_Y_NEG, 2, -3.0, 1, -2.0},
                          {QEL_SPEAKER_REFERENCE_POINT_BOTTOM_X_POS, 2, -3.0, 0, 1.0},
                          {QEL_SPEAKER_REFERENCE_POINT_FRONT_Z_POS, 0, 1.0, 2, 3.0},
                          {QEL_SPEAKER_REFERENCE_POINT_FRONT_Y_NEG, 0, 1.0, 1, -2.0},
                          {QEL_SPEAKER_REFERENCE_POINT_BACK_Z_NEG, 0, -1.0, 2, -3.0},
                          {QEL_SPEAKER_REFERENCE_POINT_BACK_Y_POS, 0, -1.0, 1, 2.0}};
    for (const Case &c : cases) {
        // No corner of the box has a coordinate of 99, so an output left unwritten fails the
        // comparisons.
        double a[3] = {99, 99, 99}, b[3] = {99, 99, 99};
        const QString where = QStringLiteral("point %1").arg(c.point);
        QVERIFY2(object.GetReferencePoints(c.point, a, b), qPrintable(where));
        // Exact comparison is possible because the corner coordinates are handed on without
        // arithmetic.
        QVERIFY2(a[c.axis] == c.level && b[c.axis] == c.level, qPrintable(where));
        QVERIFY2(a[c.side] == c.sideValue && b[c.side] == c.sideValue, qPrintable(where));
        // The two ends differ along the third axis.
        QVERIFY2(a[3 - c.axis - c.side] == -b[3 - c.axis - c.side], qPrintable(where));
    }

    double a[3] = {7, 7, 7}, b[3] = {7, 7, 7};
    // The centre has no edge, so the call reports false, but it does set both points to zero.
    QVERIFY(!object.GetReferencePoints(QEL_SPEAKER_REFERENCE_POINT_CENTER, a, b));
    for (int k = 0; k < 3; ++k)
        QVERIFY(a[k] == 0.0 && b[k] == 0.0);
    a[0] = 7;
    // An unknown value also reports false yet writes nothing. The 7 set just before tells the two
    // cases apart.
    QVERIFY(!object.GetReferencePoints(static_cast<QEL_SPEAKER_REFERENCE_POINT>(17), a, b));
    QCOMPARE(a[0], 7.0);
}

void TestSystemObject::referencePointsBeforeClassifying()
{
    QelSystemObject bare;
    double a[3] = {7, 7, 7}, b[3] = {7, 7, 7};
    // The same centre request that zeroes the points of a classified box leaves them alone here.
    QVERIFY(!bare.GetReferencePoints(QEL_SPEAKER_REFERENCE_POINT_CENTER, a, b));
    QCOMPARE(a[0], 7.0); // no geometry: nothing written

    QelSystemObject object;
    auto box = Box(-1.0, 1.0, -1.0, 1.0, -1.0, 1.0);
    object.SetInput(box);
    // Geometry alone is not enough: before ClassifyEdges no reference point is available, and the
    // outputs must not be touched.
    for (int point = 1; point <= 16; ++point) {
        QVERIFY(!object.GetReferencePoints(static_cast<QEL_SPEAKER_REFERENCE_POINT>(point), a, b));
        QCOMPARE(a[0], 7.0);
        QCOMPARE(b[2], 7.0);
    }
    // Asking first does not keep a later classification from filing the faces.
    object.ClassifyEdges(box);
    QVERIFY(object.GetReferencePoints(QEL_SPEAKER_REFERENCE_POINT_TOP_Y_POS, a, b));
    // The top face of this box lies at z = 1.
    QCOMPARE(a[2], 1.0);
}

void TestSystemObject::tiltedFaceIsNotFiledUnderAnAxis()
{
    // One triangle whose normal is 60 degrees from +z and 30 from +x: it
    // faces +x only.
    vtkNew<vtkPolyData> triangle;
    vtkNew<vtkPoints> points;
    // With 30 degrees the normal is about (0.87, 0, 0.5).
    const double c = std::cos(M_PI / 6.0), s = std::sin(M_PI / 6.0);
    // Plane through the origin with normal (c, 0, s).
    points->InsertNextPoint(0, -1, 0);
    points->InsertNextPoint(0, 1, 0);
    // The order of the corners decides which way the normal points. The cross product of the first
    // two sides gives (2c, 0, 2s), towards +x and +z; the reverse order would face the other way.
    points->InsertNextPoint(-s, 0, c);
    vtkNew<vtkCellArray> cells;
    const vtkIdType ids[3] = {0, 1, 2};
    cells->InsertNextCell(3, ids);
    triangle->SetPoints(points);
    triangle->SetPolys(cells);
    QelSystemObject object;
    // The edges are taken from the geometry passed in, so SetInput is not needed for this.
    object.ClassifyEdges(triangle);
    // A face is filed only if its normal lies within 10 degrees of an axis. At 30 degrees from the
    // nearest axis this triangle belongs to no direction.
    QVERIFY(object.GetClassifiedEdges(0).empty());
    QVERIFY(object.GetClassifiedEdges(4).empty()); // 30 degrees is outside 10 as well
    // Within 10 degrees of +x: filed there only.
    vtkNew<vtkPolyData> steep;
    vtkNew<vtkPoints> steepPoints;
    const double c5 = std::cos(M_PI / 36.0), s5 = std::sin(M_PI / 36.0); // normal 5 degrees off +x
    steepPoints->InsertNextPoint(0, -1, 0);
    steepPoints->InsertNextPoint(0, 1, 0);
    steepPoints->InsertNextPoint(-s5, 0, c5);
    steep->SetPoints(steepPoints);
    // The same cell list serves both triangles, so their corner order and hence the side they face
    // are the same.
    steep->SetPolys(cells);
    object.ClassifyEdges(steep);
    QCOMPARE(object.GetClassifiedEdges(4).size(), size_t(1));
    // All three sides of the triangle are kept, each as a line of its own.
    QCOMPARE(object.GetClassifiedEdges(4).front()->GetNumberOfLines(), vtkIdType(3));
    for (int direction : {0, 1, 2, 3, 5})
        QVERIFY(object.GetClassifiedEdges(direction).empty());
}

void TestSystemObject::movedToAnotherLayer_data()
{
    QTest::addColumn<int>("kind"); // -1: microphone
    QTest::newRow("flown") << static_cast<int>(SystemKind::Flown);
    QTest::newRow("ground stacked") << static_cast<int>(SystemKind::GroundStacked);
    QTest::newRow("point source") << static_cast<int>(SystemKind::PointSource);
    QTest::newRow("N-point source") << static_cast<int>(SystemKind::NPointSource);
    QTest::newRow("single") << static_cast<int>(SystemKind::Single);
    QTest::newRow("column") << static_cast<int>(SystemKind::Column);
    QTest::newRow("gradient") << static_cast<int>(SystemKind::Gradient);
    // A microphone has no loudspeaker kind, so a negative number marks its row and is tested
    // before the cast to SystemKind.
    QTest::newRow("microphone") << -1;
}

void TestSystemObject::movedToAnotherLayer()
{
    QFETCH(int, kind);
    SystemObjectFixture f;
    const QString name = QStringLiteral("Moved");
    // The records hold the layer by its GUID, so a move has to change both the object's layer
    // pointer and this text.
    const QString target = f.second->GetGUID();
    if (kind < 0) {
        QelMicrophone *record = nullptr;
        QelSystemObject *mic = f.AddMicrophone(name, &record, 0, 0, 0);
        f.project->layerManager->MoveObjectBetweenLayers(mic, f.first, f.second);
        QCOMPARE(mic->GetLayer(), f.second);
        // The microphone keeps its layer in a different record type, so it is checked here and the
        // loudspeaker part below is skipped.
        QCOMPARE(record->layerGuid, target);
        return;
    }
    const auto systemKind = static_cast<SystemKind>(kind);
    QelSystemLoudSpeakerArray *record = nullptr;
    QelSystemObject *object = f.AddSystem(systemKind, name, &record);
    // A record of the other single kind under the same name stays on its layer.
    const SystemKind twinKind = systemKind == SystemKind::Column ? SystemKind::Single : SystemKind::Column;
    QelSystemLoudSpeakerArray *twin = NewRecord(twinKind, name);
    MapOf(f.project, twinKind).insert(name, twin);
    // The manager must reach the record that belongs to this object, not simply any record filed
    // under the name.
    f.project->layerManager->MoveObjectBetweenLayers(object, f.first, f.second);
    QCOMPARE(object->GetLayer(), f.second);
    QCOMPARE(RecordLayerGUID(record), target);
    // The twin's layer identity is unchanged, so the column flag was respected when choosing the
    // record.
    QCOMPARE(RecordLayerGUID(twin), QStringLiteral("{old-layer}"));

    // An object that is not on the source layer moves nowhere.
    f.project->layerManager->MoveObjectBetweenLayers(object, f.first, f.first);
    // The object lies on the second layer by now, so naming the first as source matches nothing
    // and the record keeps the target layer.
    QCOMPARE(RecordLayerGUID(record), target);
}

// Runs without a GUI application, in keeping with objects that are built and updated here without
// any view.
QTEST_GUILESS_MAIN(TestSystemObject)
#include "tst_system_object.moc"
