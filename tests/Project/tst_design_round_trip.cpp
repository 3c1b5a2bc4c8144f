// One design with every kind of content the project file reads back, saved
// (A), reopened and saved (B), reopened and saved (C), in two distance units:
// B and C hold the same parts and side files byte for byte, and A differs
// from B only in the values an open does not restore, each named below.
#include "tests/Layers/LayerTestObjects.h"
#include "tests/Project/GeometryPartFixture.h"
#include "tests/Project/ProjectArchiveFixture.h"
#include "tests/Project/SystemBuilds.h"

#include "Application/QelUISettings.h"
#include "Application/QelUnitManager.h"
#include "Interfaces/QelViewManager.h"
#include "Interfaces/QelViewport.h"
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
#include "Systems/QelNPointSourceLoudSpeakerArray.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QByteArray>
#include <QColor>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// Every kind the loudspeaker part gives back; the column array is left to
// columnArrayComesBack.
const SystemKind kinds[] = {SystemKind::Flown,        SystemKind::GroundStacked, SystemKind::PointSource,
                            SystemKind::NPointSource, SystemKind::Single,        SystemKind::Gradient};

using Parts = QMap<QString, QByteArray>;

// Every member of the archive by name.
Parts Unpack(const QString &path)
{
    Parts parts;
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return parts;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile member(&zip);
        if (member.open(QIODevice::ReadOnly))
            parts.insert(zip.getCurrentFileName(), member.readAll());
    }
    return parts;
}

// The first line that differs, for the failure message.
QString FirstDifference(const QString &name, const QByteArray &a, const QByteArray &b)
{
    const QList<QByteArray> x = a.split('\n'), y = b.split('\n');
    for (int i = 0; i < qMax(x.size(), y.size()); ++i) {
        if (x.value(i) != y.value(i))
            return QStringLiteral("%1 line %2:\n  %3\n  %4")
                .arg(name)
                .arg(i + 1)
                .arg(QString::fromUtf8(x.value(i)), QString::fromUtf8(y.value(i)));
    }
    return QString();
}

QString Compare(const Parts &a, const Parts &b)
{
    if (a.keys() != b.keys())
        return QStringLiteral("members ") + a.keys().join(',') + QStringLiteral(" / ") + b.keys().join(',');
    for (auto it = a.begin(); it != a.end(); ++it) {
        if (it.value() != b.value(it.key()))
            return FirstDifference(it.key(), it.value(), b.value(it.key()));
    }
    return QString();
}

// The layer identity a system's typed anchor keeps.
void SetLayerOfRecord(QelSystemLoudSpeakerArray *record, const QString &guid)
{
    if (auto *r = dynamic_cast<QelFlownLoudSpeakerArray *>(record))
        r->getFlownAnchor()->setCurrLayerGUID(guid);
    if (auto *r = dynamic_cast<QelGroundLoudSpeakerArray *>(record))
        r->getGroundAnchor()->setCurrLayerGUID(guid);
    if (auto *r = dynamic_cast<QelPointSourceLoudSpeakerArray *>(record))
        r->getPointSourceAnchor()->setCurrLayerGUID(guid);
    if (auto *r = dynamic_cast<QelNPointSourceLoudSpeakerArray *>(record))
        r->getNPointSourceAnchor()->setCurrLayerGUID(guid);
    if (auto *r = dynamic_cast<QelKolLoudSpeakerArray *>(record))
        r->getKolAnchor()->setCurrLayerGUID(guid);
    if (auto *r = dynamic_cast<QelIndividualLoudSpeakerArray *>(record))
        r->getIndividualAnchor()->setCurrLayerGUID(guid);
    if (auto *r = dynamic_cast<QelGradientLoudSpeakerArray *>(record))
        r->getGradientAnchor()->setCurrLayerGUID(guid);
}

} // namespace

class TestDesignRoundTrip : public QObject
{
    Q_OBJECT

    SystemModels models;

    // Saves the active project and opens the file into a new one, which
    // becomes active and is drawn as the canvas draws an opened design.
    QelProject *SaveAndReopen(const QString &file)
    {
        QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
        const QelProjectFileResult written = projects->SaveProject(file, false);
        if (!written.ok) {
            qWarning("%s", qPrintable(written.message));
            return nullptr;
        }
        QelUnitManager::ResetToDefaults();
        if (projects->CreateProject(QString()) <= 0)
            return nullptr;
        QelProject *reopened = projects->GetActiveProject();
        QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(reopened);
        const QelProjectFileResult opened = projects->OpenProject(*reopened, file);
        if (!opened.ok || !opened.unreadableParts.isEmpty()) {
            qWarning("%s", qPrintable(opened.message + opened.unreadableParts.join('\n')));
            return nullptr;
        }
        // Venue objects take their place from their actors.
        for (QelLayer *layer : reopened->layerManager->GetLayerList()) {
            for (const QString &id : layer->GetObjectIDList()) {
                QelObject *object = layer->GetObjectWithId(id);
                if (object && !object->GetActor() && object->GetPrimitiveType() != QEL_SYSTEM_OBJECT)
                    object->Update({nullptr, nullptr, nullptr, nullptr}, false);
            }
        }
        return reopened;
    }

    // The design: layers with a drawing and two memories, venue objects of
    // every kind with a listening surface, a system of every kind, a saved
    // camera and an unsaved view, settings off their defaults.
    void BuildDesign(InsertionFixture &f, bool feet)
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
        QVERIFY(AddSized(p, stage, QEL_CYLINDER, 41, QStringLiteral("Column"), 5, 5, 0, {1, 1, 3, 1, 0.4f, 1}));
        QVERIFY(AddSized(p, stage, QEL_TRAPEZOID, 42, QStringLiteral("Wedge"), -5, 5, 0, {2, 1, 1, 1, 0.5f, 2}));

        int n = 0;
        for (SystemKind kind : kinds) {
            QelSystemLoudSpeakerArray *record = nullptr;
            QVERIFY2(InsertSystem(p, models, kind, QStringLiteral("System %1").arg(++n), "Stage", &record),
                     qPrintable(KindNameText(kind)));
            // The insert pages file the layer with the record.
            SetLayerOfRecord(record, stage->GetGUID());
        }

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
        QelProject *reopened = SaveAndReopen(file);
        QVERIFY(reopened);
        QCOMPARE(reopened->kolArrays.keys(), back ? QStringList{QStringLiteral("Column 1")} : QStringList());
        QCOMPARE(reopened->kolCount, back ? 1 : 0);
        QCOMPARE(reopened->loudspeakerObjects.contains(QStringLiteral("Column 1")), back);
        const QString refused = QStringLiteral("Unsupported Loudspeaker model '") + models.column
                                + QStringLiteral("' cannot be loaded");
        const bool warned = std::any_of(f.shown.begin(), f.shown.end(),
                                        [&refused](const QelShownMessage &m) { return m.text == refused; });
        QCOMPARE(warned, !back);
        if (!back)
            return;
        // Saved again, the part holds the same column array (soloed: the
        // flag is not read).
        const QString again = target.filePath(QStringLiteral("Again.keld"));
        QVERIFY(QelProjectManager::GetCurrentInstance()->SaveProject(again, false).ok);
        const QByteArray first = Unpack(file).value(QStringLiteral("loudspeaker.xml"));
        QVERIFY(first.contains("<Name>Column 1</Name>"));
        const QString same = FirstDifference(QStringLiteral("loudspeaker.xml"),
                                             QByteArray(first).replace("<Solo>Off</Solo>", "<Solo>On</Solo>"),
                                             Unpack(again).value(QStringLiteral("loudspeaker.xml")));
        QVERIFY2(same.isEmpty(), qPrintable(same));
    }

    void saveReopenSave_data()
    {
        QTest::addColumn<bool>("feet");
        QTest::newRow("metres") << false;
        QTest::newRow("feet") << true;
    }

    void saveReopenSave()
    {
        QFETCH(bool, feet);
        InsertionFixture f;
        QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(f.project);
        BuildDesign(f, feet);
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
            saved << Unpack(file);
            QVERIFY(saved.last().contains(QStringLiteral("project.xml")));
        }

        // A second open changes nothing more: what B holds is what the file
        // keeps of the design.
        const QString sameAgain = Compare(saved[1], saved[2]);
        QVERIFY2(sameAgain.isEmpty(), qPrintable(sameAgain));

        // What an open does not give back, by the rule that says so:
        // - the current layer: "activeLayerName" names the layer current at
        //   the save, the reader makes "Layer 0" current;
        // - the attenuation range: while its automatic switch is on, the
        //   reader takes the automatic range (42) whatever the part holds;
        // - a system's solo flag: never read, every system comes back soloed.
        Parts expected = saved[0];
        const auto replace = [&expected](const char *part, const char *pattern, const char *by) {
            QByteArray &bytes = expected[QLatin1String(part)];
            bytes = QString::fromUtf8(bytes)
                        .replace(QRegularExpression(QLatin1String(pattern)), QLatin1String(by))
                        .toUtf8();
        };
        replace("project.xml", "<activeLayerName>[^<]*</activeLayerName>", "<activeLayerName>Layer 0</activeLayerName>");
        replace("project.xml", "<attenuationRange>[^<]*</attenuationRange>", "<attenuationRange>42</attenuationRange>");
        replace("loudspeaker.xml", "<Solo>Off</Solo>", "<Solo>On</Solo>");
        const QString firstOpen = Compare(expected, saved[1]);
        QVERIFY2(firstOpen.isEmpty(), qPrintable(firstOpen));
    }
};

QTEST_MAIN(TestDesignRoundTrip)
#include "tst_design_round_trip.moc"
