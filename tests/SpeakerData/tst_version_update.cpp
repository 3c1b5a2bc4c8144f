// The loudspeaker-data update window: its form, the table's states and choices
// for installed, changed and missing data, the download and removal lists the
// choices make, the status text, the All buttons with their confirmation, OK
// and closing. Catalogues and installed files are generated per case; nothing
// reaches the network.
#include "Application/QelUISettings.h"
#include "MainWindow/QelMessageBox.h"
#include "MainWindow/QelVersionUpdate.h"
#include "SpeakerData/QelSpeakerDataSyncService.h"

#include "CatalogueBytes.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

enum class Installed { Current, Missing, Differs };

// One catalogue entry and how each of its files is installed.
struct EntryVersionUpdate : CatalogueEntry {
    QMap<QString, Installed> state;
};

// A model (".obj", ".phy", ".pol3d") or rigging part (".obj", ".phy") whose
// files are all installed as given unless changed afterwards.
EntryVersionUpdate entry(const QString &prefix, bool rigging = false, Installed all = Installed::Current, int pol3dSize = 5000)
{
    EntryVersionUpdate e;
    e.name = prefix.toUpper() + QStringLiteral(" Model");
    e.prefix = prefix;
    e.rigging = rigging;
    e.files.insert(QStringLiteral(".obj"), content(prefix + QStringLiteral("obj"), 3000));
    e.files.insert(QStringLiteral(".phy"), content(prefix + QStringLiteral("phy"), 700));
    if (!rigging)
        e.files.insert(QStringLiteral(".pol3d"), content(prefix + QStringLiteral("pol3d"), pol3dSize));
    for (const QString &ext : e.files.keys())
        e.state.insert(ext, all);
    return e;
}

QString speakerFolderVersionUpdate()
{
    return QelUISettings::GetInstance()->getAppSpeakerDataDir();
}

QString sizeText(qint64 n)
{
    bool ok = false;
    return QelSpeakerDataSyncService::GetBytesToSizeString(n, ok);
}

} // namespace

class TestVersionUpdate : public QObject
{
    Q_OBJECT

private:
    QList<QelShownMessage> asked;
    QMessageBox::StandardButton answer = QMessageBox::Ok;

    // Writes the catalogue and the installed files, then reads and compares
    // them as a finished interactive fetch does and rebuilds the table.
    static void load(QelVersionUpdate &window, const QList<EntryVersionUpdate> &entries)
    {
        QList<CatalogueEntry> catalogue;
        for (const EntryVersionUpdate &e : entries) {
            catalogue.append(e);
            for (const QString &ext : e.files.keys()) {
                const QByteArray &data = e.files.value(ext);
                const QString path = QDir(speakerFolderVersionUpdate()).filePath(e.prefix + ext);
                switch (e.state.value(ext)) {
                case Installed::Current:
                    QVERIFY(writeFile(path, data));
                    break;
                case Installed::Differs:
                    // Same size, other bytes: only the checksum tells them apart.
                    QVERIFY(writeFile(path, content(QStringLiteral("old ") + e.prefix + ext, data.size())));
                    break;
                case Installed::Missing:
                    QFile::remove(path);
                    break;
                }
            }
        }
        QVERIFY(writeFile(window.service()->localCatalogPath(), catalogueJson(catalogue)));
        window.ReadSpeakerCatalogData();
        QVERIFY(window.service()->catalogData());
        window.service()->ValidateSpeakerFileData();
        window.UpdateSpeakerTableUI();
    }

    static QTableWidget *table(QelVersionUpdate &window)
    {
        return window.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    }

    static QComboBox *chooser(QelVersionUpdate &window, int row)
    {
        return qobject_cast<QComboBox *>(table(window)->cellWidget(row, 2));
    }

    static QStringList choices(QelVersionUpdate &window, int row)
    {
        QStringList out;
        QComboBox *combo = chooser(window, row);
        for (int i = 0; combo && i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }

    static QString nameAt(QelVersionUpdate &window, int row)
    {
        auto *label = qobject_cast<QLabel *>(table(window)->cellWidget(row, 0));
        return label ? label->text() : QString();
    }

    // Which state picture the row's state button shows.
    static QString iconAt(QelVersionUpdate &window, int row)
    {
        auto *button = qobject_cast<QPushButton *>(table(window)->cellWidget(row, 1));
        if (!button || button->icon().isNull())
            return QString();
        const QImage shown = button->icon().pixmap(24, 24).toImage();
        for (const QString &name : {QStringLiteral("Checkmark"), QStringLiteral("Refresh"), QStringLiteral("Cross")})
            if (QIcon(QStringLiteral(":/Images/%1_Large.png").arg(name)).pixmap(24, 24).toImage() == shown)
                return name;
        return QStringLiteral("other");
    }

    static QPushButton *button(QelVersionUpdate &window, const QString &name)
    {
        return window.findChild<QPushButton *>(name);
    }

    static QString status(QelVersionUpdate &window)
    {
        return window.findChild<QLabel *>(QStringLiteral("downloadStatusLabel"))->text();
    }

private slots:
    void initTestCase()
    {
        QelMessageBox::SetHook([this](const QelShownMessage &shown) {
            asked << shown;
            return answer;
        });
    }

    void init()
    {
        QDir(speakerFolderVersionUpdate()).removeRecursively();
        QVERIFY(QDir().mkpath(speakerFolderVersionUpdate()));
        asked.clear();
        answer = QMessageBox::Ok;
    }

    void cleanupTestCase()
    {
        QelMessageBox::SetHook({});
    }

    void form()
    {
        QelVersionUpdate window;
        QCOMPARE(window.objectName(), QStringLiteral("QelVersionUpdate"));
        QCOMPARE(window.windowTitle(), QStringLiteral("KELD 3D Software Update"));
        QCOMPARE(window.size(), QSize(700, 675));
        QCOMPARE(window.minimumSize(), QSize(700, 675));
        QCOMPARE(window.maximumSize(), QSize(700, 675));
        QCOMPARE(window.windowModality(), Qt::ApplicationModal);
        QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(window.windowFlags() & Qt::MSWindowsFixedSizeDialogHint);

        const QList<std::pair<QString, QString>> groups = {{"keld3DGroupBox", "KELD 3D"},
                                                           {"onlineHelpGroupBox", "Online Help"},
                                                           {"loudspeakerDataGroupBox", "Loudspeaker Data"}};
        for (const auto &group : groups) {
            auto *box = window.findChild<QGroupBox *>(group.first);
            QVERIFY2(box, qPrintable(group.first));
            QCOMPARE(box->title(), group.second);
        }
        const QList<std::pair<QString, QString>> buttons = {
            {"pushButton", "Update"},      {"pushButton_2", "Update"},    {"updateAllBtn", "Update All"},
            {"installAllBtn", "Install All"}, {"removeAllBtn", "Remove All"}, {"cancelBtn", "Cancel"},
            {"refreshBtn", "Refresh"},     {"applyBtn", "Apply"},         {"okBtn", "OK"}};
        for (const auto &b : buttons) {
            QPushButton *found = button(window, b.first);
            QVERIFY2(found, qPrintable(b.first));
            QCOMPARE(found->text(), b.second);
        }
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("label"))->text(), QStringLiteral("KELD 3D Update"));
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("label_4"))->text(), QStringLiteral("Online Help Update"));
        QCOMPARE(button(window, "updateAllBtn")->property("InstallUpdateAllBtn").toInt(), 1);
        QCOMPARE(button(window, "installAllBtn")->property("InstallUpdateAllBtn").toInt(), 2);
        QCOMPARE(button(window, "removeAllBtn")->property("InstallUpdateAllBtn").toInt(), 3);
        QCOMPARE(button(window, "okBtn")->size(), QSize(80, 28));
        QCOMPARE(button(window, "cancelBtn")->accessibleName(), QStringLiteral("Push_Btn"));
        for (const char *name : {"applyBtn", "updateAllBtn", "installAllBtn", "removeAllBtn"})
            QVERIFY2(!button(window, name)->isEnabled(), name);

        QTableWidget *t = table(window);
        QCOMPARE(t->columnCount(), 3);
        QCOMPARE(t->horizontalHeaderItem(0)->text(), QStringLiteral("Speaker Type"));
        QCOMPARE(t->horizontalHeaderItem(1)->text(), QStringLiteral("State"));
        QCOMPARE(t->horizontalHeaderItem(2)->text(), QStringLiteral("Action"));
        QCOMPARE(t->horizontalHeader()->sectionSize(1), 46);
        QCOMPARE(t->horizontalHeader()->sectionSize(2), 200);
        QCOMPARE(t->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(t->selectionMode(), QAbstractItemView::NoSelection);
        QVERIFY(!t->showGrid());
        QCOMPARE(t->rowCount(), 0);

        // Closing only hides: the object and its state stay.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!window.close());
        QVERIFY(window.isHidden());
    }

    // Row order, names, state pictures and choices of installed, changed and
    // missing models, with and without a rigging set; the All buttons follow.
    void rowStates()
    {
        QelVersionUpdate window;
        EntryVersionUpdate current = entry(QStringLiteral("cur"));
        EntryVersionUpdate changed = entry(QStringLiteral("chg"));
        changed.state[QStringLiteral(".phy")] = Installed::Differs;
        EntryVersionUpdate missing = entry(QStringLiteral("mis"), false, Installed::Missing);
        load(window, {current, changed, missing});
        QTableWidget *t = table(window);
        // Without rigging parts there is no rigging row: the first model is row 0.
        QCOMPARE(t->rowCount(), 3);
        QCOMPARE(nameAt(window, 0), QStringLiteral("CUR Model"));
        QCOMPARE(iconAt(window, 0), QStringLiteral("Checkmark"));
        QCOMPARE(choices(window, 0), (QStringList{"No Action", "Remove"}));
        QCOMPARE(iconAt(window, 1), QStringLiteral("Refresh"));
        QCOMPARE(choices(window, 1), (QStringList{"No Action", "Update", "Remove"}));
        QCOMPARE(iconAt(window, 2), QStringLiteral("Cross"));
        QCOMPARE(choices(window, 2), (QStringList{"No Action", "Install"}));
        QCOMPARE(t->rowHeight(0), 45);
        for (int row = 0; row < 3; ++row)
            QCOMPARE(chooser(window, row)->currentIndex(), 0);
        for (const char *name : {"updateAllBtn", "installAllBtn", "removeAllBtn"})
            QVERIFY2(button(window, name)->isEnabled(), name);
        QVERIFY(!button(window, "applyBtn")->isEnabled());
        QVERIFY(window.downloadList().isEmpty());

        // With everything current only Remove All is offered; the rigging row
        // comes first, at its own height.
        load(window, {entry(QStringLiteral("rig"), true), current});
        QCOMPARE(t->rowCount(), 2);
        QCOMPARE(nameAt(window, 0), QStringLiteral("Test Rigging"));
        QCOMPARE(t->rowHeight(0), 48);
        QCOMPARE(iconAt(window, 0), QStringLiteral("Checkmark"));
        QCOMPARE(choices(window, 0), (QStringList{"No Action", "Remove"}));
        QCOMPARE(nameAt(window, 1), QStringLiteral("CUR Model"));
        QVERIFY(!button(window, "updateAllBtn")->isEnabled());
        QVERIFY(!button(window, "installAllBtn")->isEnabled());
        QVERIFY(button(window, "removeAllBtn")->isEnabled());
    }

    void riggingWithMissingAndDifferingPart_data()
    {
        QTest::addColumn<bool>("missingFirst");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("differing part later") << true << "Refresh" << QStringList{"Update", "Remove"};
        QTest::newRow("missing part later") << false << "Cross" << QStringList{"Install"};
    }

    // The later part decides the row; whatever it shows, the row's first choice
    // downloads every missing or differing file of every part, and nothing else.
    void riggingWithMissingAndDifferingPart()
    {
        QFETCH(bool, missingFirst);
        QFETCH(QString, icon);
        QFETCH(QStringList, offered);
        EntryVersionUpdate missingPart = entry(QStringLiteral("rmis"), true);
        missingPart.state[QStringLiteral(".obj")] = Installed::Missing;
        EntryVersionUpdate differingPart = entry(QStringLiteral("rdif"), true);
        differingPart.state[QStringLiteral(".phy")] = Installed::Differs;
        EntryVersionUpdate currentPart = entry(QStringLiteral("rcur"), true);
        QList<EntryVersionUpdate> entries{currentPart};
        entries << (missingFirst ? missingPart : differingPart) << (missingFirst ? differingPart : missingPart);
        entries << entry(QStringLiteral("cur"));

        QelVersionUpdate window;
        load(window, entries);
        QCOMPARE(iconAt(window, 0), icon);
        QCOMPARE(choices(window, 0), offered);
        // The rigging row always brings the rigging up to date.
        QStringList expected{missingPart.serverName(".obj"), differingPart.serverName(".phy")};
        QStringList got = window.downloadList();
        expected.sort();
        got.sort();
        QCOMPARE(got, expected);
        QCOMPARE(window.service()->downloadCount(), 2);
        QCOMPARE(window.downloadBytes(), qint64(3000 + 700));
        QVERIFY(button(window, "applyBtn")->isEnabled());
        QCOMPARE(status(window), sizeText(3700) + " will be downloaded to your computer. ");

        // Removing the rigging removes both files of every part.
        if (chooser(window, 0)->findText("Remove") >= 0) {
            chooser(window, 0)->setCurrentText("Remove");
            QCOMPARE(window.removalList(),
                     (QStringList{"rcur.obj", "rcur.phy", entries[1].prefix + ".obj", entries[1].prefix + ".phy",
                                  entries[2].prefix + ".obj", entries[2].prefix + ".phy"}));
            QCOMPARE(window.removalBytes(), qint64(3 * 3700));
            QVERIFY(window.downloadList().isEmpty());
        }
    }

    // A model with one missing and one differing file shows as an update;
    // updating fetches both, as installing would.
    void modelWithMissingAndDifferingFile()
    {
        EntryVersionUpdate model = entry(QStringLiteral("mixed"));
        model.state[QStringLiteral(".obj")] = Installed::Missing;
        model.state[QStringLiteral(".pol3d")] = Installed::Differs;
        QelVersionUpdate window;
        load(window, {model});
        QCOMPARE(iconAt(window, 0), QStringLiteral("Refresh"));
        QCOMPARE(choices(window, 0), (QStringList{"No Action", "Update", "Remove"}));
        QVERIFY(window.downloadList().isEmpty());
        chooser(window, 0)->setCurrentText("Update");
        QCOMPARE(window.downloadList(), (QStringList{model.serverName(".obj"), model.serverName(".pol3d")}));
        QCOMPARE(window.service()->downloadList(), window.downloadList());
        QCOMPARE(window.service()->totalBytesToDownload(), qint64(3000 + 5000));
        QVERIFY(window.removalList().isEmpty());
        QVERIFY(button(window, "applyBtn")->isEnabled());

        // Back to no action: nothing is left chosen.
        chooser(window, 0)->setCurrentText("No Action");
        QVERIFY(window.downloadList().isEmpty());
        QVERIFY(window.service()->downloadList().isEmpty());
        QVERIFY(status(window).isEmpty());
        QVERIFY(!button(window, "applyBtn")->isEnabled());
    }

    void removalOfAModel_data()
    {
        QTest::addColumn<int>("pol3dSize");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("apply");
        QTest::newRow("zero-size directivity") << 0 << QString() << false;
        QTest::newRow("directivity") << 2048 << "2 KB will be removed from your computer. " << true;
    }

    // Removing a model lists its directivity file alone; a removal of zero
    // bytes says nothing and leaves Apply disabled.
    void removalOfAModel()
    {
        QFETCH(int, pol3dSize);
        QFETCH(QString, text);
        QFETCH(bool, apply);
        QelVersionUpdate window;
        load(window, {entry(QStringLiteral("gone"), false, Installed::Current, pol3dSize)});
        chooser(window, 0)->setCurrentText("Remove");
        QCOMPARE(window.removalList(), QStringList{"gone.pol3d"});
        QCOMPARE(window.service()->removalList(), window.removalList());
        QCOMPARE(window.removalBytes(), qint64(pol3dSize));
        QCOMPARE(status(window), text);
        QCOMPARE(button(window, "applyBtn")->isEnabled(), apply);
    }

    void statusText_data()
    {
        QTest::addColumn<qint64>("download");
        QTest::addColumn<qint64>("removal");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("apply");
        QTest::newRow("both") << qint64(1073741824) << qint64(2048)
                              << "1024 MB will be downloaded to your computer. \n2 KB will be removed from your computer. "
                              << true;
        QTest::newRow("download only") << qint64(1) << qint64(0) << "1 Bytes will be downloaded to your computer. "
                                       << true;
        QTest::newRow("removal only") << qint64(0) << qint64(1048576) << "1 MB will be removed from your computer. "
                                      << true;
        QTest::newRow("nothing") << qint64(0) << qint64(0) << "" << false;
    }

    void statusText()
    {
        QFETCH(qint64, download);
        QFETCH(qint64, removal);
        QFETCH(QString, text);
        QFETCH(bool, apply);
        QelVersionUpdate window;
        window.UpdateStatusMessage(download, removal);
        QCOMPARE(status(window), text);
        QCOMPARE(button(window, "applyBtn")->isEnabled(), apply);
    }

    // Remove All on a current catalogue: the question totals what will really
    // go (the directivity files), every model and the rigging choose Remove;
    // Cancel changes nothing.
    void removeAllOnCurrentCatalogue()
    {
        QelVersionUpdate window;
        load(window, {entry(QStringLiteral("rig"), true), entry(QStringLiteral("one"), false, Installed::Current, 1024),
                      entry(QStringLiteral("two"), false, Installed::Current, 3072)});
        answer = QMessageBox::Cancel;
        button(window, "removeAllBtn")->click();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].title, QStringLiteral("KELD 3D"));
        QCOMPARE(asked[0].text, QStringLiteral("The requested removal is 4 KB"));
        QCOMPARE(asked[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
        for (int row = 0; row < 3; ++row)
            QCOMPARE(chooser(window, row)->currentText(), QStringLiteral("No Action"));
        QVERIFY(window.removalList().isEmpty());

        answer = QMessageBox::Ok;
        button(window, "removeAllBtn")->click();
        for (int row = 0; row < 3; ++row)
            QCOMPARE(chooser(window, row)->currentText(), QStringLiteral("Remove"));
        QCOMPARE(window.removalList(), (QStringList{"rig.obj", "rig.phy", "one.pol3d", "two.pol3d"}));
        QCOMPARE(window.removalBytes(), qint64(3700 + 4096));
        QVERIFY(button(window, "applyBtn")->isEnabled());
    }

    void installAndUpdateAll_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("chosen");
        // "chg" differs in its ".phy" (700 bytes); "mis" misses all three files.
        QTest::newRow("update all") << "updateAllBtn" << "Update" << "The requested download is 700 Bytes"
                                    << QStringList{"No Action", "Update", "No Action"};
        QTest::newRow("install all") << "installAllBtn" << "Install"
                                     << "The requested download is " + sizeText(3000 + 700 + 5000)
                                     << QStringList{"No Action", "No Action", "Install"};
    }

    void installAndUpdateAll()
    {
        QFETCH(QString, name);
        QFETCH(QString, choice);
        QFETCH(QString, question);
        QFETCH(QStringList, chosen);
        EntryVersionUpdate changed = entry(QStringLiteral("chg"));
        changed.state[QStringLiteral(".phy")] = Installed::Differs;
        QelVersionUpdate window;
        load(window, {entry(QStringLiteral("cur")), changed, entry(QStringLiteral("mis"), false, Installed::Missing)});
        button(window, name)->click();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text, question);
        QStringList got;
        for (int row = 0; row < 3; ++row)
            got << chooser(window, row)->currentText();
        QCOMPARE(got, chosen);
        QVERIFY(!window.downloadList().isEmpty());
        QVERIFY(window.downloadList().filter(choice == "Update" ? "chg." : "mis.").size()
                == window.downloadList().size());
    }

    // A first installation preselects the default models that are not
    // installed; later tables preselect nothing.
    void firstInstallationPreselectsDefaults()
    {
        QelVersionUpdate window;
        const QStringList defaults = window.service()->defaultModels();
        QCOMPARE(defaults.size(), 4);
        QList<EntryVersionUpdate> entries;
        for (const QString &prefix : defaults)
            entries << entry(prefix, false, Installed::Missing);
        entries << entry(QStringLiteral("other"), false, Installed::Missing);
        window.SetFirstInstallation(true);
        load(window, entries);
        for (int row = 0; row < 4; ++row)
            QCOMPARE(chooser(window, row)->currentText(), QStringLiteral("Install"));
        QCOMPARE(chooser(window, 4)->currentText(), QStringLiteral("No Action"));
        QCOMPARE(window.downloadList().size(), 4 * 3);
        QVERIFY(window.downloadList().filter("other.").isEmpty());
        QVERIFY(button(window, "applyBtn")->isEnabled());

        window.SetFirstInstallation(false);
        window.UpdateSpeakerTableUI();
        for (int row = 0; row < 5; ++row)
            QCOMPARE(chooser(window, row)->currentText(), QStringLiteral("No Action"));
        QVERIFY(window.downloadList().isEmpty());
        QVERIFY(!button(window, "applyBtn")->isEnabled());
    }

    // OK with nothing chosen closes at once; OK with a removal chosen applies it
    // and closes when it is done; a later Apply keeps the window open.
    void okAndApply()
    {
        QelVersionUpdate window;
        load(window, {entry(QStringLiteral("one")), entry(QStringLiteral("two"))});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        button(window, "okBtn")->click();
        QVERIFY(window.isHidden());
        QVERIFY(!window.service()->closeAfterApply);

        window.show();
        chooser(window, 0)->setCurrentText("Remove");
        const int before = window.tableRebuilds();
        QSignalSpy rendered(&window, &QelVersionUpdate::render);
        button(window, "okBtn")->click();
        QVERIFY(status(window).isEmpty());
        QTRY_VERIFY(window.isHidden());
        QVERIFY(!QFile::exists(QDir(speakerFolderVersionUpdate()).filePath("one.pol3d")));
        QVERIFY(QFile::exists(QDir(speakerFolderVersionUpdate()).filePath("one.obj")));
        QCOMPARE(rendered.size(), 1);
        QCOMPARE(rendered[0][0].toStringList(), QStringList{"one"});

        // Opened again, the table is compared afresh; an Apply now stays open.
        window.service()->ValidateSpeakerFileData();
        window.UpdateSpeakerTableUI();
        window.show();
        // A removed model shows as not installed.
        QCOMPARE(iconAt(window, 0), QStringLiteral("Cross"));
        chooser(window, 1)->setCurrentText("Remove");
        const int rebuiltBefore = window.tableRebuilds();
        button(window, "applyBtn")->click();
        QTRY_VERIFY(!QFile::exists(QDir(speakerFolderVersionUpdate()).filePath("two.pol3d")));
        QTRY_COMPARE(window.tableRebuilds(), rebuiltBefore + 1);
        QTest::qWait(50);
        QCOMPARE(window.tableRebuilds(), rebuiltBefore + 1);
        QVERIFY(window.isVisible());
        QVERIFY(before < rebuiltBefore);
        QCOMPARE(iconAt(window, 1), QStringLiteral("Cross"));
        QVERIFY(!window.findChild<QProgressDialog *>(QStringLiteral("removalProgressDialog"))
                || !window.findChild<QProgressDialog *>(QStringLiteral("removalProgressDialog"))->isVisible());

        // A picture of the window to look at.
        const QString dir = qEnvironmentVariable("KELD_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            QVERIFY(window.grab().save(QDir(dir).filePath("version_update.png")));
    }
};

QTEST_MAIN(TestVersionUpdate)
#include "tst_version_update.moc"
