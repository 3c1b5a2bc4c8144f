/*
 * Builds small zip archives, enciphers them into a source folder, has PopulateTemplate read that
 * folder, and checks the resulting list together with what lies under the private temporary
 * folder. addTemplate packs through zipOf and hands back the plain bytes, so that a test can
 * compare them with the deciphered copy. init has to run before a test, because it sets the folder
 * addTemplate writes to. The tests reach the settings through GetInstance and compare whole lists,
 * so they rely on PopulateTemplate starting the template list over.
 */
#include "Application/QelCryptFile.h"
#include "Application/QelInstallation.h"
#include "Application/QelTempFolder.h"
#include "Application/QelUISettings.h"

#include <QTest>

#include <quazip.h>
#include <quazipfile.h>

using Entries = QList<QPair<QString, QByteArray>>;

// Template projects: enciphered archives deciphered into the temporary folder,
// unpacked up to their project part, checked and listed.
class TestTemplates : public QObject
{
    Q_OBJECT

    QTemporaryDir work;
    // Set by init and kept without a trailing slash; addTemplate puts the slash in.
    QString source;

    static const QByteArray &validProject()
    {
        // The root element decides: KELD3D is accepted here, while OtherRoot.keld with a Scenario
        // root must stay off the list.
        static const QByteArray xml = "<?xml version=\"1.0\"?>\n<KELD3D><Project name=\"t\"/></KELD3D>\n";
        return xml;
    }

    // A zip archive of the entries, in order.
    static QByteArray zipOf(const Entries &entries)
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.zip"));
        {
            QuaZip zip(path);
            if (!zip.open(QuaZip::mdCreate))
                return QByteArray();
            for (const auto &entry : entries) {
                QuaZipFile file(&zip);
                if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry.first)))
                    return QByteArray();
                file.write(entry.second);
                file.close();
            }
            // Closing writes the zip's central directory, so it has to happen before the file is
            // read back below.
            zip.close();
        }
        QFile f(path);
        // An empty array stands for failure on every path; a finished zip is never empty, so
        // addTemplate can test for it.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Enciphers the archive of the entries into the source folder; returns the
    // plain archive (zip entries carry the time, so a second zipOf may differ).
    QByteArray addTemplate(const QString &name, const Entries &entries,
                           const QByteArray &password = QelInstallation::FilePassword())
    {
        const QByteArray archive = zipOf(entries);
        // Empty means that either the packing or the enciphered write failed, which is why callers
        // check isEmpty before they go on.
        if (archive.isEmpty() || !QelCryptFile::WriteWholeFile(source + QLatin1Char('/') + name, password, archive))
            return QByteArray();
        return archive;
    }

    static QString checkFolder(const QString &name)
    {
        // The folder carries the template's whole file name, extension included: "Arena.keld" is
        // unpacked in projects/Arena.keld under the private root.
        return QelTempFolder::GetPrivateTempRoot() + QStringLiteral("/projects/") + name;
    }

    static QStringList sorted(QStringList list)
    {
        // Works on its own copy, so comparisons do not depend on the order in which files or
        // templates were listed.
        list.sort();
        return list;
    }

private slots:
    void init()
    {
        // A folder for each test function keeps one test's templates out of the next one's list.
        // The rows of a data-driven test share theirs, so each row writes Evil.keld to the same
        // path.
        source = work.path() + QStringLiteral("/Templates-") + QString::fromLatin1(QTest::currentTestFunction());
        QVERIFY(QDir().mkpath(source));
    }

    void onlyValidTemplatesAreListed()
    {
        // Arena has the project part first and Club has it last; both must be listed. Each of the
        // five files after them breaks one condition: extension, password, root element, presence
        // of a project part, encipherment.
        const Entries valid{{QStringLiteral("project.xml"), validProject()},
                            {QStringLiteral("geometry.xml"), QByteArray("<Geometry/>")}};
        const QByteArray arena = addTemplate(QStringLiteral("Arena.keld"), valid);
        QVERIFY(!arena.isEmpty());
        QVERIFY(!addTemplate(QStringLiteral("Club.keld"),
                    {{QStringLiteral("geometry.xml"), QByteArray("<Geometry/>")}, {QStringLiteral("project.xml"), validProject()}}).isEmpty());
        QVERIFY(!addTemplate(QStringLiteral("NotATemplate.zip"), valid).isEmpty());
        QVERIFY(!addTemplate(QStringLiteral("OtherPassword.keld"), valid, "Wrongwords").isEmpty());
        QVERIFY(!addTemplate(QStringLiteral("OtherRoot.keld"), {{QStringLiteral("project.xml"), QByteArray("<Scenario/>")}}).isEmpty());
        QVERIFY(!addTemplate(QStringLiteral("NoProject.keld"), {{QStringLiteral("geometry.xml"), QByteArray("<Geometry/>")}}).isEmpty());
        // Written directly instead of through addTemplate, so a good zip lies there under the
        // right extension without being enciphered.
        QFile plain(source + QStringLiteral("/Plain.keld"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write(zipOf(valid));
        plain.close();

        QelUISettings *s = QelUISettings::GetInstance();
        s->PopulateTemplate(source);
        QCOMPARE(sorted(s->GetTemplateList()), (QStringList{QStringLiteral("Arena.keld"), QStringLiteral("Club.keld")}));

        // Entries after the project part stay packed; earlier ones are unpacked.
        QCOMPARE(sorted(QDir(checkFolder(QStringLiteral("Arena.keld"))).entryList(QDir::Files)),
                 QStringList{QStringLiteral("project.xml")});
        QCOMPARE(sorted(QDir(checkFolder(QStringLiteral("Club.keld"))).entryList(QDir::Files)),
                 (QStringList{QStringLiteral("geometry.xml"), QStringLiteral("project.xml")}));

        // The deciphered archive is ready to open under the temporary templates path.
        QFile copy(s->getTemporaryTemplatesPath() + QStringLiteral("Arena.keld"));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), arena);
        QVERIFY(s->getTemporaryTemplatesPath().startsWith(s->getAppTempDir() + QLatin1Char('/')));

        // Removing by a full path drops only the file name from the template list.
        s->AddToRecentList(QStringLiteral("/shows/Arena.keld"));
        // The recent project has the same file name, Arena.keld, so this shows that the removal
        // leaves the project list alone.
        s->RemoveTemplatesFromRecentList(QStringLiteral("/anywhere/else/Arena.keld"));
        QCOMPARE(s->GetTemplateList(), QStringList{QStringLiteral("Club.keld")});
        QCOMPARE(s->GetRecentProjectList(), QStringList{QStringLiteral("/shows/Arena.keld")});
        s->RemoveTemplatesFromRecentList(QStringLiteral("Club.keld"));
        QCOMPARE(s->GetTemplateList(), QStringList());
    }

    void checkFoldersArePrivateAndFresh()
    {
        QVERIFY(!addTemplate(QStringLiteral("Hall.keld"), {{QStringLiteral("project.xml"), validProject()}}).isEmpty());
        const QString check = checkFolder(QStringLiteral("Hall.keld"));
        QVERIFY(QDir().mkpath(check));
        // Stands for what an earlier unpacking left behind; it must be gone once the template is
        // unpacked again.
        QFile stale(check + QStringLiteral("/stale.txt"));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();

        QelUISettings *s = QelUISettings::GetInstance();
        s->PopulateTemplate(source);
        QCOMPARE(s->GetTemplateList(), QStringList{QStringLiteral("Hall.keld")});
        QCOMPARE(QDir(check).entryList(QDir::Files), QStringList{QStringLiteral("project.xml")});
        // Under the user's own temporary folder, not a shared one.
        QVERIFY(check.startsWith(QelTempFolder::GetPrivateTempRoot() + QLatin1Char('/')));
        QVERIFY(!QFileInfo::exists(QDir::tempPath() + QStringLiteral("/projects/Hall.keld")));
    }

    void noStaleTailInTheDecipheredCopy()
    {
        QelUISettings *s = QelUISettings::GetInstance();
        // Made here because this test may run alone, before anything has filled the templates
        // path.
        QVERIFY(QDir().mkpath(s->getTemporaryTemplatesPath()));
        QFile old(s->getTemporaryTemplatesPath() + QStringLiteral("Small.keld"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Far longer than the small archive: a copy written over it without truncating would begin
        // correctly and still end in x bytes, which the comparison of the whole file below
        // catches.
        old.write(QByteArray(100000, 'x'));
        old.close();

        const Entries entries{{QStringLiteral("project.xml"), validProject()}};
        const QByteArray small = addTemplate(QStringLiteral("Small.keld"), entries);
        QVERIFY(!small.isEmpty());
        s->PopulateTemplate(source);
        QCOMPARE(s->GetTemplateList(), QStringList{QStringLiteral("Small.keld")});
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), small);
    }

    void entriesThatEscapeAreRefused_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("parent") << "../escaped.txt";
        // Points into the test's own work folder, so a file that did get out would land where the
        // test looks and be removed with it.
        QTest::newRow("absolute") << QString(work.path() + QStringLiteral("/absolute.txt"));
        // Goes into sub, back to the check folder, then up to projects: the same place
        // "../escaped.txt" reaches, so one check serves both rows.
        QTest::newRow("nested parent") << "sub/../../escaped.txt";
    }
    void entriesThatEscapeAreRefused()
    {
        QFETCH(QString, entry);
        // The escaping entry comes before project.xml, since unpacking stops at the project part
        // and would never reach a later one.
        QVERIFY(!addTemplate(QStringLiteral("Evil.keld"),
                    {{entry, QByteArray("owned")}, {QStringLiteral("project.xml"), validProject()}}).isEmpty());
        QelUISettings *s = QelUISettings::GetInstance();
        s->PopulateTemplate(source);
        // One bad entry refuses the whole template, although its project part is valid.
        QCOMPARE(s->GetTemplateList(), QStringList());
        const QString check = checkFolder(QStringLiteral("Evil.keld"));
        QVERIFY(!QFileInfo::exists(QFileInfo(check).absolutePath() + QStringLiteral("/escaped.txt")));
        QVERIFY(!QFileInfo::exists(work.path() + QStringLiteral("/absolute.txt")));
        // Holds whether the check folder was emptied or removed, as a folder that does not exist
        // also lists nothing.
        QCOMPARE(QDir(check).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    }

    void missingSourceFolderGivesNoTemplates()
    {
        QelUISettings *s = QelUISettings::GetInstance();
        s->PopulateTemplate(work.path() + QStringLiteral("/nowhere"));
        QCOMPARE(s->GetTemplateList(), QStringList());
        // The installation's own folder: the list is rebuilt at every start.
        QelUISettings::ResetInstance();
        // No PopulateTemplate call here: the new instance must fill the list itself. Sizes are
        // compared, so every .keld file in the installation's folder has to be a valid template;
        // with none there, both sides are 0.
        QCOMPARE(QelUISettings::GetInstance()->GetTemplateList().size(),
                 QDir(QelUISettings::GetInstance()->getTemplatesPath()).entryList({QStringLiteral("*.keld")}, QDir::Files).size());
    }
};

// Runs with a core application only, so no display is needed. The moc include below is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestTemplates)
#include "tst_templates.moc"
