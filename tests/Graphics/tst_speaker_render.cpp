// A loudspeaker system as the plan view draws it: the dashed centre line in
// grey and the front- and rear-of-line markers in cyan, checked by pixels.

#include "Graphics/QelActor.h"
#include "Graphics/QelFrontRearCenter.h"
#include "Graphics/QelObject.h"
#include "Interfaces/QelCrossLineMarker.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "Systems/QelSpeakerMathModel.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "tests/Graphics/SpeakerTestObject.h"

#include <vtkCamera.h>
#include <vtkDataSetMapper.h>
#include <vtkImageData.h>
#include <vtkNew.h>
#include <vtkPNGWriter.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkTransform.h>
#include <vtkWindowToImageFilter.h>

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int kSize = 600;
// The view spans 6 m: 100 pixels per metre.
constexpr double kHalfSpan = 3.0;

class SystemObject : public SpeakerTestObject
{
public:
    SystemObject() : SpeakerTestObject(QEL_SPEAKER_GRADIENT)
    {
        showCenterLine = true;
        showFOLMarker = true;
        showROLMarker = true;
        for (QelCrossLineMarker **m : {&folMarker, &rolMarker}) {
            *m = new QelCrossLineMarker;
            (*m)->Initialize();
        }
        mapper->SetInputData(centerLinePolyData);
        QelActor *line = QelActor::New();
        line->SetMapper(mapper);
        line->GetProperty()->LightingOff();
        line->GetProperty()->SetLineWidth(4.0f);
        centerLineActors.push_back(line);
    }
    vtkActor *LineActor() const { return centerLineActors.front(); }
    vtkNew<vtkDataSetMapper> mapper;
};

struct Rgb {
    int r, g, b;
};

} // namespace

class TstSpeakerRender : public QObject
{
    Q_OBJECT
private slots:
    void cleanupTestCase() { QelProjectManager::DeleteInstance(); }

    void dashedLineAndMarkers()
    {
        QelProjectManager::GetCurrentInstance()->CreateProject(QString());
        QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
        project->projectSettings->centreLinesVisible = true;
        project->projectSettings->showCentreLineColour = false; // grey

        SystemObject object;
        auto *model = new QelSpeakerSystemMathModel;
        model->AddSpeaker(new QelSpeakerMathModel);
        object.SetMathModel(model);
        // One cabinet at (-2, 0, 0), millimetres scaled to metres, aiming +x:
        // front 0.5 m ahead of it, rear 0.5 m behind.
        auto *cabinet = new QelFrontRearCenter;
        cabinet->transform->Translate(-2, 0, 0);
        cabinet->transform->Scale(0.001, 0.001, 0.001);
        cabinet->front[0] = 500;
        cabinet->rear[0] = -500;
        cabinet->cabinetCenterLine = true;
        cabinet->systemCenterLine = true;
        object.SetSpeakerFaceData({cabinet});
        object.UpdateSpeakerMarkers(-20, 100, QEL_COG_EXTENSION_NONE, 0);
        QVERIFY(object.LineActor()->GetVisibility());
        QVERIFY(object.GetFOLMarker()->markerActor->GetVisibility());

        vtkNew<vtkRenderer> renderer;
        renderer->SetBackground(0, 0, 0);
        renderer->AddActor(object.LineActor());
        renderer->AddActor(object.GetFOLMarker()->markerActor);
        renderer->AddActor(object.GetROLMarker()->markerActor);
        vtkCamera *camera = renderer->GetActiveCamera();
        camera->ParallelProjectionOn();
        camera->SetParallelScale(kHalfSpan);
        camera->SetFocalPoint(0, 0, 0);
        camera->SetPosition(0, 0, 50);
        camera->SetViewUp(0, 1, 0);
        renderer->ResetCameraClippingRange(-kHalfSpan, kHalfSpan, -kHalfSpan, kHalfSpan, -1, 1);
        vtkNew<vtkRenderWindow> window;
        window->SetSize(kSize, kSize);
        window->AddRenderer(renderer);
        window->Render();
        vtkNew<vtkWindowToImageFilter> grab;
        grab->SetInput(window);
        grab->ReadFrontBufferOff();
        grab->Update();
        vtkImageData *image = grab->GetOutput();

        QTemporaryDir scratch;
        const QString dir = qEnvironmentVariable("KELD_SCREENSHOT_DIR", scratch.path());
        QDir().mkpath(dir);
        vtkNew<vtkPNGWriter> writer;
        writer->SetFileName(QDir(dir).filePath("speaker-centre-line.png").toUtf8().constData());
        writer->SetInputData(image);
        writer->Write();

        auto pixel = [image](int x, int y) {
            auto *p = static_cast<unsigned char *>(image->GetScalarPointer(x, y, 0));
            return Rgb{p[0], p[1], p[2]};
        };
        auto toPixel = [](double metres) { return int((metres + kHalfSpan) * kSize / (2 * kHalfSpan)); };
        const int row = toPixel(0.0);
        auto lit = [&](int x) {
            for (int dy = -3; dy <= 3; ++dy) {
                const Rgb c = pixel(x, row + dy);
                if (c.r > 120 && c.g > 120 && c.b > 120 && std::abs(c.r - c.g) < 30 && std::abs(c.g - c.b) < 30)
                    return true;
            }
            return false;
        };
        // Along the line (x from -1.4 m to 2.9 m, clear of the front marker):
        // lit and dark runs alternate about every half metre (50 pixels).
        int changes = 0, litCount = 0;
        bool previous = lit(toPixel(-1.4));
        for (int x = toPixel(-1.4); x < toPixel(2.9); ++x) {
            const bool now = lit(x);
            litCount += now;
            if (now != previous)
                ++changes;
            previous = now;
        }
        const int span = toPixel(2.9) - toPixel(-1.4);
        QVERIFY2(changes >= 6 && changes <= 12, qPrintable(QString::number(changes)));
        QVERIFY2(litCount > span / 3 && litCount < 2 * span / 3, qPrintable(QString::number(litCount)));
        // Nothing away from the line.
        int offLine = 0;
        for (int x = 0; x < kSize; x += 3) {
            const Rgb c = pixel(x, toPixel(1.5));
            offLine += (c.r + c.g + c.b) > 60;
        }
        QCOMPARE(offLine, 0);

        // The markers (150 mm across, cyan) at the front (-1.5 m) and rear (-2.5 m).
        auto cyanNear = [&](double metres) {
            int count = 0;
            const int cx = toPixel(metres);
            for (int x = cx - 10; x <= cx + 10; ++x) {
                for (int y = row - 10; y <= row + 10; ++y) {
                    const Rgb c = pixel(x, y);
                    count += c.r < 60 && c.g > 150 && c.b > 170;
                }
            }
            return count;
        };
        QVERIFY2(cyanNear(-1.5) > 10, qPrintable(QString::number(cyanNear(-1.5))));
        QVERIFY2(cyanNear(-2.5) > 10, qPrintable(QString::number(cyanNear(-2.5))));
        QCOMPARE(cyanNear(1.0), 0);
    }
};

QTEST_MAIN(TstSpeakerRender)
#include "tst_speaker_render.moc"
