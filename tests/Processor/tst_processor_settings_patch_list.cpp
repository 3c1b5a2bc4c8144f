// The patch list of the processor in view: the cabinets each output feeds in
// system order (grids and unregistered models left out of flown,
// ground-stacked and gradient arrays only; another processor's cabinets on
// the same label left out; N-point sources after the point sources, their
// plates left out; shared labels listing the same cabinets; repeated models
// counted), the page's table widths and escaped texts, and the PDF
// from the Export button read back with pdftotext: a new file and an existing
// one answered No and Yes with their messages, a cancelled dialog, and a
// target that cannot be written ending with an error and the old file kept.
#include "ProcessorSettingsFixture.h"

#include "tests/Systems/CabinetChainFixture.h"

#include "MainWindow/QelFileDialog.h"
#include "MainWindow/QelMessageBox.h"
#include "MainWindow/QelPatchListPdf.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {

const char kPatchProcessor[] = "CIRROX 816";
const char kPatchOther[] = "Zephan 616";
const char kPatchFirstLabel[] = "Main <L> & R";
const char kPatchShared[] = "Subs";

QString PatchListPdfText(const QString &path)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!tool.waitForFinished(20000) || tool.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(tool.readAllStandardOutput());
}

QByteArray PatchListBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool PatchListWrite(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestProcessorSettingsPatchList : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProcessorSettingsFixture> f;
    QelProject *project = nullptr;
    QTemporaryDir folder;
    QString plain, other, grid, unknown;
    QList<QelShownMessage> shown;
    QList<QelFileDialogRequest> requests;
    QString chosen;
    QMessageBox::StandardButton answer = QMessageBox::Yes;

    QString Name(const char *type) const { return ProcessorSettingsFixture::NameFor(QString::fromLatin1(type)); }

    QelSystemLoudSpeakerArray *System(QMap<QString, QelSystemLoudSpeakerArray *> &map, const QString &key,
                                      const QList<QPair<QString, QString>> &cabinets,
                                      const QString &processor)
    {
        QList<QelSystemLoudSpeakerElement *> elements;
        for (const auto &cabinet : cabinets)
            elements << new QelSystemLoudSpeakerElement(cabinet.first, QStringLiteral("0"), false, processor,
                                                        cabinet.second);
        auto *array = new QelSystemLoudSpeakerArray(nullptr, elements, {});
        map.insert(key, array);
        return array;
    }
    void SetLabel(const char *type, int output, const QString &label)
    {
        project->GetProcessorByName(Name(type))->getOutputProcessing()->GetChannelAt(output)->getChannelSettings()
            ->setLabel(label);
    }
    QString InfoAndErrors() const
    {
        QStringList texts;
        for (const QelShownMessage &message : shown)
            if (message.kind != QEL_MESSAGE_QUESTION)
                texts << message.text;
        return texts.join(QLatin1Char('|'));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        LoadChainRegistry();
        plain = ModelBySpec(QStringLiteral("plain"));
        other = ModelBySpec(QStringLiteral("oneRotation"));
        grid = ModelBySpec(QStringLiteral("frame"));
        unknown = ModelBySpec(QStringLiteral("unknown"));
        QVERIFY(!plain.isEmpty() && !other.isEmpty() && !grid.isEmpty() && plain != other);
        QelMessageBox::SetHook([this](const QelShownMessage &message) {
            shown << message;
            return answer;
        });
        QelFileDialog::SetHook([this](const QelFileDialogRequest &request) {
            requests << request;
            return chosen;
        });
    }
    void cleanupTestCase()
    {
        QelMessageBox::SetHook({});
        QelFileDialog::SetHook({});
        f.reset();
        QelProjectManager::DeleteInstance();
        ReleaseChainRegistry();
    }
    void init()
    {
        shown.clear();
        requests.clear();
        answer = QMessageBox::Yes;
        project = ProcessorSettingsFixture::ProjectWithEveryType(0);
        QVERIFY(project);
        SetLabel(kPatchProcessor, 0, QString::fromLatin1(kPatchFirstLabel));
        SetLabel(kPatchProcessor, 1, QString::fromLatin1(kPatchShared));
        SetLabel(kPatchProcessor, 2, QString::fromLatin1(kPatchShared));
        SetLabel(kPatchOther, 0, QString::fromLatin1(kPatchShared));
        const QString first = QString::fromLatin1(kPatchFirstLabel), shared = QString::fromLatin1(kPatchShared);
        const QString mine = Name(kPatchProcessor);
        // A grid and an unknown model in a flown array: left out.
        System(project->flownArrays, QStringLiteral("Flown"),
               {{grid, first}, {plain, first}, {unknown, first}, {plain, first}}, mine);
        System(project->groundStackedArrays, QStringLiteral("Ground"),
               {{plain, shared}, {plain, shared}, {other, shared}, {plain, shared}}, mine);
        // Not filtered: listed though the model is unknown.
        System(project->pointSourceArrays, QStringLiteral("Point"), {{unknown, shared}}, mine);
        // An N-point source after the point sources; its plate (a rigging
        // grid, carrying the cabinet's output) left out.
        System(project->nPointSourceArrays, QStringLiteral("Fan"), {{plain, first}, {grid, first}, {plain, first}},
               mine);
        // Another processor's output of the same label.
        System(project->singleArrays, QStringLiteral("Single"), {{other, shared}}, Name(kPatchOther));
        System(project->gradientArrays, QStringLiteral("Gradient"), {{grid, shared}, {other, first}}, mine);
        f = std::make_unique<ProcessorSettingsFixture>();
        f->window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f->window.get()));
        f->window->AddSignalProcessor(mine);
    }
    void cleanup() { f.reset(); }

    void gathered()
    {
        const QMap<int, QStringList> list = f->window->exportProcessorData(Name(kPatchProcessor));
        QCOMPARE(list.size(), 16);
        QCOMPARE(list.value(0), (QStringList{plain, plain, plain, plain, other}));
        const QStringList shared{plain, plain, other, plain, unknown};
        QCOMPARE(list.value(1), shared);
        QCOMPARE(list.value(2), shared);
        QCOMPARE(list.value(3), QStringList());
        // A processor feeding nothing: an empty list per output.
        const QMap<int, QStringList> none = f->window->exportProcessorData(Name("Orbel 616"));
        QCOMPARE(none.size(), 16);
        for (const QStringList &models : none)
            QVERIFY(models.isEmpty());
    }

    void page()
    {
        QelProcessorSettings &w = *f->window;
        QCOMPARE(w.patchListTextWidth, 723);
        const QString html = w.getHtmlForPdf(w.exportProcessorData(Name(kPatchProcessor)), QStringLiteral("A&B <rack>"));
        QVERIFY(html.startsWith(QLatin1String("<html><head><body><div><h2 style='font-size:12px;color:black; "
                                              "font-weight:bold' align='left';>A&amp;B &lt;rack&gt;</h2></div>")));
        QVERIFY(html.contains(QLatin1String("cellspacing='0' width='703'>")));
        QVERIFY(html.contains(QLatin1String("<th width='35'>ID</th><th width='281.2'>Output Label</th>"
                                            "<th width='369.075'>Loudspeakers</th></tr>")));
        // The page of a processor named so: no rows, since it is not the project's.
        QVERIFY(html.endsWith(QLatin1String("</tr></table></div>")));
        const QString rows = w.getHtmlForPdf(w.exportProcessorData(Name(kPatchProcessor)), Name(kPatchProcessor));
        const QString cell = QStringLiteral("<td align='center'>");
        QVERIFY(rows.contains(cell + "1</td>" + cell + "Main &lt;L&gt; &amp; R</td>" + cell + "4 x " +
                              plain.toHtmlEscaped() + "," + other.toHtmlEscaped() + "</td></tr>"));
        QVERIFY(rows.contains(cell + "2</td>" + cell + "Subs</td>" + cell + "3 x " + plain.toHtmlEscaped() + "," +
                              other.toHtmlEscaped() + "," + unknown.toHtmlEscaped() + "</td></tr>"));
        QCOMPARE(rows.count(QLatin1String("<tr style='font-size:13px;")), 16);
    }

    void exportedAndReadBack()
    {
        QelProcessorSettings &w = *f->window;
        chosen = folder.filePath(QStringLiteral("new.pdf"));
        QFile::remove(chosen);
        QTest::mouseClick(w.ui->exportBtn, Qt::LeftButton);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.at(0).caption, QStringLiteral("Export Processor Patch List As"));
        QCOMPARE(requests.at(0).filter, QStringLiteral("PDF files (*.pdf)"));
        QCOMPARE(InfoAndErrors(), QStringLiteral("Patch List Saved Successfully"));
        QCOMPARE(w.patchListTextWidth, QelPatchListPdf::TextWidth());
        const QString text = PatchListPdfText(chosen);
        QVERIFY2(text.contains(Name(kPatchProcessor)), qPrintable(text));
        QVERIFY2(text.contains(QString::fromLatin1(kPatchFirstLabel)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("4 x ") + plain + "," + other), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Loudspeakers")), qPrintable(text));

        // Again: the dialog starts at the file chosen; No keeps the file.
        const QByteArray first = PatchListBytes(chosen);
        shown.clear();
        answer = QMessageBox::No;
        QTest::mouseClick(w.ui->exportBtn, Qt::LeftButton);
        QCOMPARE(requests.at(1).folder, chosen);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0).text, QStringLiteral(" File ") + chosen +
                                       QStringLiteral(" already exists. Do you want to overwrite it ?"));
        QCOMPARE(PatchListBytes(chosen), first);
        // Yes replaces it.
        QVERIFY(PatchListWrite(chosen, "%PDF-1.4 old bytes\n"));
        shown.clear();
        answer = QMessageBox::Yes;
        QTest::mouseClick(w.ui->exportBtn, Qt::LeftButton);
        QCOMPARE(InfoAndErrors(), QStringLiteral("Patch List Updated Successfully"));
        QVERIFY(PatchListPdfText(chosen).contains(QString::fromLatin1(kPatchFirstLabel)));

        // A cancelled dialog writes nothing and keeps the remembered path.
        shown.clear();
        chosen.clear();
        QTest::mouseClick(w.ui->exportBtn, Qt::LeftButton);
        QCOMPARE(shown.size(), 0);
        QCOMPARE(w.userDataFolder, folder.filePath(QStringLiteral("new.pdf")));
    }

    // The file can be opened, but no new file can be made beside it (its
    // name is the longest the folder takes): an error, the old bytes kept,
    // no success box.
    void unwritableTargetKeepsTheOldFile()
    {
        QelProcessorSettings &w = *f->window;
        const long longest = pathconf(qPrintable(folder.path()), _PC_NAME_MAX);
        QVERIFY(longest > 8);
        chosen = folder.filePath(QString(int(longest) - 4, QLatin1Char('q')) + QStringLiteral(".pdf"));
        const QByteArray old("%PDF-1.4 a patch list that must survive\n");
        QVERIFY(PatchListWrite(chosen, old));
        answer = QMessageBox::Yes;
        QTest::mouseClick(w.ui->exportBtn, Qt::LeftButton);
        QCOMPARE(PatchListBytes(chosen), old);
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(1).kind, QEL_MESSAGE_ERROR);
        QVERIFY(shown.at(1).text.startsWith(QStringLiteral("Unable to save Patch List to ") + chosen));
        QVERIFY(!InfoAndErrors().contains(QLatin1String("Successfully")));
        QFile::remove(chosen);
    }

    // A running program's file cannot be opened for writing: the in-use
    // warning, the file as it was.
    void fileInUseIsLeftAlone()
    {
        QelProcessorSettings &w = *f->window;
        const QString program = QStandardPaths::findExecutable(QStringLiteral("sleep"));
        QVERIFY(!program.isEmpty());
        chosen = folder.filePath(QStringLiteral("busy.pdf"));
        QFile::remove(chosen);
        QVERIFY(QFile::copy(program, chosen));
        QVERIFY(QFile::setPermissions(chosen, QFile::permissions(chosen) | QFileDevice::ExeOwner));
        const QByteArray before = PatchListBytes(chosen);
        QProcess running;
        running.start(chosen, {QStringLiteral("30")});
        QVERIFY(running.waitForStarted());
        {
            QFile probe(chosen);
            if (probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
                running.kill();
                running.waitForFinished();
                QSKIP("this kernel lets a running program's file be opened for writing");
            }
        }
        QTest::mouseClick(w.ui->exportBtn, Qt::LeftButton);
        running.kill();
        running.waitForFinished();
        QCOMPARE(InfoAndErrors(), QStringLiteral(" File ") + chosen + QStringLiteral(" is in use. Unable to overwrite it: ")
                                      + QString::fromLocal8Bit(std::strerror(ETXTBSY)));
        QCOMPARE(PatchListBytes(chosen), before);
    }
};

QTEST_MAIN(TestProcessorSettingsPatchList)
#include "tst_processor_settings_patch_list.moc"
