// The cameras a new viewport starts from, by view type, and what a deep copy
// carries over and what it keeps.
#include "Graphics/QelCameraObject.h"
#include "Graphics/QelViewport.h"

#include <QColor>
#include <QTest>
#include <QVector3D>
#include <QVector>

#include <vtkActor.h>
#include <vtkMatrix4x4.h>

class TestViewport : public QObject
{
    Q_OBJECT

private slots:
    void defaultsByType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("azimuth");
        QTest::addColumn<QVector<float>>("camera");
        QTest::addColumn<QVector<float>>("focal");
        QTest::addColumn<QVector<float>>("up");
        QTest::addColumn<QVector<float>>("normal");
        QTest::newRow("isometric 1") << 0 << 180.0 << QVector<float>{50, 50, 50} << QVector<float>{0, 0, 0}
                                     << QVector<float>{0, 0, 1} << QVector<float>{0, 0, 1};
        QTest::newRow("isometric 2 turns 90 less") << 8 << 90.0 << QVector<float>{50, 50, 50}
                                                   << QVector<float>{0, 0, 0} << QVector<float>{0, 0, 1}
                                                   << QVector<float>{0, 0, 1};
        QTest::newRow("isometric 4") << 10 << -90.0 << QVector<float>{50, 50, 50} << QVector<float>{0, 0, 0}
                                     << QVector<float>{0, 0, 1} << QVector<float>{0, 0, 1};
        QTest::newRow("top 1") << 1 << 0.0 << QVector<float>{10, 0, 40} << QVector<float>{10, 0, 0}
                               << QVector<float>{0, 1, 0} << QVector<float>{0, 0, 1};
        QTest::newRow("bottom shares the top's normal") << 2 << 0.0 << QVector<float>{10, 0, -40}
                                                        << QVector<float>{10, 0, 0} << QVector<float>{0, -1, 0}
                                                        << QVector<float>{0, 0, 1};
        QTest::newRow("front") << 3 << 0.0 << QVector<float>{40, 0, 0} << QVector<float>{0, 0, 0}
                               << QVector<float>{0, 0, 1} << QVector<float>{-1, 0, 0};
        QTest::newRow("back shares the front's normal") << 4 << 0.0 << QVector<float>{-40, 0, 0}
                                                        << QVector<float>{0, 0, 0} << QVector<float>{0, 0, 1}
                                                        << QVector<float>{-1, 0, 0};
        QTest::newRow("left") << 5 << 0.0 << QVector<float>{10, -40, 0} << QVector<float>{10, 0, 0}
                              << QVector<float>{0, 0, 1} << QVector<float>{0, 1, 0};
        QTest::newRow("right shares the left's normal") << 6 << 0.0 << QVector<float>{10, 40, 0}
                                                        << QVector<float>{10, 0, 0} << QVector<float>{0, 0, 1}
                                                        << QVector<float>{0, 1, 0};
        QTest::newRow("top 2") << 7 << 0.0 << QVector<float>{5, 0, 40} << QVector<float>{5, 0, 0}
                               << QVector<float>{-1, 0, 0} << QVector<float>{0, 0, 1};
        QTest::newRow("no standard camera") << 11 << 0.0 << QVector<float>{0, 50, 0} << QVector<float>{0, 0, 0}
                                            << QVector<float>{0, 0, 1} << QVector<float>{0, 0, 0};
    }

    void defaultsByType()
    {
        QFETCH(int, type);
        QFETCH(double, azimuth);
        QFETCH(QVector<float>, camera);
        QFETCH(QVector<float>, focal);
        QFETCH(QVector<float>, up);
        QFETCH(QVector<float>, normal);
        const QelViewport v(static_cast<QEL_VIEW_TYPES>(type), QStringLiteral("V"));
        QCOMPARE(v.cameraViewAzimuth, azimuth);
        QCOMPARE((QVector<float>{v.cameraX, v.cameraY, v.cameraZ}), camera);
        QCOMPARE((QVector<float>{v.cameraFocalPointX, v.cameraFocalPointY, v.cameraFocalPointZ}), focal);
        QCOMPARE((QVector<float>{v.viewCameraViewUpVectorX, v.viewCameraViewUpVectorY, v.viewCameraViewUpVectorZ}),
                 up);
        QCOMPARE((QVector<float>{v.viewReferencePlaneNormalX, v.viewReferencePlaneNormalY,
                                 v.viewReferencePlaneNormalZ}),
                 normal);
        QCOMPARE(v.cameraViewId, QStringLiteral("V"));
        QVERIFY(v.isStandardView);
    }

    void isometricPlacementKeepsTheFocalPoint()
    {
        QelViewport v(QEL_VIEW_TYPES_TOP_1, QStringLiteral("V"));
        v.SetDefaultCameraPosition(QEL_VIEW_TYPES_ISOMETRIC_3);
        QCOMPARE(v.cameraX, 50.0f);
        QCOMPARE(v.cameraFocalPointX, 10.0f);
        QCOMPARE(v.viewCameraViewUpVectorZ, 1.0f);
        QCOMPARE(v.viewCameraViewUpVectorY, 0.0f);
    }

    void deepCopyKeepsIdentity()
    {
        QelViewport from(QEL_VIEW_TYPES_FRONT, QStringLiteral("From"));
        from.cameraX = 3;
        from.gridDefaultColor = QColor(1, 2, 3);
        from.zAxisStartZ = -7;
        from.isUnsavedView = true;
        from.isStandardView = false;
        QelViewport to(QEL_VIEW_TYPES_TOP_1, QStringLiteral("To"));
        to.cameraViewName = QStringLiteral("Shown");
        to.DeepCopy(from);
        QCOMPARE(to.cameraX, 3.0f);
        QCOMPARE(to.cameraViewType, QEL_VIEW_TYPES_FRONT);
        QCOMPARE(to.gridDefaultColor, QColor(1, 2, 3));
        QCOMPARE(to.zAxisStartZ, -7.0);
        QCOMPARE(to.viewReferencePlaneNormalX, -1.0f);
        QCOMPARE(to.cameraViewId, QStringLiteral("To"));
        QCOMPARE(to.cameraViewName, QStringLiteral("Shown"));
        QVERIFY(!to.isUnsavedView);
        QVERIFY(to.isStandardView);
    }

    void deepCopyMovesTheMarker()
    {
        QelViewport from(QEL_VIEW_TYPES_FRONT, QStringLiteral("From"));
        from.cameraX = from.cameraY = from.cameraZ = 0;
        from.cameraFocalPointX = 10;
        from.cameraFocalPointY = from.cameraFocalPointZ = 0;
        QelViewport to(QEL_VIEW_TYPES_TOP_1, QStringLiteral("To"));
        auto *marker = new QelCameraObject(QStringLiteral("To"));
        marker->SetupGeometry(QVector3D(to.cameraX, to.cameraY, to.cameraZ),
                              QVector3D(to.cameraFocalPointX, to.cameraFocalPointY, to.cameraFocalPointZ), 30.0f,
                              2.0f, 500.0f);
        to.SetViewMarker(marker);
        const QList<vtkActor *> actors = marker->GetCameraActorList();
        to.DeepCopy(from);
        QCOMPARE(to.GetViewMarker(), marker);
        QCOMPARE(marker->GetCameraActorList(), actors);
        QCOMPARE(marker->GetCameraPosition(), QVector3D(0, 0, 0));
        QCOMPARE(marker->GetFocalPoint(), QVector3D(10, 0, 0));
        // The marker's own lens stays.
        QCOMPARE(marker->GetFieldOfVision(), 30.0f);
        QCOMPARE(marker->GetFarPlane(), 500.0f);
        // Looking along +x now: the apex, 40 behind the camera, lies on -x.
        double apex[4] = {0.0, -40.0, 0.0, 1.0};
        double world[4];
        actors.first()->GetMatrix()->MultiplyPoint(apex, world);
        QVERIFY(qAbs(world[0] + 40.0) < 1e-4 && qAbs(world[1]) < 1e-4 && qAbs(world[2]) < 1e-4);
        QCOMPARE(to.cameraViewId, QStringLiteral("To"));
    }
};

QTEST_GUILESS_MAIN(TestViewport)
#include "tst_viewport.moc"
