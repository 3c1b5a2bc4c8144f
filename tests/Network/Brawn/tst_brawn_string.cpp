// String: inline storage and growth sizes, setters and ranges, in-place modifiers against
// copying operations, searches, replacement, case and trimming; composition, prefix and
// suffix stripping, place-holders, the edit distance and natural-order comparison.
#include "Network/Brawn/util/Point.h"
#include "Network/Brawn/util/Rect.h"
#include "Network/Brawn/util/String.h"

#include <QTest>

#include <algorithm>
#include <vector>

using namespace Brawn;

namespace {
// Takes exactly Length() bytes instead of stopping at the first zero, so a wrong length or stray
// bytes fail the comparison even where the C string looks right.
QByteArray QBrawnString(const String& s)
{
  return QByteArray(s.Cstr(), int(s.Length()));
}
} // namespace

// The tests share no state; each builds its own strings. Table rows hold QByteArray values and the
// tests turn them into String through constData, so a zero byte inside a row's text would cut it
// short.
class TstBrawnString : public QObject
{
  Q_OBJECT
private slots:
  // The inline storage has 8 bytes including the terminator. Seven characters fit; the eighth
  // needs 9 bytes, so the text moves to the heap, and an assignment reserves exactly those 9.
  void newStringIsInlineAndEmpty()
  {
    String s;
    QCOMPARE(s.Length(), 0u);
    QCOMPARE(QByteArray(s.Cstr()), QByteArray(""));
    QVERIFY(!s.IsUsingHeapBuffer());
    QCOMPARE(s.GetNumAllocatedBytes(), 8u);
    s = "abcdefg";
    QVERIFY(!s.IsUsingHeapBuffer());
    QCOMPARE(s.Length(), 7u);
    String t;
    t = "abcdefgh";
    QVERIFY(t.IsUsingHeapBuffer());
    QCOMPARE(t.GetNumAllocatedBytes(), 9u);
    QCOMPARE(QBrawnString(t), QByteArray("abcdefgh"));
  }

  // Pins the sizes a string passes through when it grows by single characters. A change to the
  // growth rule must update this list.
  void growthSizesWhenAppendingOneCharacterAtATime()
  {
    String s;
    std::vector<uint32_t> sizes;
    for (int i = 0; i < 13000; ++i) {
      s += char('a' + i % 26);
      // Notes a size only when it changes, so the vector becomes the sequence of buffer sizes.
      if (sizes.empty() || sizes.back() != s.GetNumAllocatedBytes()) {
        sizes.push_back(s.GetNumAllocatedBytes());
      }
      QCOMPARE(s.Length(), uint32_t(i + 1));
    }
    // After the small steps the size doubles up to 2048. From 4084 on it grows by 4096 each time:
    // 8180, 12276, 16372. The 13000 characters need 13001 bytes, so the last step is reached.
    const std::vector<uint32_t> expected = {8, 16, 24, 32, 64, 128, 256, 512, 1024, 2048, 4084, 8180, 12276, 16372};
    QCOMPARE(sizes, expected);
    // 12999 % 26 is 25, so the last character is 'z'. The index just past it may be read and gives
    // the terminator.
    QCOMPARE(s[12999], char('a' + 12999 % 26));
    QCOMPARE(s[13000], '\0');
  }

  // Assigning a shorter or null text keeps the heap buffer for later use; only ClearAndFlush
  // returns to the inline storage.
  void shorterTextKeepsTheLargerBuffer()
  {
    String s("a long enough text for the heap");
    const uint32_t size = s.GetNumAllocatedBytes();
    s = "ab";
    QCOMPARE(s.GetNumAllocatedBytes(), size);
    // The cast selects the const char* overload; a null text is taken as an empty one.
    s = static_cast<const char*>(nullptr);
    QCOMPARE(s.Length(), 0u);
    QCOMPARE(s.GetNumAllocatedBytes(), size);
    s.ClearAndFlush();
    QVERIFY(!s.IsUsingHeapBuffer());
  }

  // With both flags set, the size is a byte count that includes the terminator, and the text is
  // cut to fit.
  void ensureBufferSizeShrinking()
  {
    String s("0123456789abcdef");
    // Five bytes hold four characters and the terminator. That fits in the inline storage, so the
    // heap buffer is given up.
    QCOMPARE(s.EnsureBufferSize(5, true, true), STATUS_OK);
    QVERIFY(!s.IsUsingHeapBuffer());
    QCOMPARE(QBrawnString(s), QByteArray("0123"));
    String t("0123456789abcdef");
    // Twelve bytes are too many for the inline storage, so the string keeps a heap buffer of
    // exactly that size with eleven characters.
    QCOMPARE(t.EnsureBufferSize(12, true, true), STATUS_OK);
    QCOMPARE(t.GetNumAllocatedBytes(), 12u);
    QCOMPARE(QBrawnString(t), QByteArray("0123456789a"));
    // A request for 0 bytes empties the string and drops the heap buffer.
    QCOMPARE(t.EnsureBufferSize(0, true, true), STATUS_OK);
    QCOMPARE(t.Length(), 0u);
    QVERIFY(!t.IsUsingHeapBuffer());
  }

  // The range runs from first up to, but not including, end, and an end beyond the text is clipped
  // to its length.
  void setFromStringRanges_data()
  {
    QTest::addColumn<uint32_t>("first");
    QTest::addColumn<uint32_t>("end");
    QTest::addColumn<QByteArray>("expected");
    // The end lies before the start. An unsigned 2 - 5 would wrap to a huge length, so this case
    // must be caught before subtracting.
    QTest::newRow("5 to 2: empty") << 5u << 2u << QByteArray("");
    QTest::newRow("2 to the end") << 2u << UNLIMITED << QByteArray("cdefghij");
    QTest::newRow("0 to 3") << 0u << 3u << QByteArray("abc");
    QTest::newRow("end clipped") << 8u << 100u << QByteArray("ij");
    QTest::newRow("start past the end") << 20u << UNLIMITED << QByteArray("");
  }
  void setFromStringRanges()
  {
    QFETCH(uint32_t, first);
    QFETCH(uint32_t, end);
    QFETCH(QByteArray, expected);
    const String source("abcdefghij");
    // Starts on the heap so that the release of the buffer for an empty range can be observed.
    String s("something on the heap already");
    QCOMPARE(s.SetFromString(source, first, end), STATUS_OK);
    QCOMPARE(QBrawnString(s), expected);
    if (expected.isEmpty()) {
      QVERIFY(!s.IsUsingHeapBuffer());  // an empty range releases the heap buffer
    }
    // The same range of the string itself.
    String self(source);
    // Source and destination are now the same object, so the characters must be moved within the
    // buffer without being overwritten first.
    QCOMPARE(self.SetFromString(self, first, end), STATUS_OK);
    QCOMPARE(QBrawnString(self), expected);
  }

  void setCstrFromItsOwnTail()
  {
    String s("abcdefghijklmnop");
    // The argument points at index 10 of the string's own buffer. Releasing the buffer or clearing
    // the text before the copy would destroy the source; the letters from 'k' on have to move to
    // the front.
    s.SetCstr(s.Cstr() + 10);
    QCOMPARE(QBrawnString(s), QByteArray("klmnop"));
    // The second argument limits how many characters are taken.
    s.SetCstr("xyzzy", 3);
    QCOMPARE(QBrawnString(s), QByteArray("xyz"));
  }

  void zeroLengthReadsNoByte()
  {
    // The text's pointer is the end of a block; under the address sanitizer a read of
    // its first byte is a fault, elsewhere the byte would have to be '\0' to be seen.
    std::vector<char> block(4, 'a');
    String s("before");
    // The pointer just past a block may be formed but not read, so the length must be looked at
    // before the text. The earlier content shows that the call really cleared the string.
    QCOMPARE(s.SetCstr(block.data() + block.size(), 0), STATUS_OK);
    QCOMPARE(QBrawnString(s), QByteArray());
    const String made(block.data() + block.size(), 0);
    QCOMPARE(QBrawnString(made), QByteArray());
  }

  void appending()
  {
    String s("abc");
    // Source and destination are the same string, and its length changes during the call, so the
    // amount to copy must be fixed beforehand.
    s += s;
    QCOMPARE(QBrawnString(s), QByteArray("abcabc"));
    // Twelve characters no longer fit inline. The buffer moves during this append, and a pointer
    // to the old text would be stale.
    s += s;
    QCOMPARE(QBrawnString(s), QByteArray("abcabcabcabc"));
    s += s.Cstr() + 9;  // a text inside the string's own buffer
    QCOMPARE(QBrawnString(s), QByteArray("abcabcabcabcabc"));
    // A null text and an empty string both add nothing, so the length stays 15.
    s += static_cast<const char*>(nullptr);
    s += String();
    QCOMPARE(s.Length(), 15u);
    String n;
    // No separators are added. A float is written with two decimals, and 1.005f is stored slightly
    // below 1.005, so it prints as 1.00; a bool is written as a word.
    n << 42 << " " << 1.005f << " " << true << -3;
    QCOMPARE(QBrawnString(n), QByteArray("42 1.00 true-3"));
  }

  void subtracting_data()
  {
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("remove");
    QTest::addColumn<QByteArray>("expected");
    // "ab" occurs at 0 and at 3; only the one at 3 is removed, which leaves "abc".
    QTest::newRow("last occurrence goes") << QByteArray("abcab") << QByteArray("ab") << QByteArray("abc");
    QTest::newRow("equal contents") << QByteArray("abc") << QByteArray("abc") << QByteArray("");
    QTest::newRow("longer") << QByteArray("ab") << QByteArray("abc") << QByteArray("ab");
    QTest::newRow("empty") << QByteArray("ab") << QByteArray("") << QByteArray("ab");
    QTest::newRow("absent") << QByteArray("abc") << QByteArray("x") << QByteArray("abc");
  }
  // Runs each row through both the String and the C string overload, which must agree.
  void subtracting()
  {
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, remove);
    QFETCH(QByteArray, expected);
    String a(start.constData());
    a -= String(remove.constData());
    QCOMPARE(QBrawnString(a), expected);
    String b(start.constData());
    b -= remove.constData();
    QCOMPARE(QBrawnString(b), expected);
  }
  void subtractingItselfAndCharacters()
  {
    String s("abcab and more text");
    const uint32_t size = s.GetNumAllocatedBytes();
    // The argument is the string being changed, so its length must not be read again after the
    // text has been cleared.
    s -= s;
    QCOMPARE(QBrawnString(s), QByteArray(""));
    QCOMPARE(s.GetNumAllocatedBytes(), size);  // the buffer stays
    String c("banana");
    // The character form also removes just the last occurrence.
    c -= 'a';
    QCOMPARE(QBrawnString(c), QByteArray("banan"));
    c -= 'x';
    QCOMPARE(QBrawnString(c), QByteArray("banan"));
  }

  // maximum limits the number of replacements and count is the expected return value.
  void replaceStrings_data()
  {
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<QByteArray>("replacement");
    QTest::addColumn<uint32_t>("maximum");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("expected");
    // The text does not change, yet two of the three matches are counted because the maximum is 2.
    // The character form differs: see replaceCharacters.
    QTest::newRow("same pattern and replacement") << QByteArray("ababab") << QByteArray("ab") << QByteArray("ab") << 2u << 2
                                                  << QByteArray("ababab");
    // Each of the three matches adds two characters, so 6 become 12 and the result outgrows the
    // inline storage.
    QTest::newRow("longer replacement") << QByteArray("banana") << QByteArray("a") << QByteArray("xyz") << UNLIMITED << 3
                                        << QByteArray("bxyznxyznxyz");
    QTest::newRow("removal, at most one") << QByteArray("banana") << QByteArray("an") << QByteArray("") << 1u << 1
                                          << QByteArray("bana");
    QTest::newRow("shorter, all") << QByteArray("banana") << QByteArray("an") << QByteArray("N") << UNLIMITED << 2
                                  << QByteArray("bNNa");
    QTest::newRow("maximum 0") << QByteArray("banana") << QByteArray("a") << QByteArray("o") << 0u << 0
                               << QByteArray("banana");
    // An empty pattern would match everywhere without advancing, so it counts as not found.
    QTest::newRow("empty pattern") << QByteArray("banana") << QByteArray("") << QByteArray("o") << UNLIMITED << 0
                                   << QByteArray("banana");
    // The search goes on behind the inserted text. Otherwise each inserted "aa" would supply new
    // matches and the loop would not end.
    QTest::newRow("inserted text is not searched again") << QByteArray("aa") << QByteArray("a") << QByteArray("aa")
                                                         << UNLIMITED << 2 << QByteArray("aaaa");
    // The scan runs from left to right and continues behind each match, so four characters give
    // two matches and not three.
    QTest::newRow("non-overlapping") << QByteArray("aaaa") << QByteArray("aa") << QByteArray("b") << UNLIMITED << 2
                                     << QByteArray("bb");
    QTest::newRow("absent") << QByteArray("banana") << QByteArray("x") << QByteArray("yy") << UNLIMITED << 0
                            << QByteArray("banana");
    QTest::newRow("growth onto the heap") << QByteArray("a-b-c") << QByteArray("-") << QByteArray(" and ") << UNLIMITED
                                          << 2 << QByteArray("a and b and c");
  }
  // The in-place and the copying form have to agree, and the copying one must leave its source
  // unchanged.
  void replaceStrings()
  {
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, pattern);
    QFETCH(QByteArray, replacement);
    QFETCH(uint32_t, maximum);
    QFETCH(int, count);
    QFETCH(QByteArray, expected);
    String s(start.constData());
    QCOMPARE(s.Replace(String(pattern.constData()), String(replacement.constData()), maximum), count);
    QCOMPARE(QBrawnString(s), expected);
    // The copying form leaves the original alone.
    const String original(start.constData());
    QCOMPARE(QBrawnString(original.WithReplacements(String(pattern.constData()), String(replacement.constData()), maximum)),
             expected);
    QCOMPARE(QBrawnString(original), start);
  }
  void replaceWithItself()
  {
    String s("abc");
    // The pattern is the string being edited, so it must stay readable until the match has been
    // handled.
    QCOMPARE(s.Replace(s, String("xy")), 1);
    QCOMPARE(QBrawnString(s), QByteArray("xy"));
    String t("a.b");
    // Here the replacement is the string itself. It has to be the text from before the change: "a"
    // + "a.b" + "b" gives "aa.bb".
    QCOMPARE(t.Replace(String("."), t), 1);
    QCOMPARE(QBrawnString(t), QByteArray("aa.bb"));
  }
  void replaceCharacters()
  {
    String s("banana");
    QCOMPARE(s.Replace('a', 'o', 2), 2u);
    QCOMPARE(QBrawnString(s), QByteArray("bonona"));
    // Replacing a character by itself reports 0, while the string form reports matches even when
    // pattern and replacement are equal.
    QCOMPARE(s.Replace('a', 'a'), 0u);
    QCOMPARE(s.Replace('n', 'm', 0), 0u);
    QCOMPARE(QBrawnString(String("x.y.z").WithReplacements('.', '/')), QByteArray("x/y/z"));
  }

  // The optional index does not mean the same everywhere. It is the first position allowed for
  // IndexOfIgnoreCase and LastIndexOfIgnoreCase, but the last position allowed for LastIndexOf.
  void searches()
  {
    const String host("host.local.");
    QCOMPARE(host.IndexOfIgnoreCase("LOCAL"), 5);
    QCOMPARE(host.IndexOfIgnoreCase(String("Local"), 6), -1);
    QCOMPARE(host.IndexOfIgnoreCase("local", host.Length()), -1);
    // An empty or null text is found right at the starting index.
    QCOMPARE(String("abcd").IndexOfIgnoreCase("", 3), 3);
    QCOMPARE(String("abcd").IndexOfIgnoreCase(static_cast<const char*>(nullptr), 1), 1);
    QCOMPARE(String("abcd").IndexOfIgnoreCase("cde"), -1);
    QCOMPARE(String("aBcB").IndexOfIgnoreCase('b'), 1);
    QCOMPARE(String("aBcB").IndexOfIgnoreCase('b', 2), 3);
    QCOMPARE(String("a1b1").IndexOfIgnoreCase('1', 2), 3);
    QCOMPARE(String("aBcB").LastIndexOfIgnoreCase('b'), 3);
    QCOMPARE(String("aBcB").LastIndexOfIgnoreCase('a', 1), -1);
    QCOMPARE(String("xABxab").LastIndexOfIgnoreCase("AB"), 4);
    // The last match begins at 4, before the starting index 5, so nothing is found.
    QCOMPARE(String("xABxab").LastIndexOfIgnoreCase(String("ab"), 5), -1);
    QCOMPARE(String("abcabc").LastIndexOf("bc"), 4);
    // "bc" begins at 1 and 4. Going back from 3, the match at 1 is the first one met.
    QCOMPARE(String("abcabc").LastIndexOf("bc", 3), 1);
    // An index outside the string, below 0 or equal to its length, finds nothing.
    QCOMPARE(String("abcabc").LastIndexOf("bc", -1), -1);
    QCOMPARE(String("abcabc").LastIndexOf("bc", 6), -1);
    // The empty text is reported at the last character, length minus one. For an empty string that
    // gives -1, the same value as for not found.
    QCOMPARE(String("abc").LastIndexOf(""), 2);
    QCOMPARE(uint32_t(String().LastIndexOf("")), 0xFFFFFFFFu);
    QVERIFY(String("file.TXT").EndsWithIgnoreCase(".txt"));
    // The suffix is longer than the string, so it must be rejected before an offset is computed
    // from the difference in length.
    QVERIFY(!String("txt").EndsWithIgnoreCase(".txt"));
    QVERIFY(String("abc").EndsWithIgnoreCase(nullptr));
    QCOMPARE(String("banana").GetNumInstancesOf('a'), 3u);
    // Counts matches that do not overlap, in line with Replace; an empty text counts as 0.
    QCOMPARE(String("aaaa").GetNumInstancesOf("aa"), 2u);
    QCOMPARE(String("aaaa").GetNumInstancesOf(""), 0u);
    QCOMPARE(String().GetNumInstancesOf("a"), 0u);
  }

  // StrcasestrEx works on explicit lengths and does not depend on a terminator. Its last argument
  // selects the last match instead of the first.
  void caseInsensitiveSubstrings()
  {
    const char* hay = "One two ONE";
    QCOMPARE(StrcasestrEx(hay, 11, "one", 3, false), hay);
    QCOMPARE(StrcasestrEx(hay, 11, "one", 3, true), hay + 8);
    // Only "On" counts as the text here, although more characters follow in memory, so the longer
    // pattern cannot match.
    QVERIFY(StrcasestrEx(hay, 2, "one", 3, false) == nullptr);
    QVERIFY(StrcasestrEx(nullptr, 0, "a", 1, false) == nullptr);
    QCOMPARE(Strcasestr(hay, "TWO"), hay + 4);
  }

  void caseAndTrim()
  {
    // The digit in "3rd" counts as part of the word, so the r after it is not capitalised.
    QCOMPARE(QBrawnString(String("hello WORLD 3rd x").ToMixedCase()), QByteArray("Hello World 3rd X"));
    QCOMPARE(QBrawnString(String("MiXeD 1").ToLowerCase()), QByteArray("mixed 1"));
    QCOMPARE(QBrawnString(String("MiXeD 1").ToUpperCase()), QByteArray("MIXED 1"));
    // Spaces, tabs and line ends go from both ends, while spaces inside stay. The next check shows
    // that a vertical tab is not trimmed.
    QCOMPARE(QBrawnString(String(" \t a b \r\n").Trim()), QByteArray("a b"));
    QCOMPARE(QBrawnString(String("\va\v").Trim()), QByteArray("\va\v"));
    QCOMPARE(QBrawnString(String(" \t ").Trim()), QByteArray(""));
    String r("abcdefghij");
    r.Reverse();
    QCOMPARE(QBrawnString(r), QByteArray("jihgfedcba"));
  }

  void equalityAndHash()
  {
    const String a("some key");
    // Takes the whole of "some ", which is a proper prefix of a, so equality must not stop at the
    // shorter length.
    const String b(String("some "), 0, UNLIMITED);
    QVERIFY(a != b);
    QVERIFY(a == String("some key"));
    QVERIFY(a == "some key");
    QVERIFY(String("a") < String("b"));
    QCOMPARE(String("").HashCode(), 0u);
    QCOMPARE(a.HashCode(), String("some key").HashCode());
    // Holds for these two texts; different strings may in general share a hash.
    QVERIFY(a.HashCode() != b.HashCode());
  }

  // The text is long enough for the heap, since only a heap buffer can be handed over by pointer.
  // Comparing addresses tells a move from a copy.
  void copiesAndMoves()
  {
    String a("a text long enough for the heap");
    String b(a);
    QVERIFY(b.Cstr() != a.Cstr());
    QCOMPARE(QBrawnString(b), QBrawnString(a));
    const char* buffer = a.Cstr();
    String c(std::move(a));
    QCOMPARE(c.Cstr(), buffer);  // moved, not copied
    // The source of a move is left as an empty string and not in an unspecified state.
    QCOMPARE(a.Length(), 0u);
    String d("x");
    d = std::move(c);
    QCOMPARE(d.Cstr(), buffer);
    QCOMPARE(c.Length(), 0u);
  }

  // ---- Composition ----

  void appendAndPrepend()
  {
    const String x("x");
    QCOMPARE(QBrawnString(x.Append(".local.", 1)), QByteArray("x.local."));
    QCOMPARE(QBrawnString(x.Append(".local.", 0)), QByteArray("x"));
    QCOMPARE(QBrawnString(String("c").Prepend("ab", 2)), QByteArray("ababc"));
    // The argument is the string itself. The result is a new string, so x stays "x" and is added
    // three times.
    QCOMPARE(QBrawnString(x.Append(x, 3)), QByteArray("xxxx"));
    QCOMPARE(QBrawnString(x.Append(static_cast<const char*>(nullptr), 3)), QByteArray("x"));
    const String longer("0123456789");
    // Index 8 points at "89" within the string's own text; adding it twice gives 14 characters.
    QCOMPARE(QBrawnString(longer.Append(longer.Cstr() + 8, 2)), QByteArray("01234567898989"));
    QCOMPARE(QBrawnString(longer.Prepend(longer.Cstr() + 8, 1)), QByteArray("890123456789"));
    // 1 + 2 * 1000 characters make 2001, and the terminator brings the buffer to 2002 bytes.
    const String many = String("a").Append("bc", 1000);
    QCOMPARE(many.Length(), 2001u);
    // Sized once for the whole result: exactly the bytes asked for.
    QCOMPARE(many.GetNumAllocatedBytes(), 2002u);
  }

  // The operation column names the overload to call. Unlike in Replace, a maximum of 0 means no
  // limit here.
  void withoutSuffixAndPrefix_data()
  {
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("operation");
    QTest::addColumn<QByteArray>("argument");
    QTest::addColumn<uint32_t>("maximum");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("suffix, unlimited") << QByteArray("x.local..local.") << QByteArray("suffix") << QByteArray(".local.")
                                       << UNLIMITED << QByteArray("x");
    QTest::newRow("suffix, once") << QByteArray("x.local..local.") << QByteArray("suffix") << QByteArray(".local.") << 1u
                                  << QByteArray("x.local.");
    QTest::newRow("suffix, 0 means no limit") << QByteArray("abab") << QByteArray("suffix") << QByteArray("ab") << 0u
                                              << QByteArray("");
    // An empty suffix can be stripped without making the string shorter, so without a special case
    // the unlimited loop would not end.
    QTest::newRow("suffix, empty") << QByteArray("abab") << QByteArray("suffix") << QByteArray("") << UNLIMITED
                                   << QByteArray("abab");
    QTest::newRow("suffix char") << QByteArray("path///") << QByteArray("suffixChar") << QByteArray("/") << 2u
                                 << QByteArray("path/");
    QTest::newRow("prefix char, 0 means no limit") << QByteArray("000120") << QByteArray("prefixChar") << QByteArray("0")
                                                   << 0u << QByteArray("120");
    QTest::newRow("prefix char, at most 2") << QByteArray("000120") << QByteArray("prefixChar") << QByteArray("0") << 2u
                                            << QByteArray("0120");
    // Only leading matches go; the dashes after the "a" stay.
    QTest::newRow("prefix") << QByteArray("--a--") << QByteArray("prefix") << QByteArray("-") << UNLIMITED
                            << QByteArray("a--");
    QTest::newRow("suffix ignoring case") << QByteArray("host.LOCAL.") << QByteArray("suffixCase") << QByteArray(".local.")
                                          << UNLIMITED << QByteArray("host");
    QTest::newRow("suffix char ignoring case") << QByteArray("abXx") << QByteArray("suffixCharCase") << QByteArray("x")
                                               << UNLIMITED << QByteArray("ab");
    QTest::newRow("prefix ignoring case") << QByteArray("WwWwx") << QByteArray("prefixCase") << QByteArray("ww")
                                          << UNLIMITED << QByteArray("x");
    QTest::newRow("prefix char ignoring case") << QByteArray("aAab") << QByteArray("prefixCharCase") << QByteArray("A")
                                               << UNLIMITED << QByteArray("b");
    QTest::newRow("prefix longer than the string") << QByteArray("ab") << QByteArray("prefix") << QByteArray("abc")
                                                   << UNLIMITED << QByteArray("ab");
  }
  // Picks the overload by the operation name, so one table serves all of them, and also checks
  // that the source string is unchanged.
  void withoutSuffixAndPrefix()
  {
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, operation);
    QFETCH(QByteArray, argument);
    QFETCH(uint32_t, maximum);
    QFETCH(QByteArray, expected);
    const String s(start.constData());
    const String arg(argument.constData());
    // The character overloads use the first byte of the argument.
    const char c = argument.isEmpty() ? '\0' : argument[0];
    String result;
    if (operation == "suffix") {
      result = s.WithoutSuffix(arg, maximum);
    } else if (operation == "suffixChar") {
      result = s.WithoutSuffix(c, maximum);
    } else if (operation == "prefixChar") {
      result = s.WithoutPrefix(c, maximum);
    } else if (operation == "prefix") {
      result = s.WithoutPrefix(arg, maximum);
    } else if (operation == "suffixCase") {
      result = s.WithoutSuffixIgnoreCase(arg, maximum);
    } else if (operation == "suffixCharCase") {
      result = s.WithoutSuffixIgnoreCase(c, maximum);
    } else if (operation == "prefixCase") {
      result = s.WithoutPrefixIgnoreCase(arg, maximum);
    } else if (operation == "prefixCharCase") {
      result = s.WithoutPrefixIgnoreCase(c, maximum);
    } else {
      // A mistyped operation in a row fails here instead of comparing an empty result.
      QFAIL("unknown operation");
    }
    QCOMPARE(QBrawnString(result), expected);
    QCOMPARE(QBrawnString(s), start);
  }

  // The separator is added only between two non-empty parts, and only if neither already carries
  // it at the joint.
  void appendWord_data()
  {
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("separator added") << QByteArray("a") << QByteArray("b") << QByteArray("a, b");
    QTest::newRow("string ends with it") << QByteArray("a, ") << QByteArray("b") << QByteArray("a, b");
    QTest::newRow("word begins with it") << QByteArray("a") << QByteArray(", b") << QByteArray("a, b");
    QTest::newRow("empty string") << QByteArray("") << QByteArray("b") << QByteArray("b");
    QTest::newRow("empty word") << QByteArray("a") << QByteArray("") << QByteArray("a");
  }
  void appendWord()
  {
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, word);
    QFETCH(QByteArray, expected);
    QCOMPARE(QBrawnString(String(start.constData()).AppendWord(word.constData(), ", ")), expected);
    QCOMPARE(QBrawnString(String(start.constData()).AppendWord(String(word.constData()), ", ")), expected);
  }

  // Pad's second argument selects the right side for the filling, and a text that is already long
  // enough is returned unchanged.
  void padAndIndent()
  {
    QCOMPARE(QBrawnString(String("42").Pad(5, false, '0')), QByteArray("00042"));
    QCOMPARE(QBrawnString(String("42").Pad(5, true, '.')), QByteArray("42..."));
    QCOMPARE(QBrawnString(String("123456").Pad(5)), QByteArray("123456"));
    QCOMPARE(QBrawnString(String("a\nb").Indent(2, 'x')), QByteArray("  a\n  b"));
    // An empty first line is indented all the same, whereas the empty line in the middle of the
    // next example is not.
    QCOMPARE(QBrawnString(String("\nb").Indent(2)), QByteArray("  \n  b"));
    QCOMPARE(QBrawnString(String("a\n\nb").Indent(2)), QByteArray("  a\n\n  b"));
    // "\r\n" ends a line as a pair, so nothing is inserted between the two characters.
    QCOMPARE(QBrawnString(String("a\r\nb").Indent(1)), QByteArray(" a\r\n b"));
    QCOMPARE(QBrawnString(String("a\nb").Indent(0)), QByteArray("a\nb"));
    // A zero byte as filler would end the text early for C string readers, so the text is returned
    // as it is.
    QCOMPARE(QBrawnString(String("a\nb").Indent(3, '\0')), QByteArray("a\nb"));
  }

  void withoutNumericSuffix_data()
  {
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<uint32_t>("value");
    QTest::newRow("node42") << QByteArray("node42") << QByteArray("node") << 42u;
    QTest::newRow("abc") << QByteArray("abc") << QByteArray("abc") << 0u;
    // The value drops the leading zeros, so name and number together do not always restore the
    // original text.
    QTest::newRow("leading zeros") << QByteArray("eth007") << QByteArray("eth") << 7u;
    QTest::newRow("all digits") << QByteArray("123") << QByteArray("") << 123u;
  }
  void withoutNumericSuffix()
  {
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, expected);
    QFETCH(uint32_t, value);
    // No row expects 999, so a call that forgot to store 0 for a text without digits would be
    // noticed. The pointer may also be left out, as the last check does.
    uint32_t got = 999;
    QCOMPARE(QBrawnString(String(start.constData()).WithoutNumericSuffix(&got)), expected);
    QCOMPARE(got, value);
    QCOMPARE(QBrawnString(String(start.constData()).WithoutNumericSuffix()), expected);
  }

  void placeHolders()
  {
    const String t("%2 and %1");
    // Arg fills the place-holder with the lowest number, not the first one in the text. Here %1
    // goes first although %2 stands before it, and the next Arg call takes %2.
    QCOMPARE(QBrawnString(t.Arg(7, "%i")), QByteArray("%2 and 7"));
    QCOMPARE(QBrawnString(t.Arg(7, "%i").Arg(8, "%02i")), QByteArray("08 and 7"));
    QCOMPARE(QBrawnString(String("no tokens").Arg(7)), QByteArray("no tokens"));
    QCOMPARE(QBrawnString(String("%1 %10").Arg("x")), QByteArray("x x0"));  // textual replacement
    QCOMPARE(QBrawnString(String("%1/%1").Arg(String("ab"))), QByteArray("ab/ab"));
    QCOMPARE(QBrawnString(String("%1").Arg(true)), QByteArray("true"));
    QCOMPARE(QBrawnString(String("%1").Arg(false, "%i")), QByteArray("0"));
    QCOMPARE(QBrawnString(String("%1").Arg(1234567890123ll, "%lli")), QByteArray("1234567890123"));
    QCOMPARE(QBrawnString(String("%1").Arg(18446744073709551615ull, "%llu")), QByteArray("18446744073709551615"));
    QCOMPARE(QBrawnString(String("%1").Arg(255u, "%04x")), QByteArray("00ff"));
    // The number is wanted here, not the character with that code.
    QCOMPARE(QBrawnString(String("%1").Arg(static_cast<unsigned char>(200), "%u")), QByteArray("200"));
    QCOMPARE(QBrawnString(String("%1").Arg(2.5, "%.2f")), QByteArray("2.50"));
    // A Point supplies two values, so its format needs two conversions; a Rect supplies four.
    QCOMPARE(QBrawnString(String("%1").Arg(Point(1.0f, 2.5f), "(%g, %g)")), QByteArray("(1, 2.5)"));
    // A default Rect is not all zeros: its last two values are -1.
    QCOMPARE(QBrawnString(String("%1").Arg(Rect(), "%g %g %g %g")), QByteArray("0 0 -1 -1"));
    QCOMPARE(QBrawnString(String("%1").Arg(static_cast<const char*>(nullptr))), QByteArray(""));
    // The address differs from run to run, so only its 0x prefix and a minimum length can be
    // checked.
    const String p = String("%1").Arg(static_cast<const void*>(this));
    QVERIFY(p.Length() > 2 && p.IndexOfIgnoreCase("0x") == 0);
  }

  // A format is used only if it has exactly one conversion that suits the type of the value;
  // otherwise the value appears in its default form. Passing a mismatched format to printf would
  // be undefined behaviour: "%s" would treat 7 as a pointer, "%*i" would want another argument and
  // "%n" would write to memory.
  void placeHolderFormatsThatDoNotFitAreNotUsed_data()
  {
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("string conversion for an int") << QByteArray("%s") << QByteArray("7");
    QTest::newRow("two conversions") << QByteArray("%i %i") << QByteArray("7");
    QTest::newRow("width from an argument") << QByteArray("%*i") << QByteArray("7");
    QTest::newRow("writes a count") << QByteArray("%n") << QByteArray("7");
    QTest::newRow("long long modifier for an int") << QByteArray("%lli") << QByteArray("7");
    QTest::newRow("floating conversion for an int") << QByteArray("%f") << QByteArray("7");
    QTest::newRow("no conversion") << QByteArray("seven") << QByteArray("7");
    // "%%" prints a percent sign and takes no argument, so it does not count as a second
    // conversion.
    QTest::newRow("fits, with a literal percent") << QByteArray("%i%%") << QByteArray("7%");
  }
  void placeHolderFormatsThatDoNotFitAreNotUsed()
  {
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, expected);
    QCOMPARE(QBrawnString(String("%1").Arg(7, format.constData())), expected);
  }

  void characterConversionsByValueType_data()
  {
    // A 'c' conversion prints the value as a character only where the value's type is one
    // that conversion reads; with a long length it would read a wide character instead.
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<int>("width");  // 0 int, 1 long, 2 long long
    QTest::addColumn<QByteArray>("expected");
    // 65 is the code of 'A', so "A" shows that the format was used and "65" that the default form
    // replaced it.
    QTest::newRow("int as a character") << QByteArray("%c") << 0 << QByteArray("A");
    QTest::newRow("long, wide character") << QByteArray("%lc") << 1 << QByteArray("65");
    QTest::newRow("long long, wide character") << QByteArray("%llc") << 2 << QByteArray("65");
    QTest::newRow("long long, q length") << QByteArray("%qc") << 2 << QByteArray("65");
    QTest::newRow("long, decimal still fits") << QByteArray("%li") << 1 << QByteArray("65");
  }
  void characterConversionsByValueType()
  {
    QFETCH(QByteArray, format);
    QFETCH(int, width);
    QFETCH(QByteArray, expected);
    const String t("%1");
    // The width column chooses the literal's type, and with it the Arg overload under test.
    const String got = (width == 0) ? t.Arg(65, format.constData())
                     : (width == 1) ? t.Arg(65L, format.constData())
                                    : t.Arg(65LL, format.constData());
    QCOMPARE(QBrawnString(got), expected);
    // An unsigned long does not fit "%c" or the long long formats, so those rows fall back to the
    // decimal text.
    QCOMPARE(QBrawnString(t.Arg(65UL, format.constData())), (width == 1) ? expected : QByteArray("65"));
  }

  // The distance counts single-character insertions, removals and substitutions. The maximum caps
  // the result and does not signal failure.
  void editDistance_data()
  {
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<uint32_t>("maximum");
    QTest::addColumn<uint32_t>("expected");
    // Removing the "f" and adding an "n" makes two steps; with a maximum of 1 the next row reports
    // 1.
    QTest::newRow("flaw lawn") << QByteArray("flaw") << QByteArray("lawn") << UNLIMITED << 2u;
    QTest::newRow("flaw lawn, capped at 1") << QByteArray("flaw") << QByteArray("lawn") << 1u << 1u;
    QTest::newRow("equal, capped at 1") << QByteArray("ab") << QByteArray("ab") << 1u << 0u;
    // Two substitutions, k to s and e to i, and the added g give 3.
    QTest::newRow("kitten sitting") << QByteArray("kitten") << QByteArray("sitting") << UNLIMITED << 3u;
    QTest::newRow("empty") << QByteArray("") << QByteArray("abc") << UNLIMITED << 3u;
    // 300 characters against 292: eight removals, and two substitutions for the trailing "bb",
    // give 10.
    QTest::newRow("long texts off the stack") << QByteArray(300, 'a') << QByteArray(290, 'a') + "bb" << UNLIMITED << 10u;
  }
  void editDistance()
  {
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(uint32_t, maximum);
    QFETCH(uint32_t, expected);
    QCOMPARE(String(a.constData()).GetDistanceTo(b.constData(), maximum), expected);
    // Swapping the texts must not change the distance; this also covers the String overload.
    QCOMPARE(String(b.constData()).GetDistanceTo(String(a.constData()), maximum), expected);
  }

  void naturalOrder_data()
  {
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<int>("sign");
    QTest::addColumn<int>("caseInsensitiveSign");
    // Runs of digits compare as numbers: 2 is below 10, although '2' sorts after '1' as a
    // character.
    QTest::newRow("file2 before file10") << QByteArray("file2") << QByteArray("file10") << -1 << -1;
    QTest::newRow("x01 before x1") << QByteArray("x01") << QByteArray("x1") << -1 << -1;
    QTest::newRow("a 1 before a1") << QByteArray("a 1") << QByteArray("a1") << -1 << -1;
    QTest::newRow("equal") << QByteArray("v1.10") << QByteArray("v1.10") << 0 << 0;
    // Runs of equal length are decided by their first differing digit, here 5 against 4.
    QTest::newRow("same length, first digit decides") << QByteArray("n25") << QByteArray("n24") << 1 << 1;
    // Equal but for case: the whole texts decide, so the order is still definite.
    QTest::newRow("case") << QByteArray("ABC") << QByteArray("abc") << -1 << -1;
    QTest::newRow("case, then a letter") << QByteArray("ABC") << QByteArray("abd") << -1 << -1;
    QTest::newRow("case against a later letter") << QByteArray("abd") << QByteArray("ABC") << 1 << 1;
    // A run with a leading zero is compared digit by digit from the left, like decimals: in 05
    // against 5, the 0 decides. The row with x01 and x1 follows the same rule.
    QTest::newRow("left-aligned runs") << QByteArray("1.05") << QByteArray("1.5") << -1 << -1;
    QTest::newRow("longer after equal numbers") << QByteArray("a10b") << QByteArray("a10") << 1 << 1;
    // As a signed char, 0xE9 is -23, which sorts before 'e'.
    QTest::newRow("high bytes are negative") << QByteArray("\xe9") << QByteArray("e") << -1 << -1;
  }
  void naturalOrder()
  {
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(int, sign);
    QFETCH(int, caseInsensitiveSign);
    // Reduces a result to -1, 0 or 1, because only the sign of a comparison is promised, not its
    // size.
    auto signOf = [](int v) { return (v > 0) - (v < 0); };
    QCOMPARE(signOf(NumericAwareStrcmp(a.constData(), b.constData())), sign);
    // Swapping the arguments must flip the sign; a sort could not rely on the comparison
    // otherwise.
    QCOMPARE(signOf(NumericAwareStrcmp(b.constData(), a.constData())), -sign);
    QCOMPARE(signOf(NumericAwareStrcasecmp(a.constData(), b.constData())), caseInsensitiveSign);
  }

  void naturalSort()
  {
    std::vector<QByteArray> names = {"item10", "item2", "item1", "Item3", "item02"};
    // std::sort needs a strict order, so equal names must give false; hence "< 0".
    std::sort(names.begin(), names.end(), [](const QByteArray& x, const QByteArray& y) {
      return NumericAwareStrcasecmp(x.constData(), y.constData()) < 0;
    });
    // "item02" comes before "item1" because of its leading zero, and "Item3" stands among the
    // others since case is ignored.
    const std::vector<QByteArray> expected = {"item02", "item1", "item2", "Item3", "item10"};
    QCOMPARE(names, expected);
  }
};

// Creates a core application without any GUI. The generated moc source follows because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstBrawnString)
#include "tst_brawn_string.moc"
