// The render actor and its handle in a real (small, fixed-size) render
// window: handle and label creation, grips, reference points, shared
// properties, placement through the handle's pivot, a handle step asking the
// views to refresh while they live, and a rendered cuboid.
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelActorCallback.h"
#include "Graphics/QelAxesIndicator.h"
#include "Graphics/QelCuboid.h"
#include "Graphics/QelObjectFactory.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "tests/MainWindow/CanvasCallLog.h"

#include <QTest>

#include <vtkActor2D.h>
#include <vtkCubeSource.h>
#include <vtkDataSetMapper.h>
#include <vtkImageData.h>
#include <vtkMapper2D.h>
#include <vtkPointSetToLabelHierarchy.h>
#include <vtkStringArray.h>
#include <vtkTextProperty.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkTransform.h>
#include <vtkUnsignedCharArray.h>
#include <vtkPointData.h>
#include <vtkPointSet.h>
#include <vtkWindowToImageFilter.h>

#include <QList>
#include <QVector3D>

#ifndef KELD_TEST_METATYPE_QLIST_QVECTOR3D
#define KELD_TEST_METATYPE_QLIST_QVECTOR3D
Q_DECLARE_METATYPE(QList<QVector3D>)
#endif

#include <TopoDS_Shape.hxx>

#include <memory>
#include <vector>

class TestRenderActor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void updateCreatesHandleOnce();
    void updateWithoutOwner();
    void lockedActorKeepsGrip();
    void referencePointFromData();
    void labelFollowsShowNames();
    void duplicateSharesProperty();
    void handlePivotPlacesRecord();
    void handleStepRefreshesLivingViews();
    void listeningSurfacesInFourViews();
    void primitiveRendersAndRoundTrips_data();
    void primitiveRendersAndRoundTrips();
    void nameLabels_data();
    void nameLabels();
    void labelDrawnLateAsMadeAtOnce();
    void labelsSeparatedOnlyAtOneVenueSpot_data();
    void labelsSeparatedOnlyAtOneVenueSpot();

private:
    QelActor *OwnedActor(QelObject *owner);

    vtkNew<vtkRenderWindow> window;
    vtkNew<vtkRenderer> renderer;
    vtkNew<vtkRenderWindowInteractor> interactor;
};

void TestRenderActor::initTestCase()
{
    double limits[6] = {-500, 500, -500, 500, -500, 500};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
    window->SetSize(160, 120);
    window->AddRenderer(renderer);
    renderer->SetBackground(0.0, 0.0, 0.0);
    interactor->SetRenderWindow(window);
    interactor->Initialize();
}

void TestRenderActor::cleanupTestCase()
{
    QelProjectManager::DeleteInstance();
}

QelActor *TestRenderActor::OwnedActor(QelObject *owner)
{
    QelActor *actor = QelActor::New();
    vtkNew<vtkCubeSource> cube;
    cube->SetCenter(1.0, 2.0, 3.0);
    cube->Update();
    vtkNew<vtkDataSetMapper> mapper;
    mapper->SetInputData(cube->GetOutput());
    actor->SetMapper(mapper);
    actor->SetOwner(owner);
    return actor;
}

void TestRenderActor::updateCreatesHandleOnce()
{
    QelCuboid owner;
    owner.SetName(QStringLiteral("Box"));
    QelActor *actor = OwnedActor(&owner);
    actor->Update(interactor, false);
    QelAxesIndicator *handle = actor->GetAxisIndicator();
    QVERIFY(handle);
    QVERIFY(actor->GetmyCallback());
    QVERIFY(actor->GetNameActor());
    QVERIFY(!handle->GetEnabled());
    QCOMPARE(actor->GetName(), QString());
    // The handle sits on the actor's centre and the owner's pivot is there.
    QVERIFY(qAbs(handle->pivot[0] - 1.0) < 1e-9 && qAbs(handle->objectCentre[2] - 3.0) < 1e-9);
    QCOMPARE(owner.GetReferencePoint(false)[1], 2.0);
    QVERIFY(handle->HasObserver(vtkCommand::StartInteractionEvent));
    QVERIFY(handle->HasObserver(vtkCommand::EndInteractionEvent));
    actor->Update(interactor, true);
    QCOMPARE(actor->GetAxisIndicator(), handle);
    QCOMPARE(actor->GetName(), QString());

    QelActor *preview = OwnedActor(&owner);
    preview->Update(interactor, true);
    QCOMPARE(preview->GetName(), QStringLiteral("ObjectSettingsPreviewActor"));
    preview->Delete();
    actor->Delete();
}

void TestRenderActor::updateWithoutOwner()
{
    QelActor *actor = OwnedActor(nullptr);
    actor->Update(interactor, false);
    QVERIFY(actor->GetAxisIndicator());
    QVERIFY(actor->GetmyCallback());
    QVERIFY(!actor->GetNameActor());
    actor->Delete();
}

void TestRenderActor::lockedActorKeepsGrip()
{
    QelActor *actor = OwnedActor(nullptr);
    renderer->AddActor(actor);
    actor->Update(interactor, false);
    actor->SetLocked(true);
    actor->SetGripper(1);
    QCOMPARE(actor->GetPicked(), 0);
    QVERIFY(!actor->GetAxisIndicator()->GetEnabled());
    actor->SetLocked(false);
    actor->SetGripper(1);
    QCOMPARE(actor->GetPicked(), 1);
    QVERIFY(actor->GetAxisIndicator()->GetEnabled());
    actor->SetLocked(true);
    actor->SetGripper(0);
    QCOMPARE(actor->GetPicked(), 1);
    QVERIFY(!actor->GetAxisIndicator()->GetEnabled());
    renderer->RemoveActor(actor);
    actor->Delete();
}

void TestRenderActor::referencePointFromData()
{
    QelCuboid owner;
    QelActor *actor = OwnedActor(&owner);
    actor->SetRefPointId(-1);
    double *ref = owner.GetReferencePoint(false);
    QVERIFY(qAbs(ref[0] - 1.0) < 1e-9 && qAbs(ref[1] - 2.0) < 1e-9 && qAbs(ref[2] - 3.0) < 1e-9);
    actor->SetRefPointId(0);
    QCOMPARE(actor->GetRefPointId(), 0LL);
    QVERIFY(qAbs(ref[0] - 0.5) < 1e-9);
    // An id past the data leaves the point where it was.
    actor->SetRefPointId(100000);
    QVERIFY(qAbs(ref[0] - 0.5) < 1e-9);
    actor->ResetRefPointId();
    QCOMPARE(actor->GetRefPointId(), -1LL);
    actor->Delete();
}

void TestRenderActor::labelFollowsShowNames()
{
    QelCuboid owner;
    owner.SetName(QStringLiteral("Stage"));
    QelActor *actor = OwnedActor(&owner);
    actor->Update(interactor, false);
    actor->ToggleVisibility(true);
    QCOMPARE(actor->GetVisibility(), 1);
    QCOMPARE(actor->GetNameActor()->GetVisibility(), 0);
    owner.SetShowNames(true);
    actor->ToggleVisibility(true);
    QCOMPARE(actor->GetNameActor()->GetVisibility(), 1);
    actor->ToggleVisibility(false);
    QCOMPARE(actor->GetNameActor()->GetVisibility(), 0);
    QCOMPARE(actor->GetVisibility(), 0);
    actor->Delete();
}

void TestRenderActor::duplicateSharesProperty()
{
    QelCuboid owner;
    QelActor *actor = OwnedActor(&owner);
    actor->SetActorID(QStringLiteral("{id}"));
    actor->SetName(QStringLiteral("BeamLine"));
    actor->SetIsHightlightable(false);
    QelActor *copy = actor->GetDuplicate();
    QCOMPARE(copy->GetOwner(), static_cast<QelObject *>(&owner));
    QCOMPARE(copy->GetActorID(), QStringLiteral("{id}"));
    QCOMPARE(copy->GetName(), QStringLiteral("BeamLine"));
    QVERIFY(!copy->IsHighlightable());
    QVERIFY(!copy->GetAxisIndicator());
    QCOMPARE(copy->GetMapper()->GetInput(), actor->GetMapper()->GetInput());
    QVERIFY(copy->GetMapper() != actor->GetMapper());
    copy->GetProperty()->SetColor(0.2, 0.4, 0.6);
    QCOMPARE(actor->GetProperty()->GetColor()[1], 0.4);
    copy->Delete();
    actor->Delete();
}

void TestRenderActor::handlePivotPlacesRecord()
{
    QelLayer layer("Layer 1", "");
    QelCuboid cuboid;
    cuboid.SetLayer(&layer);
    cuboid.SetCenterPosition(QVector3D(0, 0, 0));
    cuboid.Initialize();
    cuboid.Update({interactor, interactor, interactor, interactor}, false);
    QelActor *main = QelActor::SafeDownCast(cuboid.GetActor());
    QVERIFY(main && main->GetAxisIndicator());
    for (const auto &list : {cuboid.GetViewPort2ActorList(), cuboid.GetViewPort4ActorList()})
        QVERIFY(QelActor::SafeDownCast(list.front())->GetAxisIndicator());

    // The pivot moves to a corner of the box; the record then places that corner.
    double corner[3] = {-2.5, -5.0, -1.0};
    cuboid.SetReferencePoint(corner);
    QCOMPARE(main->GetAxisIndicator()->pivot[0], -2.5);
    QelPrimitiveProperties *p = cuboid.GetPrimitiveProperties();
    p->setX(10.0f);
    p->setY(0.0f);
    p->setZ(0.0f);
    p->setRotZ(90.0f);
    QVERIFY(cuboid.ApplyPrimitiveProperties(true, false));
    double world[3];
    cuboid.GetTransform()->TransformPoint(corner, world);
    QVERIFY2(qAbs(world[0] - 10.0) < 1e-5 && qAbs(world[1]) < 1e-5 && qAbs(world[2]) < 1e-5,
             "the reference point lands on the record position");
    // The handle's transform is the object's, and the record reads back.
    double viaHandle[3];
    main->GetAxisIndicator()->GetTransform()->TransformPoint(corner, viaHandle);
    QVERIFY(qAbs(viaHandle[0] - 10.0) < 1e-5 && qAbs(viaHandle[1]) < 1e-5);
    QVERIFY(qAbs(p->getX() - 10.0f) < 1e-4f && qAbs(p->getRotZ() - 90.0f) < 1e-3f);
    std::unique_ptr<double[]> fromHandle(cuboid.GetReferencePoint(true));
    // pivot - handle centre + the actor's (world) centre: (-2.5, -5, -1) + (5, 2.5, 1).
    QVERIFY(qAbs(fromHandle[0] - 2.5) < 1e-5 && qAbs(fromHandle[1] + 2.5) < 1e-5 && qAbs(fromHandle[2]) < 1e-5);
}

void TestRenderActor::handleStepRefreshesLivingViews()
{
    QelActor *actor = OwnedActor(nullptr);
    actor->Update(interactor, false);
    QelAxesIndicator *handle = actor->GetAxisIndicator();
    QVERIFY(QelCanvasManager::Exists());
    {
        CanvasCallLog log;
        handle->InvokeEvent(vtkCommand::InteractionEvent, nullptr);
        QCOMPARE(log.take(), QStringList{QStringLiteral("RefreshDisplay()")});
        QVERIFY(handle->GetDataChanged());
        // Views that are gone are asked nothing, nor made again.
        QelCanvasManager::DeleteCanvasManager();
        handle->InvokeEvent(vtkCommand::InteractionEvent, nullptr);
        QCOMPARE(log.take(), QStringList());
        QVERIFY(!QelCanvasManager::Exists());
    }
    actor->Delete();
}

void TestRenderActor::listeningSurfacesInFourViews()
{
    QelLayer layer("Layer 1", "");
    QelCuboid cuboid;
    cuboid.SetLayer(&layer);
    cuboid.Initialize();
    cuboid.Update({interactor, interactor, interactor, interactor}, false);
    cuboid.CalculateFaces();
    cuboid.ComputeFaceNormals();
    cuboid.SetFaceListeningSurfaceOpacityValue(5, 1.0);
    cuboid.SetFaceAsListeningSurface(5, 1, 0.5, true, true);
    QelActor *first = cuboid.GetListeningSurface(5, false);
    QVERIFY(first);
    // One actor per view: view 1 draws the face, views 2 to 4 are its duplicates.
    for (int view = 0; view < 4; ++view) {
        vtkNew<vtkRenderWindow> viewWindow;
        vtkNew<vtkRenderer> viewRenderer;
        viewWindow->SetSize(120, 90);
        viewWindow->AddRenderer(viewRenderer);
        viewRenderer->SetBackground(0.0, 0.0, 0.0);
        QelActor *actor = cuboid.GetListeningSurfaceInView(5, false, view);
        QVERIFY(actor);
        if (view > 0) {
            // The duplicates share the first actor's look and data.
            QVERIFY(actor != first);
            QCOMPARE(actor->GetProperty(), first->GetProperty());
            QCOMPARE(actor->GetMapper()->GetInput(), first->GetMapper()->GetInput());
        }
        viewRenderer->AddActor(actor);
        viewRenderer->ResetCamera();
        viewWindow->Render();
        vtkNew<vtkWindowToImageFilter> grab;
        grab->SetInput(viewWindow);
        grab->ReadFrontBufferOff();
        grab->Update();
        auto *pixels = vtkUnsignedCharArray::SafeDownCast(grab->GetOutput()->GetPointData()->GetScalars());
        int blue = 0;
        for (vtkIdType i = 0; i < pixels->GetNumberOfTuples(); ++i)
            if (pixels->GetComponent(i, 2) > 100)
                ++blue;
        QVERIFY2(blue > 100, qPrintable(QStringLiteral("view %1: %2 pixels").arg(view + 1).arg(blue)));
        viewRenderer->RemoveActor(actor);
    }
}

void TestRenderActor::primitiveRendersAndRoundTrips_data()
{
    QTest::addColumn<int>("kind");
    for (int kind : {2, 5, 6, 9, 11, 15})
        QTest::newRow(qPrintable(QString::number(kind))) << kind;
}

void TestRenderActor::primitiveRendersAndRoundTrips()
{
    QFETCH(int, kind);
    QelLayer layer("Layer 1", "");
    std::unique_ptr<QelObject> object(QelObjectFactory::CreateObject(static_cast<QEL_OBJECT_TYPE>(kind), false));
    object->SetLayer(&layer);
    object->SetRepresentation(QEL_SURFACE);
    object->SetConversionFactor(1.0);
    object->Initialize();
    object->Update({interactor, nullptr, nullptr, nullptr}, false);
    QVERIFY(object->IsRendered());

    // The record survives placement and the read-back from the transform.
    QelPrimitiveProperties *p = object->GetPrimitiveProperties();
    p->setX(1.0f);
    p->setY(-2.0f);
    p->setZ(0.5f);
    p->setRotX(10.0f);
    p->setRotY(20.0f);
    p->setRotZ(30.0f);
    QelPrimitiveProperties expected;
    expected.DeepCopy(p);
    QVERIFY(object->ApplyPrimitiveProperties(true, false));
    QVERIFY(qAbs(p->getX() - expected.getX()) < 1e-4f);
    QVERIFY(qAbs(p->getY() - expected.getY()) < 1e-4f);
    QVERIFY(qAbs(p->getZ() - expected.getZ()) < 1e-4f);
    QVERIFY(qAbs(p->getRotX() - expected.getRotX()) < 1e-3f);
    QVERIFY(qAbs(p->getRotY() - expected.getRotY()) < 1e-3f);
    QVERIFY(qAbs(p->getRotZ() - expected.getRotZ()) < 1e-3f);
    QVERIFY(qAbs(p->getWidth() - expected.getWidth()) < 1e-4f);
    QVERIFY(qAbs(p->getDepth() - expected.getDepth()) < 1e-4f);
    QVERIFY(qAbs(p->getHeight() - expected.getHeight()) < 1e-4f);
    QVERIFY(qAbs(p->getRadius() - expected.getRadius()) < 1e-4f);
    object->UpdateOCCShape();
    QVERIFY(!object->GetShape()->IsNull());

    renderer->AddActor(object->GetActor());
    renderer->ResetCamera();
    window->Render();
    vtkNew<vtkWindowToImageFilter> grab;
    grab->SetInput(window);
    grab->ReadFrontBufferOff();
    grab->Update();
    vtkUnsignedCharArray *pixels = vtkUnsignedCharArray::SafeDownCast(grab->GetOutput()->GetPointData()->GetScalars());
    QVERIFY(pixels);
    int lit = 0;
    for (vtkIdType i = 0; i < pixels->GetNumberOfTuples(); ++i)
        if (pixels->GetComponent(i, 0) > 50)
            ++lit;
    QVERIFY2(lit > 100, qPrintable(QStringLiteral("lit pixels: %1").arg(lit)));
    renderer->RemoveActor(object->GetActor());
}

namespace {
vtkPointSetToLabelHierarchy *LabelSource(vtkProp *label)
{
    auto *actor = vtkActor2D::SafeDownCast(label);
    return actor && actor->GetMapper()
               ? vtkPointSetToLabelHierarchy::SafeDownCast(actor->GetMapper()->GetInputAlgorithm())
               : nullptr;
}

QString LabelText(vtkProp *label)
{
    vtkPointSetToLabelHierarchy *source = LabelSource(label);
    auto *data = source ? vtkPointSet::SafeDownCast(source->GetInputDataObject(0, 0)) : nullptr;
    auto *texts = data ? vtkStringArray::SafeDownCast(data->GetPointData()->GetAbstractArray("labels")) : nullptr;
    return texts ? QString::fromStdString(texts->GetValue(0)) : QString();
}

double LabelGrey(vtkProp *label)
{
    vtkPointSetToLabelHierarchy *source = LabelSource(label);
    return source ? source->GetTextProperty()->GetColor()[0] : -1.0;
}
} // namespace

void TestRenderActor::nameLabels_data()
{
    QTest::addColumn<bool>("project");
    QTest::addColumn<bool>("contrast");
    QTest::addColumn<double>("grey"); // label colour after UpdateTextActors
    // Labels start mid-grey, so a colour left alone shows.
    QTest::newRow("no project: colour left alone") << false << false << 0.5;
    QTest::newRow("contrast mode: white labels") << true << true << 1.0;
    QTest::newRow("normal mode: black labels") << true << false << 0.0;
}

void TestRenderActor::nameLabels()
{
    QFETCH(bool, project);
    QFETCH(bool, contrast);
    QFETCH(double, grey);
    QelProjectManager::DeleteInstance();
    if (project) {
        QelProjectManager::GetCurrentInstance()->CreateProject(QString());
        QelProjectManager::GetCurrentInstance()->GetActiveProject()->projectSettings->backgroundMode = contrast;
    }
    QelLayer layer("Layer 1", "");
    QelCuboid cuboid;
    cuboid.SetLayer(&layer);
    cuboid.SetName(QStringLiteral("Stage"));
    cuboid.SetConversionFactor(1.0);
    cuboid.Initialize();
    // Without actors in all four views there are no labels to collect.
    cuboid.UpdateTextActors();
    QVERIFY(cuboid.GetTextActorList().empty());
    cuboid.Update({interactor, interactor, interactor, interactor}, false);
    const std::vector<std::vector<vtkActor *>> views = {cuboid.GetViewPort1ActorList(), cuboid.GetViewPort2ActorList(),
                                                         cuboid.GetViewPort3ActorList(), cuboid.GetViewPort4ActorList()};
    for (const auto &list : views)
        LabelSource(QelActor::SafeDownCast(list.front())->GetNameActor())->GetTextProperty()->SetColor(0.5, 0.5, 0.5);

    cuboid.UpdateTextActors();
    const std::vector<vtkProp *> labels = cuboid.GetTextActorList();
    QCOMPARE(labels.size(), size_t(4));
    for (size_t view = 0; view < 4; ++view) {
        QCOMPARE(labels[view], static_cast<vtkProp *>(QelActor::SafeDownCast(views[view].front())->GetNameActor()));
        QCOMPARE(LabelText(labels[view]), QStringLiteral("Stage"));
        QCOMPARE(LabelGrey(labels[view]), grey);
    }
    // A second call appends again.
    cuboid.UpdateTextActors();
    QCOMPARE(cuboid.GetTextActorList().size(), size_t(8));

    cuboid.SetShowNames(true);
    QVERIFY(cuboid.GetShowNames());
    for (vtkProp *label : labels)
        QCOMPARE(label->GetVisibility(), 1);
    cuboid.SetShowNames(false);
    QVERIFY(!cuboid.GetShowNames());
    for (vtkProp *label : labels)
        QCOMPARE(label->GetVisibility(), 0);

    // A new name reaches every view; without setColour the colour stays.
    cuboid.SetName(QStringLiteral("Balcony"));
    for (vtkProp *label : labels) {
        QCOMPARE(LabelText(label), QStringLiteral("Balcony"));
        QCOMPARE(LabelGrey(label), grey);
    }
    cuboid.RefreshNameActor(true, true);
    for (vtkProp *label : labels)
        QCOMPARE(LabelGrey(label), 0.0);
    cuboid.RefreshNameActor(true, false);
    for (vtkProp *label : labels)
        QCOMPARE(LabelGrey(label), 1.0);
    QelProjectManager::DeleteInstance();
}

// A label is made when first drawn: moved, renamed and coloured before
// that, it draws as one made at once and changed the same way, and a label
// never shown is still there to show.
void TestRenderActor::labelDrawnLateAsMadeAtOnce()
{
    auto picture = [this](vtkActor2D *label) {
        renderer->AddViewProp(label);
        renderer->ResetCamera(-5.0, 5.0, -5.0, 5.0, -5.0, 5.0);
        window->Render();
        vtkNew<vtkWindowToImageFilter> grab;
        grab->SetInput(window);
        grab->ReadFrontBufferOff();
        grab->Update();
        renderer->RemoveViewProp(label);
        vtkUnsignedCharArray *pixels =
            vtkUnsignedCharArray::SafeDownCast(grab->GetOutput()->GetPointData()->GetScalars());
        std::vector<unsigned char> bytes;
        for (vtkIdType i = 0; pixels && i < pixels->GetNumberOfValues(); ++i)
            bytes.push_back(pixels->GetValue(i));
        return bytes;
    };
    vtkNew<vtkTransform> moved;
    moved->Translate(1.5, -2.0, 0.5);
    std::vector<unsigned char> pictures[2];
    for (int late = 0; late < 2; ++late) {
        QelCuboid owner;
        owner.SetName(QStringLiteral("Stage"));
        owner.SetShowNames(true);
        QelActor *actor = OwnedActor(&owner);
        actor->Update(interactor, false);
        vtkActor2D *label = actor->GetNameActor();
        QVERIFY(label);
        QCOMPARE(label->GetVisibility(), 1);
        if (!late)
            QVERIFY(label->GetMapper());
        actor->UpdateNamePosition(moved);
        owner.SetName(QStringLiteral("Main stage"));
        actor->UpdateNameActor(true, false);
        pictures[late] = picture(label);
        QVERIFY(label->GetMapper());
        QCOMPARE(LabelText(label), QStringLiteral("Main stage"));
        QCOMPARE(LabelGrey(label), 1.0);
        actor->Delete();
    }
    QVERIFY(!pictures[0].empty());
    int lit = 0;
    for (unsigned char v : pictures[0])
        lit += v > 50 ? 1 : 0;
    QVERIFY2(lit > 20, qPrintable(QStringLiteral("lit values: %1").arg(lit)));
    QVERIFY(pictures[1] == pictures[0]);
}

void TestRenderActor::labelsSeparatedOnlyAtOneVenueSpot_data()
{
    QTest::addColumn<QList<QVector3D>>("places"); // where each object is placed, in order
    QTest::addColumn<QList<int>>("raises");       // half metres each label is raised by

    QTest::newRow("three in a row") << QList<QVector3D>{{0, 0, 1.5f}, {2, 0, 1.5f}, {4, 0, 1.5f}}
                                    << QList<int>{0, 0, 0};
    QTest::newRow("scattered heights and sides")
        << QList<QVector3D>{{1, 2, 1.5f}, {-3, 4, 1.2f}, {5, -6, 0.8f}, {-7.5f, -2.25f, 4}} << QList<int>{0, 0, 0, 0};
    QList<QVector3D> grid;
    QList<int> unraised;
    for (int i = 0; i < 20; ++i) {
        grid << QVector3D(3.0f * (i % 5) - 6.0f, 4.0f * (i / 5) + 2.0f, 1.2f);
        unraised << 0;
    }
    QTest::newRow("twenty in a grid") << grid << unraised;
    QTest::newRow("two at one spot") << QList<QVector3D>{{1, 2, 1.5f}, {1, 2, 1.5f}} << QList<int>{0, 1};
    QTest::newRow("three at one spot among others")
        << QList<QVector3D>{{0, 0, 1}, {3, 0, 1}, {0, 0, 1}, {-2, 5, 1}, {0, 0, 1}} << QList<int>{0, 0, 1, 0, 2};
    QTest::newRow("one above another by less than a raise")
        << QList<QVector3D>{{2, 2, 1}, {2, 2, 1.25f}} << QList<int>{0, 0};
}

// Objects whose bodies all share one local centre (as every microphone's
// does), each on a layer of one project and placed by its own transform:
// each label sits at its own object's centre in the venue, and only labels
// that would share one spot there are raised, by half a metre each; moving
// an object later carries its label along without asking again.
void TestRenderActor::labelsSeparatedOnlyAtOneVenueSpot()
{
    QFETCH(QList<QVector3D>, places);
    QFETCH(QList<int>, raises);
    QCOMPARE(raises.size(), places.size());
    QelProject project;
    QelReturnValue result = QEL_LAYER_CREATION_FAILED;
    QelLayer *layer = project.layerManager->CreateNewLayer(result, false, false, std::string(), std::string(), false);
    QVERIFY(layer);

    std::vector<std::unique_ptr<QelCuboid>> owners;
    std::vector<QelActor *> actors;
    for (int i = 0; i < places.size(); ++i) {
        owners.emplace_back(new QelCuboid);
        QelCuboid *owner = owners.back().get();
        owner->SetLayer(layer);
        owner->SetName(QStringLiteral("Microphone %1").arg(i + 1));
        owner->SetShowNames(true);
        QelActor *actor = OwnedActor(owner);
        actor->Update(interactor, false);
        QVERIFY(actor->GetNameActor());
        vtkNew<vtkTransform> placed;
        placed->Translate(places[i].x(), places[i].y(), places[i].z());
        actor->SetTransformToAxisIndicator(placed);
        actor->UpdateNamePosition(placed);
        actors.push_back(actor);
    }
    // The body's centre in the venue, as drawn.
    auto check = [&](int i, const QVector3D &at) {
        const double *centre = actors[size_t(i)]->GetCenter();
        const double expected[3] = {centre[0], centre[1], centre[2] + 0.5 * raises[i]};
        double point[3];
        auto *data = vtkPointSet::SafeDownCast(LabelSource(actors[size_t(i)]->GetNameActor())->GetInputDataObject(0, 0));
        data->GetPoint(0, point);
        for (int axis = 0; axis < 3; ++axis)
            QVERIFY2(qAbs(point[axis] - expected[axis]) < 1e-5,
                     qPrintable(QStringLiteral("label %1 at %2 %3 %4, expected %5 %6 %7 (body at %8 %9 %10)")
                                    .arg(i + 1)
                                    .arg(point[0])
                                    .arg(point[1])
                                    .arg(point[2])
                                    .arg(expected[0])
                                    .arg(expected[1])
                                    .arg(expected[2])
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(at.z())));
    };
    for (int i = 0; i < places.size(); ++i) {
        // The body is where it was placed: its local centre carried by the placement.
        QVERIFY(qAbs(actors[size_t(i)]->GetCenter()[0] - (places[i].x() + 1.0)) < 1e-5);
        check(i, places[i]);
    }
    // Moved elsewhere, the first label follows its object with the raise it was given.
    vtkNew<vtkTransform> moved;
    moved->Translate(40.0, -30.0, 2.0);
    actors[0]->SetTransformToAxisIndicator(moved);
    actors[0]->UpdateNamePosition(moved);
    check(0, QVector3D(40.0f, -30.0f, 2.0f));
    for (QelActor *actor : actors)
        actor->Delete();
}


QTEST_MAIN(TestRenderActor)
#include "tst_render_actor.moc"
