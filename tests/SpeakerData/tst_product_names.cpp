// The product-name register: built-in tables, the model-path table, the merge of
// "catalog.json", the installed-file list and the model lists per workspace mode.
// Names are taken from the product definition by role; the catalogue fixtures are
// written by the test into the application-data folder of its own home.
#include "Application/QelUISettings.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelProductNames.h"
#include "SpeakerData/QelSpeakerCatalogData.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

QString appDataProductNames()
{
    return QelUISettings::GetInstance()->getAppDataLocalDir();
}
// Installed-file fixtures go here. The expected paths in the tests begin with the literal "Speaker
// Data/" instead, because GetProductName takes that leading part as an argument.
QString speakerDataProductNames()
{
    return QelUISettings::GetInstance()->getAppSpeakerDataDir();
}
// Built from the application-data folder with a fixed name rather than asked of the settings, so
// the name must stay the one GetIndivividualLS looks in, or the development files of
// installedSingleLoudspeakers go unseen.
QString developmentDataProductNames()
{
    return QDir(appDataProductNames()).filePath(QStringLiteral("Development Speaker Data"));
}

// Leaves an empty file, creating missing parent folders first, since opening for writing does not
// create them. An empty file is enough because the tests depend on names and suffixes, not on
// content. A failed QVERIFY returns from this helper only, so the calling test is marked as failed
// but runs on.
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

QJsonObject speaker(const QString &name, const QString &prefix)
{
    return QJsonObject{{"name", name}, {"prefix", prefix}};
}

// Puts all speakers into one family. Opening with WriteOnly truncates, so a second call replaces
// the catalogue instead of adding to it. The file is closed when f goes out of scope, so the bytes
// are on disk before the caller creates a QelProductNames.
void writeCatalogue(const QJsonArray &speakers, const QJsonArray &parts = QJsonArray())
{
    const QJsonObject root{{"catalog", QJsonObject{{"rigging", QJsonObject{{"name", "Rigging"}, {"parts", parts}}},
                                                   {"speaker_families",
                                                    QJsonArray{QJsonObject{{"name", "F"}, {"speakers", speakers}}}}}}};
    QFile f(QDir(appDataProductNames()).filePath("catalog.json"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QJsonDocument(root).toJson());
}

} // namespace

// Each slot sets up files, a catalogue or a project, creates a fresh QelProductNames and compares
// its tables with the product definition. Fixtures must be in place before the object is created,
// because the tables are filled from the catalogue and the installed files at that moment. Only
// the private slots are run as tests; the members above them are helpers. The slots share the
// folders on disk and the project manager, which cleanup() resets.
class TestProductNames : public QObject
{
    Q_OBJECT

private:
    const QelProductDefinition &def = QelProductDefinition::BuiltIn();

    // Finds the first known model of a kind that has a built-in prefix (prefixed true) or lacks
    // one (prefixed false). With prefixed true, a model with prefix "abc" gives isEmpty() false,
    // which differs from true, so it matches. Returns null if there is none, so callers check the
    // pointer before use. The result points into the definition and is not owned.
    const QelProductModel *withKind(const QString &kind, bool prefixed) const
    {
        for (const QelProductModel &m : def.models)
            if (m.kind == kind && def.knownModels.contains(m.name) && m.prefix.isEmpty() != prefixed)
                return &m;
        return nullptr;
    }

    // A negative mode stands for having no project: the manager is deleted and nothing is created.
    // Other values are written to the settings of a new project. Deleting first keeps a project
    // from an earlier call from deciding the mode.
    void setMode(int mode)
    {
        QelProjectManager::DeleteInstance();
        if (mode < 0)
            return;
        // The project has to be created before the next line, which dereferences the active
        // project and its settings without a check.
        QelProjectManager::GetCurrentInstance()->CreateProject(QString());
        QelProjectManager::GetCurrentInstance()->GetActiveProject()->projectSettings->applicationMode = mode;
    }

private slots:
    // Qt Test calls this after each test function and after each data row, even a failed one, so
    // no catalogue, installed file or project reaches the next. There is no matching init(), so
    // the very first test takes the folders as it finds them.
    void cleanup()
    {
        QFile::remove(QDir(appDataProductNames()).filePath("catalog.json"));
        QDir(speakerDataProductNames()).removeRecursively();
        // removeRecursively() deletes the folder itself as well as its content, so it is made
        // again empty. The development folder stays absent until touch() creates it.
        QDir().mkpath(speakerDataProductNames());
        QDir(developmentDataProductNames()).removeRecursively();
        QelProjectManager::DeleteInstance();
    }

    void constantsAreTheDefinitionsNames()
    {
        QCOMPARE(QelProductNames::MICROPHONE, QStringLiteral("Microphone"));
        QCOMPARE(QelProductNames::KOL32, QStringLiteral("KOL 32"));
        QCOMPARE(QelProductNames::KOL64, QStringLiteral("KOL 64"));
        QCOMPARE(QelProductNames::KOL96, QStringLiteral("KOL 96"));
        // Compared by position instead of by a literal, so the second place in knownModels is part
        // of what is checked and reordering that list breaks this line.
        QCOMPARE(def.knownModels.at(1), QelProductNames::OMNI_SOURCE);
    }

    // Sets the base counts for the other tests: 115 known models and 60 prefixes with no catalogue
    // and no installed files. catalogueMerge adds to the 115, and refusedCatalogues expects both
    // numbers again. The fallback path is still empty here because it is only set once
    // GetProductName runs.
    void builtInTablesWithoutCatalogue()
    {
        QelProductNames names;
        QCOMPARE(names.knownModelList.size(), 115);
        QCOMPARE(names.knownModelList, def.knownModels);
        QCOMPARE(names.filePrefixMap.size(), 60);
        QVERIFY(names.catalogData == nullptr);
        QVERIFY(names.fallbackPath.isEmpty());
    }

    void modelPathTable()
    {
        QelProductNames names;
        QStringList none;
        // With no file names given, the paths come from the product tables alone, one for each of
        // the 115 known models.
        const QHash<QString, QString> table = names.GetProductName(none, QStringLiteral("Speaker Data/"));
        QCOMPARE(table.size(), 115);
        QCOMPARE(names.fallbackPath, QStringLiteral("Speaker Data/Mic_Object"));
        int fallback = 0;
        for (const QString &n : def.knownModels)
            fallback += table.value(n) == names.fallbackPath ? 1 : 0;
        // 19 of the 115 known names end on the fallback path, which leaves 96 with another one.
        // Giving a known model files of its own, or adding one without files, changes this number.
        QCOMPARE(fallback, 34 - 15);
        QCOMPARE(table.value(QelProductNames::MICROPHONE), QStringLiteral("Speaker Data/Mic_Object"));
        QCOMPARE(table.value(QelProductNames::KOL32), QStringLiteral("Speaker Data/kol-32"));
        // Grid configurations use their grid's files; facing variants their base model's.
        const QelProductGridGroup &group = def.gridGroups.first();
        // Members of a grid group have no path of their own: each must give the same string, built
        // from the group's prefix.
        for (const QString &member : group.members)
            QCOMPARE(table.value(member), "Speaker Data/" + group.prefix);
        const QelProductFacingRow &row = def.facingVariants.first();
        for (const QString &variant : row.variants)
            QCOMPARE(table.value(variant), table.value(row.base));
        // Keeps the comparison above meaningful: if the base had fallen back too, its variants
        // would equal it without having followed it.
        QVERIFY(table.value(row.base) != names.fallbackPath);
        // The row whose base only the catalogue supplies falls back.
        for (const QString &variant : def.facingVariants.at(1).variants)
            QCOMPARE(table.value(variant), names.fallbackPath);

        QelProductNames development;
        const QHash<QString, QString> dev = development.GetProductName(none, QStringLiteral("Development Speaker Data/"));
        // The microphone stays under "Speaker Data/" even when another folder is passed in, while
        // KOL 32 on the next line follows the argument.
        QCOMPARE(dev.value(QelProductNames::MICROPHONE), QStringLiteral("Speaker Data/Mic_Object"));
        QCOMPARE(dev.value(QelProductNames::KOL32), QStringLiteral("Development Speaker Data/kol-32"));
    }

    // File names in the list get entries under their own names, so "some-file" maps to "Speaker
    // Data/some-file". A file name equal to a known display name has the opposite effect: that
    // name, present in the table when no files are given, is then missing. The caller's list must
    // keep its two entries.
    void fileNamesInTheTable()
    {
        const QelProductModel *model = withKind("loudspeaker", true);
        QVERIFY(model);
        QelProductNames names;
        QStringList files = {model->name, QStringLiteral("some-file")};
        const QHash<QString, QString> table = names.GetProductName(files, QStringLiteral("Speaker Data/"));
        QVERIFY(!table.contains(model->name));  // a file named after the display name
        QCOMPARE(table.value("some-file"), QStringLiteral("Speaker Data/some-file"));
        QCOMPARE(files.size(), 2);
    }

    // Every instance reads the catalogue as it stands: one rewritten at once
    // with bytes of the same length, one removed, and the same catalogue once
    // a model's files are installed (which names it by its prefix), each give
    // their own tables, and an instance made from the same catalogue again
    // gives the same tables as the first.
    void everyInstanceReadsTheCatalogueAsItStands()
    {
        const QString path = QDir(appDataProductNames()).filePath("catalog.json");
        writeCatalogue({speaker("Model Alpha", "model-alpha")});
        // Kept outside the inner scopes so that the tables of the first instance can be compared
        // after it has been destroyed.
        QStringList first;
        QMap<QString, QString> firstPrefixes;
        {
            QelProductNames names;
            QVERIFY(names.catalogData != nullptr);
            QVERIFY(names.knownModelList.contains("Model Alpha"));
            first = names.knownModelList;
            firstPrefixes = names.filePrefixMap;
        }
        {
            QelProductNames again;
            QCOMPARE(again.knownModelList, first);
            QCOMPARE(again.filePrefixMap, firstPrefixes);
            QVERIFY(again.catalogData != nullptr);
        }
        // "Alpha" and "Gamma" both have five letters, in name and prefix alike, so the rewritten
        // file has the same size. A check of size, or of a coarse modification time, would miss
        // the change; only reading the content shows it.
        const qint64 size = QFileInfo(path).size();
        writeCatalogue({speaker("Model Gamma", "model-gamma")});
        QCOMPARE(QFileInfo(path).size(), size);
        {
            QelProductNames names;
            QVERIFY(names.knownModelList.contains("Model Gamma"));
            QVERIFY(!names.knownModelList.contains("Model Alpha"));
            QCOMPARE(names.filePrefixMap.value("model-gamma"), QStringLiteral("Model Gamma"));
            QVERIFY(!names.filePrefixMap.contains("model-alpha"));
        }
        // The built-in tables change under the same catalogue: a model of the
        // definition that only the catalogue names is named by its prefix once
        // its physical data is installed.
        const QelProductModel *catalogueOnly = nullptr;
        // Takes the first model that gets a prefix for the Named use when no folder is passed. In
        // that case the installed files are not consulted, so a prefix can come back although
        // nothing is installed yet.
        for (const QelProductModel &m : def.models)
            if (!QelProductNames::CatalogueFilePrefix(m, QelProductNames::CatalogueFiles::Named).isEmpty()) {
                catalogueOnly = &m;
                break;
            }
        QVERIFY(catalogueOnly);
        const QString prefix = QelProductNames::CatalogueFilePrefix(*catalogueOnly, QelProductNames::CatalogueFiles::Named);
        const QString phy = QDir(speakerDataProductNames()).filePath(prefix + ".phy");
        // If the file were already there, the next block could not show that the prefix is absent
        // before installation.
        QVERIFY(!QFileInfo::exists(phy));
        {
            QelProductNames names;
            QVERIFY(!names.filePrefixMap.contains(prefix));
        }
        // Only the disk changes between this block and the one before; the catalogue still names
        // Model Gamma. The next instance must therefore show both the new prefix and the
        // catalogue's model.
        touch(phy);
        {
            QelProductNames names;
            QCOMPARE(names.filePrefixMap.value(prefix), catalogueOnly->name);
            QVERIFY(names.knownModelList.contains("Model Gamma"));
        }
        QVERIFY(QFile::remove(phy));
        QVERIFY(QFile::remove(path));
        {
            QelProductNames names;
            QVERIFY(names.catalogData == nullptr);
            QVERIFY(!names.knownModelList.contains("Model Gamma"));
        }
    }

    void catalogueMerge()
    {
        const QelProductModel *builtIn = withKind("loudspeaker", true);
        const QelProductModel *known = withKind("loudspeaker", false);  // known, prefix only in the catalogue
        QVERIFY(builtIn && known);
        // The base of the second facing row. modelPathTable shows its variants on the fallback
        // path without a catalogue, and the end of this test shows them with a path once the
        // catalogue lists the base.
        const QString secondBase = def.facingVariants.at(1).base;
        writeCatalogue({speaker("New Model", builtIn->prefix),   // built-in prefix: keeps its display name
                        speaker(known->name, "0-" + known->catalogPrefix),  // sorts before every built-in prefix
                        speaker("Other Case", builtIn->prefix.toUpper()),
                        speaker(secondBase, def.Model(secondBase)->catalogPrefix),
                        speaker("Late Duplicate", "0-" + known->catalogPrefix)});
        QelProductNames names;
        QVERIFY(names.catalogData != nullptr);
        QCOMPARE(names.filePrefixMap.value(builtIn->prefix), builtIn->name);
        QVERIFY(names.knownModelList.contains("New Model"));
        // A model that is already known keeps its place in the list when the catalogue names it
        // again; it is neither moved nor appended.
        QCOMPARE(names.knownModelList.indexOf(known->name), def.knownModels.indexOf(known->name));
        // Prefixes are compared with their letter case, so the upper-case form of a built-in
        // prefix is a key of its own and does not clash with it.
        QCOMPARE(names.filePrefixMap.value(builtIn->prefix.toUpper()), QStringLiteral("Other Case"));
        QCOMPARE(names.filePrefixMap.value("0-" + known->catalogPrefix), known->name);  // the first entry wins
        // Five catalogue entries add four names, since one was already known. "New Model" and
        // "Late Duplicate" are counted too, although their prefixes stay with other models.
        QCOMPARE(names.knownModelList.size(), 115 + 4);
        QStringList none;
        const QHash<QString, QString> table = names.GetProductName(none, QStringLiteral("Speaker Data/"));
        // The known model had no built-in prefix, so its path now uses the one the catalogue gave
        // it, including the leading "0-".
        QCOMPARE(table.value(known->name), "Speaker Data/0-" + known->catalogPrefix);
        // The catalogue's base model gives its facing variants a path.
        for (const QString &variant : def.facingVariants.at(1).variants)
            QCOMPARE(table.value(variant), "Speaker Data/" + def.Model(secondBase)->catalogPrefix);
    }

    // The one rule for the file prefix of a model only the catalogue names,
    // per use and per state of the folder asked about: none asked, the model's
    // physical data there, only its mesh there, its physical data under an
    // upper-case name.
    void catalogueFilePrefix_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("named");  // the use: naming installed files, else reading them
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("prefix");
        // An empty folder value means that no folder is passed to the rule. The other three texts
        // are matched in catalogueFilePrefix() to choose which file is created, so both places
        // must change together.
        const QString none, installed("installed"), meshOnly("mesh only"), upper("upper case");
        // Built-in models keep their own prefix: never a catalogue one.
        QTest::newRow("built-in cabinet, named") << "KX12" << true << installed << QString();
        QTest::newRow("built-in cabinet, read") << "KX12" << false << none << QString();
        QTest::newRow("built-in subwoofer, read, installed") << "KS218" << false << installed << QString();
        QTest::newRow("built-in column, named") << "KOL 32" << true << none << QString();
        // A catalogue cabinet is named by its installed files, never read as a default install's.
        QTest::newRow("catalogue cabinet, named, installed") << "KX15-90" << true << installed << "kx15-90";
        QTest::newRow("catalogue cabinet, named, unasked") << "KX15-90" << true << none << "kx15-90";
        // A mesh file does not count as installed: the rule wants the ".phy" file, and its name
        // must match in letter case, as the next row checks.
        QTest::newRow("catalogue cabinet, named, mesh only") << "KX15-90" << true << meshOnly << QString();
        QTest::newRow("catalogue cabinet, named, upper case") << "KX15-90" << true << upper << QString();
        QTest::newRow("catalogue cabinet, read") << "KX15-90" << false << none << QString();
        QTest::newRow("catalogue cabinet, read, installed") << "KX15-90" << false << installed << QString();
        // The expected prefix cannot be worked out from the display name, as "KX15 Array EQ"
        // becomes "kx15-aeq"; it comes from the definition.
        QTest::newRow("catalogue array EQ, named, installed") << "KX15 Array EQ" << true << installed << "kx15-aeq";
        QTest::newRow("catalogue subwoofer, named, installed") << "KS121" << true << installed << "ks121";
        // A catalogue model a default install writes: named and read.
        QTest::newRow("default-install subwoofer, named, installed") << "KS318" << true << installed << "ks318";
        QTest::newRow("default-install subwoofer, named, mesh only") << "KS318" << true << meshOnly << QString();
        // For reading, a default-install model has its prefix even when no folder is passed. Once
        // a folder is passed, its ".phy" file must be there, as the rows below show.
        QTest::newRow("default-install subwoofer, read") << "KS318" << false << none << "ks318";
        QTest::newRow("default-install subwoofer, read, installed") << "KS318" << false << installed << "ks318";
        QTest::newRow("default-install subwoofer, read, mesh only") << "KS318" << false << meshOnly << QString();
        QTest::newRow("default-install subwoofer, read, upper case") << "KS318" << false << upper << QString();
        // Rigging parts are read as a default install's, never named.
        QTest::newRow("gradient frame, read") << "KS221 Gradient Frame" << false << none << "ks221-gradient-frame";
        QTest::newRow("gradient frame, named, installed") << "KS221 Gradient Frame" << true << installed << QString();
        QTest::newRow("top bracket, read, installed") << "KH9 Top Bracket" << false << installed << "kh9-top-bracket";
        QTest::newRow("top bracket, read, mesh only") << "KH9 Top Bracket" << false << meshOnly << QString();
        // Models without files of their own.
        QTest::newRow("facing variant of a catalogue base") << "KS318 (front facing)" << false << none << QString();
        QTest::newRow("grid configuration") << "KX12 Grid (Forward)" << false << none << QString();
        QTest::newRow("microphone") << "Microphone" << true << none << QString();
        // Names the definition does not hold: compared whole and in their letter case.
        QTest::newRow("unknown") << "No Such Model" << false << none << QString();
        QTest::newRow("unknown, named") << "No Such Model" << true << none << QString();
        QTest::newRow("empty") << QString() << false << none << QString();
        QTest::newRow("the prefix as a name") << "ks318" << false << none << QString();
        QTest::newRow("other letter case") << "Ks318" << false << none << QString();
        QTest::newRow("trailing space") << "KS318 " << false << none << QString();
        QTest::newRow("leading space") << " KS318" << false << none << QString();
        QTest::newRow("doubled inner space") << "KX15  Array EQ" << true << none << QString();
    }
    void catalogueFilePrefix()
    {
        QFETCH(QString, model);
        QFETCH(bool, named);
        QFETCH(QString, folder);
        QFETCH(QString, prefix);
        QString installedIn;
        if (!folder.isEmpty()) {
            // The model's own files, as the definition names them, in a folder of their own.
            installedIn = QDir(appDataProductNames()).filePath("prefix-check");
            // A failed comparison returns before the removal at the end, and cleanup() does not
            // touch this folder, so files left from an earlier row are cleared here.
            QDir(installedIn).removeRecursively();
            QVERIFY(QDir().mkpath(installedIn));
            const QelProductModel *m = def.Model(model);
            const QString file = m ? m->FilePrefix() : QString();
            // A name the definition does not hold, or a model without a file prefix, leaves the
            // folder existing but empty.
            if (!file.isEmpty()) {
                // Any text other than these first two ends in the upper-case branch, so a new
                // folder state needs a branch of its own.
                if (folder == "installed")
                    touch(QDir(installedIn).filePath(file + ".phy"));
                else if (folder == "mesh only")
                    touch(QDir(installedIn).filePath(file + ".obj"));
                else
                    touch(QDir(installedIn).filePath(file.toUpper() + ".PHY"));
            }
        }
        const auto use = named ? QelProductNames::CatalogueFiles::Named : QelProductNames::CatalogueFiles::Read;
        QCOMPARE(QelProductNames::CatalogueFilePrefix(model, use, installedIn), prefix);
        // The rule can be asked by name or by model, and both must agree. Names the definition
        // does not hold can only be asked by name.
        if (const QelProductModel *m = def.Model(model))
            QCOMPARE(QelProductNames::CatalogueFilePrefix(*m, use, installedIn), prefix);
        if (!installedIn.isEmpty())
            QDir(installedIn).removeRecursively();
    }

    // The file-prefix table and the model-path table follow that rule for every
    // catalogue-only model of the definition, with its physical data installed
    // and without.
    void catalogueOnlyModelsInTheTables()
    {
        // Collected from the prefixes in the definition, not through CatalogueFilePrefix, so the
        // rule is not used to pick its own test cases.
        QStringList catalogueOnly;
        for (const QelProductModel &m : def.models)
            if (m.prefix.isEmpty() && !m.catalogPrefix.isEmpty())
                catalogueOnly << m.name;
        // Guards against a loop over few or no models, which would pass without checking much.
        QVERIFY(catalogueOnly.size() > 10);
        // The absent case has to run first, because the files created for the installed case stay
        // until cleanup().
        for (const bool installed : {false, true}) {
            if (installed)
                for (const QString &name : catalogueOnly)
                    touch(QDir(speakerDataProductNames()).filePath(def.Model(name)->catalogPrefix + ".phy"));
            QelProductNames names;
            QStringList none;
            const QHash<QString, QString> table = names.GetProductName(none, QStringLiteral("Speaker Data/"));
            for (const QString &name : catalogueOnly) {
                const QelProductModel *m = def.Model(name);
                const QString tag = name + (installed ? " installed" : " absent");
                const QString namedAs =
                    QelProductNames::CatalogueFilePrefix(name, QelProductNames::CatalogueFiles::Named, speakerDataProductNames());
                const QString readAs =
                    QelProductNames::CatalogueFilePrefix(name, QelProductNames::CatalogueFiles::Read, speakerDataProductNames());
                // The folder is passed in both rounds, so without files neither use gives a
                // prefix. With files, naming leaves out rigging, and reading leaves out what a
                // default install does not write.
                QCOMPARE(!namedAs.isEmpty(), installed && m->kind != "rigging");
                QCOMPARE(!readAs.isEmpty(), installed && m->InDefaultInstall());
                // value() gives an empty string for a missing key, so this one comparison covers
                // both the model being named and its prefix not being in the table.
                QVERIFY2(names.filePrefixMap.value(m->catalogPrefix) == (namedAs.isEmpty() ? QString() : name), qPrintable(tag));
                // A model is read from its own files where either use takes it
                // (a named one through the table of known models), else it is
                // the fallback or not listed at all.
                const bool listed = def.knownModels.contains(name);
                // Traced for KS318 when installed: reading gives "ks318", so the path is "Speaker
                // Data/ks318". KX15-90 gives nothing for reading but "kx15-90" for naming, so its
                // path depends on being a known model. The path stays empty for an unlisted model
                // without a readable prefix, which is also what value() returns for a name not in
                // the table.
                QString path;
                if (!readAs.isEmpty())
                    path = "Speaker Data/" + readAs;
                else if (!namedAs.isEmpty() && listed)
                    path = "Speaker Data/" + namedAs;
                else if (listed)
                    path = names.fallbackPath;
                QVERIFY2(table.value(name) == path, qPrintable(tag + ": " + table.value(name)));
            }
        }
    }

    void refusedCatalogues_data()
    {
        // The rows are valid JSON of the wrong type, an object without a "catalog" key, and text
        // that does not parse. All must leave catalogData null and the built-in tables at their
        // plain sizes.
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("array") << QByteArray("[1, 2]");
        QTest::newRow("empty object") << QByteArray("{}");
        QTest::newRow("not json") << QByteArray("{ catalog");
    }
    void refusedCatalogues()
    {
        QFETCH(QByteArray, content);
        QFile f(QDir(appDataProductNames()).filePath("catalog.json"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        // f lives until the end of the test, so it is closed by hand; otherwise the bytes could
        // still be buffered when the next line reads the file.
        f.close();
        QelProductNames names;
        QVERIFY(names.catalogData == nullptr);
        QCOMPARE(names.knownModelList.size(), 115);
        QCOMPARE(names.filePrefixMap.size(), 60);
    }

    void installedFileList()
    {
        touch(QDir(speakerDataProductNames()).filePath("a.obj"));
        // The suffix is matched in either letter case, while the base name keeps its own, so this
        // file is listed as "B".
        touch(QDir(speakerDataProductNames()).filePath("B.OBJ"));
        touch(QDir(speakerDataProductNames()).filePath("c.phy"));
        QDir().mkpath(QDir(speakerDataProductNames()).filePath("d.obj"));  // a folder, not a file
        QelProductNames names;
        names.fileNamesFromFolder();
        QStringList files = names.installedFileList;
        // Sorting removes any dependence on the order of the folder listing. Capitals sort before
        // small letters, hence "B" before "a".
        files.sort();
        QCOMPARE(files, QStringList({"B", "a"}));
        QDir(speakerDataProductNames()).removeRecursively();
        // With the folder gone, a second call must empty the list rather than keep the names found
        // before.
        names.fileNamesFromFolder();
        QVERIFY(names.installedFileList.isEmpty());
    }

    void listsPerWorkspaceMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("flown");
        QTest::addColumn<int>("gradient");
        QTest::addColumn<int>("ground");
        // Without a project the three counts do not follow one single mode: flown and gradient
        // match IN_HOUSE and PUBLIC, but the ground stacks match DEVELOPMENT.
        QTest::newRow("no project") << -1 << 21 << 3 << 9;
        QTest::newRow("DEVELOPMENT") << 0 << 25 << 4 << 9;
        QTest::newRow("IN_HOUSE") << 1 << 21 << 3 << 6;
        QTest::newRow("PUBLIC") << 2 << 21 << 3 << 6;
    }
    void listsPerWorkspaceMode()
    {
        QFETCH(int, mode);
        QFETCH(int, flown);
        QFETCH(int, gradient);
        QFETCH(int, ground);
        setMode(mode);
        QCOMPARE(QelProductNames::GetFlownLoudpeakerDefault().size(), flown);
        const QStringList gradients = QelProductNames::GetGradientFlownSALoudpeakerDefault();
        QCOMPARE(gradients.size(), gradient);
        if (mode == 0)
            QCOMPARE(gradients.first(), def.List("gradientDevelopment").first());
        const QStringList grounds = QelProductNames::GetGroundStackLoudpeakerDefault();
        QCOMPARE(grounds.size(), ground);
        // The count of 9 serves as the sign that the development-only ground stacks are included,
        // so they must be all present or all absent. If the counts in the data rows change, this
        // comparison has to change with them.
        for (const QString &dev : def.List("groundStackDevelopmentOnly"))
            QCOMPARE(grounds.contains(dev), ground == 9);
        // The lists from here on are expected to be the same in each mode, so their values are
        // fixed here instead of being data columns.
        QCOMPARE(QelProductNames::GetKolLoudspeakerDefault(), QStringList({"KOL 32", "KOL 64", "KOL 96"}));
        QCOMPARE(QelProductNames::GetPointSourceLoudpeakerDefault().size(), 12);
        QCOMPARE(QelProductNames::GetNPointSourceLoudpeakerDefault().size(), 4);
        QCOMPARE(QelProductNames::GetIndividualLoudpeakerDefault().size(), 124);
    }

    void installedSingleLoudspeakers()
    {
        const QelProductModel *a = withKind("loudspeaker", true);
        const QelProductModel *sub = withKind("subwoofer", true);
        const QelProductModel *catalogueOnly = withKind("loudspeaker", false);
        QVERIFY(a && sub && catalogueOnly);
        // Eight mesh files go into "Speaker Data", but only four lead to entries: both prefixes of
        // one loudspeaker, the subwoofer and the catalogue's loudspeaker. The microphone, the
        // column, the grid group's file and the unknown file add none.
        for (const QString &base : {a->prefix, sub->prefix, QString("Mic_Object"), QString("kol-32"),
                                    def.gridGroups.first().prefix, QString("unknown-file"), catalogueOnly->catalogPrefix,
                                    QString("second-" + a->prefix)})
            touch(QDir(speakerDataProductNames()).filePath(base + ".obj"));
        // The same subwoofer again in the development folder, with an upper-case suffix, to check
        // that it is not listed twice.
        touch(QDir(developmentDataProductNames()).filePath(sub->prefix + ".OBJ"));
        touch(QDir(developmentDataProductNames()).filePath("dev-only.obj"));
        touch(QDir(developmentDataProductNames()).filePath("kol-64.obj"));
        // The second entry gives a model with a built-in prefix another one, so two installed
        // files lead to the same display name.
        writeCatalogue({speaker(catalogueOnly->name, catalogueOnly->catalogPrefix),
                        speaker(a->name, "second-" + a->prefix)});
        QelProductNames names;
        names.fileNamesFromFolder();
        const QStringList list = names.GetIndivividualLS();
        QCOMPARE(list.count(a->name), 2);        // two installed prefixes of one model
        QCOMPARE(list.count(sub->name), 1);      // in both folders, listed once
        QCOMPARE(list.count(catalogueOnly->name), 1);
        QCOMPARE(list.count("dev-only"), 1);     // development file without prefix: its base name
        // An unmatched file in "Speaker Data" is dropped, whereas one in the development folder is
        // listed by its base name.
        QVERIFY(!list.contains("unknown-file"));
        QVERIFY(!list.contains("Mic_Object"));
        QVERIFY(!list.contains(QelProductNames::KOL32) && !list.contains(QelProductNames::KOL64));
        QVERIFY(!list.contains("kol-64"));
        // Two entries for the first loudspeaker and one each for the subwoofer, the catalogue's
        // model and the development file make five, so nothing else may appear.
        QCOMPARE(list.size(), 5);
        // The development-only model comes after those of "Speaker Data".
        QCOMPARE(list.last(), QStringLiteral("dev-only"));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestProductNames)
#include "tst_product_names.moc"
