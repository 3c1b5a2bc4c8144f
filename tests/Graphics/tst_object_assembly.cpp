// Groups of scene objects: grouping venue objects and loudspeaker systems,
// members dropped while invisible, nested groups, the system-object walks,
// breaking a group for good or to edit it in place, the face settings handed
// back to the members, the group's mesh, data, actors and shape, and a group
// moved between layers with its members.
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelCuboid.h"
#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelFrontRearCenter.h"
#include "Graphics/QelModifiedObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelObjectFactory.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelShapeConversionUtil.h"
#include "tests/Graphics/PlacedCuboid.h"
#include "tests/Systems/SystemObjectFixture.h"

#include <QTest>

#include <vtkDataSetMapper.h>
#include <vtkImageData.h>
#include <vtkMatrix4x4.h>
#include <vtkProperty.h>
#include <vtkTransform.h>
#include <vtkUnstructuredGrid.h>

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Pln.hxx>

#include <array>
#include <memory>
#include <vector>

namespace {
using BoundsObjectAssembly = std::array<double, 6>;

BoundsObjectAssembly ShapeBoundsObjectAssembly(const TopoDS_Shape &shape)
{
    Bnd_Box box;
    BRepBndLib::AddOptimal(shape, box, Standard_False, Standard_False);
    BoundsObjectAssembly b;
    box.Get(b[0], b[2], b[4], b[1], b[3], b[5]);
    return b;
}

BoundsObjectAssembly DataBounds(vtkDataSet *data)
{
    BoundsObjectAssembly b;
    data->GetBounds(b.data());
    return b;
}

bool NearObjectAssembly(const BoundsObjectAssembly &a, const BoundsObjectAssembly &b, double tolerance = 1e-6)
{
    for (int i = 0; i < 6; ++i) {
        if (qAbs(a[i] - b[i]) > tolerance)
            return false;
    }
    return true;
}

QString TextObjectAssembly(const BoundsObjectAssembly &b)
{
    return QStringLiteral("(%1 %2, %3 %4, %5 %6)").arg(b[0]).arg(b[1]).arg(b[2]).arg(b[3]).arg(b[4]).arg(b[5]);
}

int FaceCount(const TopoDS_Shape &shape)
{
    int n = 0;
    for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next())
        ++n;
    return n;
}

// A cuboid with its faces, placed with its centre at (x, y, 0).
std::unique_ptr<QelCuboid> CuboidObjectAssembly(float x, float y = 0.0f)
{
    return std::unique_ptr<QelCuboid>(NewPlacedCuboid(x, y));
}

// A venue object of count unit squares side by side at height z, one face
// each, made the way a modifier makes its result.
std::unique_ptr<QelModifiedObject> Squares(int count, double z)
{
    TopoDS_Compound compound;
    BRep_Builder builder;
    builder.MakeCompound(compound);
    for (int i = 0; i < count; ++i)
        builder.Add(compound, BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 0, z), gp_Dir(0, 0, 1)), 2.0 * i,
                                                      2.0 * i + 1.0, 0.0, 1.0)
                                  .Face());
    vtkNew<vtkPolyData> outline;
    QelShapeConversionUtil::ConvertOCCTToVTK(compound, outline, 0.5);
    std::unique_ptr<QelModifiedObject> object(new QelModifiedObject());
    object->SetInput(outline);
    object->CalculateFaces();
    object->ComputeFaceNormals();
    object->SetShape(&compound);
    return object;
}

std::unique_ptr<QelObjectAssembly> Group(QEL_OBJECT_TYPE kind, const QList<QelObject *> &members)
{
    std::unique_ptr<QelObjectAssembly> group(
        static_cast<QelObjectAssembly *>(QelObjectFactory::CreateObject(kind, false)));
    group->AddObjects(members);
    group->CalculateFaces();
    group->ComputeFaceNormals();
    return group;
}

void ExpectMatrix(vtkMatrix4x4 *actual, vtkMatrix4x4 *expected)
{
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            QVERIFY2(qAbs(actual->GetElement(r, c) - expected->GetElement(r, c)) < 1e-9,
                     qPrintable(QStringLiteral("element %1,%2: %3 against %4")
                                    .arg(r)
                                    .arg(c)
                                    .arg(actual->GetElement(r, c))
                                    .arg(expected->GetElement(r, c))));
    }
}

const std::vector<vtkRenderWindowInteractor *> NoViews{nullptr, nullptr, nullptr, nullptr};
} // namespace

class TestObjectAssembly : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void constructionAndFactory();
    void destructionClearsTheOutsideSlot();
    void venueGroupOfTwoCuboids();
    void systemGroup_data();
    void systemGroup();
    void invisibleMemberLeavesTheGroup();
    void nestedGroups();
    void systemObjectWalks_data();
    void systemObjectWalks();
    void mixedMembersGatherNothing();
    void freeDrawWithoutShapeStopsGrouping();
    void permanentBreakBakesThePlacement_data();
    void permanentBreakBakesThePlacement();
    void groupedSystemsGetGroupedPositions();
    void temporaryBreakKeepsEditsForRegrouping();
    void faceSettingsHandedBackBySlices_data();
    void faceSettingsHandedBackBySlices();
    void updateOnceAndSingleView();
    void representationToggles();
    void dataInWorldAndAsItIs();
    void inputKeptOnce();
    void mappersOfVenueAndSystemGroups();
    void shapeFollowsTheTransform_data();
    void shapeFollowsTheTransform();
    void referenceShapeTakenOnce();
    void groupMovedToHiddenLayer();
};

void TestObjectAssembly::initTestCase()
{
    double limits[6] = {-500, 500, -500, 500, -500, 500};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
}

void TestObjectAssembly::cleanupTestCase()
{
    QelProjectManager::DeleteInstance();
}

void TestObjectAssembly::constructionAndFactory()
{
    for (QEL_OBJECT_TYPE kind : {QEL_GROUPED_OBJECT, QEL_GROUPED_SYSTEM_OBJECT}) {
        std::unique_ptr<QelObject> made(QelObjectFactory::CreateObject(kind, false));
        auto *group = dynamic_cast<QelObjectAssembly *>(made.get());
        QVERIFY(group);
        QCOMPARE(group->GetPrimitiveType(), kind);
        QCOMPARE(group->GetPrimitiveProperties()->GetType(), kind);
        QCOMPARE(group->GetReferenceProperties()->GetType(), kind);
        QVERIFY(group->IsInteractive());
        QCOMPARE(group->GetConstraint(), 4);
        QVERIFY(group->ContainsSystemObject());
        QVERIFY(!group->GetDataAsItIs());
        QVERIFY(!group->GetData(false));
        QVERIFY(!group->GetCloneData());
        QVERIFY(!group->GetActor());
        QVERIFY(!group->GetUntransformedData());
        QVERIFY(group->Initialize());
        QCOMPARE(group->GetNumberOfActorsGrouped(), 0);
        QVERIFY(group->GetIndependetObjectsID().isEmpty());
    }
}

void TestObjectAssembly::destructionClearsTheOutsideSlot()
{
    auto a = CuboidObjectAssembly(0), b = CuboidObjectAssembly(5);
    QelObjectAssembly *slot = nullptr;
    {
        auto group = Group(QEL_GROUPED_OBJECT, {a.get(), b.get()});
        group->Update(NoViews, false);
        slot = group.get();
        group->SetReference(&slot);
    }
    QCOMPARE(slot, static_cast<QelObjectAssembly *>(nullptr));
    // The members belong to their layers and survive their group.
    QVERIFY(a->GetShape() && !a->GetShape()->IsNull());
    QCOMPARE(a->GetNumberOfFaces(), 6);
}

void TestObjectAssembly::venueGroupOfTwoCuboids()
{
    auto a = CuboidObjectAssembly(0), b = CuboidObjectAssembly(10, 4);
    a->SetReflectiveProperty(2, 7);
    b->SetPredictionPartialValues(5, 9);
    const BoundsObjectAssembly boundsA = ShapeBoundsObjectAssembly(*a->GetShape());
    const BoundsObjectAssembly boundsB = ShapeBoundsObjectAssembly(*b->GetShape());
    auto group = Group(QEL_GROUPED_OBJECT, {a.get(), b.get()});

    // The shape is the compound of both current (placed) shapes.
    const BoundsObjectAssembly shapeBounds = ShapeBoundsObjectAssembly(*group->GetShape());
    const BoundsObjectAssembly both = {boundsA[0], boundsB[1], boundsA[2], boundsB[3], boundsA[4], boundsA[5]};
    QVERIFY2(NearObjectAssembly(shapeBounds, both, 1e-6), qPrintable(TextObjectAssembly(shapeBounds)));
    QCOMPARE(FaceCount(*group->GetShape()), 12);
    // Its mesh is that compound converted: one polygon per face.
    vtkPolyData *mesh = vtkPolyData::SafeDownCast(group->GetDataAsItIs());
    QVERIFY(mesh);
    QCOMPARE(mesh->GetNumberOfPolys(), vtkIdType(12));
    QVERIFY2(NearObjectAssembly(DataBounds(mesh), both, 1e-6), qPrintable(TextObjectAssembly(DataBounds(mesh))));
    QCOMPARE(group->GetNumberOfFaces(), 12);
    // Its position is the mesh centre, stored as float.
    double centre[3];
    mesh->GetCenter(centre);
    QCOMPARE(group->GetPrimitiveProperties()->getX(), static_cast<float>(centre[0]));
    QCOMPARE(group->GetPrimitiveProperties()->getY(), static_cast<float>(centre[1]));
    QCOMPARE(group->GetPrimitiveProperties()->getZ(), static_cast<float>(centre[2]));
    QCOMPARE(group->GetPrimitiveProperties()->getX(), static_cast<float>((both[0] + both[1]) / 2));

    // The members' face settings, members in order, faces in order.
    QCOMPARE(group->GetFacePredictionStates().size(), size_t(12));
    QCOMPARE(group->GetFaceOpacityValues().size(), size_t(12));
    QCOMPARE(group->GetFaceListeningSurfaceOffsets().size(), size_t(12));
    QCOMPARE(group->GetFaceReflectiveProperties()[2], 7);
    QCOMPARE(group->GetFacePredictionPartialValues()[11], 9);
    QCOMPARE(group->GetFacePredictionPartialValues()[5], a->GetPredictionPartialValues(5));

    QVERIFY(group->ContainsSystemObject());
    QCOMPARE(group->GetIndependetObjectsID(), QStringList({a->GetObjectGUID(), b->GetObjectGUID()}));
    QVERIFY(!group->HasSystemObject());
    QVERIFY(!group->HasLoudSpeaker());
    QVERIFY(a->IsGrouped() && b->IsGrouped());
    QCOMPARE(group->GetNumberOfActorsGrouped(), 2);
    QCOMPARE(group->GetIndependentObjects(), QList<QelObject *>({a.get(), b.get()}));
}

void TestObjectAssembly::systemGroup_data()
{
    QTest::addColumn<bool>("microphones");
    QTest::addColumn<bool>("hasLoudspeaker");
    QTest::newRow("two loudspeaker systems") << false << true;
    QTest::newRow("two microphones") << true << false;
}

void TestObjectAssembly::systemGroup()
{
    QFETCH(bool, microphones);
    QFETCH(bool, hasLoudspeaker);
    SystemObjectFixture f;
    QelSystemObject *one = microphones ? f.AddMicrophone(QStringLiteral("Mic 1"), nullptr, 0, 0, 0)
                                       : f.AddSystem(SystemKind::Flown, QStringLiteral("Flown 1"));
    QelSystemObject *two = microphones ? f.AddMicrophone(QStringLiteral("Mic 2"), nullptr, 0, 0, 0)
                                       : f.AddSystem(SystemKind::Single, QStringLiteral("Single 1"));
    one->SetInput(Box(0, 1, 0, 1, 0, 1));
    two->SetInput(Box(4, 6, 0, 1, 0, 2));
    auto group = Group(QEL_GROUPED_SYSTEM_OBJECT, {one, two});

    vtkDataSet *mesh = group->GetDataAsItIs();
    QVERIFY(vtkPolyData::SafeDownCast(mesh));
    QCOMPARE(mesh->GetNumberOfPoints(), one->GetDataAsItIs()->GetNumberOfPoints() * 2);
    QCOMPARE(mesh->GetNumberOfCells(), vtkIdType(12));
    QVERIFY2(NearObjectAssembly(DataBounds(mesh), {0, 6, 0, 1, 0, 2}), qPrintable(TextObjectAssembly(DataBounds(mesh))));
    QCOMPARE(group->GetPrimitiveProperties()->getX(), 3.0f);
    QCOMPARE(group->GetPrimitiveProperties()->getZ(), 1.0f);
    QVERIFY(group->GetFacePredictionStates().empty());
    QVERIFY(group->GetFaceOpacityValues().empty());
    // Such groups have no faces.
    QVERIFY(!group->ContainsSystemObject());
    QCOMPARE(group->GetNumberOfFaces(), 0);
    QVERIFY(group->GetShape()->IsNull());
    QVERIFY(group->GetIndependetObjectsID().isEmpty());
    QVERIFY(group->HasSystemObject());
    QCOMPARE(group->HasLoudSpeaker(), hasLoudspeaker);
    QVERIFY(one->IsGrouped() && two->IsGrouped());
    group.reset();
    f.first->RemoveObjectWithID(one->GetObjectGUID());
    f.first->RemoveObjectWithID(two->GetObjectGUID());
    delete one;
    delete two;
}

void TestObjectAssembly::invisibleMemberLeavesTheGroup()
{
    auto a = CuboidObjectAssembly(0), hidden = CuboidObjectAssembly(20), c = CuboidObjectAssembly(40);
    hidden->SetVisible(false);
    hidden->SetReflectiveProperty(0, 5);
    auto group = Group(QEL_GROUPED_OBJECT, {a.get(), hidden.get(), c.get()});
    QCOMPARE(group->GetIndependentObjects(), QList<QelObject *>({a.get(), c.get()}));
    QCOMPARE(group->GetFacePredictionStates().size(), size_t(12));
    QVERIFY(!hidden->IsGrouped());
    QCOMPARE(FaceCount(*group->GetShape()), 12);
    // Its geometry is not gathered: the mesh spans the two others only.
    const BoundsObjectAssembly mesh = DataBounds(group->GetDataAsItIs());
    QCOMPARE(mesh[0], ShapeBoundsObjectAssembly(*a->GetShape())[0]);
    QCOMPARE(mesh[1], ShapeBoundsObjectAssembly(*c->GetShape())[1]);
    QCOMPARE(group->GetFaceReflectiveProperties()[6], c->GetReflectiveProperty(0));
    // Shown again, it stays out: regrouping starts from the members left.
    hidden->SetVisible(true);
    group->MakeAssembly();
    QCOMPARE(group->GetNumberOfActorsGrouped(), 2);
}

void TestObjectAssembly::nestedGroups()
{
    auto a = CuboidObjectAssembly(0), b = CuboidObjectAssembly(5), c = CuboidObjectAssembly(10);
    auto inner = Group(QEL_GROUPED_OBJECT, {a.get(), b.get()});
    auto outer = Group(QEL_GROUPED_OBJECT, {c.get(), inner.get()});
    QCOMPARE(outer->GetIndependetObjectsID(),
             QStringList({c->GetObjectGUID(), a->GetObjectGUID(), b->GetObjectGUID()}));
    QCOMPARE(FaceCount(*outer->GetShape()), 18);
    QCOMPARE(outer->GetFacePredictionStates().size(), size_t(18));
    QVERIFY(outer->ContainsSystemObject());
    QVERIFY(!outer->HasSystemObject());

    // A kind-25 member counts as a venue member and is not asked about systems.
    SystemObjectFixture f;
    QelSystemObject *system = f.AddSystem(SystemKind::Flown, QStringLiteral("Flown 1"));
    system->SetInput(Box(0, 1, 0, 1, 0, 1));
    auto systems = Group(QEL_GROUPED_SYSTEM_OBJECT, {system});
    QVERIFY(systems->HasSystemObject());
    auto mixed = Group(QEL_GROUPED_OBJECT, {c.get(), systems.get()});
    QVERIFY(!mixed->HasSystemObject());
    QVERIFY(!mixed->HasLoudSpeaker());
    // Gathered as venue objects: the system group has no shape to add.
    QCOMPARE(FaceCount(*mixed->GetShape()), 6);
    QCOMPARE(mixed->GetIndependetObjectsID(), QStringList({c->GetObjectGUID()}));
    // Only a system object itself takes a venue group out of face work.
    QVERIFY(mixed->ContainsSystemObject());
    QCOMPARE(mixed->GetFacePredictionStates().size(), size_t(6));
    mixed.reset();
    systems.reset();
    f.first->RemoveObjectWithID(system->GetObjectGUID());
    delete system;
}

void TestObjectAssembly::systemObjectWalks_data()
{
    // Members: S loudspeaker system, M microphone, V cuboid, G venue group,
    // H venue group holding a system, P system group (kind 25).
    QTest::addColumn<QString>("members");
    QTest::addColumn<bool>("hasSystem");
    QTest::addColumn<bool>("hasLoudspeaker");
    QTest::newRow("empty") << QString() << false << false;
    QTest::newRow("system") << QStringLiteral("S") << true << true;
    QTest::newRow("microphone") << QStringLiteral("M") << true << false;
    QTest::newRow("system then microphone") << QStringLiteral("SM") << true << true;
    QTest::newRow("venue objects only") << QStringLiteral("VV") << false << false;
    QTest::newRow("venue after system keeps it") << QStringLiteral("SV") << true << true;
    QTest::newRow("venue group last clears it") << QStringLiteral("SG") << false << false;
    QTest::newRow("venue group first") << QStringLiteral("GS") << true << true;
    QTest::newRow("group holding a system") << QStringLiteral("H") << true << true;
    QTest::newRow("microphone then group holding a system") << QStringLiteral("MH") << true << true;
    QTest::newRow("system group is not asked") << QStringLiteral("P") << false << false;
    QTest::newRow("system group after a system") << QStringLiteral("SP") << true << true;
}

void TestObjectAssembly::systemObjectWalks()
{
    QFETCH(QString, members);
    QFETCH(bool, hasSystem);
    QFETCH(bool, hasLoudspeaker);
    QelSystemObject system;
    QelSystemObject microphone;
    microphone.SetIsLoudspeaker(false);
    QelCuboid cuboid;
    QelObjectAssembly venueGroup(QEL_GROUPED_OBJECT);
    venueGroup.AssignObjects({&cuboid});
    QelObjectAssembly holding(QEL_GROUPED_OBJECT);
    holding.AssignObjects({&cuboid, &system});
    QelObjectAssembly systems(QEL_GROUPED_SYSTEM_OBJECT);
    systems.AssignObjects({&system});
    const QMap<QChar, QelObject *> byLetter{{'S', &system}, {'M', &microphone}, {'V', &cuboid},
                                            {'G', &venueGroup}, {'H', &holding}, {'P', &systems}};
    QList<QelObject *> list{nullptr};
    for (QChar letter : members)
        list << byLetter.value(letter);
    QelObjectAssembly group(QEL_GROUPED_OBJECT);
    group.AssignObjects(list);
    QCOMPARE(group.HasSystemObject(), hasSystem);
    QCOMPARE(group.HasLoudSpeaker(), hasLoudspeaker);
    // Assigning alone builds nothing.
    QVERIFY(!group.GetDataAsItIs());
}

void TestObjectAssembly::mixedMembersGatherNothing()
{
    QelSystemObject system;
    system.SetInput(Box(0, 1, 0, 1, 0, 1));
    auto cuboid = CuboidObjectAssembly(0);
    auto group = Group(QEL_GROUPED_OBJECT, {cuboid.get(), &system});
    QCOMPARE(group->GetDataAsItIs()->GetNumberOfPoints(), vtkIdType(0));
    QVERIFY(group->GetShape()->IsNull());
    QVERIFY(group->GetFacePredictionStates().empty());
    QCOMPARE(group->GetNumberOfActorsGrouped(), 2);
    QVERIFY(!cuboid->IsGrouped());
}

void TestObjectAssembly::freeDrawWithoutShapeStopsGrouping()
{
    auto first = CuboidObjectAssembly(0), last = CuboidObjectAssembly(20);
    first->SetReflectiveProperty(0, 6);
    QelFreeDraw square;
    square.AddPoints({0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0}, true);
    // A single vertex has no shape to give.
    QelFreeDraw dot;
    dot.AddPoints({1, 1, 1}, false);
    QelObjectAssembly group(QEL_GROUPED_OBJECT);
    group.AddObjects({first.get(), &square, &dot, last.get()});
    // Members before it are gathered, nothing after it, and the group is
    // left without mesh, shape or centre.
    QVERIFY(first->IsGrouped() && square.IsGrouped());
    QVERIFY(!dot.IsGrouped() && !last->IsGrouped());
    QCOMPARE(group.GetFaceReflectiveProperties().size(), size_t(6 + square.GetNumberOfFaces()));
    QCOMPARE(group.GetFaceReflectiveProperties()[0], 6);
    QCOMPARE(group.GetDataAsItIs()->GetNumberOfPoints(), vtkIdType(0));
    QVERIFY(group.GetShape()->IsNull());
    QCOMPARE(group.GetPrimitiveProperties()->getX(), 0.0f);
    QCOMPARE(group.GetNumberOfActorsGrouped(), 4);

    // Without the dot, the square's shape joins the compound.
    group.AddObjects({first.get(), &square, last.get()});
    QVERIFY(!group.GetShape()->IsNull());
    QCOMPARE(FaceCount(*group.GetShape()), 13);
    QVERIFY(last->IsGrouped());
}

void TestObjectAssembly::permanentBreakBakesThePlacement_data()
{
    QTest::addColumn<bool>("rendered");
    QTest::newRow("rendered group: the actor places it") << true;
    QTest::newRow("group never rendered: its own transform places it") << false;
}

void TestObjectAssembly::permanentBreakBakesThePlacement()
{
    QFETCH(bool, rendered);
    SystemObjectFixture f;
    QelSystemLoudSpeakerArray *flownRecord = nullptr;
    QelSystemLoudSpeakerArray *columnRecord = nullptr;
    QelSystemObject *flown = f.AddSystem(SystemKind::Flown, QStringLiteral("Flown 1"), &flownRecord);
    QelSystemObject *column = f.AddSystem(SystemKind::Column, QStringLiteral("Column 1"), &columnRecord);
    // A single loudspeaker record under the column's name must stay untouched.
    QelSystemLoudSpeakerArray *single = NewRecord(SystemKind::Single, QStringLiteral("Column 1"));
    f.project->singleArrays.insert(QStringLiteral("Column 1"), single);
    flown->SetInput(Box(0, 1, 0, 1, 0, 1));
    column->SetInput(Box(3, 4, 0, 1, 0, 1));
    // The column has a turn of its own: 10 degrees about z, applied first.
    vtkNew<vtkTransform> own;
    own->Translate(3, 0, 0);
    own->RotateZ(10);
    column->SetTransform(own, false);

    auto cuboid = CuboidObjectAssembly(2);
    auto venue = Group(QEL_GROUPED_OBJECT, {cuboid.get()});
    auto systems = Group(QEL_GROUPED_SYSTEM_OBJECT, {flown, column});

    vtkNew<vtkTransform> placement;
    placement->Translate(1, 2, 0);
    placement->RotateZ(30);
    vtkNew<vtkMatrix4x4> cuboidBefore, flownBefore, columnBefore;
    cuboidBefore->DeepCopy(cuboid->GetTransform()->GetMatrix());
    flownBefore->DeepCopy(flown->GetTransform()->GetMatrix());
    columnBefore->DeepCopy(column->GetTransform()->GetMatrix());
    for (QelObjectAssembly *group : {venue.get(), systems.get()}) {
        if (rendered) {
            group->Update(NoViews, false);
            QVERIFY(group->GetActor());
        }
        group->SetTransform(placement, false);
    }
    venue->BreakAssembly(false);
    systems->BreakAssembly(false);

    const QList<QPair<QelObject *, vtkMatrix4x4 *>> expectations{
        {cuboid.get(), cuboidBefore}, {flown, flownBefore}, {column, columnBefore}};
    for (const auto &entry : expectations) {
        vtkNew<vtkMatrix4x4> expected;
        vtkMatrix4x4::Multiply4x4(placement->GetMatrix(), entry.second, expected);
        ExpectMatrix(entry.first->GetTransform()->GetMatrix(), expected);
        QVERIFY(entry.first->IsVisible());
        QVERIFY(!entry.first->IsGrouped());
    }
    // The typed rotations are the Euler angles of the product, as float.
    QCOMPARE(cuboid->GetPrimitiveProperties()->getRotX(), 0.0f);
    QCOMPARE(cuboid->GetPrimitiveProperties()->getRotY(), 0.0f);
    QVERIFY(qAbs(cuboid->GetPrimitiveProperties()->getRotZ() - 30.0f) < 1e-4f);
    QVERIFY(qAbs(column->GetPrimitiveProperties()->getRotZ() - 40.0f) < 1e-4f);
    // The anchors take the same angles as roll, tilt and toe, in double.
    QelSystemLoudSpeakerAnchor *anchor = flownRecord->getAnchor();
    QVERIFY(qAbs(anchor->getRollAngle()) < 1e-9);
    QVERIFY(qAbs(anchor->getTiltAngle()) < 1e-9);
    QVERIFY2(qAbs(anchor->getToeAngle() - 30.0) < 1e-9, qPrintable(QString::number(anchor->getToeAngle(), 'g', 17)));
    QVERIFY(qAbs(columnRecord->getAnchor()->getToeAngle() - 40.0) < 1e-9);
    QCOMPARE(single->getAnchor()->getToeAngle(), 0.0);
    // Full precision, not the float of the property record.
    QCOMPARE(anchor->getToeAngle() == static_cast<double>(static_cast<float>(anchor->getToeAngle())), false);

    QCOMPARE(venue->GetNumberOfActorsGrouped(), 0);
    QCOMPARE(systems->GetNumberOfActorsGrouped(), 0);
    // The shape of a venue member follows its new placement.
    const BoundsObjectAssembly placed = ShapeBoundsObjectAssembly(*cuboid->GetShape());
    double centre[3] = {2, 0, 0};
    placement->TransformPoint(centre, centre);
    QVERIFY2(qAbs((placed[0] + placed[1]) / 2 - centre[0]) < 1e-6, qPrintable(TextObjectAssembly(placed)));
    QVERIFY2(qAbs((placed[2] + placed[3]) / 2 - centre[1]) < 1e-6, qPrintable(TextObjectAssembly(placed)));
    systems.reset();
    for (QelSystemObject *object : {flown, column}) {
        f.first->RemoveObjectWithID(object->GetObjectGUID());
        delete object;
    }
}

void TestObjectAssembly::groupedSystemsGetGroupedPositions()
{
    SystemObjectFixture f;
    QelSystemObject *flown = f.AddSystem(SystemKind::Flown, QStringLiteral("Flown 1"));
    flown->SetInput(Box(0, 1, 0, 1, 0, 1));
    QList<QVector3D> positions{QVector3D(1, 0, 0)};
    flown->SetSpeakerPosition(positions);
    flown->SetSpeakerFaceData({new QelFrontRearCenter()});
    QCOMPARE(flown->GetSpeakerWorldPositions(), QList<QVector3D>{QVector3D(1, 0, 0)});
    // A null member is passed over.
    auto group = Group(QEL_GROUPED_SYSTEM_OBJECT, {nullptr, flown});
    QCOMPARE(group->GetNumberOfActorsGrouped(), 2);
    vtkNew<vtkTransform> placement;
    placement->Translate(0, 0, 5);
    placement->RotateZ(90);
    group->SetTransform(placement, false);
    // Never rendered: the group's own transform places the members, after
    // each member's own placement.
    group->UpdateIndependentObjects();
    QList<QVector3D> world = flown->GetSpeakerWorldPositions();
    QCOMPARE(world.size(), 1);
    QVERIFY2((world[0] - QVector3D(0, 1, 5)).length() < 1e-5f, qPrintable(QStringLiteral("%1 %2 %3")
                                                                         .arg(world[0].x())
                                                                         .arg(world[0].y())
                                                                         .arg(world[0].z())));
    vtkNew<vtkTransform> own;
    own->Translate(2, 0, 0);
    flown->SetTransform(own, false);
    group->Update(NoViews, false);
    group->SetTransform(placement, false);
    group->UpdateIndependentObjects();
    world = flown->GetSpeakerWorldPositions();
    QVERIFY((world[0] - QVector3D(0, 3, 5)).length() < 1e-5f);
}

void TestObjectAssembly::temporaryBreakKeepsEditsForRegrouping()
{
    auto a = CuboidObjectAssembly(0), b = CuboidObjectAssembly(10);
    auto group = Group(QEL_GROUPED_OBJECT, {a.get(), b.get()});
    group->Update(NoViews, false);
    vtkNew<vtkTransform> placement;
    placement->RotateZ(45);
    group->SetTransform(placement, false);
    vtkNew<vtkMatrix4x4> before;
    before->DeepCopy(b->GetTransform()->GetMatrix());
    group->SetReflectiveProperty(8, 3);

    group->SetVisible(false);
    group->BreakAssembly(true);
    group->SetIsHidden(true);
    // Opened in place: the members are shown where they were, with the
    // group's current settings, and stay members.
    QVERIFY(a->IsVisible() && b->IsVisible());
    QVERIFY(!a->IsGrouped());
    QCOMPARE(group->GetNumberOfActorsGrouped(), 2);
    ExpectMatrix(b->GetTransform()->GetMatrix(), before);
    QCOMPARE(b->GetReflectiveProperty(2), 3);
    QCOMPARE(a->GetPrimitiveProperties()->getRotZ(), 0.0f);

    // Edited during the break, gathered again.
    a->SetPredictionPartialValues(1, 4);
    b->SetFaceListeningSurfaceOpacityValue(0, 0.25);
    group->SetIsHidden(false);
    group->MakeAssembly();
    group->UpdateListeningSurfaceForGroupedObject();
    group->SetVisible(true);
    QCOMPARE(group->GetIndependentObjects(), QList<QelObject *>({a.get(), b.get()}));
    ExpectMatrix(b->GetTransform()->GetMatrix(), before);
    QCOMPARE(group->GetFacePredictionPartialValues()[1], 4);
    QCOMPARE(group->GetFaceOpacityValues()[6], 0.25);
    QCOMPARE(group->GetFaceReflectiveProperties()[8], 3);
    // The group's own faces take the gathered settings.
    QCOMPARE(group->GetPredictionPartialValues(1), 4);
    QCOMPARE(group->GetFaceListeningSurfaceOpacityValue(6), 0.25);
}

void TestObjectAssembly::faceSettingsHandedBackBySlices_data()
{
    QTest::addColumn<bool>("middleVisible");
    QTest::addColumn<QVector<int>>("thirdSettings"); // group faces the third member's settings come from
    QTest::newRow("all visible") << true << QVector<int>{10, 11};
    QTest::newRow("middle member invisible at the break") << false << QVector<int>{6, 7};
}

void TestObjectAssembly::faceSettingsHandedBackBySlices()
{
    QFETCH(bool, middleVisible);
    QFETCH(QVector<int>, thirdSettings);
    auto first = CuboidObjectAssembly(0);
    auto second = Squares(4, 5.0);
    auto third = Squares(2, 8.0);
    QCOMPARE(second->GetNumberOfFaces(), 4);
    QCOMPARE(third->GetNumberOfFaces(), 2);
    auto group = Group(QEL_GROUPED_OBJECT, {first.get(), second.get(), third.get()});
    QCOMPARE(group->GetNumberOfFaces(), 12);
    // Every face of the group a listening surface, each with settings and an
    // offset of its own.
    for (int face = 0; face < 12; ++face) {
        group->SetFaceAsListeningSurface(face, 1, 0.0, false, false);
        group->SetPredictionPartialValues(face, 100 + face);
        group->SetOffsetForListeningSurface(face, 0.125 * (face + 1));
    }
    second->SetVisible(middleVisible);
    group->BreakAssembly(false);

    for (int face = 0; face < 6; ++face) {
        QCOMPARE(first->GetPredictionPartialValues(face), 100 + face);
        QCOMPARE(first->GetFacePredictionState(face), 1);
        QCOMPARE(first->GetLSOffsetForFace(face), 0.125 * (face + 1));
    }
    for (int face = 0; face < 4; ++face) {
        // An invisible member receives no settings, but the surfaces are made
        // from its own range of offsets.
        QCOMPARE(second->GetPredictionPartialValues(face), middleVisible ? 106 + face : 0);
        if (middleVisible)
            QCOMPARE(second->GetLSOffsetForFace(face), 0.125 * (7 + face));
    }
    QVERIFY(second->IsVisible());
    for (int face = 0; face < 2; ++face) {
        QCOMPARE(third->GetPredictionPartialValues(face), 100 + thirdSettings[face]);
        // Surfaces always from faces 10 and 11.
        QCOMPARE(third->GetLSOffsetForFace(face), 0.125 * (11 + face));
        QVERIFY(third->GetListeningSurface(face, false));
    }
}

void TestObjectAssembly::updateOnceAndSingleView()
{
    auto a = CuboidObjectAssembly(0), b = CuboidObjectAssembly(5);
    auto group = Group(QEL_GROUPED_OBJECT, {a.get(), b.get()});
    group->Update(NoViews, false);
    QVERIFY(group->IsRendered());
    vtkActor *actor = group->GetActor();
    QVERIFY(actor);
    const std::vector<vtkActor *> lists[4] = {group->GetViewPort1ActorList(), group->GetViewPort2ActorList(),
                                              group->GetViewPort3ActorList(), group->GetViewPort4ActorList()};
    for (const auto &list : lists)
        QCOMPARE(list.size(), size_t(1));
    QCOMPARE(lists[0].front(), actor);
    QCOMPARE(static_cast<QelActor *>(actor)->GetOwner(), static_cast<QelObject *>(group.get()));
    QCOMPARE(static_cast<QelActor *>(actor)->GetActorID(), group->GetObjectGUID());
    QCOMPARE(actor->GetMapper()->GetInputAsDataSet(), group->GetDataAsItIs());
    group->Update(NoViews, false);
    QCOMPARE(group->GetViewPort1ActorList().size(), size_t(1));
    QCOMPARE(group->GetViewPort4ActorList().size(), size_t(1));

    auto single = Group(QEL_GROUPED_OBJECT, {a.get(), b.get()});
    single->Update(NoViews, true);
    QCOMPARE(single->GetViewPort1ActorList().size(), size_t(1));
    QVERIFY(single->GetViewPort2ActorList().empty());
    QVERIFY(single->GetViewPort3ActorList().empty());
    QVERIFY(single->GetViewPort4ActorList().empty());

    // A duplicate for another view, the caller's.
    QelActor *duplicate = group->GetDuplicateActor(nullptr, nullptr);
    QVERIFY(duplicate && duplicate != actor);
    QCOMPARE(duplicate->GetMapper()->GetInputAsDataSet(), group->GetDataAsItIs());
    duplicate->Delete();
}

void TestObjectAssembly::representationToggles()
{
    auto a = CuboidObjectAssembly(0), b = CuboidObjectAssembly(5);
    auto group = Group(QEL_GROUPED_OBJECT, {a.get(), b.get()});
    group->SetRepresentation(QEL_WIREFRAME);
    group->Update(NoViews, false);
    vtkProperty *property = group->GetActor()->GetProperty();
    QCOMPARE(property->GetRepresentation(), VTK_WIREFRAME);
    QVERIFY(!property->GetLighting());
    group->ToggleAppearance(QEL_SURFACE);
    QCOMPARE(property->GetRepresentation(), VTK_SURFACE);
    QVERIFY(property->GetLighting());
    group->ToggleAppearance(QEL_WIREFRAME);
    QCOMPARE(property->GetRepresentation(), VTK_WIREFRAME);
    QVERIFY(!property->GetLighting());

    auto surface = Group(QEL_GROUPED_OBJECT, {a.get(), b.get()});
    surface->SetRepresentation(QEL_SURFACE);
    surface->Update(NoViews, true);
    QCOMPARE(surface->GetActor()->GetProperty()->GetRepresentation(), VTK_SURFACE);
    // Before Update there is no actor to change.
    QelObjectAssembly empty(QEL_GROUPED_OBJECT);
    empty.ToggleAppearance(QEL_SURFACE);
    QVERIFY(!empty.GetActor());
}

void TestObjectAssembly::dataInWorldAndAsItIs()
{
    auto a = CuboidObjectAssembly(0), b = CuboidObjectAssembly(5);
    auto group = Group(QEL_GROUPED_OBJECT, {a.get(), b.get()});
    const BoundsObjectAssembly unmoved = DataBounds(group->GetDataAsItIs());
    // Before Update: no actor, so no placement.
    vtkSmartPointer<vtkDataSet> data;
    data.TakeReference(group->GetData(false));
    QVERIFY(NearObjectAssembly(DataBounds(data), unmoved));

    group->Update(NoViews, false);
    vtkNew<vtkTransform> move;
    move->Translate(3, -2, 1);
    group->SetTransform(move, false);
    data.TakeReference(group->GetData(true));
    QVERIFY(vtkPolyData::SafeDownCast(data));
    QVERIFY(data.GetPointer() != group->GetDataAsItIs());
    const BoundsObjectAssembly moved = DataBounds(data);
    const BoundsObjectAssembly expected = {unmoved[0] + 3, unmoved[1] + 3, unmoved[2] - 2, unmoved[3] - 2,
                             unmoved[4] + 1, unmoved[5] + 1};
    QVERIFY2(NearObjectAssembly(moved, expected, 1e-9), qPrintable(TextObjectAssembly(moved)));
    QVERIFY(NearObjectAssembly(DataBounds(group->GetDataAsItIs()), unmoved));
    vtkSmartPointer<vtkDataSet> clone;
    clone.TakeReference(group->GetCloneData());
    QVERIFY(clone.GetPointer() != group->GetDataAsItIs());
    QVERIFY(NearObjectAssembly(DataBounds(clone), unmoved));
}

void TestObjectAssembly::inputKeptOnce()
{
    QelObjectAssembly group(QEL_GROUPED_SYSTEM_OBJECT);
    vtkNew<vtkImageData> image;
    group.SetInput(image);
    QVERIFY(!group.GetDataAsItIs());
    vtkNew<vtkUnstructuredGrid> grid;
    vtkSmartPointer<vtkPolyData> box = Box(0, 1, 0, 1, 0, 1);
    grid->SetPoints(box->GetPoints());
    group.SetInput(grid);
    QVERIFY(vtkUnstructuredGrid::SafeDownCast(group.GetDataAsItIs()));
    QVERIFY(group.GetDataAsItIs() != grid.GetPointer());
    QCOMPARE(group.GetDataAsItIs()->GetNumberOfPoints(), box->GetNumberOfPoints());
    group.SetInput(box);
    QVERIFY(vtkUnstructuredGrid::SafeDownCast(group.GetDataAsItIs()));
    vtkSmartPointer<vtkDataSet> clone;
    clone.TakeReference(group.GetCloneData());
    QVERIFY(vtkPolyData::SafeDownCast(clone));

    QelObjectAssembly polyGroup(QEL_GROUPED_OBJECT);
    polyGroup.SetInput(box);
    QVERIFY(vtkPolyData::SafeDownCast(polyGroup.GetDataAsItIs()));
    QCOMPARE(polyGroup.GetDataAsItIs()->GetNumberOfCells(), box->GetNumberOfCells());
}

void TestObjectAssembly::mappersOfVenueAndSystemGroups()
{
    auto a = CuboidObjectAssembly(0), b = CuboidObjectAssembly(5);
    auto venue = Group(QEL_GROUPED_OBJECT, {a.get(), b.get()});
    venue->Update(NoViews, false);
    vtkActor *actor = venue->GetActor();
    vtkDataSetMapper *mapper = vtkDataSetMapper::SafeDownCast(actor->GetMapper());
    QVERIFY(mapper);
    QCOMPARE(mapper->GetInputAsDataSet(), venue->GetDataAsItIs());
    // Regrouping hands the new mesh to the views already drawing the group.
    vtkDataSet *old = venue->GetDataAsItIs();
    venue->MakeAssembly();
    QVERIFY(venue->GetDataAsItIs() != old);
    QCOMPARE(venue->GetActor()->GetMapper()->GetInputAsDataSet(), venue->GetDataAsItIs());
    QCOMPARE(venue->GetViewPort3ActorList().front()->GetMapper()->GetInputAsDataSet(), venue->GetDataAsItIs());

    SystemObjectFixture f;
    QelSystemObject *system = f.AddSystem(SystemKind::Flown, QStringLiteral("Flown 1"));
    system->SetInput(Box(0, 1, 0, 1, 0, 1));
    auto systems = Group(QEL_GROUPED_SYSTEM_OBJECT, {system});
    systems->Update(NoViews, false);
    QVERIFY(systems->GetActor()->GetMapper());
    QCOMPARE(systems->GetActor()->GetMapper()->GetInputAsDataSet(), systems->GetDataAsItIs());
    // No shape: the shape work only logs, and nothing is placed.
    systems->UpdateOCCShape();
    QVERIFY(systems->GetShape()->IsNull());
    QVERIFY(!systems->GetReferenceShape());
    systems.reset();
    f.first->RemoveObjectWithID(system->GetObjectGUID());
    delete system;
}

void TestObjectAssembly::shapeFollowsTheTransform_data()
{
    QTest::addColumn<QVector<double>>("move");
    QTest::addColumn<double>("turnZ");
    QTest::addColumn<QVector<double>>("scale");
    QTest::newRow("move") << QVector<double>{1, 0, 0} << 0.0 << QVector<double>{1, 1, 1};
    QTest::newRow("move, then a quarter turn about z") << QVector<double>{1, 0, 0} << 90.0 << QVector<double>{1, 1, 1};
    QTest::newRow("uneven scale: x alone counts") << QVector<double>{0, 0, 0} << 0.0 << QVector<double>{2, 3, 4};
}

void TestObjectAssembly::shapeFollowsTheTransform()
{
    QFETCH(QVector<double>, move);
    QFETCH(double, turnZ);
    QFETCH(QVector<double>, scale);
    auto a = CuboidObjectAssembly(0), b = CuboidObjectAssembly(10);
    auto group = Group(QEL_GROUPED_OBJECT, {a.get(), b.get()});
    group->UpdateOCCShape();
    QVERIFY(group->GetReferenceShape());
    const BoundsObjectAssembly reference = ShapeBoundsObjectAssembly(*group->GetReferenceShape());
    vtkNew<vtkTransform> t;
    t->Translate(move[0], move[1], move[2]);
    t->RotateZ(turnZ);
    t->Scale(scale[0], scale[1], scale[2]);
    group->SetTransform(t, false);
    group->UpdateOCCShape();
    const BoundsObjectAssembly placed = ShapeBoundsObjectAssembly(*group->GetShape());

    // The reference translated, turned about the parallel to z through the
    // position, scaled by the x factor about the position.
    BoundsObjectAssembly expected;
    const double s = scale[0];
    if (turnZ == 90.0) {
        // Moved by (m, 0, 0), then (x, y) -> (m - y, x - m) about (m, 0).
        expected = {move[0] - reference[3], move[0] - reference[2], reference[0], reference[1], reference[4],
                    reference[5]};
    } else {
        for (int axis = 0; axis < 3; ++axis) {
            expected[2 * axis] = move[axis] + s * reference[2 * axis];
            expected[2 * axis + 1] = move[axis] + s * reference[2 * axis + 1];
        }
    }
    QVERIFY2(NearObjectAssembly(placed, expected, 1e-6), qPrintable(TextObjectAssembly(placed) + QStringLiteral(" against ") + TextObjectAssembly(expected)));
    // The reference itself does not move.
    QVERIFY(NearObjectAssembly(ShapeBoundsObjectAssembly(*group->GetReferenceShape()), reference));
}

void TestObjectAssembly::referenceShapeTakenOnce()
{
    auto a = CuboidObjectAssembly(0), b = CuboidObjectAssembly(10);
    auto group = Group(QEL_GROUPED_OBJECT, {a.get(), b.get()});
    group->UpdateOCCShape();
    const BoundsObjectAssembly first = ShapeBoundsObjectAssembly(*group->GetReferenceShape());

    group->BreakAssembly(true);
    b->GetPrimitiveProperties()->setX(30.0f);
    QVERIFY(b->ApplyPrimitiveProperties(true, false));
    b->UpdateOCCShape();
    group->MakeAssembly();
    // The new compound reaches the moved member...
    QVERIFY(ShapeBoundsObjectAssembly(*group->GetShape())[1] > first[1] + 10.0);
    // ...but the shape is placed from the copy made the first time.
    group->UpdateOCCShape();
    QVERIFY(NearObjectAssembly(ShapeBoundsObjectAssembly(*group->GetReferenceShape()), first));
    QVERIFY2(NearObjectAssembly(ShapeBoundsObjectAssembly(*group->GetShape()), first), qPrintable(TextObjectAssembly(ShapeBoundsObjectAssembly(*group->GetShape()))));
}

void TestObjectAssembly::groupMovedToHiddenLayer()
{
    SystemObjectFixture f;
    QelLayerManager *manager = f.project->layerManager;
    QelLayer *source = f.first;
    QelLayer *target = f.second;
    target->SetLayerVisibility(false, false, false, std::string());

    QelSystemLoudSpeakerArray *flownRecord = nullptr;
    QelSystemLoudSpeakerArray *columnRecord = nullptr;
    QelSystemObject *flown = f.AddSystem(SystemKind::Flown, QStringLiteral("Flown 1"), &flownRecord);
    QelSystemObject *column = f.AddSystem(SystemKind::Column, QStringLiteral("Column 1"), &columnRecord);
    QelSystemLoudSpeakerArray *single = NewRecord(SystemKind::Single, QStringLiteral("Column 1"));
    f.project->singleArrays.insert(QStringLiteral("Column 1"), single);
    // A system the project holds no record of.
    auto *orphan = new QelSystemObject();
    orphan->SetName(QStringLiteral("Orphan"));
    orphan->SetLayer(source);
    source->InsertObject(orphan);

    auto place = [&](QelObject *object) {
        object->SetLayer(source);
        source->InsertObject(object);
        return object;
    };
    auto *a = static_cast<QelCuboid *>(place(CuboidObjectAssembly(0).release()));
    auto *b = static_cast<QelCuboid *>(place(CuboidObjectAssembly(5).release()));
    auto *inner = static_cast<QelObjectAssembly *>(place(QelObjectFactory::CreateObject(QEL_GROUPED_OBJECT, false)));
    inner->AssignObjects({a, b});
    auto *outer = static_cast<QelObjectAssembly *>(
        place(QelObjectFactory::CreateObject(QEL_GROUPED_SYSTEM_OBJECT, false)));
    outer->AssignObjects({inner, nullptr, flown, column, orphan});

    manager->MoveObjectBetweenLayers(outer, source, target);

    for (QelObject *object : QList<QelObject *>{outer, inner, a, b, flown, column, orphan}) {
        QCOMPARE(object->GetLayer(), target);
        QVERIFY(target->GetObjectWithId(object->GetObjectGUID()));
        QVERIFY(!source->GetObjectWithId(object->GetObjectGUID()));
        QVERIFY2(!object->IsVisible(), qPrintable(object->GetName()));
    }
    QCOMPARE(RecordLayerGUID(flownRecord), target->GetGUID());
    QCOMPARE(RecordLayerGUID(columnRecord), target->GetGUID());
    QCOMPARE(RecordLayerGUID(single), QStringLiteral("{old-layer}"));
    QVERIFY(source->GetObjectList().empty());
}

QTEST_GUILESS_MAIN(TestObjectAssembly)
#include "tst_object_assembly.moc"
