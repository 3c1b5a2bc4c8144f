// The drawn loudspeaker system following its cabinet model: the combined mesh
// of the elements in the system frame, the rearward head frame turned and
// moved back by its depth, the records' world transforms, the handle's
// pivot and reference point (also at the rear of a rear-referenced system),
// the anchor point with its single-precision guard, and the rear offset.

#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelAxesIndicator.h"
#include "Graphics/QelFrontRearCenter.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Systems/QelSpeakerMathModel.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "tests/Graphics/SpeakerTestObject.h"
#include "tests/Systems/SpeakerDataFixture.h"

#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkTransform.h>

#include <QTest>

#include <memory>

namespace {

const QString kCabinet = QStringLiteral("Plain Cabinet");
const QString kFrame = QStringLiteral("Plain Frame");
const QString kNoMesh = QStringLiteral("Cabinet Without Files");

// A loudspeaker-system object whose main actor draws one poly data.
class SystemObjectCabinetModel : public SpeakerTestObject
{
public:
    SystemObjectCabinetModel()
    {
        actor->SetOwner(this);
        mapper->SetInputData(drawn);
        actor->SetMapper(mapper);
    }
    ~SystemObjectCabinetModel() override { actor->Delete(); }
    vtkActor *GetActor() override { return withActor ? actor : nullptr; }

    void Place(vtkTransform *t) { transform->DeepCopy(t); }
    void MakeHandle() { actor->Update(nullptr, false); }

    bool withActor = true;
    QelActor *actor = QelActor::New();
    vtkNew<vtkPolyDataMapper> mapper;
    vtkNew<vtkPolyData> drawn;
};

// Asymmetric points per element, so that a swapped element or frame shows.
QelSpeakerMathModel *Element(const QString &model, int i, double splay)
{
    auto *e = new QelSpeakerMathModel;
    e->modelName = model;
    const double rp1[3] = {20.0 + i, 1.0, -10.0 - i};
    const double rp2[3] = {-300.0, 2.0 + i, -12.0};
    const double ref[3] = {15.0, -1.0 + i, -380.0 - 5 * i};
    const double fol[3] = {60.0 + i, 0.5, -150.0};
    const double rol[3] = {-340.0, 1.5, -170.0 - i};
    e->SetRotPoint1(rp1);
    e->SetRotPoint2(rp2);
    e->SetRefPoint(ref);
    e->SetFol(fol);
    e->SetRol(rol);
    e->SetSplayAngle(splay);
    return e;
}

QelSpeakerSystemMathModel *ModelCabinetModel(const QStringList &models, const QVector<double> &splays)
{
    auto *m = new QelSpeakerSystemMathModel;
    for (int i = 0; i < models.size(); ++i)
        m->AddSpeaker(Element(models.at(i), i, splays.value(i)));
    m->SetPosition(1.5, -2.0, 7.25);
    m->SetRotation(0.0, 4.0, 30.0);
    m->CalculateWorldTransform();
    return m;
}

QList<QelFrontRearCenter *> Records(int n)
{
    QList<QelFrontRearCenter *> records;
    for (int i = 0; i < n; ++i) {
        records.append(new QelFrontRearCenter);
        records.last()->elementIndex = i;
    }
    return records;
}

bool SameMatrix(vtkMatrix4x4 *a, vtkMatrix4x4 *b)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (std::abs(a->GetElement(r, c) - b->GetElement(r, c)) > 1e-12)
                return false;
    return true;
}

bool NearCabinetModel(const double *a, const double *b, double tolerance = 1e-9)
{
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > tolerance)
            return false;
    return true;
}

QString Text(const double *p) { return QStringLiteral("(%1, %2, %3)").arg(p[0]).arg(p[1]).arg(p[2]); }

QelSystemLoudSpeakerAnchor *Anchor(QelAnchorPoints point, double x, double y, double z)
{
    auto *anchor = new QelSystemLoudSpeakerAnchor(QStringLiteral("Array 1"), QStringLiteral("Flown"), x, y, z, 0, 0,
                                                  0, true, false, static_cast<QelFactorofSafetyStandard>(0),
                                                  static_cast<QelPickupPoints>(0));
    anchor->setAnchorPoint(point);
    return anchor;
}

} // namespace

class TstCabinetModel : public QObject
{
    Q_OBJECT
private:
    QelProject *project = nullptr;
    std::unique_ptr<QelSystemLoudSpeakerArray> record;

    QelProject *NewProject()
    {
        double limits[6] = {-500, 500, -500, 500, -500, 500};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
        QelProjectManager::GetCurrentInstance()->CreateProject(QString());
        return QelProjectManager::GetCurrentInstance()->GetActiveProject();
    }
    // Files a flown record named "Array 1" in the active project.
    void FileRecord(QelSystemLoudSpeakerAnchor *anchor,
                    QMap<QString, QelSystemLoudSpeakerArray *> QelProject::*map = &QelProject::flownArrays)
    {
        record.reset(new QelSystemLoudSpeakerArray(anchor, {}, {}));
        (project->*map).insert(QStringLiteral("Array 1"), record.get());
    }

private slots:
    void initTestCase()
    {
        const double lo[3] = {100.0, 50.0, 20.0}, hi[3] = {200.0, 60.0, 30.0};
        QVERIFY(LoadModel(kCabinet, lo, hi));
        const double flo[3] = {-10.0, -400.0, 0.0}, fhi[3] = {500.0, 400.0, 80.0};
        QVERIFY(LoadModel(kFrame, flo, fhi));
        PhysicalData(kFrame)->depth = 600.0;
        const QString rearward = roleModel("rearwardHeadFrame");
        QVERIFY(!rearward.isEmpty());
        QVERIFY(LoadModel(rearward, lo, hi));
        PhysicalData(rearward)->depth = 600.0;
    }
    void init()
    {
        QelProjectManager::DeleteInstance();
        project = nullptr;
    }
    void cleanup()
    {
        if (project) {
            project->flownArrays.clear();
            project->gradientArrays.clear();
        }
        QelProjectManager::DeleteInstance();
        record.reset();
    }
    void cleanupTestCase() { QelSystemObjectManager::DeleteSystemObjectManagerInstance(); }

    // The drawn mesh is each element's mesh under its system-frame transform,
    // in element order; an element without a mesh adds nothing.
    void drawnMeshIsTheElementsInTheSystemFrame_data()
    {
        QTest::addColumn<QStringList>("models");
        QTest::newRow("frame and two cabinets") << QStringList{kFrame, kCabinet, kCabinet};
        QTest::newRow("cabinet without files in the middle") << QStringList{kFrame, kNoMesh, kCabinet};
        QTest::newRow("one cabinet") << QStringList{kCabinet};
    }
    void drawnMeshIsTheElementsInTheSystemFrame()
    {
        QFETCH(QStringList, models);
        SystemObjectCabinetModel object;
        object.SetMathModel(ModelCabinetModel(models, {-2.0, -4.5, -12.0}));
        object.SetSpeakerFaceData(Records(models.size()));
        object.ApplyMathModelOnRealSystem();

        vtkPoints *points = object.drawn->GetPoints();
        QVERIFY(points);
        vtkIdType k = 0;
        for (int i = 0; i < models.size(); ++i) {
            const systemObject *geometry = QelSystemObjectManager::GetCurrentInstance()->Getval(models.at(i));
            if (!geometry)
                continue;
            vtkNew<vtkTransform> t;
            object.GetMathModel()->GetTransform(t, CS_SYSTEM, static_cast<unsigned long>(i));
            for (vtkIdType j = 0; j < geometry->polyData->GetNumberOfPoints(); ++j, ++k) {
                double expected[3], actual[3];
                t->TransformPoint(geometry->polyData->GetPoint(j), expected);
                points->GetPoint(k, actual);
                // Meshes hold single-precision points.
                QVERIFY2(NearCabinetModel(actual, expected, 1e-6), qPrintable(QStringLiteral("element %1 point %2: %3, expected %4")
                                                                .arg(i)
                                                                .arg(j)
                                                                .arg(Text(actual), Text(expected))));
            }
        }
        QCOMPARE(points->GetNumberOfPoints(), k);
        QVERIFY(k > 0);
    }

    // Every record takes its element's world transform, with or without a
    // drawn actor; a record list shorter than the model is left as far as it goes.
    void recordsHoldTheWorldTransforms_data()
    {
        QTest::addColumn<int>("recordCount");
        QTest::addColumn<bool>("withActor");
        QTest::newRow("one record per element") << 3 << true;
        QTest::newRow("without an actor") << 3 << false;
        QTest::newRow("fewer records") << 2 << true;
    }
    void recordsHoldTheWorldTransforms()
    {
        QFETCH(int, recordCount);
        QFETCH(bool, withActor);
        SystemObjectCabinetModel object;
        object.withActor = withActor;
        object.SetMathModel(ModelCabinetModel({kFrame, kCabinet, kCabinet}, {-1.0, -6.0, -11.0}));
        object.SetSpeakerFaceData(Records(recordCount));
        object.ApplyMathModelOnRealSystem();
        const QList<QelFrontRearCenter *> records = object.GetSpeakerFaceData();
        QCOMPARE(records.size(), recordCount);
        for (int i = 0; i < recordCount; ++i) {
            vtkNew<vtkTransform> world;
            object.GetMathModel()->GetTransform(world, CS_WORLD, static_cast<unsigned long>(i));
            QVERIFY2(SameMatrix(records.at(i)->transform->GetMatrix(), world->GetMatrix()),
                     qPrintable(QStringLiteral("record %1").arg(i)));
        }
        QCOMPARE(object.drawn->GetNumberOfPoints(), withActor ? vtkIdType(9) : vtkIdType(0));
    }

    // A rearward head frame as element 0 is drawn turned half round about its
    // vertical axis and moved back by its depth: its mesh point (100, 50, 20)
    // becomes (-700, -50, 20) before the element's own transform. The same
    // frame further down, or a plain frame first, is drawn as it is.
    void rearwardFirstFrameIsTurned_data()
    {
        QTest::addColumn<bool>("rearwardFirst");
        QTest::addColumn<bool>("turned");
        QTest::newRow("rearward frame first") << true << true;
        QTest::newRow("rearward frame second") << false << false;
    }
    void rearwardFirstFrameIsTurned()
    {
        QFETCH(bool, rearwardFirst);
        QFETCH(bool, turned);
        const QString rearward = roleModel("rearwardHeadFrame");
        const QStringList models = rearwardFirst ? QStringList{rearward, kCabinet} : QStringList{kCabinet, rearward};
        SystemObjectCabinetModel object;
        object.SetMathModel(ModelCabinetModel(models, {-3.0, -7.0}));
        object.SetSpeakerFaceData(Records(2));
        object.ApplyMathModelOnRealSystem();

        const int element = rearwardFirst ? 0 : 1;
        vtkNew<vtkTransform> t;
        object.GetMathModel()->GetTransform(t, CS_SYSTEM, static_cast<unsigned long>(element));
        double source[3] = {100.0, 50.0, 20.0};
        if (turned) {
            source[0] = -700.0;
            source[1] = -50.0;
        }
        double expected[3], actual[3];
        t->TransformPoint(source, expected);
        object.drawn->GetPoint(element * 3, actual);
        QVERIFY2(NearCabinetModel(actual, expected, 1e-6),
                 qPrintable(Text(actual) + QStringLiteral(" expected ") + Text(expected)));
    }

    // The handle sits at the front-of-line point of element 0 and the object's
    // reference point is that point in the system frame; at the rear of a
    // rear-referenced system both move back by the element's depth.
    void handleFollowsTheFirstElement_data()
    {
        QTest::addColumn<bool>("rearReferenced");
        QTest::newRow("front") << false;
        QTest::newRow("rear reference point") << true;
    }
    void handleFollowsTheFirstElement()
    {
        QFETCH(bool, rearReferenced);
        project = NewProject();
        QVERIFY(project);
        const double anchor[3] = {1.5, -2.0, 7.25};
        FileRecord(Anchor(rearReferenced ? QEL_ANCHOR_REAR_REFERENCE : QEL_ANCHOR_FRONT_OF_LOUDSPEAKER, anchor[0],
                          anchor[1], anchor[2]));
        SystemObjectCabinetModel object;
        object.SetMathModel(ModelCabinetModel({kFrame, kCabinet}, {-2.0, -5.0}));
        object.SetSpeakerFaceData(Records(2));
        object.MakeHandle();
        QVERIFY(object.actor->GetAxisIndicator());
        // The object stands where its cabinet model puts the system.
        vtkNew<vtkTransform> placement;
        placement->DeepCopy(object.GetMathModel()->GetSysTransform());
        object.Place(placement);
        double oldReference[3] = {0.25, -0.5, 0.75};
        object.SetReferencePoint(oldReference);

        double expectedOffset = 0.0;
        std::array<double, 3> expectedRear = {0.0, 0.0, 0.0};
        if (rearReferenced) {
            // The rear offset is taken from the reference point held before.
            expectedOffset = -0.6;
            double rear[3] = {0.25 - 0.6, -0.5, 0.75};
            placement->TransformPoint(rear, rear);
            for (int i = 0; i < 3; ++i)
                expectedRear[i] = rear[i] - anchor[i];
        }
        double world[3], system[3];
        object.GetMathModel()->GetSpeakerFOL(0, world, CS_WORLD);
        object.GetMathModel()->GetSpeakerFOL(0, system, CS_SYSTEM);

        object.ApplyMathModelOnRealSystem();

        const double pivot[3] = {world[0] + expectedRear[0], world[1] + expectedRear[1], world[2] + expectedRear[2]};
        const double reference[3] = {system[0] + expectedOffset, system[1], system[2]};
        double position[3];
        object.actor->GetAxisIndicator()->GetPosition(position);
        QVERIFY2(NearCabinetModel(position, pivot), qPrintable(Text(position) + QStringLiteral(" expected ") + Text(pivot)));
        const double *stored = object.GetReferencePoint(false);
        QVERIFY2(NearCabinetModel(stored, reference), qPrintable(Text(stored) + QStringLiteral(" expected ") + Text(reference)));
    }

    // The anchor point placed by the first record, and by the object too when
    // asked; a coordinate beyond single precision reads 0.
    void gridOrigin_data()
    {
        QTest::addColumn<double>("recordScale");
        QTest::addColumn<bool>("withObject");
        QTest::addColumn<QVector<double>>("expected");
        QTest::newRow("record only") << 0.001 << false << QVector<double>{11.0, 2.0, 3.0};
        QTest::newRow("object and record") << 0.001 << true << QVector<double>{12.0, 4.0, 6.0};
        QTest::newRow("beyond single precision") << 1e36 << false << QVector<double>{0.0, 2.0, 3.0};
    }
    void gridOrigin()
    {
        QFETCH(double, recordScale);
        QFETCH(bool, withObject);
        QFETCH(QVector<double>, expected);
        SystemObjectCabinetModel object;
        vtkNew<vtkTransform> placement;
        placement->Translate(1.0, 2.0, 3.0);
        object.Place(placement);
        QList<QelFrontRearCenter *> records = Records(2);
        records.first()->transform->Translate(10.0, 0.0, 0.0);
        records.first()->transform->Scale(recordScale, 0.001, 0.001);
        records.last()->transform->Translate(99.0, 99.0, 99.0);
        object.SetSpeakerFaceData(records);
        double anchor[3] = {1000.0, 2000.0, 3000.0};
        object.SetSpeakerAnchorPoint(anchor);
        double out[3] = {-1.0, -1.0, -1.0};
        QVERIFY(object.GetSpeakerSystemGridOrigin(out, withObject));
        QVERIFY2(NearCabinetModel(out, expected.constData()), qPrintable(Text(out)));
    }
    void gridOriginWithoutRecords()
    {
        SystemObjectCabinetModel object;
        double out[3] = {-1.0, -2.0, -3.0};
        QVERIFY(!object.GetSpeakerSystemGridOrigin(out, true));
        const double untouched[3] = {-1.0, -2.0, -3.0};
        QVERIFY(NearCabinetModel(out, untouched, 0.0));
    }

    // Rear-referenced only through the record filed under the object's name
    // in the map of its loudspeaker kind, with an anchor at the rear point.
    void rearReference_data()
    {
        QTest::addColumn<bool>("withProject");
        QTest::addColumn<int>("anchorPoint");  // -1: a record without anchor, -2: no record
        QTest::addColumn<bool>("gradientMap");
        QTest::addColumn<bool>("expected");
        QTest::newRow("no project") << false << -2 << false << false;
        QTest::newRow("no record") << true << -2 << false << false;
        QTest::newRow("record without anchor") << true << -1 << false << false;
        QTest::newRow("rear reference point") << true << int(QEL_ANCHOR_REAR_REFERENCE) << false << true;
        QTest::newRow("rear centre bottom") << true << int(QEL_ANCHOR_REAR_CENTER_BOTTOM) << false << false;
        QTest::newRow("filed under another kind") << true << int(QEL_ANCHOR_REAR_REFERENCE) << true << false;
    }
    void rearReference()
    {
        QFETCH(bool, withProject);
        QFETCH(int, anchorPoint);
        QFETCH(bool, gradientMap);
        QFETCH(bool, expected);
        if (withProject) {
            project = NewProject();
            QVERIFY(project);
            if (anchorPoint != -2)
                FileRecord(anchorPoint == -1 ? nullptr
                                             : Anchor(static_cast<QelAnchorPoints>(anchorPoint), 5.0, 6.0, 7.0),
                           gradientMap ? &QelProject::gradientArrays : &QelProject::flownArrays);
        }
        SystemObjectCabinetModel object;
        object.SetMathModel(ModelCabinetModel({kFrame, kCabinet}, {0.0, -2.0}));
        QCOMPARE(object.IsLSRearReferenced(), expected);

        // The rear offset, worked by hand: reference point (1, 2, 3) moved
        // back by 0.6 m, turned a quarter about z and moved by (10, 20, 30),
        // less the anchor (5, 6, 7).
        vtkNew<vtkTransform> placement;
        placement->Translate(10.0, 20.0, 30.0);
        placement->RotateZ(90.0);
        object.Place(placement);
        double reference[3] = {1.0, 2.0, 3.0};
        object.SetReferencePoint(reference);
        double depthOffset = 99.0;
        const std::array<double, 3> rear = object.GetRearPosition(depthOffset);
        const double expectedRear[3] = {expected ? 3.0 : 0.0, expected ? 14.4 : 0.0, expected ? 26.0 : 0.0};
        QCOMPARE(depthOffset, expected ? -0.6 : 0.0);
        QVERIFY2(NearCabinetModel(rear.data(), expectedRear), qPrintable(Text(rear.data())));
        const double unchanged[3] = {1.0, 2.0, 3.0};
        QVERIFY(NearCabinetModel(object.GetReferencePoint(false), unchanged, 0.0));
    }

    // Without physical data for the first model there is no rear offset.
    void rearOffsetWithoutPhysicalData()
    {
        project = NewProject();
        QVERIFY(project);
        FileRecord(Anchor(QEL_ANCHOR_REAR_REFERENCE, 5.0, 6.0, 7.0));
        SystemObjectCabinetModel object;
        object.SetMathModel(ModelCabinetModel({kNoMesh, kCabinet}, {0.0, -2.0}));
        QVERIFY(object.IsLSRearReferenced());
        double depthOffset = 99.0;
        const std::array<double, 3> rear = object.GetRearPosition(depthOffset);
        QCOMPARE(depthOffset, 0.0);
        const double zero[3] = {0.0, 0.0, 0.0};
        QVERIFY(NearCabinetModel(rear.data(), zero, 0.0));
    }
};

QTEST_GUILESS_MAIN(TstCabinetModel)
#include "tst_cabinet_model.moc"
