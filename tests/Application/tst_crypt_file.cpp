/*
 * Checks the enciphering device in both directions against the openssl program, and then its rules
 * for opening, split access and whole-file use. The helpers fall into two pairs: one goes through
 * the device, the other reads and writes the raw bytes on disk, so that a test can see what was
 * really stored. Every file lives in one temporary directory shared by all tests, which is why
 * each test, and each data row, uses file names of its own. openssl must be on the search path, or
 * no test runs.
 */
#include "Application/QelCryptFile.h"

#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>

// The enciphered file must stay interchangeable with the openssl command line:
// data files are prepared with it and checked with it.
class TestCryptFile : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Gives repeatable bytes: 7, 138, 13 and so on, as 2 * 131 + 7 = 269 wraps to 13. Since 131 is
    // odd, the pattern repeats only after 256 bytes, so no two 16-byte blocks within that span are
    // alike and a swapped or repeated block shows up.
    static QByteArray content(int size)
    {
        QByteArray data(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            data[i] = char((i * 131 + 7) & 0xff);
        return data;
    }

    // Runs openssl enc in the given direction; the password travels in the
    // environment, never on a command line or in the output.
    static bool openssl(const QString &cipher, bool decipher, const QByteArray &password,
                        const QString &in, const QString &out)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KELD_TEST_PASS"), QString::fromLatin1(password));
        process.setProcessEnvironment(env);
        // The options fix how the key is made from the password: one SHA-256 digest setting and no
        // salt. Without a salt openssl writes no header and the same password gives the same
        // output on each run, which lets a test compare the two files byte for byte.
        QStringList args{QStringLiteral("enc"), decipher ? QStringLiteral("-d") : QStringLiteral("-e"),
                         QStringLiteral("-") + cipher, QStringLiteral("-md"), QStringLiteral("sha256"),
                         QStringLiteral("-nosalt"), QStringLiteral("-pass"), QStringLiteral("env:KELD_TEST_PASS"),
                         QStringLiteral("-in"), in, QStringLiteral("-out"), out};
        process.start(QStringLiteral("openssl"), args);
        // A program that could not start, ran longer than 30 seconds, crashed or returned an error
        // code counts as a failure. The order matters, as the exit values mean something only once
        // the process has finished.
        return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    }

    // Returns a marker text for a file that cannot be opened, so a missing file is not mistaken
    // for an empty one in the row with size 0.
    static QByteArray readPlain(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }

    // The QTest macros return from the function they stand in, so this helper has to return void.
    // A failed check ends only the helper and marks the test as failed; the caller still goes on.
    static void writePlain(const QString &path, const QByteArray &data)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(data), qint64(data.size()));
    }

    // Writes the whole content with a single writeData() call, giving the reference that split
    // writes are compared with. The key length is set before open() and has to match the one used
    // for reading.
    static void encipherWithDevice(const QString &path, const QByteArray &password, const QByteArray &data,
                                   Aes_Key_Length keyLength = AES_256)
    {
        QelCryptFile device(path, password);
        device.setKeyLength(keyLength);
        QVERIFY(device.open(QIODevice::WriteOnly));
        QCOMPARE(device.writeData(data.constData(), data.size()), qint64(data.size()));
        device.close();
    }

    // An open that fails gives a marker text instead of an empty array, since an empty array is
    // the right result for an empty file.
    static QByteArray decipherWithDevice(const QString &path, const QByteArray &password,
                                         Aes_Key_Length keyLength = AES_256)
    {
        QelCryptFile device(path, password);
        device.setKeyLength(keyLength);
        if (!device.open(QIODevice::ReadOnly))
            return QByteArray("<not opened>");
        const QByteArray data = device.readAll();
        device.close();
        return data;
    }

private slots:
    // Runs once before the other slots; when a check fails here, QTest skips them all. A missing
    // openssl is thus reported once with its cause and not as a failure in each comparison.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty(),
                 "the openssl command line is needed (scripts/setup installs it)");
    }

    // The sizes lie around the 16-byte AES block: 15 ends inside it, 16 fills it and 17 starts a
    // second one. The 100 bytes of the shorter keys are six blocks and 4 bytes. The key length
    // travels as int and is cast back in the test.
    void matchesOpensslCommandLine_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("cipher");
        QTest::addColumn<int>("keyLength");
        QTest::newRow("empty") << 0 << "aes-256-ctr" << int(AES_256);
        QTest::newRow("one byte") << 1 << "aes-256-ctr" << int(AES_256);
        QTest::newRow("15 bytes") << 15 << "aes-256-ctr" << int(AES_256);
        QTest::newRow("16 bytes") << 16 << "aes-256-ctr" << int(AES_256);
        QTest::newRow("17 bytes") << 17 << "aes-256-ctr" << int(AES_256);
        QTest::newRow("4 blocks") << 64 << "aes-256-ctr" << int(AES_256);
        QTest::newRow("5000 bytes") << 5000 << "aes-256-ctr" << int(AES_256);
        QTest::newRow("aes-192") << 100 << "aes-192-ctr" << int(AES_192);
        QTest::newRow("aes-128") << 100 << "aes-128-ctr" << int(AES_128);
    }
    void matchesOpensslCommandLine()
    {
        QFETCH(int, size);
        QFETCH(QString, cipher);
        QFETCH(int, keyLength);
        const QByteArray password("Tesvalopra");
        const QByteArray data = content(size);
        // Makes the row name usable as a file name: "15 bytes" becomes "15_bytes", and its files
        // end in .ours, .back, .plain and .theirs.
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));

        // Ours enciphers, openssl deciphers.
        const QString ours = dir.filePath(tag + QStringLiteral(".ours"));
        encipherWithDevice(ours, password, data, Aes_Key_Length(keyLength));
        QCOMPARE(QFileInfo(ours).size(), qint64(size));
        // An empty file has no bytes that could differ, so the check that the content was changed
        // is left out for size 0.
        if (size > 0)
            QVERIFY(readPlain(ours) != data);
        const QString back = dir.filePath(tag + QStringLiteral(".back"));
        QVERIFY(openssl(cipher, true, password, ours, back));
        QCOMPARE(readPlain(back), data);

        // openssl enciphers, ours deciphers.
        const QString plain = dir.filePath(tag + QStringLiteral(".plain"));
        writePlain(plain, data);
        const QString theirs = dir.filePath(tag + QStringLiteral(".theirs"));
        QVERIFY(openssl(cipher, false, password, plain, theirs));
        // Equal files mean that both sides derive the same key and the same starting counter;
        // deciphering alone would be a less direct proof.
        QCOMPARE(readPlain(theirs), readPlain(ours));
        QCOMPARE(decipherWithDevice(theirs, password, Aes_Key_Length(keyLength)), data);
    }

    void splitWritesContinueTheStream()
    {
        const QByteArray password("Splitwrite");
        const QByteArray data = content(32);
        const QString whole = dir.filePath(QStringLiteral("whole"));
        encipherWithDevice(whole, password, data);

        const QString split = dir.filePath(QStringLiteral("split"));
        {
            QelCryptFile device(split, password);
            QVERIFY(device.open(QIODevice::WriteOnly));
            // 10 bytes end inside the first 16-byte block, so the second write has to use the 6
            // key stream bytes left over from it. Starting a new block there would make the file
            // differ from the one written in one piece.
            QCOMPARE(device.writeData(data.constData(), 10), qint64(10));
            QCOMPARE(device.writeData(data.constData() + 10, 22), qint64(22));
            device.close();
        }
        QCOMPARE(readPlain(split), readPlain(whole));

        // Reading in uneven pieces gives the same content, and openssl agrees.
        QelCryptFile reader(split, password);
        QVERIFY(reader.open(QIODevice::ReadOnly));
        QByteArray got(32, '\0');
        QCOMPARE(reader.readData(got.data(), 7), qint64(7));
        // Only 25 of the 32 bytes remain after the first 7, so a request for 100 returns 25.
        QCOMPARE(reader.readData(got.data() + 7, 100), qint64(25));
        // At the end of the file a read gives 0, not an error. It aims at the start of the buffer,
        // so the comparison that follows also shows that it left the bytes there alone.
        QCOMPARE(reader.readData(got.data(), 5), qint64(0));
        QCOMPARE(got, data);
        const QString back = dir.filePath(QStringLiteral("split.back"));
        QVERIFY(openssl(QStringLiteral("aes-256-ctr"), true, password, split, back));
        QCOMPARE(readPlain(back), data);
    }

    // Counter mode cannot tell a wrong password from the right one: opening and reading succeed,
    // and the caller gets 40 other bytes. Whoever reads such a file has to judge the content
    // itself.
    void wrongPasswordGivesOtherBytesOfSameLength()
    {
        const QByteArray data = content(40);
        const QString path = dir.filePath(QStringLiteral("wrong"));
        encipherWithDevice(path, "Rightwords", data);
        const QByteArray other = decipherWithDevice(path, "Wrongwords");
        QCOMPARE(other.size(), data.size());
        QVERIFY(other != data);
        QCOMPARE(decipherWithDevice(path, "Rightwords"), data);
    }

    void openRules()
    {
        QelCryptFile noFile;
        QVERIFY(!noFile.open(QIODevice::ReadOnly));
        QCOMPARE(noFile.readAll(), QByteArray());

        QelCryptFile missing(dir.filePath(QStringLiteral("does-not-exist")), "Abcdefghij");
        QVERIFY(!missing.open(QIODevice::ReadOnly));

        const QString path = dir.filePath(QStringLiteral("modes"));
        encipherWithDevice(path, "Abcdefghij", content(20));
        QelCryptFile device(path, "Abcdefghij");
        QVERIFY(device.open(QIODevice::ReadOnly));
        // A device that is already open refuses another mode but accepts the same one again. The
        // 20 bytes read afterwards show that the refused write did not cut the file short.
        QVERIFY(!device.open(QIODevice::WriteOnly));
        QVERIFY(device.open(QIODevice::ReadOnly));
        QCOMPARE(device.readAll(), content(20));
    }

    // The key is not ready before a successful open(), and encrypt() then answers with an empty
    // array instead of passing the plain bytes through.
    void inMemoryCipherIsNotPreparedWithoutOpen()
    {
        QelCryptFile device;
        const QByteArray data = content(8);
        QCOMPARE(device.encrypt(data.constData(), data.size()), QByteArray());
    }

    void wholeFileHelpers()
    {
        const QString path = dir.filePath(QStringLiteral("whole-file"));
        const QByteArray data = content(333);
        QString error;
        QVERIFY(QelCryptFile::WriteWholeFile(path, "Wholefiles", data, &error));
        QByteArray back;
        QVERIFY(QelCryptFile::ReadWholeFile(path, "Wholefiles", back, &error));
        QCOMPARE(back, data);
        const QString viaOpenssl = dir.filePath(QStringLiteral("whole-file.back"));
        QVERIFY(openssl(QStringLiteral("aes-256-ctr"), true, "Wholefiles", path, viaOpenssl));
        QCOMPARE(readPlain(viaOpenssl), data);

        // A write that cannot happen leaves the previous file as it was.
        const QString blocker = dir.filePath(QStringLiteral("a-file"));
        // A path below an ordinary file cannot be created, whatever rights the user has, so the
        // write fails on each machine in the same way.
        writePlain(blocker, "x");
        QVERIFY(!QelCryptFile::WriteWholeFile(blocker + QStringLiteral("/inside"), "Wholefiles", data, &error));
        QVERIFY(!error.isEmpty());
        // The error text may end up in front of a user or in a log, so it must not contain the
        // password.
        QVERIFY(!error.contains(QLatin1String("Wholefiles")));
        QVERIFY(!QelCryptFile::ReadWholeFile(dir.filePath(QStringLiteral("absent")), "Wholefiles", back, &error));
        QCOMPARE(readPlain(blocker), QByteArray("x"));
    }
};

QTEST_GUILESS_MAIN(TestCryptFile)
#include "tst_crypt_file.moc"
