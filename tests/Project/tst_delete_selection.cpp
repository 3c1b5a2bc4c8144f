// Deleting the selection: one delete action for what went, none when nothing
// did; locked layers skipped; a group's member systems unregistered while a
// picked system relies on its caller; the drawing in progress ended; the
// prediction flag; and finding objects by id on any layer.
#include "tests/Graphics/PlacedCuboid.h"
#include "tests/Graphics/SpeakerTestObject.h"
#include "tests/Project/InsertionFixture.h"
#include "tests/Layers/LayerTestObjects.h"
#include "tests/Systems/SystemObjectFixture.h"

#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelFrontRearCenter.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelObjectFactory.h"
#include "Project/QelProjectSettings.h"
#include "Undo/QelAction.h"
#include "Undo/QelObjectProperties.h"

#include <QSignalSpy>
#include <QTest>

#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <memory>

class TestDeleteSelection : public QObject
{
    Q_OBJECT

    std::unique_ptr<InsertionFixture> f;
    QelLayer *open = nullptr;
    QelLayer *locked = nullptr;

    QelCuboid *Cuboid(QelLayer *layer, float x)
    {
        QelCuboid *cuboid = NewPlacedCuboid(x);
        cuboid->SetLayer(layer);
        layer->InsertObject(cuboid);
        return cuboid;
    }
    // A flown system of that name on the open layer, registered as the
    // insertion registers one.
    QelSystemObject *System(const QString &name)
    {
        auto *object = new QelSystemObject();
        object->SetName(name);
        object->setSpeakerType(QEL_SPEAKER_FLOWN);
        vtkSmartPointer<vtkPolyData> box = Box(0, 1, 0, 1, 0, 1);
        object->SetInput(box);
        object->Initialize();
        object->SetLayer(open);
        open->InsertObject(object);
        f->project->flownArrays.insert(name, NewRecord(SystemKind::Flown, name));
        f->project->loudspeakerObjects.insert(name, object);
        f->project->getInventoryRecorder()->AddAsInventory(name, QEL_INVENTORY_TYPE_FLOWN);
        object->GetLsArray();
        ++f->project->flownCount;
        return object;
    }
    QList<QString> Ids(std::initializer_list<QelObject *> objects)
    {
        QList<QString> ids;
        for (QelObject *o : objects)
            ids << o->GetObjectGUID();
        return ids;
    }

private slots:
    void init()
    {
        f.reset(new InsertionFixture);
        open = NewNamedLayer(f->project->layerManager, "Open");
        locked = NewNamedLayer(f->project->layerManager, "Locked");
        locked->SetLockLayer(true);
    }
    void cleanup()
    {
        f->project->flownArrays.clear();
        f->project->loudspeakerObjects.clear();
        f.reset();
    }

    void nothingPicked()
    {
        Cuboid(open, 0);
        bool affected = true;
        f->project->DeleteSelectedObjects(affected, true);
        QVERIFY(!affected);
        QCOMPARE(f->UndoCount(), 0);
        QCOMPARE(open->GetNumberOfObjects(), 1);
    }

    // What is picked goes as one delete action of its records, in picking
    // order; ids no layer holds are passed over; the panel is hidden.
    void oneActionForAll()
    {
        QelCuboid *a = Cuboid(open, 0), *b = Cuboid(open, 2);
        const QList<QString> ids = Ids({b, a});
        f->project->setPickedIdList({ids[0], QStringLiteral("{gone}"), ids[1]});
        QSignalSpy hidden(QelObjectPropertiesMapper::GetSharedInstance(),
                          &QelObjectPropertiesMapper::hidePropertiesWidgetUI);
        bool affected = true;
        f->project->DeleteSelectedObjects(affected, true);
        QVERIFY(!affected);
        QCOMPARE(open->GetNumberOfObjects(), 0);
        QVERIFY(f->project->getPickedIdList().isEmpty());
        QCOMPARE(hidden.size(), 1);
        QCOMPARE(f->UndoCount(), 1);
        const QelAction *action = f->History()->UndoList().first();
        QCOMPARE(action->GetKind(), QEL_MODEL_SPACE_OPERATOR_OBJECT_DELETE);
        QCOMPARE(action->GetObjectOperands().size(), 2);
        QCOMPARE(action->GetObjectOperands()[0]->objectGUID, ids[0]);
        QCOMPARE(action->GetObjectOperands()[1]->objectGUID, ids[1]);
        QVERIFY(f->project->isModified);
    }

    // The modifiers delete without recording.
    void withoutUndo()
    {
        QelCuboid *a = Cuboid(open, 0);
        f->project->setPickedIdList(Ids({a}));
        bool affected = true;
        f->project->DeleteSelectedObjects(affected, false);
        QCOMPARE(open->GetNumberOfObjects(), 0);
        QCOMPARE(f->UndoCount(), 0);
        QVERIFY(!f->project->isModified);
    }

    // Objects of locked layers stay and are no longer picked; with nothing
    // else picked no action is recorded and the redo list and the modified
    // flag stay as they were.
    void lockedLayersSkipped()
    {
        const int redo = f->History()->RedoList().size();
        QelCuboid *kept = Cuboid(locked, 0);
        f->project->setPickedIdList(Ids({kept}));
        bool affected = true;
        f->project->DeleteSelectedObjects(affected, true);
        QCOMPARE(locked->GetNumberOfObjects(), 1);
        QVERIFY(f->project->getPickedIdList().isEmpty());
        QCOMPARE(f->History()->RedoList().size(), redo);
        QVERIFY(!f->project->isModified);

        QelCuboid *gone = Cuboid(open, 4);
        f->project->setPickedIdList(Ids({kept, gone}));
        f->project->DeleteSelectedObjects(affected, true);
        QCOMPARE(locked->GetNumberOfObjects(), 1);
        QCOMPARE(f->History()->UndoList().first()->GetObjectOperands().size(), 1);
        QCOMPARE(f->History()->UndoList().first()->GetObjectOperands().first()->layerGUID, open->GetGUID());
    }

    // A group of systems: every member's registrations go with it; a picked
    // system alone keeps its registrations for its caller to clear.
    void systemsAndGroups()
    {
        QelSystemObject *a = System(QStringLiteral("A")), *b = System(QStringLiteral("B"));
        QelSystemObject *single = System(QStringLiteral("C"));
        QelObjectAssembly *group = f->project->GetObjectsAssembly({a, b}, QEL_GROUPED_SYSTEM_OBJECT);
        QVERIFY(group);
        f->project->setPickedIdList(Ids({group}));
        bool affected = false;
        f->project->DeleteSelectedObjects(affected, true);
        QVERIFY(affected);
        QCOMPARE(open->GetNumberOfObjects(), 1);
        QCOMPARE(f->project->flownArrays.keys(), QList<QString>{QStringLiteral("C")});
        QCOMPARE(f->project->loudspeakerObjects.keys(), QList<QString>{QStringLiteral("C")});
        QCOMPARE(f->project->flownCount, 1);
        // Members' records come first, then the group's.
        const QelObjectOperands &records = f->History()->UndoList().first()->GetObjectOperands();
        QCOMPARE(records.size(), 3);
        QCOMPARE(records.last()->objectType, int(QEL_GROUPED_SYSTEM_OBJECT));

        f->project->setPickedIdList(Ids({single}));
        f->project->DeleteSelectedObjects(affected, true);
        QVERIFY(affected);
        QCOMPARE(open->GetNumberOfObjects(), 0);
        QVERIFY(f->project->loudspeakerObjects.contains(QStringLiteral("C")));
    }

    // Venue members go with their group; the prediction flag follows the
    // listening surfaces.
    void venueGroupAndSurfaces()
    {
        QelCuboid *a = Cuboid(open, 0), *b = Cuboid(open, 3);
        QelObjectAssembly *group = f->project->GetObjectsAssembly({a, b}, QEL_GROUPED_OBJECT);
        QelCuboid *surface = Cuboid(open, 6);
        surface->SetFaceAsListeningSurface(0, 1, 0.0, false, false);
        f->project->setPickedIdList(Ids({group}));
        bool affected = true;
        f->project->DeleteSelectedObjects(affected, true);
        QVERIFY(!affected);
        QCOMPARE(open->GetNumberOfObjects(), 1);
        f->project->setPickedIdList(Ids({surface}));
        f->project->DeleteSelectedObjects(affected, true);
        QVERIFY(affected);
        QCOMPARE(open->GetNumberOfObjects(), 0);
    }

    // Centre lines are refreshed when planes with through surfaces went, not
    // for other objects.
    void throughSurfaces()
    {
        auto *speaker = new SpeakerTestObject;
        speaker->SetSpeakerFaceData({new QelFrontRearCenter});
        speaker->SetLayer(open);
        open->InsertObject(speaker);
        f->project->projectSettings->centreLinesVisible = true;
        vtkPolyData *lines = speaker->GetCenterLinePolyData();
        const auto plant = [&]() {
            lines->GetPoints()->Reset();
            lines->GetPoints()->InsertNextPoint(1, 2, 3);
        };
        plant();
        // Faces let rays pass unless marked otherwise.
        QelCuboid *plain = Cuboid(open, 0);
        for (int face = 0; face < plain->GetNumberOfFaces(); ++face)
            plain->SetAsThrough(face, QEL_PASSES_THROUGH, false, false);
        QVERIFY(!plain->ContainsThroughSurface());
        f->project->setPickedIdList(Ids({plain}));
        bool affected = true;
        f->project->DeleteSelectedObjects(affected, true);
        QCOMPARE(lines->GetNumberOfPoints(), vtkIdType(1));

        QelCuboid *a = Cuboid(open, 2), *b = Cuboid(open, 4);
        for (QelCuboid *c : {a, b}) {
            for (int face = 0; face < c->GetNumberOfFaces(); ++face)
                c->SetAsThrough(face, QEL_PASSES_THROUGH, false, false);
        }
        a->SetAsThrough(0, QEL_THROUGH_SURFACE, false, false);
        b->SetAsThrough(1, QEL_THROUGH_SURFACE, false, false);
        QVERIFY(a->ContainsThroughSurface() && b->ContainsThroughSurface());
        f->project->setPickedIdList(Ids({a, b}));
        f->project->DeleteSelectedObjects(affected, true);
        QVERIFY(!affected);
        QVERIFY(lines->GetNumberOfPoints() != 1);
        QCOMPARE(open->GetNumberOfObjects(), 1);
    }

    // Deleting the drawing in progress ends the drawing.
    void drawingInProgress()
    {
        QVERIFY(f->project->AddPrimitive(0, 0, 0, QEL_FREE_DRAW, "Open"));
        QelFreeDraw *drawing = f->project->getCurFreeDrawObject();
        QVERIFY(drawing);
        f->project->AddPointToFreeDrawObject(1, 0, 0, 1);
        f->project->setPickedIdList({drawing->GetObjectGUID()});
        bool affected = true;
        f->project->DeleteSelectedObjects(affected, true);
        QVERIFY(!f->project->getCurFreeDrawObject());
        QCOMPARE(open->GetNumberOfObjects(), 0);
    }

    // Found on whichever layer holds it, locked ones included; none for an
    // unknown id or without layers.
    void objectById()
    {
        QelCuboid *a = Cuboid(open, 0), *b = Cuboid(locked, 2);
        QCOMPARE(f->project->GetObjectById(a->GetObjectGUID()), static_cast<QelObject *>(a));
        QCOMPARE(f->project->GetObjectById(b->GetObjectGUID()), static_cast<QelObject *>(b));
        QVERIFY(!f->project->GetObjectById(QStringLiteral("{unknown}")));
        QelLayerManager *manager = f->project->layerManager;
        f->project->layerManager = nullptr;
        QVERIFY(!f->project->GetObjectById(a->GetObjectGUID()));
        bool affected = true;
        f->project->setPickedIdList(Ids({a}));
        f->project->DeleteSelectedObjects(affected, true);
        QVERIFY(!affected);
        f->project->layerManager = manager;
        QVERIFY(f->project->GetObjectById(a->GetObjectGUID()));
    }
};

QTEST_MAIN(TestDeleteSelection)
#include "tst_delete_selection.moc"
