// Text and byte helpers: colour sequences removed, DNS labels and paths, the letters-only
// byte encoding both ways, byte searches, hex texts both ways and message batches.
#include "Network/Brawn/util/ByteBuffer.h"
#include "Network/Brawn/util/Message.h"
#include "Network/Brawn/util/MiscUtility.h"

#include <QTest>

using namespace Brawn;

namespace {

// The length comes from the terminating zero, so bytes after an embedded zero are lost. Use it
// only for rows that hold plain text; byte rows go through U() with an explicit count.
String S(const QByteArray& bytes)
{
  return String(bytes.constData());
}

// Takes Length() bytes rather than stopping at a terminator, so a comparison also checks the
// length that the String reports.
QByteArray QBrawnTextbytes(const String& s)
{
  return QByteArray(s.Cstr(), int(s.Length()));
}

// The explicit count keeps zero bytes inside the buffer, which the nybble and hex rows depend on.
QByteArray BufferBytes(const ByteBuffer& b)
{
  return QByteArray(reinterpret_cast<const char*>(b.GetBuffer()), int(b.GetNumBytes()));
}

// Points into the array's own storage, so the array must outlive every use of the pointer. In
// U("xyz") the temporary array lasts only until the end of that statement.
const uint8_t* U(const QByteArray& bytes)
{
  return reinterpret_cast<const uint8_t*>(bytes.constData());
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name plus "_data" adds. QFETCH
// looks columns up by name and type, so a renamed or retyped column must be changed in both slots.
class TestBrawnTextBytes : public QObject
{
  Q_OBJECT

private slots:
  void removeANSISequences_data()
  {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("colour around a word") << QByteArray("\033[1;31mred\033[0m") << QByteArray("red");
    QTest::newRow("escape-bracket at the end") << QByteArray("abc\033[") << QByteArray("abc");
    // With no command letter before the end of the text, everything from the escape onward goes,
    // digits and semicolon included.
    QTest::newRow("digits then end, no command") << QByteArray("ab\033[12;3") << QByteArray("ab");
    QTest::newRow("equals form") << QByteArray("x\033[=7hy") << QByteArray("xy");
    // K is the command letter and goes with the sequence; the b after it is ordinary text and
    // stays.
    QTest::newRow("command without digits") << QByteArray("a\033[Kb") << QByteArray("ab");
    QTest::newRow("several, adjacent") << QByteArray("\033[1m\033[4mok\033[0m!") << QByteArray("ok!");
    QTest::newRow("lone escape stays") << QByteArray("a\033b") << QByteArray("a\033b");
    QTest::newRow("bracket alone stays") << QByteArray("a[1mb") << QByteArray("a[1mb");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    // Removing one sequence can join an escape and a bracket into a new one.
    QTest::newRow("sequence formed by removal") << QByteArray("\033\033[m[2mX") << QByteArray("X");
  }
  void removeANSISequences()
  {
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    String s = S(input);
    // Works in place on s. One pass over the text is not enough for the last row: taking out the
    // inner "\033[m" leaves "\033[2mX", which must go as well.
    RemoveANSISequences(s);
    QCOMPARE(QBrawnTextbytes(s), expected);
  }

  void cleanupDNSLabel_data()
  {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("allowed");
    QTest::addColumn<QByteArray>("expected");
    // The space and the opening bracket together leave one dash, and the closing bracket leaves
    // none because a dash at the end is dropped.
    QTest::newRow("spaces and brackets") << QByteArray("My Device (2)") << QByteArray() << QByteArray("My-Device-2");
    QTest::newRow("dashes at both ends") << QByteArray("--a--") << QByteArray() << QByteArray("a");
    QTest::newRow("runs collapse") << QByteArray("a  _ b") << QByteArray() << QByteArray("a-b");
    // These characters are removed without a dash in their place, unlike the space and underscore
    // in the row above.
    QTest::newRow("quotes and braces vanish") << QByteArray("x\"'[]{}y") << QByteArray() << QByteArray("xy");
    QTest::newRow("extra allowed kept") << QByteArray("a_b c") << QByteArray("_") << QByteArray("a_b-c");
    // Allowing the dash switches off the trimming at the front and the collapsing of runs, but the
    // one at the very end is still taken off.
    QTest::newRow("allowed dash kept as is") << QByteArray("-a--b-") << QByteArray("-") << QByteArray("-a--b");
    // The letter is two bytes in UTF-8. Both bytes and the space after them form one run, hence a
    // single dash.
    QTest::newRow("non-ASCII becomes one dash") << QByteArray("caf\xc3\xa9 bar") << QByteArray()
                                                << QByteArray("caf-bar");
    QTest::newRow("only symbols") << QByteArray("!@#$") << QByteArray() << QByteArray();
    QTest::newRow("case kept") << QByteArray("MiXeD") << QByteArray() << QByteArray("MiXeD");
    // 63 is the longest label that DNS permits.
    QTest::newRow("100 letters cut to 63") << QByteArray(100, 'q') << QByteArray() << QByteArray(63, 'q');
    // The cut comes first: the 64th character is never looked at.
    QTest::newRow("cut before cleaning") << (QByteArray(62, 'a') + " b") << QByteArray() << QByteArray(62, 'a');
  }
  void cleanupDNSLabel()
  {
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, allowed);
    QFETCH(QByteArray, expected);
    QCOMPARE(QBrawnTextbytes(CleanupDNSLabel(S(input), S(allowed))), expected);
  }

  void cleanupDNSPath_data()
  {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("doubled and trailing dots") << QByteArray("a..b.") << QByteArray("a.b");
    QTest::newRow("brackets") << QByteArray("(x).y") << QByteArray("x.y");
    QTest::newRow("leading dots") << QByteArray("..host.local") << QByteArray("host.local");
    QTest::newRow("labels cleaned") << QByteArray("My Box.lo cal") << QByteArray("My-Box.lo-cal");
    // The middle label cleans down to nothing, so its dot goes too; keeping it would give "a..b",
    // a path with an empty label.
    QTest::newRow("empty labels dropped") << QByteArray("a.(!).b") << QByteArray("a.b");
    QTest::newRow("only dots") << QByteArray("...") << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray();
  }
  void cleanupDNSPath()
  {
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    QCOMPARE(QBrawnTextbytes(CleanupDNSPath(S(input))), expected);
  }

  // Each byte becomes two letters, 'A' plus the low four bits and then 'A' plus the high four. For
  // 0x3a the low half is 10, giving K, and the high half is 3, giving D.
  void nybbles_data()
  {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("letters");
    // The count is needed because the first byte is zero; without it the array would be empty.
    QTest::newRow("zero and all ones") << QByteArray("\x00\xff", 2) << QByteArray("AAPP");
    QTest::newRow("low nybble first") << QByteArray("\x3a") << QByteArray("KD");
    QTest::newRow("ascending") << QByteArray("\x01\x23\x45") << QByteArray("BADCFE");
    QTest::newRow("empty") << QByteArray() << QByteArray();
  }
  void nybbles()
  {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, letters);
    // Starts with old text so that the empty row shows the output being replaced even when there
    // is nothing to encode.
    String out("stale");
    QVERIFY(NybbleizeData(U(bytes), uint32_t(bytes.size()), out).IsOK());
    QCOMPARE(QBrawnTextbytes(out), letters);
    ByteBuffer buffer(uint32_t(bytes.size()), U(bytes));
    // out still holds the first result here, so an overload that appended instead of replacing
    // would give doubled letters.
    QVERIFY(NybbleizeData(buffer, out).IsOK());
    QCOMPARE(QBrawnTextbytes(out), letters);

    // Seven bytes matches no row, so the sizes agree only if decoding resizes the buffer.
    ByteBuffer back(7, nullptr);
    QVERIFY(DenybbleizeData(S(letters), back).IsOK());
    QCOMPARE(BufferBytes(back), bytes);
  }

  void denybbleizeRefuses_data()
  {
    QTest::addColumn<QByteArray>("letters");
    // Two letters make one byte, so after the resize the buffer holds half as many bytes as there
    // were letters. The odd row keeps the 3 it started with.
    QTest::addColumn<int>("sizeAfter");
    QTest::newRow("odd length") << QByteArray("ABC") << 3;
    QTest::newRow("letter past P") << QByteArray("AZ") << 1;
    // "BA" is a valid pair, yet the call still fails on the second pair. The size is 2, not 1,
    // because room for the whole text is made before the letters are checked.
    QTest::newRow("lower case") << QByteArray("BAaa") << 2;
    QTest::newRow("digit") << QByteArray("A1") << 1;
  }
  void denybbleizeRefuses()
  {
    QFETCH(QByteArray, letters);
    QFETCH(int, sizeAfter);
    ByteBuffer out(3, U("xyz"));
    QVERIFY(DenybbleizeData(S(letters), out).IsError());
    // An odd length is refused before anything changes; a bad letter after the resize.
    QCOMPARE(int(out.GetNumBytes()), sizeAfter);
    // A refusal yields an empty text here, the same as decoding an empty one, so callers who must
    // tell them apart need DenybbleizeData and its status.
    QCOMPARE(QBrawnTextbytes(DenybbleizeString(S(letters))), QByteArray());
  }

  void nybbleizeStringRoundTrip_data()
  {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("word") << QByteArray("hello");
    // The last three bytes are above 0x7f and would be negative as signed char. They must be split
    // as unsigned values: 0xe2 gives C and O, both within A to P.
    QTest::newRow("long with symbols") << QByteArray("key=value; \"quoted\" \xe2\x82\xac");
    QTest::newRow("empty") << QByteArray();
  }
  void nybbleizeStringRoundTrip()
  {
    QFETCH(QByteArray, text);
    const String encoded = NybbleizeString(S(text));
    // Exactly two letters per byte, so the text's terminating zero is not encoded.
    QCOMPARE(int(encoded.Length()), 2 * text.size());
    for (uint32_t i = 0; i < encoded.Length(); ++i) {
      QVERIFY(encoded[i] >= 'A' && encoded[i] <= 'P');
    }
    QCOMPARE(QBrawnTextbytes(DenybbleizeString(encoded)), text);
  }

  // Low half first, BG is 0x61, CG is 0x62, AA is 0 and DG is 0x63. Four bytes are decoded, but
  // the String result ends at the zero; binary data should be decoded into a ByteBuffer.
  void denybbleizeStringEndsAtZeroByte()
  {
    // "ab", a zero byte, then "c".
    QCOMPARE(QBrawnTextbytes(DenybbleizeString(String("BGCGAADG"))), QByteArray("ab"));
  }

  void memMem_data()
  {
    QTest::addColumn<QByteArray>("haystack");
    QTest::addColumn<QByteArray>("needle");
    QTest::addColumn<int>("offset");  // -1: not found
    QTest::newRow("empty pattern") << QByteArray("abc") << QByteArray() << 0;
    QTest::newRow("empty both") << QByteArray() << QByteArray() << 0;
    QTest::newRow("longer pattern") << QByteArray("ab") << QByteArray("abc") << -1;
    QTest::newRow("equal length, equal") << QByteArray("abc") << QByteArray("abc") << 0;
    QTest::newRow("equal length, different") << QByteArray("abc") << QByteArray("abd") << -1;
    QTest::newRow("first of two") << QByteArray("xabyab") << QByteArray("ab") << 1;
    QTest::newRow("at the very end") << QByteArray("xxxab") << QByteArray("ab") << 3;
    // The attempt at offset 0 fails on its second byte. The search must resume at offset 1, not
    // after the bytes already compared, or the match is missed.
    QTest::newRow("partial match then full") << QByteArray("aab") << QByteArray("ab") << 1;
    // The zero at offset 1 is followed by b, so only the one at offset 3 matches. A search that
    // treated zero as the end of the text would never get there.
    QTest::newRow("zero bytes inside") << QByteArray("a\0b\0c", 5) << QByteArray("\0c", 2) << 3;
    // The f is the last byte and the a is the first, so a search that wrapped round or read past
    // the end could wrongly match.
    QTest::newRow("absent") << QByteArray("abcdef") << QByteArray("fa") << -1;
  }
  void memMem()
  {
    QFETCH(QByteArray, haystack);
    QFETCH(QByteArray, needle);
    QFETCH(int, offset);
    const uint8_t* in = U(haystack);
    const uint8_t* found = MemMem(in, uint32_t(haystack.size()), U(needle), uint32_t(needle.size()));
    if (offset < 0) {
      QVERIFY(found == nullptr);
    } else {
      QVERIFY(found != nullptr);
      // The result points into the haystack itself, which is why subtracting its start gives the
      // offset.
      QCOMPARE(int(found - in), offset);
    }
  }

  void hexBytesToString_data()
  {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("two bytes") << QByteArray("\x01\xab") << QByteArray("01 ab");
    QTest::newRow("one byte") << QByteArray("\x00", 1) << QByteArray("00");
    QTest::newRow("none") << QByteArray() << QByteArray();
    QTest::newRow("eight bytes") << QByteArray("\x10\x20\x30\x40\x50\x60\x70\xff")
                                 << QByteArray("10 20 30 40 50 60 70 ff");
  }
  // Four overloads take the same bytes as pointer and count, buffer, reference and queue. They
  // must print alike: two digits a byte, one space between bytes, none at the end.
  void hexBytesToString()
  {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, expected);
    QCOMPARE(QBrawnTextbytes(HexBytesToString(U(bytes), uint32_t(bytes.size()))), expected);
    const ByteBuffer buffer(uint32_t(bytes.size()), U(bytes));
    QCOMPARE(QBrawnTextbytes(HexBytesToString(buffer)), expected);
    const ConstRef<ByteBuffer> ref = GetByteBufferFromPool(uint32_t(bytes.size()), U(bytes));
    // A null reference would print as "(null)", so this check separates a failed allocation from a
    // wrong text.
    QVERIFY(ref());
    QCOMPARE(QBrawnTextbytes(HexBytesToString(ref)), expected);
    Queue<uint8_t> queue;
    for (char c : bytes) {
      QVERIFY(queue.AddTail(uint8_t(c)) != nullptr);
    }
    QCOMPARE(QBrawnTextbytes(HexBytesToString(queue)), expected);
  }

  // The marker keeps a missing buffer distinct from one with no bytes, which prints as an empty
  // text.
  void hexBytesToStringOfNullReference()
  {
    QCOMPARE(QBrawnTextbytes(HexBytesToString(ConstRef<ByteBuffer>())), QByteArray("(null)"));
  }

  void parseHexBytes_data()
  {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    // A token may be plain hex, hex after 0x, a backslash escape, or a slash followed by a
    // character taken as itself, so /A gives 0x41.
    QTest::newRow("mixed forms") << QByteArray("ff 0x10 \\n /A") << QByteArray("\xff\x10\x0a\x41");
    QTest::newRow("blank kinds") << QByteArray("\t01\r\n02  03\n") << QByteArray("\x01\x02\x03");
    // The count of 11 keeps the final zero byte, which is what the unknown escape \q yields.
    QTest::newRow("escapes")
      << QByteArray("\\\" \\' \\? \\\\ \\a \\b \\f \\r \\t \\v \\q")
      << QByteArray("\"'?\\\x07\x08\x0c\x0d\x09\x0b\x00", 11);
    QTest::newRow("lone backslash and slash") << QByteArray("\\ /") << QByteArray("\x00\x00", 2);
    QTest::newRow("low eight bits") << QByteArray("1ff 123") << QByteArray("\xff\x23");
    // Reading stops at the first character that is not a hex digit, so g1 gives 0, while 1z below
    // gives 1. Either way the token still produces one byte.
    QTest::newRow("not hex") << QByteArray("zz g1") << QByteArray("\x00\x00", 2);
    QTest::newRow("hex prefix of a word") << QByteArray("1z") << QByteArray("\x01");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("blanks only") << QByteArray(" \t ") << QByteArray();
  }
  void parseHexBytes()
  {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    const Ref<ByteBuffer> bytes = ParseHexBytes(text.constData());
    // Empty text must give a real buffer with no bytes; only a null pointer gives a null
    // reference, as the next test checks.
    QVERIFY(bytes());
    QCOMPARE(BufferBytes(*bytes()), expected);
    if (!expected.isEmpty()) {
      QCOMPARE(QBrawnTextbytes(HexBytesToString(*bytes())), QBrawnTextbytes(HexBytesToString(U(expected), uint32_t(expected.size()))));
    }
  }

  void parseHexBytesOfNullText()
  {
    QVERIFY(!ParseHexBytes(nullptr)());
  }

  void assembleBatchMessage()
  {
    Ref<Message> batch;
    Ref<Message> m1 = GetMessageFromPool(1);
    Ref<Message> m2 = GetMessageFromPool(2);
    Ref<Message> m3 = GetMessageFromPool(3);

    // The first message is the batch itself.
    QVERIFY(AssembleBatchMessage(batch, m1).IsOK());
    // Compares the raw pointers: the batch is the very same object as m1, not an equal copy.
    QVERIFY(batch() == m1());

    // The second wraps both.
    QVERIFY(AssembleBatchMessage(batch, m2).IsOK());
    QVERIFY(batch() != m1());
    QCOMPARE(batch()->what, BATCH_MESSAGE_WHAT_CODE);
    // Spells out the four characters packed with the first in the highest byte, so a change to the
    // constant is caught even when both sides of the code use it.
    QCOMPARE(batch()->what, uint32_t('!') << 24 | uint32_t('P') << 16 | uint32_t('c') << 8 | uint32_t('='));
    QCOMPARE(batch()->GetNumNames(), 1u);
    QCOMPARE(batch()->GetNumValuesInName(String("!SnKy"), TYPE_CODE_MESSAGE), 2u);
    // A plain pointer that holds no reference; batch keeps the wrapper alive. It is used below to
    // show that adding m3 does not build a second wrapper.
    const Message* wrapper = batch();

    // Later ones join that batch.
    QVERIFY(AssembleBatchMessage(batch, m3).IsOK());
    QVERIFY(batch() == wrapper);
    QCOMPARE(batch()->GetNumValuesInName(String("!SnKy"), TYPE_CODE_MESSAGE), 3u);
    // Checks order as well as count: index 0 must hold the message numbered 1, so members stay in
    // the order they were added.
    for (uint32_t i = 0; i < 3; ++i) {
      Ref<Message> member;
      QVERIFY(batch()->FindMessage(String("!SnKy"), i, member).IsOK());
      QCOMPARE(member()->what, i + 1);
    }
  }

  void assembleBatchMessageKeepsABatchGivenFirst()
  {
    // A batch message handed in as the first message is added to, not wrapped.
    Ref<Message> batch = GetMessageFromPool(BATCH_MESSAGE_WHAT_CODE);
    const Message* original = batch();
    QVERIFY(AssembleBatchMessage(batch, GetMessageFromPool(9)).IsOK());
    QVERIFY(batch() == original);
    // Only the added message is counted. The batch has not been placed inside itself.
    QCOMPARE(batch()->GetNumValuesInName(String("!SnKy")), 1u);
  }
};

// Runs without a GUI. The .moc include below is needed because a class with Q_OBJECT is defined in
// this .cpp file.
QTEST_GUILESS_MAIN(TestBrawnTextBytes)
#include "tst_brawn_textbytes.moc"
