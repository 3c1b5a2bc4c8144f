// The loudspeaker part's reader for single loudspeakers, column arrays and
// point-source arrays: every argument that reaches the add operations (the
// rebuilt object against one built by the add operation with the argument
// list the part gives) and every field of the records it files; the frame's
// rules (root, count line, grouping and identity, layers, development-only
// models, the substitute-model dialog answered through its hook and the
// question it implements asked by another kind or by none, the closing
// warnings in order, model names that are no plain product names); systems
// that cannot be built leave nothing behind; save and reopen; and a short
// fuzz run.
#include "tests/Project/SystemMaps.h"
#include "tests/Layers/LayerTestObjects.h"
#include "tests/Project/InsertionFixture.h"
#include "tests/Project/LoudspeakerPartFields.h"
#include "tests/Project/SystemSnapshot.h"
#include "tests/SpeakerData/LogTail.h"
#include "tests/Systems/SpeakerDataFixture.h"

#include "Graphics/QelFrontRearCenter.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Panels/QelDefaultLSInsert.h"
#include "Project/QelLoudspeakerXMLParser.h"
#include "Project/QelMissingModelQuestion.h"
#include "Project/QelProjectSettings.h"
#include "Project/QelProjectZipCreator.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelProductNames.h"
#include "Systems/QelIndividualLoudSpeakerAnchor.h"
#include "Systems/QelIndividualLoudSpeakerArray.h"
#include "Systems/QelKolLoudSpeakerAnchor.h"
#include "Systems/QelKolLoudSpeakerArray.h"
#include "Systems/QelPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

const QString DEGREE = QStringLiteral("\u00B0");
const QString NOT_IN_CATALOGUELoudspeakerPartReader =
    QStringLiteral("Loading project contains missing Speaker types that are not part of the current KELD 3D catalog. "
                   "These Objects will not be loaded");
const QString MISSING_TYPESLoudspeakerPartReader =
    QStringLiteral("Loading project contains missing Speaker types. These Objects will not be loaded");

// Models by role: two single loudspeakers with data, one offered as the
// substitute, one known model never installed, and three point-source
// models: with rigging contexts, with constraints but no contexts, without
// constraints.
struct ModelsLoudspeakerPartReader
{
    QString single, substitute, absent, contexts, noContexts, unconstrained;
};
ModelsLoudspeakerPartReader &modelsLoudspeakerPartReader()
{
    static ModelsLoudspeakerPartReader m;
    return m;
}

// A single loudspeaker or column item; extra holds further anchor children.
QString single(const QString &name, const QString &model, const QString &extra = QString(),
               const QString &layer = QStringLiteral("Stage"))
{
    return QStringLiteral("<IndividualLS><Name>%1</Name><LayerName>%2</LayerName>%3%4</IndividualLS>")
        .arg(name, layer, extra, cabinet("IndividualLSElement", model));
}

QString pointSource(const QString &name, const QStringList &cabinetModels, int speakerIndex,
                    const QString &extra = QString())
{
    QString cabinets;
    for (const QString &model : cabinetModels)
        cabinets += cabinet("PointSourceLSElement", model, QStringLiteral("5"));
    return QStringLiteral("<PointSourceLSArray><Name>%1</Name><LayerName>Stage</LayerName>"
                          "<SpeakerIndex>%2</SpeakerIndex>%3%4</PointSourceLSArray>")
        .arg(name)
        .arg(speakerIndex)
        .arg(extra, cabinets);
}

} // namespace

// The two shapes agree: cabinet entries, placement, face transforms, bounds.
#define COMPARE_SHAPESLoudspeakerPartReader(a, b)                                                                                   \
    do {                                                                                                       \
        const QString difference_ = SnapshotDifference((a), (b));                                              \
        QVERIFY2(difference_.isEmpty(), qPrintable(difference_));                                              \
    } while (false)

class TestLoudspeakerPartReader : public QObject
{
    Q_OBJECT

    std::unique_ptr<InsertionFixture> f;
    QTemporaryDir dir;
    LogTail log;
    // What the substitute-model dialog showed, one entry per run, and the
    // entries of its model list at the last run.
    QStringList asked;
    QStringList offeredEntries;
    // How the hook answers: the model to choose, empty to cancel, or
    // OtherResult() to end the dialog with a result that is neither.
    QString answer;
    static QString OtherResult() { return QStringLiteral("<result 2>"); }
    // Closes the dialog with its close button, as Cancel.
    static QString ClosedResult() { return QStringLiteral("<closed>"); }

    QelLayer *Layer(const char *name) const { return f->project->layerManager->GetLayerWithName(name); }

    void NewProject()
    {
        f.reset();
        f.reset(new InsertionFixture);
        NewNamedLayer(f->project->layerManager, "Stage");
        NewNamedLayer(f->project->layerManager, "Delay");
        f->project->layerManager->SetCurrentLayer(Layer("Stage"));
        // As the archive marks a project being opened.
        f->project->setIsObjCreatedFromSavedProp(true);
        f->project->projectSettings->applicationMode = 2;
    }

    bool Read(const QByteArray &bytes, QStringList *unreadable = nullptr)
    {
        const QString path = dir.filePath(QStringLiteral("loudspeaker.xml"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return false;
        file.close();
        return QelLoudspeakerXMLParser().ReadXMLData(*f->project, path, unreadable);
    }

    QelSystemObject *Object(const QString &name) const { return QelSystemObject::FromObject(f->project->loudspeakerObjects.value(name)); }

    // Offers the substitute model in the dialog: its file among the
    // installed ones under the model's own prefix.
    static bool InstallSubstituteFile()
    {
        const QelProductModel *m = def().Model(modelsLoudspeakerPartReader().substitute);
        const QString folder = QelUISettings::GetInstance()->getAppSpeakerDataDir();
        QFile file(QDir(folder).filePath(m->FilePrefix() + QStringLiteral(".obj")));
        return QDir().mkpath(folder) && file.open(QIODevice::WriteOnly) && file.write("v 0 0 0\n") > 0;
    }
    // Nothing installed to offer in the dialog.
    static void RemoveModelFiles()
    {
        const QString app = QelUISettings::GetInstance()->getAppDataLocalDir();
        for (const QString &folder : {QelUISettings::GetInstance()->getAppSpeakerDataDir(),
                                      QDir(app).filePath(QStringLiteral("Development Speaker Data"))})
            for (const QString &name : QDir(folder).entryList({QStringLiteral("*.obj")}, QDir::Files))
                QFile::remove(QDir(folder).filePath(name));
    }

private slots:
    void initTestCase()
    {
        log.open();
        const QelProductDefinition &d = def();
        ModelsLoudspeakerPartReader &m = modelsLoudspeakerPartReader();
        // Single loudspeakers the dialog may offer.
        QStringList singles;
        for (const QString &name : d.List(QStringLiteral("individual")))
            if (d.Model(name) && !d.Model(name)->FilePrefix().isEmpty() &&
                !d.individualExclusionNames.contains(name) &&
                !d.individualExclusionFileNames.contains(d.Model(name)->FilePrefix()) &&
                !d.IsDevelopmentOnly(name))
                singles << name;
        QVERIFY(singles.size() >= 3);
        m.single = singles[0];
        m.substitute = singles[1];
        m.absent = singles[2];
        const QStringList fans = d.List(QStringLiteral("pointSource"));
        QVERIFY(fans.size() >= 3);
        m.contexts = fans[0];
        m.noContexts = fans[1];
        m.unconstrained = fans[2];

        QelRigConstraintsHash::ResetForTests();
        const QJsonObject contexts{
            {"grid", false},
            {"flown", QJsonObject{{"contexts", QJsonArray{QJsonObject{{"after", QJsonArray{m.contexts}},
                                                                      {"angles", QJsonArray{0.0, 2.5, 5.0}}}}}}}};
        QelRigConstraintsHash::UpdaterigConstraints(
            {{m.contexts, contexts}, {m.noContexts, QJsonObject{{"grid", false}}}});

        QelDefaultLSInsert::SetRunHook([this](QelDefaultLSInsert &dialog) {
            asked << dialog.findChild<QLabel *>(QStringLiteral("missingTextLabel"))->text();
            auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("speakerModelComboBox"));
            offeredEntries.clear();
            for (int i = 0; i < combo->count(); ++i)
                offeredEntries << combo->itemText(i);
            QCOMPARE(combo->currentIndex(), 0);
            if (answer.isEmpty()) {
                QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cancelButton")), Qt::LeftButton);
                return;
            }
            if (answer == OtherResult()) {
                dialog.done(2);
                return;
            }
            if (answer == ClosedResult()) {
                dialog.close();
                return;
            }
            combo->setCurrentIndex(combo->findText(answer));
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
        });
    }
    void cleanupTestCase()
    {
        QelDefaultLSInsert::SetRunHook({});
        QelRigConstraintsHash::ResetForTests();
    }
    void init()
    {
        const ModelsLoudspeakerPartReader &m = modelsLoudspeakerPartReader();
        const double boxMin[3] = {-400.0, -200.0, -150.0}, boxMax[3] = {0.0, 200.0, 150.0};
        for (const QString &model : {m.single, m.substitute, m.contexts, m.noContexts, m.unconstrained,
                                     QelProductNames::KOL32, QelProductNames::KOL64, QelProductNames::KOL96})
            QVERIFY(LoadModel(model, boxMin, boxMax));
        LoudSpeakerData *d = PhysicalData(m.single);
        const double lap2[3] = {11.0, -22.0, 33.0}, lap5[3] = {-44.0, 55.0, -66.0};
        for (int k = 0; k < 3; ++k) {
            d->lapFct[k] = lap2[k];
            d->lapFcb[k] = lap5[k];
        }
        QVERIFY(InstallSubstituteFile());
        asked.clear();
        answer = m.substitute;
        NewProject();
    }
    void cleanup()
    {
        f.reset();
        QelSystemObjectManager::DeleteSystemObjectManagerInstance();
        QelUnitManager::ResetToDefaults();
    }

    // ---- What reaches the add operations and the filed records.

    void singleLoudspeakerArguments_data()
    {
        QTest::addColumn<QString>("stored");   // model as stored
        QTest::addColumn<QString>("model");    // model built
        QTest::addColumn<bool>("column");
        QTest::newRow("single loudspeaker") << modelsLoudspeakerPartReader().single << modelsLoudspeakerPartReader().single << false;
        QTest::newRow("column, short name") << "KOL64" << QelProductNames::KOL64 << true;
        QTest::newRow("column, catalogue name") << QelProductNames::KOL64 << QelProductNames::KOL64 << true;
    }
    void singleLoudspeakerArguments()
    {
        QFETCH(QString, stored);
        QFETCH(QString, model);
        QFETCH(bool, column);
        f->project->projectSettings->applicationMode = 0;
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 0);
        const QString extra = QStringLiteral(
            "<X>1500</X><Y>-250</Y><Z>3000</Z><RollAngle>2</RollAngle><TiltAngle>-7.5</TiltAngle>"
            "<ToeAngle>25</ToeAngle><CenterLine>On</CenterLine><Inverted>true</Inverted><AnchorPoint>2</AnchorPoint>"
            "<ecTotal_100>1.5</ecTotal_100><ecTotal_115>2.5</ecTotal_115><ecTotal_230>3.5</ecTotal_230>"
            "<Solo>Off</Solo><isVisible>0</isVisible>");
        const QString item = QStringLiteral("<IndividualLS><Name>Fill 1</Name><LayerName>Delay</LayerName>%1%2%3"
                                            "</IndividualLS>")
                                 .arg(extra,
                                      cabinet("IndividualLSElement", stored, "3", "Off", "P1", "Out 1"),
                                      cabinet("IndividualLSElement", modelsLoudspeakerPartReader().substitute));
        QVERIFY(Read(part(item)));
        QVERIFY(f->shown.isEmpty());
        QelSystemObject *read = Object("Fill 1");
        QVERIFY(read);
        QelSystemLoudSpeakerArray *record = read->GetLsArray();
        QVERIFY(record);
        const QString delay = Layer("Delay")->GetGUID();
        QCOMPARE(recordFields(record),
                 QStringLiteral("Fill 1 / %1 / 1.5 -0.25 3 / roll 2 tilt -7.5 toe 25 / line 1 solo 1 fos 0 pickup 0 / "
                                "anchor 2 index -1 / ec 1.5 2.5 3.5 / inverted 1 layer %2 / [%3|3|0|P1|Out 1] / %3 x1")
                     .arg(column ? "KOL Loudspeaker" : "Individual Loudspeaker", delay, model));
        QCOMPARE(column ? f->project->kolArrays.value("Fill 1") : f->project->singleArrays.value("Fill 1"), record);
        QCOMPARE(column ? f->project->kolCount : f->project->singleCount, 1);
        QVERIFY(OnLayer(Layer("Delay"), read));
        QCOMPARE(f->UndoCount(), 0);
        QVERIFY(read->IsVisible());
        const SystemSnapshot readShape = TakeSnapshot(read);
        const QStringList readFields = objectFields(f->project, read);

        // The same system from the add operation with the part's argument list.
        NewProject();
        auto *filed = new QelIndividualLoudSpeakerArray(
            new QelSystemLoudSpeakerAnchor("Fill 1", "Individual Loudspeaker", 1.5, -0.25, 3.0, -7.5, 25.0, 2.0, true,
                                           true, QEL_FOS_STANDARD_BGV_C1, QEL_PICKUP_POINTS_0),
            new QelIndividualLoudSpeakerAnchor(true, delay),
            {new QelSystemLoudSpeakerElement(model, "3", false, "P1", "Out 1")}, {{model, 1}});
        filed->getAnchor()->setAnchorPoint(QEL_ANCHOR_FRONT_CENTER_TOP);
        f->project->singleArrays.insert("Fill 1", filed);
        const double position[3] = {1.5, -0.25, 3.0}, rotation[3] = {2.0, -7.5, 25.0};
        QVERIFY(f->project->AddLoudSpeaker(position, rotation, {model}, {3.0}, "Delay", true, "Fill 1", true, {false},
                                           0.0, 0.0, 0.0, {}, true, 2, QEL_SPEAKER_SINGLE, false, false, true, false));
        QelSystemObject *built = Object("Fill 1");
        QVERIFY(built);
        COMPARE_SHAPESLoudspeakerPartReader(readShape, TakeSnapshot(built));
        QCOMPARE(readFields, objectFields(f->project, built));
    }

    void pointSourceArguments()
    {
        const ModelsLoudspeakerPartReader &m = modelsLoudspeakerPartReader();
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 5);
        const QString item =
            QStringLiteral("<PointSourceLSArray><Name>Fan</Name><TopSplayAngle>4</TopSplayAngle>"
                           "<ReferencePoint>Front</ReferencePoint><X>10</X><Y>-5</Y><Z>20</Z><RollAngle>1</RollAngle>"
                           "<TiltAngle>-2</TiltAngle><ToeAngle>30</ToeAngle><RefLs>Cabinet 3</RefLs>"
                           "<LayerName>Delay</LayerName><ecTotal_100>1</ecTotal_100><ecTotal_115>2</ecTotal_115>"
                           "<ecTotal_230>3</ecTotal_230><CenterLine>On</CenterLine><SpeakerIndex>2</SpeakerIndex>"
                           "<AnchorPoint>15</AnchorPoint>%1%2%3%4</PointSourceLSArray>")
                .arg(cabinet("PointSourceLSElement", m.contexts, "5", "On", "P1", "Out 1"),
                     cabinet("PointSourceLSElement", m.contexts, "5", "Off", "P1", "Out 2"),
                     cabinet("PointSourceLSElement", m.noContexts, "5", "On", "P1", "Out 3"),
                     cabinet("PointSourceLSElement", m.unconstrained, "5", "Off", "P1", "Out 4"));
        QVERIFY(Read(part(item)));
        QVERIFY(f->shown.isEmpty());
        QelSystemObject *read = Object("Fan");
        QVERIFY(read);
        const double x = 10 * 0.3048, y = -5 * 0.3048, z = 20 * 0.3048;
        const QString delay = Layer("Delay")->GetGUID();
        QCOMPARE(recordFields(read->GetLsArray()),
                 QStringLiteral("Fan / Point Source Array System / %1 %2 %3 / roll 1 tilt -2 toe 30 / "
                                "line 1 solo 1 fos 0 pickup 0 / anchor 15 index 2 / ec 1 2 3 / "
                                "front 1 top 4 layer %4 ref Cabinet 3 / [%5|5%7|1|P1|Out 1] / [%5|5%7|0|P1|Out 2] / "
                                "[%6|5%7|1|P1|Out 3] / [%8|5%7|0|P1|Out 4] / ")
                     .arg(x)
                     .arg(y)
                     .arg(z)
                     .arg(delay, m.contexts, m.noContexts, DEGREE, m.unconstrained) +
                     countFields({{m.contexts, 2}, {m.noContexts, 1}, {m.unconstrained, 1}}));
        QCOMPARE(read->GetLsArray()->getCountModel(),
                 (QMap<QString, int>{{m.contexts, 2}, {m.noContexts, 1}, {m.unconstrained, 1}}));
        QCOMPARE(f->project->pointSourceArrays.value("Fan"), read->GetLsArray());
        QCOMPARE(f->project->pointSourceCount, 1);
        QCOMPARE(read->GetAllowedSplayLists(), (QList<QList<double>>{{0.0, 2.5, 5.0}, {0.0, 2.5, 5.0}, {0.0}, {}}));
        const SystemSnapshot readShape = TakeSnapshot(read);
        const QStringList readFields = objectFields(f->project, read);

        NewProject();
        auto *filed = new QelPointSourceLoudSpeakerArray(
            new QelSystemLoudSpeakerAnchor("Fan", "Point Source Array System", x, y, z, -2.0, 30.0, 1.0, true, true,
                                           QEL_FOS_STANDARD_BGV_C1, QEL_PICKUP_POINTS_0),
            new QelPointSourceLoudSpeakerAnchor(true, 4.0, delay, "Cabinet 3"),
            {new QelSystemLoudSpeakerElement(m.contexts, "5" + DEGREE, true, "P1", "Out 1"),
             new QelSystemLoudSpeakerElement(m.contexts, "5" + DEGREE, false, "P1", "Out 2"),
             new QelSystemLoudSpeakerElement(m.noContexts, "5" + DEGREE, true, "P1", "Out 3"),
             new QelSystemLoudSpeakerElement(m.unconstrained, "5" + DEGREE, false, "P1", "Out 4")},
            {});
        filed->getAnchor()->setAnchorPoint(QEL_ANCHOR_MIDPOINT_FRONT_REFERENCE);
        filed->getAnchor()->setSpeakerIndex(2);
        f->project->AddPSArrayToMapList(filed);
        const double position[3] = {x, y, z}, rotation[3] = {1.0, -2.0, 30.0};
        QVERIFY(f->project->AddPSLoudSpeaker(
            position, rotation, {m.contexts, m.contexts, m.noContexts, m.unconstrained}, {5.0, 5.0, -5.0, -5.0},
            "Delay", true, "Fan", true, {true, false, true, false}, 0.0, 0.0, 0.0,
            {{0.0, 2.5, 5.0}, {0.0, 2.5, 5.0}, {0.0}, {}}, 2, false, false, 15, true, false));
        QelSystemObject *built = Object("Fan");
        QVERIFY(built);
        COMPARE_SHAPESLoudspeakerPartReader(readShape, TakeSnapshot(built));
        QCOMPARE(readFields, objectFields(f->project, built));
    }

    // The splays from the reference cabinet on turn the other way; a
    // reference beyond the cabinets turns none, and the add operation
    // refuses it.
    void pointSourceSplaysFromTheReference_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("splays");  // as the cabinet model holds them, "" when not built
        QTest::newRow("index 2") << 2 << "5 5 -5 -5";
        QTest::newRow("index 0") << 0 << "-5 -5 -5 -5";
        QTest::newRow("never set (-1): the first") << -1 << "-5 -5 -5 -5";
        QTest::newRow("index 4: beyond") << 4 << "";
    }
    void pointSourceSplaysFromTheReference()
    {
        QFETCH(int, index);
        QFETCH(QString, splays);
        const QString fan = modelsLoudspeakerPartReader().unconstrained;
        QVERIFY(Read(part(pointSource("Fan", {fan, fan, fan, fan}, index))));
        QelSystemObject *read = Object("Fan");
        if (splays.isEmpty()) {
            QVERIFY(!read);
            QVERIFY(f->project->pointSourceArrays.isEmpty());
            QCOMPARE(f->project->pointSourceCount, 0);
            return;
        }
        QVERIFY(read);
        // The record keeps the texts as stored, with the degree sign.
        for (QelSystemLoudSpeakerElement *e : read->GetLsArray()->getLsSystemelement())
            QCOMPARE(e->getSplayAngle(), "5" + DEGREE);
        // The record holds the reference cabinet's index: -1 (never set) reads as the first.
        QCOMPARE(read->GetLsArray()->getAnchor()->getSpeakerIndex(), qMax(0, index));

        // The same fan from the add operation with the splays given.
        const SystemSnapshot readShape = TakeSnapshot(read);
        NewProject();
        QList<double> given;
        for (const QString &v : splays.split(' '))
            given << v.toDouble();
        auto *filed = new QelPointSourceLoudSpeakerArray(
            new QelSystemLoudSpeakerAnchor("Fan", "Point Source Array System", 0, 0, 0, 0, 0, 0, false, true,
                                           QEL_FOS_STANDARD_BGV_C1, QEL_PICKUP_POINTS_0),
            new QelPointSourceLoudSpeakerAnchor(false, 0.0, Layer("Stage")->GetGUID(), QString()),
            {new QelSystemLoudSpeakerElement(fan, "5" + DEGREE, false, "", ""),
             new QelSystemLoudSpeakerElement(fan, "5" + DEGREE, false, "", ""),
             new QelSystemLoudSpeakerElement(fan, "5" + DEGREE, false, "", ""),
             new QelSystemLoudSpeakerElement(fan, "5" + DEGREE, false, "", "")},
            {});
        f->project->AddPSArrayToMapList(filed);
        const double origin[3] = {0, 0, 0};
        QVERIFY(f->project->AddPSLoudSpeaker(origin, origin, {fan, fan, fan, fan}, given, "Stage", true, "Fan", false,
                                             {false, false, false, false}, 0, 0, 0, {{}, {}, {}, {}}, qMax(0, index),
                                             false, false, 0, true, false));
        COMPARE_SHAPESLoudspeakerPartReader(readShape, TakeSnapshot(Object("Fan")));
    }

    // ---- The frame.

    void partsThatBuildNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("readable");
        QTest::newRow("empty root") << part(QString()) << true;
        // Not a loudspeaker part: unreadable, so that the open names it.
        QTest::newRow("other root") << QByteArray("<Speakers><IndividualLS/></Speakers>") << false;
        QTest::newRow("unknown element names only") << part("<individualLS/><Microphone/>text") << true;
        QTest::newRow("not XML") << QByteArray("<Loudspeakers><IndividualLS>") << false;
        QTest::newRow("empty file") << QByteArray() << false;
    }
    void partsThatBuildNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, readable);
        log.mark();
        QCOMPARE(Read(bytes), readable);
        QVERIFY(f->project->loudspeakerObjects.isEmpty());
        QVERIFY(f->shown.isEmpty());
        const QStringList lines = log.messages();
        QCOMPARE(lines.first(), QStringLiteral("Begin -> QelLoudspeakerXMLParser:ReadXMLData"));
        if (readable) {
            QCOMPARE(lines.last(), QStringLiteral("End   <- QelLoudspeakerXMLParser:ReadXMLData"));
            QCOMPARE(lines.filter(QStringLiteral("Number of Loudspeakers fetched")).size(),
                     bytes.contains("text") ? 1 : 0);
        } else {
            QVERIFY(lines.last().startsWith(QStringLiteral("Error: Cannot read file") +
                                            dir.filePath(QStringLiteral("loudspeaker.xml"))));
        }
    }

    void missingFileIsUnreadable()
    {
        QVERIFY(!QelLoudspeakerXMLParser().ReadXMLData(*f->project, dir.filePath(QStringLiteral("none.xml"))));
    }

    void countLineNamesTheChildren()
    {
        const QString s = modelsLoudspeakerPartReader().single;
        log.mark();
        QVERIFY(Read(part(single("A", s) + single("B", s) + single("C", s))));
        QVERIFY(log.messages().contains(QStringLiteral("Number of Loudspeakers fetched3")));
        QCOMPARE(f->project->loudspeakerObjects.keys(), QStringList({"A", "B", "C"}));
    }

    void identityAndGrouping_data()
    {
        QTest::addColumn<QString>("children");
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<QString>("identity");  // "fresh" when the object keeps its own
        const QString id = QStringLiteral("{0b7e1f57-2d3c-4a55-9d6e-111111111111}");
        QTest::newRow("grouped, identity") << "<isGrouped>true</isGrouped><gUID>" + id + "</gUID>" << true << id;
        QTest::newRow("True is not grouped") << "<isGrouped>True</isGrouped><gUID>" + id + "</gUID>" << false << id;
        QTest::newRow("1 is not grouped") << "<isGrouped>1</isGrouped><gUID>" + id + "</gUID>" << false << id;
        QTest::newRow("no grouped flag") << "<gUID>" + id + "</gUID>" << false << id;
        QTest::newRow("empty identity: nothing taken") << "<isGrouped>true</isGrouped><gUID></gUID>" << false
                                                       << "fresh";
        QTest::newRow("no identity") << "<isGrouped>true</isGrouped>" << false << "fresh";
        QTest::newRow("identity no UUID") << "<isGrouped>true</isGrouped><gUID>../../x</gUID>" << true << "fresh";
        QTest::newRow("identity unbraced")
            << "<isGrouped>true</isGrouped><gUID>0b7e1f57-2d3c-4a55-9d6e-111111111111</gUID>" << true << "fresh";
    }
    void identityAndGrouping()
    {
        QFETCH(QString, children);
        QFETCH(bool, grouped);
        QFETCH(QString, identity);
        QVERIFY(Read(part(single("A", modelsLoudspeakerPartReader().single, children))));
        QelSystemObject *o = Object("A");
        QVERIFY(o);
        QCOMPARE(o->IsGrouped(), grouped);
        if (identity == QLatin1String("fresh")) {
            QVERIFY(QelProject::IsBracedUuid(o->GetObjectGUID()));
            QVERIFY(!children.contains(o->GetObjectGUID()));
        } else {
            QCOMPARE(o->GetObjectGUID(), identity);
        }
        QVERIFY(OnLayer(Layer("Stage"), o));
    }

    void repeatedIdentityStaysUnique()
    {
        const QString id = QStringLiteral("<gUID>{0b7e1f57-2d3c-4a55-9d6e-222222222222}</gUID>");
        QVERIFY(Read(part(single("A", modelsLoudspeakerPartReader().single, id) + single("B", modelsLoudspeakerPartReader().single, id))));
        QVERIFY(Object("A") && Object("B"));
        QVERIFY(Object("A")->GetObjectGUID() != Object("B")->GetObjectGUID());
        QCOMPARE(Layer("Stage")->GetNumberOfObjects(), 2);
    }

    void repeatedNameIsLeftOut()
    {
        QVERIFY(Read(part(single("A", modelsLoudspeakerPartReader().single) + pointSource("A", {modelsLoudspeakerPartReader().unconstrained}, 0))));
        QCOMPARE(f->project->loudspeakerObjects.size(), 1);
        QVERIFY(f->project->pointSourceArrays.isEmpty());
        QCOMPARE(f->project->pointSourceCount, 0);
        QCOMPARE(Layer("Stage")->GetNumberOfObjects(), 1);
    }

    void layerOfASystem_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("layer");  // "" : nothing built
        QTest::addColumn<bool>("withCurrent");
        QTest::newRow("named layer") << "Delay" << "Delay" << true;
        QTest::newRow("no such layer: the current one") << "Nowhere" << "Stage" << true;
        QTest::newRow("empty name: the current one") << "" << "Stage" << true;
        QTest::newRow("no layer at all") << "Nowhere" << "" << false;
    }
    void layerOfASystem()
    {
        QFETCH(QString, stored);
        QFETCH(QString, layer);
        QFETCH(bool, withCurrent);
        if (!withCurrent)
            f->project->layerManager->RemoveAllLayers();
        const QString fan = modelsLoudspeakerPartReader().unconstrained;
        QVERIFY(Read(part(single("A", modelsLoudspeakerPartReader().single, QString(), stored) +
                          pointSource("B", {fan}, 0).replace("<LayerName>Stage", "<LayerName>" + stored))));
        for (const char *name : {"A", "B"}) {
            QelSystemObject *o = Object(name);
            if (layer.isEmpty()) {
                QVERIFY(!o);
                continue;
            }
            QVERIFY(o);
            QelLayer *expected = Layer(layer.toLatin1().constData());
            QCOMPARE(o->GetLayer(), expected);
            QVERIFY(OnLayer(expected, o));
            QCOMPARE(RecordLayerGuid(o->GetLsArray()), expected->GetGUID());
        }
        QVERIFY(layer.isEmpty() ? f->project->singleArrays.isEmpty() && f->project->pointSourceArrays.isEmpty()
                                : true);
    }

    // Opening puts systems on locked and hidden layers without a question.
    void lockedAndHiddenLayers()
    {
        Layer("Stage")->SetLockLayer(true);
        Layer("Delay")->SetLayerVisibility(false, false, false, std::string());
        QVERIFY(Read(part(single("A", modelsLoudspeakerPartReader().single) + single("B", modelsLoudspeakerPartReader().single, QString(), "Delay"))));
        QVERIFY(Object("A") && Object("B"));
        QVERIFY(f->shown.isEmpty());
        QCOMPARE(f->UndoCount(), 0);
    }

    void developmentOnlyModels_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("built");
        for (int mode : {1, 2}) {
            const QByteArray m = mode == 1 ? "in-house" : "public";
            QTest::newRow(m + ", catalogue name refused") << mode << QelProductNames::KOL32 << false;
            // Mapped to the catalogue name before the check, not past it.
            QTest::newRow(m + ", short name refused") << mode << "KOL32" << false;
        }
        QTest::newRow("development, catalogue name") << 0 << QelProductNames::KOL32 << true;
        QTest::newRow("development, short name") << 0 << "KOL32" << true;
        // Every development-only row of the product data is refused outside
        // the development mode; every column model makes a column array.
        for (const QString &model : def().ModelsWithRole(QStringLiteral("developmentOnly")))
            QTest::newRow(qPrintable("public, " + model)) << 2 << model << false;
        for (const QString &model : def().List(QStringLiteral("column")))
            QTest::newRow(qPrintable("development, " + model)) << 0 << model << true;
    }
    void developmentOnlyModels()
    {
        QFETCH(int, mode);
        QFETCH(QString, stored);
        QFETCH(bool, built);
        const QString model = stored == QLatin1String("KOL32") ? QelProductNames::KOL32 : stored;
        f->project->projectSettings->applicationMode = mode;
        QVERIFY(Read(part(single("Column", stored) + single("After", modelsLoudspeakerPartReader().single))));
        QVERIFY(Object("After"));
        QCOMPARE(bool(Object("Column")), built);
        if (built) {
            QVERIFY(f->shown.isEmpty());
            QVERIFY(dynamic_cast<QelKolLoudSpeakerArray *>(Object("Column")->GetLsArray()));
            QCOMPARE(Object("Column")->GetLsArray()->getLsSystemelement().first()->getModel(), model);
            QVERIFY(Object("Column")->getIsKOL());
        } else {
            QCOMPARE(texts(f->shown), QStringList{"Unsupported Loudspeaker model '" + model + "' cannot be loaded"});
            QVERIFY(f->project->kolArrays.isEmpty());
            QCOMPARE(f->project->singleArrays.keys(), QStringList{"After"});
        }
    }

    // ---- The substitute-model dialog.

    // Accepted, the chosen model stands in for the missing one from then on;
    // cancelled, the system is left out; any other result keeps the missing
    // name, which no add operation can build: asked again, nothing built.
    void substituteAskedOncePerModel_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("accept");
        QTest::newRow("accepted") << modelsLoudspeakerPartReader().substitute << true;
        QTest::newRow("cancelled") << QString() << false;
        QTest::newRow("closed") << ClosedResult() << false;
        QTest::newRow("neither accepted nor rejected") << OtherResult() << false;
    }
    void substituteAskedOncePerModel()
    {
        QFETCH(QString, how);
        QFETCH(bool, accept);
        const ModelsLoudspeakerPartReader &m = modelsLoudspeakerPartReader();
        answer = how;
        QStringList unreadable;
        QVERIFY(Read(part(single("A", m.absent) + single("B", m.absent) + single("C", m.single)), &unreadable));
        const QString question = "Loudspeaker model '" + m.absent + "' not found.";
        QCOMPARE(asked, accept ? QStringList{question} : (QStringList{question, question}));
        QVERIFY(f->shown.isEmpty());
        // What the user declined is named in what the open reports, and so
        // is what could not be built with the missing name kept.
        const bool declined = how.isEmpty() || how == ClosedResult();
        QCOMPARE(unreadable,
                 declined ? QStringList{QStringLiteral("loudspeaker.xml (2 loudspeakers were left out, no installed "
                                                       "model chosen for their missing one: A (%1), B (%1))")
                                            .arg(m.absent)}
                 : accept ? QStringList()
                          : QStringList{QStringLiteral("loudspeaker.xml (2 loudspeakers were left out: A (it could not "
                                                       "be built from %1), B (it could not be built from %1))")
                                            .arg(m.absent)});
        QVERIFY(Object("C"));
        for (const char *name : {"A", "B"}) {
            QCOMPARE(bool(Object(name)), accept);
            if (accept)
                QCOMPARE(Object(name)->GetLsArray()->getLsSystemelement().first()->getModel(), m.substitute);
        }
        QCOMPARE(f->project->singleArrays.size(), accept ? 3 : 1);
        QCOMPARE(f->project->singleCount, accept ? 3 : 1);
        // The dialog's preview goes with every answer.
        QVERIFY(!f->project->GetIndividualObjectForPreview());
    }

    // A model with physical data but no mesh (its installed model file holds
    // no geometry) is never offered in place of a missing one: picked, it
    // would leave the loudspeaker out after all. With nothing else to offer
    // the dialog is not shown, and the open names the loudspeaker.
    void dataOnlyModelIsNotOffered_data()
    {
        QTest::addColumn<bool>("substituteInstalled");
        QTest::newRow("another model to offer") << true;
        QTest::newRow("nothing else to offer") << false;
    }
    void dataOnlyModelIsNotOffered()
    {
        QFETCH(bool, substituteInstalled);
        const ModelsLoudspeakerPartReader &m = modelsLoudspeakerPartReader();
        RemoveModelFiles();
        // The single model's file is installed but holds no mesh.
        const QelProductModel *dataOnly = def().Model(m.single);
        const QString folder = QelUISettings::GetInstance()->getAppSpeakerDataDir();
        QFile file(QDir(folder).filePath(dataOnly->FilePrefix() + QStringLiteral(".obj")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("# no geometry\n") > 0);
        file.close();
        QVERIFY(LoadDataOnly(m.single));
        if (substituteInstalled)
            QVERIFY(InstallSubstituteFile());
        // The user would pick the data-only model; it is not there to pick.
        answer = m.single;
        QStringList unreadable;
        QVERIFY(Read(part(single("Fill", m.absent) + single("Front", m.substitute)), &unreadable));
        QVERIFY(!Object("Fill"));
        QVERIFY(Object("Front"));
        if (substituteInstalled) {
            QCOMPARE(asked.size(), 1);
            QCOMPARE(offeredEntries, (QStringList{QelDefaultLSInsert::PLACEHOLDER, m.substitute}));
            QCOMPARE(unreadable, QStringList{QStringLiteral("loudspeaker.xml (1 loudspeakers were left out, no "
                                                            "installed model chosen for their missing one: Fill (%1))")
                                                 .arg(m.absent)});
        } else {
            QVERIFY(asked.isEmpty());
            QCOMPARE(unreadable, QStringList{QStringLiteral("loudspeaker.xml (1 loudspeaker was left out: Fill (its "
                                                            "model %1 is not installed and no installed model can "
                                                            "stand in))")
                                                 .arg(m.absent)});
        }
    }

    // The reader asks its question through QelMissingModelQuestion, never
    // the dialog: a question of another kind is asked once per missing model
    // and its answer taken; where no window is linked in to ask (no maker),
    // the loudspeaker is left out and named, as when nothing can stand in.
    void substituteAskedThroughTheQuestion_data()
    {
        QTest::addColumn<bool>("questionMade");
        QTest::newRow("a question of another kind") << true;
        QTest::newRow("no window to ask") << false;
    }
    void substituteAskedThroughTheQuestion()
    {
        QFETCH(bool, questionMade);
        const ModelsLoudspeakerPartReader &m = modelsLoudspeakerPartReader();
        struct Question : QelMissingModelQuestion {
            QStringList *asked = nullptr;
            QString standIn;
            QString chosen;
            int ModelCount() const override { return 2; }
            int AskStandIn(const QString &missingModel) override
            {
                *asked << missingModel;
                chosen = standIn;
                return TAKEN;
            }
            QString GetChosenModelName() const override { return chosen; }
        };
        QStringList askedHere;
        const QString standIn = m.substitute;
        QelMissingModelQuestion::Maker maker;
        if (questionMade) {
            maker = [&askedHere, standIn]() -> std::unique_ptr<QelMissingModelQuestion> {
                auto question = std::make_unique<Question>();
                question->asked = &askedHere;
                question->standIn = standIn;
                return question;
            };
        }
        // The dialog's maker comes back however the case ends.
        struct MakerBack {
            QelMissingModelQuestion::Maker previous;
            ~MakerBack() { QelMissingModelQuestion::SetMaker(previous); }
        } back{QelMissingModelQuestion::SetMaker(maker)};

        QStringList unreadable;
        QVERIFY(Read(part(single("A", m.absent) + single("B", m.absent) + single("C", m.single)), &unreadable));
        // The dialog was never shown.
        QVERIFY(asked.isEmpty());
        QVERIFY(Object("C"));
        if (questionMade) {
            QCOMPARE(askedHere, QStringList{m.absent});
            QVERIFY(unreadable.isEmpty());
            for (const char *name : {"A", "B"}) {
                QVERIFY(Object(name));
                QCOMPARE(Object(name)->GetLsArray()->getLsSystemelement().first()->getModel(), m.substitute);
            }
        } else {
            QVERIFY(!Object("A") && !Object("B"));
            QCOMPARE(unreadable, QStringList{QStringLiteral("loudspeaker.xml (2 loudspeakers were left out: A (its "
                                                            "model %1 is not installed and no installed model can "
                                                            "stand in), B (its model %1 is not installed and no "
                                                            "installed model can stand in))")
                                                 .arg(m.absent)});
            QCOMPARE(texts(f->shown), QStringList{NOT_IN_CATALOGUELoudspeakerPartReader});
        }
    }

    // Every system an open leaves out is named in what the open reports,
    // with why: no cabinet to build it of, a name taken, a development-only
    // model outside the development mode.
    void everySystemLeftOutIsNamed_data()
    {
        QTest::addColumn<QString>("systems");
        QTest::addColumn<QString>("told");
        const ModelsLoudspeakerPartReader &m = modelsLoudspeakerPartReader();
        QTest::newRow("no readable cabinet")
            << QStringLiteral("<IndividualLS><Name>Fill</Name><LayerName>Stage</LayerName><IndividualLSElement/>"
                              "</IndividualLS>") + single("Front", m.single)
            << QStringLiteral("1 loudspeaker was left out: Fill (it has no readable cabinet)");
        QTest::newRow("name taken") << single("Front", m.single) + single("Front", m.single)
                                    << QStringLiteral("1 loudspeaker was left out: Front (its name is empty or taken)");
        const QString development = def().ModelsWithRole(QStringLiteral("developmentOnly")).value(0);
        QTest::newRow("development-only model")
            << single("Column", development) + single("Front", m.single)
            << QStringLiteral("1 loudspeaker was left out: Column (its model %1 is not supported here)")
                   .arg(development);
    }
    void everySystemLeftOutIsNamed()
    {
        QFETCH(QString, systems);
        QFETCH(QString, told);
        QStringList unreadable;
        QVERIFY(Read(part(systems), &unreadable));
        QVERIFY(Object("Front"));
        QCOMPARE(unreadable, QStringList{QStringLiteral("loudspeaker.xml (") + told + QLatin1Char(')')});
    }

    void nothingToOfferEndsWithTheWarnings()
    {
        RemoveModelFiles();
        const ModelsLoudspeakerPartReader &m = modelsLoudspeakerPartReader();
        QelSystemObjectManager::GetCurrentInstance()->missingModelList = QStringList{m.unconstrained};
        QVERIFY(Read(part(pointSource("Fan", {m.unconstrained}, 0) + single("A", m.absent) +
                          single("B", m.absent))));
        QVERIFY(asked.isEmpty());
        QVERIFY(!Object("A") && !Object("B"));
        // A point source with a model whose files are missing is built all the same.
        QVERIFY(Object("Fan"));
        QCOMPARE(texts(f->shown), QStringList({NOT_IN_CATALOGUELoudspeakerPartReader, MISSING_TYPESLoudspeakerPartReader}));
    }

    void singleWithAMissingModelFileIsNotInTheCatalogue()
    {
        QelSystemObjectManager::GetCurrentInstance()->missingModelList = QStringList{modelsLoudspeakerPartReader().single};
        QVERIFY(Read(part(single("A", modelsLoudspeakerPartReader().single))));
        QVERIFY(Object("A"));
        QCOMPARE(texts(f->shown), QStringList{NOT_IN_CATALOGUELoudspeakerPartReader});
    }

    // A name from the file is looked up only as a plain product name.
    void modelNamesThatAreNoProductNames_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("folder separator") << "../" + modelsLoudspeakerPartReader().single;
        QTest::newRow("backslash") << "x\\" + modelsLoudspeakerPartReader().single;
        QTest::newRow("two dots") << modelsLoudspeakerPartReader().single + "..";
        QTest::newRow("unknown") << "No such model";
    }
    void modelNamesThatAreNoProductNames()
    {
        QFETCH(QString, stored);
        QVERIFY(LoadModel(stored));
        RemoveModelFiles();
        QVERIFY(Read(part(single("A", stored) + pointSource("Fan", {stored}, 0))));
        QVERIFY(!Object("A"));
        QCOMPARE(texts(f->shown), QStringList({NOT_IN_CATALOGUELoudspeakerPartReader, MISSING_TYPESLoudspeakerPartReader}));
    }

    // ---- Items without cabinets.

    void singleReadsItsFirstCabinetOnly()
    {
        QVERIFY(Read(part(QStringLiteral("<IndividualLS><Name>A</Name><LayerName>Stage</LayerName>%1%2"
                                         "</IndividualLS>")
                              .arg(cabinet("IndividualLSElement", modelsLoudspeakerPartReader().single),
                                   cabinet("IndividualLSElement", modelsLoudspeakerPartReader().substitute)))));
        QVERIFY(Object("A"));
        QCOMPARE(Object("A")->GetLsArray()->getLsSystemelement().size(), 1);
        QCOMPARE(Object("A")->GetLsArray()->getLsSystemelement().first()->getModel(), modelsLoudspeakerPartReader().single);
    }

    void itemsWithoutCabinetsLeaveNothing_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("single, no cabinet") << "<IndividualLS><Name>A</Name></IndividualLS>";
        QTest::newRow("single, empty cabinet") << "<IndividualLS><Name>A</Name><IndividualLSElement/></IndividualLS>";
        QTest::newRow("point source, empty first cabinet")
            << "<PointSourceLSArray><Name>A</Name><PointSourceLSElement/>" +
                   cabinet("PointSourceLSElement", modelsLoudspeakerPartReader().unconstrained) + "</PointSourceLSArray>";
    }
    void itemsWithoutCabinetsLeaveNothing()
    {
        QFETCH(QString, item);
        log.mark();
        QVERIFY(Read(part(item)));
        QVERIFY(!Object("A"));
        QVERIFY(f->shown.isEmpty());
        for (auto *map : f->project->SystemRecordMaps())
            QVERIFY(map->isEmpty());
        QCOMPARE(f->project->singleCount + f->project->pointSourceCount, 0);
        QCOMPARE(Layer("Stage")->GetNumberOfObjects(), 0);
        QVERIFY(!log.messages().filter("\"A\"").isEmpty());
    }

    // A system the add operation refuses leaves neither its record nor its
    // count, whether it was refused before its scene object was made or
    // after (when the add operation has taken back both itself).
    void refusedByTheAddOperationLeavesNothing_data()
    {
        QTest::addColumn<QString>("item");
        const QString fan = modelsLoudspeakerPartReader().unconstrained;
        QTest::newRow("point source, reference past the cabinets") << pointSource("A", {fan, fan}, 2);
        QTest::newRow("single outside the venue") << single("A", modelsLoudspeakerPartReader().single, "<X>100000</X>");
        QTest::newRow("column outside the venue") << single("A", "KOL64", "<X>100000</X>");
        QTest::newRow("point source outside the venue") << pointSource("A", {fan, fan}, 0, "<X>100000</X>");
    }
    void refusedByTheAddOperationLeavesNothing()
    {
        QFETCH(QString, item);
        f->project->projectSettings->applicationMode = 0;
        log.mark();
        QVERIFY(Read(part(item + single("B", modelsLoudspeakerPartReader().single))));
        QVERIFY(!Object("A"));
        QVERIFY(Object("B"));
        QCOMPARE(f->project->singleArrays.keys(), QStringList{"B"});
        QVERIFY(f->project->kolArrays.isEmpty());
        QVERIFY(f->project->pointSourceArrays.isEmpty());
        QCOMPARE(f->project->singleCount, 1);
        QCOMPARE(f->project->kolCount, 0);
        QCOMPARE(f->project->pointSourceCount, 0);
        QCOMPARE(Layer("Stage")->GetNumberOfObjects(), 1);
        QCOMPARE(log.messages().filter(QStringLiteral("\"A\" could not be rebuilt")).size(), 1);
    }

    // ---- Save and reopen.

    void savedSystemsComeBack()
    {
        const ModelsLoudspeakerPartReader &m = modelsLoudspeakerPartReader();
        // Column models are development-only.
        f->project->projectSettings->applicationMode = 0;
        // The single hangs from an anchor point of its model and the second
        // fan from the rear mid-point: the two places where the writer moves
        // the stored position away from the anchor's.
        QVERIFY(Read(part(single("Single", m.single, "<X>1</X><Y>2</Y><Z>3</Z><TiltAngle>-5</TiltAngle>"
                                                     "<ToeAngle>30</ToeAngle><AnchorPoint>5</AnchorPoint>"
                                                     "<Inverted>true</Inverted>"
                                                     "<isGrouped>true</isGrouped>"
                                                     "<gUID>{0b7e1f57-2d3c-4a55-9d6e-333333333333}</gUID>") +
                          single("Column", QelProductNames::KOL64, "<ToeAngle>90</ToeAngle>", "Delay") +
                          pointSource("Fan", {m.contexts, m.contexts, m.noContexts}, 1,
                                      "<ReferencePoint>Front</ReferencePoint><RefLs>Cabinet 2</RefLs>"
                                      "<TopSplayAngle>3</TopSplayAngle><X>-2</X><RollAngle>4</RollAngle>") +
                          pointSource("Rear Fan", {m.unconstrained, m.unconstrained}, 0,
                                      "<ReferencePoint>Rear</ReferencePoint><X>4</X><Y>-1</Y><Z>2</Z>"
                                      "<ToeAngle>-20</ToeAngle><AnchorPoint>16</AnchorPoint>"))));
        QCOMPARE(f->project->loudspeakerObjects.size(), 4);
        QMap<QString, QString> records, ids;
        QMap<QString, SystemSnapshot> shapes;
        for (QelSystemObject *o : SystemsIn(f->project->loudspeakerObjects)) {
            records.insert(o->GetName(), recordFields(o->GetLsArray()).replace(Layer("Stage")->GetGUID(), "Stage")
                                             .replace(Layer("Delay")->GetGUID(), "Delay"));
            ids.insert(o->GetName(), o->GetObjectGUID() + (o->IsGrouped() ? " grouped" : ""));
            shapes.insert(o->GetName(), TakeSnapshot(o));
        }
        const QString path = dir.filePath(QStringLiteral("saved.xml"));
        QVERIFY(QelLoudspeakerXMLParser().SaveXMLFile(*f->project, path));

        NewProject();
        f->project->projectSettings->applicationMode = 0;
        QVERIFY(QelLoudspeakerXMLParser().ReadXMLData(*f->project, path));
        QVERIFY(f->shown.isEmpty());
        QCOMPARE(f->project->loudspeakerObjects.size(), 4);
        for (QelSystemObject *o : SystemsIn(f->project->loudspeakerObjects)) {
            QCOMPARE(recordFields(o->GetLsArray()).replace(Layer("Stage")->GetGUID(), "Stage")
                         .replace(Layer("Delay")->GetGUID(), "Delay"),
                     records.value(o->GetName()));
            QCOMPARE(o->GetObjectGUID() + (o->IsGrouped() ? " grouped" : ""), ids.value(o->GetName()));
            COMPARE_SHAPESLoudspeakerPartReader(TakeSnapshot(o), shapes.value(o->GetName()));
        }
        QCOMPARE(Object("Column")->GetLayer(), Layer("Delay"));
        // The single's reference point is its model's anchor point 5, in metres.
        const double *reference = Object("Single")->GetReferencePoint(false);
        QCOMPARE(QStringLiteral("%1 %2 %3").arg(reference[0]).arg(reference[1]).arg(reference[2]),
                 QStringLiteral("-0.044 0.055 -0.066"));

        // Saved again, the part is the same: nothing moves from one save and
        // reopen to the next.
        const QString again = dir.filePath(QStringLiteral("again.xml"));
        QVERIFY(QelLoudspeakerXMLParser().SaveXMLFile(*f->project, again));
        QFile first(path), second(again);
        QVERIFY(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(second.readAll()), QString::fromUtf8(first.readAll()));
    }

    void archiveCarriesThePart()
    {
        QVERIFY(Read(part(single("Single", modelsLoudspeakerPartReader().single))));
        QTemporaryDir target;
        QelProjectFileResult saved =
            QelProjectZipCreator().SaveKeldFile(*f->project, QStringLiteral("Show.keld"), target.path());
        QVERIFY2(saved.ok, qPrintable(saved.message));
        NewProject();
        const QelProjectFileResult opened = QelProjectZipCreator().OpenKeldFile(
            *f->project, QStringLiteral("Show"), QStringLiteral("Show.keld"), target.path());
        QVERIFY2(opened.ok, qPrintable(opened.message));
        QVERIFY(opened.unreadableParts.isEmpty());
        QVERIFY(Object("Single"));
    }

    void unreadablePartIsNamedInTheOpen()
    {
        QTemporaryDir target;
        QVERIFY(QelProjectZipCreator().SaveKeldFile(*f->project, QStringLiteral("Show.keld"), target.path()).ok);
        QFile::remove(f->project->workingFolder + QStringLiteral("loudspeaker.xml"));
        // Replace the part inside the archive by a broken one.
        QTemporaryDir work;
        QFile broken(work.filePath(QStringLiteral("loudspeaker.xml")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("<Loudspeakers><IndividualLS>");
        broken.close();
        QVERIFY(QFile::copy(work.filePath(QStringLiteral("loudspeaker.xml")),
                            f->project->workingFolder + QStringLiteral("loudspeaker.xml")));
        QVERIFY(QelProjectZipCreator({QelProjectZipCreator::StandardParts().value(0)})
                    .SaveKeldFile(*f->project, QStringLiteral("Broken.keld"), target.path())
                    .ok);
        NewProject();
        const QelProjectFileResult opened = QelProjectZipCreator().OpenKeldFile(
            *f->project, QStringLiteral("Broken"), QStringLiteral("Broken.keld"), target.path());
        QVERIFY(opened.ok);
        QCOMPARE(opened.unreadableParts, QStringList{QStringLiteral("loudspeaker.xml")});
    }

    // ---- A short fuzz run: damaged parts are read without a crash.

    void fuzzedPartsReadWithoutCrash()
    {
        const ModelsLoudspeakerPartReader &m = modelsLoudspeakerPartReader();
        const QByteArray seed = part(
            single("S", m.single, "<X>1</X><AnchorPoint>3</AnchorPoint><isGrouped>true</isGrouped>"
                                  "<gUID>{0b7e1f57-2d3c-4a55-9d6e-444444444444}</gUID>") +
            single("K", "KOL32") + single("Z", m.absent) +
            pointSource("P", {m.contexts, m.noContexts, m.unconstrained}, 1, "<AnchorPoint>16</AnchorPoint>"));
        answer.clear();
        QRandomGenerator random(65);
        const QList<QByteArray> replacements = {"", "-1", "99999999999", "nan", "inf", "1e308", "<a/>", "&amp;",
                                                "..", "/", "{}", "KOL64", "-2147483648"};
        for (int round = 0; round < 60; ++round) {
            const QByteArray bytes = MutatedPart(seed, random, replacements);
            NewProject();
            Read(bytes);
            for (QelSystemObject *o : SystemsIn(f->project->loudspeakerObjects))
                QVERIFY(o->GetLsArray());
        }
    }
};

QTEST_MAIN(TestLoudspeakerPartReader)
#include "tst_loudspeaker_part_reader.moc"
