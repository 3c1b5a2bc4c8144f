// The project's marker pass: every loudspeaker system on every layer gets its
// markers placed from the venue grid's z range, the COG extension setting and
// the anchor point of its own record; microphones and venue objects are left
// alone.

#include "Application/QelVenueLimiter.h"
#include "Graphics/QelCrossLineMarker.h"
#include "Graphics/QelCuboid.h"
#include "Graphics/QelFrontRearCenter.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelGridLimits.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "Systems/QelSpeakerMathModel.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "tests/Graphics/SpeakerTestObject.h"

#include <vtkCellArray.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

#include <QTest>

#include <memory>

namespace {

class SystemObject : public SpeakerTestObject
{
public:
    SystemObject(const QString &name, bool loudspeaker)
    {
        SetName(name);
        isLoudspeaker = loudspeaker;
        auto *model = new QelSpeakerSystemMathModel;
        model->AddSpeaker(new QelSpeakerMathModel);
        model->SetPosition(1, 2, 3);
        model->CalculateWorldTransform();
        SetMathModel(model);
        auto *cabinet = new QelFrontRearCenter;
        cabinet->transform->Scale(0.001, 0.001, 0.001);
        SetSpeakerFaceData({cabinet});
        cogPosition[2] = 500.0; // half a metre above the system's position
        for (QelCrossLineMarker **m : {&folMarker, &rolMarker, &cogMarker, &baseMarker}) {
            *m = new QelCrossLineMarker;
            (*m)->Initialize();
        }
    }
};

// The COG line's two ends, or an empty list when it has no points.
QList<QVector3D> CogLine(QelObject *object)
{
    QList<QVector3D> ends;
    vtkPolyData *line = object->GetCogLinePolyData();
    for (vtkIdType i = 0; i < line->GetNumberOfPoints(); ++i) {
        double p[3];
        line->GetPoint(i, p);
        ends << QVector3D(float(p[0]), float(p[1]), float(p[2]));
    }
    return ends;
}

QelSystemLoudSpeakerArray *RecordProjectMarkers(const QString &name, QelAnchorPoints point)
{
    auto *anchor = new QelSystemLoudSpeakerAnchor(name, QStringLiteral("Flown"), 0, 0, 0, 0, 0, 0, true, false,
                                                  static_cast<QelFactorofSafetyStandard>(0),
                                                  static_cast<QelPickupPoints>(0));
    anchor->setAnchorPoint(point);
    return new QelSystemLoudSpeakerArray(anchor, {}, {});
}

} // namespace

class TstProjectMarkers : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { QelProjectManager::DeleteInstance(); }

    // Systems found by name in any kind's map take their anchor's point:
    // 14 moves the stored system position to the object's translation.
    void everySystemOnEveryLayer_data()
    {
        QTest::addColumn<int>("extension");
        QTest::addColumn<QVector3D>("top");
        QTest::addColumn<QVector3D>("bottom");
        // Grid from z = -5 m, 30 m high; the COG lies 0.5 m above the system.
        QTest::newRow("both ways") << 3 << QVector3D(0, 0, 25) << QVector3D(0, 0, -5);
        QTest::newRow("upward") << 1 << QVector3D(0, 0, 25) << QVector3D(0, 0, 0.5f);
        QTest::newRow("downward") << 2 << QVector3D(0, 0, 0.5f) << QVector3D(0, 0, -5);
    }
    void everySystemOnEveryLayer()
    {
        QFETCH(int, extension);
        QFETCH(QVector3D, top);
        QFETCH(QVector3D, bottom);
        double limits[6] = {-500, 500, -500, 500, -500, 500};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
        QelProjectManager::GetCurrentInstance()->CreateProject(QString());
        QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
        project->gridLimits->zMin = -5.0;
        project->gridLimits->zLength = 30.0;
        project->projectSettings->cogExtentionSetting = extension;
        QelReturnValue result;
        QelLayer *first = project->layerManager->CreateNewLayer(result, false, false, std::string(), std::string(), false);
        QelLayer *second = project->layerManager->CreateNewLayer(result, false, false, std::string(), std::string(), false);
        QVERIFY(first && second && first != second);

        // Rear-anchored column on one layer, a system without a record and a
        // microphone on the other, with a venue object in between.
        auto *anchored = new SystemObject(QStringLiteral("Anchored"), true);
        anchored->GetTransform()->Translate(7, 8, 9);
        auto *unrecorded = new SystemObject(QStringLiteral("Unrecorded"), true);
        auto *microphone = new SystemObject(QStringLiteral("Microphone"), false);
        auto *venue = new QelCuboid();
        venue->SetConversionFactor(1.0);
        venue->Initialize();
        first->InsertObject(anchored);
        second->InsertObject(venue);
        second->InsertObject(unrecorded);
        second->InsertObject(microphone);
        std::unique_ptr<QelSystemLoudSpeakerArray> record(RecordProjectMarkers(QStringLiteral("Anchored"), QelAnchorPoints(14)));
        project->kolArrays.insert(QStringLiteral("Anchored"), record.get());

        project->UpdateSpeakerMarkers();

        // The anchored system's position is now its object's translation.
        const QVector3D anchoredAt(7, 8, 9), storedAt(1, 2, 3);
        QCOMPARE(QVector3D(float(anchored->GetMathModel()->GetPosition()[0]),
                           float(anchored->GetMathModel()->GetPosition()[1]),
                           float(anchored->GetMathModel()->GetPosition()[2])),
                 anchoredAt);
        QCOMPARE(unrecorded->GetMathModel()->GetPosition()[0], 1.0);
        for (auto [object, at] : {std::make_pair<QelObject *, QVector3D>(anchored, QVector3D(anchoredAt)),
                                  std::make_pair<QelObject *, QVector3D>(unrecorded, QVector3D(storedAt))}) {
            const QList<QVector3D> ends = CogLine(object);
            QCOMPARE(ends.size(), 2);
            const QVector3D column(at.x(), at.y(), 0.0f);
            // Relative ends are measured from the COG, absolute ones are grid heights.
            auto expect = [&](const QVector3D &e) {
                return e.z() == 0.5f ? QVector3D(at.x(), at.y(), at.z() + 0.5f) : column + e;
            };
            QVERIFY2((ends.at(0) - expect(top)).length() < 1e-5f, qPrintable(QString::number(ends.at(0).z())));
            QVERIFY2((ends.at(1) - expect(bottom)).length() < 1e-5f, qPrintable(QString::number(ends.at(1).z())));
        }
        QVERIFY(CogLine(microphone).isEmpty());
        QCOMPARE(microphone->GetMathModel()->GetPosition()[0], 1.0);
        project->kolArrays.clear();
    }
};

QTEST_MAIN(TstProjectMarkers)
#include "tst_project_markers.moc"
