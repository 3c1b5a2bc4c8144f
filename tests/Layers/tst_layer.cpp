// A layer's identity, colour, object map and visibility rules.
#include "Graphics/QelCuboid.h"
#include "Layers/QelLayer.h"

#include <QtTest>

class TestLayer : public QObject
{
    Q_OBJECT
private slots:
    void identity();
    void colours();
    void objectsOwnedAndUnique();
    void visibilityFollowsLayer();
};

void TestLayer::identity()
{
    QelLayer a("Layer 1", "");
    QelLayer b("Layer 2", "");
    QelLayer c("Layer 3", "{00000000-0000-0000-0000-000000000001}");
    QVERIFY(QRegularExpression(QStringLiteral("^\\{[0-9a-f-]{36}\\}$")).match(a.GetGUID()).hasMatch());
    QVERIFY(a.GetGUID() != b.GetGUID());
    QCOMPARE(c.GetGUID(), QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
    QVERIFY(a.visible);
    QVERIFY(!a.IsLocked());
}

void TestLayer::colours()
{
    QelLayer layer("Layer 1", "");
    layer.SetColourIndex(256);
    QCOMPARE(layer.GetLayerColor()[0], 0.7617);
    QCOMPARE(layer.GetLayerColor()[2], 0.5664);
    QCOMPARE(layer.GetLayerColor()[3], 1.0);
    layer.SetColourIndex(8);
    QCOMPARE(layer.GetLayerColor()[1], 0.5);
    layer.SetColourIndex(253);
    QCOMPARE(layer.GetLayerColor()[0], 0.732);
    QCOMPARE(layer.GetLayerInactiveColor()[0], 0.2);
}

void TestLayer::objectsOwnedAndUnique()
{
    QelLayer layer("Layer 1", "");
    auto *a = new QelCuboid();
    auto *b = new QelCuboid();
    layer.InsertObject(a);
    layer.InsertObject(a);
    layer.InsertObject(nullptr);
    layer.InsertObject(b);
    QCOMPARE(layer.GetNumberOfObjects(), 2);
    QCOMPARE(layer.GetObjectWithId(a->GetObjectGUID()), static_cast<QelObject *>(a));
    QVERIFY(layer.RemoveObjectWithID(a->GetObjectGUID()));
    QVERIFY(!layer.RemoveObjectWithID(a->GetObjectGUID()));
    QVERIFY(!layer.GetObjectWithId(a->GetObjectGUID()));
    QVERIFY(layer.DeleteObjectWithID(b->GetObjectGUID()));
    QCOMPARE(layer.GetNumberOfObjects(), 0);
    layer.InsertObject(a); // the layer now owns it and deletes it with itself
    QCOMPARE(layer.GetObjectIDList().size(), size_t(1));
}

void TestLayer::visibilityFollowsLayer()
{
    QelLayer layer("Layer 1", "");
    auto *shown = new QelCuboid();
    auto *hidden = new QelCuboid();
    hidden->SetVisible(false);
    layer.InsertObject(shown);
    layer.InsertObject(hidden);
    layer.visible = false;
    layer.SetObjectVisibility();
    QVERIFY(!shown->IsVisible());
    QVERIFY(!hidden->IsVisible());
    layer.SetLayerVisibility(true);
    QVERIFY(shown->IsVisible());
    QVERIFY(hidden->IsVisible());
    QVERIFY(layer.GetLayerVisibility());
}

QTEST_GUILESS_MAIN(TestLayer)
#include "tst_layer.moc"
