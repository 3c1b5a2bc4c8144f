// The signal hub between the document and the user interface: one instance
// until it is deleted, emissions that carry their arguments unchanged, and a
// project that forgets the record applied in another.
#include "Graphics/QelPrimitiveProperties.h"
#include "Panels/QelObjectPropertiesMapper.h"
#include "Project/QelProject.h"

#include <QSignalSpy>
#include <QtTest>

class TestObjectPropertiesMapper : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { QelObjectPropertiesMapper::DeleteSharedInstance(); }
    void oneInstanceUntilDeleted();
    void emissionsCarryTheirArgument_data();
    void emissionsCarryTheirArgument();
    void freshInstanceHasNoReceivers();
    void projectForgetsTheAppliedRecord();
};

void TestObjectPropertiesMapper::oneInstanceUntilDeleted()
{
    QelObjectPropertiesMapper *first = QelObjectPropertiesMapper::GetSharedInstance();
    QVERIFY(first);
    QCOMPARE(QelObjectPropertiesMapper::GetSharedInstance(), first);
    QVERIFY(!first->parent());
    QVERIFY(!first->currentPrimitiveProperties);

    QPointer<QelObjectPropertiesMapper> watch(first);
    QelObjectPropertiesMapper::DeleteSharedInstance();
    QVERIFY(watch.isNull());
    // A second delete finds nothing to delete.
    QelObjectPropertiesMapper::DeleteSharedInstance();
    QVERIFY(QelObjectPropertiesMapper::GetSharedInstance());
}

void TestObjectPropertiesMapper::emissionsCarryTheirArgument_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("argument");
    QTest::newRow("geometry table") << "onUndoRedoGeometryTableRefresh" << " Cuboid 2 ";
    QTest::newRow("inventory") << "ToggleObjectsInInventory" << "Layer 1";
    QTest::newRow("inventory, empty name") << "ToggleObjectsInInventory" << "";
}

void TestObjectPropertiesMapper::emissionsCarryTheirArgument()
{
    QFETCH(QString, operation);
    QFETCH(QString, argument);
    QelObjectPropertiesMapper *hub = QelObjectPropertiesMapper::GetSharedInstance();
    QSignalSpy geometry(hub, &QelObjectPropertiesMapper::onUndoRedoGeometryRefresh);
    QSignalSpy inventory(hub, &QelObjectPropertiesMapper::toggleObjectsInInventory);

    const bool toGeometry = operation == QLatin1String("onUndoRedoGeometryTableRefresh");
    if (toGeometry)
        hub->onUndoRedoGeometryTableRefresh(argument);
    else
        hub->ToggleObjectsInInventory(argument);

    QSignalSpy &expected = toGeometry ? geometry : inventory;
    QSignalSpy &other = toGeometry ? inventory : geometry;
    QCOMPARE(expected.count(), 1);
    QCOMPARE(expected.at(0).at(0).toString(), argument);
    QCOMPARE(other.count(), 0);
}

void TestObjectPropertiesMapper::freshInstanceHasNoReceivers()
{
    QStringList received;
    connect(QelObjectPropertiesMapper::GetSharedInstance(), &QelObjectPropertiesMapper::toggleObjectsInInventory,
            this, [&received](const QString &name) { received << name; });
    QelObjectPropertiesMapper::GetSharedInstance()->ToggleObjectsInInventory(QStringLiteral("Layer 0"));
    QelObjectPropertiesMapper::DeleteSharedInstance();
    QelObjectPropertiesMapper::GetSharedInstance()->ToggleObjectsInInventory(QStringLiteral("Layer 1"));
    QCOMPARE(received, QStringList{QStringLiteral("Layer 0")});
}

void TestObjectPropertiesMapper::projectForgetsTheAppliedRecord()
{
    QelPrimitiveProperties applied;
    QelObjectPropertiesMapper::GetSharedInstance()->currentPrimitiveProperties = &applied;
    QelProject project;
    QVERIFY(!QelObjectPropertiesMapper::GetSharedInstance()->currentPrimitiveProperties);
}

QTEST_GUILESS_MAIN(TestObjectPropertiesMapper)
#include "tst_object_properties_mapper.moc"
