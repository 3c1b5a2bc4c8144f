// The Duplicate command: copies of the picked objects of unlocked layers,
// x and y grown by a tenth (0 becoming 0.1) and z kept, named as new objects,
// one warning for every copy outside the venue, and one paste action that
// undo and redo take away and bring back whole.
#include "tests/Project/CopyCommandCase.h"

#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Undo/QelAction.h"

#include <QTest>

#include <algorithm>
#include <memory>

class TestDuplicateCommand : public QObject, CopyCommandCase
{
    Q_OBJECT

    // The objects on "Open" that were not in before.
    QList<QelObject *> NewObjects(const std::vector<QelObject *> &before) const
    {
        QList<QelObject *> out;
        for (QelObject *o : Open()->GetObjectList())
            if (std::find(before.begin(), before.end(), o) == before.end())
                out << o;
        return out;
    }
    QStringList Ids(const QList<QelObject *> &objects) const
    {
        QStringList ids;
        for (QelObject *o : objects)
            ids << o->GetObjectGUID();
        ids.sort();
        return ids;
    }
    QStringList IdsOnOpen() const
    {
        QStringList ids;
        for (QelObject *o : Open()->GetObjectList())
            ids << o->GetObjectGUID();
        ids.sort();
        return ids;
    }

private slots:
    void initTestCase() { QVERIFY(Load()); }
    void cleanupTestCase() { ReleaseChainRegistry(); }
    void init() { Start("Locked"); }
    void cleanup() { Finish(); }

    // x and y grow by a tenth in single precision, 0 becomes 0.1, z stays.
    void placement_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("z");
        QTest::addColumn<float>("newX");
        QTest::addColumn<float>("newY");
        QTest::newRow("x 0 and y 10") << 0.0 << 10.0 << 5.0 << 0.1f << 11.0f;
        QTest::newRow("x 10 and y 0") << 10.0 << 0.0 << -3.0 << 11.0f << 0.1f;
        QTest::newRow("negative") << -20.0 << -2.5 << 0.0 << float(-20.0f * 1.1f) << float(-2.5f * 1.1f);
    }
    void placement()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, z);
        QFETCH(float, newX);
        QFETCH(float, newY);
        QelObject *source = AddVenue(QEL_CUBOID, x, y, z);
        QVERIFY(source);
        const QString sourceName = source->GetName();
        const std::vector<QelObject *> before = Open()->GetObjectList();
        const int undo = f->UndoCount();
        Pick({source});
        P()->DuplicateSelectedObjects();
        const QList<QelObject *> made = NewObjects(before);
        QCOMPARE(made.size(), 1);
        QelPrimitiveProperties *p = made[0]->GetPrimitiveProperties();
        QCOMPARE(p->getX(), newX);
        QCOMPARE(p->getY(), newY);
        QCOMPARE(p->getZ(), float(z));
        QCOMPARE(made[0]->GetName(), QStringLiteral("Cuboid 2"));
        QVERIFY(sourceName != made[0]->GetName());
        QVERIFY(!made[0]->IsHidden());
        QCOMPARE(source->GetPrimitiveProperties()->getX(), float(x));
        QCOMPARE(f->UndoCount(), undo + 1);
        QCOMPARE(int(f->History()->UndoList().first()->GetKind()), int(QEL_MODEL_SPACE_OPERATOR_UNDO_PASTE));
        QCOMPARE(f->shown.size(), 0);
    }

    // Objects on locked layers are passed over without a word; ids no layer
    // holds too; nothing copied records nothing.
    void lockedLayerIsPassedOver()
    {
        QelObject *locked = AddVenue(QEL_CUBOID, 1, 1, 1, "Locked");
        QVERIFY(locked);
        P()->layerManager->GetLayerWithName("Locked")->SetLockLayer(true);
        const QString before = f->State();
        P()->setPickedIdList({locked->GetObjectGUID(), QStringLiteral("{no-such-object}")});
        P()->DuplicateSelectedObjects();
        QCOMPARE(f->State(), before);
        QCOMPARE(f->shown.size(), 0);
    }

    // Every copy outside the venue is dropped; the warning comes once.
    void outOfBoundsWarnsOnce()
    {
        QelObject *a = AddVenue(QEL_CUBOID, 460, 0, 0);
        QelObject *b = AddVenue(QEL_CYLINDER, 0, 470, 0);
        QelObject *c = AddVenue(QEL_CUBOID, 5, 5, 0);
        QVERIFY(a && b && c);
        const std::vector<QelObject *> before = Open()->GetObjectList();
        const int undo = f->UndoCount();
        Pick({a, b, c});
        P()->DuplicateSelectedObjects();
        QCOMPARE(f->shown.size(), 1);
        QCOMPARE(f->shown[0].kind, QEL_MESSAGE_WARNING);
        QCOMPARE(f->shown[0].text, QStringLiteral("Objects outside of the Model View Axis Limits will not be created"));
        QCOMPARE(f->shown[0].title, QStringLiteral("WARNING"));
        const QList<QelObject *> made = NewObjects(before);
        QCOMPARE(made.size(), 1);
        QCOMPARE(made[0]->GetPrimitiveProperties()->getX(), 5.5f);
        QCOMPARE(f->UndoCount(), undo + 1);
    }

    // Two picked objects give one action; undo takes both copies away,
    // redo brings them back with their identities.
    void oneActionForTheCommand()
    {
        QelObject *a = AddVenue(QEL_CUBOID, 1, 2, 0);
        QelObject *b = AddVenue(QEL_ELLIPSE, 4, 2, 0);
        QVERIFY(a && b);
        const QStringList start = IdsOnOpen();
        const std::vector<QelObject *> before = Open()->GetObjectList();
        const int undo = f->UndoCount();
        Pick({a, b});
        P()->DuplicateSelectedObjects();
        const QStringList copies = Ids(NewObjects(before));
        QCOMPARE(copies.size(), 2);
        QCOMPARE(f->UndoCount(), undo + 1);
        const QStringList withCopies = IdsOnOpen();
        QVERIFY(P()->Undo());
        QCOMPARE(IdsOnOpen(), start);
        QVERIFY(P()->Redo());
        QCOMPARE(IdsOnOpen(), withCopies);
    }

    // A group's copy: every member copied and named anew, one new group,
    // one undo for all of it.
    void groupDuplicate()
    {
        QelObject *a = AddVenue(QEL_CUBOID, 1, 1, 0);
        QelObject *b = AddVenue(QEL_TRAPEZOID, 6, 1, 0);
        QVERIFY(a && b);
        Pick({a, b});
        QCOMPARE(P()->GroupPickedObjects(), 0);
        QelObject *group = GroupOn(Open());
        QVERIFY(group);
        const QStringList start = IdsOnOpen();
        const std::vector<QelObject *> before = Open()->GetObjectList();
        const int undo = f->UndoCount();
        Pick({group});
        P()->DuplicateSelectedObjects();
        const QList<QelObject *> made = NewObjects(before);
        QCOMPARE(made.size(), 3);
        QelObjectAssembly *copy = nullptr;
        for (QelObject *o : made)
            if (o->GetPrimitiveType() == QEL_GROUPED_OBJECT)
                copy = QelObjectAssembly::FromObject(o);
        QVERIFY(copy);
        QVERIFY(copy != QelObjectAssembly::FromObject(group));
        QCOMPARE(copy->GetIndependentObjects().size(), 2);
        QStringList names;
        for (QelObject *m : copy->GetIndependentObjects()) {
            QVERIFY(made.contains(m));
            names << m->GetName();
        }
        QCOMPARE(names, (QStringList{QStringLiteral("Cuboid 2"), QStringLiteral("Trapezoid 2")}));
        QCOMPARE(f->UndoCount(), undo + 1);
        QVERIFY(P()->Undo());
        QCOMPARE(IdsOnOpen(), start);
    }

    // A multilevel visual aid is copied under its own name and adds its
    // levels to the drawing counter.
    void multilevelVisualAid()
    {
        P()->AddPrimitive(0.0, 0.0, 0.0, QEL_FREE_DRAW, "Open", nullptr, true);
        QelFreeDraw *drawing = P()->getCurFreeDrawObject();
        QVERIFY(drawing);
        P()->AddPointToFreeDrawObject({0, 0, 0, 4, 0, 0, 4, 3, 0, 0, 3, 0}, true, true);
        P()->FinaliseFreeDrawObject();
        drawing->setIsMultiLevelVA(true);
        drawing->setMlvaFaceCount(3);
        drawing->setMLVApoints(1, 2, 3);
        P()->freeDrawCount = 4;
        const std::vector<QelObject *> before = Open()->GetObjectList();
        Pick({drawing});
        P()->DuplicateSelectedObjects();
        const QList<QelObject *> made = NewObjects(before);
        QCOMPARE(made.size(), 1);
        QCOMPARE(made[0]->GetName(), QStringLiteral("Multilevel Visual Aid 5"));
        QVERIFY(made[0]->getIsMultiLevelVA());
        QCOMPARE(made[0]->getMlvaFaceCount(), 3);
        QCOMPARE(made[0]->getMLVAidPoints(), (QList<double>{1, 2, 3}));
        QCOMPARE(P()->freeDrawCount, 7);
    }

    // A duplicated system is a registered system of its kind; undo takes
    // the copy and its registrations away, redo brings both back.
    void systemDuplicateUndoRedo_data() { SystemKindRows(); }
    void systemDuplicateUndoRedo()
    {
        QFETCH(SystemKind, kind);
        QelSystemObject *source = InsertSystem(P(), models, kind, QStringLiteral("Main"), "Open");
        QVERIFY(source);
        const QStringList start = IdsOnOpen();
        const std::vector<QelObject *> before = Open()->GetObjectList();
        QStringList asked;
        const QMetaObject::Connection heard =
            connect(QelObjectPropertiesMapper::GetSharedInstance(), &QelObjectPropertiesMapper::insertKOLProcessor,
                    [&asked](QString model, QString name) { asked << model + QLatin1Char('|') + name; });
        const int systems = P()->systemObjectCount;
        Pick({source});
        P()->DuplicateSelectedObjects();
        disconnect(heard);
        // The copy is one more system of the project, saved with it.
        QCOMPARE(P()->systemObjectCount, systems + 1);
        const QList<QelObject *> made = NewObjects(before);
        QCOMPARE(made.size(), 1);
        const QString name = KindNameText(kind) + QStringLiteral(" 1");
        // Only a column array's copy asks for its processor.
        QCOMPARE(asked, kind == SystemKind::Column ? QStringList{models.column + QLatin1Char('|') + name} : QStringList());
        QCOMPARE(made[0]->GetName(), name);
        QCOMPARE(P()->loudspeakerObjects.value(name), made[0]);
        QVERIFY(MapOf(P(), kind).contains(name));
        const QString id = made[0]->GetObjectGUID();
        QVERIFY(P()->Undo());
        QCOMPARE(IdsOnOpen(), start);
        QVERIFY(!P()->loudspeakerObjects.contains(name));
        QVERIFY(!MapOf(P(), kind).contains(name));
        QCOMPARE(P()->loudspeakerObjects.value(QStringLiteral("Main")), source);
        QVERIFY(P()->Redo());
        QelObject *back = Open()->GetObjectWithId(id);
        QVERIFY(back);
        QCOMPARE(back->GetName(), name);
        QCOMPARE(P()->loudspeakerObjects.value(name), back);
    }

    void microphoneDuplicate()
    {
        QelSystemObject *source =
            InsertMicrophone(P(), QStringLiteral("Microphone 1"), "Open", Open()->GetGUID(), 2.0f, 0.0f, 1.5f);
        QVERIFY(source);
        P()->microphoneCount = 1;
        const std::vector<QelObject *> before = Open()->GetObjectList();
        const int systems = P()->systemObjectCount;
        Pick({source});
        P()->DuplicateSelectedObjects();
        const QList<QelObject *> made = NewObjects(before);
        QCOMPARE(made.size(), 1);
        QCOMPARE(P()->systemObjectCount, systems + 1);
        auto *copy = dynamic_cast<QelSystemObject *>(made[0]);
        QVERIFY(copy);
        QCOMPARE(copy->GetName(), QStringLiteral("Microphone 2"));
        QCOMPARE(P()->microphoneObjects.value(QStringLiteral("Microphone 2")), copy);
        QVERIFY(P()->microphoneNames.contains(QStringLiteral("Microphone 2")));
        QelMicrophone *record = copy->getMicrophone();
        QVERIFY(record);
        QCOMPARE(record->x, 2.2f);
        QCOMPARE(record->y, 0.1f);
        QCOMPARE(record->z, 1.5f);
    }
};

QTEST_GUILESS_MAIN(TestDuplicateCommand)
#include "tst_duplicate_command.moc"
