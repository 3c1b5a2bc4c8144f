// The library's generator from a given state: pairs of words that make a draw of exactly 0 are
// skipped by b_rand and by b_randSelect alike, wherever they fall, and words that only look
// like such words are not skipped; a copy jumped ahead delivers the words that stepping does;
// over a long stretch every word, draw and selection is the standard MT19937's.
#include "PredictionLibrary/TeskLibRandom.h"
#include "PredictionLibrary/TeskLib_initialize.h"

#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

std::uint32_t randomTestTemper(std::uint32_t y)
{
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680U;
  y ^= (y << 15) & 0xEFC60000U;
  return y ^ (y >> 18);
}

// The inverse of the tempering, step by step backwards.
std::uint32_t randomTestUntemper(std::uint32_t y)
{
  y ^= y >> 18;
  y ^= (y << 15) & 0xEFC60000U;
  std::uint32_t x = y;
  for (int i = 0; i < 5; ++i)
    x = y ^ ((x << 7) & 0x9D2C5680U);
  y = x;
  x = y;
  for (int i = 0; i < 3; ++i)
    x = y ^ (x >> 11);
  return x;
}

// MT19937 written out from its definition, started from any block of state words.
class RandomTestTwister
{
public:
  RandomTestTwister(const std::vector<std::uint32_t> &words, int next) : w_(words), i_(next) {}
  std::uint32_t word()
  {
    if (i_ >= 624) {
      for (int k = 0; k < 624; ++k) {
        const std::uint32_t y = (w_[size_t(k)] & 0x80000000U) | (w_[size_t((k + 1) % 624)] & 0x7FFFFFFFU);
        w_[size_t(k)] = w_[size_t((k + 397) % 624)] ^ (y >> 1) ^ ((y & 1U) ? 0x9908B0DFU : 0U);
      }
      i_ = 0;
    }
    return randomTestTemper(w_[size_t(i_++)]);
  }
  // b_rand's definition: 53 bits from two words; a draw of exactly 0 is taken again.
  double draw()
  {
    for (;;) {
      const std::uint32_t a = word() >> 5;
      const std::uint32_t b = word() >> 6;
      const double r = (double(a) * 67108864.0 + double(b)) * 1.1102230246251565e-16;
      if (r != 0.0)
        return r;
    }
  }

private:
  std::vector<std::uint32_t> w_;
  int i_;
};

// The part of the twist that word k of the next block takes from words k and k + 1 of this one.
std::uint32_t randomTestTwistPart(std::uint32_t a, std::uint32_t b)
{
  const std::uint32_t y = (a & 0x80000000U) | (b & 0x7FFFFFFFU);
  return (y >> 1) ^ ((y & 1U) ? 0x9908B0DFU : 0U);
}

// The next block that the twist makes of words.
std::vector<std::uint32_t> randomTestNextBlock(std::vector<std::uint32_t> w)
{
  for (int k = 0; k < 624; ++k)
    w[size_t(k)] = w[size_t((k + 397) % 624)] ^ randomTestTwistPart(w[size_t(k)], w[size_t((k + 1) % 624)]);
  return w;
}

// Changes words so that word k (0..622) of the next block is value: through word k + 397 below
// k = 227, where that word is still this block's; after, through the upper bit of word k and the
// lower bits of word k + 1 (the other words of the next block that they reach do not matter here).
void randomTestPlant(std::vector<std::uint32_t> &words, int k, std::uint32_t value)
{
  const std::vector<std::uint32_t> next = randomTestNextBlock(words);
  if (k < 227) {
    words[size_t(k + 397)] ^= next[size_t(k)] ^ value;
    return;
  }
  // value = next[k - 227] ^ (y >> 1) ^ (y odd ? matrix : 0): the matrix's top bit tells y's parity.
  const std::uint32_t t = value ^ next[size_t(k - 227)];
  const bool odd = (t & 0x80000000U) != 0;
  const std::uint32_t y = ((t ^ (odd ? 0x9908B0DFU : 0U)) << 1) | (odd ? 1U : 0U);
  words[size_t(k)] = (words[size_t(k)] & 0x7FFFFFFFU) | (y & 0x80000000U);
  words[size_t(k + 1)] = (words[size_t(k + 1)] & 0x80000000U) | (y & 0x7FFFFFFFU);
}

// The block that the twist makes words of, as far as words decide it: word 0's lower 31 bits,
// which no later word reads, are set to the ones the twist gives them. Word k of words is word
// k + 397 of the block before it (up to k = 226, found on the way down) or word k - 227 of words
// itself, exclusive-or the twist part, whose top bit tells whether the matrix went in.
std::vector<std::uint32_t> randomTestPreviousBlock(std::vector<std::uint32_t> &words)
{
  std::vector<std::uint32_t> before(624, 0);
  for (int k = 623; k >= 0; --k) {
    const std::uint32_t far = k >= 227 ? words[size_t(k - 227)] : before[size_t(k + 397)];
    const std::uint32_t t = words[size_t(k)] ^ far;
    const bool odd = (t & 0x80000000U) != 0;
    const std::uint32_t y = ((t ^ (odd ? 0x9908B0DFU : 0U)) << 1) | (odd ? 1U : 0U);
    before[size_t(k)] = (before[size_t(k)] & 0x7FFFFFFFU) | (y & 0x80000000U);
    std::uint32_t &after = k == 623 ? words[0] : before[size_t(k + 1)];
    after = (after & 0x80000000U) | (y & 0x7FFFFFFFU);
  }
  return before;
}

// The draw that b_rand makes of words p and p + 1 of a block (untempered).
double mtTestDrawOf(const std::vector<std::uint32_t> &block, int p)
{
  const std::uint32_t a = randomTestTemper(block[size_t(p)]) >> 5;
  const std::uint32_t b = randomTestTemper(block[size_t(p + 1)]) >> 6;
  return (double(a) * 67108864.0 + double(b)) * 1.1102230246251565e-16;
}

} // namespace

class TstTeskRandom : public QObject
{
  Q_OBJECT
private slots:
  void twisterModelIsTheLibrarySequence()
  {
    // The model, from the state that the library's seeding makes, gives the library's words.
    std::vector<std::uint32_t> seeded(624);
    std::uint32_t r = 5489U;
    seeded[0] = r;
    for (std::uint32_t i = 1; i < 624; ++i) {
      r = 1812433253U * (r ^ (r >> 30)) + i;
      seeded[i] = r;
    }
    RandomTestTwister model(seeded, 624);
    TeskLib_initialize();
    for (int i = 0; i < 1500; ++i)
      QCOMPARE(genrand_uint32(), model.word());
    std::mt19937 reference(5489U);
    RandomTestTwister again(seeded, 624);
    for (int i = 0; i < 700; ++i)
      QCOMPARE(again.word(), std::uint32_t(reference()));
  }

  // Over a long stretch (many thousand blocks, both halves of every block's renewal and its
  // last word), the library's words, its draws and its selections are those of the standard
  // MT19937 seeded alike; a selection keeps the draws that b_rand would give at its places.
  void longStretchIsTheStandardSequence()
  {
    std::mt19937 reference(5489U);
    TeskLib_initialize();
    constexpr int kWords = 624 * 12000 + 311;
    for (int i = 0; i < kWords; ++i) {
      const std::uint32_t expected = std::uint32_t(reference());
      const std::uint32_t got = genrand_uint32();
      if (got != expected)
        QFAIL(qPrintable(QStringLiteral("word %1: %2, expected %3").arg(i).arg(got).arg(expected)));
    }
    const auto referenceDraw = [&reference] {
      for (;;) {
        const std::uint32_t a = std::uint32_t(reference()) >> 5;
        const std::uint32_t b = std::uint32_t(reference()) >> 6;
        const double r = (double(a) * 67108864.0 + double(b)) * 1.1102230246251565e-16;
        if (r != 0.0)
          return r;
      }
    };
    constexpr int kDraws = 312 * 2000 + 7;
    for (int i = 0; i < kDraws; ++i) {
      const double expected = referenceDraw();
      const double got = b_rand();
      if (got != expected)
        QFAIL(qPrintable(QStringLiteral("draw %1: %2, expected %3").arg(i).arg(got, 0, 'g', 17).arg(expected, 0, 'g', 17)));
    }
    // Selections from the library's generator and from a copy, in stretches of the map's
    // length from an odd word on (so that pairs straddle blocks): runs of wanted draws longer
    // than a block (every draw in one run, every third in the next), gaps of more than a
    // block, and the stretch's last draw.
    std::vector<int32_T> wanted;
    for (int32_T d = 0; d < 65159; ++d)
      if ((d / 400) % 2 == 0 && ((d / 800) % 2 == 0 || d % 3 == 0))
        wanted.push_back(d);
    wanted.push_back(65159);
    std::vector<double> kept(wanted.size());
    RandStream copy;
    for (int stretch = 0; stretch < 8; ++stretch) {
      std::vector<double> expected(65160);
      for (double &v : expected)
        v = referenceDraw();
      if (stretch % 2 == 0) {
        b_randSelect(65160, wanted.data(), int32_T(wanted.size()), kept.data());
      } else {
        randstream_copy(&copy);
        randstream_select(&copy, 65160, wanted.data(), int32_T(wanted.size()), kept.data());
        randstream_adopt(&copy);
      }
      for (size_t k = 0; k < wanted.size(); ++k)
        if (kept[k] != expected[size_t(wanted[k])])
          QFAIL(qPrintable(QStringLiteral("stretch %1, draw %2: %3, expected %4")
                               .arg(stretch).arg(wanted[k]).arg(kept[k], 0, 'g', 17)
                               .arg(expected[size_t(wanted[k])], 0, 'g', 17)));
    }
    QCOMPARE(genrand_uint32(), std::uint32_t(reference()));
  }

  // Selections of every density from a copy and from the library's generator, stretches of
  // every length from every word of a block: the kept draws are the model's draws at their
  // places (kept a group at a time where the machine has the vectors for it, the groups ending
  // anywhere in a block), and the generator goes on where the stretch ends.
  void selectionsOfEveryDensity_data()
  {
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("every"); // one wanted draw in about this many
    QTest::addColumn<int>("next");  // the state word delivered first
    for (int length : {1, 7, 8, 9, 311, 312, 313, 5000})
      for (int every : {1, 2, 7, 50})
        for (int next : {0, 1, 623}) {
          if (length < every)
            continue;
          QTest::newRow(qPrintable(QStringLiteral("%1 draws, 1 in %2, from word %3").arg(length).arg(every).arg(next)))
              << length << every << next;
        }
  }
  void selectionsOfEveryDensity()
  {
    QFETCH(int, length);
    QFETCH(int, every);
    QFETCH(int, next);
    std::mt19937 g(std::uint32_t(length * 31 + every * 7 + next));
    std::vector<std::uint32_t> words(624);
    for (auto &w : words)
      w = std::uint32_t(g());
    RandomTestTwister model(words, next);
    std::vector<double> expected(size_t(length) + 1);
    for (double &v : expected)
      v = model.draw();
    std::vector<int32_T> wanted;
    for (int32_T d = 0; d < length; ++d)
      if (every == 1 || g() % std::uint32_t(every) == 0)
        wanted.push_back(d);
    std::vector<double> kept(wanted.size() + 1, -1.0);
    for (const bool copy : {false, true}) {
      randstate_set(words.data(), next);
      std::fill(kept.begin(), kept.end(), -1.0);
      if (copy) {
        RandStream stream;
        randstream_copy(&stream);
        randstream_select(&stream, length, wanted.data(), int32_T(wanted.size()), kept.data());
        QCOMPARE(randstream_draw(&stream), expected[size_t(length)]);
      } else {
        b_randSelect(length, wanted.data(), int32_T(wanted.size()), kept.data());
        QCOMPARE(b_rand(), expected[size_t(length)]);
      }
      for (size_t k = 0; k < wanted.size(); ++k)
        if (kept[k] != expected[size_t(wanted[k])])
          QFAIL(qPrintable(QStringLiteral("%1, draw %2: %3, expected %4").arg(copy ? "copy" : "library")
                               .arg(wanted[k]).arg(kept[k], 0, 'g', 17).arg(expected[size_t(wanted[k])], 0, 'g', 17)));
      // Nothing past the wanted draws is written.
      QCOMPARE(kept[wanted.size()], -1.0);
    }
  }

  void untemperInvertsTemper()
  {
    std::mt19937 g(3);
    for (int i = 0; i < 1000; ++i) {
      const std::uint32_t y = std::uint32_t(g());
      QCOMPARE(randomTestUntemper(randomTestTemper(y)), y);
    }
  }

  void skippedPairsAlike_data()
  {
    QTest::addColumn<int>("next");        // the state word delivered first
    QTest::addColumn<QList<int>>("small"); // state words that temper to the value in smallValue
    QTest::addColumn<int>("smallValue");
    QTest::addColumn<int>("skipped");      // pairs that the draws skip
    QTest::newRow("one pair, from the block's start") << 0 << QList<int>{10, 11} << 5 << 1;
    QTest::newRow("one pair, from an odd word") << 1 << QList<int>{11, 12} << 0 << 1;
    QTest::newRow("two pairs in a row") << 0 << QList<int>{40, 41, 42, 43} << 31 << 2;
    QTest::newRow("the block's last pair, then a new block") << 600 << QList<int>{622, 623} << 1 << 1;
    // The first word of a draw must be below 32 for a 0 (27 bits of it are kept): 32 .. 63
    // make small words that are no zero draw.
    QTest::newRow("small words that make no zero draw") << 0 << QList<int>{20, 21} << 40 << 0;
    QTest::newRow("pair split across the draws' pairs") << 0 << QList<int>{21, 22} << 0 << 0;
  }
  void skippedPairsAlike()
  {
    QFETCH(int, next);
    QFETCH(QList<int>, small);
    QFETCH(int, smallValue);
    QFETCH(int, skipped);
    std::mt19937 g(17);
    std::vector<std::uint32_t> words(624);
    for (auto &w : words)
      w = std::uint32_t(g());
    for (int k : small)
      words[size_t(k)] = randomTestUntemper(std::uint32_t(smallValue));
    // Words made of the bits that small words can have, which temper to 64 or more.
    words[100] = words[101] = 0x953EF5FBU;
    QVERIFY(randomTestTemper(words[100]) >= 64U);

    const int count = 400;
    RandomTestTwister model(words, next);
    std::vector<double> expected(size_t(count) + 1);
    for (double &v : expected)
      v = model.draw();
    // How many words the draws took: the skipped pairs are the only difference.
    int wordsTaken = 0;
    RandomTestTwister counted(words, next);
    for (int i = 0; i < count; ++i) {
      for (;;) {
        const std::uint32_t a = counted.word() >> 5;
        const std::uint32_t b = counted.word() >> 6;
        wordsTaken += 2;
        if (a != 0 || b != 0)
          break;
      }
    }
    QCOMPARE(wordsTaken, 2 * count + 2 * skipped);

    randstate_set(words.data(), next);
    for (int i = 0; i <= count; ++i)
      QCOMPARE(b_rand(), expected[size_t(i)]);

    std::vector<int32_T> wanted;
    for (int i = 0; i < count; i += 1 + i % 3)
      wanted.push_back(i);
    for (int k : small) // the draws next to the skipped pairs too
      if (k / 2 < count && (wanted.empty() || wanted.back() < k / 2))
        wanted.push_back(k / 2);
    std::vector<double> kept(wanted.size());
    randstate_set(words.data(), next);
    b_randSelect(count, wanted.data(), int32_T(wanted.size()), kept.data());
    for (size_t k = 0; k < wanted.size(); ++k)
      QCOMPARE(kept[k], expected[size_t(wanted[k])]);
    QCOMPARE(b_rand(), expected[size_t(count)]);
  }
  void jumpIsStepping_data()
  {
    QTest::addColumn<int>("wordsBefore");
    QTest::addColumn<qint64>("jump");
    QTest::newRow("within a block") << 5 << qint64(300);
    QTest::newRow("to the block's end") << 0 << qint64(624);
    QTest::newRow("one word into the next block") << 623 << qint64(2);
    QTest::newRow("a few blocks") << 3 << qint64(10000);
    QTest::newRow("the longest made block by block") << 0 << qint64(6144 * 624 - 1);
    QTest::newRow("by polynomial") << 1 << qint64(5000001);
    QTest::newRow("by polynomial, onto a block's first word") << 0 << qint64(624 * 8000);
    QTest::newRow("by polynomial, to a block's last word") << 17 << qint64(624 * 7000 + 606);
    QTest::newRow("by polynomial, from a used-up block") << 624 << qint64(624 * 9000 + 1);
    QTest::newRow("three sources of 49 bins") << 0 << qint64(2) * 65160 * 49 * 3;
  }
  void jumpIsStepping()
  {
    QFETCH(int, wordsBefore);
    QFETCH(qint64, jump);
    TeskLib_initialize();
    for (int i = 0; i < wordsBefore; ++i)
      genrand_uint32();
    RandStream jumped;
    randstream_copy(&jumped);
    RandStream stepped = jumped;
    randstream_jump(&jumped, jump);
    for (qint64 i = 0; i < jump; ++i)
      randstream_word(&stepped);
    for (int i = 0; i < 1300; ++i) // across the end of a block
      QCOMPARE(randstream_word(&jumped), randstream_word(&stepped));
    // The library's generator goes on from an adopted copy, and draws as stepping does.
    randstream_adopt(&jumped);
    for (int i = 0; i < 700; ++i)
      QCOMPARE(b_rand(), randstream_draw(&stepped));
    QVERIFY(!stepped.skipped);
  }

  // A pair that makes no draw in a block that the generator renews itself (in vectors, each of its
  // loops and the vector between them): the block's mark that it may hold one is right, and a
  // selection skips the pair as b_rand does, also one that goes on in a block renewed in place
  // (by draws one by one before it).
  void skippedPairInARenewedBlock_data()
  {
    QTest::addColumn<int>("first"); // the pair's first word in the renewed block
    QTest::newRow("first loop") << 10;
    QTest::newRow("the vector between the loops") << 224;
    QTest::newRow("across the loops") << 226;
    QTest::newRow("second loop") << 300;
    QTest::newRow("second loop, words read 397 on") << 500;
    QTest::newRow("the last vector") << 620;
  }
  void skippedPairInARenewedBlock()
  {
    QFETCH(int, first);
    std::mt19937 g(std::uint32_t(first) + 5);
    std::vector<std::uint32_t> words(624);
    for (auto &w : words)
      w = std::uint32_t(g());
    randomTestPlant(words, first, randomTestUntemper(7));
    randomTestPlant(words, first + 1, randomTestUntemper(50));
    const std::vector<std::uint32_t> renewed = randomTestNextBlock(words);
    QCOMPARE(randomTestTemper(renewed[size_t(first)]), 7U);
    QCOMPARE(randomTestTemper(renewed[size_t(first + 1)]), 50U);

    // Drawing starts with the renewal; the draws after the pair come two words late.
    const int count = 330;
    RandomTestTwister model(words, 624);
    std::vector<double> expected(size_t(count) + 1);
    for (double &v : expected)
      v = model.draw();
    QCOMPARE(expected[size_t(first / 2)], mtTestDrawOf(renewed, first + 2));
    QCOMPARE(expected[size_t(first / 2) - 1], mtTestDrawOf(renewed, first - 2));
    std::vector<int32_T> wanted;
    for (int32_T d = 0; d < count; ++d)
      if (d % 5 == 0 || std::abs(d - first / 2) <= 5)
        wanted.push_back(d);
    {
      randstate_set(words.data(), 624);
      RandStream stream;
      randstream_copy(&stream);
      constexpr int kDrawnFirst = 3;
      for (int d = 0; d < kDrawnFirst; ++d)
        QCOMPARE(randstream_draw(&stream), expected[size_t(d)]);
      std::vector<int32_T> rest;
      for (int32_T d : wanted)
        if (d >= kDrawnFirst)
          rest.push_back(d - kDrawnFirst);
      std::vector<double> kept(rest.size(), -1.0);
      randstream_select(&stream, count - kDrawnFirst, rest.data(), int32_T(rest.size()), kept.data());
      QVERIFY(stream.skipped);
      QCOMPARE(randstream_draw(&stream), expected[size_t(count)]);
      for (size_t k = 0; k < rest.size(); ++k)
        QCOMPARE(kept[k], expected[size_t(rest[k] + kDrawnFirst)]);
    }
    for (const bool copy : {false, true}) {
      randstate_set(words.data(), 624);
      std::vector<double> kept(wanted.size(), -1.0);
      if (copy) {
        RandStream stream;
        randstream_copy(&stream);
        randstream_select(&stream, count, wanted.data(), int32_T(wanted.size()), kept.data());
        QVERIFY(stream.skipped);
        QCOMPARE(randstream_draw(&stream), expected[size_t(count)]);
      } else {
        b_randSelect(count, wanted.data(), int32_T(wanted.size()), kept.data());
        QCOMPARE(b_rand(), expected[size_t(count)]);
      }
      for (size_t k = 0; k < wanted.size(); ++k)
        QCOMPARE(kept[k], expected[size_t(wanted[k])]);
    }
  }

  // A pair that makes no draw (or two words that only look like one, a word apart from the
  // draws' pairs) many blocks after the selection's first: in each block of the words that a
  // selection makes at a time, the last, and the blocks after them.
  void skippedPairBlocksOn_data()
  {
    QTest::addColumn<int>("block"); // the renewed block that holds the words, 1 the first
    QTest::addColumn<int>("first"); // the first of the two words in it
    QTest::addColumn<bool>("skipped");
    QTest::newRow("second block") << 2 << 100 << true;
    QTest::newRow("fifth block, the words 397 on") << 5 << 410 << true;
    QTest::newRow("eighth block, near its end") << 8 << 620 << true;
    QTest::newRow("ninth block, its first pair") << 9 << 0 << true;
    QTest::newRow("tenth block") << 10 << 300 << true;
    QTest::newRow("seventeenth block") << 17 << 46 << true;
    QTest::newRow("sixth block, words of two pairs") << 6 << 201 << false;
  }
  void skippedPairBlocksOn()
  {
    QFETCH(int, block);
    QFETCH(int, first);
    QFETCH(bool, skipped);
    std::mt19937 g(std::uint32_t(block * 1000 + first));
    std::vector<std::uint32_t> words(624);
    for (auto &w : words)
      w = std::uint32_t(g());
    // The block before the one that holds the words, then back to the selection's first.
    randomTestPlant(words, first, randomTestUntemper(3));
    randomTestPlant(words, first + 1, randomTestUntemper(40));
    for (int k = 1; k < block; ++k)
      words = randomTestPreviousBlock(words);
    std::vector<std::uint32_t> renewed = words;
    for (int k = 0; k < block; ++k)
      renewed = randomTestNextBlock(renewed);
    QCOMPARE(randomTestTemper(renewed[size_t(first)]), 3U);
    QCOMPARE(randomTestTemper(renewed[size_t(first + 1)]), 40U);

    const int count = 312 * block + 150;
    RandomTestTwister model(words, 624);
    std::vector<double> expected(size_t(count) + 1);
    for (double &v : expected)
      v = model.draw();
    const int at = 312 * (block - 1) + first / 2; // the pair's draw, counted from the selection's first
    if (skipped)
      QCOMPARE(expected[size_t(at)], mtTestDrawOf(renewed, first + 2));
    else
      QCOMPARE(expected[size_t(at)], mtTestDrawOf(renewed, first - 1));
    std::vector<int32_T> wanted;
    for (int32_T d = 0; d < count; ++d)
      if (d % 9 == 0 || std::abs(d - at) <= 9)
        wanted.push_back(d);
    for (const bool copy : {false, true}) {
      randstate_set(words.data(), 624);
      std::vector<double> kept(wanted.size(), -1.0);
      if (copy) {
        RandStream stream;
        randstream_copy(&stream);
        randstream_select(&stream, count, wanted.data(), int32_T(wanted.size()), kept.data());
        QCOMPARE(stream.skipped, skipped);
        QCOMPARE(randstream_draw(&stream), expected[size_t(count)]);
      } else {
        b_randSelect(count, wanted.data(), int32_T(wanted.size()), kept.data());
        QCOMPARE(b_rand(), expected[size_t(count)]);
      }
      for (size_t k = 0; k < wanted.size(); ++k)
        QCOMPARE(kept[k], expected[size_t(wanted[k])]);
    }
  }

  // Draws from a copy tell when a pair was skipped, and only then.
  void copySaysWhenAPairWasSkipped()
  {
    std::mt19937 g(8);
    std::vector<std::uint32_t> words(624);
    for (auto &w : words)
      w = std::uint32_t(g());
    randstate_set(words.data(), 0);
    RandStream clean;
    randstream_copy(&clean);
    std::vector<double> out(1);
    const int32_T at[1] = {0};
    randstream_select(&clean, 300, at, 1, out.data());
    QVERIFY(!clean.skipped);
    words[30] = randomTestUntemper(1);
    words[31] = randomTestUntemper(2);
    randstate_set(words.data(), 0);
    RandStream skipping;
    randstream_copy(&skipping);
    randstream_select(&skipping, 10, at, 1, out.data());
    QVERIFY(!skipping.skipped); // draws 0..9 are words 0..19
    randstream_select(&skipping, 10, at, 1, out.data());
    QVERIFY(skipping.skipped);
    RandStream oneByOne;
    randstate_set(words.data(), 0);
    randstream_copy(&oneByOne);
    for (int i = 0; i < 20; ++i)
      randstream_draw(&oneByOne);
    QVERIFY(oneByOne.skipped);
    QCOMPARE(randstream_word(&oneByOne), randstream_word(&skipping));
  }
};

QTEST_GUILESS_MAIN(TstTeskRandom)
#include "tst_tesk_random.moc"
