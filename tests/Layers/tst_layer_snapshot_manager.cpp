// The layer memory store on its own and as the layer manager and the project
// file drive it: default names, renames, records read back, a removed layer
// leaving the current memory, a renamed layer written into every memory, and
// the walk in name order.
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Layers/QelLayerSnapshotManager.h"
#include "LayerTestObjects.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelProject.h"

#include <QTest>

#include <memory>

namespace {

// Fills in the name and the key only. The other fields keep the type's defaults, on which later
// tests rely: visible, unlocked and a green part of 0.4.
QelLayerSnapshot Record(const QString &name, const QString &guid)
{
    QelLayerSnapshot record;
    record.name = name;
    record.identity = guid;
    return record;
}

// As the project file reads a memory back: created, made current, counted.
QelLayerMemory *ReadMemory(QelLayerSnapshotManager &store, const QString &name)
{
    QelLayerMemory *memory = store.CreatNewEmptySnapshotMap(name);
    // Must come after the creation, because the current memory is set by name and an unknown name
    // leaves the store with none.
    store.SetCurrentSnapshot(name);
    // The counter starts at -1, so after n memories are read it stands at n - 1, whatever names
    // they carry.
    store.IncrementSnapShotCount();
    return memory;
}

} // namespace

// Each test works on the store of a new project, partly by calling it directly and partly through
// the layer manager, whose removals and renames reach the store. Most results turn on two pieces
// of the store's state: the current memory, which receives records and loses those of removed
// layers, and the counter from which default names are made. The caller raises the counter first,
// then asks for a name, then creates the memory.
class TestLayerSnapshotManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void defaultNamesInANewProject();
    void defaultNamesAfterAProjectRead_data();
    void defaultNamesAfterAProjectRead();
    void numbersAreNotGivenTwice();
    void renameRefusals_data();
    void renameRefusals();
    void renameKeepsTheCurrentMemory();
    void recordsReadBack_data();
    void recordsReadBack();
    void recordReadWithoutCurrentMemoryOrTwice();
    void removedLayerLeavesTheCurrentMemoryOnly();
    void removedLayerWithoutCurrentMemory();
    void renamedLayerIsWrittenIntoEveryMemory();
    void renamedDrawingLayerTakesItsSublayerFlags_data();
    void renamedDrawingLayerTakesItsSublayerFlags();
    void currentMemoryByName();
    void walkInNameOrder();

private:
    QelLayer *NewLayer(const std::string &name = std::string());

    // Messages the store raised, each as "title|text", collected by the hook set in init.
    QStringList shown;
    std::unique_ptr<QelProject> project;
    // This pointer and the next are borrowed from the project and are valid only until cleanup
    // resets it.
    QelLayerManager *manager = nullptr;
    QelLayerSnapshotManager *store = nullptr;
};

void TestLayerSnapshotManager::init()
{
    shown.clear();
    // Answers in place of a real dialog, which would otherwise wait for a user and hold up the
    // test.
    QelMessageBox::SetHook([this](const QelShownMessage &message) {
        shown << message.title + QLatin1Char('|') + message.text;
        return QMessageBox::Ok;
    });
    project.reset(new QelProject);
    manager = project->layerManager;
    // Taken from the manager and not built separately, so that layer removals and renames act on
    // the very store the test looks at.
    store = manager->GetLayerSnapshotManager();
}

void TestLayerSnapshotManager::cleanup()
{
    // The project goes while the hook is still set, so a message raised during its destruction
    // would be collected and not shown.
    project.reset();
    // A default-constructed hook takes the place of the lambda, which holds a pointer to this test
    // object.
    QelMessageBox::SetHook(QelMessageBox::Hook());
    QelCanvasManager::DeleteCanvasManager();
}

QelLayer *TestLayerSnapshotManager::NewLayer(const std::string &name)
{
    return NewNamedLayer(manager, name);
}

void TestLayerSnapshotManager::defaultNamesInANewProject()
{
    QVERIFY(store);
    QCOMPARE(store->GetLayerManager(), manager);
    // Starting at -1 makes the first increment give 0, the number in "Layer Memory 0".
    QCOMPARE(store->GetSnapShotCount(), -1);
    store->IncrementSnapShotCount();
    const QString first = store->GetDefaultNameForSnapShot();
    QCOMPARE(first, QStringLiteral("Layer Memory 0"));
    QVERIFY(store->CreatNewEmptySnapshotMap(first));
    store->IncrementSnapShotCount();
    QCOMPARE(store->GetDefaultNameForSnapShot(), QStringLiteral("Layer Memory 1"));
    // Asking again gives the same name: only a new memory raises the counter.
    QCOMPARE(store->GetDefaultNameForSnapShot(), QStringLiteral("Layer Memory 1"));
    QCOMPARE(store->GetSnapShotCount(), 1);
}

void TestLayerSnapshotManager::defaultNamesAfterAProjectRead_data()
{
    QTest::addColumn<QStringList>("readNames");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("counterAfter");
    // Two memories read leave the counter at 1; New raises it to 2, and that number is free
    // whatever the read names were.
    QTest::newRow("two memories read") << QStringList{QStringLiteral("Layer Memory 0"), QStringLiteral("Stage")}
                                       << QStringLiteral("Layer Memory 2") << 2;
    // Here the counter also arrives at 2, but "Layer Memory 2" came from the file, so the name
    // moves on to 3.
    QTest::newRow("the next number is taken") << QStringList{QStringLiteral("Layer Memory 2"), QStringLiteral("Stage")}
                                              << QStringLiteral("Layer Memory 3") << 3;
    QTest::newRow("two numbers in a row taken")
        << QStringList{QStringLiteral("Layer Memory 2"), QStringLiteral("Layer Memory 3")}
        << QStringLiteral("Layer Memory 4") << 4;
}

void TestLayerSnapshotManager::defaultNamesAfterAProjectRead()
{
    QFETCH(QStringList, readNames);
    QFETCH(QString, expected);
    QFETCH(int, counterAfter);
    for (const QString &name : readNames)
        QVERIFY(ReadMemory(*store, name));
    // Two reads from -1 give 1. The names play no part in it, which is why a read name can collide
    // with the next number.
    QCOMPARE(store->GetSnapShotCount(), 1);
    store->IncrementSnapShotCount();
    QCOMPARE(store->GetDefaultNameForSnapShot(), expected);
    // Asking for the name is not a pure read: it moves the counter past taken numbers, so in the
    // last row it goes from 2 to 4.
    QCOMPARE(store->GetSnapShotCount(), counterAfter);
}

void TestLayerSnapshotManager::numbersAreNotGivenTwice()
{
    // New, New, delete the second, New: the third is numbered 2.
    for (int i = 0; i < 2; ++i) {
        // The increment comes first because the name is built from the counter as it stands; asked
        // before it, the store would still be at the previous number.
        store->IncrementSnapShotCount();
        QVERIFY(store->CreatNewEmptySnapshotMap(store->GetDefaultNameForSnapShot()));
    }
    // Removal lowers the number of memories but not the counter, which stays at 1. The next New
    // therefore gives 2, though 1 is free again.
    store->RemoveSnapshotByName(QStringLiteral("Layer Memory 1"));
    QCOMPARE(store->GetNumberOfSnapshotsPresent(), 1);
    store->IncrementSnapShotCount();
    QCOMPARE(store->GetDefaultNameForSnapShot(), QStringLiteral("Layer Memory 2"));
    // A taken name gives no second memory.
    QVERIFY(!store->CreatNewEmptySnapshotMap(QStringLiteral("Layer Memory 0")));
    QCOMPARE(store->GetNumberOfSnapshotsPresent(), 1);
}

void TestLayerSnapshotManager::renameRefusals_data()
{
    QTest::addColumn<QStringList>("memories");
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QStringList>("warnings");
    const QStringList two{QStringLiteral("Layer Memory 0"), QStringLiteral("Layer Memory 1")};
    QTest::newRow("to another memory's name")
        << two << QStringLiteral("Layer Memory 0") << QStringLiteral("Layer Memory 1")
        << QStringList{QStringLiteral("WARNING|Layer with name Layer Memory 1 is already exists")};
    // The store does not treat a rename to the same name as a success: the name is taken, so it
    // warns and refuses.
    QTest::newRow("to its own name") << two << QStringLiteral("Layer Memory 0") << QStringLiteral("Layer Memory 0")
                                     << QStringList{QStringLiteral("WARNING|Layer with name Layer Memory 0 is already exists")};
    // Without a memory of the old name the rename fails silently; a warning is given only for a
    // name already taken.
    QTest::newRow("no memory of the old name") << two << QStringLiteral("Stage") << QStringLiteral("Front")
                                               << QStringList();
    QTest::newRow("no memories at all") << QStringList() << QStringLiteral("Stage") << QStringLiteral("Front")
                                        << QStringList();
    QTest::newRow("names differ in case only: not taken, not refused")
        << two << QStringLiteral("Layer Memory 0") << QStringLiteral("layer memory 1") << QStringList();
}

void TestLayerSnapshotManager::renameRefusals()
{
    QFETCH(QStringList, memories);
    QFETCH(QString, oldName);
    QFETCH(QString, newName);
    QFETCH(QStringList, warnings);
    for (const QString &name : memories)
        QVERIFY(store->CreatNewEmptySnapshotMap(name));
    // Kept from before the rename so that the same object can be looked for afterwards: a rename
    // must move the memory to its new key, not copy it. It is null when no memory has the old
    // name.
    QelLayerMemory *renamed = store->GetLayerSnapshotByName(oldName);
    const bool accepted = store->RenameSnapshot(oldName, newName);
    QCOMPARE(shown, warnings);
    // QStringList::contains is case-sensitive by default, as the store's names are, so "layer
    // memory 1" counts as free beside "Layer Memory 1".
    const bool expectAccepted = renamed && !memories.contains(newName);
    QCOMPARE(accepted, expectAccepted);
    QCOMPARE(store->GetNumberOfSnapshotsPresent(), memories.size());
    if (expectAccepted) {
        QCOMPARE(store->GetLayerSnapshotByName(newName), renamed);
        QVERIFY(!store->GetLayerSnapshotByName(oldName));
    } else {
        // A refusal must leave all names in place, including the old one.
        for (const QString &name : memories)
            QVERIFY(store->GetLayerSnapshotByName(name));
    }
}

void TestLayerSnapshotManager::renameKeepsTheCurrentMemory()
{
    QelLayer *layer = NewLayer();
    QVERIFY(ReadMemory(*store, QStringLiteral("Layer Memory 0")));
    QelLayerSnapshot record = Record(QStringLiteral("Layer 0"), layer->GetGUID());
    QVERIFY(store->CreateSnapshotFromData(record));
    // Creating a memory does not make it current, so Layer Memory 0 is still the one being renamed
    // below.
    QVERIFY(store->CreatNewEmptySnapshotMap(QStringLiteral("Layer Memory 1")));
    QCOMPARE(store->GetCurrentSnapshotName(), QStringLiteral("Layer Memory 0"));
    // "Zebra" sorts after "Layer Memory 1", so the memory moves from first to last in name order.
    // The store must go on pointing at it and not at whatever takes its old place.
    QVERIFY(store->RenameSnapshot(QStringLiteral("Layer Memory 0"), QStringLiteral("Zebra")));
    QCOMPARE(store->GetCurrentSnapshotName(), QStringLiteral("Zebra"));
    QCOMPARE(store->GetCurrentSnapshot()->size(), size_t(1));
    QVERIFY(shown.isEmpty());
}

void TestLayerSnapshotManager::recordsReadBack_data()
{
    QTest::addColumn<QString>("layerName");
    QTest::addColumn<bool>("keepsDxf");
    QTest::addColumn<bool>("keepsSkp");
    // Which sublayer list is kept depends on the layer's name: "DXF" in it keeps the one, "SKP"
    // the other. A lower-case "dxf" or "skp" keeps neither.
    QTest::newRow("plain layer") << QStringLiteral("Stage") << false << false;
    QTest::newRow("DXF layer") << QStringLiteral("Layer 1 (DXF)") << true << false;
    QTest::newRow("SketchUp layer") << QStringLiteral("Layer 2 (SKP)") << false << true;
    QTest::newRow("the rule is case-sensitive") << QStringLiteral("dxf and skp") << false << false;
}

void TestLayerSnapshotManager::recordsReadBack()
{
    QFETCH(QString, layerName);
    QFETCH(bool, keepsDxf);
    QFETCH(bool, keepsSkp);
    QVERIFY(ReadMemory(*store, QStringLiteral("Layer Memory 0")));
    // No layer of the project has this GUID. A record is stored without looking for its layer.
    QelLayerSnapshot record = Record(layerName, QStringLiteral("{guid-1}"));
    record.visible = false;
    record.locked = true;
    record.colour[0] = 0.25;
    record.colour[3] = 0.5;
    // Both lists are filled in each row, so the test sees which of them the store drops.
    record.dxfSublayers["walls"] = {false, true, 3};
    record.skpSublayers["seats"] = {true, true, 1, 2, 3};

    QelLayerSnapshot *stored = store->CreateSnapshotFromData(record);
    QVERIFY(stored);
    // The store keeps its own copy and returns a pointer to it; later changes to the caller's
    // record do not reach it.
    QVERIFY(stored != &record);
    QCOMPARE(store->GetCurrentSnapshot()->at(QStringLiteral("{guid-1}")).get(), stored);
    QCOMPARE(stored->name, layerName);
    QCOMPARE(stored->visible, false);
    QCOMPARE(stored->locked, true);
    QCOMPARE(stored->colour[0], 0.25);
    // Never set above, so this is the default green part, carried along with the parts that were
    // set.
    QCOMPARE(stored->colour[1], 0.4);
    QCOMPARE(stored->colour[3], 0.5);
    QCOMPARE(stored->dxfSublayers.size(), size_t(keepsDxf ? 1 : 0));
    QCOMPARE(stored->skpSublayers.size(), size_t(keepsSkp ? 1 : 0));
    if (keepsDxf) {
        QCOMPARE(stored->dxfSublayers.at("walls").visible, false);
        QCOMPARE(stored->dxfSublayers.at("walls").locked, true);
    }
    if (keepsSkp)
        QCOMPARE(stored->skpSublayers.at("seats").locked, true);
}

void TestLayerSnapshotManager::recordReadWithoutCurrentMemoryOrTwice()
{
    QelLayerSnapshot record = Record(QStringLiteral("Stage"), QStringLiteral("{guid-1}"));
    QVERIFY(!store->CreateSnapshotFromData(record));
    QVERIFY(store->CreatNewEmptySnapshotMap(QStringLiteral("Layer Memory 0")));
    // Created, not current: still nowhere to store.
    QVERIFY(!store->CreateSnapshotFromData(record));
    // Records go to the current memory, so reading needs this call between the creation of a
    // memory and its first record.
    store->SetCurrentSnapshot(QStringLiteral("Layer Memory 0"));
    QelLayerSnapshot *first = store->CreateSnapshotFromData(record);
    QVERIFY(first);
    // The GUID is the key, so a second record for the same layer is refused even under another
    // name. The first is neither replaced nor changed.
    record.name = QStringLiteral("Other");
    QVERIFY(!store->CreateSnapshotFromData(record));
    QCOMPARE(store->GetCurrentSnapshot()->size(), size_t(1));
    QCOMPARE(first->name, QStringLiteral("Stage"));
}

void TestLayerSnapshotManager::removedLayerLeavesTheCurrentMemoryOnly()
{
    NewLayer();
    QelLayer *stage = NewLayer("Stage");
    const QString guid = stage->GetGUID();
    // Both memories hold a record of the layer, and each read makes its memory current, so the
    // last one stays so.
    for (const QString &name : {QStringLiteral("Layer Memory 0"), QStringLiteral("Layer Memory 1")}) {
        ReadMemory(*store, name);
        QelLayerSnapshot record = Record(QStringLiteral("Stage"), guid);
        QVERIFY(store->CreateSnapshotFromData(record));
    }
    // Layer Memory 1 is current.
    QCOMPARE(manager->RemoveLayer("Stage"), QEL_LAYER_REMOVED);
    QCOMPARE(store->GetLayerSnapshotByName(QStringLiteral("Layer Memory 1"))->count(guid), size_t(0));
    // A record can outlive its layer in the memories that were not current, so code that walks
    // records must cope with a GUID that no layer has.
    QCOMPARE(store->GetLayerSnapshotByName(QStringLiteral("Layer Memory 0"))->count(guid), size_t(1));
}

void TestLayerSnapshotManager::removedLayerWithoutCurrentMemory()
{
    QelLayer *stage = NewLayer("Stage");
    QVERIFY(ReadMemory(*store, QStringLiteral("Layer Memory 0")));
    QelLayerSnapshot record = Record(QStringLiteral("Stage"), stage->GetGUID());
    QVERIFY(store->CreateSnapshotFromData(record));
    // This is the window's placeholder text. No memory has that name, so choosing it leaves the
    // store without a current memory.
    store->SetCurrentSnapshot(QStringLiteral("Select Layer Memory"));
    QVERIFY(!store->GetCurrentSnapshot());
    // With no current memory there is nothing to delete from: the call returns false, and Layer
    // Memory 0 keeps its record.
    QVERIFY(!store->DeleteSnapshotForLayer(stage->GetGUID()));
    QCOMPARE(store->GetLayerSnapshotByName(QStringLiteral("Layer Memory 0"))->size(), size_t(1));
    store->SetCurrentSnapshot(QStringLiteral("Layer Memory 0"));
    // An unknown GUID also returns false, even with a current memory.
    QVERIFY(!store->DeleteSnapshotForLayer(QStringLiteral("{not-a-layer}")));
    QVERIFY(store->DeleteSnapshotForLayer(stage->GetGUID()));
    // The memory itself stays in the store when its last record goes.
    QVERIFY(store->GetCurrentSnapshot()->empty());
}

void TestLayerSnapshotManager::renamedLayerIsWrittenIntoEveryMemory()
{
    NewLayer();
    QelLayer *stage = NewLayer("Stage");
    QelLayer *other = NewLayer("Other");
    for (const QString &name : {QStringLiteral("Layer Memory 0"), QStringLiteral("Layer Memory 1")}) {
        // Makes this memory current, so the two records below are stored in it.
        ReadMemory(*store, name);
        QelLayerSnapshot record = Record(QStringLiteral("Stage"), stage->GetGUID());
        QVERIFY(store->CreateSnapshotFromData(record));
        QelLayerSnapshot second = Record(QStringLiteral("Other"), other->GetGUID());
        QVERIFY(store->CreateSnapshotFromData(second));
    }
    QVERIFY(store->CreatNewEmptySnapshotMap(QStringLiteral("Empty")));
    // The layer has changed since the memories were taken.
    stage->SetLockLayer(true);
    // The records hold the defaults, visible and unlocked, so each value that changes below must
    // have come from the layer at the time of the rename.
    stage->visible = false;
    stage->SetLayerColor(0.5, 0.25, 0.125, 1.0);

    // The rename goes through the manager, which tells the store. The whole present state of the
    // layer is written, not just the name, so a memory loses the lock, visibility and colour it
    // had saved for that layer.
    QCOMPARE(manager->ChangeLayerName(stage, "Front"), QEL_LAYER_DONE);
    for (const QString &name : {QStringLiteral("Layer Memory 0"), QStringLiteral("Layer Memory 1")}) {
        // Still found under the same key, because a rename leaves the layer's GUID alone.
        const QelLayerSnapshot &record = *store->GetLayerSnapshotByName(name)->at(stage->GetGUID());
        QCOMPARE(record.name, QStringLiteral("Front"));
        QCOMPARE(record.locked, true);
        QCOMPARE(record.visible, false);
        QCOMPARE(record.colour[0], 0.5);
        QCOMPARE(record.colour[2], 0.125);
        // The other layer's record is not touched.
        QCOMPARE(store->GetLayerSnapshotByName(name)->at(other->GetGUID())->name, QStringLiteral("Other"));
        QCOMPARE(store->GetLayerSnapshotByName(name)->at(other->GetGUID())->visible, true);
    }
    // A memory without the layer gets no record of it.
    QVERIFY(store->GetLayerSnapshotByName(QStringLiteral("Empty"))->empty());
    // A refused rename tells no memory.
    stage->SetLockLayer(false);
    // The layer was unlocked just before, so a record that still says locked proves that the
    // refused rename wrote nothing.
    QCOMPARE(manager->ChangeLayerName(stage, "Other"), QEL_LAYER_NAME_EXISTS);
    QCOMPARE(store->GetLayerSnapshotByName(QStringLiteral("Layer Memory 0"))->at(stage->GetGUID())->locked, true);
}

void TestLayerSnapshotManager::renamedDrawingLayerTakesItsSublayerFlags_data()
{
    QTest::addColumn<bool>("skp");
    QTest::newRow("DXF drawing") << false;
    QTest::newRow("SketchUp model") << true;
}

void TestLayerSnapshotManager::renamedDrawingLayerTakesItsSublayerFlags()
{
    QFETCH(bool, skp);
    NewLayer();
    auto *drawing = new TestDrawing(skp ? QEL_SKP_MODEL : QEL_DXF_MODEL);
    // The second list names the hidden sublayers and the third the locked ones: "seats" is hidden,
    // "doors" is locked and "walls" is neither.
    drawing->AddLayers({"doors", "seats", "walls"}, {"seats"}, {"doors"});
    QelLayer *layer = PlaceTestDrawing(manager, drawing);
    QVERIFY(layer);
    QVERIFY(ReadMemory(*store, QStringLiteral("Layer Memory 0")));
    // Taken when every sublayer was shown and unlocked; "gone" is no longer in the drawing.
    QelLayerSnapshot record = Record(QString::fromStdString(layer->GetLayerName()), layer->GetGUID());
    // Both lists are filled for either kind of drawing; the store keeps the one that fits the
    // layer's name. "walls" is left out on purpose, to check that the rename does not add it.
    for (const char *name : {"doors", "seats", "gone"}) {
        record.dxfSublayers[name] = {true, false, 0};
        record.skpSublayers[name] = {true, false, 0, 0, 0};
    }
    QVERIFY(store->CreateSnapshotFromData(record));

    // The new name keeps the "SKP" or "DXF" mark by which the store decides what sublayers a
    // stored record holds.
    const std::string newName = skp ? "Venue (SKP)" : "Venue (DXF)";
    QCOMPARE(manager->ChangeLayerName(layer, newName), QEL_LAYER_DONE);
    const QelLayerSnapshot &stored = *store->GetCurrentSnapshot()->at(layer->GetGUID());
    QCOMPARE(stored.name, QString::fromStdString(newName));
    // Gives visible and locked as a pair from the list of the kind under test.
    auto flags = [&](const char *name) {
        return skp ? std::make_pair(stored.skpSublayers.at(name).visible, stored.skpSublayers.at(name).locked)
                   : std::make_pair(stored.dxfSublayers.at(name).visible, stored.dxfSublayers.at(name).locked);
    };
    // Before the rename all three read shown and unlocked. "doors" takes its lock and "seats" its
    // hiding from the drawing, while "gone", which the drawing lacks, keeps the old flags and is
    // not removed.
    QCOMPARE(flags("doors"), std::make_pair(true, true));
    QCOMPARE(flags("seats"), std::make_pair(false, false));
    QCOMPARE(flags("gone"), std::make_pair(true, false));
    // A sublayer the record lacks is not added.
    QCOMPARE(skp ? stored.skpSublayers.count("walls") : stored.dxfSublayers.count("walls"), size_t(0));
}

void TestLayerSnapshotManager::currentMemoryByName()
{
    QVERIFY(store->GetCurrentSnapshotName().isEmpty());
    QVERIFY(store->CreatNewEmptySnapshotMap(QStringLiteral("A")));
    QVERIFY(store->CreatNewEmptySnapshotMap(QStringLiteral("B")));
    // Two memories exist, yet none is current until one is set by name.
    QVERIFY(!store->GetCurrentSnapshot());
    store->SetCurrentSnapshot(QStringLiteral("B"));
    QCOMPARE(store->GetCurrentSnapshotName(), QStringLiteral("B"));
    store->SetCurrentSnapshot(QStringLiteral("Select Layer Memory"));
    QVERIFY(store->GetCurrentSnapshotName().isEmpty());
    store->SetCurrentSnapshot(QStringLiteral("A"));
    // Removing the current memory leaves none current; the store does not fall back to B.
    store->RemoveSnapshotByName(QStringLiteral("A"));
    QVERIFY(!store->GetCurrentSnapshot());
    store->SetCurrentSnapshot(QStringLiteral("B"));
    store->RemoveAllSnapshots();
    QVERIFY(!store->GetCurrentSnapshot());
    QCOMPARE(store->GetNumberOfSnapshotsPresent(), 0);
}

void TestLayerSnapshotManager::walkInNameOrder()
{
    QString name;
    // An empty store gives null at once, so a loop like the one below runs zero times.
    QVERIFY(!store->GetFirstSnapshot(&name));
    // Qt orders by code unit: upper case before lower case.
    for (const QString &memory : {QStringLiteral("b"), QStringLiteral("C"), QStringLiteral("a"), QStringLiteral("B")})
        QVERIFY(store->CreatNewEmptySnapshotMap(memory));
    QStringList walked;
    // The name is filled in together with the pointer and serves as the key of the memory just
    // returned; null ends the walk.
    for (QelLayerMemory *memory = store->GetFirstSnapshot(&name); memory; memory = store->GetNextSnapshot(&name)) {
        QCOMPARE(memory, store->GetLayerSnapshotByName(name));
        walked << name;
    }
    QCOMPARE(walked, (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("a"), QStringLiteral("b")}));

    // Removing the memory the walk stands on: the walk goes on with the next one.
    walked.clear();
    // The walk stands on "B" when that memory is removed. The next step must still give "C", so
    // the walk cannot depend on the removed memory being there; "B" is in the list because it was
    // noted before the removal.
    store->GetFirstSnapshot(&name);
    walked << name;
    store->RemoveSnapshotByName(name);
    while (store->GetNextSnapshot(&name))
        walked << name;
    QCOMPARE(walked, (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("a"), QStringLiteral("b")}));
    // Once the walk has run out, a null name pointer is accepted and the result is null again.
    QVERIFY(!store->GetNextSnapshot(nullptr));
}

QTEST_MAIN(TestLayerSnapshotManager)
#include "tst_layer_snapshot_manager.moc"
