// The insertion gate: every kind inserted with its default name, one undo
// action and its counter; the choice of layer; the refusals (drawing layers,
// locked layers, the venue limits, a declined hidden layer) each with its
// message and the project left as it was; previews; the links and
// registrations of loudspeaker systems and microphones, column arrays and
// pick-up points; and the clearing of registrations.
#include "tests/Project/InsertionFixture.h"
#include "tests/Layers/LayerTestObjects.h"
#include "tests/Systems/CabinetChainFixture.h"
#include "tests/Systems/SystemObjectFixture.h"

#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelFrontRearCenter.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "MainWindow/QelCanvasManager.h"
#include "Systems/QelMicrophone.h"
#include "Systems/QelSpeakerMathModel.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "Systems/QelSystemObject.h"
#include "Undo/QelAction.h"
#include "Undo/QelObjectProperties.h"

#include <QTest>

#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>
#include <vtkWeakPointer.h>

#include <cmath>
#include <memory>

namespace {

// The objects of a layer, in identity order.
QList<QelObject *> ObjectsOf(QelLayer *layer)
{
    QList<QelObject *> out;
    for (QelObject *object : layer->GetObjectList())
        out << object;
    return out;
}

// A cabinet model whose first cabinet is model.
QelSpeakerSystemMathModel *ModelOf(const QString &model)
{
    auto *system = new QelSpeakerSystemMathModel;
    auto *cabinet = new QelSpeakerMathModel;
    cabinet->modelName = model;
    system->AddSpeaker(cabinet);
    return system;
}

const std::string kCurrent;

} // namespace

class TestPrimitiveInsertion : public QObject
{
    Q_OBJECT

    std::unique_ptr<InsertionFixture> f;
    QelLayer *open = nullptr;

    // Inserts a loudspeaker object of the speaker type named name with a box
    // geometry 2 m high; its record filed beforehand as the builders do.
    bool InsertLoudspeaker(const QString &name, QEL_SPEAKER_TYPE type, double x, double y, double z,
                           QelSpeakerSystemMathModel *model = nullptr, bool individual = false,
                           bool preview = false, int anchorPoint = 0, const QString &firstCabinet = QString())
    {
        vtkSmartPointer<vtkPolyData> box = Box(-0.5, 0.5, -0.5, 0.5, 0.0, 2.0);
        return f->project->AddPrimitive(x, y, z, QEL_SYSTEM_OBJECT, kCurrent, box, false, nullptr, name, true, 0.0,
                                        0.0, 0.0, model, {}, individual, anchorPoint, type, preview, true, false,
                                        false, nullptr, nullptr, false, firstCabinet);
    }
    bool InsertMicrophone(const QString &name, double x, double y, double z, bool preview = false)
    {
        vtkSmartPointer<vtkPolyData> box = Box(-0.1, 0.1, -0.1, 0.1, 0.0, 0.4);
        return f->project->AddPrimitive(x, y, z, QEL_SYSTEM_OBJECT, kCurrent, box, false, nullptr, name, false, 0.0,
                                        0.0, 0.0, nullptr, {}, false, 0, QEL_SPEAKER_MICROPHONE, preview);
    }
    QStringList MessageTexts() const
    {
        QStringList texts;
        for (const QelShownMessage &m : f->shown)
            texts << QString::number(m.kind) + QLatin1Char(' ') + m.text;
        return texts;
    }

private slots:
    void initTestCase() { LoadChainRegistry(); }
    void cleanupTestCase() { ReleaseChainRegistry(); }
    void init()
    {
        f.reset(new InsertionFixture);
        open = NewNamedLayer(f->project->layerManager, "Open");
    }
    void cleanup()
    {
        f->project->flownObjectForPreview = nullptr;
        f.reset();
        // Removing a layer reaches for the views, which come into being then.
        QelCanvasManager::DeleteCanvasManager();
    }

    void everyKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("actions");
        QTest::addColumn<bool>("faces");
        QTest::newRow("cuboid") << int(QEL_CUBOID) << "Cuboid 1" << 1 << true;
        QTest::newRow("cylinder") << int(QEL_CYLINDER) << "Cylinder 1" << 1 << true;
        QTest::newRow("rectangle") << int(QEL_RECTANGLE) << "Rectangle 1" << 1 << true;
        QTest::newRow("half octagon") << int(QEL_HALF_OCTAGON) << "Half Octagon 1" << 1 << true;
        QTest::newRow("trapezoid") << int(QEL_TRAPEZOID) << "Trapezoid 1" << 1 << true;
        QTest::newRow("ellipse") << int(QEL_ELLIPSE) << "Ellipse 1" << 1 << true;
        // Made empty here; their shape or members come from their callers.
        QTest::newRow("modified object") << int(QEL_MODIFIED_OBJECT) << "Modified 1" << 1 << false;
        QTest::newRow("group") << int(QEL_GROUPED_OBJECT) << "Grouped Object 1" << 1 << false;
        QTest::newRow("group of systems") << int(QEL_GROUPED_SYSTEM_OBJECT) << "Grouped Object 1" << 1 << false;
        // A drawing's steps are recorded one by one, not its creation.
        QTest::newRow("free drawing") << int(QEL_FREE_DRAW) << "Free draw 1" << 0 << false;
    }
    // Placed at the point, on the current layer, with the kind's default
    // name; one add action naming it, the counter raised, the project modified.
    void everyKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(int, actions);
        QFETCH(bool, faces);
        const QEL_OBJECT_TYPE type = static_cast<QEL_OBJECT_TYPE>(kind);
        QVERIFY(f->project->AddPrimitive(1.0, 2.0, 0.5, type, kCurrent));
        const QList<QelObject *> objects = ObjectsOf(open);
        QCOMPARE(objects.size(), 1);
        QelObject *object = objects.first();
        QCOMPARE(object->GetName(), name);
        QCOMPARE(object->GetPrimitiveType(), type);
        QCOMPARE(object->GetLayer(), open);
        QCOMPARE(f->project->GetNumberOfPrimitives(type), 1);
        QCOMPARE(f->UndoCount(), actions);
        QCOMPARE(f->project->isModified, actions > 0);
        if (actions) {
            const QelAction *action = f->History()->UndoList().first();
            QCOMPARE(action->GetKind(), QEL_MODEL_SPACE_OPERATOR_OBJECT_ADD);
            QCOMPARE(action->GetObjectOperands().size(), 1);
            QCOMPARE(action->GetObjectOperands().first()->objectGUID, object->GetObjectGUID());
            QCOMPARE(object->GetCenterPosition(), QVector3D(1.0f, 2.0f, 0.5f));
            QCOMPARE(object->GetNumberOfFaces() > 0, faces);
        } else {
            QCOMPARE(static_cast<QelObject *>(f->project->getCurFreeDrawObject()), object);
        }
        QVERIFY(f->shown.isEmpty());
        // The next of the kind takes the next number.
        QVERIFY(f->project->AddPrimitive(5.0, 2.0, 0.5, type, kCurrent));
        QCOMPARE(f->project->GetNumberOfPrimitives(type), 2);
        QVERIFY(f->project->layerManager->NameExists(name.left(name.size() - 1) + QLatin1Char('2')));
    }

    // Kinds the factory does not make insert nothing and say nothing.
    void kindsWithoutObject()
    {
        const QString before = f->State();
        QVERIFY(!f->project->AddPrimitive(0, 0, 0, QEL_LISTENING_OBJECT, kCurrent));
        QVERIFY(!f->project->AddPrimitive(0, 0, 0, QEL_DXF_MODEL, kCurrent));
        QCOMPARE(f->State(), before);
        QVERIFY(f->shown.isEmpty());
    }

    // The named layer, else the current one, else a new one.
    void layerChoice()
    {
        QelLayer *other = NewNamedLayer(f->project->layerManager, "Other");
        f->project->layerManager->SetCurrentLayer(open);
        QVERIFY(f->project->AddPrimitive(0, 0, 0, QEL_CUBOID, "Other"));
        QVERIFY(f->project->AddPrimitive(0, 0, 0, QEL_CUBOID, "No such layer"));
        QCOMPARE(other->GetNumberOfObjects(), 1);
        QCOMPARE(open->GetNumberOfObjects(), 1);

        f->project->layerManager->RemoveAllLayers();
        QVERIFY(f->project->AddPrimitive(0, 0, 0, QEL_CUBOID, kCurrent));
        QCOMPARE(f->project->layerManager->GetNumberOfLayers(), 1);
        QCOMPARE(f->project->layerManager->GetCurrentLayer()->GetNumberOfObjects(), 1);
    }

    void refusedLayers_data()
    {
        QTest::addColumn<int>("layerKind");
        QTest::addColumn<QString>("text");
        QTest::newRow("DXF drawing") << 0 << "Objects cannot be inserted in DXF layer";
        QTest::newRow("SketchUp model") << 1 << "Objects cannot be inserted in SKP layer";
        QTest::newRow("locked") << 2 << "Objects cannot be inserted in Locked layer";
    }
    // One warning with the exact text; nothing of the project changes, not
    // even the next default name.
    void refusedLayers()
    {
        QFETCH(int, layerKind);
        QFETCH(QString, text);
        if (layerKind == 2) {
            open->SetLockLayer(true);
        } else {
            auto *drawing = new TestDrawing(layerKind == 0 ? QEL_DXF_MODEL : QEL_SKP_MODEL);
            drawing->SetLayer(open);
            open->InsertObject(drawing);
        }
        const QString before = f->State();
        for (QEL_OBJECT_TYPE kind : {QEL_CUBOID, QEL_FREE_DRAW}) {
            f->shown.clear();
            QVERIFY(!f->project->AddPrimitive(0, 0, 0, kind, "Open"));
            QCOMPARE(f->State(), before);
            QCOMPARE(MessageTexts(), QStringList{QStringLiteral("0 ") + text});
        }
        // A loudspeaker's record stays filed with its caller.
        auto *record = NewRecord(SystemKind::Flown, QStringLiteral("S"));
        f->project->flownArrays.insert(QStringLiteral("S"), record);
        QVERIFY(!InsertLoudspeaker(QStringLiteral("S"), QEL_SPEAKER_FLOWN, 0, 0, 0));
        QCOMPARE(f->project->flownArrays.value(QStringLiteral("S")), record);
        QVERIFY(!record->GetModelObject());
        QVERIFY(!f->project->loudspeakerObjects.contains(QStringLiteral("S")));
        f->project->flownArrays.clear();
        delete record;
    }

    void lockIgnored()
    {
        open->SetLockLayer(true);
        QVERIFY(f->project->AddPrimitive(0, 0, 0, QEL_CUBOID, "Open", nullptr, false, nullptr, QString(), true, 0, 0,
                                         0, nullptr, {}, false, 0, QEL_SPEAKER_FLOWN, false, true, true));
        QCOMPARE(open->GetNumberOfObjects(), 1);
        QVERIFY(f->shown.isEmpty());
    }

    // A primitive outside the venue: the error, the refusal flag, and the
    // project (the next default name included) as it was.
    void primitiveOutsideLimits()
    {
        const QString before = f->State();
        QVERIFY(!f->project->AddPrimitive(800.0, 0, 0, QEL_CUBOID, kCurrent));
        QCOMPARE(MessageTexts(), QStringList{"2 Primitives cannot be inserted outside Model View Axis Limits"});
        QVERIFY(f->project->insertRefusedOutsideLimits);
        QCOMPARE(f->State(), before);
        QVERIFY(f->project->AddPrimitive(0, 0, 0, QEL_CUBOID, kCurrent));
        QCOMPARE(ObjectsOf(open).first()->GetName(), QStringLiteral("Cuboid 1"));
    }

    void refusalTakesBackItsLayer_data()
    {
        QTest::addColumn<bool>("noLayerAtAll");
        QTest::newRow("no layer at all") << true;
        QTest::newRow("layers, none current") << false;
    }
    // Without a current layer the insertion makes one: a refusal takes it
    // back, and the naming goes on as if it had never been made.
    void refusalTakesBackItsLayer()
    {
        QFETCH(bool, noLayerAtAll);
        QelLayerManager *layers = f->project->layerManager;
        if (noLayerAtAll) {
            layers->RemoveAllLayers();
        } else {
            NewNamedLayer(layers, "Gone");
            QCOMPARE(int(layers->RemoveLayer("Gone")), int(QEL_LAYER_REMOVED));
        }
        QVERIFY(!layers->GetCurrentLayer());
        const int layerCount = layers->GetNumberOfLayers();
        const int counter = layers->GetLayerCounter();
        const std::string nextName = layers->GetNextLayerName("Layer");
        const QString before = f->State();

        QVERIFY(!f->project->AddPrimitive(800.0, 0, 0, QEL_CUBOID, kCurrent));
        QCOMPARE(MessageTexts(), QStringList{"2 Primitives cannot be inserted outside Model View Axis Limits"});
        QCOMPARE(layers->GetNumberOfLayers(), layerCount);
        QCOMPARE(f->State(), before);
        QCOMPARE(layers->GetLayerCounter(), counter);
        QCOMPARE(layers->GetNextLayerName("Layer"), nextName);
        QVERIFY(!layers->GetCurrentLayer());

        QVERIFY(f->project->AddPrimitive(0, 0, 0, QEL_CUBOID, kCurrent));
        QCOMPARE(layers->GetNumberOfLayers(), layerCount + 1);
        QCOMPARE(layers->GetCurrentLayer()->GetLayerName(), nextName);
        QCOMPARE(layers->GetCurrentLayer()->GetNumberOfObjects(), 1);
    }

    // A drawing refused by the limits leaves no current drawing behind.
    void drawingOutsideLimits()
    {
        QVERIFY(!f->project->AddPrimitive(0, 800.0, 0, QEL_FREE_DRAW, kCurrent));
        QVERIFY(!f->project->getCurFreeDrawObject());
        QCOMPARE(open->GetNumberOfObjects(), 0);
    }

    // Systems outside the venue: the message of their kind, registrations
    // cleared, the records left to their caller, the refusal flag untouched.
    void systemsOutsideLimits()
    {
        // A system is placed where its record's anchor says.
        auto *record = NewRecord(SystemKind::Flown, QStringLiteral("S"));
        record->getAnchor()->setX(900.0);
        f->project->flownArrays.insert(QStringLiteral("S"), record);
        f->project->flownCount = 1;
        auto *microphone = new QelMicrophone(QStringLiteral("M"), 2, open->GetGUID(), 0, 0, 0);
        f->project->microphones.insert(QStringLiteral("M"), microphone);
        f->project->microphoneNames << QStringLiteral("M");
        f->project->microphoneCount = 1;

        const std::unique_ptr<QelSpeakerSystemMathModel> model(ModelOf(QStringLiteral("X")));
        QVERIFY(!InsertLoudspeaker(QStringLiteral("S"), QEL_SPEAKER_FLOWN, 900.0, 0, 0, model.get()));
        QVERIFY(!InsertMicrophone(QStringLiteral("M"), 0, 0, -900.0));
        QCOMPARE(MessageTexts(), (QStringList{"2 Loudspeaker cannot be inserted outside Model View Axis Limits",
                                              "2 Microphone cannot be inserted outside Model View Axis Limits"}));
        QVERIFY(!f->project->insertRefusedOutsideLimits);
        QVERIFY(f->project->flownArrays.isEmpty() && f->project->loudspeakerObjects.isEmpty());
        QVERIFY(f->project->microphones.isEmpty() && f->project->microphoneObjects.isEmpty());
        QVERIFY(f->project->microphoneNames.isEmpty());
        QCOMPARE(f->project->flownCount, 0);
        QCOMPARE(f->project->microphoneCount, 0);
        QVERIFY(!record->GetModelObject());
        QVERIFY(!microphone->systemObject);
        QCOMPARE(open->GetNumberOfObjects(), 0);
        QCOMPARE(f->UndoCount(), 0);
        delete record;
        delete microphone;
    }

    // The cabinet model and the face records pass to the object only when it
    // is inserted: every refusal, before the object exists or after, leaves
    // them whole with the caller, who deletes them (a second delete of either
    // would bring the test down).
    void systemHandOver_data()
    {
        QTest::addColumn<int>("refusal");  // 0 none, 1 locked layer, 2 outside the limits, 3 hidden layer declined
        QTest::addColumn<bool>("loudspeaker");
        QTest::newRow("inserted loudspeaker") << 0 << true;
        QTest::newRow("inserted microphone") << 0 << false;
        QTest::newRow("locked layer") << 1 << true;
        QTest::newRow("outside the limits") << 2 << true;
        QTest::newRow("microphone outside the limits") << 2 << false;
        QTest::newRow("hidden layer declined") << 3 << true;
    }
    void systemHandOver()
    {
        QFETCH(int, refusal);
        QFETCH(bool, loudspeaker);
        if (refusal == 1)
            open->SetLockLayer(true);
        if (refusal == 3) {
            open->SetLayerVisibility(false, false, false, std::string());
            f->answer = QMessageBox::No;
        }
        const QString name = QStringLiteral("S");
        const double x = refusal == 2 ? 900.0 : 0.0;
        QelSystemLoudSpeakerArray *record = nullptr;
        if (loudspeaker) {
            // A system is placed where its record's anchor says.
            record = NewRecord(SystemKind::Flown, name);
            record->getAnchor()->setX(x);
            f->project->flownArrays.insert(name, record);
        }
        std::unique_ptr<QelSpeakerSystemMathModel> model(ModelOf(QStringLiteral("X")));
        QList<QelFrontRearCenter *> faces{new QelFrontRearCenter, new QelFrontRearCenter};
        for (QelFrontRearCenter *face : faces)
            face->transform = vtkSmartPointer<vtkTransform>::New();
        vtkSmartPointer<vtkPolyData> box = Box(-0.5, 0.5, -0.5, 0.5, 0.0, 2.0);
        const bool added = f->project->AddPrimitive(x, 0, 0, QEL_SYSTEM_OBJECT, "Open", box, false, &faces, name,
                                                    loudspeaker, 0, 0, 0, model.get(), {}, false, 0,
                                                    QEL_SPEAKER_FLOWN);
        QCOMPARE(added, refusal == 0);
        QCOMPARE(faces.size(), 2);
        if (added) {
            QelObject *object = loudspeaker ? static_cast<QelObject *>(QelSystemObject::FromObject(f->project->loudspeakerObjects.value(name)))
                                            : QelSystemObject::FromObject(f->project->microphoneObjects.value(name));
            QVERIFY(object);
            QCOMPARE(object->GetMathModel(), model.get());
            model.release();
            // A microphone takes no face records: they stay the caller's.
            QCOMPARE(object->GetSpeakerFaceData(), loudspeaker ? faces : QList<QelFrontRearCenter *>{});
            if (loudspeaker)
                faces.clear();
        } else {
            QCOMPARE(model->GetNumberOfSpeakers(), 1ul);
            QCOMPARE(model->GetSpeakerMathModel(0)->modelName, QStringLiteral("X"));
            for (QelFrontRearCenter *face : faces)
                QVERIFY(face->transform);
            QCOMPARE(open->GetNumberOfObjects(), 0);
        }
        qDeleteAll(faces);
        // A refused system's record is the caller's too.
        if (!added && record) {
            f->project->flownArrays.remove(name);
            delete record;
        }
    }

    // A single loudspeaker without a cabinet model is never held to the limits.
    void singleWithoutModelPasses()
    {
        f->project->singleArrays.insert(QStringLiteral("One"), NewRecord(SystemKind::Single, QStringLiteral("One")));
        QVERIFY(InsertLoudspeaker(QStringLiteral("One"), QEL_SPEAKER_SINGLE, 900.0, 0, 0, nullptr, true));
        QVERIFY(f->shown.isEmpty());
        QVERIFY(f->project->loudspeakerObjects.contains(QStringLiteral("One")));
    }

    void hiddenLayer_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("quiet"); // 0 asks, 1 suppressed, 2 re-creating, 3 system told to skip
        QTest::addColumn<bool>("inserted");
        QTest::newRow("cuboid, yes") << int(QEL_CUBOID) << true << 0 << true;
        QTest::newRow("cuboid, no") << int(QEL_CUBOID) << false << 0 << false;
        QTest::newRow("drawing, no") << int(QEL_FREE_DRAW) << false << 0 << false;
        QTest::newRow("system, no") << int(QEL_SYSTEM_OBJECT) << false << 0 << false;
        QTest::newRow("system told to skip") << int(QEL_SYSTEM_OBJECT) << false << 3 << true;
        QTest::newRow("cuboid, skip ignored") << int(QEL_CUBOID) << false << 3 << false;
        QTest::newRow("suppressed (array placement)") << int(QEL_CUBOID) << false << 1 << true;
        QTest::newRow("re-created from records") << int(QEL_CUBOID) << false << 2 << true;
    }
    // The question with its exact text; No refuses and leaves the project
    // (and no current drawing) as it was.
    void hiddenLayer()
    {
        QFETCH(int, kind);
        QFETCH(bool, yes);
        QFETCH(int, quiet);
        QFETCH(bool, inserted);
        open->SetLayerVisibility(false, false, false, std::string());
        f->answer = yes ? QMessageBox::Yes : QMessageBox::No;
        f->project->suppressHiddenLayerQuestion = quiet == 1;
        f->project->setIsObjCreatedFromSavedProp(quiet == 2);
        QelSystemLoudSpeakerArray *record = nullptr;
        if (kind == QEL_SYSTEM_OBJECT) {
            record = NewRecord(SystemKind::Flown, QStringLiteral("S"));
            f->project->flownArrays.insert(QStringLiteral("S"), record);
        }
        const QString before = f->State();
        vtkSmartPointer<vtkPolyData> box = Box(0, 1, 0, 1, 0, 1);
        const bool done = f->project->AddPrimitive(
            0, 0, 0, static_cast<QEL_OBJECT_TYPE>(kind), kCurrent, kind == QEL_SYSTEM_OBJECT ? box.Get() : nullptr,
            false, nullptr, QStringLiteral("S"), true, 0, 0, 0, nullptr, {}, false, 0, QEL_SPEAKER_FLOWN, false, true,
            false, quiet == 3);
        QCOMPARE(done, inserted);
        const QString question =
            QStringLiteral("3 You are trying to insert an object in the hidden layer.\n Do you want to proceed?");
        QCOMPARE(MessageTexts(), quiet == 0 || (quiet == 3 && kind != QEL_SYSTEM_OBJECT) ? QStringList{question}
                                                                                          : QStringList());
        QCOMPARE(open->GetNumberOfObjects(), inserted ? 1 : 0);
        if (!inserted) {
            if (record) {
                QVERIFY(!f->project->flownArrays.contains(QStringLiteral("S")));
                QVERIFY(!record->GetModelObject());
                delete record;
            } else {
                QCOMPARE(f->State(), before);
            }
        }
    }

    // Previews: placed in their kind's slot, whatever the limits and the
    // layer; never on a layer, registered, recorded or counted. One the slot
    // still holds is freed by the next.
    void previews()
    {
        open->SetLayerVisibility(false, false, false, std::string());
        const QString before = f->State();
        QVERIFY(InsertLoudspeaker(QStringLiteral("P"), QEL_SPEAKER_FLOWN, 900.0, 0, 0, nullptr, false, true));
        QelSystemObject *first = f->project->GetFlownObjecrForPreview();
        QVERIFY(first);
        // The object's own transform goes with it.
        vtkWeakPointer<vtkTransform> firstAlive = first->GetTransform();
        QVERIFY(InsertLoudspeaker(QStringLiteral("P"), QEL_SPEAKER_FLOWN, 0, 0, 0, nullptr, false, true));
        // The slot keeps it: the project frees it.
        QelSystemObject *second = f->project->GetFlownObjecrForPreview();
        QVERIFY(second && second != first);
        QVERIFY(!firstAlive);
        QVERIFY(InsertLoudspeaker(QStringLiteral("C"), QEL_SPEAKER_SINGLE, 0, 0, 0,
                                  ModelOf(def().List(QStringLiteral("column")).value(1)), true, true));
        std::unique_ptr<QelSystemObject> column(f->project->GetKolObjectForPreview());
        QVERIFY(column && column->getIsKOL());
        QVERIFY(!f->project->GetIndividualObjectForPreview());
        // A column model whose physical data is not loaded: the math model
        // names no cabinet, the model the caller built it of decides.
        f->project->SetKolObjectForPreview(nullptr);
        column.reset();
        QVERIFY(InsertLoudspeaker(QStringLiteral("C"), QEL_SPEAKER_SINGLE, 0, 0, 0, ModelOf(QString()), true, true, 0,
                                  def().List(QStringLiteral("column")).value(2)));
        column.reset(f->project->GetKolObjectForPreview());
        QVERIFY(column && column->getIsKOL());
        QVERIFY(!f->project->GetIndividualObjectForPreview());
        QVERIFY(InsertLoudspeaker(QStringLiteral("I"), QEL_SPEAKER_SINGLE, 0, 0, 0, ModelOf(QStringLiteral("X")), true,
                                  true));
        std::unique_ptr<QelSystemObject> single(f->project->GetIndividualObjectForPreview());
        QVERIFY(single && !single->getIsKOL());
        QVERIFY(InsertMicrophone(QStringLiteral("MP"), 0, 0, 0, true));
        std::unique_ptr<QelSystemObject> microphone(f->project->GetMicObjectPreview());
        QVERIFY(microphone && !microphone->IsLoudspeaker());
        QCOMPARE(f->State(), before);
        QVERIFY(f->shown.isEmpty());
        f->project->SetKolObjectForPreview(nullptr);
        f->project->SetIndividualObjectForPreview(nullptr);
        f->project->SetMicObjectPreview(nullptr);
    }

    // A loudspeaker object: linked both ways to its record, registered under
    // its name, centred half its height below the point, recorded and counted.
    void loudspeakerLinked()
    {
        QelSystemLoudSpeakerArray *record = NewRecord(SystemKind::Flown, QStringLiteral("Main L"));
        f->project->flownArrays.insert(QStringLiteral("Main L"), record);
        QVERIFY(InsertLoudspeaker(QStringLiteral("Main L"), QEL_SPEAKER_FLOWN, 1.0, 2.0, 3.0, ModelOf("X")));
        QelSystemObject *object = QelSystemObject::FromObject(f->project->loudspeakerObjects.value(QStringLiteral("Main L")));
        QVERIFY(object);
        QCOMPARE(object->GetLayer(), open);
        QCOMPARE(object->GetName(), QStringLiteral("Main L"));
        QCOMPARE(record->GetModelObject(), object);
        QCOMPARE(object->GetLsArray(), record);
        QCOMPARE(object->getSpeakerType(), QEL_SPEAKER_FLOWN);
        QVERIFY(object->IsLoudspeaker());
        QCOMPARE(object->GetCenterPosition(), QVector3D(1.0f, 2.0f, 2.0f));
        QCOMPARE(f->project->systemObjectCount, 1);
        QCOMPARE(f->UndoCount(), 1);
        QCOMPARE(f->History()->UndoList().first()->GetObjectOperands().first()->objectGUID,
                 object->GetObjectGUID());
        f->project->flownArrays.clear();
    }

    // A microphone: its record's scene object, speaker type 6, at the point.
    void microphoneLinked()
    {
        auto *record = new QelMicrophone(QStringLiteral("M1"), 2, open->GetGUID(), 0, 0, 0);
        f->project->microphones.insert(QStringLiteral("M1"), record);
        QVERIFY(InsertMicrophone(QStringLiteral("M1"), 1.0, 2.0, 3.0));
        QelSystemObject *object = QelSystemObject::FromObject(f->project->microphoneObjects.value(QStringLiteral("M1")));
        QVERIFY(object);
        QCOMPARE(record->systemObject, object);
        QCOMPARE(object->getSpeakerType(), QEL_SPEAKER_MICROPHONE);
        QVERIFY(!object->IsLoudspeaker());
        QCOMPARE(object->GetCenterPosition(), QVector3D(1.0f, 2.0f, 3.0f));
        QVERIFY(f->project->loudspeakerObjects.isEmpty());
        QCOMPARE(f->UndoCount(), 1);
        f->project->microphones.clear();
    }

    void columnArray_data()
    {
        QTest::addColumn<QStringList>("models");
        QTest::addColumn<bool>("columnMap");
        QTest::addColumn<bool>("column");
        const QString kol = def().List(QStringLiteral("column")).value(2);
        QTest::newRow("one column cabinet") << QStringList{kol} << false << true;
        QTest::newRow("filed as a column") << QStringList{kol} << true << true;
        QTest::newRow("one other cabinet") << QStringList{QStringLiteral("X")} << false << false;
        QTest::newRow("two cabinets") << QStringList{kol, kol} << false << false;
    }
    // A column array only with exactly one cabinet of a column model.
    void columnArray()
    {
        QFETCH(QStringList, models);
        QFETCH(bool, columnMap);
        QFETCH(bool, column);
        QStringList splays;
        for (int i = 0; i < models.size(); ++i)
            splays << QStringLiteral("0");
        QelSystemLoudSpeakerArray *record =
            NewRecord(columnMap ? SystemKind::Column : SystemKind::Single, QStringLiteral("C"), splays);
        for (int i = 0; i < models.size(); ++i)
            record->getLsSystemelement()[i]->setModel(models[i]);
        (columnMap ? f->project->kolArrays : f->project->singleArrays).insert(QStringLiteral("C"), record);
        QVERIFY(InsertLoudspeaker(QStringLiteral("C"), QEL_SPEAKER_SINGLE, 0, 0, 0, ModelOf(models.first()), true));
        QelSystemObject *object = QelSystemObject::FromObject(f->project->loudspeakerObjects.value(QStringLiteral("C")));
        QVERIFY(object);
        QCOMPARE(object->getIsKOL(), column);
        f->project->kolArrays.clear();
        f->project->singleArrays.clear();
    }

    void pickupPoint_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("individual");
        QTest::addColumn<int>("anchorPoint");
        QTest::addColumn<int>("dataPoint"); // -1: none set
        QTest::addColumn<bool>("rear");     // x = -depth
        QTest::addColumn<int>("lowered");   // 0 kept, 1 -front height / 2, 2 14.2
        const QString plain = ModelBySpec(QStringLiteral("plain"));
        const QString lowered = roleModel("groundStackLoweredBase", 2);
        const QString frame = roleModel("nPointSourceTopFrame");
        QTest::newRow("single: its anchor point") << 4 << plain << true << 7 << 7 << false << 0;
        QTest::newRow("flown") << 0 << plain << false << 3 << 3 << false << 0;
        QTest::newRow("flown, rear 14") << 0 << plain << false << 14 << 14 << true << 0;
        QTest::newRow("gradient, rear 16") << 5 << plain << false << 16 << 16 << true << 0;
        QTest::newRow("point source, 11") << 2 << plain << false << 11 << 11 << false << 0;
        QTest::newRow("N-point source, top frame") << 3 << frame << false << 2 << 2 << false << 2;
        QTest::newRow("N-point source, other") << 3 << plain << false << 2 << 2 << false << 0;
        QTest::newRow("ground stack: LAP-FCB") << 1 << plain << false << 3 << 5 << false << 0;
        QTest::newRow("ground stack, rear 11") << 1 << plain << false << 11 << 5 << true << 0;
        QTest::newRow("ground stack, lowered base") << 1 << lowered << false << 3 << 5 << false << 1;
        QTest::newRow("column, not individual") << 4 << plain << false << 3 << -1 << false << 0;
    }
    // The pick-up point from the first cabinet's physical data, by the rules
    // of the speaker type.
    void pickupPoint()
    {
        QFETCH(int, type);
        QFETCH(QString, model);
        QFETCH(bool, individual);
        QFETCH(int, anchorPoint);
        QFETCH(int, dataPoint);
        QFETCH(bool, rear);
        QFETCH(int, lowered);
        QVERIFY(!model.isEmpty());
        QVERIFY(LoadDataOnly(model));
        LoudSpeakerData *d = PhysicalData(model);
        FillPoints(d);
        d->depth = 520.0;
        d->frontHeight = 340.0;
        QVERIFY(InsertLoudspeaker(QStringLiteral("S"), static_cast<QEL_SPEAKER_TYPE>(type), 0, 0, 0, ModelOf(model),
                                  individual, false, anchorPoint));
        QelSystemObject *object = QelSystemObject::FromObject(f->project->loudspeakerObjects.value(QStringLiteral("S")));
        QVERIFY(object);
        double expected[3] = {0.0, 0.0, 0.0};
        if (dataPoint >= 0)
            d->GetAnchorPoint(dataPoint, expected);
        if (rear)
            expected[0] = -520.0;
        if (lowered == 1)
            expected[2] = -170.0;
        else if (lowered == 2)
            expected[2] = 14.2;
        const double *got = object->GetSpeakerAnchorPoint();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(got[i], expected[i]);
    }

    // Blanks keep a primitive's default name; a system keeps what it was given.
    void blankNames()
    {
        QVERIFY(f->project->AddPrimitive(0, 0, 0, QEL_CUBOID, kCurrent, nullptr, false, nullptr, QStringLiteral("  ")));
        QVERIFY(f->project->layerManager->NameExists(QStringLiteral("Cuboid 1")));
        QVERIFY(f->project->AddPrimitive(0, 0, 0, QEL_CUBOID, kCurrent, nullptr, false, nullptr,
                                         QStringLiteral(" Stage ")));
        QVERIFY(f->project->layerManager->NameExists(QStringLiteral(" Stage ")));
        QVERIFY(InsertLoudspeaker(QStringLiteral("  "), QEL_SPEAKER_FLOWN, 0, 0, 0));
        QVERIFY(f->project->loudspeakerObjects.contains(QStringLiteral("  ")));
        QCOMPARE(QelSystemObject::FromObject(f->project->loudspeakerObjects.value(QStringLiteral("  ")))->GetName(), QStringLiteral("  "));
    }

    // A record applied in the properties panel shapes new venue primitives,
    // not drawings; given rotation and dimensions replace the defaults.
    void givenProperties()
    {
        QelPrimitiveProperties pending;
        pending.SetType(QEL_CUBOID);
        pending.setWidth(3.0f);
        pending.setRotZ(15.0f);
        QelObjectPropertiesMapper::GetSharedInstance()->currentPrimitiveProperties = &pending;
        QVERIFY(f->project->AddPrimitive(1.0, 0, 0, QEL_CUBOID, kCurrent));
        QVERIFY(f->project->AddPrimitive(2.0, 0, 0, QEL_FREE_DRAW, kCurrent));
        QelObjectPropertiesMapper::GetSharedInstance()->currentPrimitiveProperties = nullptr;
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2); // metres
        double rotation[3] = {0.0, 0.0, 30.0};
        double dimensions[7] = {2.0, 4.0, 6.0, 1.0, 1.0, 0.0, 0.0};
        QVERIFY(f->project->AddPrimitive(0, 3.0, 0, QEL_CUBOID, kCurrent, nullptr, false, nullptr, QString(), true, 0,
                                         0, 0, nullptr, {}, false, 0, QEL_SPEAKER_FLOWN, false, true, false, false,
                                         rotation, dimensions, true));
        for (QelObject *object : ObjectsOf(open)) {
            const QelPrimitiveProperties *p = object->GetPrimitiveProperties();
            if (object->GetPrimitiveType() == QEL_FREE_DRAW) {
                QVERIFY(p->getWidth() != 3.0f);
            } else if (object->GetCenterPosition().x() == 1.0f) {
                QCOMPARE(p->getWidth(), 3.0f);
                QCOMPARE(p->getRotZ(), 15.0f);
            } else {
                QCOMPARE(p->getRotZ(), 30.0f);
                QCOMPARE(p->getDepth(), 2.0f);
                QCOMPARE(p->getWidth(), 4.0f);
                QCOMPARE(p->getHeight(), 6.0f);
            }
        }
    }

    void clearSystemObjectData_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("kol");
        QTest::newRow("flown") << 0 << false;
        QTest::newRow("ground stack") << 1 << false;
        QTest::newRow("point source") << 2 << false;
        QTest::newRow("N-point source") << 3 << false;
        QTest::newRow("single") << 4 << false;
        QTest::newRow("column") << 4 << true;
        QTest::newRow("gradient") << 5 << false;
    }
    // Only the speaker type's own map, the object map and its count.
    void clearSystemObjectData()
    {
        QFETCH(int, type);
        QFETCH(bool, kol);
        QelProject *p = f->project;
        QList<QMap<QString, QelSystemLoudSpeakerArray *> *> maps{
            &p->flownArrays, &p->groundStackedArrays, &p->pointSourceArrays, &p->nPointSourceArrays,
            &p->singleArrays, &p->gradientArrays, &p->kolArrays};
        QList<int *> counts{&p->flownCount, &p->groundStackedCount, &p->pointSourceCount, &p->nPointSourceCount,
                            &p->singleCount, &p->gradientCount, &p->kolCount};
        for (auto *map : maps)
            map->insert(QStringLiteral("N"), nullptr);
        for (int *count : counts)
            *count = 3;
        p->loudspeakerObjects.insert(QStringLiteral("N"), nullptr);
        p->ClearSystemObjectData(QStringLiteral("N"), static_cast<QEL_SPEAKER_TYPE>(type), kol);
        const int own = kol ? 6 : type;
        for (int i = 0; i < maps.size(); ++i) {
            QCOMPARE(maps[i]->contains(QStringLiteral("N")), i != own);
            QCOMPARE(*counts[i], i == own ? 2 : 3);
        }
        QVERIFY(!p->loudspeakerObjects.contains(QStringLiteral("N")));
        for (auto *map : maps)
            map->clear();
    }

    void clearMicrophoneData()
    {
        QelProject *p = f->project;
        p->microphones.insert(QStringLiteral("M"), nullptr);
        p->microphoneObjects.insert(QStringLiteral("M"), nullptr);
        p->microphoneNames = QStringList{"M", "K", "M"};
        p->microphoneCount = 2;
        p->flownArrays.insert(QStringLiteral("M"), nullptr);
        p->ClearSystemObjectData(QStringLiteral("M"), QEL_SPEAKER_MICROPHONE, false);
        QVERIFY(p->microphones.isEmpty() && p->microphoneObjects.isEmpty());
        QCOMPARE(p->microphoneNames, QStringList{"K"});
        QCOMPARE(p->microphoneCount, 1);
        QVERIFY(p->flownArrays.contains(QStringLiteral("M")));
        p->ClearSystemObjectData(QStringLiteral("M"), static_cast<QEL_SPEAKER_TYPE>(9), false);
        QVERIFY(p->flownArrays.contains(QStringLiteral("M")));
        p->flownArrays.clear();
    }
};

QTEST_MAIN(TestPrimitiveInsertion)
#include "tst_primitive_insertion.moc"
