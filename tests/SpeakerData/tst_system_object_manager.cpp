// The speaker-data manager over a generated data set: start-up load, missing and
// fallback models, purge of files stored under display names, the development
// folder, rearward grid configurations, wrongly enciphered files, reload and
// release of records, and the built-in microphone resource.
#include "Application/QelCryptFile.h"
#include "Application/QelInstallation.h"
#include "Application/QelTempFolder.h"
#include "Application/QelUISettings.h"
#include "MainWindow/QelMessageBox.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelProductNames.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "SpeakerData/QelObjFileWriter.h"
#include "SpeakerData/QelPhyFileWriter.h"
#include "SpeakerData/QelSpeakerDataGenerator.h"

#include "LogTail.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTest>

#include <vtkCallbackCommand.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>

namespace {

// init() removes this folder with all its content and generates it anew before each test, so the
// settings of a test run must never resolve to a folder whose files are still wanted.
QString speakerDataSystemObjectManager()
{
    return QelUISettings::GetInstance()->getAppSpeakerDataDir();
}
QString developmentDataSystemObjectManager()
{
    // The folder name is spelled out here and has to match the one the manager looks in. With
    // another name the development files would be written but never loaded, and the tests using
    // them would see the installed models.
    return QDir(QelUISettings::GetInstance()->getAppDataLocalDir()).filePath(QStringLiteral("Development Speaker Data"));
}

// Kept at file scope because the VTK callback is a plain function with no access to the test
// object. It is not reset by init(), so a test sets it to false before attaching the observer.
bool deleted = false;
void onDelete(vtkObject *, unsigned long, void *, void *)
{
    deleted = true;
}

} // namespace

// Each test starts from a freshly generated speaker folder and builds its own manager through
// loaded(). Expected sizes and names come from the same product definition the files are generated
// from, so the tests compare what was written with what was read back.
class TestSystemObjectManager : public QObject
{
    Q_OBJECT

private:
    // A reference to the built-in definition, so model pointers taken from it stay usable when the
    // manager is deleted and built again within a test.
    const QelProductDefinition &def = QelProductDefinition::BuiltIn();
    // Filled by the hook set in initTestCase() and emptied by init(), so a test sees just the
    // boxes raised since its own start.
    QList<QelShownMessage> shown;
    // Opened once for the whole run. A test calls mark() right before the load or update whose
    // messages it is about to check, so that messages of earlier loads don't count.
    LogTail log;

    // Walks the default models in their listed order and returns the first of the kind, so a given
    // kind and radiator yield the same model in each test. An empty radiator matches any radiator.
    // Every default prefix has to name a model, as the lookup result is used directly.
    const QelProductModel *model(const QString &kind, const QString &radiator = QString()) const
    {
        for (const QString &prefix : def.defaultModels) {
            const QelProductModel *m = def.ModelByFilePrefix(prefix);
            if (m->kind == kind && (radiator.isEmpty() || m->acoustic.radiator == radiator))
                return m;
        }
        // Callers use the result without a null check, so a kind or radiator they ask for must
        // exist among the default models.
        return nullptr;
    }

    // Drops the current manager first, so the load starts with no records and an empty list of
    // missing models. Pointers obtained from an earlier manager must not be used afterwards; fetch
    // them again from the returned one.
    QelSystemObjectManager *loaded()
    {
        QelSystemObjectManager::DeleteSystemObjectManagerInstance();
        QelSystemObjectManager *manager = QelSystemObjectManager::GetCurrentInstance();
        manager->Initialize();
        return manager;
    }

private slots:
    void initTestCase()
    {
        log.open();
        // Answers every box with Ok at once. The run has no GUI application, so a real message box
        // could neither be shown nor answered.
        QelMessageBox::SetHook([this](const QelShownMessage &m) {
            shown.append(m);
            return QMessageBox::Ok;
        });
    }

    // Qt Test calls this before each test function. Both folders are emptied because tests delete,
    // overwrite and add files in them, and a leftover development file would replace an installed
    // model in the next test.
    void init()
    {
        shown.clear();
        QDir(speakerDataSystemObjectManager()).removeRecursively();
        QDir(developmentDataSystemObjectManager()).removeRecursively();
        QelSpeakerDataGenerator generator(def, QelInstallation::FilePassword());
        QString error;
        // The files are enciphered with the password in force at this moment. A test that changes
        // the password afterwards therefore meets files it can't decipher.
        QVERIFY2(generator.Generate(speakerDataSystemObjectManager(), false, QelSpeakerDataGenerator::Directivity::None, true, nullptr, &error),
                 qPrintable(error));
    }

    void cleanupTestCase()
    {
        QelSystemObjectManager::DeleteSystemObjectManagerInstance();
        // The hook captures this object, so it is taken out before the object goes away.
        QelMessageBox::SetHook(nullptr);
    }

    void loadsTheInstalledModels()
    {
        QelSystemObjectManager *manager = loaded();
        int checked = 0;
        for (const QelProductModel &m : def.models) {
            // Models without a prefix in the definition, and those not among the known names, are
            // neither checked nor counted.
            if (m.prefix.isEmpty() || !def.knownModels.contains(m.name))
                continue;
            systemObject *mesh = manager->Getval(m.name);
            QVERIFY2(mesh && mesh->polyData, qPrintable(m.name));
            // A generated mesh has eight points, which other tests use as the sign that a real
            // model was loaded: an empty model has 0.
            QCOMPARE(mesh->polyData->GetNumberOfPoints(), vtkIdType(8));
            // VTK orders bounds as xmin, xmax, ymin, ymax, zmin, zmax. The model reaches from x =
            // -depth, so a depth of 500 gives bounds[0] = -500, and its highest z is 0.
            QVERIFY(std::fabs(mesh->bounds[0] + m.depth) < 1e-3 && std::fabs(mesh->bounds[5]) < 1e-3);
            LoudSpeakerData *data = manager->GetLoudSpeakerInfo(m.name);
            QVERIFY2(data, qPrintable(m.name));
            QCOMPARE(data->name, m.name);
            QVERIFY(std::fabs(data->depth - m.depth) < 0.01);
            ++checked;
        }
        // Guards against a loop that skips models and still passes. The number has to be adjusted
        // whenever a known model with a prefix is added to or removed from the definition.
        QCOMPARE(checked, 52);
        QVERIFY(manager->missingModelList.isEmpty());
        // Grid configurations carry their grid's data; facing variants their base's.
        const QelProductGridGroup &group = def.gridGroups.first();
        const QelProductModel *grid = def.ModelByFilePrefix(group.prefix);
        for (const QString &member : group.members) {
            QVERIFY(manager->GetLoudSpeakerInfo(member));
            QVERIFY(std::fabs(manager->GetLoudSpeakerInfo(member)->depth - grid->depth) < 0.01);
        }
        const QelProductFacingRow &row = def.facingVariants.first();
        for (const QString &variant : row.variants) {
            // The pointers must differ: a variant owns a record of its own, which lets it carry
            // its own name while the weight is that of the base.
            QVERIFY(manager->Getval(variant) != manager->Getval(row.base));
            QCOMPARE(manager->GetLoudSpeakerInfo(variant)->name, variant);
            QCOMPARE(manager->GetLoudSpeakerInfo(variant)->weight, manager->GetLoudSpeakerInfo(row.base)->weight);
        }
        // Exact, case-sensitive names only.
        const QString upper = def.gridGroups.first().members.first();
        // The name needs both upper- and lower-case letters for this to work. If it had just one
        // case, either toLower() or toUpper() would give the name itself back and the lookup would
        // rightly find it.
        QVERIFY(manager->Getval(upper));
        QVERIFY(!manager->Getval(upper.toLower()));
        QVERIFY(!manager->GetLoudSpeakerInfo(upper.toUpper()));
        QVERIFY(shown.isEmpty());
        // The temporary deciphered copy is gone after loading.
        QVERIFY(!QFileInfo::exists(QDir(QelTempFolder::GetPrivateTempRoot()).filePath("speakerFile")));
        // The system's temporary folder is checked as well as the private one, so the copy may not
        // be left in either place.
        QVERIFY(!QFileInfo::exists(QDir(QDir::tempPath()).filePath("speakerFile")));
    }

    void missingAndFallbackModels()
    {
        const QelProductModel *m = model("loudspeaker", "piston");
        QVERIFY(QFile::remove(QDir(speakerDataSystemObjectManager()).filePath(m->prefix + ".obj")));
        QVERIFY(QFile::remove(QDir(speakerDataSystemObjectManager()).filePath(m->prefix + ".phy")));
        QelSystemObjectManager *manager = loaded();
        QVERIFY(manager->Getval(m->name));
        // A known model without files still gets a record, with an empty mesh instead of a null
        // pointer. Its physical data are null, so callers have to check the two lookups
        // separately.
        QCOMPARE(manager->Getval(m->name)->polyData->GetNumberOfPoints(), vtkIdType(0));
        QVERIFY(!manager->GetLoudSpeakerInfo(m->name));
        QVERIFY(manager->missingModelList.contains(m->name));
        // Known names without files of their own show the built-in microphone.
        systemObject *mic = manager->Getval(QelProductNames::MICROPHONE);
        QVERIFY(mic && mic->polyData->GetNumberOfPoints() > 0);
        QVERIFY(!manager->GetLoudSpeakerInfo(QelProductNames::MICROPHONE));
        // Falling back to the microphone doesn't count as missing. The list is for models that
        // should have files of their own.
        QVERIFY(!manager->missingModelList.contains(QelProductNames::MICROPHONE));
        for (const QelProductModel &k : def.models)
            if (k.kind == "arrayEq" && def.knownModels.contains(k.name)) {
                // Only the number of points is compared, which is enough to tell the microphone
                // from an empty mesh.
                QCOMPARE(manager->Getval(k.name)->polyData->GetNumberOfPoints(), mic->polyData->GetNumberOfPoints());
                QVERIFY(!manager->missingModelList.contains(k.name));
            }
        QVERIFY(shown.isEmpty());
        // Loaded again while still missing, it is listed again.
        QStringList prefixes = {m->prefix};
        manager->UpdateNewSpeakerData(prefixes, false);
        // One entry comes from Initialize() and one from the update: the list is appended to
        // without looking for duplicates.
        QCOMPARE(manager->missingModelList.count(m->name), 2);
    }

    void filesUnderDisplayNamesArePurged()
    {
        const QelProductModel *m = model("loudspeaker", "line");
        // The generated set holds no directivity files to copy, so the .phy file stands in as the
        // source for the .pol3d name. Its content doesn't matter, because the purge goes by file
        // name. QFile::copy never overwrites, so the display name must also differ from the
        // prefix.
        for (const char *ext : {".obj", ".phy", ".pol3d"})
            QVERIFY(QFile::copy(QDir(speakerDataSystemObjectManager()).filePath(m->prefix + ext == QString(m->prefix + ".pol3d")
                                                                 ? m->prefix + ".phy" : m->prefix + ext),
                                QDir(speakerDataSystemObjectManager()).filePath(m->name + ext)));
        // The load itself does the purging, so the returned manager isn't needed.
        loaded();
        for (const char *ext : {".obj", ".phy", ".pol3d"})
            QVERIFY(!QFileInfo::exists(QDir(speakerDataSystemObjectManager()).filePath(m->name + ext)));
        QVERIFY(QFileInfo::exists(QDir(speakerDataSystemObjectManager()).filePath(m->prefix + ".obj")));
    }

    void developmentFolderReplacesModels()
    {
        const QelProductModel *m = model("loudspeaker", "line");
        QDir().mkpath(developmentDataSystemObjectManager());
        // A plain model of a different size, without its own physical data.
        QelProductModel bigger = *m;
        // Only the depth is changed, so the doubled value in the mesh bounds shows which of the
        // two .obj files was read.
        bigger.depth = m->depth * 2.0;
        QFile obj(QDir(developmentDataSystemObjectManager()).filePath(m->prefix + ".obj"));
        QVERIFY(obj.open(QIODevice::WriteOnly));
        // Written as plain text: files in the development folder are read without being
        // enciphered.
        obj.write(QelObjFileWriter::Text(bigger));
        obj.close();
        QelSystemObjectManager *manager = loaded();
        QVERIFY(std::fabs(manager->Getval(m->name)->bounds[0] + bigger.depth) < 1e-3);
        QVERIFY(manager->GetLoudSpeakerInfo(m->name));
        // The replacement works file by file. The mesh now has twice the depth, while the physical
        // data still come from the installed .phy file with the original depth.
        QVERIFY(std::fabs(manager->GetLoudSpeakerInfo(m->name)->depth - m->depth) < 0.01);
        // With its own plain physical data, that is read.
        QFile phy(QDir(developmentDataSystemObjectManager()).filePath(m->prefix + ".phy"));
        QVERIFY(phy.open(QIODevice::WriteOnly));
        phy.write("Depth : 10\n");
        phy.close();
        manager = loaded();
        // Lengths in the file are in inches and the record holds millimetres: 10 * 25.4 = 254. The
        // installed value is no longer used.
        QVERIFY(std::fabs(manager->GetLoudSpeakerInfo(m->name)->depth - 254.0) < 1e-9);
    }

    // Meshes are parsed once per content: a file changed under the same name
    // is read as it now is, and every load gets a mesh of its own that a
    // caller may change without reaching the next load.
    void modelFilesAreReadAsTheyNowAre()
    {
        const QelProductModel *m = model("loudspeaker", "line");
        QDir().mkpath(developmentDataSystemObjectManager());
        const QString path = QDir(developmentDataSystemObjectManager()).filePath(m->prefix + ".obj");
        // The third round returns to the content of the first. Going 2, 3, 2 under one path shows
        // that neither the path nor the latest content decides alone which mesh is used.
        for (const double factor : {2.0, 3.0, 2.0}) {
            QelProductModel sized = *m;
            sized.depth = m->depth * factor;
            QFile obj(path);
            QVERIFY(obj.open(QIODevice::WriteOnly | QIODevice::Truncate));
            obj.write(QelObjFileWriter::Text(sized));
            obj.close();
            // The second load finds the file unchanged, so it covers the case where the content
            // has been parsed before.
            for (int load = 0; load < 2; ++load) {
                QelSystemObjectManager *manager = loaded();
                systemObject *mesh = manager->Getval(m->name);
                QVERIFY(mesh && mesh->polyData);
                QCOMPARE(mesh->polyData->GetNumberOfPoints(), vtkIdType(8));
                double bounds[6];
                mesh->polyData->GetBounds(bounds);
                QVERIFY2(std::fabs(mesh->bounds[0] + sized.depth) < 1e-3, qPrintable(QString::number(mesh->bounds[0])));
                // The record keeps its own copy of the bounds, which must agree with those VTK
                // works out from the mesh. QCOMPARE on doubles is relative, so a bound of 0 in one
                // has to be 0 in the other as well.
                for (int i = 0; i < 6; ++i)
                    QCOMPARE(mesh->bounds[i], bounds[i]);
                QCOMPARE(mesh->center[0], (bounds[0] + bounds[1]) / 2.0);
                // The caller's own copy: moved away, the next load is untouched.
                mesh->polyData->GetPoints()->SetPoint(0, 1e6, 1e6, 1e6);
                // SetPoint() doesn't mark the points as changed. Without Modified(), VTK could go
                // on using bounds it worked out before the move.
                mesh->polyData->GetPoints()->Modified();
            }
        }
    }

    void rearwardGridConfigurations()
    {
        // A development grid file with depth 500 mm, first bottom point at x = -100 mm
        // and the centre of gravity at x = 20 mm, for each group of the mirror table.
        const QVector<QStringList> &groups = def.rearwardMirror;
        QDir().mkpath(developmentDataSystemObjectManager());
        // Finds the file prefix of the grid whose data a configuration uses. Every name in the
        // mirror table is expected to belong to a grid group; for any other name the result is
        // empty and the file name would be only the extension.
        auto gridPrefixOf = [this](const QString &name) {
            for (const QelProductGridGroup &g : def.gridGroups)
                if (g.members.contains(name))
                    return g.prefix;
            return QString();
        };
        for (const QStringList &group : groups)
            for (const QString &member : group) {
                const QString prefix = gridPrefixOf(member);
                QFile phy(QDir(developmentDataSystemObjectManager()).filePath(prefix + ".phy"));
                QVERIFY(phy.open(QIODevice::WriteOnly));
                // The file takes inches, so each millimetre value is divided by 25.4 first: 500 mm
                // is written as about 19.685. The loader multiplies it back, which is why the
                // checks below can use round millimetres.
                phy.write("Depth : " + QelPhyFileWriter::FormatNumber(500.0 / 25.4) + "\nGRP-B-AP1 : " +
                          QelPhyFileWriter::FormatNumber(-100.0 / 25.4) + " 0 0\nCoG : " +
                          QelPhyFileWriter::FormatNumber(20.0 / 25.4) + " 0 0\n");
                phy.close();
                // Several configurations can share one grid file. QFile::copy fails when the
                // target exists, so from the second member on, the existing file counts as
                // success.
                QVERIFY(QFile::copy(QDir(speakerDataSystemObjectManager()).filePath(prefix + ".obj"), QDir(developmentDataSystemObjectManager()).filePath(prefix + ".obj"))
                        || QFileInfo::exists(QDir(developmentDataSystemObjectManager()).filePath(prefix + ".obj")));
            }
        QelSystemObjectManager *manager = loaded();
        for (int g = 0; g < groups.size(); ++g)
            for (const QString &name : groups[g]) {
                LoudSpeakerData *d = manager->GetLoudSpeakerInfo(name);
                QVERIFY2(d, qPrintable(name));
                // The centre of gravity at 20 mm ends at 20 - 500 = -480 mm, measured against the
                // depth of 500 mm. The tolerance absorbs the rounding of the way through inches
                // and text.
                QVERIFY2(std::fabs(d->cog[0] + 480.0) < 1e-3, qPrintable(QString("%1 cog %2 depth %3").arg(name).arg(d->cog[0]).arg(d->depth)));
                // The bottom point at -100 mm ends at -(500 - 100) = -400 mm. For the first two
                // groups of the table it is found in grpBAp4, for the later ones in
                // rearwardGridPoint2, so the order of the groups matters.
                if (g < 2)
                    QVERIFY2(std::fabs(d->grpBAp4[0] + 400.0) < 1e-3, qPrintable(name));
                else
                    QVERIFY2(std::fabs(d->rearwardGridPoint2[0] + 400.0) < 1e-3, qPrintable(name));
            }
        // The forward configuration of the same grid is not mirrored.
        const QString forward = QString(groups.first().first()).replace("Rearward", "Forward");
        // Forward and rearward names share one grid file, so the value stays at 20 mm here
        // although the rearward record made from the same text has -480. A name without the word
        // "Rearward" would pass through the replacement unchanged and fail this check.
        QVERIFY(std::fabs(manager->GetLoudSpeakerInfo(forward)->cog[0] - 20.0) < 1e-3);
    }

    void wronglyEncipheredFilesAreSkipped()
    {
        const QelProductModel *m = model("loudspeaker", "line");
        // The content is what the generator would write for this model. Only the password differs,
        // so the refusal can come from nothing else.
        QVERIFY(QelCryptFile::WriteWholeFile(QDir(speakerDataSystemObjectManager()).filePath(m->prefix + ".phy"), "wrongpassw",
                                             QelPhyFileWriter::Text(*m)));
        QVERIFY(QelCryptFile::WriteWholeFile(QDir(speakerDataSystemObjectManager()).filePath(m->prefix + ".obj"), "wrongpassw",
                                             QelObjFileWriter::Text(*m)));
        log.mark();
        QelSystemObjectManager *manager = loaded();
        QVERIFY(!manager->GetLoudSpeakerInfo(m->name));
        QVERIFY(manager->Getval(m->name));
        QCOMPARE(manager->Getval(m->name)->polyData->GetNumberOfPoints(), vtkIdType(0));
        // The missing list is for absent files. These exist but can't be read, so the log is what
        // tells the user about them.
        QVERIFY(!manager->missingModelList.contains(m->name));
        // Both files are named at level 0: the empty model is explained.
        const QStringList messages = log.messages();
        const QString base = QDir(speakerDataSystemObjectManager()).filePath(m->prefix);
        // QStringList::contains() compares whole entries, so the path and the wording must match
        // the logged message exactly.
        QVERIFY2(messages.contains(base + ".obj is corrupted or not enciphered with the file password; the model is left empty"),
                 qPrintable(messages.join('\n')));
        QVERIFY(messages.contains(base + ".phy is corrupted or not enciphered with the file password; skipped"));
        // The others load as before.
        const QelProductModel *other = model("column");
        QVERIFY(manager->GetLoudSpeakerInfo(other->name));
    }

    // Text that deciphers but is no model: a mesh file where physical data
    // belong, a note where the mesh belongs.
    void filesThatAreNoModelAreNamed()
    {
        const QelProductModel *m = model("loudspeaker", "line");
        const QString base = QDir(speakerDataSystemObjectManager()).filePath(m->prefix);
        // Enciphered with the right password, so deciphering succeeds and the files can only be
        // turned down for what their text holds.
        QVERIFY(QelCryptFile::WriteWholeFile(base + ".phy", QelInstallation::FilePassword(), QelObjFileWriter::Text(*m)));
        QVERIFY(QelCryptFile::WriteWholeFile(base + ".obj", QelInstallation::FilePassword(), "a note, no mesh\n"));
        log.mark();
        QelSystemObjectManager *manager = loaded();
        QVERIFY(!manager->GetLoudSpeakerInfo(m->name));
        QCOMPARE(manager->Getval(m->name)->polyData->GetNumberOfPoints(), vtkIdType(0));
        const QStringList messages = log.messages();
        // Physical data of the wrong kind get the same message as a wrong password, whereas the
        // mesh below has a message of its own.
        QVERIFY2(messages.contains(base + ".phy is corrupted or not enciphered with the file password; skipped"),
                 qPrintable(messages.join('\n')));
        QVERIFY(messages.contains(base + ".obj holds no model; the model is left empty"));
        QVERIFY(manager->GetLoudSpeakerInfo(model("column")->name));
    }

    // Catalogue names reach file operations only as plain display names: a name
    // that is a file prefix, or that holds a separator or "..", is refused, and
    // start-up leaves every installed file in place.
    void catalogueNamesNeverDeleteInstalledFiles()
    {
        const QelProductModel *m = model("loudspeaker", "line");
        const QelProductModel *column = model("column");
        // At start-up, files named after a display name are deleted. A name equal to an installed
        // prefix would aim that purge at the model's real files, and one starting with "../" would
        // lead out of the folder. The fourth entry has a harmless name but a prefix that leaves
        // the folder, and the last one is valid, to show that a refusal doesn't stop the reading.
        const QJsonArray speakers{QJsonObject{{"name", m->prefix}, {"prefix", "other-prefix"}},
                                  QJsonObject{{"name", "../" + column->prefix}, {"prefix", "new-a"}},
                                  QJsonObject{{"name", "Back\\slash"}, {"prefix", "new-b"}},
                                  QJsonObject{{"name", "Escaping Prefix"}, {"prefix", "../new-c"}},
                                  QJsonObject{{"name", "Plain New Model"}, {"prefix", "plain-new"}}};
        // Rigging parts are read by a path of their own through the catalogue, so the name check
        // has to cover them as well as the loudspeakers.
        const QJsonArray parts{QJsonObject{{"name", column->prefix}, {"prefix", column->prefix}}};
        const QJsonObject root{
            {"catalog", QJsonObject{{"rigging", QJsonObject{{"name", "Rigging"}, {"parts", parts}}},
                                    {"speaker_families", QJsonArray{QJsonObject{{"name", "F"}, {"speakers", speakers}}}}}}};
        const QString catalogue = QDir(QelUISettings::GetInstance()->getAppDataLocalDir()).filePath("catalog.json");
        {
            // The block closes the file, and so writes out its content, before the manager reads
            // it.
            QFile f(catalogue);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QJsonDocument(root).toJson());
        }
        // Sorted by name, so that the two listings can be compared entry by entry.
        const QStringList before = QDir(speakerDataSystemObjectManager()).entryList(QDir::Files, QDir::Name);
        log.mark();
        QelSystemObjectManager *manager = loaded();
        QCOMPARE(QDir(speakerDataSystemObjectManager()).entryList(QDir::Files, QDir::Name), before);
        for (const QelProductModel *loadedModel : {m, column}) {
            QCOMPARE(manager->Getval(loadedModel->name)->polyData->GetNumberOfPoints(), vtkIdType(8));
            QVERIFY(manager->GetLoudSpeakerInfo(loadedModel->name));
        }
        const QStringList messages = log.messages();
        for (const QString &refused :
             {QString("catalog.json: model \"%1\" left out: its name is a file prefix").arg(column->prefix),
              QString("catalog.json: model \"%1\" left out: its name is a file prefix").arg(m->prefix),
              QString("catalog.json: model \"../%1\" left out: its name holds a path separator or \"..\"").arg(column->prefix),
              QString("catalog.json: model \"Back\\slash\" left out: its name holds a path separator or \"..\""),
              QString("catalog.json: loudspeaker \"Escaping Prefix\" left out: prefix \"../new-c\" is not a file prefix")})
            QVERIFY2(messages.contains(refused), qPrintable(refused + "\n--\n" + messages.join('\n')));
        // The rest of the catalogue is read.
        QelProductNames names;
        // These names are built here from the catalogue on disk, so this has to come before the
        // file is removed.
        QVERIFY(names.knownModelList.contains("Plain New Model"));
        QCOMPARE(names.filePrefixMap.value("plain-new"), QStringLiteral("Plain New Model"));
        QVERIFY(!names.knownModelList.contains(m->prefix));
        QVERIFY(!names.filePrefixMap.contains("../new-c"));
        // init() doesn't remove the catalogue by name. One left behind would feed its entries to
        // the loads of later tests.
        QVERIFY(QFile::remove(catalogue));
    }

    // One update of many models: every facing variant takes its own base
    // model's mesh and physical data, with the product names (and so
    // "catalog.json") read once for the whole update; a base that only the
    // catalogue names, installed after the first load, reaches its variants
    // without a restart.
    void facingVariantsUpdateWithTheirBases()
    {
        const QelProductModel *late = nullptr;
        for (const QelProductFacingRow &row : def.facingVariants) {
            const QelProductModel *base = def.Model(row.base);
            QVERIFY2(base, qPrintable(row.base));
            // An empty prefix field means the built-in table doesn't tie the model to a file; its
            // file name comes from FilePrefix() instead. The first such base is used for the late
            // installation.
            if (base->prefix.isEmpty() && !late)
                late = base;
        }
        QVERIFY(late && late->InDefaultInstall());
        const QStringList lateFiles = QelSpeakerDataGenerator::ModelFiles(*late);
        // The result isn't checked, so a listed file that was never generated is no failure.
        for (const QString &file : lateFiles)
            QFile::remove(QDir(speakerDataSystemObjectManager()).filePath(file));
        QelSystemObjectManager *manager = loaded();
        // The model was picked from this same table above, so the search finds a row and the
        // iterator can be used directly.
        const auto lateRow = std::find_if(def.facingVariants.cbegin(), def.facingVariants.cend(),
                                                         [late](const QelProductFacingRow &r) { return r.base == late->name; });
        // Without the files of the base there is nothing to take over, so its variants have no
        // physical data either.
        for (const QString &variant : lateRow->variants)
            QVERIFY2(!manager->GetLoudSpeakerInfo(variant), qPrintable(variant));

        // The files installed as an update installs them, then every base updated at once.
        QelSpeakerDataGenerator generator(def, QelInstallation::FilePassword());
        QString error;
        QVERIFY2(generator.InstallFiles(speakerDataSystemObjectManager(), lateFiles, nullptr, &error), qPrintable(error));
        QStringList prefixes;
        int variants = 0;
        for (const QelProductFacingRow &row : def.facingVariants) {
            // FilePrefix() is used instead of the prefix field, which is empty for the late base.
            prefixes << def.Model(row.base)->FilePrefix();
            variants += row.variants.size();
        }
        // Gives the count below its meaning: names read once per variant would log more than ten
        // messages, not one.
        QVERIFY(variants > 10);
        log.mark();
        manager->UpdateNewSpeakerData(prefixes, false);
        // The logged line is the evidence of how often the names are read, so rewording that
        // message breaks this check. Since the mark was set after the first load, only the update
        // is counted.
        QCOMPARE(log.messages().count(QStringLiteral("Initializing the Product names for System Objects.")), 1);

        for (const QelProductFacingRow &row : def.facingVariants) {
            const systemObject *baseMesh = manager->Getval(row.base);
            const LoudSpeakerData *baseData = manager->GetLoudSpeakerInfo(row.base);
            QVERIFY2(baseMesh && baseData, qPrintable(row.base));
            QCOMPARE(baseMesh->polyData->GetNumberOfPoints(), vtkIdType(8));
            QVERIFY(std::fabs(baseData->depth - def.Model(row.base)->depth) < 0.01);
            for (const QString &variant : row.variants) {
                const systemObject *mesh = manager->Getval(variant);
                const LoudSpeakerData *data = manager->GetLoudSpeakerInfo(variant);
                QVERIFY2(mesh && data, qPrintable(variant));
                // Equal bounds with different pointers: the variant has a record of its own, not a
                // second reference to that of the base.
                QVERIFY(mesh != baseMesh);
                QCOMPARE(data->name, variant);
                for (int i = 0; i < 6; ++i)
                    QCOMPARE(mesh->bounds[i], baseMesh->bounds[i]);
                QCOMPARE(data->weight, baseData->weight);
                QCOMPARE(data->depth, baseData->depth);
            }
        }
        // No entry may remain from the load that ran without its files.
        QVERIFY(!manager->missingModelList.contains(late->name));
    }

    // A model a catalogue brings after the first load is named by the new
    // catalogue at the next update: no restart.
    void modelInstalledAfterTheFirstLoadIsNamed()
    {
        const QelProductModel *m = model("loudspeaker", "line");
        const QString catalogue = QDir(QelUISettings::GetInstance()->getAppDataLocalDir()).filePath("catalog.json");
        // The first load must run without a catalogue, otherwise the name could already be known.
        // The result isn't checked because normally there is no such file.
        QFile::remove(catalogue);
        QelSystemObjectManager *manager = loaded();
        const QString name = QStringLiteral("Late Catalogue Model");
        const QString prefix = QStringLiteral("late-catalogue-model");
        // An unknown name gives a null pointer, unlike a known name with missing files, which
        // gives a record with an empty mesh.
        QVERIFY(!manager->Getval(name));

        // Its files (the mesh and physical data of another model) and its catalogue entry.
        for (const char *ext : {".obj", ".phy"})
            QVERIFY(QFile::copy(QDir(speakerDataSystemObjectManager()).filePath(m->prefix + ext),
                                QDir(speakerDataSystemObjectManager()).filePath(prefix + ext)));
        const QJsonArray speakers{QJsonObject{{"name", name}, {"prefix", prefix}}};
        const QJsonObject root{
            {"catalog", QJsonObject{{"rigging", QJsonObject{{"name", "Rigging"}, {"parts", QJsonArray()}}},
                                    {"speaker_families", QJsonArray{QJsonObject{{"name", "F"}, {"speakers", speakers}}}}}}};
        {
            QFile f(catalogue);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QJsonDocument(root).toJson());
        }
        QStringList prefixes = {prefix};
        // The update is given only the prefix. The display name has to come from the catalogue,
        // which must therefore still be on disk during this call.
        manager->UpdateNewSpeakerData(prefixes, false);
        // Removed before the results are checked, because a failing check leaves the function at
        // once and would leave the file to later tests.
        QVERIFY(QFile::remove(catalogue));
        const systemObject *mesh = manager->Getval(name);
        QVERIFY(mesh);
        QCOMPARE(mesh->polyData->GetNumberOfPoints(), vtkIdType(8));
        QVERIFY(std::fabs(mesh->bounds[0] + m->depth) < 1e-3);
        const LoudSpeakerData *data = manager->GetLoudSpeakerInfo(name);
        QVERIFY(data);
        // The physical data were copied from another model, so the name in the record must come
        // from the catalogue entry.
        QCOMPARE(data->name, name);
        QVERIFY(std::fabs(data->depth - m->depth) < 0.01);
        // The model it was copied from is untouched.
        QCOMPARE(manager->GetLoudSpeakerInfo(m->name)->name, m->name);
    }

    // An installation that overrides the file password still shows the
    // microphone built into the program, whose key is the program's own.
    void microphoneSurvivesAnOverriddenFilePassword()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath("installation.ini");
        {
            // QSettings writes its values out when it is destroyed, so the block has to end before
            // the file is loaded.
            QSettings file(ini, QSettings::IniFormat);
            file.setValue("Secrets/FilePassword", "Othrwordsx");
        }
        QelInstallation::Reload(ini);
        QCOMPARE(QelInstallation::FilePassword(), QByteArray("Othrwordsx"));
        // The speaker folder was enciphered by init() with the usual password, so under the
        // overriding one its models can't be deciphered. Only the microphone is checked here.
        QelSystemObjectManager *manager = loaded();
        // Back to the usual settings before the next test, whose init() enciphers its files with
        // whatever password is then in force.
        QelInstallation::Reload();
        QVERIFY(manager->Getval(QelProductNames::MICROPHONE)->polyData->GetNumberOfPoints() > 0);
        QVERIFY(shown.isEmpty());
    }

    void reloadReleasesOldRecords()
    {
        const QelProductModel *m = model("column");
        QelSystemObjectManager *manager = loaded();
        systemObject *before = manager->Getval(m->name);
        QVERIFY(before);
        deleted = false;
        vtkNew<vtkCallbackCommand> callback;
        callback->SetCallback(onDelete);
        // An observer doesn't keep the mesh alive. The event is raised when the last reference
        // goes, so it shows that the old mesh was really released and not just replaced in the
        // table.
        before->polyData->AddObserver(vtkCommand::DeleteEvent, callback);
        QStringList prefixes = {m->prefix};
        manager->UpdateNewSpeakerData(prefixes, false);
        // From here on the old record pointer must not be used; the checks below ask the manager
        // again.
        QVERIFY(deleted);
        QVERIFY(manager->Getval(m->name));
        QCOMPARE(manager->Getval(m->name)->polyData->GetNumberOfPoints(), vtkIdType(8));
        QVERIFY(manager->GetLoudSpeakerInfo(m->name));

        QelSystemObjectManager::DeleteSystemObjectManagerInstance();
        QelSystemObjectManager *fresh = QelSystemObjectManager::GetCurrentInstance();
        // Without Initialize() a new manager knows no names, so the lookup gives null and not an
        // empty mesh.
        QVERIFY(!fresh->Getval(m->name));
        QVERIFY(fresh->missingModelList.isEmpty());
    }

    void unreadableMicrophoneWarnsOnce()
    {
        // The path is a static member and outlives the manager, so it can be set before the load
        // creates a new one. It is put back right after the load, before any check can leave the
        // function.
        QelSystemObjectManager::microphoneModelPath = QDir(speakerDataSystemObjectManager()).filePath("no-such-microphone.obj");
        QelSystemObjectManager *manager = loaded();
        QelSystemObjectManager::microphoneModelPath = QelSystemObjectManager::MICROPHONE_RESOURCE;
        // The microphone and the arrayEq models all fall back to this one file, yet the user sees
        // a single warning and not one per name.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, QEL_MESSAGE_WARNING);
        QCOMPARE(shown.first().text, QelSystemObjectManager::MICROPHONE_WARNING);
        // Every name on the fallback path gets the (empty) result.
        QCOMPARE(manager->Getval(QelProductNames::MICROPHONE)->polyData->GetNumberOfPoints(), vtkIdType(0));
        // Maps a model name to the path to read. The fallback path in place of a real file asks
        // for the built-in microphone.
        QHash<QString, QString> request = {{QelProductNames::MICROPHONE, QelProductNames::FALLBACK_PATH}};
        QelSystemObjectManager::microphoneModelPath = QDir(speakerDataSystemObjectManager()).filePath("no-such-microphone.obj");
        manager->ReadSpeakerData(request, false);
        QelSystemObjectManager::microphoneModelPath = QelSystemObjectManager::MICROPHONE_RESOURCE;
        // Still 1: the second failed attempt by the same manager stays silent.
        QCOMPARE(shown.size(), 1);
    }

    void builtInMicrophoneResource()
    {
        QByteArray content;
        // The resource has a password of its own, separate from FilePassword(), which an
        // installation may override.
        QVERIFY(QelCryptFile::ReadWholeFile(QelSystemObjectManager::MICROPHONE_RESOURCE,
                                            QelInstallation::ResourceFilePassword(), content));
        // Compared byte for byte, so any change to MicrophoneText() also requires the resource to
        // be made anew.
        QCOMPARE(content, QelObjFileWriter::MicrophoneText());
    }
};

// Runs with a QCoreApplication only, so no display is needed, but nothing in these tests may
// create a widget.
QTEST_GUILESS_MAIN(TestSystemObjectManager)
#include "tst_system_object_manager.moc"
