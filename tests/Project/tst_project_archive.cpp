// The project archive: what a saved archive holds (read back by the system's
// own zip tool), the writing and reading orders of the parts, the format tags
// of hand-made archives, and hostile or broken archives and failing writes,
// which must reach the caller as failures and touch nothing outside the
// program's private folder.
#include "MainWindow/QelMessageBox.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectZipCreator.h"
#include "ProjectArchiveFixture.h"
#include "tests/PermissionsBind.h"
#include "tests/SpeakerData/LogTail.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <csignal>
#include <cstring>
#include <sys/resource.h>

using namespace ArchiveFixture;

namespace {

// Works on its own copy and leaves the caller's list alone. Plain byte order would put
// MVTraceManagement.xml ahead of deviceconfiguration.xml, as capitals sort first; here it falls
// between microphone.xml and project.xml. Names that differ only in case compare as equal and
// their relative order is unspecified, so an expected list must not hold two such names.
QStringList caseInsensitiveOrder(QStringList names)
{
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

// Keeps the order of ProjectPartRows(), which is the writing order, so a caller comparing against
// the archive's listing has to pass the result through caseInsensitiveOrder() first. With false,
// only the parts whose failure stops a save are returned.
QStringList partNames(bool withTraces)
{
    QStringList names;
    for (const PartRow &row : ProjectPartRows())
        if (withTraces || row.stopsSave)
            names << QString::fromLatin1(row.name);
    return names;
}

// The members' blocks of "zipinfo -v", keyed by member name.
QMap<QString, QString> zipInfoBlocks(const QString &verbose)
{
    QMap<QString, QString> blocks;
    // The piece before the first marker is the report on the archive as a whole, so the loop below
    // starts at 1.
    const QStringList parts = verbose.split(QStringLiteral("Central directory entry #"));
    for (int i = 1; i < parts.size(); ++i) {
        const QStringList lines = parts.at(i).split(QLatin1Char('\n'));
        // The entry's name is the first non-empty line after the "#n:" line.
        for (int l = 1; l < lines.size(); ++l) {
            const QString name = lines.at(l).trimmed();
            // Dashed rulers and the "There are ..." remark can stand between the number line and
            // the name, so both are skipped. A member whose own name began that way would be
            // missed.
            if (!name.isEmpty() && !name.startsWith(QLatin1Char('-')) && !name.startsWith(QLatin1String("There are"))) {
                // A repeated member name overwrites the earlier block, so the map can hold fewer
                // blocks than the archive has entries. Callers that care compare the number of
                // keys with the number of members they expect.
                blocks.insert(name, parts.at(i));
                break;
            }
        }
    }
    return blocks;
}

// The general-purpose flags of each central-directory entry, keyed by the
// entry's name bytes, read from the file itself.
QMap<QByteArray, quint16> centralDirectoryFlags(const QByteArray &zip)
{
    QMap<QByteArray, quint16> flags;
    // Zip numbers are stored low byte first. The bytes go through uchar so that values from 0x80
    // up are not sign-extended: bytes 00 08 give 0x0800. There is no bounds check here; the
    // callers test the fixed record sizes beforehand.
    const auto u16 = [&zip](int at) { return quint16(uchar(zip[at]) | uchar(zip[at + 1]) << 8); };
    const auto u32 = [&zip, &u16](int at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
    // The end record is searched from the back, since the same four bytes could also occur by
    // chance inside a member's data. Its fixed part is 22 bytes long, which the next check
    // requires to be there in full.
    const int end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > zip.size())
        return flags;
    const int entries = u16(end + 10);
    // An archive so large that this field holds the Zip64 filler 0xFFFFFFFF gives -1 here, the
    // loop does not start and the map stays empty. The small archives of these tests keep their
    // real offset in this field.
    int at = int(u32(end + 16));
    for (int i = 0; i < entries && at >= 0 && at + 46 <= zip.size(); ++i) {
        if (u32(at) != 0x02014b50)
            return {};
        const int nameLength = u16(at + 28);
        flags.insert(zip.mid(at + 46, nameLength), u16(at + 8));
        // An entry is 46 fixed bytes followed by name, extra field and comment, each with its own
        // length. For project.xml with no extra field and no comment the next entry starts 46 + 11
        // = 57 bytes further on.
        at += 46 + nameLength + u16(at + 30) + u16(at + 32);
    }
    return flags;
}

} // namespace

// One object serves all the tests, so the target folder and the recorder outlive each of them;
// init() and cleanup() bring them back to a known state. Several tests compare the complete
// listing of the target folder or the complete call log, and would fail on anything left by the
// test before.
class TestProjectArchive : public QObject
{
    Q_OBJECT

    QTemporaryDir target;
    // The parts it hands out log "write <name>" and "read <name>" in calls, in the order they run,
    // and a part whose name is put in failing reports failure. Both lists are reached through
    // pointers, so a test can change them after a creator was made.
    RecordingParts recording;
    // Not owned here: init() takes it anew from the manager for each test, and it must not be kept
    // beyond cleanup().
    QelProject *project = nullptr;
    // Its address is given to RecordMessages() before each test, so it has to live as long as the
    // test object.
    QList<QelShownMessage> shown;

    QString targetPath(const QString &name) const { return target.path() + QLatin1Char('/') + name; }
    // Cleaning the path drops a trailing slash, so that appending "/name" gives a path with a
    // single separator.
    QString work() const { return QDir::cleanPath(project->workingFolder); }
    // Builds a new creator at each call. No test depends on one creator being used for both a save
    // and the open after it.
    QelProjectZipCreator creator() const { return QelProjectZipCreator(recording.Parts()); }

    QelProjectFileResult save(const QString &fileName)
    {
        return creator().SaveKeldFile(*project, fileName, target.path());
    }
    // Derives the project name by cutting the ending off the file name: five characters for
    // ".keld", otherwise four, so Venue.keld gives Venue and Damaged.zip gives Damaged. A name
    // with another length of ending would be cut in the wrong place.
    QelProjectFileResult open(const QString &fileName)
    {
        QString name = fileName;
        name.chop(fileName.endsWith(QLatin1String(".keld")) ? 5 : 4);
        return creator().OpenKeldFile(*project, name, fileName, target.path());
    }

private slots:
    // Runs before every test function and before every row of a data-driven one. When a check here
    // fails, Qt Test does not run the test function itself.
    void init()
    {
        QVERIFY(target.isValid());
        RecordMessages(&shown);
        QCOMPARE(QelProjectManager::GetCurrentInstance()->CreateProject(QStringLiteral("Venue")), 13);
        project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
        recording.calls->clear();
        // A name stays in this list until it is removed, so without the clearing, the part that
        // failed in one data row would fail in the next row as well.
        recording.failing->clear();
    }
    // Qt Test calls this after a failed test too, so files left by a check that returned early do
    // not reach the next test.
    void cleanup()
    {
        ResetProjectsOnDisk(target.path());
    }

    void standardPartsKeepBothOrders();
    void newArchiveAsTheZipToolSeesIt();
    void memberCarriesTimeAndPermissions();
    void writeThenReadOrder();
    void failingWriterStopsTheSave_data();
    void failingWriterStopsTheSave();
    void workingFolderIsPackedWhole();
    void interruptedWriteKeepsPreviousArchive();
    void replacedArchiveKeepsModeAndLink();
    void strayCopiesOfAnInterruptedSaveGo();
    void strayCopiesGoAtTheNextOpen();
    void aFullDiskIsSaidAsSuch();
    void readOnlyFolderKeepsTheArchive();
    void nonAsciiNamesCarryTheUtf8Flag();
    void unreadablePartsAreNamed();
    void openEmptiesTheWorkingFolder();
    void brokenArchivesFailToOpen_data();
    void brokenArchivesFailToOpen();
    void failedUnpackLeavesAnEmptyFolder_data();
    void failedUnpackLeavesAnEmptyFolder();
    void hostileMembersStayInside();
    void formatTags_data();
    void formatTags();
    void formatCheckUsesItsOwnFolder();
    void drawingName_data();
    void drawingName();
    void outputChannelExport();
    void savedFileCheck();
};

void TestProjectArchive::standardPartsKeepBothOrders()
{
    // Every part the program registers sits at its place in both orders, so a
    // part added later cannot break the order of the others.
    const QVector<QelProjectPart> parts = QelProjectZipCreator::StandardParts();
    QVERIFY(!parts.isEmpty());
    // Starting at -1 lets the first part sit at row 0.
    int lastWriteIndex = -1;
    for (const QelProjectPart &part : parts) {
        // Stays -1 when the table has no row of that name, which makes a part registered in the
        // program but not entered in the table fail by name.
        int index = -1;
        for (int i = 0; i < ProjectPartRows().size(); ++i)
            if (part.fileName == QLatin1String(ProjectPartRows().at(i).name))
                index = i;
        QVERIFY2(index >= 0, qPrintable(part.fileName));
        // Strictly greater, so a part listed twice fails as well. Rows the program does not
        // register may be passed over: places 0, 1, 3 are accepted, while 0, 2, 1 fail at the
        // third part.
        QVERIFY2(index > lastWriteIndex, qPrintable(part.fileName));
        lastWriteIndex = index;
        QCOMPARE(part.readRank, ProjectPartRows().at(index).readRank);
        QCOMPARE(part.stopsSave, ProjectPartRows().at(index).stopsSave);
        QVERIFY(part.write);
        // A rank above zero and a reader must go together: a part with a reader but no rank, or
        // with a rank but no reader, fails here.
        QCOMPARE(bool(part.read), part.readRank > 0);
    }
}

void TestProjectArchive::newArchiveAsTheZipToolSeesIt()
{
    const QelProjectFileResult result = save(QStringLiteral("Venue.keld"));
    QVERIFY2(result.ok, qPrintable(result.message));
    const QString archive = targetPath(QStringLiteral("Venue.keld"));

    // The seven parts whose writers always write, under bare names, in
    // case-insensitive order (the trace part is written by its test writer too).
    QCOMPARE(ZipInfoNames(archive), caseInsensitiveOrder(partNames(true)));
    // The first and last names are written out because the list above was sorted by this file's
    // own helper; these two lines check the order against something the helper did not produce.
    QCOMPARE(ZipInfoNames(archive).first(), QStringLiteral("deviceconfiguration.xml"));
    QCOMPARE(ZipInfoNames(archive).last(), QStringLiteral("project.xml"));

    const QString verbose = ZipInfoVerbose(archive);
    QVERIFY2(!verbose.isEmpty(), "unzip -Z could not read the archive");
    // The tool's output passes either when it does not mention an archive comment at all or when
    // it states that there is none.
    QVERIFY(!verbose.contains(QLatin1String("zipfile comment:")) ||
            verbose.contains(QLatin1String("There is no zipfile comment")));
    const QMap<QString, QString> blocks = zipInfoBlocks(verbose);
    // The map keeps one block per name, so a member that is missing, or stored twice in place of
    // another, shows up as a wrong count.
    QCOMPARE(blocks.keys().size(), partNames(true).size());
    const QByteArray bytes = ReadAll(archive);
    static const QRegularExpression deflated(QStringLiteral("compression method:\\s+deflated\\s*\n"));
    static const QRegularExpression normal(QStringLiteral("compression sub-type \\(deflation\\):\\s+normal\\s*\n"));
    static const QRegularExpression plain(QStringLiteral("file security status:\\s+not encrypted"));
    static const QRegularExpression offset(QStringLiteral("offset of local header from start of archive:\\s+(\\d+)"));
    for (auto it = blocks.cbegin(); it != blocks.cend(); ++it) {
        QVERIFY2(deflated.match(it.value()).hasMatch(), qPrintable(it.key()));
        QVERIFY2(normal.match(it.value()).hasMatch(), qPrintable(it.key()));
        QVERIFY2(plain.match(it.value()).hasMatch(), qPrintable(it.key()));
        // Zip64: each member's local header carries the Zip64 extra field.
        const QRegularExpressionMatch at = offset.match(it.value());
        QVERIFY(at.hasMatch());
        // The offset printed by the tool leads to the local header, which is then read from the
        // archive's own bytes; the tool's report describes the central directory, where the extra
        // fields can differ.
        QVERIFY2(LocalHeaderExtraIds(bytes, at.captured(1).toLongLong()).contains(0x0001), qPrintable(it.key()));
    }
    QVERIFY(!project->isModified);
}

void TestProjectArchive::memberCarriesTimeAndPermissions()
{
    const QString extra = work() + QStringLiteral("/Stage.brep");
    QVERIFY(WriteFile(extra, "shape"));
    // Read and write for the owner and read for the group is 0640. Together with the regular-file
    // type 0100000 this gives the 100640 that the tool is expected to print below.
    QVERIFY(QFile::setPermissions(extra, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    QFile file(extra);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The time is set after the content, since a later write would replace it, and setFileTime()
    // needs the file to be open. The seconds are even because the classic zip time field counts in
    // steps of two. The time is local time, like that field.
    QVERIFY(file.setFileTime(QDateTime(QDate(2021, 3, 4), QTime(5, 6, 8)), QFileDevice::FileModificationTime));
    file.close();

    QVERIFY(save(QStringLiteral("Venue.keld")).ok);
    const QString block = zipInfoBlocks(ZipInfoVerbose(targetPath(QStringLiteral("Venue.keld")))).value(
        QStringLiteral("Stage.brep"));
    QVERIFY(!block.isEmpty());
    QVERIFY2(block.contains(QLatin1String("2021 Mar 4 05:06:08")), qPrintable(block));
    QVERIFY2(block.contains(QLatin1String("Unix file attributes (100640 octal)")), qPrintable(block));
}

void TestProjectArchive::writeThenReadOrder()
{
    QVERIFY(save(QStringLiteral("Venue.keld")).ok);
    QStringList writes;
    for (const PartRow &row : ProjectPartRows())
        writes << QStringLiteral("write ") + QLatin1String(row.name);
    // The expected list holds every row, so this checks both that no writer is left out and that
    // none runs twice.
    QCOMPARE(*recording.calls, writes);

    recording.calls->clear();
    // The flag is lowered first, so that finding it raised at the end can only be the work of the
    // open.
    project->setIsObjCreatedFromSavedProp(false);
    const QelProjectFileResult opened = open(QStringLiteral("Venue.keld"));
    QVERIFY2(opened.ok, qPrintable(opened.message));
    // The reading order is spelled out rather than computed from the ranks in the table. It
    // differs from the writing order: project.xml comes first here, whatever its place among the
    // writers.
    QCOMPARE(*recording.calls,
             QStringList({QStringLiteral("read project.xml"), QStringLiteral("read loudspeaker.xml"),
                          QStringLiteral("read microphone.xml"), QStringLiteral("read deviceconfiguration.xml"),
                          QStringLiteral("read geometry.xml"), QStringLiteral("read MVTraceManagement.xml"),
                          QStringLiteral("read measurementviewer.xml")}));
    QVERIFY(project->getIsObjCreatedFromSavedProp());
    QVERIFY(opened.unreadableParts.isEmpty());
}

// One row for each part. The save is expected to succeed exactly when the failing part is not one
// that stops it.
void TestProjectArchive::failingWriterStopsTheSave_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<bool>("saved");
    for (const PartRow &row : ProjectPartRows())
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << !row.stopsSave;
}

void TestProjectArchive::failingWriterStopsTheSave()
{
    QFETCH(QString, failing);
    QFETCH(bool, saved);
    const QString archive = targetPath(QStringLiteral("Venue.keld"));
    // These bytes are not a zip archive and need not be one: they only have to be found unchanged
    // when the save fails.
    QVERIFY(WriteFile(archive, "previous archive"));
    project->isModified = true;
    *recording.failing << failing;

    const QelProjectFileResult result = save(QStringLiteral("Venue.keld"));
    QCOMPARE(result.ok, saved);
    // A part that stops the save is itself the last one called, so a failure in the third row
    // leaves three entries in the log. After a failing part that does not stop it, all the
    // remaining writers still run.
    QStringList expectedCalls;
    for (const PartRow &row : ProjectPartRows()) {
        expectedCalls << QStringLiteral("write ") + QLatin1String(row.name);
        if (!saved && failing == QLatin1String(row.name))
            break;
    }
    QCOMPARE(*recording.calls, expectedCalls);
    if (saved) {
        QStringList members = partNames(true);
        // An optional part that could not be written is left out of the archive, while the save
        // still counts as complete and clears the modified mark.
        members.removeAll(failing);
        QCOMPARE(ZipInfoNames(archive), caseInsensitiveOrder(members));
        QVERIFY(!project->isModified);
    } else {
        QVERIFY(result.message.contains(failing));
        QCOMPARE(ReadAll(archive), QByteArray("previous archive"));
        QVERIFY(project->isModified);
    }
    // Nothing but the archive is left beside it.
    QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Venue.keld")});
}

void TestProjectArchive::workingFolderIsPackedWhole()
{
    // Drawing copies and shape files travel with the parts; hidden files,
    // sub-folders and links are not part of a project and are passed over.
    QVERIFY(WriteFile(work() + QStringLiteral("/Arena.dxf"), "0\nEOF\n"));
    QVERIFY(WriteFile(work() + QStringLiteral("/balcony.brep"), "shape"));
    QVERIFY(WriteFile(work() + QStringLiteral("/.hidden"), "x"));
    QVERIFY(QDir().mkpath(work() + QStringLiteral("/nested")));
    QVERIFY(WriteFile(work() + QStringLiteral("/nested/inner.txt"), "x"));
    // The link points at a folder outside the project, so following it would bring foreign files
    // into the archive.
    QVERIFY(QFile::link(target.path(), work() + QStringLiteral("/outside")));

    LogTail log;
    // Opened before the save, so that the lines the save writes to the log are among those read
    // afterwards.
    log.open();
    const QelProjectFileResult result = save(QStringLiteral("Venue.keld"));
    QVERIFY2(result.ok, qPrintable(result.message));
    // A sub-folder of the working folder is passed over without a word; a
    // link, which someone else put there, is named.
    QCOMPARE(log.messages().filter(QStringLiteral("Not packed")),
             QStringList{QStringLiteral("Not packed, not a plain file : outside")});
    QStringList expected = partNames(true);
    expected << QStringLiteral("Arena.dxf") << QStringLiteral("balcony.brep");
    QCOMPARE(ZipInfoNames(targetPath(QStringLiteral("Venue.keld"))), caseInsensitiveOrder(expected));

    // Reopened into a folder of another name: bare names need no renaming.
    QVERIFY(QFile::remove(work() + QStringLiteral("/Arena.dxf")));
    QVERIFY(open(QStringLiteral("Venue.keld")).ok);
    QCOMPARE(ReadAll(work() + QStringLiteral("/Arena.dxf")), QByteArray("0\nEOF\n"));
}

void TestProjectArchive::interruptedWriteKeepsPreviousArchive()
{
    // A file of random bytes does not compress, so the archive outgrows the
    // file-size limit set below while its members are being written.
    const QString blob = work() + QStringLiteral("/terrain.brep");
    QVERIFY(WriteFile(blob, RandomBytes(256 * 1024)));
    QVERIFY(save(QStringLiteral("Venue.keld")).ok);
    const QString archive = targetPath(QStringLiteral("Venue.keld"));
    const QByteArray before = ReadAll(archive);
    // Shows that the random bytes really did not shrink; otherwise the 128 KiB limit below might
    // not be reached and the save would succeed.
    QVERIFY(before.size() > 256 * 1024);

    // Fresh random bytes make the second archive differ from the first, so the comparison of bytes
    // at the end can tell the two apart.
    QVERIFY(WriteFile(blob, RandomBytes(256 * 1024)));
    project->isModified = true;
    rlimit old;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    // The default action of this signal ends the process. With the signal ignored, a write beyond
    // the limit fails with EFBIG instead, and the save can report it.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit low = old;
    // Only the soft limit is lowered. The hard limit stays as it was, which is what lets an
    // ordinary process raise the soft one again afterwards.
    low.rlim_cur = 128 * 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &low), 0);
    const QelProjectFileResult result = save(QStringLiteral("Venue.keld"));
    // Limit and handler are put back before the first check, because a failing check returns from
    // the function at once and would leave the whole test program under the low limit.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!result.ok);
    QVERIFY(!result.message.isEmpty());
    // The system's reason, and the file.
    QVERIFY2(result.message.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(result.message));
    QVERIFY2(result.message.contains(archive), qPrintable(result.message));
    QCOMPARE(ReadAll(archive), before);
    QVERIFY(project->isModified);
    QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Venue.keld")});
}

// Gives a file a last-written time an hour ago: before this test started.
static bool MakeOld(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite)
           && file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime);
}

// A save killed while it wrote its temporary copy, or at its final rename,
// leaves that copy, "<name>.keld." and six letters or digits, complete, cut
// short or empty, beside the project; the next save of that project removes
// it, and only such copies of that project written before this program
// started (a newer one may be another program's save in progress).
void TestProjectArchive::strayCopiesOfAnInterruptedSaveGo()
{
    const QByteArray zip("PK\x03\x04 rest of a complete archive");
    // Each name misses one condition for removal: another project's copy, an ending of five
    // characters, an underscore in the ending, a fitting name whose content is no zip, an ending
    // of seven characters, and a copy that is too new.
    const QStringList kept = {QStringLiteral("Other.keld.Ab12Cd"), QStringLiteral("Venue.keld.notes"),
                              QStringLiteral("Venue.keld.Ab12C_"), QStringLiteral("Venue.keld.Zz99Zz"),
                              QStringLiteral("Venue.keld.Ab12Cde"), QStringLiteral("Venue.keld.Fresh1")};
    for (const QString &name : kept) {
        QVERIFY(WriteFile(targetPath(name), name == QLatin1String("Venue.keld.Zz99Zz") ? QByteArray("my notes") : zip));
        // Fresh1 keeps the time of its writing just now, which falls after the start of the
        // program.
        if (name != QLatin1String("Venue.keld.Fresh1"))
            QVERIFY(MakeOld(targetPath(name)));
    }
    // All three have six letters or digits, an old time and either zip content or none. The empty
    // one must go although it has no zip signature to be recognised by.
    const QStringList drafts = {QStringLiteral("Venue.keld.Ab12Cd"), QStringLiteral("Venue.keld.q8R2zX"),
                                QStringLiteral("Venue.keld.Empty0")};
    for (const QString &name : drafts) {
        QVERIFY(WriteFile(targetPath(name), name.endsWith(QLatin1String("Empty0")) ? QByteArray() : zip));
        QVERIFY(MakeOld(targetPath(name)));
    }
    // The link has a fitting name and leads to an old file with zip content, so the only thing
    // that keeps it from being removed is that it is a link.
    QVERIFY(QFile::link(targetPath(QStringLiteral("Other.keld.Ab12Cd")), targetPath(QStringLiteral("Venue.keld.LnkLnk"))));

    const QelProjectFileResult result = save(QStringLiteral("Venue.keld"));
    QVERIFY2(result.ok, qPrintable(result.message));
    QStringList expected = kept;
    expected << QStringLiteral("Venue.keld") << QStringLiteral("Venue.keld.LnkLnk");
    expected.sort();
    QCOMPARE(QDir(target.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                           QDir::Name),
             expected);
}

// Opening the project removes them too: a killed save is not left beside the
// project until the user saves it again.
void TestProjectArchive::strayCopiesGoAtTheNextOpen()
{
    QVERIFY(save(QStringLiteral("Venue.keld")).ok);
    // Placed after the save, which would have removed it itself; only the open below is left to do
    // so.
    QVERIFY(WriteFile(targetPath(QStringLiteral("Venue.keld.k1LLed")), QByteArray("PK\x03\x04 cut sh")));
    QVERIFY(MakeOld(targetPath(QStringLiteral("Venue.keld.k1LLed"))));
    const QelProjectFileResult result = open(QStringLiteral("Venue.keld"));
    QVERIFY2(result.ok, qPrintable(result.message));
    QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Venue.keld")});
}

// A disk that fills while the archive is written: the message says the disk
// is full, and the previous archive survives. The full disk is a 96 KiB
// memory file system mounted, in a mount namespace of its own, over a folder
// of the test; this test then runs again inside it ("child" mode) and saves
// there. Where no such namespace can be made the test is skipped.
void TestProjectArchive::aFullDiskIsSaidAsSuch()
{
    const QByteArray small = qgetenv("KELD_TEST_SMALL_DISK");
    // In the child run the variable holds the mount point. This branch returns at its end, so the
    // child does not start a further child.
    if (!small.isEmpty()) {
        const QString disk = QString::fromLocal8Bit(small);
        QVERIFY(save(QStringLiteral("Venue.keld")).ok);
        // The first archive is made in the ordinary target folder and copied over, which gives the
        // small disk a complete previous archive to be kept.
        QVERIFY(QFile::copy(targetPath(QStringLiteral("Venue.keld")), disk + QStringLiteral("/Venue.keld")));
        const QByteArray before = ReadAll(disk + QStringLiteral("/Venue.keld"));
        // Random bytes do not compress: the archive outgrows the disk.
        QVERIFY(WriteFile(work() + QStringLiteral("/terrain.brep"), RandomBytes(256 * 1024)));
        // Calls the creator directly because save() writes to the target folder, not to the small
        // disk.
        const QelProjectFileResult result = creator().SaveKeldFile(*project, QStringLiteral("Venue.keld"), disk);
        QVERIFY(!result.ok);
        QVERIFY2(result.message.contains(QLatin1String("the disk is full")), qPrintable(result.message));
        QVERIFY2(result.message.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))), qPrintable(result.message));
        QCOMPARE(QDir(disk).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Venue.keld")});
        QCOMPARE(ReadAll(disk + QStringLiteral("/Venue.keld")), before);
        return;
    }
    QTemporaryDir mountPoint;
    QVERIFY(mountPoint.isValid());
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KELD_TEST_SMALL_DISK"), mountPoint.path());
    child.setProcessEnvironment(environment);
    // The complaints of unshare and mount go to standard error and the test report to standard
    // output; both are needed in one text for the decisions below.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Exit code 77 is reserved for a mount that fails. The exec replaces the shell, so any other
    // exit code is that of the test program itself.
    const QString script = QStringLiteral("mount -t tmpfs -o size=96k none \"$1\" || exit 77; exec \"$2\" "
                                          "aFullDiskIsSaidAsSuch");
    // Of the options, U makes a user namespace, r maps the caller to root inside it and m gives it
    // mounts of its own, so the mount is not seen outside. The second "sh" becomes $0 of the
    // script, which makes the mount point $1 and this program $2.
    child.start(QStringLiteral("unshare"), {QStringLiteral("-Urm"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                                            QStringLiteral("sh"), mountPoint.path(),
                                            QCoreApplication::applicationFilePath()});
    if (!child.waitForStarted(10000))
        QSKIP("unshare cannot be run here");
    QVERIFY(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    // Skips only when the namespace or the mount was refused. Another non-zero exit is a failed
    // test in the child and is reported with its output.
    if (child.exitCode() == 77 || (child.exitCode() != 0 && output.contains(QLatin1String("unshare:"))))
        QSKIP(qPrintable(QStringLiteral("no private mount namespace here: ") + output.trimmed()));
    QVERIFY2(child.exitCode() == 0, qPrintable(output));
    // An exit code of 0 is not enough, since a child that skipped the test or did not run it would
    // also return 0; its report has to contain the line that this test passed.
    QVERIFY2(output.contains(QLatin1String("PASS   : TestProjectArchive::aFullDiskIsSaidAsSuch()")), qPrintable(output));
}

// A folder that refuses new files (as the superuser too: the capabilities
// that pass over permissions are lowered for the saving thread): the save
// says why, names the file, and the archive there keeps its bytes.
void TestProjectArchive::readOnlyFolderKeepsTheArchive()
{
    if (!KeldPermissionsBind().Bound())
        QSKIP("the superuser's capabilities cannot be lowered here, so no folder refuses a write");
    QVERIFY(save(QStringLiteral("Venue.keld")).ok);
    const QString archive = targetPath(QStringLiteral("Venue.keld"));
    const QByteArray before = ReadAll(archive);
    project->isModified = true;
    shown.clear();
    // Without the write bit no file can be created or renamed in the folder, while it can still be
    // listed and the archive in it read.
    QVERIFY(QFile::setPermissions(target.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QelProjectFileResult result;
    {
        // The block limits the lowered capabilities to the save alone; the result is declared
        // outside it so that the checks can still use it.
        KeldPermissionsBind bind;
        result = save(QStringLiteral("Venue.keld"));
    }
    // Write permission is given back before the save is judged, since a failing check leaves the
    // function and cleanup() could then not empty the folder.
    QVERIFY(QFile::setPermissions(target.path(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QVERIFY(!result.ok);
    QVERIFY2(result.message.contains(archive), qPrintable(result.message));
    QVERIFY2(result.message.contains(QString::fromLocal8Bit(std::strerror(EACCES))), qPrintable(result.message));
    // The save tells its failure through the result only and shows no message of its own; showing
    // it is left to the caller.
    QVERIFY(shown.isEmpty());
    QCOMPARE(ReadAll(archive), before);
    QVERIFY(project->isModified);
    QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Venue.keld")});
}

// A member name beyond ASCII (an imported drawing) is stored as UTF-8 with
// the zip flag that says so, which other zip tools read; ASCII names stay as
// they were. The archive opens again with the drawing under its name.
void TestProjectArchive::nonAsciiNamesCarryTheUtf8Flag()
{
    // The name contains a dash beyond Latin-1 as well as two umlauts, so storing it as Latin-1
    // would lose a character.
    const QString drawing = QStringLiteral("B\u00FChne S\u00FCd \u2013 Saal.dxf");
    QVERIFY(WriteFile(work() + QLatin1Char('/') + drawing, "0\nEOF\n"));
    const QelProjectFileResult saved = save(QStringLiteral("Venue.keld"));
    QVERIFY2(saved.ok, qPrintable(saved.message));
    const QString archive = targetPath(QStringLiteral("Venue.keld"));
    const QMap<QByteArray, quint16> flags = centralDirectoryFlags(ReadAll(archive));
    QCOMPARE(flags.size(), partNames(true).size() + 1);
    QVERIFY2(flags.contains(drawing.toUtf8()), qPrintable(QStringList(QString::fromLatin1(flags.keys().join(' '))).join(' ')));
    // 0x0800 is bit 11 of the general-purpose flags, the one that declares the name to be UTF-8.
    QVERIFY(flags.value(drawing.toUtf8()) & 0x0800);
    // The fallback for a name that is not found has the bit set, so a part missing from the
    // archive fails this check instead of passing as unflagged.
    for (const QString &part : partNames(true))
        QVERIFY2(!(flags.value(part.toLatin1(), 0x0800) & 0x0800), qPrintable(part));

    QVERIFY(QFile::remove(work() + QLatin1Char('/') + drawing));
    const QelProjectFileResult opened = open(QStringLiteral("Venue.keld"));
    QVERIFY2(opened.ok, qPrintable(opened.message));
    QCOMPARE(ReadAll(work() + QLatin1Char('/') + drawing), QByteArray("0\nEOF\n"));

    // An archive written before, without the flag, reads as it always did.
    const QString older = targetPath(QStringLiteral("Older.zip"));
    // The fixture stores the name in the local 8-bit encoding without the flag, which is why the
    // next line looks it up with toLocal8Bit().
    QVERIFY(WriteZip(older, {{QStringLiteral("project.xml"), "x"}, {drawing, "0"}}));
    QVERIFY(!(centralDirectoryFlags(ReadAll(older)).value(drawing.toLocal8Bit()) & 0x0800));
    QCOMPARE(QelProjectManager::GetCurrentInstance()->GetDXFFileName(older), drawing);
}

void TestProjectArchive::replacedArchiveKeepsModeAndLink()
{
    // Saving over an archive keeps the file's own mode, and a link to the
    // archive stays a link: the archive it points at is the one replaced.
    QVERIFY(WriteFile(targetPath(QStringLiteral("Venue.keld")), "previous archive"));
    const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(targetPath(QStringLiteral("Venue.keld")), mode));
    QVERIFY(QFile::link(targetPath(QStringLiteral("Venue.keld")), targetPath(QStringLiteral("Linked.keld"))));

    // Saved under the link's name. The checks then look at both ends: the link must still be one,
    // and the new members must be in the file it points at.
    const QelProjectFileResult result = save(QStringLiteral("Linked.keld"));
    QVERIFY2(result.ok, qPrintable(result.message));
    QVERIFY(QFileInfo(targetPath(QStringLiteral("Linked.keld"))).isSymLink());
    QCOMPARE(ZipInfoNames(targetPath(QStringLiteral("Venue.keld"))), caseInsensitiveOrder(partNames(true)));
    // The "user" bits depend on who runs the test; owner, group and other do not.
    const QFile::Permissions notUser = ~QFile::Permissions(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    QCOMPARE(QFile::permissions(targetPath(QStringLiteral("Venue.keld"))) & notUser, mode);
    QCOMPARE(QDir(target.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
             (QStringList{QStringLiteral("Linked.keld"), QStringLiteral("Venue.keld")}));
}

void TestProjectArchive::unreadablePartsAreNamed()
{
    QVERIFY(save(QStringLiteral("Venue.keld")).ok);
    // geometry.xml is present but refused by its reader; microphone.xml is
    // missing from the archive, which its reader handles on its own.
    const QString archive = targetPath(QStringLiteral("Venue.keld"));
    // Replaces the saved archive by a hand-made one with the same members but for microphone.xml.
    // The failing names are added only after the save, so they affect the readers and not the
    // writers.
    Members members;
    for (const QString &name : partNames(true))
        if (name != QLatin1String("microphone.xml"))
            members << std::make_pair(name, QByteArray("<part/>"));
    QVERIFY(WriteZip(archive, members));
    *recording.failing << QStringLiteral("geometry.xml") << QStringLiteral("microphone.xml");
    recording.calls->clear();

    const QelProjectFileResult result = open(QStringLiteral("Venue.keld"));
    QVERIFY(result.ok);
    // Both readers fail, yet only geometry.xml is named: a part counts as unreadable when it is in
    // the archive and its reader refuses it, not when it is absent. The open itself still
    // succeeds.
    QCOMPARE(result.unreadableParts, QStringList{QStringLiteral("geometry.xml")});
    QVERIFY(result.message.contains(QLatin1String("geometry.xml")));
    // Every reader ran, whatever the others returned.
    QCOMPARE(recording.calls->size(), 7);
}

void TestProjectArchive::openEmptiesTheWorkingFolder()
{
    QVERIFY(save(QStringLiteral("Venue.keld")).ok);
    // Written after the save, so the archive does not contain it and unpacking cannot bring it
    // back.
    QVERIFY(WriteFile(work() + QStringLiteral("/stale.brep"), "old shape"));
    QVERIFY(open(QStringLiteral("Venue.keld")).ok);
    QVERIFY(!QFile::exists(work() + QStringLiteral("/stale.brep")));
    QVERIFY(QFile::exists(work() + QStringLiteral("/project.xml")));
}

void TestProjectArchive::brokenArchivesFailToOpen_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("not a zip") << QStringLiteral("Text.keld") << QByteArray("plain text, no archive");
    QTest::newRow("empty file") << QStringLiteral("Empty.keld") << QByteArray();
    QTest::newRow("missing") << QStringLiteral("Missing.keld") << QByteArray("<none>");
}

void TestProjectArchive::brokenArchivesFailToOpen()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    if (bytes != "<none>")
        QVERIFY(WriteFile(targetPath(fileName), bytes));
    const QelProjectFileResult result = open(fileName);
    QVERIFY(!result.ok);
    QVERIFY(result.message.contains(fileName));
    // A file that is no archive must be refused before any part is read, and the project must not
    // be marked as loaded from a saved one.
    QVERIFY(recording.calls->isEmpty());
    QVERIFY(!project->getIsObjCreatedFromSavedProp());
}

void TestProjectArchive::failedUnpackLeavesAnEmptyFolder_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("damagedAt");
    // A byte inside the second member's data: its check sum fails once the
    // first member has been unpacked.
    QTest::newRow("damaged member") << QStringLiteral("Damaged.keld") << 1;
    // Here nothing is damaged: the archive unpacks, but its Damaged.xml holds random bytes instead
    // of a scenario. Only the sign of damagedAt is used; 1 and -1 choose between the two cases and
    // are not offsets.
    QTest::newRow("older scenario") << QStringLiteral("Damaged.zip") << -1;
}

void TestProjectArchive::failedUnpackLeavesAnEmptyFolder()
{
    QFETCH(QString, fileName);
    QFETCH(int, damagedAt);
    // Random data keeps its full size when packed, so a position 8 KiB into the 16 KiB is certain
    // to lie within the member's data.
    const QByteArray payload = RandomBytes(16 * 1024);
    // A part of the current format; the older format's scenario.
    const QByteArray part = damagedAt >= 0 ? QByteArray("geometry.xml") : QByteArray("Damaged.xml");
    QVERIFY(WriteZip(targetPath(fileName), {{"first.brep", "shape"}, {QString::fromLatin1(part), payload}}));
    if (damagedAt >= 0) {
        QByteArray bytes = ReadAll(targetPath(fileName));
        // The first occurrence of the name is in the member's local header, ahead of its data.
        // Skipping the 12 characters of geometry.xml and 8192 bytes more lands near the middle of
        // the data, even with a short extra field in between.
        const int at = bytes.indexOf(part) + part.size() + 8 * 1024;
        // Exclusive-or with a non-zero value changes the byte whatever it was, so the check sum
        // cannot match by luck.
        bytes[at] = static_cast<char>(bytes.at(at) ^ 0x5a);
        QVERIFY(WriteFile(targetPath(fileName), bytes));
    }
    // An old file is put in as well, so the empty folder at the end shows that both the former
    // content and the members already unpacked are gone.
    QVERIFY(WriteFile(work() + QStringLiteral("/stale.brep"), "old"));
    const QelProjectFileResult result = open(fileName);
    QVERIFY(!result.ok);
    QVERIFY(result.message.contains(fileName));
    QVERIFY(QDir(work()).exists());
    QVERIFY(QDir(work()).isEmpty());
    QVERIFY(recording.calls->isEmpty());
    QVERIFY(!project->getIsObjCreatedFromSavedProp());
}

void TestProjectArchive::hostileMembersStayInside()
{
    // Names that leave the folder, name a folder or carry folder parts are
    // skipped; the plain ones are unpacked as usual.
    const QString absolute = target.path() + QStringLiteral("/absolute.xml");
    const QString archive = targetPath(QStringLiteral("Hostile.keld"));
    QVERIFY(WriteZip(archive, {{QStringLiteral("../escape.xml"), "x"},
                               {QStringLiteral("../../escape2.xml"), "x"},
                               {absolute, "x"},
                               {QStringLiteral("sub/inner.xml"), "x"},
                               {QStringLiteral("__MACOSX/._project.xml"), "x"},
                               {QStringLiteral("__MACOSX"), "x"},
                               {QStringLiteral("folder/"), QByteArray()},
                               {QStringLiteral("..\\windows.xml"), "x"},
                               {QStringLiteral(".."), "x"},
                               {QStringLiteral("project.xml"), "<KELD3D/>"},
                               {QStringLiteral("Hall.dxf"), "0\nEOF\n"}}));
    const QString projects = QelProject::ProjectsFolder();
    // The listing starts one level above the projects folder. From the working folder, "../" leads
    // to the projects folder and "../../" to its parent, so a file escaping by either name would
    // appear in the second listing.
    const QStringList before = FilesBelow(QFileInfo(projects).absolutePath());

    const QelProjectFileResult result = open(QStringLiteral("Hostile.keld"));
    QVERIFY2(result.ok, qPrintable(result.message));
    // The bare name __MACOSX has no folder part, but it must not be unpacked either; only the
    // drawing and the project part may be there.
    QCOMPARE(QDir(work()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({QStringLiteral("Hall.dxf"), QStringLiteral("project.xml")}));
    QVERIFY(!QFile::exists(absolute));
    QVERIFY(!QFile::exists(projects + QStringLiteral("/escape.xml")));
    QCOMPARE(QDir(target.path()).entryList(QDir::Files), QStringList{QStringLiteral("Hostile.keld")});
    // Outside the working folder the private folder is as it was.
    QStringList after = FilesBelow(QFileInfo(projects).absolutePath());
    const QString prefix = QStringLiteral("projects/") + QDir(work()).dirName() + QLatin1Char('/');
    // The open rightly changes the working folder, so its files are dropped from both listings
    // before they are compared.
    after.erase(std::remove_if(after.begin(), after.end(), [&](const QString &f) { return f.startsWith(prefix); }),
                after.end());
    QStringList beforeOutside = before;
    beforeOutside.erase(std::remove_if(beforeOutside.begin(), beforeOutside.end(),
                                       [&](const QString &f) { return f.startsWith(prefix); }),
                        beforeOutside.end());
    QCOMPARE(after, beforeOutside);

    // The format check and the search for the drawing read the same archive, and must pass over
    // the same names without failing on them.
    QCOMPARE(creator().ValidateProject(target.path(), QStringLiteral("Hostile.keld")), QStringLiteral("KELD3D"));
    QCOMPARE(creator().GetDXFFileName(target.path(), QStringLiteral("Hostile.keld")), QStringLiteral("Hall.dxf"));
}

void TestProjectArchive::formatTags_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<Members>("members");
    QTest::addColumn<QString>("tag");

    // Builds a well-formed scenario with the given savedFrom text. The prefix ns2 is part of what
    // is recognised: the row with a plain scenario element expects no tag.
    const auto scenario = [](const QByteArray &savedFrom) {
        return QByteArray("<?xml version=\"1.0\"?>\n<ns2:scenario xmlns:ns2=\"urn:x\" savedFrom=\"") + savedFrom +
               QByteArray("\"><x/></ns2:scenario>\n");
    };
    const QByteArray keld3d("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KELD3D>\n</KELD3D>\n");

    QTest::newRow("current archive") << "Show.keld" << Members{{"geometry.xml", "<g/>"}, {"project.xml", keld3d}}
                                     << "KELD3D";
    QTest::newRow("archive named project") << "project.keld" << Members{{"project.xml", keld3d}} << "KELD3D";
    QTest::newRow("other root") << "Show.keld" << Members{{"project.xml", "<KELD/>"}} << "";
    QTest::newRow("project part missing") << "Show.keld" << Members{{"Show.xml", keld3d}} << "";
    QTest::newRow("project part malformed") << "Show.keld" << Members{{"project.xml", "<KELD3D>"}} << "";
    QTest::newRow("project part in a folder") << "Show.keld" << Members{{"Show/project.xml", keld3d}} << "";
    // The ending is compared with its case, so this file gets no tag although its project part is
    // the same as in the first row.
    QTest::newRow("keld ending in capitals") << "Show.KELD" << Members{{"project.xml", keld3d}} << "";
    QTest::newRow("scenario 1.2") << "Hall.zip" << Members{{"Hall.xml", scenario("KELD XT 1.2.4")}} << "KELDXT";
    QTest::newRow("scenario 1.2 small letters")
        << "Hall.zip" << Members{{"Hall.xml", scenario("keld xt 1.2")}} << "KELDXT";
    QTest::newRow("scenario EXP 1.2") << "Hall.zip" << Members{{"Hall.xml", scenario("KELD EXP 1.2")}} << "KELDXT";
    QTest::newRow("earlier scenario") << "Hall.zip" << Members{{"Hall.xml", scenario("KELD XT 1.1")}}
                                      << "KELDXT_OLD";
    // Letter case matters only for the earlier format: "keld xt 1.2" in small letters is still
    // recognised above, while "keld xt 1.1" in small letters is not.
    QTest::newRow("earlier scenario, small letters")
        << "Hall.zip" << Members{{"Hall.xml", scenario("keld xt 1.1")}} << "";
    QTest::newRow("savedFrom empty") << "Hall.zip" << Members{{"Hall.xml", scenario("")}} << "";
    QTest::newRow("savedFrom missing")
        << "Hall.zip" << Members{{"Hall.xml", "<ns2:scenario xmlns:ns2=\"urn:x\"/>"}} << "";
    QTest::newRow("other root element")
        << "Hall.zip" << Members{{"Hall.xml", "<scenario savedFrom=\"KELD XT 1.2\"/>"}} << "";
    QTest::newRow("scenario malformed") << "Hall.zip" << Members{{"Hall.xml", "<ns2:scenario"}} << "";
    // The last xml member decides, not the first that fits: First.xml alone would give KELDXT, but
    // Second.xml follows it and has another savedFrom. The next row swaps the two and gets the
    // tag.
    QTest::newRow("named by the last xml member")
        << "Hall.zip"
        << Members{{"First.xml", scenario("KELD XT 1.2")}, {"drawing.dxf", "0"}, {"Second.xml", scenario("Other")}}
        << "";
    QTest::newRow("last xml member is the scenario")
        << "Hall.zip" << Members{{"First.xml", scenario("Other")}, {"Second.xml", scenario("KELD XT 1.2")}}
        << "KELDXT";
    QTest::newRow("other ending") << "Hall.dat" << Members{{"Hall.xml", scenario("KELD XT 1.2")}} << "KELDXT";
    QTest::newRow("zip without xml") << "Hall.zip" << Members{{"Hall.dxf", "0"}} << "";
    // The only scenario is skipped for its folder part, which leaves the archive without an xml
    // member and so without a tag.
    QTest::newRow("scenario escaping") << "Hall.zip" << Members{{"../Hall.xml", scenario("KELD XT 1.2")}} << "";
}

void TestProjectArchive::formatTags()
{
    QFETCH(QString, fileName);
    QFETCH(Members, members);
    QFETCH(QString, tag);
    QVERIFY(WriteZip(targetPath(fileName), members));
    // Both ways in are checked against the same tag: the creator takes folder and file name
    // separately, the manager a full path.
    QCOMPARE(creator().ValidateProject(target.path(), fileName), tag);
    QCOMPARE(QelProjectManager::GetCurrentInstance()->ValidateProject(targetPath(fileName)), tag);
}

void TestProjectArchive::formatCheckUsesItsOwnFolder()
{
    // A folder of "projects" named like the checked file (here an open
    // project's working folder) keeps its content; no scratch folder stays.
    const QString projects = QelProject::ProjectsFolder();
    // The archive is given the same base name as the open project's working folder, so a check
    // that unpacked into a folder named after the file would overwrite that project.
    const QString lookalike = QDir(work()).dirName();
    QVERIFY(WriteFile(work() + QStringLiteral("/keep.brep"), "keep"));
    QVERIFY(WriteZip(targetPath(lookalike + QStringLiteral(".keld")), {{"project.xml", "<KELD3D/>"}}));
    const QStringList before = QDir(projects).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    QCOMPARE(creator().ValidateProject(target.path(), lookalike + QStringLiteral(".keld")), QStringLiteral("KELD3D"));
    QCOMPARE(ReadAll(work() + QStringLiteral("/keep.brep")), QByteArray("keep"));
    QCOMPARE(QDir(projects).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    // A missing file gives an empty tag, and the listing is compared once more after it because
    // the failing path must not leave a scratch folder either.
    QCOMPARE(creator().ValidateProject(target.path(), QStringLiteral("absent.keld")), QString());
    QCOMPARE(QDir(projects).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
}

void TestProjectArchive::drawingName_data()
{
    QTest::addColumn<Members>("members");
    QTest::addColumn<QString>("name");
    // The first in the archive's own order is meant: Annex.dxf would come first by alphabet, but
    // Hall.dxf was stored before it.
    QTest::newRow("first of two") << Members{{"a.xml", "x"}, {"Hall.dxf", "0"}, {"Annex.dxf", "0"}}
                                  << "Hall.dxf";
    // The ending is matched in small letters only, so a drawing with a capital extension is not
    // found.
    QTest::newRow("capital extension") << Members{{"Hall.DXF", "0"}} << "";
    QTest::newRow("none") << Members{{"project.xml", "x"}} << "";
    QTest::newRow("folder part skipped") << Members{{"../Hall.dxf", "0"}, {"sub/Stage.dxf", "0"}, {"Good.dxf", "0"}}
                                         << "Good.dxf";
}

void TestProjectArchive::drawingName()
{
    QFETCH(Members, members);
    QFETCH(QString, name);
    QVERIFY(WriteZip(targetPath(QStringLiteral("Old.zip")), members));
    QCOMPARE(QelProjectManager::GetCurrentInstance()->GetDXFFileName(targetPath(QStringLiteral("Old.zip"))), name);
    // A file that is no zip gives an empty name, the same answer as an archive without a drawing.
    QVERIFY(WriteFile(targetPath(QStringLiteral("NotZip.zip")), "text"));
    QCOMPARE(creator().GetDXFFileName(target.path(), QStringLiteral("NotZip.zip")), QString());
}

void TestProjectArchive::outputChannelExport()
{
    // This drawing would be packed by an ordinary save; the export must leave it out and hold its
    // single part only.
    QVERIFY(WriteFile(work() + QStringLiteral("/Arena.dxf"), "0"));
    const QelProjectFileResult result =
        creator().SavePathexExportFile(*project, QStringLiteral("Outputs.zip"), target.path());
    QVERIFY2(result.ok, qPrintable(result.message));
    QCOMPARE(ZipInfoNames(targetPath(QStringLiteral("Outputs.zip"))), QStringList{QStringLiteral("patheximport.xml")});
    QCOMPARE(*recording.calls, QStringList{QStringLiteral("write patheximport.xml")});
    // The part is written into the working folder before it is packed, and it stays there after
    // the export.
    QVERIFY(QFile::exists(work() + QStringLiteral("/patheximport.xml")));

    // A failing writer writes no export; without the part there is no export at all.
    QVERIFY(WriteFile(targetPath(QStringLiteral("Outputs.zip")), "previous"));
    *recording.failing << QStringLiteral("patheximport.xml");
    QVERIFY(!creator().SavePathexExportFile(*project, QStringLiteral("Outputs.zip"), target.path()).ok);
    QCOMPARE(ReadAll(targetPath(QStringLiteral("Outputs.zip"))), QByteArray("previous"));
    // A creator without any parts has no writer for the export, so it must fail without creating
    // an empty archive.
    const QelProjectFileResult none =
        QelProjectZipCreator(QVector<QelProjectPart>()).SavePathexExportFile(*project, "Other.zip", target.path());
    QVERIFY(!none.ok);
    QVERIFY(!QFile::exists(targetPath(QStringLiteral("Other.zip"))));
}

void TestProjectArchive::savedFileCheck()
{
    // Three states in turn: no file path set, a path to a file that does not exist yet, and the
    // same path once the save has written the archive. Only the last counts as saved.
    QVERIFY(!creator().isFileSaved(*project));
    project->projectFilePath = targetPath(QStringLiteral("Venue.keld"));
    QVERIFY(!creator().isFileSaved(*project));
    QVERIFY(save(QStringLiteral("Venue.keld")).ok);
    QVERIFY(creator().isFileSaved(*project));
}

// Makes a main() with a QCoreApplication, so no display is needed and applicationFilePath() works
// for the child run. It also accepts a test's name as argument, which is how the child runs one
// test alone.
QTEST_GUILESS_MAIN(TestProjectArchive)
#include "tst_project_archive.moc"
