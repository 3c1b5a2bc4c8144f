// The signal hub between the document and the user interface: one instance
// until it is deleted, every operation's signal with its arguments, in order
// and counted, nothing for a null record, trimmed processor texts, and calls
// from another thread refused; a project that forgets the record applied in
// another.
#include "Graphics/QelObject.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProject.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <vtkPoints.h>

#include <functional>

namespace {
// Markers standing for the caller's objects: the hub passes pointers on
// without touching what they point to.
char objectMarker;
char pointsMarker;
// At namespace scope, so the table's lambdas can use it without a capture and keep the signature
// of Operation. It may be compared but not dereferenced, as there is no QelObject behind it.
QelObject *const someObject = reinterpret_cast<QelObject *>(&objectMarker);
vtkPoints *const somePoints = reinterpret_cast<vtkPoints *>(&pointsMarker);

// Gives pointers stable names for the log, since addresses differ from run to run. Whatever is
// neither null nor a marker is called "record", so that word proves only that some other pointer
// came through.
QString pointerName(const void *pointer)
{
    if (!pointer)
        return QStringLiteral("null");
    if (pointer == &objectMarker)
        return QStringLiteral("object");
    if (pointer == &pointsMarker)
        return QStringLiteral("points");
    return QStringLiteral("record");
}

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Every signal of the hub, written down as it arrives.
void recordEverySignal(QelObjectPropertiesMapper *hub, QObject *context, QStringList *log)
{
    using Hub = QelObjectPropertiesMapper;
    // Copies the log's address, not the log, and each slot below holds its own copy of the note.
    // The list must therefore outlive the last emission; in these tests cleanup() deletes the hub,
    // and the connections with it, before the next test runs.
    auto note = [log](const QString &line) { *log << line; };
    // The context object settles the delivery: an emission on its own thread is logged at once,
    // while one from another thread would be queued to it until its events are processed.
    QObject::connect(hub, &Hub::objectPropertiesUpdated, context, [note](QelPrimitiveProperties *p, bool const &f) {
        note(QStringLiteral("objectPropertiesUpdated(%1,%2)").arg(pointerName(p), flag(f)));
    });
    QObject::connect(hub, &Hub::disableModifierButton, context, [note] { note(QStringLiteral("disableModifierButton()")); });
    QObject::connect(hub, &Hub::updateObjectSettings, context,
                     [note](bool const &f) { note(QStringLiteral("updateObjectSettings(%1)").arg(flag(f))); });
    QObject::connect(hub, &Hub::updateFreeDrawPoints, context, [note](vtkPoints *p, bool editing) {
        note(QStringLiteral("updateFreeDrawPoints(%1,%2)").arg(pointerName(p), flag(editing)));
    });
    QObject::connect(hub, &Hub::UpdateMultiLevelPoints, context, [note] { note(QStringLiteral("UpdateMultiLevelPoints()")); });
    QObject::connect(hub, &Hub::updatePredictionAndThroughCheckBoxesInUI, context, [note](QelObject *o, bool checked) {
        note(QStringLiteral("updatePredictionAndThroughCheckBoxesInUI(%1,%2)").arg(pointerName(o), flag(checked)));
    });
    QObject::connect(hub, &Hub::clearLoudSpeakerArray, context, [note] { note(QStringLiteral("clearLoudSpeakerArray()")); });
    QObject::connect(hub, &Hub::hidePropertiesWidgetUI, context, [note] { note(QStringLiteral("hidePropertiesWidgetUI()")); });
    // The three strings fill %1 to %3 in one call; the enum needs a second one, as the
    // multi-argument form takes strings only. It is logged as a number, which is what the expected
    // texts contain.
    QObject::connect(hub, &Hub::LSInserted, context, [note](QString name, QString type, bool visible, QEL_INVENTORY_TYPE kind) {
        note(QStringLiteral("LSInserted(%1,%2,%3,%4)").arg(name, type, flag(visible)).arg(int(kind)));
    });
    QObject::connect(hub, &Hub::micInserted, context, [note](QString name, bool visible, QEL_INVENTORY_TYPE kind) {
        note(QStringLiteral("micInserted(%1,%2,%3)").arg(name, flag(visible)).arg(int(kind)));
    });
    QObject::connect(hub, &Hub::addObjToMeshList, context,
                     [note](QelObject *o) { note(QStringLiteral("addObjToMeshList(%1)").arg(pointerName(o))); });
    QObject::connect(hub, &Hub::removeObjFromMeshList, context,
                     [note](QelObject *o) { note(QStringLiteral("removeObjFromMeshList(%1)").arg(pointerName(o))); });
    QObject::connect(hub, &Hub::ClearMVTrace, context, [note] { note(QStringLiteral("ClearMVTrace()")); });
    // Square brackets close off each text, so a blank left at either end would be visible in the
    // comparison.
    QObject::connect(hub, &Hub::insertKOLProcessor, context, [note](QString type, QString name) {
        note(QStringLiteral("insertKOLProcessor[%1][%2]").arg(type, name));
    });
    QObject::connect(hub, &Hub::showAdvancedProp, context, [note] { note(QStringLiteral("showAdvancedProp()")); });
    QObject::connect(hub, &Hub::removeKmicFromInventory, context,
                     [note](QString name) { note(QStringLiteral("removeKmicFromInventory(%1)").arg(name)); });
    QObject::connect(hub, &Hub::ToggleRotateScaleBtnSignal, context, [note](bool rotate, bool scale) {
        note(QStringLiteral("ToggleRotateScaleBtnSignal(%1,%2)").arg(flag(rotate), flag(scale)));
    });
    // Connected although no row expects it, because a stray emission can only be noticed if it is
    // recorded.
    QObject::connect(hub, &Hub::ArraySignal, context, [note] { note(QStringLiteral("ArraySignal()")); });
    QObject::connect(hub, &Hub::onUndoRedoGeometryRefresh, context,
                     [note](QString name) { note(QStringLiteral("onUndoRedoGeometryRefresh(%1)").arg(name)); });
    QObject::connect(hub, &Hub::toggleObjectsInInventory, context,
                     [note](QString name) { note(QStringLiteral("toggleObjectsInInventory(%1)").arg(name)); });
}

using Operation = std::function<void(QelObjectPropertiesMapper *, QelPrimitiveProperties *)>;
} // namespace

// Needed for addColumn and QFETCH to carry the operations in a QVariant. It has to stand outside
// the anonymous namespace and before its first use.
Q_DECLARE_METATYPE(Operation)

class TestObjectPropertiesMapper : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row, also after a failed one, so
    // the next starts with a new hub that has neither receivers nor an applied record.
    void cleanup() { QelObjectPropertiesMapper::DeleteSharedInstance(); }
    void oneInstanceUntilDeleted();
    void emissionsCarryTheirArgument_data();
    void emissionsCarryTheirArgument();
    void freshInstanceHasNoReceivers();
    void projectForgetsTheAppliedRecord();
    void everyOperationAndItsSignals_data();
    void everyOperationAndItsSignals();
    void callsFromAnotherThreadEmitNothing();
};

void TestObjectPropertiesMapper::oneInstanceUntilDeleted()
{
    QelObjectPropertiesMapper *first = QelObjectPropertiesMapper::GetSharedInstance();
    QVERIFY(first);
    QCOMPARE(QelObjectPropertiesMapper::GetSharedInstance(), first);
    // No parent may own the hub, or it would be deleted a second time along with that parent.
    QVERIFY(!first->parent());
    QVERIFY(!first->currentPrimitiveProperties);

    // QPointer turns null when the object is destroyed, so this shows a real deletion and not
    // merely that the hub's own pointer was reset.
    QPointer<QelObjectPropertiesMapper> watch(first);
    QelObjectPropertiesMapper::DeleteSharedInstance();
    QVERIFY(watch.isNull());
    // A second delete finds nothing to delete.
    QelObjectPropertiesMapper::DeleteSharedInstance();
    // Asking again after a deletion creates a new instance, so callers need not know that one was
    // deleted.
    QVERIFY(QelObjectPropertiesMapper::GetSharedInstance());
}

void TestObjectPropertiesMapper::emissionsCarryTheirArgument_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("argument");
    // The blanks around the name must arrive unchanged; trimming is done for the processor texts,
    // not here.
    QTest::newRow("geometry table") << "onUndoRedoGeometryTableRefresh" << " Cuboid 2 ";
    QTest::newRow("inventory") << "ToggleObjectsInInventory" << "Layer 1";
    // An empty name is no reason to stay silent: one signal is still expected, carrying the empty
    // string.
    QTest::newRow("inventory, empty name") << "ToggleObjectsInInventory" << "";
}

void TestObjectPropertiesMapper::emissionsCarryTheirArgument()
{
    QFETCH(QString, operation);
    QFETCH(QString, argument);
    QelObjectPropertiesMapper *hub = QelObjectPropertiesMapper::GetSharedInstance();
    // Both signals are watched in each row, so an operation that emitted the other one, or both,
    // would be caught.
    QSignalSpy geometry(hub, &QelObjectPropertiesMapper::onUndoRedoGeometryRefresh);
    QSignalSpy inventory(hub, &QelObjectPropertiesMapper::toggleObjectsInInventory);

    const bool toGeometry = operation == QLatin1String("onUndoRedoGeometryTableRefresh");
    if (toGeometry)
        hub->onUndoRedoGeometryTableRefresh(argument);
    else
        hub->ToggleObjectsInInventory(argument);

    QSignalSpy &expected = toGeometry ? geometry : inventory;
    QSignalSpy &other = toGeometry ? inventory : geometry;
    // The count comes first, since at(0) on an empty spy would assert instead of reporting a
    // failure.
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
    // Deleting the sender drops its connections, so the lambda above is not carried over to the
    // next instance even though the accessor is the same.
    QelObjectPropertiesMapper::DeleteSharedInstance();
    QelObjectPropertiesMapper::GetSharedInstance()->ToggleObjectsInInventory(QStringLiteral("Layer 1"));
    // Only the name sent before the deletion was received; the second call emitted from a hub with
    // no one attached.
    QCOMPARE(received, QStringList{QStringLiteral("Layer 0")});
}

void TestObjectPropertiesMapper::projectForgetsTheAppliedRecord()
{
    QelPrimitiveProperties applied;
    // The hub holds a bare pointer to a record that lives on this function's stack, so the pointer
    // must not be followed after the function ends.
    QelObjectPropertiesMapper::GetSharedInstance()->currentPrimitiveProperties = &applied;
    // Construction alone has to clear the pointer: no method of the project is called before the
    // check.
    QelProject project;
    QVERIFY(!QelObjectPropertiesMapper::GetSharedInstance()->currentPrimitiveProperties);
}

void TestObjectPropertiesMapper::everyOperationAndItsSignals_data()
{
    using Hub = QelObjectPropertiesMapper;
    // Each operation receives the hub and the address of a record made by the test function. Rows
    // that need no record leave that parameter unnamed.
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QStringList>("expected");

    // Two signals from one call, and the order is part of the contract: a receiver of the second
    // can count on the record having been announced.
    QTest::newRow("properties: record first, modifier buttons second")
        << Operation([](Hub *h, QelPrimitiveProperties *r) { h->UpdatePropertiesOnUI(r, true); })
        << QStringList{"objectPropertiesUpdated(record,true)", "disableModifierButton()"};
    // The null record holds back the button signal as well, not just the one that would carry the
    // pointer.
    QTest::newRow("properties: a null record emits nothing")
        << Operation([](Hub *h, QelPrimitiveProperties *) { h->UpdatePropertiesOnUI(nullptr, true); }) << QStringList{};
    QTest::newRow("object settings")
        << Operation([](Hub *h, QelPrimitiveProperties *) { h->UpdatePropertiesOnObjectSettings(false); })
        << QStringList{"updateObjectSettings(false)"};
    QTest::newRow("free-draw points")
        << Operation([](Hub *h, QelPrimitiveProperties *) { h->UpdateFreeDrawPointsInUI(somePoints, true); })
        << QStringList{"updateFreeDrawPoints(points,true)"};
    // Unlike a null record, null points are passed on, which is how the view learns that there are
    // none.
    QTest::newRow("free-draw points cleared")
        << Operation([](Hub *h, QelPrimitiveProperties *) { h->UpdateFreeDrawPointsInUI(nullptr, false); })
        << QStringList{"updateFreeDrawPoints(null,false)"};
    QTest::newRow("multilevel points")
        << Operation([](Hub *h, QelPrimitiveProperties *) { h->UpdateMultiLevelPointsInUI(); })
        << QStringList{"UpdateMultiLevelPoints()"};
    QTest::newRow("prediction and through boxes")
        << Operation([](Hub *h, QelPrimitiveProperties *) { h->UpdatePredictionAndThroughCheckBoxesInUI(someObject, true); })
        << QStringList{"updatePredictionAndThroughCheckBoxesInUI(object,true)"};
    QTest::newRow("loudspeaker panels cleared")
        << Operation([](Hub *h, QelPrimitiveProperties *) { h->ClearLoudSpeakerArray(); })
        << QStringList{"clearLoudSpeakerArray()"};
    QTest::newRow("properties widget hidden")
        << Operation([](Hub *h, QelPrimitiveProperties *) { h->HidePropertiesWidgetUI(); })
        << QStringList{"hidePropertiesWidgetUI()"};
    // The trailing 1 is the numeric value of QEL_INVENTORY_TYPE_FLOWN, so renumbering the enum
    // would show up here.
    QTest::newRow("loudspeaker system listed, layer visible")
        << Operation([](Hub *h, QelPrimitiveProperties *) {
               h->LSInsertedInHiddenLayer(QStringLiteral("Flown 1"), QStringLiteral("Flown Loudspeaker System"), true,
                                          QEL_INVENTORY_TYPE_FLOWN);
           })
        << QStringList{"LSInserted(Flown 1,Flown Loudspeaker System,true,1)"};
    // A hidden layer does not suppress the signal; the visibility travels along as false and the
    // receiver decides. The 0 is the microphone's enum value.
    QTest::newRow("microphone listed, layer hidden")
        << Operation([](Hub *h, QelPrimitiveProperties *) {
               h->MicInserted(QStringLiteral("Mic 1"), false, QEL_INVENTORY_TYPE_MICROPHONE);
           })
        << QStringList{"micInserted(Mic 1,false,0)"};
    QTest::newRow("mesh list add")
        << Operation([](Hub *h, QelPrimitiveProperties *) { h->AddObjectToMeshList(someObject); })
        << QStringList{"addObjToMeshList(object)"};
    QTest::newRow("mesh list remove")
        << Operation([](Hub *h, QelPrimitiveProperties *) { h->RemoveObjectFromMeshList(someObject); })
        << QStringList{"removeObjFromMeshList(object)"};
    QTest::newRow("measurement trace")
        << Operation([](Hub *h, QelPrimitiveProperties *) { h->ClearMeasurementViewTrace(); })
        << QStringList{"ClearMVTrace()"};
    // Tab and newline count as blanks at the ends, so "\tStage  Left \n" becomes "Stage  Left"
    // with its two inner blanks. This is trimming, not simplifying, which would leave one.
    QTest::newRow("processor texts trimmed, inner blanks kept")
        << Operation([](Hub *h, QelPrimitiveProperties *) {
               h->InsertKOLProcessor(QStringLiteral("  KOL 4 "), QStringLiteral("\tStage  Left \n"));
           })
        << QStringList{"insertKOLProcessor[KOL 4][Stage  Left]"};
    QTest::newRow("advanced properties")
        << Operation([](Hub *h, QelPrimitiveProperties *) { h->ShowAdvancedProperites(); })
        << QStringList{"showAdvancedProp()"};
    QTest::newRow("K-microphone removed")
        << Operation([](Hub *h, QelPrimitiveProperties *) { h->RemoveKmicrophone(QStringLiteral("K-Mic 2")); })
        << QStringList{"removeKmicFromInventory(K-Mic 2)"};
    // The two values differ on purpose of the check: swapped arguments would give (false,true).
    QTest::newRow("rotate and scale buttons")
        << Operation([](Hub *h, QelPrimitiveProperties *) { h->ToggleRotateScaleBtn(true, false); })
        << QStringList{"ToggleRotateScaleBtnSignal(true,false)"};
    QTest::newRow("geometry table")
        << Operation([](Hub *h, QelPrimitiveProperties *) { h->onUndoRedoGeometryTableRefresh(QStringLiteral("Cuboid 2")); })
        << QStringList{"onUndoRedoGeometryRefresh(Cuboid 2)"};
    QTest::newRow("inventory rows of a layer")
        << Operation([](Hub *h, QelPrimitiveProperties *) { h->ToggleObjectsInInventory(QStringLiteral("Layer 1")); })
        << QStringList{"toggleObjectsInInventory(Layer 1)"};
}

void TestObjectPropertiesMapper::everyOperationAndItsSignals()
{
    QFETCH(Operation, operation);
    QFETCH(QStringList, expected);
    QelObjectPropertiesMapper *hub = QelObjectPropertiesMapper::GetSharedInstance();
    QStringList log;
    // Attached before the operation runs. Hub and context share a thread, so the slots run inside
    // the emitting call and the log is complete when the operation returns.
    recordEverySignal(hub, this, &log);
    // A real record, as the row may hand its address to the hub. It stays alive until the
    // comparison is done.
    QelPrimitiveProperties record;
    operation(hub, &record);
    // Exactly these, in this order; ArraySignal is never among them.
    QCOMPARE(log, expected);
}

void TestObjectPropertiesMapper::callsFromAnotherThreadEmitNothing()
{
    // Even made first by a worker, the hub belongs to the GUI thread.
    QThread *maker = QThread::create([] { QelObjectPropertiesMapper::GetSharedInstance(); });
    maker->start();
    // Waits at most ten seconds, so a hang becomes a failure. The thread must also have finished
    // before it is deleted, as destroying a running QThread aborts the program.
    QVERIFY(maker->wait(10000));
    delete maker;
    QelObjectPropertiesMapper *hub = QelObjectPropertiesMapper::GetSharedInstance();
    // A QObject normally belongs to the thread that creates it, here the finished worker. Without
    // a move, queued calls to the hub would have no event loop to deliver them.
    QCOMPARE(hub->thread(), QCoreApplication::instance()->thread());

    QStringList log;
    recordEverySignal(hub, this, &log);
    QelPrimitiveProperties record;
    // The record is captured by reference, which holds only because this function waits for the
    // worker before the record goes out of scope.
    QThread *worker = QThread::create([hub, &record] {
        hub->UpdatePropertiesOnUI(&record, false);
        hub->InsertKOLProcessor(QStringLiteral("KOL 4"), QStringLiteral("P"));
        hub->ToggleObjectsInInventory(QStringLiteral("Layer 1"));
        hub->AddObjectToMeshList(someObject);
    });
    // The four expectations must be set up before the worker starts. Each has to be met, as Qt
    // Test fails a function whose announced message does not appear, so the warnings themselves
    // are tested, including the operation's name in them.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("UpdatePropertiesOnUI.*off the GUI thread")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("InsertKOLProcessor.*off the GUI thread")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("ToggleObjectsInInventory.*off the GUI thread")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("AddObjectToMeshList.*off the GUI thread")));
    worker->start();
    QVERIFY(worker->wait(10000));
    delete worker;
    // Nothing was queued to the receivers either.
    QCoreApplication::processEvents();
    // Checked only after the events were processed, since a signal emitted on the worker would
    // have been queued and an earlier look at the log would miss it.
    QCOMPARE(log, QStringList{});
    // On the GUI thread the same call goes through.
    hub->ToggleObjectsInInventory(QStringLiteral("Layer 1"));
    // The entry proves that the connections work, so the empty log before it means the calls were
    // refused, not that the recording failed.
    QCOMPARE(log, QStringList{QStringLiteral("toggleObjectsInInventory(Layer 1)")});
}

// The QCoreApplication made here supplies the thread that the hub is expected to belong to; in
// this test it plays the part of the GUI thread.
QTEST_GUILESS_MAIN(TestObjectPropertiesMapper)
#include "tst_object_properties_mapper.moc"
