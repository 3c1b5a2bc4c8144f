// The cross-line marker: three 150-unit axis lines with a radius-30 circle in
// the XZ plane, drawn as a hidden cyan wireframe; a placement copies the
// caller's transform (a later change to it moves nothing) while followers
// take the transform itself; visibility switches only the followers; a reset
// restores the look an owner changed.
#include "Graphics/QelActor.h"
#include "Graphics/QelCrossLineMarker.h"

#include <QTest>

#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkTransform.h>

#include <cmath>

class TestCrossLineMarker : public QObject
{
    Q_OBJECT
private slots:
    void geometry();
    void appearance();
    void transformIsCopied();
    void followers();
    void resetRestoresLook();
};

void TestCrossLineMarker::geometry()
{
    QelCrossLineMarker marker;
    QCOMPARE(marker.lineLength, 150.0);
    QCOMPARE(marker.innerLength, 90.0);
    QVERIFY(!marker.markerActor);
    marker.Initialize();
    double bounds[6];
    marker.markerData->GetBounds(bounds);
    QCOMPARE(QVector<double>(bounds, bounds + 6), (QVector<double>{-75, 75, -75, 75, -75, 75}));
    // The circle: 30 points at radius 30 in the XZ plane (single precision);
    // the rest are the six line ends.
    int onCircle = 0;
    for (vtkIdType i = 0; i < marker.markerData->GetNumberOfPoints(); ++i) {
        double p[3];
        marker.markerData->GetPoint(i, p);
        if (std::fabs(p[1]) < 1e-9 && std::fabs(std::hypot(p[0], p[2]) - 30.0) < 1e-4)
            ++onCircle;
    }
    QCOMPARE(onCircle, 30);
    QCOMPARE(marker.markerData->GetNumberOfPoints(), vtkIdType(36));
    // The three axes and the circle's outline.
    QCOMPARE(marker.markerData->GetNumberOfLines(), vtkIdType(4));
}

void TestCrossLineMarker::appearance()
{
    QelCrossLineMarker marker;
    marker.Initialize();
    QelActor *actor = marker.markerActor;
    QCOMPARE(actor->GetName(), QStringLiteral("CrossLines"));
    QVERIFY(!actor->GetVisibility());
    QVERIFY(!actor->IsHighlightable());
    QCOMPARE(actor->GetUserTransform(), static_cast<vtkLinearTransform *>(marker.markerTransform.Get()));
    vtkProperty *property = actor->GetProperty();
    QCOMPARE(property->GetRepresentation(), VTK_WIREFRAME);
    QVERIFY(!property->GetLighting());
    QCOMPARE(QVector<double>(property->GetColor(), property->GetColor() + 3), (QVector<double>{0.0, 0.8, 0.9}));
    QCOMPARE(property->GetLineWidth(), 3.0f);
}

void TestCrossLineMarker::transformIsCopied()
{
    QelCrossLineMarker marker;
    marker.Initialize();
    vtkNew<vtkTransform> placement;
    placement->Translate(10, 0, 0);
    marker.SetTransform(placement);
    double bounds[6];
    marker.markerActor->GetBounds(bounds);
    QCOMPARE(QVector<double>(bounds, bounds + 2), (QVector<double>{-65, 85}));
    QVERIFY(marker.markerActor->GetUserTransform() != placement.Get());
    // The caller's transform is not kept.
    placement->Translate(100, 0, 0);
    marker.markerActor->GetBounds(bounds);
    QCOMPARE(QVector<double>(bounds, bounds + 2), (QVector<double>{-65, 85}));
    // No transform changes nothing.
    marker.SetTransform(nullptr);
    marker.markerActor->GetBounds(bounds);
    QCOMPARE(bounds[0], -65.0);
}

void TestCrossLineMarker::followers()
{
    QelCrossLineMarker marker;
    marker.Initialize();
    vtkNew<QelActor> follower;
    follower->Register(nullptr); // the list's own reference, released with the marker
    marker.followerActors.push_back(follower);
    vtkNew<vtkTransform> placement;
    placement->Translate(0, 5, 0);
    marker.SetTransform(placement);
    QCOMPARE(follower->GetUserTransform(), static_cast<vtkLinearTransform *>(placement.Get()));

    marker.markerActor->VisibilityOn();
    marker.SetMarkerVisibility(false);
    QVERIFY(!follower->GetVisibility());
    QVERIFY(marker.markerActor->GetVisibility());
    marker.markerActor->VisibilityOff();
    marker.SetMarkerVisibility(true);
    QVERIFY(follower->GetVisibility());
    QVERIFY(!marker.markerActor->GetVisibility());
}

void TestCrossLineMarker::resetRestoresLook()
{
    QelCrossLineMarker marker;
    marker.Reset(); // before Initialize: nothing to reset
    marker.Initialize();
    vtkProperty *property = marker.markerActor->GetProperty();
    property->SetColor(1, 0, 0);
    property->SetLineWidth(7);
    property->LightingOn();
    const vtkMTimeType before = marker.markerActor->GetMTime();
    marker.Reset();
    QCOMPARE(QVector<double>(property->GetColor(), property->GetColor() + 3), (QVector<double>{0.0, 0.8, 0.9}));
    QCOMPARE(property->GetLineWidth(), 3.0f);
    QVERIFY(!property->GetLighting());
    QVERIFY(marker.markerActor->GetMTime() > before);
}

QTEST_GUILESS_MAIN(TestCrossLineMarker)
#include "tst_cross_line_marker.moc"
