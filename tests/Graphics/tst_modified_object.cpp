// The modified object: its data, actors, mappers, the reference shape that
// every placement is applied to anew, its faces and its mirror copy.
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelModifiedObject.h"
#include "Graphics/QelObjectFactory.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelShapeConversionUtil.h"
#include "Project/QelProjectManager.h"

#include <QTest>

#include <vtkDataSetMapper.h>
#include <vtkImageData.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

#include <BRepBndLib.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <Bnd_Box.hxx>
#include <TopoDS_Shape.hxx>

#include <memory>

namespace {
// Fills b in VTK's order, minimum and maximum per axis, so shape bounds read like those from
// GetBounds. b must have room for six doubles.
void BoundsModifiedObject(const TopoDS_Shape &shape, double *b)
{
    Bnd_Box box;
    // With both flags off the box comes from the exact geometry, not from a triangulation, and is
    // not widened by the shape's tolerance. The 1e-6 comparisons in the tests depend on that.
    BRepBndLib::AddOptimal(shape, box, Standard_False, Standard_False);
    // Bnd_Box::Get hands out three minima and then three maxima, hence the crossed indices.
    box.Get(b[0], b[2], b[4], b[1], b[3], b[5]);
}

// A modified object made the way the modifiers make one.
std::unique_ptr<QelModifiedObject> MakeFrom(const TopoDS_Shape &result)
{
    vtkNew<vtkPolyData> outline;
    QelShapeConversionUtil::ConvertOCCTToVTK(result, outline, 0.5);
    std::unique_ptr<QelModifiedObject> object(
        static_cast<QelModifiedObject *>(QelObjectFactory::CreateObject(QEL_MODIFIED_OBJECT, false)));
    // outline is released when this function returns. inputKeptOnce checks that the object holds a
    // data set other than the one passed in.
    object->SetInput(outline);
    object->CalculateFaces();
    object->ComputeFaceNormals();
    // The tests pass a temporary box, which is gone by the time they call GetShape(), so they rely
    // on the object not holding on to this pointer.
    object->SetShape(&result);
    object->UpdateOCCShape();
    double b[6];
    outline->GetBounds(b);
    // The centre is the middle of the mesh's bounds: a box from (0, 0, 0) to (4, 2, 1) gives (2,
    // 1, 0.5).
    object->SetCenterPosition(QVector3D((b[0] + b[1]) / 2, (b[2] + b[3]) / 2, (b[4] + b[5]) / 2));
    object->UpdateMappers();
    return object;
}
} // namespace

class TestModifiedObject : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void construction();
    void inputKeptOnce();
    void mappersNeedAShape();
    void updateOnceAndPreview();
    void placementOfTheReference();
    void referenceShapeRules();
    void facesFromTheShape();
    void mirrorCopy();
};

void TestModifiedObject::initTestCase()
{
    double limits[6] = {-500, 500, -500, 500, -500, 500};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
}

void TestModifiedObject::cleanupTestCase()
{
    QelProjectManager::DeleteInstance();
}

void TestModifiedObject::construction()
{
    QelModifiedObject object;
    QCOMPARE(object.GetPrimitiveType(), QEL_MODIFIED_OBJECT);
    QVERIFY(object.IsInteractive());
    QCOMPARE(object.GetConstraint(), 4);
    QCOMPARE(object.GetPrimitiveProperties()->GetType(), QEL_MODIFIED_OBJECT);
    QCOMPARE(object.GetPrimitiveProperties()->getWidth(), 1.0f);
    QVERIFY(!object.GetData(false));
    QVERIFY(!object.GetCloneData());
    // Initialize succeeds even though the object has neither data nor a shape yet.
    QVERIFY(object.Initialize());
}

void TestModifiedObject::inputKeptOnce()
{
    QelModifiedObject object;
    vtkNew<vtkImageData> image;
    // Image data is not poly data, so it is turned away and the slot stays free for the first real
    // input below.
    object.SetInput(image);
    QVERIFY(!object.GetDataAsItIs());
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(1, 1, 1).Shape();
    vtkNew<vtkPolyData> first;
    QelShapeConversionUtil::ConvertOCCTToVTK(box, first, 0.5);
    object.SetInput(first);
    vtkDataSet *kept = object.GetDataAsItIs();
    QVERIFY(kept && kept != first.GetPointer());
    vtkNew<vtkPolyData> second;
    // The first accepted input wins: a second one, here an empty mesh, must not replace it.
    object.SetInput(second);
    QCOMPARE(object.GetDataAsItIs(), kept);
    QCOMPARE(object.GetUntransformedData(), kept);
    // Before any actor exists the data comes back untransformed.
    vtkDataSet *data = object.GetData(false);
    QCOMPARE(data->GetNumberOfPoints(), kept->GetNumberOfPoints());
    QCOMPARE(data->GetBounds()[1], 1.0);
    // GetData returns a data set that the caller has to release, unlike GetDataAsItIs, whose
    // pointer stays with the object.
    data->Delete();
}

void TestModifiedObject::mappersNeedAShape()
{
    QelModifiedObject object;
    vtkNew<vtkPolyData> empty;
    object.SetInput(empty);
    object.UpdateMappers();
    // Without a shape Update still creates the actor but leaves it without a mapper, so code that
    // reads the mapper has to allow for null.
    object.Update({nullptr, nullptr, nullptr, nullptr}, false);
    QVERIFY(object.GetActor());
    QVERIFY(!object.GetActor()->GetMapper());
}

void TestModifiedObject::updateOnceAndPreview()
{
    auto object = MakeFrom(BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), gp_Pnt(4, 2, 1)).Shape());
    object->Update({nullptr, nullptr, nullptr, nullptr}, false);
    QVERIFY(object->IsRendered());
    QCOMPARE(object->GetViewPort4ActorList().size(), size_t(1));
    vtkActor *actor = object->GetActor();
    // A second Update must reuse the actor and must not add it to the view lists again.
    object->Update({nullptr, nullptr, nullptr, nullptr}, false);
    QCOMPARE(object->GetActor(), actor);
    QCOMPARE(object->GetViewPort1ActorList().size(), size_t(1));

    auto preview = MakeFrom(BRepPrimAPI_MakeBox(1, 1, 1).Shape());
    // The last argument marks a preview, which puts its actor in the first view's list and leaves
    // the second view's empty.
    preview->Update({nullptr, nullptr, nullptr, nullptr}, true);
    QCOMPARE(preview->GetViewPort1ActorList().size(), size_t(1));
    QVERIFY(preview->GetViewPort2ActorList().empty());

    // Surface draws the meshed faces, wireframe the outline.
    object->ToggleAppearance(QEL_SURFACE);
    vtkDataSet *shown = actor->GetMapper()->GetInput();
    // A box has six rectangular faces and each needs at least two triangles, which gives 12 cells
    // or more.
    QVERIFY(shown->GetNumberOfCells() >= 12);
    object->ToggleAppearance(QEL_WIREFRAME);
    QCOMPARE(actor->GetMapper()->GetInput(), object->GetDataAsItIs());
}

void TestModifiedObject::placementOfTheReference()
{
    auto object = MakeFrom(BRepPrimAPI_MakeBox(gp_Pnt(-1, -1, -1), gp_Pnt(1, 1, 1)).Shape());
    object->Update({nullptr, nullptr, nullptr, nullptr}, false);
    vtkNew<vtkTransform> t;
    t->Scale(2.0, 1.0, 1.0);
    object->SetTransform(t, false);
    object->UpdateOCCShape();
    double b[6];
    // The scale was 2 in x and 1 in y and z, yet the cube from -1 to 1 grows to 2 on all three
    // axes.
    BoundsModifiedObject(*object->GetShape(), b);
    // Scaled uniformly by the x factor about the transform's position.
    QVERIFY(qAbs(b[1] - 2.0) < 1e-6 && qAbs(b[3] - 2.0) < 1e-6 && qAbs(b[5] - 2.0) < 1e-6);

    vtkNew<vtkTransform> moved;
    moved->Translate(5.0, 0.0, 0.0);
    // VTK applies the call made last to the points first, so the cube turns about its own centre
    // and then moves to x 4 to 6. Built on the scaled result it would span 3 to 7.
    moved->RotateZ(90.0);
    object->SetTransform(moved, false);
    object->UpdateOCCShape();
    BoundsModifiedObject(*object->GetShape(), b);
    // Applied to the reference anew: no scale left, moved by 5.
    QVERIFY(qAbs(b[0] - 4.0) < 1e-6 && qAbs(b[1] - 6.0) < 1e-6 && qAbs(b[5] - 1.0) < 1e-6);
}

void TestModifiedObject::referenceShapeRules()
{
    auto object = MakeFrom(BRepPrimAPI_MakeBox(1, 1, 1).Shape());
    const TopoDS_Shape other = BRepPrimAPI_MakeBox(gp_Pnt(10, 10, 10), gp_Pnt(12, 12, 12)).Shape();
    // MakeFrom has already set a shape, so this call changes nothing: the largest x stays 1
    // instead of becoming 12.
    object->SetShape(&other);
    object->UpdateOCCShape();
    double b[6];
    BoundsModifiedObject(*object->GetShape(), b);
    QVERIFY(qAbs(b[1] - 1.0) < 1e-6);
    TopoDS_Shape replacement = other;
    object->SetRefShape(&replacement);
    // SetRefShape does replace the reference, but a null pointer or an empty shape is ignored, so
    // the box reaching to 12 survives both calls.
    object->SetRefShape(nullptr);
    TopoDS_Shape empty;
    object->SetRefShape(&empty);
    object->UpdateOCCShape();
    BoundsModifiedObject(*object->GetShape(), b);
    QVERIFY(qAbs(b[1] - 12.0) < 1e-6);

    QelModifiedObject noShape;
    // With no reference there is nothing to place. GetShape() still returns a pointer that can be
    // dereferenced, to a null shape, while GetRefShape() returns null.
    noShape.UpdateOCCShape();
    QVERIFY(noShape.GetShape()->IsNull());
    QVERIFY(!noShape.GetRefShape());
}

void TestModifiedObject::facesFromTheShape()
{
    auto object = MakeFrom(BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), gp_Pnt(4, 2, 1)).Shape());
    object->Update({nullptr, nullptr, nullptr, nullptr}, false);
    QCOMPARE(object->GetNumberOfFaces(), 6);
    // Face 5 of a box is its top; its surface is meshed from the shape.
    object->SetFaceAsListeningSurface(5, 1, 1.0, true, true);
    QelActor *surface = object->GetListeningSurface(5, false);
    QVERIFY(surface);
    const double *b = surface->GetBounds();
    // The box's top is at z 1 and the surface lies 1.0 above it, so its lowest z is 2. It still
    // reaches the full 4 in x.
    QVERIFY(qAbs(b[4] - 2.0) < 1e-9 && qAbs(b[1] - 4.0) < 1e-9);
}

void TestModifiedObject::mirrorCopy()
{
    QelProjectManager::GetCurrentInstance()->CreateProject(QString());
    auto object = MakeFrom(BRepPrimAPI_MakeBox(gp_Pnt(1, 0, 0), gp_Pnt(3, 2, 1)).Shape());
    object->Update({nullptr, nullptr, nullptr, nullptr}, false);
    // The caller owns the mirror copy, so the test holds it in a unique_ptr.
    std::unique_ptr<QelObject> copy(object->GetMirrorObject(QEL_MIRROR_X, true));
    QVERIFY(copy);
    QCOMPARE(copy->GetPrimitiveType(), QEL_MODIFIED_OBJECT);
    QCOMPARE(copy->GetName(), QStringLiteral("Modified 1"));
    QCOMPARE(copy->GetNumberOfFaces(), 6);
    double b[6];
    BoundsModifiedObject(*copy->GetShape(), b);
    // Mirroring negates x and swaps the ends: 1 to 3 becomes -3 to -1.
    QVERIFY(qAbs(b[0] + 3.0) < 1e-6 && qAbs(b[1] + 1.0) < 1e-6);
    // The mesh has to be mirrored together with the shape, otherwise drawing and modelling would
    // disagree.
    QVERIFY(copy->GetDataAsItIs()->GetBounds()[1] <= -1.0 + 1e-9);
}

QTEST_GUILESS_MAIN(TestModifiedObject)
#include "tst_modified_object.moc"
