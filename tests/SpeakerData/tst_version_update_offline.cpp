// The update window with no catalogue to answer, opened from the main window's
// Help menu as a user does: it lists every model of the product line from the
// built-in definition with its installed state (and writes nothing to do so),
// installs a model by writing its files here with the data generator of
// keld-speaker-data under a progress dialog, after which the program's model
// tables know the model; it removes the model again as it does for a
// catalogue, updates files an older definition wrote, and a cancelled install
// leaves no half-written file.
#include "Application/QelCryptFile.h"
#include "Application/QelInstallation.h"
#include "Application/QelUISettings.h"
#include "MainWindow/QelHomePage.h"
#include "MainWindow/QelMessageBox.h"
#include "MainWindow/QelVersionUpdate.h"
#include "Prediction/QelPrediction.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelObjFileWriter.h"
#include "SpeakerData/QelPhyFileWriter.h"
#include "SpeakerData/QelPol3dWriter.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelProductNames.h"
#include "SpeakerData/QelSpeakerDataGenerator.h"
#include "SpeakerData/QelSpeakerDataSyncService.h"
#include "SpeakerData/QelSystemObjectManager.h"

#include "LogTail.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

QString speakerFolderOffline()
{
    return QDir(QelUISettings::GetInstance()->getAppSpeakerDataDir()).absolutePath();
}

QString speakerFileOffline(const QString &name)
{
    return QDir(speakerFolderOffline()).filePath(name);
}

// The plain text of an installed, enciphered data file; empty when unreadable.
QByteArray installedTextOffline(const QString &name)
{
    QByteArray content;
    QString error;
    if (!QelCryptFile::ReadWholeFile(speakerFileOffline(name), QelInstallation::FilePassword(), content, &error))
        return QByteArray();
    return content;
}

// Files of the folder that are no whole data file or stamp: a directivity file
// still being written, a save not committed.
QStringList leftoversOffline()
{
    QStringList out;
    for (const QString &name : QDir(speakerFolderOffline()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
        if (!QelSpeakerDataSyncService::IsInstalledFileName(name)
            && name != QLatin1String(QelSpeakerDataGenerator::STAMP_FILE_NAME))
            out << name;
    return out;
}

QStringList stampedFilesOffline()
{
    QFile file(speakerFileOffline(QString::fromLatin1(QelSpeakerDataGenerator::STAMP_FILE_NAME)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("files")).toObject().keys();
}

} // namespace

class TestVersionUpdateOffline : public QObject
{
    Q_OBJECT

    LogTail log;
    QList<QelShownMessage> messages;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    std::unique_ptr<QelHomePage> home;
    // The catalogue's models in catalogue order, and the rigging set's name.
    QStringList models;
    // Two models with the smallest physical and cabinet files, other than the
    // first two and the last (which the listing and the cancel use): the
    // first one of those only the catalogue supplies (no built-in prefix),
    // the second any other.
    QStringList small;

    const QelProductDefinition &definition() const { return QelProductDefinition::BuiltIn(); }
    QelVersionUpdate *window() const { return home->VersionUpdateWindow(); }
    QTableWidget *table() const { return window()->findChild<QTableWidget *>(QStringLiteral("tableWidget")); }
    QPushButton *button(const QString &name) const { return window()->findChild<QPushButton *>(name); }
    QString prefixOf(const QString &model) const { return definition().Model(model)->FilePrefix(); }

    QStringList rowNames() const
    {
        QStringList out;
        for (int row = 0; row < table()->rowCount(); ++row)
            if (auto *label = qobject_cast<QLabel *>(table()->cellWidget(row, 0)))
                out << label->text();
        return out;
    }
    QComboBox *chooser(const QString &name) const
    {
        const int row = rowNames().indexOf(name);
        return row < 0 ? nullptr : qobject_cast<QComboBox *>(table()->cellWidget(row, 2));
    }
    QStringList choices(const QString &name) const
    {
        QStringList out;
        QComboBox *combo = chooser(name);
        for (int i = 0; combo && i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    bool idle() const { return QTest::qWaitFor([this] { return !window()->service()->isBusy(); }, 60000); }

    // A run that reached no catalogue and lists the built-in line tells it
    // by the note above the table alone: no box.
    bool toldNoNetwork()
    {
        auto *note = window()->findChild<QLabel *>(QStringLiteral("builtInNoteLabel"));
        const bool told = messages.isEmpty() && note && note->isVisible();
        if (!messages.isEmpty())
            qWarning("a box was shown: %s", qPrintable(messages.first().text));
        messages.clear();
        return told;
    }

    // Help > Check For Updates..., as the user picks it, up to the finished
    // table; no catalogue answers, which the note above the table tells.
    bool checkForUpdates()
    {
        QMenu *help = home->menuBar()->findChild<QMenu *>(QStringLiteral("menuHelp"));
        QAction *check = home->findChild<QAction *>(QStringLiteral("actionCheck_for_updates"));
        if (!help || !check || !help->actions().contains(check))
            return false;
        const int before = window()->tableRebuilds();
        check->trigger();
        return window()->isVisible()
               && QTest::qWaitFor([&] { return !window()->service()->isBusy() && window()->tableRebuilds() > before; },
                                  20000)
               && QTest::qWaitFor([&] { return !window()->findChild<QProgressDialog *>(); }, 5000) && toldNoNetwork();
    }

    // The generator's bytes of a model's physical and cabinet files.
    static QByteArray phyText(const QelProductModel &model) { return QelPhyFileWriter::Text(model); }
    static QByteArray objText(const QelProductModel &model) { return QelObjFileWriter::Text(model); }

    void screenshot(const QString &name) const
    {
        const QString dir = qEnvironmentVariable("KELD_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            window()->grab().save(QDir(dir).filePath(name));
    }

private slots:
    void initTestCase()
    {
        log.open();
        QVERIFY(definition().IsLoaded());
        // No catalogue anywhere: no address, no override, no local catalogue
        // folder, no catalogue stored by an earlier run.
        QVERIFY(QelInstallation::CatalogueBaseAddress().isEmpty());
        const QString appData = QelUISettings::GetInstance()->getAppDataLocalDir();
        QFile::remove(QDir(appData).filePath(QStringLiteral("catalog.txt")));
        QFile::remove(QDir(appData).filePath(QStringLiteral("catalog.json")));
        QDir(QelSpeakerDataSyncService::DefaultCatalogueFolder()).removeRecursively();
        QDir(speakerFolderOffline()).removeRecursively();
        QVERIFY(QDir().mkpath(speakerFolderOffline()));

        QVector<QPair<qint64, QString>> sizes;
        for (const QelProductCatalogFamily &family : definition().catalogFamilies) {
            for (const QString &name : family.models) {
                const QelProductModel *model = definition().Model(name);
                QVERIFY2(model && model->HasDirectivity(), qPrintable(name));
                models << name;
            }
        }
        for (const QString &name : models.mid(2, models.size() - 3)) {
            const QelProductModel *model = definition().Model(name);
            if (!definition().defaultModels.contains(model->FilePrefix()))
                sizes.append({phyText(*model).size() + objText(*model).size(), name});
        }
        std::sort(sizes.begin(), sizes.end());
        for (const auto &entry : qAsConst(sizes))
            if (small.isEmpty() && definition().Model(entry.second)->prefix.isEmpty())
                small << entry.second;
        for (const auto &entry : qAsConst(sizes))
            if (small.size() == 1 && entry.second != small.first())
                small << entry.second;
        QCOMPARE(small.size(), 2);

        QelMessageBox::SetHook([this](const QelShownMessage &m) {
            messages << m;
            return answer;
        });
        home = std::make_unique<QelHomePage>();
        home->show();
        QVERIFY(QTest::qWaitForWindowExposed(home.get()));
        QVERIFY(idle());
    }

    void init()
    {
        messages.clear();
        answer = QMessageBox::Ok;
    }

    void cleanupTestCase()
    {
        if (home)
            window()->hide();
        home.reset();
        QelMessageBox::SetHook({});
    }

    // Every model of the product line, each with its state; the rigging set
    // first. Listing reads no catalogue and writes nothing.
    void listsTheProductLine()
    {
        // One model fully installed beforehand, one without its directivity
        // (as a removal leaves it); a sparse directivity file stands in.
        const QelProductModel *whole = definition().Model(models.at(0));
        const QelProductModel *partial = definition().Model(models.at(1));
        const QelSpeakerDataGenerator generator(definition(), QelInstallation::FilePassword());
        QString error;
        QVERIFY2(generator.InstallFiles(speakerFolderOffline(),
                                        {whole->FilePrefix() + ".phy", whole->FilePrefix() + ".obj",
                                         partial->FilePrefix() + ".phy", partial->FilePrefix() + ".obj"},
                                        nullptr, &error),
                 qPrintable(error));
        const std::vector<int> noDirections;
        QVERIFY2(generator.WriteDirectivity(*whole, speakerFileOffline(whole->FilePrefix() + ".pol3d"), &noDirections, &error),
                 qPrintable(error));
        const QStringList before = QDir(speakerFolderOffline()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);

        log.mark();
        QVERIFY(checkForUpdates());
        screenshot(QStringLiteral("version_update_offline_list.png"));
        QVERIFY(window()->service()->isBuiltInCatalogue());
        QVERIFY(log.messages().contains(
            QStringLiteral("No speaker data catalogue answered: the built-in product line is listed.")));
        auto *note = window()->findChild<QLabel *>(QStringLiteral("builtInNoteLabel"));
        QVERIFY(note && note->isVisible());
        QVERIFY(note->text().startsWith(QStringLiteral("No loudspeaker catalogue could be reached.")));

        QCOMPARE(rowNames(), QStringList{definition().catalogRiggingName} + models);
        QCOMPARE(choices(models.at(0)), (QStringList{"No Action", "Remove"}));
        QCOMPARE(choices(models.at(1)), (QStringList{"No Action", "Install"}));
        for (const QString &name : models.mid(2))
            QCOMPARE(choices(name), (QStringList{"No Action", "Install"}));
        QVERIFY(button(QStringLiteral("installAllBtn"))->isEnabled());
        QVERIFY(button(QStringLiteral("removeAllBtn"))->isEnabled());
        // Install All asks with the total it would write: every missing file
        // of every model, declined here.
        qint64 missing = 0;
        for (const QString &name : models.mid(1)) {
            const QelProductModel &model = *definition().Model(name);
            missing += qint64(QelBalloon::Pol3dWriter::kFileSize);
            if (name != partial->name)
                missing += phyText(model).size() + objText(model).size();
        }
        answer = QMessageBox::Cancel;
        button(QStringLiteral("installAllBtn"))->click();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().text, QStringLiteral("The requested install writes %1 GB")
                                            .arg(double(missing) / (1024.0 * 1024.0 * 1024.0), 0, 'f', 2));
        QCOMPARE(chooser(models.at(2))->currentText(), QStringLiteral("No Action"));
        messages.clear();
        // The rigging parts are not there: the set is to be installed, as
        // from a catalogue.
        QCOMPARE(choices(definition().catalogRiggingName), QStringList{"Install"});
        QStringList riggingFiles;
        for (const QString &part : definition().catalogRiggingParts)
            riggingFiles << prefixOf(part) + ".obj" << prefixOf(part) + ".phy";
        QCOMPARE(window()->downloadList(), riggingFiles);
        QVERIFY(button(QStringLiteral("applyBtn"))->isEnabled());

        QCOMPARE(QDir(speakerFolderOffline()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), before);
        QVERIFY(!QFileInfo::exists(window()->service()->localCatalogPath()));
        QVERIFY(!QFileInfo::exists(QelSpeakerDataSyncService::DefaultCatalogueFolder()));

        // With the rigging set in place, choosing a model totals what its
        // install writes.
        QVERIFY2(generator.InstallFiles(speakerFolderOffline(), riggingFiles, nullptr, &error), qPrintable(error));
        QVERIFY(checkForUpdates());
        QCOMPARE(choices(definition().catalogRiggingName), (QStringList{"No Action", "Remove"}));
        QVERIFY(window()->downloadList().isEmpty());
        QVERIFY(!button(QStringLiteral("applyBtn"))->isEnabled());
        chooser(models.at(1))->setCurrentText(QStringLiteral("Install"));
        auto *status = window()->findChild<QLabel *>(QStringLiteral("downloadStatusLabel"));
        QCOMPARE(status->text(), QStringLiteral("127 MB will be written to your computer. "));
        QCOMPARE(window()->downloadList(), QStringList{partial->FilePrefix() + ".pol3d"});
        QVERIFY(button(QStringLiteral("applyBtn"))->isEnabled());
        chooser(models.at(1))->setCurrentText(QStringLiteral("No Action"));
        QVERIFY(window()->downloadList().isEmpty());
        QVERIFY(!button(QStringLiteral("applyBtn"))->isEnabled());
    }

    // Install writes the model's three files as keld-speaker-data writes
    // them, the row shows it installed, the model tables hold the model;
    // Remove then takes its directivity file away as for a catalogue.
    void installsAndRemovesAModel()
    {
        const QString name = small.at(0);
        const QelProductModel &model = *definition().Model(name);
        const QString prefix = model.FilePrefix();
        QVERIFY(model.prefix.isEmpty());
        QVERIFY(!QelPrediction::DirectivityInstalled(name));
        QVERIFY(!QelProductNames().filePrefixMap.contains(prefix));
        QVERIFY(checkForUpdates());
        QCOMPARE(choices(name), (QStringList{"No Action", "Install"}));
        for (const char *extension : {".phy", ".obj", ".pol3d"})
            QVERIFY(!QFileInfo::exists(speakerFileOffline(prefix + extension)));

        log.mark();
        chooser(name)->setCurrentText(QStringLiteral("Install"));
        button(QStringLiteral("applyBtn"))->click();
        auto *progress = window()->findChild<QProgressDialog *>(QStringLiteral("progressDialog"));
        QVERIFY(progress && progress->isVisible());
        QVERIFY2(progress->labelText().startsWith(QStringLiteral("Writing loudspeaker data...")),
                 qPrintable(progress->labelText()));
        QCOMPARE(progress->maximum(), 3);
        QVERIFY(window()->service()->isBusy());
        if (!qEnvironmentVariableIsEmpty("KELD_SCREENSHOT_DIR"))
            progress->grab().save(QDir(qEnvironmentVariable("KELD_SCREENSHOT_DIR"))
                                      .filePath(QStringLiteral("version_update_offline_progress.png")));
        QVERIFY(idle());
        QVERIFY(QTest::qWaitFor([&] { return !window()->findChild<QProgressDialog *>(); }, 5000));
        QVERIFY2(messages.isEmpty(), qPrintable(messages.value(0).text));

        QCOMPARE(installedTextOffline(prefix + ".phy"), phyText(model));
        QCOMPARE(installedTextOffline(prefix + ".obj"), objText(model));
        QCOMPARE(QFileInfo(speakerFileOffline(prefix + ".pol3d")).size(), qint64(QelBalloon::Pol3dWriter::kFileSize));
        QCOMPARE(leftoversOffline(), QStringList());
        for (const char *extension : {".phy", ".obj", ".pol3d"})
            QVERIFY(stampedFilesOffline().contains(prefix + extension));
        QVERIFY(log.messages().contains(QStringLiteral("Speaker data install: 3 files written into %1").arg(speakerFolderOffline())));
        QCOMPARE(choices(name), (QStringList{"No Action", "Remove"}));
        screenshot(QStringLiteral("version_update_offline_installed.png"));

        // The program's tables read the new files, as after a download,
        // without a catalogue stored: the prefix names the model, its
        // directivity is found, its mesh and physical data are loaded.
        QVERIFY(!QFileInfo::exists(window()->service()->localCatalogPath()));
        QCOMPARE(QelProductNames().filePrefixMap.value(prefix), name);
        QVERIFY(QelPrediction::DirectivityInstalled(name));
        QelSystemObjectManager *manager = QelSystemObjectManager::GetCurrentInstance();
        QVERIFY(!manager->missingModelList.contains(name));
        QVERIFY(manager->Getval(name));
        LoudSpeakerData *data = manager->GetLoudSpeakerInfo(name);
        QVERIFY(data);
        QVERIFY(data->weight > 0.0);

        // A refresh finds it installed too.
        QVERIFY(checkForUpdates());
        QCOMPARE(choices(name), (QStringList{"No Action", "Remove"}));

        chooser(name)->setCurrentText(QStringLiteral("Remove"));
        button(QStringLiteral("applyBtn"))->click();
        QVERIFY(idle());
        QVERIFY(QTest::qWaitFor([&] { return !window()->findChild<QProgressDialog *>(); }, 5000));
        QVERIFY(!QFileInfo::exists(speakerFileOffline(prefix + ".pol3d")));
        QVERIFY(QFileInfo::exists(speakerFileOffline(prefix + ".phy")));
        QCOMPARE(choices(name), (QStringList{"No Action", "Install"}));
        QVERIFY(!QelPrediction::DirectivityInstalled(name));
        QVERIFY2(messages.isEmpty(), qPrintable(messages.value(0).text));
    }

    // Cancel while a directivity file is being written: that file goes, the
    // whole files written before it stay, the rest is not begun, and the rows
    // still offer the install.
    void cancelLeavesNoHalfWrittenFile()
    {
        const QelProductModel &first = *definition().Model(small.at(1));
        const QelProductModel &second = *definition().Model(models.last());
        QVERIFY(first.name != second.name);
        QVERIFY(checkForUpdates());
        for (const QelProductModel *model : {&first, &second})
            for (const char *extension : {".phy", ".obj", ".pol3d"})
                QVERIFY(!QFileInfo::exists(speakerFileOffline(model->FilePrefix() + extension)));

        log.mark();
        chooser(first.name)->setCurrentText(QStringLiteral("Install"));
        chooser(second.name)->setCurrentText(QStringLiteral("Install"));
        button(QStringLiteral("applyBtn"))->click();
        QPointer<QProgressDialog> progress = window()->findChild<QProgressDialog *>(QStringLiteral("progressDialog"));
        QVERIFY(progress);
        QCOMPARE(progress->maximum(), 6);
        // The first model's physical and cabinet files are written; its
        // directivity file is under way.
        QVERIFY(QTest::qWaitFor([&] { return !progress || progress->value() >= 2; }, 20000));
        QVERIFY(progress);
        QCOMPARE(progress->value(), 2);
        auto *cancel = progress->findChild<QPushButton *>();
        QVERIFY(cancel && cancel->isVisible());
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(idle());
        QVERIFY(QTest::qWaitFor([&] { return !window()->findChild<QProgressDialog *>(); }, 5000));

        QCOMPARE(installedTextOffline(first.FilePrefix() + ".phy"), phyText(first));
        QCOMPARE(installedTextOffline(first.FilePrefix() + ".obj"), objText(first));
        QVERIFY(!QFileInfo::exists(speakerFileOffline(first.FilePrefix() + ".pol3d")));
        for (const char *extension : {".phy", ".obj", ".pol3d"})
            QVERIFY(!QFileInfo::exists(speakerFileOffline(second.FilePrefix() + extension)));
        QCOMPARE(leftoversOffline(), QStringList());
        QVERIFY(!stampedFilesOffline().contains(first.FilePrefix() + ".pol3d"));
        QVERIFY(log.messages().contains(QStringLiteral("Speaker data install cancelled: 2 of 6 files were written.")));
        QCOMPARE(choices(first.name), (QStringList{"No Action", "Install"}));
        QCOMPARE(choices(second.name), (QStringList{"No Action", "Install"}));
        QVERIFY2(messages.isEmpty(), qPrintable(messages.value(0).text));
        // The window stays open for the next choice.
        QVERIFY(window()->isVisible());
    }

    // A file an install wrote under an older definition shows its model as
    // to be updated; Update rewrites it (and writes what is missing) as this
    // definition makes it.
    void outdatedFileIsUpdated()
    {
        const QelProductModel &model = *definition().Model(small.at(1));
        const QString prefix = model.FilePrefix();
        QCOMPARE(installedTextOffline(prefix + ".phy"), phyText(model));
        QVERIFY(!QFileInfo::exists(speakerFileOffline(prefix + ".pol3d")));
        const QString stampPath = speakerFileOffline(QString::fromLatin1(QelSpeakerDataGenerator::STAMP_FILE_NAME));
        QJsonObject root;
        {
            QFile stamp(stampPath);
            QVERIFY(stamp.open(QIODevice::ReadOnly));
            root = QJsonDocument::fromJson(stamp.readAll()).object();
        }
        QJsonObject files = root.value(QStringLiteral("files")).toObject();
        QJsonObject footprint = files.value(prefix + ".phy").toObject();
        const QString current = footprint.value(QStringLiteral("stamp")).toString();
        QVERIFY(!current.isEmpty());
        footprint.insert(QStringLiteral("stamp"), QStringLiteral("an-older-definition"));
        files.insert(prefix + ".phy", footprint);
        root.insert(QStringLiteral("files"), files);
        {
            QFile stamp(stampPath);
            QVERIFY(stamp.open(QIODevice::WriteOnly | QIODevice::Truncate));
            stamp.write(QJsonDocument(root).toJson());
        }

        QVERIFY(checkForUpdates());
        QCOMPARE(choices(model.name), (QStringList{"No Action", "Update", "Remove"}));
        QVERIFY(button(QStringLiteral("updateAllBtn"))->isEnabled());
        chooser(model.name)->setCurrentText(QStringLiteral("Update"));
        QCOMPARE(window()->downloadList(), (QStringList{prefix + ".phy", prefix + ".pol3d"}));
        button(QStringLiteral("applyBtn"))->click();
        QVERIFY(idle());
        QVERIFY(QTest::qWaitFor([&] { return !window()->findChild<QProgressDialog *>(); }, 5000));
        QVERIFY2(messages.isEmpty(), qPrintable(messages.value(0).text));
        QCOMPARE(installedTextOffline(prefix + ".phy"), phyText(model));
        QCOMPARE(QFileInfo(speakerFileOffline(prefix + ".pol3d")).size(), qint64(QelBalloon::Pol3dWriter::kFileSize));
        QFile stamp(stampPath);
        QVERIFY(stamp.open(QIODevice::ReadOnly));
        const QJsonObject written = QJsonDocument::fromJson(stamp.readAll()).object().value(QStringLiteral("files")).toObject();
        QCOMPARE(written.value(prefix + ".phy").toObject().value(QStringLiteral("stamp")).toString(), current);
        QCOMPARE(choices(model.name), (QStringList{"No Action", "Remove"}));
    }

    // The program ending mid-install (its update window deleted): the run is
    // stopped and waited for, the file being written goes.
    void endingMidInstallLeavesNoHalfWrittenFile()
    {
        const QelProductModel &model = *definition().Model(models.last());
        auto update = std::make_unique<QelVersionUpdate>();
        update->show();
        QVERIFY(update->Synch(false));
        QVERIFY(QTest::qWaitFor([&] { return !update->service()->isBusy() && update->tableRebuilds() > 0; }, 20000));
        QVERIFY2(messages.isEmpty(), qPrintable(messages.value(0).text));
        QVERIFY(update->findChild<QLabel *>(QStringLiteral("builtInNoteLabel"))->isVisible());
        QVERIFY(update->service()->isBuiltInCatalogue());
        auto *table = update->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
        QComboBox *combo = nullptr;
        for (int row = 0; row < table->rowCount(); ++row)
            if (qobject_cast<QLabel *>(table->cellWidget(row, 0))->text() == model.name)
                combo = qobject_cast<QComboBox *>(table->cellWidget(row, 2));
        QVERIFY(combo);
        combo->setCurrentText(QStringLiteral("Install"));
        update->findChild<QPushButton *>(QStringLiteral("applyBtn"))->click();
        QPointer<QProgressDialog> progress = update->findChild<QProgressDialog *>(QStringLiteral("progressDialog"));
        QVERIFY(progress);
        QVERIFY(QTest::qWaitFor([&] { return !progress || progress->value() >= 2; }, 20000));
        QVERIFY(update->service()->isBusy());
        update.reset();
        QCOMPARE(installedTextOffline(model.FilePrefix() + ".phy"), phyText(model));
        QVERIFY(!QFileInfo::exists(speakerFileOffline(model.FilePrefix() + ".pol3d")));
        QCOMPARE(leftoversOffline(), QStringList());
        QVERIFY2(messages.isEmpty(), qPrintable(messages.value(0).text));
    }

    // A file that cannot be written is told, and the run stops there: the
    // cabinet file written before it stays whole, the directivity file after
    // it is not begun, and the row still offers the model.
    void failedWriteIsTold()
    {
        const QelProductModel &model = *definition().Model(models.last());
        const QString prefix = model.FilePrefix();
        QVERIFY(!QFileInfo::exists(speakerFileOffline(prefix + ".pol3d")));
        // A folder where the physical-data file goes.
        QVERIFY(QFile::remove(speakerFileOffline(prefix + ".phy")));
        QVERIFY(QFile::remove(speakerFileOffline(prefix + ".obj")));
        QVERIFY(QDir().mkpath(speakerFileOffline(prefix + ".phy")));
        QVERIFY(checkForUpdates());
        log.mark();
        chooser(model.name)->setCurrentText(QStringLiteral("Install"));
        button(QStringLiteral("applyBtn"))->click();
        QVERIFY(idle());
        QVERIFY(QTest::qWaitFor([&] { return !window()->findChild<QProgressDialog *>(); }, 5000));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().kind, QEL_MESSAGE_WARNING);
        QVERIFY2(messages.first().text.startsWith(QStringLiteral("The loudspeaker data could not be written: ")),
                 qPrintable(messages.first().text));
        const QStringList lines = log.messages();
        QVERIFY2(lines.filter(QStringLiteral("Speaker data install failed after 1 of 3 files: ")).size() == 1,
                 qPrintable(lines.join(QLatin1Char('\n'))));
        QVERIFY(QFileInfo(speakerFileOffline(prefix + ".phy")).isDir());
        QCOMPARE(installedTextOffline(prefix + ".obj"), objText(model));
        QVERIFY(!QFileInfo::exists(speakerFileOffline(prefix + ".pol3d")));
        QCOMPARE(leftoversOffline(), QStringList());
        QCOMPARE(choices(model.name), (QStringList{"No Action", "Install"}));
        QVERIFY(QDir(speakerFileOffline(prefix + ".phy")).removeRecursively());
    }
};

QTEST_MAIN(TestVersionUpdateOffline)
#include "tst_version_update_offline.moc"
