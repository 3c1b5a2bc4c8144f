// The checks of the workflow tests catch what they are there to catch: a
// first hour's design (an extruded balcony, a cut wall, a flown array of
// eight, subwoofers and a system of every other kind, two processors, a
// microphone, a saved view) saved and reopened through the project file
// compares equal to itself, in metres and in feet, and each kind of change
// (an object moved, a splay changed, a link removed, a setting changed, a
// layer renamed, a microphone moved, a processor output tuned) is named; two
// maps a millionth of a dB apart differ at 1e-9 dB, and a point more or less
// is told; a picture in the legend's colours passes, a picture with a
// foreign colour inside the map fails, thin lines of other colours across the
// map are passed by; a map drawn by the renderer passes against the colours
// its legend shows and fails when drawn through another table.
#include "tests/Interfaces/RendererViewsFixture.h"
#include "tests/Layers/LayerTestObjects.h"
#include "tests/Project/GeometryPartFixture.h"
#include "tests/Project/InsertionFixture.h"
#include "tests/Project/SaveAndReopen.h"
#include "tests/Project/SystemBuilds.h"
#include "tests/Workflow/WorkflowChecks.h"

#include "Application/QelLookupTable.h"
#include "Application/QelUnitManager.h"
#include "Graphics/QelExtrudeModifierProperties.h"
#include "Graphics/QelModifier.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelViewManager.h"
#include "Graphics/QelViewport.h"
#include "MainWindow/QelCanvasManager.h"
#include "Prediction/QelListeningSurefaceData.h"
#include "Prediction/QelListeningSurfaceActor.h"
#include "Prediction/QelPrediction.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Project/QelProjectZipCreator.h"
#include "Project/QelProjectInfo.h"
#include "Project/QelProjectSettings.h"
#include "Systems/QelMicrophone.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <vtkActor.h>
#include <vtkCellArray.h>
#include <vtkDoubleArray.h>
#include <vtkLookupTable.h>
#include <vtkMapper.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <cmath>
#include <memory>

namespace {

enum class Change { MoveObject, ChangeSplay, RemoveLink, ChangeSetting, RenameLayer, MoveMicrophone, TuneOutput };

// A meshed surface as a prediction leaves it on the first layer: the points,
// the cells (triangles, or single points) and the level at each point.
QelListeningSurefaceData *Surface(vtkPoints *points, vtkCellArray *cells, vtkDoubleArray *levels, bool triangles,
                                  const QString &objectId, int face)
{
    vtkPolyData *mesh = vtkPolyData::New();
    mesh->SetPoints(points);
    if (triangles)
        mesh->SetPolys(cells);
    else
        mesh->SetVerts(cells);
    mesh->GetPointData()->SetScalars(levels);
    auto *surface = new QelListeningSurefaceData;
    surface->polyData = mesh;
    surface->layerName = QStringLiteral("Layer 0");
    surface->objectId = objectId;
    surface->faceId = face;
    return surface;
}

// A row of n points, point i at level 60 + i / 2 dB.
QelListeningSurefaceData *Row(const QString &objectId, int face, int n)
{
    vtkNew<vtkPoints> points;
    vtkNew<vtkCellArray> cells;
    vtkNew<vtkDoubleArray> levels;
    for (int i = 0; i < n; ++i) {
        points->InsertNextPoint(i, 0.0, 0.0);
        levels->InsertNextValue(60.0 + 0.5 * i);
        const vtkIdType vertex = i;
        cells->InsertNextCell(1, &vertex);
    }
    return Surface(points, cells, levels, false, objectId, face);
}

// A meshed floor of 20 x 10 m in triangles of 1 m, its level rising from
// 55 dB at x0 to 105 dB 20 m on (past both ends of a 60 to 100 dB scale) and
// waving across y: the map's colours run along the whole legend.
QelListeningSurefaceData *SlopedFloor(const QString &objectId, double x0, double y0)
{
    vtkNew<vtkPoints> points;
    vtkNew<vtkCellArray> cells;
    vtkNew<vtkDoubleArray> levels;
    const int nx = 21, ny = 11;
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            points->InsertNextPoint(x0 + i, y0 + j, 0.0);
            levels->InsertNextValue(55.0 + 2.5 * i + 2.0 * std::sin(j * 0.9));
        }
    }
    for (int j = 0; j + 1 < ny; ++j) {
        for (int i = 0; i + 1 < nx; ++i) {
            const vtkIdType p = j * nx + i;
            const vtkIdType a[3] = {p, p + 1, p + nx + 1};
            const vtkIdType b[3] = {p, p + nx + 1, p + nx};
            cells->InsertNextCell(3, a);
            cells->InsertNextCell(3, b);
        }
    }
    return Surface(points, cells, levels, true, objectId, 0);
}

// The pressure-map table of 256 colours with its caps, as the legend lays it out.
QVector<QColor> JetLegend()
{
    QelLookupTable::GetInstance()->BuildLookupTable("jetMatlabColorMap", 256, true);
    auto *table = vtkLookupTable::SafeDownCast(QelLookupTable::GetInstance()->GetLookupTable("jetMatlabColorMap"));
    QVector<QColor> colours{Qt::black};
    if (table) {
        for (vtkIdType i = 0; i < table->GetNumberOfTableValues(); ++i) {
            const double *c = table->GetTableValue(i);
            colours << QColor::fromRgbF(c[0], c[1], c[2]);
        }
    }
    colours << Qt::white;
    return colours;
}

QColor Blend(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(a.redF() + t * (b.redF() - a.redF()), a.greenF() + t * (b.greenF() - a.greenF()),
                            a.blueF() + t * (b.blueF() - a.blueF()));
}

} // namespace

Q_DECLARE_METATYPE(Change)

class TestWorkflowChecks : public QObject
{
    Q_OBJECT

    SystemModels models;
    std::unique_ptr<InsertionFixture> f;
    QTemporaryDir folder;
    QString riserId, floorId, balconyId, mainId;

    // The venue and systems of a first hour's design, with one of each thing
    // the snapshot reads: a layer of our own; a floor and a balcony (a plate
    // extruded upwards) with listening surfaces, a riser, a group of blocks and
    // a wall with a doorway cut by a subtraction; a flown array of eight
    // cabinets and a pair of ground-stacked subwoofers fed by two processors;
    // a microphone, a saved view and settings off their defaults.
    void BuildDesign()
    {
        using namespace GeometryFixture;
        QelProject *p = f->project;
        QelLayerManager *layers = p->layerManager;
        QVERIFY(NewNamedLayer(layers));
        QelLayer *stage = NewNamedLayer(layers, "Stage");
        QVERIFY(stage);
        stage->SetLayerColor(0.125, 0.5, 0.75, 1);
        QelLayer *first = layers->GetLayerWithName("Layer 0");
        QVERIFY(first);

        QelObject *floor = AddSized(p, first, QEL_RECTANGLE, 11, QStringLiteral("Floor"), 0, 0, 0, {20, 30, 0, 20, 1, 1});
        QVERIFY(floor && floor->GetNumberOfFaces() >= 1);
        floor->SetFaceAsListeningSurface(0, 1, 1.2, true, false);
        floorId = floor->GetObjectGUID();

        QelObject *plate = AddSized(p, first, QEL_RECTANGLE, 12, QStringLiteral("Balcony"), 0, 12, 4, {20, 6, 0, 20, 1, 1});
        QVERIFY(plate);
        p->setPickedIdList({plate->GetObjectGUID()});
        QelExtrudeModifierProperties extrude;
        extrude.setExtrusionType(QEL_LINEAR_EXTRUSION);
        extrude.setLengthInZ(0.5);
        p->SetExtrudePropsToPickedObjects(&extrude);
        QelModifier extrusion;
        QCOMPARE(extrusion.PerformExtrudeOperation(p), 0);
        QCOMPARE(p->getPickedIdList().size(), 1);
        QelObject *balcony = p->GetObjectById(p->getPickedIdList().first());
        QVERIFY(balcony && balcony->GetNumberOfFaces() >= 2);
        QVERIFY(p->RenameObject(balcony, QStringLiteral("Balcony")));
        balcony->SetFaceAsListeningSurface(1, 1, 1.2, true, false);
        balconyId = balcony->GetObjectGUID();
        p->setPickedIdList({});

        QelObject *riser = AddRiser(p, stage);
        QVERIFY(riser);
        riserId = riser->GetObjectGUID();
        // The riser moved 0.5 m along x as the object settings move a picked
        // object: the move goes into its transform, where a reopened object
        // has it in its drawing data.
        QelPrimitiveProperties typed;
        typed.SetType(QEL_CUBOID);
        typed.DeepCopy(riser->GetPrimitiveProperties());
        typed.setX(2.5f);
        p->setPickedIdList({riserId});
        p->SetPropertiesToPickedObjects(&typed);
        p->setPickedIdList({});
        QVERIFY(qAbs(riser->GetPrimitiveProperties()->getX() - 2.5f) < 1e-6f);
        QVERIFY(AddBlocks(p, stage));

        QelObject *wall = AddSized(p, first, QEL_CUBOID, 13, QStringLiteral("Wall"), 0, -15, 2, {20, 0.3f, 4, 0.3f, 1, 1});
        QelObject *doorway = AddSized(p, first, QEL_CUBOID, 14, QStringLiteral("Doorway"), 0, -15, 1, {2, 1, 2, 1, 1, 1});
        QVERIFY(wall && doorway);
        p->setPickedIdList({wall->GetObjectGUID(), doorway->GetObjectGUID()});
        QelModifier subtraction;
        QCOMPARE(subtraction.PerformBooleanOperation(p, QEL_MODIFIERS_SUBTRACTION), int(QelModifier::SUBTRACT_READY));
        QCOMPARE(subtraction.PerformSubtract(p, doorway, true), 0);
        QCOMPARE(p->getPickedIdList().size(), 1);
        QelObject *cut = p->GetObjectById(p->getPickedIdList().first());
        QVERIFY(cut && cut->GetPrimitiveType() == QEL_MODIFIED_OBJECT);
        p->setPickedIdList({});

        QVERIFY(p->CreateProcessor(QStringLiteral("Orbel 616"), QStringLiteral("Amp 1")));
        QVERIFY(p->CreateProcessor(QStringLiteral("Orbel 616"), QStringLiteral("Amp 2")));
        // The first output of the first processor tuned off its defaults.
        QelDeviceConfigurationSettings *amp = p->GetProcessorByName(QStringLiteral("Amp 1"));
        QVERIFY(amp && amp->getOutputProcessing());
        QelOutputChannel *output = amp->getOutputProcessing()->GetChannelAt(0);
        QVERIFY(output && output->getChannelSettings());
        output->getChannelSettings()->setGain(-3.5f);
        output->getChannelSettings()->setDelay(12.25f);
        output->getChannelSettings()->setIsHighPassEnabled(true);
        output->getChannelSettings()->setHighPassFrequency(80.0f);
        QStringList splays, models;
        QList<double> angles;
        QList<bool> lines;
        for (int i = 0; i < 8; ++i) {
            splays << QStringLiteral("%1\u00B0").arg(i == 0 ? 0 : i);
            angles << (i == 0 ? 0.0 : -double(i));
            models << this->models.plain;
            lines << false;
        }
        QelSystemLoudSpeakerArray *record = NewRecord(SystemKind::Flown, QStringLiteral("Main L"), splays);
        const QList<QelSystemLoudSpeakerElement *> cabinets = record->getLsSystemelement();
        QCOMPARE(cabinets.size(), 8);
        for (int i = 0; i < cabinets.size(); ++i) {
            cabinets[i]->setModel(this->models.plain);
            cabinets[i]->setProcessorName(QStringLiteral("Amp 1"));
            cabinets[i]->setOutputChannel(QStringLiteral("Out %1").arg(i / 4 + 1));
        }
        record->setCountModel({{this->models.plain, 8}});
        record->getAnchor()->setType(KindTypeText(SystemKind::Flown));
        SetLayerOfRecord(record, stage->GetGUID());
        p->flownArrays.insert(QStringLiteral("Main L"), record);
        const double hang[3] = {-6.0, 2.0, 9.0}, aim[3] = {0.0, -4.0, 10.0};
        QVERIFY(p->AddLoudSpeaker(hang, aim, models, angles, "Stage", true, QStringLiteral("Main L"), false, lines, 0, 0,
                                  0, {}, false, QEL_ANCHOR_FRONT_CENTER_TOP, QEL_SPEAKER_FLOWN));

        mainId = p->loudspeakerObjects.value(QStringLiteral("Main L"))->GetObjectGUID();
        QelSystemLoudSpeakerArray *subs = nullptr;
        QVERIFY(InsertSystem(p, this->models, SystemKind::GroundStacked, QStringLiteral("Subs"), "Stage", &subs));
        SetLayerOfRecord(subs, stage->GetGUID());
        for (QelSystemLoudSpeakerElement *cabinet : subs->getLsSystemelement()) {
            cabinet->setProcessorName(QStringLiteral("Amp 2"));
            cabinet->setOutputChannel(QStringLiteral("Out 1"));
        }
        // One system of each other kind, fills and delays of the design.
        int n = 0;
        for (SystemKind kind : {SystemKind::PointSource, SystemKind::NPointSource, SystemKind::Single,
                                SystemKind::Gradient}) {
            QelSystemLoudSpeakerArray *fill = nullptr;
            QVERIFY2(InsertSystem(p, this->models, kind, QStringLiteral("Fill %1").arg(++n), "Stage", &fill),
                     qPrintable(KindNameText(kind)));
            SetLayerOfRecord(fill, stage->GetGUID());
        }

        const QString mic = QStringLiteral("Mic 1");
        p->microphones.insert(mic, new QelMicrophone(mic, stage->GetLayerIndex(), stage->GetGUID(), 1.25f, -2.5f, 1.2f));
        p->microphoneNames << mic;
        const double at[3] = {1.25, -2.5, 1.2}, zero[3] = {0.0, 0.0, 0.0};
        QVERIFY(p->AddLoudSpeaker(at, zero, {QStringLiteral("Microphone")}, {0.0}, "Stage", false, mic, false, {false},
                                  0, 0, 0, {}, false, 0, QEL_SPEAKER_MICROPHONE));
        p->currentMicrophoneName = mic;

        QelViewport *camera = p->viewManager->CreateViewport(QEL_VIEW_TYPES_FRONT, QStringLiteral("From FOH"), false);
        QVERIFY(camera);
        camera->isStandardView = false;
        camera->cameraX = 12.5f;
        camera->zoomRatio = 3.25;

        p->projectSettings->temperature = 21.5f;
        p->projectSettings->showAnnotations = true;
        p->projectSettings->sizeOfTriangle = 0.5;
        // Typed, not automatic: the range is the file's.
        p->projectSettings->attenuationRangeAuto = false;
        p->projectSettings->attenuationRange = 18.0f;
        p->projectInfo->projectTitle = QStringLiteral("First hour");
    }

    // The reopened design the earlier case left, or a new one saved and reopened.
    QelProject *Reopened()
    {
        if (!f) {
            f.reset(new InsertionFixture);
            QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(f->project);
            BuildDesign();
            if (QTest::currentTestFailed() || !SaveAndReopen(folder.filePath(QStringLiteral("Reopened.keld"))))
                return nullptr;
        }
        return QelProjectManager::GetCurrentInstance()->GetActiveProject();
    }

    // Makes the change on the project; returns the start of the place a
    // difference must name.
    QString Make(Change change, QelProject *p)
    {
        switch (change) {
        case Change::MoveObject: {
            QelObject *riser = p->GetObjectById(riserId);
            if (!riser)
                return QStringLiteral("no riser");
            QelPrimitiveProperties *properties = riser->GetPrimitiveProperties();
            properties->setX(properties->getX() + 0.01f);
            riser->ApplyPrimitiveProperties(true, false);
            return QStringLiteral("object ") + riserId + QStringLiteral(" / x");
        }
        case Change::ChangeSplay:
            p->flownArrays.value(QStringLiteral("Main L"))->getLsSystemelement().at(1)->setSplayAngle(
                QStringLiteral("4\u00B0"));
            return QStringLiteral("system Main L / cabinet 2 / splay");
        case Change::RemoveLink:
            p->flownArrays.value(QStringLiteral("Main L"))->getLsSystemelement().at(1)->setProcessorName(
                QStringLiteral("Select Processor"));
            return QStringLiteral("system Main L / cabinet 2 / link");
        case Change::ChangeSetting:
            p->projectSettings->pressureMapOpacity = 0.5;
            return QStringLiteral("settings / pressureMapOpacity");
        case Change::RenameLayer: {
            QelLayer *stage = p->layerManager->GetLayerWithName("Stage");
            if (!stage)
                return QStringLiteral("no stage");
            stage->SetLayerName("Balcony");
            return QStringLiteral("layer ") + stage->GetGUID() + QStringLiteral(" / name");
        }
        case Change::TuneOutput:
            p->GetProcessorByName(QStringLiteral("Amp 2"))->getOutputProcessing()->GetChannelAt(1)->getChannelSettings()->setGain(2.0f);
            return QStringLiteral("deviceconfiguration.xml:DEVICECONFIGURATION/SignalProcessor[DeviceName=Amp 2]/Output2_Gain");
        case Change::MoveMicrophone:
            p->microphones.value(QStringLiteral("Mic 1"))->z = 1.7f;
            return QStringLiteral("microphone Mic 1 / position");
        }
        return QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(models.Load());
        QVERIFY(folder.isValid());
    }
    void cleanupTestCase()
    {
        f.reset();
        QelCanvasManager::DeleteCanvasManager();
        ReleaseChainRegistry();
    }

    // Saved, reopened through the project file: equal, in the live objects
    // and in every part the file writes; in feet the file's six digits are
    // fewer than a metre's, and every length comes back a little off.
    void reopenedDesignIsEqual_data()
    {
        QTest::addColumn<bool>("feet");
        QTest::newRow("metres") << false;
        QTest::newRow("feet") << true;
    }

    void reopenedDesignIsEqual()
    {
        QFETCH(bool, feet);
        f.reset();
        QelCanvasManager::DeleteCanvasManager();
        QelUnitManager::ResetToDefaults();
        f.reset(new InsertionFixture);
        QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(f->project);
        BuildDesign();
        if (QTest::currentTestFailed())
            return;
        if (feet) {
            QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, QStringLiteral("Feet"));
            f->project->projectSettings->distanceUnit = QStringLiteral("Feet");
        }
        const ProjectSnapshot saved = TakeProjectSnapshot(f->project);
        // Every kind of thing the design holds is in the snapshot, with its value.
        const QStringList expected{
            QStringLiteral("object %1 / face 0 / prediction\t1").arg(floorId),
            QStringLiteral("object %1 / face 1 / listening offset\t~1.2").arg(balconyId),
            QStringLiteral("object %1 / name\tBalcony").arg(balconyId),
            QStringLiteral("system Main L / cabinets\t8"),
            QStringLiteral("system Main L / cabinet 8 / splay\t7"),
            QStringLiteral("system Main L / cabinet 8 / link\tAmp 1 / Out 2"),
            QStringLiteral("system Subs / kind\tground stacked"),
            QStringLiteral("system Subs / cabinet 1 / link\tAmp 2 / Out 1"),
            QStringLiteral("processors / order\tAmp 1|Amp 2"),
            QStringLiteral("processor Amp 2 / type\tOrbel 616"),
            QStringLiteral("microphone Mic 1 / position\t~1.25 -2.5 1.2000000476837158"),
            QStringLiteral("settings / sizeOfTriangle\t~0.5"),
            QStringLiteral("settings / attenuationRange\t~18"),
            QStringLiteral("view From FOH / zoom\t~3.25"),
            QStringLiteral("project properties / title\tFirst hour"),
            QStringLiteral("loudspeaker.xml:Loudspeakers/FlownLSArray[gUID=%1]/FlownLSElement[8]/SplayAngle\t~7").arg(mainId),
        };
        for (const QString &line : expected)
            QVERIFY2(saved.lines.contains(line), qPrintable(line));
        for (const char *part : {"project.xml:", "geometry.xml:", "deviceconfiguration.xml:", "microphone.xml:", "file "})
            QVERIFY2(std::any_of(saved.lines.begin(), saved.lines.end(),
                                 [part](const QString &line) { return line.startsWith(QLatin1String(part)); }),
                     part);
        QelProject *reopened = SaveAndReopen(folder.filePath(feet ? QStringLiteral("Feet.keld") : QStringLiteral("Design.keld")));
        QVERIFY(reopened);
        // The snapshot of the saved project was taken before the save: the
        // save itself changes nothing it covers.
        const ProjectSnapshot back = TakeProjectSnapshot(reopened);
        const QStringList differences = SnapshotDifferences(saved, back);
        // Test messages are cut short: every difference goes to the log.
        for (const QString &difference : differences)
            qWarning("%s", qPrintable(difference));
        QVERIFY2(differences.isEmpty(), qPrintable(QStringLiteral("%1 differences").arg(differences.size())));
        QVERIFY2(f->shown.isEmpty(), qPrintable(f->shown.value(0).text));
        // The snapshot does not hang on the order of the project's lists.
        ProjectSnapshot shuffled = back;
        std::reverse(shuffled.lines.begin(), shuffled.lines.end());
        QVERIFY(SnapshotDifferences(shuffled, back).isEmpty());
    }

    // Each change of the reopened design is named by the live walk and,
    // where the file keeps it, by the part that keeps it.
    void changeIsNamed_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("part");
        QTest::newRow("object moved") << Change::MoveObject << QStringLiteral("geometry.xml:Geometries/Geometry[gUID=");
        QTest::newRow("splay changed") << Change::ChangeSplay
                                       << QStringLiteral("loudspeaker.xml:Loudspeakers/FlownLSArray[gUID={main}]/FlownLSElement[2]/SplayAngle");
        QTest::newRow("link removed") << Change::RemoveLink
                                      << QStringLiteral("loudspeaker.xml:Loudspeakers/FlownLSArray[gUID={main}]/FlownLSElement[2]/ProcessorName");
        QTest::newRow("setting changed") << Change::ChangeSetting << QStringLiteral("project.xml:KELD3D/");
        QTest::newRow("layer renamed") << Change::RenameLayer << QStringLiteral("project.xml:KELD3D/layers");
        QTest::newRow("microphone moved") << Change::MoveMicrophone
                                          << QStringLiteral("project.xml:KELD3D/microphones/microphone/z");
        QTest::newRow("processor output tuned") << Change::TuneOutput
                                                << QStringLiteral("deviceconfiguration.xml:DEVICECONFIGURATION/SignalProcessor[DeviceName=Amp 2]/Output2_Gain");
    }

    void changeIsNamed()
    {
        QFETCH(Change, change);
        QFETCH(QString, part);
        part.replace(QStringLiteral("{main}"), mainId);
        QelProject *p = Reopened();
        QVERIFY(p);
        const ProjectSnapshot before = TakeProjectSnapshot(p);
        const QString place = Make(change, p);
        const QString prefix = place + QLatin1Char(':');
        const ProjectSnapshot after = TakeProjectSnapshot(p);
        const QStringList differences = SnapshotDifferences(before, after);
        const QString all = differences.join('\n');
        const bool named = std::any_of(differences.begin(), differences.end(),
                                       [&](const QString &d) { return d.startsWith(prefix); });
        QVERIFY2(named, qPrintable(place + QStringLiteral(" not in:\n") + all));
        const bool inPart = std::any_of(differences.begin(), differences.end(),
                                        [&](const QString &d) { return d.startsWith(part); });
        QVERIFY2(inPart, qPrintable(part + QStringLiteral(" not in:\n") + all));
        // Compared with itself, the changed project is equal.
        QVERIFY(SnapshotDifferences(after, TakeProjectSnapshot(p)).isEmpty());
    }

    // Numbers the file keeps to six digits are compared to that precision;
    // texts and whole numbers exactly.
    void sixDigitValuesCompareToTheirPrecision_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("reopened");
        QTest::addColumn<bool>("equal");
        QTest::newRow("the file's rounding") << "~8" << "~7.9999900000000004" << true;
        QTest::newRow("a millimetre at 8 m") << "~8" << "~8.0009999999999994" << false;
        QTest::newRow("exact number") << "8" << "8.0000001" << false;
        QTest::newRow("text") << "Amp 1" << "Amp 2" << false;
        QTest::newRow("lists") << "~1 2 3" << "~1 2 3.00001" << true;
        QTest::newRow("list lengths") << "~1 2 3" << "~1 2" << false;
    }

    void sixDigitValuesCompareToTheirPrecision()
    {
        QFETCH(QString, saved);
        QFETCH(QString, reopened);
        QFETCH(bool, equal);
        const ProjectSnapshot a{{QStringLiteral("value\t") + saved}}, b{{QStringLiteral("value\t") + reopened}};
        const QStringList differences = SnapshotDifferences(a, b);
        QCOMPARE(differences.isEmpty(), equal);
        if (!equal)
            QVERIFY2(differences.first().startsWith(QStringLiteral("value: saved")), qPrintable(differences.first()));
        // A place on one side only is named as such.
        const QStringList missing = SnapshotDifferences(a, ProjectSnapshot{});
        QCOMPARE(missing.size(), 1);
        QVERIFY(missing.first().contains(QStringLiteral("missing in the reopened project")));
    }

    // The map's levels per mesh point, read from the prediction's surfaces.
    void mapSamplesDifferAtTheirTolerance()
    {
        QelProject *p = Reopened();
        QVERIFY(p && p->prediction);
        p->prediction->ClearListeningSurfaces();
        QVERIFY(MapSamples(p).isEmpty());
        p->prediction->AddListeningSurfaceData(Row(riserId, 0, 5));
        p->prediction->AddListeningSurfaceData(Row(QStringLiteral("{unknown}"), 0, 3));
        const QVector<MapSample> first = MapSamples(p);
        QCOMPARE(first.size(), 8);
        // Surfaces by name: the riser's face before the layer surface.
        QCOMPARE(first.at(0).surface, QStringLiteral("Riser (%1) face 0").arg(riserId));
        QCOMPARE(first.at(4).point, 4);
        QCOMPARE(first.at(4).level, 62.0);
        QVERIFY(first.at(5).surface.startsWith(QStringLiteral("layer surface Layer 0")));
        QVERIFY(MapDifferences(first, MapSamples(p), 1e-9).isEmpty());

        QVector<MapSample> second = first;
        second[2].level += 1e-6;
        QStringList differences = MapDifferences(first, second, 1e-9);
        QCOMPARE(differences.size(), 1);
        QVERIFY2(differences.first().startsWith(first.at(2).surface + QStringLiteral(" point 2:")),
                 qPrintable(differences.first()));
        QVERIFY(MapDifferences(first, second, 1e-5).isEmpty());

        // A point less, and a surface gone.
        second = first;
        second.removeAt(4);
        differences = MapDifferences(first, second, 1e-9);
        QVERIFY2(differences.value(0).contains(QStringLiteral("5 points, then 4")), qPrintable(differences.join('\n')));
        second = first.mid(0, 5);
        differences = MapDifferences(first, second, 1e-9);
        QCOMPARE(differences.size(), 1);
        QVERIFY(differences.first().contains(QStringLiteral("only in the first map")));
        p->prediction->ClearListeningSurfaces();
    }

    // Pictures of a map: a gradient along the legend's colours with blends of
    // neighbouring colours, on the view's background, with a grey object and
    // a thin green axis across; then the same with a patch of a foreign
    // colour, with a map in greys, with the map in another table.
    void mapPixelsAgainstTheLegend_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("passes");
        QTest::newRow("right colours") << QString() << true;
        QTest::newRow("foreign patch") << QStringLiteral("patch") << false;
        QTest::newRow("greys") << QStringLiteral("grey") << false;
        QTest::newRow("another table") << QStringLiteral("hue") << false;
    }

    void mapPixelsAgainstTheLegend()
    {
        QFETCH(QString, fault);
        QFETCH(bool, passes);
        const QVector<QColor> legend = JetLegend();
        QCOMPARE(legend.size(), 258);
        const QColor background(26, 26, 26);
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(background);
        // The map: 256 columns, each a blend between two legend colours a
        // few entries apart (a triangle across a steep slope).
        for (int x = 0; x < 256; ++x) {
            for (int y = 20; y < 180; ++y) {
                const int a = 1 + x, b = std::min(256, a + 8);
                QColor colour = Blend(legend[a], legend[b], (y - 20) / 160.0);
                if (fault == QLatin1String("grey"))
                    colour = QColor(qGray(colour.rgb()), qGray(colour.rgb()), qGray(colour.rgb()));
                if (fault == QLatin1String("hue"))
                    colour = QColor::fromHsvF(0.667 * (1.0 - x / 255.0), 1.0, 1.0);
                image.setPixelColor(20 + x, y, colour);
            }
        }
        QPainter painter(&image);
        // A venue object in the first layer's colour, and its shadow side.
        painter.fillRect(QRect(30, 100, 40, 30), QColor(194, 175, 144));
        painter.fillRect(QRect(70, 100, 20, 30), QColor(97, 88, 72));
        painter.setPen(QPen(QColor(0, 255, 0), 2));
        painter.drawLine(20, 60, 276, 60);
        if (fault == QLatin1String("patch"))
            painter.fillRect(QRect(150, 120, 12, 12), QColor(255, 0, 255));
        painter.end();

        const MapPixelReport report = CheckMapPixels(image, legend, background);
        if (fault == QLatin1String("grey")) {
            // Nothing of the picture but the axis is drawn in map colours.
            QVERIFY2(report.mapPixels < 1000, qPrintable(report.detail));
            return;
        }
        QVERIFY2(report.mapPixels > 30000, qPrintable(report.detail));
        QCOMPARE(report.pixelsOffLegend == 0, passes);
        if (fault == QLatin1String("patch")) {
            // The patch's inside, two pixels in from its edge.
            QCOMPARE(report.pixelsOffLegend, 8 * 8);
            QVERIFY2(report.detail.contains(QStringLiteral("rgb(255, 0, 255)")), qPrintable(report.detail));
        }
        if (fault == QLatin1String("hue"))
            QVERIFY2(report.pixelsOffLegend > 5000, qPrintable(report.detail));
        // Without a legend every map pixel is foreign.
        if (passes)
            QVERIFY(CheckMapPixels(image, {}, background).pixelsOffLegend > 0);

        if (!fault.isEmpty())
            return;
        // Every colour of the scale, caps excepted, is a map colour.
        QImage scale(256, 10, QImage::Format_RGB32);
        for (int x = 0; x < 256; ++x)
            for (int y = 0; y < 10; ++y)
                scale.setPixelColor(x, y, legend[1 + x]);
        const MapPixelReport whole = CheckMapPixels(scale, legend, background);
        QCOMPARE(whole.mapPixels, 2560);
        QCOMPARE(whole.pixelsOffLegend, 0);
    }

    // The real views: a map drawn by the renderer passes against the colours
    // its legend shows, in the four views and in the single view; drawn
    // through another colour table it fails.
    void renderedMapAgainstItsLegend()
    {
        f.reset();
        QelCanvasManager::DeleteCanvasManager();
        RendererViewsFixture views(true);
        QVERIFY(views.exposed);
        QelProjectSettings *settings = views.project->projectSettings;
        settings->splOrAttenuation = 0;
        settings->splMaxValue = 100.0f;
        settings->splRange = 40.0f;
        settings->splMaxValueDefault = 100.0;
        settings->splRangeDefault = 40.0;
        settings->colorPalette = 0;
        QVERIFY(LegendColours(nullptr).isEmpty());
        views.project->prediction->AddListeningSurfaceData(SlopedFloor(QStringLiteral("{floor}"), -10.0, -5.0));
        views.canvas->DisplayPressureMap(false);
        for (int view = 0; view < 4; ++view)
            views.LookDown(view, 0.0, 0.0, 7.0);
        // The legend lays its swatches out when it is drawn.
        views.Picture(0, QStringLiteral("workflow-checks-map"));
        const QVector<QColor> legend = LegendColours(nullptr);
        QCOMPARE(legend.size(), 258);
        QCOMPARE(legend.first(), QColor(Qt::black));
        QCOMPARE(legend.last(), QColor(Qt::white));
        double rgb[3];
        QelLookupTable::GetInstance()->GetLookupTable("jetMatlabColorMap")->GetColor(80.0, rgb);
        const QColor middle = QColor::fromRgbF(rgb[0], rgb[1], rgb[2]);
        QVERIFY(std::any_of(legend.begin(), legend.end(), [&](const QColor &c) {
            return std::abs(c.red() - middle.red()) <= 1 && std::abs(c.green() - middle.green()) <= 1 &&
                   std::abs(c.blue() - middle.blue()) <= 1;
        }));

        double background[3];
        views.RendererOf(0)->GetBackground(background);
        const QColor back = QColor::fromRgbF(background[0], background[1], background[2]);
        for (int view = 0; view < 4; ++view) {
            const QImage picture = views.Picture(view, QStringLiteral("workflow-checks-map-view%1").arg(view + 1));
            const MapPixelReport report = CheckMapPixels(picture, legend, back);
            // The floor covers about 150 x 95 of the view's 320 x 240 pixels.
            QVERIFY2(report.mapPixels > 8000, qPrintable(report.detail));
            QVERIFY2(report.pixelsOffLegend == 0, qPrintable(report.detail));
        }

        // Another table: the default rainbow of hues, red to blue.
        vtkNew<vtkLookupTable> rainbow;
        rainbow->SetRange(60.0, 100.0);
        rainbow->Build();
        for (QelListeningSurfaceActor *record : views.project->prediction->GetView1PressureMapActors())
            record->actor->GetMapper()->SetLookupTable(rainbow);
        const MapPixelReport wrong =
            CheckMapPixels(views.Picture(0, QStringLiteral("workflow-checks-wrong-table")), legend, back);
        QVERIFY2(wrong.pixelsOffLegend > 1000, qPrintable(wrong.detail));
    }
};

QTEST_MAIN(TestWorkflowChecks)
#include "tst_workflow_checks.moc"
