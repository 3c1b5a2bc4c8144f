#include <QtTest>

#include <cmath>
#include <cstring>

// The built-in resources: the application style sheet and the test noise.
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
};

QTEST_GUILESS_MAIN(TestResources)
#include "tst_resources.moc"
