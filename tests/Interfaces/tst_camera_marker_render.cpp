// A camera marker drawn in a view: the four side faces show grey around the
// camera position and turn red when highlighted, in every view's actor.
// With KELD_SHOT_DIR set, the two pictures are saved there for a look.
#include "Graphics/QelCameraObject.h"

#include <QDir>
#include <QTest>

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkImageData.h>
#include <vtkNew.h>
#include <vtkPNGWriter.h>
#include <vtkPointData.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkUnsignedCharArray.h>
#include <vtkWindowToImageFilter.h>

namespace {
struct Counts {
    int grey = 0;
    int red = 0;
};

Counts DrawCameraMarkerRender(vtkActor *actor, const QString &shotName)
{
    vtkNew<vtkRenderWindow> window;
    vtkNew<vtkRenderer> renderer;
    window->SetSize(200, 160);
    window->AddRenderer(renderer);
    renderer->SetBackground(0.0, 0.0, 0.0);
    renderer->AddActor(actor);
    // Seen from the side, so the pyramid's faces show.
    renderer->GetActiveCamera()->SetPosition(150.0, -20.0, 60.0);
    renderer->GetActiveCamera()->SetFocalPoint(0.0, -20.0, 0.0);
    renderer->ResetCamera();
    window->Render();
    vtkNew<vtkWindowToImageFilter> grab;
    grab->SetInput(window);
    grab->ReadFrontBufferOff();
    grab->Update();
    const QString folder = qEnvironmentVariable("KELD_SHOT_DIR");
    if (!folder.isEmpty()) {
        vtkNew<vtkPNGWriter> writer;
        writer->SetInputConnection(grab->GetOutputPort());
        writer->SetFileName(QDir(folder).filePath(shotName).toLocal8Bit().constData());
        writer->Write();
    }
    auto *pixels = vtkUnsignedCharArray::SafeDownCast(grab->GetOutput()->GetPointData()->GetScalars());
    Counts counts;
    for (vtkIdType i = 0; i < pixels->GetNumberOfTuples(); ++i) {
        const double r = pixels->GetComponent(i, 0), g = pixels->GetComponent(i, 1), b = pixels->GetComponent(i, 2);
        if (r > 60 && g < 0.6 * r && b < 0.6 * r)
            ++counts.red;
        else if (r > 20 && qAbs(r - g) < 12 && qAbs(r - b) < 12)
            ++counts.grey;
    }
    renderer->RemoveActor(actor);
    return counts;
}
} // namespace

class TestCameraMarkerRender : public QObject
{
    Q_OBJECT
private slots:
    void markerShowsAndHighlights();
};

void TestCameraMarkerRender::markerShowsAndHighlights()
{
    QelCameraObject camera(QStringLiteral("Camera 1"));
    camera.SetupGeometry(QVector3D(0, 0, 0), QVector3D(0, 10, 0), 45.0f, 1.0f, 1000.0f);
    const QList<vtkActor *> actors = camera.GetCameraActorList();
    const Counts plain = DrawCameraMarkerRender(actors.first(), QStringLiteral("camera-marker.png"));
    QVERIFY2(plain.grey > 500 && plain.red == 0,
             qPrintable(QStringLiteral("grey %1 red %2").arg(plain.grey).arg(plain.red)));
    camera.Highlight(true);
    for (int view = 0; view < actors.size(); ++view) {
        const Counts lit = DrawCameraMarkerRender(actors.at(view), QStringLiteral("camera-marker-highlighted-%1.png").arg(view + 1));
        QVERIFY2(lit.red > 500, qPrintable(QStringLiteral("view %1: red %2").arg(view + 1).arg(lit.red)));
    }
}

QTEST_MAIN(TestCameraMarkerRender)
#include "tst_camera_marker_render.moc"
