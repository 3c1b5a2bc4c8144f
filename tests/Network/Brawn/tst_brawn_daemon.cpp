// Daemon support and the standard arguments. Each case starts the small probe program beside
// this test, which applies the operations to itself and reports what it then observes, so
// that nothing here detaches, closes a standard stream or changes priority. Every wait is
// bounded, and no probe outlives its case.
#include "Network/Brawn/util/HostNameResolution.h"
#include "Network/Brawn/util/IPAddress.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

using namespace Brawn;

namespace {

constexpr int kWaitMs = 20000;

QString ProbePath()
{
  return QCoreApplication::applicationDirPath() + "/brawn_daemon_probe";
}

QByteArray ReadAllBrawnDaemon(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QMap<QString, QString> ReadReport(const QString& path)
{
  QMap<QString, QString> out;
  for (const QByteArray& line : ReadAllBrawnDaemon(path).split('\n')) {
    const int eq = line.indexOf('=');
    if (eq > 0) {
      out.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
    }
  }
  return out;
}

// True once the process is gone or only a zombie waiting for its new parent to collect it.
bool HasEnded(pid_t pid)
{
  if (kill(pid, 0) != 0) {
    return errno == ESRCH;
  }
  const QByteArray stat = ReadAllBrawnDaemon(QString("/proc/%1/stat").arg(pid));
  const int close = stat.lastIndexOf(')');
  return close < 0 || stat.mid(close + 2, 1) == "Z";
}

struct ProbeRun
{
  // The caller ended, and so did its daemon, if any, after writing its report.
  bool finished = false;
  QProcess::ExitStatus exitStatus = QProcess::NormalExit;
  int exitCode = -1;
  QMap<QString, QString> report;
};

// Runs the probe with its standard output and error sent to out.txt and err.txt in the
// folder. When the probe detaches, waits for its daemon's report and for the daemon to end.
ProbeRun RunProbe(const QTemporaryDir& tmp, const QStringList& args, bool detaches, const QString& reportName = "report")
{
  ProbeRun run;
  const QString reportPath = tmp.filePath(reportName);
  QProcess probe;
  probe.setStandardOutputFile(tmp.filePath("out.txt"), QIODevice::Append);
  probe.setStandardErrorFile(tmp.filePath("err.txt"), QIODevice::Append);
  probe.start(ProbePath(), QStringList{reportPath} + args);
  if (!probe.waitForStarted(kWaitMs) || !probe.waitForFinished(kWaitMs)) {
    probe.kill();
    probe.waitForFinished(kWaitMs);
    return run;
  }
  run.exitStatus = probe.exitStatus();
  run.exitCode = probe.exitCode();
  run.finished = !detaches || QTest::qWaitFor([&] { return QFileInfo::exists(reportPath); }, kWaitMs);
  run.report = ReadReport(reportPath);
  if (detaches) {
    const pid_t daemonPid = run.report.value("pid").toInt();
    if (daemonPid > 1 && !QTest::qWaitFor([&] { return HasEnded(daemonPid); }, kWaitMs)) {
      kill(daemonPid, SIGKILL);
      run.finished = false;
    }
  }
  return run;
}

QString DefaultLocalHost()
{
  return QString::fromUtf8(GetLocalHostIPOverride().ToString().Cstr());
}

} // namespace

class TestBrawnDaemon : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase() { QVERIFY2(QFileInfo(ProbePath()).isExecutable(), qPrintable(ProbePath())); }

  void standardArguments_data()
  {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("detaches");
    // "key=value" must match; "key!=value" must differ. $tmp is the case's folder, $sid
    // this test's session, $localhost the address override a process starts with.
    QTest::addColumn<QStringList>("expected");
    const QStringList untouched{"daemon=0", "sid=$sid", "stdin!=/dev/null", "stdout=$tmp/out.txt",
                                "stderr=$tmp/err.txt", "nicechange=0", "crashhandlers=0", "catchsignals=0",
                                "localhost=$localhost", "dnscache=0"};
    QTest::newRow("no keywords changes nothing") << QStringList{"color=red", "Verbose", "port=9"} << false
                                                 << untouched;
    QTest::newRow("keywords are case-sensitive words") << QStringList{"Daemon", "NICE", "DebugCrash"} << false
                                                       << untouched;
    QTest::newRow("daemon") << QStringList{"daemon"} << true
                            << QStringList{"daemon=1", "sid!=$sid", "stdin=/dev/null", "stdout=/dev/null",
                                           "stderr=/dev/null", "umask=18"};
    QTest::newRow("daemon with output file")
      << QStringList{"daemon=$tmp/daemon.log"} << true
      << QStringList{"daemon=1", "sid!=$sid", "stdin=/dev/null", "stdout=$tmp/daemon.log", "stderr=$tmp/daemon.log"};
    QTest::newRow("output streams disabled")
      << QStringList{"disablestdout", "disablestderr"} << false
      << QStringList{"daemon=0", "stdout=/dev/null", "stderr=/dev/null", "streamreused=0", "stdin!=/dev/null",
                     "childstreams=1"};
    QTest::newRow("error output disabled") << QStringList{"disablestderr"} << false
                                           << QStringList{"stdout=$tmp/out.txt", "stderr=/dev/null"};
    QTest::newRow("local host address") << QStringList{"localhost=192.168.7.9"} << false
                                        << QStringList{"localhost=192.168.7.9"};
    QTest::newRow("local host not an address") << QStringList{"localhost=not-an-address"} << false
                                               << QStringList{"localhost=$localhost"};
    QTest::newRow("debugcrash") << QStringList{"debugcrash"} << false << QStringList{"crashhandlers=5"};
    QTest::newRow("debugcrashes") << QStringList{"debugcrashes"} << false << QStringList{"crashhandlers=5"};
    QTest::newRow("nice alone") << QStringList{"nice"} << false << QStringList{"nicechange=5"};
    QTest::newRow("nice with a value") << QStringList{"nice=2"} << false << QStringList{"nicechange=2"};
    QTest::newRow("nice and mean cancel") << QStringList{"nice=3", "mean=3"} << false << QStringList{"nicechange=0"};
    QTest::newRow("nice not a number") << QStringList{"nice=soon"} << false << QStringList{"nicechange=0"};
    QTest::newRow("dns cache of zero changes nothing") << QStringList{"dnscache=0", "dnscachesize=5"} << false
                                                      << QStringList{"dnscache=0"};
    QTest::newRow("dns cache with the default size") << QStringList{"dnscache=2 hours"} << false
                                                     << QStringList{"dnscache=1024"};
    QTest::newRow("dns cache with a size") << QStringList{"dnscache=2 hours", "dnscachesize=5"} << false
                                           << QStringList{"dnscache=5"};
    QTest::newRow("dns cache forever") << QStringList{"dnscache=forever", "dnscachesize=7"} << false
                                       << QStringList{"dnscache=7"};
    QTest::newRow("dns cache size alone") << QStringList{"dnscachesize=5"} << false << QStringList{"dnscache=0"};
    QTest::newRow("catchsignals") << QStringList{"catchsignals"} << false << QStringList{"catchsignals=1"};
  }
  void standardArguments()
  {
    QFETCH(QStringList, args);
    QFETCH(bool, detaches);
    QFETCH(QStringList, expected);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    for (QString& arg : args) {
      arg.replace("$tmp", tmp.path());
    }
    const ProbeRun run = RunProbe(tmp, QStringList{"handle"} + args, detaches);
    QVERIFY(run.finished);
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    // A detaching caller ends at once with 0; a probe that stays reports with 0 too.
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(!run.report.isEmpty(), "no report");
    for (QString item : expected) {
      item.replace("$tmp", tmp.path())
        .replace("$sid", QString::number(getsid(0)))
        .replace("$localhost", DefaultLocalHost());
      const bool differ = item.contains("!=");
      const QString key = item.section(differ ? "!=" : "=", 0, 0);
      QString value = item.section(differ ? "!=" : "=", 1);
      QVERIFY2(run.report.contains(key), qPrintable(key));
      if (key == "nicechange" && value.toInt() > 0) {
        // Lowering the priority stops at the system's weakest niceness (19), so a test run that
        // is itself started under nice sees a smaller change.
        value = QString::number(qMin(value.toInt(), 19 - run.report.value("nicebefore").toInt()));
      }
      if (differ) {
        QVERIFY2(run.report.value(key) != value, qPrintable(item));
      } else {
        QCOMPARE(run.report.value(key), value);
      }
    }
  }

  void disabledOutputStaysOpenForChildren()
  {
    // Standard output already closed: the /dev/null put in its place takes the same number,
    // and a program started afterwards must still find it open.
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const ProbeRun run = RunProbe(tmp, {"handleclosed", "disablestdout"}, false);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.report.value("stdout"), QString("/dev/null"));
    QCOMPARE(run.report.value("streamreused"), QString("0"));
    QCOMPARE(run.report.value("childstreams"), QString("1"));
  }

  void daemonOutputIsAppendedToItsFile()
  {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString log = tmp.filePath("daemon.log");
    {
      QFile f(log);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("an earlier, longer line that must survive whole\n");
    }
    const ProbeRun run = RunProbe(tmp, {"handle", "daemon=" + log}, true);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    const QString pid = run.report.value("pid");
    QCOMPARE(QString::fromUtf8(ReadAllBrawnDaemon(log)),
             QString("an earlier, longer line that must survive whole\nprobe output %1\nprobe error output %1\n").arg(pid));
    // Nothing of the daemon reaches the streams the caller was given.
    QVERIFY(!ReadAllBrawnDaemon(tmp.filePath("out.txt")).contains("probe output"));
    QVERIFY(!ReadAllBrawnDaemon(tmp.filePath("err.txt")).contains("probe error output"));
  }

  void daemonCreatesItsOutputFile()
  {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString log = tmp.filePath("new.log");
    const ProbeRun run = RunProbe(tmp, {"handle", "daemon=" + log, "printnetworkinterfaces"}, true);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QVERIFY(QFileInfo(log).isFile());
    struct stat st;
    QCOMPARE(stat(QFile::encodeName(log).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, mode_t(0644));
    // The listing comes after the daemon step, so it lands in the daemon's file.
    const QByteArray text = ReadAllBrawnDaemon(log);
    QVERIFY(text.startsWith("--- Network interfaces on this machine are as follows: ---\n"));
    QVERIFY(text.contains("\n--- (end of list) ---\n"));
  }

  void printNetworkInterfaces()
  {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const ProbeRun run = RunProbe(tmp, {"handle", "printnetworkinterfaces"}, false);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    const QList<QByteArray> lines = ReadAllBrawnDaemon(tmp.filePath("out.txt")).split('\n');
    QVERIFY(lines.size() >= 4);
    QCOMPARE(lines.first(), QByteArray("--- Network interfaces on this machine are as follows: ---"));
    const int end = lines.indexOf("--- (end of list) ---");
    QVERIFY(end >= 2);  // at least the loopback interface
    for (int i = 1; i < end; ++i) {
      QVERIFY2(lines[i].startsWith("  ") && lines[i].size() > 2, lines[i].constData());
    }
    QVERIFY(lines[end + 1].startsWith("probe output"));
  }

  void raisingPriorityNeedsPrivileges()
  {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const ProbeRun run = RunProbe(tmp, {"handle", "mean=2"}, false);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    // Raised by two where the system allows it; a refusal is ignored and changes nothing.
    const int change = run.report.value("nicechange").toInt();
    QVERIFY2(change == -2 || change == 0, qPrintable(run.report.value("nicechange")));
  }

  void crashHandlerReportsAndAborts()
  {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const ProbeRun run = RunProbe(tmp, {"crash", "debugcrash"}, false);
    QVERIFY(run.finished);
    QCOMPARE(run.exitStatus, QProcess::CrashExit);
    QCOMPARE(QString::fromUtf8(ReadAllBrawnDaemon(tmp.filePath("out.txt"))),
             QString("BRAWN CrashSignalHandler called with signal %1... I'm going to print a stack trace, then kill "
                     "the process.\nCrashed BRAWN process aborting now.... bye!\n")
               .arg(SIGSEGV));
  }

  void faultWithoutHandlerPrintsNothing()
  {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const ProbeRun run = RunProbe(tmp, {"crash", "nothing"}, false);
    QVERIFY(run.finished);
    // Ended by the fault (or by a checker that caught it), never normally.
    QVERIFY(run.exitStatus == QProcess::CrashExit || run.exitCode != 0);
    QVERIFY(!ReadAllBrawnDaemon(tmp.filePath("out.txt")).contains("CrashSignalHandler"));
  }

  void spawnDaemonProcess()
  {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QVERIFY(QDir(tmp.path()).mkdir("work"));
    const QString log = tmp.filePath("spawn.log");
    const ProbeRun run = RunProbe(tmp, {"spawn", tmp.filePath("work"), log}, true);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    // The caller returns as the parent, not marked as a daemon.
    const QMap<QString, QString> parent = ReadReport(tmp.filePath("report.parent"));
    QCOMPARE(parent.value("status"), QString("1"));
    QCOMPARE(parent.value("daemon"), QString("0"));
    QCOMPARE(run.report.value("status"), QString("1"));
    QCOMPARE(run.report.value("daemon"), QString("1"));
    QCOMPARE(run.report.value("cwd"), tmp.filePath("work"));
    QCOMPARE(run.report.value("stdin"), QString("/dev/null"));
    QCOMPARE(run.report.value("stdout"), log);
    QCOMPARE(run.report.value("stderr"), log);
    QVERIFY(run.report.value("sid") != QString::number(getsid(0)));
    QVERIFY(ReadAllBrawnDaemon(log).contains("probe output " + run.report.value("pid").toUtf8()));
  }

  void spawnIntoMissingFolderFailsInTheDaemon()
  {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const ProbeRun run = RunProbe(tmp, {"spawn", tmp.filePath("missing"), tmp.filePath("never.log")}, true);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(ReadReport(tmp.filePath("report.parent")).value("status"), QString("1"));
    QCOMPARE(run.report.value("status"), QString("0"));
    QCOMPARE(run.report.value("daemon"), QString("0"));
    QVERIFY(!QFileInfo::exists(tmp.filePath("never.log")));
  }

  void becomeDaemonProcess()
  {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString log = tmp.filePath("become.log");
    const ProbeRun run = RunProbe(tmp, {"become", log}, true);
    QVERIFY(run.finished);
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.report.value("status"), QString("1"));
    QCOMPARE(run.report.value("daemon"), QString("1"));
    QCOMPARE(run.report.value("stdout"), log);
    QVERIFY(run.report.value("sid") != QString::number(getsid(0)));
  }
};

QTEST_GUILESS_MAIN(TestBrawnDaemon)
#include "tst_brawn_daemon.moc"
