#pragma once
// Storage of balloon data (a file's words) and of the large work arrays of the maps. Large
// blocks ask for huge pages: a map run touches a hundred megabytes or more, and small-page
// faults (and the misses in the address translation when a pass strides across such a block)
// would cost more than reading the files. The elements are left uninitialised.
//
// The blocks come from a cache of the blocks let go before, kept by the library up to
// hugeBlockCacheLimit bytes: a new page costs its fault and its zeroing (on the machines
// measured, about as long as the map's reading of its files), and the next map needs blocks of
// the same sizes. A block is handed out again only for a request of at least half its size.

#include <cstddef>
#include <utility>

// The most bytes of let-go blocks that the cache keeps (beyond, the oldest are freed).
constexpr std::size_t hugeBlockCacheLimit = std::size_t(160) << 20;

// A block of at least bytes bytes, aligned to 2 MB; throws std::bad_alloc when there is none.
// *size: the block's own size, to hand back with it.
void *hugeBlockAcquire(std::size_t bytes, std::size_t *size);
// Gives the block back to the cache (or frees it).
void hugeBlockRelease(void *block, std::size_t size) noexcept;
// Frees every block of the cache; the bytes it held.
std::size_t hugeBlockCacheClear();
// The bytes of the blocks in the cache now.
std::size_t hugeBlockCacheBytes();

template <typename T>
class HugeArray
{
public:
  HugeArray() = default;
  explicit HugeArray(std::size_t n) { allocate(n); }
  HugeArray(const HugeArray &) = delete;
  HugeArray(HugeArray &&o) noexcept : p_(o.p_), size_(o.size_)
  {
    o.p_ = nullptr;
    o.size_ = 0;
  }
  HugeArray &operator=(const HugeArray &) = delete;
  HugeArray &operator=(HugeArray &&o) noexcept
  {
    std::swap(p_, o.p_);
    std::swap(size_, o.size_);
    return *this;
  }
  ~HugeArray()
  {
    if (p_)
      hugeBlockRelease(p_, size_);
  }
  T *data() { return p_; }
  const T *data() const { return p_; }
  T &operator[](std::size_t i) { return p_[i]; }

private:
  void allocate(std::size_t n)
  {
    p_ = static_cast<T *>(hugeBlockAcquire(n * sizeof(T), &size_));
  }
  T *p_ = nullptr;
  std::size_t size_ = 0;
};
