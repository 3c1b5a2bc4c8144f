// The microphone part: the writer against hand-written parts in two distance
// units; the reader rebuilding the microphones and composites those parts
// describe (records, identities, layers, members by identity); composites per
// workspace mode, one warning per group; the kind told by "iskMic" alone;
// layer fallback, identities that may not be taken, names already taken;
// unreadable and unwritable files; save and reopen through the archive.
#include "tests/Project/SystemMaps.h"
#include "tests/Project/GoldenPart.h"
#include "tests/Project/InsertionFixture.h"
#include "tests/SpeakerData/LogTail.h"
#include "tests/Systems/SpeakerDataFixture.h"

#include "Application/QelUISettings.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Project/QelMicrophoneXMLParser.h"
#include "Project/QelProjectSettings.h"
#include "Project/QelProjectZipCreator.h"
#include "Systems/QelMicrophone.h"
#include "Systems/QelSystemObject.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QVector>

#include <cmath>
#include <memory>

namespace {

// These identities are fixed because the golden parts and the expected strings spell them out.
// NewProject() gives them to the two layers it makes, so a layer found by name can also be checked
// by its identity.
const QString STAGE_GUID = QStringLiteral("{5a1e0000-0000-4000-8000-00000000000a}");
const QString DELAY_GUID = QStringLiteral("{5a1e0000-0000-4000-8000-00000000000b}");
// Compared as a whole string in compositesOnlyInTheDevelopmentWorkspace(), so the wording shown to
// the user has to match it exactly.
const QString WARNING = QStringLiteral("K-microphone cannot be loaded");

// Pads n with zeros to twelve decimal digits, so id(7) ends in "-000000000007}" and has the braced
// UUID form the reader accepts as an identity.
QString id(int n)
{
    return QStringLiteral("{3c0f9a20-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// Nothing is escaped: name and children go into the XML as they are, so callers must pass
// well-formed fragments. The two-argument arg() fills both places in one pass, which keeps a "%1"
// inside the name from being replaced again.
QString mic(const QString &name, const QString &children)
{
    return QStringLiteral("<Mic><Name>%1</Name>%2</Mic>").arg(name, children);
}

// The flag and the tag are parameters so that a test can make them disagree. The ids are written
// in the order given, with duplicates and empty ones kept: a QString() becomes a MicId with an
// empty id. The layer is Stage for each composite made here.
QString kMic(const QString &name, const QStringList &ids, const QString &flag = QStringLiteral("true"),
             const char *tag = "K-Mic")
{
    QString list;
    for (const QString &i : ids)
        list += QStringLiteral("<MicId id=\"%1\"/>").arg(i);
    // "%1" stands in the opening and the closing tag, and arg() replaces both, so the element
    // stays balanced whatever tag is passed.
    return QStringLiteral("<%1><Name>%2</Name><LayerGUID>%3</LayerGUID><iskMic>%4</iskMic>"
                          "<K-MicList>%5</K-MicList></%1>")
        .arg(QLatin1String(tag), name, STAGE_GUID, flag, list);
}

QByteArray partMicrophonePart(const QString &elements)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Microphones>") + elements +
            QStringLiteral("</Microphones>"))
        .toUtf8();
}

// A file that cannot be opened gives the same empty array as an empty file, so a caller that
// compares two results should also check that one of them has content.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList textsMicrophonePart(const QList<QelShownMessage> &shown)
{
    QStringList out;
    for (const QelShownMessage &m : shown)
        out << m.text;
    return out;
}

} // namespace

// init() gives each test, and each data row, a new project, while the temporary folder and the log
// live as long as the class. A test that counts log lines therefore calls log.mark() first, and a
// test that reads a file writes it itself beforehand.
class TestMicrophonePart : public QObject
{
    Q_OBJECT

    std::unique_ptr<InsertionFixture> f;
    QTemporaryDir dir;
    LogTail log;

    // Looks the project up through the fixture on each call, because NewProject() replaces it. A
    // project, layer or object pointer fetched before NewProject() must not be used after it.
    QelProject *P() const { return f->project; }
    QelLayer *Layer(const char *name) const { return P()->layerManager->GetLayerWithName(name); }

    void NewProject(int mode = 0)
    {
        // Two steps on purpose: reset(new InsertionFixture) alone would build the new fixture
        // while the old one still exists, and only then destroy the old one.
        f.reset();
        f.reset(new InsertionFixture);
        QelLayerManager *m = P()->layerManager;
        QelReturnValue result = QEL_LAYER_CREATION_FAILED;
        for (const auto &l : {std::make_pair(STAGE_GUID, "Stage"), std::make_pair(DELAY_GUID, "Delay")}) {
            QelLayer *layer = m->CreateNewLayer(result, false, false, l.first.toStdString(), std::string(), false);
            m->ChangeLayerName(layer, l.second);
            // The numbers 3 and 4 differ from the 2 that Insert() puts in its records, so a test
            // can tell an index taken from the layer from one left by the insertion.
            layer->SetLayerIndex(l.first == STAGE_GUID ? 3 : 4);
        }
        // The current layer is where a microphone with an unknown layer name lands, so it is set
        // to a known one here; unknownLayerIsTheCurrentOne() moves it to Delay.
        m->SetCurrentLayer(Layer("Stage"));
        P()->projectSettings->applicationMode = mode;
    }

    // A microphone as the insert page makes it.
    QelSystemObject *Insert(const QString &name, const std::string &layer, float x, float y, float z, int n)
    {
        // The layer must be one that NewProject() made, since its GUID is read without a check.
        QelLayer *l = P()->layerManager->GetLayerWithName(layer);
        // The 2 is the record's layer index and is the same for both layers.
        // microphonesSurviveSaveAndReopen() counts on that when it expects " index 2" to turn into
        // 3 or 4.
        P()->microphones.insert(name, new QelMicrophone(name, 2, l->GetGUID(), x, y, z));
        P()->microphoneNames << name;
        const double at[3] = {x, y, z}, zero[3] = {0.0, 0.0, 0.0};
        // On refusal the record and the name are already in the project, so a null result means
        // the scene cannot be used and the caller has to stop.
        if (!P()->AddLoudSpeaker(at, zero, {QStringLiteral("Microphone")}, {0.0}, layer, false, name, false, {false},
                                 0, 0, 0, {}, false, 0, QEL_SPEAKER_MICROPHONE))
            return nullptr;
        QelSystemObject *o = QelSystemObject::FromObject(P()->microphoneObjects.value(name));
        // Replaces the generated identity with a predictable one; without it the written part
        // would differ on each run and could not equal a golden file.
        o->SetObjectID(id(n));
        return o;
    }

    // The scene the golden parts describe.
    bool InsertGoldenScene()
    {
        // Seven significant digits, one more than the part keeps, so the golden files show the
        // rounding: 1.23457 in metres and 1234.57 in millimetres.
        QelSystemObject *one = Insert("Mic 1", "Stage", 1.234567f, -2.5f, 1.2f, 1);
        QelSystemObject *two = Insert("Mic 2", "Delay", 0.0f, 3.25f, 1.5f, 2);
        QelSystemObject *three = Insert("Mic 3", "Stage", -4.0f, 0.0f, 1.0f, 3);
        if (!one || !two || !three)
            return false;
        // One grouped and one hidden microphone, so that both flags appear in the part with a
        // value other than that of their neighbours.
        two->SetIsGrouped(true);
        three->SetVisible(false);
        // The members are given as Mic 3, Mic 1, against the order of insertion and of the names,
        // so the expected "Mic 3,Mic 1" proves that the list keeps its own order.
        P()->CreatekMicrophoneFromProperties("K-Microphone 1", STAGE_GUID, {three, one});
        return true;
    }

    // False means either that the bytes could not be written or that the reader refused them. A
    // test that expects a refusal should therefore look at the log as well, as
    // unreadablePartsReadNothing() does. Each call overwrites the same microphone.xml.
    bool Read(const QByteArray &bytes)
    {
        const QString path = dir.filePath(QStringLiteral("microphone.xml"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return false;
        // Closing flushes the buffered bytes; the reader opens the path on its own and could
        // otherwise find a shorter file.
        file.close();
        return QelMicrophoneXMLParser().ReadXMLData(*P(), path);
    }

    // A name without an object gives null, which the tests use to show that a microphone was not
    // built or that a name belongs to a composite.
    QelSystemObject *Object(const QString &name) const { return QelSystemObject::FromObject(P()->microphoneObjects.value(name)); }

    // One line per microphone object: what its record and object hold;
    // without the positions, which Positions() gives as numbers.
    QStringList Microphones(bool withPositions = true) const
    {
        // Follows microphoneNames, so the lines come in the order in which the names were added,
        // and a name whose record is missing shows up as a line of its own instead of vanishing.
        QStringList out;
        for (const QString &name : P()->microphoneNames) {
            const QelMicrophone *r = P()->microphones.value(name);
            if (!r) {
                out << name + QStringLiteral(" without a record");
                continue;
            }
            // A composite has a record and a name but no entry in microphoneObjects, so it is
            // described by its members and must be handled before the object is looked up.
            if (r->isKMic) {
                QStringList members;
                for (QelSystemObject *m : r->kMicMembers)
                    members << m->GetName();
                out << QStringLiteral("%1 composite layer %2 members %3").arg(name, r->layerGuid, members.join(","));
                continue;
            }
            const QelSystemObject *o = Object(name);
            // arg() prints a double with six significant digits, so 1.234567 reads "1.23457" and
            // the noise of single precision stays out of the expected text.
            const QString at = withPositions
                                   ? QStringLiteral("%1 %2 %3").arg(double(r->x)).arg(double(r->y)).arg(double(r->z))
                                   : QStringLiteral("-");
            // The object may be null: the line then says "no object", "single", an empty layer
            // name and visible 0, so a failed comparison shows what is missing instead of
            // crashing. The flags print as 0 or 1.
            out << QStringLiteral("%1 layer %2 index %3 at %4 in kmic %5 | %6 %7 on %8 visible %9")
                       .arg(name, r->layerGuid)
                       .arg(r->layerIndex)
                       .arg(at)
                       .arg(r->belongsToKMic)
                       .arg(o ? o->GetObjectGUID() : QStringLiteral("no object"),
                            o && o->IsGrouped() ? QStringLiteral("grouped") : QStringLiteral("single"),
                            o && o->GetLayer() ? QString::fromStdString(o->GetLayer()->GetLayerName()) : QString())
                       .arg(o && o->IsVisible());
        }
        return out;
    }

    // Each microphone's record position, then its object's, in metres.
    QMap<QString, QVector<double>> Positions() const
    {
        // Goes through the objects, so a record without one is absent from the map; callers check
        // the size or the keys before they compare. Entries 0 to 2 come from the record, 3 to 5
        // from the object's properties.
        QMap<QString, QVector<double>> out;
        for (QelSystemObject *o : SystemsIn(P()->microphoneObjects)) {
            const QelMicrophone *r = o->getMicrophone();
            const QelPrimitiveProperties *p = o->GetPrimitiveProperties();
            if (r && p)
                out.insert(o->GetName(), {double(r->x), double(r->y), double(r->z), double(p->getX()),
                                          double(p->getY()), double(p->getZ())});
        }
        return out;
    }

private slots:
    void initTestCase() { log.open(); }
    void init()
    {
        // Insert() names this model when it adds a microphone, so it is loaded before the project
        // of each test is made.
        QVERIFY(LoadModel(QStringLiteral("Microphone")));
        NewProject();
    }
    void cleanup()
    {
        // The project and its objects go first, while the object manager they were made under
        // still exists.
        f.reset();
        QelSystemObjectManager::DeleteSystemObjectManagerInstance();
        // The current unit is shared by the whole process; without the reset a test that chose
        // millimetres or feet would change the lengths read and written by the next one.
        QelUnitManager::ResetToDefaults();
    }

    // ---- Writing.

    void writerMatchesTheGoldenParts_data()
    {
        // The unit is the number SetCurrentUnit() takes for a distance: 2 selects metres and 0
        // millimetres.
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("golden");
        QTest::newRow("metres") << 2 << "microphone-metres.xml";
        QTest::newRow("millimetres") << 0 << "microphone-millimetres.xml";
    }
    void writerMatchesTheGoldenParts()
    {
        QFETCH(int, unit);
        QFETCH(QString, golden);
        QVERIFY(InsertGoldenScene());
        // Set after the scene is inserted, so both rows start from the same positions and only the
        // written lengths differ.
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, unit);
        const QString path = dir.filePath(QStringLiteral("written.xml"));
        QString error;
        QVERIFY2(QelMicrophoneXMLParser().SaveXMLFile(*P(), path, &error), qPrintable(error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compared as text, so a mismatch prints readable XML. The "::" reaches the helper
        // function, which the fetched variable of the same name hides.
        QCOMPARE(QString::fromUtf8(file.readAll()), QString::fromUtf8(::golden(golden.toLatin1().constData())));
    }

    void projectWithoutMicrophonesWritesAnEmptyRoot()
    {
        const QString path = dir.filePath(QStringLiteral("empty.xml"));
        QVERIFY(QelMicrophoneXMLParser().SaveXMLFile(*P(), path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The bytes are exact: the root closes itself and no newline follows it.
        QCOMPARE(file.readAll(), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Microphones/>"));
        // An empty root is a valid part. Reading it succeeds and adds nothing, unlike a file of no
        // bytes, which is refused in unreadablePartsReadNothing().
        QVERIFY(QelMicrophoneXMLParser().ReadXMLData(*P(), path));
        QVERIFY(P()->microphones.isEmpty());
        QVERIFY(P()->microphoneObjects.isEmpty());
    }

    void unwritableFileKeepsThePreviousOne()
    {
        QVERIFY(InsertGoldenScene());
        QString error;
        // The writer does not create missing folders; it returns false and fills the error text.
        QVERIFY(!QelMicrophoneXMLParser().SaveXMLFile(*P(), dir.filePath("no such folder/microphone.xml"), &error));
        QVERIFY(!error.isEmpty());
        // A folder where the file should be: nothing replaces it.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("taken.xml")));
        QVERIFY(!QelMicrophoneXMLParser().SaveXMLFile(*P(), dir.filePath("taken.xml")));
        QVERIFY(QFileInfo(dir.filePath("taken.xml")).isDir());
    }

    // ---- Reading what the golden parts describe.

    void goldenPartsReadIntoTheirMicrophones_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("golden");
        QTest::newRow("metres") << 2 << "microphone-metres.xml";
        QTest::newRow("millimetres") << 0 << "microphone-millimetres.xml";
    }
    void goldenPartsReadIntoTheirMicrophones()
    {
        QFETCH(int, unit);
        QFETCH(QString, golden);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, unit);
        QVERIFY(Read(::golden(golden.toLatin1().constData())));
        // The scene holds a composite, and none of the messages about it appear because init()
        // made the project with mode 0, the development workspace.
        QVERIFY(f->shown.isEmpty());
        // 1.23457 m and 1234.57 mm are one value in single precision.
        QCOMPARE(Microphones(),
                 (QStringList{"Mic 1 layer " + STAGE_GUID + " index 3 at 1.23457 -2.5 1.2 in kmic 1 | " + id(1) +
                                  " single on Stage visible 1",
                              "Mic 2 layer " + DELAY_GUID + " index 4 at 0 3.25 1.5 in kmic 0 | " + id(2) +
                                  " grouped on Delay visible 1",
                              // "isVisible" is not read.
                              "Mic 3 layer " + STAGE_GUID + " index 3 at -4 0 1 in kmic 1 | " + id(3) +
                                  " single on Stage visible 1",
                              "K-Microphone 1 composite layer " + STAGE_GUID + " members Mic 3,Mic 1"}));
        QCOMPARE(P()->kMicrophones.keys(), QStringList{"K-Microphone 1"});
        // Three objects for four names: the composite exists only as a record that points to its
        // members.
        QCOMPARE(P()->microphoneObjects.size(), 3);
        for (const QString &name : QStringList{"Mic 1", "Mic 2", "Mic 3"})
            QCOMPARE(Object(name)->getMicrophone(), P()->microphones.value(name));
        // The rebuilt objects stand where their records say.
        QelPrimitiveProperties *p = Object("Mic 2")->GetPrimitiveProperties();
        QCOMPARE(QStringLiteral("%1 %2 %3").arg(p->getX()).arg(p->getY()).arg(p->getZ()), QStringLiteral("0 3.25 1.5"));
        // Reading a part leaves no undo steps, so the user cannot undo a loaded microphone out of
        // the project.
        QCOMPARE(f->UndoCount(), 0);
        // Mic 1 and Mic 3 stand on Stage. The composite names that layer too but does not count as
        // an object on it.
        QCOMPARE(Layer("Stage")->GetNumberOfObjects(), 2);
        QCOMPARE(Layer("Delay")->GetNumberOfObjects(), 1);
    }

    // ---- Composites by workspace mode.

    void compositesOnlyInTheDevelopmentWorkspace_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("development") << 0;
        QTest::newRow("in-house") << 1;
        QTest::newRow("public") << 2;
    }
    void compositesOnlyInTheDevelopmentWorkspace()
    {
        QFETCH(int, mode);
        // Replaces the project from init(), which has mode 0, by one in the mode of this row.
        NewProject(mode);
        // Ends in an open gUID tag on purpose; the calls below add the identity and close it.
        const QString member = QStringLiteral("<LayerName>Stage</LayerName><belongsToKMic>1</belongsToKMic><gUID>");
        // B is a member of both groups, so the development row also shows that one microphone may
        // belong to two composites.
        QVERIFY(Read(partMicrophonePart(mic("A", member + id(1) + "</gUID>") + mic("B", member + id(2) + "</gUID>") +
                          kMic("K1", {id(1), id(2)}) + kMic("K2", {id(2)}))));
        const bool development = mode == 0;
        // Two composites were left out, so the same text is expected twice: the warnings are not
        // merged into one.
        QCOMPARE(textsMicrophonePart(f->shown), development ? QStringList() : (QStringList{WARNING, WARNING}));
        QCOMPARE(P()->kMicrophones.size(), development ? 2 : 0);
        QCOMPARE(P()->microphoneObjects.size(), 2);
        // The members stay microphones with the flag the file holds.
        for (const char *name : {"A", "B"})
            QVERIFY(P()->microphones.value(name)->belongsToKMic);
    }

    // The element's name is never looked at: "iskMic" alone decides.
    void kindToldByTheFlagAlone()
    {
        // Each element contradicts its flag. "Plain" is tagged K-Mic with the flag false and
        // becomes an object; "Flagged" is tagged Mic with the flag true and becomes a composite
        // around A.
        QVERIFY(Read(partMicrophonePart(mic("A", "<LayerName>Stage</LayerName><gUID>" + id(1) + "</gUID>") +
                          kMic("Plain", {}, "false") + kMic("Flagged", {id(1)}, "true", "Mic"))));
        QVERIFY(Object("Plain"));
        QVERIFY(!P()->kMicrophones.contains("Plain"));
        QVERIFY(!Object("Flagged"));
        QVERIFY(P()->kMicrophones.contains("Flagged"));
        QCOMPARE(P()->kMicrophones.value("Flagged")->kMicMembers, QList<QelSystemObject *>{Object("A")});
    }

    // Members are found by the identities the microphones took.
    void membersFoundByIdentity()
    {
        const QString stage = QStringLiteral("<LayerName>Stage</LayerName>");
        // K1 lists five ids and ends with one member: id(1) counts once although it is listed
        // twice, while id(7), the empty id and id(2) match no microphone and are skipped.
        QVERIFY(Read(partMicrophonePart(mic("Kept", stage + "<gUID>" + id(1) + "</gUID><belongsToKMic>0</belongsToKMic>") +
                          // Without a stored identity: a fresh one, grouping as made.
                          mic("Fresh", stage + "<isGrouped>true</isGrouped>") +
                          kMic("K1", {id(1), id(1), id(7), QString(), id(2)}) + kMic("Empty", {id(8)}))));
        QVERIFY(Object("Fresh"));
        QVERIFY(Object("Fresh")->GetObjectGUID() != id(2));
        // The file says grouped, but an element without a stored identity does not get its
        // grouping restored.
        QVERIFY(!Object("Fresh")->IsGrouped());
        QCOMPARE(P()->kMicrophones.value("K1")->kMicMembers, QList<QelSystemObject *>{Object("Kept")});
        // A composite none of whose members can be found is still built, with an empty list.
        QVERIFY(P()->kMicrophones.value("Empty")->kMicMembers.isEmpty());
        // A member ends with the flag set whatever the file says.
        QVERIFY(P()->microphones.value("Kept")->belongsToKMic);
        QVERIFY(!P()->microphones.value("Fresh")->belongsToKMic);
    }

    // A layer that does not exist is the current one; the index is kept as read.
    void unknownLayerIsTheCurrentOne()
    {
        // NewProject() left Stage current. Moving to Delay makes sure the result comes from the
        // current layer and not from the first one.
        P()->layerManager->SetCurrentLayer(Layer("Delay"));
        // A names a layer that is not there, B names none at all; both take the same fallback.
        QVERIFY(Read(partMicrophonePart(mic("A", "<LayerName>Gone</LayerName><CurrentLayerIndex>9</CurrentLayerIndex>") +
                          mic("B", QString()))));
        for (const char *name : {"A", "B"}) {
            QCOMPARE(Object(name)->GetLayer(), Layer("Delay"));
            QCOMPARE(P()->microphones.value(name)->layerGuid, DELAY_GUID);
        }
        // The index does not follow the fallback: Delay has number 4, yet A keeps the 9 from the
        // file, and B, which has no index element, gets 0.
        QCOMPARE(P()->microphones.value("A")->layerIndex, 9);
        QCOMPARE(P()->microphones.value("B")->layerIndex, 0);
    }

    // Identities that are no braced UUID, or that another object holds, are
    // not taken; names already taken are left out.
    void identitiesAndNamesThatMayNotBeTaken_data()
    {
        QTest::addColumn<QString>("elements");
        QTest::addColumn<QStringList>("built");
        QTest::addColumn<QString>("logged");
        const QString stage = QStringLiteral("<LayerName>Stage</LayerName>");
        QTest::newRow("no braced UUID") << mic("A", stage + "<gUID>../../etc</gUID>") << QStringList{"A"}
                                        << "keeps a fresh identity";
        // A takes id(1) because it comes first. B is still built, under a new identity, which is
        // why two different ones are counted below.
        QTest::newRow("held by another") << mic("A", stage + "<gUID>" + id(1) + "</gUID>") +
                                                mic("B", stage + "<gUID>" + id(1) + "</gUID>")
                                         << QStringList{"A", "B"} << "keeps a fresh identity";
        QTest::newRow("name taken") << mic("A", stage) + mic("A", stage) << QStringList{"A"} << "name is empty or taken";
        QTest::newRow("empty name") << mic("", stage) << QStringList{} << "name is empty or taken";
        // Names are shared between microphones and composites: A stays a microphone and the
        // composite is dropped.
        QTest::newRow("composite named as a microphone")
            << mic("A", stage) + kMic("A", {}) << QStringList{"A"} << "K-microphone named \"A\" was left out";
    }
    void identitiesAndNamesThatMayNotBeTaken()
    {
        QFETCH(QString, elements);
        QFETCH(QStringList, built);
        QFETCH(QString, logged);
        log.mark();
        QVERIFY(Read(partMicrophonePart(elements)));
        // keys() is sorted by name while microphoneNames keeps the order of insertion. Both can be
        // compared with one list only because the rows give their names in alphabetical order.
        QStringList names = P()->microphoneObjects.keys();
        QCOMPARE(names, built);
        QCOMPARE(P()->microphones.size(), built.size());
        QCOMPARE(P()->microphoneNames, built);
        QVERIFY(P()->kMicrophones.isEmpty());
        QSet<QString> ids;
        for (QelSystemObject *o : SystemsIn(P()->microphoneObjects)) {
            QVERIFY(QelProject::IsBracedUuid(o->GetObjectGUID()));
            ids.insert(o->GetObjectGUID());
        }
        // A set drops duplicates, so equal sizes mean that no two objects share an identity.
        QCOMPARE(ids.size(), built.size());
        // Exactly one line since log.mark(): the event is reported, and reported once.
        QCOMPARE(log.messages().filter(logged).size(), 1);
    }

    // A microphone the add operation refuses leaves nothing behind.
    void refusedMicrophoneLeavesNothing()
    {
        QVERIFY(Read(partMicrophonePart(mic("Near", "<LayerName>Stage</LayerName>"))));
        // The count after one accepted microphone is the measure for the second read, so the test
        // need not know which number the project starts from.
        const int alone = P()->microphoneCount;
        NewProject();
        log.mark();
        // "Far" comes before "Near" so that anything the refusal left behind would show in the
        // microphone that follows, in the records, the names or the count.
        QVERIFY(Read(partMicrophonePart(mic("Far", "<LayerName>Stage</LayerName><X>100000</X>") +
                          mic("Near", "<LayerName>Stage</LayerName>"))));
        QVERIFY(!Object("Far"));
        QCOMPARE(P()->microphones.keys(), QStringList{"Near"});
        QCOMPARE(P()->microphoneNames, QStringList{"Near"});
        QCOMPARE(P()->microphoneCount, alone);
        QCOMPARE(log.messages().filter("\"Far\" could not be rebuilt").size(), 1);
    }

    void unreadablePartsReadNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Both elements are left open, so the parser meets an error only after it has seen a
        // correct root.
        QTest::newRow("not XML") << QByteArray("<Microphones><Mic>");
        QTest::newRow("empty") << QByteArray();
    }
    void unreadablePartsReadNothing()
    {
        QFETCH(QByteArray, bytes);
        log.mark();
        QVERIFY(!Read(bytes));
        QVERIFY(P()->microphones.isEmpty());
        QCOMPARE(log.messages().filter("Error: Cannot read file").size(), 1);
        // The closing log line belongs to a successful read; a refused part must leave without it.
        QVERIFY(log.messages().filter("End   <- QelMicrophoneXMLParser:ReadXMLData").isEmpty());
        // A part whose top element is another one is not a microphone part:
        // unreadable, so that the open names it instead of opening it empty.
        log.mark();
        QVERIFY(!Read("<Other><Mic><Name>A</Name></Mic></Other>"));
        QVERIFY(P()->microphones.isEmpty());
        QCOMPARE(log.messages().filter("not \"Microphones\"").size(), 1);
        QVERIFY(log.messages().filter("End   <- QelMicrophoneXMLParser:ReadXMLData").isEmpty());
    }

    // A part far larger than its 5,000 microphones take is refused by its size,
    // before it is read: the reason names the bound. The file is sparse, so the
    // test writes nothing of its length.
    void oversizedPartIsRefusedUnread()
    {
        const QString path = dir.filePath(QStringLiteral("microphone.xml"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.write("<Microphones>") > 0);
        // 64 * 1024 * 1024 is 67108864, the bound named in the message, and the extra byte makes
        // this the smallest file that is too large.
        QVERIFY(file.resize(qint64(64) * 1024 * 1024 + 1));
        file.close();
        QStringList unreadable;
        // The optional list receives the file's name with the reason in brackets, ready to be
        // shown to the user.
        QVERIFY(!QelMicrophoneXMLParser().ReadXMLData(*P(), path, &unreadable));
        QCOMPARE(unreadable, QStringList{QStringLiteral("microphone.xml (the file is larger than 67108864 bytes)")});
        QVERIFY(P()->microphones.isEmpty());
    }

    // ---- Save and reopen through the archive.

    // The lengths of the part are written in the unit manager's unit; the
    // project part names that unit even when the project's own unit name
    // says otherwise, so the open converts them back with the right factor.
    void microphonesSurviveSaveAndReopen_data()
    {
        QTest::addColumn<QString>("managerUnit");
        QTest::addColumn<QString>("projectUnit");
        QTest::addColumn<bool>("anotherProject");
        QTest::addColumn<QString>("written");
        QTest::newRow("metres") << "Meters" << "Meters" << false << "Meters";
        QTest::newRow("millimetres") << "Millimeters" << "Millimeters" << false << "Millimeters";
        QTest::newRow("feet") << "Feet" << "Feet" << false << "Feet";
        QTest::newRow("feet, the project's name in metres") << "Feet" << "Meters" << false << "Feet";
        QTest::newRow("metres, the project's name in feet") << "Meters" << "Feet" << false << "Meters";
        // Starting a project makes the user's unit the process-wide one; the
        // project in feet keeps its name and is saved in the user's unit.
        QTest::newRow("feet, saved after another project started") << "Feet" << "Feet" << true << "Meters";
    }
    void microphonesSurviveSaveAndReopen()
    {
        QFETCH(QString, managerUnit);
        QFETCH(QString, projectUnit);
        QFETCH(bool, anotherProject);
        QFETCH(QString, written);
        QVERIFY(InsertGoldenScene());
        // Chosen after the insertion, so the positions are the same in each row and only the unit
        // of the written lengths changes.
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, managerUnit);
        P()->projectSettings->distanceUnit = projectUnit;
        if (anotherProject) {
            QelUISettings::GetInstance()->SetDistanceUnit(QStringLiteral("Meters"));
            QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
            QCOMPARE(manager->CreateProject(QStringLiteral("Other")), int(QelProjectManager::PROJECT_CREATED));
            // Index 1 is the fixture's own project, as the next check confirms. Going back to it
            // does not bring feet back: the unit set by the other project's start stays, so
            // "Meters" is what gets written.
            QVERIFY(manager->SetActiveProject(1));
            QCOMPARE(manager->GetActiveProject(), P());
            QCOMPARE(QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, true), written);
        }
        // Taken without positions, because six digits in feet do not convert back to the same text
        // in metres. The numbers are compared separately, with a tolerance.
        const QStringList before = Microphones(false);
        const QMap<QString, QVector<double>> where = Positions();
        QCOMPARE(where.size(), 3);
        QTemporaryDir target;
        const QelProjectFileResult saved = QelProjectZipCreator().SaveKeldFile(*P(), "Show.keld", target.path());
        QVERIFY2(saved.ok, qPrintable(saved.message));
        // A new project under the same fixture type, so what is found after the open can only come
        // from the archive.
        NewProject();
        const QelProjectFileResult opened = QelProjectZipCreator().OpenKeldFile(*P(), "Show", "Show.keld", target.path());
        QVERIFY2(opened.ok, qPrintable(opened.message));
        QVERIFY(opened.unreadableParts.isEmpty());
        // The reopened project works in the unit its lengths were written in.
        QCOMPARE(QelUnitManager::GetCurrentUnitAsString(QEL_UNIT_DISTANCE, true), written);
        QCOMPARE(P()->projectSettings->distanceUnit, written);
        // Hidden microphones come back shown, and the records take their
        // layers' numbers where the insert page gave 2.
        QStringList expected = before;
        // The edits touch the microphone lines only; the composite's line has no index and no
        // visibility and must come back unchanged.
        expected.replaceInStrings(" visible 0", " visible 1");
        expected.replaceInStrings(STAGE_GUID + " index 2", STAGE_GUID + " index 3");
        expected.replaceInStrings(DELAY_GUID + " index 2", DELAY_GUID + " index 4");
        QCOMPARE(Microphones(false), expected);
        // Six significant digits in the written unit: within 5e-6 of each
        // value, plus single precision on the way in and out.
        const QMap<QString, QVector<double>> reopened = Positions();
        QCOMPARE(reopened.keys(), where.keys());
        for (auto it = where.constBegin(); it != where.constEnd(); ++it) {
            for (int k = 0; k < 6; ++k) {
                const double was = it.value()[k], now = reopened.value(it.key())[k];
                // Rounding to six digits costs at most half a unit in the sixth, which is 5e-6 of
                // a value that starts with 1.00000; the rest of the 6e-6 covers single precision.
                // For 1.234567 written as 1.23457 the error is about 2.4e-6. A coordinate of 0 has
                // no tolerance and must come back as 0.
                QVERIFY2(std::abs(now - was) <= 6e-6 * std::abs(was),
                         qPrintable(QStringLiteral("%1 coordinate %2: %3 came back as %4")
                                        .arg(it.key())
                                        .arg(k)
                                        .arg(was, 0, 'g', 9)
                                        .arg(now, 0, 'g', 9)));
            }
        }
        // The digits lost once are not lost again: saving the reopened
        // project writes the part it was read from.
        const QString again = dir.filePath(QStringLiteral("again.xml"));
        QVERIFY(QelMicrophoneXMLParser().SaveXMLFile(*P(), again));
        QString first = QString::fromUtf8(ReadAll(P()->workingFolder + QStringLiteral("/microphone.xml")));
        // Also guards the comparison below: if the working folder's part could not be read, the
        // text would be empty and fail here.
        QVERIFY(first.contains(QStringLiteral("<isVisible>0</isVisible>")));
        // Mic 3 was saved hidden but is shown after the open, so the second save writes 1 where
        // the first wrote 0. This is the one difference allowed.
        first.replace(QStringLiteral("<isVisible>0</isVisible>"), QStringLiteral("<isVisible>1</isVisible>"));
        QCOMPARE(QString::fromUtf8(ReadAll(again)), first);
    }

    void unreadablePartIsNamedInTheOpen()
    {
        QVERIFY(InsertGoldenScene());
        QTemporaryDir target;
        // A copy of the standard list in which a single writer is replaced; the remaining parts
        // are saved as usual, and the open below uses the unchanged list.
        QVector<QelProjectPart> parts = QelProjectZipCreator::StandardParts();
        for (QelProjectPart &p : parts)
            if (p.fileName == QLatin1String("microphone.xml"))
                p.write = [](QelProject &, const QString &path, QString *) {
                    // The writer reports success for XML that is never closed, so the save
                    // succeeds and the fault is met only when the archive is opened.
                    QFile file(path);
                    return file.open(QIODevice::WriteOnly) && file.write("<Microphones><Mic>") > 0;
                };
        QVERIFY(QelProjectZipCreator(parts).SaveKeldFile(*P(), "Broken.keld", target.path()).ok);
        NewProject();
        const QelProjectFileResult opened =
            QelProjectZipCreator().OpenKeldFile(*P(), "Broken", "Broken.keld", target.path());
        // One unreadable part does not fail the open; the caller learns of it from
        // unreadableParts, here by the bare file name.
        QVERIFY(opened.ok);
        QCOMPARE(opened.unreadableParts, QStringList{QStringLiteral("microphone.xml")});
        QVERIFY(P()->microphones.isEmpty());
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so the generated
// moc file has to be included after it; without that its meta-object would be undefined at link
// time.
QTEST_MAIN(TestMicrophonePart)
#include "tst_microphone_part.moc"
