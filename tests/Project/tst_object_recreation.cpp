// Re-creating scene objects from their property records: every venue kind
// recorded, deleted and brought back (identity, name, layer, placement, typed
// rotations, face states and offsets); the project file's road (layer by
// name, per-face partial values and surface names, names counted in use,
// short lists, invalid placements); groups finding their members; the
// drawing in progress continued; unsupported kinds; and failures that leave
// nothing half built.
#include "tests/Graphics/PlacedCuboid.h"
#include "tests/Layers/LayerTestObjects.h"
#include "tests/Project/InsertionFixture.h"
#include "tests/Project/MeshQueueLog.h"
#include "tests/SpeakerData/LogTail.h"
#include "tests/Project/ModifiedBox.h"
#include "tests/Systems/SystemObjectFixture.h"

#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelModifiedObject.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelObjectFactory.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelShapeConversionUtil.h"
#include "MainWindow/QelCanvasManager.h"
#include "Systems/QelSystemObject.h"
#include "Undo/QelAction.h"
#include "Undo/QelObjectProperties.h"

#include <QSignalSpy>
#include <QTest>

#include <BRepPrimAPI_MakeBox.hxx>
#include <TopoDS_Shape.hxx>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

#include <memory>
#include <stdexcept>

namespace {

const QVector<int> kNoInts;
const QVector<double> kNoDoubles;
const QVector<QString> kNoNames;

// What a round trip must keep of an object, as comparable values.
struct Kept
{
    QString id, name, layer;
    int kind = 0;
    QVector3D centre;
    QVector<double> rotations;
    QVector<double> placement;  // scale, position, orientation of the transform
    QVector<int> prediction, through, reflective;
    QVector<double> offsets;
    QVector<int> predictionPartial, throughPartial, reflectivePartial;
    QStringList surfaceNames;
    // The dimensions a project file stores: length, width, height, depth,
    // rear width, radius.
    QVector<double> dimensions;
};

Kept Keep(QelObject *o)
{
    Kept k;
    k.id = o->GetObjectGUID();
    k.name = o->GetName();
    k.layer = o->GetLayer() ? o->GetLayer()->GetGUID() : QString();
    k.kind = o->GetPrimitiveType();
    k.centre = o->GetCenterPosition();
    if (QelPrimitiveProperties *p = o->GetPrimitiveProperties()) {
        k.rotations = {p->getRotX(), p->getRotY(), p->getRotZ()};
        k.dimensions = {p->getLength(), p->getWidth(), p->getHeight(), p->getDepth(), p->GetWidth2(), p->getRadius()};
    }
    if (vtkTransform *t = o->GetTransform()) {
        double v[9];
        t->GetScale(v);
        t->GetPosition(v + 3);
        t->GetOrientation(v + 6);
        k.placement = QVector<double>(v, v + 9);
    }
    for (int face = 0; face < o->GetNumberOfFaces(); ++face) {
        k.prediction << o->GetFacePredictionState(face);
        k.through << o->GetFaceThroughState(face);
        k.reflective << o->GetReflectiveProperty(face);
        // An offset means something only on a listening surface.
        const bool listening = o->GetFacePredictionState(face) == QEL_LISTENING_SURFACE;
        k.offsets << (listening ? o->GetLSOffsetForFace(face) : 0.0);
        k.predictionPartial << o->GetPredictionPartialValues(face);
        k.throughPartial << o->GetThroughPartialValues(face);
        k.reflectivePartial << o->GetReflectivePartialValues(face);
        k.surfaceNames << o->GetListeningSurfaceName(face);
    }
    return k;
}

bool NearObjectRecreation(const QVector<double> &a, const QVector<double> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (std::abs(a[i] - b[i]) > 1e-4)
            return false;
    }
    return true;
}

// What the project file keeps of the object's dimensions, into its record.
void WriteDimensions(QelObjectProperties &record, const Kept &k)
{
    if (k.dimensions.size() != 6)
        return;
    record.length = k.dimensions[0];
    record.width = k.dimensions[1];
    record.height = k.dimensions[2];
    record.depth = k.dimensions[3];
    record.rearWidth = k.dimensions[4];
    record.radius = k.dimensions[5];
}

#define COMPARE_KEPT(after, before)                                                                          \
    do {                                                                                                     \
        QCOMPARE((after).id, (before).id);                                                                   \
        QCOMPARE((after).name, (before).name);                                                               \
        QCOMPARE((after).layer, (before).layer);                                                             \
        QCOMPARE((after).kind, (before).kind);                                                               \
        QCOMPARE((after).centre, (before).centre);                                                           \
        QCOMPARE((after).rotations, (before).rotations);                                                     \
        QVERIFY2(NearObjectRecreation((after).placement, (before).placement), "placement");                                \
        QCOMPARE((after).prediction, (before).prediction);                                                   \
        QCOMPARE((after).through, (before).through);                                                         \
        QCOMPARE((after).reflective, (before).reflective);                                                   \
        QVERIFY2(NearObjectRecreation((after).offsets, (before).offsets), "offsets");                                      \
        QCOMPARE((after).predictionPartial, (before).predictionPartial);                                     \
        QCOMPARE((after).throughPartial, (before).throughPartial);                                           \
        QCOMPARE((after).reflectivePartial, (before).reflectivePartial);                                     \
        QCOMPARE((after).surfaceNames, (before).surfaceNames);                                               \
    } while (false)

// Gives the object's faces distinct states: a listening surface with an
// offset and a name of its own, one surface that stops rays, a reflective
// value, partial values.
void MarkFacesObjectRecreation(QelObject *o)
{
    QVERIFY(o->GetNumberOfFaces() >= 1);
    const int last = o->GetNumberOfFaces() - 1;
    o->SetFaceAsListeningSurface(0, QEL_LISTENING_SURFACE, 0.25, true, false);
    o->SetOffsetForListeningSurface(0, 0.25);
    o->SetAsThrough(last, QEL_THROUGH_SURFACE, true, false);
    o->SetReflectiveProperty(last, 3);
    o->SetPredictionPartialValues(0, 1);
    o->SetThroughPartialValues(last, 1);
    o->SetReflectivePartialValues(last, 2);
    QVERIFY(o->ChangeListeningSurfaceName(o->GetListeningSurfaceName(0), QStringLiteral("Front stalls")));
}

// A loudspeaker or microphone scene object on the layer, filed in the
// project's maps as an inserted one is.
QelSystemObject *NewFiledSystem(QelProject *project, QelLayer *layer, const QString &name, bool loudspeaker)
{
    auto *system = new QelSystemObject();
    system->SetName(name);
    system->SetIsLoudspeaker(loudspeaker);
    if (!loudspeaker)
        system->setSpeakerType(QEL_SPEAKER_MICROPHONE);
    vtkSmartPointer<vtkPolyData> box = Box(0, 1, 0, 1, 0, 1);
    system->SetInput(box);
    system->Initialize();
    system->SetLayer(layer);
    layer->InsertObject(system);
    if (loudspeaker) {
        project->loudspeakerObjects.insert(name, system);
    } else {
        project->microphoneObjects.insert(name, system);
        project->microphoneNames << name;
    }
    return system;
}

} // namespace

class TestObjectRecreation : public QObject
{
    Q_OBJECT

    std::unique_ptr<InsertionFixture> f;
    QelLayer *open = nullptr;

    QelProject *P() const { return f->project; }

    // The undo road: the record, no per-face lists.
    bool FromRecord(const QelObjectProperties &record, bool *through = nullptr)
    {
        return P()->CreateObjectsFromProperties(record, false, nullptr, kNoInts, kNoDoubles, kNoInts, kNoInts,
                                                kNoInts, kNoInts, kNoInts, kNoNames, false, through);
    }
    // The project file's road with the lists of what the object was.
    bool FromFile(const QelObjectProperties &record, const Kept &faces, bool meshed = false)
    {
        return P()->CreateObjectsFromProperties(record, true, nullptr, faces.prediction, faces.offsets, faces.through,
                                                faces.reflective, faces.predictionPartial, faces.throughPartial,
                                                faces.reflectivePartial, faces.surfaceNames.toVector(), meshed,
                                                nullptr);
    }

    // Inserts one object of the kind through the insertion gate and returns it.
    QelObject *Insert(QEL_OBJECT_TYPE kind, double x)
    {
        const std::vector<QString> before = open->GetObjectIDList();
        if (!P()->AddPrimitive(x, 1.0, 0.5, kind, "Open"))
            return nullptr;
        for (const QString &id : open->GetObjectIDList()) {
            if (std::find(before.begin(), before.end(), id) == before.end())
                return open->GetObjectWithId(id);
        }
        return nullptr;
    }

    // Renders as the views do: an object new on a layer gets its actors.
    void RenderLikeTheViews()
    {
        QelLayerManager *manager = P()->layerManager;
        QelCanvasManager::SetCallRecorder([manager](const QString &request, const QVariantList &) {
            if (request != QLatin1String("Render"))
                return;
            for (QelObject *object : manager->GetInsertionList()) {
                if (object && !object->IsRendered())
                    object->Update({nullptr, nullptr, nullptr, nullptr}, false);
            }
        });
    }

    // Deletes the objects as the user does and hands back the records of the
    // delete action (the action keeps owning them).
    QelObjectOperands DeleteRecorded(const QList<QelObject *> &objects)
    {
        QList<QString> ids;
        for (QelObject *o : objects)
            ids << o->GetObjectGUID();
        P()->setPickedIdList(ids);
        bool affected = false;
        P()->DeleteSelectedObjects(affected, true);
        return f->History()->UndoList().first()->GetObjectOperands();
    }

private slots:
    void init()
    {
        f.reset(new InsertionFixture);
        open = NewNamedLayer(P()->layerManager, "Open");
    }
    void cleanup()
    {
        QelCanvasManager::SetCallRecorder(QelCanvasManager::CallRecorder());
        f.reset();
    }

    // Every venue kind, deleted and brought back by undo, is the object it
    // was; names in use and counters stay as they were.
    void roundTrip_data()
    {
        QTest::addColumn<int>("kind");
        for (QEL_OBJECT_TYPE kind : {QEL_CUBOID, QEL_CYLINDER, QEL_RECTANGLE, QEL_HALF_OCTAGON, QEL_TRAPEZOID,
                                     QEL_ELLIPSE, QEL_MODIFIED_OBJECT, QEL_FREE_DRAW, QEL_GROUPED_OBJECT})
            QTest::newRow(qPrintable(QString::number(kind))) << int(kind);
    }
    void roundTrip()
    {
        QFETCH(int, kind);
        QList<QelObject *> made;
        if (kind == QEL_MODIFIED_OBJECT) {
            made << NewModifiedObject(open);
        } else if (kind == QEL_FREE_DRAW) {
            QVERIFY(Insert(QEL_FREE_DRAW, 0.0));
            P()->AddPointToFreeDrawObject({0, 0, 0, 2, 0, 0, 2, 3, 0, 0, 3, 0}, true, true);
            made << P()->getCurFreeDrawObject();
            made.first()->CalculateFaces();
            made.first()->ComputeFaceNormals();
        } else if (kind == QEL_GROUPED_OBJECT) {
            QelObject *a = Insert(QEL_CUBOID, 0.0), *b = Insert(QEL_CYLINDER, 4.0);
            QVERIFY(a && b);
            MarkFacesObjectRecreation(a);
            made << P()->GetObjectsAssembly({a, b}, QEL_GROUPED_OBJECT) << a << b;
        } else {
            made << Insert(QEL_OBJECT_TYPE(kind), 3.0);
        }
        QelObject *object = made.first();
        QVERIFY(object);
        QelPrimitiveProperties *p = object->GetPrimitiveProperties();
        // A modified object's shape carries its placement; a drawing's
        // points do, so it is turned by its typed rotations alone.
        if (p && kind != QEL_MODIFIED_OBJECT) {
            // Typed rotations that an orientation would give back otherwise.
            p->setRotX(30.0f);
            p->setRotY(0.0f);
            p->setRotZ(200.0f);
            if (kind != QEL_FREE_DRAW)
                object->ApplyPrimitiveProperties(true, false);
        }
        MarkFacesObjectRecreation(object);
        QList<Kept> before;
        for (QelObject *o : made)
            before << Keep(o);
        const QMap<int, QStringList> names = P()->objectNamesByType.lists();
        const int objects = open->GetNumberOfObjects();

        const QelObjectOperands records = DeleteRecorded({object});
        QCOMPARE(open->GetNumberOfObjects(), 0);
        for (QelObjectProperties *record : records)
            QVERIFY2(FromRecord(*record), qPrintable(record->objectName));

        QCOMPARE(open->GetNumberOfObjects(), objects);
        for (const Kept &k : before) {
            QelObject *back = open->GetObjectWithId(k.id);
            QVERIFY2(back, qPrintable(k.name));
            COMPARE_KEPT(Keep(back), k);
            QVERIFY(back->IsVisible());
        }
        QCOMPARE(P()->objectNamesByType.lists(), names);
        if (auto *group = QelObjectAssembly::FromObject(open->GetObjectWithId(before.first().id))) {
            QCOMPARE(group->GetIndependentObjects().size(), 2);
            for (QelObject *member : group->GetIndependentObjects())
                QVERIFY(member->IsGrouped() && member->GetLayer() == open);
        }
    }

    // The record's reference point, offset flag and multilevel visual aid
    // reach the object brought back: the reference-point id its actor
    // carries, the visual-aid points, face count and reference point, and a
    // group's visual-aid turn.
    void recordFieldsReachTheObject_data()
    {
        QTest::addColumn<int>("kind");
        for (QEL_OBJECT_TYPE kind : {QEL_CUBOID, QEL_GROUPED_OBJECT, QEL_FREE_DRAW})
            QTest::newRow(qPrintable(QString::number(kind))) << int(kind);
    }
    void recordFieldsReachTheObject()
    {
        QFETCH(int, kind);
        QelObject *object = nullptr;
        if (kind == QEL_GROUPED_OBJECT) {
            QelObject *a = Insert(QEL_CUBOID, 0.0), *b = Insert(QEL_CUBOID, 4.0);
            object = P()->GetObjectsAssembly({a, b}, QEL_GROUPED_OBJECT);
        } else if (kind == QEL_FREE_DRAW) {
            QVERIFY(Insert(QEL_FREE_DRAW, 0.0));
            P()->AddPointToFreeDrawObject({0, 0, 0, 2, 0, 0, 2, 3, 0, 0, 3, 0}, true, true);
            object = P()->getCurFreeDrawObject();
        } else {
            object = Insert(QEL_OBJECT_TYPE(kind), 0.0);
        }
        QVERIFY(object);
        const QString id = object->GetObjectGUID();
        QelObjectOperands records = DeleteRecorded({object});
        QelObjectProperties &own = *records.last();
        QCOMPARE(own.objectGUID, id);
        own.referencePointId = 3;
        own.isOffset = true;
        // Only groups and drawings carry a multilevel visual aid.
        const bool visualAid = kind != QEL_CUBOID;
        if (visualAid) {
            own.hasMlvaData = true;
            own.mlvaPoints = {0.0, 0.0, 0.0, 1.0, 0.0, 0.5, 1.0, 1.0, 1.0};
            own.mlvaFaceCount = 3;
            own.mlvaReferencePoint[0] = 0.5;
            own.mlvaReferencePoint[1] = 0.25;
            own.mlvaReferencePoint[2] = 1.5;
            own.mlvaRotZ = 35.0;
        }
        QSignalSpy multiLevelTable(QelObjectPropertiesMapper::GetSharedInstance(),
                                   &QelObjectPropertiesMapper::UpdateMultiLevelPoints);
        RenderLikeTheViews();
        for (QelObjectProperties *record : records)
            QVERIFY(FromRecord(*record));

        QelObject *back = open->GetObjectWithId(id);
        QVERIFY(back);
        QelActor *actor = QelActor::SafeDownCast(back->GetActor());
        QVERIFY(actor);
        QCOMPARE(actor->GetRefPointId(), 3LL);
        // Only a primitive takes the offset flag from its record.
        QCOMPARE(back->getIsOffset(), kind == QEL_CUBOID);
        QCOMPARE(back->getIsMultiLevelVA(), visualAid);
        if (!visualAid)
            return;
        QCOMPARE(back->getMLVAidPoints(), own.mlvaPoints);
        QCOMPARE(back->getMlvaFaceCount(), 3);
        const double *point = back->GetReferencePoint(false);
        QCOMPARE(QVector3D(point[0], point[1], point[2]), QVector3D(0.5f, 0.25f, 1.5f));
        if (kind == QEL_GROUPED_OBJECT)
            QCOMPARE(back->GetPrimitiveProperties()->getRotZ(), 35.0f);
        // The drawing's visual-aid table is refreshed.
        QCOMPARE(multiLevelTable.count(), kind == QEL_FREE_DRAW ? 1 : 0);
    }

    // A group holding a loudspeaker drops the predictions it fed (pressure
    // map and measurement trace); one of venue objects leaves them.
    void groupWithLoudspeakerClearsPredictions_data()
    {
        QTest::addColumn<bool>("loudspeaker");
        QTest::newRow("venue objects") << false;
        QTest::newRow("loudspeaker and microphone") << true;
    }
    void groupWithLoudspeakerClearsPredictions()
    {
        QFETCH(bool, loudspeaker);
        QelObjectProperties record;
        record.objectGUID = QStringLiteral("{00000000-0000-0000-0000-0000000000e9}");
        record.objectName = QStringLiteral("Left hang");
        record.layerGUID = open->GetGUID();
        if (loudspeaker) {
            record.objectType = QEL_GROUPED_SYSTEM_OBJECT;
            record.assemblyList = {NewFiledSystem(P(), open, QStringLiteral("Flown 1"), true)->GetObjectGUID(),
                                   NewFiledSystem(P(), open, QStringLiteral("Mic 1"), false)->GetObjectGUID()};
        } else {
            record.objectType = QEL_GROUPED_OBJECT;
            record.assemblyList = {Insert(QEL_CUBOID, 0.0)->GetObjectGUID(), Insert(QEL_CUBOID, 4.0)->GetObjectGUID()};
        }
        P()->isPressureMapCleared = false;
        QStringList cleared;
        QelCanvasManager::SetCallRecorder([&](const QString &request, const QVariantList &arguments) {
            if (request == QLatin1String("ClearPressureMap"))
                cleared << arguments.value(0).toString();
        });
        QSignalSpy trace(QelObjectPropertiesMapper::GetSharedInstance(), &QelObjectPropertiesMapper::ClearMVTrace);
        QVERIFY(FromRecord(record));
        QelCanvasManager::SetCallRecorder(QelCanvasManager::CallRecorder());
        QVERIFY(open->GetObjectWithId(record.objectGUID));
        QCOMPARE(cleared, loudspeaker ? QStringList{QStringLiteral("true")} : QStringList());
        QCOMPARE(trace.count(), loudspeaker ? 1 : 0);
        QCOMPARE(P()->isPressureMapCleared, loudspeaker);
    }

    // While a file is read the layer is found by its name and the file's
    // per-face lists, partial values and surface names included, are the
    // object's; the meshed flag is taken.
    void fromFileKeepsEveryFaceSetting_data()
    {
        QTest::addColumn<int>("kind");
        for (QEL_OBJECT_TYPE kind : {QEL_CUBOID, QEL_TRAPEZOID, QEL_MODIFIED_OBJECT})
            QTest::newRow(qPrintable(QString::number(kind))) << int(kind);
    }
    void fromFileKeepsEveryFaceSetting()
    {
        QFETCH(int, kind);
        QelObject *object = nullptr;
        if (kind == QEL_MODIFIED_OBJECT)
            object = NewModifiedObject(open);
        else
            object = Insert(QEL_OBJECT_TYPE(kind), 2.0);
        QVERIFY(object);
        MarkFacesObjectRecreation(object);
        object->SetPredictionPartialValues(0, 1);
        object->SetThroughPartialValues(1, 0);
        object->SetReflectivePartialValues(1, 2);
        QVERIFY(object->ChangeListeningSurfaceName(object->GetListeningSurfaceName(0), QStringLiteral("Stalls")));
        const Kept before = Keep(object);
        QVERIFY(before.surfaceNames.contains(QStringLiteral("Stalls")));

        QelObjectOperands records = DeleteRecorded({object});
        QCOMPARE(records.size(), 1);
        QelObjectProperties &record = *records.first();
        record.layerGUID = QStringLiteral("{not-a-layer}");
        record.layerName = QStringLiteral("Open");
        WriteDimensions(record, before);
        QVERIFY(FromFile(record, before, true));
        QelObject *back = open->GetObjectWithId(before.id);
        QVERIFY(back);
        const Kept after = Keep(back);
        QCOMPARE(after.prediction, before.prediction);
        QCOMPARE(after.through, before.through);
        QCOMPARE(after.reflective, before.reflective);
        QVERIFY(NearObjectRecreation(after.offsets, before.offsets));
        QCOMPARE(after.predictionPartial, before.predictionPartial);
        QCOMPARE(after.throughPartial, before.throughPartial);
        QCOMPARE(after.reflectivePartial, before.reflectivePartial);
        QCOMPARE(after.surfaceNames, before.surfaceNames);
        QCOMPARE(after.name, before.name);
        QCOMPARE(after.layer, open->GetGUID());
        QVERIFY(back->GetIsMeshed());
    }

    // Names read from a file count as handed out, once per name; undo and
    // redo count nothing.
    void namesInUse()
    {
        QelObject *cuboid = Insert(QEL_CUBOID, 0.0);
        const QString own = cuboid->GetName();
        const Kept dimensions = Keep(cuboid);
        const int count = P()->cuboidCount;
        const QelObjectOperands records = DeleteRecorded({cuboid});
        QelObjectProperties &record = *records.first();
        QVERIFY(FromRecord(record));
        QCOMPARE(P()->cuboidCount, count);
        QCOMPARE(P()->objectNamesByType.value(QEL_CUBOID), QStringList{own});

        record.layerName = QStringLiteral("Open");
        WriteDimensions(record, dimensions);
        const auto read = [&](const QString &id, const QString &name) {
            record.objectGUID = id;
            record.objectName = name;
            return FromFile(record, Kept());
        };
        QVERIFY(read(QStringLiteral("{00000000-0000-0000-0000-00000000000a}"), QStringLiteral("Stage")));
        QVERIFY(read(QStringLiteral("{00000000-0000-0000-0000-00000000000b}"), QStringLiteral("Stage")));
        QCOMPARE(P()->cuboidCount, count + 1);
        QVERIFY(read(QStringLiteral("{00000000-0000-0000-0000-00000000000c}"), QStringLiteral("Riser")));
        QCOMPARE(P()->cuboidCount, count + 2);
        QCOMPARE(P()->objectNamesByType.value(QEL_CUBOID),
                 (QStringList{own, QStringLiteral("Stage"), QStringLiteral("Riser")}));
        // The name already handed out by the insertion is not counted again.
        QVERIFY(read(QStringLiteral("{00000000-0000-0000-0000-00000000000d}"), own));
        QCOMPARE(P()->cuboidCount, count + 2);
    }

    // Per-face lists shorter than the faces they describe are read as far as
    // they reach: no read past their end, and the log says so.
    void shortFaceListsFromFile()
    {
        LogTail log;
        log.open();
        QelObject *cuboid = Insert(QEL_CUBOID, 0.0);
        const QString id = cuboid->GetObjectGUID();
        const int faces = cuboid->GetNumberOfFaces();
        QVERIFY(faces > 2);
        const Kept dimensions = Keep(cuboid);
        QelObjectOperands records = DeleteRecorded({cuboid});
        QelObjectProperties &record = *records.first();
        record.layerName = QStringLiteral("Open");
        WriteDimensions(record, dimensions);
        // The record's own face lists are short too.
        record.facePredictionStates.resize(1);
        record.faceThroughStates.clear();
        const QVector<int> prediction(faces, QEL_LISTENING_SURFACE);
        const QVector<int> through{QEL_THROUGH_SURFACE};
        log.mark();
        QVERIFY(P()->CreateObjectsFromProperties(record, true, nullptr, prediction, {0.5}, through, {}, {1}, {}, {},
                                                 {QStringLiteral("Front")}, false, nullptr));
        QelObject *back = open->GetObjectWithId(id);
        QVERIFY(back);
        for (int face = 0; face < faces; ++face)
            QCOMPARE(back->GetFacePredictionState(face), int(QEL_LISTENING_SURFACE));
        QCOMPARE(back->GetFaceThroughState(0), int(QEL_THROUGH_SURFACE));
        QCOMPARE(back->GetFaceThroughState(1), int(QEL_PASSES_THROUGH));
        QCOMPARE(back->GetPredictionPartialValues(0), 1);
        QCOMPARE(back->GetListeningSurfaceName(0), QStringLiteral("Front"));
        QCOMPARE(back->GetListeningSurfaceName(1), QStringLiteral("Face 2"));
        const QStringList lines = log.messages().filter(QStringLiteral(" faces; the rest keep their state"));
        QVERIFY2(lines.filter(QStringLiteral("The through list")).size() == 1, qPrintable(lines.join('\n')));
        QVERIFY(!lines.filter(QStringLiteral("The surface-name list")).isEmpty());
    }

    // A placement outside the venue while a file is read: the object is
    // taken off its layer again and nothing is counted.
    void invalidPlacementFromFile()
    {
        QelObject *cuboid = Insert(QEL_CUBOID, 0.0);
        const QString id = cuboid->GetObjectGUID();
        const Kept dimensions = Keep(cuboid);
        QelObjectOperands records = DeleteRecorded({cuboid});
        QelObjectProperties &record = *records.first();
        record.layerName = QStringLiteral("Open");
        record.objectName = QStringLiteral("Far away");
        record.centerPosition = QVector3D(900.0f, 0.0f, 0.0f);
        WriteDimensions(record, dimensions);
        const int count = P()->cuboidCount;
        QVERIFY(!FromFile(record, Kept()));
        QVERIFY(!open->GetObjectWithId(id));
        QCOMPARE(open->GetNumberOfObjects(), 0);
        QCOMPARE(P()->cuboidCount, count);
        QVERIFY(!P()->objectNamesByType.value(QEL_CUBOID).contains(QStringLiteral("Far away")));
    }

    // An exception after the object went onto its layer: logged, false, and
    // the object is gone again.
    void exceptionLeavesNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("throwAt");  // the Render request that throws
        QTest::newRow("cuboid") << int(QEL_CUBOID) << 1;
        QTest::newRow("group") << int(QEL_GROUPED_OBJECT) << 2;
        QTest::newRow("drawing") << int(QEL_FREE_DRAW) << 1;
    }
    void exceptionLeavesNothing()
    {
        QFETCH(int, kind);
        QFETCH(int, throwAt);
        LogTail log;
        log.open();
        QList<QelObject *> made;
        QString listening;
        if (kind == QEL_GROUPED_OBJECT) {
            QelObject *a = Insert(QEL_CUBOID, 0.0), *b = Insert(QEL_CUBOID, 4.0);
            made << P()->GetObjectsAssembly({a, b}, QEL_GROUPED_OBJECT);
            // The member's own listening surface, as ungrouping gives it back.
            a->SetFaceAsListeningSurface(0, QEL_LISTENING_SURFACE, 0.0, true, false);
            listening = a->GetObjectGUID();
        } else if (kind == QEL_FREE_DRAW) {
            QVERIFY(Insert(QEL_FREE_DRAW, 0.0));
            P()->AddPointToFreeDrawObject({0, 0, 0, 2, 0, 0, 2, 3, 0}, true, true);
            made << P()->getCurFreeDrawObject();
        } else {
            made << Insert(QEL_OBJECT_TYPE(kind), 0.0);
        }
        const QString id = made.first()->GetObjectGUID();
        QelObjectOperands records = DeleteRecorded(made);
        // Members come back first; the group's own record fails.
        for (int i = 0; i + 1 < records.size(); ++i)
            QVERIFY(FromRecord(*records[i]));
        const int before = open->GetNumberOfObjects();
        int renders = 0;
        QelCanvasManager::SetCallRecorder([&](const QString &request, const QVariantList &) {
            if (request == QLatin1String("Render") && ++renders == throwAt)
                throw std::runtime_error("view failure");
        });
        log.mark();
        QVERIFY(!FromRecord(*records.last()));
        QelCanvasManager::SetCallRecorder(QelCanvasManager::CallRecorder());
        QVERIFY(!open->GetObjectWithId(id));
        QCOMPARE(open->GetNumberOfObjects(), before);
        QVERIFY(!P()->getCurFreeDrawObject());
        QVERIFY(log.messages().contains(QStringLiteral("Exception occured in QelProject::CreateObjectsFromProperties")));
        // The members of a group that could not be made are objects of their
        // own, with the surfaces they had.
        for (QelObject *member : open->GetObjectList())
            QVERIFY(!member->IsGrouped());
        if (!listening.isEmpty())
            QCOMPARE(open->GetObjectWithId(listening)->GetFacePredictionState(0), int(QEL_LISTENING_SURFACE));
    }

    // A record whose identity a layer already holds makes no second object.
    void identityAlreadyHeld()
    {
        QelObject *cuboid = Insert(QEL_CUBOID, 0.0);
        QelObjectOperands records;
        P()->getActionExe()->UpdateInHistory(cuboid, records, false);
        QVERIFY(!FromRecord(*records.first()));
        QCOMPARE(open->GetNumberOfObjects(), 1);
        QCOMPARE(open->GetObjectWithId(cuboid->GetObjectGUID()), cuboid);
        qDeleteAll(records);
    }

    // A group takes its members by id from any layer, skips ids no layer
    // holds and takes its system members' names out of the maps.
    void groupMembers()
    {
        QelObjectProperties record;
        record.objectType = QEL_GROUPED_OBJECT;
        record.objectGUID = QStringLiteral("{00000000-0000-0000-0000-0000000000e1}");
        record.objectName = QStringLiteral("Empty group");
        record.layerGUID = open->GetGUID();
        record.assemblyList = {QStringLiteral("{gone-1}"), QStringLiteral("{gone-2}")};
        QVERIFY(FromRecord(record));
        auto *empty = QelObjectAssembly::FromObject(open->GetObjectWithId(record.objectGUID));
        QVERIFY(empty);
        QCOMPARE(empty->GetName(), record.objectName);
        QVERIFY(empty->GetIndependentObjects().isEmpty());

        QelLayer *other = NewNamedLayer(P()->layerManager, "Other");
        QelCuboid *far = NewPlacedCuboid(6.0f);
        far->SetLayer(other);
        other->InsertObject(far);
        QelObject *near = Insert(QEL_CUBOID, 0.0);
        QelSystemObject *mic = NewFiledSystem(P(), open, QStringLiteral("Mic 1"), false);
        QelSystemObject *speaker = NewFiledSystem(P(), open, QStringLiteral("Flown 1"), true);

        record.objectGUID = QStringLiteral("{00000000-0000-0000-0000-0000000000e2}");
        record.assemblyList = {far->GetObjectGUID(), QStringLiteral("{gone}"), near->GetObjectGUID()};
        QVERIFY(FromRecord(record));
        auto *venue = QelObjectAssembly::FromObject(open->GetObjectWithId(record.objectGUID));
        QVERIFY(venue);
        QCOMPARE(venue->GetIndependentObjects(), (QList<QelObject *>{far, near}));

        record.objectType = QEL_GROUPED_SYSTEM_OBJECT;
        record.objectGUID = QStringLiteral("{00000000-0000-0000-0000-0000000000e3}");
        record.assemblyList = {speaker->GetObjectGUID(), mic->GetObjectGUID()};
        QVERIFY(FromRecord(record));
        auto *systems = QelObjectAssembly::FromObject(open->GetObjectWithId(record.objectGUID));
        QVERIFY(systems);
        QCOMPARE(systems->GetIndependentObjects().size(), 2);
        QVERIFY(P()->loudspeakerObjects.isEmpty());
        QVERIFY(P()->microphoneObjects.isEmpty());
        QVERIFY(P()->microphoneNames.isEmpty());
    }

    // A group that is not made (an exception, an identity a layer holds,
    // invalid properties from the file) leaves its members as they were:
    // their listening and through surfaces, and the system members' names
    // in the project's maps.
    void failedGroupLeavesMembers_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("venue");
        QTest::addColumn<bool>("systems");
        QTest::addColumn<QString>("failure");
        const struct {
            const char *name;
            QEL_OBJECT_TYPE kind;
            bool venue, systems;
        } groups[] = {{"venue", QEL_GROUPED_OBJECT, true, false},
                      {"venue and loudspeaker", QEL_GROUPED_OBJECT, true, true},
                      {"systems", QEL_GROUPED_SYSTEM_OBJECT, false, true}};
        for (const auto &g : groups) {
            for (const char *failure : {"exception", "identity held", "invalid from file"}) {
                // A group of systems and venue objects has no outline of its
                // own, so no placement makes it invalid.
                if (g.venue && g.systems && failure == QLatin1String("invalid from file"))
                    continue;
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(g.name, failure)))
                    << int(g.kind) << g.venue << g.systems << QString::fromLatin1(failure);
            }
        }
    }
    void failedGroupLeavesMembers()
    {
        QFETCH(int, kind);
        QFETCH(bool, venue);
        QFETCH(bool, systems);
        QFETCH(QString, failure);
        QList<QelObject *> members;
        QelObject *surfaced = nullptr;
        if (venue) {
            surfaced = Insert(QEL_CUBOID, 0.0);
            QVERIFY(surfaced);
            surfaced->SetFaceAsListeningSurface(0, QEL_LISTENING_SURFACE, 0.5, true, false);
            surfaced->SetAsThrough(1, QEL_THROUGH_SURFACE, true, false);
            members << surfaced << Insert(QEL_CUBOID, 4.0);
        }
        if (systems) {
            members << NewFiledSystem(P(), open, QStringLiteral("Flown 1"), true);
            if (!venue)
                members << NewFiledSystem(P(), open, QStringLiteral("Mic 1"), false);
        }
        const QelObject *holder = Insert(QEL_CUBOID, -4.0);
        QVERIFY(holder);
        const Kept surfacesBefore = surfaced ? Keep(surfaced) : Kept();
        const auto loudspeakers = P()->loudspeakerObjects;
        const auto microphones = P()->microphoneObjects;
        const QStringList microphoneNames = P()->microphoneNames;
        const int objects = open->GetNumberOfObjects();

        QelObjectProperties record;
        record.objectType = kind;
        record.objectGUID = QStringLiteral("{00000000-0000-0000-0000-0000000000e7}");
        record.objectName = QStringLiteral("Stage group");
        record.layerGUID = open->GetGUID();
        record.layerName = QStringLiteral("Open");
        for (QelObject *member : members)
            record.assemblyList << member->GetObjectGUID();
        bool fromFile = false;
        // Counted by the recorder while the objects are made, after this block.
        int renders = 0;
        if (failure == QLatin1String("exception")) {
            QelCanvasManager::SetCallRecorder([&](const QString &request, const QVariantList &) {
                if (request == QLatin1String("Render") && ++renders == 2)
                    throw std::runtime_error("view failure");
            });
        } else if (failure == QLatin1String("identity held")) {
            record.objectGUID = holder->GetObjectGUID();
        } else {
            fromFile = true;
            record.centerPosition = QVector3D(900.0f, 0.0f, 0.0f);
            record.length = record.width = record.height = 1.0;
        }
        const bool made = P()->CreateObjectsFromProperties(record, fromFile, nullptr, kNoInts, kNoDoubles, kNoInts,
                                                           kNoInts, kNoInts, kNoInts, kNoInts, kNoNames, false,
                                                           nullptr);
        QelCanvasManager::SetCallRecorder(QelCanvasManager::CallRecorder());
        QVERIFY(!made);
        QCOMPARE(open->GetNumberOfObjects(), objects);
        QCOMPARE(open->GetObjectWithId(holder->GetObjectGUID()), holder);
        for (QelObject *member : members) {
            QVERIFY(!member->IsGrouped());
            QCOMPARE(member->GetLayer(), open);
        }
        if (surfaced) {
            const Kept after = Keep(surfaced);
            QCOMPARE(after.prediction, surfacesBefore.prediction);
            QCOMPARE(after.through, surfacesBefore.through);
            QVERIFY(NearObjectRecreation(after.offsets, surfacesBefore.offsets));
            QVERIFY(surfaced->ContainsPrediction());
        }
        QCOMPARE(P()->loudspeakerObjects, loudspeakers);
        QCOMPARE(P()->microphoneObjects, microphones);
        QCOMPARE(P()->microphoneNames, microphoneNames);
    }

    // Undo tells its caller that a through surface came back, never the
    // other way round; without a flag to set nothing is written.
    void throughSurfaceFound()
    {
        QelObject *cuboid = Insert(QEL_CUBOID, 0.0);
        QelObject *plain = Insert(QEL_CUBOID, 4.0);
        cuboid->SetAsThrough(0, QEL_THROUGH_SURFACE, false, false);
        QVERIFY(cuboid->ContainsThroughSurface() && !plain->ContainsThroughSurface());
        const QelObjectOperands records = DeleteRecorded({plain, cuboid});
        bool found = false;
        QVERIFY(FromRecord(*records[0], &found));
        QVERIFY(!found);
        QVERIFY(FromRecord(*records[1], &found));
        QVERIFY(found);
        QVERIFY(FromRecord(*DeleteRecorded({open->GetObjectWithId(records[1]->objectGUID)}).first(), nullptr));
    }

    // Listening surfaces come back onto the mesh queue. A venue group is
    // meshed as one: brought back by undoing its ungrouping, it joins the
    // queue and the members whose surfaces it takes leave it.
    void meshQueue()
    {
        QelObject *a = Insert(QEL_CUBOID, 0.0), *b = Insert(QEL_CUBOID, 4.0);
        a->SetFaceAsListeningSurface(0, QEL_LISTENING_SURFACE, 0.0, false, false);
        const QString aId = a->GetObjectGUID();
        QelObjectOperands single = DeleteRecorded({a});
        MeshQueueLog queue;
        QVERIFY(FromRecord(*single.first()));
        a = open->GetObjectWithId(aId);
        QVERIFY(queue.added.contains(a));

        QelObjectAssembly *group = P()->GetObjectsAssembly({a, b}, QEL_GROUPED_OBJECT);
        group->UpdateListeningSurfaceForGroupedObject();
        QVERIFY(group->ContainsPrediction());
        P()->setPickedIdList({group->GetObjectGUID()});
        P()->ExplodePickedObjects();
        QVERIFY(a->ContainsPrediction() && !a->IsGrouped());
        const QelObjectOperands records = f->History()->UndoList().first()->GetObjectOperands();
        QCOMPARE(records.size(), 1);
        queue.added.clear();
        queue.removed.clear();
        QVERIFY(FromRecord(*records.first()));
        QelObject *back = open->GetObjectWithId(records.first()->objectGUID);
        QVERIFY(back);
        QCOMPARE(queue.added, QList<QelObject *>{back});
        QCOMPARE(queue.removed, QList<QelObject *>{a});
    }

    // A drawing in progress goes back to the record's points instead of a
    // new object; one point or no drawing in progress makes a new one; a
    // record without points makes nothing.
    void drawingInProgress()
    {
        QVERIFY(Insert(QEL_FREE_DRAW, 0.0));
        QelFreeDraw *drawing = P()->getCurFreeDrawObject();
        P()->AddPointToFreeDrawObject(1, 0, 0, 1);
        P()->AddPointToFreeDrawObject(1, 1, 0, 1);
        QVERIFY(drawing->IsDrawingInProgress());

        QelObjectProperties step;
        step.objectType = QEL_FREE_DRAW;
        step.objectGUID = drawing->GetObjectGUID();
        step.objectName = drawing->GetName();
        step.layerGUID = open->GetGUID();
        step.freeDrawComplete = false;
        step.freeDrawPoints = vtkPoints::New();
        step.freeDrawPoints->InsertNextPoint(0, 0, 0);
        step.freeDrawPoints->InsertNextPoint(1, 0, 0);
        QVERIFY(FromRecord(step));
        QCOMPARE(open->GetNumberOfObjects(), 1);
        QCOMPARE(P()->getCurFreeDrawObject(), drawing);
        std::vector<float> points;
        drawing->GetPoints(points);
        QVERIFY(points.size() >= 6);
        QCOMPARE(QVector3D(points[3], points[4], points[5]), QVector3D(1, 0, 0));

        // Without a drawing in progress the step is a new drawing.
        P()->setCurFreeDrawObject(nullptr);
        step.objectGUID = QStringLiteral("{00000000-0000-0000-0000-0000000000f1}");
        QVERIFY(FromRecord(step));
        QCOMPARE(open->GetNumberOfObjects(), 2);
        QCOMPARE(P()->getCurFreeDrawObject(), open->GetObjectWithId(step.objectGUID));

        // One point: a new drawing even while one is in progress.
        step.objectGUID = QStringLiteral("{00000000-0000-0000-0000-0000000000f2}");
        step.freeDrawPoints->Reset();
        step.freeDrawPoints->InsertNextPoint(5, 5, 0);
        QVERIFY(FromRecord(step));
        QCOMPARE(open->GetNumberOfObjects(), 3);

        QelObjectProperties empty;
        empty.objectType = QEL_FREE_DRAW;
        empty.objectGUID = QStringLiteral("{00000000-0000-0000-0000-0000000000f3}");
        empty.layerGUID = open->GetGUID();
        QVERIFY(FromRecord(empty));
        QCOMPARE(open->GetNumberOfObjects(), 3);
    }

    // Kinds that are not re-created give false and leave the project alone;
    // so does a missing layer.
    void nothingMade_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("layerKnown");
        for (int kind : {0, 1, 3, 17, 21, 22, 24, 26, 40})
            QTest::newRow(qPrintable(QStringLiteral("kind %1").arg(kind))) << kind << true;
        for (QEL_OBJECT_TYPE kind : {QEL_CUBOID, QEL_MODIFIED_OBJECT, QEL_GROUPED_OBJECT, QEL_FREE_DRAW})
            QTest::newRow(qPrintable(QStringLiteral("kind %1 without layer").arg(kind))) << int(kind) << false;
        QTest::newRow("modified object without shape") << int(QEL_MODIFIED_OBJECT) << true;
    }
    void nothingMade()
    {
        QFETCH(int, kind);
        QFETCH(bool, layerKnown);
        Insert(QEL_CUBOID, 0.0);
        QelObjectProperties record;
        record.objectType = kind;
        record.objectGUID = QStringLiteral("{00000000-0000-0000-0000-000000000101}");
        record.objectName = QStringLiteral("Anything");
        record.layerGUID = layerKnown ? open->GetGUID() : QStringLiteral("{no-such-layer}");
        record.freeDrawPoints = vtkPoints::New();
        record.freeDrawPoints->InsertNextPoint(0, 0, 0);
        const QString state = f->State();
        QVERIFY(!FromRecord(record));
        QCOMPARE(f->State(), state);
    }

    // Drawings through the point-list step. Outside a file the layer is
    // found by identity, the drawing is recorded for undo and picked, and no
    // face setting is read; from the file the layer is found by name, the
    // file's face settings are taken and no undo is recorded. Names count
    // once, even when the layer is missing.
    void freeDrawFromFile()
    {
        QelObjectProperties record;
        record.objectType = QEL_FREE_DRAW;
        record.objectGUID = QStringLiteral("{00000000-0000-0000-0000-000000000201}");
        record.objectName = QStringLiteral("Balcony");
        record.layerName = QStringLiteral("Elsewhere");
        record.layerGUID = open->GetGUID();
        std::vector<float> points{0, 0, 0, 4, 0, 0, 4, 2, 0, 0, 2, 0};
        const int undo = f->UndoCount();
        const int count = P()->freeDrawCount;
        QVERIFY(P()->CreateFreeDrawObjectsFromProperties(record, false, nullptr, {QEL_LISTENING_SURFACE}, {0.5}, {},
                                                         {}, points, {}, true, true, 0));
        QelObject *picked = open->GetObjectWithId(record.objectGUID);
        QVERIFY(picked);
        QCOMPARE(f->UndoCount(), undo + 1);
        QCOMPARE(P()->getPickedIdList(), QList<QString>{record.objectGUID});
        QCOMPARE(picked->GetFacePredictionState(0), int(QEL_NOT_LISTENING_SURFACE));
        QVERIFY(!picked->GetIsMeshed());
        QVERIFY(!P()->getCurFreeDrawObject());
        QCOMPARE(P()->freeDrawCount, count + 1);
        const Kept drawn = Keep(picked);

        record.objectGUID = QStringLiteral("{00000000-0000-0000-0000-000000000202}");
        record.objectName = QStringLiteral("Upper deck");
        record.layerName = QStringLiteral("Open");
        record.layerGUID = QStringLiteral("{elsewhere}");
        WriteDimensions(record, drawn);
        record.rotZ = 30.0;
        record.referencePointId = 2;
        record.hasMlvaData = true;
        record.mlvaPoints = {0.0, 0.0, 0.0, 4.0, 2.0, 0.5};
        record.mlvaFaceCount = 2;
        RenderLikeTheViews();
        QVERIFY(P()->CreateFreeDrawObjectsFromProperties(record, true, nullptr, {QEL_LISTENING_SURFACE}, {0.5},
                                                         {QEL_THROUGH_SURFACE}, {2}, points,
                                                         {QStringLiteral("Upper")}, true, true, 12));
        auto *drawing = dynamic_cast<QelFreeDraw *>(open->GetObjectWithId(record.objectGUID));
        QVERIFY(drawing);
        QCOMPARE(drawing->GetName(), record.objectName);
        QVERIFY(drawing->IsClosedSurface());
        QCOMPARE(drawing->GetVTKPoints()->GetNumberOfPoints(), vtkIdType(4));
        QCOMPARE(drawing->GetFacePredictionState(0), int(QEL_LISTENING_SURFACE));
        QCOMPARE(drawing->GetFaceThroughState(0), int(QEL_THROUGH_SURFACE));
        QCOMPARE(drawing->GetReflectiveProperty(0), 2);
        QCOMPARE(drawing->GetListeningSurfaceName(0), QStringLiteral("Upper"));
        QCOMPARE(drawing->GetNoOfTriangles(), 12);
        QVERIFY(drawing->GetIsMeshed());
        QCOMPARE(drawing->GetPrimitiveProperties()->getRotZ(), 30.0f);
        QelActor *actor = QelActor::SafeDownCast(drawing->GetActor());
        QVERIFY(actor);
        QCOMPARE(actor->GetRefPointId(), 2LL);
        QVERIFY(drawing->getIsMultiLevelVA());
        QCOMPARE(drawing->getMLVAidPoints(), record.mlvaPoints);
        // The file's drawings take no visual-aid face count.
        QCOMPARE(drawing->getMlvaFaceCount(), 0);
        QVERIFY(!P()->getCurFreeDrawObject());
        QCOMPARE(f->UndoCount(), undo + 1);
        QCOMPARE(P()->freeDrawCount, count + 2);

        // The same name again is not counted again; a missing layer makes
        // nothing, and the new name still counts.
        record.objectGUID = QStringLiteral("{00000000-0000-0000-0000-000000000203}");
        QVERIFY(P()->CreateFreeDrawObjectsFromProperties(record, true, nullptr, {}, {}, {}, {}, points, {}, true,
                                                         false, 0));
        QCOMPARE(P()->freeDrawCount, count + 2);
        record.objectGUID = QStringLiteral("{00000000-0000-0000-0000-000000000204}");
        record.objectName = QStringLiteral("Gallery");
        record.layerName = QStringLiteral("Gone");
        QVERIFY(!P()->CreateFreeDrawObjectsFromProperties(record, true, nullptr, {}, {}, {}, {}, points, {}, true,
                                                          false, 0));
        QVERIFY(!open->GetObjectWithId(record.objectGUID));
        QCOMPARE(P()->freeDrawCount, count + 3);
        QVERIFY(P()->objectNamesByType.value(QEL_FREE_DRAW).contains(QStringLiteral("Gallery")));
        QCOMPARE(open->GetNumberOfObjects(), 3);
    }

    // A drawing that fails outside a file after its points went in: the
    // failure reaches the caller, and neither the drawing nor an undo step
    // or a pick naming it stays.
    void drawingFailureLeavesNoTrace_data()
    {
        QTest::addColumn<int>("throwAt");  // the Render request that throws
        QTest::newRow("drawing the points") << 1;
        QTest::newRow("showing the pick") << 2;
    }
    void drawingFailureLeavesNoTrace()
    {
        QFETCH(int, throwAt);
        QelObjectProperties record;
        record.objectType = QEL_FREE_DRAW;
        record.objectGUID = QStringLiteral("{00000000-0000-0000-0000-000000000211}");
        record.objectName = QStringLiteral("Balcony");
        record.layerGUID = open->GetGUID();
        std::vector<float> points{0, 0, 0, 4, 0, 0, 4, 2, 0, 0, 2, 0};
        const int undo = f->UndoCount();
        int renders = 0;
        QelCanvasManager::SetCallRecorder([&](const QString &request, const QVariantList &) {
            if (request == QLatin1String("Render") && ++renders == throwAt)
                throw std::runtime_error("view failure");
        });
        bool thrown = false;
        try {
            P()->CreateFreeDrawObjectsFromProperties(record, false, nullptr, {}, {}, {}, {}, points, {}, true, false,
                                                     0);
        } catch (const std::runtime_error &) {
            thrown = true;
        }
        QelCanvasManager::SetCallRecorder(QelCanvasManager::CallRecorder());
        QVERIFY(thrown);
        QVERIFY(!open->GetObjectWithId(record.objectGUID));
        QCOMPARE(open->GetNumberOfObjects(), 0);
        QCOMPARE(f->UndoCount(), undo);
        QVERIFY(!P()->getPickedIdList().contains(record.objectGUID));
        QVERIFY(!P()->getCurFreeDrawObject());
    }
};

QTEST_GUILESS_MAIN(TestObjectRecreation)
#include "tst_object_recreation.moc"
