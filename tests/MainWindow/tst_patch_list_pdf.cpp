// The processor patch list written as PDF by the main window: the save
// dialog and the questions answered through the hooks, the file read back
// (pages counted in the file, their text and page size read by poppler's
// tools): one page per processor page in order, for a new and for an
// existing file with their two closing messages; a cancel or a No writing
// nothing; a file in use, a folder that takes no new file and a folder of
// the chosen name each ending with a message and never with success, the
// old file's bytes as they were.
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/Plots/PlotExportFixture.h"
#include "tests/PermissionsBind.h"

#include "Application/QelUISettings.h"
#include "MainWindow/QelFileDialog.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <cerrno>
#include <cstring>
#include <memory>

using PlotExportFixture::Run;
using PlotExportFixture::Tool;

namespace {

// A page as the processor window writes one: a heading and the output table.
QString ProcessorPage(const QString &processor, const QString &label, const QString &loudspeakers)
{
    return QStringLiteral("<h2>%1</h2><table border=\"1\"><tr><th>ID</th><th>Output Label</th>"
                          "<th>Loudspeakers</th></tr><tr><td>1</td><td>%2</td><td>%3</td></tr></table>")
        .arg(processor, label, loudspeakers);
}

const QStringList threePages{ProcessorPage("Frontzone", "Output Channel 1", "Mainhang"),
                             ProcessorPage("Delaytower", "Output Channel 1", "Towerleft"),
                             ProcessorPage("Subwoofers", "Output Channel 2", "Gradientrow")};
const QStringList headings{"Frontzone", "Delaytower", "Subwoofers"};

QByteArray BytesPatchListPdf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Page objects of the file, not its page tree ("/Type /Pages").
int PageObjects(const QByteArray &pdf)
{
    const QByteArray type("/Type /Page");
    int count = 0;
    for (int at = pdf.indexOf(type); at >= 0; at = pdf.indexOf(type, at + type.size())) {
        const int next = at + type.size();
        if (next >= pdf.size() || !std::isalpha(static_cast<unsigned char>(pdf[next])))
            ++count;
    }
    return count;
}

QString PageText(const QString &pdf, int page)
{
    const PlotExportFixture::ToolRun run =
        Run(Tool("pdftotext"), {"-f", QString::number(page), "-l", QString::number(page), "-layout", pdf, "-"});
    return run.ok ? run.output : QStringLiteral("<pdftotext failed: %1>").arg(run.output);
}

const QString oldBytes = QStringLiteral("%PDF-1.4 an earlier patch list that must survive\n");

} // namespace

class TestPatchListPdf : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;
    std::unique_ptr<QTemporaryDir> dir;
    QList<QelFileDialogRequest> requests;
    QString answer;
    QMessageBox::StandardButton questionReply = QMessageBox::Yes;
    // The place the first export starts from in the window as built.
    QString builtPatchListFolder;

    QelHomePage *Window() const { return f->window.get(); }

    void Answer(const QString &path, QMessageBox::StandardButton reply = QMessageBox::Yes)
    {
        answer = path;
        questionReply = reply;
    }

    QStringList Texts() const
    {
        QStringList texts;
        for (const QelShownMessage &message : f->shown)
            texts << message.text;
        return texts;
    }

    static QString Exists(const QString &path)
    {
        return QStringLiteral(" File ") + path + QStringLiteral(" already exists. Do you want to overwrite it ?");
    }

    // The messages of a failed export: the question when the file was there,
    // then one box of the kind, never a success; the old bytes unchanged.
    void CheckRefused(const QString &path, bool asked, QelMessageType kind, const QString &start,
                      const QByteArray &before)
    {
        int next = 0;
        if (asked) {
            QVERIFY(f->shown.size() >= 1);
            QCOMPARE(f->shown[0].kind, QEL_MESSAGE_QUESTION);
            QCOMPARE(f->shown[0].text, Exists(path));
            next = 1;
        }
        QCOMPARE(f->shown.size(), next + 1);
        QCOMPARE(f->shown[next].kind, kind);
        QVERIFY2(f->shown[next].text.startsWith(start), qPrintable(f->shown[next].text));
        QVERIFY(!Texts().contains(QStringLiteral("Patch List Saved Successfully")));
        QVERIFY(!Texts().contains(QStringLiteral("Patch List Updated Successfully")));
        if (!before.isNull())
            QCOMPARE(BytesPatchListPdf(path), before);
    }

private slots:
    // One main window for the program; every case starts where a freshly
    // built one starts it (InventoryWindow::StartNextCase), the place the
    // next export starts from as built: no command of the window forgets a
    // chosen place, so it is put back by hand.
    void initTestCase()
    {
        QVERIFY2(!Tool("pdftotext").isEmpty() && !Tool("pdfinfo").isEmpty(),
                 "pdftotext or pdfinfo is missing: scripts/setup installs poppler-utils");
        f.reset(new InventoryWindow);
        builtPatchListFolder = Window()->lastPatchListFolder;
    }

    void cleanupTestCase() { f.reset(); }

    void init()
    {
        Window()->lastPatchListFolder = builtPatchListFolder;
        f->StartNextCase();
        dir.reset(new QTemporaryDir);
        QVERIFY(dir->isValid());
        requests.clear();
        Answer(QString());
        QelFileDialog::SetHook([this](const QelFileDialogRequest &request) {
            requests << request;
            return answer;
        });
        QelMessageBox::SetHook([this](const QelShownMessage &message) {
            f->shown << message;
            return message.kind == QEL_MESSAGE_QUESTION ? questionReply : QMessageBox::Ok;
        });
    }

    void cleanup()
    {
        QelFileDialog::SetHook({});
        dir.reset();
    }

    void threeProcessorsMakeThreePages_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("closing");
        QTest::newRow("new file") << false << "Patch List Saved Successfully";
        QTest::newRow("existing file") << true << "Patch List Updated Successfully";
    }
    void threeProcessorsMakeThreePages()
    {
        QFETCH(bool, existing);
        QFETCH(QString, closing);
        const QString path = dir->filePath("patch list.pdf");
        if (existing)
            QVERIFY(WriteBytes(path, oldBytes.toLatin1()));
        Answer(path);

        Window()->createPatchListPDF(threePages);

        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].kind, QelFileDialogRequest::Save);
        QCOMPARE(requests[0].caption, QStringLiteral("Export Processor Patch List As"));
        QCOMPARE(requests[0].filter, QStringLiteral("PDF files (*.pdf)"));
        // The documents folder when there is one, else home, proposing the
        // project's patch list.
        const QString documents = QelUISettings::GetInstance()->GetUserDataDirectory();
        QCOMPARE(requests[0].folder, (QFileInfo(documents).isDir() ? documents : QDir::homePath()) + QLatin1Char('/')
                                         + Window()->currentProject->projectName + QStringLiteral(" Patch List.pdf"));
        QCOMPARE(Window()->lastPatchListFolder, path);

        QStringList expected;
        if (existing)
            expected << Exists(path);
        expected << closing;
        QCOMPARE(Texts(), expected);
        QCOMPARE(f->shown.last().kind, QEL_MESSAGE_INFORMATION);

        const QByteArray pdf = BytesPatchListPdf(path);
        QVERIFY(pdf.startsWith("%PDF"));
        QCOMPARE(PageObjects(pdf), 3);
        const PlotExportFixture::ToolRun info = Run(Tool("pdfinfo"), {path});
        QVERIFY2(info.ok, qPrintable(info.output));
        QVERIFY2(info.output.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\b"))), qPrintable(info.output));
        QVERIFY2(info.output.contains(QStringLiteral("(A4)")), qPrintable(info.output));
        // Each page holds its own processor and no other, in inventory order.
        for (int page = 1; page <= 3; ++page) {
            const QString text = PageText(path, page);
            for (int i = 0; i < headings.size(); ++i)
                QVERIFY2(text.contains(headings[i]) == (i == page - 1), qPrintable(QString::number(page) + ": " + text));
            QVERIFY2(text.contains(QStringLiteral("Output Label")), qPrintable(text));
        }
        // Nothing is left beside the file.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList({"patch list.pdf"}));
    }

    void emptyListStillSucceeds()
    {
        const QString path = dir->filePath("empty.pdf");
        Answer(path);
        Window()->createPatchListPDF({});
        QCOMPARE(Texts(), QStringList({"Patch List Saved Successfully"}));
        const PlotExportFixture::ToolRun info = Run(Tool("pdfinfo"), {path});
        QVERIFY2(info.ok, qPrintable(info.output));
        QCOMPARE(PageText(path, 1).trimmed(), QString());
    }

    void cancelledDialogWritesNothing()
    {
        const QString before = Window()->lastPatchListFolder;
        Window()->createPatchListPDF(threePages);
        QCOMPARE(requests.size(), 1);
        QVERIFY(f->shown.isEmpty());
        QCOMPARE(Window()->lastPatchListFolder, before);
        QVERIFY(QDir(dir->path()).isEmpty());
    }

    // No keeps the file, and the path is still where the next export starts.
    void noKeepsTheFileAndTheChosenPlace()
    {
        const QString path = dir->filePath("kept.pdf");
        QVERIFY(WriteBytes(path, oldBytes.toLatin1()));
        Answer(path, QMessageBox::No);
        Window()->createPatchListPDF(threePages);
        QCOMPARE(Texts(), QStringList({Exists(path)}));
        QCOMPARE(f->shown[0].kind, QEL_MESSAGE_QUESTION);
        QCOMPARE(f->shown[0].title, QString());
        QCOMPARE(BytesPatchListPdf(path), oldBytes.toLatin1());

        Answer(QString());
        Window()->createPatchListPDF(threePages);
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[1].folder, path);
    }

    // A running program's file cannot be opened for writing, by anyone: the
    // export stops with the Part's warning before anything is written.
    void fileInUseIsLeftAlone()
    {
        const QString program = Tool("sleep");
        QVERIFY(!program.isEmpty());
        const QString busy = dir->filePath("busy.pdf");
        QVERIFY(QFile::copy(program, busy));
        QVERIFY(QFile::setPermissions(busy, QFile::permissions(busy) | QFileDevice::ExeOwner));
        const QByteArray before = BytesPatchListPdf(busy);
        QProcess running;
        running.start(busy, {"30"});
        QVERIFY(running.waitForStarted());
        {
            QFile probe(busy);
            if (probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
                running.kill();
                running.waitForFinished();
                QSKIP("this kernel lets a running program's file be opened for writing");
            }
        }
        Answer(busy);
        Window()->createPatchListPDF(threePages);
        running.kill();
        running.waitForFinished();
        // Told with the system's reason, and with no question first.
        const QString told = QStringLiteral(" File ") + busy + QStringLiteral(" is in use. Unable to overwrite it: ")
                             + QString::fromLocal8Bit(std::strerror(ETXTBSY));
        CheckRefused(busy, false, QEL_MESSAGE_WARNING, told, before);
        QCOMPARE(f->shown.last().text, told);
    }

    // The file itself can be opened, but the new document cannot be put in
    // its place: the access test must not have emptied it, and the error is
    // shown instead of success.
    void unwritableTargetKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("no room for a file beside it") << "long name";
        QTest::newRow("folder without write permission") << "read-only folder";
        QTest::newRow("a folder of that name") << "folder";
        QTest::newRow("a file-size limit below the document") << "file-size limit";
    }
    void unwritableTargetKeepsTheOldFile()
    {
        QFETCH(QString, how);
        QString path;
        QByteArray before;
        bool asked = true;
        if (how == QLatin1String("long name")) {
            // The longest name a folder takes: a sibling of a longer name
            // cannot be made.
            const long longest = pathconf(qPrintable(dir->path()), _PC_NAME_MAX);
            QVERIFY(longest > 8);
            path = dir->filePath(QString(int(longest) - 4, QLatin1Char('p')) + QStringLiteral(".pdf"));
            before = oldBytes.toLatin1();
            QVERIFY(WriteBytes(path, before));
        } else if (how == QLatin1String("read-only folder")) {
            // As the superuser the capabilities that pass over the folder's
            // permissions are lowered while the export runs.
            if (!KeldPermissionsBind().Bound())
                QSKIP("the superuser's capabilities cannot be lowered here; the long-name row covers this path");
            QVERIFY(QDir(dir->path()).mkdir("locked"));
            path = dir->filePath("locked/list.pdf");
            before = oldBytes.toLatin1();
            QVERIFY(WriteBytes(path, before));
            QVERIFY(QFile::setPermissions(dir->filePath("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        } else if (how == QLatin1String("file-size limit")) {
            path = dir->filePath("list.pdf");
            before = oldBytes.toLatin1();
            QVERIFY(WriteBytes(path, before));
        } else {
            path = dir->filePath("list.pdf");
            QVERIFY(QDir(dir->path()).mkdir("list.pdf"));
            asked = false;
        }
        Answer(path);
        if (how == QLatin1String("read-only folder")) {
            KeldPermissionsBind bind;
            Window()->createPatchListPDF(threePages);
        } else if (how == QLatin1String("file-size limit")) {
            rlimit saved{};
            QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
            const auto handler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit low = saved;
            low.rlim_cur = 4096;
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &low), 0);
            Window()->createPatchListPDF(threePages);
            setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, handler);
        } else {
            Window()->createPatchListPDF(threePages);
        }
        // The message names the system's reason.
        const int reason = how == QLatin1String("read-only folder") ? EACCES
                           : how == QLatin1String("file-size limit") ? EFBIG
                                                                      : 0;
        if (reason)
            QVERIFY2(Texts().join('|').contains(QString::fromLocal8Bit(std::strerror(reason))),
                     qPrintable(Texts().join('|')));
        if (how == QLatin1String("read-only folder"))
            QFile::setPermissions(dir->filePath("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                               | QFileDevice::ExeOwner);
        CheckRefused(path, asked, QEL_MESSAGE_ERROR, QStringLiteral("Unable to save Patch List to ") + path, before);
        if (how == QLatin1String("folder"))
            QVERIFY(QFileInfo(path).isDir());
        // No partial document is left anywhere in the folder.
        QStringList files;
        for (const QFileInfo &entry : QDir(QFileInfo(path).absolutePath()).entryInfoList(QDir::Files | QDir::Hidden))
            files << entry.fileName();
        QCOMPARE(files, before.isNull() ? QStringList() : QStringList(QFileInfo(path).fileName()));
    }
};

QTEST_MAIN(TestPatchListPdf)
#include "tst_patch_list_pdf.moc"
