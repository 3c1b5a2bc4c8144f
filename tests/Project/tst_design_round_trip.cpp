// One design with every kind of content the project file reads back, saved
// (A), reopened and saved (B), reopened and saved (C), in two distance units
// and in the public and the development workspace: B and C hold the same
// parts and side files byte for byte, and A differs from B only in the
// values an open does not restore, each named below.
#include "tests/Layers/LayerTestObjects.h"
#include "tests/Project/GeometryPartFixture.h"
#include "tests/Project/ProjectArchiveFixture.h"
#include "tests/Project/SaveAndReopen.h"
#include "tests/Project/SystemBuilds.h"

#include "Application/QelUISettings.h"
#include "Application/QelUnitManager.h"
#include "Graphics/QelModifier.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelViewManager.h"
#include "Graphics/QelViewport.h"
#include "Layers/QelLayerSnapshotManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "Project/QelGridLimits.h"
#include "Project/QelProjectInfo.h"
#include "Project/QelProjectSettings.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelGradientLoudSpeakerArray.h"
#include "Systems/QelGroundLoudSpeakerArray.h"
#include "Systems/QelIndividualLoudSpeakerArray.h"
#include "Systems/QelKolLoudSpeakerArray.h"
#include "Systems/QelMicrophone.h"
#include "Systems/QelNPointSourceLoudSpeakerArray.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"
#include "Systems/QelSystemObject.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QByteArray>
#include <QColor>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Every kind the loudspeaker part gives back; the column array is left to
// columnArrayComesBack.
const SystemKind kinds[] = {SystemKind::Flown,        SystemKind::GroundStacked, SystemKind::PointSource,
                            SystemKind::NPointSource, SystemKind::Single,        SystemKind::Gradient};

using Parts = QMap<QString, QByteArray>;


// Whether two lines say the same but for numbers that agree to six digits.
bool NearLines(const QByteArray &a, const QByteArray &b)
{
    static const QRegularExpression number(QStringLiteral("-?[0-9]+(\\.[0-9]+)?(e[-+]?[0-9]+)?"));
    const QString x = QString::fromUtf8(a), y = QString::fromUtf8(b);
    QRegularExpressionMatchIterator i = number.globalMatch(x), j = number.globalMatch(y);
    int from = 0, to = 0;
    while (i.hasNext() && j.hasNext()) {
        const QRegularExpressionMatch m = i.next(), n = j.next();
        if (x.mid(from, m.capturedStart() - from) != y.mid(to, n.capturedStart() - to))
            return false;
        const double u = m.captured().toDouble(), v = n.captured().toDouble();
        if (std::abs(u - v) > 1.5e-5 * std::max(1.0, std::abs(u)))
            return false;
        from = m.capturedEnd();
        to = n.capturedEnd();
    }
    return !i.hasNext() && !j.hasNext() && x.mid(from) == y.mid(to);
}

// The first line that differs, for the failure message; with near, lines
// whose numbers agree to six digits count as the same.
QString FirstDifferenceDesignRoundTrip(const QString &name, const QByteArray &a, const QByteArray &b, bool near = false)
{
    const QList<QByteArray> x = a.split('\n'), y = b.split('\n');
    for (int i = 0; i < qMax(x.size(), y.size()); ++i) {
        if (x.value(i) != y.value(i) && !(near && NearLines(x.value(i), y.value(i))))
            return QStringLiteral("%1 line %2:\n  %3\n  %4")
                .arg(name)
                .arg(i + 1)
                .arg(QString::fromUtf8(x.value(i)), QString::fromUtf8(y.value(i)));
    }
    return QString();
}

QString Compare(const Parts &a, const Parts &b, bool near = false)
{
    if (a.keys() != b.keys())
        return QStringLiteral("members ") + a.keys().join(',') + QStringLiteral(" / ") + b.keys().join(',');
    for (auto it = a.begin(); it != a.end(); ++it) {
        const QString difference = FirstDifferenceDesignRoundTrip(it.key(), it.value(), b.value(it.key()), near);
        if (!difference.isEmpty())
            return difference;
    }
    return QString();
}

// A primitive of the kind on "Stage" as the primitives panel inserts it,
// with dimensions (depth, width, height, radius) in place of the defaults.
QelObject *InsertOnStage(QelProject *p, QEL_OBJECT_TYPE kind, double x, double y, double z,
                         std::vector<double> dimensions)
{
    QelLayer *stage = p->layerManager->GetLayerWithName("Stage");
    const std::vector<QString> before = stage->GetObjectIDList();
    dimensions.resize(7, 0.0);
    std::vector<double> rotation(3, 0.0);
    if (!p->AddPrimitive(x, y, z, kind, "Stage", nullptr, false, nullptr, QString(), true, 0, 0, 0, nullptr, {},
                         false, 0, QEL_SPEAKER_FLOWN, false, true, false, false, rotation.data(), dimensions.data(),
                         true))
        return nullptr;
    return GeometryFixture::NewestOn(stage, before);
}

// "Cut Block": a 2 m cube at (6, -4, 1) less a cylinder through one of its
// edges, made by the subtraction command (a modified object whose curved
// faces are a tessellation of its shape), then moved by 1 m along x and
// turned by 45 degrees about z.
QelObject *AddCutBlock(QelProject *p)
{
    QelObject *block = InsertOnStage(p, QEL_CUBOID, 6, -4, 1, {2, 2, 2});
    QelObject *drill = InsertOnStage(p, QEL_CYLINDER, 7, -3, 0, {0, 0, 4, 0.8});
    if (!block || !drill)
        return nullptr;
    p->setPickedIdList({block->GetObjectGUID(), drill->GetObjectGUID()});
    QelModifier modifier;
    // The subtraction waits for the pick of the object taken away.
    if (modifier.PerformBooleanOperation(p, QEL_MODIFIERS_SUBTRACTION) != QelModifier::SUBTRACT_READY
        || modifier.PerformSubtract(p, drill, true) != 0)
        return nullptr;
    const QList<QString> picked = p->getPickedIdList();
    QelObject *cut = picked.size() == 1 ? p->GetObjectById(picked.first()) : nullptr;
    if (cut) {
        cut->SetName(QStringLiteral("Cut Block"));
        QelPrimitiveProperties *properties = cut->GetPrimitiveProperties();
        properties->setRotZ(45.0f);
        properties->setX(properties->getX() + 1.0f);
        cut->ApplyPrimitiveProperties(true, false);
        cut->UpdateOCCShape();
    }
    p->setPickedIdList({});
    return cut;
}

} // namespace

class TestDesignRoundTrip : public QObject
{
    Q_OBJECT

    SystemModels models;

    // The design: layers with a drawing and two memories, venue objects of
    // every kind with a listening surface and a modified object, a system of
    // every kind and three microphones (in the development workspace also a
    // column array and a K-microphone), a saved camera and an unsaved view,
    // settings off their defaults.
    void BuildDesign(InsertionFixture &f, bool feet, bool development)
    {
        QelProject *p = f.project;
        QelLayerManager *layers = p->layerManager;
        QVERIFY(NewNamedLayer(layers));
        QelLayer *stage = NewNamedLayer(layers, "Stage");
        QVERIFY(stage);
        stage->SetLayerColor(0.125, 0.5, 0.75, 1);
        QDir().mkpath(p->workingFolder);
        QVERIFY(ArchiveFixture::WriteFile(
            p->workingFolder + QStringLiteral("hall.dxf"),
            ArchiveFixture::ReadAll(QStringLiteral(KELD_SOURCE_DIR "/tests/Import/data/header_tables.dxf"))));
        QVERIFY(p->loadDXFModel(QStringLiteral("hall.dxf"), true, QString(), QString()));

        QelLayerSnapshotManager *store = layers->GetLayerSnapshotManager();
        for (const QString &name : {QStringLiteral("Layer Memory 0"), QStringLiteral("Layer Memory 1")}) {
            QVERIFY(store->CreatNewEmptySnapshotMap(name));
            store->IncrementSnapShotCount();
            store->SetCurrentSnapshot(name);
            for (QelLayer *layer : layers->GetLayerList()) {
                QelLayerSnapshot record;
                record.name = QString::fromStdString(layer->GetLayerName());
                record.identity = layer->GetGUID();
                record.visible = name.endsWith(QLatin1Char('0'));
                record.locked = false;
                std::copy(layer->GetLayerColor(), layer->GetLayerColor() + 4, record.colour);
                QVERIFY(store->CreateSnapshotFromData(record));
            }
        }

        using namespace GeometryFixture;
        QVERIFY(AddRiser(p, stage));
        QVERIFY(AddBlocks(p, stage));
        QVERIFY(AddOutline(p, stage));
        QVERIFY(AddCutBlock(p));
        QVERIFY(AddSized(p, stage, QEL_CYLINDER, 41, QStringLiteral("Column"), 5, 5, 0, {1, 1, 3, 1, 0.4f, 1}));
        QVERIFY(AddSized(p, stage, QEL_TRAPEZOID, 42, QStringLiteral("Wedge"), -5, 5, 0, {2, 1, 1, 1, 0.5f, 2}));

        int n = 0;
        QList<SystemKind> systems(std::begin(kinds), std::end(kinds));
        // The column models are development-only products.
        if (development)
            systems << SystemKind::Column;
        for (SystemKind kind : systems) {
            QelSystemLoudSpeakerArray *record = nullptr;
            QVERIFY2(InsertSystem(p, models, kind, QStringLiteral("System %1").arg(++n), "Stage", &record),
                     qPrintable(KindNameText(kind)));
            // The insert pages file the layer with the record.
            SetLayerOfRecord(record, stage->GetGUID());
        }

        // Two microphones on "Stage" and one on the first layer; in the
        // development workspace two of them form a K-microphone.
        QelLayer *first = layers->GetLayerWithName("Layer 0");
        QVERIFY(first);
        const struct {
            const char *name;
            QelLayer *layer;
            float x, y, z;
        } mics[] = {{"Mic 1", stage, 1.25f, -2.5f, 1.2f}, {"Mic 2", stage, 8.0f, 3.75f, 1.5f},
                    {"Mic 3", first, -4.0f, 0.5f, 1.0f}};
        QList<QelSystemObject *> micObjects;
        for (const auto &m : mics) {
            const QString name = QLatin1String(m.name);
            p->microphones.insert(name, new QelMicrophone(name, m.layer->GetLayerIndex(), m.layer->GetGUID(), m.x,
                                                          m.y, m.z));
            p->microphoneNames << name;
            const double at[3] = {m.x, m.y, m.z}, zero[3] = {0.0, 0.0, 0.0};
            QVERIFY(p->AddLoudSpeaker(at, zero, {QStringLiteral("Microphone")}, {0.0}, m.layer->GetLayerName(), false,
                                      name, false, {false}, 0, 0, 0, {}, false, 0, QEL_SPEAKER_MICROPHONE));
            micObjects << QelSystemObject::FromObject(p->microphoneObjects.value(name));
            QVERIFY(micObjects.last());
        }
        if (development)
            p->CreatekMicrophoneFromProperties(QStringLiteral("K-Microphone 1"), stage->GetGUID(),
                                               {micObjects[1], micObjects[0]});

        QelViewManager *views = p->viewManager;
        QelViewport *camera = views->CreateViewport(QEL_VIEW_TYPES_FRONT, QStringLiteral("Balcony"), false);
        camera->isStandardView = false;
        camera->cameraX = 12.5f;
        camera->zoomRatio = 3.25;
        camera->layerInactiveDefaultColor = QColor(40, 50, 60);
        QelViewport *unsaved = views->CreateViewport(QEL_VIEW_TYPES_ISOMETRIC_2, QStringLiteral("Unsaved View 2"), true);
        unsaved->isStandardView = false;
        unsaved->isUnsavedView = true;
        unsaved->isPerspectiveView = true;
        unsaved->layerInactiveDefaultColor = QColor(1, 2, 3);
        views->setCurrentViewport(QStringLiteral("Viewport 2"));
        views->SetIsGridViewShown(true);
        views->setIdOfView1(camera->cameraViewId);
        views->setIdOfView2(unsaved->cameraViewId);

        QelProjectSettings &s = *p->projectSettings;
        if (feet) {
            QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, QStringLiteral("Feet"));
            s.distanceUnit = QStringLiteral("Feet");
        }
        s.temperature = 21.5f;
        s.viewPointsVisible = true;
        s.showAnnotations = true;
        p->gridLimits->showGrid = false;
        p->projectInfo->projectTitle = QStringLiteral("Arena & Co");
    }

private slots:
    void initTestCase() { QVERIFY(models.Load()); }
    void cleanupTestCase() { ReleaseChainRegistry(); }
    void cleanup()
    {
        QelCanvasManager::DeleteCanvasManager();
        QelUnitManager::ResetToDefaults();
        QelUISettings::ResetInstance();
    }

    // The column models are development-only products: a column array
    // comes back where the application runs in the development workspace
    // mode, and is refused with a warning in the other two.
    void columnArrayComesBack_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("back");
        QTest::newRow("development") << QStringLiteral("DEVELOPMENT") << true;
        QTest::newRow("in-house") << QStringLiteral("IN_HOUSE") << false;
        QTest::newRow("public") << QStringLiteral("PUBLIC") << false;
    }

    void columnArrayComesBack()
    {
        QFETCH(QString, mode);
        QFETCH(bool, back);
        QelUISettings::GetInstance()->setApplicationMode(mode);
        InsertionFixture f;
        QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(f.project);
        QVERIFY(NewNamedLayer(f.project->layerManager));
        QelLayer *stage = NewNamedLayer(f.project->layerManager, "Stage");
        QelSystemLoudSpeakerArray *record = nullptr;
        QVERIFY(InsertSystem(f.project, models, SystemKind::Column, QStringLiteral("Column 1"), "Stage", &record));
        SetLayerOfRecord(record, stage->GetGUID());
        QTemporaryDir target;
        const QString file = target.filePath(QStringLiteral("Column.keld"));
        QString openMessage;
        QStringList unreadable;
        QelProject *reopened = SaveAndReopen(file, &openMessage, &unreadable);
        QVERIFY(reopened);
        // A refused column is named in what the open tells, with its model.
        QCOMPARE(unreadable, back ? QStringList()
                                  : QStringList{QStringLiteral("loudspeaker.xml (1 loudspeaker was left out: Column 1 "
                                                               "(its model %1 is not supported here))")
                                                    .arg(models.column)});
        QCOMPARE(reopened->kolArrays.keys(), back ? QStringList{QStringLiteral("Column 1")} : QStringList());
        QCOMPARE(reopened->kolCount, back ? 1 : 0);
        QCOMPARE(reopened->loudspeakerObjects.contains(QStringLiteral("Column 1")), back);
        const QString refused = QStringLiteral("Unsupported Loudspeaker model '") + models.column
                                + QStringLiteral("' cannot be loaded");
        // The readers' refusals come back in the open's one summary, for the
        // window to show; none is shown on its own.
        QCOMPARE(openMessage.contains(refused), !back);
        QVERIFY(std::none_of(f.shown.begin(), f.shown.end(),
                             [&refused](const QelShownMessage &m) { return m.text.contains(refused); }));
        if (!back)
            return;
        // Saved again, the part holds the same column array (soloed: the
        // flag is not read).
        const QString again = target.filePath(QStringLiteral("Again.keld"));
        QVERIFY(QelProjectManager::GetCurrentInstance()->SaveProject(again, false).ok);
        const QByteArray first = ArchiveFixture::Unpack(file).value(QStringLiteral("loudspeaker.xml"));
        QVERIFY(first.contains("<Name>Column 1</Name>"));
        const QString same = FirstDifferenceDesignRoundTrip(QStringLiteral("loudspeaker.xml"),
                                             QByteArray(first).replace("<Solo>Off</Solo>", "<Solo>On</Solo>"),
                                             ArchiveFixture::Unpack(again).value(QStringLiteral("loudspeaker.xml")));
        QVERIFY2(same.isEmpty(), qPrintable(same));
    }

    void saveReopenSave_data()
    {
        QTest::addColumn<bool>("feet");
        QTest::addColumn<bool>("development");
        QTest::newRow("metres") << false << false;
        QTest::newRow("feet") << true << false;
        QTest::newRow("metres, development workspace") << false << true;
        QTest::newRow("feet, development workspace") << true << true;
    }

    void saveReopenSave()
    {
        QFETCH(bool, feet);
        QFETCH(bool, development);
        if (development)
            QelUISettings::GetInstance()->setApplicationMode(QStringLiteral("DEVELOPMENT"));
        InsertionFixture f;
        QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(f.project);
        BuildDesign(f, feet, development);
        if (QTest::currentTestFailed())
            return;

        QTemporaryDir target;
        QList<Parts> saved;
        for (const char *name : {"A.keld", "B.keld", "C.keld"}) {
            const QString file = target.filePath(QLatin1String(name));
            if (saved.size() == 2) {
                const QelProjectFileResult written = QelProjectManager::GetCurrentInstance()->SaveProject(file, false);
                QVERIFY2(written.ok, qPrintable(written.message));
            } else {
                QVERIFY(SaveAndReopen(file));
            }
            saved << ArchiveFixture::Unpack(file);
            QVERIFY(saved.last().contains(QStringLiteral("project.xml")));
        }

        // A second open changes nothing more: what B holds is what the file
        // keeps of the design.
        const QString sameAgain = Compare(saved[1], saved[2]);
        QVERIFY2(sameAgain.isEmpty(), qPrintable(sameAgain));
        // Nothing was refused on the way: every system and microphone is back.
        QelProject *last = QelProjectManager::GetCurrentInstance()->GetActiveProject();
        QVERIFY2(f.shown.isEmpty(), qPrintable(f.shown.value(0).text));
        QCOMPARE(last->loudspeakerObjects.size(), development ? 7 : 6);
        QCOMPARE(last->microphoneObjects.keys(), (QStringList{"Mic 1", "Mic 2", "Mic 3"}));
        QCOMPARE(last->kMicrophones.keys(),
                 development ? QStringList{QStringLiteral("K-Microphone 1")} : QStringList());
        // Where the microphone stood, to the six digits the file keeps (in
        // feet 26.2467 for 8 m).
        const QelMicrophone *second = last->microphones.value(QStringLiteral("Mic 2"));
        QVERIFY(second);
        const float at[3] = {8.0f, 3.75f, 1.5f}, back[3] = {second->x, second->y, second->z};
        for (int i = 0; i < 3; ++i)
            QVERIFY2(std::abs(back[i] - at[i]) < 1e-4f, qPrintable(QString::number(back[i])));

        // What an open does not give back, by the rule that says so:
        // - the current layer: "activeLayerName" names the layer current at
        //   the save, the reader makes "Layer 0" current;
        // - the attenuation range: while its automatic switch is on, the
        //   reader takes the automatic range (42) whatever the part holds;
        // - a system's solo flag: never read, every system comes back soloed;
        // - the reference point of a venue object that is not multilevel:
        //   written as the pivot of its handle (zero where no view drew it,
        //   as with the objects this test inserts), read only for multilevel
        //   objects, and so the pivot of the handle the reopened object is
        //   drawn with.
        Parts expected = saved[0], reopened = saved[1];
        const auto replace = [](Parts &parts, const char *part, const char *pattern, const char *by) {
            QByteArray &bytes = parts[QLatin1String(part)];
            bytes = QString::fromUtf8(bytes)
                        .replace(QRegularExpression(QLatin1String(pattern)), QLatin1String(by))
                        .toUtf8();
        };
        replace(expected, "project.xml", "<activeLayerName>[^<]*</activeLayerName>",
                "<activeLayerName>Layer 0</activeLayerName>");
        replace(expected, "project.xml", "<attenuationRange>[^<]*</attenuationRange>",
                "<attenuationRange>42</attenuationRange>");
        replace(expected, "loudspeaker.xml", "<Solo>Off</Solo>", "<Solo>On</Solo>");
        const char *const pivot = "(<isMultiLevelVA>false</isMultiLevelVA>(?:(?!</Geometry>)[\\s\\S])*?)"
                                  "<px>[^<]*</px>\\s*<py>[^<]*</py>\\s*<pz>[^<]*</pz>";
        for (Parts *parts : {&expected, &reopened})
            replace(*parts, "geometry.xml", pivot, "\\1<px/><py/><pz/>");
        // - in feet, a length that went through the file comes back to the
        //   six digits the file keeps (8 m as 26.2467 ft, 7.99999 m), and so
        //   does what follows from it: the microphone list in metres, the
        //   surface points of a modified object placed by its position.
        const QString firstOpen = Compare(expected, reopened, feet);
        QVERIFY2(firstOpen.isEmpty(), qPrintable(firstOpen));
    }
};

QTEST_MAIN(TestDesignRoundTrip)
#include "tst_design_round_trip.moc"
