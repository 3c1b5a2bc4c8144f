// A loudspeaker system as the plan view draws it: the dashed centre line in
// grey and the front- and rear-of-line markers in cyan, checked by pixels.

#include "Graphics/QelActor.h"
#include "Graphics/QelCrossLineMarker.h"
#include "Graphics/QelFrontRearCenter.h"
#include "Graphics/QelObject.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "Systems/QelSpeakerMathModel.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "tests/Graphics/SpeakerTestObject.h"
#include "tests/Systems/SpeakerDataFixture.h"
#include "Processor/QelBeamControlSettings.h"
#include "Processor/QelDeviceConfigurationSettings.h"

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
#include <QTest>

#include <array>

namespace {

constexpr int kSize = 600;
// The view spans 6 m: 100 pixels per metre.
constexpr double kHalfSpan = 3.0;

class SystemObjectSpeakerRender : public SpeakerTestObject
{
public:
    SystemObjectSpeakerRender() : SpeakerTestObject(QEL_SPEAKER_GRADIENT)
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

// A steered column with one render actor per beam line (yellow centre
// lines, magenta edges) and a centre-line actor of its own.
class ColumnObjectSpeakerRender : public SpeakerTestObject
{
public:
    explicit ColumnObjectSpeakerRender(const QString &model) : SpeakerTestObject(QEL_SPEAKER_SINGLE)
    {
        isKOL = true;
        showCenterLine = true;
        SetCabinetModels({model});
        InitializeBeamObject();
        const struct {
            std::vector<vtkActor *> *list;
            vtkPolyData *data;
            bool edge;
        } lines[] = {{&beamCenterLine1Actor, beam1CenterLinePolyData, false}, {&beamEdge1Actor, beamEdge1PolyData, true},
                     {&beamEdge2Actor, beamEdge2PolyData, true},          {&beamCenterLine2Actor, beam2CenterLinePolyData, false},
                     {&beamEdge3Actor, beamEdge3PolyData, true},          {&beamEdge4Actor, beamEdge4PolyData, true},
                     {&centerLineActors, centerLinePolyData, false}};
        for (const auto &line : lines) {
            vtkNew<vtkDataSetMapper> mapper;
            mapper->SetInputData(line.data);
            QelActor *actor = QelActor::New();
            actor->SetMapper(mapper);
            actor->GetProperty()->LightingOff();
            actor->GetProperty()->SetLineWidth(3.0f);
            actor->GetProperty()->SetColor(1.0, line.edge ? 0.0 : 1.0, line.edge ? 1.0 : 0.0);
            line.list->push_back(actor);
        }
    }
    std::vector<vtkActor *> Actors() const
    {
        return {beamCenterLine1Actor.front(), beamEdge1Actor.front(), beamEdge2Actor.front(),
                beamCenterLine2Actor.front(), beamEdge3Actor.front(), beamEdge4Actor.front(),
                centerLineActors.front()};
    }
};

struct Rgb {
    int r, g, b;
};

Rgb PixelAt(vtkImageData *image, int x, int y)
{
    auto *p = static_cast<unsigned char *>(image->GetScalarPointer(x, y, 0));
    return Rgb{p[0], p[1], p[2]};
}

int toPixel(double metres) { return int((metres + kHalfSpan) * kSize / (2 * kHalfSpan)); }

// Renders the scene through a parallel camera at position, aimed at the
// origin, 6 m across; saves the picture under the screenshot folder.
vtkSmartPointer<vtkImageData> Capture(vtkRenderer *renderer, const std::array<double, 3> &position,
                                      const std::array<double, 3> &up, const char *fileName)
{
    renderer->SetBackground(0, 0, 0);
    vtkCamera *camera = renderer->GetActiveCamera();
    camera->ParallelProjectionOn();
    camera->SetParallelScale(kHalfSpan);
    camera->SetFocalPoint(0, 0, 0);
    camera->SetPosition(position.data());
    camera->SetViewUp(up.data());
    renderer->ResetCameraClippingRange(-kHalfSpan, kHalfSpan, -kHalfSpan, kHalfSpan, -kHalfSpan, kHalfSpan);
    vtkNew<vtkRenderWindow> window;
    window->SetSize(kSize, kSize);
    window->AddRenderer(renderer);
    window->Render();
    vtkNew<vtkWindowToImageFilter> grab;
    grab->SetInput(window);
    grab->ReadFrontBufferOff();
    grab->Update();
    vtkSmartPointer<vtkImageData> image = grab->GetOutput();

    QTemporaryDir scratch;
    const QString dir = qEnvironmentVariable("KELD_SCREENSHOT_DIR", scratch.path());
    QDir().mkpath(dir);
    vtkNew<vtkPNGWriter> writer;
    writer->SetFileName(QDir(dir).filePath(QString::fromLatin1(fileName)).toUtf8().constData());
    writer->SetInputData(image);
    writer->Write();
    return image;
}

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

        SystemObjectSpeakerRender object;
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
        renderer->AddActor(object.LineActor());
        renderer->AddActor(object.GetFOLMarker()->markerActor);
        renderer->AddActor(object.GetROLMarker()->markerActor);
        // Plan view: looking down z, x to the right.
        vtkSmartPointer<vtkImageData> image = Capture(renderer, {0, 0, 50}, {0, 1, 0}, "speaker-centre-line.png");

        auto pixel = [&image](int x, int y) { return PixelAt(image, x, y); };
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

    // A column's two beams in side view: each centre line (yellow) and edge
    // (magenta) leaves its model point at its own angle, dark between them,
    // and the column's own centre line is not drawn.
    void columnBeams()
    {
        QelProjectManager::GetCurrentInstance()->CreateProject(QString());
        QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
        project->projectSettings->centreLinesVisible = true;
        QVERIFY(LoadModel(QStringLiteral("Render Column")));
        LoudSpeakerData *data = PhysicalData(QStringLiteral("Render Column"));
        // Heights in millimetres: beam 1 from 0.5 m between 1 m and 0 m,
        // beam 2 from -0.5 m between 0 m and -1 m.
        data->lbc001[2] = 500;
        data->lbc004[2] = -500;
        data->lbp001[2] = 1000;
        data->lbp002[2] = 0;
        data->lbp004[2] = -1000;
        QVERIFY(project->CreateProcessor(QStringLiteral("KOL 96"), QStringLiteral("Array 1")));
        QelBeamControlSettings *beams = project->GetProcessorByName(QStringLiteral("Array 1"))->getBeamControlSettings();
        beams->setBeamType(QEL_BEAM_TYPE_TOP_SPLIT);
        beams->setAngle({20.0, 15.0});
        beams->setSpread({40.0, 10.0});

        ColumnObjectSpeakerRender column(QStringLiteral("Render Column"));
        // Beam centre lines take the centre-line colour: here the object's.
        column.SetColour(QelColour(1.0, 1.0, 0.0, 1.0));
        auto *cabinet = new QelFrontRearCenter;
        cabinet->transform->Scale(0.001, 0.001, 0.001);
        cabinet->rear[0] = -180;
        cabinet->cabinetCenterLine = true;
        cabinet->systemCenterLine = true;
        column.SetSpeakerFaceData({cabinet}); // the centre-line update draws the beams
        double start[4] = {0, 0, 0, 0}, end[4] = {0, 0, 0, 0}, centre[4] = {0, 0, 0, 0};
        column.getCenterLineDataForBeam(start, end, centre);
        QVERIFY2(std::fabs(centre[0]) < 1e-9 && std::fabs(centre[2]) < 1e-9, qPrintable(QString::number(centre[0])));

        vtkNew<vtkRenderer> renderer;
        for (vtkActor *actor : column.Actors())
            renderer->AddActor(actor);
        // Side view: looking along +y, x to the right, z up.
        vtkSmartPointer<vtkImageData> image = Capture(renderer, {0, -50, 0}, {0, 0, 1}, "column-beams.png");

        // One metre ahead of the column each line is at its start height less
        // tan(angle) metres (a positive angle aims down).
        auto heightAt = [](double z0, double degrees) { return z0 - std::tan(degrees * M_PI / 180.0); };
        struct Expected {
            const char *line;
            double z;
            bool edge;
        };
        const Expected lines[] = {
            {"beam 1", heightAt(0.5, 20), false}, {"beam 1 lower edge", heightAt(1.0, 0), true},
            {"beam 1 upper edge", heightAt(0.0, 40), true}, {"beam 2", heightAt(-0.5, 15), false},
            {"beam 2 lower edge", heightAt(0.0, 10), true}, {"beam 2 upper edge", heightAt(-1.0, 20), true}};
        const int x = toPixel(1.0);
        auto colourNear = [&](double z, bool edge) {
            int count = 0;
            for (int y = toPixel(z) - 3; y <= toPixel(z) + 3; ++y) {
                const Rgb c = PixelAt(image, x, y);
                const bool yellow = c.r > 150 && c.g > 150 && c.b < 80;
                const bool magenta = c.r > 150 && c.g < 80 && c.b > 150;
                count += edge ? magenta : yellow;
            }
            return count;
        };
        for (const Expected &e : lines)
            QVERIFY2(colourNear(e.z, e.edge) > 0, e.line);
        // Between the lines the picture is dark.
        for (double z : {0.6, 0.45, -0.35, -0.95}) {
            const Rgb c = PixelAt(image, x, toPixel(z));
            QVERIFY2(c.r + c.g + c.b < 60, qPrintable(QString::number(z)));
        }
        // Behind the column nothing is drawn: the lines start at its front.
        int behind = 0;
        for (int y = 0; y < kSize; y += 2) {
            const Rgb c = PixelAt(image, toPixel(-1.0), y);
            behind += c.r + c.g + c.b > 60;
        }
        QCOMPARE(behind, 0);
    }
};

QTEST_MAIN(TstSpeakerRender)
#include "tst_speaker_render.moc"
