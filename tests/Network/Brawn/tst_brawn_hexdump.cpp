// Hex dumps from every source in both forms, the scope timer's report, the text-to-number
// conversions, the build flags, the counted-object report, the catch-signals flag and the
// main-thread question without a set-up object.
#include "BrawnChildProcess.h"
#include "BrawnStreamCapture.h"

#include "Network/Brawn/util/ByteBuffer.h"
#include "Network/Brawn/util/Diagnostics.h"
#include "Network/Brawn/util/HexDump.h"
#include "Network/Brawn/util/NumberParsing.h"
#include "Network/Brawn/util/SetupSystem.h"

#include <QTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace Brawn;

#ifndef KELD_TEST_METATYPE_STD_STRING
#define KELD_TEST_METATYPE_STD_STRING
// Lets std::string be a column type for QTest::addColumn and QFETCH. The guard macro keeps the
// type from being declared twice within one translation unit.
Q_DECLARE_METATYPE(std::string)
#endif

namespace QTest {
// Texts shown in full when a comparison fails.
template <>
inline char* toString(const std::string& text)
{
  // QTest frees the returned text with delete[], so it must come from new[], as the one from
  // qstrdup does.
  return qstrdup(text.c_str());
}
} // namespace QTest

namespace {

// A dump's string form: the printed text without the line feed that ends the one-line form
// or the null notice.
std::string AsAnnotatedString(std::string printed, bool oneLineOrNull)
{
  // One line feed at most is removed; the row form keeps its last one. The empty check comes first
  // because back() on an empty string is undefined.
  if (oneLineOrNull && !printed.empty() && printed.back() == '\n') {
    printed.pop_back();
  }
  return printed;
}

// Time in microseconds as the timer sees it. It moves only when a test changes it, so the elapsed
// times expected below are exact.
uint64_t fakeNow = 0;
uint64_t FakeClock()
{
  return fakeNow;
}

// Runs a timer script in a child process and answers what the timer printed. The script is
// a list of steps: "+N" lets N microseconds pass, "mK" switches to mode K, "off" disables it.
std::string TimerReport(const QString& title, uint64_t minimum, uint32_t startMode, int level, const QString& script)
{
  // No step asks for the report; it comes when the timer ends with the inner block, and it
  // includes the interval still open then. The script "+2500 m1 +300" moves the clock from 1000000
  // to 1002500, switches to mode 1 and stops at 1002800, which makes 2500 microseconds for mode 0
  // and 300 for mode 1.
  const ChildEnding ending = RunInChild([&] {
    SetDebugTimerClock(FakeClock);
    fakeNow = 1000000;
    {
      DebugTimer timer(String(title.toUtf8().constData()), minimum, startMode, level);
      const QStringList steps = script.split(' ', Qt::SkipEmptyParts);
      for (const QString& step : steps) {
        // The first character decides the kind of step. A step that fits none of the three forms
        // is skipped without notice.
        if (step.startsWith('+')) {
          fakeNow += step.mid(1).toULongLong();
        } else if (step.startsWith('m')) {
          timer.SetMode(step.mid(1).toUInt());
        } else if (step == "off") {
          timer.SetEnabled(false);
        }
      }
    }
  });
  // A child that crashed or exited with an error yields a text that no row expects. Otherwise the
  // rows expecting an empty report would pass on a child that died before printing.
  return ending.exited && ending.exitCode == 0 ? ending.output : "<child failed>";
}

} // namespace

// Qt Test runs each private slot as a test, but a slot ending in _data only fills the table for
// the slot it is named after, which then runs once per row. Checks of standard output or of an
// abort go through RunInChild, so that this process can read the result and carry on.
class TstBrawnHexDump : public QObject
{
  Q_OBJECT
private slots:
  // Columns 0 asks for the one-line form, another number for rows of that many bytes. A full row
  // is 4 x columns + 8 characters long: 6 for the offset, one per byte as text, a blank, and 3 per
  // byte plus 1 for the bracketed hex. Dashes fill the title up to that length. The literal with
  // \xff is split in two because the hex escape would otherwise take the letters A to F after it
  // as more digits.
  void dumpsFromEverySource_data()
  {
    QTest::addColumn<QByteArray>("bytes");  // a null array stands for a null pointer
    QTest::addColumn<QByteArray>("description");  // a null array stands for none
    QTest::addColumn<uint32_t>("columns");
    QTest::addColumn<std::string>("printed");

    QTest::newRow("one line") << QByteArray("\x01\xab\xff", 3) << QByteArray("x") << 0u
                              << std::string("x: [01 ab ff]\n");
    // QByteArray("") is empty but not null, so it stands for a valid buffer of no bytes and prints
    // []. A missing description drops the colon too, while the empty one in the next row keeps it.
    QTest::newRow("one line, no bytes") << QByteArray("") << QByteArray() << 0u << std::string("[]\n");
    // The explicit length keeps the zero byte, which would otherwise end the array.
    QTest::newRow("one line, empty description") << QByteArray("\x00", 1) << QByteArray("") << 0u
                                                 << std::string(": [00]\n");
    QTest::newRow("one line, null") << QByteArray() << QByteArray("p") << 0u << std::string("p: [NULL buffer]\n");
    QTest::newRow("one line keeps a long description")
      << QByteArray("\x10", 1) << QByteArray(250, 'd') << 0u << std::string(250, 'd') + ": [10]\n";
    // The title is 24 characters; 48 dashes make it 16 x 4 + 8 = 72 long.
    QTest::newRow("hello, 16 columns") << QByteArray("Hello") << QByteArray("greeting") << 16u
                                       << "--- greeting (5 bytes): " + std::string(48, '-') + "\n"
                                          + "0000: Hello" + std::string(11, ' ') + " [48 65 6c 6c 6f]\n";
    // Control bytes, the printable limits 20 and 7e, DEL and high bytes shown as dots.
    QTest::newRow("20 bytes in rows of 8")
      << QByteArray("\x1f\x20\x7e\x7f\x80\xff" "ABCDEFGHIJKLMN", 20) << QByteArray("mix") << 8u
      << std::string("--- mix (20 bytes): --------------------\n"
                     "0000: . ~...AB [1f 20 7e 7f 80 ff 41 42]\n"
                     "0008: CDEFGHIJ [43 44 45 46 47 48 49 4a]\n"
                     "0016: KLMN     [4b 4c 4d 4e]\n");
    // With 2 columns a row is 16 long and this title already has 17 characters, so no dashes
    // follow.
    QTest::newRow("rows, no bytes") << QByteArray("") << QByteArray("e") << 2u
                                    << std::string("--- e (0 bytes): \n");
    // A row of 24 leaves 8 dashes for the title of 16. The two missing bytes are padded in the
    // text part, which keeps the hex parts aligned.
    QTest::newRow("rows, no description") << QByteArray("ab") << QByteArray() << 4u
                                          << std::string("---  (2 bytes): --------\n0000: ab   [61 62]\n");
    QTest::newRow("rows, null") << QByteArray() << QByteArray("n") << 4u
                                << std::string("--- n (0 bytes): -------\nNULL buffer\n");
    // At 200 characters the description leaves the title; at 199 it stays, and the title,
    // already longer than a row, gets no dashes.
    QTest::newRow("rows, 200-character description")
      << QByteArray("z") << QByteArray(200, 'd') << 1u << std::string("---  (1 bytes): \n0000: z [7a]\n");
    QTest::newRow("rows, 199-character description")
      << QByteArray("z") << QByteArray(199, 'd') << 1u
      << "--- " + std::string(199, 'd') + " (1 bytes): \n0000: z [7a]\n";
  }

  // Holds each table row against the print form and the string form of every source: raw memory,
  // counted reference, buffer object and queue. All must agree to the byte, so a change of format
  // has to reach each overload.
  void dumpsFromEverySource()
  {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, description);
    QFETCH(uint32_t, columns);
    QFETCH(std::string, printed);
    // constData() of a null array still points at an empty text, so the null pointer has to be
    // passed explicitly, here and for the bytes below.
    const char* desc = description.isNull() ? nullptr : description.constData();
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(bytes.constData());
    const uint32_t n = static_cast<uint32_t>(bytes.size());
    const std::string annotated = AsAnnotatedString(printed, columns == 0 || bytes.isNull());

    // Raw memory and a counted reference (null when the bytes are).
    const Ref<ByteBuffer> ref = bytes.isNull() ? Ref<ByteBuffer>() : Ref<ByteBuffer>(new ByteBuffer(n, raw));
    QCOMPARE(WrittenTo([&](FILE* f) { PrintHexBytes(bytes.isNull() ? nullptr : raw, n, desc, columns, f); }),
             printed);
    QCOMPARE(WrittenTo([&](FILE* f) { PrintHexBytes(ConstRef<ByteBuffer>(ref), desc, columns, f); }), printed);
    QCOMPARE(std::string(HexBytesToAnnotatedString(bytes.isNull() ? nullptr : raw, n, desc, columns).Cstr()),
             annotated);
    QCOMPARE(std::string(HexBytesToAnnotatedString(ConstRef<ByteBuffer>(ref), desc, columns).Cstr()), annotated);
    if (bytes.isNull()) {
      return;  // a buffer object or a queue always holds bytes, if none
    }

    const ByteBuffer buffer(n, raw);
    QCOMPARE(WrittenTo([&](FILE* f) { PrintHexBytes(buffer, desc, columns, f); }), printed);
    QCOMPARE(std::string(HexBytesToAnnotatedString(buffer, desc, columns).Cstr()), annotated);

    // A queue whose items wrap around the end of its ring: the dump follows head to tail.
    Queue<uint8_t> queue;
    queue.EnsureSize(n + 4);
    // Both loops add at the head, going from the last byte to the first, so the queue reads in
    // byte order. For 5 bytes the first loop adds raw[4], raw[3] and raw[2], the second raw[1] and
    // raw[0]. With no bytes neither loop runs, and raw[i - 1] is not evaluated.
    for (uint32_t i = n; i > n / 2; --i) {
      queue.AddHead(raw[i - 1]);
    }
    for (uint32_t i = 0; i < n / 2; ++i) {
      queue.AddHead(raw[n / 2 - 1 - i]);
    }
    QCOMPARE(queue.GetNumItems(), n);
    QCOMPARE(WrittenTo([&](FILE* f) { PrintHexBytes(queue, desc, columns, f); }), printed);
    QCOMPARE(std::string(HexBytesToAnnotatedString(queue, desc, columns).Cstr()), annotated);
  }

  void printingWithoutAStreamGoesToStandardOutput()
  {
    // The calls leave out the stream argument. The title "--- rows (2 bytes): " has 20 characters
    // against a row length of 16, so it gets no dashes.
    const ChildEnding ending = RunInChild([] {
      const uint8_t b[2] = {0xde, 0xad};
      PrintHexBytes(b, 2, "out", 0);
      PrintHexBytes(b, 2, "rows", 2);
    });
    QCOMPARE(ending.output, std::string("out: [de ad]\n--- rows (2 bytes): \n0000: .. [de ad]\n"));
  }

  void logFormsPrintNothing()
  {
    // buildFlags() expects BRAWN_DISABLE_LOGGING among the flags, so these calls must stay silent
    // even at the error level.
    const ChildEnding ending = RunInChild([] {
      const uint8_t b[2] = {1, 2};
      const ByteBuffer buffer(2, b);
      Queue<uint8_t> queue;
      queue.AddTail(1);
      LogHexBytes(BRAWN_LOG_ERROR, b, 2, "raw", 0);
      LogHexBytes(BRAWN_LOG_ERROR, buffer, "buffer", 4);
      LogHexBytes(BRAWN_LOG_ERROR, ConstRef<ByteBuffer>(), "null", 0);
      LogHexBytes(BRAWN_LOG_ERROR, queue, "queue", 4);
      LogBuildFlags(BRAWN_LOG_INFO);
      std::fflush(stdout);
    });
    // An empty output means something only if the child ran to its end.
    QVERIFY(ending.exited);
    QCOMPARE(ending.output, std::string());
  }

  void numberParsing_data()
  {
    QTest::addColumn<QString>("function");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<quint64>("expected");  // signed results as their two's-complement bits

    QTest::newRow("u digits then letters") << "Atoull" << QByteArray("123abc") << quint64(123);
    // Blanks are not skipped, unlike in strtoull: parsing ends at the first character that is no
    // digit, here at once.
    QTest::newRow("u leading blank") << "Atoull" << QByteArray(" 12") << quint64(0);
    QTest::newRow("u empty") << "Atoull" << QByteArray("") << quint64(0);
    QTest::newRow("u minus") << "Atoull" << QByteArray("-5") << quint64(0);
    QTest::newRow("u leading zeros") << "Atoull" << QByteArray("0070") << quint64(70);
    QTest::newRow("u largest") << "Atoull" << QByteArray("18446744073709551615") << quint64(~0ull);
    // The text is 2^64. Overflow is no error; the result is taken modulo 2^64, which leaves 0.
    QTest::newRow("u one above the largest wraps") << "Atoull" << QByteArray("18446744073709551616") << quint64(0);
    QTest::newRow("s negative") << "Atoll" << QByteArray("-42") << quint64(-42);
    // Each leading minus flips the sign, so an even number of them gives a positive result and an
    // odd number a negative one.
    QTest::newRow("s two minus signs cancel") << "Atoll" << QByteArray("--42") << quint64(42);
    QTest::newRow("s three minus signs") << "Atoll" << QByteArray("---7x") << quint64(-7);
    QTest::newRow("s plus refused") << "Atoll" << QByteArray("+42") << quint64(0);
    QTest::newRow("s minus alone") << "Atoll" << QByteArray("-") << quint64(0);
    QTest::newRow("s minus then blank") << "Atoll" << QByteArray("- 3") << quint64(0);
    // The magnitude 2^63 is one more than the largest int64_t, yet its negative fits; the expected
    // value is that bit pattern.
    QTest::newRow("s most negative") << "Atoll" << QByteArray("-9223372036854775808")
                                     << quint64(0x8000000000000000ull);
    QTest::newRow("s largest") << "Atoll" << QByteArray("9223372036854775807") << quint64(0x7FFFFFFFFFFFFFFFull);
    QTest::newRow("x prefixed") << "Atoxll" << QByteArray("0x1F") << quint64(31);
    QTest::newRow("x bare") << "Atoxll" << QByteArray("ff") << quint64(255);
    QTest::newRow("x capital prefix, mixed case") << "Atoxll" << QByteArray("0XaBc") << quint64(0xABC);
    QTest::newRow("x prefix without digits") << "Atoxll" << QByteArray("0xg") << quint64(0);
    QTest::newRow("x stops at a non-digit") << "Atoxll" << QByteArray("1fg2") << quint64(0x1F);
    QTest::newRow("x prefix only at the start") << "Atoxll" << QByteArray("x1") << quint64(0);
    QTest::newRow("x zero alone") << "Atoxll" << QByteArray("0") << quint64(0);
    QTest::newRow("x largest") << "Atoxll" << QByteArray("FFFFFFFFFFFFFFFF") << quint64(~0ull);
    // The text is 16^16 + 1, or 2^64 + 1, so the leading digit drops out and 1 remains.
    QTest::newRow("x seventeen digits wrap") << "Atoxll" << QByteArray("10000000000000001") << quint64(1);
  }

  void numberParsing()
  {
    QFETCH(QString, function);
    QFETCH(QByteArray, text);
    QFETCH(quint64, expected);
    quint64 actual = 0;
    if (function == "Atoull") {
      actual = Atoull(text.constData());
    } else if (function == "Atoll") {
      actual = static_cast<quint64>(Atoll(text.constData()));
    } else {
      // Names other than the two above end up here, so a further function needs its own branch as
      // well as its rows.
      actual = Atoxll(text.constData());
    }
    QCOMPARE(actual, expected);
  }

  void nullTextsParseAsZero()
  {
    QCOMPARE(Atoull(nullptr), uint64_t(0));
    QCOMPARE(Atoll(nullptr), int64_t(0));
    QCOMPARE(Atoxll(nullptr), uint64_t(0));
  }

  // Level -1 makes the timer print to standard output, where TimerReport can read it; level 0
  // sends the report to the log, which prints nothing here.
  void debugTimerReport_data()
  {
    QTest::addColumn<uint64_t>("minimum");
    QTest::addColumn<uint32_t>("startMode");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("script");
    QTest::addColumn<std::string>("expected");

    // From 1000 microseconds on, the time is shown in whole milliseconds and the rest is dropped:
    // 2500 becomes 2.
    QTest::newRow("milliseconds, then microseconds")
      << uint64_t(0) << 0u << -1 << "+2500 m1 +300"
      << std::string("t: mode 0: 2 milliseconds elapsed\nt: mode 1: 300 microseconds elapsed\n");
    QTest::newRow("level 0 addresses the log") << uint64_t(0) << 0u << 0 << "+2500 m1 +300" << std::string();
    // The minimum is held against each mode by itself: 2500 passes, 300 does not.
    QTest::newRow("below the minimum left out") << uint64_t(1000) << 0u << -1 << "+2500 m1 +300"
                                                << std::string("t: mode 0: 2 milliseconds elapsed\n");
    QTest::newRow("exactly the minimum reported") << uint64_t(300) << 0u << -1 << "+2500 m1 +300"
      << std::string("t: mode 0: 2 milliseconds elapsed\nt: mode 1: 300 microseconds elapsed\n");
    QTest::newRow("999 and 1000 microseconds") << uint64_t(0) << 4u << -1 << "+999 m9 +1000"
      << std::string("t: mode 4: 999 microseconds elapsed\nt: mode 9: 1 milliseconds elapsed\n");
    // Returning to a mode adds to its total; the order is that of first entry.
    QTest::newRow("modes accumulate in first-entry order") << uint64_t(0) << 5u << -1 << "+400 m2 +100 m5 +700"
      << std::string("t: mode 5: 1 milliseconds elapsed\nt: mode 2: 100 microseconds elapsed\n");
    // Switching to the current mode neither closes nor restarts its interval.
    QTest::newRow("same mode changes nothing") << uint64_t(0) << 0u << -1 << "+300 m0 +300"
                                               << std::string("t: mode 0: 600 microseconds elapsed\n");
    // Mode 3 is left before time passes. It is still reported, since its total of 0 is not below a
    // minimum of 0.
    QTest::newRow("an untouched mode reports 0") << uint64_t(0) << 3u << -1 << "m7 +20"
      << std::string("t: mode 3: 0 microseconds elapsed\nt: mode 7: 20 microseconds elapsed\n");
    // Switching off also drops what was measured before: the 2500 microseconds had already passed.
    QTest::newRow("disabled reports nothing") << uint64_t(0) << 0u << -1 << "+2500 off" << std::string();
  }

  void debugTimerReport()
  {
    QFETCH(uint64_t, minimum);
    QFETCH(uint32_t, startMode);
    QFETCH(int, level);
    QFETCH(QString, script);
    QFETCH(std::string, expected);
    QCOMPARE(TimerReport("t", minimum, startMode, level, script), expected);
  }

  void debugTimerTotalsSoFar()
  {
    SetDebugTimerClock(FakeClock);
    fakeNow = 50;
    {
      DebugTimer timer(String("quiet"), 0, 1, 0);
      QCOMPARE(timer.GetMode(), 1u);
      fakeNow += 40;
      QCOMPARE(timer.GetElapsedMicros(1), uint64_t(0));  // the open interval is not counted yet
      // Leaving mode 1 at time 90 closes its interval of 40, from 50 on; coming back at 95 closes
      // mode 2 with 5.
      timer.SetMode(2);
      fakeNow += 5;
      timer.SetMode(1);
      QCOMPARE(timer.GetElapsedMicros(1), uint64_t(40));
      QCOMPARE(timer.GetElapsedMicros(2), uint64_t(5));
      QCOMPARE(timer.GetElapsedMicros(3), uint64_t(0));
    }
    // The timer has ended with the block above, so it does not subtract a fake time from a real
    // one.
    SetDebugTimerClock(nullptr);
  }

  void debugTimerReadsTheTimeOfDayByDefault()
  {
    SetDebugTimerClock(nullptr);
    DebugTimer timer(String("real"), 0, 0, 0);
    // Only closed intervals count, so mode 0 has to be left before its total can be read.
    timer.SetMode(1);
    timer.SetMode(0);
    // Whatever the machine's speed, real time passing is never negative: no wrap-around.
    QVERIFY(timer.GetElapsedMicros(0) < 60ull * 1000000ull);
  }

  void buildFlags()
  {
    const Queue<String> flags = GetBuildFlags();
    const char* const expected[] = {"BRAWN_MAX_ASYNC_CONNECT_DELAY_MICROSECONDS=18446744073709551615",
                                    "BRAWN_64_BIT_PLATFORM",
                                    "BRAWN_INLINE_LOGGING",
                                    "BRAWN_DISABLE_LOGGING",
                                    "BRAWN_HASHTABLE_DEFAULT_CAPACITY=7",
                                    "SMALL_QUEUE_SIZE=3",
                                    "SMALL_BRAWN_STRING_LENGTH=7"};
    // Checked before the loop, which indexes all 7 entries.
    QCOMPARE(flags.GetNumItems(), 7u);
    std::string lines;
    for (uint32_t i = 0; i < 7; ++i) {
      QCOMPARE(std::string(flags[i].Cstr()), std::string(expected[i]));
      lines += std::string("BRAWN code was compiled with preprocessor flag -D") + expected[i] + "\n";
    }
    QCOMPARE(RunInChild([] { PrintBuildFlags(); }).output, lines);
  }

  void countedObjectReportIsNotAvailable()
  {
    Hashtable<const char*, uint32_t> table;
    // One pointer serves both Put and Find, so the lookup works whether such keys are compared by
    // address or by text.
    static const char* const kName = "Kept";
    table.Put(kName, 3);
    // The refused call must leave the caller's table as it was, with its one entry still at 3.
    QCOMPARE(GetCountedObjectInfo(table), STATUS_FAILED);
    QCOMPARE(table.GetNumItems(), 1u);
    QCOMPARE(*table.Find(kName), 3u);
    QCOMPARE(RunInChild([] { PrintCountedObjectInfo(); }).output,
             std::string("Counted Object Info report not available, because BRAWN was compiled without "
                         "-DBRAWN_ENABLE_OBJECT_COUNTING\n"));
  }

  void catchSignalsFlag()
  {
    QVERIFY(!GetMainReflectServerCatchSignals());
    SetMainReflectServerCatchSignals(true);
    QVERIFY(GetMainReflectServerCatchSignals());
    // The flag outlasts the test, so it is put back to the value it had at the start.
    SetMainReflectServerCatchSignals(false);
    QVERIFY(!GetMainReflectServerCatchSignals());
  }

  void mainThreadQuestionNeedsALiveSetup()
  {
    // The question aborts the process when no set-up object is alive, so a child has to ask it.
    const ChildEnding never = RunInChild([] { IsCurrentThreadMainThread(); });
    QVERIFY(never.signalled);
    QCOMPARE(never.signal, SIGABRT);
    // A set-up object that has come and gone counts the same as none at all.
    const ChildEnding ended = RunInChild([] {
      { ThreadSetupSystem threads(false); }
      IsCurrentThreadMainThread();
    });
    QVERIFY(ended.signalled);
    QCOMPARE(ended.signal, SIGABRT);
    // Nested set-up objects: the outer one's thread stays the main thread.
    ThreadSetupSystem outer(false);
    {
      ThreadSetupSystem inner(false);
      QVERIFY(IsCurrentThreadMainThread());
    }
    // The end of the inner object must not clear what the outer one still stands for.
    QVERIFY(IsCurrentThreadMainThread());
  }
};

// Supplies main() with a QCoreApplication and no GUI. The moc output is included below because the
// Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TstBrawnHexDump)
#include "tst_brawn_hexdump.moc"
