// The cache of large blocks behind HugeArray: which let-go block a request gets back, the bound
// on what the cache keeps, and the hand-back of an array's block.
#include "PredictionLibrary/TeskLibHugeArray.h"

#include <QTest>

#include <cstdint>
#include <vector>

namespace {
constexpr std::size_t MB = std::size_t(1) << 20;
}

// The cache outlives each test, so it is emptied before every test and data row; otherwise
// left-over blocks would change the byte counts and the choice of block. A block is let go with
// the size that acquire reported, which can exceed the size requested.
class TstTeskHugeBlocks : public QObject
{
  Q_OBJECT
private slots:
  void init() { hugeBlockCacheClear(); }
  void cleanupTestCase() { hugeBlockCacheClear(); }

  // Sizes round up to multiples of 2 MB: one byte over 3 MB gives 4 MB, and even a request for
  // zero bytes gets a full 2 MB block.
  void blocksAreWholeHugePagesAndAligned()
  {
    std::size_t size = 0;
    void *p = hugeBlockAcquire(3 * MB + 1, &size);
    QCOMPARE(size, 4 * MB);
    QCOMPARE(reinterpret_cast<std::uintptr_t>(p) % (2 * MB), std::uintptr_t(0));
    std::size_t none = 0;
    void *q = hugeBlockAcquire(0, &none);
    QCOMPARE(none, 2 * MB);
    QCOMPARE(reinterpret_cast<std::uintptr_t>(q) % (2 * MB), std::uintptr_t(0));
    hugeBlockRelease(p, size);
    hugeBlockRelease(q, none);
  }

  // A cached block serves a request if it is at least as large and at most twice as large. An 8 MB
  // block thus serves 8 or 4 MB, but not 2 MB (four times too large) or 10 MB (too small).
  void requestGetsBackALetGoBlockOfUpToTwiceItsSize_data()
  {
    QTest::addColumn<int>("blockMB");
    QTest::addColumn<int>("requestMB");
    QTest::addColumn<bool>("reused");
    QTest::newRow("same size") << 8 << 8 << true;
    QTest::newRow("half the block") << 8 << 4 << true;
    QTest::newRow("less than half") << 8 << 2 << false;
    QTest::newRow("larger than the block") << 8 << 10 << false;
  }
  void requestGetsBackALetGoBlockOfUpToTwiceItsSize()
  {
    QFETCH(int, blockMB);
    QFETCH(int, requestMB);
    QFETCH(bool, reused);
    std::size_t size = 0;
    void *p = hugeBlockAcquire(std::size_t(blockMB) * MB, &size);
    hugeBlockRelease(p, size);
    QCOMPARE(hugeBlockCacheBytes(), std::size_t(blockMB) * MB);
    std::size_t again = 0;
    void *q = hugeBlockAcquire(std::size_t(requestMB) * MB, &again);
    // When p is not reused it is still held by the cache, so a new block cannot have the same
    // address by chance.
    QCOMPARE(q == p, reused);
    QVERIFY(again >= std::size_t(requestMB) * MB);
    QCOMPARE(hugeBlockCacheBytes(), reused ? std::size_t(0) : std::size_t(blockMB) * MB);
    hugeBlockRelease(q, again);
  }

  void smallestFittingBlockIsTaken()
  {
    std::size_t s8 = 0, s6 = 0, s4 = 0;
    void *b8 = hugeBlockAcquire(8 * MB, &s8);
    void *b6 = hugeBlockAcquire(6 * MB, &s6);
    void *b4 = hugeBlockAcquire(4 * MB, &s4);
    hugeBlockRelease(b8, s8);
    hugeBlockRelease(b6, s6);
    hugeBlockRelease(b4, s4);
    std::size_t size = 0;
    // Both 8 and 6 MB lie between 5 and 10 MB, and the smaller wins although it was not let go
    // first or last. The reported size is that of the block, 6 MB.
    void *p = hugeBlockAcquire(5 * MB, &size);
    QCOMPARE(p, b6);
    QCOMPARE(size, 6 * MB);
    hugeBlockRelease(p, size);
  }

  void cacheKeepsAtMostItsLimitNewestFirst()
  {
    const std::size_t block = 16 * MB;
    // Three blocks more than the limit can hold, so letting all of them go forces the cache to
    // drop some.
    const std::size_t count = hugeBlockCacheLimit / block + 3;
    std::vector<void *> blocks;
    for (std::size_t i = 0; i < count; ++i) {
      std::size_t size = 0;
      blocks.push_back(hugeBlockAcquire(block, &size));
      QCOMPARE(size, block);
    }
    for (void *p : blocks)
      hugeBlockRelease(p, block);
    QVERIFY(hugeBlockCacheBytes() <= hugeBlockCacheLimit);
    // The division rounds down, so this is the largest whole number of blocks within the limit.
    QCOMPARE(hugeBlockCacheBytes(), hugeBlockCacheLimit / block * block);
    // The last let go is still there; the first went.
    std::size_t size = 0;
    std::vector<void *> back;
    bool newest = false, oldest = false;
    // Each request matches the cached size exactly and takes one block out. Stopping at zero bytes
    // keeps newly allocated blocks out of the comparison.
    while (hugeBlockCacheBytes() > 0) {
      void *p = hugeBlockAcquire(block, &size);
      newest = newest || p == blocks.back();
      oldest = oldest || p == blocks.front();
      back.push_back(p);
    }
    QVERIFY(newest);
    QVERIFY(!oldest);
    for (void *p : back)
      hugeBlockRelease(p, block);
  }

  // A block that exceeds the limit by itself is never cached, so the count stays at zero after it
  // is let go.
  void blockLargerThanTheLimitIsNotKept()
  {
    std::size_t size = 0;
    void *p = hugeBlockAcquire(hugeBlockCacheLimit + 2 * MB, &size);
    hugeBlockRelease(p, size);
    QCOMPARE(hugeBlockCacheBytes(), std::size_t(0));
  }

  void arrayHandsItsBlockBackOnceWhenMoved()
  {
    {
      // 3 MB of elements occupy a 4 MB block, the size that shows up in the cache later.
      HugeArray<double> a(MB / sizeof(double) * 3);
      a[0] = 1.5;
      HugeArray<double> b(std::move(a));
      QCOMPARE(a.data(), static_cast<double *>(nullptr));
      QCOMPARE(b[0], 1.5);
      HugeArray<double> c;
      c = std::move(b);
      QCOMPARE(c[0], 1.5);
      // The block has passed from a through b to c and is still in use, so neither move may have
      // handed it back.
      QCOMPARE(hugeBlockCacheBytes(), std::size_t(0));
    }
    // All three arrays are gone, but only c owned the block. A second hand-back would show as 8
    // MB.
    QCOMPARE(hugeBlockCacheBytes(), 4 * MB);
    HugeArray<double> again(MB / sizeof(double) * 4);
    QCOMPARE(hugeBlockCacheBytes(), std::size_t(0));
  }

  void clearFreesEverything()
  {
    std::size_t size = 0;
    void *p = hugeBlockAcquire(6 * MB, &size);
    hugeBlockRelease(p, size);
    // The clear returns the number of bytes it freed, so a second clear returns 0.
    QCOMPARE(hugeBlockCacheClear(), 6 * MB);
    QCOMPARE(hugeBlockCacheBytes(), std::size_t(0));
    QCOMPARE(hugeBlockCacheClear(), std::size_t(0));
  }
};

QTEST_GUILESS_MAIN(TstTeskHugeBlocks)
#include "tst_tesk_huge_blocks.moc"
