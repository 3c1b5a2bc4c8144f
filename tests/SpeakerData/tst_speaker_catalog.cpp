/*
 * Feeds catalogue JSON to the reader, from memory and from a file on disk, and checks the tree of
 * records that comes back, the entries left out and the ownership of the records. Parsed
 * catalogues are flattened by describe() into one string, so a wrong field anywhere shows in a
 * single comparison. The LogTail is opened once and marked before each test and each data row, so
 * the messages compared belong to that run alone. Slots ending in _data supply the rows for the
 * slot of the same name. Refused entries are checked twice, in the list handed to the parser and
 * in the log.
 */
#include "SpeakerData/FileProperties.h"
#include "SpeakerData/QelRiggingFileDetails.h"
#include "SpeakerData/QelSpeakerCatalogData.h"
#include "SpeakerData/QelSpeakerCatalogFile.h"
#include "SpeakerData/QelSpeakerFamilyItem.h"
#include "SpeakerData/QelSpeakerFileDetails.h"

#include "LogTail.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>

#include <sys/stat.h>
#include <sys/types.h>

namespace {

// Besides complete entries this holds the lenient cases: a part without "phy", two speakers
// sharing one prefix, a speaker with no file records, a family without "speakers" and a key the
// reader does not know. The size 2147483647 is the largest signed 32-bit value and has to survive
// unchanged.
const QByteArray FULL = R"({
  "catalog": {
    "rigging": {
      "name": "Rigging Set",
      "parts": [
        {"name": "Grid One", "prefix": "grid-one",
         "obj": {"checksum": "a1b2", "size": 1200, "updated": "2026-01-02"},
         "phy": {"checksum": "00ff", "size": 300, "updated": "2026-01-03"}},
        {"name": "Hook", "prefix": "hook",
         "obj": {"checksum": "beef", "size": 10, "updated": "x"}}
      ]
    },
    "speaker_families": [
      {"name": "Line", "speakers": [
        {"name": "Cab A", "prefix": "cab-a_90x10",
         "obj": {"checksum": "1234", "size": 5, "updated": "d1"},
         "phy": {"checksum": "5678", "size": 6, "updated": "d2"},
         "pol3d": {"checksum": "9abc", "size": 2147483647, "updated": "d3"}},
        {"name": "Cab A Twin", "prefix": "cab-a_90x10"}
      ]},
      {"name": "Empty Family"}
    ],
    "ignored": true
  }
})";

// Takes ownership of the raw pointer that Parse returns. A refused document gives a null pointer,
// which callers have to test before use.
std::unique_ptr<QelSpeakerCatalogData> parseSpeakerCatalog(const QByteArray &json, QStringList *refused = nullptr)
{
    return std::unique_ptr<QelSpeakerCatalogData>(QelSpeakerCatalogFile::Parse(json, refused));
}

// The catalogue as one text line, to compare whole records.
QString describe(const QelSpeakerCatalogData *c)
{
    // A null record prints as [null], while a record with default values prints as [ 0 ], an empty
    // checksum and date around the size 0. The two must stay distinct, because the expected texts
    // rely on absent records being default ones.
    auto file = [](const FileProperties *p) {
        return p ? QStringLiteral("[%1 %2 %3]").arg(p->checksum).arg(p->size).arg(p->updated) : QStringLiteral("[null]");
    };
    // The colon is written even without a name, so an accepted but empty catalogue gives ":" and
    // never an empty string. variants() depends on this, as an empty expected text there means
    // refusal.
    QString out = c->getRiggingName() + ":";
    for (const QelRiggingFileDetails *part : c->getRiggingFileDetails())
        out += QStringLiteral(" part(%1 %2 %3 %4)")
                   .arg(part->getName(), part->getPrefixName(), file(part->getObjDetails()), file(part->getPhyDetails()));
    for (const QelSpeakerFamilyItem *family : c->getFamilyList()) {
        // The bracket is opened here and closed after the speakers, so a family without speakers
        // still prints as " family(Empty Family)".
        out += QStringLiteral(" family(%1").arg(family->getspeakerFamilyName());
        for (const QelSpeakerFileDetails *s : family->getSpeakerFileDetails())
            out += QStringLiteral(" speaker(%1 %2 %3 %4 %5)")
                       .arg(s->getName(), s->getPrefixName(), file(s->getObjDetails()), file(s->getPhyDetails()),
                            file(s->getPol3dDetails()));
        out += QStringLiteral(")");
    }
    return out;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. They share nothing but the log,
// so a test can be moved or run alone.
class TestSpeakerCatalog : public QObject
{
    Q_OBJECT

    LogTail log;

private slots:
    void initTestCase() { log.open(); }
    void init() { log.mark(); }

    void fullCatalogue()
    {
        auto catalog = parseSpeakerCatalog(FULL);
        QVERIFY(catalog);
        QCOMPARE(describe(catalog.get()),
                 QStringLiteral("Rigging Set:"
                                " part(Grid One grid-one [a1b2 1200 2026-01-02] [00ff 300 2026-01-03])"
                                " part(Hook hook [beef 10 x] [ 0 ])"
                                " family(Line"
                                " speaker(Cab A cab-a_90x10 [1234 5 d1] [5678 6 d2] [9abc 2147483647 d3])"
                                " speaker(Cab A Twin cab-a_90x10 [ 0 ] [ 0 ] [ 0 ]))"
                                " family(Empty Family)"));
        // Neither the unknown key nor the missing records count as a refusal, so nothing may be
        // logged.
        QCOMPARE(log.messages(), QStringList());
    }

    void variants_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected"); // empty: refused as a whole
        QTest::newRow("empty object") << QByteArray("{}") << QString();
        QTest::newRow("not json") << QByteArray("{\"catalog\": ") << QString();
        QTest::newRow("array at top") << QByteArray("[{\"catalog\": {}}]") << QString();
        QTest::newRow("nothing") << QByteArray() << QString();
        // An object with some other key is accepted as an empty catalogue, whereas "{}" above is
        // refused. The two rows together fix that border.
        QTest::newRow("other key only") << QByteArray("{\"x\": 1}") << QStringLiteral(":");
        QTest::newRow("catalog not an object") << QByteArray("{\"catalog\": [1,2]}") << QStringLiteral(":");
        QTest::newRow("parts not an array")
            << QByteArray(R"({"catalog": {"rigging": {"name": 5, "parts": {"a": 1}}}})") << QStringLiteral(":");
        // Elements that are not objects are not skipped: each of the three becomes a part with an
        // empty name, an empty prefix and default file records.
        QTest::newRow("element not an object")
            << QByteArray(R"({"catalog": {"rigging": {"name": "R", "parts": [3, "x", null]}}})")
            << QStringLiteral("R: part(  [ 0 ] [ 0 ]) part(  [ 0 ] [ 0 ]) part(  [ 0 ] [ 0 ])");
        // A value of the wrong JSON type falls back to its default. The text "12", the fraction
        // 1.5 and the negative -4 all end as size 0, and the entry itself is kept.
        QTest::newRow("wrong types in a file")
            << QByteArray(R"({"catalog": {"speaker_families": [{"name": ["n"], "speakers": [
                 {"name": "S", "prefix": "s", "obj": {"checksum": 12, "size": "12", "updated": 1},
                  "phy": {"size": 1.5}, "pol3d": {"size": -4}}]}]}})")
            << QStringLiteral(": family( speaker(S s [ 0 ] [ 0 ] [ 0 ]))");
        // 4294967296 is 2 to the power of 32 and does not fit a 32-bit size, so the record reports
        // 0 and the speaker stays.
        QTest::newRow("size beyond 32 bits")
            << QByteArray(R"({"catalog": {"speaker_families": [{"name": "F", "speakers": [
                 {"name": "S", "prefix": "s", "obj": {"size": 4294967296}}]}]}})")
            << QStringLiteral(": family(F speaker(S s [ 0 ] [ 0 ] [ 0 ]))");
        // The byte 0xff cannot occur in valid UTF-8 and becomes the replacement character U+FFFD.
        // In the literal, the backslash after \xff ends the escape; a hexadecimal digit placed
        // there would be read as part of it.
        QTest::newRow("invalid utf-8 in a name")
            << QByteArray("{\"catalog\": {\"rigging\": {\"name\": \"R\xff\"}}}")
            << QStringLiteral("R") + QChar(0xFFFD) + QStringLiteral(":");
    }

    void variants()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        auto catalog = parseSpeakerCatalog(json);
        // Rows with an empty expected text must yield no catalogue and exactly one log line. For
        // accepted rows the log is not compared.
        if (expected.isEmpty()) {
            QVERIFY(!catalog);
            QCOMPARE(log.messages(), QStringList({"catalog.json object is empty"}));
        } else {
            QVERIFY(catalog);
            QCOMPARE(describe(catalog.get()), expected);
        }
    }

    void refusedEntries_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("checksum");
        QTest::addColumn<bool>("kept");
        QTest::newRow("plain") << "kx-12_90x10" << "0a9f" << true;
        QTest::newRow("upper case letters") << "KX12" << "0a9f" << true;
        // An empty prefix with an empty checksum is an entry without files, not a malformed one,
        // and is kept.
        QTest::newRow("no prefix") << "" << "" << true;
        QTest::newRow("parent folder") << "../kx12" << "0a9f" << false;
        QTest::newRow("dots") << ".." << "0a9f" << false;
        QTest::newRow("separator") << "a/b" << "0a9f" << false;
        QTest::newRow("backslash") << "a\\b" << "0a9f" << false;
        QTest::newRow("absolute") << "/etc/passwd" << "0a9f" << false;
        QTest::newRow("extension") << "kx12.obj" << "0a9f" << false;
        QTest::newRow("blank") << "kx 12" << "0a9f" << false;
        QTest::newRow("leading hyphen") << "-kx12" << "0a9f" << false;
        QTest::newRow("too long") << QString(101, QLatin1Char('a')) << "0a9f" << false;
        QTest::newRow("upper-case checksum") << "kx12" << "0A9F" << true;
        QTest::newRow("not hexadecimal") << "kx12" << "0a9g" << false;
        QTest::newRow("short checksum") << "kx12" << "0a9" << false;
        // These 32 digits begin with an acceptable checksum, so the row shows that the whole text
        // is matched and not just its start.
        QTest::newRow("whole digest") << "kx12" << "0a9f0a9f0a9f0a9f0a9f0a9f0a9f0a9f" << false;
        QTest::newRow("path in checksum") << "kx12" << "../x" << false;
    }

    void refusedEntries()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, checksum);
        QFETCH(bool, kept);
        // The checksum under test goes into the speaker's "pol3d" and the part's "phy", not into
        // the first record. One bad record, wherever it stands, must drop the whole entry.
        QJsonObject file{{"checksum", checksum}, {"size", 1}, {"updated", "u"}};
        QJsonObject speaker{{"name", "S"}, {"prefix", prefix}, {"obj", QJsonObject{{"checksum", "abcd"}}},
                            {"phy", QJsonObject()}, {"pol3d", file}};
        QJsonObject part{{"name", "P"}, {"prefix", prefix}, {"phy", file}};
        // Follows the tested entry in both arrays, which proves that reading goes on after a
        // refusal.
        QJsonObject good{{"name", "G"}, {"prefix", "good"}};
        QJsonObject doc{{"catalog",
                         QJsonObject{{"rigging", QJsonObject{{"name", "R"}, {"parts", QJsonArray{part, good}}}},
                                     {"speaker_families",
                                      QJsonArray{QJsonObject{{"name", "F"}, {"speakers", QJsonArray{speaker, good}}}}}}}};
        QStringList refused;
        auto catalog = parseSpeakerCatalog(QJsonDocument(doc).toJson(), &refused);
        QVERIFY(catalog);
        const auto parts = catalog->getRiggingFileDetails();
        const auto speakers = catalog->getFamilyList().value(0)->getSpeakerFileDetails();
        // Two entries when the tested one is kept, otherwise just "G". The last() checks below
        // hold in both cases.
        QCOMPARE(parts.size(), kept ? 2 : 1);
        QCOMPARE(speakers.size(), kept ? 2 : 1);
        QCOMPARE(parts.last()->getName(), QStringLiteral("G"));
        QCOMPARE(speakers.last()->getName(), QStringLiteral("G"));
        // One refusal for the rigging part and one for the speaker. Their texts must equal the log
        // lines, in the same order.
        QCOMPARE(refused.size(), kept ? 0 : 2);
        QCOMPARE(log.messages(), refused);
        if (!kept) {
            QVERIFY(refused.at(0).startsWith(QStringLiteral("catalog.json: rigging part \"P\" left out: ")));
            QVERIFY(refused.at(1).startsWith(QStringLiteral("catalog.json: loudspeaker \"S\" left out: ")));
        }
    }

    void readTwiceGivesEqualRecords()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("catalog.json"));
        QBuffer source;
        source.setData(FULL);
        QVERIFY(source.open(QIODevice::ReadOnly));
        QVERIFY(QelSpeakerCatalogFile::SaveFileToDisk(path, &source));
        // Read hands over a new object each time, so each result gets an owner of its own.
        std::unique_ptr<QelSpeakerCatalogData> first(QelSpeakerCatalogFile::Read(path));
        std::unique_ptr<QelSpeakerCatalogData> second(QelSpeakerCatalogFile::Read(path));
        QVERIFY(first && second);
        QCOMPARE(describe(second.get()), describe(first.get()));
        QVERIFY(!QelSpeakerCatalogFile::Read(dir.filePath(QStringLiteral("absent.json"))));
    }

    // Start-up reads the catalogue only as a regular file within its bound:
    // one past the bound (padded with blanks, so it would parse) and a pipe
    // named "catalog.json" (which would block start-up for ever) are not
    // read, and say so at level 0; the bound itself is read.
    void onlyARegularFileWithinItsBoundIsRead()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("catalog.json"));
        // Writes the catalogue and pads it with blanks to exactly the given size, which must not
        // be below the size of FULL. Blanks after a JSON document are allowed, so the padding does
        // not spoil parsing.
        const auto write = [&path](qint64 size) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(FULL) != FULL.size())
                return false;
            return file.write(QByteArray(int(size - FULL.size()), ' ')) == size - FULL.size();
        };
        QVERIFY(write(QelSpeakerCatalogFile::MAX_BYTES));
        std::unique_ptr<QelSpeakerCatalogData> within(QelSpeakerCatalogFile::Read(path));
        QVERIFY(within);
        log.mark();
        QVERIFY(write(QelSpeakerCatalogFile::MAX_BYTES + 1));
        QVERIFY(!QelSpeakerCatalogFile::Read(path));
        QVERIFY2(!log.messages().filter(QStringLiteral("catalog.json not read: larger than")).isEmpty(),
                 qPrintable(log.messages().join('\n')));
        // mkfifo fails when the name already exists, so the regular file has to go first.
        QVERIFY(QFile::remove(path));
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        log.mark();
        QVERIFY(!QelSpeakerCatalogFile::Read(path));
        QVERIFY2(!log.messages().filter(QStringLiteral("catalog.json not read: not a regular file")).isEmpty(),
                 qPrintable(log.messages().join('\n')));
    }

    void saving()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("catalog.json"));
        QBuffer first;
        first.setData("first");
        QVERIFY(first.open(QIODevice::ReadOnly));
        QVERIFY(QelSpeakerCatalogFile::SaveFileToDisk(path, &first));

        // A device that fails to deliver leaves the stored file alone.
        QBuffer unreadable;
        // This buffer was never opened, so nothing can be read from it. Neither it nor the null
        // device may truncate the file that holds "first".
        QVERIFY(!QelSpeakerCatalogFile::SaveFileToDisk(path, &unreadable));
        QVERIFY(!QelSpeakerCatalogFile::SaveFileToDisk(path, nullptr));
        QFile stored(path);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.readAll(), QByteArray("first"));
        // Drops whatever the refused saves above logged, so that the count of one message below
        // covers the missing folder alone.
        log.mark();

        const QString noFolder = dir.filePath(QStringLiteral("missing/catalog.json"));
        QBuffer data;
        data.setData("x");
        QVERIFY(data.open(QIODevice::ReadOnly));
        QVERIFY(!QelSpeakerCatalogFile::SaveFileToDisk(noFolder, &data));
        const QStringList messages = log.messages();
        QCOMPARE(messages.size(), 1);
        // Just the start is compared, because the reason after the colon is not fixed by this
        // test.
        QVERIFY2(messages.at(0).startsWith(QStringLiteral("Could not open %1 for writing:").arg(noFolder)),
                 qPrintable(messages.at(0)));
    }

    void recordOwnership()
    {
        // Replacing a file record releases the old one; the sanitizer build
        // of this test reports a leak or a double delete.
        QelSpeakerFileDetails speaker(QStringLiteral("S"), QStringLiteral("s"), new FileProperties, nullptr, nullptr);
        speaker.setObjDetails(new FileProperties);
        // Handing a record its own current pointer must not delete it, or the record would be left
        // with a dangling pointer.
        speaker.setObjDetails(speaker.getObjDetails());
        speaker.setPol3dDetails(new FileProperties);
        QelRiggingFileDetails part(QStringLiteral("P"), QStringLiteral("p"), nullptr, new FileProperties);
        part.setPhyDetails(new FileProperties);
        part.setObjDetails(new FileProperties);
        QelSpeakerCatalogData catalog;
        auto *family = new QelSpeakerFamilyItem;
        family->setSpeakerFileDetails(new QelSpeakerFileDetails({}, {}, nullptr, nullptr, nullptr));
        catalog.setFamilyList(family);
        // Were the pointer stored twice, the catalogue would delete the same family twice on
        // destruction.
        catalog.setFamilyList(family); // appended once
        QCOMPARE(catalog.getFamilyList().size(), 1);
        QCOMPARE(family->getSpeakerFileDetails().size(), 1);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The generated moc file is
// included after it because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSpeakerCatalog)
#include "tst_speaker_catalog.moc"
