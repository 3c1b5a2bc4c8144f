// Reading the single loudspeakers and gradient arrays of older project
// documents through the whole reader, in the horizontal and the vertical
// import: positions and rotations against builds of the add operation,
// model names translated and column names without blanks, the substitute
// dialog accepted, turned down and reused, processor links (column systems
// direct, addresses and outputs outside what the processors have), the
// gradient column's cabinets and links per facing, refusals on a drawing
// layer and taken names leaving nothing behind, and one document of every
// kind counted system by system.
#include "Panels/QelDefaultLSInsert.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelProductNames.h"
#include "tests/Import/OlderProjectFixture.h"
#include "tests/SpeakerData/LogTail.h"
#include "tests/Systems/CabinetChainFixture.h"
#include "tests/Systems/SpeakerDataFixture.h"

#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <algorithm>

namespace {

// Models by role: single loudspeakers (two installed, two the data lacks), a
// translated model with its older designations, the gradient rows B and C
// with their frames.
struct KeldXTSystemsModels
{
    // These names are taken from the product data in initTestCase, so no model is hard-coded here.
    // absent and absent2 are ordinary product names that init never loads, which is what makes the
    // reader treat them as missing.
    QString single, substitute, absent, absent2, translated;
    // The older designations of translated, in the order of its role row. modelNames_data reads
    // entries 0 and 1, so initTestCase only accepts a row with at least two.
    QStringList older;
    QString gradientB, gradientC, frameB, frameC;
};
// One shared instance, because the data functions, the static helpers and the tests all read the
// same names. initTestCase fills it before any of them runs; until then every name is empty.
KeldXTSystemsModels &KeldXTSystemsRoles()
{
    static KeldXTSystemsModels m;
    return m;
}

// Builds one loudspeaker element from defaults that every test relies on: x 2, y 5, angle 30,
// layer Stage. Name and model are encoded here, while the values in more go in as given, which
// lets a test pass text such as "x" where a number belongs.
QByteArray KeldXTSingle(const QString &name, const QString &model, const OlderDocFields &more = {})
{
    OlderDocFields fields{{"loudspeakerName", OlderDocUtf8(name)}, {"loudspeakerModel", OlderDocUtf8(model)},
                          {"x", "2"}, {"y", "5"}, {"angle", "30"}, {"layerName", "Stage"}};
    // A field in more takes the place of the default with the same key, and any other field is
    // appended, so no key appears twice. For example {"layerName", "Plan"} replaces Stage in its
    // place, while {"orientation", "vertical"} becomes a seventh field.
    for (const auto &field : more) {
        bool replaced = false;
        for (auto &existing : fields)
            if (existing.first == field.first) {
                existing.second = field.second;
                replaced = true;
            }
        if (!replaced)
            fields << field;
    }
    return OlderDocElement("loudspeaker", fields);
}

// Settings for the cabinets of one facing. The address is a position in the document's processor
// list, not the processor's own number: with OlderDocProcessors({0, 2}), address 1 and channel 4
// come out as "Addr 12" and "2:4".
QByteArray KeldXTGradientSettings(const QByteArray &facing, int address, int channel, const QByteArray &line)
{
    return OlderDocElement("cardioidArraySettings", {{"facingOrientation", facing},
                                                      {"centerLine", line},
                                                      {"processorAddressIndex", QByteArray::number(address)},
                                                      {"processorChannelIndex", QByteArray::number(channel)}});
}

// Builds one gradient array element. The settings go in as finished text after the anchor, so a
// test can pass several of them, repeat a facing or put an empty one between them. The blanks
// around Stage check the trimming of the layer name, and refusalsAndTakenNames searches for
// exactly that text to swap the layer, so the two have to change together.
QByteArray KeldXTGradient(const QString &name, const QString &product, const QByteArray &quantity,
                          const QByteArray &settings, const QByteArray &type = "GRADIENT",
                          const QByteArray &reference = "front")
{
    return "<cardioidArray><cardioidArrayType>" + type + "</cardioidArrayType><quantity>" + quantity +
           "</quantity><product>" + OlderDocUtf8(product) + "</product>" +
           OlderDocElement("loudspeakerArrayAnchor", {{"loudspeakerArrayName", OlderDocUtf8(name)},
                                                      {"x", "2"},
                                                      {"y", "3"},
                                                      {"centerLine", "true"},
                                                      {"angle", "30"},
                                                      {"layerName", " Stage "},
                                                      {"referencePoint", reference}}) +
           settings + "</cardioidArray>";
}

} // namespace

// Each test writes a small document, reads it with o.Read into the fresh project from init, and
// then checks the project's maps, counters, objects, shown messages and log lines. Most results
// are also compared with a system built directly by the add operation, so the reader is held to
// the same outcome as that call. Questions about missing models are answered by the hook set in
// initTestCase, which talks to the tests through asked and answers.
class TestKeldXTSystems : public QObject
{
    Q_OBJECT

    OlderProjectFixture o;
    // mark() is called just before a read, so that messages() afterwards holds the lines of that
    // read and the counts of 1 in the tests are meaningful.
    LogTail log;
    // The question text of every substitute dialog that ran, in order. An empty list therefore
    // proves that no dialog came up.
    QStringList asked;
    QMap<QString, QString> answers;  // missing model -> model to choose; none: Cancel

    QelProject *P() const { return o.P(); }

    // Writes a one-vertex model file under the substitute's file prefix, which makes it a model
    // the dialog can offer. It needs the roles filled, since the product row is used without a
    // null check; initTestCase only picks names that have such a row and a prefix. The folder is
    // created before the file is opened, and a failure at either step returns false.
    static bool InstallSubstituteFile()
    {
        const QelProductModel *m = def().Model(KeldXTSystemsRoles().substitute);
        const QString folder = QelUISettings::GetInstance()->getAppSpeakerDataDir();
        QFile file(QDir(folder).filePath(m->FilePrefix() + QStringLiteral(".obj")));
        return QDir().mkpath(folder) && file.open(QIODevice::WriteOnly) && file.write("v 0 0 0\n") > 0;
    }
    // Nothing installed to offer (the loaded models stay loaded).
    static void RemoveInstalledFiles()
    {
        const QString app = QelUISettings::GetInstance()->getAppDataLocalDir();
        // Only .obj files directly in these two folders go; subfolders are not searched. init
        // writes the substitute's file again before the next test, so the removal lasts for one
        // test only.
        for (const QString &folder : {QelUISettings::GetInstance()->getAppSpeakerDataDir(),
                                      QDir(app).filePath(QStringLiteral("Development Speaker Data"))})
            for (const QString &name : QDir(folder).entryList({QStringLiteral("*.obj")}, QDir::Files))
                QFile::remove(QDir(folder).filePath(name));
    }

    // The single loudspeaker as the add operation builds it from the
    // arguments worked out by hand.
    QString SingleAgainstBuild(const QString &name, const QString &model, const double *position,
                               const double *rotation, bool line, bool column)
    {
        // The result is empty when the system that was read and the built one agree, otherwise it
        // describes the difference. The first function files the built copy in the map its kind
        // belongs to, the second one makes the build.
        return o.DifferenceFromBuild(
            name,
            [column](QelProject &p, QelSystemLoudSpeakerArray *copy) {
                // Column systems live in kolArrays and have their own way in, while other single
                // loudspeakers are keyed by anchor name in singleArrays. With the wrong flag the
                // copy would land in the other map.
                if (column)
                    p.AddKolArrayToMapList(copy);
                else
                    p.singleArrays.insert(copy->getAnchor()->getName(), copy);
            },
            [&](QelProject &p) {
                // One model with one splay of 0. The line flag goes in twice, for the system and
                // as a list with one entry for its only cabinet. A column is built as
                // QEL_SPEAKER_SINGLE as well, and 13 is the anchor point that singles() expects in
                // the record's text.
                return p.AddLoudSpeaker(position, rotation, {model}, {0.0}, "Stage", true, name, line, {line}, 0.0,
                                        0.0, 0.0, QList<QList<double>>(), true, 13, QEL_SPEAKER_SINGLE, false, false,
                                        true, false);
            });
    }

private slots:
    void initTestCase()
    {
        log.open();
        const QelProductDefinition &d = def();
        KeldXTSystemsModels &m = KeldXTSystemsRoles();
        QStringList singles;
        // The product row is checked before its prefix is read, so a listed name without a row is
        // skipped. The prefix has to be there because the substitute's file is named after it.
        // Names excluded by name or by file prefix, and development-only ones, are passed over.
        for (const QString &name : d.List(QStringLiteral("individual")))
            if (d.Model(name) && !d.Model(name)->FilePrefix().isEmpty() && !d.individualExclusionNames.contains(name) &&
                !d.individualExclusionFileNames.contains(d.Model(name)->FilePrefix()) && !d.IsDevelopmentOnly(name))
                singles << name;
        // Four roles need four models. When a check fails in initTestCase, Qt Test runs none of
        // the test functions, so they can use the roles without checking them again.
        QVERIFY(singles.size() >= 4);
        m.single = singles[0];
        m.substitute = singles[1];
        m.absent = singles[2];
        m.absent2 = singles[3];
        // The first suitable row wins: once translated is set, the condition skips all later rows,
        // so older never mixes the designations of two models.
        for (const QelProductRoleRow &row : d.roles)
            if (row.role == QLatin1String("olderDesignation") && m.translated.isEmpty() &&
                row.values.value(QStringLiteral("older")).toArray().size() >= 2) {
                m.translated = row.model;
                for (const QJsonValue &v : row.values.value(QStringLiteral("older")).toArray())
                    m.older << v.toString();
            }
        QVERIFY(!m.translated.isEmpty());
        for (const QelProductRoleRow &row : d.roles)
            if (row.role == QLatin1String("gradientModel")) {
                const QString label = row.values.value(QStringLiteral("label")).toString();
                if (label == QLatin1String("B"))
                    m.gradientB = row.model;
                if (label == QLatin1String("C"))
                    m.gradientC = row.model;
            }
        // The frames follow from the product data. They have to differ, otherwise a reader that
        // always took the frame of B would still pass the check for the C array in gradientEdges.
        m.frameB = d.GradientFrame(m.gradientB);
        m.frameC = d.GradientFrame(m.gradientC);
        QVERIFY(!m.frameB.isEmpty() && !m.frameC.isEmpty() && m.frameB != m.frameC);

        // The gradient chain hangs its subwoofers from their frame's grid
        // point; the other models rigged without constraints.
        QelRigConstraintsHash::ResetForTests();
        QelRigConstraintsHash::UpdaterigConstraints();

        // Stands in for the user each time the substitute dialog runs. A failed check in here
        // marks the running test as failed but returns only from this function. It captures this,
        // so cleanupTestCase has to take it out again.
        QelDefaultLSInsert::SetRunHook([this](QelDefaultLSInsert &dialog) {
            const QString missing = dialog.GetMissingModelName();
            asked << dialog.findChild<QLabel *>(QStringLiteral("missingTextLabel"))->text();
            auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("speakerModelComboBox"));
            // The dialog has to open on entry 0, the placeholder, with no model chosen in advance.
            QCOMPARE(combo->currentIndex(), 0);
            // A test turns a model down simply by leaving it out of answers, as missingModels does
            // with absent2.
            if (!answers.contains(missing)) {
                QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cancelButton")), Qt::LeftButton);
                return;
            }
            // OK on the placeholder is no answer; then the model.
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
            QVERIFY(dialog.isVisible());
            // findText only finds the substitute if its file is installed, which is why init
            // writes it. For a name not on offer it returns -1, which would leave the combo box
            // with nothing selected.
            combo->setCurrentIndex(combo->findText(answers.value(missing)));
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
        });
    }
    void cleanupTestCase()
    {
        QelDefaultLSInsert::SetRunHook({});
        QelRigConstraintsHash::ResetForTests();
    }
    // Runs before every data row, not just once per test function. A row therefore starts with the
    // models loaded, the substitute installed, no answers and an empty project, whatever the row
    // before it did.
    void init()
    {
        const KeldXTSystemsModels &m = KeldXTSystemsRoles();
        const double boxMin[3] = {-400.0, -200.0, -150.0}, boxMax[3] = {0.0, 200.0, 150.0};
        // These models share one box of 400 by 400 by 300. absent and absent2 are left out on
        // purpose: loading them here would make the missing-model tests ask nothing.
        for (const QString &model : {m.single, m.substitute, m.translated, QelProductNames::KOL32,
                                     QelProductNames::KOL64, QelProductNames::KOL96})
            QVERIFY(LoadModel(model, boxMin, boxMax));
        // The points are filled in on the data of the loaded model, so the load comes first.
        // Frames need them as much as subwoofers do, since the chain is hung from a point of the
        // frame.
        for (const QString &model : {m.gradientB, m.gradientC, m.frameB, m.frameC}) {
            QVERIFY(LoadModel(model));
            FillPoints(PhysicalData(model));
        }
        QVERIFY(InstallSubstituteFile());
        asked.clear();
        answers.clear();
        o.NewProject();
    }
    void cleanup()
    {
        // The fixture's project goes first, then the object manager shared by all projects, then
        // the units, so that nothing of one row carries over into the next.
        o.f.reset();
        QelSystemObjectManager::DeleteSystemObjectManagerInstance();
        QelUnitManager::ResetToDefaults();
    }

    // ---- Single loudspeakers.

    // Position and rotation per plane and orientation; the name and layer
    // trimmed, flags only for "true", the link from the processor list.
    void singles_data()
    {
        // The document has only x, y and one angle. With x 2, y 5 and angle 30, the horizontal
        // import gives position (2, 5, 0) and puts +30 in the third rotation; the vertical import
        // gives (2, 0, 5) and puts -30 in the second. The first rotation is -90 when the cabinet's
        // orientation names the same direction as a vertical cabinet in the horizontal import or a
        // horizontal one in the vertical import, and 0 otherwise.
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<QByteArray>("orientation");
        QTest::addColumn<QList<double>>("position");
        QTest::addColumn<QList<double>>("rotation");
        QTest::newRow("vertical import, horizontal cabinet")
            << false << QByteArray("horizontal") << QList<double>{2, 0, 5} << QList<double>{-90, -30, 0};
        QTest::newRow("vertical import, vertical cabinet")
            << false << QByteArray("vertical") << QList<double>{2, 0, 5} << QList<double>{0, -30, 0};
        QTest::newRow("horizontal import, horizontal cabinet")
            << true << QByteArray("horizontal") << QList<double>{2, 5, 0} << QList<double>{0, 0, 30};
        QTest::newRow("horizontal import, vertical cabinet")
            << true << QByteArray("vertical") << QList<double>{2, 5, 0} << QList<double>{-90, 0, 30};
        // "Vertical" is compared letter by letter, so it misses the -90 that "vertical" gets in
        // the same import.
        QTest::newRow("orientation in capitals is neither")
            << true << QByteArray("Vertical") << QList<double>{2, 5, 0} << QList<double>{0, 0, 30};
    }
    void singles()
    {
        QFETCH(bool, horizontal);
        QFETCH(QByteArray, orientation);
        QFETCH(QList<double>, position);
        QFETCH(QList<double>, rotation);
        const KeldXTSystemsModels &m = KeldXTSystemsRoles();
        log.mark();
        // Three things are checked through the input's spelling: the blanks around name and layer
        // have to go, "true" sets the line flag, and "True" leaves inverted unset. Processor index
        // 1 picks the second of {0, 3}, so channel 2 has to become "Addr 13" and "3:2".
        QVERIFY(o.Read(OlderDocument(OlderDocProcessors({0, 3}) + "<loudspeakers>" +
                                     KeldXTSingle(" Front fill ", m.single,
                                                  {{"orientation", orientation},
                                                   {"centerLine", "true"},
                                                   {"inverted", "True"},
                                                   {"layerName", " Stage "},
                                                   {"processorAddressIndex", "1"},
                                                   {"processorChannelIndex", "2"}}) +
                                     "</loudspeakers>"),
                       horizontal));
        QVERIFY(o.f->shown.isEmpty());
        QCOMPARE(QStringList(P()->singleArrays.keys()), QStringList{"Front fill"});
        QCOMPARE(P()->singleCount, 1);
        QVERIFY(P()->kolArrays.isEmpty());
        QelSystemObject *read = o.Object("Front fill");
        QVERIFY(read);
        QVERIFY(read->GetLayer() == o.Layer("Stage"));
        QVERIFY(o.Layer("Stage")->GetObjectList().size() == 1);
        // Roll, tilt and toe stay 0 here although the document's angle is 30: the turn is not part
        // of these fields. It is covered by the comparison with the build at the end of the test.
        QCOMPARE(o.Fields(read->GetLsArray()),
                 QStringLiteral("Front fill / Individual Loudspeaker / %1 %2 %3 / roll 0 tilt 0 toe 0 / line 1 solo 1 "
                                "fos 0 pickup 0 / anchor 13 index -1 / ec 0 0 0 / inverted 0 layer Stage / "
                                "[%4||1|Addr 13|3:2] / %4 x1")
                     .arg(position[0])
                     .arg(position[1])
                     .arg(position[2])
                     .arg(m.single));
        const QStringList lines = log.messages();
        QCOMPARE(lines.filter(QStringLiteral("Begin -> QelKeldXTParser::ReadIndividualLoudSpeakersData")).size(), 1);
        QCOMPARE(lines.filter(QStringLiteral("Number of Loudspeakers fetched1")).size(), 1);
        QCOMPARE(lines.filter(QStringLiteral("End   <- QelKeldXTParser::ReadIndividualLoudSpeakersData")).size(), 1);
        const double at[3] = {position[0], position[1], position[2]};
        const double turn[3] = {rotation[0], rotation[1], rotation[2]};
        const QString difference = SingleAgainstBuild("Front fill", m.single, at, turn, true, false);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // The model text as the older product wrote it, the model built, and
    // whether the entry becomes a column system linked directly.
    void modelNames_data()
    {
        const KeldXTSystemsModels &m = KeldXTSystemsRoles();
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("processors");
        QTest::addColumn<QString>("link");
        const QString degree = QStringLiteral("\u00B0");
        // A link is written as processor name, a bar and output, so "|" means that both are empty.
        // Ordinary models depend on the processor list for it; columns get "Direct|N/A" with or
        // without one.
        QTest::newRow("as it stands") << m.single << m.single << true << "Addr 10|0:1";
        QTest::newRow("without processors") << m.single << m.single << false << "|";
        QTest::newRow("orientation marks") << m.single + degree + "H" + degree + "V" << m.single << true
                                           << "Addr 10|0:1";
        // Both steps have to work together here: the mark is cut off first, and what remains is
        // then looked up among the older designations.
        QTest::newRow("first older designation") << m.older[0] + degree + "V" << m.translated << true
                                                 << "Addr 10|0:1";
        QTest::newRow("second older designation") << m.older[1] << m.translated << true << "Addr 10|0:1";
        QTest::newRow("column name") << QelProductNames::KOL64 << QelProductNames::KOL64 << true << "Direct|N/A";
        QTest::newRow("column name without processors") << QelProductNames::KOL32 << QelProductNames::KOL32 << false
                                                        << "Direct|N/A";
        // Column names are matched with blanks disregarded, so "KOL64" and "KOL  9 6 " both reach
        // the product's own spelling, and that spelling is what the cabinet must hold.
        QTest::newRow("column name without its blank") << "KOL64" << QelProductNames::KOL64 << true << "Direct|N/A";
        QTest::newRow("column name with more blanks") << "KOL  9 6 " << QelProductNames::KOL96 << true
                                                      << "Direct|N/A";
    }
    void modelNames()
    {
        QFETCH(QString, text);
        QFETCH(QString, model);
        QFETCH(bool, processors);
        QFETCH(QString, link);
        // The entry has a channel but no address, and an address that is not given counts as 0.
        // With the one processor 0 in the list, channel 1 therefore becomes "Addr 10|0:1".
        QVERIFY(o.Read(OlderDocument((processors ? OlderDocProcessors({0}) : QByteArray()) + "<loudspeakers>" +
                                     KeldXTSingle("S", text, {{"processorChannelIndex", "1"}}) + "</loudspeakers>")));
        QVERIFY(asked.isEmpty());
        // Whether a column is due is decided from the expected model, not from the text in the
        // document. The four counts below then show that the one entry went into exactly one of
        // the two maps and raised only that map's counter.
        const bool column = def().IsColumnArrayModel(model);
        QCOMPARE(P()->kolArrays.size(), int(column));
        QCOMPARE(P()->kolCount, int(column));
        QCOMPARE(P()->singleArrays.size(), int(!column));
        QCOMPARE(P()->singleCount, int(!column));
        QelSystemLoudSpeakerArray *record = column ? P()->kolArrays.value("S") : P()->singleArrays.value("S");
        QVERIFY(record);
        QCOMPARE(record->getAnchor()->getType(),
                 column ? QStringLiteral("KOL Loudspeaker System") : QStringLiteral("Individual Loudspeaker"));
        QCOMPARE(record->getLsSystemelement().size(), 1);
        const QelSystemLoudSpeakerElement *cabinet = record->getLsSystemelement().first();
        QCOMPARE(cabinet->getModel(), model);
        QCOMPARE(cabinet->getProcessorName() + "|" + cabinet->getOutputChannel(), link);
        // The same pointer is expected, so the object in the project and the map entry share one
        // record instead of holding two that could drift apart.
        QVERIFY(o.Object("S") && o.Object("S")->GetLsArray() == record);
        // The defaults of KeldXTSingle in the horizontal import: no orientation means no -90, and
        // no centerLine means the line flag is false.
        const double at[3] = {2, 5, 0}, turn[3] = {0, 0, 30};
        const QString difference = SingleAgainstBuild("S", model, at, turn, false, column);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // Addresses outside the processor list and outputs a processor lacks
    // leave the link empty; a processor the list names is linked by name.
    void links_data()
    {
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<QByteArray>("channel");
        QTest::addColumn<QString>("link");
        // The list is {0, 4}, so index 1 is the last valid one and reaches processor 4, while
        // index 2 and -1 reach nothing and leave both halves empty. Text that is no number counts
        // as index 0. A bad output clears only the output and keeps the processor's name.
        QTest::newRow("second processor") << QByteArray("1") << QByteArray("5") << "Addr 14|4:5";
        QTest::newRow("past the list") << QByteArray("2") << QByteArray("0") << "|";
        QTest::newRow("negative") << QByteArray("-1") << QByteArray("0") << "|";
        QTest::newRow("no number") << QByteArray("x") << QByteArray("0") << "Addr 10|0:0";
        QTest::newRow("output the processor lacks") << QByteArray("0") << QByteArray("999") << "Addr 10|";
        QTest::newRow("negative output") << QByteArray("0") << QByteArray("-3") << "Addr 10|";
    }
    void links()
    {
        QFETCH(QByteArray, address);
        QFETCH(QByteArray, channel);
        QFETCH(QString, link);
        const KeldXTSystemsModels &m = KeldXTSystemsRoles();
        QVERIFY(o.Read(OlderDocument(OlderDocProcessors({0, 4}) + "<loudspeakers>" +
                                     KeldXTSingle("S", m.single, {{"processorAddressIndex", address},
                                                                  {"processorChannelIndex", channel}}) +
                                     "</loudspeakers>")));
        // The record is expected in every row: a link that cannot be made never costs the
        // loudspeaker itself.
        const QelSystemLoudSpeakerElement *cabinet = P()->singleArrays.value("S")->getLsSystemelement().first();
        QCOMPARE(cabinet->getProcessorName() + "|" + cabinet->getOutputChannel(), link);
    }

    // One question per missing model: the chosen substitute serves every
    // later entry of that model, a model turned down is not asked about again
    // and only its entries are left out.
    void missingModels()
    {
        const KeldXTSystemsModels &m = KeldXTSystemsRoles();
        // Only absent gets an answer, so absent2 meets Cancel. The two models alternate in the
        // document, which shows that both the choice and the refusal are remembered across other
        // entries: four missing entries, two questions.
        answers.insert(m.absent, m.substitute);
        QStringList leftOut;
        QVERIFY(o.Read(OlderDocument("<loudspeakers>" + KeldXTSingle("One", m.absent) + KeldXTSingle("Two", m.absent2) +
                                     KeldXTSingle("Three", m.absent) + KeldXTSingle("Four", m.absent2) +
                                     KeldXTSingle("Five", m.single) + "</loudspeakers>"),
                       true, &leftOut));
        // Every entry left out is named for the open's summary.
        QCOMPARE(leftOut, QStringList{QStringLiteral("2 loudspeakers were left out, no installed model chosen for "
                                                     "their missing one: Two (%1), Four (%1)")
                                          .arg(m.absent2)});
        QCOMPARE(asked, QStringList({"Loudspeaker model '" + m.absent + "' not found.",
                                     "Loudspeaker model '" + m.absent2 + "' not found."}));
        // The names come in the order of the map's keys, not in document order. The counter has to
        // agree with the map, so entries left out must not have raised it.
        QCOMPARE(QStringList(P()->singleArrays.keys()), QStringList({"Five", "One", "Three"}));
        QCOMPARE(P()->singleCount, 3);
        QCOMPARE(QStringList(P()->loudspeakerObjects.keys()), QStringList({"Five", "One", "Three"}));
        for (const char *name : {"One", "Three"})
            QCOMPARE(P()->singleArrays.value(name)->getLsSystemelement().first()->getModel(), m.substitute);
        QVERIFY(o.f->shown.isEmpty());
    }

    // With nothing installed to offer, a missing model's entry is dropped
    // without a question, and named.
    void missingModelsWithNothingToOffer()
    {
        const KeldXTSystemsModels &m = KeldXTSystemsRoles();
        RemoveInstalledFiles();
        // An answer is given although none should be needed. The substitute is still loaded, only
        // its file is gone, so a dialog that came up anyway would be answered and would show in
        // asked.
        answers.insert(m.absent, m.substitute);
        QStringList leftOut;
        QVERIFY(o.Read(OlderDocument("<loudspeakers>" + KeldXTSingle("One", m.absent) + KeldXTSingle("Two", m.single) +
                                     "</loudspeakers>"),
                       true, &leftOut));
        QVERIFY(asked.isEmpty());
        QCOMPARE(leftOut, QStringList{QStringLiteral("1 loudspeaker was left out: One (its model %1 is not installed "
                                                     "and no installed model can stand in)")
                                          .arg(m.absent)});
        QCOMPARE(QStringList(P()->singleArrays.keys()), QStringList{"Two"});
        QVERIFY(o.f->shown.isEmpty());
    }

    // ---- Gradient arrays.

    // N subwoofers under their frame, front and rear in turn, front first;
    // the later settings of a facing win; the record keeps the rear link.
    void gradients_data()
    {
        // The facings are written out by hand rather than derived from the quantity. Five, for
        // example, gives FRFRF with three front and two rear cabinets, so an odd number ends on a
        // front one.
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<QByteArray>("quantity");
        QTest::addColumn<QString>("facings");  // after the frame: F front, R rear
        QTest::newRow("six, horizontal") << true << QByteArray("6") << "FRFRFR";
        QTest::newRow("six, vertical") << false << QByteArray("6") << "FRFRFR";
        QTest::newRow("five") << true << QByteArray("5") << "FRFRF";
        QTest::newRow("three, vertical") << false << QByteArray("3") << "FRF";
    }
    void gradients()
    {
        QFETCH(bool, horizontal);
        QFETCH(QByteArray, quantity);
        QFETCH(QString, facings);
        const KeldXTSystemsModels &m = KeldXTSystemsRoles();
        // Four settings, of which two count. The second front entry replaces the first, so front
        // cabinets get "Addr 12|2:4" and not "Addr 10|0:1"; the rear ones get "Addr 12|2:2";
        // "side" is no known facing and must change nothing.
        const QByteArray settings = KeldXTGradientSettings("front", 0, 1, "false") +
                                    KeldXTGradientSettings("rear", 1, 2, "true") +
                                    KeldXTGradientSettings("side", 1, 3, "true") +
                                    KeldXTGradientSettings("front", 1, 4, "True");
        log.mark();
        QVERIFY(o.Read(OlderDocument(OlderDocProcessors({0, 2}) + "<cardioidArrays>" +
                                     KeldXTGradient("Subs", m.gradientB, quantity, settings) + "</cardioidArrays>"),
                       horizontal));
        QVERIFY(o.f->shown.isEmpty());
        QCOMPARE(QStringList(P()->gradientArrays.keys()), QStringList{"Subs"});
        QCOMPARE(P()->gradientCount, 1);
        QelSystemObject *read = o.Object("Subs");
        QVERIFY(read);
        QVERIFY(read->GetLayer() == o.Layer("Stage"));
        // The frame comes first and has no link and no flags. The third field of each cabinet is 1
        // for a rear one.
        QString cabinets = QStringLiteral("[%1|0|0||]").arg(m.frameB);
        for (const QChar facing : facings)
            cabinets += facing == QLatin1Char('F') ? QStringLiteral(" / [%1|0|0|Addr 12|2:4]").arg(m.gradientB)
                                                   : QStringLiteral(" / [%1|0|1|Addr 12|2:2]").arg(m.gradientB);
        // The angle of 30 is again missing from these fields and is checked through the build. The
        // last part counts the cabinets by model: one frame and as many subwoofers as there are
        // facings.
        QCOMPARE(o.Fields(read->GetLsArray()),
                 QStringLiteral("Subs / Gradient Flown Subwoofer Array / %1 / roll 0 tilt 0 toe 0 / line 1 solo 1 "
                                "fos 0 pickup 0 / anchor 0 index -1 / ec 0 0 0 / front 1 normal 0 layer Stage rear "
                                "line 1 quantity Quantity %2 rear Addr 12 2:2 / %3 / ")
                         .arg(horizontal ? "2 3 0" : "2 0 3", QString::fromLatin1(quantity), cabinets) +
                     countFields({{m.frameB, 1}, {m.gradientB, facings.size()}}));
        const QStringList lines = log.messages();
        QCOMPARE(lines.filter(QStringLiteral("Number of Loudspeakers fetched1")).size(), 1);
        QCOMPARE(lines.filter(QStringLiteral("End   <- QelKeldXTParser::ReadCardioidArrayData")).size(), 1);

        // The centre of gravity in millimetres, worked out on the filed record.
        QelSystemLoudSpeakerAnchor copy(*read->GetLsArray()->getAnchor());
        double cog[3] = {0.0, 0.0, 0.0};
        P()->CalculateCOG(cog[0], cog[1], cog[2], read->GetLsArray()->getLsSystemelement(), &copy);
        // The factor of 1000 has to come before both uses below, since the object's position and
        // the add operation are given the same scaled values; 0.5 becomes 500.
        for (double &c : cog)
            c *= 1000.0;
        for (int k = 0; k < 3; ++k)
            QCOMPARE(read->GetCOGPosition()[k], cog[k]);

        // Three lists that run in step, with the frame at index 0. For five subwoofers each ends
        // with six entries, and only the rear cabinets have their flag set.
        QStringList models{m.frameB};
        QList<double> splays{0.0};
        QList<bool> flags{false};
        for (const QChar facing : facings) {
            models << m.gradientB;
            splays << 0.0;
            flags << (facing == QLatin1Char('R'));
        }
        // Same rule as for a vertical cabinet in singles_data: -90 in the first rotation for the
        // horizontal import, 0 for the vertical one, and the angle as +30 in the third or -30 in
        // the second.
        const double at[3] = {2, horizontal ? 3.0 : 0.0, horizontal ? 0.0 : 3.0};
        const double turn[3] = {horizontal ? -90.0 : 0.0, horizontal ? 0.0 : -30.0, horizontal ? 30.0 : 0.0};
        const QString difference = o.DifferenceFromBuild(
            "Subs", [](QelProject &p, QelSystemLoudSpeakerArray *c) { p.gradientArrays.insert("Subs", c); },
            [&](QelProject &p) {
                return p.AddGradientLoudSpeaker(at, turn, models, splays, "Stage", true, "Subs", true, flags, cog[0],
                                                cog[1], cog[2], QList<QList<double>>(), false, 0,
                                                QEL_SPEAKER_GRADIENT, false, false, true, false);
            });
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // Entries that build nothing leave nothing behind, each alone: a type in
    // other letters, a product the data lacks or without a frame row, a
    // quantity of none or more than the product is offered with, and a rear
    // reference point; an empty settings element ends the settings.
    void gradientEdges()
    {
        const KeldXTSystemsModels &m = KeldXTSystemsRoles();
        // The rear settings stand after the empty element and so must never be read. The checks on
        // the array "Rear" below rest on this: its rear output stays empty although the text names
        // one.
        const QByteArray settings = KeldXTGradientSettings("front", 0, 0, "true") + "<cardioidArraySettings/>" +
                                    KeldXTGradientSettings("rear", 0, 1, "true");
        log.mark();
        QVERIFY(o.Read(OlderDocument(
            OlderDocProcessors({0}) + "<cardioidArrays>" + KeldXTGradient("Case", m.gradientB, "3", settings, "Gradient") +
            KeldXTGradient("Missing", m.absent, "3", settings) + KeldXTGradient("Frameless", m.single, "3", settings) +
            KeldXTGradient("None", m.gradientB, "0", settings) + KeldXTGradient("Empty", m.gradientB, "", settings) +
            KeldXTGradient("Too many", m.gradientB, "100000000", settings) +
            KeldXTGradient("Rear", m.gradientC, "3", settings, "GRADIENT", "Front") + "</cardioidArrays>")));
        // Only the two entries whose product cannot be used bring up a message. The other rejected
        // ones stay silent towards the user.
        QCOMPARE(texts(o.f->shown), QStringList({"Unsupported Loudspeaker model '" + m.absent + "' cannot be loaded",
                                                 "Unsupported Loudspeaker model '" + m.single + "' cannot be loaded"}));
        QCOMPARE(QStringList(P()->gradientArrays.keys()), QStringList{"Rear"});
        QCOMPARE(QStringList(P()->loudspeakerObjects.keys()), QStringList{"Rear"});
        QCOMPARE(P()->gradientCount, 1);
        QelSystemLoudSpeakerArray *rear = P()->gradientArrays.value("Rear");
        // "Front" is not "front", so the array hangs from its rear point, 14, where gradients()
        // with "front" expects 0.
        QCOMPARE(int(rear->getAnchor()->getAnchorPoint()), 14);
        QVERIFY(!dynamic_cast<QelGradientLoudSpeakerArray *>(rear)->getGradientAnchor()->getIsFront());
        QCOMPARE(dynamic_cast<QelGradientLoudSpeakerArray *>(rear)->getRearOutputChannel(), QString());
        const QList<QelSystemLoudSpeakerElement *> cabinets = rear->getLsSystemelement();
        // Three subwoofers and the frame. Cabinet 1 is a front one and has its output, cabinet 2
        // is the first rear one and has none.
        QCOMPARE(cabinets.size(), 4);
        QCOMPARE(cabinets[0]->getModel(), m.frameC);
        QCOMPARE(cabinets[1]->getOutputChannel(), QStringLiteral("0:0"));
        QCOMPARE(cabinets[2]->getOutputChannel(), QString());
        const QStringList lines = log.messages();
        // The empty quantities were filed, refused by the add operation and
        // withdrawn; the oversized one never sized anything.
        QCOMPARE(lines.filter(QStringLiteral("the system \"None\" was refused by the project")).size(), 1);
        QCOMPARE(lines.filter(QStringLiteral("the system \"Empty\" was refused by the project")).size(), 1);
        QCOMPARE(lines.filter(QStringLiteral("\"Too many\" was left out: 100000000 subwoofers")).size(), 1);
        // The closing line shows that the section was read to its end in spite of the entries
        // rejected on the way.
        QCOMPARE(lines.filter(QStringLiteral("End   <- QelKeldXTParser::ReadCardioidArrayData")).size(), 1);
    }

    // ---- Every section of a document.

    // Empty sections write their trace lines and nothing else.
    void emptySections()
    {
        // A snapshot of the whole project before the read, so that any change made by an empty
        // section shows, not only a change in the loudspeaker maps.
        const QString before = o.f->State();
        log.mark();
        QVERIFY(o.Read(OlderDocument("<loudspeakers/><virtualLoudspeakerArrays/><cardioidArrays/>")));
        QCOMPARE(o.f->State(), before);
        QVERIFY(o.f->shown.isEmpty());
        const QStringList lines = log.messages();
        for (const char *operation :
             {"ReadIndividualLoudSpeakersData", "ReadVirtualLoudspeakerArrayData", "ReadCardioidArrayData"}) {
            QCOMPARE(lines.filter(QLatin1String("Begin -> QelKeldXTParser::") + QLatin1String(operation)).size(), 1);
            QCOMPARE(lines.filter(QLatin1String("End   <- QelKeldXTParser::") + QLatin1String(operation)).size(), 1);
        }
        QVERIFY(lines.filter(QStringLiteral("Number of Loudspeakers fetched")).isEmpty());
        // The blank after the single colon matters: the trace lines have "QelKeldXTParser::" and
        // do not match, so this only catches the reader's own remarks about entries.
        QVERIFY(lines.filter(QStringLiteral("QelKeldXTParser: ")).isEmpty());
    }

    // A drawing layer refuses the objects of every kind, the venue limits a
    // system placed outside them: the records leave their maps again, with a
    // line each; taken names are left out before anything is filed, also
    // against systems of another section.
    void refusalsAndTakenNames()
    {
        const KeldXTSystemsModels &m = KeldXTSystemsRoles();
        // The drawing is what turns Plan into a layer that refuses systems. It is both told its
        // layer and entered in the layer's list, so that the two sides agree.
        auto *drawing = new TestDrawing(QEL_DXF_MODEL);
        QelLayer *plan = NewNamedLayer(P()->layerManager, "Plan");
        drawing->SetLayer(plan);
        plan->InsertObject(drawing);
        // Plan must not be the current layer, so that the entries reach it only through the layer
        // name in the document.
        P()->layerManager->SetCurrentLayer(o.Layer("Layer 0"));
        const QByteArray settings = KeldXTGradientSettings("front", 0, 0, "true");
        log.mark();
        // Of the seven entries only the first "Kept" survives. " Kept" is the same name once
        // trimmed, "Far" lies at x 100000 and outside the limits, and the gradient array "Kept"
        // meets the single loudspeaker of that name. "Single", "Column" and "Subs" name the
        // drawing layer.
        QVERIFY(o.Read(OlderDocument(
            "<loudspeakers>" + KeldXTSingle("Single", m.single, {{"layerName", "Plan"}}) +
            KeldXTSingle("Column", QelProductNames::KOL32, {{"layerName", "Plan"}}) + KeldXTSingle("Kept", m.single) +
            KeldXTSingle(" Kept", m.substitute) + KeldXTSingle("Far", m.single, {{"x", "100000"}}) +
            "</loudspeakers><cardioidArrays>" +
            KeldXTGradient("Subs", m.gradientB, "3", settings).replace("<layerName> Stage </layerName>",
                                                                     "<layerName>Plan</layerName>") +
            KeldXTGradient("Kept", m.gradientB, "3", settings) + "</cardioidArrays>")));
        // One message for each of the four refused systems, in document order. The two taken names
        // show none and are only logged.
        QCOMPARE(texts(o.f->shown), QStringList({"Objects cannot be inserted in DXF layer",
                                                 "Objects cannot be inserted in DXF layer",
                                                 "Loudspeaker cannot be inserted outside Model View Axis Limits",
                                                 "Objects cannot be inserted in DXF layer"}));
        QCOMPARE(QStringList(P()->singleArrays.keys()), QStringList{"Kept"});
        QVERIFY(P()->kolArrays.isEmpty());
        QVERIFY(P()->gradientArrays.isEmpty());
        QCOMPARE(P()->singleCount, 1);
        QCOMPARE(P()->kolCount, 0);
        QCOMPARE(P()->gradientCount, 0);
        QCOMPARE(QStringList(P()->loudspeakerObjects.keys()), QStringList{"Kept"});
        // The first entry keeps the name: its model is still the original one, not the substitute
        // that the second entry asked for.
        QCOMPARE(P()->singleArrays.value("Kept")->getLsSystemelement().first()->getModel(), m.single);
        // The one object left on the layer is the drawing, so no refused system stayed behind
        // there.
        QCOMPARE(int(plan->GetObjectList().size()), 1);
        const QStringList lines = log.messages();
        for (const char *name : {"Single", "Column", "Far", "Subs"})
            QCOMPARE(lines.filter(QStringLiteral("the system \"%1\" was refused by the project").arg(name)).size(), 1);
        QCOMPARE(lines.filter(QStringLiteral("a system named \"Kept\" was left out")).size(), 2);
    }

    // A whole document: each system in its map, with its object on its
    // layer, the counts of the kinds, and the systems' places in the
    // section order (the arrays section between the two).
    void wholeDocument()
    {
        const KeldXTSystemsModels &m = KeldXTSystemsRoles();
        // A flown array of two cabinets. Its layer "Nowhere" exists neither in the document nor in
        // the project, so the system has to end up on Layer 0, as C does.
        const QByteArray arrays = OlderDocElement("loudspeakerArrayAnchor", {{"loudspeakerArrayName", "Hang"},
                                                                             {"x", "1"},
                                                                             {"y", "2"},
                                                                             {"orientation", "vertical"},
                                                                             {"rigDirection", "top_down"},
                                                                             {"layerName", "Nowhere"}}) +
                                  OlderDocElement("loudspeakerArrayElement", {{"loudspeakerModel", OlderDocUtf8(m.single)},
                                                                              {"relativeAngle", "0.0"}}) +
                                  OlderDocElement("loudspeakerArrayElement", {{"loudspeakerModel", OlderDocUtf8(m.single)},
                                                                              {"relativeAngle", "2.0"}});
        log.mark();
        QVERIFY(o.Read(OlderDocument(
            "<layers><layer><layerName>Stage</layerName><visible>true</visible></layer></layers>" +
            OlderDocProcessors({0}) + "<loudspeakers>" + KeldXTSingle("A", m.single) +
            KeldXTSingle("B", QelProductNames::KOL96) + KeldXTSingle("C", m.substitute, {{"layerName", "Nowhere"}}) +
            "</loudspeakers><virtualLoudspeakerArrays><array>" + arrays +
            "</array></virtualLoudspeakerArrays><cardioidArrays>" +
            KeldXTGradient("D", m.gradientC, "5", KeldXTGradientSettings("rear", 0, 3, "false")) +
            "</cardioidArrays>")));
        QVERIFY(o.f->shown.isEmpty());
        QCOMPARE(QStringList(P()->singleArrays.keys()), QStringList({"A", "C"}));
        QCOMPARE(QStringList(P()->kolArrays.keys()), QStringList{"B"});
        QCOMPARE(QStringList(P()->flownArrays.keys()), QStringList{"Hang"});
        QCOMPARE(QStringList(P()->gradientArrays.keys()), QStringList{"D"});
        // The last three counters must stay at 0: no ground-stacked or point-source system is in
        // the document, and none of the five systems may be counted under a second kind.
        QCOMPARE(QList<int>({P()->singleCount, P()->kolCount, P()->flownCount, P()->gradientCount,
                             P()->groundStackedCount, P()->pointSourceCount, P()->nPointSourceCount}),
                 QList<int>({2, 1, 1, 1, 0, 0, 0}));
        QCOMPARE(QStringList(P()->loudspeakerObjects.keys()), QStringList({"A", "B", "C", "D", "Hang"}));
        const QMap<QString, QString> layers{{"A", "Stage"}, {"B", "Stage"}, {"C", "Layer 0"}, {"D", "Stage"},
                                            {"Hang", "Layer 0"}};
        // Checked from both sides: the object has to name its layer, and the layer's list has to
        // hold that object.
        for (auto it = layers.constBegin(); it != layers.constEnd(); ++it) {
            QelSystemObject *object = o.Object(it.key());
            QVERIFY2(object && object->GetLsArray(), qPrintable(it.key()));
            QCOMPARE(QString::fromStdString(object->GetLayer()->GetLayerName()), it.value());
            const std::vector<QelObject *> held = o.Layer(it.value().toLatin1().constData())->GetObjectList();
            QVERIFY(std::find(held.begin(), held.end(), object) != held.end());
        }
        QCOMPARE(int(o.Object("Hang")->getSpeakerType()), int(QEL_SPEAKER_FLOWN));
        QCOMPARE(int(o.Object("D")->getSpeakerType()), int(QEL_SPEAKER_GRADIENT));
        // A column has its own map and counter, but its object carries the type of a single
        // loudspeaker, just as the add operation is called in SingleAgainstBuild.
        QCOMPARE(int(o.Object("B")->getSpeakerType()), int(QEL_SPEAKER_SINGLE));
        const QStringList lines = log.messages();
        const QStringList order = lines.filter(QStringLiteral("QelKeldXTParser::Read"));
        // Looks for a whole line, not a part of one, and gives -1 if it is not there. A missing
        // Begin line therefore fails its comparison, since no position is below -1.
        const auto at = [&order](const char *line) { return order.indexOf(QLatin1String(line)); };
        QVERIFY(at("End   <- QelKeldXTParser::ReadPredictionPlaneData") <
                at("Begin -> QelKeldXTParser::ReadIndividualLoudSpeakersData"));
        QVERIFY(at("End   <- QelKeldXTParser::ReadIndividualLoudSpeakersData") <
                at("Begin -> QelKeldXTParser::ReadVirtualLoudspeakerArrayData"));
        QVERIFY(at("End   <- QelKeldXTParser::ReadVirtualLoudspeakerArrayData") <
                at("Begin -> QelKeldXTParser::ReadCardioidArrayData"));
        QVERIFY(at("End   <- QelKeldXTParser::ReadCardioidArrayData") <
                at("Begin -> QelKeldXTParser::ReadMicrophonesData"));
        QVERIFY(at("Begin -> QelKeldXTParser::ReadIndividualLoudSpeakersData") >= 0);
        // All three entries of the section are counted here, the column included, although it ends
        // up in another map than A and C.
        QCOMPARE(lines.filter(QStringLiteral("Number of Loudspeakers fetched3")).size(), 1);
    }
};

QTEST_MAIN(TestKeldXTSystems)
#include "tst_keldxt_systems.moc"
