/*
 * Drives the one shared log writer through its life and reads the result back from disk. A run
 * starts with Init(), which creates the file and writes the first line, and ends with
 * DeleteWriter(), which adds the closing line; outside that span messages are dropped. Settings
 * supply the folder and the debug switch, so init() resets both settings and writer before each
 * test. Later tests cover old pointers, files of the same second and several threads writing at
 * once.
 */
#include "Application/QelLogWriter.h"
#include "Application/QelUISettings.h"

#include <QRegularExpression>
#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

class TestLogWriter : public QObject
{
    Q_OBJECT

    QString logsDir() const
    {
        return QelUISettings::GetInstance()->getUserHomeDirPath() + QStringLiteral("/Logs");
    }

    QStringList logFiles() const
    {
        return QDir(logsDir()).entryList({QStringLiteral("KELD3D_Log_*.log")}, QDir::Files, QDir::Name);
    }

    // The newline after the last line makes split() return an empty extra entry, which is removed:
    // "a\nb\n" gives a and b. An unreadable file gives a marker line, so it cannot pass for an
    // empty log.
    static QStringList linesOf(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("<unreadable>")};
        QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    // Strips a stamp such as "20240131,09:05:00> " and returns the rest. Only one space after the
    // sign belongs to the stamp, so any indent of the message is kept. A line in another form
    // comes back inside a marker, which makes the comparison fail and shows the text.
    static QString messageOf(const QString &line)
    {
        static const QRegularExpression format(QStringLiteral("^\\d{8},\\d{2}:\\d{2}:\\d{2}> (.*)$"));
        const QRegularExpressionMatch m = format.match(line);
        return m.hasMatch() ? m.captured(1) : QStringLiteral("<badly formed: %1>").arg(line);
    }

    // Reads the file of the current writer, so it works only between Init() and DeleteWriter().
    // Without a file the path is empty and the result is one marker line; tests that look at a log
    // after the end keep its path beforehand.
    QStringList messages() const
    {
        QStringList out;
        const QStringList lines = linesOf(QelLogWriter::GetWriter()->GetLogFilePath());
        for (const QString &line : lines)
            out << messageOf(line);
        return out;
    }

private slots:
    void init()
    {
        // The writer goes first, so that its file is closed before the folder is removed. The
        // settings are then made anew, and the debug switch is set to a known state instead of
        // relying on its start value.
        QelLogWriter::DeleteWriter();
        QelUISettings::ResetInstance();
        QDir(logsDir()).removeRecursively();
        QelUISettings::GetInstance()->SetEnableDebugLogs(false);
    }

    void cleanup()
    {
        QelLogWriter::DeleteWriter();
    }

    void nothingBeforeInit()
    {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, QStringLiteral("too early"));
        QCOMPARE(QelLogWriter::GetWriter()->GetLogFilePath(), QString());
        QVERIFY(logFiles().isEmpty());

        QelLogWriter::GetWriter()->Init();
        // The early message is absent here as well, so messages sent before Init() are discarded
        // and not kept for later.
        QCOMPARE(messages(), QStringList{QStringLiteral("KELD 3D Started")});
    }

    void fileNameAndLineFormat()
    {
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        QelLogWriter::GetWriter()->Init();
        const QString path = QelLogWriter::GetWriter()->GetLogFilePath();
        QCOMPARE(QFileInfo(path).absolutePath(), QDir(logsDir()).absolutePath());
        const QString name = QFileInfo(path).fileName();
        QVERIFY2(QRegularExpression(QStringLiteral("^KELD3D_Log_\\d{14}\\.log$")).match(name).hasMatch(), qPrintable(name));
        // "KELD3D_Log_" has 11 characters and the stamp after it 14. The stamp holds whole seconds
        // and can therefore lie just before the true start time, which the lower bound allows for.
        const QDateTime stamp = QDateTime::fromString(name.mid(11, 14), QStringLiteral("yyyyMMddHHmmss"));
        QVERIFY(stamp >= before.addSecs(-1) && stamp <= QDateTime::currentDateTime());

        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_GENERAL, QStringLiteral("Größe 3 m² – ok"));
        const QStringList lines = linesOf(path);
        QCOMPARE(lines.size(), 2);
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
        QVERIFY2(lines.at(1).startsWith(today + QLatin1Char(',')), qPrintable(lines.at(1)));
        QCOMPARE(messageOf(lines.at(1)), QStringLiteral("Größe 3 m² – ok"));
        // The file is read again as raw bytes because linesOf() has already decoded it; only the
        // bytes prove that the text is stored as UTF-8.
        QFile raw(path);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        QVERIFY(raw.readAll().contains(QStringLiteral("Größe 3 m² – ok").toUtf8()));
    }

    void levels()
    {
        QelLogWriter *writer = QelLogWriter::GetWriter();
        writer->Init();
        writer->WriteLog(QEL_LOG_ERROR, QStringLiteral("error line"));
        writer->WriteLog(QEL_LOG_GENERAL, QStringLiteral("general line"));
        writer->WriteLog(QEL_LOG_DEBUG, QStringLiteral("debug while off"));
        // Values outside the known levels, above or below, are dropped without a line.
        writer->WriteLog(static_cast<QEL_LOG_LEVELS>(3), QStringLiteral("level three"));
        writer->WriteLog(static_cast<QEL_LOG_LEVELS>(-1), QStringLiteral("level minus one"));
        // The switch is changed while the writer is running, so it has to be looked up for each
        // message and not just once in Init().
        QelUISettings::GetInstance()->SetEnableDebugLogs(true);
        writer->WriteLog(QEL_LOG_DEBUG, QStringLiteral("Begin -> debug while on"));
        QCOMPARE(messages(), (QStringList{QStringLiteral("KELD 3D Started"), QStringLiteral("error line"),
                                          QStringLiteral("general line"), QStringLiteral("Begin -> debug while on")}));
    }

    void closingLineAndNothingAfterDelete()
    {
        QelLogWriter::GetWriter()->Init();
        const QString path = QelLogWriter::GetWriter()->GetLogFilePath();
        QelLogWriter::DeleteWriter();
        QStringList lines = linesOf(path);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(messageOf(lines.last()), QStringLiteral("KELD 3D End"));

        // GetWriter() still returns a writer after the deletion, but one without a file: its path
        // is empty and its messages vanish until Init() is called again.
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, QStringLiteral("after the end"));
        QCOMPARE(linesOf(path), lines);
        QCOMPARE(QelLogWriter::GetWriter()->GetLogFilePath(), QString());
        QCOMPARE(logFiles().size(), 1);
    }

    // A thread may still hold the writer's pointer when another one ends the log. Its calls must
    // then stay harmless and add nothing after the closing line.
    void aWriterHeldAcrossDeleteWritesNothing()
    {
        QelLogWriter *held = QelLogWriter::GetWriter();
        held->Init();
        const QString path = held->GetLogFilePath();
        std::atomic<bool> stop{false};
        std::atomic<int> written{0};
        std::thread worker([&] {
            while (!stop) {
                held->WriteLog(QEL_LOG_ERROR, QStringLiteral("worker line"));
                ++written;
            }
        });
        // On a loaded machine the worker may start late: delete only once it
        // writes (the worker is joined before any check can return).
        for (int waited = 0; written == 0 && waited < 10000; waited += 5)
            QTest::qWait(5);
        QelLogWriter::DeleteWriter();
        // Taken right after DeleteWriter() returns, while the worker keeps calling WriteLog(). The
        // 20 ms that follow give a late line the chance to appear, and the comparison would show
        // it.
        const QStringList closed = linesOf(path);
        QTest::qWait(20);
        // Stopping and joining come before the checks because a failed check returns at once, and
        // destroying a thread that was not joined ends the whole program.
        stop = true;
        worker.join();
        QCOMPARE(linesOf(path), closed);
        QCOMPARE(messageOf(closed.last()), QStringLiteral("KELD 3D End"));
        // More than two lines means that at least one worker line stands between the first and the
        // closing line; otherwise the race was not tested.
        QVERIFY(closed.size() > 2);
    }

    void secondInitKeepsTheFile()
    {
        QelLogWriter::GetWriter()->Init();
        const QString path = QelLogWriter::GetWriter()->GetLogFilePath();
        QelLogWriter::GetWriter()->Init();
        QCOMPARE(QelLogWriter::GetWriter()->GetLogFilePath(), path);
        // Two start lines in one file show that the second Init() adds to the log and does not
        // empty it.
        QCOMPARE(messages(), (QStringList{QStringLiteral("KELD 3D Started"), QStringLiteral("KELD 3D Started")}));
    }

    void runsInTheSameSecondKeepTheirOwnFiles()
    {
        // Files of "earlier runs" for this second and the next ones.
        QVERIFY(QDir().mkpath(logsDir()));
        const QDateTime now = QDateTime::currentDateTime();
        QStringList taken;
        // Files for this second and the next two are put in place, because the clock may move on
        // before Init() picks its name. Whichever of these it meets is taken, so it has to find
        // another name and leave the old file untouched.
        for (int s = 0; s < 3; ++s) {
            const QString path = logsDir() + QStringLiteral("/KELD3D_Log_")
                + now.addSecs(s).toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".log");
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("earlier run\n");
            taken << path;
        }
        QelLogWriter::GetWriter()->Init();
        const QString first = QelLogWriter::GetWriter()->GetLogFilePath();
        QVERIFY(!first.isEmpty());
        QVERIFY(!taken.contains(first));
        QelLogWriter::DeleteWriter();
        QelLogWriter::GetWriter()->Init();
        const QString second = QelLogWriter::GetWriter()->GetLogFilePath();
        QVERIFY(!second.isEmpty());
        QVERIFY(second != first);
        for (const QString &path : qAsConst(taken))
            QCOMPARE(linesOf(path), QStringList{QStringLiteral("earlier run")});
        QCOMPARE(messageOf(linesOf(first).last()), QStringLiteral("KELD 3D End"));
    }

    void linesFromSeveralThreadsStayWhole()
    {
        QelLogWriter::GetWriter()->Init();
        // Every third message is a debug message, and it would be missing from the count if the
        // switch were off.
        QelUISettings::GetInstance()->SetEnableDebugLogs(true);
        const int threads = 6;
        const int perThread = 300;
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            // The thread number is captured by value since the loop changes it. perThread needs no
            // capture, being a constant known at compile time.
            workers.emplace_back([t] {
                for (int i = 0; i < perThread; ++i) {
                    const QEL_LOG_LEVELS level = QEL_LOG_LEVELS(i % 3);
                    QelLogWriter::GetWriter()->WriteLog(
                        level, QStringLiteral("thread %1 line %2 %3").arg(t).arg(i).arg(QString(40, QLatin1Char('x'))));
                }
            });
        }
        for (std::thread &w : workers)
            w.join();
        const QStringList got = messages();
        // 6 threads with 300 messages each make 1800 lines, and the start line makes 1801. The
        // count alone would miss a line written twice in place of another, hence the set of
        // distinct texts, which must also reach 1800.
        QCOMPARE(got.size(), 1 + threads * perThread);
        QSet<QString> seen;
        for (int i = 1; i < got.size(); ++i) {
            QVERIFY2(!got.at(i).startsWith(QLatin1String("<badly")), qPrintable(got.at(i)));
            seen.insert(got.at(i));
        }
        QCOMPARE(seen.size(), threads * perThread);
    }

    void gpuInfoLines()
    {
        QelLogWriter::GetWriter()->Init();
        QelLogWriter::GetWriter()->WriteGPUInfo();
        const QStringList got = messages();
        QVERIFY(got.size() >= 2);
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^There is (\\d+) number of GPU\\(s\\)$")).match(got.at(1));
        QVERIFY2(m.hasMatch(), qPrintable(got.at(1)));
        const int count = m.captured(1).toInt();
        // Each GPU takes four lines after the start line and the count line, so block i begins at
        // 2 + 4 * i. With two GPUs there are 10 lines and the second block covers 6 to 9. A
        // machine with no GPU passes with just 2 lines.
        QCOMPARE(got.size(), 2 + 4 * count);
        for (int i = 0; i < count; ++i) {
            QCOMPARE(got.at(2 + 4 * i), QStringLiteral("     GPU %1").arg(i + 1));
            QVERIFY(got.at(3 + 4 * i).startsWith(QLatin1String("          Dedicated VRAM = ")));
            QVERIFY(got.at(4 + 4 * i).startsWith(QLatin1String("          Dedicated RAM = ")));
            QVERIFY(got.at(5 + 4 * i).startsWith(QLatin1String("          Shared RAM = ")));
        }
    }
};

QTEST_GUILESS_MAIN(TestLogWriter)
#include "tst_log_writer.moc"
