// The project's label refresh: every object's name labels, on shown and
// hidden layers alike, take the colour for the project's background. The
// labels exist only for objects drawn in four views, hence a render window.
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelCuboid.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "tests/Layers/LayerTestObjects.h"

#include <QTest>

#include <vtkActor2D.h>
#include <vtkMapper2D.h>
#include <vtkNew.h>
#include <vtkPointSetToLabelHierarchy.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkTextProperty.h>

namespace {

// A label keeps its text style two steps behind the actor, in the vtkPointSetToLabelHierarchy that
// feeds its mapper. A null label, a label without a mapper and a mapper fed by another algorithm
// all come back as null.
vtkTextProperty *LabelText(vtkActor2D *label)
{
    auto *source = label && label->GetMapper()
                       ? vtkPointSetToLabelHierarchy::SafeDownCast(label->GetMapper()->GetInputAlgorithm())
                       : nullptr;
    return source ? source->GetTextProperty() : nullptr;
}

// The grey of the object's label in each of the four views.
QList<double> LabelGreys(QelObject *object)
{
    QList<double> greys;
    for (const std::vector<vtkActor *> &view : {object->GetViewPort1ActorList(), object->GetViewPort2ActorList(),
                                                object->GetViewPort3ActorList(), object->GetViewPort4ActorList()}) {
        vtkTextProperty *text = LabelText(QelActor::SafeDownCast(view.front())->GetNameActor());
        // Red alone is enough, since PaintLabels writes equal channels. An absent label reads
        // -1.0, which neither row expects, so the comparison reports it.
        greys << (text ? text->GetColor()[0] : -1.0);
    }
    return greys;
}

// Works only on objects whose labels exist in all four views, because the text property is used
// unchecked. Call it after Update and InsertObject.
void PaintLabels(QelObject *object, double grey)
{
    for (const std::vector<vtkActor *> &view : {object->GetViewPort1ActorList(), object->GetViewPort2ActorList(),
                                                object->GetViewPort3ActorList(), object->GetViewPort4ActorList()})
        LabelText(QelActor::SafeDownCast(view.front())->GetNameActor())->SetColor(grey, grey, grey);
}

} // namespace

class TstAnnotationColour : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { QelProjectManager::DeleteInstance(); }
    void labelsFollowTheBackground_data();
    void labelsFollowTheBackground();

private:
    // One window serves both rows. Members are destroyed in reverse order, so the interactor lets
    // go before the renderer and the window do.
    vtkNew<vtkRenderWindow> window;
    vtkNew<vtkRenderer> renderer;
    vtkNew<vtkRenderWindowInteractor> interactor;
};

void TstAnnotationColour::initTestCase()
{
    window->SetSize(160, 120);
    window->AddRenderer(renderer);
    // The interactor needs its window before Initialize, which starts that window up.
    interactor->SetRenderWindow(window);
    interactor->Initialize();
}

void TstAnnotationColour::labelsFollowTheBackground_data()
{
    QTest::addColumn<bool>("contrast");
    QTest::addColumn<double>("grey");
    QTest::newRow("contrast background: white labels") << true << 1.0;
    QTest::newRow("plain background: black labels") << false << 0.0;
}

void TstAnnotationColour::labelsFollowTheBackground()
{
    QFETCH(bool, contrast);
    QFETCH(double, grey);
    QelProjectManager::GetCurrentInstance()->CreateProject(QString());
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    double limits[6] = {-500, 500, -500, 500, -500, 500};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
    QelLayer *shown = NewNamedLayer(project->layerManager);
    QelLayer *hidden = NewNamedLayer(project->layerManager);
    hidden->SetLayerVisibility(false, false, false, std::string());
    QList<QelObject *> objects;
    for (QelLayer *layer : {shown, hidden}) {
        auto *cuboid = new QelCuboid();
        cuboid->SetName(QStringLiteral("Stage"));
        cuboid->SetConversionFactor(1.0);
        cuboid->Initialize();
        // The same interactor stands in for each of the four views, so four sets of actors are
        // built without four windows.
        cuboid->Update({interactor, interactor, interactor, interactor}, false);
        cuboid->SetLayer(layer);
        layer->InsertObject(cuboid);
        // 0.5 is neither expected grey: a label that the refresh passes over keeps 0.5 and fails
        // in both rows, whatever colour labels start with.
        PaintLabels(cuboid, 0.5);
        objects << cuboid;
    }
    // Set after the labels are painted, so that the refresh below is the step that has to bring
    // the new colour.
    project->projectSettings->backgroundMode = contrast;

    project->UpdateAnnotationColor();

    // Both cuboids are held to the same four greys, the one on the hidden layer included.
    for (QelObject *object : objects)
        QCOMPARE(LabelGreys(object), (QList<double>{grey, grey, grey, grey}));
}

QTEST_MAIN(TstAnnotationColour)
#include "tst_annotation_colour.moc"
