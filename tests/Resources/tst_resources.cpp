#include <QProcess>
#include <QTest>

#include <cmath>
#include <cstring>

// The built-in resources: the application style sheet, the test noise and
// the air-absorption compensation table.
class TestResources : public QObject
{
    Q_OBJECT

    static std::vector<double> samplesOf(const QByteArray &bytes)
    {
        std::vector<double> out(bytes.size() / 8);
        for (size_t i = 0; i < out.size(); ++i) {
            quint64 bits = 0;
            for (int b = 7; b >= 0; --b)
                bits = (bits << 8) | quint8(bytes[int(i * 8 + b)]);
            std::memcpy(&out[i], &bits, 8);
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        // Nothing else of the core library is used here: name its resources so
        // that the linker keeps it.
        Q_INIT_RESOURCE(keld3d);
        Q_INIT_RESOURCE(keld3d_audio);
        Q_INIT_RESOURCE(keld3d_filters);
    }

    void styleSheet()
    {
        QFile qss(QStringLiteral(":/QSS/MacStylesheet.qss"));
        QVERIFY(qss.open(QIODevice::ReadOnly));
        const QByteArray text = qss.readAll();
        QVERIFY(text.contains("QPushButton"));
        QVERIFY(!text.contains('\0'));
    }

    void testNoiseFormat()
    {
        QFile noise(QStringLiteral(":/Audio Data/vorl_48.bin"));
        QVERIFY(noise.open(QIODevice::ReadOnly));
        QCOMPARE(noise.size(), qint64(20352032));
        const std::vector<double> x = samplesOf(noise.readAll());
        QCOMPARE(x.size(), size_t(2544004));

        double sum = 0, power = 0, peak = 0, diffPower = 0;
        for (size_t i = 0; i < x.size(); ++i) {
            QVERIFY(std::isfinite(x[i]));
            sum += x[i];
            power += x[i] * x[i];
            peak = std::max(peak, std::fabs(x[i]));
            if (i > 0)
                diffPower += (x[i] - x[i - 1]) * (x[i] - x[i - 1]);
        }
        const double n = double(x.size());
        QVERIFY(std::fabs(sum / n) < 1e-9);
        QVERIFY(std::fabs(std::sqrt(power / n) - 0.1) < 1e-9);
        // +18 dB of gain in the prediction must not clip the noise.
        QVERIFY2(peak * 7.943282347242816 < 8.0, qPrintable(QString::number(peak)));
        // Pink, not white: white noise has twice its power in the first
        // difference; pink noise far less than its own power.
        QVERIFY2(diffPower / power < 0.6, qPrintable(QString::number(diffPower / power)));
    }

    void testNoiseIsReproducible()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString again = dir.filePath(QStringLiteral("vorl_48.bin"));
        QCOMPARE(QProcess::execute(QStringLiteral(KELD_TEST_NOISE_TOOL), {again}), 0);
        QFile fresh(again);
        QFile builtIn(QStringLiteral(":/Audio Data/vorl_48.bin"));
        QVERIFY(fresh.open(QIODevice::ReadOnly));
        QVERIFY(builtIn.open(QIODevice::ReadOnly));
        QVERIFY(fresh.readAll() == builtIn.readAll());
    }

    // The table is made by our generator at build time; a fresh run, on a
    // thread count of its own, gives the embedded bytes again.
    void airAttenTableIsReproducible()
    {
        QFile builtIn(QStringLiteral(":/FilterData/atmos.bin"));
        QVERIFY(builtIn.open(QIODevice::ReadOnly));
        const QByteArray embedded = builtIn.readAll();
        QCOMPARE(embedded.size(), 1162512);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString again = dir.filePath(QStringLiteral("atmos.bin"));
        QCOMPARE(QProcess::execute(QStringLiteral(KELD_AIR_ATTEN_TOOL), {again, QStringLiteral("3")}), 0);
        QFile fresh(again);
        QVERIFY(fresh.open(QIODevice::ReadOnly));
        QVERIFY(fresh.readAll() == embedded);
        QVERIFY(!QFile::exists(again + QStringLiteral(".part")));
    }

    void airAttenToolRejectsBadArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no output") << QStringList();
        QTest::newRow("thread count not a number") << QStringList{QStringLiteral("x.bin"), QStringLiteral("two")};
        QTest::newRow("no threads") << QStringList{QStringLiteral("x.bin"), QStringLiteral("0")};
    }
    void airAttenToolRejectsBadArguments()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QProcess tool;
        tool.setWorkingDirectory(dir.path());
        tool.start(QStringLiteral(KELD_AIR_ATTEN_TOOL), arguments);
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 2);
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }

    // An output that cannot be written is reported and leaves nothing.
    void airAttenToolReportsUnwritableOutput()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString target = dir.filePath(QStringLiteral("missing/atmos.bin"));
        QCOMPARE(QProcess::execute(QStringLiteral(KELD_AIR_ATTEN_TOOL), {target, QStringLiteral("1")}), 1);
        QVERIFY(!QFile::exists(target));
    }
};

QTEST_GUILESS_MAIN(TestResources)
#include "tst_resources.moc"
