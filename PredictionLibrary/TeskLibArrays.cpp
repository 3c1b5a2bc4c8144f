/*
 * Manages heap records that describe arrays: extents, a data block, its capacity and whether the
 * record owns the block. Templates hold the logic once, and macros stamp out the named functions
 * for each element type. To resize, a caller stores the new extents first and then asks for
 * capacity, passing the old element count so that the contents survive. Records that wrap foreign
 * memory go through the same calls, but that memory is not freed here.
 */
#include "PredictionLibrary/TeskLibArrays.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

int32_T emxNumel(const int32_T *size, int32_T numDimensions)
{
  int32_T n = 1;
  for (int32_T i = 0; i < numDimensions; ++i)
    n *= size[i];
  return n;
}

// Doubles from at least 16 until the need is met: 0 allocated and 100 needed gives 16, 32, 64,
// 128.
int32_T emxGrownCapacity(int32_T allocated, int32_T needed)
{
  int32_T capacity = allocated < 16 ? 16 : allocated;
  while (capacity < needed) {
    // Above 1073741823 doubling would overflow int32_T, so the capacity jumps to the largest
    // value, which ends the loop for any need.
    if (capacity > 1073741823)
      capacity = 2147483647;
    else
      capacity *= 2;
  }
  return capacity;
}

namespace {

template <typename Rec>
void initRecord(Rec **pEmxArray, int32_T numDimensions)
{
  Rec *rec = static_cast<Rec *>(std::malloc(sizeof(Rec)));
  if (!rec)
    throw std::bad_alloc();
  // At least one extent is allocated, because calloc may return null for a zero-size request and
  // that would look like a lack of memory.
  const int32_T dims = numDimensions > 0 ? numDimensions : 0;
  rec->size = static_cast<int32_T *>(std::calloc(dims > 0 ? dims : 1, sizeof(int32_T)));
  if (!rec->size) {
    std::free(rec);
    throw std::bad_alloc();
  }
  // malloc leaves the record unset, so every field is filled in before the pointer is handed out.
  // After a throw the caller's pointer is unchanged.
  rec->data = nullptr;
  rec->dimensionCount = numDimensions;
  rec->allocatedCount = 0;
  rec->ownsData = true;
  *pEmxArray = rec;
}

template <typename Rec>
void ensureCapacity(Rec *rec, int32_T oldNumel)
{
  using Elem = typename std::remove_pointer<decltype(rec->data)>::type;
  // The extents already hold the new shape here, so the old count can only come from the caller.
  // Shrinking keeps the block and its capacity.
  const int32_T newNumel = emxNumel(rec->size, rec->dimensionCount);
  if (newNumel <= rec->allocatedCount)
    return;
  const int32_T capacity = emxGrownCapacity(rec->allocatedCount, newNumel);
  // calloc makes the elements beyond the copied ones zero. Elements regained within the existing
  // capacity are not cleared and keep their earlier values.
  Elem *block = static_cast<Elem *>(std::calloc(static_cast<std::size_t>(capacity), sizeof(Elem)));
  if (!block)
    throw std::bad_alloc();
  if (rec->data) {
    // Never copy more than the old block holds, whatever the caller claims.
    int32_T keep = oldNumel < 0 ? 0 : oldNumel;
    if (keep > rec->allocatedCount)
      keep = rec->allocatedCount;
    if (keep > 0)
      std::memcpy(block, rec->data, sizeof(Elem) * static_cast<std::size_t>(keep));
    // A borrowed block is copied but left to its owner. From here on the record owns its own
    // block, and writes no longer reach the wrapped memory.
    if (rec->ownsData)
      std::free(rec->data);
  }
  rec->data = block;
  rec->allocatedCount = capacity;
  rec->ownsData = true;
}

// Accepts null and clears the caller's pointer, so a second call on the same pointer does nothing.
template <typename Rec>
void freeRecord(Rec **pEmxArray)
{
  if (!pEmxArray || !*pEmxArray)
    return;
  Rec *rec = *pEmxArray;
  if (rec->data && rec->ownsData)
    std::free(rec->data);
  std::free(rec->size);
  std::free(rec);
  *pEmxArray = nullptr;
}

template <typename Rec>
Rec *createND(int32_T numDimensions, const int32_T *size)
{
  using Elem = typename std::remove_pointer<decltype(Rec::data)>::type;
  Rec *rec = nullptr;
  initRecord(&rec, numDimensions);
  for (int32_T i = 0; i < numDimensions; ++i)
    rec->size[i] = size[i];
  const int32_T numel = emxNumel(rec->size, numDimensions);
  // The capacity is exactly the element count, and an empty array has a null block. Later growth
  // doubles from that count: 20 elements growing to 50 get 40, then 80.
  if (numel > 0) {
    rec->data = static_cast<Elem *>(std::calloc(static_cast<std::size_t>(numel), sizeof(Elem)));
    if (!rec->data) {
      freeRecord(&rec);
      throw std::bad_alloc();
    }
  }
  rec->allocatedCount = numel;
  rec->ownsData = true;
  return rec;
}

// The record only borrows data, which must outlive its use through the record. allocatedCount is
// the wrapped length, so growing past it switches to an owned block.
template <typename Rec, typename Elem>
Rec *createWrapperND(Elem *data, int32_T numDimensions, const int32_T *size)
{
  Rec *rec = nullptr;
  initRecord(&rec, numDimensions);
  for (int32_T i = 0; i < numDimensions; ++i)
    rec->size[i] = size[i];
  rec->data = data;
  rec->allocatedCount = emxNumel(rec->size, numDimensions);
  rec->ownsData = false;
  return rec;
}

} // namespace

// The core set serves every element type; emxInit and emxInitArray do the same thing.
#define KELD_EMX_DEFINE_CORE(T)                                                    \
  void emxInit_##T(emxArray_##T **p, int32_T n) { initRecord(p, n); }            \
  void emxInitArray_##T(emxArray_##T **p, int32_T n) { initRecord(p, n); }       \
  void emxEnsureCapacity_##T(emxArray_##T *a, int32_T oldNumel)                  \
  {                                                                              \
    ensureCapacity(a, oldNumel);                                                 \
  }                                                                              \
  void emxFree_##T(emxArray_##T **p) { freeRecord(p); }

// Adds creation, wrapping and destruction. emxDestroyArray receives the pointer by value, so the
// caller's own copy is not cleared and must not be used afterwards.
#define KELD_EMX_DEFINE_FULL(T, ELEM)                                              \
  KELD_EMX_DEFINE_CORE(T)                                                          \
  void emxDestroyArray_##T(emxArray_##T *a) { freeRecord(&a); }                  \
  emxArray_##T *emxCreateND_##T(int32_T n, const int32_T *size)                  \
  {                                                                              \
    return createND<emxArray_##T>(n, size);                                      \
  }                                                                              \
  emxArray_##T *emxCreateWrapperND_##T(ELEM *data, int32_T n, const int32_T *size) \
  {                                                                              \
    return createWrapperND<emxArray_##T>(data, n, size);                         \
  }                                                                              \
  emxArray_##T *emxCreate_##T(int32_T rows, int32_T cols)                        \
  {                                                                              \
    const int32_T size[2] = {rows, cols};                                        \
    return createND<emxArray_##T>(2, size);                                      \
  }                                                                              \
  emxArray_##T *emxCreateWrapper_##T(ELEM *data, int32_T rows, int32_T cols)     \
  {                                                                              \
    const int32_T size[2] = {rows, cols};                                        \
    return createWrapperND<emxArray_##T>(data, 2, size);                         \
  }

// This list has to match the declarations in the header; a type declared there but not defined
// here fails at link time.
KELD_EMX_DEFINE_FULL(boolean_T, boolean_T)
KELD_EMX_DEFINE_FULL(char_T, char_T)
KELD_EMX_DEFINE_FULL(creal_T, creal_T)
KELD_EMX_DEFINE_FULL(real_T, real_T)
KELD_EMX_DEFINE_CORE(int16_T)
KELD_EMX_DEFINE_CORE(int32_T)
KELD_EMX_DEFINE_CORE(uint32_T)
