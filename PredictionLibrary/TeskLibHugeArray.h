#pragma once
// Storage of balloon data (decoded halves or a file's words) and of the large work arrays of the
// maps. Large blocks ask for huge pages: a map run touches hundreds of megabytes once, and
// small-page faults (and the misses in the address translation when a pass strides across such
// a block) would cost more than reading the files. The elements are left uninitialised.

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include <sys/mman.h>

template <typename T>
class HugeArray
{
public:
  HugeArray() = default;
  explicit HugeArray(std::size_t n) { allocate(n); }
  HugeArray(const HugeArray &o)
  {
    allocate(o.n_);
    if (n_)
      std::memcpy(p_, o.p_, n_ * sizeof(T));
  }
  HugeArray(HugeArray &&o) noexcept : p_(o.p_), n_(o.n_)
  {
    o.p_ = nullptr;
    o.n_ = 0;
  }
  HugeArray &operator=(const HugeArray &) = delete;
  HugeArray &operator=(HugeArray &&o) noexcept
  {
    std::swap(p_, o.p_);
    std::swap(n_, o.n_);
    return *this;
  }
  ~HugeArray() { std::free(p_); }
  T *data() { return p_; }
  const T *data() const { return p_; }
  T &operator[](std::size_t i) { return p_[i]; }

private:
  void allocate(std::size_t n)
  {
    constexpr std::size_t huge = std::size_t(2) << 20;
    const std::size_t bytes = ((n * sizeof(T) + huge - 1) / huge) * huge;
    p_ = static_cast<T *>(std::aligned_alloc(huge, bytes > 0 ? bytes : huge));
    if (!p_)
      throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    madvise(p_, bytes, MADV_HUGEPAGE);
#endif
    n_ = n;
  }
  T *p_ = nullptr;
  std::size_t n_ = 0;
};
