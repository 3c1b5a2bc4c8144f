// The outline CAD script: byte for byte against hand-written files for one and
// three elements (the three from a flown calculation of a frame and two
// straight cabinets), the header alone without elements, signs and zeros,
// replacement of an earlier script, and a failed write that keeps it.
#include "../SpeakerData/LogTail.h"
#include "Rigging/QelFactorOfSafetyCalc.h"
#include "RiggingCalculationFixture.h"
#include "Application/QelUnitManager.h"

#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QByteArray expectedRiggingOutlineScript(const char *name)
{
    return readAll(QStringLiteral(KELD_SOURCE_DIR "/tests/Rigging/data/") + QLatin1String(name));
}

using Points = QList<QVector2D>;

} // namespace

class TstRiggingOutlineScript : public QObject
{
    Q_OBJECT
private slots:
    void init() { QelUnitManager::ResetToDefaults(); }

    void noElements()
    {
        QTemporaryDir dir;
        QelRiggingCalculation calc;
        QVERIFY(calc.CreateSrcFile({}, {}, {}, {}, {}, dir.filePath("empty")));
        QCOMPARE(readAll(dir.filePath("empty.scr")), QByteArray("-OSNAP\noff\n"));
    }

    // 1234.5 mm and -500 mm are written 1.234500 and -0.500000.
    void oneElement()
    {
        QTemporaryDir dir;
        QelRiggingCalculation calc;
        QVERIFY(calc.CreateSrcFile({QVector2D(417.25f, -250)}, {QVector2D(-400, 0)}, {QVector2D(1234.5f, 0)},
                                   {QVector2D(-400, -500)}, {QVector2D(1234.5f, -500)}, dir.filePath("one")));
        QCOMPARE(readAll(dir.filePath("one.scr")), expectedRiggingOutlineScript("outline-one.scr"));
    }

    // The lists of a frame with two straight cabinets, as the calculation
    // gives them (millimetres), become the hand-written three-element script.
    void threeElementsFromTheCalculation()
    {
        QelRigConstraintsHash::UpdaterigConstraints();
        QelFactorOfSafetyCalc::UpdatefactorOfSafetyRules();
        const QString frame = QelProductDefinition::BuiltIn().factorOfSafetyFrames.frames.first();
        const QString cabinet = PlainCabinet();
        QVERIFY(LoadFrame(frame));
        QVERIFY(LoadCabinet(cabinet));
        SetFlags(frame, false, true, true);
        SetFlags(cabinet);
        const Flown f({frame, cabinet, cabinet}, {"0°", "0°", "0°"});
        QTemporaryDir dir;
        QelRiggingCalculation calc;
        QVERIFY(calc.CreateSrcFile(f.cog, f.topLeft, f.topRight, f.bottomLeft, f.bottomRight, dir.filePath("three")));
        QCOMPARE(readAll(dir.filePath("three.scr")), expectedRiggingOutlineScript("outline-three.scr"));
    }

    // A negative zero prints as 0.000000; small negatives keep their sign.
    void zerosAndSigns()
    {
        QTemporaryDir dir;
        QelRiggingCalculation calc;
        const Points p = {QVector2D(-0.0f, -250)};
        QVERIFY(calc.CreateSrcFile(p, p, p, p, p, dir.filePath("z")));
        const QList<QByteArray> lines = readAll(dir.filePath("z.scr")).split('\n');
        QCOMPARE(lines.at(3), QByteArray("0.000000,-0.250000"));
    }

    void secondWriteReplacesTheFirst()
    {
        QTemporaryDir dir;
        QelRiggingCalculation calc;
        const Points p = {QVector2D(1, 2)};
        QVERIFY(calc.CreateSrcFile(p, p, p, p, p, dir.filePath("again")));
        QVERIFY(calc.CreateSrcFile({}, {}, {}, {}, {}, dir.filePath("again")));
        QCOMPARE(readAll(dir.filePath("again.scr")), QByteArray("-OSNAP\noff\n"));
    }

    // A list shorter than the others draws only the elements all describe.
    void shortListIsNotReadPast()
    {
        QTemporaryDir dir;
        QelRiggingCalculation calc;
        const Points two = {QVector2D(1, 2), QVector2D(3, 4)};
        QVERIFY(calc.CreateSrcFile(two, two, two, {QVector2D(1, 2)}, two, dir.filePath("short")));
        QCOMPARE(readAll(dir.filePath("short.scr")).count('\n'), 16);
    }

    // A write that fails (the file-size limit stands in for a full disk) is
    // logged and returned as false, and the earlier script stays whole.
    void failedWriteKeepsTheEarlierScript()
    {
        LogTail log;
        log.open();
        QTemporaryDir dir;
        const QString base = dir.filePath("kept");
        {
            QFile old(base + ".scr");
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("earlier");
        }
        Points many;
        for (int i = 0; i < 200; ++i)
            many.append(QVector2D(i, -i));
        rlimit before{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &before) == 0);
        auto *oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = before;
        small.rlim_cur = 1024;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
        QelRiggingCalculation calc;
        const bool written = calc.CreateSrcFile(many, many, many, many, many, base);
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);
        QVERIFY(!written);
        QCOMPARE(readAll(base + ".scr"), QByteArray("earlier"));
        QCOMPARE(QDir(dir.path()).entryList({"kept*"}, QDir::Files | QDir::Hidden), QStringList{"kept.scr"});
        bool logged = false;
        for (const QString &m : log.messages())
            logged = logged || m.contains(QStringLiteral("could not be written"));
        QVERIFY(logged);
    }
};

QTEST_GUILESS_MAIN(TstRiggingOutlineScript)
#include "tst_rigging_outline_script.moc"
