// Faces of a scene object and their listening and through surfaces: states,
// names, normals, main switches, offsets, bounded slices and the copy that
// worker threads read.
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelCuboid.h"
#include "Graphics/QelCylinder.h"
#include "Graphics/QelListeningSurfaceSnapshot.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "MainWindow/QelCanvasManager.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"

#include <QTest>

#include <vtkCellArray.h>
#include <vtkDataSetMapper.h>
#include <vtkLinearTransform.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkSmartPointer.h>
#include <vtkTransform.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {
// Order matters here: faces are derived from the geometry set up by Initialize, and normals are
// worked out per face, so ComputeFaceNormals comes last. The caller owns the cuboid, and its
// destructor takes the face records and their surfaces with it.
std::unique_ptr<QelCuboid> CuboidWithFaces(bool rendered = true)
{
    std::unique_ptr<QelCuboid> cuboid(new QelCuboid());
    cuboid->SetConversionFactor(1.0);
    cuboid->Initialize();
    if (rendered)
        cuboid->Update({nullptr, nullptr, nullptr, nullptr}, false);
    cuboid->CalculateFaces();
    cuboid->ComputeFaceNormals();
    return cuboid;
}

// Copies the bounds out because VTK returns a pointer into the actor's own storage, which a later
// GetBounds call may overwrite. The order is xmin, xmax, ymin, ymax, zmin, zmax, so b[4] and b[5]
// give the height range that most callers check.
void ActorBounds(QelActor *actor, double *b)
{
    const double *bounds = actor->GetBounds();
    for (int i = 0; i < 6; ++i)
        b[i] = bounds[i];
}

// Zero-based index of the face lying at z = 1. Default names count from one, so this face is
// called "Face 6".
const int TopFace = 5;
} // namespace

// Qt Test runs the private slots in declaration order, with initTestCase once at the start and
// cleanup after each test. The tests build their own objects, so what they share is the state
// behind the limiter, project manager and canvas manager singletons.
class TestFaces : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void facesOfACuboid();
    void noPolygonsNoFaces();
    void facesComputedOnce();
    void outsideReads();
    void mainSwitchFromFaces();
    void names();
    void curvedFaces();
    void listeningSurfaceInEveryView();
    void secondSurfaceKeepsActors();
    void markWithoutActors();
    void offsets();
    void throughSurface();
    void surfacesStartHidden();
    void clearKeepsOffsets();
    void switchesAndVisibility();
    void surfacesFollowTheObject();
    void boundedSlices();
    void snapshotForWorkers();
    void workerReadsCopyWhileGuiEdits();
    void faceRecordsFreedWithTheObject();
    void surfacesFreedAfterTheViews();
};

void TestFaces::initTestCase()
{
    // Pairs of minimum and maximum per axis. The offsets test depends on them: a top face at z = 1
    // lifted by 1000 lands at 1001, outside the 500 limit.
    double limits[6] = {-500, 500, -500, 500, -500, 500};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
}

// Also runs after a failed test, so a project made in surfacesStartHidden, and the flag set on it,
// cannot leak into the next test.
void TestFaces::cleanup()
{
    QelProjectManager::DeleteInstance();
}

// Pins the state of a face nobody has touched. Other tests lean on these defaults, for example the
// 0.5 opacity that boundedSlices expects on a face its lists do not reach.
void TestFaces::facesOfACuboid()
{
    auto cuboid = CuboidWithFaces();
    QCOMPARE(cuboid->GetNumberOfFaces(), 6);
    for (int face = 0; face < 6; ++face) {
        QCOMPARE(cuboid->GetFacePredictionState(face), int(QEL_NOT_LISTENING_SURFACE));
        QCOMPARE(cuboid->GetFaceThroughState(face), int(QEL_PASSES_THROUGH));
        QCOMPARE(cuboid->GetReflectiveProperty(face), 0);
        QCOMPARE(cuboid->GetThroughPartialValues(face), 1);
        QCOMPARE(cuboid->GetFaceListeningSurfaceOpacityValue(face), 0.5);
        // Indices start at 0 and names at 1, so face 0 is "Face 1" and face 5 is "Face 6".
        QCOMPARE(cuboid->GetListeningSurfaceName(face), QStringLiteral("Face %1").arg(face + 1));
        // All six faces are expected to give the same normal, the sides and the bottom included,
        // so the value cannot be read as the outward direction of the face on the box.
        QCOMPARE(cuboid->GetNormalOfFace(face), (std::vector<float>{0.0f, 0.0f, 1.0f}));
        QCOMPARE(cuboid->GetLSOffsetForFace(face), 0.0);
        QVERIFY(cuboid->GetListeningSurfaceTransform(face));
    }
    QVERIFY(!cuboid->ContainsPrediction());
    QVERIFY(!cuboid->ContainsThroughSurface());
    cuboid->SetReflectiveProperty(2, 1);
    QCOMPARE(cuboid->GetReflectiveProperty(2), 1);
    cuboid->SetFaceListeningSurfaceOpacityValue(1, 0.8);
    QCOMPARE(cuboid->GetFaceListeningSurfaceOpacityValue(1), 0.8);
}

// Faces come from polygons, so input holding a single line yields none. Asking for the normal of
// face 0 must then return an empty vector instead of reading past the end of an empty list.
void TestFaces::noPolygonsNoFaces()
{
    QelCuboid lines;
    vtkNew<vtkPolyData> polyline;
    vtkNew<vtkPoints> points;
    points->InsertNextPoint(0, 0, 0);
    points->InsertNextPoint(1, 0, 0);
    vtkNew<vtkCellArray> cells;
    const vtkIdType ids[2] = {0, 1};
    cells->InsertNextCell(2, ids);
    polyline->SetPoints(points);
    polyline->SetLines(cells);
    lines.SetInput(polyline);
    lines.CalculateFaces();
    lines.ComputeFaceNormals();
    QCOMPARE(lines.GetNumberOfFaces(), 0);
    QVERIFY(lines.GetNormalOfFace(0).empty());
}

// User settings live in the face records, so a second CalculateFaces must keep the existing ones.
// A rebuild would put face 1 back to state 0 and the name "Face 2".
void TestFaces::facesComputedOnce()
{
    auto cuboid = CuboidWithFaces();
    cuboid->SetFaceAsListeningSurface(1, 1, 0.0, false, false);
    QVERIFY(cuboid->ChangeListeningSurfaceName(QStringLiteral("Face 2"), QStringLiteral("Balcony")));
    // The resize between the two calculations checks that a change of geometry does not cost the
    // face its settings either.
    cuboid->GetPrimitiveProperties()->setWidth(30.0f);
    QVERIFY(cuboid->ApplyPrimitiveProperties(true, false));
    cuboid->CalculateFaces();
    QCOMPARE(cuboid->GetNumberOfFaces(), 6);
    QCOMPARE(cuboid->GetFacePredictionState(1), 1);
    QCOMPARE(cuboid->GetListeningSurfaceName(1), QStringLiteral("Balcony"));
}

void TestFaces::outsideReads()
{
    auto cuboid = CuboidWithFaces();
    // The values cover below the range, one past the last face, and far outside.
    for (int face : {-1, 6, 1000}) {
        QCOMPARE(cuboid->GetFacePredictionState(face), 0);
        QCOMPARE(cuboid->GetFaceThroughState(face), 1);
        // The fallback for a bad index differs from the in-range default here: 2 instead of 1, and
        // below it an opacity of 0.0 instead of 0.5. The two state getters, by contrast, return
        // the same values as an untouched face.
        QCOMPARE(cuboid->GetThroughPartialValues(face), 2);
        QCOMPARE(cuboid->GetFaceListeningSurfaceOpacityValue(face), 0.0);
        QVERIFY(cuboid->GetNormalOfFace(face).empty());
        QVERIFY(cuboid->GetListeningSurfaceName(face).isEmpty());
        QVERIFY(!cuboid->GetListeningSurface(face, false));
        // Setters must ignore a bad index. The two checks after the loop would see a mark that had
        // landed on a real face.
        cuboid->SetReflectiveProperty(face, 1);
        cuboid->SetFaceAsListeningSurface(face, 1, 0.0, true, true);
        cuboid->SetAsThrough(face, 0, true, true);
    }
    QVERIFY(!cuboid->ContainsPrediction());
    QVERIFY(!cuboid->ContainsThroughSurface());
}

// Sums up the faces in one value, with opposite scales for the two kinds. For listening (false), 0
// means no face is marked and 2 means all are. For through (true), 2 means none, 1 means some and
// 0 means all. An object without calculated faces reports the same as one with nothing marked.
void TestFaces::mainSwitchFromFaces()
{
    QelCuboid none;
    QCOMPARE(none.GetMainSwitchFromFaces(true), 2);
    QCOMPARE(none.GetMainSwitchFromFaces(false), 0);
    auto cuboid = CuboidWithFaces();
    QCOMPARE(cuboid->GetMainSwitchFromFaces(true), 2);
    QCOMPARE(cuboid->GetMainSwitchFromFaces(false), 0);
    cuboid->SetAsThrough(2, QEL_THROUGH_SURFACE, false, false);
    QCOMPARE(cuboid->GetMainSwitchFromFaces(true), 1);
    QVERIFY(cuboid->ContainsThroughSurface());
    for (int face = 0; face < 6; ++face)
        cuboid->SetFaceAsListeningSurface(face, 1, 0.0, false, false);
    QCOMPARE(cuboid->GetMainSwitchFromFaces(false), 2);
    for (int face = 0; face < 6; ++face)
        cuboid->SetAsThrough(face, QEL_THROUGH_SURFACE, false, false);
    QCOMPARE(cuboid->GetMainSwitchFromFaces(true), 0);
}

void TestFaces::names()
{
    auto cuboid = CuboidWithFaces();
    // Renaming a face to its own name succeeds. An empty name, a name held by another face and an
    // unknown old name are refused, which keeps names usable as lookup keys.
    QVERIFY(cuboid->ChangeListeningSurfaceName(QStringLiteral("Face 1"), QStringLiteral("Face 1")));
    QVERIFY(!cuboid->ChangeListeningSurfaceName(QStringLiteral("Face 1"), QString()));
    QVERIFY(!cuboid->ChangeListeningSurfaceName(QStringLiteral("Face 1"), QStringLiteral("Face 3")));
    QVERIFY(!cuboid->ChangeListeningSurfaceName(QStringLiteral("Face 9"), QStringLiteral("Stage")));
    QVERIFY(cuboid->ChangeListeningSurfaceName(QStringLiteral("Face 6"), QStringLiteral("Audience")));
    QCOMPARE(cuboid->GetListeningSurfaceName(5), QStringLiteral("Audience"));

    QStringList walked;
    QString name;
    int face = -1;
    cuboid->GetFirstListeningSurfaceName(name, face);
    walked << name;
    bool atEnd = false;
    while (true) {
        // The name and face from the previous call go back in as the position of the walk. The end
        // flag is tested before appending, because the call that runs off the end has no new name
        // to add.
        cuboid->GetNextListeningSurfaceName(name, face, atEnd);
        if (atEnd)
            break;
        walked << name;
    }
    // The walk follows name order, not face order: face 5, now "Audience", comes ahead of "Face
    // 1". Calling again after the end leaves the flag set.
    QCOMPARE(walked, (QStringList{"Audience", "Face 1", "Face 2", "Face 3", "Face 4", "Face 5"}));
    cuboid->GetNextListeningSurfaceName(name, face, atEnd);
    QVERIFY(atEnd);

    // The surface has to be created first, or both lookups would return null and the comparison
    // would prove nothing. After the rename, the old name finds nothing.
    cuboid->SetFaceAsListeningSurface(5, 1, 0.0, true, false);
    QCOMPARE(cuboid->GetListeningSurfaceByName(QStringLiteral("Audience")), cuboid->GetListeningSurface(5, false));
    QVERIFY(!cuboid->GetListeningSurfaceByName(QStringLiteral("Face 6")));
}

void TestFaces::curvedFaces()
{
    auto cuboid = CuboidWithFaces();
    // Curvature is answered per face, not per object, so a cylinder gives both answers while a
    // cuboid face is flat.
    QVERIFY(!cuboid->CheckObjectFaceIsCurvedSurface(0));
    QelCylinder cylinder;
    cylinder.Initialize();
    cylinder.CalculateFaces();
    QCOMPARE(cylinder.GetNumberOfFaces(), 3);
    // Face 0 is the mantle, faces 1 and 2 the flat ends.
    QVERIFY(cylinder.CheckObjectFaceIsCurvedSurface(0));
    QVERIFY(!cylinder.CheckObjectFaceIsCurvedSurface(1));
}

void TestFaces::listeningSurfaceInEveryView()
{
    auto cuboid = CuboidWithFaces();
    cuboid->SetFaceAsListeningSurface(TopFace, 1, 0.5, true, true);
    QVERIFY(cuboid->ContainsPrediction());
    QelActor *view1 = cuboid->GetListeningSurface(TopFace, false);
    QVERIFY(view1);
    // A VTK picker passes over an actor that is not pickable, so the surface does not get in the
    // way of selecting what lies behind it.
    QVERIFY(!view1->GetPickable());
    const double *colour = view1->GetProperty()->GetColor();
    // Listening surfaces are marked in the blue component; throughSurface checks the red one for
    // the other kind.
    QCOMPARE(colour[2], 5.0);
    QCOMPARE(view1->GetProperty()->GetOpacity(), 0.5);
    QCOMPARE(cuboid->GetLSOffsetForFace(TopFace), 0.5);
    double b[6];
    ActorBounds(view1, b);
    // The top face (z = 1), lifted by 0.5, spanning the box's 5 x 10.
    QVERIFY(qAbs(b[4] - 1.5) < 1e-9 && qAbs(b[5] - 1.5) < 1e-9);
    QVERIFY(qAbs(b[1] - b[0] - 5.0) < 1e-6 && qAbs(b[3] - b[2] - 10.0) < 1e-6);
    // A lower limit, not an exact count, so that a finer mesh of the face still passes.
    QVERIFY(view1->GetMapper()->GetInput()->GetNumberOfCells() >= 2);
}

// Marking a face again reuses its actor, so pointers held elsewhere stay valid. The new offset is
// stored but the actor does not move until SetOffsetForListeningSurface is called: the surface
// stays at 1 + 0.5 = 1.5 and then goes to 1 + 2 = 3.
void TestFaces::secondSurfaceKeepsActors()
{
    auto cuboid = CuboidWithFaces();
    cuboid->SetFaceAsListeningSurface(TopFace, 1, 0.5, true, true);
    QelActor *first = cuboid->GetListeningSurface(TopFace, false);
    cuboid->SetFaceAsListeningSurface(TopFace, 1, 2.0, true, true);
    QCOMPARE(cuboid->GetListeningSurface(TopFace, false), first);
    QCOMPARE(cuboid->GetLSOffsetForFace(TopFace), 2.0);
    double b[6];
    ActorBounds(first, b);
    QVERIFY(qAbs(b[4] - 1.5) < 1e-9);
    QVERIFY(cuboid->SetOffsetForListeningSurface(TopFace, 2.0));
    ActorBounds(first, b);
    QVERIFY(qAbs(b[4] - 3.0) < 1e-9);
}

// The fourth argument decides whether an actor is made. With false only the state is recorded, so
// code that finds a face marked must still expect a null surface. The bounds check has to cope
// with that case too.
void TestFaces::markWithoutActors()
{
    auto cuboid = CuboidWithFaces();
    cuboid->SetFaceAsListeningSurface(TopFace, 1, 0.5, false, true);
    QCOMPARE(cuboid->GetFacePredictionState(TopFace), 1);
    QVERIFY(!cuboid->GetListeningSurface(TopFace, false));
    QVERIFY(cuboid->isOffsetWithinBounds(TopFace));
}

void TestFaces::offsets()
{
    auto cuboid = CuboidWithFaces();
    // The result is false because the face has no surface to move, yet the offset is stored all
    // the same. A false return therefore does not mean the value was rejected.
    QVERIFY(!cuboid->SetOffsetForListeningSurface(TopFace, 3.0));
    QCOMPARE(cuboid->GetLSOffsetForFace(TopFace), 3.0);
    // A face that is not a listening surface is within bounds whatever its offset.
    QVERIFY(!cuboid->SetOffsetForListeningSurface(0, 5000.0));
    QVERIFY(cuboid->isOffsetWithinBounds(0));
    cuboid->SetFaceAsListeningSurface(TopFace, 1, 1.0, true, false);
    QVERIFY(cuboid->isOffsetWithinBounds(TopFace));
    // The return value is true although the offset leaves the venue. Limits are not enforced by
    // the setter; callers have to ask isOffsetWithinBounds.
    QVERIFY(cuboid->SetOffsetForListeningSurface(TopFace, 1000.0));
    QVERIFY(!cuboid->isOffsetWithinBounds(TopFace));
    // A face index that does not exist counts as within bounds.
    QVERIFY(cuboid->isOffsetWithinBounds(42));
}

// The flag of GetListeningSurface selects the kind, true for through and false for listening, and
// the two are held separately for a face. Going back to the passing state removes the actor as
// well as the mark.
void TestFaces::throughSurface()
{
    auto cuboid = CuboidWithFaces();
    cuboid->SetAsThrough(0, QEL_THROUGH_SURFACE, true, true);
    QVERIFY(cuboid->ContainsThroughSurface());
    QelActor *actor = cuboid->GetListeningSurface(0, true);
    QVERIFY(actor);
    QCOMPARE(actor->GetProperty()->GetColor()[0], 5.0);
    QVERIFY(!cuboid->GetListeningSurface(0, false));
    cuboid->SetAsThrough(0, QEL_PASSES_THROUGH, true, true);
    QVERIFY(!cuboid->GetListeningSurface(0, true));
    QVERIFY(!cuboid->ContainsThroughSurface());
}

// Surfaces start hidden in two cases: the object belongs to a group, or the active project is
// restoring objects from saved properties. The third object shows that a surface is visible once
// neither applies.
void TestFaces::surfacesStartHidden()
{
    auto member = CuboidWithFaces();
    member->SetIsGrouped(true);
    member->SetFaceAsListeningSurface(TopFace, 1, 0.0, true, true);
    QCOMPARE(member->GetListeningSurface(TopFace, false)->GetVisibility(), 0);

    QelProjectManager::GetCurrentInstance()->CreateProject(QString());
    // The flag must be set before the surface is created, since it decides the actor's initial
    // visibility.
    QelProjectManager::GetCurrentInstance()->GetActiveProject()->setIsObjCreatedFromSavedProp(true);
    auto reopened = CuboidWithFaces();
    reopened->SetAsThrough(1, QEL_THROUGH_SURFACE, true, true);
    QCOMPARE(reopened->GetListeningSurface(1, true)->GetVisibility(), 0);
    QelProjectManager::GetCurrentInstance()->GetActiveProject()->setIsObjCreatedFromSavedProp(false);
    auto fresh = CuboidWithFaces();
    fresh->SetAsThrough(1, QEL_THROUGH_SURFACE, true, true);
    QCOMPARE(fresh->GetListeningSurface(1, true)->GetVisibility(), 1);
}

// Clearing resets both states and drops both kinds of actor, but keeps the offset and the partial
// value, so they are still there if the face is marked again.
void TestFaces::clearKeepsOffsets()
{
    auto cuboid = CuboidWithFaces();
    cuboid->SetFaceAsListeningSurface(TopFace, 1, 0.75, true, true);
    cuboid->SetAsThrough(0, QEL_THROUGH_SURFACE, true, true);
    cuboid->SetPredictionPartialValues(TopFace, 1);
    cuboid->ClearListeningSurface();
    for (int face = 0; face < 6; ++face) {
        QCOMPARE(cuboid->GetFacePredictionState(face), 0);
        QCOMPARE(cuboid->GetFaceThroughState(face), 1);
        QVERIFY(!cuboid->GetListeningSurface(face, false));
        QVERIFY(!cuboid->GetListeningSurface(face, true));
    }
    QCOMPARE(cuboid->GetLSOffsetForFace(TopFace), 0.75);
    QCOMPARE(cuboid->GetPredictionPartialValues(TopFace), 1);
}

void TestFaces::switchesAndVisibility()
{
    auto cuboid = CuboidWithFaces();
    cuboid->SetFaceAsListeningSurface(TopFace, 1, 0.0, true, true);
    cuboid->SetAsThrough(0, QEL_THROUGH_SURFACE, true, true);
    // Each main switch hides only its own kind, so the through surface stays visible until its own
    // switch is turned off.
    cuboid->SetMainPredictionSwitch(false);
    QVERIFY(!cuboid->GetMainPredictionSwitch());
    QCOMPARE(cuboid->GetListeningSurface(TopFace, false)->GetVisibility(), 0);
    QCOMPARE(cuboid->GetListeningSurface(0, true)->GetVisibility(), 1);
    cuboid->SetMainThroughSwitch(false);
    QCOMPARE(cuboid->GetListeningSurface(0, true)->GetVisibility(), 0);
    // Showing the object brings the listening surface back even though its main switch was turned
    // off earlier; the last call made decides the visibility.
    cuboid->SetVisible(true);
    QCOMPARE(cuboid->GetListeningSurface(TopFace, false)->GetVisibility(), 1);
    cuboid->SetVisible(false);
    QCOMPARE(cuboid->GetListeningSurface(0, true)->GetVisibility(), 0);
}

void TestFaces::surfacesFollowTheObject()
{
    auto cuboid = CuboidWithFaces();
    cuboid->SetFaceAsListeningSurface(TopFace, 1, 0.5, true, true);
    cuboid->GetPrimitiveProperties()->setX(20.0f);
    QVERIFY(cuboid->ApplyPrimitiveProperties(true, false));
    cuboid->UpdateOCCShape();
    double b[6];
    ActorBounds(cuboid->GetListeningSurface(TopFace, false), b);
    // The midpoint of the x bounds is the surface's centre. With a width of 5, moving the box to x
    // = 20 puts the surface between 17.5 and 22.5. The height check after it confirms that the
    // offset survived the move.
    QVERIFY2(qAbs((b[0] + b[1]) * 0.5 - 20.0) < 1e-6, qPrintable(QString::number(b[0])));
    QVERIFY(qAbs(b[4] - 1.5) < 1e-9);
}

void TestFaces::boundedSlices()
{
    auto cuboid = CuboidWithFaces();
    // Settings of a group: two values where six faces are asked for.
    const std::vector<int> states{1, 0};
    const std::vector<int> through{1, 0};
    const std::vector<int> zeros{0, 0};
    const std::vector<double> opacity{0.3, 0.4};
    cuboid->SetFaceAsListeningSurfaceforAllFaces(states, through, zeros, zeros, through, zeros, opacity, 0, 6,
                                                 {0.25}, true);
    // Faces beyond the end of a list keep what they had: face 1 takes opacity 0.4 from the second
    // entry, while face 2 stays at the default 0.5. In the through list 0 asks for a surface, so
    // face 1 gets one and face 0 does not.
    QCOMPARE(cuboid->GetFacePredictionState(0), 1);
    QCOMPARE(cuboid->GetFaceThroughState(1), 0);
    QCOMPARE(cuboid->GetFaceListeningSurfaceOpacityValue(1), 0.4);
    QCOMPARE(cuboid->GetFaceListeningSurfaceOpacityValue(2), 0.5);
    QCOMPARE(cuboid->GetLSOffsetForFace(0), 0.25);
    QVERIFY(cuboid->GetListeningSurface(0, false));
    QVERIFY(cuboid->GetListeningSurface(1, true));
    // A slice from further into the lists.
    cuboid->SetFaceAsListeningSurfaceforAllFaces({0, 0, 1}, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
                                                 {0.5, 0.5, 0.6}, 2, 3, {}, true);
    // List entry 2 lands on face 0, not on face 2. Reading from the start of the list would have
    // set face 0 to state 0.
    QCOMPARE(cuboid->GetFacePredictionState(0), 1);
    QCOMPARE(cuboid->GetFaceThroughState(0), 1);
    QVERIFY(!cuboid->GetListeningSurface(0, true));
    // An empty offset list with a range far beyond six faces must neither read out of bounds nor
    // lose the existing surface.
    cuboid->CreateListeningSurfaceforFaces({}, 0, 100);
    QVERIFY(cuboid->GetListeningSurface(0, false));
}

void TestFaces::snapshotForWorkers()
{
    auto cuboid = CuboidWithFaces();
    cuboid->SetFaceAsListeningSurface(TopFace, 1, 0.5, true, true);
    cuboid->SetReflectiveProperty(4, 1);
    std::vector<QelListeningSurfaceSnapshot> snap = cuboid->TakeListeningSurfaceSnapshot();
    // Only faces with something to report are copied, in ascending order: face 4 for its
    // reflective property and face 5 for listening. A face that only reflects has no surface, so
    // workers must check that pointer for null.
    QCOMPARE(snap.size(), size_t(2));
    const QelListeningSurfaceSnapshot &reflecting = snap[0];
    const QelListeningSurfaceSnapshot &listening = snap[1];
    QCOMPARE(reflecting.face, 4);
    QVERIFY(!reflecting.surface);
    QCOMPARE(listening.face, TopFace);
    QCOMPARE(listening.faceName, QStringLiteral("Face 6"));
    QCOMPARE(listening.offset, 0.5);
    QCOMPARE(listening.normal, (std::vector<float>{0.0f, 0.0f, 1.0f}));
    // Element 11 of a row-major 4 x 4 matrix is row 2, column 3, the z translation, so the offset
    // travels in the transform.
    QCOMPARE(listening.actorTransform[11], 0.5);
    QelActor *actor = cuboid->GetListeningSurface(TopFace, false);
    vtkDataSet *live = actor->GetMapper()->GetInput();
    // A different pointer with the same point count shows that the geometry was copied, not
    // shared.
    QVERIFY(listening.surface.GetPointer() != live);
    QCOMPARE(listening.surface->GetNumberOfPoints(), live->GetNumberOfPoints());
    // Later edits on the GUI thread leave the copy alone.
    cuboid->ClearListeningSurface();
    QVERIFY(listening.surface->GetNumberOfPoints() > 0);
    // Face 4 remains because clearing surfaces does not touch the reflective property.
    QVERIFY(cuboid->TakeListeningSurfaceSnapshot().size() == 1);
}

void TestFaces::workerReadsCopyWhileGuiEdits()
{
    auto cuboid = CuboidWithFaces();
    // Offsets differ per face and add up to 1.5, and the edits below use 1.0 and more, so a worker
    // reading live values would arrive at another sum.
    for (int face = 0; face < 6; ++face)
        cuboid->SetFaceAsListeningSurface(face, 1, 0.1 * face, true, false);
    const std::vector<QelListeningSurfaceSnapshot> snap = cuboid->TakeListeningSurfaceSnapshot();
    QCOMPARE(snap.size(), size_t(6));
    double expected = 0.0;
    for (const auto &s : snap)
        expected += s.offset + s.surface->GetNumberOfPoints();

    std::atomic<bool> stop{false};
    // A plain double is enough: the worker alone writes it while running, and the test reads it
    // only after join, which orders the two accesses.
    double seen = 0.0;
    std::thread worker([&] {
        // The worker reads only its copies and the atomic flags.
        do {
            double sum = 0.0;
            for (const auto &s : snap)
                sum += s.offset + s.surface->GetNumberOfPoints();
            seen = sum;
        } while (!cuboid->getIsDeleted() && !stop);
    });
    // No check macro may stand between starting the thread and joining it. A failing one returns
    // from the function, and destroying a thread that is still joinable ends the program.
    for (int round = 0; round < 20; ++round) {
        cuboid->ClearListeningSurface();
        for (int face = 0; face < 6; ++face)
            cuboid->SetFaceAsListeningSurface(face, 1, 1.0 + round, true, false);
    }
    // Only raises a flag; the cuboid itself has to outlive the worker, which still reads that flag
    // until join returns. The loop tests its condition at the end, so at least one sum is made
    // even if the flags are set before the worker starts.
    cuboid->setIsDeleted(true);
    stop = true;
    worker.join();
    QCOMPARE(seen, expected);
}

void TestFaces::faceRecordsFreedWithTheObject()
{
    // Each face record owns the transform handed to the mesher; deleting the
    // object must run the records' destructors, which release it.
    auto cuboid = std::make_unique<QelCuboid>();
    cuboid->SetConversionFactor(1.0);
    cuboid->Initialize();
    cuboid->CalculateFaces();
    QCOMPARE(cuboid->GetNumberOfFaces(), 6);
    std::vector<vtkTransform *> held;
    for (int face = 0; face < 6; ++face) {
        vtkTransform *t = cuboid->GetListeningSurfaceTransform(face);
        QVERIFY(t);
        // The extra reference keeps the transform alive past the object, so its count can still be
        // read after the reset without touching freed memory.
        t->Register(nullptr);
        held.push_back(t);
    }
    cuboid.reset();
    for (vtkTransform *t : held) {
        // A count of 1 means that only the test's own reference is left. Giving it back then frees
        // the transform.
        QCOMPARE(t->GetReferenceCount(), 1);
        t->UnRegister(nullptr);
    }
}

void TestFaces::surfacesFreedAfterTheViews()
{
    // An object freed after the views (a settings panel's preview outliving
    // the main window) takes its listening and through surfaces with it
    // without making a canvas manager anew.
    auto cuboid = CuboidWithFaces();
    cuboid->SetFaceAsListeningSurface(TopFace, 1, 0.5, true, true);
    QVERIFY(cuboid->GetListeningSurface(TopFace, false));
    QelCanvasManager::DeleteCanvasManager();
    // The smart pointer keeps the actor alive through the reset. The count is taken after it, so
    // it includes this reference, and a drop of exactly one is the object letting go of its own.
    vtkSmartPointer<QelActor> surface = cuboid->GetListeningSurface(TopFace, false);
    const int before = surface->GetReferenceCount();
    cuboid.reset();
    // Fails if the destructor reached for the manager through an accessor that creates one on
    // demand.
    QVERIFY(!QelCanvasManager::Exists());
    QCOMPARE(surface->GetReferenceCount(), before - 1);
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestFaces)
#include "tst_faces.moc"
