// Beams of a steered column: which model points and angles each column size
// and beam layout draws at, the second beam's visibility, the factor order of
// a beam line's transform, the edges drawn from the centre line's geometry,
// the processor lookup (compact type spellings, missing or foreign
// processors leave the beams alone), the empty and short cases, the object's
// transform appended once per actor, and the log lines.

#include "Application/QelConstants.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelFrontRearCenter.h"
#include "Graphics/QelObject.h"
#include "Processor/QelBeamControlSettings.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "Systems/QelSpeakerMathModel.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "tests/Graphics/SpeakerTestObject.h"
#include "tests/SpeakerData/LogTail.h"
#include "tests/Systems/SpeakerDataFixture.h"

#include <vtkCellArray.h>
#include <vtkDataSetMapper.h>
#include <vtkLinearTransform.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkTransform.h>

#include <QRegularExpression>
#include <QTest>

#include <array>
#include <cmath>

namespace {

const QString kColumn = QStringLiteral("Beam Test Column");

// Model points, millimetres: LBC-00n at (-90, 0, -100 n), LBP-00n at (0, 0, -1000 n).
QVector3D CentrePoint(int n) { return QVector3D(-90.0f, 0.0f, -100.0f * n); }
QVector3D EdgePoint(int n) { return QVector3D(0.0f, 0.0f, -1000.0f * n); }

enum LineBeamSpread { Centre1, Edge1, Edge2, Centre2, Edge3, Edge4, LineCount };

class ColumnObjectBeamSpread : public SpeakerTestObject
{
public:
    ColumnObjectBeamSpread() : SpeakerTestObject(QEL_SPEAKER_SINGLE)
    {
        isKOL = true;
        SetCabinetModels({kColumn});
    }
    // One cabinet in millimetres, placed in metres, aiming along +x.
    void AddCabinet()
    {
        auto *r = new QelFrontRearCenter;
        r->transform->Scale(0.001, 0.001, 0.001);
        r->rear[0] = -180.0;
        r->cabinetCenterLine = true;
        r->systemCenterLine = true;
        SetSpeakerFaceData({r});
    }
    // Two views' actors per line, as the system object makes them.
    void MakeBeamActors()
    {
        InitializeBeamObject();
        vtkPolyData *data[LineCount] = {beam1CenterLinePolyData, beamEdge1PolyData, beamEdge2PolyData,
                                        beam2CenterLinePolyData, beamEdge3PolyData, beamEdge4PolyData};
        for (int line = 0; line < LineCount; ++line) {
            vtkNew<vtkDataSetMapper> mapper;
            mapper->SetInputData(data[line]);
            for (int view = 0; view < 2; ++view) {
                QelActor *actor = QelActor::New();
                actor->SetMapper(mapper);
                List(line).push_back(actor);
            }
        }
    }
    std::vector<vtkActor *> &List(int line)
    {
        std::vector<vtkActor *> *lists[LineCount] = {&beamCenterLine1Actor, &beamEdge1Actor, &beamEdge2Actor,
                                                     &beamCenterLine2Actor, &beamEdge3Actor, &beamEdge4Actor};
        return *lists[line];
    }
    vtkPolyData *Data(int line) const
    {
        vtkPolyData *data[LineCount] = {beam1CenterLinePolyData, beamEdge1PolyData, beamEdge2PolyData,
                                        beam2CenterLinePolyData, beamEdge3PolyData, beamEdge4PolyData};
        return data[line];
    }
    void SetSecondBeamVisibility(bool visible)
    {
        for (int line : {Centre2, Edge3, Edge4})
            for (vtkActor *a : List(line))
                a->SetVisibility(visible);
    }
    std::vector<double> Spreads() const { return beamSpreads; }
    std::vector<double> Angles() const { return beamSpreadAngles; }
    std::vector<vtkActor *> CentreLineActors() const { return centerLineActors; }
    void AddCentreLineActor()
    {
        QelActor *actor = QelActor::New();
        vtkNew<vtkDataSetMapper> mapper;
        mapper->SetInputData(centerLinePolyData);
        actor->SetMapper(mapper);
        centerLineActors.push_back(actor);
    }
    void SetKol(bool kol) { isKOL = kol; }
    void ShowCentreLine() { showCenterLine = true; }
    std::vector<vtkActor *> AllBeamActors()
    {
        std::vector<vtkActor *> all;
        for (int line = 0; line < LineCount; ++line)
            all.insert(all.end(), List(line).begin(), List(line).end());
        return all;
    }
};

QelDeviceConfigurationSettings *AddProcessor(const QString &type, const QString &name)
{
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    if (!project->CreateProcessor(type, name))
        return nullptr;
    return project->GetProcessorByName(name);
}

// Reads a beam line's user transform T = P . translate(-c) . R . translate(c)
// back into the point P (millimetres) and the turn about y (degrees).
bool LinePlacement(vtkActor *actor, const double *centre, QVector3D &pointMm, double &degrees)
{
    vtkLinearTransform *t = actor ? actor->GetUserTransform() : nullptr;
    if (!t)
        return false;
    double minusC[3] = {-centre[0], -centre[1], -centre[2]}, p[3];
    t->TransformPoint(minusC, p);
    pointMm = QVector3D(float((p[0] + centre[0]) * 1000), float((p[1] + centre[1]) * 1000),
                        float((p[2] + centre[2]) * 1000));
    double x[3] = {1.0, 0.0, 0.0};
    t->TransformVector(x, x);
    if (std::fabs(x[1]) > 1e-9 || std::fabs(std::hypot(x[0], x[2]) - 1.0) > 1e-9)
        return false;
    degrees = std::atan2(-x[2], x[0]) * 180.0 / M_PI;
    return true;
}

using Placement = std::array<int, 3>; // model point numbers: centre line, lower edge, upper edge

} // namespace

#ifndef KELD_TEST_METATYPE_STD_ARRAY_INT_3
#define KELD_TEST_METATYPE_STD_ARRAY_INT_3
Q_DECLARE_METATYPE(Placement)
#endif

class TstBeamSpread : public QObject
{
    Q_OBJECT
private:
    LogTail log;

    static double *Centre(ColumnObjectBeamSpread &object)
    {
        static double start[4], end[4], centre[4];
        for (double *v : {start, end, centre})
            std::fill(v, v + 4, 0.0);
        object.getCenterLineDataForBeam(start, end, centre);
        return centre;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(LoadModel(kColumn));
        LoudSpeakerData *data = PhysicalData(kColumn);
        double(LoudSpeakerData::*centres[5])[3] = {&LoudSpeakerData::lbc001, &LoudSpeakerData::lbc002,
                                                   &LoudSpeakerData::lbc003, &LoudSpeakerData::lbc004,
                                                   &LoudSpeakerData::lbc005};
        double(LoudSpeakerData::*edges[4])[3] = {&LoudSpeakerData::lbp001, &LoudSpeakerData::lbp002,
                                                 &LoudSpeakerData::lbp003, &LoudSpeakerData::lbp004};
        for (int n = 1; n <= 5; ++n) {
            const QVector3D c = CentrePoint(n);
            std::copy_n(std::array<double, 3>{c.x(), c.y(), c.z()}.data(), 3, data->*centres[n - 1]);
        }
        for (int n = 1; n <= 4; ++n) {
            const QVector3D e = EdgePoint(n);
            std::copy_n(std::array<double, 3>{e.x(), e.y(), e.z()}.data(), 3, data->*edges[n - 1]);
        }
        log.open();
    }
    void init() { QelProjectManager::GetCurrentInstance()->CreateProject(QString()); }
    void cleanup() { QelProjectManager::DeleteInstance(); }

    // Beam 1 at angle 10 and spread 20, beam 2 at -5 and spread 30: centre
    // lines at the angle, edges at the angle -/+ half the spread.
    void layouts_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("beamType");
        QTest::addColumn<Placement>("beam1"); // {0, 0, 0}: nothing drawn
        QTest::addColumn<Placement>("beam2"); // {0, 0, 0}: not drawn
        QTest::addColumn<int>("secondShown"); // 0 hidden, 1 shown, -1 untouched
        const Placement none{0, 0, 0};
        QTest::newRow("32 single") << "KOL 32" << 0 << Placement{1, 1, 2} << none << 0;
        QTest::newRow("32 ignores a split") << "KOL 32" << 1 << Placement{1, 1, 2} << none << 0;
        QTest::newRow("32 compact spelling") << "KOL32" << 0 << Placement{1, 1, 2} << none << 0;
        QTest::newRow("64 single") << "KOL 64" << 0 << Placement{2, 1, 3} << none << 0;
        QTest::newRow("64 top split") << "KOL 64" << 1 << Placement{1, 1, 2} << Placement{3, 2, 3} << 1;
        QTest::newRow("64 bottom split: nothing") << "KOL 64" << 2 << none << none << -1;
        QTest::newRow("64 compact spelling") << "KOL64" << 1 << Placement{1, 1, 2} << Placement{3, 2, 3} << 1;
        QTest::newRow("96 single") << "KOL 96" << 0 << Placement{3, 1, 4} << none << 0;
        QTest::newRow("96 top split") << "KOL 96" << 1 << Placement{1, 1, 2} << Placement{4, 2, 4} << 1;
        QTest::newRow("96 bottom split") << "KOL 96" << 2 << Placement{2, 1, 3} << Placement{5, 3, 4} << 1;
        QTest::newRow("96 compact spelling") << "KOL96" << 2 << Placement{2, 1, 3} << Placement{5, 3, 4} << 1;
    }
    void layouts()
    {
        QFETCH(QString, type);
        QFETCH(int, beamType);
        QFETCH(Placement, beam1);
        QFETCH(Placement, beam2);
        QFETCH(int, secondShown);
        ColumnObjectBeamSpread object;
        object.AddCabinet();
        object.MakeBeamActors();
        // The second beam starts the other way round, so a change shows.
        object.SetSecondBeamVisibility(secondShown != 1);
        // The spelling of the type as an older project file left it.
        QelDeviceConfigurationSettings *processor =
            AddProcessor(QString(type).replace(QRegularExpression(QStringLiteral("KOL(\\d)")), QStringLiteral("KOL \\1")),
                         object.GetName());
        QVERIFY(processor);
        processor->setDeviceType(type);
        QelBeamControlSettings *beams = processor->getBeamControlSettings();
        QVERIFY(beams);
        beams->setAngle({10.0, -5.0});
        beams->setSpread({20.0, 30.0});
        beams->setBeamType(static_cast<QEL_BEAM_TYPE>(beamType));

        object.CalculateBeamSpread(object.GetName());
        QCOMPARE(object.Angles(), (std::vector<double>{10.0, -5.0}));
        QCOMPARE(object.Spreads(), (std::vector<double>{20.0, 30.0}));
        const double *centre = Centre(object);
        auto check = [&](int line, int pointNumber, bool edge, double angle) {
            for (vtkActor *actor : object.List(line)) {
                QVector3D point;
                double degrees = 0.0;
                if (pointNumber == 0) {
                    QVERIFY2(!actor->GetUserTransform(), qPrintable(QString::number(line)));
                    continue;
                }
                QVERIFY2(LinePlacement(actor, centre, point, degrees), qPrintable(QString::number(line)));
                const QVector3D expected = edge ? EdgePoint(pointNumber) : CentrePoint(pointNumber);
                QVERIFY2((point - expected).length() < 1e-3f,
                         qPrintable(QStringLiteral("line %1 at %2 %3 %4").arg(line).arg(point.x()).arg(point.y()).arg(point.z())));
                QVERIFY2(std::fabs(degrees - angle) < 1e-9, qPrintable(QStringLiteral("line %1 turned %2").arg(line).arg(degrees)));
            }
        };
        check(Centre1, beam1[0], false, 10.0);
        check(Edge1, beam1[1], true, 0.0);
        check(Edge2, beam1[2], true, 20.0);
        check(Centre2, beam2[0], false, -5.0);
        check(Edge3, beam2[1], true, -20.0);
        check(Edge4, beam2[2], true, 10.0);
        const bool expectedShown = secondShown == -1 ? true : secondShown == 1;
        for (int line : {Centre2, Edge3, Edge4})
            for (vtkActor *actor : object.List(line))
                QCOMPARE(bool(actor->GetVisibility()), expectedShown);
        // Beam 1's visibility belongs to the system object's switch.
        for (int line : {Centre1, Edge1, Edge2})
            for (vtkActor *actor : object.List(line))
                QVERIFY(actor->GetVisibility());
    }

    // The line is the column's centre line in the object's frame; its edges
    // draw a copy of that geometry.
    void lineGeometry()
    {
        ColumnObjectBeamSpread object;
        object.AddCabinet();
        object.MakeBeamActors();
        QelDeviceConfigurationSettings *processor = AddProcessor(QelConst::PROCESSOR_KOL_96, object.GetName());
        processor->getBeamControlSettings()->setBeamType(QEL_BEAM_TYPE_TOP_SPLIT);
        object.CalculateBeamSpread(object.GetName());
        for (int line : {Centre1, Edge1, Edge2, Centre2, Edge3, Edge4}) {
            vtkPolyData *data = object.Data(line);
            QCOMPARE(data->GetNumberOfPoints(), vtkIdType(2));
            QCOMPARE(data->GetNumberOfLines(), vtkIdType(1));
            double a[3], b[3];
            data->GetPoint(0, a);
            data->GetPoint(1, b);
            QVERIFY2(std::fabs(a[0]) < 1e-12 && std::fabs(b[0] - 200.0) < 1e-9 && b[1] == 0.0 && b[2] == 0.0,
                     qPrintable(QString::number(b[0])));
        }
        // The edges are copies, not the centre line itself.
        QVERIFY(object.Data(Edge1) != object.Data(Centre1));
    }

    // T = object . translate(P / 1000) . translate(-c) . Ry(angle) . translate(c):
    // the points worked out by hand for P = (1000, 0, 2000) mm, c = (1, 0, 0),
    // 90 degrees and the object moved by (5, 0, 0).
    void lineTransformOrder_data()
    {
        QTest::addColumn<QVector3D>("in");
        QTest::addColumn<QVector3D>("out");
        // (0,0,0) + c = (1,0,0); Ry(90) -> (0,0,-1); - c -> (-1,0,-1); + P -> (0,0,1); + object -> (5,0,1).
        QTest::newRow("origin") << QVector3D(0, 0, 0) << QVector3D(5, 0, 1);
        // (-1,0,0) + c = 0; stays; - c -> (-1,0,0); + P -> (0,0,2); + object -> (5,0,2).
        QTest::newRow("minus centre") << QVector3D(-1, 0, 0) << QVector3D(5, 0, 2);
        // (0,0,1) + c = (1,0,1); Ry(90) -> (1,0,-1); - c -> (0,0,-1); + P -> (1,0,1); + object -> (6,0,1).
        QTest::newRow("up one") << QVector3D(0, 0, 1) << QVector3D(6, 0, 1);
    }
    void lineTransformOrder()
    {
        QFETCH(QVector3D, in);
        QFETCH(QVector3D, out);
        ColumnObjectBeamSpread object;
        object.GetTransform()->Translate(5, 0, 0);
        double point[3] = {1000, 0, 2000}, centre[3] = {1, 0, 0};
        vtkSmartPointer<vtkTransform> t;
        t.TakeReference(object.CalculateBeamLineTransformation(point, 90.0, centre));
        QCOMPARE(t->GetReferenceCount(), 1);
        double p[3] = {in.x(), in.y(), in.z()};
        t->TransformPoint(p, p);
        QVERIFY2((QVector3D(p[0], p[1], p[2]) - out).length() < 1e-9f,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(p[0]).arg(p[1]).arg(p[2])));
        // A later move of the object does not reach a transform already made.
        object.GetTransform()->Translate(100, 0, 0);
        double again[3] = {in.x(), in.y(), in.z()};
        t->TransformPoint(again, again);
        QCOMPARE(again[0], p[0]);
    }

    // Without a processor of the column's name, with one outside the column
    // family, or after the processor is gone or renamed, the beams stay.
    void processorLookups()
    {
        ColumnObjectBeamSpread object;
        object.AddCabinet();
        object.MakeBeamActors();
        object.CalculateBeamSpread(object.GetName());
        QVERIFY(object.Spreads().empty());
        QVERIFY(!object.List(Centre1).front()->GetUserTransform());

        // Another family's processor draws nothing, whatever beam settings it carries.
        QVERIFY(AddProcessor(QelConst::PROCESSOR_ORBEL_408, object.GetName()));
        object.CalculateBeamSpread(object.GetName());
        for (int line = 0; line < LineCount; ++line) {
            QVERIFY(!object.List(line).front()->GetUserTransform());
            QCOMPARE(object.Data(line)->GetNumberOfPoints(), vtkIdType(0));
        }

        QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
        delete project->processors.take(object.GetName());
        QelDeviceConfigurationSettings *column = AddProcessor(QelConst::PROCESSOR_KOL_32, object.GetName());
        column->getBeamControlSettings()->setAngle({12.0});
        column->getBeamControlSettings()->setSpread({8.0});
        object.CalculateBeamSpread(object.GetName());
        vtkLinearTransform *placed = object.List(Centre1).front()->GetUserTransform();
        QVERIFY(placed);
        vtkNew<vtkMatrix4x4> before;
        before->DeepCopy(placed->GetMatrix());

        // Renamed: the column's name finds nothing, and nothing moves.
        project->processors.insert(QStringLiteral("Renamed"), project->processors.take(object.GetName()));
        column->getBeamControlSettings()->setAngle({40.0});
        object.CalculateBeamSpread(object.GetName());
        QCOMPARE(object.List(Centre1).front()->GetUserTransform(), placed);
        for (int i = 0; i < 16; ++i)
            QCOMPARE(placed->GetMatrix()->GetElement(i / 4, i % 4), before->GetElement(i / 4, i % 4));
        QCOMPARE(object.Angles(), std::vector<double>{12.0});

        // Without an active project nothing is looked up at all.
        QelProjectManager::DeleteInstance();
        object.CalculateBeamSpread(object.GetName());
        QCOMPARE(object.List(Centre1).front()->GetUserTransform(), placed);
    }

    // A 96-driver column switched from one beam to a top split: the second
    // beam shows and the first moves from LBC-003 to LBC-001.
    void switchToTopSplit()
    {
        ColumnObjectBeamSpread object;
        object.AddCabinet();
        object.MakeBeamActors();
        QelDeviceConfigurationSettings *processor = AddProcessor(QelConst::PROCESSOR_KOL_96, object.GetName());
        QelBeamControlSettings *beams = processor->getBeamControlSettings();
        beams->setAngle({0.0, 0.0});
        beams->setSpread({10.0, 10.0});
        beams->setBeamType(QEL_BEAM_TYPE_SINGLE);
        object.CalculateBeamSpread(object.GetName());
        const double *centre = Centre(object);
        QVector3D point;
        double degrees;
        QVERIFY(LinePlacement(object.List(Centre1).front(), centre, point, degrees));
        QVERIFY((point - CentrePoint(3)).length() < 1e-3f);
        QVERIFY(!object.List(Centre2).front()->GetVisibility());

        beams->setBeamType(QEL_BEAM_TYPE_TOP_SPLIT);
        object.CalculateBeamSpread(object.GetName());
        QVERIFY(LinePlacement(object.List(Centre1).front(), centre, point, degrees));
        QVERIFY((point - CentrePoint(1)).length() < 1e-3f);
        for (int line : {Centre2, Edge3, Edge4})
            QVERIFY(object.List(line).back()->GetVisibility());
    }

    // Lists shorter than the layout's beams: the missing angle and spread
    // read as 0 instead of past the end.
    void shortProcessorLists()
    {
        ColumnObjectBeamSpread object;
        object.AddCabinet();
        object.MakeBeamActors();
        QelBeamControlSettings *beams = AddProcessor(QelConst::PROCESSOR_KOL_64, object.GetName())->getBeamControlSettings();
        beams->setAngle({6.0});
        beams->setSpread({});
        beams->setBeamType(QEL_BEAM_TYPE_TOP_SPLIT);
        object.CalculateBeamSpread(object.GetName());
        const double *centre = Centre(object);
        QVector3D point;
        double degrees = -1;
        QVERIFY(LinePlacement(object.List(Edge1).front(), centre, point, degrees));
        QVERIFY(std::fabs(degrees - 6.0) < 1e-9); // spread 0: the edges lie on the line
        QVERIFY(LinePlacement(object.List(Centre2).front(), centre, point, degrees));
        QVERIFY(std::fabs(degrees) < 1e-9);
    }

    // What stops each size before it draws, with its log line and level.
    void nothingToDraw_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("missing"); // "faces", "model", "data"
        QTest::addColumn<bool>("debugLogs");
        QTest::addColumn<QStringList>("lines"); // expected among the log lines
        QTest::addColumn<bool>("secondHidden");
        QTest::newRow("32 no faces") << "KOL 32" << "faces" << true << QStringList{"faceDataList is NULL"} << false;
        QTest::newRow("64 no faces, always logged") << "KOL 64" << "faces" << false
                                                    << QStringList{"faceDataList is NULL"} << false;
        QTest::newRow("96 no faces, a debug line") << "KOL 96" << "faces" << false << QStringList{} << false;
        QTest::newRow("32 no model still hides beam 2") << "KOL 32" << "model" << true
                                                        << QStringList{"mathModel is NULL"} << true;
        QTest::newRow("96 no model") << "KOL 96" << "model" << true << QStringList{} << false;
        QTest::newRow("32 model without data") << "KOL 32" << "data" << true << QStringList{} << false;
        QTest::newRow("64 model without data") << "KOL 64" << "data" << true << QStringList{} << false;
    }
    void nothingToDraw()
    {
        QFETCH(QString, type);
        QFETCH(QString, missing);
        QFETCH(bool, debugLogs);
        QFETCH(QStringList, lines);
        QFETCH(bool, secondHidden);
        ColumnObjectBeamSpread object;
        if (missing != QLatin1String("faces"))
            object.AddCabinet();
        if (missing == QLatin1String("model"))
            object.SetMathModel(new QelSpeakerSystemMathModel);
        if (missing == QLatin1String("data"))
            object.GetMathModel()->GetSpeakerMathModel(0)->modelName = QStringLiteral("No Such Column");
        object.MakeBeamActors();
        object.SetSecondBeamVisibility(true);
        AddProcessor(type, object.GetName())->getBeamControlSettings()->setBeamType(QEL_BEAM_TYPE_TOP_SPLIT);
        QelUISettings::GetInstance()->SetEnableDebugLogs(debugLogs);
        log.mark();
        object.CalculateBeamSpread(object.GetName());
        const QStringList written = log.messages();
        QelUISettings::GetInstance()->SetEnableDebugLogs(true);
        for (const QString &line : lines)
            QVERIFY2(written.contains(line), qPrintable(written.join(" | ")));
        if (!debugLogs)
            QVERIFY2(written.size() == lines.size(), qPrintable(written.join(" | ")));
        for (int line = 0; line < LineCount; ++line) {
            QCOMPARE(object.Data(line)->GetNumberOfPoints(), vtkIdType(0));
            QVERIFY(!object.List(line).front()->GetUserTransform());
        }
        QCOMPARE(!object.List(Centre2).front()->GetVisibility(), secondHidden);
    }

    // The begin and end lines, the size line and the traced steps of a 32.
    void logLines()
    {
        ColumnObjectBeamSpread object;
        object.AddCabinet();
        object.MakeBeamActors();
        AddProcessor(QelConst::PROCESSOR_KOL_32, object.GetName());
        log.mark();
        object.CalculateBeamSpread(object.GetName());
        const QStringList written = log.messages();
        const QStringList expected{"Begin -> CalculateBeamSpread",
                                   "KOL32",
                                   "Begin -> UpdateBeamSpreadFor32",
                                   "beamCenterLine Transformation updated",
                                   "Edges number0",
                                   "beamCenterLine1Actor Not NULL",
                                   "Edge 1 Transformation updated",
                                   "Edges number1",
                                   "beamCenterLine1Actor Not NULL",
                                   "Edge 2 Transformation updated",
                                   "End   <- UpdateBeamSpreadFor32",
                                   "End   <- CalculateBeamSpread"};
        // Only the lines of this Part, in order; the transform's own pair is
        // written for each of the three lines.
        QStringList seen;
        for (const QString &line : written) {
            if (expected.contains(line))
                seen << line;
        }
        QCOMPARE(seen, expected);
        QCOMPARE(written.count(QStringLiteral("Begin -> CalculateBeamLineTransformation")), 3);
        QCOMPARE(written.count(QStringLiteral("End   <- CalculateBeamLineTransformation")), 3);

        log.mark();
        object.InitializeBeamObject();
        QCOMPARE(log.messages(), (QStringList{"Begin -> InitializeBeamObject", "End <- InitializeBeamObject"}));
    }

    // The object's transform is appended once to every beam actor, also
    // where the views' actors of one line share a transform.
    void appendObjectTransform()
    {
        ColumnObjectBeamSpread object;
        object.AddCabinet();
        object.MakeBeamActors();
        AddProcessor(QelConst::PROCESSOR_KOL_32, object.GetName())->getBeamControlSettings()->setAngle({30.0});
        object.CalculateBeamSpread(object.GetName());
        vtkActor *first = object.List(Centre1).at(0);
        vtkActor *second = object.List(Centre1).at(1);
        QCOMPARE(first->GetUserTransform(), second->GetUserTransform());
        double before[3] = {1, 2, 3};
        first->GetUserTransform()->TransformPoint(before, before);
        object.GetTransform()->Translate(0, 0, 10);
        object.UpdateBeamSpreadTransformation();
        for (vtkActor *actor : {first, second}) {
            double p[3] = {1, 2, -7}; // the object's move acts first
            actor->GetUserTransform()->TransformPoint(p, p);
            QVERIFY2(std::fabs(p[0] - before[0]) < 1e-9 && std::fabs(p[2] - before[2]) < 1e-9,
                     qPrintable(QStringLiteral("%1 %2").arg(p[0]).arg(p[2])));
        }
        // Actors without a transform of their own take the object's.
        vtkActor *bare = object.List(Centre2).front();
        double q[3] = {0, 0, 0};
        bare->GetUserTransform()->TransformPoint(q, q);
        QCOMPARE(q[2], 10.0);
    }

    // Fresh geometry on each initialisation; the actor lists are emptied but
    // their actors are left alive for whoever still shows them.
    void initialize()
    {
        ColumnObjectBeamSpread object;
        object.InitializeBeamObject();
        vtkPolyData *firstLine = object.Data(Centre1);
        QVERIFY(firstLine && firstLine->GetPoints() && firstLine->GetLines());
        for (int line = 0; line < LineCount; ++line)
            QVERIFY(object.Data(line));
        object.MakeBeamActors();
        QVERIFY(object.Data(Centre1) != firstLine);
        const std::vector<vtkActor *> made = object.AllBeamActors();
        object.InitializeBeamObject();
        for (int line = 0; line < LineCount; ++line)
            QVERIFY(object.List(line).empty());
        for (vtkActor *actor : made) {
            QCOMPARE(actor->GetReferenceCount(), 1);
            actor->Delete();
        }
    }

    // Beams drawn before any initialisation make their own geometry.
    void withoutInitialisation()
    {
        ColumnObjectBeamSpread object;
        object.AddCabinet();
        AddProcessor(QelConst::PROCESSOR_KOL_96, object.GetName())->getBeamControlSettings()->setBeamType(
            QEL_BEAM_TYPE_BOTTOM_SPLIT);
        object.CalculateBeamSpread(object.GetName());
        QCOMPARE(object.Data(Centre1)->GetNumberOfPoints(), vtkIdType(2));
        QCOMPARE(object.Data(Centre2)->GetNumberOfLines(), vtkIdType(1));
    }

    // The object's destruction releases its beam actors.
    void destructionReleasesActors()
    {
        vtkActor *held = nullptr;
        {
            ColumnObjectBeamSpread object;
            object.MakeBeamActors();
            held = object.List(Centre2).back();
            held->Register(nullptr);
            QCOMPARE(held->GetReferenceCount(), 2);
        }
        QCOMPARE(held->GetReferenceCount(), 1);
        held->Delete();
    }

    // A column's centre-line update draws its beams instead: the centre line
    // stays hidden, the beam lines are recomputed and coloured.
    void centreLineUpdateDrawsBeams_data()
    {
        QTest::addColumn<bool>("kol");
        QTest::newRow("column") << true;
        QTest::newRow("single loudspeaker") << false;
    }
    void centreLineUpdateDrawsBeams()
    {
        QFETCH(bool, kol);
        QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
        project->projectSettings->centreLinesVisible = true;
        project->projectSettings->showCentreLineColour = false;
        ColumnObjectBeamSpread object;
        object.SetKol(kol);
        object.ShowCentreLine();
        object.AddCentreLineActor();
        object.MakeBeamActors();
        for (int line : {Centre1, Centre2})
            object.List(line).front()->GetProperty()->SetColor(0.1, 0.1, 0.1);
        AddProcessor(QelConst::PROCESSOR_KOL_32, object.GetName())->getBeamControlSettings()->setAngle({15.0});
        object.AddCabinet(); // runs the centre-line update
        QCOMPARE(object.CentreLineActors().front()->GetVisibility() == 0, kol);
        QCOMPARE(object.Angles().empty(), !kol);
        QCOMPARE(bool(object.List(Centre1).front()->GetUserTransform()), kol);
        for (int line : {Centre1, Centre2})
            QCOMPARE(object.List(line).front()->GetProperty()->GetColor()[0] == 0.8, kol);
    }
};

QTEST_MAIN(TstBeamSpread)
#include "tst_beam_spread.moc"
