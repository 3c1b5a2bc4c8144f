/*
 * Hands out large blocks aligned to 2 MB and keeps released ones for later requests, in a single
 * list guarded by a mutex. A block belongs to the caller from hugeBlockAcquire until
 * hugeBlockRelease, which must get the size reported by the first call, because the byte total and
 * the search for a fitting block rest on it.
 */
#include "PredictionLibrary/TeskLibHugeArray.h"

#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>
#include <sys/mman.h>

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

struct CachedBlock {
  void *block;
  std::size_t size;
};

// The let-go blocks, oldest first. Its own destructor frees them at the end of the process.
struct BlockCache {
  std::mutex mutex;
  std::vector<CachedBlock> blocks;
  std::size_t bytes = 0;
  ~BlockCache()
  {
    for (const CachedBlock &b : blocks)
      std::free(b.block);
  }
};

BlockCache &cache()
{
  static BlockCache c;
  return c;
}

} // namespace

void *hugeBlockAcquire(std::size_t bytes, std::size_t *size)
{
  // Rounds up to whole 2 MB units: 3 MB becomes 4 MB, and 0 becomes 2 MB.
  const std::size_t wanted = bytes > 0 ? (bytes + kHugePage - 1) / kHugePage * kHugePage : kHugePage;
  {
    BlockCache &c = cache();
    const std::lock_guard<std::mutex> lock(c.mutex);
    // The smallest block that fits, of at most twice the size wanted.
    std::size_t best = c.blocks.size();
    for (std::size_t i = 0; i < c.blocks.size(); ++i) {
      const std::size_t s = c.blocks[i].size;
      // A request for 4 MB accepts cached blocks from 4 to 8 MB; a 10 MB block stays, as its half
      // exceeds 4 MB.
      if (s >= wanted && s / 2 <= wanted && (best == c.blocks.size() || s < c.blocks[best].size))
        best = i;
    }
    if (best < c.blocks.size()) {
      const CachedBlock b = c.blocks[best];
      c.blocks.erase(c.blocks.begin() + static_cast<std::ptrdiff_t>(best));
      c.bytes -= b.size;
      *size = b.size;
      return b.block;
    }
  }
  void *p = std::aligned_alloc(kHugePage, wanted);
  if (!p)
    throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  madvise(p, wanted, MADV_HUGEPAGE);
#endif
  *size = wanted;
  return p;
}

void hugeBlockRelease(void *block, std::size_t size) noexcept
{
  if (!block)
    return;
  BlockCache &c = cache();
  const std::lock_guard<std::mutex> lock(c.mutex);
  // A block above the limit is freed directly; in the list it would push out every other block
  // first.
  if (size <= hugeBlockCacheLimit) {
    // Kept unless the list cannot grow (then it is freed as it would be without the cache):
    // this runs in destructors.
    try {
      c.blocks.push_back(CachedBlock{block, size});
      c.bytes += size;
      // Now owned by the list, so the free below gets a null pointer and does nothing.
      block = nullptr;
    } catch (...) {
    }
  }
  std::free(block);
  std::size_t drop = 0;
  while (c.bytes > hugeBlockCacheLimit && drop < c.blocks.size()) {
    c.bytes -= c.blocks[drop].size;
    std::free(c.blocks[drop].block);
    ++drop;
  }
  c.blocks.erase(c.blocks.begin(), c.blocks.begin() + static_cast<std::ptrdiff_t>(drop));
}

std::size_t hugeBlockCacheClear()
{
  std::vector<CachedBlock> blocks;
  std::size_t bytes = 0;
  {
    BlockCache &c = cache();
    const std::lock_guard<std::mutex> lock(c.mutex);
    // Taken out under the lock but freed after it, so other threads do not wait for the freeing.
    blocks.swap(c.blocks);
    bytes = c.bytes;
    c.bytes = 0;
  }
  for (const CachedBlock &b : blocks)
    std::free(b.block);
  return bytes;
}

std::size_t hugeBlockCacheBytes()
{
  BlockCache &c = cache();
  const std::lock_guard<std::mutex> lock(c.mutex);
  return c.bytes;
}
