// A group drawn in the four model views: one actor per view on the group's
// mesh, the handle on the group centre, duplicates bound to a view, and the
// picture of two grouped cuboids.
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelAxesIndicator.h"
#include "Graphics/QelCuboid.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelObjectFactory.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Layers/QelLayer.h"
#include "MainWindow/QelCanvasManager.h"
#include "Project/QelProjectManager.h"
#include "tests/Graphics/FourViewWindows.h"

#include <QTest>

#include <vtkCamera.h>
#include <vtkMapper.h>
#include <vtkProperty.h>
#include <vtkTransform.h>

#include <memory>

namespace {
std::unique_ptr<QelCuboid> CuboidObjectAssemblyViews(float x)
{
    std::unique_ptr<QelCuboid> cuboid(new QelCuboid());
    cuboid->SetConversionFactor(1.0);
    cuboid->Initialize();
    cuboid->Update({nullptr, nullptr, nullptr, nullptr}, false);
    cuboid->GetPrimitiveProperties()->setX(x);
    cuboid->ApplyPrimitiveProperties(true, false);
    cuboid->UpdateOCCShape();
    cuboid->CalculateFaces();
    return cuboid;
}
} // namespace

class TestObjectAssemblyViews : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void groupDrawnInFourViews();

private:
    QelLayer layer{"Layer 1", ""};
};

void TestObjectAssemblyViews::initTestCase()
{
    double limits[6] = {-500, 500, -500, 500, -500, 500};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
    layer.SetLayerColor(0.9, 0.8, 0.2, 1.0);
}

void TestObjectAssemblyViews::cleanupTestCase()
{
    QelProjectManager::DeleteInstance();
    QelCanvasManager::DeleteCanvasManager();
}

void TestObjectAssemblyViews::groupDrawnInFourViews()
{
    FourViewWindows views;
    auto left = CuboidObjectAssemblyViews(-6.0f), right = CuboidObjectAssemblyViews(6.0f);
    std::unique_ptr<QelObjectAssembly> group(
        static_cast<QelObjectAssembly *>(QelObjectFactory::CreateObject(QEL_GROUPED_OBJECT, false)));
    group->SetLayer(&layer);
    group->SetRepresentation(QEL_SURFACE);
    group->AddObjects({left.get(), right.get()});
    group->CalculateFaces();
    group->Update({views.interactors[0], views.interactors[1], views.interactors[2], views.interactors[3]}, false);
    QVERIFY(group->IsRendered());

    const std::vector<vtkActor *> lists[4] = {group->GetViewPort1ActorList(), group->GetViewPort2ActorList(),
                                              group->GetViewPort3ActorList(), group->GetViewPort4ActorList()};
    for (int view = 0; view < 4; ++view) {
        QCOMPARE(lists[view].size(), size_t(1));
        auto *actor = QelActor::SafeDownCast(lists[view].front());
        QVERIFY(actor);
        QVERIFY2(actor->GetAxisIndicator(), qPrintable(QStringLiteral("view %1 has no handle").arg(view + 1)));
        QCOMPARE(actor->GetMapper()->GetInputAsDataSet(), group->GetDataAsItIs());
        // One property shared by the views: the layer colour, lit surface.
        const double *colour = actor->GetProperty()->GetColor();
        QVERIFY(qAbs(colour[0] - 0.9) < 1e-9 && qAbs(colour[1] - 0.8) < 1e-9 && qAbs(colour[2] - 0.2) < 1e-9);
        QCOMPARE(actor->GetProperty()->GetRepresentation(), VTK_SURFACE);
    }

    // Regrouping puts the handle's pivot on the group centre.
    group->MakeAssembly();
    double centre[3];
    group->GetDataAsItIs()->GetCenter(centre);
    QelAxesIndicator *handle = QelActor::SafeDownCast(group->GetActor())->GetAxisIndicator();
    for (int i = 0; i < 3; ++i)
        QVERIFY(qAbs(handle->pivot[i] - centre[i]) < 1e-9);

    // A duplicate bound to a view gets a handle of its own there.
    vtkNew<vtkTransform> t;
    QelActor *bound = group->GetDuplicateActor(views.interactors[1], t);
    QVERIFY(bound->GetAxisIndicator());
    bound->Delete();
    QelActor *loose = group->GetDuplicateActor(views.interactors[1], nullptr);
    QVERIFY(!loose->GetAxisIndicator());
    loose->Delete();

    // The plan view shows both cuboids and nothing between them.
    views.renderers[0]->AddActor(group->GetActor());
    views.LookDown(0, 50);
    views.renderers[0]->ResetCamera();
    ViewPixels pixels = views.Grab(0, QStringLiteral("object_assembly_plan"));
    int at[2];
    for (double x : {-6.0, 6.0}) {
        views.ToDisplay(0, x, 0, 1, at);
        QVERIFY2(pixels.At(at[0], at[1], 0) > 100 && pixels.At(at[0], at[1], 2) < pixels.At(at[0], at[1], 0),
                 qPrintable(QStringLiteral("cuboid at x %1 not drawn: %2").arg(x).arg(pixels.Brightness(at[0], at[1]))));
    }
    views.ToDisplay(0, 0, 0, 1, at);
    QCOMPARE(pixels.Brightness(at[0], at[1]), 0);

    // Moved as one: the picture follows the group's placement.
    vtkNew<vtkTransform> move;
    move->Translate(0, 6, 0);
    group->SetTransform(move, false);
    pixels = views.Grab(0, QStringLiteral("object_assembly_moved"));
    views.ToDisplay(0, -6, 6, 1, at);
    QVERIFY(pixels.Brightness(at[0], at[1]) > 100);
    views.ToDisplay(0, -6, -2, 1, at);
    QCOMPARE(pixels.Brightness(at[0], at[1]), 0);
    views.RemoveAllProps();
}

QTEST_MAIN(TestObjectAssemblyViews)
#include "tst_object_assembly_views.moc"
