/*
 * Feeds small physical data texts to the parser and checks the record it fills, together with the
 * lines it writes to the log. Most tests go through one helper that parses a text held in memory,
 * while the last one reads from disk and covers paths that give no record. Together they fix the
 * units, the treatment of damaged lines, the version gate and the limit on log output. The log is
 * marked before each test, so each expected list of messages is complete: an extra line fails the
 * test as much as a missing one.
 */
#include "Application/QelUISettings.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelPhyFileParser.h"

#include "LogTail.h"

#include <QTest>

#include <cmath>
#include <memory>

namespace {

// Parses a text and hands the new record to the caller, who owns it. The name is used only as the
// prefix of log messages.
std::unique_ptr<LoudSpeakerData> parsePhyFileParser(const QByteArray &text, const QString &name = QStringLiteral("test.phy"))
{
    // The parser takes the pointer by reference. Starting from an invalid address shows that it
    // sets the pointer itself and does not look at the old value.
    LoudSpeakerData *record = reinterpret_cast<LoudSpeakerData *>(0x1); // must be replaced
    QelPhyFileParser::FetchLSData(text, name, record);
    return std::unique_ptr<LoudSpeakerData>(record);
}

// QCOMPARE on doubles allows a tiny relative error, which absorbs the rounding of the unit
// conversion. An expected 0 matches only an exact 0.
void comparePoint(const double *point, double x, double y, double z)
{
    QCOMPARE(point[0], x);
    QCOMPARE(point[1], y);
    QCOMPARE(point[2], z);
}

// Holds lengths in inches and a weight in pounds, as the expected values show. The rows also cover
// an exponent (1e1), a point with two values, negative values, a comment and an unknown key. There
// is no version line, so the GRP row must have no effect.
const QByteArray WELL_FORMED =
    "# cabinet of the test family\n"
    "Weight : 10\n"
    "Depth : 10\n"
    "Front Height : 2\n"
    "Rear Height : 1.5\n"
    "Front Width : 20\n"
    "Rear Width : 1e1\n"
    "EC-MC100 : 3\n"
    "EC-MC115 : 2.6\n"
    "EC-MC230 : 1.5\n"
    "CL-XYZ : 0 5 0\n"
    "CoG : 1 2\n"
    "LAP-FLT : 1 2 3\n"
    "LAP-RRB : -1 -2 -3\n"
    "LAP-FCB : 0.5 0 -0.5\n"
    "HOOK : 0 0 -4\n"
    "LRP-FC-RP1 : 1 0 0\n"
    "CRP-RC1 : 0 0 1\n"
    "LBC-005 : 2 2 2\n"
    "GRP-FOSB-AP1 : 1 2 3\n"
    "Unknown-Key : 7 7 7\n";

} // namespace

// One LogTail serves all tests. Data rows count as separate runs for init(), so each row also
// starts with an empty view of the log.
class TestPhyFileParser : public QObject
{
    Q_OBJECT

    LogTail log;

private slots:
    void initTestCase() { log.open(); }
    void init() { log.mark(); }

    // Shows which values are converted and which are taken as written. Lengths and points are
    // multiplied by 25.4, so a depth of 10 becomes 254, and the weight is divided by 2.2046232402.
    // The EC values and CL-XYZ stay as they are.
    void keysAndUnits()
    {
        auto data = parsePhyFileParser(WELL_FORMED);
        QVERIFY(data);
        QCOMPARE(data->weight, 10.0 / 2.2046232402);
        // Repeats the weight check against a plain number, so that it does not rest on the divisor
        // alone.
        QVERIFY(qAbs(data->weight - 4.5359224) < 1e-7);
        QCOMPARE(data->depth, 254.0);
        QCOMPARE(data->frontHeight, 50.8);
        QCOMPARE(data->rearHeight, 38.1);
        QCOMPARE(data->frontWidth, 508.0);
        QCOMPARE(data->rearWidth, 254.0);
        QCOMPARE(data->ecMc100, 3.0);
        QCOMPARE(data->ecMc115, 2.6);
        QCOMPARE(data->ecMc230, 1.5);
        comparePoint(data->clXyz, 0, 5, 0);
        comparePoint(data->cog, 25.4, 50.8, 0); // z not given
        comparePoint(data->lapFlt, 25.4, 50.8, 76.2);
        comparePoint(data->lapRrb, -25.4, -50.8, -76.2);
        // The HOOK row fills accessoryPoint; -4 inches become -101.6.
        comparePoint(data->accessoryPoint, 0, 0, -101.6);
        comparePoint(data->lrpFcRp1, 25.4, 0, 0);
        comparePoint(data->crpRc1, 0, 0, 25.4);
        comparePoint(data->lbc005, 50.8, 50.8, 50.8);
        // Only versioned files carry these.
        comparePoint(data->grpFosbAp1, 0, 0, 0);
        // Version 0 stands for a file without a usable version line.
        QCOMPARE(data->version, 0);
        QVERIFY(data->name.isEmpty());
        comparePoint(data->rearwardGridPoint1, 0, 0, 0);
        // Neither the comment line nor the unknown key is worth a log line.
        QCOMPARE(log.messages(), QStringList());
    }

    // A point named by its file key is the record's own field, so rules kept
    // as text in the product data read what the parser filled.
    void pointsByFileKey()
    {
        auto data = parsePhyFileParser(WELL_FORMED);
        QVERIFY(data);
        // Compares addresses, not coordinates: the lookup must return the field inside the record
        // and not a copy.
        QCOMPARE(QelPhyFileParser::Point(data.get(), QStringLiteral("LRP-FC-RP1")), data->lrpFcRp1);
        QCOMPARE(QelPhyFileParser::Point(data.get(), QStringLiteral("CRP-RC1")), data->crpRc1);
        // This key does not occur in the text. The lookup depends on the key being known, not on
        // the file having given a value.
        QCOMPARE(QelPhyFileParser::Point(data.get(), QStringLiteral("GRP-B-AP4")), data->grpBAp4);
        // A key with a single value is not a point and gives null, just as an unknown key or a
        // null record does.
        QVERIFY(!QelPhyFileParser::Point(data.get(), QStringLiteral("Front Height")));
        QVERIFY(!QelPhyFileParser::Point(data.get(), QStringLiteral("NO-SUCH-POINT")));
        QVERIFY(!QelPhyFileParser::Point(nullptr, QStringLiteral("LRP-FC-RP1")));
    }

    void versionedFiles_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("version");
        QTest::addColumn<double>("fosbX");
        QTest::newRow("versioned") << QByteArray("Weight : 1\nphy file version : 2\nGRP-FOSB-AP1 : 1 2 3\n") << 2 << 25.4;
        // The version counts for rows above it too, so whether the GRP points are kept cannot be
        // settled while their own line is read.
        QTest::newRow("version line anywhere") << QByteArray("GRP-FOSB-AP1 : 1 2 3\nWeight : 1\nphy file version : 3\n") << 3 << 25.4;
        QTest::newRow("unversioned") << QByteArray("Weight : 1\nGRP-FOSB-AP1 : 1 2 3\n") << 0 << 0.0;
        // The character before the colon is taken as the separating blank. Without a blank the key
        // loses its last letter, is not recognised, and the file counts as unversioned.
        QTest::newRow("version without blank") << QByteArray("Weight : 1\nphy file version: 2\nGRP-FOSB-AP1 : 1 2 3\n") << 0 << 0.0;
        QTest::newRow("version not a number") << QByteArray("Weight : 1\nphy file version : two\n") << 0 << 0.0;
    }

    void versionedFiles()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, version);
        QFETCH(double, fosbX);
        auto data = parsePhyFileParser(text);
        QCOMPARE(data->version, version);
        QCOMPARE(data->grpFosbAp1[0], fosbX);
        // An expected x of 0 means that the point was not taken over, so y and z are checked only
        // for the rows that have it.
        if (fosbX != 0.0) {
            QCOMPARE(data->grpFosbAp1[1], 50.8);
            QCOMPARE(data->grpFosbAp1[2], 76.2);
        }
    }

    // Blank lines are skipped and a bad line costs only itself.
    void malformedLines()
    {
        const QByteArray text = "Weight : 20\n"
                                "\n"
                                "   \t \n"
                                "this line has no colon\n"
                                " # not a comment either\n"
                                "Depth : 10\r\n"
                                "LAP-FLT : 1 x 3\n"
                                "LAP-FCT : 1 2 3 4 5\n"
                                "LAP-FRT :\n"
                                ": 5 5 5\n"
                                "CoG:1 2 3\n"
                                "FoL : 1 2 3";
        auto data = parsePhyFileParser(text, QStringLiteral("bad.phy"));
        QVERIFY(data);
        QCOMPARE(data->depth, 254.0);            // read after the bad lines, CR ignored
        comparePoint(data->lapFlt, 25.4, 0, 0);   // a word ends the line as 0
        // Values after the third are ignored without a message.
        comparePoint(data->lapFct, 25.4, 50.8, 76.2);
        comparePoint(data->lapFrt, 0, 0, 0);
        comparePoint(data->cog, 0, 0, 0);         // "Co" is no key
        comparePoint(data->fol, 25.4, 50.8, 76.2); // last line without line break
        QCOMPARE(log.messages(),
                 QStringList({"bad.phy File is not in proper format (line 4)",
                              "bad.phy File is not in proper format (line 5)"}));
    }

    // A number that is finite in the file but not once converted to
    // millimetres is read as a word is: 0, the rest of its line unread.
    void valuesOutOfRangeAfterConversion_data()
    {
        // A length overflows when its product with 25.4 exceeds the largest double, about 1.8e308.
        // 1e308 gives 2.54e309 and is read as 0, while 1e300 gives 2.54e301 and is kept.
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QVector<double>>("depthAndPoint");
        QTest::addColumn<bool>("logged");
        QTest::newRow("length") << QByteArray("Depth : 1e308") << QVector<double>{0, 0, 0, 0} << true;
        // The 1 before the bad value is kept as 25.4. -1e307 would become -2.54e308, so y is 0,
        // and the 3 after it is not read, so z is 0 as well.
        QTest::newRow("point, middle value")
            << QByteArray("LAP-FLT : 1 -1e307 3") << QVector<double>{0, 25.4, 0, 0} << true;
        QTest::newRow("largest finite") << QByteArray("Depth : 1.7976931348623157e308") << QVector<double>{0, 0, 0, 0} << true;
        QTest::newRow("large but in range") << QByteArray("Depth : 1e300") << QVector<double>{1e300 * 25.4, 0, 0, 0} << false;
        QTest::newRow("angles are not converted")
            << QByteArray("CL-XYZ : 1e308 0 0") << QVector<double>{0, 0, 0, 0} << false;
    }
    void valuesOutOfRangeAfterConversion()
    {
        QFETCH(QByteArray, line);
        QFETCH(QVector<double>, depthAndPoint);
        QFETCH(bool, logged);
        // The weight line keeps the missing-weight warning out of the log and puts the tested line
        // at number 2. Its own large value stays in range, because it is divided and not
        // multiplied.
        auto data = parsePhyFileParser("Weight : 1e308\n" + line + "\n", QStringLiteral("big.phy"));
        QVERIFY(data);
        QCOMPARE(data->depth, depthAndPoint[0]);
        comparePoint(data->lapFlt, depthAndPoint[1], depthAndPoint[2], depthAndPoint[3]);
        QCOMPARE(data->weight, 1e308 / 2.2046232402);
        // clXyz is included because the last row puts an unconverted 1e308 there, which has to
        // remain finite.
        for (double v : {data->depth, data->lapFlt[0], data->lapFlt[1], data->lapFlt[2], data->clXyz[0]})
            QVERIFY(std::isfinite(v));
        QCOMPARE(log.messages(), logged ? QStringList{"big.phy value out of range, read as 0 (line 2)"} : QStringList());
    }

    // A damaged file does not flood the log: twenty malformed lines, then their count.
    void malformedLinesAreCapped()
    {
        // Twenty-five lines without a colon and five out-of-range lengths share one limit: 20 are
        // logged and the other 10 are counted, which makes 21 messages.
        QByteArray text = "Weight : 1\n";
        for (int i = 0; i < 25; ++i)
            text += "no separator here\n";
        for (int i = 0; i < 5; ++i)
            text += "Depth : 1e308\n";
        text += "Front Width : 2\n";
        auto data = parsePhyFileParser(text, QStringLiteral("flood.phy"));
        QVERIFY(data);
        // This width stands after all the bad lines, so the limit applies to the log and not to
        // the parsing.
        QCOMPARE(data->frontWidth, 50.8);
        const QStringList messages = log.messages();
        QCOMPARE(messages.size(), 21);
        QCOMPARE(messages.first(), QStringLiteral("flood.phy File is not in proper format (line 2)"));
        QCOMPARE(messages.at(19), QStringLiteral("flood.phy File is not in proper format (line 21)"));
        QCOMPARE(messages.last(), QStringLiteral("flood.phy 10 more malformed lines not logged"));

        // Exactly twenty: no count line.
        text = QByteArray();
        for (int i = 0; i < 20; ++i)
            text += "x\n";
        parsePhyFileParser("Weight : 1\n" + text, QStringLiteral("twenty.phy"));
        // There is no mark() since the first file was parsed. The count of 20 holds because
        // messages() does not return again the lines it has already given.
        QCOMPARE(log.messages().size(), 20);
    }

    // The limit lies at half: two bad lines out of four are accepted, two out of three are not.
    // Comments and blank lines do not count as bad, and a text without any data lines is accepted.
    void looksLikePhysicalData_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("well formed") << WELL_FORMED << true;
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("comments and blank lines only") << QByteArray("# a\n\n# b\n") << true;
        QTest::newRow("half the lines bad") << QByteArray("Weight : 1\nx\nDepth : 2\ny\n") << true;
        QTest::newRow("a mesh") << QByteArray("o box\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n") << false;
        QTest::newRow("mostly bad") << QByteArray("Weight : 1\nx\ny\n") << false;
    }
    void looksLikePhysicalData()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, accepted);
        QCOMPARE(QelPhyFileParser::LooksLikePhysicalData(text), accepted);
    }

    // Tells a missing weight from one that reads as 0. "Weight: 12" has no blank before the colon,
    // so its key is not recognised and the weight counts as missing. "heavy" is found under the
    // right key but reads as 0.
    void weightWarnings_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("no weight") << QByteArray("Depth : 1\n") << QStringList({"Warning: w.phy gives no weight"});
        QTest::newRow("weight without blank before colon")
            << QByteArray("Weight: 12\n") << QStringList({"Warning: w.phy gives no weight"});
        QTest::newRow("zero weight") << QByteArray("Weight : 0\n") << QStringList({"Warning: w.phy gives a weight of 0"});
        QTest::newRow("unreadable weight") << QByteArray("Weight : heavy\n") << QStringList({"Warning: w.phy gives a weight of 0"});
        QTest::newRow("weight given") << QByteArray("Weight : 0.5\n") << QStringList();
        QTest::newRow("empty file") << QByteArray() << QStringList({"Warning: w.phy gives no weight"});
    }

    void weightWarnings()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, messages);
        auto data = parsePhyFileParser(text, QStringLiteral("w.phy"));
        QVERIFY(data);
        QCOMPARE(log.messages(), messages);
    }

    // A key given twice keeps its last values; a value kept from the first
    // line is not converted a second time.
    void repeatedKeys()
    {
        // The second CoG line gives only x and y, so z keeps the 1 of the first line and ends as
        // 25.4. Converting at each line would make it 645.16. An empty second Depth line likewise
        // leaves the first value in place.
        auto data = parsePhyFileParser("Weight : 1\nCoG : 1 1 1\nCoG : 2 2\nDepth : 1\nDepth :\n");
        comparePoint(data->cog, 50.8, 50.8, 25.4);
        QCOMPARE(data->depth, 25.4);
    }

    // Index 0 is the origin, 1 to 13 are points of the record, and an index outside that range
    // gives the origin too.
    void anchorPoints_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("x");
        QTest::newRow("origin") << 0 << 0.0;
        QTest::newRow("front left top") << 1 << 1.0;
        QTest::newRow("front centre bottom") << 5 << 5.0;
        QTest::newRow("rear right bottom") << 12 << 12.0;
        QTest::newRow("accessory") << 13 << 13.0;
        QTest::newRow("past the list") << 14 << 0.0;
        QTest::newRow("negative") << -1 << 0.0;
    }

    void anchorPoints()
    {
        QFETCH(int, index);
        QFETCH(double, x);
        // The order is the index order of GetAnchorPoint(), shifted by one: keys[0] is index 1 and
        // HOOK is index 13.
        static const char *keys[] = {"LAP-FLT", "LAP-FCT", "LAP-FRT", "LAP-FLB", "LAP-FCB", "LAP-FRB",
                                     "LAP-RLT", "LAP-RCT", "LAP-RRT", "LAP-RLB", "LAP-RCB", "LAP-RRB", "HOOK"};
        QByteArray text = "Weight : 1\n";
        // Each x is written as its index divided by 25.4, so that after conversion it equals the
        // index. Seventeen digits keep the double exact in the text.
        for (int i = 0; i < 13; ++i)
            text += QByteArray(keys[i]) + " : " + QByteArray::number((i + 1) / 25.4, 'g', 17) + " 0 1\n";
        auto data = parsePhyFileParser(text);
        // Filled with -9 so that a coordinate left unwritten shows up, above all in the cases that
        // must give 0.
        double point[3] = {-9, -9, -9};
        data->GetAnchorPoint(index, point);
        QVERIFY(qAbs(point[0] - x) < 1e-9);
        QCOMPARE(point[1], 0.0);
        // The z of 1 in the text becomes 25.4 for a real point, while the origin cases must give 0
        // in all three coordinates.
        QCOMPARE(point[2], x == 0.0 ? 0.0 : 25.4);
    }

    void files()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("cab.phy"));
        {
            // The inner scope closes the file, so its content is on disk before the parser opens
            // it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(WELL_FORMED);
        }
        LoudSpeakerData *record = nullptr;
        QelPhyFileParser::FetchLSData(path, record);
        std::unique_ptr<LoudSpeakerData> data(record);
        QVERIFY(data);
        QCOMPARE(data->depth, 254.0);

        const QString missing = dir.filePath(QStringLiteral("none.phy"));
        // Starts from a valid pointer to show that a failed read resets it to null. The object
        // still belongs to data, so the parser must not free it.
        record = data.get();
        QelPhyFileParser::FetchLSData(missing, record);
        QVERIFY(!record);
        // A directory exists but cannot be read as a file, and so gets a different message from a
        // missing path.
        QelPhyFileParser::FetchLSData(dir.path(), record);
        QVERIFY(!record);
        const QString mic = QelUISettings::GetInstance()->getAppDataLocalDir()
            + QStringLiteral("/Speaker Data/Mic_Object.phy");
        QelPhyFileParser::FetchLSData(mic, record);
        QVERIFY(!record);
        // Three reads failed but only two messages are expected: the path ending in Mic_Object.phy
        // gives no record and no log line.
        QCOMPARE(log.messages(), QStringList({missing + " file does not exists",
                                              dir.path() + "is corrupted does not exists"}));
    }
};

QTEST_GUILESS_MAIN(TestPhyFileParser)
#include "tst_phy_file_parser.moc"
