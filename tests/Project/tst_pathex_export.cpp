// The control-software part with the program's own writer: packed alone into
// the output-channel export (the system's unzip lists one member), carried
// by every project save and never read back, and a failing write that keeps
// the previous zip and stops the save before the later parts.
#include "../Processor/PathexFileFixture.h"
#include "Application/QelLogWriter.h"
#include "ProjectArchiveFixture.h"

#include <QTest>

using namespace ArchiveFixture;

namespace {

// "unzip -p": one member's bytes as the system's zip tool unpacks them.
QByteArray UnzipMember(const QString &archive, const QString &member)
{
    // With "-p" the tool writes only the member's bytes to standard output, so what is read back
    // can be compared byte for byte.
    QProcess process;
    process.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, member});
    // The wait fails when the tool cannot be started or runs longer than 60 seconds; an exit code
    // other than 0 covers an archive or member that cannot be unpacked. The marker text keeps such
    // a failure from looking like an empty member.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QByteArray("<unzip failed>");
    return process.readAllStandardOutput();
}

} // namespace

// Each test builds a project through the one manager instance, saves or exports it, and then looks
// at the result from outside: the system's zip tools give the member names and bytes, and
// PathexFile::Read gives the devices. The manager and the temporary folder are shared by all
// tests, so init and cleanup have to reset them around every row.
class TestPathexExport : public QObject
{
    Q_OBJECT
    QTemporaryDir files;
    // Handed by address to RecordMessages in init, so the messages shown while a test runs can be
    // checked from here.
    QList<QelShownMessage> shown;

    QString filePath(const QString &name) const { return files.path() + QLatin1Char('/') + name; }
    QelProjectManager *manager() const { return QelProjectManager::GetCurrentInstance(); }

    // The active project with a Zephan and a networked processor.
    QelProject *projectWithProcessors()
    {
        manager()->CreateProject(QString());
        QelProject *project = manager()->GetActiveProject();
        // The second name holds the characters that XML must escape, so checkDevices also shows
        // that such names survive writing and reading. Null reports a failure to the caller,
        // because QVERIFY returns without a value and cannot be used in a function that returns a
        // pointer.
        if (!project || !project->CreateProcessor(QStringLiteral("Zephan 616"), QStringLiteral("FOH")) ||
            !project->CreateProcessor(QStringLiteral("CIRROX 816 AES"), QStringLiteral("Delay <1> & 2")))
            return nullptr;
        return project;
    }
    // Where the writer's part goes; a folder in its place makes it fail.
    static QString workingPart(const QelProject &project)
    {
        return QDir(project.workingFolder).filePath(QStringLiteral("patheximport.xml"));
    }
    // A failed check leaves only this helper. QTest still marks the test as failed, but the caller
    // carries on with its next line.
    static void checkDevices(const QString &path)
    {
        const PathexFile::Document doc = PathexFile::Read(path);
        QVERIFY2(doc.read, qPrintable(doc.error));
        // Has to come before the entries are indexed below. The devices are expected in the order
        // in which the processors were created.
        QCOMPARE(doc.devices.size(), 2);
        QCOMPARE(doc.devices[0].groupName, QStringLiteral("FOH"));
        QCOMPARE(doc.devices[0].typeName, QStringLiteral("Orbel Zephan 616"));
        QCOMPARE(doc.devices[1].groupName, QStringLiteral("Delay <1> & 2"));
        // The type name in the part is not the one passed to CreateProcessor: it has a prefix, and
        // here its ending is written differently as well.
        QCOMPARE(doc.devices[1].typeName, QStringLiteral("Orbel CIRROX 816-AES3"));
    }

private slots:
    void init()
    {
        QVERIFY(files.isValid());
        // An empty list still leaves the full table of parts in place, as
        // partRowSitsAfterTheViewerPart reads it right after this call.
        QelProjectZipCreator::ReplaceStandardParts({});
        RecordMessages(&shown);
    }
    void cleanup()
    {
        QelLogWriter::DeleteWriter();
        ResetProjectsOnDisk(files.path());
    }

    void partRowSitsAfterTheViewerPart()
    {
        QStringList names;
        for (const QelProjectPart &part : QelProjectZipCreator::StandardParts())
            names << part.fileName;
        // indexOf gives -1 for a missing name, so the check for a row above 0 covers both a
        // missing part and one without a predecessor. The value() calls give an empty text when
        // out of range, where operator[] would not be allowed.
        const int row = names.indexOf(QStringLiteral("patheximport.xml"));
        QVERIFY(row > 0);
        QCOMPARE(names.value(row - 1), QStringLiteral("measurementviewer.xml"));
        QCOMPARE(names.value(row + 1), QStringLiteral("loudspeaker.xml"));
        const QelProjectPart part = QelProjectZipCreator::StandardParts().at(row);
        // The part can be written but has no reader, and its failure ends the save;
        // projectSaveCarriesThePart and failingPartStopsTheLaterParts depend on these settings.
        QCOMPARE(part.readRank, 0);
        QVERIFY(part.stopsSave);
        QVERIFY(part.write && !part.read);
    }

    void exportHoldsOnlyThePart()
    {
        QelProject *project = projectWithProcessors();
        QVERIFY(project);
        // Cleared so that the check at the end tells whether the export itself marks the project
        // as modified.
        project->isModified = false;
        QVERIFY(QelProject::MakeFolder(project->workingFolder));
        // A second file in the working folder. An export that packed the whole folder would list
        // it next to the part.
        QVERIFY(WriteFile(QDir(project->workingFolder).filePath(QStringLiteral("Arena.dxf")), "0"));
        const QString zip = filePath(QStringLiteral("Outputs.zip"));

        const QelProjectFileResult result = manager()->SaveOutputChannel(zip);
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(ZipInfoNames(zip), QStringList{QStringLiteral("patheximport.xml")});
        // The member is the part the working folder keeps.
        QCOMPARE(UnzipMember(zip, QStringLiteral("patheximport.xml")), ReadAll(workingPart(*project)));
        // Reading the working copy is enough, as the zip's member has just been compared with it
        // byte for byte.
        checkDevices(workingPart(*project));
        QVERIFY(!project->isModified);
        QVERIFY(shown.isEmpty());
    }

    // The two rows fail at different steps: in the first the part itself cannot be written, in the
    // second the part can be written but the zip has no folder to go into.
    void failedExportKeepsThePreviousZip_data()
    {
        QTest::addColumn<bool>("partFails");
        QTest::newRow("the part cannot be written") << true;
        QTest::newRow("the zip's folder is missing") << false;
    }
    void failedExportKeepsThePreviousZip()
    {
        QFETCH(bool, partFails);
        QelProject *project = projectWithProcessors();
        QVERIFY(project);
        const QString zip = filePath(partFails ? QStringLiteral("Outputs.zip") : QStringLiteral("gone/Outputs.zip"));
        if (partFails) {
            QVERIFY(WriteFile(zip, "previous"));
            // Creates a folder at the very path of the part, so no file can be opened there for
            // writing. The working folder above it is created on the way.
            QVERIFY(QDir().mkpath(workingPart(*project)));
        }
        const QelProjectFileResult result = manager()->SaveOutputChannel(zip);
        QVERIFY(!result.ok);
        QVERIFY(!result.message.isEmpty());
        if (partFails) {
            QVERIFY2(result.message.contains(QStringLiteral("patheximport.xml")), qPrintable(result.message));
            // The old bytes must still be there, so the export may not empty or remove the
            // existing zip before the part has been written.
            QCOMPARE(ReadAll(zip), QByteArray("previous"));
        } else {
            // The export must report the missing folder, not create it.
            QVERIFY(!QFileInfo::exists(filePath(QStringLiteral("gone"))));
        }
    }

    // Every save packs the part; opening passes it over and misses nothing.
    void projectSaveCarriesThePart()
    {
        QelProject *project = projectWithProcessors();
        QVERIFY(project);
        const QelProjectFileResult saved = manager()->SaveProject(filePath(QStringLiteral("Show.keld")), false);
        QVERIFY2(saved.ok, qPrintable(saved.message));
        QVERIFY(ZipInfoNames(filePath(QStringLiteral("Show.keld"))).contains(QStringLiteral("patheximport.xml")));
        const QString unpacked = filePath(QStringLiteral("unpacked.xml"));
        const QByteArray member =
            UnzipMember(filePath(QStringLiteral("Show.keld")), QStringLiteral("patheximport.xml"));
        // checkDevices reads from a path, so the unpacked bytes go to a file of their own. This
        // checks the copy in the archive, not the one in the working folder.
        QVERIFY(WriteFile(unpacked, member));
        checkDevices(unpacked);

        // Opening into a newly created project means that the processor names compared at the end
        // can only come from the archive.
        manager()->CreateProject(QString());
        QelProject *reopened = manager()->GetActiveProject();
        const QelProjectFileResult opened = manager()->OpenProject(*reopened, filePath(QStringLiteral("Show.keld")));
        QVERIFY2(opened.ok, qPrintable(opened.message));
        QVERIFY(opened.unreadableParts.isEmpty());
        QVERIFY2(opened.missingParts.isEmpty(), qPrintable(opened.missingParts.join(", ")));
        QCOMPARE(reopened->processorNames, (QStringList{QStringLiteral("FOH"), QStringLiteral("Delay <1> & 2")}));
    }

    // The part's failure ends the save: the parts before it are written,
    // those after it are not, and no archive appears.
    void failingPartStopsTheLaterParts()
    {
        QelProject *project = projectWithProcessors();
        QVERIFY(project);
        QVERIFY(QDir().mkpath(workingPart(*project)));
        const QelProjectFileResult saved = manager()->SaveProject(filePath(QStringLiteral("Show.keld")), false);
        QVERIFY(!saved.ok);
        QVERIFY2(saved.message.contains(QStringLiteral("patheximport.xml")), qPrintable(saved.message));
        QVERIFY(!QFileInfo::exists(filePath(QStringLiteral("Show.keld"))));
        const QDir work(project->workingFolder);
        QVERIFY(work.exists(QStringLiteral("deviceconfiguration.xml")));
        QVERIFY(work.exists(QStringLiteral("measurementviewer.xml")));
        // The absence proves something only because this project is new: a working folder from an
        // earlier successful save could already hold the later parts. The four names also rely on
        // the order of the parts table, so moving a row there can break this test.
        QVERIFY(!work.exists(QStringLiteral("loudspeaker.xml")));
        QVERIFY(!work.exists(QStringLiteral("microphone.xml")));
    }
};

QTEST_GUILESS_MAIN(TestPathexExport)
#include "tst_pathex_export.moc"
