// After installed loudspeaker data changed, the main window rebuilds exactly
// the systems whose models use the updated files, once each, and redraws the
// views (not for an empty list); and the mirror image of a multilevel visual
// aid: its bounds test leaves the aid as it was, and the copy's name, turns
// (with the flip status on and off) and place. Models are named by their
// roles in the product definition.
#include "tests/MainWindow/CanvasCallLog.h"
#include "tests/MainWindow/ConversionWindow.h"
#include "tests/Project/SystemSnapshot.h"
#include "tests/Systems/CabinetChainFixture.h"

#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelObjectFactory.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "MainWindow/QelHomePage.h"
#include "MainWindow/QelMessageBox.h"
#include "MainWindow/QelNetworkCheck.h"
#include "MainWindow/QelUrlOpener.h"
#include "MainWindow/QelVersionUpdate.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelSystemsRefresh.h"
#include "Project/QelVisualAidMirror.h"
#include "Systems/QelIndividualLoudSpeakerAnchor.h"
#include "Systems/QelIndividualLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"

#include <QString>
#include <QStringList>
#include <QTest>
#include <QVector3D>

#include <vtkDataSet.h>

#include <memory>

namespace {

const double kSmallMin[3] = {-400.0, -200.0, -100.0}, kSmallMax[3] = {0.0, 200.0, 100.0};
const double kLargeMin[3] = {-900.0, -500.0, -300.0}, kLargeMax[3] = {0.0, 500.0, 300.0};

// The extent along y of the system's geometry; -1 without geometry.
double Width(QelSystemObject *object)
{
    vtkDataSet *data = object->GetDataAsItIs();
    if (!data)
        return -1.0;
    double bounds[6];
    data->GetBounds(bounds);
    return bounds[3] - bounds[2];
}

// The two lists of acoustic centres, for a failure message.
QString CentresText(const SystemSnapshot &actual, const SystemSnapshot &expected)
{
    auto text = [](const QList<QVector3D> &points) {
        QStringList parts;
        for (const QVector3D &p : points)
            parts << QStringLiteral("(%1, %2, %3)").arg(p.x()).arg(p.y()).arg(p.z());
        return parts.join(QLatin1Char(' '));
    };
    return QStringLiteral("centres ") + text(actual.centres) + QStringLiteral(" / expected ") + text(expected.centres);
}

// A plain cabinet model of the definition with a built-in data file.
QString CabinetWithFiles(int skip)
{
    for (const QelProductModel &model : def().models) {
        if (model.kind != QLatin1String("loudspeaker") || model.prefix.isEmpty() || model.rigging.isEmpty()
            || !def().knownModels.contains(model.name))
            continue;
        if (skip-- == 0)
            return model.name;
    }
    return QString();
}

} // namespace

class TestSystemsRefresh : public QObject
{
    Q_OBJECT

    std::unique_ptr<ConversionWindow> f;
    QelHomePage *window = nullptr;
    QelProject *project = nullptr;

    QelLayer *Open() const { return f->Open(); }

    // A single loudspeaker of the model (several cabinets of it are listed
    // in its record when copies is above one), drawn from the given box.
    QelSystemObject *Single(const QString &name, const QString &model, int copies = 1)
    {
        QList<QelSystemLoudSpeakerElement *> cabinets;
        for (int i = 0; i < copies; ++i)
            cabinets << new QelSystemLoudSpeakerElement(model, QString(), false, QString(), QString());
        auto *anchor = new QelSystemLoudSpeakerAnchor(name, QStringLiteral("Individual Loudspeaker"), 1.0, 2.0, 0.0,
                                                      0.0, 0.0, 0.0, false, true, QEL_FOS_STANDARD_BGV_C1,
                                                      QEL_PICKUP_POINTS_0);
        project->singleArrays.insert(name, new QelIndividualLoudSpeakerArray(
                                               anchor, new QelIndividualLoudSpeakerAnchor(true, Open()->GetGUID()),
                                               cabinets, {{model, copies}}));
        const double at[3] = {1.0, 2.0, 0.0}, turn[3] = {0.0, 0.0, 0.0};
        if (!project->AddLoudSpeaker(at, turn, {model}, {0.0}, "Open", true, name, false, {false}, 0, 0, 0, {}, true, 0,
                                     QEL_SPEAKER_SINGLE))
            return nullptr;
        return f->System(name);
    }

    // A multilevel visual aid drawn on "Open": one level at the reference
    // point, turned about z and x.
    QelObject *VisualAid(double x, double y, double z, float rotZ, float rotX)
    {
        auto *aid = static_cast<QelFreeDraw *>(QelObjectFactory::CreateObject(QEL_FREE_DRAW, false));
        aid->AddPoints({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, true);
        aid->SetName(QStringLiteral("Aid"));
        aid->SetLayer(Open());
        aid->SetConversionFactor(1.0);
        aid->Initialize();
        Open()->InsertObject(aid);
        aid->setIsMultiLevelVA(true);
        aid->setMLVApoints(12.0, 5.0, 4.0);
        aid->setMLVApoints(20.0, 15.0, 6.0);
        double reference[3] = {x, y, z};
        aid->SetReferencePoint(reference);
        QelPrimitiveProperties *p = aid->GetPrimitiveProperties();
        p->setX(float(x));
        p->setY(float(y));
        p->setZ(float(z));
        p->setRotZ(rotZ);
        p->setRotX(rotX);
        return aid;
    }

private slots:
    void initTestCase()
    {
        LoadChainRegistry();
        QVERIFY(!CabinetWithFiles(0).isEmpty() && !CabinetWithFiles(1).isEmpty());
        f.reset(new ConversionWindow);
        QVERIFY(f->exposed);
    }
    void cleanupTestCase()
    {
        f.reset();
        window = nullptr;
        project = nullptr;
        ReleaseChainRegistry();
    }

    void init()
    {
        f->StartNextCase();
        window = f->window.get();
        project = f->project;
        QVERIFY(project && Open());
    }

    // ------------------------------------------------------------ refresh

    void modelFileNamesOncePerSystem()
    {
        const QString model = CabinetWithFiles(0);
        QVERIFY(LoadModel(model, kSmallMin, kSmallMax));
        QelSystemObject *system = Single(QStringLiteral("Three"), model, 3);
        QVERIFY(system);
        QHash<QString, QString> paths{{model, QStringLiteral("Speaker Data/") + def().Model(model)->prefix}};
        QCOMPARE(QelSystemsRefresh::ModelFileNames(system, paths), QStringList{def().Model(model)->prefix});
        // Not among the keys: the display name stands.
        QCOMPARE(QelSystemsRefresh::ModelFileNames(system, {}), QStringList{model});
        // Three cabinets of the updated model: one rebuild.
        QCOMPARE(QelSystemsRefresh::SystemsUsing(*project, {def().Model(model)->prefix}),
                 QList<QelSystemObject *>{system});
        QVERIFY(QelSystemsRefresh::SystemsUsing(*project, {}).isEmpty());
    }

    void updatedSystemsAreRebuilt_data()
    {
        // "first", "both" (files), "name" (the first model's display name), "none"
        QTest::addColumn<QString>("updated");
        QTest::addColumn<bool>("firstRebuilt");
        QTest::addColumn<bool>("secondRebuilt");
        QTest::newRow("first file") << "first" << true << false;
        QTest::newRow("both files") << "both" << true << true;
        // Listed by name, the model is not translated to its file: the name matches.
        QTest::newRow("display name") << "name" << true << false;
        QTest::newRow("a file no system uses") << "none" << false << false;
    }
    void updatedSystemsAreRebuilt()
    {
        QFETCH(QString, updated);
        QFETCH(bool, firstRebuilt);
        QFETCH(bool, secondRebuilt);
        const QString first = CabinetWithFiles(0), second = CabinetWithFiles(1);
        QVERIFY(LoadModel(first, kSmallMin, kSmallMax));
        QVERIFY(LoadModel(second, kSmallMin, kSmallMax));
        QelSystemObject *a = Single(QStringLiteral("First"), first, 2);
        QelSystemObject *b = Single(QStringLiteral("Second"), second);
        QVERIFY(a && b);
        const double before = Width(a);
        QVERIFY(before > 0.0);
        QVERIFY(std::abs(Width(b) - before) < 1e-9);
        // The new data: both models' geometry is wider now.
        QVERIFY(LoadModel(first, kLargeMin, kLargeMax));
        QVERIFY(LoadModel(second, kLargeMin, kLargeMax));
        QStringList files;
        if (updated == QLatin1String("first") || updated == QLatin1String("both"))
            files << def().Model(first)->prefix;
        if (updated == QLatin1String("both"))
            files << def().Model(second)->prefix;
        if (updated == QLatin1String("name"))
            files << first;
        if (updated == QLatin1String("none"))
            files << def().Model(CabinetWithFiles(2))->prefix;

        CanvasCallLog calls;
        // As the update window reports the files it installed.
        emit window->VersionUpdateWindow()->render(files);
        QCOMPARE(Width(a) > before + 0.1, firstRebuilt);
        QCOMPARE(Width(b) > before + 0.1, secondRebuilt);
        QCOMPARE(calls.take().filter(QStringLiteral("Render(")), QStringList{QStringLiteral("Render(true, false, false)")});
    }

    // Each kind is rebuilt by its own rule: afterwards the system shows
    // what a system inserted from the new data shows.
    void eachKindRebuiltByItsRule_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("letters");
        // The cabinet the fans are built around: the rebuild reads it from the record.
        QTest::addColumn<int>("reference");
        QTest::newRow("flown") << "flown" << "ABA" << 0;
        QTest::newRow("point source") << "ps" << "ABA" << 1;
        QTest::newRow("N-point source") << "nps" << "ABA" << 1;
    }
    void eachKindRebuiltByItsRule()
    {
        QFETCH(QString, kind);
        QFETCH(QString, letters);
        QFETCH(int, reference);
        const QString a = ModelWithFlags(false, {}), b = ModelWithFlags(false, {QStringLiteral("oneRotationPoint")});
        QVERIFY(def().Model(a) && !def().Model(a)->prefix.isEmpty() && def().knownModels.contains(a));
        auto load = [&](const double *boxMin, const double *boxMax) {
            for (const QString &model : {a, b}) {
                if (!LoadModel(model, boxMin, boxMax))
                    return false;
                FillPoints(PhysicalData(model));
                FillCorners(PhysicalData(model));
            }
            return true;
        };
        QStringList models;
        for (QChar letter : letters)
            models << (letter == QLatin1Char('A') ? a : b);
        const QList<double> splays{0.0, 3.0, 5.0};
        QVERIFY(load(kSmallMin, kSmallMax));
        QelSystemObject *old = f->InsertArray(kind, QStringLiteral("Old"), models, splays.mid(0, models.size()), reference);
        QVERIFY(old);
        // New data for the first model only.
        QVERIFY(load(kLargeMin, kLargeMax));
        QelSystemObject *fresh = f->InsertArray(kind, QStringLiteral("Fresh"), models, splays.mid(0, models.size()), reference);
        QVERIFY(fresh);
        // Taken now: the refresh rebuilds the fresh system too.
        // The kind's own query of the acoustic centres the prediction reads.
        auto centresOf = [&kind](QelSystemObject *system) {
            if (kind == QLatin1String("ps"))
                return system->GetPSSpeakerPosition();
            if (kind == QLatin1String("nps"))
                return system->GetNPSSpeakerPosition();
            return system->GetSpeakerPosition();
        };
        SystemSnapshot expected = TakeSnapshot(fresh);
        expected.centres = centresOf(fresh);
        QVERIFY(!SnapshotDifference(TakeSnapshot(old), expected).isEmpty());
        QVERIFY(!expected.centres.isEmpty());
        window->SystemObjectsRefresh({def().Model(a)->prefix});
        // The refresh ends in a redraw, the first draw of both systems: the
        // handle it gives them must not move the rebuilt cabinets off the
        // anchor, so the acoustic centres sit where the fresh system's sat
        // before it was ever drawn.
        SystemSnapshot rebuilt = TakeSnapshot(old);
        rebuilt.centres = centresOf(old);
        QVERIFY2(ClosePoints(rebuilt.centres, expected.centres, 1e-6), qPrintable(CentresText(rebuilt, expected)));
        // Compared above to what single precision holds; the rest exactly.
        rebuilt.centres = expected.centres;
        QCOMPARE(SnapshotDifference(rebuilt, expected), QString());
    }

    void emptyListDoesNothing()
    {
        const QString model = CabinetWithFiles(0);
        QVERIFY(LoadModel(model, kSmallMin, kSmallMax));
        QelSystemObject *system = Single(QStringLiteral("Only"), model);
        QVERIFY(system);
        const double before = Width(system);
        QVERIFY(LoadModel(model, kLargeMin, kLargeMax));
        CanvasCallLog calls;
        window->SystemObjectsRefresh({});
        QVERIFY(calls.take().isEmpty());
        QCOMPARE(Width(system), before);
    }

    // ------------------------------------------------------------ mirror

    void mirroredTurns_data()
    {
        QTest::addColumn<int>("axis");
        QTest::addColumn<bool>("flip");
        QTest::addColumn<double>("rotZ");
        QTest::addColumn<double>("rotX");
        QTest::newRow("y, flip on") << int(QEL_MIRROR_Y) << true << -30.0 << 10.0;
        QTest::newRow("y, flip off") << int(QEL_MIRROR_Y) << false << 30.0 << 10.0;
        QTest::newRow("z, flip on") << int(QEL_MIRROR_Z) << true << 30.0 << 170.0;
        QTest::newRow("z, flip off") << int(QEL_MIRROR_Z) << false << 30.0 << 10.0;
        QTest::newRow("x, flip on") << int(QEL_MIRROR_X) << true << 150.0 << 10.0;
    }
    void mirroredTurns()
    {
        QFETCH(int, axis);
        QFETCH(bool, flip);
        QFETCH(double, rotZ);
        QFETCH(double, rotX);
        QelObject *aid = VisualAid(4.0, -3.0, 2.0, 30.0f, 10.0f);
        const QelVisualAidMirror::Copy copy =
            QelVisualAidMirror::Mirror(*project, *aid, static_cast<QEL_Mirror_Axis>(axis), flip);
        QVERIFY(copy.valid);
        QCOMPARE(copy.rotationZ, rotZ);
        QCOMPARE(copy.rotationX, rotX);
        double expected[3] = {4.0, -3.0, 2.0};
        expected[axis] = -expected[axis];
        for (int k = 0; k < 3; ++k)
            QCOMPARE(copy.position[k], expected[k]);
        QCOMPARE(copy.levels, (QList<double>{12.0, 5.0, 4.0, 20.0, 15.0, 6.0}));
        // The aid itself is as it was.
        QCOMPARE(aid->GetPrimitiveProperties()->getX(), 4.0f);
        QCOMPARE(aid->GetPrimitiveProperties()->getY(), -3.0f);
        QCOMPARE(aid->GetPrimitiveProperties()->getZ(), 2.0f);
        QCOMPARE(aid->GetPrimitiveProperties()->getRotZ(), 30.0f);
    }

    void mirrorNamesAndUnits()
    {
        // With two free drawings in the project (the aid among them) the copy is the third.
        QelObject *aid = VisualAid(0.0, 1.0, 0.0, 0.0f, 0.0f);
        auto *other = static_cast<QelFreeDraw *>(QelObjectFactory::CreateObject(QEL_FREE_DRAW, false));
        other->AddPoints({0, 0, 0, 1, 0, 0, 1, 1, 0}, false);
        other->SetLayer(Open());
        other->Initialize();
        Open()->InsertObject(other);
        QCOMPARE(QelVisualAidMirror::NextName(*project), QStringLiteral("Multilevel Visual Aid 3"));

        // At x = 0 the mirror along x passes the bounds test and stays at 0;
        // the insert page takes feet when the project shows feet.
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 5);
        const QelVisualAidMirror::Copy copy = QelVisualAidMirror::Mirror(*project, *aid, QEL_MIRROR_X, true);
        QVERIFY(copy.valid);
        QCOMPARE(copy.name, QStringLiteral("Multilevel Visual Aid 3"));
        QCOMPARE(copy.position[0], 0.0);
        QVERIFY(std::abs(copy.position[1] - 3.28084) < 1e-4);
        QCOMPARE(copy.levels.size(), 6);
        QVERIFY(std::abs(copy.levels[0] - 12.0 * 3.28084) < 1e-3);
        QCOMPARE(copy.levels[1], 5.0);
        QVERIFY(std::abs(copy.levels[2] - 4.0 * 3.28084) < 1e-3);
    }

    void mirrorOutsideLimits()
    {
        double limits[6] = {-5, 500, -500, 500, -500, 500};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
        QelObject *aid = VisualAid(100.0, 0.0, 0.0, 30.0f, 0.0f);
        const QelVisualAidMirror::Copy across = QelVisualAidMirror::Mirror(*project, *aid, QEL_MIRROR_X, true);
        QVERIFY(!across.valid);
        QVERIFY(across.name.isEmpty());
        QCOMPARE(aid->GetPrimitiveProperties()->getX(), 100.0f);
        // Along y the same aid stays inside.
        QVERIFY(QelVisualAidMirror::Mirror(*project, *aid, QEL_MIRROR_Y, true).valid);
        QCOMPARE(QelVisualAidMirror::OutsideLimitsText(),
                 QStringLiteral("Cannot perform Mirror Operation. Mirror Object is outside of Model View Axis Limits"));
    }

    // The window's mirror command for an aid: a refused copy is told, and
    // neither no selection nor two selected objects say anything.
    void mirrorCommandRefusalsAndSelection_data()
    {
        QTest::addColumn<int>("picked");  // how many objects are picked
        QTest::addColumn<int>("axis");
        QTest::addColumn<bool>("warned");
        QTest::newRow("across the limit") << 1 << int(QEL_MIRROR_X) << true;
        QTest::newRow("inside the limits") << 1 << int(QEL_MIRROR_Y) << false;
        QTest::newRow("nothing picked") << 0 << int(QEL_MIRROR_X) << false;
        QTest::newRow("two picked") << 2 << int(QEL_MIRROR_X) << false;
    }
    void mirrorCommandRefusalsAndSelection()
    {
        QFETCH(int, picked);
        QFETCH(int, axis);
        QFETCH(bool, warned);
        double limits[6] = {-5, 500, -500, 500, -500, 500};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
        QelObject *aid = VisualAid(100.0, 2.0, 0.0, 30.0f, 0.0f);
        QVERIFY(project->AddPrimitive(20, 20, 0, QEL_CUBOID, "Open"));
        QList<QString> ids;
        for (QelObject *object : Open()->GetObjectList())
            ids << object->GetObjectGUID();
        ids.removeAll(aid->GetObjectGUID());
        ids.prepend(aid->GetObjectGUID());
        project->setPickedIdList(ids.mid(0, picked));
        f->shown.clear();
        window->mirrorMultiLevelVisualAid(axis);
        QStringList texts;
        for (const QelShownMessage &message : f->shown)
            texts << message.text;
        QCOMPARE(texts, warned ? QStringList{QelVisualAidMirror::OutsideLimitsText()} : QStringList());
        if (warned)
            QCOMPARE(f->shown.first().kind, int(QEL_MESSAGE_WARNING));
        QCOMPARE(aid->GetPrimitiveProperties()->getX(), 100.0f);
        QCOMPARE(aid->GetPrimitiveProperties()->getY(), 2.0f);
    }
};

QTEST_MAIN(TestSystemsRefresh)
#include "tst_systems_refresh.moc"
