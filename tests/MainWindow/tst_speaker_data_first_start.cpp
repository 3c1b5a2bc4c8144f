// The loudspeaker data of a first start, as a user meets it in a fresh home: the progress
// dialog comes up, its bar advances, Cancel leaves a folder with no half-written file whose
// stamp tells the truth, the next run offers the rest; a folder that holds the data (written by
// the tool's install, as scripts/run does, or by a finished run) shows nothing.
#include "Application/QelInstallation.h"
#include "Application/QelQuitSignals.h"
#include "Application/QelUISettings.h"
#include "MainWindow/QelMessageBox.h"
#include "MainWindow/QelSpeakerDataFirstStart.h"
#include "SpeakerData/QelPol3dWriter.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelSpeakerDataGenerator.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>

namespace {

using DirectivityFirstStart = QelSpeakerDataGenerator::Directivity;
using OutcomeFirstStart = QelSpeakerDataFirstStart::Outcome;

// What a test saw of the progress dialog while a run went on.
struct SeenDialogFirstStart {
    bool shown = false;
    bool modal = false;
    int maximum = -1;
    QList<int> values;
    bool cancelClicked = false;
};

QProgressDialog *shownDialogFirstStart()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<QProgressDialog *>(w))
            if (dialog->objectName() == QLatin1String(QelSpeakerDataFirstStart::PROGRESS_DIALOG_NAME)
                && dialog->isVisible())
                return dialog;
    return nullptr;
}

// Runs the first start on folder while a timer watches the dialog; with cancelAfter >= 0 it
// clicks Cancel once the bar has passed that many files.
OutcomeFirstStart runWatchedFirstStart(const QString &folder, const QelProductDefinition &definition,
                                       SeenDialogFirstStart *seen, int cancelAfter)
{
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QProgressDialog *dialog = shownDialogFirstStart();
        if (!dialog)
            return;
        seen->shown = true;
        seen->modal = dialog->windowModality() == Qt::ApplicationModal;
        seen->maximum = dialog->maximum();
        if (seen->values.isEmpty() || seen->values.last() != dialog->value())
            seen->values << dialog->value();
        if (cancelAfter >= 0 && !seen->cancelClicked && dialog->value() > cancelAfter) {
            if (auto *button = dialog->findChild<QPushButton *>()) {
                seen->cancelClicked = true;
                QTest::mouseClick(button, Qt::LeftButton);
            }
        }
    });
    watch.start();
    return QelSpeakerDataFirstStart::Run(folder, definition);
}

QJsonObject stampFirstStart(const QString &folder)
{
    QFile f(QDir(folder).filePath(QString::fromLatin1(QelSpeakerDataGenerator::STAMP_FILE_NAME)));
    if (!f.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(f.readAll()).object();
}

// Every file of the folder is whole: no temporary file of a write, each file the stamp names
// exists with the size it recorded, and each directivity file has its full length.
void checkConsistentFirstStart(const QString &folder)
{
    const QDir dir(folder);
    const QStringList all = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : all) {
        QVERIFY2(!name.endsWith(QLatin1String(".part")), qPrintable(name));
        if (name.endsWith(QLatin1String(".pol3d")))
            QCOMPARE(QFileInfo(dir.filePath(name)).size(), qint64(QelBalloon::Pol3dWriter::kFileSize));
    }
    const QJsonObject files = stampFirstStart(folder).value("files").toObject();
    for (auto it = files.begin(); it != files.end(); ++it) {
        const QFileInfo info(dir.filePath(it.key()));
        QVERIFY2(info.exists(), qPrintable(it.key()));
        QCOMPARE(info.size(), qint64(it.value().toObject().value("size").toDouble()));
    }
    for (const QString &name : all)
        if (name != QLatin1String(QelSpeakerDataGenerator::STAMP_FILE_NAME))
            QVERIFY2(files.contains(name), qPrintable(name));
}

} // namespace

class TestSpeakerDataFirstStart : public QObject
{
    Q_OBJECT

    QTemporaryDir scratch;
    QelProductDefinition builtIn;
    // The built-in line with a single directivity file in its default install.
    QelProductDefinition small;
    QList<QelShownMessage> shown;

private slots:
    void initTestCase()
    {
        QVERIFY(scratch.isValid());
        QString error;
        QVERIFY2(builtIn.Load(QelProductDefinition::DefaultPath(), &error), qPrintable(error));
        QFile file(QelProductDefinition::DefaultPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
        root.insert("defaultModels", QJsonArray{root.value("defaultModels").toArray().first()});
        root.insert("pageDefaultDirectivity", QJsonArray());
        const QString path = scratch.filePath(QStringLiteral("small.json"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QJsonDocument(root).toJson());
        out.close();
        QVERIFY2(small.Load(path, &error), qPrintable(error));
        QCOMPARE(QelSpeakerDataGenerator(small, QByteArray()).DirectivityFiles(DirectivityFirstStart::Defaults).size(), 1);
        QelMessageBox::SetHook([this](const QelShownMessage &message) {
            shown << message;
            return QMessageBox::Ok;
        });
    }

    void init() { shown.clear(); }

    void cleanupTestCase() { QelMessageBox::SetHook({}); }

    // The application's own folder in the test's fresh home, with the product line itself.
    void cancelLeavesAWholeFolderAndTheNextStartOffersTheRest()
    {
        const QString folder = QelUISettings::GetInstance()->getAppSpeakerDataDir();
        const QelSpeakerDataGenerator generator(builtIn, QelInstallation::FilePassword());
        const QStringList before = generator.Pending(folder, DirectivityFirstStart::Defaults);
        QVERIFY(before.size() > 100);
        QVERIFY(before.contains(generator.DirectivityFiles(DirectivityFirstStart::Defaults).first()));

        SeenDialogFirstStart seen;
        QCOMPARE(runWatchedFirstStart(folder, builtIn, &seen, 2), OutcomeFirstStart::Cancelled);
        QVERIFY(seen.shown);
        QVERIFY(seen.modal);
        QCOMPARE(seen.maximum, before.size());
        QVERIFY(seen.cancelClicked);
        // The bar advanced file by file, never back.
        QVERIFY2(seen.values.size() >= 2 && seen.values.last() > 2, qPrintable(QString::number(seen.values.size())));
        for (int i = 1; i < seen.values.size(); ++i)
            QVERIFY(seen.values.at(i) > seen.values.at(i - 1));
        QVERIFY(!shownDialogFirstStart());

        // Said once, through the message hook, with the counts.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, QEL_MESSAGE_INFORMATION);
        const QStringList after = generator.Pending(folder, DirectivityFirstStart::Defaults);
        const int written = before.size() - after.size();
        QVERIFY(written > 2 && !after.isEmpty());
        QVERIFY2(shown.first().text.startsWith(QStringLiteral("%1 of the %2 loudspeaker data files were written")
                                                   .arg(written)
                                                   .arg(before.size())),
                 qPrintable(shown.first().text));
        checkConsistentFirstStart(folder);
        for (const QString &name : after)
            QVERIFY2(!QFileInfo::exists(QDir(folder).filePath(name)), qPrintable(name));

        // The next start offers exactly what is left.
        SeenDialogFirstStart next;
        QCOMPARE(runWatchedFirstStart(folder, builtIn, &next, 0), OutcomeFirstStart::Cancelled);
        QVERIFY(next.shown);
        QCOMPARE(next.maximum, after.size());
        checkConsistentFirstStart(folder);
    }

    // A folder the tool's install filled (scripts/run) and a folder a finished run filled show
    // nothing and say nothing.
    void dataPresentShowNothing_data()
    {
        QTest::addColumn<bool>("byTheTool");
        QTest::newRow("written by keld-speaker-data install") << true;
        QTest::newRow("written by an earlier first start") << false;
    }

    void dataPresentShowNothing()
    {
        QFETCH(bool, byTheTool);
        const QString folder = scratch.filePath(byTheTool ? QStringLiteral("tool") : QStringLiteral("run"));
        if (byTheTool) {
            QString error;
            QVERIFY2(QelSpeakerDataGenerator(small, QelInstallation::FilePassword())
                         .Install(folder, DirectivityFirstStart::Defaults, false, nullptr, &error),
                     qPrintable(error));
        } else {
            SeenDialogFirstStart first;
            QCOMPARE(runWatchedFirstStart(folder, small, &first, -1), OutcomeFirstStart::Installed);
            QVERIFY(first.shown);
            QVERIFY(!first.values.isEmpty());
            QVERIFY(shown.isEmpty());
            checkConsistentFirstStart(folder);
        }
        QVERIFY(QelSpeakerDataGenerator(small, QelInstallation::FilePassword())
                    .Pending(folder, DirectivityFirstStart::Defaults)
                    .isEmpty());
        SeenDialogFirstStart again;
        QCOMPARE(runWatchedFirstStart(folder, small, &again, -1), OutcomeFirstStart::UpToDate);
        QVERIFY(!again.shown);
        QVERIFY(shown.isEmpty());
    }

    // A folder that cannot be made is reported through the message hook and writes nothing.
    void unwritableFolderIsSaid()
    {
        const QString blocker = scratch.filePath(QStringLiteral("a file"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        SeenDialogFirstStart seen;
        QCOMPARE(runWatchedFirstStart(blocker + QStringLiteral("/Speaker Data"), small, &seen, -1),
                 OutcomeFirstStart::Failed);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, QEL_MESSAGE_ERROR);
        QVERIFY2(shown.first().text.startsWith(QStringLiteral("The loudspeaker data could not be written: ")),
                 qPrintable(shown.first().text));
        QVERIFY(!shownDialogFirstStart());
    }

    // SIGTERM (a log-out, kill -TERM) during the run, with the program's handler that ends the
    // application: the writing stops as on Cancel, whole files kept and stamped, nothing said,
    // and the run tells its caller to end. Last: once told to end, the application runs no
    // further event loop of its own.
    void quitSignalEndsTheRunAsCancelDoes()
    {
        QVERIFY(QelQuitSignals::Install([] { QApplication::quit(); }));
        const QString folder = scratch.filePath(QStringLiteral("told to end"));
        const QelSpeakerDataGenerator generator(builtIn, QelInstallation::FilePassword());
        const QStringList before = generator.Pending(folder, DirectivityFirstStart::Defaults);
        bool raised = false;
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QProgressDialog *dialog = shownDialogFirstStart();
            if (dialog && !raised && dialog->value() > 2) {
                raised = true;
                ::raise(SIGTERM);
            }
        });
        watch.start();
        QCOMPARE(QelSpeakerDataFirstStart::Run(folder, builtIn), OutcomeFirstStart::Quit);
        QVERIFY(raised);
        QVERIFY(!shownDialogFirstStart());
        QVERIFY(shown.isEmpty());
        checkConsistentFirstStart(folder);
        const QJsonObject files = stampFirstStart(folder).value("files").toObject();
        for (auto it = files.begin(); it != files.end(); ++it) {
            QVERIFY2(!it.value().toObject().contains("writing"), qPrintable(it.key()));
            QCOMPARE(it.value().toObject().value("stamp").toString().toLatin1(), generator.Stamp());
        }
        const QStringList after = generator.Pending(folder, DirectivityFirstStart::Defaults);
        QVERIFY2(files.size() > 2 && !after.isEmpty(), qPrintable(QString::number(files.size())));
        QCOMPARE(after.size(), before.size() - files.size());
    }
};

QTEST_MAIN(TestSpeakerDataFirstStart)
#include "tst_speaker_data_first_start.moc"
